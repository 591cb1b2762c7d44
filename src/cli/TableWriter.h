#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "CliArguments.h"
#include "JsonText.h"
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

// The usage fault of --format, if any: a format other than the allowed
// ("formato inválido \"X\": use text, json, csv ou csv-pt"). Sets `format` to
// the one named, or to `absent` without the option.
std::optional<std::string> FormatUsageProblem(const ParsedArguments& parsed, const AllowedFormats& allowed,
                                              OutputFormat& format);

// A text as a CSV cell that a spreadsheet shows and never runs: a text that
// begins with "=", "+", "-", "@", a tab or a carriage return, and so would be
// read as a formula (a file named "=1+1.TRY", a place named
// "=HYPERLINK(...)"), gets an apostrophe in front. A text that is a plain
// number ("-12.5") stays as it is, and so do the number cells.
std::string SpreadsheetSafeText(std::string_view text);

// How a table is written: its format (Csv, CsvPortuguese or Json) and the
// lines a CSV for programs has before its header.
struct TableOptions {
  // A format alone: the table with no comment lines.
  TableOptions(OutputFormat format = OutputFormat::Csv, std::vector<std::string> comments = {})
      : format(format), comments(std::move(comments)) {}

  OutputFormat format;
  // Each written as "# LINE" (pandas.read_csv(..., comment="#")); a
  // spreadsheet has no comment lines, so the Portuguese CSV leaves them out,
  // and so does JSON.
  std::vector<std::string> comments;
};

// The table as CSV (a header line, then a line per row; fields are quoted
// when they hold the separator, a quote or a line break, and text cells go
// through SpreadsheetSafeText) or as JSON records, one per line.
void WriteTable(const Table& table, const TableOptions& options, std::ostream& out);

// A table written as its rows come (the files of a table, the hours of a
// year, the rows of a batch), so that no more than a row is held: the CSV
// header line or the JSON array's opening before the first row (or at the
// end, for a table of none), a line or a record per row, the array's end.
class TableStream {
public:
  TableStream(std::vector<std::string> columns, TableOptions options, std::ostream& out);
  void row(const std::vector<TableCell>& cells);
  void finish();

private:
  void start();
  std::vector<std::string> columns_;
  TableOptions options_;
  std::ostream& out_;
  bool started_ = false;
  std::size_t rows_ = 0;
};

// The table as JSON records, an array of objects keyed by column, as
// pandas.read_json and pandas.json_normalize read them.
Json JsonRecords(const Table& table);
// One row as a JSON object: a number, a text or null by column.
Json JsonRecord(const std::vector<std::string>& columns, const std::vector<TableCell>& cells);

}  // namespace termalis::cli
