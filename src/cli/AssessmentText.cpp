/*
 * Turns the parts of a climate assessment into report text and JSON, for the commands to place in
 * their own output. Text alignment, the order of the report rows and the description of the place
 * are settled here. Place details appear only for dated file kinds, and a missing pressure is left
 * out of the text but written as null in the JSON.
 */
#include "AssessmentText.h"

#include <charconv>
#include <cmath>
#include <ostream>

#include "analysis/ClimateColumns.h"
#include "TableWriter.h"
#include "common/NumberText.h"
#include "common/Utf8.h"

namespace termalis::cli {

const std::vector<TextRow>& TextRows() {
  // Built once, on the first call, and kept for the whole run, so callers may hold the reference.
  static const std::vector<TextRow> rows = [] {
    std::vector<TextRow> r;
    for (const PercentageGroup& group : PercentageGroups()) {
      r.push_back({-1, group.title.data()});  // a literal, so terminated
      for (int figure : group.figures) r.push_back({figure});
    }
    return r;
  }();
  return rows;
}

std::string PaddedLabel(std::string_view label, std::size_t width) {
  std::string text(label);
  const std::size_t characters = CharacterCount(text);
  // A label that is already wide enough stays whole. The test also keeps the unsigned subtraction
  // from wrapping. For example "média" has 5 characters in 6 bytes and gets 3 blanks at width 8.
  if (characters < width) text.append(width - characters, ' ');
  return text;
}

std::string RightAligned(const std::string& text, std::size_t width) {
  if (text.size() >= width) return text;
  return std::string(width - text.size(), ' ') + text;
}

std::string PlaceText(const EpwLocation& place, double stationPressurePa) {
  // The shortest text that reads back as the same double, as the header gave it.
  const auto number = [](double x) {
    if (!std::isfinite(x)) return std::string("?");
    // The shortest form of a double needs at most 24 characters, so the buffer has room to spare.
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, x);
    return std::string(buffer, result.ptr);
  };
  const std::string name = place.placeName();
  std::string text = (name.empty() ? std::string("(sem nome)") : name) + " (latitude " + number(place.latitude) +
                     ", longitude " + number(place.longitude) + ", altitude " + number(place.elevationM) + " m";
  if (stationPressurePa > 0) {
    // The pressure is held in pascals and shown in hectopascals with one decimal: 92140 Pa gives
    // 921.4. Leading blanks are cut so that the number sits inside the sentence.
    std::string hPa = FormatFixed(stationPressurePa / 100.0, 0, 1);
    text += ", pressão média da estação " + hPa.substr(hPa.find_first_not_of(' ')) + " hPa";
  }
  return text + ")";
}

void PrintFileLines(const ClimateAssessment& report, std::ostream& out, const std::string& title) {
  out << title << report.file << "\n";
  if (!IsDatedKind(report.kind)) return;
  out << "  Formato: " << KindName(report.kind) << "\n";
  out << "  Local: " << PlaceText(report.location, report.stationPressurePa) << "\n";
}

void AddPlaceJson(const ClimateAssessment& report, Json& object) {
  if (!IsDatedKind(report.kind)) return;
  const EpwLocation& place = report.location;
  object["place"] = {{"name", place.placeName()},
                     {"city", place.city},
                     {"state", place.state},
                     {"country", place.country},
                     {"wmo", place.wmo},
                     {"latitude", place.latitude},
                     {"longitude", place.longitude},
                     {"timeZone", place.timeZone},
                     {"elevation", place.elevationM},
                     {"stationPressure", report.stationPressurePa > 0 ? Json(report.stationPressurePa) : Json()}};
}

Json PercentJson(const ZonePercentages& percent, int points) {
  std::vector<TableCell> cells;
  // The cells must come out in the order of FigureColumns(), as the two lists are paired by
  // position below.
  AppendFigureCells(cells, percent, points);
  return JsonRecord(FigureColumns(), cells);
}

Json CountsJson(const ZoneCounts& counts) {
  Json json = Json::object();
  // The loop number serves as both enumerator and array index, so the zones must be numbered from
  // 0 without gaps.
  for (int z = 0; z < ZoneCount; ++z) {
    json[ZoneColumn(static_cast<BioclimaticZone>(z))] = counts.count[static_cast<std::size_t>(z)];
  }
  return json;
}

}  // namespace termalis::cli
