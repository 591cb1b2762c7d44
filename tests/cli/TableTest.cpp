// termalis-cli table, and the tables every command writes: their columns,
// the cells of months without points and the Portuguese spreadsheet CSV.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <sstream>

#include "Cli.h"
#include "CliRun.h"
#include "analysis/ColumnHeadings.h"
#include "support/TestFiles.h"

namespace termalis::cli {
namespace {

// Splits at LF, so a CR before it would stay in the line. The LF that ends the last line opens no
// further line: "a\nb\n" gives two lines, and an empty text gives none.
std::vector<std::string> Lines(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The fields of a CSV line; a quoted field may hold the separator.
std::vector<std::string> Fields(const std::string& line, char separator = ',') {
  // Starts with one empty field, so fields.back() is valid from the first character on and an
  // empty line still counts as one field.
  std::vector<std::string> fields(1);
  bool quoted = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (c == '"') {
      // Inside quotes a doubled quote stands for one quote character, and the extra ++i steps over
      // its second half: "a ""b""" reads as a "b". The bound on i + 1 lets a quote at the very end
      // of the line close the field instead of looking past it.
      if (quoted && i + 1 < line.size() && line[i + 1] == '"') {
        fields.back() += '"';
        ++i;
      } else {
        quoted = !quoted;
      }
    } else if (c == separator && !quoted) {
      // A separator outside quotes opens the next field at once, so "a,,b" gives three fields and
      // a trailing separator leaves an empty last one.
      fields.emplace_back();
    } else {
      fields.back() += c;
    }
  }
  return fields;
}

// The rows of a CSV as column name -> field.
std::vector<std::map<std::string, std::string>> Records(const std::string& csv, char separator = ',') {
  // The text is cut into lines before quotes are looked at, so these records cannot hold a quoted
  // line break.
  const auto lines = Lines(csv);
  std::vector<std::map<std::string, std::string>> records;
  // Output without even a header gives no records; the header is read from lines[0] below, which
  // has to exist. The callers' size assertions then report the failure.
  if (lines.empty()) return records;
  const auto header = Fields(lines[0], separator);
  for (std::size_t r = 1; r < lines.size(); ++r) {
    const auto fields = Fields(lines[r], separator);
    // An EXPECT, because GoogleTest's fatal ASSERT macros need a function that returns void. The
    // test therefore goes on after a mismatch, and the loop below stops at the shorter of header
    // and row.
    EXPECT_EQ(fields.size(), header.size()) << lines[r];
    std::map<std::string, std::string> record;
    // Keyed by column name, so the order of the columns is lost here and two columns of the same
    // name would fall into one entry. Tests of the order use the JSON keys or the raw text
    // instead.
    for (std::size_t c = 0; c < header.size() && c < fields.size(); ++c) record[header[c]] = fields[c];
    records.push_back(std::move(record));
  }
  return records;
}

// Analyse's "percent" object: the figures of one file in the same names,
// order and values as a table's record holds them.
Json PercentOf(const std::string& path) {
  const CliRun run = Cli({"analyse", path, "--format", "json"});
  EXPECT_EQ(run.code, ExitOk) << run.err;
  return ParsedJson(run.out)["percent"];
}

const std::string SaoPaulo = test::DataFile("SAO_PAULO.TRY");
const std::string SaoPauloEpw = test::DataFile("epw/SAO_PAULO.epw");
const std::string Tucson = test::DataFile("epw/TUCSON.epw");
const std::string Truncated = test::DataFile("damaged/SAO_PAULO_TRUNCATED_100.TRY");

TEST(CliTable, OneRowPerClimateFileInPathOrderWhateverTheJobs) {
  test::TempDir dir;
  // Written in the order b, a, so the expected order of the rows cannot come from the order in
  // which the files were made. The copies hold the same bytes as the data files, which lets their
  // rows be compared with figures of the originals.
  const std::string b = dir.write("b.epw", test::ReadFileBytes(SaoPauloEpw));
  const std::string a = dir.write("a.TRY", test::ReadFileBytes(SaoPaulo));
  // The content is a good climate year, so nothing but the name keeps it out of the folder's
  // listing. The same file is named outright further down and then gets its row.
  dir.write("notas.txt", test::ReadFileBytes(SaoPaulo));  // no climate file by its name
  std::filesystem::create_directory(dir.path() / "sub");
  const std::string c = dir.write("sub/c.epw", test::ReadFileBytes(Tucson));
  const std::string folder = dir.path().string();

  const CliRun one = Cli({"table", folder, "--format", "json", "--jobs", "1"});
  ASSERT_EQ(one.code, ExitOk) << one.err;
  EXPECT_EQ(one.err, "");
  for (const char* jobs : {"2", "8"}) {
    SCOPED_TRACE(jobs);
    // Compares the whole text with the single-job run, so both the order of the rows and their
    // figures must not depend on which job finishes first.
    EXPECT_EQ(Cli({"table", folder, "--format", "json", "--jobs", jobs}).out, one.out);
  }
  // A record a line: a.TRY before b.epw, each with the figures analyse gives it.
  EXPECT_EQ(std::count(one.out.begin(), one.out.end(), '\n'), 2);
  const Json rows = ParsedJson(one.out);
  // Fatal, since the references below need both rows to be there.
  ASSERT_EQ(rows.size(), 2u) << one.out;
  const Json &rowA = rows[0], &rowB = rows[1];
  const std::vector<std::string> keys = KeysOf(rowA);
  // The columns for the counts of problems begin at the sixth key; how many follow is left open
  // here. The figures are found by name further down.
  EXPECT_EQ(std::vector<std::string>(keys.begin(), keys.begin() + 6),
            (std::vector<std::string>{"file", "format", "place", "wmo", "points", "health_ShortLine"}));
  EXPECT_EQ(std::vector<std::string>(keys.end() - 7, keys.end()),
            (std::vector<std::string>{"error", "latitude", "longitude", "elevation", "stationPressure", "zone2024",
                                      "nbr15575Interval"}));
  // Both kinds of file give the same keys in the same order. What one kind does not have is null
  // in its row, not a missing column.
  EXPECT_EQ(KeysOf(rowB), keys);
  EXPECT_EQ(rowA["file"], a);
  EXPECT_EQ(rowA["format"], "fixed");
  EXPECT_TRUE(rowA["place"].is_null());
  EXPECT_EQ(rowB["file"], b);
  EXPECT_EQ(rowB["format"], "epw");
  // rfind with position 0 tries a match at the start alone, so a result of 0 means "begins with".
  EXPECT_EQ(rowB["place"].get<std::string>().rfind("Sao.Paulo", 0), 0u);
  EXPECT_EQ(rowB["wmo"], "837800");
  EXPECT_EQ(rowB["points"], 8760);
  EXPECT_EQ(rowB["health_ShortLine"], 0);
  EXPECT_EQ(one.out.find("c.epw"), std::string::npos);
  EXPECT_EQ(one.out.find("notas"), std::string::npos);
  // The figures in analyse's order, after the counts of problems.
  const Json percent = PercentOf(SaoPaulo);
  // Finds where the figures begin by the name of analyse's first one, so the number of problem
  // columns before them does not matter here. The assertion that follows guards the arithmetic on
  // the iterator.
  const auto first = std::find(keys.begin(), keys.end(), percent.begin().key());
  ASSERT_NE(first, keys.end());
  std::size_t k = static_cast<std::size_t>(first - keys.begin());
  for (const auto& figure : percent.items()) {
    // Steps through the row's keys along with analyse's figures; at() throws if the row runs out
    // of keys. After the loop k stands on the key behind the last figure, and that one has to be
    // "error", so no unexpected column can hide between them.
    EXPECT_EQ(keys.at(k++), figure.key());
    // The row is that of a.TRY, a copy of the file analyse was given, so the values are compared
    // exactly and not within a tolerance.
    EXPECT_EQ(rowA[figure.key()], figure.value()) << figure.key();
  }
  EXPECT_EQ(keys.at(k), "error");
  // A fixed-column file names no site, and a good one has no error: these cells are null, not 0 or
  // an empty text.
  for (const char* empty : {"error", "latitude", "longitude", "elevation", "stationPressure"}) {
    EXPECT_TRUE(rowA[empty].is_null()) << empty;
  }
  // The site of an EPW, from its header and its rows.
  EXPECT_EQ(rowB["latitude"], -23.627);
  EXPECT_EQ(rowB["longitude"], -46.655);
  EXPECT_EQ(rowB["elevation"], 801.9);
  EXPECT_NEAR(rowB["stationPressure"].get<double>(), 92365, 5) << one.out;

  // Subfolders with --recursive; a file named is read whatever its name.
  const CliRun all = Cli({"table", folder, "--recursive", (dir.path() / "notas.txt").string(), "--format", "csv"});
  ASSERT_EQ(all.code, ExitOk) << all.err;
  const auto records = Records(all.out);
  // The order is one path order over the folder's files and the one named outright: notas.txt
  // comes between b.epw and sub/c.epw although it was given separately.
  ASSERT_EQ(records.size(), 4u) << all.out;
  EXPECT_EQ(records[0].at("file"), a);
  EXPECT_EQ(records[1].at("file"), b);
  EXPECT_EQ(records[2].at("file"), (dir.path() / "notas.txt").string());
  EXPECT_EQ(records[3].at("file"), c);
  // The place holds commas, so this also passes through the quoted fields of the plain CSV.
  EXPECT_EQ(records[3].at("place"), "Davis Monthan Afb, AZ, USA");
  EXPECT_EQ(records[3].at("wmo"), "722745");
  // Both files hold the same bytes, so the same figure shows that notas.txt was read as a climate
  // file in spite of its name.
  EXPECT_EQ(records[2].at("comfort"), records[0].at("comfort"));
}

TEST(CliTable, AFileThatCannotBeReadHasItsRowAndTheOthersGoOn) {
  test::TempDir dir;
  const std::string empty = dir.write("vazio.epw", "");
  // A path that is put together but never written. It fails at opening, while the empty file above
  // opens and then has no hour to use, so two different errors are covered.
  const std::string missing = (dir.path() / "falta.TRY").string();
  const CliRun run = Cli({"table", Truncated, missing, SaoPaulo, empty, "--format", "csv"});
  // One file in error is enough for the failing exit code, yet all four rows are still written.
  EXPECT_EQ(run.code, ExitFailed);
  const auto records = Records(run.out);
  ASSERT_EQ(records.size(), 4u) << run.out;
  // Sorted by path: the data folder's files, then the temporary folder's.
  std::map<std::string, std::map<std::string, std::string>> byFile;
  // Looked up by path from here on, so the checks do not depend on where the system keeps its
  // temporary folder relative to the data folder.
  for (const auto& record : records) byFile[record.at("file")] = record;
  // The two blanks before "não" belong to the message; the comparison is exact.
  EXPECT_EQ(byFile.at(missing).at("error"), "Arquivo " + missing + "  não encontrado");
  EXPECT_EQ(byFile.at(missing).at("points"), "");
  EXPECT_EQ(byFile.at(missing).at("comfort"), "");
  EXPECT_NE(byFile.at(empty).at("error").find("nenhuma hora utilizável"), std::string::npos);
  EXPECT_EQ(byFile.at(SaoPaulo).at("error"), "");
  EXPECT_EQ(byFile.at(SaoPaulo).at("points"), "8760");
  // The health counts are those check reports.
  EXPECT_EQ(byFile.at(Truncated).at("health_MissingHour"), "8660");
  EXPECT_EQ(byFile.at(Truncated).at("health_ShortLine"), "0");
  EXPECT_EQ(byFile.at(SaoPaulo).at("health_MissingHour"), "0");
  // stderr: the warnings and the errors, file by file in the rows' order.
  const auto lines = Lines(run.err);
  // The index moves forward and never back. A line about the current row's file leaves it in
  // place, and rows without a message are passed over. After a line for row 2, one for row 1 would
  // drive the index to the end, and the assertion would report it as out of order.
  std::size_t row = 0;
  for (const std::string& line : lines) {
    while (row < records.size() && line.find(records[row].at("file")) == std::string::npos) ++row;
    ASSERT_LT(row, records.size()) << "out of order: " << line << "\n" << run.err;
  }
  for (const auto& record : records) {
    if (record.at("error").empty()) continue;
    // The cell and stderr carry the same text; stderr adds the program's prefix, and the line end
    // shows that nothing follows the message.
    EXPECT_NE(run.err.find("termalis-cli table: " + record.at("error") + "\n"), std::string::npos) << run.err;
  }
  EXPECT_NE(run.err.find("aviso: " + Truncated + ": linhas que faltam"), std::string::npos);
}

// A month without points has no percentages: an empty field, null in JSON;
// the same for a year of no points and a comparison with it.
TEST(CliTables, NoPointsGiveEmptyCellsNotZero) {
  // Mode 3 over months 2 to 3, given to both commands, so that their monthly rows can be compared
  // cell by cell.
  const std::vector<std::string> februaryAndMarch = {"--mode", "3", "--months", "2", "3", "--by-month"};
  std::vector<std::string> analyse = {"analyse", SaoPaulo, "--format", "csv"};
  analyse.insert(analyse.end(), februaryAndMarch.begin(), februaryAndMarch.end());
  const auto months = Records(Cli(analyse).out);
  // Twelve rows although two months were asked for: the others are present, with 0 points.
  ASSERT_EQ(months.size(), 12u);
  std::vector<std::string> table = {"table", SaoPaulo, Tucson, "--format", "csv"};
  table.insert(table.end(), februaryAndMarch.begin(), februaryAndMarch.end());
  const auto tableMonths = Records(Cli(table).out);
  // Two files of twelve months. The loop below reads the first twelve, which are those of
  // SAO_PAULO.TRY in path order.
  ASSERT_EQ(tableMonths.size(), 24u);
  for (std::size_t m = 0; m < 12; ++m) {
    SCOPED_TRACE(m + 1);
    // The index starts at 0, so 1 and 2 are February and March.
    const bool shown = m == 1 || m == 2;
    EXPECT_EQ(months[m].at("month"), std::to_string(m + 1));
    // The number of points is a true zero and is written as "0"; a percentage of no points has no
    // value, so its cell stays empty.
    EXPECT_EQ(months[m].at("points") == "0", !shown);
    EXPECT_EQ(tableMonths[m].at("month"), std::to_string(m + 1));
    for (const char* column : {"comfort", "heat", "zone_Comfort", "zone_MassEvaporative"}) {
      EXPECT_EQ(months[m].at(column).empty(), !shown) << column;
      EXPECT_EQ(tableMonths[m].at(column), months[m].at(column)) << column;
    }
  }
  // Element 3 is the value after "--format"; the remaining arguments stay as they were.
  analyse[3] = "json";
  const CliRun json = Cli(analyse);
  const Json jsonMonths = ParsedJson(json.out)["months"];
  EXPECT_EQ(jsonMonths[0]["points"], 0);
  EXPECT_TRUE(jsonMonths[0]["comfort"].is_null());
  EXPECT_TRUE(jsonMonths[0]["discomfort"].is_null());
  // Two points for each of February's 28 days. The comfort figure below is 19 of these 56: 1900 /
  // 56 = 33.92857142857143.
  EXPECT_EQ(jsonMonths[1]["points"], 56);
  EXPECT_EQ(jsonMonths[1]["comfort"], 33.92857142857143);

  // A window on 1 January whose first and last hour are the same, which gives no points in either
  // file.
  const std::vector<std::string> noHours = {"--mode", "2", "--months", "1", "1", "--days", "1", "1",
                                            "--hours", "5", "5", "--format", "csv"};
  std::vector<std::string> compare = {"compare", SaoPaulo, Tucson};
  compare.insert(compare.end(), noHours.begin(), noHours.end());
  const auto rows = Records(Cli(compare).out);
  ASSERT_EQ(rows.size(), 15u);
  EXPECT_EQ(rows[0].at("key"), "comfort");
  // Joining the three cells gives an empty text just when each of them is empty.
  EXPECT_EQ(rows[0].at("a") + rows[0].at("b") + rows[0].at("difference"), "");
}

TEST(CliTables, ThePortugueseCsvIsThePlainOneForASpreadsheet) {
  const struct {
    std::vector<std::string> arguments;
  } cases[] = {
      {{"analyse", SaoPauloEpw}},
      {{"analyse", SaoPauloEpw, "--by-month", "--mode", "3", "--months", "2", "3"}},
      {{"compare", SaoPaulo, Tucson}},
      {{"table", SaoPauloEpw, Tucson, SaoPaulo, "--by-month"}},
  };
  for (const auto& c : cases) {
    // Both runs start from the same arguments and differ in the format alone, so the plain CSV can
    // serve as the expected result.
    std::vector<std::string> plainArguments = c.arguments, ptArguments = c.arguments;
    plainArguments.insert(plainArguments.end(), {"--format", "csv"});
    ptArguments.insert(ptArguments.end(), {"--format", "csv-pt"});
    SCOPED_TRACE(c.arguments.front() + " " + c.arguments.back());
    const CliRun plain = Cli(plainArguments);
    const CliRun pt = Cli(ptArguments);
    ASSERT_EQ(pt.code, ExitOk) << pt.err;
    ASSERT_EQ(pt.out.rfind("\xEF\xBB\xBF", 0), 0u);  // UTF-8 byte-order mark
    const auto expected = Records(plain.out);
    // The three bytes of the mark are cut off first; left in place they would become part of the
    // first heading, and its column would not be found.
    const auto got = Records(pt.out.substr(3), ';');
    ASSERT_EQ(got.size(), expected.size());
    for (std::size_t r = 0; r < got.size(); ++r) {
      // Records are maps, so two columns translated to the same heading would merge, and the
      // Portuguese record would come out smaller than the plain one.
      ASSERT_EQ(got[r].size(), expected[r].size());
      for (const auto& [column, value] : expected[r]) {
        // A number with a decimal comma; every text as it is.
        std::string shown = value;
        // A value that begins with a digit or a minus sign is taken as a number: -23.627 is
        // expected as -23,627. A code such as 2M also passes this test but holds no point, so it
        // stays unchanged. The cast is needed because isdigit is undefined for negative values,
        // which bytes of UTF-8 text can be where char is signed.
        if (!value.empty() && (std::isdigit(static_cast<unsigned char>(value[0])) || value[0] == '-')) {
          for (char& ch : shown) ch = ch == '.' ? ',' : ch;
        }
        // Under the column's Portuguese heading: the plain CSV keeps the key.
        ASSERT_EQ(got[r].count(PortugueseHeading(column)), 1u) << column;
        EXPECT_EQ(got[r].at(PortugueseHeading(column)), shown) << column;
      }
    }
  }
  // Headings a Portuguese reader knows, each once.
  const CliRun headed = Cli({"table", SaoPauloEpw, "--format", "csv-pt"});
  // The literal is split after \xBF because a hex escape takes in as many hex digits as follow,
  // and the "a" of "arquivo" is one.
  EXPECT_EQ(headed.out.rfind("\xEF\xBB\xBF" "arquivo;formato;local;WMO;pontos;problemas: linhas curtas;", 0), 0u)
      << headed.out.substr(0, 200);
  EXPECT_NE(headed.out.find(";Conforto;Desconforto;Frio;Calor;zona Conforto;zona Ventilação;"), std::string::npos);
  // Decimals keep their comma, and a field with a comma needs no quotes.
  const CliRun table = Cli({"table", SaoPauloEpw, "--format", "csv-pt"});
  EXPECT_NE(table.out.find(";Sao.Paulo-Congonhas.AP, SP, BRA;837800;8760;"), std::string::npos) << table.out;
  // 3804 of 8760 points: 380400 / 8760 = 43.42465753424658.
  EXPECT_NE(table.out.find(";43,42465753424658;"), std::string::npos);
}

TEST(CliTable, RefusesBadUsage) {
  const struct {
    std::vector<std::string> arguments;
    const char* message;
  } cases[] = {
      {{"table"}, "informe arquivos"},
      {{"table", SaoPaulo, "--jobs", "0"}, "--jobs inválido"},
      {{"table", SaoPaulo, "--jobs", "x"}, "--jobs inválido"},
      {{"table", SaoPaulo, "--format", "xml"}, "formato inválido"},
      {{"table", SaoPaulo, "--days", "1", "2"}, "--mode 2"},
      // Refused by the dialogs' checks: for every file alike, so once.
      {{"table", SaoPaulo, Tucson, "--mode", "3", "--months", "9", "2"}, "Mês inicial maior que mês final"},
  };
  for (const auto& c : cases) {
    const CliRun run = Cli(c.arguments);
    EXPECT_EQ(run.code, ExitBadUsage) << c.message;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    // Bad usage leaves stdout empty, so a program reading the table never takes a message for a
    // row.
    EXPECT_EQ(run.out, "");
  }
  test::TempDir dir;
  // The command line is valid here, but the folder is empty, so the result is the failing exit
  // code and not the one for bad usage.
  const CliRun none = Cli({"table", dir.path().string()});
  EXPECT_EQ(none.code, ExitFailed);
  EXPECT_NE(none.err.find("nenhum arquivo climático"), std::string::npos) << none.err;
  const CliRun help = Cli({"table", "--help"});
  // Help that was asked for is a success and goes to stdout, unlike the refusals above.
  EXPECT_EQ(help.code, ExitOk);
  EXPECT_NE(help.out.find("termalis-cli table"), std::string::npos);
}

}  // namespace
}  // namespace termalis::cli
