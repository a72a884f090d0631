#pragma once
// The chart model: what a graph control shows (kind, subsets x points of values, labels, colours, titles,
// scale, legend, grid), the control that carries it on a form, and the small pieces the chart wrappers share
// (pop-up menu items, the value dialog's contents). Displays fill a model through the wrappers; the Qt views
// of ui/ draw it, print it and copy it; tests read it.
//
// Subsets and points count from 0, as the wrappers' callers count them. Colours are Windows colour values
// (0x00BBGGRR), the form in which the display code passes them.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "grid/gb_color.h"
#include "grid/grid_popup.h"

// The ten subset colours every standard chart starts with.
const std::vector<GB_TColor>& GB_StdSubsetColors();

// Which control the model belongs to: a 2-D graph (also each half of a pyramid), a pie chart, a 3-D graph.
enum class GB_TChartKind { Graph, Pie, ThreeD };

enum class GB_TPlottingMethod { Line, Bar, HorizontalBar, BarStacked, Pyramid };

// Plotting method of one subset of a mixed chart (the stored numbers are those the wrapper passes).
enum GB_TSubsetMethod : int {
  GB_smNone = -1,
  GB_smLine = 0,
  GB_smBar = 1,
  GB_smPoint = 2,
  GB_smHorizontalBar = 18,
};

enum class GB_TDataShadows { Flat, ThreeD };
enum class GB_TLegendLocation { Top, Bottom, Left, Right };
enum class GB_TGridLines { None, YAxis, XAxis, Both };
enum class GB_TGridStyle { Solid, Dot };
enum class GB_TScaleControl { Auto, ManualMin, ManualMax, ManualMinAndMax };
enum class GB_TFontSize { Small, Medium, Large };

// A short text placed inside the plot area (the sex captions of a pyramid half).
enum class GB_TAnnotationPlace { InsideTopLeft, InsideTopRight };
struct GB_TChartAnnotation {
  std::string Text;
  GB_TAnnotationPlace Place = GB_TAnnotationPlace::InsideTopLeft;
  int TextSize = 100;  // percent of the label font
  bool operator==(const GB_TChartAnnotation&) const = default;
};

class ChartData {
public:
  ChartData();

  GB_TChartKind Kind = GB_TChartKind::Graph;

  // ---- Shape and values
  int Subsets() const { return subsets_; }
  int Points() const { return points_; }
  // Counts below 0 count as 0. Values of (subset, point) pairs inside both counts keep their value.
  void SetSubsets(int n);
  void SetPoints(int n);
  // Value of (subset, point); 0 outside the counts.
  float Value(int subset, int point) const;
  // Outside the counts nothing is stored.
  void SetValue(int subset, int point, float value);
  void ClearValues();

  // Labels and per-subset properties grow as they are set; an index below 0 is ignored.
  std::string SubsetLabel(int subset) const;
  void SetSubsetLabel(int subset, const std::string& label);
  std::string PointLabel(int point) const;
  void SetPointLabel(int point, const std::string& label);
  // Colour of a subset (of a slice, in a pie); subsets beyond the list take the standard colours in turn.
  GB_TColor SubsetColor(int subset) const;
  void SetSubsetColor(int subset, GB_TColor color);
  // Colour of one bar (subset, point) where one was set, else the subset's colour.
  GB_TColor BarColor(int subset, int point) const;
  void SetBarColor(int subset, int point, GB_TColor color);
  bool HasBarColor(int subset, int point) const { return barColors_.count({subset, point}) > 0; }
  // Line weight of a subset's line (the standard charts set 10: a bold line).
  int LineWidth(int subset) const;
  void SetLineWidth(int subset, int width);
  // Plotting method of a subset of a mixed chart; GB_smNone when none was set.
  int SubsetMethod(int subset) const;
  void SetSubsetMethod(int subset, int method);
  // A mixed chart: some subset has its own plotting method.
  bool IsMixed() const;
  // Subsets to draw: entry 0 of -1 draws every subset; otherwise the listed subsets.
  std::vector<int> SubsetsToGraph{-1};
  bool GraphsSubset(int subset) const;

  std::vector<GB_TColor> SubsetColors;
  std::vector<int> LineWidths;
  std::vector<int> SubsetMethods;

  // ---- Look
  GB_TPlottingMethod PlottingMethod = GB_TPlottingMethod::Line;
  GB_TDataShadows DataShadows = GB_TDataShadows::Flat;
  bool NoStackedData = true;
  int DataPrecision = 2;        // decimals of the values in tables and value texts
  bool GraphPlusTable = false;  // a table of the values under the graph
  std::string MainTitle, SubTitle, XAxisLabel, YAxisLabel, ZAxisLabel;
  std::string MainTitleFont = "Times New Roman";
  std::string SubTitleFont, LabelFont, TableFont;  // empty: the program's default font
  int CharSet = 0;                                 // character set of the fonts (0, 178 Arabic, 204 Cyrillic)
  GB_TFontSize FontSize = GB_TFontSize::Medium;
  bool ShowLegend = true;
  GB_TLegendLocation LegendLocation = GB_TLegendLocation::Top;
  GB_TGridLines GridLineControl = GB_TGridLines::YAxis;
  GB_TGridStyle GridStyle = GB_TGridStyle::Solid;
  bool GridInFront = false;
  bool YAxisOnRight = false;
  bool DropShadowBorder = false;
  double BarWidth = 0.8;  // share of a category a bar group fills
  GB_TColor DeskColor = GB_clWhite;
  GB_TColor TextColor = GB_clBlack;
  GB_TColor GraphBackColor = GB_clWhite;
  GB_TColor GraphForeColor = GB_clBlack;
  std::vector<GB_TChartAnnotation> Annotations;
  // Point labels drawn at a slant, so that long ones can all be shown.
  bool SlantedPointLabels = false;

  // ---- Value axis
  GB_TScaleControl ManualScaleControlY = GB_TScaleControl::Auto;
  double ManualMinY = 0;
  double ManualMaxY = 0;

  // ---- Pie: slices below this percentage are drawn as one slice (0: none)
  int GroupingPercent = 0;

  // ---- 3-D graph: the view (degrees about the vertical axis, height of the eye above the floor)
  int DegreeOfRotation = 0;
  int ViewingHeight = 0;

  // ---- Behaviour
  bool AllowZooming = false;

private:
  size_t Index(int subset, int point) const {
    return static_cast<size_t>(subset) * static_cast<size_t>(points_) + static_cast<size_t>(point);
  }
  int subsets_ = 1;
  int points_ = 4;
  std::vector<float> values_;
  std::vector<std::string> subsetLabels_, pointLabels_;
  std::map<std::pair<int, int>, GB_TColor> barColors_;
};

// Character set of the chart fonts for a language number: 178 for 3 (Arabic), 204 for 5 (Cyrillic), else 0.
int GB_ChartCharSet(int Language);

// The value shown when a data point is clicked: with two decimals when it has a fractional part, else
// without, right-aligned in 3 x trunc(log10 |v| / 3) characters (3 more with decimals; none for 0).
std::string GB_ChartValueText(float v);
// The field width and decimals GB_ChartValueText formats a value with.
void GB_ChartValueFormat(double v, int& width, int& decimals);

// Steps of a value axis: from Min to Max (Max > Min) in about `wanted` steps of 1, 2 or 5 times a power of
// ten. NiceMin / NiceMax are Min and Max moved out to whole steps unless they are fixed.
struct GB_TAxisScale {
  double Min = 0, Max = 1, Step = 1;
  int Decimals = 0;  // decimals that show the steps exactly
};
GB_TAxisScale GB_NiceAxisScale(double Min, double Max, int wanted, bool fixedMin, bool fixedMax);
// The value range a chart's value axis covers, from the manual scale and the data shown. A manual limit
// holds unless a value drawn lies beyond it: then the axis reaches that value (at a whole step) and keeps
// the limit in view, so that no value is drawn off the chart.
GB_TAxisScale GB_ChartValueScale(const ChartData& data, int wantedSteps = 6);
// A value axis label: the number with `decimals` decimals and the user's separators, as grid cells show
// numbers ("100,000,000" rather than "100000000").
std::string GB_AxisValueText(double value, int decimals);
// The labels of a value axis, Min to Max by Step: the value and its text.
std::vector<std::pair<double, std::string>> GB_AxisValueLabels(const GB_TAxisScale& scale);
// The points of a category axis that carry their label when no two labels may be fewer than `minStep`
// points apart: every k-th point for the smallest round k (1, 2, 5, 10, 20, 25, 50, 100, ...) at least
// minStep. Labels that are whole numbers rising by a constant step (years) are labelled where they are
// round: 1950, 1960, 1970 rather than 1950, 1957, 1964.
std::vector<int> GB_CategoryLabelPoints(const std::vector<std::string>& labels, int minStep);
// A slanted point label in lines of at most about `maxChars` characters, broken at blanks into as few lines
// as that allows and of even length (a word longer than that keeps its own line): a long label slanted in
// one piece reaches so far below its axis that the chart cuts its start off.
std::vector<std::string> GB_SlantedLabelLines(const std::string& label, int maxChars);

// ---------------------------------------------------------------------------------------------------------
// Pop-up menus

// A control whose pop-up menu ends with copies of its form's pop-up items (a chart, a grid sheet).
class GB_IFormMenuClient {
public:
  virtual ~GB_IFormMenuClient() = default;
  // The form's items to copy, or none; then the control's menu is built again.
  virtual void SetFormMenuItems(const GB_TPopupMenu* items) = 0;
};

// ---------------------------------------------------------------------------------------------------------
// The chart value dialog's contents

struct TChartValueDlg {
  std::string Caption;
  std::string ProjectionLab, IndicatorLab, YearLab, ValueLab;
  std::string Projection, Indicator, Year, Value;
  std::string OKText, CancelText;
  // Button texts 1426 and 1427; the caption is the base name of projection 1 (empty when none is open).
  void FormActivate();
};

// ---------------------------------------------------------------------------------------------------------
// The graph control: a model on a form and the view that draws it

class GB_TChartControl;
class GB_ISheetForm;

// What a control asks of the view that shows it (the Qt chart view; a recorder in tests).
class GB_IChartView {
public:
  virtual ~GB_IChartView() = default;
  // The model changed: draw it again.
  virtual void Redraw() = 0;
  // Placement or visibility of the control changed.
  virtual void PlacementChanged() = 0;
  // Prints the chart after the print dialog, with the control's PrintNotes below it.
  virtual void PrintDialog() = 0;
  // Puts a picture of the chart of width x height pixels on the clipboard.
  virtual void CopyPicture(int width, int height) = 0;
  // Shows the value dialog modally, owned by the control; answers the dialog's result.
  virtual int ShowValueDialog(const TChartValueDlg& dialog) = 0;
};

class GB_TChartControl {
public:
  GB_TChartControl() = default;
  GB_TChartControl(const GB_TChartControl&) = delete;
  GB_TChartControl& operator=(const GB_TChartControl&) = delete;

  ChartData Data;
  GB_IChartView* View = nullptr;  // set by the view that draws the control

  // Placement on the form, in pixels.
  int Left = 0, Top = 0, Width = 0, Height = 0;
  bool Visible = true;
  void SetBounds(int left, int top, int width, int height);
  void SetVisible(bool visible);

  // The control's pop-up menu, shown by a right-button press when AutoPopup is set.
  GB_TPopupMenu PopupMenu;
  bool AutoPopup = false;
  // The pop-up items of the form the control sits on (copied to the end of the control's menu), or none.
  const GB_TPopupMenu* ParentPopupMenu = nullptr;

  // A click on a data point is reported when hot spots are allowed.
  bool AllowDataHotSpots = false;
  std::function<void(GB_TChartControl& sender, bool dblClick, int subset, int point)> OnDataHotSpot;
  // Called by the view for a click on (subset, point).
  void DataHotSpot(bool dblClick, int subset, int point);

  // The form the control sits on, whose notes (GB_ISheetForm::SheetFormNotes, after what it says of numbers
  // out of date) are printed under the chart, and which may refuse the printout; none when null.
  const GB_ISheetForm* Form = nullptr;
  std::vector<std::string> PrintNotes() const;

  void Redraw();
  void PrintDialog();
  void CopyPicture(int width, int height);
  int ShowValueDialog(TChartValueDlg& dialog);  // runs FormActivate first; 0 without a view
};

// The picture size of a chart copied to the clipboard.
constexpr int GB_ChartCopyWidth = 1000;
constexpr int GB_ChartCopyHeight = 559;
