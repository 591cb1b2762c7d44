// termalis-cli table: the assessment of many climate files, one row each.

#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <memory>
#include <mutex>
#include <ostream>
#include <sstream>
#include <thread>

#include "Cli.h"
#include "CliArguments.h"
#include "ClimateOptions.h"
#include "ClimateReport.h"
#include "TableWriter.h"
#include "climate/LoadClimate.h"
#include "common/NumberText.h"
#include "common/Utf8.h"

namespace termalis::cli {
namespace {

const char* const TableHelp =
    "Uso: termalis-cli table CAMINHO... [--recursive] [--mode 1|2|3|4|5] [--months M1 M2]\n"
    "                        [--days D1 D2] [--hours H1 H2] [--by-month] [--jobs N]\n"
    "                        [--format text|json|csv|csv-pt]\n"
    "\n"
    "Analisa muitos arquivos climáticos (colunas fixas ou EPW) no mesmo modo e dá uma linha\n"
    "por arquivo: o arquivo, o formato, o local e o código WMO (do cabeçalho do EPW), as\n"
    "horas analisadas, a contagem de cada problema do arquivo (veja termalis-cli check) e as\n"
    "quinze porcentagens. Com --by-month, uma linha por arquivo e mês, entre os pontos do mês.\n"
    "\n"
    "Cada CAMINHO é um arquivo, sempre lido, ou uma pasta, da qual se leem os arquivos\n"
    "terminados em .TRY, .try, .epw ou .EPW (--recursive inclui as subpastas). As linhas saem\n"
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
  int points = 0;
  std::array<long long, ClimateProblemCount> health{};
  ZonePercentages percent{};
  MonthlyZoneCounts months;
  std::array<ZonePercentages, 12> monthPercent{};
};

bool IsClimateFileName(const std::filesystem::path& path) {
  const std::string extension = path.extension().string();
  return extension == ".TRY" || extension == ".try" || extension == ".epw" || extension == ".EPW";
}

std::string FolderProblem(const std::string& folder, const std::error_code& error) {
  const char* cause = error == std::errc::permission_denied ? "sem permissão de leitura" : "não pôde ser lida";
  return "Pasta " + folder + ": " + cause;
}

// The files the paths name, sorted and each once; a folder that cannot be
// read becomes a row with its error.
std::vector<std::string> GatherFiles(const std::vector<std::string>& paths, bool recursive,
                                     std::vector<FileRow>& failed) {
  namespace fs = std::filesystem;
  std::vector<std::string> files;
  for (const std::string& path : paths) {
    std::error_code error;
    if (!fs::is_directory(path, error)) {
      files.push_back(path);
      continue;
    }
    const auto take = [&](const fs::directory_entry& entry) {
      std::error_code ignored;
      if (IsClimateFileName(entry.path()) && entry.is_regular_file(ignored)) files.push_back(entry.path().string());
    };
    const auto fail = [&](const std::string& folder, const std::error_code& why) {
      FileRow row;
      row.path = folder;
      row.code = ExitFailed;
      row.error = FolderProblem(folder, why);
      row.messages = "termalis-cli table: " + row.error + "\n";
      failed.push_back(std::move(row));
    };
    if (recursive) {
      fs::recursive_directory_iterator it(path, error), end;
      if (error) fail(path, error);
      for (; !error && it != end; it.increment(error)) take(*it);
      if (error) fail(path, error);
    } else {
      fs::directory_iterator it(path, error), end;
      if (error) fail(path, error);
      for (; !error && it != end; it.increment(error)) take(*it);
      if (error) fail(path, error);
    }
  }
  std::sort(files.begin(), files.end());
  files.erase(std::unique(files.begin(), files.end()), files.end());
  return files;
}

FileRow AnalyseFile(const ParsedArguments& parsed, int mode, const std::string& path, ClimateData& climate,
                    const std::locale& locale) {
  FileRow row;
  row.path = path;
  std::ostringstream messages;
  messages.imbue(locale);
  LoadResult load;
  row.code = LoadClimateFromArguments(parsed, mode, path, climate, messages, "table", &load);
  row.messages = messages.str();
  if (row.code != ExitOk) {
    // The last line is the cause; those before it are warnings.
    std::string last = row.messages;
    if (!last.empty() && last.back() == '\n') last.pop_back();
    last = last.substr(last.rfind('\n') == std::string::npos ? 0 : last.rfind('\n') + 1);
    const std::string prefix = "termalis-cli table: ";
    row.error = last.rfind(prefix, 0) == 0 ? last.substr(prefix.size()) : last;
    return row;
  }
  const ClimateReport report = MakeClimateReport(path, mode, climate, load);
  row.kind = report.kind;
  if (report.kind == ClimateFileKind::Epw) {
    row.place = report.location.placeName();
    row.wmo = report.location.wmo;
  }
  row.points = report.points;
  row.health = load.health.count;
  row.percent = report.percent;
  row.months = report.months;
  row.monthPercent = report.monthPercent;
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

std::string FormatName(const FileRow& row) { return row.kind == ClimateFileKind::Epw ? "epw" : "fixed"; }

Table RowsTable(const std::vector<FileRow>& rows, bool byMonth) {
  Table table;
  table.columns = {"file", "format", "place", "wmo"};
  if (byMonth) table.columns.push_back("month");
  table.columns.push_back("points");
  for (const std::string& name : HealthColumns()) table.columns.push_back(name);
  for (const std::string& name : FigureColumns()) table.columns.push_back(name);
  table.columns.push_back("error");
  const std::size_t width = table.columns.size();
  const auto text = [](const std::string& value) {
    return value.empty() ? TableCell::Absent() : TableCell::Text(value);
  };
  for (const FileRow& row : rows) {
    const auto line = [&](int month, int points, const ZonePercentages& percent) {
      std::vector<TableCell> cells = {TableCell::Text(row.path)};
      if (row.error.empty()) {
        cells.push_back(TableCell::Text(FormatName(row)));
        cells.push_back(text(row.place));
        cells.push_back(text(row.wmo));
        if (byMonth) cells.push_back(TableCell::Whole(month));
        cells.push_back(TableCell::Whole(points));
        for (const long long count : row.health) cells.push_back(TableCell::Whole(count));
        AppendFigureCells(cells, percent, points);
      }
      cells.resize(width - 1);
      cells.push_back(text(row.error));
      table.rows.push_back(std::move(cells));
    };
    if (!byMonth) {
      line(0, row.points, row.percent);
    } else if (!row.error.empty()) {
      line(0, 0, row.percent);
    } else {
      for (std::size_t m = 0; m < 12; ++m) line(static_cast<int>(m + 1), row.months.points[m], row.monthPercent[m]);
    }
  }
  return table;
}

// The text table: a line per file (and month), the fifteen figures in the
// report's order truncated to tenths as the report shows them.
void PrintText(const std::vector<FileRow>& rows, int mode, bool byMonth, std::ostream& out) {
  const auto& entries = PercentageEntries();
  std::size_t fileWidth = CharacterCount("Arquivo");
  for (const FileRow& row : rows) fileWidth = std::max(fileWidth, CharacterCount(row.path));
  std::vector<int> figures;
  for (const TextRow& row : TextRows()) {
    if (row.index >= 0) figures.push_back(row.index);
  }
  const auto figureWidth = [&](int k) {
    return std::max<std::size_t>(CharacterCount(entries[static_cast<std::size_t>(k)].label), 5);
  };
  out << "Modo: " << mode << " - " << PlotModeName(mode) << "\n\n";
  out << PaddedLabel("Arquivo", fileWidth) << "  " << PaddedLabel("Formato", 7) << "  " << PaddedLabel("WMO", 6);
  if (byMonth) out << "  Mês";
  out << "  " << "Horas" << "  " << "Problemas";
  for (const int k : figures) out << "  " << PaddedLabel(entries[static_cast<std::size_t>(k)].label, figureWidth(k));
  out << "\n";
  for (const FileRow& row : rows) {
    if (!row.error.empty()) {
      out << PaddedLabel(row.path, fileWidth) << "  erro: " << row.error << "\n";
      continue;
    }
    long long problems = 0;
    for (const long long count : row.health) problems += count;
    const auto line = [&](int month, int points, const ZonePercentages& percent) {
      out << PaddedLabel(row.path, fileWidth) << "  "
          << PaddedLabel(row.kind == ClimateFileKind::Epw ? "EPW" : "colunas", 7) << "  "
          << PaddedLabel(row.wmo.empty() ? "-" : row.wmo, 6);
      if (byMonth) out << "  " << PaddedLabel(MonthAbbreviation(month), 3);
      out << "  " << RightAligned(std::to_string(points), 5) << "  "
          << RightAligned(std::to_string(problems), 9);
      for (const int k : figures) {
        const std::string value = points > 0 ? FormatTenths(percent[static_cast<std::size_t>(k)]) : "-";
        out << "  " << RightAligned(value, figureWidth(k));
      }
      out << "\n";
    };
    if (!byMonth) {
      line(0, row.points, row.percent);
    } else {
      for (std::size_t m = 0; m < 12; ++m) line(static_cast<int>(m + 1), row.months.points[m], row.monthPercent[m]);
    }
  }
}

}  // namespace

int RunTable(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
  std::vector<OptionSpec> specs = ClimateOptionSpecs();
  specs.push_back({"--format", 1});
  specs.push_back({"--by-month", 0});
  specs.push_back({"--jobs", 1});
  specs.push_back({"--recursive", 0});
  const ParsedArguments parsed = ParseArguments(arguments, specs);
  if (parsed.help) {
    out << TableHelp;
    return ExitOk;
  }
  const auto usage = [&](const std::string& message) {
    err << "termalis-cli table: " << message << "\n\n" << TableHelp;
    return ExitBadUsage;
  };
  if (!parsed.error.empty()) return usage(parsed.error);
  if (parsed.positional.empty()) return usage("informe arquivos climáticos ou pastas");
  int mode = 1;
  if (auto problem = ClimateUsageProblem(parsed, mode)) return usage(*problem);
  std::string formatProblem;
  const auto format = OutputFormatOf(parsed.has("--format") ? &parsed.value("--format") : nullptr, formatProblem);
  if (!format) return usage(formatProblem);
  std::size_t jobs = std::max(1u, std::thread::hardware_concurrency());
  if (parsed.has("--jobs")) {
    const auto n = ReadWholeNumber(parsed.value("--jobs"), false, 4096);
    if (!n || *n < 1) return usage("--jobs inválido \"" + parsed.value("--jobs") + "\": use um número inteiro de 1 a 4096");
    jobs = static_cast<std::size_t>(*n);
  }
  const bool byMonth = parsed.has("--by-month");

  std::vector<FileRow> failedFolders;
  const std::vector<std::string> files = GatherFiles(parsed.positional, parsed.has("--recursive"), failedFolders);
  const std::size_t total = files.size();
  std::vector<FileRow> rows(total);

  // The workers take the files in order; each row's messages go out as soon
  // as every earlier row's have, so that stderr is in the order of the rows
  // whichever file finished first.
  std::mutex mutex;
  std::atomic<std::size_t> next{0};
  std::atomic<bool> refused{false};
  std::vector<char> finished(total, 0);
  std::size_t done = 0, emitted = 0;
  Progress progress(total, isatty(STDERR_FILENO) == 1);
  const std::locale locale = err.getloc();
  const auto work = [&] {
    // One climate per worker, reused for every file it reads.
    auto climate = std::make_unique<ClimateData>();
    for (std::size_t i = next++; i < total && !refused; i = next++) {
      FileRow row = AnalyseFile(parsed, mode, files[i], *climate, locale);
      const std::lock_guard<std::mutex> lock(mutex);
      if (row.code == ExitBadUsage) refused = true;
      rows[i] = std::move(row);
      finished[i] = 1;
      ++done;
      for (; emitted < total && finished[emitted]; ++emitted) {
        std::string& messages = rows[emitted].messages;
        if (messages.empty() || refused) continue;
        progress.clear();
        err << messages << std::flush;
        messages = {};
      }
      progress.update(done);
    }
  };
  for (const FileRow& folder : failedFolders) err << folder.messages;
  const std::size_t workers = std::min(jobs, std::max<std::size_t>(total, 1));
  std::vector<std::thread> threads;
  for (std::size_t w = 1; w < workers; ++w) threads.emplace_back(work);
  work();
  for (std::thread& thread : threads) thread.join();
  progress.clear();

  // Parameters the dialogs refuse are refused for every file alike.
  if (refused) {
    for (const FileRow& row : rows) {
      if (row.code == ExitBadUsage) {
        err << row.messages;
        return ExitBadUsage;
      }
    }
  }
  for (FileRow& folder : failedFolders) rows.push_back(std::move(folder));
  std::stable_sort(rows.begin(), rows.end(), [](const FileRow& a, const FileRow& b) { return a.path < b.path; });
  bool failed = false;
  for (const FileRow& row : rows) failed = failed || !row.error.empty();
  if (rows.empty()) {
    err << "termalis-cli table: nenhum arquivo climático (.TRY, .try, .epw, .EPW) nas pastas indicadas\n";
    failed = true;
  }

  if (*format == OutputFormat::Json) {
    out << JsonRecords(RowsTable(rows, byMonth)) << "\n";
  } else if (*format == OutputFormat::Csv || *format == OutputFormat::CsvPortuguese) {
    WriteCsv(RowsTable(rows, byMonth), *format == OutputFormat::CsvPortuguese, out);
  } else {
    PrintText(rows, mode, byMonth, out);
  }
  return failed ? ExitFailed : ExitOk;
}

}  // namespace termalis::cli
