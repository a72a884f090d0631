#pragma once
// The scenario generator's inputs while its window is open (one object, not one per projection), the free
// procedures through which the window and the processing reach it, and the ".SG" file that keeps them.
//
// ".SG" file, one item a line (CR LF), label lines skipped on reading:
//   Scenario Generator Data File
//   Version =  3.00
//   Number of Chosen Projections / NumPrj / [Chosen Projections / NumPrj names / empty line]
//   Input Sheet Visible / 1|0 / Scenario Name / name / CSV File Name / name / Base Year / y / Target Year / y
//   then per target group (PMTCT 4, infant feeding 3, adult ART 2, child treatment 2): a label, the values
//   (20.4 each followed by a blank), a label and the active flags (1|0 each followed by a blank).
// Version 2.0 files have three PMTCT entries, version 1.0 files no active lines.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/array.h"
#include "platform/core/errors.h"

// A file that is not a scenario-generator data file.
class SG_EFileInvalid : public plat::EError {
public:
  using plat::EError::EError;
};

struct SG_InputRec {
  double Value = 0;  // target in percent
  bool Active = true;
};

using SG_TPMTCT = plat::Array<SG_InputRec>;     // [1..4]: regimens 2..5
using SG_TInfFeed = plat::Array<SG_InputRec>;   // [1..3]
using SG_TAdultART = plat::Array<SG_InputRec>;  // [1..2]: first, second line
using SG_TChildTr = plat::Array<SG_InputRec>;   // [1..2]: cotrimoxazole, antiretroviral

class TSGData {
public:
  TSGData();
  std::string FileName;  // kept empty
  bool InputSheetVisible = true;
  std::string ScenarioName;
  std::string CSVFileName;
  int32_t BaseYear = 0;
  int32_t TargetYear = 0;
  uint8_t NumPrj = 0;
  std::vector<std::string> PrjList;
  SG_TPMTCT PMTCT{1, 4};
  SG_TInfFeed InfantFeed{1, 3};
  SG_TAdultART AdultART{1, 2};
  SG_TChildTr ChildTreat{1, 2};
};

constexpr const char* SG_FileHeader = "Scenario Generator Data File";
constexpr double SG_FileVersion = 3.0;
// The latest base or target year the window takes and a file holds: a projection's years have four digits.
constexpr int32_t SG_LatestYear = 9999;

// Frees the current object (if any) and makes a new one with the defaults: every target 0 and active,
// except PMTCT[4] (regimen 5), which starts inactive.
void InitSGData();
// Frees the object (the window does when it closes).
void FreeSGData();
// The current object; InitSGData makes one when there is none.
TSGData& SGData();

bool GetSGInputSheetVisible();
void SetSGInputSheetVisible(bool b);
uint8_t GetSGNumPrj();
void SetSGNumPrj(uint8_t n);
// Entry i (0-based) of the projection list, cut to 255 characters; plat::ERangeError outside the list.
std::string GetSGPrjName(int i);
// Inserts the name at position i (0..size); plat::ERangeError beyond.
void InsertSGPrjName(int i, const std::string& name);
std::string GetSGScenarioName();
void SetSGScenarioName(const std::string& s);
std::string GetSGCSVFileName();
void SetSGCSVFileName(const std::string& s);
int32_t GetSGBaseYear();
void SetSGBaseYear(int32_t y);
int32_t GetSGTargetYear();
void SetSGTargetYear(int32_t y);
double GetSGPMTCTValue(int i);  // i 1..4
void SetSGPMTCTValue(int i, double v);
bool GetSGPMTCTActive(int i);
void SetSGPMTCTActive(int i, bool b);
double GetSGInfantFeedValue(int i);  // i 1..3
void SetSGInfantFeedValue(int i, double v);
bool GetSGInfantFeedActive(int i);
void SetSGInfantFeedActive(int i, bool b);
double GetSGAdultARTValue(int i);  // i 1..2
void SetSGAdultARTValue(int i, double v);
bool GetSGAdultARTActive(int i);
void SetSGAdultARTActive(int i, bool b);
double GetSGChildTreatValue(int i);  // i 1..2
void SetSGChildTreatValue(int i, double v);
bool GetSGChildTreatActive(int i);
void SetSGChildTreatActive(int i, bool b);

// Writes the object to the file (version 3.00), replacing it only when the whole file was written. Errors
// reach the caller after the status bar was restored.
void WriteSGDataFile(const std::string& Name);
// Reads the file into the object: False when read to its end; True when reading failed, after the
// message (caption 1360): text 1113 for a file that is not one, 5013 for a version other than 1.00, 2.00 and
// 3.00, 5014 for a file that ends before its last value, 5015 for a target outside 0..100 percent, 5020 for
// what the window does not save (a flag other than 1 or 0, a year it refuses, in input-sheet mode a target
// year not after the base year, shares of PMTCT or infant feeding adding up to more than 100 percent). A
// refused file leaves a fresh object (as InitSGData makes it), so nothing of it can be processed.
bool ReadSGDataFile(const std::string& Name);
