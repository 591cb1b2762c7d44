/*
 * Evaluates one person's conditions by a chosen comfort standard and shows the result beside the
 * program's own calculation of the same conditions. The constructor builds the inputs, the local
 * inputs and the results in turn, then applies the chosen standard once all the controls exist. A
 * calculation reads the fields, has them evaluated, keeps input, result and design result
 * together, and fills the tables and the verdict from them; a refusal at any step empties all
 * three. Drawing on the chart calculates anew first. Copying combines the fields as they stand
 * with the results last shown.
 */
#include "comfort/qt/StandardComfortDialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <cmath>
#include <string>

#include "bioclimatic/ZoneTables.h"
#include "common/NumberText.h"
#include "platform/DialogWidgets.h"
#include "platform/Prompts.h"

namespace termalis {

using analysis::ComfortStandard;
using analysis::LocalIndex;
using analysis::MetUnit;
using analysis::StandardComfortInput;
using analysis::StandardComfortResult;

namespace {

// Every field takes a sign, so that a negative speed typed is named in a
// message rather than lost as it is typed.
constexpr EntryField NumberField{DigitsPointAndMinus, 8};
// Used in both directions: a design rate of 69.78 W/m² is shown as 1.2 met, and 1.2 met goes back
// to 69.78 W/m² for the design's calculation.
constexpr double WattsPerMet = 58.15;
constexpr double CloInSquareMetreKelvinPerWatt = 0.155;

const QString Caption = QStringLiteral("Conforto pelas Normas");
// Stands in a results cell for a figure that does not apply or is not a finite number.
const QString Dash = QStringLiteral("—");

// Passes the length along, because a string_view need not end in a null character.
QString FromUtf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// At most `decimals`, without trailing zeros: 25, 0.5, 1.15.
QString Short(double x, int decimals) {
  std::string text = FormatFixed(x, 0, decimals);
  // Zeros are dropped only after a decimal point, so that 100 printed without decimals is not cut
  // down to 1. With two decimals 1.20 becomes 1.2, and 25.00 first becomes "25." and then 25.
  if (text.find('.') != std::string::npos) {
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
  }
  // A small negative number such as -0.001 rounds to zero but can keep its sign.
  if (text == "-0") text = "0";
  return QString::fromStdString(text);
}

// A figure of the results, rounded as the standards' tools print them.
QString Figure(double x, int decimals) {
  return std::isfinite(x) ? QString::fromStdString(FormatFixed(x, 0, decimals)) : Dash;
}

// Works on the decoded text and not on the UTF-8 bytes, so that an accented first letter is raised
// whole. Empty text has no first letter and comes back empty.
QString Capitalised(const std::string& text) {
  QString s = QString::fromStdString(text);
  if (!s.isEmpty()) s[0] = s[0].toUpper();
  return s;
}

// The local fields: their names (as messages name them), units and where
// they go in the conditions.
struct LocalField {
  const char* objectName;
  const char* label;
  const char* unit;
  // A pointer to the member, so that one loop in readInputs can store each field in its own place.
  std::optional<double> analysis::LocalConditions::*value;
  bool speed;  // a speed or a share, which cannot be negative
};
// The order counts: local_ has the same indices, the headings in buildLocalInputs stand before
// entries 0 and 3, readInputs limits entry 2 (the turbulence) to 100, and the last entry must stay
// the ankle speed, which is switched on and off with the standard.
const std::array<LocalField, 10> LocalFields = {{
    {"draughtTemperature", "Temperatura do ar local", "°C", &analysis::LocalConditions::draughtAirTemperature, false},
    {"draughtSpeed", "Velocidade média local", "m/s", &analysis::LocalConditions::draughtAirSpeed, true},
    {"turbulence", "Intensidade de turbulência", "%", &analysis::LocalConditions::turbulenceIntensity, true},
    {"verticalDifference", "Diferença vertical de temperatura (cabeça e tornozelos)", "K",
     &analysis::LocalConditions::verticalDifference, false},
    {"floorTemperature", "Temperatura do piso", "°C", &analysis::LocalConditions::floorTemperature, false},
    {"warmCeiling", "Assimetria radiante: teto quente", "K", &analysis::LocalConditions::warmCeiling, false},
    {"coolWall", "Assimetria radiante: parede fria", "K", &analysis::LocalConditions::coolWall, false},
    {"coolCeiling", "Assimetria radiante: teto frio", "K", &analysis::LocalConditions::coolCeiling, false},
    {"warmWall", "Assimetria radiante: parede quente", "K", &analysis::LocalConditions::warmWall, false},
    {"ankleSpeed", "Velocidade do ar nos tornozelos (ASHRAE 55)", "m/s", &analysis::LocalConditions::ankleAirSpeed,
     true},
}};

// The rows of the results table.
enum ResultRow { RowPmv, RowPpd, RowSet, RowSetPpd, RowCooling, RowOperative, RowCategory, RowEn16798, RowCount };
// Follows the order of ResultRow. A name left out would still compile and leave a null pointer at
// the end.
const char* const RowNames[RowCount] = {
    "PMV",
    "PPD (%)",
    "SET (°C)",
    "PPD do SET (%)",
    "Efeito de resfriamento (K)",
    "Temperatura operativa (°C)",
    "Categoria",
    "Categoria EN 16798-1",
};

// The table only shows text: it cannot be edited or selected and takes no focus, so Tab passes
// over it.
QTableWidget* MakeTable(QWidget* parent, const QString& name, const QStringList& columns) {
  auto* table = new QTableWidget(parent);
  table->setObjectName(name);
  table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table->setSelectionMode(QAbstractItemView::NoSelection);
  table->setFocusPolicy(Qt::NoFocus);
  table->setColumnCount(static_cast<int>(columns.size()));
  table->setHorizontalHeaderLabels(columns);
  table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  table->horizontalHeader()->setStretchLastSection(true);
  // The fixed height of the results table is worked out from this row height.
  table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 6);
  return table;
}

// Putting text in a cell again is fine: the table owns its items and deletes the one that is
// replaced.
void Put(QTableWidget* table, int row, int column, const QString& text) {
  auto* item = new QTableWidgetItem(text);
  item->setTextAlignment((column == 0 ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter);
  table->setItem(row, column, item);
}

// The table as the other dialogs copy theirs: headings, then a line per row.
std::string TableText(const QTableWidget& table) {
  ZoneTable copy;
  for (int c = 0; c < table.columnCount(); ++c) {
    copy.columns.push_back(table.horizontalHeaderItem(c)->text().toStdString());
  }
  for (int r = 0; r < table.rowCount(); ++r) {
    std::vector<std::string> row;
    for (int c = 0; c < table.columnCount(); ++c) {
      const QTableWidgetItem* item = table.item(r, c);
      // A cell without an item still adds an empty text, so that the values after it stay under
      // their headings.
      row.push_back(item != nullptr ? item->text().toStdString() : std::string());
    }
    copy.rows.push_back(std::move(row));
  }
  return TabSeparatedText(copy);
}

}  // namespace

// The hooks are stored before build runs, because buildResults looks at them to decide whether the
// chart buttons work. The design values are read only while the fields are being filled.
StandardComfortDialog::StandardComfortDialog(QWidget* owner, const ComfortValues& design, Prompts& prompts,
                                             StandardZoneHooks chart)
    : QDialog(owner), prompts_(prompts), chart_(std::move(chart)) {
  setObjectName(QStringLiteral("ConfortoNormas"));
  setWindowTitle(Caption);
  build(design);
}

void StandardComfortDialog::build(const ComfortValues& design) {
  auto* layout = new QVBoxLayout(this);
  auto* columns = new QHBoxLayout;
  auto* left = new QVBoxLayout;
  left->addWidget(buildInputs(design));
  left->addWidget(buildLocalInputs());
  left->addStretch(1);
  columns->addLayout(left);
  columns->addWidget(buildResults(), 1);
  layout->addLayout(columns, 1);

  note_ = new QLabel(this);
  // The note has to exist by now, as it is handed over together with the button row.
  QPushButton* copy = AddCopyAndCloseButtons(*this, *layout, note_);
  connect(copy, &QPushButton::clicked, this, [this] {
    QApplication::clipboard()->setText(shownText());
    note_->setText(QStringLiteral("Copiado"));
  });
  // Enter in a field calculates, as Calcular; Esc still closes.
  calculateButton_->setDefault(true);
  // Must come last, as it touches controls from all three builders: the zone list, the ankle field
  // and the results table. No result exists yet, so it also leaves the results empty.
  standardChanged();
}

QWidget* StandardComfortDialog::buildInputs(const ComfortValues& design) {
  auto* frame = new ShadedFrame(QStringLiteral("Condições"), this);
  frame->setObjectName(QStringLiteral("conditions"));
  auto* grid = new QGridLayout(frame);
  int row = 0;
  // Adds one line to the grid and moves row past it, so the line just made is row - 1 afterwards.
  const auto field = [&](const QString& label, const QString& name, const QString& text, const QString& unit) {
    auto* caption = new QLabel(label, frame);
    auto* edit = new FilteredEdit(NumberField, frame);
    edit->setObjectName(name);
    edit->setText(text);
    edit->setFixedWidth(fontMetrics().horizontalAdvance(QStringLiteral("0")) * 10);
    // Besides giving the field its Alt key, the buddy is how readInputs finds the label that names
    // the field in a message.
    caption->setBuddy(edit);
    grid->addWidget(caption, row, 0);
    grid->addWidget(edit, row, 1);
    if (!unit.isEmpty()) grid->addWidget(new QLabel(unit, frame), row, 2);
    ++row;
    return edit;
  };
  // The design's values once a calculation set them, as met, clo and m/s.
  const bool designSet = design.MetabolicRate > 0;
  // A design rate of 69.78 W/m² fills in 1.2 met. Until a calculation has set a rate above zero,
  // all three of these values start from fixed ones.
  const QString met = designSet ? Short(design.MetabolicRate / WattsPerMet, 2) : QStringLiteral("1.1");
  // An insulation of 0.0775 divided by 0.155 fills in 0.5 clo.
  const QString clo =
      designSet ? Short(design.ClothingInsulation / CloInSquareMetreKelvinPerWatt, 2) : QStringLiteral("0.5");
  const QString va = designSet ? Short(design.AirVelocity, 2) : QStringLiteral("0.1");
  ta_ = field(QStringLiteral("Temperatura do &ar:"), QStringLiteral("ta"), QStringLiteral("25"), QStringLiteral("°C"));
  tr_ = field(QStringLiteral("Temperatura &radiante média:"), QStringLiteral("tr"), QStringLiteral("25"),
              QStringLiteral("°C"));
  va_ = field(QStringLiteral("&Velocidade do ar:"), QStringLiteral("va"), va, QStringLiteral("m/s"));
  rh_ = field(QStringLiteral("&Umidade relativa:"), QStringLiteral("rh"), QStringLiteral("50"), QStringLiteral("%"));
  // The unit is left empty here because the list of units takes that place in the grid.
  met_ = field(QStringLiteral("&Metabolismo:"), QStringLiteral("met"), met, QString());
  metUnit_ = new QComboBox(frame);
  metUnit_->setObjectName(QStringLiteral("metUnit"));
  metUnit_->addItem(QStringLiteral("met"));
  metUnit_->addItem(QStringLiteral("W/m²"));
  grid->addWidget(metUnit_, row - 1, 2);
  // Connected only after the units are in the list. Adding the first one changes the current
  // index, which would convert the 1.1 met just filled in to 0.02.
  connect(metUnit_, &QComboBox::currentIndexChanged, this, &StandardComfortDialog::changeMetUnit);
  clo_ = field(QStringLiteral("Ve&stimenta:"), QStringLiteral("clo"), clo, QStringLiteral("clo"));

  auto* standardLabel = new QLabel(QStringLiteral("&Norma:"), frame);
  standard_ = new QComboBox(frame);
  standard_->setObjectName(QStringLiteral("standard"));
  for (const ComfortStandard s : analysis::ComfortStandards) {
    // The standard itself is stored with each entry, so setStandard and standard() do not depend
    // on the order of the list.
    standard_->addItem(FromUtf8(analysis::ComfortStandardTitle(s)), static_cast<int>(s));
  }
  standardLabel->setBuddy(standard_);
  grid->addWidget(standardLabel, row, 0);
  grid->addWidget(standard_, row, 1, 1, 2);
  ++row;
  occupantControl_ = new QCheckBox(QStringLiteral("&Ocupantes controlam a velocidade do ar"), frame);
  occupantControl_->setObjectName(QStringLiteral("occupantControl"));
  occupantControl_->setChecked(true);
  grid->addWidget(occupantControl_, row, 0, 1, 3);
  ++row;
  auto* zoneLabel = new QLabel(QStringLiteral("&Zona na carta:"), frame);
  zoneLimit_ = new QComboBox(frame);
  zoneLimit_->setObjectName(QStringLiteral("zoneLimit"));
  zoneLabel->setBuddy(zoneLimit_);
  grid->addWidget(zoneLabel, row, 0);
  grid->addWidget(zoneLimit_, row, 1, 1, 2);
  ++row;
  // Connected after the list is filled, because standardChanged uses controls that the other
  // builders have not made yet; build calls it once itself.
  connect(standard_, &QComboBox::currentIndexChanged, this, &StandardComfortDialog::standardChanged);
  return frame;
}

QWidget* StandardComfortDialog::buildLocalInputs() {
  auto* frame = new ShadedFrame(QStringLiteral("Desconforto local (vazio: não medido)"), this);
  frame->setObjectName(QStringLiteral("localConditions"));
  auto* grid = new QGridLayout(frame);
  int row = 0;
  const auto heading = [&](const QString& text) {
    auto* label = new QLabel(text, frame);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    // A heading takes a grid row of its own, so the rows here do not match the indices of
    // LocalFields.
    grid->addWidget(label, row++, 0, 1, 3);
  };
  for (std::size_t k = 0; k < LocalFields.size(); ++k) {
    if (k == 0) heading(QStringLiteral("Corrente de ar"));
    if (k == 3) heading(QStringLiteral("Outros índices"));
    const LocalField& f = LocalFields[k];
    auto* caption = new QLabel(QString::fromUtf8(f.label) + QLatin1Char(':'), frame);
    auto* edit = new FilteredEdit(NumberField, frame);
    edit->setObjectName(QString::fromUtf8(f.objectName));
    edit->setFixedWidth(fontMetrics().horizontalAdvance(QStringLiteral("0")) * 10);
    caption->setBuddy(edit);
    grid->addWidget(caption, row, 0);
    grid->addWidget(edit, row, 1);
    grid->addWidget(new QLabel(QString::fromUtf8(f.unit), frame), row, 2);
    // The label is kept so that it can be greyed together with its field when the standard has no
    // use for the ankle speed.
    if (k == LocalFields.size() - 1) ankleLabel_ = caption;
    local_[k] = edit;
    ++row;
  }
  return frame;
}

QWidget* StandardComfortDialog::buildResults() {
  auto* panel = new QWidget(this);
  panel->setObjectName(QStringLiteral("resultsPanel"));
  auto* layout = new QVBoxLayout(panel);
  layout->setContentsMargins(0, 0, 0, 0);

  auto* buttons = new QHBoxLayout;
  calculateButton_ = new QPushButton(QStringLiteral("&Calcular"), panel);
  calculateButton_->setObjectName(QStringLiteral("calculate"));
  calculateButton_->setAutoDefault(false);
  // The lambda drops the checked state that clicked sends, which would otherwise arrive as the
  // quiet argument of calculate.
  connect(calculateButton_, &QPushButton::clicked, this, [this] { calculate(); });
  drawButton_ = new QPushButton(QStringLiteral("&Desenhar na carta de conforto"), panel);
  drawButton_->setObjectName(QStringLiteral("drawOnChart"));
  // Without this the button would become the dialog's default while it has the focus, and Enter
  // would draw instead of calculating.
  drawButton_->setAutoDefault(false);
  connect(drawButton_, &QPushButton::clicked, this, &StandardComfortDialog::drawOnChart);
  clearButton_ = new QPushButton(QStringLiteral("&Tirar da carta"), panel);
  clearButton_->setObjectName(QStringLiteral("clearChart"));
  clearButton_->setAutoDefault(false);
  connect(clearButton_, &QPushButton::clicked, this, [this] {
    if (chart_.clear) chart_.clear();
    note_->setText(QStringLiteral("Zona da norma tirada da carta"));
  });
  // Without a drawing hook there is no chart to draw on, so both chart buttons are greyed and
  // their tips say where they work.
  if (!chart_.draw) {
    const QString where = QStringLiteral("Na carta de conforto (P&MV..., Carta), em Arquivo, Conforto pelas Normas...");
    drawButton_->setEnabled(false);
    drawButton_->setToolTip(where);
    clearButton_->setEnabled(false);
    clearButton_->setToolTip(where);
  }
  buttons->addWidget(calculateButton_);
  buttons->addWidget(drawButton_);
  buttons->addWidget(clearButton_);
  buttons->addStretch(1);
  layout->addLayout(buttons);

  // The second heading stays empty here; standardChanged writes the name of the standard into it.
  results_ = MakeTable(panel, QStringLiteral("results"), {QStringLiteral("Resultado"), QString(), QStringLiteral("Cálculo do Termalis")});
  results_->verticalHeader()->hide();
  // The standard's figures and the design's in columns of one width.
  results_->horizontalHeader()->setStretchLastSection(false);
  results_->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
  results_->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
  results_->setRowCount(RowCount);
  // The row names are written once. clearResults and showResults change only columns 1 and 2.
  for (int r = 0; r < RowCount; ++r) Put(results_, r, 0, QString::fromUtf8(RowNames[r]));
  // The height fits the heading, the eight rows and the frame exactly, for example 24 + 8 * 22 + 2
  // = 202 pixels, which is why the scroll bar can be switched off.
  results_->setFixedHeight(results_->horizontalHeader()->sizeHint().height() +
                           RowCount * results_->verticalHeader()->defaultSectionSize() + 2 * results_->frameWidth());
  results_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  layout->addWidget(results_);

  verdict_ = new QLabel(panel);
  verdict_->setObjectName(QStringLiteral("verdict"));
  verdict_->setWordWrap(true);
  verdict_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  layout->addWidget(verdict_);

  localResults_ = MakeTable(panel, QStringLiteral("localResults"),
                            {QStringLiteral("Desconforto local"), QStringLiteral("Medido"), QStringLiteral("PD (%)"),
                             QStringLiteral("Categoria"), QStringLiteral("No limite")});
  localResults_->verticalHeader()->hide();
  localResults_->horizontalHeader()->setStretchLastSection(false);
  localResults_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
  layout->addWidget(localResults_, 1);
  // Wide enough for the longest label of either table and its figures.
  panel->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("Assimetria radiante: parede quente")) +
                         fontMetrics().horizontalAdvance(QStringLiteral("0")) * 45);
  return panel;
}

// Changing the selection runs standardChanged, which refills the zone list and drops the limit
// chosen there. Call setZoneLimit after this, not before.
void StandardComfortDialog::setStandard(ComfortStandard standard) {
  standard_->setCurrentIndex(standard_->findData(static_cast<int>(standard)));
}

// A limit that the current standard does not offer is ignored: 0.7 finds nothing under ASHRAE 55,
// and its only entry, 0.5, stays selected.
void StandardComfortDialog::setZoneLimit(double pmvLimit) {
  const int index = zoneLimit_->findData(pmvLimit);
  if (index >= 0) zoneLimit_->setCurrentIndex(index);
}

ComfortStandard StandardComfortDialog::standard() const {
  return static_cast<ComfortStandard>(standard_->currentData().toInt());
}

void StandardComfortDialog::standardChanged() {
  const bool ashrae = standard() == ComfortStandard::Ashrae55_2023;
  // ISO 7730's three categories; ASHRAE 55's one range for general comfort.
  zoneLimit_->clear();
  if (ashrae) {
    zoneLimit_->addItem(QStringLiteral("80 % aceitáveis (|PMV| < 0,5)"), 0.5);
  } else {
    zoneLimit_->addItem(QStringLiteral("Categoria A (|PMV| < 0,2)"), 0.2);
    zoneLimit_->addItem(QStringLiteral("Categoria B (|PMV| < 0,5)"), 0.5);
    zoneLimit_->addItem(QStringLiteral("Categoria C (|PMV| < 0,7)"), 0.7);
    // Category B starts selected, so under either standard the limit begins at 0.5.
    zoneLimit_->setCurrentIndex(1);
  }
  // ASHRAE 55 offers a single limit here, which leaves nothing to choose.
  zoneLimit_->setEnabled(!ashrae);
  occupantControl_->setEnabled(ashrae);
  // A greyed field keeps its text but is left out by readInputs, so an ankle speed typed earlier
  // counts again when the user returns to ASHRAE 55.
  local_.back()->setEnabled(ashrae);
  ankleLabel_->setEnabled(ashrae);
  results_->setHorizontalHeaderItem(1, new QTableWidgetItem(FromUtf8(analysis::ComfortStandardTitle(standard()))));
  // The results follow the standard chosen once they are shown.
  if (result_) {
    // Quiet, so that choosing another standard while a field holds something unreadable empties
    // the results without a message box.
    calculate(true);
  } else {
    clearResults();
  }
}

// The rate typed stays the same rate in the other unit.
void StandardComfortDialog::changeMetUnit(int index) {
  const std::string text = met_->text().toStdString();
  // Text that is not a number stays as typed; readInputs names it when the user calculates.
  if (!IsNumberText(text)) return;
  const double rate = ReadNumber(text);
  // 1.2 met becomes 69.78 and is shown as 69.8 W/m²; going back, 69.8 / 58.15 rounds to 1.2 again.
  met_->setText(index == 1 ? Short(rate * WattsPerMet, 1) : Short(rate / WattsPerMet, 2));
}

// Stops at the first field it cannot accept, so the user sees one message at a time. The input it
// returns has the rate in met, whichever unit was chosen.
std::optional<StandardComfortInput> StandardComfortDialog::readInputs(bool quiet) {
  // Returns nullopt so that a check can report and leave in one statement. The field is focused
  // and selected so that the user can type over the value; when quiet, neither the message nor the
  // change of focus happens.
  const auto refuse = [&](FilteredEdit* field, const QString& message) -> std::nullopt_t {
    if (!quiet) {
      prompts_.message(this, message, Caption, MessageIcon::Exclamation, MessageButtons::Ok);
      if (field != nullptr) {
        field->setFocus();
        field->selectAll();
      }
    }
    return std::nullopt;
  };
  const auto labelOf = [this](FilteredEdit* edit) -> QString {
    // Finds the label whose buddy is the field, then removes the "&" and the final colon:
    // "Temperatura do &ar:" is named "Temperatura do ar".
    for (const QLabel* label : findChildren<QLabel*>()) {
      if (label->buddy() == edit) return label->text().remove(QLatin1Char('&')).chopped(1);
    }
    return edit->objectName();
  };
  // One number, or nothing where nothing is allowed.
  const auto read = [&](FilteredEdit* edit, bool required) -> std::optional<std::optional<double>> {
    // The result has two levels: an empty outer optional means that the field was refused and
    // reading must stop, while an empty inner one means that an optional field was left blank.
    const std::string text = edit->text().trimmed().toStdString();
    if (text.empty()) {
      if (!required) return std::optional<double>();
      refuse(edit, labelOf(edit) + QStringLiteral(": entre com um número"));
      return std::nullopt;
    }
    if (!IsNumberText(text)) {
      refuse(edit, labelOf(edit) + QStringLiteral(": \"%1\" não é um número").arg(QString::fromStdString(text)));
      return std::nullopt;
    }
    return std::optional<double>(ReadNumber(text));
  };
  StandardComfortInput in;
  // The order here is the order of checking, and so decides which of several bad fields is
  // reported first.
  const std::array<std::pair<FilteredEdit*, double*>, 6> required = {
      {{ta_, &in.ta}, {tr_, &in.tr}, {va_, &in.va}, {rh_, &in.rh}, {met_, &in.met}, {clo_, &in.clo}}};
  for (const auto& [edit, value] : required) {
    const auto number = read(edit, true);
    if (!number) return std::nullopt;
    *value = **number;
  }
  const MetUnit unit = metUnit_->currentIndex() == 1 ? MetUnit::Wm2 : MetUnit::Met;
  // Checked on the number as typed, before the conversion. A rate of 1.2 left under W/m² would
  // otherwise count as about 0.02 met.
  if (unit == MetUnit::Wm2 && analysis::LooksLikeMet(in.met)) {
    return refuse(met_, QStringLiteral("Metabolismo: %1 W/m² está abaixo de 10 W/m²; um valor em met pede a "
                                       "unidade met (1 met = 58,15 W/m²)")
                            .arg(met_->text()));
  }
  in.met = analysis::MetabolicRateInMet(in.met, unit);
  // The tick is read even while the box is greyed under the other standard.
  in.occupantControl = occupantControl_->isChecked();
  for (std::size_t k = 0; k < LocalFields.size(); ++k) {
    if (!local_[k]->isEnabled()) continue;
    const auto number = read(local_[k], false);
    if (!number) return std::nullopt;
    // Only speeds and the turbulence are held to zero or more; a temperature or a temperature
    // difference may be negative.
    if (*number && LocalFields[k].speed && **number < 0) {
      return refuse(local_[k], labelOf(local_[k]) + QStringLiteral(": não pode ser negativa"));
    }
    // Entry 2 is the turbulence, a percentage. Together with the check before it, this keeps it
    // from 0 to 100.
    if (*number && k == 2 && **number > 100) {
      return refuse(local_[k], labelOf(local_[k]) + QStringLiteral(": deve estar entre 0 e 100 %"));
    }
    // A blank field is stored as an empty optional, which means not measured and is different from
    // zero.
    in.local.*(LocalFields[k].value) = *number;
  }
  return in;
}

// Returns whether there are results to show. Afterwards input_, result_ and design_ are either all
// set or all empty, and the other methods count on that.
bool StandardComfortDialog::calculate(bool quiet) {
  note_->clear();
  auto in = readInputs(quiet);
  if (in) {
    StandardComfortResult result = analysis::EvaluateStandardComfort(standard(), *in);
    if (result.refused()) {
      if (!quiet) {
        prompts_.message(this, Capitalised(result.refusal), Caption, MessageIcon::Exclamation, MessageButtons::Ok);
      }
      // Dropping the input sends a refusal by the evaluation down the same path as a field that
      // could not be read.
      in.reset();
    } else {
      input_ = *in;
      result_ = std::move(result);
    }
  }
  if (!in) {
    // Old figures are removed, so that they do not stand beside conditions they were not
    // calculated from.
    clearResults();
    return false;
  }
  // The design's own calculation of the same person: its rate in W/m², its
  // humidity as a relative humidity, the clothing question answered Yes.
  ComfortInputs design;
  design.ta = in->ta;
  design.tr = in->tr;
  design.airVelocity = in->va;
  design.measure = HumidityMeasure::RelativeHumidity;
  design.humidity = in->rh;
  design.clothingClo = in->clo;
  // The input holds met, but the design calculates in W/m².
  design.metabolicRate = in->met * WattsPerMet;
  AlwaysContinue yes;
  design_ = EvaluateComfort(design, yes);
  // Must follow the assignments above, as it reads result_ and design_ without checking them.
  showResults();
  return true;
}

void StandardComfortDialog::clearResults() {
  input_.reset();
  result_.reset();
  design_.reset();
  // Writes empty texts instead of removing the rows, so the row names stay in view.
  for (int r = 0; r < RowCount; ++r) {
    Put(results_, r, 1, QString());
    Put(results_, r, 2, QString());
  }
  verdict_->clear();
  verdictLines_.clear();
  localResults_->setRowCount(0);
}

// Needs result_ and design_ to be set. Column 1 takes the standard's figures and column 2 the
// design's.
void StandardComfortDialog::showResults() {
  const StandardComfortResult& r = *result_;
  const bool iso = r.standard == ComfortStandard::Iso7730_2005;
  const QString title = FromUtf8(analysis::ComfortStandardTitle(r.standard));
  Put(results_, RowPmv, 1, Figure(r.pmv, 2));
  Put(results_, RowPpd, 1, Figure(r.ppd, 1));
  Put(results_, RowSet, 1, Figure(r.set, 1));
  Put(results_, RowSetPpd, 1, Dash);
  Put(results_, RowCooling, 1, r.coolingEffect ? Figure(*r.coolingEffect, 2) : Dash);
  Put(results_, RowOperative, 1, Figure(r.operativeTemperature, 1));
  Put(results_, RowCategory, 1, QString::fromStdString(r.category));
  Put(results_, RowEn16798, 1, iso ? QString::fromStdString(r.en16798Category) : Dash);

  const CalculationResult& d = *design_;
  const bool computed = d.outcome == CalculationOutcome::Computed;
  // When the design's calculation gives no figures, its message takes the place of the PMV and the
  // rows below show dashes.
  Put(results_, RowPmv, 2, computed ? Figure(d.evaluation.pmv, 2) : QString::fromStdString(d.message));
  Put(results_, RowPpd, 2, computed ? Figure(d.evaluation.ppd, 1) : Dash);
  Put(results_, RowSet, 2, computed ? Figure(d.evaluation.set, 1) : Dash);
  Put(results_, RowSetPpd, 2, computed ? Figure(d.evaluation.setPpd, 1) : Dash);
  for (const int row : {RowCooling, RowOperative, RowCategory, RowEn16798}) Put(results_, row, 2, Dash);

  QStringList reasons;
  if (!r.converged) reasons << QStringLiteral("o cálculo não convergiu");
  // For ISO 7730 the general figures pass in category A or B; category C is listed among the
  // reasons.
  const bool generalOk = iso ? (r.category == "A" || r.category == "B") : r.category == "80 %";
  if (!generalOk) {
    reasons << (iso ? QStringLiteral("PMV e PPD fora da categoria B (-0,5 < PMV < +0,5, PPD < 10 %)")
                    : QStringLiteral("PMV fora de -0,5 a +0,5"));
  }
  for (const std::string& limit : r.limitsBroken) reasons << QString::fromStdString(limit);
  for (const LocalIndex& l : r.local) {
    if (!l.acceptable) reasons << FromUtf8(l.label) + QStringLiteral(": PD acima do limite");
  }
  // The verdict comes from the evaluation's own flag. The reasons are gathered separately and only
  // explain it.
  QString verdict = r.compliant ? QStringLiteral("Atende à ") + title : QStringLiteral("Não atende à ") + title;
  if (r.compliant && iso) verdict += QStringLiteral(" (categoria ") + QString::fromStdString(r.category) + ")";
  if (r.elevatedAirSpeed) verdict += QStringLiteral(" (pelo efeito de resfriamento da velocidade do ar)");
  verdictLines_ = QStringList{verdict};
  // The label shows rich text, so a reason such as "-0,5 < PMV" must be escaped or its "<" could
  // be read as the start of a tag. verdictLines_ keeps the same lines unescaped for the clipboard.
  QString shown = QStringLiteral("<b>%1</b>").arg(verdict.toHtmlEscaped());
  for (const QString& reason : reasons) {
    verdictLines_ << QStringLiteral("• ") + reason;
    shown += QStringLiteral("<br>• ") + reason.toHtmlEscaped();
  }
  verdict_->setText(shown);
  verdict_->setStyleSheet(r.compliant ? QStringLiteral("color: #006000") : QStringLiteral("color: #a00000"));

  // Rows left from an earlier result are dropped or overwritten, since each row that remains gets
  // all five cells below.
  localResults_->setRowCount(static_cast<int>(r.local.size()));
  for (int k = 0; k < static_cast<int>(r.local.size()); ++k) {
    const LocalIndex& l = r.local[static_cast<std::size_t>(k)];
    const bool speed = l.key == "draughtRate" || l.key == "ankleDraft";
    // Speeds keep two decimals, as 0.15 m/s would lose its last digit with one. The floor is given
    // in °C, and the remaining indices are differences in K.
    QString measured = Figure(l.value, speed ? 2 : 1) + (speed                         ? QStringLiteral(" m/s")
                                                         : l.key == "floorTemperature" ? QStringLiteral(" °C")
                                                                                       : QStringLiteral(" K"));
    QString pd = Figure(l.percentDissatisfied, 1);
    if (l.outsideRange) pd += QStringLiteral(" (fora da faixa da fórmula)");
    Put(localResults_, k, 0, FromUtf8(l.label));
    Put(localResults_, k, 1, measured);
    Put(localResults_, k, 2, pd);
    Put(localResults_, k, 3, l.category.empty() ? Dash : QString::fromStdString(l.category));
    Put(localResults_, k, 4, l.acceptable ? QStringLiteral("sim") : QStringLiteral("não"));
  }
}

void StandardComfortDialog::drawOnChart() {
  // Calculates again even when results are shown, so that the zone matches the fields as they are
  // now. A refused input draws nothing.
  if (!chart_.draw || !calculate()) return;
  analysis::StandardZoneInputs zone;
  zone.met = input_->met;
  zone.clo = input_->clo;
  zone.va = input_->va;
  // The limit comes from the list and not from the evaluated input, so changing it needs no new
  // result, only another drawing.
  zone.pmvLimit = zoneLimit_->currentData().toDouble();
  chart_.draw(standard(), zone);
  // Set after calculate, which clears the note when it starts.
  note_->setText(QStringLiteral("Zona da ") + FromUtf8(analysis::ComfortStandardTitle(standard())) +
                 QStringLiteral(" desenhada na carta"));
}

QString StandardComfortDialog::shownText() const {
  QStringList lines;
  lines << QStringLiteral("Norma: ") + standard_->currentText();
  QStringList inputs;
  for (const auto& [edit, name] : {std::pair{ta_, "ta (°C)"}, std::pair{tr_, "tr (°C)"}, std::pair{va_, "va (m/s)"},
                                   std::pair{rh_, "UR (%)"}, std::pair{clo_, "clo"}}) {
    inputs << QString::fromUtf8(name) + QStringLiteral(" = ") + edit->text();
  }
  // The loop leaves ta, tr, va, UR and clo at 0 to 4, so inserting at 4 puts the metabolism
  // between the humidity and the clothing, as in the form.
  inputs.insert(4, QStringLiteral("metabolismo (") + metUnit_->currentText() + QStringLiteral(") = ") + met_->text());
  lines << inputs.join(QStringLiteral(", "));
  if (standard() == ComfortStandard::Ashrae55_2023) {
    lines << (occupantControl_->isChecked() ? QStringLiteral("Ocupantes controlam a velocidade do ar")
                                            : QStringLiteral("Ocupantes não controlam a velocidade do ar"));
  }
  // Without results, only the standard and the conditions are copied.
  if (!result_) return lines.join(QLatin1Char('\n'));
  // Trimmed so that a line break at the end of the table's text does not leave an empty line
  // before the verdict.
  lines << QString::fromStdString(TableText(*results_)).trimmed();
  lines << verdictLines_;
  if (localResults_->rowCount() > 0) lines << QString::fromStdString(TableText(*localResults_)).trimmed();
  return lines.join(QLatin1Char('\n'));
}

void ShowStandardComfort(QWidget* owner, const ComfortValues& design, Prompts& prompts, StandardZoneHooks chart,
                         std::optional<ComfortStandard> standard, double zoneLimit) {
  StandardComfortDialog dialog(owner, design, prompts, std::move(chart));
  // The standard must be set before the limit. The other way round, a limit of 0.2 would fall back
  // to 0.5 as soon as a change of standard refilled the list.
  if (standard) dialog.setStandard(*standard);
  dialog.setZoneLimit(zoneLimit);
  prompts.runDialog(dialog);
}

}  // namespace termalis
