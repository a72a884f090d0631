#pragma once
// The logic of the bottleneck-analysis editor, without widgets: its three pages (baseline coverage,
// delivery-channel level shares, national targets), the rules for moving between them, the mode, the
// level tabs and channel choice of the third page, its bar chart, the strategy and tracer choices, the
// push of the channels' frontiers into child survival, and what OK and Cancel do.
//
// Moving between pages stores the pages into the projection's data as the sheets require, but all of it
// stays provisional: the model keeps the data of every open projection as they were when the editor
// opened (the bottleneck data and the active interventions, which the national targets may switch on), so
// that Cancel puts them back. Only OK keeps them; the handler then marks them changed. The push to child
// survival, asked for explicitly, commits at once: the pushed state becomes the one Cancel returns to, and
// it is marked changed.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "grid/chart_data.h"
#include "grid/chart_std.h"
#include "modules/healthsystem/bottleneck/ba_data.h"
#include "modules/healthsystem/bottleneck/ba_sheets.h"

// What the strategy form edits: one line's strategy text and costing area (1..15).
struct BA_TStrategyRequest {
  int row = 0;
  int k = 0;
  int l = 0;
  int generalArea = 1;
  std::string text;
};

// What the tracer form offers: the active interventions the channel delivers, in slot order.
struct BA_TTracerChoices {
  std::vector<int> slotIDs;
  std::vector<std::string> names;
  int selected = 0;
};

class TBAEditorModel {
public:
  static constexpr int ConfigPage = 0;
  static constexpr int DelivChanCoveragePage = 1;
  static constexpr int NationalTargPage = 2;

  // Opens the editor of projection p on the three grids and the chart control of its form.
  TBAEditorModel(int p, GridData& configSheet, GridData& delivChanSheet, GridData& nationalTargSheet,
                 GB_TChartControl& graph, GB_ISheetForm* form);
  ~TBAEditorModel();
  TBAEditorModel(const TBAEditorModel&) = delete;
  TBAEditorModel& operator=(const TBAEditorModel&) = delete;

  int Proj() const { return proj_; }
  std::string Caption() const;
  int ActivePage() const { return activePage_; }
  // 0 bottleneck reductions, 1 national target data.
  int ModeIndex() const { return GetBANatTargetDataAvail(proj_) ? 1 : 0; }

  // Moves to page `to`; false when the page rules refuse (the reason has been shown).
  bool ChangePage(int to);
  // The mode radio group: stored at once, the chart set up again.
  void ModeClicked(int index);

  // Third page: the level tab (0..3) and the channel combo.
  int LevelTab() const { return levelTab_; }
  int DelivChan() const { return delivChan_; }
  std::vector<std::string> ChannelComboItems() const;
  int ChannelComboIndex() const;
  void LevelTabChanged(int tab);
  void ChannelComboChanged(int index);

  // The strategy of the line of (row, col) when a double click there edits one.
  std::optional<BA_TStrategyRequest> StrategyRequest(int row, int col) const;
  void ApplyStrategy(const BA_TStrategyRequest& request, const std::string& text, int generalArea);

  BA_TTracerChoices TracerChoices() const;
  // A tracer chosen on OK of the tracer form (also the same one again): the channel's values reset.
  void ApplyTracer(int slot);

  // The push: asks question 2709 and, on Yes, commits the third page and hands each channel's
  // effective-coverage frontier to child survival as its tracer's target. True when it was pushed.
  bool PushToChildSurvival();

  // OK: false when the active page is not valid; otherwise the pages are stored and kept.
  bool Ok();
  // Cancel: asks question 1496 (when Ask); No keeps the editor open (false), Yes puts the data back (true).
  bool Cancel(bool Ask = true);
  // What the national targets hold for every channel (the channel shown saved to its buffer first): equal
  // texts, nothing entered there.
  std::string NationalState();

  void SetupChart();
  BA_TIntervCoverageSheet& CoverageSheet() { return *coverage_; }
  BA_TDelivChanCoveragesSheet& DelivChanSheet() { return *delivChan_Sheet_; }
  BA_TNationalTargetsSheet& NationalSheet() { return *national_; }
  TStdchart& Chart() { return *chart_; }

private:
  struct TSaved;
  void Revert();
  void Snapshot();
  bool ActivePageValid();
  void ShowChannel(int c);

  int proj_;
  int activePage_ = 0;
  int levelTab_ = 0;
  int delivChan_ = 1;
  std::unique_ptr<TStdchart> chart_;
  std::unique_ptr<BA_TIntervCoverageSheet> coverage_;
  std::unique_ptr<BA_TDelivChanCoveragesSheet> delivChan_Sheet_;
  std::unique_ptr<BA_TNationalTargetsSheet> national_;
  std::unique_ptr<TSaved> saved_;
};

// The tracer form's list for channel c of projection p: the active interventions the core delivers
// through the channel, in slot order, with the current tracer selected when it is listed.
BA_TTracerChoices BATracerChoices(int p, int c, int currentTracer);
// The strategy form's text: the memo's lines joined with CR LF, cut to 255 characters.
std::string BAJoinMemoLines(const std::vector<std::string>& lines);
// The costing areas the strategy form lists: the core's five general areas, then the ten program-costing
// areas.
std::vector<std::string> BACostingAreaNames();
