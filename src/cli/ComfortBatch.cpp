#include "ComfortBatch.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <limits>
#include <optional>
#include <ostream>

#include "ClimateOptions.h"
#include "StandardOptions.h"
#include "TableWriter.h"
#include "climate/ClimateFile.h"
#include "comfort/ComfortCalculation.h"
#include "common/NumberText.h"

namespace termalis::cli {
namespace {

using analysis::ComfortStandard;
using analysis::MetUnit;

// A row longer than this is no row of six numbers.
constexpr int RowBytes = 4096;

// What every output row holds, in this order; a file computed by a standard
// has the standard's columns before the error (BatchLayout).
const std::vector<std::string>& OutputColumns() {
  static const std::vector<std::string> columns = {"line", "ta",  "tr",  "va",  "rh",     "pv",   "twb",
                                                   "clo",  "met", "pmv", "ppd", "set", "setPpd", "error"};
  return columns;
}
// Where the columns of every file stand.
constexpr std::size_t SetPpdColumn = 12;

// The fields of a line split at the separator; a field in double quotes may
// hold the separator, and "" inside it is one quote.
std::vector<std::string> SplitRow(std::string_view line, char separator) {
  // Starts with one field, so an empty line gives one empty field and n separators outside quotes
  // give n + 1. With ";" the line "a;b";2 gives the two fields a;b and 2.
  std::vector<std::string> fields(1);
  bool quoted = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (quoted) {
      // Looks one character ahead: a doubled quote is one quote of the text and the second is
      // skipped, while a single one closes the quoted part.
      if (c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
        fields.back() += '"';
        ++i;
      } else if (c == '"') {
        quoted = false;
      } else {
        fields.back() += c;
      }
    } else if (c == '"') {
      // Quotes may open in the middle of a field, and one that is never closed runs to the end of
      // the line, taking the separators with it.
      quoted = true;
    } else if (c == separator) {
      fields.emplace_back();
    } else {
      fields.back() += c;
    }
  }
  return fields;
}

std::string Trimmed(std::string text) {
  // The parameter is unsigned because isspace is undefined for negative values, which bytes of
  // accented text can have. The carriage return of a Windows line end counts as blank and goes
  // too.
  const auto blank = [](unsigned char c) { return std::isspace(c) != 0; };
  while (!text.empty() && blank(static_cast<unsigned char>(text.back()))) text.pop_back();
  std::size_t start = 0;
  while (start < text.size() && blank(static_cast<unsigned char>(text[start]))) ++start;
  return text.substr(start);
}

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// Where each input column stands in a row (-1: not given).
struct InputColumns {
  int ta = -1, tr = -1, va = -1, clo = -1, met = -1, humidity = -1;
  HumidityMeasure measure = HumidityMeasure::None;
  char separator = ',';
  // The standards' columns.
  int standard = -1, metUnit = -1, occupantControl = -1;
  std::array<int, LocalMeasures.size()> local{};
};

// What the words say for the whole file.
struct BatchOptions {
  std::optional<ComfortStandard> standard;
  MetUnit unit = MetUnit::Wm2;
  bool occupantControl = true;
  bool limits = false;
};

// The output columns of a file: today's, and, when a standard computes any
// of its rows (--standard or a standard column), the standard's before the
// error, with the PD of each index the file has a measure of.
struct BatchLayout {
  std::vector<std::string> columns = OutputColumns();
  bool standards = false;
  std::vector<std::string_view> indices;
  std::size_t error() const { return columns.size() - 1; }
  std::size_t standardColumn() const { return SetPpdColumn + 1; }
  std::size_t indexColumn(std::size_t k) const { return SetPpdColumn + 7 + k; }
};

BatchLayout LayoutOf(const InputColumns& columns, const BatchOptions& options) {
  BatchLayout layout;
  layout.standards = options.standard || columns.standard >= 0;
  if (!layout.standards) return layout;
  for (std::size_t m = 0; m < LocalMeasures.size(); ++m) {
    const std::string_view index = LocalMeasures[m].index;
    if (columns.local[m] >= 0 && (layout.indices.empty() || layout.indices.back() != index))
      layout.indices.push_back(index);
  }
  std::vector<std::string> added = {"standard",        "coolingEffect", "category",
                                    "en16798Category", "compliant",     "limitsBroken"};
  for (const std::string_view index : layout.indices) added.push_back(std::string(index) + "Pd");
  layout.columns.insert(layout.columns.begin() + static_cast<std::ptrdiff_t>(SetPpdColumn + 1), added.begin(),
                        added.end());
  return layout;
}

std::optional<std::string> ColumnsOf(std::string_view header, InputColumns& columns) {
  // A spreadsheet in Portuguese saves ";" between fields and a decimal comma.
  columns.separator = header.find(';') != std::string_view::npos ? ';' : ',';
  columns.local.fill(-1);
  std::vector<std::string> names = SplitRow(header, columns.separator);
  if (!names.empty() && names.front().rfind("\xEF\xBB\xBF", 0) == 0) names.front().erase(0, 3);
  int humidityColumns = 0;
  for (std::size_t i = 0; i < names.size(); ++i) {
    const std::string name = Lower(Trimmed(names[i]));
    const int at = static_cast<int>(i);
    if (name == "ta") columns.ta = at;
    if (name == "tr") columns.tr = at;
    if (name == "va") columns.va = at;
    if (name == "clo") columns.clo = at;
    if (name == "met") columns.met = at;
    if (name == "standard") columns.standard = at;
    if (name == "met_unit") columns.metUnit = at;
    if (name == "occupant_control") columns.occupantControl = at;
    for (std::size_t m = 0; m < LocalMeasures.size(); ++m)
      if (name == LocalMeasures[m].column) columns.local[m] = at;
    const std::array<std::pair<const char*, HumidityMeasure>, 3> measures = {
        {{"rh", HumidityMeasure::RelativeHumidity}, {"pv", HumidityMeasure::VapourPressure},
         {"twb", HumidityMeasure::WetBulb}}};
    for (const auto& [key, measure] : measures) {
      if (name == key) {
        columns.humidity = at;
        columns.measure = measure;
        ++humidityColumns;
      }
    }
  }
  std::string missing;
  const std::array<std::pair<const char*, int>, 4> required = {
      {{"ta", columns.ta}, {"tr", columns.tr}, {"clo", columns.clo}, {"met", columns.met}}};
  for (const auto& [name, at] : required) {
    if (at < 0) missing += std::string(missing.empty() ? "" : ", ") + name;
  }
  if (!missing.empty()) return "faltam as colunas " + missing + " na primeira linha do arquivo de entrada";
  if (humidityColumns != 1) return "o arquivo de entrada deve ter uma, e só uma, das colunas rh, pv e twb";
  return std::nullopt;
}

// The word of a value that is not finite, as a program writing numbers
// writes it ("nan", "inf", "-inf", in any case): that value, so that the core
// refuses it as it refuses the same value given to the module.
std::optional<double> NonFiniteOf(std::string_view text) {
  const bool negative = !text.empty() && text.front() == '-';
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) text.remove_prefix(1);
  const std::string word = Lower(std::string(text));
  constexpr double Infinity = std::numeric_limits<double>::infinity();
  if (word == "nan") return std::numeric_limits<double>::quiet_NaN();
  if (word == "inf" || word == "infinity") return negative ? -Infinity : Infinity;
  return std::nullopt;
}

// The number in a field, read whole; a decimal comma in a file with ";". An
// empty field is no value at all (NaN), which the core refuses, or still air
// (0) for va. Nothing for a text that is not a number.
std::optional<double> NumberOf(const std::string& field, bool required, char separator) {
  std::string text = Trimmed(field);
  if (separator == ';') std::replace(text.begin(), text.end(), ',', '.');
  if (text.empty()) return required ? std::numeric_limits<double>::quiet_NaN() : 0.0;
  if (IsNumberText(text)) return ReadNumber(text);
  return NonFiniteOf(text);
}

// A row with every input column absent and only its refusal.
std::vector<TableCell> RefusedRow(const BatchLayout& layout, long long line, std::string message) {
  std::vector<TableCell> row(layout.columns.size());
  row[0] = TableCell::Whole(line);
  row[layout.error()] = TableCell::Text(std::move(message));
  return row;
}

// "linha curta: 4 campos, falta a coluna met", for the required columns a
// row of this many fields does not reach, in the order of the file's columns.
std::string ShortRowMessage(std::size_t fields, std::vector<std::pair<int, const char*>> missing) {
  std::sort(missing.begin(), missing.end());
  std::string message = "linha curta: " + std::to_string(fields) + (fields == 1 ? " campo, " : " campos, ") +
                        (missing.size() == 1 ? "falta a coluna " : "faltam as colunas ");
  for (std::size_t k = 0; k < missing.size(); ++k) message += (k ? ", " : "") + std::string(missing[k].second);
  return message;
}

// The text of a column of the row, trimmed; "" for a column it lacks or does not reach.
std::string FieldOf(const std::vector<std::string>& fields, int at) {
  return at >= 0 && static_cast<std::size_t>(at) < fields.size()
             ? Trimmed(fields[static_cast<std::size_t>(at)])
             : std::string();
}

// The standards' columns of a row computed by `standard`: its inputs taken
// as the design's row reads them, the rate in `unit`.
void EvaluateByStandard(ComfortStandard standard, const ComfortInputs& inputs, MetUnit unit,
                        const std::string& rateText, analysis::StandardComfortInput in,
                        const BatchLayout& layout, std::vector<TableCell>& row) {
  in.ta = inputs.ta;
  in.tr = inputs.tr;
  in.va = inputs.airVelocity;
  in.clo = inputs.clothingClo;
  in.rh = RelativeHumidityOf(inputs.measure, inputs.humidity, inputs.ta);
  in.met = analysis::MetabolicRateInMet(inputs.metabolicRate, unit);
  row[4] = TableCell::Decimal(in.rh);
  row[layout.standardColumn()] = TableCell::Text(std::string(analysis::ComfortStandardKey(standard)));
  if (unit == MetUnit::Wm2 && analysis::LooksLikeMet(inputs.metabolicRate)) {
    row[layout.error()] =
        TableCell::Text(std::string(MetabolicRateRefusal) + ": " +
                        RateLooksLikeMetHint("met " + rateText, "a coluna met_unit ou --met-unit met"));
    return;
  }
  const analysis::StandardComfortResult r = analysis::EvaluateStandardComfort(standard, in);
  if (r.refused()) {
    row[layout.error()] = TableCell::Text(r.refusal);
    return;
  }
  row[9] = TableCell::Decimal(r.pmv);
  row[10] = TableCell::Decimal(r.ppd);
  row[11] = TableCell::Decimal(r.set);
  std::size_t at = layout.standardColumn() + 1;
  row[at++] = r.coolingEffect ? TableCell::Decimal(*r.coolingEffect) : TableCell::Absent();
  row[at++] = TableCell::Text(r.category);
  row[at++] = r.en16798Category.empty() ? TableCell::Absent() : TableCell::Text(r.en16798Category);
  row[at++] = TableCell::Whole(r.compliant ? 1 : 0);
  std::string limits;
  for (const std::string& limit : r.limitsBroken) limits += (limits.empty() ? "" : "; ") + limit;
  row[at++] = limits.empty() ? TableCell::Absent() : TableCell::Text(limits);
  for (std::size_t k = 0; k < layout.indices.size(); ++k) {
    for (const analysis::LocalIndex& index : r.local)
      if (index.key == layout.indices[k])
        row[layout.indexColumn(k)] = TableCell::Decimal(index.percentDissatisfied);
  }
}

// The output row of one input row. The row itself refuses only what its text
// alone shows (a column it does not reach, a field that is no number, a
// standard or a unit it does not know); every value it gives goes to the
// core's checks.
std::vector<TableCell> Evaluate(const std::vector<std::string>& fields, const InputColumns& columns,
                                const BatchOptions& options, const BatchLayout& layout, long long line) {
  ComfortInputs inputs;
  inputs.measure = columns.measure;
  const struct {
    const char* name;
    int at;
    double* value;
    bool required;
  } reads[] = {{"ta", columns.ta, &inputs.ta, true},
               {"tr", columns.tr, &inputs.tr, true},
               {"va", columns.va, &inputs.airVelocity, false},
               {"clo", columns.clo, &inputs.clothingClo, true},
               {"met", columns.met, &inputs.metabolicRate, true},
               {columns.measure == HumidityMeasure::RelativeHumidity ? "rh"
                : columns.measure == HumidityMeasure::VapourPressure ? "pv"
                                                                      : "twb",
                columns.humidity, &inputs.humidity, true}};
  std::vector<std::pair<int, const char*>> unreached;
  for (const auto& read : reads) {
    const bool reached = static_cast<std::size_t>(read.at) < fields.size();
    if (read.required && !reached) unreached.emplace_back(read.at, read.name);
  }
  if (!unreached.empty()) return RefusedRow(layout, line, ShortRowMessage(fields.size(), unreached));
  for (const auto& read : reads) {
    // A va column the row does not reach is an empty va: still air.
    const bool reached = read.at >= 0 && static_cast<std::size_t>(read.at) < fields.size();
    const auto value =
        NumberOf(reached ? fields[static_cast<std::size_t>(read.at)] : "", read.required, columns.separator);
    if (!value) return RefusedRow(layout, line, std::string("valor que não é número na coluna ") + read.name);
    *read.value = *value;
  }
  // A row's own standard and unit, or the file's.
  std::optional<ComfortStandard> standard = options.standard;
  if (const std::string key = FieldOf(fields, columns.standard); !key.empty()) {
    standard = analysis::ParseComfortStandard(key);
    if (!standard) {
      return RefusedRow(
          layout, line,
          "norma desconhecida na coluna standard: \"" + key + "\" (use iso7730-2005 ou ashrae55-2023)");
    }
  }
  MetUnit unit = options.unit;
  if (const std::string text = FieldOf(fields, columns.metUnit); !text.empty()) {
    const auto named = analysis::ParseMetUnit(text);
    if (!named) {
      return RefusedRow(layout, line,
                        "unidade inválida na coluna met_unit: \"" + text + "\" (use met ou wm2)");
    }
    unit = *named;
  }
  analysis::StandardComfortInput local;
  if (standard) {
    for (std::size_t m = 0; m < LocalMeasures.size(); ++m) {
      const std::string text = FieldOf(fields, columns.local[m]);
      if (text.empty()) continue;  // not measured
      const auto value = NumberOf(text, true, columns.separator);
      if (!value) {
        return RefusedRow(layout, line,
                          "valor que não é número na coluna " + std::string(LocalMeasures[m].column));
      }
      local.local.*LocalMeasures[m].field = *value;
    }
    local.occupantControl = options.occupantControl;
    if (const std::string text = FieldOf(fields, columns.occupantControl); !text.empty()) {
      const auto control = YesOrNo(text);
      if (!control) {
        return RefusedRow(layout, line,
                          "valor inválido na coluna occupant_control: \"" + text + "\" (use 1 ou 0)");
      }
      local.occupantControl = *control;
    }
    local.nanOutsideLimits = options.limits;
  }
  const std::string rateText = FieldOf(fields, columns.met);
  const double given = inputs.metabolicRate;
  // The design computes in W/m².
  if (!standard) inputs.metabolicRate = RateInWm2(inputs.metabolicRate, unit);
  std::vector<TableCell> row(layout.columns.size());
  row[0] = TableCell::Whole(line);
  row[1] = TableCell::Decimal(inputs.ta);
  row[2] = TableCell::Decimal(inputs.tr);
  row[3] = TableCell::Decimal(inputs.airVelocity);
  row[7] = TableCell::Decimal(inputs.clothingClo);
  row[8] = TableCell::Decimal(RateInWm2(given, unit));
  // The measure given, and the others converted from it once computed.
  const std::size_t measured = inputs.measure == HumidityMeasure::RelativeHumidity ? 4
                               : inputs.measure == HumidityMeasure::VapourPressure ? 5
                                                                                   : 6;
  row[measured] = TableCell::Decimal(inputs.humidity);
  if (standard) {
    EvaluateByStandard(*standard, inputs, unit, rateText, local, layout, row);
    return row;
  }
  // Questions are not asked of a batch: no clothing is a value like any other.
  AlwaysContinue questions;
  const CalculationResult result = EvaluateComfort(inputs, questions);
  const ComfortEvaluation& e = result.evaluation;
  if (result.outcome != CalculationOutcome::Computed) {
    row[layout.error()] = TableCell::Text(result.message);
    return row;
  }
  row[4] = TableCell::Decimal(e.rh);
  row[5] = TableCell::Decimal(e.pv);
  row[9] = TableCell::Decimal(e.pmv);
  row[10] = TableCell::Decimal(e.ppd);
  row[11] = TableCell::Decimal(e.set);
  row[SetPpdColumn] = TableCell::Decimal(e.setPpd);
  return row;
}

// Sets message only when it returns false; standard input and named files fail with different
// texts.
bool OpenInput(const std::string& path, ClimateFile& file, std::string& message) {
  if (path == StandardInputPath) {
    if (file.openDescriptor(STDIN_FILENO)) return true;
    message = CannotReadStandardInput(file.openError());
    return false;
  }
  if (file.open(path)) return true;
  message = CannotOpenMessage(path, file.openError());
  return false;
}

}  // namespace

int RunComfortBatch(const CommandContext& context, OutputFormat format) {
  const std::string& path = context.parsed.value("--input");
  ClimateFile file;
  std::string message;
  if (!OpenInput(path, file, message)) return context.failed(message);
  std::string kept(RowBytes, '\0');
  // length: the row's whole length, of which at most RowBytes are kept.
  const auto nextRow = [&](std::string& line, long long& length) {
    const long long before = file.linesRead();
    const int count = file.readUnboundedLine(kept.data(), RowBytes, length);
    if (file.linesRead() == before || file.failed()) return false;
    line.assign(kept.data(), static_cast<std::size_t>(count));
    return true;
  };
  // The header as it always was read: cut at RowBytes, and a read error
  // past the climate reader's bound.
  const auto nextLine = [&](std::string& line) {
    const long long before = file.linesRead();
    const int count = file.readLine(kept.data(), RowBytes);
    if (file.linesRead() == before || file.failed()) return false;
    line.assign(kept.data(), static_cast<std::size_t>(count));
    return true;
  };
  std::string header;
  if (!nextLine(header)) {
    if (file.failed()) return context.failed(ReadErrorMessage(path, file.failureReason()));
    return context.usage("o arquivo de entrada " + path + " está vazio: a primeira linha nomeia as colunas");
  }
  InputColumns columns;
  if (auto problem = ColumnsOf(header, columns)) return context.usage(*problem);
  BatchOptions options;
  StandardOf(context.parsed, options.standard);
  MetUnitOf(context.parsed, options.unit);
  options.occupantControl = !context.parsed.has(NoOccupantControlOption);
  options.limits = context.parsed.has(LimitsOption);
  const BatchLayout layout = LayoutOf(columns, options);
  if (!layout.standards) {
    for (const char* option : {NoOccupantControlOption, LimitsOption}) {
      if (context.parsed.has(option))
        return context.usage(std::string(option) +
                             " vale só com --standard ou uma coluna standard no arquivo");
    }
  }

  // Each row is written as it is evaluated: a million rows need no more memory than one.
  TableStream table(layout.columns, format, context.out);
  long long length = 0;
  for (std::string line; nextRow(line, length);) {
    // A row too long to be one is refused and skipped whole; the next goes on.
    if (length > RowBytes) {
      table.row(RefusedRow(layout, file.linesRead(),
                           "linha longa demais (mais de " + std::to_string(RowBytes) + " bytes)"));
      continue;
    }
    if (Trimmed(line).empty()) continue;
    table.row(Evaluate(SplitRow(line, columns.separator), columns, options, layout, file.linesRead()));
  }
  table.finish();
  if (file.failed()) return context.failed(ReadErrorMessage(path, file.failureReason()));
  return ExitOk;
}

}  // namespace termalis::cli
