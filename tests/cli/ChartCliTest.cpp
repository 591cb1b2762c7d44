// termalis-cli chart: the charts written in each format by the chart program.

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

// Covers the chart command from the outside: what it writes for each extension and option, which
// options it refuses for which chart, and how it passes on the result of the separate program that
// does the drawing. Pictures are judged by their first bytes, by the size and text in the SVG, or
// by comparing two files, and not by their pixels. One test swaps the drawing program for small
// shell scripts through SetChartProgram; that setting outlives a single run, so the test sets it
// again at its end.
TEST(CliChart, WritesEachFormatFromTheExtension) {
  test::TempDir dir;
  const struct {
    const char* name;
    // The bytes the file must begin with. In "\x89PNG" the hex escape ends before the P, which is
    // not a hex digit.
    const char* magic;
  } outputs[] = {{"carta.png", "\x89PNG"}, {"carta.pdf", "%PDF"}, {"carta.svg", "<?xml"}};
  for (const auto& output : outputs) {
    const std::string path = (dir.path() / output.name).string();
    const CliRun bio = Cli({"chart", "bioclimatic", SaoPaulo, "--zones", "--out", path});
    ASSERT_EQ(bio.code, ExitOk) << bio.err;
    EXPECT_EQ(test::ReadFileBytes(path).rfind(output.magic, 0), 0u) << output.name;
  }
  const std::string comfort = (dir.path() / "conforto.svg").string();
  const CliRun run = Cli({"chart", "comfort", "--met", "70", "--clo", "1", "--va", "0.1",
                          "--pmv-limit", "0.5", "--pressure", "101", "--out", comfort, "--scale",
                          "3", "3"});
  ASSERT_EQ(run.code, ExitOk) << run.err;
  // At 3 pixels per unit, 1800 by 1425 is a page of 600 by 475 units, so both factors of --scale
  // have reached the picture.
  EXPECT_NE(test::ReadFileBytes(comfort).find("viewBox=\"0 0 1800 1425\""), std::string::npos);
}

// --density draws the hours per cell in place of the red dots; the other
// charts refuse it.
TEST(CliChart, DensityDrawsTheHoursPerCellOfTheBioclimaticChart) {
  test::TempDir dir;
  const std::string dots = (dir.path() / "pontos.png").string(), cells = (dir.path() / "celulas.png").string();
  ASSERT_EQ(Cli({"chart", "bioclimatic", SaoPaulo, "--out", dots}).code, ExitOk);
  const CliRun run = Cli({"chart", "bioclimatic", SaoPaulo, "--density", "--zones", "--out", cells});
  ASSERT_EQ(run.code, ExitOk) << run.err;
  // The pixels are the window's (BioclimaticChartWindowTest); here, another chart.
  EXPECT_EQ(test::ReadFileBytes(cells).rfind("\x89PNG", 0), 0u);
  EXPECT_NE(test::ReadFileBytes(dots), test::ReadFileBytes(cells));
  for (const char* other : {"comfort", "adaptive"}) {
    SCOPED_TRACE(other);
    std::vector<std::string> words = {"chart", other};
    // Either chart gets the arguments it needs, a climate file or the comfort parameters, so that
    // --density is the one thing left to refuse.
    if (std::string(other) == "adaptive") words.push_back(SaoPaulo);
    else words.insert(words.end(), {"--met", "70", "--clo", "1", "--va", "0.1", "--pmv-limit", "0.5", "--pressure", "101"});
    words.insert(words.end(), {"--density", "--out", (dir.path() / "x.png").string()});
    const CliRun refused = Cli(words);
    EXPECT_EQ(refused.code, ExitBadUsage);
    EXPECT_NE(refused.err.find("--density vale só com a carta bioclimatic"), std::string::npos) << refused.err;
  }
  EXPECT_NE(Cli({"chart", "--help"}).out.find("--density"), std::string::npos);
}

// --title puts the climate's file and, for an EPW, its place on a line
// above the bioclimatic chart, the page 22 units taller; without it the
// chart is as it was. The other charts refuse it.
TEST(CliChart, TitleNamesTheClimateAboveTheBioclimaticChart) {
  test::TempDir dir;
  const struct {
    std::string climate;
    std::vector<std::string> words;
    // Without --scale a unit is 2 pixels: 960 is 480 units, and the title's 22 more make 502, or
    // 1004 pixels. At scale 3 the same 502 units give 1506.
    const char* viewBox;
    const char* title;  // nullptr: none
  } cases[] = {
      {SaoPaulo, {}, "viewBox=\"0 0 1200 960\"", nullptr},
      {SaoPaulo, {"--title"}, "viewBox=\"0 0 1200 1004\"", ">SAO_PAULO.TRY<"},
      {test::DataFile("epw/SAO_PAULO.epw"), {"--title", "--mode", "4", "--scale", "3", "3"}, "viewBox=\"0 0 1800 1506\"",
       ">SAO_PAULO.epw — Sao.Paulo-Congonhas.AP, SP, BRA<"},
  };
  for (const auto& c : cases) {
    // The cases write to the same path one after another, so what is read back has to come from
    // the latest run; the assertion on its exit code comes first.
    const std::string out = (dir.path() / "carta.svg").string();
    std::vector<std::string> words = {"chart", "bioclimatic", c.climate, "--out", out};
    words.insert(words.end(), c.words.begin(), c.words.end());
    SCOPED_TRACE(words.back());
    const CliRun run = Cli(words);
    ASSERT_EQ(run.code, ExitOk) << run.err;
    const std::string svg = test::ReadFileBytes(out);
    EXPECT_NE(svg.find(c.viewBox), std::string::npos);
    // The angle brackets in the expected title require it to be the whole content of a text
    // element. Without --title, no part of the file's name may appear in the SVG.
    if (c.title != nullptr) EXPECT_NE(svg.find(c.title), std::string::npos) << c.title;
    else EXPECT_EQ(svg.find("SAO_PAULO"), std::string::npos);
  }
  for (const char* other : {"comfort", "adaptive"}) {
    SCOPED_TRACE(other);
    std::vector<std::string> words = {"chart", other};
    if (std::string(other) == "adaptive") words.push_back(SaoPaulo);
    else words.insert(words.end(), {"--met", "70", "--clo", "1", "--va", "0.1", "--pmv-limit", "0.5", "--pressure", "101"});
    words.insert(words.end(), {"--title", "--out", (dir.path() / "x.png").string()});
    const CliRun refused = Cli(words);
    EXPECT_EQ(refused.code, ExitBadUsage);
    EXPECT_NE(refused.err.find("--title vale só com a carta bioclimatic"), std::string::npos) << refused.err;
    // The refusal has to come before the output is opened, so that no empty picture is left
    // behind.
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "x.png"));
  }
}

// chart hands its arguments to the chart program and gives back what that
// program printed, on each stream, and its exit code; here, stand-ins for it.
TEST(CliChart, TheChartProgramsOutputAndExitCodeAreTheCommands) {
  test::TempDir dir;
  // Writes a shell script and sets its permissions; with executable false the file exists but can
  // just be read, which separates that case from a missing file.
  const auto script = [&](const std::string& name, const std::string& body, bool executable = true) {
    const std::string path = dir.write(name, "#!/bin/sh\n" + body);
    std::filesystem::permissions(path, executable ? std::filesystem::perms::owner_all
                                                  : std::filesystem::perms::owner_read);
    return path;
  };
  // More than a pipe holds on both streams at once: neither may wait on the other.
  const std::string big = script("big", "printf '[%s]' \"$@\"\n"
                                        "i=0; while [ $i -lt 2000 ]; do\n"
                                        "  echo aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa\n"
                                        "  echo bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb >&2\n"
                                        "  i=$((i + 1))\n"
                                        "done\n"
                                        "exit 3\n");
  // The script prints before it kills itself, to show that output already written is still passed
  // on when the program dies by a signal. There is no exit code to hand back then, so ExitFailed
  // takes its place.
  const std::string killed = script("killed", "echo antes; kill -9 $$\n");
  const std::string notExecutable = script("not-executable", "exit 0\n", false);
  const std::string missing = (dir.path() / "none").string();
  const struct {
    const char* name;
    std::string program;
    int code;
    // The script puts brackets around each argument, so the space in "a b" and the empty argument
    // stay visible. The line is 13 + 5 + 2 + 7 = 27 bytes, followed by 2000 lines of 99 letters
    // and a newline. The word chart itself is not handed on.
    std::string outStart;
    std::size_t outSize;
    std::string err;
  } cases[] = {
      {"output on both streams", big, 3, "[bioclimatic][a b][][--out]", 27 + 2000 * 100, ""},
      {"killed", killed, ExitFailed, "antes\n", 6, "termalis-cli chart: o desenho terminou com o sinal 9 (processo morto)\n"},
      {"not executable", notExecutable, ExitFailed, "", 0, "não foi encontrado; procurado em:\n  " + notExecutable},
      {"missing", missing, ExitFailed, "", 0, "(termalis-cli-chart) não foi encontrado; procurado em:\n  " + missing},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SetChartProgram(c.program);
    std::ostringstream out, err;
    // Calls RunCli with its own streams, so the two outputs can be measured separately.
    const int code = RunCli({"chart", "bioclimatic", "a b", "", "--out"}, out, err);
    EXPECT_EQ(code, c.code) << err.str();
    EXPECT_EQ(out.str().rfind(c.outStart, 0), 0u) << out.str().substr(0, 100);
    EXPECT_EQ(out.str().size(), c.outSize);
    if (c.program == big) {
      EXPECT_EQ(err.str().size(), 2000u * 100);
      // No a on standard error and no b on standard output past the arguments: the streams were
      // not mixed. The search starts at 27 because the arguments themselves contain a b.
      EXPECT_EQ(err.str().find('a'), std::string::npos);
      EXPECT_EQ(out.str().find('b', 27), std::string::npos);
    } else {
      EXPECT_NE(err.str().find(c.err), std::string::npos) << err.str();
    }
  }
  // Keeps the last case's path, which leads to no program, from staying in force for the tests
  // that follow.
  SetChartProgram("");
}

TEST(CliChart, RefusesUnknownFormatsAndReportsUnwritablePaths) {
  test::TempDir dir;
  const CliRun bmp = Cli({"chart", "bioclimatic", SaoPaulo, "--out", "carta.bmp"});
  EXPECT_EQ(bmp.code, ExitBadUsage);
  EXPECT_NE(bmp.err.find("extensão desconhecida"), std::string::npos);
  const CliRun noOut = Cli({"chart", "bioclimatic", SaoPaulo});
  EXPECT_EQ(noOut.code, ExitBadUsage);
  const CliRun badScale = Cli({"chart", "bioclimatic", SaoPaulo, "--out", "a.png", "--scale", "0", "1"});
  EXPECT_EQ(badScale.code, ExitBadUsage);
  // The directories above the file do not exist. The arguments are valid, so this is ExitFailed,
  // unlike the refusals around it, and the message names the path.
  const std::string unwritable = (dir.path() / "no" / "such" / "carta.png").string();
  const CliRun failed = Cli({"chart", "bioclimatic", SaoPaulo, "--out", unwritable});
  EXPECT_EQ(failed.code, ExitFailed);
  EXPECT_NE(failed.err.find(unwritable), std::string::npos) << failed.err;
  const CliRun refused = Cli({"chart", "comfort", "--met", "70", "--clo", "1", "--va", "0.1",
                              "--pmv-limit", "5", "--pressure", "101", "--out", "a.png"});
  EXPECT_EQ(refused.code, ExitBadUsage);
  EXPECT_NE(refused.err.find("PMV fora da faixa"), std::string::npos);
}

// A scale of 0.001 turns the page of 600 by 480 units into 0.6 by 0.48 pixels, less than one pixel
// either way. The scale is positive, so it gets past the check that stops 0, and the size has to
// be refused with the message for the right direction.
TEST(CliChart, AScaleThatLeavesNoPixelIsTooSmallNotTooLarge) {
  const CliRun run = Cli({"chart", "bioclimatic", SaoPaulo, "--out", "a.png", "--scale", "0.001", "0.001"});
  EXPECT_EQ(run.code, ExitBadUsage);
  EXPECT_NE(run.err.find("escala pequena demais"), std::string::npos) << run.err;
  EXPECT_EQ(run.err.find("grande demais"), std::string::npos);
}

}  // namespace
}  // namespace termalis::cli
