#pragma once
// The demography module as the router sees it: module 1. Everything the framework asks of it arrives as
// one call of QMModuleHandler: initialise and finalise the module, create, read, write and free the data
// object of a projection slot, open the editor, take a changed final year, language or module, answer
// whether the data changed, build the Display submenu, fill the inputs from the simplified-projection
// tables and import another projection's demography data.
//
// The editor and the display menu belong to the module's user-interface libraries; the handler reaches them
// through the hooks below, which those libraries install at start-up. An unset hook does nothing, so the
// handler runs headless. The inputs from the simplified-projection country tables are built by the
// module's table library (LoadTarnquilQMData) for codes 9 and 16.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "framework/gb_types.h"
#include "platform/core/array.h"

class QM_ECompanionInvalid;

// Labels of the five-year age groups [1..18]: " 0-4", " 5-9", " 10-14 " ... " 75-79 ", " 80+ " and the
// total label (language text 309, cut to 12 characters) in 18. Shared by the editors, the pyramid and the
// fertility-pattern charts.
extern plat::Array<std::string> QMAgeGroupLabels;

// The object that fills the demography Display submenu (made by the display library).
class QM_IDisplayMenu {
public:
  virtual ~QM_IDisplayMenu() = default;
  // Re-captions the category submenus and their items from the rebuilt indicator table.
  virtual void SetMenuNames() = 0;
};

struct QM_TModuleUIHooks {
  // Shows the demography edit menu for projection p modally.
  std::function<void(int p)> ShowEditMenu;
  // Creates the display-menu object on the given Display menu item.
  std::function<std::unique_ptr<QM_IDisplayMenu>(void* displayItem)> CreateDisplayMenu;
};

// Installs the hooks (the application at start-up; tests). A default record removes them.
void SetQMModuleUIHooks(QM_TModuleUIHooks hooks);
const QM_TModuleUIHooks& GetQMModuleUIHooks();
// True while a display-menu object exists (code 11 made one, code 2 freed it).
bool QMDisplayMenuExists();

// The module's only entry for the router. Sets Msg.Result (0 done, 1 failed) as the router's contract says.
void QMModuleHandler(GB_TModuleMsg& Msg);

// Start-up work of code 1: QMFolder, chart options, age-group labels, indicator table, the HIV part of the
// projection and the reader of older data files.
void InitQMModule();
void InitQMAgeGroupLabels();
// Finalisation step of code 2: nothing to do.
void DoneQMModule();

// The years of projection p's demography data (the shared years after the first projection is read);
// false when slot p holds no data.
bool GetQMSharedYears(int p, int& FirstYear, int& FinalYear);

// Writes projection p's data file and companion to `name` (code 7, and the import's save of the own file).
// A failure is told to the user (the file that could not be written, or that the projection holds values
// that are not finite numbers) and answers false, the files saved before and the changed flag staying as
// they were; on success the name becomes the projection's file name and the changed flag is cleared.
bool QMSaveDataFile(int p, const std::string& name);

// The message shown when a data file's companion is cut short or holds values that are not numbers.
std::string QMCompanionFaultText(const QM_ECompanionInvalid& e);

// The message shown when a data file's years differ from the shared years: the file name without its
// folder, text 493, the years now held by projection p, text 494 and the shared years.
std::string QMYearsDifferText(const std::string& fileName, int p);
