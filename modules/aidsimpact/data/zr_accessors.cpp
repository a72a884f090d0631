/*
 * Macros turn field names into pairs of functions that read or write one value in the data object
 * of projection p. ZRData finds that object anew on each call, so no reference is kept here
 * between calls. The setters store their value and do nothing more: they do not set DataChanged or
 * adjust related fields, which is left to the caller. The source notes are passed as whole lists.
 */
#include "modules/aidsimpact/data/zr_accessors.h"

// Every accessor first resolves the slot (range error for p outside 1..10) and then indexes the field's
// checked array, which raises the range error for an index outside its bounds before touching anything.

#define ZR_DEF_SCALAR(F, T)       \
  T GetZR##F(int p) {             \
    return ZRData(p).F;           \
  }                               \
  void SetZR##F(int p, T value) { \
    ZRData(p).F = value;          \
  }
// F serves both as the end of the function name and as the member name, so renaming the member
// also renames its accessors. The year fields are independent here: with years 2000 to 2050,
// SetZRFinalYear(p, 2030) leaves FinalIndex at 51 and not 31.
ZR_DEF_SCALAR(DataChanged, bool)
ZR_DEF_SCALAR(ProjectionValid, bool)
ZR_DEF_SCALAR(FirstYear, int32_t)
ZR_DEF_SCALAR(FinalYear, int32_t)
ZR_DEF_SCALAR(FinalIndex, int32_t)
ZR_DEF_SCALAR(OrphansRegionalPattern, uint8_t)
#undef ZR_DEF_SCALAR

void SetZRFileName(int p, const std::string& value) {
  // For an empty slot ZRData throws before the assignment, so nothing is stored.
  ZRData(p).FileName = value;
}

float GetZRPercPopUndernourished(int p) {
  // The cast makes the narrowing to float explicit; a stored value with more digits than a float
  // holds is rounded on the way out.
  return static_cast<float>(ZRData(p).PercPopUndernourished);
}
void SetZRPercPopUndernourished(int p, float value) {
  // Widening a float to double is exact, so a value set here comes back unchanged from the getter.
  ZRData(p).PercPopUndernourished = value;
}

// The year is a position in the array, not a calendar year: 2030 in a projection that starts in
// 2000 is year 31. The list also passes def, which these functions do not use.
#define ZR_DEF_YEAR(F, def)                     \
  float GetZR##F(int p, int year) {             \
    return ZRData(p).F[year];                   \
  }                                             \
  void SetZR##F(int p, int year, float value) { \
    ZRData(p).F[year] = value;                  \
  }
// Expands once for each entry of the list, so a yearly array added there gets its getter and
// setter here without further code.
ZR_YEAR_ARRAYS(ZR_DEF_YEAR)
#undef ZR_DEF_YEAR

// (getter/setter arguments) -> (storage expression)
#define ZR_DEF_A1(F, a, expr)                \
  float GetZR##F(int p, int a) {             \
    return ZRData(p).expr;                   \
  }                                          \
  void SetZR##F(int p, int a, float value) { \
    ZRData(p).expr = value;                  \
  }
#define ZR_DEF_A2(F, a, b, expr)                    \
  float GetZR##F(int p, int a, int b) {             \
    return ZRData(p).expr;                          \
  }                                                 \
  void SetZR##F(int p, int a, int b, float value) { \
    ZRData(p).expr = value;                         \
  }
#define ZR_DEF_A3(F, a, b, c, expr)                        \
  float GetZR##F(int p, int a, int b, int c) {             \
    return ZRData(p).expr;                                 \
  }                                                        \
  void SetZR##F(int p, int a, int b, int c, float value) { \
    ZRData(p).expr = value;                                \
  }

ZR_DEF_A1(DualOrphans, i, DualOrphans[i])
ZR_DEF_A2(RiskPopOrphans, row, column, RiskPopOrphans(row, column))
ZR_DEF_A2(YoungAdultDeaths, sex, year, YoungAdultDeaths(sex, year))
ZR_DEF_A2(AIDSorphans, sex, year, AIDSorphans(sex, year))
ZR_DEF_A3(Orphans, kind, age, year, Orphans(kind, age, year))
ZR_DEF_A3(NewOrphans, kind, age, year, NewOrphans(kind, age, year))
ZR_DEF_A3(TotalOrphans, parent, cause, year, TotalOrphans(parent, cause, year))
ZR_DEF_A3(TotalNewOrphans, parent, cause, year, TotalNewOrphans(parent, cause, year))
ZR_DEF_A3(AgeLastBDay, year, group, age, AgeLastBDay(year, group, age))
ZR_DEF_A3(NewOrphanAgeLastBDay, year, group, age, NewOrphanAgeLastBDay(year, group, age))
ZR_DEF_A2(AllAIDSOrph, year, total, AllAIDSOrph(year, total))
ZR_DEF_A2(AllAIDSNewOrph, year, total, AllAIDSNewOrph(year, total))
#undef ZR_DEF_A1
#undef ZR_DEF_A2
#undef ZR_DEF_A3

void GetZREdIMSource(int p, TZRStringList& lines) {
  // If the slot is empty the exception comes first and the caller's lines stay untouched;
  // otherwise their old content is lost, even when the stored notes are empty.
  lines = ZRData(p).EdIMSource;
}
void SetZREdIMSource(int p, const TZRStringList& lines) {
  // Replaces the whole list, so adding one line means getting the notes, appending to them and
  // setting them again.
  ZRData(p).EdIMSource = lines;
}
void GetZREdTRSource(int p, TZRStringList& lines) {
  lines = ZRData(p).EdTRSource;
}
void SetZREdTRSource(int p, const TZRStringList& lines) {
  // These notes are kept apart from EdIMSource; setting one list leaves the other as it is.
  ZRData(p).EdTRSource = lines;
}
