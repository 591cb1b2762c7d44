/*
 * Sets two climates' yearly zone figures side by side in a read-only table that can be copied. The
 * constructor analyses both point sets and keeps the result in table_. The widget is filled from
 * that table, and copyTable later turns the same table into clipboard text, so screen and
 * clipboard share one source. ShowClimateComparison builds the dialog under a wait cursor and then
 * hands it to Prompts to run.
 */
#include "bioclimatic/qt/ClimateComparisonDialog.h"

#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <memory>

#include "bioclimatic/BioclimaticChart.h"
#include "bioclimatic/ZoneAnalysis.h"
#include "climate/ClimatePoints.h"
#include "platform/DialogWidgets.h"
#include "platform/Prompts.h"
#include "platform/WaitCursor.h"

namespace termalis {

ClimateComparisonDialog::ClimateComparisonDialog(QWidget* owner, const ClimateData& a, const ClimateData& b,
                                                 const QString& nameA, const QString& nameB)
    : QDialog(owner) {
  setObjectName(QStringLiteral("Comparar"));
  setWindowTitle(QStringLiteral("Comparar Climas"));
  table_ = ComparisonTable(AnalyseZones(a.points).year, AnalyseZones(b.points).year);

  auto* layout = new QVBoxLayout(this);
  auto* files = new QLabel(QStringLiteral("A: %1\nB: %2 (em azul na carta)").arg(nameA, nameB), this);
  files->setObjectName(QStringLiteral("files"));
  files->setTextInteractionFlags(Qt::TextSelectableByMouse);
  layout->addWidget(files);

  // Column 0 of the table holds the row names, which become the vertical header, so the widget has
  // one column fewer and cell c reads row[c + 1]. With four table columns, c runs from 0 to 2 and
  // reads texts 1 to 3.
  const int columns = static_cast<int>(table_.columns.size()) - 1;
  auto* widget = new QTableWidget(static_cast<int>(table_.rows.size()), columns, this);
  widget->setObjectName(QStringLiteral("table"));
  widget->setEditTriggers(QAbstractItemView::NoEditTriggers);
  QStringList headings, rowHeadings;
  for (int c = 0; c < columns; ++c) {
    headings << QString::fromStdString(table_.columns[static_cast<std::size_t>(c) + 1]) + QStringLiteral(" (%)");
  }
  widget->setHorizontalHeaderLabels(headings);
  for (std::size_t r = 0; r < table_.rows.size(); ++r) {
    const auto& row = table_.rows[r];
    rowHeadings << QString::fromStdString(row[0]);
    for (int c = 0; c < columns; ++c) {
      auto* item = new QTableWidgetItem(QString::fromStdString(row[static_cast<std::size_t>(c) + 1]));
      item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      widget->setItem(static_cast<int>(r), c, item);
    }
  }
  widget->setVerticalHeaderLabels(rowHeadings);
  widget->resizeColumnsToContents();
  widget->resizeRowsToContents();
  layout->addWidget(widget);

  copied_ = new QLabel(this);
  QPushButton* copy = AddCopyAndCloseButtons(*this, *layout, copied_);
  connect(copy, &QPushButton::clicked, this, &ClimateComparisonDialog::copyTable);

  // The headers' size hints and the fitted columns and rows add up to a size that shows the whole
  // table without scrolling. This has to follow the resize calls above, since before them the
  // widths and heights are only defaults.
  int width = widget->verticalHeader()->sizeHint().width() + 2 * widget->frameWidth() + 8;
  for (int c = 0; c < columns; ++c) width += widget->columnWidth(c);
  int height = widget->horizontalHeader()->sizeHint().height() + 2 * widget->frameWidth() + 4;
  for (int r = 0; r < widget->rowCount(); ++r) height += widget->rowHeight(r);
  widget->setMinimumSize(width, height);
}

void ClimateComparisonDialog::copyTable() {
  // The text comes from table_, not from the widget, so the " (%)" added to the headings on screen
  // is not part of what is copied.
  QApplication::clipboard()->setText(QString::fromStdString(TabSeparatedText(table_)));
  copied_->setText(QStringLiteral("Copiada"));
}

void ShowClimateComparison(QWidget* mainWindow, const ClimateData& a, const ClimateData& b, const QString& nameA,
                           const QString& nameB, Prompts& prompts) {
  std::unique_ptr<ClimateComparisonDialog> dialog;
  {
    // The inner block ends the wait cursor before the dialog runs; without it the cursor would
    // stay busy while the user reads the table.
    WaitCursor busy;
    dialog = std::make_unique<ClimateComparisonDialog>(mainWindow, a, b, nameA, nameB);
  }
  prompts.runDialog(*dialog);
}

}  // namespace termalis
