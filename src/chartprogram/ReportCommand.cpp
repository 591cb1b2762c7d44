// termalis-cli report: the bioclimatic report of a climate as an A4 PDF,
// drawn in the chart program (it needs Qt) like the charts.

#include <sys/stat.h>

#include <array>
#include <ctime>
#include <cstdlib>
#include <memory>
#include <ostream>

#include "chartprogram/ChartCommand.h"
#include "cli/ClimateOptions.h"
#include "report/Report.h"
#include "climate/ClimatePoints.h"
#include "climate/PlotModeValidation.h"
#include "common/NumberText.h"
#include "platform/ChartExport.h"
#include "report/qt/ReportExport.h"

namespace termalis::cli {
namespace {

constexpr const char* ReportHelp =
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
    if (const auto seconds = ReadWholeNumber(epoch, false, 253402300799LL)) return *seconds;
  }
  return static_cast<long long>(std::time(nullptr));
}

std::array<std::string, 2> RangeFields(const ParsedArguments& parsed, const std::string& option) {
  if (!parsed.has(option)) return {"", ""};
  return {parsed.value(option, 0), parsed.value(option, 1)};
}

std::vector<OptionSpec> ReportOptions(const std::vector<std::string>&) {
  std::vector<OptionSpec> specs = ClimateOptionSpecs();
  specs.push_back({"--out", 1});
  return specs;
}

// The usage fault of the words, if any; sets the mode.
std::optional<std::string> ReportUsageProblem(const ParsedArguments& parsed, int& mode) {
  if (parsed.positional.size() != 1) return "informe um arquivo climático";
  if (!parsed.has("--out")) return "falta a opção --out";
  const std::string& outPath = parsed.value("--out");
  if (ExportFormatOfPath(outPath) != ExportFormat::Pdf) {
    return "o relatório é um PDF: \"" + outPath + "\" não termina em .pdf";
  }
  return ClimateUsageProblem(parsed, mode);
}

// What the page foot says: the file, the mode with the parameters the load
// checked, the load itself and the report's time.
ReportFacts FactsOf(const ParsedArguments& parsed, const std::string& path, int mode, const LoadResult& load) {
  const auto months = RangeFields(parsed, "--months");
  const auto days = RangeFields(parsed, "--days");
  const auto hours = RangeFields(parsed, "--hours");
  const DayHourWindow window = DayHourWindowFromFields({months[0], months[1], days[0], days[1], hours[0], hours[1]});
  const MonthRange monthRange = MonthRangeFromFields(months);
  return MakeReportFacts(path, mode, window, monthRange, load, ReportTimeText(ReportTime()));
}

// True when both paths name one existing file (through links, or as the
// same file twice).
bool SameExistingFile(const std::string& a, const std::string& b) {
  struct stat first {}, second {};
  return ::stat(a.c_str(), &first) == 0 && ::stat(b.c_str(), &second) == 0 && first.st_dev == second.st_dev &&
         first.st_ino == second.st_ino;
}

int RunReportExport(const CommandContext& context) {
  int mode = 1;
  if (auto problem = ReportUsageProblem(context.parsed, mode)) return context.usage(*problem);
  auto climate = std::make_unique<ClimateData>();
  auto load = std::make_unique<LoadResult>();
  const std::string& path = context.parsed.positional.front();
  const std::string& outPath = context.parsed.value("--out");
  // Written over its own climate, the report would leave neither.
  if (path != StandardInputPath && SameExistingFile(path, outPath)) {
    return context.failed("Arquivo " + outPath +
                          ": é o próprio arquivo climático do relatório; grave o relatório com outro nome");
  }
  if (const int code = LoadClimateFromArguments(context, mode, path, *climate, load.get(), {.digest = true});
      code != ExitOk) {
    return code;
  }
  climate->climateLoaded = true;
  const ReportFacts facts = FactsOf(context.parsed, path, mode, *load);
  auto tables = std::make_unique<ChartGridTables>();
  ComputeChartGridTables(*tables, 101325.0);
  const auto adaptive = AdaptiveForReport(load->year.get());
  const ExportResult written = ExportReport(outPath, *tables, *climate, facts, adaptive.get());
  return written.ok ? ExitOk : context.failed(written.message);
}

}  // namespace

constinit const Command ReportExportEntry = {
    .name = "report",
    .help = ReportHelp,
    .options = ReportOptions,
    .run = RunReportExport,
};

}  // namespace termalis::cli
