#pragma once

#include <memory>

namespace termalis {

class MainWindow;
class Prompts;
struct ProgramState;

// The application object "TERMALIS": the program-wide state and the main window.
class TermalisApp {
public:
  explicit TermalisApp(Prompts& prompts);
  ~TermalisApp();
  TermalisApp(const TermalisApp&) = delete;
  TermalisApp& operator=(const TermalisApp&) = delete;

  ProgramState& state() { return *state_; }
  MainWindow& mainWindow() { return *mainWindow_; }

private:
  std::unique_ptr<ProgramState> state_;
  std::unique_ptr<MainWindow> mainWindow_;
};

}  // namespace termalis
