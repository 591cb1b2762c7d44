#include "platform/WindowExport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "platform/ChartExport.h"
#include "platform/Prompts.h"
#include "platform/WaitCursor.h"

namespace termalis {

QStringList ChartExportFilters() {
  return {QStringLiteral("Imagem PNG (*.png)"), QStringLiteral("Desenho SVG (*.svg)"),
          QStringLiteral("Documento PDF (*.pdf)")};
}

bool ExportChartFromWindow(QWidget* owner, Prompts& prompts, int widthUnits, int heightUnits,
                           const std::function<void(DrawingSurface&)>& paint, const QString& suggested) {
  const auto target = prompts.saveFileName(owner, QStringLiteral("Exportar Carta"), ChartExportFilters(), suggested);
  if (!target || target->isEmpty()) return false;
  const std::string path = QFile::encodeName(*target).toStdString();
  ExportResult written;
  if (const auto format = ExportFormatOfPath(path)) {
    WaitCursor busy;
    const double scale = DefaultExportScale(*format);
    written = ExportChart(path, *format, widthUnits, heightUnits, scale, scale, paint);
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
  return climate.absoluteDir().filePath(climate.completeBaseName() + QLatin1Char('.') + extension);
}

}  // namespace termalis
