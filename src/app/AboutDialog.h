#pragma once

#include <QDialog>

namespace termalis {

// "ABOUT": the program's name, version and team.
class AboutDialog : public QDialog {
  Q_OBJECT
public:
  explicit AboutDialog(QWidget* owner);
};

}  // namespace termalis
