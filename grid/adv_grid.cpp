// The sheet base: construction, the grid events, cell access, limits and validation, and the editing
// operations (duplicate, interpolate, normalise, multiply, total row, difference column).

#include "grid/adv_grid.h"

#include <cmath>
#include <limits>

#include "framework/dialogs.h"
#include "framework/language.h"
#include "framework/settings.h"
#include "framework/text_routines.h"
#include "grid/grid_number.h"
#include "platform/core/errors.h"
#include "platform/core/number_text.h"

namespace {

// Header colours of the colour styles (from, to); the 3-D flag off makes headers flat.
struct HeaderColors {
  GB_TColor From, To;
};
// Indexed by the Style number of the current colour style, so the order of the entries is fixed.
// Setup checks the index against the table's size.
constexpr HeaderColors kStyleColors[] = {
    {GB_RGB(0xDD, 0xEC, 0xFE), GB_RGB(0xA9, 0xC6, 0xEE)},  // 0 Office 2003 blue
    {GB_RGB(0xF0, 0xF5, 0xFC), GB_RGB(0xD5, 0xE3, 0xF5)},  // 1 Office 2007 Luna
    {GB_RGB(0xF4, 0xF7, 0xDE), GB_RGB(0xCB, 0xD6, 0xA6)},  // 2 Office 2003 olive
    {GB_RGB(0xF7, 0xF7, 0xF8), GB_RGB(0xDC, 0xDF, 0xE4)},  // 3 Office 2007 silver
    {GB_RGB(0xF3, 0xF3, 0xF7), GB_RGB(0xD0, 0xD0, 0xDE)},  // 4 Office 2003 silver
    {GB_RGB(0xFA, 0xFA, 0xF7), GB_RGB(0xE3, 0xE2, 0xD8)},  // 5 Whidbey / Windows XP
};

// Falls back to a value-initialised style when the global variables do not exist, so callers need
// no test of their own.
TGB_ColorStyle CurrentColorStyle() {
  return GBVariablesExist() ? GetGBColorStyle() : TGB_ColorStyle{};
}

std::string Trimmed(const std::string& s) {
  return TrimShortStr(s);
}

}  // namespace

GB_TADVGrid::GB_TADVGrid() = default;

// The handlers bound to the grid capture this object, so they have to go before it does.
// UnbindGridEvents dereferences Sheet, which means that the grid must still be alive here.
GB_TADVGrid::~GB_TADVGrid() {
  UnbindGridEvents();
}

// ---------------------------------------------------------------------------------------------------------
// Construction

void GB_TADVGrid::Create(GridData& S, int p, const std::string& T, GB_ISheetForm* F) {
  // The order matters: InitVars sets Sheet, which Setup dereferences, and ReCalcGrid comes after
  // SetSSData so that it sums the values just filled in. InitVars has also put TotalRow back to 0,
  // and ReCalcGrid does nothing while it is 0.
  GB_TGridUpdate update(S);
  InitVars(S, p, T, F);
  Setup();
  SetSSData();
  ReCalcGrid();
  AdjustColWidthsByDataFormat();
  GB_AdjustSheetSize();
}

// Binds and configures the grid without filling, summing or sizing it, and with an empty title:
// the caller puts the contents in afterwards.
void GB_TADVGrid::CreateTable(GridData& S, int p, GB_ISheetForm* F) {
  GB_TGridUpdate update(S);
  InitVars(S, p, std::string(), F);
  Setup();
}

void GB_TADVGrid::InitVars(GridData& S, int p, const std::string& T, GB_ISheetForm* F) {
  // On a move to another grid the old one would keep calling into this object. For the same grid
  // no unbinding is needed, since Setup replaces the handlers.
  if (Sheet && Sheet != &S) UnbindGridEvents();
  Sheet = &S;
  Proj = p;
  Form = F;
  ValidFlag = false;
  Title = T;
  limits_.Clear();
  locks_.Clear();
  TotalRow = 0;
  DataChanged = false;
  AllowDeletes = false;
  MergedCells.clear();
  GBColWidths.Fill(0);
  colId.Fill(0);
  WordWrappedRows.Clear();
  IndentRowText.Clear();
  RowId.Clear();
  SetupPopupMenu();
  SourceList.clear();
}

// Also run by GBInitTable on a sheet already in use, so it has to stay repeatable. It needs Sheet
// to be set.
void GB_TADVGrid::Setup() {
  EnablePopupItem(GB_piSource, false);
  Sheet->ChangeOptions([](GB_TGridOptions& o) {
    o.RangeSelect = true;
    o.Editing = true;
    o.EditOnDoubleClick = true;
    o.HeaderClickSelects = true;
    o.ClipboardShortcuts = true;
    o.WalkEditor = true;
  });
  Sheet->FloatFormat = "%.5f";
  const TGB_ColorStyle style = CurrentColorStyle();
  // A style number beyond the table leaves the grid's gradient colours as they are.
  if (style.Style < std::size(kStyleColors)) {
    Sheet->FixedGradientFrom = kStyleColors[style.Style].From;
    Sheet->FixedGradientTo = kStyleColors[style.Style].To;
  }
  BindGridEvents();
}

// Mind the argument order: some events pass the column first and others the row first, and each
// lambda hands them on in the order its method expects. All are plain ints, so a swapped pair
// would still compile.
void GB_TADVGrid::BindGridEvents() {
  GB_TGridEvents& e = Sheet->Events;
  e.OnCanEditCell = [this](int r, int c, bool& can) { SheetCanEditCell(r, c, can); };
  e.OnGetFloatFormat = [this](int c, int r, bool& isFloat, std::string& f) {
    SheetGetFloatFormat(c, r, isFloat, f);
  };
  e.OnGetEditText = [this](int c, int r, std::string& v) { SheetGetEditText(c, r, v); };
  e.OnGetEditorType = [this](int c, int r, GB_TEditorType& t) { SheetGetEditorType(c, r, t); };
  e.OnCellChanging = [this](int r0, int c0, int r1, int c1, bool& allow) {
    SheetCellChanging(r0, c0, r1, c1, allow);
  };
  e.OnCellsChanged = [this](const GB_TGridRect& R) { SheetCellsChanged(R); };
  e.OnCellValidate = [this](int c, int r, std::string& v, bool& valid) { SheetCellValidate(c, r, v, valid); };
  e.OnClipboardBeforePasteCell = [this](int c, int r, std::string& v, bool& allow) {
    SheetClipboardBeforePasteCell(c, r, v, allow);
  };
  e.OnGetCellColor = [this](int r, int c, unsigned state, GB_TCellLook& look) {
    SheetGetCellColor(r, c, state, look);
  };
  e.OnGetAlignment = [this](int r, int c, GB_TCellAlignment& a) { SheetGetAlignment(r, c, a); };
  e.OnPainted = [this] {
    // Flat headers unless the colour style asks for 3-D ones.
    if (!CurrentColorStyle().ThreeD && Sheet->FixedGradientFrom != Sheet->FixedGradientTo) {
      // Making both colours equal also makes the condition above false at the next paint, so the
      // repaint asked for here happens once and does not repeat itself endlessly.
      Sheet->FixedGradientFrom = Sheet->FixedGradientTo;
      Sheet->InvalidateAll();
    }
  };
  e.OnEnter = [this] { SheetOnEnter(); };
  // Counterpart of SheetOnEnter, which switches the selection rectangle on again.
  e.OnExit = [this] { Sheet->ChangeOptions([](GB_TGridOptions& o) { o.SelectionRectangle = false; }); };
  e.OnButtonClick = [this](int c, int r) { SheetButtonClick(c, r); };
  e.OnCopy = [this] { CopyToClipboard(); };
  e.OnCut = [this] { CutToClipboard(); };
  e.OnPaste = [this] { PasteFromClipboard(); };
}

// Does nothing before the first InitVars, when there is no grid yet, and may be called repeatedly.
// Sheet itself keeps its value.
void GB_TADVGrid::UnbindGridEvents() {
  if (!Sheet) return;
  // Every handler points at this sheet; none may outlive it.
  Sheet->Events = GB_TGridEvents{};
  // The menu belongs to this object, so the grid must not keep a pointer to it. A menu that
  // someone else has put on the grid stays.
  if (PopupMenu && Sheet->PopupMenu() == PopupMenu.get()) Sheet->SetPopupMenu(nullptr);
}

// ---------------------------------------------------------------------------------------------------------
// Per-cell tables

void GBRowOutOfRange(int r) {
  throw plat::ERangeError("Row " + std::to_string(r) + " outside the sheet's rows (0.." +
                          std::to_string(GB_MaxGridRow) + ")");
}

// Row 0 and column 0, the headers, are valid indices too. Anything outside the table throws, so
// callers that may get such a cell must test the range first, as SheetCanEditCell does.
void GB_TADVGrid::CheckLockIndex(int r, int c) const {
  if (r < 0 || r > GB_MaxGridRow || c < 0 || c > GB_MaxSheetCol)
    throw plat::ERangeError("Cell (" + std::to_string(r) + ", " + std::to_string(c) +
                            ") outside the lock table (0.." + std::to_string(GB_MaxGridRow) + ", 0..255)");
}

bool GB_TADVGrid::LockedCells(int r, int c) const {
  CheckLockIndex(r, c);
  return locks_.Get(r, c) != 0;
}

// An empty block returns before the range check and is no error: ConstructTotalRow on a sheet with
// only column 0 asks for columns 1 to 0. For other blocks, checking the two corners covers every
// cell between them.
void GB_TADVGrid::SetLockedCells(int r1, int c1, int r2, int c2, bool locked) {
  if (r2 < r1 || c2 < c1) return;
  CheckLockIndex(r1, c1);
  CheckLockIndex(r2, c2);
  locks_.Set(r1, c1, r2, c2, locked ? 1 : 0);
}

// Changes the decimals alone and keeps the minimum, maximum and left digits of each cell. They are
// stored in one byte, hence the bound of 255.
void GB_TADVGrid::SetRDec(int r1, int c1, int r2, int c2, int rdec) {
  if (rdec < 0 || rdec > 255) throw plat::ERangeError("Decimals " + std::to_string(rdec) + " outside 0..255");
  limits_.ApplyToBlock(r1, c1, r2, c2, [rdec](GB_TCellLimits v) {
    v.RDec = static_cast<uint8_t>(rdec);
    return v;
  });
  Sheet->Invalidate({c1, r1, c2, r2});
}

// ---------------------------------------------------------------------------------------------------------
// Grid events

void GB_TADVGrid::SheetCellChanging(int, int, int, int, bool&) {}

// Header cells show their text as it is; the others are formatted with the decimals set for them
// by SetRDec or SetMinMaxLRDecValues.
void GB_TADVGrid::SheetGetFloatFormat(int ACol, int ARow, bool& IsFloat, std::string& FloatFormat) {
  if (ARow == 0 || ACol == 0) {
    IsFloat = false;
    return;
  }
  IsFloat = true;
  FloatFormat = GBDisplayFormat(RDec(ARow, ACol));
}

void GB_TADVGrid::SheetGetEditText(int ACol, int ARow, std::string& Value) {
  // Editing starts from what the user sees.
  Value = Sheet->DisplayText(ARow, ACol);
}

void GB_TADVGrid::SheetGetEditorType(int ACol, int ARow, GB_TEditorType& AEditor) {
  AEditor = ARow == 0 || ACol == 0 ? GB_TEditorType::edNormal : GB_TEditorType::edFloat;
}

// A minimum and maximum of 0 together mean that the cell has no limits. While Valid() runs it
// holds ValidFlag set, and an event arriving then is answered with a refusal and no second message
// box.
void GB_TADVGrid::SheetCellValidate(int ACol, int ARow, std::string&, bool& Valid) {
  if (MinAllowedVal(ARow, ACol) == 0 && MaxAllowedVal(ARow, ACol) == 0) return;
  if (ValidFlag) {
    Valid = false;
    return;
  }
  Valid = ValidateCell(ARow, ACol, GBReturnNumberRC(ARow, ACol));
}

void GB_TADVGrid::SheetGetCellColor(int, int, unsigned, GB_TCellLook& Look) {
  if (GBVariablesExist()) Look.FontName = GetGBFont();
}

void GB_TADVGrid::SheetGetAlignment(int ARow, int ACol, GB_TCellAlignment& Align) {
  Align.XOffset = 2;
  Align.YOffset = 2;
  Align.V = GB_TVAlign::Bottom;
  if (ACol == 0) {
    Align.H = GB_THAlign::Left;
    // SetRowText stores an indent only for an offset other than 0; rows without one keep the
    // general offset of 2.
    if (const GB_TIndentRow& indent = IndentRowText[ARow]; indent.On) Align.XOffset = indent.XOffset;
  } else {
    // A difference that has no percentage stands where its number would.
    Align.H = IsCellNumeric(ARow, ACol) || Sheet->Cell(ARow, ACol) == kNoDifference ? GB_THAlign::Right
                                                                                    : GB_THAlign::Left;
  }
}

// The range tests must stand before LockedCells, which throws for a cell outside the lock table.
void GB_TADVGrid::SheetCanEditCell(int ARow, int ACol, bool& CanEdit) {
  CanEdit =
      ARow != 0 && ACol != 0 && ARow <= GB_MaxGridRow && ACol <= GB_MaxSheetCol && !LockedCells(ARow, ACol);
}

// SheetEndEdit runs first, so that values it may change are included in the totals. The editing
// operations below call this method themselves once they have written their cells.
void GB_TADVGrid::SheetCellsChanged(const GB_TGridRect&) {
  SheetEndEdit();
  ReCalcGrid();
}

void GB_TADVGrid::SheetOnEnter() {
  Sheet->ChangeOptions([](GB_TGridOptions& o) { o.SelectionRectangle = true; });
  if (Form) Form->SheetActivated(*this);
}

void GB_TADVGrid::SheetButtonClick(int, int) {}

// The colour is taken from the header gradient at the time of the call: its end colour for style
// 1, its start colour for the others. UnLockCells paints such cells white again.
void GB_TADVGrid::LockCellsWithColor(int r1, int c1, int r2, int c2, bool Color) {
  if (r2 < r1 || c2 < c1) return;
  SetLockedCells(r1, c1, r2, c2, true);
  if (Color)
    Sheet->SetCellColor(r1, c1, r2, c2,
                        CurrentColorStyle().Style == 1 ? Sheet->FixedGradientTo : Sheet->FixedGradientFrom);
}

// ---------------------------------------------------------------------------------------------------------
// Validation

bool GB_TADVGrid::Valid() {
  // Keeps ValidFlag set until the method returns, on every path, which silences SheetCellValidate
  // while ValidateCell moves the focus and shows its message.
  GB_TFlagScope validating(ValidFlag);
  // The total row is computed and not entered, so it is left out. This relies on it being the last
  // row.
  const int lastRow = TotalRow != 0 ? GetMaxRow() - 1 : GetMaxRow();
  const int lastCol = GetMaxCol();
  for (int r = 1; r <= lastRow; ++r)
    for (int c = 1; c <= lastCol; ++c) {
      if (LockedCells(r, c)) continue;
      const GB_TCellLimits& lim = limits_.Get(r, c);
      if (lim.Max == 0) continue;
      const double v = GBReturnNumberRC(r, c);
      // Written as a negated range test so that a NaN, for which both comparisons are false,
      // counts as outside. The first bad cell ends the check, so the user gets one message at a
      // time.
      if (!(lim.Min <= v && v <= lim.Max) && !ValidateCell(r, c, v)) return false;
    }
  return true;
}

// Puts the limits, with the cell's own number of digits, between language strings, followed by the
// title and the row's label. The title is trimmed in place, so the member itself changes.
std::string GB_TADVGrid::RangeMessage(int r, int c) {
  const GB_TCellLimits& lim = limits_.Get(r, c);
  std::string msg = GetStr(144) + " " + Trimmed(plat::FormatFixed(lim.Min, lim.LDec, lim.RDec)) + " " +
                    GetStr(2163) + " " + Trimmed(plat::FormatFixed(lim.Max, lim.LDec, lim.RDec)) + " " +
                    GetStr(145);
  Title = Trimmed(Title);
  if (!Title.empty()) msg += " " + Title;
  msg += " " + Trimmed(Sheet->Cell(r, 0));
  return CutChars(msg, 255);
}

// Both bounds are inclusive. A cell without limits has 0 and 0, against which a 5 would be
// refused, so callers must sort such cells out first. On failure the cell is focused before the
// message opens.
bool GB_TADVGrid::ValidateCell(int r, int c, double Value) {
  const GB_TCellLimits& lim = limits_.Get(r, c);
  if (lim.Min <= Value && Value <= lim.Max) return true;
  const std::string msg = RangeMessage(r, c);
  GBSetActiveCell(r, c);
  // Every module's sheets share this check: a caption that names no module.
  GBMessageDlg(msg, GetStr(4987), GB_mkOk);
  return false;
}

// ---------------------------------------------------------------------------------------------------------
// Cell access

int GB_TADVGrid::GetMaxCol() const {
  // The index of the last column, not a count: with 4 columns, the row labels included, it is 3.
  // SetMaxCol, GetMaxRow and SetMaxRow count in the same way.
  return Sheet->ColCount() - 1;
}

void GB_TADVGrid::SetMaxCol(int c) {
  Sheet->SetColCount(c + 1);
}

int GB_TADVGrid::GetMaxRow() const {
  return Sheet->RowCount() - 1;
}

void GB_TADVGrid::SetMaxRow(int r) {
  Sheet->SetRowCount(r + 1);
}

void GB_TADVGrid::SetColText(int c, const std::string& s) {
  Sheet->SetCell(0, c, s);
}

void GB_TADVGrid::SetColText(int c, const std::string& s, int id) {
  SetColText(c, s);
  colId[c] = id;
}

void GB_TADVGrid::SetRowText(int r, const std::string& s) {
  Sheet->SetCell(r, 0, s);
}

void GB_TADVGrid::SetRowText(int r, const std::string& s, int xoffset, int id) {
  SetRowText(r, s);
  if (xoffset != 0) IndentRowText.Set(r, {xoffset, true});
  RowId.Set(r, id);
}

void GB_TADVGrid::GetRowText(int r, std::string& s, size_t maxLen) const {
  s = CutChars(Sheet->Cell(r, 0), maxLen);
}

void GB_TADVGrid::SetTopLeftText(const std::string& S) {
  Sheet->SetCell(0, 0, S);
}

void GB_TADVGrid::GBSetNumberRC(int r, int c, double Value) {
  Sheet->SetFloat(r, c, Value);
}

double GB_TADVGrid::GBReturnNumberRC(int r, int c) const {
  return Sheet->Float(r, c);
}

// Text is limited to 255 on the way in, and GBGetTextRC caps its result likewise even if a larger
// maxLen is asked for.
void GB_TADVGrid::GBSetTextRC(int r, int c, const std::string& Value) {
  Sheet->SetCell(r, c, CutChars(Value, 255));
}

void GB_TADVGrid::GBGetTextRC(int r, int c, std::string& s, size_t maxLen) const {
  s = CutChars(Sheet->Cell(r, c), std::min<size_t>(maxLen, 255));
}

// Parameters come row first, but the grid's rectangle is built as left, top, right, bottom, so the
// columns go first inside the braces. The same holds for the other rectangles built here.
void GB_TADVGrid::GBSetSelection(int r1, int c1, int r2, int c2) {
  Sheet->SetSelection({c1, r1, c2, r2});
}

void GB_TADVGrid::GBGetSelection(int& r1, int& c1, int& r2, int& c2) const {
  const GB_TGridRect s = Sheet->Selection();
  r1 = s.Top;
  c1 = s.Left;
  r2 = s.Bottom;
  c2 = s.Right;
}

void GB_TADVGrid::GBSetActiveCell(int r, int c) {
  Sheet->FocusCell(r, c);
}

void GB_TADVGrid::GBGetActiveCell(int& r, int& c) const {
  r = Sheet->Row();
  c = Sheet->Col();
}

// Does not go through InitVars: limits, locks and TotalRow are not reset here, so a caller whose
// new table differs in these has to set them.
void GB_TADVGrid::GBInitTable() {
  GB_TGridUpdate update(*Sheet);
  // Every caller draws a new table into the grid: a merge left from the table before would hide cells of
  // the new one or span them wrongly. The split paints the cells it frees white; the colours go too, so
  // that no white patch is left in the new table's header.
  GBSplitAllCells();
  Sheet->SetCellColor(0, 0, GB_MaxGridRow, std::numeric_limits<int>::max(), GB_clNone);
  Sheet->ClearCells();
  Setup();
}

// Writes real zeros, whereas ClearData leaves the cells empty. The difference counts later:
// AddDiffCol skips a row whose two values are empty but gives one with two zeros a difference of
// 0. Neither method looks at locks or recalculates totals.
void GB_TADVGrid::ZeroValues(int r1, int c1, int r2, int c2) {
  GB_TGridUpdate update(*Sheet);
  for (int r = r1; r <= r2; ++r)
    for (int c = c1; c <= c2; ++c) GBSetNumberRC(r, c, 0);
}

void GB_TADVGrid::ClearData(int r1, int c1, int r2, int c2) {
  GB_TGridUpdate update(*Sheet);
  for (int r = r1; r <= r2; ++r)
    for (int c = c1; c <= c2; ++c) Sheet->SetCell(r, c, std::string());
}

bool GB_TADVGrid::IsCellNumeric(int r, int c) const {
  return Sheet->IsNumeric(r, c);
}

void GB_TADVGrid::SetCellBackColor(int r1, int c1, int r2, int c2, GB_TColor Color) {
  if (r2 < r1 || c2 < c1) return;
  Sheet->SetCellColor(r1, c1, r2, c2, Color);
}

void GB_TADVGrid::UnLockCells(int r1, int c1, int r2, int c2) {
  if (r2 < r1 || c2 < c1) return;
  SetLockedCells(r1, c1, r2, c2, false);
  Sheet->SetCellColor(r1, c1, r2, c2, GB_clWhite);
}

// The digits are stored in single bytes, where 256 would wrap to 0, so values outside 0..255 are
// rejected. Passing 0 for both MinVal and MaxVal leaves the cell without limits.
void GB_TADVGrid::SetMinMaxLRDecValues(double MinVal, double MaxVal, int Ld, int Rd, int Row, int Col) {
  if (Row < 0 || Row > GB_MaxGridRow || Col < 0 || Col > GB_MaxSheetCol || Ld < 0 || Ld > 255 || Rd < 0 ||
      Rd > 255)
    throw plat::ERangeError("SetMinMaxLRDecValues: row " + std::to_string(Row) + ", column " +
                            std::to_string(Col) + ", digits " + std::to_string(Ld) + "/" +
                            std::to_string(Rd) + " out of range");
  limits_.SetRange(Row, Col, {MinVal, MaxVal, static_cast<uint8_t>(Ld), static_cast<uint8_t>(Rd)});
}

void GB_TADVGrid::HideCol(int c, bool Hide) {
  Sheet->HideCol(c, Hide);
}

// ---------------------------------------------------------------------------------------------------------
// Editing operations

void GB_TADVGrid::Duplicate() {
  // In a single column the top value is copied downwards. In a wider selection each row copies its
  // leftmost value to the right, so rows 2 to 4 of columns 1 to 3 fill columns 2 and 3 from column
  // 1.
  const GB_TGridRect s = Sheet->Selection();
  GB_TGridUpdate update(*Sheet);
  if (s.Top > 0 && s.Left > 0 && s.Bottom > 0 && s.Right > 0) {
    if (s.Left == s.Right) {
      if (IsCellNumeric(s.Top, s.Left)) {
        const double v = GBReturnNumberRC(s.Top, s.Left);
        for (int r = s.Top + 1; r <= s.Bottom; ++r)
          if (!LockedCells(r, s.Left)) GBSetNumberRC(r, s.Left, v);
      }
    } else {
      for (int r = s.Top; r <= s.Bottom; ++r) {
        // A row whose first cell holds no number is skipped, and its other cells keep their
        // contents.
        if (!IsCellNumeric(r, s.Left)) continue;
        const double v = GBReturnNumberRC(r, s.Left);
        for (int c = s.Left + 1; c <= s.Right; ++c)
          if (!LockedCells(r, c)) GBSetNumberRC(r, c, v);
      }
    }
  }
  // The selection shrinks to its bottom right cell, but the change is reported for the whole
  // block, which s still holds.
  GBSetSelection(s.Bottom, s.Right, s.Bottom, s.Right);
  SheetCellsChanged(s);
  Sheet->RequestFocus();
}

void GB_TADVGrid::Interpolate() {
  // Fills the cells between the two ends of the selection in equal steps and keeps the ends. With
  // 10 in row 2 and 30 in row 6 the step is 20 / 4 = 5, giving 15, 20 and 25.
  const GB_TGridRect s = Sheet->Selection();
  if (s.Top < 1 || s.Left < 1 || s.Bottom < 1 || s.Right < 1) return;
  GB_TGridUpdate update(*Sheet);
  if (s.Left == s.Right) {
    if (!LockedCells(s.Top, s.Left) && !LockedCells(s.Bottom, s.Left)) {
      const double a = GBReturnNumberRC(s.Top, s.Left);
      const double b = GBReturnNumberRC(s.Bottom, s.Left);
      // For a single selected cell this loop has no passes, so the division by Bottom - Top, which
      // would be 0, is not reached.
      for (int r = s.Top + 1; r <= s.Bottom - 1; ++r)
        if (!LockedCells(r, s.Left)) GBSetNumberRC(r, s.Left, a + (b - a) / (s.Bottom - s.Top) * (r - s.Top));
    }
  } else {
    for (int r = s.Top; r <= s.Bottom; ++r) {
      if (!IsCellNumeric(r, s.Left) || !IsCellNumeric(r, s.Right)) continue;
      const double a = GBReturnNumberRC(r, s.Left);
      const double b = GBReturnNumberRC(r, s.Right);
      for (int c = s.Left + 1; c <= s.Right - 1; ++c)
        if (!LockedCells(r, c)) GBSetNumberRC(r, c, a + (b - a) / (s.Right - s.Left) * (c - s.Left));
    }
  }
  GBSetSelection(s.Bottom, s.Right, s.Bottom, s.Right);
  SheetCellsChanged(s);
  Sheet->RequestFocus();
}

void GB_TADVGrid::Normalize() {
  // The total row is no part of the data: scaling it as well would count each value twice.
  // SheetCellsChanged sums it afresh at the end.
  const int lastRow = TotalRow != 0 ? GetMaxRow() - 1 : GetMaxRow();
  const int lastCol = GetMaxCol();
  // Nothing at all while a number lies outside its limits (cells without limits are not checked).
  for (int r = 1; r <= lastRow; ++r)
    for (int c = 1; c <= lastCol; ++c) {
      const auto v = GBCellNumber(Sheet->Cell(r, c));
      if (!v) continue;
      const GB_TCellLimits& lim = limits_.Get(r, c);
      // Returns before anything is written, so the sheet is either normalised as a whole or left
      // untouched.
      if ((lim.Min != 0 || lim.Max != 0) && (*v < lim.Min || *v > lim.Max)) return;
    }
  GB_TGridUpdate update(*Sheet);
  for (int c = 1; c <= lastCol; ++c) {
    double lockedSum = 0;
    double freeSum = 0;
    bool anyLocked = false;
    bool above1 = false;
    for (int r = 1; r <= lastRow; ++r) {
      const auto v = GBCellNumber(Sheet->Cell(r, c));
      if (!v) continue;
      // One value above 1 makes the column count as percentages with a target of 100; otherwise
      // the target is 1. So 20 and 30 become 40 and 60, while 0.2 and 0.3 become 0.4 and 0.6.
      if (*v > 1) above1 = true;
      if (LockedCells(r, c)) {
        lockedSum += *v;
        anyLocked = true;
      } else {
        freeSum += *v;
      }
    }
    const double target = above1 ? 100 : 1;
    // Locked cells keep their values: the unlocked ones make up the rest of the target. A column whose
    // locked cells alone exceed it is left as it is.
    const double rest = target - lockedSum;
    // With 40 locked and 10 and 20 free, the rest is 60 and the factor 60 / 30 = 2, giving 20 and
    // 40. With 120 locked the rest is -20 and the column is skipped.
    if (anyLocked && rest < 0) continue;
    const double sum = anyLocked ? freeSum : freeSum + lockedSum;
    // A sum of 0 would divide by zero; the factor 0 then sets the unlocked numbers to 0.
    const double factor = sum == 0 ? 0 : (anyLocked ? rest : target) / sum;
    for (int r = 1; r <= lastRow; ++r) {
      if (LockedCells(r, c)) continue;
      if (const auto v = GBCellNumber(Sheet->Cell(r, c))) GBSetNumberRC(r, c, *v * factor);
    }
  }
  SheetCellsChanged({1, 1, lastCol, lastRow});
}

// Mult is a float, so a factor such as 0.1 carries only float precision into the double product:
// 100 becomes about 10.00000015.
void GB_TADVGrid::Multiply(float Mult) {
  const GB_TGridRect s = Sheet->Selection();
  if (s.Top <= 0 || s.Left <= 0 || s.Bottom <= 0 || s.Right <= 0) return;
  GB_TGridUpdate update(*Sheet);
  for (int r = s.Top; r <= s.Bottom; ++r)
    for (int c = s.Left; c <= s.Right; ++c)
      if (!LockedCells(r, c)) GBSetNumberRC(r, c, GBReturnNumberRC(r, c) * Mult);
  GBSetSelection(s.Top, s.Left, s.Top, s.Left);
  SheetCellsChanged(s);
}

// ---------------------------------------------------------------------------------------------------------
// Total row and difference column

void GB_TADVGrid::ConstructTotalRow() {
  // Call this when the data rows are complete, because Valid and Normalize take the last row for
  // the total row. The sums appear with the next ReCalcGrid; only the columns present now are
  // locked.
  SetMaxRow(GetMaxRow() + 1);
  const int r = GetMaxRow();
  SetRowText(r, GetStr(309));
  TotalRow = r;
  SetLockedCells(r, 1, r, GetMaxCol(), true);
}

// TotalRow must not be 0, or the sums would land in the header row; ReCalcGrid tests that.
void GB_TADVGrid::CalcTotalRow() {
  const int lastCol = GetMaxCol();
  if (lastCol < 1) return;
  GB_TGridUpdate update(*Sheet);
  const bool anyMerged = !Sheet->Spans().empty();
  for (int c = 1; c <= lastCol; ++c) {
    double sum = 0;
    for (int r = 1; r <= TotalRow - 1; ++r) {
      // Merged cells add nothing to the sum, whatever they hold. The spans are looked up once
      // beforehand, so a sheet without merges skips this query for each cell.
      if (anyMerged && Sheet->IsMerged(r, c)) continue;
      sum += GBReturnNumberRC(r, c);
    }
    GBSetNumberRC(TotalRow, c, sum);
  }
}

void GB_TADVGrid::ReCalcGrid() {
  if (TotalRow != 0) CalcTotalRow();
}

void GB_TADVGrid::AddDiffCol() {
  // Works only on a sheet with exactly two value columns, so a second call, which finds three,
  // changes nothing.
  if (GetMaxCol() != 2) return;
  GB_TGridUpdate update(*Sheet);
  SetMaxCol(3);
  SetColText(3, GetStr(1497));
  for (int r = 1; r <= GetMaxRow(); ++r) {
    // Values left empty (not estimated) have no difference either.
    if (Sheet->Cell(r, 1).empty() && Sheet->Cell(r, 2).empty()) continue;
    const double a = GBReturnNumberRC(r, 1);
    const double b = GBReturnNumberRC(r, 2);
    // Against 0 there is no percentage: a 0 would read as "no difference".
    if ((a == 0) != (b == 0)) {
      GBSetTextRC(r, 3, kNoDifference);
      continue;
    }
    double d = 0;
    if (a != 0 && b != 0) {
      const double change = (b - a) / a * 100;
      const double diff = (a - b) / a * 100;
      // For 200 and 150 the change is -25 and the cell shows 25. Changes below 0.01 percent, such
      // as 10000 to 10000.5, and results that overflow to infinity leave the 0, as do two zeros.
      if (std::isfinite(change) && std::isfinite(diff) && std::fabs(change) >= 0.01) d = diff;
    }
    GBSetNumberRC(r, 3, d);
  }
}
