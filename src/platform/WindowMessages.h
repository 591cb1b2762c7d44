#pragma once

#include <QString>
#include <QWidget>

namespace termalis {

// The program's private window messages, numbered from the first private
// message number. Their parameters carry nothing.
inline constexpr int WM_USER = 1024;

enum WindowMessage : int {
  UM_OPEN_COMFORT_ZONE_CHART = WM_USER + 1,
  UM_ENTRY_MANUAL = WM_USER + 2,
  UM_ENTRY_SELECTION = WM_USER + 3,
  UM_RETURN_TO_START = WM_USER + 4,
  UM_CLOSE_CHART = WM_USER + 5,
  UM_PRINTER_SETUP = WM_USER + 7,
  UM_PRINT_CHART = WM_USER + 8,
  UM_EDIT_COMFORT_REGION = WM_USER + 9,
  UM_PRINT_SCALE = WM_USER + 10,
  UM_CLOSE_COMFORT_ZONE_CHART = WM_USER + 11,
  UM_SHOW_ZONES = WM_USER + 12,
  UM_CLIMATE_LOADED = WM_USER + 13,
  // The comfort dialog acts on its own controls, so nothing sends the reports
  // of them (16, 17, 20, 21); their numbers stay taken. A window may still
  // tell the dialog to take its clothing or rate again (14, 15, 18, 19).
  UM_CLOTHING_FROM_CHECKLIST = WM_USER + 14,  // the clothing of the ticked garments
  UM_ACTIVITY_FROM_LIST = WM_USER + 15,       // the rate of the chosen activity
  UM_GARMENT_CLICKED = WM_USER + 16,
  UM_CLOTHING_TYPED = WM_USER + 17,
  UM_CLOTHING_FROM_TEXT = WM_USER + 18,  // clear the garments, the clothing typed in its field
  UM_ACTIVITY_FROM_TEXT = WM_USER + 19,  // clear the activities, the rate typed in its field
  UM_ACTIVITY_CLICKED = WM_USER + 20,
  UM_ACTIVITY_TYPED = WM_USER + 21,
  UM_CLIMATE_CLEARED = WM_USER + 22,  // the chart to the main window: no climate is loaded now
  UM_EXPORT_CHART = WM_USER + 23,     // the main window to a chart: write the chart to a file
  UM_TOGGLE_DENSITY = WM_USER + 24,   // the main window to the bioclimatic chart: dots or hours per cell
};

// A window that takes the program's numbered messages.
class MessageReceiver {
public:
  virtual ~MessageReceiver() = default;
  // Handles the message; false when this window does not act on it.
  virtual bool receiveMessage(int message) = 0;
};

// The main window: it has at most one child window, the current activity's.
class ChildHost {
public:
  virtual ~ChildHost() = default;
  virtual QWidget* currentChild() const = 0;
};

// The current child of the main window (nullptr when none or not a main window).
QWidget* CurrentChildWindow(QWidget* mainWindow);

// Sends a message and waits until it has been handled; false when the target
// is missing or does not act on it.
bool SendWindowMessage(QWidget* target, int message);

// Window classes let a window find another by name, as "Abertura" names the main window.
void SetWindowClass(QWidget* window, const QString& className);
// The top-level window of that class, compared without regard to case; nullptr when none.
QWidget* FindWindowByClass(const QString& className);

// The name under which the main window is found.
inline const QString MainWindowClass = QStringLiteral("Abertura");

// A child window's link to the main window, handed to it by its creator:
// the title the main window shows and the messages it takes.
class MainWindowLink {
public:
  explicit MainWindowLink(QWidget* mainWindow) : mainWindow_(mainWindow) {}
  void setTitle(const QString& title) const;
  // Sends the message and waits until it has been handled.
  bool send(int message) const;

private:
  QWidget* mainWindow_;
};

}  // namespace termalis
