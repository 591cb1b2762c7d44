// The report as written to PDF, read back as a reader sees it: the ink of
// every page inside the margins, and the text copied out as it was written.

#include "report/qt/ReportExport.h"

#include <QImage>
#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <memory>

#include "climate/LoadClimate.h"
#include "support/CoreFakes.h"
#include "support/PrintedPage.h"
#include "support/TestFiles.h"

namespace termalis {
namespace {

// What a poppler-utils command prints; fails the test when it cannot run.
QString Poppler(const QString& program, const QStringList& arguments) {
  const QString path = QStandardPaths::findExecutable(program);
  EXPECT_FALSE(path.isEmpty()) << program.toStdString() << " (package poppler-utils) is needed";
  QProcess run;
  run.start(path, arguments);
  EXPECT_TRUE(run.waitForFinished(60000) && run.exitCode() == 0) << run.readAllStandardError().toStdString();
  return QString::fromUtf8(run.readAllStandardOutput());
}

class WrittenReport : public ::testing::Test {
protected:
  void write(const std::string& file) {
    test::FixedPlotParameters parameters;
    load = LoadClimate(test::DataFile(file), PlotMode::AllHours, parameters, *climate, nullptr, {.digest = true});
    ASSERT_EQ(load.status, LoadStatus::Ok);
    climate->climateLoaded = true;
    ComputeChartGridTables(*tables, ClimatePressure);
    const ReportFacts facts = MakeReportFacts(file, 1, {}, {}, load, "2024-05-01 14:03");
    const auto adaptive = AdaptiveForReport(load.year.get());
    ASSERT_TRUE(ExportReport(pdf, *tables, *climate, facts, adaptive.get()).ok);
  }

  test::TempDir dir;
  const std::string pdf = (dir.path() / "relatorio.pdf").string();
  std::unique_ptr<ClimateData> climate = std::make_unique<ClimateData>();
  std::unique_ptr<ChartGridTables> tables = std::make_unique<ChartGridTables>();
  LoadResult load;
};

// Regression: page 1's grid ran off the top of the paper and the heat maps
// past the right margin. At 72 dpi a pixel is a point, 700 / 595.28 units.
TEST_F(WrittenReport, TheInkOfEveryPageLiesInsideTheMargins) {
  write("epw/MANAUS.epw");
  const double unitsPerPoint = ReportPageWidth / 595.28;
  for (int page = 1; page <= ReportPageCount; ++page) {
    SCOPED_TRACE("page " + std::to_string(page));
    const QString stem = QString::fromStdString(pdf) + QString::number(page);
    Poppler(QStringLiteral("pdftoppm"), {"-r", "72", "-png", "-singlefile", "-f", QString::number(page), "-l",
                                         QString::number(page), QString::fromStdString(pdf), stem});
    const QImage image(stem + ".png");
    ASSERT_FALSE(image.isNull());
    const QRect ink = test::ExtentOf(image, [](QRgb p) { return qGray(p) < 250; });
    ASSERT_FALSE(ink.isEmpty());
    // Two points at each edge for anti-aliasing and the glyphs' side bearings.
    EXPECT_GE((ink.left() + 2) * unitsPerPoint, ReportDrawingArea.left) << ink.left() << " pt";
    EXPECT_GE((ink.top() + 2) * unitsPerPoint, ReportDrawingArea.top) << ink.top() << " pt";
    EXPECT_LE((ink.right() - 1) * unitsPerPoint, ReportDrawingArea.right) << ink.right() << " pt";
    EXPECT_LE((ink.bottom() - 1) * unitsPerPoint, ReportDrawingArea.bottom) << ink.bottom() << " pt";
  }
}

// Regression: the digest f0824…e48ff257d… copied as "e48\uFB00257d", the
// font's ligature, which sha256sum -c does not take.
TEST_F(WrittenReport, CopiedTextIsTheTextWritten) {
  write("epw/MANAUS.epw");
  const std::string digest = load.year->sha256;
  ASSERT_NE(digest.find("ff"), std::string::npos);
  for (int page = 1; page <= ReportPageCount; ++page) {
    const QString text = Poppler(QStringLiteral("pdftotext"), {"-f", QString::number(page), "-l", QString::number(page),
                                                               QString::fromStdString(pdf), "-"});
    EXPECT_TRUE(text.contains(QString::fromStdString("SHA-256: " + digest))) << "page " << page << ":\n" << text.toStdString();
    for (const char16_t ligature : {u'\uFB00', u'\uFB01', u'\uFB02', u'\uFB03', u'\uFB04'}) {
      EXPECT_FALSE(text.contains(QChar(ligature))) << "page " << page;
    }
  }
  // Words with fi, ff and fl of the pages themselves.
  const QString rules = Poppler(QStringLiteral("pdftotext"), {QString::fromStdString(pdf), "-"});
  EXPECT_TRUE(rules.contains(QStringLiteral("Umidificação"))) << rules.toStdString();
  EXPECT_TRUE(rules.contains(QStringLiteral("Aquec. Artificial")));
}

}  // namespace
}  // namespace termalis
