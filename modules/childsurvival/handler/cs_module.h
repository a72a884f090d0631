#pragma once
// The child-survival module as the router sees it: module 15, data file ".CS". Everything the framework
// asks of it arrives as one call of CSModuleHandler: initialise and finalise the module, create (from the
// country tables), read, write and free the data object of a projection slot, open the editors, take a
// changed final year, language or module, answer whether the data changed, its dependency (the
// intervention list), and serve the simplified projection (fill a country's inputs, say whether the
// tables hold a country). It works only on single-year demography projections.
//
// The country selection form, the editing-mode dialog, the two editors and the display menu belong to the
// module's user-interface library; the handler reaches them through the hooks below, which that library
// installs at start-up. An unset hook shows nothing: the selection counts as cancelled, the dialog and
// the editors as closed. A projection whose demography names no country (it was not made from the
// country tables) takes its child-survival country from the selection, when it is opened and when child
// survival is added to it.

#include <functional>
#include <memory>

#include "framework/gb_types.h"

// The object that fills the child-survival Display submenu (made by the display library).
class CS_IDisplayMenu {
public:
  virtual ~CS_IDisplayMenu() = default;
  // Re-captions the items from the rebuilt indicator table.
  virtual void SetMenuNames() = 0;
};

// Modal results of the editors: open the expert editor next, or the quick-entry editor.
constexpr int CS_mrExpertEditor = 101;
constexpr int CS_mrQuickEditor = 102;

struct CS_TModuleUIHooks {
  // The country selection form, modal: true on OK with a country selected, its code in `code` (codes 3
  // and 9 of a projection without a country).
  std::function<bool(int& code)> SelectCountry;
  // The editing-mode dialog, modal: its modal result (2 = cancel).
  std::function<int()> ShowModeDialog;
  // The expert editor and the quick-entry editor of projection p, modal: their modal results.
  std::function<int(int p)> ShowExpertEditor;
  std::function<int(int p)> ShowQuickEditor;
  // Creates the display-menu object on the given Display menu item.
  std::function<std::unique_ptr<CS_IDisplayMenu>(void* displayItem)> CreateDisplayMenu;
};

// Installs the hooks (the application at start-up; tests). A default record removes them.
void SetCSModuleUIHooks(CS_TModuleUIHooks hooks);
const CS_TModuleUIHooks& GetCSModuleUIHooks();
// True while a display-menu object exists (code 11 made one, code 2 freed it).
bool CSDisplayMenuExists();

// The module's only entry for the router. Sets Msg.Result (0 done, 1 failed or refused).
void CSModuleHandler(GB_TModuleMsg& Msg);

// What the demography reads of child survival: the coverage base-year index of projection p (255, no
// year, when p has no child-survival data) and its mortality rates (rate 1 neonatal, 2 infant, 3 under
// five; 0 without data).
uint8_t GetCSCovBYIndexOrNone(int p);
double GetCSMROrNone(int p, int rate, int year);
