// termalis-cli zoning: the bioclimatic zone of a file's year, of each year
// of a station file, and in every format.

#include <gtest/gtest.h>

#include <string>

#include "CliRun.h"
#include "bioclimatic/BioclimaticZoning.h"
#include "analysis/ClimateRequest.h"
#include "support/StationTestYear.h"
#include "support/TestFiles.h"

namespace termalis::cli {
namespace {

using test::DataFile;

TEST(CliZoning, AYearsZoneWithWhatDecidedItAndWhatItIsNot) {
  const CliRun run = Cli({"zoning", DataFile("epw/SAO_PAULO.epw")});
  ASSERT_EQ(run.code, ExitOk) << run.err;
  for (const char* line : {"Zona bioclimática 2M (ABNT NBR 15220-3:2024): zona 2, inverno moderado\n",
                           "  temperatura média anual de bulbo seco 20.32 °C, limite 20.9 °C: -0.58 °C\n",
                           "  cidade de referência da zona: Sao Paulo/SP",
                           "ABNT NBR 15575-1:2021: intervalo 1, faixa de temperatura operativa 18 °C < To < 26 °C\n",
                           "  Conforto                                  43.4\n"}) {
    EXPECT_NE(run.out.find(line), std::string::npos) << line << "\n" << run.out;
  }
  EXPECT_NE(run.out.find(ZoningCaveat), std::string::npos);
  // A fixed-column year has no place: its winter is not told.
  const CliRun fixed = Cli({"zoning", DataFile("SAO_PAULO.TRY")});
  EXPECT_NE(fixed.out.find("R ou M não pode ser decidido"), std::string::npos) << fixed.out;
}

// The rows a program reads agree with the core's zone of the same files.
TEST(CliZoning, JsonAndCsvRowsAgreeWithTheCore) {
  const std::vector<std::string> files = {DataFile("MANAUS.TRY"), DataFile("epw/SAO_PAULO.epw"),
                                          DataFile("epw/TUCSON.epw")};
  std::vector<std::string> words = {"zoning"};
  words.insert(words.end(), files.begin(), files.end());
  words.insert(words.end(), {"--format", "json"});
  const CliRun run = Cli(words);
  ASSERT_EQ(run.code, ExitOk) << run.err;
  const Json rows = ParsedJson(run.out);
  ASSERT_EQ(rows.size(), files.size());
  for (std::size_t k = 0; k < files.size(); ++k) {
    SCOPED_TRACE(files[k]);
    const auto year = ReadClimateFile(files[k]);
    const BioclimaticZone2024 zone = BioclimaticZoneOf(*year);
    EXPECT_EQ(rows[k]["zone2024"], zone.zone);
    EXPECT_EQ(rows[k]["nbr15575Interval"], zone.interval15575);
    EXPECT_TRUE(rows[k]["year"].is_null());
  }
  words.back() = "csv-pt";
  const CliRun pt = Cli(words);
  EXPECT_EQ(pt.out.rfind("\xEF\xBB\xBF" "arquivo;ano;zona bioclimática (NBR 15220-3:2024);", 0), 0U) << pt.out;
}

// A station file of two years gives the zone of each, and how often each occurs.
TEST(CliZoning, EachYearOfAStationFileAndTheirFrequencies) {
  auto rows = test::StationYearRows(2021);
  for (test::StationRow row : test::StationYearRows(2022)) {
    row.dryBulb = "30,0";  // a year hot and dry enough for zone 6B
    rows.push_back(row);
  }
  test::TempDir dir;
  const std::string path =
      dir.write("INMET_SE_SP_A701_2021-2022.CSV", test::StationText(test::StationLayout::Since2019, rows));
  const CliRun run = Cli({"zoning", path, "--format", "json"});
  ASSERT_EQ(run.code, ExitOk) << run.err;
  const Json years = ParsedJson(run.out);
  ASSERT_EQ(years.size(), 2U) << run.out;
  EXPECT_EQ(years[0]["year"], 2021);
  EXPECT_EQ(years[1]["year"], 2022);
  EXPECT_EQ(years[1]["zone2024"], "6B");
  EXPECT_NE(years[0]["zone2024"], "6B");
  const CliRun text = Cli({"zoning", path});
  EXPECT_NE(text.out.find("\nZonas em 2 anos:\n"), std::string::npos) << text.out;
  EXPECT_NE(text.out.find("  6B  1 (50.0 %)\n"), std::string::npos) << text.out;
  // --year asks for one of them.
  const CliRun one = Cli({"zoning", path, "--year", "2022", "--format", "json"});
  ASSERT_EQ(ParsedJson(one.out).size(), 1U);
  EXPECT_EQ(ParsedJson(one.out)[0]["zone2024"], "6B");
}

TEST(CliZoning, AFileThatCannotBeZonedIsARowWithItsErrorAndExitOne) {
  test::TempDir dir;
  const std::string empty = dir.write("vazio.TRY", "");
  const CliRun run = Cli({"zoning", DataFile("SAO_PAULO.TRY"), empty, "--format", "csv"});
  EXPECT_EQ(run.code, ExitFailed);
  EXPECT_NE(run.out.find(empty + ",,,,,,,,,Arquivo"), std::string::npos) << run.out;
  EXPECT_NE(run.err.find("termalis-cli zoning: "), std::string::npos) << run.err;
  EXPECT_EQ(Cli({"zoning"}).code, ExitBadUsage);
  EXPECT_EQ(Cli({"zoning", empty, "--format", "xml"}).code, ExitBadUsage);
}

}  // namespace
}  // namespace termalis::cli
