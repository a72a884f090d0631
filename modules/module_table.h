#pragma once
// The fixed table of module handlers: which procedure answers each module id. The framework's router holds
// only a function table; this library fills it at start-up, so the framework never links the modules.
//
// A module that has not landed yet is answered by a stub that keeps its published contract: it answers 0
// to every code, creates and frees no data, never reports changed data, and answers code 15 with the
// module's dependency set. The stubs of the modules that take over the demography's calculation when they
// are active (family planning, HIV vaccine, child survival) answer "not active" instead: they refuse codes
// 3 and 9 after a warning naming the module, so a projection naming them opens without them and its
// demography is calculated.

#include "framework/gb_types.h"
#include "framework/router.h"

// Installs the handler of every module id into the router.
void InstallModuleTable();

// The dependency set module m publishes (answer to code 15): 8 {4}, 14 {12}, 15 {2}, 17 {16}, 18 {2, 16},
// 19 {2, 16}, 20 {16}, 21 {16}; empty for every other id.
GB_TModSet GetPublishedDependencies(int m);

// The stub handler of module m.
GB_TModuleHandler MakeStubModuleHandler(int m);

// True when module m's own handler is installed, false while a stub stands in for it (the main window
// then says that the module's editor is not available yet).
bool IsModuleLanded(int m);

// True for the modules whose stubs refuse to be active: 3, 13 and 15.
bool IsStubNeverActive(int m);
