#pragma once
// The sheets of the child-survival coverage editor:
//
// - CS_TCoverageSheet: the coverage (percent) of one intervention group for one age group, a row per
//   intervention (sub-group headings between them) and a column per year from the coverage base year to
//   the final year. It keeps a copy of the whole coverage table, so that the age group shown can change
//   without losing what was typed; it derives the coverage of interventions that follow from others under
//   the calculate-from-inputs options in force, locks the rows that take no entry, marks coverages that
//   still hold the placeholder of "no value yet", and checks the rules between related interventions and,
//   when the option is on, coverage that falls below its base-year value.
// - CS_TBreastfeedPrevSheet: the prevalence of four breastfeeding patterns by year for one age group, the
//   fourth being what the first three leave to 100 %.
// - CS_TStuntingMatrixSheet: stunting (percent) by age group and year.
//
// Nothing reaches the data object before GetSSData, which the editor's OK calls.

#include <string>

#include "grid/adv_grid.h"
#include "modules/childsurvival/engine/cs_data.h"
#include "modules/healthsystem/interventionlist/iv_data.h"

class CS_TCoverageSheet : public GB_TADVGrid {
public:
  // Shows intervention group GroupId of projection p's list for age group ageCohort; sheetType is the
  // sheet's editor number (its source notes; 10, 11 and 12 also pick the calculate-from-inputs option 3, 1
  // and 2 of the projection as the sheet's own).
  void Create(int ageCohort, int GroupId, int sheetType, GridData& sheet, int p, const std::string& title,
              GB_ISheetForm* form);

  int AgeGroup = 0;     // the age group to show
  int CurAgeGroup = 0;  // the age group the grid holds
  int SheetID = 0;
  bool firsttime = true;
  CS_ByteSet CalcCovSet;  // options in force for this sheet: writing it, then SetSSData and ReCalcGrid,
                          // re-evaluates locks and derived values
  TIVGroupRecord GroupRecord;
  TCSArray<3> Coverage = CSArray<double>(1, CS_NumInterventions, 0, 5, 1, CS_MaxYearIdx);

  void SheetGetCellColor(int ARow, int ACol, unsigned AState, GB_TCellLook& Look) override;
  void SheetCellsChanged(const GB_TGridRect& R) override;
  void Setup() override;
  // Saves the age group held (after the first load), then shows AgeGroup.
  void SetSSData() override;
  void GetSSData() override;
  bool Valid() override;
  void ReCalcGrid() override;
  virtual void InitDataBuffer();

  // The cell marks of every row again, as after an edit of the whole sheet.
  void SheetCellsChange();
  // Locks or frees the row of intervention 39 for the breastfeeding entry mode of the data object.
  void HandleBFChange();
  // The row of intervention s; 0 when the sheet has none.
  int RowOf(int s) const;
  // The number of data columns (years shown).
  int Years() const { return last_ - first_ + 1; }
  int FirstYearIndex() const { return first_; }

private:
  void SaveToDataBuffer();
  const TIVRecord& Rec(int s) const { return list_->Interventions[s]; }
  void MarkRows(int r1, int r2);

  const TIVData* list_ = nullptr;
  int first_ = 1;  // year index of column 1
  int last_ = 1;   // year index of the last column
};

class CS_TBreastfeedPrevSheet : public GB_TADVGrid {
public:
  void Create(GridData& sheet, int p, int ageCohort, const std::string& title, GB_ISheetForm* form);

  int newAgeGroup = 1;   // the age group to show
  int currAgeGroup = 1;  // the age group the grid holds
  bool firstTime = true;
  TCSArray<3> breastfeedPrev = CSArray<double>(1, 4, 0, 5, 1, CS_MaxYearIdx);

  void Setup() override;
  void SetSSData() override;
  void GetSSData() override;
  // The cells' limits; while prevalence (not improvement) is entered, no year's total above 100.1.
  bool Valid() override;
  // Row 4 := 100 less rows 1..3 (0 above 100); the total row their sum.
  void ReCalcGrid() override;
  virtual void InitDataBuffer();
  // While improvement is entered only the first year stays editable; else every year of rows 1..3.
  void HandleBFChange();

private:
  void SaveToDataBuffer();
  int first_ = 1;
  int last_ = 1;
};

class CS_TStuntingMatrixSheet : public GB_TADVGrid {
public:
  void Setup() override;
  void SetSSData() override;
  void GetSSData() override;

private:
  int first_ = 1;
  int last_ = 1;
};
