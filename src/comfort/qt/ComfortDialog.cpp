/*
 * Builds the comfort form, keeps its fields and choice buttons in step, and turns its entries into
 * a calculation and a saved record. Clothing and activity can each be given by buttons or by a
 * typed value; both ways write into values_, the inputs shared with the calculation. Environment
 * and humidity entries stay as text until calculate() collects them through entries(). That method
 * refuses bad text first, runs the calculation, shows the results and, unless the results dialog
 * returns 1, hands a record to SaveResults. The handlers rely on Qt's user-only signals (clicked,
 * textEdited) so that one control can update another without setting off its handler.
 */
#include "comfort/qt/ComfortDialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include "comfort/ResultsFile.h"
#include "comfort/qt/ResultsDialog.h"
#include "comfort/qt/ResultsTableDialog.h"
#include "common/NumberText.h"
#include "platform/DialogUnits.h"
#include "platform/DialogWidgets.h"
#include "platform/Prompts.h"

namespace termalis {
namespace {

const QString Caption = QStringLiteral("Termalis");

// A label of the dialog, 8 units high.
QLabel* PlaceLabel(QWidget* dialog, const DialogUnits& du, const QString& text, int x, int y, int width) {
  // The dialog becomes the label's parent and so its owner; Qt deletes it with the dialog. The
  // same holds for the other controls created here with new.
  auto* label = new QLabel(text, dialog);
  du.place(label, x, y, width, 8);
  return label;
}

// The clothing and rate fields' unit labels end at their frame's border,
// which they must not cross.
void PlaceUnitLabel(QWidget* dialog, const DialogUnits& du, const QString& text, int id, int x, int y,
                    int width) {
  QLabel* label = PlaceLabel(dialog, du, text, x, y, width);
  label->setObjectName(ControlName("static", id));
  ShrinkToFit(label, du.x(width));
}

}  // namespace

// Any answer other than Yes counts as no, and calculate() then ends without a message when the
// outcome is Declined.
bool PromptedQuestions::continueWithoutClothing() {
  return prompts_.message(owner_, QStringLiteral("Vestimentas não foram especificadas, Continuar?"), Caption,
                          MessageIcon::Exclamation, MessageButtons::YesNo) == MessageAnswer::Yes;
}

// The controls are built before the geometry is set because they are placed at fixed dialog units
// and do not depend on the dialog's own size.
ComfortDialog::ComfortDialog(QWidget* clientArea, MainWindowLink mainWindow, ComfortValues& values,
                             Prompts& prompts)
    : QWidget(clientArea), mainWindow_(mainWindow), values_(values), prompts_(prompts) {
  SetWindowClass(this, QStringLiteral("PMVFilha"));
  setObjectName(QStringLiteral("PRINCIPAL"));
  mainWindow_.setTitle(QStringLiteral("Termalis 1.5 - [Avaliação de conforto térmico]"));
  buildControls();
  const DialogUnits du(font());
  // The row of the results file lies below the frames, which end at 213.
  setGeometry(0, 0, du.x(300), du.y(234));
  show();
  // The first keys typed go to the first field, not nowhere: now, and again
  // once the menu that opened the dialog has handed the focus back.
  clothing_->setFocus();
  // The field is the timer's context object, so Qt drops the call if the field is destroyed before
  // the event loop gets to it, and the lambda never runs on a dead dialog.
  QTimer::singleShot(0, clothing_, [this] { clothing_->setFocus(Qt::OtherFocusReason); });
}

ComfortDialog::~ComfortDialog() = default;

// The order matters beyond the frames: the tab order can be set only when every field, choice
// button and push button exists. The results file row is added afterwards, so its button is not
// part of that explicit order.
void ComfortDialog::buildControls() {
  const DialogUnits du(font());
  // The frames first, so that the controls lie over them.
  buildFrames(du);
  buildClothingControls(du);
  buildActivityControls(du);
  buildEnvironmentControls(du);
  buildHumidityControls(du);
  setControlTabOrder(buildButtons(du));
  buildResultsFileRow(du);
}

void ComfortDialog::buildFrames(const DialogUnits& du) {
  struct Frame {
    int id;
    const char* title;
    int x, y, width, height;
  };
  // Positions and sizes are in dialog units. Two frames end at the same height, 8 + 205 = 213 and
  // 105 + 108 = 213, and the results file row starts below them at 216.
  const Frame frames[] = {
      {102, "Vestimentas", 12, 8, 99, 205},
      {103, "Atividade", 119, 8, 117, 87},
      {104, "Ambiente", 119, 105, 117, 108},
  };
  for (const Frame& f : frames) {
    auto* frame = new ShadedFrame(QString::fromUtf8(f.title), this);
    frame->setObjectName(ControlName("frame", f.id));
    du.place(frame, f.x, f.y, f.width, f.height);
  }
}

// The index k ties garments_[k] to ClothingTable[k], and garmentTicks() hands the ticks on in that
// same order, so the table and the array must keep matching positions. With 21 garments the last
// box lies at 23 + 9 * 20 = 203 and its 10 units end at 213, exactly the bottom of the frame; one
// more row would cross it.
void ComfortDialog::buildClothingControls(const DialogUnits& du) {
  for (std::size_t k = 0; k < garments_.size(); ++k) {
    auto* box = new QCheckBox(QString::fromUtf8(ClothingTable[k].label), this);
    box->setObjectName(ControlName("check", ClothingTable[k].controlId));
    du.place(box, 18, 23 + 9 * static_cast<int>(k), k == 0 ? 54 : 88, 10);
    // clicked comes from the user and not from setChecked(), so takeTypedClothing() can untick the
    // boxes without the checklist sum overwriting the text being typed.
    connect(box, &QCheckBox::clicked, this, &ComfortDialog::takeChecklist);
    garments_[k] = box;
  }
  clothing_ = new FilteredEdit(ClothingField, this);
  clothing_->setObjectName(ControlName("edit", 93));
  du.place(clothing_, 69, 10, 23, 12);
  // Every change the user makes counts, deletions too, so that the value
  // kept always matches the field.
  connect(clothing_, &QLineEdit::textEdited, this, &ComfortDialog::takeTypedClothing);
  PlaceUnitLabel(this, du, QStringLiteral("[clo]"), 100, 93, 12, 17);
}

void ComfortDialog::buildActivityControls(const DialogUnits& du) {
  // Radio buttons under one parent exclude each other by default. The activities and the humidity
  // measures all have this dialog as parent, so each set gets its own group; otherwise choosing a
  // measure would clear the activity.
  activityGroup_ = new QButtonGroup(this);
  for (std::size_t k = 0; k < activities_.size(); ++k) {
    auto* button = new QRadioButton(QString::fromUtf8(ActivityTable[k].label), this);
    button->setObjectName(ControlName("radio", ActivityTable[k].controlId));
    du.place(button, 127, 23 + 10 * static_cast<int>(k), k == 0 ? 59 : 100, 10);
    activityGroup_->addButton(button, ActivityTable[k].controlId);
    connect(button, &QRadioButton::clicked, this, &ComfortDialog::takeActivityChoice);
    activities_[k] = button;
  }
  metabolicRate_ = new FilteredEdit(MetabolicRateField, this);
  metabolicRate_->setObjectName(ControlName("edit", 94));
  du.place(metabolicRate_, 188, 10, 23, 12);
  connect(metabolicRate_, &QLineEdit::textEdited, this, &ComfortDialog::takeTypedActivity);
  PlaceUnitLabel(this, du, QStringLiteral("[W/m²]"), 99, 213, 12, 22);
}

void ComfortDialog::buildEnvironmentControls(const DialogUnits& du) {
  struct EnvironmentRow {
    int id;
    const char* label;
    const char* unit;
    int y;
    const EntryField* field;
  };
  // The row order is a contract: entries() reads index 0 as air temperature, 1 as mean radiant
  // temperature and 2 as air velocity.
  const EnvironmentRow rows[] = {
      {1311, "Temp. Ar", "[°C]", 125, &TemperatureField},
      {1312, "Temp. Rad. Média", "[°C]", 138, &TemperatureField},
      {1313, "Velocidade do Ar", "[m/s]", 151, &EnvironmentField},
  };
  for (std::size_t k = 0; k < environment_.size(); ++k) {
    const EnvironmentRow& row = rows[k];
    PlaceLabel(this, du, QString::fromUtf8(row.label), 125, row.y + 2, 64);
    auto* edit = new FilteredEdit(*row.field, this);
    edit->setObjectName(ControlName("edit", row.id));
    du.place(edit, 190, row.y, 23, 12);
    edit->installEventFilter(this);
    // textChanged, unlike textEdited, also fires when the program sets the text. A kept selection
    // is a piece of the old text, so any change has to discard it.
    connect(edit, &QLineEdit::textChanged, this, [this, k] { keptSelection_[k].reset(); });
    PlaceLabel(this, du, QString::fromUtf8(row.unit), 215, row.y + 2, 18);
    environment_[k] = edit;
  }
}

void ComfortDialog::buildHumidityControls(const DialogUnits& du) {
  struct HumidityRow {
    int radioId;
    const char* label;
    int radioX, radioWidth, radioY;
    int editId, editY;
    const char* unit;
  };
  // These rows must stay in the order of the measures array in entries(), which maps the checked
  // button to its measure by position alone.
  const HumidityRow rows[] = {
      {1305, "Pressão Vapor", 125, 61, 166, 1314, 164, "[Pa]"},
      {1306, "T. Bulbo Úmido", 125, 61, 179, 1315, 177, "[°C]"},
      {1307, "Umi. Relativa", 126, 64, 192, 1316, 190, "[%]"},
  };
  auto* humidityGroup = new QButtonGroup(this);
  for (std::size_t k = 0; k < humidity_.size(); ++k) {
    const HumidityRow& row = rows[k];
    auto* button = new QRadioButton(QString::fromUtf8(row.label), this);
    button->setObjectName(ControlName("radio", row.radioId));
    du.place(button, row.radioX, row.radioY, row.radioWidth, 10);
    humidityGroup->addButton(button, row.radioId);
    connect(button, &QRadioButton::clicked, this,
            [this, k] { chooseHumidityMeasure(static_cast<int>(k)); });
    humidityButtons_[k] = button;
    auto* edit = new FilteredEdit(EnvironmentField, this);
    edit->setObjectName(ControlName("edit", row.editId));
    du.place(edit, 190, row.editY, 23, 12);
    // Typing a value into a measure's field chooses that measure.
    connect(edit, &QLineEdit::textEdited, this, [this, k](const QString& text) {
      // Emptying a field does not choose its measure, and a measure already chosen needs no
      // further work, so ordinary typing ends here after the first character.
      if (text.isEmpty() || humidityButtons_[k]->isChecked()) return;
      humidityButtons_[k]->setChecked(true);
      // setChecked() does not emit clicked, so the other two fields have to be cleared by an
      // explicit call. Clearing them emits no textEdited and cannot lead back here.
      chooseHumidityMeasure(static_cast<int>(k));
    });
    humidity_[k] = edit;
    PlaceLabel(this, du, QString::fromUtf8(row.unit), 215, row.editY + 2, 18);
  }
}

// The buttons are returned in the order they take in the tab sequence: calculation, chart, exit.
std::array<QWidget*, 3> ComfortDialog::buildButtons(const DialogUnits& du) {
  auto* calculation = new PictureButton(ButtonPicture::Calculator, QStringLiteral("Cálculo"), this);
  calculation->setObjectName(ControlName("button", 98));
  du.place(calculation, 251, 81, 32, 20);
  connect(calculation, &QPushButton::clicked, this, &ComfortDialog::calculate);
  auto* chart = new PictureButton(ButtonPicture::Chart, QStringLiteral("Carta"), this);
  chart->setObjectName(ControlName("button", 97));
  du.place(chart, 251, 114, 32, 20);
  connect(chart, &QPushButton::clicked, this, [this] {
    // The chart action is a callback that may be unset; the button then does nothing.
    if (chartButton_) chartButton_();
  });
  auto* exit = new PictureButton(ButtonPicture::Door, QStringLiteral("Sair"), this);
  exit->setObjectName(ControlName("button", 96));
  du.place(exit, 251, 147, 32, 20);
  connect(exit, &QPushButton::clicked, this, &ComfortDialog::leave);
  return {calculation, chart, exit};
}

void ComfortDialog::buildResultsFileRow(const DialogUnits& du) {
  resultsFileLabel_ = new QLabel(this);
  resultsFileLabel_->setObjectName(QStringLiteral("resultsFile"));
  du.place(resultsFileLabel_, 12, 219, 226, 9);
  auto* view = new QPushButton(QStringLiteral("&Ver Resultados"), this);
  view->setObjectName(QStringLiteral("viewResults"));
  view->setAutoDefault(false);
  du.place(view, 240, 216, 56, 14);
  connect(view, &QPushButton::clicked, this, &ComfortDialog::viewResults);
  // The label must be placed before this call, because the shortening of a long path uses the
  // label's actual width.
  showResultsFile();
}

void ComfortDialog::showResultsFile() {
  if (!resultsFile_.resultsFileChosen) {
    resultsFileLabel_->setText(QStringLiteral("Arquivo de resultados: nenhum (o primeiro Salvar pergunta qual)"));
    resultsFileLabel_->setToolTip(QString());
    return;
  }
  // A long path loses its middle, never its name; the tip holds it whole.
  const QString prefix = QStringLiteral("Arquivo de resultados: ");
  // The prefix is never shortened; the path gets what is left. In a label 340 pixels wide with a
  // prefix of 120, the path is elided to 220.
  const int room = resultsFileLabel_->width() - resultsFileLabel_->fontMetrics().horizontalAdvance(prefix);
  resultsFileLabel_->setText(
      prefix + resultsFileLabel_->fontMetrics().elidedText(resultsFile_.resultsFilePath, Qt::ElideMiddle, room));
  resultsFileLabel_->setToolTip(resultsFile_.resultsFilePath);
}

// Marks the file as chosen, so that viewResults() opens it without asking.
void ComfortDialog::setResultsFile(const QString& path) {
  resultsFile_ = {true, path};
  showResultsFile();
}

// The session's results file; before the first save, one the user opens.
void ComfortDialog::viewResults() {
  QString path = resultsFile_.resultsFilePath;
  if (!resultsFile_.resultsFileChosen) {
    const std::optional<QString> chosen =
        prompts_.openFileName(this, QStringLiteral("Ver Resultados"),
                              {QStringLiteral("Resultados (*.PMV *.pmv)"), QStringLiteral("Todos os arquivos (*)")});
    // A cancelled prompt and an empty name both end quietly. A name picked here is only viewed:
    // resultsFile_ stays as it is, so the session still has no chosen file.
    if (!chosen || chosen->isEmpty()) return;
    path = *chosen;
  }
  ShowResultsTable(this, prompts_, path);
}

// Tab order: the fields first, in the order of the dialog, then the
// buttons, then the lists of garments, activities and measures, so that
// one who types every value never walks through the 21 garments (typing a
// measure's value chooses it).
void ComfortDialog::setControlTabOrder(const std::array<QWidget*, 3>& buttons) {
  std::vector<QWidget*> order{clothing_, metabolicRate_};
  order.insert(order.end(), environment_.begin(), environment_.end());
  order.insert(order.end(), humidity_.begin(), humidity_.end());
  order.insert(order.end(), buttons.begin(), buttons.end());
  order.insert(order.end(), garments_.begin(), garments_.end());
  order.insert(order.end(), activities_.begin(), activities_.end());
  order.insert(order.end(), humidityButtons_.begin(), humidityButtons_.end());
  // Each call places one control directly after its predecessor, so the pairs must be linked from
  // first to last.
  for (std::size_t k = 1; k < order.size(); ++k) setTabOrder(order[k - 1], order[k]);
}

// The controls call these handlers directly; another window may still ask
// for them by message.
bool ComfortDialog::receiveMessage(int message) {
  // After leave() the object lives on until the event loop deletes it; messages arriving in
  // between are reported as not handled and change nothing.
  if (closed_) return false;
  switch (message) {
    case UM_CLOTHING_FROM_CHECKLIST: takeChecklist(); return true;
    case UM_ACTIVITY_FROM_LIST: takeActivityChoice(); return true;
    case UM_CLOTHING_FROM_TEXT: takeTypedClothing(); return true;
    case UM_ACTIVITY_FROM_TEXT: takeTypedActivity(); return true;
    default: return false;  // UM_ENTRY_MANUAL and UM_ENTRY_SELECTION among them
  }
}

// Remembers what was selected in an environment field when focus leaves it, since clicking the
// calculation button may take the focus and the selection with it. The filter only watches: the
// event still reaches the field. Coming back to the field forgets the kept text, so a live
// selection or the whole entry counts again.
bool ComfortDialog::eventFilter(QObject* watched, QEvent* event) {
  for (std::size_t k = 0; k < environment_.size(); ++k) {
    if (watched != environment_[k]) continue;
    // Seen before the field handles the event, while the selection still stands.
    if (event->type() == QEvent::FocusOut) {
      keptSelection_[k].reset();
      if (environment_[k]->hasSelectedText()) keptSelection_[k] = environment_[k]->selectedText();
    } else if (event->type() == QEvent::FocusIn) {
      keptSelection_[k].reset();
    }
  }
  return QWidget::eventFilter(watched, event);
}

void ComfortDialog::takeChecklist() {
  clothingTyped_ = false;
  // setText() emits no textEdited, so this does not count as typing: the ticks stay and
  // clothingTyped_ remains false.
  clothing_->setText(QString::fromStdString(ClothingSumText(garmentTicks())));
  // The value used is the one shown (the whole checklist is under 10 clo,
  // so the field holds all of its five characters).
  evaluation_.clothingValue = ClothingValueFromChecklist(garmentTicks());
  values_.ClothingInsulation = evaluation_.clothingValue * InsulationPerClo;
}

void ComfortDialog::takeActivityChoice() {
  const double rate = ActivityRate(activityChoice());
  values_.MetabolicRate = rate;
  // Writing the rate into the field does not trigger takeTypedActivity(), which would clear the
  // button just chosen.
  metabolicRate_->setText(QString::fromStdString(ActivityRateText(rate)));
}

// A typed value and the checklist exclude each other, so the first edit unticks every garment. The
// value is kept twice: in clo for the evaluation, and multiplied by InsulationPerClo for the
// calculation.
void ComfortDialog::takeTypedClothing() {
  for (QCheckBox* box : garments_) box->setChecked(false);
  clothingTyped_ = true;
  evaluation_.clothingValue = ClothingValueFromFieldText(clothing_->text().toStdString(), 9);
  values_.ClothingInsulation = evaluation_.clothingValue * InsulationPerClo;
}

void ComfortDialog::takeTypedActivity() {
  clearActivityButtons();
  activityTyped_ = true;
  values_.MetabolicRate = ReadNumber(metabolicRate_->text().toStdString());
}

void ComfortDialog::clearActivityButtons() {
  // An exclusive group keeps one button checked; let go of it to clear all.
  activityGroup_->setExclusive(false);
  for (QRadioButton* button : activities_) button->setChecked(false);
  // Without this the user could afterwards check several activities at once.
  activityGroup_->setExclusive(true);
}

// Only one humidity measure may hold a value. The chosen field itself is left alone, so a value
// just typed there survives.
void ComfortDialog::chooseHumidityMeasure(int index) {
  for (int k = 0; k < static_cast<int>(humidity_.size()); ++k) {
    if (k != index) humidity_[k]->clear();
  }
}

// A selected part of an entry stands for the entry. With "25" selected in "25.4" the result is
// "25", whether the field still has the focus or lost it with that selection; with nothing
// selected it is "25.4".
QString ComfortDialog::readEnvironmentField(int index) const {
  const QLineEdit* edit = environment_[index];
  if (edit->hasSelectedText()) return edit->selectedText();
  if (keptSelection_[index]) return *keptSelection_[index];
  return edit->text();
}

ComfortEntries ComfortDialog::entries() const {
  ComfortEntries e;
  e.clothingText = clothing_->text().toStdString();
  e.airTemperatureText = readEnvironmentField(0).toStdString();
  e.radiantTemperatureText = readEnvironmentField(1).toStdString();
  e.airVelocityText = readEnvironmentField(2).toStdString();
  // The whole field texts go along with the possibly shorter selected ones above, so both forms
  // are available to the checks and the calculation.
  e.airTemperatureFieldText = environment_[0]->text().toStdString();
  e.radiantTemperatureFieldText = environment_[1]->text().toStdString();
  e.airVelocityFieldText = environment_[2]->text().toStdString();
  constexpr HumidityMeasure measures[] = {HumidityMeasure::VapourPressure, HumidityMeasure::WetBulb,
                                          HumidityMeasure::RelativeHumidity};
  // With no measure checked, the measure and its text keep the defaults of ComfortEntries.
  for (std::size_t k = 0; k < humidityButtons_.size(); ++k) {
    if (humidityButtons_[k]->isChecked()) {
      e.measure = measures[k];
      e.humidityText = humidity_[k]->text().toStdString();
    }
  }
  return e;
}

GarmentTicks ComfortDialog::garmentTicks() const {
  GarmentTicks ticks{};
  for (std::size_t k = 0; k < garments_.size(); ++k) ticks[k] = garments_[k]->isChecked();
  return ticks;
}

ActivityChoice ComfortDialog::activityChoice() const {
  ActivityChoice choice{};
  for (std::size_t k = 0; k < activities_.size(); ++k) choice[k] = activities_[k]->isChecked();
  return choice;
}

void ComfortDialog::refuse(const std::string& message) {
  prompts_.message(this, QString::fromStdString(message), Caption, MessageIcon::Exclamation,
                   MessageButtons::Ok);
}

void ComfortDialog::calculate() {
  // The entries are read once, and the checks, the calculation and the results dialog all use that
  // same reading.
  PromptedQuestions questions(this, prompts_);
  const ComfortEntries read = entries();
  // A text that is not one number would be computed as 0: refused instead.
  if (const auto malformed = MalformedEntryRefusal(read)) {
    refuse(*malformed);
    return;
  }
  if (activityTyped_ && !IsEntryText(metabolicRate_->text().toStdString())) {
    refuse(MetabolicRateRefusal);
    return;
  }
  const CalculationResult result = RunComfortCalculation(read, values_, questions);
  if (result.outcome == CalculationOutcome::Refused) {
    refuse(result.message);
    return;
  }
  if (result.outcome == CalculationOutcome::Declined) return;

  // Reached only after a completed calculation; a refused or declined one leaves the previous
  // evaluation in place.
  evaluation_ = result.evaluation;
  resultsTransfer_ = BuildResultsTransfer(evaluation_, read, values_);
  // An empty velocity is still air: the results show the value used, as the file does.
  if (QString::fromStdString(resultsTransfer_[6]).trimmed().isEmpty()) resultsTransfer_[6] = FormatTenths(0.0);
  ResultsDialog dialog(this, resultsTransfer_);
  // A return value of 1 closes the results without saving; every other value goes on to write the
  // record.
  if (prompts_.runDialog(dialog) == 1) return;

  ResultsRecordInputs record;
  record.clothingTyped = clothingTyped_;
  record.garments = garmentTicks();
  record.activityTyped = activityTyped_;
  record.activities = activityChoice();
  record.values = values_;
  record.evaluation = evaluation_;
  SaveResults(this, prompts_, resultsFile_, ResultsRecordText(record));
  // SaveResults receives resultsFile_, so the row is redrawn from it and a file chosen at the
  // first save shows at once.
  showResultsFile();
}

// Follows the selection rule of readEnvironmentField(), so it can be shorter than the text in the
// field.
std::string ComfortDialog::airVelocityText() const { return readEnvironmentField(2).toStdString(); }

// Resets only the evaluation's copies; the texts in the fields and the inputs in values_ stay.
void ComfortDialog::clearEnvironmentValues() {
  evaluation_.ta = evaluation_.tr = evaluation_.pv = evaluation_.twb = evaluation_.rh = 0;
}

// Runs inside the exit button's own clicked signal, so the dialog cannot delete itself on the
// spot: that would destroy the button while it is still emitting. It is hidden and marked closed
// instead, and deleted once control is back in the event loop.
void ComfortDialog::leave() {
  mainWindow_.setTitle(QStringLiteral("Termalis 1.5"));
  mainWindow_.send(UM_RETURN_TO_START);
  closed_ = true;
  hide();
  deleteLater();
}

}  // namespace termalis
