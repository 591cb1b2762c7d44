// What a Brazilian types into the number fields of every dialog: a decimal
// comma, key by key or pasted, enters as the point and never changes the
// magnitude of what was meant (the filter used to drop it: 0,1 became 01);
// a field of whole numbers takes digits only.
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

// Regression: the month, day and hour fields turned "," into "." and then
// refused "8," as "Mês final entre 1 e 12". They take digits only: a comma or
// a point is refused as typed, and a pasted text holding one is refused whole.
TEST(DecimalComma, WholeNumberFieldsTakeDigitsOnly) {
  Dialogs d;
  struct Field {
    const char* dialog;
    QWidget* parent;
    int id;
  };
  const Field fields[] = {
      {"days and hours: initial month", &d.specified, 301},
      {"days and hours: final month", &d.specified, 304},
      {"days and hours: final hour", &d.specified, 306},
      {"month range: initial month", &d.range, 500},
      {"month range: final month", &d.range, 501},
  };
  for (const Field& f : fields) {
    SCOPED_TRACE(f.dialog);
    auto* edit = Control<QLineEdit>(*f.parent, ControlName("edit", f.id));
    ASSERT_NE(edit, nullptr);
    Enter(edit, "8,", Entry::Typed);
    EXPECT_EQ(edit->text(), "8");
    Enter(edit, "1.", Entry::Typed);
    EXPECT_EQ(edit->text(), "1");
    Enter(edit, "7", Entry::Typed);
    for (const char* pasted : {"8,", "0.1", "2,5"}) {
      Enter(edit, pasted, Entry::Pasted);
      EXPECT_EQ(edit->text(), "7") << pasted;
    }
  }
}

}  // namespace
}  // namespace termalis::test
