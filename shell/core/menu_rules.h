#pragma once
// The main window's menu tree as data, with the rules that switch its items: which items follow the open
// projections and the modules active in projection 1, the captions of the recent-projection entries and
// the module items that the modules fill themselves. The window builds its menus from this table, keeps
// the item id in each action, and applies the rules after every command.

#include <map>
#include <string>
#include <vector>

#include "framework/gb_types.h"

enum class TMenuId : int {
  None = 0,
  // File
  File,
  NewPrj,
  OpenPrj,
  SavePrj,
  SavePrjAs,
  ClosePrj,
  Import,
  Export,
  Print,
  Exit_Menu,
  // Edit
  Edit,
  Copy,
  CopyAllEdit,
  PrjEdit,
  QmEdit,
  VKEdit,
  ZREdit,
  XwEdit,
  MTEdit,
  SMEdit,
  HVEdit,
  CSEdit,
  OQEdit,
  PAEdit,
  FsEdit,
  HREdit,
  ICEdit,
  ISEdit,
  PCEdit,
  BAEdit,
  // Display
  Display,
  QmDisplay,
  VKDisplay,
  ZRDisplay,
  XWDisplay,
  MTDisplay,
  SMDisplay,
  HVDisplay,
  JYDisplay,
  CSDisplay,
  OQDisplay,
  FSDisplay,
  BADisplay,
  HRDisplay,
  ICDisplay,
  ISDisplay,
  PCDisplay,
  // Tools
  Tools,
  Extract,
  Aggregate,
  ScenarioGenerator,
  UncertaintyAnalysis,
  AgUAMenuItem,
  MBBTransfer1,
  ScenarioGeneratorZuRN,
  HalvSchedMenuItem,
  // Options
  Options,
  Environment,
  XwOptions,
  // Window
  Window,
  ArrangeAll1,
  CloseAll1,
  // Help
  Help,
  Documentation,
  Updateapp,
  DownloadHelpFiles,
  About,
};

// Images of the 16-pixel image list that the menu uses.
enum TMenuImage : int {
  miNone = -1,
  miNew = 0,
  miClose = 1,
  miCopy = 2,
  miSave = 10,
  miExit = 14,
  miCopyAll = 15,
  miPrint = 16,
  miOpen = 18,
  miSaveAs = 19,
  miEnvironment = 21,
  miProjection = 22,
  miExtract = 23,
  miAggregate = 24,
  miUncertainty = 25,
  miScenario = 26,
  miImport = 27,
  miExport = 28,
  miTransfer = 31,
};

// The desktop's standard key for a command, which the window maps to the platform's own key sequence
// (New Ctrl+N, Open Ctrl+O, Save Ctrl+S, Print Ctrl+P, Close Ctrl+W, Help F1 on a Linux desktop).
enum class TStandardKey { None, New, Open, Save, Print, Close, Help };

// One entry of the menu tree, in menu order. A separator has the id None and its menu as parent.
struct TMenuEntry {
  TMenuId Id = TMenuId::None;
  TMenuId Parent = TMenuId::None;  // None: a menu of the menu bar
  int Text = 0;                    // language text of the caption; 0 = the fixed caption
  int BrandText = 0;               // a second text, shown in parentheses after the first
  const char* Fixed = "";          // fixed caption (not translated)
  int Image = miNone;
  bool Submenu = false;       // a menu of the menu bar, or a module's Display item (the module fills it)
  const char* Shortcut = "";  // key sequence in portable text ("Ctrl+C")
  TStandardKey Key = TStandardKey::None;  // the platform's standard key, besides Shortcut
};

// The whole tree: menus of the menu bar, then, under each, its items and separators in order.
const std::vector<TMenuEntry>& MainMenuEntries();
const TMenuEntry& MainMenuEntry(TMenuId id);
// The caption from the text table: text, or text " (" brand ")", or the fixed caption.
std::string MenuCaption(const TMenuEntry& entry);

// Module items handed to the modules (code 11) and opened through them (code 4): the Edit item and the
// Display item of module m; None where the module has none.
TMenuId ModuleEditItem(int m);
TMenuId ModuleDisplayItem(int m);
// The module whose editor an Edit item opens; 0 for other items.
int EditItemModule(TMenuId id);

// What the enabling rules look at.
struct TMenuRulesInput {
  int OpenProjections = 0;
  GB_TModSet ActiveInFirst;  // modules with status 1 in projection 1
  bool DocumentationExists = false;
  bool DisplayActive = false;  // a display page is docked in the active tab of the pager
};
// The state now: the table of open projections and the program folder.
TMenuRulesInput CurrentMenuRulesInput();
// The items the rules switch, with their new state; every other item keeps its state.
std::map<TMenuId, bool> MenuEnabling(const TMenuRulesInput& input);

// Caption of recent entry n: "&" n " " followed by the file name from its second-to-last separator.
std::string HistoryCaption(int n, const std::string& fileName);
// The captions of the recent entries 1.., stopping at the first empty one.
std::vector<std::string> HistoryCaptions();

// The help file whose presence enables Help > Documentation (relative to the program folder): the list of
// help sets that the help viewer reads.
constexpr const char* GB_HelpFileName = "Documentation\\AvailableEnglish.Help";
