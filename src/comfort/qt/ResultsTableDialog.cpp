/*
 * Reads the records of a results file and lays them out in a read-only table that can be copied as
 * text. ShowResultsTable reads the file first and builds the dialog only when that succeeds. The
 * constructor turns the records into cells, sizes the window to them and keeps nothing of the
 * records but the cell text. Copying then reads that text back from the table. Columns and CellsOf
 * are tied together by position alone, so a column added, removed or moved in one needs the same
 * change in the other.
 */
#include "comfort/qt/ResultsTableDialog.h"

#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

#include "bioclimatic/ZoneTables.h"
#include "platform/DialogWidgets.h"
#include "platform/Prompts.h"

namespace termalis {
namespace {

// The columns, each with the unit the file gives its value in.
const char* const Columns[] = {
    "Nº",
    "Vestimentas",
    "Resistência das Roupas [clo]",
    "Atividade",
    "Metabolismo [W/m2]",
    "Temp. do Ar [°C]",
    "Temp. Rad. Média [°C]",
    "Velocidade do Ar [m/s]",
    "Pressão de vapor [Pa]",
    "Temp. Bulbo Úmido [°C]",
    "Umidade Relativa [%]",
    "PMV",
    "PPD [%]",
    "SET [°C]",
    "PPD do SET [%]",
};

// A heading in lines: the unit under the name, a long name in two lines at
// the blank nearest its middle.
QString ViewHeading(const QString& heading) {
  // "Temp. Rad. Média [°C]" has a name of 16 characters, so its middle is 8; the blanks around it
  // stand at 5 and 10, the one at 10 is nearer, and the heading becomes "Temp. Rad.", "Média" and
  // "[°C]".
  const qsizetype unit = heading.indexOf(QStringLiteral(" ["));
  QString name = unit < 0 ? heading : heading.left(unit);
  if (name.size() > 12) {
    const qsizetype middle = name.size() / 2;
    const qsizetype before = name.lastIndexOf(QLatin1Char(' '), middle);
    const qsizetype after = name.indexOf(QLatin1Char(' '), middle);
    const qsizetype blank = before < 0 ? after : after < 0 || middle - before <= after - middle ? before : after;
    // A long name without a blank gives -1 here and stays on one line.
    if (blank > 0) name[blank] = QLatin1Char('\n');
  }
  return unit < 0 ? name : name + QLatin1Char('\n') + heading.mid(unit + 1);
}

// Gives one value for each entry of Columns, in the same order; the alignment by column number in
// the constructor also depends on it.
std::vector<std::string> CellsOf(const ResultsFileRecord& r, std::size_t number) {
  std::string garments;
  for (const std::string& g : r.garments) garments += (garments.empty() ? "" : ", ") + g;
  return {std::to_string(number),  garments,      r.clothingClo,         r.activity,
          r.metabolicRateWm2,      r.airTemperatureC, r.radiantTemperatureC, r.airVelocityMs,
          r.vapourPressurePa,      r.wetBulbC,    r.relativeHumidityPercent, r.pmv,
          r.ppd,                   r.set,         r.setPpd};
}

}  // namespace

ResultsTableDialog::ResultsTableDialog(QWidget* owner, const QString& path,
                                       const std::vector<ResultsFileRecord>& records)
    : QDialog(owner), records_(new QTableWidget(this)) {
  setObjectName(QStringLiteral("ResultsTable"));
  // Only the part after the last slash goes in the title; the summary below shows the whole path.
  setWindowTitle(QStringLiteral("Resultados - ") + path.section(QLatin1Char('/'), -1));
  auto* layout = new QVBoxLayout(this);

  auto* summary = new QLabel(this);
  summary->setObjectName(QStringLiteral("summary"));
  summary->setWordWrap(true);
  // The path is filled in last, so that a percent sign and digit in a file name are not taken for
  // a place still to be filled.
  summary->setText(records.empty() ? QStringLiteral("Nenhum registro no arquivo %1").arg(path)
                   : records.size() == 1 ? QStringLiteral("1 registro no arquivo %1").arg(path)
                                         : QStringLiteral("%1 registros no arquivo %2").arg(records.size()).arg(path));
  layout->addWidget(summary);

  records_->setObjectName(QStringLiteral("records"));
  records_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  records_->verticalHeader()->hide();
  QStringList headings;
  // The unit under its name, so that the whole table fits a screen's width.
  for (const char* c : Columns) headings << ViewHeading(QString::fromUtf8(c));
  records_->setColumnCount(static_cast<int>(headings.size()));
  records_->setHorizontalHeaderLabels(headings);
  records_->setRowCount(static_cast<int>(records.size()));
  for (std::size_t r = 0; r < records.size(); ++r) {
    const std::vector<std::string> cells = CellsOf(records[r], r + 1);
    for (std::size_t c = 0; c < cells.size(); ++c) {
      auto* item = new QTableWidgetItem(QString::fromStdString(cells[c]));
      // Words to the left, numbers to the right, as a spreadsheet sets them.
      const bool words = c == 1 || c == 3;
      item->setTextAlignment((words ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter);
      // The table owns the item from here on. Every cell gets one, even for an empty value, and
      // copyTable relies on that.
      records_->setItem(static_cast<int>(r), static_cast<int>(c), item);
    }
  }
  // The columns must be fitted after the cells are filled, as the width worked out next is the sum
  // of their final widths.
  records_->resizeColumnsToContents();
  int width = 2 * records_->frameWidth() + records_->verticalScrollBar()->sizeHint().width();
  for (int c = 0; c < records_->columnCount(); ++c) width += records_->columnWidth(c);
  const QScreen* screen = owner != nullptr ? owner->screen() : QGuiApplication::primaryScreen();
  // On a screen 1920 pixels wide the table asks for at most 1880; a wider one scrolls sideways.
  // Without a known screen the width is not limited.
  if (screen != nullptr) width = std::min(width, screen->availableGeometry().width() - 40);
  records_->setMinimumSize(width, fontMetrics().height() * 14);
  layout->addWidget(records_, 1);

  QPushButton* copy = AddCopyAndCloseButtons(*this, *layout);
  connect(copy, &QPushButton::clicked, this, &ResultsTableDialog::copyTable);
}

// Takes the headings from Columns and not from the table's header, whose headings hold line breaks
// that would split the first line of the copied text.
void ResultsTableDialog::copyTable() const {
  ZoneTable table;
  for (const char* c : Columns) table.columns.emplace_back(c);
  for (int r = 0; r < records_->rowCount(); ++r) {
    std::vector<std::string> row;
    for (int c = 0; c < records_->columnCount(); ++c) row.push_back(records_->item(r, c)->text().toStdString());
    table.rows.push_back(std::move(row));
  }
  QApplication::clipboard()->setText(QString::fromStdString(TabSeparatedText(table)));
}

// A file that reads well but holds no records still opens the dialog, whose summary then says that
// there are none.
void ShowResultsTable(QWidget* owner, Prompts& prompts, const QString& path) {
  const ResultsFileContents contents = ReadResultsFile(path.toStdString());
  if (contents.status != ResultsReadStatus::Ok) {
    prompts.message(owner, QString::fromStdString(contents.message), QStringLiteral("Termalis"),
                    MessageIcon::Exclamation, MessageButtons::Ok);
    return;
  }
  ResultsTableDialog dialog(owner, path, contents.records);
  prompts.runDialog(dialog);
}

}  // namespace termalis
