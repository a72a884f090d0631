/*
 * Shows age groups by sex as a pyramid in two chart controls side by side, under one title that
 * belongs to the form. AddData and AddAgeGroupYear gather values in Data by side, year, subset and
 * point, counted from 1, while MaxDataPoint follows the largest. SetSubSetData then copies one
 * year into one half, divided by Divisor, and gives both halves the same axis. Call ClearData
 * before gathering a new set, and SetSubSetData once the values are in. A click on a bar reads its
 * half's model back for the value dialog.
 */
#include "grid/chart_pyramid.h"

#include "framework/language.h"
#include "framework/text_routines.h"
#include "platform/core/numeric.h"

namespace {

const char* const kPointLabels[GB_PyrAgeGroups] = {"80+ ",  "75-79", "70-74", "65-69", "60-64", "55-59",
                                                   "50-54", "45-49", "40-44", "35-39", "30-34", "25-29",
                                                   "20-24", "15-19", "10-14", "05-09", "00-04"};

}  // namespace

std::string GB_PyrPointLabel(int point) {
  // Points run from the oldest group down: 1 gives "80+ " and 17 gives "00-04".
  plat::CheckRange(point, 1, GB_PyrAgeGroups);
  return kPointLabels[point - 1];
}

TStdPyrChart::TStdPyrChart(GB_TChartControl& L, GB_TChartControl& R, GB_IPyramidForm& F)
    : LChart(L), RChart(R), Form(F) {
  // Keeps the bare title, so that SetSubSetData can append the scale to it afresh each time.
  MainTitle = Form.TitleText();
  SetupHalf(LChart);
  SetupHalf(RChart);
  SetManualScale(0, MaxDataPoint);
}

TStdPyrChart::~TStdPyrChart() {
  // The handlers hold this object's address, so a click after its end must not reach them. Both
  // controls must still exist here.
  LChart.OnDataHotSpot = nullptr;
  RChart.OnDataHotSpot = nullptr;
}

void TStdPyrChart::SetupHalf(GB_TChartControl& c) {
  ChartData& d = c.Data;
  d = ChartData();
  d.Kind = GB_TChartKind::Graph;
  d.PlottingMethod = GB_TPlottingMethod::Pyramid;
  d.SetPoints(GB_PyrAgeGroups);
  d.SetSubsets(2);
  for (int i = 0; i < GB_PyrAgeGroups; ++i) d.SetPointLabel(i, kPointLabels[i]);
  d.AllowZooming = true;
  d.MainTitleFont = "Times New Roman";
  d.SubTitle.clear();
  d.TextColor = GB_clBlack;
  d.DataPrecision = 2;
  d.DeskColor = GB_clWhite;
  d.GraphBackColor = GB_clWhite;
  d.GraphForeColor = GB_clBlack;
  d.ShowLegend = false;
  d.DataShadows = GB_TDataShadows::ThreeD;
  d.BarWidth = 1.0;
  d.GridLineControl = GB_TGridLines::None;
  d.GridInFront = true;
  d.YAxisOnRight = true;
  d.XAxisLabel.clear();
  d.YAxisLabel.clear();
  d.DropShadowBorder = true;
  c.AutoPopup = false;
  c.PopupMenu.clear();
  c.AllowDataHotSpots = true;
  c.OnDataHotSpot = [this](GB_TChartControl& sender, bool dbl, int subset, int point) {
    DataHotSpot(sender, dbl, subset, point);
  };
  d.Annotations = {{"     " + GetStr(313), GB_TAnnotationPlace::InsideTopLeft, 150},
                   {GetStr(314) + "     ", GB_TAnnotationPlace::InsideTopRight, 150}};
}

void TStdPyrChart::ClearData() {
  Data.Fill(0);
  MaxDataPoint = 0;
  YearIndex = 1;
}

// The largest value is shared by both sides and all years. Replacing a value by a smaller one does
// not lower it; ClearData does.
void TStdPyrChart::AddData(int Side, int Year, int SubSet, int Point, float value) {
  Data(Side, Year, SubSet, Point) = value;
  if (value > MaxDataPoint) MaxDataPoint = value;
}

void TStdPyrChart::AddAgeGroupYear(int Side, int Year,
                                   const std::array<std::array<double, GB_PyrAgeGroups>, 2>& values,
                                   double Total, bool Percent, double Scaler) {
  for (int a = 1; a <= GB_PyrAgeGroups; ++a) {
    for (int s = 1; s <= 2; ++s) {
      // The input runs from the youngest group up and the points from the oldest down, so group 1
      // goes to point 17. In percent mode Scaler is not used: 50 of a Total of 2000 gives 2.5, and
      // a Total of 0 gives 0.
      const double value = values[static_cast<size_t>(s - 1)][static_cast<size_t>(a - 1)];
      double v = value * Scaler;
      if (Percent) v = Total != 0 ? 100 * value / Total : 0;
      AddData(Side, Year, s, GB_PyrAgeGroups + 1 - a, static_cast<float>(v));
    }
  }
}

void TStdPyrChart::SetSubSetData(int side, int Year) {
  // Divisor starts at 1 so that percentages are shown undivided. Divisor and TScale outlast this
  // call, because DataHotSpot needs them to word the value of a clicked bar.
  Divisor = 1;
  if (PyramidType == 1) {
    TScale = GetStr(1552);
  } else {
    TScale.clear();
    GetScaleText(TScale, Divisor, MaxDataPoint);
  }
  // An empty scale (numbers below a thousand) leaves no empty brackets after the title.
  Form.SetTitleText(TScale.empty() ? MainTitle : MainTitle + " (" + TScale + ")");
  GB_TChartControl& c = Half(side);
  for (int a = 1; a <= GB_PyrAgeGroups; ++a)
    for (int s = 1; s <= 2; ++s) c.Data.SetValue(s - 1, a - 1, Data(side, Year, s, a) / Divisor);
  // Year 1 is BaseYear itself: with a BaseYear of 1950, Year 11 is titled 1960.
  SetSubtitle(side, std::to_string(Year + BaseYear - 1));
  SetManualScale(0, MaxDataPoint / Divisor);
  Refresh();
}

void TStdPyrChart::SetMainTitle(const std::string& Value) {
  Form.SetTitleText(LangShortStrToStr(Value));
  MainTitle = Value;
}

// The year goes into the half's own MainTitle, where DataHotSpot reads it back; the title over
// both halves is the form's.
void TStdPyrChart::SetSubtitle(int side, const std::string& title) {
  Half(side).Data.MainTitle = title;
}

void TStdPyrChart::SetSubSubtitle(int side, const std::string& title) {
  Half(side).Data.SubTitle = title;
}

void TStdPyrChart::SetYAxisLabel(const std::string& Value) {
  LChart.Data.YAxisLabel = Value;
}

void TStdPyrChart::SetSubSetLabel(int SubSet, const std::string& Value) {
  LChart.Data.SetSubsetLabel(SubSet, LangShortStrToStr(Value));
  RChart.Data.SetSubsetLabel(SubSet, LangShortStrToStr(Value));
}

void TStdPyrChart::SetPointLabel(int Point, const std::string& Value) {
  LChart.Data.SetPointLabel(Point, LangShortStrToStr(Value));
  RChart.Data.SetPointLabel(Point, LangShortStrToStr(Value));
}

void TStdPyrChart::SetNumPoints(int NumPoints) {
  LChart.Data.SetPoints(NumPoints);
  RChart.Data.SetPoints(NumPoints);
}

void TStdPyrChart::SetNumSubSets(int NumSubSets) {
  LChart.Data.SetSubsets(NumSubSets);
  RChart.Data.SetSubsets(NumSubSets);
}

void TStdPyrChart::SetFontName(const std::string& FontName, int Language) {
  LChart.Data.CharSet = GB_ChartCharSet(Language);
  for (GB_TChartControl* c : {&LChart, &RChart}) {
    c->Data.MainTitleFont = FontName;
    c->Data.TableFont = FontName;
    c->Data.LabelFont = FontName;
    c->Data.SubTitleFont = FontName;
  }
  // The title above both halves is in the chosen font too.
  if (!FontName.empty()) Form.SetTitleFont(FontName);
}

void TStdPyrChart::SetManualScale(float Min, float Max) {
  for (GB_TChartControl* c : {&LChart, &RChart}) {
    c->Data.ManualMinY = Min;
    // The extra 0.5 leaves room beyond the longest bar, and keeps the axis from having no length
    // when Min and Max are both 0.
    c->Data.ManualMaxY = static_cast<double>(Max) + 0.5;
    c->Data.ManualScaleControlY = GB_TScaleControl::ManualMinAndMax;
  }
}

// Both limits are included and count from 0: with the standard labels, 3 to 13 gives color1 to the
// groups from 65-69 down to 15-19.
void TStdPyrChart::SetColors(GB_TColor color1, GB_TColor color2, int min, int max) {
  const int points = LChart.Data.Points();
  for (int i = 0; i < points; ++i) {
    const GB_TColor color = i < min || i > max ? color2 : color1;
    for (int s = 0; s <= 1; ++s) {
      LChart.Data.SetBarColor(s, i, color);
      RChart.Data.SetBarColor(s, i, color);
    }
  }
}

void TStdPyrChart::DataHotSpot(GB_TChartControl& Sender, bool /*DblClick*/, int SubsetIndex, int PointIndex) {
  GB_TChartControl& half = &Sender == &LChart ? LChart : RChart;
  const std::string sex = GetStr(SubsetIndex != 0 ? 314 : 313);
  // The model holds the value already divided, so the scale text has to go with it.
  std::string value = GB_ChartValueText(half.Data.Value(SubsetIndex, PointIndex));
  // A value in percent carries "%"; a number its scale, when it has one.
  if (PyramidType == 1)
    value += " %";
  else if (Divisor != 1 && !TScale.empty())
    value += " " + TScale;
  TChartValueDlg dialog;
  dialog.ProjectionLab = GetStr(1437);
  dialog.IndicatorLab = GetStr(388) + ", " + GetStr(311);
  dialog.YearLab = GetStr(1549);
  dialog.ValueLab = GetStr(1550);
  dialog.Projection = TrimShortStr(half.Data.SubTitle);
  dialog.Indicator = TrimShortStr(half.Data.PointLabel(PointIndex)) + ", " + sex;
  dialog.Year = TrimShortStr(half.Data.MainTitle);
  dialog.Value = value;
  half.ShowValueDialog(dialog);
}

void TStdPyrChart::Print() {
  Form.PrintForm();
}

void TStdPyrChart::CopyClipBoard() {
  Form.CopyForm();
}

void TStdPyrChart::ReSize(int left, int width, int top, int height) {
  const int half = static_cast<int>(plat::Round(width / 2.0L));
  // The left half is placed first because the right one starts at its width. The top 35 pixels
  // stay free above both.
  LChart.SetBounds(left, top + 35, half, height - 35);
  RChart.SetBounds(left + LChart.Width, top + 35, half, height - 35);
  Refresh();
}

void TStdPyrChart::Refresh() {
  LChart.Redraw();
  RChart.Redraw();
}

void TStdPyrChart::Show() {
  LChart.SetVisible(true);
  RChart.SetVisible(true);
  Form.SetTitleVisible(true);
  Visible = true;
}

void TStdPyrChart::Hide() {
  LChart.SetVisible(false);
  RChart.SetVisible(false);
  Form.SetTitleVisible(false);
  Visible = false;
}

// The picture gets 76 percent of the page width with 12 percent on either side, and keeps its
// proportions. A page width of 1010, a letter height of 20 and a picture of 800 x 400 give Left
// 121, Top 60, Width 767 and Height 383. A picture without width gets Height 0 instead of a
// division by zero.
GB_TPrintRect GB_FormPicturePrintRect(int pageWidth, int letterHeight, int pictureWidth, int pictureHeight) {
  GB_TPrintRect r;
  r.Left = static_cast<int>(plat::Trunc(pageWidth * 0.12L));
  r.Top = 3 * letterHeight;
  r.Width = static_cast<int>(plat::Trunc(pageWidth * 0.76L));
  r.Height =
      pictureWidth > 0
          ? static_cast<int>(plat::Trunc(static_cast<long double>(r.Width) * pictureHeight / pictureWidth))
          : 0;
  return r;
}
