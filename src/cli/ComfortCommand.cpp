// termalis-cli comfort: the thermal-comfort evaluation of one person.

#include <ostream>
#include <sstream>

#include "ComfortBatch.h"
#include "Commands.h"
#include "JsonText.h"
#include "TableWriter.h"
#include "comfort/ComfortCalculation.h"
#include "comfort/ComfortTables.h"
#include "comfort/ResultsFile.h"
#include "comfort/ResultsText.h"
#include "common/Utf8.h"
#include "common/NumberText.h"

namespace termalis::cli {
namespace {

constexpr const char* ComfortHelp =
    "Uso: termalis-cli comfort --ta X --tr X [--va X] (--pv X | --twb X | --rh X)\n"
    "                          (--clo X | --garments ID,ID,...) (--met X | --activity ID)\n"
    "                          [--format text|json] [--save ARQUIVO]\n"
    "     termalis-cli comfort --input ENTRADA.csv [--format csv|csv-pt|json]\n"
    "\n"
    "Calcula PMV e PPD (Fanger) e SET com sua porcentagem de insatisfeitos (ASHRAE).\n"
    "  --ta X          temperatura do ar [°C]\n"
    "  --tr X          temperatura radiante média [°C]\n"
    "  --va X          velocidade do ar [m/s]; vazia ou 0 vale 0.000001\n"
    "  --pv X          pressão de vapor [Pa], de 0 a 2500\n"
    "  --twb X         temperatura de bulbo úmido [°C], de 0 a 40\n"
    "  --rh X          umidade relativa [%], de 0 a 100\n"
    "  --clo X         resistência térmica das roupas digitada [clo]\n"
    "  --garments IDS  peças de roupa marcadas (1101 a 1121), somadas como na lista\n"
    "  --met X         metabolismo digitado [W/m²], de 40 a 200\n"
    "  --activity ID   atividade (1201 a 1207)\n"
    "  --save ARQUIVO  acrescenta o registro ao arquivo de resultados (criado com seu\n"
    "                  cabeçalho quando não existe)\n"
    "Os valores seguem os campos do diálogo: --ta e --tr até 4 caracteres entre dígitos,\n"
    "\".\" e \"-\"; --va, --pv, --twb e --rh até 4 caracteres, --clo e --met até 5, entre\n"
    "dígitos e \".\". Sem roupas informadas, o cálculo continua como se a pergunta sobre\n"
    "as vestimentas fosse respondida com Sim.\n"
    "  --input ARQUIVO uma avaliação por linha de um CSV (\"-\": a entrada padrão) cuja\n"
    "                  primeira linha nomeia as colunas ta, tr, clo, met, uma de rh, pv e\n"
    "                  twb, e va se houver; com \";\" entre os campos, vírgula decimal.\n"
    "                  Os números são lidos inteiros. Escreve uma linha por linha lida:\n"
    "                  line, as entradas, pmv, ppd, set, setPpd e error, o motivo de\n"
    "                  uma linha recusada (as outras seguem).\n"
    "\n"
    "Peças: 1101 Meia Calça, 1102 Meia Fina, 1103 Meia Grossa, 1104 Calcinha e Sutiã,\n"
    "1105 Cueca, 1106 Cuecão Longo, 1107 Camiseta de Baixo, 1108 Camiseta, 1109 Camisa\n"
    "Curta, 1110 Camisa Comprida, 1111 Camisa Grossa Curta, 1112 Saia Grossa, 1113 Vestido\n"
    "Leve, 1114 Vestido Grosso, 1115 Blusa Fina, 1116 Blusa Grossa, 1117 Jaqueta,\n"
    "1118 Calça Fina, 1119 Calça Média, 1120 Calça Grossa, 1121 Sapatos.\n"
    "Atividades: 1201 Deitado, 1202 Sentado Relaxado, 1203 De Pé Relaxado, 1204 Atividade\n"
    "de Escritório, 1205 Atividade Leve, de Pé, 1206 Atividade Doméstica, de Pé,\n"
    "1207 Atividade Média, de Pé.\n";

// Ticks the garments of a list like "1108,1109"; the message of a bad id otherwise.
std::optional<std::string> TickGarments(const std::string& list, GarmentTicks& ticks) {
  std::stringstream items(list);
  std::string item;
  while (std::getline(items, item, ',')) {
    bool found = false;
    for (std::size_t k = 0; k < ClothingTable.size(); ++k) {
      if (std::to_string(ClothingTable[k].controlId) == item) {
        ticks[k] = true;
        found = true;
      }
    }
    if (!found) return "peça de roupa desconhecida \"" + item + "\" (use 1101 a 1121)";
  }
  return std::nullopt;
}

std::optional<std::string> ChooseActivity(const std::string& id, ActivityChoice& choice) {
  for (std::size_t k = 0; k < ActivityTable.size(); ++k) {
    if (std::to_string(ActivityTable[k].controlId) == id) {
      choice[k] = true;
      return std::nullopt;
    }
  }
  return "atividade desconhecida \"" + id + "\" (use 1201 a 1207)";
}

void PrintText(const ResultsTransfer& texts, std::ostream& out) {
  const auto row = [&](const char* label, const std::string& value, const char* unit) {
    std::string padded = value;
    if (padded.size() < 6) padded.insert(0, 6 - padded.size(), ' ');
    out << "  " << label << padded << (unit[0] ? " " : "") << unit << "\n";
  };
  out << "Fanger\n";
  row("PMV          ", texts[0], "");
  row("PPD          ", texts[1], "[%]");
  out << "ASHRAE\n";
  row("SET          ", texts[2], "[°C]");
  row("PPD          ", texts[3], "[%]");
  out << "Entrada\n";
  row("Temp. Ar     ", texts[4], "[°C]");
  row("T. Rad. Med. ", texts[5], "[°C]");
  row("Vel. Ar      ", texts[6], "[m/s]");
  std::string humidityLabel = texts[11];
  const std::size_t width = CharacterCount(humidityLabel);
  if (width < 13) humidityLabel.append(13 - width, ' ');
  row(humidityLabel.c_str(), texts[7], texts[8].c_str());
  row("Metabolismo  ", texts[9], "[W/m²]");
  row("Res. Roupas  ", texts[10], "[clo]");
}

void PrintJson(const ComfortEvaluation& evaluation, const ResultsTransfer& texts, std::ostream& out) {
  WriteJson({{"pmv", evaluation.pmv},
             {"ppd", evaluation.ppd},
             {"set", evaluation.set},
             {"setPpd", evaluation.setPpd},
             {"tcl", evaluation.pmvModel.tcl},
             {"passes", evaluation.pmvModel.passes},
             {"texts", texts}},
            out);
}

std::vector<OptionSpec> ComfortOptions(const std::vector<std::string>&) {
  return {{"--ta", 1},  {"--tr", 1},       {"--va", 1},  {"--pv", 1},       {"--twb", 1},    {"--rh", 1},
          {"--clo", 1}, {"--garments", 1}, {"--met", 1}, {"--activity", 1}, {"--format", 1}, {"--save", 1},
          {"--input", 1}};
}

// A batch writes a table.
const AllowedFormats BatchFormats = {{OutputFormat::Csv, OutputFormat::CsvPortuguese, OutputFormat::Json},
                                     OutputFormat::Csv, " com --input"};

// The usage fault of the words, if any: a missing or clashing option, a
// format it does not know, a value the comfort dialog's fields could not hold.
std::optional<std::string> ComfortUsageProblem(const ParsedArguments& parsed, OutputFormat& format) {
  if (!parsed.positional.empty()) return "argumento inesperado \"" + parsed.positional[0] + "\"";
  if (parsed.has("--input")) {
    // A batch takes its values from the file's rows, and writes a table.
    for (const char* option : {"--ta", "--tr", "--va", "--pv", "--twb", "--rh", "--clo", "--garments", "--met",
                               "--activity", "--save"}) {
      if (parsed.has(option)) return std::string(option) + " não vale com --input: os valores vêm das linhas do arquivo";
    }
    return FormatUsageProblem(parsed, BatchFormats, format);
  }
  for (const char* option : {"--ta", "--tr"}) {
    if (!parsed.has(option)) return std::string("falta a opção ") + option;
  }
  const int humidityOptions = parsed.has("--pv") + parsed.has("--twb") + parsed.has("--rh");
  if (humidityOptions > 1) return "use só uma de --pv, --twb e --rh";
  if (parsed.has("--clo") && parsed.has("--garments")) return "use --clo ou --garments";
  if (parsed.has("--met") && parsed.has("--activity")) return "use --met ou --activity";
  if (auto problem = FormatUsageProblem(parsed, TextOrJson, format)) return problem;
  const struct {
    const char* option;
    const EntryField& field;
  } fields[] = {{"--ta", TemperatureField},  {"--tr", TemperatureField},  {"--va", EnvironmentField},
                {"--pv", EnvironmentField},  {"--twb", EnvironmentField}, {"--rh", EnvironmentField},
                {"--clo", ClothingField},    {"--met", MetabolicRateField}};
  for (const auto& field : fields) {
    if (!parsed.has(field.option)) continue;
    if (auto problem = CheckFieldText(field.option, parsed.value(field.option), field.field)) return problem;
  }
  return std::nullopt;
}

// The dialog's entries, the metabolic rate and the record's choices as the
// options give them; the message of a garment or activity it does not know.
std::optional<std::string> ComfortEntriesOf(const ParsedArguments& parsed, ComfortEntries& entries,
                                            ComfortValues& shared, ResultsRecordInputs& record) {
  if (parsed.has("--garments")) {
    if (auto problem = TickGarments(parsed.value("--garments"), record.garments)) return problem;
    entries.clothingText = ClothingSumText(record.garments);
  } else if (parsed.has("--clo")) {
    entries.clothingText = parsed.value("--clo");
    record.clothingTyped = true;
  }
  if (parsed.has("--activity")) {
    if (auto problem = ChooseActivity(parsed.value("--activity"), record.activities)) return problem;
    shared.MetabolicRate = ActivityRate(record.activities);
  } else if (parsed.has("--met")) {
    shared.MetabolicRate = ReadNumber(parsed.value("--met"));
    record.activityTyped = true;
  }
  entries.airTemperatureText = parsed.value("--ta");
  entries.radiantTemperatureText = parsed.value("--tr");
  if (parsed.has("--va")) entries.airVelocityText = parsed.value("--va");
  if (parsed.has("--pv")) {
    entries.measure = HumidityMeasure::VapourPressure;
    entries.humidityText = parsed.value("--pv");
  } else if (parsed.has("--twb")) {
    entries.measure = HumidityMeasure::WetBulb;
    entries.humidityText = parsed.value("--twb");
  } else if (parsed.has("--rh")) {
    entries.measure = HumidityMeasure::RelativeHumidity;
    entries.humidityText = parsed.value("--rh");
  }
  return std::nullopt;
}

// --save: appends the record to the results file. Returns ExitOk, or the
// exit code after writing why to err.
int SaveRecord(const CommandContext& context, ResultsRecordInputs& record, const ComfortValues& shared,
               const ComfortEvaluation& evaluation) {
  record.values = shared;
  record.evaluation = evaluation;
  const std::string& path = context.parsed.value("--save");
  // Another process holding the file: say so, then go on waiting for it.
  const WriteResult written = SaveResultsRecord(path, ResultsRecordText(record), [&] {
    context.err << "termalis-cli comfort: " << LockWaitMessage(path) << "\n" << std::flush;
  });
  if (written.status == WriteStatus::Ok) return ExitOk;
  return context.failed(written.message, written.status == WriteStatus::Refused ? ExitBadUsage : ExitFailed);
}

int RunComfort(const CommandContext& context) {
  OutputFormat format = OutputFormat::Text;
  if (auto problem = ComfortUsageProblem(context.parsed, format)) return context.usage(*problem);
  if (context.parsed.has("--input")) return RunComfortBatch(context, format);
  ResultsRecordInputs record;
  ComfortEntries entries;
  ComfortValues shared;
  if (auto problem = ComfortEntriesOf(context.parsed, entries, shared, record)) return context.usage(*problem);

  AlwaysContinue questions;
  const CalculationResult result = RunComfortCalculation(entries, shared, questions);
  if (result.outcome != CalculationOutcome::Computed) return context.failed(result.message, ExitBadUsage);
  const ResultsTransfer texts = BuildResultsTransfer(result.evaluation, entries, shared);
  if (format == OutputFormat::Json) {
    PrintJson(result.evaluation, texts, context.out);
  } else {
    PrintText(texts, context.out);
  }
  if (context.parsed.has("--save")) return SaveRecord(context, record, shared, result.evaluation);
  return ExitOk;
}

}  // namespace

constinit const Command ComfortEntry = {
    .name = "comfort",
    .summary = "avaliação de conforto térmico de uma pessoa (PMV, PPD, SET)",
    .help = ComfortHelp,
    .options = ComfortOptions,
    .run = RunComfort,
    .printsToOut = true,
};

}  // namespace termalis::cli
