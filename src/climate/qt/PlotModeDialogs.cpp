/*
 * Builds the modal dialogs that ask for a plot mode, its day, hour or month parameters, and the
 * part of a climate file to analyse. Where a dialog works on a transfer record, it holds a
 * reference to the caller's record, fills its widgets from it and writes back only in accept(), so
 * cancelling leaves the record as it was. The Ask functions create a fresh record, run the dialog
 * through Prompts and turn an accepted record into a typed value, or return nothing on cancel. The
 * two parameter dialogs check the typed texts before they write the record, so the later
 * conversion sees only texts that passed.
 */
#include "climate/qt/PlotModeDialogs.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "climate/PlotModeValidation.h"
#include "platform/WaitCursor.h"
#include "platform/DialogUnits.h"
#include "platform/DialogWidgets.h"
#include "platform/Prompts.h"

namespace termalis {
namespace {

const QString Caption = QStringLiteral("Termalis");

// Templates are placed relative to their owner's client area.
void PlaceOnOwner(QDialog* dialog, const DialogUnits& du, int x, int y) {
  // Without an owner there is no client area to measure from, so the dialog is not moved. With
  // one, mapToGlobal is needed because a top-level window is positioned in screen coordinates.
  if (QWidget* owner = dialog->parentWidget()) {
    dialog->move(owner->mapToGlobal(QPoint(du.x(x), du.y(y))));
  }
}

// Plain words, as in the scale dialog: a picture beside the word does not
// fit a 32 x 20 button.
void AddOkCancel(QDialog* dialog, const DialogUnits& du, QPoint ok, QPoint cancel) {
  auto* okButton = new QPushButton(QStringLiteral("OK"), dialog);
  okButton->setObjectName(ControlName("button", 1));
  okButton->setDefault(true);
  du.place(okButton, ok.x(), ok.y(), 32, 20);
  auto* cancelButton = new QPushButton(QStringLiteral("Cancelar"), dialog);
  cancelButton->setObjectName(ControlName("button", 2));
  du.place(cancelButton, cancel.x(), cancel.y(), 32, 20);
  // QDialog::accept is virtual, so this one connection also reaches the overrides that validate
  // and write the record.
  QObject::connect(okButton, &QPushButton::clicked, dialog, &QDialog::accept);
  QObject::connect(cancelButton, &QPushButton::clicked, dialog, &QDialog::reject);
}

// A field of two digits. The filter refuses other keys, typed, pasted or
// dropped, but for the decimal point (or comma), which OK refuses with the
// field's message rather than a dropped key turning 1,5 into 15.
QLineEdit* AddDigitsEdit(QDialog* dialog, const DialogUnits& du, int id, int x, int y) {
  auto* edit = new FilteredEdit(CalendarField, dialog);
  edit->setObjectName(ControlName("edit", id));
  du.place(edit, x, y, 16, 12);
  return edit;
}

void AddLabel(QDialog* dialog, const DialogUnits& du, const QString& text, int x, int y, int width,
              int height) {
  auto* label = new QLabel(text, dialog);
  du.place(label, x, y, width, height);
}

ShadedFrame* AddFrame(QDialog* dialog, const DialogUnits& du, const QString& title, int x, int y,
                      int width, int height) {
  auto* frame = new ShadedFrame(title, dialog);
  frame->setObjectName(ControlName("frame", 101));
  du.place(frame, x, y, width, height);
  return frame;
}

template <std::size_t N>
std::array<std::string, N> FieldTexts(const std::array<QLineEdit*, N>& edits) {
  std::array<std::string, N> texts;
  // Position k is the only link between an edit and its meaning, so the texts keep the order of
  // the edit array that the validators expect.
  for (std::size_t k = 0; k < N; ++k) texts[k] = edits[k]->text().toStdString();
  return texts;
}

template <std::size_t N>
void FillEdits(const std::array<QLineEdit*, N>& edits, const std::array<QString, N>& record) {
  for (std::size_t k = 0; k < N; ++k) edits[k]->setText(record[k]);
}

template <std::size_t N>
void ReadEdits(const std::array<QLineEdit*, N>& edits, std::array<QString, N>& record) {
  for (std::size_t k = 0; k < N; ++k) record[k] = edits[k]->text();
}

template <std::size_t N>
std::array<std::string, N> RecordTexts(const std::array<QString, N>& record) {
  std::array<std::string, N> texts;
  for (std::size_t k = 0; k < N; ++k) texts[k] = record[k].toStdString();
  return texts;
}

}  // namespace

// Word k stands for mode k + 1: {0, 0, 1, 0, 0} stops at k = 2 and gives mode 3. Only the exact
// value 1 counts, and the first such word wins.
PlotMode PlotModeOfRecord(const PlotModeRecord& record) {
  for (std::size_t k = 0; k < record.size(); ++k) {
    if (record[k] == 1) return static_cast<PlotMode>(k + 1);
  }
  return PlotMode::AllHours;
}

// The record is kept by reference and must outlive the dialog.
PlotModeDialog::PlotModeDialog(QWidget* owner, PlotModeRecord& record)
    : QDialog(owner), record_(record), group_(new QButtonGroup(this)) {
  setObjectName(QStringLiteral("CLIMA"));
  setWindowTitle(QStringLiteral("Opções"));
  const DialogUnits du(font());
  setFixedSize(du.x(213), du.y(155));
  PlaceOnOwner(this, du, 21, 20);

  AddFrame(this, du, QStringLiteral("Dados Climáticos"), 8, 8, 198, 111);
  // The buttons 120 to 124 are the modes 1 to 5.
  struct Radio {
    int id, y, width, height;
  };
  // The ids must stay consecutive from 120: the constructor derives the mode number and the record
  // index from them, and accept() looks the buttons up by the same numbers.
  static constexpr Radio radios[] = {
      {120, 29, 113, 10}, {121, 46, 105, 9}, {122, 62, 186, 12}, {123, 81, 176, 10}, {124, 98, 161, 10},
  };
  group_->setExclusive(true);
  for (const Radio& r : radios) {
    // Modes count from 1 and record words from 0, hence the two offsets: button 121 takes the name
    // of mode 2 and the state of word 1.
    const std::string_view name = PlotModeName(r.id - 119);
    // The length is passed along because a string_view need not end in a null character.
    auto* radio = new QRadioButton(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())), this);
    radio->setObjectName(ControlName("radio", r.id));
    du.place(radio, 17, r.y, r.width, r.height);
    group_->addButton(radio, r.id);
    radio->setChecked(record_[static_cast<std::size_t>(r.id - 120)] == 1);
  }
  AddOkCancel(this, du, {61, 128}, {114, 128});
}

// Rewrites all five words, so an earlier selection cannot remain beside the new one. If no button
// is checked, the record becomes all zeros, which PlotModeOfRecord reads as AllHours.
void PlotModeDialog::accept() {
  for (int k = 0; k < 5; ++k) {
    // button() returns null for an id the group does not know, so each id from 120 to 124 must
    // have been added by the constructor.
    record_[static_cast<std::size_t>(k)] = group_->button(120 + k)->isChecked() ? 1 : 0;
  }
  QDialog::accept();
}

SpecifiedDaysDialog::SpecifiedDaysDialog(QWidget* owner, SpecifiedDaysRecord& record, Prompts& prompts)
    : QDialog(owner), record_(record), prompts_(prompts) {
  setObjectName(QStringLiteral("ESPECIFIC"));
  setWindowTitle(QStringLiteral("Dias e  horas especificados"));
  const DialogUnits du(font());
  setFixedSize(du.x(135), du.y(122));
  PlaceOnOwner(this, du, 18, 18);

  AddFrame(this, du, QString(), 8, 8, 83, 106);
  struct Row {
    int labelY, editY, id;
    const char* label;
  };
  // The row order is the record order: row k creates edits_[k], which is filled from and read into
  // record_[k]. The loop runs over edits_, so the table needs a row for each of its entries.
  static constexpr Row rows[] = {
      {16, 15, 301, "mês inicial"}, {31, 30, 302, "mês final"},    {47, 46, 303, "dia inicial"},
      {63, 62, 304, "dia final"},   {79, 78, 305, "hora inicial"}, {95, 94, 306, "hora final"},
  };
  for (std::size_t k = 0; k < edits_.size(); ++k) {
    AddLabel(this, du, QString::fromUtf8(rows[k].label), 12, rows[k].labelY, 44, 12);
    edits_[k] = AddDigitsEdit(this, du, rows[k].id, 61, rows[k].editY);
  }
  AddOkCancel(this, du, {97, 31}, {97, 65});
  // Comes after the loop because the entries of edits_ are null until their widgets exist.
  FillEdits(edits_, record_);
}

void SpecifiedDaysDialog::accept() {
  // The check reads the edits, not the record. On failure the method returns before ReadEdits and
  // QDialog::accept, so the record stays unchanged and the dialog stays open for correction.
  if (const auto failure = ValidateDayHourWindow(FieldTexts(edits_))) {
    prompts_.message(this, QString::fromStdString(*failure), Caption, MessageIcon::None,
                     MessageButtons::Ok);
    return;
  }
  ReadEdits(edits_, record_);
  QDialog::accept();
}

MonthRangeDialog::MonthRangeDialog(QWidget* owner, MonthRangeRecord& record, Prompts& prompts)
    : QDialog(owner), record_(record), prompts_(prompts) {
  setObjectName(QStringLiteral("MaxMin"));
  setWindowTitle(QStringLiteral("Máxima e Mínima Diária"));
  const DialogUnits du(font());
  setFixedSize(du.x(142), du.y(74));
  PlaceOnOwner(this, du, 18, 18);

  AddFrame(this, du, QString(), 14, 10, 70, 54);
  AddLabel(this, du, QStringLiteral("mês inicial"), 17, 23, 44, 10);
  // Index 0 is the initial month and index 1 the final one, in the edits as in the record;
  // swapping them would reverse the range passed to the check.
  edits_[0] = AddDigitsEdit(this, du, 500, 62, 21);
  AddLabel(this, du, QStringLiteral("mês final"), 17, 42, 44, 10);
  edits_[1] = AddDigitsEdit(this, du, 501, 62, 40);
  AddOkCancel(this, du, {99, 11}, {99, 43});
  FillEdits(edits_, record_);
}

void MonthRangeDialog::accept() {
  // Follows the same order as the days dialog: check, then write the record, then close.
  if (const auto failure = ValidateMonthRange(FieldTexts(edits_))) {
    prompts_.message(this, QString::fromStdString(*failure), Caption, MessageIcon::None,
                     MessageButtons::Ok);
    return;
  }
  ReadEdits(edits_, record_);
  QDialog::accept();
}

std::optional<PlotMode> AskPlotMode(QWidget* owner, Prompts& prompts) {
  // Declared before the dialog so that it is destroyed after it, since the dialog refers to it.
  PlotModeRecord record = FreshPlotModeRecord;
  PlotModeDialog dialog(owner, record);
  if (prompts.runDialog(dialog) != QDialog::Accepted) return std::nullopt;
  return PlotModeOfRecord(record);
}

// The cursor may be null, and both ask methods test for that. None of the three objects is owned
// here, so they must outlive this source.
DialogParameterSource::DialogParameterSource(QWidget* owner, Prompts& prompts, WaitCursor* cursor)
    : owner_(owner), prompts_(prompts), cursor_(cursor) {}

std::optional<DayHourWindow> DialogParameterSource::askDayHourWindow() {
  // Done before the dialog runs, and not undone here on either OK or cancel.
  if (cursor_ != nullptr) cursor_->show(false);
  SpecifiedDaysRecord record{};
  SpecifiedDaysDialog dialog(owner_, record, prompts_);
  if (prompts_.runDialog(dialog) != QDialog::Accepted) return std::nullopt;
  return DayHourWindowFromFields(RecordTexts(record));
}

std::optional<MonthRange> DialogParameterSource::askMonthRange() {
  if (cursor_ != nullptr) cursor_->show(false);
  MonthRangeRecord record{};
  MonthRangeDialog dialog(owner_, record, prompts_);
  if (prompts_.runDialog(dialog) != QDialog::Accepted) return std::nullopt;
  // Reached only after OK, so both texts have already passed ValidateMonthRange.
  return MonthRangeFromFields(RecordTexts(record));
}

// Unlike the fixed-size dialogs, this one uses layouts, so it can adapt to the length of the
// question and of the part names. It has no record and no check of its own: the caller reads
// part() while the dialog object still exists.
ClimatePartDialog::ClimatePartDialog(QWidget* owner, const QString& objectName, const QString& caption,
                                     const QString& question, const QStringList& parts)
    : QDialog(owner) {
  setObjectName(objectName);
  setWindowTitle(caption);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(question, this));
  parts_ = new QComboBox(this);
  parts_->setObjectName(QStringLiteral("parts"));
  // Adding to an empty combo box makes the first item current, so OK without touching the list
  // returns the first part.
  parts_->addItems(parts);
  layout->addWidget(parts_);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  auto* ok = new QPushButton(QStringLiteral("OK"), this);
  ok->setObjectName(QStringLiteral("button1"));
  ok->setDefault(true);
  auto* cancel = new QPushButton(QStringLiteral("Cancelar"), this);
  cancel->setObjectName(QStringLiteral("button2"));
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  layout->addLayout(buttons);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  // Puts the keyboard on the list, so the arrow keys change the part at once while Enter still
  // triggers the default OK button.
  parts_->setFocus();
}

// With an empty list there is no current item and the result is an empty string.
QString ClimatePartDialog::part() const { return parts_->currentText(); }

}  // namespace termalis
