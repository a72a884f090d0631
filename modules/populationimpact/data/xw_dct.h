#pragma once
// The sector dictionary: which sectors the population-impact module knows, which input variables each
// sector takes (with the editor's limits and number formats) and which indicators it shows. It is not
// built into the program but read from a text file in the folder "XW" of the program folder; one
// dictionary is loaded at a time, for every open projection together, with its names in the current
// language.
//
// Dictionary file, one item a line. Numbers stand at the start of their line (leading blanks skipped, the
// rest of the line ignored); a text line is taken whole, cut to 255 characters. L is the number of
// languages, S the number of sectors; every name comes as L lines in the order of the program's language
// numbers, of which the current language's is kept.
//   1 title (ignored); 2 version ("1.1"; blanks around it allowed, nothing else); 3, 4 ignored; 5 L;
//   6, 7 ignored; 8 S (0..7); 9 ignored;
//   then per sector: L name lines; NumVars (0..20); when 0 one ignored line, else per variable: L name
//     lines, one line "LDec RDec MinVal MaxVal Time Currency", one ignored line;
//   then per sector: one ignored line; NumInds (0..20); when 0 one ignored line, else per indicator: L name
//     lines, (version 1.1 and later) one line with its decimals, one ignored line.
// A version below 1.1 has no decimals line and gives every indicator 2 decimals. A file that ends early
// reads missing numbers as 0 and missing names as empty.
//
// Indexes: sector 1..7, variable and indicator 1..20. An index outside its range raises plat::ERangeError.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/gb_types.h"
#include "platform/core/array.h"

constexpr int XW_MaxSecs = 7;
constexpr int XW_MaxVars = 20;
constexpr int XW_MaxInds = 20;
constexpr int XW_MaxYears = 101;

// The two sector dictionaries that ship in the folder "XW" of the program folder.
inline constexpr const char* XW_DctFolder = "XW";
inline constexpr const char* XW_StandardDctName = "XWDATA.DCT";
inline constexpr const char* XW_CountryDctName = "XWEGYPT.DCT";

struct Xw_TSecRec {
  uint8_t NumVars = 0;  // input variables of the sector, 0..20
  uint8_t NumInds = 0;  // indicators of the sector, 0..20
  std::string Name;     // in the current language
  bool operator==(const Xw_TSecRec&) const = default;
};

struct XW_TSecData {
  plat::Array<Xw_TSecRec> Data{1, XW_MaxSecs};
  uint8_t NumSecs = 0;  // sectors 1..NumSecs are in use
};

struct Xw_TDataDctRec {
  std::string Name;  // in the current language
  float MinVal = 0;  // the editor accepts MinVal..MaxVal (not checked while MaxVal is 0)
  float MaxVal = 0;
  uint8_t Time = 0;      // 0 one value a year; 1 one value for the whole projection, at year position 1
  uint8_t LDec = 0;      // digits before the decimal point
  uint8_t RDec = 0;      // digits after it (editor and data file)
  uint8_t Currency = 0;  // 1: a money amount, labelled with the demography's currency
  bool operator==(const Xw_TDataDctRec&) const = default;
};

struct Xw_TIndRec {
  std::string Name;       // in the current language; the display menu finds the indicator by it
  GB_TByteSet DispParms;  // empty; kept for the layout of the record
  uint8_t RDec = 0;       // decimals in display tables
};

class TXwDct {
public:
  std::string FileName;  // full path, set only once the whole file was read
  XW_TSecData SecData;
  plat::Array2<Xw_TDataDctRec> DataDct{1, XW_MaxSecs, 1, XW_MaxVars};
  plat::Array2<Xw_TIndRec> IndData{1, XW_MaxSecs, 1, XW_MaxInds};
};

// Reads a sector dictionary file into dct (a new, empty object) with the names of the given language.
// False after showing text 1098, a blank and the file name (caption 1360) when the file cannot be opened,
// its version is not a number, a number cannot be read or a count is beyond its limit.
bool ReadXWDct(TXwDct& dct, const std::string& FileName, int Language);

// Loads the sector dictionary named (found case-insensitively) in the current language. The file is read
// into a new object that replaces the loaded dictionary only when the whole file was read: after a failure
// (its message shown by the reader) the dictionary loaded before, if any, stays loaded. True on success.
bool LoadXWDct(const std::string& FileName);
// Forgets the loaded dictionary (module start-up and shutdown).
void FreeXWDct();
bool XWDctLoaded();

// Access to the loaded dictionary; each raises plat::EError when none is loaded.
// The full path the dictionary was loaded from, as it is on disk.
std::string GetXWDctFileName();
void SetXWDctFileName(const std::string& name);
// The dictionary's file name without its folder, in upper case ("XWDATA.DCT"): what data files record and
// what tells the two families of calculations apart.
std::string GetXWDctBaseName();
uint8_t GetXWNumSecs();
void SetXWNumSecs(uint8_t n);  // 0..7
Xw_TSecRec GetXWSecRec(int sec);
void SetXWSecRec(int sec, const Xw_TSecRec& rec);
Xw_TDataDctRec GetXWDataDctRec(int sec, int var);
void SetXWDataDctRec(int sec, int var, const Xw_TDataDctRec& rec);
std::string GetXWIndName(int sec, int ind);
void SetXWIndName(int sec, int ind, const std::string& name);
uint8_t GetXWIndRDec(int sec, int ind);
void SetXWIndRDec(int sec, int ind, uint8_t rdec);
// The last of sectors 1..7 whose name equals name exactly; 0 when none does.
uint8_t FindXWSector(const std::string& name);
// The same over indicators 1..20 of sector sec.
uint8_t FindXWIndicator(const std::string& name, int sec);
// Adds the names of indicators 1..NumInds of sector sec to list, in order (the list is not cleared).
void GetXWIndNames(int sec, std::vector<std::string>& list);
