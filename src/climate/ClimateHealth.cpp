/*
 * Keeps the tally of what was wrong in a climate file and words it in Portuguese. note and
 * noteRange add to a count per problem and to a bounded list of ranges, joining neighbours as they
 * come, so memory stays small however many lines are bad. SummariseClimateHealth then walks the
 * counts and ranges, taking its words from TextOf and the places from RangeText. The kind of file
 * decides both: a problem can be worded differently, and its numbers can be lines in one kind and
 * hours of the year in another.
 */
#include "climate/ClimateHealth.h"

#include "climate/Calendar.h"


namespace termalis {

// The notes on a spreadsheet, on hours taken from a neighbouring year, on the assumed zone and on
// too few usable hours do not count here, so a health that is clean can still have lines in its
// summary.
bool ClimateHealth::clean() const {
  for (const long long n : count) {
    if (n != 0) return false;
  }
  return !stoppedEarly;
}

void ClimateHealth::note(ClimateProblem problem, long long line) { noteRange(problem, line, line); }

void ClimateHealth::noteRange(ClimateProblem problem, long long first, long long last) {
  // An empty range, as from a gap of no hours, adds nothing.
  if (last < first) return;
  const auto k = static_cast<std::size_t>(problem);
  // Both ends count: 10 to 12 adds 3. The count grows even when the range itself finds no room in
  // the list.
  count[k] += last - first + 1;
  const bool continues = lastLine_[k] + 1 == first;
  lastLine_[k] = last;
  if (continues) {
    // It extends the kind's last range, or one already left out.
    if (lastRange_[k] >= 0) ranges[static_cast<std::size_t>(lastRange_[k])].last = last;
    return;
  }
  // The limit is shared by all problems: one first met when the list is full has a count but no
  // range.
  if (ranges.size() >= static_cast<std::size_t>(MaxProblemRanges)) {
    // Counts ranges, not lines: with lastRange_ at -1, the lines that continue this one return
    // above without coming here again.
    ++rangesLeftOut;
    lastRange_[k] = -1;
    return;
  }
  ranges.push_back({problem, first, last});
  // An index, since push_back may move the elements.
  lastRange_[k] = static_cast<int>(ranges.size() - 1);
}

namespace {

using P = ClimateProblem;

// Each text has three wordings: the heading of a count, then one for a single case and one for
// several. TextOf finds the row by the problem's number, so a row out of place in the table below
// would show another problem's words with no error from the compiler.
struct KindTexts {
  ClimateProblemText fixed;
  ClimateProblemText epw;
};

// In the order of ClimateProblem. The fixed-column texts of the EPW-only
// problems are never shown.
const std::array<KindTexts, ClimateProblemCount> Texts = {{
    {{"linhas com menos de 11 caracteres", "menos de 11 caracteres", "menos de 11 caracteres"},
     {"linhas com menos de 35 campos (horas sem ponto)", "menos de 35 campos (hora sem ponto)",
      "menos de 35 campos (horas sem ponto)"}},
    {{"linhas com campo que não é número (lido como 0)", "campo que não é número (lido como 0)",
      "campo que não é número (lido como 0)"},
     {"linhas com campo que não é número (horas sem ponto)", "campo que não é número (hora sem ponto)",
      "campo que não é número (horas sem ponto)"}},
    {{"linhas com bulbo úmido acima do bulbo seco", "bulbo úmido acima do bulbo seco",
      "bulbo úmido acima do bulbo seco"},
     {"linhas com ponto de orvalho acima do bulbo seco (tomadas como ar saturado)",
      "ponto de orvalho acima do bulbo seco (tomada como ar saturado)",
      "ponto de orvalho acima do bulbo seco (tomadas como ar saturado)"}},
    {{"linhas além da linha 8760 (não lidas pelos modos)", "além da linha 8760 (não lida pelos modos)",
      "além da linha 8760 (não lidas pelos modos)"},
     {"linhas além das 8760 horas do ano (ignoradas)", "além das 8760 horas do ano (ignorada)",
      "além das 8760 horas do ano (ignoradas)"}},
    {{"linhas que faltam para 8760 (horas deixadas de fora)", "falta no arquivo (hora deixada de fora)",
      "faltam no arquivo (horas deixadas de fora)"},
     {"horas do ano sem linha no arquivo (sem ponto)", "sem linha no arquivo (sem ponto)",
      "sem linha no arquivo (sem ponto)"}},
    {{"", "", ""},
     {"linhas com valor ausente (99.9, 999) ou fora da faixa (horas sem ponto)",
      "valor ausente (99.9, 999) ou fora da faixa (hora sem ponto)",
      "valor ausente (99.9, 999) ou fora da faixa (horas sem ponto)"}},
    {{"", "", ""},
     {"linhas sem ponto de orvalho (usada a umidade relativa)",
      "sem ponto de orvalho (usada a umidade relativa)",
      "sem ponto de orvalho (usada a umidade relativa)"}},
    {{"", "", ""},
     {"linhas sem pressão válida (usada a pressão padrão da altitude)",
      "sem pressão válida (usada a pressão padrão da altitude)",
      "sem pressão válida (usada a pressão padrão da altitude)"}},
    {{"", "", ""},
     {"linhas com hora repetida ou fora de ordem (ignoradas)", "hora repetida ou fora de ordem (ignorada)",
      "horas repetidas ou fora de ordem (ignoradas)"}},
    {{"", "", ""},
     {"linhas com mês, dia ou hora inválidos (ignoradas)", "mês, dia ou hora inválidos (ignorada)",
      "mês, dia ou hora inválidos (ignoradas)"}},
    {{"", "", ""},
     {"linhas do cabeçalho fora do formato EPW", "cabeçalho fora do formato EPW",
      "cabeçalho fora do formato EPW"}},
    {{"", "", ""},
     {"linhas com mais de 35 campos, talvez por vírgula decimal (horas sem ponto)",
      "mais de 35 campos, talvez por vírgula decimal (hora sem ponto)",
      "mais de 35 campos, talvez por vírgula decimal (horas sem ponto)"}},
    {{"linhas com temperatura fora da faixa de -70 a 70 °C", "temperatura fora da faixa de -70 a 70 °C",
      "temperatura fora da faixa de -70 a 70 °C"},
     {"linhas com temperatura fora da faixa de -70 a 70 °C (horas sem ponto)",
      "temperatura fora da faixa de -70 a 70 °C (hora sem ponto)",
      "temperatura fora da faixa de -70 a 70 °C (horas sem ponto)"}},
}};

// The station file's own texts where the EPW's do not fit it: its rows are
// hours, and its missing values are -9999 or empty.
const ClimateProblemText* StationText(ClimateProblem problem) {
  // These are static because the function returns their addresses.
  static const ClimateProblemText missingValue{
      "horas com valor ausente (-9999 ou vazio) ou fora da faixa (sem ponto)",
      "valor ausente (-9999 ou vazio) ou fora da faixa (sem ponto)",
      "valor ausente (-9999 ou vazio) ou fora da faixa (sem ponto)"};
  static const ClimateProblemText shortLine{"linhas com menos campos que o cabeçalho (ignoradas)",
                                            "menos campos que o cabeçalho (ignorada)",
                                            "menos campos que o cabeçalho (ignoradas)"};
  static const ClimateProblemText badTimestamp{"linhas com data ou hora inválidas (ignoradas)",
                                               "data ou hora inválidas (ignorada)",
                                               "data ou hora inválidas (ignoradas)"};
  static const ClimateProblemText badHeader{
      "cabeçalho sem as colunas de data, hora, bulbo seco e umidade do arquivo do INMET",
      "cabeçalho sem as colunas de data, hora, bulbo seco e umidade",
      "cabeçalho sem as colunas de data, hora, bulbo seco e umidade"};
  static const ClimateProblemText notANumber{"horas com campo que não é número (sem ponto)",
                                             "campo que não é número (sem ponto)",
                                             "campo que não é número (sem ponto)"};
  switch (problem) {
    case P::MissingValue: return &missingValue;
    case P::ShortLine: return &shortLine;
    case P::BadTimestamp: return &badTimestamp;
    case P::BadHeader: return &badHeader;
    case P::NotANumber: return &notANumber;
    // Sends TextOf back to the EPW wording, which fits the station file for the other problems.
    default: return nullptr;
  }
}

}  // namespace

// There is no default case, so a compiler can warn of a kind not handled; the return after the
// switch still answers for a value outside the enum.
const char* KindName(ClimateFileKind kind) {
  switch (kind) {
    case ClimateFileKind::Epw: return "EPW";
    case ClimateFileKind::Station: return "estação automática do INMET";
    case ClimateFileKind::FixedColumn: break;
  }
  return "colunas fixas";
}

const char* KindKey(ClimateFileKind kind) {
  switch (kind) {
    case ClimateFileKind::Epw: return "epw";
    case ClimateFileKind::Station: return "station";
    case ClimateFileKind::FixedColumn: break;
  }
  return "fixed";
}

// The reference is to a text with static storage, so it may be kept. For a fixed-column file, a
// problem that only an EPW can have gives empty strings.
const ClimateProblemText& TextOf(ClimateProblem problem, ClimateFileKind kind) {
  const KindTexts& texts = Texts[static_cast<std::size_t>(problem)];
  if (kind == ClimateFileKind::Station) {
    if (const ClimateProblemText* own = StationText(problem)) return *own;
  }
  return kind == ClimateFileKind::FixedColumn ? texts.fixed : texts.epw;
}

// Tells whether the numbers noted for a problem are hours of the year or lines of the file.
// Whoever calls note has to number by the same rule, or RangeText names the wrong place. In a
// station file, the three problems excluded here belong to a line that gives no usable hour, so
// they keep line numbers.
bool ProblemOfHours(ClimateProblem problem, ClimateFileKind kind) {
  if (problem == P::MissingHour) return kind != ClimateFileKind::FixedColumn;
  return kind == ClimateFileKind::Station && problem != P::ShortLine && problem != P::BadTimestamp &&
         problem != P::BadHeader;
}

std::string HourOfYearText(long long hour) {
  // Hours count from 1; a number outside the year gives "?" rather than an index outside the month
  // table.
  if (hour < 1 || hour > HoursPerClimateYear) return "?";
  // Hour 744 is day 31 and the 24th hour, hour 745 is day 32 and the first: 31 January and 1
  // February.
  const int day = static_cast<int>((hour - 1) / 24) + 1;
  // The comparison in the loop is strict because a day equal to the days before the next month is
  // still this month's last day. Stopping at 12 keeps month + 1 within the year.
  int month = 1;
  while (month < 12 && DaysBeforeMonth[month + 1] < day) ++month;
  return DayAndHourText(month, day - DaysBeforeMonth[month], static_cast<int>((hour - 1) % 24) + 1);
}

// The kind must be the one the file was read as, since it decides whether the same number is
// printed as a date or as a line.
std::string RangeText(const ClimateProblemRange& range, ClimateFileKind kind) {
  if (ProblemOfHours(range.problem, kind)) {
    if (range.first == range.last) return HourOfYearText(range.first);
    return HourOfYearText(range.first) + " a " + HourOfYearText(range.last);
  }
  if (range.first == range.last) return "linha " + std::to_string(range.first);
  return "linhas " + std::to_string(range.first) + " a " + std::to_string(range.last);
}

std::vector<std::string> SummariseClimateHealth(const ClimateHealth& health, ClimateFileKind kind) {
  std::vector<std::string> lines;
  // The summary follows the order of ClimateProblem, not that of the file.
  for (int k = 0; k < ClimateProblemCount; ++k) {
    if (health.count[static_cast<std::size_t>(k)] == 0) continue;
    const auto problem = static_cast<ClimateProblem>(k);
    std::string line = TextOf(problem, kind).summary + ": " +
                       std::to_string(health.count[static_cast<std::size_t>(k)]);
    for (const ClimateProblemRange& range : health.ranges) {
      if (range.problem != problem) continue;
      line += " (primeira ocorrência: " + RangeText(range, kind) + ")";
      break;
    }
    lines.push_back(line);
  }
  if (health.spreadsheetSaved) {
    // The decimal comma is told apart for the other kinds only; a station file has one wording for
    // both.
    lines.push_back(kind == ClimateFileKind::Station
                        ? "o arquivo foi salvo por uma planilha (datas ou separadores mudados); lido assim mesmo"
                        : health.decimalComma
                        ? "o arquivo foi salvo por uma planilha (\";\" entre os campos e vírgula decimal); "
                          "lido assim mesmo"
                        : "o arquivo foi salvo por uma planilha (\";\" entre os campos, ponto decimal); "
                          "lido assim mesmo");
  }
  // At UTC-3, for example, 00 to 02 UTC of 1 January are 21 to 23 local time of 31 December of the
  // year before: those three hours stand in for the three the file lacks at its end.
  if (health.eveningFromYearBefore > 0) {
    lines.push_back("as " + std::to_string(health.eveningFromYearBefore) +
                    " últimas horas de 31/12 (hora local), que o arquivo em UTC não traz, vêm da noite de 31/12/" +
                    std::to_string(health.yearBefore) + ", que ele traz no começo, como num ano típico");
  }
  // The opposite case, where the file does go on past the UTC year. With closedYear 2019 and 3
  // rows, the text names 01/01/2020 in UTC and 31/12/2019 in local time.
  if (health.rowsClosingYear > 0) {
    const bool one = health.rowsClosingYear == 1;
    lines.push_back(std::to_string(health.rowsClosingYear) + (one ? " linha" : " linhas") + " de 01/01/" +
                    std::to_string(health.closedYear + 1) + " (UTC) " + (one ? "é" : "são") + " a noite de 31/12/" +
                    std::to_string(health.closedYear) + " em hora local e " + (one ? "conta" : "contam") +
                    " como desse ano");
  }
  if (kind == ClimateFileKind::Station && health.stationZone == StationZoneSource::Assumed) {
    lines.push_back("o arquivo não diz o estado nem a longitude da estação, nem no nome: suposta a hora de "
                    "Brasília (UTC-3)");
  }
  // With no line read there is no share of the year to speak of, and the warning is left out.
  if (kind == ClimateFileKind::Station && health.lines > 0) {
    // Percentages of the year over a part of it describe that part only.
    constexpr long long Enough = HoursPerClimateYear * 8 / 10;
    // Worked in integers, the multiplication first: 8760 * 8 / 10 is 7008, so 7007 usable hours
    // bring the warning and 7008 do not.
    if (health.usableHours < Enough) {
      lines.push_back("só " + std::to_string(health.usableHours) +
                      " das 8760 horas têm valores (menos de 80 %): as porcentagens do ano não representam "
                      "o clima do lugar");
    }
  }
  // Unlike the other notes without a count, this one also makes clean() false.
  if (health.stoppedEarly) lines.push_back("leitura interrompida: " + health.stopReason);
  return lines;
}

}  // namespace termalis
