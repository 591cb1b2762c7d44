#include <QApplication>

#include "app/MainWindow.h"
#include "app/TermalisApp.h"
#include "platform/Prompts.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QApplication::setApplicationName(QStringLiteral("TERMALIS"));
  QApplication::setApplicationDisplayName(QStringLiteral("Termalis"));
  termalis::QtPrompts prompts;
  termalis::TermalisApp termalis(prompts);
  termalis.mainWindow().show();
  return QApplication::exec();
}
