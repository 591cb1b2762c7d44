#include "app/StartPicture.h"

#include <QLinearGradient>
#include <QPainter>

#include <memory>

#include "platform/PainterSurface.h"
#include "psychro/ChartGrid.h"
#include "psychro/Psychro.h"

// The icon lives in a static library's resources, which must be registered by hand.
static void RegisterResources() { Q_INIT_RESOURCE(termalis); }

namespace termalis {

QPixmap StartPicture() {
  QPixmap picture(600, 475);
  QPainter painter(&picture);
  QLinearGradient sky(0, 0, 0, 475);
  sky.setColorAt(0, QColor(236, 243, 250));
  sky.setColorAt(1, QColor(255, 255, 255));
  painter.fillRect(picture.rect(), sky);

  // The chart the program is about, drawn faintly to the right.
  auto tables = std::make_unique<ChartGridTables>();
  ComputeChartGridTables(*tables, StandardPressurePa);
  painter.save();
  painter.setOpacity(0.35);
  painter.translate(110, 150);
  painter.scale(0.78, 0.78);
  // The chart alone, without its pressure label and the curves' tops.
  painter.setClipRect(QRectF(22, 30, 600, 360));
  {
    PainterSurface surface(painter);
    DrawChartGrid(surface, *tables, 101);
  }
  painter.restore();

  painter.setPen(QColor(30, 60, 110));
  QFont title(QStringLiteral("DejaVu Serif"));
  title.setPixelSize(54);
  title.setBold(true);
  painter.setFont(title);
  painter.drawText(QRect(0, 20, 600, 70), Qt::AlignHCenter | Qt::AlignVCenter,
                   QStringLiteral("Termalis 1.5"));
  QFont subtitle(QStringLiteral("DejaVu Serif"));
  subtitle.setPixelSize(18);
  painter.setFont(subtitle);
  painter.drawText(QRect(0, 88, 600, 30), Qt::AlignHCenter,
                   QStringLiteral("Carta bioclimática e conforto térmico"));
  QFont team(QStringLiteral("DejaVu Sans"));
  team.setPixelSize(14);
  painter.setFont(team);
  painter.setPen(QColor(70, 70, 70));
  painter.drawText(QRect(0, 440, 590, 24), Qt::AlignRight | Qt::AlignVCenter,
                   QStringLiteral("Equipe Termalis"));
  painter.end();
  return picture;
}

QIcon ProgramIcon() {
  static const bool registered = (RegisterResources(), true);
  (void)registered;
  return QIcon(QStringLiteral(":/PMV.svg"));
}

}  // namespace termalis
