#pragma once
// Test support for the family-planning data file: the engine's set-up (temporary folders, numbered
// dictionary, scripted presenter, the real module table) with helpers that save and load a slot, a slot
// filled in every field with values that have more than six decimals, and a comparison of two slots as the
// file restores them (to the six decimals written, in single precision).

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "modules/familyplanning/engine/tests/vk_engine_fixture.h"
#include "modules/familyplanning/file/vk_file.h"
#include "platform/core/text_file.h"

namespace vkfiletest {

using qmmoduletest::T;

// A value written with 6 decimals and read back in single precision.
inline ::testing::AssertionResult Restored(double read, double written) {
  const double tol = 5e-7 + std::fabs(written) * 1.2e-7;
  if (std::fabs(read - written) <= tol) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << read << " restored for " << written;
}

template <typename A>
::testing::AssertionResult AllRestored(const A& read, const A& written, const char* name) {
  for (size_t i = 0; i < read.Size(); ++i)
    if (auto r = Restored(read.Data()[i], written.Data()[i]); !r) return r << " in " << name << " at " << i;
  return ::testing::AssertionSuccess();
}

// Every value of an array from one running pattern: signs, integer parts and more than six decimals vary.
template <typename A>
void Pattern(A& a, int& seed) {
  for (size_t i = 0; i < a.Size(); ++i) {
    ++seed;
    a.Data()[i] = static_cast<typename std::remove_reference_t<decltype(a.Data()[0])>>(
        ((static_cast<long long>(seed) * 7919) % 200003) / 97.0 - 600.0 + 1.0 / 7.0);
  }
}

// The lines of a text with CR LF line ends, and lines joined again.
using testsupport::CrLfLines;
using testsupport::JoinCrLf;
// Index of the first line equal to `line` at or after `from`; the line count when there is none.
inline size_t Find(const std::vector<std::string>& lines, const std::string& line, size_t from = 0) {
  for (size_t i = from; i < lines.size(); ++i)
    if (lines[i] == line) return i;
  return lines.size();
}

// Two file texts are the same; otherwise the first line where they differ.
inline ::testing::AssertionResult SameText(const std::string& a, const std::string& b) {
  if (a == b) return ::testing::AssertionSuccess();
  const std::vector<std::string> la = CrLfLines(a), lb = CrLfLines(b);
  for (size_t i = 0; i < std::min(la.size(), lb.size()); ++i)
    if (la[i] != lb[i])
      return ::testing::AssertionFailure()
             << "line " << i + 1 << ": \"" << la[i] << "\" and \"" << lb[i] << "\"";
  return ::testing::AssertionFailure() << la.size() << " and " << lb.size() << " lines";
}

// A status bar that records, and that fails (as a full disk would) when the progress reaches failAt.
class ThrowingStatusSink : public GB_TRecordingStatusSink {
public:
  void SetProgress(int percent) override {
    GB_TRecordingStatusSink::SetProgress(percent);
    if (percent == failAt) throw plat::EInOutError("No space left on the device");
  }
  int failAt = -1;
};

class VKFileTest : public vktest::VKEngineTest {
protected:
  std::string Save(int p, const std::string& name) {
    WriteVKDataFile(p, Doc(name));
    return testsupport::ReadFileBytes(Doc(name));
  }
  // True when the file was refused (its message expected by the test).
  bool Load(int p, const std::string& name) { return ReadVKDataFile(p, Doc(name)); }
  // A file written anew (not rewritten in place, which the file system makes durable on closing: slow for
  // the thousand cuts of a file).
  void WriteDoc(const std::string& name, const std::string& bytes) {
    std::filesystem::remove(Doc(name));
    folders_->Root().WriteFile("documents/" + name, bytes);
  }
  // Slot p with options that differ from a new object's and every array filled from the pattern.
  static void FillEverything(int p) {
    TVKData& d = VKData(p);
    d.AgeGroupOption = 2;
    d.Goal = 3;
    d.AbortionOption = 2;
    d.NeedOption = 1;
    d.num_of_needs = 2;
    for (int m : {1, 2, 3, 4, 7, 9, 14}) d.Methods[m] = 1;
    d.num_of_sources = 10;
    for (int s = 1; s <= 10; ++s)
      d.Sources[s] = "Source " + std::to_string(s) + (s == 3 ? " (NGO, private)" : "");
    d.BudgetScale = 5;
    d.CalcCostRegression = true;
    d.ASFRInput_TFRGoal = 7;
    d.ProjectionValid = true;
    d.LegalAbortNeedTreat = 12.3456789f;
    d.WZCalibration = true;
    d.WZSurveyyear = 2010;
    d.WZSurveyYearTFR = 4.2512345678;
    d.EdVKSource = {"UN survey 2008", "", "  indented note"};
    d.EdGLSource = {"Programme plan"};
    int seed = 0;
    Pattern(d.MethodMix, seed), Pattern(d.SourceMix, seed), Pattern(d.effectiveness, seed);
    Pattern(d.UnitsPerCYP, seed), Pattern(d.AverageAge, seed), Pattern(d.DurationOfUse, seed);
    Pattern(d.CostPerUA, seed), Pattern(d.Fees, seed), Pattern(d.PercentInUnion, seed), Pattern(d.PPI, seed);
    Pattern(d.TAR, seed), Pattern(d.AbortionPercent, seed), Pattern(d.Sterility, seed);
    Pattern(d.prevalence, seed), Pattern(d.UnmetNeed, seed), Pattern(d.UnmetNeedReduction, seed);
    Pattern(d.WantedTFR, seed), Pattern(d.TFRdifference, seed), Pattern(d.AcceptanceRate, seed);
    Pattern(d.Budget, seed), Pattern(d.Expenditure_Proportion, seed), Pattern(d.UserGrowthRate, seed);
    Pattern(d.TraditionalGrowthRate, seed), Pattern(d.ChilSurvInputs, seed), Pattern(d.ECInputsSingle, seed);
    Pattern(d.ECInputsYears, seed), Pattern(d.ECOutputs, seed), Pattern(d.PACInputs, seed);
    Pattern(d.PACOutputs, seed), Pattern(d.LAMinsusceptible, seed), Pattern(d.AverageEffectiveness, seed);
    Pattern(d.MarriageIndex, seed), Pattern(d.PPIindex, seed), Pattern(d.AbortionIndex, seed);
    Pattern(d.SterilityIndex, seed), Pattern(d.PrevalenceIndex, seed), Pattern(d.TFR, seed);
    Pattern(d.WRA, seed), Pattern(d.MWRA, seed), Pattern(d.TF, seed), Pattern(d.DiscontinuationRate, seed);
    Pattern(d.MortalityRate, seed), Pattern(d.Users, seed), Pattern(d.Acceptors, seed);
    Pattern(d.GrowthRate, seed), Pattern(d.GrossCost, seed), Pattern(d.Revenue, seed),
        Pattern(d.NetCost, seed);
    Pattern(d.Commodities, seed), Pattern(d.Births, seed), Pattern(d.abortions, seed);
    Pattern(d.pregnancies, seed), Pattern(d.ChilSurvOutputs, seed);
    // The one double series holds what a single can, as after any read of a file (reals are read in
    // single precision).
    for (size_t i = 0; i < d.ECOutputs.Size(); ++i)
      d.ECOutputs.Data()[i] = static_cast<float>(d.ECOutputs.Data()[i]);
  }
};

}  // namespace vkfiletest
