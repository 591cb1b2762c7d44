/*
 * Counts the loaded points per zone, formats the counts as percentages and shows them in a
 * fixed-size, read-only dialog. The command stops with a message when no climate is loaded;
 * otherwise it counts under a wait cursor and runs the dialog modally on the finished texts. One
 * local table gives each figure its label, its position and an id that also picks its text, so the
 * table's order does not affect which value is shown.
 */
#include "bioclimatic/qt/PercentageReportCommand.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

#include "bioclimatic/ZoneClassification.h"
#include "platform/WaitCursor.h"
#include "platform/DialogUnits.h"
#include "platform/DialogWidgets.h"
#include "climate/ClimatePoints.h"
#include "platform/Prompts.h"

namespace termalis {
namespace {

// One line of the report: its label, and its value at (valueX, y) followed by "%".
struct ReportRow {
  // Serves twice: it names the value's control, and less 4000 it is the index into the percentage
  // texts.
  int id;
  int labelX, valueX, y;
  const char* label;
};

// Sizes and positions here are dialog units, scaled to pixels by the dialog's font.
constexpr int ValueWidth = 24;
constexpr int RowHeight = 8;

// Rows stand in the order of the screen, not of their ids. An id must lie between 4000 and 4014 to
// find one of the fifteen texts.
constexpr ReportRow ReportRows[] = {
    // "GERAL"
    {4000, 20, 80, 26, "Conforto"},
    {4001, 20, 80, 37, "Desconforto"},
    // "DESCONFORTO"
    {4002, 150, 194, 26, "Frio"},
    {4003, 150, 194, 38, "Calor"},
    // "Inverno"
    {4009, 16, 100, 73, "Aquec. Artificial"},
    {4010, 16, 100, 84, "Aquec. Solar Passivo"},
    {4011, 16, 100, 96, "Massa Térmica"},
    {4008, 16, 100, 108, "Umidificação"},
    // "Verão"
    {4004, 140, 226, 74, "Ventilação"},
    {4005, 140, 226, 84, "Resf. Evaporativo"},
    {4007, 140, 226, 95, "Ar Condicionado"},
    {4012, 140, 226, 106, "Ventilação/Massa"},
    {4013, 140, 226, 117, "Vent./Massa/Resf.Evap"},
    {4014, 140, 226, 129, "Massa/Resf.Evaporativo"},
    {4006, 140, 226, 140, "Massa Térmica para"},
};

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

  auto* general = new ShadedFrame(QStringLiteral("GERAL"), this);
  du.place(general, 12, 9, 120, 43);
  auto* discomfort = new ShadedFrame(QStringLiteral("DESCONFORTO"), this);
  du.place(discomfort, 141, 9, 129, 43);
  auto* zones = new ShadedFrame(QString(), this);
  du.place(zones, 11, 59, 259, 105);
  auto* divider = new QFrame(this);
  divider->setFrameShape(QFrame::VLine);
  divider->setFrameShadow(QFrame::Sunken);
  // The two pixels lie on either side of x = 136, the border between the "Inverno" and "Verão"
  // halves.
  divider->setGeometry(du.x(136) - 1, du.y(59), 2, du.y(105));

  QLabel* winter = AddText(this, du, QStringLiteral("Inverno"), 11, 63, 125);
  winter->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
  QLabel* summer = AddText(this, du, QStringLiteral("Verão"), 136, 63, 134);
  summer->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);

  for (const ReportRow& row : ReportRows) {
    // The label ends two units before its value: for "Conforto" the width is 80 - 20 - 2 = 58.
    AddText(this, du, QString::fromUtf8(row.label), row.labelX, row.y, row.valueX - row.labelX - 2);
    // Id 4009, for example, takes texts[9], although its row is the fifth in the table.
    QLabel* value = AddText(this, du, QString::fromStdString(texts[static_cast<std::size_t>(row.id - 4000)]),
                            row.valueX, row.y, ValueWidth);
    value->setObjectName(ControlName("static", row.id));
    value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The sign follows the right-aligned value by one unit, so for "Frio" it starts at 194 + 24 +
    // 1 = 219.
    AddText(this, du, QStringLiteral("%"), row.valueX + ValueWidth + 1, row.y, 8);
  }
  // Second line of the label "Massa Térmica para" at y = 140. It has no value of its own, so it
  // stands outside the table; its width is that of the other "Verão" labels, 226 - 140 - 2 = 84.
  AddText(this, du, QStringLiteral("Resfriamento"), 140, 149, 84);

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
    // The counts and the total must come from the same points, since each percentage is a share of
    // pointCount.
    const ZoneCounts counts = CountZones(climate.points);
    texts = FormatPercentTexts(ComputeZonePercentages(counts, climate.points.pointCount));
  }
  // The dialog gets finished texts and does not read the climate itself.
  PercentDialog dialog(mainWindow, texts);
  // The area the report covered is drawn again before anything else happens.
  if (prompts.runDialog(dialog) == QDialog::Accepted && mainWindow != nullptr) mainWindow->repaint();
}

}  // namespace termalis
