#pragma once

#include <string>

#include "platform/ChartExport.h"
#include "report/Report.h"

namespace termalis {

// The report of the climate (zones shown, and the adaptive analysis of the
// same file when it could be read again) as an A4 PDF: what the window's
// "Relatório..." and termalis-cli report both write.
ExportResult ExportReport(const std::string& path, const ChartGridTables& tables, const ClimateData& climate,
                          const ReportFacts& facts, const ReportAdaptive* adaptive);

}  // namespace termalis
