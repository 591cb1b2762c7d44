/*
 * Prints to a PDF, has pdftoppm render it to a PNG beside it, and loads that image; the extent
 * functions then reduce it to the bounding box of the chosen pixels.
 */
#include "support/PrintedPage.h"

#include <QColor>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

namespace termalis::test {

QImage PrintedPage(QPrinter& printer, const std::string& pdf, const std::function<void()>& print,
                   int dpi) {
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(QString::fromStdString(pdf));
  print();
  const QString pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
  EXPECT_FALSE(pdftoppm.isEmpty()) << "pdftoppm (package poppler-utils) is needed to read the page";
  if (pdftoppm.isEmpty()) return {};
  const QString stem = QString::fromStdString(pdf + ".page");
  QProcess render;
  // With -singlefile only the first page is rendered, to the stem plus ".png" without a page
  // number, the name loaded below.
  render.start(pdftoppm, {"-r", QString::number(dpi), "-png", "-singlefile", QString::fromStdString(pdf), stem});
  EXPECT_TRUE(render.waitForFinished(30000) && render.exitCode() == 0) << render.readAllStandardError().toStdString();
  QImage page(stem + ".png");
  EXPECT_FALSE(page.isNull());
  return page;
}

QRect PrintedExtent(QPrinter& printer, const std::string& pdf, const std::function<void()>& print) {
  // At 72 dpi one pixel is one PDF point.
  return ExtentOf(PrintedPage(printer, pdf, print, 72), [](QRgb p) { return p != qRgb(255, 255, 255); });
}

QRect ExtentOf(const QImage& image, const std::function<bool(QRgb)>& select) {
  QRect extent;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      // Uniting with the null start gives the pixel itself: (2,3) and (5,4) yield QRect(2, 3, 4,
      // 2), no match a null rectangle.
      if (select(image.pixel(x, y))) extent |= QRect(x, y, 1, 1);
    }
  }
  return extent;
}

}  // namespace termalis::test
