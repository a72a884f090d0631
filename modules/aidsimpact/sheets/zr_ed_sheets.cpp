/*
 * Turns lists of accessor pairs into editable grids. A yearly sheet supplies just its row list;
 * the shared base class walks that list to lay out the grid, fill it and store it. Entry i of the
 * list is grid row i + 1 in each of these passes, which keeps labels, limits and values aligned.
 * The orphans table has a fixed size of 4 by 2 and passes its row and column straight to one
 * accessor pair.
 */
#include "modules/aidsimpact/sheets/zr_ed_sheets.h"

#include <string>

#include "framework/language.h"
#include "modules/aidsimpact/data/zr_accessors.h"
#include "modules/demography/sheets/qm_sheet_layout.h"

void ZR_TYearSheet::Setup() {
  GB_TADVGrid::Setup();
  const int n = GetZRFinalIndex(Proj);
  const int first = GetZRFirstYear(Proj);
  SetMaxCol(n);
  // With a first year of 2000 and n = 30, column 1 is titled 2000 and column 30 is titled 2029.
  for (int c = 1; c <= n; ++c) SetColText(c, std::to_string(first + c - 1));
  const std::vector<ZR_TYearRow>& rows = Rows();
  SetMaxRow(static_cast<int>(rows.size()));
  for (size_t i = 0; i < rows.size(); ++i) {
    const int r = static_cast<int>(i) + 1;
    SetRowText(r, GetStr(rows[i].LabelText));
    // Column 0 applies the limits to the whole row r. An entry ending in 5, 2, 99999 accepts 0 to
    // 99999 with five digits before the decimal point and two after.
    SetMinMaxLRDecValues(0, rows[i].Max, rows[i].LDec, rows[i].RDec, r, 0);
  }
}

void ZR_TYearSheet::SetSSData() {
  GB_TADVGrid::SetSSData();
  const std::vector<ZR_TYearRow>& rows = Rows();
  for (size_t i = 0; i < rows.size(); ++i)
    QMReadYearRow(*this, static_cast<int>(i) + 1, [&](int t) { return rows[i].Get(Proj, t); });
}

// Stores each cell without testing its limits, so the sheet has to be validated before this call.
void ZR_TYearSheet::GetSSData() {
  const std::vector<ZR_TYearRow>& rows = Rows();
  // Floats just below 999999 lie 0.0625 apart, so a cost with one decimal still reads back the
  // same after rounding to that decimal.
  for (size_t i = 0; i < rows.size(); ++i)
    QMWriteYearRow(*this, static_cast<int>(i) + 1,
                   [&](int t, double v) { rows[i].Set(Proj, t, static_cast<float>(v)); });
}

// The list is built on the first call and shared by all sheets of this class. It holds no
// projection; the base passes Proj to the accessors.
const std::vector<ZR_TYearRow>& ZR_TAIDSImpactsSheet::Rows() const {
  static const std::vector<ZR_TYearRow> rows = {
      {47, GetZRTBincidenceNoHIV, SetZRTBincidenceNoHIV, 5, 2, 99999},
      {49, GetZRPercentLatentTB, SetZRPercentLatentTB, 3, 2, 100},
      {51, GetZRTBHIVincidence, SetZRTBHIVincidence, 3, 2, 999}};
  return rows;
}

// List order is display order. A label, getter and setter must belong to the same series, since
// nothing here detects a mismatched pair.
const std::vector<ZR_TYearRow>& ZR_TPatientCostSheet::Rows() const {
  static const std::vector<ZR_TYearRow> rows = {
      {1578, GetZRFirstLineARTDrugs, SetZRFirstLineARTDrugs, 6, 1, 999999},
      {1579, GetZRSecondLineARTDrugs, SetZRSecondLineARTDrugs, 6, 1, 999999},
      {1580, GetZRAdditARTDrugCostsTBmale, SetZRAdditARTDrugCostsTBmale, 6, 1, 999999},
      {1581, GetZRAdditARTDrugCostsTBfemale, SetZRAdditARTDrugCostsTBfemale, 6, 1, 999999},
      {1582, GetZRLabCostsARTTr, SetZRLabCostsARTTr, 6, 1, 999999},
      {1583, GetZRDrugLabCostsTrInf, SetZRDrugLabCostsTrInf, 6, 1, 999999},
      {1584, GetZRCotrimProphylaxis, SetZRCotrimProphylaxis, 6, 1, 999999},
      {1585, GetZRTBProphylaxis, SetZRTBProphylaxis, 6, 1, 999999},
      {1586, GetZRNutritionSuppSixMo, SetZRNutritionSuppSixMo, 6, 1, 999999}};
  return rows;
}

const std::vector<ZR_TYearRow>& ZR_TServiceDeliveryCostSheet::Rows() const {
  static const std::vector<ZR_TYearRow> rows = {
      {1588, GetZRCostPerInpatientDay, SetZRCostPerInpatientDay, 6, 1, 999999},
      {1589, GetZRCostPerOutpatientDay, SetZRCostPerOutpatientDay, 6, 1, 999999}};
  return rows;
}

const std::vector<ZR_TYearRow>& ZR_TServiceDeliveryRequirementsSheet::Rows() const {
  static const std::vector<ZR_TYearRow> rows = {
      {1591, GetZRARTinpatientDays, SetZRARTinpatientDays, 6, 1, 999999},
      {1592, GetZRARToutpatientDays, SetZRARToutpatientDays, 6, 1, 999999},
      {1593, GetZROItreatmentInpatientDays, SetZROItreatmentInpatientDays, 6, 1, 999999},
      {1594, GetZROItreatmentOutpatientDays, SetZROItreatmentOutpatientDays, 6, 1, 999999}};
  return rows;
}

void ZR_TOSSOrphansSheet::Setup() {
  GB_TADVGrid::Setup();
  SetTopLeftText(GetStr(1611));
  SetMaxCol(2);
  SetColText(1, GetStr(1613));
  SetColText(2, GetStr(1609));
  SetMaxRow(4);
  // The text numbers are not in sequence: each label has to match the group that the accessors use
  // for that row number.
  SetRowText(1, GetStr(1607));
  SetRowText(2, GetStr(1610));
  SetRowText(3, GetStr(1612));
  SetRowText(4, GetStr(1608));
  // Row 0 and column 0 together apply the limits to the whole table.
  SetMinMaxLRDecValues(0, 100, 3, 2, 0, 0);
}

void ZR_TOSSOrphansSheet::SetSSData() {
  GB_TADVGrid::SetSSData();
  for (int r = 1; r <= 4; ++r)
    for (int c = 1; c <= 2; ++c) GBSetNumberRC(r, c, GetZRRiskPopOrphans(Proj, r, c));
}

void ZR_TOSSOrphansSheet::GetSSData() {
  for (int r = 1; r <= 4; ++r)
    for (int c = 1; c <= 2; ++c) SetZRRiskPopOrphans(Proj, r, c, static_cast<float>(GBReturnNumberRC(r, c)));
}
