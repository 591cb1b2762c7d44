// termalis-cli compare: the percentages of two climates side by side.

#include <algorithm>
#include <array>
#include <memory>
#include <ostream>

#include "Commands.h"
#include "ClimateOptions.h"
#include "AssessmentText.h"
#include "JsonText.h"
#include "analysis/ClimateColumns.h"
#include "TableWriter.h"
#include "bioclimatic/ZoneTables.h"
#include "climate/LoadClimate.h"
#include "common/NumberText.h"

namespace termalis::cli {
namespace {

// Assesses two climate files in one mode and prints their percentages for the year beside each
// other with B - A. RunCompare checks the words first, then loads A and B in turn into an array of
// two assessments, whose order (0 is A, 1 is B) fixes the sign of the difference. The array then
// goes out as aligned text, as JSON, or as a table for the two CSV forms. Each of the three forms
// computes the difference itself from the numeric percentages, so a change to that rule has to be
// made in all of them.
constexpr const char* CompareHelp =
    "Uso: termalis-cli compare A B [--mode 1|2|3|4|5] [--months M1 M2] [--days D1 D2]\n"
    "                          [--hours H1 H2] [--format text|json|csv|csv-pt]\n"
    "\n"
    "Analisa os dois arquivos climáticos (colunas fixas ou EPW) no mesmo modo e mostra as\n"
    "quinze porcentagens lado a lado com a diferença B - A, por exemplo o clima de hoje (A)\n"
    "e um ano de clima futuro (B). Modos, parâmetros e formatos como em termalis-cli analyse.\n";

// The mode and the monthlyMeans wording are taken from A alone, since ReadBothClimates reads both
// sides in the same mode.
void PrintText(const ClimateAssessment& a, const ClimateAssessment& b, std::ostream& out) {
  const auto& entries = PercentageEntries();
  PrintFileLines(a, out, "A: ");
  PrintFileLines(b, out, "B: ");
  out << "Modo: " << a.mode << " - " << PlotModeName(a.mode) << "\n";
  out << (a.monthlyMeans ? "Pontos: A " : "Horas analisadas: A ") << a.zones.year.points << ", B "
      << b.zones.year.points << "\n\n";
  // The two blanks after A and after B stand where the rows below print " %", so the widths 34, 5,
  // 6 and 7 have to change here and there together.
  out << "  " << PaddedLabel("", 34) << RightAligned("A", 5) << "  " << RightAligned("B", 6) << "  "
      << RightAligned("B - A", 7) << "\n";
  for (const TextRow& row : TextRows()) {
    // A negative index marks a heading, which has no figure; it must be skipped before the index
    // is cast to an unsigned type.
    if (row.index < 0) {
      out << row.heading << "\n";
      continue;
    }
    const auto k = static_cast<std::size_t>(row.index);
    // The difference comes from percent, not from the printed texts, so it need not equal the
    // difference of the two figures shown.
    out << "  " << PaddedLabel(entries[k].label, 34) << RightAligned(a.zones.year.texts[k], 5) << " %"
        << RightAligned(b.zones.year.texts[k], 6) << " %"
        << RightAligned(SignedTenths(b.zones.year.percent[k] - a.zones.year.percent[k]), 7) << " %\n";
  }
}

Json SideJson(const ClimateAssessment& r) {
  const ZoneFigures& year = r.zones.year;
  Json json = {{"file", r.file}, {"points", year.points}, {"format", KindKey(r.kind)}};
  AddPlaceJson(r, json);
  json["counts"] = CountsJson(year.zones);
  json["percent"] = PercentJson(year.percent, year.points);
  return json;
}

void PrintJson(const ClimateAssessment& a, const ClimateAssessment& b, std::ostream& out) {
  const ZoneFigures &yearA = a.zones.year, &yearB = b.zones.year;
  ZonePercentages difference{};
  // With 20.0 in A and 12.5 in B the entry is -7.5: a negative figure means a smaller share in B.
  for (std::size_t k = 0; k < difference.size(); ++k) difference[k] = yearB.percent[k] - yearA.percent[k];
  // The smaller point count goes with the difference: with 8760 points in A and 0 in B,
  // PercentJson is given 0, as it is for the empty side.
  WriteJson({{"mode", a.mode},
             {"monthlyMeans", a.monthlyMeans},
             {"a", SideJson(a)},
             {"b", SideJson(b)},
             {"difference", PercentJson(difference, std::min(yearA.points, yearB.points))}},
            out);
}

// One row per figure: its name, its label, A, B and B - A; a side without
// points has no percentages, and then there is no difference either.
Table CompareTable(const ClimateAssessment& a, const ClimateAssessment& b) {
  const auto& entries = PercentageEntries();
  const ZoneFigures &yearA = a.zones.year, &yearB = b.zones.year;
  // An absent cell keeps a year without points apart from a year in which the figure really is 0.
  const auto side = [](const ZoneFigures& year, std::size_t k) {
    return year.points > 0 ? TableCell::Decimal(year.percent[k]) : TableCell::Absent();
  };
  Table table;
  table.columns = {"key", "label", "a", "b", "difference"};
  for (std::size_t k = 0; k < entries.size(); ++k) {
    // The cells must follow the order of the columns above. One index k serves the key, the label
    // and both percentages, so those lists have to stay in the same order.
    table.rows.push_back({TableCell::Text(FigureKey(static_cast<int>(k))), TableCell::Text(std::string(entries[k].label)),
                          side(yearA, k), side(yearB, k),
                          yearA.points > 0 && yearB.points > 0 ? TableCell::Decimal(yearB.percent[k] - yearA.percent[k])
                                                               : TableCell::Absent()});
  }
  return table;
}

// The words are ignored, as the options do not depend on them. --out is not listed because
// RunCommand adds it for a command with printsToOut.
std::vector<OptionSpec> CompareOptions(const std::vector<std::string>&) {
  std::vector<OptionSpec> specs = ClimateOptionSpecs();
  specs.push_back({"--format", 1});
  return specs;
}

// The usage fault of the words, if any; sets the mode and the format.
std::optional<std::string> CompareUsageProblem(const ParsedArguments& parsed, int& mode, OutputFormat& format) {
  // Only the first fault is reported: the file count, then the climate options, then the format.
  if (parsed.positional.size() != 2) return "informe dois arquivos climáticos, A e B";
  if (auto problem = ClimateUsageProblem(parsed, mode)) return problem;
  return FormatUsageProblem(parsed, ReportFormats, format);
}

// Reads A, then B, into their reports. Returns ExitOk, or the exit code of
// the first that could not be read after writing why to err.
int ReadBothClimates(const CommandContext& context, int mode, std::array<ClimateAssessment, 2>& reports) {
  // One climate at a time: each ClimateData holds 81 KB of points.
  for (std::size_t i = 0; i < 2; ++i) {
    // Made afresh on each pass, so nothing of A is left over when B is read. Both are released at
    // the end of the pass, so the assessment must not point into them.
    auto climate = std::make_unique<ClimateData>();
    auto load = std::make_unique<LoadResult>();
    const std::string& path = context.parsed.positional[i];
    // A failure on A returns before B is read.
    if (const int code =
            LoadClimateFromArguments(context, mode, path, *climate, load.get());
        code != ExitOk) {
      return code;
    }
    reports[i] = MakeClimateAssessment(path, mode, *climate, *load);
  }
  return ExitOk;
}

void PrintComparison(const std::array<ClimateAssessment, 2>& reports, OutputFormat format, std::ostream& out) {
  if (format == OutputFormat::Json) {
    PrintJson(reports[0], reports[1], out);
  } else if (format == OutputFormat::Csv || format == OutputFormat::CsvPortuguese) {
    WriteTable(CompareTable(reports[0], reports[1]), format, out);
  } else {
    PrintText(reports[0], reports[1], out);
  }
}

// Usage faults are found before any file is read, and the comparison is printed only when both
// climates are loaded. With --out, a failed read that printed nothing leaves the old file in
// place.
int RunCompare(const CommandContext& context) {
  int mode = 1;
  OutputFormat format = OutputFormat::Text;
  if (auto problem = CompareUsageProblem(context.parsed, mode, format)) return context.usage(*problem);
  std::array<ClimateAssessment, 2> reports;
  if (const int code = ReadBothClimates(context, mode, reports); code != ExitOk) return code;
  PrintComparison(reports, format, context.out);
  return ExitOk;
}

}  // namespace

// The declaration in Commands.h gives this const object external linkage, and constinit has it
// ready before any dynamic initialisation that might use it.
constinit const Command CompareEntry = {
    .name = "compare",
    .summary = "as porcentagens de dois arquivos climáticos lado a lado, com a diferença",
    .help = CompareHelp,
    .options = CompareOptions,
    .run = RunCompare,
    .printsToOut = true,
};

}  // namespace termalis::cli
