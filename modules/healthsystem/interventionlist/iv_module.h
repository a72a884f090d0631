#pragma once
// The intervention list as the router sees it: module 2. It has no editor, no display and no
// dependencies; other modules' editors switch interventions on and off.
//
// Codes: 1 clear the table, 2 free every list, 3 create the list from the shipped tables and read the
// data file over it, 7 write the data file, 8 free the slot and move the later ones down, 9 create a new
// list (every intervention inactive), 13 report changed data. Any other code leaves the result 0.

#include "framework/gb_types.h"

void IVModuleHandler(GB_TModuleMsg& Msg);
