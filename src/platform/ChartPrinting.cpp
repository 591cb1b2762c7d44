/*
 * Asks for a print scale and prints a chart on one page. The scale dialog's texts become two
 * factors in PrintSettings, 0 for an empty field; PrintChart reads them later and works out a
 * fitting scale when either is not positive. Printing runs from the print dialog through opening a
 * painter on the printer, setting margin and scale and painting the chart to ending the painter. A
 * cancelled dialog counts as success, while a painter that fails to begin or end is reported to
 * the user and returns false.
 */
#include "platform/ChartPrinting.h"

#include <QLabel>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>

#include <algorithm>

#include "common/NumberText.h"
#include "platform/DialogUnits.h"
#include "platform/DialogWidgets.h"
#include "draw/ChartTitle.h"
#include "platform/PainterSurface.h"
#include "platform/ChartState.h"

namespace termalis {

namespace {

constexpr int PrinterDotsPerInch = 300;
// White paper kept around the chart inside the printable area: ink at the
// very edge of what a printer says it reaches is often lost.
constexpr double PrintMarginMm = 10.0;

}  // namespace

std::unique_ptr<QPrinter> CreateChartPrinter() {
  auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
  // At this resolution a scale factor of 3 makes each chart unit 3 dots, a hundredth of an inch.
  printer->setResolution(PrinterDotsPerInch);
  return printer;
}

ScaleDialog::ScaleDialog(QWidget* owner, Prompts& prompts) : QDialog(owner), prompts_(prompts) {
  setObjectName(QStringLiteral("dialog_1"));
  setWindowTitle(QStringLiteral("Ajuste de escala para a impressão"));
  const DialogUnits du(font());
  setFixedSize(du.x(128), du.y(69));

  auto* frame = new ShadedFrame(QString(), this);
  frame->setObjectName(ControlName("frame", 102));
  du.place(frame, 6, 7, 117, 35);
  auto* label = new QLabel(QStringLiteral("Fator Multiplicativo:"), this);
  du.place(label, 10, 12, 66, 8);
  auto* xLabel = new QLabel(QStringLiteral("X"), this);
  du.place(xLabel, 84, 12, 8, 8);
  auto* yLabel = new QLabel(QStringLiteral("Y"), this);
  du.place(yLabel, 84, 28, 8, 8);
  // Any character may be typed; OK refuses a text that is not a whole number.
  auto* xEdit = new FilteredEdit(ScaleField, this);
  // xText(), yText() and accept() find the two fields again by these object names, so the ids 2003
  // and 2004 must stay the same in all of them.
  xEdit->setObjectName(ControlName("edit", 2003));
  du.place(xEdit, 95, 10, 23, 12);
  auto* yEdit = new FilteredEdit(ScaleField, this);
  yEdit->setObjectName(ControlName("edit", 2004));
  du.place(yEdit, 95, 26, 23, 12);
  auto* ok = new QPushButton(QStringLiteral("OK"), this);
  ok->setObjectName(ControlName("button", 1));
  ok->setDefault(true);
  du.place(ok, 23, 45, 32, 20);
  auto* cancel = new QPushButton(QStringLiteral("Cancelar"), this);
  cancel->setObjectName(ControlName("button", 2));
  du.place(cancel, 70, 45, 32, 20);
  // The slot is virtual: a click on OK reaches ScaleDialog::accept(), which checks the fields
  // before the dialog may close.
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  setTabOrder(xEdit, yEdit);
  setTabOrder(yEdit, ok);
  setTabOrder(ok, cancel);
}

QString ScaleDialog::xText() const { return findChild<QLineEdit*>(ControlName("edit", 2003))->text(); }
QString ScaleDialog::yText() const { return findChild<QLineEdit*>(ControlName("edit", 2004))->text(); }

void ScaleDialog::accept() {
  // X is checked before Y and the first refusal returns, so with two bad fields only X is
  // reported; the dialog stays open with that text selected for retyping.
  for (const auto& [axis, id] : {std::pair{QStringLiteral("X"), 2003}, std::pair{QStringLiteral("Y"), 2004}}) {
    auto* edit = findChild<QLineEdit*>(ControlName("edit", id));
    if (const auto refusal = ScaleFactorRefusal(axis, edit->text())) {
      prompts_.message(this, *refusal, QStringLiteral("Termalis"), MessageIcon::Exclamation, MessageButtons::Ok);
      edit->setFocus();
      edit->selectAll();
      return;
    }
  }
  QDialog::accept();
}

namespace {

std::optional<long long> WholeFactor(const QString& text) {
  // At most nine characters: every such number fits an int.
  if (text.size() > 9) return std::nullopt;
  return ReadWholeNumber(text.toStdString(), true, 999'999'999);
}

}  // namespace

// An empty text and one that is no whole number both give 0, which PrintChart takes as "fit to the
// page"; ScaleFactorRefusal is what tells the two apart.
int ScaleFactorOfText(const QString& text) { return static_cast<int>(WholeFactor(text).value_or(0)); }

std::optional<QString> ScaleFactorRefusal(const QString& axis, const QString& text) {
  if (text.isEmpty() || WholeFactor(text)) return std::nullopt;
  return QStringLiteral("O fator multiplicativo %1 deve ser um número inteiro (vazio: ajustar à página); "
                        "\"%2\" não é.")
      .arg(axis, text);
}

void RunScaleDialog(QWidget* owner, PrintSettings& printing, Prompts& prompts) {
  ScaleDialog dialog(owner, prompts);
  if (prompts.runDialog(dialog) != QDialog::Accepted) return;
  printing.printScaleX = ScaleFactorOfText(dialog.xText());
  printing.printScaleY = ScaleFactorOfText(dialog.yText());
}

void RunPrinterSetup(QWidget* owner, PrintSettings& printing, Prompts& prompts) {
  if (printing.chartPrinter) prompts.printerSetup(owner, *printing.chartPrinter);
}

bool PrintChart(QWidget* owner, PrintSettings& printing, Prompts& prompts,
                const QString& documentName, const std::function<void(DrawingSurface&)>& paint,
                const QString& title) {
  if (!printing.chartPrinter) return true;
  QPrinter& printer = *printing.chartPrinter;
  printer.setDocName(documentName);
  printer.setFromTo(1, 1);
  // Cancelling is no failure: false is kept for a print system that could not print.
  if (!prompts.printDialog(owner, printer)) return true;
  QPainter painter;
  if (!painter.begin(&printer)) {
    prompts.message(owner,
                    QStringLiteral("Não foi possível imprimir: a impressora ou o arquivo de saída "
                                   "não pôde ser aberto."),
                    QStringLiteral("Termalis"), MessageIcon::Exclamation, MessageButtons::Ok);
    return false;
  }
  double sx = printing.printScaleX;
  double sy = printing.printScaleY;
  // The chart's extent in chart units is its window's, one unit a pixel.
  const double widthUnits = owner != nullptr && owner->width() > 0 ? owner->width() : 600.0;
  const std::string titleText = title.toStdString();
  // The title's line counts towards the height to be fitted: a 480-unit window with a title needs
  // 502 units.
  const double heightUnits =
      TitledChartHeight(owner != nullptr && owner->height() > 0 ? owner->height() : 480, titleText);
  // Taken after the print dialog, with the resolution then in force; at 300 dpi, 10 mm are about
  // 118 dots.
  const double margin = PrintMarginMm / 25.4 * printer.resolution();
  // Factors of 0 (the dialog not used yet) or below: the largest scale, the
  // same across and down, at which the whole chart fits inside the margins.
  if (sx <= 0 || sy <= 0) {
    // One missing factor is enough to replace both: X = 3 with Y left empty prints at the fitted
    // scale, not at 3 across.
    const QRectF page = printer.pageRect(QPrinter::DevicePixel);
    // On a printable area of 2400 x 3300 dots, a chart of 600 x 502 units gets min(2164 / 600,
    // 3064 / 502), about 3.6, so the width decides. The floor of 0.01 keeps the scale positive
    // when the margins leave no room.
    sx = sy = std::max(0.01, std::min((page.width() - 2 * margin) / widthUnits, (page.height() - 2 * margin) / heightUnits));
  }
  // Moved before scaling, so that the margin stays in printer dots; in the other order it would be
  // multiplied by sx and sy.
  painter.translate(margin, margin);
  painter.scale(sx, sy);
  {
    // The inner block destroys the surface before painter.end(), while its painter is still
    // active.
    PainterSurface surface(painter);
    PaintTitledChart(surface, titleText, static_cast<int>(widthUnits), paint);
  }
  // The page is only sent (or the file written) when the painter ends.
  if (!painter.end()) {
    prompts.message(owner, QStringLiteral("Não foi possível imprimir: a impressora ou o arquivo de saída "
                                          "não aceitou a página."),
                    QStringLiteral("Termalis"), MessageIcon::Exclamation, MessageButtons::Ok);
    return false;
  }
  return true;
}

}  // namespace termalis
