/*
 * Keeps a small tool window with a few lines of text and one button next to the window that holds
 * the chart. Each showLines call replaces the text, refits the window and shows it. The button is
 * only created here; its click is left to whoever takes it from whyButton.
 */
#include "bioclimatic/qt/NearestHourPanel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>

namespace termalis {

NearestHourPanel::NearestHourPanel(QWidget* chart) : QWidget(chart, Qt::Tool), chart_(chart) {
  setObjectName(QStringLiteral("nearestHour"));
  setWindowTitle(QStringLiteral("Hora mais próxima"));
  QPalette background = palette();
  background.setColor(QPalette::Window, Qt::white);
  setPalette(background);
  setAutoFillBackground(true);
  auto* layout = new QVBoxLayout(this);
  text_ = new QLabel(this);
  text_->setObjectName(QStringLiteral("nearestHourText"));
  text_->setTextFormat(Qt::PlainText);
  layout->addWidget(text_);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  why_ = new QPushButton(QStringLiteral("Por que esta zona?"), this);
  why_->setObjectName(QStringLiteral("whyZone"));
  why_->setAutoDefault(false);
  buttons->addWidget(why_);
  layout->addLayout(buttons);
  // The layout holds the window at its size hint, so it follows the length of the text and the
  // user cannot resize it.
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

void NearestHourPanel::showLines(const QStringList& lines) {
  lines_ = lines;
  text_->setText(lines.join(QLatin1Char('\n')));
  adjustSize();
  // The place is chosen only when the panel was hidden, so a panel the user has moved stays put
  // while its text changes. adjustSize comes first because width() is used below.
  if (!isVisible()) {
    // Beside the main window, on its right while the screen has room there.
    const QRect main = chart_->window()->frameGeometry();
    QPoint at = main.topRight() + QPoint(8, 0);
    if (const QScreen* screen = chart_->screen(); screen != nullptr) {
      const QRect room = screen->availableGeometry();
      // With a main window from x 700 to 1700, a panel 300 wide and a screen ending at 1919, 1708
      // + 300 is too far, so the panel goes to 700 - 300 - 8 = 392.
      if (at.x() + width() > room.right()) at.setX(std::max(room.left(), main.left() - width() - 8));
    }
    move(at);
  }
  show();
}

}  // namespace termalis
