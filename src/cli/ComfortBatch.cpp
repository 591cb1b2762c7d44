#include "ComfortBatch.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <limits>
#include <optional>
#include <ostream>

#include "ClimateOptions.h"
#include "TableWriter.h"
#include "climate/ClimateFile.h"
#include "comfort/ComfortCalculation.h"
#include "common/NumberText.h"

namespace termalis::cli {
namespace {

// A row longer than this is no row of six numbers.
constexpr int RowBytes = 4096;

// What every output row holds, in this order.
const std::vector<std::string>& OutputColumns() {
  static const std::vector<std::string> columns = {"line", "ta",  "tr",  "va",  "rh",     "pv",   "twb",
                                                   "clo",  "met", "pmv", "ppd", "set", "setPpd", "error"};
  return columns;
}

// The fields of a line split at the separator; a field in double quotes may
// hold the separator, and "" inside it is one quote.
std::vector<std::string> SplitRow(std::string_view line, char separator) {
  std::vector<std::string> fields(1);
  bool quoted = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (quoted) {
      if (c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
        fields.back() += '"';
        ++i;
      } else if (c == '"') {
        quoted = false;
      } else {
        fields.back() += c;
      }
    } else if (c == '"') {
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
};

std::optional<std::string> ColumnsOf(std::string_view header, InputColumns& columns) {
  // A spreadsheet in Portuguese saves ";" between fields and a decimal comma.
  columns.separator = header.find(';') != std::string_view::npos ? ';' : ',';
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
std::vector<TableCell> RefusedRow(long long line, std::string message) {
  std::vector<TableCell> row(OutputColumns().size());
  row[0] = TableCell::Whole(line);
  row[13] = TableCell::Text(std::move(message));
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

// The output row of one input row. The row itself refuses only what its text
// alone shows (a column it does not reach, a field that is no number); every
// value it gives goes to the core's checks.
std::vector<TableCell> Evaluate(const std::vector<std::string>& fields, const InputColumns& columns,
                                long long line) {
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
  if (!unreached.empty()) return RefusedRow(line, ShortRowMessage(fields.size(), unreached));
  for (const auto& read : reads) {
    // A va column the row does not reach is an empty va: still air.
    const bool reached = read.at >= 0 && static_cast<std::size_t>(read.at) < fields.size();
    const auto value =
        NumberOf(reached ? fields[static_cast<std::size_t>(read.at)] : "", read.required, columns.separator);
    if (!value) return RefusedRow(line, std::string("valor que não é número na coluna ") + read.name);
    *read.value = *value;
  }
  std::vector<TableCell> row(OutputColumns().size());
  row[0] = TableCell::Whole(line);
  row[1] = TableCell::Decimal(inputs.ta);
  row[2] = TableCell::Decimal(inputs.tr);
  row[3] = TableCell::Decimal(inputs.airVelocity);
  row[7] = TableCell::Decimal(inputs.clothingClo);
  row[8] = TableCell::Decimal(inputs.metabolicRate);
  // Questions are not asked of a batch: no clothing is a value like any other.
  AlwaysContinue questions;
  const CalculationResult result = EvaluateComfort(inputs, questions);
  const ComfortEvaluation& e = result.evaluation;
  // The measure given, and the others converted from it once computed.
  const std::size_t given = inputs.measure == HumidityMeasure::RelativeHumidity ? 4
                            : inputs.measure == HumidityMeasure::VapourPressure ? 5
                                                                                 : 6;
  row[given] = TableCell::Decimal(inputs.humidity);
  if (result.outcome != CalculationOutcome::Computed) {
    row[13] = TableCell::Text(result.message);
    return row;
  }
  row[4] = TableCell::Decimal(e.rh);
  row[5] = TableCell::Decimal(e.pv);
  row[9] = TableCell::Decimal(e.pmv);
  row[10] = TableCell::Decimal(e.ppd);
  row[11] = TableCell::Decimal(e.set);
  row[12] = TableCell::Decimal(e.setPpd);
  return row;
}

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

  // Each row is written as it is evaluated: a million rows need no more memory than one.
  TableStream table(OutputColumns(), format, context.out);
  long long length = 0;
  for (std::string line; nextRow(line, length);) {
    // A row too long to be one is refused and skipped whole; the next goes on.
    if (length > RowBytes) {
      table.row(RefusedRow(file.linesRead(),
                           "linha longa demais (mais de " + std::to_string(RowBytes) + " bytes)"));
      continue;
    }
    if (Trimmed(line).empty()) continue;
    table.row(Evaluate(SplitRow(line, columns.separator), columns, file.linesRead()));
  }
  table.finish();
  if (file.failed()) return context.failed(ReadErrorMessage(path, file.failureReason()));
  return ExitOk;
}

}  // namespace termalis::cli
