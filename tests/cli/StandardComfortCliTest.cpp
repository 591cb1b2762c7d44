// termalis-cli comfort and zone by a published standard (--standard), and
// the unit of the metabolic rate (--met-unit).

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "CliRun.h"
#include "CliTestText.h"
#include "analysis/StandardComfort.h"
#include "common/NumberText.h"
#include "psychro/Psychro.h"
#include "support/TestFiles.h"

namespace termalis::cli {
namespace {

// The words of the first line of the text that begins with `label` after its indent.
std::vector<std::string> LineWords(const std::string& text, const std::string& label) {
  for (const std::string& line : Lines(text)) {
    // Matches only lines indented by exactly two spaces, with a space after the label, so a longer
    // word that merely starts with the label is passed over. The substr drops the indent and the
    // label and leaves the values for Words to split. The first match wins, so a later line with
    // the same label is never read.
    if (line.rfind("  " + label + " ", 0) == 0) return Words(line.substr(2 + label.size()));
  }
  // An absent label gives an empty vector, so callers check the size before they index the words.
  return {};
}

// Builds the argument list for a comfort run by a standard, with the subcommand first and the
// caller's options after the standard. Nothing is checked here, so the refusal tests can pass an
// unknown key or bad options through it.
std::vector<std::string> Comfort(const std::string& standard, std::vector<std::string> extra) {
  std::vector<std::string> words = {"comfort", "--standard", standard};
  words.insert(words.end(), extra.begin(), extra.end());
  return words;
}

// ISO 7730:2005 Table D.1 as the tool prints it: PMV to two decimals, PPD to
// the whole percent of the table. The rate in met, and once in W/m²
// (1.2 met = 69.78 W/m²), the tool's default unit.
TEST(CliStandardComfort, PrintsIso7730TableD1) {
  // The inputs stay as text because they go to the tool as command-line words, exactly as a user
  // would type them. Only the expected figures are numbers.
  const struct {
    const char *ta, *tr, *va, *rh, *met, *unit, *clo;
    double pmv, ppd;
    const char* category;
  } rows[] = {
      {"22", "22", "0.1", "60", "1.2", "met", "0.5", -0.75, 17, "fora de C"},
      {"27", "27", "0.1", "60", "1.2", "met", "0.5", 0.77, 17, "fora de C"},
      {"27", "27", "0.3", "60", "1.2", "met", "0.5", 0.44, 9, "B"},
      {"23.5", "25.5", "0.1", "60", "1.2", "met", "0.5", -0.01, 5, "A"},
      {"23.5", "25.5", "0.3", "60", "69.78", "wm2", "0.5", -0.55, 11, "C"},
      {"19", "19", "0.1", "40", "1.2", "met", "1", -0.60, 13, "C"},
      {"23", "21", "0.3", "40", "1.2", "met", "1", -0.16, 6, "A"},
      {"27", "27", "0.1", "60", "1.6", "met", "0.5", 1.17, 34, "fora de C"},
  };
  for (const auto& r : rows) {
    // The leading std::string is what makes the chain of + compile, since two plain char pointers
    // cannot be added. The trace names the row when a check inside the loop fails.
    SCOPED_TRACE(std::string(r.ta) + " " + r.tr + " " + r.va + " " + r.met);
    const CliRun run = Cli(Comfort("iso7730-2005", {"--ta", r.ta, "--tr", r.tr, "--va", r.va, "--rh", r.rh,
                                                    "--met", r.met, "--met-unit", r.unit, "--clo", r.clo}));
    // ASSERT stops the test here, because the output of a failed run would only add misleading
    // failures below.
    ASSERT_EQ(run.code, ExitOk) << run.err;
    EXPECT_EQ(Lines(run.out).at(0), "ISO 7730:2005");
    const auto pmv = LineWords(run.out, "PMV");
    ASSERT_EQ(pmv.size(), 1u) << run.out;
    // Lets the printed PMV differ from the table by one unit in the second decimal, with a little
    // slack for binary rounding: for -0.75 the tool may print -0.74 or -0.76, but not -0.77.
    EXPECT_NEAR(ReadNumber(pmv[0]), r.pmv, 0.0101) << run.out;
    const auto ppd = LineWords(run.out, "PPD");
    // PPD is printed as a number and a unit, hence two words, while PMV has no unit and gives one.
    ASSERT_EQ(ppd.size(), 2u) << run.out;
    // The table rounds PPD to a whole percent, so half a percent either way is the same entry: 17
    // accepts 16.5 to 17.5.
    EXPECT_NEAR(ReadNumber(ppd[0]), r.ppd, 0.5) << run.out;
    EXPECT_EQ(LabelOf(LineWords(run.out, "Categoria"), 0), r.category) << run.out;
    // Category C still counts as not meeting the standard here. The row with PMV -0.55 lies beyond
    // the 0.5 of category B, is labelled C and must print "não", while the row at 0.44 is B and
    // prints "sim".
    const bool compliant = std::string(r.category) == "A" || std::string(r.category) == "B";
    EXPECT_NE(run.out.find(std::string("\nAtende à ISO 7730:2005: ") + (compliant ? "sim" : "não") + "\n"),
              std::string::npos)
        << run.out;
    // ISO has no cooling effect.
    EXPECT_EQ(run.out.find("Efeito de resfriamento"), std::string::npos);
  }
}

// A ceiling fan: ASHRAE 55 lowers the PMV by the SET's cooling effect.
// pythermalcomfort's documented example gives 1.68 K at 25 °C, 0.3 m/s
// relative air speed, 50 %, 1.2 met, 0.5 clo: the tool takes the average
// speed, 0.24 m/s, which is 0.3 m/s relative at 1.2 met.
TEST(CliStandardComfort, AshraeFanCaseHasItsCoolingEffect) {
  // The room is kept without a format so that the JSON and the text runs below describe the same
  // case. The relative speed adds 0.3 m/s for each met above 1: 0.24 + 0.3 × (1.2 − 1) = 0.30 m/s.
  const std::vector<std::string> room = {"--ta", "25",    "--tr", "25",         "--va", "0.24",  "--rh",
                                         "50",   "--met", "1.2",  "--met-unit", "met",  "--clo", "0.5"};
  std::vector<std::string> json = room;
  json.insert(json.end(), {"--format", "json"});
  const CliRun ashrae = Cli(Comfort("ashrae55-2023", json));
  ASSERT_EQ(ashrae.code, ExitOk) << ashrae.err;
  const Json r = ParsedJson(ashrae.out);
  EXPECT_EQ(r["standard"], "ashrae55-2023");
  ASSERT_TRUE(r["coolingEffect"].is_number()) << ashrae.out;
  // The documented figure has two decimals, so the tolerance accepts whatever rounds to it, 1.675
  // to 1.685.
  EXPECT_NEAR(r["coolingEffect"].get<double>(), 1.68, 0.005);
  EXPECT_EQ(r["elevatedAirSpeed"], true);
  // The EN 16798 category goes with the ISO calculation: it is null under ASHRAE 55 and a string
  // in the ISO run further down.
  EXPECT_TRUE(r["en16798Category"].is_null());
  EXPECT_TRUE(r["limitsBroken"].is_array());
  // Checks that the keys are present, whatever they hold. A quantity that was not measured keeps
  // its key with a null value, so a reader of the JSON finds the same fields in either case.
  for (const char* key : {"pmv", "ppd", "set", "category", "compliant", "draughtRate", "ankleDraft"})
    EXPECT_TRUE(r.contains(key)) << key;
  EXPECT_TRUE(r["ankleDraft"].is_null());  // not measured

  const CliRun text = Cli(Comfort("ashrae55-2023", room));
  ASSERT_EQ(text.code, ExitOk) << text.err;
  // The label may hold several words, since LineWords compares it as one piece of text. Only the
  // value and its unit are left to compare.
  EXPECT_EQ(LineWords(text.out, "Efeito de resfriamento"), (std::vector<std::string>{"1.68", "K"}))
      << text.out;
  EXPECT_NE(text.out.find("\nAtende à ASHRAE 55-2023: "), std::string::npos) << text.out;

  // ISO 7730 reads the same room without a cooling effect.
  const CliRun iso = Cli(Comfort("iso7730-2005", json));
  ASSERT_EQ(iso.code, ExitOk) << iso.err;
  EXPECT_TRUE(ParsedJson(iso.out)["coolingEffect"].is_null());
  EXPECT_TRUE(ParsedJson(iso.out)["en16798Category"].is_string());

  // 1.5 m/s that the occupants cannot control is over ASHRAE 55's limit.
  const CliRun uncontrolled =
      Cli({"comfort",  "--standard", "ashrae55-2023", "--ta",  "28",  "--tr",
           "28",       "--va",       "1.5",           "--rh",  "50",  "--met",
           "1.1",      "--met-unit", "met",           "--clo", "0.5", "--no-occupant-control",
           "--format", "json"});
  // Breaking a limit of the standard is a result and not a failure of the command: the exit code
  // stays ExitOk and the verdict is in the compliant field.
  ASSERT_EQ(uncontrolled.code, ExitOk) << uncontrolled.err;
  const Json fast = ParsedJson(uncontrolled.out);
  EXPECT_EQ(fast["compliant"], false);
  // Must stop the test when the list is empty, because the next line calls back() on it, which
  // needs at least one element.
  ASSERT_FALSE(fast["limitsBroken"].empty());
  // The test expects the message about control to be the last in the list, so a limit reported
  // after it would break this check.
  EXPECT_NE(fast["limitsBroken"].back().get<std::string>().find("sem controle"), std::string::npos);
  EXPECT_EQ(fast["inputs"]["occupantControl"], false);
}

// The local indices measured, one object and one line each.
TEST(CliStandardComfort, AssessesTheLocalDiscomfortMeasured) {
  // The draught has its own air speed, --draught-va 0.15, apart from the room's --va 0.1. The
  // expected 13.50 % holds only with the local speed: 0.1 m/s in the same formula would give about
  // 7.6 %.
  const CliRun run = Cli(Comfort("iso7730-2005", {"--ta",
                                                  "23.5",
                                                  "--tr",
                                                  "25.5",
                                                  "--va",
                                                  "0.1",
                                                  "--rh",
                                                  "60",
                                                  "--met",
                                                  "1.2",
                                                  "--met-unit",
                                                  "met",
                                                  "--clo",
                                                  "0.5",
                                                  "--draught-va",
                                                  "0.15",
                                                  "--turbulence",
                                                  "40",
                                                  "--vertical-difference",
                                                  "3",
                                                  "--cool-wall",
                                                  "14",
                                                  "--format",
                                                  "json"}));
  ASSERT_EQ(run.code, ExitOk) << run.err;
  const Json r = ParsedJson(run.out);
  // The value is the input echoed back and pd the percentage worked out from it. For the cold wall
  // the exponent is 6.61 − 4.83 = 1.78, so 100 / (1 + 5.93) gives 14.43 %, above the 10 % that
  // category C allows for asymmetry.
  const struct {
    const char* key;
    double value, pd;
    const char* category;
    bool acceptable;
  } indices[] = {
      // (34 − 23.5) × (0.15 − 0.05)^0.62 × (0.37 × 0.15 × 40 + 3.14)
      {"draughtRate", 0.15, 13.50, "B", true},
      // 100 / (1 + e^(5.76 − 0.856 × 3))
      {"verticalDifference", 3, 3.95, "B", true},
      // 100 / (1 + e^(6.61 − 0.345 × 14)): a cold window
      {"coolWall", 14, 14.43, "fora de C", false},
  };
  for (const auto& index : indices) {
    SCOPED_TRACE(index.key);
    const Json& got = r[index.key];
    ASSERT_TRUE(got.is_object()) << run.out;
    // Comparing vectors fixes the order of the keys as well as their names, so adding, removing or
    // moving a field fails here.
    EXPECT_EQ(KeysOf(got), (std::vector<std::string>{"value", "percentDissatisfied", "category", "acceptable",
                                                     "outsideRange"}));
    // The value is a measure passed through without conversion, so it is compared almost exactly,
    // while the computed percentage gets a tolerance.
    EXPECT_DOUBLE_EQ(got["value"].get<double>(), index.value);
    EXPECT_NEAR(got["percentDissatisfied"].get<double>(), index.pd, 0.01);
    EXPECT_EQ(got["category"], index.category);
    EXPECT_EQ(got["acceptable"], index.acceptable);
  }
  // Measures that were not given stay in the object as null, the ASHRAE ankle draft among them.
  for (const char* absent : {"floorTemperature", "warmCeiling", "coolCeiling", "warmWall", "ankleDraft"})
    EXPECT_TRUE(r[absent].is_null()) << absent;
  // The general comfort is category A; the cold wall alone fails the room.
  EXPECT_EQ(r["category"], "A");
  // Overall compliance needs the local indices as well as the general category: the draught and
  // the vertical difference pass at B, but the wall's acceptable is false and that decides the
  // result.
  EXPECT_EQ(r["compliant"], false);

  // Leaves out --turbulence, yet the draught line below expects the same 13.5 % as the JSON run,
  // so a turbulence of 40 % is assumed when none is given. The vertical difference is left out too
  // and must not get a line.
  const CliRun text = Cli(Comfort(
      "iso7730-2005", {"--ta", "23.5", "--tr", "25.5", "--va", "0.1", "--rh", "60", "--met", "1.2",
                       "--met-unit", "met", "--clo", "0.5", "--draught-va", "0.15", "--cool-wall", "14"}));
  ASSERT_EQ(text.code, ExitOk) << text.err;
  // The heading and both lines are searched as one block, which fixes their order and shows that
  // nothing is printed between them.
  EXPECT_NE(
      text.out.find(
          "\nDesconforto local\n"
          "  Corrente de ar (DR): 0.15 m/s, PD 13.5 %, categoria B, dentro do limite\n"
          "  Assimetria radiante: parede fria: 14.0 K, PD 14.4 %, categoria fora de C, acima do limite\n"),
      std::string::npos)
      << text.out;
  EXPECT_NE(text.out.find("\nAtende à ISO 7730:2005: não\n"), std::string::npos);

  // ASHRAE 55's ankle draft, pythermalcomfort's documented example (0.2 m/s
  // relative: 0.14 m/s average at 1.2 met): 18.5 %, acceptable.
  const CliRun ankle = Cli(Comfort(
      "ashrae55-2023", {"--ta", "25", "--tr", "25", "--va", "0.14", "--rh", "50", "--met", "1.2",
                        "--met-unit", "met", "--clo", "0.5", "--ankle-va", "0.3", "--format", "json"}));
  ASSERT_EQ(ankle.code, ExitOk) << ankle.err;
  const Json draft = ParsedJson(ankle.out)["ankleDraft"];
  ASSERT_TRUE(draft.is_object()) << ankle.out;
  // The documented figure has one decimal, so half of its last digit is allowed: 18.45 to 18.55.
  EXPECT_NEAR(draft["percentDissatisfied"].get<double>(), 18.5, 0.05);
  // ASHRAE 55 accepts an ankle draft up to 20 % dissatisfied, so 18.5 % passes. It grades no
  // classes for it, which is why the category is null.
  EXPECT_EQ(draft["acceptable"], true);
  EXPECT_TRUE(draft["category"].is_null());
}

// --limits: PMV and PPD null outside the standard's ranges, which are listed.
TEST(CliStandardComfort, LimitsGiveNullOutsideTheRanges) {
  const std::vector<std::string> hot = {"--ta",  "35",  "--tr",     "35",  "--va",       "0.1",
                                        "--rh",  "50",  "--met",    "1.2", "--met-unit", "met",
                                        "--clo", "0.5", "--format", "json"};
  // Without --limits the figures are still computed for an air temperature of 35 °C, and the
  // broken range is only reported beside them.
  const Json flagged = ParsedJson(Cli(Comfort("iso7730-2005", hot)).out);
  EXPECT_TRUE(flagged["pmv"].is_number());
  ASSERT_FALSE(flagged["limitsBroken"].empty());
  // Fixes the wording and the place of the first entry only. Other limits may follow it in the
  // list without failing the test.
  EXPECT_EQ(flagged["limitsBroken"][0], "temperatura do ar fora de 10 a 30 °C");
  std::vector<std::string> limited = hot;
  // The flag takes no value, so it can simply be added at the end of the same words.
  limited.push_back("--limits");
  const Json nulled = ParsedJson(Cli(Comfort("iso7730-2005", limited)).out);
  EXPECT_TRUE(nulled["pmv"].is_null());
  EXPECT_TRUE(nulled["ppd"].is_null());
  // --limits blanks only the indices the standard's ranges apply to. SET is still given for the
  // same room.
  EXPECT_TRUE(nulled["set"].is_number());
}

// The humidity as a vapour pressure or a wet bulb reaches the standard as
// the relative humidity the design's routines give.
TEST(CliStandardComfort, ConvertsTheHumidityMeasures) {
  // Runs the same room with one humidity option and reads back the relative humidity the tool
  // reports among its inputs.
  const auto rhOf = [](const std::vector<std::string>& humidity) {
    std::vector<std::string> words = {"--ta",       "25",  "--tr",  "25",  "--met",    "1.2",
                                      "--met-unit", "met", "--clo", "0.5", "--format", "json"};
    words.insert(words.end(), humidity.begin(), humidity.end());
    const CliRun run = Cli(Comfort("iso7730-2005", words));
    // EXPECT is needed here because the lambda returns a double: googletest's ASSERT macros leave
    // with a plain return, which compiles only in a function returning void.
    EXPECT_EQ(run.code, ExitOk) << run.err;
    return ParsedJson(run.out)["inputs"]["rh"].get<double>();
  };
  // A relative humidity given directly must come back unchanged, so the comparison is exact.
  EXPECT_EQ(rhOf({"--rh", "50"}), 50.0);
  const double fromPv = rhOf({"--pv", "1584"});  // about half of 3169 Pa at 25 °C
  EXPECT_NEAR(fromPv, 50.0, 0.2);
  // The hand estimate above only shows that the size is right, 1584 / 3169 being about 49.98 %.
  // This line ties the tool to the library routine itself.
  EXPECT_DOUBLE_EQ(fromPv, RelHumidityFromVapourPressure(1584, 25));
  // A wet bulb converts to a humidity only at a known pressure. None is given on the command line,
  // so the standard pressure is expected.
  EXPECT_DOUBLE_EQ(rhOf({"--twb", "18"}), RelHumidityFromWetBulb(25, 18, StandardPressurePa));
}

// A rate refused names the unit it was read in and --met-unit; a rate in
// met goes to the design's calculation in W/m².
TEST(CliStandardComfort, RatesNameTheirUnit) {
  // Holds the subcommand itself instead of going through Comfort, because most of the cases built
  // from it run without a standard.
  const std::vector<std::string> room = {"comfort", "--ta", "25", "--tr",  "25", "--va",
                                         "0.1",     "--rh", "50", "--clo", "0.5"};
  // Copies the room before adding to it, so the cases stay independent of one another.
  const auto with = [&](std::vector<std::string> extra) {
    std::vector<std::string> words = room;
    words.insert(words.end(), extra.begin(), extra.end());
    return words;
  };
  // The design's refusal on its line, as the module and the window give it,
  // and on the next why the rate was refused.
  const struct {
    // Whole command lines, since both comfort and zone are tried. The limits quoted in met are the
    // W/m² ones divided by 58.15: 40 gives 0.69 and 200 gives 3.44. With a standard the refusal is
    // a different one, drawn at 10 W/m².
    std::vector<std::string> words;
    const char* hint;
  } refused[] = {
      {with({"--met", "1.2"}),
       "comfort: Metabolismo fora da faixa\n"
       "  --met 1.2 é lido em W/m², e a faixa é de 40 a 200 W/m² (0.69 a 3.44 met); para dar o metabolismo "
       "em "
       "met, use --met-unit met (1 met = 58.15 W/m²)\n"},
      {with({"--met", "4", "--met-unit", "met"}),
       "comfort: Metabolismo fora da faixa\n"
       "  --met 4 em met é 232.60 W/m², e a faixa é de 40 a 200 W/m² (0.69 a 3.44 met)\n"},
      {with({"--met", "1.2", "--standard", "ashrae55-2023"}),
       "comfort: Metabolismo fora da faixa\n"
       "  --met 1.2 é lido em W/m² e, abaixo de 10 W/m², não é o de uma pessoa; para dar o metabolismo em "
       "met, use "
       "--met-unit met (1 met = 58.15 W/m²)\n"},
      {{"zone", "--met", "1.2", "--clo", "1", "--va", "0.1", "--pmv-limit", "0.5", "--pressure", "101"},
       "zone: Metabolismo fora da faixa\n  --met 1.2 é lido em W/m², e a faixa é de 40 a 200 W/m²"},
      {{"zone", "--standard", "iso7730-2005", "--met", "1.2", "--clo", "1"},
       "zone: Metabolismo fora da faixa\n  --met 1.2 é lido em W/m² e, abaixo de 10 W/m²"},
  };
  for (const auto& c : refused) {
    SCOPED_TRACE(c.hint);
    const CliRun run = Cli(c.words);
    EXPECT_EQ(run.code, ExitBadUsage);
    // rfind from position 0 can match only at the very start, so the program name and the refusal
    // must open the error text. What follows the hint is free, which lets the zone cases give only
    // the beginning of their message.
    EXPECT_EQ(run.err.rfind(std::string("termalis-cli ") + c.hint, 0), 0u) << run.err;
  }
  // The chart of the comfort zone keeps the design's refusal as it was.
  test::TempDir dir;
  const CliRun chart = Cli({"chart", "comfort", "--met", "1.2", "--clo", "1", "--va", "0.1", "--pmv-limit",
                            "0.5", "--pressure", "101", "--out", (dir.path() / "zona.png").string()});
  EXPECT_NE(chart.err.find("Metabolismo fora da faixa\n"), std::string::npos) << chart.err;

  const CliRun inMet = Cli(with({"--met", "1.2", "--met-unit", "met", "--format", "json"}));
  const CliRun inWatts = Cli(with({"--met", "69.78", "--format", "json"}));
  ASSERT_EQ(inMet.code, ExitOk) << inMet.err;
  // The two outputs must be equal byte for byte: 1.2 × 58.15 = 69.78, and no trace of the unit the
  // user chose may appear in the result.
  EXPECT_EQ(inMet.out, inWatts.out);
  const CliRun zoneInMet = Cli({"zone", "--met", "1.2", "--met-unit", "met", "--clo", "1", "--va", "0.1",
                                "--pmv-limit", "0.5", "--pressure", "101"});
  ASSERT_EQ(zoneInMet.code, ExitOk) << zoneInMet.err;
  // The same equality for the zone, where a rate converted differently could move cells at the
  // edge of the drawing.
  EXPECT_EQ(zoneInMet.out, Cli({"zone", "--met", "69.78", "--clo", "1", "--va", "0.1", "--pmv-limit", "0.5",
                                "--pressure", "101"})
                               .out);
}

// Each case must end in ExitBadUsage with its own message on the error stream and nothing on
// standard output, so a script reading the output never takes part of a result for a whole one.
TEST(CliStandardComfort, RefusesWordsItCannotRead) {
  // The air temperature is left out on purpose: each case adds its own --ta, which may be the
  // faulty word under test.
  const std::vector<std::string> person = {"--tr", "25",         "--rh", "50",    "--met",
                                           "1.2",  "--met-unit", "met",  "--clo", "0.5"};
  // Puts the fixed person behind a standard, ISO unless another key is passed, and adds the words
  // under test at the end.
  const auto standard = [&](std::vector<std::string> extra, const char* key = "iso7730-2005") {
    std::vector<std::string> words = Comfort(key, person);
    words.insert(words.end(), extra.begin(), extra.end());
    return words;
  };
  const struct {
    std::vector<std::string> words;
    const char* message;
  } cases[] = {
      // A Brazilian's decimal comma: refused by the design's fields, and by
      // the standards' numbers with the number as it should be written.
      {standard({"--ta", "25,5"}),
       "valor inválido para --ta: \"25,5\" (use \".\" como separador decimal: 25.5)"},
      {standard({"--ta", "25", "--turbulence", "abc"}),
       "valor inválido para --turbulence: \"abc\" (não é um número)"},
      {{"comfort", "--ta", "25,5", "--tr", "25", "--rh", "50", "--clo", "0.5", "--met", "58"},
       "valor inválido para --ta: \"25,5\" (o campo aceita apenas dígitos, \".\" e \"-\")"},
      {standard({"--ta", "25"}, "iso7730"),
       "norma desconhecida \"iso7730\": use iso7730-2005 ou ashrae55-2023"},
      {{"comfort", "--ta", "25", "--tr", "25", "--rh", "50", "--clo", "0.5", "--met", "1.2", "--met-unit",
        "MET"},
       "unidade de metabolismo inválida \"MET\": use met ou wm2"},
      {standard({"--ta", "25", "--ankle-va", "0.2"}), "--ankle-va vale só com --standard ashrae55-2023"},
      {standard({"--ta", "25", "--no-occupant-control"}),
       "--no-occupant-control vale só com --standard ashrae55"},
      {standard({"--ta", "25", "--save", "/dev/null"}), "--save não vale com --standard"},
      {{"comfort", "--standard", "iso7730-2005", "--ta", "25", "--tr", "25", "--clo", "1", "--met", "70"},
       "falta a umidade: use --rh, --pv ou --twb"},
      {{"comfort", "--ta", "25", "--tr", "25", "--rh", "50", "--clo", "0.5", "--met", "58", "--turbulence",
        "40"},
       "--turbulence vale só com --standard"},
      {{"comfort", "--input", "-", "--cool-wall", "3"}, "--cool-wall não vale com --input"},
      {{"zone", "--standard", "ashrae55-2023", "--met", "70"}, "falta a opção --clo"},
      {{"zone", "--standard", "ashrae55-2023", "--met", "70", "--clo", "0.5", "--va", "0,2"},
       "valor inválido para --va: \"0,2\" (use \".\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    const CliRun run = Cli(c.words);
    EXPECT_EQ(run.code, ExitBadUsage);
    // The message is looked for anywhere in the error text, so a case may give only a part of it,
    // as the last one does.
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "");
  }
}

// comfort --input by a standard: for the whole file, or row by row in a
// standard column beside the design's rows.
TEST(CliStandardComfort, ABatchComputesRowsByTheirStandard) {
  test::TempDir dir;
  const std::string wholeFile = dir.write("iso.csv",
                                          "ta,tr,va,rh,clo,met,met_unit,turbulence\n"
                                          "23.5,25.5,0.1,60,0.5,1.2,met,\n"
                                          "23.5,25.5,0.15,60,0.5,69.78,,40\n");
  // The file mixes units: the first row says met, and the second leaves the cell blank and is read
  // in W/m². Both rows describe the same rate.
  const CliRun iso = Cli({"comfort", "--input", wholeFile, "--standard", "iso7730-2005", "--format", "json"});
  ASSERT_EQ(iso.code, ExitOk) << iso.err;
  const Json rows = ParsedJson(iso.out);
  ASSERT_EQ(rows.size(), 2u);
  // Fixes the names and the order of the columns. Of the local measures only the draught has a
  // column, since turbulence is the only one in this file, and error stays last.
  EXPECT_EQ(KeysOf(rows[0]), (std::vector<std::string>{"line",
                                                       "ta",
                                                       "tr",
                                                       "va",
                                                       "rh",
                                                       "pv",
                                                       "twb",
                                                       "clo",
                                                       "met",
                                                       "pmv",
                                                       "ppd",
                                                       "set",
                                                       "setPpd",
                                                       "standard",
                                                       "coolingEffect",
                                                       "category",
                                                       "en16798Category",
                                                       "compliant",
                                                       "limitsBroken",
                                                       "draughtRatePd",
                                                       "error"}));
  // The single run's figures, to the last bit; met in W/m² whatever the unit given.
  const Json single =
      ParsedJson(Cli({"comfort", "--standard", "iso7730-2005", "--ta", "23.5", "--tr", "25.5", "--va", "0.1",
                      "--rh", "60", "--clo", "0.5", "--met", "1.2", "--met-unit", "met", "--format", "json"})
                     .out);
  // Compared without a tolerance, so the batch and the single run have to reach identical numbers.
  EXPECT_EQ(rows[0]["pmv"], single["pmv"]);
  EXPECT_EQ(rows[0]["set"], single["set"]);
  EXPECT_EQ(rows[0]["met"], 69.78);
  EXPECT_EQ(rows[0]["standard"], "iso7730-2005");
  EXPECT_EQ(rows[0]["category"], "A");
  EXPECT_EQ(rows[0]["en16798Category"], "I");
  // The batch writes the verdict as 1 or 0, where the single run's JSON has true or false.
  EXPECT_EQ(rows[0]["compliant"], 1);
  EXPECT_TRUE(rows[0]["setPpd"].is_null());
  EXPECT_TRUE(rows[0]["draughtRatePd"].is_null());  // no turbulence measured on that row
  // This row gives no separate draught speed, so its own va of 0.15 serves. With 40 % turbulence
  // that is the 13.50 % of the single run.
  EXPECT_NEAR(rows[1]["draughtRatePd"].get<double>(), 13.50, 0.01);

  // A standard column: empty is the design's calculation, as in a file without one.
  const std::string mixed = dir.write("misto.csv",
                                      "ta,tr,va,rh,clo,met,standard,met_unit\n"
                                      "25,25,0.1,50,0.5,58,,\n"
                                      "25,25,0.24,50,0.5,1.2,ashrae55-2023,met\n"
                                      "23.5,25.5,0.1,60,0.5,1.2,iso7730-2005,met\n"
                                      "25,25,0.1,50,0.5,1.2,ashrae55-2023,\n"
                                      "25,25,0.1,50,0.5,1.2,iso9999,met\n"
                                      "25,25,0.1,50,0.5,1.2,,watts\n");
  const CliRun run = Cli({"comfort", "--input", mixed, "--format", "json"});
  // The last three rows of the file are wrong, yet the command succeeds: a bad row reports itself
  // in its error cell and does not stop the others.
  ASSERT_EQ(run.code, ExitOk) << run.err;
  const Json m = ParsedJson(run.out);
  // Refused rows keep their place in the output, so the indices below match the order of the file.
  ASSERT_EQ(m.size(), 6u);
  const Json design = ParsedJson(Cli({"comfort", "--input",
                                      dir.write("projeto.csv",
                                                "ta,tr,va,rh,clo,met\n"
                                                "25,25,0.1,50,0.5,58\n"),
                                      "--format", "json"})
                                     .out);
  // Walks the columns of a file without a standard and expects the same values in the mixed one.
  // Extra columns in the mixed output are allowed, and the two checks below cover those that must
  // be null.
  for (const auto& [key, value] : design[0].items()) EXPECT_EQ(m[0][key], value) << key;
  EXPECT_TRUE(m[0]["standard"].is_null());
  EXPECT_TRUE(m[0]["category"].is_null());
  EXPECT_NEAR(m[1]["coolingEffect"].get<double>(), 1.68, 0.005);
  // The category field depends on the standard: a letter for ISO 7730, and for ASHRAE 55 the share
  // of occupants satisfied.
  EXPECT_EQ(m[1]["category"], "80 %");
  EXPECT_TRUE(m[1]["en16798Category"].is_null());
  EXPECT_TRUE(m[2]["coolingEffect"].is_null());
  EXPECT_EQ(m[2]["pmv"], rows[0]["pmv"]);
  // Its met_unit cell is blank, so 1.2 is read in W/m². The advice names the column as well as the
  // option, because in a file the unit can be set by either.
  EXPECT_EQ(m[3]["error"],
            "Metabolismo fora da faixa: met 1.2 é lido em W/m² e, abaixo de 10 W/m², não é o de uma "
            "pessoa; para dar o metabolismo em met, use a coluna met_unit ou --met-unit met "
            "(1 met = 58.15 W/m²)");
  EXPECT_EQ(m[4]["error"],
            "norma desconhecida na coluna standard: \"iso9999\" (use iso7730-2005 ou ashrae55-2023)");
  // This row has no standard, which shows that the unit is checked for the design's own
  // calculation too.
  EXPECT_EQ(m[5]["error"], "unidade inválida na coluna met_unit: \"watts\" (use met ou wm2)");
  for (std::size_t k = 0; k < 3; ++k) EXPECT_TRUE(m[k]["error"].is_null()) << k;

  // With --standard, an empty standard cell is the file's standard.
  const CliRun byFile = Cli({"comfort", "--input", mixed, "--standard", "iso7730-2005", "--format", "json"});
  ASSERT_EQ(byFile.code, ExitOk) << byFile.err;
  const Json f = ParsedJson(byFile.out);
  // The option only fills blank cells. The second row names ASHRAE 55 itself and keeps it although
  // the command line says ISO.
  EXPECT_EQ(f[0]["standard"], "iso7730-2005");
  EXPECT_EQ(f[1]["standard"], "ashrae55-2023");

  // --met-unit met without a standard: the design's rows in W/m², today's columns.
  const std::string inMet = dir.write("met.csv", "ta,tr,va,rh,clo,met\n25,25,0.1,50,0.5,1.2\n");
  const CliRun converted = Cli({"comfort", "--input", inMet, "--met-unit", "met"});
  ASSERT_EQ(converted.code, ExitOk) << converted.err;
  const CliRun watts =
      Cli({"comfort", "--input", dir.write("watts.csv", "ta,tr,va,rh,clo,met\n25,25,0.1,50,0.5,69.78\n")});
  // The file has no met_unit column, so the option applies to its rows, and the output must not
  // differ from that of the same rate written in W/m².
  EXPECT_EQ(converted.out, watts.out);
  EXPECT_EQ(Lines(converted.out).at(0), "line,ta,tr,va,rh,pv,twb,clo,met,pmv,ppd,set,setPpd,error");
}

// The spreadsheet's CSV: ";" and a decimal comma in and out, the
// standard's columns under Portuguese headings.
TEST(CliStandardComfort, ABatchWritesTheSpreadsheetsCsv) {
  test::TempDir dir;
  const std::string input = dir.write("planilha.csv",
                                      "ta;tr;va;rh;clo;met;standard;met_unit;vertical_difference;cool_wall\n"
                                      "23,5;25,5;0,1;60;0,5;1,2;iso7730-2005;met;3;14\n");
  const CliRun run = Cli({"comfort", "--input", input, "--format", "csv-pt"});
  ASSERT_EQ(run.code, ExitOk) << run.err;
  const auto lines = Lines(run.out);
  ASSERT_EQ(lines.size(), 2u) << run.out;
  // The headings follow the file's local measures: it has the vertical difference and the cold
  // wall, and no draught heading appears between the common columns and those.
  EXPECT_NE(lines[0].find(";PPD do SET [%];norma;efeito de resfriamento [K];categoria;categoria EN 16798-1;"
                          "atende à norma (1 sim, 0 não);fora das faixas da norma;"
                          "diferença vertical de temperatura: PD [%];parede fria: PD [%];erro"),
            std::string::npos)
      << lines[0];
  // Read in order: no cooling effect under ISO, category A, EN category I, 0 for not compliant,
  // and an empty cell for no broken limits. The 0 comes from the wall, 14 K at 14.4 %. "3,9" is
  // only the start of the 3.95 % cell.
  EXPECT_NE(lines[1].find(";iso7730-2005;;A;I;0;;3,9"), std::string::npos) << lines[1];
  EXPECT_NE(lines[1].find(";14,4"), std::string::npos) << lines[1];
  // Equal counts of separators keep the values under their headings. A text cell that brought in a
  // stray ";" would shift the rest of the row and be caught here.
  EXPECT_EQ(CountOf(lines[1], ";"), CountOf(lines[0], ";"));

  // A file without a standard keeps today's columns, its local measures unread.
  const std::string plain =
      dir.write("sem-norma.csv", "ta,tr,va,rh,clo,met,turbulence\n25,25,0.1,50,0.5,58,40\n");
  const CliRun today = Cli({"comfort", "--input", plain});
  ASSERT_EQ(today.code, ExitOk) << today.err;
  EXPECT_EQ(Lines(today.out).at(0), "line,ta,tr,va,rh,pv,twb,clo,met,pmv,ppd,set,setPpd,error");
  const CliRun limits = Cli({"comfort", "--input", plain, "--limits"});
  // No row of this file can have a standard, neither from a column nor from the option, so
  // --limits would have nothing to act on and is refused.
  EXPECT_EQ(limits.code, ExitBadUsage);
  EXPECT_NE(limits.err.find("--limits vale só com --standard ou uma coluna standard"), std::string::npos);
}

// zone --standard: the cells ComputeStandardComfortGrid finds, printed as
// the design's zone is.
TEST(CliStandardComfort, ZoneDrawsTheStandardsGrid) {
  // Pairs the command-line words with the inputs they must become: met, clo, air speed and PMV
  // limit, in that order. The first case gives only the rate and the clothing, so it also fixes
  // the defaults of 0.1 m/s, 0.5 and 101325 Pa. The second gives the pressure as 92 kPa, which is
  // 92000 Pa.
  const struct {
    analysis::ComfortStandard standard;
    std::vector<std::string> words;
    analysis::StandardZoneInputs inputs;
    double pressurePa;
  } cases[] = {
      {analysis::ComfortStandard::Iso7730_2005,
       {"--met", "1.1", "--met-unit", "met", "--clo", "0.5"},
       {1.1, 0.5, 0.1, 0.5},
       101325},
      {analysis::ComfortStandard::Iso7730_2005,
       {"--met", "69.78", "--clo", "1", "--va", "0.2", "--pmv-limit", "0.7", "--pressure", "92"},
       {1.2, 1, 0.2, 0.7},
       92000},
      {analysis::ComfortStandard::Ashrae55_2023,
       {"--met", "1.1", "--met-unit", "met", "--clo", "0.5", "--va", "0.8"},
       {1.1, 0.5, 0.8, 0.5},
       101325},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.words.at(1) + " " + std::to_string(c.inputs.va));
    // The expected grid comes from the library directly, so this test covers how options are
    // passed and cells are printed, not the comfort figures themselves.
    const ComfortGrid grid = analysis::ComputeStandardComfortGrid(c.standard, c.inputs, c.pressurePa);
    // An empty zone would match an empty drawing and prove nothing, so each case must have at
    // least one comfortable cell.
    ASSERT_GT(grid.count(), 0);
    std::vector<std::string> words = {"zone", "--standard",
                                      std::string(analysis::ComfortStandardKey(c.standard))};
    words.insert(words.end(), c.words.begin(), c.words.end());
    const CliRun text = Cli(words);
    ASSERT_EQ(text.code, ExitOk) << text.err;
    const auto lines = Lines(text.out);
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(ComfortGridRows));
    int count = 0;
    for (std::size_t k = 0; k < lines.size(); ++k) {
      // The width has to be right before the loop below, which indexes the line up to its last
      // column.
      ASSERT_EQ(lines[k].size(), static_cast<std::size_t>(ComfortGridColumns));
      // Grid rows count from 1 at the bottom, while the text starts at the top: k = 0 is row
      // ComfortGridRows, and the last line is row 1.
      const int row = ComfortGridRows - static_cast<int>(k);  // the first line is the top row
      for (int i = 1; i <= ComfortGridColumns; ++i) {
        // Columns count from 1 in the grid and from 0 in the string, hence i - 1. The grid is
        // indexed by column first, then by row.
        EXPECT_EQ(lines[k][static_cast<std::size_t>(i - 1)] == '#', grid.cell[i][row] == 1)
            << i << "," << row;
      }
      count += CountOf(lines[k], "#");
    }
    EXPECT_EQ(count, grid.count());
    words.insert(words.end(), {"--format", "json"});
    const Json json = ParsedJson(Cli(words).out);
    EXPECT_EQ(KeysOf(json), (std::vector<std::string>{"cells", "count", "standard"}));
    EXPECT_EQ(json["count"], grid.count());
    EXPECT_EQ(json["standard"], analysis::ComfortStandardKey(c.standard));
  }
  // The lower bound of the limit is exclusive, so 0 itself is refused, while the message puts the
  // upper bound of 3 within the range.
  const CliRun refused =
      Cli({"zone", "--standard", "iso7730-2005", "--met", "70", "--clo", "1", "--pmv-limit", "0"});
  EXPECT_EQ(refused.code, ExitBadUsage);
  EXPECT_NE(refused.err.find("o limite do PMV deve estar acima de 0 e até 3"), std::string::npos);
}

}  // namespace
}  // namespace termalis::cli
