#pragma once
// What every HIV-vaccine input sheet shares. A sheet shows some fields of one projection's THVData in a grid:
// row labels in column 0, values from column 1 on, either in one column or in year columns. Values go from
// the data object into the cells when the sheet is created (SetSSData) and back when its editor is confirmed
// (GetSSData); in between the cells are the only copy.
//
// Most sheets are a list of rows (HV_TRowSheet): each row is a value row holding one element of a field, a
// heading row (merged across the sheet, locked, no value) or a total row (locked, computed by the sheet). A
// sheet describes its rows once, in Layout(), for the risk-group layout of its projection: with
// NumMSMRiskGroups 0 the men who have sex with men are one group (6), with any other value four groups
// (7..10). The layout is read when the sheet is set up and kept for its life.
//
// A number goes into a cell as the cell shows it, rounded to the cell's decimals, so a value that goes into a
// sheet and back is rounded to those decimals; what the user types is kept as typed. Into a Byte or Integer
// field a value is rounded to the nearest whole number, half to even (12.5 -> 12, 13.5 -> 14).

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "grid/adv_grid.h"

// Limits of a cell: minimum..maximum, digits before the point and decimals.
struct HV_TLimits {
  double Min = 0;
  double Max = 0;
  int LDec = 0;
  int RDec = 0;
};

// The left indent, in pixels, of the indented labels of the intervention and cost sheets (the other sheets
// indent a label by a leading blank).
constexpr int HV_LabelIndent = 15;

struct HV_TSheetRow {
  enum TKind { rkValue, rkHeading, rkTotal };
  TKind Kind = rkValue;
  std::string Label;
  int Indent = 0;                    // pixels; 0 = none
  int Index = 0;                     // the field element the row holds (value rows)
  int Index2 = 0;                    // a second index, where the field needs one
  std::optional<HV_TLimits> Limits;  // the row's own limits; otherwise the sheet's
};

// The columns of a sheet: one value column without a title (FirstYearIdx 0), or Count year columns from year
// index FirstYearIdx on, titled with their calendar years.
struct HV_TColumns {
  int FirstYearIdx = 0;
  int Count = 1;
};

// Texts of the labels shared by the sheets: the sexes, all groups of a sex, the single group of men who have
// sex with men (6) and the four groups that take its place (7..10).
constexpr int HV_MaleText = 827;
constexpr int HV_FemaleText = 834;
constexpr int HV_AllOfSexText = 1526;
constexpr int HV_OneMSMText = 1610;
constexpr int HV_FourMSMTexts[4] = {2800, 2799, 2798, 2801};

// How a group label is drawn: plain, after a blank, or indented by HV_LabelIndent pixels.
enum class HV_TLabelStyle { Plain, Blank, Pixels };

// Dictionary text n, cut to 255 characters; with a leading blank when indented.
std::string HVText(int n);
std::string HVIndentedText(int n);
// Row makers.
HV_TSheetRow HVValueRow(std::string label, int index, int index2 = 0);
HV_TSheetRow HVHeadingRow(int text);
HV_TSheetRow HVTotalRow(std::string label);
// The row with limits of its own.
HV_TSheetRow HVWithLimits(HV_TSheetRow row, HV_TLimits limits);
// Appends value rows labelled texts[i] that hold element first + i.
void HVAddRows(std::vector<HV_TSheetRow>& rows, std::initializer_list<int> texts, int first,
               HV_TLabelStyle style = HV_TLabelStyle::Blank);
// Appends the rows of the men who have sex with men: in layout 1 the single group holding element one, in
// layout 4 the first `count` of the four groups holding elements firstOfFour on.
void HVAddMSMRows(std::vector<HV_TSheetRow>& rows, bool four, int one, int firstOfFour, int count = 4,
                  HV_TLabelStyle style = HV_TLabelStyle::Blank);

// A value rounded to the nearest whole number, half to even, for an Integer or a Byte field. The cell limits
// keep the values within the field's range.
int32_t HVWholeNumber(double v);
// Writes v into cell (r, c) as the cell shows it: rounded to the cell's decimals.
void HVPutNumber(GB_TADVGrid& sheet, int r, int c, double v);

// True when projection p keeps four groups of men who have sex with men (layout 4).
bool HVFourMSMGroups(int p);

class HV_TRowSheet : public GB_TADVGrid {
public:
  void Setup() override;
  void SetSSData() override;
  void GetSSData() override;

  // The rows (from row 1) and the columns as set up.
  const std::vector<HV_TSheetRow>& Rows() const { return rows_; }
  const HV_TColumns& Cols() const { return cols_; }
  // The year index of column c (0 in a single-column sheet).
  int YearOfCol(int c) const { return cols_.FirstYearIdx == 0 ? 0 : cols_.FirstYearIdx + c - 1; }

protected:
  virtual std::vector<HV_TSheetRow> Layout() const = 0;
  virtual HV_TLimits SheetLimits() const = 0;
  // Year columns over the whole projection by default.
  virtual HV_TColumns Columns() const;
  // The row's field element at year index y (0 in a single-column sheet), and its store.
  virtual double Load(const HV_TSheetRow& row, int y) const = 0;
  virtual void Store(const HV_TSheetRow& row, int y, double v) = 0;
  // Runs at the end of Setup: titles and wrapped rows that the rows do not give.
  virtual void SetupExtra() {}

  bool FourMSM() const { return HVFourMSMGroups(Proj); }
  // Year columns from year index first (at least 1) to the projection's last year; none when first is beyond.
  HV_TColumns YearColumnsFrom(int first) const;

private:
  std::vector<HV_TSheetRow> rows_;
  HV_TColumns cols_;
};
