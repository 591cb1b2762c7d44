// termalis-cli zoning: the Brazilian bioclimatic zone of a climate file's
// year (NBR 15220-3:2024), with the NBR 15575 interval and the shares of the
// chart's strategies beside it; year by year for a station file of several
// years and over several files.

#include <map>
#include <memory>
#include <ostream>

#include "AssessmentText.h"
#include "ClimateOptions.h"
#include "Commands.h"
#include "TableWriter.h"
#include "analysis/ZoningColumns.h"
#include "analysis/ClimateColumns.h"
#include "bioclimatic/ZoneAnalysis.h"
#include "bioclimatic/ZonePercentages.h"
#include "common/NumberText.h"
#include "common/Utf8.h"

namespace termalis::cli {
namespace {

// The limits quoted here are text only. BioclimaticZoneOf decides the zone, so the two have to be
// kept in step by hand.
constexpr const char* ZoningHelp =
    "Uso: termalis-cli zoning ARQUIVO... [--year N] [--station CÓDIGO] [--format text|json|csv|csv-pt]\n"
    "\n"
    "A zona bioclimática brasileira do clima de cada arquivo (ABNT NBR 15220-3:2024: 1R, 1M,\n"
    "2R, 2M, 3A a 6B), pelos critérios publicados da norma sobre as médias anuais do ano do\n"
    "arquivo: a temperatura média de bulbo seco dá o número (abaixo de 18.8 °C zona 1; 20.9,\n"
    "22.9, 25.0 e 27.0 °C os limites seguintes); a umidade relativa média separa A (úmida) de\n"
    "B (seca) nas zonas 3 a 6 (acima de 73.2, 70.3, 68.7 e 66.8 %); o local, R (inverno\n"
    "rigoroso) de M (moderado) nas zonas 1 e 2. Diz os valores que decidiram a zona e a\n"
    "distância de cada um ao seu limite, a cidade de referência da zona mais próxima, o\n"
    "intervalo da ABNT NBR 15575-1:2021 (temperatura média anual abaixo de 25 °C, de 25 a\n"
    "27 °C, a partir de 27 °C) com a faixa de temperatura operativa que ele conta, e as\n"
    "porcentagens das estratégias da carta bioclimática no mesmo ano.\n"
    "É a zona do clima do arquivo, não a zona oficial do município (ABNT TR 15220-3-1).\n"
    "\n"
    "Um arquivo de estação com vários anos dá a zona de cada ano (--year N, só a de um);\n"
    "--station escolhe a estação de um .zip de estações do INMET, como nos outros comandos.\n"
    "com vários arquivos ou anos, diz também quantas vezes cada zona ocorre.\n"
    "--format csv e csv-pt dão uma linha por arquivo e ano; json, uma lista de registros.\n"
    "ARQUIVO \"-\" lê da entrada padrão.\n";

std::vector<OptionSpec> ZoningOptions(const std::vector<std::string>&) {
  return {{"--year", 1}, {"--station", 1}, {"--format", 1}};
}

// One year of one file, zoned; or why it could not be.
struct ZonedYear {
  // The path and the station year are set before loading, so a failed year can still be named in
  // the output.
  std::string path;
  // 0 means that the record has no station year: the text then leaves it out and the table leaves
  // the cell absent.
  int stationYear = 0;
  std::string error;  // empty when zoned
  // From here down the fields are filled only when the year loaded. A failed year keeps these
  // defaults, so error has to be looked at before they are used.
  ClimateFileKind kind = ClimateFileKind::FixedColumn;
  EpwLocation location;
  double stationPressurePa = 0;
  AnnualMeans means;
  BioclimaticZone2024 zone;
  ZoneFigures figures;
};

// Works from two forms of the same year: the means and the zone come from the year as read, the
// strategy figures from the chart points that PlotClimateRequest makes of it. A failure is
// returned inside the record and does not stop the other files.
ZonedYear ZoneYear(const std::string& path, std::shared_ptr<const ClimateYear> year, const CommandContext& context) {
  ZonedYear zoned;
  zoned.path = path;
  zoned.stationYear = year->stationYear;
  // Needed only during this call. What the output uses later is copied into the record before it
  // is freed.
  auto climate = std::make_unique<ClimateData>();
  // The pointer is copied and not moved, because year is read again below for the means and the
  // zone.
  const LoadedRequest load = PlotClimateRequest(year, {.path = path, .mode = 1}, *climate);
  PrintWarnings(load.warnings, path, {context.err, context.command.name});
  if (load.outcome != ClimateLoadOutcome::Loaded) {
    // The message goes to the record, for the text or table, and to err, so that it is also seen
    // when the output is redirected. RunZoning later turns a non-empty error into a failing exit
    // code.
    zoned.error = load.message;
    context.err << "termalis-cli zoning: " << load.message << "\n";
    return zoned;
  }
  zoned.kind = year->kind;
  zoned.location = year->location;
  zoned.stationPressurePa = climate->stationPressurePa;
  zoned.means = AnnualMeansOf(*year);
  // Takes the means already in the record, so the zone is decided on the same values that are
  // printed beside it.
  zoned.zone = BioclimaticZoneOf(*year, zoned.means);
  zoned.figures = AnalyseZones(climate->points).year;
  return zoned;
}

// Every year the path asks for: the one it has or --year names, or each of
// a station file's years.
std::vector<ZonedYear> ZoneFile(const std::string& path, const ClimateYearReading& asked,
                                const CommandContext& context) {
  const int askedYear = asked.year;
  // The first reading uses the request as typed. It either serves as the answer or supplies the
  // list of years to go through.
  auto year = ReadClimatePath(path, asked);
  const bool severalYears = year->kind == ClimateFileKind::Station && year->stationYears.size() > 1;
  // Goes year by year only when the first reading did not succeed, no year was asked for and the
  // station file has more than one. Without --year, a file of 2019 to 2021 gives three records;
  // with --year 2020 it gives one. Standard input cannot be read a second time, so it stays with
  // its single reading.
  if (year->status == LoadStatus::Ok || askedYear != 0 || !severalYears || path == StandardInputPath) {
    return {ZoneYear(path, std::move(year), context)};
  }
  std::vector<ZonedYear> years;
  // Each year reads the path again from the start, so a file of three years is read four times in
  // all.
  for (const int y : std::vector<int>(year->stationYears)) {
    ClimateYearReading reading = asked;
    reading.year = y;
    years.push_back(ZoneYear(path, ReadClimatePath(path, reading), context));
  }
  return years;
}

void PrintZoned(const ZonedYear& z, std::ostream& out) {
  // A file name may contain control characters, which would act on the terminal if printed raw.
  out << "Arquivo: " << EscapeControls(z.path) << (z.stationYear ? ", ano " + std::to_string(z.stationYear) : "")
      << "\n";
  // Stops here because the remaining fields of a failed year are only defaults.
  if (!z.error.empty()) {
    out << "  erro: " << EscapeControls(z.error) << "\n";
    return;
  }
  if (IsDatedKind(z.kind)) out << "  Local: " << PlaceText(z.location, z.stationPressurePa) << "\n";
  for (const std::string& line : ZoningTextLines(z.zone, z.means, z.figures.texts)) out << line << "\n";
}

// Counts records and not calendar years: two files of the same year count twice. The map keeps the
// zones in the order of their names, so the list does not depend on the order of the files.
void PrintFrequencies(const std::vector<ZonedYear>& years, std::ostream& out) {
  std::map<std::string, int> counts;
  int zoned = 0;
  for (const ZonedYear& z : years) {
    // Failed years are left out of the total as well, so the shares refer to the zoned years
    // alone.
    if (!z.error.empty()) continue;
    ++counts[z.zone.zone];
    ++zoned;
  }
  // A single zone has no frequency worth showing. The test also keeps the division below away from
  // zero.
  if (zoned < 2) return;
  out << "\nZonas em " << zoned << " anos:\n";
  for (const auto& [zone, count] : counts) {
    // The 100.0 makes the division a floating-point one: 2 of 3 years give 66.67 before rounding,
    // where whole numbers would give 66.
    out << "  " << zone << "  " << count << " (" << FormatFixed(100.0 * count / zoned, 0, 1) << " %)\n";
  }
}

// ZoningRow must add its cells in this same order, with the error between the zone's columns and
// the figures'.
std::vector<std::string> ZoningTableColumns() {
  std::vector<std::string> columns = {"file", "year"};
  for (const std::string& c : ZoningColumns()) columns.push_back(c);
  columns.push_back("error");
  for (const std::string& c : FigureColumns()) columns.push_back(c);
  return columns;
}

std::vector<TableCell> ZoningRow(const ZonedYear& z) {
  std::vector<TableCell> row = {TableCell::Text(z.path),
                                z.stationYear ? TableCell::Whole(z.stationYear) : TableCell::Absent()};
  // Called for a failed year too, with the default zone and means, so that the cells after it keep
  // their place under the header.
  AppendZoningCells(row, z.zone, z.means);
  row.push_back(z.error.empty() ? TableCell::Absent() : TableCell::Text(z.error));
  // A failed year passes 0 points, as there are no hours behind its percentages.
  AppendFigureCells(row, z.figures.percent, z.error.empty() ? z.figures.points : 0);
  return row;
}

int RunZoning(const CommandContext& context) {
  const ParsedArguments& parsed = context.parsed;
  if (parsed.positional.empty()) return context.usage("informe um arquivo climático");
  OutputFormat format = OutputFormat::Text;
  if (auto problem = FormatUsageProblem(parsed, ReportFormats, format)) return context.usage(*problem);
  int mode = 1;
  if (auto problem = ClimateUsageProblem(parsed, mode)) return context.usage(*problem);
  // All years are collected before anything is printed, because the frequencies and the table need
  // the whole list. The order is that of the arguments, and within a file that of its years.
  std::vector<ZonedYear> years;
  for (const std::string& path : parsed.positional) {
    for (ZonedYear& z : ZoneFile(path, ReadingOfArguments(parsed), context)) years.push_back(std::move(z));
  }
  if (format == OutputFormat::Text) {
    for (std::size_t k = 0; k < years.size(); ++k) {
      if (k) context.out << "\n";
      PrintZoned(years[k], context.out);
    }
    // The frequencies and the caveat belong to the text only. The other formats carry nothing but
    // the rows.
    PrintFrequencies(years, context.out);
    context.out << "\n" << ZoningCaveat << "\n";
  } else {
    Table table{ZoningTableColumns(), {}};
    for (const ZonedYear& z : years) table.rows.push_back(ZoningRow(z));
    WriteTable(table, format, context.out);
  }
  // Checked after the output is written: one failed year makes the command fail, but the years
  // that were zoned are still printed.
  for (const ZonedYear& z : years) {
    if (!z.error.empty()) return ExitFailed;
  }
  return ExitOk;
}

}  // namespace

// The name is repeated as a literal in the error line of ZoneYear, so renaming the command means
// changing it there too.
constinit const Command ZoningEntry = {
    .name = "zoning",
    .summary = "zona bioclimática brasileira (NBR 15220-3:2024) e intervalo da NBR 15575",
    .help = ZoningHelp,
    .options = ZoningOptions,
    .run = RunZoning,
    .printsToOut = true,
};

}  // namespace termalis::cli
