// The sheet's pop-up menu, clipboard with the paste check, copy all, printing, decimals and source notes.

#include <algorithm>
#include <utility>

#include "framework/dialogs.h"
#include "framework/language.h"
#include "framework/settings.h"
#include "framework/text_routines.h"
#include "grid/adv_grid.h"
#include "grid/grid_number.h"
#include "grid/grid_services.h"

namespace {

// The caption is fetched with GetStr once, while the menu is being built, so a text changed later
// shows only after SetupPopupMenu runs again.
GB_TPopupItem Item(int index, int text, int image, std::function<void()> onClick) {
  GB_TPopupItem item;
  item.Id = index;
  item.Caption = GetStr(text);
  item.ImageIndex = image;
  item.OnClick = std::move(onClick);
  return item;
}

// A separator takes up a position like any other item and carries that position as its Id, so the
// items after it keep the numbers of GB_TSheetPopupItem.
GB_TPopupItem Separator(int index) {
  GB_TPopupItem item = GB_TPopupItem::MakeSeparator();
  item.Id = index;
  return item;
}

}  // namespace

// ---------------------------------------------------------------------------------------------------------
// Pop-up menu

void GB_TADVGrid::SetupPopupMenu() {
  // The order of the push_back calls is binding: EnablePopupItem finds an item by its position, so
  // each must land at its enum value, with separators filling 3, 6, 8 and 12. The handlers capture
  // this sheet and call its virtual operations, so a descendant's Duplicate or Interpolate runs
  // from the menu without rebuilding it.
  auto menu = std::make_unique<GB_TPopupMenu>();
  auto& items = *menu;
  items.push_back(Item(GB_piCut, 1419, 3, [this] { CutToClipboard(); }));
  items.push_back(Item(GB_piCopy, 1417, 2, [this] { CopyToClipboard(); }));
  items.push_back(Item(GB_piPaste, 1418, 7, [this] { PasteFromClipboard(); }));
  items.push_back(Separator(3));
  items.push_back(Item(GB_piDecimalLess, 1794, 29, [this] { DecimalsLess(); }));
  items.push_back(Item(GB_piDecimalMore, 1795, 30, [this] { DecimalsMore(); }));
  items.push_back(Separator(6));
  items.push_back(Item(GB_piCopyAll, 1401, 15, [this] { GBCopyAll(); }));
  items.push_back(Separator(8));
  items.push_back(Item(GB_piDuplicate, 1439, -1, [this] { Duplicate(); }));
  items.push_back(Item(GB_piInterpolate, 1440, -1, [this] { Interpolate(); }));
  items.push_back(Item(GB_piNormalize, 2327, -1, [this] { Normalize(); }));
  items.push_back(Separator(12));
  items.push_back(Item(GB_piSource, 1442, -1, [this] { EditSource(); }));
  if (Form) {
    auto formItems = Form->FormPopupItems();
    if (!formItems.empty()) {
      // The separator takes position 14, so the form's own items start at 15 and leave the sheet's
      // positions untouched. A form without items gets no trailing separator.
      items.push_back(Separator(GB_piSheetItemCount));
      for (auto& f : formItems) items.push_back(std::move(f));
    }
  }
  // The sheet owns the menu and the grid receives only a raw pointer, so each rebuild has to hand
  // over the new one.
  PopupMenu = std::move(menu);
  if (Sheet) Sheet->SetPopupMenu(PopupMenu.get());
}

void GB_TADVGrid::EnablePopupItem(int index, bool enabled) {
  // The index is a position in the menu, separators included. A call before the menu exists, or
  // with an index beyond its end, does nothing.
  if (!PopupMenu || index < 0 || index >= static_cast<int>(PopupMenu->size())) return;
  (*PopupMenu)[static_cast<size_t>(index)].Enabled = enabled;
  if (Sheet) Sheet->PopupChanged();
}

// Switches the items that change cell contents or source notes. Copy, copy all and the two
// decimals items stay as they are, since they leave the values alone.
void GB_TADVGrid::EnableEditItems(bool enabled) {
  for (int i : {GB_piCut, GB_piPaste, GB_piDuplicate, GB_piInterpolate, GB_piNormalize, GB_piSource})
    EnablePopupItem(i, enabled);
}

// ---------------------------------------------------------------------------------------------------------
// Clipboard

void GB_TADVGrid::CopyToClipboard() {
  // Every cell keeps its own text in the grid, merged or not, so the copy needs no split: each text lands
  // in its own cell and the sheet stays merged and locked as it was.
  Sheet->CopySelectionToClipboard();
}

void GB_TADVGrid::CutToClipboard() {
  Sheet->CutSelectionToClipboard();
}

void GB_TADVGrid::PasteFromClipboard() {
  Sheet->PasteFromClipboard();
}

void GB_TADVGrid::SheetClipboardBeforePasteCell(int ACol, int ARow, std::string& Value, bool& Allow) {
  // The bounds are tested before LockedCells, which raises a range error for an index beyond its
  // table. Titles, labels and locked cells refuse the paste and leave Value as it came.
  if (ARow == 0 || ACol == 0 || ARow > GB_MaxGridRow || ACol > GB_MaxSheetCol || LockedCells(ARow, ACol)) {
    Allow = false;
    return;
  }
  const std::string cleaned = TrimShortStr(GBCleanNumberText(Value, true));
  const auto v = GBCellNumber(cleaned);
  Allow = v.has_value();
  // Limits of 0 and 0 mean none, so the range check is skipped. With limits 0 and 20, a pasted 25
  // goes to ValidateCell, which shows the range message and refuses it.
  if (Allow && (MinAllowedVal(ARow, ACol) != 0 || MaxAllowedVal(ARow, ACol) != 0))
    Allow = ValidateCell(ARow, ACol, *v);
  // Hands the cleaned text back to the caller, so what was checked and what is pasted agree.
  Value = cleaned;
}

// ---------------------------------------------------------------------------------------------------------
// Copy all and printing

void GB_TADVGrid::CopyGetFloatFormat(int ACol, int ARow, bool& IsFloat, std::string& FloatFormat) {
  const int k = CopyTitleRows;
  // Copy row k is the sheet's own title row 0, hence "<=": with 4 title rows, copy row 5 is sheet
  // row 1, the first that can hold numbers. This test must precede IsMerged and RDec, which take
  // sheet rows.
  if (ACol == 0 || ARow <= k || Sheet->IsMerged(ARow - k, ACol)) {
    IsFloat = false;
    return;
  }
  IsFloat = true;
  FloatFormat = GBDisplayFormat(RDec(ARow - k, ACol));
}

void GB_TADVGrid::BuildCopyGrid(GridData& copy, int titleRows) {
  // The handlers set below capture this sheet and read its digits and alignment on demand, so the
  // copy may be used only while the sheet exists.
  copy.CopyFrom(*Sheet, titleRows);
  copy.Events.OnGetFloatFormat = [this, titleRows](int c, int r, bool& isFloat, std::string& format) {
    // Lines added below the sheet's rows (a printout's notes) are text.
    if (r - titleRows >= Sheet->RowCount()) {
      isFloat = false;
      return;
    }
    // CopyGetFloatFormat has no parameter for the title rows and reads them from this field, so it
    // is set before each call.
    CopyTitleRows = titleRows;
    CopyGetFloatFormat(c, r, isFloat, format);
  };
  // Numbers right-aligned as on the screen.
  copy.Events.OnGetAlignment = [this, titleRows](int r, int c, GB_TCellAlignment& a) {
    // Unlike the number format, the alignment also covers the sheet's row 0, which is copy row
    // titleRows.
    if (r >= titleRows && r - titleRows < Sheet->RowCount()) SheetGetAlignment(r - titleRows, c, a);
  };
}

void GB_TADVGrid::GBCopyAll() {
  GridData copy;
  BuildCopyGrid(copy, 1);
  copy.SetCell(0, 0, Form ? Form->SheetFormCaption() : std::string());
  GetGBClipboard().SetText(copy.BlockText({0, 0, copy.ColCount() - 1, copy.RowCount() - 1}));
}

// Splits the text at line breaks, then each part into words at blanks and tabs, and lets
// GBWordLines fill the lines. Runs of blanks collapse.
std::vector<std::string> GBWrapPrintLine(const std::string& text, size_t width) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::vector<std::string> words;
    std::string word;
    for (size_t i = start; i <= end; ++i) {
      // The loop runs one step past the part, so that i == end flushes its last word; testing it
      // first keeps text[i] from being read there.
      if (i == end || text[i] == ' ' || text[i] == '\t') {
        if (!word.empty()) words.push_back(std::move(word));
        word.clear();
      } else {
        word += text[i];
      }
    }
    // A part without words adds no line: empty lines inside a note disappear, and an empty text
    // gives an empty list.
    if (!words.empty()) {
      const std::vector<std::string> wrapped = GBWordLines(words, static_cast<int>(width));
      lines.insert(lines.end(), wrapped.begin(), wrapped.end());
    }
    start = end + 1;
  }
  return lines;
}

std::vector<std::string> GBProjectionPrintLines(int p) {
  return {GetStr(343) + " = " + GetGBPrjName(p), GetStr(344) + " = " + GetGBPrjBaseName(p)};
}

std::vector<std::string> GBPrintTitleBlock(const std::vector<int>& projections, const std::string& caption) {
  std::string files, titles;
  bool first = true;
  if (GBVariablesExist())
    for (int p : projections) {
      // Skipped slots leave "first" set, so no separator leads the list: with 0, 2 and 3 given and
      // both 2 and 3 open, only one "; " appears, between the last two.
      if (p < 1 || p > GetGBFinalProj()) continue;
      // Titles may hold commas of their own.
      const char* between = first ? "" : "; ";
      files += between + GetGBPrjBaseName(p);
      titles += between + GetGBPrjName(p);
      first = false;
    }
  return {GetStr(1438) + ": " + files, GetStr(1455) + ": " + titles, GetStr(1533) + ": " + caption};
}

std::vector<std::string> GBPrintDescription(int count,
                                            const std::function<std::vector<std::string>(int p)>& more) {
  std::vector<std::string> lines;
  for (int p = 1; p <= count; ++p) {
    for (std::string& line : GBProjectionPrintLines(p)) lines.push_back(std::move(line));
    lines.push_back(" ");
    // An empty std::function throws when called, so the default argument has to be caught here.
    if (more)
      for (std::string& line : more(p)) lines.push_back(std::move(line));
  }
  return lines;
}

// Answers true when printing must stop, after showing the form's reason. An empty reason, or no
// form, lets the printout go on.
bool GBRefusedPrint(const GB_ISheetForm* form) {
  if (!form) return false;
  const std::string why = form->SheetFormNotPrinted();
  if (why.empty()) return false;
  GBMessageDlg(why, GetStr(1494), GB_mkOk);
  return true;
}

void GB_TADVGrid::PrintSheet(const std::string& header, const std::string& footer,
                             const std::vector<std::string>* DesList) {
  if (GBRefusedPrint(Form)) return;
  GridData copy;
  BuildCopyGrid(copy, 4);
  // The projections the form shows; a form that does not say shows the sheet's own.
  std::vector<int> shown = Form ? Form->SheetFormProjections() : std::vector<int>{};
  if (shown.empty()) shown = {Proj};
  const std::string caption = Form ? Form->SheetFormCaption() : std::string();
  const std::vector<std::string> block = GBPrintTitleBlock(shown, caption);
  // The block has three lines for the four title rows; row 3 stays free as a gap above the table.
  for (int r = 0; r < 3; ++r) copy.SetCell(r, 0, block[static_cast<size_t>(r)]);
  copy.SetCellColor(0, 0, 3, copy.ColCount() - 1, GB_clWhite);  // a title block, not header cells
  for (int r = 0; r <= 3; ++r) copy.MergeCells(r, 0, 1, copy.ColCount());
  copy.AutoSizeCol(0, 0);
  copy.AutoSizeColumns(1);
  // What the form says under the sheet, then the description lines (projections, source notes) follow the
  // table on the printout, as lines of text under it (the job's note rows), which neither size its columns
  // nor are cut at their edge; the sheet itself is not touched.
  std::vector<std::string> lines;
  if (Form) {
    // Numbers out of date say so on paper as on the screen, before anything else is said of them.
    const std::vector<std::string> outOfDate = GBWrapPrintLine(Form->SheetFormOutOfDate(), GB_PrintNoteWidth);
    lines.insert(lines.end(), outOfDate.begin(), outOfDate.end());
  }
  if (Form)
    for (const std::string& note : Form->SheetFormNotes()) {
      const std::vector<std::string> wrapped = GBWrapPrintLine(note, GB_PrintNoteWidth);
      lines.insert(lines.end(), wrapped.begin(), wrapped.end());
    }
  if (DesList && !DesList->empty()) {
    if (!lines.empty()) lines.push_back(" ");
    lines.insert(lines.end(), DesList->begin(), DesList->end());
  }
  int noteRows = 0;
  if (!lines.empty()) {
    int r = copy.RowCount();
    // Notes start in column 1, beside the labels. In a copy of a single column they go to column
    // 0, where the line replaces the blank just written.
    const int textCol = copy.ColCount() > 1 ? 1 : 0;
    // One blank row precedes the lines. With 25 rows and 3 lines, noteRows is 4: row 25 is the gap
    // and rows 26 to 28 hold the text, as r is raised before each write.
    noteRows = 1 + static_cast<int>(lines.size());
    copy.SetRowCount(r + noteRows);
    copy.SetCell(r, 0, " ");
    for (const std::string& line : lines) {
      ++r;
      copy.SetCell(r, 0, " ");
      copy.SetCell(r, textCol, line);
      copy.MergeCells(r, textCol, 1, copy.ColCount() - textCol);
    }
  }
  // Without a registered printer nothing is printed. The job points to the local copy, which is
  // gone once this method returns, so PrintGrid must not keep the pointer.
  if (GB_IGridPrinter* printer = GetGBGridPrinter())
    printer->PrintGrid({&copy, caption, header, footer, 4, noteRows});
}

// ---------------------------------------------------------------------------------------------------------
// Decimals and source notes

void GB_TADVGrid::DecimalsLess() {
  const GB_TGridRect s = Sheet->Selection();
  // Row 0 has no entry in the limits table, so the block starts at row 1; a selection within row 0
  // alone gives r2 = 0 below r1 = 1, an empty block.
  const int r1 = std::max(s.Top, 1), r2 = std::min(s.Bottom, GB_MaxGridRow);
  const int c1 = std::max(s.Left, 0), c2 = std::min(s.Right, GB_MaxSheetCol);
  limits_.ApplyToBlock(r1, c1, r2, c2, [](GB_TCellLimits v) {
    // Each cell stops at 0 by itself, so cells showing 2 and 0 decimals become 1 and 0, and
    // DecimalsMore then gives 2 and 1, not the earlier pair.
    if (v.RDec > 0) --v.RDec;
    return v;
  });
  // Only the digits table changed, not the cells, so the grid has to be told to redraw the
  // selection.
  Sheet->Invalidate(s);
}

void GB_TADVGrid::DecimalsMore() {
  const GB_TGridRect s = Sheet->Selection();
  const int r1 = std::max(s.Top, 1), r2 = std::min(s.Bottom, GB_MaxGridRow);
  const int c1 = std::max(s.Left, 0), c2 = std::min(s.Right, GB_MaxSheetCol);
  limits_.ApplyToBlock(r1, c1, r2, c2, [](GB_TCellLimits v) {
    if (v.RDec < 255) ++v.RDec;
    return v;
  });
  Sheet->Invalidate(s);
}

void GB_TADVGrid::EditSource() {
  GB_ISourceNotesEditor* editor = GetGBSourceNotesEditor();
  if (!editor) return;
  std::vector<std::string> notes = editor->EditSourceNotes(GetStr(1764), SourceList);
  // Unchanged notes end here, so the form hears only of real edits.
  if (notes == SourceList) return;
  // Stored before the form is told, because the form receives the sheet and can read the new notes
  // from it.
  SourceList = std::move(notes);
  if (Form) Form->SheetSourceEdited(*this);
}
