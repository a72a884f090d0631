/*
 * Supplies the number masks, labels, units and year arithmetic of the display tables, and writes
 * tables by years into a grid row by row. The constructor fixes the columns and their titles. Each
 * added row advances r_ before it writes, so rows appear in call order below title row 0. NewRow
 * labels and formats a row before AddDataRow fills its cells. Finish comes last, because it takes
 * r_ as the row count.
 */
#include "modules/demography/tables/qm_table_layout.h"

#include "framework/language.h"
#include "framework/settings.h"
#include "framework/text_routines.h"
#include "modules/demography/engine/qm_accessors.h"
#include "modules/demography/engine/qm_indicators_table.h"
#include "platform/core/errors.h"

std::string QMDecMask(int id) {
  std::string mask;
  AddDecimalsToMask(QM_WholeMask, GetQMIndicatorDecimals(id), mask);
  return mask;
}

std::string QMRowLabel(const std::string& text) {
  return "    " + text;
}

std::string QMUnitText(const std::string& text, const std::string& unit) {
  return unit.empty() ? text : text + " (" + unit + ") ";
}

QM_TScale QMScaleOf(bool scaleValues, float m) {
  QM_TScale scale;
  // With scaling off the defaults stay, an empty unit and divisor 1, so headings name no unit and
  // values keep their size.
  if (scaleValues) GetScaleText(scale.Unit, scale.Divisor, m);
  return scale;
}

std::string QMCountMask(const QM_TScale& scale, int id) {
  return scale.Divided() ? QM_ScaledMask : QMDecMask(id);
}

int QMDisplayYearStep() {
  return GetQMSingleYearProjection(1) ? 1 : 5;
}

int QMDisplayYear(int y) {
  return GetQMFirstYear(1) + QMDisplayYearStep() * (y - 1);
}

int QMDisplayYearIndex(int year) {
  const int offset = year - GetQMFirstYear(1);
  // Floor division: a year before the first stays before index 1 (a range error where it is used).
  const int step = QMDisplayYearStep();
  // Integer division truncates toward zero, hence the separate negative branch. With first year
  // 1990 and step 5, 1993 gives 0 + 1 = 1 and 1987 gives -(7 / 5) + 1 = 0.
  return (offset >= 0 ? offset / step : -((-offset + step - 1) / step)) + 1;
}

int QMYearPoints(int FirstIdx, int FinalIdx, int Step) {
  if (Step < 1 || FinalIdx < FirstIdx)
    throw plat::ERangeError("Display years " + std::to_string(FirstIdx) + ".." + std::to_string(FinalIdx) +
                            " by " + std::to_string(Step) + " give no year");
  // Index 1..11 by 5 gives 10 / 5 + 1 = 3 columns; 1..13 also gives 3, the last showing index 11.
  return (FinalIdx - FirstIdx) / Step + 1;
}

QM_TYearTable::QM_TYearTable(GB_TADVGrid& grid, int FirstIdx, int FinalIdx, int Step, bool ScaleValues)
    : grid_(grid),
      update_(*grid.Sheet),
      first_(FirstIdx),
      step_(Step),
      maxCol_(QMYearPoints(FirstIdx, FinalIdx, Step)),
      scaleValues_(ScaleValues) {
  grid_.SetMaxCol(maxCol_);
  // The calendar years are those of projection 1 for every block.
  for (int c = 1; c <= maxCol_; ++c) grid_.SetColText(c, std::to_string(QMDisplayYear(YearIndex(c))));
}

void QM_TYearTable::SetDefaultMask() {
  grid_.SetTableFormat_bk(1, 1, GB_MaxSheetRow, maxCol_, QM_DefaultTableMask);
}

std::string QM_TYearTable::RowText(int n) {
  return GetStr(n);
}

void QM_TYearTable::AddMergedRow(const std::string& label) {
  ++r_;
  grid_.SetRowText(r_, label);
  grid_.GBMergeCells(r_, 0, 1, maxCol_ + 1);
}

void QM_TYearTable::AddTitleRow(int p) {
  AddMergedRow(GetGBPrjName(p));
}

void QM_TYearTable::AddHeadingRow(const std::string& text) {
  AddMergedRow(text);
}

void QM_TYearTable::AddLabelRow(const std::string& label) {
  ++r_;
  grid_.SetRowText(r_, label);
}

void QM_TYearTable::NewRow(const std::string& label, const std::string& mask) {
  ++r_;
  grid_.SetRowText(r_, label);
  grid_.SetTableFormat_bk(r_, 1, r_, maxCol_, mask);
}

void QM_TYearTable::Finish() {
  grid_.SetMaxRow(r_);
  grid_.SetTableDefaults();
}
