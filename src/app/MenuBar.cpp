#include "app/MenuBar.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

#include "platform/DialogUnits.h"

namespace termalis {

void MenuBarModel::deleteAt(std::size_t position) {
  if (position < popups_.size()) popups_.erase(popups_.begin() + static_cast<long>(position));
}

QStringList MenuBarModel::titles() const {
  QStringList titles;
  for (const auto& popup : popups_) titles << popup.title;
  return titles;
}

namespace {

void Fill(QMenuBar* bar, const MenuPopup& popup, const std::function<void(int)>& onCommand) {
  QMenu* menu = bar->addMenu(popup.title);
  menu->setObjectName(QStringLiteral("menu") + QString(popup.title).remove('&'));
  for (const MenuCommand& item : popup.items) {
    if (item.text.isEmpty()) {
      menu->addSeparator();
      continue;
    }
    QAction* action = menu->addAction(item.text);
    action->setObjectName(ControlName("command", item.command));
    action->setData(item.command);
    const int command = item.command;
    QObject::connect(action, &QAction::triggered, menu, [onCommand, command] { onCommand(command); });
  }
}

}  // namespace

void MenuBarModel::show(QMainWindow& window, const std::function<void(int)>& onCommand) const {
  // A fresh bar each time: the old one, its menus and actions go with it.
  auto* bar = new QMenuBar(&window);
  bar->setNativeMenuBar(false);
  QMenuBar* corner = nullptr;
  for (const MenuPopup& popup : popups_) {
    if (popup.rightAligned) {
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
    delete old->cornerWidget(Qt::TopRightCorner);
  }
  window.setMenuBar(bar);
}

MenuPopup StartOptionsPopup() {
  return {QStringLiteral("&Opções"),
          {{QStringLiteral("P&MV..."), 20},
           {QStringLiteral("&Estratégias..."), 21},
           {QString(), 0},
           {QStringLiteral("&Sair"), 22}},
          false};
}

MenuPopup HelpPopup() { return {QStringLiteral("&Help"), {{QStringLiteral("&About"), 1099}}, true}; }

MenuPopup BioclimaticFilePopup() {
  return {QStringLiteral("&Arquivo"),
          {{QStringLiteral("Clima"), 202},
           {QStringLiteral("&Gerenciador de impressão"), 105},
           {QStringLiteral("&Escala de Impressão"), 106},
           {QStringLiteral("&Impressão"), 103},
           {QStringLiteral("&Sair"), 104}},
          false};
}

MenuPopup BioclimaticAnalysisPopup() {
  return {QStringLiteral("&Análise"), {{QStringLiteral("&Opções..."), 205}}, false};
}

MenuPopup BioclimaticResultsPopup() {
  return {QStringLiteral("&Resultados"),
          {{QStringLiteral("Zonas"), 203}, {QStringLiteral("Porcentagem"), 204}},
          false};
}

MenuPopup ComfortChartFilePopup() {
  return {QStringLiteral("&Arquivo"),
          {{QStringLiteral("&PMV"), 111},
           {QStringLiteral("&Gerenciador de Impressão"), 109},
           {QStringLiteral("Escala de Impressão"), 110},
           {QStringLiteral("&Impressão"), 107},
           {QStringLiteral("&Sair"), 108}},
          false};
}

MenuPopup ComfortEntryPopup() {
  return {QStringLiteral("&Entrada"),
          {{QStringLiteral("&Manual"), 2001}, {QStringLiteral("&Seleção"), 2002}},
          false};
}

}  // namespace termalis
