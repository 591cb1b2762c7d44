// termalis-cli analyse: the bioclimatic assessment of one climate file.

#include <array>
#include <memory>
#include <ostream>

#include "Cli.h"
#include "CliArguments.h"
#include "JsonText.h"
#include "bioclimatic/PercentageReport.h"
#include "bioclimatic/ZoneClassification.h"
#include "ClimateOptions.h"
#include "climate/LoadClimate.h"

namespace termalis::cli {
namespace {

const char* const AnalyseHelp =
    "Uso: termalis-cli analyse ARQUIVO [--mode 1|2|3|4|5] [--months M1 M2] [--days D1 D2]\n"
    "                          [--hours H1 H2] [--format text|json|csv]\n"
    "\n"
    "Lê o arquivo climático (8760 linhas horárias), marca as horas escolhidas pelo modo\n"
    "e mostra a porcentagem das horas em cada zona bioclimática.\n"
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
    "analisa as horas 9 a 18.\n";

const char* const ModeNames[] = {
    "",
    "Todas 8760 horas plotadas",
    "Dias e horas especificados",
    "Máxima e mínima diária para meses especificados ",
    "Médias mensais plotadas para o ano inteiro",
    "Máx e Min dos dias 7,11,21,28 de cada mês",
};

struct Report {
  std::string file;
  int mode = 1;
  int points = 0;
  bool monthlyMeans = false;
  ZoneCounts counts;
  ZonePercentages percent{};
  PercentTexts texts;
};

// Count of the points behind one of the fifteen percentages.
int CountBehind(const Report& report, int index) {
  using Z = BioclimaticZone;
  const auto sum = [&](std::initializer_list<Z> zones) {
    int n = 0;
    for (Z zone : zones) n += report.counts[zone];
    return n;
  };
  const int cold = sum({Z::ArtificialHeating, Z::PassiveSolarHeating, Z::ThermalMassHeating});
  switch (index) {
    case 0: return report.counts[Z::Comfort];
    case 1: return report.points - report.counts[Z::Comfort];
    case 2: return cold;
    case 3: return report.points - report.counts[Z::Comfort] - cold;
    default:
      for (int z = 0; z < ZoneCount; ++z) {
        if (PercentageIndexOf(static_cast<Z>(z)) == index) return report.counts.count[z];
      }
      return 0;
  }
}

void PrintText(const Report& report, std::ostream& out) {
  const auto& entries = PercentageEntries();
  out << "Arquivo: " << report.file << "\n";
  out << "Modo: " << report.mode << " - " << ModeNames[report.mode] << "\n";
  if (report.monthlyMeans) {
    out << "Pontos: " << report.points << " (médias mensais para o ano inteiro)\n";
  } else {
    out << "Horas analisadas: " << report.points << "\n";
  }
  const auto row = [&](int index) {
    std::string label(entries[index].label);
    // Pad by characters, not bytes, so that accented labels line up.
    std::size_t width = 0;
    for (unsigned char c : label) width += (c & 0xC0) != 0x80;
    if (width < 34) label.append(34 - width, ' ');
    std::string text = report.texts[index];
    if (text.size() < 5) text.insert(0, 5 - text.size(), ' ');
    out << "  " << label << text << " %   " << CountBehind(report, index) << "\n";
  };
  out << "\nGERAL\n";
  row(0);
  row(1);
  out << "DESCONFORTO\n";
  row(2);
  row(3);
  out << "Inverno\n";
  for (auto zone : {BioclimaticZone::ArtificialHeating, BioclimaticZone::PassiveSolarHeating,
                    BioclimaticZone::ThermalMassHeating, BioclimaticZone::Humidification}) {
    row(PercentageIndexOf(zone));
  }
  out << "Verão\n";
  for (auto zone : {BioclimaticZone::Ventilation, BioclimaticZone::EvaporativeCooling,
                    BioclimaticZone::AirConditioning, BioclimaticZone::VentilationMass,
                    BioclimaticZone::VentilationMassEvaporative, BioclimaticZone::MassEvaporative,
                    BioclimaticZone::ThermalMassCooling}) {
    row(PercentageIndexOf(zone));
  }
}

void PrintJson(const Report& report, std::ostream& out) {
  const auto& entries = PercentageEntries();
  out << "{\"file\": " << JsonString(report.file) << ", \"mode\": " << report.mode
      << ", \"points\": " << report.points
      << ", \"monthlyMeans\": " << (report.monthlyMeans ? "true" : "false") << ", \"counts\": {";
  for (int z = 0; z < ZoneCount; ++z) {
    out << (z ? ", " : "") << JsonString(NamesOf(static_cast<BioclimaticZone>(z)).enumerator)
        << ": " << report.counts.count[z];
  }
  // The four groups, then every zone under its enumerator name.
  out << "}, \"percent\": {";
  for (int k = 0; k < 4; ++k) {
    out << (k ? ", " : "") << JsonString(entries[k].key) << ": " << JsonNumber(report.percent[k]);
  }
  for (int z = 0; z < ZoneCount; ++z) {
    const auto zone = static_cast<BioclimaticZone>(z);
    out << ", " << JsonString(NamesOf(zone).enumerator) << ": "
        << JsonNumber(report.percent[PercentageIndexOf(zone)]);
  }
  out << "}, \"texts\": [";
  for (int k = 0; k < PercentageCount; ++k) out << (k ? ", " : "") << JsonString(report.texts[k]);
  out << "]}\n";
}

std::string CsvField(std::string_view text) {
  if (text.find_first_of(",\"\n\r") == std::string_view::npos) return std::string(text);
  std::string quoted = "\"";
  for (char c : text) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + "\"";
}

void PrintCsv(const Report& report, std::ostream& out) {
  const auto& entries = PercentageEntries();
  out << "key,label,static,percent,text,count\n";
  for (int k = 0; k < PercentageCount; ++k) {
    out << CsvField(entries[k].key) << ',' << CsvField(entries[k].label) << ','
        << entries[k].staticId << ',' << JsonNumber(report.percent[k]) << ','
        << report.texts[k] << ',' << CountBehind(report, k) << "\n";
  }
}

}  // namespace

int RunAnalyse(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
  std::vector<OptionSpec> specs = ClimateOptionSpecs();
  specs.push_back({"--format", 1});
  const ParsedArguments parsed = ParseArguments(arguments, specs);
  if (parsed.help) {
    out << AnalyseHelp;
    return ExitOk;
  }
  const auto usage = [&](const std::string& message) {
    err << "termalis-cli analyse: " << message << "\n\n" << AnalyseHelp;
    return ExitBadUsage;
  };
  if (!parsed.error.empty()) return usage(parsed.error);
  if (parsed.positional.size() != 1) return usage("informe um arquivo climático");

  int mode = 1;
  if (auto problem = ClimateUsageProblem(parsed, mode)) return usage(*problem);
  const std::string format = parsed.has("--format") ? parsed.value("--format") : "text";
  if (format != "text" && format != "json" && format != "csv") {
    return usage("formato inválido \"" + format + "\": use text, json ou csv");
  }
  auto climate = std::make_unique<ClimateData>();
  const std::string& path = parsed.positional.front();
  if (const int code = LoadClimateFromArguments(parsed, mode, path, *climate, err, "analyse");
      code != ExitOk) {
    return code;
  }

  Report report;
  report.file = path;
  report.mode = mode;
  report.points = climate->points.pointCount;
  report.monthlyMeans = climate->monthlyMeansPlotted;
  report.counts = CountZones(climate->points);
  report.percent = ComputeZonePercentages(report.counts, report.points);
  report.texts = FormatPercentTexts(report.percent);
  if (format == "json") {
    PrintJson(report, out);
  } else if (format == "csv") {
    PrintCsv(report, out);
  } else {
    PrintText(report, out);
  }
  return ExitOk;
}

}  // namespace termalis::cli
