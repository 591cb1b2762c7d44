// Where a climate's data come from, as its file says it: the headers of
// the real EPWs the team collected (their LOCATION and COMMENTS 1 lines
// verbatim, under their own names), the project's real files whole.

#include "climate/ClimateProvenance.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "common/Utf8.h"
#include "support/StationTestYear.h"
#include "support/TestFiles.h"

namespace termalis {
namespace {

using Years = std::array<int, 12>;

// One row pairs what goes into a file (its name, two header lines and row years) with the
// provenance expected back. The strings point at literals, so copying a row is cheap, and changing
// the copy's rowYears leaves the table alone. Rows are also picked by position: the tests below
// use 0 for Porto Alegre and 6 for Salvador, so a new row belongs at the end.
struct RealHeader {
  const char* fileName;
  const char* location;   // line 1
  const char* comments1;  // line 6
  // The first field of each month's rows, January first (every row of a
  // month has the same; read with awk from the files themselves).
  Years rowYears;
  // What the provenance says.
  const char* place;
  // Empty where LOCATION has "-" in its state field, as Salvador's does.
  const char* state;
  // The country in Portuguese, not the header's three letters: BRA is expected as Brasil, USA as
  // Estados Unidos.
  const char* country;
  // The sixth comma-separated field of LOCATION, kept as text.
  const char* code;
  // The number in the file's name, held apart from code because the two can differ: Salvador has
  // 832480 in its header and 832290 in its name.
  const char* nameCode;
  // Altitude comes before time zone here, the reverse of LOCATION: a line ending in "-3.0,48.5" is
  // entered as 48.5, -3. All four are doubles, so a swap would still compile.
  double latitude, longitude, altitudeM, timeZone;
  // LOCATION's fifth field without its "SRC-": SRC-TMYx is expected as TMYx, while SWERA and TMY3
  // stay as they are.
  const char* dataSet;
  // The span of years written in the file's name, empty if the name has none. It need not match
  // recordPeriod: Porto Alegre's name says 2009-2023, its record 2016-2022.
  const char* namedPeriod;
  // Taken from COMMENTS 1 in either wording, "Period of Record=2016-2022" or "Period of Record
  // 1973-2005 (Generally)". Empty for SWERA, whose comment gives no period.
  const char* recordPeriod;
  // True where COMMENTS 1 lists a year for each month ("Jan=2016; Feb=2020; ..."). Where false,
  // commentYears must come back as twelve zeros.
  bool commentsNameTheYears;
};

// From shared/data/climate/epw (its README names their sources).
const RealHeader RealHeaders[] = {
    {"BRA_RS_Porto.Alegre.869880_TMYx.2009-2023.epw",
     "LOCATION,Porto.Alegre,RS,BRA,SRC-TMYx,869880,-30.05000,-51.16700,-3.0,48.5",
     "COMMENTS 1,\"NCEI ISD/ERA5 - #years=[7] Period of Record=2016-2022; Jan=2016; Feb=2020; Mar=2017; Apr=2017; "
     "May=2022; Jun=2017; Jul=2016; Aug=2016; Sep=2022; Oct=2017; Nov=2022; Dec=2020\"",
     {2016, 2020, 2017, 2017, 2022, 2017, 2016, 2016, 2022, 2017, 2022, 2020},
     "Porto Alegre", "RS", "Brasil", "869880", "869880", -30.05, -51.167, 48.5, -3, "TMYx", "2009-2023", "2016-2022",
     true},
    {"BRA_AM_Manaus-Gomes.Intl.AP.821110_TMYx.2009-2023.epw",
     "LOCATION,Manaus-Gomes.Intl.AP,AM,BRA,SRC-TMYx,821110,-3.03900,-60.05000,-4.0,80.5",
     "COMMENTS 1,\"NCEI ISD/ERA5 - #years=[15] Period of Record=2009-2023; Jan=2015; Feb=2018; Mar=2013; Apr=2021; "
     "May=2012; Jun=2020; Jul=2019; Aug=2020; Sep=2018; Oct=2010; Nov=2022; Dec=2020\"",
     {2015, 2018, 2013, 2021, 2012, 2020, 2019, 2020, 2018, 2010, 2022, 2020},
     "Manaus-Gomes Intl AP", "AM", "Brasil", "821110", "821110", -3.039, -60.05, 80.5, -4, "TMYx", "2009-2023",
     "2009-2023", true},
    {"BRA_CE_Fortaleza.817580_TMYx.2009-2023.epw",
     "LOCATION,Fortaleza,CE,BRA,SRC-TMYx,817580,-3.76700,-38.60000,-3.0,42.5",
     "COMMENTS 1,\"NCEI ISD/ERA5 - #years=[8] Period of Record=2016-2023; Jan=2018; Feb=2023; Mar=2020; Apr=2018; "
     "May=2020; Jun=2023; Jul=2019; Aug=2017; Sep=2017; Oct=2022; Nov=2016; Dec=2016\"",
     {2018, 2023, 2020, 2018, 2020, 2023, 2019, 2017, 2017, 2022, 2016, 2016},
     "Fortaleza", "CE", "Brasil", "817580", "817580", -3.767, -38.6, 42.5, -3, "TMYx", "2009-2023", "2016-2023", true},
    {"BRA_DF_Brasilia.867150_TMYx.2009-2023.epw",
     "LOCATION,Brasilia,DF,BRA,SRC-TMYx,867150,-15.78940,-47.92560,-3.0,1161.0",
     "COMMENTS 1,\"NCEI ISD/ERA5 - #years=[8] Period of Record=2016-2023; Jan=2017; Feb=2019; Mar=2018; Apr=2019; "
     "May=2018; Jun=2021; Jul=2020; Aug=2022; Sep=2018; Oct=2022; Nov=2020; Dec=2018\"",
     {2017, 2019, 2018, 2019, 2018, 2021, 2020, 2022, 2018, 2022, 2020, 2018},
     "Brasilia", "DF", "Brasil", "867150", "867150", -15.7894, -47.9256, 1161.0, -3, "TMYx", "2009-2023", "2016-2023",
     true},
    {"BRA_RJ_Rio.de.Janeiro-Santos.Dumont.AP.837550_TMYx.2009-2023.epw",
     "LOCATION,Rio.de.Janeiro-Santos.Dumont.AP,RJ,BRA,SRC-TMYx,837550,-22.91000,-43.16300,-3.0,3.4",
     "COMMENTS 1,\"NCEI ISD/ERA5 - #years=[15] Period of Record=2009-2023; Jan=2011; Feb=2013; Mar=2010; Apr=2022; "
     "May=2014; Jun=2015; Jul=2012; Aug=2021; Sep=2021; Oct=2022; Nov=2014; Dec=2017\"",
     {2011, 2013, 2010, 2022, 2014, 2015, 2012, 2021, 2021, 2022, 2014, 2017},
     "Rio de Janeiro-Santos Dumont AP", "RJ", "Brasil", "837550", "837550", -22.91, -43.163, 3.4, -3, "TMYx",
     "2009-2023", "2009-2023", true},
    {"BRA_SP_Sao.Paulo-Congonhas.AP.837800_TMYx.2009-2023.epw",
     "LOCATION,Sao.Paulo-Congonhas.AP,SP,BRA,SRC-TMYx,837800,-23.62700,-46.65500,-3.0,801.9",
     "COMMENTS 1,\"NCEI ISD/ERA5 - #years=[15] Period of Record=2009-2023; Jan=2017; Feb=2013; Mar=2019; Apr=2010; "
     "May=2014; Jun=2015; Jul=2012; Aug=2014; Sep=2014; Oct=2011; Nov=2010; Dec=2020\"",
     {2017, 2013, 2019, 2010, 2014, 2015, 2012, 2014, 2014, 2011, 2010, 2020},
     "Sao Paulo-Congonhas AP", "SP", "Brasil", "837800", "837800", -23.627, -46.655, 801.9, -3, "TMYx", "2009-2023",
     "2009-2023", true},
    // Its header's WMO number is not its name's.
    {"BRA_Salvador.832290_SWERA.epw", "LOCATION,SALVADOR,-,BRA,SWERA,832480,-13.02,-38.52,-3.0,51.0",
     "COMMENTS 1,Solar and Wind Energy Resource Assessment (SWERA) project funded by the United Nations Environment "
     "Program.; NREL developed these high quality solar and wind data in typical weather format for 14 developing "
     "countries for SWERA.",
     {2001, 2001, 2001, 1978, 2000, 1997, 1996, 1980, 2001, 1976, 1987, 1977},
     "SALVADOR", "", "Brasil", "832480", "832290", -13.02, -38.52, 51.0, -3, "SWERA", "", "", false},
    {"USA_AZ_Davis-Monthan.AFB.722745_TMY3.epw", "LOCATION,Davis Monthan Afb,AZ,USA,TMY3,722745,32.17,-110.88,-7.0,809.0",
     "COMMENTS 1,Custom/User Format -- WMO#722745; NREL TMY Data Set (2008); Period of Record 1973-2005 (Generally)",
     {2003, 2005, 1995, 2002, 2004, 2003, 2004, 2002, 1994, 1997, 2003, 2005},
     "Davis Monthan Afb", "AZ", "Estados Unidos", "722745", "722745", 32.17, -110.88, 809.0, -7, "TMY3", "",
     "1973-2005", false},
    {"USA_IL_Chicago-OHare.Intl.AP.725300_TMY3.epw",
     "LOCATION,Chicago Ohare Intl Ap,IL,USA,TMY3,725300,41.98,-87.92,-6.0,201.0",
     "COMMENTS 1,Custom/User Format -- WMO#725300; NREL TMY Data Set (2008); Period of Record 1973-2005 (Generally)",
     {1986, 1977, 1985, 2002, 1980, 1979, 1986, 1989, 1987, 1978, 1977, 1981},
     "Chicago Ohare Intl Ap", "IL", "Estados Unidos", "725300", "725300", 41.98, -87.92, 201.0, -6, "TMY3", "",
     "1973-2005", false},
};

// The header as the file has it around its two real lines, and a row for
// every hour with its month's year.
std::string EpwWithHeader(const std::string& location, const std::string& comments1, const Years& years) {
  std::string text = location + "\r\nDESIGN CONDITIONS,0\r\nTYPICAL/EXTREME PERIODS,0\r\nGROUND TEMPERATURES,0\r\n"
                                "HOLIDAYS/DAYLIGHT SAVINGS,No,0,0,0\r\n" +
                     comments1 + "\r\nCOMMENTS 2,\r\nDATA PERIODS,1,1,Data,Sunday,1/ 1,12/31\r\n";
  // DaysInMonth is indexed by the month's own number, from 1, whereas years holds January at 0;
  // hence the m - 1 below.
  for (int m = 1; m <= 12; ++m) {
    for (int d = 1; d <= DaysInMonth[static_cast<std::size_t>(m)]; ++d) {
      for (int h = 1; h <= 24; ++h) {
        // Ten fields: year, month, day, hour, minute, source flags, dry bulb, dew point, relative
        // humidity and pressure in Pa. The weather is the same in every row, since these tests
        // look at the years and not at the values.
        text += std::to_string(years[static_cast<std::size_t>(m - 1)]) + "," + std::to_string(m) + "," +
                std::to_string(d) + "," + std::to_string(h) + ",0,?,20.0,15.0,73,100000";
        // Twenty-five zeros, fields 11 to 35, bring the row to the 35 fields of an EPW row.
        for (int field = 11; field <= 35; ++field) text += ",0";
        text += "\r\n";
      }
    }
  }
  return text;
}

// Sends each row of the table through the whole path: text written to disk, read as a climate
// year, then turned into a provenance.
TEST(ClimateProvenance, TheRealHeadersGiveThePlaceTheDataSetItsPeriodAndEachMonthsYear) {
  test::TempDir dir;
  for (const RealHeader& c : RealHeaders) {
    SCOPED_TRACE(c.fileName);
    // The real name has to be kept on disk, because namedPeriod and nameCode are expected from it
    // and not from the contents.
    const ClimateYear year = ReadClimateYear(dir.write(c.fileName, EpwWithHeader(c.location, c.comments1, c.rowYears)));
    // A fatal check: if one file does not load, the test ends there and the rows after it are not
    // tried.
    ASSERT_EQ(year.status, LoadStatus::Ok) << year.message;
    const ClimateProvenance p = ProvenanceOf(year);
    EXPECT_EQ(p.kind, ClimateFileKind::Epw);
    // The name alone, without the temporary directory it was read from.
    EXPECT_EQ(p.fileName, c.fileName);
    EXPECT_EQ(p.place, c.place);
    EXPECT_EQ(p.state, c.state);
    EXPECT_EQ(p.country, c.country);
    EXPECT_EQ(p.code, c.code);
    EXPECT_EQ(p.nameCode, c.nameCode);
    EXPECT_DOUBLE_EQ(p.latitude, c.latitude);
    EXPECT_DOUBLE_EQ(p.longitude, c.longitude);
    EXPECT_DOUBLE_EQ(p.altitudeM, c.altitudeM);
    EXPECT_DOUBLE_EQ(p.timeZone, c.timeZone);
    EXPECT_EQ(p.dataSet, c.dataSet);
    EXPECT_EQ(p.namedPeriod, c.namedPeriod);
    EXPECT_EQ(p.recordPeriod, c.recordPeriod);
    // Compared with the years put into the rows, so it holds even for SWERA and TMY3, whose
    // comments name no years.
    EXPECT_EQ(p.monthYears, c.rowYears);
    EXPECT_EQ(p.commentYears, c.commentsNameTheYears ? c.rowYears : Years{});
    // The line's text after its keyword, without TMYx's quotes.
    EXPECT_FALSE(p.comments1.empty() || p.comments1.front() == '"' || p.comments1.back() == '"');
    // The kept text must be a verbatim piece of the header line, neither reworded nor re-spaced.
    EXPECT_NE(std::string(c.comments1).find(p.comments1), std::string::npos) << p.comments1;
    // Counted in characters, not bytes: "°" and "ê" take two bytes each in UTF-8, so size() would
    // overstate the length of these lines.
    for (const std::string& line : ProvenanceLines(p)) EXPECT_LE(CharacterCount(line), 110u) << line;
  }
}

// Porto Alegre's "2009-2023" file draws on 2016 to 2022, and says so; a
// station file its year; a fixed-column year nothing.
TEST(ClimateProvenance, TheLinesSayTheDataSetItsPeriodAndTheYearsOfTheMonths) {
  const RealHeader& portoAlegre = RealHeaders[0];
  const RealHeader& salvador = RealHeaders[6];
  test::TempDir dir;
  // Runs the full path from header to printed lines. It writes into dir, which is captured by
  // reference and so must outlive the calls made while the table below is built.
  const auto linesOf = [&](const RealHeader& c) {
    return ProvenanceLines(
        ProvenanceOf(ReadClimateYear(dir.write(c.fileName, EpwWithHeader(c.location, c.comments1, c.rowYears)))));
  };
  // The limit of 110 characters explains the breaks in the expected text. Salvador's line of years
  // is 104 characters long after "1996: Jul;", and " 1997: Jun;" would make it 115, so that group
  // moves to an indented line. Years go in ascending order, with the months of one year gathered
  // behind it, and "meses de 1976 a 2001" gives the lowest and highest of them, not January's and
  // December's.
  const struct {
    const char* name;
    std::vector<std::string> lines, expected;
  } cases[] = {
      {"Porto Alegre",
       linesOf(portoAlegre),
       {"Local: Porto Alegre, RS, Brasil — WMO 869880",
        "Latitude -30.05°, longitude -51.167°, altitude 48.5 m; horas em hora local padrão (UTC-3)",
        "Dados: TMYx 2009-2023 (nome do arquivo), período de registro 2016-2022; meses de 2016 a 2022",
        "Ano de cada mês (1º campo das linhas): 2016: Jan, Jul, Ago; 2017: Mar, Abr, Jun, Out; 2020: Fev, Dez;",
        "  2022: Mai, Set, Nov"}},
      {"Salvador",
       linesOf(salvador),
       {"Local: SALVADOR, Brasil — WMO 832480 (832290 no nome do arquivo)",
        "Latitude -13.02°, longitude -38.52°, altitude 51 m; horas em hora local padrão (UTC-3)",
        "Dados: SWERA; meses de 1976 a 2001",
        "Ano de cada mês (1º campo das linhas): 1976: Out; 1977: Dez; 1978: Abr; 1980: Ago; 1987: Nov; 1996: Jul;",
        "  1997: Jun; 2000: Mai; 2001: Jan, Fev, Mar, Set"}},
      {"Recife station",
       ProvenanceLines(ProvenanceOf(ReadClimateYear(test::DataFile("station/RECIFE_A301_2020_EXCERPT.CSV")))),
       {"Local: RECIFE, PE, Brasil — estação A301 do INMET",
        "Latitude -8.059°, longitude -34.959°, altitude 11.3 m; horas do arquivo em UTC, postas na hora local padrão "
        "(UTC-3)",
        "Dados: estação automática do INMET, ano 2020"}},
      {"fixed columns",
       ProvenanceLines(ProvenanceOf(ReadClimateYear(test::DataFile("SAO_PAULO.TRY")))),
       {"Local: o arquivo (ano em colunas fixas) não diz o local, o fuso das horas nem a origem dos dados",
        "Dados: bulbo seco e bulbo úmido de 8760 horas, de período e fonte não ditos no arquivo"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Whole vectors are compared, so an extra, missing or reordered line fails as well as a wrong
    // word.
    EXPECT_EQ(c.lines, c.expected);
  }
}

// The years the rows were recorded in are what the file holds; COMMENTS 1
// naming others is said, not believed.
TEST(ClimateProvenance, CommentsThatNameOtherYearsThanTheRowsAreSaid) {
  RealHeader c = RealHeaders[0];
  // Only January's rows change; COMMENTS 1 still says Jan=2016, which sets the two sources at odds
  // in a single month.
  c.rowYears[0] = 2015;
  test::TempDir dir;
  const ClimateProvenance p =
      ProvenanceOf(ReadClimateYear(dir.write(c.fileName, EpwWithHeader(c.location, c.comments1, c.rowYears))));
  // Both readings are kept side by side; neither overwrites the other.
  EXPECT_EQ(p.monthYears[0], 2015);
  EXPECT_EQ(p.commentYears[0], 2016);
  const auto lines = ProvenanceLines(p);
  // Calling back() on an empty vector is undefined, so the test stops here if there are no lines.
  ASSERT_FALSE(lines.empty());
  // The disagreement comes last and repeats all twelve months of the comment, not just January. At
  // 109 characters it still fits on one line, which is why back() holds the full text.
  EXPECT_EQ(lines.back(),
            "COMMENTS 1 dá outros anos: 2016: Jan, Jul, Ago; 2017: Mar, Abr, Jun, Out; 2020: Fev, Dez; 2022: Mai, Set, Nov");
  // January has left the 2016 group and opens one of its own. The line stops at 107 characters,
  // with 2022 carried over to the next.
  EXPECT_EQ(lines[3],
            "Ano de cada mês (1º campo das linhas): 2015: Jan; 2016: Jul, Ago; 2017: Mar, Abr, Jun, Out; 2020: Fev, Dez;");
  // The range follows the rows, so it starts at 2015 even though the record period beside it
  // starts at 2016.
  EXPECT_EQ(lines[2], "Dados: TMYx 2009-2023 (nome do arquivo), período de registro 2016-2022; meses de 2015 a 2022");
}

// TMYx ships its EPWs in a .zip of the same name: the member's name counts.
TEST(ClimateProvenance, AnEpwInAZipIsNamedByItsMember) {
  const RealHeader& c = RealHeaders[0];
  test::TempDir dir;
  const std::string zip = test::ZipBytes({{c.fileName, EpwWithHeader(c.location, c.comments1, c.rowYears)}});
  // "porto.zip" holds no period, so the 2009-2023 expected below can come only from the member's
  // name. The record period shows that the member's contents were read too.
  const ClimateProvenance p = ProvenanceOf(ReadClimateYear(dir.write("porto.zip", zip)));
  EXPECT_EQ(p.fileName, c.fileName);
  EXPECT_EQ(p.namedPeriod, "2009-2023");
  EXPECT_EQ(p.recordPeriod, "2016-2022");
}

// The project's own files, whole.
TEST(ClimateProvenance, TheProjectsRealFilesGiveTheirPlaceAndYears) {
  const struct {
    const char* file;
    ClimateFileKind kind;
    const char* code;
    // Station coordinates are expected with all the digits given here, such as -8.05928; the
    // rounding to -8.059 seen in the Recife line above belongs to the printed text.
    double latitude, altitudeM, timeZone;
    const char* dataSet;
    const char* recordPeriod;
    // Zero marks a month with no rows, as February to November are in the station excerpts.
    Years monthYears;
    // The single year of a station file; 0 for an EPW, whose months may come from different years.
    int stationYear;
  } cases[] = {
      {"epw/MANAUS.epw", ClimateFileKind::Epw, "821110", -3.039, 80.5, -4, "TMYx", "2009-2023",
       {2015, 2018, 2013, 2021, 2012, 2020, 2019, 2020, 2018, 2010, 2022, 2020}, 0},
      {"epw/SAO_PAULO.epw", ClimateFileKind::Epw, "837800", -23.627, 801.9, -3, "TMYx", "2009-2023",
       {2017, 2013, 2019, 2010, 2014, 2015, 2012, 2014, 2014, 2011, 2010, 2020}, 0},
      {"epw/TUCSON.epw", ClimateFileKind::Epw, "722745", 32.17, 809.0, -7, "TMY3", "1973-2005",
       {2003, 2005, 1995, 2002, 2004, 2003, 2004, 2002, 1994, 1997, 2003, 2005}, 0},
      // The excerpts hold the first and last days of their year.
      {"station/RECIFE_A301_2020_EXCERPT.CSV", ClimateFileKind::Station, "A301", -8.05928, 11.3, -3, "INMET", "",
       {2020, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2020}, 2020},
      {"station/SAO_PAULO_A701_2023_EXCERPT.CSV", ClimateFileKind::Station, "A701", -23.49638888, 785.64, -3, "INMET",
       "", {2023, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2023}, 2023},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    const ClimateYear year = ReadClimateYear(test::DataFile(c.file));
    const ClimateProvenance p = ProvenanceOf(year);
    EXPECT_EQ(p.kind, c.kind);
    EXPECT_EQ(p.code, c.code);
    EXPECT_DOUBLE_EQ(p.latitude, c.latitude);
    EXPECT_DOUBLE_EQ(p.altitudeM, c.altitudeM);
    EXPECT_DOUBLE_EQ(p.timeZone, c.timeZone);
    EXPECT_EQ(p.dataSet, c.dataSet);
    EXPECT_EQ(p.recordPeriod, c.recordPeriod);
    EXPECT_EQ(p.namedPeriod, "");  // the project names them shortly
    EXPECT_EQ(p.monthYears, c.monthYears);
    EXPECT_EQ(p.stationYear, c.stationYear);
  }
  // Checked outside the table because a fixed-column year has no place, data set or years to
  // compare.
  const ClimateProvenance fixed = ProvenanceOf(ReadClimateYear(test::DataFile("SAO_PAULO.TRY")));
  EXPECT_EQ(fixed.kind, ClimateFileKind::FixedColumn);
  EXPECT_EQ(fixed.fileName, "SAO_PAULO.TRY");
  EXPECT_TRUE(fixed.place.empty() && fixed.dataSet.empty() && fixed.monthYears == Years{});
  // Numbers the file does not give are NaN and not 0, since 0 is a real latitude and a real time
  // zone. NaN is unequal even to itself, so isnan is needed in place of an equality check.
  EXPECT_TRUE(std::isnan(fixed.latitude) && std::isnan(fixed.timeZone));
}

}  // namespace
}  // namespace termalis
