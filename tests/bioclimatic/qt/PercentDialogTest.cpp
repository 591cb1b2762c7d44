/*
 * Runs the percentage command with scripted answers in place of a user and reads the figures back
 * from the dialog's labels. The command takes a climate the test has prepared and either asks for
 * one or opens the dialog, where the script collects the fifteen texts and presses the button that
 * closes it. The figures are held against pinned values, a year made up by hand, an empty climate
 * and the printed report's chart page. The last test builds the dialog directly, without the
 * command, to check its layout in dialog units.
 */
#include <QAbstractButton>
#include <QApplication>
#include <QLabel>

#include <algorithm>
#include <memory>
#include <set>

#include "ChartWindowFixture.h"
#include "bioclimatic/ZoneClassification.h"
#include "bioclimatic/qt/PercentDialog.h"
#include "draw/RecordingSurface.h"
#include "platform/DialogUnits.h"
#include "psychro/ChartGrid.h"
#include "report/Report.h"

namespace termalis::test {
namespace {

using Kind = ScriptedPrompts::Asked::Kind;

// Each test starts with a climate that is not loaded, so it must load one or fill the points
// itself before calling showReport, or the command asks for a climate instead.
class PercentDialogTest : public ::testing::Test {
protected:
  // Runs the command; the script reads the fifteen statics and presses OK.
  std::array<QString, 15> showReport() {
    std::array<QString, 15> shown;
    // The answer is queued before the command runs, because the script is called while the dialog
    // is open. It fills the local array by reference, which works as the command returns before
    // showReport does.
    prompts.answerDialog([&shown](QDialog& dialog) {
      EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "the report waits under the arrow";
      for (int k = 0; k < 15; ++k) {
        auto* value = dialog.findChild<QLabel*>(ControlName("static", 4000 + k));
        // An ASSERT cannot be used in a lambda that returns a value, hence the null check below; a
        // missing static leaves its text empty.
        EXPECT_NE(value, nullptr) << 4000 + k;
        if (value != nullptr) shown[static_cast<std::size_t>(k)] = value->text();
      }
      return ClickButton(dialog, ControlName("button", 1));
    });
    ShowPercentageReport(&main, climate, prompts);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    return shown;
  }

  ClimateData climate;
  ScriptedPrompts prompts;
  FakeMainWindow main;
};

TEST_F(PercentDialogTest, WithoutALoadedClimateItAsksForOne) {
  prompts.answerMessage(MessageAnswer::Ok);
  ShowPercentageReport(&main, climate, prompts);
  ASSERT_EQ(prompts.asked().size(), 1u);
  EXPECT_EQ(prompts.asked()[0].kind, Kind::Message);
  EXPECT_EQ(prompts.asked()[0].text, "Você deve selecionar o clima !");
  EXPECT_EQ(prompts.asked()[0].caption, "Termalis");
  EXPECT_EQ(prompts.asked()[0].icon, MessageIcon::Question);
  EXPECT_EQ(prompts.asked()[0].buttons, MessageButtons::Ok);
}

TEST_F(PercentDialogTest, ShowsTheCoresPercentagesOfTheLoadedYear) {
  LoadSaoPaulo(climate);
  // São Paulo's year, all hours: the report's texts in statics 4000 to 4014
  // (comfort, discomfort, cold, heat, then each zone), as pinned in
  // tests/bioclimatic/golden/SAO_PAULO.txt.
  const PercentTexts expected = {"43.4", "56.5", "36.9", "19.6", "15.6", "0.0", "0.0", "0.0",
                                 "0.0",  "0.4",  "4.6",  "31.7", "0.1",  "3.5", "0.1"};
  // The texts are compared as shown, not through their sums: cold and heat, 36.9 and 19.6, make
  // the discomfort of 56.5, but comfort and discomfort make only 99.9.
  const auto shown = showReport();
  for (int k = 0; k < 15; ++k) {
    EXPECT_EQ(shown[static_cast<std::size_t>(k)].toStdString(), expected[static_cast<std::size_t>(k)])
        << "static " << 4000 + k;
  }
  // Varied enough that a value in the wrong static would show.
  EXPECT_GE(std::set<std::string>(expected.begin(), expected.end()).size(), 6u);
  EXPECT_EQ(prompts.asked()[0].text, "Percent");
  EXPECT_EQ(prompts.asked()[0].caption, "Percentagens");
}

TEST_F(PercentDialogTest, AYearAllInComfortShowsOnlyComfort) {
  // If the zone rules ever moved this point out of comfort, the test would stop here instead of
  // blaming the dialog.
  ASSERT_EQ(ClassifyPoint(22.0, 0.008), BioclimaticZone::Comfort);
  for (int k = 0; k < 8760; ++k) {
    climate.points.dryBulb[static_cast<std::size_t>(k)] = 22.0f;
    climate.points.humidityRatio[static_cast<std::size_t>(k)] = 0.008f;
  }
  // Nothing is loaded from a file, so the count and the loaded flag are set by hand; 8760 is 365
  // days of 24 hours.
  climate.points.pointCount = 8760;
  climate.climateLoaded = true;
  const auto shown = showReport();
  EXPECT_EQ(shown[0], "100.0");
  for (int k = 1; k < 15; ++k) EXPECT_EQ(shown[static_cast<std::size_t>(k)], "0.0") << 4000 + k;
}

TEST_F(PercentDialogTest, ALoadedClimateWithoutPointsShowsZeroEverywhere) {
  // The flag alone gets the command past its message, so the shares are taken of zero points and
  // must still read as 0.0.
  climate.climateLoaded = true;
  climate.points.pointCount = 0;
  for (const QString& text : showReport()) EXPECT_EQ(text, "0.0");
}

// The window's report and the printed report's chart page show one climate
// the same figures; CliTest holds the tool and the other pages to the same
// page for this climate.
TEST_F(PercentDialogTest, ShowsTheFiguresOfTheReportsChartPage) {
  FixedPlotParameters parameters{DayHourWindow{1, 3, 1, 31, 8, 18}, std::nullopt};
  ASSERT_EQ(LoadClimate(DataFile("epw/TUCSON.epw"), PlotMode::SpecifiedDaysAndHours, parameters, climate).status,
            LoadStatus::Ok);
  const auto shown = showReport();
  auto tables = std::make_unique<ChartGridTables>();
  ComputeChartGridTables(*tables, ClimatePressure);
  RecordingSurface page;
  PaintReportPage(page, ReportPageNumber(ReportPageKind::Chart) - 1, *tables, climate, ReportFacts{}, nullptr);
  const auto texts = page.ofKind(RecordingSurface::Kind::Text);
  for (std::size_t k = 0; k < PercentageCount; ++k) {
    const PercentageEntry& entry = PercentageEntries()[k];
    SCOPED_TRACE(entry.label);
    // A figure is found as the text recorded right after its label, so this relies on the page
    // drawing the two in that order.
    const auto label = std::find_if(texts.begin(), texts.end(), [&](const auto& op) { return op.text == entry.label; });
    ASSERT_LT(label + 1, texts.end());
    EXPECT_EQ(label[1].text, shown[k].toStdString() + " %") << "static " << entry.staticId;
  }
  // The loop proves only that window and page agree; this literal also fails if both are wrong
  // alike.
  EXPECT_EQ(shown[PercentageIndexOf(BioclimaticZone::Humidification)], "17.8");  // a figure none of the others share
}

TEST(PercentDialog, LaysOutEveryValueWithItsPercentSign) {
  PercentTexts texts;
  // Every static gets a text of its own, 4007 showing 7.5 for example, so two swapped values are
  // noticed.
  for (int k = 0; k < 15; ++k) texts[static_cast<std::size_t>(k)] = std::to_string(k) + ".5";
  PercentDialog dialog(nullptr, texts);
  const DialogUnits du(dialog.font());
  EXPECT_EQ(dialog.size(), QSize(du.x(276), du.y(191)));
  struct Place {
    int id, x, y;
  };
  // Listed by place on the screen, not by id: 4008 stands below 4011, and 4006 closes the right
  // column.
  const Place places[] = {
      {4000, 80, 26},  {4001, 80, 37},  {4002, 194, 26}, {4003, 194, 38}, {4009, 100, 73},
      {4010, 100, 84}, {4011, 100, 96}, {4008, 100, 108}, {4004, 226, 74}, {4005, 226, 84},
      {4007, 226, 95}, {4012, 226, 106}, {4013, 226, 117}, {4014, 226, 129}, {4006, 226, 140},
  };
  const auto labels = dialog.findChildren<QLabel*>();
  for (const Place& p : places) {
    SCOPED_TRACE(p.id);
    auto* value = dialog.findChild<QLabel*>(ControlName("static", p.id));
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->text().toStdString(), texts[static_cast<std::size_t>(p.id - 4000)]);
    EXPECT_EQ(value->pos(), QPoint(du.x(p.x), du.y(p.y)));
    bool percentFollows = false;
    for (QLabel* label : labels) {
      // The sign must share the value's y and start within four dialog units of its right edge.
      // QRect::right() is the last pixel inside, so for a value at x 100 and 30 wide it is 129,
      // and a label touching it starts at 130.
      percentFollows |= label->text() == "%" && label->y() == value->y() && label->x() >= value->geometry().right() &&
                        label->x() <= value->geometry().right() + du.x(4);
    }
    EXPECT_TRUE(percentFollows);
  }
  QStringList captions;
  for (QLabel* label : labels) captions << label->text();
  for (const char* text : {"Conforto", "Desconforto", "Frio", "Calor", "Inverno", "Verão", "Aquec. Artificial",
                           "Aquec. Solar Passivo", "Massa Térmica", "Umidificação", "Ventilação", "Resf. Evaporativo",
                           "Ar Condicionado", "Ventilação/Massa", "Vent./Massa/Resf.Evap", "Massa/Resf.Evaporativo",
                           "Massa Térmica para", "Resfriamento"}) {
    EXPECT_TRUE(captions.contains(QString::fromUtf8(text))) << text;
  }
  auto* ok = dialog.findChild<QAbstractButton*>(ControlName("button", 1));
  ASSERT_NE(ok, nullptr);
  EXPECT_EQ(ok->geometry(), du.rect(122, 167, 32, 20));
}

}  // namespace
}  // namespace termalis::test
