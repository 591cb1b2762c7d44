// termalis-cli analyse: the bioclimatic assessment of one climate file.

#include <memory>
#include <ostream>

#include "Commands.h"
#include "ClimateOptions.h"
#include "AssessmentText.h"
#include "JsonText.h"
#include "analysis/ClimateColumns.h"
#include "TableWriter.h"
#include "climate/Calendar.h"
#include "climate/LoadClimate.h"

namespace termalis::cli {
namespace {

// The text repeats by hand what AnalyseOptions and AnalyseUsageProblem accept, so a new option or
// rule there needs its line here too. The hour window is open at its start: --hours 8 18 takes
// hours 9 to 18, ten hours a day and not eleven.
constexpr const char* AnalyseHelp =
    "Uso: termalis-cli analyse ARQUIVO [--mode 1|2|3|4|5] [--months M1 M2] [--days D1 D2]\n"
    "                          [--hours H1 H2] [--by-month] [--by-hour]\n"
    "                          [--format text|json|csv|csv-pt]\n"
    "\n"
    "Lê o arquivo climático, um ano de 8760 linhas horárias em colunas fixas (*.TRY) ou um\n"
    "arquivo EnergyPlus (EPW, reconhecido pela linha \"LOCATION,\" do início), marca as horas\n"
    "escolhidas pelo modo e mostra a porcentagem das horas em cada zona bioclimática.\n"
    "\n"
    "Modos:\n"
    "  1  Todas 8760 horas plotadas (padrão)\n"
    "  2  Dias e horas especificados: --months, --days e --hours\n"
    "  3  Máxima e mínima diária para meses especificados: --months\n"
    "  4  Médias mensais plotadas para o ano inteiro\n"
    "  5  Máx e Min dos dias 7,11,21,28 de cada mês\n"
    "\n"
    "Meses, dias e horas são verificados como nos diálogos do programa (até 2 dígitos;\n"
    "um valor omitido conta como 0). A hora inicial não entra na janela: --hours 8 18\n"
    "analisa as horas 9 a 18.\n"
    "\n"
    "--by-month acrescenta as porcentagens de cada mês, entre os pontos desse mês (um ponto\n"
    "pertence ao mês das suas linhas); com --format csv a saída é a tabela mensal, uma\n"
    "linha por mês e uma coluna por zona; um mês sem pontos fica com as células vazias.\n"
    "\n"
    "Formatos: text (o relatório), json, csv (\",\" entre campos e \".\" decimal, para\n"
    "programas) e csv-pt (\";\" entre campos, vírgula decimal e UTF-8 com BOM, que o Excel\n"
    "e o LibreOffice em português abrem direto em colunas).\n"
    "\n"
    "--by-hour acrescenta as porcentagens de cada hora do dia (1 a 24, a hora 1 termina à\n"
    "1:00), entre os pontos dessa hora (um ponto pertence à hora da sua linha; as médias\n"
    "mensais não têm hora); em json, \"hours\" traz um registro por hora; em csv, a tabela\n"
    "tem uma linha por hora (com --format csv, use --by-month ou --by-hour).\n"
    "\n"
    "Linhas danificadas vão como avisos para a saída de erros (veja termalis-cli check).\n"
    "Num EPW, o bulbo úmido vem do ponto de orvalho (ou da umidade relativa) à pressão da\n"
    "estação, arredondado a décimos como nas colunas fixas; o 29 de fevereiro é descartado;\n"
    "horas que faltam ou com valores ausentes (99.9, 999) ficam sem ponto.\n";

// What the words ask for, once they are checked.
struct AnalyseRequest {
  std::string path;
  int mode = 1;
  OutputFormat format = OutputFormat::Text;
  // Both may be set together for text and json, which have room for two breakdowns;
  // AnalyseUsageProblem refuses the pair for the csv formats.
  bool byMonth = false, byHour = false;
};

// Writes the file lines, the mode, the yearly percentages and, if asked, the table by month.
// TextRows() gives the order of the rows, and its index picks the matching label, text and count,
// so the arrays of ZoneFigures and PercentageEntries() must share one numbering.
void PrintText(const ClimateAssessment& report, const AnalyseRequest& request, std::ostream& out) {
  const auto& entries = PercentageEntries();
  const ZoneFigures& year = report.zones.year;
  PrintFileLines(report, out, "Arquivo: ");
  out << "Modo: " << report.mode << " - " << PlotModeName(report.mode) << "\n";
  // With monthly means the points are averages and not hours of the year, so the line must not
  // call them hours.
  if (report.monthlyMeans) {
    out << "Pontos: " << year.points << " (médias mensais para o ano inteiro)\n";
  } else {
    out << "Horas analisadas: " << year.points << "\n";
  }
  out << "\n";
  for (const TextRow& row : TextRows()) {
    // A negative index marks a heading. It has to be skipped before the cast below, which would
    // turn -1 into a huge array index.
    if (row.index < 0) {
      out << row.heading << "\n";
      continue;
    }
    const auto k = static_cast<std::size_t>(row.index);
    out << "  " << PaddedLabel(entries[k].label, 34) << RightAligned(year.texts[k], 5) << " %   " << year.figures[k]
        << "\n";
  }
  // The monthly table is the last section written here, so this return skips nothing else;
  // PrintAnalysis adds the table by hour afterwards.
  if (!request.byMonth) return;

  out << "\nPor mês (porcentagem dos pontos de cada mês)\n";
  // The empty label leaves 2 + 32 = 34 blank columns above the row labels. Each month then takes 6
  // columns in the header, the points line and the figure rows, so a full line is 34 + 12 * 6 =
  // 106 wide. Change these widths together.
  out << "  " << PaddedLabel("", 32);
  for (int m = 1; m <= 12; ++m) out << RightAligned(MonthAbbreviation(m), 6);
  out << "\n  " << PaddedLabel(report.monthlyMeans ? "Pontos" : "Horas", 32);
  for (const ZoneFigures& month : report.zones.months) out << RightAligned(std::to_string(month.points), 6);
  out << "\n";
  for (const TextRow& row : TextRows()) {
    if (row.index < 0) continue;
    const auto k = static_cast<std::size_t>(row.index);
    out << "  " << PaddedLabel(entries[k].label, 32);
    for (const ZoneFigures& month : report.zones.months) out << RightAligned(month.texts[k], 6);
    out << "\n";
  }
}

// Builds one object with the yearly figures and adds the optional parts by key. "place", "months",
// "monthCounts" and "hours" are left out when they do not apply, so a reader of the JSON has to
// test for the key and not for null.
void PrintJson(const ClimateAssessment& report, const AnalyseRequest& request, std::ostream& out) {
  const ZoneFigures& year = report.zones.year;
  Json json = {{"file", report.file},
               {"mode", report.mode},
               {"points", year.points},
               {"monthlyMeans", report.monthlyMeans},
               {"counts", CountsJson(year.zones)},
               {"percent", PercentJson(year.percent, year.points)},
               {"texts", year.texts},
               {"format", KindKey(report.kind)}};
  // Adds nothing for a file kind that is not dated, such as the fixed columns.
  AddPlaceJson(report, json);
  if (request.byMonth) {
    // Records, one per month with its number and points, as the CSV's rows.
    json["months"] = JsonRecords(BreakdownTable("month", report.zones.months));
    json["monthCounts"] = JsonRecords(MonthCountsTable(report.zones.months));
  }
  // Records, one per hour of the day with its number and points.
  if (request.byHour) json["hours"] = JsonRecords(BreakdownTable("hour", report.zones.hours));
  WriteJson(json, out);
}

// One row per figure: its name, its label, its percentage and its count.
Table YearTable(const ClimateAssessment& report) {
  const auto& entries = PercentageEntries();
  const ZoneFigures& year = report.zones.year;
  Table table;
  table.columns = {"key", "label", "percent", "count"};
  // Rows follow the numbering of the figures, without the headings and without the order of the
  // text report. With no points the percentage cell is absent, since a share of nothing has no
  // value, but the count is still written.
  for (int k = 0; k < PercentageCount; ++k) {
    const auto i = static_cast<std::size_t>(k);
    table.rows.push_back({TableCell::Text(FigureKey(k)), TableCell::Text(std::string(entries[i].label)),
                          year.points > 0 ? TableCell::Decimal(year.percent[i]) : TableCell::Absent(),
                          TableCell::Whole(year.figures[i])});
  }
  return table;
}

// One row per hour of the day, one column per figure in the report's order;
// the columns are numbered, and the numbers named above the table.
void PrintByHourText(const ClimateAssessment& report, std::ostream& out) {
  const auto& entries = PercentageEntries();
  // Holds the figure index of each printed column. With headings dropped, column c + 1 shows
  // figure columns[c]; the legend, the header and the rows all go through this list, which keeps
  // them in step.
  std::vector<std::size_t> columns;
  for (const TextRow& row : TextRows()) {
    if (row.index >= 0) columns.push_back(static_cast<std::size_t>(row.index));
  }
  out << "\nPor hora do dia (porcentagem dos pontos de cada hora)\n";
  for (std::size_t c = 0; c < columns.size(); ++c) {
    out << "  " << RightAligned(std::to_string(c + 1), 2) << "  " << entries[columns[c]].label << "\n";
  }
  // This literal is 13 characters wide, matching the row start below: 2 blanks, 4 for the hour and
  // 7 for its points. The figure columns after it take 6 each.
  out << "  Hora  Horas";
  for (std::size_t c = 0; c < columns.size(); ++c) out << RightAligned(std::to_string(c + 1), 6);
  out << "\n";
  // Index 0 is hour 1, the one that ends at 1:00, and index 23 is hour 24, hence the h + 1 in the
  // text.
  for (std::size_t h = 0; h < 24; ++h) {
    const ZoneFigures& hour = report.zones.hours[h];
    out << "  " << RightAligned(std::to_string(h + 1), 4) << RightAligned(std::to_string(hour.points), 7);
    for (const std::size_t k : columns) out << RightAligned(hour.texts[k], 6);
    out << "\n";
  }
}

// The number in each spec is how many values the option takes, so the two breakdown switches have
// 0. The climate options come from the shared list, which the chart command also uses.
std::vector<OptionSpec> AnalyseOptions(const std::vector<std::string>&) {
  std::vector<OptionSpec> specs = ClimateOptionSpecs();
  specs.push_back({"--format", 1});
  specs.push_back({"--by-month", 0});
  specs.push_back({"--by-hour", 0});
  return specs;
}

// The usage fault of the words, if any; fills the request.
std::optional<std::string> AnalyseUsageProblem(const ParsedArguments& parsed, AnalyseRequest& request) {
  // Checks run in a fixed order and the first fault is the one returned. The request may then be
  // partly filled, so it is to be used only after std::nullopt.
  if (parsed.positional.size() != 1) return "informe um arquivo climático";
  request.path = parsed.positional.front();
  if (auto problem = ClimateUsageProblem(parsed, request.mode)) return problem;
  if (auto problem = FormatUsageProblem(parsed, ReportFormats, request.format)) return problem;
  request.byMonth = parsed.has("--by-month");
  request.byHour = parsed.has("--by-hour");
  // A csv output is a single table, with one row per month or one per hour, so it cannot hold both
  // breakdowns. This condition covers Csv and CsvPortuguese alike.
  if (request.byHour && request.byMonth && request.format != OutputFormat::Text &&
      request.format != OutputFormat::Json) {
    return "com --format csv, use --by-month ou --by-hour, não os dois";
  }
  return std::nullopt;
}

void PrintAnalysis(const ClimateAssessment& report, const AnalyseRequest& request, std::ostream& out) {
  if (request.format == OutputFormat::Json) {
    PrintJson(report, request, out);
  } else if (request.format == OutputFormat::Csv || request.format == OutputFormat::CsvPortuguese) {
    // The month is tested first, but the order does not matter: AnalyseUsageProblem has already
    // refused both switches together for these formats. With neither, the table holds the yearly
    // figures, one per row.
    const Table table = request.byMonth  ? BreakdownTable("month", report.zones.months)
                        : request.byHour ? BreakdownTable("hour", report.zones.hours)
                                         : YearTable(report);
    // Both csv formats share the same table; the format passed on is what tells them apart.
    WriteTable(table, request.format, out);
  } else {
    PrintText(report, request, out);
    if (request.byHour) PrintByHourText(report, out);
  }
}

int RunAnalyse(const CommandContext& context) {
  AnalyseRequest request;
  // The words are checked before the file is read, so a usage fault costs no loading. The steps
  // depend on each other: the checked mode selects the hours at loading, and the assessment needs
  // both the climate and the load result.
  if (auto problem = AnalyseUsageProblem(context.parsed, request)) return context.usage(*problem);
  auto climate = std::make_unique<ClimateData>();
  auto load = std::make_unique<LoadResult>();
  // On failure the loader's exit code is passed on unchanged and no report is printed.
  if (const int code = LoadClimateFromArguments(context, request.mode, request.path, *climate, load.get());
      code != ExitOk) {
    return code;
  }
  PrintAnalysis(MakeClimateAssessment(request.path, request.mode, *climate, *load), request, context.out);
  return ExitOk;
}

}  // namespace

// constinit makes the compiler refuse an initialiser that is not constant, so the entry is ready
// before any dynamic initialisation runs. Members must therefore stay literals, function addresses
// and the like.
constinit const Command AnalyseEntry = {
    .name = "analyse",
    .summary = "análise bioclimática de um arquivo climático (porcentagens por zona)",
    .help = AnalyseHelp,
    .options = AnalyseOptions,
    .run = RunAnalyse,
    .printsToOut = true,
};

}  // namespace termalis::cli
