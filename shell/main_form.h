#pragma once
// The main window: the menus with one Edit and one Display item per module, the three-panel status bar
// and the docking pager of the display pages. Creating it starts the program in the order the framework
// relies on (settings, language table, user data folder, status bar, modules, menus); destroying it
// finalises the modules, writes the settings and frees the language table. Its handlers are the entry
// points of the user's commands; the projection commands, the menu rules and the window arithmetic are
// the headless code of shell/core.
//
// Modules fill their own Display submenu when the window hands it to them (code 11): the Edit item is a
// QAction*, the Display item the QMenu* of the submenu.

#include <QMainWindow>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "shell/core/menu_rules.h"
#include "shell/core/projection_commands.h"

class QAction;
class QMenu;

namespace plat::qt {
class DisplayPager;
class QtApplicationLook;
class QtFileDialogs;
class QtMessagePresenter;
class StatusBar;
}  // namespace plat::qt

class TMainForm : public QMainWindow {
  Q_OBJECT
public:
  explicit TMainForm(const std::vector<std::string>& args = {}, QWidget* parent = nullptr);
  ~TMainForm() override;

  // False when the start-up failed and only File > Exit is offered.
  bool StartedUp() const { return startedUp_; }

  // Rebuilds captions, enabling and the recent entries.
  void SetMenus();
  // Takes the language of the settings at once, as the options' OK does: the dictionary read again, the
  // main menu and every module's menus rebuilt. False when the language's texts could not be read.
  bool TakeLanguage();
  TProjectionCommands& Commands() { return commands_; }

  // The action of a menu item (for a menu or submenu: its menu action); null when there is none.
  QAction* MenuAction(TMenuId id) const;
  // A menu of the menu bar or a module's Display submenu; null when there is none.
  QMenu* Menu(TMenuId id) const;
  // The recent-projection entries now in the File menu.
  const std::vector<QAction*>& HistoryActions() const { return fileHistoryMenu_; }
  plat::qt::DisplayPager* Pager() const { return pager_; }
  plat::qt::StatusBar* GBStatusBar() const { return statusBar_; }

  // What installs the module handlers at start-up: the module table and the modules' user-interface hooks.
  // Tests replace it to start with modules of their own.
  static std::function<void()>& ModuleInstaller();

  // First activation: the start page or the splash (once).
  void FormActivate();
  // The floating windows: visible top-level windows other than this one.
  std::vector<QWidget*> ListFloatingForms() const;
  void ArrangeAll1Click();
  void CloseAll1Click();

protected:
  bool event(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

private:
  void FormCreate(const std::vector<std::string>& args);
  void BuildMenus();
  void BuildStartupErrorMenu();
  void SetModuleMenuPointers();
  void SetFileHistoryMenu();
  // The entry's own shortcut and the platform's standard keys for its command.
  static void SetShortcuts(QAction* action, const TMenuEntry& e);
  // Print, Copy and Copy all enabled exactly while the active tab holds a display.
  void UpdateDisplayCommands();
  void MenuClick(TMenuId id);
  void ModuleEditClick(int module);
  void PrjEditClick();
  void PAEditClick();
  void EnvironmentClick();
  void XwOptionsClick();
  void RunTool(const std::function<void(QWidget*)>& form, bool closeProjectionsAfter, bool refreshAfter);
  void ShowStartPage();
  void ShowSplash();

  std::unique_ptr<plat::qt::QtApplicationLook> look_;
  std::unique_ptr<plat::qt::QtMessagePresenter> presenter_;
  std::unique_ptr<plat::qt::QtFileDialogs> fileDialogs_;
  plat::qt::StatusBar* statusBar_ = nullptr;
  plat::qt::DisplayPager* pager_ = nullptr;
  std::map<TMenuId, QAction*> actions_;
  std::map<TMenuId, QMenu*> menus_;
  std::map<QMenu*, QAction*> notAvailable_;  // placeholder entries of empty Display submenus
  QAction* historySeparator_ = nullptr;
  std::vector<QAction*> fileHistoryMenu_;
  TProjectionCommands commands_;
  bool startedUp_ = false;
  bool modulesInstalled_ = false;
  bool activated_ = false;
  bool firstActivationDone_ = false;
};
