#pragma once

#include "cli/Command.h"

namespace termalis::cli {

// The chart program's commands: termalis-cli chart (its words without
// "chart") and report (the program's "report"), drawn in this process.
// Fonts need a QGuiApplication, which the chart program's main() creates
// before running them.
extern const Command ChartExportEntry;
extern const Command ReportExportEntry;

}  // namespace termalis::cli
