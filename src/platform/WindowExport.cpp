/*
 * Takes a chart from a window to a file: it asks for the path, reads the format from the
 * extension, asks for size and title in a dialog, writes the file and reports the outcome. The
 * size dialog only collects choices; the export reads them back after it is accepted and turns
 * them into a scale and a title text. Cancelling either dialog ends the export silently, before
 * anything is written.
 */
#include "platform/WindowExport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

#include "draw/ChartTitle.h"
#include "platform/ChartExport.h"
#include "platform/Prompts.h"
#include "platform/WaitCursor.h"

namespace termalis {

QStringList ChartExportFilters() {
  return {QStringLiteral("Imagem PNG (*.png)"), QStringLiteral("Desenho SVG (*.svg)"),
          QStringLiteral("Documento PDF (*.pdf)")};
}

ExportSizeDialog::ExportSizeDialog(QWidget* owner, ExportFormat format, int widthUnits, int heightUnits,
                                   const QString& title)
    : QDialog(owner), format_(format), widthUnits_(widthUnits), heightUnits_(heightUnits), title_(title) {
  setObjectName(QStringLiteral("ExportSizeDialog"));
  setWindowTitle(QStringLiteral("Exportar Carta"));
  auto* layout = new QVBoxLayout(this);
  auto* sizeRow = new QHBoxLayout;
  auto* sizeLabel = new QLabel(QStringLiteral("&Tamanho:"), this);
  sizes_ = new QComboBox(this);
  sizes_->setObjectName(QStringLiteral("exportSize"));
  sizeLabel->setBuddy(sizes_);
  sizeRow->addWidget(sizeLabel);
  sizeRow->addWidget(sizes_, 1);
  layout->addLayout(sizeRow);
  titled_ = new QCheckBox(QStringLiteral("T&ítulo acima da carta: %1").arg(title), this);
  titled_->setObjectName(QStringLiteral("exportTitle"));
  // An exported file leaves the window whose caption names the climate:
  // the title says which climate it shows, unless the user unchecks it.
  titled_->setChecked(!title.isEmpty());
  // With no title the box is both unchecked and hidden, so the user cannot ask for an empty title
  // line.
  titled_->setVisible(!title.isEmpty());
  layout->addWidget(titled_);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  auto* ok = new QPushButton(QStringLiteral("OK"), this);
  ok->setObjectName(QStringLiteral("exportOk"));
  ok->setDefault(true);
  auto* cancel = new QPushButton(QStringLiteral("Cancelar"), this);
  cancel->setObjectName(QStringLiteral("exportCancel"));
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  layout->addLayout(buttons);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  // The title line changes the height of the file, so each toggle rebuilds the measures listed.
  connect(titled_, &QCheckBox::toggled, this, [this] { showSizes(); });
  // Needs both the list and the check box to exist, since it reads them; on the empty list it
  // selects the first entry, 1x.
  showSizes();
  sizes_->setCurrentIndex(0);
  sizes_->setFocus();
}

// The entries are listed from 1x upwards without gaps, so index 0 means 1 and index 3 means 4.
int ExportSizeDialog::sizeFactor() const { return sizes_->currentIndex() + 1; }

bool ExportSizeDialog::titleWanted() const { return !title_.isEmpty() && titled_->isChecked(); }

// Each size with what the file will measure, the title line included.
void ExportSizeDialog::showSizes() {
  // Read before clear(), which drops the selection: a user at 3x (index 2) who toggles the title
  // stays at 3x. An empty list has index -1, raised here to 0.
  const int chosen = std::max(0, sizes_->currentIndex());
  const double scale = DefaultExportScale(format_);
  // Must agree with the height TitledChartHeight gives the export, or the list would announce a
  // size the file does not have.
  const int height = titleWanted() ? heightUnits_ + ChartTitleHeight : heightUnits_;
  const QString unit = format_ == ExportFormat::Png ? QStringLiteral("pixels") : QStringLiteral("pontos");
  sizes_->clear();
  for (int factor = 1; factor <= MaxExportSizeFactor; ++factor) {
    // Rounded once, after multiplying, so a size need not be an exact multiple of the 1x figure:
    // 101 units at a scale of 0.75 show 76 at 1x but 227 at 3x.
    const auto across = static_cast<long>(std::lround(widthUnits_ * scale * factor));
    const auto down = static_cast<long>(std::lround(height * scale * factor));
    QString text = QStringLiteral("%1x: %2 x %3 %4").arg(factor).arg(across).arg(down).arg(unit);
    if (factor == 1) text += QStringLiteral(" (como a janela)");
    sizes_->addItem(text);
  }
  sizes_->setCurrentIndex(chosen);
}

bool ExportChartFromWindow(QWidget* owner, Prompts& prompts, int widthUnits, int heightUnits,
                           const std::function<void(DrawingSurface&)>& paint, const QString& suggested,
                           const QString& title) {
  const auto target = prompts.saveFileName(owner, QStringLiteral("Exportar Carta"), ChartExportFilters(), suggested);
  if (!target || target->isEmpty()) return false;
  const std::string path = QFile::encodeName(*target).toStdString();
  ExportResult written;
  // The extension of the path decides the format, not the filter selected; an unknown one skips
  // the size dialog and goes to the error below.
  if (const auto format = ExportFormatOfPath(path)) {
    ExportSizeDialog size(owner, *format, widthUnits, heightUnits, title);
    if (prompts.runDialog(size) != QDialog::Accepted) return false;
    // An empty text stands for no title; the height and the painting both take this one string, so
    // they cannot disagree.
    const std::string titleText = size.titleWanted() ? title.toStdString() : std::string();
    // Created after the size dialog has closed and gone at the end of this block, so neither that
    // dialog nor the messages below appear under the busy cursor.
    WaitCursor busy;
    const double scale = DefaultExportScale(*format) * size.sizeFactor();
    written = ExportChart(path, *format, widthUnits, TitledChartHeight(heightUnits, titleText), scale, scale,
                          [&](DrawingSurface& surface) { PaintTitledChart(surface, titleText, widthUnits, paint); });
  } else {
    written = {false, "Não foi possível gravar o arquivo " + target->toStdString() +
                          ": a extensão não é de um formato conhecido; use .png, .svg ou .pdf"};
  }
  if (!written.ok) {
    prompts.message(owner, QString::fromStdString(written.message), QStringLiteral("Termalis"),
                    MessageIcon::Exclamation, MessageButtons::Ok);
    return false;
  }
  prompts.message(owner, QStringLiteral("A carta foi gravada no arquivo %1.").arg(*target),
                  QStringLiteral("Termalis"), MessageIcon::Information, MessageButtons::Ok);
  return true;
}

QString SuggestedFileName(const QString& climatePath, const QString& extension) {
  if (climatePath.isEmpty() || climatePath == QStringLiteral("-")) return {};
  const QFileInfo climate(climatePath);
  // Only the last extension is replaced: "SAO.PAULO.TRY" with "pdf" gives "SAO.PAULO.pdf". A
  // relative path is made absolute first.
  return climate.absoluteDir().filePath(climate.completeBaseName() + QLatin1Char('.') + extension);
}

}  // namespace termalis
