// "Tabelas": the tables show the figures of the report's monthly page and of
// the zone analysis by month and hour, and Copiar gives a spreadsheet them.

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QLabel>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTableWidget>

#include <algorithm>
#include <map>
#include <memory>

#include "ChartWindowFixture.h"
#include "bioclimatic/ZoneAnalysis.h"
#include "bioclimatic/ZoneTables.h"
#include "bioclimatic/qt/ZoneTablesDialog.h"
#include "climate/Calendar.h"
#include "draw/RecordingSurface.h"
#include "psychro/ChartGrid.h"
#include "report/Report.h"

namespace termalis::test {
namespace {

using Kind = ScriptedPrompts::Asked::Kind;

// Every row of a table widget as texts: its heading, then its cells.
std::vector<std::vector<std::string>> Shown(const QTableWidget& table) {
  // The row heading goes first so that the result has the shape of ZoneTable::rows and can be
  // compared with it directly. Each row needs a heading item and each cell an item, even an empty
  // one, because their texts are read without a null check.
  std::vector<std::vector<std::string>> rows;
  for (int r = 0; r < table.rowCount(); ++r) {
    std::vector<std::string> row = {table.verticalHeaderItem(r)->text().toStdString()};
    for (int c = 0; c < table.columnCount(); ++c) row.push_back(table.item(r, c)->text().toStdString());
    rows.push_back(row);
  }
  return rows;
}

class ZoneTablesDialogTest : public ::testing::Test {
protected:
  // Loads the climate in the constructor, where googletest's fatal ASSERT macros can't be used,
  // hence EXPECT.
  ZoneTablesDialogTest() {
    // January to March, hours 9 to 18: most hours of the day have no points.
    FixedPlotParameters parameters{DayHourWindow{1, 3, 1, 31, 8, 18}, std::nullopt};
    EXPECT_EQ(LoadClimate(DataFile("epw/TUCSON.epw"), PlotMode::SpecifiedDaysAndHours, parameters, climate).status,
              LoadStatus::Ok);
  }
  // Runs the command; `look` looks at the dialog before Fechar closes it.
  void showTables(const std::function<void(ZoneTablesDialog&)>& look) {
    // The script holds references to look and to this call's locals; they stay valid because
    // ShowZoneTables runs it before returning.
    prompts.answerDialog([&](QDialog& dialog) {
      EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "the tables wait under the arrow";
      EXPECT_EQ(dialog.windowTitle(), "Tabelas");
      auto* tables = qobject_cast<ZoneTablesDialog*>(&dialog);
      EXPECT_NE(tables, nullptr);
      // A dialog of another type is reported and still closed, so the command can return.
      if (tables != nullptr) look(*tables);
      return ClickButton(dialog, "close");
    });
    ShowZoneTables(&main, climate, prompts);
    // Proves that the queued script was used. Without it a command that opened no dialog would
    // skip the checks in look and the test would still pass.
    EXPECT_TRUE(prompts.allAnswered());
  }

  ClimateData climate;
  ScriptedPrompts prompts;
  QWidget main;
};

TEST_F(ZoneTablesDialogTest, TheMonthlyTableShowsTheRowsOfTheReportsMonthlyPage) {
  auto grid = std::make_unique<ChartGridTables>();
  ComputeChartGridTables(*grid, ClimatePressure);
  RecordingSurface page;
  PaintReportPage(page, ReportPageNumber(ReportPageKind::Monthly) - 1, *grid, climate, ReportFacts{}, nullptr);
  // The page's table rows by their y, each from its month's abbreviation on.
  std::map<int, std::vector<std::string>> lines;
  for (const auto& op : page.ofKind(RecordingSurface::Kind::Text)) lines[op.y].push_back(op.text);
  std::vector<std::vector<std::string>> pageRows;
  for (const auto& [y, texts] : lines) {
    bool month = texts[0] == "Ano";
    for (int m = 1; m <= 12; ++m) month |= texts[0] == MonthAbbreviation(m);
    // A month's row, not its label under a bar: the hours and the fifteen
    // figures follow. The page writes 0.0 for a month of no hours, which
    // the window leaves empty.
    if (month && texts.size() == 17) {
      std::vector<std::string> row = texts;
      if (row[1] == "0") std::fill(row.begin() + 2, row.end(), std::string());
      pageRows.push_back(row);
    }
  }
  ASSERT_EQ(pageRows.size(), 13u);

  showTables([&](ZoneTablesDialog& dialog) {
    auto* tabs = dialog.findChild<QTabWidget*>("tabs");
    ASSERT_NE(tabs, nullptr);
    ASSERT_EQ(tabs->count(), 4);
    EXPECT_EQ(tabs->tabText(0), "Estratégias por mês");
    EXPECT_EQ(tabs->currentIndex(), 0);
    auto* months = dialog.findChild<QTableWidget*>("tableMonths");
    ASSERT_NE(months, nullptr);
    EXPECT_EQ(Shown(*months), pageRows);
    // Headed by the figures' labels, whole in the tooltips.
    const ZoneTable& table = dialog.tables()[0];
    ASSERT_EQ(months->columnCount() + 1, static_cast<int>(table.columns.size()));
    for (int c = 0; c < months->columnCount(); ++c) {
      EXPECT_EQ(months->horizontalHeaderItem(c)->toolTip().toStdString(), table.columns[static_cast<std::size_t>(c) + 1]);
      EXPECT_EQ(months->horizontalHeaderItem(c)->text().simplified().remove(' ').toStdString(),
                QString::fromStdString(table.columns[static_cast<std::size_t>(c) + 1]).remove(' ').toStdString());
    }
    EXPECT_FALSE(months->editTriggers() & QAbstractItemView::AllEditTriggers);
  });
}

// Regression: a month with no hours showed "0 | 0.0 | 0.0 ..." and Copiar
// pasted "Abr 0 0,0 0,0", which a spreadsheet averages as shares of 0 %. Its
// figures are empty, as in the maps and the tool's CSV; the hours say 0.
TEST_F(ZoneTablesDialogTest, AMonthOfNoHoursHasEmptyFigures) {
  QApplication::clipboard()->clear();
  showTables([&](ZoneTablesDialog& dialog) {
    auto* months = dialog.findChild<QTableWidget*>("tableMonths");
    ASSERT_NE(months, nullptr);
    for (int r = 0; r < 12; ++r) {
      SCOPED_TRACE(r);
      const bool loaded = r < 3;  // January to March
      EXPECT_EQ(months->item(r, 0)->text() == "0", !loaded);
      for (int c = 1; c < months->columnCount(); ++c) EXPECT_EQ(months->item(r, c)->text().isEmpty(), !loaded) << c;
    }
    Press(dialog, "copy");
    const QStringList lines = QApplication::clipboard()->text().split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 14);
    EXPECT_EQ(lines[4], "Abr\t0" + QString("\t").repeated(15));
    EXPECT_FALSE(lines[1].split('\t')[2].isEmpty());
  });
}

TEST_F(ZoneTablesDialogTest, EachMapShowsItsFigureOfEveryMonthAndHour) {
  // Worked out here from the same points, apart from the dialog, so the widgets are compared with
  // the analysis and not with the dialog's own copy.
  const ZoneAnalysis zones = AnalyseZones(climate.points);
  showTables([&](ZoneTablesDialog& dialog) {
    auto* tabs = dialog.findChild<QTabWidget*>("tabs");
    for (std::size_t m = 0; m < HourMaps.size(); ++m) {
      const QString title = QString::fromUtf8(HourMaps[m].title.data());
      SCOPED_TRACE(title.toStdString());
      // Tab 0 is the monthly table, so map m sits on tab m + 1.
      EXPECT_EQ(tabs->tabText(static_cast<int>(m) + 1), title + " por mês e hora");
      auto* map = dialog.findChild<QTableWidget*>("table" + title);
      ASSERT_NE(map, nullptr);
      const ZoneTable expected = MonthHourTable(zones, HourMaps[m].figure);
      EXPECT_EQ(Shown(*map), expected.rows);
      // Hours 9 to 18 of January to March only; the others are grey.
      EXPECT_NE(map->item(0, 8)->text(), "");
      // Column c holds hour c + 1: column 8 is hour 9, the first with points, and column 7 is hour
      // 8, the window's lower limit, which is left out. Row 3 in the next check is April, the
      // first month outside the window.
      EXPECT_EQ(map->item(0, 7)->text(), "");
      EXPECT_EQ(map->item(3, 8)->text(), "");
      EXPECT_EQ(map->item(0, 7)->background().color(), QColor(230, 230, 230));
    }
  });
}

TEST_F(ZoneTablesDialogTest, CopiarPutsTheShownTableOnTheClipboardForASpreadsheet) {
  const ZoneAnalysis zones = AnalyseZones(climate.points);
  // Empties what an earlier test or program left, so the text read below must come from this
  // dialog.
  QApplication::clipboard()->clear();
  showTables([&](ZoneTablesDialog& dialog) {
    auto* tabs = dialog.findChild<QTabWidget*>("tabs");
    auto* copied = dialog.findChild<QLabel*>("copied");
    ASSERT_NE(copied, nullptr);
    // Tab 2 is the second map, hence HourMaps[1] in the expected text below.
    tabs->setCurrentIndex(2);  // Frio
    Press(dialog, "copy");
    const QString text = QApplication::clipboard()->text();
    EXPECT_EQ(text.toStdString(), TabSeparatedText(MonthHourTable(zones, HourMaps[1].figure)));
    EXPECT_EQ(copied->text(), "Copiada: Frio por mês e hora");
    // The text ends each line with a newline; skipping empty parts drops the piece after the last
    // one. What remains is the heading and twelve months.
    const QStringList lines = text.split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 13);
    EXPECT_TRUE(lines[0].startsWith("Mês\t1\t2\t"));
    for (const QString& line : lines.mid(1)) {
      const QStringList cells = line.split('\t');
      // The month and 24 hours. split keeps empty cells here, so an hour without points still
      // takes its place and later hours don't slide to the left.
      ASSERT_EQ(cells.size(), 25) << line.toStdString();
      for (qsizetype c = 1; c < cells.size(); ++c) {
        if (cells[c].isEmpty()) continue;
        // A number as a Portuguese spreadsheet reads it: digits and one comma.
        EXPECT_TRUE(QRegularExpression("^[0-9]+,[0-9]$").match(cells[c]).hasMatch()) << cells[c].toStdString();
      }
    }

    tabs->setCurrentIndex(0);
    // The note names the table last copied, so changing tabs has to clear it or it would seem to
    // speak of the table now shown.
    EXPECT_EQ(copied->text(), "");
    Press(dialog, "copy");
    const QStringList monthly = QApplication::clipboard()->text().split('\n', Qt::SkipEmptyParts);
    // One line more than a map: the heading, twelve months and the year.
    ASSERT_EQ(monthly.size(), 14);
    EXPECT_TRUE(monthly[0].startsWith("Mês\tHoras\tConforto\tDesconforto\tFrio\tCalor\t"));
    EXPECT_TRUE(monthly[13].startsWith("Ano\t" + QString::number(climate.points.pointCount) + "\t"));
    // Field 0 is "Ano", field 1 the hours and field 2 the comfort percentage. The analysis writes
    // its decimals with a point, so the expected text is changed to a comma before comparing.
    EXPECT_EQ(monthly[13].split('\t')[2], QString::fromStdString(zones.year.texts[0]).replace('.', ','));
  });
}

TEST_F(ZoneTablesDialogTest, WithoutAClimateItAsksForOneFirst) {
  // The fixture has already loaded the points; clearing only the flag shows that the command
  // decides by climateLoaded and not by whether points are present.
  climate.climateLoaded = false;
  prompts.answerMessage(MessageAnswer::Ok);
  ShowZoneTables(&main, climate, prompts);
  ASSERT_EQ(prompts.asked().size(), 1u);
  EXPECT_EQ(prompts.asked()[0].kind, Kind::Message);
  EXPECT_EQ(prompts.asked()[0].text, "Você deve selecionar o clima !");
}

}  // namespace
}  // namespace termalis::test
