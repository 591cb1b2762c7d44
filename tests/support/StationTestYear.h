#pragma once

#include <string>
#include <utility>
#include <vector>

#include "EpwTestYear.h"
#include "climate/Calendar.h"

namespace termalis::test {

// The two layouts of INMET's hourly files of automatic stations, as its
// yearly downloads have them: Latin-1, ";" between fields, decimal commas.
enum class StationLayout { Since2019, Before2019 };

// One row: its date and hour in UTC and the texts of the fields used.
struct StationRow {
  int year = 2021, month = 1, day = 1, hourUtc = 0;
  std::string dryBulb = "25,0", dewPoint = "5,0", relative = "70", pressure = "1013,25";
};

// The metadata lines and the header of a station in São Paulo (SP, 46.6° W,
// local time UTC-3). Since 2019 the columns begin with the pressures; before,
// the radiation comes first, so that only reading by name finds them.
inline std::string StationHeader(StationLayout layout) {
  if (layout == StationLayout::Since2019) {
    return "REGI\xC3O:;SE\r\nUF:;SP\r\nESTA\xC7\xC3O:;S\xC3O PAULO - MIRANTE\r\nCODIGO (WMO):;A701\r\n"
           "LATITUDE:;-23,49638888\r\nLONGITUDE:;-46,61999999\r\nALTITUDE:;792,06\r\n"
           "DATA DE FUNDA\xC7\xC3O:;25/07/06\r\n"
           "Data;Hora UTC;PRECIPITA\xC7\xC3O TOTAL, HOR\xC1RIO (mm);"
           "PRESSAO ATMOSFERICA AO NIVEL DA ESTACAO, HORARIA (mB);"
           "PRESS\xC3O ATMOSFERICA MAX.NA HORA ANT. (AUT) (mB);RADIACAO GLOBAL (Kj/m\xB2);"
           "TEMPERATURA DO AR - BULBO SECO, HORARIA (\xB0" "C);TEMPERATURA DO PONTO DE ORVALHO (\xB0" "C);"
           "TEMPERATURA M\xC1XIMA NA HORA ANT. (AUT) (\xB0" "C);UMIDADE REL. MAX. NA HORA ANT. (AUT) (%);"
           "UMIDADE RELATIVA DO AR, HORARIA (%);VENTO, VELOCIDADE HORARIA (m/s);\r\n";
  }
  return "REGIAO:;SE\r\nUF:;SP\r\nESTACAO:;SAO PAULO - MIRANTE\r\nCODIGO (WMO):;A701\r\n"
         "LATITUDE:;-23,49638888\r\nLONGITUDE:;-46,61999999\r\nALTITUDE:;792,06\r\n"
         "DATA DE FUNDACAO (YYYY-MM-DD):;2006-07-25\r\n"
         "DATA (YYYY-MM-DD);HORA (UTC);PRECIPITA\xC7\xC3O TOTAL, HOR\xC1RIO (mm);RADIACAO GLOBAL (KJ/m\xB2);"
         "TEMPERATURA DO AR - BULBO SECO, HORARIA (\xB0" "C);UMIDADE RELATIVA DO AR, HORARIA (%);"
         "PRESSAO ATMOSFERICA AO NIVEL DA ESTACAO, HORARIA (mB);TEMPERATURA DO PONTO DE ORVALHO (\xB0" "C);"
         "VENTO, VELOCIDADE HORARIA (m/s)\r\n";
}

inline std::string TwoDigits(int n) { return std::string(1, static_cast<char>('0' + n / 10)) + static_cast<char>('0' + n % 10); }

inline std::string StationRowText(StationLayout layout, const StationRow& r) {
  if (layout == StationLayout::Since2019) {
    return std::to_string(r.year) + "/" + TwoDigits(r.month) + "/" + TwoDigits(r.day) + ";" +
           TwoDigits(r.hourUtc) + "00 UTC;0;" + r.pressure + ";" + r.pressure + ";;" + r.dryBulb + ";" +
           r.dewPoint + ";" + r.dryBulb + ";75;" + r.relative + ";1,9;\r\n";
  }
  return std::to_string(r.year) + "-" + TwoDigits(r.month) + "-" + TwoDigits(r.day) + ";" + TwoDigits(r.hourUtc) +
         ":00;0;-9999;" + r.dryBulb + ";" + r.relative + ";" + r.pressure + ";" + r.dewPoint + ";1,9\r\n";
}

// A text with "." turned into ",", as the station files write numbers.
inline std::string Comma(std::string text) {
  for (char& c : text) c = c == '.' ? ',' : c;
  return text;
}

// A station's year (not a leap year) in UTC that holds, in local time, the
// hours of EpwYearText(): the row at UTC hour k of the year is the EPW's
// hour k - 3, and its first three hours' rows (31 December of the year
// before, local time) hold the EPW's last evening, 8757 to 8760.
inline std::vector<StationRow> StationYearRows(int year = 2021) {
  std::vector<StationRow> rows;
  for (int k = 0; k < HoursPerClimateYear; ++k) {
    int n = k - 3;
    if (n <= 0) n += HoursPerClimateYear;
    const int dayOfYear = k / 24 + 1;
    const int month = MonthOfDay(dayOfYear);
    StationRow row;
    row.year = year;
    row.month = month;
    row.day = dayOfYear - DaysBeforeMonth[static_cast<std::size_t>(month)];
    row.hourUtc = k % 24;
    row.dryBulb = Comma(DryBulbText(EpwDryBulb(n)));
    rows.push_back(row);
  }
  return rows;
}

inline std::string StationText(StationLayout layout, const std::vector<StationRow>& rows) {
  std::string text = StationHeader(layout);
  for (const StationRow& row : rows) text += StationRowText(layout, row);
  return text;
}

inline std::string StationYearText(StationLayout layout, int year = 2021) {
  return StationText(layout, StationYearRows(year));
}

// The EPW as a Portuguese spreadsheet saves it: ";" between fields, decimal commas.
inline std::string SpreadsheetSaved(std::string epw) {
  for (char& c : epw) c = c == ',' ? ';' : c == '.' ? ',' : c;
  return epw;
}

// The bytes of a ZIP archive holding the members, each compressed (or stored).
std::string ZipBytes(const std::vector<std::pair<std::string, std::string>>& members);

}  // namespace termalis::test
