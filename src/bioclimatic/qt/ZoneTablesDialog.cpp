/*
 * Shows a zone analysis as tabs of read-only tables and copies the one in view. The constructor
 * first fills tables_, the monthly table and then one table for each entry of HourMaps, and adds
 * the tabs in that same order. shownTable relies on this, using the tab index directly as the
 * index into tables_. ShowZoneTables is the entry point: it turns away an unloaded climate,
 * analyses the points under a wait cursor and runs the dialog.
 */
#include "bioclimatic/qt/ZoneTablesDialog.h"

#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <memory>

#include "bioclimatic/ZoneAnalysis.h"
#include "climate/ClimatePoints.h"
#include "common/NumberText.h"
#include "platform/DialogWidgets.h"
#include "platform/Prompts.h"
#include "platform/WaitCursor.h"

namespace termalis {
namespace {

// A heading of a strategy column broken at its blanks and after its slashes
// into lines of about a dozen characters, so that the fifteen columns stay
// narrow.
QString Heading(const std::string& label) {
  // Words are gathered in word and moved to line, and full lines go to heading. For example "abcd
  // efgh/ij klmnop" becomes "abcd efgh/ij", which is exactly 12 characters, and then "klmnop". A
  // single word longer than 12 is not split; it gets a line of its own.
  QString heading, line, word;
  const auto place = [&](const QString& joint) {
    if (!line.isEmpty() && line.size() + joint.size() + word.size() > 12) {
      heading += line + QLatin1Char('\n');
      line.clear();
    }
    // The joint is the blank or nothing that separates the word from the one before it. It is
    // dropped at the start of a line, so no line begins with the blank it was broken at.
    line += (line.isEmpty() ? QString() : joint) + word;
    word.clear();
  };
  QString joint;
  for (const QChar c : QString::fromStdString(label)) {
    if (c == QLatin1Char(' ')) {
      place(joint);
      joint = QStringLiteral(" ");
    } else {
      word += c;
      if (c == QLatin1Char('/')) {
        place(joint);
        joint.clear();
      }
    }
  }
  // The last word has no blank after it to place it, while a label ending in a slash has already
  // placed its own.
  if (!word.isEmpty()) place(joint);
  return heading + line;
}

// White at 0 %, the map's colour at 100 %.
QColor Shade(Rgb full, double percent) {
  const double share = std::clamp(percent / 100.0, 0.0, 1.0);
  // Each channel moves from 255 towards the full colour in proportion to the share: a channel of
  // 55 at 50 % gives 255 - 200 * 0.5 = 155. The clamp above keeps the result within the colour's
  // range.
  const auto mix = [share](int c) { return static_cast<int>(std::lround(255 - (255 - c) * share)); };
  return QColor(mix(full.red), mix(full.green), mix(full.blue));
}

// The table in a widget: the first column's texts as the rows' headings, the
// others as cells, right-aligned, read only; a map's cells shaded.
QTableWidget* TableWidget(const ZoneTable& table, const HourMap* map, QWidget* parent) {
  const int columns = static_cast<int>(table.columns.size()) - 1;
  auto* widget = new QTableWidget(static_cast<int>(table.rows.size()), columns, parent);
  widget->setEditTriggers(QAbstractItemView::NoEditTriggers);
  QStringList headings, rowHeadings;
  for (int c = 0; c < columns; ++c) headings << Heading(table.columns[static_cast<std::size_t>(c) + 1]);
  widget->setHorizontalHeaderLabels(headings);
  // The headings are broken into short lines, so the tooltip carries the label whole. The header
  // items exist only once the labels are set, hence the order.
  for (int c = 0; c < columns; ++c) {
    widget->horizontalHeaderItem(c)->setToolTip(QString::fromStdString(table.columns[static_cast<std::size_t>(c) + 1]));
  }
  for (std::size_t r = 0; r < table.rows.size(); ++r) {
    const auto& row = table.rows[r];
    rowHeadings << QString::fromStdString(row[0]);
    for (int c = 0; c < columns; ++c) {
      const std::string& text = row[static_cast<std::size_t>(c) + 1];
      auto* item = new QTableWidgetItem(QString::fromStdString(text));
      item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      // The last row of the monthly table is the whole set.
      if (map == nullptr && r + 1 == table.rows.size()) {
        QFont bold = item->font();
        bold.setBold(true);
        item->setFont(bold);
      }
      if (map != nullptr) {
        // An empty text means that the cell has no hours, which is not the same as 0 %: it turns
        // grey and gets a tooltip, while 0 % stays white. The text is tested for emptiness before
        // it is read as a number.
        item->setBackground(text.empty() ? QColor(230, 230, 230) : Shade(map->colour, ReadNumber(text)));
        // Dark shades take white figures.
        if (!text.empty() && ReadNumber(text) > 60) item->setForeground(Qt::white);
        if (text.empty()) item->setToolTip(QStringLiteral("sem horas"));
      }
      widget->setItem(static_cast<int>(r), c, item);
    }
  }
  widget->setVerticalHeaderLabels(rowHeadings);
  widget->resizeColumnsToContents();
  widget->resizeRowsToContents();
  return widget;
}

}  // namespace

ZoneTablesDialog::ZoneTablesDialog(QWidget* owner, const ZoneAnalysis& zones) : QDialog(owner) {
  setObjectName(QStringLiteral("Tabelas"));
  setWindowTitle(QStringLiteral("Tabelas"));
  // The monthly table must come first and the maps after it in the order of HourMaps: map m is
  // tables_[m + 1] below, and the tab indices follow the same count.
  tables_.push_back(MonthlyStrategyTable(zones));
  for (const HourMap& map : HourMaps) tables_.push_back(MonthHourTable(zones, map.figure));

  auto* layout = new QVBoxLayout(this);
  tabs_ = new QTabWidget(this);
  tabs_->setObjectName(QStringLiteral("tabs"));
  QTableWidget* months = TableWidget(tables_[0], nullptr, tabs_);
  months->setObjectName(QStringLiteral("tableMonths"));
  tabs_->addTab(months, QStringLiteral("Estratégias por mês"));
  for (std::size_t m = 0; m < HourMaps.size(); ++m) {
    const HourMap& map = HourMaps[m];
    QTableWidget* table = TableWidget(tables_[m + 1], &map, tabs_);
    const QString title = QString::fromUtf8(map.title.data(), static_cast<qsizetype>(map.title.size()));
    table->setObjectName(QStringLiteral("table") + title);
    tabs_->addTab(table, title + QStringLiteral(" por mês e hora"));
  }
  layout->addWidget(tabs_);

  auto* note = new QLabel(
      QStringLiteral("Porcentagem das horas de cada mês (e de cada hora do dia) em cada zona; a hora 1 termina "
                     "à 1:00. As médias mensais (modo 4) não têm hora e não entram nos mapas.\n"
                     "Copiar põe a tabela mostrada na área de transferência, em colunas separadas por tabulação "
                     "e com vírgula decimal, pronta para colar numa planilha."),
      this);
  note->setWordWrap(true);
  layout->addWidget(note);

  copied_ = new QLabel(this);
  QPushButton* copy = AddCopyAndCloseButtons(*this, *layout, copied_);
  connect(copy, &QPushButton::clicked, this, &ZoneTablesDialog::copyShownTable);
  // The "Copiada" text names the tab that was copied, so it is cleared when another tab is shown.
  // The connection needs copied_, which is created after the tabs are filled.
  connect(tabs_, &QTabWidget::currentChanged, copied_, &QLabel::clear);
  // Wide enough for every column of the widest table, within the screen.
  int width = 0;
  for (int t = 0; t < tabs_->count(); ++t) {
    // The cast holds because the tabs contain only what TableWidget returned; a tab of another
    // kind would break it.
    const auto* table = static_cast<const QTableWidget*>(tabs_->widget(t));
    int w = table->verticalHeader()->sizeHint().width() + 2 * table->frameWidth();
    for (int c = 0; c < table->columnCount(); ++c) w += table->columnWidth(c);
    width = std::max(width, w);
  }
  const QRect screen = owner != nullptr && owner->screen() != nullptr ? owner->screen()->availableGeometry() : QRect();
  width += 2 * layout->contentsMargins().left() + 8;
  // A table needing 1500 pixels with margins of 9 asks for 1500 + 18 + 8 = 1526, and a screen 1366
  // wide cuts that to 1326. Without an owner the rectangle is invalid and no limit applies.
  if (screen.isValid()) width = std::min(width, screen.width() - 40);
  resize(std::max(width, 600), 520);
}

const ZoneTable& ZoneTablesDialog::shownTable() const {
  // currentIndex is -1 when a tab widget has no current tab; the monthly table then stands in.
  return tables_.at(static_cast<std::size_t>(std::max(0, tabs_->currentIndex())));
}

void ZoneTablesDialog::copyShownTable() {
  QApplication::clipboard()->setText(QString::fromStdString(TabSeparatedText(shownTable())));
  copied_->setText(QStringLiteral("Copiada: ") + tabs_->tabText(tabs_->currentIndex()));
}

void ShowZoneTables(QWidget* mainWindow, const ClimateData& climate, Prompts& prompts) {
  if (!climate.climateLoaded) {
    prompts.message(mainWindow, QStringLiteral("Você deve selecionar o clima !"), QStringLiteral("Termalis"),
                    MessageIcon::Question, MessageButtons::Ok);
    return;
  }
  std::unique_ptr<ZoneTablesDialog> dialog;
  {
    WaitCursor busy;
    dialog = std::make_unique<ZoneTablesDialog>(mainWindow, AnalyseZones(climate.points));
  }
  // The pointer owns the dialog, which is therefore deleted on return instead of lingering as a
  // child of the main window until that closes.
  prompts.runDialog(*dialog);
}

}  // namespace termalis
