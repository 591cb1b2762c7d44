/*
 * Runs the adaptive comfort analysis of one climate year in a dialog and shows it as a table of
 * percentages and as a chart. ShowAdaptiveComfort opens the dialog only when there are hours to
 * analyse. A change of model or a press of the calculate button goes through calculate, which
 * checks the typed options, and on to analyse, which replaces the shared result and refreshes the
 * heading, the table and the chart from it. Copying reads the table back, so the clipboard gets
 * what is on screen.
 */
#include "adaptive/qt/AdaptiveComfortDialog.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <array>

#include "adaptive/AdaptiveChart.h"
#include "analysis/AdaptiveRequest.h"
#include "bioclimatic/ZoneTables.h"
#include "climate/Calendar.h"
#include "climate/ClimatePoints.h"
#include "common/NumberText.h"
#include "platform/PainterSurface.h"
#include "platform/Prompts.h"

namespace termalis {
namespace {

// A text of the core (UTF-8) for a widget.
QString ToQString(std::string_view text) {
  // The length is passed because a string_view need not end in a null character.
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The chart at one pixel per chart unit, drawn by the core like the others.
class AdaptiveChartWidget : public QWidget {
public:
  // Keeps a reference to the dialog, not a copy of its data, so the dialog must outlive this
  // widget; being its descendant in the widget tree ensures that.
  explicit AdaptiveChartWidget(const AdaptiveComfortDialog& dialog, QWidget* parent)
      : QWidget(parent), dialog_(dialog) {
    setObjectName(QStringLiteral("adaptiveChart"));
    setFixedSize(AdaptiveChartWidth, AdaptiveChartHeight);
  }

protected:
  // Fetches the result anew at each painting, so after an analysis an update is enough. The white
  // fill is needed because PaintAdaptiveChart draws no background.
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    PainterSurface surface(painter);
    PaintAdaptiveChart(surface, {dialog_.hours(), dialog_.result(), dialog_.caption()});
  }

private:
  const AdaptiveComfortDialog& dialog_;
};

// The order of the rows under each band in the table.
constexpr std::array<HourVerdict, HourVerdictCount> Verdicts = {HourVerdict::Within, HourVerdict::TooCold,
                                                               HourVerdict::TooHot, HourVerdict::NoLowerLimit,
                                                               HourVerdict::OutOfRange};

}  // namespace

// Builds the widgets, connects them and runs a first analysis. The result object is allocated here
// because analyse assigns into it and the chart reads it.
AdaptiveComfortDialog::AdaptiveComfortDialog(QWidget* owner, const HourlyDryBulbs& hours, const QString& caption,
                                             Prompts& prompts)
    : QDialog(owner),
      hours_(hours),
      caption_(caption.toStdString()),
      result_(std::make_unique<AdaptiveResult>()),
      prompts_(prompts),
      model_(new QComboBox(this)),
      days_(new QLineEdit(QStringLiteral("7"), this)),
      airSpeed_(new QLineEdit(this)),
      heading_(new QLabel(this)),
      shares_(new QTableWidget(this)) {
  setObjectName(QStringLiteral("AdaptiveComfort"));
  setWindowTitle(QStringLiteral("Conforto Adaptativo"));
  auto* layout = new QVBoxLayout(this);

  auto* modelRow = new QHBoxLayout;
  auto* modelLabel = new QLabel(QStringLiteral("&Modelo:"), this);
  modelLabel->setBuddy(model_);
  model_->setObjectName(QStringLiteral("model"));
  model_->addItem(QStringLiteral("ASHRAE 55 (média predominante de 7 dias, aceitabilidade 80 % e 90 %)"));
  model_->addItem(QStringLiteral("EN 16798-1 (média móvel ponderada de 7 dias, categorias I, II e III)"));
  modelRow->addWidget(modelLabel);
  modelRow->addWidget(model_, 1);
  layout->addLayout(modelRow);

  // The tool's --days and --air-speed, for ASHRAE 55 only as there.
  auto* optionsRow = new QHBoxLayout;
  auto* daysLabel = new QLabel(QStringLiteral("&Dias da média (7 a 30):"), this);
  daysLabel->setBuddy(days_);
  days_->setObjectName(QStringLiteral("days"));
  days_->setMaxLength(4);
  days_->setMaximumWidth(fontMetrics().horizontalAdvance(QStringLiteral("0")) * 8);
  auto* speedLabel = new QLabel(QStringLiteral("&Velocidade do ar (0,6, 0,9 ou 1,2 m/s; vazio: ar parado):"), this);
  speedLabel->setBuddy(airSpeed_);
  airSpeed_->setObjectName(QStringLiteral("airSpeed"));
  airSpeed_->setMaxLength(8);
  airSpeed_->setMaximumWidth(fontMetrics().horizontalAdvance(QStringLiteral("0")) * 10);
  auto* calculateButton = new QPushButton(QStringLiteral("&Calcular"), this);
  calculateButton->setObjectName(QStringLiteral("calculate"));
  // Push buttons in a Qt dialog are auto-default unless told otherwise, and this one would take
  // over Enter when focused. Enter stays with OK, which closes the dialog.
  calculateButton->setAutoDefault(false);
  connect(calculateButton, &QPushButton::clicked, this, &AdaptiveComfortDialog::calculate);
  optionsRow->addWidget(daysLabel);
  optionsRow->addWidget(days_);
  optionsRow->addSpacing(12);
  optionsRow->addWidget(speedLabel);
  optionsRow->addWidget(airSpeed_);
  optionsRow->addWidget(calculateButton);
  optionsRow->addStretch(1);
  layout->addLayout(optionsRow);

  heading_->setObjectName(QStringLiteral("heading"));
  heading_->setWordWrap(true);
  layout->addWidget(heading_);

  auto* tabs = new QTabWidget(this);
  tabs->setObjectName(QStringLiteral("tabs"));
  shares_->setObjectName(QStringLiteral("shares"));
  shares_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // Column 0 is the year and column m is month m, the layout analyse fills.
  shares_->setColumnCount(13);
  QStringList columns{QStringLiteral("Ano")};
  for (int m = 1; m <= 12; ++m) columns << QString::fromUtf8(MonthAbbreviation(m));
  shares_->setHorizontalHeaderLabels(columns);
  shares_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  shares_->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
  // Wide enough for the year and the twelve months side by side.
  shares_->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("0")) * 120);
  tabs->addTab(shares_, QStringLiteral("Porcentagem das horas (ano e meses)"));
  // The dialog is still under construction, but the widget only stores the reference; it reads the
  // data when painted, after the first analysis below.
  chart_ = new AdaptiveChartWidget(*this, tabs);
  tabs->addTab(chart_, QStringLiteral("Carta"));
  layout->addWidget(tabs, 1);

  auto* buttons = new QHBoxLayout;
  auto* ok = new QPushButton(QStringLiteral("OK"), this);
  ok->setObjectName(QStringLiteral("button1"));
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  auto* copy = new QPushButton(QStringLiteral("Co&piar"), this);
  copy->setObjectName(QStringLiteral("copy"));
  copy->setAutoDefault(false);
  connect(copy, &QPushButton::clicked, this, &AdaptiveComfortDialog::copyTable);
  buttons->addStretch(1);
  buttons->addWidget(ok);
  buttons->addWidget(copy);
  buttons->addStretch(1);
  layout->addLayout(buttons);

  // Connected only now because adding the first item to an empty combo box already changes its
  // index, which would run calculate before the table and the chart exist. Index 0 is ASHRAE 55,
  // the one model that uses the two fields.
  connect(model_, &QComboBox::currentIndexChanged, this, [this](int index) {
    days_->setEnabled(index == 0);
    airSpeed_->setEnabled(index == 0);
    calculate();
  });
  // The default options match what the fields show at the start: ASHRAE 55, 7 days and an empty
  // speed for still air.
  analyse(AdaptiveOptions{});
}

// Turns the fields into options and analyses them. When a field is refused nothing is analysed,
// and the previous result stays on screen.
void AdaptiveComfortDialog::calculate() {
  AdaptiveOptions options;
  // EN 16798-1 takes neither field, so text left in them is not checked and cannot block the
  // analysis.
  if (model_->currentIndex() == 1) {
    options.model = AdaptiveModel::En16798;
    analyse(options);
    return;
  }
  // Selecting the whole text lets the next typing replace the refused value. It returns nothing,
  // so the checks below can report and leave in one return statement.
  const auto refuse = [this](const std::string& message, QLineEdit* field) {
    prompts_.message(this, QString::fromStdString(message), QStringLiteral("Conforto Adaptativo"),
                     MessageIcon::Exclamation, MessageButtons::Ok);
    field->setFocus();
    field->selectAll();
  };
  const std::string daysText = days_->text().toStdString();
  const auto days = ReadWholeNumber(daysText, false, 1000);
  // Text that is no number and a number that is not allowed get the same message. The test for a
  // missing value comes first, as it must not be dereferenced.
  if (!days || !ValidAdaptiveDays(*days)) return refuse(InvalidAdaptiveDaysMessage(daysText), days_);
  options.days = static_cast<int>(*days);
  // Typed the Brazilian way, "0,6", or the tool's, "0.6".
  std::string speedText = airSpeed_->text().toStdString();
  // An empty field leaves the speed at 0, still air.
  if (!speedText.empty()) {
    // The comma is changed in a copy: "0,6" is looked up as "0.6", while a refusal still quotes
    // the text as it was typed.
    std::string asTool = speedText;
    for (char& c : asTool) {
      if (c == ',') c = '.';
    }
    const auto speed = AdaptiveAirSpeedNamed(asTool);
    if (!speed) return refuse(InvalidAdaptiveAirSpeedMessage(speedText), airSpeed_);
    options.airSpeed = *speed;
  }
  analyse(options);
}

// Rebuilds the table from the widget's headers and cells and puts it on the clipboard as
// tab-separated text.
void AdaptiveComfortDialog::copyTable() const {
  ZoneTable table;
  // An empty heading above the row names. With the year and twelve months each line has 14 fields.
  table.columns.emplace_back();
  for (int c = 0; c < shares_->columnCount(); ++c) {
    table.columns.push_back(shares_->horizontalHeaderItem(c)->text().toStdString());
  }
  for (int r = 0; r < shares_->rowCount(); ++r) {
    // Trimming removes the two spaces that analyse puts before the verdict names.
    std::vector<std::string> row{shares_->verticalHeaderItem(r)->text().trimmed().toStdString()};
    for (int c = 0; c < shares_->columnCount(); ++c) {
      // The rows that name a band have no items. They give empty fields, so every row keeps the
      // same width.
      const QTableWidgetItem* item = shares_->item(r, c);
      row.push_back(item != nullptr ? item->text().toStdString() : std::string());
    }
    table.rows.push_back(std::move(row));
  }
  QApplication::clipboard()->setText(QString::fromStdString(TabSeparatedText(table)));
}

// Replaces the result in place and then rebuilds all that is shown. The assignment must come
// first, since the counts, the percentages and the chart all read the stored result.
void AdaptiveComfortDialog::analyse(const AdaptiveOptions& options) {
  *result_ = AnalyseAdaptiveComfort(hours_, options);
  const AdaptiveModel model = options.model;

  QStringList heading;
  for (const std::string& line : AdaptiveHeading(options)) heading << QString::fromStdString(line);
  const AdaptivePeriod& year = result_->year;
  QString counts = QStringLiteral("Horas analisadas: %1 de %2").arg(year.analysed()).arg(year.hours);
  // The hours left out are mentioned only when there are some. With 24 hours missing from the file
  // and every mean present, 8736 of 8760 are analysed.
  if (year.withoutValue > 0) counts += QStringLiteral("; sem valor no arquivo (não classificadas): %1").arg(year.withoutValue);
  if (year.withoutMean > 0) counts += QStringLiteral("; sem média externa (não classificadas): %1").arg(year.withoutMean);
  heading << counts;
  heading_->setText(heading.join(QLatin1Char('\n')));

  const AdaptiveModelInfo& info = AdaptiveModelInfoOf(model);
  std::vector<HourVerdict> verdicts;
  for (const HourVerdict v : Verdicts) {
    // ASHRAE 55 defines both limits over its whole range, so this verdict cannot occur there and
    // its row would hold only zeros.
    if (v == HourVerdict::NoLowerLimit && model == AdaptiveModel::Ashrae55) continue;
    verdicts.push_back(v);
  }
  shares_->clearContents();
  // One row for the band's name and one for each verdict: 2 x 5 = 10 for ASHRAE 55 and 3 x 6 = 18
  // for EN 16798-1.
  shares_->setRowCount(info.bandCount * static_cast<int>(verdicts.size() + 1));
  QStringList rows;
  int row = 0;
  // The table takes ownership of the item and deletes the one it replaces, so nothing is freed
  // here.
  const auto put = [this](int r, int column, const QString& text) {
    auto* item = new QTableWidgetItem(text);
    item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    shares_->setItem(r, column, item);
  };
  for (int b = 0; b < info.bandCount; ++b) {
    // The names are collected in step with the row counter; each row must add exactly one, or the
    // labels would slip against the numbers.
    rows << ToQString(info.bands[static_cast<std::size_t>(b)].label);
    ++row;
    for (const HourVerdict v : verdicts) {
      rows << QStringLiteral("  ") + ToQString(VerdictLabel(v)) + QStringLiteral(" (%)");
      // Percentages of the analysed hours only: 2190 of 8760 is 25 %. A month with no analysed
      // hour shows zeros.
      put(row, 0, QString::fromStdString(FormatTenths(VerdictShare(year, b, v))));
      for (int m = 0; m < 12; ++m) {
        put(row, m + 1,
            QString::fromStdString(FormatTenths(VerdictShare(result_->months[static_cast<std::size_t>(m)], b, v))));
      }
      ++row;
    }
  }
  // Gives every row a header item, which copyTable relies on without testing for null.
  shares_->setVerticalHeaderLabels(rows);
  chart_->update();
}

// Opens the dialog for the loaded climate, or explains why it cannot. The main window may be null;
// it is tested before being repainted.
void ShowAdaptiveComfort(QWidget* mainWindow, const QString& climatePath, const ClimateYear* year,
                         const ClimateData& climate, Prompts& prompts) {
  if (!climate.climateLoaded || year == nullptr) {
    prompts.message(mainWindow, QStringLiteral("Você deve selecionar o clima !"), QStringLiteral("Termalis"),
                    MessageIcon::Question, MessageButtons::Ok);
    return;
  }
  // Kept on the heap, as the 8760 values and their flags take nearly 80 kB. Declared before the
  // dialog, it is also destroyed after it.
  const auto hours = std::make_unique<HourlyDryBulbs>(DryBulbsOf(*year));
  // Without this test a file with no temperatures would open a table full of zeros, which would
  // read as a result.
  if (hours->hoursWithValue() == 0) {
    prompts.message(mainWindow,
                    QStringLiteral("Arquivo %1: nenhuma hora com temperatura para o conforto adaptativo").arg(climatePath),
                    QStringLiteral("Conforto Adaptativo"), MessageIcon::Exclamation, MessageButtons::Ok);
    return;
  }
  // Dated kinds are captioned with the name of their place, the others with the part of the path
  // after the last slash: "dados/cidade.txt" gives "cidade.txt".
  const QString caption = IsDatedKind(year->kind) ? QString::fromStdString(year->location.placeName())
                                                             : climatePath.section(QLatin1Char('/'), -1);
  AdaptiveComfortDialog dialog(mainWindow, *hours, caption, prompts);
  if (prompts.runDialog(dialog) == QDialog::Accepted && mainWindow != nullptr) mainWindow->repaint();
}

}  // namespace termalis
