/*
 * Runs the sheets for adult HIV inputs: prevalence, incidence, fertility, treatment, progression
 * and the age and sex patterns of infection. Cells are loaded by SetSSData and reach the
 * projection through GetSSData; imports, dialogs and pattern fills in between change cells or
 * staged copies. Imports write through one target object that forwards each value to the sheets it
 * was given, which recalculate after a successful read. The age pattern sheet shows one sex and
 * one kind at a time from a buffer, so the visible page must be saved there before it changes.
 */
#include "modules/demography/sheets/qm_hiv_sheets.h"

#include <algorithm>
#include <cmath>

#include "framework/language.h"
#include "modules/demography/engine/qm_accessors.h"
#include "modules/demography/module/qm_module.h"
#include "modules/demography/sheets/qm_epp_import.h"
#include "modules/demography/sheets/qm_pop_survey_sheets.h"
#include "modules/demography/sheets/qm_sheet_layout.h"

namespace {

// The static is built on first use and shared by the sheets of this module, so setter and getter
// work on the same set of dialogs.
QM_THIVSheetDialogs& Dialogs() {
  static QM_THIVSheetDialogs dialogs;
  return dialogs;
}

constexpr double kMaxTreated = 20000000;
constexpr int kARTColumnsOutsideText = 3981;
constexpr int kARTNoPaceText = 3982;

// The editor's sheets as the importers see them; a sheet that is not given takes nothing.
class TSheetsTarget : public QM_IEPPTarget {
public:
  // The staged fields are held by reference and must outlive the target. The sheet pointers start
  // as null, and the caller sets those that the import may write; values for the others are
  // dropped silently.
  TSheetsTarget(int p, QM_TEPPData& epp) : p_(p), epp_(epp) {}
  Qm_THIVPrevSheet* Prev = nullptr;
  QM_TIncidenceSheet* Inc = nullptr;
  Qm_THIVSexRatioSheet* Ratio = nullptr;
  Qm_THAARTSheet* ART = nullptr;

  int FirstYear() const override { return GetQMFirstYear(p_); }
  int YearCount() const override { return GetQMFinalIndex(p_); }
  void SetHIVPrevToEditor(int T, float v) override {
    if (Prev) Prev->SetHIVPrevToEditor(T, v);
  }
  void SetIncidenceToEditor(int T, double v) override {
    if (Inc) Inc->SetIncidenceToEditor(T, v);
  }
  void SetHIVSexRatioToEditor(int T, float v) override {
    if (Ratio) Ratio->SetHIVSexRatioToEditor(T, v);
  }
  void SetPropSurvFYARTToEditor(int T, float v) override {
    if (ART) ART->SetPropSurvFYARTToEditor(T, v);
  }
  void SetHAARTToEditor(int T, int PerNum, float v) override {
    if (ART) ART->SetHAARTToEditor(T, PerNum, v);
  }
  void SetHAART2ndlineToEditor(int T, int PerNum, float v) override {
    if (ART) ART->SetHAART2ndlineToEditor(T, PerNum, v);
  }
  QM_TEPPData& EPP() override { return epp_; }

  // The sheets written recalculate.
  void Done() {
    // Called after a successful read only, so a refused file triggers no recalculation. The casts
    // bring the four sheet types to their common base, and a null pointer stays null through them.
    for (GB_TADVGrid* s : {static_cast<GB_TADVGrid*>(Prev), static_cast<GB_TADVGrid*>(Inc),
                           static_cast<GB_TADVGrid*>(Ratio), static_cast<GB_TADVGrid*>(ART)})
      if (s) s->ReCalcGrid();
  }

private:
  int p_;
  QM_TEPPData& epp_;
};

// The number of leading year columns of row 1 that hold 0 (FinalIndex - 1 when all do).
int LeadingZeroYears(const GB_TADVGrid& s) {
  const int n = GetQMFinalIndex(s.Proj);
  // The last column is never tested, which keeps the result at n - 1 or less. Cells 0, 0, 0.1 with
  // n = 5 stop the loop at i = 3 and give 2.
  int i = 1;
  while (i < n && s.GBReturnNumberRC(1, i) == 0) ++i;
  return i - 1;
}

// One row over the year columns with a label and limits.
void YearRow(GB_TADVGrid& s, int labelText, double max, int ldec, int rdec) {
  // Rows, label and limits follow the year columns. The decimals are passed in, because prevalence
  // and incidence may show two or four of them while the sex ratio shows two.
  QMSetYearColumns(s, s.Proj);
  s.SetMaxRow(1);
  s.SetRowText(1, GetStr(labelText));
  s.SetMinMaxLRDecValues(0, max, ldec, rdec, 0, 0);
}

}  // namespace

// Replaces the whole set, so a dialog left empty in the argument is no longer available to the
// sheets, even if it was registered before.
void SetQMHIVSheetDialogs(QM_THIVSheetDialogs dialogs) {
  Dialogs() = std::move(dialogs);
}

const QM_THIVSheetDialogs& GetQMHIVSheetDialogs() {
  return Dialogs();
}

// ---------------------------------------------------------------------------------------------------------
// Prevalence

void Qm_THIVPrevSheet::Create(GridData& S, int p, const std::string& T, GB_ISheetForm* form,
                              Qm_THIVSexRatioSheet* HIVSexRatioSheet, QM_TEPPData* EPP) {
  // The links are stored before the base Create runs, so they are in place for anything it calls.
  // They are plain pointers, not owned, and ReadKRBData and ReadWorkBookFile dereference EPPStage
  // without a test.
  QmHIVSexRatioSheet = HIVSexRatioSheet;
  EPPStage = EPP;
  GB_TADVGrid::Create(S, p, T, form);
}

void Qm_THIVPrevSheet::Setup() {
  GB_TADVGrid::Setup();
  YearRow(*this, 227, 100, 3, GetQMFourDecPlaceID(Proj) ? 4 : 2);
}

void Qm_THIVPrevSheet::SetSSData() {
  GB_TADVGrid::SetSSData();
  for (int t = 1; t <= GetMaxCol(); ++t) GBSetNumberRC(1, t, GetQMAdultPrevalence(Proj, t));
}

void Qm_THIVPrevSheet::GetSSData() {
  for (int t = 1; t <= GetMaxCol(); ++t) SetQMAdultPrevalence(Proj, t, GBReturnNumberRC(1, t));
}

void Qm_THIVPrevSheet::FourDecimalTogglePrev(bool FourDecimals) {
  // Limits and display format change here, while the cell values are neither rounded nor reloaded.
  // The column widths are adjusted after the new format is set, since they depend on it, and the
  // repaint comes last.
  SetMinMaxLRDecValues(0, 100, 3, FourDecimals ? 4 : 2, 0, 0);
  AdjustColWidthsByDataFormat();
  Sheet->InvalidateAll();
}

float Qm_THIVPrevSheet::GetHIVPrevFromEditor(int T) const {
  return static_cast<float>(GBReturnNumberRC(1, T));
}

void Qm_THIVPrevSheet::SetHIVPrevToEditor(int T, float Value) {
  GBSetNumberRC(1, T, Value);
}

int Qm_THIVPrevSheet::GetHIVPrevStartYear() const {
  return LeadingZeroYears(*this);
}

bool Qm_THIVPrevSheet::ReadKRBData(const std::string& Fn) {
  TSheetsTarget target(Proj, *EPPStage);
  // Prevalence and sex ratio are the sheets this file may fill. A refused file returns false
  // before Done, with cells and staged fields as they were.
  target.Prev = this;
  target.Ratio = QmHIVSexRatioSheet;
  const bool ok = ReadQMPrevalenceTransferFile(Fn, target);
  if (ok) target.Done();
  return ok;
}

bool Qm_THIVPrevSheet::ReadWorkBookFile(const std::string& FileName) {
  TSheetsTarget target(Proj, *EPPStage);
  // With Prev as the one sheet set, the workbook can change prevalence cells and the staged
  // fields, but nothing else in the editor.
  target.Prev = this;
  const bool ok = ReadQMWorkbook(FileName, target);
  if (ok) target.Done();
  return ok;
}

// ---------------------------------------------------------------------------------------------------------
// Incidence

void QM_TIncidenceSheet::Create(GridData& S, int p, const std::string& T, GB_ISheetForm* form,
                                Qm_THIVSexRatioSheet* HIVSexRatioSheet, Qm_THAARTSheet* HAARTSheet,
                                Qm_THIVPrevSheet* HIVPrevSheet, QM_TEPPData* EPP) {
  QmHIVSexRatioSheet = HIVSexRatioSheet;
  QMHAARTSheet = HAARTSheet;
  QmHIVPrevSheet = HIVPrevSheet;
  EPPStage = EPP;
  GB_TADVGrid::Create(S, p, T, form);
}

void QM_TIncidenceSheet::Setup() {
  GB_TADVGrid::Setup();
  YearRow(*this, 228, 100, 3, GetQMFourDecPlaceID(Proj) ? 4 : 2);
}

void QM_TIncidenceSheet::SetSSData() {
  GB_TADVGrid::SetSSData();
  for (int t = 1; t <= GetMaxCol(); ++t) GBSetNumberRC(1, t, GetQMIncidenceInput(Proj, t));
}

void QM_TIncidenceSheet::GetSSData() {
  for (int t = 1; t <= GetMaxCol(); ++t) SetQMIncidenceInput(Proj, t, GBReturnNumberRC(1, t));
}

void QM_TIncidenceSheet::FourDecimalToggleInc(bool FourDecimals) {
  SetMinMaxLRDecValues(0, 100, 3, FourDecimals ? 4 : 2, 0, 0);
  AdjustColWidthsByDataFormat();
  Sheet->InvalidateAll();
}

int QM_TIncidenceSheet::GetHIVPrevStartYear() const {
  return LeadingZeroYears(*this);
}

void QM_TIncidenceSheet::SetIncidenceToEditor(int T, double Value) {
  GBSetNumberRC(1, T, Value);
}

bool QM_TIncidenceSheet::ReadKRBData(const std::string& Fn) {
  TSheetsTarget target(Proj, *EPPStage);
  // The incidence file also carries prevalence, sex ratio and treatment, so all four sheets are
  // connected and recalculate together on success. A sheet passed to Create as null is left out.
  target.Inc = this;
  target.Prev = QmHIVPrevSheet;
  target.Ratio = QmHIVSexRatioSheet;
  target.ART = QMHAARTSheet;
  const bool ok = ReadQMIncidenceTransferFile(Fn, target);
  if (ok) target.Done();
  return ok;
}

// ---------------------------------------------------------------------------------------------------------
// Fertility of HIV-positive women

void Qm_THIVTFRSheet::Setup() {
  GB_TADVGrid::Setup();
  SetTopLeftText(GetStr(192));
  SetMaxCol(3);
  SetColText(1, GetStr(182));
  SetMaxRow(7);
  // Age groups 4 to 10 take rows 1 to 7, so group g stands in row g - 3, the shift that SetSSData
  // and GetSSData use.
  QMSetAgeRows(*this, 1, 4, 10);
  SetMinMaxLRDecValues(0, 100, 3, 2, 0, 0);
  Sheet->AddButton(1, 2, {70, 20, GetStr(1813) + "..."});
  Sheet->AddButton(1, 3, {70, 20, GetStr(1866) + "..."});
  // The buttons sit in row 1 of columns 2 and 3. These two cells and the unused ones below them
  // are locked, which leaves column 1 for entry.
  SetLockedCells(1, 2, 1, 3, true);
  LockCellsWithColor(2, 2, 7, 3, true);
}

void Qm_THIVTFRSheet::SetSSData() {
  GB_TADVGrid::SetSSData();
  for (int g = 4; g <= 10; ++g) GBSetNumberRC(g - 3, 1, GetQMHIVTFR(Proj, g));
}

void Qm_THIVTFRSheet::GetSSData() {
  for (int g = 4; g <= 10; ++g) SetQMHIVTFR(Proj, g, GBReturnNumberRC(g - 3, 1));
}

void Qm_THIVTFRSheet::SheetButtonClick(int ACol, int) {
  double v = 0;
  if (ACol == 2) {
    if (!Dialogs().TfrReduction || !Dialogs().TfrReduction(v)) return;
    // The dialog's reduction is turned into the ratio for the first age row by a straight line: v
    // = 40 gives 2.528 - 1.24 = 1.288. The other age rows keep their values.
    GBSetNumberRC(1, 1, 2.528 - 0.031 * v);
  } else if (ACol == 3) {
    if (!Dialogs().FertAdjustment || !Dialogs().FertAdjustment(v)) return;
    GBSetNumberRC(1, 1, v);
  } else {
    return;
  }
  // Reached only when a dialog delivered a value; a missing or cancelled dialog and other columns
  // have returned above.
  SheetCellsChanged({1, 1, 1, 1});
}

// ---------------------------------------------------------------------------------------------------------
// Adult treatment

void Qm_THAARTSheet::Setup() {
  GB_TADVGridPN::Setup();
  QMSetYearColumns(*this, Proj);
  SetMaxRow(5);
  const int labels[] = {1856, 527, 526, 529, 528};
  for (int r = 1; r <= 5; ++r) SetRowText(r, GetStr(labels[r - 1]));
  SetMinMaxLRDecValues(0, 1, 1, 2, 1, 0);
  SetMinMaxLRDecValues(0, kMaxTreated, 8, 0, 2, 0);
  SetMinMaxLRDecValues(0, 100, 3, 2, 3, 0);
  SetMinMaxLRDecValues(0, kMaxTreated, 8, 0, 4, 0);
  SetMinMaxLRDecValues(0, 100, 3, 2, 5, 0);
  // Rows 2/3 are the number and percentage of first-line treatment, rows 4/5 those of second-line
  // treatment. Row 1 is a proportion from 0 to 1 and belongs to no pair.
  AddPNPair(2, 3);
  AddPNPair(4, 5);
}

void Qm_THAARTSheet::SetSSData() {
  GB_TADVGridPN::SetSSData();
  for (int t = 1; t <= GetMaxCol(); ++t) {
    GBSetNumberRC(1, t, GetQMPropSurvFYART(Proj, t));
    // Goes through the same setters as the import, so value and flag are spread over the two rows
    // in one way for both.
    SetHAARTToEditor(t, GetQMHAARTPerNum(Proj, t), static_cast<float>(GetQMHAART(Proj, t)));
    SetHAART2ndlineToEditor(t, GetQMHAART2ndlinePerNum(Proj, t),
                            static_cast<float>(GetQMHAART2ndline(Proj, t)));
  }
}

void Qm_THAARTSheet::GetSSData() {
  for (int t = 1; t <= GetMaxCol(); ++t) {
    SetQMPropSurvFYART(Proj, t, GBReturnNumberRC(1, t));
    // A positive number row decides for the number (flag 0); otherwise the percentage row is
    // stored with flag 1. This relies on the setters clearing the row that does not apply. If both
    // rows are 0, the year is stored as 0 percent.
    const bool firstNumber = GBReturnNumberRC(2, t) > 0;
    SetQMHAART(Proj, t, GBReturnNumberRC(firstNumber ? 2 : 3, t));
    SetQMHAARTPerNum(Proj, t, firstNumber ? 0 : 1);
    const bool secondNumber = GBReturnNumberRC(4, t) > 0;
    SetQMHAART2ndline(Proj, t, GBReturnNumberRC(secondNumber ? 4 : 5, t));
    SetQMHAART2ndlinePerNum(Proj, t, secondNumber ? 0 : 1);
  }
}

void Qm_THAARTSheet::SetPropSurvFYARTToEditor(int T, float Value) {
  GBSetNumberRC(1, T, Value);
}

void Qm_THAARTSheet::SetHAARTToEditor(int T, int PerNum, float Value) {
  // Flag 1 means a percentage, and another flag is taken as a number. Clearing the other row
  // matters: a number left above a new percentage would win in GetSSData.
  GBSetNumberRC(2, T, PerNum == 1 ? 0 : Value);
  GBSetNumberRC(3, T, PerNum == 1 ? Value : 0);
}

void Qm_THAARTSheet::SetHAART2ndlineToEditor(int T, int PerNum, float Value) {
  GBSetNumberRC(4, T, PerNum == 1 ? 0 : Value);
  GBSetNumberRC(5, T, PerNum == 1 ? Value : 0);
}

// Tests a recalculation without changing a cell, so that RecalcAdultART can refuse it before the
// first write. Years become columns by year - F + 1: with a first year of 1970, 1995 is column 26.
QM_TARTRecalcFault Qm_THAARTSheet::CheckRecalc(int ID, const QM_TFutureARTRec& R) const {
  const int F = GetQMFirstYear(Proj);
  const int M = GetMaxCol();
  const int c3 = R.firstYr3 - F + 1;
  const int cl = R.lastYr - F + 1;
  const int ct = R.targetYr - F + 1;
  auto inside = [M](int c) { return c >= 1 && c <= M; };
  switch (ID) {
    case 1:
      // Method 1 reads the first and third year of a three-year span, so both ends must lie on the
      // sheet.
      return inside(c3) && inside(c3 + 2) ? QM_TARTRecalcFault::None : QM_TARTRecalcFault::ColumnsOutside;
    case 2:
      // The last year may equal the target year but not follow it, since the selection runs from
      // one column to the other.
      return inside(cl) && inside(ct) && cl <= ct ? QM_TARTRecalcFault::None
                                                  : QM_TARTRecalcFault::ColumnsOutside;
    case 3:
      return inside(cl) ? QM_TARTRecalcFault::None : QM_TARTRecalcFault::ColumnsOutside;
    case 4:
      // Method 4 looks back two years, so cl must be at least 3.
      if (!inside(cl) || !inside(cl - 2)) return QM_TARTRecalcFault::ColumnsOutside;
      for (int q : {2, 4}) {
        // Picks the row as RecalcAdultART does, the percentage when the number in the last year is
        // 0. The two choices must stay the same, or the test would cover other cells than the
        // calculation divides by.
        const int row = GBReturnNumberRC(q, cl) == 0 ? q + 1 : q;
        const double T = R.TargetTot;
        // These differences are the divisors of the pace in method 4. A target equal to either
        // earlier value would mean a division by zero, so the whole recalculation is refused.
        if (T - GBReturnNumberRC(row, cl - 1) == 0 || T - GBReturnNumberRC(row, cl - 2) == 0)
          return QM_TARTRecalcFault::NoPace;
      }
      return QM_TARTRecalcFault::None;
    default:
      return QM_TARTRecalcFault::None;
  }
}

QM_TARTRecalcFault Qm_THAARTSheet::RecalcAdultART(int ID, const QM_TFutureARTRec& R) {
  if (ID < 1 || ID > 4) return QM_TARTRecalcFault::None;
  // The check covers both treatment lines before either is written, so a fault leaves the sheet
  // unchanged.
  const QM_TARTRecalcFault fault = CheckRecalc(ID, R);
  if (fault != QM_TARTRecalcFault::None) {
    QMInform(GetStr(fault == QM_TARTRecalcFault::ColumnsOutside ? kARTColumnsOutsideText : kARTNoPaceText));
    return fault;
  }
  int curRow = 0;
  int curCol = 0;
  // Method 2 moves the selection, so the user's active cell is remembered here and restored at the
  // end.
  GBGetActiveCell(curRow, curCol);
  const int F = GetQMFirstYear(Proj);
  const int M = GetMaxCol();
  const int c3 = R.firstYr3 - F + 1;
  const int cl = R.lastYr - F + 1;
  const int ct = R.targetYr - F + 1;
  const double T = R.TargetTot;
  auto cell = [this](int r, int c) { return GBReturnNumberRC(r, c); };
  // First-line (row 2) and second-line (row 4) treatment are projected one after the other with
  // the same target T. q is the row being projected and r its partner; toPercent swaps the two.
  for (int number : {2, 4}) {
    int q = number;
    int r = number + 1;
    auto toPercent = [&] {
      q = number + 1;
      r = number;
    };
    switch (ID) {
      case 1: {
        if (cell(q, c3 + 2) == 0) toPercent();
        const double a = cell(q, c3);
        const double b = cell(q, c3 + 2);
        // With 0 in both rows of the third year there is nothing to project. The break leaves the
        // switch, so the loop still goes on to the next treatment line.
        if (b == 0) break;
        // Continues the average yearly change of the span in a straight line to the last column.
        // Values of 10 and 14 two years apart give a step of 2, so the next years get 16, 18 and
        // so on.
        const double step = (b - a) / 2;
        for (int c = c3 + 3; c <= M; ++c) {
          double v = cell(q, c - 1) + step;
          // Rows 3 and 5 are percentages and stop at 100; numbers are not capped here.
          if (q == 3 || q == 5) v = std::min(v, 100.0);
          GBSetNumberRC(q, c, v);
          GBSetNumberRC(r, c, 0);
        }
        break;
      }
      case 2:
        if (cell(q, cl) == 0) q = number + 1;
        // The target has to be in its cell before Interpolate runs, because it is the right end of
        // the selected stretch. The selection is then reset to the first cell.
        GBSetNumberRC(q, ct, T);
        GBSetSelection(q, cl, q, ct);
        Interpolate();
        GBSetSelection(1, 1, 1, 1);
        break;
      case 3:
        // Works on the percentage rows whatever the number row holds.
        toPercent();
        for (int c = cl; c <= M - 1; ++c) {
          // Closes PerRedTot percent of the remaining gap to the target each year. From 40 with a
          // target of 80 and 25 percent, the next years get 50 and 57.5. Columns must be filled
          // from left to right, since each value builds on the one just written.
          GBSetNumberRC(q, c + 1, cell(q, c) + (T - cell(q, c)) * R.PerRedTot / 100);
          GBSetNumberRC(r, c + 1, 0);
        }
        break;
      case 4: {
        if (cell(q, cl) == 0) toPercent();
        const double x = cell(q, cl);
        const double y = cell(q, cl - 1);
        const double z = cell(q, cl - 2);
        // The pace f is the average share of the gap to T closed in the last two years. With T =
        // 100 and values 50, 60 and 80 the shares are 10/50 = 0.2 and 20/40 = 0.5, so f = 0.35 and
        // the next value is 80 + 20 * 0.35 = 87.
        const double f = ((y - z) / (T - z) + (x - y) / (T - y)) / 2;
        for (int c = cl; c <= M - 1; ++c) {
          GBSetNumberRC(q, c + 1, cell(q, c) + (T - cell(q, c)) * f);
          GBSetNumberRC(r, c + 1, 0);
        }
        break;
      }
    }
  }
  ReCalcGrid();
  GBSetActiveCell(curRow, curCol);
  return QM_TARTRecalcFault::None;
}

// ---------------------------------------------------------------------------------------------------------
// Progression

namespace {

// Rows first..first + count - 1 titled with the years since infection from firstYear on.
void YearsSinceInfectionRows(GB_TADVGrid& s, int count, int firstYear) {
  s.SetMaxRow(count);
  for (int r = 1; r <= count; ++r) s.SetRowText(r, std::to_string(firstYear + r - 1));
}

void AdultProgressionLayout(GB_TADVGrid& s) {
  s.SetMaxCol(2);
  s.SetColText(1, GetStr(313));
  s.SetColText(2, GetStr(314));
  YearsSinceInfectionRows(s, 30, 1);
  s.SetMinMaxLRDecValues(0, 100, 3, 1, 0, 0);
}

// Overwrites the 60 cells with a default pattern, entries typed before included. The changed range
// is given with columns before rows: columns 1 to 2, rows 1 to 30. The projection is untouched
// until GetSSData runs.
void LoadAdultPattern(GB_TADVGrid& s, int table, int Pattern, int cd4) {
  for (int t = 1; t <= 30; ++t)
    for (int sex = 1; sex <= 2; ++sex)
      s.GBSetNumberRC(t, sex, GetQMAdultProgPatternsDef(s.Proj, table, Pattern, cd4, sex, t));
  s.SheetCellsChanged({1, 1, 2, 30});
}

}  // namespace

void Qm_TProgHIVtoNeedTreatSheet::Setup() {
  GB_TADVGrid::Setup();
  AdultProgressionLayout(*this);
}

void Qm_TProgHIVtoNeedTreatSheet::SetSSData() {
  GB_TADVGrid::SetSSData();
  // Cells are addressed by year and then sex, the data by sex and then year; GetSSData reverses
  // the same swap.
  for (int t = 1; t <= 30; ++t)
    for (int s = 1; s <= 2; ++s) GBSetNumberRC(t, s, GetQMHIVtoAIDS(Proj, s, t));
}

void Qm_TProgHIVtoNeedTreatSheet::GetSSData() {
  for (int t = 1; t <= 30; ++t)
    for (int s = 1; s <= 2; ++s) SetQMHIVtoAIDS(Proj, s, t, GBReturnNumberRC(t, s));
}

void Qm_TProgHIVtoNeedTreatSheet::SetPattern(int Pattern, int cd4) {
  LoadAdultPattern(*this, 1, Pattern, cd4);
}

void Qm_TProgHIVtoNeedTreatChildSheet::Setup() {
  GB_TADVGrid::Setup();
  SetMaxCol(2);
  SetColText(1, GetStr(1827));
  SetColText(2, GetStr(1828));
  // Children start at year 0, so there are 31 rows and year t stands in row t + 1, unlike the
  // adult sheets, where year and row are equal.
  YearsSinceInfectionRows(*this, 31, 0);
  SetMinMaxLRDecValues(0, 100, 3, 1, 0, 0);
}

void Qm_TProgHIVtoNeedTreatChildSheet::SetSSData() {
  GB_TADVGrid::SetSSData();
  for (int t = 0; t <= 30; ++t)
    for (int k = 1; k <= 2; ++k) GBSetNumberRC(t + 1, k, GetQMChildrenHIVtoAIDS(Proj, k, t));
}

void Qm_TProgHIVtoNeedTreatChildSheet::GetSSData() {
  for (int t = 0; t <= 30; ++t)
    for (int k = 1; k <= 2; ++k) SetQMChildrenHIVtoAIDS(Proj, k, t, GBReturnNumberRC(t + 1, k));
}

void Qm_TProgNeedTreatToAidsDeathSheet::Setup() {
  GB_TADVGrid::Setup();
  AdultProgressionLayout(*this);
}

void Qm_TProgNeedTreatToAidsDeathSheet::SetSSData() {
  GB_TADVGrid::SetSSData();
  for (int t = 1; t <= 30; ++t)
    for (int s = 1; s <= 2; ++s) GBSetNumberRC(t, s, GetQMProgAIDSDeathNoART(Proj, s, t));
}

void Qm_TProgNeedTreatToAidsDeathSheet::GetSSData() {
  for (int t = 1; t <= 30; ++t)
    for (int s = 1; s <= 2; ++s) SetQMProgAIDSDeathNoART(Proj, s, t, GBReturnNumberRC(t, s));
}

void Qm_TProgNeedTreatToAidsDeathSheet::SetPattern(int Pattern, int cd4) {
  // Table 2 is the one for this sheet; Qm_TProgHIVtoNeedTreatSheet takes its patterns from table
  // 1.
  LoadAdultPattern(*this, 2, Pattern, cd4);
}

// ---------------------------------------------------------------------------------------------------------
// Patterns of new infections

int QMPatternK(int c, int d) {
  // d is the start year minus the first projection year. The count begins two years after the
  // start year: d = 10 puts it at column 13, so column 12 gives 0, column 13 gives 1 and column 20
  // gives 8. For a start year well before the projection it begins at column 1, and earlier years
  // are not counted.
  const int start = std::max(d + 3, 1);
  return c >= start ? c - start + 1 : 0;
}

int QMPatternYear(int c, int d) {
  // Turns the count into an index from 1 to 31: columns before the start use entry 1, and from a
  // count of 30 on the last entry is kept.
  return std::min(31, 1 + QMPatternK(c, d));
}

double QMHetoPatternValue(int k) {
  // The cubic gives 0.2488 at k = 0, about 1.136 at 10 and 1.503 at 22, so the constant 1.5 joins
  // it almost without a step. Beyond that the cubic is not used.
  if (k > 22) return 1.5;
  const double t = k;
  return 0.2488 + 0.1217 * t - 0.0036 * t * t + 0.00003 * t * t * t;
}

double QMIDUPatternValue(int k) {
  // At k = 0 the logarithmic formula would give -0.0834, so a small positive value stands in. From
  // k = 1, where it gives about 0.016, the formula is positive and rising.
  return k == 0 ? 0.005 : 0.1434 * std::log(1.0 + k) - 0.0834;
}

void QM_TAgeDistHIVSheet::Create(GridData& S, int p, const std::string& T, GB_ISheetForm* form, int pi) {
  PrevIncId = pi != 0 ? 1 : 0;
  CurPrevIncId = PrevIncId;
  // The buffer is indexed by kind (0 prevalence, 1 incidence), age group, sex and year column. It
  // must exist before Setup, which fills it. CurSex = -1 marks that no page has been shown, so
  // there is nothing in the cells to save yet.
  DistOfHIV = std::make_unique<TDistHIV>(std::array<plat::Bounds, 4>{
      plat::Bounds{0, 1}, plat::Bounds{1, 17}, plat::Bounds{1, 2}, plat::Bounds{1, 101}});
  Sex = 1;
  CurSex = -1;
  GB_TADVGrid::Create(S, p, T, form);
}

void QM_TAgeDistHIVSheet::Setup() {
  GB_TADVGrid::Setup();
  SetTopLeftText(GetStr(192));
  QMSetYearColumns(*this, Proj);
  SetMaxRow(17);
  QMSetAgeRows(*this, 1, 1, 17);
  SetupIncPrev();
  TDistHIV& w = *DistOfHIV;
  // Both kinds, both sexes and all 101 years are copied, not just the visible page. The accessor
  // takes year, sex, age, the buffer age, sex, year.
  for (int k = 0; k <= 1; ++k)
    for (int g = 1; g <= 17; ++g)
      for (int s = 1; s <= 2; ++s)
        for (int t = 1; t <= 101; ++t) w(k, g, s, t) = GetQMDistOfHIV(Proj, k, t, s, g);
  // Age group 6 is the reference of the prevalence ratios, so its value is set to 1 whatever the
  // data held.
  if (CurPrevIncId == 0)
    for (int s = 1; s <= 2; ++s)
      for (int t = 1; t <= 101; ++t) w(0, 6, s, t) = 1;
}

void QM_TAgeDistHIVSheet::SetupIncPrev() {
  if (CurPrevIncId == 0) {
    SetMinMaxLRDecValues(0, 100, 3, 1, 0, 0);
    // A lower and upper limit of 1 pin the reference row to its only permitted value. Incidence
    // patterns have no such row.
    SetMinMaxLRDecValues(1, 1, 1, 0, 6, 0);
  } else {
    SetMinMaxLRDecValues(0, 1, 1, 3, 0, 0);
  }
  Sheet->InvalidateAll();
}

void QM_TAgeDistHIVSheet::ShowPage() {
  for (int g = 1; g <= 17; ++g)
    for (int c = 1; c <= GetMaxCol(); ++c) GBSetNumberRC(g, c, (*DistOfHIV)(CurPrevIncId, g, CurSex, c));
}

void QM_TAgeDistHIVSheet::SetSSData() {
  // The order matters: the cells must be saved under the old sex and kind before these switch, or
  // edits would be lost or land in the wrong page. To turn the page, set Sex or PrevIncId and call
  // this method.
  if (CurSex != -1) SaveToDataBuffer();
  CurSex = Sex;
  CurPrevIncId = PrevIncId != 0 ? 1 : 0;
  SetupIncPrev();
  ShowPage();
}

void QM_TAgeDistHIVSheet::SaveToDataBuffer() {
  for (int g = 1; g <= 17; ++g)
    for (int c = 1; c <= GetMaxCol(); ++c) (*DistOfHIV)(CurPrevIncId, g, CurSex, c) = GBReturnNumberRC(g, c);
}

void QM_TAgeDistHIVSheet::GetSSData() {
  // Edits on the visible page are not yet in the buffer, so they are saved first. Then both sexes
  // are stored, but only for the kind on display.
  if (CurSex != -1) SaveToDataBuffer();
  for (int g = 1; g <= 17; ++g)
    for (int s = 1; s <= 2; ++s)
      for (int t = 1; t <= 101; ++t)
        SetQMDistOfHIV(Proj, CurPrevIncId, t, s, g, (*DistOfHIV)(CurPrevIncId, g, s, t));
}

bool QM_TAgeDistHIVSheet::Valid() {
  const bool ok = GB_TADVGrid::Valid();
  if (CurSex != -1) SaveToDataBuffer();
  return ok;
}

void QM_TAgeDistHIVSheet::SetPattern(int Id) {
  // StartYr must be set before the call, since it decides at which column the pattern begins to
  // move.
  const int d = StartYr - GetQMFirstYear(Proj);
  for (int s = 1; s <= 2; ++s)
    for (int g = 1; g <= 17; ++g)
      for (int c = 1; c <= GetMaxCol(); ++c)
        (*DistOfHIV)(0, g, s, c) =
            g >= 4 && g <= 14 ? GetQMAgeRatioPatternDefaults(Proj, Id, s, g, QMPatternYear(c, d)) : 0;
  // ShowPage draws the kind in CurPrevIncId, so that is set to prevalence for the redraw and put
  // back afterwards.
  const int kind = CurPrevIncId;
  CurPrevIncId = 0;
  if (CurSex != -1) ShowPage();
  CurPrevIncId = kind;
}

void QM_TAgeDistHIVSheet::SetIncPattern(int Id) {
  // The incidence defaults do not depend on the year, so a group gets the same value in each
  // column; groups outside 4 to 14 get 0.
  for (int s = 1; s <= 2; ++s)
    for (int g = 1; g <= 17; ++g)
      for (int c = 1; c <= GetMaxCol(); ++c)
        (*DistOfHIV)(1, g, s, c) = g >= 4 && g <= 14 ? GetQMAgeRatioIncPatternDefaults(Proj, Id, s, g) : 0;
  const int kind = CurPrevIncId;
  CurPrevIncId = 1;
  if (CurSex != -1) ShowPage();
  CurPrevIncId = kind;
}

// Fits the prevalence age pattern to one or two surveys. Columns up to the first survey and from
// the second on are scaled by a factor per sex and age, and the columns between are interpolated.
// second = 0 means that there is one survey.
void QM_TAgeDistHIVSheet::Calc_DHS(const QM_TDHSSurveys& Surveys, int first, int second) {
  const int n = GetQMFinalIndex(Proj);
  const QM_TDHSDataInput& S1 = Surveys.DHSDataInput;
  const QM_TDHSDataInput& S2 = Surveys.DHSDataInput2;
  // Without a value for either sex in entry 9 the first survey counts as empty, and the pattern
  // stays as it is.
  if (S1(1, 9) == 0 && S1(2, 9) == 0) return;
  if (first < 1 || first > n) return;
  if (CurSex != -1) SaveToDataBuffer();
  TDistHIV& W = *DistOfHIV;
  float F1[3][9] = {};
  float F2[3][9] = {};
  for (int s = 1; s <= 2; ++s) {
    const float ref1 = static_cast<float>(S1(s, 3));
    const float ref2 = second != 0 ? static_cast<float>(S2(s, 3)) : 0.0f;
    for (int j = 1; j <= 8; ++j) {
      // Survey values are taken relative to entry 3, which matches reference group 6, as entry j
      // belongs to group j + 3. The factor is that ratio over the present pattern value: 9 against
      // a reference of 6 gives 1.5, and over a pattern of 1.2 the factor is 1.25. A zero divisor
      // gives a factor of 0.
      const float r1 = ref1 != 0 ? static_cast<float>(S1(s, j)) / ref1 : 0.0f;
      const float w1 = static_cast<float>(W(0, j + 3, s, first));
      F1[s][j] = w1 != 0 ? r1 / w1 : 0.0f;
      if (second != 0 && second <= n) {
        const float r2 = ref2 != 0 ? static_cast<float>(S2(s, j)) / ref2 : 0.0f;
        const float w2 = static_cast<float>(W(0, j + 3, s, second));
        F2[s][j] = w2 != 0 ? r2 / w2 : 0.0f;
      }
    }
  }
  // The surveys have eight age entries for 17 groups: groups up to 4 share factor 1, groups 5 to
  // 10 use factors 2 to 7, and group 11 and above share factor 8.
  auto factorIndex = [](int g) { return g <= 4 ? 1 : g <= 10 ? g - 3 : 8; };
  for (int c = 1; c <= first; ++c)
    for (int g = 1; g <= 17; ++g)
      for (int s = 1; s <= 2; ++s) W(0, g, s, c) = static_cast<float>(W(0, g, s, c)) * F1[s][factorIndex(g)];
  if (second != 0 && second <= n)
    for (int c = second; c <= n; ++c)
      for (int g = 1; g <= 17; ++g)
        for (int s = 1; s <= 2; ++s)
          W(0, g, s, c) = static_cast<float>(W(0, g, s, c)) * F2[s][factorIndex(g)];
  // With no second survey, or one beyond the projection, the last column serves as the right end
  // and keeps its pattern value.
  const int e = second != 0 ? std::min(second, n) : n;
  if (e > first)
    for (int g = 1; g <= 17; ++g)
      for (int s = 1; s <= 2; ++s) {
        // Both ends are read after the scaling, so the line joins the fitted values. With 1.5 in
        // column 20 and 1.9 in column 24, column 21 gets 1.6.
        const float a = static_cast<float>(W(0, g, s, first));
        const float b = static_cast<float>(W(0, g, s, e));
        for (int c = first + 1; c < e; ++c)
          W(0, g, s, c) = a + (b - a) / static_cast<float>(e - first) * static_cast<float>(c - first);
      }
  const int kind = CurPrevIncId;
  CurPrevIncId = 0;
  if (CurSex != -1) ShowPage();
  CurPrevIncId = kind;
}

void Qm_THIVSexRatioSheet::Setup() {
  GB_TADVGrid::Setup();
  YearRow(*this, 182, 100, 3, 2);
}

void Qm_THIVSexRatioSheet::SetSSData() {
  GB_TADVGrid::SetSSData();
  for (int c = 1; c <= GetMaxCol(); ++c) GBSetNumberRC(1, c, GetQMHIVSexRatio(Proj, c));
}

void Qm_THIVSexRatioSheet::GetSSData() {
  for (int c = 1; c <= GetMaxCol(); ++c) SetQMHIVSexRatio(Proj, c, GBReturnNumberRC(1, c));
}

void Qm_THIVSexRatioSheet::HetoPattern() {
  // The pattern replaces the whole row, counted from StartYr, which has to be set before this
  // call.
  const int d = StartYr - GetQMFirstYear(Proj);
  for (int c = 1; c <= GetMaxCol(); ++c) GBSetNumberRC(1, c, QMHetoPatternValue(QMPatternK(c, d)));
  ReCalcGrid();
}

void Qm_THIVSexRatioSheet::IDUPattern() {
  const int d = StartYr - GetQMFirstYear(Proj);
  for (int c = 1; c <= GetMaxCol(); ++c) GBSetNumberRC(1, c, QMIDUPatternValue(QMPatternK(c, d)));
  ReCalcGrid();
}

void Qm_THIVSexRatioSheet::SetIncPattern(int Id) {
  const int d = StartYr - GetQMFirstYear(Proj);
  for (int c = 1; c <= GetMaxCol(); ++c)
    GBSetNumberRC(1, c, GetQMSexRatioIncPatternDefaults(Proj, Id, QMPatternYear(c, d)));
  ReCalcGrid();
}

void Qm_THIVSexRatioSheet::SetHIVSexRatioToEditor(int T, float Value) {
  GBSetNumberRC(1, T, Value);
}

void Qm_THIVSexRatioSheet::Calc_SexRatio(const QM_TDHSSurveys& Surveys, int first, int second) {
  const int n = GetQMFinalIndex(Proj);
  const float m1 = static_cast<float>(Surveys.DHSDataInput(1, 9));
  const float w1 = static_cast<float>(Surveys.DHSDataInput(2, 9));
  if (m1 == 0 && w1 == 0) return;
  if (first < 1 || first > n) return;
  // The survey ratio is the second sex over the first: 4 and 6 give 1.5. With a cell of 1.2 in the
  // survey year, f1 is 1.25, which brings that year to 1.5 and scales the earlier ones alike. A
  // zero divisor makes the ratio or factor 0.
  const float a = m1 != 0 ? w1 / m1 : 0.0f;
  const float m2 = static_cast<float>(Surveys.DHSDataInput2(1, 9));
  const float b = second != 0 && m2 != 0 ? static_cast<float>(Surveys.DHSDataInput2(2, 9)) / m2 : 0.0f;
  const float cellFirst = static_cast<float>(GBReturnNumberRC(1, first));
  const float f1 = cellFirst != 0 ? a / cellFirst : 0.0f;
  float f2 = 0;
  if (second != 0 && second <= n) {
    const float cellSecond = static_cast<float>(GBReturnNumberRC(1, second));
    f2 = cellSecond != 0 ? b / cellSecond : 0.0f;
  }
  for (int c = 1; c <= first; ++c) GBSetNumberRC(1, c, static_cast<float>(GBReturnNumberRC(1, c)) * f1);
  if (second != 0 && second <= n)
    for (int c = second; c <= n; ++c) GBSetNumberRC(1, c, static_cast<float>(GBReturnNumberRC(1, c)) * f2);
  const int e = second != 0 ? std::min(second, n) : n;
  // Read after the scaling, so that the years between are drawn from the adjusted ends. If e is
  // not beyond first, the loop does not run, and so the division by e - first is never made with
  // 0.
  const double va = GBReturnNumberRC(1, first);
  const double vb = GBReturnNumberRC(1, e);
  for (int c = first + 1; c < e; ++c) GBSetNumberRC(1, c, va + (vb - va) / (e - first) * (c - first));
  ReCalcGrid();
}
