// termalis-cli explain: why an hour (or a point of the chart) falls in its
// zone, from the classifier's own record of the tests it made.

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "ClimateOptions.h"
#include "Commands.h"
#include "JsonText.h"
#include "TableWriter.h"
#include "bioclimatic/ZoneRules.h"
#include "climate/Calendar.h"
#include "climate/ClimatePoints.h"
#include "climate/ClimateYear.h"
#include "climate/EpwRecords.h"
#include "common/NumberText.h"
#include "common/SystemError.h"
#include "psychro/AirProperties.h"
#include "psychro/ChartGrid.h"
#include "psychro/Psychro.h"
#include "common/Utf8.h"

namespace termalis::cli {
namespace {

// Explains the zone of a single point, given as a dry bulb and humidity ratio or taken from one
// hour of a climate file. RunExplain checks the words and fills an ExplainedHour, directly for a
// chart point or through FindExplainedHour for a file. From there both routes are the same:
// Explain classifies the point and records the tests, AirPropertiesOf gives its properties, and
// the text or JSON printer writes them. The printers tell the two routes apart by the path, which
// stays empty for a chart point. The standard-pressure humidity ratio decides the zone; the site
// figures are shown beside it and do not affect it.
constexpr const char* ExplainHelp =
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

// In the order of the first ten fields of an EPW data row, because PrintText pairs names and
// fields by index.
const char* const EpwFieldNames[] = {"ano",           "mês",   "dia",        "hora",
                                     "minuto",        "fonte", "bulbo seco", "ponto de orvalho",
                                     "umidade relativa", "pressão"};

// Starts with one empty field so that back() is valid from the first character. Empty fields are
// kept, so positions hold: "a,,b" gives "a", "" and "b", and an empty line gives one empty field.
// Quotes have no special meaning.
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

// The zone and the outlines are found separately, by the classifier and by the drawn contours, so
// they may disagree; outlines may also be empty or hold several zones.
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
  // The classifier appends its tests while it decides, so the list printed later is the path it
  // really took, not a reconstruction.
  e.zone = ClassifyPoint(t, w, e.tests);
  auto tables = std::make_unique<ChartGridTables>();
  // The outlines are computed at the standard pressure, also for an hour from a high site, since
  // that is the pressure the chart and its zones are drawn for.
  ComputeChartGridTables(*tables, StandardPressurePa);
  e.outlines = ZonesWhoseOutlineHolds(t, w, *tables);
  return e;
}

// Drops the leading blanks of FormatFixed, as these values stand inside a sentence, not in a
// column. The text must hold something other than blanks, because substr cannot start at npos.
std::string Fixed(double x, int decimals) {
  std::string text = FormatFixed(x, 0, decimals);
  return text.substr(text.find_first_not_of(' '));
}

// The hour of a climate file that explain looks at: where it is, the line
// that gave it and the point it makes.
struct ExplainedHour {
  std::string path, rawLine;
  long long lineNumber = 0;
  // Counted from 1, as in the options; 0 when no file hour was found or asked for.
  int month = 0, day = 0, hour = 0;
  bool epw = false;  // an hour of a dated kind: EPW or station file
  ClimateFileKind kind = ClimateFileKind::FixedColumn;
  // Filled for the EPW kind alone, though epw above is also true for station files.
  std::vector<std::string> epwFields;
  double t = 0, w = 0;
  // At the site: the station pressure of the hour (else the file's mean) and
  // the humidity ratio the same dry and wet bulb give there; 0 without one.
  double sitePressurePa = 0, siteHumidityRatio = 0;
};

// The hour of the year that --line N names: in a fixed-column file hour N;
// in an EPW the hour whose row is line N. An error message when there is none.
std::optional<std::string> HourOfLine(const ClimateYear& year, long long line, int& hourOfYear) {
  const std::string& path = year.name;
  if (year.kind == ClimateFileKind::Epw && line <= EpwHeaderLines) {
    return path + ": a linha " + std::to_string(line) + " é do cabeçalho do EPW, não uma hora";
  }
  if (line > year.health.lines) return path + ": o arquivo não tem a linha " + std::to_string(line);
  if (year.kind == ClimateFileKind::FixedColumn) {
    if (line > HoursPerClimateYear) {
      return path + ": a linha " + std::to_string(line) + " passa das 8760 horas do ano";
    }
    hourOfYear = static_cast<int>(line - 1);
    return std::nullopt;
  }
  // Rows of a dated file need not stand in the order of the year, so the line is searched among
  // the hours instead of computed. A line that gave no hour ends in the message below.
  for (int h = 0; h < HoursPerClimateYear; ++h) {
    if (year.hour(h).line == line) {
      hourOfYear = h;
      return std::nullopt;
    }
  }
  return path + ": a linha " + std::to_string(line) + " não tem mês, dia e hora de uma hora do ano";
}

// Reads the file once and finds the hour, by its date or by its line.
int FindExplainedHour(const ParsedArguments& parsed, const std::string& path, long long lineNumber, int month,
                      int day, int hour, ExplainedHour& found, std::ostream& err) {
  // Repeats the form of CommandContext::failed, as this function is given just the error stream.
  const auto failed = [&](const std::string& message) {
    err << "termalis-cli explain: " << message << "\n";
    return ExitFailed;
  };
  ClimateYearReading reading = ReadingOfArguments(parsed);
  // Must be set before the read: the raw line shown to the user is taken from lineTexts further
  // down.
  reading.keepLineTexts = true;
  const auto year = ReadClimatePath(path, reading);
  // A failed read ends here only if it gave no hours before the fault.
  if (year->status != LoadStatus::Ok && year->hoursBeforeFailure == 0) return failed(year->message);
  found.path = path;
  found.kind = year->kind;
  found.epw = IsDatedKind(year->kind);
  int hourOfYear = 0;
  if (parsed.has("--line")) {
    if (auto problem = HourOfLine(*year, lineNumber, hourOfYear)) return failed(*problem);
  } else {
    // Turns the date into an index from 0. For 2 February, hour 5, there are 31 days before the
    // month: (31 + 2 - 1) * 24 + 5 - 1 = 772.
    hourOfYear = (DaysBeforeMonth[static_cast<std::size_t>(month)] + day - 1) * 24 + hour - 1;
  }
  const ClimateHour& h = year->hour(hourOfYear);
  if (hourOfYear >= year->hoursBeforeFailure - 1) return failed(year->message);
  // The hour has no row at all. A dated file names the missing date; a fixed-column file names the
  // line that the hour would have had.
  if (!h.inFile()) {
    if (found.epw) {
      return failed(path + ": nenhuma linha do mês " + std::to_string(month) + ", dia " + std::to_string(day) +
                    ", hora " + std::to_string(hour));
    }
    return failed(path + ": o arquivo não tem a linha " + std::to_string(FixedColumnLineOfHour(hourOfYear)));
  }
  found.lineNumber = h.line;
  found.rawLine = year->lineTexts[static_cast<std::size_t>(hourOfYear)];
  // The date is worked back from the index, so --line and the date options fill it alike. Index
  // 772 gives day 772 / 24 + 1 = 33 of the year, which is 2 February, and hour 772 % 24 + 1 = 5.
  const int dayOfYear = hourOfYear / 24 + 1;
  found.month = MonthOfDay(dayOfYear);
  found.day = dayOfYear - DaysBeforeMonth[static_cast<std::size_t>(found.month)];
  found.hour = hourOfYear % 24 + 1;
  if (found.kind == ClimateFileKind::Epw) found.epwFields = SplitFields(found.rawLine);
  // Here the row exists but its values cannot be used. The check comes after the date and line are
  // filled in because the message quotes them.
  if (!h.present) {
    return failed(path + ": a hora " + std::to_string(found.hour) + " de " + std::to_string(found.day) + "/" +
                  std::to_string(found.month) + " não tem valores utilizáveis (linha " +
                  std::to_string(found.lineNumber) + "); nenhuma zona");
  }
  // The point as every plot mode stores it.
  const ChartPoint point = ChartPointOf(h.dryBulb, h.wetBulb);
  found.t = point.dryBulb;
  found.w = point.humidityRatio;
  // A pressure of 0 or less counts as not given. If the file's mean is not above 0 either, the
  // site ratio stays 0 and both printers leave the site figures out.
  found.sitePressurePa = h.stationPressurePa > 0 ? h.stationPressurePa : year->meanStationPressurePa();
  if (found.sitePressurePa > 0) {
    // Keeps the measured dry and wet bulb and changes the pressure alone, so the result can differ
    // from found.w, the ratio used for the zone.
    found.siteHumidityRatio = HumidityRatioFromWetBulb(h.dryBulb, h.wetBulb, found.sitePressurePa);
  }
  return ExitOk;
}

void PrintJson(const ExplainedHour& f, const Explained& e, const std::vector<AirProperty>& properties,
               std::ostream& out) {
  Json json = Json::object();
  // A chart point has no file, so these keys are left out instead of being written empty.
  if (!f.path.empty()) {
    json["file"] = f.path;
    json["format"] = KindKey(f.kind);
    json["line"] = f.lineNumber;
    json["month"] = f.month;
    json["day"] = f.day;
    json["hour"] = f.hour;
    json["raw"] = f.rawLine;
  }
  // The property keys sit at the top level beside "file" and "zone", so a new AirProperty key must
  // not repeat one of those names.
  for (const AirProperty& p : properties) json[p.key] = p.value;
  if (f.sitePressurePa > 0) {
    json["sitePressure"] = f.sitePressurePa;
    json["siteHumidityRatio"] = f.siteHumidityRatio;
  }
  json["zone"] = std::string(ZoneInfoOf(e.zone).key);
  Json tests = Json::array();
  for (const ClassifierTest& test : e.tests) {
    tests.push_back({{"text", ClassifierTestText(test)},
                     {"value", test.value},
                     {"bound", test.bound},
                     {"outcome", test.outcome}});
  }
  json["tests"] = tests;
  // Created as an array, so a point outside every outline still gives a list, an empty one.
  Json outlines = Json::array();
  for (const BioclimaticZone zone : e.outlines) outlines.push_back(std::string(ZoneInfoOf(zone).key));
  json["outlines"] = outlines;
  WriteJson(json, out);
}

void PrintText(const ExplainedHour& f, const Explained& e, const std::vector<AirProperty>& properties,
               std::ostream& out) {
  if (!f.path.empty()) {
    out << "Arquivo: " << EscapeControls(f.path) << " (" << KindName(f.kind) << ")\n";
    out << "Hora: " << f.day << "/" << f.month << ", hora " << f.hour << " (linha " << f.lineNumber << ")\n";
    // The path, the raw line and its fields are outside text and may hold control characters,
    // which would otherwise reach the terminal.
    out << "Linha: " << EscapeControls(f.rawLine) << "\n";
    // Stops at the shorter list: a short row prints what it has, later EPW columns are not named,
    // and other kinds have no fields here.
    for (std::size_t i = 0; i < f.epwFields.size() && i < std::size(EpwFieldNames); ++i) {
      out << "  " << EpwFieldNames[i] << ": " << EscapeControls(f.epwFields[i]) << "\n";
    }
  } else {
    out << "Ponto da carta\n";
  }
  out << "\nPropriedades do ar (101325 Pa)\n";
  for (const AirProperty& p : properties) {
    out << "  " << p.label << ": " << Fixed(p.value, p.decimals) << " " << p.unit << "\n";
  }
  // Never true for a chart point, whose site pressure stays 0.
  if (f.sitePressurePa > 0) {
    // The chart is drawn at 101325 Pa; the same air at the station's pressure
    // holds more water per kilogram of dry air.
    out << "\nNo local (pressão da estação " << Fixed(f.sitePressurePa / 100.0, 1) << " hPa)\n";
    // Six decimals, because humidity ratios in kg/kg are small: 0.012345 would show as 0.0 with
    // the single decimal used for the pressure.
    out << "  razão de umidade: " << Fixed(f.siteHumidityRatio, 6) << " kg/kg\n";
  }
  out << "\nZona: " << ZoneInfoOf(e.zone).reportLabel << "\n\nTestes do classificador, na ordem\n";
  for (std::size_t i = 0; i < e.tests.size(); ++i) {
    out << "  " << i + 1 << ". " << ClassifierTestText(e.tests[i]) << "\n";
  }
  out << "\nZonas cujo contorno na carta contém o ponto:";
  if (e.outlines.empty()) out << " nenhuma";
  // The comma goes before each zone but the first, so one zone prints without any.
  for (std::size_t i = 0; i < e.outlines.size(); ++i) out << (i ? "," : "") << " " << ZoneInfoOf(e.outlines[i]).reportLabel;
  out << "\n";
}

// Each option takes one value. All are accepted in parsing whatever the form of the command;
// RunExplain refuses the combinations that do not go together.
std::vector<OptionSpec> ExplainOptions(const std::vector<std::string>&) {
  return {{"--month", 1}, {"--day", 1}, {"--hour", 1}, {"--line", 1}, {"--t", 1}, {"--w", 1}, {"--format", 1}, {"--year", 1}, {"--station", 1}};
}

int RunExplain(const CommandContext& context) {
  const ParsedArguments& parsed = context.parsed;
  OutputFormat format = OutputFormat::Text;
  if (auto problem = FormatUsageProblem(parsed, TextOrJson, format)) return context.usage(*problem);
  if (auto problem = YearUsageProblem(parsed)) return context.usage(*problem);
  // Call it only after has() has shown the option was given. For --hour 30 the range ends at 24
  // and the cap is 25, so even a value cut down to the cap lies above 24 and is refused.
  const auto whole = [&](const char* name, long long low, long long high) -> std::optional<long long> {
    // Read with a cap above the range, so that a value past it is refused, not taken as `high`.
    const auto value = ReadWholeNumber(parsed.value(name), false, high + 1);
    if (!value || *value < low || *value > high) return std::nullopt;
    return value;
  };

  ExplainedHour found;
  // Either option alone chooses the chart point, so a forgotten partner gets its own message
  // instead of a request for a file.
  if (parsed.has("--t") || parsed.has("--w")) {
    if (!parsed.has("--t") || !parsed.has("--w")) return context.usage("informe --t e --w juntos");
    if (!parsed.positional.empty() || parsed.has("--month") || parsed.has("--day") || parsed.has("--hour") ||
        parsed.has("--line")) {
      return context.usage("um ponto da carta (--t, --w) não vem com arquivo, --month, --day, --hour ou --line");
    }
    // The text is checked before ReadNumber turns it into a value, so words that are not numbers
    // are refused as such and not by their range.
    if (!IsNumberText(parsed.value("--t")) || !IsNumberText(parsed.value("--w"))) {
      return context.usage("--t e --w levam números, como 25.5 e 0.012");
    }
    found.t = ReadNumber(parsed.value("--t"));
    found.w = ReadNumber(parsed.value("--w"));
    // Written as the negation of "inside the range" so that a NaN, for which every comparison is
    // false, is refused too. The limits themselves are accepted.
    if (!(found.t >= -50 && found.t <= 100 && found.w >= 0 && found.w <= 0.5)) {
      return context.usage("ponto fora do alcance: --t de -50 a 100 °C, --w de 0 a 0.5 kg/kg");
    }
  } else {
    if (parsed.positional.size() != 1) return context.usage("informe um arquivo climático, ou --t e --w");
    const bool byDate = parsed.has("--month") || parsed.has("--day") || parsed.has("--hour");
    // Equal means both or neither: a date together with --line is refused, and so is a file with
    // no hour chosen.
    if (byDate == parsed.has("--line")) return context.usage("informe --month, --day e --hour, ou --line");
    int month = 0, day = 0, hour = 0;
    long long lineNumber = 0;
    if (byDate) {
      if (!parsed.has("--month") || !parsed.has("--day") || !parsed.has("--hour")) {
        return context.usage("informe --month, --day e --hour juntos");
      }
      const auto m = whole("--month", 1, 12);
      if (!m) return context.usage("--month vai de 1 a 12");
      // The month has to be read first, since it sets the limit of the day: 31 is accepted for
      // January and refused for April.
      const auto d = whole("--day", 1, DaysInMonth[static_cast<std::size_t>(*m)]);
      if (!d) return context.usage("--day vai de 1 a " + std::to_string(DaysInMonth[static_cast<std::size_t>(*m)]) + " nesse mês");
      const auto h = whole("--hour", 1, 24);
      if (!h) return context.usage("--hour vai de 1 a 24 (a hora 1 termina à 1:00)");
      month = static_cast<int>(*m), day = static_cast<int>(*d), hour = static_cast<int>(*h);
    } else {
      const auto n = whole("--line", 1, MaxClimateFileLines);
      if (!n) return context.usage("--line vai de 1 a " + std::to_string(MaxClimateFileLines));
      lineNumber = *n;
    }
    // With --line the date passed is all zeros, and with a date the line is 0; FindExplainedHour
    // looks at --line itself to choose between them.
    if (const int code = FindExplainedHour(parsed, parsed.positional.front(), lineNumber, month, day, hour, found, context.err);
        code != ExitOk) {
      return code;
    }
  }

  // Reached only with a point in found, from the options or from a usable hour of the file.
  const Explained e = Explain(found.t, found.w);
  const std::vector<AirProperty> properties = AirPropertiesOf(found.t, found.w);
  if (format == OutputFormat::Json) {
    PrintJson(found, e, properties, context.out);
  } else {
    PrintText(found, e, properties, context.out);
  }
  return ExitOk;
}

}  // namespace

// With printsToOut set, RunCommand accepts --out and may hand RunExplain a stream into a file, so
// results must go to context.out and messages to context.err.
constinit const Command ExplainEntry = {
    .name = "explain",
    .summary = "por que uma hora (ou um ponto da carta) cai na sua zona",
    .help = ExplainHelp,
    .options = ExplainOptions,
    .run = RunExplain,
    .printsToOut = true,
};

}  // namespace termalis::cli
