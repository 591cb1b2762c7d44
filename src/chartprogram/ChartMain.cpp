// termalis-cli-chart: the chart export of termalis-cli, the one command that
// needs Qt, in a program of its own so that the tool itself starts without
// it. termalis-cli runs it for "termalis-cli chart ARGUMENTS" with the same
// arguments and passes its output and exit code on.

#include <QGuiApplication>

#include <csignal>
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "chartprogram/ChartCommand.h"

int main(int argc, char** argv) {
  // The chart is drawn off screen: no display is needed, whatever platform
  // the environment asks of Qt (xcb from a desktop session with no display
  // left would end the program before it drew).
  qputenv("QT_QPA_PLATFORM", "offscreen");
  // A write past a file-size limit fails (EFBIG) and is reported with the
  // file's name, the file left whole or absent, instead of ending the program
  // half way.
  std::signal(SIGXFSZ, SIG_IGN);
  // Qt's own notices (a missing runtime folder and the like) are not the
  // tool's output; its errors are reported by the command itself.
  qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtFatalMsg) std::fputs(qPrintable(message + '\n'), stderr);
  });
  int qtArgc = 1;
  char name[] = "termalis-cli";
  char* qtArgv[] = {name, nullptr};
  const QGuiApplication application(qtArgc, qtArgv);
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  using namespace termalis::cli;
  CommandOutput output(std::cout, std::cerr);
  // termalis-cli report comes as "report ARGUMENTS", chart as its arguments alone.
  if (!arguments.empty() && arguments.front() == ReportExportEntry.name) {
    return output.finish(RunCommand(ReportExportEntry, {arguments.begin() + 1, arguments.end()}, output.out(),
                                    output.err()));
  }
  return output.finish(RunCommand(ChartExportEntry, arguments, output.out(), output.err()));
}
