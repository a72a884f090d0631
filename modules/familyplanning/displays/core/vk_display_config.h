#pragma once
// The configuration of one family-planning display: the dialog shown before a display is drawn and again
// from its Configure button, decided here without widgets. It offers the chart type, the final year, the
// interval, the scaling and, as far as the indicator's attributes allow, the methods, sources, age groups,
// needs and pregnancy kinds to show and those to show apart in a table. It starts from the module's
// remembered display choices (shared by every family-planning indicator) and on OK rewrites them and sets
// the fields the display reads.
//
// The Qt dialog shows each list and box as it stands here and hands the user's choices back: SelectChartType
// when the chart type changes (it switches what depends on it), SelectItem for a list, ClickDisAgMethods
// for the methods' box, the other choices directly in the fields; Accept on OK.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "modules/demography/displays/core/qm_display_config.h"
#include "modules/familyplanning/data/vk_definitions.h"

// Chart types of a display.
constexpr int VK_ctLine = 1;
constexpr int VK_ctBar = 2;
constexpr int VK_ctHBar = 4;
constexpr int VK_ctTable = 101;

// The five dimensions of a display, numbered as the members of FDisAgSet.
enum VK_TDimension : int {
  VK_dimMethod = 1,
  VK_dimSource = 2,
  VK_dimAge = 3,
  VK_dimNeed = 4,
  VK_dimPregnancy = 5,
};
constexpr int VK_NumDimensions = 5;

// What a display is drawn from: the configuration's fields after OK.
struct VK_TDisplayChoices {
  uint8_t IndId = 0;
  uint8_t FChartType = VK_ctLine;  // 1 line, 2 bar, 4 horizontal bar, 101 table
  uint8_t FDim = 2;                // 2 flat, 3 three-dimensional (charts)
  int FFinalYear = 0;              // the last calendar year shown
  uint8_t FInterval = 1;           // 1, 5 or 10 years between the years shown
  // Selections: methods 1..14, sources 1..number of sources, age groups 1..7, needs 1..2, pregnancy kinds
  // 1..3; {0} for a dimension the indicator does not offer.
  VK_byteSet FSelMethodSet{0};
  VK_byteSet FSelSourceSet{0};
  VK_byteSet FSelAgeSet{0};
  VK_byteSet FSelNeedSet{0};
  VK_byteSet FSelPregSet{0};
  VK_byteSet FDisAgSet;  // the dimensions shown apart in a table; empty unless the chart type is the table
  bool FScaleValues = false;
  bool FChartTable = false;

  // The selection of a dimension 1..5.
  const VK_byteSet& SelectionSet(int dimension) const;
  VK_byteSet& SelectionSet(int dimension);
  // The number of years from the first year of projection 1 to the final year, and the years shown at
  // the interval: (count - 1) div interval + 1.
  int YearCount() const;
  int Points() const { return (YearCount() - 1) / FInterval + 1; }
  // Year index of point k (1..Points) and its calendar year.
  int YearIndexOfPoint(int k) const { return FInterval * (k - 1) + 1; }
  int YearOfPoint(int k) const;
};

// A dimension's list in the dialog: its items, the member each stands for (methods by number, the others
// by position from 1), which items are selected, and the disaggregation box beside it.
struct VK_TSelectionList {
  std::string Caption;
  std::vector<std::string> Items;
  std::vector<int> Members;
  std::vector<bool> Selected;
  bool MultiSelect = true;
  bool Visible = false;
  int ItemIndex = -1;  // the current item (the last one chosen)
  QM_TCheckBox DisAg;
  int Count() const { return static_cast<int>(Items.size()); }
  bool AnySelected() const;
  VK_byteSet SelectedMembers() const;
};

// Each projection has its own family-planning configuration: its methods, its sources, whether it works by
// age group and whether it distinguishes needs. A page shows the projections whose family planning is
// projected (VKPageProjections) and offers what any of them has; each counts the choices as its own page
// would (VKProjectionSelection), so that its values are those it shows alone.

// The projections whose values the page of indicator IndId shows: those whose family planning is projected
// (VKProjected); the input summary (219) shows every open projection's inputs.
std::vector<int> VKPageProjections(int IndId);
// Some open projection has a method with a source of supply: family planning has something to display.
bool VKSomethingToDisplay();

// The members of a dimension that projection p offers for indicator IndId, as its page alone lists them:
// methods active in p (for indicator 207, acceptors, only the long-term methods 2, 4, 5 and 6),
// sources 1..its number of sources, age groups 1..7 when it works by age group, needs 1..2 when it
// distinguishes them, pregnancy kinds 1..3 (1..2 without needs). {0} for a dimension none of whose members it
// offers.
VK_byteSet VKProjectionOfferedMembers(int p, int IndId, int dimension);
// The members of a dimension that the configuration lists for indicator IndId: those that any projection the
// page shows offers (without any, pregnancy kinds 1..2 where the indicator is shown by them); {0} for a
// dimension it does not offer.
VK_byteSet VKOfferedMembers(int IndId, int dimension);
// Whether the configuration offers method m (1..14) for indicator IndId (VKOfferedMembers).
bool VKMethodOffered(int IndId, int m);
// The name of source s (1..10) on the pages: that of the first projection whose family planning is
// projected and has it (of the first open projection that has it when none does); empty when none has it.
std::string VKSourceName(int s);

// Whether dimension `dimension` is one that projection p does not divide for indicator IndId although the
// page offers its members: the age groups where p works with all ages together, the needs where p
// distinguishes none. Such a projection counts the dimension whole only.
bool VKProjectionCountsWhole(int p, int IndId, int dimension);
// How projection p counts the selection `set` of a dimension of the page of indicator IndId: the members
// of it that p offers (none where p offers none of them: its values are then 0, as p has no such method,
// source or pregnancy kind), or the whole ({0}) for a dimension p does not divide, where the selection holds
// every member the page offers. False where p cannot count the selection: a part of a dimension it does not
// divide.
bool VKProjectionSelection(int p, int IndId, int dimension, const VK_byteSet& set, VK_byteSet& own);

class VK_TDisplayConfig : public VK_TDisplayChoices {
public:
  // Sets the dialog up for indicator IndId from the remembered display choices: the years of projection 1
  // (every open projection has the same), the members that the projections the page shows offer.
  explicit VK_TDisplayConfig(int IndId);

  std::string Caption, OkText, CancelText;
  QM_TChoiceList ChartTypes;  // items 0..5: line, bar, 3-D bar, horizontal bar, 3-D horizontal bar, table
  QM_TChoiceList Intervals;   // 1, 5, 10 years
  QM_TChoiceList FinalYears;  // Caption: the label of the list
  QM_TCheckBox ScaleValues, ChartTable;

  VK_TSelectionList& List(int dimension) { return lists_.at(static_cast<size_t>(dimension - 1)); }
  const VK_TSelectionList& List(int dimension) const { return lists_.at(static_cast<size_t>(dimension - 1)); }

  // Whether method m (1..14) is offered (VKMethodOffered).
  bool MethodActiveForIndicator(int m) const { return VKMethodOffered(IndId, m); }
  // The chart-type item chosen: the method list is multiple for the table and single in a chart for an
  // indicator whose methods are always apart; the disaggregation boxes are enabled only for the table, the
  // scale box for the table of any indicator but the input summary, the data-table box for line and bar.
  void SelectChartType(int item);
  // Selects or deselects an item of a dimension's list; in a single-selection list the item chosen is the
  // only one selected.
  void SelectItem(int dimension, int item, bool selected);
  // The methods' disaggregation box clicked: it cannot be cleared where the methods are always apart.
  void ClickDisAgMethods(bool checked);

  // OK: false after a message when a list shown has no item selected (the dialog stays open); otherwise the
  // fields are read from the dialog and the remembered display choices rewritten.
  bool Accept();

private:
  void FillList(int dimension, int captionText, const std::vector<std::string>& items,
                const std::vector<int>& members, const VK_byteSet& saved);
  void SetMultiSelect(VK_TSelectionList& list, bool multi);
  VK_byteSet attrs_;
  std::array<VK_TSelectionList, VK_NumDimensions> lists_;
};
