#include "TableWriter.h"

#include <array>
#include <cmath>
#include <ostream>

#include "JsonText.h"

namespace termalis::cli {

std::optional<OutputFormat> OutputFormatOf(const std::string* name, std::string& message) {
  if (name == nullptr || *name == "text") return OutputFormat::Text;
  if (*name == "json") return OutputFormat::Json;
  if (*name == "csv") return OutputFormat::Csv;
  if (*name == "csv-pt") return OutputFormat::CsvPortuguese;
  message = "formato inválido \"" + *name + "\": use text, json, csv ou csv-pt";
  return std::nullopt;
}

TableCell TableCell::Text(std::string value) {
  TableCell cell;
  cell.kind = Kind::Text;
  cell.text = std::move(value);
  return cell;
}

TableCell TableCell::Whole(long long value) {
  TableCell cell;
  cell.kind = Kind::Whole;
  cell.whole = value;
  return cell;
}

TableCell TableCell::Decimal(double value) {
  TableCell cell;
  if (!std::isfinite(value)) return cell;
  cell.kind = Kind::Decimal;
  cell.decimal = value;
  return cell;
}

namespace {

std::string CsvText(std::string_view text, char separator) {
  if (text.find_first_of(std::string{separator, '"', '\n', '\r'}) == std::string_view::npos) {
    return std::string(text);
  }
  std::string quoted = "\"";
  for (char c : text) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + "\"";
}

std::string CsvCell(const TableCell& cell, bool portuguese) {
  const char separator = portuguese ? ';' : ',';
  switch (cell.kind) {
    case TableCell::Kind::Absent: return "";
    case TableCell::Kind::Text: return CsvText(cell.text, separator);
    case TableCell::Kind::Whole: return std::to_string(cell.whole);
    case TableCell::Kind::Decimal: {
      std::string text = DecimalNumber(cell.decimal);
      if (portuguese) {
        for (char& c : text) {
          if (c == '.') c = ',';
        }
      }
      return text;
    }
  }
  return "";
}

std::string JsonCell(const TableCell& cell) {
  switch (cell.kind) {
    case TableCell::Kind::Absent: return "null";
    case TableCell::Kind::Text: return JsonString(cell.text);
    case TableCell::Kind::Whole: return std::to_string(cell.whole);
    case TableCell::Kind::Decimal: return DecimalNumber(cell.decimal);
  }
  return "null";
}

// The names of ClimateProblem's values, in its order.
constexpr std::array<const char*, ClimateProblemCount> ProblemNames = {
    "ShortLine",     "NotANumber",       "WetAboveDry", "BeyondYear",   "MissingHour",
    "MissingValue",  "HumidityFromRelative", "PressureReplaced", "OutOfOrder", "BadTimestamp",
    "BadHeader",     "ExtraFields",      "OutOfRange",
};
static_assert(static_cast<int>(ClimateProblem::OutOfRange) == ClimateProblemCount - 1,
              "a name for every problem");

}  // namespace

void WriteCsvHeader(const std::vector<std::string>& columns, bool portuguese, std::ostream& out) {
  const char separator = portuguese ? ';' : ',';
  // The byte-order mark tells a spreadsheet the text is UTF-8, not the
  // system's code page.
  if (portuguese) out << "\xEF\xBB\xBF";
  for (std::size_t c = 0; c < columns.size(); ++c) {
    if (c) out << separator;
    out << CsvText(columns[c], separator);
  }
  out << "\n";
}

void WriteCsvRow(const std::vector<TableCell>& cells, bool portuguese, std::ostream& out) {
  const char separator = portuguese ? ';' : ',';
  for (std::size_t c = 0; c < cells.size(); ++c) {
    if (c) out << separator;
    out << CsvCell(cells[c], portuguese);
  }
  out << "\n";
}

void WriteCsv(const Table& table, bool portuguese, std::ostream& out) {
  WriteCsvHeader(table.columns, portuguese, out);
  for (const auto& row : table.rows) WriteCsvRow(row, portuguese, out);
}

std::string JsonRecord(const std::vector<std::string>& columns, const std::vector<TableCell>& cells) {
  std::string text = "{";
  for (std::size_t c = 0; c < cells.size() && c < columns.size(); ++c) {
    text += (c ? ", " : "") + JsonString(columns[c]) + ": " + JsonCell(cells[c]);
  }
  return text + "}";
}

std::string JsonRecords(const Table& table) {
  std::string text = "[";
  for (std::size_t r = 0; r < table.rows.size(); ++r) {
    text += (r ? ", " : "") + JsonRecord(table.columns, table.rows[r]);
  }
  return text + "]";
}

std::string ZoneColumn(BioclimaticZone zone) { return "zone_" + std::string(ZoneInfoOf(zone).key); }

const std::vector<std::string>& FigureColumns() {
  static const std::vector<std::string> columns = [] {
    std::vector<std::string> names;
    const auto& entries = PercentageEntries();
    for (std::size_t k = 0; k < 4; ++k) names.emplace_back(entries[k].key);
    for (int z = 0; z < ZoneCount; ++z) names.push_back(ZoneColumn(static_cast<BioclimaticZone>(z)));
    return names;
  }();
  return columns;
}

void AppendFigureCells(std::vector<TableCell>& row, const ZonePercentages& percent, int points) {
  const auto cell = [&](int index) {
    return points > 0 ? TableCell::Decimal(percent[static_cast<std::size_t>(index)]) : TableCell::Absent();
  };
  for (int k = 0; k < 4; ++k) row.push_back(cell(k));
  for (int z = 0; z < ZoneCount; ++z) row.push_back(cell(PercentageIndexOf(static_cast<BioclimaticZone>(z))));
}

const std::string& FigureKey(int index) {
  static const std::array<std::string, PercentageCount> keys = [] {
    std::array<std::string, PercentageCount> names;
    const auto& entries = PercentageEntries();
    for (std::size_t k = 0; k < 4; ++k) names[k] = entries[k].key;
    for (int z = 0; z < ZoneCount; ++z) {
      const auto zone = static_cast<BioclimaticZone>(z);
      const auto k = static_cast<std::size_t>(PercentageIndexOf(zone));
      // The comfort zone's figure is the comfort group's: that name stands.
      if (names[k].empty()) names[k] = ZoneColumn(zone);
    }
    return names;
  }();
  return keys[static_cast<std::size_t>(index)];
}

const std::vector<std::string>& HealthColumns() {
  static const std::vector<std::string> columns = [] {
    std::vector<std::string> names;
    for (const char* name : ProblemNames) names.push_back(std::string("health_") + name);
    return names;
  }();
  return columns;
}

Table BreakdownTable(std::string_view numberColumn, std::span<const ZoneFigures> parts) {
  Table table;
  table.columns = {std::string(numberColumn), "points"};
  for (const std::string& name : FigureColumns()) table.columns.push_back(name);
  for (std::size_t i = 0; i < parts.size(); ++i) {
    std::vector<TableCell> cells = {TableCell::Whole(static_cast<long long>(i + 1)), TableCell::Whole(parts[i].points)};
    AppendFigureCells(cells, parts[i].percent, parts[i].points);
    table.rows.push_back(std::move(cells));
  }
  return table;
}

Table MonthCountsTable(std::span<const ZoneFigures, 12> months) {
  Table table;
  table.columns = {"month", "points"};
  for (int z = 0; z < ZoneCount; ++z) table.columns.push_back(ZoneColumn(static_cast<BioclimaticZone>(z)));
  for (std::size_t m = 0; m < 12; ++m) {
    std::vector<TableCell> cells = {TableCell::Whole(static_cast<long long>(m + 1)),
                                    TableCell::Whole(months[m].points)};
    for (const int count : months[m].zones.count) cells.push_back(TableCell::Whole(count));
    table.rows.push_back(std::move(cells));
  }
  return table;
}

}  // namespace termalis::cli
