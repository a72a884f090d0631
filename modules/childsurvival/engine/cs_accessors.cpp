/*
 * Turns the field lists of cs_accessors.h into function bodies by passing them macros, and spells
 * out the accessors that do not fit the pattern, such as those with a byte check or a fixed set.
 * Each accessor reaches its data through CSData(p), so nothing is held here. Apart from
 * SetCSProjectionValid, a setter writes its own field and nothing else: an edit does not raise
 * DataChanged, which the caller sets with SetCSDataChanged.
 */
#include "modules/childsurvival/engine/cs_accessors.h"

// Every accessor resolves the slot first (range error for p outside 1..10) and then indexes the field's
// checked array, which raises the range error before anything is read or written.

#define CS_DEF_SCALAR(F, T)       \
  T GetCS##F(int p) {             \
    return CSData(p).F;           \
  }                               \
  void SetCS##F(int p, T value) { \
    CSData(p).F = value;          \
  }
// The getter casts the stored element to the type named in the list, so that type is what callers
// see even where the array stores another. The macros for more indices follow the same pattern.
#define CS_DEF_ARRAY_1(F, T)                \
  T GetCS##F(int p, int i1) {               \
    return static_cast<T>(CSData(p).F(i1)); \
  }                                         \
  void SetCS##F(int p, int i1, T value) {   \
    CSData(p).F(i1) = value;                \
  }
#define CS_DEF_ARRAY_2(F, T)                      \
  T GetCS##F(int p, int i1, int i2) {             \
    return static_cast<T>(CSData(p).F(i1, i2));   \
  }                                               \
  void SetCS##F(int p, int i1, int i2, T value) { \
    CSData(p).F(i1, i2) = value;                  \
  }
#define CS_DEF_ARRAY_3(F, T)                              \
  T GetCS##F(int p, int i1, int i2, int i3) {             \
    return static_cast<T>(CSData(p).F(i1, i2, i3));       \
  }                                                       \
  void SetCS##F(int p, int i1, int i2, int i3, T value) { \
    CSData(p).F(i1, i2, i3) = value;                      \
  }
#define CS_DEF_ARRAY_4(F, T)                                      \
  T GetCS##F(int p, int i1, int i2, int i3, int i4) {             \
    return static_cast<T>(CSData(p).F(i1, i2, i3, i4));           \
  }                                                               \
  void SetCS##F(int p, int i1, int i2, int i3, int i4, T value) { \
    CSData(p).F(i1, i2, i3, i4) = value;                          \
  }
#define CS_DEF_ARRAY_5(F, T)                                              \
  T GetCS##F(int p, int i1, int i2, int i3, int i4, int i5) {             \
    return static_cast<T>(CSData(p).F(i1, i2, i3, i4, i5));               \
  }                                                                       \
  void SetCS##F(int p, int i1, int i2, int i3, int i4, int i5, T value) { \
    CSData(p).F(i1, i2, i3, i4, i5) = value;                              \
  }
// Picks the macro by the number of indices, pasted onto its name: X(Wasting, double, 1) becomes
// CS_DEF_ARRAY_1(Wasting, double) and defines GetCSWasting(p, i1) and SetCSWasting(p, i1, value).
// The count in the list must therefore be a plain digit from 1 to 5.
#define CS_DEF_ARRAY(F, T, N) CS_DEF_ARRAY_##N(F, T)

CS_SCALARS(CS_DEF_SCALAR)
CS_ARRAYS(CS_DEF_ARRAY)

bool GetCSProjectionValid(int p) {
  return CSData(p).ProjectionValid;
}
void SetCSProjectionValid(int p, bool valid) {
  TCSData& d = CSData(p);
  d.ProjectionValid = valid;
  if (valid) d.AdjustDeathsbyCause = false;
}
void SetCSFileName(int p, const std::string& name) {
  CSData(p).FileName = name;
}
void SetCSIPTRecdCountry(int p, bool value) {
  CSData(p).IPTRecdCountry = value;
}

namespace {
// Without the range check the cast would wrap silently: 256 would come back as 0 and -1 as 255.
// The setters need no check, since a byte always fits.
uint8_t IndexByte(int32_t v) {
  return static_cast<uint8_t>(plat::CheckRange(v, 0, 255));
}
}  // namespace

uint8_t GetCSCovBYIndex(int p) {
  return IndexByte(CSData(p).CovBYIndex);
}
void SetCSCovBYIndex(int p, uint8_t value) {
  CSData(p).CovBYIndex = value;
}
uint8_t GetCSCovTYIndex(int p) {
  return IndexByte(CSData(p).CovTYIndex);
}
void SetCSCovTYIndex(int p, uint8_t value) {
  CSData(p).CovTYIndex = value;
}
uint8_t GetCSImpactBYIndex(int p) {
  return IndexByte(CSData(p).ImpactBYIndex);
}
void SetCSImpactBYIndex(int p, uint8_t value) {
  CSData(p).ImpactBYIndex = value;
}
CS_ByteSet GetCSCalcCovFromInputs(int p) {
  return CSData(p).CalcCovFromInputs;
}
void SetCSCalcCovFromInputs(int p, const CS_ByteSet& value) {
  CSData(p).CalcCovFromInputs = value;
}
double GetCSMaxTargetCoverage(int p, int i) {
  return CSData(p).MaxTargetCoverage(i);
}
double GetCSCoverageScaleUpPercent(int p, int i) {
  return CSData(p).CoverageScaleUpPercent(i);
}
// s is only checked, before the slot is resolved; the values come from set 2 whether s is 1 or 2,
// while 3 raises the range error.
double GetCSRelEfficacy(int p, int s, int i, int channel) {
  plat::CheckRange(s, 1, 2);
  return CSData(p).RelEfficacy(2, i, channel);
}
// Writes to set 2 for either s, so a value stored with s = 1 is also read back with s = 2.
void SetCSRelEfficacy(int p, int s, int i, int channel, double value) {
  plat::CheckRange(s, 1, 2);
  CSData(p).RelEfficacy(2, i, channel) = value;
}
void GetCSEdCSSource(int p, int editor, TCSStringList& lines) {
  lines = CSData(p).EdCSSource[editor];
}
void SetCSEdCSSource(int p, int editor, const TCSStringList& lines) {
  CSData(p).EdCSSource[editor] = lines;
}
