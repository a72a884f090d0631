#include "modules/aidsimpact/displays/core/zr_summary_tables.h"

#include <algorithm>

#include "framework/language.h"
#include "framework/settings.h"
#include "framework/text_routines.h"
#include "grid/adv_grid.h"
#include "modules/aidsimpact/data/zr_accessors.h"
#include "modules/aidsimpact/data/zr_data.h"
#include "modules/aidsimpact/data/zr_indicators_table.h"
#include "modules/aidsimpact/engine/zr_costs.h"
#include "modules/aidsimpact/engine/zr_links.h"
#include "modules/aidsimpact/engine/zr_orphans.h"
#include "modules/demography/displays/core/qm_epidemic_note.h"
#include "modules/demography/tables/qm_table_layout.h"

namespace {

// The mask of a row: two decimals in a unit, else the given decimals.
std::string RowMask(const QM_TScale& scale, int decimals) {
  if (scale.Divided()) return QM_ScaledMask;
  std::string mask;
  AddDecimalsToMask(QM_WholeMask, decimals, mask);
  return mask;
}

std::string WithUnit(const std::string& label, const QM_TScale& scale) {
  return scale.Unit.empty() ? label : label + " (" + scale.Unit + ")";
}

// The unit of a row from its largest value of projection p over years 1..n.
QM_TScale RowScale(const ZR_TValues& values, int p, int n, bool scaleValues) {
  if (!scaleValues) return {};
  float max = 0, min = 0;
  GetDataMinMax(values, p, p, 1, n, max, min);
  return QMScaleOf(true, max);
}

// A row of values of projection p: its label with the unit, the unit's mask, each column's value in it.
void AddValuesRow(QM_TYearTable& t, const std::string& label, const ZR_TValues& values, int p, int n,
                  bool scaleValues, int decimals) {
  const QM_TScale scale = RowScale(values, p, n, scaleValues);
  t.AddDataRow(WithUnit(label, scale), RowMask(scale, decimals),
               [&](int y) { return values(p, y) / scale.Divisor; });
}

// The row of indicator id for projection p; its values are left in `values`.
void AddIndicatorRow(QM_TYearTable& t, int id, int p, int n, bool scaleValues, ZR_TValues& values) {
  GetZRIndicatorValues(id, p, p, 0, values, 1, n);
  std::string name;
  GetZRIndicatorName(id, name);
  AddValuesRow(t, name, values, p, n, scaleValues, GetZRIndicatorDecimals(id));
}

void AddIndicatorRow(QM_TYearTable& t, int id, int p, int n, bool scaleValues) {
  ZR_TValues values;
  AddIndicatorRow(t, id, p, n, scaleValues, values);
}

// The unit of an orphan table's projection: from the largest of total(y) over the columns.
template <typename F>
QM_TScale OrphanScale(const QM_TYearTable& t, bool scaleValues, F total) {
  if (!scaleValues) return {};
  float m = 0;
  for (int c = 1; c <= t.MaxCol(); ++c) m = std::max(m, total(t.YearIndex(c)));
  return QMScaleOf(true, m);
}

std::string ProjectionHeading(int p, const QM_TScale& scale) {
  const std::string title = GetGBPrjName(p);
  return scale.Unit.empty() ? title : title + " - " + scale.Unit;
}

// The rows of a table, one block per projection with AIDS-impact data after its title row; the year
// columns from year index first on.
template <typename AddBlocks>
void MakeTable(GB_TADVGrid& sheet, int first, int n, int Interval, AddBlocks addBlocks) {
  QM_TYearTable t(sheet, first, n, Interval, false);
  const int projections = ZRCountProjections();
  for (int p = 1; p <= projections; ++p) addBlocks(t, p);
  t.Finish();
}

template <typename AddBlocks>
void MakeTable(GB_TADVGrid& sheet, int n, int Interval, AddBlocks addBlocks) {
  MakeTable(sheet, 1, n, Interval, addBlocks);
}

// An orphan table when no year shown is estimated: no rows, no year columns (the note says from which year).
void NothingEstimated(GB_TADVGrid& sheet) {
  sheet.SetMaxRow(0);
  sheet.SetMaxCol(0);
}

// A cell of the orphan tables, in the projection's unit.
template <typename F>
auto OrphanCell(const QM_TScale& scale, F value) {
  return [&scale, value](int y) { return value(y) / scale.Divisor; };
}

struct AgeBlock {
  int TitleText;
  int Group;  // AgeLastBDay group 1..4, or 0: Orphans of Type
  int Type;
  int Parent, Cause;  // the block's total in TotalOrphans
};
constexpr AgeBlock kAgeBlocks[7] = {{65, 1, 0, 1, 2}, {69, 2, 0, 1, 3}, {66, 3, 0, 2, 2}, {70, 4, 0, 2, 3},
                                    {67, 0, 5, 3, 2}, {71, 0, 6, 3, 3}, {76, 0, 9, 3, 1}};

}  // namespace

int ZRFirstShownYearIdx(int IndId, int Interval) {
  const int first = ZRFirstEstimatedYearIdx(IndId);
  if (Interval < 1) Interval = 1;
  // The first of 1, 1 + Interval, ... at or after it.
  return 1 + (first - 1 + Interval - 1) / Interval * Interval;
}

int ZRDualOrphanStepYearIdx(int p) {
  if (!QMEpidemicStartsInFirstYear(p)) return 0;
  const int n = GetZRFinalIndex(p);
  for (int y = 1; y <= n; ++y) {
    double women = 0;
    for (int g = 4; g <= 9; ++g) women += ZRHIV(p, y, 2, g);
    if (women > 0) return y + ZR_DualOrphanPrevalenceLag;
  }
  return 0;
}

std::string ZROrphanYearsNote(int IndId, int n) {
  // Only the orphans are not estimated in the first years.
  if (ZRFirstEstimatedYearIdx(IndId) == 1) return {};
  const int year = GetZRFirstYear(1) + ZRFirstEstimatedYearIdx(IndId) - 1;
  std::string note = GetStr(IndId == 139 ? 5239 : 5238) + " " + std::to_string(year) + ".";
  const int projections = ZRCountProjections();
  std::string steps;
  for (int p = 1; p <= projections; ++p) {
    const int step = ZRDualOrphanStepYearIdx(p);
    if (step < 1 || step > std::min(n, GetZRFinalIndex(p))) continue;
    steps += (steps.empty() ? "" : ", ") + (projections > 1 ? GetGBPrjName(p) + " " : std::string()) +
             std::to_string(GetZRFirstYear(p) + step - 1);
  }
  if (!steps.empty()) note += " " + GetStr(5314) + " " + steps + ".";
  return note;
}

void FillZRTBSummary(int n, int Interval, GB_TADVGrid& Sheet, bool ScaleValues) {
  MakeTable(Sheet, n, Interval, [&](QM_TYearTable& t, int p) {
    t.AddTitleRow(p);
    AddIndicatorRow(t, 110, p, n, ScaleValues);
    AddIndicatorRow(t, 111, p, n, ScaleValues);
    t.AddDataRow(GetStr(47), "####0.00", [p](int y) { return GetZRTBincidenceNoHIV(p, y); });
    t.AddDataRow(GetStr(49), "##0.00", [p](int y) { return GetZRPercentLatentTB(p, y); });
    t.AddDataRow(GetStr(51), "##0.00", [p](int y) { return GetZRTBHIVincidence(p, y); });
  });
}

void FillZROrphanAgeSummary(int n, int Interval, GB_TADVGrid& Sheet, bool ScaleValues) {
  const int first = ZRFirstShownYearIdx(126, Interval);
  if (first > n) return NothingEstimated(Sheet);
  MakeTable(Sheet, first, n, Interval, [&](QM_TYearTable& t, int p) {
    // One unit for the projection: from the largest block total over the years shown.
    const QM_TScale unit = OrphanScale(t, ScaleValues, [p](int y) {
      float m = 0;
      for (const AgeBlock& b : kAgeBlocks) m = std::max(m, GetZRTotalOrphans(p, b.Parent, b.Cause, y));
      return m;
    });
    t.AddHeadingRow(ProjectionHeading(p, unit));
    const std::string mask = RowMask(unit, 0);
    for (const AgeBlock& b : kAgeBlocks) {
      t.AddHeadingRow(GetStr(b.TitleText));
      for (int a = 0; a <= 17; ++a)
        t.AddDataRow(std::to_string(a), mask, OrphanCell(unit, [&b, p, a](int y) {
                       return b.Group != 0 ? GetZRAgeLastBDay(p, y, b.Group, a)
                                           : GetZROrphans(p, b.Type, a, y);
                     }));
      t.AddDataRow(GetStr(1526), mask,
                   OrphanCell(unit, [&b, p](int y) { return GetZRTotalOrphans(p, b.Parent, b.Cause, y); }));
    }
  });
}

void FillZROrphanTypeSummary(int n, int Interval, GB_TADVGrid& Sheet, bool ScaleValues) {
  const int first = ZRFirstShownYearIdx(127, Interval);
  if (first > n) return NothingEstimated(Sheet);
  MakeTable(Sheet, first, n, Interval, [&](QM_TYearTable& t, int p) {
    // One unit for the projection: from the largest total of maternal, paternal and dual orphans.
    const QM_TScale unit = OrphanScale(t, ScaleValues, [p](int y) {
      float m = 0;
      for (int j = 1; j <= 3; ++j) m = std::max(m, GetZRTotalOrphans(p, j, 1, y));
      return m;
    });
    t.AddHeadingRow(ProjectionHeading(p, unit));
    const std::string mask = RowMask(unit, 0);
    constexpr int kBlockTitle[3] = {78, 80, 82};
    for (int j = 1; j <= 3; ++j) {
      t.AddHeadingRow(GetStr(kBlockTitle[j - 1]));
      constexpr int kRows[3][2] = {{467, 2}, {85, 3}, {1526, 1}};  // label text, cause
      for (const auto& row : kRows) {
        const int cause = row[1];
        t.AddDataRow(QMRowLabel(GetStr(row[0])), mask,
                     OrphanCell(unit, [p, j, cause](int y) { return GetZRTotalOrphans(p, j, cause, y); }));
      }
    }
    t.AddDataRow(GetStr(83), mask, OrphanCell(unit, [p](int y) { return GetZRAllAIDSOrph(p, y, 4); }));
    t.AddDataRow(GetStr(68), mask, OrphanCell(unit, [p](int y) { return GetZRAllAIDSOrph(p, y, 6); }));
  });
}

void FillZRIndicatorSummary(int n, int Interval, GB_TADVGrid& Sheet, bool ScaleValues) {
  MakeTable(Sheet, n, Interval, [&](QM_TYearTable& t, int p) {
    t.AddTitleRow(p);
    // The total of the costs as calculated, not of the numbers shown: each row has its own unit.
    ZR_TValues total, values;
    for (int id = 143; id <= 153; ++id) {
      AddIndicatorRow(t, id, p, n, ScaleValues, values);
      for (int y = 1; y <= n; ++y) total(p, y) += values(p, y);
    }
    AddValuesRow(t, GetStr(1526), total, p, n, ScaleValues, GetZRIndicatorDecimals(154));
  });
}

bool FillZRSummaryTable(int id, int n, int Interval, GB_TADVGrid& Sheet, bool ScaleValues, int& CaptionText) {
  switch (id) {
    case 113:
      CaptionText = 64;
      FillZRTBSummary(n, Interval, Sheet, ScaleValues);
      return true;
    case 126:
      CaptionText = 86;
      FillZROrphanAgeSummary(n, Interval, Sheet, ScaleValues);
      return true;
    case 127:
      CaptionText = 73;
      FillZROrphanTypeSummary(n, Interval, Sheet, ScaleValues);
      return true;
    case 155:
      CaptionText = 1605;
      FillZRIndicatorSummary(n, Interval, Sheet, ScaleValues);
      return true;
    default:
      return false;
  }
}
