// Every command over each kind of climate file a Brazilian user brings: the
// station file in both layouts, a TMYx archive and an EPW saved by a
// spreadsheet give the points of the EPW of the same hours.

#include "Cli.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "CliRun.h"
#include "CliTestText.h"
#include "support/EpwTestYear.h"
#include "support/StationTestYear.h"
#include "support/TestFiles.h"

namespace termalis::cli {
namespace {

// Writes climate files built from test text or a sample EPW into a temporary folder, runs the
// tool's commands on them through Cli() and compares exit codes, standard output and standard
// error. Kinds() lays down one set of hours in several containers and layouts; the first two tests
// draw on it, while the others build inputs of their own for folders, several years, damaged
// headers, archives of stations and odd EPW dialects. Equality of points is tested by running the
// same command on a reference file and on the variant, then cutting away the part that names the
// file. Messages are matched as substrings, so they pin the wording quoted and not the whole
// output.
bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

struct Kind {
  const char* name;
  std::string path;
  // Matched directly after "Formato: ", as a prefix of the line, so the station entries still
  // match when check goes on with the note on UTC and local time.
  const char* format;  // as check and analyse name it
};

// The same hours in each kind.
std::vector<Kind> Kinds(const test::TempDir& dir) {
  // One EPW text serves three of the entries, plain, zipped and spreadsheet-saved, so a difference
  // between their results can only come from how the file is wrapped or written.
  const std::string epw = test::EpwYearText();
  // The order is part of the contract: the tests take the plain EPW as front() or [0], the station
  // since 2019 as [1], the archive as [3] and the spreadsheet-saved one as [4]. Add new kinds at
  // the end.
  return {
      {"EPW", dir.write("clima.epw", epw), "EPW"},
      {"station since 2019", dir.write("INMET_SE_SP_A701_2021.CSV", test::StationYearText(test::StationLayout::Since2019)),
       "estação automática do INMET"},
      {"station before 2019", dir.write("INMET_SE_SP_A701_2018.CSV", test::StationYearText(test::StationLayout::Before2019)),
       "estação automática do INMET"},
      {"TMYx archive", dir.write("BRA_SP_Teste.TMYx.zip", test::ZipBytes({{"BRA_SP_Teste.TMYx.epw", epw}, {"a.stat", "x"}})),
       "EPW"},
      {"spreadsheet-saved EPW", dir.write("planilha.epw", test::SpreadsheetSaved(epw)), "EPW"},
  };
}

// Each command runs once on the plain EPW for the expected text and then on every kind, the EPW
// itself included, which also shows that a repeated run gives the same output.
TEST(ClimateKinds, EveryCommandGivesTheSamePointsAsTheEpw) {
  test::TempDir dir;
  const auto kinds = Kinds(dir);
  const std::string& epw = kinds.front().path;
  const auto run = [](std::vector<std::string> arguments) {
    CliRun r = Cli(arguments);
    // EXPECT and not ASSERT, because the lambda returns a value and a fatal assertion can only
    // stand in a function returning void. After a bad exit code the comparison below still runs.
    EXPECT_EQ(r.code, ExitOk) << r.err;
    return r.out;
  };
  // Each list starts with the command's name and leaves out the file, which is inserted at
  // position 1: {"hours", "--format", "csv"} becomes hours, path, --format, csv.
  const std::vector<std::vector<std::string>> commands = {
      {"analyse", "--format", "csv"},
      {"analyse", "--mode", "3", "--months", "6", "8", "--format", "csv", "--by-month"},
      {"adaptive", "--format", "csv"},
      {"hours", "--format", "csv"},
      {"explain", "--month", "6", "--day", "1", "--hour", "14", "--format", "json"},
  };
  for (const auto& command : commands) {
    std::vector<std::string> ofEpw = command;
    ofEpw.insert(ofEpw.begin() + 1, epw);
    std::string expected = run(ofEpw);
    for (const Kind& kind : kinds) {
      SCOPED_TRACE(std::string(kind.name) + ": " + command.front());
      std::vector<std::string> arguments = command;
      arguments.insert(arguments.begin() + 1, kind.path);
      std::string out = run(arguments);
      if (command.front() == "adaptive") {
        // Past the line that names the file.
        out = out.substr(out.find('\n'));
        // Repeated for every kind without harm: the first pass leaves expected starting with the
        // line break, so later passes find it at 0 and cut nothing. If there were no line break,
        // substr would throw and fail the test.
        expected = expected.substr(expected.find('\n'));
      } else if (command.front() == "explain") {
        // The zone and the point of the hour, not the line it came from.
        out = out.substr(out.find("\"dryBulb\""));
        // As above, a second cut finds the key at position 0 and changes nothing.
        expected = expected.substr(expected.find("\"dryBulb\""));
      }
      // For analyse and hours nothing was cut, so their CSV has to be equal to the last byte, and
      // a file name or kind printed there would break this.
      EXPECT_EQ(out, expected);
    }
  }
  for (const Kind& kind : kinds) {
    SCOPED_TRACE(kind.name);
    const CliRun check = Cli({"check", kind.path});
    EXPECT_TRUE(Has(check.out, std::string("Formato: ") + kind.format)) << check.out;
    const std::string report = (dir.path() / "relatorio.pdf").string();
    const CliRun written = Cli({"report", kind.path, "--out", report});
    EXPECT_EQ(written.code, ExitOk) << written.err;
    EXPECT_TRUE(std::filesystem::exists(report));
  }
}

TEST(ClimateKinds, CheckAndWarningsSayWhatWasTakenAndHow) {
  test::TempDir dir;
  const auto kinds = Kinds(dir);
  const CliRun station = Cli({"check", kinds[1].path});
  // The expected text runs across the line break, which also pins the place as the line right
  // after the format.
  EXPECT_TRUE(Has(station.out, "Formato: estação automática do INMET (hora UTC levada à hora local, UTC-3)\n"
                               "Local: SÃO PAULO - MIRANTE, SP, BRA")) << station.out;
  EXPECT_TRUE(Has(station.out, "Fuso horário: UTC-3, do estado e da longitude nos metadados do arquivo\nAno: 2021\n"))
      << station.out;
  // Local time at UTC-3 trails the file's UTC: a UTC year that stops at 23:00 stops at 20:00 local
  // on 31 December, and with hours counted 1 to 24 the hours 21 to 24 have no row, hence four.
  EXPECT_TRUE(Has(station.out, "as 4 últimas horas de 31/12 (hora local)")) << station.out;
  const CliRun epw = Cli({"check", kinds[0].path});
  // "Linhas:" must follow the zone directly, so an EPW gets no "Ano:" line between them as the
  // station file does.
  EXPECT_TRUE(Has(epw.out, "\nFuso horário: UTC-3, da linha LOCATION\nLinhas:")) << epw.out;
  const CliRun archive = Cli({"check", kinds[3].path});
  EXPECT_TRUE(Has(archive.out, "Lido de dentro do .zip: BRA_SP_Teste.TMYx.epw\n")) << archive.out;
  const CliRun saved = Cli({"analyse", kinds[4].path});
  // The notice belongs on standard error, which keeps the results on standard output clear for a
  // program that reads them.
  EXPECT_TRUE(Has(saved.err, "aviso: " + kinds[4].path +
                                 ": o arquivo foi salvo por uma planilha (\";\" entre os campos e vírgula decimal)"))
      << saved.err;
  const CliRun json = Cli({"analyse", kinds[1].path, "--format", "json"});
  const Json report = ParsedJson(json.out);
  // The JSON names the kind with a fixed word, unlike the Portuguese phrase check prints for the
  // same file.
  EXPECT_EQ(report["format"], "station") << json.out;
  EXPECT_EQ(report["place"]["wmo"], "A701");
}

TEST(ClimateKinds, TableReadsAFolderOfArchives) {
  test::TempDir dir;
  const std::string epw = test::EpwYearText();
  std::filesystem::create_directory(dir.path() / "tmyx");
  for (const char* place : {"BRA_SP_Um", "BRA_RJ_Dois"}) {
    // Both archives hold the same hours, so only the names can tell the two rows of the table
    // apart.
    dir.write(std::string("tmyx/") + place + ".TMYx.zip", test::ZipBytes({{std::string(place) + ".TMYx.epw", epw}}));
  }
  const CliRun table = Cli({"table", (dir.path() / "tmyx").string(), "--format", "csv"});
  ASSERT_EQ(table.code, ExitOk) << table.err;
  EXPECT_TRUE(Has(table.out, "BRA_SP_Um.TMYx.zip")) << table.out;
  EXPECT_TRUE(Has(table.out, "BRA_RJ_Dois.TMYx.zip"));
  // The format column gives what was read inside the archive, epw, and not the .zip around it.
  EXPECT_TRUE(Has(table.out, ",epw,")) << table.out;
}

TEST(ClimateKinds, YearsAndUnknownKindsAreNamed) {
  test::TempDir dir;
  auto rows = test::StationYearRows(2021);
  // Two whole years go into one table, so the file alone does not settle which year to read.
  for (const auto& row : test::StationYearRows(2022)) rows.push_back(row);
  const std::string two = dir.write("dois.csv", test::StationText(test::StationLayout::Since2019, rows));
  const CliRun neither = Cli({"analyse", two});
  // Leaving out --year is a failure of the run, since only reading the file reveals the second
  // year; a value that is no number, "20x2" below, is bad usage.
  EXPECT_EQ(neither.code, ExitFailed);
  EXPECT_TRUE(Has(neither.err, "o arquivo traz horas de 2 anos (2021, 2022); escolha um deles com --year")) << neither.err;
  // Only the first element spells out its type: the list's element type is deduced from it, and
  // the other braced lists convert to it.
  for (const std::vector<std::string>& command :
       {std::vector<std::string>{"analyse", two, "--year", "2022"}, {"check", two, "--year", "2022"},
        {"adaptive", two, "--year", "2022"}, {"explain", two, "--year", "2022", "--month", "1", "--day", "1", "--hour", "5"}}) {
    SCOPED_TRACE(command.front());
    const CliRun run = Cli(command);
    EXPECT_EQ(run.code, ExitOk) << run.err;
  }
  EXPECT_EQ(Cli({"analyse", two, "--year", "20x2"}).code, ExitBadUsage);
  // An EPW accepts --year too, without an error.
  EXPECT_EQ(Cli({"analyse", SaoPauloEpw, "--year", "2022"}).code, ExitOk);

  const CliRun prose = Cli({"analyse", dir.write("notas.txt", "isto não é um clima\nnem isto\n")});
  EXPECT_EQ(prose.code, ExitFailed);
  EXPECT_TRUE(Has(prose.err, "não é de nenhum dos tipos lidos, todos tentados: ano em colunas fixas (*.TRY), EPW, "
                             "EPW num arquivo .zip (TMYx) e arquivo horário de estação automática do INMET"))
      << prose.err;
}

// A station file without rows, or whose header lacks a column an hour needs,
// names its zone and its fault; neither is a zone or a year of nonsense.
TEST(ClimateKinds, AStationFileWithoutRowsOrColumnsSaysWhichAndKeepsItsZone) {
  // The metadata puts the station in RO, at UTC-4, which differs from the UTC-3 assumed when
  // nothing is known. A zone lost on the way to the error would therefore show.
  test::TempDir dir;
  const std::string metadata = "REGIAO:;N\r\nUF:;RO\r\nESTACAO:;PORTO VELHO\r\n";
  const std::string dated = "DATA (YYYY-MM-DD);HORA (UTC);";
  const std::string row = "2021-01-01;00:00;25,0;70\r\n";
  // Each case takes away one more thing a reading needs: the rows, the humidity column, the dry
  // bulb as well, and last the whole column header. The cause must name just what is absent.
  const struct {
    const char* name;
    std::string text;
    const char* cause;
  } cases[] = {
      {"no data row",
       metadata + dated + "TEMPERATURA DO AR - BULBO SECO, HORARIA (C);UMIDADE RELATIVA DO AR, HORARIA (%)\r\n",
       "o arquivo de estação não tem nenhuma linha de dados depois do cabeçalho"},
      {"no humidity", metadata + dated + "TEMPERATURA DO AR - BULBO SECO, HORARIA (C);VENTO\r\n" + row,
       "o cabeçalho do arquivo de estação não tem a coluna de umidade (ponto de orvalho ou umidade relativa)"},
      {"no dry bulb nor humidity", metadata + dated + "VENTO;RAJADA\r\n" + row,
       "o cabeçalho do arquivo de estação não tem as colunas de bulbo seco e umidade (ponto de orvalho ou umidade "
       "relativa)"},
      {"no header", metadata, "o arquivo de estação não tem o cabeçalho com as colunas de data, hora UTC e bulbo seco"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // This name tells no state, so the UTC-4 expected below has to come from the metadata in the
    // text.
    const std::string path = dir.write("estacao.csv", c.text);
    const CliRun check = Cli({"check", path});
    EXPECT_EQ(check.code, ExitFailed);
    // check still describes the file on standard output although it exits with a failure; analyse
    // puts the cause on standard error.
    EXPECT_TRUE(Has(check.out, "(hora UTC levada à hora local, UTC-4)\n")) << check.out;
    EXPECT_TRUE(Has(check.out, "Fuso horário: UTC-4, do estado e da longitude nos metadados do arquivo\n"));
    EXPECT_TRUE(Has(check.out, "Ano: nenhum (o arquivo não tem linhas de dados)\n")) << check.out;
    const CliRun analyse = Cli({"analyse", path});
    EXPECT_EQ(analyse.code, ExitFailed);
    EXPECT_TRUE(Has(analyse.err, std::string("nenhuma hora utilizável: ") + c.cause + "\n")) << analyse.err;
  }
  // Cut to its table: the zone of the state in its name, or Brasília's, assumed and said so.
  const std::string table = test::StationText(test::StationLayout::Since2019, test::StationYearRows(2021));
  // Everything before the column header is dropped, and the state and longitude go with it. What
  // remains is a valid table whose zone must be found elsewhere.
  const std::string rows = table.substr(table.find("Data;Hora UTC"));
  // With the metadata gone, the state RO, and so UTC-4, can be read only from the file name, as
  // can the place PORTO VELHO.
  const CliRun named = Cli({"check", dir.write("INMET_N_RO_A925_PORTO VELHO_01-01-2021_A_31-12-2021.CSV", rows)});
  EXPECT_TRUE(Has(named.out, "Local: PORTO VELHO, RO, BRA")) << named.out;
  EXPECT_TRUE(Has(named.out, "Fuso horário: UTC-4, do estado no nome do arquivo (sem metadados)\n")) << named.out;
  const std::string unnamed = dir.write("tabela.csv", rows);
  const CliRun assumed = Cli({"check", unnamed});
  EXPECT_TRUE(Has(assumed.out, "Fuso horário: UTC-3, suposto (hora de Brasília): o arquivo não diz o estado nem a "
                               "longitude da estação\n")) << assumed.out;
  const CliRun warned = Cli({"analyse", unnamed});
  EXPECT_TRUE(Has(warned.err, "aviso: " + unnamed + ": o arquivo não diz o estado nem a longitude da estação, nem no "
                              "nome: suposta a hora de Brasília (UTC-3)\n")) << warned.err;
}

// INMET's year of all stations in one .zip: each command reads the station
// --station names, as the file itself; without it the stations are listed.
TEST(ClimateKinds, AZipOfStationsIsReadOneStationAtATime) {
  test::TempDir dir;
  const std::string saoPaulo = test::StationYearText(test::StationLayout::Since2019);
  std::string portoVelho = test::StationYearText(test::StationLayout::Before2019);
  // The second station is the fixture with its state, name and code overwritten. Each count equals
  // the length of the text sought (6, 19 and 4), and a text that is not found makes replace throw
  // instead of leaving both stations alike.
  portoVelho.replace(portoVelho.find("UF:;SP"), 6, "UF:;RO");
  portoVelho.replace(portoVelho.find("SAO PAULO - MIRANTE"), 19, "PORTO VELHO");
  portoVelho.replace(portoVelho.find("A701"), 4, "A925");
  const std::string spMember = "2021/INMET_SE_SP_A701_SAO PAULO - MIRANTE_01-01-2021_A_31-12-2021.CSV";
  const std::string roMember = "2021/INMET_N_RO_A925_PORTO VELHO_01-01-2021_A_31-12-2021.CSV";
  const std::string zip = dir.write("2021.zip", test::ZipBytes({{spMember, saoPaulo}, {roMember, portoVelho}}));
  // The same bytes as the first member, outside the archive, are the reference for reading through
  // the .zip.
  const std::string alone = dir.write("sp.CSV", saoPaulo);

  const CliRun listed = Cli({"analyse", zip});
  EXPECT_EQ(listed.code, ExitFailed);
  EXPECT_TRUE(Has(listed.err, "o arquivo .zip traz 2 arquivos de estação (A701 SAO PAULO - MIRANTE, A925 PORTO VELHO); "
                              "escolha um com --station e o código da estação, como A701")) << listed.err;
  const CliRun unknown = Cli({"analyse", zip, "--station", "A999"});
  EXPECT_TRUE(Has(unknown.err, "o arquivo .zip não traz a estação \"A999\"")) << unknown.err;

  for (const std::vector<std::string>& command :
       {std::vector<std::string>{"analyse", "--format", "csv"}, {"adaptive", "--format", "csv"}, {"hours", "--format", "csv"},
        {"explain", "--month", "6", "--day", "1", "--hour", "14", "--format", "json"}}) {
    SCOPED_TRACE(command.front());
    // Three ways to name one station: its code, a part of its name in lower case, and the member's
    // full path in the archive.
    for (const char* station : {"A701", "mirante", spMember.c_str()}) {
      std::vector<std::string> ofZip = command, ofFile = command;
      ofZip.insert(ofZip.begin() + 1, zip);
      ofZip.insert(ofZip.end(), {"--station", station});
      ofFile.insert(ofFile.begin() + 1, alone);
      const CliRun inZip = Cli(ofZip), file = Cli(ofFile);
      // Fatal, because the cut below throws when the output has neither the key nor a line break,
      // as a failed run's might.
      ASSERT_EQ(inZip.code, ExitOk) << inZip.err;
      // Past the lines that name the file.
      const auto tail = [](const std::string& out) { return out.substr(out.find("\"dryBulb\"") != std::string::npos ? out.find("\"dryBulb\"") : out.find('\n')); };
      EXPECT_EQ(tail(inZip.out), tail(file.out));
    }
  }

  // The A925 member alone was moved to RO, so UTC-4 in this output shows that the chosen member
  // was read and not the first.
  const CliRun check = Cli({"check", zip, "--station", "A925"});
  EXPECT_TRUE(Has(check.out, "Arquivo .zip com 2 arquivos de estação do INMET, de 2021\n  A701 SAO PAULO - MIRANTE\n"
                             "  A925 PORTO VELHO\nLido de dentro do .zip: " + roMember + "\n")) << check.out;
  EXPECT_TRUE(Has(check.out, "hora local, UTC-4)")) << check.out;
  // Without --station check exits with a failure but still lists the archive's content on standard
  // output.
  const CliRun described = Cli({"check", zip});
  EXPECT_EQ(described.code, ExitFailed);
  EXPECT_TRUE(Has(described.out, "Arquivo .zip com 2 arquivos de estação do INMET, de 2021\n")) << described.out;

  // table: a row per station of the .zip; of a folder, the station files by
  // their content, other .csv files left out with one note.
  const CliRun table = Cli({"table", zip, "--format", "csv"});
  ASSERT_EQ(table.code, ExitOk) << table.err;
  EXPECT_TRUE(Has(table.out, zip + ":" + spMember + ",station,")) << table.out;
  // The place holds commas, so its CSV field is quoted; the path and member, which have none,
  // stand bare.
  EXPECT_TRUE(Has(table.out, zip + ":" + roMember + ",station,\"PORTO VELHO, RO, BRA\",A925,")) << table.out;
  std::filesystem::create_directory(dir.path() / "pasta");
  dir.write("pasta/estacao.csv", saoPaulo);
  dir.write("pasta/vendas.csv", "mes;total\n1;10\n");
  // The upper-case extension counts as .csv too: this file and vendas.csv make the 2 of the
  // notice, and neither gets a row.
  dir.write("pasta/outros.CSV", "a,b\n");
  const std::string folder = (dir.path() / "pasta").string();
  const CliRun fromFolder = Cli({"table", folder, "--format", "csv"});
  ASSERT_EQ(fromFolder.code, ExitOk) << fromFolder.err;
  EXPECT_TRUE(Has(fromFolder.out, "estacao.csv,station,")) << fromFolder.out;
  EXPECT_FALSE(Has(fromFolder.out, "vendas.csv"));
  EXPECT_TRUE(Has(fromFolder.err, "aviso: 2 arquivos .csv que não são de estação do INMET ficaram de fora")) << fromFolder.err;
  std::filesystem::remove_all(dir.path() / "pasta");
  std::filesystem::create_directory(dir.path() / "vazia");
  const CliRun none = Cli({"table", (dir.path() / "vazia").string()});
  EXPECT_TRUE(Has(none.err, "nenhum arquivo climático (.TRY, .epw, .zip ou .csv de estação do INMET")) << none.err;

  // An archive of EPWs takes no station.
  const std::string tmyx = dir.write("um.zip", test::ZipBytes({{"BRA_SP_Um.TMYx.epw", test::EpwYearText()}}));
  const CliRun epwStation = Cli({"analyse", tmyx, "--station", "A701"});
  EXPECT_TRUE(Has(epwStation.err, "--station vale só para um .zip de estações do INMET")) << epwStation.err;
  // An option given with nothing after "=" is bad usage, not the same as leaving it out.
  EXPECT_EQ(Cli({"analyse", zip, "--station="}).code, ExitBadUsage);
}

// EPWs as other tools write them: their own header labels, CR CR LF line
// ends, ";" with "." decimals; each read as the original, a header label
// alone no failed check.
TEST(ClimateKinds, EpwsOfOtherToolsAreReadAsTheOriginal) {
  test::TempDir dir;
  const std::string original = test::ReadFileBytes(test::DataFile("epw/SAO_PAULO.epw"));
  // Gives the offset and size of line n, counted from 1, without its line feed. The lines end in
  // CR LF, so the size still includes the CR, which replacedLine puts back after the new text.
  const auto lineOf = [&](int n) {
    std::size_t at = 0;
    for (int k = 1; k < n; ++k) at = original.find('\n', at) + 1;
    return std::pair{at, original.find('\n', at) - at};
  };
  const auto replacedLine = [&](int n, const std::string& by) {
    std::string text = original;
    const auto [at, size] = lineOf(n);
    text.replace(at, size, by + "\r");
    return text;
  };
  std::string crcrlf;
  // Putting a CR before each line feed turns the CR LF already there into CR CR LF.
  for (const char c : original) crcrlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  std::string loneCr;
  for (const char c : original) {
    if (c != '\n') loneCr += c;
  }
  std::string dotted;
  // Only the separators change, so decimals keep their point: "25.0,15.0" becomes "25.0;15.0".
  for (const char c : original) dotted += c == ',' ? ';' : c;
  // Every cell in quotes, as some spreadsheets save it.
  std::string quoted = "\"";
  for (const char c : test::SpreadsheetSaved(original)) {
    // Quotes are closed and opened around each separator and line end: a;b CR LF becomes "a";"b"
    // CR LF, followed by the opening quote of the next line.
    quoted += c == ';' ? std::string("\";\"") : c == '\r' ? std::string("\"\r") : c == '\n' ? std::string("\n\"") : std::string(1, c);
  }
  // The last line feed opened a quote for a line that does not exist; it is removed here, which
  // relies on the text ending in a line feed.
  quoted.pop_back();
  const struct {
    const char* name;
    std::string text;
    const char* checkEnds;
    int code;
  } cases[] = {
      {"pvlib's holiday label", replacedLine(5, "HOLIDAYS/DAYLIGHT SAVING,No,0,0,0"), "Nenhum problema encontrado.\n",
       ExitOk},
      {"a comment line of its own", replacedLine(6, "COMENTARIOS,gerado por outra ferramenta"),
       "Nenhum problema nas horas; as linhas do cabeçalho fora do formato não mudam o que é lido.\n", ExitOk},
      {"CR CR LF", crcrlf, "Nenhum problema encontrado.\n", ExitOk},
      {"lone CR", loneCr, "Nenhum problema encontrado.\n", ExitOk},
      {"; with . decimals", dotted, "\";\" entre os campos, ponto decimal); lido assim mesmo\n", ExitOk},
      {"quoted cells", quoted, "\";\" entre os campos e vírgula decimal); lido assim mesmo\n", ExitOk},
  };
  const std::string epw = dir.write("original.epw", original);
  // The untouched file gives the expected table once, and each variant must match it whole, with
  // no line cut away.
  const CliRun expected = Cli({"analyse", epw, "--format", "csv"});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = dir.write("outro.epw", c.text);
    const CliRun check = Cli({"check", path});
    EXPECT_EQ(check.code, c.code) << check.out;
    EXPECT_TRUE(Has(check.out, c.checkEnds)) << check.out;
    // The altitude comes from the header, so this shows that the header's decimals survive as
    // well, also in the quoted case, where the file writes them with a comma.
    EXPECT_TRUE(Has(check.out, "altitude 801.9 m")) << check.out;
    const CliRun run = Cli({"analyse", path, "--format", "csv"});
    EXPECT_EQ(run.out, expected.out);
  }
}

}  // namespace
}  // namespace termalis::cli
