#pragma once
// The health-system core as the router sees it: module 16. Codes: 1 clear the table and fill the name
// tables, 2 free every object and the display-menu object, 3 create the data with the default staff and
// facility types and the delivery-channel mapping and read the ".OQ" file over it, 4 open the
// configuration editor, 7 write the file, 8 free the slot and move the later ones down, 9 create new data,
// 10 follow a changed final year, 11 make the (empty) display-menu object, 12 re-caption it, 13 report
// changed data, 14 clear the valid flag when the projection, the demography or family planning changed.
// The core answers no dependency set.

#include <functional>
#include <string>
#include <vector>

#include "framework/gb_types.h"

// The module's Display submenu: one item per indicator of section 1 of the indicator table, which holds
// none, so the submenu stays empty.
class OQ_TDsMenuObject {
public:
  explicit OQ_TDsMenuObject(void* DisplayMenu);
  void SetMenuNames();
  void* displayMenu = nullptr;
  std::vector<std::string> ItemNames;  // captions of the items made (none)
};

struct OQ_TModuleUIHooks {
  // Shows the configuration editor of projection p modally.
  std::function<void(int p)> ShowEditor;
};

void SetOQModuleUIHooks(OQ_TModuleUIHooks hooks);
const OQ_TModuleUIHooks& GetOQModuleUIHooks();
// The display-menu object while one exists (code 11 made it, code 2 freed it); nullptr otherwise.
const OQ_TDsMenuObject* OQDisplayMenu();

void OQModuleHandler(GB_TModuleMsg& Msg);

// What an editor does after it changed the core of projection p: marks the data changed, tells the
// modules of the projection (code 14 with id 16) so that those depending on the core calculate again, and
// clears the valid flag.
void MarkOQChanged(int p);

// The health-system modules wait for the core's configuration: before an editor of projection p, or the
// displays of projections 1..n, open, it must have been entered. Not a fault but a step the planner has not
// taken yet, so the message (text 2968; or 2969 naming the first projection without it) comes as
// information. True when the configuration is there.
bool OQConfigEnteredForEditor(int p);
bool OQConfigEnteredForDisplays(int n);
