// termalis-cli explain: why an hour (or a point of the chart) falls in its
// zone, from the classifier's own record of the tests it made.

#include <fstream>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "Cli.h"
#include "CliArguments.h"
#include "JsonText.h"
#include "bioclimatic/ZoneRules.h"
#include "climate/Calendar.h"
#include "climate/ClimateFile.h"
#include "climate/EpwRecords.h"
#include "climate/LoadClimate.h"
#include "common/NumberText.h"
#include "common/SystemError.h"
#include "psychro/ChartGrid.h"
#include "psychro/Psychro.h"

namespace termalis::cli {
namespace {

const char* const ExplainHelp =
    "Uso: termalis-cli explain ARQUIVO (--month M --day D --hour H | --line N) [--format text|json]\n"
    "     termalis-cli explain --t T --w W [--format text|json]\n"
    "\n"
    "Mostra por que uma hora do arquivo climático (ou um ponto da carta, bulbo seco T em °C\n"
    "e razão de umidade W em kg/kg) cai na sua zona bioclimática: as propriedades do ar\n"
    "(bulbo seco, bulbo úmido, razão de umidade, umidade relativa, pressão de vapor, ponto\n"
    "de orvalho e entalpia, a 101325 Pa), a zona, cada teste que o classificador fez, na\n"
    "ordem, com os números comparados e o resultado, e as zonas cujo contorno na carta\n"
    "contém o ponto. A hora 1 termina à 1:00. --line N é a linha N do arquivo (num arquivo\n"
    "de colunas fixas, a hora N do ano); de um EPW mostra também os valores da sua linha.\n";

const char* const EpwFieldNames[] = {"ano",           "mês",   "dia",        "hora",
                                     "minuto",        "fonte", "bulbo seco", "ponto de orvalho",
                                     "umidade relativa", "pressão"};

std::vector<std::string> SplitFields(const std::string& line) {
  std::vector<std::string> fields(1);
  for (const char c : line) {
    if (c == ',') {
      fields.emplace_back();
    } else {
      fields.back() += c;
    }
  }
  return fields;
}

// Line `number` (from 1) of the file without its line end; false past the end.
bool ReadLineNumber(const std::string& path, long long number, std::string& line) {
  std::ifstream in(path, std::ios::binary);
  for (long long n = 1; n <= number && n <= MaxClimateFileLines; ++n) {
    if (!std::getline(in, line)) return false;
  }
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return number >= 1 && number <= MaxClimateFileLines;
}

struct Explained {
  double t = 0, w = 0;
  BioclimaticZone zone{};
  std::vector<ClassifierTest> tests;
  std::vector<BioclimaticZone> outlines;
};

Explained Explain(double t, double w) {
  Explained e;
  e.t = t;
  e.w = w;
  e.zone = ClassifyPoint(t, w, e.tests);
  auto tables = std::make_unique<ChartGridTables>();
  ComputeChartGridTables(*tables, StandardPressurePa);
  e.outlines = ZonesWhoseOutlineHolds(t, w, *tables);
  return e;
}

struct Property {
  const char* key;
  const char* label;
  double value;
  int decimals;
  const char* unit;
};

std::vector<Property> PropertiesOf(double t, double w) {
  const double p = StandardPressurePa;
  return {
      {"dryBulb", "bulbo seco", t, 2, "°C"},
      {"wetBulb", "bulbo úmido", WetBulbFromHumidityRatio(t, w, p), 2, "°C"},
      {"humidityRatio", "razão de umidade", w, 6, "kg/kg"},
      {"relativeHumidity", "umidade relativa", RelHumidityFromHumidityRatio(t, w, p) * 100, 1, "%"},
      {"vapourPressure", "pressão de vapor", VapourPressureFromHumidityRatio(w, p), 1, "Pa"},
      {"dewPoint", "ponto de orvalho", DewPointFromHumidityRatio(w, p, t), 1, "°C"},
      {"enthalpy", "entalpia", EnthalpyFromHumidityRatio(t, w), 2, "kJ/kg"},
  };
}

std::string Fixed(double x, int decimals) {
  std::string text = FormatFixed(x, 0, decimals);
  return text.substr(text.find_first_not_of(' '));
}

}  // namespace

int RunExplain(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
  const std::vector<OptionSpec> specs = {{"--month", 1}, {"--day", 1}, {"--hour", 1}, {"--line", 1},
                                         {"--t", 1},     {"--w", 1},   {"--format", 1}};
  const ParsedArguments parsed = ParseArguments(arguments, specs);
  if (parsed.help) {
    out << ExplainHelp;
    return ExitOk;
  }
  const auto usage = [&](const std::string& message) {
    err << "termalis-cli explain: " << message << "\n\n" << ExplainHelp;
    return ExitBadUsage;
  };
  if (!parsed.error.empty()) return usage(parsed.error);
  const std::string format = parsed.has("--format") ? parsed.value("--format") : "text";
  if (format != "text" && format != "json") return usage("formato inválido \"" + format + "\": use text ou json");
  const auto whole = [&](const char* name, long long low, long long high) -> std::optional<long long> {
    // Read with a cap above the range, so that a value past it is refused, not taken as `high`.
    const auto value = ReadWholeNumber(parsed.value(name), false, high + 1);
    if (!value || *value < low || *value > high) return std::nullopt;
    return value;
  };

  std::string path, rawLine;
  long long lineNumber = 0;
  int month = 0, day = 0, hour = 0;
  bool epw = false;
  std::vector<std::string> epwFields;
  double t = 0, w = 0;
  if (parsed.has("--t") || parsed.has("--w")) {
    if (!parsed.has("--t") || !parsed.has("--w")) return usage("informe --t e --w juntos");
    if (!parsed.positional.empty() || parsed.has("--month") || parsed.has("--day") || parsed.has("--hour") ||
        parsed.has("--line")) {
      return usage("um ponto da carta (--t, --w) não vem com arquivo, --month, --day, --hour ou --line");
    }
    if (!IsNumberText(parsed.value("--t")) || !IsNumberText(parsed.value("--w"))) {
      return usage("--t e --w levam números, como 25.5 e 0.012");
    }
    t = ReadNumber(parsed.value("--t"));
    w = ReadNumber(parsed.value("--w"));
    if (!(t >= -50 && t <= 100 && w >= 0 && w <= 0.5)) {
      return usage("ponto fora do alcance: --t de -50 a 100 °C, --w de 0 a 0.5 kg/kg");
    }
  } else {
    if (parsed.positional.size() != 1) return usage("informe um arquivo climático, ou --t e --w");
    path = parsed.positional.front();
    const bool byDate = parsed.has("--month") || parsed.has("--day") || parsed.has("--hour");
    if (byDate == parsed.has("--line")) return usage("informe --month, --day e --hour, ou --line");
    ClimateFile file;
    if (!file.open(path)) {
      err << "termalis-cli explain: " << CannotOpenMessage(path, file.openError()) << "\n";
      return ExitFailed;
    }
    epw = KindOfClimateFile(file) == ClimateFileKind::Epw;
    file.close();
    if (byDate) {
      if (!parsed.has("--month") || !parsed.has("--day") || !parsed.has("--hour")) {
        return usage("informe --month, --day e --hour juntos");
      }
      const auto m = whole("--month", 1, 12);
      if (!m) return usage("--month vai de 1 a 12");
      const auto d = whole("--day", 1, DaysInMonth[static_cast<std::size_t>(*m)]);
      if (!d) return usage("--day vai de 1 a " + std::to_string(DaysInMonth[static_cast<std::size_t>(*m)]) + " nesse mês");
      const auto h = whole("--hour", 1, 24);
      if (!h) return usage("--hour vai de 1 a 24 (a hora 1 termina à 1:00)");
      month = static_cast<int>(*m), day = static_cast<int>(*d), hour = static_cast<int>(*h);
      if (!epw) lineNumber = (DaysBeforeMonth[static_cast<std::size_t>(month)] + day - 1) * 24LL + hour;
    } else {
      const auto n = whole("--line", 1, MaxClimateFileLines);
      if (!n) return usage("--line vai de 1 a " + std::to_string(MaxClimateFileLines));
      lineNumber = *n;
    }
    if (epw && lineNumber == 0) {
      // The row of that month, day and hour.
      std::ifstream in(path, std::ios::binary);
      std::string line;
      for (long long n = 1; std::getline(in, line) && n <= MaxClimateFileLines; ++n) {
        if (n <= EpwHeaderLines) continue;
        const auto fields = SplitFields(line);
        if (fields.size() > 3 && ReadIntegerField(fields[1]) == month && ReadIntegerField(fields[2]) == day &&
            ReadIntegerField(fields[3]) == hour) {
          lineNumber = n;
          break;
        }
      }
      if (lineNumber == 0) {
        err << "termalis-cli explain: " << path << ": nenhuma linha do mês " << month << ", dia " << day
            << ", hora " << hour << "\n";
        return ExitFailed;
      }
    }
    if (!ReadLineNumber(path, lineNumber, rawLine)) {
      err << "termalis-cli explain: " << path << ": o arquivo não tem a linha " << lineNumber << "\n";
      return ExitFailed;
    }
    if (epw) {
      if (lineNumber <= EpwHeaderLines) {
        err << "termalis-cli explain: " << path << ": a linha " << lineNumber
            << " é do cabeçalho do EPW, não uma hora\n";
        return ExitFailed;
      }
      epwFields = SplitFields(rawLine);
      if (epwFields.size() > 3) {
        month = ReadIntegerField(epwFields[1]).value_or(0);
        day = ReadIntegerField(epwFields[2]).value_or(0);
        hour = ReadIntegerField(epwFields[3]).value_or(0);
      }
      if (month < 1 || month > 12 || day < 1 || day > DaysInMonth[static_cast<std::size_t>(month)] || hour < 1 ||
          hour > 24) {
        err << "termalis-cli explain: " << path << ": a linha " << lineNumber
            << " não tem mês, dia e hora de uma hora do ano\n";
        return ExitFailed;
      }
    } else {
      if (lineNumber > 8760) {
        err << "termalis-cli explain: " << path << ": a linha " << lineNumber << " passa das 8760 horas do ano\n";
        return ExitFailed;
      }
      const int dayOfYear = static_cast<int>((lineNumber - 1) / 24) + 1;
      month = MonthOfDay(dayOfYear);
      day = dayOfYear - DaysBeforeMonth[static_cast<std::size_t>(month)];
      hour = static_cast<int>((lineNumber - 1) % 24) + 1;
    }
    // The hour as the plot modes read it: through the file's record source,
    // into a point stored as every mode stores it.
    const long long hourOfYear = (DaysBeforeMonth[static_cast<std::size_t>(month)] + day - 1) * 24LL + hour;
    ClimateFile records;
    if (!records.open(path)) {
      err << "termalis-cli explain: " << CannotOpenMessage(path, records.openError()) << "\n";
      return ExitFailed;
    }
    ClimateRecord record;
    if (epw) {
      EpwRecords hours(records);
      hours.skipRecords(hourOfYear - 1);
      record = hours.readRecord();
    } else {
      FixedColumnRecords hours(records);
      hours.skipRecords(hourOfYear - 1);
      record = hours.readRecord();
    }
    if (records.failed()) {
      err << "termalis-cli explain: " << path << ": a leitura falhou\n";
      return ExitFailed;
    }
    if (!record.present) {
      err << "termalis-cli explain: " << path << ": a hora " << hour << " de " << day << "/" << month
          << " não tem valores utilizáveis (linha " << lineNumber << "); nenhuma zona\n";
      return ExitFailed;
    }
    auto points = std::make_unique<ClimatePoints>();
    AppendClimatePoint(*points, record.dryBulb, record.wetBulb, month, hour);
    t = points->dryBulb[0];
    w = points->humidityRatio[0];
  }

  const Explained e = Explain(t, w);
  const std::vector<Property> properties = PropertiesOf(t, w);
  if (format == "json") {
    out << "{";
    if (!path.empty()) {
      out << "\"file\": " << JsonString(path) << ", \"format\": " << (epw ? "\"epw\"" : "\"fixed\"")
          << ", \"line\": " << lineNumber << ", \"month\": " << month << ", \"day\": " << day
          << ", \"hour\": " << hour << ", \"raw\": " << JsonString(rawLine) << ", ";
    }
    for (const Property& p : properties) out << JsonString(p.key) << ": " << JsonNumber(p.value) << ", ";
    out << "\"zone\": " << JsonString(ZoneInfoOf(e.zone).key) << ", \"tests\": [";
    for (std::size_t i = 0; i < e.tests.size(); ++i) {
      const ClassifierTest& test = e.tests[i];
      out << (i ? ", " : "") << "{\"text\": " << JsonString(ClassifierTestText(test))
          << ", \"value\": " << JsonNumber(test.value) << ", \"bound\": " << JsonNumber(test.bound)
          << ", \"outcome\": " << (test.outcome ? "true" : "false") << "}";
    }
    out << "], \"outlines\": [";
    for (std::size_t i = 0; i < e.outlines.size(); ++i) out << (i ? ", " : "") << JsonString(ZoneInfoOf(e.outlines[i]).key);
    out << "]}\n";
    return ExitOk;
  }
  if (!path.empty()) {
    out << "Arquivo: " << path << " (" << (epw ? "EPW" : "colunas fixas") << ")\n";
    out << "Hora: " << day << "/" << month << ", hora " << hour << " (linha " << lineNumber << ")\n";
    out << "Linha: " << rawLine << "\n";
    for (std::size_t i = 0; i < epwFields.size() && i < std::size(EpwFieldNames); ++i) {
      out << "  " << EpwFieldNames[i] << ": " << epwFields[i] << "\n";
    }
  } else {
    out << "Ponto da carta\n";
  }
  out << "\nPropriedades do ar (101325 Pa)\n";
  for (const Property& p : properties) {
    out << "  " << p.label << ": " << Fixed(p.value, p.decimals) << " " << p.unit << "\n";
  }
  out << "\nZona: " << ZoneInfoOf(e.zone).reportLabel << "\n\nTestes do classificador, na ordem\n";
  for (std::size_t i = 0; i < e.tests.size(); ++i) {
    out << "  " << i + 1 << ". " << ClassifierTestText(e.tests[i]) << "\n";
  }
  out << "\nZonas cujo contorno na carta contém o ponto:";
  if (e.outlines.empty()) out << " nenhuma";
  for (std::size_t i = 0; i < e.outlines.size(); ++i) out << (i ? "," : "") << " " << ZoneInfoOf(e.outlines[i]).reportLabel;
  out << "\n";
  return ExitOk;
}

}  // namespace termalis::cli
