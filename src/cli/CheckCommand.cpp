// termalis-cli check: the health report of a climate file.

#include <cmath>
#include <ostream>

#include "Commands.h"
#include "ClimateOptions.h"
#include "AssessmentText.h"
#include "bioclimatic/StationPressureCheck.h"
#include "climate/ClimateArchive.h"
#include "climate/ClimateCheck.h"
#include "climate/StationRecords.h"
#include "common/Utf8.h"

namespace termalis::cli {
namespace {

// The text states the exit codes that RunCheck gives for a file it was able to check, so a change
// to those returns has to be made here too.
constexpr const char* CheckHelp =
    "Uso: termalis-cli check ARQUIVO [--year ANO] [--station CODIGO]\n"
    "\n"
    "Lê um arquivo climático em colunas fixas (*.TRY), EPW (também num .zip) ou de estação\n"
    "automática do INMET (*.CSV, também num .zip de estações: --station CODIGO escolhe uma;\n"
    "--year ANO, um dos anos) e lista, com os números das linhas, tudo o que o programa\n"
    "leria errado ou deixaria de fora:\n"
    "  colunas fixas: linhas com menos de 11 caracteres, campos que não são números (lidos\n"
    "    como 0), bulbo úmido acima do bulbo seco, linhas além da 8760 e linhas que faltam;\n"
    "  EPW: horas que faltam, valores ausentes (99.9, 999) ou fora da faixa, linhas cortadas,\n"
    "    horas repetidas ou fora de ordem, ponto de orvalho acima do bulbo seco, linhas além\n"
    "    das 8760 horas e cabeçalho fora do formato.\n"
    "Mostra também o número de linhas do arquivo. ARQUIVO \"-\" lê da entrada padrão.\n"
    "\n"
    "Código de saída: 0 para um arquivo sem problemas, 1 para um arquivo com problemas ou\n"
    "que não pôde ser lido.\n";

std::vector<OptionSpec> CheckOptions(const std::vector<std::string>&) { return {{"--year", 1}, {"--station", 1}}; }

// The file's format, its lines, its problems by range and their summary.
void PrintHealth(const std::string& path, const ClimateCheck& check, std::ostream& out) {
  const ClimateHealth& health = check.health;
  const bool epw = IsDatedKind(check.kind);
  out << "Arquivo: " << EscapeControls(path) << "\n";
  if (!check.archiveStations.empty()) {
    out << "Arquivo .zip com " << EscapeControls(StationArchiveText(check.archiveStations, 10), true);
    // A .zip of stations with no member chosen has no single file to describe: the report ends
    // with the station list, without format, line count or summary, and RunCheck goes on to judge
    // the status.
    if (check.archiveMember.empty()) return;
    out << "Lido de dentro do .zip: " << EscapeControls(check.archiveMember) << "\n";
  }
  if (check.kind == ClimateFileKind::Station) {
    out << "Formato: " << KindName(check.kind) << " (hora UTC levada à hora local, "
        << UtcOffsetText(check.location.timeZone) << ")\n";
    out << "Local: " << PlaceText(check.location, check.stationPressurePa) << "\n";
    out << "Fuso horário: " << StationZoneText(check.location.timeZone, check.health.stationZone) << "\n";
    // Three cases: a year was read, and is not 0; the file holds no years at all; or it holds some
    // and none was read, and then they are listed for the user to pick from.
    if (check.stationYear != 0) {
      out << "Ano: " << check.stationYear << "\n";
    } else if (check.stationYears.empty()) {
      out << "Ano: nenhum (o arquivo não tem linhas de dados)\n";
    } else {
      out << "Ano: nenhum lido (o arquivo traz " << YearListText(check.stationYears) << ")\n";
    }
  } else if (epw) {
    out << "Formato: EPW (8 linhas de cabeçalho e uma linha por hora)\n";
    out << "Local: " << PlaceText(check.location, check.stationPressurePa) << "\n";
    // A time zone that is not finite means that the LOCATION line gave none, so it is tested
    // before it is written as an offset.
    out << "Fuso horário: "
        << (std::isfinite(check.location.timeZone) ? UtcOffsetText(check.location.timeZone) + ", da linha LOCATION"
                                                   : std::string("não lido (a linha LOCATION não o traz)"))
        << "\n";
    if (!check.archiveMember.empty()) out << "Lido de dentro do .zip: " << check.archiveMember << "\n";
  } else {
    out << "Formato: colunas fixas (uma linha por hora, 8760 linhas)\n";
  }
  out << "Linhas: " << health.lines << "\n";
  // Only a line in the report: PrintHealth returns nothing, so a differing pressure does not reach
  // the exit code from here.
  if (const auto pressure = CheckStationPressure(check.stationPressurePa); pressure && pressure->differs) {
    out << "Aviso: " << StationPressureWarning(*pressure) << "\n";
  }
  if (epw && health.leapDayRowsDropped > 0) {
    out << "Linhas de 29 de fevereiro descartadas: " << health.leapDayRowsDropped << "\n";
  }

  if (!health.ranges.empty()) {
    out << "\nProblemas:\n";
    for (const ClimateProblemRange& range : health.ranges) {
      // The wording depends on the kind of file as well as on the problem. A range whose ends are
      // both 12 takes the singular cause, one from 12 to 15 the plural.
      const ClimateProblemText& text = TextOf(range.problem, check.kind);
      out << "  " << RangeText(range, check.kind) << ": "
          << (range.first == range.last ? text.causeOne : text.causeMany) << "\n";
    }
    if (health.rangesLeftOut > 0) {
      out << "  ... e mais " << health.rangesLeftOut << " trechos não listados\n";
    }
  }
  const auto summary = SummariseClimateHealth(health, check.kind);
  if (!summary.empty()) {
    out << "\nResumo:\n";
    for (const std::string& line : summary) out << "  " << line << "\n";
    if (epw && health.hoursWithoutPoint > 0) {
      out << "  horas sem ponto: " << health.hoursWithoutPoint << " das 8760\n";
    }
  }
}

// An EPW whose only fault is a header line after LOCATION written otherwise
// (a converter's own labels): its hours are read all the same, so it is a
// warning, not a failed check.
bool OnlyHeaderLinesAmiss(const ClimateCheck& check) {
  const ClimateHealth& health = check.health;
  if (check.kind != ClimateFileKind::Epw || health.stoppedEarly || health.usableHours == 0) return false;
  // The counts are checked here, not the ranges, because the list of ranges can be incomplete; one
  // non-zero count of another problem is enough to answer no.
  for (int k = 0; k < ClimateProblemCount; ++k) {
    const bool other = k != static_cast<int>(ClimateProblem::BadHeader);
    if (other && health.count[static_cast<std::size_t>(k)] != 0) return false;
  }
  // Without a header fault there is nothing to excuse, and with ranges left out the places of the
  // faults cannot all be checked, so both answer no.
  if (health[ClimateProblem::BadHeader] == 0 || health.rangesLeftOut > 0) return false;
  for (const ClimateProblemRange& range : health.ranges) {
    if (range.first < 2 || range.last > EpwHeaderLines) return false;
  }
  return true;
}

// Usage faults are answered before the file is touched. The report is printed before the exit code
// is decided, so a file that opens but fails still shows what was found in it.
int RunCheck(const CommandContext& context) {
  if (context.parsed.positional.size() != 1) return context.usage("informe um arquivo climático");
  if (auto problem = YearUsageProblem(context.parsed)) return context.usage(*problem);
  const std::string& path = context.parsed.positional.front();
  const ClimateCheck check = CheckClimatePath(path, ReadingOfArguments(context.parsed));
  if (check.status == LoadStatus::CannotOpen) return context.failed(check.message);
  PrintHealth(path, check, context.out);
  if (check.status != LoadStatus::Ok) return context.failed(check.message);
  // Comes before the clean() test, so that a file with only these header faults ends with 0
  // whatever clean() says of them.
  if (OnlyHeaderLinesAmiss(check)) {
    context.out << "\nNenhum problema nas horas; as linhas do cabeçalho fora do formato não mudam o que é lido.\n";
    return ExitOk;
  }
  if (!check.health.clean()) return ExitFailed;
  context.out << "\nNenhum problema encontrado.\n";
  return ExitOk;
}

}  // namespace

// constinit makes the compiler refuse an entry that would need code run at startup, so its fields
// are ready before any dynamic initialisation; ToolCommands holds its address.
constinit const Command CheckEntry = {
    .name = "check",
    .summary = "relatório de saúde de um arquivo climático: linhas danificadas ou ausentes",
    .help = CheckHelp,
    .options = CheckOptions,
    .run = RunCheck,
    .printsToOut = true,
};

}  // namespace termalis::cli
