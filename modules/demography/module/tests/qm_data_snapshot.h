#pragma once
// A copy of every field of a demography data object, taken through the object itself so that no field can
// be forgotten by a list of accessors, and a comparison of two copies that names the fields and indexes
// that differ. Used to show that a projection calculated, saved, reopened and calculated again, or
// calculated twice, ends with the same inputs and results.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

#include "modules/demography/engine/qm_data.h"

namespace qmmoduletest {

// Every field of TQMData, in its declared order (a field added to the object belongs here too).
// clang-format off
#define QM_EVERY_FIELD(X) \
    X(FirstYear) X(FinalYear) X(FinalIndex) X(UseUrban) X(SingleYearProjection) X(LifeTableNum) \
    X(ASFRNum) X(ProjectionLength) X(Scaler) X(FileName) X(DataChanged) X(ProjectionValid) \
    X(FourDecPlaceID) X(TreatmentID) X(BreastFeedID) X(PregWomenPMTCTID) X(TransmissionRate) \
    X(BaseTransRateNoProg) X(ARVTherID) X(EPPWBName) X(EPPSPTName) X(MedDurDBPopID) X(EarlyHIVID) \
    X(RangeDisYrID) X(EppAgeRange) X(CurrencyName) X(ModelLifeFileName) X(HIV) X(NeedFL) X(OnFL) X(OnSL) \
    X(UnmetNeedFL) X(NewlyNeedFL) X(HIVtoAIDS) X(ProgAIDSDeathNoART) X(ProgFirstTo2nd) \
    X(Prog2ndTherAIDSDeath) X(SwitchEligibility) X(EPPPrevAdj) X(SwitchYear) X(SurvARTadultSY) \
    X(SurvARTchildLT1Y) X(SurvARTchildFY) X(SurvARTchildSY) X(ChildrenInfection) X(ChildrenHIVtoAIDS) \
    X(Child_ProgFirstTo2nd) X(Child_Prog2ndTherAIDSDeath) X(DistOfHIV) X(FirstYearOfEpidemic) \
    X(AIDStoDeath) X(PercentInfantDeathsFromAIDS) X(PercReductionFertFromHIV) X(PerinatalTransmission) \
    X(HIVSexRatio) X(HIVPrevInput) X(HIVTFR) X(HAART) X(HAARTPerNum) X(HAART2ndline) \
    X(HAART2ndlinePerNum) X(CotrimPerNum) X(ChildARTPerNum) X(PropSurvFYART) X(PCR) X(PregTermAbortion) \
    X(PregTermAbortionPerNum) X(MedDurBF) X(PropInfDyingAidsFY) X(AdultProgPatternsDef) \
    X(ChildProgPatternsDef) X(FutureUse) X(AgeDistrib) X(Progression) X(ProgPattern) X(AgeDistIncRG) \
    X(AgeDistPrevRG) X(EffectTreatChild) X(FutureART) X(HAARTSurv) X(HAARTEff) X(UseFYrSingleAges) \
    X(QualityID) X(TrendID) X(NumOfEPPEpidemics) X(EpidemicID) X(PMTCTInput) X(PMTCTPerNum) X(PrevIncID) \
    X(IDUMortality) X(EPPCountryName) X(EPPEpiName) X(EPPPrevData) X(EPPBaseYrPop) X(DHSDataInput) \
    X(DHSDataInput2) X(DHSDataInput3) X(DHSYrID) X(DHSYr2ID) X(DHSYr3ID) X(DHSCancel) X(IncidenceInput) \
    X(LYrHisData) X(FYr3YrPeriod) X(DisHIVPreg) X(DistHIVMother) X(ProbMToCTransHIVData) \
    X(ProbBFTransmission) X(ChildNeedPMTCT) X(ChildOnPMTCT) X(YrPtPrevalence_WB) X(PopofPtPrevalence_WB) \
    X(PropIDU_WB) X(AdHIVPrevalence_WB) X(ProjHIVPrevCurve_WB) X(AgeRatioPatternDefaults) \
    X(AgeRatioYears) X(AgeRatioIncPatternDefaults) X(SexRatioIncPatternDefaults) X(ChildTreatInputs) \
    X(PrevIncid15Plus) X(AIDS) X(AIDSBirths) X(AIDSDeaths) X(NewInfections) X(NewInfantInfections) \
    X(HIVPop1517) X(HIVPopUnder1) X(ChildARTNeed1To4) X(ChildARTNeedUnder1) X(ChildCTXNeed1To4) \
    X(cd4Eligibility) \
    X(AgeHIVChildOnTreatment) X(CD4ThreshHold) X(ARTCalc) X(ChildARTCalc) X(ARTCalc_15Plus) X(ChildHIV) \
    X(InfantFeeding) X(InfantFeedingType) X(BasePop) X(LE) X(AdjLE) X(UrbanPercent) X(TFR) X(ASFR) \
    X(CTASFR) X(MigrRate) X(MigrAgeDist) X(UrbanGrowthRate) X(PopScale) X(PP) X(LifeTable) \
    X(UrbanMethod) X(SexBirthRatio) X(BigPop) X(Pop) X(Births) X(Deaths) X(AidsDeathsByAge) \
    X(DeathsByAge) X(IMR) X(CMR) X(AdultPrevalence) X(AdultDeaths) X(SurvRate) X(MortalityGiven) \
    X(GivenMortality) X(RuralGrowthRate) \
    X(RangesOutput) X(RangesLowConData) X(RegionalOutput) X(DemoDivOutput) X(TarnquilData) X(EdAdSource) \
    X(EdDmSource) X(EdPmSource)
// clang-format on

// One field's values: numbers (every element of an array, in storage order) or texts, and the bounds of an
// array, so a difference can be named by its indexes.
struct QMFieldValues {
  std::vector<double> numbers;
  std::vector<std::string> texts;
  std::vector<plat::Bounds> bounds;
};

using QMSnapshot = std::map<std::string, QMFieldValues>;

namespace snapshotdetail {

template <typename T>
void Put(QMFieldValues& v, const T& x) requires std::is_arithmetic_v<T> {
  v.numbers.push_back(static_cast<double>(x));
}
inline void Put(QMFieldValues& v, const std::string& x) {
  v.texts.push_back(x);
}
inline void Put(QMFieldValues& v, const TQMStringList& x) {
  v.texts = x;
}
inline void Put(QMFieldValues& v, const QM_TFutureARTRec& r) {
  v.numbers = {double(r.lastYr), double(r.firstYr3), double(r.targetYr), r.PerRedNew,
               r.PerRedTot,      r.TargetNew,        r.TargetTot};
}
inline void Put(QMFieldValues& v, const GB_TTarnquilData& r) {
  v.numbers = {double(r.CountryCode), double(r.TFRProj), double(r.LEproj), double(r.TarnquilOn)};
}
template <typename T, size_t Rank>
void Put(QMFieldValues& v, const plat::ArrayN<T, Rank>& a) {
  for (size_t d = 0; d < Rank; ++d) v.bounds.push_back({a.Low(d), a.High(d)});
  for (size_t i = 0; i < a.Size(); ++i) Put(v, a.Data()[i]);
}

// "[i][j]..." of element `flat` of an array with these bounds.
inline std::string IndexText(const std::vector<plat::Bounds>& bounds, size_t flat) {
  std::vector<int> idx(bounds.size());
  for (size_t d = bounds.size(); d-- > 0;) {
    const size_t n = static_cast<size_t>(bounds[d].Count());
    idx[d] = bounds[d].low + static_cast<int>(flat % n);
    flat /= n;
  }
  std::string s;
  for (int i : idx) s += "[" + std::to_string(i) + "]";
  return s;
}

}  // namespace snapshotdetail

inline QMSnapshot TakeQMSnapshot(const TQMData& d) {
  QMSnapshot s;
#define QM_PUT_FIELD(F) snapshotdetail::Put(s[#F], d.F);
  QM_EVERY_FIELD(QM_PUT_FIELD)
#undef QM_PUT_FIELD
  return s;
}

// Compares `actual` with `expected` field by field. `tolerance(field)` gives the absolute difference allowed
// in a field's numbers (0: identical; a negative value leaves the field out). Adds a failure naming the
// first differences of each field that differs; answers the names of the fields that differ.
inline std::vector<std::string> CompareQMSnapshots(const QMSnapshot& actual, const QMSnapshot& expected,
                                                   const std::function<double(const std::string&)>& tolerance,
                                                   const std::string& what) {
  std::vector<std::string> differing;
  for (const auto& [name, e] : expected) {
    const double tol = tolerance(name);
    if (tol < 0) continue;
    const QMFieldValues& a = actual.at(name);
    std::ostringstream msg;
    int shown = 0;
    size_t count = 0;
    double worst = 0;
    for (size_t i = 0; i < e.numbers.size(); ++i) {
      const double x = a.numbers[i], y = e.numbers[i];
      const double diff = std::fabs(x - y);
      if (diff <= tol || (std::isnan(x) && std::isnan(y))) continue;
      ++count;
      worst = std::max(worst, diff);
      if (shown++ < 4)
        msg << " " << snapshotdetail::IndexText(e.bounds, i) << ": " << x << " (expected " << y << ")";
    }
    if (a.texts != e.texts) {
      ++count;
      msg << " texts differ";
    }
    if (count > 0) {
      differing.push_back(name);
      ADD_FAILURE() << what << ": " << name << " differs in " << count << " values (largest difference "
                    << worst << "):" << msg.str();
    }
  }
  return differing;
}

}  // namespace qmmoduletest
