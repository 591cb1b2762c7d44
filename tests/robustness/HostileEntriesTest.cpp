// Hostile numbers typed or pasted into every numeric field of every dialog:
// each gives the dialog's own message or a computed result, never a crash, a
// hang or a number shown as "nan" or "inf".
#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPrinter>
#include <QTest>

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bioclimatic/qt/BioclimaticChartWindow.h"
#include "climate/LoadClimate.h"
#include "climate/PlotModeValidation.h"
#include "climate/qt/ClimateCommands.h"
#include "comfort/ComfortCalculation.h"
#include "comfort/ResultsText.h"
#include "comfort/qt/ComfortDialog.h"
#include "common/NumberText.h"
#include "comfortzone/ComfortZoneChecks.h"
#include "comfortzone/qt/ComfortChartWindow.h"
#include "comfortzone/qt/ComfortZoneButton.h"
#include "comfortzone/qt/ComfortRegionDialog.h"
#include "draw/RecordingSurface.h"
#include "platform/DialogUnits.h"
#include "app/ProgramState.h"
#include "platform/Prompts.h"
#include "robustness/Hostile.h"
#include "support/CoreFakes.h"
#include "support/DialogControls.h"
#include "support/FakeMainWindow.h"
#include "support/ScriptedPrompts.h"
#include "support/TestFiles.h"

namespace termalis::test {
namespace {

const char* NameOf(Entry e) { return e == Entry::Typed ? "typed" : "pasted"; }

// The comfort dialog of a fresh program, in a stand-in main window.
struct ComfortWindows {
  // A refusal or a result may come, whatever the field held: every message
  // is agreed to, and each test drives the dialogs it expects.
  ComfortWindows() {
    prompts.answerEveryMessageAgreeing();
    main.show();
    QApplication::setActiveWindow(&main);
    dialog = new ComfortDialog(main.clientArea(), main.link(), state->comfort, prompts);
    ConnectComfortZoneButton(*dialog, main.link(), state->comfort, prompts);
    main.setChild(dialog);
  }
  ~ComfortWindows() { delete dialog.data(); }

  QLineEdit* edit(int id) const { return Control<QLineEdit>(*dialog, ControlName("edit", id)); }
  void tick(const QString& name) { Tick(*dialog, name); }
  void press(int id) { Press(*dialog, ControlName("button", id)); }

  // Valid entries with the humidity measure of the field about to be damaged.
  void fillValidEntries(int humidityField) {
    for (const char* name : {"check1102", "check1108", "check1109", "check1118", "check1121"}) tick(name);
    tick("radio1204");
    Enter(edit(1311), "25", Entry::Typed);
    Enter(edit(1312), "25", Entry::Typed);
    Enter(edit(1313), "0.1", Entry::Typed);
    if (humidityField == 1314) {
      tick("radio1305");
      Enter(edit(1314), "1500", Entry::Typed);
    } else if (humidityField == 1315) {
      tick("radio1306");
      Enter(edit(1315), "18", Entry::Typed);
    } else {
      tick("radio1307");
      Enter(edit(1316), "50", Entry::Typed);
    }
  }

  // What the calculation reads, from the fields as they now stand.
  ComfortEntries entriesNow(int humidityField) const {
    ComfortEntries e;
    e.clothingText = edit(93)->text().toStdString();
    e.airTemperatureText = edit(1311)->text().toStdString();
    e.radiantTemperatureText = edit(1312)->text().toStdString();
    e.airVelocityText = edit(1313)->text().toStdString();
    e.measure = humidityField == 1314   ? HumidityMeasure::VapourPressure
                : humidityField == 1315 ? HumidityMeasure::WetBulb
                                        : HumidityMeasure::RelativeHumidity;
    e.humidityText = edit(humidityField)->text().toStdString();
    return e;
  }

  std::unique_ptr<ProgramState> state = std::make_unique<ProgramState>();
  ScriptedPrompts prompts;
  test::FakeMainWindow main;
  QPointer<ComfortDialog> dialog;
};

// What a field holds after a hostile number went in, by its filter and length.
struct FieldCase {
  int id;
  const char* value;
  Entry how;
  const char* held;
};

TEST(HostileEntries, ComfortFieldsHoldOnlyWhatTheirFiltersLetThrough) {
  // Typing drops refused keys; a paste with a refused character is refused
  // whole and the field keeps its text (here the valid entries of the form).
  const FieldCase cases[] = {
      {93, "1e308", Entry::Typed, "1308"},    {93, "1e308", Entry::Pasted, "0.619"},
      {93, "-0", Entry::Typed, "0"},          {93, "-0", Entry::Pasted, "0.619"},
      {93, "..", Entry::Pasted, ".."},        {93, "NaN", Entry::Typed, ""},
      {93, "99999", Entry::Pasted, "99999"},  {94, "1e5", Entry::Typed, "15"},
      {94, "-", Entry::Typed, ""},            {94, "NaN", Entry::Pasted, "70"},
      {1311, "1e308", Entry::Typed, "1308"},  {1311, "1e308", Entry::Pasted, "25"},
      {1311, "-0", Entry::Pasted, "-0"},      {1311, "-", Entry::Pasted, "-"},
      {1311, "99999", Entry::Typed, "9999"},  {1311, "99999", Entry::Pasted, "9999"},
      {1312, "NaN", Entry::Pasted, "25"},     {1313, "-0", Entry::Typed, "0"},
      {1313, "1e5", Entry::Pasted, "0.1"},    {1313, "..", Entry::Typed, ".."},
      {1314, "99999", Entry::Pasted, "9999"}, {1315, "-0", Entry::Pasted, "18"},
      {1316, "NaN", Entry::Typed, ""},        {1316, "1e308", Entry::Pasted, "50"},
  };
  for (const FieldCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.id) + " " + c.value + " " + NameOf(c.how));
    ComfortWindows w;
    const int humidity = c.id >= 1314 && c.id <= 1316 ? c.id : 1316;
    w.fillValidEntries(humidity);
    Enter(w.edit(c.id), c.value, c.how);
    EXPECT_EQ(w.edit(c.id)->text().toStdString(), c.held);
  }
}

// Pasting went around the character filter of the comfort and region
// dialogs: "1e308" pasted into the clothing field was taken whole.
TEST(HostileEntries, RegressionPastedTextPassesTheSameFilterAsTypedKeys) {
  ComfortWindows w;
  for (const int id : {93, 94, 1311, 1312, 1313, 1314, 1315, 1316}) {
    SCOPED_TRACE(id);
    for (const char* pasted : {"1e308", "NaN", "1;5", " 25"}) {
      Enter(w.edit(id), pasted, Entry::Pasted);
      EXPECT_EQ(w.edit(id)->text(), "") << pasted;
    }
    Enter(w.edit(id), "12", Entry::Pasted);
    EXPECT_EQ(w.edit(id)->text(), "12");
    // The decimal comma is the point, pasted as typed.
    Enter(w.edit(id), "1,5", Entry::Pasted);
    EXPECT_EQ(w.edit(id)->text(), "1.5");
  }
  ComfortRegionDialog region(nullptr);
  region.show();
  for (const char* id : {"edit2101", "edit2102"}) {
    SCOPED_TRACE(id);
    auto* edit = region.findChild<QLineEdit*>(id);
    edit->clear();
    Enter(edit, "-0", Entry::Pasted);
    EXPECT_EQ(edit->text(), "");
  }
}

// The texts of the results dialog's statics 3001 to 3012.
std::map<int, QString> StaticTexts(QDialog& results) {
  std::map<int, QString> texts;
  for (int id = 3001; id <= 3012; ++id) {
    if (auto* label = results.findChild<QLabel*>("static" + QString::number(id))) texts[id] = label->text();
  }
  return texts;
}

TEST(HostileEntries, EveryComfortFieldGivesItsRefusalOrFiniteResults) {
  const int fields[] = {93, 94, 1311, 1312, 1313, 1314, 1315, 1316};
  for (const int id : fields) {
    for (const std::string& value : HostileNumbers) {
      for (const Entry how : {Entry::Typed, Entry::Pasted}) {
        SCOPED_TRACE(std::to_string(id) + " " + value + " " + NameOf(how));
        ComfortWindows w;
        const int humidity = id >= 1314 ? id : 1316;
        w.fillValidEntries(humidity);
        Enter(w.edit(id), QString::fromStdString(value), how);

        // The same texts through the core: the window must show its outcome.
        ComfortValues expectedShared = w.state->comfort;
        ClothingAnswer yes(true);
        const ComfortEntries entries = w.entriesNow(humidity);
        CalculationResult expected = RunComfortCalculation(entries, expectedShared, yes);
        // A text that is not one number is refused before the calculation.
        const bool rateMalformed = id == 94 && !IsEntryText(w.edit(94)->text().toStdString());
        if (const auto malformed = MalformedEntryRefusal(entries); malformed || rateMalformed) {
          expected = {CalculationOutcome::Refused, malformed ? *malformed : MetabolicRateRefusal, {}};
        }

        std::map<int, QString> shown;
        w.prompts.answerEveryDialog("RESULTA", [&](QDialog& d) {
          shown = StaticTexts(d);
          return ClickButton(d, "button1");
        });
        w.press(98);
        ASSERT_FALSE(w.dialog.isNull());
        const std::vector<QString> messages = w.prompts.messageTexts();
        for (const QString& m : messages) {
          EXPECT_EQ(KnownRefusals().count(m.toStdString()), 1u) << m.toStdString();
        }
        if (expected.outcome == CalculationOutcome::Computed) {
          ASSERT_FALSE(shown.empty()) << "no results dialog";
          ResultsTransfer texts = BuildResultsTransfer(expected.evaluation, entries, expectedShared);
          if (QString::fromStdString(texts[6]).trimmed().isEmpty()) texts[6] = "0.0";  // the still air used
          for (int slot = 0; slot < 12; ++slot) {
            EXPECT_EQ(shown[3001 + slot].toStdString(), texts[slot]) << 3001 + slot;
          }
          for (int slot : {0, 1, 2, 3, 9, 10}) EXPECT_FALSE(ShowsNonFinite(texts[slot])) << texts[slot];
        } else {
          EXPECT_TRUE(shown.empty());
          ASSERT_FALSE(messages.empty());
          EXPECT_EQ(messages.back().toStdString(), expected.message);
        }
        for (const double v : {w.state->comfort.ClothingInsulation, w.state->comfort.MetabolicRate,
                               w.state->comfort.AirVelocity}) {
          EXPECT_TRUE(std::isfinite(v)) << v;
        }
        for (auto* edit : w.dialog->findChildren<QLineEdit*>()) {
          EXPECT_FALSE(ShowsNonFinite(edit->text().toStdString())) << edit->objectName().toStdString();
        }
      }
    }
  }
}

// Fills the comfort-region dialog with the two texts, by hand, and presses OK.
std::function<int(QDialog&)> EnterRegion(const QString& limit, const QString& pressure, Entry how) {
  return [=](QDialog& d) {
    Enter(d.findChild<QLineEdit*>("edit2101"), limit, how);
    Enter(d.findChild<QLineEdit*>("edit2102"), pressure, how);
    return ClickButton(d, "button1");
  };
}

TEST(HostileEntries, TheComfortZoneButtonAndItsRegionRefuseOrOpenAFiniteChart) {
  // Each hostile number in the velocity field, then in each field of the region.
  struct Case {
    int field;  // 1313, 2101 or 2102
    std::string value;
    Entry how;
  };
  std::vector<Case> cases;
  for (const int field : {1313, 2101, 2102}) {
    for (const std::string& value : HostileNumbers) {
      for (const Entry how : {Entry::Typed, Entry::Pasted}) cases.push_back({field, value, how});
    }
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.field) + " " + c.value + " " + NameOf(c.how));
    ComfortWindows w;
    Enter(w.edit(93), "1", Entry::Typed);
    w.tick("radio1204");
    Enter(w.edit(1313), "0.1", Entry::Typed);
    if (c.field == 1313) Enter(w.edit(1313), QString::fromStdString(c.value), c.how);
    QString limitHeld, pressureHeld;
    const QString value = QString::fromStdString(c.value);
    w.prompts.answerEveryDialog("REGIAO", [&](QDialog& d) {
      const int result = EnterRegion(c.field == 2101 ? value : "0.5", c.field == 2102 ? value : "101",
                                     c.field == 1313 ? Entry::Typed : c.how)(d);
      limitHeld = d.findChild<QLineEdit*>("edit2101")->text();
      pressureHeld = d.findChild<QLineEdit*>("edit2102")->text();
      return result;
    });
    const std::string velocityText = w.edit(1313)->text().toStdString();
    w.press(97);
    ASSERT_FALSE(w.dialog.isNull());

    // The core's verdict on the texts the fields ended up holding.
    ComfortValues shared = w.state->comfort;
    ClothingAnswer yes(true);
    const ComfortZoneButtonCheck button = CheckComfortZoneButton(velocityText, shared, yes);
    // A text that is not one number is refused first, in each dialog.
    std::optional<std::string> refusal = MalformedZoneTextRefusal(velocityText);
    if (!refusal && button.outcome == ButtonOutcome::Refused) {
      refusal = button.message;
    } else if (!refusal) {
      const ComfortRegionCheck region =
          CheckComfortRegion(limitHeld.toStdString(), pressureHeld.toStdString());
      refusal = MalformedRegionRefusal(limitHeld.toStdString(), pressureHeld.toStdString());
      if (!refusal) refusal = region.refusal;
    }
    const std::vector<QString> messages = w.prompts.messageTexts();
    const bool opened = !w.main.received().empty() && w.main.received().back() == UM_OPEN_COMFORT_ZONE_CHART;
    if (refusal) {
      ASSERT_EQ(messages.size(), 1u);
      EXPECT_EQ(messages[0].toStdString(), *refusal);
      EXPECT_EQ(KnownRefusals().count(*refusal), 1u);
      EXPECT_FALSE(opened);
      continue;
    }
    EXPECT_TRUE(messages.empty());
    ASSERT_TRUE(opened);
    for (const double v : {w.state->comfort.AirVelocity, w.state->comfort.ComfortRegionPmvLimit,
                           w.state->comfort.ComfortRegionPressure}) {
      EXPECT_TRUE(std::isfinite(v)) << v;
    }
    // The chart the main window would now open draws finite captions.
    delete w.dialog.data();
    auto* chart = new ComfortChartWindow(w.main.clientArea(), w.main.link(), w.state->comfort, w.state->charts, w.prompts);
    w.main.setChild(chart);
    RecordingSurface surface;
    chart->paintChart(surface);
    for (const auto& op : surface.ofKind(RecordingSurface::Kind::Text)) {
      EXPECT_FALSE(ShowsNonFinite(op.text)) << op.text;
    }
    // A new region entered over the chart takes the same checks.
    w.prompts.answerEveryDialog("REGIAO", EnterRegion(value, value, c.how));
    const std::size_t before = w.prompts.messageTexts().size();
    SendWindowMessage(chart, UM_EDIT_COMFORT_REGION);
    for (std::size_t k = before; k < w.prompts.messageTexts().size(); ++k) {
      EXPECT_EQ(KnownRefusals().count(w.prompts.messageTexts()[k].toStdString()), 1u);
    }
    RecordingSurface again;
    chart->paintChart(again);
    for (const auto& op : again.ofKind(RecordingSurface::Kind::Text)) EXPECT_FALSE(ShowsNonFinite(op.text));
    delete chart;
  }
}

TEST(HostileEntries, ScaleFactorsAreWholeNumbersOrRefusedAndPrintingEnds) {
  // The scale fields take any character, two at most; what is not a whole
  // number is refused on OK (the dialog stays, and is cancelled here), and
  // the factors stay 0, which prints at the page's own scale.
  const std::map<std::string, std::optional<int>> factorOf = {
      {"1e308", std::nullopt}, {"-0", 0},  {"1e5", std::nullopt},  {"..", std::nullopt},
      {"-", std::nullopt},     {"NaN", std::nullopt}, {"99999", 99}};
  for (const std::string& value : HostileNumbers) {
    for (const Entry how : {Entry::Typed, Entry::Pasted}) {
      SCOPED_TRACE(value + " " + NameOf(how));
      ProgramState state;
      ScriptedPrompts prompts;
      test::FakeMainWindow main;
      auto* chart = new BioclimaticChartWindow(main.clientArea(), main.link(), state.climate, state.zonesShown, state.charts, prompts);
      main.setChild(chart);
      main.show();
      const std::optional<int> factor = factorOf.at(value);
      prompts.answerDialog([&](QDialog& d) {
        EXPECT_EQ(d.objectName(), "dialog_1");
        Enter(d.findChild<QLineEdit*>("edit2003"), QString::fromStdString(value), how);
        Enter(d.findChild<QLineEdit*>("edit2004"), QString::fromStdString(value), how);
        const int result = ClickButton(d, "button1");
        EXPECT_EQ(d.isVisible(), !factor);
        return d.isVisible() ? ClickButton(d, "button2") : result;
      });
      if (!factor) prompts.answerMessage(MessageAnswer::Ok);
      ASSERT_TRUE(SendWindowMessage(chart, UM_PRINT_SCALE));
      EXPECT_EQ(state.charts.printing.printScaleX, factor.value_or(0));
      EXPECT_EQ(state.charts.printing.printScaleY, factor.value_or(0));
      EXPECT_EQ(prompts.messageTexts().size(), factor ? 0u : 1u);
      prompts.forgetAsked();

      TempDir folder;
      const std::string path = (folder.path() / "carta.pdf").string();
      state.charts.printing.chartPrinter->setOutputFormat(QPrinter::PdfFormat);
      state.charts.printing.chartPrinter->setOutputFileName(QString::fromStdString(path));
      prompts.answerPrint(true);
      ASSERT_TRUE(SendWindowMessage(chart, UM_PRINT_CHART));
      EXPECT_EQ(ReadFileBytes(path).substr(0, 5), "%PDF-");
      EXPECT_TRUE(prompts.messageTexts().empty());
      delete chart;
    }
  }
}

// The plot-mode parameter dialogs, driven through the "Clima" command.
class ParameterDialogs : public ::testing::Test {
protected:
  // Stands in for the chart window, which takes the climate-loaded notice.
  class Child : public QWidget, public MessageReceiver {
  public:
    explicit Child(QWidget* parent) : QWidget(parent) {}
    bool receiveMessage(int message) override { return message == UM_CLIMATE_LOADED; }
  };
  ParameterDialogs() : child(new Child(main.clientArea())) {
    main.setChild(child);
    prompts.answerEveryMessageAgreeing();  // a field's refusal, when it holds no valid number
  }

  ProgramState state;
  ScriptedPrompts prompts;
  test::FakeMainWindow main;
  Child* child;
  ClimateChoice choice;
};

// Chooses the mode's radio button in "CLIMA".
std::function<int(QDialog&)> ChooseMode(int radioId) {
  return [radioId](QDialog& d) {
    Tick(d, ControlName("radio", radioId));
    return ClickButton(d, ControlName("button", 1));
  };
}

TEST_F(ParameterDialogs, HostileNumbersInEveryFieldGiveTheDialogsMessages) {
  // Valid entries, then one field replaced by a hostile number; OK must give
  // the message the checks give for what the field holds, the dialog stays,
  // and Cancel then ends the load with no points.
  const std::array<const char*, 6> valid = {"1", "1", "30", "31", "8", "18"};
  struct Dialog {
    int radio;
    std::vector<int> fields;
  };
  const Dialog dialogs[] = {{121, {301, 302, 303, 304, 305, 306}}, {122, {500, 501}}};
  for (const Dialog& dialog : dialogs) {
    for (std::size_t k = 0; k < dialog.fields.size(); ++k) {
      for (const std::string& value : HostileNumbers) {
        for (const Entry how : {Entry::Typed, Entry::Pasted}) {
          SCOPED_TRACE(std::to_string(dialog.fields[k]) + " " + value + " " + NameOf(how));
          prompts.forgetAsked();
          std::vector<std::string> held;
          std::optional<std::string> message;
          bool stayedOpen = false;
          prompts.answerEveryDialog("CLIMA", ChooseMode(dialog.radio));
          const auto drive = [&](QDialog& d) {
            for (std::size_t j = 0; j < dialog.fields.size(); ++j) {
              auto* edit = d.findChild<QLineEdit*>(ControlName("edit", dialog.fields[j]));
              Enter(edit, dialog.radio == 121 ? valid[j] : (j == 0 ? "9" : "10"), Entry::Typed);
            }
            Enter(d.findChild<QLineEdit*>(ControlName("edit", dialog.fields[k])),
                  QString::fromStdString(value), how);
            for (const int id : dialog.fields) {
              held.push_back(d.findChild<QLineEdit*>(ControlName("edit", id))->text().toStdString());
            }
            if (dialog.radio == 121) {
              message = ValidateDayHourWindow({held[0], held[1], held[2], held[3], held[4], held[5]});
            } else {
              message = ValidateMonthRange({held[0], held[1]});
            }
            const int result = ClickButton(d, ControlName("button", 1));
            stayedOpen = d.isVisible();
            if (!message) return result;
            return ClickButton(d, ControlName("button", 2));
          };
          prompts.answerEveryDialog("ESPECIFIC", drive);
          prompts.answerEveryDialog("MaxMin", drive);
          prompts.answerEveryOpenFile(QString::fromStdString(DataFile("SAO_PAULO.TRY")));
          ChooseClimate(&main, choice, state.climate, prompts);
          for (const std::string& text : held) {
            for (const char c : text) EXPECT_TRUE((c >= '0' && c <= '9') || c == '.') << text;
            EXPECT_LE(text.size(), 2u);
          }
          const std::vector<QString> messages = prompts.messageTexts();
          if (message) {
            ASSERT_EQ(messages.size(), 1u);
            EXPECT_EQ(messages[0].toStdString(), *message);
            EXPECT_EQ(KnownRefusals().count(*message), 1u);
            EXPECT_TRUE(stayedOpen);
            EXPECT_EQ(state.climate.points.pointCount, 0);
          } else {
            EXPECT_TRUE(messages.empty());
            EXPECT_GT(state.climate.points.pointCount, 0);
          }
          EXPECT_TRUE(state.climate.climateLoaded);
        }
      }
    }
  }
}

}  // namespace
}  // namespace termalis::test
