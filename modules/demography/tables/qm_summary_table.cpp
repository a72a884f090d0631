// The demographic summary (display 31).

#include <cmath>

#include "framework/gb_types.h"
#include "framework/language.h"
#include "framework/settings.h"
#include "modules/demography/engine/qm_accessors.h"
#include "modules/demography/engine/qm_labels.h"
#include "modules/demography/engine/qm_slots.h"
#include "modules/demography/indicators/qm_indicator_values.h"
#include "modules/demography/indicators/qm_indicators.h"
#include "modules/demography/tables/qm_table_layout.h"
#include "modules/demography/tables/qm_tables.h"

namespace {

// The total fertility rate shows a second time, as the display's own indicator, when the AIDS-impact
// module works on this projection without family planning.
bool ShowsIndicatorTFR(int p) {
  // Both statuses must hold at once, so one projection's block can have a row more than the next.
  // Row numbers can't be assumed equal across blocks.
  GB_TModRec aids, fp;
  GetGBModRec(p, GB_ModAIDSImpact, aids);
  GetGBModRec(p, GB_ModFamilyPlanning, fp);
  return aids.Status == 1 && fp.Status == 2;
}

// part x 100 / whole; 0 when whole is 0.
double Percent(double part, double whole) {
  // Without the test, 0 / 0 would give NaN, which QMSetTableValueRC shows as an empty cell instead
  // of 0. For example, 250 of 1,000 gives 25.
  return whole == 0 ? 0 : part * 100 / whole;
}

// The lambdas capture by reference, which holds because AddDataRow calls them for each column
// before it returns and doesn't keep them.
void AddFertility(QM_TYearTable& t, int p) {
  t.AddHeadingRow(GetStr(267));
  t.AddDataRow(QMRowLabel(GetStr(148)), QMDecMask(8), [&](int y) { return GetQMTFR(p, y); });
  if (ShowsIndicatorTFR(p))
    t.AddDataRow(QMRowLabel(GetStr(147)), QMDecMask(8), [&](int y) { return QMIndTFR(p, y); });
  t.AddDataRow(QMRowLabel(GetStr(268)), QMDecMask(9), [&](int y) { return QMIndGRR(p, y); });
  t.AddDataRow(QMRowLabel(GetStr(269)), QMDecMask(10), [&](int y) { return QMIndNRR(p, y); });
  t.AddDataRow(QMRowLabel(GetStr(365)), QMDecMask(11), [&](int y) { return QMIndMeanAgeChildbearing(p, y); });
  t.AddDataRow(QMRowLabel(GetStr(270)), QMDecMask(12), [&](int y) { return QMIndChildWomanRatio(p, y); });
  std::string table;
  GetQMASFRTableName(GetQMASFRNum(p), table);
  t.AddLabelRow(QMRowLabel(GetStr(299) + ": " + table));
}

void AddMortality(QM_TYearTable& t, int p) {
  t.AddHeadingRow(GetStr(271));
  t.AddDataRow(QMRowLabel(GetStr(272)), QMDecMask(13), [&](int y) { return GetQMAdjLE(p, y, 1); });
  t.AddDataRow(QMRowLabel(GetStr(273)), QMDecMask(13), [&](int y) { return GetQMAdjLE(p, y, 2); });
  // Weighted by the male and female population; 0 in a year without population.
  t.AddDataRow(QMRowLabel(GetStr(274)), QMDecMask(13), [&](int y) { return QMIndLEBothSexes(p, y); });
  // Rates per birth: none in a year without births.
  t.AddDataRow(QMRowLabel(GetStr(275)), QMDecMask(14),
               [&](int y) { return QMIndicatorHasValue(14, p, y, 0) ? QMIndIMRWithAIDS(p, y, 0) : QM_NoValue; });
  // The id given to QMIndicatorHasValue, here 15, matches the one given to QMDecMask. QM_NoValue
  // is NaN and leaves the cell empty, so a missing rate can't be read as a rate of 0.
  t.AddDataRow(QMRowLabel(GetStr(276)), QMDecMask(15),
               [&](int y) { return QMIndicatorHasValue(15, p, y, 0) ? QMIndCMRWithAIDS(p, y, 0) : QM_NoValue; });
  std::string table;
  GetQMLifeTableName(p, GetQMLifeTableNum(p), table);
  t.AddLabelRow(QMRowLabel(GetStr(212) + ": " + table));
}

// Scale starts from 0 and keeps only larger values, so without fabs a net loss of 50,000 would
// leave the maximum at 0 and play no part in choosing the unit.
void AddMigration(QM_TYearTable& t, int p, double S) {
  // Net migration may be negative: a large emigration chooses the unit too.
  const QM_TScale scale =
      t.Scale([&](int y) { return std::fabs((GetQMMigrRate(p, y, 1, 0) + GetQMMigrRate(p, y, 2, 0)) * S); });
  t.AddHeadingRow(QMUnitText(GetStr(277), scale.Unit));
  // Indexed by sex, 0 being both. The loop visits 1, 2, 0, so the rows show texts 278, 279 and
  // 280: males, females, then the total.
  const int texts[3] = {280, 278, 279};
  for (int s : {1, 2, 0})
    t.AddDataRow(QMRowLabel(GetStr(texts[s])), QMCountMask(scale, 17),
                 [&](int y) { return QMIndMigrants(p, y, s, 0) * S / scale.Divisor; });
}

void AddRates(QM_TYearTable& t, int p, int Region) {
  t.AddHeadingRow(GetStr(300));
  // These three indicators take no area argument, so they are kept out of an urban or rural table.
  // Growth and doubling time take Region and appear for any area.
  if (Region == 0) {
    t.AddDataRow(QMRowLabel(GetStr(281)), QMDecMask(21), [&](int y) { return QMIndCBR(p, y); });
    t.AddDataRow(QMRowLabel(GetStr(282)), QMDecMask(22), [&](int y) { return QMIndCDR(p, y); });
    t.AddDataRow(QMRowLabel(GetStr(284)), QMDecMask(23), [&](int y) { return QMIndNaturalIncrease(p, y); });
  }
  t.AddDataRow(QMRowLabel(GetStr(285)), QMDecMask(24), [&](int y) { return QMIndGrowthRate(p, y, Region); });
  t.AddDataRow(QMRowLabel(GetStr(286)), QMDecMask(25),
               [&](int y) { return QMIndDoublingTime(p, y, Region); });
}

// In each year the larger of the two counts is taken, then Scale keeps the largest over the
// displayed years, so both rows share one unit. Births of 40,000 and deaths of 55,000 put 55,000
// forward for that year.
void AddBirthsAndDeaths(QM_TYearTable& t, int p, double S) {
  // The unit comes from births and from deaths without AIDS deaths; the deaths row includes them.
  const QM_TScale scale =
      t.Scale([&](int y) { return std::max(GetQMBirths(p, y, 0, 0) * S, GetQMDeaths(p, y, 0, 0) * S); });
  t.AddHeadingRow(QMUnitText(GetStr(287), scale.Unit));
  t.AddDataRow(QMRowLabel(GetStr(373)), QMCountMask(scale, 18),
               [&](int y) { return QMIndBirths(p, y, 0) * S / scale.Divisor; });
  t.AddDataRow(QMRowLabel(GetStr(375)), QMCountMask(scale, 19),
               [&](int y) { return QMIndDeaths(p, y, 0, 0) * S / scale.Divisor; });
}

// Answers the population block's unit, which the urban and rural rows share.
QM_TScale AddPopulation(QM_TYearTable& t, int p, int Region, double S) {
  // Fixes projection and area, so the rows built on pop all read the same area. Its arguments are
  // year index, sex and age group, with 0 for both sexes or all ages.
  const auto pop = [&](int y, int s, int g) { return GetQMPop(p, y, Region, s, g); };
  const QM_TScale scale = t.Scale([&](int y) { return pop(y, 0, 0) * S; });
  t.AddHeadingRow(QMUnitText(GetStr(356), scale.Unit));
  const int texts[3] = {355, 288, 289};
  for (int s = 0; s <= 2; ++s)
    t.AddDataRow(QMRowLabel(GetStr(texts[s])), QMCountMask(scale, 1),
                 [&](int y) { return pop(y, s, 0) * S / scale.Divisor; });
  // Percentages leave out S, since a factor common to part and whole would cancel.
  t.AddDataRow(QMRowLabel(GetStr(290)), QM_PercentMask,
               [&](int y) { return Percent(pop(y, 0, 1), pop(y, 0, 0)); });
  // Groups 2 and 3 are added before the division: 300 and 200 out of 2,000 give 25.
  t.AddDataRow(QMRowLabel(GetStr(291)), QM_PercentMask,
               [&](int y) { return Percent(pop(y, 0, 2) + pop(y, 0, 3), pop(y, 0, 0)); });
  t.AddDataRow(QMRowLabel(GetStr(292)), QM_PercentMask, [&](int y) { return QMIndPctPop1549(p, y, Region); });
  t.AddDataRow(QMRowLabel(GetStr(293)), QM_PercentMask, [&](int y) { return QMIndPctPop1564(p, y, Region); });
  t.AddDataRow(QMRowLabel(GetStr(294)), QM_PercentMask,
               [&](int y) { return QMIndPctPop65Plus(p, y, Region); });
  t.AddDataRow(QMRowLabel(GetStr(295)), QM_PercentMask,
               [&](int y) { return QMIndPctWomen1549(p, y, Region); });
  t.AddDataRow(QMRowLabel(GetStr(386)), QMDecMask(26), [&](int y) { return QMIndSexRatio(p, y, Region); });
  t.AddDataRow(QMRowLabel(GetStr(387)), QMDecMask(27),
               [&](int y) { return QMIndDependencyRatio(p, y, Region); });
  t.AddDataRow(QMRowLabel(GetStr(392)), QMDecMask(29),
               [&](int y) { return QMIndMedianAge(p, y, Region, 0); });
  return scale;
}

// Urban and rural population and shares; all 0 for a projection without that area in its first year.
void AddUrbanRural(QM_TYearTable& t, int p, double S, const QM_TScale& scale) {
  // Slot 0 is filler that lets the arrays be indexed by area number, 1 urban and 2 rural. The
  // flags are read once per block, not per column.
  const bool has[3] = {false, GetQMPop(p, 1, 1, 0, 0) != 0, GetQMPop(p, 1, 2, 0, 0) != 0};
  const int countTexts[3] = {0, 296, 297};
  // These rows have no heading of their own. They continue the population block, so they must be
  // divided by its divisor to match the unit named there.
  for (int a = 1; a <= 2; ++a)
    t.AddDataRow(QMRowLabel(GetStr(countTexts[a])), QMCountMask(scale, 1),
                 [&](int y) { return has[a] ? GetQMPop(p, y, a, 0, 0) * S / scale.Divisor : 0; });
  // The share of the displayed year's total population, 0 in a year without population.
  const int shareTexts[3] = {0, 185, 298};
  for (int a = 1; a <= 2; ++a)
    t.AddDataRow(QMRowLabel(GetStr(shareTexts[a])), QM_PercentMask, [&](int y) {
      return has[a] ? Percent(GetQMPop(p, y, a, 0, 0), GetQMPop(p, y, 0, 0, 0)) : 0;
    });
}

}  // namespace

void MakeQMSummaryTable(int Region, int FirstIdx, int FinalIdx, int Step, GB_TADVGrid& Grid,
                        bool ScaleValues) {
  // An urban or rural area has only the rates of growth and its population.
  const bool whole = Region == 0;
  // The false skips the default mask, since each data row here sets its own.
  QMMakeYearTable(Grid, FirstIdx, FinalIdx, Step, ScaleValues, false, [&](QM_TYearTable& t, int p) {
    // The scaler belongs to one projection, so it is read anew for each block and passed only to
    // the blocks that show counts.
    const double S = GetQMScaler(p);
    if (whole) {
      AddFertility(t, p);
      AddMortality(t, p);
      AddMigration(t, p, S);
    }
    AddRates(t, p, Region);
    if (whole) AddBirthsAndDeaths(t, p, S);
    const QM_TScale popScale = AddPopulation(t, p, Region, S);
    if (whole) AddUrbanRural(t, p, S, popScale);
  });
}
