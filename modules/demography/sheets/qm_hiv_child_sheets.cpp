/*
 * Builds the grids for a projection's inputs on treatment, children and mother-to-child
 * transmission, and moves their values between cells and data. For each grid Setup lays out rows,
 * labels, limits and locks, SetSSData fills the cells and GetSSData writes them back, so the row
 * numbers in the three must agree. Setup comes first, since the loops over years run to the column
 * count it sets. Two grids have calculated rows, filled by ReCalcGrid and then read by Valid and
 * GetSSData. The transmission probabilities pass through a staged copy, which a separate pair of
 * functions loads and stores.
 */
#include "modules/demography/sheets/qm_hiv_child_sheets.h"

#include <sstream>

#include "framework/language.h"
#include "modules/demography/engine/qm_accessors.h"
#include "modules/demography/engine/qm_labels.h"
#include "modules/demography/sheets/qm_hiv_sheets.h"
#include "modules/demography/sheets/qm_sheet_layout.h"

namespace {

constexpr double kMaxWomen = 20000000;
constexpr double kMaxMothers = 2000000;

std::string Indented(int text) {
  return "   " + GetStr(text);
}
std::string DoublyIndented(int text) {
  return "      " + GetStr(text);
}

// A heading row merged over the row labels and every data column.
void Heading(GB_TADVGrid& s, int r, const std::string& text) {
  s.SetRowText(r, text);
  s.GBMergeCells(r, 0, 1, s.GetMaxCol() + 1);
}

// A label that wraps over about `lines` lines.
void WrapLabel(GB_TADVGrid& s, int r, int lines) {
  // The label is read back from the cell, so SetRowText must have run for this row. The word count
  // is divided by lines and rounded up: 23 words over 5 lines give (23 + 4) / 5 = 5. An empty
  // label counts 0 words, and the max keeps the argument at 1.
  std::istringstream in(s.Sheet->Cell(r, 0));
  int words = 0;
  for (std::string w; in >> w;) ++words;
  s.SetWordWrappedRows(r, std::max(1, (words + lines - 1) / lines));
}

// One value a year and its flag (1 percent, 0 number) onto a number/percent pair of rows.
void PutFlagged(GB_TADVGrid& s, int numberRow, int t, double value, bool percent) {
  // The row that does not apply is set to 0, because TakeFlagged tells the two kinds apart by
  // whether the number row is positive. A percentage of 35 on the pair 1/2 leaves 0 in row 1 and
  // 35 in row 2.
  s.GBSetNumberRC(numberRow, t, percent ? 0 : value);
  s.GBSetNumberRC(numberRow + 1, t, percent ? value : 0);
}

// The value to store from a pair of rows: a positive number (flag 0), else the percentage (flag 1).
double TakeFlagged(const GB_TADVGrid& s, int numberRow, int t, bool& percent) {
  const double number = s.GBReturnNumberRC(numberRow, t);
  // A pair with 0 in both rows counts as a percentage, so it is stored as 0 with flag 1 even if it
  // was loaded as the number 0.
  percent = !(number > 0);
  return percent ? s.GBReturnNumberRC(numberRow + 1, t) : number;
}

}  // namespace

// ---------------------------------------------------------------------------------------------------------
// Pregnant women by prophylaxis regimen

void Qm_TDisHIVPregSheet::Setup() {
  GB_TADVGridPN::Setup();
  QMSetYearColumns(*this, Proj);
  SetMaxRow(16);
  const int n = GetMaxCol();
  Heading(*this, 1, GetStr(1840));
  SetRowText(2, Indented(1552));
  const int headings[] = {549, 550, 551, 1839};
  for (int i = 0; i < 4; ++i) {
    // Each of the four regimens takes three rows: heading, number, percentage. The numbers fall on
    // rows 4, 7, 10 and 13 and the percentages on 5, 8, 11 and 14. ReCalcGrid names these rows
    // literally, so it has to follow any change of the layout.
    const int r = 3 + 3 * i;
    Heading(*this, r, GetStr(headings[i]));
    SetRowText(r + 1, Indented(413));
    SetRowText(r + 2, Indented(1552));
    AddPNPair(r + 1, r + 2);
    SetMinMaxLRDecValues(0, kMaxWomen, 8, 0, r + 1, 0);
    SetMinMaxLRDecValues(0, 100, 3, 2, r + 2, 0);
  }
  Heading(*this, 15, GetStr(1526));
  SetRowText(16, Indented(413));
  SetMinMaxLRDecValues(0, 100, 3, 2, 2, 0);
  SetMinMaxLRDecValues(0, kMaxWomen, 3, 2, 16, 0);
  // Rows 2 and 16 are results of ReCalcGrid, which would overwrite typed values, so both are
  // locked.
  LockCellsWithColor(2, 1, 2, n, false);
  LockCellsWithColor(16, 1, 16, n, false);
}

void Qm_TDisHIVPregSheet::SetSSData() {
  GB_TADVGridPN::SetSSData();
  for (int t = 1; t <= GetMaxCol(); ++t)
    for (int regimen = 2; regimen <= 5; ++regimen) {
      // Regimens 2 to 5 start at row 4 and lie three rows apart: regimen 3 has its number in row 7
      // and its percentage in row 8. Rows 2 and 16 are not loaded from the data, since ReCalcGrid
      // derives them.
      const int r = 4 + 3 * (regimen - 2);
      GBSetNumberRC(r, t, GetQMDisHIVPreg(Proj, regimen, 0, t));
      GBSetNumberRC(r + 1, t, GetQMDisHIVPreg(Proj, regimen, 1, t));
    }
}

void Qm_TDisHIVPregSheet::GetSSData() {
  for (int t = 1; t <= GetMaxCol(); ++t) {
    for (int regimen = 2; regimen <= 5; ++regimen) {
      const int r = 4 + 3 * (regimen - 2);
      SetQMDisHIVPreg(Proj, regimen, 0, t, GBReturnNumberRC(r, t));
      SetQMDisHIVPreg(Proj, regimen, 1, t, GBReturnNumberRC(r + 1, t));
    }
    // The derived rows are stored as well, row 2 as the percentage of regimen 1 and row 16 as the
    // number of regimen 6. They are taken as they stand in the cells, so ReCalcGrid must have run
    // since the last change.
    SetQMDisHIVPreg(Proj, 1, 1, t, GBReturnNumberRC(2, t));
    SetQMDisHIVPreg(Proj, 6, 0, t, GBReturnNumberRC(16, t));
  }
}

void Qm_TDisHIVPregSheet::ReCalcGrid() {
  GB_TADVGridPN::ReCalcGrid();
  for (int t = 1; t <= GetMaxCol(); ++t) {
    // Sums the four number rows into row 16 and takes the four percentages from 100 for row 2.
    // Percentages of 20, 30, 10 and 5 leave 35. The difference is not clamped: percentages that
    // add up to 110 give -10, and that sign is what Valid looks for.
    GBSetNumberRC(
        16, t,
        GBReturnNumberRC(4, t) + GBReturnNumberRC(7, t) + GBReturnNumberRC(10, t) + GBReturnNumberRC(13, t));
    GBSetNumberRC(2, t,
                  100 - (GBReturnNumberRC(5, t) + GBReturnNumberRC(8, t) + GBReturnNumberRC(11, t) +
                         GBReturnNumberRC(14, t)));
  }
}

bool Qm_TDisHIVPregSheet::Valid() {
  if (!GB_TADVGridPN::Valid()) return false;
  // Tests the share that ReCalcGrid left in row 2 rather than adding up the percentages again, and
  // stops at the first year that fails.
  for (int t = 1; t <= GetMaxCol(); ++t)
    if (GBReturnNumberRC(2, t) < 0) {
      QMInform(GetStr(1840) + " " + GetStr(538) + " < 0");
      return false;
    }
  return true;
}

// ---------------------------------------------------------------------------------------------------------
// Mothers by feeding method

void Qm_TDistHIVMotherSheet::Setup() {
  GB_TADVGridPN::Setup();
  QMSetYearColumns(*this, Proj);
  SetMaxRow(12);
  const int headings[] = {553, 1628, 554, 1526};
  for (int i = 0; i < 4; ++i) {
    // The blocks start at rows 1, 4, 7 and 10, each with a heading, a number and a percentage. The
    // fourth block holds the totals: it gets no entry limits and its rows 11 and 12 are locked
    // below.
    const int r = 1 + 3 * i;
    Heading(*this, r, GetStr(headings[i]));
    SetRowText(r + 1, Indented(413));
    SetRowText(r + 2, Indented(1552));
    AddPNPair(r + 1, r + 2);
    if (i < 3) {
      SetMinMaxLRDecValues(0, kMaxMothers, 8, 0, r + 1, 0);
      SetMinMaxLRDecValues(0, 100, 3, 2, r + 2, 0);
    }
  }
  LockCellsWithColor(11, 1, 12, GetMaxCol(), false);
}

void Qm_TDistHIVMotherSheet::SetSSData() {
  GB_TADVGridPN::SetSSData();
  // Method m has its number in row 3m - 1 and its percentage in the row after, so method 2 uses
  // rows 5 and 6. Loading stops at method 3, because rows 11 and 12 are totals that ReCalcGrid
  // works out.
  for (int t = 1; t <= GetMaxCol(); ++t)
    for (int method = 1; method <= 3; ++method)
      for (int j = 0; j <= 1; ++j)
        GBSetNumberRC(3 * method - 1 + j, t, GetQMDistHIVMother(Proj, method, j, t));
}

void Qm_TDistHIVMotherSheet::GetSSData() {
  // Runs to method 4, one further than SetSSData, so the totals are stored with the inputs and
  // must be up to date by then.
  for (int t = 1; t <= GetMaxCol(); ++t)
    for (int method = 1; method <= 4; ++method)
      for (int j = 0; j <= 1; ++j)
        SetQMDistHIVMother(Proj, method, j, t, GBReturnNumberRC(3 * method - 1 + j, t));
}

void Qm_TDistHIVMotherSheet::ReCalcGrid() {
  GB_TADVGridPN::ReCalcGrid();
  for (int t = 1; t <= GetMaxCol(); ++t) {
    GBSetNumberRC(11, t, GBReturnNumberRC(2, t) + GBReturnNumberRC(5, t) + GBReturnNumberRC(8, t));
    GBSetNumberRC(12, t, GBReturnNumberRC(3, t) + GBReturnNumberRC(6, t) + GBReturnNumberRC(9, t));
  }
}

bool Qm_TDistHIVMotherSheet::Valid() {
  if (!GB_TADVGridPN::Valid()) return false;
  // The margin of 0.1 lets rounded shares pass: 33.34 three times gives 100.02 and is accepted,
  // 33.40 three times gives 100.20 and is refused. The total of the first failing year becomes the
  // active cell before the message appears.
  for (int t = 1; t <= GetMaxCol(); ++t)
    if (GBReturnNumberRC(12, t) > 100.1) {
      GBSetActiveCell(12, t);
      QMInform(GetStr(309) + " " + GetStr(538) + " > 100");
      return false;
    }
  return true;
}

// ---------------------------------------------------------------------------------------------------------
// Cotrimoxazole and treatment for children; pregnancy termination

void Qm_TPerChildHIVPosMothCotSheet::Setup() {
  GB_TADVGridPN::Setup();
  QMSetYearColumns(*this, Proj);
  SetMaxRow(5);
  SetRowText(1, GetStr(541));
  SetRowText(2, GetStr(540));
  // Row 3 is a blank spacer merged over the full width, which is why the second pair sits on rows
  // 4 and 5.
  SetRowText(3, " ");
  GBMergeCells(3, 0, 1, GetMaxCol() + 1);
  SetRowText(4, GetStr(543));
  SetRowText(5, GetStr(542));
  AddPNPair(1, 2);
  AddPNPair(4, 5);
  for (int r : {1, 4}) {
    SetMinMaxLRDecValues(0, kMaxWomen, 8, 0, r, 0);
    SetMinMaxLRDecValues(0, 100, 3, 2, r + 1, 0);
  }
}

void Qm_TPerChildHIVPosMothCotSheet::SetSSData() {
  GB_TADVGridPN::SetSSData();
  for (int t = 1; t <= GetMaxCol(); ++t) {
    // A flag of exactly 1.0 puts the value in the percentage row; with another flag it goes to the
    // number row.
    PutFlagged(*this, 1, t, GetQMChildTreatInputs(Proj, 1, t), GetQMCotrimPerNum(Proj, t) == 1.0);
    PutFlagged(*this, 4, t, GetQMChildTreatInputs(Proj, 2, t), GetQMChildARTPerNum(Proj, t) == 1.0);
  }
}

void Qm_TPerChildHIVPosMothCotSheet::GetSSData() {
  for (int t = 1; t <= GetMaxCol(); ++t) {
    // TakeFlagged sets this flag on each call, so the value of a pair must be stored before its
    // flag, and one variable can serve both pairs.
    bool percent = false;
    SetQMChildTreatInputs(Proj, 1, t, TakeFlagged(*this, 1, t, percent));
    SetQMCotrimPerNum(Proj, t, percent ? 1.0 : 0.0);
    SetQMChildTreatInputs(Proj, 2, t, TakeFlagged(*this, 4, t, percent));
    SetQMChildARTPerNum(Proj, t, percent ? 1.0 : 0.0);
  }
}

void Qm_TAbortionSheet::Setup() {
  GB_TADVGridPN::Setup();
  QMSetYearColumns(*this, Proj);
  SetMaxRow(2);
  SetRowText(1, GetStr(413));
  SetRowText(2, GetStr(1552));
  AddPNPair(1, 2);
  SetMinMaxLRDecValues(0, 999999, 6, 0, 1, 0);
  SetMinMaxLRDecValues(0, 100, 3, 1, 2, 0);
}

void Qm_TAbortionSheet::SetSSData() {
  GB_TADVGridPN::SetSSData();
  // Here a flag other than 0 means a percentage, whereas the cotrimoxazole sheet tests for 1.0.
  for (int t = 1; t <= GetMaxCol(); ++t)
    PutFlagged(*this, 1, t, GetQMPregTermAbortion(Proj, t), GetQMPregTermAbortionPerNum(Proj, t) != 0);
}

void Qm_TAbortionSheet::GetSSData() {
  for (int t = 1; t <= GetMaxCol(); ++t) {
    bool percent = false;
    SetQMPregTermAbortion(Proj, t, TakeFlagged(*this, 1, t, percent));
    SetQMPregTermAbortionPerNum(Proj, t, percent ? 1 : 0);
  }
}

// ---------------------------------------------------------------------------------------------------------
// Effect of treatment on children, early infant diagnosis, survival on treatment

void Qm_TPerChildHIVRecARTSheet::Setup() {
  GB_TADVGrid::Setup();
  SetMaxCol(10);
  for (int c = 1; c <= 10; ++c) SetColText(c, std::to_string(c) + (c == 1 ? " year" : " years"));
  SetMaxRow(2);
  SetRowText(1, GetStr(1829));
  SetRowText(2, GetStr(1830));
  SetMinMaxLRDecValues(0, 100, 3, 2, 0, 0);
}

void Qm_TPerChildHIVRecARTSheet::SetSSData() {
  GB_TADVGrid::SetSSData();
  // Grid row r shows entry r + 1 of the data, so rows 1 and 2 hold entries 2 and 3. GetSSData has
  // to use the same shift.
  for (int c = 1; c <= 10; ++c)
    for (int r = 1; r <= 2; ++r) GBSetNumberRC(r, c, GetQMEffectTreatChild(Proj, r + 1, c));
}

void Qm_TPerChildHIVRecARTSheet::GetSSData() {
  for (int c = 1; c <= 10; ++c)
    for (int r = 1; r <= 2; ++r) SetQMEffectTreatChild(Proj, r + 1, c, GBReturnNumberRC(r, c));
}

void Qm_TPCRSheet::Setup() {
  GB_TADVGrid::Setup();
  QMSetYearColumns(*this, Proj);
  SetMaxRow(1);
  SetRowText(1, GetStr(1832));
  SetMinMaxLRDecValues(0, 100, 3, 1, 0, 0);
}

void Qm_TPCRSheet::SetSSData() {
  GB_TADVGrid::SetSSData();
  for (int t = 1; t <= GetMaxCol(); ++t) GBSetNumberRC(1, t, GetQMPCR(Proj, t));
}

void Qm_TPCRSheet::GetSSData() {
  for (int t = 1; t <= GetMaxCol(); ++t) SetQMPCR(Proj, t, GBReturnNumberRC(1, t));
}

void Qm_TSurvOnARTSheet::Setup() {
  GB_TADVGrid::Setup();
  SetMaxCol(1);
  SetColText(1, "   ");
  SetMaxRow(7);
  Heading(*this, 1, GetStr(193));
  SetRowText(2, Indented(564));
  Heading(*this, 3, GetStr(194));
  SetRowText(4, Indented(565));
  Heading(*this, 5, Indented(566));
  SetRowText(6, DoublyIndented(1492));
  SetRowText(7, DoublyIndented(564));
  // Rows 1, 3 and 5 are merged headings, so limits go to the four value rows alone. The values are
  // proportions from 0 to 1, not percentages.
  for (int r : {2, 4, 6, 7}) SetMinMaxLRDecValues(0, 1, 3, 2, r, 0);
}

void Qm_TSurvOnARTSheet::SetSSData() {
  GB_TADVGrid::SetSSData();
  GBSetNumberRC(2, 1, GetQMSurvARTadultSY(Proj));
  GBSetNumberRC(4, 1, GetQMSurvARTchildLT1Y(Proj));
  GBSetNumberRC(6, 1, GetQMSurvARTchildFY(Proj));
  GBSetNumberRC(7, 1, GetQMSurvARTchildSY(Proj));
}

void Qm_TSurvOnARTSheet::GetSSData() {
  SetQMSurvARTadultSY(Proj, GBReturnNumberRC(2, 1));
  SetQMSurvARTchildLT1Y(Proj, GBReturnNumberRC(4, 1));
  SetQMSurvARTchildFY(Proj, GBReturnNumberRC(6, 1));
  SetQMSurvARTchildSY(Proj, GBReturnNumberRC(7, 1));
}

// ---------------------------------------------------------------------------------------------------------
// Eligibility of children

void Qm_TElgTreatmentChildrenSheet::Setup() {
  GB_TADVGrid::Setup();
  QMSetYearColumns(*this, Proj);
  SetMaxRow(11);
  SetRowText(1, GetStr(2691));
  WrapLabel(*this, 1, 5);
  // The order of this array decides which label bands 0 to 3 get. 2697 stands before 2696, so
  // sorting the numbers would swap the labels of bands 2 and 3.
  const int bands[] = {2694, 2695, 2697, 2696};
  Heading(*this, 2, GetStr(2693));
  Heading(*this, 7, GetStr(2692));
  for (int i = 0; i < 4; ++i) {
    SetRowText(3 + i, GetStr(bands[i]));
    SetRowText(8 + i, GetStr(bands[i]));
    SetMinMaxLRDecValues(0, 4000, 4, 0, 3 + i, 0);
    SetMinMaxLRDecValues(0, 100, 3, 0, 8 + i, 0);
  }
  SetMinMaxLRDecValues(0, 60, 2, 0, 1, 0);
}

void Qm_TElgTreatmentChildrenSheet::SetSSData() {
  GB_TADVGrid::SetSSData();
  for (int t = 1; t <= GetMaxCol(); ++t) {
    GBSetNumberRC(1, t, GetQMAgeHIVChildOnTreatment(Proj, t));
    // Each band appears twice: as a count in row 3 + band (index 0) and as a percentage in row 8 +
    // band (index 1). Band 2 therefore fills rows 5 and 10. Rows 2 and 7 between them are
    // headings.
    for (int band = 0; band <= 3; ++band) {
      GBSetNumberRC(3 + band, t, GetQMCD4ThreshHold(Proj, 0, band, t));
      GBSetNumberRC(8 + band, t, GetQMCD4ThreshHold(Proj, 1, band, t));
    }
  }
}

void Qm_TElgTreatmentChildrenSheet::GetSSData() {
  for (int t = 1; t <= GetMaxCol(); ++t) {
    SetQMAgeHIVChildOnTreatment(Proj, t, GBReturnNumberRC(1, t));
    for (int band = 0; band <= 3; ++band) {
      SetQMCD4ThreshHold(Proj, 0, band, t, GBReturnNumberRC(3 + band, t));
      SetQMCD4ThreshHold(Proj, 1, band, t, GBReturnNumberRC(8 + band, t));
    }
  }
}

// ---------------------------------------------------------------------------------------------------------
// Infant feeding survey, breastfeeding duration, transmission probabilities

void Qm_TInfantFeedingDHSSheet::Setup() {
  GB_TADVGrid::Setup();
  SetTopLeftText(GetStr(1906));
  SetMaxCol(2);
  SetColText(1, GetStr(1552) + " " + GetStr(1723));
  SetColText(2, GetStr(1552) + " " + GetStr(1628));
  SetMaxRow(18);
  for (int r = 1; r <= 18; ++r) {
    std::string label;
    GetQMChildAgeMonthsLabel(r, label);
    SetRowText(r, label);
  }
  SetMinMaxLRDecValues(0, 100, 3, 2, 0, 0);
  // Column 2 takes entries in rows 1 to 3, the same rows that SetSSData fills; the rest of the
  // column is locked.
  LockCellsWithColor(4, 2, 18, 2, true);
}

void Qm_TInfantFeedingDHSSheet::SetSSData() {
  GB_TADVGrid::SetSSData();
  for (int r = 1; r <= 18; ++r) GBSetNumberRC(r, 1, GetQMInfantFeeding(Proj, r, 1));
  for (int r = 1; r <= 3; ++r) GBSetNumberRC(r, 2, GetQMInfantFeeding(Proj, r, 2));
}

void Qm_TInfantFeedingDHSSheet::GetSSData() {
  // Stores all 36 cells, the locked ones of column 2 included.
  for (int r = 1; r <= 18; ++r)
    for (int c = 1; c <= 2; ++c) SetQMInfantFeeding(Proj, r, c, GBReturnNumberRC(r, c));
}

void Qm_TMedDurBFSheet::Setup() {
  GB_TADVGrid::Setup();
  SetMaxCol(2);
  SetColText(1, GetStr(1852));
  SetMaxRow(1);
  SetRowText(1, GetStr(1851));
  // The limits go to cell (1, 1) alone, because column 2 carries the button and is locked against
  // typing.
  SetMinMaxLRDecValues(0, 100, 3, 2, 1, 1);
  Sheet->AddButton(1, 2, {70, 20, GetStr(1866) + "..."});
  SetLockedCells(1, 2, 1, 2, true);
}

void Qm_TMedDurBFSheet::SetSSData() {
  GB_TADVGrid::SetSSData();
  GBSetNumberRC(1, 1, GetQMMedDurBF(Proj));
}

void Qm_TMedDurBFSheet::GetSSData() {
  SetQMMedDurBF(Proj, GBReturnNumberRC(1, 1));
}

void Qm_TMedDurBFSheet::SheetButtonClick(int ACol, int) {
  double v = 0;
  // A click in another column, a dialog that was not registered and a dialog that returns false
  // each leave the duration as it was.
  if (ACol != 2 || !GetQMHIVSheetDialogs().BFDuration || !GetQMHIVSheetDialogs().BFDuration(v)) return;
  GBSetNumberRC(1, 1, v);
  // The cell was set by code, so the grid is told that it changed. The projection gets the value
  // later, through GetSSData.
  SheetCellsChanged({1, 1, 1, 1});
}

void LoadQMMTCTProbabilities(int p, QM_TMTCTProbabilities& d) {
  for (int i = 1; i <= 5; ++i) d.ProbMToCTransHIVData[i] = GetQMProbMToCTransHIVData(p, i);
  for (int i = 1; i <= 4; ++i) d.ProbBFTransmission[i] = GetQMProbBFTransmission(p, i);
}

// Writes back the same entries that LoadQMMTCTProbabilities reads, 1 to 5 and 1 to 4. The copy
// must have been loaded first, or its initial contents would replace the projection's values.
void StoreQMMTCTProbabilities(int p, const QM_TMTCTProbabilities& d) {
  for (int i = 1; i <= 5; ++i) SetQMProbMToCTransHIVData(p, i, d.ProbMToCTransHIVData[i]);
  for (int i = 1; i <= 4; ++i) SetQMProbBFTransmission(p, i, d.ProbBFTransmission[i]);
}

void Qm_TProbMToCTransHIVDataSheet::Create(GridData& Sheet, int p, const std::string& T, GB_ISheetForm* Form,
                                           QM_TMTCTProbabilities& Probabilities) {
  // The pointer is set before the base Create, so that any loading during that call finds it. The
  // object is not copied: it must outlive the sheet, and SetSSData and GetSSData use the pointer
  // without a null test.
  Probs = &Probabilities;
  GB_TADVGrid::Create(Sheet, p, T, Form);
}

void Qm_TProbMToCTransHIVDataSheet::Setup() {
  GB_TADVGrid::Setup();
  SetMaxCol(1);
  SetColText(1, GetStr(414));
  SetMaxRow(12);
  Heading(*this, 1, GetStr(229));
  const int regimens[] = {1840, 549, 550, 551, 1839};
  for (int i = 0; i < 5; ++i) SetRowText(2 + i, GetStr(regimens[i]));
  Heading(*this, 7, GetStr(1861));
  WrapLabel(*this, 7, 4);
  SetRowText(8, GetStr(1839));
  Heading(*this, 9, GetStr(1862));
  const int feeding[] = {1863, 1864, 1850};
  for (int i = 0; i < 3; ++i) SetRowText(10 + i, GetStr(feeding[i]));
  // Rows 1, 7 and 9 are headings and get no limits. The upper limit is 200, not the 100 used for
  // percentages on the other sheets.
  for (int r : {2, 3, 4, 5, 6, 8, 10, 11, 12}) SetMinMaxLRDecValues(0, 200, 3, 2, r, 0);
}

void Qm_TProbMToCTransHIVDataSheet::SetSSData() {
  GB_TADVGrid::SetSSData();
  for (int i = 1; i <= 5; ++i) GBSetNumberRC(1 + i, 1, Probs->ProbMToCTransHIVData[i]);
  // The heading in row 9 splits the breastfeeding entries: entry 1 stands in row 8 and entries 2
  // to 4 in rows 10 to 12. That is why entry 1 has its own line here and in GetSSData.
  GBSetNumberRC(8, 1, Probs->ProbBFTransmission[1]);
  for (int i = 2; i <= 4; ++i) GBSetNumberRC(8 + i, 1, Probs->ProbBFTransmission[i]);
}

void Qm_TProbMToCTransHIVDataSheet::GetSSData() {
  for (int i = 1; i <= 5; ++i) Probs->ProbMToCTransHIVData[i] = GBReturnNumberRC(1 + i, 1);
  Probs->ProbBFTransmission[1] = GBReturnNumberRC(8, 1);
  for (int i = 2; i <= 4; ++i) Probs->ProbBFTransmission[i] = GBReturnNumberRC(8 + i, 1);
}
