#pragma once

#include <QBoxLayout>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QString>

#include "common/EntryFields.h"

namespace termalis {

// A shaded frame with an optional title: a group box drawn sunken.
class ShadedFrame : public QGroupBox {
  Q_OBJECT
public:
  explicit ShadedFrame(const QString& title, QWidget* parent);
  // The widget's rectangle for a frame whose border lies on `border`, the
  // rectangle the layout gives: the border is drawn just outside it, so the
  // controls placed inside stay clear of it, and the title is centred on the
  // top line, reaching above it.
  QRect geometryFor(const QRect& border) const;
  // The rectangle the layout gave, inside the border, in the parent's coordinates.
  QRect borderRect() const;
  static constexpr int BorderWidth = 2;

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  int titleRise() const;
};

// Keeps a label's text within `widthPx` from its left edge (a frame's border
// beyond it): a text wider than that is drawn in a font just small enough.
void ShrinkToFit(QLabel* label, int widthPx);

// The foot of a dialog that copies what it shows, added to `layout`: the
// label of what was copied, when given, beside "Copiar" and "Fechar" (the
// default button, which rejects the dialog), named "copy" and "close".
// Returns "Copiar", for the caller to connect.
QPushButton* AddCopyAndCloseButtons(QDialog& dialog, QBoxLayout& layout, QLabel* copied = nullptr);

// The pictures of the picture buttons, drawn by the program itself.
enum class ButtonPicture { Calculator, Chart, Door, Diskette, Ok, Cancel };

// A push button whose face is a picture with its word under it.
class PictureButton : public QPushButton {
  Q_OBJECT
public:
  PictureButton(ButtonPicture picture, const QString& word, QWidget* parent);

protected:
  void paintEvent(QPaintEvent* event) override;
};

// The picture alone, for icons elsewhere (48 x 48 pixels).
QIcon PictureIcon(ButtonPicture picture);

// An edit field for a number that takes at most the field's length of
// characters and only its characters (any, when it lists none); other
// characters are refused as they are typed, and pasted or dropped text
// holding one is refused whole. In a field that takes decimals a comma, typed
// or pasted, enters as the decimal point (dropped, it would turn the "0,1" of
// a Brazilian into 01); a field of digits only takes neither.
class FilteredEdit : public QLineEdit {
  Q_OBJECT
public:
  FilteredEdit(const EntryField& field, QWidget* parent);
  // The characters it takes (any, when empty).
  const QString& allowed() const { return allowed_; }

signals:
  // A character was typed and taken into the field (after the field changed).
  void characterTyped();

protected:
  void keyPressEvent(QKeyEvent* event) override;

private:
  QString allowed_;
};

}  // namespace termalis
