#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "CliArguments.h"
#include "analysis/Table.h"

namespace termalis::cli {

// The tool's output formats: the report as text, JSON, and the tables as a
// CSV for programs ("," between fields, "." as decimal point) or as a CSV
// that Excel and LibreOffice in Portuguese open straight into columns
// (";" between fields, decimal comma, UTF-8 with a byte-order mark).
enum class OutputFormat { Text, Json, Csv, CsvPortuguese };

// The formats a command writes, in the order its usage message names them,
// the one it writes without --format, and what the message says after the
// name (" com --input").
struct AllowedFormats {
  std::vector<OutputFormat> formats;
  OutputFormat absent = OutputFormat::Text;
  std::string qualifier;
};
// analyse, compare, table and adaptive: the report, or its tables.
inline const AllowedFormats ReportFormats = {
    {OutputFormat::Text, OutputFormat::Json, OutputFormat::Csv, OutputFormat::CsvPortuguese}, OutputFormat::Text, ""};
// comfort, explain and zone: the text or its JSON.
inline const AllowedFormats TextOrJson = {{OutputFormat::Text, OutputFormat::Json}, OutputFormat::Text, ""};

// The format --format names, when it is one of the allowed (`absent` without
// the option); nullopt and the usage message otherwise:
// "formato inválido \"X\": use text, json, csv ou csv-pt".
std::optional<OutputFormat> OutputFormatOf(const ParsedArguments& parsed, const AllowedFormats& allowed,
                                           std::string& message);

// A text as a CSV cell that a spreadsheet shows and never runs: a text that
// begins with "=", "+", "-", "@", a tab or a carriage return, and so would be
// read as a formula (a file named "=1+1.TRY", a place named
// "=HYPERLINK(...)"), gets an apostrophe in front. A text that is a plain
// number ("-12.5") stays as it is, and so do the number cells.
std::string SpreadsheetSafeText(std::string_view text);

// The table as CSV: a header line, then a line per row. Fields are quoted
// when they hold the separator, a quote or a line break; text cells go
// through SpreadsheetSafeText.
void WriteCsv(const Table& table, bool portuguese, std::ostream& out);
// The same a part at a time, for a table written as its rows come: the
// header line (after the byte-order mark of the Portuguese CSV), then each row.
void WriteCsvHeader(const std::vector<std::string>& columns, bool portuguese, std::ostream& out);
void WriteCsvRow(const std::vector<TableCell>& cells, bool portuguese, std::ostream& out);
// A table written as its rows come (the files of a table, the hours of a
// year, the rows of a batch), so that no more than a row is held: the CSV
// header line or the JSON array's opening before the first row (or at the
// end, for a table of none), a line or a record per row, the array's end.
// format: Csv, CsvPortuguese or Json.
class TableStream {
public:
  TableStream(std::vector<std::string> columns, OutputFormat format, std::ostream& out);
  void row(const std::vector<TableCell>& cells);
  void finish();

private:
  void start();
  std::vector<std::string> columns_;
  OutputFormat format_;
  std::ostream& out_;
  bool started_ = false;
  std::size_t rows_ = 0;
};

// The table as JSON records, an array of objects keyed by column, as
// pandas.read_json and pandas.json_normalize read them.
std::string JsonRecords(const Table& table);
// One row as a JSON object.
std::string JsonRecord(const std::vector<std::string>& columns, const std::vector<TableCell>& cells);

}  // namespace termalis::cli
