// termalis-cli zone: the PMV comfort zone on the psychrometric chart.

#include <cmath>
#include <memory>
#include <optional>
#include <ostream>

#include "Commands.h"
#include "JsonText.h"
#include "StandardOptions.h"
#include "TableWriter.h"
#include "ZoneOptions.h"
#include "comfortzone/ComfortGrid.h"

namespace termalis::cli {
namespace {

// These limits and defaults are words only. RunStandardZone sets the 0.1 m/s and 101.325 kPa
// defaults as literals and checks its own ranges, so a change there has to be repeated in this
// text.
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
    "a primeira linha é a de 29.5 g/kg.\n"
    "\n"
    "  --met-unit U   unidade de --met: wm2 (W/m², sem a opção) ou met (1 met = 58.15\n"
    "                 W/m²); sem --standard, um --met em met vai à zona em W/m²\n"
    "\n"
    "Pela norma: a zona de conforto da ISO 7730:2005 ou da ASHRAE 55-2023 nas mesmas\n"
    "células, onde |PMV| < L pelo PMV da norma, com a umidade de cada célula à pressão\n"
    "dada; a da ASHRAE 55 com o efeito de resfriamento onde a velocidade relativa do ar\n"
    "passa de 0.1 m/s.\n"
    "     termalis-cli zone --standard NORMA --met X --clo X [--va X] [--pmv-limit L]\n"
    "                       [--pressure KPA] [--met-unit met|wm2] [--format text|json]\n"
    "  --standard NORMA  iso7730-2005 ou ashrae55-2023\n"
    "Com --standard os valores são números com \".\" decimal, de qualquer tamanho; sem\n"
    "--va, 0.1 m/s; sem --pmv-limit, 0.5 (a faixa da ASHRAE 55 e a categoria B da\n"
    "ISO 7730; 0.2 e 0.7 dão as categorias A e C); sem --pressure, 101.325 kPa. O JSON\n"
    "tem também a chave standard.\n";

// Rows and columns count from 1, and the cell is indexed column first. No line break is added,
// because the JSON output uses the same string as an array element.
std::string GridLine(const ComfortGrid& grid, int row) {
  std::string line;
  for (int i = 1; i <= ComfortGridColumns; ++i) line += grid.cell[i][row] ? '#' : '.';
  return line;
}

// Adds the options that belong to this command to the five that describe a zone. The arguments are
// ignored, so the list is the same with and without --standard.
std::vector<OptionSpec> ZoneOptions(const std::vector<std::string>&) {
  std::vector<OptionSpec> specs = ZoneOptionSpecs();
  specs.push_back({"--format", 1});
  specs.push_back({"--standard", 1});
  specs.push_back({"--met-unit", 1});
  return specs;
}

// The rows from the top (29.5 g/kg) down, as text or JSON (with the
// standard's key when a standard drew the zone).
void PrintZone(const ComfortGrid& grid, OutputFormat format, std::ostream& out,
               std::optional<analysis::ComfortStandard> standard = std::nullopt) {
  // The standard key is added only when a standard was passed, so the JSON of a plain zone has
  // just cells and count.
  if (format == OutputFormat::Json) {
    Json cells = Json::array();
    // Counting down puts the highest row first: with 30 rows, element 0 of the array is row 30 and
    // element 29 is row 1.
    for (int row = ComfortGridRows; row >= 1; --row) cells.push_back(GridLine(grid, row));
    Json zone = {{"cells", cells}, {"count", grid.count()}};
    if (standard) zone["standard"] = analysis::ComfortStandardKey(*standard);
    WriteJson(zone, out);
  } else {
    for (int row = ComfortGridRows; row >= 1; --row) out << GridLine(grid, row) << "\n";
  }
}

// The standard's zone: its numbers read as the tool reads typed numbers,
// with the defaults the help names.
int RunStandardZone(const CommandContext& context, analysis::ComfortStandard standard, analysis::MetUnit unit,
                    OutputFormat format) {
  // This path skips ZoneUsageProblem, so it does its own checks: first what is missing, then what
  // does not read as a number, then the ranges.
  const ParsedArguments& parsed = context.parsed;
  // Only these two have no default. The other three options may be left out.
  for (const char* option : {"--met", "--clo"}) {
    if (!parsed.has(option)) return context.usage(std::string("falta a opção ") + option);
  }
  // Rate and pressure are read into locals because they are typed in other units than the
  // computation takes: the rate is converted to met and the pressure to Pa once the checks have
  // passed.
  double rate = 0, pressureKPa = 101.325;
  analysis::StandardZoneInputs inputs;
  // Set before the options are read, so that a typed --va replaces it. The default of pmvLimit is
  // the one StandardZoneInputs starts with.
  inputs.va = 0.1;
  // Each option points at the variable it fills, so one loop reads them all. An option that was
  // not given leaves its variable at the default.
  const struct {
    const char* option;
    double* value;
  } numbers[] = {{"--met", &rate},
                 {"--clo", &inputs.clo},
                 {"--va", &inputs.va},
                 {"--pmv-limit", &inputs.pmvLimit},
                 {"--pressure", &pressureKPa}};
  // The first text that is not a number ends the command, in the order of the table.
  for (const auto& number : numbers) {
    if (!parsed.has(number.option)) continue;
    if (auto problem = NumberOption(parsed, number.option, *number.value)) return context.usage(*problem);
  }
  // Comes before the range checks because a rate typed in met by mistake is still a positive
  // number and would pass them. With --met-unit met the question does not arise.
  if (unit == analysis::MetUnit::Wm2 && analysis::LooksLikeMet(rate))
    return context.failed(
        RateRefusalLines(RateLooksLikeMetHint("--met " + parsed.value("--met"), "--met-unit met")),
        ExitBadUsage);
  // Negated ranges, and a value beyond a double's (infinite) refused too.
  if (!(rate > 0 && std::isfinite(rate)))
    return context.failed("o metabolismo deve ser um número acima de 0", ExitBadUsage);
  // A NaN compares false with everything, so the negated form refuses it where "clo < 0" would let
  // it through. Zero is accepted here, unlike for the rate.
  if (!(inputs.clo >= 0 && std::isfinite(inputs.clo)))
    return context.failed("a vestimenta deve ser um número de 0 para cima", ExitBadUsage);
  if (!(inputs.va >= 0 && std::isfinite(inputs.va)))
    return context.failed("a velocidade do ar deve ser um número de 0 para cima", ExitBadUsage);
  // Zero is refused because the help defines the zone by |PMV| < L, which no cell can meet at L =
  // 0. The upper bound also stops an infinite value.
  if (!(inputs.pmvLimit > 0 && inputs.pmvLimit <= 3))
    return context.failed("o limite do PMV deve estar acima de 0 e até 3", ExitBadUsage);
  if (!(pressureKPa >= 50 && pressureKPa <= 200))
    return context.failed("a pressão atmosférica deve estar entre 50 e 200 kPa", ExitBadUsage);
  // Has to follow the checks, which read the rate in the unit it was typed in. With the help's 1
  // met = 58.15 W/m², a rate of 116.3 W/m² becomes 2 met.
  inputs.met = analysis::MetabolicRateInMet(rate, unit);
  // The grid takes the pressure in Pa: 101.325 kPa is passed as 101325.
  PrintZone(analysis::ComputeStandardComfortGrid(standard, inputs, pressureKPa * 1000), format, context.out,
            standard);
  return ExitOk;
}

// Refuses what it can from the arguments alone, then takes one of two paths: RunStandardZone when
// a standard is named, otherwise the checks of the dialogs and the chart computed from their
// inputs.
int RunZone(const CommandContext& context) {
  const ParsedArguments& parsed = context.parsed;
  if (!parsed.positional.empty()) return context.usage("argumento inesperado \"" + parsed.positional[0] + "\"");
  OutputFormat format = OutputFormat::Text;
  if (auto problem = FormatUsageProblem(parsed, TextOrJson, format)) return context.usage(*problem);
  std::optional<analysis::ComfortStandard> standard;
  if (auto problem = StandardOf(parsed, standard)) return context.usage(*problem);
  analysis::MetUnit unit = analysis::MetUnit::Wm2;
  if (auto problem = MetUnitOf(parsed, unit)) return context.usage(*problem);
  // Must come before ZoneUsageProblem, which demands all five options and texts that fit the
  // dialogs' fields. A standard's zone has defaults and takes numbers of any length.
  if (standard) return RunStandardZone(context, *standard, unit, format);
  if (auto problem = ZoneUsageProblem(parsed)) return context.usage(*problem);
  ComfortZoneInputs inputs;
  // The refusal is already on err when this returns, so only the exit code is passed on. The unit
  // is handed over even when --met-unit was not typed, which lets a refused rate be explained with
  // its unit.
  if (const int code = ComfortZoneFromArguments(parsed, inputs, context.err, context.name(), unit);
      code != ExitOk) {
    return code;
  }
  auto tables = std::make_unique<ChartGridTables>();
  ComfortGrid grid;
  ComputeComfortChart(inputs, *tables, grid);
  // No standard is passed, which leaves its key out of the JSON.
  PrintZone(grid, format, context.out);
  return ExitOk;
}

}  // namespace

// constinit makes the entry a compile-time constant, so code that reads it during static
// initialization in another source file finds it complete. The functions it points to are local to
// this file and are reached through it.
constinit const Command ZoneEntry = {
    .name = "zone",
    .summary = "zona de conforto do PMV na carta psicrométrica",
    .help = ZoneHelp,
    .options = ZoneOptions,
    .run = RunZone,
    .printsToOut = true,
};

}  // namespace termalis::cli
