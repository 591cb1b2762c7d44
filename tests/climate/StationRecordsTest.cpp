#include "climate/StationRecords.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "climate/ClimateArchive.h"
#include "climate/ClimateYear.h"
#include "climate/LoadClimate.h"
#include "support/EpwTestYear.h"
#include "support/StationTestYear.h"
#include "support/TestFiles.h"

namespace termalis {
namespace {

using test::StationLayout;

// Only the second year's status is checked, so the first has to be known to be good. The
// comparison is exact, without a tolerance, and stops at the first hour that differs.
void ExpectSameHours(const ClimateYear& expected, const ClimateYear& read) {
  ASSERT_EQ(read.status, LoadStatus::Ok) << read.message;
  for (int h = 0; h < HoursPerClimateYear; ++h) {
    ASSERT_EQ(expected.hour(h).present, read.hour(h).present) << "hour " << h;
    ASSERT_EQ(expected.hour(h).dryBulb, read.hour(h).dryBulb) << "hour " << h;
    ASSERT_EQ(expected.hour(h).wetBulb, read.hour(h).wetBulb) << "hour " << h;
  }
}

// Looks for part of a line, so a test need not repeat the whole wording of the summary.
bool Mentions(const std::vector<std::string>& lines, const std::string& text) {
  return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; });
}

// A station's year in UTC and the EPW written from the same values give the
// same hours: the rows are placed in local time, and the evening the file
// lacks at its end comes from the one it holds at its start.
TEST(StationFile, EitherLayoutGivesTheHoursOfTheEpwOfTheSameValues) {
  test::TempDir dir;
  const ClimateYear epw = ReadClimateYear(dir.write("mesmo.epw", test::EpwYearText()));
  // Makes sure that the reference has no gaps; otherwise two years with the same holes would also
  // pass as equal.
  ASSERT_EQ(epw.hoursWithValue(), HoursPerClimateYear);
  for (const auto layout : {StationLayout::Since2019, StationLayout::Before2019}) {
    SCOPED_TRACE(layout == StationLayout::Since2019 ? "since 2019" : "before 2019");
    const ClimateYear station = ReadClimateYear(dir.write("INMET_SE_SP_A701.CSV", test::StationYearText(layout)));
    EXPECT_EQ(station.kind, ClimateFileKind::Station);
    ExpectSameHours(epw, station);
    EXPECT_EQ(station.stationYear, 2021);
    // The Latin-1 name, in UTF-8.
    EXPECT_EQ(station.location.city, layout == StationLayout::Since2019 ? "SÃO PAULO - MIRANTE" : "SAO PAULO - MIRANTE");
    EXPECT_EQ(station.location.state, "SP");
    EXPECT_EQ(station.location.country, "BRA");
    EXPECT_EQ(station.location.wmo, "A701");
    EXPECT_DOUBLE_EQ(station.location.longitude, -46.61999999);
    EXPECT_DOUBLE_EQ(station.location.elevationM, 792.06);
    EXPECT_EQ(station.location.timeZone, -3);
    // At UTC-3 the rows of UTC 0:00 to 3:00 on 1 January belong to local hours 21 to 24 of the
    // evening before. Those four hours are missing at the end of the year and are filled from
    // there.
    EXPECT_EQ(station.health.eveningFromYearBefore, 4);
    EXPECT_TRUE(Mentions(SummariseClimateHealth(station.health, station.kind), "vêm da noite de 31/12/2020"));
    // Row k + 1 after the nine header lines is UTC hour k; local hour 1 of 1 January is UTC 4:00.
    EXPECT_EQ(station.hour(0).line, 9 + 5);
  }
}

// The header's Latin-1 text in UTF-8, then each byte of that read as one
// character (as Windows-1252 when `windows`, else Latin-1) and written in UTF-8.
std::string ReadTwice(const std::string& latin1, bool windows) {
  // Windows-1252 at the bytes UTF-8 gives for the header's letters; 0x81 it lacks.
  const auto windowsPoint = [](unsigned char b) -> char32_t { return b == 0x83 ? 0x192 : b == 0x87 ? 0x2021 : b; };
  std::string utf8;
  const auto put = [&](char32_t cp) {
    if (cp < 0x80) {
      utf8 += static_cast<char>(cp);
    } else if (cp < 0x800) {
      utf8 += static_cast<char>(0xC0 | (cp >> 6));
      utf8 += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
      utf8 += static_cast<char>(0xE0 | (cp >> 12));
      utf8 += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      utf8 += static_cast<char>(0x80 | (cp & 0x3F));
    }
  };
  for (const char c : latin1) {
    const auto b = static_cast<unsigned char>(c);
    if (b < 0x80) {
      put(b);
      continue;
    }
    for (const unsigned char once : {static_cast<unsigned char>(0xC0 | (b >> 6)), static_cast<unsigned char>(0x80 | (b & 0x3F))}) {
      put(windows ? windowsPoint(once) : once);
    }
  }
  return utf8;
}

// Station files as the exports ship them, their accents lost or mangled,
// before or without their metadata, are read as the file they were.
TEST(StationFile, HeadersWithLostAccentsOrWithoutMetadataAreStillRead) {
  test::TempDir dir;
  const ClimateYear epw = ReadClimateYear(dir.write("mesmo.epw", test::EpwYearText()));
  const std::string header = test::StationHeader(StationLayout::Since2019);
  const std::string rows = test::StationYearText(StationLayout::Since2019).substr(header.size());
  const auto replaced = [&](const std::string& by) {
    std::string text;
    for (const char c : header) text += static_cast<unsigned char>(c) >= 0x80 ? by : std::string(1, c);
    return text;
  };
  const struct {
    const char* name;
    std::string header;
    const char* city;  // "" when the file names none
  } cases[] = {
      {"letters lost as ?", replaced("?"), "S?O PAULO - MIRANTE"},
      {"letters lost as U+FFFD", replaced("\xEF\xBF\xBD"), "S\xEF\xBF\xBDO PAULO - MIRANTE"},
      {"UTF-8 read as Windows-1252", ReadTwice(header, true), "SÃO PAULO - MIRANTE"},
      {"UTF-8 read as Latin-1", ReadTwice(header, false), "SÃO PAULO - MIRANTE"},
      {"after sep=;", "sep=;\r\n" + header, "SÃO PAULO - MIRANTE"},
      {"after a blank line", "\r\n;;\r\n" + header, "SÃO PAULO - MIRANTE"},
      {"without metadata", header.substr(header.find("Data;Hora UTC")), ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const ClimateYear station = ReadClimateYear(dir.write("INMET_SE_SP_A701.CSV", c.header + rows));
    ASSERT_EQ(station.kind, ClimateFileKind::Station);
    ExpectSameHours(epw, station);
    EXPECT_EQ(station.stationYear, 2021);
    EXPECT_EQ(station.location.city, c.city);
    EXPECT_EQ(station.location.timeZone, -3);
    EXPECT_EQ(station.health[ClimateProblem::BadHeader], 0);
  }
  // Wildcards stand for letters only, and for few of them.
  for (const char* start : {"REGI??:;SE\r\n", "??????:;SE\r\n", "???????:;SE\r\n"}) {
    SCOPED_TRACE(start);
    EXPECT_FALSE(IsStationFileStart(start));
  }
}

// Each row's date rewritten by `date(year, month, day)`, as a spreadsheet saves it.
std::string WithDates(const std::vector<test::StationRow>& rows,
                      const std::function<std::string(const test::StationRow&)>& date) {
  std::string text = test::StationHeader(StationLayout::Since2019);
  for (const auto& r : rows) {
    const std::string line = test::StationRowText(StationLayout::Since2019, r);
    text += date(r) + line.substr(line.find(';'));
  }
  return text;
}

// Dates unpadded or with two digits of the year are read, the century from
// the years the file writes in full; a file that writes none is refused for
// its dates.
TEST(StationFile, DatesUnpaddedOrWithTwoDigitsOfTheYearAreRead) {
  test::TempDir dir;
  const ClimateYear epw = ReadClimateYear(dir.write("mesmo.epw", test::EpwYearText()));
  const auto rows = test::StationYearRows(2021);
  const auto dayFirst = [](const test::StationRow& r, bool pad, bool fullYear) {
    const auto n = [&](int v) { return pad ? test::TwoDigits(v) : std::to_string(v); };
    return n(r.day) + "/" + n(r.month) + "/" + (fullYear ? std::to_string(r.year) : test::TwoDigits(r.year % 100));
  };
  const struct {
    const char* name;
    std::function<std::string(const test::StationRow&)> date;
  } cases[] = {
      {"1/1/2021", [&](const test::StationRow& r) { return dayFirst(r, false, true); }},
      {"2021-1-1", [](const test::StationRow& r) {
         return std::to_string(r.year) + "-" + std::to_string(r.month) + "-" + std::to_string(r.day);
       }},
      // The first row in full, the rest as "01/01/21".
      {"01/01/21 after 01/01/2021", [&](const test::StationRow& r) {
         return dayFirst(r, true, r.month == 1 && r.day == 1 && r.hourUtc == 0);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const ClimateYear station = ReadClimateYear(dir.write("datas.csv", WithDates(rows, c.date)));
    ExpectSameHours(epw, station);
    EXPECT_EQ(station.health[ClimateProblem::BadTimestamp], 0);
  }
  const ClimateYear twoDigits =
      ReadClimateYear(dir.write("dois.csv", WithDates(rows, [&](const test::StationRow& r) { return dayFirst(r, true, false); })));
  EXPECT_EQ(twoDigits.hoursWithValue(), 0);
  EXPECT_EQ(twoDigits.health.twoDigitYearRows, HoursPerClimateYear);
  EXPECT_EQ(NoUsableHourMessage("dois.csv", ResultOfReading(twoDigits)),
            "Arquivo dois.csv: nenhuma hora utilizável: as datas das linhas têm o ano em dois dígitos (como 01/01/21), "
            "que não diz o século: salve o arquivo com o ano em quatro dígitos");
}

// The portal's table export: quoted, day first, a byte-order mark, its own
// column names, no metadata.
std::string TableExportText(const std::vector<test::StationRow>& rows) {
  std::string text = "\xEF\xBB\xBF\"Data\";\"Hora (UTC)\";\"Temp. Ins. (C)\";\"Temp. Max. (C)\";\"Temp. Min. (C)\";"
                     "\"Umi. Ins. (%)\";\"Umi. Max. (%)\";\"Umi. Min. (%)\";\"Pto Orvalho Ins. (C)\";"
                     "\"Pto Orvalho Max. (C)\";\"Pto Orvalho Min. (C)\";\"Pressao Ins. (hPa)\";\"Pressao Max. (hPa)\";"
                     "\"Pressao Min. (hPa)\";\"Vel. Vento (m/s)\";\"Dir. Vento (m/s)\";\"Raj. Vento (m/s)\";"
                     "\"Radiacao (KJ/m\xC2\xB2)\";\"Chuva (mm)\"\n";
  for (const auto& r : rows) {
    const auto q = [](const std::string& v) { return "\"" + v + "\";"; };
    text += q(test::TwoDigits(r.day) + "/" + test::TwoDigits(r.month) + "/" + std::to_string(r.year)) +
            q(test::TwoDigits(r.hourUtc) + "00") + q(r.dryBulb) + q("30,0") + q("10,0") + q(r.relative) + q("90") +
            q("40") + q(r.dewPoint) + q("6,0") + q("4,0") + q(r.pressure) + q(r.pressure) + q(r.pressure) + q("1,2") +
            q("120") + q("3,4") + q("") + "\"0\"\n";
  }
  return text;
}

// BDMEP's export: "Key: value" lines, "." decimals, "null" for a value it lacks.
std::string BdmepText(const std::vector<test::StationRow>& rows) {
  std::string text = "Nome: SAO PAULO - MIRANTE\nCodigo Estacao: A701\nLatitude: -23.49638888\n"
                     "Longitude: -46.61999999\nAltitude: 792.06\nSituacao: Operante\nData Inicial: 2021-01-01\n"
                     "Data Final: 2021-12-31\nPeriodicidade da Medicao: Horaria\n\n"
                     "Data Medicao;Hora Medicao;PRECIPITACAO TOTAL, HORARIO(mm);"
                     "PRESSAO ATMOSFERICA AO NIVEL DA ESTACAO, HORARIA(mB);TEMPERATURA DO AR - BULBO SECO, HORARIA(\xC2\xB0" "C);"
                     "TEMPERATURA DO PONTO DE ORVALHO(\xC2\xB0" "C);UMIDADE RELATIVA DO AR, HORARIA(%);\n";
  const auto dot = [](std::string v) {
    for (char& c : v) c = c == ',' ? '.' : c;
    return v;
  };
  for (const auto& r : rows) {
    text += std::to_string(r.year) + "-" + test::TwoDigits(r.month) + "-" + test::TwoDigits(r.day) + ";" +
            test::TwoDigits(r.hourUtc) + "00;null;" + dot(r.pressure) + ";" + dot(r.dryBulb) + ";" + dot(r.dewPoint) +
            ";" + r.relative + ";\n";
  }
  return text;
}

// The portal's table export and BDMEP's give the hours of the station file
// of the same rows; neither is a spreadsheet's doing.
TEST(StationFile, ThePortalsTableExportAndBdmepsAreRead) {
  test::TempDir dir;
  const ClimateYear epw = ReadClimateYear(dir.write("mesmo.epw", test::EpwYearText()));
  const auto rows = test::StationYearRows(2021);
  const struct {
    const char* name;
    std::string text;
    const char* city;
  } cases[] = {
      {"table export", TableExportText(rows), ""},
      {"BDMEP", BdmepText(rows), "SAO PAULO - MIRANTE"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const ClimateYear station = ReadClimateYear(dir.write("exportado.csv", c.text));
    ASSERT_EQ(station.kind, ClimateFileKind::Station);
    ExpectSameHours(epw, station);
    EXPECT_EQ(station.location.city, c.city);
    EXPECT_FALSE(station.health.spreadsheetSaved);
    EXPECT_EQ(station.health[ClimateProblem::BadHeader], 0);
    EXPECT_EQ(station.health[ClimateProblem::PressureReplaced], 0);
  }
  // A value BDMEP lacks is missing, not a field that is no number.
  auto gap = rows;
  gap[100].dryBulb = "null";
  const ClimateYear bdmep = ReadClimateYear(dir.write("bdmep.csv", BdmepText(gap)));
  EXPECT_EQ(bdmep.health[ClimateProblem::MissingValue], 1);
  EXPECT_EQ(bdmep.health[ClimateProblem::NotANumber], 0);
}

// The state decides first, and the longitude only where a state spans two zones or no state is
// given. Longitude divided by 15 would put Santarém at -54.7 / 15 = -3.6, nearer to -4, but Pará
// keeps -3. Without a state, -45 and -60 give exactly -3 and -4.
TEST(StationFile, LocalStandardTimeByStateAndLongitude) {
  const struct {
    const char* state;
    double longitude;
    int offset;
  } cases[] = {
      {"SP", -46.6, -3}, {"PA", -54.7, -3},  // Santarém: all of Pará keeps UTC-3
      {"MT", -56.1, -4}, {"AM", -60.0, -4}, {"AM", -69.9, -5}, {"AC", -67.8, -5},
      {"PE", -32.4, -2},  // Fernando de Noronha
      {"", -45.0, -3},   {"", -60.0, -4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.state) + " " + std::to_string(c.longitude));
    EXPECT_EQ(StationUtcOffsetHours(c.state, c.longitude), c.offset);
  }
  // At 45° W, hour 14 of local time is the row of 17:00 UTC.
  std::string text = test::StationHeader(StationLayout::Since2019);
  const auto at = text.find("LONGITUDE:;");
  text.replace(at, text.find('\r', at) - at, "LONGITUDE:;-45,0");
  // With the state left blank, the offset has to come from the longitude just written: -45 / 15 =
  // -3, so 17:00 UTC becomes 14:00.
  text.replace(text.find("UF:;SP"), 6, "UF:;");
  text += test::StationRowText(StationLayout::Since2019, {.year = 2021, .month = 6, .day = 1, .hourUtc = 17, .dryBulb = "30,0"});
  test::TempDir dir;
  const ClimateYear year = ReadClimateYear(dir.write("a.csv", text));
  // The first index is 0 for hour 1 of 1 January. For 1 June at hour 14 it is 151 * 24 + 13 =
  // 3637.
  const int hour14 = (DaysBeforeMonth[6] + 1 - 1) * 24 + 14 - 1;
  ASSERT_TRUE(year.hour(hour14).present);
  EXPECT_EQ(year.hour(hour14).dryBulb, 30.0);
  EXPECT_EQ(year.hoursWithValue(), 1);
}

// A file cut to its table takes its zone from the state in its INMET name,
// else assumes Brasília's and says so; one with metadata, from them.
TEST(StationFile, TheZoneComesFromTheMetadataTheFileNameOrIsAssumedAndSaid) {
  const std::string header = test::StationHeader(StationLayout::Since2019);
  const std::string table = header.substr(header.find("Data;Hora UTC"));
  std::string ofRondonia = header;
  ofRondonia.replace(ofRondonia.find("UF:;SP"), 6, "UF:;RO");
  ofRondonia.replace(ofRondonia.find("LONGITUDE:;-46,61999999"), 23, "LONGITUDE:;");
  const std::string row = test::StationRowText(StationLayout::Since2019, {.year = 2021, .month = 6, .day = 1, .hourUtc = 17, .dryBulb = "30,0"});
  const struct {
    const char* name;
    std::string fileName, text;
    int offset;
    StationZoneSource source;
    const char *state, *code, *city;
  } cases[] = {
      {"metadata", "INMET_SE_SP_A701_X.CSV", header + row, -3, StationZoneSource::Metadata, "SP", "A701",
       "SÃO PAULO - MIRANTE"},
      {"metadata state over the name's", "INMET_SE_SP_A701_X.CSV", ofRondonia + row, -4, StationZoneSource::Metadata,
       "RO", "A701", "SÃO PAULO - MIRANTE"},
      {"the name's state", "INMET_N_RO_A925_PORTO VELHO_01-01-2021_A_31-12-2021.CSV", table + row, -4,
       StationZoneSource::FileName, "RO", "A925", "PORTO VELHO"},
      {"neither", "dados.csv", table + row, -3, StationZoneSource::Assumed, "", "", ""},
  };
  test::TempDir dir;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const ClimateYear year = ReadClimateYear(dir.write(c.fileName, c.text));
    ASSERT_EQ(year.kind, ClimateFileKind::Station);
    EXPECT_EQ(year.location.timeZone, c.offset);
    EXPECT_EQ(year.health.stationZone, c.source);
    EXPECT_EQ(year.location.state, c.state);
    EXPECT_EQ(year.location.wmo, c.code);
    EXPECT_EQ(year.location.city, c.city);
    // The row of 17:00 UTC is the hour that ends at local 17 + offset.
    const int hour = (DaysBeforeMonth[6] + 1 - 1) * 24 + 17 + c.offset - 1;
    EXPECT_EQ(year.hour(hour).dryBulb, 30.0);
    EXPECT_EQ(Mentions(SummariseClimateHealth(year.health, year.kind), "suposta a hora de Brasília (UTC-3)"),
              c.source == StationZoneSource::Assumed);
  }
}

// Gaps stay gaps, named by date and local hour; 29 February is dropped; a
// year of a few days gets the verdict that its percentages mean nothing.
TEST(StationFile, GapsAreNamedByDateAndHourAndTheLeapDayIsDropped) {
  std::vector<test::StationRow> rows;
  for (int day = 28; day <= 31; ++day) {
    for (int h = 0; h < 24; ++h) {
      test::StationRow row{.year = 2020, .month = day <= 29 ? 2 : 3, .day = day <= 29 ? day : day - 29, .hourUtc = h};
      rows.push_back(row);
    }
  }
  rows[13].dryBulb = "-9999";  // 28/02 13:00 UTC: local hour 10
  rows[14].dryBulb = "";
  rows[15].dewPoint = "-9999";  // the relative humidity stands in
  rows[16].dewPoint = "";
  rows[16].relative = "";
  test::TempDir dir;
  const ClimateYear year = ReadClimateYear(dir.write("b.csv", test::StationText(StationLayout::Since2019, rows)));
  ASSERT_EQ(year.status, LoadStatus::Ok) << year.message;
  const int feb28 = DaysBeforeMonth[2] + 28 - 1;
  EXPECT_FALSE(year.hour(feb28 * 24 + 10 - 1).present);
  EXPECT_FALSE(year.hour(feb28 * 24 + 11 - 1).present);
  EXPECT_TRUE(year.hour(feb28 * 24 + 12 - 1).present);
  EXPECT_FALSE(year.hour(feb28 * 24 + 13 - 1).present);
  EXPECT_EQ(year.hour(feb28 * 24 + 10 - 1).dryBulb, 0.0);
  EXPECT_EQ(year.health.leapDayRowsDropped, 24);
  // 28/02 from local 21:00 (UTC 0:00 of 29/02) is dropped with the leap day; 1 March begins at UTC 3:00 of 01/03.
  EXPECT_EQ(year.health[ClimateProblem::MissingValue], 3);
  EXPECT_EQ(year.health[ClimateProblem::HumidityFromRelative], 1);
  const auto summary = SummariseClimateHealth(year.health, year.kind);
  EXPECT_TRUE(Mentions(summary, "horas com valor ausente (-9999 ou vazio) ou fora da faixa (sem ponto): 3 "
                                "(primeira ocorrência: 28/02, hora 10 a 28/02, hora 11)"));
  EXPECT_TRUE(Mentions(summary, "as porcentagens do ano não representam o clima do lugar"));
}

TEST(StationFile, AFileOfSeveralYearsIsReadForTheYearAskedFor) {
  auto rows = test::StationYearRows(2021);
  for (auto row : test::StationYearRows(2022)) {
    // A constant dry bulb makes the hours of 2022 recognisable wherever they end up.
    row.dryBulb = "30,0";
    rows.push_back(row);
  }
  test::TempDir dir;
  const std::string path = dir.write("dois.csv", test::StationText(StationLayout::Before2019, rows));
  // Without a requested year the file is refused instead of one year being chosen silently.
  const ClimateYear neither = ReadClimateYear(path);
  EXPECT_EQ(neither.status, LoadStatus::ReadError);
  EXPECT_EQ(neither.message, "Arquivo " + path + ": o arquivo traz horas de 2 anos (2021, 2022); escolha um deles com --year");
  const ClimateYear second = ReadClimateYear(path, {.year = 2022});
  ASSERT_EQ(second.status, LoadStatus::Ok) << second.message;
  EXPECT_EQ(second.hoursWithValue(), HoursPerClimateYear);
  EXPECT_EQ(second.hour(100).dryBulb, 30.0);
  // Its last evening, in 2023, is not in the file: the one before it stands in.
  EXPECT_EQ(second.health.eveningFromYearBefore, 4);
  // The first year's last evening is the second's first rows, not its own first ones.
  const ClimateYear first = ReadClimateYear(path, {.year = 2021});
  EXPECT_EQ(first.hour(HoursPerClimateYear - 1).dryBulb, 30.0);
  EXPECT_EQ(first.health.eveningFromYearBefore, 0);
  const ClimateYear absent = ReadClimateYear(path, {.year = 2019});
  EXPECT_EQ(absent.message, "Arquivo " + path + ": o arquivo não traz o ano 2019 (traz 2021, 2022)");
}

// The row of 00 UTC of the next 1 January closes a year's file in local
// time: it is of that year, and said so, not a second year.
TEST(StationFile, TheRowThatClosesTheYearInLocalTimeIsOfThatYear) {
  auto rows = test::StationYearRows(2021);
  rows.push_back({.year = 2022, .month = 1, .day = 1, .hourUtc = 0, .dryBulb = "31,5"});
  test::TempDir dir;
  const ClimateYear year = ReadClimateYear(dir.write("fecha.csv", test::StationText(StationLayout::Since2019, rows)));
  ASSERT_EQ(year.status, LoadStatus::Ok) << year.message;
  EXPECT_EQ(year.stationYears, std::vector<int>{2021});
  // 00 UTC is 21:00 local: hour 21 of 31/12; the three after it come from the file's start.
  EXPECT_EQ(year.hour(HoursPerClimateYear - 4).dryBulb, 31.5);
  EXPECT_EQ(year.health.eveningFromYearBefore, 3);
  EXPECT_TRUE(Mentions(SummariseClimateHealth(year.health, year.kind),
                       "1 linha de 01/01/2022 (UTC) é a noite de 31/12/2021 em hora local e conta como desse ano"));
}

// The evening of the year before stands in only for the hours a file in
// UTC cannot hold, never for a day the file lacks.
TEST(StationFile, TheEveningOfTheYearBeforeFillsNoDayTheFileLacks) {
  auto rows = test::StationYearRows(2020);
  for (auto row : test::StationYearRows(2021)) {
    // 31/12/2021 in UTC is not in the file.
    if (row.month == 12 && row.day == 31) continue;
    row.dryBulb = "30,0";
    rows.push_back(row);
  }
  test::TempDir dir;
  const ClimateYear year =
      ReadClimateYear(dir.write("dois.csv", test::StationText(StationLayout::Before2019, rows)), {.year = 2021});
  ASSERT_EQ(year.status, LoadStatus::Ok) << year.message;
  const int lastDay = HoursPerClimateYear - 24;
  // Local 31/12 hours 1 to 20 are 31/12 03 to 22 UTC, absent; 30/12 ends at 21:00 local (31/12 00 UTC).
  for (int h = 1; h <= 20; ++h) EXPECT_FALSE(year.hour(lastDay + h - 1).present) << "hour " << h;
  for (int h = 21; h <= 24; ++h) EXPECT_TRUE(year.hour(lastDay + h - 1).present) << "hour " << h;
  EXPECT_EQ(year.health.eveningFromYearBefore, 4);
}

TEST(SpreadsheetSaved, AnEpwWithSemicolonsAndDecimalCommasIsReadAndSaidSo) {
  const std::string original = test::ReadFileBytes(test::DataFile("epw/SAO_PAULO.epw"));
  test::TempDir dir;
  const ClimateYear epw = ReadClimateYear(dir.write("a.epw", original));
  const ClimateYear saved = ReadClimateYear(dir.write("planilha.epw", test::SpreadsheetSaved(original)));
  EXPECT_EQ(saved.kind, ClimateFileKind::Epw);
  // Separators and decimal commas may change how the file is written but not a single value.
  ExpectSameHours(epw, saved);
  EXPECT_DOUBLE_EQ(saved.location.latitude, epw.location.latitude);
  EXPECT_TRUE(saved.health.spreadsheetSaved);
  EXPECT_FALSE(epw.health.spreadsheetSaved);
  EXPECT_TRUE(Mentions(SummariseClimateHealth(saved.health, saved.kind), "salvo por uma planilha"));
}

TEST(ClimateArchive, TheOneEpwOfAZipIsReadAsThatEpw) {
  const std::string original = test::ReadFileBytes(test::DataFile("epw/SAO_PAULO.epw"));
  test::TempDir dir;
  const ClimateYear epw = ReadClimateYear(dir.write("a.epw", original));
  // The files beside the EPW are passed over by their extension; their contents here would not
  // make sense as climate data.
  const std::string zip = test::ZipBytes({{"BRA_SP_Sao.Paulo.TMYx.ddy", "ddy"},
                                          {"BRA_SP_Sao.Paulo.TMYx.epw", original},
                                          {"BRA_SP_Sao.Paulo.TMYx.stat", "stat"}});
  const ClimateYear archived = ReadClimateYear(dir.write("BRA_SP_Sao.Paulo.TMYx.zip", zip), {.digest = true});
  EXPECT_EQ(archived.kind, ClimateFileKind::Epw);
  EXPECT_EQ(archived.archiveMember, "BRA_SP_Sao.Paulo.TMYx.epw");
  ExpectSameHours(epw, archived);
  EXPECT_EQ(archived.location.placeName(), epw.location.placeName());
  // The size is that of the archive as stored on disk, not of the EPW inflated from it.
  EXPECT_EQ(archived.bytesRead, static_cast<long long>(zip.size()));
  EXPECT_TRUE(archived.wholeFileRead);
}

// The extension is matched in any case and inside folders, so pasta/b.EPW counts as a second EPW.
// The large member is 67,108,865 blanks, one byte above 64 MiB, and compresses to very little, so
// the limit has to apply to the inflated size. A zip keeps its directory at the end, which the
// half archive has lost.
TEST(ClimateArchive, ArchivesWithoutOneEpwOrThatInflateTooFarAreRefused) {
  const std::string epw = test::EpwYearText(24);
  const std::string zip = test::ZipBytes({{"a.epw", epw}});
  const struct {
    const char* name;
    std::string bytes;
    std::string reason;
  } cases[] = {
      {"two EPWs", test::ZipBytes({{"a.epw", epw}, {"pasta/b.EPW", epw}}),
       "o arquivo .zip tem 2 EPW (a.epw, pasta/b.EPW); extraia o que deve ser lido"},
      {"no EPW", test::ZipBytes({{"leia.txt", "x"}, {"a.stat", "y"}}),
       "o arquivo .zip não tem nenhum EPW (tem leia.txt, a.stat)"},
      {"a bomb", test::ZipBytes({{"grande.epw", std::string((64 << 20) + 1, ' ')}}),
       "grande.epw no arquivo .zip tem mais de 64 MiB descompactado; um EPW tem menos de 2 MiB"},
      {"cut short", zip.substr(0, zip.size() / 2), "o arquivo .zip está danificado ou cortado"},
  };
  test::TempDir dir;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = dir.write("x.zip", c.bytes);
    const ClimateYear year = ReadClimateYear(path);
    EXPECT_EQ(year.status, LoadStatus::ReadError);
    EXPECT_EQ(year.message, ReadErrorMessage(path, c.reason));
    // A refused archive must leave no hours behind that could be plotted by mistake.
    EXPECT_EQ(year.hoursWithValue(), 0);
  }
}

}  // namespace
}  // namespace termalis
