/*
 * Dresses a graph control in the standard look and then passes each change of subsets, points,
 * labels, fonts and plotting form on to the control's ChartData. The wrapper holds little state of
 * its own: the values, the pop-up menu and the Table item's check mark live in the control, so
 * control and wrapper are bound until the destructor unhooks them. Menu commands go through
 * SetTypeAndDim or ChartTable and redraw at once, while most plain setters only store and leave
 * the redraw to the caller. A click on a data point comes back from the control through
 * DataHotSpot, which fills the value dialog from the same data.
 */
#include "grid/chart_std.h"

#include "framework/language.h"

// Replaces the control's whole data with a fresh ChartData before setting the look, so titles,
// labels and values belong after construction; anything stored in the control earlier is dropped.
TStdchart::TStdchart(GB_TChartControl& G) : HChart(G) {
  setupmenu();
  ChartData& d = HChart.Data;
  d = ChartData();
  d.Kind = GB_TChartKind::Graph;
  d.PlottingMethod = GB_TPlottingMethod::Line;
  d.DataShadows = GB_TDataShadows::Flat;
  d.SetPoints(4);
  d.SetSubsets(1);
  d.DataPrecision = 2;
  d.ManualMinY = 0;
  d.ManualScaleControlY = GB_TScaleControl::ManualMin;
  d.FontSize = GB_TFontSize::Medium;
  d.DropShadowBorder = true;
  HChart.AllowDataHotSpots = true;
  // The call through this is virtual, so a derived wrapper's own DataHotSpot answers the click.
  HChart.OnDataHotSpot = [this](GB_TChartControl& sender, bool dbl, int subset, int point) {
    DataHotSpot(sender, dbl, subset, point);
  };
  for (int i = 0; i <= 10; ++i) d.SetLineWidth(i, 10);
  d.MainTitleFont = "Times New Roman";
  d.GridLineControl = GB_TGridLines::YAxis;
  d.GridStyle = GB_TGridStyle::Dot;
  d.LegendLocation = GB_TLegendLocation::Top;
  d.SubTitle.clear();
  d.XAxisLabel.clear();
  d.SubsetColors = GB_StdSubsetColors();
  d.DeskColor = GB_clWhite;
  d.TextColor = GB_clBlack;
  d.GraphBackColor = GB_clWhite;
  d.GraphForeColor = GB_clGreen;
  HChart.AutoPopup = AllowPopup;
}

TStdchart::~TStdchart() {
  // The control outlives the wrapper on some forms: nothing of it may call back into a freed wrapper.
  HChart.OnDataHotSpot = nullptr;
  // The menu's click handlers hold the wrapper's address as well, so they have to go with it.
  HChart.PopupMenu.clear();
  HChart.AutoPopup = false;
}

void TStdchart::SetNumPoints(int NumPoints) {
  HChart.Data.SetPoints(NumPoints);
}

// The first entry of SubsetsToGraph is 0 for exactly one subset and -1 for any other number. The
// list may be empty after the data was reset, so it gets one entry before that entry is written.
void TStdchart::SetNumSubSets(int NumSubSets) {
  HChart.Data.SetSubsets(NumSubSets);
  if (HChart.Data.SubsetsToGraph.empty()) HChart.Data.SubsetsToGraph.resize(1);
  HChart.Data.SubsetsToGraph[0] = NumSubSets != 1 ? -1 : 0;
}

void TStdchart::SetSubSetLabel(int SubSet, const std::string& Value) {
  HChart.Data.SetSubsetLabel(SubSet, LangShortStrToStr(Value));
}

void TStdchart::SetPointLabel(int Point, const std::string& Value) {
  HChart.Data.SetPointLabel(Point, LangShortStrToStr(Value));
}

void TStdchart::SetSubSetData(int SubSet, int Point, float Value) {
  HChart.Data.SetValue(SubSet, Point, Value);
}

void TStdchart::SetColors(int Index, GB_TColor Value) {
  HChart.Data.SetSubsetColor(Index, Value);
}

void TStdchart::SetLineWidth(int Index, int LineWidth) {
  HChart.Data.SetLineWidth(Index, LineWidth);
}

// Values 2 and 3, like 4 and 5, choose the same plotting method; what tells them apart is the
// depth that SetTypeAndDim sets afterwards through SetDim. An unknown value returns before the
// redraw and leaves the Table item as it was.
void TStdchart::SetChartType(int Value) {
  ChartData& d = HChart.Data;
  switch (Value) {
    case 1:
      d.PlottingMethod = GB_TPlottingMethod::Line;
      break;
    case 2:
    case 3:
      d.PlottingMethod = GB_TPlottingMethod::Bar;
      break;
    case 4:
    case 5:
      d.PlottingMethod = GB_TPlottingMethod::HorizontalBar;
      break;
    case 6:
      d.NoStackedData = false;
      d.PlottingMethod = GB_TPlottingMethod::BarStacked;
      break;
    default:
      return;
  }
  HChart.Redraw();
  // The table is offered for lines and upright bars only: type 3 leaves the item enabled, types 4
  // to 6 disable it.
  if (AllowPopup) TableMenuItem().Enabled = Value <= 3;
}

void TStdchart::SetMixedChartType(int SubSet, int Value) {
  switch (Value) {
    case 1:
      HChart.Data.SetSubsetMethod(SubSet, GB_smLine);
      break;
    case 2:
    case 3:
      HChart.Data.SetSubsetMethod(SubSet, GB_smBar);
      break;
    case 4:
    case 5:
      HChart.Data.SetSubsetMethod(SubSet, GB_smHorizontalBar);
      break;
    case 7:
      HChart.Data.SetSubsetMethod(SubSet, GB_smPoint);
      break;
    default:
      break;
  }
}

void TStdchart::SetDim(int Dim) {
  if (Dim == 2) HChart.Data.DataShadows = GB_TDataShadows::Flat;
  if (Dim == 3) HChart.Data.DataShadows = GB_TDataShadows::ThreeD;
}

// The check mark is set together with the data, so that the menu agrees when the table is switched
// from code and not by a click.
void TStdchart::SetChartTable(bool Value) {
  HChart.Data.GraphPlusTable = Value;
  if (AllowPopup) TableMenuItem().Checked = Value;
  HChart.Redraw();
}

void TStdchart::SetFontName(const std::string& FontName, int Language) {
  ChartData& d = HChart.Data;
  d.CharSet = GB_ChartCharSet(Language);
  d.MainTitleFont = FontName;
  d.TableFont = FontName;
  d.LabelFont = FontName;
  d.SubTitleFont = FontName;
}

void TStdchart::SetMainTitle(const std::string& Value) {
  HChart.Data.MainTitle = LangShortStrToStr(Value);
}

// Stored as given, whereas the main title, the axis label and the subset and point labels pass
// through LangShortStrToStr.
void TStdchart::SetSubTitle(const std::string& Value) {
  HChart.Data.SubTitle = Value;
}

void TStdchart::SetYAxisLabel(const std::string& Value) {
  HChart.Data.YAxisLabel = LangShortStrToStr(Value);
}

void TStdchart::Print() {
  HChart.PrintDialog();
}

void TStdchart::CopyClipBoard() {
  HChart.CopyPicture(GB_ChartCopyWidth, GB_ChartCopyHeight);
}

void TStdchart::EnablePopupMenu(bool Value) {
  AllowPopup = Value;
  HChart.AutoPopup = Value;
}

// Builds the whole menu anew and then swaps it in. The order of the first six items matters: five
// chart forms take indexes 0 to 4, which puts the Table item at TableMenuIndex, where
// TableMenuItem looks for it.
void TStdchart::setupmenu() {
  // The Table item keeps its state when the menu is built again (the form's items changed).
  bool tableEnabled = true, tableChecked = false;
  // On the first call the menu may still be empty, and TableMenuItem would throw, so the size is
  // checked first.
  if (HChart.PopupMenu.size() > TableMenuIndex) {
    tableEnabled = TableMenuItem().Enabled;
    tableChecked = TableMenuItem().Checked;
  }
  GB_TPopupMenu menu;
  // A negative text number makes a separator line with the caption "-"; other numbers are looked
  // up with GetStr.
  auto add = [&menu](int text, int image, std::function<void()> click) {
    GB_TPopupItem item;
    item.Caption = text < 0 ? std::string("-") : GetStr(text);
    item.ImageIndex = image;
    item.OnClick = std::move(click);
    menu.push_back(std::move(item));
  };
  add(1518, -1, [this] { Line2D(); });
  add(1519, -1, [this] { Bar2D(); });
  add(1520, -1, [this] { Bar3D(); });
  add(1521, -1, [this] { HBar2D(); });
  add(1522, -1, [this] { HBar3D(); });
  add(1523, -1, [this] { ChartTable(); });
  menu[TableMenuIndex].AutoCheck = true;
  menu[TableMenuIndex].Enabled = tableEnabled;
  menu[TableMenuIndex].Checked = tableChecked;
  add(-1, -1, nullptr);
  add(1397, 16, [this] { PrintMenuItemClick(); });
  if (HChart.ParentPopupMenu && !HChart.ParentPopupMenu->empty()) {
    add(-1, -1, nullptr);
    // The form's items are copied, not referred to: a later change of a caption or handler in the
    // form's menu shows only after setupmenu has run again.
    for (const GB_TPopupItem& item : *HChart.ParentPopupMenu) {
      GB_TPopupItem copy;
      copy.Caption = item.Caption;
      copy.ImageIndex = item.ImageIndex;
      copy.OnClick = item.OnClick;
      menu.push_back(std::move(copy));
    }
  }
  HChart.PopupMenu = std::move(menu);
  HChart.AutoPopup = AllowPopup;
}

void TStdchart::SetFormMenuItems(const GB_TPopupMenu* items) {
  HChart.ParentPopupMenu = items;
  setupmenu();
}

// SetChartType redraws before the new depth is stored, so a second redraw is needed to show it.
void TStdchart::SetTypeAndDim(int type, int dim) {
  SetChartType(type);
  SetDim(dim);
  HChart.Redraw();
}

void TStdchart::Line2D() {
  SetTypeAndDim(1, 2);
}
void TStdchart::Bar2D() {
  SetTypeAndDim(2, 2);
}
void TStdchart::Bar3D() {
  SetTypeAndDim(3, 3);
}
void TStdchart::HBar2D() {
  SetTypeAndDim(4, 2);
}
void TStdchart::HBar3D() {
  SetTypeAndDim(5, 3);
}
void TStdchart::StackedBar2D() {
  SetTypeAndDim(6, 2);
}
void TStdchart::StackedBar3D() {
  SetTypeAndDim(6, 3);
}

// Takes the item's check mark as the wanted state, so the mark must already be switched when this
// runs; the item's AutoCheck is set for that.
void TStdchart::ChartTable() {
  if (!AllowPopup) return;
  SetChartTable(TableMenuItem().Checked);
  HChart.Redraw();
}

// The axis label follows the number after a space: a value text of "12.5" with the label
// "Thousands" gives "12.5 Thousands", and without a label the number stands alone.
TChartValueDlg TStdchart::ValueDialog(const ChartData& d, int SubsetIndex, int PointIndex) {
  std::string value = GB_ChartValueText(d.Value(SubsetIndex, PointIndex));
  if (!d.YAxisLabel.empty()) value += " " + d.YAxisLabel;
  TChartValueDlg dialog;
  dialog.ProjectionLab = GetStr(1437);
  dialog.IndicatorLab = GetStr(1533);
  dialog.YearLab = GetStr(1549);
  dialog.ValueLab = GetStr(1550);
  dialog.Projection = d.SubsetLabel(SubsetIndex);
  dialog.Indicator = d.MainTitle;
  dialog.Year = d.PointLabel(PointIndex);
  dialog.Value = value;
  return dialog;
}

void TStdchart::DataHotSpot(GB_TChartControl& Sender, bool /*DblClick*/, int SubsetIndex, int PointIndex) {
  TChartValueDlg dialog = ValueDialog(Sender.Data, SubsetIndex, PointIndex);
  Sender.ShowValueDialog(dialog);
}
