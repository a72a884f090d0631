#include "modules/demography/engine/qm_input_limits.h"

#include <charconv>
#include <cmath>
#include <functional>

#include "framework/language.h"
#include "modules/demography/engine/qm_data.h"
#include "modules/demography/engine/qm_labels.h"
#include "modules/demography/engine/qm_links.h"
#include "modules/demography/engine/qm_slots.h"
#include "platform/core/number_text.h"

namespace {

// The editors' limits (the input sheets' cell minimum and maximum).
constexpr double kMaxPopulation = 9999999999.0;
constexpr double kMaxMigrants = 9999999.0;
constexpr double kMaxTreated = 20000000.0;
// A life expectancy no table could ever reach, for the one input whose editor accepts values outside its
// tables: a file is still refused for it.
constexpr double kMaxLifeExpectancy = 150.0;

// Walks the inputs in a fixed order and stops at the first value outside its limits.
class TChecker {
public:
  TChecker(const TQMData& d, QM_TInputFault& fault) : d_(d), fault_(fault) {}

  bool Found() const { return found_; }

  // The calendar year of year index t.
  int Year(int t) const { return d_.FirstYear + (d_.SingleYearProjection ? t - 1 : 5 * (t - 1)); }

  // One value; year 0 = an input without a year, sex 0 = one not given by sex.
  void Value(int text, int year, double v, double lo, double hi, int sex = 0) {
    if (found_ || (std::isfinite(v) && v >= lo && v <= hi)) return;
    fault_ = QM_TInputFault{text, year, v, lo, hi, sex};
    found_ = true;
  }
  // One value for every year index of the projection (of sex `sex`: 0 = not given by sex).
  void Years(int text, int sex, double lo, double hi, const std::function<double(int t)>& v) {
    for (int t = 1; t <= Years() && !found_; ++t) Value(text, Year(t), v(t), lo, hi, sex);
  }
  void Years(int text, double lo, double hi, const std::function<double(int t)>& v) {
    Years(text, 0, lo, hi, v);
  }
  int Years() const { return std::max(0, std::min<int>(d_.FinalIndex, QM_MaxYearIdx)); }

private:
  const TQMData& d_;
  QM_TInputFault& fault_;
  bool found_ = false;
};

void CheckDemographic(const TQMData& d, TChecker& c) {
  // The first-year population by age group, of the areas in use, and by single age when it is entered so.
  const int first = d.FirstYear;
  for (int area = 0; area <= (d.UseUrban ? 2 : 0); ++area)
    for (int s = 1; s <= 2; ++s)
      for (int g = 1; g <= 17; ++g) c.Value(164, first, d.Pop(g, 1, s, area), 0, kMaxPopulation, s);
  if (d.UseFYrSingleAges)
    for (int area = 0; area <= (d.UseUrban ? 2 : 0); ++area)
      for (int s = 1; s <= 2; ++s)
        for (int a = 0; a <= QM_MaxSingleAge; ++a)
          c.Value(165, first, d.BigPop(a, 1, s, area), 0, kMaxPopulation, s);

  c.Years(163, 0, 20, [&](int t) { return d.TFR[t]; });
  for (int g = 4; g <= 10; ++g) c.Years(170, 0, 100, [&](int t) { return d.ASFR(t, g); });
  if (d.ASFRNum == -1)
    for (int g = 4; g <= 10; ++g) c.Value(171, 0, d.CTASFR[g], 0, 1);
  for (int s = 1; s <= 2; ++s) c.Years(166, s, 0, kMaxLifeExpectancy, [&](int t) { return d.LE(t, s); });
  c.Years(200, 0, 200, [&](int t) { return d.SexBirthRatio[t]; });
  for (int s = 1; s <= 2; ++s) {
    c.Years(167, s, -kMaxMigrants, kMaxMigrants, [&](int t) { return d.MigrRate(0, t, s); });
    for (int g = 1; g <= 17; ++g)
      c.Years(s == 1 ? 168 : 169, -999, 999, [&](int t) { return d.MigrAgeDist(g, t, s); });
  }
  // Mortality carried into an aggregate: the life expectancy it goes with, survival ratios, and rates per
  // 1000 births.
  if (d.MortalityGiven) {
    const auto given = [&](int row, double lo, double hi, int s) {
      c.Years(5322, s, lo, hi, [&](int t) { return d.GivenMortality(row, t, s); });
    };
    for (int s = 1; s <= 2; ++s) {
      given(0, 0, kMaxLifeExpectancy, s);
      for (int j = 1; j <= 81; ++j) given(j, 0, 1, s);
    }
    for (int row = 82; row <= 83; ++row)
      for (int s = 0; s <= 2; ++s) given(row, 0, 1000, s);
  }
  if (d.UseUrban) {
    c.Years(185, 0, 100, [&](int t) { return d.UrbanPercent[t]; });
    c.Value(184, 0, d.UrbanGrowthRate, 0, 100);
    c.Value(184, 0, d.RuralGrowthRate, 0, 100);
  }
}

// The HIV inputs typed by year. The progression schedules and the age distribution of new infections are
// filled from the shipped pattern tables and only then edited; they are checked by their editors.
void CheckHIV(const TQMData& d, TChecker& c) {
  c.Years(808, 0, 100, [&](int t) { return d.AdultPrevalence[t]; });
  c.Years(228, 0, 100, [&](int t) { return d.IncidenceInput[t]; });
  c.Years(180, 0, 100, [&](int t) { return d.HIVSexRatio[t]; });
  for (int g = 4; g <= 10; ++g) c.Value(256, 0, d.HIVTFR[g], 0, 100);
  c.Years(1856, 0, 1, [&](int t) { return d.PropSurvFYART[t]; });
  // Treatment numbers, or percentages where the year holds one.
  c.Years(257, 0, kMaxTreated, [&](int t) { return d.HAARTPerNum[t] == 1 ? 0.0 : d.HAART[t]; });
  c.Years(257, 0, 100, [&](int t) { return d.HAARTPerNum[t] == 1 ? d.HAART[t] : 0.0; });
  c.Years(257, 0, kMaxTreated, [&](int t) { return d.HAART2ndlinePerNum[t] == 1 ? 0.0 : d.HAART2ndline[t]; });
  c.Years(257, 0, 100, [&](int t) { return d.HAART2ndlinePerNum[t] == 1 ? d.HAART2ndline[t] : 0.0; });
  c.Years(1831, 0, 100, [&](int t) { return d.PCR[t]; });
}

}  // namespace

bool FindQMInputFault(int p, QM_TInputFault& Fault) {
  const TQMData& d = QMData(p);
  TChecker c(d, Fault);
  CheckDemographic(d, c);
  // The HIV inputs are used, and edited, only with the AIDS-impact module and by single years.
  if (QMAIDSModuleActive(p) && d.SingleYearProjection) CheckHIV(d, c);
  return c.Found();
}

bool GetQMCalcLERange(const std::string& OwnTable, double& Low, double& High) {
  float lo = 0, hi = 0;
  if (!GetQMLifeTableLERange(OwnTable, lo, hi) || lo > hi) return false;
  // The tables' range to the hundredth, taken wide: the limits the message shows.
  Low = std::floor(lo * 100.0) / 100;
  High = std::ceil(hi * 100.0) / 100;
  return true;
}

bool FindQMCalcInputFault(int p, QM_TInputFault& Fault) {
  if (FindQMInputFault(p, Fault)) return true;
  std::string own;
  GetQMLifeTableFileName(p, 10, own);
  double low = 0, high = 0;
  if (!GetQMCalcLERange(own, low, high)) return false;
  const TQMData& d = QMData(p);
  TChecker c(d, Fault);
  for (int s = 1; s <= 2; ++s) c.Years(166, s, low, high, [&](int t) { return d.LE(t, s); });
  return c.Found();
}

namespace {

// A value as the user typed it: one held as a 4-byte float is shown with the digits of the float.
std::string ValueText(double v) {
  if (!std::isfinite(v)) return GetStr(4893);
  if (std::trunc(v) == v && std::fabs(v) < 1e15) return plat::FormatInt(static_cast<int64_t>(v));
  if (static_cast<double>(static_cast<float>(v)) != v) return plat::FormatShortest(v);
  char buffer[64];
  const auto r = std::to_chars(buffer, buffer + sizeof buffer, static_cast<float>(v));
  return std::string(buffer, r.ptr);
}

}  // namespace

std::string QMInputFaultText(const QM_TInputFault& Fault) {
  std::string text = GetStr(Fault.NameText);
  if (Fault.Sex == 1 || Fault.Sex == 2) text += ", " + GetStr(Fault.Sex == 1 ? 313 : 314);
  if (Fault.Year != 0) text += ", " + std::to_string(Fault.Year);
  return text + ": " + ValueText(Fault.Value) + " (" + ValueText(Fault.Min) + " " + GetStr(4892) + " " +
         ValueText(Fault.Max) + ")";
}
