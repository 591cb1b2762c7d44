// What a Brazilian types into the number fields of every dialog: a decimal
// comma, key by key or pasted, enters as the point and never changes the
// magnitude of what was meant (the filter used to drop it: 0,1 became 01).
#include <QApplication>
#include <QDialog>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "app/ProgramState.h"
#include "climate/qt/PlotModeDialogs.h"
#include "comfort/qt/ComfortDialog.h"
#include "comfortzone/qt/ComfortRegionDialog.h"
#include "platform/ChartPrinting.h"
#include "platform/DialogUnits.h"
#include "support/DialogControls.h"
#include "support/FakeMainWindow.h"
#include "support/ScriptedPrompts.h"

namespace termalis::test {
namespace {

// Every dialog with number fields, built once and shown.
struct Dialogs {
  Dialogs() {
    main.show();
    QApplication::setActiveWindow(&main);
    comfort = new ComfortDialog(main.clientArea(), main.link(), state.comfort, prompts);
    main.setChild(comfort);
    for (QWidget* d : std::initializer_list<QWidget*>{&region, &scale, &specified, &range}) d->show();
  }
  ScriptedPrompts prompts;
  ProgramState state;
  FakeMainWindow main;
  ComfortDialog* comfort = nullptr;
  ComfortRegionDialog region{&main};
  ScaleDialog scale{&main, prompts};
  SpecifiedDaysRecord days{};
  SpecifiedDaysDialog specified{&main, days, prompts};
  MonthRangeRecord months{};
  MonthRangeDialog range{&main, months, prompts};
};

TEST(DecimalComma, EveryNumberFieldTakesTheCommaAsTheDecimalPoint) {
  Dialogs d;
  struct Field {
    const char* dialog;
    std::function<QWidget&()> parent;
    int id;
    const char* held01;    // after "0,1"
    const char* held255;   // after "25,5"
  };
  // Each field keeps what its length allows: "25,5" is cut to "25." in a
  // field of three characters and to "25" in one of two, never to 255.
  const Field fields[] = {
      {"comfort: clothing", [&]() -> QWidget& { return *d.comfort; }, 93, "0.1", "25.5"},
      {"comfort: metabolic rate", [&]() -> QWidget& { return *d.comfort; }, 94, "0.1", "25.5"},
      {"comfort: air temperature", [&]() -> QWidget& { return *d.comfort; }, 1311, "0.1", "25.5"},
      {"comfort: air velocity", [&]() -> QWidget& { return *d.comfort; }, 1313, "0.1", "25.5"},
      {"comfort: relative humidity", [&]() -> QWidget& { return *d.comfort; }, 1316, "0.1", "25.5"},
      {"region: PMV limit", [&]() -> QWidget& { return d.region; }, 2101, "0.1", "25."},
      {"region: pressure", [&]() -> QWidget& { return d.region; }, 2102, "0.1", "25."},
      {"scale: X", [&]() -> QWidget& { return d.scale; }, 2003, "0.", "25"},
      {"days and hours: initial month", [&]() -> QWidget& { return d.specified; }, 301, "0.", "25"},
      {"days and hours: final hour", [&]() -> QWidget& { return d.specified; }, 306, "0.", "25"},
      {"month range: initial month", [&]() -> QWidget& { return d.range; }, 500, "0.", "25"},
  };
  for (const Field& f : fields) {
    for (const Entry how : {Entry::Typed, Entry::Pasted}) {
      SCOPED_TRACE(std::string(f.dialog) + (how == Entry::Typed ? ", typed" : ", pasted"));
      auto* edit = Control<QLineEdit>(f.parent(), ControlName("edit", f.id));
      ASSERT_NE(edit, nullptr);
      Enter(edit, "0,1", how);
      EXPECT_EQ(edit->text(), f.held01);
      Enter(edit, "25,5", how);
      EXPECT_EQ(edit->text(), f.held255);
    }
  }
}

}  // namespace
}  // namespace termalis::test
