#pragma once

#include <memory>

class QTranslator;

namespace termalis {

class MainWindow;
class Prompts;
struct ProgramState;

// The application object "TERMALIS": the program-wide state and the main
// window, and Qt's own texts (message-box buttons, file and print dialogs)
// in Portuguese for as long as it lives, whatever the desktop's language.
class TermalisApp {
public:
  explicit TermalisApp(Prompts& prompts);
  ~TermalisApp();
  TermalisApp(const TermalisApp&) = delete;
  TermalisApp& operator=(const TermalisApp&) = delete;

  ProgramState& state() { return *state_; }
  MainWindow& mainWindow() { return *mainWindow_; }
  // False when Qt's Portuguese translation was not found (its dialogs then speak English).
  bool qtInPortuguese() const { return qtTranslator_ != nullptr; }

private:
  std::unique_ptr<QTranslator> qtTranslator_;
  std::unique_ptr<ProgramState> state_;
  std::unique_ptr<MainWindow> mainWindow_;
};

}  // namespace termalis
