/*
 * Keeps one PMTCT data object per projection slot and offers the functions that create, free and
 * access it. A new object starts with treatment names from the language texts, inputs from their
 * definitions and transmission probabilities from the table below. The accessors reach the object
 * through MTData, so CreateMTData must have run for that slot first. Setters only store: a caller
 * that changes an input must itself set DataChanged and clear ProjectionValid.
 */
#include "modules/aidsimpact/pmtct/data/mt_data.h"

#include <memory>

#include "framework/language.h"
#include "framework/projection_slots.h"
#include "modules/aidsimpact/pmtct/data/mt_inputs.h"
#include "modules/demography/engine/qm_labels.h"

namespace {

TProjectionSlots<TMTData> gSlots("PMTCT data");

// Names of the treatment options 1..8 (inputs 46..53).
constexpr int kOptionNames[MT_NumOptions] = {549, 550, 551, 1662, 1663, 1664, 1665, 1019};

// Transmission without a programme and with options 1..3: [option][delivery][column].
constexpr float kTransProb[4][2][3] = {{{0.11f, 0.14f, 0.215f}, {0.069f, 0.118f, 0.135f}},
                                       {{0.04f, 0.07f, 0.145f}, {0.025f, 0.059f, 0.091f}},
                                       {{0.02f, 0.03f, 0.05f}, {0.013f, 0.025f, 0.031f}},
                                       {{0.2f, 0.23f, 0.305f}, {0.126f, 0.192f, 0.193f}}};
// The option number each row of kTransProb belongs to. The fourth row goes to option 8, not 4: its
// entry [3][1][0] becomes TransProb(8, 2, 1) = 0.126. Options 4 to 7 get no value from the table.
constexpr int kTransProbOptions[4] = {1, 2, 3, 8};

}  // namespace

TMTData::TMTData(int32_t firstYear, int32_t finalYear, const std::string& fileName)
    : FirstYear(firstYear),
      FinalYear(finalYear),
      FinalIndex(GBYearCount(firstYear, finalYear)),
      FileName(fileName) {
  // Names are stored under the input number, 46 to 53, not under the option number 1 to 8.
  for (int i = 0; i < MT_NumOptions; ++i)
    TreatmentOptions[MT_FirstOptionInput + i] = QMShortStr(GetStr(kOptionNames[i]));
  for (int v = 1; v <= MT_NumInputs; ++v) {
    const MT_TInputDef& def = GetMTInputDef(v);
    // Yearly inputs are filled for all 101 years whatever FinalIndex is, so a later final year
    // finds defaults there. Other inputs are set in year 1 only and have to be read with year 1.
    if (def.perYear)
      for (int y = 1; y <= 101; ++y) STDInputVar(v, y) = def.defaultValue;
    else
      STDInputVar(v, 1) = def.defaultValue;
  }
  for (int k = 0; k < 4; ++k)
    for (int d = 1; d <= 2; ++d)
      for (int c = 1; c <= 3; ++c) TransProb(kTransProbOptions[k], d, c) = kTransProb[k][d - 1][c - 1];
}

void InitMTDataSlots() {
  gSlots.FreeAll();
}

void FreeAllMTData() {
  gSlots.FreeAll();
}

bool CreateMTData(int p, int32_t firstYear, int32_t finalYear, const std::string& fileName) {
  gSlots.Make(p, firstYear, finalYear, fileName);
  return true;
}

void FreeMTData(int p) {
  gSlots.Free(p);
}

void RemoveMTData(int p) {
  gSlots.Close(p);
}

// Adjusts the year range only. Yearly values stay as they are and ProjectionValid is not cleared,
// so that is left to the caller.
void MTChangeFinalYear(int p, int32_t finalYear) {
  TMTData& d = MTData(p);
  const int32_t n = GBYearCount(d.FirstYear, finalYear);
  d.FinalYear = finalYear;
  d.FinalIndex = n;
}

bool MTDataExists(int p) {
  return gSlots.Exists(p);
}

uint8_t MTCountProjections() {
  return gSlots.Count();
}

bool MTAllProjectionsValid() {
  return gSlots.AllValid();
}

TMTData& MTData(int p) {
  return gSlots.Get(p);
}

// ---- Accessors ------------------------------------------------------------------------------------------

#define MT_DEF_SCALAR(F, T)       \
  T GetMT##F(int p) {             \
    return MTData(p).F;           \
  }                               \
  void SetMT##F(int p, T value) { \
    MTData(p).F = value;          \
  }
// These are plain stores: setting FirstYear or FinalYear here does not recompute FinalIndex, as
// MTChangeFinalYear does for a new final year.
MT_DEF_SCALAR(DataChanged, bool)
MT_DEF_SCALAR(ProjectionValid, bool)
MT_DEF_SCALAR(FirstYear, int32_t)
MT_DEF_SCALAR(FinalYear, int32_t)
MT_DEF_SCALAR(FinalIndex, int32_t)
MT_DEF_SCALAR(TypeOfTreatment, uint8_t)
#undef MT_DEF_SCALAR

void SetMTFileName(int p, const std::string& value) {
  MTData(p).FileName = value;
}
// The accessors take the year before the variable, while the arrays are indexed by variable first;
// both are integers, so a swap would compile.
float GetMTSTDInputVar(int p, int year, int variable) {
  return MTData(p).STDInputVar(variable, year);
}
void SetMTSTDInputVar(int p, int year, int variable, float value) {
  MTData(p).STDInputVar(variable, year) = value;
}
void GetMTTreatmentOptions(int p, int variable, std::string& name) {
  name = MTData(p).TreatmentOptions[variable];
}
void SetMTTreatmentOptions(int p, int variable, const std::string& name) {
  MTData(p).TreatmentOptions[variable] = QMShortStr(name);
}
float GetMTCalcVar(int p, int year, int variable) {
  return MTData(p).CalcVar(variable, year);
}
void SetMTCalcVar(int p, int year, int variable, float value) {
  MTData(p).CalcVar(variable, year) = value;
}
float GetMTTransProb(int p, int option, int delivery, int column) {
  return MTData(p).TransProb(option, delivery, column);
}
void SetMTTransProb(int p, int option, int delivery, int column, float value) {
  MTData(p).TransProb(option, delivery, column) = value;
}
void GetMTEdMTSource(int p, TMTStringList& lines) {
  lines = MTData(p).EdMTSource;
}
void SetMTEdMTSource(int p, const TMTStringList& lines) {
  MTData(p).EdMTSource = lines;
}
