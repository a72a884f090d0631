/*
 * Keeps one data object per projection in a slot table, plus a single indicator table shared by
 * all projections. The accessors reach the object through JYData, so the slot has to be made with
 * CreateJYData first. The indicator table is filled separately by InitJYIndicatorTable and its
 * name can be refreshed later without rebuilding the record.
 */
#include "modules/safemotherhood/allocation/jy_data.h"

#include "framework/language.h"
#include "framework/projection_slots.h"
#include "framework/text_routines.h"

namespace {

TProjectionSlots<TJYData> gSlots("allocation data");

// The table is a local static, so it is built on first use and does not depend on the order in
// which source files are initialised.
std::vector<JY_TIndRec>& Indicators() {
  static std::vector<JY_TIndRec> table;
  return table;
}

}  // namespace

TJYData::TJYData(int32_t firstYear, int32_t finalYear, const std::string& fileName)
    : FirstYear(firstYear),
      FinalYear(finalYear),
      FinalIndex(GBYearCount(firstYear, finalYear)),
      FileName(CutChars(fileName, 255)) {}

void InitJYDataSlots() {
  // Starting up clears the slots just as FreeAllJYData does, so calling this later discards the
  // data of every projection.
  gSlots.FreeAll();
}

void FreeAllJYData() {
  gSlots.FreeAll();
}

bool CreateJYData(int p, int32_t firstYear, int32_t finalYear, const std::string& fileName) {
  gSlots.Make(p, firstYear, finalYear, fileName);
  return true;
}

void FreeJYData(int p) {
  gSlots.Free(p);
}

void RemoveJYData(int p) {
  gSlots.Close(p);
}

void ChangeJYFinalYear(int p, int32_t finalYear) {
  TJYData& d = JYData(p);
  // The index is worked out again from the unchanged first year so that it matches the new final
  // year. The generated SetJYFinalYear stores the year alone and leaves FinalIndex as it was.
  d.FinalIndex = GBYearCount(d.FirstYear, finalYear);
  d.FinalYear = finalYear;
}

bool JYDataExists(int p) {
  return gSlots.Exists(p);
}

uint8_t JYCountProjections() {
  return gSlots.Count();
}

bool JYAllProjectionsValid() {
  return gSlots.AllValid();
}

// Returns a reference to the stored object itself, so the setters below change it in place. Don't
// hold the reference past the freeing of the slot.
TJYData& JYData(int p) {
  return gSlots.Get(p);
}

// Generates a getter and setter pair per field: JY_DEF_SCALAR(FirstYear, int32_t) gives
// GetJYFirstYear and SetJYFirstYear. The setters store the value and adjust no other field.
#define JY_DEF_SCALAR(F, T)       \
  T GetJY##F(int p) {             \
    return JYData(p).F;           \
  }                               \
  void SetJY##F(int p, T value) { \
    JYData(p).F = value;          \
  }
JY_DEF_SCALAR(DataChanged, bool)
JY_DEF_SCALAR(ProjectionValid, bool)
JY_DEF_SCALAR(FirstYear, int32_t)
JY_DEF_SCALAR(FinalYear, int32_t)
JY_DEF_SCALAR(FinalIndex, int32_t)
#undef JY_DEF_SCALAR

void SetJYFileName(int p, const std::string& value) {
  // Cut to 255 as in the constructor, so the stored name keeps the same limit whichever way it
  // arrives.
  JYData(p).FileName = CutChars(value, 255);
}

float GetJYInputData(int p, int line, int column) {
  return JYData(p).InputData(line, column);
}

void SetJYInputData(int p, int line, int column, float value) {
  JYData(p).InputData(line, column) = value;
}

uint8_t GetJYDropDownID(int p, int box) {
  return JYData(p).DropDownID[box];
}

void SetJYDropDownID(int p, int box, uint8_t value) {
  JYData(p).DropDownID[box] = value;
}

void GetJYSource(int p, TJYStringList& lines) {
  // Replaces whatever the caller's list held, unlike the indicator listings below, which append.
  lines = JYData(p).EdJYSource;
}

void SetJYSource(int p, const TJYStringList& lines) {
  JYData(p).EdJYSource = lines;
}

float GetJYInitAnnExpPostAb(int p, int year) {
  return JYData(p).PAC_InitAnnExpPostAb[year];
}

void SetJYInitAnnExpPostAb(int p, int year, float value) {
  JYData(p).PAC_InitAnnExpPostAb[year] = value;
}

float GetJYInitVKTFR(int p, int year) {
  return JYData(p).VK_InitVKTFR[year];
}

void SetJYInitVKTFR(int p, int year, float value) {
  JYData(p).VK_InitVKTFR[year] = value;
}

void InitJYIndicatorTable() {
  // Filling and renaming share one routine: the first call adds the record, and later calls only
  // renew its text, for instance after a language change.
  SetJYIndicatorNames();
}

void SetJYIndicatorNames() {
  // The record stays where it is: a display menu keeps a reference to it.
  if (Indicators().empty()) Indicators().push_back(JY_TIndRec{1, 1, {}});
  // The allocation's own name for its display, not the safe-motherhood display's (text 810).
  Indicators().front().name = CutChars(GetStr(4986), 255);
}

void ListJYSectionIndicators(int section, std::vector<std::string>& list) {
  // Matches are added after what the list already holds; a caller wanting only this section passes
  // an empty list.
  for (const JY_TIndRec& r : Indicators())
    if (r.sectID == section) list.push_back(r.name);
}

void ListJYSectionIndicatorRecs(int section, std::vector<const JY_TIndRec*>& list) {
  // Hands out pointers into the table itself. They stay good because the vector grows only once,
  // from empty, and a renaming then shows through them.
  for (const JY_TIndRec& r : Indicators())
    if (r.sectID == section) list.push_back(&r);
}
