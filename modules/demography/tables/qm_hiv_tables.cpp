// The HIV and treatment tables: all ages (display 41), ages 15-49 (54), ages 15-24 (80) and adults 15 and
// over with the treatment coverage (67).

#include <algorithm>

#include "framework/language.h"
#include "modules/demography/engine/qm_accessors.h"
#include "modules/demography/engine/qm_indicators_table.h"
#include "modules/demography/engine/qm_links.h"
#include "modules/demography/engine/qm_slots.h"
#include "modules/demography/indicators/qm_indicator_sums.h"
#include "modules/demography/indicators/qm_indicators.h"
#include "modules/demography/tables/qm_table_layout.h"
#include "modules/demography/tables/qm_tables.h"

namespace {

using qmind::SumGroupSexes;
using qmind::SumPop;
using qmind::SumSexGroups;

// What differs between the tables of ages 15-49, 15-24 and 15 and over.
struct AgeTableKind {
  int LastGroup;  // the age groups are 4..LastGroup
  double (*Prevalence)(int p, int y, int s);
  int PrevalenceDecimals;
  std::string IncidenceLabel;
  double (*Incidence)(int p, int y, int s);
  int IncidenceDecimals;
  int TreatmentDecimals;  // of the treatment and population blocks
  int PopulationHeading;
  // The adult table chooses the unit of the need from the need itself (the others from the people on
  // treatment) and shows the coverage of treatment under the numbers on treatment.
  bool Adult;
};

const char* const kCoverageLabel = "    Coverage (%)";

void AddAgeTableBlocks(QM_TYearTable& t, int p, const AgeTableKind& k) {
  const double S = GetQMScaler(p);
  const int L = k.LastGroup;
  const auto hiv = [&](int y, int s) { return SumSexGroups(GetQMHIV, p, y, s, 4, L); };
  const auto newInf = [&](int y, int s) { return SumGroupSexes(GetQMNewInfections, p, y, s, 4, L); };
  const auto deaths = [&](int y, int s) { return SumGroupSexes(GetQMAIDSDeaths, p, y, s, 4, L); };
  const auto needFL = [&](int y, int s) { return SumSexGroups(GetQMNeedFL, p, y, s, 4, L); };
  const auto onSL = [&](int y, int s) { return SumSexGroups(GetQMOnSL, p, y, s, 4, L); };
  const auto onFL = [&](int y, int s) { return SumSexGroups(GetQMOnFL, p, y, s, 4, L); };
  const auto art1 = [&](int y, int s) { return GetQMAdultARTBySex(p, y, s, L); };
  const auto art2 = [&](int y, int s) { return GetQMAdult2ndLineARTBySex(p, y, s, L); };
  const auto art = [&](int y, int s) { return art1(y, s) + art2(y, s); };
  const QM_TSexDecimals treatDec = QMSameDecimals(k.TreatmentDecimals);

  // Coverage: the people on treatment in percent of the mean need of this column's year and the next
  // column's (this year's alone when the next lies beyond the projection); the need itself (0) when there
  // is none. The same whether the blocks are shown in a unit or not.
  const int finalIndex = GetQMFinalIndex(p);
  const auto need = [&](int y) { return S * (needFL(y, 0) + onSL(y, 0)); };
  const auto coverage = [&](int y, double onTreatment) {
    const double n = y + t.Step() <= finalIndex ? (need(y) + need(y + t.Step())) / 2 : need(y);
    return n > 0 ? 100 * onTreatment / n : n;
  };
  const std::string coverageMask = QM_WholeMask + ".0" + std::string(GetQMIndicatorDecimals(5), '0');

  t.AddCountBlock(
      GetStr(330), [&](int y) { return hiv(y, 0) * S; }, QM_SexRowsHIV, QMSameDecimals(34),
      [&](int y, int s) { return hiv(y, s) * S; });
  t.AddDataRow(GetStr(301), QMDecMask(k.PrevalenceDecimals), [&](int y) { return k.Prevalence(p, y, 0); });
  t.AddCountBlock(
      GetStr(334), [&](int y) { return newInf(y, 0) * S; }, QM_SexRowsHIV, QMSameDecimals(34),
      [&](int y, int s) { return newInf(y, s) * S; });
  t.AddDataRow(k.IncidenceLabel, QMDecMask(k.IncidenceDecimals), [&](int y) { return k.Incidence(p, y, 0); });
  t.AddCountBlock(
      GetStr(303), [&](int y) { return deaths(y, 0) * S; }, QM_SexRowsHIV, QMSameDecimals(38),
      [&](int y, int s) { return deaths(y, s) * S; });
  // The need is at least the number on treatment.
  t.AddCountBlock(
      GetStr(429),
      [&](int y) {
        const double counted = k.Adult ? needFL(y, 0) + onSL(y, 0) : onFL(y, 0) + onSL(y, 0);
        return std::max(counted, art(y, 0));
      },
      QM_SexRowsPop, treatDec,
      [&](int y, int s) { return std::max((needFL(y, s) + onSL(y, s)) * S, art(y, s) * S); });
  // The numbers on treatment are inputs of the projection and are not scaled.
  t.AddCountBlock(
      GetStr(572), [&](int y) { return art(y, 0); }, QM_SexRowsPop, treatDec, art);
  if (k.Adult) t.AddDataRow(kCoverageLabel, coverageMask, [&](int y) { return coverage(y, art(y, 0)); });
  t.AddCountBlock(
      GetStr(557), [&](int y) { return std::max(needFL(y, 0), art1(y, 0)); }, QM_SexRowsPop, treatDec,
      [&](int y, int s) { return std::max(needFL(y, s) * S, art1(y, s) * S); });
  const auto newlyNeed = [&](int y, int s) { return SumSexGroups(GetQMNewlyNeedFL, p, y, s, 4, L); };
  t.AddCountBlock(
      GetStr(571), [&](int y) { return newlyNeed(y, 0); }, QM_SexRowsPop, treatDec,
      [&](int y, int s) { return newlyNeed(y, s) * S; });
  t.AddCountBlock(
      GetStr(558), [&](int y) { return art1(y, 0); }, QM_SexRowsPop, treatDec, art1);
  if (k.Adult) t.AddDataRow(kCoverageLabel, coverageMask, [&](int y) { return coverage(y, art1(y, 0)); });
  t.AddCountBlock(
      GetStr(559), [&](int y) { return art2(y, 0); }, QM_SexRowsPop, treatDec, art2);
  const auto unmet = [&](int y, int s) { return SumSexGroups(GetQMUnmetNeedFL, p, y, s, 4, L); };
  t.AddCountBlock(
      GetStr(560), [&](int y) { return unmet(y, 0); }, QM_SexRowsPop, treatDec,
      [&](int y, int s) { return unmet(y, s) * S; });
  const auto pop = [&](int y, int s) { return SumPop(p, y, 0, s, 4, L); };
  t.AddCountBlock(
      GetStr(k.PopulationHeading), [&](int y) { return pop(y, 0) * S; }, QM_SexRowsPop, treatDec,
      [&](int y, int s) { return pop(y, s) * S; });
}

void MakeAgeTable(GB_TADVGrid& Grid, int FirstIdx, int FinalIdx, int Step, bool ScaleValues,
                  const AgeTableKind& kind) {
  QMMakeYearTable(Grid, FirstIdx, FinalIdx, Step, ScaleValues, true,
                  [&](QM_TYearTable& t, int p) { AddAgeTableBlocks(t, p, kind); });
}

}  // namespace

void MakeQMHIV1549Table(int, int FirstIdx, int FinalIdx, int Step, GB_TADVGrid& Grid, bool ScaleValues) {
  MakeAgeTable(Grid, FirstIdx, FinalIdx, Step, ScaleValues,
               {10, QMIndHIVPrev1549, 43, GetStr(394), QMIndHIVIncidence1549, 45, 5, 345, false});
}

void MakeQMHIV1524Table(int, int FirstIdx, int FinalIdx, int Step, GB_TADVGrid& Grid, bool ScaleValues) {
  MakeAgeTable(
      Grid, FirstIdx, FinalIdx, Step, ScaleValues,
      {5, QMIndHIVPrev1524, 69, GetStr(228) + " " + GetStr(2898), QMIndHIVIncidence1524, 71, 4, 2925, false});
}

void MakeQMHIVSummaryTable(int, int FirstIdx, int FinalIdx, int Step, GB_TADVGrid& Grid, bool ScaleValues) {
  QMMakeYearTable(Grid, FirstIdx, FinalIdx, Step, ScaleValues, true, [](QM_TYearTable& t, int p) {
    const double S = GetQMScaler(p);
    t.AddCountBlock(
        GetStr(330), [&](int y) { return GetQMHIV(p, y, 0, 0) * S; }, QM_SexRowsHIV, QMSameDecimals(34),
        [&](int y, int s) { return GetQMHIV(p, y, s, 0) * S; });
    t.AddDataRow(GetStr(227) + " " + GetStr(512), QMDecMask(43),
                 [&](int y) { return QMIndHIVPrev1549(p, y, 0); });
    t.AddCountBlock(
        GetStr(426), [&](int y) { return GetQMNewInfections(p, y, 0, 0) * S; }, QM_SexRowsHIV,
        QMSameDecimals(36), [&](int y, int s) { return GetQMNewInfections(p, y, 0, s) * S; });
    t.AddCountBlock(
        GetStr(303), [&](int y) { return GetQMAIDSDeaths(p, y, 0, 0) * S; }, QM_SexRowsHIV,
        QMSameDecimals(38), [&](int y, int s) { return GetQMAIDSDeaths(p, y, 0, s) * S; });
  });
}

void MakeQMHIV15PlusTable(int, int FirstIdx, int FinalIdx, int Step, GB_TADVGrid& Grid, bool ScaleValues) {
  MakeAgeTable(Grid, FirstIdx, FinalIdx, Step, ScaleValues,
               {17, QMIndHIVPrev15Plus, 43, GetStr(394), QMIndHIVIncidence15Plus, 45, 5, 346, true});
}
