#include "app/MenuBar.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

#include "platform/DialogUnits.h"

namespace termalis {

// Later popups move down one place, so the order of calls matters. From Opções, Help: deleteAt(1),
// two appends and deleteAt(0) leave just the two appended popups.
void MenuBarModel::deleteAt(std::size_t position) {
  if (position < popups_.size()) popups_.erase(popups_.begin() + static_cast<long>(position));
}

QStringList MenuBarModel::titles() const {
  QStringList titles;
  for (const auto& popup : popups_) titles << popup.title;
  return titles;
}

// The model is changed too, so that the next show() keeps the state. Separators carry command 0,
// which no real command uses.
void MenuBarModel::setEnabled(QMainWindow& window, int command, bool enabled) {
  for (auto& popup : popups_) {
    for (auto& item : popup.items) {
      if (item.command == command) item.enabled = enabled;
    }
  }
  // The bars shown before this one have left the window already.
  for (QAction* action : window.findChildren<QAction*>(ControlName("command", command))) {
    // The search is recursive, so it also reaches actions in the corner bar.
    action->setEnabled(enabled);
  }
}

namespace {

// Adds one popup to the given bar, which may be the main bar or the corner one.
void Fill(QMenuBar* bar, const MenuPopup& popup, const std::function<void(int)>& onCommand) {
  QMenu* menu = bar->addMenu(popup.title);
  // Works on a copy because remove() edits in place: "&Ajuda" would give "menuAjuda".
  menu->setObjectName(QStringLiteral("menu") + QString(popup.title).remove('&'));
  for (const MenuCommand& item : popup.items) {
    if (item.text.isEmpty()) {
      menu->addSeparator();
      continue;
    }
    QAction* action = menu->addAction(item.text);
    action->setObjectName(ControlName("command", item.command));
    action->setData(item.command);
    action->setEnabled(item.enabled);
    // Only the ability to be ticked comes from the model, not the tick itself, so a rebuilt bar
    // shows such items off.
    action->setCheckable(item.checkable);
    const int command = item.command;
    // Both values are captured by copy because the connection outlives this call and the caller's
    // function object. With the menu as context, the connection ends when the menu is destroyed.
    QObject::connect(action, &QAction::triggered, menu, [onCommand, command] { onCommand(command); });
  }
}

}  // namespace

// Popups keep their list order within each bar, but right-aligned ones go to the corner wherever
// they stand in the list.
void MenuBarModel::show(QMainWindow& window, const std::function<void(int)>& onCommand) const {
  // A fresh bar each time: the old one, its menus and actions go with it.
  auto* bar = new QMenuBar(&window);
  bar->setNativeMenuBar(false);
  QMenuBar* corner = nullptr;
  for (const MenuPopup& popup : popups_) {
    if (popup.rightAligned) {
      // Made for the first right-aligned popup and shared by any others; without one, the new bar
      // gets no corner widget.
      if (corner == nullptr) {
        corner = new QMenuBar(bar);
        corner->setNativeMenuBar(false);
        corner->setObjectName(QStringLiteral("rightMenuBar"));
      }
      Fill(corner, popup, onCommand);
    } else {
      Fill(bar, popup, onCommand);
    }
  }
  if (corner != nullptr) bar->setCornerWidget(corner, Qt::TopRightCorner);
  // QMainWindow hands the old bar's corner widget on to the new bar; the old
  // help menu must go with its bar.
  if (auto* old = qobject_cast<QMenuBar*>(window.menuWidget())) {
    // Must come before setMenuBar, which does the handing on. On the first show there may be no
    // old bar, and the cast then gives null.
    delete old->cornerWidget(Qt::TopRightCorner);
  }
  // The window takes ownership of the new bar and disposes of the old one.
  window.setMenuBar(bar);
}

MenuPopup StartOptionsPopup() {
  return {QStringLiteral("&Opções"),
          {{QStringLiteral("P&MV..."), ComfortCommand},
           {QStringLiteral("&Estratégias..."), BioclimaticCommand},
           {QString(), 0},
           {QStringLiteral("&Sair"), ExitCommand},
           {QString(), 0},
           {QStringLiteral("Conforto pelas &Normas..."), StandardComfortCommand}},
          false};
}

// The one popup here set apart at the right. It still takes an ordinary position in the list, so
// deleteAt counts it like the others.
MenuPopup HelpPopup() { return {QStringLiteral("&Help"), {{QStringLiteral("&About"), AboutCommand}}, true}; }

MenuPopup BioclimaticFilePopup() {
  return {QStringLiteral("&Arquivo"),
          {{QStringLiteral("Clima"), ClimateCommand},
           {QStringLiteral("&Gerenciador de impressão"), BioclimaticPrinterSetupCommand},
           {QStringLiteral("&Escala de Impressão"), BioclimaticPrintScaleCommand},
           {QStringLiteral("&Impressão"), BioclimaticPrintCommand},
           {QStringLiteral("&Sair"), LeaveBioclimaticCommand},
           {QString(), 0},
           {QStringLiteral("E&xportar Carta..."), BioclimaticExportCommand}},
          false};
}

MenuPopup BioclimaticAnalysisPopup() {
  return {QStringLiteral("&Análise"), {{QStringLiteral("&Opções..."), PlotOptionsCommand}}, false};
}

MenuPopup BioclimaticResultsPopup() {
  return {QStringLiteral("&Resultados"),
          // The items added after the first two have letters of their own.
          {{QStringLiteral("Zonas"), ZonesCommand},
           {QStringLiteral("Porcentagem"), PercentageCommand},
           // Greyed out until a climate is loaded.
           {QStringLiteral("&Relatório..."), ReportCommand, false},
           {QStringLiteral("&Conforto Adaptativo..."), AdaptiveComfortCommand, false},
           // On: the hours in each cell of the chart instead of the dots.
           {QStringLiteral("&Densidade de Horas"), DensityCommand, true, true},
           {QStringLiteral("&Tabelas..."), ZoneTablesCommand, false},
           {QStringLiteral("Zoneamento &Bioclimático..."), ZoningCommand, false},
           // A second climate over the first, in the first's mode.
           {QStringLiteral("Co&mparar Climas..."), CompareClimatesCommand, false}},
          false};
}

MenuPopup ComfortChartFilePopup() {
  return {QStringLiteral("&Arquivo"),
          {{QStringLiteral("&PMV"), ComfortRegionCommand},
           {QStringLiteral("&Gerenciador de Impressão"), ComfortPrinterSetupCommand},
           {QStringLiteral("Escala de Impressão"), ComfortPrintScaleCommand},
           {QStringLiteral("&Impressão"), ComfortPrintCommand},
           {QStringLiteral("&Sair"), LeaveComfortChartCommand},
           {QString(), 0},
           {QStringLiteral("E&xportar Carta..."), ComfortExportCommand},
           // The standard's zone over the chart's, from its dialog.
           {QStringLiteral("Conforto pelas &Normas..."), ComfortChartStandardCommand}},
          false};
}

MenuPopup ComfortEntryPopup() {
  return {QStringLiteral("&Entrada"),
          {{QStringLiteral("&Manual"), ManualEntryCommand}, {QStringLiteral("&Seleção"), SelectionEntryCommand}},
          false};
}

}  // namespace termalis
