#pragma once

#include <array>
#include <string>
#include <vector>

#include "climate/ClimateHealth.h"
#include "climate/ClimateYear.h"

namespace termalis {

// Where a climate year's data come from, as far as its file says: the place
// and its clock, the data set and its period, and the year each month was
// recorded in. A fixed-column year says none of it.
struct ClimateProvenance {
  static constexpr double NotSaid = EpwLocation::NotRead;
  ClimateFileKind kind = ClimateFileKind::FixedColumn;
  std::string fileName;  // the file's own name, without its folders (the EPW's, for one in a .zip)
  std::string place;     // "Porto Alegre": the file's city, its dots read as blanks as TMYx writes them
  std::string state;     // "RS"; empty when not said
  std::string country;   // "Brasil", "Estados Unidos", or the file's code; empty when not said
  std::string code;      // "869880": the WMO number of an EPW, the INMET code (A701) of a station
  std::string nameCode;  // the WMO number the file's name gives (..._Salvador.832290_SWERA.epw); empty when none
  double latitude = NotSaid, longitude = NotSaid;  // [°], north and east positive
  double altitudeM = NotSaid;
  double timeZone = NotSaid;  // the hours' local standard time [h from UTC]
  // The LOCATION line's source field as written ("SRC-TMYx", "SWERA",
  // "TMY3"); "INMET" for a station file.
  std::string source;
  std::string dataSet;       // "TMYx", "SWERA", "TMY3", "INMET"; empty when not said
  std::string namedPeriod;   // "2009-2023", from the file's name (BRA_RS_..._TMYx.2009-2023.epw)
  std::string recordPeriod;  // "2016-2022", from "Period of Record" in COMMENTS 1
  // The year of each month (January first): the one most of its rows were
  // recorded in (an EPW's first field, a station's year in local time); 0
  // where no row says.
  std::array<int, 12> monthYears{};
  // The years COMMENTS 1 gives the months ("Jan=2016; Feb=2020; ..."), 0
  // where it gives none.
  std::array<int, 12> commentYears{};
  int stationYear = 0;  // the calendar year read from a station file
  std::string comments1, comments2, dataPeriods;  // an EPW's header lines, as texts

  // The first and last of monthYears; 0 when none is said.
  int firstMonthYear() const;
  int lastMonthYear() const;
};

// What the year's file says of its origin.
ClimateProvenance ProvenanceOf(const ClimateYear& year);

// The Portuguese lines that say it, numbers with "." as decimal point:
// "Local: Porto Alegre, RS, Brasil — WMO 869880", "Latitude -30.05°, ...",
// "Dados: TMYx 2009-2023 ...", and the years of the months, a line cut at a
// "; " where it would pass maxCharacters.
std::vector<std::string> ProvenanceLines(const ClimateProvenance& provenance, std::size_t maxCharacters = 110);

// The same lines' account of the data alone (the place and its clock left
// to a title), as a box headed "Dados" lists them: "TMYx 2009-2023 ...",
// "Estação automática do INMET, ano 2023", then the years of the months.
std::vector<std::string> ProvenanceDataLines(const ClimateProvenance& provenance, std::size_t maxCharacters = 110);

// The place as one text, "Porto Alegre, RS, Brasil"; empty when not said.
std::string ProvenancePlaceText(const ClimateProvenance& provenance);

}  // namespace termalis
