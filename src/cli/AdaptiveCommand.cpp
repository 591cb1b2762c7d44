// termalis-cli adaptive: adaptive thermal comfort (ASHRAE 55 or EN 16798-1)
// over every hour of a climate year.

#include <memory>
#include <optional>
#include <ostream>

#include "AdaptiveOptions.h"
#include "ClimateOptions.h"
#include "Commands.h"
#include "AssessmentText.h"
#include "JsonText.h"
#include "TableWriter.h"
#include "adaptive/AdaptiveComfort.h"
#include "climate/Calendar.h"
#include "common/NumberText.h"
#include "common/Utf8.h"

namespace termalis::cli {
namespace {

// Classifies the hours of one climate year against an adaptive comfort model and prints the shares
// as text, JSON or CSV. RunAdaptive turns the words into an AdaptiveRequest, the file into a
// ClimateYear and its dry bulbs into an AdaptiveResult, then bundles them in a Report for one of
// three printers. The printers take their verdicts from VerdictsOf and their percentages from
// Share, so the formats agree on which verdicts exist and when a percentage is missing. Output
// starts only after the analysis has given at least one analysed hour.
constexpr const char* AdaptiveHelp =
    "Uso: termalis-cli adaptive ARQUIVO [--model ashrae55|en16798] [--days N] [--air-speed V]\n"
    "                           [--by-month] [--format text|json|csv|csv-pt]\n"
    "\n"
    "Conforto adaptativo sobre todas as 8760 horas do ano climático (o modo de plotagem não\n"
    "se aplica). A temperatura operativa de cada hora é tomada como o bulbo seco externo,\n"
    "como numa edificação sem climatização (triagem climática). O ano é típico: as médias\n"
    "dos primeiros dias usam os últimos dias do mesmo ano.\n"
    "\n"
    "  --model ashrae55  ASHRAE 55 (padrão): t_pma = média simples das médias diárias dos N\n"
    "                    dias anteriores; t_cmf = 0.31 t_pma + 17.8 °C; aceitabilidade 80 %\n"
    "                    t_cmf ± 3.5 K e 90 % t_cmf ± 2.5 K; vale para 10 <= t_pma <= 33.5 °C\n"
    "  --model en16798   EN 16798-1: θ_rm = (θ_ed-1 + 0.8 θ_ed-2 + 0.6 θ_ed-3 + 0.5 θ_ed-4 +\n"
    "                    0.4 θ_ed-5 + 0.3 θ_ed-6 + 0.2 θ_ed-7) / 3.8; θ_c = 0.33 θ_rm + 18.8 °C;\n"
    "                    categorias I (-3/+2 K), II (-4/+3 K), III (-5/+4 K); limites\n"
    "                    superiores para 10 < θ_rm < 30 °C, inferiores para 15 < θ_rm < 30 °C\n"
    "  --days N          dias da média predominante da ASHRAE 55, de 7 (padrão) a 30\n"
    "  --air-speed V     ASHRAE 55 com ar em movimento: 0.6, 0.9 ou 1.2 m/s elevam os limites\n"
    "                    superiores em 1.2, 1.8 ou 2.2 K nas horas acima de 25 °C\n"
    "  --by-month        acrescenta as porcentagens de cada mês\n"
    "\n"
    "Para cada faixa ou categoria: a porcentagem das horas analisadas dentro dela, frias\n"
    "demais, quentes demais e fora da faixa do modelo (nunca contadas como conforto); na\n"
    "EN 16798-1, as horas não acima do limite superior onde não há limite inferior\n"
    "(10 < θ_rm <= 15 °C) são contadas à parte. Horas sem valor no arquivo (EPW) não são\n"
    "classificadas; as médias diárias usam as horas do dia que têm valor, e um dia sem\n"
    "nenhuma fica fora das médias dos dias seguintes. Com --format csv, as linhas de\n"
    "cabeçalho começam com \"#\" (pandas.read_csv(..., comment=\"#\")); --format csv-pt dá a\n"
    "mesma tabela, sem essas linhas, com \";\" e vírgula decimal, para uma planilha.\n";

// This order is the order of the text rows and the CSV columns. A verdict added to the enumeration
// must be added here too: if only the count grew, the extra element would silently repeat the
// verdict whose value is zero.
constexpr std::array<HourVerdict, HourVerdictCount> Verdicts = {HourVerdict::Within, HourVerdict::TooCold,
                                                               HourVerdict::TooHot, HourVerdict::NoLowerLimit,
                                                               HourVerdict::OutOfRange};

// The verdicts a model can give: ASHRAE 55 defines both limits or none.
std::vector<HourVerdict> VerdictsOf(AdaptiveModel model) {
  std::vector<HourVerdict> verdicts;
  for (const HourVerdict v : Verdicts) {
    // ASHRAE 55 therefore lists four verdicts and EN 16798-1 five. Dropping the verdict here keeps
    // a row or column that could not apply out of each format.
    if (v == HourVerdict::NoLowerLimit && model == AdaptiveModel::Ashrae55) continue;
    verdicts.push_back(v);
  }
  return verdicts;
}

// The share of the period's analysed hours with that verdict; none when no
// hour of the period was analysed (a month the file does not give).
std::optional<double> Share(const AdaptivePeriod& period, int band, HourVerdict verdict) {
  // Each format shows the missing share in its own way: "-" in text, null in JSON, an absent cell
  // in CSV. A real 0 % stays a number, so the two can be told apart.
  if (period.analysed() <= 0) return std::nullopt;
  return VerdictShare(period, band, verdict);
}

std::string ShareText(const AdaptivePeriod& period, int band, HourVerdict verdict) {
  const auto share = Share(period, band, verdict);
  return share ? FormatTenths(*share) : "-";
}

// What the words ask for, once they are checked.
struct AdaptiveRequest {
  // Holds the model's parameters (days and air speed) as well as the choice of model.
  AdaptiveOptions model;
  OutputFormat format = OutputFormat::Text;
  bool byMonth = false;  // the months after the year
};

// Only the file name is held by value; the load, the result and the request are references to
// RunAdaptive's locals, so a Report must not outlive that call.
struct Report {
  std::string file;
  const ClimateYear& load;
  const AdaptiveResult& result;
  const AdaptiveRequest& request;
};

void PrintHeader(const Report& report, std::ostream& out) {
  out << "Arquivo: " << EscapeControls(report.file) << "\n";
  // PrintJson gives the place under the same condition, but the format for every kind of file.
  if (IsDatedKind(report.load.kind)) {
    out << "  Formato: " << KindName(report.load.kind) << "\n  Local: " << PlaceText(report.load.location, report.load.meanStationPressurePa()) << "\n";
  }
  out << "Conforto adaptativo: " << AdaptiveModelInfoOf(report.result.options.model).name << "\n";
  // The same heading lines become the comment lines of the CSV and the "heading" of the JSON, so
  // the model's description is worded in one place.
  for (const std::string& line : AdaptiveHeading(report.result.options)) out << line << "\n";
}

void PrintPeriodCounts(const AdaptivePeriod& period, std::ostream& out) {
  out << "Horas do ano: " << period.hours << "\n";
  // The two lines for hours left out appear only when there are such hours; JSON and CSV give both
  // counts even when they are zero.
  if (period.withoutValue > 0) {
    out << "Horas sem valor no arquivo (não classificadas): " << period.withoutValue << "\n";
  }
  if (period.withoutMean > 0) {
    out << "Horas sem média externa (dias anteriores sem valor, não classificadas): " << period.withoutMean
        << "\n";
  }
  out << "Horas analisadas: " << period.analysed() << "\n";
}

void PrintText(const Report& report, std::ostream& out) {
  const AdaptiveOptions& options = report.result.options;
  const AdaptiveModelInfo& info = AdaptiveModelInfoOf(options.model);
  const std::vector<HourVerdict> verdicts = VerdictsOf(options.model);
  PrintHeader(report, out);
  PrintPeriodCounts(report.result.year, out);
  out << "\nPorcentagem das horas analisadas do ano\n";
  // Only the first bandCount entries are read, both of the model's bands and of the period's. The
  // two arrays share one index, so band b of the model describes band b of the counts.
  for (int b = 0; b < info.bandCount; ++b) {
    const AdaptiveBand& band = info.bands[static_cast<std::size_t>(b)];
    out << band.label << "\n";
    for (const HourVerdict v : verdicts) {
      // Five characters are enough for "100.0", so shorter shares and the "-" line up at the
      // right. The plain count of hours follows the percentage.
      out << "  " << PaddedLabel(VerdictLabel(v), 44)
          << RightAligned(ShareText(report.result.year, b, v), 5) << " %   "
          << report.result.year.bands[static_cast<std::size_t>(b)][v] << "\n";
    }
  }
  if (!report.request.byMonth) return;
  out << "\nPor mês (porcentagem das horas analisadas de cada mês)\n";
  // The month names, the analysed hours and the verdict rows share one layout: 2 spaces, a 44-wide
  // label and twelve columns of 6, which is 2 + 44 + 72 = 118 characters. Changing a width in one
  // row means changing it in all of them.
  out << "  " << PaddedLabel("", 44);
  for (int m = 1; m <= 12; ++m) out << RightAligned(MonthAbbreviation(m), 6);
  out << "\n  " << PaddedLabel("Horas analisadas", 44);
  for (const AdaptivePeriod& month : report.result.months) out << RightAligned(std::to_string(month.analysed()), 6);
  out << "\n";
  for (int b = 0; b < info.bandCount; ++b) {
    out << info.bands[static_cast<std::size_t>(b)].label << "\n";
    for (const HourVerdict v : verdicts) {
      out << "  " << PaddedLabel(VerdictLabel(v), 44);
      for (const AdaptivePeriod& month : report.result.months) {
        // Each share is of that month's own analysed hours, so the twelve values do not add up to
        // the year's. A month without analysed hours shows "-" in each verdict row.
        out << RightAligned(ShareText(month, b, v), 6);
      }
      out << "\n";
    }
  }
}

Json BandsJson(const AdaptivePeriod& period, AdaptiveModel model) {
  const AdaptiveModelInfo& info = AdaptiveModelInfoOf(model);
  Json bands = Json::array();
  for (int b = 0; b < info.bandCount; ++b) {
    const AdaptiveBand& band = info.bands[static_cast<std::size_t>(b)];
    // Both objects get the same keys, so a reader can look up a verdict's count and percentage by
    // one name.
    Json counts = Json::object(), percent = Json::object();
    for (const HourVerdict v : VerdictsOf(model)) {
      const std::string key(VerdictKey(v));
      counts[key] = period.bands[static_cast<std::size_t>(b)][v];
      const auto share = Share(period, b, v);
      // An empty Json is null: the key stays in place when the period has no analysed hours, while
      // its count is still a number.
      percent[key] = share ? Json(*share) : Json();
    }
    bands.push_back({{"key", std::string(band.key)},
                     {"label", std::string(band.label)},
                     {"counts", counts},
                     {"percent", percent}});
  }
  return bands;
}

// Sets the period's hours, those left out and analysed, and its bands.
void AddPeriodJson(const AdaptivePeriod& period, AdaptiveModel model, Json& object) {
  // The fields are added to the object given, beside what it already holds: the year's land at the
  // top level of the document, a month's next to its "month" number.
  object["hours"] = period.hours;
  object["withoutValue"] = period.withoutValue;
  object["withoutMean"] = period.withoutMean;
  object["analysed"] = period.analysed();
  object["bands"] = BandsJson(period, model);
}

void PrintJson(const Report& report, std::ostream& out) {
  const AdaptiveOptions& options = report.result.options;
  Json json = {{"file", report.file}, {"format", KindKey(report.load.kind)}};
  if (IsDatedKind(report.load.kind)) json["place"] = {{"name", report.load.location.placeName()}};
  json["model"] = std::string(AdaptiveModelInfoOf(options.model).key);
  // Days and air speed are parameters of ASHRAE 55 alone, so for EN 16798-1 the keys are left out
  // rather than given values that played no part.
  if (options.model == AdaptiveModel::Ashrae55) {
    json["days"] = options.days;
    json["airSpeed"] = options.airSpeed;
  }
  // These two are constants, not results: they tell a program reading the JSON what the help tells
  // a person, that the outdoor dry bulb stands for the operative temperature and that the first
  // days' means use the end of the same year.
  json["operativeTemperature"] = "outdoorDryBulb";
  json["firstDaysFromEndOfYear"] = true;
  json["heading"] = AdaptiveHeading(options);
  AddPeriodJson(report.result.year, options.model, json);
  if (report.request.byMonth) {
    Json months = Json::array();
    for (std::size_t m = 0; m < 12; ++m) {
      // Months are counted from 0 in the array and from 1 in the output: months[0] is written as
      // 1.
      Json month = {{"month", m + 1}};
      AddPeriodJson(report.result.months[m], options.model, month);
      months.push_back(month);
    }
    json["months"] = months;
  }
  WriteJson(json, out);
}

void PrintCsv(const Report& report, std::ostream& out) {
  const AdaptiveOptions& options = report.result.options;
  const AdaptiveModelInfo& info = AdaptiveModelInfoOf(options.model);
  const std::vector<HourVerdict> verdicts = VerdictsOf(options.model);
  // The first comment names the file and the model, and the heading lines follow. The format goes
  // along too, since it is what sets csv and csv-pt apart when the table is written.
  TableOptions written(report.request.format, {report.file + "; " + std::string(info.name)});
  for (const std::string& line : AdaptiveHeading(options)) written.comments.push_back(line);
  Table table;
  table.columns = {"period", "band", "hours", "withoutValue", "withoutMean", "analysed"};
  // All the shares come first, then all the counts under the same keys with "Hours" added. With
  // the six fixed columns that makes 6 + 4 + 4 = 14 for ASHRAE 55 and 6 + 5 + 5 = 16 for EN
  // 16798-1. The cells below are pushed by position, so their order must follow this one.
  for (const HourVerdict v : verdicts) table.columns.emplace_back(VerdictKey(v));
  for (const HourVerdict v : verdicts) table.columns.push_back(std::string(VerdictKey(v)) + "Hours");
  // Adds one row for each band of a period, with the period's own counts repeated in each row so
  // that it can be read alone. The two ASHRAE 55 bands of the help give 2 rows for the year and,
  // with the months, 13 × 2 = 26.
  const auto rows = [&](const std::string& period, const AdaptivePeriod& p) {
    for (int b = 0; b < info.bandCount; ++b) {
      std::vector<TableCell> cells = {TableCell::Text(period),
                                      TableCell::Text(std::string(info.bands[static_cast<std::size_t>(b)].key)),
                                      TableCell::Whole(p.hours),
                                      TableCell::Whole(p.withoutValue),
                                      TableCell::Whole(p.withoutMean),
                                      TableCell::Whole(p.analysed())};
      for (const HourVerdict v : verdicts) {
        const auto share = Share(p, b, v);
        // An absent cell, not 0, so that averaging the column does not take a month without data
        // for one with no comfortable hours.
        cells.push_back(share ? TableCell::Decimal(*share) : TableCell::Absent());
      }
      for (const HourVerdict v : verdicts) cells.push_back(TableCell::Whole(p.bands[static_cast<std::size_t>(b)][v]));
      table.rows.push_back(std::move(cells));
    }
  };
  rows("year", report.result.year);
  if (report.request.byMonth) {
    for (std::size_t m = 0; m < 12; ++m) rows(std::to_string(m + 1), report.result.months[m]);
  }
  WriteTable(table, written, out);
}

// The number is how many values follow the option: --by-month takes none and is only asked for
// with has(). A new option needs an entry here and a reading in AdaptiveCommandUsageProblem or in
// the functions it calls.
std::vector<OptionSpec> AdaptiveCommandOptions(const std::vector<std::string>&) {
  std::vector<OptionSpec> specs = AdaptiveOptionSpecs();
  specs.push_back({"--format", 1});
  specs.push_back({"--by-month", 0});
  specs.push_back({"--year", 1});
  specs.push_back({"--station", 1});
  return specs;
}

// The usage fault of the words, if any; fills the request.
std::optional<std::string> AdaptiveCommandUsageProblem(const ParsedArguments& parsed, AdaptiveRequest& request) {
  if (parsed.positional.size() != 1) return "informe um arquivo climático";
  // The checks fill the request as they go and stop at the first fault, so after a fault it may be
  // half filled; RunAdaptive then returns without using it.
  if (auto problem = AdaptiveUsageProblem(parsed, request.model)) return problem;
  if (auto problem = FormatUsageProblem(parsed, ReportFormats, request.format)) return problem;
  request.byMonth = parsed.has("--by-month");
  return std::nullopt;
}

void PrintAdaptive(const Report& report, std::ostream& out) {
  const OutputFormat format = report.request.format;
  if (format == OutputFormat::Json) {
    PrintJson(report, out);
  } else if (format == OutputFormat::Csv || format == OutputFormat::CsvPortuguese) {
    PrintCsv(report, out);
  } else {
    // Text is what remains for any format not named above, so a format added to ReportFormats
    // needs a branch of its own here.
    PrintText(report, out);
  }
}

int RunAdaptive(const CommandContext& context) {
  AdaptiveRequest request;
  if (auto problem = AdaptiveCommandUsageProblem(context.parsed, request)) return context.usage(*problem);
  const std::string& path = context.parsed.positional.front();
  std::shared_ptr<const ClimateYear> load;
  // The messages carry the error stream and the command's name into the reading, which is why a
  // failed one is returned below as its exit code alone.
  const CommandMessages messages{context.err, context.command.name};
  if (const int code = ReadAdaptiveYear(path, load, messages, ReadingOfArguments(context.parsed)); code != ExitOk) {
    return code;
  }
  // The analysis works on the dry bulbs alone; the load is kept because the printers still need
  // its kind and its place.
  const auto hours = std::make_unique<HourlyDryBulbs>(DryBulbsOf(*load));
  const auto result = std::make_unique<AdaptiveResult>(AnalyseAdaptiveComfort(*hours, request.model));
  // Hours with values but none with an outdoor mean: no answer, not 0 %.
  if (result->year.analysed() <= 0) {
    return context.failed("Arquivo " + path +
                          ": nenhuma hora pode ser analisada: nenhuma hora com valor tem dias anteriores com valor "
                          "para a média externa");
  }
  // The temporary Report lives until the call returns, and everything it refers to is a local of
  // this function, so the references hold while it prints.
  PrintAdaptive(Report{path, *load, *result, request}, context.out);
  return ExitOk;
}

}  // namespace

// Set up at compile time, so the entry can be used during the start of the program whatever the
// order in which other files are initialised.
constinit const Command AdaptiveEntry = {
    .name = "adaptive",
    .summary = "conforto adaptativo (ASHRAE 55 ou EN 16798-1) sobre as horas do ano",
    .help = AdaptiveHelp,
    .options = AdaptiveCommandOptions,
    .run = RunAdaptive,
    .printsToOut = true,
};

}  // namespace termalis::cli
