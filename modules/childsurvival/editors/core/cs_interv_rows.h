#pragma once
// What the child-survival sheets of interventions share: the rows they build from an intervention list
// (group and sub-group headings and one row per intervention that the sheet lists), the look of those rows,
// the placeholder a coverage holds while nothing was entered, and the rules that coverages of related
// interventions must keep.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "grid/adv_grid.h"
#include "modules/healthsystem/interventionlist/iv_data.h"

struct CS_TIntervRow {
  enum TKind { Intervention, GroupHeading, SubGroupHeading };
  TKind Kind = Intervention;
  int Slot = 0;  // interventions: the slot 1..75
  std::string Label;
  int Indent = 0;    // interventions: pixels from the cell's edge
  std::string Note;  // interventions: the note shown as the label's comment
};

// The rows of `groups` (group ids, in order) of an intervention list: with GroupHeadings a heading per group
// (its name); a heading per sub-group (SubGroupPrefix and its title) where the sub-group changes, unless
// the intervention that opens it heads it itself; and a row for each intervention of a group, in display
// order, whose lists hold `ListMember`, its label indented (IndentLevel + IndentShift) x 15 pixels. A
// heading that no intervention row follows before the next heading of its level is left out.
std::vector<CS_TIntervRow> CSIntervRows(const TIVData& List, const std::vector<int>& Groups, int ListMember,
                                        int IndentShift, bool GroupHeadings,
                                        const std::string& SubGroupPrefix);

// Lays the rows out on a sheet of data columns 1..LastCol: labels with their slots as row ids, headings
// merged across the row, intervention labels wrapped over 3 lines with their notes as comments. Answers the
// rows.
void CSLayOutIntervRows(GB_TADVGrid& Sheet, const std::vector<CS_TIntervRow>& Rows, int LastCol);

// Labels of interventions that are members of a sum (attribute 10) are drawn in regular type.
void CSIntervLabelLook(const GB_TADVGrid& Sheet, const TIVData& List, int ARow, int ACol, GB_TCellLook& Look);

// A coverage that still holds the placeholder of "no value yet": 0 for interventions whose missing coverage
// is 0 (attribute 9), else 99.9 (both within 0.01).
bool CSIsCoveragePlaceholder(const TIVRecord& Rec, double Value);

// A rule between coverages that a table breaks: where the focus goes and the message.
struct CS_TRuleBreach {
  int Row = 0;
  int Col = 0;
  std::string Message;
};
// Checks columns FirstCol..LastCol of a coverage table against the rules, RowOf(s) giving the row of
// intervention s (0 when it takes no part): with Pair25, 25 not below 24 by more than 0.01; the coverages
// of 4, 5, 6; 63, 64, 65; 36, 30, 29, 28, 38; 34, 37 and 20, 21 adding up to at most 100.01 each; 45 not
// below 46 by more than 0.01. A pair's breach is placed in PairCol (0: the column of the breach) of its
// first intervention's row, a sum's in the column of the breach of its first intervention present. The
// last breach found is answered.
std::optional<CS_TRuleBreach> CSCheckCoverageRules(const GB_TADVGrid& Sheet, const TIVData& List,
                                                   const std::function<int(int s)>& RowOf, int FirstCol,
                                                   int LastCol, bool Pair25, int PairCol);
// Shows a breach (captioned with the module's name) with the focus on its cell.
void CSShowRuleBreach(GB_TADVGrid& Sheet, const CS_TRuleBreach& Breach);
