/*
 * Builds the whole box in its constructor: a frame, the program icon, fixed lines of text and an
 * OK button that closes the dialog through accept. There is no layout manager; every position and
 * size is a literal in dialog units, converted to pixels with the dialog's own font.
 */
#include "app/AboutDialog.h"

#include <QLabel>
#include <QPushButton>

#include "app/StartPicture.h"
#include "platform/DialogUnits.h"
#include "platform/DialogWidgets.h"

namespace termalis {

AboutDialog::AboutDialog(QWidget* owner) : QDialog(owner) {
  setObjectName(QStringLiteral("ABOUT"));
  setWindowTitle(QStringLiteral("About"));
  const DialogUnits du(font());
  setFixedSize(du.x(206), du.y(192));

  // Made before the labels because sibling widgets stack in creation order, so the icon and text
  // lie over it. It ends at y = 9 + 152 = 161, above the button's 167.
  auto* frame = new ShadedFrame(QString(), this);
  frame->setObjectName(ControlName("frame", 101));
  du.place(frame, 6, 9, 194, 152);
  auto* icon = new QLabel(this);
  // Both sides use du.x, which keeps the icon square in pixels.
  icon->setPixmap(ProgramIcon().pixmap(du.x(24), du.x(24)));
  du.place(icon, 11, 14, 24, 24);

  // Returns the label so that a caller can restyle it, as the bold title does.
  const auto line = [&](const QString& text, int x, int y, int width, Qt::Alignment align) {
    auto* label = new QLabel(text, this);
    label->setAlignment(align | Qt::AlignVCenter);
    du.place(label, x, y, width, 9);
    return label;
  };
  QFont bold = font();
  bold.setBold(true);
  line(QStringLiteral("Termalis 1.5 "), 61, 17, 84, Qt::AlignHCenter)->setFont(bold);
  line(QStringLiteral("Junho 96"), 61, 27, 84, Qt::AlignHCenter);
  line(QStringLiteral("Projeto Termalis"), 38, 44, 140, Qt::AlignLeft);
  line(QStringLiteral("Climatologia aplicada a edificações"), 35, 56, 150, Qt::AlignLeft);
  line(QStringLiteral("Carta bioclimática, conforto térmico"), 29, 68, 160, Qt::AlignLeft);
  line(QStringLiteral("e zona de conforto do PMV"), 59, 79, 120, Qt::AlignLeft);
  line(QStringLiteral("Autores:"), 13, 104, 36, Qt::AlignLeft);
  line(QStringLiteral("Equipe Termalis"), 50, 104, 140, Qt::AlignLeft);
  line(QStringLiteral("TEL: não disponível"), 11, 137, 180, Qt::AlignLeft);
  line(QStringLiteral("FAX: não disponível"), 11, 147, 180, Qt::AlignLeft);

  auto* ok = new QPushButton(QStringLiteral("OK"), this);
  ok->setObjectName(ControlName("button", 1));
  ok->setDefault(true);
  du.place(ok, 90, 167, 32, 20);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

}  // namespace termalis
