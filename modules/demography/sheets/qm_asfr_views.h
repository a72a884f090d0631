#pragma once
// What the fertility age-pattern table and chart show: the age schedules of fertility that the editor's
// unsaved entries imply, in percent of each year's total fertility over the groups 15-19 .. 45-49. Either
// the schedule of one source for every year (a model pattern 1..4 at each year's TFR, or the custom pattern
// fitted to it), or, one year at a time, the four model patterns beside the user's own schedule and the
// custom pattern. Nothing here changes the sheets or the data.

#include <string>

class GB_TADVGrid;
class TStdchart;
class Qm_TTFRSheet;
class Qm_TCTASFRSheet;
class Qm_TASFRSheet;

// ModelTable codes.
constexpr int QM_ASFRCustom = -1;      // the custom pattern
constexpr int QM_ASFRCompare = -2;     // comparison of the models and the custom pattern
constexpr int QM_ASFRCompareOwn = -3;  // the same with the user's own schedule

struct QM_TASFRViewSources {
  int Proj = 0;
  int ModelTable = 0;                      // 1..4 a model pattern, or one of the codes above
  const Qm_TTFRSheet* TFRSheet = nullptr;  // the editor's sheets, not owned
  const Qm_TCTASFRSheet* CTASFRSheet = nullptr;
  const Qm_TASFRSheet* ASFRSheet = nullptr;  // passed only for QM_ASFRCompareOwn
  int CurCompareIndex = 1;                   // the year index shown in comparison

  bool Ready() const { return TFRSheet != nullptr && Proj != 0 && ModelTable != 0; }
  bool Comparison() const { return ModelTable < QM_ASFRCustom; }
  // Previous (-1) or next (+1) year of the comparison; false (nothing changes) at either end.
  bool Step(int delta);
};

// Fills an output table made with CreateTable; Caption receives the form's caption. Nothing when the
// sources are not ready.
void FillQMASFRSelectedTable(GB_TADVGrid& Table, const QM_TASFRViewSources& Src, std::string& Caption);
void FillQMASFRCompareTable(GB_TADVGrid& Table, const QM_TASFRViewSources& Src, std::string& Caption);
// Draws the chart (a line chart of the seven age groups) for the sources' code: the first and the final
// year of one source, or the comparison of one year.
void DrawQMASFRChart(TStdchart& Chart, const QM_TASFRViewSources& Src);
