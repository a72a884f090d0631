#include "modules/hivvaccine/data/hv_data.h"

#include <algorithm>

#include "framework/projection_slots.h"
#include "platform/core/clock.h"
#include "platform/core/errors.h"

namespace {

// Effect of a full change of each intervention's coverage on the behaviour input of each impact column:
// a percent change, or years added for column 13. Every other entry is 0.
struct ImpactEntry {
  int intervention, column;
  double value;
};
constexpr ImpactEntry kDefaultImpacts[] = {
    {1, 2, -10.0},   {1, 3, -2.5},    {1, 13, -0.3},   {2, 2, -11.6},   {2, 3, -17.0},   {2, 8, -4.2},
    {3, 1, -44.2},   {3, 2, -23.4},   {3, 3, -16.1},   {3, 8, -13.1},   {4, 1, -85.1},   {4, 2, -55.1},
    {4, 3, -5.3},    {4, 8, -13.0},   {5, 2, -15.7},   {5, 8, -18.3},   {5, 13, 0.075},  {6, 2, -16.6},
    {6, 8, -18.3},   {6, 13, 0.075},  {7, 1, -39.0},   {7, 2, -17.1},   {7, 3, -1.0},    {7, 7, -93.0},
    {7, 8, -35.5},   {9, 1, -42.5},   {9, 7, -11.2},   {10, 1, -36.3},  {10, 7, -10.1},  {12, 1, -17.9},
    {12, 7, -1.2},   {12, 14, -31.5}, {12, 15, -49.5}, {13, 1, -41.5},  {13, 14, -50.3}, {13, 15, -50.7},
    {13, 17, -22.2}, {14, 7, -46.0},  {14, 14, -47.7}, {14, 15, -65.0}, {14, 17, -63.0},
};
static_assert(std::size(kDefaultImpacts) == 41);

}  // namespace

int32_t HVClampCurYearIdx(int64_t idx, int32_t finalIndex) {
  return static_cast<int32_t>(std::max<int64_t>(1, std::min<int64_t>(idx, finalIndex)));
}

int32_t HVDefaultCurYearIdx(int32_t firstYear, int32_t finalIndex) {
  // An index beyond the projection would fail every calculation (and cannot be stored in the data file
  // above 255), so the base year stays inside the projection's years.
  return HVClampCurYearIdx(int64_t{plat::CurrentYear()} - firstYear, finalIndex);
}

int32_t HVYearCount(int32_t firstYear, int32_t finalYear) {
  return GBYearCount(firstYear, finalYear);
}

THVData::THVData(uint16_t& Code, int32_t firstYear, int32_t finalYear, const std::string& fileName) {
  Code = 0;
  FinalIndex = HVYearCount(firstYear, finalYear);
  FirstYear = firstYear;
  FinalYear = finalYear;
  OstrelCurYearIdx = HVDefaultCurYearIdx(firstYear, FinalIndex);
  FileName = fileName;
  SetDefaults();
}

void THVData::SetDefaults() {
  // Scalars carry their defaults in their declarations; the arrays start at zero.
  for (int k = 0; k <= 17; ++k) Behavior(k, 2) = 1000;
  Behavior(15, 2) = 5;
  // A new module calculates: each sex's adults are spread over its groups (the behaviour editor accepts
  // only shares that add up to 100), and the new adults start sexual activity at an age its editor accepts
  // (15 and over).
  for (int r = 1; r <= 6; ++r) Behavior(r, 1) = HV_IllustrativeMenShares[r - 1];
  for (int r = 1; r <= 5; ++r) Behavior(r + 11, 1) = HV_IllustrativeWomenShares[r - 1];
  for (int s = 1; s <= 2; ++s)
    for (int y = 1; y <= HV_MaxYearIdx; ++y) AgeFirstSex(s, y) = HV_IllustrativeAgeFirstSex;
  const float infectiousness[] = {8, 1, 4, 0.6f};
  const float vaccine[] = {50, 50, 0, 20};
  for (int i = 1; i <= 4; ++i) {
    Infectiousness[i] = infectiousness[i - 1];
    VaccineParam[i] = vaccine[i - 1];
  }
  PerIDUsharing.Fill(30);
  MalesCircum.Fill(10);
  RedWHenCircum[1] = 60;
  RedWHenCircum[2] = 30;
  for (const ImpactEntry& e : kDefaultImpacts) ImpactMatrix(e.intervention, e.column) = e.value;
}

namespace {

// The years of the object that its model runs over.
int LastRunYear(const THVData& d) {
  return std::clamp(d.FinalIndex, 0, HV_MaxYearIdx);
}

}  // namespace

bool HVHasContactInputs(const THVData& d) {
  for (int y = 1; y <= LastRunYear(d); ++y) {
    for (int k = 0; k <= 14; ++k)
      if (d.NumPart(k, y) != 0 || d.SexActs(k, y) != 0) return true;
    for (int s = 0; s <= 2; ++s)
      if (d.ForceInf(s, y) != 0) return true;
  }
  return false;
}

bool HVGivesInitialPulse(const THVData& d) {
  return d.InitialPulse != 0 && std::max(2, static_cast<int>(d.EpidemicStYr)) <= LastRunYear(d);
}

bool HVHasIllustrativeBehaviour(const THVData& d) {
  bool shares = true;
  for (int k = 0; k <= 17; ++k) {
    float share = 0;
    if (k >= 1 && k <= 6)
      share = HV_IllustrativeMenShares[k - 1];
    else if (k >= 12 && k <= 16)
      share = HV_IllustrativeWomenShares[k - 12];
    if (d.Behavior(k, 1) != share) shares = false;
  }
  if (shares) return true;
  for (int y = 1; y <= LastRunYear(d); ++y)
    for (int s = 1; s <= 2; ++s)
      if (d.AgeFirstSex(s, y) != HV_IllustrativeAgeFirstSex) return false;
  return LastRunYear(d) >= 1;
}
