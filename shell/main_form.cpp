/*
 * Runs the main window: it starts the program up, builds the menus from a table and sends each
 * command to its handler. The constructor installs the dialogs and hooks, then BuildMenus creates
 * the actions and FormCreate loads settings, texts and modules. A click goes through MenuClick to
 * the projection commands, to a module as a message, or to a form, often through RunTool. SetMenus
 * brings captions, enabling and the file history up to date with the current state. startedUp_
 * tells whether the start succeeded, and closing the window depends on it.
 */
#include "shell/main_form.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>

#include "framework/dialogs.h"
#include "framework/language.h"
#include "framework/presenters.h"
#include "framework/projection_file.h"
#include "framework/router.h"
#include "framework/settings.h"
#include "modules/module_table.h"
#include "shell/core/not_available.h"
#include "shell/core/window_arrange.h"
#include "shell/launch_hooks.h"
#include "shell/menu_icons.h"
#include "shell/prj_mng_form.h"
#include "shell/prj_sel_form.h"
#include "shell/splash_form.h"
#include "shell/start_form.h"
#include "shell/title_name_form.h"
#include "ui/app_look.h"
#include "ui/language_look.h"
#include "ui/pager.h"
#include "ui/qt_presenters.h"
#include "ui/qt_text.h"
#include "ui/status_bar.h"

using plat::qt::ToQString;
using M = TMenuId;

// Presenters, file dialogs and look are installed before FormCreate, since a failing start already
// has to show messages. The menus must exist by then too, because SetMenus and
// SetModuleMenuPointers look their actions up.
TMainForm::TMainForm(const std::vector<std::string>& args, QWidget* parent)
    : QMainWindow(parent),
      look_(std::make_unique<plat::qt::QtApplicationLook>()),
      presenter_(std::make_unique<plat::qt::QtMessagePresenter>()),
      fileDialogs_(std::make_unique<plat::qt::QtFileDialogs>()) {
  setWindowTitle(QStringLiteral("Halvorin"));
  resize(1024, 720);
  presenter_->SetMainWindow(this);
  presenter_->SetProjectionChooser([this](const GB_TProjectionChoiceRequest& r, int& row) {
    return ChooseProjectionWithForm(r, this, row);
  });
  SetGBMessagePresenter(presenter_.get());
  SetGBFileDialogs(fileDialogs_.get());
  SetGBApplicationLook(look_.get());
  plat::qt::InstallQtNumberSeparators();

  statusBar_ = new plat::qt::StatusBar(this);
  setStatusBar(statusBar_);
  pager_ = new plat::qt::DisplayPager(this);
  pager_->setAutoFillBackground(true);
  QPalette white = pager_->palette();
  white.setColor(QPalette::Window, Qt::white);
  pager_->setPalette(white);
  setCentralWidget(pager_);
  // Print, Copy and Copy all follow the page in the active tab.
  connect(pager_, &QTabWidget::currentChanged, this, [this] { UpdateDisplayCommands(); });

  TProjectionCommandHooks hooks;
  hooks.ShowProjectionManager = [this](int p) {
    TPrjMngForm form(this, p);
    form.exec();
  };
  hooks.AskProjectionTitle = [this](int p, std::string& title) {
    TGBTitleNameForm form(this, p);
    if (form.exec() != QDialog::Accepted) return false;
    title = form.GetProjTitle();
    return true;
  };
  hooks.CloseAllDisplays = [this] { CloseAll1Click(); };
  hooks.SetMenus = [this] { SetMenus(); };
  hooks.ProjectionRenamed = [this](int p) { pager_->ProjectionRenamed(p); };
  commands_.SetHooks(std::move(hooks));

  BuildMenus();
  FormCreate(args);
}

// Each step builds on the ones before: settings exist before the pager and status bar are
// registered, texts before the first caption, installed modules before InitAllModules. A throw or
// a false answer from InitAllModules leaves startedUp_ false, and the window then offers only the
// error menu.
void TMainForm::FormCreate(const std::vector<std::string>& args) {
  startedUp_ = false;
  std::string error;
  try {
    CreateGBVariables(args);
    SetGBDSMainPager(pager_);
    fileHistoryMenu_.clear();
    // A missing dictionary leaves every text empty; the program still starts.
    plat::qt::LoadLanguageTexts();
    CheckUserDataDir();
    SetGBStatusBar(statusBar_);
    SetStatusBarText(GetStr(1491));
    ModuleInstaller()();
    // Kept apart from startedUp_, so that the destructor finalizes the modules even when
    // InitAllModules fails.
    modulesInstalled_ = true;
    if (InitAllModules()) {
      SetMenus();
      SetModuleMenuPointers();
      startedUp_ = true;
    }
  } catch (const std::exception& e) {
    error = e.what();
  } catch (...) {
    error = "?";
  }
  if (!startedUp_) {
    // In plain words: the dictionary may be what failed.
    GBMessageDlg("A critical startup error has occurred, you may want to reinstall Halvorin.", "Error",
                 GB_mkOk);
    BuildStartupErrorMenu();
    // The exception's own text follows the plain message; an InitAllModules that answered false
    // leaves it empty and only one message is shown.
    if (!error.empty()) GBMessageDlg(error, "Error", GB_mkOk);
  }
}

// Answers a reference to one shared function, so assigning to it before a window is constructed
// changes what FormCreate installs.
std::function<void()>& TMainForm::ModuleInstaller() {
  static std::function<void()> installer = [] {
    InstallModuleTable();
    InstallModuleUIHooks();
  };
  return installer;
}

// Takes down in roughly the reverse order of the start: pages, modules, settings, texts, and the
// presenters last, so that they are still installed during the earlier steps.
TMainForm::~TMainForm() {
  // Floating pages and dialogs go first: they may still reach the modules.
  delete pager_;
  // SetMenus and UpdateDisplayCommands test this pointer, so a late call finds no pager instead of
  // a deleted one.
  pager_ = nullptr;
  // An exception leaving a destructor would end the program before the settings are written.
  try {
    if (modulesInstalled_) FinalizeAllModules();
  } catch (...) {
  }
  SetGBStatusBar(nullptr);
  if (GBVariablesExist()) {
    SetGBDSMainPager(nullptr);
    FreeGBVariables();  // writes the INI file
  }
  FreeStrFile();
  SetGBApplicationLook(nullptr);
  SetGBFileDialogs(nullptr);
  SetGBMessagePresenter(nullptr);
}

// ---------------------------------------------------------------------------------------------------------
// Menus

void TMainForm::BuildMenus() {
  QMenuBar* bar = menuBar();
  bar->clear();
  actions_.clear();
  menus_.clear();
  notAvailable_.clear();
  fileHistoryMenu_.clear();
  historySeparator_ = nullptr;
  bool afterPrint = false;
  // The table must list a submenu before its entries: menus_.at throws for a parent not yet
  // created. An entry with Id None is a separator and needs a parent.
  for (const TMenuEntry& e : MainMenuEntries()) {
    QMenu* parent = e.Parent == M::None ? nullptr : menus_.at(e.Parent);
    if (e.Id == M::None) {
      QAction* separator = parent->addSeparator();
      if (afterPrint && !historySeparator_) historySeparator_ = separator;
      continue;
    }
    afterPrint = afterPrint || e.Id == M::Print;
    QAction* action = nullptr;
    if (e.Submenu) {
      // Created without text; captions from the dictionary come later from SetMenus, and only
      // entries with Text 0 get their fixed text here.
      QMenu* menu = parent ? parent->addMenu(QString()) : bar->addMenu(QString());
      menus_[e.Id] = menu;
      action = menu->menuAction();
    } else {
      action = parent->addAction(QString());
      connect(action, &QAction::triggered, this, [this, id = e.Id] { MenuClick(id); });
    }
    action->setData(static_cast<int>(e.Id));
    if (e.Text == 0) action->setText(QString::fromUtf8(e.Fixed));
    if (e.Image != miNone) action->setIcon(MenuIcon(e.Image));
    SetShortcuts(action, e);
    actions_[e.Id] = action;
  }
  // A module that leaves its Display submenu empty shows one inactive entry there, saying why.
  for (int m = 1; m <= GB_MaxModules; ++m) {
    QMenu* menu = Menu(ModuleDisplayItem(m));
    if (!menu) continue;
    connect(menu, &QMenu::aboutToShow, this, [this, menu, m] {
      // The slot is created null on the first opening and held by reference, so the assignments
      // below update the map. One action with the placeholder in place means still empty (1 > 1 is
      // false); two mean a real entry has come and the placeholder goes.
      QAction*& placeholder = notAvailable_[menu];
      const bool filled = menu->actions().size() > (placeholder ? 1 : 0);
      if (filled && placeholder) {
        menu->removeAction(placeholder);
        delete placeholder;
        placeholder = nullptr;
      } else if (!filled && !placeholder) {
        placeholder = menu->addAction(ToQString(EmptyDisplayMenuText(m)));
        placeholder->setEnabled(false);
      }
    });
  }
}

void TMainForm::BuildStartupErrorMenu() {
  menuBar()->clear();
  // With actions_ empty, SetMenus returns at once and leaves this menu alone.
  actions_.clear();
  menus_.clear();
  notAvailable_.clear();
  historySeparator_ = nullptr;
  QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
  QAction* exit = file->addAction(QStringLiteral("&Exit"));
  connect(exit, &QAction::triggered, this, &QWidget::close);
}

void TMainForm::SetShortcuts(QAction* action, const TMenuEntry& e) {
  QList<QKeySequence> keys;
  // An entry's own key and the platform's standard keys add up; keyBindings may give several for
  // one command, and an entry with neither gets no shortcut.
  if (*e.Shortcut) keys << QKeySequence(QString::fromLatin1(e.Shortcut));
  static const std::map<TStandardKey, QKeySequence::StandardKey> kStandard = {
      {TStandardKey::New, QKeySequence::New},     {TStandardKey::Open, QKeySequence::Open},
      {TStandardKey::Save, QKeySequence::Save},   {TStandardKey::Print, QKeySequence::Print},
      {TStandardKey::Close, QKeySequence::Close}, {TStandardKey::Help, QKeySequence::HelpContents}};
  if (const auto it = kStandard.find(e.Key); it != kStandard.end())
    keys << QKeySequence::keyBindings(it->second);
  // Every key is the main window's own (Qt::WindowShortcut, the default). A display page floated out of the
  // window is a tool window of it, and Qt keeps the keys of the window a tool window belongs to working
  // there, so Ctrl+N and Ctrl+W reach the program from a floating table too. While a modal dialog is up
  // (a page's Configure, an editor) no key of the menus acts: Ctrl+W must not close the projection the
  // dialog is working on. An application-wide key would, as soon as a list of the dialog is dropped down.
  if (!keys.isEmpty()) action->setShortcuts(keys);
}

QAction* TMainForm::MenuAction(TMenuId id) const {
  const auto it = actions_.find(id);
  return it == actions_.end() ? nullptr : it->second;
}

QMenu* TMainForm::Menu(TMenuId id) const {
  const auto it = menus_.find(id);
  return it == menus_.end() ? nullptr : it->second;
}

// Renews captions, enabling and the history list without rebuilding the menus, so it can run again
// after a command or a language change.
void TMainForm::SetMenus() {
  if (actions_.empty()) return;  // the start-up error menu
  for (const TMenuEntry& e : MainMenuEntries()) {
    if (e.Id == M::None || e.Text == 0) continue;
    if (QAction* a = MenuAction(e.Id)) a->setText(ToQString(MenuCaption(e)));
  }
  if (!GBVariablesExist()) return;
  TMenuRulesInput input = CurrentMenuRulesInput();
  input.DisplayActive = pager_ && pager_->ActiveDisplay() != nullptr;
  for (const auto& [id, on] : MenuEnabling(input))
    if (QAction* a = MenuAction(id)) a->setEnabled(on);
  for (int m = 1; m <= GB_MaxModules; ++m) {
    // Menu answers null for a module without a Display submenu, and null is never a key, so find
    // then misses; a slot may also hold null while the submenu has entries.
    const auto it = notAvailable_.find(Menu(ModuleDisplayItem(m)));
    if (it != notAvailable_.end() && it->second) it->second->setText(ToQString(EmptyDisplayMenuText(m)));
  }
  SetFileHistoryMenu();
}

// A lighter update than SetMenus for a change of tab: only the three commands that act on the
// active page.
void TMainForm::UpdateDisplayCommands() {
  const bool display = pager_ && pager_->ActiveDisplay() != nullptr;
  for (M id : {M::Print, M::Copy, M::CopyAllEdit})
    if (QAction* a = MenuAction(id)) a->setEnabled(display);
}

void TMainForm::SetFileHistoryMenu() {
  QMenu* file = Menu(M::File);
  QAction* exit = MenuAction(M::Exit_Menu);
  if (!file || !exit) return;
  // The old items are deleted, not only removed, since the File menu owns them and they would pile
  // up with each refresh.
  for (QAction* a : fileHistoryMenu_) {
    file->removeAction(a);
    delete a;
  }
  fileHistoryMenu_.clear();
  const std::vector<std::string> captions = HistoryCaptions();
  for (size_t i = 0; i < captions.size(); ++i) {
    auto* a = new QAction(ToQString(captions[i]), file);
    const int n = static_cast<int>(i) + 1;
    a->setProperty("history", n);
    connect(a, &QAction::triggered, this, [this, n] { commands_.HistoryItemClick(n); });
    // Inserting each before Exit keeps the order: two captions give item 1, item 2, the separator,
    // Exit.
    file->insertAction(exit, a);
    fileHistoryMenu_.push_back(a);
  }
  if (!captions.empty()) {
    auto* separator = new QAction(file);
    separator->setSeparator(true);
    file->insertAction(exit, separator);
    fileHistoryMenu_.push_back(separator);
  }
}

// Hands over the modules' menu places as untyped pointers, indexed from 1 by module number; a
// module without an item gets null. The edits are QAction, the displays QMenu, and whoever reads
// them must cast to those types.
void TMainForm::SetModuleMenuPointers() {
  plat::Array<void*> edits(1, GB_MaxModules, nullptr);
  plat::Array<void*> displays(1, GB_MaxModules, nullptr);
  for (int m = 1; m <= GB_MaxModules; ++m) {
    edits[m] = MenuAction(ModuleEditItem(m));
    displays[m] = Menu(ModuleDisplayItem(m));
  }
  CreateModuleDisplayMenus(edits, displays);
}

// ---------------------------------------------------------------------------------------------------------
// Commands

void TMainForm::MenuClick(TMenuId id) {
  // Exceptions never reach the event loop: a command that raised is reported and the program goes on.
  try {
    TShellLaunchHooks& tools = ShellLaunchHooks();
    const TShellLaunchHooks& own = ShellOwnForms();
    // The shell's own commands always have a form: the one installed, else the shell's.
    const auto shellForm = [](const TShellLaunchHooks::Form& installed, const TShellLaunchHooks::Form& form) {
      return installed ? installed : form;
    };
    if (const int module = EditItemModule(id)) {
      ModuleEditClick(module);
      return;
    }
    switch (id) {
      case M::NewPrj:
        commands_.NewPrjClick();
        break;
      case M::OpenPrj:
        commands_.OpenPrjClick();
        break;
      case M::SavePrj:
        commands_.SavePrjClick();
        break;
      case M::SavePrjAs:
        commands_.SavePrjAsClick();
        break;
      case M::ClosePrj:
        commands_.ClosePrjClick();
        break;
      case M::Import:
        RunTool(shellForm(tools.Import, own.Import), false, true);
        break;
      case M::Export:
        RunTool(shellForm(tools.Export, own.Export), false, false);
        break;
      case M::Print:
        if (GB_IDisplayPage* page = pager_->ActiveDisplay()) page->Print();
        break;
      case M::Exit_Menu:
        // Leads to closeEvent, so Exit asks the same questions as the window's close button.
        close();
        break;
      case M::Copy:
        if (GB_IDisplayPage* page = pager_->ActiveDisplay()) page->Copy();
        break;
      case M::CopyAllEdit:
        if (GB_IDisplayPage* page = pager_->ActiveDisplay()) page->CopyAll();
        break;
      case M::PrjEdit:
        PrjEditClick();
        break;
      case M::PAEdit:
        PAEditClick();
        break;
      case M::Extract:
        RunTool(tools.Extract, true, false);
        break;
      case M::Aggregate:
        RunTool(tools.Aggregate, true, false);
        break;
      case M::ScenarioGenerator:
        RunTool(tools.ScenarioGenerator, true, false);
        break;
      case M::UncertaintyAnalysis:
        RunTool(tools.UncertaintyAnalysis, false, false);
        break;
      case M::AgUAMenuItem:
        RunTool(tools.AggregateUncertainty, false, false);
        break;
      case M::MBBTransfer1:
        RunTool(tools.MBBTransfer, false, true);
        break;
      case M::ScenarioGeneratorZuRN:
        RunTool(tools.ScenarioGeneratorZuRN, false, false);
        break;
      case M::HalvSchedMenuItem:
        RunTool(tools.Scheduler, false, false);
        break;
      case M::Environment:
        EnvironmentClick();
        break;
      case M::XwOptions:
        XwOptionsClick();
        break;
      case M::ArrangeAll1:
        ArrangeAll1Click();
        break;
      case M::CloseAll1:
        CloseAll1Click();
        break;
      case M::Documentation:
        RunTool(shellForm(tools.Documentation, own.Documentation), false, false);
        break;
      case M::Updateapp:
        RunTool(shellForm(tools.UpdateProgram, own.UpdateProgram), false, false);
        break;
      case M::DownloadHelpFiles:
        RunTool(shellForm(tools.DownloadHelpFiles, own.DownloadHelpFiles), false, false);
        break;
      case M::About: {
        TSplashForm about(this, false);
        about.exec();
        break;
      }
      default:
        break;
    }
  } catch (const std::exception& e) {
    GBMessageDlg(e.what(), GetStr(1360), GB_mkOk);
  }
}

// closeProjectionsAfter closes all open projections and implies the refresh that refreshAfter asks
// for alone. An unset form only brings the not-available notice and skips both.
void TMainForm::RunTool(const std::function<void(QWidget*)>& form, bool closeProjectionsAfter,
                        bool refreshAfter) {
  if (!form) {
    ShowNotAvailableYet();
    return;
  }
  // The tools that open projections of their own close them again, also when the form raised.
  struct After {
    TMainForm* self;
    bool close, refresh;
    ~After() {
      // A second exception while the form's own is unwinding would end the program, so failures
      // here are swallowed and the form's exception still reaches MenuClick.
      try {
        if (close) CloseAllProjections();
        if (close || refresh) {
          UpdatePrjStatusPanel();
          self->SetMenus();
        }
      } catch (...) {
      }
    }
  } after{this, closeProjectionsAfter, refreshAfter};
  form(this);
}

void TMainForm::ModuleEditClick(int module) {
  // A module whose own handler has not landed has no editor to open.
  if (!IsModuleLanded(module)) {
    ShowNotAvailableYet();
    return;
  }
  int p = 0;
  if (!SelectProjection(false, p)) return;
  GB_TModuleMsg msg;
  // The numbers are cast to a byte, so module and projection numbers must stay within 0 to 255.
  msg.ModID = static_cast<uint8_t>(module);
  msg.Code = mcEdit;
  msg.Proj = static_cast<uint8_t>(p);
  SendModuleMessage(msg);
}

void TMainForm::PrjEditClick() {
  int p = 0;
  if (SelectProjection(false, p)) {
    TPrjMngForm form(this, p);
    form.exec();
  }
  // Runs whether or not the form was opened or confirmed.
  SetMenus();
  UpdatePrjStatusPanel();
}

void TMainForm::PAEditClick() {
  const auto& form = ShellLaunchHooks().ProgramAreas;
  if (!form) {
    ShowNotAvailableYet();
    return;
  }
  int p = 0;
  if (SelectProjection(false, p)) form(this, p);
}

// The options form answers whether the user confirmed; only then is the language loaded again. An
// installed hook takes precedence over the shell's own dialog.
void TMainForm::EnvironmentClick() {
  const auto& installed = ShellLaunchHooks().Options;
  const auto& options = installed ? installed : ShellOwnForms().Options;
  if (!options(this)) return;
  TakeLanguage();
}

// The order matters: the old texts are taken before FreeStrFile drops them, and the new ones
// loaded before menus, listeners and open displays are renewed. The answer says whether loading
// succeeded; the renewal happens either way.
bool TMainForm::TakeLanguage() {
  plat::qt::TextsBefore before;
  before.Take();
  FreeStrFile();
  const bool loaded = plat::qt::LoadLanguageTexts();
  SetMenus();
  NotifyLanguageChanged();
  // Open displays follow: each is drawn again in the new language, its configuration dialog with it.
  pager_->LanguageChanged(&before);
  return loaded;
}

void TMainForm::XwOptionsClick() {
  if (!IsModuleLanded(GB_ModPopImpact)) {
    ShowNotAvailableYet();
    return;
  }
  GB_TModuleMsg msg;
  msg.ModID = GB_ModPopImpact;
  msg.Code = mcXWOptions;
  SendModuleMessage(msg);
}

// ---------------------------------------------------------------------------------------------------------
// Windows

std::vector<QWidget*> TMainForm::ListFloatingForms() const {
  std::vector<QWidget*> forms;
  for (QWidget* w : QApplication::topLevelWidgets()) {
    // Of the visible top-level windows two kinds stay: pages the pager reports as floating, and
    // ordinary windows without a parent.
    if (w == this || !w->isVisible()) continue;
    // Floating display pages belong to this window (tool windows, kept above it); other windows with an
    // owner are its dialogs.
    if (!pager_->IsFloating(w) && (w->windowType() != Qt::Window || w->parentWidget() != nullptr))
      continue;  // dialogs, menus, tips, splash
    forms.push_back(w);
  }
  return forms;
}

void TMainForm::ArrangeAll1Click() {
  const std::vector<QWidget*> forms = ListFloatingForms();
  if (forms.empty()) {
    GBMessageDlg(GetStr(2756), GetStr(1494), GB_mkOk);
    return;
  }
  TArrangeFrame frame;
  frame.MainWidth = frameGeometry().width();
  frame.MainHeight = frameGeometry().height();
  // Top-level windows are placed in screen coordinates, so the pager's corner is mapped to the
  // screen.
  const QPoint origin = pager_->mapToGlobal(QPoint(0, 0));
  frame.ClientX = origin.x();
  frame.ClientY = origin.y();
  frame.TabHeight = pager_->TabHeight();
  const std::vector<TWindowRect> places = ArrangeWindows(static_cast<int>(forms.size()), frame);
  for (size_t k = 0; k < forms.size(); ++k) {
    const TWindowRect& r = places[k];
    forms[k]->setGeometry(r.Left, r.Top, r.Width, r.Height);
  }
}

void TMainForm::CloseAll1Click() {
  // Walks a list taken beforehand, so closing a window does not disturb the loop.
  for (QWidget* w : ListFloatingForms()) {
    if (pager_->IsFloating(w))
      pager_->ClosePage(w);
    else
      w->close();
  }
  // The number of tabs is read once, so the loop ends after that many calls even if a page stays
  // open.
  for (int n = pager_->count(); n > 0; --n) pager_->ClosePage(pager_->currentWidget());
}

bool TMainForm::event(QEvent* event) {
  // The first activation, or the first showing where no window manager activates windows.
  if ((event->type() == QEvent::WindowActivate || event->type() == QEvent::Show) && !activated_) {
    // Set before the timer fires, so a Show followed by WindowActivate queues FormActivate only
    // once.
    activated_ = true;
    // After the activation has been handled: the start page runs a modal loop of its own.
    QTimer::singleShot(0, this, [this] { FormActivate(); });
  }
  return QMainWindow::event(event);
}

void TMainForm::FormActivate() {
  if (firstActivationDone_) return;
  // Setting both flags lets a direct call count as the first activation and keeps later events
  // from queueing another.
  activated_ = firstActivationDone_ = true;
  // A start that failed before the settings were created shows neither splash nor start page.
  if (!GBVariablesExist()) return;
  if (GetGBShowStartUP() != 0)
    ShowStartPage();
  else
    ShowSplash();
}

void TMainForm::ShowSplash() {
  // Shown without waiting; it hides itself and the window owns it.
  auto* splash = new TSplashForm(this, true);
  splash->show();
  splash->repaint();
}

void TMainForm::ShowStartPage() {
  // The splash first, for its three seconds, then the start page.
  {
    TSplashForm splash(this, true);
    splash.exec();
  }
  TGBStartForm start(this, commands_, [this] { SetMenus(); });
  start.exec();
}

// A start that failed closes without asking; otherwise CanCloseProgram decides. If that raises,
// the message is shown and the window stays open.
void TMainForm::closeEvent(QCloseEvent* event) {
  bool close = true;
  try {
    close = !startedUp_ || commands_.CanCloseProgram();
  } catch (const std::exception& e) {
    GBMessageDlg(e.what(), GetStr(1360), GB_mkOk);
    close = false;
  }
  if (close)
    event->accept();
  else
    event->ignore();
}
