#include "modules/familyplanning/engine/vk_calc.h"

#include <algorithm>
#include <exception>
#include <vector>

#include "framework/calc_log.h"
#include "framework/calc_news.h"
#include "framework/dialogs.h"
#include "framework/gb_types.h"
#include "framework/input_gap_note.h"
#include "framework/language.h"
#include "framework/router.h"
#include "framework/settings.h"
#include "modules/familyplanning/data/vk_definitions.h"
#include "modules/familyplanning/data/vk_not_projected.h"
#include "modules/familyplanning/data/vk_slots.h"
#include "modules/familyplanning/engine/vk_fertility.h"
#include "modules/familyplanning/engine/vk_links.h"
#include "modules/familyplanning/engine/vk_outcomes.h"
#include "modules/familyplanning/engine/vk_services.h"
#include "platform/core/finite.h"
#include "platform/core/fpu.h"

namespace {

// Family planning is in the set of running calculations for as long as its driver runs.
class RunningMark {
public:
  RunningMark() { SetGBModuleCalcBit(GB_ModFamilyPlanning, true); }
  ~RunningMark() { SetGBModuleCalcBit(GB_ModFamilyPlanning, false); }
  RunningMark(const RunningMark&) = delete;
  RunningMark& operator=(const RunningMark&) = delete;
};

// Ends the step with the calculation error when it raised a floating-point fault.
void Checkpoint() {
  plat::CheckFpFaults(GetStr(782));
}

void FertilitySide(int b) {
  // Results being replaced are not valid until every step of the projection has succeeded.
  VKData(b).ProjectionValid = false;
  CalcVKECIndex(b);
  if (VKData(b).Goal == 3) ProjectVKUnmetNeed(b);
  CalcVKProximateDeterminants(b);
  Checkpoint();
  CopyVKTFRToQM(b);
  if (VKData(b).AgeGroupOption == 2) CopyVKASFRToQM(b);
}

void ServiceSide(int d) {
  CopyQMBirthsToVK(d);
  CopyQMWRAToVK(d);
  CalcVKMWRA(d);
  CalcVKUsersAndCosts(d);
  CalcVKGrowthRates(d);
  Checkpoint();
  CalcVKPostAbortionCare(d);
  CalcVKChildSurvival(d);
  CalcVKECOutputs(d);
  Checkpoint();
  VKData(d).ProjectionValid = true;
}

// A failed calculation may have left infinities or values that are not numbers in projection p's data: they
// are set to 0, so a save after the failure still works. The results stay marked as not calculated. Every
// real of the data object is looked at, inputs too: a value that is not finite is wrong wherever it stands.
void ClearNonFiniteValues(int p) {
  if (p < 1 || p > GB_MaxProjections || !VKDataPresent(p)) return;
  TVKData& d = VKData(p);
  plat::ClearNonFinite(
      d.MethodMix, d.SourceMix, d.effectiveness, d.UnitsPerCYP, d.AverageAge, d.DurationOfUse, d.CostPerUA,
      d.Fees, d.PercentInUnion, d.PPI, d.TAR, d.AbortionPercent, d.Sterility, d.prevalence, d.UnmetNeed,
      d.UnmetNeedReduction, d.WantedTFR, d.TFRdifference, d.AcceptanceRate, d.Budget,
      d.Expenditure_Proportion, d.UserGrowthRate, d.TraditionalGrowthRate, d.ChilSurvInputs, d.ECInputsSingle,
      d.ECInputsYears, d.ECOutputs, d.PACInputs, d.LegalAbortNeedTreat, d.PACOutputs, d.LAMinsusceptible,
      d.WZSurveyYearTFR, d.AverageEffectiveness, d.MarriageIndex, d.PPIindex, d.AbortionIndex,
      d.SterilityIndex, d.PrevalenceIndex, d.TFR, d.WRA, d.MWRA, d.TF, d.DiscontinuationRate, d.MortalityRate,
      d.Users, d.Acceptors, d.GrowthRate, d.GrossCost, d.Revenue, d.NetCost, d.Commodities, d.Births,
      d.abortions, d.pregnancies, d.ChilSurvOutputs);
}

// Family planning without any method has nothing entered to project (its editors open only once methods
// are chosen), as in a projection of a country the country tables have no family-planning figures for:
// projected from empty inputs it would hand the demography a fertility of nothing. Such a projection is left
// out of the run: its demography keeps its own fertility, and its family-planning results stay as they are.
// The other projections of the run are projected as usual. Answers the projections first..last to project.
//
// The planner is told, as information, which projections are left out and where methods are chosen: once
// for each projection, which then counts as calculated (it has nothing to calculate) until its inputs change,
// so that the next run, and every display or other module that makes its results current, does not say it
// again, whatever else is open. The projections are named by their titles, as the pages and the window's
// caption name them.
std::vector<int> ProjectionsSetUp(int first, int last) {
  std::vector<int> projected, leftOut;
  for (int b = first; b <= last; ++b) (VKProjected(b) ? projected : leftOut).push_back(b);
  std::erase_if(leftOut, [](int b) { return VKData(b).ProjectionValid; });
  if (leftOut.empty()) return projected;
  GBMessageDlg(VKNotProjectedText(leftOut), GetStr(1494), GB_mkOk);
  for (int b : leftOut) VKData(b).ProjectionValid = true;
  return projected;
}

// A failure of a step of one projection is that projection's. A step of every projection of the run at once
// (the demography's recalculation) fails every projection the run projects, and none it left out.
void ReportFailure(int failing, uint8_t p, int first, int last, const std::vector<int>& projected,
                   const std::string& text) {
  const std::exception_ptr cause = std::current_exception();
  if (failing != 0 || static_cast<int>(projected.size()) == last - first + 1) {
    ReportGBCalcFailure(GB_ModFamilyPlanning, failing != 0 ? failing : p, cause, text, GetStr(1360));
    return;
  }
  // The message names every projection the step failed.
  ReportGBCalcFailure(GB_ModFamilyPlanning, projected, cause, text, GetStr(1360));
}

// Asked also when a demography display hands its run to family planning: the caption names the module the
// question is about.
bool AskYes(const std::string& text) {
  return GBMessageDlg(text, GetModuleName(GB_ModFamilyPlanning), GB_mkYesNo) == GB_mrYes;
}

}  // namespace

bool VKCheckInputs() {
  const int n = VKCountProjections();
  if (n == 0) return true;
  bool zeroMix = false;
  for (int c = 1; c <= n && !zeroMix; ++c) {
    const TVKData& d = VKData(c);
    // A projection without any method is left out of the run (ProjectionsSetUp): it has no mix to question.
    if (!VKProjected(c)) continue;
    // The mixes the projection has: by age group or of all ages, by need or of all women, as it works (each
    // projection has its own configuration).
    const bool byAge = d.AgeGroupOption != 1;
    const bool needs = VKNeedOptionActive(c);
    for (int a = byAge ? 1 : 0; a <= (byAge ? 7 : 0); ++a)
      for (int k = needs ? 1 : 0; k <= (needs ? 2 : 0); ++k)
        for (int y = 1; y <= d.FinalIndex; ++y) {
          double sum = 0;
          for (int m = 1; m <= VK_MaxMethod; ++m)
            if (d.Methods[m]) sum += d.MethodMix(a, m, k, y);
          if (sum == 0) zeroMix = true;
        }
  }
  if (zeroMix && !AskYes(GetStr(783))) return false;

  // Every offered method without a source in some year, of every projection, each named once.
  std::vector<int> failing;
  for (int c = 1; c <= n; ++c)
    for (int m : VKMethodsWithoutSource(c, VKData(c).SourceMix))
      if (std::find(failing.begin(), failing.end(), m) == failing.end()) failing.push_back(m);
  if (failing.empty()) return true;
  std::sort(failing.begin(), failing.end());
  return AskYes(GetStr(4971) + " " + VKMethodNames(failing) + ". " + GetStr(4972));
}

std::vector<int> VKMethodsWithoutSource(int p, const VK_TMethodSourceYearArray& SourceMix) {
  const TVKData& d = VKData(p);
  std::vector<int> methods;
  for (int m = 1; m <= VK_MaxMethod; ++m) {
    if (!d.Methods[m]) continue;
    for (int y = 1; y <= d.FinalIndex; ++y) {
      double sum = 0;
      for (int s = 1; s <= d.num_of_sources; ++s) sum += SourceMix(m, s, y);
      if (sum == 0) {
        methods.push_back(m);
        break;
      }
    }
  }
  return methods;
}

std::string VKMethodNames(const std::vector<int>& Methods) {
  std::string names;
  for (int m : Methods) {
    std::string name;
    GetVKMethodDefaultName(m, name);
    names += (names.empty() ? "" : ", ") + name;
  }
  return names;
}

double VKPrevalenceCountedBySource(int p, const VK_TMethodMixArray& MethodMix,
                                   const VK_TMethodSourceYearArray& SourceMix, int y) {
  const TVKData& d = VKData(p);
  double counted = 0;
  for (int m = 1; m <= VK_MaxMethod; ++m) {
    if (!d.Methods[m]) continue;
    double sources = 0;
    for (int s = 1; s <= d.num_of_sources; ++s) sources += SourceMix(m, s, y);
    counted += MethodMix(0, m, 0, y) / 100.0 * sources / 100.0;
  }
  return d.prevalence(0, 0, y) * counted;
}

bool VKCalcDriver(bool force, uint8_t p) {
  GB_TCalcRun calculation(force);
  RunningMark running;
  RestoreGBFPUMask();
  if (!force) {
    if (VKAllProjectionsValid() && VKQMAllProjectionsValid()) return true;
    if (!GBMayRecalculate()) return true;
  }
  // p alone, or every projection (all open projections have family planning when projection 1 has it).
  const int first = p != 0 ? p : 1;
  const int last = p != 0 ? p : VKCountProjections();
  const std::vector<int> projected = ProjectionsSetUp(first, last);
  // Nothing to project: the run is the demography's alone, on the fertility it has. It is calculated here as
  // in a run that projects some projections, so that a run handed over by the demography, forced or not,
  // calculates it.
  if (projected.empty()) return VKCalcDemography(p);
  if (!VKCheckInputs()) return false;

  std::vector<bool> wasValid(static_cast<size_t>(last + 1), false);
  // The fertility the demography has before the run: a run that fails leaves it so.
  std::vector<VK_TQMFertility> fertility(static_cast<size_t>(last + 1));
  for (int b : projected) {
    wasValid[static_cast<size_t>(b)] = VKData(b).ProjectionValid;
    fertility[static_cast<size_t>(b)] = GetVKQMFertility(b);
  }

  GB_TStatusScope busy(GetStr(584), true);
  bool result = false;
  // A failure belongs to the projection whose step failed (0: a step of every projection at once).
  int failing = 0;
  std::vector<bool> done(static_cast<size_t>(last + 1), false);
  bool demographyCalculated = false;
  try {
    for (int b : projected) {
      failing = b;
      FertilitySide(b);
    }
    failing = 0;
    demographyCalculated = true;
    // The demography of every projection of the run, those left out on their own fertility.
    result = VKCalcDemography(p);
    // A fault of the demography's own calculation has been reported by it.
    plat::ClearFpFaults();
    if (result)
      for (int d : projected) {
        failing = d;
        ServiceSide(d);
        done[static_cast<size_t>(d)] = true;
      }
  } catch (const VK_ELamMixInvalid& e) {
    ReportFailure(failing, p, first, last, projected, e.Message());
    result = false;
  } catch (...) {
    ReportFailure(failing, p, first, last, projected, GetStr(782));
    result = false;
  }
  if (!result)
    for (int b : projected) {
      ClearNonFiniteValues(b);
      // A projection the run did not finish keeps the fertility its demography had; results the demography
      // calculated on the fertility of the failed run are to be calculated again.
      if (!done[static_cast<size_t>(b)])
        RestoreVKQMFertility(b, fertility[static_cast<size_t>(b)], demographyCalculated);
    }
  // The projections calculated before a failure keep their new results.
  for (int d : projected)
    if (done[static_cast<size_t>(d)])
      NoteGBCalculated(GB_ModFamilyPlanning, d, wasValid[static_cast<size_t>(d)]);
  return result;
}
