#include <QApplication>
#include <QFile>
#include <QTimer>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/MainWindow.h"
#include "app/TermalisApp.h"
#include "common/SystemError.h"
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

// Writes the answer to --help or --version; a write that fails is told and fails.
int Answer(const char* text) {
  if (std::fputs(text, stdout) >= 0 && std::fflush(stdout) == 0) return EXIT_SUCCESS;
  std::fprintf(stderr, "termalis: não foi possível escrever na saída padrão: %s\n", termalis::SystemErrorText(errno).c_str());
  return EXIT_FAILURE;
}

std::vector<std::string> Words(int argc, char** argv) { return {argv + std::min(argc, 1), argv + argc}; }

// Tells the user what the command line did wrong, as the tool does (code 2).
int BadUsage(const std::string& problem) {
  std::fprintf(stderr, "termalis: %s\nUse termalis --help para ver o uso.\n", problem.c_str());
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  // Help and version need no display: they are answered before Qt starts.
  const termalis::CommandLine before = termalis::ReadCommandLine(Words(argc, argv));
  if (before.action == termalis::CommandLine::Action::Help) {
    return Answer(termalis::ProgramHelp);
  }
  if (before.action == termalis::CommandLine::Action::Version) {
    return Answer(termalis::ProgramVersion);
  }

  const QtMessageHandler usual = qInstallMessageHandler(StartUpMessages);
  QApplication application(argc, argv);
  qInstallMessageHandler(usual);
  // What is left once Qt has taken its own options (-platform, -style...).
  const termalis::CommandLine line = termalis::ReadCommandLine(Words(argc, argv));
  if (line.action == termalis::CommandLine::Action::BadUsage) return BadUsage(line.problem);
  // No display name: Qt would add it to every title the window manager shows.
  QApplication::setApplicationName(QStringLiteral("TERMALIS"));
  termalis::QtPrompts prompts;
  termalis::TermalisApp termalis(prompts);
  termalis::MainWindow& window = termalis.mainWindow();
  window.show();
  if (!line.file.empty()) {
    // Once the window is up, so that the busy cursor and any message show over it.
    const QString file = QFile::decodeName(QByteArray::fromStdString(line.file));
    QTimer::singleShot(0, &window, [&window, file] { window.openFile(file); });
  }
  return QApplication::exec();
}
