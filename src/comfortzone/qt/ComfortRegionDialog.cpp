/*
 * Lays out the fixed-size region dialog and hands back the two texts exactly as typed. OK is
 * connected straight to accept(), so nothing is validated here and the caller must check both
 * texts after the dialog is accepted. The widgets are children of the dialog and are deleted with
 * it.
 */
#include "comfortzone/qt/ComfortRegionDialog.h"

#include <QLabel>

#include "platform/DialogUnits.h"
#include "platform/DialogWidgets.h"

namespace termalis {

ComfortRegionDialog::ComfortRegionDialog(QWidget* owner) : QDialog(owner) {
  setObjectName(QStringLiteral("REGIAO"));
  setWindowTitle(QStringLiteral("Região de Conforto"));
  // Positions are converted with the font the dialog has at this moment; a font set later would
  // not move anything.
  const DialogUnits du(font());
  setFixedSize(du.x(116), du.y(71));

  auto* frame = new ShadedFrame(QString(), this);
  frame->setObjectName(ControlName("frame", 101));
  du.place(frame, 6, 5, 106, 38);
  auto* limitLabel = new QLabel(QStringLiteral("PMV ±"), this);
  du.place(limitLabel, 11, 11, 60, 8);
  // RegionField takes three characters, digits and point: 0.5 fits, 0.75 does not. A text such as
  // "1.." can still be typed.
  pmvLimit_ = new FilteredEdit(RegionField, this);
  pmvLimit_->setObjectName(ControlName("edit", 2101));
  du.place(pmvLimit_, 83, 8, 16, 12);
  auto* pressureLabel = new QLabel(QStringLiteral("Pressão Atmosférica"), this);
  du.place(pressureLabel, 9, 26, 72, 8);
  pressure_ = new FilteredEdit(RegionField, this);
  pressure_->setObjectName(ControlName("edit", 2102));
  pressure_->setText(QStringLiteral("101"));
  du.place(pressure_, 83, 24, 16, 12);
  // The unit, which the field alone does not say, in the room up to the frame's border.
  auto* pressureUnit = new QLabel(QStringLiteral("kPa"), this);
  pressureUnit->setObjectName(QStringLiteral("pressureUnit"));
  du.place(pressureUnit, 100, 26, 11, 8);
  ShrinkToFit(pressureUnit, du.x(11));

  auto* ok = new PictureButton(ButtonPicture::Ok, QStringLiteral("OK"), this);
  ok->setObjectName(ControlName("button", 1));
  ok->setDefault(true);
  du.place(ok, 20, 47, 32, 20);
  auto* cancel = new PictureButton(ButtonPicture::Cancel, QStringLiteral("Cancelar"), this);
  cancel->setObjectName(ControlName("button", 2));
  du.place(cancel, 65, 47, 32, 20);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

  // Each call puts its second widget right after its first, so the calls follow the chain from
  // limit to Cancel.
  setTabOrder(pmvLimit_, pressure_);
  setTabOrder(pressure_, ok);
  setTabOrder(ok, cancel);
  // The limit has no preset value, so typing starts there.
  pmvLimit_->setFocus();
}

QString ComfortRegionDialog::pmvLimitText() const { return pmvLimit_->text(); }
QString ComfortRegionDialog::pressureText() const { return pressure_->text(); }

}  // namespace termalis
