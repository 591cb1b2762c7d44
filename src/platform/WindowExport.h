#pragma once

#include <QString>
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
// was. The dialog offers `suggested` (see Prompts::saveFileName). Returns
// true when the file was written.
bool ExportChartFromWindow(QWidget* owner, Prompts& prompts, int widthUnits, int heightUnits,
                           const std::function<void(DrawingSurface&)>& paint, const QString& suggested = {});

// The file a save dialog offers for what is made of a climate: its name
// with that extension, in its folder ("/dados/SAO_PAULO.TRY", "pdf":
// "/dados/SAO_PAULO.pdf"); empty for none or standard input.
QString SuggestedFileName(const QString& climatePath, const QString& extension);

}  // namespace termalis
