#pragma once

#include <QDialog>
#include <QPrinter>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

#include "draw/DrawingSurface.h"
#include "platform/Prompts.h"

namespace termalis {

struct PrintSettings;

// The printer of a chart window, the same for both charts: device units of
// 300 dpi, so that a scale factor gives the same size on paper whichever
// chart is printed.
std::unique_ptr<QPrinter> CreateChartPrinter();

// "DIALOG_1", the print scale: two factors of at most two characters each.
// OK closes it only when each field is empty (fit to the page) or a whole
// number; otherwise it tells which factor is not one and stays.
class ScaleDialog : public QDialog {
  Q_OBJECT
public:
  ScaleDialog(QWidget* owner, Prompts& prompts);
  QString xText() const;
  QString yText() const;
  void accept() override;

private:
  Prompts& prompts_;
};

// The integer value of a scale field; a text that is not a whole number gives 0.
int ScaleFactorOfText(const QString& text);

// The refusal of a scale field's text, naming the factor ("X" or "Y"), or
// nothing when it is empty or a whole number.
std::optional<QString> ScaleFactorRefusal(const QString& axis, const QString& text);

// Shows the scale dialog; OK sets both factors, Cancel keeps them.
void RunScaleDialog(QWidget* owner, PrintSettings& printing, Prompts& prompts);

// The printer set-up dialog of the chart printer, when it exists.
void RunPrinterSetup(QWidget* owner, PrintSettings& printing, Prompts& prompts);

// Prints a one-page printout with the document name through the chart
// printer, 10 mm inside the printable area: each chart unit is printScaleX
// device units across and printScaleY down. Factors that are not positive
// print at the scale that fits the whole chart (the owner's size in chart
// units) inside that margin. Does nothing without a printer.
// A title names the chart's climate on a line above it (the page then
// holds the chart's height and the title's). Returns false when the print
// system could not print (after telling the user).
bool PrintChart(QWidget* owner, PrintSettings& printing, Prompts& prompts,
                const QString& documentName, const std::function<void(DrawingSurface&)>& paint,
                const QString& title = {});

}  // namespace termalis
