/*
 * Looks up a display indicator by number in one constant table and fills a projection, year and
 * sex grid with its values, along with its title. Each table row pairs an id with plain function
 * pointers, one building the title and one computing a single cell. GetQMIndicatorData clears the
 * grid, finds the row, then moves one TCell through the requested coordinates and passes it to the
 * row's value function, and last of all to the title function. Scaling is not applied centrally: a
 * row multiplies by the cell's K itself or leaves it out, so a new row has to make that choice.
 */
#include "modules/demography/indicators/qm_indicator_values.h"

#include "framework/language.h"
#include "framework/number_ranges.h"
#include "modules/demography/engine/qm_accessors.h"
#include "modules/demography/engine/qm_labels.h"
#include "modules/demography/engine/qm_links.h"
#include "modules/demography/indicators/qm_indicator_sums.h"
#include "modules/demography/indicators/qm_indicators.h"

using qmind::SumGroupSexes;
using qmind::SumPop;
using qmind::SumSexGroups;

namespace {

// Which sex slots an indicator fills: all three, slot 0 alone (no sex), or none (a title only).
enum class TSexSlots { All, BothOnly, None };

// One cell to compute, with what the formulas need of the request.
struct TCell {
  int p = 0;
  // Year index, not a calendar year; IncidenceMean also reads y + 1, which is why the cell carries
  // lastYear too.
  int y = 0;
  // 0 is both sexes. Some engine results are read here for sexes 1 and 2 only, and helpers such as
  // ChildNeed and AidsDeathsAtAge0 build slot 0 from them.
  int s = 0;
  // Reaches the engine through Pop and the age-structure rows; the HIV sums do not use it, so they
  // ignore the requested area.
  int a = 0;
  // Single ages, unlike the five-year group numbers g1 and g2 that the sum helpers take. Group g
  // from 1 to 16 covers ages 5(g - 1) to 5g - 1, so group 4 is 15-19, and group 17 is the open
  // group 80+.
  int firstAge = 0;
  int lastAge = 0;
  // Last year of the request, not of the projection. IncidenceMean needs it to know where it has
  // to stop looking ahead.
  int lastYear = 0;
  // Reloaded for each projection before its cells are computed, because the factor can differ
  // between projections.
  double K = 1;  // the projection's Scaler
};

// One row of the table. The lambdas in the rows capture nothing, which is what lets them convert
// to these function pointers; whatever a formula needs from the request must therefore travel in
// TCell.
struct TIndicatorDef {
  int id;
  TSexSlots slots;
  // Called once per request, after the cell loops, so it may depend on the age fields but not on
  // p, y, s or K.
  std::string (*title)(const TCell& c);
  // Returns the finished number for one cell, scaling included. It is null in the rows marked
  // None, so slots must be checked before calling it.
  double (*value)(const TCell& c);
};

// ---- Sums over age groups g1..g2 of the cell's projection, year and sex -------------------------------

double Pop(const TCell& c, int g1, int g2) {
  // Group 0 holds the total of all ages, so Pop(c, 0, 0) reads that total directly. A range that
  // starts at 0 and goes further would count everybody twice.
  return SumPop(c.p, c.y, c.a, c.s, g1, g2);
}
double HIV(const TCell& c, int g1, int g2) {
  // The HIV getter takes sex before group. Both getter aliases name the same function type, four
  // ints returning double, so the compiler accepts either sum helper here; the wrong one would
  // silently swap sex and group.
  return SumSexGroups(GetQMHIV, c.p, c.y, c.s, g1, g2);
}
double NewInf(const TCell& c, int g1, int g2) {
  // New infections are stored with group before sex, hence the other sum helper than for HIV.
  return SumGroupSexes(GetQMNewInfections, c.p, c.y, c.s, g1, g2);
}
double AIDSDeaths(const TCell& c, int g1, int g2) {
  // Also group before sex. GetQMAIDSDeaths is indexed by five-year group, not by single age as
  // GetQMAidsDeathsByAge is.
  return SumGroupSexes(GetQMAIDSDeaths, c.p, c.y, c.s, g1, g2);
}
double NeedFL(const TCell& c, int g1, int g2) {
  return SumSexGroups(GetQMNeedFL, c.p, c.y, c.s, g1, g2);
}
double NeedPlusSL(const TCell& c, int g1, int g2) {
  // Adds those on second-line treatment to those needing first line, giving the total need for ids
  // 47, 60 and 73. Ids 49, 62 and 75 use NeedFL alone.
  return NeedFL(c, g1, g2) + SumSexGroups(GetQMOnSL, c.p, c.y, c.s, g1, g2);
}
double NewlyNeedFL(const TCell& c, int g1, int g2) {
  return SumSexGroups(GetQMNewlyNeedFL, c.p, c.y, c.s, g1, g2);
}
double UnmetNeedFL(const TCell& c, int g1, int g2) {
  return SumSexGroups(GetQMUnmetNeedFL, c.p, c.y, c.s, g1, g2);
}

// Adults on first- and on second-line treatment over the groups 4..last (numbers as they are, unscaled).
double ART(const TCell& c, int last) {
  // Only the upper group is passed: 5, 10 and 17 give ages 15-24, 15-49 and 15 and over. Rows add
  // this to ART2 without K, and should not mix it with a scaled need before scaling that need.
  return GetQMAdultARTBySex(c.p, c.y, c.s, last);
}
double ART2(const TCell& c, int last) {
  return GetQMAdult2ndLineARTBySex(c.p, c.y, c.s, last);
}

// Incidence shown as the mean of the year and the next one; the caller's last year shows its own.
double IncidenceMean(const TCell& c, double (*incidence)(int p, int y, int s)) {
  // With lastYear 20, year 19 averages 19 and 20, while year 20 stands alone, so y + 1 never
  // leaves the requested range. The same year can thus differ between two requests that end in
  // different years. Incidences of 0.4 and 0.6 show as 0.5. In year index 1 the incidence routine
  // itself answers with year 2's value, or 0 when there is no HIV in year 1, so the mean is then
  // year 2's value or half of it.
  if (c.y < c.lastYear) return (incidence(c.p, c.y, c.s) + incidence(c.p, c.y + 1, c.s)) / 2;
  return incidence(c.p, c.y, c.s);
}

// What the title of an incidence shown that way adds: a year without infections can show one, beside the
// tables of the year's own incidence.
std::string MeanOfTwoYears() {
  return ", " + GetStr(5260);
}

// A both-sexes child value split by the sex share of the year's births.
double BySexOfBirths(const TCell& c, double both) {
  // The share is used as a fraction: 200 infant infections with a male share of 0.51 give 102 in
  // slot 1, and slot 0 keeps the 200.
  return c.s == 0 ? both : both * GetQMBirthSexShare(c.p, c.y, c.s);
}

// The third argument of GetQMAidsDeathsByAge is a single age, so 0 means infants here, whereas
// group 0 in GetQMAIDSDeaths means all ages. Id 94 shows this value, and id 100 subtracts it from
// group 1 to leave ages 1-4.
double AidsDeathsAtAge0(const TCell& c) {
  if (c.s == 0) return GetQMAidsDeathsByAge(c.p, c.y, 0, 1) + GetQMAidsDeathsByAge(c.p, c.y, 0, 2);
  return GetQMAidsDeathsByAge(c.p, c.y, 0, c.s);
}

// A child need stored by sex 1 and 2: slot 0 adds them.
double ChildNeed(const TCell& c, double (*need)(int p, int y, int s)) {
  // The getter is passed in so that ids 96, 101 and 102 share this rule; a getter that already has
  // a both-sexes slot does not need it.
  if (c.s == 0) return need(c.p, c.y, 1) + need(c.p, c.y, 2);
  return need(c.p, c.y, c.s);
}

std::string AgeRangeTitle(const TCell& c) {
  // Age 80 is the open last age, so 15 to 80 reads "15-80+" and 15 to 79 reads "15-79".
  const std::string last = c.lastAge >= 80 ? std::string("80+") : std::to_string(c.lastAge);
  return NumberRangesInOrder(GetStr(391) + " " + std::to_string(c.firstAge) + "-" + last);
}

using S = TSexSlots;

// The indicators handled here, by display id. Ids of the display-indicator table that are missing (16,
// 20, 28, 31, 35, 37, 40, 41, 54, 67, 80, 91, 97 and beyond 102) are produced by the display tables.
const TIndicatorDef kIndicators[] = {
    // Population.
    {1, S::All, [](const TCell&) { return GetStr(355); }, [](const TCell& c) { return c.K * Pop(c, 0, 0); }},
    {2, S::All, [](const TCell&) { return GetStr(357); }, [](const TCell& c) { return c.K * Pop(c, 1, 1); }},
    {3, S::All, [](const TCell&) { return GetStr(358); }, [](const TCell& c) { return c.K * Pop(c, 2, 3); }},
    {4, S::All, [](const TCell&) { return GetStr(2896); }, [](const TCell& c) { return c.K * Pop(c, 4, 5); }},
    {5, S::All, [](const TCell&) { return GetStr(359); }, [](const TCell& c) { return c.K * Pop(c, 4, 10); }},
    {6, S::All, [](const TCell&) { return GetStr(360); }, [](const TCell& c) { return c.K * Pop(c, 4, 13); }},
    {7, S::All, [](const TCell&) { return GetStr(361); },
     [](const TCell& c) { return c.K * Pop(c, 14, 17); }},
    // Fertility.
    {8, S::BothOnly, [](const TCell&) { return GetStr(362); },
     [](const TCell& c) { return QMIndTFR(c.p, c.y); }},
    {9, S::BothOnly, [](const TCell&) { return GetStr(363); },
     [](const TCell& c) { return QMIndGRR(c.p, c.y); }},
    {10, S::BothOnly, [](const TCell&) { return GetStr(364); },
     [](const TCell& c) { return QMIndNRR(c.p, c.y); }},
    {11, S::BothOnly, [](const TCell&) { return GetStr(365); },
     [](const TCell& c) { return QMIndMeanAgeChildbearing(c.p, c.y); }},
    {12, S::BothOnly, [](const TCell&) { return GetStr(366); },
     [](const TCell& c) { return QMIndChildWomanRatio(c.p, c.y); }},
    // Mortality.
    {13, S::All, [](const TCell&) { return GetStr(368) + " (" + GetStr(383) + ")"; },
     [](const TCell& c) { return c.s == 0 ? QMIndLEBothSexes(c.p, c.y) : GetQMAdjLE(c.p, c.y, c.s); }},
    {14, S::All, [](const TCell&) { return GetStr(2071) + " (" + GetStr(369) + ")"; },
     [](const TCell& c) { return QMIndIMRWithAIDS(c.p, c.y, c.s); }},
    {15, S::All, [](const TCell&) { return GetStr(1629) + " (" + GetStr(369) + ")"; },
     [](const TCell& c) { return QMIndCMRWithAIDS(c.p, c.y, c.s); }},
    // Vital events and rates.
    {17, S::All, [](const TCell&) { return GetStr(370); },
     [](const TCell& c) { return c.K * GetQMMigrRate(c.p, c.y, c.s, 0); }},
    {18, S::All, [](const TCell&) { return GetStr(372); },
     [](const TCell& c) { return c.K * QMIndBirths(c.p, c.y, c.s); }},
    {19, S::All, [](const TCell&) { return GetStr(374); },
     [](const TCell& c) { return c.K * QMIndDeaths(c.p, c.y, 0, c.s); }},
    {21, S::BothOnly, [](const TCell&) { return GetStr(377) + " (" + GetStr(378) + ")"; },
     [](const TCell& c) { return QMIndCBR(c.p, c.y); }},
    {22, S::BothOnly, [](const TCell&) { return GetStr(379) + " (" + GetStr(378) + ")"; },
     [](const TCell& c) { return QMIndCDR(c.p, c.y); }},
    {23, S::BothOnly, [](const TCell&) { return GetStr(380) + " (" + GetStr(381) + ")"; },
     [](const TCell& c) { return QMIndNaturalIncrease(c.p, c.y); }},
    // The growth rate and doubling time of this list are always those of the total area.
    {24, S::BothOnly, [](const TCell&) { return GetStr(382) + " (" + GetStr(381) + ")"; },
     [](const TCell& c) { return QMIndGrowthRate(c.p, c.y, 0); }},
    {25, S::BothOnly, [](const TCell&) { return GetStr(286) + " (" + GetStr(383) + ")"; },
     [](const TCell& c) { return QMIndDoublingTime(c.p, c.y, 0); }},
    // Age and sex structure.
    {26, S::BothOnly, [](const TCell&) { return GetStr(386); },
     [](const TCell& c) { return QMIndSexRatio(c.p, c.y, c.a); }},
    {27, S::BothOnly, [](const TCell&) { return GetStr(387); },
     [](const TCell& c) { return QMIndDependencyRatio(c.p, c.y, c.a); }},
    {29, S::All, [](const TCell&) { return GetStr(392) + " (" + GetStr(383) + ")"; },
     [](const TCell& c) { return QMIndMedianAge(c.p, c.y, c.a, c.s); }},
    {30, S::All, AgeRangeTitle,
     [](const TCell& c) { return c.K * QMSumPopAges(c.p, c.y, c.a, c.s, c.firstAge, c.lastAge); }},
    // Broad age groups as shares of the total (fractions) and in numbers: the display draws them from
    // their own results; only the title comes from here.
    {32, S::None, [](const TCell&) { return GetStr(354) + " - " + GetStr(5168); }, nullptr},
    {33, S::None, [](const TCell&) { return GetStr(354) + " - " + GetStr(413); }, nullptr},
    // HIV, all ages.
    {34, S::All, [](const TCell&) { return GetStr(330); },
     [](const TCell& c) { return c.K * GetQMHIV(c.p, c.y, c.s, 0); }},
    {36, S::All, [](const TCell&) { return GetStr(426); },
     [](const TCell& c) { return c.K * NewInf(c, 1, 17); }},
    {38, S::All, [](const TCell&) { return GetStr(395); },
     [](const TCell& c) { return c.K * GetQMAIDSDeaths(c.p, c.y, 0, c.s); }},
    {39, S::All, [](const TCell&) { return GetStr(396); },
     [](const TCell& c) { return c.K * QMCumAIDSDeaths(c.p, c.y, c.s); }},
    // HIV, ages 15-49.
    {42, S::All, [](const TCell&) { return GetStr(331); },
     [](const TCell& c) { return c.K * HIV(c, 4, 10); }},
    {43, S::All, [](const TCell&) { return GetStr(393) + " (" + GetStr(1552) + ")"; },
     [](const TCell& c) { return QMIndHIVPrev1549(c.p, c.y, c.s); }},
    {44, S::All, [](const TCell&) { return GetStr(335); },
     [](const TCell& c) { return c.K * NewInf(c, 4, 10); }},
    {45, S::All,
     [](const TCell&) {
       // The underlying incidence is the year's new infections as a percentage of the HIV-negative
       // population of the previous year index: 50 infections among 10,000 negatives give 0.5. The
       // averaging comes on top of that.
       return GetStr(228) + " " + GetStr(512) + " (" + GetStr(1552) + ")" + MeanOfTwoYears();
     },
     [](const TCell& c) { return IncidenceMean(c, QMIndHIVIncidence1549); }},
    {46, S::All, [](const TCell&) { return GetStr(304); },
     [](const TCell& c) { return c.K * AIDSDeaths(c, 4, 10); }},
    {47, S::All, [](const TCell&) { return GetStr(429) + " " + GetStr(512); },
     [](const TCell& c) { return c.K * NeedPlusSL(c, 4, 10); }},
    {48, S::All, [](const TCell&) { return GetStr(572) + " " + GetStr(512); },
     [](const TCell& c) { return ART(c, 10) + ART2(c, 10); }},
    {49, S::All, [](const TCell&) { return GetStr(557) + " " + GetStr(512); },
     [](const TCell& c) { return c.K * NeedFL(c, 4, 10); }},
    {50, S::All, [](const TCell&) { return GetStr(571) + " " + GetStr(512); },
     [](const TCell& c) { return c.K * NewlyNeedFL(c, 4, 10); }},
    {51, S::All, [](const TCell&) { return GetStr(558) + " " + GetStr(512); },
     [](const TCell& c) { return ART(c, 10); }},
    {52, S::All, [](const TCell&) { return GetStr(559) + " " + GetStr(512); },
     [](const TCell& c) { return ART2(c, 10); }},
    {53, S::All, [](const TCell&) { return GetStr(560) + " " + GetStr(512); },
     [](const TCell& c) { return c.K * UnmetNeedFL(c, 4, 10); }},
    // HIV, ages 15 and over.
    {55, S::All, [](const TCell&) { return GetStr(330) + " " + GetStr(513); },
     [](const TCell& c) { return c.K * HIV(c, 4, 17); }},
    {56, S::All, [](const TCell&) { return GetStr(301) + " " + GetStr(513) + " (" + GetStr(1552) + ")"; },
     [](const TCell& c) { return QMIndHIVPrev15Plus(c.p, c.y, c.s); }},
    {57, S::All, [](const TCell&) { return GetStr(334) + " " + GetStr(513); },
     [](const TCell& c) { return c.K * NewInf(c, 4, 17); }},
    {58, S::All,
     [](const TCell&) {
       // Computing this row has a side effect: QMIndHIVIncidence15Plus stores each incidence it
       // computes through SetQMPrevIncid15Plus, under the year it belongs to. What is stored is
       // the single-year value, not the mean shown here. The prevalence row, id 56, stores its
       // values in the same way.
       return GetStr(228) + " " + GetStr(513) + " (" + GetStr(1552) + ")" + MeanOfTwoYears();
     },
     [](const TCell& c) { return IncidenceMean(c, QMIndHIVIncidence15Plus); }},
    {59, S::All, [](const TCell&) { return GetStr(303) + " " + GetStr(513); },
     [](const TCell& c) { return c.K * AIDSDeaths(c, 4, 17); }},
    {60, S::All, [](const TCell&) { return GetStr(429) + " " + GetStr(513); },
     [](const TCell& c) { return c.K * NeedPlusSL(c, 4, 17); }},
    {61, S::All, [](const TCell&) { return GetStr(572) + " " + GetStr(513); },
     [](const TCell& c) { return ART(c, 17) + ART2(c, 17); }},
    {62, S::All, [](const TCell&) { return GetStr(557) + " " + GetStr(513); },
     [](const TCell& c) { return c.K * NeedFL(c, 4, 17); }},
    {63, S::All, [](const TCell&) { return GetStr(571) + " " + GetStr(513); },
     [](const TCell& c) { return c.K * NewlyNeedFL(c, 4, 17); }},
    {64, S::All, [](const TCell&) { return GetStr(558) + " " + GetStr(513); },
     [](const TCell& c) { return ART(c, 17); }},
    {65, S::All, [](const TCell&) { return GetStr(559) + " " + GetStr(513); },
     [](const TCell& c) { return ART2(c, 17); }},
    {66, S::All, [](const TCell&) { return GetStr(560) + " " + GetStr(513); },
     [](const TCell& c) { return c.K * UnmetNeedFL(c, 4, 17); }},
    // HIV, ages 15-24.
    {68, S::All, [](const TCell&) { return GetStr(2899); },
     [](const TCell& c) { return c.K * HIV(c, 4, 5); }},
    {69, S::All, [](const TCell&) { return GetStr(301) + " " + GetStr(2898) + " (" + GetStr(1552) + ")"; },
     [](const TCell& c) { return QMIndHIVPrev1524(c.p, c.y, c.s); }},
    {70, S::All, [](const TCell&) { return GetStr(334) + " " + GetStr(2898); },
     [](const TCell& c) { return c.K * NewInf(c, 4, 5); }},
    {71, S::All,
     [](const TCell&) {
       // Covers groups 4 and 5. Unlike the routine for ages 15 and over, the one used here stores
       // nothing.
       return GetStr(228) + " " + GetStr(2898) + " (" + GetStr(1552) + ")" + MeanOfTwoYears();
     },
     [](const TCell& c) { return IncidenceMean(c, QMIndHIVIncidence1524); }},
    {72, S::All, [](const TCell&) { return GetStr(303) + " " + GetStr(2898); },
     [](const TCell& c) { return c.K * AIDSDeaths(c, 4, 5); }},
    {73, S::All, [](const TCell&) { return GetStr(429) + " " + GetStr(2898); },
     [](const TCell& c) { return c.K * NeedPlusSL(c, 4, 5); }},
    {74, S::All, [](const TCell&) { return GetStr(572) + " " + GetStr(2898); },
     [](const TCell& c) { return ART(c, 5) + ART2(c, 5); }},
    {75, S::All, [](const TCell&) { return GetStr(557) + " " + GetStr(2898); },
     [](const TCell& c) { return c.K * NeedFL(c, 4, 5); }},
    {76, S::All, [](const TCell&) { return GetStr(571) + " " + GetStr(2898); },
     [](const TCell& c) { return c.K * NewlyNeedFL(c, 4, 5); }},
    {77, S::All, [](const TCell&) { return GetStr(558) + " " + GetStr(2898); },
     [](const TCell& c) { return ART(c, 5); }},
    {78, S::All, [](const TCell&) { return GetStr(559) + " " + GetStr(2898); },
     [](const TCell& c) { return ART2(c, 5); }},
    {79, S::All, [](const TCell&) { return GetStr(560) + " " + GetStr(2898); },
     [](const TCell& c) { return c.K * UnmetNeedFL(c, 4, 5); }},
    // HIV, children.
    {81, S::All, [](const TCell&) { return GetStr(333); }, [](const TCell& c) { return c.K * HIV(c, 1, 3); }},
    {82, S::All, [](const TCell&) { return GetStr(336); },
     [](const TCell& c) { return c.K * NewInf(c, 1, 3); }},
    {83, S::All, [](const TCell&) { return GetStr(305); },
     [](const TCell& c) { return c.K * AIDSDeaths(c, 1, 3); }},
    {84, S::All, [](const TCell&) { return GetStr(419); }, [](const TCell& c) { return c.K * Pop(c, 1, 3); }},
    {85, S::BothOnly, [](const TCell&) { return GetStr(561); },
     [](const TCell& c) { return c.K * GetQMChildNeedPMTCT(c.p, c.y); }},
    {86, S::All, [](const TCell&) { return GetStr(435); },
     [](const TCell& c) { return GetQMChildARTCalc(c.p, 1, c.s, c.y); }},
    {87, S::All, [](const TCell&) { return GetStr(437); },
     [](const TCell& c) { return GetQMChildARTCalc(c.p, 3, c.s, c.y); }},
    {88, S::BothOnly, [](const TCell&) { return GetStr(562); },
     [](const TCell& c) { return c.K * GetQMChildOnPMTCT(c.p, c.y); }},
    // Cotrimoxazole: a percentage input applies to the need of the sex, a number is the same for all.
    {89, S::All, [](const TCell&) { return GetStr(436); },
     [](const TCell& c) {
       // The input has no sex dimension; a difference between the sexes can come only from the
       // need it is applied to.
       const double input = GetQMChildTreatInputs(c.p, 1, c.y);
       // The need is the same call that id 86 shows. An input of 40 with a need of 500 gives 200.
       if (GetQMCotrimPerNum(c.p, c.y) == 1) return input * GetQMChildARTCalc(c.p, 1, c.s, c.y) / 100;
       // As a plain number the input goes unchanged into slots 0, 1 and 2, so the two sexes are
       // not parts of slot 0 in this case.
       return input;
     }},
    {90, S::All, [](const TCell&) { return GetStr(438); },
     [](const TCell& c) { return GetQMChildARTBySex(c.p, c.y, c.s); }},
    // HIV, children under 1 and 1-4.
    {92, S::All, [](const TCell&) { return GetStr(1872); },
     [](const TCell& c) { return c.K * GetQMHIVPopUnder1(c.p, c.y, c.s); }},
    {93, S::All, [](const TCell&) { return GetStr(1873); },
     [](const TCell& c) { return c.K * BySexOfBirths(c, GetQMNewInfantInfections(c.p, c.y)); }},
    {94, S::All, [](const TCell&) { return GetStr(1874); },
     [](const TCell& c) { return c.K * AidsDeathsAtAge0(c); }},
    {95, S::All, [](const TCell&) { return GetStr(1875); },
     [](const TCell& c) {
       // Both inputs are percentages. The product is the share of children who are uninfected and
       // covered by the test, and everyone else remains. Transmission of 20 and coverage of 50
       // give 1 - 0.8 * 0.5 = 0.6; with coverage 0 the factor is 1 and all the children count.
       const double notDiagnosed =
           1 - (1 - GetQMPerinatalTransmission(c.p, c.y) / 100) * GetQMPCR(c.p, c.y) / 100;
       // The PMTCT need is a both-sexes figure, so it is reduced first and split by births
       // afterwards: a need of 1000 with the factor 0.6 gives 600 in slot 0 before scaling.
       return c.K * BySexOfBirths(c, GetQMChildNeedPMTCT(c.p, c.y) * notDiagnosed);
     }},
    // Infants needing ART before the year's AIDS deaths, as the children 1-4 and 0-14.
    {96, S::All, [](const TCell&) { return GetStr(1876); },
     [](const TCell& c) { return c.K * ChildNeed(c, GetQMChildARTNeedUnder1); }},
    {98, S::All, [](const TCell&) { return GetStr(1881); },
     [](const TCell& c) { return c.K * (GetQMHIV(c.p, c.y, c.s, 1) - GetQMHIVPopUnder1(c.p, c.y, c.s)); }},
    {99, S::All, [](const TCell&) { return GetStr(1877); },
     [](const TCell& c) {
       // Group 1 is ages 0-4, so taking out the infants leaves ages 1-4. The infant figure exists
       // for both sexes together and must be split to match the slot: 150 male infections less
       // 0.51 of 200 infant infections leaves 48. Both terms are unscaled, and K applies to the
       // difference.
       return c.K *
              (GetQMNewInfections(c.p, c.y, 1, c.s) - BySexOfBirths(c, GetQMNewInfantInfections(c.p, c.y)));
     }},
    {100, S::All, [](const TCell&) { return GetStr(1878); },
     [](const TCell& c) { return c.K * (GetQMAIDSDeaths(c.p, c.y, 1, c.s) - AidsDeathsAtAge0(c)); }},
    {101, S::All, [](const TCell&) { return GetStr(1879); },
     [](const TCell& c) { return c.K * ChildNeed(c, GetQMChildCTXNeed1To4); }},
    {102, S::All, [](const TCell&) { return GetStr(1880); },
     [](const TCell& c) { return c.K * ChildNeed(c, GetQMChildARTNeed1To4); }},
};

// A linear search, so the order of the rows does not matter, but ids must be unique because the
// first match hides a later one. The pointer refers to the constant table and is not to be freed.
const TIndicatorDef* FindIndicator(int id) {
  for (const TIndicatorDef& def : kIndicators)
    if (def.id == id) return &def;
  return nullptr;
}

}  // namespace

// The cell's own fields serve as loop counters, so each formula sees the current coordinates. An
// empty range of years or projections writes no values but still sets the title of a handled id.
// The title is assigned last, so it keeps its old text if a getter raises an error midway.
void GetQMIndicatorData(int id, int nProj, int area, int firstAge, int lastAge, std::string& title,
                        QM_TIndicatorValues& values, int firstYear, int lastYear) {
  // Must come before the lookup, so that an unhandled id or a smaller request leaves no values
  // from an earlier call in the table.
  values.Fill(QM_MissingIndicatorValue);
  const TIndicatorDef* def = FindIndicator(id);
  if (!def) return;

  TCell c;
  c.a = area;
  c.firstAge = firstAge;
  c.lastAge = lastAge;
  c.lastYear = lastYear;
  // This check also protects the call below, as rows marked None have no value function. They
  // still go on to receive their title.
  if (def->slots != TSexSlots::None) {
    const int lastSex = def->slots == TSexSlots::All ? 2 : 0;
    for (c.p = 1; c.p <= nProj; ++c.p) {
      // Has to be set before the inner loops, since the value functions read K from the cell.
      c.K = GetQMScaler(c.p);
      for (c.s = 0; c.s <= lastSex; ++c.s)
        for (c.y = firstYear; c.y <= lastYear; ++c.y) values(c.p, c.y, c.s) = def->value(c);
    }
  }
  // After the loops p, s and y have run one past their last values, so a title function must not
  // use them to read results. The age fields are unchanged, and AgeRangeTitle relies on them.
  title = QMShortStr(def->title(c));
}

bool QMIndicatorHasValue(int id, int p, int y, int s) {
  // This repeats the zero-births test with which QMIndIMRWithAIDS and QMIndCMRWithAIDS return 0,
  // and the two must stay in step. For other ids the births are not read and the answer is true,
  // even for an id that has no row in the table.
  return (id != 14 && id != 15) || GetQMBirths(p, y, 0, s) != 0;
}
