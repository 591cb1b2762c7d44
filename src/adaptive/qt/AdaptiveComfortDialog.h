#pragma once

#include <QDialog>
#include <QString>

#include <memory>

#include "adaptive/AdaptiveComfort.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QTableWidget;

namespace termalis {

class Prompts;
struct ClimateData;

// "Conforto Adaptativo": the adaptive comfort of every hour of the loaded
// year, under the model chosen in the dialog: the band shares of the year
// and of each month, and the chart. ASHRAE 55 takes the tool's options too:
// the days of the prevailing mean and the air speed, applied by "Calcular";
// "Copiar" puts the shares table on the clipboard as a spreadsheet pastes it.
class AdaptiveComfortDialog : public QDialog {
  Q_OBJECT
public:
  AdaptiveComfortDialog(QWidget* owner, const HourlyDryBulbs& hours, const QString& caption, Prompts& prompts);

  const AdaptiveResult& result() const { return *result_; }
  const HourlyDryBulbs& hours() const { return hours_; }
  const std::string& caption() const { return caption_; }

private:
  // Analyses under the model chosen and the options typed; a refused option
  // is named in a message and the table shown stays as it was.
  void calculate();
  void analyse(const AdaptiveOptions& options);
  void copyTable() const;

  HourlyDryBulbs hours_;
  std::string caption_;
  std::unique_ptr<AdaptiveResult> result_;
  Prompts& prompts_;
  QComboBox* model_;
  QLineEdit* days_;
  QLineEdit* airSpeed_;
  QLabel* heading_;
  QTableWidget* shares_;
  QWidget* chart_;
};

// Command 207 "Conforto Adaptativo...": the dialog over every hour of the
// year the chart's points were plotted from (`year`, read by that load;
// the file is not read again); without a climate on the chart it asks for
// one first, and a year without any hour with a value is named in a message.
void ShowAdaptiveComfort(QWidget* mainWindow, const QString& climatePath, const ClimateYear* year,
                         const ClimateData& climate, Prompts& prompts);

}  // namespace termalis
