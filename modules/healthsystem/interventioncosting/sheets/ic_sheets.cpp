/*
 * Fills, recalculates and reads back the grids that show coverage, population in need, delivery
 * channels, cost per case, and the ingredients, staff and visits behind one case. Setup lays out a
 * grid, SetSSData fills it, ReCalcGrid derives the computed cells and GetSSData writes the cells
 * back; on the list sheets RowId ties a row to its intervention slot. Population in need and
 * delivery channels are stored straight into the projection's data. The cost-per-case and
 * ingredient editor sheets share one TICCostPerCaseModel, a staged copy that reaches the
 * projection through Commit. The two store functions at the end run Valid before GetSSData, so a
 * refused entry stores nothing.
 */
#include "modules/healthsystem/interventioncosting/sheets/ic_sheets.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>
#include <vector>

#include "framework/dialogs.h"
#include "framework/language.h"
#include "grid/grid_data.h"
#include "grid/grid_services.h"
#include "modules/healthsystem/core/oq_data.h"
#include "modules/healthsystem/core/oq_links.h"
#include "modules/healthsystem/interventioncosting/ic_calc.h"
#include "modules/healthsystem/interventioncosting/ic_links.h"
#include "modules/healthsystem/interventioncosting/ic_module.h"
#include "modules/healthsystem/interventionlist/iv_data.h"
#include "platform/core/number_text.h"
#include "platform/core/numeric.h"

namespace {

constexpr int kCurrentYearText = 4360;  // "Current year"
constexpr int kBothYearsText = 4361;    // "Both years"
constexpr int kRegularFontSize = 10;

// Rows below the header rows that show an intervention.
template <typename F>
void ForIntervRows(const GB_TADVGrid& g, int firstRow, F f) {
  // The last row is read once, so f must not add or remove rows. Rows whose RowId is 0, the group
  // titles, are passed over, which lets the sheets treat n as a real slot.
  const int last = g.GetMaxRow();
  for (int r = firstRow; r <= last; ++r)
    if (g.RowId[r] > 0) f(r, g.RowId[r]);
}

// Overrides just the weight and size, so colours set by the inherited look survive. It has to run
// after the inherited SheetGetCellColor, which would otherwise set its own values over these.
void Regular(GB_TCellLook& Look) {
  Look.Bold = false;
  Look.FontSize = kRegularFontSize;
}

}  // namespace

// A nonzero StringID wins over the stored name, so such an intervention is named from the language
// texts; a record with StringID 0 shows the name it holds.
std::string ICIntervName(int p, int n) {
  TIVRecord rec;
  GetIVRec(p, n, rec);
  return rec.StringID != 0 ? GetStr(rec.StringID) : rec.Name;
}

// ---------------------------------------------------------------------------------------------------------
// Staging

TICCostPerCaseModel::TICCostPerCaseModel(int p) : proj_(p) {
  // Slots and ingredient ids count from 1. The second argument 2 of the unit cost must match the
  // one Commit writes with, or prices would be read from one place and stored in another.
  for (int n = 1; n <= IC_NumInterventions; ++n) GetICIntervRec(p, n, recs_[n]);
  for (int i = 1; i <= IC_NumIngredients; ++i) unitCost_[i] = GetICIngredientUnitCost(p, 2, i);
}

// An id outside 1..IC_NumIngredients costs 0, and SetUnitCost ignores it, so callers can pass an
// ingredient's id without checking it first.
double TICCostPerCaseModel::UnitCost(int i) const {
  return i >= 1 && i <= IC_NumIngredients ? unitCost_[i] : 0.0;
}

void TICCostPerCaseModel::SetUnitCost(int i, double v) {
  if (i >= 1 && i <= IC_NumIngredients) unitCost_[i] = v;
}

// The prices are handed over through UnitCost, so the costs follow prices typed in the editor
// before they have been committed.
void TICCostPerCaseModel::RecalcCostPerCase() {
  ICCalcCostPerCase(proj_, recs_, [this](int i) { return UnitCost(i); });
}

// Writes back each record and price, changed or not. Anything another path stored for these slots
// after the constructor ran is therefore overwritten with the staged values.
void TICCostPerCaseModel::Commit() {
  for (int n = 1; n <= IC_NumInterventions; ++n) SetICIntervRec(proj_, n, recs_[n]);
  for (int i = 1; i <= IC_NumIngredients; ++i) SetICIngredientUnitCost(proj_, 2, i, unitCost_[i]);
}

// ---------------------------------------------------------------------------------------------------------
// List sheets

void IC_TListSheet::Create(GridData& S, int p, int HeaderRows, GB_ISheetForm* F) {
  IV_TInterventionListSheet::Create(S, p, HeaderRows, false, true, "", F);
}

void IC_TListSheet::SheetGetAlignment(int ARow, int ACol, GB_TCellAlignment& Align) {
  GB_TADVGrid::SheetGetAlignment(ARow, ACol, Align);
  // The row test uses headerRows, so both rows of a two-row header are centred while the body
  // keeps the inherited alignment.
  if (ARow < headerRows) Align.H = GB_THAlign::Center;
}

// Joins each title row from the label column to the last one. Columns count from 0, so a last
// column of 2 means a span of 3. Call it after SetMaxCol, or the span is cut to the old width, and
// again after the cells have been split.
void IC_TListSheet::MergeTitleRows() {
  const int last = GetMaxRow();
  for (int r = headerRows; r <= last; ++r)
    if (RowId[r] == 0) GBMergeCells(r, 0, 1, GetMaxCol() + 1);
}

// Coverage

void IC_TIntervCoverageSheet::Setup() {
  IV_TInterventionListSheet::Setup();
  SetMaxCol(2);
  SetFixedRows(1);
  SetFixedCols(1);
  // The captions use calendar years, while SetSSData asks for the same two years as indexes into
  // the coverage series; the two kinds of number are not interchangeable.
  SetColText(1, GetStr(1799) + " (" + std::to_string(GetOQFirstYrOXA(Proj)) + ")");
  SetColText(2, GetStr(1493) + " (" + std::to_string(GetOQFinalYrCosting(Proj)) + ")");
  SetWordWrappedRows(0, 2);
  Sheet->ChangeOptions([](GB_TGridOptions& o) { o.ShowHints = true; });
  SetMinMaxLRDecValues(0, 100, 3, 1, 0, 0);
  // Both years are child survival's coverage, shown here and entered there: nothing typed here is kept,
  // so nothing can be typed.
  ForIntervRows(*this, 1, [&](int r, int) { LockCellsWithColor(r, 1, r, 2, true); });
  MergeTitleRows();
}

void IC_TIntervCoverageSheet::SetSSData() {
  const int f = GetOQFirstYrOXAIndex(Proj);
  const int l = GetOQFinalYrCostingIndex(Proj);
  ForIntervRows(*this, 1, [&](int r, int n) {
    const double v = IC_GetCSCoverage(Proj, n, f);
    GBSetNumberRC(r, 1, v);
    // A coverage child survival has not marked as entered is its default: 0 or 99.9.
    if (!IC_GetCSCoverageValid(Proj, n) && (v == 0.0 || std::fabs(v - 99.9) <= 0.01)) {
      // Both conditions must hold: an unmarked coverage of 50 stays plain. Zero is compared
      // exactly, whereas 99.9 has a tolerance because it has no exact binary form, so 99.895
      // counts as the default too. Only the first-year cell is marked.
      SetCellBackColor(r, 1, r, 1, GB_clYellow);
      Sheet->SetComment(r, 1, GetStr(1762));
    }
    GBSetNumberRC(r, 2, IC_GetCSCoverage(Proj, n, l));
  });
}

// Population in need

namespace {

// The notes by the slot of the shipped list they describe.
struct TNote {
  int slot;
  const char* text;
};
// Notes are tied to interventions by literal slot number, so a slot inserted into or removed from
// the shipped list means renumbering the entries after it. Gaps are allowed: a slot that is not
// listed has no note.
constexpr TNote kNotes[] = {
    {1, "% of Women of Reproductive Age using Contraceptives (from Birrane Model)"},
    {2, "\"Target population: All women trying to conceive Default proxy: 2x number of pregnant women\""},
    {3, "% of pregnant women chosing/requiring an abortion"},
    {7, "% of pregnant women experiencing abortion complications requiring basic care"},
    {8, "% of pregnant women experiencing abortion complications requiring comprehensive care"},
    {9, "% of ectopic pregnancies requiring treatment at Basic EmOC facility"},
    {10, "% of ectopic pregnancies requiring treatment at Comprehensive EmOC facility"},
    {12, "% of pregnant women requiring testing"},
    {13, "% of pregnant women requiring calcium supplementation"},
    {14, "% of pregnant women requiring MMS"},
    {15, "% of pregnant women who have either received IPT or are sleeping under a mosquito net"},
    {16, "% of pregnant women requiring TT"},
    {17, "% of pregnant women requiring BES"},
    {18, "% of pregnant women requiring pre-eclampsia treatment at hospital level"},
    {19, "% of pregnant women requiring HD treatment at hospital level"},
    {20, "% of pregnant women with non-severe malaria"},
    {21, "% of pregnant women with severe malaria"},
    {22, "% of pregnant women that are HIV+ (from OKU Model)"},
    {26, "% of all pregnant women experiencing pre-term labour"},
    {27, "% of all pregnant women experiencing pPROM"},
    {28, "% of women that should have access to essential delivery care"},
    {29, "% of women that should have access to basic EmOC in the case of complications"},
    {30, "% of women that should have access to comprehensive EmOC in the case of complications"},
    {32, "% of women that would benefit from AMSTL"},
    {33, "% of women delivering who require treatment of (pre-)eclampsia"},
    {34, "% of newborms being born at a facility requiring resuscitation"},
    {36, "% of women deliering at home that should use clean practices"},
    {37, "% of newborms being born at home requiring resuscitation"},
    {39, "% of all < 6month olds benefitting from breastfeeding counseling of the mother"},
    {40, "All newborns"},
    {42, "% of children 6-12 months that whose height-for-weight is below 2SD"},
    {43, "% of children 6-12 months that whose height-for-weight is between -2SD and -3SD"},
    // From here on the shipped list has one intervention more before each: complementary feeding (44).
    {45, "All households"},
    {46, "All households"},
    {47, "All households"},
    {48, "All households"},
    {49, "All households"},
    {51, "% of children <5 requiring vitamin A supplementation(100% in countries with Vitamin A deficiency)"},
    {52, "% of children <5 that are zinc deficient"},
    {53, "All children"},
    {54, "All children"},
    {55, "All children"},
    {56, "All children"},
    {57, "All children"},
    {58, "All children"},
    {59, "All children"},
    {60, "% of babies that are LBW"},
    {61, "% of  women with puerperal sepsis requiring basic case management"},
    {62, "% of  women with puerperal sepsis requiring comprehensive case management"},
    {63, "% of  newborns with suspected severe infection that require oral AB"},
    {64, "% of  newborns with suspected severe infection that require injectable AB"},
    {65, "% of  newborns with suspected severe infection that require full supportive care"},
    {67, "Number of annual diarrhea episodes per child <5 (expressed as percent , e.g. 3.5 episodes = 350%)"},
    {68, "Number of annual dysentery  episodes per child <5 (usually about 5% of all diarrhea cases)"},
    {69, "Number of annual diarrhea episodes per child <5 (expressed as percent , e.g. 3.5 episodes = 350%)"},
    {70, "Number of annual ARI episodes per child <5 (expressed as percent , e.g. 2 episodes = 200%)"},
    {71, "% of children < 5 experiencing  measles episodes"},
    {72,
     "Number of annual malaria episodes per child <5 (expressed as percent , e.g. 2 episodes = 200%; "
     "calculated by multiplying % of children living in endemic and epidemic areas by the annual "
     "incidence)"},
    {73, "% of children < 5 that are severly malnourished and require therapeutic feeding"},
    {74, "Generated by OKU Model"},
    {75, "Generated by OKU Model"},
};

}  // namespace

// A linear search that returns the first match, so the table needs no order. Slots without an
// entry, such as 4 or 11, give an empty string.
std::string IC_TPopulationInNeedSheet::IVNote(int n) {
  for (const TNote& note : kNotes)
    if (note.slot == n) return note.text;
  return {};
}

// Setup, SetSSData and GetSSData all ask this one test. They must agree: such a row is locked and
// never filled, and reading it back would replace the stored need with whatever an empty cell
// returns.
bool IC_TPopulationInNeedSheet::LockedWhole(int n) {
  return n == 1 || (n >= 4 && n <= 6) || n == 22 || n == 74 || n == 75;
}

int IC_TPopulationInNeedSheet::FirstIdx() const {
  return GetOQFirstYrOXAIndex(Proj);
}
int IC_TPopulationInNeedSheet::LastIdx() const {
  return GetOQFinalYrCostingIndex(Proj);
}

void IC_TPopulationInNeedSheet::Setup() {
  IV_TInterventionListSheet::Setup();
  const int y0 = GetOQFirstYrOXA(Proj);
  // Both end years count, so 2010 to 2015 gives 6 columns. A final year before the first gives 0,
  // and the grid then keeps one column without a year caption.
  const int years = std::max(GetOQFinalYrCosting(Proj) - y0 + 1, 0);
  SetMaxCol(std::max(years, 1));
  SetFixedRows(1);
  SetFixedCols(1);
  for (int c = 1; c <= years; ++c) SetColText(c, std::to_string(y0 + c - 1));
  Sheet->ChangeOptions([](GB_TGridOptions& o) { o.ShowHints = true; });
  SetMinMaxLRDecValues(0, IC_MaxPopInNeed, 5, 1, 0, 0);
  ForIntervRows(*this, 1, [&](int r, int n) {
    // Slots entered for the first year only keep column 1 open and lock the rest; a wholly locked
    // slot is tested first and so never reaches that case.
    if (LockedWhole(n))
      LockCellsWithColor(r, 1, r, GetMaxCol(), true);
    else if (FirstYearOnly(n))
      LockCellsWithColor(r, 2, r, GetMaxCol(), true);
    Sheet->SetComment(r, 0, IVNote(n));
  });
  MergeTitleRows();
}

std::string IC_TPopulationInNeedSheet::TargetsNote() const {
  // The flags come from the rows on the sheet, so the note speaks of family planning (slot 1) or
  // households (slots 45 to 48) only when such an intervention is listed. With neither, the note
  // is empty.
  bool familyPlanning = false, households = false;
  ForIntervRows(*this, 1, [&](int, int n) {
    familyPlanning = familyPlanning || n == 1;
    households = households || (n >= 45 && n <= 48);
  });
  std::string note;
  // Puts a space before each part but the first, so the parts can be added in any combination
  // without a leading blank.
  auto add = [&note](const std::string& s) { note += (note.empty() ? "" : " ") + s; };
  if (familyPlanning) {
    add(GetStr(5101));
    if (!ICVKModuleActive()) add(GetStr(5102));
  }
  if (households) {
    const int f = FirstIdx(), l = LastIdx();
    auto size = [&](int t) { return plat::FormatFixed(GetOQAvgHouseholdSize(Proj, t), 0, 1); };
    add(GetStr(5103) + " " + size(f) + " " + GetStr(5104) + " " + std::to_string(GetOQFirstYrOXA(Proj)) +
        ", " + GetStr(5105) + " " + size(l) + " " + GetStr(5104) + " " +
        std::to_string(GetOQFinalYrCosting(Proj)) + ". " + GetStr(5106) + " " + GetStr(5188));
  }
  return note;
}

void IC_TPopulationInNeedSheet::SetSSData() {
  const int f = FirstIdx();
  const int l = LastIdx();
  ForIntervRows(*this, 1, [&](int r, int n) {
    if (LockedWhole(n)) return;
    if (FirstYearOnly(n)) {
      GBSetNumberRC(r, 1, GetICPopInNeed(Proj, f, n, 2));
      return;
    }
    // Year index t goes to column t - f + 1, so the first year lands in column 1, next to the
    // labels. GetSSData uses the same mapping and must change with it.
    for (int t = f; t <= l; ++t) GBSetNumberRC(r, t - f + 1, GetICPopInNeed(Proj, t, n, 2));
  });
}

void IC_TPopulationInNeedSheet::GetSSData() {
  const int f = FirstIdx();
  const int l = LastIdx();
  ForIntervRows(*this, 1, [&](int r, int n) {
    if (LockedWhole(n)) return;
    // Only the first year is stored for these slots; whatever the projection holds for their later
    // years stays as it was.
    if (FirstYearOnly(n)) {
      SetICPopInNeed(Proj, f, n, 2, GBReturnNumberRC(r, 1));
      return;
    }
    for (int t = f; t <= l; ++t) SetICPopInNeed(Proj, t, n, 2, GBReturnNumberRC(r, t - f + 1));
  });
}

std::string ICPopInNeedDefaultsNote(int p) {
  const TICData& d = ICData(p);
  switch (d.needDefaults) {
    case TICNeedDefaults::RegionalModel:
      return GetStr(5036) + " " + d.needDefaultsModel;
    case TICNeedDefaults::None:
      return GetStr(5037);
    case TICNeedDefaults::Own:
      // A projection with its own defaults has nothing to explain, so it leaves the switch and
      // gets the empty string.
      break;
  }
  return {};
}

// Delivery channels

namespace {
// Level l takes columns 2l - 1 and 2l, so four levels fill columns 1 to 8 and these two pairs
// follow. Another number of levels would mean changing these constants, kChanCols and the 5 in
// PairCaption together.
constexpr int kOtherCol = 9;   // columns 9-10: not stored, kept at 0
constexpr int kTotalCol = 11;  // columns 11-12: the totals
constexpr int kChanCols = 12;

// The least width of a value column; FitHeaderCaptions widens a column whose caption has a longer
// word but never goes below this.
constexpr int kChanColWidth = 75;

// The caption of pair k = 1..6: the four level names, "other", total.
std::string PairCaption(int k) {
  if (k <= IC_NumLevels) return GetDelivChanLevelName(k);
  return GetStr(k == 5 ? 2590 : 1526);
}

// The words are views into the caller's text, which must outlive them. Repeated, leading and
// trailing spaces produce no empty words, and an empty text gives an empty list.
std::vector<std::string_view> Words(std::string_view text) {
  std::vector<std::string_view> words;
  size_t i = 0;
  while (i <= text.size()) {
    size_t j = text.find(' ', i);
    if (j == std::string_view::npos) j = text.size();
    if (j > i) words.push_back(text.substr(i, j - i));
    i = j + 1;
  }
  return words;
}

// The narrowest width at which no word has to be broken; 0 for a text without words.
int LongestWordWidth(std::string_view text, bool bold, const GB_ITextMeasurer& m) {
  int widest = 0;
  for (std::string_view w : Words(text)) widest = std::max(widest, m.TextWidth(w, bold));
  return widest;
}

// Lines of `text` wrapped at spaces into `width` pixels.
int WrappedLines(std::string_view text, int width, bool bold, const GB_ITextMeasurer& m) {
  // Greedy wrapping: a word joins the current line while the whole still fits. If \"Current\"
  // takes 45 pixels and \"Current year\" 80, a width of 70 gives 2 lines. A single word wider than
  // the column stays whole on its own line, and an empty text still counts as 1.
  int lines = 1;
  std::string line;
  for (std::string_view w : Words(text)) {
    std::string candidate = line.empty() ? std::string(w) : line + " " + std::string(w);
    if (!line.empty() && m.TextWidth(candidate, bold) > width) {
      ++lines;
      candidate = std::string(w);
    }
    line = std::move(candidate);
  }
  return lines;
}
}  // namespace

void IC_TDelivChannelSheet::Setup() {
  IV_TInterventionListSheet::Setup();
  // The header takes rows 0 and 1, so row 1 has to exist even when no intervention is listed.
  SetMaxRow(std::max(GetMaxRow(), 1));
  SetMaxCol(kChanCols);
  SetFixedRows(2);
  SetFixedCols(1);
  for (int c = 1; c <= kChanCols; ++c) SetGBColWidth(c, kChanColWidth);
  // The header rows wrap; the intervention names fit the label column on one line, and wrapped body rows
  // would only make the rows of unequal height.
  SetWordWrappedRows(0, 2);
  SetWordWrappedRows(1, 2);
  SetMinMaxLRDecValues(0, IC_MaxPercDeliv, 3, 0, 0, 0);
  WritePairHeaders();
  MergeTitleRows();
  ForIntervRows(*this, 2, [&](int r, int) {
    // Neither pair is ever read back: the \"other\" columns are constant zeros and the totals are
    // computed, so typing in them would have no lasting effect.
    LockCellsWithColor(r, kOtherCol, r, kOtherCol + 1, true);
    LockCellsWithColor(r, kTotalCol, r, kTotalCol + 1, true);
  });
}

void IC_TDelivChannelSheet::WritePairHeaders() {
  for (int k = 1; k <= 6; ++k) {
    // Pair k starts at column 2k - 1: k = 3 covers columns 5 and 6. Its caption spans both in row
    // 0, and row 1 names the two years.
    const int c = 2 * k - 1;
    GBMergeCells(0, c, 1, 2);
    GBSetTextRC(0, c, PairCaption(k));
    GBSetTextRC(1, c, GetStr(kCurrentYearText));
    GBSetTextRC(1, c + 1, GetStr(1797));
  }
}

void IC_TDelivChannelSheet::SetSSData() {
  ForIntervRows(*this, 2, [&](int r, int n) {
    for (int l = 1; l <= IC_NumLevels; ++l) {
      // Odd columns hold year 1 of the stored pair and even columns year 2. GetSSData, the totals
      // and SetColVisibility all rely on this odd and even split.
      GBSetNumberRC(r, 2 * l - 1, GetICPercDelivAtChanLevel(Proj, n, 1, l));
      GBSetNumberRC(r, 2 * l, GetICPercDelivAtChanLevel(Proj, n, 2, l));
    }
    GBSetNumberRC(r, kOtherCol, 0);
    GBSetNumberRC(r, kOtherCol + 1, 0);
  });
}

void IC_TDelivChannelSheet::ReCalcGrid() {
  GB_TADVGrid::ReCalcGrid();
  // Only the stored levels count: columns 9-10 never reach the data.
  ForIntervRows(*this, 2, [&](int r, int) {
    // k picks the year: k = 0 adds columns 1, 3, 5 and 7 into 11, and k = 1 adds columns 2, 4, 6
    // and 8 into 12.
    for (int k = 0; k < 2; ++k) {
      double sum = 0;
      for (int l = 1; l <= IC_NumLevels; ++l) sum += GBReturnNumberRC(r, 2 * l - 1 + k);
      GBSetNumberRC(r, kTotalCol + k, sum);
    }
  });
}

void IC_TDelivChannelSheet::GetSSData() {
  ForIntervRows(*this, 2, [&](int r, int n) {
    for (int l = 1; l <= IC_NumLevels; ++l) {
      SetICPercDelivAtChanLevel(Proj, n, 1, l, GBReturnNumberRC(r, 2 * l - 1));
      SetICPercDelivAtChanLevel(Proj, n, 2, l, GBReturnNumberRC(r, 2 * l));
    }
  });
}

bool IC_TDelivChannelSheet::Valid() {
  if (!GB_TADVGrid::Valid()) return false;
  // The totals tested below are computed cells, so they are refreshed first to take in the latest
  // entries.
  ReCalcGrid();
  bool ok = true;
  const int last = GetMaxRow();
  // Both years' totals must be 100, whichever year is on display. The 0.01 tolerance absorbs
  // rounding: 99.995 passes and 99.98 does not. The loop ends at the first intervention that
  // fails, so the user gets one message at a time.
  for (int r = 2; r <= last && ok; ++r) {
    const int n = RowId[r];
    if (n <= 0) continue;
    for (int k = 0; k < 2; ++k)
      if (std::fabs(GBReturnNumberRC(r, kTotalCol + k) - 100.0) > 0.01) ok = false;
    if (!ok) {
      GBSetActiveCell(r, kTotalCol);
      GBMessageDlg(GetStr(2607) + " " + ICIntervName(Proj, n) + ".", GetStr(1360), GB_mkOk);
    }
  }
  return ok;
}

void IC_TDelivChannelSheet::SetColVisibility(int yearToShow) {
  // 1 shows the odd columns, 2 the even ones and 3 both; any other value changes nothing.
  if (yearToShow < 1 || yearToShow > 3) return;
  for (int c = 1; c <= kChanCols; ++c) {
    const bool odd = c % 2 == 1;
    HideCol(c, (yearToShow == 1 && !odd) || (yearToShow == 2 && odd));
  }
  ReformatSheet(yearToShow);
}

void IC_TDelivChannelSheet::ReformatSheet(int yearShowing) {
  if (yearShowing < 1 || yearShowing > 3) return;
  // Set before the captions are written because FitHeaderCaptions, called at the end, reads it to
  // choose between the pair layout and the single-column layout.
  yearShowing_ = yearShowing;
  GB_TGridUpdate update(*Sheet);
  // Splitting undoes the title rows' spans along with the header's, which is why MergeTitleRows is
  // called again below. The MergedCells list is emptied with it so that it does not keep spans the
  // grid no longer has.
  Sheet->SplitAllCells();
  MergedCells.clear();
  for (int c = 1; c <= kChanCols; ++c) {
    GBSetTextRC(0, c, "");
    GBSetTextRC(1, c, "");
  }
  if (yearShowing == 3) {
    WritePairHeaders();
  } else {
    // One year shown: each column's caption spans both header rows.
    for (int c = 0; c <= kChanCols; ++c) GBMergeCells(0, c, 2, 1);
    // The caption goes into the column that stays visible: pair 2 is written to column 3 for year
    // 1 and to column 4 for year 2.
    for (int k = 1; k <= 6; ++k) GBSetTextRC(0, 2 * k - (yearShowing == 1 ? 1 : 0), PairCaption(k));
  }
  MergeTitleRows();
  FitHeaderCaptions();
}

void IC_TDelivChannelSheet::AdjustColWidthsByDataFormat() {
  IC_TListSheet::AdjustColWidthsByDataFormat();
  // The inherited adjustment sets widths from the data, so the header is fitted again afterwards
  // or long captions could lose their room.
  FitHeaderCaptions();
}

void IC_TDelivChannelSheet::FitHeaderCaptions() {
  const GB_ITextMeasurer& m = GetGBTextMeasurer();
  // Room the grid leaves beside a header's text when it wraps it.
  const int pad = GB_TCellAlignment().XOffset + 2;
  const std::string years[2] = {GetStr(kCurrentYearText), GetStr(1797)};
  int pairLines = 1, yearLines = 1, spanLines = 1;
  for (int k = 1; k <= 6; ++k) {
    const int c = 2 * k - 1;
    const std::string caption = PairCaption(k);
    const bool bold = (Sheet->FontStyle(0, c) & GB_fsBold) != 0;
    int width[2];
    for (int i = 0; i < 2; ++i) {
      // The year captions keep their columns' width in every layout; one year shown puts the pair's
      // caption over one column.
      int need = LongestWordWidth(years[i], bold, m);
      // With one year shown, only that year's column carries the pair's caption, so only that
      // column must hold the caption's longest word.
      if (yearShowing_ == i + 1) need = std::max(need, LongestWordWidth(caption, bold, m));
      width[i] = std::max(kChanColWidth, need + pad);
      yearLines = std::max(yearLines, WrappedLines(years[i], width[i] - pad, bold, m));
    }
    if (yearShowing_ == 3) {
      // The pair's caption has both columns to itself, so just the shortfall is added to the
      // second. With a longest word of 170, a pad of 6 and two columns of 75, the second becomes
      // 170 + 6 - 75 = 101.
      width[1] = std::max(width[1], LongestWordWidth(caption, bold, m) + pad - width[0]);
      pairLines = std::max(pairLines, WrappedLines(caption, width[0] + width[1] - pad, bold, m));
    } else {
      spanLines = std::max(spanLines, WrappedLines(caption, width[yearShowing_ - 1] - pad, bold, m));
    }
    SetGBColWidth(c, width[0]);
    SetGBColWidth(c + 1, width[1]);
  }
  // A caption over both header rows may need more than the year captions leave it.
  const auto height = [&m](int lines) { return lines * m.LineHeight() + 6; };
  Sheet->SetRowHeight(0, height(pairLines));
  // One year shown leaves pairLines at 1, so row 1 takes what the caption still needs. With a line
  // height of 14, a 3-line caption needs 48 pixels; row 0 gives 20, so row 1 gets 28. In the pair
  // layout spanLines stays 1 and the year captions decide.
  Sheet->SetRowHeight(1, std::max(height(yearLines), height(spanLines) - height(pairLines)));
}

// Cost per case

void IC_TCostPerCaseSheet::Create(GridData& S, TICCostPerCaseModel& Model, GB_ISheetForm* F) {
  // Only the address is kept, so the model must outlive the sheet.
  model_ = &Model;
  IC_TListSheet::Create(S, Model.Proj(), 1, F);
}

void IC_TCostPerCaseSheet::Setup() {
  IV_TInterventionListSheet::Setup();
  SetMaxCol(IC_NumLevels);
  SetFixedRows(1);
  SetFixedCols(1);
  for (int l = 1; l <= IC_NumLevels; ++l) SetColText(l, GetDelivChanLevelName(l));
  const int last = GetMaxRow();
  for (int r = 0; r <= last; ++r) SetWordWrappedRows(r, 7);
  SetMinMaxLRDecValues(0, IC_MaxCostPerCase, 10, 2, 0, 0);
  MergeTitleRows();
  Sheet->ChangeOptions([](GB_TGridOptions& o) { o.ShowHints = true; });
  ForIntervRows(*this, 1, [&](int r, int n) {
    // Costs cannot be typed here: they come from the model's recalculation, and the sheet only
    // displays them.
    LockCellsWithColor(r, 1, r, IC_NumLevels, true);
    if (!CostedOnItsOwn(n)) Sheet->SetComment(r, 0, GetStr(4955));
  });
}

bool IC_TCostPerCaseSheet::CostedOnItsOwn(int n) {
  return n != IC_SumSlot;
}

// Decides both which cells are filled and which are read back, so a cell left blank, for the sum
// slot or an unused level, is never stored as a cost.
bool IC_TCostPerCaseSheet::ShowsCost(int n, int level) const {
  return CostedOnItsOwn(n) && IVUsesDelivChanLevel(Proj, n, level);
}

void IC_TCostPerCaseSheet::SetSSData() {
  // Recalculated before filling because a unit price belongs to the ingredient: a price changed
  // for one intervention can alter the cost of others on the sheet.
  model_->RecalcCostPerCase();
  ForIntervRows(*this, 1, [&](int r, int n) {
    for (int l = 1; l <= IC_NumLevels; ++l)
      if (ShowsCost(n, l)) SetCostPerCaseInEditor(r, l, n);
  });
}

void IC_TCostPerCaseSheet::GetSSData() {
  ForIntervRows(*this, 1, [&](int r, int n) {
    for (int l = 1; l <= IC_NumLevels; ++l)
      if (ShowsCost(n, l)) model_->Rec(n).costPerCase(2, l) = GBReturnNumberRC(r, l);
  });
}

// The column number doubles as the delivery-channel level, which works because levels start at 1
// and column 0 holds the labels.
void IC_TCostPerCaseSheet::SetCostPerCaseInEditor(int row, int col, int intID) {
  GBSetNumberRC(row, col, model_->Rec(intID).costPerCase(2, col));
}

int IC_TCostPerCaseSheet::EditableInterv(int row, int col) const {
  // The bounds are tested before RowId is indexed. Headers, title rows, the sum slot and levels
  // the intervention does not use all return 0, which is never a valid slot.
  if (row < 1 || col < 1 || col > IC_NumLevels || row > GetMaxRow()) return 0;
  const int n = RowId[row];
  if (n <= 0 || n > IC_NumInterventions || !ShowsCost(n, col)) return 0;
  return n;
}

void IC_TCostPerCaseSheet::SheetGetCellColor(int ARow, int ACol, unsigned AState, GB_TCellLook& Look) {
  IV_TInterventionListSheet::SheetGetCellColor(ARow, ACol, AState, Look);
  if (ARow >= 1 && ACol >= 1) Regular(Look);
}

// ---------------------------------------------------------------------------------------------------------
// The ingredient editor's sheets

void IC_TIngrSheetBase::Create(GridData& S, TICCostPerCaseModel& Model, int intID, int level,
                               GB_ISheetForm* F) {
  model_ = &Model;
  // The intervention and level pick the one record and cost cell these sheets edit; Rec() and
  // Count() depend on them.
  IVID = intID;
  dcl = level;
  GB_TADVGrid::Create(S, Model.Proj(), "", F);
}

void IC_TIngrSheetBase::SheetGetAlignment(int ARow, int ACol, GB_TCellAlignment& Align) {
  GB_TADVGrid::SheetGetAlignment(ARow, ACol, Align);
  if (ARow == 0) Align.H = GB_THAlign::Center;
}

// The column comes before the row here, the reverse of SheetGetAlignment and SheetGetCellColor;
// swapping them would compile, since both are int.
void IC_TIngrSheetBase::SheetGetEditorType(int ACol, int ARow, GB_TEditorType& AEditor) {
  GB_TADVGrid::SheetGetEditorType(ACol, ARow, AEditor);
  if (ACol == 1) AEditor = GB_TEditorType::edMemo;
}

// Ingredients

void IC_TIngrSheetBase::FitNameColumn(int least, int most) {
  SetGBColWidth(0, 0);
  const GB_ITextMeasurer& m = GetGBTextMeasurer();
  const int first = std::max(1, Sheet->FixedRows());
  const int last = GetMaxRow();
  int widest = 0;
  for (int r = first; r <= last; ++r) {
    if (const GB_TCellSpan* span = Sheet->SpanAt(r, 1); span && span->ColSpan > 1) continue;  // the total
    widest = std::max(widest, m.TextWidth(Sheet->Cell(r, 1), (Sheet->FontStyle(r, 1) & GB_fsBold) != 0));
  }
  // The widest name plus a margin, held between least and most, so a sheet without names gets the
  // least width.
  SetGBColWidth(1, std::clamp(widest + 2 * GB_TCellAlignment().XOffset + 4, least, most));
  if (last < first) return;
  // Wrapping and row heights come after the width is set, because the number of lines a name needs
  // depends on it.
  Sheet->SetCellWrap(first, 1, last, 1, true);
  for (int r = first; r <= last; ++r) Sheet->AutoSizeRow(r);
}

// A record without a list counts as 0 ingredients, so the loops over 1..Count() never touch a
// missing list.
int IC_TIngredientsSheet::Count() const {
  const IC_TIntervRec& rec = model_->Rec(IVID);
  return rec.ingredientList ? static_cast<int>(rec.ingredientList->size()) : 0;
}

void IC_TIngredientsSheet::Setup() {
  GB_TADVGrid::Setup();
  const int n = Count();
  SetMaxCol(8);
  // Row i shows list element i - 1, and the row after the last ingredient is the total. With no
  // ingredients the total is row 1.
  SetMaxRow(n + 1);
  SetFixedRows(1);
  const std::array<std::string, 8> heads = {GetStr(2596),          GetStr(2597),         GetStr(413),
                                            GetStr(2598),          GetStr(2599),         GetStr(2600),
                                            GetStr(2601) + " ($)", GetStr(2602) + " ($)"};
  for (int c = 1; c <= 8; ++c) SetColText(c, heads[static_cast<size_t>(c - 1)]);
  SetWordWrappedRows(0, 2);
  for (int i = 1; i <= n; ++i) {
    const int id = (*Rec().ingredientList)[static_cast<size_t>(i - 1)].ingrID;
    std::string name;
    // An id outside the ingredient table leaves the name blank but keeps the row, so rows and list
    // elements stay in step.
    if (id >= 1 && id <= IC_NumIngredients) {
      IC_TIngredientRec ingr;
      GetICIngredientRec(Proj, id, ingr);
      name = ingr.name;
    }
    GBSetTextRC(i, 1, name);
    SetWordWrappedRows(i, 3);
  }
  GBSetTextRC(n + 1, 1, GetStr(2604));
  // The total's caption covers columns 1 to 7 and leaves column 8 for the amount. FitNameColumn
  // recognises this span and leaves the caption out of the name width.
  GBMergeCells(n + 1, 1, 1, 7);
  SetMinMaxLRDecValues(0, IC_MaxPerCaseEntry, 4, 0, 0, 2);
  SetMinMaxLRDecValues(0, IC_MaxPerCaseEntry, 4, 1, 0, 3);
  for (int c = 4; c <= 6; ++c) SetMinMaxLRDecValues(0, IC_MaxPerCaseEntry, 4, 0, 0, c);
  for (int c = 7; c <= 8; ++c) SetMinMaxLRDecValues(0, IC_MaxUnitCost, 7, 2, 0, c);
  // Units per case and cost per case follow from the row; the unit cost between them is the planner's to
  // type (a local price), and it is the ingredient's, so every intervention that uses it follows.
  if (n >= 1) {
    LockCellsWithColor(1, 6, n, 6, true);
    LockCellsWithColor(1, 8, n, 8, true);
  }
  LockCellsWithColor(n + 1, 1, n + 1, 8, true);
}

void IC_TIngredientsSheet::SetSSData() {
  const int n = Count();
  for (int i = 1; i <= n; ++i) {
    const IC_TIngredientsObj& g = (*Rec().ingredientList)[static_cast<size_t>(i - 1)];
    GBSetNumberRC(i, 2, g.coverage(2, dcl));
    GBSetNumberRC(i, 3, g.number(2, dcl));
    GBSetNumberRC(i, 4, g.timesPerDay(2, dcl));
    GBSetNumberRC(i, 5, g.daysPerCase(2, dcl));
    // Columns 6 and 8 are not filled here; ReCalcGrid derives them from the row.
    GBSetNumberRC(i, 7, model_->UnitCost(g.ingrID));
  }
}

namespace {
constexpr int kLeastMoneyDecimals = 2, kMostMoneyDecimals = 5;  // the cells keep five
// The decimals that show an entered amount as it is held: two at least, more for the price of a tablet
// (0.003), so that it never reads 0.00 and editing it starts from the whole value.
int EnteredMoneyDecimals(double v) {
  for (int d = kLeastMoneyDecimals; d < kMostMoneyDecimals; ++d) {
    // Tries 2, 3 and 4 decimals and takes the first that reproduces the amount: 1.5 gives 2, 0.003
    // gives 3, and 0.123456 ends at 5. The tolerance grows with the amount, so binary rounding in
    // large prices adds no decimals.
    const double scale = std::pow(10.0, d);
    if (std::fabs(std::nearbyint(v * scale) / scale - v) <= 1e-9 * std::max(1.0, std::fabs(v))) return d;
  }
  return kMostMoneyDecimals;
}
// The decimals of a computed amount: two, or two significant digits of an amount below 0.01.
int ComputedMoneyDecimals(double v) {
  // Zero is handled first because its logarithm is minus infinity, which cannot be converted to an
  // int.
  if (v == 0) return kLeastMoneyDecimals;
  // 0.0042 has a floored logarithm of -3, giving 4 decimals, and 0.05 gives 3. For 12.5 the result
  // is 0, raised to 2; 0.000012 would need 6 and is held at 5.
  const int d = 1 - static_cast<int>(std::floor(std::log10(std::fabs(v))));
  return std::clamp(d, kLeastMoneyDecimals, kMostMoneyDecimals);
}
}  // namespace

void IC_TIngredientsSheet::ReCalcGrid() {
  const int n = Count();
  if (n < 1) return;
  double total = 0;
  auto money = [this](int r, int c, double v) {
    SetRDec(r, c, r, c, ComputedMoneyDecimals(v));
    GBSetNumberRC(r, c, v);
  };
  for (int i = 1; i <= n; ++i) {
    const double units = GBReturnNumberRC(i, 3) * GBReturnNumberRC(i, 4) * GBReturnNumberRC(i, 5);
    GBSetNumberRC(i, 6, units);
    const double unitCost = GBReturnNumberRC(i, 7);
    SetRDec(i, 7, i, 7, EnteredMoneyDecimals(unitCost));
    // Coverage is a percentage. With coverage 50, number 2, 3 times a day for 5 days and a price
    // of 0.003, the units are 30 and the cost is 0.5 * 30 * 0.003 = 0.045.
    const double cost = GBReturnNumberRC(i, 2) / 100.0 * units * unitCost;
    money(i, 8, cost);
    total += cost;
  }
  money(n + 1, 8, total);
}

void IC_TIngredientsSheet::GetSSData() {
  const int n = Count();
  // Without ingredients there is no computed total, so the cost already held for this level is
  // left as it is.
  if (n < 1) return;
  ReCalcGrid();
  for (int i = 1; i <= n; ++i) {
    IC_TIngredientsObj& g = (*Rec().ingredientList)[static_cast<size_t>(i - 1)];
    g.coverage(2, dcl) = static_cast<double>(plat::Trunc(GBReturnNumberRC(i, 2)));
    g.number(2, dcl) = GBReturnNumberRC(i, 3);
    g.timesPerDay(2, dcl) = static_cast<int32_t>(plat::Trunc(GBReturnNumberRC(i, 4)));
    g.daysPerCase(2, dcl) = static_cast<int32_t>(plat::Trunc(GBReturnNumberRC(i, 5)));
    // The price is staged per ingredient, not per intervention or level. If an ingredient is
    // listed twice, the lower row's price is the one kept.
    model_->SetUnitCost(g.ingrID, GBReturnNumberRC(i, 7));
  }
  // The total row becomes the cost per case of the edited level, the figure the cost-per-case
  // sheet shows.
  Rec().costPerCase(2, dcl) = GBReturnNumberRC(n + 1, 8);
}

void IC_TIngredientsSheet::SheetGetCellColor(int ARow, int ACol, unsigned AState, GB_TCellLook& Look) {
  GB_TADVGrid::SheetGetCellColor(ARow, ACol, AState, Look);
  // The header and the total in the last row keep the inherited look, so they stand out from the
  // ingredient rows.
  if (ARow != 0 && ARow != GetMaxRow()) Regular(Look);
}

// Staff

int IC_TStaffSheet::Count() const {
  const IC_TIntervRec& rec = model_->Rec(IVID);
  return rec.staffList ? static_cast<int>(rec.staffList->size()) : 0;
}

void IC_TStaffSheet::Setup() {
  GB_TADVGrid::Setup();
  const int n = Count();
  SetMaxCol(5);
  SetMaxRow(std::max(n, 1));
  SetFixedRows(1);
  const int heads[] = {2620, 2621, 2622, 2623};
  // Column 2 takes the first text, hence c - 2; column 1, with the staff names, gets no caption.
  for (int c = 2; c <= 5; ++c) SetColText(c, GetStr(heads[c - 2]));
  SetWordWrappedRows(0, 2);
  for (int i = 1; i <= n; ++i) {
    GBSetTextRC(i, 1, GetOQDefMedStaffTypeName((*Rec().staffList)[static_cast<size_t>(i - 1)].staffID));
    SetWordWrappedRows(i, 3);
  }
  for (int c = 2; c <= 5; ++c) SetMinMaxLRDecValues(0, IC_MaxPerCaseEntry, 4, 0, 0, c);
  if (n >= 1) LockCellsWithColor(1, 5, n, 5, true);
  // Without staff the grid keeps one row for its header: nothing in it can be typed.
  if (n == 0) LockCellsWithColor(1, 1, 1, 5, false);
}

void IC_TStaffSheet::SetSSData() {
  const int n = Count();
  for (int i = 1; i <= n; ++i) {
    const IC_TStaffObj& s = (*Rec().staffList)[static_cast<size_t>(i - 1)];
    // Staff figures carry no delivery-channel level, unlike the ingredients', so the same numbers
    // appear, and are changed, whichever level the editor was opened for.
    GBSetNumberRC(i, 2, s.percTreatedBy[2]);
    GBSetNumberRC(i, 3, s.minutes[2]);
    GBSetNumberRC(i, 4, s.numOfDays[2]);
  }
}

void IC_TStaffSheet::ReCalcGrid() {
  const int n = Count();
  // Minutes times days. The product is for display: GetSSData reads back columns 2 to 4 and leaves
  // this one.
  for (int i = 1; i <= n; ++i) GBSetNumberRC(i, 5, GBReturnNumberRC(i, 3) * GBReturnNumberRC(i, 4));
}

void IC_TStaffSheet::GetSSData() {
  const int n = Count();
  for (int i = 1; i <= n; ++i) {
    IC_TStaffObj& s = (*Rec().staffList)[static_cast<size_t>(i - 1)];
    // Percentage and days are whole numbers in the record, so a fraction is cut off (2.9 becomes
    // 2), while minutes keep theirs.
    s.percTreatedBy[2] = static_cast<int32_t>(plat::Trunc(GBReturnNumberRC(i, 2)));
    s.minutes[2] = GBReturnNumberRC(i, 3);
    s.numOfDays[2] = static_cast<int32_t>(plat::Trunc(GBReturnNumberRC(i, 4)));
  }
}

void IC_TStaffSheet::SheetGetCellColor(int ARow, int ACol, unsigned AState, GB_TCellLook& Look) {
  GB_TADVGrid::SheetGetCellColor(ARow, ACol, AState, Look);
  if (ARow >= 1) Regular(Look);
}

// Visits

void IC_TVisitsHospDaysPerAvgCaseSheet::Setup() {
  GB_TADVGrid::Setup();
  SetMaxRow(2);
  SetMaxCol(1);
  SetFixedCols(1);
  SetRowText(1, GetStr(2881));
  SetRowText(2, GetStr(2882));
  SetMinMaxLRDecValues(0, IC_MaxVisitsPerCase, 3, 0, 0, 0);
}

void IC_TVisitsHospDaysPerAvgCaseSheet::SetSSData() {
  GBSetNumberRC(1, 1, Rec().visitsPerCase[2]);
  GBSetNumberRC(2, 1, Rec().hospDaysPerCase[2]);
}

void IC_TVisitsHospDaysPerAvgCaseSheet::GetSSData() {
  // Rounded to whole visits and days, where the staff sheet truncates: 2.7 becomes 3 here. Like
  // the staff figures, both apply to the intervention at any level.
  Rec().visitsPerCase[2] = static_cast<int32_t>(plat::Round(GBReturnNumberRC(1, 1)));
  Rec().hospDaysPerCase[2] = static_cast<int32_t>(plat::Round(GBReturnNumberRC(2, 1)));
}

void IC_TVisitsHospDaysPerAvgCaseSheet::SheetGetCellColor(int ARow, int ACol, unsigned AState,
                                                          GB_TCellLook& Look) {
  GB_TADVGrid::SheetGetCellColor(ARow, ACol, AState, Look);
  if (ARow >= 1 && ACol >= 1) Regular(Look);
}

void IC_TVisitsHospDaysPerAvgCaseSheet::SheetGetEditorType(int ACol, int ARow, GB_TEditorType& AEditor) {
  // Column 1 holds numbers here, not the names of the other two sheets.
  GB_TADVGrid::SheetGetEditorType(ACol, ARow, AEditor);
}

bool ICStoreIngrStaff(IC_TIngredientsSheet& ingr, IC_TStaffSheet& staff,
                      IC_TVisitsHospDaysPerAvgCaseSheet& visits) {
  // All three sheets are checked before the first is read, so an invalid entry in one cannot leave
  // the model half updated. The checks stop at the first sheet that fails. Success changes the
  // staged model; the projection still needs Commit.
  if (!ingr.Valid() || !staff.Valid() || !visits.Valid()) return false;
  ingr.GetSSData();
  staff.GetSSData();
  visits.GetSSData();
  return true;
}

// The projection is marked as changed only after its values have been stored. The sheet stores
// into its own projection and p is the one marked, so the two must be the same.
bool ICStoreListSheet(GB_TADVGrid& sheet, int p) {
  if (!sheet.Valid()) return false;
  sheet.GetSSData();
  MarkICChanged(p);
  return true;
}
