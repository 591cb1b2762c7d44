#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <optional>

#include "analysis/StandardComfort.h"
#include "comfort/ComfortCalculation.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QTableWidget;

namespace termalis {

class FilteredEdit;
class Prompts;

// What the dialog hands to a comfort chart: the standard's zone for the
// met, clo and air speed typed, and its removal.
struct StandardZoneHooks {
  std::function<void(analysis::ComfortStandard, const analysis::StandardZoneInputs&)> draw;
  std::function<void()> clear;
};

// "Conforto pelas Normas": one person's comfort as ISO 7730:2005 or ASHRAE
// 55-2023 computes it (PMV, PPD, SET, cooling effect, categories, the
// verdict with the limits broken, the local discomfort measured), beside
// the design's own PMV, PPD and SET for the same inputs. "Calcular" reads
// the fields (a decimal comma enters as the point), "Copiar" puts what is
// shown on the clipboard and, given a chart, "Desenhar na carta de conforto"
// draws the standard's zone on it.
class StandardComfortDialog : public QDialog {
  Q_OBJECT
public:
  // Prefilled from the design's comfort values when they hold a rate (in
  // met, clo and m/s); otherwise an office: 1.1 met, 0.5 clo, 0.1 m/s.
  StandardComfortDialog(QWidget* owner, const ComfortValues& design, Prompts& prompts,
                        StandardZoneHooks chart = {});

  void setStandard(analysis::ComfortStandard standard);
  // The zone drawn on a chart: ISO 7730's category A, B or C by its PMV limit.
  void setZoneLimit(double pmvLimit);
  analysis::ComfortStandard standard() const;
  // Reads the fields and shows the results; a field that cannot be read is
  // named in a message (unless quiet) and the results shown are cleared.
  // True when computed.
  bool calculate(bool quiet = false);
  // The last computation; nothing before one or after a refused field.
  const std::optional<analysis::StandardComfortResult>& result() const { return result_; }
  const std::optional<CalculationResult>& designResult() const { return design_; }
  // What "Copiar" copies: the inputs, the results of both and the verdict.
  QString shownText() const;

private:
  void build(const ComfortValues& design);
  QWidget* buildInputs(const ComfortValues& design);
  QWidget* buildLocalInputs();
  QWidget* buildResults();
  // The fields in the order they are read and checked.
  std::optional<analysis::StandardComfortInput> readInputs(bool quiet);
  void showResults();
  void clearResults();
  void changeMetUnit(int index);
  void standardChanged();
  void drawOnChart();

  Prompts& prompts_;
  StandardZoneHooks chart_;
  FilteredEdit* ta_ = nullptr;
  FilteredEdit* tr_ = nullptr;
  FilteredEdit* va_ = nullptr;
  FilteredEdit* rh_ = nullptr;
  FilteredEdit* met_ = nullptr;
  QComboBox* metUnit_ = nullptr;
  FilteredEdit* clo_ = nullptr;
  QComboBox* standard_ = nullptr;
  QCheckBox* occupantControl_ = nullptr;
  QComboBox* zoneLimit_ = nullptr;  // the PMV limit of the zone drawn on a chart
  // Draught (air temperature, speed, turbulence), vertical difference,
  // floor, the four asymmetries, ankle speed.
  std::array<FilteredEdit*, 10> local_{};
  QLabel* ankleLabel_ = nullptr;
  QTableWidget* results_ = nullptr;
  QLabel* verdict_ = nullptr;
  QStringList verdictLines_;  // the verdict as copied: its title, then a line per reason
  QTableWidget* localResults_ = nullptr;
  QPushButton* calculateButton_ = nullptr;
  QPushButton* drawButton_ = nullptr;
  QPushButton* clearButton_ = nullptr;
  QLabel* note_ = nullptr;
  std::optional<analysis::StandardComfortInput> input_;
  std::optional<analysis::StandardComfortResult> result_;
  std::optional<CalculationResult> design_;
};

// Command "Conforto pelas Normas...": the dialog, modal, over the design's
// comfort values, drawing on a chart when given its hooks, with the
// standard and the zone's limit chosen when given.
void ShowStandardComfort(QWidget* owner, const ComfortValues& design, Prompts& prompts,
                         StandardZoneHooks chart = {},
                         std::optional<analysis::ComfortStandard> standard = std::nullopt, double zoneLimit = 0.5);

}  // namespace termalis
