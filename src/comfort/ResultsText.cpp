/*
 * Turns a computed evaluation and the entries behind it into the results dialog's texts: computed
 * figures are formatted to one decimal, while the environment entries are shown as text and not
 * reformatted from numbers.
 */
#include "comfort/ResultsText.h"

#include <cmath>
#include <cstdio>

#include "comfort/ComfortTables.h"
#include "common/Utf8.h"
#include "common/NumberText.h"

namespace termalis {
namespace {

// The environment fields hold at most 4 characters.
constexpr std::size_t FieldCharacters = 4;

// The field's whole text wins, and the read text stands in only when that is empty; either one is
// cut to four characters, so "23.456" shows as "23.4".
std::string FieldAsTyped(const std::string& read, const std::string& whole) {
  return std::string(FirstCharacters(whole.empty() ? read : whole, FieldCharacters));
}

}  // namespace

std::string PmvText(double pmv) {
  // FormatTenths drops the sign of an integer part of 0.
  if (pmv > -1.0 && pmv < 0.0) {
    char buffer[16];
    // The sign is already in the format, so fabs keeps a second one out: -0.47 gives -4.7,
    // truncated to -4, printed as "-0.4".
    std::snprintf(buffer, sizeof buffer, "-0.%d",
                  static_cast<int>(std::fabs(std::trunc(pmv * 10.0))));
    return buffer;
  }
  return FormatTenths(pmv);
}

ResultsTransfer BuildResultsTransfer(const ComfortEvaluation& evaluation,
                                     const ComfortEntries& entries, const ComfortValues& shared) {
  ResultsTransfer texts;
  texts[0] = PmvText(evaluation.pmv);
  texts[1] = FormatTenths(evaluation.ppd);
  texts[2] = FormatTenths(evaluation.set);
  texts[3] = FormatTenths(evaluation.setPpd);
  texts[4] = FieldAsTyped(entries.airTemperatureText, entries.airTemperatureFieldText);
  texts[5] = FieldAsTyped(entries.radiantTemperatureText, entries.radiantTemperatureFieldText);
  texts[6] = FieldAsTyped(entries.airVelocityText, entries.airVelocityFieldText);
  texts[7] = std::string(FirstCharacters(entries.humidityText, FieldCharacters));
  // The slots for unit and name, 8 and 11, must change together; with None both stay empty
  // strings.
  switch (entries.measure) {
    case HumidityMeasure::VapourPressure:
      texts[8] = "[Pa]";
      texts[11] = "Pr.Vapor";
      break;
    case HumidityMeasure::WetBulb:
      texts[8] = "[°C]";
      texts[11] = "T.B.Úmido";
      break;
    case HumidityMeasure::RelativeHumidity:
      texts[8] = "[%]";
      texts[11] = "Um.Rel.";
      break;
    case HumidityMeasure::None:
      break;
  }
  texts[9] = ActivityRateText(shared.MetabolicRate);
  texts[10] = FormatTenths(evaluation.clothingValue);
  return texts;
}

}  // namespace termalis
