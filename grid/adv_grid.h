#pragma once
// GB_TADVGrid: the grid sheet base under every input sheet and output table of every module.
//
// A sheet is bound to one GridData (grid/grid_data.h), the grid its form shows through a grid view
// (ui/grid_view.h), and adds what the grid lacks: per-cell limits, digits and locks, validation with a
// message, duplicate, interpolate, normalise and multiply, a total row, a difference column, the pop-up
// menu, the clipboard with its paste check, copy all, printing, source notes and the layout operations
// (column widths from the number format, word-wrapped labels, merged headers, fixed rows and columns,
// the read-only output-table look).
//
// ------------------------------------------------------------------------------------------------------
// How to build a sheet
//
//   class QM_TTFRSheet : public GB_TADVGrid {
//   public:
//     void Setup() override {
//       GB_TADVGrid::Setup();                  // options, events, number format: always first
//       SetMaxRow(1);                          // rows 0..1 (row 0: column titles)
//       SetMaxCol(FinalIndex);                 // columns 0..FinalIndex (column 0: row labels)
//       SetRowText(1, GetStr(kTFRLabelText));
//       for (int t = 1; t <= FinalIndex; ++t) SetColText(t, std::to_string(FirstYear + t - 1));
//       SetMinMaxLRDecValues(0, 20, 2, 2, 0, 0);  // row 0 / column 0 = every row / every column
//     }
//     void SetSSData() override {              // data object -> cells
//       for (int t = 1; t <= FinalIndex; ++t) GBSetNumberRC(1, t, GetQMTFR(Proj, t));
//     }
//     void GetSSData() override {              // cells -> data object (only after Valid())
//       for (int t = 1; t <= FinalIndex; ++t) SetQMTFR(Proj, t, GBReturnNumberRC(1, t));
//     }
//   };
//
//   // In the form, which owns the view (and so the grid) and the sheet:
//   tfrSheet_ = std::make_unique<QM_TTFRSheet>();
//   tfrSheet_->Create(tfrView_->Data(), p, GetStr(kTFRTitleText), this);  // Setup, SetSSData, ReCalcGrid,
//   widths, size
//   ...
//   on OK: if (tfrSheet_->Valid()) tfrSheet_->GetSSData();
//
// Construction is two-phase: the C++ constructor only makes an empty object, and Create (editor sheets) or
// CreateTable (output tables and selection lists) then runs the virtual set-up steps, so a descendant's
// overrides run. A descendant with extra links (another sheet, a sex) sets its fields before calling
// Create, typically in a Create of its own that ends by calling GB_TADVGrid::Create.
//
// An output table is made with CreateTable, filled by its display routine (SetMaxCol, SetColText,
// SetTableFormat_bk, SetRowText, GBMergeCells, GBSetNumberRC, SetMaxRow) and finished with
// SetTableDefaults, which fits the columns and makes it read-only.
//
// Override what your sheet needs; the virtual operations keep the slot order of the original program
// (the grid events first, then the sheet operations). Call the base first in Setup, InitVars, Valid,
// SheetGetAlignment and SheetGetCellColor.
//
// Per-cell tables cover every row a grid stores: rows 0..GB_MaxGridRow (locks, row ids, wrapped and indented
// labels) or 1..GB_MaxGridRow (limits and digits), and columns 0..255; an index outside raises
// plat::ERangeError, as reading a number from a cell holding other text raises plat::EConvertError. An output
// table may so be as long as its display needs. Cell limits: minimum and maximum both 0 = no limits;
// maximum 0 = Valid skips the cell. The tables are sparse: whole ranges and blocks cost a few bytes, whatever
// the sheet's size.
//
// Ownership: the form owns the grid (through its view) and the sheet, and frees the sheet first; the sheet
// unbinds its events from the grid when it is freed. Everything runs on the user-interface thread.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "grid/cell_limits.h"
#include "grid/cell_runs.h"
#include "grid/grid_data.h"
#include "grid/grid_popup.h"
#include "grid/sheet_form.h"
#include "platform/core/array.h"

// The rows the sheets of the original program had. The per-cell tables reach further (GB_MaxGridRow); a
// display that still refuses a longer table names this bound.
constexpr int GB_MaxSheetRow = 2000;
// Bound of the per-cell tables' columns.
constexpr int GB_MaxSheetCol = 255;

// Raises the range error of a row outside 0..GB_MaxGridRow.
[[noreturn]] void GBRowOutOfRange(int r);

// Values kept per row (rows 0..GB_MaxGridRow), grown as rows are set: a row never set reads the default.
// A row outside raises plat::ERangeError.
template <typename T>
class GB_TRowValues {
public:
  const T& operator[](int r) const {
    Check(r);
    return r < static_cast<int>(values_.size()) ? values_[static_cast<size_t>(r)] : none_;
  }
  void Set(int r, const T& v) {
    Check(r);
    if (r >= static_cast<int>(values_.size())) values_.resize(static_cast<size_t>(r) + 1, none_);
    values_[static_cast<size_t>(r)] = v;
  }
  // Every row back to the default.
  void Clear() { values_.clear(); }

private:
  static void Check(int r) {
    if (r < 0 || r > GB_MaxGridRow) GBRowOutOfRange(r);
  }
  T none_{};
  std::vector<T> values_;
};

// Sets a flag for a scope and clears it however the scope ends.
class GB_TFlagScope {
public:
  explicit GB_TFlagScope(bool& flag) : flag_(flag) { flag_ = true; }
  ~GB_TFlagScope() { flag_ = false; }
  GB_TFlagScope(const GB_TFlagScope&) = delete;
  GB_TFlagScope& operator=(const GB_TFlagScope&) = delete;

private:
  bool& flag_;
};

// A merge made through the sheet: ColSpan columns from (row, Col), one row high when merged again.
struct TMergeCellRec {
  int Col = 0;
  int row = 0;
  int Spanx = 0;
  bool operator==(const TMergeCellRec&) const = default;
};

// A row whose label wraps after every WordsPerLine words.
struct GB_TWordWrapRow {
  int WordsPerLine = 0;
  bool On = false;
};

// A row label drawn XOffset pixels from the left edge.
struct GB_TIndentRow {
  int XOffset = 2;
  bool On = false;
};

// The items of a sheet's pop-up menu, by index.
enum GB_TSheetPopupItem : int {
  GB_piCut = 0,
  GB_piCopy = 1,
  GB_piPaste = 2,
  GB_piDecimalLess = 4,
  GB_piDecimalMore = 5,
  GB_piCopyAll = 7,
  GB_piDuplicate = 9,
  GB_piInterpolate = 10,
  GB_piNormalize = 11,
  GB_piSource = 13,
  GB_piSheetItemCount = 14
};

class GB_TADVGrid {
public:
  GB_TADVGrid();
  virtual ~GB_TADVGrid();
  GB_TADVGrid(const GB_TADVGrid&) = delete;
  GB_TADVGrid& operator=(const GB_TADVGrid&) = delete;

  // ---- construction (two-phase) ------------------------------------------------------------------------
  // Editor sheets: InitVars, Setup, SetSSData, ReCalcGrid, AdjustColWidthsByDataFormat, GB_AdjustSheetSize.
  void Create(GridData& S, int p, const std::string& T, GB_ISheetForm* F);
  // Output tables and selection lists: InitVars and Setup only; the caller fills the table.
  void CreateTable(GridData& S, int p, GB_ISheetForm* F);

  // ---- fields ------------------------------------------------------------------------------------------
  int Proj = 0;                                      // projection slot 1..10 whose data the sheet shows
  GB_ISheetForm* Form = nullptr;                     // the owning form (may be nullptr in tools and tests)
  GridData* Sheet = nullptr;                         // the grid; owned by the form
  std::unique_ptr<GB_TPopupMenu> PopupMenu;          // the sheet's pop-up menu (SetupPopupMenu)
  std::string Title;                                 // shown in the range message
  int TotalRow = 0;                                  // 0 = no total row, else its row index
  bool DataChanged = false;                          // for descendants
  bool AllowDeletes = false;                         // for descendants
  GB_TRowValues<int32_t> RowId;                      // id recorded with a row label
  plat::Array<int32_t> colId{0, GB_MaxSheetCol, 0};  // id recorded with a column header
  GB_TRowValues<GB_TWordWrapRow> WordWrappedRows;
  GB_TRowValues<GB_TIndentRow> IndentRowText;
  plat::Array<int32_t> GBColWidths{0, GB_MaxSheetCol, 0};  // fixed column widths; 0 = by data format
  std::vector<TMergeCellRec> MergedCells;                  // merges made through the sheet
  std::vector<std::string> SourceList;                     // source notes, one line each
  bool ValidFlag = false;                                  // true while Valid runs

  // ---- per-cell tables ---------------------------------------------------------------------------------
  // Locked: neither edited nor pasted into nor changed by the editing operations. Rows 0..GB_MaxGridRow.
  bool LockedCells(int r, int c) const;
  void SetLockedCells(int r1, int c1, int r2, int c2, bool locked);
  // Limits and digits. Rows 1..GB_MaxGridRow.
  const GB_TCellLimits& CellLimits(int r, int c) const { return limits_.Get(r, c); }
  double MinAllowedVal(int r, int c) const { return limits_.Get(r, c).Min; }
  double MaxAllowedVal(int r, int c) const { return limits_.Get(r, c).Max; }
  int LDec(int r, int c) const { return limits_.Get(r, c).LDec; }
  int RDec(int r, int c) const { return limits_.Get(r, c).RDec; }
  // One cell's limits, column 0 included.
  void SetCellLimits(int r, int c, const GB_TCellLimits& v) { limits_.SetCell(r, c, v); }
  // Decimals shown in a block of cells (0..255).
  void SetRDec(int r1, int c1, int r2, int c2, int rdec);

  // ---- virtual operations, in slot order ---------------------------------------------------------------
  // Grid events (bound to the grid in Setup).
  virtual void SheetCellChanging(int OldRow, int OldCol, int NewRow, int NewCol, bool& Allow);
  virtual void SheetGetFloatFormat(int ACol, int ARow, bool& IsFloat, std::string& FloatFormat);
  // Float format of the copy grids of copy all and print (k title rows inserted above the sheet's rows).
  virtual void CopyGetFloatFormat(int ACol, int ARow, bool& IsFloat, std::string& FloatFormat);
  virtual void SheetGetEditText(int ACol, int ARow, std::string& Value);
  virtual void SheetGetEditorType(int ACol, int ARow, GB_TEditorType& AEditor);
  virtual void SheetCellValidate(int ACol, int ARow, std::string& Value, bool& Valid);
  virtual void SheetGetCellColor(int ARow, int ACol, unsigned AState, GB_TCellLook& Look);
  virtual void SheetGetAlignment(int ARow, int ACol, GB_TCellAlignment& Align);
  virtual void SheetCanEditCell(int ARow, int ACol, bool& CanEdit);
  // The paste check of one cell.
  virtual void SheetClipboardBeforePasteCell(int ACol, int ARow, std::string& Value, bool& Allow);
  // Cells changed (an edit, a paste, the editing operations): SheetEndEdit, then ReCalcGrid.
  virtual void SheetCellsChanged(const GB_TGridRect& R);
  // The grid got the focus: selection rectangle on, the form told (SheetActivated).
  virtual void SheetOnEnter();
  virtual void SheetButtonClick(int ACol, int ARow);
  // Sheet operations.
  virtual void InitVars(GridData& S, int p, const std::string& T, GB_ISheetForm* F);
  virtual void Setup();
  virtual void LockCellsWithColor(int r1, int c1, int r2, int c2, bool Color);
  virtual void SetSSData() {}
  virtual void GetSSData() {}
  virtual bool Valid();
  virtual void Duplicate();
  virtual void Interpolate();
  virtual void PasteFromClipboard();
  virtual void AdjustColWidthsByDataFormat();
  virtual void ConstructTotalRow();
  virtual void CalcTotalRow();
  virtual void ReCalcGrid();
  virtual void SheetEndEdit() {}

  // ---- cell access (block operations take inclusive bounds and do nothing when r2 < r1 or c2 < c1) -----
  void GetMaxCol(int& c) const { c = GetMaxCol(); }
  int GetMaxCol() const;  // last column index
  void SetMaxCol(int c);  // column count := c + 1
  void GetMaxRow(int& r) const { r = GetMaxRow(); }
  int GetMaxRow() const;
  void SetMaxRow(int r);
  void SetColText(int c, const std::string& s);
  void SetColText(int c, const std::string& s, int id);  // also colId[c] := id
  void SetRowText(int r, const std::string& s);
  // Also RowId[r] := id, and an xoffset other than 0 indents the label by that many pixels.
  void SetRowText(int r, const std::string& s, int xoffset, int id);
  // The label of row r, cut to maxLen characters.
  void GetRowText(int r, std::string& s, size_t maxLen = 255) const;
  void SetTopLeftText(const std::string& S);
  void GBSetNumberRC(int r, int c, double Value);  // stored with 5 decimals
  void GBGetNumberRC(int r, int c, double& Value) const { Value = GBReturnNumberRC(r, c); }
  double GBReturnNumberRC(int r, int c) const;
  void GBSetTextRC(int r, int c, const std::string& Value);  // cut to 255 characters
  void SetTextRC(int r, int c, const std::string& s) { GBSetTextRC(r, c, s); }
  void GBGetTextRC(int r, int c, std::string& s, size_t maxLen = 255) const;
  void GBSetSelection(int r1, int c1, int r2, int c2);
  void GBGetSelection(int& r1, int& c1, int& r2, int& c2) const;
  void GBSetActiveCell(int r, int c);
  void GBGetActiveCell(int& r, int& c) const;
  // Makes the grid a new, empty table: splits the merged cells (GBSplitAllCells), drops the cells' colours,
  // empties every cell and runs Setup again.
  void GBInitTable();
  void ZeroValues(int r1, int c1, int r2, int c2);
  void ClearData(int r1, int c1, int r2, int c2);
  bool IsCellNumeric(int r, int c) const;
  void SetCellBackColor(int r1, int c1, int r2, int c2, GB_TColor Color);
  // Unlocks the block and paints it white.
  void UnLockCells(int r1, int c1, int r2, int c2);
  // Row 0 = every row, Col 0 = columns 1..255. Rows outside 0..GB_MaxGridRow, columns outside 0..255 and
  // digits outside 0..255 raise plat::ERangeError.
  void SetMinMaxLRDecValues(double MinVal, double MaxVal, int Ld, int Rd, int Row, int Col);
  void HideCol(int c, bool Hide);
  // True when Value lies within the cell's limits; otherwise shows the range message (caption text 4987)
  // with the focus on the cell and answers false.
  bool ValidateCell(int r, int c, double Value);
  // The message ValidateCell shows for cell (r, c), cut to 255 characters.
  std::string RangeMessage(int r, int c);
  // Scales each column of the data area to 100 (or to 1 when no value exceeds 1); locked cells keep their
  // values and the unlocked ones make up the rest. Nothing when a number lies outside its limits.
  void Normalize();
  void Multiply(float Mult);
  // Sheets of two data columns (comparisons): adds column 3, the difference of column 2 to column 1 in
  // percent of column 1; 0 below 0.01 % or where both are 0, and a dash (kNoDifference, no number) where
  // only one of them is 0.
  void AddDiffCol();
  static constexpr const char* kNoDifference = "\u2013";

  // ---- pop-up menu, clipboard, printing, source notes --------------------------------------------------
  // Builds the pop-up menu (the 14 sheet items, then the form's items) and hands it to the grid.
  void SetupPopupMenu();
  // Enables or disables one item of the menu.
  void EnablePopupItem(int index, bool enabled);
  // Copies the selection (merged cells split meanwhile, so each text lands in its own cell).
  void CopyToClipboard();
  void CutToClipboard();
  // The whole sheet with the form's caption in a first line.
  void GBCopyAll();
  // Prints the sheet below a title block (GBPrintTitleBlock: the files and titles of the projections the
  // form shows, else of the sheet's projection, and the form's caption). Header and Footer are the page
  // header and footer; the form's notes (SheetFormNotes, wrapped) and then the DesList lines are printed
  // below the table.
  void PrintSheet(const std::string& header, const std::string& footer,
                  const std::vector<std::string>* DesList = nullptr);
  // The decimals of every cell of the selection one lower (never below 0) or one higher.
  void DecimalsLess();
  void DecimalsMore();
  // Edits the source notes in the notes dialog (caption text 1764).
  void EditSource();
  // The copy made for copy all (1 title row) and printing (4 title rows); exposed for tests.
  void BuildCopyGrid(GridData& copy, int titleRows);

  // ---- layout --------------------------------------------------------------------------------------------
  // Shrinks the grid's control to what its cells need (never enlarges it).
  void GB_AdjustSheetSize();
  void SetWordWrappedRows(int r, int count);
  void SetGBColWidth(int c, int Value);
  void SetFixedRows(int r);
  void SetFixedCols(int c);
  void GBMergeCells(int r, int c, int spany, int spanx);
  void ReMergeCells();
  void GBSplitAllCells();
  // A filled output table becomes read-only with fitted columns.
  void SetTableDefaults();
  void LockEditor(bool lock);
  // Digits and limits of rows row1..row2 (all columns) from a number mask ("###,###,##0.00": 9 and 2).
  void SetTableFormat_bk(int row1, int col1, int row2, int col2, const std::string& Mask);

protected:
  // The number of title rows above the sheet's rows in the copy grid being formatted (CopyGetFloatFormat).
  int CopyTitleRows = 0;
  // Binds the grid's events to this sheet's handlers; Destroy unbinds them.
  void BindGridEvents();
  void UnbindGridEvents();

private:
  GB_TCellRuns<uint8_t> locks_;
  GB_TCellLimitTable limits_;
  void CheckLockIndex(int r, int c) const;
  void LockAllDataCells(bool locked);
  void EnableEditItems(bool enabled);
};

// The position (from 1) of the n-th occurrence of ch in s, counting positions 1..length - 1 only (the
// last character never counts); 0 when there are fewer, and for n = 0.
int PosOfNthChar(char ch, const std::string& s, int n);
// s cut after every n-th blank (the blank dropped); the longest piece, the first on a tie; s itself when
// it has no such blank.
void LongestWordGroup(const std::string& s, int n, std::string& longest);

// The lines of the title block above a printed table: the files (text 1438) and the titles (text 1455) of
// the projections the table shows, in their order and separated by semicolons, then the display's caption
// (text 1533). Slots that hold no open projection are left out.
std::vector<std::string> GBPrintTitleBlock(const std::vector<int>& projections, const std::string& caption);

// The description lines a display's printout carries under its table: for each of projections 1..count,
// its title (text 343) and its file's name (text 344), a blank line, then what `more` adds for it (its
// source notes). What the page says under its values is not among them: PrintSheet prints the page's
// notes (SheetFormNotes) itself, once.
std::vector<std::string> GBPrintDescription(int count,
                                            const std::function<std::vector<std::string>(int p)>& more = {});
// The two lines of GBPrintDescription that name projection p.
std::vector<std::string> GBProjectionPrintLines(int p);

// The widest line, in characters, of a note printed under a table or a chart.
constexpr size_t GB_PrintNoteWidth = 100;
// A note cut into lines of at most `width` characters between words (a longer word stands alone); line
// breaks in the text are kept.
std::vector<std::string> GBWrapPrintLine(const std::string& text, size_t width);
