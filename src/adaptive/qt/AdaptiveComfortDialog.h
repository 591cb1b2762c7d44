#pragma once

#include <QDialog>
#include <QString>

#include <memory>

#include "adaptive/AdaptiveComfort.h"

class QComboBox;
class QLabel;
class QTableWidget;

namespace termalis {

class Prompts;
struct ClimateData;

// "Conforto Adaptativo": the adaptive comfort of every hour of the loaded
// year, under the model chosen in the dialog: the band shares of the year
// and of each month, and the chart.
class AdaptiveComfortDialog : public QDialog {
  Q_OBJECT
public:
  AdaptiveComfortDialog(QWidget* owner, const HourlyDryBulbs& hours, const QString& caption);

  const AdaptiveResult& result() const { return *result_; }
  const HourlyDryBulbs& hours() const { return hours_; }
  const std::string& caption() const { return caption_; }

private:
  void analyse(AdaptiveModel model);

  HourlyDryBulbs hours_;
  std::string caption_;
  std::unique_ptr<AdaptiveResult> result_;
  QComboBox* model_;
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
