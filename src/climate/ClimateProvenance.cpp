/*
 * Gathers what a climate year's header, comments, file name and rows say of their origin into one
 * ClimateProvenance, then words it as Portuguese lines. ProvenanceOf fills the struct from the
 * location first, then for an EPW from the file name and COMMENTS 1, and last from the dated rows.
 * The text functions read that struct alone, so the year is not needed once it is filled.
 * DataLines builds the account of the data for both ProvenanceLines and ProvenanceDataLines, which
 * differ in how they open it. What the file does not say stays empty, 0 or NotSaid, and is left
 * out or worded as not said.
 */
#include "climate/ClimateProvenance.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "climate/Calendar.h"
#include "common/NumberText.h"
#include "common/Utf8.h"

namespace termalis {
namespace {

// Plain ASCII tests, whatever the locale: the bytes of an accented UTF-8 letter count as neither
// digit nor letter.
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

// A year of four digits at the start of the text; 0 otherwise.
int YearAt(std::string_view text) {
  if (text.size() < 4 || !std::all_of(text.begin(), text.begin() + 4, IsDigit)) return 0;
  // A fifth digit means a longer number, not a year: "2016; Feb" gives 2016, "20161" gives 0.
  if (text.size() > 4 && IsDigit(text[4])) return 0;
  return std::stoi(std::string(text.substr(0, 4)));
}

// "2009-2023" at the start of the text; empty otherwise.
std::string PeriodAt(std::string_view text) {
  // The length test comes first, so that text[4] exists. The second YearAt sees all that follows
  // the dash, so "2009-20235" is refused while "2009-2023.epw" passes.
  if (text.size() < 9 || YearAt(text) == 0 || text[4] != '-' || YearAt(text.substr(5)) == 0) return "";
  return std::string(text.substr(0, 9));
}

// TMYx writes a blank of a name as a dot ("Porto.Alegre"); a name that
// has blanks of its own keeps its dots.
std::string PlaceOfCity(const std::string& city) {
  // "-" is the header's mark for nothing said, and becomes an empty place.
  if (city == "-" || city.find(' ') != std::string::npos) return city == "-" ? "" : city;
  std::string place = city;
  for (std::size_t i = 1; i + 1 < place.size(); ++i) {
    // Only a dot between two ASCII letters becomes a blank; one beside a digit, a dash or the end
    // of the name stays.
    if (place[i] == '.' && IsLetter(place[i - 1]) && IsLetter(place[i + 1])) place[i] = ' ';
  }
  return place;
}

std::string CountryName(const std::string& code) {
  if (code == "BRA") return "Brasil";
  if (code == "USA") return "Estados Unidos";
  return code == "-" ? "" : code;
}

// The file's name without its extension.
std::string_view Stem(std::string_view path) {
  // Only these two extensions are cut, because names have dots of their own: in a name without
  // extension that ends in "_TMYx.2009-2023", cutting at the last dot would lose the period.
  if (const std::size_t dot = path.find_last_of('.'); dot != std::string_view::npos && dot > 0) {
    const std::string_view extension = path.substr(dot + 1);
    if (EqualIgnoringCase(extension, "epw") || EqualIgnoringCase(extension, "zip")) path = path.substr(0, dot);
  }
  return path;
}

// The data set and period a name of the TMYx and EnergyPlus kind ends in:
// "..._TMYx.2009-2023", "..._TMY3", "..._SWERA".
void ReadNameOf(std::string_view stem, ClimateProvenance& p) {
  // Works from the end of the name. "BRA_RS_Porto.Alegre.869880_TMYx.2009-2023" splits at its last
  // underscore into "TMYx.2009-2023", which gives the set "TMYx" and the period, and the part
  // before, whose last piece is the number 869880.
  const std::size_t underscore = stem.find_last_of('_');
  if (underscore == std::string_view::npos) return;
  std::string_view last = stem.substr(underscore + 1);
  std::string_view set = last.substr(0, last.find('.'));
  // A set needs at least one letter, so a name ending in "_2016" gives none; the number and the
  // period are then not looked for either.
  if (set.empty() || !std::all_of(set.begin(), set.end(), [](char c) { return IsLetter(c) || IsDigit(c); }) ||
      !std::any_of(set.begin(), set.end(), IsLetter)) {
    return;
  }
  // The set from the LOCATION line, stored before this call, has precedence; the name only fills a
  // gap.
  if (p.dataSet.empty()) p.dataSet = std::string(set);
  // The WMO number closes the part before: "Porto.Alegre.869880".
  const std::string_view before = stem.substr(0, underscore);
  const std::size_t dot = before.find_last_of("._");
  const std::string_view number = dot == std::string_view::npos ? before : before.substr(dot + 1);
  if (number.size() >= 5 && number.size() <= 6 && std::all_of(number.begin(), number.end(), IsDigit)) {
    p.nameCode = std::string(number);
  }
  if (set.size() < last.size()) {
    const std::string_view rest = last.substr(set.size() + 1);
    // The period counts only when it is all that follows the set's dot; with anything after it
    // namedPeriod stays empty.
    if (const std::string period = PeriodAt(rest); period.size() == rest.size()) p.namedPeriod = period;
  }
}

// What COMMENTS 1 of a TMYx or TMY3 file says: "Period of Record=2016-2022"
// (or "Period of Record 1973-2005") and "Jan=2016; Feb=2020; ...".
void ReadCommentsOf(std::string_view comments, ClimateProvenance& p) {
  constexpr std::string_view period = "Period of Record";
  if (const std::size_t at = comments.find(period); at != std::string_view::npos) {
    std::string_view rest = comments.substr(at + period.size());
    while (!rest.empty() && (rest.front() == '=' || rest.front() == ' ' || rest.front() == ':')) rest.remove_prefix(1);
    p.recordPeriod = PeriodAt(rest);
  }
  constexpr std::array<std::string_view, 12> months = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                       "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  for (std::size_t m = 0; m < months.size(); ++m) {
    const std::string key = std::string(months[m]) + "=";
    for (std::size_t at = comments.find(key); at != std::string_view::npos; at = comments.find(key, at + 1)) {
      // A key that ends a longer word is passed over and the search goes on one character later.
      // The first key standing alone decides, even when no year follows it and the month stays 0.
      if (at > 0 && IsLetter(comments[at - 1])) continue;
      p.commentYears[m] = YearAt(comments.substr(at + key.size()));
      break;
    }
  }
}

// The year most of each month's rows were recorded in.
void ReadMonthYearsOf(const ClimateYear& year, ClimateProvenance& p) {
  for (int m = 1; m <= 12; ++m) {
    std::map<int, int> counts;
    // Hours are indexed from 0 and the end is exclusive: February runs from 31 * 24 = 744 to 59 *
    // 24 - 1 = 1415.
    for (int h = DaysBeforeMonth[static_cast<std::size_t>(m)] * 24; h < DaysBeforeMonth[static_cast<std::size_t>(m) + 1] * 24;
         ++h) {
      const ClimateHour& hour = year.hour(h);
      if (hour.inFile() && hour.observed.year > 0) ++counts[hour.observed.year];
    }
    int best = 0, most = 0;
    for (const auto& [y, n] : counts) {
      // The map goes through the years in ascending order and the test is strict, so a tie goes to
      // the earlier year: 360 rows of 2016 and 360 of 2017 give 2016. A month without dated rows
      // keeps 0.
      if (n > most) best = y, most = n;
    }
    p.monthYears[static_cast<std::size_t>(m - 1)] = best;
  }
}

// x with up to three decimals, "." as decimal point, no trailing zeros;
// "?" when not said.
std::string Number(double x) {
  if (!std::isfinite(x)) return "?";
  // Stripping zeros relies on the decimals being there: "100.000" ends as "100", but a bare "100"
  // would shrink to "1".
  std::string text = FormatFixed(x, 0, 3);
  while (!text.empty() && text.back() == '0') text.pop_back();
  if (!text.empty() && text.back() == '.') text.pop_back();
  // A tiny negative such as -0.0001 is rounded to "-0.000" and stripped to "-0", shown without its
  // sign.
  return text == "-0" ? "0" : text;
}

// "2016: Jan, Jul, Ago; 2017: Mar, Abr" of the months' years, by year.
std::string MonthsByYear(const std::array<int, 12>& years) {
  // The map puts the years in order, and the loop adds each year's months in calendar order.
  // Months of unknown year (0) are left out.
  std::map<int, std::vector<int>> months;
  for (int m = 0; m < 12; ++m) {
    if (years[static_cast<std::size_t>(m)] > 0) months[years[static_cast<std::size_t>(m)]].push_back(m + 1);
  }
  std::string text;
  for (const auto& [y, list] : months) {
    if (!text.empty()) text += "; ";
    text += std::to_string(y) + ":";
    for (std::size_t i = 0; i < list.size(); ++i) text += (i == 0 ? " " : ", ") + std::string(MonthAbbreviation(list[i]));
  }
  return text;
}

// The line cut at "; " into lines of at most `width` characters, each
// after the first indented; a part longer than that stays whole.
void AddCut(std::vector<std::string>& lines, const std::string& line, std::size_t width) {
  if (CharacterCount(line) <= width) {
    lines.push_back(line);
    return;
  }
  std::string current;
  std::size_t start = 0;
  while (start < line.size()) {
    std::size_t end = line.find("; ", start);
    // The part keeps its ";" but not the blank after it, which comes back when parts are joined
    // and is dropped where the line is cut.
    const std::string part = line.substr(start, end == std::string::npos ? std::string::npos : end + 1 - start);
    start = end == std::string::npos ? line.size() : end + 2;
    const std::string joined = current.empty() ? part : current + " " + part;
    // Without the test for an empty current, a first part wider than the limit would push an empty
    // line before it.
    if (!current.empty() && CharacterCount(joined) > width) {
      lines.push_back(current);
      current = "  " + part;
    } else {
      current = joined;
    }
  }
  if (!current.empty()) lines.push_back(current);
}

}  // namespace

// Months with no year hold 0 and must be skipped here, or a plain minimum would return 0 for a
// partly dated year. The maximum in lastMonthYear needs no such care.
int ClimateProvenance::firstMonthYear() const {
  int first = 0;
  for (const int y : monthYears) {
    if (y > 0 && (first == 0 || y < first)) first = y;
  }
  return first;
}

int ClimateProvenance::lastMonthYear() const { return *std::max_element(monthYears.begin(), monthYears.end()); }

ClimateProvenance ProvenanceOf(const ClimateYear& year) {
  ClimateProvenance p;
  p.kind = year.kind;
  // For an EPW inside a .zip the member's name is used, since that is the name ReadNameOf takes
  // apart.
  std::string_view name = year.archiveMember.empty() ? year.name : year.archiveMember;
  if (const std::size_t slash = name.find_last_of("/\\"); slash != std::string_view::npos) name.remove_prefix(slash + 1);
  p.fileName = std::string(name);
  // A fixed-column year leaves with its kind and file name only; the other fields keep their
  // defaults.
  if (!IsDatedKind(year.kind)) return p;
  const EpwLocation& l = year.location;
  p.place = PlaceOfCity(l.city);
  p.state = l.state == "-" ? "" : l.state;
  p.country = CountryName(l.country);
  p.code = l.wmo == "-" ? "" : l.wmo;
  p.latitude = l.latitude;
  p.longitude = l.longitude;
  p.altitudeM = l.elevationM;
  p.timeZone = l.timeZone;
  p.source = l.source;
  // "SRC-TMYx": the data set after the producer's prefix.
  std::string_view set = l.source == "-" ? std::string_view() : std::string_view(l.source);
  // "SRC-TMYx" gives "TMYx"; a bare "SRC-" is kept, as nothing would remain of it.
  if (set.size() > 4 && EqualIgnoringCase(set.substr(0, 4), "SRC-")) set.remove_prefix(4);
  p.dataSet = std::string(set);
  if (year.kind == ClimateFileKind::Epw) {
    // Must follow the setting of dataSet, which it respects. The view points into p.fileName, so
    // ReadNameOf must not change that field.
    ReadNameOf(Stem(p.fileName), p);
    p.comments1 = year.comments.comments1;
    p.comments2 = year.comments.comments2;
    p.dataPeriods = year.comments.dataPeriods;
    ReadCommentsOf(p.comments1, p);
  }
  p.stationYear = year.stationYear;
  ReadMonthYearsOf(year, p);
  return p;
}

std::string ProvenancePlaceText(const ClimateProvenance& p) {
  std::string text;
  for (const std::string* part : {&p.place, &p.state, &p.country}) {
    if (part->empty()) continue;
    if (!text.empty()) text += ", ";
    text += *part;
  }
  return text;
}

namespace {

// What the data are: the data set, its period, the year of each month; the
// first line's text after a "Dados: ".
std::vector<std::string> DataLines(const ClimateProvenance& p, std::size_t maxCharacters) {
  std::vector<std::string> lines;
  if (!IsDatedKind(p.kind)) {
    lines.push_back("bulbo seco e bulbo úmido de 8760 horas, de período e fonte não ditos no arquivo");
    return lines;
  }
  const bool station = p.kind == ClimateFileKind::Station;
  std::string data;
  if (station) {
    data += "estação automática do INMET";
    if (p.stationYear > 0) data += ", ano " + std::to_string(p.stationYear);
  } else {
    data += p.dataSet.empty() ? std::string("EPW de fonte não dita") : p.dataSet;
    // The period of the name is shown only when it differs from the recorded one: 2009-2023 beside
    // 2016-2022 gives both, equal periods appear once.
    if (!p.namedPeriod.empty() && p.namedPeriod != p.recordPeriod) data += " " + p.namedPeriod + " (nome do arquivo)";
    if (!p.recordPeriod.empty()) data += ", período de registro " + p.recordPeriod;
    const int first = p.firstMonthYear(), last = p.lastMonthYear();
    if (first > 0) {
      data += first == last ? "; todos os meses de " + std::to_string(first)
                            : "; meses de " + std::to_string(first) + " a " + std::to_string(last);
    }
  }
  lines.push_back(data);
  // With a single year, or none known, both ends are equal and the list by month would add
  // nothing.
  if (!station && p.firstMonthYear() != p.lastMonthYear()) {
    AddCut(lines, "Ano de cada mês (1º campo das linhas): " + MonthsByYear(p.monthYears), maxCharacters);
  }
  const bool named = std::any_of(p.commentYears.begin(), p.commentYears.end(), [](int y) { return y > 0; });
  // Compared month by month, so a month that COMMENTS 1 leaves out (0) while the rows date it also
  // brings this line.
  if (named && p.commentYears != p.monthYears) {
    AddCut(lines, "COMMENTS 1 dá outros anos: " + MonthsByYear(p.commentYears), maxCharacters);
  }
  return lines;
}

}  // namespace

std::vector<std::string> ProvenanceLines(const ClimateProvenance& p, std::size_t maxCharacters) {
  std::vector<std::string> lines;
  if (!IsDatedKind(p.kind)) {
    lines.push_back("Local: o arquivo (ano em colunas fixas) não diz o local, o fuso das horas nem a origem dos dados");
  } else {
    const bool station = p.kind == ClimateFileKind::Station;
    std::string place = ProvenancePlaceText(p);
    if (place.empty()) place = "(sem nome no arquivo)";
    if (!p.code.empty()) place += station ? " — estação " + p.code + " do INMET" : " — WMO " + p.code;
    // The number from the file name is added only when it contradicts or supplements the header's.
    if (!station && !p.nameCode.empty() && p.nameCode != p.code) place += " (" + p.nameCode + " no nome do arquivo)";
    lines.push_back("Local: " + place);
    std::string where = "Latitude " + Number(p.latitude) + "°, longitude " + Number(p.longitude) + "°, altitude " +
                        Number(p.altitudeM) + " m; ";
    where += station ? "horas do arquivo em UTC, postas na hora local padrão (" + UtcOffsetText(p.timeZone) + ")"
                     : "horas em hora local padrão (" + UtcOffsetText(p.timeZone) + ")";
    lines.push_back(where);
  }
  std::vector<std::string> data = DataLines(p, maxCharacters);
  // DataLines returns at least one line, so front() exists; both callers rely on it.
  data.front() = "Dados: " + data.front();
  lines.insert(lines.end(), data.begin(), data.end());
  return lines;
}

std::vector<std::string> ProvenanceDataLines(const ClimateProvenance& p, std::size_t maxCharacters) {
  std::vector<std::string> lines = DataLines(p, maxCharacters);
  // The first line is never empty, as it opens with a fixed text or a data set that is not empty.
  // Only an ASCII letter is raised: "estação" becomes "Estação", "TMYx" stays.
  char& first = lines.front().front();
  if (first >= 'a' && first <= 'z') first = static_cast<char>(first - 'a' + 'A');
  return lines;
}

}  // namespace termalis
