/*
 * Carries three kinds of survey and population input between the grid and its store. The
 * single-age and birth-ratio sheets read and write the projection directly. The prevalence sheet
 * works on a QM_TDHSSurveys copy instead, which LoadQMDHSSurveys fills beforehand and
 * StoreQMDHSSurveys writes to the projection. Storing single ages also rebuilds the five-year
 * groups, so the two views of year 1 agree.
 */
#include "modules/demography/sheets/qm_pop_survey_sheets.h"

#include <algorithm>
#include <cmath>

#include "framework/language.h"
#include "modules/demography/engine/qm_accessors.h"
#include "modules/demography/engine/qm_slots.h"
#include "modules/demography/sheets/qm_sheet_layout.h"

// ---------------------------------------------------------------------------------------------------------
// First-year population by single age

void Qm_TSingleAgeSheet::Setup() {
  GB_TADVGrid::Setup();
  QMSetSexColumns(*this, GetQMUseUrban(Proj));
  SetMaxRow(81);
  // Ages start at 0 and rows at 1, so age a is in row a + 1 throughout this sheet.
  for (int a = 0; a <= 80; ++a) SetRowText(a + 1, std::to_string(a));
  ConstructTotalRow();
  GBSetSelection(1, 1, 1, 1);
  SetMinMaxLRDecValues(0, 9999999999.0, 10, static_cast<float>(GetQMScaler(Proj)) != 1.0f ? 1 : 0, 0, 0);
}

void Qm_TSingleAgeSheet::SetSSData() {
  GB_TADVGrid::SetSSData();
  const bool urban = GetQMUseUrban(Proj);
  for (int a = 0; a <= 80; ++a)
    for (int s = 1; s <= 2; ++s) {
      GBSetNumberRC(a + 1, s, GetQMBigPop(Proj, 1, 0, s, a));
      if (urban) GBSetNumberRC(a + 1, s + 2, GetQMBigPop(Proj, 1, 1, s, a));
    }
}

void Qm_TSingleAgeSheet::GetSSData() {
  const bool urban = GetQMUseUrban(Proj);
  for (int a = 0; a <= 80; ++a)
    for (int s = 1; s <= 2; ++s) {
      const double total = GBReturnNumberRC(a + 1, s);
      SetQMBigPop(Proj, 1, 0, s, a, total);
      if (urban) {
        const double inUrban = GBReturnNumberRC(a + 1, s + 2);
        SetQMBigPop(Proj, 1, 1, s, a, inUrban);
        // Rural is the remainder of the typed cells and relies on Valid having kept urban within
        // the total.
        SetQMBigPop(Proj, 1, 2, s, a, total - inUrban);
      }
    }
  // The five-year groups of year 1 from the single ages (age 80, the open group 80+, goes to group 17): the
  // projection starts from the groups, and with the urban split it takes each group's urban share from
  // them, so the urban groups are made from the urban ages typed here and the rural ones as the rest.
  const int lastArea = urban ? 1 : 0;
  // Only the total and urban areas are summed from ages; the rural groups follow below as a
  // difference.
  for (int area = 0; area <= lastArea; ++area)
    for (int s = 1; s <= 2; ++s) {
      // The groups are cleared first because the next loop adds to what they hold; without this, a
      // second OK would count everybody twice.
      for (int g = 0; g <= 17; ++g) SetQMPop(Proj, 1, area, s, g, 0);
      for (int a = 0; a <= 80; ++a) {
        // Integer division picks the group: age 4 gives 1, age 7 gives 2, age 79 gives 16 and age
        // 80 gives 17.
        const int g = std::min(17, a / 5 + 1);
        SetQMPop(Proj, 1, area, s, g, GetQMPop(Proj, 1, area, s, g) + GetQMBigPop(Proj, 1, area, s, a));
      }
      for (int g = 0; g <= 17; ++g) {
        const double v = GetQMPop(Proj, 1, area, s, g);
        // Written as a negated test so that a NaN is reset to 0 as well; v < 0 would let it
        // through.
        if (!(v >= 0)) SetQMPop(Proj, 1, area, s, g, 0);
      }
    }
  if (urban)
    for (int s = 1; s <= 2; ++s)
      for (int g = 1; g <= 17; ++g)
        SetQMPop(Proj, 1, 2, s, g, GetQMPop(Proj, 1, 0, s, g) - GetQMPop(Proj, 1, 1, s, g));
  // Runs last because it needs the finished groups 1..17; group 0 is still 0 for the total and
  // urban areas up to here.
  QMSumFirstYearPopGroups(Proj, urban);
}

bool Qm_TSingleAgeSheet::Valid() {
  if (!GB_TADVGrid::Valid()) return false;
  // The check covers the age rows 1..81 and not the total row 82.
  return !GetQMUseUrban(Proj) || QMUrbanWithinTotal(*this, 1, 81);
}

// ---------------------------------------------------------------------------------------------------------
// Sex ratio at birth

void Qm_TBirthRatioSheet::Setup() {
  GB_TADVGrid::Setup();
  SetMaxRow(1);
  SetRowText(1, GetStr(448));
  QMSetYearColumns(*this, Proj);
  SetMinMaxLRDecValues(0, 200, 3, 2, 0, 0);
}

void Qm_TBirthRatioSheet::SetSSData() {
  GB_TADVGrid::SetSSData();
  QMReadYearRow(*this, 1, [this](int t) { return GetQMSexBirthRatio(Proj, t); });
}

void Qm_TBirthRatioSheet::GetSSData() {
  QMWriteYearRow(*this, 1, [this](int t, double v) { SetQMSexBirthRatio(Proj, t, v); });
}

// ---------------------------------------------------------------------------------------------------------
// Household-survey HIV prevalence

QM_TDHSDataInput& QM_TDHSSurveys::Set(int s) {
  // Returns a reference to the member, so an assignment through it changes the set held in this
  // copy.
  return s == 1 ? DHSDataInput : s == 2 ? DHSDataInput2 : DHSDataInput3;
}

const QM_TDHSDataInput& QM_TDHSSurveys::Set(int s) const {
  return s == 1 ? DHSDataInput : s == 2 ? DHSDataInput2 : DHSDataInput3;
}

void LoadQMDHSSurveys(int p, QM_TDHSSurveys& d) {
  for (int s = 1; s <= 2; ++s)
    for (int j = 1; j <= 9; ++j) {
      d.DHSDataInput(s, j) = GetQMDHSDataInput(p, s, j);
      d.DHSDataInput2(s, j) = GetQMDHSDataInput2(p, s, j);
      d.DHSDataInput3(s, j) = GetQMDHSDataInput3(p, s, j);
    }
  d.DHSCancel = QMData(p).DHSCancel;  // the flag has no reading accessor
}

void StoreQMDHSSurveys(int p, const QM_TDHSSurveys& d) {
  for (int s = 1; s <= 2; ++s)
    for (int j = 1; j <= 9; ++j) {
      SetQMDHSDataInput(p, s, j, d.DHSDataInput(s, j));
      SetQMDHSDataInput2(p, s, j, d.DHSDataInput2(s, j));
      SetQMDHSDataInput3(p, s, j, d.DHSDataInput3(s, j));
    }
  SetQMDHSCancel(p, d.DHSCancel);
}

void Qm_TDHSDataSheet::Create(GridData& Sheet, int p, const std::string& T, GB_ISheetForm* Form, int s,
                              QM_TDHSSurveys& Data) {
  // The set number and the copy are stored before the base Create, because SetSSData dereferences
  // Surveys without a null test.
  DHSset = s;
  Surveys = &Data;
  GB_TADVGrid::Create(Sheet, p, T, Form);
}

void Qm_TDHSDataSheet::Setup() {
  GB_TADVGrid::Setup();
  SetTopLeftText(GetStr(192));
  SetMaxCol(2);
  SetColText(1, GetStr(313));
  SetColText(2, GetStr(314));
  SetMaxRow(9);
  QMSetAgeRows(*this, 1, 4, 11);
  // Row 9 is an input like the others, not a computed total: a prevalence for 15-49 cannot be had
  // by adding up the age rows.
  SetRowText(9, GetStr(193) + " (15-49)");
  SetMinMaxLRDecValues(0, 200, 3, 2, 0, 0);
}

void Qm_TDHSDataSheet::SetSSData() {
  GB_TADVGrid::SetSSData();
  // The sets are indexed by sex and then row, the grid by row and then column, so the two indexes
  // swap places.
  for (int s = 1; s <= 2; ++s)
    for (int j = 1; j <= 9; ++j) GBSetNumberRC(j, s, Surveys->Set(DHSset)(s, j));
}

void Qm_TDHSDataSheet::GetSSData() {
  // Changes only the shared copy; the projection is untouched until StoreQMDHSSurveys runs.
  for (int s = 1; s <= 2; ++s)
    for (int j = 1; j <= 9; ++j) Surveys->Set(DHSset)(s, j) = GBReturnNumberRC(j, s);
}
