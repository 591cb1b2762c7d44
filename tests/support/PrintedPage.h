#pragma once

#include <QImage>
#include <QRect>

#include <functional>
#include <string>

class QPrinter;

namespace termalis::test {

// Points the printer at the PDF file `pdf`, runs `print` and renders the
// first page back with pdftoppm (package poppler-utils) at `dpi` dots per
// inch. A null image, with a test failure, when the page cannot be read.
QImage PrintedPage(QPrinter& printer, const std::string& pdf, const std::function<void()>& print,
                   int dpi);

// The extent of what is drawn on a printed page, in points: the page is
// rendered back at 72 dpi and its non-white pixels bounded.
QRect PrintedExtent(QPrinter& printer, const std::string& pdf, const std::function<void()>& print);

// The bounds of the pixels of the image that `select` picks.
QRect ExtentOf(const QImage& image, const std::function<bool(QRgb)>& select);

}  // namespace termalis::test
