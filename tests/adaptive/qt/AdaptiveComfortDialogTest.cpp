/*
 * Runs the adaptive comfort dialog with scripted answers in place of a user. A test queues its
 * answers in prompts and then calls ShowAdaptiveComfort. The queued callback runs inside that
 * call, finds the controls by object name, works them and returns the dialog's result. Answers
 * therefore have to be queued before the call, and anything the callback captures is checked after
 * it. Expected figures are either literals for the São Paulo year or the JSON of the command line
 * tool run on the same file.
 */
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QTabWidget>
#include <QTableWidget>

#include "adaptive/AdaptiveChart.h"
#include "adaptive/qt/AdaptiveComfortDialog.h"
#include "climate/ClimateYear.h"
#include "common/NumberText.h"
#include "support/ChartProbes.h"
#include "support/DialogControls.h"
#include "support/FakeMainWindow.h"
#include "support/ScriptedPrompts.h"

namespace termalis::test {
namespace {

// Googletest builds a new fixture for each test, so the climate, the queued answers and the
// recorded messages never carry over from one test to the next.
class AdaptiveComfortDialogTest : public ::testing::Test {
protected:
  ClimateData climate;
  ScriptedPrompts prompts;
  FakeMainWindow main;
  const QString saoPaulo = QString::fromStdString(DataFile("SAO_PAULO.TRY"));
};

TEST_F(AdaptiveComfortDialogTest, WithoutALoadedClimateItAsksForOne) {
  prompts.answerMessage(MessageAnswer::Ok);
  // The year passed is a readable one, so the refusal turns on climate, which is left as
  // constructed, and not on the file.
  const ClimateYear year = ReadClimateYear(saoPaulo.toStdString());
  ShowAdaptiveComfort(&main, saoPaulo, &year, climate, prompts);
  ASSERT_EQ(prompts.messages().size(), 1u);
  EXPECT_EQ(prompts.messages()[0].text, "Você deve selecionar o clima !");
}

TEST_F(AdaptiveComfortDialogTest, AYearWithoutAnHourWithAValueIsNamed) {
  // Setting the flag gets past the check of the test above, so that the empty year is what the
  // dialog has to report.
  climate.climateLoaded = true;
  TempDir dir;
  const std::string path = dir.write("VAZIO.TRY", "");
  const ClimateYear year = ReadClimateYear(path);
  prompts.answerMessage(MessageAnswer::Ok);
  ShowAdaptiveComfort(&main, QString::fromStdString(path), &year, climate, prompts);
  ASSERT_EQ(prompts.messages().size(), 1u);
  EXPECT_TRUE(prompts.messages()[0].text.contains(QString::fromStdString(path))) << prompts.messages()[0].text.toStdString();
}

// São Paulo's shares as termalis-cli adaptive gives them (80 % within 37.3,
// EN 16798-1 category III within 41.3), for each model the dialog offers;
// the chart is drawn in the second tab.
TEST_F(AdaptiveComfortDialogTest, ShowsTheYearAndMonthsOfEachModelAndTheChart) {
  LoadSaoPaulo(climate);
  prompts.answerDialog([](QDialog& dialog) {
    // overrideCursor returns null when no override is set, so a busy cursor still in force while
    // the dialog is open would fail here.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    auto* table = dialog.findChild<QTableWidget*>("shares");
    auto* model = dialog.findChild<QComboBox*>("model");
    auto* heading = dialog.findChild<QLabel*>("heading");
    // ASSERT_TRUE returns void and does not compile in a callback that returns a value. The EXPECT
    // records the failure and the return below it keeps null pointers from being used.
    EXPECT_TRUE(table && model && heading);
    if (!table || !model || !heading) return static_cast<int>(QDialog::Rejected);
    EXPECT_TRUE(heading->text().contains("bulbo seco externo"));
    EXPECT_TRUE(heading->text().contains("últimos dias do mesmo ano"));
    EXPECT_EQ(table->columnCount(), 13);
    EXPECT_EQ(table->verticalHeaderItem(0)->text(), "Aceitabilidade 80 %");
    EXPECT_EQ(table->item(1, 0)->text(), "37.3");
    // Under this model a band takes a title row and four shares, so two bands make 10 rows. Column
    // 0 is the year and columns 1 to 12 are the months.
    EXPECT_EQ(table->rowCount(), 2 * 5);
    // The table is read straight after the change, so choosing a model has to refill it without a
    // press of calculate. The items are fetched again because the refill may replace them.
    model->setCurrentIndex(1);
    EXPECT_EQ(table->rowCount(), 3 * 6);
    EXPECT_EQ(table->verticalHeaderItem(0)->text(), "Categoria III");
    EXPECT_EQ(table->item(1, 0)->text(), "41.3");
    EXPECT_TRUE(heading->text().contains("EN 16798-1"));

    auto* chart = dialog.findChild<QWidget*>("adaptiveChart");
    EXPECT_NE(chart, nullptr);
    if (chart != nullptr) {
      // grab renders a widget that is not in view, so the second tab need not be opened first. It
      // returns device pixels, so the size below holds at a pixel ratio of 1.
      const QImage image = chart->grab().toImage();
      EXPECT_EQ(image.size(), QSize(600, 480));
      // Points in January's colour lie on the chart.
      const Rgb january = MonthColour(1);
      EXPECT_GT(CountColour(image, QColor(january.red, january.green, january.blue), image.rect()), 0);
    }
    return ClickButton(dialog, "button1");
  });
  const ClimateYear year = ReadClimateYear(DataFile("SAO_PAULO.TRY"));
  ShowAdaptiveComfort(&main, QString::fromStdString(DataFile("SAO_PAULO.TRY")), &year, climate, prompts);
  EXPECT_TRUE(prompts.messages().empty());
}

// The tool's JSON of the file under ASHRAE 55 with those options, by month.
QJsonObject ToolAdaptive(const QString& path, const QString& days, const QString& airSpeed) {
  QProcess tool;
  tool.start(QStringLiteral(TERMALIS_CLI_PROGRAM), {"adaptive", path, "--days", days, "--air-speed", airSpeed,
                                                    "--by-month", "--format", "json"});
  // This is false on a timeout and also when the program could not be started.
  EXPECT_TRUE(tool.waitForFinished(60000));
  EXPECT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
  // Output that does not parse gives an empty object, whose days then read 0 and fail the caller's
  // first check.
  return QJsonDocument::fromJson(tool.readAllStandardOutput()).object();
}

// A share of the tool's JSON as the table shows it; a period without an
// analysed hour has none.
QString ShownShare(const QJsonObject& period, int band, const char* key) {
  const QJsonValue share = period["bands"].toArray()[band].toObject()["percent"].toObject()[key];
  return share.isNull() ? QStringLiteral("---") : QString::fromStdString(FormatTenths(share.toDouble()));
}

// Options typed as a Brazilian types them (a decimal comma) give the tool's
// figures for the same options, in every cell of the year and the months,
// and Copiar pastes them with decimal commas.
TEST_F(AdaptiveComfortDialogTest, TheOptionsTypedGiveTheToolsFiguresAndCopiarPastesThem) {
  LoadSaoPaulo(climate);
  QString before;
  prompts.answerDialog([&](QDialog& dialog) {
    auto* table = Control<QTableWidget>(dialog, "shares");
    auto* days = Control<QLineEdit>(dialog, "days");
    if (!table || !days) return static_cast<int>(QDialog::Rejected);
    // Read before any option is typed, so the check after the dialog has closed is on the figures
    // of the default options.
    before = table->item(1, 0)->text();
    Enter(days, "21", Entry::Typed);
    // The dialog gets a comma and the tool below a point. Equal figures therefore also show that
    // 0,9 was read as 0.9.
    TypeInto(dialog, "airSpeed", "0,9");
    Press(dialog, "calculate");

    const QJsonObject tool = ToolAdaptive(saoPaulo, "21", "0.9");
    // The tool repeats the options it used, which shows that the figures compared below belong to
    // 21 days and 0.9 and not to its defaults.
    EXPECT_EQ(tool["days"].toInt(), 21);
    EXPECT_DOUBLE_EQ(tool["airSpeed"].toDouble(), 0.9);
    const char* keys[] = {"within", "tooCold", "tooHot", "outOfRange"};
    const QJsonArray months = tool["months"].toArray();
    EXPECT_EQ(months.size(), 12);
    for (int b = 0; b < 2; ++b) {
      for (int v = 0; v < 4; ++v) {
        // Skips the title row of the band, then follows the order of keys. For the second band's
        // tooHot, b = 1 and v = 2 give row 1 * 5 + 1 + 2 = 8.
        const int row = b * 5 + 1 + v;
        SCOPED_TRACE(table->verticalHeaderItem(row)->text().toStdString());
        EXPECT_EQ(table->item(row, 0)->text(), ShownShare(tool, b, keys[v]));
        for (int m = 0; m < months.size(); ++m) {
          EXPECT_EQ(table->item(row, m + 1)->text(), ShownShare(months[m].toObject(), b, keys[v])) << "month " << m + 1;
        }
      }
    }
    auto* heading = Control<QLabel>(dialog, "heading");
    // Each line of the tool's heading has to appear whole in the label, wherever it stands there.
    for (const QJsonValue line : tool["heading"].toArray()) {
      if (heading != nullptr) {
        EXPECT_TRUE(heading->text().contains(line.toString())) << line.toString().toStdString();
      }
    }

    Press(dialog, "copy");
    const QStringList lines = QApplication::clipboard()->text().split('\n');
    EXPECT_TRUE(lines[0].startsWith("\tAno\tJan\t")) << lines[0].toStdString();
    // A title row has no figures, so its name is followed by one tab for each of the 13 columns
    // and nothing else.
    EXPECT_EQ(lines[1], "Aceitabilidade 80 %" + QString(13, '\t'));
    QString within = "Dentro da faixa (%)\t" + ShownShare(tool, 0, "within");
    // The row's name holds no point, so only the figure changes: 37.3 would become 37,3.
    within.replace('.', ',');
    // The tab closes the cell. Without it an expected 37,3 would also match a longer figure such
    // as 37,35.
    EXPECT_TRUE(lines[2].startsWith(within + "\t")) << lines[2].toStdString();
    EXPECT_FALSE(lines[2].contains('.')) << lines[2].toStdString();
    return ClickButton(dialog, "button1");
  });
  const ClimateYear year = ReadClimateYear(saoPaulo.toStdString());
  ShowAdaptiveComfort(&main, saoPaulo, &year, climate, prompts);
  EXPECT_EQ(before, "37.3");
  EXPECT_TRUE(prompts.messages().empty());
}

// Each option the tool refuses is refused with the tool's message, the
// table left as it was; the days' edges, 7 and 30, are taken.
TEST_F(AdaptiveComfortDialogTest, OptionsTheToolRefusesAreRefusedWithItsMessages) {
  // An empty message marks options the dialog has to accept.
  struct Case {
    const char* name;
    QString days, airSpeed, message;
  };
  const Case cases[] = {
      {"six days", "6", "", "número de dias inválido \"6\": use de 7 a 30"},
      {"thirty-one days", "31", "", "número de dias inválido \"31\": use de 7 a 30"},
      {"days with a comma", "7,5", "", "número de dias inválido \"7,5\": use de 7 a 30"},
      {"no days", "", "", "número de dias inválido \"\": use de 7 a 30"},
      {"a speed the standard has no column for", "7", "0,5",
       "velocidade do ar inválida \"0,5\": use 0.6, 0.9 ou 1.2 (m/s)"},
      {"two commas", "7", "0,,6", "velocidade do ar inválida \"0,,6\": use 0.6, 0.9 ou 1.2 (m/s)"},
      {"seven days", "7", "1,2", ""},
      {"thirty days", "30", "0.6", ""},
  };
  LoadSaoPaulo(climate);
  prompts.answerDialog([&](QDialog& dialog) {
    auto* table = Control<QTableWidget>(dialog, "shares");
    auto* days = Control<QLineEdit>(dialog, "days");
    auto* speed = Control<QLineEdit>(dialog, "airSpeed");
    if (!table || !days || !speed) return static_cast<int>(QDialog::Rejected);
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      const QString shown = table->item(1, 0)->text();
      const std::size_t before = prompts.messages().size();
      // The message appears during the press of calculate, so its answer has to be waiting by
      // then. Accepted options queue none, as an answer left over could be taken by a later case.
      if (!c.message.isEmpty()) prompts.answerMessage(MessageAnswer::Ok);
      Enter(days, c.days, Entry::Typed);
      Enter(speed, c.airSpeed, Entry::Typed);
      Press(dialog, "calculate");
      if (c.message.isEmpty()) {
        EXPECT_EQ(prompts.messages().size(), before);
        continue;
      }
      EXPECT_EQ(prompts.messages().size(), before + 1);
      // With the wrong count, back() would be another case's message, or undefined on an empty
      // list.
      if (prompts.messages().size() != before + 1) continue;
      EXPECT_EQ(prompts.messages().back().text, c.message);
      EXPECT_EQ(prompts.messages().back().caption, "Conforto Adaptativo");
      // shown is read anew for each case, so a refusal is measured against the table just before
      // it and not against the first one.
      EXPECT_EQ(table->item(1, 0)->text(), shown);
    }
    // EN 16798-1 takes neither option, as the tool refuses them there.
    Control<QComboBox>(dialog, "model")->setCurrentIndex(1);
    EXPECT_FALSE(days->isEnabled());
    EXPECT_FALSE(speed->isEnabled());
    return ClickButton(dialog, "button1");
  });
  const ClimateYear year = ReadClimateYear(saoPaulo.toStdString());
  ShowAdaptiveComfort(&main, saoPaulo, &year, climate, prompts);
}

}  // namespace
}  // namespace termalis::test
