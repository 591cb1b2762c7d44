// termalis-cli hours: every hour of the year of a climate file, one row per
// hour, for a researcher's pandas or spreadsheet.

#include <ostream>

#include "ClimateOptions.h"
#include "Commands.h"
#include "TableWriter.h"
#include "bioclimatic/ZoneClassification.h"
#include "climate/Calendar.h"
#include "climate/ClimatePoints.h"
#include "climate/LoadClimate.h"
#include "psychro/AirProperties.h"

namespace termalis::cli {
namespace {

constexpr const char* HoursHelp =
    "Uso: termalis-cli hours ARQUIVO [--format csv|csv-pt|json]\n"
    "\n"
    "Escreve as 8760 horas do ano do arquivo climático, uma linha por hora, na ordem do\n"
    "ano: month, day, hour (a hora 1 termina à 1:00), dryBulb e wetBulb como o arquivo os\n"
    "dá [°C], e do ponto da carta (a 101325 Pa, como analyse o classifica):\n"
    "humidityRatio [kg/kg], relativeHumidity [%], vapourPressure [Pa], dewPoint [°C],\n"
    "enthalpy [kJ/kg], zone (a chave da zona) e zoneName (seu nome no relatório). Uma hora\n"
    "que o arquivo não dá tem só month, day e hour, as outras colunas vazias (null em\n"
    "JSON). --format csv (o padrão) separa por \",\" com \".\" decimal; csv-pt por \";\" com\n"
    "vírgula decimal, para uma planilha em português; json dá uma lista de registros.\n"
    "ARQUIVO \"-\" lê da entrada padrão.\n";

// Text is not in this list, so the CSV pair and JSON are the formats offered, and plain CSV is the
// one used without --format.
const AllowedFormats HoursFormats = {{OutputFormat::Csv, OutputFormat::CsvPortuguese, OutputFormat::Json},
                                     OutputFormat::Csv, ""};

std::vector<OptionSpec> HoursOptions(const std::vector<std::string>&) {
  return {{"--format", 1}, {"--year", 1}, {"--station", 1}};
}

// Built once, on the first call, and shared by the table's header and by HourRow, which takes its
// row width from it.
const std::vector<std::string>& HourColumns() {
  static const std::vector<std::string> columns = [] {
    std::vector<std::string> names = {"month", "day", "hour", "dryBulb", "wetBulb"};
    // Only the keys are read here, so 25 °C and 0.01 kg/kg are just a sample state. The columns
    // follow the order of AirPropertiesOf, and HourRow walks the same list with the same two keys
    // skipped; change one loop without the other and values land under the wrong names.
    for (const AirProperty& p : AirPropertiesOf(25, 0.01)) {
      if (std::string_view(p.key) != "dryBulb" && std::string_view(p.key) != "wetBulb") names.push_back(p.key);
    }
    names.push_back("zone");
    names.push_back("zoneName");
    return names;
  }();
  return columns;
}

// The row of one hour: the file's temperatures and the chart point's air.
std::vector<TableCell> HourRow(const ClimateHour& hour, int hourOfYear) {
  // hourOfYear counts from 0, while days and hours are written from 1. Hour 1000 gives day 1000 /
  // 24 + 1 = 42, which is 11 February (42 - 31), and hour 1000 % 24 + 1 = 17.
  const int dayOfYear = hourOfYear / 24 + 1;
  const int month = MonthOfDay(dayOfYear);
  // The row has its full width from the start, so an hour without a value can return early and
  // still fill every column.
  std::vector<TableCell> row(HourColumns().size());
  row[0] = TableCell::Whole(month);
  row[1] = TableCell::Whole(dayOfYear - DaysBeforeMonth[static_cast<std::size_t>(month)]);
  row[2] = TableCell::Whole(hourOfYear % 24 + 1);
  if (!hour.hasValue()) return row;
  row[3] = TableCell::Decimal(hour.dryBulb);
  row[4] = TableCell::Decimal(hour.wetBulb);
  // The point as every plot mode stores and classifies it.
  const ChartPoint point = ChartPointOf(hour.dryBulb, hour.wetBulb);
  const double t = point.dryBulb, w = point.humidityRatio;
  // Columns 0 to 4 are set above, so the chart point's properties start at 5 and the two zone
  // columns follow them.
  std::size_t column = 5;
  for (const AirProperty& p : AirPropertiesOf(t, w)) {
    if (std::string_view(p.key) == "dryBulb" || std::string_view(p.key) == "wetBulb") continue;
    row[column++] = TableCell::Decimal(p.value);
  }
  const ZoneInfo& zone = ZoneInfoOf(ClassifyPoint(t, w));
  row[column++] = TableCell::Text(std::string(zone.key));
  row[column] = TableCell::Text(std::string(zone.reportLabel));
  return row;
}

int RunHours(const CommandContext& context) {
  const ParsedArguments& parsed = context.parsed;
  if (parsed.positional.size() != 1) return context.usage("informe um arquivo climático");
  OutputFormat format = OutputFormat::Text;
  if (auto problem = FormatUsageProblem(parsed, HoursFormats, format)) return context.usage(*problem);
  const std::string& path = parsed.positional.front();
  if (auto problem = YearUsageProblem(parsed)) return context.usage(*problem);
  // The usage checks come before this read, so a badly typed command is refused without opening
  // the file.
  const auto year = ReadClimatePath(path, ReadingOfArguments(parsed));
  if (year->status != LoadStatus::Ok) return context.failed(year->message);
  const LoadResult asLoad = ResultOfReading(*year);
  PrintWarnings(ClimateWarnings(asLoad), path, {context.err, context.command.name});
  // Tested before the table is created, so a file with nothing to list ends in a message and not
  // in a table of empty rows.
  if (year->hoursWithValue() == 0 || year->health.usableHours == 0) {
    return context.failed(NoUsableHourMessage(path, asLoad));
  }
  TableStream table(HourColumns(), format, context.out);
  // Each row is built and handed over in turn, so the year's rows are never all held here.
  for (int h = 0; h < HoursPerClimateYear; ++h) table.row(HourRow(year->hour(h), h));
  table.finish();
  return ExitOk;
}

}  // namespace

constinit const Command HoursEntry = {
    .name = "hours",
    .summary = "as 8760 horas do ano de um arquivo climático, uma linha por hora",
    .help = HoursHelp,
    .options = HoursOptions,
    .run = RunHours,
    .printsToOut = true,
};

}  // namespace termalis::cli
