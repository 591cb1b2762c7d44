// termalis-cli report: the bioclimatic report of a climate as an A4 PDF,
// drawn in the chart program (it needs Qt) like the charts.

#include <array>
#include <ctime>
#include <cstdlib>
#include <memory>
#include <ostream>

#include "ChartCommand.h"
#include "ClimateOptions.h"
#include "Cli.h"
#include "CliArguments.h"
#include "report/Report.h"
#include "climate/ClimatePoints.h"
#include "climate/PlotModeValidation.h"
#include "common/NumberText.h"
#include "platform/ChartExport.h"
#include "report/qt/ReportExport.h"

namespace termalis::cli {
namespace {

const char* const ReportHelp =
    "Uso: termalis-cli report ARQUIVO [--mode e parâmetros como em analyse] --out RELATORIO.pdf\n"
    "\n"
    "Escreve o relatório bioclimático do arquivo em páginas A4: a carta com as zonas e as\n"
    "porcentagens; a tabela mensal com as horas de cada mês e as estratégias por mês; o mapa\n"
    "de conforto, frio e calor por mês e hora do dia; as regras das zonas. O pé de cada\n"
    "página diz o arquivo e seu SHA-256, o formato, o local, o modo, as horas, os avisos e\n"
    "quando o relatório foi feito (SOURCE_DATE_EPOCH, se definido, dá essa hora).\n";

// The report's time: SOURCE_DATE_EPOCH when set (reproducible runs), else now.
long long ReportTime() {
  if (const char* epoch = std::getenv("SOURCE_DATE_EPOCH")) {
    // A value that is not a whole number within the limit is passed over without a message, and
    // the clock is used.
    if (const auto seconds = ReadWholeNumber(epoch, false, 253402300799LL)) return *seconds;
  }
  return static_cast<long long>(std::time(nullptr));
}

// An absent option gives two empty fields, which is how the window and month range below learn
// that it was not typed. A present one must carry two values, since both are read.
std::array<std::string, 2> RangeFields(const ParsedArguments& parsed, const std::string& option) {
  if (!parsed.has(option)) return {"", ""};
  return {parsed.value(option, 0), parsed.value(option, 1)};
}

}  // namespace

int RunReportExport(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
  std::vector<OptionSpec> specs = ClimateOptionSpecs();
  specs.push_back({"--out", 1});
  const ParsedArguments parsed = ParseArguments(arguments, specs);
  // Help is answered before the parse error is looked at, so --help works even beside a faulty
  // option.
  if (parsed.help) {
    out << ReportHelp;
    return ExitOk;
  }
  const auto usage = [&](const std::string& message) {
    err << "termalis-cli report: " << message << "\n\n" << ReportHelp;
    return ExitBadUsage;
  };
  if (!parsed.error.empty()) return usage(parsed.error);
  if (parsed.positional.size() != 1) return usage("informe um arquivo climático");
  if (!parsed.has("--out")) return usage("falta a opção --out");
  const std::string& outPath = parsed.value("--out");
  // The format is judged from the path alone, before the climate is read, so a wrong ending costs
  // no loading.
  if (ExportFormatOfPath(outPath) != ExportFormat::Pdf) {
    return usage("o relatório é um PDF: \"" + outPath + "\" não termina em .pdf");
  }
  int mode = 1;
  if (auto problem = ClimateUsageProblem(parsed, mode)) return usage(*problem);
  auto climate = std::make_unique<ClimateData>();
  auto load = std::make_unique<LoadResult>();
  const std::string& path = parsed.positional.front();
  // The digest is requested for the SHA-256 in the page foot. The loader gets err for its
  // messages, so a failure only passes its code on.
  if (const int code =
          LoadClimateFromArguments(parsed, mode, path, *climate, err, "report", load.get(), {.digest = true});
      code != ExitOk) {
    return code;
  }
  // Set only once the load has succeeded, and before the climate is handed to the export.
  climate->climateLoaded = true;
  // The parameters the load checked, for the page foot.
  const auto months = RangeFields(parsed, "--months");
  const auto days = RangeFields(parsed, "--days");
  const auto hours = RangeFields(parsed, "--hours");
  // The fields go in as first and last of months, days and hours, in that order: --months 6 8
  // alone gives "6", "8" and four empty strings. Swapping a pair would compile and select other
  // hours.
  const DayHourWindow window = DayHourWindowFromFields({months[0], months[1], days[0], days[1], hours[0], hours[1]});
  const MonthRange monthRange = MonthRangeFromFields(months);
  const ReportFacts facts = MakeReportFacts(path, mode, window, monthRange, *load, ReportTimeText(ReportTime()));
  auto tables = std::make_unique<ChartGridTables>();
  // The chart's grid is computed at 101325 Pa, whatever pressure the file gives for its site.
  ComputeChartGridTables(*tables, 101325.0);
  // The export gets a plain pointer to this result, so its owner has to live until ExportReport
  // returns.
  const auto adaptive = AdaptiveForReport(load->year.get());
  const ExportResult written = ExportReport(outPath, *tables, *climate, facts, adaptive.get());
  // A failed export ends with ExitFailed and no help text, unlike the usage faults above.
  if (!written.ok) {
    err << "termalis-cli report: " << written.message << "\n";
    return ExitFailed;
  }
  return ExitOk;
}

}  // namespace termalis::cli
