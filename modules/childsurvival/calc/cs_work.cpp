#include "modules/childsurvival/calc/cs_work.h"

#include <algorithm>
#include <array>
#include <memory>

#include "modules/healthsystem/interventionlist/iv_data.h"

namespace {

// The storage the last calculation of this thread left.
thread_local std::unique_ptr<TCSWorkArrays> SpareArrays;

TCSWorkArrays TakeSpareArrays() {
  if (!SpareArrays) return {};
  TCSWorkArrays arrays = std::move(*SpareArrays);
  SpareArrays.reset();
  return arrays;
}

// Gives the array the bounds (low/high pairs per dimension), all zero, in the storage it has when that is
// large enough.
template <size_t R, typename... I>
void Size(TCSArray<R>& a, I... b) {
  static_assert(sizeof...(I) == 2 * R, "bounds come in pairs");
  const std::array<int, 2 * R> v{static_cast<int>(b)...};
  std::array<plat::Bounds, R> bounds{};
  for (size_t d = 0; d < R; ++d) bounds[d] = plat::Bounds{v[2 * d], v[2 * d + 1]};
  a.Resize(bounds, 0.0);
}

}  // namespace

TCSWork::~TCSWork() {
  SpareArrays = std::make_unique<TCSWorkArrays>(std::move(static_cast<TCSWorkArrays&>(*this)));
}

TCSWork::TCSWork(int P_)
    : TCSWorkArrays(TakeSpareArrays()), P(P_), D(CSData(P_)), b(D.CovBYIndex), F(D.FinalIndex) {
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
  Size(EffEfficacy, 1, T, 1, C, 0, 5, 1, Y);
  Size(ExposureRisk, 1, 2, 1, T, 1, C, 0, 5, 1, Y);
  Size(VaccEffAtCov, 1, 8, 1, C, 0, 5, 1, Y);
  Size(CovDiff45, 0, 5, 1, Y);
  Size(BFPrevAfter, 1, 4, 0, 5, 1, Y);
  Size(IUGRPathShare, 1, 4, 1, Y);
  Size(WastingMortRed, 1, C, 0, 5, 1, Y);
  Size(StuntingMortRed, 1, C, 0, 5, 1, Y);
  for (auto* a : {&StuntRedIUGR, &StuntRed4243, &StuntRed52, &StuntRedDiar, &StuntCarry, &BFDiarrRisk,
                  &StuntShare44, &StuntShare52, &StuntShare39, &StuntShare44Carry, &StuntShare52Carry,
                  &StuntShare39Carry, &DeathShareByAge})
    Size(*a, 0, 5, 1, Y);
  Size(DiarIncFactor, 0, 5, 0, 5, 1, Y);
  Size(BFRiskTable, 1, C, 1, 2, 1, 4, 0, 5);
  Size(IUGRRiskTable, 1, C, 1, 2);
  Size(StuntShareIUGR, 1, 4, 0, 5, 1, Y);
  Size(StuntShareIUGRCarry, 1, 4, 0, 5, 1, Y);
  Size(StuntShareDiar, 1, 5, 0, 5, 1, Y);
  Size(StuntShareDiarCarry, 1, 5, 0, 5, 1, Y);
  Size(InterAvertedFrac, 1, T, 1, C, 0, 5, 1, Y);
  Size(TypeAvertedSum, 0, 6, 1, C, 0, 5, 1, Y);
  Size(SeqAvertedFrac, 0, 6, 1, C, 0, 5, 1, Y);
  Size(AvertedByInterv, 1, T, 1, C, 0, 5, 1, Y);
  Size(BaseCurveTable, 1, 3, 1, 4);
  Size(BaseAgeMort, 1, 5);
  Size(YearCurveQ, 1, 10, 1, Y);
  Size(AgeMortRed, 1, 3, 0, 5, 1, Y);
  Size(DeathShareBySingleAge, 0, 4, 1, Y);
  Size(MatInterAvertedFrac, 1, T, 1, M, 1, Y);
  Size(MatAvertedSum, 1, M, 1, Y);
  Size(MatAvertedFrac, 1, M, 1, Y);
  Size(MatAvertedByInterv, 1, T, 1, M, 1, Y);
  Size(AbortionRed, 1, Y);
  Size(AidsDeathsAverted, 0, 3, 0, 5, 1, Y);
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
