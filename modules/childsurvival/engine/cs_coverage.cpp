#include "modules/childsurvival/engine/cs_coverage.h"

#include <algorithm>

#include "modules/childsurvival/engine/cs_accessors.h"
#include "modules/childsurvival/engine/cs_labels.h"
#include "modules/healthsystem/interventionlist/iv_data.h"

namespace {

// The share of births (or mothers) that a coverage derives from the coverage x: x times a multiplier that
// runs straight from m1 at 0 to m2 at t1, from m2 to m3 at t2, from m3 to m4 at t3, and is m4 from t3 on.
// The rule was a step per band (m1 x below t1, m2 x below t2, ...), so a tenth of a point of attendance at a
// band edge moved whole shares of births between levels of care and doubled the deaths prevented; now every
// band edge keeps the value the step rule gives there (m2 t1, m3 t2, m4 t3) and nothing jumps.
double Band(double x, double t1, double t2, double t3, double m1, double m2, double m3, double m4) {
  const auto along = [x](double from, double to, double mFrom, double mTo) {
    return mFrom + (mTo - mFrom) * (x - from) / (to - from);
  };
  if (x < t1) return along(0, t1, m1, m2) * x;
  if (x < t2) return along(t1, t2, m2, m3) * x;
  if (x < t3) return along(t2, t3, m3, m4) * x;
  return m4 * x;
}

// Whether intervention i of projection P's list applies to age group a.
bool Applies(int P, int i, int a) {
  return IVData(P).Interventions[i].FlagsA[a] != 0;
}

}  // namespace

void CSCalcCovFromInputs(int, plat::ArrayN<double, 1>& Cov, const CS_ByteSet& Flags) {
  if (Flags.Contains(1)) Cov[12] = Band(Cov[11], 40, 75, 95, 0.2, 0.5, 0.8, 1);
  if (Flags.Contains(2)) {
    const double x = Cov[24], y = Cov[25];
    Cov[26] = Band(x, 30, 50, 95, 0.1, 0.2, 0.5, 0.8);
    Cov[27] = Band(x, 30, 50, 95, 0.3, 0.5, 0.75, 1);
    Cov[30] = Band(x, 30, 50, 90, 0.1, 0.2, 0.6, 1);
    Cov[34] = Band(x, 30, 50, 90, 0.1, 0.2, 0.5, 0.8);
    // The births with basic care or more; from 90 on every attended birth has comprehensive care, so basic
    // and essential care are 0 there (the step rule set them to 0 from 90 on).
    const double T = Band(x, 30, 50, 90, 0.1, 0.5, 0.75, 1);
    Cov[29] = T - Cov[30];
    Cov[28] = x - T;
    Cov[35] = 100 - x;
    Cov[38] = 100 - y;
    Cov[36] = y - x;
    Cov[37] = 0;
  }
  if (Flags.Contains(3)) {
    Cov[4] = Cov[3] * 10 / 16;
    Cov[5] = Cov[3] * 5 / 16;
    Cov[6] = Cov[3] * 1 / 16;
  }
}

double CSScaleUpTarget(double base, int years, double rate, double ceiling) {
  const double target = base + years * rate;
  return std::max(base, target > ceiling ? ceiling : target);
}

void CSCollapseCoverageByAge(int P) {
  TCSData& d = CSData(P);
  for (int i = 1; i <= CS_NumInterventions; ++i)
    for (int y = d.CovBYIndex; y <= d.FinalIndex; ++y) {
      d.Coverage(i, 0, y) = 0;
      for (int a = 1; a <= 5; ++a)
        if (Applies(P, i, a) && d.Coverage(i, a, y) > 0) d.Coverage(i, 0, y) = d.Coverage(i, a, y);
    }
  CSSpreadCoverageToAgeGroups(P);
}

void CSSpreadCoverageToAgeGroups(int P) {
  TCSData& d = CSData(P);
  for (int a = 5; a >= 1; --a)
    for (int i = 1; i <= CS_NumInterventions; ++i)
      for (int y = d.CovBYIndex; y <= d.FinalIndex; ++y)
        d.Coverage(i, a, y) = Applies(P, i, a) ? d.Coverage(i, 0, y) : 0;
}

void CSSetCoverageTargets(int P, int FromIdx, int ToIdx,
                          const std::vector<const CS_TIntervCoverageObj*>& Targets) {
  TCSData& d = CSData(P);
  for (const CS_TIntervCoverageObj* t : Targets) {
    const int i = t ? t->intID : 0;
    if (i == 0) continue;
    const double H = t->toYrCov;
    if (i == 39) d.EnterBFImproveData = true;
    const double S = d.Coverage(i, 0, FromIdx);
    for (int y = FromIdx + 1; y <= ToIdx - 1; ++y)
      d.Coverage(i, 0, y) = S + (H - S) / (ToIdx - FromIdx) * (y - FromIdx);
    for (int y = ToIdx; y <= d.FinalIndex; ++y) d.Coverage(i, 0, y) = H;
  }
  CSSpreadCoverageToAgeGroups(P);
}

CS_TCoverageRowKind CSCoverageRowKind(int p, const TIVRecord& Rec, int a, const CS_ByteSet& Options) {
  const GB_TByteSet& f = Rec.AttrSet;
  CS_ByteSet excluded;
  GetCSExcludedInterventions(p, excluded);
  if (excluded.Contains(Rec.SlotID) || f.Contains(IV_AttrNoCoverage) || Rec.FlagsA[a] == 0)
    return CS_TCoverageRowKind::NoValue;
  bool derived = (f.Contains(IV_AttrOption2Only) && Options.Contains(2)) ||
                 (f.Contains(IV_AttrStuntingMatrix) && GetCSStuntingMatrixOn(p));
  bool disabled = f.Contains(IV_AttrOption2Only) && !Options.Contains(2);
  for (int k = 1; k <= 3; ++k) {
    if (Rec.FlagsB[k] == 0) continue;
    if (f.Contains(IV_AttrDerived) && Options.Contains(k)) derived = true;
    if (f.Contains(IV_AttrOptionInput) && !Options.Contains(k)) disabled = true;
  }
  if (derived) return CS_TCoverageRowKind::Derived;
  return disabled ? CS_TCoverageRowKind::Disabled : CS_TCoverageRowKind::Typed;
}
