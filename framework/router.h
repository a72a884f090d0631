#pragma once
// The module message router. The framework, the main window and the tools reach a module only through its
// handler: one call with a GB_TModuleMsg record whose Code says what is asked. The router maps a module id
// to its handler through a fixed table that modules/module_table installs at start-up (the framework does
// not link the modules), and sends one code to every module or to the modules active in a projection.
//
// Every handler keeps this contract: it sets Result to 0 on entry; for work that can fail it sets Result
// to 1 first and back to 0 only on success; it reports its own failures to the user before answering 1;
// codes 3 and 9 leave the slot without data when they answer 1; code 8 always moves the later slots down.
// A handler acts only on the codes it lists and leaves Result at 0 for any other.

#include <cstdint>
#include <functional>
#include <string>

#include "framework/gb_types.h"
#include "platform/core/array.h"

using GB_TModuleHandler = std::function<void(GB_TModuleMsg&)>;

// What code 11 hands each module: its Edit and Display menu items, opaque to the framework.
struct GB_TMenuItemPair {
  void* EditItem = nullptr;
  void* DisplayItem = nullptr;
};

// True for the ids that name a module: 1..5, 8 and 12..22.
bool IsGBModuleId(int id);

// Installs the handler of module id (an id without a module raises plat::ERangeError); an empty handler
// removes it. Done once at start-up by the module table; tests install fakes.
void SetModuleHandler(int id, GB_TModuleHandler handler);
// Removes every handler.
void ClearModuleHandlers();
bool HasModuleHandler(int id);

// Calls the handler of Msg.ModID. For an id without a module (or without an installed handler) nothing is
// called and Msg stays as it is. Afterwards, also when the handler raised (the exception passes on), the
// status text is reset to the idle text (text 1491).
void SendModuleMessage(GB_TModuleMsg& Msg);

// Code 1 to ids 1..22 in order; False when any module answered 1 (all are still asked).
bool InitAllModules();
// Code 2 to ids 1..22.
void FinalizeAllModules();
// Code 12 to ids 1..22.
void NotifyLanguageChanged();
// Code 11 to ids 1..22, Data pointing to (EditItems[id], DisplayItems[id]); both arrays are [1..22].
void CreateModuleDisplayMenus(const plat::Array<void*>& EditItems, const plat::Array<void*>& DisplayItems);
// Code 10 for slot p to every module active in p.
void NotifyFinalYearChanged(int p);
// Code 14 for slot p, Data pointing to the changed module's id (0 = the whole projection), to every module
// active in p, the changed module included.
void NotifyModuleChanged(int p, int id);
// True when slot p's changed flag is set; otherwise asks every module active in p (code 13) and answers
// True when any said so. All active modules are asked.
bool IsProjectionChanged(int p);
// Number of open projections for which IsProjectionChanged is True.
int CountChangedProjections();
// Code 15 to module m with an empty set; the set the module filled.
GB_TModSet GetModuleDependencies(int m);
// The data-file extension of module m with its dot (".QM"); empty for ids without a module.
std::string GetModuleFileExt(int m);
// The display name of module m (at most 255 characters); empty for module 2 and ids without a module.
std::string GetModuleName(int m);
// True when module m has Status 1 in slot p.
bool IsModuleActive(int p, int m);
