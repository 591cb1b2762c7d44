#include "platform/ChartExport.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgGenerator>

#include <cerrno>

#include "common/SystemError.h"
#include "platform/PainterSurface.h"

namespace termalis {
namespace {

QString ToQString(const std::string& text) { return QString::fromStdString(text); }

// Why the file could not be written, as far as the file system tells.
std::string WriteFailure(const std::string& path) {
  QFile probe(ToQString(path));
  std::string reason = "não foi possível gravar";
  if (QFileInfo(probe).isDir()) {
    reason = SystemErrorText(EISDIR);
  } else if (!probe.open(QIODevice::WriteOnly | QIODevice::Append)) {
    reason = probe.errorString().toStdString();
  }
  return "Não foi possível gravar o arquivo " + path + ": " + reason;
}

void PaintOnWhite(QPainter& painter, int width, int height, double sx, double sy,
                  const std::function<void(DrawingSurface&)>& paint) {
  painter.fillRect(QRectF(0, 0, width * sx, height * sy), Qt::white);
  painter.scale(sx, sy);
  PainterSurface surface(painter);
  paint(surface);
}

}  // namespace

std::optional<ExportFormat> ExportFormatOfPath(const std::string& path) {
  const QString suffix = QFileInfo(ToQString(path)).suffix().toLower();
  if (suffix == "png") return ExportFormat::Png;
  if (suffix == "pdf") return ExportFormat::Pdf;
  if (suffix == "svg") return ExportFormat::Svg;
  return std::nullopt;
}

ExportResult ExportChart(const std::string& path, ExportFormat format, int widthUnits,
                         int heightUnits, double scaleX, double scaleY,
                         const std::function<void(DrawingSurface&)>& paint) {
  ExportResult result;
  const QString file = ToQString(path);
  const QSizeF size(widthUnits * scaleX, heightUnits * scaleY);
  if (QFileInfo(file).isDir()) {
    return {false, "Não foi possível gravar o arquivo " + path + ": " + SystemErrorText(EISDIR)};
  }
  switch (format) {
    case ExportFormat::Png: {
      QImage image(size.toSize(), QImage::Format_RGB32);
      if (image.isNull()) return {false, "Imagem grande demais para " + path};
      QPainter painter(&image);
      PaintOnWhite(painter, widthUnits, heightUnits, scaleX, scaleY, paint);
      painter.end();
      if (!image.save(file, "PNG")) return {false, WriteFailure(path)};
      break;
    }
    case ExportFormat::Pdf: {
      QPdfWriter writer(file);
      writer.setResolution(72);  // one device unit is one point
      writer.setPageSize(QPageSize(size, QPageSize::Point));
      writer.setPageMargins(QMarginsF(0, 0, 0, 0));
      writer.setTitle(QStringLiteral("Termalis"));
      QPainter painter;
      if (!painter.begin(&writer)) return {false, WriteFailure(path)};
      PaintOnWhite(painter, widthUnits, heightUnits, scaleX, scaleY, paint);
      if (!painter.end()) return {false, WriteFailure(path)};
      break;
    }
    case ExportFormat::Svg: {
      QSvgGenerator generator;
      generator.setFileName(file);
      generator.setSize(size.toSize());
      generator.setViewBox(QRectF(QPointF(0, 0), size));
      generator.setTitle(QStringLiteral("Termalis"));
      QPainter painter;
      if (!painter.begin(&generator)) return {false, WriteFailure(path)};
      PaintOnWhite(painter, widthUnits, heightUnits, scaleX, scaleY, paint);
      if (!painter.end()) return {false, WriteFailure(path)};
      break;
    }
  }
  if (!QFileInfo(file).isFile() || QFileInfo(file).size() == 0) return {false, WriteFailure(path)};
  return result;
}

}  // namespace termalis
