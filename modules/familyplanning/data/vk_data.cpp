/*
 * Builds the data object of a projection: the constructor works out the year span, stores the
 * years and file name, then fills in the creation values. Whatever is not set here keeps the zeros
 * or defaults of its declaration.
 */
#include "modules/familyplanning/data/vk_data.h"

#include "framework/projection_slots.h"
#include "platform/core/errors.h"

namespace {

// Use-effectiveness of methods 0..14 (method 0, the total, has its own value), the same in every age and
// year.
constexpr float kEffectiveness[15] = {0.83f, 0.81f, 1.0f,  1.0f,  0.96f, 1.0f, 1.0f, 0.92f,
                                      0.5f,  0.5f,  0.81f, 0.81f, 0.5f,  0.5f, 0.96f};
// Units per couple-year of protection of methods 0..14, every year.
constexpr float kUnitsPerCYP[15] = {105, 120, 0, 4, 0, 0, 0, 15, 0, 0, 0, 120, 0, 0, 0.25f};

}  // namespace

int32_t VKYearSpan(int32_t firstYear, int32_t finalYear) {
  return GBYearCount(firstYear, finalYear);
}

TVKData::TVKData(uint16_t& Status, int32_t firstYear, int32_t finalYear, const std::string& fileName) {
  Status = 0;
  // Computed first, so a span that overflows throws before the fill. The years 2020 to 2025 give
  // 6.
  FinalIndex = VKYearSpan(firstYear, finalYear);
  FirstYear = firstYear;
  FinalYear = finalYear;
  FileName = fileName;
  SetCreationValues();
}

void TVKData::SetCreationValues() {
  Sources[0] = "All";
  // Runs over all 101 years, not just FinalIndex, so later years hold the defaults too.
  for (int y = 1; y <= VK_MaxYearIdx; ++y) {
    for (int m = 0; m <= VK_MaxMethod; ++m) {
      // Only the total gets 100; named sources start at 0.
      SourceMix(m, 0, y) = 100;
      for (int a = 0; a <= VK_MaxAge; ++a) effectiveness(a, m, y) = kEffectiveness[m];
      UnitsPerCYP(m, y) = kUnitsPerCYP[m];
    }
    AverageAge(2, y) = 36;
    AverageAge(5, y) = 36;
    DurationOfUse(4, y) = 3.5f;
    DurationOfUse(6, y) = 3.5f;
    DurationOfUse(10, y) = 1;
    PACInputs(6, y) = 3;
  }
  ChilSurvInputs[4] = -0.55f;
  ChilSurvInputs[5] = 2.31f;
  ChilSurvInputs[6] = 3.54f;
  LAMinsusceptible[1] = 0.96f;
  LAMinsusceptible[2] = 0.906f;
  LAMinsusceptible[3] = 0.815f;
}
