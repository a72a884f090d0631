#include "modules/hivvaccine/engine/hv_calc.h"

#include "framework/calc_news.h"
#include "framework/dialogs.h"
#include "framework/gb_types.h"
#include "framework/language.h"
#include "framework/settings.h"
#include "modules/hivvaccine/data/hv_slots.h"
#include "modules/hivvaccine/engine/hv_links.h"
#include "modules/hivvaccine/engine/hv_model.h"
#include "platform/core/finite.h"
#include "platform/core/fpu.h"

namespace {

// Interventions 1..14 change behaviour; 15..19 enter only the costs.
constexpr int kBehaviourInterventions = 14;

// Removes module 13 from the running set however the driver ends.
struct RunningMark {
  RunningMark() { SetGBModuleCalcBit(GB_ModHIVVaccine, true); }
  ~RunningMark() { SetGBModuleCalcBit(GB_ModHIVVaccine, false); }
  RunningMark(const RunningMark&) = delete;
  RunningMark& operator=(const RunningMark&) = delete;
};

// The demography's scaled population of single ages a..b, both sexes, all areas.
double ScaledPop(int p, int y, int a, int b) {
  return HVQMScaledPopAges(p, y, 0, 0, a, b);
}

// The share of the 15 to 19 year-olds among the adults 15 to 49.
double YouthShare(int p, int y) {
  return ScaledPop(p, y, 15, 19) / ScaledPop(p, y, 15, 49);
}

// A failed calculation may have left infinities or values that are not numbers in projection p's data: they
// are set to 0, so a save after the failure still works. The results stay marked as not calculated. Every
// real of the data object is looked at, inputs too: a value that is not finite is wrong wherever it stands.
void ClearNonFiniteValues(int p) {
  if (p < 1 || p > GB_MaxProjections || !HVDataPresent(p)) return;
  THVData& d = HVData(p);
  // The results of the last model run.
  plat::ClearNonFinite(d.Veffect, d.RiskGroupPercent, d.NonAIDSDeathRate, d.RateofAging, d.Populations,
                       d.Vaccinated, d.TotalVaccinated, d.Unvaccinated, d.NewVaccinations,
                       d.TotalNewVaccinations, d.TotalAdultsHIV, d.rMultAll, d.CalcPrevalence,
                       d.NewInfections, d.ExitRate, d.NewAsymptomatic, d.NewSymptomatic, d.AIDSDeaths,
                       d.TotalAIDSDeaths, d.TotalNewInfection, d.Incidence, d.Adults, d.AdultsHIV);
  plat::ClearNonFinite(d.Behavior, d.AgeFirstSex, d.ForceInf, d.Infectiousness, d.VacCoverage, d.VaccineParam,
                       d.Prevalence, d.Cost, d.CondomPercent, d.TransMultSTI, d.TransHIVF, d.TransMultM,
                       d.CondomEff, d.NumPart, d.SexActs, d.STIPrev, d.IncRecruitment, d.AllRiskOutput,
                       d.MaxAllRisk, d.PercMarried, d.PerIDUsharing, d.InitialPulse, d.TransMultMSM,
                       d.RedWHenCircum, d.ARTSurviving, d.BehavEffect, d.MalesCircum, d.ARTReceive,
                       d.MonthsInPrimaryStage, d.SecondarySchoolEnrollRate, d.PercAdultsFormalSectorEmp,
                       d.MicrobicideEff, d.PrePEff, d.MicrobicidePercent, d.PrEPPercent, d.ImpactMatrix,
                       d.IntCoverage, d.bloodTransfPerThous, d.intervUnitCosts, d.suppFuncUnitCosts,
                       d.PercentPop, d.InfectionsAverted, d.CumInfectionsAverted, d.DeathsAverted,
                       d.CumDeathsAverted, d.CostOutput, d.CumCostIA, d.CumCostDA, d.intervUCOutput);
}

}  // namespace

void ApplyHVInterventionImpacts(int p, HV_TInterventionWork& work) {
  THVData& d = HVData(p);
  const int c = d.OstrelCurYearIdx;
  const int last = d.FinalIndex;
  HV_InterventionYear& change = work.HVCoverageChange;
  for (int i = 1; i <= kBehaviourInterventions; ++i) change(i, c) = d.IntCoverage(i, c) / 100;
  for (int y = c + 1; y <= last; ++y) {
    const double youth = YouthShare(p, y);
    for (int i = 1; i <= kBehaviourInterventions; ++i) {
      double x = d.IntCoverage(i, y) / 100.0 - change(i, c);
      // School programmes reach the enrolled (5) or all (6) of the young; workplace programmes the employed.
      if (i == 5)
        x = x * d.SecondarySchoolEnrollRate / 100 * youth;
      else if (i == 6)
        x = x * youth;
      else if (i == 7)
        x = x * d.PercAdultsFormalSectorEmp / 100;
      change(i, y) = static_cast<float>(x);
    }
  }

  // Factor of impact column j in year y: every intervention's (G), or intervention 10's alone (G10).
  auto G = [&](int j, int y) {
    double g = 1;
    for (int i = 1; i <= kBehaviourInterventions; ++i) g *= 1 + d.ImpactMatrix(i, j) * change(i, y) / 100;
    return g;
  };
  auto G10 = [&](int j, int y) { return 1 + d.ImpactMatrix(10, j) * change(10, y) / 100; };
  const bool fourMSM = d.NumMSMRiskGroups != 0;

  for (int y = c + 1; y <= last; ++y) {
    // Condom use is a fraction; the impact lowers or raises non-use.
    auto condom = [&](int row, double g) {
      d.CondomPercent(row, y) = static_cast<float>(1 - (1 - d.CondomPercent(row, c)) * g);
    };
    condom(2, G(3, y));
    condom(3, G(2, y));
    condom(4, G(1, y));
    condom(6, G10(1, y));
    if (fourMSM) {
      condom(7, G(6, y));
      condom(8, G(5, y));
      condom(9, G(4, y));
    }

    auto partners = [&](int k, double g) { d.NumPart(k, y) = static_cast<float>(d.NumPart(k, c) * g); };
    partners(2, G(9, y));
    partners(11, G(9, y));
    partners(3, G(8, y));
    partners(12, G(8, y));
    partners(4, G(7, y));
    partners(13, G(7, y));
    partners(6, G10(7, y));
    if (fourMSM) {
      partners(7, G(12, y));
      partners(8, G(11, y));
      partners(9, G(10, y));
    }

    // Years added to the age at first sex; the school programmes' changes count for the young alone.
    double years = 0;
    for (int i = 2; i <= kBehaviourInterventions; ++i) {
      const double w = i == 5 || i == 6 ? change(i, y) / YouthShare(p, y) : change(i, y);
      years += d.ImpactMatrix(i, 13) * w;
    }
    for (int s = 1; s <= 2; ++s) d.AgeFirstSex(s, y) = static_cast<float>(d.AgeFirstSex(s, c) + years);

    d.PerIDUsharing[y] = static_cast<float>(d.PerIDUsharing[c] * G(15, y));
  }
}

void CalcHVInterventionCosts(int p, HV_TInterventionWork& work) {
  THVData& d = HVData(p);
  const int c = d.OstrelCurYearIdx;
  HV_InterventionYear& cost = work.HVInterventionCost;
  for (int y = c; y <= d.FinalIndex; ++y) {
    const double pop = d.Populations(0, y);
    auto cov = [&](int i) { return static_cast<double>(d.IntCoverage(i, y)); };
    auto uc = [&](int i) { return static_cast<double>(d.intervUnitCosts(i, y)); };
    auto adults = [&](int s, int g) { return static_cast<double>(d.Adults(s, g, 0, 0, y)); };
    double x[HV_NumInterventions + 1] = {};
    for (int i = 1; i <= 3; ++i) x[i] = cov(i) * pop / 100 * uc(i);
    // Condoms: the acts of the sexually active groups and of men who have sex with men, protected.
    double acts = 0;
    for (int g : {2, 3, 4, 6})
      acts += (adults(1, g) + adults(2, g)) * d.CondomPercent(g, y) * d.NumPart(g, y) * d.SexActs(g, y);
    x[4] = acts * uc(4);
    const double young = ScaledPop(p, y, 12, 17);
    if (d.secStudentsPerTeacher != 0 && d.teacherTrainFreq != 0)
      x[5] = d.SecondarySchoolEnrollRate * young / 100 / d.secStudentsPerTeacher / d.teacherTrainFreq *
             cov(5) / 100 * uc(5);
    x[6] = (1 - d.SecondarySchoolEnrollRate / 100) * young * cov(6) / 100 * uc(6);
    x[7] = pop * d.PercAdultsFormalSectorEmp / 100 * cov(7) / 100 * uc(7);
    // Circumcision: the men newly covered plus the boys reaching 15 at the year's coverage.
    const double before = y == c ? cov(8) : d.IntCoverage(8, y - 1);
    x[8] = ((cov(8) - before) * d.Populations(1, y) / 100 + cov(8) * ScaledPop(p, y, 15, 15) / 100) * uc(8);
    x[9] = adults(2, 4) * cov(9) / 100 * uc(9);
    x[10] = adults(1, 6) * cov(10) / 100 * uc(10);
    x[11] = 0;
    for (int i = 12; i <= 14; ++i) x[i] = (adults(1, 5) + adults(2, 5)) * cov(i) / 100 * uc(i);
    x[15] = d.treatSTICasesPerYr * cov(15) / 100 * uc(15);
    x[16] = pop / 1000 * d.bloodTransfPerThous * cov(16) / 100 * uc(16);
    x[17] = (pop / 1000000 + 50) * cov(17) / 100 * uc(17);
    x[18] = static_cast<double>(d.medInjectPerPersPerYr) * pop * cov(18) / 100 * uc(18);
    x[19] = d.numHospitalBeds * cov(19) / 100 * uc(19);
    for (int i = 1; i <= HV_NumInterventions; ++i) {
      cost(i, y) = static_cast<float>(x[i]);
      d.intervUCOutput(i, y) = cost(i, y);
    }
  }
}

bool HVProjectionStep(uint8_t p) {
  GB_TCalcRun calculation;
  const bool wasValid = HVData(p).ProjectionValid;
  try {
    SetStatusBarProgress(10);
    HV_TInterventionWork work;
    // The results being replaced are not valid until the step has succeeded.
    HVData(p).ProjectionValid = false;
    plat::ClearFpFaults();
    ApplyHVInterventionImpacts(p, work);
    plat::CheckFpFaults(GetStr(955));
    const bool result = HVModelRun(p);  // shows its own error
    plat::ClearFpFaults();
    CalcHVInterventionCosts(p, work);
    plat::CheckFpFaults(GetStr(955));
    if (result) {
      HVData(p).ProjectionValid = true;
      NoteGBCalculated(GB_ModHIVVaccine, p, wasValid);
    } else {
      ClearNonFiniteValues(p);
      NoteGBCalcFailed(GB_ModHIVVaccine, p);
    }
    SetStatusBarProgress(100);
    return result;
  } catch (...) {
    ClearNonFiniteValues(p);
    NoteGBCalcFailed(GB_ModHIVVaccine, p);
    ShowHVCalculationError(p);
    return false;
  }
}

bool HVCalcDriver(bool Force, uint8_t p) {
  GB_TCalcRun calculation(Force);
  RunningMark running;
  RestoreGBFPUMask();
  const int first = p == 0 ? 1 : p;
  const int last = p == 0 ? HVCountProjections() : p;

  bool run = true;
  if (!Force) {
    if (HVQMAllProjectionsValid() && HVAllProjectionsValid())
      run = false;
    else
      run = GBMayRecalculate();
  }
  if (!run) return true;

  bool ok = true;
  if (!HVQMAllProjectionsValid() || Force) ok = HVQMCalcDriver(p);
  if (!ok) return false;

  GB_TStatusScope busy(GetStr(815), true);
  for (int q = first; q <= last; ++q)
    if (!HVProjectionStep(static_cast<uint8_t>(q))) ok = false;  // the others are still calculated
  if (ok) {
    // The model's incidence, a fraction, becomes the demography's incidence input in percent. A model
    // without partners, sex acts or injecting force of infection has an incidence of 0 only because nobody
    // has entered its behaviour yet: handing that over would wipe out the epidemic the demography holds, so
    // the demography keeps its own inputs (and results) and the model's displays say why.
    bool handedOver = false;
    for (int q = first; q <= last; ++q) {
      const THVData& d = HVData(q);
      if (!HVHasContactInputs(d)) continue;
      for (int y = 1; y <= d.FinalIndex; ++y)
        HVSetQMIncidenceInput(q, y, static_cast<double>(d.Incidence[y]) * 100);
      HVSetQMEPPPrevAdj(q, false);
      handedOver = true;
    }
    if (handedOver) ok = HVQMCalcDriver(p);
  }
  return ok;
}

bool HVCalcDriverOnHandOver(bool Force, uint8_t p) {
  HV_THeldBackFailures heldBack;
  return HVCalcDriver(Force, p);
}

void HVCompareStep(uint8_t base, uint8_t vaccine) {
  HVCompareProjections(base, vaccine);
}

bool HVCompareRun(uint8_t base, uint8_t vaccine) {
  HVCompareStep(base, vaccine);
  return true;
}
