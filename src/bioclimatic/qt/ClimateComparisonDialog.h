#pragma once

#include <QDialog>
#include <QString>

#include "bioclimatic/ZoneTables.h"

class QLabel;
class QTableWidget;

namespace termalis {

class Prompts;
struct ClimateData;

// "Comparar Climas": the fifteen figures of the climate on the chart (A) and
// of the one compared with it (B) side by side with B - A, as termalis-cli
// compare gives them (ComparisonTable). "Copiar" puts the table on the
// clipboard as a Portuguese spreadsheet pastes it (TabSeparatedText).
class ClimateComparisonDialog : public QDialog {
  Q_OBJECT
public:
  // nameA and nameB: the files, shown above the table.
  ClimateComparisonDialog(QWidget* owner, const ClimateData& a, const ClimateData& b, const QString& nameA,
                          const QString& nameB);

  const ZoneTable& table() const { return table_; }
  // Puts the table on the clipboard, as "Copiar" does.
  void copyTable();

private:
  ZoneTable table_;
  QLabel* copied_ = nullptr;
};

// Shows the comparison of the two climates' points.
void ShowClimateComparison(QWidget* mainWindow, const ClimateData& a, const ClimateData& b, const QString& nameA,
                           const QString& nameB, Prompts& prompts);

}  // namespace termalis
