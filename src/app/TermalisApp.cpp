#include "app/TermalisApp.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include "app/MainWindow.h"
#include "app/ProgramState.h"

namespace termalis {
namespace {

// Qt's translation of its own widgets, from the system's Qt translations.
std::unique_ptr<QTranslator> LoadQtPortuguese() {
  auto translator = std::make_unique<QTranslator>();
  if (!translator->load(QStringLiteral("qtbase_pt_BR"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    return nullptr;
  }
  if (!QCoreApplication::installTranslator(translator.get())) return nullptr;
  return translator;
}

}  // namespace

TermalisApp::TermalisApp(Prompts& prompts)
    : qtTranslator_(LoadQtPortuguese()),
      state_(std::make_unique<ProgramState>()),
      mainWindow_(std::make_unique<MainWindow>(*state_, prompts)) {}

// The main window goes first: its child's closing steps still use the state.
TermalisApp::~TermalisApp() {
  mainWindow_.reset();
  if (qtTranslator_) QCoreApplication::removeTranslator(qtTranslator_.get());
}

}  // namespace termalis
