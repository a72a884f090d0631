#pragma once
// The HIV-vaccine module's table of ten data objects, one per open projection (slot p belongs to projection
// p). Used slots are always 1..n without gaps: removing one moves the later ones down.

#include <cstdint>
#include <string>

#include "modules/hivvaccine/data/hv_data.h"

// Every routine taking p raises plat::ERangeError for p outside 1..10.

void ClearHVDataTable();  // every slot empty (module start-up)
void FreeAllHVData();     // every object freed, every slot empty
// Frees slot p's object if any and stores a new one with the constructor's defaults. True when the
// constructor's code is 0 (always); errors of the constructor pass on, leaving the slot empty.
bool CreateHVData(int p, int32_t firstYear, int32_t finalYear, const std::string& fileName);
void FreeHVData(int p);    // frees slot p's object, if any
void RemoveHVData(int p);  // frees slot p and moves slots p+1..10 down one
// New final year: FinalYear and FinalIndex follow; results and flags keep their values.
void HVFinalYearChanged(int p, int32_t finalYear);
bool HVDataPresent(int p);
uint8_t HVCountProjections();  // number of filled slots among 1..10
// True unless one of slots 1..HVCountProjections has ProjectionValid False; True when none is used.
bool HVAllProjectionsValid();

// The object of slot p, for the module's own model, file and display code. plat::ERangeError for p outside
// 1..10, plat::EError when the slot is empty.
THVData& HVData(int p);
