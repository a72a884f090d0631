/*
 * Holds the indicator table in memory and answers lookups on it, and keeps the display's chart
 * options. The fixed rows carry language text numbers, not words. BuildQMIndicatorTable turns them
 * into names, so it must run before the lookups find anything and again after a language change.
 * Lookups by id go through RowOf, while those by name or category scan the table themselves. The
 * chart options are stored with the years projection 1 had at that moment, and reading them back
 * compares those years with the present ones.
 */
#include "modules/demography/engine/qm_indicators_table.h"

#include "framework/language.h"
#include "modules/demography/engine/qm_accessors.h"
#include "modules/demography/engine/qm_labels.h"
#include "modules/demography/engine/qm_slots.h"

plat::Array<QM_TIndicatorRec> QMIndicators(1, QM_NumIndicators);
plat::Array<std::string> QMIndicatorCategoryNames(1, QM_NumIndicatorCategoryNames);
QM_TChartOptions QMChartOptions;

namespace {

// The rows below are filled by position, so the field order must not change. A row left out would
// still compile: the last element would become all zeros, giving an indicator with id 0.
struct Row {
  int category;
  int id;
  // A language text number, resolved by GetStr when the table is built.
  int nameText;
  int qualifierText;  // 0: none; else the name is text nameText, a blank, text qualifierText
  int rdec;
  int extract;
};

// In table (menu) order, which is not the id order.
constexpr Row kRows[QM_NumIndicators] = {
    // 1 Population
    {1, 1, 355, 0, 0, 1},
    {1, 2, 357, 0, 0, 1},
    {1, 3, 358, 0, 0, 1},
    {1, 4, 2896, 0, 0, 1},
    {1, 5, 359, 0, 0, 1},
    {1, 6, 360, 0, 0, 1},
    {1, 7, 361, 0, 0, 1},
    {1, 17, 371, 0, 0, 1},
    // 2
    {2, 8, 362, 0, 2, 1},
    {2, 9, 363, 0, 2, 1},
    {2, 10, 364, 0, 2, 1},
    {2, 11, 365, 0, 1, 1},
    {2, 12, 366, 0, 2, 1},
    // 3
    {3, 13, 368, 0, 1, 1},
    {3, 14, 2071, 0, 1, 1},
    {3, 15, 1629, 0, 1, 1},
    {3, 16, 2699, 0, 5, 1},
    // 4
    {4, 18, 373, 0, 0, 1},
    {4, 19, 375, 0, 0, 1},
    {4, 20, 376, 0, 0, 2},
    {4, 21, 377, 0, 1, 1},
    {4, 22, 379, 0, 1, 1},
    {4, 23, 380, 0, 2, 1},
    {4, 24, 382, 0, 2, 1},
    {4, 25, 286, 0, 1, 1},
    // 5
    {5, 26, 386, 0, 2, 1},
    {5, 27, 387, 0, 2, 1},
    // 6
    {6, 28, 389, 0, 0, 2},
    {6, 30, 390, 0, 0, 2},
    {6, 29, 392, 0, 0, 1},
    // 7
    {7, 32, 1552, 0, 2, 0},
    {7, 33, 413, 0, 2, 0},
    // 8
    {8, 34, 330, 0, 0, 1},
    {8, 35, 397, 0, 0, 2},
    {8, 36, 426, 0, 0, 1},
    {8, 37, 424, 0, 2, 2},
    {8, 38, 395, 0, 0, 1},
    {8, 39, 396, 0, 0, 1},
    {8, 40, 430, 0, 0, 2},
    {8, 41, 398, 0, 0, 0},
    // 9
    {9, 31, 308, 0, 0, 0},
    // 10 (qualifier 512)
    {10, 42, 331, 0, 0, 1},
    {10, 43, 301, 512, 2, 1},
    {10, 44, 335, 0, 0, 1},
    {10, 45, 228, 512, 2, 1},
    {10, 46, 304, 0, 0, 1},
    {10, 47, 429, 512, 0, 1},
    {10, 48, 572, 512, 0, 1},
    {10, 49, 557, 512, 0, 1},
    {10, 50, 571, 512, 0, 1},
    {10, 51, 558, 512, 0, 1},
    {10, 52, 559, 512, 0, 1},
    {10, 53, 560, 512, 0, 1},
    {10, 54, 399, 0, 0, 0},
    // 11 (qualifier 513)
    {11, 55, 332, 0, 0, 1},
    {11, 56, 301, 513, 2, 1},
    {11, 57, 334, 513, 0, 1},
    {11, 58, 394, 513, 2, 1},
    {11, 59, 303, 513, 0, 1},
    {11, 60, 429, 513, 0, 1},
    {11, 61, 572, 513, 0, 1},
    {11, 62, 557, 513, 0, 1},
    {11, 63, 571, 513, 0, 1},
    {11, 64, 558, 513, 0, 1},
    {11, 65, 559, 513, 0, 1},
    {11, 66, 560, 513, 0, 1},
    {11, 67, 400, 0, 0, 0},
    // 12 (qualifier 2898)
    {12, 68, 2899, 0, 0, 1},
    {12, 69, 301, 2898, 2, 1},
    {12, 70, 334, 2898, 0, 1},
    {12, 71, 394, 2898, 2, 1},
    {12, 72, 303, 2898, 0, 1},
    {12, 73, 429, 2898, 0, 1},
    {12, 74, 572, 2898, 0, 1},
    {12, 75, 557, 2898, 0, 1},
    {12, 76, 571, 2898, 0, 1},
    {12, 77, 558, 2898, 0, 1},
    {12, 78, 559, 2898, 0, 1},
    {12, 79, 560, 2898, 0, 1},
    {12, 80, 2900, 0, 0, 0},
    // 13
    {13, 81, 333, 0, 0, 1},
    {13, 82, 336, 0, 0, 1},
    {13, 83, 305, 0, 0, 1},
    {13, 84, 419, 0, 0, 1},
    {13, 85, 561, 0, 0, 1},
    {13, 86, 435, 0, 0, 1},
    {13, 87, 437, 0, 0, 1},
    {13, 88, 562, 0, 0, 1},
    {13, 89, 436, 0, 0, 1},
    {13, 90, 438, 0, 0, 1},
    {13, 91, 402, 0, 0, 0},
    // 14
    {14, 92, 1872, 0, 0, 1},
    {14, 93, 1873, 0, 0, 1},
    {14, 94, 1874, 0, 0, 1},
    {14, 95, 1875, 0, 0, 1},
    {14, 96, 1876, 0, 0, 1},
    {14, 97, 1883, 0, 0, 1},
    // 15
    {15, 98, 1881, 0, 0, 1},
    {15, 99, 1877, 0, 0, 1},
    {15, 100, 1878, 0, 0, 1},
    {15, 101, 1879, 0, 0, 1},
    {15, 102, 1880, 0, 0, 1},
    {15, 103, 1882, 0, 0, 1},
    // 16
    {16, 104, 404, 0, 0, 0},
};

constexpr int kCategoryNameTexts[] = {356, 267, 271, 367, 385, 388, 354, 447, 265};

// The row holding indicator id (the last match, as every lookup scans all rows); 0 when none.
int RowOf(int id) {
  // 0 can mean "none" because table rows start at 1. Ids and rows differ: id 17 is in row 8, id 8
  // in row 9.
  int found = 0;
  for (int i = 1; i <= QM_NumIndicators; ++i)
    if (QMIndicators[i].IndID == id) found = i;
  return found;
}

}  // namespace

void BuildQMIndicatorTable() {
  // Only names 1 to 9 have a text below; 10 to 15 stay empty after every build.
  for (int n = 1; n <= QM_NumIndicatorCategoryNames; ++n) QMIndicatorCategoryNames[n].clear();
  for (int n = 1; n <= 9; ++n) QMIndicatorCategoryNames[n] = QMShortStr(GetStr(kCategoryNameTexts[n - 1]));
  for (int i = 1; i <= QM_NumIndicators; ++i) {
    // kRows counts from 0, the table from 1.
    const Row& r = kRows[i - 1];
    QM_TIndicatorRec& rec = QMIndicators[i];
    rec.Category = r.category;
    rec.IndID = r.id;
    std::string name = GetStr(r.nameText);
    // The qualifier tells apart rows that share a name text: ids 43, 56 and 69 all use 301,
    // followed by 512, 513 and 2898.
    if (r.qualifierText != 0) name += " " + GetStr(r.qualifierText);
    rec.Name = QMShortStr(name);
    rec.RDec = static_cast<uint8_t>(r.rdec);
    rec.Extract = static_cast<uint8_t>(r.extract);
  }
}

void GetQMIndicatorName(int id, std::string& name) {
  name.clear();
  if (const int row = RowOf(id)) name = QMIndicators[row].Name;
}

// Matches the stored name, as shortened by QMShortStr and in the language of the last build. If
// several rows had the same name, the last would win.
int GetQMIndicatorID(const std::string& name) {
  int id = 0;
  for (int i = 1; i <= QM_NumIndicators; ++i)
    if (QMIndicators[i].Name == name) id = QMIndicators[i].IndID;
  return id;
}

int GetQMIndicatorCategory(int id) {
  const int row = RowOf(id);
  return row ? QMIndicators[row].Category : 0;
}

// A result of 0 does not prove the id is unknown, since many rows, such as id 1, have 0 decimals.
int GetQMIndicatorDecimals(int id) {
  const int row = RowOf(id);
  return row ? QMIndicators[row].RDec : 0;
}

int GetQMIndicatorExtractKind(int id) {
  const int row = RowOf(id);
  return row ? QMIndicators[row].Extract : 0;
}

// Category 6 appends the names of ids 28, 30, 29, in that order; a category without rows appends
// nothing.
void ListQMIndicatorsOfCategory(int category, std::vector<std::string>& list) {
  for (int i = 1; i <= QM_NumIndicators; ++i)
    if (QMIndicators[i].Category == category) list.push_back(QMIndicators[i].Name);
}

void GetQMIndicatorCategoryName(int n, std::string& name) {
  // The array's own index check is what rejects a bad n.
  name = QMIndicatorCategoryNames[n];
}

namespace {

// The years of projection 1 when the options were last stored: a display of other projections starts from
// their own years, not from a range chosen for another projection.
struct TOptionsSpan {
  int First = 0, Final = 0;
  bool operator==(const TOptionsSpan&) const = default;
};
TOptionsSpan OptionsSpan;

TOptionsSpan CurrentSpan() {
  // With no projection 1 the span is 0 to 0, which is also the initial OptionsSpan, so the two
  // compare equal until data exists or options are stored with data present.
  if (!QMDataExists(1)) return {};
  return {GetQMFirstYear(1), GetQMFinalYear(1)};
}

}  // namespace

void GetQMChartOptions(QM_TChartOptions& options) {
  options = QMChartOptions;
  // Only the caller's copy loses its years. Options stored under 2000 to 2050 come back with years
  // unset while projection 1 runs 2005 to 2050, and whole again once it is back to 2000 to 2050.
  if (!(CurrentSpan() == OptionsSpan)) {
    options.FirstYear = 0;
    options.FinalYear = -1;
  }
}
void SetQMChartOptions(const QM_TChartOptions& options) {
  QMChartOptions = options;
  // Must be taken together with the options: assigning QMChartOptions directly would leave the
  // span of an earlier store.
  OptionsSpan = CurrentSpan();
}
