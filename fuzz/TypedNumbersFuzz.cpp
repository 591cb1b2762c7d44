// libFuzzer target: the reading of typed numbers and every check that takes them.
//
// The input is split at line ends into the texts of the fields: the comfort
// dialog's (clothing, metabolic rate, the environment and the humidity), the
// comfort region's, and the plot-mode dialogs'. The first byte picks the
// humidity measure and the answer to the clothing question. Each text is
// read as a number and checked against the C library; then the comfort
// calculation, the comfort-zone checks and the plot-mode checks run on the
// texts, and whatever they accept is computed, written and drawn.
#include <array>
#include <cerrno>
#include <cfloat>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "climate/PlotModeValidation.h"
#include "comfort/ComfortCalculation.h"
#include "comfort/ComfortTables.h"
#include "comfort/ResultsFile.h"
#include "comfort/ResultsText.h"
#include "common/Utf8.h"
#include "comfortzone/ComfortChart.h"
#include "comfortzone/ComfortGrid.h"
#include "comfortzone/ComfortZoneChecks.h"
#include "common/NumberText.h"
#include "psychro/Psychro.h"
#include "FuzzCheck.h"
#include "psychro/ChartGrid.h"

namespace termalis {
namespace {

// The refusals of the three groups of checks in one set, built on the first call. A refusal passes
// only if its text matches one of them exactly, so a message made up on the spot would fail.
const std::set<std::string>& KnownMessages() {
  static const std::set<std::string> messages = [] {
    std::set<std::string> all(CalculationRefusals.begin(), CalculationRefusals.end());
    all.insert(ComfortZoneRefusals.begin(), ComfortZoneRefusals.end());
    all.insert(PlotModeRefusals.begin(), PlotModeRefusals.end());
    return all;
  }();
  return messages;
}

// Tells 0.0 from -0.0, which == alone does not. NaN equals nothing, itself included, so a NaN on
// either side gives false.
bool SameValue(double a, double b) {
  return a == b && std::signbit(a) == std::signbit(b);
}

// ReadNumber against strtod, which reads a wider grammar with the same values.
void CheckReadNumber(std::string_view text) {
  const double value = ReadNumber(text);
  FUZZ_CHECK(!std::isnan(value));
  if (!IsNumberText(text)) {
    // A text that is no number must read as plain 0.0, not -0.0; that is also how an empty field
    // reads.
    FUZZ_CHECK(SameValue(value, 0.0));
    return;
  }
  std::size_t start = 0;
  while (start < text.size() && text[start] == ' ') ++start;
  const std::string body(text.substr(start));
  errno = 0;
  char* end = nullptr;
  const double reference = std::strtod(body.c_str(), &end);
  // strtod must use the text up to its end, which shows that IsNumberText accepts nothing that
  // strtod would read only in part.
  FUZZ_CHECK(end == body.c_str() + body.size());
  // A true zero is kept out of this branch, so "-0" must still come back with its sign. A text
  // such as "1e-310" comes here and may read as that value or as zero.
  if (std::fabs(reference) < DBL_MIN && reference != 0.0) {
    // Below the normal range the reader may flush to zero.
    FUZZ_CHECK(SameValue(value, reference) || value == 0.0);
  } else {
    FUZZ_CHECK(SameValue(value, reference));
  }
}

// Gives the same answer each time and counts the questions, so that the caller can check how often
// the calculation asked.
class AnsweredQuestions : public ComfortQuestions {
public:
  explicit AnsweredQuestions(bool yes) : yes_(yes) {}
  bool continueWithoutClothing() override {
    ++asked;
    return yes_;
  }
  int asked = 0;

private:
  bool yes_;
};

void CheckTexts(const std::string& text) { FUZZ_CHECK(!ContainsNonFiniteWord(text)); }

// Field texts hold what the user typed, which may spell "nan" itself; the
// texts the program makes must not.
void CheckComputedTransfer(const ResultsTransfer& texts) {
  // Slots 4 to 7 are left out, since typed texts pass through the transfer unchanged.
  for (const std::size_t slot : {0u, 1u, 2u, 3u, 8u, 9u, 10u, 11u}) CheckTexts(texts[slot]);
}

// Runs the calculation of the comfort dialog on fields 0 to 5 and checks first what must hold for
// every outcome, then what each outcome promises. Flags of 0x93 mean relative humidity (low bits
// 3), the answer no (bit 2 clear), and a rate from the table (bit 3 clear) at entry 9 % 7 = 2.
void CheckComfortCalculation(const std::vector<std::string_view>& f, std::uint8_t flags) {
  ComfortEntries entries;
  entries.clothingText = std::string(f[0]);
  entries.airTemperatureText = std::string(f[2]);
  entries.radiantTemperatureText = std::string(f[3]);
  entries.airVelocityText = std::string(f[4]);
  constexpr HumidityMeasure measures[] = {HumidityMeasure::None, HumidityMeasure::VapourPressure,
                                          HumidityMeasure::WetBulb,
                                          HumidityMeasure::RelativeHumidity};
  entries.measure = measures[flags & 3];
  entries.humidityText = std::string(f[5]);
  ComfortValues shared;
  const bool rateTyped = (flags & 8) != 0;
  shared.MetabolicRate = rateTyped ? ReadNumber(f[1]) : ActivityTable[(flags >> 4) % 7].metabolicRate;
  AnsweredQuestions questions((flags & 4) != 0);

  const CalculationResult r = RunComfortCalculation(entries, shared, questions);
  FUZZ_CHECK(questions.asked <= 1);
  // This and the clothing check below stand before the switch because the shared values must hold
  // them after a refusal or a declined question too.
  FUZZ_CHECK(shared.AirVelocity != 0.0);
  FUZZ_CHECK(SameValue(shared.ClothingInsulation,
                       ClothingValueFromFieldText(entries.clothingText, 9) * InsulationPerClo));
  const ComfortEvaluation& e = r.evaluation;
  // The loops end within their limits whatever the numbers.
  FUZZ_CHECK(e.pmvModel.passes <= PmvPassLimit);
  FUZZ_CHECK(e.setModel.searchSteps <= SetSearchStepLimit);
  switch (r.outcome) {
    case CalculationOutcome::Refused:
      FUZZ_CHECK(KnownMessages().count(r.message) == 1);
      return;
    case CalculationOutcome::Declined:
      // Declined can only follow from the question, so it must have been asked, and there is no
      // message to show.
      FUZZ_CHECK(questions.asked == 1 && r.message.empty());
      return;
    case CalculationOutcome::Computed:
      break;
  }
  FUZZ_CHECK(r.message.empty());
  FUZZ_CHECK(std::isfinite(e.pmv) && e.pmv >= -3.0 && e.pmv <= 3.0);
  FUZZ_CHECK(std::isfinite(e.ppd) && e.ppd >= 0.0 && e.ppd <= 100.0);
  FUZZ_CHECK(std::isfinite(e.set));
  FUZZ_CHECK(std::isfinite(e.setPpd) && e.setPpd >= 0.0 && e.setPpd <= 100.0);
  // Below 0 only from a "-" that the clothing field does not take.
  FUZZ_CHECK(shared.ClothingInsulation <= 2.5);
  // The lower bound is not a plain check because a typed "-" can pass the calculation; a negative
  // value without one in the text would be an error.
  if (shared.ClothingInsulation < 0.0) FUZZ_CHECK(entries.clothingText.find('-') != std::string::npos);
  // Both ends are allowed. A typed rate outside them must have been refused before this point.
  FUZZ_CHECK(shared.MetabolicRate >= 40.0 && shared.MetabolicRate <= 200.0);

  CheckComputedTransfer(BuildResultsTransfer(e, entries, shared));
  ResultsRecordInputs record;
  record.clothingTyped = (flags & 64) != 0;
  record.activityTyped = rateTyped;
  // The activity is marked only when its rate came from the table, with the same index as above,
  // so the record agrees with the rate used.
  record.activities[(flags >> 4) % 7] = !rateTyped;
  record.garments[flags % 21] = true;
  record.values = shared;
  record.evaluation = e;
  CheckTexts(ResultsRecordText(record));
}

// Tables for standard pressure, computed once and shared by later inputs, as the fuzzer runs this
// code a great many times.
const ChartGridTables& StandardTables() {
  static const ChartGridTables tables = [] {
    ChartGridTables t;
    ComputeChartGridTables(t, StandardPressurePa);
    return t;
  }();
  return tables;
}

// Follows the path of the comfort-zone button: the button's check, then the region's, and the
// chart only when both accept. Both checks run even if the first refuses, so that each sees every
// input.
void CheckComfortZone(const std::vector<std::string_view>& f, std::uint8_t flags) {
  ComfortValues shared;
  // Clothing and rate must be in the shared values before the button check, which reads them from
  // there; the air velocity is the one it takes as text.
  shared.ClothingInsulation = ClothingValueFromFieldText(f[0], 9) * InsulationPerClo;
  shared.MetabolicRate = ReadNumber(f[1]);
  AnsweredQuestions questions((flags & 4) != 0);
  const ComfortZoneButtonCheck button = CheckComfortZoneButton(f[4], shared, questions);
  if (button.outcome == ButtonOutcome::Refused) {
    FUZZ_CHECK(KnownMessages().count(button.message) == 1);
  }
  const ComfortRegionCheck region = CheckComfortRegion(f[6], f[7]);
  if (region.refusal) {
    FUZZ_CHECK(KnownMessages().count(*region.refusal) == 1);
  } else {
    FUZZ_CHECK(region.region.pmvLimit >= 0.0 && region.region.pmvLimit <= 3.0);
    FUZZ_CHECK(region.region.pressureKPa >= 50.0 && region.region.pressureKPa <= 200.0);
  }
  if (button.outcome != ButtonOutcome::Accepted || region.refusal) return;
  FUZZ_CHECK(shared.AirVelocity >= 0.0 && shared.AirVelocity <= 1.0);

  // The order is metabolic rate, insulation, velocity, PMV limit, pressure. All are doubles, so
  // two swapped values would still compile.
  ComfortZoneInputs inputs{shared.MetabolicRate, shared.ClothingInsulation, shared.AirVelocity,
                           region.region.pmvLimit, region.region.pressureKPa};
  ChartGridTables tables;
  ComfortGrid grid;
  ComputeComfortChart(inputs, tables, grid);
  FUZZ_CHECK(grid.count() >= 0 && grid.count() <= ComfortGridColumns * ComfortGridRows);
  CheckingSurface surface;
  DrawComfortChart(surface, tables, grid, inputs);
  FUZZ_CHECK(surface.texts > 0);
}

// The drawing routines take any number, not only checked ones.
void CheckUncheckedComfortChart(const std::vector<std::string_view>& f) {
  // The rate comes from field 1 and the clothing from field 0, in the order the struct expects.
  // The clothing is used as read, without the factor InsulationPerClo or the cut at nine
  // characters.
  const ComfortZoneInputs inputs{ReadNumber(f[1]), ReadNumber(f[0]), ReadNumber(f[4]),
                                 ReadNumber(f[6]), ReadNumber(f[7])};
  // The inputs hold kPa and the grid takes Pa: 101.325 becomes 101325. The tables drawn with it
  // below stay at standard pressure whatever this value is.
  const ComfortGrid grid = ComputeComfortGrid(inputs, inputs.pressureKPa * 1000.0);
  CheckingSurface surface;
  DrawComfortChart(surface, StandardTables(), grid, inputs);
  const ComfortChartCaptions captions = MakeComfortChartCaptions(inputs);
  for (const std::string* caption :
       {&captions.clothing, &captions.velocity, &captions.activity, &captions.pmvLimit}) {
    CheckTexts(*caption);
  }
}

void CheckPlotModeFields(const std::vector<std::string_view>& f) {
  std::array<std::string, 6> window;
  // Fields 8 to 13 are the initial and final month, the initial and final day, and the initial and
  // final hour, in that order.
  for (std::size_t k = 0; k < window.size(); ++k) window[k] = std::string(f[8 + k]);
  for (const std::string& text : window) {
    const int value = DialogFieldValue(text);
    // This must hold for any text, empty or not a number, before validation has seen it.
    FUZZ_CHECK(value >= 0 && value <= 1000);
  }
  if (const auto message = ValidateDayHourWindow(window)) {
    FUZZ_CHECK(KnownMessages().count(*message) == 1);
  } else {
    const DayHourWindow w = DayHourWindowFromFields(window);
    // The months are checked first because they index DaysInMonth and DaysBeforeMonth below.
    FUZZ_CHECK(w.initialMonth >= 1 && w.initialMonth <= w.finalMonth && w.finalMonth <= 12);
    FUZZ_CHECK(w.initialDay >= 1 && w.initialDay <= DaysInMonth[w.initialMonth]);
    FUZZ_CHECK(w.finalDay >= 1 && w.finalDay <= DaysInMonth[w.finalMonth]);
    // The dates are compared as days of the year, so the final day may be the smaller number: 31
    // January to 1 February is 31 against 32.
    FUZZ_CHECK(DaysBeforeMonth[w.initialMonth] + w.initialDay <=
               DaysBeforeMonth[w.finalMonth] + w.finalDay);
    // A window cannot run past midnight, since the final hour may not come before the initial one.
    FUZZ_CHECK(w.initialHour >= 1 && w.initialHour <= w.finalHour && w.finalHour <= 24);
  }
  const std::array<std::string, 2> range = {std::string(f[14]), std::string(f[15])};
  if (const auto message = ValidateMonthRange(range)) {
    FUZZ_CHECK(KnownMessages().count(*message) == 1);
  } else {
    const MonthRange m = MonthRangeFromFields(range);
    FUZZ_CHECK(m.initialMonth >= 1 && m.initialMonth <= m.finalMonth && m.finalMonth <= 12);
  }
}

void CheckTextHelpers(std::string_view text) {
  for (std::size_t n = 0; n <= 10; ++n) {
    const std::string_view first = FirstCharacters(text, n);
    // The result must be a view of the start of the same text, not a copy, and n may exceed the
    // length. Its size is held against the text's and not against n.
    FUZZ_CHECK(first.data() == text.data() && first.size() <= text.size());
  }
  const double clothing = ClothingValueFromFieldText(text, 9);
  // The clothing field counts only its first nine characters: "1234567890" must read as 123456789.
  FUZZ_CHECK(SameValue(clothing, ReadNumber(FirstCharacters(text, 9))));
  CheckTexts(ActivityRateText(ReadNumber(text)));
  CheckTexts(FormatTenths(ReadNumber(text)));
  CheckTexts(PmvText(ReadNumber(text)));
}

// The sixteen field texts; missing ones are empty, as an untouched field is.
constexpr std::size_t FieldCount = 16;

}  // namespace
}  // namespace termalis

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // Numbers are read with "." whatever the locale; the reference reads in C.
  std::setlocale(LC_ALL, "C");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace termalis;
  // The flags byte below needs at least one byte of input.
  if (size == 0) return 0;
  const std::uint8_t flags = data[0];
  const std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
  std::vector<std::string_view> fields;
  std::size_t start = 0;
  // The loop also runs when start equals the size, so a line end at the very end gives one more
  // empty field: "a\n" yields "a" and "". Text after the sixteenth field is ignored.
  while (start <= rest.size() && fields.size() < FieldCount) {
    std::size_t end = rest.find('\n', start);
    if (end == std::string_view::npos) end = rest.size();
    std::string_view field = rest.substr(start, end - start);
    // Lines that end with CR LF give the same fields as those that end with LF alone.
    if (!field.empty() && field.back() == '\r') field.remove_suffix(1);
    fields.push_back(field);
    start = end + 1;
  }
  while (fields.size() < FieldCount) fields.emplace_back();

  // Each field goes through the number and text helpers whatever its role, so these see every text
  // and not only those meant as numbers.
  for (const std::string_view field : fields) {
    CheckReadNumber(field);
    CheckTextHelpers(field);
  }
  // The checks share the fields: field 0 is the clothing and field 4 the air velocity for both the
  // calculation and the comfort zone, so one input exercises both.
  CheckComfortCalculation(fields, flags);
  CheckComfortZone(fields, flags);
  CheckUncheckedComfortChart(fields);
  CheckPlotModeFields(fields);
  return 0;
}
