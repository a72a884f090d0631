/*
 * Loads, checks and stores the tables of the health-status editor. Many are a single row driven by
 * a Binding: CS_TOneRowSheet maps each column to an index, and the binding's get and set move the
 * value between cell and data object. The abortion sheet binds to a buffer of its own instead,
 * while the mortality and cause-of-death tables have their own code. The deaths-by-cause sheets
 * also need the open baseline mortality sheet when they store. GetSSData does not check what it
 * stores; that is left to a separate call of Valid.
 */
#include "modules/childsurvival/editors/core/cs_health_sheets.h"

#include <cmath>

#include "framework/dialogs.h"
#include "framework/language.h"
#include "modules/childsurvival/engine/cs_accessors.h"
#include "modules/childsurvival/engine/cs_defaults.h"
#include "modules/childsurvival/engine/cs_labels.h"

namespace {

constexpr int kIPTpIntervention = 15;

// Totals are compared as shown (4 decimals), so that 100.1 typed as 30.1 + 70 is 100.1.
double Shown(double total) {
  return std::round(total * 1e4) / 1e4;
}

// Answers false so that a Valid can end in "in range, or TotalMessage()": the message appears only
// when the total is out of range.
bool TotalMessage() {
  GBMessageDlg(GetStr(2311), GetStr(1576), GB_mkOk);
  return false;
}

// Fits a pair of functions without a column index to the two-argument form of Binding; the index
// is dropped.
CS_TOneRowSheet::Binding One(int notes, int rowText, double max, int ldec, int rdec,
                             std::function<double(int)> get, std::function<void(int, double)> set) {
  CS_TOneRowSheet::Binding b;
  b.notes = notes;
  b.rowText = rowText;
  b.max = max;
  b.ldec = ldec;
  b.rdec = rdec;
  b.get = [get](int p, int) { return get(p); };
  b.set = [set](int p, int, double v) { set(p, v); };
  return b;
}

// Sets only the decimals after the point, so the limits stay at the defaults of Binding. ByYear
// builds on this and takes over the three decimals.
CS_TOneRowSheet::Binding ByAge(int notes, int rowText, std::function<double(int, int)> get,
                               std::function<void(int, int, double)> set) {
  CS_TOneRowSheet::Binding b;
  b.notes = notes;
  b.rowText = rowText;
  b.cols = CS_TOneRowSheet::Cols::AgeGroups;
  b.rdec = 3;
  b.get = std::move(get);
  b.set = std::move(set);
  return b;
}

CS_TOneRowSheet::Binding ByYear(int notes, int rowText, std::function<double(int, int)> get,
                                std::function<void(int, int, double)> set) {
  CS_TOneRowSheet::Binding b = ByAge(notes, rowText, std::move(get), std::move(set));
  b.cols = CS_TOneRowSheet::Cols::Years;
  return b;
}

}  // namespace

// Both ends count: first 3, last 5 and a first year of 2000 give three columns headed 2002 to
// 2004. If last lies below first, there are no columns.
void CSYearColumns(GB_TADVGrid& s, int p, int first, int last) {
  const int firstYear = GetCSFirstYear(p);
  s.SetMaxCol(std::max(0, last - first + 1));
  for (int y = first; y <= last; ++y) s.SetColText(y - first + 1, std::to_string(firstYear + y - 1));
}

// ---- one-row sheets -----------------------------------------------------------------------------------

void CS_TOneRowSheet::Setup() {
  GB_TADVGrid::Setup();
  SetMaxRow(1);
  SetRowText(1, GetStr(b_.rowText));
  switch (b_.cols) {
    case Cols::One:
      SetMaxCol(1);
      break;
    case Cols::AgeGroups: {
      static constexpr int kHeads[] = {1646, 1647, 1648, 1688, 1689};
      SetMaxCol(5);
      for (int a = 1; a <= 5; ++a) SetColText(a, GetStr(kHeads[a - 1]));
      break;
    }
    case Cols::Years:
      // first_ and last_ are set for year columns only; IndexOfCol and the loops over the abortion
      // buffer rely on them.
      first_ = GetCSCovBYIndex(Proj);
      last_ = GetCSFinalIndex(Proj);
      CSYearColumns(*this, Proj, first_, last_);
      break;
  }
  SetMinMaxLRDecValues(b_.min, b_.max, b_.ldec, b_.rdec, 0, 0);
}

// Turns a column into the index the binding expects: 0 for a single value, the age group itself
// (group 0 has no column), or the year index, where a first_ of 4 makes column 3 index 6.
int CS_TOneRowSheet::IndexOfCol(int c) const {
  switch (b_.cols) {
    case Cols::One:
      return 0;
    case Cols::AgeGroups:
      return c;
    case Cols::Years:
      return first_ + c - 1;
  }
  return 0;
}

void CS_TOneRowSheet::SetSSData() {
  GetCSEdCSSource(Proj, b_.notes, SourceList);
  for (int c = 1; c <= GetMaxCol(); ++c) GBSetNumberRC(1, c, b_.get(Proj, IndexOfCol(c)));
}

void CS_TOneRowSheet::GetSSData() {
  SetCSEdCSSource(Proj, b_.notes, SourceList);
  for (int c = 1; c <= GetMaxCol(); ++c) b_.set(Proj, IndexOfCol(c), GBReturnNumberRC(1, c));
}

CS_TPercWithIUGRSheet::CS_TPercWithIUGRSheet()
    : CS_TOneRowSheet(One(
          1, 1699, 99.99, 3, 2, [](int p) { return GetCSHealthStatus(p, 4, 0); },
          [](int p, double v) { SetCSHealthStatus(p, 4, 0, v); })) {}

CS_TIPTpSheet::CS_TIPTpSheet()
    : CS_TOneRowSheet(One(
          42, 2092, 100, 3, 2, [](int p) { return GetCSHealthStatus(p, 3, 0); },
          [](int p, double v) { SetCSHealthStatus(p, 3, 0, v); })) {}

// With the box off, the coverage of intervention 15 is held flat in age groups 0 to 5: a
// baseline-year value of 40 is written to each year up to the final one. The box is read from the
// data object, so it must be stored before this runs.
void CS_TIPTpSheet::GetSSData() {
  CS_TOneRowSheet::GetSSData();
  if (GetCSIPTpCBChecked(Proj)) return;
  const int by = GetCSCovBYIndex(Proj);
  for (int a = 0; a <= 5; ++a) {
    const double base = GetCSCoverage(Proj, kIPTpIntervention, a, by);
    for (int y = by; y <= GetCSFinalIndex(Proj); ++y) SetCSCoverage(Proj, kIPTpIntervention, a, y, base);
  }
}

// Stunting is stored by year, but this sheet shows and changes the baseline year only.
CS_TStuntingSheet::CS_TStuntingSheet()
    : CS_TOneRowSheet(ByAge(
          2, 1698, [](int p, int a) { return GetCSStunting(p, a, GetCSCovBYIndex(p)); },
          [](int p, int a, double v) { SetCSStunting(p, a, GetCSCovBYIndex(p), v); })) {}

CS_TWastingSheet::CS_TWastingSheet()
    : CS_TOneRowSheet(ByAge(
          43, 2149, [](int p, int a) { return GetCSWasting(p, a); },
          [](int p, int a, double v) { SetCSWasting(p, a, v); })) {}

CS_TDiarIncSheet::CS_TDiarIncSheet()
    : CS_TOneRowSheet(ByAge(
          3, 1731, [](int p, int a) { return GetCSDiarIncidence(p, a); },
          [](int p, int a, double v) { SetCSDiarIncidence(p, a, v); })) {}

CS_TMatMortRatioSheet::CS_TMatMortRatioSheet()
    : CS_TOneRowSheet(One(
          32, 2052, 999999, 5, 0, [](int p) { return GetCSMatMortRatio(p); },
          [](int p, double v) { SetCSMatMortRatio(p, v); })) {}

CS_TPercPregEndAbortSheet::CS_TPercPregEndAbortSheet()
    : CS_TOneRowSheet(One(
          34, 2061, 100, 3, 2, [](int p) { return GetCSPercPregEndAbort(p); },
          [](int p, double v) { SetCSPercPregEndAbort(p, v); })) {}

CS_TPerCapitaIncSheet::CS_TPerCapitaIncSheet()
    : CS_TOneRowSheet(ByYear(
          5, 1724, [](int p, int y) { return GetCSPerCapitaInc(p, y); },
          [](int p, int y, double v) { SetCSPerCapitaInc(p, y, v); })) {}

// The base call comes first, so that the baseline-year value read back is the one just typed. The
// percentage is passed on as a fraction: 35 becomes 0.35 in both entries.
void CS_TPerCapitaIncSheet::GetSSData() {
  CS_TOneRowSheet::GetSSData();
  const double v = GetCSPerCapitaInc(Proj, GetCSCovBYIndex(Proj)) / 100;
  SetCSImpactsIUGR_LBW(Proj, 2, 2, 2, v);
  SetCSImpactsIUGR_LBW(Proj, 1, 2, 2, v);
}

// ---- abortion incidence -----------------------------------------------------------------------------------

CS_TAbortIncRatioSheet::CS_TAbortIncRatioSheet()
    : CS_TOneRowSheet(ByYear(
          33, 2062, [this](int, int y) { return AbortIncRatio[y]; },
          [this](int, int y, double v) { AbortIncRatio[y] = v; })) {}

void CS_TAbortIncRatioSheet::Setup() {
  // Has to run first, because it sets the year range that InitDataBuffer loops over.
  CS_TOneRowSheet::Setup();
  CalcBirrane = GetCSAbortCalcBirrane(Proj);
  InitDataBuffer();
}

void CS_TAbortIncRatioSheet::InitDataBuffer() {
  for (int y = first_; y <= last_; ++y) AbortIncRatio[y] = GetCSAbortIncRatio(Proj, y);
}

// Unlocking and clearing first lets this serve both directions of the box. With CalcBirrane on,
// the row stays empty while its numbers wait in AbortIncRatio.
void CS_TAbortIncRatioSheet::SetSSData() {
  const int n = GetMaxCol();
  UnLockCells(1, 1, 1, n);
  ClearData(1, 1, 1, n);
  GetCSEdCSSource(Proj, b_.notes, SourceList);
  if (!CalcBirrane)
    for (int c = 1; c <= n; ++c) GBSetNumberRC(1, c, AbortIncRatio[IndexOfCol(c)]);
  else
    LockCellsWithColor(1, 1, 1, n, true);
}

void CS_TAbortIncRatioSheet::SaveToDataBuffer() {
  // The cells are empty while the box is on and must not overwrite the numbers kept in the buffer.
  if (CalcBirrane) return;
  for (int c = 1; c <= GetMaxCol(); ++c) AbortIncRatio[IndexOfCol(c)] = GBReturnNumberRC(1, c);
}

void CS_TAbortIncRatioSheet::GetSSData() {
  SetCSEdCSSource(Proj, b_.notes, SourceList);
  SaveToDataBuffer();
  // The buffer is stored whatever the box says, so ratios typed before it was ticked are kept.
  for (int y = first_; y <= last_; ++y) SetCSAbortIncRatio(Proj, y, AbortIncRatio[y]);
}

// ---- baseline mortality ---------------------------------------------------------------------------------

void CS_TBaselineMortSheet::Setup() {
  GB_TADVGrid::Setup();
  SetMaxRow(1);
  SetMaxCol(4);
  SetRowText(1, GetStr(2047));
  static constexpr int kHeads[] = {1630, 2071, 1629, 1631};
  for (int c = 1; c <= 4; ++c) SetColText(c, GetStr(kHeads[c - 1]) + "*");
  SetWordWrappedRows(0, 2);
  SetMinMaxLRDecValues(0, 500, 3, 2, 0, 0);
  GBSetActiveCell(1, 1);
}

void CS_TBaselineMortSheet::SetSSData() {
  GetCSEdCSSource(Proj, CS_BaselineMortNote, SourceList);
  for (int c = 1; c <= 4; ++c) GBSetNumberRC(1, c, GetCSBaselineMort(Proj, c));
}

void CS_TBaselineMortSheet::GetSSData() {
  SetCSEdCSSource(Proj, CS_BaselineMortNote, SourceList);
  bool typed = false;
  for (int c = 1; c <= 4; ++c) {
    const double v = GBReturnNumberRC(1, c);
    // The comparison must precede SetCSBaselineMort, which would make both values equal. A
    // difference of up to 0.0001 does not count as an edit, though the cell's value is stored all
    // the same.
    if (std::fabs(v - GetCSBaselineMort(Proj, c)) > 0.0001) {
      SetCSAdjustDeathsbyCause(Proj, true);
      typed = true;
    }
    SetCSBaselineMort(Proj, c, v);
  }
  // The notes no longer name the table or the demography as where the baseline came from.
  if (typed) NoteCSBaselineMortOrigin(Proj, CS_TBaselineOrigin::Typed);
}

// Columns 1 to 3 must not fall from left to right: 20, 35, 50 passes and 40, 35, 50 does not.
// Equal rates pass, and column 4 takes no part in the comparison.
bool CS_TBaselineMortSheet::Valid() {
  if (!GB_TADVGrid::Valid()) return false;
  const double nn = GBReturnNumberRC(1, 1), imr = GBReturnNumberRC(1, 2), u5 = GBReturnNumberRC(1, 3);
  if (nn <= imr && imr <= u5) return true;
  GBMessageDlg(GetStr(1670), GetStr(1360), GB_mkOk);
  return false;
}

// ---- deaths by cause ------------------------------------------------------------------------------------

void CS_TDeathsByCauseSheet::Create(GridData& S, CS_TBaselineMortSheet& mort, int p, const std::string& T,
                                    GB_ISheetForm* F) {
  // Only a pointer is kept, so the baseline sheet must outlive this one. It is set before the base
  // Create so that it is in place for whatever that call runs.
  MortRateSheet = &mort;
  GB_TADVGrid::Create(S, p, T, F);
}

void CS_TDeathsByCauseSheet::Setup() {
  GB_TADVGrid::Setup();
  SetMaxCol(1);
  SetMaxRow(c2_ - c1_ + 1);
  for (int c = c1_; c <= c2_; ++c) SetRowText(c - c1_ + 1, GetCSCauseName(c));
  SetMinMaxLRDecValues(0, 100, 3, 2, 0, 0);
  ConstructTotalRow();
}

void CS_TDeathsByCausePNNSheet::Setup() {
  CS_TDeathsByCauseSheet::Setup();
  // The base class puts cause c in row c - c1_ + 1, which is c - 7 for a first cause of 8. The
  // locked row is still read and stored by GetSSData.
  const int r = CS_AIDSCause - 7;
  LockCellsWithColor(r, 1, r, 1, false);
}

// Shows the causes as shares of 100, whatever scale they are stored in: if 20 and 30 are the only
// values above zero, they appear as 40 and 60. Reading a1_ is enough, because GetSSData writes the
// same value to a1_ through a2_. A sum of 0 shows zeros and avoids the division.
void CS_TDeathsByCauseSheet::SetSSData() {
  GetCSEdCSSource(Proj, 9, SourceList);
  double sum = 0;
  for (int c = c1_; c <= c2_; ++c) sum += GetCSPercDeathsByCause(Proj, 1, c, a1_);
  for (int c = c1_; c <= c2_; ++c)
    GBSetNumberRC(c - c1_ + 1, 1, sum > 0 ? GetCSPercDeathsByCause(Proj, 1, c, a1_) / sum * 100 : 0.0);
}

// Scales each share by PeriodShare, using the rates now in the cells of the baseline sheet rather
// than the stored ones. With a u5 of 0 it stores 0 for each cause and does not call PeriodShare.
void CS_TDeathsByCauseSheet::GetSSData() {
  SetCSEdCSSource(Proj, 9, SourceList);
  const double nn = MortRateSheet->GetNNMRFromEditor();
  const double u5 = MortRateSheet->GetU5MRFromEditor();
  for (int c = c1_; c <= c2_; ++c) {
    const double v = u5 == 0 ? 0.0 : GBReturnNumberRC(c - c1_ + 1, 1) * PeriodShare(nn, u5) / 100;
    for (int a = a1_; a <= a2_; ++a) SetCSPercDeathsByCause(Proj, 1, c, a, v);
  }
}

bool CS_TDeathsByCauseSheet::Valid() {
  if (!GB_TADVGrid::Valid()) return false;
  const double t = Shown(GBReturnNumberRC(TotalRow, 1));
  return (t >= 99.9 && t <= 100.1) || TotalMessage();
}

// ---- maternal deaths by cause
// ------------------------------------------------------------------------------

void CS_TMatDeathsByCauseSheet::Setup() {
  GB_TADVGrid::Setup();
  SetMaxCol(1);
  // Rows 1 and 10 are headings without a value, so a cause number is not its row number and has to
  // go through RowOf.
  SetMaxRow(12);
  SetRowText(1, GetStr(2159));
  SetRowText(10, GetStr(2160));
  for (int m = 1; m <= CS_NumMatCauses; ++m) SetRowText(RowOf(m), "  " + GetCSMatCauseName(m));
  SetMinMaxLRDecValues(0, 100, 3, 2, 0, 0);
  GBMergeCells(1, 0, 1, 2);
  GBMergeCells(10, 0, 1, 2);
  ConstructTotalRow();
}

// Stored as fractions and shown as percentages: 0.25 appears as 25, and GetSSData divides by 100
// again. Unlike the child sheets, nothing is rescaled to add up to 100.
void CS_TMatDeathsByCauseSheet::SetSSData() {
  GetCSEdCSSource(Proj, 31, SourceList);
  for (int m = 1; m <= CS_NumMatCauses; ++m)
    GBSetNumberRC(RowOf(m), 1, GetCSPercMatDeathsByCause(Proj, m) * 100);
}

void CS_TMatDeathsByCauseSheet::GetSSData() {
  SetCSEdCSSource(Proj, 31, SourceList);
  for (int m = 1; m <= CS_NumMatCauses; ++m)
    SetCSPercMatDeathsByCause(Proj, m, GBReturnNumberRC(RowOf(m), 1) / 100);
}

bool CS_TMatDeathsByCauseSheet::Valid() {
  if (!GB_TADVGrid::Valid()) return false;
  const double t = Shown(GBReturnNumberRC(TotalRow, 1));
  return (t >= 99.9 && t < 100.1) || TotalMessage();
}
