/*
 * Writes out the functions that read and write single fields of a projection's data object. The
 * field lists in the header are expanded with macros defined here. For arrays, a family macro
 * names the arguments and maps them to the storage order, then a QM_DEF_A macro turns that mapping
 * into a getter and setter. No state is kept here: a call fetches its object through QMData(p), so
 * the slot must be filled first, and a value set is what the next get returns. Hand-written
 * functions cover range-checked numbers, the default tables and one fixed slice of the population.
 */
#include "modules/demography/engine/qm_accessors.h"

#include "modules/demography/engine/qm_slots.h"
#include "platform/core/array.h"

// Every accessor first resolves the slot (range error for p outside 1..10) and then indexes the field's
// checked array, which raises the range error for an index outside its bounds before touching anything.

// ---- Scalars ---------------------------------------------------------------------------------------------
#define QM_DEF_GET(F, T) \
  T GetQM##F(int p) {    \
    return QMData(p).F;  \
  }
#define QM_DEF_SET(F, T)          \
  void SetQM##F(int p, T value) { \
    QMData(p).F = value;          \
  }
#define QM_DEF_GETSET(F, T) QM_DEF_GET(F, T) QM_DEF_SET(F, T)
// The setter takes a reference to avoid an extra copy of a string or record, while the getter
// returns by value, so changing the result leaves the stored field alone.
#define QM_DEF_COPIED(F, T)              \
  T GetQM##F(int p) {                    \
    return QMData(p).F;                  \
  }                                      \
  void SetQM##F(int p, const T& value) { \
    QMData(p).F = value;                 \
  }
#define QM_DEF_LIST(F)                               \
  void GetQM##F(int p, TQMStringList& lines) {       \
    lines = QMData(p).F;                             \
  }                                                  \
  void SetQM##F(int p, const TQMStringList& lines) { \
    QMData(p).F = lines;                             \
  }

QM_SCALARS_GETSET(QM_DEF_GETSET)
QM_SCALARS_SETONLY(QM_DEF_SET)
QM_SCALARS_GETONLY(QM_DEF_GET)
QM_COPIED_GETSET(QM_DEF_COPIED)
QM_LISTS(QM_DEF_LIST)

uint8_t GetQMLifeTableNum(int p) {
  const int8_t v = QMData(p).LifeTableNum;
  // std::to_string promotes the int8_t to int, so a stored -1 appears in the message as "-1" and
  // not as a character.
  if (v < 0) throw plat::ERangeError("Life table number " + std::to_string(v) + " is negative");
  return static_cast<uint8_t>(v);
}
void SetQMLifeTableNum(int p, int value) {
  // Resolving the slot in its own statement makes a bad p fail before a bad value does; in a
  // single assignment the right side would be evaluated first.
  TQMData& d = QMData(p);
  // The check must come before the cast: 200 narrowed to int8_t would become -56. Taking the value
  // as int lets it arrive here unaltered.
  d.LifeTableNum = static_cast<int8_t>(plat::CheckRange(value, 0, 127));
}
uint16_t GetQMcd4Eligibility(int p) {
  return QMData(p).cd4Eligibility;
}
void SetQMcd4Eligibility(int p, int value) {
  TQMData& d = QMData(p);
  // Unchecked, 256 would narrow to 0 and be stored as a valid-looking byte.
  d.cd4Eligibility = static_cast<uint8_t>(plat::CheckRange(value, 0, 255));
}
bool GetQMMortalityGiven(int p) {
  return QMData(p).MortalityGiven;
}
void SetQMMortalityGiven(int p, bool value) {
  // Only the flag changes; the values in GivenMortality stay as they were.
  QMData(p).MortalityGiven = value;
}

// ---- Arrays: (getter/setter arguments) -> (storage expression) ----------------------------------------
#define QM_DEF_A1(F, T, a, expr)         \
  T GetQM##F(int p, int a) {             \
    return QMData(p).expr;               \
  }                                      \
  void SetQM##F(int p, int a, T value) { \
    QMData(p).expr = value;              \
  }
#define QM_DEF_A2(F, T, a, b, expr)             \
  T GetQM##F(int p, int a, int b) {             \
    return QMData(p).expr;                      \
  }                                             \
  void SetQM##F(int p, int a, int b, T value) { \
    QMData(p).expr = value;                     \
  }
#define QM_DEF_A3(F, T, a, b, c, expr)                 \
  T GetQM##F(int p, int a, int b, int c) {             \
    return QMData(p).expr;                             \
  }                                                    \
  void SetQM##F(int p, int a, int b, int c, T value) { \
    QMData(p).expr = value;                            \
  }
#define QM_DEF_A4(F, T, a, b, c, d, expr)                     \
  T GetQM##F(int p, int a, int b, int c, int d) {             \
    return QMData(p).expr;                                    \
  }                                                           \
  void SetQM##F(int p, int a, int b, int c, int d, T value) { \
    QMData(p).expr = value;                                   \
  }

#define QM_F_YEAR(F) QM_DEF_A1(F, double, year, F[year])
#define QM_F_YEARFLAG(F) QM_DEF_A1(F, uint8_t, year, F[year])
#define QM_F_YEAR_SEX(F) QM_DEF_A2(F, double, year, sex, F(year, sex))
// Storage puts the group first: GetQMHIV(1, 5, 2, 4) reads HIV(4, 5, 2). All indexes are plain
// ints, so a swapped pair compiles and, if both values are in range, reaches the wrong cell.
#define QM_F_YEAR_SEX_GROUP(F) QM_DEF_A3(F, double, year, sex, group, F(group, year, sex))
// Here the argument order is the storage order, and the group stops at 17, not 18.
#define QM_F_YEAR_GROUP_SEX(F) QM_DEF_A3(F, double, year, group, sex, F(year, group, sex))
// GetQMPop(1, 5, 2, 1, 3) reads Pop(3, 5, 1, 2). The array's own bounds decide the valid ages: 20
// works for BigPop but raises for Pop.
#define QM_F_POPULATION(F) QM_DEF_A4(F, double, year, area, sex, age, F(age, year, sex, area))
#define QM_F_DEATHS_BY_AGE(F) QM_DEF_A3(F, double, year, age, sex, F(age, sex, year))
// Sex starts at 1 in this table, so asking for both sexes with 0 raises.
#define QM_F_SURVIVAL(F) QM_DEF_A3(F, double, year, sex, age, F(age, year, sex))
#define QM_F_GIVEN_MORTALITY(F) QM_DEF_A3(F, double, row, year, sex, F(row, year, sex))
#define QM_F_YEAR_GROUP(F) QM_DEF_A2(F, double, year, group, F(year, group))
#define QM_F_GROUP(F) QM_DEF_A1(F, double, group, F[group])
#define QM_F_SCHEDULE(F) QM_DEF_A2(F, double, first, t, F(first, t))
#define QM_F_SCHEDULE_SET(F)                             \
  void SetQM##F(int p, int first, int t, double value) { \
    QMData(p).F(first, t) = value;                       \
  }
// The lowest row depends on the field: 0 is valid for ProjHIVPrevCurve_WB but raises for
// EPPPrevData.
#define QM_F_ROWS(F) QM_DEF_A2(F, double, row, year, F(row, year))
#define QM_F_ROWS_SET(F)                                  \
  void SetQM##F(int p, int row, int year, double value) { \
    QMData(p).F(row, year) = value;                       \
  }
#define QM_F_TREATMENT(F) QM_DEF_A3(F, double, row, sex, year, F(row, sex, year))
#define QM_F_CD4(F) QM_DEF_A3(F, double, measure, band, year, F(measure, band, year))
#define QM_F_REGIONAL(F) QM_DEF_A3(F, double, indicator, epidemic, year, F(indicator, epidemic, year))
// The item is not rebased: the array's first bound is 43, so 43 is passed as it is.
#define QM_F_15PLUS(F) QM_DEF_A3(F, double, item, year, sex, F(item, year, sex))
#define QM_F_DISTRIBUTIONS(F) QM_DEF_A3(F, double, category, column, year, F(category, column, year))
// Year and group trade places: GetQMDistOfHIV(1, 0, 5, 2, 4) reads DistOfHIV(0, 4, 2, 5).
#define QM_F_HIV_AGE_DIST(F) QM_DEF_A4(F, double, kind, year, sex, group, F(kind, group, sex, year))
#define QM_F_DISPLAY_OUT(F) QM_DEF_A3(F, double, display, row, year, F(display, row, year))
#define QM_F_RANGES(F)                                                       \
  void SetQM##F(int p, int a, int b, int c, int d, int year, double value) { \
    QMData(p).F(a, b, c, d, year) = value;                                   \
  }
#define QM_F_INFANT_FEEDING(F) QM_DEF_A2(F, double, band, column, F(band, column))
#define QM_F_SURVEY(F) QM_DEF_A2(F, double, series, item, F(series, item))
#define QM_F_VECTOR(F) QM_DEF_A1(F, double, index, F[index])
#define QM_F_VECTOR_SET(F)                        \
  void SetQM##F(int p, int index, double value) { \
    QMData(p).F[index] = value;                   \
  }
#define QM_F_STRING_VECTOR(F)                                 \
  std::string GetQM##F(int p, int index) {                    \
    return QMData(p).F[index];                                \
  }                                                           \
  void SetQM##F(int p, int index, const std::string& value) { \
    QMData(p).F[index] = value;                               \
  }

// A field must sit in the list whose mapping fits its array type. With the same number of
// dimensions, a wrong family still compiles but mixes up the indexes.
QM_YEAR_SERIES(QM_F_YEAR)
QM_YEAR_FLAGS(QM_F_YEARFLAG)
QM_YEAR_SEX(QM_F_YEAR_SEX)
QM_YEAR_SEX_GROUP(QM_F_YEAR_SEX_GROUP)
QM_YEAR_GROUP_SEX(QM_F_YEAR_GROUP_SEX)
QM_POPULATION(QM_F_POPULATION)
QM_DEATHS_BY_AGE(QM_F_DEATHS_BY_AGE)
QM_SURVIVAL(QM_F_SURVIVAL)
QM_GIVEN_MORTALITY(QM_F_GIVEN_MORTALITY)
QM_YEAR_GROUP(QM_F_YEAR_GROUP)
QM_GROUP(QM_F_GROUP)
QM_SCHEDULES_GETSET(QM_F_SCHEDULE)
QM_SCHEDULES_SETONLY(QM_F_SCHEDULE_SET)
QM_ROWS_GETSET(QM_F_ROWS)
QM_ROWS_SETONLY(QM_F_ROWS_SET)
QM_TREATMENT(QM_F_TREATMENT)
QM_CD4(QM_F_CD4)
QM_REGIONAL(QM_F_REGIONAL)
QM_15PLUS(QM_F_15PLUS)
QM_DISTRIBUTIONS(QM_F_DISTRIBUTIONS)
QM_HIV_AGE_DIST(QM_F_HIV_AGE_DIST)
QM_DISPLAY_OUT(QM_F_DISPLAY_OUT)
QM_RANGES(QM_F_RANGES)
QM_INFANT_FEEDING(QM_F_INFANT_FEEDING)
QM_SURVEY(QM_F_SURVEY)
QM_VECTORS_GETSET(QM_F_VECTOR)
QM_VECTORS_SETONLY(QM_F_VECTOR_SET)
QM_STRING_VECTORS(QM_F_STRING_VECTOR)

double GetQMAgeRatioPatternDefaults(int p, int pattern, int sex, int group, int column) {
  // Groups run 4..14 and columns 1..31, as the pattern file fills them; group 0 raises.
  return QMData(p).AgeRatioPatternDefaults(pattern, sex, group, column);
}
double GetQMAgeRatioIncPatternDefaults(int p, int pattern, int sex, int group) {
  return QMData(p).AgeRatioIncPatternDefaults(pattern, sex, group);
}
double GetQMSexRatioIncPatternDefaults(int p, int pattern, int column) {
  return QMData(p).SexRatioIncPatternDefaults(pattern, column);
}
double GetQMAdultProgPatternsDef(int p, int progression, int pattern, int cd4, int sex, int t) {
  // t counts from 0, giving 31 values up to 30.
  return QMData(p).AdultProgPatternsDef(progression, pattern, cd4, sex, t);
}
double GetQMChildProgPatternsDef(int p, int schedule, int column, int t) {
  return QMData(p).ChildProgPatternsDef(schedule, column, t);
}

// Takes group before year, the reverse of GetQMPop; the same cell is GetQMPop(p, year, 0, 2,
// group).
double GetQMFemalePop(int p, int group, int year) {
  return QMData(p).Pop(group, year, 2, 0);
}
