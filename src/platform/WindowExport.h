#pragma once

#include <QStringList>

#include <functional>

#include "draw/DrawingSurface.h"

class QWidget;

namespace termalis {

class Prompts;

// The save dialog's filters of a chart export: PNG, SVG and PDF.
QStringList ChartExportFilters();

// Asks for a file and writes the chart of widthUnits x heightUnits units
// into it in the format of its extension, at the scale the tool uses when
// none is given, then tells the user which file was written, or why none
// was. Returns true when the file was written.
bool ExportChartFromWindow(QWidget* owner, Prompts& prompts, int widthUnits, int heightUnits,
                           const std::function<void(DrawingSurface&)>& paint);

}  // namespace termalis
