#pragma once
// The population pyramid: two graph controls side by side (side 1 left, side 2 right) under a title label
// of their form. Each half is a whole pyramid of one projection, its two subsets the sexes growing
// outwards from a common axis, its 17 points the age groups from 80+ at the top down to 0-4. The wrapper
// keeps the values of every side, year, sex and age group and shows one year at a time.

#include <array>
#include <cstdint>
#include <string>

#include "grid/chart_data.h"
#include "platform/core/array.h"

// What the pyramid asks of the form it sits on: the title label above both halves, and the picture of the
// whole form for printing and copying.
class GB_IPyramidForm {
public:
  virtual ~GB_IPyramidForm() = default;
  virtual std::string TitleText() const = 0;
  virtual void SetTitleText(const std::string& text) = 0;
  virtual void SetTitleVisible(bool visible) = 0;
  // The title in the chart font the options chose (its size and weight stay).
  virtual void SetTitleFont(const std::string& fontName) {}
  // Prints a picture of the whole form after the printer set-up dialog; nothing when it is cancelled.
  virtual void PrintForm() = 0;
  // Puts a picture of the whole form on the clipboard.
  virtual void CopyForm() = 0;
};

constexpr int GB_PyrAgeGroups = 17;
constexpr int GB_PyrYears = 101;

// Label of pyramid point 1..17 (80+ at point 1 down to 00-04 at point 17).
std::string GB_PyrPointLabel(int point);

class TStdPyrChart {
public:
  TStdPyrChart(GB_TChartControl& L, GB_TChartControl& R, GB_IPyramidForm& F);
  ~TStdPyrChart();
  TStdPyrChart(const TStdPyrChart&) = delete;
  TStdPyrChart& operator=(const TStdPyrChart&) = delete;

  GB_TChartControl& LChart;
  GB_TChartControl& RChart;
  GB_IPyramidForm& Form;
  float MaxDataPoint = 0;
  // [side 1..2, year index 1..101, subset (sex) 1..2, point 1..17]
  plat::Array4<float> Data{1, 2, 1, GB_PyrYears, 1, 2, 1, GB_PyrAgeGroups};
  uint8_t PyramidType = 0;  // 1 percentages; anything else numbers, shown scaled
  uint8_t YearIndex = 1;
  uint8_t FinalYearIndex = 0;
  int32_t BaseYear = 0;
  int Left = 0, Width = 0, Top = 0, Height = 0;
  bool FiveYear = false, Visible = true, StoreRClick = false;
  std::string MainTitle;
  std::string TScale;
  float Divisor = 1;

  void ClearData();
  // Stores a value; an index outside its bounds throws plat::ERangeError.
  void AddData(int Side, int Year, int SubSet, int Point, float value);
  // Stores one year of one side from values by sex (index 0 male, 1 female) and age group (index 0 for
  // 0-4 up to 16 for 80+): as percentages of Total when Percent is set (0 when Total is 0), else as
  // values times Scaler. Age group a goes to point 18 - a, so that 80+ stands at the top.
  void AddAgeGroupYear(int Side, int Year, const std::array<std::array<double, GB_PyrAgeGroups>, 2>& values,
                       double Total, bool Percent, double Scaler = 1);
  // Shows the stored year on one side, scaled, and sets the title with the scale.
  void SetSubSetData(int side, int Year);
  void SetMainTitle(const std::string& Value);
  // Main title of one half (side 1 left, any other right).
  void SetSubtitle(int side, const std::string& title);
  // Subtitle of one half.
  void SetSubSubtitle(int side, const std::string& title);
  void SetYAxisLabel(const std::string& Value);
  void SetSubSetLabel(int SubSet, const std::string& Value);
  void SetPointLabel(int Point, const std::string& Value);
  void SetNumPoints(int NumPoints);
  void SetNumSubSets(int NumSubSets);
  void SetFontName(const std::string& FontName, int Language);
  // Value axis from Min to Max + 0.5 on both halves.
  void SetManualScale(float Min, float Max);
  // Bars of points min..max (counted from 0) get color1, all others color2, on both sexes and halves.
  void SetColors(GB_TColor color1, GB_TColor color2, int min, int max);
  void DataHotSpot(GB_TChartControl& Sender, bool DblClick, int SubsetIndex, int PointIndex);
  void Print();
  void CopyClipBoard();
  // Left half at (left, top + 35), the right one beside it; each width / 2 wide (rounded half to even) and
  // height - 35 high.
  void ReSize(int left, int width, int top, int height);
  void Refresh();
  void Show();
  void Hide();

private:
  GB_TChartControl& Half(int side) { return side == 1 ? LChart : RChart; }
  void SetupHalf(GB_TChartControl& c);
};

// Where the picture of a form goes on a printed page: from 12 % of the page width at three letter heights
// from the top, 76 % of the page wide, in the picture's proportions.
struct GB_TPrintRect {
  int Left = 0, Top = 0, Width = 0, Height = 0;
};
GB_TPrintRect GB_FormPicturePrintRect(int pageWidth, int letterHeight, int pictureWidth, int pictureHeight);
