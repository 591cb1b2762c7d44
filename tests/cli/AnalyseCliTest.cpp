// termalis-cli analyse: the percentages of a climate in every format and mode, and the same figures as the report's pages.

#include "Cli.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <sstream>

#include "AssessmentText.h"
#include "JsonText.h"
#include "CliRun.h"
#include "CliTestText.h"
#include "draw/RecordingSurface.h"
#include "psychro/ChartGrid.h"
#include "report/Report.h"
#include "support/CoreFakes.h"
#include "support/EpwTestYear.h"
#include "support/TestFiles.h"

namespace termalis::cli {
namespace {

// Holds the analyse command to known figures for one climate year, then to itself: the months and
// the hours of the day must add up to the year, and an EPW must give the same numbers as the
// fixed-column file of that year. Most checks run a command line through Cli and look at the exit
// code, standard output and standard error, where warnings go so that the JSON or CSV stays
// parseable. The last test goes a different way: it loads the climate and calls AnalyseZones
// directly, then compares that result with the tool's text, the table command and three report
// pages painted on a recording surface.
TEST(CliAnalyse, ReportsAFullYearInEveryFormat) {
  const CliRun text = Cli({"analyse", SaoPaulo});
  ASSERT_EQ(text.code, ExitOk) << text.err;
  EXPECT_NE(text.out.find("Horas analisadas: 8760"), std::string::npos);
  EXPECT_NE(text.out.find("Conforto"), std::string::npos);

  const CliRun json = Cli({"analyse", SaoPaulo, "--format", "json"});
  ASSERT_EQ(json.code, ExitOk) << json.err;
  const Json report = ParsedJson(json.out);
  EXPECT_EQ(KeysOf(report), (std::vector<std::string>{"file", "mode", "points", "monthlyMeans", "counts", "percent",
                                                      "texts", "format"}));
  EXPECT_EQ(report["points"], 8760);
  EXPECT_EQ(report["monthlyMeans"], false);
  // The comfort count that ByHourGivesTwentyFourRecordsThatAddUpToTheYear arrives at again from
  // the hourly percentages; a change in zone classification moves both.
  EXPECT_EQ(report["counts"]["zone_Comfort"], 3804);
  EXPECT_EQ(report["counts"].size(), 12u);
  // 4 summary figures and 12 zones make the 16 percentages, while the counts hold the 12 zones
  // alone.
  EXPECT_EQ(report["percent"].size(), 16u);  // the four figures, then each zone's percentage
  EXPECT_EQ(report["percent"].begin().key(), "comfort");
  // Zones carry the zone_ prefix, which keeps the zone's count apart from the summary figure
  // called comfort.
  EXPECT_FALSE(report["counts"].contains("Comfort"));
  EXPECT_EQ(report["texts"].size(), 15u);
  EXPECT_EQ(json.out.back(), '\n');
  // Every percentage a decimal, the zone without hours too.
  for (const auto& item : report["percent"].items()) {
    // The parser keeps 0 and 0.0 as different number types, so this catches a percentage written
    // without its decimal point. The comparison with 0.0 after the loop would accept either.
    EXPECT_TRUE(item.value().is_number_float()) << item.key();
  }
  EXPECT_EQ(report["percent"]["zone_Humidification"], 0.0);

  const CliRun csv = Cli({"analyse", SaoPaulo, "--format", "csv"});
  ASSERT_EQ(csv.code, ExitOk) << csv.err;
  EXPECT_EQ(csv.out.rfind("key,label,percent,count\n", 0), 0u);
  // One heading line and 15 rows, as many rows as the JSON has texts.
  EXPECT_EQ(CountOf(csv.out, "\n"), 16);
  EXPECT_NE(csv.out.find("\nzone_Humidification,Umidificação,0.0,0\n"), std::string::npos) << csv.out;
}

// The rows also fix the order of the checks. Months 1 and 13 are refused for the month although no
// days are given, and day 30 of February is refused although no hours are given; the hours are
// reached once January 31 has passed as a date.
TEST(CliAnalyse, ValidatesModeParametersAsTheDialogsDo) {
  const struct {
    std::vector<std::string> arguments;
    const char* message;
  } cases[] = {
      {{"--mode", "2"}, "Mês inicial entre 1 e 12"},
      {{"--mode", "2", "--months", "1", "13"}, "Mês final entre 1 e 12"},
      {{"--mode", "2", "--months", "10", "9"}, "Mês inicial maior que mês final"},
      {{"--mode", "2", "--months", "2", "2", "--days", "30", "30"},
       "Dia inicial entre 1 e 28/30/31 dependendo do mês"},
      {{"--mode", "2", "--months", "1", "1", "--days", "31", "31", "--hours", "20", "15"},
       "Hora inicial maior que hora final"},
      {{"--mode", "3", "--months", "0", "5"}, "Mês inicial entre 1 e 12"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> arguments = {"analyse", SaoPaulo};
    arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
    const CliRun run = Cli(arguments);
    EXPECT_EQ(run.code, ExitBadUsage) << c.message;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
  }
}

// The start hour is exclusive and the end hour inclusive: 8 to 18 means hours 9 to 18, so 5 to 5
// selects nothing. That is a valid request, and the percentages of zero points must come out as
// 0.0 rather than as a failed division.
TEST(CliAnalyse, AWindowOfNoHoursReportsZeroEverywhere) {
  const CliRun run = Cli({"analyse", SaoPaulo, "--mode", "2", "--months", "1", "1", "--days", "1",
                       "1", "--hours", "5", "5", "--format", "json"});
  ASSERT_EQ(run.code, ExitOk) << run.err;
  const Json report = ParsedJson(run.out);
  EXPECT_EQ(report["points"], 0);
  EXPECT_EQ(report["texts"], Json(std::vector<std::string>(15, "0.0")));
}

TEST(CliAnalyse, MonthlyMeansAreFlagged) {
  const CliRun run = Cli({"analyse", SaoPaulo, "--mode", "4", "--format", "json"});
  ASSERT_EQ(run.code, ExitOk) << run.err;
  const Json report = ParsedJson(run.out);
  // Mode 4 reduces the year to one mean point per month, so the percentages are shares of 12
  // points and not of hours; the monthlyMeans flag lets a reader of the JSON tell the two apart.
  EXPECT_EQ(report["points"], 12);
  EXPECT_EQ(report["monthlyMeans"], true);
}

TEST(CliAnalyse, RefusesBadUsageAndReportsMissingFiles) {
  // A missing file is a failure of the run and not of the usage, hence the different exit code.
  // The two spaces after the path belong to the message.
  const CliRun missing = Cli({"analyse", "/no/such/file.TRY"});
  EXPECT_EQ(missing.code, ExitFailed);
  EXPECT_NE(missing.err.find("Arquivo /no/such/file.TRY  não encontrado"), std::string::npos);

  // "1x" and "100" are refused for their form, before a month range is considered: the first holds
  // a letter, the second has three digits where two are allowed. --days without a mode is answered
  // by naming the mode it needs.
  const struct {
    std::vector<std::string> arguments;
    const char* message;
  } cases[] = {
      {{"analyse"}, "informe um arquivo"},
      {{"analyse", SaoPaulo, "--mode", "7"}, "modo inválido"},
      {{"analyse", SaoPaulo, "--format", "xml"}, "formato inválido"},
      {{"analyse", SaoPaulo, "--days", "1", "2"}, "--mode 2"},
      {{"analyse", SaoPaulo, "--mode", "2", "--months", "1x", "2"}, "apenas dígitos"},
      {{"analyse", SaoPaulo, "--mode", "2", "--months", "100", "2"}, "no máximo 2"},
      {{"analyse", SaoPaulo, "--months", "1"}, "precisa de 2 valores"},
      {{"analyse", SaoPaulo, "--bogus"}, "opção desconhecida"},
      {{"frobnicate"}, "comando desconhecido"},
  };
  for (const auto& c : cases) {
    const CliRun run = Cli(c.arguments);
    EXPECT_EQ(run.code, ExitBadUsage) << c.message;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
  }
}

TEST(CliAnalyse, ReadsAnEpwAsItsConvertedYear) {
  const CliRun epw = Cli({"analyse", SaoPauloEpw, "--format", "json"});
  ASSERT_EQ(epw.code, ExitOk) << epw.err;
  // Converting an EPW that has the whole year must not produce a warning.
  EXPECT_EQ(epw.err, "");
  const Json fromEpw = ParsedJson(epw.out);
  EXPECT_EQ(fromEpw["format"], "epw");
  EXPECT_EQ(KeysOf(fromEpw["place"]), (std::vector<std::string>{"name", "city", "state", "country", "wmo", "latitude",
                                                                 "longitude", "timeZone", "elevation",
                                                                 "stationPressure"}));
  EXPECT_EQ(fromEpw["place"]["name"], "Sao.Paulo-Congonhas.AP, SP, BRA");
  EXPECT_EQ(fromEpw["place"]["latitude"], -23.627);
  EXPECT_EQ(fromEpw["place"]["longitude"], -46.655);
  const CliRun fixed = Cli({"analyse", SaoPaulo, "--format", "json"});
  ASSERT_EQ(fixed.code, ExitOk);
  const Json fromFixed = ParsedJson(fixed.out);
  EXPECT_EQ(fromFixed["format"], "fixed");
  // The fixed-column file yields no place, and the key is left out rather than written empty.
  EXPECT_FALSE(fromFixed.contains("place"));
  // The same counts and percentages, to the last digit.
  for (const char* key : {"points", "monthlyMeans", "counts", "percent", "texts"}) {
    EXPECT_EQ(fromEpw[key], fromFixed[key]) << key;
  }

  const CliRun text = Cli({"analyse", SaoPauloEpw});
  ASSERT_EQ(text.code, ExitOk);
  EXPECT_NE(text.out.find("Formato: EPW"), std::string::npos);
  EXPECT_NE(text.out.find("Local: Sao.Paulo-Congonhas.AP, SP, BRA (latitude -23.627, longitude -46.655, "
                          "altitude 801.9 m, pressão média da estação 923.7 hPa)"),
            std::string::npos);
}

// A damaged file is still analysed: the exit code stays ExitOk and the warnings alone tell of the
// damage. A truncated file loses the hours it lacks, 8760 - 100 = 8660, whereas short or
// unreadable lines in a complete file keep their hours, so its points stay at 8760.
TEST(CliAnalyse, WarnsOfADamagedFileOnStandardError) {
  const struct {
    const char* name;
    std::string path;
    int points;  // the hours the file reaches
    std::vector<std::string> warnings;
  } cases[] = {
      {"truncated fixed-column year", test::DataFile("damaged/SAO_PAULO_TRUNCATED_100.TRY"), 100,
       {"aviso: " + test::DataFile("damaged/SAO_PAULO_TRUNCATED_100.TRY") +
        ": linhas que faltam para 8760 (horas deixadas de fora): 8660 (primeira ocorrência: linhas 101 a 8760)"}},
      {"damaged lines", test::DataFile("damaged/PORTO_ALEGRE_BOM_GARBAGE.TRY"), 8760,
       {"linhas com menos de 11 caracteres: 2", "linhas com campo que não é número (lido como 0): 6",
        "linhas com bulbo úmido acima do bulbo seco: 4"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const CliRun run = Cli({"analyse", c.path, "--format", "json"});
    EXPECT_EQ(run.code, ExitOk);
    EXPECT_EQ(ParsedJson(run.out)["points"], c.points) << run.out;
    for (const auto& warning : c.warnings) EXPECT_NE(run.err.find(warning), std::string::npos) << run.err;
    // The first warning has to open standard error with the command's name; the searches above
    // accept their text at any position.
    EXPECT_EQ(run.err.rfind("termalis-cli analyse: aviso: ", 0), 0u) << run.err;
  }

  test::TempDir dir;
  // Of 24 hours, hour 5 has no line and hour 7 has a line of 7 fields where 35 are needed, which
  // leaves 22 points. Hours without a line are 8760 - 24 + 1 = 8737, and the short line makes 8738
  // without a point. That line is number 14 in the file: 8 heading lines, then hours 1, 2, 3, 4, 6
  // and 7.
  const std::string gaps = dir.write("gaps.epw", EpwText(24, {{5, ""}, {7, "2005,1,1,7,60,A7A7,99.9\r\n"}}));
  const CliRun run = Cli({"analyse", gaps, "--format", "json"});
  ASSERT_EQ(run.code, ExitOk) << run.err;
  EXPECT_EQ(ParsedJson(run.out)["points"], 22) << run.out;
  EXPECT_NE(run.err.find("horas do ano sem linha no arquivo (sem ponto): 8737 (primeira ocorrência: 01/01, hora 5)"),
            std::string::npos)
      << run.err;
  EXPECT_NE(run.err.find("linhas com menos de 35 campos (horas sem ponto): 1 (primeira ocorrência: linha 14)"),
            std::string::npos)
      << run.err;
  EXPECT_NE(run.err.find("8738 das 8760 horas ficaram sem ponto"), std::string::npos) << run.err;
}

TEST(CliAnalyse, ByHourGivesTwentyFourRecordsThatAddUpToTheYear) {
  const CliRun csv = Cli({"analyse", SaoPaulo, "--by-hour", "--format", "csv"});
  ASSERT_EQ(csv.code, ExitOk) << csv.err;
  const auto rows = Lines(csv.out);
  // The heading and 24 rows; row h then belongs to hour h, which is why the loop below starts at
  // 1.
  ASSERT_EQ(rows.size(), 25u);
  EXPECT_EQ(rows[0].substr(0, 30), "hour,points,comfort,discomfort");
  // 365 points each hour; the hours weighted by their comfort give the year's 3804 comfort hours.
  double comfortHours = 0;
  for (std::size_t h = 1; h <= 24; ++h) {
    std::istringstream fields(rows[h]);
    std::string hour, points, comfort;
    std::getline(fields, hour, ',');
    std::getline(fields, points, ',');
    std::getline(fields, comfort, ',');
    EXPECT_EQ(hour, std::to_string(h));
    EXPECT_EQ(points, "365");
    // Undoes the percentage: points times comfort over 100 is that hour's number of comfort
    // points. The tight tolerance at the end holds because the CSV carries the percentages at far
    // more than the one decimal of the texts.
    comfortHours += std::stod(points) * std::stod(comfort) / 100.0;
  }
  EXPECT_NEAR(comfortHours, 3804, 1e-6);

  const CliRun json = Cli({"analyse", SaoPaulo, "--by-hour", "--format", "json"});
  ASSERT_EQ(json.code, ExitOk) << json.err;
  const Json hours = ParsedJson(json.out)["hours"];
  ASSERT_EQ(hours.size(), 24u);
  for (std::size_t h = 0; h < 24; ++h) {
    EXPECT_EQ(KeysOf(hours[h]).at(2), "comfort");
    // Hours are numbered 1 to 24 in the output, while the array index starts at 0.
    EXPECT_EQ(hours[h]["hour"], h + 1);
    EXPECT_EQ(hours[h]["points"], 365);
  }
  // Monthly means have no hour of the day: every hour is empty, not 0.
  const CliRun means = Cli({"analyse", SaoPaulo, "--mode", "4", "--by-hour", "--format", "csv"});
  ASSERT_EQ(means.code, ExitOk) << means.err;
  // Hour 1 with 0 points and then empty fields, so a spreadsheet cannot take a missing percentage
  // for a real 0 %.
  EXPECT_EQ(Lines(means.out)[1].substr(0, 9), "1,0,,,,,,");
  // One CSV table cannot hold both breakdowns, as its first column is either the hour or the
  // month. The text format does take both options together, and the last test relies on that.
  const CliRun both = Cli({"analyse", SaoPaulo, "--by-hour", "--by-month", "--format", "csv"});
  EXPECT_EQ(both.code, ExitBadUsage);
}

TEST(CliAnalyse, ByMonthAddsTwelveMonthsThatAddUpToTheYear) {
  const CliRun json = Cli({"analyse", SaoPauloEpw, "--by-month", "--format", "json"});
  ASSERT_EQ(json.code, ExitOk) << json.err;
  // Records, each with its month and points, after the year's figures.
  const Json report = ParsedJson(json.out);
  const std::vector<std::string> keys = KeysOf(report);
  // The two arrays come last, so asking for the months leaves the order of the yearly keys as it
  // was.
  EXPECT_EQ(std::vector<std::string>(keys.end() - 2, keys.end()), (std::vector<std::string>{"months", "monthCounts"}));
  const Json& months = report["months"];
  const Json& counts = report["monthCounts"];
  ASSERT_EQ(months.size(), 12u);
  ASSERT_EQ(counts.size(), 12u);
  long long points = 0;
  for (std::size_t m = 0; m < 12; ++m) {
    SCOPED_TRACE(m + 1);
    // Position 2 is the first figure after month and points: a percentage in one array, a zone
    // count in the other.
    EXPECT_EQ(KeysOf(months[m]).at(2), "comfort");
    EXPECT_EQ(KeysOf(counts[m]).at(2), "zone_Comfort");
    EXPECT_EQ(months[m]["month"], m + 1);
    EXPECT_EQ(counts[m]["month"], m + 1);
    EXPECT_EQ(months[m]["points"], counts[m]["points"]);
    // The last zone in column order, checked so that a record cut short at the end is noticed.
    EXPECT_TRUE(months[m].contains("zone_MassEvaporative"));
    EXPECT_TRUE(counts[m].contains("zone_MassEvaporative"));
    points += months[m]["points"].get<long long>();
  }
  // 31 days of 24 hours are 744 and 28 days are 672: the year has no 29 February.
  EXPECT_EQ(months[0]["points"], 744);
  EXPECT_EQ(months[1]["points"], 672);
  EXPECT_EQ(months[11]["points"], 744);
  EXPECT_EQ(points, report["points"]);

  const CliRun csv = Cli({"analyse", SaoPaulo, "--by-month", "--format", "csv"});
  ASSERT_EQ(csv.code, ExitOk) << csv.err;
  const auto rows = Lines(csv.out);
  ASSERT_EQ(rows.size(), 13u);
  EXPECT_EQ(rows[0],
            "month,points,comfort,discomfort,cold,heat,zone_Comfort,zone_Ventilation,zone_EvaporativeCooling,"
            "zone_ThermalMassCooling,zone_AirConditioning,zone_Humidification,zone_ArtificialHeating,"
            "zone_PassiveSolarHeating,zone_ThermalMassHeating,zone_VentilationMass,"
            "zone_VentilationMassEvaporative,zone_MassEvaporative");
  // Each month's hours weighted by its comfort percentage give the year's comfort count.
  const CliRun year = Cli({"analyse", SaoPaulo, "--format", "csv"});
  const auto yearRows = Lines(year.out);
  // The first row under the heading is comfort, and its count is the last field, so the text after
  // the last comma is the number whatever the label holds.
  const int yearComfort = std::stoi(yearRows[1].substr(yearRows[1].rfind(',') + 1));
  double comfortHours = 0;
  for (std::size_t m = 1; m <= 12; ++m) {
    std::istringstream fields(rows[m]);
    std::string month, points, comfort;
    std::getline(fields, month, ',');
    std::getline(fields, points, ',');
    std::getline(fields, comfort, ',');
    EXPECT_EQ(month, std::to_string(m));
    comfortHours += std::stod(points) * std::stod(comfort) / 100.0;
  }
  // Comparing with the count read from the yearly run, and not with a fixed number, keeps this
  // check valid if the classification changes.
  EXPECT_NEAR(comfortHours, yearComfort, 1e-6);

  const CliRun text = Cli({"analyse", SaoPaulo, "--by-month", "--mode", "4"});
  ASSERT_EQ(text.code, ExitOk) << text.err;
  EXPECT_NE(text.out.find("Por mês"), std::string::npos);
  // One point per month: the monthly means.
  EXPECT_NE(text.out.find("  Pontos" + std::string(31, ' ') + "1     1     1"), std::string::npos) << text.out;
  EXPECT_NE(text.out.find("Jan   Fev   Mar   Abr   Mai   Jun   Jul   Ago   Set   Out   Nov   Dez"),
            std::string::npos);
}

// The tool's text report, its table and the report's pages show one
// climate's zone analysis: the year's texts and counts, each month's and each
// hour's texts, and the hour map's empty cells. The window's percentage
// dialog is held to the same chart page in PercentDialogTest.
TEST(ZoneAnalysis, TheToolAndTheReportPagesShowTheSameFigures) {
  auto climate = std::make_unique<ClimateData>();
  // Months 1 to 3, days 1 to 31, hours 8 to 18. The command line's window further down spells out
  // the same six numbers in the same order; the two must change together or the comparison is
  // between different climates.
  test::FixedPlotParameters parameters{DayHourWindow{1, 3, 1, 31, 8, 18}, std::nullopt};
  const LoadResult load = LoadClimate(Tucson, PlotMode::SpecifiedDaysAndHours, parameters, *climate);
  ASSERT_EQ(load.status, LoadStatus::Ok);
  const auto zones = std::make_unique<ZoneAnalysis>(AnalyseZones(climate->points));
  // 31 + 28 + 31 = 90 days of 10 hours each, since hour 8 itself is left out.
  ASSERT_EQ(zones->year.points, 900);  // January to March, hours 9 to 18
  const auto& entries = PercentageEntries();
  // Positions into the entries, texts and figures arrays. Rows with a negative index have no
  // figure behind them and are skipped; the comparisons below walk this list, so it also fixes the
  // expected column order.
  std::vector<std::size_t> figures;  // in the report's order
  for (const TextRow& row : TextRows()) {
    if (row.index >= 0) figures.push_back(static_cast<std::size_t>(row.index));
  }

  const std::vector<std::string> window = {"--mode", "2", "--months", "1", "3", "--days", "1", "31", "--hours", "8", "18"};
  std::vector<std::string> arguments = {"analyse", Tucson, "--by-month", "--by-hour"};
  arguments.insert(arguments.end(), window.begin(), window.end());
  const CliRun run = Cli(arguments);
  ASSERT_EQ(run.code, ExitOk) << run.err;
  const std::vector<std::string> lines = Lines(run.out);
  // The two headings cut the output into the year's part, the months' part and the hours' part.
  // Without both of them the loops below would run over the wrong lines, hence the assertion.
  const auto byMonth = std::find(lines.begin(), lines.end(), "Por mês (porcentagem dos pontos de cada mês)");
  const auto byHour = std::find(lines.begin(), lines.end(), "Por hora do dia (porcentagem dos pontos de cada hora)");
  ASSERT_TRUE(byMonth != lines.end() && byHour != lines.end());
  std::map<std::string, std::vector<std::string>> yearRows, monthRows;  // by label
  for (auto line = lines.begin(); line != byMonth; ++line) {
    const auto words = Words(*line);
    // A year's row ends in text, "%" and count, and whatever comes before those three words is the
    // label. Labels can have several words, so the columns are counted from the end.
    if (words.size() > 3 && words[words.size() - 2] == "%") yearRows[LabelOf(words, 3)] = words;
  }
  for (auto line = byMonth; line != byHour; ++line) {
    const auto words = Words(*line);
    // A month row needs a label besides its twelve values; a line of just the twelve month names
    // fails the test and is passed over.
    if (words.size() > 12) monthRows[LabelOf(words, 12)] = words;
  }
  ASSERT_EQ(monthRows.count("Horas"), 1u);
  for (std::size_t m = 0; m < 12; ++m) {
    EXPECT_EQ(monthRows["Horas"][monthRows["Horas"].size() - 12 + m], std::to_string(zones->months[m].points));
  }
  for (const std::size_t k : figures) {
    const std::string label(entries[k].label);
    SCOPED_TRACE(label);
    // The label has to be known before the lookup, because operator[] on a map would quietly
    // insert an empty row and the reads from its end would go out of range.
    ASSERT_EQ(yearRows.count(label), 1u);
    const auto& year = yearRows[label];
    EXPECT_EQ(year[year.size() - 3], zones->year.texts[k]);
    EXPECT_EQ(year.back(), std::to_string(zones->year.figures[k]));
    ASSERT_EQ(monthRows.count(label), 1u);
    for (std::size_t m = 0; m < 12; ++m) {
      EXPECT_EQ(monthRows[label][monthRows[label].size() - 12 + m], zones->months[m].texts[k]) << "month " << m + 1;
    }
  }
  // The hour rows are taken as the last 24 lines of the output. This makes sure that many lines
  // exist from the heading on, so the count back from the end cannot slip into the months.
  ASSERT_GE(lines.end() - byHour, 24);
  for (std::size_t h = 0; h < 24; ++h) {
    const auto words = Words(*(lines.end() - 24 + static_cast<std::ptrdiff_t>(h)));
    // The hour, its points, then one word per figure; the exact size means an empty cell or an
    // extra column fails here before the columns are compared.
    ASSERT_EQ(words.size(), 2 + figures.size());
    EXPECT_EQ(words[0], std::to_string(h + 1));
    EXPECT_EQ(words[1], std::to_string(zones->hours[h].points));
    for (std::size_t c = 0; c < figures.size(); ++c) {
      EXPECT_EQ(words[2 + c], zones->hours[h].texts[figures[c]]) << "hour " << h + 1 << ", column " << c + 1;
    }
  }

  // table: its one line ends in the year's texts in the report's order.
  std::vector<std::string> tableArguments = {"table", Tucson};
  tableArguments.insert(tableArguments.end(), window.begin(), window.end());
  const CliRun table = Cli(tableArguments);
  ASSERT_EQ(table.code, ExitOk) << table.err;
  // The climate's name may contain several words, so the figures are again located from the end of
  // the line.
  const auto tableWords = Words(Lines(table.out).back());
  ASSERT_GE(tableWords.size(), figures.size());
  for (std::size_t c = 0; c < figures.size(); ++c) {
    EXPECT_EQ(tableWords[tableWords.size() - figures.size() + c], zones->year.texts[figures[c]]) << c + 1;
  }

  // The chart page: each figure's label, then its text with " %", then its count.
  auto tables = std::make_unique<ChartGridTables>();
  // The tables have to be filled before a page is painted, since the lambda below hands them to
  // PaintReportPage.
  ComputeChartGridTables(*tables, ClimatePressure);
  // Paints one page on a fresh surface and returns what was drawn, so operations from different
  // pages do not mix. The number counts from 0, which is why the callers subtract 1 from
  // ReportPageNumber.
  const auto page = [&](int number) {
    RecordingSurface surface;
    PaintReportPage(surface, number, *tables, *climate, ReportFacts{}, nullptr);
    return surface;
  };
  const RecordingSurface chartPage = page(ReportPageNumber(ReportPageKind::Chart) - 1);
  const auto chartTexts = chartPage.ofKind(RecordingSurface::Kind::Text);
  for (const std::size_t k : figures) {
    SCOPED_TRACE(entries[k].label);
    // The surface keeps the texts in drawing order, so the percentage and the count are the two
    // texts drawn right after the label. A page that drew them in columns would look the same and
    // still fail here.
    const auto label = std::find_if(chartTexts.begin(), chartTexts.end(),
                                    [&](const auto& op) { return op.text == entries[k].label; });
    ASSERT_LT(label + 2, chartTexts.end());
    EXPECT_EQ(label[1].text, zones->year.texts[k] + " %");
    EXPECT_EQ(label[2].text, std::string("(") + std::to_string(zones->year.figures[k]) + ")");
  }
  // The monthly page: a row per month and the year's, its name, its points, then its texts.
  const RecordingSurface monthlyPage = page(ReportPageNumber(ReportPageKind::Monthly) - 1);
  const auto monthTexts = monthlyPage.ofKind(RecordingSurface::Kind::Text);
  // Index 12 stands for the year's row, which has the layout of a month's row but takes its
  // numbers from zones->year.
  for (std::size_t m = 0; m <= 12; ++m) {
    const std::string name = m == 12 ? "Ano" : MonthAbbreviation(static_cast<int>(m) + 1);
    const ZoneFigures& part = m == 12 ? zones->year : zones->months[m];
    SCOPED_TRACE(name);
    const auto row = std::find_if(monthTexts.begin(), monthTexts.end(), [&](const auto& op) { return op.text == name; });
    ASSERT_LT(row + 1 + static_cast<std::ptrdiff_t>(figures.size()), monthTexts.end());
    EXPECT_EQ(row[1].text, std::to_string(part.points));
    for (std::size_t c = 0; c < figures.size(); ++c) EXPECT_EQ(row[2 + c].text, part.texts[figures[c]]) << c + 1;
  }
  // The hour map: a grey cell for each month and hour without points, in
  // each of its three maps, and one in each map's scale.
  int empty = 0;
  for (const auto& month : zones->monthHours) {
    for (const ZoneTally& cell : month) empty += cell.points == 0;
  }
  // Of the 12 * 24 = 288 cells, 3 months of 10 hours have points, which leaves 258 empty.
  EXPECT_EQ(empty, 12 * 24 - 3 * 10);
  int grey = 0;
  for (const auto& op : page(ReportPageNumber(ReportPageKind::HourMap) - 1).ofKind(RecordingSurface::Kind::FillRect)) grey += op.brush == Rgb{230, 230, 230};
  // 3 * (258 + 1) = 777 rectangles. The count goes by exact colour, so another fill of the same
  // grey on this page would break it.
  EXPECT_EQ(grey, 3 * (empty + 1));
}

}  // namespace
}  // namespace termalis::cli
