#pragma once
// The sheets of the bottleneck-analysis editor, over one projection:
// - BA_TIntervCoverageSheet (first page): the baseline coverage of each active intervention, read from
//   child survival's all-ages coverage in its base year (not edited here);
// - BA_TDelivChanCoveragesSheet (second page): the share of each intervention delivered at each of the
//   four delivery-channel levels it uses, with their total;
// - BA_TNationalTargetsSheet (third page): one delivery channel at a time, the analysis of its tracer
//   intervention: per coverage indicator 1, 2, 3, 5, 6, 7 a block of four lines with the indicator's note,
//   the tracer's baseline coverage, plausible causes and strategies per line, the bottleneck reductions
//   per line (or, with national target data, the national target), the total bottleneck reductions and
//   frontiers the frontier model derives, and an equity type per line. It keeps the values of all 12
//   channels in buffers of its own while the user moves between channels, and writes them back on
//   GetSSData.

#include <array>
#include <string>

#include "grid/adv_grid.h"
#include "grid/chart_std.h"
#include "modules/healthsystem/bottleneck/ba_data.h"
#include "modules/healthsystem/sheets/iv_list_sheet.h"
#include "platform/core/array.h"

class BA_TIntervCoverageSheet : public IV_TInterventionListSheet {
public:
  // One header row, the active interventions of the core's current program area.
  void Create(GridData& S, int p, const std::string& T, GB_ISheetForm* F);
  void SheetGetAlignment(int ARow, int ACol, GB_TCellAlignment& Align) override;
  void Setup() override;
  void SetSSData() override;
  void GetSSData() override;
};

class BA_TDelivChanCoveragesSheet : public IV_TInterventionListSheet {
public:
  void Create(GridData& S, int p, const std::string& T, GB_ISheetForm* F);
  void SheetGetCellColor(int ARow, int ACol, unsigned AState, GB_TCellLook& Look) override;
  void SheetGetAlignment(int ARow, int ACol, GB_TCellAlignment& Align) override;
  void Setup() override;
  void SetSSData() override;
  void GetSSData() override;
  void ReCalcGrid() override;
  // Every intervention's open level cells add up to 100 (within 0.01); the first that does not is named
  // in message 2240 and answers false. An intervention delivered at no level has nothing to add up.
  bool AreaCompleted();
  // Lays the sheet out again from the data (after the first page changed the active interventions).
  void UpdateSheet();
};

// Rows of the national targets sheet: indicator k owns rows BANatBaseRow(k) .. + 3, line l is row
// base + l - 1.
int BANatBaseRow(int k);
// The indicator and line of row r (2..25).
void BANatRowIndLine(int r, int& k, int& l);

class BA_TNationalTargetsSheet : public GB_TADVGrid {
public:
  static constexpr int FirstRow = 2;
  static constexpr int LastRow = 25;

  // Shows channel `channel` of projection p; the chart (may be nullptr) shows the indicators.
  void Create(GridData& S, TStdchart* chart, GB_ISheetForm* F, const std::string& T, int channel, int p);

  void SheetGetEditorType(int ACol, int ARow, GB_TEditorType& AEditor) override;
  void SheetGetCellColor(int ARow, int ACol, unsigned AState, GB_TCellLook& Look) override;
  void SheetGetAlignment(int ARow, int ACol, GB_TCellAlignment& Align) override;
  void Setup() override;
  void SetSSData() override;
  void GetSSData() override;
  bool Valid() override;
  void ReCalcGrid() override;

  void InitTracerBuffer();
  void InitDataBuffer();
  // Indicator 7's baseline of every channel with a tracer is the tracer's stored baseline coverage (the
  // first page's), never typed here; the channel's totals and frontiers follow. Done whenever the page is
  // entered and when it is stored.
  void TakeTracerBaselines();
  void SaveToDataBuffer();
  void GridCalc();
  void GraphCalc();
  void UpdateSheet();
  void ClearBufferDataForDelivChan(int c);
  // The base-row cells of column col for indicators 1, 2, 3, 5, 6, 7, rounded to whole numbers.
  std::array<int, 6> GetValuesFromEditor(int col) const;
  // The indicator and line of the focused cell's row.
  void GetCurrCoverageIndAndLine(int& k, int& l) const;

  // Columns of the current layout.
  bool NatMode() const;
  int ReductionCol() const { return NatMode() ? 0 : 5; }
  int TotReductionCol() const { return NatMode() ? 5 : 6; }
  int FrontierCol() const { return NatMode() ? 6 : 7; }
  int EquityCol() const { return NatMode() ? 7 : 8; }

  int delivChannel = 1;
  bool firstSetup = true;
  TStdchart* stdChart = nullptr;
  plat::Array3<std::string> notesBuffer{1, 3, FirstRow, LastRow, 1, BA_NumChannels};
  plat::Array3<double> dataBuffer{1, 4, FirstRow, LastRow, 1, BA_NumChannels, 0.0};
  plat::Array3<uint8_t> choiceBuffer{1, 2, FirstRow, LastRow, 1, BA_NumChannels, 1};
  plat::Array<uint8_t> tracerBuffer{1, BA_NumChannels, 0};

private:
  void Layout();
  // The frontier model on the buffers of channel c, in the projection's mode.
  void CalcBuffer(int c);
};
