#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>

#include <functional>

#include "draw/DrawingSurface.h"
#include "platform/ChartExport.h"

class QCheckBox;
class QComboBox;
class QWidget;

namespace termalis {

class Prompts;

// The save dialog's filters of a chart export: PNG, SVG and PDF.
QStringList ChartExportFilters();

// The largest of the export dialog's sizes, in multiples of the window's.
inline constexpr int MaxExportSizeFactor = 4;

// "ExportSizeDialog", asked after the file: the size of the exported chart,
// the window's (1x) or 2x to 4x of it, each with its pixels (PNG) or points
// (PDF, SVG), and whether the title line goes above the chart (checked; not
// offered for a chart with no title).
class ExportSizeDialog : public QDialog {
  Q_OBJECT
public:
  ExportSizeDialog(QWidget* owner, ExportFormat format, int widthUnits, int heightUnits, const QString& title);
  // The size chosen, 1 to MaxExportSizeFactor times the window's.
  int sizeFactor() const;
  bool titleWanted() const;

private:
  void showSizes();

  ExportFormat format_;
  int widthUnits_, heightUnits_;
  QString title_;
  QComboBox* sizes_ = nullptr;
  QCheckBox* titled_ = nullptr;
};

// Asks for a file, then for its size and title line (ExportSizeDialog),
// and writes the chart of widthUnits x heightUnits units into it in the
// format of its extension, at the scale the tool uses when none is given
// times the size chosen, with `title` above it when wanted; then tells the
// user which file was written, or why none was. The dialog offers
// `suggested` (see Prompts::saveFileName). Returns true when the file was
// written.
bool ExportChartFromWindow(QWidget* owner, Prompts& prompts, int widthUnits, int heightUnits,
                           const std::function<void(DrawingSurface&)>& paint, const QString& suggested = {},
                           const QString& title = {});

// The file a save dialog offers for what is made of a climate: its name
// with that extension, in its folder ("/dados/SAO_PAULO.TRY", "pdf":
// "/dados/SAO_PAULO.pdf"); empty for none or standard input.
QString SuggestedFileName(const QString& climatePath, const QString& extension);

}  // namespace termalis
