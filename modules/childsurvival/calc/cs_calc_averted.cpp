// Steps 14 and 15: the fraction of each cause's deaths that each intervention averts through its change
// of coverage, combined delivery type by delivery type, and shared back out to the interventions.

#include <algorithm>
#include <utility>

#include "modules/childsurvival/calc/cs_calc.h"
#include "modules/childsurvival/engine/cs_labels.h"

namespace {

bool NutritionCause(int c) {
  return c == 8 || c == 9 || c == 11 || c == 12;
}

// The causes each vaccine acts on through its coverage-dependent efficacy.
bool VaccineActsOn(int v, int c) {
  switch (v) {
    case 1:
      return c == 8;
    case 2:
      return c == 11;
    case 3:
    case 4:
      return c == 9 || c == 10;
    case 5:
      return c == 13;
    case 6:
      return c == 12;
    default:
      return false;
  }
}

class AvertedCell {
public:
  // The rows of the cell's cause and age group over the years b..F are checked once, here.
  AvertedCell(const TCSWork& W, int c, int a)
      : W_(W), d_(W.D), c_(c), a_(a), info_(W.Interv.Row(1, CS_NumInterventions)) {
    const int b = W.b, F = W.F;
    for (int iv = 1; iv <= CS_NumInterventions; ++iv) {
      cov_[iv] = d_.Coverage.Row(b, F, iv, a);
      eff_[iv] = W.EffEfficacy.Row(b, F, iv, c, a);
      exposed_[iv] = W.ExposureRisk.Row(b, F, 2, iv, c, a);
      af_[iv] = d_.Efficacy(2, 2, iv, c, a);
      if (info_[iv].Vaccine) {
        const int v = GetCSVaccineOfInterv(iv);
        vaccineActs_[iv] = VaccineActsOn(v, c);
        if (vaccineActs_[iv]) vaccEff_[iv] = W.VaccEffAtCov.Row(b, F, v, c, a);
      }
    }
  }

  // y within b..F.
  double Cov(int iv, int y) const { return cov_[iv][y] / 100; }
  double E(int iv, int y) const { return eff_[iv][y]; }
  double AF(int iv) const { return af_[iv]; }
  // The standard impact of the change of coverage since the base year.
  double D(int iv, int y) const {
    const int b = W_.b;
    return CSDiv(Cov(iv, y) * E(iv, y) - Cov(iv, b) * E(iv, b), 1 - Cov(iv, b) * E(iv, b));
  }
  // The impact of a group sum: sum over the members of coverage times efficacy.
  double Group(std::initializer_list<int> members, int afOf, int y) const {
    auto S = [&](int year) {
      double s = 0;
      for (int j : members) s += cov_[j][year] * E(j, year) / 100;
      return s;
    };
    const double Sb = S(W_.b);
    return AF(afOf) * CSDiv(S(y) - Sb, 1 - Sb);
  }

  double Fraction(int iv, int y) const {
    const int b = W_.b;
    const TCSIntervInfo& info = info_[iv];
    if (info.Exposure) return NutritionCause(c_) ? D(iv, y) * exposed_[iv][y] : 0;
    switch (iv) {
      case 39: {
        auto BF = [&](int k, int year) { return W_.BFPrevAfter(k, a_, year) / 100; };
        double Sb = BF(4, b), num = 0;
        for (int k = 1; k <= 3; ++k) {
          const double R = W_.BFRiskTable(c_, 1, k, a_);
          Sb += (1 - R) * BF(k, b);
          num += (BF(k, y) - BF(k, b)) * R;
        }
        return Sb == 0 ? 0 : num / Sb * W_.BFRiskTable(c_, 2, 3, a_);
      }
      case 23: {
        if (a_ != 1 || c_ > 6) return 0;
        const double Ib = d_.IUGRResult[b], Iy = d_.IUGRResult[y];
        const double G = W_.IUGRRiskTable(c_, 1);
        return CSDiv(Ib - Iy, (1 - Ib) * (1 - G + Ib)) * G * W_.IUGRRiskTable(c_, 2);
      }
      case 41:
        if (!NutritionCause(c_) || a_ < 2) return 0;
        return d_.RelRisksStunting(2, c_, 2, 1, a_) * W_.StuntingMortRed(c_, a_, y);
      case 45: {
        auto v = [&](int year) { return W_.CovDiff45(a_, year) / 100; };
        return AF(45) * CSDiv(v(y) * E(45, y) - v(b) * E(45, b), 1 - v(b) * E(45, b));
      }
      default:
        break;
    }
    if (info.Vaccine) {
      double H = 0;
      if (vaccineActs_[iv]) {
        const double Xb = vaccEff_[iv][b], Xy = vaccEff_[iv][y];
        H = CSDiv(Xy - Xb, 1 - Xb);
      }
      return ((1 - H) * D(iv, y) + H) * AF(iv);
    }
    switch (iv) {
      case 31:
        return Group({28, 29, 30, 36}, 30, y);
      case 73:
        return NutritionCause(c_) && a_ >= 2 ? W_.WastingMortRed(c_, a_, y) : 0;
      case 66:
        return Group({63, 64, 65}, 63, y);
      case 44:
        return 0;  // acts only through stunting
      default:
        return AF(iv) * D(iv, y);
    }
  }

  // Fraction(iv, y) for the years b..F into row, capped at 1: no intervention averts more than all of
  // the cause's deaths. The group sums (31, 66) add up coverage times efficacy over members that reach the
  // same children: with every member covered widely their sum passes 1, and the cause would be left with
  // fewer than no deaths.
  void FractionRow(int iv, const plat::ArrayRow<double>& row) const {
    const int b = W_.b, F = W_.F;
    if (!Standard(iv)) {
      for (int y = b; y <= F; ++y) row[y] = std::min(Fraction(iv, y), 1.0);
      return;
    }
    // AF(iv) * D(iv, y) with the base year's part taken once.
    const double af = AF(iv), xb = Cov(iv, b) * E(iv, b), rest = 1 - Cov(iv, b) * E(iv, b);
    for (int y = b; y <= F; ++y) row[y] = std::min(af * CSDiv(Cov(iv, y) * E(iv, y) - xb, rest), 1.0);
  }

private:
  // Whether Fraction(iv, y) is the standard impact AF(iv) * D(iv, y).
  bool Standard(int iv) const {
    const TCSIntervInfo& info = info_[iv];
    if (info.Exposure || info.Vaccine) return false;
    switch (iv) {
      case 23:
      case 31:
      case 39:
      case 41:
      case 44:
      case 45:
      case 66:
      case 73:
        return false;
      default:
        return true;
    }
  }

  const TCSWork& W_;
  const TCSData& d_;
  int c_, a_;
  plat::ArrayRow<const TCSIntervInfo> info_;
  // By intervention (slot 0 unused): coverage, effective efficacy and share among the exposed over the
  // years b..F, and the efficacy's adjustment factor; for a vaccine that acts on the cell's cause, its
  // efficacy at the year's coverage over b..F.
  plat::ArrayRow<const double> cov_[CS_NumInterventions + 1], eff_[CS_NumInterventions + 1],
      exposed_[CS_NumInterventions + 1], vaccEff_[CS_NumInterventions + 1];
  double af_[CS_NumInterventions + 1] = {};
  bool vaccineActs_[CS_NumInterventions + 1] = {};
};

}  // namespace

void CSCalcAvertedFractions(TCSWork& W) {
  // Each type's sum is added up below. Every row of InterAvertedFrac that is read is written below, or
  // cleared by TCSWork::Reset.
  W.TypeAvertedSum.Fill(0);
  // The interventions of each delivery type, in slot order.
  std::vector<int> ofType[7];
  for (int iv = 1; iv <= CS_NumInterventions; ++iv) {
    const int t = W.Interv[iv].DelivType;
    if (t >= 1 && t <= 6) ofType[t].push_back(iv);
  }
  const TCSData& d = W.D;
  const int b = W.b, F = W.F;
  for (int c = 1; c <= CS_NumCauses; ++c)
    for (int a = 1; a <= 5; ++a) {
      const AvertedCell cell(W, c, a);
      // The rows of this cause and age group over the years b..F, checked once.
      plat::ArrayRow<double> frac[CS_NumInterventions + 1], typeSum[7], seqFrac[7];
      for (int iv = 1; iv <= CS_NumInterventions; ++iv) frac[iv] = W.InterAvertedFrac.Row(b, F, iv, c, a);
      for (int t = 0; t <= 6; ++t) {
        typeSum[t] = W.TypeAvertedSum.Row(b, F, t, c, a);
        seqFrac[t] = W.SeqAvertedFrac.Row(b, F, t, c, a);
      }
      // Each intervention's fraction over the years (the fractions do not depend on one another), then
      // their combination year by year.
      for (int t = 1; t <= 6; ++t)
        for (int iv : ofType[t]) cell.FractionRow(iv, frac[iv]);
      const double share = d.PercDeathsByCause(3, c, a);
      for (int y = b; y <= F; ++y) {
        double T = 0;  // fraction averted by the types so far
        for (int t = 1; t <= 6; ++t) {
          double remaining = t == 4 ? 0 : 1;
          for (int iv : ofType[t]) {
            const double f = frac[iv][y];
            typeSum[t][y] += f;
            if (t == 4)
              remaining += f;  // vaccines add up
            else
              remaining *= 1 - f;
          }
          const double seq = t == 4 ? (1 - T) * std::min(remaining, 1.0) : (1 - T) * (1 - remaining);
          seqFrac[t][y] = seq;
          T += seq;
        }
        seqFrac[0][y] = T;
        for (int t = 0; t <= 6; ++t) seqFrac[t][y] *= share;
      }
    }
}

void CSAttributeAverted(TCSWork& W) {
  const TCSData& d = W.D;
  const plat::ArrayRow<const TCSIntervInfo> info = std::as_const(W).Interv.Row(1, CS_NumInterventions);
  for (int c = 1; c <= CS_NumCauses; ++c)
    for (int a = 1; a <= 5; ++a) {
      // The rows of this cause and age group over the years b..F, checked once.
      const int b = W.b, F = W.F;
      plat::ArrayRow<const double> seqFrac[7], typeSum[7], frac[CS_NumInterventions + 1];
      plat::ArrayRow<double> averted[CS_NumInterventions + 1];
      for (int t = 0; t <= 6; ++t) {
        seqFrac[t] = std::as_const(W).SeqAvertedFrac.Row(b, F, t, c, a);
        typeSum[t] = std::as_const(W).TypeAvertedSum.Row(b, F, t, c, a);
      }
      for (int iv = 1; iv <= CS_NumInterventions; ++iv) {
        frac[iv] = std::as_const(W).InterAvertedFrac.Row(b, F, iv, c, a);
        averted[iv] = W.AvertedByInterv.Row(b, F, iv, c, a);
      }
      // Intervention by intervention (each cell stands alone), year by year.
      for (int iv = 1; iv <= CS_NumInterventions; ++iv) {
        const int t = info[iv].DelivType;
        for (int y = b; y <= F; ++y) {
          // A delivery type comes from the intervention list: checked like the arrays' other indexes.
          auto Seq = [&](int k) { return seqFrac[plat::CheckRange(k, 0, 6)][y]; };
          auto Sum = [&](int k) { return typeSum[plat::CheckRange(k, 0, 6)][y]; };
          auto Frac = [&](int k) { return frac[k][y]; };
          // The type's combined fraction shared in proportion to x.
          auto Q = [&](double x) { return Sum(t) != 0 ? Seq(t) * x / Sum(t) : 0.0; };
          // The stunting pathway's fraction is combined with the preventive type it belongs to.
          auto Stunting = [&](double share) {
            return Sum(5) != 0 ? share * Seq(5) * Frac(41) / Sum(5) : 0.0;
          };
          double v;
          switch (iv) {
            case 15:
            case 17:
            case 14: {
              const int n = iv == 15 ? 1 : iv == 17 ? 2 : 3;
              v = Q(W.IUGRPathShare(n, y) * Frac(23)) + Stunting(W.StuntShareIUGR(n, a, y));
              break;
            }
            case 12:
              v = Q(Frac(12) + W.IUGRPathShare(4, y) * Frac(23)) + Stunting(W.StuntShareIUGR(4, a, y));
              break;
            case 23: {
              // The growth-restriction pathway keeps only what the four interventions that changed it do not
              // take: counted once, the interventions add up to the deaths averted.
              double passed = 0;
              for (int n = 1; n <= 4; ++n) passed += W.IUGRPathShare(n, y);
              v = Q((1 - passed) * Frac(23));
              break;
            }
            case 39:
              v = Q(Frac(39) + W.StuntShare39(a, y) * Frac(41));
              break;
            case 41:
              v = d.StuntingMatrixOn ? Q(Frac(41)) : 0;
              break;
            case 44:
              v = Q(W.StuntShare44(a, y) * Frac(41));
              break;
            case 45:
            case 46:
            case 47:
            case 48:
            case 49:
              v = Q(Frac(iv) + W.StuntShareDiar(iv - 44, a, y) * Frac(41));
              break;
            case 52:
              v = Q(Frac(52) + W.StuntShare52(a, y) * Frac(41));
              break;
            default:
              if (t < 1 || t > 6) continue;  // never combined
              v = Q(Frac(iv));
          }
          averted[iv][y] = v;
        }
      }
    }
}
