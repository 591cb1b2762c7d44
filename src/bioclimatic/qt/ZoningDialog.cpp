/*
 * Works out the bioclimatic zone of a climate year and shows the result as text with a caveat
 * below it. ShowZoning does the calculation: annual means, then the zone, then the strategy shares
 * over all hours, all turned into lines. ZoningDialog only displays those lines and copies them,
 * so it needs no climate data once built.
 */
#include "bioclimatic/qt/ZoningDialog.h"

#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>

#include "bioclimatic/BioclimaticZoning.h"
#include "bioclimatic/ZoneAnalysis.h"
#include "climate/ClimatePoints.h"
#include "climate/PlotModes.h"
#include "climate/ClimateYear.h"
#include "platform/DialogWidgets.h"
#include "platform/Prompts.h"
#include "platform/WaitCursor.h"

namespace termalis {

ZoningDialog::ZoningDialog(QWidget* owner, const std::string& file, const std::vector<std::string>& lines)
    : QDialog(owner) {
  setObjectName(QStringLiteral("Zoneamento"));
  setWindowTitle(QStringLiteral("Zoneamento Bioclimático"));
  auto* layout = new QVBoxLayout(this);
  auto* fileLabel = new QLabel(QStringLiteral("Arquivo: ") + QString::fromStdString(file), this);
  fileLabel->setObjectName(QStringLiteral("file"));
  fileLabel->setWordWrap(true);
  layout->addWidget(fileLabel);
  text_ = new QPlainTextEdit(this);
  text_->setObjectName(QStringLiteral("zoning"));
  text_->setReadOnly(true);
  // Wrapping would break the aligned columns, so long lines scroll sideways instead.
  text_->setLineWrapMode(QPlainTextEdit::NoWrap);
  // The strategies' shares stand in a column.
  text_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  QStringList shown;
  for (const std::string& line : lines) shown << QString::fromStdString(line);
  text_->setPlainText(shown.join(QLatin1Char('\n')));
  layout->addWidget(text_);
  auto* caveat = new QLabel(QString::fromUtf8(ZoningCaveat), this);
  caveat->setObjectName(QStringLiteral("caveat"));
  caveat->setWordWrap(true);
  layout->addWidget(caveat);
  QPushButton* copy = AddCopyAndCloseButtons(*this, *layout);
  // The caveat is a separate label and not part of text(), so it is appended here; otherwise the
  // copied text would lose it.
  connect(copy, &QPushButton::clicked, this, [this] {
    QApplication::clipboard()->setText(text() + QLatin1Char('\n') + QString::fromUtf8(ZoningCaveat));
  });
  // Measured with the fixed font set above, so this must come after setFont. A longest line of 700
  // pixels gives a width of 760; up to 540 the minimum of 600 holds.
  const QFontMetrics metrics(text_->font());
  int width = 0;
  for (const QString& line : shown) width = std::max(width, metrics.horizontalAdvance(line));
  resize(std::max(600, width + 60), 560);
}

QString ZoningDialog::text() const { return text_->toPlainText(); }

void ShowZoning(QWidget* mainWindow, const ClimateData& climate, const ClimateYear* year, const std::string& file,
                Prompts& prompts) {
  // Both conditions are needed: the year is dereferenced below, so a null one must stop here even
  // when points are loaded.
  if (!climate.climateLoaded || year == nullptr) {
    prompts.message(mainWindow, QStringLiteral("Você deve selecionar o clima !"), QStringLiteral("Termalis"),
                    MessageIcon::Question, MessageButtons::Ok);
    return;
  }
  std::unique_ptr<ZoningDialog> dialog;
  {
    WaitCursor busy;
    // The zone is the whole year's; the shares are those of every hour, as
    // termalis-cli zoning gives them, whatever the chart's mode.
    auto everyHour = std::make_unique<ClimateData>();
    ClimateYearRecords records(*year);
    const AnnualMeans means = AnnualMeansOf(*year);
    const BioclimaticZone2024 zone = BioclimaticZoneOf(*year, means);
    // Fills a separate set of points from the year's records, which AnalyseZones reads next. The
    // chart's own points are not used; climate serves only for its loaded flag.
    PlotAllHours(records, everyHour->points);
    dialog = std::make_unique<ZoningDialog>(mainWindow, file,
                                            ZoningTextLines(zone, means, AnalyseZones(everyHour->points).year.texts));
  }
  prompts.runDialog(*dialog);
}

}  // namespace termalis
