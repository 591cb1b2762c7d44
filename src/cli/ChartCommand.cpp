// termalis-cli chart: the bioclimatic or comfort chart as its window shows
// it, written to a PNG, PDF or SVG file.

#include "ChartCommand.h"

#include <functional>
#include <memory>
#include <ostream>

#include "ClimateOptions.h"
#include "Cli.h"
#include "CliArguments.h"
#include "ZoneOptions.h"
#include "AdaptiveOptions.h"
#include "adaptive/AdaptiveChart.h"
#include "bioclimatic/BioclimaticChart.h"
#include "climate/ClimatePoints.h"
#include "common/NumberText.h"
#include "comfortzone/ComfortChart.h"
#include "platform/ChartExport.h"

namespace termalis::cli {
namespace {

// The sizes and default scales quoted here are set separately in RunChartExport, so a change there
// has to be copied into this text.
const char* const ChartHelp =
    "Uso: termalis-cli chart bioclimatic ARQUIVO [--mode e parâmetros como em analyse]\n"
    "                          [--zones] --out SAIDA.png|SAIDA.pdf|SAIDA.svg [--scale SX SY]\n"
    "     termalis-cli chart comfort --met X --clo X --va X --pmv-limit L --pressure KPA\n"
    "                          --out SAIDA.png|SAIDA.pdf|SAIDA.svg [--scale SX SY]\n"
    "     termalis-cli chart adaptive ARQUIVO [--model ashrae55|en16798] [--days N]\n"
    "                          [--air-speed V] --out SAIDA.png|SAIDA.pdf|SAIDA.svg [--scale SX SY]\n"
    "\n"
    "Desenha a carta como a janela do programa a mostra (600 x 480 unidades para a carta\n"
    "bioclimática, 600 x 475 para a de conforto), em fundo branco. --zones acrescenta as\n"
    "zonas bioclimáticas e sua legenda. ARQUIVO pode estar em colunas fixas ou ser um EPW.\n"
    "A carta adaptive (600 x 480) marca as horas do ano pela média externa do dia e pelo bulbo\n"
    "seco da hora, com as faixas do modelo (opções como em termalis-cli adaptive).\n"
    "O formato da saída segue a extensão do arquivo. --scale\n"
    "multiplica as unidades como na página impressa (padrão 1 para PNG, 2 para PDF e SVG).\n";

// The options chart adaptive reads: its --days is the prevailing mean's.
std::vector<OptionSpec> AdaptiveChartSpecs() {
  std::vector<OptionSpec> specs = AdaptiveOptionSpecs();
  for (const auto& spec : ClimateOptionSpecs()) {
    // Both lists contain --days with different meanings, and the adaptive one, with a single
    // value, has to win here. The options of the other charts are still listed so that the parser
    // accepts them and ExportAdaptive can answer with a message that says where they belong.
    if (spec.name != "--days") specs.push_back(spec);
  }
  for (const auto& spec : ZoneOptionSpecs()) specs.push_back(spec);
  specs.push_back({"--zones", 0});
  specs.push_back({"--out", 1});
  specs.push_back({"--scale", 2});
  return specs;
}

// chart adaptive: every hour of the year on the adaptive comfort chart.
int ExportAdaptive(const ParsedArguments& parsed, const std::string& outPath, ExportFormat format, double scaleX,
                   double scaleY, std::ostream& err, const std::function<int(const std::string&)>& usage) {
  // Options of the other charts are refused, not ignored, so that nobody takes the chart for a
  // filtered one. --days is passed over because in this chart it belongs to the adaptive model.
  for (const auto& spec : ClimateOptionSpecs()) {
    if (spec.name != "--days" && parsed.has(spec.name)) {
      return usage(spec.name + " não vale com a carta adaptive: ela usa todas as horas do ano");
    }
  }
  for (const auto& spec : ZoneOptionSpecs()) {
    if (parsed.has(spec.name)) return usage(spec.name + " vale só com a carta comfort");
  }
  if (parsed.has("--zones")) return usage("--zones vale só com a carta bioclimatic");
  // The first positional word is "adaptive" itself and the second is the file, hence two.
  if (parsed.positional.size() != 2) return usage("informe um arquivo climático");
  AdaptiveOptions options;
  if (auto problem = AdaptiveUsageProblem(parsed, options)) return usage(*problem);
  const std::string& path = parsed.positional[1];
  std::shared_ptr<const ClimateYear> load;
  // `load` may be dereferenced only after this check has passed.
  if (const int code = ReadAdaptiveYear(path, load, err, "chart"); code != ExitOk) return code;
  const auto hours = std::make_unique<HourlyDryBulbs>(DryBulbsOf(*load));
  const auto result = std::make_unique<AdaptiveResult>(AnalyseAdaptiveComfort(*hours, options));
  // An EPW names its place in the header; for other kinds the path serves as the caption.
  const std::string caption = load->kind == ClimateFileKind::Epw ? load->location.placeName() : path;
  const AdaptiveChartView view{*hours, *result, caption};
  // The callback captures `view` by reference, so the view has to stay alive until the export is
  // done.
  const ExportResult written =
      ExportChart(outPath, format, AdaptiveChartWidth, AdaptiveChartHeight, scaleX, scaleY,
                  [&](DrawingSurface& surface) { PaintAdaptiveChart(surface, view); });
  if (!written.ok) {
    err << "termalis-cli chart: " << written.message << "\n";
    return ExitFailed;
  }
  return ExitOk;
}

}  // namespace

// Settles the chart kind, the output format and the scale, which all charts share, and then checks
// the options of the one chart before drawing it. Usage faults print the help and return
// ExitBadUsage; a failed export prints just its message and returns ExitFailed.
int RunChartExport(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
  std::vector<OptionSpec> specs = ClimateOptionSpecs();
  for (const auto& spec : ZoneOptionSpecs()) specs.push_back(spec);
  for (const auto& spec : AdaptiveOptionSpecs()) {
    if (spec.name != "--days") specs.push_back(spec);  // --days is the plot mode's here
  }
  specs.push_back({"--zones", 0});
  specs.push_back({"--out", 1});
  specs.push_back({"--scale", 2});
  // chart adaptive reads --days as the prevailing mean's days, one value.
  ParsedArguments parsed = ParseArguments(arguments, AdaptiveChartSpecs());
  // The right option list depends on the chart kind, which is known only after parsing. The words
  // are therefore read with the adaptive list first and read again with the other list when the
  // first positional is not "adaptive". In "bioclimatic X --days 1 15" the first reading would
  // take 15 for a positional word; the second gives --days both values.
  if (parsed.positional.empty() || parsed.positional.front() != "adaptive") parsed = ParseArguments(arguments, specs);
  // Help is tested before the parse error, so a request for help is answered even if both are set.
  if (parsed.help) {
    out << ChartHelp;
    return ExitOk;
  }
  const auto usage = [&](const std::string& message) {
    err << "termalis-cli chart: " << message << "\n\n" << ChartHelp;
    return ExitBadUsage;
  };
  if (!parsed.error.empty()) return usage(parsed.error);
  if (parsed.positional.empty()) return usage("informe bioclimatic, comfort ou adaptive");
  // This is a reference into `parsed`, so `parsed` must not be assigned again from here on.
  const std::string& kind = parsed.positional.front();
  if (kind != "bioclimatic" && kind != "comfort" && kind != "adaptive") {
    return usage("carta desconhecida \"" + kind + "\": use bioclimatic, comfort ou adaptive");
  }
  if (kind != "adaptive") {
    for (const auto& spec : AdaptiveOptionSpecs()) {
      // --days is left out of this test because the bioclimatic chart has its own; for the comfort
      // chart it is refused further down with the climate options.
      if (spec.name != "--days" && parsed.has(spec.name)) return usage(spec.name + " vale só com a carta adaptive");
    }
  }
  if (!parsed.has("--out")) return usage("falta a opção --out");
  const std::string& outPath = parsed.value("--out");
  // The extension alone decides the format, and the default scale below depends on it, so this
  // comes first.
  const auto format = ExportFormatOfPath(outPath);
  if (!format) return usage("extensão desconhecida em \"" + outPath + "\": use .png, .pdf ou .svg");
  double scaleX = *format == ExportFormat::Png ? 1 : 2;
  double scaleY = scaleX;
  if (parsed.has("--scale")) {
    // The two factors are independent, so a chart may be stretched: --scale 2 1 makes 600 x 480
    // units into 1200 x 480.
    scaleX = ReadNumber(parsed.value("--scale", 0));
    scaleY = ReadNumber(parsed.value("--scale", 1));
    // Beyond 20 a PNG would need gigabytes of memory.
    if (!(scaleX > 0 && scaleX <= 20 && scaleY > 0 && scaleY <= 20)) {
      return usage("escala inválida: use fatores maiores que 0 e até 20");
    }
    // A chart of under one pixel (or point) across has nothing to show.
    if (600 * scaleX < 1 || 475 * scaleY < 1) {
      return usage("escala pequena demais: a carta teria menos de 1 pixel de largura ou de altura");
    }
  }

  // The adaptive chart ends in its own function; below this line the kind is either bioclimatic or
  // comfort.
  if (kind == "adaptive") return ExportAdaptive(parsed, outPath, *format, scaleX, scaleY, err, usage);

  ExportResult written;
  if (kind == "bioclimatic") {
    for (const auto& spec : ZoneOptionSpecs()) {
      if (parsed.has(spec.name)) return usage(spec.name + " vale só com a carta comfort");
    }
    if (parsed.positional.size() != 2) return usage("informe um arquivo climático");
    int mode = 1;
    if (auto problem = ClimateUsageProblem(parsed, mode)) return usage(*problem);
    auto climate = std::make_unique<ClimateData>();
    if (const int code = LoadClimateFromArguments(parsed, mode, parsed.positional[1], *climate,
                                                  err, "chart");
        code != ExitOk) {
      return code;
    }
    // Set only after a load that returned ExitOk, and before the view is built on this data.
    climate->climateLoaded = true;
    auto tables = std::make_unique<ChartGridTables>();
    // The grid is computed for the standard sea-level pressure of 101325 Pa, whatever file is
    // plotted.
    ComputeChartGridTables(*tables, 101325.0);
    const BioclimaticChartView view{*tables, *climate, parsed.has("--zones")};
    written = ExportChart(outPath, *format, 600, 480, scaleX, scaleY,
                          [&](DrawingSurface& surface) { PaintBioclimaticChart(surface, view); });
  } else {
    // The comfort chart takes no file. The list is known not to be empty, so a size other than 1
    // means that positional[1] exists and can be quoted.
    if (parsed.positional.size() != 1) return usage("argumento inesperado \"" + parsed.positional[1] + "\"");
    for (const auto& spec : ClimateOptionSpecs()) {
      if (parsed.has(spec.name)) return usage(spec.name + " vale só com a carta bioclimatic");
    }
    if (parsed.has("--zones")) return usage("--zones vale só com a carta bioclimatic");
    // The usage check comes before the inputs are read, so faults in the words are answered with
    // the help text.
    if (auto problem = ZoneUsageProblem(parsed)) return usage(*problem);
    ComfortZoneInputs inputs;
    if (const int code = ComfortZoneFromArguments(parsed, inputs, err, "chart"); code != ExitOk) {
      return code;
    }
    auto tables = std::make_unique<ChartGridTables>();
    ComfortGrid grid;
    // Fills both the tables and the grid from the inputs, so it has to run before the callback
    // below draws them.
    ComputeComfortChart(inputs, *tables, grid);
    written = ExportChart(outPath, *format, 600, 475, scaleX, scaleY, [&](DrawingSurface& surface) {
      DrawComfortChart(surface, *tables, grid, inputs);
    });
  }
  // Both charts share this ending. The words were valid at this point, so the help is not
  // repeated.
  if (!written.ok) {
    err << "termalis-cli chart: " << written.message << "\n";
    return ExitFailed;
  }
  return ExitOk;
}

}  // namespace termalis::cli
