// "Zoneamento Bioclimático": the zone of the loaded year, the lines the tool
// prints for the same file, and a question without a climate.

#include <QApplication>
#include <QClipboard>
#include <QProcess>

#include "ChartWindowFixture.h"
#include "bioclimatic/BioclimaticZoning.h"
#include "bioclimatic/qt/ZoningDialog.h"

namespace termalis::test {
namespace {

using Kind = ScriptedPrompts::Asked::Kind;

// Whatever the chart's mode, the window's zone is the year's, in the lines
// termalis-cli zoning prints for the same file.
TEST(ZoningDialogTest, ShowsTheToolsZoneOfTheLoadedYear) {
  const std::string path = DataFile("epw/SAO_PAULO.epw");
  ClimateData climate;
  FixedPlotParameters parameters{DayHourWindow{1, 3, 1, 31, 8, 18}, std::nullopt};
  const LoadResult load = LoadClimate(path, PlotMode::SpecifiedDaysAndHours, parameters, climate);
  ASSERT_EQ(load.status, LoadStatus::Ok);
  climate.climateLoaded = true;

  QProcess tool;
  tool.start(QStringLiteral(TERMALIS_CLI_PROGRAM), {"zoning", QString::fromStdString(path)});
  ASSERT_TRUE(tool.waitForFinished(60000));
  ASSERT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
  const QString printed = QString::fromUtf8(tool.readAllStandardOutput());

  ScriptedPrompts prompts;
  QWidget main;
  prompts.answerDialog([&](QDialog& dialog) {
    EXPECT_EQ(dialog.windowTitle(), "Zoneamento Bioclimático");
    auto* zoning = qobject_cast<ZoningDialog*>(&dialog);
    EXPECT_NE(zoning, nullptr);
    if (zoning != nullptr) {
      EXPECT_TRUE(zoning->text().startsWith("Zona bioclimática 2M (ABNT NBR 15220-3:2024)"))
          << zoning->text().toStdString();
      EXPECT_TRUE(printed.contains(zoning->text())) << printed.toStdString();
      ClickButton(dialog, "copy");
      EXPECT_TRUE(QApplication::clipboard()->text().contains(QString::fromUtf8(ZoningCaveat)));
    }
    return ClickButton(dialog, "close");
  });
  ShowZoning(&main, climate, load.year.get(), path, prompts);
  EXPECT_TRUE(prompts.allAnswered());
}

TEST(ZoningDialogTest, WithoutAClimateItAsksForOne) {
  ClimateData climate;
  ScriptedPrompts prompts;
  QWidget main;
  prompts.answerMessage(MessageAnswer::Ok);
  ShowZoning(&main, climate, nullptr, "", prompts);
  ASSERT_EQ(prompts.asked().size(), 1u);
  EXPECT_EQ(prompts.asked()[0].kind, Kind::Message);
  EXPECT_EQ(prompts.asked()[0].text, "Você deve selecionar o clima !");
  EXPECT_EQ(prompts.asked()[0].icon, MessageIcon::Question);
}

}  // namespace
}  // namespace termalis::test
