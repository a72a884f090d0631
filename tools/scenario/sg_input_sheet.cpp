/*
 * Lays out the grid of targets and keeps it in step with the shared scenario data. One table ties
 * each target row to its record and drives the check boxes, loading and storing, so all three
 * cover the same rows. Recalculation derives the two computed rows from the value cells.
 */
#include "tools/scenario/sg_input_sheet.h"

#include "framework/language.h"
#include "tools/scenario/sg_data.h"

namespace {

std::string Indented(int text) {
  return "   " + GetStr(text);
}

// Value and active flag of target row r (a row that holds a target).
struct RowTarget {
  int row;
  // A function, not a stored address: InitSGData replaces the whole data object, and a kept
  // pointer would then dangle.
  SG_InputRec& (*rec)(int i);
  int index;
};

SG_InputRec& PMTCTRec(int i) {
  return SGData().PMTCT[i];
}
SG_InputRec& FeedRec(int i) {
  return SGData().InfantFeed[i];
}
SG_InputRec& AdultRec(int i) {
  return SGData().AdultART[i];
}
SG_InputRec& ChildRec(int i) {
  return SGData().ChildTreat[i];
}

// Row 9, for example, is FeedRow + 1 and reaches InfantFeed[2]. Title rows and the computed rows 6
// and 11 are absent, so they are neither loaded nor stored.
const RowTarget kTargets[] = {
    {SG_TInputSheet::PMTCTRow, PMTCTRec, 1},
    {SG_TInputSheet::PMTCTRow + 1, PMTCTRec, 2},
    {SG_TInputSheet::PMTCTRow + 2, PMTCTRec, 3},
    {SG_TInputSheet::PMTCTRow + 3, PMTCTRec, 4},
    {SG_TInputSheet::FeedRow, FeedRec, 1},
    {SG_TInputSheet::FeedRow + 1, FeedRec, 2},
    {SG_TInputSheet::FeedRow + 2, FeedRec, 3},
    {SG_TInputSheet::AdultARTRow, AdultRec, 1},
    {SG_TInputSheet::AdultARTRow + 1, AdultRec, 2},
    {SG_TInputSheet::ChildTreatRow, ChildRec, 1},
    {SG_TInputSheet::ChildTreatRow + 1, ChildRec, 2},
};

}  // namespace

void SG_TInputSheet::Setup() {
  GB_TADVGrid::Setup();
  SetMaxCol(2);
  SetMaxRow(17);
  SetColText(ValueCol, GetStr(2101));
  SetColText(ActiveCol, GetStr(1661));
  const auto group = [&](int r, int text) {
    SetRowText(r, GetStr(text));
    GBMergeCells(r, 0, 1, 3);
  };
  group(1, 1107);
  SetRowText(2, Indented(549));
  SetRowText(3, Indented(1108));
  SetRowText(4, Indented(1109));
  SetRowText(5, Indented(1839));
  SetRowText(6, Indented(224));
  group(7, 412);
  SetRowText(8, Indented(1110));
  SetRowText(9, Indented(1111));
  SetRowText(10, Indented(1112));
  SetRowText(11, Indented(1526));
  group(12, 260);
  SetRowText(13, Indented(526));
  SetRowText(14, Indented(528));
  group(15, 432);
  SetRowText(16, Indented(540));
  SetRowText(17, Indented(542));
  SetMinMaxLRDecValues(0, 100, 1, 2, 0, 0);
  // The computed rows keep the normal colour.
  LockCellsWithColor(PMTCTRemainderRow, ValueCol, PMTCTRemainderRow, ActiveCol, false);
  LockCellsWithColor(FeedTotalRow, ValueCol, FeedTotalRow, ActiveCol, false);
  // The check box column is not typed into.
  SetLockedCells(1, ActiveCol, 17, ActiveCol, true);
  // The stored flags reach the boxes through SetSSData; in a fresh data object PMTCT[4] is
  // inactive.
  for (const RowTarget& t : kTargets) Sheet->AddCheckBox(t.row, ActiveCol, true);
}

// Leaves the computed rows as they were, so ReCalcGrid has to follow.
void SG_TInputSheet::SetSSData() {
  for (const RowTarget& t : kTargets) {
    const SG_InputRec& rec = t.rec(t.index);
    GBSetNumberRC(t.row, ValueCol, rec.Value);
    Sheet->SetChecked(t.row, ActiveCol, rec.Active);
  }
}

// Overwrites the current data without checking sums; StoreFormData calls it after its own checks
// have passed.
void SG_TInputSheet::GetSSData() {
  for (const RowTarget& t : kTargets) {
    SG_InputRec& rec = t.rec(t.index);
    rec.Value = GBReturnNumberRC(t.row, ValueCol);
    rec.Active = Sheet->IsChecked(t.row, ActiveCol);
  }
}

void SG_TInputSheet::ReCalcGrid() {
  GB_TADVGrid::ReCalcGrid();
  // Shares of 40, 30, 20 and 0 give a remainder of 10. A negative remainder is kept, not clamped,
  // because StoreFormData recognises an excess by it.
  double pmtct = 0, feed = 0;
  for (int r = PMTCTRow; r < PMTCTRow + 4; ++r) pmtct += GBReturnNumberRC(r, ValueCol);
  for (int r = FeedRow; r < FeedRow + 3; ++r) feed += GBReturnNumberRC(r, ValueCol);
  GBSetNumberRC(PMTCTRemainderRow, ValueCol, 100 - pmtct);
  GBSetNumberRC(FeedTotalRow, ValueCol, feed);
}

// The inherited alignment comes first, so the other columns keep it.
void SG_TInputSheet::SheetGetAlignment(int ARow, int ACol, GB_TCellAlignment& Align) {
  GB_TADVGrid::SheetGetAlignment(ARow, ACol, Align);
  if (ACol == ActiveCol) Align.H = GB_THAlign::Center;
}
