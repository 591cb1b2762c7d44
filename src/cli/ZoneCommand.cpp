// termalis-cli zone: the PMV comfort zone on the psychrometric chart.

#include <memory>
#include <ostream>

#include "Commands.h"
#include "JsonText.h"
#include "TableWriter.h"
#include "ZoneOptions.h"
#include "comfortzone/ComfortGrid.h"

namespace termalis::cli {
namespace {

constexpr const char* ZoneHelp =
    "Uso: termalis-cli zone --met X --clo X --va X --pmv-limit L --pressure KPA\n"
    "                       [--format text|json]\n"
    "\n"
    "Calcula a zona de conforto: as células da carta psicrométrica (0 a 49 °C,\n"
    "0.5 a 29.5 g/kg) em que |PMV| <= L, com temperatura radiante igual à do ar.\n"
    "  --met X        metabolismo [W/m²], de 40 a 200\n"
    "  --clo X        resistência térmica das roupas [clo], até 2 clo (0.31 m²·K/W)\n"
    "  --va X         velocidade do ar [m/s], de 0 a 1\n"
    "  --pmv-limit L  limite do PMV, de 0 a 3\n"
    "  --pressure KPA pressão atmosférica [kPa], de 50 a 200\n"
    "A saída em texto tem 30 linhas de 50 caracteres, '#' dentro da zona e '.' fora;\n"
    "a primeira linha é a de 29.5 g/kg.\n";

std::string GridLine(const ComfortGrid& grid, int row) {
  std::string line;
  for (int i = 1; i <= ComfortGridColumns; ++i) line += grid.cell[i][row] ? '#' : '.';
  return line;
}

std::vector<OptionSpec> ZoneOptions(const std::vector<std::string>&) {
  std::vector<OptionSpec> specs = ZoneOptionSpecs();
  specs.push_back({"--format", 1});
  return specs;
}

// The rows from the top (29.5 g/kg) down, as text or JSON.
void PrintZone(const ComfortGrid& grid, OutputFormat format, std::ostream& out) {
  if (format == OutputFormat::Json) {
    Json cells = Json::array();
    for (int row = ComfortGridRows; row >= 1; --row) cells.push_back(GridLine(grid, row));
    WriteJson({{"cells", cells}, {"count", grid.count()}}, out);
  } else {
    for (int row = ComfortGridRows; row >= 1; --row) out << GridLine(grid, row) << "\n";
  }
}

int RunZone(const CommandContext& context) {
  const ParsedArguments& parsed = context.parsed;
  if (!parsed.positional.empty()) return context.usage("argumento inesperado \"" + parsed.positional[0] + "\"");
  OutputFormat format = OutputFormat::Text;
  if (auto problem = FormatUsageProblem(parsed, TextOrJson, format)) return context.usage(*problem);
  if (auto problem = ZoneUsageProblem(parsed)) return context.usage(*problem);
  ComfortZoneInputs inputs;
  if (const int code = ComfortZoneFromArguments(parsed, inputs, context.err, context.name()); code != ExitOk) {
    return code;
  }
  auto tables = std::make_unique<ChartGridTables>();
  ComfortGrid grid;
  ComputeComfortChart(inputs, *tables, grid);
  PrintZone(grid, format, context.out);
  return ExitOk;
}

}  // namespace

constinit const Command ZoneEntry = {
    .name = "zone",
    .summary = "zona de conforto do PMV na carta psicrométrica",
    .help = ZoneHelp,
    .options = ZoneOptions,
    .run = RunZone,
    .printsToOut = true,
};

}  // namespace termalis::cli
