#include "app/TermalisApp.h"

#include "app/MainWindow.h"
#include "platform/ProgramState.h"

namespace termalis {

TermalisApp::TermalisApp(Prompts& prompts)
    : state_(std::make_unique<ProgramState>()),
      mainWindow_(std::make_unique<MainWindow>(*state_, prompts)) {}

// The main window goes first: its child's closing steps still use the state.
TermalisApp::~TermalisApp() { mainWindow_.reset(); }

}  // namespace termalis
