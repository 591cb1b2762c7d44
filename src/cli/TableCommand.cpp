// termalis-cli table: the assessment of many climate files, one row each.

#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cerrno>
#include <memory>
#include <mutex>
#include <ostream>
#include <sstream>
#include <string_view>
#include <system_error>
#include <thread>

#include "Commands.h"
#include "ClimateOptions.h"
#include "AssessmentText.h"
#include "bioclimatic/BioclimaticZoning.h"
#include "analysis/ClimateColumns.h"
#include "analysis/FolderWalk.h"
#include "analysis/ParallelWork.h"
#include "TableWriter.h"
#include "climate/Calendar.h"
#include "climate/ClimateArchive.h"
#include "climate/LoadClimate.h"
#include "common/NumberText.h"
#include "common/SystemError.h"
#include "common/Utf8.h"

namespace termalis::cli {
namespace {

constexpr const char* TableHelp =
    "Uso: termalis-cli table CAMINHO... [--recursive] [--mode 1|2|3|4|5] [--months M1 M2]\n"
    "                        [--days D1 D2] [--hours H1 H2] [--by-month] [--jobs N]\n"
    "                        [--format text|json|csv|csv-pt]\n"
    "\n"
    "Analisa muitos arquivos climáticos (colunas fixas, EPW, EPW num .zip ou arquivos horários\n"
    "de estação automática do INMET) no mesmo modo e dá uma linha por arquivo: o arquivo, o\n"
    "formato, o local e o código WMO (do cabeçalho), as horas analisadas, a contagem de cada\n"
    "problema do arquivo (veja termalis-cli check) e as quinze porcentagens. Com --by-month,\n"
    "uma linha por arquivo e mês, entre os pontos do mês.\n"
    "\n"
    "Cada CAMINHO é um arquivo, sempre lido, ou uma pasta, da qual se leem os arquivos\n"
    "terminados em .TRY, .epw, .zip ou .csv, em maiúsculas ou minúsculas (um .csv só se for de\n"
    "estação do INMET; --recursive inclui as subpastas). Um .zip de estações do INMET, como o\n"
    "do ano inteiro, dá uma linha por estação (ARQUIVO.zip:MEMBRO). As linhas saem\n"
    "na ordem dos caminhos. Os arquivos são analisados em paralelo, em --jobs N de cada vez\n"
    "(padrão: um por processador). Um arquivo que não pode ser lido tem uma linha com o erro,\n"
    "os outros seguem, e o comando termina com o código 1.\n"
    "\n"
    "Modos, parâmetros e formatos como em termalis-cli analyse; json dá um registro por\n"
    "linha. Num terminal, a saída de erros mostra o andamento.\n";

// What is kept of one file: its row, not its points.
struct FileRow {
  std::string path;
  int code = ExitOk;
  std::string error;     // why it could not be analysed; empty when it was
  std::string messages;  // its warnings (and error) for stderr, in order
  ClimateFileKind kind = ClimateFileKind::FixedColumn;
  std::string place, wmo;
  // The site, from the header and the rows; NaN (0 for the pressure) when not given.
  double latitude = EpwLocation::NotRead, longitude = EpwLocation::NotRead, elevation = EpwLocation::NotRead;
  double stationPressurePa = 0;
  std::string zone2024;   // NBR 15220-3:2024, of the year's annual means
  int interval15575 = 0;  // NBR 15575-1:2021; 0 when not zoned
  std::array<long long, ClimateProblemCount> health{};
  ZoneFigures year;
  std::array<ZoneFigures, 12> months;
};

bool IsCsvName(std::string_view name) {
  return name.size() > 4 && (name.ends_with(".csv") || name.ends_with(".CSV"));
}

bool IsClimateFileName(std::string_view name) {
  const std::size_t dot = name.rfind('.');
  if (dot == std::string_view::npos || dot == 0) return false;
  const std::string_view extension = name.substr(dot);
  return extension == ".TRY" || extension == ".try" || extension == ".epw" || extension == ".EPW" ||
         extension == ".zip" || extension == ".ZIP" || IsCsvName(name);
}

std::string FolderProblem(const std::string& folder, int errorNumber) {
  std::string cause;
  if (errorNumber == EACCES) {
    cause = "sem permissão de leitura";
  } else if (errorNumber == FolderMovedDuringWalk) {
    cause = "mudou de lugar durante a leitura; as pastas restantes dela não foram lidas";
  } else {
    cause = "não pôde ser lida (" + SystemErrorText(errorNumber) + ")";
  }
  return "Pasta " + folder + ": " + cause;
}

// A file to analyse (a station of a .zip of them), or a folder that could
// not be read, with why.
struct Entry {
  std::string path;
  std::string folderError;
  std::string station;  // the member of a .zip of station files
};

// What was gathered: the entries, and the .csv files of the folders that are
// no station files, left out.
struct Gathered {
  std::vector<Entry> entries;
  long long otherCsv = 0;
  std::string firstOtherCsv;
};

// The file's entries: one per station of a .zip of them, else the file.
void AddFile(const std::string& path, std::vector<Entry>& entries) {
  const std::vector<std::string> stations = StationsInArchiveFile(path);
  if (stations.empty()) entries.push_back({path, "", ""});
  for (const std::string& station : stations) entries.push_back({path, "", station});
}

// The files the paths name, and the folders that could not be read (each
// with a row of its own, the walk going on past it), sorted by path, each
// file once. A .csv of a folder is taken only if it is a station file.
Gathered GatherFiles(const std::vector<std::string>& paths, bool recursive) {
  Gathered gathered;
  std::vector<Entry>& entries = gathered.entries;
  const FolderWalkVisitor visitor{
      .wanted = [](std::string_view name) { return IsClimateFileName(name); },
      .file =
          [&](const std::string& path) {
            if (IsCsvName(path) && !IsStationFileAt(path)) {
              if (gathered.otherCsv++ == 0) gathered.firstOtherCsv = path;
              return;
            }
            AddFile(path, entries);
          },
      .unreadable = [&](const std::string& folder,
                        int errorNumber) { entries.push_back({folder, FolderProblem(folder, errorNumber), ""}); },
  };
  for (const std::string& path : paths) {
    if (IsFolder(path)) {
      WalkFolder(path, recursive, visitor);
    } else {
      AddFile(path, entries);
    }
  }
  std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
    return a.path != b.path ? a.path < b.path : a.folderError < b.folderError;
  });
  entries.erase(std::unique(entries.begin(), entries.end(),
                            [](const Entry& a, const Entry& b) {
                              return a.path == b.path && a.folderError == b.folderError && a.station == b.station;
                            }),
                entries.end());
  return gathered;
}

// An archive a worker holds, read once for all its stations that come to it.
struct HeldArchive {
  std::string path;
  std::optional<std::string> bytes;
};

FileRow AnalyseFile(const ParsedArguments& parsed, int mode, const Entry& entry, ClimateData& climate,
                    const std::locale& locale, HeldArchive& held) {
  FileRow row;
  const std::string& path = entry.path;
  row.path = entry.station.empty() ? path : path + ":" + entry.station;
  std::ostringstream messages;
  messages.imbue(locale);
  ClimateRequest request = ClimateRequestOf(parsed, mode, path);
  LoadedRequest loaded;
  if (!entry.station.empty()) {
    request.station = entry.station;
    if (held.path != path) held = {path, ReadArchiveFile(path)};
  }
  if (!entry.station.empty() && held.bytes && !CheckModeFields(request).refusal) {
    ClimateYearReading reading;
    reading.year = request.year;
    reading.station = request.station;
    auto year = std::make_shared<const ClimateYear>(ReadClimateArchiveYear(*held.bytes, path, reading));
    loaded = PlotClimateRequest(std::move(year), request, climate);
  } else {
    loaded = LoadClimateRequest(request, climate);
  }
  row.code = ReportClimateLoad(loaded, row.path, {messages, "table"});
  row.messages = messages.str();
  if (row.code != ExitOk) {
    row.error = loaded.message;
    return row;
  }
  const LoadResult& load = loaded.result;
  const ClimateAssessment report = MakeClimateAssessment(row.path, mode, climate, load);
  row.kind = report.kind;
  if (IsDatedKind(report.kind)) {
    row.place = report.location.placeName();
    row.wmo = report.location.wmo;
    row.latitude = report.location.latitude;
    row.longitude = report.location.longitude;
    row.elevation = report.location.elevationM;
    row.stationPressurePa = report.stationPressurePa;
  }
  if (load.year) {
    const BioclimaticZone2024 zone = BioclimaticZoneOf(*load.year);
    row.zone2024 = zone.zone;
    row.interval15575 = zone.interval15575;
  }
  row.health = load.health.count;
  row.year = report.zones.year;
  row.months = report.zones.months;
  return row;
}

// The progress line of a terminal: files done of all, rate and time left,
// rewritten in place. It goes to the terminal itself, never into the output.
class Progress {
public:
  Progress(std::size_t total, bool shown) : total_(total), shown_(shown) {}

  void update(std::size_t done) {
    if (!shown_) return;
    const auto now = std::chrono::steady_clock::now();
    if (done < total_ && now - drawn_ < std::chrono::milliseconds(100)) return;
    drawn_ = now;
    const double seconds = std::chrono::duration<double>(now - start_).count();
    const double rate = seconds > 0 ? static_cast<double>(done) / seconds : 0;
    std::string line = "\rarquivos: " + std::to_string(done) + " de " + std::to_string(total_);
    if (rate > 0) {
      const auto left = static_cast<long long>(static_cast<double>(total_ - done) / rate + 0.5);
      line += " (" + FormatFixed(rate, 0, 1) + " por segundo, faltam " + std::to_string(left) + " s)";
    }
    write(line + "\033[K");
    visible_ = true;
  }
  // Before other text on the terminal: the line is wiped, drawn again later.
  void clear() {
    if (!shown_ || !visible_) return;
    write("\r\033[K");
    visible_ = false;
  }

private:
  static void write(const std::string& text) {
    std::size_t at = 0;
    while (at < text.size()) {
      const ssize_t n = ::write(STDERR_FILENO, text.data() + at, text.size() - at);
      if (n <= 0) return;
      at += static_cast<std::size_t>(n);
    }
  }
  std::size_t total_;
  bool shown_;
  bool visible_ = false;
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
  std::chrono::steady_clock::time_point drawn_{};
};

std::string FormatName(const FileRow& row) { return KindKey(row.kind); }

// What the words ask for, once they are checked.
struct TableRequest {
  int mode = 1;
  OutputFormat format = OutputFormat::Text;
  std::size_t jobs = 1;
  bool byMonth = false, recursive = false;
};

std::vector<std::string> RowColumns(const TableRequest& request) {
  std::vector<std::string> columns = {"file", "format", "place", "wmo"};
  if (request.byMonth) columns.push_back("month");
  columns.push_back("points");
  for (const std::string& name : HealthColumns()) columns.push_back(name);
  for (const std::string& name : FigureColumns()) columns.push_back(name);
  columns.push_back("error");
  // The site, after what the table always had.
  for (const char* name : {"latitude", "longitude", "elevation", "stationPressure"}) columns.push_back(name);
  // The year's bioclimatic zone and NBR 15575 interval, from its annual means.
  for (const char* name : {"zone2024", "nbr15575Interval"}) columns.push_back(name);
  return columns;
}

// The lines of one file: one, or one per month.
std::vector<std::vector<TableCell>> RowCells(const FileRow& row, const TableRequest& request, std::size_t width) {
  const auto text = [](const std::string& value) {
    return value.empty() ? TableCell::Absent() : TableCell::Text(value);
  };
  std::vector<std::vector<TableCell>> lines;
  const auto line = [&](int month, const ZoneFigures& part) {
    std::vector<TableCell> cells = {TableCell::Text(row.path)};
    if (row.error.empty()) {
      cells.push_back(TableCell::Text(FormatName(row)));
      cells.push_back(text(row.place));
      cells.push_back(text(row.wmo));
      if (request.byMonth) cells.push_back(TableCell::Whole(month));
      cells.push_back(TableCell::Whole(part.points));
      for (const long long count : row.health) cells.push_back(TableCell::Whole(count));
      AppendFigureCells(cells, part.percent, part.points);
    }
    cells.resize(width - 7);
    cells.push_back(text(row.error));
    cells.push_back(TableCell::Decimal(row.latitude));
    cells.push_back(TableCell::Decimal(row.longitude));
    cells.push_back(TableCell::Decimal(row.elevation));
    cells.push_back(row.stationPressurePa > 0 ? TableCell::Decimal(row.stationPressurePa) : TableCell::Absent());
    cells.push_back(text(row.zone2024));
    cells.push_back(row.interval15575 > 0 ? TableCell::Whole(row.interval15575) : TableCell::Absent());
    lines.push_back(std::move(cells));
  };
  if (!request.byMonth || !row.error.empty()) {
    line(0, row.year);
  } else {
    for (std::size_t m = 0; m < 12; ++m) line(static_cast<int>(m + 1), row.months[m]);
  }
  return lines;
}

// The text table: a line per file (and month), the fifteen figures in the
// report's order truncated to tenths as the report shows them. A name's
// control characters are shown as escapes, never sent to the terminal.
class TextTable {
public:
  TextTable(const TableRequest& request, std::size_t fileWidth) : request_(request), fileWidth_(fileWidth) {
    for (const TextRow& row : TextRows()) {
      if (row.index >= 0) figures_.push_back(row.index);
    }
  }

  void header(std::ostream& out) const {
    out << "Modo: " << request_.mode << " - " << PlotModeName(request_.mode) << "\n\n";
    out << PaddedLabel("Arquivo", fileWidth_) << "  " << PaddedLabel("Formato", 7) << "  " << PaddedLabel("WMO", 6);
    if (request_.byMonth) out << "  Mês";
    out << "  Horas  Problemas";
    for (const int k : figures_) out << "  " << PaddedLabel(label(k), width(k));
    out << "\n";
  }

  void write(const FileRow& row, std::ostream& out) const {
    if (!row.error.empty()) {
      out << PaddedLabel(EscapeControls(row.path), fileWidth_) << "  erro: " << EscapeControls(row.error) << "\n";
      return;
    }
    long long problems = 0;
    for (const long long count : row.health) problems += count;
    const auto line = [&](int month, const ZoneFigures& part) {
      out << PaddedLabel(EscapeControls(row.path), fileWidth_) << "  "
          << PaddedLabel(row.kind == ClimateFileKind::FixedColumn ? "colunas" : row.kind == ClimateFileKind::Epw ? "EPW" : "INMET", 7) << "  "
          << PaddedLabel(row.wmo.empty() ? "-" : row.wmo, 6);
      if (request_.byMonth) out << "  " << PaddedLabel(MonthAbbreviation(month), 3);
      out << "  " << RightAligned(std::to_string(part.points), 5) << "  " << RightAligned(std::to_string(problems), 9);
      for (const int k : figures_) {
        const std::string value = part.points > 0 ? part.texts[static_cast<std::size_t>(k)] : "-";
        out << "  " << RightAligned(value, width(k));
      }
      out << "\n";
    };
    if (!request_.byMonth) {
      line(0, row.year);
    } else {
      for (std::size_t m = 0; m < 12; ++m) line(static_cast<int>(m + 1), row.months[m]);
    }
  }

private:
  static std::string_view label(int k) { return PercentageEntries()[static_cast<std::size_t>(k)].label; }
  static std::size_t width(int k) { return std::max<std::size_t>(CharacterCount(label(k)), 5); }
  const TableRequest& request_;
  std::size_t fileWidth_;
  std::vector<int> figures_;
};

// Writes the rows in their order as they come, so that only the rows of files
// finished before an earlier one are held.
class RowWriter {
public:
  RowWriter(const TableRequest& request, std::size_t fileWidth, std::ostream& out)
      : request_(request), width_(RowColumns(request).size()), text_(request, fileWidth),
        table_(RowColumns(request), request.format, out), out_(out) {}

  void write(const FileRow& row) {
    if (request_.format != OutputFormat::Text) {
      for (const auto& cells : RowCells(row, request_, width_)) table_.row(cells);
      return;
    }
    startText();
    text_.write(row, out_);
  }

  void finish() {
    if (request_.format != OutputFormat::Text) {
      table_.finish();
      return;
    }
    startText();
  }

private:
  void startText() {
    if (started_) return;
    started_ = true;
    text_.header(out_);
  }

  const TableRequest& request_;
  std::size_t width_;
  TextTable text_;
  TableStream table_;
  std::ostream& out_;
  bool started_ = false;
};

std::vector<OptionSpec> TableCommandOptions(const std::vector<std::string>&) {
  std::vector<OptionSpec> specs = ClimateOptionSpecs();
  specs.push_back({"--format", 1});
  specs.push_back({"--by-month", 0});
  specs.push_back({"--jobs", 1});
  specs.push_back({"--recursive", 0});
  return specs;
}

// The usage fault of the words, if any; fills the request.
std::optional<std::string> TableUsageProblem(const ParsedArguments& parsed, TableRequest& request) {
  if (parsed.positional.empty()) return "informe arquivos climáticos ou pastas";
  if (auto problem = ClimateUsageProblem(parsed, request.mode)) return problem;
  if (auto problem = FormatUsageProblem(parsed, ReportFormats, request.format)) return problem;
  request.jobs = AllowedCpus();
  if (parsed.has("--jobs")) {
    const auto n = ReadWholeNumber(parsed.value("--jobs"), false, 4096);
    if (!n || *n < 1) return "--jobs inválido \"" + parsed.value("--jobs") + "\": use um número inteiro de 1 a 4096";
    request.jobs = static_cast<std::size_t>(*n);
  }
  request.byMonth = parsed.has("--by-month");
  request.recursive = parsed.has("--recursive");
  return std::nullopt;
}

// How the analysis of the files ended.
struct TableOutcome {
  bool failed = false;   // a file or folder could not be read
  bool refused = false;  // the parameters were refused; `refusal` says why
  std::string refusal;
};

// Analyses the files on `jobs` threads. The workers take the files in order.
// A row goes out, its messages to err and its line to the writer, once every
// earlier row has: the order is the paths' whichever file finished first, and
// only the rows that wait for an earlier one are held.
TableOutcome AnalyseInOrder(const ParsedArguments& parsed, const TableRequest& request,
                            const std::vector<Entry>& entries, RowWriter& writer, std::ostream& err) {
  const std::size_t total = entries.size();
  std::mutex mutex;
  std::atomic<std::size_t> next{0};
  std::atomic<bool> refused{false};
  std::vector<std::unique_ptr<FileRow>> finished(total);
  std::size_t done = 0, emitted = 0;
  TableOutcome outcome;
  Progress progress(total, isatty(STDERR_FILENO) == 1);
  const std::locale locale = err.getloc();
  const auto work = [&] {
    // One climate per worker, reused for every file it reads, and the last
    // archive of stations it read.
    auto climate = std::make_unique<ClimateData>();
    HeldArchive held;
    for (std::size_t i = next++; i < total && !refused; i = next++) {
      auto row = std::make_unique<FileRow>();
      if (entries[i].folderError.empty()) {
        *row = AnalyseFile(parsed, request.mode, entries[i], *climate, locale, held);
      } else {
        row->path = entries[i].path;
        row->code = ExitFailed;
        row->error = entries[i].folderError;
        row->messages = "termalis-cli table: " + row->error + "\n";
      }
      const std::lock_guard<std::mutex> lock(mutex);
      // Parameters the dialogs refuse are refused for every file alike:
      // the run stops with the message, and no table.
      if (row->code == ExitBadUsage) {
        if (!refused) outcome.refusal = row->messages;
        refused = true;
      }
      finished[i] = std::move(row);
      ++done;
      for (; !refused && emitted < total && finished[emitted]; ++emitted) {
        const FileRow& ready = *finished[emitted];
        progress.clear();
        err << ready.messages << std::flush;
        writer.write(ready);
        outcome.failed = outcome.failed || !ready.error.empty();
        finished[emitted].reset();
      }
      progress.update(done);
    }
  };
  // More workers than files or processors would only wait and take memory.
  const std::size_t workers = std::min({request.jobs, std::max<std::size_t>(total, 1), std::size_t{AllowedCpus()}});
  const ThreadsRun run = RunOnThreads(static_cast<unsigned>(workers), work);
  progress.clear();
  if (run.startError != 0) {
    err << "termalis-cli table: aviso: trabalhos paralelos iniciados: " << run.ran << " de " << workers << " ("
        << SystemErrorText(run.startError) << "); todos os arquivos foram analisados\n";
  }
  outcome.refused = refused;
  return outcome;
}

int RunTable(const CommandContext& context) {
  TableRequest request;
  if (auto problem = TableUsageProblem(context.parsed, request)) return context.usage(*problem);
  const Gathered gathered = GatherFiles(context.parsed.positional, request.recursive);
  const std::vector<Entry>& entries = gathered.entries;
  if (gathered.otherCsv > 0) {
    context.err << "termalis-cli table: aviso: " << gathered.otherCsv
                << (gathered.otherCsv == 1 ? " arquivo .csv que não é" : " arquivos .csv que não são")
                << " de estação do INMET " << (gathered.otherCsv == 1 ? "ficou" : "ficaram") << " de fora (o primeiro: "
                << EscapeControls(gathered.firstOtherCsv) << ")\n";
  }
  std::size_t fileWidth = CharacterCount("Arquivo");
  for (const Entry& entry : entries) {
    const std::string shown = entry.station.empty() ? entry.path : entry.path + ":" + entry.station;
    fileWidth = std::max(fileWidth, CharacterCount(EscapeControls(shown)));
  }
  RowWriter writer(request, fileWidth, context.out);
  TableOutcome outcome = AnalyseInOrder(context.parsed, request, entries, writer, context.err);
  if (outcome.refused) {
    context.err << outcome.refusal;
    return ExitBadUsage;
  }
  if (entries.empty()) {
    context.failed("nenhum arquivo climático (.TRY, .epw, .zip ou .csv de estação do INMET, em maiúsculas ou "
                   "minúsculas) nas pastas indicadas");
    outcome.failed = true;
  }
  writer.finish();
  return outcome.failed ? ExitFailed : ExitOk;
}

}  // namespace

constinit const Command TableEntry = {
    .name = "table",
    .summary = "uma tabela de muitos arquivos climáticos ou pastas, uma linha por arquivo",
    .help = TableHelp,
    .options = TableCommandOptions,
    .run = RunTable,
    .printsToOut = true,
};

}  // namespace termalis::cli
