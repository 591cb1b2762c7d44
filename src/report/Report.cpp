/*
 * Turns one loaded climate file into a paginated report drawn on a DrawingSurface. MakeReportFacts
 * condenses the load into strings and figures, and AdaptiveForReport adds the adaptive comfort and
 * the zoning where the hours could be read; both are meant to be ready before PaintReportPage is
 * called for a page. That call counts the zones afresh from the chart's points, bundles everything
 * into a Page of references, hands it to the painter of that page's kind and closes with the
 * common foot. The painters keep no state between pages: they carry a y cursor downwards and must
 * stop above y = 880, where the foot begins.
 */
#include "report/Report.h"

#include "report/ClimatePage.h"

#include <algorithm>
#include <cmath>
#include <charconv>
#include <ctime>
#include <utility>

#include "adaptive/AdaptiveChart.h"
#include "bioclimatic/BioclimaticChart.h"
#include "bioclimatic/StationPressureCheck.h"
#include "bioclimatic/ZonePercentages.h"
#include "bioclimatic/ZoneAnalysis.h"
#include "bioclimatic/ZoneRules.h"
#include "climate/Calendar.h"
#include "climate/ClimateProvenance.h"
#include "climate/PlotModes.h"
#include "common/NumberText.h"
#include "common/Utf8.h"
#include "climate/RecordText.h"
#include "draw/OffsetSurface.h"

namespace termalis {
namespace {

// Widths are judged from averageWidth alone and never measured on the surface, so a change to a
// font here also changes where text is cut and wrapped.
constexpr FontRequest TitleFont{24, 10, 0};
constexpr FontRequest HeadingFont{16, 7, 0};
constexpr FontRequest TextFont{13, 6, 0};
constexpr FontRequest SmallFont{11, 5, 0};
constexpr int Left = ReportDrawingArea.left;

// Drops leading blanks only. The text must hold something other than blanks: with none,
// find_first_not_of gives npos and substr throws.
std::string Trim(const std::string& text) { return text.substr(text.find_first_not_of(' ')); }

// Up to three decimals without idle zeros: 23.500 becomes "23.5" and 760.000 becomes "760". The
// zeros of 760 itself survive because the loop stops at the decimal point, which is removed
// afterwards.
std::string Number(double x) {
  std::string text = FormatFixed(x, 0, 3);
  while (!text.empty() && text.back() == '0') text.pop_back();
  if (!text.empty() && text.back() == '.') text.pop_back();
  return text.substr(text.find_first_not_of(' '));
}

// The fifteen figures in the order of the report groups.
std::vector<int> FiguresInReportOrder() {
  // The numbers collected are indices shared by PercentageEntries and by the texts and figures of
  // a ZoneFigures, so one list serves to pick both the label and the value of a column.
  std::vector<int> figures;
  for (const PercentageGroup& group : PercentageGroups()) figures.insert(figures.end(), group.figures.begin(), group.figures.end());
  return figures;
}

// Sets the font on each call, so painters can mix sizes freely without tracking which font is
// current.
void Text(DrawingSurface& s, const FontRequest& font, int x, int y, std::string_view text) {
  s.setFont(font);
  s.textOut(x, y, text);
}

// Leaves the brush at the colour given; code that fills after it has to set its own.
void Box(DrawingSurface& s, Rect r, Rgb colour) {
  s.setBrush(colour);
  s.fillRect(r);
}

// The text cut in its middle, "…" in place of what the width cannot hold
// (at the font's average width, with room for its wider letters): a long
// path keeps its start and its file name.
std::size_t CharactersIn(const FontRequest& font, int width);

// The "…" takes one of the characters that fit and the end gets the odd one: of 20 characters
// where 10 fit, the first 4 and the last 5 stay. The end is found by measuring the bytes of the
// first 15 characters, so that a cut falls between characters and not inside a multi-byte one.
std::string FittedText(const std::string& text, const FontRequest& font, int width) {
  const std::size_t fits = CharactersIn(font, width);
  const std::size_t length = CharacterCount(text);
  if (length <= fits) return text;
  const std::size_t head = (fits - 1) / 2, tail = fits - 1 - head;
  const std::string start(FirstCharacters(text, head));
  return start + "…" + text.substr(FirstCharacters(text, length - tail).size());
}

// How many characters of the font a width holds, by the same measure.
std::size_t CharactersIn(const FontRequest& font, int width) {
  // Nine tenths of the width over the average width, in whole numbers: 400 units at an average of
  // 5 give 360 / 5 = 72 characters. The floor of 1 matters to FittedText, whose unsigned fits - 1
  // would wrap round at zero.
  return static_cast<std::size_t>(std::max(1, width * 9 / 10 / std::max(1, font.averageWidth)));
}

// The right edge of the drawing area is exclusive, hence the one unit less; the frames and rules
// of the pages end on the same column.
constexpr int TextWidth = ReportDrawingArea.right - 1 - Left;

// "Arquivo: PATH (FORMAT)" within the width: when too long, the path's
// folders are cut in their middle and its file name kept whole (cut in its
// own middle only when it alone is too long).
std::string FittedFileLine(const std::string& path, const std::string& format, const FontRequest& font, int width) {
  // Example with 40 characters and the format "EPW": the fixed words take 9 + 6 = 15, leaving room
  // for 25. A file name of 6 then leaves 25 - 6 - 1 = 18 for the folders, 9 from their start and 9
  // from their end, and the line comes to exactly 40.
  const std::string head = "Arquivo: ", tail = " (" + format + ")";
  const std::size_t fits = CharactersIn(font, width);
  const std::size_t fixed = CharacterCount(head) + CharacterCount(tail);
  if (fixed + CharacterCount(path) <= fits) return head + path + tail;
  // At least 8 characters are reckoned for the path even where the fixed words nearly fill the
  // width; the line may then come out too long, and Foot cuts it once more.
  const std::size_t room = fits > fixed + 8 ? fits - fixed : 8;
  const std::size_t slash = path.find_last_of('/');
  // The slash stays with the folders, so the kept end of the folders still separates them from the
  // file name.
  const std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  const std::size_t nameLength = CharacterCount(name);
  // Fewer than two characters would be left for the folders, or there are none: the whole line is
  // cut in its middle instead. Past this point keep is at least 2, so both start and end keep
  // something.
  if (nameLength + 2 >= room || folder.empty()) return FittedText(head + path + tail, font, width);
  const std::size_t keep = room - nameLength - 1;  // of the folders, with "…"
  const std::size_t folderLength = CharacterCount(folder);
  const std::size_t start = (keep + 1) / 2, end = keep - start;
  return head + std::string(FirstCharacters(folder, start)) + "…" +
         folder.substr(FirstCharacters(folder, folderLength - end).size()) + name + tail;
}

// The words of a text laid into lines of at most the width.
std::vector<std::string> Wrapped(const std::string& text, const FontRequest& font, int width) {
  // Greedy filling: a word joins the line while the count still fits, and otherwise starts the
  // next one. Empty text gives no lines, so Paragraph then returns its y unchanged.
  const std::size_t fits = CharactersIn(font, width);
  std::vector<std::string> lines;
  std::string line;
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t space = text.find(' ', at);
    if (space == std::string::npos) space = text.size();
    const std::string word = text.substr(at, space - at);
    const std::string longer = line.empty() ? word : line + " " + word;
    // The test for an empty line lets a word longer than the width stand alone and uncut, without
    // an empty line being pushed before it.
    if (!line.empty() && CharacterCount(longer) > fits) {
      lines.push_back(line);
      line = word;
    } else {
      line = longer;
    }
    // After the last word space equals the text's size, so this steps past the end and finishes
    // the loop.
    at = space + 1;
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

// A paragraph from (x, y) within the width; gives the y below it.
int Paragraph(DrawingSurface& s, const FontRequest& font, int x, int y, int width, const std::string& text, int step) {
  // The y returned is where a following line would start, already one step below the last line
  // drawn; callers add their own gap to it.
  for (const std::string& line : Wrapped(text, font, width)) {
    Text(s, font, x, y, line);
    y += step;
  }
  return y;
}

// Looked up by kind and not by position, so reordering ReportPages keeps titles right. A kind
// absent from the table gives an empty title.
std::string PageTitle(ReportPageKind kind) {
  for (const ReportPageInfo& page : ReportPages) {
    if (page.kind == kind) return std::string(page.title);
  }
  return "";
}

// Cross references between pages are built from the kind as well, which keeps them in step with
// the page order.
std::string PageRef(ReportPageKind kind) { return "página " + std::to_string(ReportPageNumber(kind)); }

constexpr int TitleY = ReportDrawingArea.top;

// An EPW's station is named by its WMO number, an INMET station by its own code.
std::string CodeName(const ReportFacts& f) { return f.stationFile ? "estação INMET" : "WMO"; }

// A value that is not finite prints as "?", which also means Trim is given nothing but a formatted
// number.
std::string Coordinate(double x, int decimals) { return std::isfinite(x) ? Trim(FormatFixed(x, 0, decimals)) : "?"; }

// The station-pressure warning of the facts, if the site differs.
std::string PressureWarning(const ReportFacts& f) {
  // An empty string stands for nothing to warn about; Foot tests for it and leaves it out of the
  // count of warnings.
  const auto check = CheckStationPressure(f.stationPressurePa);
  return check ? StationPressureWarning(*check) : std::string();
}

// Up to six lines from y = 886 in steps of 14, so the last starts at 956. Without a place its line
// is left out and the ones after it move up.
void Foot(DrawingSurface& s, int page, const ReportFacts& f, int points, bool means) {
  s.setPen(Black, 0);
  s.moveTo(Left, 880);
  s.lineTo(ReportPageWidth - Left, 880);
  std::vector<std::string> lines;
  lines.push_back(FittedFileLine(f.fileName, f.format, SmallFont, TextWidth));
  lines.push_back("SHA-256: " + (f.sha256.empty() ? std::string("não calculado") : f.sha256));
  if (!f.place.empty()) {
    // The coordinates whole; a name too long is cut instead.
    std::string where = f.wmo.empty() ? std::string() : ", " + CodeName(f) + " " + f.wmo;
    where += " — lat. " + Coordinate(f.latitude, 3) + "°, long. " + Coordinate(f.longitude, 3) + "°, alt. " +
             Coordinate(f.elevationM, 1) + " m, " +
             (std::isfinite(f.timeZone) ? UtcOffsetText(f.timeZone) : std::string("fuso não dito"));
    const std::size_t room = CharactersIn(SmallFont, TextWidth);
    const std::size_t fixed = CharacterCount("Local: ") + CharacterCount(where);
    std::string name = f.placeName.empty() ? std::string("(sem nome)") : f.placeName;
    // The name is shortened only when it is what overflows and more than 4 characters remain for
    // it; otherwise the line goes on whole and the cut in the last loop deals with it.
    if (fixed + CharacterCount(name) > room && room > fixed + 4) {
      // Turns a count of characters back into the width FittedText expects, the inverse of
      // CharactersIn. Whole-number division can lose one character but not add one: 27 characters
      // become 150 units and 27 again, while 30 become 166 units and then 29.
      name = FittedText(name, SmallFont, static_cast<int>((room - fixed) * 10 * SmallFont.averageWidth / 9));
    }
    lines.push_back("Local: " + name + where);
  }
  // The same point count is called monthly means or hours depending on what is plotted, since with
  // means a point is not an hour.
  lines.push_back(f.mode + (means ? " — " + std::to_string(points) + " pontos (médias mensais)"
                                  : " — " + std::to_string(points) + " horas analisadas"));
  // Only the first warning is spelled out and the rest are counted, so order is priority: the
  // pressure warning goes first. With it and two warnings of the load, the line shows the pressure
  // and "(e mais 2)".
  std::vector<std::string> all;
  if (const std::string pressure = PressureWarning(f); !pressure.empty()) all.push_back(pressure);
  all.insert(all.end(), f.warnings.begin(), f.warnings.end());
  std::string warnings = all.empty() ? std::string("nenhum") : all.front();
  if (all.size() > 1) warnings += " (e mais " + std::to_string(all.size() - 1) + ")";
  lines.push_back("Avisos: " + warnings);
  // page counts from 0 and is printed from 1.
  lines.push_back("Carta a 101325 Pa — Termalis 1.5 — gerado em " + f.madeAt + " — página " +
                  std::to_string(page + 1) + " de " + std::to_string(ReportPageCount));
  int y = 886;
  for (const std::string& line : lines) {
    // A last cut for every line, such as a hash followed by its note on the bytes read; lines
    // already short enough pass unchanged.
    Text(s, SmallFont, Left, y, FittedText(line, SmallFont, TextWidth));
    y += 14;
  }
}

// What every page is drawn from.
struct Page {
  // All references, apart from a pointer that is null when the hours could not be analysed. The
  // object lives within one PaintReportPage call, which owns the ZoneAnalysis behind zones, and
  // must not be kept beyond it.
  DrawingSurface& s;
  const ChartGridTables& tables;
  const ClimateData& climate;
  const ReportFacts& facts;
  const ReportAdaptive* adaptive;
  const ZoneAnalysis& zones;
};

void PageTitleText(DrawingSurface& s, ReportPageKind kind) { Text(s, TitleFont, Left, TitleY, PageTitle(kind)); }

// Whole percent from a fraction, for running sentences; the percentages of the tables come ready
// as truncated texts in ZoneFigures.
std::string Share(double fraction) { return Trim(FormatFixed(fraction * 100, 0, 0)); }

// The whole-degree dry bulbs of the points and the zone limit most of them
// lie on exactly.
struct WholeDegrees {
  // most() asks for a strict majority: 4380 of 8760 is not enough, 4381 is. It is also false
  // without points, which is why callers test it before dividing by points.
  int whole = 0, points = 0;
  double limit = 0;
  int atLimit = 0;
  bool most() const { return points > 0 && whole * 2 > points; }
};

// One pass counts the whole-degree temperatures and, separately, the hours on each zone limit; the
// limit with the most hours is then chosen as the example that WholeDegreeNote quotes.
WholeDegrees WholeDegreesOf(const ClimatePoints& p) {
  WholeDegrees w;
  w.points = p.pointCount;
  // These must follow the temperature limits the classifier uses, or the note would name a value
  // where nothing changes. Not all of them are whole degrees, so an hour at 10.5 counts for its
  // limit but not as whole.
  constexpr double limits[] = {10.5, 14, 18, 20, 29, 32, 38};
  int at[std::size(limits)] = {};
  for (int i = 0; i < p.pointCount && i < PointCapacity; ++i) {
    const double t = p.dryBulb[static_cast<std::size_t>(i)];
    // The tolerance absorbs binary rounding and tiny residues: 18.004 counts as whole, 18.01 does
    // not.
    if (std::fabs(t - std::nearbyint(t)) < 0.005) ++w.whole;
    for (std::size_t k = 0; k < std::size(limits); ++k) {
      if (std::fabs(t - limits[k]) < 0.005) ++at[k];
    }
  }
  for (std::size_t k = 0; k < std::size(limits); ++k) {
    // Strictly greater, so on a tie the lower limit stays: 40 hours at 18 and 40 at 20 report 18.
    // With no hour on a limit atLimit stays 0 and the note leaves out its example.
    if (at[k] > w.atLimit) {
      w.atLimit = at[k];
      w.limit = limits[k];
    }
  }
  return w;
}

// Hours below 29 °C that count as heat for their humidity alone.
int HumidHoursAsHeat(const ClimatePoints& p) {
  int n = 0;
  for (int i = 0; i < p.pointCount && i < PointCapacity; ++i) {
    const auto k = static_cast<std::size_t>(i);
    // From 29 °C upwards the temperature alone is taken as the reason for heat, so those hours are
    // passed over before being classified.
    if (p.dryBulb[k] >= 29) continue;
    const BioclimaticZone zone = ClassifyPoint(p.dryBulb[k], p.humidityRatio[k]);
    // Below 29 °C a point lands in one of these three zones by its humidity; hours in other zones
    // are not counted.
    if (zone == BioclimaticZone::Ventilation || zone == BioclimaticZone::AirConditioning ||
        zone == BioclimaticZone::VentilationMassEvaporative) {
      ++n;
    }
  }
  return n;
}

// A truncated text read back as a number.
double TextValue(const std::string& text) {
  // from_chars reads "12.9" with a decimal point whatever the locale. It does not skip blanks, and
  // on text it cannot read value stays 0.
  double value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

// A sum of truncated tenths, or a share, truncated as the window does; the
// nudge keeps a sum such as 43.4 + 56.5 from reading 99.8 in binary.
std::string Tenths(double x) { return FormatTenths(x + 1e-9); }

// The sentences on truncation with this year's own sums.
std::vector<std::string> TruncationNotes(const ZoneFigures& year) {
  // Gives two notes in every case. The first grows by a sentence for each sum that visibly fails
  // to add up this year; the second explains the two headings and is fixed.
  const auto index = [](BioclimaticZone z) { return static_cast<std::size_t>(PercentageIndexOf(z)); };
  // The sums are taken from the printed, truncated texts and not from the hour counts, because
  // they must match what a reader gets by adding the figures on the page. Texts 0, 1 and 2 are
  // comfort, discomfort and cold.
  const double comfort = TextValue(year.texts[0]), discomfort = TextValue(year.texts[1]);
  const double cold = TextValue(year.texts[2]);
  const double coldZones = TextValue(year.texts[index(BioclimaticZone::ArtificialHeating)]) +
                           TextValue(year.texts[index(BioclimaticZone::PassiveSolarHeating)]) +
                           TextValue(year.texts[index(BioclimaticZone::ThermalMassHeating)]);
  std::string text =
      "As percentagens são truncadas a um décimo, como na janela (12.97 dá 12.9), não arredondadas: "
      "somas podem não chegar a 100 por alguns décimos.";
  // Half a tenth separates a real gap from binary noise: 43.4 + 56.5 = 99.9 is off by 0.1 and gets
  // its sentence, while a sum that is 100 but for its last bits does not. A year without points
  // says nothing.
  if (year.points > 0 && std::fabs(comfort + discomfort - 100) > 0.05) {
    text += " Aqui, Conforto + Desconforto = " + year.texts[0] + " + " + year.texts[1] + " = " +
            Tenths(comfort + discomfort) + ".";
  }
  // The same test for the three heating strategies against the cold total: each is truncated
  // separately, so together they can fall some tenths short of it.
  if (year.points > 0 && std::fabs(coldZones - cold) > 0.05) {
    text += " As três estratégias para o frio somam " + Tenths(coldZones) + " contra Frio " + year.texts[2] + ".";
  }
  return {text,
          "Inverno e Verão, os títulos da janela, nomeiam as estratégias para o frio e para o calor, não "
          "estações do ano; a Umidificação fica sob Inverno, como na janela, mas conta em Calor (ar seco "
          "acima de 20 °C)."};
}

// An empty string when no such hour exists, and callers then skip the paragraph. The test on
// pointCount also guards the division.
std::string HumidNote(const ClimatePoints& p) {
  const int humid = HumidHoursAsHeat(p);
  if (humid == 0 || p.pointCount == 0) return "";
  return std::to_string(humid) + " horas (" + Tenths(100.0 * humid / p.pointCount) +
         " %) abaixo de 29 °C contam em Calor por serem úmidas (umidade relativa acima de 80 % ou mais de "
         "17 g/kg): Ventilação, Ar Condicionado e Vent./Massa/Resf.Evap respondem à umidade, não só à "
         "temperatura.";
}

// Divides by points, so it must be called only where most() holds, as SummaryPage does.
std::string WholeDegreeNote(const WholeDegrees& w) {
  std::string text = Share(static_cast<double>(w.whole) / w.points) +
                     " % das horas têm bulbo seco em graus inteiros: muitas caem exatamente num limite de zona";
  if (w.atLimit > 0) text += " (" + std::to_string(w.atLimit) + " horas a " + Trim(FormatFixed(w.limit, 0, 1)) + " °C)";
  return text + ", e as percentagens dependem de como as regras tratam o valor exato (" + PageRef(ReportPageKind::Rules) + ").";
}


// The first page: where, from what data, by which method, within which
// limits, and the year's shares.
void SummaryPage(const Page& p) {
  // Lays out from top to bottom with a single cursor y, since the length of the text above depends
  // on the file: place, then the framed box of data, method and limits, then the table of the year
  // and its notes.
  DrawingSurface& s = p.s;
  const ReportFacts& f = p.facts;
  PageTitleText(s, ReportPageKind::Summary);
  int y = TitleY + 32;
  if (!f.place.empty()) {
    Text(s, HeadingFont, Left, y,
         FittedText((f.placeName.empty() ? std::string("(sem nome)") : f.placeName) +
                        (f.wmo.empty() ? std::string() : " — " + CodeName(f) + " " + f.wmo),
                    HeadingFont, TextWidth));
    y += 22;
    std::string where = "latitude " + Coordinate(f.latitude, 3) + "°, longitude " + Coordinate(f.longitude, 3) +
                        "°, altitude " + Coordinate(f.elevationM, 1) + " m, horas em " +
                        (std::isfinite(f.timeZone) ? UtcOffsetText(f.timeZone) : std::string("fuso não dito"));
    // The pressure is kept in Pa and printed in hPa, 92500 as 925.0; zero or less means the file
    // gives none.
    if (f.stationPressurePa > 0) where += ", pressão média da estação " + Trim(FormatFixed(f.stationPressurePa / 100, 0, 1)) + " hPa";
    y = Paragraph(s, TextFont, Left, y, TextWidth, where, 16);
  } else {
    y = Paragraph(s, TextFont, Left, y, TextWidth,
                  "Local: o arquivo não o diz (colunas fixas, sem cabeçalho): nem coordenadas, nem altitude, nem fuso "
                  "das horas.", 16);
  }
  y += 6;
  // The frame can be drawn only once its contents have fixed its height, so its top is remembered
  // here and the lines follow after the last item.
  const int boxTop = y;
  y += 8;
  const int inner = Left + 8, innerWidth = TextWidth - 16;
  // heading and item hold y by reference and move it on, so the order of the calls below is the
  // order on the page.
  const auto heading = [&](const std::string& text) {
    Text(s, HeadingFont, inner, y, text);
    y += 20;
  };
  // A hanging indent: the dash stands at the margin and the text 10 units to its right, made 10
  // narrower so that it ends at the same edge.
  const auto item = [&](const std::string& text) {
    Text(s, SmallFont, inner, y, "–");
    y = Paragraph(s, SmallFont, inner + 10, y, innerWidth - 10, text, 12);
  };
  heading("Dados");
  // The order of the branches matters. Lines from the file's own provenance win; failing those, a
  // station file is tested before the general case of a known place, because station files have a
  // place too and would otherwise be described by a LOCATION line.
  if (!f.provenance.empty()) {
    for (const std::string& line : f.provenance) item(line);
  } else if (f.stationFile) {
    item("Arquivo de " + f.format + ": um ano medido, hora a hora, pela estação; o local, as coordenadas e a "
         "altitude vêm do seu cabeçalho, e as horas em UTC foram levadas à hora local.");
  } else if (!f.place.empty()) {
    item("Arquivo " + f.format + ": o local, as coordenadas e o fuso vêm da sua linha LOCATION; o conjunto de "
         "dados, seu período e os anos de cada mês não foram lidos do arquivo.");
  } else {
    item("Arquivo em " + f.format + ": 8760 horas de bulbo seco e bulbo úmido, sem cabeçalho; o arquivo não diz o "
         "local, o conjunto de dados, seu período nem o fuso das horas.");
  }
  // Two of the load's warnings at most: the page must keep its room, and
  // check lists them all.
  for (std::size_t k = 0; k < f.warnings.size() && k < 2; ++k) item("Aviso da leitura: " + f.warnings[k] + ".");
  if (f.warnings.size() > 2) {
    item("E mais " + std::to_string(f.warnings.size() - 2) + " avisos da leitura: termalis-cli check os lista todos.");
  }
  item("Horas: " + f.mode + "; " + std::to_string(p.climate.points.pointCount) +
       (p.climate.monthlyMeansPlotted ? " pontos (médias mensais)." : " horas analisadas."));
  y += 4;
  heading("Método e edição de cada figura");
  item("Carta bioclimática (páginas " + std::to_string(ReportPageNumber(ReportPageKind::Chart)) + " a " +
       std::to_string(ReportPageNumber(ReportPageKind::Bounds)) +
       "): as doze zonas de estratégias do programa sobre a carta psicrométrica a 101325 Pa; cada hora cai numa "
       "só zona, pelas regras da " + PageRef(ReportPageKind::Rules) + ".");
  std::string adaptive = "Conforto adaptativo (" + PageRef(ReportPageKind::Adaptive) +
                         "): ANSI/ASHRAE 55-2020, método adaptativo (as mesmas constantes da edição 2017): média "
                         "predominante simples de 7 dias, conforto = 0.31 × média + 17.8 °C, faixas de 80 % (± 3.5 K) "
                         "e 90 % (± 2.5 K), para médias de 10 a 33.5 °C";
  // The air speed is named only when an adaptive analysis exists and used moving air; otherwise
  // the sentence ends with the range of means.
  if (p.adaptive != nullptr && p.adaptive->result.options.airSpeed > 0) {
    adaptive += "; ar a " + Trim(FormatFixed(p.adaptive->result.options.airSpeed, 0, 1)) + " m/s";
  }
  item(adaptive + ".");
  item("Zoneamento (" + PageRef(ReportPageKind::Zoning) +
       "): ABNT NBR 15220-3:2024, pelas médias anuais de bulbo seco e umidade relativa; intervalos da ABNT NBR "
       "15575-1:2021.");
  y += 4;
  heading("Limites");
  // Three cases follow: a station pressure that differs from the chart's, one that is close
  // enough, and no pressure in the file. The first also switches on the second column of the table
  // further down.
  const auto check = CheckStationPressure(f.stationPressurePa);
  if (check && check->differs) {
    item("A carta é desenhada a 101325 Pa, ao nível do mar; a estação fica a " + Trim(FormatFixed(check->stationPa / 100, 0, 1)) +
         " hPa: para o mesmo bulbo úmido, a carta mostra o ar cerca de " + Share(check->chartDrierBy) +
         " % mais seco (razão de umidade) do que ele é na estação. Abaixo, ao lado, as percentagens a essa pressão, "
         "como hipótese.");
  } else if (check) {
    item("A carta é desenhada a 101325 Pa, ao nível do mar; a pressão média da estação (" +
         Trim(FormatFixed(check->stationPa / 100, 0, 1)) + " hPa) fica a menos de 3 % disso.");
  } else {
    item("A carta é desenhada a 101325 Pa, ao nível do mar, e o arquivo não dá a pressão da estação: num lugar "
         "alto o ar tem mais água do que a carta mostra.");
  }
  item("O conforto adaptativo toma o ar externo como temperatura operativa: é uma faixa para o interior de uma "
       "edificação sem climatização, não um juízo do ar externo.");
  // A measured year and a typical year mislead in different ways, one by being a single year and
  // the other by lacking extremes, so each has its own caution.
  if (f.stationFile) {
    item("Um ano medido é um só ano, não o clima típico do lugar: compare-o com outros anos ou com um ano típico; "
         "para dimensionar, use dados de projeto.");
  } else {
    item("Um ano típico junta meses comuns de anos diferentes: não traz os extremos (ondas de calor, frentes frias); "
         "para dimensionar, use dados de projeto.");
  }
  const WholeDegrees whole = WholeDegreesOf(p.climate.points);
  if (whole.most()) item(WholeDegreeNote(whole));
  y += 4;
  // Drawn as five points, returning to the first to close the frame. It ends at the present y, so
  // an item added after this would fall outside.
  s.setPen(Black, 0);
  s.moveTo(Left, boxTop);
  s.lineTo(ReportDrawingArea.right - 1, boxTop);
  s.lineTo(ReportDrawingArea.right - 1, y);
  s.lineTo(Left, y);
  s.lineTo(Left, boxTop);
  y += 12;

  // The year's shares, and beside them the what-if at the station's pressure.
  Text(s, HeadingFont, Left, y, "Percentagens do ano");
  y += 22;
  const ZoneFigures& year = p.zones.year;
  const bool whatIf = check && check->differs;
  // The points are classified a second time at the station's pressure only when it differs.
  // Otherwise this is an empty object, and each use of it below stands behind whatIf.
  const ZonesAtStation at = whatIf ? ZonesAtStationPressure(p.climate.points, check->stationPa) : ZonesAtStation{};
  const int valueX = Left + 250, hoursX = Left + 310, whatIfX = Left + 390;
  Text(s, SmallFont, valueX, y, "Carta (101325 Pa)");
  if (whatIf) {
    Text(s, SmallFont, whatIfX, y,
         "Hipótese: a " + Trim(FormatFixed(check->stationPa / 100, 0, 1)) + " hPa, não o método");
  }
  y += 14;
  const auto& entries = PercentageEntries();
  const auto& groups = PercentageGroups();
  // Runs parallel to PercentageGroups: a group added there needs an entry here, empty if it has no
  // note.
  const char* groupNotes[] = {"", "", "estratégias para o frio", "estratégias para o calor"};
  for (std::size_t g = 0; g < groups.size(); ++g) {
    Text(s, SmallFont, Left, y, std::string(groups[g].title) + (groupNotes[g][0] ? std::string(" — ") + groupNotes[g] : ""));
    y += 11;
    // k indexes the labels, the chart's figures and the what-if's alike, which keeps the two
    // percentages of a row about the same strategy.
    for (const int k : groups[g].figures) {
      const auto i = static_cast<std::size_t>(k);
      Text(s, SmallFont, Left + 12, y, entries[i].label);
      Text(s, SmallFont, valueX, y, year.texts[i] + " %");
      Text(s, SmallFont, hoursX, y, "(" + std::to_string(year.figures[i]) + ")");
      if (whatIf) Text(s, SmallFont, whatIfX, y, at.year.texts[i] + " %");
      y += 11;
    }
  }
  if (whatIf) {
    // Humidity ratios are held in kg/kg and shown in g/kg: 0.0125 prints as 12.5.
    y = Paragraph(s, SmallFont, Left, y + 2, TextWidth,
                  "Hipótese: o bulbo úmido de cada hora mantido, a razão de umidade (média " +
                      Trim(FormatFixed(at.chartHumidityRatio * 1000, 0, 1)) + " g/kg na carta, " +
                      Trim(FormatFixed(at.stationHumidityRatio * 1000, 0, 1)) +
                      " g/kg na estação) e a umidade relativa das regras tomadas à pressão da estação.", 12);
  }
  y += 4;
  for (const std::string& note : TruncationNotes(year)) y = Paragraph(s, SmallFont, Left, y, TextWidth, note, 12) + 3;
  if (const std::string humid = HumidNote(p.climate.points); !humid.empty()) {
    y = Paragraph(s, SmallFont, Left, y, TextWidth, humid, 12);
  }
}

// The relative humidity of the chart's curves, which the chart itself does
// not label: each label on its curve, on white, 10 to 30 % near the right
// edge, 40 to 80 % near the top, every other one a little lower so that
// neighbours stay apart (the saturation curve needs none).
void RelativeHumidityLabels(DrawingSurface& chart, const ChartGridTables& tables) {
  // The font and the opaque text background are changed below; saving and restoring keeps them
  // from leaking into the text of the page.
  chart.save();
  chart.setFont(SmallFont);
  chart.setTextBackground(true, White);
  for (int r = 1; r <= 8; ++r) {
    // Row r holds the curve of 10 r percent. Within a row, index c stands for c - 1 °C, so index
    // 48 is 47 °C and index 51 is 50 °C, and the chart runs 10 units to a degree from x = 30.
    const auto& curve = tables.relHumidityCurve[static_cast<std::size_t>(r)];
    const std::string label = std::to_string(10 * r) + " %";
    // The estimated width of the label, used to centre it: "40 %" is 4 characters, 4 x 5 x 9 / 10
    // = 18 units, so it starts 9 to the left of its point.
    const int width = static_cast<int>(CharacterCount(label)) * SmallFont.averageWidth * 9 / 10;
    int x = 0, y = 0;
    // A curve still below 0.030 at 50 °C reaches the right side of the chart and is labelled at 47
    // °C. The others rise past that height earlier, so for them a height is chosen and the
    // temperature there is looked for.
    if (curve[51] < 0.030) {
      x = 30 + 10 * 47;  // 47 °C
      y = CurveY(curve[48]);
    } else {
      const double w = r % 2 == 0 ? 0.0290 : 0.0255;
      // Starts at 2 so that the entry before it, at index 1, is the one for 0 °C.
      std::size_t c = 2;
      while (c < 51 && curve[c] < w) ++c;
      const double before = curve[c - 1], after = curve[c];
      // Linear interpolation between the two entries around the chosen height. With 0.028 before
      // and 0.030 after, 0.0290 lies half way; if that happens at c = 40, the temperature is 38.5
      // °C and x is 30 + 385 = 415. Two equal entries give 0 instead of a division by zero.
      const double share = after > before ? (w - before) / (after - before) : 0;
      x = 30 + static_cast<int>(std::lround(10 * (static_cast<double>(c) - 2 + share)));
      y = CurveY(w);
    }
    chart.textOut(x - width / 2, y - SmallFont.height / 2, label);
  }
  chart.restore();
}

// The chart shows how many hours lie in each cell; the percentages as the
// window shows them, with what their headings mean.
void ChartPage(const Page& p) {
  DrawingSurface& s = p.s;
  PageTitleText(s, ReportPageKind::Chart);
  {
    // The chart and its labels are drawn in the chart's own coordinates and shifted to their place
    // on the page. The labels have to go through the same shifted surface, and after the chart, or
    // it would be drawn over them.
    OffsetSurface chart(s, Left, 80);
    PaintBioclimaticChart(chart, {p.tables, p.climate, true, true});
    RelativeHumidityLabels(chart, p.tables);
  }
  const ZoneFigures& year = p.zones.year;
  const auto& entries = PercentageEntries();
  const auto& groups = PercentageGroups();
  // As the percentage dialog: GERAL over DESCONFORTO on the left, then the
  // winter and the summer columns.
  const int columnX[4] = {Left, Left, Left + 190, Left + 390};
  // A figure takes 28 units below a heading of 22, so the group at 592 has space for two before
  // the one at 682: 592 + 22 + 2 x 28 = 670. A third would run into the heading beneath.
  const int columnY[4] = {592, 682, 592, 592};
  const char* groupNotes[4] = {"", "", "estratégias para o frio", "estratégias para o calor"};
  for (std::size_t g = 0; g < groups.size(); ++g) {
    Text(s, HeadingFont, columnX[g], columnY[g], groups[g].title);
    if (groupNotes[g][0] != '\0') {
      // Puts the small note just after its heading, whose width is estimated from the average
      // letter.
      const int after = static_cast<int>(CharacterCount(groups[g].title)) * HeadingFont.averageWidth + 10;
      Text(s, SmallFont, columnX[g] + after, columnY[g] + 4, groupNotes[g]);
    }
    int y = columnY[g] + 22;
    for (const int k : groups[g].figures) {
      const auto i = static_cast<std::size_t>(k);
      Text(s, TextFont, columnX[g], y, entries[i].label);
      // The last column leaves its labels 175 units before the value, the others 140.
      const int valueX = columnX[g] + (g == 3 ? 175 : 140);
      Text(s, TextFont, valueX, y, year.texts[i] + " %");
      Text(s, SmallFont, valueX, y + 13, std::string("(") + std::to_string(year.figures[i]) + ")");
      y += 28;
    }
  }
  int y = 790;
  Text(s, SmallFont, Left, y, "Percentagem das horas analisadas em cada zona; entre parênteses, as horas.");
  y += 12;
  // The width of 370 keeps this text to the left of the last column, which starts at Left + 390
  // and may reach further down than 790.
  y = Paragraph(s, SmallFont, Left, y, 370,
                "Truncadas a um décimo: as somas podem não chegar a 100 (" + PageRef(ReportPageKind::Summary) +
                    "). Umidificação fica sob Inverno, como na janela, mas conta em Calor.",
                12);
  const WholeDegrees whole = WholeDegreesOf(p.climate.points);
  if (whole.most()) {
    Paragraph(s, SmallFont, Left, y, 370,
              Share(static_cast<double>(whole.whole) / whole.points) +
                  " % das horas em graus inteiros: veja os limites na " + PageRef(ReportPageKind::Summary) + ".",
              12);
  }
}

// A table of the shares by month with numbered columns, then the same months as stacked bars. The
// table shows the fifteen overlapping figures, while the bars use the zones, of which an hour has
// just one, so a bar fills up to 100 %.
void MonthlyPage(const Page& p) {
  DrawingSurface& s = p.s;
  const ZoneAnalysis& zones = p.zones;
  PageTitleText(s, ReportPageKind::Monthly);
  const auto& entries = PercentageEntries();
  const std::vector<int> figures = FiguresInReportOrder();
  // Columns numbered, the numbers named below the table.
  const int firstColumn = Left + 70, width = 34;
  int y = 90;
  Text(s, SmallFont, Left, y, "Mês");
  Text(s, SmallFont, Left + 30, y, "Horas");
  for (std::size_t c = 0; c < figures.size(); ++c) {
    Text(s, SmallFont, firstColumn + static_cast<int>(c) * width + 8, y, std::to_string(c + 1));
  }
  s.setPen(Black, 0);
  s.moveTo(Left, y + 14);
  s.lineTo(ReportPageWidth - Left, y + 14);
  y += 18;
  for (int m = 0; m <= 12; ++m) {
    const bool total = m == 12;
    // The thirteenth row is the year. The choice has to come before the index, as months has no
    // entry 12.
    const ZoneFigures& row = total ? zones.year : zones.months[static_cast<std::size_t>(m)];
    Text(s, SmallFont, Left, y, total ? "Ano" : MonthAbbreviation(m + 1));
    Text(s, SmallFont, Left + 30, y, std::to_string(row.points));
    for (std::size_t c = 0; c < figures.size(); ++c) {
      Text(s, SmallFont, firstColumn + static_cast<int>(c) * width, y, row.texts[static_cast<std::size_t>(figures[c])]);
    }
    y += 15;
  }
  y += 6;
  Text(s, SmallFont, Left, y, "Colunas (percentagem das horas do mês, truncada a um décimo):");
  y += 14;
  for (std::size_t c = 0; c < figures.size(); ++c) {
    const int column = static_cast<int>(c % 3), line = static_cast<int>(c / 3);
    Text(s, SmallFont, Left + column * 200, y + line * 13,
         std::to_string(c + 1) + " " + std::string(entries[static_cast<std::size_t>(figures[c])].label));
  }

  // Stacked bars: each month's hours by zone, in the legend's order.
  const int top = 460, height = 290, barWidth = 30, step = 46;
  Text(s, HeadingFont, Left, top - 30, "Zonas de cada mês (% das horas do mês)");
  s.setPen(Black, 0);
  for (int pc = 0; pc <= 100; pc += 25) {
    // 0 % lies on the foot of the bars and 100 % at top; the division is whole, so 25 % is 72
    // units up, at y = 678.
    const int yy = top + height - height * pc / 100;
    Text(s, SmallFont, Left, yy - 6, std::to_string(pc));
    s.moveTo(Left + 28, yy);
    s.lineTo(Left + 30 + 12 * step, yy);
  }
  for (std::size_t m = 0; m < 12; ++m) {
    const int x = Left + 40 + static_cast<int>(m) * step;
    const ZoneFigures& month = zones.months[m];
    // The share already stacked. Both edges of a box are rounded from this running sum and not
    // from the zone's own height, so the top of one zone is exactly the foot of the next, without
    // gaps or rounding that piles up: two halves give 750 to 605 and 605 to 460.
    double below = 0;
    for (int z = 0; z < ZoneCount; ++z) {
      const auto zone = static_cast<BioclimaticZone>(z);
      const int n = month.zones[zone];
      // Comes before the division: a month without hours gets no bar, only its name.
      if (month.points == 0 || n == 0) continue;
      const double share = static_cast<double>(n) / month.points;
      const int y1 = top + height - static_cast<int>(std::lround(height * (below + share)));
      const int y2 = top + height - static_cast<int>(std::lround(height * below));
      Box(s, {x, y1, x + barWidth, y2}, ZoneInfoOf(zone).colour);
      below += share;
    }
    Text(s, SmallFont, x + 4, top + height + 4, MonthAbbreviation(static_cast<int>(m) + 1));
  }
  // The legend runs through the zones in the order in which the bars were stacked from the bottom,
  // with the same colours.
  int ly = top + height + 24;
  for (int z = 0; z < ZoneCount; ++z) {
    const auto zone = static_cast<BioclimaticZone>(z);
    const int x = Left + (z % 3) * 200, yy = ly + (z / 3) * 14;
    Box(s, {x, yy + 2, x + 10, yy + 11}, ZoneInfoOf(zone).colour);
    Text(s, SmallFont, x + 14, yy, ZoneInfoOf(zone).reportLabel);
  }
}

// Mixes the colour with white: 0 gives white, 1 the full colour, and shares outside that range are
// clamped. {0, 128, 0} at 0.5 becomes {128, 192, 128}.
Rgb Shade(Rgb full, double share) {
  const auto mix = [&](std::uint8_t c) {
    return static_cast<std::uint8_t>(std::lround(255 - (255 - c) * std::clamp(share, 0.0, 1.0)));
  };
  return {mix(full.red), mix(full.green), mix(full.blue)};
}

// Right and bottom are exclusive, as in the rectangles given to Box, so the lines run on the last
// column and row inside.
void Outline(DrawingSurface& s, Rect r) {
  s.setPen(Black, 0);
  s.moveTo(r.left, r.top);
  s.lineTo(r.right - 1, r.top);
  s.lineTo(r.right - 1, r.bottom - 1);
  s.lineTo(r.left, r.bottom - 1);
  s.lineTo(r.left, r.top);
}

// Three maps of month against hour, one under the other. The cells show each share of their own
// hours and not of the year, so months with few points can be as dark as full ones.
void HourMapPage(const Page& p) {
  DrawingSurface& s = p.s;
  const ZoneAnalysis& zones = p.zones;
  PageTitleText(s, ReportPageKind::HourMap);
  struct Map {
    const char* title;
    // The position in ZoneTally::figures, in the same numbering as the percentage texts: 0
    // comfort, 2 cold, 3 heat.
    int figure;  // among the fifteen
    Rgb colour;
    const char* none;  // when no hour of the year is in it
  };
  const Map maps[] = {{"Conforto", 0, {0, 128, 0}, "Nenhuma hora do ano em conforto."},
                      {"Frio", 2, {0, 0, 255}, "Nenhuma hora do ano de frio (abaixo de 20 °C fora do conforto)."},
                      {"Calor", 3, {255, 0, 0}, "Nenhuma hora do ano de calor."}};
  // The 24 hours end at the right margin.
  const int cellW = 24, cellH = 15, left = ReportPageWidth - Left - 24 * cellW;
  // A map takes 12 x 15 + 70 = 250, so they start at 102, 352 and 602. The last scale is then at
  // 800 and the closing text at 828, which leaves it about four lines of 12 before the foot at
  // 880.
  int top = 102, belowScales = top;
  for (const Map& map : maps) {
    Text(s, HeadingFont, Left, top - 22, std::string(map.title) + " (% das horas de cada mês e hora)");
    for (int h = 0; h < 24; ++h) {
      // Every second hour is labelled, by its number from 1: column index 1 is "2" and the last is
      // "24".
      if (h % 2 == 1) Text(s, SmallFont, left + h * cellW + 4, top + 12 * cellH + 2, std::to_string(h + 1));
    }
    for (std::size_t m = 0; m < 12; ++m) {
      Text(s, SmallFont, Left, top + static_cast<int>(m) * cellH + 2, MonthAbbreviation(static_cast<int>(m) + 1));
      for (std::size_t h = 0; h < 24; ++h) {
        const Rect cell{left + static_cast<int>(h) * cellW, top + static_cast<int>(m) * cellH,
                        left + static_cast<int>(h + 1) * cellW, top + static_cast<int>(m + 1) * cellH};
        const ZoneTally& tally = zones.monthHours[m][h];
        // Grey marks a month and hour without points and keeps it apart from white, which means 0
        // %. It also avoids the division by zero below.
        if (tally.points == 0) {
          Box(s, cell, {230, 230, 230});
          continue;
        }
        Box(s, cell,
            Shade(map.colour, static_cast<double>(tally.figures[static_cast<std::size_t>(map.figure)]) / tally.points));
      }
    }
    s.setPen(Black, 0);
    // The frame runs one unit outside the cells at the top and left, and on their exclusive edge
    // at the right and bottom, so it covers none of them.
    s.moveTo(left - 1, top - 1);
    s.lineTo(left + 24 * cellW, top - 1);
    s.lineTo(left + 24 * cellW, top + 12 * cellH);
    s.lineTo(left - 1, top + 12 * cellH);
    s.lineTo(left - 1, top - 1);
    // A map that is white throughout would look unfinished, so it says in words that no hour
    // qualifies. With no points in the year the cells are grey and this stays silent.
    if (zones.year.points > 0 && zones.year.figures[static_cast<std::size_t>(map.figure)] == 0) {
      Text(s, TextFont, left + 20, top + 6 * cellH - 6, map.none);
    }
    // The scale: 0 to 100 % in steps of 20, and grey for no hours, each
    // swatch outlined so that 0 % shows on white paper.
    const int scaleY = top + 12 * cellH + 18;
    for (int pc = 0; pc <= 100; pc += 20) {
      // Swatches of 40 stand 60 apart, the last from 300 to 340, clear of the grey one at 370.
      const int x = left + pc * 3;
      Box(s, {x, scaleY, x + 40, scaleY + 10}, Shade(map.colour, pc / 100.0));
      Outline(s, {x, scaleY, x + 40, scaleY + 10});
      Text(s, SmallFont, x + 4, scaleY + 11, std::to_string(pc) + " %");
    }
    Box(s, {left + 370, scaleY, left + 410, scaleY + 10}, {230, 230, 230});
    Outline(s, {left + 370, scaleY, left + 410, scaleY + 10});
    Text(s, SmallFont, left + 414, scaleY, "sem horas");
    // Set anew for each map; the value left by the last one places the paragraph after the loop.
    belowScales = scaleY + 11 + SmallFont.height;
    top += 12 * cellH + 70;
  }
  // Under the last scale's labels, clear of them.
  int y = Paragraph(s, SmallFont, Left, belowScales + 6, TextWidth,
                    "Hora 1 termina à 1:00, na hora local do arquivo" +
                        (std::isfinite(p.facts.timeZone) ? " (" + UtcOffsetText(p.facts.timeZone) + ")" : std::string()) +
                        "; as médias mensais (modo 4) não entram no mapa.",
                    12);
  if (const std::string humid = HumidNote(p.climate.points); !humid.empty()) {
    Paragraph(s, SmallFont, Left, y, TextWidth, humid, 12);
  }
}

// The rules as the classifier's own lines, relative humidity in % as the
// other pages give it.
std::string RuleInPercent(std::string text) {
  // Works by exact wording and replaces the first match of each phrase. A line without them passes
  // unchanged, so if the classifier's phrases are reworded, these pairs must be too, or fractions
  // will appear on a page that speaks in percent.
  for (const auto& [from, to] : {std::pair<std::string, std::string>{"umidade relativa ≤ 0.8", "umidade relativa ≤ 80 %"},
                                 {"umidade relativa > 0.8", "umidade relativa > 80 %"},
                                 {"(fração, a 101325 Pa)", "(em %, a 101325 Pa)"}}) {
    if (const std::size_t at = text.find(from); at != std::string::npos) text.replace(at, from.size(), to);
  }
  return text;
}

void RulesPage(const Page& p) {
  DrawingSurface& s = p.s;
  PageTitleText(s, ReportPageKind::Rules);
  int y = 82;
  for (const std::string& line : ZoneRuleIntroduction()) {
    Text(s, SmallFont, Left, y, RuleInPercent(line));
    y += 12;
  }
  y += 4;
  for (const RuleLine& line : ZoneRuleLines()) {
    // The rules stop here and do not run into the foot: a line at 866 still ends at about 877,
    // above the rule at 880. Lines beyond that are not drawn, so a longer rule set needs a smaller
    // step.
    if (y > 866) break;
    // The depth of a rule becomes its indent, 14 units a level, which is how nested conditions are
    // told apart.
    Text(s, SmallFont, Left + 14 * line.depth, y, RuleInPercent(line.text));
    y += 10;
  }
}

// What each zone's strategy answers, in the zones' order.
constexpr std::array<const char*, ZoneCount> StrategyAnswers = {{
    "o ar de fora já é confortável: basta a edificação proteger do sol, da chuva e do vento forte.",
    "calor úmido: o movimento do ar (aberturas, ventilação cruzada) leva calor e umidade da pele.",
    "calor seco: a evaporação da água (vegetação, espelhos d'água, resfriadores) baixa a temperatura do ar.",
    "dias quentes e noites mais frescas: paredes e coberturas pesadas guardam o frescor da noite para o dia.",
    "calor ou umidade além do alcance das estratégias passivas: resfriamento ou desumidificação mecânicos.",
    "ar muito seco: umidificar o ar (água, vegetação); conta em Calor por estar acima de 20 °C.",
    "frio intenso (abaixo de 10.5 °C): aquecimento com energia, além dos ganhos solares.",
    "frio moderado (10.5 a 14 °C): captar o sol de inverno por aberturas e guardar o calor numa envoltória isolada.",
    "frio leve (14 a 20 °C): massa térmica com ganhos internos e solares leva o calor do dia para a noite.",
    "qualquer das duas serve: ventilação ou massa térmica para resfriamento.",
    "qualquer das três serve: ventilação, massa térmica ou resfriamento evaporativo.",
    "qualquer das duas serve: massa térmica ou resfriamento evaporativo.",
}};

// First the extremes found for each zone, then what its strategy answers. The first half follows
// the order of ZoneBoundsOnTheChart, the second the order of the zone enumeration, to which
// StrategyAnswers must keep.
void BoundsPage(const Page& p) {
  DrawingSurface& s = p.s;
  PageTitleText(s, ReportPageKind::Bounds);
  Text(s, SmallFont, Left, 82, "Extremos dos pontos da carta (0 a 50 °C, do ar seco à saturação) que o classificador põe em cada zona;");
  // The words "página anterior" rely on the rules page standing directly before this one, unlike
  // the references made with PageRef.
  Text(s, SmallFont, Left, 94, "umidade relativa e bulbo úmido a 101325 Pa. Uma zona não é um retângulo: veja as regras na página anterior.");
  const int columns[] = {Left, Left + 170, Left + 270, Left + 380, Left + 480};
  const char* headings[] = {"Zona", "Bulbo seco [°C]", "Razão de umidade [g/kg]", "Umidade relativa [%]", "Bulbo úmido [°C]"};
  int y = 120;
  for (int c = 0; c < 5; ++c) Text(s, SmallFont, columns[c], y, headings[c]);
  y += 18;
  const auto range = [](double low, double high, int decimals) {
    return Trim(FormatFixed(low, 0, decimals)) + " a " + Trim(FormatFixed(high, 0, decimals));
  };
  for (const ZoneBounds& z : ZoneBoundsOnTheChart()) {
    Text(s, SmallFont, columns[0], y, ZoneInfoOf(z.zone).reportLabel);
    // A zone that no point of the chart falls in has no extremes to print, so its minima and
    // maxima are left unread.
    if (!z.found) {
      Text(s, SmallFont, columns[1], y, "em nenhum ponto da carta");
    } else {
      Text(s, SmallFont, columns[1], y, range(z.minT, z.maxT, 2));
      // Ratios go from kg/kg to g/kg and, below, relative humidity from a fraction to percent.
      Text(s, SmallFont, columns[2], y, range(z.minW * 1000, z.maxW * 1000, 2));
      Text(s, SmallFont, columns[3], y, range(z.minRh * 100, z.maxRh * 100, 0));
      Text(s, SmallFont, columns[4], y, range(z.minTwb, z.maxTwb, 1));
    }
    y += 16;
  }
  y += 20;
  Text(s, HeadingFont, Left, y, "O que cada estratégia responde");
  y += 24;
  for (int z = 0; z < ZoneCount; ++z) {
    const ZoneInfo& info = ZoneInfoOf(static_cast<BioclimaticZone>(z));
    Text(s, TextFont, Left, y, info.reportLabel);
    // The answer sets the height of the row, as it may wrap; the label to its left stays on the
    // first line.
    y = Paragraph(s, SmallFont, Left + 190, y + 1, TextWidth - 190, StrategyAnswers[static_cast<std::size_t>(z)], 12) + 8;
  }
}

}  // namespace

// Flattens a load into plain facts so that the painters need not know about file kinds. Parts the
// file lacks stay empty or at their defaults, and the pages take an empty place as the sign that
// the file has no header.
ReportFacts MakeReportFacts(const std::string& path, int mode, const DayHourWindow& window,
                            const MonthRange& months, const LoadResult& load, const std::string& madeAt) {
  ReportFacts f;
  f.fileName = path;
  // An empty hash makes the foot print "não calculado".
  if (load.year != nullptr && !load.year->sha256.empty()) {
    f.sha256 = load.year->sha256;
    // The hash covers only the bytes read, so when reading stopped early it will not match one
    // taken over the whole file; the added words say so.
    if (!load.year->wholeFileRead) {
      f.sha256 += " (dos primeiros " + std::to_string(load.year->bytesRead) + " bytes, os que foram lidos)";
    }
  }
  f.format = KindName(load.kind);
  if (IsDatedKind(load.kind)) {
    const EpwLocation& p = load.location;
    const auto number = [](double x) { return std::isfinite(x) ? Number(x) : std::string("?"); };
    // place is the full description in one string with "(sem nome)" filled in, whereas placeName
    // below stays empty in that case and the pages supply those words themselves.
    f.place = (p.placeName().empty() ? std::string("(sem nome)") : p.placeName()) + ", WMO " +
              (p.wmo.empty() ? std::string("?") : p.wmo) + " (latitude " + number(p.latitude) + ", longitude " +
              number(p.longitude) + ", altitude " + number(p.elevationM) + " m";
    // The chart is drawn at 101325 Pa; the station's own pressure, where the
    // file gives it, tells how far the site is from that.
    if (const double pressure = load.year != nullptr ? load.year->meanStationPressurePa() : 0; pressure > 0) {
      f.place += ", pressão média da estação " + Trim(FormatFixed(pressure / 100.0, 0, 1)) + " hPa";
    }
    f.place += ")";
    f.placeName = p.placeName();
    f.stationFile = load.kind == ClimateFileKind::Station;
    f.wmo = p.wmo;
    f.latitude = p.latitude;
    f.longitude = p.longitude;
    f.elevationM = p.elevationM;
    f.timeZone = p.timeZone;
  }
  if (load.year != nullptr) {
    // Taken for any kind of file with a year, also one without a place; the pressure check and the
    // what-if column are built on it.
    f.stationPressurePa = load.year->meanStationPressurePa();
    // Where the data come from, as the file says it; the place and its
    // coordinates are the title's already. Whole lines: the box wraps them.
    if (IsDatedKind(load.kind)) f.provenance = ProvenanceDataLines(ProvenanceOf(*load.year), 4000);
  }
  // The mode's name as the dialog gives it, but mode 1 in words of its own.
  f.mode = "Modo " + std::to_string(mode) + " - " +
           (mode == 1 ? std::string("todas as 8760 horas do ano") : std::string(PlotModeName(mode)));
  while (!f.mode.empty() && f.mode.back() == ' ') f.mode.pop_back();
  // The ranges are added after the trailing blanks of the name are dropped, so the colon follows
  // the name directly. Mode 2 selects by months, days and hours, mode 3 by months alone, and other
  // modes add nothing.
  if (mode == 2) {
    f.mode += ": meses " + std::to_string(window.initialMonth) + " a " + std::to_string(window.finalMonth) +
              ", dias " + std::to_string(window.initialDay) + " a " + std::to_string(window.finalDay) +
              ", horas " + std::to_string(window.initialHour) + " a " + std::to_string(window.finalHour);
  } else if (mode == 3) {
    f.mode += ": meses " + std::to_string(months.initialMonth) + " a " + std::to_string(months.finalMonth);
  }
  f.warnings = SummariseClimateHealth(load.health, load.kind);
  // Added after the summary of the load's health, so it is the last of the warnings; the summary
  // page, which shows two, may leave it to the count.
  if (IsDatedKind(load.kind) && load.health.hoursWithoutPoint > 0) {
    f.warnings.push_back(std::to_string(load.health.hoursWithoutPoint) + " das 8760 horas ficaram sem ponto");
  }
  f.madeAt = madeAt;
  return f;
}

// Written in the local time zone of the machine. The form takes 16 characters for a four-digit
// year, well within the buffer.
std::string ReportTimeText(long long secondsSinceEpoch) {
  const std::time_t time = static_cast<std::time_t>(secondsSinceEpoch);
  std::tm local{};
  ::localtime_r(&time, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &local);
  return text;
}

namespace {

// The adaptive comfort of every hour of the same file: the chart, what it
// takes and how it meets the chart of the first pages, then the year's and
// each month's shares of both bands.
void AdaptivePage(const Page& p) {
  // The chart has a fixed place and the text starts at y = 562 below it; from there the table of
  // months moves with the length of the two paragraphs.
  DrawingSurface& s = p.s;
  const ReportAdaptive* adaptive = p.adaptive;
  PageTitleText(s, ReportPageKind::Adaptive);
  // Without an analysis the page still exists, with its title and two lines of explanation. The
  // foot is drawn by PaintReportPage after this return, so the page count holds.
  if (adaptive == nullptr) {
    Text(s, TextFont, Left, 100, "As horas do arquivo não puderam ser lidas para esta análise:");
    Text(s, TextFont, Left, 118, "veja termalis-cli adaptive.");
    return;
  }
  const AdaptiveResult& result = adaptive->result;
  const AdaptiveOptions& options = result.options;
  {
    OffsetSurface chart(s, Left, 76);
    const AdaptiveChartStyle style{
        true, "Média predominante da temperatura externa (" + std::to_string(options.days) + " dias) [°C]"};
    PaintAdaptiveChart(chart, {adaptive->hours, result, ""}, style);
  }
  int y = 562;
  std::string method = "ANSI/ASHRAE 55-2020, método adaptativo (as mesmas constantes da edição 2017): a média "
                       "predominante é a média simples das médias diárias dos " +
                       std::to_string(options.days) +
                       " dias anteriores (no início do ano, os do fim do mesmo ano); temperatura de conforto = 0.31 × "
                       "média + 17.8 °C; aceitabilidade de 80 % de ± 3.5 K e de 90 % de ± 2.5 K em torno dela, para "
                       "médias de 10 a 33.5 °C.";
  // No value for this air speed counts as no raise, and the sentence for still air is used.
  if (const double raise = AirSpeedRaise(options.airSpeed).value_or(0); raise > 0) {
    method += " Com o ar a " + Trim(FormatFixed(options.airSpeed, 0, 1)) + " m/s, os limites superiores sobem " +
              Trim(FormatFixed(raise, 0, 1)) + " K acima de 25 °C (faixa verde).";
  } else {
    method += " Ar parado: sem o acréscimo da velocidade do ar nos limites superiores.";
  }
  y = Paragraph(s, SmallFont, Left, y, TextWidth, method, 12) + 4;
  const ZoneFigures& year = p.zones.year;
  // Band 0 is the one of 80 %, the share the comparison with the chart's comfort zone speaks of.
  const std::string within = Tenths(VerdictShare(result.year, 0, HourVerdict::Within));
  y = Paragraph(s, SmallFont, Left, y, TextWidth,
                "Como ler ao lado da " + PageRef(ReportPageKind::Chart) + ": lá, " + year.texts[0] +
                    " % das horas estão na Zona de Conforto da carta; aqui, " + within +
                    " % dentro da faixa de 80 %. Não se contradizem: a carta julga o ar externo como é, com sua "
                    "umidade; este método toma o bulbo seco externo como a temperatura operativa de um interior sem "
                    "climatização, com ocupantes adaptados aos dias anteriores, e não olha a umidade. A faixa é "
                    "interna: diz quanto do ano uma edificação sombreada e ventilada pode ser aceitável, não que o ar "
                    "de fora seja confortável.",
                12) + 6;
  // Month, hours, then within, below and above each band, and out of the model's range.
  const int columnX[] = {Left, Left + 40, Left + 95, Left + 150, Left + 205, Left + 275, Left + 330, Left + 385, Left + 460};
  const AdaptiveModelInfo& info = AdaptiveModelInfoOf(options.model);
  Text(s, SmallFont, columnX[2], y, std::string(info.bands[0].label));
  Text(s, SmallFont, columnX[5], y, std::string(info.bands[1].label));
  y += 12;
  const char* heads[] = {"Mês", "Horas", "Dentro", "Abaixo", "Acima", "Dentro", "Abaixo", "Acima", "Fora do modelo"};
  for (std::size_t c = 0; c < std::size(heads); ++c) Text(s, SmallFont, columnX[c], y, heads[c]);
  s.setPen(Black, 0);
  s.moveTo(Left, y + 12);
  s.lineTo(ReportDrawingArea.right - 1, y + 12);
  y += 15;
  const auto row = [&](const std::string& name, const AdaptivePeriod& period) {
    Text(s, SmallFont, columnX[0], y, name);
    Text(s, SmallFont, columnX[1], y, std::to_string(period.analysed()));
    // The order has to match the headings within each band: within, below, above.
    const HourVerdict verdicts[] = {HourVerdict::Within, HourVerdict::TooCold, HourVerdict::TooHot};
    for (int band = 0; band < 2; ++band) {
      for (std::size_t v = 0; v < 3; ++v) {
        // Columns 2 to 4 belong to band 0 and 5 to 7 to band 1: band 1 with v = 2 gives 2 + 3 + 2
        // = 7.
        Text(s, SmallFont, columnX[2 + band * 3 + static_cast<int>(v)], y,
             Tenths(VerdictShare(period, band, verdicts[v])) + " %");
      }
    }
    // One column serves both bands and is read from band 0.
    Text(s, SmallFont, columnX[8], y, Tenths(VerdictShare(period, 0, HourVerdict::OutOfRange)) + " %");
    y += 12;
  };
  for (std::size_t m = 0; m < 12; ++m) row(MonthAbbreviation(static_cast<int>(m) + 1), result.months[m]);
  row("Ano", result.year);
}

// The bioclimatic zone of the year's climate, why, how sure, and the year's
// strategies beside it.
void ZoningPage(const Page& p) {
  DrawingSurface& s = p.s;
  const ReportAdaptive* year = p.adaptive;
  const ZoneAnalysis& zones = p.zones;
  PageTitleText(s, ReportPageKind::Zoning);
  // An analysis whose zone is empty is treated like a missing one; nothing below could be said
  // without the zone.
  if (year == nullptr || year->zone.zone.empty()) {
    Text(s, TextFont, Left, 100, "As horas do arquivo não puderam ser lidas para esta análise:");
    Text(s, TextFont, Left, 118, "veja termalis-cli zoning.");
    return;
  }
  const BioclimaticZone2024& zone = year->zone;
  Text(s, TitleFont, Left, 88, "Zona " + zone.zone + ": zona " + std::to_string(zone.number) + ", " +
                                   std::string(zone.letterMeaning));
  int y = 126;
  // Cuts a text that is too long and does not wrap it, so a call moves y by exactly its step and
  // the layout can be reckoned from the number of lines.
  const auto line = [&](const FontRequest& font, const std::string& text, int step) {
    Text(s, font, Left, y, FittedText(text, font, ReportDrawingArea.right - 1 - Left));
    y += step;
  };
  line(TextFont, "Médias de " + std::to_string(year->means.hours) + " horas: bulbo seco " +
                     FormatFixed(year->means.dryBulb, 0, 2) + " °C, umidade relativa " +
                     FormatFixed(year->means.relativeHumidity, 0, 2) + " %.", 24);
  line(HeadingFont, "O que decidiu a zona", 22);
  for (const ZoneCriterion& c : zone.criteria) line(TextFont, ZoneCriterionText(c), 18);
  if (!zone.placeKnown) line(TextFont, "O arquivo não dá o local: R ou M não pode ser decidido, e a zona é dada como M.", 18);
  // The reference city is optional, and its line is left out when there is none.
  if (zone.nearestReference) {
    line(TextFont, "Cidade de referência da zona: " + std::string(zone.nearestReference->name) + " (" +
                       FormatFixed(zone.nearestReference->dryBulb, 0, 2) + " °C, " +
                       FormatFixed(zone.nearestReference->relativeHumidity, 0, 2) + " %).", 18);
  }
  y += 10;
  line(HeadingFont, "ABNT NBR 15575-1:2021", 22);
  line(TextFont, "Intervalo " + std::to_string(zone.interval15575) + "; horas ocupadas em conforto com " +
                     std::string(zone.band15575) + ".", 28);
  line(HeadingFont, "Estratégias da carta no ano (percentagem das horas)", 22);
  const auto& entries = PercentageEntries();
  const int top = y;
  for (std::size_t k = 0; k < entries.size(); ++k) {
    if (k == 4) continue;  // the comfort zone again
    const int column = k < 10 ? 0 : 1;
    // Closes the gap left by index 4: indices 0 to 3 take rows 0 to 3, 5 to 9 take rows 4 to 8,
    // and from 10 the second column starts again at row 0.
    const int row = k < 4 ? static_cast<int>(k) : k < 10 ? static_cast<int>(k) - 1 : static_cast<int>(k) - 10;
    const int x = Left + column * 300;
    Text(s, TextFont, x, top + row * 18, entries[k].label);
    Text(s, TextFont, x + 210, top + row * 18, zones.year.texts[k] + " %");
  }
  // Nine rows is the height of the longer, left column. The loop places rows from top and leaves y
  // alone, so it is set here.
  y = top + 9 * 18 + 16;
  line(HeadingFont, "Diretrizes construtivas da zona", 22);
  line(TextFont, "Nenhuma fonte pública conferida dá as diretrizes (aberturas, sombreamento, paredes e", 16);
  line(TextFont, "coberturas) das zonas de 2024; consulte a ABNT NBR 15220-3:2024.", 28);
  line(HeadingFont, "Como ler esta zona", 22);
  // Broken into lines by hand, because line would cut a longer text in its middle.
  for (const char* text : {
           "É a zona do clima deste arquivo, não a zona oficial do município, que a norma lista na",
           "ABNT TR 15220-3-1. A norma deriva as zonas de cargas térmicas e horas em conforto; estes",
           "critérios são o resumo publicado da sua Tabela A.2, sobre duas médias anuais, e um ano perto",
           "de um limite pode caber na zona vizinha. Não conferidos na norma: o inverno da zona 1",
           "(entre 27.2° S e 30° S abaixo de 17.0 °C, ou ao sul de 30° S abaixo de 18.5 °C) e as faixas",
           "dos intervalos da NBR 15575.",
       }) {
    line(SmallFont, text, 14);
  }
}

}  // namespace

// Null means the hours cannot be analysed, for want of a year or because it did not load properly;
// the adaptive and zoning pages then say so. The steps build on each other: the result needs the
// hours and the zone needs the means.
std::unique_ptr<ReportAdaptive> AdaptiveForReport(const ClimateYear* year, const AdaptiveOptions& options) {
  if (year == nullptr || year->status != LoadStatus::Ok) return nullptr;
  auto adaptive = std::make_unique<ReportAdaptive>();
  adaptive->hours = DryBulbsOf(*year);
  adaptive->result = AnalyseAdaptiveComfort(adaptive->hours, options);
  adaptive->means = AnnualMeansOf(*year);
  adaptive->zone = BioclimaticZoneOf(*year, adaptive->means);
  return adaptive;
}

void PaintReportPage(DrawingSurface& surface, int page, const ChartGridTables& tables,
                     const ClimateData& climate, const ReportFacts& facts, const ReportAdaptive* adaptive) {
  // Returns before save, so a page out of range leaves the surface as it was, without even a foot.
  if (page < 0 || page >= ReportPageCount) return;
  // Paired with the restore at the end: pens, fonts and brushes set by the painters do not reach
  // the caller. A painter may return early, but only to this function.
  surface.save();
  surface.setTextBackground(false, White);
  surface.setPen(Black, 0);
  // Counted on each call, whichever page is drawn. The object must outlive p, which holds a
  // reference to it.
  const auto zones = std::make_unique<ZoneAnalysis>(AnalyseZones(climate.points));
  const Page p{surface, tables, climate, facts, adaptive, *zones};
  // The position in ReportPages decides what is drawn, so pages are reordered in that table and
  // not here; a new kind needs its own case.
  switch (ReportPages[static_cast<std::size_t>(page)].kind) {
    case ReportPageKind::Summary: SummaryPage(p); break;
    case ReportPageKind::Climate:
      // The climate page takes the year by pointer and copes with null; the provenance is read
      // only from a year that exists.
      PaintClimatePage(surface, climate.year.get(), climate.year ? ProvenanceOf(*climate.year) : ClimateProvenance{});
      break;
    case ReportPageKind::Chart: ChartPage(p); break;
    case ReportPageKind::Monthly: MonthlyPage(p); break;
    case ReportPageKind::HourMap: HourMapPage(p); break;
    case ReportPageKind::Rules: RulesPage(p); break;
    case ReportPageKind::Bounds: BoundsPage(p); break;
    case ReportPageKind::Adaptive: AdaptivePage(p); break;
    case ReportPageKind::Zoning: ZoningPage(p); break;
  }
  // Drawn for every kind of page, after its contents, from the point count of the chart.
  Foot(surface, page, facts, climate.points.pointCount, climate.monthlyMeansPlotted);
  surface.restore();
}

}  // namespace termalis
