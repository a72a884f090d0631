#pragma once
// One family-planning display drawn for every open family-planning projection whose family planning is
// projected (a method is chosen in it) into the models its page shows: a chart of the indicator over the
// years (one line or bar series per projection), a table of the same values (with the difference of two
// projections), a table of the values shown apart by method, source, age group, need or pregnancy kind, or
// one of the three summary tables. The page (a Qt form) makes the chart and the table, hands them here, shows
// the view View() names with Caption(), and forwards its Print, Copy and Copy all.
//
// Values come from GetVKIndicatorValues when Draw runs (the summaries also read the data objects), each
// projection's for the choices as it counts them (VKProjectionSelection); the page keeps none between
// drawings. Years are those of projection 1: point k of the display is year index
// interval x (k - 1) + 1. A chart divides its values by the power of 1000 that GetScaleText chooses from the
// largest value shown and names the unit on its value axis; a table does so only when scaling was chosen,
// and its caption then ends with the unit.

#include <array>
#include <string>
#include <vector>

#include "grid/adv_grid.h"
#include "grid/chart_std.h"
#include "modules/familyplanning/displays/core/vk_display_config.h"
#include "modules/familyplanning/engine/vk_indicator_values.h"

enum class VK_TDisplayView { Chart, Table };

class VK_TDisplay {
public:
  // The table must be made already (CreateTable); the display clears it at every drawing.
  VK_TDisplay(int IndId, TStdchart& Chart, GB_TADVGrid& Table);
  VK_TDisplay(const VK_TDisplay&) = delete;
  VK_TDisplay& operator=(const VK_TDisplay&) = delete;

  // Draws the display anew from a configuration's fields: a summary table for a summary indicator and for
  // 235, a table shown apart for a table with dimensions to show apart, else the values as a chart or a
  // table.
  void Draw(const VK_TDisplayChoices& Choices);

  int IndId() const { return indId_; }
  VK_TDisplayView View() const { return view_; }
  // The page's caption: text 640 until drawn, then the display's title.
  const std::string& Caption() const { return caption_; }
  // What the page says below the view: first which open projections' family planning is not projected, so
  // that their values are not shown, and why (VKNotProjectedText); then which projections' values are not
  // shown as they do not divide the age groups or needs the page divides (text 5442); for a table the
  // selections it counts (SelectionText); then why its costs or revenue are 0 (VKCostInputsNote), what the
  // outcomes need and how they are made (VKOutcomeInputsNote; the output summary says both), how total
  // fecundity is made up (VKTotalFecundityNote); else empty. The page prints it with the table.
  const std::string& Note() const { return note_; }
  // The selections that are not all the configuration offers, and the one method of a chart of methods
  // always apart, by their lists' labels ("Methods: Pill, IUD; Sources: Public"): the remembered choices
  // carry from one family-planning display to the next, so a display names what it counts. A chart shows
  // it under its title. Dimensions a table shows apart are left out; empty when nothing is named.
  std::string SelectionText() const;

  // The lines printed under a table, after the page's note: the selections that are not of the whole
  // (methods, sources, age groups, needs, pregnancy kinds; names wrapped at 80 characters), then per open
  // projection its title, file and goal, and for the input summary the source notes of its editors.
  std::vector<std::string> GetDescriptionLines() const;
  // Print, Copy and Copy all of the page: of the table when it is shown, else of the chart.
  void Print();
  void Copy();
  void CopyAll();

private:
  void ShowSummaryTable();
  void ShowIndicatorValues();
  void DrawChart(const VK_TValueMatrix& values, const std::string& name, const std::string& scaleText,
                 float divisor);
  void FillTable(const VK_TValueMatrix& values, float divisor);
  void BuildDisAgTable();
  void SetNumberFormat(float divisor);
  // Whether projection p can count what the page chooses: not a part of the age groups or needs where it
  // does not divide them, nor them shown apart (VKProjectionSelection).
  bool CountsChoices(int p) const;
  // The values of the projections shown for the selections of the five dimensions, each projection counting
  // them as its own page does.
  void Values(const std::array<VK_byteSet, VK_NumDimensions>& sets, int count, VK_TValueMatrix& values) const;

  int indId_;
  TStdchart& chart_;
  GB_TADVGrid& table_;
  VK_TDisplayChoices choices_;
  int projections_ = 0;
  // The projections whose values the display shows: every one but those whose family planning is not
  // projected (all of them in the input summary) and those that cannot count the choices.
  std::vector<int> shown_;
  VK_TDisplayView view_ = VK_TDisplayView::Chart;
  std::string caption_;
  std::string note_;
};

// For the cost displays (gross cost, cost per user and net cost: text 5095; revenue: text 5096) the file
// base names of the open projections with family planning projected that entered no cost per user or acceptor
// (no fee) for any method and source they offer in their first YearCount years, which makes those values 0;
// for the output summary (220), which shows them all, both notes. Empty when every projection entered some,
// and for any other indicator.
std::string VKCostInputsNote(int IndId, int YearCount);
// For the post-abortion-care, child-survival and emergency-contraception displays (221 to 239) and the output
// summary (220), what makes the values of the projections with family planning projected 0 and how they are
// made: for the post-abortion-care results the inputs each needs that a projection has not entered, and where
// (GBInputGapNote; a projection whose abortions come from the total abortion rate has no such results); for
// the total maternal deaths (221, and the summaries 220 and 235) and the maternal mortality ratio (233) also
// the inputs whose 0 leaves deaths from illegal abortions out (text 5270), and for the ratio that its births
// are family planning's estimate from pregnancies (text 5269); for the share of births with any risk (236)
// the projections without its base share, and where it is entered; for the infant and under-five mortality
// (237, 238) that they are family planning's estimate from the change of prevalence (text 5268); for the
// emergency-contraception doses text 5202 and the file base names of the projections without
// emergency-contraception inputs (their editor is not offered); for the lives saved by post-abortion care,
// which are not calculated, text 5203. Empty for the others and when nothing is missing.
std::string VKOutcomeInputsNote(int IndId, int YearCount);
// For total fecundity: how each open projection of all ages (text 5099) got its value, the base year's
// total fertility divided by the base year's indices of marriage, postpartum insusceptibility, abortion,
// sterility, contraception and emergency contraception; empty when no projection has one.
std::string VKTotalFecundityNote();

// Turns a drawn table into an empty one, ready for the next drawing: merges split, texts cleared.
void VKClearTable(GB_TADVGrid& Table);
