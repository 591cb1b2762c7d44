/*
 * Turns the argument words into one CommandLine in a single pass, collecting file names and the
 * first problem, then settles the action once the words are read. It prints nothing itself; the
 * texts to print are the constants here.
 */
#include "app/CommandLine.h"

namespace termalis {

const char* const ProgramHelp =
    "Uso: termalis [ARQUIVO]\n"
    "\n"
    "Abre o Termalis: a carta bioclimática, a avaliação de conforto térmico (PMV/PPD\n"
    "e SET) e a zona de conforto. Com ARQUIVO, um clima em colunas fixas (*.TRY) ou\n"
    "EPW (*.epw), abre a análise bioclimática com esse clima, todas as horas do ano;\n"
    "com um arquivo de resultados (*.PMV), abre a avaliação de conforto, que\n"
    "acrescenta seus resultados a esse arquivo.\n"
    "\n"
    "  --help     mostra esta ajuda e termina\n"
    "  --version  mostra a versão e termina\n"
    "\n"
    "O programa precisa de uma sessão gráfica; sem ela, use termalis-cli.\n";

// Joined at compile time, so TERMALIS_VERSION must be defined as a string literal.
const char* const ProgramVersion = "termalis " TERMALIS_VERSION "\n";

CommandLine ReadCommandLine(const std::vector<std::string>& arguments) {
  CommandLine line;
  std::vector<std::string> files;
  bool onlyFiles = false;
  for (const std::string& word : arguments) {
    // The empty test comes before word[0]. An empty word counts as a file name, while a lone "-"
    // is an unknown option.
    if (onlyFiles || word.empty() || word[0] != '-') {
      files.push_back(word);
    } else if (word == "--") {
      onlyFiles = true;
    } else if (word == "--help" || word == "-h") {
      // Returning at once drops any problem already noted: "--foo --help" gives Help.
      return {CommandLine::Action::Help, {}, {}};
    } else if (word == "--version") {
      return {CommandLine::Action::Version, {}, {}};
    } else if (line.problem.empty()) {
      // Keeps the first unknown option and reads on, since a later --help still wins.
      line.problem = "opção desconhecida \"" + word + "\"";
    }
  }
  // An unknown option takes precedence over too many files.
  if (line.problem.empty() && files.size() > 1) line.problem = "informe um só arquivo de clima";
  if (!line.problem.empty()) {
    line.action = CommandLine::Action::BadUsage;
    return line;
  }
  if (!files.empty()) line.file = files.front();
  return line;
}

}  // namespace termalis
