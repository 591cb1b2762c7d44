// termalis-cli check, and what every command does with a damaged or misread climate.

#include "Cli.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <sstream>

#include "AssessmentText.h"
#include "JsonText.h"
#include "CliRun.h"
#include "CliTestText.h"
#include "draw/RecordingSurface.h"
#include "psychro/ChartGrid.h"
#include "report/Report.h"
#include "support/CoreFakes.h"
#include "support/EpwTestYear.h"
#include "support/TestFiles.h"

namespace termalis::cli {
namespace {

// Runs the tool's check command, and other commands on hard-to-read climates, and compares exit
// codes and printed Portuguese text with what is expected. Each test hands its words to Cli, which
// runs the tool in-process and gives back the code with both captured streams. Inputs are stored
// data files or texts built in the test and written to a temporary directory. Damage in the
// climate ends in ExitFailed, a mere warning keeps ExitOk, and wrong arguments give ExitBadUsage.
// Messages are matched as exact substrings, so a change of wording, spacing or line numbering
// breaks these tests.
TEST(CliCheck, ACleanFileExitsWithZero) {
  for (const std::string& path : {SaoPaulo, SaoPauloEpw, test::DataFile("damaged/MANAUS_LF.TRY")}) {
    SCOPED_TRACE(path);
    const CliRun run = Cli({"check", path});
    EXPECT_EQ(run.code, ExitOk) << run.out << run.err;
    EXPECT_NE(run.out.find("Nenhum problema encontrado."), std::string::npos);
    EXPECT_EQ(run.err, "");
  }
  const CliRun epw = Cli({"check", SaoPauloEpw});
  EXPECT_NE(epw.out.find("Formato: EPW"), std::string::npos);
  // The count is of lines in the file, not hours: an EPW's 8 header lines and 8760 hours make
  // 8768, while the fixed-column file below has no header.
  EXPECT_NE(epw.out.find("Linhas: 8768"), std::string::npos);
  EXPECT_NE(Cli({"check", SaoPaulo}).out.find("Linhas: 8760"), std::string::npos);
}

TEST(CliCheck, ListsTheDamagedLinesOfTheFixedColumnFiles) {
  const CliRun garbage = Cli({"check", test::DataFile("damaged/PORTO_ALEGRE_BOM_GARBAGE.TRY")});
  EXPECT_EQ(garbage.code, ExitFailed);
  EXPECT_NE(garbage.out.find("Linhas: 8760"), std::string::npos);
  const char* const listed[] = {
      "  linhas 1 a 2: bulbo úmido acima do bulbo seco\n",
      "  linhas 2 a 3: campo que não é número (lido como 0)\n",
      "  linha 5: campo que não é número (lido como 0)\n",
      "  linhas 5 a 6: bulbo úmido acima do bulbo seco\n",
      "  linha 7: campo que não é número (lido como 0)\n",
      "  linhas 9 a 10: menos de 11 caracteres\n",
      "  linhas 11 a 12: campo que não é número (lido como 0)\n",
  };
  std::size_t at = 0;
  for (const char* line : listed) {
    // Searching from the previous match makes the order count as well as the presence: an entry
    // printed too early is not found.
    const std::size_t found = garbage.out.find(line, at);
    // ASSERT rather than EXPECT, so that npos is never carried into the next search as a position.
    ASSERT_NE(found, std::string::npos) << line << garbage.out;
    at = found;
  }
  EXPECT_EQ(garbage.out.find("Nenhum problema"), std::string::npos);

  const CliRun truncated = Cli({"check", test::DataFile("damaged/SAO_PAULO_TRUNCATED_100.TRY")});
  EXPECT_EQ(truncated.code, ExitFailed);
  // The newline is part of the match, so that a count such as 1000 could not pass for 100.
  EXPECT_NE(truncated.out.find("Linhas: 100\n"), std::string::npos);
  EXPECT_NE(truncated.out.find("  linhas 101 a 8760: faltam no arquivo (horas deixadas de fora)\n"), std::string::npos);

  test::TempDir dir;
  std::string year;
  // Each row is 4 blanks and 7 digits, just the 11 characters below which a line is listed as too
  // short. With 8762 rows, the two past 8760 are the only damage expected.
  for (int i = 0; i < 8762; ++i) year += "    1250200\r\n";
  const CliRun longer = Cli({"check", dir.write("longer.TRY", year)});
  EXPECT_EQ(longer.code, ExitFailed);
  EXPECT_NE(longer.out.find("  linhas 8761 a 8762: além da linha 8760 (não lidas pelos modos)\n"), std::string::npos);
}

// A highland station's file is read as it is, and check says how far the
// chart's sea-level pressure is from the station's.
TEST(CliCheck, WarnsOfAStationFarBelowTheChartsPressure) {
  const CliRun run = Cli({"check", test::DataFile("epw/SAO_PAULO.epw")});
  EXPECT_EQ(run.code, ExitOk) << run.out;
  // Against 1013.25 hPa at sea level, (1013.25 - 923.7) / 1013.25 gives the 8.8 %. The pressure
  // ratio, 1013.25 / 923.7 = 1.097, is the source of the "about 10 %" drier.
  EXPECT_NE(run.out.find("Aviso: estação a 923.7 hPa, 8.8 % abaixo da carta: nela o ar parece cerca de 10 % mais seco\n"),
            std::string::npos)
      << run.out;
  EXPECT_EQ(Cli({"check", test::DataFile("epw/MANAUS.epw")}).out.find("Aviso: estação"), std::string::npos);
}

TEST(CliCheck, ListsTheDamagedRowsOfAnEpw) {
  test::TempDir dir;
  // Three kinds of damage in one day of 24 rows: hour 5 has its row taken out, hour 7 stops after
  // 7 fields, and hour 9 holds the missing-value mark 99.9 as its dry bulb.
  std::string text = EpwText(24, {{5, ""}, {7, "2005,1,1,7,60,A7A7,99.9\r\n"},
                                  {9, "2005,1,1,9,60,A7A7,99.9,15.0,50,101325" + std::string(25 * 2, ',') + "\r\n"}});
  const CliRun run = Cli({"check", dir.write("damaged.epw", text)});
  EXPECT_EQ(run.code, ExitFailed);
  EXPECT_NE(run.out.find("Local: Cidade Teste, SP, BRA (latitude -23.5, longitude -46.6, altitude 800 m, pressão média da estação "
                         "1013.2 hPa)"),
            std::string::npos)
      << run.out;
  // At the chart's own pressure there is nothing to warn of.
  EXPECT_EQ(run.out.find("Aviso: estação"), std::string::npos) << run.out;
  // A row that is not there has no line number, so it is named by date and hour instead.
  EXPECT_NE(run.out.find("  01/01, hora 5: sem linha no arquivo (sem ponto)\n"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("  linha 14: menos de 35 campos (hora sem ponto)\n"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("  linha 16: valor ausente (99.9, 999) ou fora da faixa (hora sem ponto)\n"),
            std::string::npos)
      << run.out;
  EXPECT_NE(run.out.find("  02/01, hora 1 a 31/12, hora 24: sem linha no arquivo (sem ponto)\n"), std::string::npos)
      << run.out;
  // The 24 hours less the 3 damaged ones leave 21 points, and 8760 - 21 = 8739.
  EXPECT_NE(run.out.find("  horas sem ponto: 8739 das 8760\n"), std::string::npos) << run.out;

  // A leap year's 29 February is no problem; it is said that it was dropped.
  std::string leap = EpwText(0);
  // Each entry holds month and day, two fields, so the row below starts with 10 fields and the
  // loop over 11 to 35 fills it up to the 35 an EPW row needs.
  const char* const days[] = {"1,31", "2,29"};
  for (const char* day : days) {
    std::string row = std::string("2004,") + day + ",1,60,A7A7,25.0,15.0,50,101325";
    for (int field = 11; field <= 35; ++field) row += ",0";
    leap += row + "\r\n";
  }
  const CliRun leapRun = Cli({"check", dir.write("leap.epw", leap)});
  // Only 29 February is counted as dropped, not 31 January. The exit code is left out of the test,
  // as a year of two rows has missing hours anyway.
  EXPECT_NE(leapRun.out.find("Linhas de 29 de fevereiro descartadas: 1\n"), std::string::npos) << leapRun.out;
}

TEST(CliCheck, ReportsUsageAndFilesThatCannotBeRead) {
  const CliRun missing = Cli({"check", "/no/such/file.TRY"});
  EXPECT_EQ(missing.code, ExitFailed);
  EXPECT_NE(missing.err.find("Arquivo /no/such/file.TRY  não encontrado"), std::string::npos);
  test::TempDir dir;
  // A directory exists but cannot be read as a file, so its message differs from that of a missing
  // path, though both are failed runs and not wrong usage.
  const CliRun folder = Cli({"check", dir.path().string()});
  EXPECT_EQ(folder.code, ExitFailed);
  EXPECT_NE(folder.err.find("Erro ao ler o arquivo " + dir.path().string()), std::string::npos) << folder.err;
  EXPECT_EQ(Cli({"check"}).code, ExitBadUsage);
  EXPECT_EQ(Cli({"check", SaoPaulo, SaoPaulo}).code, ExitBadUsage);
  // An option that other commands take, such as --mode, is still wrong usage for check.
  EXPECT_EQ(Cli({"check", SaoPaulo, "--mode", "2"}).code, ExitBadUsage);
}

TEST(CliClimate, FilesWithNoUsableHourAndMisreadEpwsAreFailedRuns) {
  test::TempDir dir;
  // The header keeps its commas and only the hourly rows use ";", so the file is still known as an
  // EPW and the message can name the separator.
  std::string semicolons = EpwText(0);
  for (int h = 1; h <= 24; ++h) {
    std::string row = "2005;1;1;" + std::to_string(h) + ";60;A7A7;25.0;15.0;50;101325";
    for (int field = 11; field <= 35; ++field) row += ";0";
    semicolons += row + "\r\n";
  }
  std::string utf16 = "\xFF\xFE";
  // The braces make a string of two characters, the byte and a NUL, which is UTF-16 little-endian
  // for ASCII text, as the FF FE mark announces. With parentheses, c would be taken as a repeat
  // count.
  for (const char c : EpwText(24)) utf16 += std::string{c, '\0'};
  const struct {
    const char* name;
    std::string bytes;
    std::string message;
  } cases[] = {
      {"header only", EpwText(0), "nenhuma hora utilizável: o arquivo só tem o cabeçalho, sem linhas horárias"},
      {"\";\" as separator", semicolons,
       "nenhuma hora utilizável: as linhas separam os campos com \";\", e o EPW usa \",\""},
      {"empty", "", "nenhuma hora utilizável: o arquivo está vazio"},
      {"UTF-16", utf16, "o arquivo está em UTF-16; grave-o como texto em UTF-8 ou Latin-1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Every case overwrites the same file, so the cases must run one after the other, each written
    // before its two commands.
    const std::string path = dir.write("clima.epw", c.bytes);
    for (const char* command : {"analyse", "chart"}) {
      std::vector<std::string> arguments = {command};
      if (std::string(command) == "chart") arguments.push_back("bioclimatic");
      arguments.push_back(path);
      if (std::string(command) == "chart") {
        arguments.insert(arguments.end(), {"--out", (dir.path() / "carta.png").string()});
      }
      const CliRun run = Cli(arguments);
      EXPECT_EQ(run.code, ExitFailed) << command;
      EXPECT_NE(run.err.find(path), std::string::npos) << run.err;
      EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
      // Standard output must hold no results either, so that a failed run cannot be taken for an
      // analysis of zero hours.
      EXPECT_EQ(run.out.find("Horas analisadas"), std::string::npos);
    }
  }
  // All cases name the same output picture, so one look after the loop shows that no failed chart
  // run left a file behind.
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "carta.png"));

  // A blank before LOCATION does not make the EPW a fixed-column year.
  const CliRun blank = Cli({"analyse", dir.write("branco.epw", std::string(" ").append(EpwText(24))), "--format", "json"});
  // Must hold before going on: ParsedJson throws on text that is not JSON, which would hide the
  // tool's own error message.
  ASSERT_EQ(blank.code, ExitOk) << blank.err;
  const Json report = ParsedJson(blank.out);
  EXPECT_EQ(report["points"], 24) << blank.out;
  EXPECT_EQ(report["format"], "epw") << blank.out;
}

TEST(CliClimate, CheckListsRowsWithExtraFieldsAndImpossibleTemperatures) {
  test::TempDir dir;
  // "25,5" where "25.5" belongs: every later field one place off.
  std::string shifted = "2005,1,1,3,60,A7A7,25,5,15.0,50,101325";
  for (int field = 11; field <= 35; ++field) shifted += ",0";
  const CliRun epw = Cli({"check", dir.write("virgula.epw", EpwText(24, {{3, shifted + "\r\n"}}))});
  EXPECT_EQ(epw.code, ExitFailed);
  EXPECT_NE(epw.out.find("  linha 11: mais de 35 campos, talvez por vírgula decimal (hora sem ponto)\n"),
            std::string::npos)
      << epw.out;

  std::string year;
  for (int i = 0; i < 8760; ++i) year += i == 99 ? "    11e9200\r\n" : "    1250200\r\n";
  const CliRun fixed = Cli({"check", dir.write("quente.TRY", year)});
  EXPECT_EQ(fixed.code, ExitFailed);
  EXPECT_NE(fixed.out.find("  linha 100: temperatura fora da faixa de -70 a 70 °C\n"), std::string::npos)
      << fixed.out;
}

TEST(CliClimate, WhatThePathHoldsIsPrintedAsValidUtf8) {
  test::TempDir dir;
  // E3 is "ã" in Latin-1, but in UTF-8 it opens a three-byte sequence that the following "o"
  // cannot continue, so the name is not valid UTF-8. The file must still open by its raw bytes.
  const std::string latin1 = dir.write("S\xE3o Paulo.TRY", test::ReadFileBytes(SaoPaulo));
  for (const char* format : {"json", "text", "csv"}) {
    SCOPED_TRACE(format);
    const CliRun run = Cli({"analyse", latin1, "--format", format});
    ASSERT_EQ(run.code, ExitOk) << run.err;
    EXPECT_TRUE(IsValidUtf8(run.out));
  }
  const CliRun json = Cli({"compare", latin1, SaoPaulo, "--format", "json"});
  EXPECT_TRUE(IsValidUtf8(json.out));
  // EF BF BD is U+FFFD, the replacement character: the bad byte is replaced by it, not dropped,
  // and the letters around it stay.
  EXPECT_NE(json.out.find("S\xEF\xBF\xBDo Paulo.TRY"), std::string::npos) << json.out;
  // Error messages quote the path too, so standard error needs the same treatment, here with two
  // bad bytes in one name.
  const CliRun missing = Cli({"check", (dir.path() / "N\xE3o h\xE1.TRY").string()});
  EXPECT_EQ(missing.code, ExitFailed);
  EXPECT_TRUE(IsValidUtf8(missing.err));
}

}  // namespace
}  // namespace termalis::cli
