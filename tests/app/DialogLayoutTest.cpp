// Every dialog as drawn with today's fonts: what the layout places inside a
// shaded frame stays inside its border, text included.
#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QDialog>
#include <QFrame>
#include <QLabel>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "app/AboutDialog.h"
#include "app/ProgramState.h"
#include "bioclimatic/qt/PercentDialog.h"
#include "climate/qt/PlotModeDialogs.h"
#include "comfort/qt/ComfortDialog.h"
#include "comfort/qt/ResultsDialog.h"
#include "comfort/qt/StandardComfortDialog.h"
#include "comfortzone/qt/ComfortRegionDialog.h"
#include "platform/ChartPrinting.h"
#include "platform/DialogWidgets.h"
#include "support/DialogControls.h"
#include "support/FakeMainWindow.h"
#include "support/ScriptedPrompts.h"

namespace termalis {
namespace {

// Names a widget in failure messages by its object name and quoted text. A widget that is neither
// a label nor a button gets empty quotes, so its object name alone has to identify it.
std::string Describe(const QWidget* w) {
  QString text;
  if (auto* label = qobject_cast<const QLabel*>(w)) text = label->text();
  if (auto* button = qobject_cast<const QAbstractButton*>(w)) text = button->text();
  return (w->objectName() + " \"" + text + "\"").toStdString();
}

// The extent of what a text control draws: its text may be wider than the
// rectangle it was given.
QRect DrawnExtent(const QWidget* w) {
  // The result stays in the parent's coordinates, like geometry(), so callers can compare it with
  // siblings. Widgets other than labels and buttons keep this rectangle unchanged.
  QRect extent = w->geometry();
  if (auto* button = qobject_cast<const QAbstractButton*>(w)) {
    // Trailing blanks of a text take room but draw nothing.
    const QString text = button->text();
    // Cutting the text at its trimmed length leaves the trailing blanks: "OK  " trims to 2
    // characters, so mid(2) is the two blanks, whose width is then taken off.
    const int blanks = button->fontMetrics().horizontalAdvance(text.mid(text.trimmed().size()));
    // The size hint is the width the button needs for its text and its own margins, whatever width
    // it was given. setWidth keeps the left edge, so a text that is too long shows up as a right
    // edge pushed outwards.
    extent.setWidth(w->sizeHint().width() - blanks);
  }
  if (auto* label = qobject_cast<const QLabel*>(w)) {
    const int text = label->fontMetrics().horizontalAdvance(label->text());
    // The side a long text spills over depends on the alignment. For a text of 70 in a label 50
    // wide, left is -20 when right-aligned, -10 when centred and 0 otherwise, so the extent may
    // begin before the label does.
    const int left = label->alignment() & Qt::AlignRight     ? w->width() - text
                     : label->alignment() & Qt::AlignHCenter ? (w->width() - text) / 2
                                                             : 0;
    extent = QRect(w->x() + left, w->y(), text, w->height());
  }
  return extent;
}

// Checks the siblings of each frame whose centre falls within its border; a control centred
// outside every border is not checked, and a dialog without frames passes. The dialog must be
// shown and its events processed first, because hidden widgets are skipped and the layout has to
// settle before geometry is read.
void ExpectEverythingInsideItsFrame(QWidget& dialog) {
  dialog.show();
  QApplication::processEvents();
  for (const ShadedFrame* frame : dialog.findChildren<ShadedFrame*>()) {
    const QRect border = frame->borderRect();
    for (const QWidget* w : dialog.findChildren<QWidget*>()) {
      // Geometry is relative to the parent, so only widgets sharing the frame's parent can be
      // compared with its border.
      if (w == frame || w->parentWidget() != frame->parentWidget() || !w->isVisible()) continue;
      if (qobject_cast<const ShadedFrame*>(w) != nullptr) continue;
      // A control belongs to the frame its centre lies in.
      if (!border.contains(w->geometry().center())) continue;
      const bool text = qobject_cast<const QLabel*>(w) || qobject_cast<const QAbstractButton*>(w);
      const QRect drawn = text ? DrawnExtent(w) : w->geometry();
      EXPECT_TRUE(border.contains(drawn))
          << dialog.objectName().toStdString() << ": " << Describe(w) << " drawn at (" << drawn.left() << ", "
          << drawn.top() << ")-(" << drawn.right() << ", " << drawn.bottom() << ") crosses the border of "
          << frame->objectName().toStdString() << " (" << border.left() << ", " << border.top() << ")-("
          << border.right() << ", " << border.bottom() << ")";
    }
  }
}

// Every control shown, a text by what it draws (a wrapped text by its
// rectangle), in the dialog's coordinates; a table with its headers and
// cells is one control.
void ExpectNoControlOverlapsAnother(QWidget& dialog) {
  dialog.show();
  QApplication::processEvents();
  // Rectangles are kept in the dialog's coordinates because the controls may have different
  // parents.
  std::vector<std::pair<const QWidget*, QRect>> controls;
  for (const QWidget* w : dialog.findChildren<QWidget*>()) {
    if (!w->isVisible()) continue;
    const auto* label = qobject_cast<const QLabel*>(w);
    const bool text = label != nullptr || qobject_cast<const QAbstractButton*>(w) != nullptr;
    // Plain containers and frames are left out: they enclose other controls by design and would
    // count as overlapping them.
    if (!text && !qobject_cast<const QLineEdit*>(w) && !qobject_cast<const QComboBox*>(w) &&
        !qobject_cast<const QAbstractScrollArea*>(w))
      continue;
    bool inner = false;
    // Looks through all ancestors below the dialog, since the parts of a table or combo box may be
    // nested several levels deep and would overlap the control they belong to.
    for (const QWidget* p = w->parentWidget(); p != nullptr && p != &dialog; p = p->parentWidget()) {
      inner = inner || qobject_cast<const QAbstractScrollArea*>(p) != nullptr || qobject_cast<const QComboBox*>(p);
    }
    if (inner || (label != nullptr && label->text().isEmpty())) continue;
    // DrawnExtent measures a label's text as a single line, which would be far too wide for a
    // wrapped one.
    const QRect own = text && !(label != nullptr && label->wordWrap()) ? DrawnExtent(w) : w->geometry();
    // Adds the parent's offset in the dialog: a control at (5, 5) in a parent at (10, 20) lands at
    // (15, 25).
    controls.emplace_back(w, own.translated(w->parentWidget()->mapTo(&dialog, QPoint(0, 0))));
  }
  // With nothing collected, the loops below would pass without checking anything.
  ASSERT_FALSE(controls.empty());
  for (std::size_t a = 0; a < controls.size(); ++a) {
    EXPECT_TRUE(dialog.rect().contains(controls[a].second)) << Describe(controls[a].first) << " leaves the dialog";
    // Starting at a + 1 compares each pair once and no control with itself. Rectangles that merely
    // adjoin share no pixel and do not intersect.
    for (std::size_t b = a + 1; b < controls.size(); ++b) {
      EXPECT_FALSE(controls[a].second.intersects(controls[b].second))
          << dialog.objectName().toStdString() << ": " << Describe(controls[a].first) << " overlaps "
          << Describe(controls[b].first);
    }
  }
}

TEST(DialogLayout, NothingCrossesTheBorderOfItsFrame) {
  test::ScriptedPrompts prompts;
  ProgramState state;
  test::FakeMainWindow main;
  main.show();

  ComfortDialog comfort(main.clientArea(), main.link(), state.comfort, prompts);
  // The object name heads the failure messages, so it is set before the check.
  comfort.setObjectName("PRINCIPAL");
  ExpectEverythingInsideItsFrame(comfort);

  PercentTexts percent;
  // "100.0" is the longest text a percentage with one decimal can have, so the values are measured
  // at their widest.
  percent.fill("100.0");
  PercentDialog report(&main, percent);
  ExpectEverythingInsideItsFrame(report);

  ResultsTransfer results;
  results.fill("-0.5");
  ResultsDialog resultsDialog(&main, results);
  ExpectEverythingInsideItsFrame(resultsDialog);

  // Each record is declared before the dialog that receives it and so is destroyed after it.
  PlotModeRecord mode = FreshPlotModeRecord;
  PlotModeDialog clima(&main, mode);
  ExpectEverythingInsideItsFrame(clima);
  SpecifiedDaysRecord days;
  SpecifiedDaysDialog specific(&main, days, prompts);
  ExpectEverythingInsideItsFrame(specific);
  MonthRangeRecord months;
  MonthRangeDialog maxMin(&main, months, prompts);
  ExpectEverythingInsideItsFrame(maxMin);

  ScaleDialog scale(&main, prompts);
  ExpectEverythingInsideItsFrame(scale);
  ComfortRegionDialog region(&main);
  ExpectEverythingInsideItsFrame(region);
  AboutDialog about(&main);
  ExpectEverythingInsideItsFrame(about);
}

// Regression: "Pressão Atmosférica 101" said no unit. It stands beside the
// field, over nothing else (inside the frame, as the test above checks).
TEST(DialogLayout, TheRegionDialogsPressureHasItsUnit) {
  ComfortRegionDialog region(nullptr);
  region.show();
  QApplication::processEvents();
  auto* unit = region.findChild<QLabel*>("pressureUnit");
  ASSERT_NE(unit, nullptr);
  EXPECT_EQ(unit->text(), "kPa");
  EXPECT_TRUE(unit->isVisible());
  const QWidget* field = region.findChild<QWidget*>("edit2102");
  ASSERT_NE(field, nullptr);
  const QRect drawn = DrawnExtent(unit);
  // QRect::right() is the last column inside the rectangle: a field at x 100 and 40 wide gives
  // 139. The intersection check below also rules out sharing that column.
  EXPECT_GE(drawn.left(), field->geometry().right());
  EXPECT_LE(drawn.right(), region.width());
  for (const QWidget* w : region.findChildren<QWidget*>()) {
    // The unit lies within a frame, so frames must be skipped or they would count as overlaps.
    // Hidden siblings are still compared.
    if (w == unit || qobject_cast<const ShadedFrame*>(w) != nullptr || w->parentWidget() != &region) continue;
    EXPECT_FALSE(drawn.intersects(w->geometry())) << Describe(w);
  }
}

// "Conforto pelas Normas" as it opens and once it shows a verdict with its
// reasons and a local index of each kind: no control over another, no text
// beyond its place.
TEST(DialogLayout, TheStandardComfortDialogsControlsStandApart) {
  test::ScriptedPrompts prompts;
  ProgramState state;
  StandardComfortDialog dialog(nullptr, state.comfort, prompts);
  // Checked before anything is calculated, as empty labels are skipped and the later check sees a
  // fuller dialog.
  ExpectNoControlOverlapsAnother(dialog);
  // Seven entries follow "ta", matching the seven local results required below.
  for (const auto& [name, text] : {std::pair{"ta", "31"}, std::pair{"draughtSpeed", "0.3"},
                                   std::pair{"verticalDifference", "4"}, std::pair{"floorTemperature", "31"},
                                   std::pair{"warmCeiling", "6"}, std::pair{"coolWall", "11"},
                                   std::pair{"coolCeiling", "15"}, std::pair{"warmWall", "24"}}) {
    test::Enter(dialog.findChild<QLineEdit*>(name), text, test::Entry::Typed);
  }
  test::Press(dialog, "calculate");
  // The result is optional and is dereferenced next, so the test must stop here if the calculation
  // gave none.
  ASSERT_TRUE(dialog.result().has_value());
  // Makes sure the second layout check runs with all seven local results present, not on a partly
  // filled dialog.
  ASSERT_EQ(dialog.result()->local.size(), 7u);
  ExpectNoControlOverlapsAnother(dialog);
}

}  // namespace
}  // namespace termalis
