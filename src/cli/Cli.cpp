/*
 * Sends the tool's words to a command and returns its exit code. RunCli wraps the two streams and
 * hands the words to RunTool, which answers help, version and the command list itself and
 * otherwise looks the first word up in ToolCommands. A command with a forward function gets the
 * remaining words unparsed; the others go through RunCommand. The help is built from the same
 * list, so a command added there is both found and shown.
 */
#include "Cli.h"

#include <algorithm>
#include <ostream>

#include "Commands.h"

namespace termalis::cli {
namespace {

const char* const ToolHelpStart =
    "Uso: termalis-cli COMANDO [opções]\n"
    "\n"
    "Comandos:\n";

const char* const ToolHelpEnd =
    "\n"
    "Os arquivos climáticos podem estar em colunas fixas (*.TRY), no formato EPW (também\n"
    "dentro de um .zip, como os TMYx, ou gravado por uma planilha com \";\"), ou ser um\n"
    "arquivo horário de estação automática do INMET (*.CSV: o do ano, a tabela exportada do\n"
    "portal ou o do BDMEP; --year N escolhe um dos anos), também dentro do .zip do ano com\n"
    "as estações todas (--station CODIGO, como A701, ou parte do nome, escolhe uma).\n"
    "termalis-cli COMANDO --help descreve as opções de cada comando;\n"
    "termalis-cli --version mostra a versão.\n"
    "Uma opção de um valor aceita também a forma --opção=valor (--mode=3); as de dois\n"
    "valores, como --months 1 3, só a forma com espaços.\n"
    "ARQUIVO \"-\" lê o arquivo climático da entrada padrão, em todo comando que lê um\n"
    "(em compare, para um dos dois): curl ... | termalis-cli analyse -\n"
    "Os números usam \".\" como separador decimal, qualquer que seja o idioma do sistema.\n"
    "Código de saída: 0 sucesso, 1 falha ao ler ou gravar um arquivo,\n"
    "2 uso incorreto ou valores recusados pelas verificações; check termina com 1\n"
    "também quando o arquivo tem problemas.\n";

const char* const VersionText = "termalis-cli " TERMALIS_VERSION "\n";

// The tool's help: the commands, one line each, their summaries in a column
// two spaces past the longest name.
const std::string& ToolHelp() {
  static const std::string help = [] {
    std::size_t width = 0;
    // The widest name must be known before any line is written: the padding below is unsigned and
    // would wrap for a longer name. With a width of 8, "check" gets 8 + 2 - 5 = 5 blanks.
    for (const Command* command : ToolCommands()) width = std::max(width, command->name.size());
    std::string text = ToolHelpStart;
    for (const Command* command : ToolCommands()) {
      text += "  ";
      text += command->name;
      text.append(width + 2 - command->name.size(), ' ');
      text += command->summary;
      text += "\n";
    }
    return text + ToolHelpEnd;
  }();
  return help;
}

int RunTool(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
  if (arguments.empty()) {
    // Help nobody asked for goes to err with a usage code; help asked for goes to out with 0.
    err << ToolHelp();
    return ExitBadUsage;
  }
  const std::string& word = arguments.front();
  const std::vector<std::string> rest(arguments.begin() + 1, arguments.end());
  if (word == "--help" || word == "-h" || word == "help") {
    out << ToolHelp();
    return ExitOk;
  }
  // "termalis-cli COMMAND --version" too, whatever else follows, as --help.
  if (word == "--version" || std::find(rest.begin(), rest.end(), "--version") != rest.end()) {
    // Reached before the command is looked up, so an unknown command followed by --version also
    // prints the version and ends with 0.
    out << VersionText;
    return ExitOk;
  }
  // For the shell's completion, not in the help: the commands, one a line.
  if (word == "--list-commands") {
    for (const Command* command : ToolCommands()) out << command->name << "\n";
    return ExitOk;
  }
  const Command* command = FindCommand(ToolCommands(), word);
  if (command == nullptr) {
    err << "termalis-cli: comando desconhecido \"" << word << "\"\n";
    WriteHelpHint(err, "");
    return ExitBadUsage;
  }
  // Tested before RunCommand, so the options of a forwarded command, its --help included, are left
  // to the program it starts.
  if (command->forward != nullptr) return command->forward(rest, out, err);
  return RunCommand(*command, rest, out, err);
}

}  // namespace

const std::vector<const Command*>& ToolCommands() {
  static const std::vector<const Command*> commands = {
      &AnalyseEntry, &CompareEntry, &CheckEntry,   &ComfortEntry, &ZoneEntry,
      &ChartEntry,   &ReportEntry,  &ExplainEntry, &TableEntry,   &AdaptiveEntry, &HoursEntry, &ZoningEntry,
  };
  return commands;
}

int RunCli(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
  // finish() takes the tool's code once all its output is written, and what it returns is the
  // final exit code.
  CommandOutput output(out, err);
  return output.finish(RunTool(arguments, output.out(), output.err()));
}

}  // namespace termalis::cli
