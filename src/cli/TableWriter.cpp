#include "TableWriter.h"

#include <array>
#include <charconv>
#include <cmath>
#include <ostream>
#include <utility>

#include "analysis/ColumnHeadings.h"
#include "JsonText.h"

namespace termalis::cli {

namespace {

// The word --format gives for each format.
std::string_view FormatName(OutputFormat format) {
  switch (format) {
    case OutputFormat::Text: return "text";
    case OutputFormat::Json: return "json";
    case OutputFormat::Csv: return "csv";
    case OutputFormat::CsvPortuguese: return "csv-pt";
  }
  return "";
}

}  // namespace

std::optional<std::string> FormatUsageProblem(const ParsedArguments& parsed, const AllowedFormats& allowed,
                                              OutputFormat& format) {
  format = allowed.absent;
  if (!parsed.has("--format")) return std::nullopt;
  const std::string& name = parsed.value("--format");
  std::string names;
  for (std::size_t k = 0; k < allowed.formats.size(); ++k) {
    if (FormatName(allowed.formats[k]) == name) {
      format = allowed.formats[k];
      return std::nullopt;
    }
    names += k == 0 ? "" : k + 1 == allowed.formats.size() ? " ou " : ", ";
    names += FormatName(allowed.formats[k]);
  }
  return "formato inválido \"" + name + "\"" + allowed.qualifier + ": use " + names;
}

namespace {

// Quotes the field only when it holds the separator, a quote or a line break, doubling inner
// quotes: a"b becomes "a""b". With ';' as separator, a comma alone needs no quoting.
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

// True when the whole text is a number as a spreadsheet reads one: a sign,
// digits, and at most one decimal point or comma among them.
bool IsPlainNumber(std::string_view text) {
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) text.remove_prefix(1);
  bool digits = false, point = false;
  for (const char c : text) {
    if (c >= '0' && c <= '9') {
      digits = true;
    } else if ((c == '.' || c == ',') && !point) {
      point = true;
    } else {
      return false;
    }
  }
  // A sign or point without digits is no number, so "-" fails while "-3,5" passes; "1.234,5"
  // already failed at its second mark.
  return digits;
}

}  // namespace

std::string SpreadsheetSafeText(std::string_view text) {
  // The empty test comes first because front() needs a character. The leading signs can start a
  // formula, so "=A1" becomes "'=A1", while "-12,5" stays as it is.
  if (text.empty() || std::string_view("=+-@\t\r").find(text.front()) == std::string_view::npos ||
      IsPlainNumber(text)) {
    return std::string(text);
  }
  return std::string("'").append(text);
}

namespace {

// What a CSV cell holds: its field separator and decimal point.
struct CsvStyle {
  char separator = ',';
  char point = '.';
};

CsvStyle CsvStyleOf(OutputFormat format) {
  return format == OutputFormat::CsvPortuguese ? CsvStyle{';', ','} : CsvStyle{};
}

// The shortest text that reads back as the same double, in plain decimal
// notation (no exponent for a spreadsheet to misread) and always with a
// decimal point ("0.0", "50.0", "0.0114"), so that a reader gives every value
// of a column the same type.
std::string DecimalNumber(double value) {
  // At most 330 characters for the smallest double.
  char buffer[400];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
  std::string text(buffer, result.ptr);
  if (text.find('.') == std::string::npos) text += ".0";
  return text;
}

std::string CsvCell(const TableCell& cell, CsvStyle style) {
  switch (cell.kind) {
    case TableCell::Kind::Absent: return "";
    case TableCell::Kind::Text: return CsvText(SpreadsheetSafeText(cell.text), style.separator);
    case TableCell::Kind::Whole: return std::to_string(cell.whole);
    case TableCell::Kind::Decimal: {
      std::string text = DecimalNumber(cell.decimal);
      for (char& c : text) {
        if (c == '.') c = style.point;
      }
      return text;
    }
  }
  return "";
}

Json JsonCell(const TableCell& cell) {
  switch (cell.kind) {
    case TableCell::Kind::Absent: return nullptr;
    case TableCell::Kind::Text: return cell.text;
    case TableCell::Kind::Whole: return cell.whole;
    case TableCell::Kind::Decimal: return cell.decimal;
  }
  return nullptr;
}

void WriteCsvHeader(const std::vector<std::string>& columns, const TableOptions& options, std::ostream& out) {
  const bool portuguese = options.format == OutputFormat::CsvPortuguese;
  const char separator = CsvStyleOf(options.format).separator;
  if (!portuguese) {
    for (const std::string& line : options.comments) out << "# " << line << "\n";
  }
  // The byte-order mark tells a spreadsheet the text is UTF-8, not the
  // system's code page.
  if (portuguese) out << "\xEF\xBB\xBF";
  for (std::size_t c = 0; c < columns.size(); ++c) {
    if (c) out << separator;
    // A Portuguese spreadsheet shows Portuguese headings; programs read the keys.
    out << CsvText(portuguese ? PortugueseHeading(columns[c]) : columns[c], separator);
  }
  out << "\n";
}

void WriteCsvRow(const std::vector<TableCell>& cells, CsvStyle style, std::ostream& out) {
  for (std::size_t c = 0; c < cells.size(); ++c) {
    if (c) out << style.separator;
    out << CsvCell(cells[c], style);
  }
  out << "\n";
}

}  // namespace

Json JsonRecord(const std::vector<std::string>& columns, const std::vector<TableCell>& cells) {
  Json record = Json::object();
  for (std::size_t c = 0; c < cells.size() && c < columns.size(); ++c) record[columns[c]] = JsonCell(cells[c]);
  return record;
}

void WriteTable(const Table& table, const TableOptions& options, std::ostream& out) {
  TableStream stream(table.columns, options, out);
  for (const auto& row : table.rows) stream.row(row);
  stream.finish();
}

TableStream::TableStream(std::vector<std::string> columns, TableOptions options, std::ostream& out)
    : columns_(std::move(columns)), options_(std::move(options)), out_(out) {}

void TableStream::start() {
  if (started_) return;
  started_ = true;
  if (options_.format == OutputFormat::Json) {
    out_ << "[";
  } else {
    WriteCsvHeader(columns_, options_, out_);
  }
}

void TableStream::row(const std::vector<TableCell>& cells) {
  start();
  if (options_.format == OutputFormat::Json) {
    // A record a line, as the rows of a CSV.
    out_ << (rows_++ ? ",\n " : "") << JsonText(JsonRecord(columns_, cells));
  } else {
    WriteCsvRow(cells, CsvStyleOf(options_.format), out_);
  }
}

void TableStream::finish() {
  start();
  if (options_.format == OutputFormat::Json) out_ << "]\n";
}

Json JsonRecords(const Table& table) {
  Json records = Json::array();
  for (const auto& row : table.rows) records.push_back(JsonRecord(table.columns, row));
  return records;
}

}  // namespace termalis::cli
