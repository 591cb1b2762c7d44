/*
 * Drives the comfort-zone chart window through its messages, mouse clicks and scripted dialogs,
 * and checks the result in three places: the shared ChartState, the pixels of a grab and the
 * operations recorded by paintChart. The fixture builds a new window for each test from fixed
 * comfort values. Dialogs run inside the call that opens them, so a test first queues its answers
 * in prompts, then sends the message, then looks at grid, texts and picture. Expected grids and
 * PMV values come from the shared calculation functions, while screen positions are written out as
 * numbers.
 */
#include <QApplication>
#include <QDialog>
#include <QImage>
#include <QLineEdit>
#include <QPointer>
#include <QPrinter>
#include <QTest>

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <tuple>

#include "analysis/StandardComfort.h"
#include "comfort/ComfortCalculation.h"
#include "comfortzone/ComfortChart.h"
#include "comfortzone/ComfortGrid.h"
#include "comfortzone/qt/ComfortChartWindow.h"
#include "draw/RecordingSurface.h"
#include "psychro/Psychro.h"
#include "comfort/Pmv.h"
#include "common/NumberText.h"
#include "comfort/ResultsText.h"
#include "platform/ChartState.h"
#include "support/ChartProbes.h"
#include "support/PrintedPage.h"
#include "support/FakeMainWindow.h"
#include "support/ScriptedPrompts.h"
#include "support/TestFiles.h"
#include "support/ToolCharts.h"

namespace termalis::test {
namespace {

using Kind = ScriptedPrompts::Asked::Kind;

const QRgb Olive = qRgb(127, 127, 0);

// Each comparison adds 0 or 1. The whole QRgb has to match, alpha included: qRgb() gives alpha
// 255, and so does pixel() on a Format_RGB32 image, so callers convert the image to that format
// first.
int CountPixels(const QImage& image, QRgb colour) {
  int count = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) count += image.pixel(x, y) == colour;
  }
  return count;
}

// The closure runs later, when the window opens the dialog, so it captures both texts by value. It
// returns what the click on OK gives, which becomes the dialog's result. The pressure field opens
// with "101" and is cleared before the new text is typed.
std::function<int(QDialog&)> EnterRegion(QString limit, QString pressure) {
  return [limit, pressure](QDialog& d) {
    EXPECT_EQ(d.objectName(), "REGIAO");
    EXPECT_EQ(d.findChild<QLineEdit*>("edit2102")->text(), "101");  // reset at every display
    d.findChild<QLineEdit*>("edit2102")->clear();
    TypeInto(d, "edit2101", limit);
    TypeInto(d, "edit2102", pressure);
    return ClickButton(d, "button1");
  };
}

// Members are destroyed in reverse order, so main goes before prompts and charts. The window is a
// child of main's client area and resets charts.printing.chartPrinter when it is deleted, so
// charts has to outlive it. Keep main declared after them.
class ComfortChartWindowTest : public ::testing::Test {
protected:
  void SetUp() override {
    main.show();
    // 1 clo, 70 W/m², 0.1 m/s, PMV ± 0.5 at 101 kPa: a zone around 21 to 25 °C.
    comfort = {0.155, 70, 0.1, 0.5, 101};
    // Set before the window is created: if creation trusted this flag, it would keep old tables,
    // and the grid comparison in the first test would fail.
    charts.gridTables.gridTablesReady = true;  // left by an earlier chart at another pressure
    window = new ComfortChartWindow(main.clientArea(), main.link(), comfort, charts, prompts);
    main.setChild(window);
  }

  // Grabbing renders the widget as it is now. The fixed RGB32 format makes two pictures comparable
  // with == and single pixels comparable with qRgb values.
  QImage picture() const { return window->grab().toImage().convertToFormat(QImage::Format_RGB32); }

  // Runs the window's own paint code on a surface that keeps the operations, so texts and lines
  // can be looked up with position, font and colour. A surface is returned by value: what it holds
  // does not change with later clicks.
  RecordingSurface recording() const {
    RecordingSurface surface;
    window->paintChart(surface);
    return surface;
  }

  ComfortValues comfort;
  ChartState charts;
  ScriptedPrompts prompts;
  FakeMainWindow main;
  // Does not own the window. It turns null once the window is deleted, and the closing test relies
  // on that to tell a hidden window from a deleted one.
  QPointer<ComfortChartWindow> window;
};

TEST_F(ComfortChartWindowTest, CreationComputesTheZoneOfTheComfortValues) {
  EXPECT_EQ(window->parentWidget(), main.clientArea());
  EXPECT_EQ(window->geometry(), QRect(0, 0, 600, 475));
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(window->windowTitle(), "Carta Psicrométrica");
  EXPECT_NE(charts.printing.chartPrinter, nullptr);
  EXPECT_TRUE(charts.gridTables.gridTablesReady);
  const ComfortZoneInputs& in = window->inputs();
  EXPECT_EQ(in.metabolicRate, 70);
  EXPECT_EQ(in.clothingInsulation, 0.155);
  EXPECT_EQ(in.airVelocity, 0.1);
  EXPECT_EQ(in.pmvLimit, 0.5);
  EXPECT_EQ(in.pressureKPa, 101);
  // The window keeps the pressure in kPa and the grid function takes Pa, hence 101 and 101000.
  const ComfortGrid expected = ComputeComfortGrid(in, 101000);
  EXPECT_EQ(window->grid().cell, expected.cell);
  ASSERT_GT(expected.count(), 0);
  // Cell (23, 1), 22 °C at 0.5 g/kg, is in the zone: olive in its middle.
  const QImage image = picture();
  EXPECT_TRUE(window->grid().cell[23][1]);
  // Cell (i, j) has its bottom-left corner at x = 10 i + 20, y = 341 - 11 j. For (23, 1) that is
  // (250, 330), and with 10 by 11 pixels a cell its middle is near (255, 325).
  EXPECT_EQ(image.pixel(255, 325), Olive);
  EXPECT_NE(recording().findText("Pressão 101 [kPa]"), nullptr);
  EXPECT_NE(recording().findText("PMV ± 0.5"), nullptr);
}

TEST_F(ComfortChartWindowTest, ANewRegionOfLimitZeroEmptiesTheZone) {
  ASSERT_GT(CountPixels(picture(), Olive), 0);
  // The answer has to be queued before the message is sent, since the dialog opens and closes
  // within SendWindowMessage.
  prompts.answerDialog(EnterRegion("0", "101"));
  EXPECT_TRUE(SendWindowMessage(window, UM_EDIT_COMFORT_REGION));
  EXPECT_EQ(window->inputs().pmvLimit, 0);
  EXPECT_EQ(window->grid().count(), 0);
  EXPECT_EQ(CountPixels(picture(), Olive), 0);
  EXPECT_NE(recording().findText("PMV ± 0.0"), nullptr);
  // The program-wide values stay those the comfort dialog gave.
  EXPECT_EQ(comfort.ComfortRegionPmvLimit, 0.5);
}

TEST_F(ComfortChartWindowTest, ANewPressureRedrawsTheGridAtThatPressure) {
  prompts.answerDialog(EnterRegion("0.5", "60"));
  SendWindowMessage(window, UM_EDIT_COMFORT_REGION);
  EXPECT_EQ(window->inputs().pressureKPa, 60);
  // The inputs are read back from the window, so this checks that the grid follows them; the line
  // before has checked that they took the new pressure.
  EXPECT_EQ(window->grid().cell, ComputeComfortGrid(window->inputs(), 60000).cell);
  EXPECT_NE(recording().findText("Pressão 60 [kPa]"), nullptr);
}

TEST_F(ComfortChartWindowTest, ARefusedOrCancelledRegionLeavesTheChartAsItWas) {
  const QImage before = picture();
  const ComfortGrid grid = window->grid();
  // A null refusal means that no message box is expected, as after Cancel. The other cases each
  // have one bad field beside an acceptable one, so the message tells which check refused it.
  struct Case {
    const char* name;
    std::function<int(QDialog&)> drive;
    const char* refusal;
  } cases[] = {
      {"limit 5", EnterRegion("5", "101"), "PMV fora da faixa"},
      {"pressure 201", EnterRegion("1", "201"), "A Pressão Atmosférica deve estar na faixa de 50 a 200 [kPa]"},
      {"cancel", [](QDialog& d) { return ClickButton(d, "button2"); }, nullptr},
      // Regression: "0,," was read as the limit 0, an empty zone.
      {"limit 0,,", EnterRegion("0,,", "101"), "PMV fora da faixa"},
  };
  // The cases share one window without a reset. That works because each has to leave limit,
  // pressure, grid and picture as they were, so the next starts from the same state.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The messages pile up over the loop, so a case is judged by how many it adds: one for a
    // refusal, none for Cancel.
    const std::size_t messagesBefore = prompts.messages().size();
    prompts.answerDialog(c.drive);
    // Queued only where a message box will open; after Cancel nothing would use the answer.
    if (c.refusal != nullptr) prompts.answerMessage(MessageAnswer::Ok);
    SendWindowMessage(window, UM_EDIT_COMFORT_REGION);
    if (c.refusal != nullptr) {
      ASSERT_EQ(prompts.messages().size(), messagesBefore + 1);
      EXPECT_EQ(prompts.messages().back().text, c.refusal);
      EXPECT_EQ(prompts.messages().back().caption, "Termalis");
      EXPECT_EQ(prompts.messages().back().icon, MessageIcon::Exclamation);
    } else {
      EXPECT_EQ(prompts.messages().size(), messagesBefore);
    }
    EXPECT_EQ(window->inputs().pmvLimit, 0.5);
    EXPECT_EQ(window->inputs().pressureKPa, 101);
    EXPECT_EQ(window->grid().cell, grid.cell);
    EXPECT_NE(recording().findText("PMV ± 0.5"), nullptr);
    EXPECT_EQ(picture(), before);
  }
}

TEST_F(ComfortChartWindowTest, ALeftClickReadsOutThePointAndARightClickClearsIt) {
  const QImage before = picture();
  // The plot's origin is (30, 330), with 10 pixels per °C to the right and 11 per g/kg upwards.
  // (280, 220) is thus (280 - 30) / 10 = 25 °C and (330 - 220) / 11 = 10 g/kg, the figures
  // expected below.
  QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, QPoint(280, 220));
  EXPECT_EQ(charts.readoutMarkRect, (Rect{278, 218, 282, 222}));
  QImage image = picture();
  // The marker reaches 2 pixels to each side of the click, with right and bottom edges exclusive:
  // 278 to 281 and 218 to 221 are black, while (282, 222) and (277, 217) just outside are not.
  for (int y = 218; y < 222; ++y) {
    for (int x = 278; x < 282; ++x) EXPECT_EQ(image.pixel(x, y), qRgb(0, 0, 0)) << x << "," << y;
  }
  EXPECT_NE(image.pixel(282, 222), qRgb(0, 0, 0));
  EXPECT_NE(image.pixel(277, 217), qRgb(0, 0, 0));

  const RecordingSurface drawn = recording();
  struct Expected {
    const char* text;
    int x, y;
  } texts[] = {
      {"Temp. Ar:", 10, 120},
      {"25.0 [°C]  ", 80, 120},
      {"Razão de Umidade:", 10, 140},
      {"10 [g/kg]  ", 135, 140},
      {"Carta de Temperatura:", 10, 180},
  };
  for (const Expected& e : texts) {
    SCOPED_TRACE(e.text);
    const RecordingSurface::Operation* op = drawn.findText(e.text);
    // ASSERT rather than EXPECT, since op is dereferenced right after and a text that was not
    // drawn gives null.
    ASSERT_NE(op, nullptr);
    EXPECT_EQ(op->x, e.x);
    EXPECT_EQ(op->y, e.y);
    EXPECT_TRUE(op->opaqueText);
    EXPECT_EQ(op->font, ChartFontF2);
  }

  // The title is set back to the bare program name first, so the chart's title checked below can
  // only come from the right click. The click at (400, 400) lies under the plot, whose bottom is y
  // = 330: clearing does not need a point on the chart.
  main.setWindowTitle("Termalis 1.5");
  QTest::mouseClick(window, Qt::RightButton, Qt::NoModifier, QPoint(400, 400));
  EXPECT_EQ(main.windowTitle(), "Termalis 1.5 - [Zona de Conforto - PMV]");
  EXPECT_EQ(recording().findText("Temp. Ar:"), nullptr);
  EXPECT_EQ(picture(), before);
}

// Regression: "Carta de Temperatura:" had nothing with it. Under it the
// point's PMV for the chart's person and its relative humidity, at the
// chart's pressure, truncated as the screen's figures are; no text of the
// window overlaps another.
TEST_F(ComfortChartWindowTest, CartaDeTemperaturaReadsThePmvAndHumidityOfThePoint) {
  QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, QPoint(280, 220));
  const ComfortZoneInputs& in = window->inputs();
  const double pressurePa = in.pressureKPa * 1000.0;
  // 0.01 kg/kg is the 10 g/kg of the clicked point. At 101 kPa this is a vapour pressure of about
  // 1.6 kPa, against some 3.2 kPa at saturation for 25 °C, so the humidity expected is near 50 %.
  const double pa = VapourPressureFromHumidityRatio(0.01, pressurePa);
  const PmvResult pmv = ComputePmv(25.0, 25.0, in.airVelocity, pa, in.clothingInsulation, in.metabolicRate);
  // Without convergence the text built from pmv.pmv would be no figure to compare with, so the
  // test stops here.
  ASSERT_TRUE(pmv.converged);
  const std::string expected = "PMV: " + PmvText(pmv.pmv) + "  ";
  const std::string humidity = "UR: " + FormatTenths(pa / SaturationPressure(25.0) * 100.0) + " %  ";
  const RecordingSurface drawn = recording();
  const RecordingSurface::Operation* op = drawn.findText(expected);
  ASSERT_NE(op, nullptr) << expected;
  EXPECT_EQ(op->x, 10);
  EXPECT_EQ(op->y, 200);
  EXPECT_TRUE(op->opaqueText);
  const RecordingSurface::Operation* second = drawn.findText(humidity);
  ASSERT_NE(second, nullptr) << humidity;
  EXPECT_EQ(second->y, 220);
  for (const std::string& pair : OverlappingTexts(drawn)) ADD_FAILURE() << "overlapping texts: " << pair;
  // The right click takes it away with the read-out.
  QTest::mouseClick(window, Qt::RightButton, Qt::NoModifier, QPoint(400, 400));
  EXPECT_EQ(recording().findText(expected), nullptr);
}

TEST_F(ComfortChartWindowTest, ClicksOutsideTheChartOrAboveSaturationDrawNothingNew) {
  QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, QPoint(280, 220));
  const QImage withReadOut = picture();
  // The first three points lie exactly on the plot's edges: x = 30 is 0 °C, x = 530 is 50 °C and y
  // = 330 is 0 g/kg. They count as outside, like (280, 400) below the plot.
  for (const QPoint at : {QPoint(30, 200), QPoint(530, 200), QPoint(280, 330), QPoint(280, 400)}) {
    // Packs the point into one number for the failure output: (30, 200) shows as 30200.
    SCOPED_TRACE(at.x() * 1000 + at.y());
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, at);
    EXPECT_EQ(charts.readoutMarkRect, (Rect{278, 218, 282, 222}));
    EXPECT_EQ(picture(), withReadOut);
  }
  // Above saturation (10 °C, 11.8 g/kg): the old marker goes, the old texts stay.
  QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, QPoint(130, 200));
  // The rectangle moves to the new point although no marker is painted there. The two pixel checks
  // below look inside the old and the new rectangle, and neither is black.
  EXPECT_EQ(charts.readoutMarkRect, (Rect{128, 198, 132, 202}));
  const QImage image = picture();
  EXPECT_NE(image.pixel(279, 219), qRgb(0, 0, 0));
  EXPECT_NE(image.pixel(129, 199), qRgb(0, 0, 0));
  EXPECT_NE(recording().findText("25.0 [°C]  "), nullptr);
}

TEST_F(ComfortChartWindowTest, TheReadOutUsesTheStandardPressureWhateverTheChartsPressure) {
  prompts.answerDialog(EnterRegion("0.5", "60"));
  SendWindowMessage(window, UM_EDIT_COMFORT_REGION);
  // 20 °C and 16 g/kg: below saturation at 60 kPa, above it at 101325 Pa.
  QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, QPoint(230, 154));
  // At 20 °C saturation is near 14.7 g/kg at 101325 Pa and near 25 g/kg at 60 kPa. The 16 g/kg
  // clicked lies between them, so the absence of a read-out shows which pressure the check uses.
  EXPECT_EQ(recording().findText("Temp. Ar:"), nullptr);
  EXPECT_NE(picture().pixel(229, 153), qRgb(0, 0, 0));
}

TEST_F(ComfortChartWindowTest, PrintsOnePageThroughTheChartPrinter) {
  TempDir dir;
  const std::string pdf = (dir.path() / "carta.pdf").string();
  // The window made this printer at creation. Setting PDF output on it here makes the print
  // message write to a file that can be read back.
  QPrinter& printer = *charts.printing.chartPrinter;
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(QString::fromStdString(pdf));
  prompts.answerPrint(true);
  EXPECT_TRUE(SendWindowMessage(window, UM_PRINT_CHART));
  EXPECT_EQ(printer.docName(), "Termalis");
  const std::string bytes = ReadFileBytes(pdf);
  ASSERT_EQ(bytes.substr(0, 5), "%PDF-");
  std::size_t pages = 0;
  // Counts page objects in the raw PDF. "/Type /Page" is also the start of "/Type /Pages", the
  // page tree's node, so each hit is compared over 12 characters and the tree is left out.
  for (std::size_t at = bytes.find("/Type /Page"); at != std::string::npos; at = bytes.find("/Type /Page", at + 1)) {
    pages += bytes.compare(at, 12, "/Type /Pages") != 0;
  }
  EXPECT_EQ(pages, 1u);
}

TEST_F(ComfortChartWindowTest, ScaleAndPrinterSetUpGoToTheSharedPrintSettings) {
  prompts.answerDialog([](QDialog& d) {
    EXPECT_EQ(d.objectName(), "dialog_1");
    TypeInto(d, "edit2003", "4");
    TypeInto(d, "edit2004", "3");
    return ClickButton(d, "button1");
  });
  EXPECT_TRUE(SendWindowMessage(window, UM_PRINT_SCALE));
  EXPECT_EQ(charts.printing.printScaleX, 4);
  EXPECT_EQ(charts.printing.printScaleY, 3);
  prompts.answerPrinterSetup(true);
  EXPECT_TRUE(SendWindowMessage(window, UM_PRINTER_SETUP));
  EXPECT_EQ(prompts.asked().back().kind, Kind::PrinterSetup);
  // SendWindowMessage returns whether the window handled the message. This one it does not handle,
  // unlike the two before.
  EXPECT_FALSE(SendWindowMessage(window, UM_SHOW_ZONES));
}

TEST_F(ComfortChartWindowTest, ClosingReleasesThePrinterAndTheWindow) {
  // Closing works in two steps: the printer is released and the window hidden at once, while the
  // deletion waits for the event loop. In between, the window still exists but no longer takes
  // messages.
  EXPECT_TRUE(SendWindowMessage(window, UM_CLOSE_COMFORT_ZONE_CHART));
  EXPECT_EQ(charts.printing.chartPrinter, nullptr);
  ASSERT_FALSE(window.isNull());  // never deleted inside its own message
  EXPECT_FALSE(window->isVisible());
  EXPECT_FALSE(SendWindowMessage(window, UM_PRINT_CHART));
  // A printer made meanwhile for another chart is not this window's to release.
  charts.printing.chartPrinter = std::make_unique<QPrinter>();
  // A deferred deletion needs an event loop, and the test runs none, so the event is delivered by
  // hand. The destructor then runs with another printer in the shared slot and has to leave it
  // there.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(window.isNull());
  EXPECT_NE(charts.printing.chartPrinter, nullptr);
}

TEST_F(ComfortChartWindowTest, DestroyedWithTheMainWindowItReleasesThePrinter) {
  delete window;
  EXPECT_EQ(charts.printing.chartPrinter, nullptr);
}

// The export writes what termalis-cli chart comfort writes for the same five
// values, in each format at the tool's own scale, without the read-out.
TEST_F(ComfortChartWindowTest, ExportWritesTheToolsChartInEachFormat) {
  // Leaves a read-out at 27 °C and about 2.7 g/kg, so the comparison with the tool's file would
  // show it if the export drew it.
  QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(300, 300));
  TempDir folder;
  const struct {
    const char* name;
    ExportFormat format;
  } cases[] = {{"zona.png", ExportFormat::Png}, {"zona.svg", ExportFormat::Svg}, {"zona.pdf", ExportFormat::Pdf}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string fromWindow = (folder.path() / c.name).string();
    const std::string fromTool = (folder.path() / ("ferramenta-" + std::string(c.name))).string();
    // Starts each format with an empty record; otherwise the second round would find two messages
    // where exactly one is expected.
    prompts.forgetAsked();
    prompts.answerSaveFile(QString::fromStdString(fromWindow));
    // The comfort chart has no climate to name: the size alone is asked.
    bool titleOffered = true;
    // titleOffered starts as true, so the check below also fails if this closure never runs.
    // isVisibleTo(&d) tells whether the field would show with the dialog, whatever the dialog's
    // own visibility. Capturing by reference is fine because the dialog runs within this round.
    prompts.answerDialog([&](QDialog& d) {
      titleOffered = d.findChild<QWidget*>("exportTitle")->isVisibleTo(&d);
      return ClickButton(d, "exportOk");
    });
    prompts.answerMessage(MessageAnswer::Ok);
    EXPECT_TRUE(SendWindowMessage(window, UM_EXPORT_CHART));
    EXPECT_FALSE(titleOffered);
    ASSERT_EQ(prompts.messages().size(), 1u);
    EXPECT_TRUE(prompts.messages()[0].text.contains(QString::fromStdString(fromWindow)));

    // The same five values in the tool's units: --clo 1 stands for the 0.155 m²·K/W the window
    // holds, the others are passed as they are.
    RunTool(QStringLiteral(TERMALIS_CLI_PROGRAM),
            {"chart", "comfort", "--met", "70", "--clo", "1", "--va", "0.1", "--pmv-limit", "0.5", "--pressure",
             "101", "--out", QString::fromStdString(fromTool)});
    ExpectSameChartFile(fromWindow, fromTool, c.format);
  }
}

// The hatch's diagonals drawn, one a cell, from a cell's bottom-left corner.
std::set<std::pair<int, int>> HatchedCells(const RecordingSurface& drawn) {
  std::set<std::pair<int, int>> cells;
  for (const auto& op : drawn.ofKind(RecordingSurface::Kind::LineTo)) {
    // Three conditions single out the hatch: the overlay's colour, pen width 0, and an end above
    // the legend. y grows downwards, so lines at or below OverlayLegendY are left out.
    if (op.pen == OverlayColour && op.penWidth == 0 && op.y < OverlayLegendY) cells.insert({op.fromX, op.fromY});
  }
  return cells;
}

// Gives the bottom-left corners of the grid's cells in the form HatchedCells collects, so the two
// sets compare directly. Cell (1, 1) becomes (30, 330), the plot's origin. Both indices start at
// 1, column first.
std::set<std::pair<int, int>> CellsOf(const ComfortGrid& grid) {
  std::set<std::pair<int, int>> cells;
  for (int i = 1; i <= ComfortGridColumns; ++i) {
    for (int j = 1; j <= ComfortGridRows; ++j) {
      if (grid.cell[i][j]) cells.insert({10 * i + 20, 341 - 11 * j});
    }
  }
  return cells;
}

// "Conforto pelas Normas..." from the chart: the dialog takes the chart's
// person, and "Desenhar na carta de conforto" draws ASHRAE 55's zone with a
// fan over the chart's, on the cells the shared evaluation gives, at the
// chart's pressure also after a new region, until taken off.
TEST_F(ComfortChartWindowTest, TheStandardsZoneIsDrawnOverTheChartsOnItsOwnCells) {
  const QImage before = picture();
  const RecordingSurface plain = recording();
  prompts.answerDialog([](QDialog& d) {
    EXPECT_EQ(d.objectName(), "ConfortoNormas");
    EXPECT_EQ(d.findChild<QLineEdit*>("met")->text(), "1.2");  // 70 W/m²
    EXPECT_EQ(d.findChild<QLineEdit*>("clo")->text(), "1");
    auto* standard = d.findChild<QComboBox*>("standard");
    // The key press goes to the combo box's current entry, so Down moves from ISO 7730, which the
    // dialog opens with, to ASHRAE 55.
    standard->setFocus();
    QTest::keyClick(standard, Qt::Key_Down);
    Enter(d.findChild<QLineEdit*>("va"), "0,8", Entry::Typed);
    Press(d, "drawOnChart");
    EXPECT_EQ(d.findChild<QLabel*>("copied")->text(), "Zona da ASHRAE 55-2023 desenhada na carta");
    return ClickButton(d, "close");
  });
  window->openStandardComfort();
  EXPECT_TRUE(prompts.allAnswered());
  ASSERT_NE(window->standardZone(), nullptr);

  // Met, clo, air velocity and PMV limit as the dialog holds them: 1.2 is the rounded figure shown
  // for 70 W/m², and 0.8 is the "0,8" typed there in place of the chart's 0.1.
  const analysis::StandardZoneInputs zone{1.2, 1.0, 0.8, 0.5};
  const ComfortGrid expected = analysis::ComputeStandardComfortGrid(analysis::ComfortStandard::Ashrae55_2023, zone,
                                                                    101000);
  ASSERT_GT(expected.count(), 0);
  EXPECT_EQ(window->standardZone()->grid.cell, expected.cell);
  const RecordingSurface drawn = recording();
  EXPECT_EQ(HatchedCells(drawn), CellsOf(expected));
  EXPECT_NE(drawn.findText("ASHRAE 55-2023, |PMV| < 0.5"), nullptr);
  EXPECT_NE(drawn.findText("1.2 met, 1.0 clo, 0.8 m/s (com efeito de resfriamento)"), nullptr);
  for (const std::string& pair : OverlappingTexts(drawn)) ADD_FAILURE() << "overlapping texts: " << pair;
  EXPECT_GT(CountPixels(picture(), qRgb(OverlayColour.red, OverlayColour.green, OverlayColour.blue)), 0);

  prompts.answerDialog(EnterRegion("0.5", "60"));
  SendWindowMessage(window, UM_EDIT_COMFORT_REGION);
  const ComfortGrid at60 =
      analysis::ComputeStandardComfortGrid(analysis::ComfortStandard::Ashrae55_2023, zone, 60000);
  // Makes sure that the two pressures give different cells; if they were equal, the next check
  // would pass even with a zone not computed anew.
  EXPECT_NE(at60.cell, expected.cell);
  EXPECT_EQ(HatchedCells(recording()), CellsOf(at60));

  // Opened again, the dialog takes the zone drawn; "Tirar da carta" leaves
  // the chart as it was drawn without it.
  prompts.answerDialog(EnterRegion("0.5", "101"));
  // Back to 101 kPa before the zone is taken off, because the picture and recording kept from the
  // start were made at that pressure and are compared at the end.
  SendWindowMessage(window, UM_EDIT_COMFORT_REGION);
  prompts.answerDialog([](QDialog& d) {
    EXPECT_EQ(d.findChild<QComboBox*>("standard")->currentText(), "ASHRAE 55-2023");
    EXPECT_EQ(d.findChild<QLineEdit*>("va")->text(), "0.8");
    Press(d, "clearChart");
    return ClickButton(d, "close");
  });
  window->openStandardComfort();
  EXPECT_EQ(window->standardZone(), nullptr);
  // The count shows that no extra operation is left behind, even one that changes no pixel; the
  // picture then shows that the pixels are the same.
  EXPECT_EQ(recording().operations().size(), plain.operations().size());
  EXPECT_EQ(picture(), before);
}

// ISO 7730's zone at the category chosen for it, kept when the dialog opens again.
TEST_F(ComfortChartWindowTest, AnIsoZoneIsDrawnAtTheCategoryChosen) {
  prompts.answerDialog([](QDialog& d) {
    auto* zone = d.findChild<QComboBox*>("zoneLimit");
    EXPECT_EQ(zone->currentText(), "Categoria B (|PMV| < 0,5)");
    zone->setFocus();
    // Up moves from category B to A, so the limit goes from 0.5 to 0.2. The velocity stays at the
    // chart's 0.1, as nothing is typed.
    QTest::keyClick(zone, Qt::Key_Up);
    Press(d, "drawOnChart");
    return ClickButton(d, "close");
  });
  window->openStandardComfort();
  ASSERT_NE(window->standardZone(), nullptr);
  const ComfortGrid a = analysis::ComputeStandardComfortGrid(analysis::ComfortStandard::Iso7730_2005,
                                                             {1.2, 1.0, 0.1, 0.2}, 101000);
  EXPECT_EQ(window->standardZone()->grid.cell, a.cell);
  EXPECT_NE(recording().findText("ISO 7730:2005, |PMV| < 0.2 (categoria A)"), nullptr);
  prompts.answerDialog([](QDialog& d) {
    EXPECT_EQ(d.findChild<QComboBox*>("zoneLimit")->currentText(), "Categoria A (|PMV| < 0,2)");
    return ClickButton(d, "close");
  });
  window->openStandardComfort();
}

// What the window draws with the zone, the printout and the export draw too.
TEST_F(ComfortChartWindowTest, ThePrintoutAndTheExportShowTheStandardsZone) {
  // Sets the zone directly, without the dialog, since only its way into the two outputs matters
  // here.
  window->showStandardZone(analysis::ComfortStandard::Iso7730_2005, {1.2, 1.0, 0.1, 0.5});
  TempDir folder;
  const std::string png = (folder.path() / "zona.png").string();
  prompts.answerSaveFile(QString::fromStdString(png));
  prompts.answerDialog([](QDialog& d) { return ClickButton(d, "exportOk"); });
  prompts.answerMessage(MessageAnswer::Ok);
  ASSERT_TRUE(SendWindowMessage(window, UM_EXPORT_CHART));
  const QImage exported(QString::fromStdString(png));
  ASSERT_FALSE(exported.isNull());
  EXPECT_GT(CountPixels(exported.convertToFormat(QImage::Format_RGB32),
                        qRgb(OverlayColour.red, OverlayColour.green, OverlayColour.blue)),
            0);

  const QImage page = PrintedPage(*charts.printing.chartPrinter, (folder.path() / "carta.pdf").string(), [&] {
    prompts.answerPrint(true);
    SendWindowMessage(window, UM_PRINT_CHART);
  }, 100);
  ASSERT_FALSE(page.isNull());
  // The PNG is searched for the exact overlay colour, but the page read back is matched within a
  // margin, as rendering can blend colours at thin lines. An empty extent means no pixel matched.
  const QRect crimson = ExtentOf(page, [](QRgb c) {
    return std::abs(qRed(c) - OverlayColour.red) < 30 && qGreen(c) < 40 && std::abs(qBlue(c) - OverlayColour.blue) < 30;
  });
  EXPECT_FALSE(crimson.isEmpty());
}

}  // namespace
}  // namespace termalis::test
