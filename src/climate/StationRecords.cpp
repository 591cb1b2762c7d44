#include "climate/StationRecords.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <optional>
#include <set>

#include "climate/Calendar.h"
#include "climate/EpwPsychrometrics.h"
#include "climate/RecordText.h"
#include "common/NumberText.h"
#include "common/Utf8.h"

namespace termalis {

// The columns of the fields used, found by the header's names in either
// layout; -1 for one the header lacks.
struct StationRecords::Columns {
  int date = -1, hour = -1, dryBulb = -1, dewPoint = -1, relative = -1, pressure = -1;
  int radiation = -1, windDirection = -1, windSpeed = -1;
  Columns() = default;
  explicit Columns(const std::vector<std::string_view>& header);
  // True when an hour's dry bulb and a humidity can be read.
  bool usable() const { return hour >= 0 && dryBulb >= 0 && (dewPoint >= 0 || relative >= 0); }
  // Portuguese: the columns an hour needs that the header lacks ("a coluna
  // de bulbo seco", "as colunas de hora e bulbo seco").
  std::string lacking() const;
};

// A value of a row: missing (-9999, empty), not a number, or a number.
struct StationValue {
  // A default-constructed value is Missing, which is what a row too short for the column or a
  // column absent from the header yields.
  enum class State { Missing, NotANumber, Number } state = State::Missing;
  double value = 0;
};

// The hour of the year in local standard time that ends at a row's time.
struct LocalHour {
  int year = 0, month = 0, day = 0, hourOfDay = 0;
};

struct StationRecords::Row : LocalHour {
  long long line = 0;
  int utcYear = 0;
  StationValue dryBulb, dewPoint, relative, pressureHPa;
  StationValue radiationKJ, windDirection, windSpeed;  // kJ/m² in the hour, degrees from north, m/s
  std::string text;
};

// What the file's lines read as, before a year is chosen from their rows.
struct StationRecords::LinesRead {
  bool header = false;
  Columns columns;
  // Saved by a spreadsheet: a byte-order mark, commas between the fields or
  // dates written day first.
  bool rewritten = false;
  bool portalTable = false;  // the portal's table export ("Data";"Hora (UTC)";"Temp. Ins. (C)";...)
  std::vector<Row> rows;
};

namespace {

// Code points U+00C0 to U+00FF as the ASCII capital of their letter.
constexpr std::string_view LatinCapitals = "AAAAAAACEEEEIIIIDNOOOOOXOUUUUYTSAAAAAAACEEEEIIIIDNOOOOO/OUUUUYTY";

// A name as ASCII capitals, accents dropped, so that "ESTAÇÃO" in Latin-1
// or UTF-8 and "ESTACAO" compare equal. Exports lose accents in three ways,
// each undone or marked: UTF-8 read as Windows-1252 or Latin-1 ("ESTAÃ‡ÃƒO")
// is read back as its letters; a letter written "?" or U+FFFD, and any other
// character, become the wildcard "?", which Like() takes for any letter.
std::string Folded(std::string_view field) {
  while (!field.empty() && (IsBlank(field.front()) || field.front() == '"')) field.remove_prefix(1);
  while (!field.empty() && (IsBlank(field.back()) || field.back() == '"')) field.remove_suffix(1);
  std::string utf8 = Utf8OrLatin1(field);
  std::vector<char32_t> points;
  for (std::size_t i = 0; i < utf8.size();) points.push_back(NextCodePoint(utf8, i));
  std::string folded;
  for (std::size_t k = 0; k < points.size(); ++k) {
    char32_t cp = points[k];
    // The two bytes of a letter U+00C0 to U+00FF, each read as a character.
    if ((cp == 0xC2 || cp == 0xC3) && k + 1 < points.size()) {
      const int second = SingleByteOf(points[k + 1]);
      if (second >= 0x80 && second <= 0xBF) {
        cp = ((cp & 0x1F) << 6) | (static_cast<char32_t>(second) & 0x3F);
        ++k;
      }
    }
    if (cp < 0x80) {
      folded += cp >= 'a' && cp <= 'z' ? static_cast<char>(cp - 'a' + 'A') : static_cast<char>(cp);
    } else if (cp >= 0xC0 && cp <= 0xFF) {
      folded += LatinCapitals[cp - 0xC0];
    } else {
      folded += '?';
    }
  }
  return folded;
}

// A text in UTF-8 that an export read as Windows-1252 or Latin-1 and wrote
// again in UTF-8 ("SÃƒO PAULO"), as it was ("SÃO PAULO"); any other text as it is.
std::string Undoubled(const std::string& utf8) {
  std::string bytes;
  bool high = false;
  for (std::size_t i = 0; i < utf8.size();) {
    const int byte = SingleByteOf(NextCodePoint(utf8, i));
    if (byte < 0) return utf8;
    high |= byte >= 0x80;
    bytes += static_cast<char>(byte);
  }
  return high && IsUtf8(bytes) ? bytes : utf8;
}

// True when the folded name is the pattern (ASCII capitals), a "?" of the
// name standing for any one letter, for under a third of its letters
// ("ESTA??O:", not "REGI??:").
bool Like(std::string_view folded, std::string_view pattern) {
  if (folded.size() != pattern.size()) return false;
  int wildcards = 0, letters = 0;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    const bool letter = pattern[i] >= 'A' && pattern[i] <= 'Z';
    letters += letter ? 1 : 0;
    if (folded[i] == pattern[i]) continue;
    if (folded[i] != '?' || !letter) return false;
    ++wildcards;
  }
  return wildcards * 3 < letters;
}

bool Starts(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && Like(text.substr(0, prefix.size()), prefix);
}

bool Contains(std::string_view text, std::string_view part) {
  for (std::size_t at = 0; at + part.size() <= text.size(); ++at) {
    if (Like(text.substr(at, part.size()), part)) return true;
  }
  return false;
}

// The fields of a line at the separator; a field in double quotes may hold
// it, and the quotes are dropped.
std::vector<std::string_view> SplitFields(std::string_view text, char separator) {
  // The fields are views into the caller's text. In read() that text is the line buffer,
  // overwritten by the next line, so what must outlast the line is copied.
  std::vector<std::string_view> fields;
  std::size_t start = 0;
  // With <= a trailing separator still gives its empty last field ("a;b;" is "a", "b" and ""), and
  // an empty text gives one empty field. The result therefore has at least one element, and
  // callers use front() without a check.
  while (start <= text.size()) {
    std::size_t end = start;
    if (end < text.size() && text[end] == '"') {
      const std::size_t close = text.find('"', end + 1);
      // The search for the separator resumes at the closing quote, which skips separators inside
      // the quotes. A quote that is never closed counts as an ordinary character.
      if (close != std::string_view::npos) end = close;
    }
    end = text.find(separator, end);
    if (end == std::string_view::npos) end = text.size();
    std::string_view field = text.substr(start, end - start);
    if (field.size() >= 2 && field.front() == '"' && field.back() == '"') field = field.substr(1, field.size() - 2);
    fields.push_back(field);
    start = end + 1;
  }
  return fields;
}

// A spreadsheet's note of its separator, "sep=;", which some exports write first.
bool IsSeparatorNote(std::string_view text) {
  return text.size() == 5 && Folded(text.substr(0, 4)) == "SEP=";
}

// The first line that says anything: past a byte-order mark, blank lines
// and a separator note.
std::string_view FirstLine(std::string_view bytes) {
  bytes = WithoutByteOrderMark(bytes);
  while (true) {
    const std::size_t end = bytes.find('\n');
    std::string_view line = bytes.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    const bool empty = line.find_first_not_of(" \t;,") == std::string_view::npos;
    if (end == std::string_view::npos || (!empty && !IsSeparatorNote(line))) return line;
    bytes.remove_prefix(end + 1);
  }
}

bool IsHeader(const std::vector<std::string_view>& fields) {
  // Prefixes are compared, so units or formats after the names do not matter: "Data" and "HORA
  // (UTC)" both match. Requiring HORA in the second field keeps a metadata line whose key begins
  // with "DATA" from being taken for the header.
  return fields.size() >= 3 && Starts(Folded(fields[0]), "DATA") && Starts(Folded(fields[1]), "HORA");
}

StationValue ValueOf(std::string_view field) {
  StationValue v;
  const auto number = ReadCommaDecimalField(field);
  // BDMEP writes a missing value "null".
  if (IsBlankText(field) || (number && *number <= -9999.0) || Folded(field) == "NULL") return v;
  if (!number) {
    v.state = StationValue::State::NotANumber;
    return v;
  }
  v.state = StationValue::State::Number;
  v.value = *number;
  return v;
}

std::optional<int> Digits(std::string_view text) {
  // Four digits are enough for a year or an hour such as "1700", and the limit keeps the sum far
  // from overflow. Signs and spaces are refused as well.
  if (text.empty() || text.size() > 4) return std::nullopt;
  int n = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    n = n * 10 + (c - '0');
  }
  return n;
}

// A date of a row: "2020/01/01", "2018-01-01", or as a spreadsheet
// rewrites it, day first, "01/01/2020", "1/1/2020", or with two digits of
// the year, "01/01/21", whose century is `century` (the years the file
// wrote in full; 0 when it wrote none, and then the date is not read and
// `twoDigitYear` set). A date day first sets `rewritten`.
std::optional<std::chrono::year_month_day> DateOf(std::string_view text, int century, bool& rewritten,
                                                   bool& twoDigitYear) {
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  if (text.size() < 6 || text.size() > 10) return std::nullopt;
  const char s = text.find('/') != std::string_view::npos ? '/' : '-';
  const std::size_t first = text.find(s), second = first == std::string_view::npos ? first : text.find(s, first + 1);
  if (second == std::string_view::npos || text.find(s, second + 1) != std::string_view::npos) return std::nullopt;
  const std::string_view a = text.substr(0, first), b = text.substr(first + 1, second - first - 1),
                         c = text.substr(second + 1);
  if (b.empty() || b.size() > 2) return std::nullopt;
  std::optional<int> y, m = Digits(b), d;
  if (a.size() == 4 && (c.size() == 1 || c.size() == 2)) {
    y = Digits(a);
    d = Digits(c);
  } else if ((a.size() == 1 || a.size() == 2) && (c.size() == 4 || c.size() == 2)) {
    d = Digits(a);
    y = Digits(c);
    rewritten = true;
    if (y && c.size() == 2) {
      if (century == 0) {
        twoDigitYear = true;
        return std::nullopt;
      }
      y = century + *y;
    }
  }
  if (!y || !m || !d) return std::nullopt;
  const std::chrono::year_month_day date{std::chrono::year(*y), std::chrono::month(static_cast<unsigned>(*m)),
                                         std::chrono::day(static_cast<unsigned>(*d))};
  if (!date.ok()) return std::nullopt;
  return date;
}

// The whole hour of "0000 UTC", "1700", "17:00", "17:00:00" or "17".
std::optional<int> HourOf(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  if (text.size() > 3 && Folded(text.substr(text.size() - 3)) == "UTC") text.remove_suffix(3);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  std::optional<int> hour, minutes;
  if (const std::size_t colon = text.find(':'); colon != std::string_view::npos) {
    hour = Digits(text.substr(0, colon));
    std::string_view rest = text.substr(colon + 1);
    // Seconds are dropped only when they are "00": "17:00:00" leaves "00:00" after the first
    // colon, cut here to "00".
    if (rest.size() == 5 && rest[2] == ':' && rest.substr(3) == "00") rest = rest.substr(0, 2);
    minutes = rest.size() == 2 ? Digits(rest) : std::nullopt;
  } else if (text.size() <= 2) {
    hour = Digits(text);
    minutes = 0;
  } else if (auto n = Digits(text)) {
    // Three or four digits are hours and minutes run together: "1700" gives 17 and 0, while "930"
    // gives 9 and 30 and is refused below, because only whole hours have a slot in the year.
    hour = *n / 100;
    minutes = *n % 100;
  }
  if (!hour || !minutes || *hour > 23 || *minutes != 0) return std::nullopt;
  return hour;
}

// The hour that ends at the local time of a row of `date` at `hourUtc`, in
// a zone `offsetHours` from UTC.
LocalHour LocalHourOf(std::chrono::year_month_day date, int hourUtc, int offsetHours) {
  using namespace std::chrono;
  const sys_time<hours> utc = sys_days(date) + hours(hourUtc);
  const sys_time<hours> start = utc + hours(offsetHours) - hours(1);
  const sys_days day = floor<days>(start);
  const year_month_day local(day);
  return {static_cast<int>(local.year()), static_cast<int>(static_cast<unsigned>(local.month())),
          static_cast<int>(static_cast<unsigned>(local.day())), static_cast<int>((start - day).count()) + 1};
}

}  // namespace

StationRecords::Columns::Columns(const std::vector<std::string_view>& header) {
  for (int i = 0; i < static_cast<int>(header.size()); ++i) {
    const std::string name = Folded(header[static_cast<std::size_t>(i)]);
    int* column = nullptr;
    if (i == 0) {
      column = &date;
    } else if (Starts(name, "HORA")) {
      column = &hour;
    } else if (Contains(name, "BULBO SECO") || Starts(name, "TEMP. INS.")) {
      column = &dryBulb;
    } else if (Contains(name, "PONTO DE ORVALHO") || Starts(name, "PTO ORVALHO INS.")) {
      column = &dewPoint;
    } else if (Starts(name, "UMIDADE RELATIVA DO AR") || Starts(name, "UMI. INS.")) {
      column = &relative;
    } else if (Contains(name, "PRESSAO ATMOSFERICA AO NIVEL DA ESTACAO") || Starts(name, "PRESSAO INS.")) {
      column = &pressure;
    } else if (Starts(name, "RADIACAO")) {
      column = &radiation;
    } else if (Contains(name, "VENTO, DIRECAO HORARIA") || Starts(name, "DIR. VENTO")) {
      column = &windDirection;
    } else if (Contains(name, "VENTO, VELOCIDADE HORARIA") || Starts(name, "VEL. VENTO")) {
      column = &windSpeed;
    }
    if (column != nullptr && *column < 0) *column = i;
  }
}

std::string StationRecords::Columns::lacking() const {
  std::vector<std::string> names;
  if (hour < 0) names.emplace_back("hora");
  if (dryBulb < 0) names.emplace_back("bulbo seco");
  if (dewPoint < 0 && relative < 0) names.emplace_back("umidade (ponto de orvalho ou umidade relativa)");
  if (names.empty()) return "";
  std::string list = names.size() == 1 ? "a coluna de " : "as colunas de ";
  for (std::size_t i = 0; i < names.size(); ++i) {
    list += (i == 0 ? "" : i + 1 == names.size() ? " e " : ", ") + names[i];
  }
  return list;
}

bool IsStationFileStart(std::string_view firstBytes) {
  const std::string_view line = FirstLine(firstBytes);
  const char separator = line.find(';') != std::string_view::npos ? ';' : ',';
  const auto fields = SplitFields(line, separator);
  if (IsHeader(fields)) return true;
  const std::string key = Folded(fields.front());
  if (Like(key, "REGIAO:") || key == "UF:" || Like(key, "ESTACAO:") || Like(key, "CODIGO (WMO):")) return true;
  // BDMEP's export: "Nome: BRASILIA", "Codigo Estacao: A001", each a line.
  return Starts(key, "NOME: ") || Starts(key, "CODIGO ESTACAO: ");
}

namespace {

constexpr std::array<std::string_view, 27> States = {"AC", "AL", "AM", "AP", "BA", "CE", "DF", "ES", "GO",
                                                     "MA", "MG", "MS", "MT", "PA", "PB", "PE", "PI", "PR",
                                                     "RJ", "RN", "RO", "RR", "RS", "SC", "SE", "SP", "TO"};

}  // namespace

bool IsBrazilianState(std::string_view state) {
  const std::string uf = Folded(state);
  return std::find(States.begin(), States.end(), uf) != States.end();
}

StationFileName StationFileNameOf(std::string_view path) {
  if (const std::size_t slash = path.find_last_of('/'); slash != std::string_view::npos) path.remove_prefix(slash + 1);
  std::vector<std::string_view> parts;
  for (std::size_t start = 0; start <= path.size();) {
    const std::size_t end = std::min(path.find('_', start), path.size());
    parts.push_back(path.substr(start, end - start));
    start = end + 1;
  }
  StationFileName name;
  if (parts.size() < 5 || Folded(parts[0]) != "INMET" || !IsBrazilianState(parts[2])) return name;
  name.state = Folded(parts[2]);
  name.code = HeaderText(parts[3]);
  name.name = HeaderText(parts[4]);
  return name;
}

int StationUtcOffsetHours(std::string_view state, double longitude) {
  const std::string uf = Folded(state);
  if (std::isfinite(longitude) && longitude > -34.0 && longitude < -20.0) return -2;
  if (uf == "AC") return -5;
  if (uf == "AM") return std::isfinite(longitude) && longitude < -67.5 ? -5 : -4;
  if (uf == "RO" || uf == "RR" || uf == "MT" || uf == "MS") return -4;
  if (IsBrazilianState(uf)) return -3;
  if (!std::isfinite(longitude)) return -3;
  return std::clamp(static_cast<int>(std::lround(longitude / 15.0)), -5, -2);
}

std::string StationZoneText(double timeZone, StationZoneSource source) {
  const std::string zone = UtcOffsetText(timeZone);
  switch (source) {
    case StationZoneSource::Metadata: return zone + ", do estado e da longitude nos metadados do arquivo";
    case StationZoneSource::FileName: return zone + ", do estado no nome do arquivo (sem metadados)";
    case StationZoneSource::Assumed: break;
  }
  return zone + ", suposto (hora de Brasília): o arquivo não diz o estado nem a longitude da estação";
}

StationRecords::StationRecords(ClimateFile& file, ClimateHealth* health, int year, bool keepTexts,
                               std::string_view fileName, std::string_view yearArgument)
    : ClimateFileRecords(file, health), fileName_(StationFileNameOf(fileName)), yearArgument_(yearArgument) {
  location_.country = "BRA";
  location_.source = "INMET";
  read(year, keepTexts);
}

void StationRecords::read(int year, bool keepTexts) {
  LinesRead lines = readLines(keepTexts);
  // No header at all: the line that should have been one is missing.
  if (!lines.header && !file_.failed()) note(ClimateProblem::BadHeader, file_.linesRead() + 1);
  // A file without rows still names its zone.
  settleTimeZone();
  if (health_ != nullptr) health_->stationRows = static_cast<long long>(lines.rows.size());
  if (health_ != nullptr) health_->spreadsheetSaved = lines.rewritten && lines.header && !lines.portalTable;
  years_ = YearsOf(lines.rows);
  year_ = chooseYear(year);
  place(year_, lines.rows);
}

StationRecords::LinesRead StationRecords::readLines(bool keepTexts) {
  LinesRead lines;
  lines.rewritten = file_.firstBytes().starts_with(ByteOrderMark);
  std::array<char, KeptLineBytes> kept{};
  int count = 0;
  char separator = 0;
  while (ReadRecordLine(file_, kept.data(), KeptLineBytes, count, health_)) {
    const long long line = file_.linesRead();
    std::string_view text(kept.data(), static_cast<std::size_t>(count));
    if (line == 1) text = WithoutByteOrderMark(text);
    if (text.find_first_not_of(" \t;,") == std::string_view::npos) continue;
    if (!lines.header && IsSeparatorNote(text)) {
      separator = text.back();
      continue;
    }
    // The first line with a separator tells which; BDMEP's metadata lines have none.
    if (separator == 0 && text.find_first_of(";,") != std::string_view::npos) {
      separator = text.find(';') != std::string_view::npos ? ';' : ',';
      if (separator == ',') lines.rewritten = true;
    }
    const auto fields = SplitFields(text, separator == 0 ? ';' : separator);
    if (lines.header) {
      std::optional<Row> row = rowOf(fields, lines.columns, line, lines.rewritten);
      if (!row) continue;
      if (keepTexts) row->text.assign(text);
      lines.rows.push_back(std::move(*row));
    } else if (IsHeader(fields)) {
      lines.header = true;
      lines.columns = Columns(fields);
      // The portal's table export is quoted, day first and with a byte-order
      // mark as it ships: no sign of a spreadsheet.
      lines.portalTable = Starts(Folded(fields[2]), "TEMP. INS.");
      // The metadata is above the header: the rows below are placed by it.
      settleTimeZone();
      if (!lines.columns.usable()) {
        if (health_ != nullptr) health_->stationHeaderLacks = lines.columns.lacking();
        note(ClimateProblem::BadHeader, line);
        break;
      }
    } else {
      readMetadata(fields, line);
    }
  }
  return lines;
}

void StationRecords::settleTimeZone() {
  if (!std::isnan(location_.timeZone)) return;
  // What the metadata lacks, the file's name may give.
  if (location_.state.empty()) location_.state = fileName_.state;
  if (location_.wmo.empty()) location_.wmo = fileName_.code;
  if (location_.city.empty()) location_.city = fileName_.name;
  StationZoneSource source = StationZoneSource::Metadata;
  std::string_view state = location_.state;
  if (!metadataState_ && !std::isfinite(location_.longitude)) {
    state = fileName_.state;
    source = state.empty() ? StationZoneSource::Assumed : StationZoneSource::FileName;
  }
  location_.timeZone = StationUtcOffsetHours(state, location_.longitude);
  if (health_ != nullptr) health_->stationZone = source;
}

void StationRecords::readMetadata(const std::vector<std::string_view>& fields, long long line) {
  std::string key = Folded(fields.front());
  std::string_view value = fields.size() > 1 ? fields[1] : std::string_view();
  // BDMEP writes "Latitude: -15.78944444", key and value in one field.
  if (const std::size_t colon = fields.front().find(':');
      fields.size() == 1 && colon != std::string_view::npos && colon + 1 < fields.front().size()) {
    key = Folded(fields.front().substr(0, colon + 1));
    value = fields.front().substr(colon + 1);
    while (!value.empty() && IsBlank(value.front())) value.remove_prefix(1);
    if (key == "NOME:") key = "ESTACAO:";
    if (key == "CODIGO ESTACAO:") key = "CODIGO (WMO):";
  }
  const auto number = [&](HeaderRange range) { return HeaderNumber(ReadCommaDecimalField(value), range); };
  if (key == "UF:") {
    location_.state = HeaderText(value);
    metadataState_ = IsBrazilianState(location_.state);
  } else if (Like(key, "ESTACAO:")) {
    location_.city = Undoubled(HeaderText(value));
  } else if (Like(key, "CODIGO (WMO):")) {
    location_.wmo = HeaderText(value);
  } else if (key == "LATITUDE:") {
    location_.latitude = number(LatitudeRange);
  } else if (key == "LONGITUDE:") {
    location_.longitude = number(LongitudeRange);
  } else if (key == "ALTITUDE:") {
    location_.elevationM = number(ElevationRangeM);
  } else if (key.empty() || key.back() != ':') {
    note(ClimateProblem::BadHeader, line);
  }
}

std::optional<StationRecords::Row> StationRecords::rowOf(const std::vector<std::string_view>& fields,
                                                         const Columns& columns, long long line, bool& rewritten) {
  if (static_cast<int>(fields.size()) < std::max(columns.date, columns.hour) + 1) {
    note(ClimateProblem::ShortLine, line);
    return std::nullopt;
  }
  bool twoDigitYear = false;
  const auto date = DateOf(fields[static_cast<std::size_t>(columns.date)], century_, rewritten, twoDigitYear);
  const auto hour = HourOf(fields[static_cast<std::size_t>(columns.hour)]);
  if (!date || !hour) {
    if (twoDigitYear && health_ != nullptr) ++health_->twoDigitYearRows;
    note(ClimateProblem::BadTimestamp, line);
    return std::nullopt;
  }
  // A year in full gives the century of the rows that write two digits.
  if (const int y = static_cast<int>(date->year()); century_ == 0 && y >= 1000) century_ = y / 100 * 100;
  Row row;
  static_cast<LocalHour&>(row) = LocalHourOf(*date, *hour, static_cast<int>(location_.timeZone));
  row.line = line;
  row.utcYear = static_cast<int>(date->year());
  const auto value = [&](int column) {
    if (column < 0 || column >= static_cast<int>(fields.size())) return StationValue{};
    return ValueOf(fields[static_cast<std::size_t>(column)]);
  };
  row.dryBulb = value(columns.dryBulb);
  row.dewPoint = value(columns.dewPoint);
  row.relative = value(columns.relative);
  row.pressureHPa = value(columns.pressure);
  row.radiationKJ = value(columns.radiation);
  row.windDirection = value(columns.windDirection);
  row.windSpeed = value(columns.windSpeed);
  return row;
}

std::vector<int> StationRecords::YearsOf(const std::vector<Row>& rows) {
  // A row is of its year in UTC, but the first rows of 1 January in UTC
  // are the evening of 31 December in local time: of the year before when
  // nothing of their own year is in the file, as in a year's file that
  // ends at 00 UTC of the next.
  std::set<int> proper;
  for (const Row& r : rows) {
    if (r.year == r.utcYear) proper.insert(r.year);
  }
  std::set<int> years;
  long long closing = 0;
  int closed = 0;
  for (const Row& r : rows) {
    if (r.year == r.utcYear || proper.contains(r.utcYear)) {
      years.insert(r.utcYear);
    } else {
      years.insert(r.year);
      ++closing;
      closed = r.year;
    }
  }
  if (health_ != nullptr && closing > 0) {
    health_->rowsClosingYear = closing;
    health_->closedYear = closed;
  }
  return {years.begin(), years.end()};
}

int StationRecords::chooseYear(int year) {
  if (year == 0 && years_.size() == 1) return years_.front();
  if (year == 0 && years_.size() > 1) {
    yearProblem_ = "o arquivo traz horas de " + std::to_string(years_.size()) + " anos (" + YearListText(years_) +
                   "); escolha um deles com " + std::string(yearArgument_);
    return 0;
  }
  if (year != 0 && std::find(years_.begin(), years_.end(), year) == years_.end()) {
    yearProblem_ = "o arquivo não traz o ano " + std::to_string(year);
    if (!years_.empty()) yearProblem_ += " (traz " + YearListText(years_) + ")";
    return 0;
  }
  return year;
}

void StationRecords::place(int year, std::vector<Row>& rows) {
  records_.assign(HoursPerClimateYear, AbsentRecord);
  lines_.assign(HoursPerClimateYear, 0);
  texts_.assign(HoursPerClimateYear, std::string());
  std::vector<const Row*> at(HoursPerClimateYear, nullptr);
  const auto hourOf = [](const Row& r) {
    return (DaysBeforeMonth[static_cast<std::size_t>(r.month)] + r.day - 1) * 24 + r.hourOfDay - 1;
  };
  if (year != 0) {
    for (const Row& r : rows) {
      if (r.year != year) continue;
      if (r.month == 2 && r.day == 29) {
        if (health_ != nullptr) ++health_->leapDayRowsDropped;
        continue;
      }
      const int h = hourOf(r);
      if (at[static_cast<std::size_t>(h)] != nullptr) {
        note(ClimateProblem::OutOfOrder, h + 1);
        continue;
      }
      at[static_cast<std::size_t>(h)] = &r;
    }
    // The evening the file in UTC cannot hold at its end (the hours of 31
    // December that end at 00 UTC of the next year or later), from the one
    // it holds at its start; never another hour the file lacks.
    const int firstOfNextYearUtc = 24 + static_cast<int>(location_.timeZone);
    for (const Row& r : rows) {
      if (r.year != year - 1 || r.month != 12 || r.day != 31 || r.hourOfDay < firstOfNextYearUtc) continue;
      const int h = hourOf(r);
      if (at[static_cast<std::size_t>(h)] != nullptr) continue;
      at[static_cast<std::size_t>(h)] = &r;
      if (health_ != nullptr) {
        ++health_->eveningFromYearBefore;
        health_->yearBefore = year - 1;
      }
    }
  }
  for (int h = 0; h < HoursPerClimateYear; ++h) {
    const Row* r = at[static_cast<std::size_t>(h)];
    if (r == nullptr) {
      if (!file_.failed()) note(ClimateProblem::MissingHour, h + 1);
      continue;
    }
    ClimateRecord& record = records_[static_cast<std::size_t>(h)];
    record = recordOf(*r, h + 1);
    record.setObservations(observationsOf(*r));
    lines_[static_cast<std::size_t>(h)] = r->line;
    texts_[static_cast<std::size_t>(h)] = r->text;
  }
  if (health_ != nullptr) health_->lines = file_.linesRead();
}

HourObservations StationRecords::observationsOf(const Row& row) {
  const auto number = [](const StationValue& v, double low, double high) {
    return v.state == StationValue::State::Number && v.value >= low && v.value <= high ? v.value
                                                                                      : HourObservations::None;
  };
  const bool given = row.dewPoint.state == StationValue::State::Number;
  HourObservations o;
  // The bounds of the hour's own reading: a dew point strictly inside the
  // possible temperatures, a relative humidity above 0.
  if (given && row.dewPoint.value > LowestClimateTemperature && row.dewPoint.value < HighestClimateTemperature) {
    o.dewPoint = row.dewPoint.value;
  }
  if (const double rh = number(row.relative, 0.0, 100.0); rh > 0.0) o.relativeHumidity = rh;
  // The night's few kilojoules below zero are the sensor's offset, not light.
  if (row.radiationKJ.state == StationValue::State::Number && row.radiationKJ.value <= 7200.0) {
    o.globalHorizontalWhM2 = std::max(0.0, row.radiationKJ.value) / 3.6;
  }
  o.windDirectionDegrees = number(row.windDirection, 0.0, 360.0);
  o.windSpeedMS = number(row.windSpeed, 0.0, 40.0);
  o.year = row.year;
  return o;
}

ClimateRecord StationRecords::recordOf(const Row& row, long long hour) {
  using State = StationValue::State;
  const auto isTemperature = [](const StationValue& v) {
    return v.state == State::Number && v.value > LowestClimateTemperature && v.value < HighestClimateTemperature;
  };
  if (row.dryBulb.state == State::NotANumber) {
    note(ClimateProblem::NotANumber, hour);
    return AbsentRecord;
  }
  if (!isTemperature(row.dryBulb)) {
    note(ClimateProblem::MissingValue, hour);
    return AbsentRecord;
  }
  const double dryBulb = row.dryBulb.value;
  double vapourPa = 0.0;
  const bool byDewPoint = isTemperature(row.dewPoint);
  if (byDewPoint) {
    if (row.dewPoint.value > dryBulb) note(ClimateProblem::WetAboveDry, hour);
  } else if (row.relative.state == State::Number && row.relative.value > 0.0 && row.relative.value <= 100.0) {
    vapourPa = row.relative.value / 100.0 * EpwWaterSaturationPressure(dryBulb);
    note(ClimateProblem::HumidityFromRelative, hour);
  } else {
    note(row.dewPoint.state == State::NotANumber || row.relative.state == State::NotANumber
             ? ClimateProblem::NotANumber
             : ClimateProblem::MissingValue,
         hour);
    return AbsentRecord;
  }
  double pressurePa = std::isfinite(location_.elevationM) ? StandardPressureAtElevation(location_.elevationM)
                                                           : 101325.0;
  double stationPa = row.pressureHPa.value * 100.0;
  if (row.pressureHPa.state == State::Number && stationPa >= 50000.0 && stationPa <= 110000.0) {
    pressurePa = stationPa;
  } else {
    stationPa = 0;
    note(ClimateProblem::PressureReplaced, hour);
  }
  const auto dewPoint = byDewPoint ? std::optional<double>(row.dewPoint.value) : std::nullopt;
  const auto record = RecordInTenths(dryBulb, dewPoint, vapourPa, pressurePa, stationPa);
  if (!record) {
    note(ClimateProblem::MissingValue, hour);
    return AbsentRecord;
  }
  return *record;
}

ClimateRecord StationRecords::readRecord() {
  lastLine_ = 0;
  lastText_ = {};
  if (nextHour_ >= HoursPerClimateYear) return AbsentRecord;
  const auto h = static_cast<std::size_t>(nextHour_++);
  lastLine_ = lines_[h];
  lastText_ = texts_[h];
  const ClimateRecord record = records_[h];
  if (health_ != nullptr) ++(record.present ? health_->usableHours : health_->hoursWithoutPoint);
  return record;
}

void StationRecords::skipRecords(long long n) {
  // Skipped hours are read, not jumped over, so that the health counts them too. Skipping stops at
  // the end of the year.
  for (long long i = 0; i < n && nextHour_ < HoursPerClimateYear; ++i) readRecord();
}

void StationRecords::readRest() {
  while (nextHour_ < HoursPerClimateYear) readRecord();
  noteFailure();
}

}  // namespace termalis
