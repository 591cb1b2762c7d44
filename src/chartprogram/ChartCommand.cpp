// termalis-cli chart: the bioclimatic or comfort chart as its window shows
// it, written to a PNG, PDF or SVG file.

#include "chartprogram/ChartCommand.h"

#include <functional>
#include <memory>
#include <ostream>

#include "cli/ClimateOptions.h"
#include "cli/ZoneOptions.h"
#include "cli/AdaptiveOptions.h"
#include "adaptive/AdaptiveChart.h"
#include "bioclimatic/BioclimaticChart.h"
#include "climate/ClimatePoints.h"
#include "common/NumberText.h"
#include "comfortzone/ComfortChart.h"
#include "draw/ChartTitle.h"
#include "platform/ChartExport.h"

namespace termalis::cli {
namespace {

constexpr const char* ChartHelp =
    "Uso: termalis-cli chart bioclimatic ARQUIVO [--mode e parâmetros como em analyse]\n"
    "                          [--zones] [--density] [--title] --out SAIDA.png|SAIDA.pdf|SAIDA.svg\n"
    "                          [--scale SX SY]\n"
    "     termalis-cli chart comfort --met X --clo X --va X --pmv-limit L --pressure KPA\n"
    "                          --out SAIDA.png|SAIDA.pdf|SAIDA.svg [--scale SX SY]\n"
    "     termalis-cli chart adaptive ARQUIVO [--model ashrae55|en16798] [--days N]\n"
    "                          [--air-speed V] --out SAIDA.png|SAIDA.pdf|SAIDA.svg [--scale SX SY]\n"
    "\n"
    "Desenha a carta como a janela do programa a mostra (600 x 480 unidades para a carta\n"
    "bioclimática, 600 x 475 para a de conforto), em fundo branco. --zones acrescenta as\n"
    "zonas bioclimáticas e sua legenda. ARQUIVO pode estar em colunas fixas ou ser um EPW.\n"
    "--density mostra, no lugar dos pontos, as horas de cada célula de 1 °C x 1 g/kg da carta\n"
    "numa escala de cores, com a legenda das contagens. --title põe acima da carta uma linha\n"
    "com o nome do arquivo e, para um EPW ou arquivo de estação, o local (a altura cresce 22\n"
    "unidades). No modo 4, cada média mensal leva o nome do seu mês.\n"
    "A carta adaptive (600 x 480) marca as horas do ano pela média externa do dia e pelo bulbo\n"
    "seco da hora, com as faixas do modelo (opções como em termalis-cli adaptive).\n"
    "O formato da saída segue a extensão do arquivo. --scale\n"
    "multiplica as unidades como na página impressa (padrão 1 para PNG, 2 para PDF e SVG).\n";

// The options of the drawing itself, which every chart reads.
void AppendDrawingSpecs(std::vector<OptionSpec>& specs) {
  specs.insert(specs.end(), {{"--zones", 0}, {"--density", 0}, {"--title", 0}, {"--out", 1}, {"--scale", 2}});
}

// The options chart adaptive reads: its --days is the prevailing mean's.
std::vector<OptionSpec> AdaptiveChartSpecs() {
  std::vector<OptionSpec> specs = AdaptiveOptionSpecs();
  for (const auto& spec : ClimateOptionSpecs()) {
    if (spec.name != "--days") specs.push_back(spec);
  }
  for (const auto& spec : ZoneOptionSpecs()) specs.push_back(spec);
  AppendDrawingSpecs(specs);
  return specs;
}

// The options the other charts read: their --days is the plot mode's.
std::vector<OptionSpec> PlotModeChartSpecs() {
  std::vector<OptionSpec> specs = ClimateOptionSpecs();
  for (const auto& spec : ZoneOptionSpecs()) specs.push_back(spec);
  for (const auto& spec : AdaptiveOptionSpecs()) {
    if (spec.name != "--days") specs.push_back(spec);
  }
  AppendDrawingSpecs(specs);
  return specs;
}

// chart adaptive reads --days as one value, the others as two: the chart is
// the first word left when the words are read as chart adaptive's.
std::vector<OptionSpec> ChartOptions(const std::vector<std::string>& arguments) {
  std::vector<OptionSpec> adaptive = AdaptiveChartSpecs();
  const ParsedArguments parsed = ParseArguments(arguments, adaptive);
  if (!parsed.positional.empty() && parsed.positional.front() == "adaptive") return adaptive;
  return PlotModeChartSpecs();
}

// The chart, the file it goes to and its scale, once the words are checked.
struct ChartRequest {
  std::string kind;  // bioclimatic, comfort or adaptive
  std::string outPath;
  ExportFormat format = ExportFormat::Png;
  double scaleX = 1, scaleY = 1;
};

// The usage fault of the words every chart reads, if any; fills the request.
std::optional<std::string> ChartUsageProblem(const ParsedArguments& parsed, ChartRequest& request) {
  if (parsed.positional.empty()) return "informe bioclimatic, comfort ou adaptive";
  request.kind = parsed.positional.front();
  if (request.kind != "bioclimatic" && request.kind != "comfort" && request.kind != "adaptive") {
    return "carta desconhecida \"" + request.kind + "\": use bioclimatic, comfort ou adaptive";
  }
  if (request.kind != "adaptive") {
    for (const auto& spec : AdaptiveOptionSpecs()) {
      if (spec.name != "--days" && parsed.has(spec.name)) return spec.name + " vale só com a carta adaptive";
    }
  }
  if (!parsed.has("--out")) return "falta a opção --out";
  request.outPath = parsed.value("--out");
  const auto format = ExportFormatOfPath(request.outPath);
  if (!format) return "extensão desconhecida em \"" + request.outPath + "\": use .png, .pdf ou .svg";
  request.format = *format;
  request.scaleX = *format == ExportFormat::Png ? 1 : 2;
  request.scaleY = request.scaleX;
  if (parsed.has("--scale")) {
    request.scaleX = ReadNumber(parsed.value("--scale", 0));
    request.scaleY = ReadNumber(parsed.value("--scale", 1));
    // Beyond 20 a PNG would need gigabytes of memory.
    if (!(request.scaleX > 0 && request.scaleX <= 20 && request.scaleY > 0 && request.scaleY <= 20)) {
      return "escala inválida: use fatores maiores que 0 e até 20";
    }
    // A chart of under one pixel (or point) across has nothing to show.
    if (600 * request.scaleX < 1 || 475 * request.scaleY < 1) {
      return "escala pequena demais: a carta teria menos de 1 pixel de largura ou de altura";
    }
  }
  return std::nullopt;
}

// Draws the chart into the request's file. Returns ExitOk, or ExitFailed
// after writing why the file could not be written to err.
int WriteChart(const CommandContext& context, const ChartRequest& request, int width, int height,
               const std::function<void(DrawingSurface&)>& paint) {
  const ExportResult written =
      ExportChart(request.outPath, request.format, width, height, request.scaleX, request.scaleY, paint);
  return written.ok ? ExitOk : context.failed(written.message);
}

// chart bioclimatic: the hours the plot mode selects, and the zones on --zones.
int ExportBioclimatic(const CommandContext& context, const ChartRequest& request) {
  const ParsedArguments& parsed = context.parsed;
  for (const auto& spec : ZoneOptionSpecs()) {
    if (parsed.has(spec.name)) return context.usage(spec.name + " vale só com a carta comfort");
  }
  if (parsed.positional.size() != 2) return context.usage("informe um arquivo climático");
  int mode = 1;
  if (auto problem = ClimateUsageProblem(parsed, mode)) return context.usage(*problem);
  auto climate = std::make_unique<ClimateData>();
  if (const int code =
          LoadClimateFromArguments(context, mode, parsed.positional[1], *climate);
      code != ExitOk) {
    return code;
  }
  climate->climateLoaded = true;
  auto tables = std::make_unique<ChartGridTables>();
  ComputeChartGridTables(*tables, 101325.0);
  const BioclimaticChartView view{*tables, *climate, parsed.has("--zones"), parsed.has("--density")};
  const std::string title = parsed.has("--title") && climate->year ? ClimateChartTitle(*climate->year) : "";
  return WriteChart(context, request, BioclimaticChartWidth, TitledChartHeight(BioclimaticChartHeight, title),
                    [&](DrawingSurface& surface) {
                      PaintTitledChart(surface, title, BioclimaticChartWidth,
                                       [&](DrawingSurface& chart) { PaintBioclimaticChart(chart, view); });
                    });
}

// chart comfort: the PMV comfort zone of the options on the psychrometric chart.
int ExportComfort(const CommandContext& context, const ChartRequest& request) {
  const ParsedArguments& parsed = context.parsed;
  if (parsed.positional.size() != 1) return context.usage("argumento inesperado \"" + parsed.positional[1] + "\"");
  for (const auto& spec : ClimateOptionSpecs()) {
    if (parsed.has(spec.name)) return context.usage(spec.name + " vale só com a carta bioclimatic");
  }
  if (parsed.has("--zones")) return context.usage("--zones vale só com a carta bioclimatic");
  if (parsed.has("--density")) return context.usage("--density vale só com a carta bioclimatic");
  if (parsed.has("--title")) return context.usage("--title vale só com a carta bioclimatic");
  if (auto problem = ZoneUsageProblem(parsed)) return context.usage(*problem);
  ComfortZoneInputs inputs;
  if (const int code = ComfortZoneFromArguments(parsed, inputs, context.err, context.name()); code != ExitOk) {
    return code;
  }
  auto tables = std::make_unique<ChartGridTables>();
  ComfortGrid grid;
  ComputeComfortChart(inputs, *tables, grid);
  return WriteChart(context, request, 600, 475,
                    [&](DrawingSurface& surface) { DrawComfortChart(surface, *tables, grid, inputs); });
}

// chart adaptive: every hour of the year on the adaptive comfort chart.
int ExportAdaptive(const CommandContext& context, const ChartRequest& request) {
  const ParsedArguments& parsed = context.parsed;
  for (const auto& spec : ClimateOptionSpecs()) {
    if (spec.name != "--days" && spec.name != "--year" && spec.name != "--station" && parsed.has(spec.name)) {
      return context.usage(spec.name + " não vale com a carta adaptive: ela usa todas as horas do ano");
    }
  }
  for (const auto& spec : ZoneOptionSpecs()) {
    if (parsed.has(spec.name)) return context.usage(spec.name + " vale só com a carta comfort");
  }
  if (parsed.has("--zones")) return context.usage("--zones vale só com a carta bioclimatic");
  if (parsed.has("--density")) return context.usage("--density vale só com a carta bioclimatic");
  // The adaptive chart names its climate in its own caption.
  if (parsed.has("--title")) return context.usage("--title vale só com a carta bioclimatic");
  if (parsed.positional.size() != 2) return context.usage("informe um arquivo climático");
  AdaptiveOptions options;
  if (auto problem = AdaptiveUsageProblem(parsed, options)) return context.usage(*problem);
  const std::string& path = parsed.positional[1];
  std::shared_ptr<const ClimateYear> load;
  if (const int code = ReadAdaptiveYear(path, load, {context.err, context.command.name}, ReadingOfArguments(parsed));
      code != ExitOk) {
    return code;
  }
  const auto hours = std::make_unique<HourlyDryBulbs>(DryBulbsOf(*load));
  const auto result = std::make_unique<AdaptiveResult>(AnalyseAdaptiveComfort(*hours, options));
  const std::string caption = IsDatedKind(load->kind) ? load->location.placeName() : path;
  const AdaptiveChartView view{*hours, *result, caption};
  return WriteChart(context, request, AdaptiveChartWidth, AdaptiveChartHeight,
                    [&](DrawingSurface& surface) { PaintAdaptiveChart(surface, view); });
}

int RunChartExport(const CommandContext& context) {
  ChartRequest request;
  if (auto problem = ChartUsageProblem(context.parsed, request)) return context.usage(*problem);
  if (request.kind == "adaptive") return ExportAdaptive(context, request);
  if (request.kind == "bioclimatic") return ExportBioclimatic(context, request);
  return ExportComfort(context, request);
}

}  // namespace

constinit const Command ChartExportEntry = {
    .name = "chart",
    .help = ChartHelp,
    .options = ChartOptions,
    .run = RunChartExport,
};

}  // namespace termalis::cli
