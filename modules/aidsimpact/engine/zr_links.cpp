/*
 * Carries the AIDS-impact module's requests to the demography and brings results back in the units
 * its calculation uses. Counts pass through one scaling helper; rates and survival go round it. No
 * result is kept here, so the demography must be calculated before the readers are used. The only
 * state held is the registered editor hook.
 */
#include "modules/aidsimpact/engine/zr_links.h"

#include <utility>

#include "framework/router.h"
#include "modules/aidsimpact/data/zr_accessors.h"
#include "modules/demography/engine/beers.h"
#include "modules/demography/engine/life_tables.h"
#include "modules/demography/engine/qm_accessors.h"
#include "modules/demography/engine/qm_links.h"
#include "modules/demography/engine/qm_slots.h"
#include "modules/demography/indicators/qm_indicators.h"
#include "modules/demography/module/qm_calc.h"

namespace {

// Built on first use, so the hook can be registered even during another file's static
// initialisation.
ZR_TEpidemiologyEditor& EpidemiologyEditor() {
  static ZR_TEpidemiologyEditor editor;
  return editor;
}

// The product is formed in double and rounded to float once.
float Scaled(int p, double v) {
  return static_cast<float>(v * GetQMScaler(p));
}

}  // namespace

bool ZRDemographyValid() {
  return QMAllProjectionsValid();
}

bool ZRModuleValid(int p) {
  return QMSingleYearOrRefuse(p, 97);
}

bool ZRCalcDemography(int p) {
  return QMCalcDriver(true, static_cast<uint8_t>(p));
}

void SetZREpidemiologyEditor(ZR_TEpidemiologyEditor editor) {
  EpidemiologyEditor() = std::move(editor);
}

// Any modal result other than 1 leaves data and validity untouched. The flags are set before the
// notification, so listeners already find the old results marked invalid.
void ZREditEpidemiology(void* owner, int p) {
  if (!EpidemiologyEditor()) return;
  if (EpidemiologyEditor()(owner, p) == 1) {
    SetQMDataChanged(p, true);
    SetQMProjectionValid(p, false);
    SetZRProjectionValid(p, false);
    // The demography's inputs changed, as in its own editors: every module of the projection that reads
    // them hears it, and so does whatever shows the projection.
    NotifyModuleChanged(p, GB_ModDemography);
  }
}

void ZRSetAIDSDefaults(int p) {
  SetQMAIDSDefaults(p);
}

float ZRAIDS(int p, int year, int sex, int group) {
  return Scaled(p, GetQMAIDS(p, year, sex, group));
}
float ZRPop(int p, int year, int area, int sex, int group) {
  return Scaled(p, GetQMPop(p, year, area, sex, group));
}
float ZRHIV(int p, int year, int sex, int group) {
  return Scaled(p, GetQMHIV(p, year, sex, group));
}
float ZRAdultDeaths(int p, int year) {
  return Scaled(p, GetQMAdultDeaths(p, year));
}
// Group comes before sex here, the reverse of ZRAIDS and ZRHIV; swapped arguments would still
// compile.
float ZRAIDSDeaths(int p, int year, int group, int sex) {
  return Scaled(p, GetQMAIDSDeaths(p, year, group, sex));
}
float ZRDeaths(int p, int year, int group, int sex) {
  return Scaled(p, GetQMDeaths(p, year, group, sex));
}
float ZRBirths(int p, int year, int motherGroup, int childSex) {
  return Scaled(p, GetQMBirths(p, year, motherGroup, childSex));
}
float ZRSumPopAges(int p, int year, int area, int sex, int firstAge, int lastAge) {
  return Scaled(p, QMSumPopAges(p, year, area, sex, firstAge, lastAge));
}
float ZRASFR(int p, int year, int group) {
  return static_cast<float>(GetQMASFR(p, year, group));
}
float ZRTFR(int p, int year) {
  plat::CheckRange(p, 0, 255);
  plat::CheckRange(year, 0, 255);
  return static_cast<float>(QMIndTFR(p, year));
}
// The demography holds a percentage: 25 becomes 0.25, which the orphan model uses as a weight
// beside 1 - 0.25.
float ZRPerinatalTransmission(int p, int year) {
  return static_cast<float>(GetQMPerinatalTransmission(p, year) / 100);
}
// Stays in double because ZRChildSurvivorship multiplies these values over successive ages.
double ZRSurvivalToAge(int p, int year, int sex, int age) {
  return GetQMSurvivalToAge(p, year, sex, age);
}
float ZRSurvRateAtAge(int p, int year, int sex, int age) {
  return GetQMSurvRateAtAge(p, year, sex, age);
}
float ZRSexBirthRatio(int p, int year) {
  return static_cast<float>(GetQMSexBirthRatio(p, year));
}
float ZRHIVTFR(int p, int group) {
  return static_cast<float>(GetQMHIVTFR(p, group));
}

// groups must be indexable from 0 to 17, since index 0 is copied too.
void ZRInterpolateSingleAges(const plat::Array<double>& groups, plat::Array<double>& singles) {
  TQMGroupValues in;
  in.Resize({plat::Bounds{0, 17}});
  for (int g = 0; g <= 17; ++g) in[g] = groups[g];
  QMBeersSplit(in, singles);
}
