#pragma once

#include <QStringList>
#include <QWidget>

class QLabel;
class QPushButton;

namespace termalis {

// The details of the plotted hour nearest a click, in a small window of
// their own beside the main window: the chart's fixed window has no room
// for them that its own texts, the density scale or the read-out do not
// use. Its button "Por que esta zona?" asks the chart for the classifier's
// tests.
class NearestHourPanel : public QWidget {
  Q_OBJECT
public:
  // A tool window of `chart`, hidden until shown with texts.
  explicit NearestHourPanel(QWidget* chart);

  // Shows the lines (when and zone first), beside the chart's main window.
  void showLines(const QStringList& lines);
  QStringList lines() const { return lines_; }
  QPushButton* whyButton() const { return why_; }

private:
  QWidget* chart_;
  QLabel* text_ = nullptr;
  QPushButton* why_ = nullptr;
  QStringList lines_;
};

}  // namespace termalis
