/*
 * Lays out a fixed window from ready-made texts and reports through its result code which button
 * closed it. The constructor does all the work: frames first, then fixed captions and the record's
 * texts, then the buttons. Nothing is computed or formatted here; each slot of the record is
 * copied into a label, so later changes to the record do not show.
 */
#include "comfort/qt/ResultsDialog.h"

#include <QLabel>

#include "platform/DialogUnits.h"
#include "platform/DialogWidgets.h"

namespace termalis {
namespace {

// The label belongs to parent, which deletes it; callers may ignore the returned pointer.
QLabel* Text(QWidget* parent, const DialogUnits& du, const QString& text, int x, int y, int w,
             int h = 8) {
  auto* label = new QLabel(text, parent);
  du.place(label, x, y, w, h);
  return label;
}

}  // namespace

ResultsDialog::ResultsDialog(QWidget* owner, const ResultsTransfer& texts) : QDialog(owner) {
  setObjectName(QStringLiteral("RESULTA"));
  setWindowTitle(QStringLiteral("Resultados"));
  const DialogUnits du(font());
  // Positions are computed once from the font and no layout moves them, so the window must not be
  // resized.
  setFixedSize(du.x(200), du.y(123));

  // Frames are created before the labels because later siblings lie on top.
  const auto frame = [&](int id, int x, int y, int w, int h) {
    auto* shaded = new ShadedFrame(QString(), this);
    shaded->setObjectName(ControlName("frame", id));
    du.place(shaded, x, y, w, h);
  };
  frame(9, 7, 7, 78, 41);
  frame(10, 7, 55, 78, 41);
  frame(12, 92, 7, 101, 89);

  // Static slot k of the transfer record is control 3001 + k.
  const auto value = [&](int slot, int x, int y, int w, Qt::Alignment align) {
    QLabel* label = Text(this, du, QString::fromStdString(texts[slot]), x, y, w);
    label->setObjectName(ControlName("static", 3001 + slot));
    label->setAlignment(align | Qt::AlignVCenter);
  };
  const Qt::Alignment right = Qt::AlignRight;
  const Qt::Alignment left = Qt::AlignLeft;

  Text(this, du, QStringLiteral("Fanger"), 11, 10, 40);
  Text(this, du, QStringLiteral("PMV"), 22, 24, 20);
  value(0, 44, 24, 21, right);
  Text(this, du, QStringLiteral("PPD"), 22, 35, 20);
  value(1, 44, 35, 21, right);
  Text(this, du, QStringLiteral("[%]"), 68, 35, 14);

  Text(this, du, QStringLiteral("ASHRAE"), 11, 58, 40);
  Text(this, du, QStringLiteral("SET"), 22, 71, 20);
  value(2, 44, 71, 21, right);
  Text(this, du, QStringLiteral("[°C]"), 68, 72, 14);
  Text(this, du, QStringLiteral("PPD"), 22, 82, 20);
  value(3, 44, 82, 21, right);
  Text(this, du, QStringLiteral("[%]"), 68, 82, 14);

  Text(this, du, QStringLiteral("Entrada"), 97, 10, 40);
  // Tops of the six input rows, shared by caption, value and unit to keep them level.
  constexpr int rowY[] = {24, 36, 49, 61, 73, 85};
  Text(this, du, QStringLiteral("Temp. Ar"), 103, rowY[0], 46);
  value(4, 151, rowY[0], 16, right);
  Text(this, du, QStringLiteral("[°C]"), 171, rowY[0], 20);
  Text(this, du, QStringLiteral("T. Rad. Med."), 103, rowY[1], 46);
  value(5, 151, rowY[1], 16, right);
  Text(this, du, QStringLiteral("[°C]"), 171, rowY[1], 20);
  Text(this, du, QStringLiteral("Vel. Ar"), 103, rowY[2], 46);
  value(6, 151, rowY[2], 16, right);
  Text(this, du, QStringLiteral("[m/s]"), 171, rowY[2], 20);
  // This row takes its caption and unit from the record too (slots 11 and 8), not just its number
  // (slot 7).
  value(11, 103, rowY[3], 46, left);
  value(7, 151, rowY[3], 16, right);
  value(8, 171, rowY[3], 20, left);
  Text(this, du, QStringLiteral("Metabolismo"), 103, rowY[4], 46);
  value(9, 151, rowY[4], 16, right);
  // Up to the frame's border (x = 193), which the unit must not cross.
  ShrinkToFit(Text(this, du, QStringLiteral("[W/m²]"), 171, rowY[4], 20), du.x(21));
  Text(this, du, QStringLiteral("Res. Roupas"), 103, rowY[5], 42);
  // Starts further left than the values above, yet ends at the same edge: 145 + 22 = 151 + 16 =
  // 167.
  value(10, 145, rowY[5], 22, right);
  Text(this, du, QStringLiteral("[clo]"), 171, rowY[5], 20);

  auto* ok = new PictureButton(ButtonPicture::Ok, QStringLiteral("OK"), this);
  ok->setObjectName(ControlName("button", 1));
  // Enter then confirms without saving, unless another button has taken over as default.
  ok->setDefault(true);
  du.place(ok, 51, 100, 32, 20);
  auto* save = new PictureButton(ButtonPicture::Diskette, QStringLiteral("Salvar"), this);
  save->setObjectName(ControlName("button", SaveResult));
  du.place(save, 113, 100, 32, 20);
  // The caller compares this code with 1 to decide whether to save, so the two must stay in step.
  connect(ok, &QPushButton::clicked, this, [this] { done(1); });
  connect(save, &QPushButton::clicked, this, [this] { done(SaveResult); });
  setTabOrder(ok, save);
}

}  // namespace termalis
