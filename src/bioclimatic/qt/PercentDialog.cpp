/*
 * Shows the percentages of the loaded climate's points in a fixed-size, read-only dialog. The
 * command first checks that a climate is loaded, analyses the points under a wait cursor, and
 * hands the texts of the whole set to the dialog, which it then runs modally. Titles, labels and
 * the order of figures come from the shared percentage tables, while the positions come from a
 * local table matched to them by index.
 */
#include "bioclimatic/qt/PercentDialog.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

#include <array>
#include <vector>

#include "bioclimatic/ZonePercentages.h"
#include "bioclimatic/ZoneAnalysis.h"
#include "platform/WaitCursor.h"
#include "platform/DialogUnits.h"
#include "platform/DialogWidgets.h"
#include "climate/ClimatePoints.h"
#include "platform/Prompts.h"

namespace termalis {
namespace {

// Where each group of the report stands: its label and value columns and
// the rows of its figures, in the group's order. A label may wrap once onto
// secondLineY, after its last blank.
struct GroupPlace {
  int labelX, valueX;
  std::vector<int> rowY;
  int secondLineY = 0;  // for the group's last label; 0: none wraps
};

// These and the positions below are dialog units, which DialogUnits turns into pixels from the
// dialog's font, so the layout grows with the font.
constexpr int ValueWidth = 24;
constexpr int RowHeight = 8;

// Entry g places group g of PercentageGroups(), and rowY needs a row for each figure of that
// group; a figure added there needs a row here too.
const std::array<GroupPlace, 4> GroupPlaces = {{
    {20, 80, {26, 37}},
    {150, 194, {26, 38}},
    {16, 100, {73, 84, 96, 108}},
    {140, 226, {74, 84, 95, 106, 117, 129, 140}, 149},  // "Massa Térmica para" / "Resfriamento"
}};

QLabel* AddText(QDialog* dialog, const DialogUnits& du, const QString& text, int x, int y, int width) {
  auto* label = new QLabel(text, dialog);
  du.place(label, x, y, width, RowHeight);
  return label;
}

}  // namespace

PercentDialog::PercentDialog(QWidget* owner, const PercentTexts& texts) : QDialog(owner) {
  setObjectName(QStringLiteral("Percent"));
  setWindowTitle(QStringLiteral("Percentagens"));
  const DialogUnits du(font());
  setFixedSize(du.x(276), du.y(191));
  if (owner != nullptr) move(owner->mapToGlobal(QPoint(du.x(39), du.y(23))));

  // fromUtf8 gets a bare pointer and reads up to a terminating zero, so the group titles must end
  // in one.
  auto* general = new ShadedFrame(QString::fromUtf8(PercentageGroups()[0].title.data()), this);
  du.place(general, 12, 9, 120, 43);
  auto* discomfort = new ShadedFrame(QString::fromUtf8(PercentageGroups()[1].title.data()), this);
  du.place(discomfort, 141, 9, 129, 43);
  auto* zones = new ShadedFrame(QString(), this);
  du.place(zones, 11, 59, 259, 105);
  auto* divider = new QFrame(this);
  divider->setFrameShape(QFrame::VLine);
  divider->setFrameShadow(QFrame::Sunken);
  // Two pixels wide and starting one to the left, the line is centred on x = 136, where the winter
  // and summer halves meet.
  divider->setGeometry(du.x(136) - 1, du.y(59), 2, du.y(105));

  QLabel* winter = AddText(this, du, QString::fromUtf8(PercentageGroups()[2].title.data()), 11, 63, 125);
  winter->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
  QLabel* summer = AddText(this, du, QString::fromUtf8(PercentageGroups()[3].title.data()), 136, 63, 134);
  summer->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);

  const auto& entries = PercentageEntries();
  for (std::size_t g = 0; g < GroupPlaces.size(); ++g) {
    const GroupPlace& place = GroupPlaces[g];
    const std::vector<int>& figures = PercentageGroups()[g].figures;
    for (std::size_t k = 0; k < figures.size(); ++k) {
      const PercentageEntry& entry = entries[static_cast<std::size_t>(figures[k])];
      const int y = place.rowY[k];
      QString label = QString::fromUtf8(entry.label.data(), static_cast<qsizetype>(entry.label.size()));
      // Two units are kept free before the value: in the first group 80 - 20 - 2 = 58.
      const int labelWidth = place.valueX - place.labelX - 2;
      // Only the last label of a group with a second line is split: "Massa Térmica para" stays at
      // y = 140 and "Resfriamento" goes to 149. Without a blank the index is -1, so the whole
      // label would go to the second line.
      if (place.secondLineY != 0 && k + 1 == figures.size()) {
        const qsizetype blank = label.lastIndexOf(QLatin1Char(' '));
        AddText(this, du, label.mid(blank + 1), place.labelX, place.secondLineY, labelWidth);
        label.truncate(blank);
      }
      AddText(this, du, label, place.labelX, y, labelWidth);
      QLabel* value = AddText(this, du, QString::fromStdString(texts[static_cast<std::size_t>(figures[k])]),
                              place.valueX, y, ValueWidth);
      value->setObjectName(ControlName("static", entry.staticId));
      value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
      // The sign starts one unit after the value, at 80 + 24 + 1 = 105 in the first group; values
      // are right-aligned so that their digits end beside it.
      AddText(this, du, QStringLiteral("%"), place.valueX + ValueWidth + 1, y, 8);
    }
  }

  auto* ok = new QPushButton(QStringLiteral("OK"), this);
  ok->setObjectName(ControlName("button", 1));
  ok->setDefault(true);
  du.place(ok, 122, 167, 32, 20);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

void ShowPercentageReport(QWidget* mainWindow, const ClimateData& climate, Prompts& prompts) {
  if (!climate.climateLoaded) {
    prompts.message(mainWindow, QStringLiteral("Você deve selecionar o clima !"), QStringLiteral("Termalis"),
                    MessageIcon::Question, MessageButtons::Ok);
    return;
  }
  PercentTexts texts;
  {
    // Busy while counting only: the report itself waits for the user under the arrow.
    WaitCursor busy;
    // The analysis also holds the months, but this report takes the texts of the whole set alone.
    texts = AnalyseZones(climate.points).year.texts;
  }
  PercentDialog dialog(mainWindow, texts);
  // The area the report covered is drawn again before anything else happens.
  if (prompts.runDialog(dialog) == QDialog::Accepted && mainWindow != nullptr) mainWindow->repaint();
}

}  // namespace termalis
