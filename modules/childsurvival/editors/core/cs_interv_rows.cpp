/*
 * Builds the row list of an intervention sheet, lays it on the grid and checks the coverages
 * entered there. CSIntervRows yields plain records and touches no grid; CSLayOutIntervRows gives
 * them grid rows from 1 on and stores the slot as row id, which CSIntervLabelLook reads back to
 * find the intervention. The rule check only reads the sheet and hands back one breach, leaving it
 * to the caller to pass that to CSShowRuleBreach. No results are kept between calls.
 */
#include "modules/childsurvival/editors/core/cs_interv_rows.h"

#include <cmath>

#include "framework/dialogs.h"
#include "framework/language.h"
#include "modules/childsurvival/engine/cs_labels.h"

std::vector<CS_TIntervRow> CSIntervRows(const TIVData& List, const std::vector<int>& Groups, int ListMember,
                                        int IndentShift, bool GroupHeadings,
                                        const std::string& SubGroupPrefix) {
  std::vector<CS_TIntervRow> rows;
  for (int g : Groups) {
    const TIVGroupRecord* group = nullptr;
    for (int k = 1; k <= IV_NumGroups && !group; ++k)
      if (List.Groups[k].GroupID == g) group = &List.Groups[k];
    if (!group) continue;
    if (GroupHeadings) rows.push_back({CS_TIntervRow::GroupHeading, 0, GetStr(group->StringID), 0, {}});
    int lastSub = 0;
    for (int32_t s : group->GroupInterventions) {
      const TIVRecord& r = List.Interventions[s];
      // Sub-group 0 means none and leaves lastSub alone, so members with ids 2, 0, 2 give one
      // heading, not two. The heading goes in before the list test below because the intervention
      // that opens a sub-group may be unlisted while later members are listed.
      if (r.SubGroupID != 0 && r.SubGroupID != lastSub) {
        lastSub = r.SubGroupID;
        // Sub-group ids count from 1 and titles from 0; the unsigned cast turns a negative id into
        // a huge index, which the size test rejects.
        const auto k = static_cast<size_t>(r.SubGroupID - 1);
        if (!r.NoSubGroupRow && k < group->SubGroupStringsIDs.size())
          rows.push_back({CS_TIntervRow::SubGroupHeading,
                          0,
                          SubGroupPrefix + GetStr(group->SubGroupStringsIDs[k]),
                          0,
                          {}});
      }
      if (!r.ListSet.Contains(ListMember)) continue;
      CS_TIntervRow row{
          CS_TIntervRow::Intervention, s, GetStr(r.StringID), (r.IndentLevel + IndentShift) * 15, {}};
      GetCSIntervNote(s, row.Note);
      rows.push_back(std::move(row));
    }
  }
  // A heading without an intervention row before the next heading of its own level (or a higher one).
  std::vector<CS_TIntervRow> kept;
  for (size_t k = 0; k < rows.size(); ++k) {
    if (rows[k].Kind != CS_TIntervRow::Intervention) {
      bool followed = false;
      // Relies on the order of TKind: a group heading (1) looks past sub-group headings (2) and
      // stops at the next group, while a sub-group heading stops at either.
      for (size_t j = k + 1; j < rows.size() && !followed; ++j) {
        if (rows[j].Kind == CS_TIntervRow::Intervention)
          followed = true;
        else if (rows[j].Kind <= rows[k].Kind)
          break;
      }
      if (!followed) continue;
    }
    kept.push_back(rows[k]);
  }
  return kept;
}

void CSLayOutIntervRows(GB_TADVGrid& Sheet, const std::vector<CS_TIntervRow>& Rows, int LastCol) {
  Sheet.SetMaxRow(static_cast<int>(Rows.size()));
  int r = 0;
  for (const CS_TIntervRow& row : Rows) {
    ++r;
    if (row.Kind == CS_TIntervRow::Intervention) {
      Sheet.SetRowText(r, row.Label, row.Indent, row.Slot);
      Sheet.SetWordWrappedRows(r, 3);
      if (!row.Note.empty()) Sheet.Sheet->SetComment(r, 0, row.Note);
    } else {
      Sheet.SetRowText(r, row.Label, 0, 0);
      Sheet.GBMergeCells(r, 0, 1, LastCol + 1);
    }
  }
}

void CSIntervLabelLook(const GB_TADVGrid& Sheet, const TIVData& List, int ARow, int ACol,
                       GB_TCellLook& Look) {
  if (ACol != 0 || ARow < 1) return;
  // Heading rows carry id 0, so the range test passes over them as well as guarding the array
  // index.
  const int s = Sheet.RowId[ARow];
  if (s >= 1 && s <= IV_NumInterventions && List.Interventions[s].AttrSet.Contains(IV_AttrRegularLabel))
    Look.Bold = false;
}

bool CSIsCoveragePlaceholder(const TIVRecord& Rec, double Value) {
  const double placeholder = Rec.AttrSet.Contains(IV_AttrZeroPlaceholder) ? 0 : 99.9;
  return std::fabs(Value - placeholder) < 0.01;
}

namespace {

std::string NameOf(const TIVData& List, int s) {
  return GetStr(List.Interventions[s].StringID);
}

}  // namespace

// Each breach overwrites the one before, so the order of the checks sets the priority: 45 against
// 46 wins over the sums, and the sums win over 25 against 24. Within a pair the last column in
// breach is kept.
std::optional<CS_TRuleBreach> CSCheckCoverageRules(const GB_TADVGrid& Sheet, const TIVData& List,
                                                   const std::function<int(int s)>& RowOf, int FirstCol,
                                                   int LastCol, bool Pair25, int PairCol) {
  std::optional<CS_TRuleBreach> last;
  const auto value = [&](int r, int c) { return Sheet.GBReturnNumberRC(r, c); };
  // `first` must not lie below `second` by more than 0.01.
  const auto pair = [&](int first, int second) {
    const int r1 = RowOf(first), r2 = RowOf(second);
    if (r1 == 0 || r2 == 0) return;
    for (int c = FirstCol; c <= LastCol; ++c)
      if (value(r1, c) < value(r2, c) - 0.01)
        last = CS_TRuleBreach{
            r1, PairCol != 0 ? PairCol : c,
            "'" + NameOf(List, first) + "' " + GetStr(2166) + " '" + NameOf(List, second) + "."};
  };
  if (Pair25) pair(25, 24);
  static const std::vector<std::vector<int>> sums = {
      {4, 5, 6}, {63, 64, 65}, {36, 30, 29, 28, 38}, {34, 37}, {20, 21}};
  for (int c = FirstCol; c <= LastCol; ++c)
    for (const std::vector<int>& list : sums) {
      double total = 0;
      std::vector<int> present;
      for (int s : list)
        if (const int r = RowOf(s); r != 0) {
          present.push_back(s);
          total += value(r, c);
        }
      // Only members with a row count towards the total: 50 + 30 + 20.5 = 100.5 is a breach, 50 +
      // 30 + 20 is not.
      if (present.empty() || total <= 100.01) continue;
      std::string names;
      for (int s : present) names += (names.empty() ? "" : "' + '") + NameOf(List, s);
      last = CS_TRuleBreach{RowOf(present.front()), c, GetStr(2165) + " '" + names + "' " + GetStr(2164)};
    }
  pair(45, 46);
  return last;
}

void CSShowRuleBreach(GB_TADVGrid& Sheet, const CS_TRuleBreach& Breach) {
  Sheet.GBSetActiveCell(Breach.Row, Breach.Col);
  GBMessageDlg(Breach.Message, GetStr(2303), GB_mkOk);
}
