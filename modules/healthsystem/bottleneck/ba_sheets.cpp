/*
 * Fills and reads the grids of three editor pages: baseline coverage, level shares and national
 * targets. Setup lays a sheet out, SetSSData fills it and GetSSData stores it. The first two
 * sheets work directly on the projection's data, while the third buffers the tracers, notes,
 * choices and numbers of the channels and shows one channel at a time. Its edits go from the cells
 * to the buffers in SaveToDataBuffer and reach the projection in GetSSData, which also carries the
 * tracers to the other open projections. Indicator 7's baseline comes from the coverages the first
 * page stores, so that page has to be stored first.
 */
#include "modules/healthsystem/bottleneck/ba_sheets.h"

#include <algorithm>
#include <cmath>

#include "framework/dialogs.h"
#include "framework/language.h"
#include "framework/settings.h"
#include "grid/gb_color.h"
#include "modules/healthsystem/bottleneck/ba_calc.h"
#include "modules/healthsystem/core/oq_links.h"
#include "modules/healthsystem/interventionlist/iv_data.h"
#include "platform/core/errors.h"

namespace {

constexpr int kIndent = 15;
// Columns 1 to this number hold the level shares; the column after them holds the row's sum.
constexpr int kNumLevelCols = BA_NumLevels;

// Redraws the whole grid after a block of changes.
void ResetGrid(GB_TADVGrid& s) {
  // Merges, locks, colours and contents of the old layout all go, since Setup only adds its own.
  // This has to run before Setup, because the extent cleared is the one the grid has now.
  s.GBSplitAllCells();
  s.SetLockedCells(0, 0, s.GetMaxRow(), s.GetMaxCol(), false);
  s.Sheet->SetCellColor(0, 0, s.GetMaxRow(), s.GetMaxCol(), GB_clNone);
  s.Sheet->ClearCells();
}

// Gives the name in the current language through its string number. It serves any intervention,
// not just tracers; the callers here pass slots other than 0.
std::string TracerName(int p, int slot) {
  TIVRecord rec;
  GetIVRec(p, slot, rec);
  return GetStr(rec.StringID);
}

}  // namespace

// ---------------------------------------------------------------------------------------------------------
// Baseline coverage (first page)

void BA_TIntervCoverageSheet::Create(GridData& S, int p, const std::string& T, GB_ISheetForm* F) {
  IV_TInterventionListSheet::Create(S, p, 1, false, true, T, F);
}

void BA_TIntervCoverageSheet::SheetGetAlignment(int ARow, int ACol, GB_TCellAlignment& Align) {
  IV_TInterventionListSheet::SheetGetAlignment(ARow, ACol, Align);
  if (ARow == 0) Align.H = GB_THAlign::Center;
}

void BA_TIntervCoverageSheet::Setup() {
  IV_TInterventionListSheet::Setup();
  SetMaxCol(1);
  SetColText(1, GetStr(1799));
  // Rows with an id above 0 are interventions, and their coverage is locked because it is only
  // displayed here. The other rows carry text alone and are merged across both columns.
  for (int r = 1; r <= GetMaxRow(); ++r) {
    if (RowId[r] > 0)
      LockCellsWithColor(r, 1, r, 1, true);
    else
      GBMergeCells(r, 0, 1, 2);
  }
  SetWordWrappedRows(0, 2);
  Sheet->ChangeOptions([](GB_TGridOptions& o) { o.ShowHints = true; });
  SetMinMaxLRDecValues(0, 100, 3, 1, 0, 0);
}

void BA_TIntervCoverageSheet::SetSSData() {
  const int base = BAGetCSImpactBYIndex(Proj);
  for (int r = 1; r <= GetMaxRow(); ++r) {
    const int i = RowId[r];
    // A row without a coverage of its own takes none, as in child survival.
    if (i <= 0 || !BAHasOwnCoverage(Proj, i)) continue;
    const double v = BAGetCSCoverage(Proj, i, base);
    GBSetNumberRC(r, 1, v);
    // A coverage child survival never had entered shows its placeholder: the user is told.
    if (BACoverageMissing(Proj, i, v)) {
      SetCellBackColor(r, 1, r, 1, GB_clYellow);
      Sheet->SetComment(r, 1, GetStr(1762));
    }
  }
}

// Stores each intervention row, also those SetSSData left unfilled, whose cell is read as it
// stands. The national-targets page later takes its tracer baselines from these values.
void BA_TIntervCoverageSheet::GetSSData() {
  for (int r = 1; r <= GetMaxRow(); ++r)
    if (RowId[r] > 0) SetBABaseCoverage(Proj, RowId[r], GBReturnNumberRC(r, 1));
}

// ---------------------------------------------------------------------------------------------------------
// Delivery-channel level shares (second page)

void BA_TDelivChanCoveragesSheet::Create(GridData& S, int p, const std::string& T, GB_ISheetForm* F) {
  IV_TInterventionListSheet::Create(S, p, 1, false, true, T, F);
}

void BA_TDelivChanCoveragesSheet::SheetGetCellColor(int ARow, int ACol, unsigned AState, GB_TCellLook& Look) {
  IV_TInterventionListSheet::SheetGetCellColor(ARow, ACol, AState, Look);
  if (ACol == kNumLevelCols + 1 && ARow > 0 && RowId[ARow] > 0) Look.Bold = true;
}

void BA_TDelivChanCoveragesSheet::SheetGetAlignment(int ARow, int ACol, GB_TCellAlignment& Align) {
  IV_TInterventionListSheet::SheetGetAlignment(ARow, ACol, Align);
  if (ARow == 0) Align.H = GB_THAlign::Center;
}

void BA_TDelivChanCoveragesSheet::Setup() {
  IV_TInterventionListSheet::Setup();
  SetMaxCol(kNumLevelCols + 1);
  for (int L = 1; L <= kNumLevelCols; ++L) SetColText(L, GetDelivChanLevelName(L));
  SetColText(kNumLevelCols + 1, GetStr(309));
  // The sum column is locked because ReCalcGrid writes it; rows without an intervention are merged
  // over the name, the levels and the sum.
  for (int r = 1; r <= GetMaxRow(); ++r) {
    if (RowId[r] > 0)
      LockCellsWithColor(r, kNumLevelCols + 1, r, kNumLevelCols + 1, true);
    else
      GBMergeCells(r, 0, 1, kNumLevelCols + 2);
  }
  SetWordWrappedRows(0, 2);
  SetMinMaxLRDecValues(0, 100, 3, 0, 0, 0);
}

// A level the core does not use for an intervention is locked instead of filled. ReCalcGrid and
// AreaCompleted tell the levels that count by these locks, so the locks must be set before the
// sums are made at the end.
void BA_TDelivChanCoveragesSheet::SetSSData() {
  for (int r = 1; r <= GetMaxRow(); ++r) {
    const int i = RowId[r];
    if (i <= 0) continue;
    const auto shares = BAStartingLevelShares(Proj, i);
    for (int L = 1; L <= kNumLevelCols; ++L) {
      if (IVUsesDelivChanLevel(Proj, i, L))
        GBSetNumberRC(r, L, shares[static_cast<size_t>(L)]);
      else
        LockCellsWithColor(r, L, r, L, true);
    }
  }
  ReCalcGrid();
}

// Adds up the unlocked levels of each intervention: with 60 and 40 in the open cells and the rest
// locked, the last column shows 100.
void BA_TDelivChanCoveragesSheet::ReCalcGrid() {
  IV_TInterventionListSheet::ReCalcGrid();
  for (int r = 1; r <= GetMaxRow(); ++r) {
    if (RowId[r] <= 0) continue;
    double sum = 0;
    for (int L = 1; L <= kNumLevelCols; ++L)
      if (!LockedCells(r, L)) sum += GBReturnNumberRC(r, L);
    GBSetNumberRC(r, kNumLevelCols + 1, sum);
  }
}

// Asks the core about each level, as SetSSData does when it locks, so a level that is not in use
// keeps its stored share.
void BA_TDelivChanCoveragesSheet::GetSSData() {
  for (int r = 1; r <= GetMaxRow(); ++r) {
    const int i = RowId[r];
    if (i <= 0) continue;
    for (int L = 1; L <= kNumLevelCols; ++L)
      if (IVUsesDelivChanLevel(Proj, i, L)) SetBADelivChanLevCoverage(Proj, i, L, GBReturnNumberRC(r, L));
  }
}

bool BA_TDelivChanCoveragesSheet::AreaCompleted() {
  for (int r = 1; r <= GetMaxRow(); ++r) {
    const int i = RowId[r];
    if (i <= 0) continue;
    double sum = 0;
    bool open = false;
    for (int L = 1; L <= kNumLevelCols; ++L)
      if (!LockedCells(r, L)) {
        sum += GBReturnNumberRC(r, L);
        open = true;
      }
    // An intervention the core delivers at no level has no share to give: it cannot hold the page.
    if (open && std::fabs(sum - 100) > 0.01) {
      GBSetActiveCell(r, 1);
      GBMessageDlg(GetStr(2240) + " " + TracerName(Proj, i) + ".", GetStr(1360), GB_mkOk);
      return false;
    }
  }
  return true;
}

// Shares are loaded again from the projection, so typed values not yet stored by GetSSData are
// lost here.
void BA_TDelivChanCoveragesSheet::UpdateSheet() {
  ResetGrid(*this);
  Setup();
  SetSSData();
  GB_AdjustSheetSize();
}

// ---------------------------------------------------------------------------------------------------------
// National targets (third page)

int BANatBaseRow(int k) {
  plat::CheckRange(k, 1, BA_NumIndicators);
  // Each indicator takes four rows below the two header rows: 1, 2 and 3 start at rows 2, 6 and
  // 10, and 5, 6 and 7 at 14, 18 and 22. Indicator 4 has no rows of its own; it passes the range
  // check but gives 10, the start of indicator 3.
  return k <= 3 ? 4 * k - 2 : 4 * k - 6;
}

void BANatRowIndLine(int r, int& k, int& l) {
  plat::CheckRange(r, BA_TNationalTargetsSheet::FirstRow, BA_TNationalTargetsSheet::LastRow);
  const int b = r > 13 ? 6 : 2;
  k = (r + b) / 4;
  l = (r + b) % 4 + 1;
}

void BA_TNationalTargetsSheet::Create(GridData& S, TStdchart* chart, GB_ISheetForm* F, const std::string& T,
                                      int channel, int p) {
  // Setup and Layout depend on the channel and on firstSetup, so both are set before the base
  // class takes over.
  delivChannel = plat::CheckRange(channel, 1, BA_NumChannels);
  stdChart = chart;
  firstSetup = true;
  GB_TADVGrid::Create(S, p, T, F);
}

// Read from the projection at each call. The mode decides the columns: without a national target
// column 5 holds the reductions per line, 6 their total and 7 the frontier; with one the
// reductions drop out, and total and frontier move to 5 and 6. A change of mode therefore needs a
// new layout.
bool BA_TNationalTargetsSheet::NatMode() const {
  return GetBANatTargetDataAvail(Proj);
}

// The column comes first here, unlike in the colour and alignment methods, which take the row
// first.
void BA_TNationalTargetsSheet::SheetGetEditorType(int ACol, int ARow, GB_TEditorType& AEditor) {
  if ((ACol == 1 || ACol == 3) && ARow > 0)
    AEditor = GB_TEditorType::edMemo;
  else if (ACol == 4)
    AEditor = GB_TEditorType::edNormal;
  else if (ACol == EquityCol() && ARow > 1)
    AEditor = GB_TEditorType::edComboList;
  else
    AEditor = GB_TEditorType::edFloat;
}

void BA_TNationalTargetsSheet::SheetGetCellColor(int ARow, int ACol, unsigned AState, GB_TCellLook& Look) {
  GB_TADVGrid::SheetGetCellColor(ARow, ACol, AState, Look);
  if (ARow > 1 && ACol > 0) {
    Look.Bold = false;
    Look.FontSize = 10;
  }
}

void BA_TNationalTargetsSheet::SheetGetAlignment(int ARow, int ACol, GB_TCellAlignment& Align) {
  GB_TADVGrid::SheetGetAlignment(ARow, ACol, Align);
  if (ARow == 1) Align.H = GB_THAlign::Center;
  // Notes and numbers sit in cells merged over four rows; top alignment keeps them level with the
  // first line.
  if (ARow > 1 && ACol > 0) Align.V = GB_TVAlign::Top;
}

// Only the first call loads the buffers from the projection. UpdateSheet calls this again for each
// redraw, and loading then would throw away buffered edits. The tracers have to be loaded before
// Layout, which writes the tracer's name into the title.
void BA_TNationalTargetsSheet::Setup() {
  GB_TADVGrid::Setup();
  if (firstSetup) InitTracerBuffer();
  Layout();
  if (firstSetup) {
    InitDataBuffer();
    firstSetup = false;
  }
}

void BA_TNationalTargetsSheet::Layout() {
  const bool nat = NatMode();
  const int lastCol = EquityCol();
  SetMaxCol(lastCol);
  SetMaxRow(LastRow);
  const int c = delivChannel;
  const int tracer = tracerBuffer[c];
  GBSetTextRC(0, 0, tracer != 0 ? GetStr(2207) + " " + TracerName(Proj, tracer) : GetStr(2242));
  GBMergeCells(0, 0, 1, lastCol + 1);
  GBSetTextRC(1, 1, GetStr(1533));
  GBSetTextRC(1, 2, GetStr(2194));
  GBSetTextRC(1, 3, GetStr(2639));
  GBSetTextRC(1, 4, GetStr(2636) + " " + GetStr(3341));
  if (nat) {
    GBSetTextRC(1, 5, GetStr(2637));
    GBSetTextRC(1, 6, GetStr(2638));
  } else {
    GBSetTextRC(1, 5, GetStr(2505));
    GBSetTextRC(1, 6, GetStr(2637));
    GBSetTextRC(1, 7, GetStr(2216));
  }
  GBSetTextRC(1, lastCol, GetStr(3334));
  SetFixedRows(2);
  SetWordWrappedRows(1, 3);

  for (int k : BA_UsedIndicators) {
    const int r = BANatBaseRow(k);
    SetRowText(r, GetBACoverageIndName(k), kIndent, k);
    // Values that exist once per indicator span its four rows; causes, strategies, equity types
    // and reductions keep one cell per line.
    for (int col : {0, 1, 2, TotReductionCol(), FrontierCol()}) GBMergeCells(r, col, 4, 1);
    // Merging locks: the note and the baseline stay editable.
    SetLockedCells(r, 1, r + 3, 2, false);
    LockCellsWithColor(r, TotReductionCol(), r + 3, FrontierCol(), true);
  }
  // Indicator 7's baseline is the tracer's own baseline coverage.
  LockCellsWithColor(BANatBaseRow(7), 2, LastRow, 2, true);
  // Strategies are edited through their own form.
  LockCellsWithColor(FirstRow, 4, LastRow, 4, false);
  SetMinMaxLRDecValues(0, 100, 3, 0, 0, 2);
  // This must follow the loop above, which has locked indicator 7's frontier along with the
  // others.
  if (nat) {
    // The national target is entered as indicator 7's frontier.
    UnLockCells(BANatBaseRow(7), FrontierCol(), LastRow, FrontierCol());
    SetMinMaxLRDecValues(0, 100, 3, 0, BANatBaseRow(7), FrontierCol());
  } else {
    SetMinMaxLRDecValues(0, 100, 3, 0, 0, ReductionCol());
  }
  for (int col : {1, 3, 4}) SetGBColWidth(col, 150);
  // The numbers take what a percentage and its header need, so that the whole channel fits a form's width.
  SetGBColWidth(0, 120);
  for (int col = 5; col < lastCol; ++col) SetGBColWidth(col, 90);
  SetGBColWidth(2, 90);
  SetGBColWidth(lastCol, 100);
  Sheet->SetRowHeight(0, 18);
  // Layout runs again at each redraw, so without the clearing the four names would pile up in the
  // list.
  Sheet->ComboItems.clear();
  for (int e = 1; e <= 4; ++e) Sheet->ComboItems.push_back(GetBAEquityTypeName(e));
}

// Index 2 is the tracer in use; index 1 is the default that ClearBufferDataForDelivChan compares
// with.
void BA_TNationalTargetsSheet::InitTracerBuffer() {
  for (int c = 1; c <= BA_NumChannels; ++c) tracerBuffer[c] = GetBATracerIntID(Proj, c, 2);
}

// Recalculates one channel inside dataBuffer, whose first index is 1 for baselines, 2 for
// reductions per line, 3 for total reductions and 4 for frontiers. Reductions use a row per line,
// the other three only the indicator's first row.
void BA_TNationalTargetsSheet::CalcBuffer(int c) {
  BA_TChannelModel m;
  for (int k : BA_UsedIndicators) {
    const int r = BANatBaseRow(k);
    m.B[k] = dataBuffer(1, r, c);
    for (int l = 1; l <= BA_NumLines; ++l) m.R[k][l] = dataBuffer(2, r + l - 1, c);
  }
  // The national target shares its place with indicator 7's frontier, so it must be read before
  // the loop below writes the results there.
  m.N = dataBuffer(4, BANatBaseRow(7), c);
  CalcBAChannelFrontiers(NatMode(), m);
  for (int k : BA_UsedIndicators) {
    const int r = BANatBaseRow(k);
    dataBuffer(3, r, c) = m.T[k];
    dataBuffer(4, r, c) = m.F[k];
  }
}

void BA_TNationalTargetsSheet::InitDataBuffer() {
  const bool nat = NatMode();
  for (int c = 1; c <= BA_NumChannels; ++c) {
    const int tracer = tracerBuffer[c];
    // A channel without a tracer is not loaded; its buffers stay as they are.
    if (tracer == 0) continue;
    for (int k : BA_UsedIndicators) {
      const int r = BANatBaseRow(k);
      notesBuffer(1, r, c) = GetBAIndicatorNote(Proj, c, k, 2);
      for (int j = r + 1; j <= r + 3; ++j) notesBuffer(1, j, c).clear();
      for (int l = 1; l <= BA_NumLines; ++l) {
        const int j = r + l - 1;
        notesBuffer(2, j, c) = GetBAPlausCauseBott(Proj, c, k, l);
        notesBuffer(3, j, c) = GetBAStrategyOvercomeBott(Proj, c, k, l);
        choiceBuffer(1, j, c) = GetBAEquityType(Proj, c, k, l);
        choiceBuffer(2, j, c) = GetBAGeneralArea(Proj, c, k, l);
      }
      dataBuffer(1, r, c) = GetBATracerBaseCoverage(Proj, c, k);
      for (int j = r + 1; j <= r + 3; ++j) {
        dataBuffer(1, j, c) = 0;
        dataBuffer(3, j, c) = 0;
        dataBuffer(4, j, c) = 0;
      }
      for (int l = 1; l <= BA_NumLines; ++l)
        dataBuffer(2, r + l - 1, c) = nat ? 0.0 : GetBABottReduction(Proj, c, k, l);
    }
    // The stored target has to be in place before TakeTracerBaselines, whose calculation reads it.
    // Without a national target this frontier is purely a result and need not be loaded.
    if (nat) dataBuffer(4, BANatBaseRow(7), c) = GetBAFrontier(Proj, c, 7);
  }
  TakeTracerBaselines();
}

// Sets indicator 7's baseline to the tracer's stored coverage, then recalculates the channel,
// since its total reductions and frontiers depend on it. GetSSData calls this too, so that a
// coverage changed after the buffers were loaded still reaches the saved results.
void BA_TNationalTargetsSheet::TakeTracerBaselines() {
  for (int c = 1; c <= BA_NumChannels; ++c) {
    const int tracer = tracerBuffer[c];
    if (tracer == 0) continue;
    dataBuffer(1, BANatBaseRow(7), c) = GetBABaseCoverage(Proj, tracer);
    CalcBuffer(c);
  }
}

void BA_TNationalTargetsSheet::SetSSData() {
  const int c = delivChannel;
  const bool nat = NatMode();
  if (tracerBuffer[c] != 0) {
    for (int k : BA_UsedIndicators) {
      const int r = BANatBaseRow(k);
      GBSetTextRC(r, 1, notesBuffer(1, r, c));
      GBSetNumberRC(r, 2, dataBuffer(1, r, c));
      for (int j = r; j <= r + 3; ++j) {
        GBSetTextRC(j, 3, notesBuffer(2, j, c));
        GBSetTextRC(j, 4, notesBuffer(3, j, c));
        const int e = choiceBuffer(1, j, c);
        // A stored equity type that names none of the four shows as an empty cell.
        GBSetTextRC(j, EquityCol(), e >= 1 && e <= 4 ? GetBAEquityTypeName(e) : std::string());
        if (!nat) GBSetNumberRC(j, 5, dataBuffer(2, j, c));
      }
      GBSetNumberRC(r, TotReductionCol(), dataBuffer(3, r, c));
      GBSetNumberRC(r, FrontierCol(), dataBuffer(4, r, c));
    }
  }
  // Filling the sheet also sets the completed flag: it is true when no other open projection has a
  // different stored tracer for a channel. With a single projection there is nothing to compare,
  // so it is true.
  bool completed = true;
  for (int q = 1; q <= GetNumBAData() && completed; ++q) {
    if (q == Proj) continue;
    for (int ch = 1; ch <= BA_NumChannels; ++ch)
      if (GetBATracerIntID(Proj, ch, 2) != GetBATracerIntID(q, ch, 2)) completed = false;
  }
  SetBAAnalysisCompleted(Proj, completed);
}

// Copies the shown channel back into the buffers. It has to run before the grid is cleared or
// shows another channel, or the typed values are lost. General areas have no column here, so their
// buffer is left alone.
void BA_TNationalTargetsSheet::SaveToDataBuffer() {
  const int c = delivChannel;
  if (tracerBuffer[c] == 0) return;
  const bool nat = NatMode();
  for (int k : BA_UsedIndicators) {
    const int r = BANatBaseRow(k);
    GBGetTextRC(r, 1, notesBuffer(1, r, c));
    dataBuffer(1, r, c) = GBReturnNumberRC(r, 2);
    for (int j = r; j <= r + 3; ++j) {
      GBGetTextRC(j, 3, notesBuffer(2, j, c));
      GBGetTextRC(j, 4, notesBuffer(3, j, c));
      std::string equity;
      GBGetTextRC(j, EquityCol(), equity);
      // The cell holds the type's name, so its number is found by comparing; text that matches
      // none of the four gives 0, which SetSSData shows as an empty cell.
      uint8_t e = 0;
      for (int n = 1; n <= 4; ++n)
        if (equity == GetBAEquityTypeName(n)) e = static_cast<uint8_t>(n);
      choiceBuffer(1, j, c) = e;
      // With a national target column 5 holds the total instead, which must not be taken for a
      // reduction.
      if (!nat) dataBuffer(2, j, c) = GBReturnNumberRC(j, 5);
    }
    dataBuffer(3, r, c) = GBReturnNumberRC(r, TotReductionCol());
    dataBuffer(4, r, c) = GBReturnNumberRC(r, FrontierCol());
  }
}

// Stores all channels, not just the shown one: its cells go to the buffers first, then the results
// are recalculated, then everything is written. With a national target the stored reductions per
// line are left untouched, because the buffer holds zeros for them.
void BA_TNationalTargetsSheet::GetSSData() {
  SaveToDataBuffer();
  TakeTracerBaselines();
  const bool nat = NatMode();
  const int n = GetNumBAData();
  for (int c = 1; c <= BA_NumChannels; ++c) {
    const int t = tracerBuffer[c];
    SetBATracerIntID(Proj, c, 2, t);
    for (int k : BA_UsedIndicators) {
      const int r = BANatBaseRow(k);
      SetBAIndicatorNote(Proj, c, k, 2, notesBuffer(1, r, c));
      SetBATracerBaseCoverage(Proj, c, k, dataBuffer(1, r, c));
      for (int l = 1; l <= BA_NumLines; ++l) {
        const int j = r + l - 1;
        SetBAPlausCauseBott(Proj, c, k, l, notesBuffer(2, j, c));
        SetBAStrategyOvercomeBott(Proj, c, k, l, notesBuffer(3, j, c));
        SetBAEquityType(Proj, c, k, l, choiceBuffer(1, j, c));
        SetBAGeneralArea(Proj, c, k, l, choiceBuffer(2, j, c));
        if (!nat) SetBABottReduction(Proj, c, k, l, dataBuffer(2, j, c));
      }
      SetBATotBottReduction(Proj, c, k, dataBuffer(3, r, c));
      SetBAFrontier(Proj, c, k, dataBuffer(4, r, c));
    }
    if (n <= 1) continue;
    // Every open projection analyses the same tracers.
    for (int q = 1; q <= n; ++q) {
      if (q == Proj || GetBATracerIntID(q, c, 2) == t) continue;
      // A tracer that is not active in the other projection is switched on there, and that
      // projection goes back to area 2 as not completed. If it is already active, or the tracer is
      // being removed (0), only the tracer changes.
      if (t != 0 && !GetIVActive(q, t)) {
        SetIVActive(q, t, true);
        SetBAInputAreaLeftOffOn(q, 2);
        SetBAAnalysisCompleted(q, false);
      }
      SetBATracerIntID(q, c, 2, t);
    }
  }
}

// Does the calculation of CalcBuffer on the shown cells, so results follow the typing at once; the
// buffers learn of them through SaveToDataBuffer.
void BA_TNationalTargetsSheet::GridCalc() {
  if (tracerBuffer[delivChannel] == 0) return;
  const bool nat = NatMode();
  BA_TChannelModel m;
  for (int k : BA_UsedIndicators) {
    const int r = BANatBaseRow(k);
    m.B[k] = GBReturnNumberRC(r, 2);
    if (!nat)
      for (int l = 1; l <= BA_NumLines; ++l) m.R[k][l] = GBReturnNumberRC(r + l - 1, 5);
  }
  // Read before the results are written, since column 6 is the frontier column in this mode.
  if (nat) m.N = GBReturnNumberRC(BANatBaseRow(7), 6);
  CalcBAChannelFrontiers(nat, m);
  for (int k : BA_UsedIndicators) {
    const int r = BANatBaseRow(k);
    GBSetNumberRC(r, TotReductionCol(), m.T[k]);
    GBSetNumberRC(r, FrontierCol(), m.F[k]);
  }
}

std::array<int, 6> BA_TNationalTargetsSheet::GetValuesFromEditor(int col) const {
  std::array<int, 6> values{};
  // Position n follows the order of BA_UsedIndicators, which makes it the chart's point number.
  // Rounding goes to the nearest whole number, with halves to the even one by default: 62.5
  // becomes 62 and 63.5 becomes 64.
  for (size_t n = 0; n < values.size(); ++n)
    values[n] = static_cast<int>(std::nearbyint(GBReturnNumberRC(BANatBaseRow(BA_UsedIndicators[n]), col)));
  return values;
}

// With a national target the chart gets one series, the total reductions; otherwise it gets the
// baselines and the frontiers as two. A sheet without a chart skips this.
void BA_TNationalTargetsSheet::GraphCalc() {
  if (!stdChart) return;
  if (NatMode()) {
    const auto t = GetValuesFromEditor(5);
    for (int n = 0; n < 6; ++n) stdChart->SetSubSetData(0, n, static_cast<float>(t[static_cast<size_t>(n)]));
  } else {
    const auto b = GetValuesFromEditor(2);
    const auto f = GetValuesFromEditor(7);
    for (int n = 0; n < 6; ++n) {
      stdChart->SetSubSetData(0, n, static_cast<float>(b[static_cast<size_t>(n)]));
      stdChart->SetSubSetData(1, n, static_cast<float>(f[static_cast<size_t>(n)]));
    }
  }
  stdChart->HChart.Redraw();
}

// The chart reads the cells GridCalc has just written, so the order matters.
void BA_TNationalTargetsSheet::ReCalcGrid() {
  GridCalc();
  GraphCalc();
}

bool BA_TNationalTargetsSheet::Valid() {
  if (!GB_TADVGrid::Valid()) return false;
  const bool nat = NatMode();
  for (int k : BA_UsedIndicators) {
    const int r = BANatBaseRow(k);
    double total = 0;
    // With a national target the total stands in column 5 as calculated; otherwise the lines are
    // added up here. Lines of 60 and 45 make 105 and are refused, while up to 0.01 above 100 is
    // let through for rounding.
    if (nat)
      total = GBReturnNumberRC(r, 5);
    else
      for (int l = 0; l < BA_NumLines; ++l) total += GBReturnNumberRC(r + l, 5);
    if (total > 100 + 0.01) {
      GBSetActiveCell(r, 5);
      GBMessageDlg(GetStr(nat ? 2642 : 2641) + " " + GetBACoverageIndName(k) + ".", GetStr(1360), GB_mkOk);
      return false;
    }
  }
  return true;
}

// Draws the channel from the buffers, so SaveToDataBuffer has to come first if typed values are to
// be kept. The recalculation comes last because it reads the cells SetSSData fills.
void BA_TNationalTargetsSheet::UpdateSheet() {
  ResetGrid(*this);
  Setup();
  SetSSData();
  GB_AdjustSheetSize();
  ReCalcGrid();
}

// Resets a channel's buffers for the tracer now in tracerBuffer, so the new tracer must be entered
// there first. The default tracer gets its shipped note back on the first line of each indicator
// and its choices set to 1; for another tracer the notes are blanked.
void BA_TNationalTargetsSheet::ClearBufferDataForDelivChan(int c) {
  const bool isDefault = GetBATracerIntID(Proj, c, 1) == tracerBuffer[c];
  for (int row = FirstRow; row <= LastRow; ++row) {
    int k = 0, l = 0;
    BANatRowIndLine(row, k, l);
    if (isDefault) {
      notesBuffer(1, row, c) = l == 1 ? GetBAIndicatorNote(Proj, c, k, 1) : std::string();
      notesBuffer(2, row, c).clear();
      notesBuffer(3, row, c).clear();
      choiceBuffer(1, row, c) = 1;
      choiceBuffer(2, row, c) = 1;
    } else {
      for (int n = 1; n <= 3; ++n) notesBuffer(n, row, c).clear();
    }
    for (int n = 1; n <= 4; ++n) dataBuffer(n, row, c) = 0;
  }
  // Only this baseline is filled again; totals and frontiers stay 0 until the channel is
  // recalculated.
  if (tracerBuffer[c] != 0) dataBuffer(1, BANatBaseRow(7), c) = GetBABaseCoverage(Proj, tracerBuffer[c]);
}

void BA_TNationalTargetsSheet::GetCurrCoverageIndAndLine(int& k, int& l) const {
  int r = 0, col = 0;
  GBGetActiveCell(r, col);
  BANatRowIndLine(std::clamp(r, static_cast<int>(FirstRow), static_cast<int>(LastRow)), k, l);
}
