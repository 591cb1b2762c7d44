#include <QApplication>

#include <cstdio>
#include <cstdlib>

#include "app/MainWindow.h"
#include "app/TermalisApp.h"
#include "platform/Prompts.h"

namespace {

// Until the window system is up, Qt's failure to reach a display ends in
// English advice to reinstall; the user is told in Portuguese instead.
void StartUpMessages(QtMsgType type, const QMessageLogContext&, const QString&) {
  if (type != QtFatalMsg) return;  // the warnings that lead to it say the same in English
  const QByteArray display = qgetenv("DISPLAY");
  if (display.isEmpty()) {
    std::fputs("termalis: o Termalis precisa de uma sessão gráfica: nenhuma tela foi indicada "
               "(a variável DISPLAY está vazia).\n", stderr);
  } else {
    std::fprintf(stderr, "termalis: o Termalis precisa de uma sessão gráfica: não foi possível "
                         "abrir a tela %s.\n", display.constData());
  }
  std::_Exit(EXIT_FAILURE);
}

}  // namespace

int main(int argc, char** argv) {
  const QtMessageHandler usual = qInstallMessageHandler(StartUpMessages);
  QApplication application(argc, argv);
  qInstallMessageHandler(usual);
  // No display name: Qt would add it to every title the window manager shows.
  QApplication::setApplicationName(QStringLiteral("TERMALIS"));
  termalis::QtPrompts prompts;
  termalis::TermalisApp termalis(prompts);
  termalis.mainWindow().show();
  return QApplication::exec();
}
