/*
 * Holds the uncertainty analyses in two slots, the table of output indicators, and the statistics
 * that turn raw iterations into bounds. Iteration results go into CalcResult, are sorted per
 * indicator and year into SortedCalcResult, and are then rescaled so that each median meets the
 * base projection at position 0. GetUAIndicatorValues finally picks the lower, median and upper
 * positions out of those runs. The statistics work on slot 1, which must have been created before.
 * The slots, the indicator table and the chart options are shared state of the whole program.
 */
#include "tools/uncertainty/ua_data.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "framework/language.h"
#include "framework/settings.h"
#include "platform/core/errors.h"
#include "platform/core/numeric.h"

namespace {

using plat::Bounds;

// Element 0 stays unused so that a slot number can serve directly as the index.
std::array<std::unique_ptr<TUAData>, 3> gSlots;  // 1..2 used

void CheckSlot(int s) {
  if (s < 1 || s > 2) plat::detail::ThrowRange(s, 1, 2);
}

plat::ArrayN<float, 1> Pair(float mean, float sd) {
  plat::ArrayN<float, 1> a({Bounds{1, 2}});
  a[1] = mean;
  a[2] = sd;
  return a;
}

std::vector<UA_TIndRec> gIndTable;
std::string gSectionName;
UA_TChartOptions gChartOptions;

}  // namespace

// Both result arrays are allocated at full size whatever the year range: 1001 * 23 * 101 floats,
// about 9.3 MB each with 4-byte floats. FinalIndex is the number of years and so also the last
// valid year index in use, for example 61 for 1970..2030.
TUAData::TUAData(int firstYear, int finalYear, const std::string& fileName)
    : FirstYear(firstYear),
      FinalYear(finalYear),
      FinalIndex(finalYear - firstYear + 1),
      FileName(fileName),
      DistOfHIVUA({Bounds{4, 5}, Bounds{1, 2}, Bounds{1, 2}}),
      HIVTFRUA({Bounds{4, 5}, Bounds{1, 2}}),
      CotrimPerNumUA(Pair(0, 0.1f)),
      UaAdultFYUA(Pair(0, 0.08f)),
      UaAdultSYUA(Pair(0, 0.08f)),
      UaChildrenLTOneUA(Pair(0, 0.08f)),
      UaChildrenGTOneFYUA(Pair(0, 0.08f)),
      UaChildrenGTOneSYUA(Pair(0, 0.08f)),
      HIVSexRatioUA(Pair(1.0f, 0.05f)),
      NationalSurveyLim({Bounds{1, 2}}),
      CalcResult({Bounds{0, UAMaxIterations}, Bounds{1, UAIndicatorCount}, Bounds{1, UAMaxYears}}),
      SortedCalcResult({Bounds{0, UAMaxIterations}, Bounds{1, UAIndicatorCount}, Bounds{1, UAMaxYears}}) {
  // The first dimension of DistOfHIVUA starts at 4, hence the g - 4; element (5, 2, 1) takes
  // dist[1][1][0] = 0.53.
  const float dist[2][2][2] = {{{0.05f, 0.31f}, {0.01f, 0.36f}}, {{0.05f, 0.62f}, {0.53f, 0.72f}}};
  for (int g = 4; g <= 5; ++g)
    for (int i = 1; i <= 2; ++i)
      for (int j = 1; j <= 2; ++j) DistOfHIVUA(g, i, j) = dist[g - 4][i - 1][j - 1];
  HIVTFRUA(4, 2) = 0.2f;
  HIVTFRUA(5, 2) = 0.2f;
  NationalSurveyLim[1] = -40;
  NationalSurveyLim[2] = 60;
}

void ClearUADataTable() {
  for (auto& s : gSlots) s.reset();
}

void FreeAllUAData() {
  for (auto& s : gSlots) s.reset();
}

bool CreateUAData(int s, int firstYear, int finalYear, const std::string& fileName) {
  CheckSlot(s);
  // The old analysis is released before the new one is allocated, so the two never take up memory
  // together. It also means that a refused year range leaves the slot empty rather than unchanged.
  gSlots[s].reset();
  // A projection has at most 101 years: anything else cannot be held.
  if (finalYear < firstYear || finalYear - firstYear + 1 > UAMaxYears) return false;
  gSlots[s] = std::make_unique<TUAData>(firstYear, finalYear, fileName);
  return true;
}

void FreeUAData(int s) {
  CheckSlot(s);
  gSlots[s].reset();
}

bool UADataExists(int s) {
  CheckSlot(s);
  return gSlots[s] != nullptr;
}

TUAData& UAData(int s) {
  CheckSlot(s);
  if (!gSlots[s]) throw plat::ERangeError("Uncertainty data slot " + std::to_string(s) + " is empty");
  return *gSlots[s];
}

int GetUAFirstYear(int s) {
  return UAData(s).FirstYear;
}
int GetUAFinalYear(int s) {
  return UAData(s).FinalYear;
}
int GetUAFinalIndex(int s) {
  return UAData(s).FinalIndex;
}
int GetUANumIterations(int s) {
  return UAData(s).NumIterations;
}
void SetUANumIterations(int s, int n) {
  UAData(s).NumIterations = n;
}
float GetUAConfidenceInterval(int s) {
  return UAData(s).ConfidenceInterval;
}
void SetUAConfidenceInterval(int s, float ci) {
  UAData(s).ConfidenceInterval = ci;
}
bool GetUAProjectionValid(int s) {
  return UAData(s).ProjectionValid;
}
void SetUAProjectionValid(int s, bool v) {
  UAData(s).ProjectionValid = v;
}
bool GetUASortingValid(int s) {
  return UAData(s).SortingValid;
}
void SetUASortingValid(int s, bool v) {
  UAData(s).SortingValid = v;
}
std::string GetUAFileName(int s) {
  return UAData(s).FileName;
}
std::string GetUAHQNFileName(int s) {
  return UAData(s).HQNFileName;
}
void SetUAHQNFileName(int s, const std::string& name) {
  UAData(s).HQNFileName = name;
}
float GetUACalcResult(int s, int n, int id, int y) {
  return UAData(s).CalcResult(n, id, y);
}
void SetUACalcResult(int s, int n, int id, int y, float v) {
  UAData(s).CalcResult(n, id, y) = v;
}
float GetUASortedCalcResult(int s, int n, int id, int y) {
  return UAData(s).SortedCalcResult(n, id, y);
}
void SetUASortedCalcResult(int s, int n, int id, int y, float v) {
  UAData(s).SortedCalcResult(n, id, y) = v;
}

// ---------------------------------------------------------------------------------------------------------

void FillUAIndicatorTable() {
  struct Entry {
    int id;
    int text;  // 0: composed below
    int rDec;
  };
  // The order of the entries is the order in which indicators are listed, and it is not the order
  // of ids: id 20 stands sixth. Code that has an id must therefore search for it and not use it as
  // a position.
  static const Entry entries[UAIndicatorCount] = {
      {1, 1338, 0},  {2, 1339, 0},  {5, 1340, 2},  {3, 1341, 0},  {4, 1342, 0}, {20, 3522, 2},
      {11, 1343, 0}, {17, 1344, 0}, {12, 1345, 0}, {9, 1346, 0},  {8, 1347, 2}, {10, 1348, 0},
      {13, 1349, 0}, {21, 3523, 0}, {6, 1350, 2},  {7, 1351, 2},  {14, 0, 0},   {15, 0, 0},
      {16, 561, 0},  {18, 331, 0},  {19, 426, 0},  {22, 1525, 0}, {23, 1615, 0}};
  gSectionName = GetStr(1636);
  gIndTable.assign(UAIndicatorCount, UA_TIndRec{});
  for (int e = 0; e < UAIndicatorCount; ++e) {
    UA_TIndRec& r = gIndTable[e];
    r.extract = 1;
    r.indID = static_cast<uint8_t>(entries[e].id);
    r.sectID = 1;
    // "Need for ART - Adults (15+)": the dash stands apart, so the name reads as words.
    if (entries[e].id == 14)
      r.name = GetStr(570) + " - " + GetStr(193) + " (15+)";
    else if (entries[e].id == 15)
      r.name = GetStr(570) + " - " + GetStr(194);
    else
      r.name = GetStr(entries[e].text);
    r.rDec = static_cast<uint8_t>(entries[e].rDec);
  }
  // Positions 21 and 22 are 0-based and hold ids 22 and 23, the summary tables, which have no
  // results of their own to extract. Reordering the entries would move this flag to other
  // indicators.
  gIndTable[21].extract = 0;
  gIndTable[22].extract = 0;
}

void InitUAIndicatorTable() {
  FillUAIndicatorTable();
  gChartOptions = UA_TChartOptions{};
}

const std::vector<UA_TIndRec>& UAIndTable() {
  // The table is filled on first use, so lookups work even if InitUAIndicatorTable has not run.
  // The names are fetched at that moment and stay as they are until the table is filled again.
  if (gIndTable.empty()) FillUAIndicatorTable();
  return gIndTable;
}

void GetUASectionName(int n, std::string& name) {
  if (n != 1) plat::detail::ThrowRange(n, 1, 1);
  // Called only for its side effect: filling the table also sets gSectionName.
  UAIndTable();
  name = gSectionName;
}

namespace {
// Returns null for an id that is not in the table. The pointer goes into gIndTable, so it must not
// be kept across a refill.
const UA_TIndRec* FindUAEntry(int id) {
  const UA_TIndRec* found = nullptr;
  for (const UA_TIndRec& r : UAIndTable())
    if (r.indID == id) found = &r;
  return found;
}
}  // namespace

// An unknown id leaves the caller's name untouched, so callers should start with an empty string.
void GetUAIndicatorName(int id, std::string& name) {
  if (const UA_TIndRec* r = FindUAEntry(id)) name = r->name;
}

// Returns 0 when no name matches, which is not a valid id. If two indicators had the same text,
// the later entry would win.
uint8_t GetUAIndicatorId(const std::string& name) {
  uint8_t id = 0;
  for (const UA_TIndRec& r : UAIndTable())
    if (r.name == name) id = r.indID;
  return id;
}

// Names are appended; the list is not cleared first.
void ListUASectionIndicators(int n, std::vector<std::string>& list) {
  for (const UA_TIndRec& r : UAIndTable())
    if (r.sectID == n) list.push_back(r.name);
}

uint8_t GetUAIndicatorDecimals(int id) {
  const UA_TIndRec* r = FindUAEntry(id);
  return r ? r->rDec : 0;
}

uint8_t GetUAIndicatorExtractFlag(int id) {
  const UA_TIndRec* r = FindUAEntry(id);
  return r ? r->extract : 0;
}

bool UAIndicatorIsPercent(int id) {
  // Prevalence 15-49 (5), 15-24 men (6) and women (7), 0-14 (8) and incidence 15-49 (20).
  return id == 5 || id == 6 || id == 7 || id == 8 || id == 20;
}

void GetUAChartOptions(UA_TChartOptions& rec) {
  rec = gChartOptions;
}
void SetUAChartOptions(const UA_TChartOptions& rec) {
  gChartOptions = rec;
}

// ---------------------------------------------------------------------------------------------------------

void InsertUASortedValue(int n, int i, int y, float v) {
  UA_TUAResults& s = UAData(1).SortedCalcResult;
  int k = 1;
  bool found = false;
  // Positions 1..n-1 must already be ascending. The search stops at the first value strictly
  // greater than v, so equal values keep their order of arrival. Inserting 3 as n = 5 into 1, 3,
  // 3, 5 stops at k = 4 and gives 1, 3, 3, 3, 5. With n = 0 the loop does not run and v lands in
  // position 0.
  while (k < n) {
    if (s(k, i, y) > v) {
      found = true;
      break;
    }
    ++k;
  }
  if (found) {
    // Shifting runs from the top down, so that each value is copied before its place is
    // overwritten.
    for (int j = n; j >= k + 1; --j) s(j, i, y) = s(j - 1, i, y);
    s(k, i, y) = v;
  } else {
    s(n, i, y) = v;
  }
}

// Iterations must be inserted in the order 1, 2, 3 and so on, because each insertion relies on the
// run of the n - 1 before it.
void InsertUAIteration(int n) {
  TUAData& d = UAData(1);
  for (int id = 1; id <= UAResultIndicators; ++id)
    for (int y = 1; y <= d.FinalIndex; ++y) InsertUASortedValue(n, id, y, d.CalcResult(n, id, y));
}

void BuildUASortedRuns(int N, const std::function<void(int percent)>& progress) {
  TUAData& d = UAData(1);
  N = plat::CheckRange(N, 0, UAMaxIterations);
  const UA_TUAResults& c = d.CalcResult;
  UA_TUAResults& s = d.SortedCalcResult;
  // One run at a time in a contiguous buffer: the iterations of a run lie a whole iteration apart in the
  // results, so sorting them where they stand would touch a new page at every step.
  std::vector<float> run(static_cast<size_t>(N));
  const int total = UAResultIndicators * d.FinalIndex;
  int done = 0, shown = -1;
  for (int id = 1; id <= UAResultIndicators; ++id)
    for (int y = 1; y <= d.FinalIndex; ++y) {
      // Position 0 is the base projection and takes no part in the sorting; the rescaling later
      // needs it there.
      s(0, id, y) = c(0, id, y);
      bool ordered = true;
      for (int k = 1; k <= N; ++k) {
        run[static_cast<size_t>(k - 1)] = c(k, id, y);
        // A single NaN makes the run unfit for stable_sort, whose comparison must be a consistent
        // ordering.
        ordered = ordered && !std::isnan(run[static_cast<size_t>(k - 1)]);
      }
      if (ordered) {
        // Equal values keep their order of arrival, as the insertion leaves them.
        std::stable_sort(run.begin(), run.end());
      } else {
        // A value that is not a number has no place in an order: insert one by one, as the run does.
        for (int n = 2; n <= N; ++n) {
          const float v = run[static_cast<size_t>(n - 1)];
          int k = 1;
          while (k < n && !(run[static_cast<size_t>(k - 1)] > v)) ++k;
          // Comparisons with NaN are false, so the search walks past a stored NaN, and a NaN being
          // inserted finds no greater value and stays at the end, at n.
          if (k < n) {
            std::move_backward(run.begin() + (k - 1), run.begin() + (n - 1), run.begin() + n);
            run[static_cast<size_t>(k - 1)] = v;
          }
        }
      }
      for (int k = 1; k <= N; ++k) s(k, id, y) = run[static_cast<size_t>(k - 1)];
      const int percent = ++done * 100 / total;
      // Starting shown at -1 lets the first report through even when it is 0 percent; after that a
      // report is made only when the tens digit moves on.
      if (progress && percent / 10 != shown) {
        shown = percent / 10;
        progress(percent);
      }
    }
}

// Does nothing until the projection results are valid. The rescaling changes the runs in place, so
// it has to follow a fresh rebuild, and SortingValid is set only after both are done.
void SortUAResults() {
  TUAData& d = UAData(1);
  if (!d.ProjectionValid) return;
  {
    GB_TStatusScope status(GetStr(2272));
    SetStatusBarProgress(0);
    BuildUASortedRuns(d.NumIterations, [](int percent) { SetStatusBarProgress(percent); });
    SetStatusBarProgress(100);
  }
  SetStatusBarProgress(0);
  RescaleUAToBaseMedian();
  d.SortingValid = true;
}

void RescaleUAToBaseMedian() {
  TUAData& d = UAData(1);
  const int m = static_cast<int>(plat::Round(static_cast<long double>(d.NumIterations) / 2));
  UA_TUAResults& s = d.SortedCalcResult;
  for (int id = 1; id <= UAIndicatorCount; ++id)
    for (int y = 1; y <= d.FinalIndex; ++y) {
      // The factor is taken before the loop, because the loop overwrites the median it is derived
      // from. With 1000 iterations m is 500; a base value of 120 and a median of 100 give 1.2, so
      // the median becomes 120 and the whole run moves with it. A median of 0 or less gives factor
      // 0 and clears positions 1 and up. Position 0 is left alone.
      const double f = s(m, id, y) > 0 ? static_cast<double>(s(0, id, y)) / s(m, id, y) : 0.0;
      for (int n = 1; n <= d.NumIterations; ++n) s(n, id, y) = static_cast<float>(s(n, id, y) * f);
    }
}

// Maps kind 1, 2 or 3 to the position of the lower bound, median or upper bound in a sorted run.
// For a 95 percent interval and 1000 iterations, half is 2.5 and upper 97.5, which gives positions
// 25, 500 and 975. Any other kind gives 1.
int GetUABoundIndex(int kind) {
  const TUAData& d = UAData(1);
  const float half = (100 - d.ConfidenceInterval) / 2;
  const float upper = 100 - half;
  const long double N = d.NumIterations;
  int64_t p = 1;
  switch (kind) {
    case 1:
      p = plat::Round(N * (static_cast<long double>(half) / 100));
      break;
    case 2:
      p = plat::Round(N / 2);
      break;
    case 3:
      p = plat::Round(N * (static_cast<long double>(upper) / 100));
      break;
    default:
      p = 1;
  }
  // Position 0 holds the base projection, so a bound must not fall on it. With 10 iterations at 95
  // percent the lower bound works out at 0.25, rounds to 0 and is raised to 1.
  return p < 1 ? 1 : static_cast<int>(p);
}

plat::ArrayN<float, 2> NewUAIndicatorMatrix() {
  return plat::ArrayN<float, 2>({plat::Bounds{1, 3}, plat::Bounds{1, UAMaxYears}});
}

void GetUAIndicatorValues(int id, int firstRow, int lastRow, plat::ArrayN<float, 2>& values, int firstYearIdx,
                          int lastYearIdx) {
  // The zeros are written before the id is checked, so a reused matrix never shows an earlier
  // indicator's values for an unknown id. Cells outside the requested rows and years keep their
  // old content.
  for (int r = firstRow; r <= lastRow; ++r)
    for (int y = firstYearIdx; y <= lastYearIdx; ++y) values(r, y) = 0;
  if (id < 1 || id > UAIndicatorCount) return;
  const TUAData& d = UAData(1);
  for (int r = firstRow; r <= lastRow; ++r) {
    // The row number doubles as the bound kind, and the position is the same for every year of the
    // row.
    const int p = GetUABoundIndex(r);
    for (int y = firstYearIdx; y <= lastYearIdx; ++y) values(r, y) = d.SortedCalcResult(p, id, y);
  }
}
