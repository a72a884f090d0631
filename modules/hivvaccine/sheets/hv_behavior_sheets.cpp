/*
 * Gives each behaviour grid its rows and links its cells to the projection's values. A sheet's
 * Layout lists the headings, value rows and totals in display order, and the index put on a value
 * row there is the key that Load and Store later hand to the accessors, so the three must change
 * together. Sheets by year pass the year index y on, while the single-column sheets ignore it.
 * Values are shown as double and stored as float. The risk group sheet also works out its totals
 * and checks them before its figures count as valid.
 */
#include "modules/hivvaccine/sheets/hv_behavior_sheets.h"

#include "framework/dialogs.h"
#include "framework/language.h"
#include "modules/hivvaccine/data/hv_accessors.h"

// ---- HV_TBehaviorSheet -----------------------------------------------------------------------------------

std::vector<HV_TSheetRow> HV_TBehaviorSheet::Layout() const {
  // The order matters to the code as well: ReCalcGrid sums from a heading down to the next total,
  // and TotalRowOf takes the first total as the men's and the second as the women's.
  std::vector<HV_TSheetRow> rows;
  rows.push_back(HVHeadingRow(HV_MaleText));
  HVAddRows(rows, {828, 829, 830, 831, 832}, 1);
  HVAddMSMRows(rows, FourMSM(), 6, 7);
  rows.push_back(HVTotalRow(HVIndentedText(HV_AllOfSexText)));
  rows.push_back(HVHeadingRow(HV_FemaleText));
  HVAddRows(rows, {828, 829, 830, 831, 832}, 12);
  rows.push_back(HVTotalRow(HVIndentedText(HV_AllOfSexText)));
  return rows;
}

void HV_TBehaviorSheet::SetupExtra() {
  SetColText(1, HVText(836));
  SetWordWrappedRows(0, 3);
}

double HV_TBehaviorSheet::Load(const HV_TSheetRow& row, int) const {
  // The last key is fixed at 1, the group's share. Key 2 of the same table holds the durations,
  // which HV_TBehavEditor reads and writes through its own boxes.
  return GetHVBehavior(Proj, row.Index, 1);
}

void HV_TBehaviorSheet::Store(const HV_TSheetRow& row, int, double v) {
  SetHVBehavior(Proj, row.Index, 1, static_cast<float>(v));
}

int HV_TBehaviorSheet::TotalRowOf(int which) const {
  int seen = 0;
  // Row 0 of the grid is the header, so the entry at position i stands in grid row i + 1; position
  // 7 gives 8. The count goes up on totals alone, and 0 means that there is no such total.
  for (size_t i = 0; i < Rows().size(); ++i)
    if (Rows()[i].Kind == HV_TSheetRow::rkTotal && ++seen == which) return static_cast<int>(i) + 1;
  return 0;
}

int HV_TBehaviorSheet::MaleTotalRow() const {
  return TotalRowOf(1);
}

int HV_TBehaviorSheet::FemaleTotalRow() const {
  return TotalRowOf(2);
}

void HV_TBehaviorSheet::ReCalcGrid() {
  GB_TADVGrid::ReCalcGrid();
  // Each total sums the group rows since the sex's heading.
  for (int c = 1; c <= GetMaxCol(); ++c) {
    // The sum restarts for each column and at each heading, so the women's total leaves out the
    // men. Group rows of 20, 30 and 50 put 100 in the total row, which is not itself added.
    double sum = 0;
    for (size_t i = 0; i < Rows().size(); ++i) {
      const int r = static_cast<int>(i) + 1;
      switch (Rows()[i].Kind) {
        case HV_TSheetRow::rkHeading:
          sum = 0;
          break;
        case HV_TSheetRow::rkValue:
          sum += GBReturnNumberRC(r, c);
          break;
        case HV_TSheetRow::rkTotal:
          GBSetNumberRC(r, c, sum);
          break;
      }
    }
  }
}

bool HV_TBehaviorSheet::Valid() {
  if (!GB_TADVGrid::Valid()) return false;
  // The margin absorbs the small errors of adding decimal fractions: 99.995 passes, 99.98 does
  // not. The totals are read from the cells that ReCalcGrid fills, not added up again here.
  const auto inRange = [](double total) { return 99.99 <= total && total <= 100.01; };
  const bool men = inRange(GBReturnNumberRC(MaleTotalRow(), 1));
  const bool women = inRange(GBReturnNumberRC(FemaleTotalRow(), 1));
  if (men && women) return true;
  // The case of both failing is tested first; after it, one sex at most has failed, so a men's
  // total in range leaves only the women's message.
  const int text = !men && !women ? 2895 : !men ? 2893 : 2894;
  GBMessageDlg(GetStr(text), GetStr(1568), GB_mkOk);
  return false;
}

// ---- HV_TForceInfecSheet ---------------------------------------------------------------------------------

std::vector<HV_TSheetRow> HV_TForceInfecSheet::Layout() const {
  const std::string force = HVText(818) + ": ";
  const std::string unit = "  " + HVText(886);
  // Indexes 1 and 2 are the sex that the force accessors take. Index 3 is no sex but marks the
  // sharing row, whose limits of 0 to 100 replace the sheet's 0 to 1.
  return {HVValueRow(force + HVText(HV_MaleText) + unit, 1),
          HVValueRow(force + HVText(HV_FemaleText) + unit, 2),
          HVWithLimits(HVValueRow(HVText(887), 3), {0, 100, 3, 2})};
}

double HV_TForceInfecSheet::Load(const HV_TSheetRow& row, int y) const {
  return row.Index == 3 ? GetHVPerIDUsharing(Proj, y) : GetHVForceInf(Proj, row.Index, y);
}

void HV_TForceInfecSheet::Store(const HV_TSheetRow& row, int y, double v) {
  // This must be the same test as in Load, or the sharing percentage would be read from one table
  // and written to another.
  if (row.Index == 3)
    SetHVPerIDUsharing(Proj, y, static_cast<float>(v));
  else
    SetHVForceInf(Proj, row.Index, y, static_cast<float>(v));
}

// ---- HV_TCondomUseSheet ----------------------------------------------------------------------------------

std::vector<HV_TSheetRow> HV_TCondomUseSheet::Layout() const {
  std::vector<HV_TSheetRow> rows;
  HVAddRows(rows, {829, 830, 831}, 2, HV_TLabelStyle::Plain);
  HVAddMSMRows(rows, FourMSM(), 6, 7, 3, HV_TLabelStyle::Plain);
  return rows;
}

double HV_TCondomUseSheet::Load(const HV_TSheetRow& row, int y) const {
  // A stored 0.35 shows as 35, and Store divides 35 by 100 to get 0.35 back. The sheet's limits of
  // 0 to 100 therefore apply to the shown figure.
  return GetHVCondomPercent(Proj, row.Index, y) * 100.0;
}

void HV_TCondomUseSheet::Store(const HV_TSheetRow& row, int y, double v) {
  SetHVCondomPercent(Proj, row.Index, y, static_cast<float>(v / 100));
}

// ---- HV_TNumPartSheet, HV_TSexActsSheet ------------------------------------------------------------------

std::vector<HV_TSheetRow> HV_TPartnerLayoutSheet::Layout() const {
  // Two sheets with different accessors use these indexes, so a change here moves the keys of
  // both. The women's rows are given 11 here but 12 in the risk group sheet; an index from one
  // does not fit the other.
  std::vector<HV_TSheetRow> rows;
  rows.push_back(HVHeadingRow(HV_MaleText));
  HVAddRows(rows, {829, 830, 831}, 2);
  HVAddMSMRows(rows, FourMSM(), 6, 7, 3);
  rows.push_back(HVHeadingRow(HV_FemaleText));
  HVAddRows(rows, {829, 830, 831}, 11);
  return rows;
}

double HV_TNumPartSheet::Load(const HV_TSheetRow& row, int y) const {
  return GetHVNumPart(Proj, row.Index, y);
}

void HV_TNumPartSheet::Store(const HV_TSheetRow& row, int y, double v) {
  SetHVNumPart(Proj, row.Index, y, static_cast<float>(v));
}

double HV_TSexActsSheet::Load(const HV_TSheetRow& row, int y) const {
  return GetHVSexActs(Proj, row.Index, y);
}

void HV_TSexActsSheet::Store(const HV_TSheetRow& row, int y, double v) {
  SetHVSexActs(Proj, row.Index, y, static_cast<float>(v));
}

// ---- HV_TAgeFirstSexSheet --------------------------------------------------------------------------------

std::vector<HV_TSheetRow> HV_TAgeFirstSexSheet::Layout() const {
  std::vector<HV_TSheetRow> rows;
  HVAddRows(rows, {HV_MaleText, HV_FemaleText}, 1, HV_TLabelStyle::Plain);
  return rows;
}

double HV_TAgeFirstSexSheet::Load(const HV_TSheetRow& row, int y) const {
  return GetHVAgeFirstSex(Proj, row.Index, y);
}

void HV_TAgeFirstSexSheet::Store(const HV_TSheetRow& row, int y, double v) {
  SetHVAgeFirstSex(Proj, row.Index, y, static_cast<float>(v));
}

// ---- HV_TIncRecruitmentSheet -----------------------------------------------------------------------------

std::vector<HV_TSheetRow> HV_TIncRecruitmentSheet::Layout() const {
  std::vector<HV_TSheetRow> rows;
  // Each value row carries two keys: the sex in Index and the group, 3 to 5, in Index2. The
  // women's row with text 858 thus reads and writes entry (2, 4).
  for (int sex = 1; sex <= 2; ++sex) {
    rows.push_back(HVHeadingRow(sex == 1 ? HV_MaleText : HV_FemaleText));
    rows.push_back(HVValueRow(HVIndentedText(857), sex, 3));
    rows.push_back(HVValueRow(HVIndentedText(858), sex, 4));
    rows.push_back(HVValueRow(HVText(832), sex, 5));
  }
  return rows;
}

double HV_TIncRecruitmentSheet::Load(const HV_TSheetRow& row, int) const {
  return GetHVIncRecruitment(Proj, row.Index, row.Index2);
}

void HV_TIncRecruitmentSheet::Store(const HV_TSheetRow& row, int, double v) {
  SetHVIncRecruitment(Proj, row.Index, row.Index2, static_cast<float>(v));
}

// ---- HV_TPercMarriedSheet --------------------------------------------------------------------------------

std::vector<HV_TSheetRow> HV_TPercMarriedSheet::Layout() const {
  // The men's heading stands in the header row (SetupExtra).
  std::vector<HV_TSheetRow> rows;
  HVAddRows(rows, {829, 830, 831, 832}, 2);
  HVAddMSMRows(rows, FourMSM(), 6, 7);
  rows.push_back(HVHeadingRow(HV_FemaleText));
  HVAddRows(rows, {829, 830, 831, 832}, 11);
  return rows;
}

void HV_TPercMarriedSheet::SetupExtra() {
  SetTopLeftText(HVText(HV_MaleText));
  // Columns count from 0 and GetMaxCol() is the last one, so the whole header row is GetMaxCol() +
  // 1 columns wide.
  GBMergeCells(0, 0, 1, GetMaxCol() + 1);
}

double HV_TPercMarriedSheet::Load(const HV_TSheetRow& row, int) const {
  return GetHVPercMarried(Proj, row.Index);
}

void HV_TPercMarriedSheet::Store(const HV_TSheetRow& row, int, double v) {
  SetHVPercMarried(Proj, row.Index, static_cast<float>(v));
}
