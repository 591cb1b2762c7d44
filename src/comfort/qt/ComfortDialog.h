#pragma once

#include <QString>
#include <QWidget>

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "comfort/ComfortCalculation.h"
#include "comfort/ComfortTables.h"
#include "comfort/ResultsText.h"
#include "comfort/qt/SaveResults.h"
#include "platform/WindowMessages.h"

class QButtonGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace termalis {

class DialogUnits;
class FilteredEdit;
class Prompts;

// The clothing question of Cálculo and Carta, asked in a message box owned
// by the window.
class PromptedQuestions : public ComfortQuestions {
public:
  PromptedQuestions(QWidget* owner, Prompts& prompts) : owner_(owner), prompts_(prompts) {}
  bool continueWithoutClothing() override;

private:
  QWidget* owner_;
  Prompts& prompts_;
};

// "PRINCIPAL", the comfort evaluation: clothing, activity and environment of
// one person, with Cálculo (results and results file), Carta (the comfort-zone
// chart) and Sair (back to the start). A modeless child of the main window's
// client area, of the window class "PMVFilha". Its controls update it
// themselves, before their click or key ends; it needs no main window for that.
class ComfortDialog : public QWidget, public MessageReceiver {
  Q_OBJECT
public:
  // Reads and sets the process-wide comfort values.
  ComfortDialog(QWidget* clientArea, MainWindowLink mainWindow, ComfortValues& values, Prompts& prompts);
  ~ComfortDialog() override;

  bool receiveMessage(int message) override;

  // What Carta (97) does: the comfort-zone button, set by whoever also
  // provides the comfort-zone chart. Without one Carta does nothing.
  void setChartButton(std::function<void()> action) { chartButton_ = std::move(action); }
  // The results file the saves append to, as if the first save had chosen it.
  void setResultsFile(const QString& path);
  // Field 1313 as Cálculo reads it (its selected part, if any).
  std::string airVelocityText() const;
  // Clears the environment values of the evaluation, as Carta does first.
  void clearEnvironmentValues();
  // A refusal: a message box with the caption "Termalis" and an exclamation.
  void refuse(const std::string& message);

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  // The controls of "PRINCIPAL", group by group, in the order they are made.
  void buildControls();
  void buildFrames(const DialogUnits& du);               // 102, 103, 104
  void buildClothingControls(const DialogUnits& du);     // 1101..1121, 93 and its unit
  void buildActivityControls(const DialogUnits& du);     // 1201..1207, 94 and its unit
  void buildEnvironmentControls(const DialogUnits& du);  // 1311..1313 with their labels
  void buildHumidityControls(const DialogUnits& du);     // 1305..1307 with 1314..1316
  // 98, 97 and 96, in that order.
  std::array<QWidget*, 3> buildButtons(const DialogUnits& du);
  // Below the frames: the results file the saves go to, and Ver Resultados.
  void buildResultsFileRow(const DialogUnits& du);
  void showResultsFile();
  void viewResults();
  void setControlTabOrder(const std::array<QWidget*, 3>& buttons);
  void takeChecklist();
  void takeActivityChoice();
  void takeTypedClothing();
  void takeTypedActivity();
  void clearActivityButtons();
  void chooseHumidityMeasure(int index);
  void calculate();
  void leave();

  QString readEnvironmentField(int index) const;
  ComfortEntries entries() const;
  GarmentTicks garmentTicks() const;
  ActivityChoice activityChoice() const;

  MainWindowLink mainWindow_;
  ComfortValues& values_;
  Prompts& prompts_;
  std::function<void()> chartButton_;

  std::array<QCheckBox*, 21> garments_{};
  std::array<QRadioButton*, 7> activities_{};
  QButtonGroup* activityGroup_ = nullptr;
  FilteredEdit* clothing_ = nullptr;       // 93
  FilteredEdit* metabolicRate_ = nullptr;  // 94
  std::array<FilteredEdit*, 3> environment_{};  // 1311 air, 1312 radiant, 1313 velocity
  std::array<QRadioButton*, 3> humidityButtons_{};  // 1305, 1306, 1307
  std::array<FilteredEdit*, 3> humidity_{};         // 1314, 1315, 1316

  // A QLineEdit drops its selection when it loses focus; the user's selection
  // in an environment field still decides what Cálculo and Carta read.
  std::array<std::optional<QString>, 3> keptSelection_;

  bool clothingTyped_ = false;
  bool activityTyped_ = false;
  ComfortEvaluation evaluation_;  // its clothingValue is the clo of field 93
  ResultsTransfer resultsTransfer_;
  ResultsFileChoice resultsFile_;
  QLabel* resultsFileLabel_ = nullptr;
  bool closed_ = false;
};

}  // namespace termalis
