// termalis-cli report: the bioclimatic report of a climate as an A4 PDF,
// drawn in the chart program (it needs Qt) like the charts.

#include <sys/stat.h>

#include <array>
#include <string_view>
#include <ctime>
#include <cstdlib>
#include <memory>
#include <ostream>

#include "chartprogram/ChartCommand.h"
#include "analysis/AdaptiveRequest.h"
#include "cli/ClimateOptions.h"
#include "report/Report.h"
#include "climate/ClimatePoints.h"
#include "climate/PlotModeValidation.h"
#include "common/NumberText.h"
#include "platform/ChartExport.h"
#include "report/qt/ReportExport.h"

namespace termalis::cli {
namespace {

// Runs the report command inside the Qt process: the words are checked, one climate is loaded, and
// its facts, chart grid and adaptive result go to ExportReport, which writes the PDF.
// RunReportExport drives the steps, and their order matters, because later ones dereference values
// that ReportUsageProblem has already accepted. The help text is built apart from this, at compile
// time, from the same ReportPages list, so its page numbers follow the list's order.
constexpr std::string_view ReportHelpHead =
    "Uso: termalis-cli report ARQUIVO [--mode e parâmetros como em analyse] [--air-speed V]\n"
    "                         --out RELATORIO.pdf\n"
    "\n"
    "Escreve o relatório bioclimático do arquivo em páginas A4:\n";
constexpr std::string_view ReportHelpTail =
    "\n"
    "  --air-speed V  o conforto adaptativo com ar em movimento: 0.6, 0.9 ou 1.2 m/s elevam os\n"
    "                 limites superiores como em adaptive\n"
    "\n"
    "O pé de cada página diz o arquivo e seu SHA-256, o formato, o local, o modo, as horas, os\n"
    "avisos (entre eles o de uma estação cuja pressão fica a mais de 3 % da carta) e quando o\n"
    "relatório foi feito (SOURCE_DATE_EPOCH, se definido, dá essa hora).\n";

// "  1  Title\n       contents\n" for each page, its number from 1.
constexpr std::size_t PageLineLength(std::size_t index, const ReportPageInfo& page) {
  // The terms mirror the pieces ReportHelpText writes, in order: indent, page number, gap, title,
  // line break, seven spaces, contents, line break. Page 1 with a 5-letter title and 20 letters of
  // contents takes 2+1+2+5+1+7+20+1 = 39. A change on either side needs the other: too small a sum
  // stops the compilation, too large a one leaves NUL characters at the end of the help.
  return 2 + (index + 1 >= 10 ? 2 : 1) + 2 + page.title.size() + 1 + 7 + page.contents.size() + 1;
}

constexpr std::size_t ReportHelpLength() {
  std::size_t length = ReportHelpHead.size() + ReportHelpTail.size();
  for (std::size_t i = 0; i < ReportPages.size(); ++i) length += PageLineLength(i, ReportPages[i]);
  return length;
}

// The help with the pages as the report draws them, made once at compile time.
constexpr std::array<char, ReportHelpLength()> ReportHelpText() {
  std::array<char, ReportHelpLength()> text{};
  std::size_t at = 0;
  // Taking a string_view drops the literal's closing NUL, so none lands between the pieces.
  const auto put = [&](std::string_view part) {
    for (const char c : part) text[at++] = c;
  };
  put(ReportHelpHead);
  for (std::size_t i = 0; i < ReportPages.size(); ++i) {
    put("  ");
    const std::size_t number = i + 1;
    // Page 9 writes "9" alone, page 12 writes "1" and then "2". Two digits are the limit here and
    // in PageLineLength.
    if (number >= 10) text[at++] = static_cast<char>('0' + number / 10);
    text[at++] = static_cast<char>('0' + number % 10);
    put("  ");
    put(ReportPages[i].title);
    put("\n       ");
    put(ReportPages[i].contents);
    put("\n");
  }
  put(ReportHelpTail);
  return text;
}

constexpr auto ReportHelpChars = ReportHelpText();
// The length is given because the array has no closing NUL; the view stays valid because the array
// lasts as long as the program.
constexpr std::string_view ReportHelp{ReportHelpChars.data(), ReportHelpChars.size()};

// The report's time: SOURCE_DATE_EPOCH when set (reproducible runs), else now.
long long ReportTime() {
  if (const char* epoch = std::getenv("SOURCE_DATE_EPOCH")) {
    // A value ReadWholeNumber does not accept falls through to the clock instead of failing the
    // report.
    if (const auto seconds = ReadWholeNumber(epoch, false, 253402300799LL)) return *seconds;
  }
  return static_cast<long long>(std::time(nullptr));
}

// The two ends of a range option, or two empty strings when it was not given, so that FactsOf can
// fill its six fields without asking which options are there.
std::array<std::string, 2> RangeFields(const ParsedArguments& parsed, const std::string& option) {
  if (!parsed.has(option)) return {"", ""};
  return {parsed.value(option, 0), parsed.value(option, 1)};
}

std::vector<OptionSpec> ReportOptions(const std::vector<std::string>&) {
  std::vector<OptionSpec> specs = ClimateOptionSpecs();
  specs.push_back({"--out", 1});
  specs.push_back({"--air-speed", 1});
  return specs;
}

// The usage fault of the words, if any; sets the mode.
std::optional<std::string> ReportUsageProblem(const ParsedArguments& parsed, int& mode) {
  // The first fault found is the one reported. The mode is touched only by the last check, so the
  // caller gives it a starting value.
  if (parsed.positional.size() != 1) return "informe um arquivo climático";
  if (!parsed.has("--out")) return "falta a opção --out";
  const std::string& outPath = parsed.value("--out");
  if (ExportFormatOfPath(outPath) != ExportFormat::Pdf) {
    return "o relatório é um PDF: \"" + outPath + "\" não termina em .pdf";
  }
  // This check is what lets RunReportExport dereference the same lookup without testing it.
  if (parsed.has("--air-speed") && !AdaptiveAirSpeedNamed(parsed.value("--air-speed"))) {
    return InvalidAdaptiveAirSpeedMessage(parsed.value("--air-speed"));
  }
  return ClimateUsageProblem(parsed, mode);
}

// What the page foot says: the file, the mode with the parameters the load
// checked, the load itself and the report's time.
ReportFacts FactsOf(const ParsedArguments& parsed, const std::string& path, int mode, const LoadResult& load) {
  const auto months = RangeFields(parsed, "--months");
  const auto days = RangeFields(parsed, "--days");
  const auto hours = RangeFields(parsed, "--hours");
  // The order is fixed: both months, both days, both hours. Months 3 to 5 alone give {"3", "5",
  // "", "", "", ""}.
  const DayHourWindow window = DayHourWindowFromFields({months[0], months[1], days[0], days[1], hours[0], hours[1]});
  const MonthRange monthRange = MonthRangeFromFields(months);
  return MakeReportFacts(path, mode, window, monthRange, load, ReportTimeText(ReportTime()));
}

// True when both paths name one existing file (through links, or as the
// same file twice).
bool SameExistingFile(const std::string& a, const std::string& b) {
  struct stat first {}, second {};
  // A failed stat gives false, so an output that does not exist yet passes. The device is compared
  // too, since inode numbers repeat between file systems.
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
  // The grid is computed for one fixed pressure, not the station's; the help promises a notice
  // when the two differ by more than 3 %.
  ComputeChartGridTables(*tables, 101325.0);
  AdaptiveOptions options;
  if (context.parsed.has("--air-speed")) options.airSpeed = *AdaptiveAirSpeedNamed(context.parsed.value("--air-speed"));
  // The result is held here because ExportReport gets only a bare pointer to it.
  const auto adaptive = AdaptiveForReport(load->year.get(), options);
  const ExportResult written = ExportReport(outPath, *tables, *climate, facts, adaptive.get());
  return written.ok ? ExitOk : context.failed(written.message);
}

}  // namespace

// The name must stay the word RunReport puts before the arguments: main() compares against it to
// tell a report from a chart.
constinit const Command ReportExportEntry = {
    .name = "report",
    .help = ReportHelp,
    .options = ReportOptions,
    .run = RunReportExport,
};

}  // namespace termalis::cli
