#pragma once

#include <QDialog>

#include "comfort/ResultsText.h"

namespace termalis {

// "RESULTA": the verdicts of Fanger and ASHRAE beside the inputs. OK closes it
// with 1, Salvar with 99, Esc or the window's close button with 0; every
// result but 1 has the evaluation saved.
class ResultsDialog : public QDialog {
  Q_OBJECT
public:
  static constexpr int SaveResult = 99;

  ResultsDialog(QWidget* owner, const ResultsTransfer& texts);
};

}  // namespace termalis
