/*
 * Lends the PDF exporter a callback that paints one page at a time, so page count, size and
 * content all come from the report code.
 */
#include "report/qt/ReportExport.h"

namespace termalis {

ExportResult ExportReport(const std::string& path, const ChartGridTables& tables, const ClimateData& climate,
                          const ReportFacts& facts, const ReportAdaptive* adaptive) {
  return ExportPdfPages(path, ReportPageCount, ReportPageWidth, ReportPageHeight, [&](DrawingSurface& surface, int page) {
    PaintReportPage(surface, page, tables, climate, facts, adaptive);
  });
}

}  // namespace termalis
