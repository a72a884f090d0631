#pragma once
// What the demography display tables share: number masks, labels, the unit of a block of counts, and the
// builder of a table by years (one column per displayed year, one block of rows per open projection).
//
// A table by years: column 0 holds the row labels, columns 1..MaxCol the displayed years (year index
// FirstIdx + (c - 1) x Step in column c, titled with the calendar year of projection 1), row 0 the column
// titles. Rows are added one after another:
//   - a title row: the projection's title, merged over the whole row;
//   - a heading row: a text, with " (" + unit + ") " when its block is shown in a unit, merged;
//   - a data row: a label (indented by four blanks as a rule), its number mask, one value per column;
//   - a label row: a label without values.
// Finish sets the row count and turns the grid into a read-only output table.

#include <array>
#include <cmath>
#include <limits>
#include <string>

#include "grid/adv_grid.h"
#include "modules/demography/engine/qm_slots.h"

// Masks: counts shown in a unit (thousands, millions ...), percentages of the summary table, and the
// mask the HIV tables give every cell before they fill them.
inline const std::string QM_ScaledMask = "###,###,##0.00";
inline const std::string QM_PercentMask = "###,##0.00";
inline const std::string QM_DefaultTableMask = "###,###,###,##0.00";
inline const std::string QM_WholeMask = "###,###,###,##0";

// QM_WholeMask with the decimals of display indicator id.
std::string QMDecMask(int id);
// "    " + text: the indent of data rows.
std::string QMRowLabel(const std::string& text);
// text, or text + " (" + unit + ") " when unit is not empty.
std::string QMUnitText(const std::string& text, const std::string& unit);

// The unit a block of counts is shown in: its text ("" for units) and the divisor of its values.
struct QM_TScale {
  std::string Unit;
  float Divisor = 1;
  bool Divided() const { return Divisor != 1; }
};
// The unit of a block whose largest value is m: from GetScaleText when scaling is on, else units.
QM_TScale QMScaleOf(bool scaleValues, float m);

// A value a table has none of (a rate without its denominator): the cell shows nothing, not 0.
constexpr double QM_NoValue = std::numeric_limits<double>::quiet_NaN();
// Cell (r, c) of a table := v, or empty for QM_NoValue.
inline void QMSetTableValueRC(GB_TADVGrid& grid, int r, int c, double v) {
  if (std::isnan(v))
    grid.GBSetTextRC(r, c, std::string());
  else
    grid.GBSetNumberRC(r, c, v);
}
// The mask of a count row: QM_ScaledMask in a divided block, else the decimals of indicator id.
std::string QMCountMask(const QM_TScale& scale, int id);

// The label texts of the three rows of a block (both sexes, male, female) and the indicator whose decimals
// each row takes.
using QM_TSexTexts = std::array<int, 3>;
using QM_TSexDecimals = std::array<int, 3>;
constexpr QM_TSexTexts QM_SexRowsHIV{309, 316, 317};
constexpr QM_TSexTexts QM_SexRowsPop{309, 313, 314};
constexpr QM_TSexDecimals QMSameDecimals(int id) {
  return {id, id, id};
}

// Years of the displays are those of projection 1: year index y stands for its first year + y - 1, or, in
// a five-year projection, its first year + 5 (y - 1).
int QMDisplayYearStep();  // 1, or 5 in a five-year projection
int QMDisplayYear(int y);
// The year index of a calendar year (rounded down to a time point of a five-year projection).
int QMDisplayYearIndex(int year);

// Number of year points of FirstIdx..FinalIdx by Step: (FinalIdx - FirstIdx) div Step + 1. A Step below 1
// or a range that runs backwards raises plat::ERangeError.
int QMYearPoints(int FirstIdx, int FinalIdx, int Step);

class QM_TYearTable {
public:
  // Binds to the grid (cleared and set up by the caller) and sets the year columns with their titles.
  QM_TYearTable(GB_TADVGrid& grid, int FirstIdx, int FinalIdx, int Step, bool ScaleValues);
  QM_TYearTable(const QM_TYearTable&) = delete;
  QM_TYearTable& operator=(const QM_TYearTable&) = delete;

  int MaxCol() const { return maxCol_; }
  int YearIndex(int c) const { return first_ + (c - 1) * step_; }
  int Step() const { return step_; }
  int LastRow() const { return r_; }

  // Every cell of rows 1..2000 gets QM_DefaultTableMask.
  void SetDefaultMask();
  void AddTitleRow(int p);
  void AddHeadingRow(const std::string& text);
  void AddLabelRow(const std::string& label);
  // value(y) for the year index y of each column.
  template <typename F>
  void AddDataRow(const std::string& label, const std::string& mask, F value) {
    NewRow(label, mask);
    for (int c = 1; c <= maxCol_; ++c) QMSetTableValueRC(grid_, r_, c, value(YearIndex(c)));
  }

  // The unit of a block from the largest of quantity(y) over the columns (held as a 4-byte float, as the
  // largest value is kept).
  template <typename F>
  QM_TScale Scale(F quantity) const {
    float m = 0;
    for (int c = 1; c <= maxCol_; ++c) {
      const float x = static_cast<float>(quantity(YearIndex(c)));
      if (x > m) m = x;
    }
    return QMScaleOf(scaleValues_, m);
  }

  // A block of counts: the heading (with the unit), then the rows of both sexes, males and females, each
  // indented, with the count mask of its indicator and count(y, s) / divisor in its cells.
  template <typename F>
  void AddCountBlock(const std::string& heading, const QM_TScale& scale, const QM_TSexTexts& texts,
                     const QM_TSexDecimals& decimals, F count) {
    AddHeadingRow(QMUnitText(heading, scale.Unit));
    for (int s = 0; s <= 2; ++s)
      AddDataRow(QMRowLabel(RowText(texts[static_cast<size_t>(s)])),
                 QMCountMask(scale, decimals[static_cast<size_t>(s)]),
                 [&](int y) { return count(y, s) / scale.Divisor; });
  }
  // The same with the unit chosen from base(y).
  template <typename B, typename F>
  QM_TScale AddCountBlock(const std::string& heading, B base, const QM_TSexTexts& texts,
                          const QM_TSexDecimals& decimals, F count) {
    const QM_TScale scale = Scale(base);
    AddCountBlock(heading, scale, texts, decimals, count);
    return scale;
  }

  // Row count and the output-table look.
  void Finish();

private:
  static std::string RowText(int n);
  void NewRow(const std::string& label, const std::string& mask);
  void AddMergedRow(const std::string& label);

  GB_TADVGrid& grid_;
  GB_TGridUpdate update_;
  int first_;
  int step_;
  int maxCol_;
  bool scaleValues_;
  int r_ = 0;
};

// A table by years with one block per open projection, in slot order: the title row of projection p, then
// whatever addBlocks(table, p) adds. The HIV tables give every cell their default mask first.
template <typename AddBlocks>
void QMMakeYearTable(GB_TADVGrid& grid, int FirstIdx, int FinalIdx, int Step, bool ScaleValues,
                     bool defaultMask, AddBlocks addBlocks) {
  QM_TYearTable t(grid, FirstIdx, FinalIdx, Step, ScaleValues);
  if (defaultMask) t.SetDefaultMask();
  const int n = QMCountProjections();
  for (int p = 1; p <= n; ++p) {
    t.AddTitleRow(p);
    addBlocks(t, p);
  }
  t.Finish();
}
