/*
 * Carries fertility, births, women and mortality between the two models of a slot, converting
 * units and age-group numbers on the way. The fertility level and its age pattern travel
 * separately, and the pattern goes over as percent shares without any level, so a full handover
 * needs both copies before the demography is recalculated. Family planning keeps Singles while the
 * demography's values are handled as doubles, so a round trip can lose digits. A snapshot of the
 * demography's fertility can be taken beforehand and put back later.
 */
#include "modules/familyplanning/engine/vk_links.h"

#include "modules/demography/engine/fertility_patterns.h"
#include "modules/demography/engine/life_tables.h"
#include "modules/demography/engine/qm_accessors.h"
#include "modules/demography/engine/qm_labels.h"
#include "modules/demography/engine/qm_links.h"
#include "modules/demography/engine/qm_slots.h"
#include "modules/demography/module/qm_calc.h"
#include "modules/familyplanning/data/vk_slots.h"
#include "platform/core/fpu.h"

void CopyQMTFRToVK(int p) {
  TVKData& d = VKData(p);
  for (int y = 1; y <= d.FinalIndex; ++y) d.TFR(0, y) = static_cast<float>(GetQMTFR(p, y));
}

void CopyVKTFRToQM(int p) {
  const TVKData& d = VKData(p);
  for (int y = 1; y <= d.FinalIndex; ++y) SetQMTFR(p, y, d.TFR(0, y));
}

void CopyVKTFRReadToQM(int p, float (*asRead)(double)) {
  TVKData& d = VKData(p);
  for (int y = 1; y <= d.FinalIndex; ++y) {
    const double held = GetQMTFR(p, y);
    // The demography's TFR is narrowed to Single before `asRead`, as family planning would have
    // held it when writing its file. Exact comparison works because both sides went through the
    // same rounding.
    if (asRead(static_cast<float>(held)) == d.TFR(0, y))
      d.TFR(0, y) = static_cast<float>(held);
    else
      SetQMTFR(p, y, d.TFR(0, y));
  }
}

double GetVKQMASFR(int p, int a, int y) {
  return GetQMASFR(p, y, a + 3);
}

void CopyQMASFRToVK(int p) {
  TVKData& d = VKData(p);
  for (int y = 1; y <= d.FinalIndex; ++y) {
    const double tfr = GetQMTFR(p, y);
    for (int a = 1; a <= 7; ++a)
      d.TFR(a, y) = static_cast<float>(GetQMASFR(p, y, a + 3) / 100 * (tfr * 1000 / 5));
  }
}

void CopyVKASFRToQM(int p) {
  const TVKData& d = VKData(p);
  for (int y = 1; y <= d.FinalIndex; ++y) {
    double s = 0;
    for (int a = 1; a <= 7; ++a) s += d.TFR(a, y);
    // Rates of 120 in a sum of 600 give 20 percent.
    for (int a = 1; a <= 7; ++a) SetQMASFR(p, y, a + 3, s != 0 ? d.TFR(a, y) * 100 / s : 0);
  }
}

bool VKCheckSingleYear(int p) {
  return QMSingleYearOrRefuse(p, 775);
}

void CopyQMBirthsToVK(int p) {
  TVKData& d = VKData(p);
  const double scaler = GetQMScaler(p);
  for (int y = 1; y <= d.FinalIndex; ++y) {
    for (int a = 1; a <= 7; ++a) d.Births(a, y) = static_cast<float>(scaler * GetQMBirths(p, y, a + 3, 0));
    // The all-ages figure is read on its own and not summed from the groups.
    d.Births(0, y) = static_cast<float>(scaler * GetQMBirths(p, y, 0, 0));
  }
}

void CopyQMWRAToVK(int p) {
  TVKData& d = VKData(p);
  const double scaler = GetQMScaler(p);
  for (int y = 1; y <= d.FinalIndex; ++y) {
    // The total is built up with +=, so without this reset a repeated call would add to the old
    // sum.
    d.WRA(0, y) = 0;
    for (int a = 1; a <= 7; ++a) {
      const float w = static_cast<float>(scaler * GetQMFemalePop(p, a + 3, y));
      d.WRA(a, y) = w;
      d.WRA(0, y) += w;
    }
  }
}

double GetVKQMFemaleMortality(int p, int a, int y) {
  constexpr int kFemale = 2;
  if (!GetQMSingleYearProjection(p)) return (1 - GetQMSurvRate(p, y, kFemale, a + 8)) / 5;
  // Women aged x survive the year into age x + 1.
  double sum = 0;
  // Group 1 covers x = 15..19 and so reads the survival to ages 16..20.
  for (int x = 5 * a + 10; x <= 5 * a + 14; ++x) sum += 1 - GetQMSurvivalToAge(p, y, kFemale, x + 1);
  return sum / 5;
}

VK_TQMFertility GetVKQMFertility(int p) {
  VK_TQMFertility f;
  for (int y = 1; y <= GetQMFinalIndex(p); ++y) {
    f.TFR.push_back(GetQMTFR(p, y));
    // Seven shares per year are appended in group order; the restore reads them back with one
    // running index and depends on this order.
    for (int g = 4; g <= 10; ++g) f.ASFR.push_back(GetQMASFR(p, y, g));
  }
  return f;
}

void RestoreVKQMFertility(int p, const VK_TQMFertility& fertility, bool calculated) {
  // The same fertility handed over again (inputs that did not change) leaves nothing to put back.
  const VK_TQMFertility now = GetVKQMFertility(p);
  // Returning here also skips the invalid mark, so results that still fit their fertility stay
  // valid.
  if (now.TFR == fertility.TFR && now.ASFR == fertility.ASFR) return;
  size_t k = 0;
  for (int y = 1; y <= GetQMFinalIndex(p) && static_cast<size_t>(y) <= fertility.TFR.size(); ++y) {
    SetQMTFR(p, y, fertility.TFR[static_cast<size_t>(y - 1)]);
    for (int g = 4; g <= 10; ++g) SetQMASFR(p, y, g, fertility.ASFR[k++]);
  }
  if (calculated) SetQMProjectionValid(p, false);
}

bool VKCalcDemography(uint8_t p) {
  return QMCalcDriver(true, p);
}

bool VKQMAllProjectionsValid() {
  return QMAllProjectionsValid();
}

int GetVKASFRPattern(int p) {
  const int n = GetQMASFRNum(p);
  // Pattern numbers 1..4 become 0..3; a number below 1 reads the same as pattern 4.
  return n < 1 ? 3 : n - 1;
}

void SetVKASFRPattern(int p, int index) {
  SetQMASFRNum(p, static_cast<int8_t>(index + 1));
}

void SetVKASFRFromPattern(int p) {
  // The shares depend on the TFR and the pattern number the demography holds at this moment, so
  // both have to be set before the call.
  SetQMASFRFromModelPattern(p);
}
