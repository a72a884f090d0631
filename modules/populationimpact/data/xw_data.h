#pragma once
// The population-impact data object of one projection: the sector input variables the user entered, year
// by year, and the data-source notes of each sector. It does not describe the sectors itself: sector s and
// variable v mean what the loaded sector dictionary (xw_dct.h) says; positions of sectors and variables
// the dictionary does not use stay 0. One object per open projection lives in slot p (1..10).
//
// Indexes: p 1..10, sector 1..7, variable 1..20, year position 1..101 (position y is calendar year
// FirstYear + y - 1). An index outside its range raises plat::ERangeError and changes nothing; an empty
// slot raises plat::EError.

#include <cstdint>
#include <string>
#include <vector>

#include "modules/populationimpact/data/xw_dct.h"
#include "platform/core/array.h"

// A list of text lines (the data-source notes).
using TXWStringList = std::vector<std::string>;

class TXwData {
public:
  // Both years, FinalIndex = final - first + 1, the file name; every value 0 and every note list empty.
  TXwData(int32_t firstYear, int32_t finalYear, const std::string& fileName);

  int32_t FirstYear = 0;
  int32_t FinalYear = 0;
  int32_t FinalIndex = 0;    // year positions in use
  bool DataChanged = false;  // set by the editor, cleared once the data file was written
  std::string FileName;
  plat::Array3<float> VarData{1, XW_MaxSecs, 1, XW_MaxVars, 1, XW_MaxYears};  // sector, variable, year
  plat::Array<TXWStringList> EdXWSource{1, XW_MaxSecs};                       // notes per sector
};

// ---- Slots
void InitXWSlots();    // every slot and the dictionary reference empty (module start-up)
void FreeAllXWData();  // every slot emptied; the dictionary stays
// False, doing nothing, while no dictionary is loaded; otherwise slot p gets a new object (replacing the
// one it held).
bool CreateXWData(int p, int32_t firstYear, int32_t finalYear, const std::string& fileName);
void FreeXWData(int p);    // empties slot p
void RemoveXWData(int p);  // empties slot p and moves slots p+1..10 down one
bool XWDataExists(int p);
uint8_t XWCountProjections();  // slots 1..10 holding an object
// FinalYear := year, FinalIndex := FinalYear - FirstYear + 1; the values keep their positions.
void UpdateXWFinalYear(int p, int32_t year);

// ---- One projection's data (slot p must hold an object)
int32_t GetXWFirstYear(int p);
void SetXWFirstYear(int p, int32_t year);
int32_t GetXWFinalYear(int p);
void SetXWFinalYear(int p, int32_t year);  // FinalIndex is not touched
int32_t GetXWFinalIndex(int p);
void SetXWFinalIndex(int p, int32_t n);
bool GetXWDataChanged(int p);
void SetXWDataChanged(int p, bool changed);
std::string GetXWFileName(int p);
void SetXWFileName(int p, const std::string& name);
float GetXWVarData(int p, int sec, int var, int year);
void SetXWVarData(int p, int sec, int var, int year, float value);
// The getter replaces the caller's lines with the sector's notes; the setter replaces the notes with them.
void GetXWSource(int p, int sec, TXWStringList& list);
void SetXWSource(int p, int sec, const TXWStringList& list);
