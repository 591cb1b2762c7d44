#include <QClipboard>
#include <QPushButton>
#include <QTableWidget>

#include <string>

#include "comfort/qt/ComfortDialogFixture.h"
#include "support/TestFiles.h"

namespace termalis::test {
namespace {

using Kind = ScriptedPrompts::Asked::Kind;

class ResultsTableTest : public ComfortDialogFixture {
protected:
  TempDir dir;
  std::string path = (dir.path() / "AVALIA.PMV").string();

  // Saves the entries with the air speed typed the Brazilian way; the first
  // save asks for the file, the later ones tell which file grows.
  void saveEvaluation(const QString& airSpeed) {
    Enter(edit(1313), airSpeed, Entry::Typed);
    closeResultsWith("button99");
    if (saves++ == 0) {
      prompts.answerSaveFile(QString::fromStdString(path));
    } else {
      prompts.answerMessage(MessageAnswer::Ok);
    }
    press(98);
  }
  int saves = 0;

  QString fileRow() { return control<QLabel>("resultsFile")->text(); }
};

// The file chosen at the first save is shown, and Ver Resultados shows its
// records as the file writes them; Copiar pastes them with decimal commas.
TEST_F(ResultsTableTest, TheSessionsFileIsShownAndItsRecordsTabledAndCopied) {
  EXPECT_EQ(fileRow(), "Arquivo de resultados: nenhum (o primeiro Salvar pergunta qual)");
  fillValidEntries();
  saveEvaluation("0,3");
  EXPECT_EQ(fileRow(), "Arquivo de resultados: " + QString::fromStdString(path));
  EXPECT_EQ(control<QLabel>("resultsFile")->toolTip(), QString::fromStdString(path));
  saveEvaluation("0,25");

  QStringList copied;
  prompts.answerDialog([&](QDialog& d) {
    EXPECT_EQ(d.objectName(), "ResultsTable");
    EXPECT_EQ(d.windowTitle(), "Resultados - AVALIA.PMV");
    EXPECT_EQ(Control<QLabel>(d, "summary")->text(), "2 registros no arquivo " + QString::fromStdString(path));
    auto* table = Control<QTableWidget>(d, "records");
    if (table == nullptr) return static_cast<int>(QDialog::Rejected);
    EXPECT_EQ(table->rowCount(), 2);
    EXPECT_EQ(table->columnCount(), 15);
    const auto cell = [table](int row, int column) { return table->item(row, column)->text(); };
    EXPECT_EQ(table->horizontalHeaderItem(7)->text(), "Velocidade\ndo Ar\n[m/s]");
    EXPECT_EQ(cell(0, 0), "1");
    EXPECT_EQ(cell(0, 1), "Meia Fina, Camiseta, Camisa Manga Curta, Calça Fina, Sapatos");
    EXPECT_EQ(cell(0, 2), "");
    EXPECT_EQ(cell(0, 3), "Atividade de Escritório");
    EXPECT_EQ(cell(0, 5), "25.00");
    EXPECT_EQ(cell(0, 7), "0.30");
    EXPECT_EQ(cell(1, 7), "0.25");
    EXPECT_EQ(cell(0, 9), "");
    EXPECT_EQ(cell(0, 10), "50.0");
    for (int c = 11; c < 15; ++c) EXPECT_FALSE(cell(0, c).isEmpty()) << table->horizontalHeaderItem(c)->text().toStdString();
    Press(d, "copy");
    copied = QApplication::clipboard()->text().split('\n');
    return ClickButton(d, "close");
  });
  Press(*dialog, "viewResults");
  ASSERT_EQ(copied.size(), 4);  // heading, two records, the last line end
  EXPECT_TRUE(copied[0].startsWith("Nº\tVestimentas\tResistência das Roupas [clo]\t")) << copied[0].toStdString();
  EXPECT_TRUE(copied[1].startsWith("1\tMeia Fina, Camiseta, Camisa Manga Curta, Calça Fina, Sapatos\t\t"
                                   "Atividade de Escritório\t\t25,00\t25,00\t0,30\t"))
      << copied[1].toStdString();
  EXPECT_FALSE(copied[2].contains('.')) << copied[2].toStdString();
  EXPECT_TRUE(prompts.allAnswered());
}

// Before any save Ver Resultados opens a file the user picks: a file that is
// not a results file is named in a message and no table is shown; an empty
// one is a table without rows; a cancelled choice does nothing.
TEST_F(ResultsTableTest, AFileOpenedBeforeAnySaveIsReadOrRefused) {
  const std::string other = dir.write("CLIMA.PMV", "A 2 1 1  25.0  20.0\r\n");
  const std::string empty = dir.write("VAZIO.PMV", "");

  prompts.answerOpenFile(QString::fromStdString(other));
  prompts.answerMessage(MessageAnswer::Ok);
  Press(*dialog, "viewResults");
  ASSERT_EQ(prompts.asked().size(), 2u);
  EXPECT_EQ(prompts.asked()[0].kind, Kind::OpenFile);
  EXPECT_EQ(prompts.asked()[0].caption, "Ver Resultados");
  EXPECT_EQ(prompts.asked()[0].filters, (QStringList{"Resultados (*.PMV *.pmv)", "Todos os arquivos (*)"}));
  const ScriptedPrompts::Asked& refused = prompts.asked()[1];
  EXPECT_EQ(refused.kind, Kind::Message);
  EXPECT_TRUE(refused.text.startsWith("O arquivo " + QString::fromStdString(other) +
                                      " não é um arquivo de resultados: não começa com"))
      << refused.text.toStdString();
  EXPECT_EQ(refused.icon, MessageIcon::Exclamation);

  prompts.forgetAsked();
  prompts.answerOpenFile(QString::fromStdString(empty));
  prompts.answerDialog([&](QDialog& d) {
    EXPECT_EQ(Control<QTableWidget>(d, "records")->rowCount(), 0);
    EXPECT_EQ(Control<QLabel>(d, "summary")->text(), "Nenhum registro no arquivo " + QString::fromStdString(empty));
    return ClickButton(d, "close");
  });
  Press(*dialog, "viewResults");
  EXPECT_EQ(prompts.asked().size(), 2u);

  prompts.forgetAsked();
  prompts.answerOpenFile(std::nullopt);
  Press(*dialog, "viewResults");
  EXPECT_EQ(prompts.asked().size(), 1u);
  // Viewing a file does not choose it for the saves.
  EXPECT_EQ(fileRow(), "Arquivo de resultados: nenhum (o primeiro Salvar pergunta qual)");
  EXPECT_TRUE(prompts.allAnswered());
}

// The row lies below the fixed layout and covers none of its controls; a
// long path keeps its file name in the room it has.
TEST_F(ResultsTableTest, TheRowCoversNothingAndALongPathKeepsItsName) {
  const QString deep = QString::fromStdString(dir.path().string()) + QString("/pasta").repeated(40) + "/AVALIA.PMV";
  dialog->setResultsFile(deep);
  auto* row = control<QLabel>("resultsFile");
  auto* view = control<QPushButton>("viewResults");
  ASSERT_TRUE(row && view);
  EXPECT_TRUE(row->text().endsWith("AVALIA.PMV")) << row->text().toStdString();
  EXPECT_LE(row->fontMetrics().horizontalAdvance(row->text()), row->width());
  EXPECT_EQ(row->toolTip(), deep);
  for (QWidget* added : {static_cast<QWidget*>(row), static_cast<QWidget*>(view)}) {
    EXPECT_TRUE(dialog->rect().contains(added->geometry())) << added->objectName().toStdString();
    for (QWidget* w : dialog->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      if (w == row || w == view || !w->isVisible()) continue;
      EXPECT_FALSE(added->geometry().intersects(w->geometry()))
          << added->objectName().toStdString() << " over " << w->objectName().toStdString();
    }
  }
}

}  // namespace
}  // namespace termalis::test
