#pragma once

#include <QDialog>
#include <QString>

#include <vector>

#include "comfort/ResultsFile.h"

class QTableWidget;

namespace termalis {

class Prompts;

// "Ver Resultados": the records of a results file, one row each, its values
// as the file writes them; Copiar puts the table on the clipboard as a
// spreadsheet in Portuguese pastes it (tabs, decimal commas).
class ResultsTableDialog : public QDialog {
  Q_OBJECT
public:
  ResultsTableDialog(QWidget* owner, const QString& path, const std::vector<ResultsFileRecord>& records);

private:
  void copyTable() const;

  QTableWidget* records_;
};

// Reads the results file through the core's reader and shows its records; a
// file that cannot be read, or is not a results file, is named in a message
// and no table is shown.
void ShowResultsTable(QWidget* owner, Prompts& prompts, const QString& path);

}  // namespace termalis
