#include "Cli.h"

#include <ostream>

namespace termalis::cli {
namespace {

const char* const ToolHelp =
    "Uso: termalis-cli COMANDO [opções]\n"
    "\n"
    "Comandos:\n"
    "  analyse   análise bioclimática de um arquivo climático (porcentagens por zona)\n"
    "  comfort   avaliação de conforto térmico de uma pessoa (PMV, PPD, SET)\n"
    "  zone      zona de conforto do PMV na carta psicrométrica\n"
    "  chart     desenha a carta bioclimática ou a de conforto em PNG, PDF ou SVG\n"
    "\n"
    "termalis-cli COMANDO --help descreve as opções de cada comando.\n"
    "Os números usam \".\" como separador decimal, qualquer que seja o idioma do sistema.\n"
    "Código de saída: 0 sucesso, 1 falha ao ler ou gravar um arquivo,\n"
    "2 uso incorreto ou valores recusados pelas verificações.\n";

}  // namespace

int RunCli(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
  if (arguments.empty()) {
    err << ToolHelp;
    return ExitBadUsage;
  }
  const std::string& command = arguments.front();
  const std::vector<std::string> rest(arguments.begin() + 1, arguments.end());
  if (command == "--help" || command == "-h" || command == "help") {
    out << ToolHelp;
    return ExitOk;
  }
  if (command == "analyse") return RunAnalyse(rest, out, err);
  if (command == "comfort") return RunComfort(rest, out, err);
  if (command == "zone") return RunZone(rest, out, err);
  if (command == "chart") return RunChart(rest, out, err);
  err << "termalis-cli: comando desconhecido \"" << command << "\"\n\n" << ToolHelp;
  return ExitBadUsage;
}

}  // namespace termalis::cli
