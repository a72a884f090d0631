#include "modules/populationimpact/engine/xw_calc.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "framework/calc_log.h"
#include "framework/dialogs.h"
#include "framework/language.h"
#include "framework/settings.h"
#include "modules/populationimpact/data/xw_data.h"
#include "modules/populationimpact/data/xw_dct.h"
#include "modules/populationimpact/engine/xw_links.h"
#include "platform/core/errors.h"
#include "platform/core/fpu.h"
#include "platform/core/numeric.h"

namespace {

enum { kEconomy = 1, kEducation = 2, kHealth = 3, kUrban = 4, kAgriculture = 5 };

// One step of the arithmetic, kept as a 4-byte float.
float F(double v) {
  return static_cast<float>(v);
}

float V(int p, int sec, int var, int y) {
  return GetXWVarData(p, sec, var, y);
}

// Total population, both sexes, all ages.
float T(int p, int y) {
  return XWScaledPop(p, y, 0, 0, 0);
}

// The projection whose row is being calculated (0: none of them alone): a failure on the way is that
// projection's.
int RowProjection = 0;

// Projection p's row begins.
void BeginRow(int p) {
  RowProjection = p;
}

// The row is done: a floating-point fault raised on the way is its projection's failure.
void EndRow() {
  plat::CheckFpFaults(GetStr(1095));
  RowProjection = 0;
}

// Rows 1..count, positions first..last (nothing when last < first).
template <typename Value>
void Fill(XW_TResultMatrix& m, int count, int first, int last, Value value) {
  for (int p = 1; p <= count; ++p) {
    BeginRow(p);
    for (int y = first; y <= last; ++y) m(p, y) = value(p, y);
    EndRow();
  }
}

// The same frame over values already in the matrix.
template <typename Change>
void Transform(XW_TResultMatrix& m, int count, int first, int last, Change change) {
  Fill(m, count, first, last, [&](int p, int y) { return change(p, y, m(p, y)); });
}

// The year-to-year increase of the row in the matrix: each position takes the next one's value minus its
// own; the last position continues the last two increases geometrically (0 when either is 0). The last
// position must be 3 or later. With dropNegative every negative value becomes 0.
void Increase(XW_TResultMatrix& m, int count, int first, int last, bool dropNegative) {
  if (last < first) return;
  // The years chosen, not a projection, make this row fail.
  if (last < 3 && count > 0) throw plat::ERangeError("An increase needs three positions");
  for (int p = 1; p <= count; ++p) {
    BeginRow(p);
    for (int y = first; y <= last - 1; ++y) m(p, y) = F(double(m(p, y + 1)) - m(p, y));
    const float d1 = m(p, last - 1);
    const float d2 = m(p, last - 2);
    m(p, last) = (d1 == 0 || d2 == 0) ? 0.0f : F(double(d1) / d2 * d1);
    if (dropNegative)
      for (int y = first; y <= last; ++y) m(p, y) = std::max(m(p, y), 0.0f);
    EndRow();
  }
}

// G(1) = the base variable at position 1 x factor; G(y) = G(y-1) x (1 + the rate of position y-1 / 100).
void GrowthSeries(XW_TResultMatrix& m, int count, int first, int last, int sec, int baseVar, int rateVar,
                  double factor) {
  if (last < first) return;
  for (int p = 1; p <= count; ++p) {
    BeginRow(p);
    float g = F(double(V(p, sec, baseVar, 1)) * factor);
    if (first <= 1) m(p, 1) = g;
    for (int y = 2; y <= last; ++y) {
      g = F(double(g) * (1 + double(V(p, sec, rateVar, y - 1)) / 100));
      if (y >= first) m(p, y) = g;
    }
    EndRow();
  }
}

// ---- Economy --------------------------------------------------------------------------------------------

// Variables 1 and 3: percentages of males and females aged 10-14 counted; 2 and 4: of ages 15-64.
float Participants(int p, int y) {
  float l = F(double(V(p, kEconomy, 1, y)) * XWScaledPop(p, y, 0, 1, 3) / 100 +
              double(V(p, kEconomy, 3, y)) * XWScaledPop(p, y, 0, 2, 3) / 100);
  for (int g = 4; g <= 13; ++g)
    l = F(l + double(V(p, kEconomy, 2, y)) / 100 * XWScaledPop(p, y, 0, 1, g) +
          double(V(p, kEconomy, 4, y)) * XWScaledPop(p, y, 0, 2, g) / 100);
  return l;
}

float YoungOutside(int p, int y) {
  float v = F((1 - double(V(p, kEconomy, 1, y)) / 100) * XWScaledPop(p, y, 0, 1, 3) +
              (1 - double(V(p, kEconomy, 3, y)) / 100) * XWScaledPop(p, y, 0, 2, 3));
  for (int g = 1; g <= 2; ++g) v = F(double(v) + XWScaledPop(p, y, 0, 1, g) + XWScaledPop(p, y, 0, 2, g));
  return v;
}

void Economy(int ind, int count, XW_TResultMatrix& m, int first, int last) {
  switch (ind) {
    case 1:
      Fill(m, count, first, last, Participants);
      break;
    case 2:
      Economy(1, count, m, first, last);
      Increase(m, count, first, last, false);
      break;
    case 3:
      Fill(m, count, first, last, YoungOutside);
      break;
    case 4:
      GrowthSeries(m, count, first, last, kEconomy, 5, 6, 1000000);
      break;
    case 5:
      Economy(4, count, m, first, last);
      Transform(m, count, first, last, [](int p, int y, float v) {
        const float t = T(p, y);
        return t != 0 ? F(double(v) / t) : 0.0f;
      });
      break;
    default:
      break;
  }
}

// ---- Education ------------------------------------------------------------------------------------------

// One school level: its first indicator row and the variables of its entry age, years in the level,
// enrolment percentage, divisors (one row each) and multiplier.
struct TSchoolLevel {
  int firstRow;
  int entryAge, years, enrolment;
  std::vector<int> divisors;
  int multiplier;
};

const std::vector<TSchoolLevel>& StandardLevels() {
  static const std::vector<TSchoolLevel> levels = {{1, 1, 2, 3, {4, 5}, 6}, {6, 7, 8, 9, {10, 11}, 12}};
  return levels;
}

const std::vector<TSchoolLevel>& CountryLevels() {
  static const std::vector<TSchoolLevel> levels = {{1, 1, 2, 3, {4, 5, 6}, 7},
                                                   {7, 8, 9, 10, {11, 12, 13}, 14}};
  return levels;
}

// The integer part (toward zero) of an age or a number of years.
int64_t WholeYears(float v) {
  if (!(std::fabs(v) < 1e15f)) throw plat::ERangeError("Age out of range");
  return plat::Trunc(v);
}

// The level's ages A..B, A the entry age and B = A + D - 1 (raised to 0) for D years in the level; both
// bounds are counted in a byte.
float LevelPopulation(const TSchoolLevel& level, int p, int y) {
  const int64_t a = WholeYears(V(p, kEducation, level.entryAge, 1));
  const int64_t d = WholeYears(V(p, kEducation, level.years, 1));
  const int64_t b = std::max<int64_t>(a + d - 1, 0);
  if (a < 0 || a > 255 || b > 255) throw plat::ERangeError("School ages out of range");
  return XWScaledPopAges(p, y, 0, 0, static_cast<int>(a), static_cast<int>(b));
}

// Row r of the level (0 population, 1 its enrolled share, then the divisor rows, then the multiplier).
void LevelRow(const TSchoolLevel& level, int r, int count, XW_TResultMatrix& m, int first, int last) {
  const int numDivisors = static_cast<int>(level.divisors.size());
  if (r == 0) {
    Fill(m, count, first, last, [&](int p, int y) { return LevelPopulation(level, p, y); });
    return;
  }
  if (r == 1) {
    LevelRow(level, 0, count, m, first, last);
    Transform(m, count, first, last, [&](int p, int y, float v) {
      return F(double(v) * V(p, kEducation, level.enrolment, y) / 100);
    });
    return;
  }
  LevelRow(level, 1, count, m, first, last);
  if (r <= 1 + numDivisors) {
    const int k = level.divisors[static_cast<size_t>(r - 2)];
    Transform(m, count, first, last, [&](int p, int y, float v) {
      const float divisor = V(p, kEducation, k, y);
      return divisor != 0 ? F(double(v) / divisor) : 0.0f;
    });
  } else {
    Transform(m, count, first, last,
              [&](int p, int y, float v) { return F(double(v) * V(p, kEducation, level.multiplier, y)); });
  }
}

void Education(const std::vector<TSchoolLevel>& levels, int ind, int count, XW_TResultMatrix& m, int first,
               int last) {
  for (const TSchoolLevel& level : levels) {
    const int rows = 3 + static_cast<int>(level.divisors.size());
    if (ind >= level.firstRow && ind < level.firstRow + rows) {
      LevelRow(level, ind - level.firstRow, count, m, first, last);
      return;
    }
  }
}

// ---- Health ---------------------------------------------------------------------------------------------

void Health(int ind, int count, XW_TResultMatrix& m, int first, int last) {
  if (ind >= 1 && ind <= 5) {
    // Population per unit of a service: 0 units where the people per unit are not entered (0), as a new
    // projection opens, rather than a calculation that stops; the display's note names the input.
    Fill(m, count, first, last, [ind](int p, int y) {
      const float perUnit = V(p, kHealth, ind, y);
      return perUnit != 0 ? F(double(T(p, y)) / perUnit) : 0.0f;
    });
  } else if (ind == 6) {
    Fill(m, count, first, last, [](int p, int y) { return F(double(V(p, kHealth, 6, y)) * T(p, y)); });
  } else if (ind == 7) {
    // Children aged 0-4 and women aged 15-49.
    Fill(m, count, first, last, [](int p, int y) {
      float v = XWScaledPop(p, y, 0, 0, 1);
      for (int g = 4; g <= 10; ++g) v = F(double(v) + XWScaledPop(p, y, 0, 2, g));
      return v;
    });
  }
}

// ---- Urbanisation ---------------------------------------------------------------------------------------

float Urban(int p, int y) {
  return XWScaledPop(p, y, 1, 0, 0);
}

void Urbanisation(int ind, int count, XW_TResultMatrix& m, int first, int last) {
  switch (ind) {
    case 1:
      Fill(m, count, first, last, Urban);
      break;
    case 2:
      Fill(m, count, first, last, [](int p, int y) {
        const float u = Urban(p, y);
        return u != 0 ? F(double(V(p, kUrban, 1, y)) / 100 * u) : 0.0f;
      });
      break;
    case 3:
      // Households: 0 where there is no urban population or the household size is not entered (0).
      Fill(m, count, first, last, [](int p, int y) {
        const float u = Urban(p, y);
        const float size = V(p, kUrban, 2, y);
        return u != 0 && size != 0 ? F(double(u) / size) : 0.0f;
      });
      break;
    case 4:
      Urbanisation(3, count, m, first, last);
      Increase(m, count, first, last, true);
      break;
    case 5:
      // Ages 12-24: the groups 15-19 and 20-24 and the single ages 12-14.
      Fill(m, count, first, last, [](int p, int y) {
        if (Urban(p, y) == 0) return 0.0f;
        const float v = F(double(XWScaledPop(p, y, 1, 0, 4)) + XWScaledPopAges(p, y, 1, 0, 12, 14));
        return F(double(v) + XWScaledPop(p, y, 1, 0, 5));
      });
      break;
    default:
      break;
  }
}

// ---- Agriculture ----------------------------------------------------------------------------------------

void Agriculture(double landFactor, int ind, int count, XW_TResultMatrix& m, int first, int last) {
  switch (ind) {
    case 1:
      Fill(m, count, first, last, [landFactor](int p, int y) {
        const float t = T(p, y);
        return t != 0 ? F(double(V(p, kAgriculture, 1, y)) * landFactor / t) : 0.0f;
      });
      break;
    case 2:
      Fill(m, count, first, last,
           [](int p, int y) { return F(double(T(p, y)) * V(p, kAgriculture, 4, y) / 1000); });
      break;
    case 3:
      GrowthSeries(m, count, first, last, kAgriculture, 2, 3, 1000);
      break;
    default:
      break;
  }
}

using TSectorCalculator = void (*)(int, int, XW_TResultMatrix&, int, int);

bool RunFamily(const TSectorCalculator (&calculators)[5], int sec, int ind, int count, XW_TResultMatrix& m,
               int first, int last) {
  RowProjection = 0;
  try {
    RestoreGBFPUMask();
    m = MakeGBChartData();
    if (sec >= kEconomy && sec <= kAgriculture) calculators[sec - 1](ind, count, m, first, last);
    plat::CheckFpFaults(GetStr(1095));
    return true;
  } catch (const std::exception&) {
    ReportGBCalcFailure(GB_ModPopImpact, RowProjection, std::current_exception(), GetStr(1095), GetStr(1360));
    RowProjection = 0;
    return false;
  }
}

}  // namespace

void XWCalcEconomy(int Ind, int Count, XW_TResultMatrix& Matrix, int First, int Last) {
  Economy(Ind, Count, Matrix, First, Last);
}
void XWCalcEducation(int Ind, int Count, XW_TResultMatrix& Matrix, int First, int Last) {
  Education(StandardLevels(), Ind, Count, Matrix, First, Last);
}
void XWCalcHealth(int Ind, int Count, XW_TResultMatrix& Matrix, int First, int Last) {
  Health(Ind, Count, Matrix, First, Last);
}
void XWCalcUrban(int Ind, int Count, XW_TResultMatrix& Matrix, int First, int Last) {
  Urbanisation(Ind, Count, Matrix, First, Last);
}
void XWCalcAgriculture(int Ind, int Count, XW_TResultMatrix& Matrix, int First, int Last) {
  Agriculture(1000000, Ind, Count, Matrix, First, Last);
}

void XWCalcEconomyCountry(int Ind, int Count, XW_TResultMatrix& Matrix, int First, int Last) {
  Economy(Ind, Count, Matrix, First, Last);
}
void XWCalcEducationCountry(int Ind, int Count, XW_TResultMatrix& Matrix, int First, int Last) {
  Education(CountryLevels(), Ind, Count, Matrix, First, Last);
}
void XWCalcHealthCountry(int Ind, int Count, XW_TResultMatrix& Matrix, int First, int Last) {
  Health(Ind, Count, Matrix, First, Last);
}
void XWCalcUrbanCountry(int Ind, int Count, XW_TResultMatrix& Matrix, int First, int Last) {
  Urbanisation(Ind, Count, Matrix, First, Last);
}
void XWCalcAgricultureCountry(int Ind, int Count, XW_TResultMatrix& Matrix, int First, int Last) {
  Agriculture(1000, Ind, Count, Matrix, First, Last);
}

bool XWCalcSector(int Sec, int Ind, int Count, XW_TResultMatrix& Matrix, int First, int Last) {
  static const TSectorCalculator calculators[5] = {XWCalcEconomy, XWCalcEducation, XWCalcHealth, XWCalcUrban,
                                                   XWCalcAgriculture};
  return RunFamily(calculators, Sec, Ind, Count, Matrix, First, Last);
}

bool XWCalcSectorCountry(int Sec, int Ind, int Count, XW_TResultMatrix& Matrix, int First, int Last) {
  static const TSectorCalculator calculators[5] = {XWCalcEconomyCountry, XWCalcEducationCountry,
                                                   XWCalcHealthCountry, XWCalcUrbanCountry,
                                                   XWCalcAgricultureCountry};
  return RunFamily(calculators, Sec, Ind, Count, Matrix, First, Last);
}

namespace {

bool StandardFamily() {
  return XWDctLoaded() && GetXWDctBaseName() == XW_StandardDctName;
}

const std::vector<TSchoolLevel>& Levels() {
  return StandardFamily() ? StandardLevels() : CountryLevels();
}

// Groups of input variables of an indicator that make it 0 when every variable of the group is 0: the
// school level's years and its enrolment, the divisor or multiplier of its row, the base values, factors
// and divisors of the other sectors.
std::vector<std::vector<int>> NeededInputs(int sec, int ind) {
  switch (sec) {
    case kEconomy:
      if (ind == 1 || ind == 2) return {{1, 2, 3, 4}};
      if (ind == 4 || ind == 5) return {{5}};
      return {};
    case kEducation:
      for (const TSchoolLevel& level : Levels()) {
        const int r = ind - level.firstRow;
        const int numDivisors = static_cast<int>(level.divisors.size());
        if (r < 0 || r >= 3 + numDivisors) continue;
        std::vector<std::vector<int>> needed = {{level.years}};
        if (r >= 1) needed.push_back({level.enrolment});
        if (r >= 2 && r <= 1 + numDivisors) needed.push_back({level.divisors[static_cast<size_t>(r - 2)]});
        if (r == 2 + numDivisors) needed.push_back({level.multiplier});
        return needed;
      }
      return {};
    case kHealth:
      if (ind >= 1 && ind <= 6) return {{ind}};
      return {};
    case kUrban:
      if (ind == 2) return {{1}};
      if (ind == 3 || ind == 4) return {{2}};
      return {};
    case kAgriculture:
      if (ind == 1) return {{1}};
      if (ind == 2) return {{4}};
      if (ind == 3) return {{2}};
      return {};
    default:
      return {};
  }
}

// Variable v of the sector is 0 where the indicator reads it: at position 1 for a value of the whole
// projection, else at every position first..last.
bool NotEntered(int p, int sec, int v, int first, int last) {
  if (GetXWDataDctRec(sec, v).Time == 1) return GetXWVarData(p, sec, v, 1) == 0;
  for (int y = first; y <= last; ++y)
    if (GetXWVarData(p, sec, v, y) != 0) return false;
  return true;
}

}  // namespace

bool XWCalcDriver(int Sec, int Ind, int Count, XW_TResultMatrix& Matrix, int First, int Last) {
  if (StandardFamily()) return XWCalcSector(Sec, Ind, Count, Matrix, First, Last);
  return XWCalcSectorCountry(Sec, Ind, Count, Matrix, First, Last);
}

std::vector<int> XWMissingInputs(int Sec, int Ind, int p, int First, int Last) {
  std::vector<int> missing;
  if (!XWDctLoaded() || !XWDataExists(p) || Last < First) return missing;
  for (const std::vector<int>& group : NeededInputs(Sec, Ind)) {
    bool allZero = true;
    for (int v : group)
      allZero = allZero && v <= GetXWSecRec(Sec).NumVars && NotEntered(p, Sec, v, First, Last);
    if (allZero)
      for (int v : group)
        if (std::find(missing.begin(), missing.end(), v) == missing.end()) missing.push_back(v);
  }
  return missing;
}

XW_TUrbanGap XWUrbanGap(int Sec, int p, int First, int Last) {
  if (Sec != kUrban || Last < First) return XW_TUrbanGap::None;
  for (int y = First; y <= Last; ++y)
    if (Urban(p, y) != 0) return XW_TUrbanGap::None;
  return XWUsesUrban(p) ? XW_TUrbanGap::NoUrbanPopulation : XW_TUrbanGap::NoUrbanSplit;
}

void SetXWSchoolAgeDefaults(int p) {
  if (!XWDctLoaded() || !XWDataExists(p) || GetXWNumSecs() < kEducation) return;
  // The most common structure of school systems: primary from age 6 for six years, then secondary for six.
  const int entry[] = {6, 12};
  const std::vector<TSchoolLevel>& levels = Levels();
  for (size_t k = 0; k < levels.size() && k < 2; ++k) {
    const TSchoolLevel& level = levels[k];
    if (std::max(level.entryAge, level.years) > GetXWSecRec(kEducation).NumVars) continue;
    SetXWVarData(p, kEducation, level.entryAge, 1, static_cast<float>(entry[k]));
    SetXWVarData(p, kEducation, level.years, 1, 6);
  }
}
