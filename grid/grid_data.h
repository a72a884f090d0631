#pragma once
// GridData: the string grid under every grid sheet and output table, as a model without a user interface.
// It holds what the grid control of the original program held (cell texts, row and column counts, fixed
// rows and columns, merged cells, column widths and row heights, per-cell colours and font styles, in-cell
// buttons and tick boxes, the selection and the focused cell, the options) and raises the same events,
// which a sheet (GB_TADVGrid) binds to its virtual handlers. The Qt view (ui/grid_view.h) only shows a
// GridData and turns the user's actions into calls of the "user actions" below, so everything a grid does
// can be driven and checked headless.
//
// Cells are addressed (row, column) from 0 - row first everywhere, unlike the original grid's Cells[c, r];
// row 0 and column 0 are usually the fixed header row and label column. Texts live independently of the
// counts, as in the original grid: a table may be written beyond its last row and the row count raised
// afterwards. Lowering a count forgets what lay beyond it.
//
// The original grid's properties, here: Cells[c, r] -> Cell(r, c) / SetCell; Floats[c, r] -> Float(r, c) /
// SetFloat; RowCount, ColCount, FixedRows, FixedCols -> the same names with Set...; Row, Col -> Row(),
// Col(), FocusCell; Selection -> Selection(), SetSelection; ColWidths[c], RowHeights[r] -> ColWidth(c),
// RowHeight(r) and Set...; MergeCells(c, r, spanx, spany) -> MergeCells(r, c, rowSpan, colSpan);
// Colors[c, r] -> SetCellColor; FontStyles -> SetFontStyle; HideColumn -> HideCol; AddButton,
// AddCheckBox, comments, AutoSizeCol, AutoSizeRow as named; options (editing, range select, row select,
// grid lines, word wrap ...) through ChangeOptions.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "grid/cell_runs.h"
#include "grid/gb_color.h"
#include "grid/grid_bounds.h"
#include "grid/grid_popup.h"

struct GB_TGridRect {
  int Left = 0;
  int Top = 0;
  int Right = 0;
  int Bottom = 0;
  bool Contains(int r, int c) const { return r >= Top && r <= Bottom && c >= Left && c <= Right; }
  bool operator==(const GB_TGridRect&) const = default;
};

// A merged block: RowSpan x ColSpan cells from (Row, Col), shown as its top-left cell.
struct GB_TCellSpan {
  int Row = 0;
  int Col = 0;
  int RowSpan = 1;
  int ColSpan = 1;
  bool Contains(int r, int c) const { return r >= Row && r < Row + RowSpan && c >= Col && c < Col + ColSpan; }
  bool operator==(const GB_TCellSpan&) const = default;
};

// In-place editors.
enum class GB_TEditorType {
  edNormal,     // a line of text
  edFloat,      // a number in the user's format
  edComboList,  // a drop-down list of the grid's ComboItems (set in the editor-type event)
  edMemo        // several lines of text
};

enum class GB_THAlign { Left, Center, Right };
enum class GB_TVAlign { Top, Center, Bottom };

// Font style bits of a cell.
enum : uint8_t { GB_fsBold = 1, GB_fsItalic = 2 };

// How one cell is drawn: filled by the grid from its stored colours and styles, then handed to the
// OnGetCellColor event, which may change anything.
struct GB_TCellLook {
  GB_TColor Brush = GB_clNone;  // background; none: white, or the header colour for fixed cells
  std::string FontName;         // empty: the view's font; "System": the desktop's default font
  int FontSize = 0;             // points; 0: the view's size
  bool Bold = false;
  bool Italic = false;
  GB_TColor FontColor = GB_clBlack;
};

// The state bits handed to OnGetCellColor.
enum : unsigned { GB_gdSelected = 1, GB_gdFocused = 2, GB_gdFixed = 4 };

// Alignment of a cell's text, with the text's offset from the cell's edge in pixels.
struct GB_TCellAlignment {
  GB_THAlign H = GB_THAlign::Left;
  GB_TVAlign V = GB_TVAlign::Center;
  int XOffset = 2;
  int YOffset = 2;
};

// A push button drawn in a cell, centred; never narrower than its caption needs.
struct GB_TCellButton {
  int Width = 70;
  int Height = 20;
  std::string Caption;
};
// The width a button takes: its own, or its caption's with a margin when that is wider.
int GBButtonWidth(const GB_TCellButton& b);
class GB_ITextMeasurer;
// The lines a text wraps into at `width` pixels as `m` measures it, breaking at blanks and at line ends:
// what a word-wrapped row is made high for, and the lines its cell shows.
std::vector<std::string> GBWrappedLines(const std::string& text, int width, bool bold,
                                        const GB_ITextMeasurer& m);
// The words on lines of at most `limit` characters (UTF-8 code points, one blank between words), filled
// greedily; a longer word stands alone. No words give one empty line.
std::vector<std::string> GBWordLines(const std::vector<std::string>& words, int limit);

// The events of the grid. Unbound events leave the grid's defaults.
struct GB_TGridEvents {
  // The focus is about to move from (OldRow, OldCol) to (NewRow, NewCol); Allow false keeps it.
  std::function<void(int OldRow, int OldCol, int NewRow, int NewCol, bool& Allow)> OnCellChanging;
  // Whether and how a cell's text is shown as a number (default: not a float).
  std::function<void(int ACol, int ARow, bool& IsFloat, std::string& FloatFormat)> OnGetFloatFormat;
  // The text an editor starts from (default: the cell's text).
  std::function<void(int ACol, int ARow, std::string& Value)> OnGetEditText;
  std::function<void(int ACol, int ARow, GB_TEditorType& Editor)> OnGetEditorType;
  // An edit is being committed; the cell already holds Value. Valid false refuses it (the old text comes
  // back); the handler may change Value.
  std::function<void(int ACol, int ARow, std::string& Value, bool& Valid)> OnCellValidate;
  std::function<void(int ARow, int ACol, unsigned State, GB_TCellLook& Look)> OnGetCellColor;
  std::function<void(int ARow, int ACol, GB_TCellAlignment& Align)> OnGetAlignment;
  std::function<void(int ARow, int ACol, bool& CanEdit)> OnCanEditCell;
  // One cell of a paste, before it is written; Allow false keeps the old text; the handler may change Value.
  std::function<void(int ACol, int ARow, std::string& Value, bool& Allow)> OnClipboardBeforePasteCell;
  // Cells were changed by an edit, a paste or a cut.
  std::function<void(const GB_TGridRect& R)> OnCellsChanged;
  std::function<void()> OnEnter;    // the grid got the keyboard focus
  std::function<void()> OnExit;     // the grid lost it
  std::function<void()> OnPainted;  // the view finished painting the grid
  std::function<void(int ACol, int ARow)> OnButtonClick;
  std::function<void(int ACol, int ARow, bool Checked)> OnCheckBoxClick;
  // The clipboard commands of the keys and of menus; when bound they replace the grid's own copy, cut and
  // paste (a sheet routes them to its own operations).
  std::function<void()> OnCopy;
  std::function<void()> OnCut;
  std::function<void()> OnPaste;
};

struct GB_TGridOptions {
  bool Editing = false;             // cells can be edited (and OnCanEditCell agrees)
  bool RangeSelect = false;         // a block of cells can be selected
  bool RowSelect = false;           // whole rows are selected, in the active-cell colour (selection lists)
  bool ShowSelection = true;        // the selected block is highlighted
  bool ShowFocusRect = true;        // the focused cell is framed
  bool SelectionRectangle = false;  // the selected block is outlined (while the grid has the focus)
  int GridLineWidth = 1;            // 0: no grid lines
  bool ShowHints = false;           // cell comments show as tooltips
  bool HeaderClickSelects = false;  // top-left cell: all; column header: the column; row label: the row
  bool EditOnDoubleClick = false;   // the mouse starts an editor by double click only
  bool WalkEditor = false;          // cursor keys carry the editor to the next cell
  bool ClipboardShortcuts = false;  // the keys of cut, copy and paste work
  bool WordWrap = true;             // texts wrap inside their cells (per-cell overrides)
};

// What a view is told when the grid changes (ui/grid_view.h listens).
class GB_IGridObserver {
public:
  virtual ~GB_IGridObserver() = default;
  virtual void GridCellsChanged(const GB_TGridRect& R) = 0;  // texts or looks of these cells
  virtual void GridLayoutChanged() = 0;  // counts, fixed parts, spans, sizes, hidden columns, options
  virtual void GridSelectionChanged() = 0;
  virtual void GridFocusRequested() = 0;  // the grid asks to become its form's active control
  virtual void GridPopupChanged() {}      // the pop-up menu was rebuilt or its items enabled or disabled
};

class GridData {
public:
  GridData();
  GridData(const GridData&) = delete;
  GridData& operator=(const GridData&) = delete;

  // ---- size ------------------------------------------------------------------------------------------
  int RowCount() const { return rowCount_; }
  int ColCount() const { return colCount_; }
  void SetRowCount(int n);  // >= 0
  void SetColCount(int n);
  int FixedRows() const { return fixedRows_; }
  int FixedCols() const { return fixedCols_; }
  void SetFixedRows(int n);
  void SetFixedCols(int n);
  // Makes this grid a copy of Source (texts, counts, spans, colours, font styles, sizes, hidden columns,
  // options and colours of the grid) with TitleRows empty rows above Source's rows; fixed rows cover the
  // title rows and Source's fixed rows. Events, observers and the pop-up menu are not copied.
  void CopyFrom(const GridData& Source, int TitleRows);

  // ---- texts -----------------------------------------------------------------------------------------
  // The text of (r, c); empty for a cell never written. Indexes must not be negative.
  const std::string& Cell(int r, int c) const;
  // Every cell's text, row by row, in one text: two grids hold the same texts when theirs are equal.
  std::string CellsText() const;
  void SetCell(int r, int c, std::string text);
  // Empties every cell (within the counts and beyond).
  void ClearCells();
  // The number of a cell as the grid reads it (empty and "-" are 0; another non-number throws
  // plat::EConvertError).
  double Float(int r, int c) const;
  // Writes a number with the grid's FloatFormat.
  void SetFloat(int r, int c, double v);
  // True when the cell's text is a number.
  bool IsNumeric(int r, int c) const;
  // The format numbers are written with ("%.5f" once a sheet is set up).
  std::string FloatFormat = "%.5f";

  // ---- what the user sees (views and copies ask these) -----------------------------------------------
  // The text as shown: a number in a cell that OnGetFloatFormat calls a float, in that format.
  std::string DisplayText(int r, int c) const;
  GB_TCellLook CellLook(int r, int c, unsigned state) const;
  GB_TCellAlignment CellAlignment(int r, int c) const;
  bool IsFixed(int r, int c) const { return r < fixedRows_ || c < fixedCols_; }

  // ---- merged cells ----------------------------------------------------------------------------------
  // Merges a block (an overlapped older merge is dropped first). Spans of one cell merge nothing.
  void MergeCells(int r, int c, int rowSpan, int colSpan);
  void SplitAllCells();
  const std::vector<GB_TCellSpan>& Spans() const { return spans_; }
  // The merge that holds (r, c), or nullptr.
  const GB_TCellSpan* SpanAt(int r, int c) const;
  bool IsMerged(int r, int c) const { return SpanAt(r, c) != nullptr; }

  // ---- sizes in pixels ---------------------------------------------------------------------------------
  int ColWidth(int c) const;
  void SetColWidth(int c, int w);
  int RowHeight(int r) const;
  void SetRowHeight(int r, int h);
  int DefaultColWidth = 64;
  // Default row height: a line of text and a margin.
  int DefaultRowHeight() const;
  // Sizes a column to its widest shown text plus 2 x XOffset and Padding (hidden rows count).
  void AutoSizeCol(int c, int Padding = 4);
  // Columns From.. to their content (the original grid's automatic sizing).
  void AutoSizeColumns(int From = 0, int Padding = 4);
  // Sizes a row to the highest cell: wrapped lines of cells that wrap, one line otherwise. XOffsetCol0
  // (> 0) is the left offset used for the label in column 0.
  void AutoSizeRow(int r, int XOffsetCol0 = 0);
  void HideCol(int c, bool hide);
  bool IsColHidden(int c) const;
  // The control's size as placed on its form (sizes are in the view's pixels). A view that follows its
  // sheet shrinks to it; 0 means not known yet (no limit).
  int Width = 0;
  int Height = 0;
  void SetControlSize(int w, int h);

  // ---- per-cell looks ----------------------------------------------------------------------------------
  GB_TColor CellColor(int r, int c) const;
  void SetCellColor(int r1, int c1, int r2, int c2, GB_TColor color);
  uint8_t FontStyle(int r, int c) const { return styles_.Get(r, c); }
  void SetFontStyle(int r1, int c1, int r2, int c2, uint8_t style);
  // Word wrap of a cell: the grid's WordWrap unless overridden.
  bool CellWraps(int r, int c) const;
  void SetCellWrap(int r1, int c1, int r2, int c2, bool wrap);
  // Buttons and tick boxes in cells; comments shown as tooltips.
  void AddButton(int r, int c, const GB_TCellButton& b);
  void RemoveButton(int r, int c);
  const GB_TCellButton* ButtonAt(int r, int c) const;
  void AddCheckBox(int r, int c, bool checked);
  void RemoveCheckBox(int r, int c);
  bool HasCheckBox(int r, int c) const;
  bool IsChecked(int r, int c) const;
  void SetChecked(int r, int c, bool checked);
  void SetComment(int r, int c, const std::string& text);  // empty removes it
  std::string Comment(int r, int c) const;
  // Items of the drop-down list editor (edComboList).
  std::vector<std::string> ComboItems;

  // Header colours: the fixed cells are painted from FixedGradientFrom to FixedGradientTo; locked cells
  // painted "with colour" take one of them.
  GB_TColor FixedGradientFrom = GB_RGB(0xDC, 0xE6, 0xF4);
  GB_TColor FixedGradientTo = GB_RGB(0xC4, 0xD6, 0xEE);
  GB_TColor ActiveCellColor = GB_RGB(0x33, 0x99, 0xFF);  // the selected row of a row-select grid
  GB_TColor SelectionColor = GB_RGB(0xCC, 0xE0, 0xFF);

  // ---- options -----------------------------------------------------------------------------------------
  const GB_TGridOptions& Options() const { return options_; }
  // Changes the options through f; the view is told.
  void ChangeOptions(const std::function<void(GB_TGridOptions&)>& f);

  // ---- selection and focus -----------------------------------------------------------------------------
  int Row() const { return row_; }  // the focused cell
  int Col() const { return col_; }
  // The selected block; the focused cell becomes its bottom-right cell.
  GB_TGridRect Selection() const;
  void SetSelection(const GB_TGridRect& R);
  // Focuses a cell; the selection becomes that cell.
  void FocusCell(int r, int c);
  bool HasFocus() const { return hasFocus_; }
  // Asks the view to give the grid the keyboard focus.
  void RequestFocus();

  // ---- events, observers, pop-up menu ------------------------------------------------------------------
  GB_TGridEvents Events;
  void AddObserver(GB_IGridObserver* o);
  void RemoveObserver(GB_IGridObserver* o);
  // Several changes told as one, when the outermost EndUpdate runs.
  void BeginUpdate();
  void EndUpdate();
  // Tells the views that cells look different although their texts did not change (decimals, colours).
  void Invalidate(const GB_TGridRect& R);
  void InvalidateAll();
  // The grid's pop-up menu (owned by its sheet), or nullptr for none.
  GB_TPopupMenu* PopupMenu() const { return popup_; }
  void SetPopupMenu(GB_TPopupMenu* menu);
  void PopupChanged();

  // ---- user actions (the view calls these) -------------------------------------------------------------
  bool CanEdit(int r, int c) const;
  GB_TEditorType EditorType(int r, int c) const;
  std::string EditText(int r, int c) const;
  // Commits an edit: a float editor's text is read in the user's format and stored in the program's; a
  // text that is no number is refused. The cell then takes the text and OnCellValidate decides; refused,
  // the old text comes back and the answer is false (the view keeps the editor open). Accepted, the cells
  // changed event follows.
  bool CommitEdit(int r, int c, const std::string& typed);
  // The user moves the focus (OnCellChanging may refuse) or selects a block (anchor first).
  bool UserFocusCell(int r, int c);
  void UserSelect(const GB_TGridRect& R, int focusRow, int focusCol);
  // A click on a fixed cell: selects all, the column or the row when HeaderClickSelects is on.
  void UserClickFixedCell(int r, int c);
  void UserEnter();
  void UserExit();
  void UserPainted();
  void UserButtonClick(int r, int c);
  void UserToggleCheckBox(int r, int c);
  // The keys and menu items of copy, cut and paste: the bound events, else the grid's own operations.
  void CopyCommand();
  void CutCommand();
  void PasteCommand();

  // ---- the grid's own clipboard operations -------------------------------------------------------------
  // The block's shown texts as tab-separated lines ("\n" between rows).
  std::string BlockText(const GB_TGridRect& R) const;
  void CopySelectionToClipboard() const;
  // Copies the selection, then empties its cells that could be edited.
  void CutSelectionToClipboard();
  // Pastes tab-separated text from the selection's top-left cell; every cell is offered to
  // OnClipboardBeforePasteCell first. Rows and columns are never added: what falls outside is dropped.
  // Answers the block that was pasted into (the changed cells are then reported through OnCellsChanged).
  GB_TGridRect PasteText(const std::string& text);
  void PasteFromClipboard();

private:
  void GrowTo(int r, int c);
  // Forgets texts, looks, spans and sizes from row `rows` and column `cols` on (a count was lowered).
  void ForgetBeyond(int rows, int cols);
  void NotifyCells(const GB_TGridRect& R);
  void NotifyLayout();
  void NotifySelection();
  void FireCellsChanged(const GB_TGridRect& R);
  int ClampRow(int r) const;
  int ClampCol(int c) const;
  bool FixedOnly() const { return rowCount_ <= fixedRows_ || colCount_ <= fixedCols_; }

  int rowCount_ = 5;
  int colCount_ = 5;
  int fixedRows_ = 1;
  int fixedCols_ = 1;
  std::vector<std::vector<std::string>> cells_;  // [row][column], grown on write
  std::vector<GB_TCellSpan> spans_;
  // SpanAt's index over many spans: their positions in spans_ ordered by first row, and the most rows one
  // spans; made again on the first look after a change of the spans.
  void SpansChanged() { spanIndexStale_ = true; }
  mutable std::vector<size_t> spanOrder_;
  mutable int spanHeight_ = 1;
  mutable bool spanIndexStale_ = true;
  std::vector<int> colWidths_;   // 0 = default
  std::vector<int> rowHeights_;  // 0 = default
  std::vector<bool> hiddenCols_;
  GB_TCellRuns<GB_TColor> colors_;  // colour + 1; 0 = none
  GB_TCellRuns<uint8_t> styles_;
  GB_TCellRuns<uint8_t> wraps_;  // 0 = the grid's WordWrap, 1 = on, 2 = off
  std::map<std::pair<int, int>, GB_TCellButton> buttons_;
  std::map<std::pair<int, int>, bool> checkBoxes_;
  std::map<std::pair<int, int>, std::string> comments_;
  GB_TGridOptions options_;
  int row_ = 1;
  int col_ = 1;
  int anchorRow_ = 1;
  int anchorCol_ = 1;
  bool hasFocus_ = false;
  GB_TPopupMenu* popup_ = nullptr;
  std::vector<GB_IGridObserver*> observers_;
  int updateDepth_ = 0;
  bool pendingLayout_ = false;
  bool pendingSelection_ = false;
  bool pendingCells_ = false;
  GB_TGridRect pendingRect_;
};

// BeginUpdate for a scope; EndUpdate however the scope ends.
class GB_TGridUpdate {
public:
  explicit GB_TGridUpdate(GridData& g) : g_(g) { g_.BeginUpdate(); }
  ~GB_TGridUpdate() { g_.EndUpdate(); }
  GB_TGridUpdate(const GB_TGridUpdate&) = delete;
  GB_TGridUpdate& operator=(const GB_TGridUpdate&) = delete;

private:
  GridData& g_;
};
