#include "Cli.h"

#include <algorithm>
#include <ostream>

#include "Utf8Output.h"

namespace termalis::cli {
namespace {

const char* const ToolHelp =
    "Uso: termalis-cli COMANDO [opções]\n"
    "\n"
    "Comandos:\n"
    "  analyse   análise bioclimática de um arquivo climático (porcentagens por zona)\n"
    "  compare   as porcentagens de dois arquivos climáticos lado a lado, com a diferença\n"
    "  check     relatório de saúde de um arquivo climático: linhas danificadas ou ausentes\n"
    "  comfort   avaliação de conforto térmico de uma pessoa (PMV, PPD, SET)\n"
    "  zone      zona de conforto do PMV na carta psicrométrica\n"
    "  chart     desenha a carta bioclimática ou a de conforto em PNG, PDF ou SVG\n"
    "  report    relatório em PDF (A4): carta, tabelas, mapa por hora e regras das zonas\n"
    "  explain   por que uma hora (ou um ponto da carta) cai na sua zona\n"
    "  table     uma tabela de muitos arquivos climáticos ou pastas, uma linha por arquivo\n"
    "  adaptive  conforto adaptativo (ASHRAE 55 ou EN 16798-1) sobre as horas do ano\n"
    "\n"
    "Os arquivos climáticos podem estar em colunas fixas (*.TRY) ou no formato EPW.\n"
    "termalis-cli COMANDO --help descreve as opções de cada comando;\n"
    "termalis-cli --version mostra a versão.\n"
    "Uma opção de um valor aceita também a forma --opção=valor (--mode=3); as de dois\n"
    "valores, como --months 1 3, só a forma com espaços.\n"
    "ARQUIVO \"-\" lê o arquivo climático da entrada padrão (analyse, check, compare, para\n"
    "um dos dois, e chart bioclimatic): curl ... | termalis-cli analyse -\n"
    "Os números usam \".\" como separador decimal, qualquer que seja o idioma do sistema.\n"
    "Código de saída: 0 sucesso, 1 falha ao ler ou gravar um arquivo,\n"
    "2 uso incorreto ou valores recusados pelas verificações; check termina com 1\n"
    "também quando o arquivo tem problemas.\n";

const char* const VersionText = "termalis-cli " TERMALIS_VERSION "\n";

}  // namespace

namespace {

int RunCommand(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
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
  // "termalis-cli COMMAND --version" too, whatever else follows, as --help.
  if (command == "--version" || std::find(rest.begin(), rest.end(), "--version") != rest.end()) {
    out << VersionText;
    return ExitOk;
  }
  if (command == "analyse") return RunAnalyse(rest, out, err);
  if (command == "comfort") return RunComfort(rest, out, err);
  if (command == "zone") return RunZone(rest, out, err);
  if (command == "chart") return RunChart(rest, out, err);
  if (command == "check") return RunCheck(rest, out, err);
  if (command == "compare") return RunCompare(rest, out, err);
  if (command == "explain") return RunExplain(rest, out, err);
  if (command == "report") return RunReport(rest, out, err);
  if (command == "table") return RunTable(rest, out, err);
  if (command == "adaptive") return RunAdaptive(rest, out, err);
  err << "termalis-cli: comando desconhecido \"" << command << "\"\n\n" << ToolHelp;
  return ExitBadUsage;
}

}  // namespace

int RunCli(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
  // Paths and texts from the files may be in any encoding; what is printed
  // is UTF-8 all the same.
  Utf8Output cleanOut(out.rdbuf());
  Utf8Output cleanErr(err.rdbuf());
  std::ostream utf8Out(&cleanOut);
  std::ostream utf8Err(&cleanErr);
  utf8Out.imbue(out.getloc());
  utf8Err.imbue(err.getloc());
  const int code = RunCommand(arguments, utf8Out, utf8Err);
  cleanOut.finish();
  cleanErr.finish();
  return code;
}

}  // namespace termalis::cli
