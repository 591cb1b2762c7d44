// Qt's own dialogs as the user meets them: in Portuguese whatever the
// desktop's language, and the save dialog completing a bare name.
#include <QAbstractButton>
#include <QComboBox>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

#include "app/TermalisApp.h"
#include "platform/Prompts.h"
#include "support/ScriptedPrompts.h"
#include "support/TestFiles.h"

namespace termalis {
namespace {

// Runs `drive` on the modal dialog as soon as it is up.
void WhenModalShows(std::function<void(QWidget&)> drive) {
  // Must be armed before the call that opens the dialog: that call blocks, and the timer fires
  // inside the dialog's own event loop. The function is captured by copy because the parameter is
  // gone by then, while what the callers capture by reference lives on, as they are still waiting
  // in the blocked call.
  QTimer::singleShot(0, [drive] {
    QWidget* modal = QApplication::activeModalWidget();
    ASSERT_NE(modal, nullptr) << "no dialog came up";
    drive(*modal);
  });
}

// Qt marks a button's shortcut letter with '&', which is no part of the word compared.
QString WithoutMnemonic(QString text) { return text.remove(QLatin1Char('&')); }

class QtDialogsTest : public ::testing::Test {
 protected:
  test::ScriptedPrompts scripted;  // the windows' prompts; none is expected here
  TermalisApp app{scripted};
  // Raises Qt's actual dialogs and is called directly by the tests, without passing through a
  // window of the application.
  QtPrompts real;
};

TEST_F(QtDialogsTest, MessageBoxButtonsArePortugueseAndMapToTheAnswers) {
  // Without Qt's translation the texts below would come out in English, so the test stops here and
  // names the package to install.
  ASSERT_TRUE(app.qtInPortuguese()) << "qtbase_pt_BR.qm not found (package qt6-translations-l10n)";
  struct Case {
    MessageButtons buttons;
    QStringList texts;
    QMessageBox::StandardButton pressed;
    MessageAnswer answer;
  };
  const Case cases[] = {
      {MessageButtons::YesNoCancel, {"Sim", "Não", "Cancelar"}, QMessageBox::No, MessageAnswer::No},
      {MessageButtons::YesNo, {"Sim", "Não"}, QMessageBox::Yes, MessageAnswer::Yes},
      {MessageButtons::Ok, {"OK"}, QMessageBox::Ok, MessageAnswer::Ok},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.texts.join(' ').toStdString());
    QStringList shown;
    WhenModalShows([&](QWidget& modal) {
      auto& box = dynamic_cast<QMessageBox&>(modal);
      for (QAbstractButton* button : box.buttons()) {
        if (box.standardButton(button) == QMessageBox::Yes)
          shown.prepend(WithoutMnemonic(button->text()));
        else
          shown.append(WithoutMnemonic(button->text()));
      }
      // The click ends the modal loop; until then message() does not return.
      box.button(c.pressed)->click();
    });
    const MessageAnswer answer = real.message(nullptr, QStringLiteral("Você deseja sair?"),
                                              QStringLiteral("Termalis"), MessageIcon::Question, c.buttons);
    EXPECT_EQ(answer, c.answer);
    // The order of the buttons depends on the platform's style, so both lists are sorted and only
    // the words are compared.
    shown.sort();
    QStringList expected = c.texts;
    expected.sort();
    EXPECT_EQ(shown, expected);
  }
}

// Regression: a box as wide as a short text had its caption cut short by
// the window manager ("Resultado... ao arquivo"): it is wide enough for it.
TEST_F(QtDialogsTest, AMessageBoxIsWideEnoughForItsCaption) {
  const QString caption = "Resultados adicionados ao arquivo";
  int width = 0;
  WhenModalShows([&](QWidget& modal) {
    width = modal.width();
    QTest::keyClick(&modal, Qt::Key_Return);
  });
  real.message(nullptr, "x", caption, MessageIcon::Information, MessageButtons::Ok);
  const int captionWidth = QFontMetrics(QApplication::font("QMdiSubWindowTitleBar")).horizontalAdvance(caption);
  EXPECT_GE(width, captionWidth + 100);
}

TEST_F(QtDialogsTest, ABareNameInTheSaveDialogGetsTheExtensionOfTheFirstFilter) {
  // The first pattern decides, with its case kept: "*.PMV *.pmv" gives "PMV", while a bare "*"
  // gives no extension.
  EXPECT_EQ(DefaultSuffixOf(QStringLiteral("Resultados (*.PMV *.pmv)")), "PMV");
  EXPECT_EQ(DefaultSuffixOf(QStringLiteral("Todos os arquivos (*)")), "");

  test::TempDir folder;
  const QString where = QString::fromStdString(folder.path().string());
  QString cancelText;
  WhenModalShows([&](QWidget& modal) {
    auto& dialog = dynamic_cast<QFileDialog&>(modal);
    // A question about overwriting would be a second modal dialog, which nothing here would
    // answer.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setDirectory(where);
    if (auto* buttons = dialog.findChild<QDialogButtonBox*>()) {
      // Read while the dialog is up. If no Cancel button is found the text stays empty, and the
      // comparison at the end of the test fails.
      if (QPushButton* cancel = buttons->button(QDialogButtonBox::Cancel)) cancelText = cancel->text();
    }
    dialog.selectFile(QStringLiteral("resultados"));
    // accept() is protected in QFileDialog, so it is invoked by name as a slot.
    QMetaObject::invokeMethod(&dialog, "accept");
  });
  const auto path = real.saveFileName(
      nullptr, QStringLiteral("Salvar Como..."),
      {QStringLiteral("Resultados (*.PMV *.pmv)"), QStringLiteral("Todos os arquivos (*)")});
  ASSERT_TRUE(path.has_value());
  // "resultados" was given without an extension; ".PMV" comes from the first filter, which nobody
  // changed.
  EXPECT_EQ(*path, where + QStringLiteral("/resultados.PMV"));
  EXPECT_EQ(WithoutMnemonic(cancelText), "Cancelar");
}

// A bare name takes the extension of the filter the user picks, so that the
// chart export writes the format chosen in the dialog.
TEST_F(QtDialogsTest, ABareNameGetsTheExtensionOfTheFilterChosen) {
  test::TempDir folder;
  const QString where = QString::fromStdString(folder.path().string());
  WhenModalShows([&](QWidget& modal) {
    auto& dialog = dynamic_cast<QFileDialog&>(modal);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setDirectory(where);
    // The name Qt gives the list of filters in its own file dialog; a dialog drawn by the desktop
    // would have no such child.
    auto* types = dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
    ASSERT_NE(types, nullptr);
    types->setFocus();
    // A key press makes the list report a choice by the user, which setting its index from code
    // does not; the dialog follows that report to change its filter.
    QTest::keyClick(types, Qt::Key_Down);  // from PNG to SVG, as the keyboard picks it
    dialog.selectFile(QStringLiteral("carta"));
    QMetaObject::invokeMethod(&dialog, "accept");
  });
  const auto path = real.saveFileName(nullptr, QStringLiteral("Exportar Carta"),
                                      {QStringLiteral("Imagem PNG (*.png)"), QStringLiteral("Desenho SVG (*.svg)"),
                                       QStringLiteral("Documento PDF (*.pdf)")});
  ASSERT_TRUE(path.has_value());
  // The second filter gives "svg"; had the key press not reached the dialog, the first would have
  // given carta.png.
  EXPECT_EQ(*path, where + QStringLiteral("/carta.svg"));
}

// Regression: the report and export dialogs opened in the climate's folder
// with no name. They offer the name given, in the folder of the last file
// saved, or at first in the folder of the name given.
TEST_F(QtDialogsTest, TheSaveDialogOffersTheNameInTheLastFolderUsed) {
  test::TempDir climates, saves;
  const QString climateFolder = QString::fromStdString(climates.path().string());
  const QString saveFolder = QString::fromStdString(saves.path().string());
  const QString suggested = climateFolder + "/SAO_PAULO.pdf";
  QString openedIn, offered;
  const auto save = [&](const QString& folder) {
    WhenModalShows([&, folder](QWidget& modal) {
      auto& dialog = dynamic_cast<QFileDialog&>(modal);
      openedIn = dialog.directory().absolutePath();
      offered = dialog.selectedFiles().value(0);
      dialog.setOption(QFileDialog::DontConfirmOverwrite);
      dialog.setDirectory(folder);
      dialog.selectFile(QFileInfo(offered).fileName());
      QMetaObject::invokeMethod(&dialog, "accept");
    });
    return real.saveFileName(nullptr, QStringLiteral("Salvar Relatório"), {QStringLiteral("Relatório (*.pdf)")},
                             suggested);
  };
  const auto first = save(saveFolder);
  EXPECT_EQ(openedIn, climateFolder);
  EXPECT_EQ(QFileInfo(offered).fileName(), "SAO_PAULO.pdf");
  ASSERT_TRUE(first.has_value());
  EXPECT_EQ(*first, saveFolder + "/SAO_PAULO.pdf");
  save(saveFolder);
  EXPECT_EQ(openedIn, saveFolder);
  EXPECT_EQ(QFileInfo(offered).fileName(), "SAO_PAULO.pdf");
}

// Started where there is no graphical session, the program says so in
// Portuguese and fails, instead of Qt's English advice and an abort.
TEST(StartWithoutDisplay, SaysAGraphicalSessionIsNeededAndExitsWithFailure) {
  // Two ways to have no session: DISPLAY not set at all, and DISPLAY naming a server that is not
  // expected to be running.
  for (const char* display : {"", ":97"}) {
    SCOPED_TRACE(display);
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The tests may themselves run with a platform such as offscreen, which needs no display and
    // would let the program start.
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    if (*display == '\0')
      environment.remove(QStringLiteral("DISPLAY"));
    else
      environment.insert(QStringLiteral("DISPLAY"), QString::fromLatin1(display));
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(TERMALIS_PROGRAM), {});
    ASSERT_TRUE(program.waitForFinished(20000));
    // Qt's own reaction to a missing platform is to abort, which ends the process by a signal and
    // would show here as a crash.
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << "the program crashed or aborted";
    EXPECT_EQ(program.exitCode(), 1);
    const QString said = QString::fromUtf8(program.readAllStandardError());
    EXPECT_TRUE(said.contains(QStringLiteral("precisa de uma sessão gráfica"))) << said.toStdString();
    // A word from Qt's English advice, which must not appear even beside the Portuguese message.
    EXPECT_FALSE(said.contains(QStringLiteral("Reinstalling"))) << said.toStdString();
  }
}

}  // namespace
}  // namespace termalis
