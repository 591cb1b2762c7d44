#pragma once

// A chart or report written by a window, set against the one termalis-cli
// writes for the same input.

#include <QImage>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <string>

#include "platform/ChartExport.h"
#include "support/TestFiles.h"

namespace termalis::test {

// The PDF with its creation date (the one thing its inputs do not give) blanked.
inline std::string WithoutCreationDate(std::string pdf) {
  const std::string key = "/CreationDate (";
  for (std::size_t at = pdf.find(key); at != std::string::npos; at = pdf.find(key, at + key.size())) {
    const std::size_t end = pdf.find(')', at + key.size());
    if (end == std::string::npos) break;
    pdf.erase(at + key.size(), end - at - key.size());
  }
  return pdf;
}

// Runs the tool with the words; fails the test unless it ends with 0.
inline void RunTool(const QString& program, const QStringList& words) {
  QProcess tool;
  tool.start(program, words);
  ASSERT_TRUE(tool.waitForFinished(60000)) << program.toStdString() << " did not finish";
  ASSERT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
}

// A PNG by its pixels, an SVG byte for byte, a PDF byte for byte but for its date.
inline void ExpectSameChartFile(const std::string& fromWindow, const std::string& fromTool, ExportFormat format) {
  const std::string window = ReadFileBytes(fromWindow), tool = ReadFileBytes(fromTool);
  ASSERT_FALSE(window.empty()) << fromWindow << " is empty or missing";
  switch (format) {
    case ExportFormat::Png: {
      const QImage a(QString::fromStdString(fromWindow)), b(QString::fromStdString(fromTool));
      ASSERT_FALSE(a.isNull()) << fromWindow << " is no PNG";
      EXPECT_EQ(a.size(), b.size());
      EXPECT_TRUE(a.convertToFormat(QImage::Format_RGB32) == b.convertToFormat(QImage::Format_RGB32))
          << "the pixels differ";
      break;
    }
    case ExportFormat::Svg:
      EXPECT_EQ(window.rfind("<?xml", 0), 0u);
      EXPECT_NE(window.find("<svg"), std::string::npos);
      EXPECT_TRUE(window == tool) << "the SVG (" << window.size() << " bytes) differs from the tool's ("
                                  << tool.size() << " bytes)";
      break;
    case ExportFormat::Pdf:
      EXPECT_EQ(window.rfind("%PDF", 0), 0u);
      EXPECT_TRUE(WithoutCreationDate(window) == WithoutCreationDate(tool))
          << "the PDF (" << window.size() << " bytes) differs from the tool's (" << tool.size() << " bytes)";
      break;
  }
}

}  // namespace termalis::test
