#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace termalis::cli {

// termalis-cli chart, drawn in this process: its arguments (without "chart"),
// its messages and its exit code. Fonts need a QGuiApplication, which the
// chart program's main() creates before calling it.
int RunChartExport(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);

// termalis-cli report, drawn in this process (the chart program's "report").
int RunReportExport(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);

}  // namespace termalis::cli
