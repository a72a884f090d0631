// A projection made from the country tables with every programme module beside another (File > New twice),
// calculated as the modules' displays calculate before they draw, and saved with it (File > Save all) holds
// its own family-planning configuration in its files: the pair opens together again (File > Open twice)
// and calculates what it calculated, and the projection opened alone calculates every module it calculated
// beside the other, to the same numbers, year by year, with the methods it had. Guadeloupe (the
// family-planning table lacks it, so no method is chosen in it) and India (it offers a method that Kenya
// does not) beside Kenya, and Kenya beside Guadeloupe. Whenever such a saved projection with family planning
// projected is opened again, the demography's total fertility is family planning's hand-over in every year,
// the final year too, before and after the calculation. One test per pair, so that ctest runs them side by
// side.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "modules/demography/engine/qm_accessors.h"
#include "modules/familyplanning/data/vk_accessors.h"
#include "modules/familyplanning/data/vk_slots.h"
#include "shell/core/projection_commands.h"
#include "shell/core/tests/module_results.h"
#include "shell/core/tests/programme_projections.h"

namespace {

using moduleresults::ExpectSameResults;
using moduleresults::ModuleResults;
using moduleresults::TModuleResults;

constexpr int kKenya = 404, kGuadeloupe = 312, kIndia = 356;

struct TPair {
  const char* first;
  int firstCode;
  const char* second;
  int secondCode;
};

class SavedBesideTest : public programmes::ProgrammeProjectionsTest,
                        public ::testing::WithParamInterface<TPair> {
protected:
  // Every module's displays calculate what they draw, family planning's first; answers the modules
  // calculated.
  std::vector<int> CalculateEveryModule() {
    familyPlanningAnswered_ = RunGBDisplayCalc(GB_ModFamilyPlanning);
    const bool demography = RunGBDisplayCalc(GB_ModDemography);
    std::vector<int> calculated;
    if (demography) calculated.push_back(GB_ModDemography);
    for (int m : programmes::kProgrammes)
      if (m == GB_ModFamilyPlanning ? familyPlanningAnswered_ : RunGBDisplayCalc(m)) calculated.push_back(m);
    EXPECT_TRUE(listener_.failed.empty()) << listener_.failed.front();
    listener_.failed.clear();
    return calculated;
  }

  static std::vector<int> Methods(int p) {
    std::vector<int> methods;
    for (int m = 1; m <= VK_MaxMethod; ++m)
      if (GetVKMethods(p, m)) methods.push_back(m);
    return methods;
  }

  // File > Open of the projection `name`.
  void Open(const std::string& name) {
    const int before = GetGBFinalProj();
    commands_.OpenProjection(File(name));
    ASSERT_EQ(GetGBFinalProj(), before + 1) << name;
  }

  // With family planning projected in p, the demography's total fertility is family planning's in every year.
  static void ExpectTheHandOver(int p, const std::string& when) {
    if (VKCountMethods(p) == 0) return;
    SCOPED_TRACE(when);
    ASSERT_EQ(GetVKFinalIndex(p), GetQMFinalIndex(p));
    for (int y = 1; y <= GetQMFinalIndex(p); ++y)
      EXPECT_EQ(GetQMTFR(p, y), GetVKTFR(p, 0, y)) << "year " << y;
  }

  TProjectionCommands commands_;
  bool familyPlanningAnswered_ = false;  // its display calculation, the last time every module calculated
};

TEST_P(SavedBesideTest, OpenedAloneItCalculatesWhatItCalculatedBesideTheOtherToTheSameNumbers) {
  const TPair& pair = GetParam();
  ASSERT_TRUE(New(pair.firstCode, 2020, 2040, pair.first));
  ASSERT_TRUE(New(pair.secondCode, 2020, 2040, pair.second));
  const std::vector<int> modules = CalculateEveryModule();
  EXPECT_EQ(modules.size(), 9u);
  const std::vector<int> methods = Methods(2);
  const TModuleResults made = ModuleResults(2);
  ASSERT_FALSE(made.empty());
  ASSERT_TRUE(SaveAllProjectionsChecked());
  CloseAllProjections();

  // The pair opened together again: the second projection is not refused and calculates as before.
  Open(pair.first);
  Open(pair.second);
  EXPECT_EQ(Methods(2), methods);
  ExpectTheHandOver(2, "the pair opened again");
  EXPECT_EQ(CalculateEveryModule(), modules);
  ExpectTheHandOver(2, "the pair calculated again");
  const TModuleResults together = ModuleResults(2);
  // The files keep the inputs to their decimals (family planning's to 6): what is calculated from them again
  // may differ from what was calculated before the save in the last figures.
  constexpr double kSaved = 1e-3;
  {
    SCOPED_TRACE("the pair opened again, to the pair as made");
    ExpectSameResults(together, made, kSaved);
  }
  CloseAllProjections();

  // The second projection alone.
  Open(pair.second);
  EXPECT_EQ(Methods(1), methods);
  ExpectTheHandOver(1, "opened alone");
  EXPECT_EQ(CalculateEveryModule(), modules);
  ExpectTheHandOver(1, "calculated alone");
  // Family planning answers for its displays also where no projection has a method: it then calculates
  // the demography through the run of every module that hands it something.
  EXPECT_TRUE(familyPlanningAnswered_);
  const TModuleResults alone = ModuleResults(1), expected = together, asMade = made;
  {
    SCOPED_TRACE("alone, to the pair opened again");
    ExpectSameResults(alone, expected, 1e-6);
  }
  {
    SCOPED_TRACE("alone, to the pair as made");
    ExpectSameResults(alone, asMade, kSaved);
  }
}

INSTANTIATE_TEST_SUITE_P(Pairs, SavedBesideTest,
                         ::testing::Values(TPair{"Kenya", kKenya, "Guadeloupe", kGuadeloupe},
                                           TPair{"Kenya", kKenya, "India", kIndia},
                                           TPair{"Guadeloupe", kGuadeloupe, "Kenya", kKenya}),
                         [](const ::testing::TestParamInfo<TPair>& info) {
                           return std::string(info.param.second) + "BesideThe" + info.param.first;
                         });

}  // namespace
