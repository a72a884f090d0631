#pragma once
// The Display submenus as the planner walks them, and the window let settle after each step: each module's
// submenu, opened as the user opens it (its items may be made as it opens), and the enabled items at its
// leaves, each found again by its place.

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QRegularExpression>
#include <QString>
#include <ostream>
#include <string>
#include <vector>

#include "shell/core/menu_rules.h"

namespace shelltest {

// A caption as read, without its accelerator marks.
inline QString Plain(QString s) {
  s.remove(QRegularExpression(QStringLiteral("&(?!&)")));
  return s;
}

// Lets the posted layout requests, resizes and deletions (of closed pages) run.
inline void Settle() {
  for (int i = 0; i < 3; ++i) {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
  }
}

// A leaf item of a Display submenu: the positions of the items leading to it and its caption path.
struct TLeaf {
  std::vector<int> Path;
  std::string Name;
  QString Caption;
};

// Opens a menu as the user does (its items may be made as it opens) and walks it: the enabled leaf items
// into `leaves`, the disabled ones into `disabled`.
inline void CollectLeaves(QMenu* menu, std::vector<int> path, const std::string& name,
                          std::vector<TLeaf>& leaves, std::vector<std::string>& disabled) {
  emit menu->aboutToShow();
  const QList<QAction*> actions = menu->actions();
  for (int i = 0; i < actions.size(); ++i) {
    QAction* a = actions[i];
    if (a->isSeparator()) continue;
    std::vector<int> p = path;
    p.push_back(i);
    const std::string n = name + " > " + Plain(a->text()).toStdString();
    if (a->menu())
      CollectLeaves(a->menu(), p, n, leaves, disabled);
    else if (!a->isEnabled())
      disabled.push_back(n);
    else
      leaves.push_back({p, n, Plain(a->text())});
  }
}

// The item at `path`, each menu on the way opened as the user does; null when it is no longer there.
inline QAction* ItemAt(QMenu* menu, const TLeaf& leaf) {
  QAction* a = nullptr;
  for (int i : leaf.Path) {
    if (!menu) return nullptr;
    emit menu->aboutToShow();
    const QList<QAction*> actions = menu->actions();
    if (i >= actions.size()) return nullptr;
    a = actions[i];
    menu = a->menu();
  }
  return a;
}

// A module's Display submenu.
struct TModuleMenu {
  const char* Name;
  TMenuId Menu;
  bool HasDisplays = true;  // the health-system core has none: its submenu says so in an inactive item
};
inline void PrintTo(const TModuleMenu& m, std::ostream* os) {
  *os << m.Name;
}

inline const TModuleMenu kModuleMenus[] = {
    {"Demography", TMenuId::QmDisplay},     {"FamilyPlanning", TMenuId::VKDisplay},
    {"AIDSImpact", TMenuId::ZRDisplay},     {"PopulationImpact", TMenuId::XWDisplay},
    {"PMTCT", TMenuId::MTDisplay},          {"SafeMotherhood", TMenuId::SMDisplay},
    {"HIVVaccine", TMenuId::HVDisplay},     {"Allocation", TMenuId::JYDisplay},
    {"ChildSurvival", TMenuId::CSDisplay},  {"HealthSystemCore", TMenuId::OQDisplay, false},
    {"FiscalSpace", TMenuId::FSDisplay},    {"BottleneckAnalysis", TMenuId::BADisplay},
    {"HumanResources", TMenuId::HRDisplay}, {"InterventionCosting", TMenuId::ICDisplay},
    {"Infrastructure", TMenuId::ISDisplay}, {"ProgramCosting", TMenuId::PCDisplay},
};

}  // namespace shelltest
