#pragma once
// The HIV-vaccine model of one projection: adults aged 15 to 49 of the projection's demography by sex, risk
// group, HIV state and vaccination state, advanced year by year. A run copies the inputs of the projection's
// data object into a working set of its own, builds the first year from the demography, runs the yearly
// model for every later year and copies the results back. Nothing carries over from one run to the next.

#include <cstdint>
#include <exception>
#include <string>

#include "modules/hivvaccine/data/hv_data.h"

// The model's copy of the inputs, in the units it computes with: percentages of the circumcision effect,
// the behavioural effect, needle sharing, circumcision, treatment, microbicide and PrEP use become
// fractions.
struct HV_TModelInputs {
  uint8_t EpidemicStYr = 0;
  uint8_t HVType = 0;
  uint8_t YearsInAsymptomaticStage = 0;
  uint8_t YearsInSymptomaticStage = 0;
  float TransHIVF = 0, TransMultM = 0, TransMultSTI = 0, TransMultMSM = 0, CondomEff = 0;
  float InitialPulse = 0, ARTSurviving = 0, PrePEff = 0, MicrobicideEff = 0;
  double MonthsInPrimaryStage = 0;
  HV_Quad Infectiousness;
  HV_Quad VaccineParam;
  HV_Pair RedWHenCircum;
  HV_Pair BehavEffect;
  HV_YearSeries PerIDUsharing;
  HV_YearSeries MalesCircum;
  HV_YearSeries ARTReceive;
  HV_STIPrev STIPrev;
  HV_CondomPercent CondomPercent;
  HV_MicrobicidePercent MicrobicidePercent;
  HV_PrEPPercent PrEPPercent;
  HV_NumPart NumPart;
  HV_NumPart SexActs;
  HV_SexYear AgeFirstSex;
  HV_SexYear ForceInf;
  HV_VacCoverage VacCoverage;
  HV_PercMarried PercMarried;
  HV_IncRecruitment IncRecruitment;
  HV_Behavior Behavior;
};

// One run of the model: the working set and the steps. Run() raises the error that ends it (a range error,
// or plat::ECalcError for a division by zero, an invalid operation or an overflow).
class THVModelRun {
public:
  explicit THVModelRun(int p);
  THVModelRun(const THVModelRun&) = delete;
  THVModelRun& operator=(const THVModelRun&) = delete;

  void Run();

  // The steps of a run, in their order.
  void StageInputs();
  void SetVaccineEffect();
  void InitRiskGroupPercent();
  void InitFirstYear();
  void CalcDemographicRates();
  void ApplyBehaviourEffect();
  void YearlyModel();
  void CalcIncidence();
  void CalcPercentPop();
  void CalcCostOutput();
  void StoreResults();

  const HV_TModelInputs& Inputs() const { return in_; }
  const THVModelResults& Results() const { return r_; }

private:
  // One model year (steps 1 to 26).
  void Year(int y);
  void CarryOver(int y);
  void CountPopulation(int y);
  void CountVaccinated(int y);
  void NewVaccinations(int y);
  void RecruitmentShares(int y);
  void NotYetActive(int y);
  void NegativeUnvaccinated(int y);
  void NegativeVaccinated(int y);
  void InfectiousnessMultiplier(int y);
  void Prevalence(int y);
  void LaggedHIVTotals(int y);
  void SexualTransmission(int y);
  void MSMTransmission(int y);
  void InjectingTransmission(int y);
  void ExitRates(int y);
  void PrimaryInfection(int y);
  void Asymptomatic(int y);
  void Symptomatic(int y);
  void Deaths(int y);
  void NewInfectionTotal(int y);
  void YearTotals(int y);

  float& A(int s, int r, int h, int v, int y) { return r_.Adults(s, r, h, v, y); }
  // Sum of the vaccinated states 2..4 of (s, r, h) in year y.
  double VaccinatedOf(int s, int r, int h, int y);
  // Share of the group's new vaccinations given to HIV state h (h 1..4) in the year after y0.
  double VaccinationShare(int s, int r, int h, int y0);
  // Adults of HIV state h and vaccination state v who move in from the next group at the end of its
  // duration (group 2 from 3, 3 from 4, 4 from 5; nothing for the others).
  double FromNextGroup(int s, int r, int h, int v, int y0);
  // Adults of (h, v) who move from groups 3, 4 and 5 into group 2.
  double IntoGroup2(int s, int h, int v, int y0);
  double Dur(int s, int r) const;
  double Share(int s, int r) const;
  // The probability of infection in the year from the probability per act b.
  static double YearRisk(double b, double acts, double partnerPrev, double partners);
  // New infections of a group from its per-act probability, acts, partner prevalence and partners.
  void InfectGroup(int s, int r, int y, double beta, double acts, double partnerPrev, double partners);

  int p_;
  THVData& d_;
  int F_;
  HV_TModelInputs in_;
  THVModelResults r_;
  HV_SexYear percentPop_;
  HV_YearSeries costOutput_;

  // Living from one group to the next and from one year to the next within the run.
  double pmStar_ = 0, pfStar_ = 0;  // general partner prevalence of men and women
  bool pulseGiven_ = false;

  // Values of the year being computed, by sex (index 1, 2).
  double Q_[3] = {};       // adults who reach 15
  double D_[3] = {};       // rate of leaving by death (other than AIDS) or ageing
  double M_[3] = {};       // years spent in group 1
  double B_[3] = {};       // adults who start sexual activity
  double NV_[3][11] = {};  // new vaccinations by group
  // Years in the asymptomatic stage: [1] unvaccinated, [2] vaccinated.
  double asymptomaticYears_[3] = {};
};

// Calculates the model of projection p (steps 1 to 11). False, after message 955 under caption 1360, when
// the run failed; the data object's results are then left as they were.
bool HVModelRun(uint8_t p);
// A failed calculation of projection p (called while its exception is handled): text 955 under caption
// 1360, the cause written to the calculation log.
void ShowHVCalculationError(int p);
// A failed calculation of projection p: the cause (the exception's, or Text) goes to the calculation log,
// and Text is shown under caption 1360 unless the module's failures are held back (below).
void ReportHVCalcFailure(int p, const std::exception_ptr& Cause, const std::string& Text);

// While an object of this kind lives, the module's own calculation failures are written to the calculation
// log but not shown: the demography hands its run to the module on behalf of another module's display or
// export, which must not stop at a model the planner has not asked to see. The module's own displays
// calculate it again and show why it could not be calculated.
class HV_THeldBackFailures {
public:
  HV_THeldBackFailures();
  ~HV_THeldBackFailures();
  HV_THeldBackFailures(const HV_THeldBackFailures&) = delete;
  HV_THeldBackFailures& operator=(const HV_THeldBackFailures&) = delete;

private:
  bool was_;
};

// Infections and deaths averted by the vaccine projection q against the base projection b, with their
// running sums and the cumulative vaccination cost per infection and death averted, written into q; marks
// b as compared. Both must have been calculated.
void HVCompareProjections(uint8_t b, uint8_t q);
