#pragma once

#include <QDialog>
#include <QString>

class QLineEdit;

namespace termalis {

// "REGIAO": the PMV limit and the atmospheric pressure [kPa] of the comfort
// zone. Every display starts with an empty limit and the pressure "101".
class ComfortRegionDialog : public QDialog {
  Q_OBJECT
public:
  explicit ComfortRegionDialog(QWidget* owner);

  QString pmvLimitText() const;
  QString pressureText() const;

private:
  QLineEdit* pmvLimit_;
  QLineEdit* pressure_;
};

}  // namespace termalis
