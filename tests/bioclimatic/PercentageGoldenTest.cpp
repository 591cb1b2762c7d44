// The report's fifteen percentages for whole real years, pinned in golden
// files under tests/bioclimatic/golden: each line holds a percentage's key,
// the point count behind it and its text as the report shows it.
//
// After a deliberate change of the classification or of the report, rewrite
// the files instead of comparing, then review their diff before committing:
//   TERMALIS_REGENERATE_GOLDEN=1 ctest -R PercentageGolden
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "bioclimatic/ZonePercentages.h"
#include "bioclimatic/ZoneAnalysis.h"
#include "climate/ClimatePoints.h"
#include "climate/LoadClimate.h"
#include "support/CoreFakes.h"
#include "support/TestFiles.h"

namespace termalis {
namespace {

bool Regenerating() {
  const char* flag = std::getenv("TERMALIS_REGENERATE_GOLDEN");
  return flag != nullptr && std::string(flag) == "1";
}

// The golden text of a year loaded in all-hours mode.
std::string PercentageLines(const ClimateData& climate) {
  const ZoneFigures year = AnalyseZones(climate.points).year;
  std::ostringstream out;
  out << "points " << year.points << "\n";
  for (int k = 0; k < PercentageCount; ++k) {
    out << PercentageEntries()[k].key << " " << year.figures[k] << " " << year.texts[k] << "\n";
  }
  return out.str();
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

class PercentageGolden : public ::testing::TestWithParam<const char*> {};

TEST_P(PercentageGolden, AllHoursOfARealYear) {
  const std::string climateFile = GetParam();
  auto climate = std::make_unique<ClimateData>();
  test::FixedPlotParameters none;
  const LoadResult load = LoadClimate(test::DataFile(climateFile), PlotMode::AllHours, none, *climate);
  ASSERT_EQ(load.status, LoadStatus::Ok) << load.message;
  const std::string actual = PercentageLines(*climate);

  std::string stem = climateFile.substr(climateFile.find_last_of('/') + 1);
  stem = stem.substr(0, stem.find('.')) + (climateFile.find(".epw") != std::string::npos ? "_epw" : "");
  const std::string golden = std::string(TERMALIS_GOLDEN_DIR) + "/" + stem + ".txt";
  if (Regenerating()) {
    std::ofstream(golden, std::ios::binary) << actual;
    std::cout << "rewrote " << golden << "\n";
    return;
  }
  const std::string expected = test::ReadFileBytes(golden);
  ASSERT_FALSE(expected.empty()) << "no golden file " << golden;
  const std::vector<std::string> want = Lines(expected), got = Lines(actual);
  ASSERT_EQ(got.size(), want.size()) << actual;
  for (std::size_t i = 0; i < want.size(); ++i) EXPECT_EQ(got[i], want[i]) << golden << " line " << i + 1;
}

INSTANTIATE_TEST_SUITE_P(RealYears, PercentageGolden,
                         ::testing::Values("SAO_PAULO.TRY", "MANAUS.TRY", "epw/TUCSON.epw"),
                         [](const auto& info) {
                           std::string name = info.param;
                           for (char& c : name) {
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           }
                           return name;
                         });

}  // namespace
}  // namespace termalis
