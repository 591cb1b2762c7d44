// termalis-cli comfort: the thermal-comfort evaluation of one person.

#include <ostream>
#include <sstream>

#include "ComfortBatch.h"
#include "Commands.h"
#include "JsonText.h"
#include "StandardOptions.h"
#include "TableWriter.h"
#include "comfort/ComfortCalculation.h"
#include "comfort/ComfortTables.h"
#include "comfort/ResultsFile.h"
#include "comfort/ResultsText.h"
#include "common/Utf8.h"
#include "common/NumberText.h"

namespace termalis::cli {
namespace {

using analysis::ComfortStandard;
using analysis::ComfortStandardKey;
using analysis::MetUnit;

// Shown by the command table entry at the end. The ids 1101 to 1121 and 1201 to 1207 are repeated
// in the messages of TickGarments and ChooseActivity, while what is accepted comes from
// ClothingTable and ActivityTable; a change to either table has to be carried into these texts by
// hand.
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
    "1207 Atividade Média, de Pé.\n"
    "\n"
    "  --met-unit U    unidade de --met: wm2 (W/m², sem a opção) ou met (1 met = 58.15\n"
    "                  W/m²); sem --standard, um --met em met vai ao cálculo em W/m²\n"
    "\n"
    "Pelas normas: PMV e PPD da ISO 7730:2005 ou da ASHRAE 55-2023 (esta com o efeito de\n"
    "resfriamento do ar com a velocidade relativa acima de 0.1 m/s), SET, categoria, se\n"
    "atende à norma e o desconforto local medido.\n"
    "     termalis-cli comfort --standard NORMA --ta X --tr X [--va X] (--rh X | --pv X |\n"
    "                          --twb X) (--clo X | --garments ID,ID,...) (--met X |\n"
    "                          --activity ID) [--met-unit met|wm2] [medidas locais]\n"
    "                          [--limits] [--no-occupant-control] [--format text|json]\n"
    "     termalis-cli comfort --input ENTRADA.csv [--standard NORMA] [--met-unit met|wm2]\n"
    "                          [--limits] [--no-occupant-control] [--format csv|csv-pt|json]\n"
    "  --standard NORMA       iso7730-2005 ou ashrae55-2023\n"
    "  --limits               PMV e PPD vazios (null) fora das faixas de aplicação da norma\n"
    "  --no-occupant-control  ASHRAE 55: os ocupantes não controlam a velocidade do ar\n"
    "Com --standard os valores são números com \".\" decimal (25.5), de qualquer tamanho;\n"
    "sem --va, 0 m/s; --pv e --twb passam a umidade relativa como no diálogo (a pressão de\n"
    "vapor pela saturação à temperatura do ar, o bulbo úmido a 101325 Pa).\n"
    "Medidas locais, cada índice avaliado quando sua medida é dada:\n"
    "  --draught-ta X           temperatura do ar da corrente de ar [°C] (sem ela, --ta)\n"
    "  --draught-va X           velocidade média do ar local [m/s] (sem ela, --va)\n"
    "  --turbulence X           intensidade de turbulência [%] (sem ela, 40)\n"
    "  --vertical-difference X  diferença de temperatura do ar, cabeça a tornozelos [K]\n"
    "  --floor-temperature X    temperatura do piso [°C]\n"
    "  --warm-ceiling X         assimetria de temperatura radiante: teto quente [K]\n"
    "  --cool-wall X            assimetria de temperatura radiante: parede fria [K]\n"
    "  --cool-ceiling X         assimetria de temperatura radiante: teto frio [K]\n"
    "  --warm-wall X            assimetria de temperatura radiante: parede quente [K]\n"
    "  --ankle-va X             velocidade do ar a 0.1 m do piso [m/s] (só ASHRAE 55)\n"
    "O texto dá PMV, PPD, SET, efeito de resfriamento, categoria, se atende à norma, os\n"
    "limites excedidos e o PD e a categoria de cada índice local. O JSON tem as chaves\n"
    "standard, pmv, ppd, set, coolingEffect, elevatedAirSpeed, operativeTemperature,\n"
    "category, en16798Category, compliant, limitsBroken, converged, um objeto por índice\n"
    "local (draughtRate, verticalDifference, floorTemperature, warmCeiling, coolWall,\n"
    "coolCeiling, warmWall, ankleDraft; null quando não medido) e inputs.\n"
    "Com --input, --standard vale para o arquivo todo, e uma coluna standard por linha\n"
    "(vazia: a de --standard ou, sem ela, o cálculo do diálogo); met_unit dá a unidade de\n"
    "met por linha (vazia: --met-unit) e occupant_control (1 ou 0), o controle da\n"
    "velocidade do ar. As medidas locais vêm nas colunas draught_ta, draught_va,\n"
    "turbulence, vertical_difference, floor_temperature, warm_ceiling, cool_wall,\n"
    "cool_ceiling, warm_wall e ankle_va. Um arquivo com norma ganha, antes de error, as\n"
    "colunas standard, coolingEffect, category, en16798Category, compliant (1 ou 0),\n"
    "limitsBroken e o PD [%] de cada índice que o arquivo mede (draughtRatePd,\n"
    "verticalDifferencePd, ...); met sai sempre em W/m².\n";

// Ticks the garments of a list like "1108,1109"; the message of a bad id otherwise.
std::optional<std::string> TickGarments(const std::string& list, GarmentTicks& ticks) {
  // Splitting on commas has edge cases. An empty list yields no item and ticks nothing, "1108," is
  // accepted because getline finds nothing after the last comma, and "1108,,1109" is refused for
  // the empty item between the commas.
  std::stringstream items(list);
  std::string item;
  while (std::getline(items, item, ',')) {
    bool found = false;
    for (std::size_t k = 0; k < ClothingTable.size(); ++k) {
      // Ids are compared as text, so "01108" or " 1108" with a space does not match 1108.
      if (std::to_string(ClothingTable[k].controlId) == item) {
        // Setting a flag makes a repeated id harmless: "1108,1108" ticks one garment and does not
        // count it twice.
        ticks[k] = true;
        found = true;
      }
    }
    // The garments before the unknown one stay ticked in the caller's list. Both callers return
    // the message at once, so a half-filled list goes no further.
    if (!found) return "peça de roupa desconhecida \"" + item + "\" (use 1101 a 1121)";
  }
  // No message means that the whole list was known, an empty list included.
  return std::nullopt;
}

// Marks the one activity whose id matches as text and stops there. It clears nothing, so choice
// has to come in with no activity marked; otherwise two would be set when ActivityRate reads it.
std::optional<std::string> ChooseActivity(const std::string& id, ActivityChoice& choice) {
  for (std::size_t k = 0; k < ActivityTable.size(); ++k) {
    if (std::to_string(ActivityTable[k].controlId) == id) {
      choice[k] = true;
      return std::nullopt;
    }
  }
  // choice is untouched when the id is unknown.
  return "atividade desconhecida \"" + id + "\" (use 1201 a 1207)";
}

// Prints the text form of the dialog's calculation from strings that are already formatted. The
// rows pick their strings by position, so these indices have to follow the order in which
// BuildResultsTransfer fills them; a shift there would put values under the wrong labels without
// any error.
void PrintText(const ResultsTransfer& texts, std::ostream& out) {
  const auto row = [&](const char* label, const std::string& value, const char* unit) {
    std::string padded = value;
    // Right-aligns the value in 6 columns: "25.5" gets two spaces in front. The subtraction is
    // guarded because size() is unsigned and would wrap for a longer value, which is printed
    // whole.
    if (padded.size() < 6) padded.insert(0, 6 - padded.size(), ' ');
    // An empty unit also drops the space before it, so the PMV row ends at its number.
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
  // The humidity row takes its label and its unit from the transfer, because the measure entered
  // may be vapour pressure, wet bulb or relative humidity.
  std::string humidityLabel = texts[11];
  // The label is padded to 13 characters, the width of the literal labels around it. It is counted
  // in characters and not in bytes, since an accented letter takes more than one byte in UTF-8 and
  // would otherwise leave the value out of column.
  const std::size_t width = CharacterCount(humidityLabel);
  if (width < 13) humidityLabel.append(13 - width, ' ');
  row(humidityLabel.c_str(), texts[7], texts[8].c_str());
  row("Metabolismo  ", texts[9], "[W/m²]");
  row("Res. Roupas  ", texts[10], "[clo]");
}

// Unlike PrintText, this gives the results as numbers straight from the evaluation, and adds the
// formatted strings as the array "texts". Readers of that array depend on the same positions that
// PrintText uses.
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

// The words of the command line do not matter here, so the parameter is unnamed: the same options
// are declared for the dialog, a standard and a batch, and ComfortUsageProblem refuses afterwards
// those that do not fit the chosen mode.
std::vector<OptionSpec> ComfortOptions(const std::vector<std::string>&) {
  std::vector<OptionSpec> specs = {{"--ta", 1},   {"--tr", 1},       {"--va", 1},     {"--pv", 1},
                                   {"--twb", 1},  {"--rh", 1},       {"--clo", 1},    {"--garments", 1},
                                   {"--met", 1},  {"--activity", 1}, {"--format", 1}, {"--save", 1},
                                   {"--input", 1}};
  // The options of the standards come from the shared list, so that --standard, --met-unit and the
  // local measures are not spelled out a second time here.
  for (OptionSpec& spec : StandardOptionSpecs()) specs.push_back(std::move(spec));
  return specs;
}

// A batch writes a table.
const AllowedFormats BatchFormats = {{OutputFormat::Csv, OutputFormat::CsvPortuguese, OutputFormat::Json},
                                     OutputFormat::Csv, " com --input"};

// --standard and --met-unit name what they know.
std::optional<std::string> StandardAndUnitProblem(const ParsedArguments& parsed) {
  // The standard and unit read here are thrown away; what counts is the message.
  // RunStandardComfort, StandardInputOf and ComfortEntriesOf read them again and ignore the
  // returned message, which is sound because this check has passed before they run.
  std::optional<ComfortStandard> standard;
  if (auto problem = StandardOf(parsed, standard)) return problem;
  MetUnit unit = MetUnit::Wm2;
  return MetUnitOf(parsed, unit);
}

// What only a standard's evaluation takes.
std::vector<std::string> StandardOnlyOptions() {
  // Built from LocalMeasures, so a measure added to that table is refused without --standard with
  // no change here. --met-unit is left out on purpose of the list's use: the dialog's calculation
  // takes it too.
  std::vector<std::string> options;
  for (const LocalMeasure& measure : LocalMeasures) options.emplace_back(measure.option);
  options.emplace_back(NoOccupantControlOption);
  options.emplace_back(LimitsOption);
  return options;
}

// The usage fault of words for a standard, before their numbers are read.
std::optional<std::string> StandardUsageProblem(const ParsedArguments& parsed, OutputFormat& format) {
  // Checks which options are present and how they combine, not their numbers, which
  // StandardInputOf reads later. The first fault found is the one reported, so the order of the
  // tests decides which message a command line with several faults gets.
  for (const char* option : {"--ta", "--tr"}) {
    if (!parsed.has(option)) return std::string("falta a opção ") + option;
  }
  // Adding the three answers counts the humidity options given. A standard needs exactly one: 0
  // and 2 or more are both refused, whereas the dialog's mode lets 0 through.
  const int humidityOptions = parsed.has("--pv") + parsed.has("--twb") + parsed.has("--rh");
  if (humidityOptions > 1) return "use só uma de --pv, --twb e --rh";
  if (humidityOptions == 0) return "falta a umidade: use --rh, --pv ou --twb";
  if (parsed.has("--clo") && parsed.has("--garments")) return "use --clo ou --garments";
  if (!parsed.has("--clo") && !parsed.has("--garments")) return "falta a opção --clo (ou --garments)";
  if (parsed.has("--met") && parsed.has("--activity")) return "use --met ou --activity";
  if (!parsed.has("--met") && !parsed.has("--activity")) return "falta a opção --met (ou --activity)";
  if (parsed.has("--save")) return "--save não vale com --standard: o arquivo de resultados é o do diálogo";
  // Comparing with the key text is enough here: ComfortUsageProblem has already had the value of
  // --standard checked, so anything other than this key is the ISO standard.
  const bool ashrae = parsed.value("--standard") == ComfortStandardKey(ComfortStandard::Ashrae55_2023);
  if (!ashrae && parsed.has("--ankle-va"))
    return "--ankle-va vale só com --standard ashrae55-2023: a ISO 7730 não avalia a corrente de ar nos "
           "tornozelos";
  if (!ashrae && parsed.has(NoOccupantControlOption))
    return std::string(NoOccupantControlOption) + " vale só com --standard ashrae55-2023";
  // Comes last and also writes format, which the caller uses once no fault is found.
  return FormatUsageProblem(parsed, TextOrJson, format);
}

// The usage fault of the words, if any: a missing or clashing option, a
// format it does not know, a value the comfort dialog's fields could not hold.
std::optional<std::string> ComfortUsageProblem(const ParsedArguments& parsed, OutputFormat& format) {
  // The three modes are told apart in the order --input, --standard, dialog, and RunComfort
  // dispatches in the same order. With both --input and --standard the batch wins, and the
  // standard then applies to its rows. Changing the order in one place alone would run a mode
  // whose options were never checked.
  if (!parsed.positional.empty()) return "argumento inesperado \"" + parsed.positional[0] + "\"";
  if (parsed.has("--input")) {
    // A batch takes its values from the file's rows, and writes a table.
    for (const char* option : {"--ta", "--tr", "--va", "--pv", "--twb", "--rh", "--clo", "--garments", "--met",
                               "--activity", "--save"}) {
      // Refusing these options, rather than ignoring them, keeps a value typed on the command line
      // from seeming to apply to the rows.
      if (parsed.has(option)) return std::string(option) + " não vale com --input: os valores vêm das linhas do arquivo";
    }
    // Local measures are allowed in a batch as columns, so the message names the column that
    // replaces the option.
    for (const LocalMeasure& measure : LocalMeasures) {
      if (parsed.has(std::string(measure.option)))
        return std::string(measure.option) + " não vale com --input: as medidas locais vêm da coluna " +
               std::string(measure.column) + " do arquivo";
    }
    if (auto problem = StandardAndUnitProblem(parsed)) return problem;
    return FormatUsageProblem(parsed, BatchFormats, format);
  }
  if (auto problem = StandardAndUnitProblem(parsed)) return problem;
  // Leaves before the field checks below, since a standard's numbers are not bound by the dialog's
  // field lengths: --ta 25.55 has 5 characters and is refused for the dialog, whose field holds 4,
  // but is accepted with --standard.
  if (parsed.has("--standard")) return StandardUsageProblem(parsed, format);
  for (const std::string& option : StandardOnlyOptions()) {
    if (parsed.has(option)) return option + " vale só com --standard";
  }
  for (const char* option : {"--ta", "--tr"}) {
    if (!parsed.has(option)) return std::string("falta a opção ") + option;
  }
  // Two humidity options clash, but none at all is no fault here, and the same holds for clothing
  // and metabolic rate. Such gaps are left to RunComfortCalculation, which can refuse them or
  // carry on.
  const int humidityOptions = parsed.has("--pv") + parsed.has("--twb") + parsed.has("--rh");
  if (humidityOptions > 1) return "use só uma de --pv, --twb e --rh";
  if (parsed.has("--clo") && parsed.has("--garments")) return "use --clo ou --garments";
  if (parsed.has("--met") && parsed.has("--activity")) return "use --met ou --activity";
  if (auto problem = FormatUsageProblem(parsed, TextOrJson, format)) return problem;
  // Pairs each typed option with the dialog field whose length and characters limit it; options
  // that share a field share its limits. The entries hold references, so the fields themselves are
  // not copied.
  const struct {
    const char* option;
    const EntryField& field;
  } fields[] = {{"--ta", TemperatureField},  {"--tr", TemperatureField},  {"--va", EnvironmentField},
                {"--pv", EnvironmentField},  {"--twb", EnvironmentField}, {"--rh", EnvironmentField},
                {"--clo", ClothingField},    {"--met", MetabolicRateField}};
  for (const auto& field : fields) {
    // An option that was not given has no text to check.
    if (!parsed.has(field.option)) continue;
    if (auto problem = CheckFieldText(field.option, parsed.value(field.option), field.field)) return problem;
  }
  return std::nullopt;
}

// The dialog's entries, the metabolic rate and the record's choices as the
// options give them; the message of a garment or activity it does not know.
std::optional<std::string> ComfortEntriesOf(const ParsedArguments& parsed, ComfortEntries& entries,
                                            ComfortValues& shared, ResultsRecordInputs& record) {
  // Expects words that ComfortUsageProblem has accepted, so at most one option of each clashing
  // pair is present. Ticked garments become the text of their sum, as if it had been typed, while
  // the ticks stay in the record for --save.
  if (parsed.has("--garments")) {
    if (auto problem = TickGarments(parsed.value("--garments"), record.garments)) return problem;
    entries.clothingText = ClothingSumText(record.garments);
  } else if (parsed.has("--clo")) {
    entries.clothingText = parsed.value("--clo");
    // Tells the record that the clothing value was typed and does not come from ticked garments.
    record.clothingTyped = true;
  }
  if (parsed.has("--activity")) {
    if (auto problem = ChooseActivity(parsed.value("--activity"), record.activities)) return problem;
    // The rate of an activity comes from the table and is not touched by --met-unit.
    shared.MetabolicRate = ActivityRate(record.activities);
  } else if (parsed.has("--met")) {
    // The design computes in W/m²: a rate in met is converted before it.
    MetUnit unit = MetUnit::Wm2;
    // The message is ignored because the unit was checked with the usage; without --met-unit the
    // W/m² set above stays.
    MetUnitOf(parsed, unit);
    // With --met 1.2 and --met-unit met the rate becomes 1.2 × 58.15 = 69.78 W/m². The text has
    // passed the field check before it is read as a number.
    shared.MetabolicRate = RateInWm2(ReadNumber(parsed.value("--met")), unit);
    record.activityTyped = true;
  }
  // The temperatures, velocity and humidity go on as the text typed, because the calculation takes
  // the dialog's entries. An option not given leaves its entry at its default.
  entries.airTemperatureText = parsed.value("--ta");
  entries.radiantTemperatureText = parsed.value("--tr");
  if (parsed.has("--va")) entries.airVelocityText = parsed.value("--va");
  // The order of these branches decides nothing, since two humidity options have already been
  // refused. With none of them, measure and text keep their defaults.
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
  // The garments, activities and typed flags were filled by ComfortEntriesOf before the
  // calculation; the values and the evaluation can be added only now that it has succeeded.
  record.values = shared;
  record.evaluation = evaluation;
  const std::string& path = context.parsed.value("--save");
  // Another process holding the file: say so, then go on waiting for it.
  const WriteResult written = SaveResultsRecord(path, ResultsRecordText(record), [&] {
    // Goes to err so that the results on out, JSON in particular, are not mixed with it. The flush
    // makes the notice appear before the wait begins and not after it.
    context.err << "termalis-cli comfort: " << LockWaitMessage(path) << "\n" << std::flush;
  });
  if (written.status == WriteStatus::Ok) return ExitOk;
  // A refused write counts as a fault of the request and exits with ExitBadUsage; any other
  // failure exits with ExitFailed.
  return context.failed(written.message, written.status == WriteStatus::Refused ? ExitBadUsage : ExitFailed);
}

// The person and the room as the words give them for a standard; the usage
// message of a number that is none, or the refusal of a rate that reads as met.
struct StandardWords {
  // Members whose options are missing keep their defaults, which the evaluation then uses.
  analysis::StandardComfortInput input;
  // The unit in which --met was typed, W/m² unless --met-unit says otherwise.
  MetUnit unit = MetUnit::Wm2;
  // The same rate as input.met but in W/m², kept so that the output can show both units.
  double rateWm2 = 0;
};

// Fills words from options that StandardUsageProblem has accepted. usage tells the caller what a
// returned message is: true for a malformed value or unknown id, false for a well-formed rate that
// is refused.
std::optional<std::string> StandardInputOf(const ParsedArguments& parsed, StandardWords& words, bool& usage) {
  usage = true;
  analysis::StandardComfortInput& in = words.input;
  MetUnitOf(parsed, words.unit);
  // The plain numbers are read first because the humidity conversion below needs the air
  // temperature. The pointers lead into words.input, so a number read lands there directly.
  const struct {
    const char* option;
    double* value;
  } numbers[] = {{"--ta", &in.ta}, {"--tr", &in.tr}, {"--va", &in.va}, {"--clo", &in.clo}};
  for (const auto& number : numbers) {
    if (!parsed.has(number.option)) continue;
    if (auto problem = NumberOption(parsed, number.option, *number.value)) return problem;
  }
  const struct {
    const char* option;
    HumidityMeasure measure;
  } humidities[] = {{"--rh", HumidityMeasure::RelativeHumidity},
                    {"--pv", HumidityMeasure::VapourPressure},
                    {"--twb", HumidityMeasure::WetBulb}};
  for (const auto& humidity : humidities) {
    if (!parsed.has(humidity.option)) continue;
    double value = 0;
    if (auto problem = NumberOption(parsed, humidity.option, value)) return problem;
    // The evaluation takes relative humidity alone, so the other measures are converted at the air
    // temperature. Read before --ta, a vapour pressure would be converted at the wrong
    // temperature.
    in.rh = RelativeHumidityOf(humidity.measure, value, in.ta);
  }
  for (const LocalMeasure& measure : LocalMeasures) {
    const std::string option(measure.option);
    if (!parsed.has(option)) continue;
    double value = 0;
    if (auto problem = NumberOption(parsed, option, value)) return problem;
    // The table's member pointer picks the field to fill, so a new measure needs no branch here.
    // Fields of measures not given stay as they were, and their indices are not assessed.
    in.local.*measure.field = value;
  }
  if (parsed.has("--garments")) {
    GarmentTicks ticks{};
    if (auto problem = TickGarments(parsed.value("--garments"), ticks)) return problem;
    // Does not overwrite a typed value: --clo and --garments together have already been refused.
    in.clo = ClothingValueFromChecklist(ticks);
  }
  if (parsed.has("--activity")) {
    ActivityChoice choice{};
    if (auto problem = ChooseActivity(parsed.value("--activity"), choice)) return problem;
    words.rateWm2 = ActivityRate(choice);
    // Names W/m² outright and not words.unit, because the activity table's rates are in W/m² even
    // when --met-unit met is given.
    in.met = analysis::MetabolicRateInMet(words.rateWm2, MetUnit::Wm2);
  } else {
    double rate = 0;
    // --met is present here, since the usage check demands it when there is no --activity.
    if (auto problem = NumberOption(parsed, "--met", rate)) return problem;
    // Both forms are taken from the typed rate: 1.2 in met gives rateWm2 69.78 and in.met 1.2,
    // while 69.78 in W/m² gives the same pair.
    words.rateWm2 = RateInWm2(rate, words.unit);
    in.met = analysis::MetabolicRateInMet(rate, words.unit);
    // Applies only to a rate read as W/m²: taken that way, a number meant as met would give a
    // result for a far too low metabolism. The refusal suggests --met-unit met instead of
    // converting silently.
    if (words.unit == MetUnit::Wm2 && analysis::LooksLikeMet(rate)) {
      usage = false;
      return RateRefusalLines(RateLooksLikeMetHint("--met " + parsed.value("--met"), "--met-unit met"));
    }
  }
  // The option is a denial, so its absence means that the occupants do control the air speed.
  in.occupantControl = !parsed.has(NoOccupantControlOption);
  in.nanOutsideLimits = parsed.has(LimitsOption);
  return std::nullopt;
}

// "  PMV                      -0.01": a label in 24 columns and its value in 7.
void StandardRow(std::ostream& out, std::string_view label, const std::string& value,
                 std::string_view unit = "") {
  std::string padded(label);
  // Counted in characters: "Temp. radiante média" has 20, though 21 bytes in UTF-8, and gets 4
  // spaces. Counting bytes would add 3 and shift its value one column left.
  const std::size_t width = CharacterCount(padded);
  if (width < 24) padded.append(24 - width, ' ');
  std::string shown = value;
  // The value is measured in bytes, which equals its columns for plain digits and letters. One
  // longer than 7 is not cut but pushes its unit to the right.
  if (shown.size() < 7) shown.insert(0, 7 - shown.size(), ' ');
  out << "  " << padded << shown << (unit.empty() ? "" : " ") << unit << "\n";
}

// The index's value with its unit, its PD and its verdict.
std::string LocalIndexText(const analysis::LocalIndex& index) {
  // Air speeds are small, so they get two decimals: 0.15 m/s would lose its last digit with one.
  // The other units get one.
  const std::string_view unit = LocalIndexUnit(index.key);
  std::string text = Fixed(index.value, unit == "m/s" ? 2 : 1) + " " + std::string(unit) + ", PD " +
                     Fixed(index.percentDissatisfied, 1) + " %";
  // An index without a category leaves the word out; the JSON form gives null for it.
  if (!index.category.empty()) text += ", categoria " + index.category;
  text += index.acceptable ? ", dentro do limite" : ", acima do limite";
  if (index.outsideRange) text += " (fora da faixa da fórmula)";
  return text;
}

void PrintStandardText(const analysis::StandardComfortResult& r, const StandardWords& words,
                       std::ostream& out) {
  // Picks the lines that belong to one standard: the EN 16798-1 category for ISO 7730, and the
  // note on occupant control for ASHRAE 55.
  const bool iso = r.standard == ComfortStandard::Iso7730_2005;
  const std::string title(analysis::ComfortStandardTitle(r.standard));
  out << title << "\n";
  StandardRow(out, "PMV", Fixed(r.pmv, 2));
  StandardRow(out, "PPD", Fixed(r.ppd, 1), "%");
  StandardRow(out, "SET", Fixed(r.set, 1), "°C");
  // The row appears only when the evaluation holds a cooling effect, so a missing one is not shown
  // as zero.
  if (r.coolingEffect) StandardRow(out, "Efeito de resfriamento", Fixed(*r.coolingEffect, 2), "K");
  StandardRow(out, "Temperatura operativa", Fixed(r.operativeTemperature, 1), "°C");
  StandardRow(out, "Categoria", r.category);
  if (iso) StandardRow(out, "Categoria EN 16798-1", r.en16798Category);
  if (r.elevatedAirSpeed) out << "  Velocidade do ar elevada: PMV e PPD com o efeito de resfriamento\n";
  if (!r.converged) out << "  O cálculo não convergiu: os valores são os da última iteração\n";
  out << "Atende à " << title << ": " << (r.compliant ? "sim" : "não") << "\n";
  // The headings for broken limits and local discomfort are written only when there is something
  // under them.
  if (!r.limitsBroken.empty()) {
    out << "Fora das faixas da norma\n";
    for (const std::string& limit : r.limitsBroken) out << "  " << limit << "\n";
  }
  if (!r.local.empty()) {
    out << "Desconforto local\n";
    for (const analysis::LocalIndex& index : r.local)
      out << "  " << index.label << ": " << LocalIndexText(index) << "\n";
  }
  // Shows the input as it was evaluated and not as typed: a vapour pressure or wet bulb appears as
  // the relative humidity it was converted to.
  const analysis::StandardComfortInput& in = words.input;
  out << "Entrada\n";
  StandardRow(out, "Temperatura do ar", Fixed(in.ta, 2), "°C");
  StandardRow(out, "Temp. radiante média", Fixed(in.tr, 2), "°C");
  StandardRow(out, "Velocidade do ar", Fixed(in.va, 2), "m/s");
  StandardRow(out, "Umidade relativa", Fixed(in.rh, 2), "%");
  // The second unit travels in the unit text, so that 1.2 met reads "1.20 met (69.8 W/m²)".
  StandardRow(out, "Metabolismo", Fixed(in.met, 2), "met (" + Fixed(words.rateWm2, 1) + " W/m²)");
  StandardRow(out, "Vestimenta", Fixed(in.clo, 2), "clo");
  if (!iso && !in.occupantControl) out << "  Os ocupantes não controlam a velocidade do ar\n";
}

// Shared by the local indices of PrintStandardJson. An empty category becomes null, so that a
// reader need not treat an empty string as a special case.
Json LocalIndexJson(const analysis::LocalIndex& index) {
  return {{"value", index.value},
          {"percentDissatisfied", index.percentDissatisfied},
          {"category", index.category.empty() ? Json(nullptr) : Json(index.category)},
          {"acceptable", index.acceptable},
          {"outsideRange", index.outsideRange}};
}

void PrintStandardJson(const analysis::StandardComfortResult& r, const StandardWords& words,
                       std::ostream& out) {
  // The keys are the same for both standards. What does not apply, such as the cooling effect or
  // the EN 16798-1 category, is null and not left out.
  Json json = {{"standard", ComfortStandardKey(r.standard)},
               {"pmv", r.pmv},
               {"ppd", r.ppd},
               {"set", r.set},
               {"coolingEffect", r.coolingEffect ? Json(*r.coolingEffect) : Json(nullptr)},
               {"elevatedAirSpeed", r.elevatedAirSpeed},
               {"operativeTemperature", r.operativeTemperature},
               {"category", r.category},
               {"en16798Category", r.en16798Category.empty() ? Json(nullptr) : Json(r.en16798Category)},
               {"compliant", r.compliant},
               {"limitsBroken", r.limitsBroken},
               {"converged", r.converged}};
  // Walks the known keys and not the assessed indices, so that an index without a measure still
  // appears, as null.
  for (const std::string_view key : LocalIndexKeys()) {
    Json index = nullptr;
    for (const analysis::LocalIndex& assessed : r.local)
      if (assessed.key == key) index = LocalIndexJson(assessed);
    json[std::string(key)] = index;
  }
  const analysis::StandardComfortInput& in = words.input;
  // Gives the rate in both units, met and metWm2, and the humidity as rh even when --pv or --twb
  // was typed.
  json["inputs"] = {{"ta", in.ta},   {"tr", in.tr},
                    {"va", in.va},   {"rh", in.rh},
                    {"met", in.met}, {"metWm2", words.rateWm2},
                    {"clo", in.clo}, {"occupantControl", in.occupantControl}};
  WriteJson(json, out);
}

// Needs a command line that ComfortUsageProblem has accepted with --standard present; the standard
// is dereferenced below without a test on that ground.
int RunStandardComfort(const CommandContext& context, OutputFormat format) {
  std::optional<ComfortStandard> standard;
  StandardOf(context.parsed, standard);
  StandardWords words;
  bool usage = true;
  if (auto problem = StandardInputOf(context.parsed, words, usage)) {
    // Both kinds of message end the command before anything is evaluated, but a refused rate exits
    // through failed with ExitBadUsage and not as a fault of the words.
    return usage ? context.usage(*problem) : context.failed(*problem, ExitBadUsage);
  }
  const analysis::StandardComfortResult result = analysis::EvaluateStandardComfort(*standard, words.input);
  // Tested before printing, so a refused evaluation writes no results to out.
  if (result.refused()) return context.failed(result.refusal, ExitBadUsage);
  if (format == OutputFormat::Json) {
    PrintStandardJson(result, words, context.out);
  } else {
    PrintStandardText(result, words, context.out);
  }
  return ExitOk;
}

int RunComfort(const CommandContext& context) {
  OutputFormat format = OutputFormat::Text;
  // Has to come before the dispatch: it sets format and makes the checks that the three modes
  // below rely on without repeating them.
  if (auto problem = ComfortUsageProblem(context.parsed, format)) return context.usage(*problem);
  if (context.parsed.has("--input")) return RunComfortBatch(context, format);
  if (context.parsed.has("--standard")) return RunStandardComfort(context, format);
  ResultsRecordInputs record;
  ComfortEntries entries;
  ComfortValues shared;
  if (auto problem = ComfortEntriesOf(context.parsed, entries, shared, record)) return context.usage(*problem);

  // There is nobody to ask on a command line, so the calculation's questions are answered with
  // yes. This is how a run without clothing continues, as the help says.
  AlwaysContinue questions;
  const CalculationResult result = RunComfortCalculation(entries, shared, questions);
  if (result.outcome != CalculationOutcome::Computed) {
    // A typed rate out of range says in which unit it was read.
    if (result.message == MetabolicRateRefusal && context.parsed.has("--met")) {
      // Reached for a typed rate; an activity's refusal keeps the plain message. The unit is read
      // again so that the hint can tell a rate out of range in W/m² from one in met.
      MetUnit unit = MetUnit::Wm2;
      MetUnitOf(context.parsed, unit);
      const std::string& text = context.parsed.value("--met");
      return context.failed(RateRefusalLines(RateRangeHint("--met " + text, text, unit, "--met-unit met")),
                            ExitBadUsage);
    }
    return context.failed(result.message, ExitBadUsage);
  }
  // Built once for both formats: the text form prints these strings, and the JSON form carries
  // them beside the numbers.
  const ResultsTransfer texts = BuildResultsTransfer(result.evaluation, entries, shared);
  if (format == OutputFormat::Json) {
    PrintJson(result.evaluation, texts, context.out);
  } else {
    PrintText(texts, context.out);
  }
  // Saving comes after the output, so the results are already printed if it fails, and the exit
  // code alone tells of the failure besides the message.
  if (context.parsed.has("--save")) return SaveRecord(context, record, shared, result.evaluation);
  return ExitOk;
}

}  // namespace

// The functions above are local to this source, so the rest of the program reaches them through
// this entry. constinit demands initialization at compile time, so code that reads the entry
// during start-up does not depend on the order in which sources are initialized.
constinit const Command ComfortEntry = {
    .name = "comfort",
    .summary = "avaliação de conforto térmico de uma pessoa (PMV, PPD, SET)",
    .help = ComfortHelp,
    .options = ComfortOptions,
    .run = RunComfort,
    .printsToOut = true,
};

}  // namespace termalis::cli
