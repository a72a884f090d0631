#include "modules/childsurvival/calc/cs_work.h"

#include <algorithm>

#include "modules/healthsystem/interventionlist/iv_data.h"

TCSWork::TCSWork(int P_) : P(P_), D(CSData(P_)), b(D.CovBYIndex), F(D.FinalIndex) {
  for (int iv = 1; iv <= CS_NumInterventions; ++iv) {
    TIVRecord r;
    GetIVRec(P, iv, r);
    TCSIntervInfo& info = Interv[iv];
    info.DelivType = r.DelivType;
    info.Exposure = r.ListSet.Contains(IV_ListExposure);
    info.Vaccine = r.AttrSet.Contains(IV_AttrVaccine);
    info.Maternal = r.ListSet.Contains(IV_ListMaternal);
    info.RankCoverage = r.ListSet.Contains(IV_ListRankCoverage);
    info.RankDeaths = r.AttrSet.Contains(IV_AttrNoCoverage);
    info.StringID = r.StringID;
  }
  // Every year the steps touch, and the base year even when it lies beyond the final year.
  const int Y = std::clamp(std::max(F, b), 1, CS_MaxYearIdx);
  const int T = CS_NumInterventions, C = CS_NumCauses, M = CS_NumMatCauses;
  EffEfficacy = CSArray<double>(1, T, 1, C, 0, 5, 1, Y);
  ExposureRisk = CSArray<double>(1, 2, 1, T, 1, C, 0, 5, 1, Y);
  VaccEffAtCov = CSArray<double>(1, 8, 1, C, 0, 5, 1, Y);
  CovDiff45 = CSArray<double>(0, 5, 1, Y);
  BFPrevAfter = CSArray<double>(1, 4, 0, 5, 1, Y);
  IUGRPathShare = CSArray<double>(1, 4, 1, Y);
  WastingMortRed = CSArray<double>(1, C, 0, 5, 1, Y);
  StuntingMortRed = CSArray<double>(1, C, 0, 5, 1, Y);
  for (auto* a : {&StuntRedIUGR, &StuntRed4243, &StuntRed52, &StuntRedDiar, &StuntCarry, &BFDiarrRisk,
                  &StuntShare44, &StuntShare52, &StuntShare39, &StuntShare44Carry, &StuntShare52Carry,
                  &StuntShare39Carry, &DeathShareByAge})
    *a = CSArray<double>(0, 5, 1, Y);
  DiarIncFactor = CSArray<double>(0, 5, 0, 5, 1, Y);
  BFRiskTable = CSArray<double>(1, C, 1, 2, 1, 4, 0, 5);
  IUGRRiskTable = CSArray<double>(1, C, 1, 2);
  StuntShareIUGR = CSArray<double>(1, 4, 0, 5, 1, Y);
  StuntShareIUGRCarry = CSArray<double>(1, 4, 0, 5, 1, Y);
  StuntShareDiar = CSArray<double>(1, 5, 0, 5, 1, Y);
  StuntShareDiarCarry = CSArray<double>(1, 5, 0, 5, 1, Y);
  InterAvertedFrac = CSArray<double>(1, T, 1, C, 0, 5, 1, Y);
  TypeAvertedSum = CSArray<double>(0, 6, 1, C, 0, 5, 1, Y);
  SeqAvertedFrac = CSArray<double>(0, 6, 1, C, 0, 5, 1, Y);
  AvertedByInterv = CSArray<double>(1, T, 1, C, 0, 5, 1, Y);
  BaseCurveTable = CSArray<double>(1, 3, 1, 4);
  BaseAgeMort = CSArray<double>(1, 5);
  YearCurveQ = CSArray<double>(1, 10, 1, Y);
  AgeMortRed = CSArray<double>(1, 3, 0, 5, 1, Y);
  DeathShareBySingleAge = CSArray<double>(0, 4, 1, Y);
  MatInterAvertedFrac = CSArray<double>(1, T, 1, M, 1, Y);
  MatAvertedSum = CSArray<double>(1, M, 1, Y);
  MatAvertedFrac = CSArray<double>(1, M, 1, Y);
  MatAvertedByInterv = CSArray<double>(1, T, 1, M, 1, Y);
  AbortionRed = CSArray<double>(1, Y);
  AidsDeathsAverted = CSArray<double>(0, 3, 0, 5, 1, Y);
  SeqAvertedFrac.Fill(1);
}

void TCSWork::Reset() {
  auto zero = [](auto&... arrays) { (arrays.Fill(0), ...); };
  zero(EffEfficacy, ExposureRisk, VaccEffAtCov, CovDiff45, BFPrevAfter, IUGRPathShare, WastingMortRed,
       StuntingMortRed, StuntRedIUGR, StuntRed4243, StuntRed52, StuntRedDiar, StuntCarry, DiarIncFactor,
       BFDiarrRisk, BFRiskTable, IUGRRiskTable, StuntShareIUGR, StuntShareIUGRCarry, StuntShareDiar,
       StuntShareDiarCarry, StuntShare44, StuntShare52, StuntShare39, StuntShare44Carry, StuntShare52Carry,
       StuntShare39Carry, InterAvertedFrac, TypeAvertedSum, AvertedByInterv, BaseCurveTable, BaseAgeMort,
       YearCurveQ, AgeMortRed, DeathShareByAge, DeathShareBySingleAge, MatInterAvertedFrac, MatAvertedSum,
       MatAvertedFrac, MatAvertedByInterv, AbortionRed, AidsDeathsAverted);
  SeqAvertedFrac.Fill(1);
}
