#pragma once
// SM_TScoreSheet: the score table of the safe-motherhood display. One row per score group (24 groups in
// six headed sections), four columns: 1 the target score, 2 the initial score of the projection's MNPI
// country, 3 the calculated score, 4 its change in percent. It works with the budget sheet of the same
// display, whose reference and flags it uses:
// - in budget mode the calculated score follows from the budget sheet: the share of the gap between the
//   current and the ideal budget that the proposed budget closes raises the group's initial score by the
//   same share of its distance to 100;
// - in score mode (BudgetScoreID 1) it is the target typed by the user or taken from a country's profile;
// - with the post-abortion-care option PACID 0, one n-th of the gain of seven groups is withheld (family
//   planning covers post-abortion care).
// It also gives the values of the display's charts: maternal deaths and the MMR before and after the
// scenario (CalcCharts) and the eleven-point effort profile (CalcNewPOE).
//
// While a country profile is applied (CntryUseID 1, from set-up on) the sheet reads and writes
// ScoreInputTemp of the data object, which the data file does not keep; else ScoreInput.

#include <string>

#include "grid/adv_grid.h"
#include "modules/safemotherhood/sheets/sm_budget_sheet.h"

class SM_TScoreSheet : public GB_TADVGrid {
public:
  // Binds the sheet to grid S for projection p, with the budget sheet B of the same display (which must
  // outlive it).
  void Create(GridData& S, GB_ISheetForm* F, SM_TBudgetSheet& B, const std::string& T, int p);

  SM_TBudgetSheet* SMBudgetSheet = nullptr;
  int CntryUseID = 0;

  void Setup() override;
  void SetSSData() override;
  void GetSSData() override;
  bool Valid() override;
  // Every cell a change reached (an edit or a paste) is taken, not only the focused one.
  void SheetCellsChanged(const GB_TGridRect& R) override;
  void SheetEndEdit() override;

  // Applies profile cid: 0 none (every target emptied), 1..52 country cid.
  void SetCountryData(int cid);
  // Columns 3 and 4.
  void CalcScore();
  // One chart value of year index t: 1 maternal deaths after, 2 before, 3 the current MMR, 4 the new one,
  // 5 and 6 twenty-five times 1 and 2; 0 for other ids. cid is not used.
  float CalcCharts(int p, int t, int cid, int ChartID);
  // Point ID 1..11 of the effort profile: initial (bnid other than 2) or revised (bnid 2) scores; 0 for
  // other ids.
  float CalcNewPOE(int ID, int bnid);

private:
  SM_TSheetFlags& Flags() { return SMBudgetSheet->Flags; }
  SM_TScoreInput& Stored();
  GB_TGridRect changed_{};
};
