/*
 * Turns a paint callback into a PNG, PDF or SVG file in two stages. WriteExport checks the target,
 * lets a render function fill a byte array in memory, and only then writes and renames a temporary
 * file. Render and RenderPdfPages are the two render functions; both draw through PaintOnWhite and
 * return a reason on failure or nothing on success. That reason, or the system's error text, ends
 * up in the message of the ExportResult.
 */
#include "platform/ChartExport.h"

#include <QBuffer>
#include <QByteArray>
#include <QFileInfo>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgGenerator>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>

#include "common/FileTargets.h"
#include "common/SystemError.h"
#include "platform/PainterSurface.h"

namespace termalis {
namespace {

QString ToQString(const std::string& text) { return QString::fromStdString(text); }

// Callers pass the path as the user gave it, not the resolved one, so the message names what was
// asked for.
ExportResult Failure(const std::string& path, const std::string& reason) {
  return {false, "Não foi possível gravar o arquivo " + path + ": " + reason};
}

// The background is filled before scaling, so its size is worked out in device units: 600 x 480
// units at scale 2 fill 1200 x 960. The fill is also what gives a new QImage its first defined
// pixels. The scale stays on the painter afterwards, so a caller that paints again must save and
// restore around this.
void PaintOnWhite(QPainter& painter, int width, int height, double sx, double sy,
                  const std::function<void(DrawingSurface&)>& paint) {
  painter.fillRect(QRectF(0, 0, width * sx, height * sy), Qt::white);
  painter.scale(sx, sy);
  PainterSurface surface(painter);
  paint(surface);
}

// The chart's bytes in the format, drawn in memory; the reason otherwise.
std::optional<std::string> Render(ExportFormat format, int widthUnits, int heightUnits, double scaleX,
                                  double scaleY, const std::function<void(DrawingSurface&)>& paint,
                                  QByteArray& bytes) {
  const QSizeF size(widthUnits * scaleX, heightUnits * scaleY);
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  switch (format) {
    case ExportFormat::Png: {
      // toSize() rounds to the nearest whole pixel: 600 units at scale 0.001 make 0.6 and give 1
      // pixel, at 0.0005 they make 0.3 and give 0, which is refused.
      const QSize pixels = size.toSize();
      if (pixels.width() < 1 || pixels.height() < 1) {
        return "a escala deixa a imagem com " + std::to_string(pixels.width()) + " x " +
               std::to_string(pixels.height()) + " pixels; use uma escala maior";
      }
      QImage image(pixels, QImage::Format_RGB32);
      // QImage shows a failed allocation by being null; it does not throw.
      if (image.isNull()) {
        return "memória insuficiente para uma imagem de " + std::to_string(pixels.width()) + " x " +
               std::to_string(pixels.height()) + " pixels";
      }
      QPainter painter(&image);
      PaintOnWhite(painter, widthUnits, heightUnits, scaleX, scaleY, paint);
      // Drawing has to be finished before the image is read for saving.
      painter.end();
      if (!image.save(&buffer, "PNG")) return "a imagem PNG não pôde ser gerada";
      break;
    }
    case ExportFormat::Pdf: {
      QPdfWriter writer(&buffer);
      writer.setResolution(72);  // one device unit is one point
      // The page takes the size of the chart: 600 x 480 units at scale 2 give 1200 x 960 points.
      // Page size and margins are set before begin(), which opens the first page with them.
      writer.setPageSize(QPageSize(size, QPageSize::Point));
      writer.setPageMargins(QMarginsF(0, 0, 0, 0));
      writer.setTitle(QStringLiteral("Termalis"));
      QPainter painter;
      if (!painter.begin(&writer)) return "o documento PDF não pôde ser gerado";
      PaintOnWhite(painter, widthUnits, heightUnits, scaleX, scaleY, paint);
      if (!painter.end()) return "o documento PDF não pôde ser gerado";
      break;
    }
    case ExportFormat::Svg: {
      QSvgGenerator generator;
      generator.setOutputDevice(&buffer);
      generator.setSize(size.toSize());
      // The SVG size is in whole units but the view box keeps the fraction: 301 units at 1.5 give
      // a size of 452 and a view box of 451.5, so the drawing's own coordinates are not rounded.
      generator.setViewBox(QRectF(QPointF(0, 0), size));
      generator.setTitle(QStringLiteral("Termalis"));
      QPainter painter;
      if (!painter.begin(&generator)) return "o desenho SVG não pôde ser gerado";
      PaintOnWhite(painter, widthUnits, heightUnits, scaleX, scaleY, paint);
      // The document is completed in end(), so its result counts as much as that of begin().
      if (!painter.end()) return "o desenho SVG não pôde ser gerado";
      break;
    }
  }
  buffer.close();
  if (bytes.isEmpty()) return "nada foi gerado";
  return std::nullopt;
}

}  // namespace

std::optional<ExportFormat> ExportFormatOfPath(const std::string& path) {
  // suffix() is what follows the last dot, so "chart.v2.PDF" counts as PDF; a name without a dot
  // gives an empty suffix and no format.
  const QString suffix = QFileInfo(ToQString(path)).suffix().toLower();
  if (suffix == "png") return ExportFormat::Png;
  if (suffix == "pdf") return ExportFormat::Pdf;
  if (suffix == "svg") return ExportFormat::Svg;
  return std::nullopt;
}

double DefaultExportScale(ExportFormat format) { return format == ExportFormat::Png ? 1 : 2; }

namespace {

std::optional<std::string> RenderPdfPages(int pages, int widthUnits, int heightUnits,
                                          const std::function<void(DrawingSurface&, int)>& paint,
                                          QByteArray& bytes) {
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QPdfWriter writer(&buffer);
  writer.setResolution(72);  // one device unit is one point
  writer.setPageSize(QPageSize(QPageSize::A4));
  writer.setPageMargins(QMarginsF(0, 0, 0, 0));
  writer.setTitle(QStringLiteral("Termalis"));
  const QSizeF page = QPageSize(QPageSize::A4).size(QPageSize::Point);
  // The two scales are separate so that the units fill the page both ways: A4 is 595 x 842 points,
  // so 1190 x 1684 units give 0.5 each. Other proportions are stretched, and neither count of
  // units may be 0.
  const double sx = page.width() / widthUnits, sy = page.height() / heightUnits;
  QPainter painter;
  if (!painter.begin(&writer)) return "o documento PDF não pôde ser gerado";
  for (int n = 0; n < pages; ++n) {
    // begin() has already opened the first page, so a new one is asked for only from the second
    // on.
    if (n > 0 && !writer.newPage()) return "o documento PDF não pôde ser gerado";
    // PaintOnWhite multiplies the painter's scale; without save and restore a page scale of 0.5
    // would become 0.25 on the second page.
    painter.save();
    PaintOnWhite(painter, widthUnits, heightUnits, sx, sy, [&](DrawingSurface& surface) { paint(surface, n); });
    painter.restore();
  }
  if (!painter.end()) return "o documento PDF não pôde ser gerado";
  buffer.close();
  if (bytes.isEmpty()) return "nada foi gerado";
  return std::nullopt;
}

ExportResult WriteExport(const std::string& path, const std::function<std::optional<std::string>(QByteArray&)>& render) {
  // The target is looked at before anything is drawn: only an ordinary file
  // (or none yet) is written, through its links.
  Target target;
  if (!ResolveTarget(path, target)) return Failure(path, SystemErrorText(errno));
  if (target.kind == TargetKind::Directory) return Failure(path, SystemErrorText(EISDIR));
  if (target.kind != TargetKind::Regular && target.kind != TargetKind::Missing) {
    return Failure(path, NotRegularReason(target.status.st_mode));
  }
  // Replacing a file by rename needs write permission on its folder, not on the file itself, so a
  // read-only chart would be overwritten without this test. AT_EACCESS tests with the effective
  // user and group.
  if (target.kind == TargetKind::Regular &&
      ::faccessat(AT_FDCWD, target.path.c_str(), W_OK, AT_EACCESS) != 0) {
    return Failure(path, SystemErrorText(errno));
  }

  QByteArray bytes;
  // A failed drawing returns here, before any temporary exists.
  if (auto problem = render(bytes)) return Failure(path, *problem);

  // The whole chart goes to a temporary beside the target, every write and
  // the flush checked, and takes the target's name only when complete: a
  // full disk leaves the chart written before as it was, and no litter.
  const std::string folder = FolderOf(target.path);
  RemoveStaleTemporaries(folder);
  TemporaryFile temporary;
  // A replaced file passes on its permission bits, without the file type: 0100640 gives 0640.
  const mode_t mode = target.kind == TargetKind::Regular ? (target.status.st_mode & 07777) : NewFileMode();
  // The chain stops at the first step that fails, so errno still belongs to that step. The fsync
  // comes before the rename, so that the target's name is not given to data still waiting to be
  // written.
  if (!temporary.create(folder, mode) ||
      !WriteAll(temporary.fd(), std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size()))) ||
      ::fsync(temporary.fd()) != 0) {
    return Failure(path, SystemErrorText(errno));
  }
  if (target.kind == TargetKind::Regular &&
      (target.status.st_uid != ::geteuid() || target.status.st_gid != ::getegid())) {
    // Root replacing a user's chart gives the new one the same owner.
    [[maybe_unused]] const int kept = ::fchown(temporary.fd(), target.status.st_uid, target.status.st_gid);
  }
  if (!temporary.replace(target.path) || !temporary.close()) return Failure(path, SystemErrorText(errno));
  return {};
}

}  // namespace

ExportResult ExportChart(const std::string& path, ExportFormat format, int widthUnits,
                         int heightUnits, double scaleX, double scaleY,
                         const std::function<void(DrawingSurface&)>& paint) {
  // The lambda may capture by reference because WriteExport calls it before returning.
  return WriteExport(path, [&](QByteArray& bytes) {
    return Render(format, widthUnits, heightUnits, scaleX, scaleY, paint, bytes);
  });
}

ExportResult ExportPdfPages(const std::string& path, int pages, int widthUnits, int heightUnits,
                            const std::function<void(DrawingSurface&, int)>& paint) {
  return WriteExport(path, [&](QByteArray& bytes) { return RenderPdfPages(pages, widthUnits, heightUnits, paint, bytes); });
}

}  // namespace termalis
