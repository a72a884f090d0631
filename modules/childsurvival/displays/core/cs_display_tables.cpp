#include "modules/childsurvival/displays/core/cs_display_tables.h"

#include <vector>

#include "framework/language.h"
#include "framework/settings.h"
#include "grid/adv_grid.h"
#include "modules/childsurvival/displays/core/cs_display_values.h"
#include "modules/childsurvival/engine/cs_accessors.h"
#include "modules/childsurvival/engine/cs_data.h"
#include "modules/childsurvival/engine/cs_labels.h"
#include "modules/healthsystem/interventionlist/iv_data.h"

namespace {

const std::string kIndent = "    ";
// Texts of the post-neonatal group and of the breastfeeding patterns and kinds of abortion.
constexpr int kPostNeonatalText = 2721;
constexpr int kPatternTexts[] = {1628, 1700, 1660, 1723};
constexpr int kAbortionTexts[] = {2068, 2070, 2069};

// Interventions whose coverage follows that of others: one counts as changed when any of its members did.
struct Dependants {
  int slot;
  std::vector<int> members;
};
const Dependants kDependants[] = {{66, {63, 64, 65}}, {31, {28, 29, 30, 36}}, {3, {4, 5, 6}}, {44, {42, 43}}};

// A table by years being filled row after row. A row is written at NextRow() and kept by Keep(); a row
// that is not kept is written over by the next one.
class SummaryTable {
public:
  SummaryTable(GB_TADVGrid& g, int y1, int y2, int interval)
      : g_(g), update_(*g.Sheet), y1_(y1), step_(interval), n_((y2 - y1) / interval + 1) {
    g_.GBSplitAllCells();
    g_.SetMaxCol(n_);
    g_.ClearData(0, 1, g_.GetMaxRow(), n_);
    const int first = GetCSFirstYear(1);
    for (int c = 1; c <= n_; ++c) g_.SetColText(c, std::to_string(first + YearIndex(c) - 1));
  }

  int YearIndex(int c) const { return y1_ + (c - 1) * step_; }
  int NextRow() const { return r_ + 1; }
  void Keep() { ++r_; }
  // Moves back to the row before `row`, so that `row` is written over next.
  void DropFrom(int row) { r_ = row - 1; }

  // A label over the whole row: the title of a projection or an intervention group.
  void MergedRow(const std::string& label) {
    const int r = NextRow();
    Prepare(r);
    g_.SetRowText(r, label);
    g_.GBMergeCells(r, 0, 1, n_ + 1);
    Keep();
  }

  // A data row at NextRow(); answers whether any cell is not 0. Not kept.
  template <typename F>
  bool WriteRow(const std::string& label, F value) {
    const int r = NextRow();
    Prepare(r);
    g_.SetRowText(r, kIndent + label);
    bool any = false;
    for (int c = 1; c <= n_; ++c) {
      const double v = value(YearIndex(c));
      g_.GBSetNumberRC(r, c, v);
      if (v != 0) any = true;
    }
    return any;
  }
  template <typename F>
  void Row(const std::string& label, F value) {
    WriteRow(label, value);
    Keep();
  }

  void Finish(int decimals) {
    g_.SetMaxRow(r_);
    g_.SetMinMaxLRDecValues(0, 9999999999.0, 12, decimals, 0, 0);
    g_.SetTableDefaults();
  }

private:
  // A row written over starts empty. Only merged rows are written over merged rows (a group that keeps
  // no intervention gives its row to the next group or projection), so no merge is left in a data row.
  void Prepare(int r) {
    if (r > g_.GetMaxRow()) g_.SetMaxRow(r);
    g_.ClearData(r, 1, r, n_);
  }

  GB_TADVGrid& g_;
  GB_TGridUpdate update_;
  int y1_;
  int step_;
  int n_;
  int r_ = 0;
};

// The interventions of projection p whose coverage changed between the impact base year and the final
// year in age group `age` (for the post-neonatal choice of indicator 5: in any of age groups 2..5).
std::vector<bool> ChangedInterventions(int p, int indId, int age) {
  const int from = GetCSImpactBYIndex(p);
  const int to = GetCSFinalIndex(p);
  std::vector<bool> changed(CS_NumInterventions + 1, false);
  const bool postNeonatal = indId == 5 && age == 2;
  for (int i = 1; i <= CS_NumInterventions; ++i)
    for (int g = postNeonatal ? 2 : age; g <= (postNeonatal ? 5 : age); ++g)
      if (GetCSCoverage(p, i, g, to) != GetCSCoverage(p, i, g, from)) changed[static_cast<size_t>(i)] = true;
  for (const Dependants& d : kDependants)
    for (int m : d.members)
      if (changed[static_cast<size_t>(m)]) changed[static_cast<size_t>(d.slot)] = true;
  return changed;
}

// The intervention rows of indicators 5 and 10 under their groups. An intervention is listed when its
// table lists it and, unless showAll, when its coverage changed or it has no coverage of its own and a
// cell of its row is not 0; a group that lists none shows no row either.
void AddInterventionRows(SummaryTable& t, int p, int indId, int age, bool showAll) {
  const int list = indId == 5 ? IV_ListRankCoverage : IV_ListMaternal;
  const std::vector<bool> changed = ChangedInterventions(p, indId, age);
  for (int g = 1; g <= IV_NumGroups; ++g) {
    TIVGroupRecord group;
    GetIVGroupRec(p, g, group);
    const int groupRow = t.NextRow();
    t.MergedRow(GetStr(group.StringID));
    bool kept = false;
    for (int slot : group.GroupInterventions) {
      TIVRecord rec;
      GetIVRec(p, slot, rec);
      if (!rec.ListSet.Contains(list)) continue;
      if (!showAll && !changed[static_cast<size_t>(slot)] && !rec.AttrSet.Contains(IV_AttrNoCoverage))
        continue;
      const bool any =
          t.WriteRow(GetStr(rec.StringID), [&](int y) { return CSRowValue(indId, p, slot, age, y); });
      if (showAll || any) {
        t.Keep();
        kept = true;
      }
    }
    if (!kept) t.DropFrom(groupRow);
  }
}

// The rows of indicator indId for projection p.
void AddIndicatorRows(SummaryTable& t, int p, int indId, int age, int cohortOrYear, bool showAll) {
  const auto sumOverPostNeonatal = [](auto f) {
    double s = 0;
    for (int g = 2; g <= 5; ++g) s += f(g);
    return s;
  };
  const auto sinceBase = [p](auto q, int y) { return q(y) - q(GetCSImpactBYIndex(p)); };
  switch (indId) {
    case 1:
      if (cohortOrYear == 1) {
        for (int a = 0; a <= 4; ++a)
          t.Row(GetCSAgeYearLabel(a), [&](int y) { return GetCSDeathsByYear(p, a, y); });
      } else {
        for (int g = 0; g <= 1; ++g) t.Row(GetCSAgeGroupName(g), [&](int y) { return GetCSDeaths(p, g, y); });
        t.Row(GetStr(kPostNeonatalText),
              [&](int y) { return sumOverPostNeonatal([&](int g) { return GetCSDeaths(p, g, y); }); });
      }
      break;
    case 2: {
      const auto prevented = [&](int g) { return [p, g](int y) { return GetCSDeathsPrevented(p, g, y); }; };
      for (int g = 0; g <= 1; ++g)
        t.Row(GetCSAgeGroupName(g), [&](int y) { return sinceBase(prevented(g), y); });
      t.Row(GetStr(kPostNeonatalText),
            [&](int y) { return sumOverPostNeonatal([&](int g) { return sinceBase(prevented(g), y); }); });
      break;
    }
    case 3:
    case 4:
      for (int c = 1; c <= CS_NumCauses; ++c)
        t.Row(GetCSCauseName(c), [&](int y) { return CSRowValue(indId, p, c, age, y); });
      break;
    case 8:
    case 9:
      for (int m = 1; m <= CS_NumMatCauses; ++m)
        t.Row(GetCSMatCauseName(m), [&](int y) { return CSRowValue(indId, p, m, age, y); });
      break;
    case 5:
    case 10:
      AddInterventionRows(t, p, indId, age, showAll);
      break;
    case 16:
    case 17:
    case 19:
      // The series of each age group.
      for (int g = 1; g <= 5; ++g)
        t.Row(GetCSAgeGroupName(g), [&](int y) { return CSIndicatorValue(indId, p, g, y); });
      break;
    case 18:
      for (int k = 1; k <= 4; ++k)
        t.Row(GetStr(kPatternTexts[k - 1]), [&](int y) { return GetCSBFPrevalenceResult(p, k, age, y); });
      break;
    case 21:
      for (int k = 1; k <= 3; ++k)
        t.Row(GetStr(kAbortionTexts[k - 1]), [&](int y) { return CSRowValue(21, p, k, age, y); });
      break;
    default:
      break;
  }
}

}  // namespace

std::vector<int> CSRankedInterventions(int p) {
  std::vector<int> slots;
  for (int rank = 1; rank <= CS_NumInterventions + 1; ++rank) {
    const int slot = GetCSredMortByIntervSortedIDs(p, rank);
    if (slot == CS_RankingEnd || slot < 1 || slot > CS_NumInterventions) break;
    slots.push_back(slot);
  }
  return slots;
}

std::string CSInterventionName(int p, int slot) {
  TIVRecord rec;
  GetIVRec(p, slot, rec);
  return GetStr(rec.StringID);
}

void BuildCSSummaryTable(int y1, int y2, int interval, int indId, GB_TADVGrid& sheet, std::string& /*title*/,
                         int /*scaleValues*/, int ageGroup, int cohortOrYear, bool showAll) {
  SummaryTable t(sheet, y1, y2, interval);
  const int n = CSCountProjections();
  for (int p = 1; p <= n; ++p) {
    // Each projection under its title, as the summary tables of the other modules head their blocks.
    t.MergedRow(GetGBPrjName(p));
    AddIndicatorRows(t, p, indId, ageGroup, cohortOrYear, showAll);
  }
  t.Finish(GetCSIndicatorDecimals(indId));
}

void BuildCSRedMortIntervTable(int p, GB_TADVGrid& sheet) {
  GB_TGridUpdate update(*sheet.Sheet);
  sheet.GBInitTable();
  sheet.SetMaxCol(4);
  sheet.SetColText(0, GetStr(112));
  for (int c = 1; c <= 4; ++c) sheet.SetColText(c, GetStr(2094 + c));
  const std::vector<int> ranked = CSRankedInterventions(p);
  const int total = static_cast<int>(ranked.size()) + 1;
  sheet.SetMaxRow(total);
  sheet.SetTableFormat_bk(1, 1, total, 4, "###,##0.00");
  double sum2 = 0, sum4 = 0;
  int r = 0;
  for (int slot : ranked) {
    ++r;
    TIVRecord rec;
    GetIVRec(p, slot, rec);
    sheet.SetRowText(r, CSInterventionName(p, slot));
    if (rec.AttrSet.Contains(IV_AttrNoCoverage)) {
      // Ranked by the deaths it prevents: it has no coverage of its own to show.
      sheet.LockCellsWithColor(r, 1, r, 1, true);
      sheet.Sheet->SetComment(r, 1, GetStr(2331));
    } else {
      sheet.GBSetNumberRC(r, 1, GetCSredMortByIntervResults(p, 1, slot));
    }
    const double reduction = GetCSredMortByIntervResults(p, 2, slot);
    const double share = GetCSredMortByIntervResults(p, 3, slot);
    sum2 += reduction;
    sum4 += share;
    sheet.GBSetNumberRC(r, 2, reduction);
    sheet.GBSetNumberRC(r, 3, sum2);
    sheet.GBSetNumberRC(r, 4, share);
  }
  sheet.SetRowText(total, GetStr(1526));
  sheet.GBSetNumberRC(total, 2, sum2);
  sheet.GBSetNumberRC(total, 4, sum4);
  sheet.LockCellsWithColor(total, 1, total, 1, true);
  sheet.LockCellsWithColor(total, 3, total, 3, true);
  sheet.SetWordWrappedRows(0, 3);
  sheet.Sheet->ChangeOptions([](GB_TGridOptions& o) { o.ShowHints = true; });
  sheet.SetTableDefaults();
}
