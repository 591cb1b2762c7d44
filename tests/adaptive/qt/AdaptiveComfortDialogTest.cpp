/*
 * Opens the adaptive comfort dialog through ShowAdaptiveComfort with scripted answers and checks
 * either the message that refuses it or what the open dialog shows. An answer has to be queued
 * before the call, because the prompt is raised while the call runs. The checks on the dialog's
 * widgets therefore sit inside the callback given to answerDialog, which ends by clicking a button
 * to close it.
 */
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QTabWidget>
#include <QTableWidget>

#include "adaptive/AdaptiveChart.h"
#include "adaptive/qt/AdaptiveComfortDialog.h"
#include "climate/ClimateYear.h"
#include "support/ChartProbes.h"
#include "support/FakeMainWindow.h"
#include "support/ScriptedPrompts.h"

namespace termalis::test {
namespace {

class AdaptiveComfortDialogTest : public ::testing::Test {
protected:
  ClimateData climate;
  ScriptedPrompts prompts;
  FakeMainWindow main;
  const QString saoPaulo = QString::fromStdString(DataFile("SAO_PAULO.TRY"));
};

TEST_F(AdaptiveComfortDialogTest, WithoutALoadedClimateItAsksForOne) {
  prompts.answerMessage(MessageAnswer::Ok);
  const ClimateYear year = ReadClimateYear(saoPaulo.toStdString());
  ShowAdaptiveComfort(&main, saoPaulo, &year, climate, prompts);
  ASSERT_EQ(prompts.messages().size(), 1u);
  EXPECT_EQ(prompts.messages()[0].text, "Você deve selecionar o clima !");
}

TEST_F(AdaptiveComfortDialogTest, AYearWithoutAnHourWithAValueIsNamed) {
  // Set by hand, so that the call gets past the question for a climate and reaches the check on
  // the empty year.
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
    // A wait cursor set while the shares are computed must be gone once the dialog is open.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    auto* table = dialog.findChild<QTableWidget*>("shares");
    auto* model = dialog.findChild<QComboBox*>("model");
    auto* heading = dialog.findChild<QLabel*>("heading");
    EXPECT_TRUE(table && model && heading);
    // ASSERT macros return void and cannot be used in a callback that returns an int, so a missing
    // widget leaves here before it is dereferenced.
    if (!table || !model || !heading) return static_cast<int>(QDialog::Rejected);
    EXPECT_TRUE(heading->text().contains("bulbo seco externo"));
    EXPECT_TRUE(heading->text().contains("últimos dias do mesmo ano"));
    EXPECT_EQ(table->columnCount(), 13);
    EXPECT_EQ(table->verticalHeaderItem(0)->text(), "Aceitabilidade 80 %");
    // Column 0 holds the share of the whole year; the twelve columns after it are the months.
    EXPECT_EQ(table->item(1, 0)->text(), "37.3");
    EXPECT_EQ(table->rowCount(), 2 * 5);
    // The other model has three blocks of six rows instead of two of five, so the table must grow
    // from 10 to 18 rows and change its headers along with its numbers.
    model->setCurrentIndex(1);
    EXPECT_EQ(table->rowCount(), 3 * 6);
    EXPECT_EQ(table->verticalHeaderItem(0)->text(), "Categoria III");
    EXPECT_EQ(table->item(1, 0)->text(), "41.3");
    EXPECT_TRUE(heading->text().contains("EN 16798-1"));

    auto* chart = dialog.findChild<QWidget*>("adaptiveChart");
    EXPECT_NE(chart, nullptr);
    if (chart != nullptr) {
      // grab() renders the widget into an image even while its tab is not the current one.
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
  // No message was raised on the way, so the year was accepted as it stood.
  EXPECT_TRUE(prompts.messages().empty());
}

}  // namespace
}  // namespace termalis::test
