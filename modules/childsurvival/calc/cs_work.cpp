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

// Gives the array the bounds (low/high pairs per dimension). Storage of the same bounds is kept as it is;
// other bounds start with every cell 0.
template <size_t R, typename... I>
void Size(TCSArray<R>& a, I... b) {
  static_assert(sizeof...(I) == 2 * R, "bounds come in pairs");
  const std::array<int, 2 * R> v{static_cast<int>(b)...};
  std::array<plat::Bounds, R> bounds{};
  bool same = a.Size() > 0;
  for (size_t d = 0; d < R; ++d) {
    bounds[d] = plat::Bounds{v[2 * d], v[2 * d + 1]};
    same = same && a.Low(d) == bounds[d].low && a.High(d) == bounds[d].high;
  }
  if (!same) a.Resize(bounds, 0.0);
}

// Cells (lead..., first..last) set to 0.
template <size_t R, typename... I>
void ZeroRun(TCSArray<R>& a, int first, int last, I... lead) {
  const plat::ArrayRow<double> row = a.Row(first, last, lead...);
  for (int y = first; y <= last; ++y) row[y] = 0;
}

bool Combined(const TCSIntervInfo& info) {
  return info.DelivType >= 1 && info.DelivType <= 6;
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
}

// Which cells a step reads before one writes them, array by array (the years b..F, age groups 1..5 unless
// said otherwise):
// - EffEfficacy: CSCalcEffEfficacy writes every intervention, cause, age group and year; only the later
//   exposure and deaths-averted steps read it. Nothing to clear.
// - ExposureRisk: CSCalcExposureRisk writes its nine combinations only; the deaths-averted step reads the
//   share among the exposed (plane 2) of every intervention flagged for exposure, for the four nutrition
//   causes. Those rows are cleared.
// - InterAvertedFrac: CSCalcAvertedFractions writes the rows of every intervention of delivery type 1..6;
//   CSAttributeAverted reads those and also the rows of 12, 23, 39, 41, 45-49 and 52 whatever their type.
//   The rows of the interventions not of type 1..6 are cleared.
// - AvertedByInterv: CSAttributeAverted writes the rows of the interventions of type 1..6 and of those
//   whose pathway it moves; the results read every intervention's rows. The rows of the interventions not
//   of type 1..6 are cleared.
// - TypeAvertedSum: its own step clears it before adding to it.
// - VaccEffAtCov: CSCalcVaccEffAtCov writes the rows of the vaccine of every intervention flagged as one;
//   the deaths-averted step reads only those. Nothing to clear.
// - MatInterAvertedFrac: CSCalcMatAverted writes the rows of the maternal interventions but 29 and 30;
//   CSAttributeMatAverted reads every intervention's rows. The other rows are cleared.
// - MatAvertedByInterv: CSAttributeMatAverted writes every intervention, cause and year before the
//   maternal results read it. Nothing to clear.
// - Every other array is small and cleared in full (SeqAvertedFrac to 1: the sequential results take it
//   over every age group and year).
void TCSWork::Reset() {
  auto zero = [](auto&... arrays) { (arrays.Fill(0), ...); };
  zero(CovDiff45, BFPrevAfter, IUGRPathShare, WastingMortRed, StuntingMortRed, StuntRedIUGR, StuntRed4243,
       StuntRed52, StuntRedDiar, StuntCarry, DiarIncFactor, BFDiarrRisk, BFRiskTable, IUGRRiskTable,
       StuntShareIUGR, StuntShareIUGRCarry, StuntShareDiar, StuntShareDiarCarry, StuntShare44, StuntShare52,
       StuntShare39, StuntShare44Carry, StuntShare52Carry, StuntShare39Carry, BaseCurveTable, BaseAgeMort,
       YearCurveQ, AgeMortRed, DeathShareByAge, DeathShareBySingleAge, MatAvertedSum, MatAvertedFrac,
       AbortionRed, AidsDeathsAverted);
  SeqAvertedFrac.Fill(1);
  if (b < ExposureRisk.Low(4) || F > ExposureRisk.High(4)) {
    // Years beyond the arrays fail the steps; until then everything is as it started.
    zero(ExposureRisk, InterAvertedFrac, AvertedByInterv, VaccEffAtCov, MatInterAvertedFrac,
         MatAvertedByInterv);
    return;
  }
  for (int iv = 1; iv <= CS_NumInterventions; ++iv) {
    const TCSIntervInfo& info = Interv[iv];
    if (!info.Maternal || iv == 29 || iv == 30)
      for (int mc = 1; mc <= CS_NumMatCauses; ++mc) ZeroRun(MatInterAvertedFrac, b, F, iv, mc);
    for (int a = 1; a <= 5; ++a) {
      if (info.Exposure)
        for (int c : {8, 9, 11, 12}) ZeroRun(ExposureRisk, b, F, 2, iv, c, a);
      if (!Combined(info))
        for (int c = 1; c <= CS_NumCauses; ++c) {
          ZeroRun(InterAvertedFrac, b, F, iv, c, a);
          ZeroRun(AvertedByInterv, b, F, iv, c, a);
        }
    }
  }
}

void TCSWork::ClearAll() {
  ForEachArray([](auto& a) { a.Fill(0); });
  SeqAvertedFrac.Fill(1);
}
