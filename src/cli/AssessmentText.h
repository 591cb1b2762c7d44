#pragma once

#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "JsonText.h"
#include "analysis/ClimateAssessment.h"
#include "bioclimatic/ZoneClassification.h"
#include "bioclimatic/ZonePercentages.h"

namespace termalis::cli {

// How the tool writes an assessment: the text report's rows and lines, and
// the JSON of its parts.

// The rows of the text report: a heading (index -1 with its text) or one of
// the fifteen percentages, in the order of the report dialog.
struct TextRow {
  int index = -1;
  const char* heading = "";
};
const std::vector<TextRow>& TextRows();

// The label padded by characters, not bytes, so that accented labels line up.
std::string PaddedLabel(std::string_view label, std::size_t width);
// Right-aligned in `width` bytes (the texts are ASCII).
std::string RightAligned(const std::string& text, std::size_t width);

// "Sao.Paulo-Congonhas.AP, SP, BRA (latitude -23.627, longitude -46.655,
// altitude 801.9 m)"; "?" for a number the header did not give.
// With the mean station pressure of the file when it gives one (Pa > 0):
// ", pressão média da estação 921.4 hPa" before the closing parenthesis.
std::string PlaceText(const EpwLocation& place, double stationPressurePa = 0);
// The header lines of a climate file in the text report: the file, and for
// an EPW its format and place.
void PrintFileLines(const ClimateAssessment& report, std::ostream& out, const std::string& title);
// Sets "place" (its name, city, state, country, WMO code, latitude,
// longitude, time zone, elevation and mean station pressure, null when the
// file gives none) for an EPW or a station file; a fixed-column file has none.
void AddPlaceJson(const ClimateAssessment& report, Json& object);
// {"comfort": ..., ..., "zone_Comfort": ...}: the figures under FigureColumns();
// null for each when there are no points.
Json PercentJson(const ZonePercentages& percent, int points);
// {"zone_Comfort": 12, ...}: the count of every zone.
Json CountsJson(const ZoneCounts& counts);

}  // namespace termalis::cli
