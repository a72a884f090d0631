#pragma once
// The child-survival quick-entry editor without its widgets. One projection open; its table
// (CS_TEZCoverageSheet) scales interventions up from the impact base year to targets in the target year,
// and the editor compares the projection with a copy whose coverage stays at the impact-base-year level:
// the copy is opened as a second projection (GB_TProjectionCopy, in a temporary folder: the projection's
// own files are not written), both are calculated, and a display window (Qt form) shows the indicator chosen.
//
// The table is stored into the data as soon as the editor opens, at Calculate and at closing. Closing
// without "transfer" puts the coverage (and its breastfeeding entry mode) back as it was when the editor
// opened (the ticks and targets stay);
// with it, the table must pass its checks first. Either way the comparison copy is closed and removed, and
// the projection is marked changed.

#include <string>
#include <vector>

#include "framework/projection_copy.h"
#include "grid/grid_data.h"
#include "grid/sheet_form.h"
#include "modules/childsurvival/editors/core/cs_ez_sheet.h"

class CS_TQuickEntry : public GB_ISheetForm {
public:
  // Copies the coverage, makes the table and stores it at once.
  explicit CS_TQuickEntry(int p);
  ~CS_TQuickEntry() override;
  CS_TQuickEntry(const CS_TQuickEntry&) = delete;
  CS_TQuickEntry& operator=(const CS_TQuickEntry&) = delete;

  int Proj = 0;
  std::string Caption;  // text 1823, " - ", the projection's title
  std::string CloseText, ConfigureText, CalculateText, ConfigYearsText, TransferText, TransferHint,
      AdjustNote;
  // Under the table when it holds derived rows (text 5153): some interventions (skilled birth attendance
  // and clean birth practices among them) have no efficacy of their own and save lives only through the
  // interventions derived from them, which rise with them; the levels of delivery care derived from
  // attendance are shares of births by the highest level of care, so a level can fall to 0 as care moves
  // up (text 5280). Empty otherwise.
  std::string DerivedNote;
  // Under the table (text 5272): the coverage is what moves the demography's infant and under-five
  // mortality, which are child survival's rates from the coverage base year on.
  std::string MortalityNote;
  // Under the table: lives saved are counted from the impact base year on (text 1900), and which year that is
  // (text 1899); follows the year form.
  std::string YearsNote;
  bool TransferCov = false;
  // The display indicators offered (the first 21 of the display table), by name and id.
  std::vector<std::string> IndicatorNames;
  std::vector<int> IndicatorIds;
  int IndicatorItem = 0;
  int IndicatorId() const;

  GridData Grid;
  CS_TEZCoverageSheet Sheet;

  // The comparison: the copy opened (titled text 1905), its coverage held at the impact-base-year level
  // from that year on, then both projections calculated (the projection as the engine decides, the copy
  // always). False when the copy could not be made.
  bool SetupDisplay();
  bool DisplaySetUp() const { return copy_.Slot() != 0; }
  int ComparisonSlot() const { return copy_.Slot(); }
  // Calculate: with a valid table, the comparison made when it is not there yet, the table stored and the
  // projection calculated. True when there is something new to draw.
  bool Calculate();
  // The year form closed: with OK its years shared as the hub shares them (oldImpactBY, oldCovTY: before);
  // whatever its result the table follows the years.
  void YearsClosed(bool ok, int oldImpactBY, int oldCovTY);
  // Closing is refused (false: the editor stays open) while the coverage is to be transferred and the table
  // breaks a check.
  bool CanClose() { return !TransferCov || Sheet.Valid(); }
  // Closing: the table stored, the coverage put back without transfer, the comparison closed and the
  // projection marked changed.
  void Close();

  std::string SheetFormCaption() const override { return Caption; }

private:
  void SetYearsNote();
  TCSArray<3> coverage_ = CSArray<double>(1, CS_NumInterventions, 0, 5, 1, CS_MaxYearIdx);
  bool enterBFImprove_ = false;
  GB_TProjectionCopy copy_;
};
