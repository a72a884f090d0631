#pragma once
// The population-impact module as the router sees it: module 5. It loads the sector dictionary at start-up
// and remembers the user's choice at shutdown, creates, reads, writes and frees each projection's data
// object, opens the editor, builds the Display submenu and offers the module's one option: the choice
// between the standard and the country-variant sector dictionary, while no projection holds
// population-impact data.
//
// The dictionary's path is kept in HALVORIN.INI, section "XW_SETTINGS", key "KESSO Data Dct". At start-up
// the per-user settings file is read first, then the program folder's, then the default (program folder
// + "XW/XWDATA.DCT") stands; the first of them that loads is used. At shutdown the loaded dictionary's path
// is written to the per-user file (unless that file is read-only).
//
// The editor, the display menu and the dictionary-choice dialog belong to the module's user-interface
// library; the handler reaches them through the hooks below, which that library installs at start-up. An
// unset hook does nothing, so the handler runs headless.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/gb_types.h"

// The object that fills the population-impact Display submenu (made by the display library).
class XW_IDisplayMenu {
public:
  virtual ~XW_IDisplayMenu() = default;
  // Re-captions the sector and indicator items after the dictionary was read again in a new language.
  virtual void SetMenuNames() = 0;
  // Builds the items afresh after the user chose another dictionary, whose sectors and indicators may
  // differ from those the menu was built from.
  virtual void RebuildMenu() = 0;
};

struct XW_TModuleUIHooks {
  // Shows the population-impact editor launcher for projection p modally.
  std::function<void(int p)> ShowEditor;
  // Creates the display-menu object on the given Display menu item.
  std::function<std::unique_ptr<XW_IDisplayMenu>(void* displayItem)> CreateDisplayMenu;
  // Shows the dictionary-choice dialog modally (it works through XWDctChoiceItem and XWChooseDct).
  std::function<void()> ShowDctChoice;
};

// Installs the hooks (the application at start-up; tests). A default record removes them.
void SetXWModuleUIHooks(XW_TModuleUIHooks hooks);
const XW_TModuleUIHooks& GetXWModuleUIHooks();
// True while a display-menu object exists (code 11 made one, code 2 freed it).
bool XWDisplayMenuExists();

// The module's only entry for the router. Sets Msg.Result (0 done, 1 failed or refused).
void XWModuleHandler(GB_TModuleMsg& Msg);

// ---- The dictionary's path
// The shipped dictionary of a choice item (0 the standard one, 1 the country variant) in the program
// folder's "XW" folder.
std::string XWShippedDctPath(int item);
// The paths start-up tries, in order: the per-user settings' value, the program folder's value and the
// default, each once; empty values left out.
std::vector<std::string> XWStartupDctPaths();
// Loads the first of XWStartupDctPaths that can be read; false when none can (each failure was shown).
bool LoadXWDctAtStartup();
// Writes the loaded dictionary's path to the per-user settings file; nothing when no dictionary is loaded,
// there is no settings folder or the file is read-only.
void WriteXWDctPath();

// ---- The dictionary choice
// The item of the loaded dictionary: 0 when its file name is "XWDATA.DCT" (any case), else 1.
int XWDctChoiceItem();
// Loads the shipped dictionary of the item (also when it is the one loaded), and has the display menu
// follow it. When it cannot be read (its message shown) the dictionary loaded before stays; false then.
bool XWChooseDct(int item);
