// The bioclimatic chart's read-out of the plotted hour nearest a click: what
// it shows, that it agrees with termalis-cli explain for that hour, and the
// classifier's tests behind "Por que esta zona?".

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QPushButton>

#include "ChartWindowFixture.h"
#include "bioclimatic/HourReadout.h"
#include "bioclimatic/qt/NearestHourPanel.h"
#include "bioclimatic/ZoneRules.h"
#include "climate/Calendar.h"
#include "draw/RecordingSurface.h"
#include "psychro/ChartGrid.h"

namespace termalis::test {
namespace {

using Kind = ScriptedPrompts::Asked::Kind;

bool SomethingWrittenAt(const QImage& image, QRect row) {
  for (int y = row.top(); y <= row.bottom(); ++y) {
    for (int x = row.left(); x <= row.right(); ++x) {
      if (image.pixelColor(x, y).lightness() < 128) return true;
    }
  }
  return false;
}

// The rows of the details under the chart's own texts.
const QRect DetailsRows(10, 420, 300, 45);

class HourReadoutWindowTest : public ChartWindowTest {
protected:
  HourReadoutWindowTest() {
    LoadSaoPaulo(climate);
    EXPECT_TRUE(SendWindowMessage(chart, UM_CLIMATE_LOADED));
  }
  // Clicks the centre of the square of point k (an hour of the year: the
  // sample year has them all).
  void clickPoint(int k) {
    const auto i = static_cast<std::size_t>(k);
    click(Qt::LeftButton, ChartXOf(climate.points.dryBulb[i]) + 1, ChartY(climate.points.humidityRatio[i]) + 1);
  }
  QPushButton* why() const { return chart->findChild<QPushButton*>("whyZone"); }
  bool detailsShown() const { return chart->nearestHour().has_value() && chart->nearestHourPanel()->isVisible(); }
  QStringList lines() const { return chart->nearestHourPanel()->lines(); }
};

TEST_F(HourReadoutWindowTest, AClickReadsOutTheNearestHourAsTheToolExplainsIt) {
  const QImage before = shot();
  EXPECT_FALSE(SomethingWrittenAt(before, DetailsRows));
  const int k = (DaysBeforeMonth[12] + 12 - 1) * 24 + 19 - 1;  // 12 December, hour 19
  clickPoint(k);
  ASSERT_TRUE(chart->nearestHour().has_value());
  const HourReadout& r = *chart->nearestHour();
  const auto i = static_cast<std::size_t>(k);
  // A point on the very square clicked (the last of those there), and its
  // date is the hour it was plotted from.
  EXPECT_EQ(r.square.left, ChartXOf(climate.points.dryBulb[i]));
  EXPECT_EQ(r.square.top, ChartY(climate.points.humidityRatio[i]));
  EXPECT_GE(r.index, k);
  EXPECT_EQ(r.index, (DaysBeforeMonth[static_cast<std::size_t>(r.month)] + r.day - 1) * 24 + r.hour - 1);

  QProcess tool;
  tool.start(QStringLiteral(TERMALIS_CLI_PROGRAM),
             {"explain", QString::fromStdString(DataFile("SAO_PAULO.TRY")), "--month", QString::number(r.month),
              "--day", QString::number(r.day), "--hour", QString::number(r.hour), "--format", "json"});
  ASSERT_TRUE(tool.waitForFinished(60000));
  ASSERT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
  const QJsonObject explained = QJsonDocument::fromJson(tool.readAllStandardOutput()).object();
  ASSERT_FALSE(explained.isEmpty());
  for (const AirProperty& p : r.properties) {
    SCOPED_TRACE(p.key);
    ASSERT_TRUE(explained.contains(QString::fromUtf8(p.key)));
    EXPECT_DOUBLE_EQ(explained[QString::fromUtf8(p.key)].toDouble(), p.value);
  }
  EXPECT_EQ(explained["zone"].toString().toStdString(), ZoneInfoOf(r.zone).key);
  const QJsonArray tests = explained["tests"].toArray();
  ASSERT_EQ(static_cast<std::size_t>(tests.size()), r.tests.size());
  for (qsizetype t = 0; t < tests.size(); ++t) {
    EXPECT_EQ(tests[t].toObject()["text"].toString().toStdString(),
              ClassifierTestText(r.tests[static_cast<std::size_t>(t)]));
  }

  // What the panel shows: when and zone, then the six properties.
  const HourReadoutTexts texts = HourReadoutTextsOf(r);
  ASSERT_TRUE(detailsShown());
  const QStringList details = lines();
  ASSERT_EQ(details.size(), 7);
  EXPECT_EQ(details[0].toStdString(), texts.when + " — " + texts.zone);
  EXPECT_EQ(details[0], QString::fromUtf8("Hora mais próxima: %1/%2, hora %3 — zona: %4")
                            .arg(r.day)
                            .arg(r.month)
                            .arg(r.hour)
                            .arg(QString::fromUtf8(ZoneInfoOf(r.zone).reportLabel.data())));
  for (qsizetype p = 0; p < 6; ++p) EXPECT_EQ(details[p + 1].toStdString(), texts.properties[static_cast<std::size_t>(p)]);
  EXPECT_EQ(chart->nearestHourPanel()->windowTitle(), "Hora mais próxima");
  EXPECT_TRUE(chart->nearestHourPanel()->isWindow());
  // Nothing written under the chart's own texts; the point ringed.
  const QImage after = shot();
  EXPECT_FALSE(SomethingWrittenAt(after, DetailsRows));
  // The ring: an open black square three units off the point's, over the
  // chart's own lines (the click's marker lies inside it); a corner may be
  // left out as the end of a line is.
  const QRect ring(r.square.left - 3, r.square.top - 3, 9, 9);
  EXPECT_GE(CountColour(after, Qt::black, QRect(ring.left(), ring.top(), 9, 1)), 8);
  EXPECT_GE(CountColour(after, Qt::black, QRect(ring.left(), ring.top(), 1, 9)), 8);
  EXPECT_GE(CountColour(after, Qt::black, QRect(ring.left(), ring.bottom(), 9, 1)), 8);
  EXPECT_LT(CountColour(before, Qt::black, QRect(ring.left(), ring.top(), 9, 1)), 8);
}

// Regression: the site line took the year's mean station pressure and the
// point as stored (31/12 hour 6 of an EPW: "923.7 hPa ... 0.013371" where
// explain said "923.6 hPa ... 0.013373"). It is explain's: the hour's own
// pressure and air, for hours whose pressures differ from the mean.
TEST_F(ChartWindowTest, TheSiteLineOfAnEpwHourIsTheOneExplainGives) {
  FixedPlotParameters parameters;
  ASSERT_EQ(LoadClimate(DataFile("epw/SAO_PAULO.epw"), PlotMode::AllHours, parameters, climate).status,
            LoadStatus::Ok);
  ASSERT_GT(climate.stationPressurePa, 0);
  ASSERT_TRUE(SendWindowMessage(chart, UM_CLIMATE_LOADED));
  struct Hour {
    int month, day, hour;
  } const hours[] = {{12, 31, 6}, {7, 15, 14}, {1, 1, 1}};
  for (const Hour& h : hours) {
    SCOPED_TRACE(std::to_string(h.day) + "/" + std::to_string(h.month) + " " + std::to_string(h.hour));
    const int k = (DaysBeforeMonth[static_cast<std::size_t>(h.month)] + h.day - 1) * 24 + h.hour - 1;
    const auto i = static_cast<std::size_t>(k);
    ASSERT_LT(k, climate.points.pointCount);
    click(Qt::LeftButton, ChartXOf(climate.points.dryBulb[i]) + 1, ChartY(climate.points.humidityRatio[i]) + 1);
    ASSERT_TRUE(chart->nearestHour().has_value());
    const HourReadout& r = *chart->nearestHour();
    QProcess tool;
    tool.start(QStringLiteral(TERMALIS_CLI_PROGRAM),
               {"explain", QString::fromStdString(DataFile("epw/SAO_PAULO.epw")), "--month", QString::number(r.month),
                "--day", QString::number(r.day), "--hour", QString::number(r.hour), "--format", "json"});
    ASSERT_TRUE(tool.waitForFinished(60000));
    ASSERT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
    const QJsonObject explained = QJsonDocument::fromJson(tool.readAllStandardOutput()).object();
    ASSERT_TRUE(explained.contains("sitePressure"));
    const QString expected = QString("no local (%1 hPa): razão de umidade %2 kg/kg")
                                 .arg(explained["sitePressure"].toDouble() / 100.0, 0, 'f', 1)
                                 .arg(explained["siteHumidityRatio"].toDouble(), 0, 'f', 6);
    ASSERT_EQ(chart->nearestHourPanel()->lines().size(), 8);
    EXPECT_EQ(chart->nearestHourPanel()->lines().back(), expected);
  }
}

// Regression: in modes 3 and 5 a day with no hour above 0 °C kept the hour
// of the previous day's maximum, which the read-out then named. Its maximum
// is of no hour of its own: the read-out names the day alone.
TEST_F(ChartWindowTest, ADaysMaximumThatNoHourSetIsOfNoHour) {
  std::string text;
  for (int day = 1; day <= 31; ++day) {
    for (int hour = 1; hour <= 24; ++hour) {
      // Day 2 freezes (-5.0 °C all day); the others are hottest at hour 24.
      const int dryBulb = day == 2 ? -50 : 100 + 10 * hour;
      const int wetBulb = day == 2 ? -60 : -10;
      char line[32];
      std::snprintf(line, sizeof line, "%5d%3d%3d\r\n", day, dryBulb, wetBulb);
      text += line;
    }
  }
  TempDir folder;
  FixedPlotParameters parameters{std::nullopt, MonthRange{1, 1}};
  ASSERT_EQ(LoadClimate(folder.write("frio.TRY", text), PlotMode::DailyMaxMinForMonths, parameters, climate).status,
            LoadStatus::Ok);
  ASSERT_EQ(climate.points.pointCount, 62);
  EXPECT_EQ(climate.points.hour[0], 24);  // day 1's maximum
  EXPECT_EQ(climate.points.hour[2], 0);   // day 2's: no hour was above 0 °C
  EXPECT_EQ(climate.points.hour[3], 1);   // day 2's minimum, its first hour
  ASSERT_TRUE(SendWindowMessage(chart, UM_CLIMATE_LOADED));
  click(Qt::LeftButton, ChartXOf(climate.points.dryBulb[2]) + 1, ChartY(climate.points.humidityRatio[2]) + 1);
  ASSERT_TRUE(chart->nearestHour().has_value());
  EXPECT_EQ(chart->nearestHour()->index, 2);
  EXPECT_EQ(chart->nearestHour()->hour, 0);
  ASSERT_FALSE(chart->nearestHourPanel()->lines().isEmpty());
  EXPECT_TRUE(chart->nearestHourPanel()->lines()[0].startsWith(QString::fromUtf8("Ponto mais próximo: 2/1 — ")))
      << chart->nearestHourPanel()->lines()[0].toStdString();
}

// Regression: the nearest hour's lines were written over the density scale
// and over "N pontos fora da carta", and "Por que esta zona?" covered the
// "%" of the relative humidity. On the chart with every text it can hold
// (zones, density scale, points off the chart, the read-out, a ring) no two
// drawn texts overlap: the details are in their own window.
TEST_F(HourReadoutWindowTest, NoTwoTextsTheChartWindowDrawsOverlap) {
  ASSERT_TRUE(AppendClimatePoint(climate.points, 55.0, 30.0));  // off the chart
  EXPECT_TRUE(SendWindowMessage(chart, UM_SHOW_ZONES));
  EXPECT_TRUE(SendWindowMessage(chart, UM_TOGGLE_DENSITY));
  clickPoint(4000);
  ASSERT_TRUE(chart->readout().textsShown());
  ASSERT_TRUE(detailsShown());
  RecordingSurface drawn;
  PaintBioclimaticChart(drawn, {charts.gridTables, climate, zonesShown, chart->densityShown()});
  chart->readout().paint(drawn);
  ASSERT_NE(drawn.findText("1 ponto fora da carta (não desenhado)"), nullptr);
  ASSERT_NE(drawn.findText("Temp. Ar:"), nullptr);
  for (const std::string& pair : OverlappingTexts(drawn)) ADD_FAILURE() << "overlapping texts: " << pair;
  // Nor does a widget of the window lie over the chart.
  for (const QWidget* child : chart->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    EXPECT_TRUE(child->isWindow() || !child->isVisible()) << child->objectName().toStdString();
  }
}

TEST_F(HourReadoutWindowTest, WhyThisZoneShowsTheClassifiersTestsOfThatPoint) {
  EXPECT_FALSE(why()->isVisible());
  const int k = 14 * 24 + 13;  // 15 January, hour 14
  clickPoint(k);
  ASSERT_TRUE(chart->nearestHour().has_value());
  const HourReadout r = *chart->nearestHour();
  ASSERT_TRUE(why()->isVisible());
  EXPECT_EQ(why()->text(), "Por que esta zona?");
  EXPECT_EQ(why()->window(), static_cast<QWidget*>(chart->nearestHourPanel())) << "in the panel, over none of the chart's texts";

  prompts.answerMessage(MessageAnswer::Ok);
  QTest::mouseClick(why(), Qt::LeftButton);
  ASSERT_EQ(prompts.messages().size(), 1u);
  const ScriptedPrompts::Asked asked = prompts.messages()[0];
  EXPECT_EQ(asked.caption, "Por que esta zona?");
  EXPECT_EQ(asked.icon, MessageIcon::Information);
  // The classifier run afresh on the stored point.
  std::vector<ClassifierTest> expected;
  const auto i = static_cast<std::size_t>(r.index);
  const BioclimaticZone zone = ClassifyPoint(climate.points.dryBulb[i], climate.points.humidityRatio[i], expected);
  const QStringList lines = asked.text.split('\n');
  ASSERT_EQ(static_cast<std::size_t>(lines.size()), 4 + expected.size());
  EXPECT_EQ(lines[0], QString::fromUtf8("Hora mais próxima: %1/%2, hora %3").arg(r.day).arg(r.month).arg(r.hour));
  EXPECT_EQ(lines[1].toStdString(), "Zona: " + std::string(ZoneInfoOf(zone).reportLabel));
  EXPECT_EQ(lines[3], "Testes do classificador, na ordem:");
  for (std::size_t t = 0; t < expected.size(); ++t) {
    EXPECT_EQ(lines[static_cast<qsizetype>(4 + t)].toStdString(),
              std::to_string(t + 1) + ". " + ClassifierTestText(expected[t]));
  }

  // The right-click clear takes the details and the button away.
  click(Qt::RightButton, 100, 100);
  EXPECT_FALSE(detailsShown());
  EXPECT_FALSE(chart->readout().ringShown());
  EXPECT_FALSE(chart->nearestHour().has_value());
  EXPECT_FALSE(why()->isVisible());
  EXPECT_FALSE(SomethingWrittenAt(shot(), DetailsRows));
}

TEST_F(HourReadoutWindowTest, DetailsComeOnlyNearAPlottedPointAndGoWithTheChartsTexts) {
  // 49 °C and dry air: no hour of São Paulo within reach.
  click(Qt::LeftButton, 520, 320);
  EXPECT_TRUE(chart->readout().textsShown());
  EXPECT_FALSE(detailsShown());
  EXPECT_FALSE(why()->isVisible());

  clickPoint(4000);
  ASSERT_TRUE(detailsShown());
  const QString shown = lines()[0];
  // Above saturation nothing new is read out: the details stay as the texts do.
  click(Qt::LeftButton, 130, 200);
  EXPECT_TRUE(detailsShown());
  EXPECT_EQ(lines()[0], shown);
  EXPECT_TRUE(why()->isVisible());
  // A click far from every point drops them; the chart's texts change.
  clickPoint(4000);
  click(Qt::LeftButton, 520, 320);
  EXPECT_FALSE(detailsShown());
  EXPECT_FALSE(why()->isVisible());

  // A new climate repaints the whole chart: the details of the old points go.
  clickPoint(4000);
  ASSERT_TRUE(detailsShown());
  EXPECT_TRUE(SendWindowMessage(chart, UM_CLIMATE_LOADED));
  EXPECT_FALSE(detailsShown());
  EXPECT_FALSE(why()->isVisible());

  // Without a climate a click reads out the air alone.
  closeChart();
  ChartWindowTest::chart = new BioclimaticChartWindow(main->clientArea(), main->link(), climate, zonesShown, charts,
                                                      prompts);
  main->setChild(chart);
  ASSERT_FALSE(climate.climateLoaded);
  click(Qt::LeftButton, 281, 221);
  EXPECT_TRUE(chart->readout().textsShown());
  EXPECT_FALSE(detailsShown());
  EXPECT_FALSE(why()->isVisible());
}

}  // namespace
}  // namespace termalis::test
