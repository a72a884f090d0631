#pragma once
// The PMTCT data object: what the module for the prevention of mother-to-child transmission of HIV keeps
// for one open projection (module 8, data file ".MT"): its 53 input variables by year, the chosen treatment
// option, the names of the eight options, the transmission probabilities by option, delivery and infant
// feeding column, the 27 result variables by year and the source notes. One object per open projection
// lives in the slot table below; the rest of the program reaches its fields through the accessors.
//
// Year index 1..101 (1 = the first projection year; every array holds 101 years whatever FinalIndex is);
// input variable 1..53; result variable 1..27; treatment option 1..8 (8 = no treatment); delivery 1 vaginal,
// 2 caesarean; transmission column 1..3. Indexing is checked and throws plat::ERangeError.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/array.h"

constexpr int MT_NumInputs = 53;
constexpr int MT_NumResults = 27;
constexpr int MT_NumOptions = 8;
constexpr int MT_ProgrammeAreaInput = 27;  // percent of births in the programme area
constexpr int MT_FirstOptionInput = 46;    // input 45 + option: the cost per woman treated with the option

using TMTStringList = std::vector<std::string>;

struct MT_TTransProb : plat::Array3<float> {
  MT_TTransProb() : plat::Array3<float>(1, 8, 1, 2, 1, 3) {}
};

class TMTData {
public:
  // A new object with the defaults of every field (names of the options from the language table).
  // FinalIndex = finalYear - firstYear + 1, computed with overflow checking (plat::ERangeError).
  TMTData(int32_t firstYear, int32_t finalYear, const std::string& fileName);
  TMTData(const TMTData&) = delete;
  TMTData& operator=(const TMTData&) = delete;

  int32_t FirstYear = 0;
  int32_t FinalYear = 0;
  int32_t FinalIndex = 0;
  bool DataChanged = false;
  bool ProjectionValid = false;
  std::string FileName;
  plat::Array<std::string> TreatmentOptions{MT_FirstOptionInput, MT_FirstOptionInput + MT_NumOptions - 1};
  plat::Array2<float> STDInputVar{1, MT_NumInputs, 1, 101};  // variable, year
  uint8_t TypeOfTreatment = 1;
  TMTStringList EdMTSource;
  plat::Array2<float> CalcVar{1, MT_NumResults, 1, 101};  // variable, year
  MT_TTransProb TransProb;
};

// ---- The slot table: one object per open projection, packed from slot 1 ----------------------------------
// Every procedure taking p raises plat::ERangeError for p outside 1..10.

void InitMTDataSlots();
void FreeAllMTData();
// Frees slot p's object, if any, and puts a new object with its defaults there. Always true.
bool CreateMTData(int p, int32_t firstYear, int32_t finalYear, const std::string& fileName);
void FreeMTData(int p);
void RemoveMTData(int p);  // frees slot p and moves the later slots down one
void MTChangeFinalYear(int p, int32_t finalYear);
bool MTDataExists(int p);
uint8_t MTCountProjections();
bool MTAllProjectionsValid();  // true when no slot is filled
// The object of slot p; plat::EError for an empty slot.
TMTData& MTData(int p);

// ---- Accessors ------------------------------------------------------------------------------------------
bool GetMTDataChanged(int p);
void SetMTDataChanged(int p, bool value);
bool GetMTProjectionValid(int p);
void SetMTProjectionValid(int p, bool value);
int32_t GetMTFirstYear(int p);
void SetMTFirstYear(int p, int32_t value);
int32_t GetMTFinalYear(int p);
void SetMTFinalYear(int p, int32_t value);
int32_t GetMTFinalIndex(int p);
void SetMTFinalIndex(int p, int32_t value);
void SetMTFileName(int p, const std::string& value);  // no getter: the handler keeps the file name
float GetMTSTDInputVar(int p, int year, int variable);
void SetMTSTDInputVar(int p, int year, int variable, float value);
void GetMTTreatmentOptions(int p, int variable, std::string& name);  // variable 46..53
void SetMTTreatmentOptions(int p, int variable, const std::string& name);
uint8_t GetMTTypeOfTreatment(int p);
void SetMTTypeOfTreatment(int p, uint8_t value);
float GetMTCalcVar(int p, int year, int variable);
void SetMTCalcVar(int p, int year, int variable, float value);
float GetMTTransProb(int p, int option, int delivery, int column);
void SetMTTransProb(int p, int option, int delivery, int column, float value);
void GetMTEdMTSource(int p, TMTStringList& lines);
void SetMTEdMTSource(int p, const TMTStringList& lines);
