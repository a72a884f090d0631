#include "modules/aidsimpact/pmtct/engine/mt_calc.h"

#include <algorithm>
#include <cmath>

#include "framework/calc_log.h"
#include "framework/calc_news.h"
#include "framework/dialogs.h"
#include "framework/gb_types.h"
#include "framework/language.h"
#include "framework/settings.h"
#include "modules/aidsimpact/engine/running_mark.h"
#include "modules/aidsimpact/pmtct/data/mt_data.h"
#include "modules/demography/engine/qm_accessors.h"
#include "modules/demography/engine/qm_labels.h"
#include "modules/demography/engine/qm_links.h"
#include "modules/demography/engine/qm_slots.h"
#include "modules/demography/indicators/qm_indicators.h"
#include "modules/demography/module/qm_calc.h"
#include "platform/core/finite.h"
#include "platform/core/fpu.h"
#include "platform/core/numeric.h"

// ---- Links ------------------------------------------------------------------------------------------------

bool MTQMResultsValid() {
  return QMAllProjectionsValid();
}

bool MTRecalcQM() {
  return QMCalcDriver(true, 0);
}

bool MTCheckSingleYearQM(int p) {
  return QMSingleYearOrRefuse(p, 580);
}

float GetMTBirths(int p, int y) {
  return static_cast<float>(GetQMBirths(p, y, 0, 0) * GetQMScaler(p));
}
float GetMTHIVPrevFemale(int p, int y) {
  return static_cast<float>(QMIndHIVPrev1549(p, y, 2) / 100);
}
float GetMTHIVIncFemale(int p, int y) {
  return static_cast<float>(QMIndHIVIncidence1549(p, y, 2) / 100);
}
float GetMTChildMortality(int p, int y) {
  return static_cast<float>(QMIndCMRWithAIDS(p, y, 0));
}

// ---- One year ---------------------------------------------------------------------------------------------

namespace {

// Every working value, group value and total is held as a 4-byte float; each formula is evaluated in
// double precision and rounded when it is stored.
struct TYear {
  const TMTData* d = nullptr;
  int y = 0;
  float B = 0, prevF = 0, incF = 0;
  float W[27] = {};  // W1..W26
  float M = 0;
  float n[4][3][4] = {}, q[4][3][4] = {}, i[4][3][4] = {}, r[4][3][4] = {};  // [group][delivery][column]
  float F[3] = {};
  float Iprog = 0, Inone = 0, Rprog = 0, Rnone = 0, Cost = 0, Offset = 0;

  double S(int k) const { return d->STDInputVar(k, y); }
  // The column weight of the infant deaths expected among the uninfected.
  double w(int c) const { return c == 1 ? S(32) : 1.0; }
};

float F32(double v) {
  return static_cast<float>(v);
}

void MTCalcTesting(TYear& t) {
  float* W = t.W;
  W[1] = F32(t.S(27) * t.B / 100);
  W[2] = F32(t.S(28) * W[1] / 100);
  W[3] = F32(t.S(1) * W[2] / 100);
  W[4] = F32(t.S(2) * W[3] / 100);
  W[5] = F32((t.S(15) + t.S(16)) * W[4]);
  W[6] = F32(t.S(24) * W[4]);
  W[7] = F32(t.S(3) * W[4] / 100);
  W[8] = F32(double(t.prevF) * W[7]);
  W[9] = F32((t.S(18) + t.S(19)) * W[8]);
  W[10] = F32(double(W[7]) - W[8]);
  W[11] = F32(t.S(17) * W[10]);
  W[12] = F32(double(t.prevF) * W[1]);
}

void MTCalcTreatment(TYear& t, int option) {
  float* W = t.W;
  W[13] = F32(t.S(7) * W[8] / 100);
  W[14] = F32(t.S(8) * W[13] / 100);
  W[15] = F32(t.S(9) * W[14] / 100);
  W[16] = F32(t.S(20) * W[15]);
  W[17] = F32(t.S(10) * W[15] / 100);
  W[18] = F32(t.S(MT_FirstOptionInput - 1 + option) * W[17]);
  W[19] = F32(t.S(11) * W[17] / 100);
  W[20] = F32((t.S(11) / 100 - t.S(29) / 100) * W[17] * t.S(21));
  W[21] = F32(double(W[17]) - W[19]);
  W[22] = F32(double(W[1]) - W[17]);
  W[23] = F32(t.S(29) * W[22] / 100);
  W[24] = F32(double(W[22]) - W[23]);
  W[25] = F32(t.S(29) * W[1] / 100);
  W[26] = F32((1 - t.S(29) / 100) * W[1]);
}

void MTCalcBaseMortality(TYear& t, double cmr) {
  const double denominator = t.S(31) / 100 + (1 - t.S(31) / 100) * t.S(32);
  t.M = denominator == 0 ? 0 : F32(cmr / denominator);
}

// Infected infants i = probability x women x HIV-positive share; infected-or-dead r adds the deaths expected
// among the uninfected infants at the year's child mortality.
void Infections(TYear& t, int g, int option) {
  for (int d = 1; d <= 2; ++d)
    for (int c = 1; c <= 3; ++c) {
      t.i[g][d][c] = F32(double(t.d->TransProb(option, d, c)) * t.n[g][d][c] * t.q[g][d][c]);
      t.r[g][d][c] = F32((double(t.n[g][d][c]) - t.i[g][d][c]) * t.M * t.w(c) / 1000 + t.i[g][d][c]);
    }
}

void MTCalcTreatedGroups(TYear& t, int option) {
  const float X[3] = {0, t.W[21], t.W[19]};
  for (int d = 1; d <= 2; ++d) {
    t.n[1][d][1] = F32((1 - t.S(13) / 100 - t.S(12) / 100) * X[d]);
    t.n[1][d][2] = F32(t.S(12) * X[d] / 100);
    t.n[1][d][3] = F32(t.S(13) * X[d] / 100);
    for (int c = 1; c <= 3; ++c) t.q[1][d][c] = 1;
  }
  Infections(t, 1, option);
  for (int d = 1; d <= 2; ++d) t.F[d] = F32(t.S(22) * t.n[1][d][1] * t.S(23));
}

void MTCalcUntreatedGroups(TYear& t) {
  const float* W = t.W;
  const float Y[3] = {0, W[24], W[23]};
  const double k = double(W[21]) + W[19] != 0 ? t.S(5) * W[17] / t.B : 0.0;
  const double s30 = t.S(30), s31 = t.S(31);
  for (int d = 1; d <= 2; ++d) {
    t.n[2][d][1] = F32((1 - s31 / 100 - s30 / 100 + k) * Y[d]);
    if (s30 / 100 + s31 / 100 != 0) {
      t.n[2][d][2] = F32((s30 / 100 - s30 * k / (s31 + s30)) * Y[d]);
      t.n[2][d][3] = F32((s31 / 100 - s31 * k / (s31 + s30)) * Y[d]);
    } else {
      t.n[2][d][2] = t.n[2][d][3] = 0;
    }
    t.q[2][d][1] = double(W[1]) - W[17] != 0 ? F32((double(W[12]) - W[17]) / (double(W[1]) - W[17])) : 0.0f;
    t.q[2][d][2] = t.q[2][d][3] = F32((double(t.incF) / 2) / (1 - double(t.prevF)) + t.q[2][d][1]);
  }
  Infections(t, 2, MT_NumOptions);
}

void MTCalcWithoutProgram(TYear& t) {
  const float Z[3] = {0, t.W[26], t.W[25]};
  const double s30 = t.S(30), s31 = t.S(31);
  for (int d = 1; d <= 2; ++d) {
    t.n[3][d][1] = F32((1 - s31 / 100 - s30 / 100) * Z[d]);
    t.n[3][d][2] = F32(s30 * Z[d] / 100);
    t.n[3][d][3] = F32(s31 * Z[d] / 100);
    t.q[3][d][1] = t.prevF;
    t.q[3][d][2] = t.q[3][d][3] = F32((double(t.incF) / 2) / (1 - double(t.prevF)) + t.prevF);
  }
  Infections(t, 3, MT_NumOptions);
}

// The relative rounding noise of the difference of two totals of the groups' single-precision terms: the unit
// roundoff of a float for each of the (at most twelve) stored additions and the terms' own rounding, in each
// of the two totals.
constexpr double kSumNoise = 2 * 13 * 0x1p-24;

void MTCalcTotals(TYear& t) {
  const float* W = t.W;
  t.Iprog = t.Inone = t.Rprog = t.Rnone = 0;
  for (int d = 1; d <= 2; ++d)
    for (int c = 1; c <= 3; ++c) {
      t.Iprog = F32(double(t.Iprog) + t.i[1][d][c]);
      t.Iprog = F32(double(t.Iprog) + t.i[2][d][c]);
      t.Inone = F32(double(t.Inone) + t.i[3][d][c]);
    }
  t.Cost = F32(double(W[5]) + W[9] + W[11] + W[18] + W[20] + t.F[2] + t.F[1]);
  t.Offset = F32(double(W[6]) + W[16]);
  for (int d = 1; d <= 2; ++d)
    for (int c = 1; c <= 3; ++c) {
      t.Rprog = F32(double(t.Rprog) + t.r[1][d][c]);
      t.Rprog = F32(double(t.Rprog) + t.r[2][d][c]);
      t.Rnone = F32(double(t.Rnone) + t.r[3][d][c]);
    }
}

void MTCalcResults(TMTData& data, const TYear& t) {
  const float* W = t.W;
  const int y = t.y;
  auto R = [&](int k) -> double { return data.CalcVar(k, y); };
  auto set = [&](int k, double v) { data.CalcVar(k, y) = F32(v); };
  auto ratio = [](double a, double b) { return b > 0 ? a / b : 0.0; };
  // Infants spared by the programme: the infants of the women without a programme less those with it. The
  // two totals are sums of single-precision terms (each total up to twelve stored additions), so where they
  // count the same infants (nobody treated: the untreated are the same women as those without a programme)
  // their difference is a residue of the rounding, which the ratios below would divide by: a difference
  // within that noise is 0. A programme that gives more infections than none shows the difference below 0.
  auto spared = [](float none, float prog) {
    const double difference = double(none) - prog;
    const double noise = kSumNoise * std::max(std::fabs(double(none)), std::fabs(double(prog)));
    return std::fabs(difference) <= noise ? 0.0 : difference;
  };
  set(1, spared(t.Rnone, t.Rprog));
  set(19, t.Iprog);
  set(2, spared(t.Inone, t.Iprog));
  set(3, t.S(6) * W[7]);
  set(4, R(2) + R(3));
  set(5, t.S(25) * R(2));
  set(6, t.S(26) * R(3));
  set(7, R(5) + R(6));
  set(8, t.Cost);
  set(9, double(t.Cost) - t.Offset - R(7));
  set(10, ratio(R(7), double(t.Cost) - t.Offset));
  set(11, ratio(R(9), R(1)));
  set(12, ratio(R(9), R(2)));
  set(13, ratio(R(9), R(4)));
  set(14, (t.S(11) / 100 - t.S(29) / 100) * W[19] * t.S(33) / 100000 * t.S(14));
  set(15, W[4] + double(t.prevF) * W[4]);
  set(16, 30 * t.S(23) * (double(t.n[1][1][1]) + t.n[1][2][1]));
  set(17, W[19]);
  set(18, t.S(4) != 0 ? W[3] / t.S(4) : 0.0);
  set(20, t.S(15) * W[4]);
  set(21, t.S(16) * W[4]);
  set(22, t.S(18) * W[8] + t.S(17) * (double(W[4]) - W[8]));
  set(23, t.S(19) * W[8]);
  set(24, W[18]);
  set(25, W[20]);
  set(26, double(t.F[1]) + t.F[2]);
}

// A failed calculation may have left infinities or values that are not numbers in projection p's data: they
// are set to 0, so a save after the failure still works. The results stay marked as not calculated. Every
// real of the data object is looked at, inputs too: a value that is not finite is wrong wherever it stands.
void ClearNonFiniteValues(int p) {
  if (p < 1 || p > GB_MaxProjections || !MTDataExists(p)) return;
  TMTData& d = MTData(p);
  plat::ClearNonFinite(d.STDInputVar, d.CalcVar, d.TransProb);
}

}  // namespace

void MTCalcYear(int p, int y) {
  const TMTDemographyYear demography{GetMTBirths(p, y), GetMTHIVPrevFemale(p, y), GetMTHIVIncFemale(p, y),
                                     GetMTChildMortality(p, y)};
  MTCalcYearFrom(MTData(p), y, demography);
}

void MTCalcYearFrom(TMTData& data, int y, const TMTDemographyYear& demography) {
  TYear t;
  t.d = &data;
  t.y = y;
  t.B = demography.Births;
  t.prevF = demography.PrevalenceF;
  t.incF = demography.IncidenceF;
  // A treatment option outside 1..8 has neither a cost row nor transmission probabilities.
  const int option = plat::CheckRange(data.TypeOfTreatment, 1, MT_NumOptions);
  MTCalcTesting(t);
  MTCalcTreatment(t, option);
  MTCalcBaseMortality(t, demography.ChildMortality);
  MTCalcTreatedGroups(t, option);
  MTCalcUntreatedGroups(t);
  MTCalcWithoutProgram(t);
  MTCalcTotals(t);
  MTCalcResults(data, t);
}

bool MTCalcProjection(int p) {
  GB_TCalcRun calculation;
  const bool wasValid = GetMTProjectionValid(p);
  try {
    // Results being replaced are not valid until every year has been calculated.
    SetMTProjectionValid(p, false);
    plat::ClearFpFaults();
    const int n = GetMTFinalIndex(p);
    const int y0 = GetMTFirstYear(p) - GetGBFirstYear() + 1;
    for (int y = y0; y <= y0 + n - 1; ++y) {
      SetStatusBarProgress(static_cast<int>(plat::Round(100.0L * y / n)));
      MTCalcYear(p, y);
      plat::CheckFpFaults(GetStr(1081));
    }
    SetMTProjectionValid(p, true);
    NoteGBCalculated(GB_ModPMTCT, p, wasValid);
    SetStatusBarProgress(100);
    return true;
  } catch (...) {
    plat::ClearFpFaults();
    ClearNonFiniteValues(p);
    ReportGBCalcFailure(GB_ModPMTCT, p, std::current_exception(), GetStr(1081), GetStr(1360));
    return false;
  }
}

bool MTCalcDriver(bool force) {
  GB_TCalcRun calculation(force);
  GetGBFPUMask();
  if (!force) {
    if (MTQMResultsValid() && MTAllProjectionsValid()) return true;
    if (!GBMayRecalculate()) return true;
  }
  if (force || !MTQMResultsValid()) {
    if (!MTRecalcQM()) return false;
  }
  GB_TStatusScope busy(QMShortStr(GetStr(960)), true);
  TRunningCalculationMark running(GB_ModPMTCT);
  bool result = true;
  const int n = MTCountProjections();
  for (int p = 1; p <= n; ++p)
    if (!MTCalcProjection(p)) result = false;
  return result;
}

void GetMTIndicatorValues(int id, int firstProj, int lastProj, ZR_TValues& values, int offset, int count) {
  for (int p = firstProj; p <= lastProj; ++p)
    for (int j = 1; j <= count; ++j) {
      values(p, j) = 0;
      if (id >= 1 && id <= MT_NumResults) values(p, j) = GetMTCalcVar(p, offset + j - 1, id);
    }
}
