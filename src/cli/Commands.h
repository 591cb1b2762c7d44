#pragma once

#include "Command.h"

namespace termalis::cli {

// The tool's commands, each defined in its own file; ToolCommands() lists them.
extern const Command AnalyseEntry;
extern const Command CompareEntry;
extern const Command CheckEntry;
extern const Command ComfortEntry;
extern const Command ZoneEntry;
// chart and report are drawn by the chart program, which the tool starts
// with their words (ChartExportEntry and ReportExportEntry there).
extern const Command ChartEntry;
extern const Command ReportEntry;
extern const Command ExplainEntry;
extern const Command TableEntry;
extern const Command AdaptiveEntry;
extern const Command HoursEntry;
extern const Command ZoningEntry;

}  // namespace termalis::cli
