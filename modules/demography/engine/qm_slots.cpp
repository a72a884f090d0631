#include "modules/demography/engine/qm_slots.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>

#include "framework/projection_slots.h"
#include "platform/core/errors.h"

namespace {

TProjectionSlots<TQMData> gSlots("demography data");

// The stand-in of this thread, if any: slot number and object.
thread_local int tStandInSlot = 0;
thread_local TQMData* tStandIn = nullptr;

int32_t CheckedInt32(int64_t v) {
  if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max())
    throw plat::ERangeError("Integer overflow in the projection years");
  return static_cast<int32_t>(v);
}

struct YearSpan {
  int32_t finalIndex;
  bool singleYear;
};

// The projection length rule: up to 101 calendar years year by year, a longer span in five-year steps.
// Every array holds 101 year indexes, so a count outside 0..101 is refused.
YearSpan SpanOf(int32_t firstYear, int32_t finalYear) {
  const int32_t diff = CheckedInt32(int64_t{finalYear} - firstYear);
  const int32_t span = CheckedInt32(int64_t{diff} + 1);
  YearSpan r{};
  r.singleYear = span <= QM_MaxYearIdx;
  r.finalIndex = r.singleYear ? span : diff / 5 + 1;
  if (r.finalIndex < 0 || r.finalIndex > QM_MaxYearIdx)
    throw plat::ERangeError("The projection years " + std::to_string(firstYear) + " to " +
                            std::to_string(finalYear) + " give " + std::to_string(r.finalIndex) +
                            " year indexes; at most " + std::to_string(QM_MaxYearIdx) + " are possible");
  return r;
}

}  // namespace

TQMData& QMData(int p) {
  if (tStandIn != nullptr && p == tStandInSlot) return *tStandIn;
  return gSlots.Get(p);
}

TQMDataStandIn::TQMDataStandIn(int p, TQMData& data) : savedSlot_(tStandInSlot), savedData_(tStandIn) {
  gSlots.Get(p);  // the slot's range and object are checked as for QMData
  tStandInSlot = p;
  tStandIn = &data;
}

TQMDataStandIn::~TQMDataStandIn() {
  tStandInSlot = savedSlot_;
  tStandIn = savedData_;
}

void InitQMSlots() {
  gSlots.FreeAll();
}

void FreeAllQMData() {
  InitQMSlots();
}

bool CreateQMData(int p) {
  uint16_t code = 0;
  gSlots.Make(p, code);  // a construction error leaves the slot empty and passes on
  if (code != 0) {
    gSlots.Free(p);
    return false;
  }
  SetQMAIDSDefaults(p);
  return true;
}

void FreeQMData(int p) {
  gSlots.Free(p);
}

void CloseQMProjection(int p) {
  gSlots.Close(p);
}

bool QMDataExists(int p) {
  return gSlots.Exists(p);
}

uint8_t QMCountProjections() {
  return gSlots.Count();
}

bool QMAllProjectionsValid() {
  return gSlots.AllValid();
}

void SetQMYears(int p, int32_t firstYear, int32_t finalYear, const std::string& fileName) {
  TQMData& d = QMData(p);
  const YearSpan span = SpanOf(firstYear, finalYear);  // checked before anything changes
  d.FirstYear = firstYear;
  d.FinalYear = finalYear;
  d.SingleYearProjection = span.singleYear;
  d.FinalIndex = span.finalIndex;
  d.FileName = fileName;
  d.UrbanMethod = "None";
  for (int i = 1; i <= d.FinalIndex; ++i) d.SexBirthRatio[i] = 105;
  SetQMAIDSDefaults(p);
}

void ChangeQMFinalYear(int p, int32_t finalYear) {
  TQMData& d = QMData(p);
  const YearSpan span = SpanOf(d.FirstYear, finalYear);
  d.FinalYear = finalYear;
  d.FinalIndex = span.finalIndex;
  // The mode follows the index count: a year index must mean the same step as FinalIndex counts.
  d.SingleYearProjection = span.singleYear;
}

void SetQMAIDSDefaults(int p) {
  TQMData& d = QMData(p);
  d.FirstYearOfEpidemic = 1980;
  d.AIDStoDeath = 1;
  d.PercReductionFertFromHIV = 30;
  d.HAARTSurv = 90;
  d.HAARTEff = 1;

  const double hivTFR[] = {1.2, 0.76, 0.71, 0.65, 0.59, 0.53, 0.47};
  for (int g = 4; g <= 10; ++g) d.HIVTFR[g] = hivTFR[g - 4];

  // These inputs are read only by the single-year projection, where index i is year FirstYear + i - 1.
  const double countEarly[] = {1500, 750, 350, 200};
  const double countLate[] = {750, 750, 750, 350};
  for (int i = 1; i <= QM_MaxYearIdx; ++i) {
    const int64_t year = int64_t{d.FirstYear} + i - 1;
    d.AgeHIVChildOnTreatment[i] = year <= 2006 ? 0 : year <= 2009 ? 12 : 24;
    for (int band = 0; band <= 3; ++band) {
      d.CD4ThreshHold(0, band, i) = year <= 2009 ? countEarly[band] : countLate[band];
      d.CD4ThreshHold(1, band, i) = band <= 2 ? 25 : 15;
    }
  }

  for (int t = 1; t <= 30; ++t)
    for (int sex = 1; sex <= 2; ++sex) {
      d.HIVtoAIDS(sex, t) = d.AdultProgPatternsDef(1, 1, 1, sex, t);
      d.ProgAIDSDeathNoART(sex, t) = d.AdultProgPatternsDef(2, 1, 1, sex, t);
    }
  for (int t = 0; t <= 30; ++t)
    for (int c = 1; c <= 2; ++c) {
      d.ChildrenHIVtoAIDS(c, t) = d.ChildProgPatternsDef(1, c, t);
      d.ChildrenInfection(c, t) = d.ChildProgPatternsDef(2, c, t);
    }

  const double mtct[] = {20, 11, 4, 2, 2};
  for (int i = 1; i <= 5; ++i) d.ProbMToCTransHIVData[i] = mtct[i - 1];
  const double bf[] = {0.3, 1.5, 0.75, 0.75};
  for (int i = 1; i <= 4; ++i) d.ProbBFTransmission[i] = bf[i - 1];

  for (int i = 1; i <= QM_MaxYearIdx; ++i) {
    d.DistHIVMother(1, 1, i) = 100;
    d.DisHIVPreg(1, 1, i) = 100;
  }

  // Age distribution of HIV: incidence from pattern 1 in every year; prevalence from pattern 1's column of
  // the year (the 31 columns are 1980..2010; earlier years take the first, later years the last).
  for (int i = 1; i <= QM_MaxYearIdx; ++i) {
    const int64_t year = int64_t{d.FirstYear} + i - 1;
    const int column = year < 1980 ? 1 : year > 2010 ? 31 : static_cast<int>(year - 1979);
    for (int sex = 1; sex <= 2; ++sex)
      for (int g = 4; g <= 14; ++g) {
        d.DistOfHIV(1, g, sex, i) = d.AgeRatioIncPatternDefaults(1, sex, g);
        d.DistOfHIV(0, g, sex, i) = d.AgeRatioPatternDefaults(1, sex, g, column);
      }
  }

  for (int i = 1; i <= QM_MaxYearIdx; ++i) {
    d.PerinatalTransmission[i] = 32;
    // K(i) = 0.1217 i + 0.2488 - 0.0036 i^2 + 0.00003 i^3 has five decimals; summed in whole hundred-
    // thousandths it is exact and then the double nearest to it, the value the data file gives back.
    const int64_t x = i;
    const double k = static_cast<double>(12170 * x + 24880 - 360 * x * x + 3 * x * x * x) / 100000;
    d.HIVSexRatio[i] = (k > 1.5 || i > 22) ? 1.5 : k;
    d.PropSurvFYART[i] = 0.86;
  }
}

std::unique_ptr<TQMData> ExchangeQMData(int p, std::unique_ptr<TQMData> data) {
  auto& slot = gSlots.Slot(p);
  std::swap(slot, data);
  return data;
}
