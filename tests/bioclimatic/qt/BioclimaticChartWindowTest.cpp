#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QStandardPaths>

#include "ChartWindowFixture.h"
#include "climate/ClimatePoints.h"
#include "draw/ChartTitle.h"
#include "platform/DialogUnits.h"
#include "platform/WindowExport.h"
#include "support/PrintedPage.h"
#include "support/ToolCharts.h"

namespace termalis::test {
namespace {

using Kind = ScriptedPrompts::Asked::Kind;

const QColor Black(0, 0, 0);
const QColor PointRed(255, 0, 0);

TEST_F(ChartWindowTest, CreationSetsTheTitlesThePrinterAndTheGrid) {
  EXPECT_EQ(main->windowTitle(), "Termalis 1.5 - [Análise Bioclimática]");
  EXPECT_EQ(chart->windowTitle(), "Estratégias");
  EXPECT_EQ(chart->parentWidget(), main->clientArea());
  EXPECT_EQ(chart->geometry(), QRect(0, 0, 600, 480));
  EXPECT_FALSE(chart->isWindow());
  EXPECT_TRUE(chart->isVisible());
  EXPECT_TRUE(charts.gridTables.gridTablesReady);
  EXPECT_FALSE(zonesShown);
  EXPECT_NE(charts.printing.chartPrinter, nullptr);
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  // The grid is there: the black right axis at x = 530, the 0 °C green line at x = 30.
  const QImage image = shot();
  EXPECT_EQ(PixelAt(image, 530, 200), Black);
  EXPECT_EQ(PixelAt(image, 30, 310), QColor(0, 255, 0));
}

TEST_F(ChartWindowTest, MessagesItDoesNotActOnAreRefused) {
  for (int message : {UM_ENTRY_MANUAL, UM_EDIT_COMFORT_REGION, UM_CLOSE_COMFORT_ZONE_CHART, UM_RETURN_TO_START}) {
    EXPECT_FALSE(SendWindowMessage(chart, message)) << message;
  }
  EXPECT_TRUE(chart->isVisible());
}

TEST_F(ChartWindowTest, CloseRunsTheDestructionStepsAndTheWindowGoes) {
  LoadSaoPaulo(climate);
  closeChart();
  EXPECT_EQ(charts.printing.chartPrinter, nullptr);
  EXPECT_FALSE(climate.climateLoaded);
  EXPECT_EQ(climate.points.pointCount, 0);
  EXPECT_EQ(main->windowTitle(), "Termalis 1.5");
  EXPECT_TRUE(chart.isNull());
}

TEST_F(ChartWindowTest, DestroyingTheMainWindowRunsTheSameSteps) {
  LoadSaoPaulo(climate);
  main.reset();
  EXPECT_TRUE(chart.isNull());
  EXPECT_EQ(charts.printing.chartPrinter, nullptr);
  EXPECT_FALSE(climate.climateLoaded);
}

TEST_F(ChartWindowTest, ShowZonesDrawsTheOutlinesAndTheLegend) {
  // The evaporative-cooling outline runs down x = 469 in red; the comfort
  // legend mark is a dark green line at y = 57.
  const QColor evaporativeRed(255, 0, 0);
  const QColor comfortGreen(0, 128, 0);
  QImage before = shot();
  EXPECT_FALSE(ColourNear(before, 469, 270, evaporativeRed));
  EXPECT_FALSE(ColourNear(before, 12, 57, comfortGreen));
  EXPECT_TRUE(SendWindowMessage(chart, UM_SHOW_ZONES));
  EXPECT_TRUE(zonesShown);
  QImage after = shot();
  EXPECT_TRUE(ColourNear(after, 469, 270, evaporativeRed));
  EXPECT_TRUE(ColourNear(after, 12, 57, comfortGreen));
}

// A pixel of the read-out texts' row: glyphs are not compared, only whether
// anything dark is written there.
bool SomethingWrittenAt(const QImage& image, QRect row) {
  for (int y = row.top(); y <= row.bottom(); ++y) {
    for (int x = row.left(); x <= row.right(); ++x) {
      if (image.pixelColor(x, y).lightness() < 128) return true;
    }
  }
  return false;
}

const QRect TemperatureValueRow(440, 380, 80, 15);
const QRect HumidityValueRow(500, 400, 80, 15);

// The 4 x 4 square of the marker is black when shown; it and the ring of
// pixels around it are otherwise as the chart alone draws them.
void ExpectMarker(const QImage& image, const QImage& chartAlone, Rect mark, bool shown) {
  for (int y = mark.top - 1; y <= mark.bottom; ++y) {
    for (int x = mark.left - 1; x <= mark.right; ++x) {
      const bool inside = x >= mark.left && x < mark.right && y >= mark.top && y < mark.bottom;
      const QColor expected = inside && shown ? Black : chartAlone.pixelColor(x, y);
      EXPECT_EQ(image.pixelColor(x, y), expected) << "at (" << x << ", " << y << ")";
    }
  }
}

TEST_F(ChartWindowTest, LeftClickReadsOutTheAirStateUnderThePointer) {
  struct Case {
    const char* name;
    int x, y;
    const char* temperature;
    const char* humidity;
  };
  // T = (x - 30) / 10 and W = (330 - y) / 11 g/kg.
  const Case cases[] = {
      {"25 °C and 10 g/kg", 280, 220, "25.0 [°C]  ", "10 [g/kg]  "},
      {"next to the chart's lower left corner", 33, 329, "0.3 [°C]  ", "0 [g/kg]  "},
      {"a tenth that is not whole in binary", 257, 300, "22.7 [°C]  ", "3 [g/kg]  "},
  };
  const QImage chartAlone = shot();
  EXPECT_FALSE(SomethingWrittenAt(chartAlone, TemperatureValueRow));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    click(Qt::LeftButton, c.x, c.y);
    const Rect mark{c.x - 2, c.y - 2, c.x + 2, c.y + 2};
    EXPECT_EQ(charts.readoutMarkRect, mark);
    EXPECT_TRUE(chart->readout().markerShown());
    EXPECT_TRUE(chart->readout().textsShown());
    EXPECT_EQ(chart->readout().temperature(), QString::fromUtf8(c.temperature));
    EXPECT_EQ(chart->readout().humidity(), QString::fromUtf8(c.humidity));
    const QImage image = shot();
    ExpectMarker(image, chartAlone, mark, true);
    EXPECT_TRUE(SomethingWrittenAt(image, TemperatureValueRow));
    EXPECT_TRUE(SomethingWrittenAt(image, HumidityValueRow));
  }
}

TEST_F(ChartWindowTest, AClickAboveSaturationDrawsNothingNewAndTheOldMarkerGoes) {
  const QImage chartAlone = shot();
  click(Qt::LeftButton, 280, 220);
  const Rect first{278, 218, 282, 222};
  ExpectMarker(shot(), chartAlone, first, true);

  // 10 °C and 11.8 g/kg lie above the saturation curve.
  click(Qt::LeftButton, 130, 200);
  EXPECT_EQ(charts.readoutMarkRect, (Rect{128, 198, 132, 202}));
  EXPECT_FALSE(chart->readout().markerShown());
  EXPECT_TRUE(chart->readout().textsShown());
  EXPECT_EQ(chart->readout().temperature(), QString::fromUtf8("25.0 [°C]  "));
  const QImage image = shot();
  ExpectMarker(image, chartAlone, first, false);
  ExpectMarker(image, chartAlone, {128, 198, 132, 202}, false);
  EXPECT_TRUE(SomethingWrittenAt(image, TemperatureValueRow));

  // (31, 0) passes the area test (0.1 °C, 30 g/kg) but is above saturation too.
  click(Qt::LeftButton, 31, 0);
  EXPECT_EQ(charts.readoutMarkRect, (Rect{29, -2, 33, 2}));
  EXPECT_FALSE(chart->readout().markerShown());
}

// What the screen shows after the pending repaints have run: unlike grab(),
// which paints the whole window afresh, this sees only what was asked for.
QImage OnScreen(QWidget& window) {
  QCoreApplication::processEvents();
  return window.screen()->grabWindow(window.winId()).toImage();
}

TEST_F(ChartWindowTest, TheReadoutMarksAppearAndGoWithTheRepaintsOfTheirArea) {
  ASSERT_TRUE(QTest::qWaitForWindowExposed(main.get()));
  const QImage chartAlone = OnScreen(*main);
  click(Qt::LeftButton, 280, 220);
  QImage image = OnScreen(*main);
  ExpectMarker(image, chartAlone, {278, 218, 282, 222}, true);
  EXPECT_TRUE(SomethingWrittenAt(image, TemperatureValueRow));

  // The next click's repaint of the old marker takes it away.
  click(Qt::LeftButton, 130, 200);
  image = OnScreen(*main);
  ExpectMarker(image, chartAlone, {278, 218, 282, 222}, false);
  EXPECT_TRUE(SomethingWrittenAt(image, TemperatureValueRow));

  // A repaint of the whole chart takes the texts as well.
  click(Qt::LeftButton, 280, 220);
  EXPECT_TRUE(SendWindowMessage(chart, UM_CLIMATE_LOADED));
  image = OnScreen(*main);
  ExpectMarker(image, chartAlone, {278, 218, 282, 222}, false);
  EXPECT_FALSE(SomethingWrittenAt(image, TemperatureValueRow));
}

TEST_F(ChartWindowTest, ClicksOutsideTheChartAreaAreIgnored) {
  click(Qt::LeftButton, 280, 220);
  const ChartReadout before = chart->readout();
  struct Case {
    const char* name;
    int x, y;
  };
  const Case cases[] = {
      {"x = 30", 30, 200}, {"x = 530", 530, 200}, {"y = 330", 280, 330}, {"below the chart", 280, 420},
      {"y above the window", 280, -5}, {"x left of the window", -5, 200},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Sent straight to the window: a press outside it would reach another widget.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(c.x, c.y), chart->mapToGlobal(QPointF(c.x, c.y)),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(chart, &press);
    EXPECT_EQ(charts.readoutMarkRect, (Rect{278, 218, 282, 222}));
    EXPECT_EQ(chart->readout().markerShown(), before.markerShown());
    EXPECT_EQ(chart->readout().temperature(), before.temperature());
  }
}

TEST_F(ChartWindowTest, RightClickClearsTheClimateTheZonesAndTheReadout) {
  const QImage gridAlone = shot();
  // The point (25 °C, 10 g/kg) is the square from (280, 220) to (282, 222).
  AppendClimatePoint(climate.points, 25.0, 0.0);
  climate.points.humidityRatio[0] = 0.010f;
  climate.climateLoaded = true;
  ASSERT_TRUE(SendWindowMessage(chart, UM_SHOW_ZONES));
  click(Qt::LeftButton, 300, 250);
  main->setWindowTitle("SAO_PAULO.TRY");
  QImage before = shot();
  EXPECT_EQ(PixelAt(before, 281, 221), PointRed);
  EXPECT_TRUE(ColourNear(before, 469, 270, QColor(255, 0, 0)));

  click(Qt::RightButton, 100, 100);
  EXPECT_EQ(main->windowTitle(), "Termalis 1.5 - [Análise Bioclimática]");
  EXPECT_FALSE(climate.climateLoaded);
  EXPECT_EQ(climate.points.pointCount, 0);
  EXPECT_FALSE(zonesShown);
  EXPECT_FALSE(chart->readout().markerShown());
  EXPECT_FALSE(chart->readout().textsShown());
  QImage after = shot();
  EXPECT_NE(PixelAt(after, 281, 221), PointRed);
  EXPECT_FALSE(ColourNear(after, 469, 270, QColor(255, 0, 0)));
  // The grid alone remains: the picture of the chart before anything was loaded.
  EXPECT_TRUE(after == gridAlone);
  EXPECT_FALSE(SomethingWrittenAt(after, TemperatureValueRow));

  // With nothing loaded it only resets the title.
  main->setWindowTitle("outro");
  click(Qt::RightButton, 100, 100);
  EXPECT_EQ(main->windowTitle(), "Termalis 1.5 - [Análise Bioclimática]");
}

TEST_F(ChartWindowTest, TheScaleDialogSetsBothFactorsOnlyOnOk) {
  charts.printing.printScaleX = 7;
  charts.printing.printScaleY = 8;
  const auto typeFourAndThree = [](QDialog& dialog, int button) {
    TypeInto(dialog, ControlName("edit", 2003), "4");
    TypeInto(dialog, ControlName("edit", 2004), "3");
    return ClickButton(dialog, ControlName("button", button));
  };
  prompts.answerDialog([&](QDialog& dialog) { return typeFourAndThree(dialog, 2); });
  EXPECT_TRUE(SendWindowMessage(chart, UM_PRINT_SCALE));
  EXPECT_EQ(charts.printing.printScaleX, 7);
  EXPECT_EQ(charts.printing.printScaleY, 8);

  prompts.answerDialog([&](QDialog& dialog) {
    EXPECT_TRUE(dialog.findChild<QLineEdit*>(ControlName("edit", 2003))->text().isEmpty());
    return typeFourAndThree(dialog, 1);
  });
  EXPECT_TRUE(SendWindowMessage(chart, UM_PRINT_SCALE));
  EXPECT_EQ(charts.printing.printScaleX, 4);
  EXPECT_EQ(charts.printing.printScaleY, 3);
  ASSERT_EQ(prompts.asked().size(), 2u);
  EXPECT_EQ(prompts.asked()[1].text.toLower(), "dialog_1");
  EXPECT_EQ(prompts.asked()[1].caption, "Ajuste de escala para a impressão");
}

// Regression: "1," and "ab" were taken as 0 and printed fit to the page
// without a word. A factor that is not a whole number is refused on OK, the
// dialog stays with what was typed, and the factors keep their values.
TEST_F(ChartWindowTest, AScaleFactorThatIsNotAWholeNumberIsRefused) {
  charts.printing.printScaleX = 7;
  charts.printing.printScaleY = 8;
  struct Case {
    const char* x;
    const char* y;
    const char* refusal;
  };
  const Case cases[] = {
      {"1,", "2", "O fator multiplicativo X deve ser um número inteiro (vazio: ajustar à página); \"1.\" não é."},
      {"3", "ab", "O fator multiplicativo Y deve ser um número inteiro (vazio: ajustar à página); \"ab\" não é."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.refusal);
    prompts.forgetAsked();
    prompts.answerDialog([&](QDialog& dialog) {
      TypeInto(dialog, ControlName("edit", 2003), c.x);
      TypeInto(dialog, ControlName("edit", 2004), c.y);
      ClickButton(dialog, ControlName("button", 1));
      EXPECT_TRUE(dialog.isVisible());
      return ClickButton(dialog, ControlName("button", 2));
    });
    prompts.answerMessage(MessageAnswer::Ok);
    EXPECT_TRUE(SendWindowMessage(chart, UM_PRINT_SCALE));
    ASSERT_EQ(prompts.messageTexts().size(), 1u);
    EXPECT_EQ(prompts.messageTexts()[0], c.refusal);
    EXPECT_EQ(charts.printing.printScaleX, 7);
    EXPECT_EQ(charts.printing.printScaleY, 8);
  }
  // An empty field is still the page's own scale.
  prompts.answerDialog([&](QDialog& dialog) { return ClickButton(dialog, ControlName("button", 1)); });
  EXPECT_TRUE(SendWindowMessage(chart, UM_PRINT_SCALE));
  EXPECT_EQ(charts.printing.printScaleX, 0);
}

int PageCount(const std::string& pdf) {
  const QString text = QString::fromLatin1(pdf.data(), static_cast<qsizetype>(pdf.size()));
  return static_cast<int>(text.count(QRegularExpression(QStringLiteral("/Type\\s*/Page(?![s])"))));
}

TEST_F(ChartWindowTest, PrintingMakesOnePageNamedTermalis) {
  LoadSaoPaulo(climate);
  ASSERT_TRUE(SendWindowMessage(chart, UM_SHOW_ZONES));
  TempDir folder;
  const std::string path = (folder.path() / "carta.pdf").string();
  QPrinter& printer = *charts.printing.chartPrinter;
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(QString::fromStdString(path));
  charts.printing.printScaleX = 4;
  charts.printing.printScaleY = 3;
  prompts.answerPrint(true);
  EXPECT_TRUE(SendWindowMessage(chart, UM_PRINT_CHART));

  EXPECT_EQ(printer.docName(), "TERMALIS");
  const std::string pdf = ReadFileBytes(path);
  ASSERT_FALSE(pdf.empty());
  EXPECT_EQ(pdf.substr(0, 5), "%PDF-");
  EXPECT_EQ(PageCount(pdf), 1);
  const QString pdfinfo = QStandardPaths::findExecutable(QStringLiteral("pdfinfo"));
  if (!pdfinfo.isEmpty()) {
    QProcess info;
    info.start(pdfinfo, {QString::fromStdString(path)});
    ASSERT_TRUE(info.waitForFinished());
    const QString report = QString::fromUtf8(info.readAllStandardOutput());
    EXPECT_TRUE(report.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n")))) << report.toStdString();
    EXPECT_TRUE(report.contains(QRegularExpression(QStringLiteral("Title:\\s+TERMALIS\\n")))) << report.toStdString();
  }

  // Declined in the print dialog: no new file.
  std::filesystem::remove(path);
  prompts.answerPrint(false);
  EXPECT_TRUE(SendWindowMessage(chart, UM_PRINT_CHART));
  EXPECT_FALSE(std::filesystem::exists(path));
}

// The scale factors map one chart unit to that many printer dots, across and
// down on their own. The printer works at 300 dpi and the page is read back
// at 300 dpi, one pixel a dot. Measured on the grid's green lines, which no
// text touches. Across: the dry-bulb lines stand from x = 30 (0 °C) and the
// humidity lines reach the right axis at x = 530, its ticks 5 units past it,
// so with 1-unit pens the green spans x 29.5 to 535, 505.5 units: 2022 dots
// at factor 4 (485.3 pt), about the 500 units of the chart area. Down (the
// dry-bulb lines run off the top of the page): the ticks right of the axis,
// at y = 0 and 330 and the only green past x = 533, span y -0.5 to 330.5,
// 331 units: 993 dots at factor 3 (238.3 pt). Tolerance: one dot at each edge.
TEST_F(ChartWindowTest, PrintScaleFactorsMapChartUnitsToPrinterDots) {
  const struct {
    int x, y;
  } factors[] = {{4, 3}, {3, 4}};
  const auto green = [](QRgb p) { return qGreen(p) >= 192 && qRed(p) <= 64 && qBlue(p) <= 64; };
  for (const auto& f : factors) {
    SCOPED_TRACE(std::to_string(f.x) + " by " + std::to_string(f.y));
    charts.printing.printScaleX = f.x;
    charts.printing.printScaleY = f.y;
    ASSERT_EQ(charts.printing.chartPrinter->resolution(), 300);
    TempDir folder;
    prompts.answerPrint(true);
    const QImage page = PrintedPage(*charts.printing.chartPrinter, (folder.path() / "carta.pdf").string(),
                                    [&] { EXPECT_TRUE(SendWindowMessage(chart, UM_PRINT_CHART)); }, 300);
    ASSERT_FALSE(page.isNull());
    const QRect grid = ExtentOf(page, green);
    EXPECT_NEAR(grid.width(), 505.5 * f.x, 2.0) << "dots across";
    const QImage ticks = page.copy(grid.right() - 2 * f.x, 0, 2 * f.x, page.height());
    EXPECT_NEAR(ExtentOf(ticks, green).height(), 331.0 * f.y, 2.0) << "dots down";
  }
}

// A printed chart of a climate has the title line above it: the chart's
// grid stands ChartTitleHeight units lower on the page than with no climate
// (and no title), and the page's text begins with the climate's file.
TEST_F(ChartWindowTest, APrintedClimateIsNamedOnALineAboveTheChart) {
  const auto green = [](QRgb p) { return qGreen(p) >= 192 && qRed(p) <= 64 && qBlue(p) <= 64; };
  charts.printing.printScaleX = charts.printing.printScaleY = 3;
  const auto gridTop = [&](const std::string& pdf) {
    prompts.answerPrint(true);
    const QImage page = PrintedPage(*charts.printing.chartPrinter, pdf,
                                    [&] { EXPECT_TRUE(SendWindowMessage(chart, UM_PRINT_CHART)); }, 300);
    return page.isNull() ? -1 : ExtentOf(page, green).top();
  };
  TempDir folder;
  const int bare = gridTop((folder.path() / "vazia.pdf").string());
  LoadSaoPaulo(climate);
  ASSERT_TRUE(SendWindowMessage(chart, UM_CLIMATE_LOADED));
  const std::string named = (folder.path() / "carta.pdf").string();
  const int titled = gridTop(named);
  ASSERT_GE(bare, 0);
  EXPECT_NEAR(titled - bare, 3.0 * ChartTitleHeight, 2.0);
  const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
  if (!pdftotext.isEmpty()) {
    QProcess text;
    text.start(pdftotext, {QString::fromStdString(named), QStringLiteral("-")});
    ASSERT_TRUE(text.waitForFinished());
    EXPECT_TRUE(QString::fromUtf8(text.readAllStandardOutput()).startsWith("SAO_PAULO.TRY"));
  }
}

// The months' names of mode 4, with the title line of an export, over the
// zones and their legend or the density scale: no two drawn texts overlap,
// the turned ones measured along their lines.
TEST_F(ChartWindowTest, TheMonthsNamesAndTheTitleOverlapNoOtherText) {
  for (const char* file : {"SAO_PAULO.TRY", "MANAUS.TRY", "TUCSON.TRY", "epw/SAO_PAULO.epw", "epw/MANAUS.epw",
                           "epw/TUCSON.epw"}) {
    FixedPlotParameters none;
    ASSERT_EQ(LoadClimate(DataFile(file), PlotMode::MonthlyMeans, none, climate).status, LoadStatus::Ok);
    ASSERT_TRUE(climate.year);
    for (const bool density : {false, true}) {
      SCOPED_TRACE(std::string(file) + (density ? " density" : " zones"));
      RecordingSurface drawn;
      const BioclimaticChartView view{charts.gridTables, climate, !density, density};
      PaintTitledChart(drawn, ClimateChartTitle(*climate.year), BioclimaticChartWidth,
                       [&](DrawingSurface& surface) { PaintBioclimaticChart(surface, view); });
      ASSERT_NE(drawn.findText("Jan"), nullptr);
      ASSERT_NE(drawn.findText("Dez"), nullptr);
      for (const std::string& pair : OverlappingTexts(drawn)) ADD_FAILURE() << "overlapping texts: " << pair;
    }
  }
}

TEST_F(ChartWindowTest, PrinterSetupGoesToTheChartPrinterAndNothingHappensWithoutOne) {
  prompts.answerPrinterSetup(true);
  EXPECT_TRUE(SendWindowMessage(chart, UM_PRINTER_SETUP));
  ASSERT_EQ(prompts.asked().size(), 1u);
  EXPECT_EQ(prompts.asked()[0].kind, Kind::PrinterSetup);

  // No printer: neither message asks anything (an unexpected prompt fails the test).
  charts.printing.chartPrinter.reset();
  EXPECT_TRUE(SendWindowMessage(chart, UM_PRINTER_SETUP));
  EXPECT_TRUE(SendWindowMessage(chart, UM_PRINT_CHART));
  EXPECT_EQ(prompts.asked().size(), 1u);
}

// The export writes what termalis-cli chart writes for the same climate and
// zones, in each format at the tool's own scale; the read-out shown in the
// window stays out of it, as it stays out of a printout.
// The export asks the size after the file, with the title line checked:
// what it writes is the tool's chart with --title (and --scale for a size
// beyond the window's), or without it when the title is unchecked.
TEST_F(ChartWindowTest, ExportWritesTheToolsChartInEachFormat) {
  LoadSaoPaulo(climate);
  ASSERT_TRUE(SendWindowMessage(chart, UM_SHOW_ZONES));
  click(Qt::LeftButton, 200, 250);
  TempDir folder;
  const struct {
    const char* name;
    ExportFormat format;
    int downs;        // Down presses in the size list: 0 the window's size, 1 for 2x, ...
    bool untick;      // the title unchecked
    QStringList tool;  // the tool's options for the same chart
    QSize pixels;     // a PNG's size
  } cases[] = {
      {"carta.png", ExportFormat::Png, 0, false, {"--title"}, {600, 480 + ChartTitleHeight}},
      {"carta.svg", ExportFormat::Svg, 0, false, {"--title"}, {}},
      {"carta.pdf", ExportFormat::Pdf, 0, false, {"--title"}, {}},
      {"carta-2x.png", ExportFormat::Png, 1, true, {"--scale", "2", "2"}, {1200, 960}},
      {"carta-3x.png", ExportFormat::Png, 2, false, {"--title", "--scale", "3", "3"}, {1800, 3 * (480 + ChartTitleHeight)}},
      {"carta-2x.pdf", ExportFormat::Pdf, 1, false, {"--title", "--scale", "4", "4"}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string fromWindow = (folder.path() / c.name).string();
    const std::string fromTool = (folder.path() / ("ferramenta-" + std::string(c.name))).string();
    prompts.forgetAsked();
    prompts.answerSaveFile(QString::fromStdString(fromWindow));
    QStringList sizesOffered;
    bool titleOffered = false;
    prompts.answerDialog([&](QDialog& d) {
      auto* sizes = Control<QComboBox>(d, "exportSize");
      auto* title = Control<QCheckBox>(d, "exportTitle");
      if (sizes == nullptr || title == nullptr) return int(QDialog::Rejected);
      titleOffered = title->isChecked() && title->text().endsWith("SAO_PAULO.TRY");
      for (int i = 0; i < c.downs; ++i) QTest::keyClick(sizes, Qt::Key_Down);
      if (c.untick) Tick(d, "exportTitle");
      for (int i = 0; i < sizes->count(); ++i) sizesOffered << sizes->itemText(i);
      return ClickButton(d, "exportOk");
    });
    prompts.answerMessage(MessageAnswer::Ok);
    EXPECT_TRUE(SendWindowMessage(chart, UM_EXPORT_CHART));
    ASSERT_EQ(prompts.asked().size(), 3u);
    EXPECT_EQ(prompts.asked()[0].kind, Kind::SaveFile);
    EXPECT_EQ(prompts.asked()[0].filters,
              QStringList({"Imagem PNG (*.png)", "Desenho SVG (*.svg)", "Documento PDF (*.pdf)"}));
    // Regression: no name was offered; now the climate's, in its folder.
    EXPECT_EQ(prompts.asked()[0].text,
              QFileInfo(QString::fromStdString(DataFile("SAO_PAULO.TRY"))).absoluteDir().filePath("SAO_PAULO.png"));
    EXPECT_EQ(prompts.asked()[1].kind, Kind::Dialog);
    EXPECT_EQ(prompts.asked()[1].text, "ExportSizeDialog");
    EXPECT_TRUE(titleOffered);
    // Each size says what the file measures, the title line included or not.
    ASSERT_EQ(sizesOffered.size(), MaxExportSizeFactor);
    if (c.format == ExportFormat::Png && !c.untick) {
      EXPECT_EQ(sizesOffered[0], "1x: 600 x 502 pixels (como a janela)");
      EXPECT_EQ(sizesOffered[2], "3x: 1800 x 1506 pixels");
    } else if (c.format == ExportFormat::Png) {
      EXPECT_EQ(sizesOffered[1], "2x: 1200 x 960 pixels");
    } else {
      EXPECT_EQ(sizesOffered[1], "2x: 2400 x 2008 pontos");
    }
    const auto& told = prompts.asked()[2];
    EXPECT_EQ(told.caption, "Termalis");
    EXPECT_EQ(told.icon, MessageIcon::Information);
    EXPECT_TRUE(told.text.contains(QString::fromStdString(fromWindow))) << told.text.toStdString();

    RunTool(QStringLiteral(TERMALIS_CLI_PROGRAM),
            QStringList{"chart", "bioclimatic", QString::fromStdString(DataFile("SAO_PAULO.TRY")), "--zones", "--out",
                        QString::fromStdString(fromTool)} +
                c.tool);
    ExpectSameChartFile(fromWindow, fromTool, c.format);
    if (c.format == ExportFormat::Png) {
      EXPECT_EQ(QImage(QString::fromStdString(fromWindow)).size(), c.pixels);
    }
  }
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// Cancel in the size dialog writes nothing and tells nothing.
TEST_F(ChartWindowTest, CancellingTheExportsSizeWritesNothing) {
  LoadSaoPaulo(climate);
  TempDir folder;
  prompts.answerSaveFile(QString::fromStdString((folder.path() / "carta.png").string()));
  prompts.answerDialog([](QDialog& d) { return ClickButton(d, "exportCancel"); });
  EXPECT_TRUE(SendWindowMessage(chart, UM_EXPORT_CHART));
  EXPECT_TRUE(prompts.messages().empty());
  EXPECT_TRUE(prompts.allAnswered());
  EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
}

// A name of no known format, or a place that cannot be written, is told with
// the file's name and leaves no file; a cancelled dialog does nothing.
TEST_F(ChartWindowTest, AnExportThatCannotBeWrittenIsToldAndLeavesNoFile) {
  LoadSaoPaulo(climate);
  TempDir folder;
  // The size is asked of a known format only; its default is taken.
  prompts.answerEveryDialog("ExportSizeDialog", [](QDialog& d) { return ClickButton(d, "exportOk"); });
  for (const std::string& path : {(folder.path() / "carta.jpg").string(),
                                  (folder.path() / "sem pasta" / "carta.png").string()}) {
    SCOPED_TRACE(path);
    prompts.forgetAsked();
    prompts.answerSaveFile(QString::fromStdString(path));
    prompts.answerMessage(MessageAnswer::Ok);
    EXPECT_TRUE(SendWindowMessage(chart, UM_EXPORT_CHART));
    ASSERT_EQ(prompts.messages().size(), 1u);
    const auto told = prompts.messages()[0];
    EXPECT_EQ(told.icon, MessageIcon::Exclamation);
    EXPECT_TRUE(told.text.startsWith(QStringLiteral("Não foi possível gravar o arquivo ") +
                                     QString::fromStdString(path) + ": "))
        << told.text.toStdString();
    EXPECT_FALSE(std::filesystem::exists(path));
  }
  prompts.forgetAsked();
  prompts.answerSaveFile(std::nullopt);
  EXPECT_TRUE(SendWindowMessage(chart, UM_EXPORT_CHART));
  EXPECT_TRUE(prompts.messages().empty());
  EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
}

}  // namespace
}  // namespace termalis::test

namespace termalis::test {
namespace {

// "Densidade de Horas" turns the dots into hours per cell and back; the
// printout and the export show what the window shows.
TEST_F(ChartWindowTest, TheDensityViewReplacesTheDotsUntilTurnedOff) {
  LoadSaoPaulo(climate);
  const QRect chartArea(31, 0, 499, 330);
  ASSERT_GT(CountColour(shot(), PointRed, chartArea), 1000);
  EXPECT_TRUE(SendWindowMessage(chart, UM_TOGGLE_DENSITY));
  EXPECT_TRUE(chart->densityShown());
  const ChartDensity counts = CountChartDensity(climate.points);
  const DensityScale scale = DensityScaleFor(counts.most);
  const QImage dense = shot();
  EXPECT_EQ(CountColour(dense, PointRed, chartArea), 0);
  // The cell of 18 °C and 11 g/kg, inside its grid lines.
  const Rgb colour = DensityColour(scale, counts.hours[11][18]);
  ASSERT_GT(counts.hours[11][18], 0);
  EXPECT_EQ(PixelAt(dense, 215, 205), QColor(colour.red, colour.green, colour.blue));
  EXPECT_TRUE(SendWindowMessage(chart, UM_TOGGLE_DENSITY));
  EXPECT_FALSE(chart->densityShown());
  EXPECT_GT(CountColour(shot(), PointRed, chartArea), 1000);
}

// Regression: fitted to the page, the chart's top and left touched the edge
// of the printable area. Now it keeps 10 mm inside it, whole.
TEST_F(ChartWindowTest, AChartFittedToThePageKeepsAMarginInsideThePrintableArea) {
  LoadSaoPaulo(climate);
  ASSERT_TRUE(SendWindowMessage(chart, UM_TOGGLE_DENSITY));
  QPrinter& printer = *charts.printing.chartPrinter;
  charts.printing.printScaleX = charts.printing.printScaleY = 0;
  TempDir folder;
  prompts.answerPrint(true);
  const QRect ink = PrintedExtent(printer, (folder.path() / "carta.pdf").string(),
                                  [&] { EXPECT_TRUE(SendWindowMessage(chart, UM_PRINT_CHART)); });
  ASSERT_FALSE(ink.isEmpty());
  const QRectF printable = printer.pageRect(QPrinter::Point);
  const double margin = 10.0 / 25.4 * 72.0;  // in points, as the page is read back
  EXPECT_GE(ink.left(), printable.left() + margin - 1);
  EXPECT_GE(ink.top(), printable.top() + margin - 1);
  EXPECT_LE(ink.right(), printable.right() - margin + 1);
  EXPECT_LE(ink.bottom(), printable.bottom() - margin + 1);
  // The whole width is used: the 600 units across the printable width within the margins.
  EXPECT_GT(ink.width(), 0.85 * (printable.width() - 2 * margin));
}

}  // namespace
}  // namespace termalis::test
