// Step 23: the interventions ranked by their change of coverage between the impact base year and the
// final year, with their shares of the lives saved and of the fall of under-five mortality.

#include <algorithm>
#include <vector>

#include "framework/language.h"
#include "framework/text_routines.h"
#include "modules/childsurvival/calc/cs_calc.h"
#include "modules/healthsystem/interventionlist/iv_data.h"

// Ranks the interventions of one projection by how far their coverage moved from the impact base
// year to the final year. CSRankInterventions first flags the changed coverages, group sums
// included, then selects the interventions to rank and adds up their change in deaths prevented. A
// second pass turns that total into shares, and a stable sort with CompareRankValues gives the
// order. The mortality rates and the deaths prevented by intervention must already be filled in.
int CompareRankValues(const TCSRankItem& Item1, const TCSRankItem& Item2) {
  return Item1.value > Item2.value ? 1 : Item1.value < Item2.value ? -1 : 0;
}

namespace {

// The group sums that stand for their members in the ranking.
struct RankGroup {
  int sum;
  std::vector<int> members;
};
const RankGroup kGroups[] = {{66, {63, 64, 65}}, {31, {28, 29, 30, 36}}, {3, {4, 5, 6}}};

}  // namespace

void CSRankInterventions(int P) {
  TCSData& d = CSData(P);
  const int I = d.ImpactBYIndex, F = d.FinalIndex;
  // The fall as a fraction of the base year's rate: from 50 to 40 gives 0.2.
  const double R = CSDiv(d.MR(3, I) - d.MR(3, F), d.MR(3, I));
  plat::Array<double> cI(1, CS_NumInterventions), cF(1, CS_NumInterventions);
  plat::Array<uint8_t> changed(1, CS_NumInterventions);
  for (int iv = 1; iv <= CS_NumInterventions; ++iv) {
    cI[iv] = d.Coverage(iv, 0, I);
    cF[iv] = d.Coverage(iv, 0, F);
    changed[iv] = cI[iv] != cF[iv];
  }
  plat::Array<double> groupChange(1, CS_NumInterventions);
  bool hasGroup[CS_NumInterventions + 1] = {};
  for (const RankGroup& g : kGroups) {
    double sI = 0, sF = 0;
    bool memberChanged = false;
    for (int m : g.members) {
      sI += cI[m];
      sF += cF[m];
      if (changed[m]) memberChanged = true;
    }
    // Members that cancel out, one 10 up and another 10 down, do not flag their sum.
    if (memberChanged && sF != sI) changed[g.sum] = 1;
    groupChange[g.sum] = sF - sI;
    hasGroup[g.sum] = true;
  }

  plat::Array<double> deaths(1, CS_NumInterventions);
  double total = 0;
  for (int iv = 1; iv <= CS_NumInterventions; ++iv) {
    TIVRecord r;
    GetIVRec(P, iv, r);
    const bool byCoverage = changed[iv] && r.ListSet.Contains(IV_ListRankCoverage);
    // Interventions without a coverage qualify through a change in the deaths they prevent.
    const bool byDeaths = r.AttrSet.Contains(IV_AttrNoCoverage) &&
                          d.DeathsPrevByInter(iv, 0, F) != d.DeathsPrevByInter(iv, 0, I);
    if (byCoverage || byDeaths) {
      d.redMortByIntervResults(1, iv) = hasGroup[iv] ? groupChange[iv] : cF[iv] - cI[iv];
      deaths[iv] = d.DeathsPrevByInter(iv, 0, F) - d.DeathsPrevByInter(iv, 0, I);
      total += deaths[iv];
      // A non-empty name marks the slot as ranked for the pass below.
      d.redMortByIntervIntNames[iv] = CutChars(GetStr(r.StringID), 255);
    } else {
      d.redMortByIntervResults(1, iv) = 0;
      d.redMortByIntervIntNames[iv].clear();
    }
  }
  std::vector<TCSRankItem> items;
  for (int iv = 1; iv <= CS_NumInterventions; ++iv) {
    const bool named = !d.redMortByIntervIntNames[iv].empty();
    // Shares wait for the full total: 30 of 120 deaths gives 25, and with R at 0.2 row 2 gets 5.
    const double share = named ? CSDiv(100 * deaths[iv], total) : 0;
    d.redMortByIntervResults(3, iv) = share;
    d.redMortByIntervResults(2, iv) = R * share;
    if (named) items.push_back({d.redMortByIntervResults(1, iv), static_cast<uint8_t>(iv)});
  }
  // Largest change first; equal changes in slot order.
  std::stable_sort(items.begin(), items.end(),
                   [](const TCSRankItem& x, const TCSRankItem& y) { return CompareRankValues(x, y) > 0; });
  if (items.empty()) {
    // 255 ends the list; only the first rank is written here, so readers must stop at it.
    d.redMortByIntervSortedIDs[1] = 255;
    return;
  }
  for (int rank = 1; rank <= CS_NumInterventions; ++rank)
    d.redMortByIntervSortedIDs[rank] = rank <= static_cast<int>(items.size()) ? items[rank - 1].iv : 255;
}
