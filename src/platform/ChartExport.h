#pragma once

#include <functional>
#include <optional>
#include <string>

#include "draw/DrawingSurface.h"

namespace termalis {

enum class ExportFormat { Png, Pdf, Svg };

// The format named by the file's extension (.png, .pdf, .svg, any case).
std::optional<ExportFormat> ExportFormatOfPath(const std::string& path);

// The scale a chart is exported at when none is asked for: one pixel per
// chart unit in a PNG, two points per unit in a PDF or SVG.
double DefaultExportScale(ExportFormat format);

struct ExportResult {
  bool ok = true;
  std::string message;  // for a failure: names the file and the reason
};

// Paints a chart of widthUnits x heightUnits chart units on white into the
// file, each unit scaleX device units across and scaleY down.
ExportResult ExportChart(const std::string& path, ExportFormat format, int widthUnits,
                         int heightUnits, double scaleX, double scaleY,
                         const std::function<void(DrawingSurface&)>& paint);

// Paints `pages` A4 pages of widthUnits x heightUnits units each into a PDF
// file (page numbers from 0), written as a chart is: to a temporary that
// replaces the target only when complete.
ExportResult ExportPdfPages(const std::string& path, int pages, int widthUnits, int heightUnits,
                            const std::function<void(DrawingSurface&, int)>& paint);

}  // namespace termalis
