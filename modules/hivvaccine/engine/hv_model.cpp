#include "modules/hivvaccine/engine/hv_model.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "framework/calc_log.h"
#include "framework/dialogs.h"
#include "framework/gb_types.h"
#include "framework/language.h"
#include "modules/hivvaccine/data/hv_slots.h"
#include "modules/hivvaccine/engine/hv_links.h"
#include "platform/core/errors.h"
#include "platform/core/fpu.h"
#include "platform/core/numeric.h"

// Sums and intermediate values are carried in double; every stored value is a float.

namespace {

// Last risk group of a sex: men 1..10, women 1..5 (women's groups 6..10 stay 0).
int LastGroup(int s) {
  return s == 1 ? 10 : 5;
}

// The 18-vector entry of a group.
int K(int s, int r) {
  return s == 1 ? r : r + 11;
}

// Groups whose HIV-positive states are updated: 2..5, for men also the groups of men who have sex with men
// 6..9 (group 1 is never infected in the state; the fourth group of men who have sex with men, 10, has no
// condom, microbicide or transmission inputs of its own and is never infected).
int LastInfectedGroup(int s) {
  return s == 1 ? 9 : 5;
}

void CheckFaults() {
  plat::CheckFpFaults(GetStr(955));
}

// Copies the years 1..years of every row of an array whose last index is the year (1..101).
template <typename Array>
void CopyYears(Array& to, const Array& from, int years) {
  const size_t n = static_cast<size_t>(std::clamp(years, 0, HV_MaxYearIdx));
  const size_t rows = from.Size() / HV_MaxYearIdx;
  for (size_t row = 0; row < rows; ++row)
    std::copy_n(from.Data() + row * HV_MaxYearIdx, n, to.Data() + row * HV_MaxYearIdx);
}

}  // namespace

THVModelRun::THVModelRun(int p) : p_(p), d_(HVData(p)), F_(HVData(p).FinalIndex) {}

void THVModelRun::Run() {
  plat::ClearFpFaults();
  StageInputs();
  SetVaccineEffect();
  InitRiskGroupPercent();
  InitFirstYear();
  CheckFaults();
  CalcDemographicRates();
  CheckFaults();
  ApplyBehaviourEffect();
  CheckFaults();
  YearlyModel();
  CalcIncidence();
  CheckFaults();
  CalcPercentPop();
  CalcCostOutput();
  CheckFaults();
  StoreResults();
}

// ---- Input staging and the first year --------------------------------------------------------------------

void THVModelRun::StageInputs() {
  const THVData& d = d_;
  in_.EpidemicStYr = d.EpidemicStYr;
  in_.HVType = d.HVType;
  in_.YearsInAsymptomaticStage = d.YearsInAsymptomaticStage;
  in_.YearsInSymptomaticStage = d.YearsInSymptomaticStage;
  in_.TransHIVF = d.TransHIVF;
  in_.TransMultM = d.TransMultM;
  in_.TransMultSTI = d.TransMultSTI;
  in_.TransMultMSM = d.TransMultMSM;
  in_.CondomEff = d.CondomEff;
  in_.InitialPulse = d.InitialPulse;
  in_.ARTSurviving = d.ARTSurviving;
  in_.PrePEff = static_cast<float>(d.PrePEff);
  in_.MicrobicideEff = static_cast<float>(d.MicrobicideEff);
  in_.MonthsInPrimaryStage = d.MonthsInPrimaryStage;
  for (int i = 1; i <= 4; ++i) {
    in_.Infectiousness[i] = d.Infectiousness[i];
    in_.VaccineParam[i] = d.VaccineParam[i];
  }
  for (int i = 1; i <= 2; ++i) {
    in_.RedWHenCircum[i] = d.RedWHenCircum[i] / 100;
    in_.BehavEffect[i] = d.BehavEffect[i] / 100;
  }
  for (int y = 1; y <= F_; ++y) {
    in_.PerIDUsharing[y] = d.PerIDUsharing[y] / 100;
    in_.MalesCircum[y] = d.MalesCircum[y] / 100;
    in_.ARTReceive[y] = d.ARTReceive[y] / 100;
    for (int j = 1; j <= 14; ++j) in_.STIPrev(j, y) = d.STIPrev(j, y);
    for (int j = 1; j <= 9; ++j) in_.CondomPercent(j, y) = d.CondomPercent(j, y);
    for (int j = 0; j <= 9; ++j) {
      in_.MicrobicidePercent(j, y) = d.MicrobicidePercent(j, y) / 100;
      in_.PrEPPercent(j, y) = d.PrEPPercent(j, y) / 100;
    }
    for (int j = 0; j <= 14; ++j) {
      in_.NumPart(j, y) = d.NumPart(j, y);
      in_.SexActs(j, y) = d.SexActs(j, y);
    }
    for (int s = 0; s <= 2; ++s) {
      in_.AgeFirstSex(s, y) = d.AgeFirstSex(s, y);
      in_.ForceInf(s, y) = d.ForceInf(s, y);
    }
    for (int k = 0; k <= 17; ++k) in_.VacCoverage(k, y) = d.VacCoverage(k, y);
  }
  for (int j = 0; j <= 14; ++j) in_.PercMarried[j] = d.PercMarried[j];
  for (int s = 0; s <= 2; ++s)
    for (int r = 0; r <= 10; ++r) in_.IncRecruitment(s, r) = d.IncRecruitment(s, r);
  for (int k = 0; k <= 17; ++k)
    for (int c = 1; c <= 2; ++c) in_.Behavior(k, c) = d.Behavior(k, c);
}

void THVModelRun::SetVaccineEffect() {
  // Type 1 takes fully for the share e and gives no protection to the rest; type 2 protects everybody
  // partly.
  const float e = in_.VaccineParam[1] / 100;
  r_.Veffect(1, 2) = e;
  r_.Veffect(1, 3) = 0;
  r_.Veffect(1, 4) = 1 - e;
  r_.Veffect(2, 2) = 0;
  r_.Veffect(2, 3) = 1;
  r_.Veffect(2, 4) = 0;
}

void THVModelRun::InitRiskGroupPercent() {
  for (int k = 1; k <= 16; ++k)
    if (k != 11) r_.RiskGroupPercent[k] = in_.Behavior(k, 1) / 100;
  r_.RiskGroupPercent[17] = 0;
}

void THVModelRun::InitFirstYear() {
  if (F_ < 1) return;
  for (int s = 1; s <= 2; ++s) {
    double pop = 0;
    for (int a = 4; a <= 10; ++a) pop += HVQMPop(p_, 1, 0, s, a);
    // Everybody starts HIV-negative and unvaccinated.
    for (int r = 1; r <= LastGroup(s); ++r)
      A(s, r, 1, 1, 1) = static_cast<float>(pop * in_.Behavior(K(s, r), 1) / 100);
  }
  YearTotals(1);
  CountPopulation(1);
  for (int s = 0; s <= 2; ++s) r_.TotalVaccinated(s, 1) = 0;
  r_.Unvaccinated[1] = r_.Populations(0, 1);
}

void THVModelRun::CalcDemographicRates() {
  for (int y = 1; y <= F_; ++y)
    for (int s = 1; s <= 2; ++s) {
      double deaths = 0, pop = 0;
      for (int a = 4; a <= 10; ++a) {
        deaths += HVQMDeaths(p_, y, a, s) - HVQMAIDSDeaths(p_, y, a, s);
        pop += HVQMPop(p_, y, 0, s, a);
      }
      r_.NonAIDSDeathRate(s, y) = static_cast<float>(deaths / pop);
      // The mean one-year cohort of ages 45 to 54 passes 50 in the year.
      r_.RateofAging(s, y) =
          static_cast<float>((HVQMPop(p_, y, 0, s, 10) + HVQMPop(p_, y, 0, s, 11)) / 10 / pop);
    }
}

void THVModelRun::ApplyBehaviourEffect() {
  // A share of the change in behaviour since the first year, in proportion to vaccine coverage and the
  // larger behavioural effect, is undone.
  const double e = std::max(in_.BehavEffect[1], in_.BehavEffect[2]);
  const int covType = d_.HVCovType;
  for (int y = 1; y <= F_; ++y)
    for (int r = 2; r <= 10; ++r) {
      const int c = covType == 0 ? 0 : r;
      if (r <= 4) {
        const double men = in_.Behavior(r, 1), women = in_.Behavior(r + 11, 1);
        if (men + women > 0) {
          const double cov =
              (in_.VacCoverage(c, y) * men + in_.VacCoverage(c + 11, y) * women) / (men + women);
          float& condom = in_.CondomPercent(r, y);
          condom = static_cast<float>(condom + (in_.CondomPercent(r, 1) - condom) * cov / 100 * e);
        }
      }
      auto undo = [&](int position, double coverage) {
        for (HV_NumPart* x : {&in_.NumPart, &in_.SexActs}) {
          float& v = (*x)(position, y);
          v = static_cast<float>(v + ((*x)(position, 1) - v) * coverage / 100 * e);
        }
      };
      undo(r, in_.VacCoverage(c, y));
      if (r <= 4) undo(r + 9, in_.VacCoverage(c + 11, y));
    }
}

// ---- The yearly model ------------------------------------------------------------------------------------

void THVModelRun::YearlyModel() {
  for (int y = 2; y <= F_; ++y) {
    Year(y);
    CheckFaults();
  }
}

void THVModelRun::Year(int y) {
  CarryOver(y);                 // 1
  CountPopulation(y);           // 2
  for (int s = 1; s <= 2; ++s)  // 3
    Q_[s] = (HVQMPop(p_, y, 0, s, 3) + HVQMPop(p_, y, 0, s, 4)) / 10;
  for (int s = 1; s <= 2; ++s) {
    D_[s] = static_cast<double>(r_.NonAIDSDeathRate(s, y)) + r_.RateofAging(s, y);
    M_[s] = std::max(static_cast<double>(in_.AgeFirstSex(s, y)) - 15, 1.0);
    B_[s] = A(s, 1, 1, 1, y - 1) / M_[s];
  }
  CountVaccinated(y);           // 4
  NewVaccinations(y);           // 5
  RecruitmentShares(y);         // 6
  NotYetActive(y);              // 7
  NegativeUnvaccinated(y);      // 8, 9
  NegativeVaccinated(y);        // 10, 11
  InfectiousnessMultiplier(y);  // 12
  Prevalence(y);                // 13
  LaggedHIVTotals(y);           // 14
  SexualTransmission(y);        // 15
  MSMTransmission(y);           // 16
  InjectingTransmission(y);     // 17
  ExitRates(y);                 // 18
  PrimaryInfection(y);          // 19
  Asymptomatic(y);              // 20, 21
  Symptomatic(y);               // 22, 23
  Deaths(y);                    // 24
  NewInfectionTotal(y);         // 25
  YearTotals(y);                // 26
}

double THVModelRun::Dur(int s, int r) const {
  return in_.Behavior(K(s, r), 2);
}

double THVModelRun::Share(int s, int r) const {
  return in_.Behavior(K(s, r), 1) / 100.0;
}

double THVModelRun::VaccinatedOf(int s, int r, int h, int y) {
  return static_cast<double>(A(s, r, h, 2, y)) + A(s, r, h, 3, y) + A(s, r, h, 4, y);
}

double THVModelRun::VaccinationShare(int s, int r, int h, int y0) {
  if (d_.Targeting == 1) return h == 1 ? 1 : 0;
  const double unvaccinated = A(s, r, 0, 1, y0);
  return unvaccinated == 0 ? 0 : A(s, r, h, 1, y0) / unvaccinated;
}

double THVModelRun::FromNextGroup(int s, int r, int h, int v, int y0) {
  if (r < 2 || r > 4) return 0;
  return A(s, r + 1, h, v, y0) / Dur(s, r + 1);
}

double THVModelRun::IntoGroup2(int s, int h, int v, int y0) {
  return A(s, 3, h, v, y0) / Dur(s, 3) + A(s, 4, h, v, y0) / Dur(s, 4) + A(s, 5, h, v, y0) / Dur(s, 5);
}

// Step 1.
void THVModelRun::CarryOver(int y) {
  for (int s = 1; s <= 2; ++s)
    for (int r = 1; r <= 10; ++r)
      for (int h = 1; h <= 4; ++h)
        for (int v = 1; v <= 4; ++v) A(s, r, h, v, y) = A(s, r, h, v, y - 1);
}

// Step 2 (and the first year): the adults of each sex in their states of year y.
void THVModelRun::CountPopulation(int y) {
  for (int s = 1; s <= 2; ++s) {
    float pop = 0;
    for (int r = 1; r <= 10; ++r)
      for (int h = 1; h <= 4; ++h)
        for (int v = 1; v <= 4; ++v) pop += A(s, r, h, v, y);
    r_.Populations(s, y) = pop;
  }
  r_.Populations(0, y) = r_.Populations(1, y) + r_.Populations(2, y);
}

// Step 4, from the carried values.
void THVModelRun::CountVaccinated(int y) {
  for (int s = 1; s <= 2; ++s) {
    float total = 0;
    for (int r = 1; r <= 10; ++r) {
      float unvaccinated = 0;
      for (int h = 1; h <= 4; ++h) {
        const float vaccinated = static_cast<float>(VaccinatedOf(s, r, h, y));
        r_.Vaccinated(s, r, h, y) = vaccinated;
        total += vaccinated;
        unvaccinated += A(s, r, h, 1, y);
      }
      A(s, r, 0, 1, y) = unvaccinated;
    }
    r_.TotalVaccinated(s, y) = total;
  }
  r_.TotalVaccinated(0, y) = r_.TotalVaccinated(1, y) + r_.TotalVaccinated(2, y);
  r_.Unvaccinated[y] = r_.Populations(0, y) - r_.TotalVaccinated(0, y);
}

// Step 5: each HIV state of the group, grown by its share of the new 15-year-olds, is brought up to the
// coverage target, counting the vaccinated whose protection lasts through the year.
void THVModelRun::NewVaccinations(int y) {
  const int y0 = y - 1;
  const double w = in_.VaccineParam[4];
  const int lastState = d_.Targeting == 1 ? 1 : 4;
  float total = 0;
  for (int s = 1; s <= 2; ++s) {
    const double adults = A(s, 0, 0, 0, y0);
    for (int r = 1; r <= LastGroup(s); ++r) {
      const int c = d_.HVCovType == 0 ? 0 : K(s, r);
      double nv = 0;
      for (int h = 1; h <= lastState; ++h) {
        double x = 0;
        if (adults != 0 && w != 0 && c <= 14) {
          const double group = A(s, r, h, 0, y0);
          x = (Q_[s] * group / adults + group) * in_.VacCoverage(c, y) / 100 -
              VaccinatedOf(s, r, h, y0) * (1 - 1 / w);
          if (x < 0) x = 0;
        }
        nv += x;
      }
      NV_[s][r] = static_cast<float>(nv);
      r_.NewVaccinations(s, r, y) = static_cast<float>(nv);
      total += static_cast<float>(nv);
    }
  }
  r_.TotalNewVaccinations[y] = total;
}

// Step 6: the share of the year's starters that enters each sexually active group.
void THVModelRun::RecruitmentShares(int y) {
  const int y0 = y - 1;
  for (int s = 1; s <= 2; ++s) {
    const double adults = A(s, 0, 0, 0, y0);
    if (adults == 0) continue;  // the sex's shares keep last year's values
    double sum = 0;
    for (int r = 2; r <= LastGroup(s); ++r) {
      const int k = K(s, r);
      const double share = Share(s, r);
      const double gap = share - A(s, r, 0, 0, y0) / adults;
      if (gap > 0) {
        const double dur = Dur(s, r);
        if (dur == 0 || B_[s] == 0)
          r_.RiskGroupPercent[k] = 0;
        else
          r_.RiskGroupPercent[k] = static_cast<float>(
              (gap * in_.IncRecruitment(s, r) / 100 + share / dur) * adults / B_[s] + share);
      }
      sum += r_.RiskGroupPercent[k];
    }
    if (s == 1) {
      // The groups of men who have sex with men that the projection does not use receive nobody.
      const int first = d_.NumMSMRiskGroups == 1 ? 6 : 7;
      const int last = d_.NumMSMRiskGroups == 1 ? 6 : 10;
      for (int r = first; r <= last; ++r) {
        sum -= r_.RiskGroupPercent[r];
        r_.RiskGroupPercent[r] = 0;
      }
    }
    for (int r = 2; r <= LastGroup(s); ++r) {
      float& share = r_.RiskGroupPercent[K(s, r)];
      share = static_cast<float>(share / sum);
    }
  }
}

// Step 7: group 1 holds the adults who have not started sexual activity; only its HIV-negative states
// change.
void THVModelRun::NotYetActive(int y) {
  const int y0 = y - 1;
  const double w = in_.VaccineParam[4];
  for (int s = 1; s <= 2; ++s) {
    const double before = A(s, 1, 1, 1, y0);
    const double unvaccinated = A(s, 1, 0, 1, y);  // the step-4 total
    const double vaccinated = VaccinatedOf(s, 1, 1, y0);
    const double nv = NV_[s][1];
    double x = 0;
    if (M_[s] - D_[s] * before - nv * before != 0 && vaccinated + unvaccinated != 0) {
      x = Q_[s] - B_[s] - D_[s] * before - nv * before / unvaccinated + vaccinated / w + before;
      if (x < 0) x = 0;
    }
    A(s, 1, 1, 1, y) = static_cast<float>(x);
    for (int v = 2; v <= 4; ++v) {
      const double a = A(s, 1, 1, v, y0);
      double z = nv * before / unvaccinated * r_.Veffect(in_.HVType, v) + a - a / M_[s] - D_[s] * a - a / w;
      if (z < 0) z = 0;
      A(s, 1, 1, v, y) = static_cast<float>(z);
    }
  }
}

// Steps 8 and 9. HIV-negative adults who leave groups 3, 4 and 5 at the end of their duration join group 2;
// the new infections subtracted are those of the previous year.
void THVModelRun::NegativeUnvaccinated(int y) {
  const int y0 = y - 1;
  const double w = in_.VaccineParam[4];
  for (int s = 1; s <= 2; ++s)
    for (int r = 2; r <= LastGroup(s); ++r) {
      const double a = A(s, r, 1, 1, y0);
      double x = B_[s] * r_.RiskGroupPercent[K(s, r)] + a - r_.NewInfections(s, r, 1, y0) -
                 NV_[s][r] * VaccinationShare(s, r, 1, y0) + VaccinatedOf(s, r, 1, y0) / w;
      if (r == 2)
        x += IntoGroup2(s, 1, 1, y0) - D_[s] * a;
      else
        x -= (D_[s] + 1 / Dur(s, r)) * a;
      A(s, r, 1, 1, y) = static_cast<float>(x);
    }
}

// Steps 10 and 11.
void THVModelRun::NegativeVaccinated(int y) {
  const int y0 = y - 1;
  const double w = in_.VaccineParam[4];
  for (int s = 1; s <= 2; ++s)
    for (int r = 2; r <= LastGroup(s); ++r)
      for (int v = 2; v <= 4; ++v) {
        const double a = A(s, r, 1, v, y0);
        double x = A(s, 1, 1, v, y0) / M_[s] * r_.RiskGroupPercent[K(s, r)] + a +
                   NV_[s][r] * VaccinationShare(s, r, 1, y0) * r_.Veffect(in_.HVType, v) -
                   r_.NewInfections(s, r, v, y0) - a / w;
        if (r == 2)
          x += IntoGroup2(s, 1, v, y0) - D_[s] * a;
        else
          x -= (D_[s] + 1 / Dur(s, r)) * a;
        A(s, r, 1, v, y) = static_cast<float>(x);
      }
}

// Step 12: the mean relative infectiousness of the HIV-positive adults of two years earlier (the totals of
// step 14), lowered by the vaccine's effect on infectiousness times the vaccinated share of the adults.
void THVModelRun::InfectiousnessMultiplier(int y) {
  const int y0 = y - 1;
  if (r_.AdultsHIV(1, 0, 2, y0) == 0) {
    r_.rMultAll[y] = 1;
    return;
  }
  auto both = [&](int h) {
    return static_cast<double>(r_.AdultsHIV(1, 0, h, y0)) + r_.AdultsHIV(2, 0, h, y0);
  };
  const double primary = both(2), asymptomatic = both(3), symptomatic = both(4);
  const double mp = in_.MonthsInPrimaryStage;
  const double art = in_.ARTReceive[y];
  const HV_Quad& inf = in_.Infectiousness;
  const double e2 = in_.VaccineParam[2] / 100.0;
  const double mean = (primary * inf[1] * mp / 12 + asymptomatic * inf[2] +
                       symptomatic * (inf[4] * art + (1 - art) * inf[3])) /
                      (primary * mp / 12 + asymptomatic + symptomatic);
  r_.rMultAll[y] =
      static_cast<float>(mean / 2.44 * (1 - e2 * r_.TotalVaccinated(0, y0) / r_.Populations(0, y0)));
}

// Step 13.
void THVModelRun::Prevalence(int y) {
  const int y0 = y - 1;
  for (int s = 1; s <= 2; ++s)
    for (int r = 1; r <= LastGroup(s); ++r) {
      double total = 0, positive = 0;
      for (int h = 1; h <= 4; ++h)
        for (int v = 1; v <= 4; ++v) {
          total += A(s, r, h, v, y0);
          if (h >= 2) positive += A(s, r, h, v, y0);
        }
      r_.CalcPrevalence(s, r, y) =
          total == 0 ? 0.0f : static_cast<float>(std::clamp(positive / total, 0.0, 1.0));
    }
}

// Step 14: the HIV-positive of the previous year's groups, read by step 12 of the next year.
void THVModelRun::LaggedHIVTotals(int y) {
  for (int s = 1; s <= 2; ++s)
    for (int h = 2; h <= 4; ++h) {
      float sum = 0;
      for (int r = 2; r <= LastGroup(s); ++r) sum += r_.AdultsHIV(s, r, h, y - 1);
      r_.AdultsHIV(s, 0, h, y) = sum;
    }
}

double THVModelRun::YearRisk(double b, double acts, double partnerPrev, double partners) {
  // Escaping infection is compounded over the acts with one partner and over the year's partners:
  // (1 - b)^acts x prev + (1 - prev), written so that no risk per act gives exactly no risk.
  const long double perPartner = 1 - partnerPrev * (1 - std::pow(1.0L - b, static_cast<long double>(acts)));
  return static_cast<double>(1 - std::pow(perPartner, static_cast<long double>(partners)));
}

void THVModelRun::InfectGroup(int s, int r, int y, double beta, double acts, double partnerPrev,
                              double partners) {
  const int y0 = y - 1;
  const double e1 = in_.VaccineParam[1] / 100.0;
  const double risk = YearRisk(beta, acts, partnerPrev, partners);
  // A vaccine that took protects fully; partial protection lowers susceptibility by the efficacy.
  r_.NewInfections(s, r, 1, y) = static_cast<float>(risk * A(s, r, 1, 1, y0));
  r_.NewInfections(s, r, 2, y) = 0;
  r_.NewInfections(s, r, 3, y) =
      static_cast<float>(YearRisk((1 - e1) * beta, acts, partnerPrev, partners) * A(s, r, 1, 3, y0));
  r_.NewInfections(s, r, 4, y) = static_cast<float>(risk * A(s, r, 1, 4, y0));
}

// Step 15: groups 1 to 5 through sex between men and women.
void THVModelRun::SexualTransmission(int y) {
  const int y0 = y - 1;
  const double mc = in_.MalesCircum[y];
  const double sti = in_.TransMultSTI - 1.0;
  auto protection = [&](int r) {
    return (1 - static_cast<double>(in_.CondomPercent(r, y)) * in_.CondomEff) *
           (1 - static_cast<double>(in_.PrEPPercent(r, y)) * in_.PrePEff) *
           (1 - static_cast<double>(in_.MicrobicidePercent(r, y)) * in_.MicrobicideEff);
  };
  for (int r = 1; r <= 5; ++r) {
    double pm = 0, pf = 0;
    if (r == 2) {
      // The general partner prevalence: group 2 in full, the other groups by their married share.
      double num = 0, den = 0;
      for (int r2 = 2; r2 <= 10; ++r2) {
        const double w = r2 == 2 ? 1 : in_.PercMarried[r2] / 100.0;
        num += A(1, r2, 0, 0, y0) * static_cast<double>(r_.CalcPrevalence(1, r2, y)) * w;
        den += A(1, r2, 0, 0, y0) * w;
      }
      pmStar_ = num / den;
      num = den = 0;
      for (int r2 = 2; r2 <= 5; ++r2) {
        const double w = r2 == 2 ? 1 : in_.PercMarried[r2 + 9] / 100.0;
        num += A(2, r2, 0, 0, y0) * static_cast<double>(r_.CalcPrevalence(2, r2, y)) * w;
        den += A(2, r2, 0, 0, y0) * w;
      }
      pfStar_ = num / den;
      pm = pmStar_;
      pf = pfStar_;
    } else {
      // Group 1 comes first and uses last year's general prevalences (0 in the first model year).
      pm = std::max(static_cast<double>(r_.CalcPrevalence(1, r, y)), pmStar_);
      pf = std::max(static_cast<double>(r_.CalcPrevalence(2, r, y)), pfStar_);
    }
    if (r <= 4) {  // men's group 5 is infected through injecting (step 17)
      const double beta = in_.TransHIVF * static_cast<double>(r_.rMultAll[y]) *
                          ((1 - mc) + (1 - static_cast<double>(in_.RedWHenCircum[1])) * mc) *
                          (sti * in_.STIPrev(r, y) + 1) * protection(r);
      InfectGroup(1, r, y, beta, in_.SexActs(r, y), pf, in_.NumPart(r, y));
    }
    // Women's group 1 has no sexual behaviour of its own (it has not started sexual activity): no
    // infections.
    if (r >= 2) {
      const double beta = static_cast<double>(in_.TransHIVF) * in_.TransMultM * r_.rMultAll[y] *
                          ((1 - mc) + (1 - static_cast<double>(in_.RedWHenCircum[2])) * mc) *
                          (sti * in_.STIPrev(r + 10, y) + 1) * protection(r);
      InfectGroup(2, r, y, beta, in_.SexActs(r + 9, y), pm, in_.NumPart(r + 9, y));
    }
  }
}

// Step 16: men who have sex with men, with the group's own prevalence as their partners'.
void THVModelRun::MSMTransmission(int y) {
  const double mc = in_.MalesCircum[y];
  for (int r = 6; r <= 9; ++r) {
    const double beta = static_cast<double>(in_.TransHIVF) * r_.rMultAll[y] * in_.TransMultMSM *
                        ((1 - mc) + (1 - static_cast<double>(in_.RedWHenCircum[2])) * mc) *
                        ((in_.TransMultSTI - 1.0) * in_.STIPrev(r, y) + 1) *
                        (1 - static_cast<double>(in_.CondomPercent(r, y)) * in_.CondomEff) *
                        (1 - static_cast<double>(in_.PrEPPercent(r, y)) * in_.PrePEff) *
                        (1 - static_cast<double>(in_.MicrobicidePercent(r, y)) * in_.MicrobicideEff);
    InfectGroup(1, r, y, beta, in_.SexActs(r, y), r_.CalcPrevalence(1, r, y), in_.NumPart(r, y));
  }
}

// Step 17: injecting drug users of both sexes through shared equipment; replaces what step 15 gave
// women's group 5.
void THVModelRun::InjectingTransmission(int y) {
  const int y0 = y - 1;
  const double sharing = in_.PerIDUsharing[y];
  const double men = A(1, 5, 0, 0, y0), women = A(2, 5, 0, 0, y0);
  double prev = men + women == 0 ? 0
                                 : (static_cast<double>(r_.CalcPrevalence(1, 5, y)) * men +
                                    static_cast<double>(r_.CalcPrevalence(2, 5, y)) * women) /
                                       (men + women);
  // The HIV-positive count among those who share.
  if (sharing > 0) prev /= sharing;
  const double e1 = in_.VaccineParam[1] / 100.0;
  for (int s = 1; s <= 2; ++s) {
    for (int v : {1, 3, 4}) {
      const double negative = A(s, 5, 1, v, y0), all = A(s, 5, 0, v, y0);
      const double sharers = std::min(negative, all * sharing - (all - negative));
      double ni = static_cast<double>(in_.ForceInf(s, y)) * r_.rMultAll[y] * prev * sharers;
      if (v == 3) ni *= 1 - e1;
      r_.NewInfections(s, 5, v, y) = ni < 0 ? 0.0f : static_cast<float>(ni);
    }
    r_.NewInfections(s, 5, 2, y) = 0;
  }
}

// Step 18.
void THVModelRun::ExitRates(int y) {
  for (int s = 1; s <= 2; ++s)
    for (int r = 1; r <= LastGroup(s); ++r) r_.ExitRate(s, r, y) = static_cast<float>(D_[s] + 1 / Dur(s, r));
}

// Step 19: primary infection, with the one-time initial pulse that starts the epidemic.
void THVModelRun::PrimaryInfection(int y) {
  const int y0 = y - 1;
  const double w = in_.VaccineParam[4];
  const bool pulseYear = !pulseGiven_ && y >= in_.EpidemicStYr;
  for (int s = 1; s <= 2; ++s)
    for (int r = 2; r <= LastInfectedGroup(s); ++r) {
      // The pulse is added to the primary state; the HIV-negative are not reduced by it.
      const double pulse = pulseYear ? static_cast<double>(A(s, r, 1, 1, y0)) * in_.InitialPulse : 0;
      const double exitNow = r_.ExitRate(s, r, y), exitBefore = r_.ExitRate(s, r, y0);
      const double shareH = NV_[s][r] * VaccinationShare(s, r, 2, y0);
      for (int v = 1; v <= 4; ++v) {
        const double a = A(s, r, 2, v, y0);
        const double leaving = r_.NewInfections(s, r, v, y0) / (1 + exitBefore);
        double x = a + r_.NewInfections(s, r, v, y) + FromNextGroup(s, r, 2, v, y0) - exitNow * a - leaving;
        if (v == 1)
          x += pulse - shareH + VaccinatedOf(s, r, 2, y0) / w;
        else
          x += (v == 4 ? shareH : 0) - a / w;
        A(s, r, 2, v, y) = static_cast<float>(x);
      }
    }
  if (pulseYear) pulseGiven_ = true;
}

// Steps 20 and 21.
void THVModelRun::Asymptomatic(int y) {
  const int y0 = y - 1;
  const double w = in_.VaccineParam[4];
  const int y1 = in_.YearsInAsymptomaticStage;
  // Vaccinated adults stay longer by VaccineParam[3] percent; the years are held as a byte.
  const int64_t yv = plat::Trunc(static_cast<long double>(y1) * (in_.VaccineParam[3] + 100) / 100);
  if (yv < 0 || yv > 255)
    throw plat::ERangeError("Years in the asymptomatic stage of the vaccinated: " + std::to_string(yv));
  asymptomaticYears_[1] = y1;
  asymptomaticYears_[2] = static_cast<double>(yv);
  const double* years = asymptomaticYears_;
  for (int s = 1; s <= 2; ++s)
    for (int r = 1; r <= LastGroup(s); ++r)
      for (int v = 1; v <= 4; ++v)
        r_.NewAsymptomatic(s, r, v, y) =
            static_cast<float>(r_.NewInfections(s, r, v, y0) / (1 + r_.ExitRate(s, r, y)));
  for (int s = 1; s <= 2; ++s)
    for (int r = 2; r <= LastInfectedGroup(s); ++r) {
      const double exitNow = r_.ExitRate(s, r, y);
      const double shareH = NV_[s][r] * VaccinationShare(s, r, 3, y0);
      for (int v = 1; v <= 4; ++v) {
        const double a = A(s, r, 3, v, y0);
        const double leaving = a / (1 + exitNow) / years[v == 1 ? 1 : 2];
        double x = a + r_.NewAsymptomatic(s, r, v, y) - exitNow * a - leaving;
        if (v == 1)
          x += FromNextGroup(s, r, 3, 1, y0) - shareH + VaccinatedOf(s, r, 3, y0) / w;
        else
          x += (v == 4 ? shareH : 0) + (r == 2 ? IntoGroup2(s, 3, v, y0) : 0) - a / w;
        A(s, r, 3, v, y) = static_cast<float>(x);
      }
    }
}

// Steps 22 and 23: the symptomatic state ends in death from AIDS unless treatment keeps them alive.
void THVModelRun::Symptomatic(int y) {
  const int y0 = y - 1;
  const double w = in_.VaccineParam[4];
  const int y1 = in_.YearsInAsymptomaticStage;
  for (int s = 1; s <= 2; ++s)
    for (int r = 1; r <= LastGroup(s); ++r)
      for (int v = 1; v <= 4; ++v)
        r_.NewSymptomatic(s, r, v, y) =
            y < y1 + 1 ? 0.0f : static_cast<float>(A(s, r, 3, v, y0) / asymptomaticYears_[v == 1 ? 1 : 2]);
  const double survive = 1 - static_cast<double>(in_.ARTSurviving) * in_.ARTReceive[y];
  const double ys = in_.YearsInSymptomaticStage;
  for (int s = 1; s <= 2; ++s)
    for (int r = 2; r <= LastInfectedGroup(s); ++r) {
      const double exitNow = r_.ExitRate(s, r, y);
      const double shareH = NV_[s][r] * VaccinationShare(s, r, 4, y0);
      for (int v = 1; v <= 4; ++v) {
        const double a = A(s, r, 4, v, y0);
        const double dying = a / (1 + exitNow) / ys * survive;
        double x = a + r_.NewSymptomatic(s, r, v, y) + FromNextGroup(s, r, 4, v, y0) - exitNow * a - dying;
        if (v == 1)
          x += -shareH + VaccinatedOf(s, r, 4, y0) / w;
        else
          x += (v == 4 ? shareH : 0) - a / w;
        A(s, r, 4, v, y) = static_cast<float>(x);
      }
    }
}

// Step 24.
void THVModelRun::Deaths(int y) {
  const double survive = 1 - static_cast<double>(in_.ARTSurviving) * in_.ARTReceive[y];
  const double ys = in_.YearsInSymptomaticStage;
  float total = 0;
  for (int s = 1; s <= 2; ++s)
    for (int r = 1; r <= LastGroup(s); ++r)
      for (int v = 1; v <= 4; ++v) {
        const float deaths = static_cast<float>(A(s, r, 4, v, y - 1) / ys * survive);
        r_.AIDSDeaths(s, r, v, y) = deaths;
        total += deaths;
      }
  r_.TotalAIDSDeaths[y] = total;
}

// Step 25.
void THVModelRun::NewInfectionTotal(int y) {
  float total = 0;
  for (int s = 1; s <= 2; ++s)
    for (int r = 1; r <= LastGroup(s); ++r)
      for (int v = 1; v <= 4; ++v) total += r_.NewInfections(s, r, v, y);
  r_.TotalNewInfection[y] = total;
}

// Step 26 (and the first year): the totals that close the year.
void THVModelRun::YearTotals(int y) {
  for (int s = 1; s <= 2; ++s) {
    float adults = 0, hiv = 0;
    for (int r = 1; r <= LastGroup(s); ++r) {
      for (int h = 2; h <= 4; ++h) {
        float sum = 0;
        for (int v = 1; v <= 4; ++v) sum += A(s, r, h, v, y);
        r_.AdultsHIV(s, r, h, y) = sum;
      }
      float group = 0;
      for (int h = 1; h <= 4; ++h) {
        float sum = 0;
        for (int v = 1; v <= 4; ++v) sum += A(s, r, h, v, y);
        A(s, r, h, 0, y) = sum;
      }
      for (int h = 1; h <= 4; ++h)
        for (int v = 1; v <= 4; ++v) group += A(s, r, h, v, y);
      A(s, r, 0, 0, y) = group;
      adults += group;
      for (int v = 1; v <= 4; ++v) {
        float sum = 0;
        for (int h = 1; h <= 4; ++h) sum += A(s, r, h, v, y);
        A(s, r, 0, v, y) = sum;
      }
      for (int h = 2; h <= 4; ++h) hiv += r_.AdultsHIV(s, r, h, y);
    }
    A(s, 0, 0, 0, y) = adults;
    r_.TotalAdultsHIV(s, y) = hiv;
  }
}

// ---- After the yearly model ------------------------------------------------------------------------------

void THVModelRun::CalcIncidence() {
  for (int y = 1; y <= F_; ++y)
    r_.Incidence[y] = static_cast<float>(
        r_.TotalNewInfection[y] / (static_cast<double>(r_.Populations(0, y)) -
                                   (static_cast<double>(r_.TotalAdultsHIV(1, y)) + r_.TotalAdultsHIV(2, y))));
}

void THVModelRun::CalcPercentPop() {
  for (int y = 1; y <= F_; ++y)
    for (int s = 1; s <= 2; ++s)
      percentPop_(s, y) =
          static_cast<float>(static_cast<double>(r_.Populations(s, y)) / r_.Populations(0, y));
}

void THVModelRun::CalcCostOutput() {
  for (int y = 1; y <= F_; ++y)
    costOutput_[y] = static_cast<float>(static_cast<double>(d_.Cost[y]) * r_.TotalNewVaccinations[y]);
}

void THVModelRun::StoreResults() {
  THVData& d = d_;
  d.Veffect = r_.Veffect;
  CopyYears(d.PercentPop, percentPop_, F_);
  CopyYears(d.CostOutput, costOutput_, F_);
  CopyYears(d.TotalNewVaccinations, r_.TotalNewVaccinations, F_);
  CopyYears(d.TotalNewInfection, r_.TotalNewInfection, F_);
  CopyYears(d.rMultAll, r_.rMultAll, F_);
  CopyYears(d.Unvaccinated, r_.Unvaccinated, F_);
  CopyYears(d.Incidence, r_.Incidence, F_);
  CopyYears(d.TotalAIDSDeaths, r_.TotalAIDSDeaths, F_);
  CopyYears(d.Populations, r_.Populations, F_);
  CopyYears(d.TotalVaccinated, r_.TotalVaccinated, F_);
  CopyYears(d.NonAIDSDeathRate, r_.NonAIDSDeathRate, F_);
  CopyYears(d.RateofAging, r_.RateofAging, F_);
  CopyYears(d.TotalAdultsHIV, r_.TotalAdultsHIV, F_);
  CopyYears(d.NewVaccinations, r_.NewVaccinations, F_);
  CopyYears(d.CalcPrevalence, r_.CalcPrevalence, F_);
  CopyYears(d.ExitRate, r_.ExitRate, F_);
  CopyYears(d.Vaccinated, r_.Vaccinated, F_);
  CopyYears(d.AdultsHIV, r_.AdultsHIV, F_);
  CopyYears(d.NewInfections, r_.NewInfections, F_);
  CopyYears(d.NewAsymptomatic, r_.NewAsymptomatic, F_);
  CopyYears(d.NewSymptomatic, r_.NewSymptomatic, F_);
  CopyYears(d.AIDSDeaths, r_.AIDSDeaths, F_);
  CopyYears(d.Adults, r_.Adults, F_);
  d.RiskGroupPercent = r_.RiskGroupPercent;
}

namespace {

// Every new adult enters the group not yet sexually active (group 1) and starts sexual activity from there. A
// sex without a share in it has nobody there from the first model year on, and the year's vaccinations would
// be shared out over an empty group: the run is refused, naming the input to give, instead of stopping on the
// division. Empty when the inputs can be calculated.
std::string HVMissingInputText(int p) {
  const THVData& d = HVData(p);
  for (int s = 1; s <= 2; ++s)
    if (d.Behavior(K(s, 1), 1) == 0) return GetStr(4861) + " " + GetStr(s == 1 ? 827 : 834) + ".";
  return {};
}

}  // namespace

bool HVModelRun(uint8_t p) {
  if (const std::string missing = HVMissingInputText(p); !missing.empty()) {
    ReportHVCalcFailure(p, nullptr, missing);
    return false;
  }
  try {
    // The working set of a run is about a megabyte: it lives on the heap for the run only.
    auto run = std::make_unique<THVModelRun>(p);
    run->Run();
    return true;
  } catch (...) {
    ShowHVCalculationError(p);
    return false;
  }
}

namespace {

bool HVFailuresHeldBack = false;

}  // namespace

HV_THeldBackFailures::HV_THeldBackFailures() : was_(HVFailuresHeldBack) {
  HVFailuresHeldBack = true;
}

HV_THeldBackFailures::~HV_THeldBackFailures() {
  HVFailuresHeldBack = was_;
}

void ReportHVCalcFailure(int p, const std::exception_ptr& Cause, const std::string& Text) {
  if (HVFailuresHeldBack)
    LogGBCalcFailure(GB_ModHIVVaccine, p, Cause, Text);
  else
    ReportGBCalcFailure(GB_ModHIVVaccine, p, Cause, Text, GetStr(1360));
}

void ShowHVCalculationError(int p) {
  ReportHVCalcFailure(p, std::current_exception(), GetStr(955));
}

void HVCompareProjections(uint8_t b, uint8_t q) {
  THVData& base = HVData(b);
  THVData& vaccine = HVData(q);
  float cumInfections = 0, cumDeaths = 0;
  for (int y = 1; y <= base.FinalIndex; ++y) {
    const float ia = base.TotalNewInfection[y] - vaccine.TotalNewInfection[y];
    vaccine.InfectionsAverted[y] = ia;
    cumInfections += ia;
    vaccine.CumInfectionsAverted[y] = cumInfections;
    const float da = base.TotalAIDSDeaths[y] - vaccine.TotalAIDSDeaths[y];
    vaccine.DeathsAverted[y] = da;
    cumDeaths += da;
    vaccine.CumDeathsAverted[y] = cumDeaths;
  }
  base.DoCompare = true;
  float cost = 0;
  for (int y = 1; y <= vaccine.FinalIndex; ++y) {
    cost += vaccine.TotalNewVaccinations[y] * vaccine.Cost[y];
    const float ia = vaccine.CumInfectionsAverted[y], da = vaccine.CumDeathsAverted[y];
    vaccine.CumCostIA[y] = ia == 0 ? 0 : cost / ia;
    vaccine.CumCostDA[y] = da == 0 ? 0 : cost / da;
  }
}
