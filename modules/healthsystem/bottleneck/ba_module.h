#pragma once
// Bottleneck analysis as the router sees it: module 18. Codes: 1 empty the slots and fill the tables,
// 2 free the display-menu object and every data object, 3 create the data and read the ".BA" file over it,
// 4 open the editor once the health-system core's configuration has been entered, 7 write the file,
// 8 free the slot and move the later ones down, 9 create new data with the shipped tracer defaults (a
// second projection takes over projection 1's tracers), 11 make the display-menu object, 12 re-caption
// it, 13 report changed data, 14 clear the valid flag when the projection, the demography, the
// intervention list, family planning, AIDS impact, child survival or the health-system core changed, 15
// answer the dependency set {2, 16}.

#include <functional>
#include <memory>

#include "framework/gb_types.h"

// The module's Display submenu, made by the display library.
class BA_IDisplayMenu {
public:
  virtual ~BA_IDisplayMenu() = default;
  virtual void SetMenuNames() = 0;
};

struct BA_TModuleUIHooks {
  // Shows the editor of projection p modally; answers true when it closed with OK.
  std::function<bool(int p)> ShowEditor;
  std::function<std::unique_ptr<BA_IDisplayMenu>(void* displayItem)> CreateDisplayMenu;
};

void SetBAModuleUIHooks(BA_TModuleUIHooks hooks);
const BA_TModuleUIHooks& GetBAModuleUIHooks();
// The display-menu object while one exists; nullptr otherwise.
BA_IDisplayMenu* BADisplayMenu();

void BAModuleHandler(GB_TModuleMsg& Msg);

// What the editor's OK means to the projection: the data are marked changed, the modules of the
// projection told (code 14 with id 18), and the valid flag cleared.
void MarkBAChanged(int p);
