// libFuzzer target: the texts of the results file and the results dialog over
// extreme values.
//
// The input is read as a sequence of numbers: each starts with a byte that
// either picks one of the extreme values below or takes the next eight bytes
// as the bits of a double. They fill an evaluation, the shared values and the
// choices of the record; the texts are then checked line by line: no "nan"
// or "inf", every number written rounds back to its value, and the layout
// holds whatever the magnitudes.
#include <cfloat>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "bioclimatic/ZonePercentages.h"
#include "comfort/ComfortTables.h"
#include "comfort/ResultsFile.h"
#include "comfort/ResultsText.h"
#include "common/NumberText.h"
#include "FuzzCheck.h"

namespace termalis {
namespace {

constexpr double Infinity = std::numeric_limits<double>::infinity();

// The table mixes values that are not finite, the ends of the double range, values that sit on a
// rounding step such as 0.05 and 9.95, and values at the edge of integer types: 2147483647.5 still
// truncates into a 32-bit int, while 9223372036854775808.0 is 2^63, one past the largest 64-bit
// one. 9007199254740993.0 is 2^53 + 1, which a double stores as 2^53. Changing the order or the
// length changes which value a selector byte picks, and so what saved inputs mean.
const double Extremes[] = {
    std::numeric_limits<double>::quiet_NaN(),
    -std::numeric_limits<double>::quiet_NaN(),
    Infinity,
    -Infinity,
    DBL_MAX,
    -DBL_MAX,
    1e308,
    -1e308,
    DBL_MIN,
    -DBL_MIN,
    std::numeric_limits<double>::denorm_min(),
    -std::numeric_limits<double>::denorm_min(),
    0.0,
    -0.0,
    -1e-300,
    0.05,
    -0.05,
    0.25,
    -0.25,
    9.95,
    -9.95,
    99.95,
    0.0005,
    -0.0005,
    1e15,
    1e16,
    1e22,
    -1e22,
    9007199254740993.0,
    2147483647.5,
    -2147483648.5,
    9223372036854775808.0,
    -9223372036854775808.0,
    1e5,
    99999,
    -0.99,
    -0.04,
};
constexpr std::size_t ExtremeCount = sizeof Extremes / sizeof Extremes[0];

// Reads the input front to back through one position shared by next() and bits(), so the order of
// the calls decides which bytes feed which value. The bytes are borrowed and must outlive the
// object. Running out is not an error: the values that follow are zero.
class NumberSource {
public:
  NumberSource(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

  double next() {
    if (at_ >= size_) return 0.0;
    const std::uint8_t selector = data_[at_++];
    // Selectors below 0xC0, three quarters of the byte values, pick from the table; with its 37
    // entries, 40 gives entry 3, which is -Infinity.
    if (selector < 0xC0) return Extremes[selector % ExtremeCount];
    double value = 0.0;
    std::uint8_t bits[sizeof value] = {};
    // When fewer than eight bytes remain, the others stay zero, so a cut input still gives a
    // defined value.
    for (std::size_t k = 0; k < sizeof value && at_ < size_; ++k) bits[k] = data_[at_++];
    std::memcpy(&value, bits, sizeof value);
    return value;
  }
  // The first byte read ends up highest. A short input is not padded: the two bytes 01 02 alone
  // give 0x0102.
  std::uint32_t bits() {
    std::uint32_t value = 0;
    for (int k = 0; k < 4 && at_ < size_; ++k) value = value << 8 | data_[at_++];
    return value;
  }

private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t at_ = 0;
};

// A fixed-point text as printf writes it, leading blanks aside.
bool IsFixedText(std::string_view text, int decimals) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  if (i < text.size() && text[i] == '-') ++i;
  const std::size_t digits = i;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
  // At least one digit must stand before the point, so ".5" and a lone "-" are not accepted.
  if (i == digits) return false;
  if (decimals == 0) return i == text.size();
  if (i >= text.size() || text[i] != '.') return false;
  ++i;
  const std::size_t fraction = i;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
  // Both conditions matter: "1.25" with one decimal has too many digits, and "1.5x" leaves a
  // character after them.
  return i == text.size() && i - fraction == static_cast<std::size_t>(decimals);
}

// The text of n:w:d: at least w characters; "---" for a value that is not a
// number; otherwise a fixed-point number that rounds back to the value.
void CheckFixedField(std::string_view text, double value, int width, int decimals) {
  FUZZ_CHECK(static_cast<int>(text.size()) >= width);
  FUZZ_CHECK(!ContainsNonFiniteWord(text));
  if (!std::isfinite(value)) {
    // The first character that is not blank must be the third from the end, so only blanks may
    // come before the dashes: at width 5 the text is "  ---".
    FUZZ_CHECK(text.find_first_not_of(' ') == text.size() - 3);
    FUZZ_CHECK(text.substr(text.size() - 3) == "---");
    return;
  }
  FUZZ_CHECK(IsFixedText(text, decimals));
  // Room enough for the digits of DBL_MAX, its sign, point and decimals.
  FUZZ_CHECK(text.size() <= static_cast<std::size_t>(width) + 312 + decimals);
  // strtod needs a terminated string, and the view may be a slice of the whole record.
  const std::string copy(text);
  const double back = std::strtod(copy.c_str(), nullptr);
  const double half = 0.5 * std::pow(10.0, -decimals);
  // Half a unit of the last decimal is the rounding allowance, 0.005 for two decimals. The
  // relative part covers the spacing of large doubles: at 1e22 it allows 1e7, where neighbouring
  // doubles are about 2e6 apart.
  FUZZ_CHECK(std::fabs(back - value) <= half + 1e-15 * std::fabs(value));
}

// One decimal, both parts truncated: the whole part's digits, then one digit.
void CheckTenths(const std::string& text, double value) {
  FUZZ_CHECK(!ContainsNonFiniteWord(text));
  if (!std::isfinite(value)) {
    FUZZ_CHECK(text == "---");
    return;
  }
  FUZZ_CHECK(IsFixedText(text, 1));
  const std::size_t point = text.find('.');
  FUZZ_CHECK(point != std::string::npos && point + 2 == text.size());
  const double whole = std::strtod(text.substr(0, point).c_str(), nullptr);
  // The sign is taken from the text and the magnitude from the value: "-12.3" for -12.39 gives -12
  // on both sides. For "-0.5" both sides are zero, and the comparison takes -0.0 and 0.0 as equal.
  FUZZ_CHECK(whole == std::fabs(std::trunc(value)) * (text[0] == '-' ? -1.0 : 1.0));
  const int tenth = text[point + 1] - '0';
  FUZZ_CHECK(tenth >= 0 && tenth <= 9);
}

// The lines are views into the text, which must outlive them. An empty text has no lines, and an
// empty line is kept: "a\r\n\r\n" gives "a" and "".
std::vector<std::string_view> LinesOf(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find("\r\n", start);
    FUZZ_CHECK(end != std::string_view::npos);  // every line ends with CR LF
    lines.push_back(text.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

// The value of a line "label = value[ unit]".
void CheckValueLine(std::string_view line, std::string_view label, std::string_view unit,
                    double value, int width, int decimals) {
  FUZZ_CHECK(line.substr(0, label.size()) == label);
  // Without this check a line too short to hold both label and unit would make the subtractions
  // below wrap around.
  FUZZ_CHECK(line.size() >= label.size() + unit.size());
  FUZZ_CHECK(line.substr(line.size() - unit.size()) == unit);
  CheckFixedField(line.substr(label.size(), line.size() - label.size() - unit.size()), value, width,
                  decimals);
}

// Walks the record from top to bottom and works out from the same inputs which optional lines must
// be there, so a missing, extra or misplaced line is noticed.
void CheckRecord(const ResultsRecordInputs& in) {
  const std::string record = ResultsRecordText(in);
  FUZZ_CHECK(!ContainsNonFiniteWord(record));
  const std::vector<std::string_view> lines = LinesOf(record);
  for (const std::string_view line : lines) FUZZ_CHECK(line.find('\n') == std::string_view::npos);

  std::size_t i = 0;
  // Each call consumes a line, so the checks below must keep the order of the record, and an
  // optional line may be asked for only under its condition.
  const auto next = [&]() {
    FUZZ_CHECK(i < lines.size());
    return lines[i++];
  };
  FUZZ_CHECK(next().empty());
  FUZZ_CHECK(next() == "*** Vestimentas ***");
  if (in.clothingTyped) {
    CheckValueLine(next(), "Resist\xEAncia das Roupas = ", " [clo]", in.evaluation.clothingValue, 5, 3);
  } else {
    for (std::size_t k = 0; k < ClothingTable.size(); ++k) {
      // A garment that was not chosen has no line, so nothing may be consumed for it; with none
      // chosen the section holds only its heading.
      if (in.garments[k]) FUZZ_CHECK(!next().empty());
    }
  }
  FUZZ_CHECK(next().empty());
  FUZZ_CHECK(next() == "*** Atividade ***");
  bool anyActivity = false;
  for (const bool chosen : in.activities) anyActivity = anyActivity || chosen;
  if (in.activityTyped) {
    CheckValueLine(next(), "Metabolismo = ", " [W/m2]", in.values.MetabolicRate, 5, 2);
  } else if (anyActivity) {
    FUZZ_CHECK(!next().empty());
  }
  FUZZ_CHECK(next().empty());
  FUZZ_CHECK(next() == "*** Ambiente ***");
  const ComfortEvaluation& e = in.evaluation;
  // The literal is split after \xB0 because C is a hexadecimal digit and would be read as part of
  // the escape; the d of "dia" below has the same problem.
  CheckValueLine(next(), "Temp. do Ar       = ", " [\xB0" "C]", e.ta, 6, 2);
  CheckValueLine(next(), "Temp. Rad. M\xE9" "dia  = ", " [\xB0" "C]", e.tr, 6, 2);
  CheckValueLine(next(), "Velocidade do Ar  = ", " [m/s]", in.values.AirVelocity, 6, 2);
  CheckValueLine(next(), "Press\xE3o de vapor  = ", " [Pa]", e.pv, 6, 1);
  // The wet bulb goes before the relative humidity, and neither line appears when both are zero.
  // NaN differs from 0.0, so it still gets its line, with "---".
  if (e.twb != 0.0) {
    CheckValueLine(next(), "Temp. Bulbo \xDAmido = ", " [\xB0" "C]", e.twb, 6, 2);
  } else if (e.rh != 0.0) {
    CheckValueLine(next(), "Umidade Relativa  = ", " [%]", e.rh, 6, 1);
  }
  FUZZ_CHECK(next().empty());
  FUZZ_CHECK(next() == "*** FANGER ***");
  CheckValueLine(next(), "PMV   = ", "", e.pmv, 4, 1);
  CheckValueLine(next(), "PPD   = ", "", e.ppd, 4, 1);
  FUZZ_CHECK(next() == "*** ASHRAE ***");
  CheckValueLine(next(), "SET   = ", "", e.set, 4, 1);
  CheckValueLine(next(), "PPD   = ", "", e.setPpd, 4, 1);
  FUZZ_CHECK(next() == std::string(34, '*'));
  FUZZ_CHECK(i == lines.size());
}

void CheckTransfer(const ComfortEvaluation& e, const ComfortValues& shared, HumidityMeasure measure) {
  ComfortEntries entries;
  entries.airTemperatureText = "25";
  entries.radiantTemperatureText = "-1.5";
  entries.airVelocityText = "0.1";
  entries.humidityText = "50";
  entries.measure = measure;
  const ResultsTransfer texts = BuildResultsTransfer(e, entries, shared);
  for (const std::string& text : texts) FUZZ_CHECK(!ContainsNonFiniteWord(text));
  // A PMV between -1 and 0 must keep its sign although its whole part is zero: -0.04 needs a text
  // of the form "-0.d". NaN fails both comparisons and goes to the other branch, which expects
  // "---".
  if (e.pmv > -1.0 && e.pmv < 0.0) {
    FUZZ_CHECK(texts[0].size() == 4 && texts[0].substr(0, 3) == "-0.");
  } else {
    CheckTenths(texts[0], e.pmv);
  }
  CheckTenths(texts[1], e.ppd);
  CheckTenths(texts[2], e.set);
  CheckTenths(texts[3], e.setPpd);
  CheckTenths(texts[10], e.clothingValue);
  const std::string& rate = texts[9];
  if (!std::isfinite(shared.MetabolicRate)) {
    FUZZ_CHECK(rate == "---");
  } else {
    FUZZ_CHECK(IsFixedText(rate, 0));
    // The rate is cut to a whole number, so 58.9 must give "58". The comparison can be exact
    // because a truncated double is itself a double.
    FUZZ_CHECK(std::strtod(rate.c_str(), nullptr) == std::trunc(shared.MetabolicRate) + 0.0);
  }
}

}  // namespace
}  // namespace termalis

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // strtod and the printf family take their decimal point from the locale, and the checks expect
  // ".".
  std::setlocale(LC_ALL, "C");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace termalis;
  NumberSource numbers(data, size);
  // These four bytes hold the choices: bit 0 and bit 1 for typed clothing and activity, the bits
  // from 2 on for the garments, those from 23 on for the activity, and bits 27 and 28 for the
  // humidity measure. Width and decimals further down reuse the low bits.
  const std::uint32_t choices = numbers.bits();

  ResultsRecordInputs record;
  record.clothingTyped = (choices & 1) != 0;
  record.activityTyped = (choices & 2) != 0;
  for (std::size_t k = 0; k < record.garments.size(); ++k) record.garments[k] = (choices >> (2 + k)) & 1;
  // At most one activity is set, and bit 26 says whether it is. That bit also counts in the index:
  // 0x04000000 shifted by 23 is 8, so activity 1 is chosen.
  record.activities[(choices >> 23) % 7] = (choices >> 26) & 1;
  ComfortEvaluation& e = record.evaluation;
  for (double* value : {&e.ta, &e.tr, &e.pv, &e.rh, &e.twb, &e.clothingValue, &e.pmv, &e.ppd,
                        &e.set, &e.setPpd}) {
    *value = numbers.next();
  }
  ComfortValues& shared = record.values;
  for (double* value : {&shared.ClothingInsulation, &shared.MetabolicRate, &shared.AirVelocity,
                        &shared.ComfortRegionPmvLimit, &shared.ComfortRegionPressure}) {
    *value = numbers.next();
  }
  CheckRecord(record);
  constexpr HumidityMeasure measures[] = {HumidityMeasure::None, HumidityMeasure::VapourPressure,
                                          HumidityMeasure::WetBulb,
                                          HumidityMeasure::RelativeHumidity};
  CheckTransfer(e, shared, measures[(choices >> 27) & 3]);

  // FormatFixed over every width and precision the program could ask for.
  const double x = numbers.next();
  // Widths run from 0 to 23 and decimals from 0 to 9: choices of 100 give width 4 and 3 decimals.
  const int width = static_cast<int>(choices % 24);
  const int decimals = static_cast<int>((choices >> 5) % 10);
  if (std::isfinite(x)) CheckFixedField(FormatFixed(x, width, decimals), x, width, decimals);
  CheckTenths(FormatTenths(x), x);

  ZonePercentages percentages{};
  for (double& p : percentages) p = numbers.next();
  for (const std::string& text : FormatPercentTexts(percentages)) {
    FUZZ_CHECK(!ContainsNonFiniteWord(text));
  }
  return 0;
}
