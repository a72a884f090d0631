/*
 * Replaces drawing, printing and dialogs with counters and stored arguments, so a test can run
 * chart code and then read the public fields. The view ties itself to one chart control for as
 * long as it lives; the form starts out titled and visible.
 */
#pragma once
// A view that records what the chart wrappers ask of it, and a pyramid form that records its title.

#include <string>
#include <vector>

#include "grid/chart_data.h"
#include "grid/chart_pyramid.h"

class RecordingChartView : public GB_IChartView {
public:
  // The control is held by reference and must outlive this view. The destructor clears View, so
  // the control is not left pointing at a destroyed object.
  explicit RecordingChartView(GB_TChartControl& c) : control(c) { c.View = this; }
  ~RecordingChartView() override { control.View = nullptr; }
  void Redraw() override { ++redraws; }
  void PlacementChanged() override { ++placements; }
  void PrintDialog() override { ++prints; }
  void CopyPicture(int width, int height) override { copies.push_back({width, height}); }
  // Keeps a copy of the dialog and answers 1 at once, without waiting for a user.
  int ShowValueDialog(const TChartValueDlg& dialog) override {
    dialogs.push_back(dialog);
    return 1;
  }
  GB_TChartControl& control;
  int redraws = 0, placements = 0, prints = 0;
  std::vector<std::pair<int, int>> copies;
  std::vector<TChartValueDlg> dialogs;
};

class RecordingPyramidForm : public GB_IPyramidForm {
public:
  std::string TitleText() const override { return title; }
  void SetTitleText(const std::string& text) override { title = text; }
  void SetTitleVisible(bool v) override { titleVisible = v; }
  void SetTitleFont(const std::string& name) override { titleFont = name; }
  void PrintForm() override { ++prints; }
  void CopyForm() override { ++copies; }
  std::string title = "Title";
  std::string titleFont;
  bool titleVisible = true;
  int prints = 0, copies = 0;
};
