#pragma once

#include <QDialog>

#include <vector>

#include "bioclimatic/ZoneTables.h"

class QLabel;
class QTabWidget;
class QTableWidget;

namespace termalis {

class Prompts;
struct ClimateData;
struct ZoneAnalysis;

// "Tabelas": the zone analysis of the loaded points in tables, a tab each:
// the month x strategy table of the report's monthly page, then the month x
// hour maps of comfort, cold and heat, shaded as the report shades them.
// The numbers show with "." as everywhere in the program; "Copiar" puts the
// table of the tab shown on the clipboard as a Portuguese spreadsheet pastes
// it into columns (TabSeparatedText: tabs, decimal comma).
class ZoneTablesDialog : public QDialog {
  Q_OBJECT
public:
  ZoneTablesDialog(QWidget* owner, const ZoneAnalysis& zones);

  // The tables in the order of the tabs.
  const std::vector<ZoneTable>& tables() const { return tables_; }
  // The table of the tab shown.
  const ZoneTable& shownTable() const;
  // Puts the shown table on the clipboard, as "Copiar" does.
  void copyShownTable();

private:
  std::vector<ZoneTable> tables_;
  QTabWidget* tabs_ = nullptr;
  QLabel* copied_ = nullptr;
};

// Command "Tabelas...": the tables of the loaded points; without a loaded
// climate it asks for one first, as "Porcentagem" does.
void ShowZoneTables(QWidget* mainWindow, const ClimateData& climate, Prompts& prompts);

}  // namespace termalis
