/*
 * Paints the two psychrometric charts into memory images and checks single pixels, then exports
 * one to files and reads them back. The pixel positions follow the chart scale: 10 units per °C to
 * the right from x = 30, and 11000 units per kg/kg upward from y = 330. The fixture fills the grid
 * tables and one climate point before each chart test, because painting reads both. The font and
 * export tests stand apart from it.
 */
#include "platform/PainterSurface.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <gtest/gtest.h>

#include <memory>

#include "bioclimatic/BioclimaticChart.h"
#include "climate/ClimatePoints.h"
#include "comfortzone/ComfortChart.h"
#include "platform/ChartExport.h"
#include "support/TestFiles.h"

namespace termalis {
namespace {

QImage Render(int width, int height, const std::function<void(DrawingSurface&)>& paint) {
  QImage image(width, height, QImage::Format_RGB32);
  // A new QImage holds undefined pixels, so without this fill the checks for white outside the
  // chart would mean nothing.
  image.fill(Qt::white);
  QPainter painter(&image);
  PainterSurface surface(painter);
  paint(surface);
  return image;
}

// The margin up to 100 per channel accepts a line softened by antialiasing, which an exact match
// with black would refuse; pure red or green still fails it.
bool IsDark(QRgb pixel) { return qRed(pixel) < 100 && qGreen(pixel) < 100 && qBlue(pixel) < 100; }

class PaintedCharts : public ::testing::Test {
protected:
  void SetUp() override {
    ComputeChartGridTables(*tables, 101325.0);
    // 25 °C and 0.010 kg/kg land at x = 30 + 250 = 280 and y = 330 - 110 = 220, the corner probed
    // in the bioclimatic test. Changing either value moves the square away from those pixels.
    climate->points.dryBulb[0] = 25.0f;
    climate->points.humidityRatio[0] = 0.010f;
    climate->points.pointCount = 1;
    climate->climateLoaded = true;
  }
  std::unique_ptr<ChartGridTables> tables = std::make_unique<ChartGridTables>();
  std::unique_ptr<ClimateData> climate = std::make_unique<ClimateData>();
};

TEST_F(PaintedCharts, BioclimaticChartShowsCurvesPointsAndWhiteOutside) {
  const BioclimaticChartView view{*tables, *climate, false};
  const QImage image = Render(600, 480, [&](DrawingSurface& s) { PaintBioclimaticChart(s, view); });
  // A vertex of the saturation curve at 7 °C, clear of the wet-bulb lines and numbers.
  const int y7 = CurveY(tables->relHumidityCurve[10][8]);
  // Column 8 holds 7 °C, since column 1 is 0 °C, and x = 30 + 10 * 7 = 100. The height comes from
  // the table, so the probe follows the curve.
  EXPECT_EQ(image.pixel(100, y7), qRgb(0, 0, 0)) << std::hex << image.pixel(100, y7);
  // The point's square from (280, 220) to (282, 222): a red outline of 2 x 2 pixels.
  EXPECT_EQ(image.pixel(280, 220), qRgb(255, 0, 0));
  EXPECT_EQ(image.pixel(281, 221), qRgb(255, 0, 0));
  EXPECT_EQ(image.pixel(580, 460), qRgb(255, 255, 255));
  EXPECT_EQ(image.pixel(530, 200), qRgb(0, 0, 0));   // right axis
  EXPECT_EQ(image.pixel(30, 320), qRgb(0, 255, 0));  // 0 °C line, below the 10 % curve
}

TEST_F(PaintedCharts, ComfortChartFillsTheZoneInOlive) {
  ComfortZoneInputs inputs;
  inputs.metabolicRate = 70;
  inputs.clothingInsulation = 0.155;
  inputs.airVelocity = 0.1;
  inputs.pmvLimit = 0.5;
  inputs.pressureKPa = 101;
  ComfortGrid grid;
  // The grid has to be computed before it is drawn. Its inputs give the pressure in kPa, while the
  // tables were built from Pa.
  ComputeComfortChart(inputs, *tables, grid);
  const QImage image = Render(600, 475, [&](DrawingSurface& s) {
    DrawComfortChart(s, *tables, grid, inputs);
  });
  // Cell of 21 °C at 0 to 1 g/kg, between its grid lines.
  EXPECT_EQ(image.pixel(245, 325), qRgb(127, 127, 0));
  // 30 °C at the same humidity is outside the zone.
  EXPECT_EQ(image.pixel(335, 325), qRgb(255, 255, 255));
}

TEST(PainterSurface, FontsHaveTheRequestedCellHeight) {
  const QFont font = PainterSurface::FittedFont({15, 7, 0});
  EXPECT_NEAR(QFontMetricsF(font).height(), 15.0, 1.5);
  const QString letters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
  // The mean advance over the 52 letters must lie within 6.5 to 7.5 units.
  EXPECT_NEAR(QFontMetricsF(font).horizontalAdvance(letters) / 52.0, 7.0, 0.5);
  // The read-out's label ends before its value, 130 units to the right.
  EXPECT_LT(QFontMetricsF(font).horizontalAdvance(QStringLiteral("Razão de Umidade:")), 128.0);
}

TEST(ChartExport, WritesEachFormatAndNamesTheFileOnFailure) {
  test::TempDir dir;
  auto tables = std::make_unique<ChartGridTables>();
  ComputeChartGridTables(*tables, 101325.0);
  ClimateData climate;
  const BioclimaticChartView view{*tables, climate, true};
  const auto paint = [&](DrawingSurface& s) { PaintBioclimaticChart(s, view); };

  const std::string png = (dir.path() / "carta.png").string();
  ASSERT_TRUE(ExportChart(png, ExportFormat::Png, 600, 480, 1, 1, paint).ok);
  const QImage image(QString::fromStdString(png));
  EXPECT_EQ(image.size(), QSize(600, 480));

  const std::string pdf = (dir.path() / "carta.pdf").string();
  ASSERT_TRUE(ExportChart(pdf, ExportFormat::Pdf, 600, 480, 2, 2, paint).ok);
  // A search backwards from position 0 can match only at the start, so this tests the file's first
  // four bytes.
  EXPECT_EQ(test::ReadFileBytes(pdf).rfind("%PDF", 0), 0u);

  const std::string svg = (dir.path() / "carta.svg").string();
  ASSERT_TRUE(ExportChart(svg, ExportFormat::Svg, 600, 480, 2, 2, paint).ok);
  QSvgRenderer renderer(QString::fromStdString(svg));
  ASSERT_TRUE(renderer.isValid());
  QImage drawn(1200, 960, QImage::Format_RGB32);
  drawn.fill(Qt::white);
  QPainter painter(&drawn);
  // Rendering without bounds stretches the drawing over the painter's whole viewport, so the 600 x
  // 480 chart doubles on this 1200 x 960 image.
  renderer.render(&painter);
  painter.end();
  EXPECT_TRUE(IsDark(drawn.pixel(1060, 500)));  // the right axis at x = 530, doubled

  EXPECT_EQ(ExportFormatOfPath("a/b.SVG"), ExportFormat::Svg);
  EXPECT_FALSE(ExportFormatOfPath("carta.bmp").has_value());
  // A folder cannot be opened as an image file, which makes the export fail on a path that exists;
  // the message must carry that path.
  const ExportResult folder = ExportChart(dir.path().string(), ExportFormat::Png, 600, 480, 1, 1, paint);
  EXPECT_FALSE(folder.ok);
  EXPECT_NE(folder.message.find(dir.path().string()), std::string::npos);
  // The parent folder is never created, so the PDF cannot be opened for writing.
  const ExportResult missing =
      ExportChart((dir.path() / "no" / "such.pdf").string(), ExportFormat::Pdf, 600, 480, 1, 1, paint);
  EXPECT_FALSE(missing.ok);
}

}  // namespace
}  // namespace termalis
