/*
 * Paints the report page that sums up a climate file: a title and source line, a table of twelve
 * months and the year, notes, a dry-bulb graph and four seasonal wind roses. The overload taking a
 * ClimateYear checks it, condenses it with SummariseMonths and passes the result to the overload
 * that lays the page out from top to bottom. Missing quantities travel as non-finite numbers, a
 * negative sector or zero hours, and the helpers turn them into dashes, gaps or short messages.
 * The helpers change the surface's pen, brush and font freely, because the page painter saves the
 * state before them and restores it after.
 */
#include "report/ClimatePage.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "climate/Calendar.h"
#include "common/NumberText.h"
#include "common/Utf8.h"
#include "report/Report.h"

namespace termalis {
namespace {

constexpr FontRequest TitleFont{24, 10, 0};
constexpr FontRequest HeadingFont{16, 7, 0};
constexpr FontRequest SmallFont{11, 5, 0};
constexpr int Left = ReportDrawingArea.left;
// One less than the distance between the edges, so that Left + Width is the last unit inside the
// area, whose right edge is exclusive.
constexpr int Width = ReportDrawingArea.right - 1 - ReportDrawingArea.left;

constexpr Rgb Grey{120, 120, 120};
constexpr Rgb LightGrey{200, 200, 200};
constexpr Rgb BandColour{215, 215, 215};
constexpr Rgb MaxColour{200, 0, 0};
constexpr Rgb MinColour{0, 0, 200};
constexpr Rgb RoseColour{40, 100, 160};

void Text(DrawingSurface& s, const FontRequest& font, int x, int y, std::string_view text) {
  s.setFont(font);
  s.textOut(x, y, text);
}

void Line(DrawingSurface& s, int x1, int y1, int x2, int y2) {
  s.moveTo(x1, y1);
  s.lineTo(x2, y2);
}

// The text cut at its end, "…" in place of what the width cannot hold (at
// the font's average width, with room for its wider letters).
std::string Fitted(const std::string& text, const FontRequest& font, int width) {
  // Nine tenths of the width divided by the average letter: 500 units in SmallFont give 450 / 5 =
  // 90 characters. The outer max keeps the count at 1 or more, since fits - 1 below is unsigned
  // and would wrap from 0; the inner one keeps the divisor from being 0. Characters are counted,
  // not bytes, as the accented Portuguese text takes several bytes for some letters.
  const auto fits = static_cast<std::size_t>(std::max(1, width * 9 / 10 / std::max(1, font.averageWidth)));
  if (CharacterCount(text) <= fits) return text;
  return std::string(FirstCharacters(text, fits - 1)) + "…";
}

// x with `decimals` decimals and "." as decimal point; "—" where no hour gives it.
std::string Value(double x, int decimals) {
  // NaN and the infinities both end here, so callers pass a missing mean straight in, even after
  // dividing or scaling it.
  if (!std::isfinite(x)) return "—";
  std::string text = FormatFixed(x, 0, decimals);
  // A small negative mean rounds to "-0.0", which says nothing more than 0.
  if (text.find_first_not_of("-0.") == std::string::npos && text.front() == '-') text.erase(0, 1);
  return text;
}

// Joins in the Portuguese manner: one part stands alone, two give "a e b", three give "a, b e c",
// and an empty list gives an empty text.
std::string Join(const std::vector<std::string>& parts) {
  std::string text;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    text += (i == 0 ? "" : i + 1 == parts.size() ? " e " : ", ") + parts[i];
  }
  return text;
}

// The line under the title: the place, the data set and the hours' clock.
std::string Subtitle(const ClimateProvenance& p) {
  // Files of an undated kind leave here with a fixed sentence, so the place, data set and time
  // zone are read only for dated ones.
  if (!IsDatedKind(p.kind)) {
    return "Ano em colunas fixas (" + p.fileName + "): o arquivo não diz o local, o fuso das horas nem a origem dos dados.";
  }
  std::string text = ProvenancePlaceText(p);
  if (text.empty()) text = p.fileName;
  if (p.kind == ClimateFileKind::Station) {
    text += " — INMET, estação " + p.code;
    if (p.stationYear > 0) text += ", " + std::to_string(p.stationYear);
  } else if (!p.dataSet.empty()) {
    // A named period takes precedence over the record period; with neither, the data set's name
    // stands without a trailing blank.
    text += " — " + p.dataSet + (p.namedPeriod.empty() ? p.recordPeriod.empty() ? "" : " " + p.recordPeriod
                                                        : " " + p.namedPeriod);
  }
  return text + " — horas em hora local padrão (" + UtcOffsetText(p.timeZone) + ")";
}

struct Column {
  int x;
  const char* top;
  const char* bottom;
};

// The table's columns: the month, its hours, then one a quantity.
constexpr Column Columns[] = {
    {Left, "", "Mês"},
    {Left + 28, "", "Horas"},
    {Left + 70, "Bulbo seco [°C]", "média"},
    {Left + 110, "", "máx."},
    {Left + 150, "", "mín."},
    {Left + 190, "Amplitude", "diária [°C]"},
    {Left + 250, "Umidade", "relat. [%]"},
    {Left + 305, "Ponto de", "orvalho [°C]"},
    {Left + 365, "Radiação global", "[kWh/m²·dia]"},
    {Left + 445, "Vento", "[m/s]"},
    {Left + 495, "Direção", "predominante"},
};

// The order must follow Columns, because Table places text c at Columns[c].x. A quantity added
// here needs its column at the same index, or the loop there would read past the array.
std::vector<std::string> RowTexts(const MonthClimate& m, const std::string& name) {
  return {name,
          std::to_string(m.hours),
          Value(m.meanDryBulb, 1),
          Value(m.maxDryBulb, 1),
          Value(m.minDryBulb, 1),
          Value(m.meanDailyRange, 1),
          Value(m.meanRelativeHumidity, 1),
          Value(m.meanDewPoint, 1),
          Value(m.dailyGlobalHorizontalWhM2 / 1000.0, 2),
          Value(m.meanWindSpeedMS, 1),
          m.prevailingSector < 0 ? std::string("—") : std::string(WindSectorName(m.prevailingSector))};
}

// The table from y on; the y below it.
int Table(DrawingSurface& s, const MonthlyClimate& months, int y) {
  for (const Column& c : Columns) {
    // An empty top heading leaves room for the one on its left: "Bulbo seco [°C]" runs on over the
    // columns of the maximum and minimum.
    if (*c.top != '\0') Text(s, SmallFont, c.x, y, c.top);
    Text(s, SmallFont, c.x, y + 12, c.bottom);
  }
  s.setPen(Black, 0);
  Line(s, Left, y + 26, Left + Width, y + 26);
  y += 30;
  // Thirteen rows, the last being the year under its own rule. With the heading's 30 units, 13
  // rows of 14 and 3 after the rule, the returned y is 215 below the one given.
  for (int m = 0; m <= 12; ++m) {
    const bool year = m == 12;
    if (year) {
      Line(s, Left, y, Left + Width, y);
      y += 3;
    }
    const auto texts = RowTexts(year ? months.year : months.months[static_cast<std::size_t>(m)],
                                year ? "Ano" : MonthAbbreviation(m + 1));
    for (std::size_t c = 0; c < texts.size(); ++c) Text(s, SmallFont, Columns[c].x, y, texts[c]);
    y += 14;
  }
  return y;
}

// What the table's columns are and what the file lacks, a line each.
std::vector<std::string> TableNotes(const MonthlyClimate& months) {
  std::vector<std::string> notes = {
      "Horas: as que dão o bulbo seco. Amplitude diária: média da máxima menos a mínima de cada dia",
      "com " + std::to_string(HoursOfAWholeDay) + " horas ou mais. Radiação: global horizontal de um dia médio do mês.",
      "Vento: velocidade média; direção predominante: a de onde vem o vento em mais horas.",
  };
  // These names go into one closing note, which explains the dashes that the same missing
  // quantities leave in the table.
  std::vector<std::string> lacking;
  if (!months.relativeHumidity) lacking.emplace_back("umidade relativa");
  if (!months.dewPoint) lacking.emplace_back("ponto de orvalho");
  if (!months.radiation) lacking.emplace_back("radiação global");
  if (!months.wind) lacking.emplace_back("vento");
  if (months.humidityFromWetBulb) {
    notes.push_back("Umidade relativa e ponto de orvalho: do bulbo seco e do bulbo úmido do arquivo, a 101325 Pa.");
  }
  if (!lacking.empty()) notes.push_back("Ausentes no arquivo (—): " + Join(lacking) + ".");
  return notes;
}

// The dry bulb month by month: the highest and lowest of each month, its
// mean, and the band from the mean daily low to the mean daily high, whose
// height is the daily range.
void DryBulbGraph(DrawingSurface& s, const MonthlyClimate& months, int top) {
  Text(s, HeadingFont, Left, top, "Bulbo seco por mês [°C]");
  const int x0 = Left + 34, x1 = Left + 430, y0 = top + 30, y1 = top + 230;
  // The plot is 396 units wide, which gives slots of exactly 33; a width not divisible by 12 would
  // leave a strip unused at the right.
  const int slot = (x1 - x0) / 12;
  // Starting from the opposite infinities, low stays above high when no month has hours, and the
  // test below then replaces the graph with a message before any scale is computed.
  double low = INFINITY, high = -INFINITY;
  for (const MonthClimate& m : months.months) {
    if (m.hours == 0) continue;
    low = std::min(low, m.minDryBulb);
    high = std::max(high, m.maxDryBulb);
  }
  if (!(low <= high)) {
    Text(s, SmallFont, Left, y0, "Nenhuma hora do arquivo dá o bulbo seco.");
    return;
  }
  const int step = high - low > 45 ? 10 : 5;
  // The scale widens to whole steps: a low of 8.3 and a high of 33.1 span 24.8, so the step is 5
  // and the axis runs from 5 to 35. When low and high are both 20, rounding alone would give 20 to
  // 20; the max raises the ceiling to 25, so yOf does not divide by zero.
  const double bottom = std::floor(low / step) * step, ceiling = std::max(bottom + step, std::ceil(high / step) * step);
  const auto yOf = [&](double t) {
    // Temperature grows upward while y grows downward, hence the subtraction from y1. On an axis
    // from 5 to 35, 20 °C lies 15/30 of the 200 units up, at y1 - 100.
    return y1 - static_cast<int>(std::lround((t - bottom) / (ceiling - bottom) * (y1 - y0)));
  };
  const auto xOf = [&](int m) { return x0 + slot * m + slot / 2; };
  // Grid and scale.
  for (double t = bottom; t <= ceiling + 1e-9; t += step) {
    const int y = yOf(t);
    s.setPen(LightGrey, 0);
    Line(s, x0, y, x1, y);
    Text(s, SmallFont, Left, y - 6, Value(t, 0));
  }
  s.setPen(Black, 0);
  Line(s, x0, y0, x0, y1);
  Line(s, x0, y1, x1, y1);
  for (int m = 0; m < 12; ++m) Text(s, SmallFont, xOf(m) - 8, y1 + 4, MonthAbbreviation(m + 1));
  // The daily band.
  s.setBrush(BandColour);
  // The band is filled before the curves so that they stay visible on top of it. Only the mean
  // daily high is tested: the mean daily low must be finite whenever the high is. The extra unit
  // at the bottom offsets the exclusive edge, so equal means still leave a strip one unit high.
  for (int m = 0; m < 12; ++m) {
    const MonthClimate& month = months.months[static_cast<std::size_t>(m)];
    if (!std::isfinite(month.meanDailyMax)) continue;
    s.fillRect({xOf(m) - slot / 3, yOf(month.meanDailyMax), xOf(m) + slot / 3, yOf(month.meanDailyMin) + 1});
  }
  // The three lines, broken where a month has no hours.
  const auto curve = [&](Rgb colour, int width, double MonthClimate::*value) {
    s.setPen(colour, width);
    bool drawing = false;
    for (int m = 0; m < 12; ++m) {
      const double t = months.months[static_cast<std::size_t>(m)].*value;
      if (!std::isfinite(t)) {
        // The next month with a value then starts with moveTo, so no line bridges the gap.
        drawing = false;
        continue;
      }
      if (drawing) {
        s.lineTo(xOf(m), yOf(t));
      } else {
        s.moveTo(xOf(m), yOf(t));
      }
      drawing = true;
    }
    // A mark on each month, which a month alone between gaps needs.
    s.setBrush(colour);
    for (int m = 0; m < 12; ++m) {
      const double t = months.months[static_cast<std::size_t>(m)].*value;
      // The far edges are exclusive, so -2 and +3 make a 5 by 5 square centred on the point.
      if (std::isfinite(t)) s.fillRect({xOf(m) - 2, yOf(t) - 2, xOf(m) + 3, yOf(t) + 3});
    }
  };
  curve(MaxColour, 1, &MonthClimate::maxDryBulb);
  curve(Black, 2, &MonthClimate::meanDryBulb);
  curve(MinColour, 1, &MonthClimate::minDryBulb);
  // The legend, right of the graph.
  const int lx = x1 + 20;
  // Moved down by entry as it draws, 20 units for one line of text and 32 for two. The band's
  // swatch after the three calls relies on it and lands at y0 + 60.
  int ly = y0;
  const auto entry = [&](Rgb colour, int width, const char* first, const char* second) {
    s.setPen(colour, width);
    Line(s, lx, ly + 6, lx + 18, ly + 6);
    Text(s, SmallFont, lx + 24, ly, first);
    if (*second != '\0') Text(s, SmallFont, lx + 24, ly + 12, second);
    ly += *second != '\0' ? 32 : 20;
  };
  entry(MaxColour, 1, "máxima do mês", "");
  entry(Black, 2, "média do mês", "");
  entry(MinColour, 1, "mínima do mês", "");
  s.setBrush(BandColour);
  s.fillRect({lx, ly, lx + 18, ly + 24});
  Text(s, SmallFont, lx + 24, ly, "médias das mínimas e");
  Text(s, SmallFont, lx + 24, ly + 12, "máximas diárias; a altura");
  Text(s, SmallFont, lx + 24, ly + 24, "é a amplitude diária");
}

// A rose of the season's hours with wind: a bar toward each sector the wind
// comes from, its length its share of the season's hours; rings at every
// `ring` percent up to `outer`.
void Rose(DrawingSurface& s, const WindRose& rose, int cx, int cy, int radius, int ring, int outer) {
  // The shares below are parts of this total. When it is 0 the rings, axes and letters are still
  // drawn, but the bars are skipped, which avoids dividing by it.
  const int hours = rose.hours();
  s.setPen(LightGrey, 0);
  for (int r = ring; r <= outer; r += ring) {
    const double rr = static_cast<double>(radius) * r / outer;
    constexpr int segments = 36;
    // A ring is a polygon of 36 sides of 10° each. k runs up to and including 36 so that the last
    // side returns to the starting point and closes it.
    for (int k = 0; k <= segments; ++k) {
      // Angles start at north and turn clockwise, which is why sine gives x and cosine,
      // subtracted, gives y. A quarter turn points right, to the "L" of east.
      const double a = 2 * std::numbers::pi * k / segments;
      const int x = cx + static_cast<int>(std::lround(rr * std::sin(a)));
      const int y = cy - static_cast<int>(std::lround(rr * std::cos(a)));
      if (k == 0) {
        s.moveTo(x, y);
      } else {
        s.lineTo(x, y);
      }
    }
  }
  Line(s, cx - radius, cy, cx + radius, cy);
  Line(s, cx, cy - radius, cx, cy + radius);
  if (hours > 0) {
    s.setPen(RoseColour, 5);
    for (int k = 0; k < WindSectorCount; ++k) {
      const int n = rose.sectors[static_cast<std::size_t>(k)];
      if (n == 0) continue;
      const double share = 100.0 * n / hours;
      // The outer ring stands for `outer` percent: with radius 52 and outer 40, a share of 25 %
      // gives 52 * 25 / 40 = 32.5 units. The min keeps a bar within the outer ring.
      const double length = radius * std::min(1.0, share / outer);
      const double a = 2 * std::numbers::pi * k / WindSectorCount;
      Line(s, cx, cy, cx + static_cast<int>(std::lround(length * std::sin(a))),
           cy - static_cast<int>(std::lround(length * std::cos(a))));
    }
  }
  s.setPen(Black, 0);
  Text(s, SmallFont, cx - 2, cy - radius - 14, "N");
  Text(s, SmallFont, cx - 2, cy + radius + 2, "S");
  Text(s, SmallFont, cx + radius + 4, cy - 6, "L");
  Text(s, SmallFont, cx - radius - 10, cy - 6, "O");
}

void WindRoses(DrawingSurface& s, const MonthlyClimate& months, int top) {
  Text(s, HeadingFont, Left, top, "Vento por estação");
  if (!months.wind) {
    Text(s, SmallFont, Left, top + 26,
         "O arquivo não traz vento (direção e velocidade): não há rosa dos ventos para desenhar.");
    return;
  }
  // One scale for the four, so that they compare: rings every 10 % (5 %
  // when no sector passes 20 %).
  double most = 0;
  for (const WindRose& rose : months.seasons) {
    for (const int n : rose.sectors) {
      // Seasons without hours are passed over, as their share would divide by zero.
      if (rose.hours() > 0) most = std::max(most, 100.0 * n / rose.hours());
    }
  }
  const int ring = most <= 20 ? 5 : 10;
  // Rounds the largest share up to a whole ring: 17 % gives rings of 5 up to 20, and 34 % rings of
  // 10 up to 40. If no sector has hours, the max leaves one ring of 5, since Rose divides by
  // outer.
  const int outer = std::max(ring, static_cast<int>(std::ceil(most / ring)) * ring);
  const int radius = 52, cy = top + 100;
  for (int season = 0; season < SeasonCount; ++season) {
    // Centres stand 150 apart and the circles are 104 wide, which leaves 46 units between
    // neighbours for the letters "L" and "O".
    const int cx = Left + 75 + season * 150;
    const WindRose& rose = months.seasons[static_cast<std::size_t>(season)];
    Rose(s, rose, cx, cy, radius, ring, outer);
    const int y = cy + radius + 18;
    Text(s, SmallFont, cx - 60, y, std::string(SeasonName(season, months.southern)) + " (" + SeasonMonths(season) + ")");
    // Also guards the calm percentage in the other branch, which divides by the same hours.
    if (rose.hours() == 0) {
      Text(s, SmallFont, cx - 60, y + 12, "sem horas com vento");
    } else {
      Text(s, SmallFont, cx - 60, y + 12,
           std::to_string(rose.hours()) + " h, calmaria " + Value(100.0 * rose.calm / rose.hours(), 0) + " %");
    }
  }
  const int y = cy + radius + 50;
  Text(s, SmallFont, Left, y,
       "Cada barra: parte das horas da estação com vento vindo daquela direção; anéis a cada " + std::to_string(ring) +
           " %, até " + std::to_string(outer) + " %.");
  Text(s, SmallFont, Left, y + 12,
       std::string("Calmaria: vento abaixo de 0.5 m/s. Estações do hemisfério ") +
           (months.southern ? "sul (verão de dezembro a fevereiro)." : "norte (inverno de dezembro a fevereiro)."));
}

// The page's title, as the report's table of pages names it.
std::string Title() {
  // Looked up by kind, so the heading follows the table; the text is empty if the table has no
  // climate page.
  for (const ReportPageInfo& page : ReportPages)
    if (page.kind == ReportPageKind::Climate) return std::string(page.title);
  return {};
}

constexpr int Top = ReportDrawingArea.top;

}  // namespace

void PaintClimatePage(DrawingSurface& surface, const MonthlyClimate& months, const ClimateProvenance& provenance) {
  surface.save();
  surface.setTextBackground(false, White);
  surface.setPen(Black, 0);
  Text(surface, TitleFont, Left, Top, Title());
  Text(surface, SmallFont, Left, Top + 30, Fitted(Subtitle(provenance), SmallFont, Width));
  int y = Table(surface, months, Top + 50);
  y += 4;
  for (const std::string& note : TableNotes(months)) {
    Text(surface, SmallFont, Left, y, Fitted(note, SmallFont, Width));
    y += 12;
  }
  // The table ends at Top + 265 and 4 units of space follow, so three notes of 12 units end at Top
  // + 305 and the graph takes its usual place at Top + 320. Five notes end at Top + 329 and push
  // it to Top + 341; its month labels then start at Top + 575, still above the roses, which stay
  // fixed at Top + 590.
  DryBulbGraph(surface, months, std::max(y + 12, Top + 320));
  WindRoses(surface, months, Top + 590);
  surface.restore();
}

void PaintClimatePage(DrawingSurface& surface, const ClimateYear* year, const ClimateProvenance& provenance) {
  // The null test must come first, as the status is read through the pointer. Either case still
  // yields a page with its title and one sentence, and the year is summarised only once both tests
  // have passed.
  if (year == nullptr || year->status != LoadStatus::Ok) {
    surface.save();
    surface.setTextBackground(false, White);
    surface.setPen(Black, 0);
    Text(surface, TitleFont, Left, Top, Title());
    Text(surface, SmallFont, Left, Top + 50, "As horas do arquivo não puderam ser lidas para esta página.");
    surface.restore();
    return;
  }
  PaintClimatePage(surface, SummariseMonths(*year), provenance);
}

}  // namespace termalis
