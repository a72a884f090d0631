// Every listed country, made from the country tables with every programme module the way File > New makes
// it (the projection manager's logic and the set-up form's, without widgets), and calculated module by
// module as the modules' displays calculate before they draw: alone 2020-2040 and 2000-2030, and as the
// second projection beside Kenya, the modules in a different order each time (child survival, which hands
// the demography its mortality, last or first). No module fails, and the demography ends calculated on its
// own inputs: births in every year, and its fertility as it was wherever family planning was not projected.
// Family planning is projected wherever methods are chosen: beside any country, Kenya's family planning and
// demography are what they are with Kenya alone, and the country's demography and child survival are what
// they are with the country alone, value by value. The planner is told that family planning is not projected
// only of the projections without a method, and once at most.
//
// The countries are taken in blocks, one test per block, so ctest runs the blocks side by side.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "framework/calc_log.h"
#include "framework/calc_news.h"
#include "framework/input_gap_note.h"
#include "framework/language.h"
#include "framework/router.h"
#include "framework/settings.h"
#include "modules/childsurvival/engine/cs_accessors.h"
#include "modules/demography/engine/qm_accessors.h"
#include "modules/demography/module/qm_calc.h"
#include "modules/familyplanning/data/vk_accessors.h"
#include "modules/familyplanning/data/vk_slots.h"
#include "shell/core/tests/programme_projections.h"
#include "testsupport/test_env.h"

namespace {

using programmes::T;

constexpr int kBlocks = 8;
constexpr int kKenya = 404;

// Indicators of projection p, year by year: the demography's total fertility and births, and family
// planning's fertility, women in union, users and pregnancies.
struct TIndicators {
  static constexpr const char* kNames[] = {"demography TFR", "births", "family-planning TFR",
                                           "women in union", "users",  "pregnancies"};
  std::vector<std::vector<double>> values;  // [indicator][year]
  explicit TIndicators(int p) : values(std::size(kNames)) {
    for (int y = 1; y <= GetQMFinalIndex(p); ++y) {
      const double v[] = {GetQMTFR(p, y),     GetQMBirths(p, y, 0, 0),   GetVKTFR(p, 0, y),
                          GetVKMWRA(p, 0, y), GetVKUsers(p, 0, 0, 0, y), GetVKpregnancies(p, 0, 0, y)};
      for (size_t i = 0; i < std::size(kNames); ++i) values[i].push_back(v[i]);
    }
  }
};

// Results of projection p that depend on its demography, year by year: births, deaths, population, life
// expectancy by sex, and child survival's deaths of children under five.
struct TResults {
  static constexpr const char* kNames[] = {"births",
                                           "deaths",
                                           "population",
                                           "male life expectancy",
                                           "female life expectancy",
                                           "child-survival deaths"};
  std::vector<std::vector<double>> values;  // [indicator][year]
  explicit TResults(int p) : values(std::size(kNames)) {
    for (int y = 1; y <= GetQMFinalIndex(p); ++y) {
      const double v[] = {GetQMBirths(p, y, 0, 0), GetQMDeaths(p, y, 0, 0), GetQMPop(p, y, 0, 0, 0),
                          GetQMLE(p, y, 1),        GetQMLE(p, y, 2),        GetCSDeaths(p, 0, y)};
      for (size_t i = 0; i < std::size(kNames); ++i) values[i].push_back(v[i]);
    }
  }
};

// The orders in which the modules' displays are opened: the Display menu's, child survival last, and the
// demography's pages read once more at the end; and child survival's first.
const std::vector<int> kMenuOrder = {
    GB_ModDemography, GB_ModFamilyPlanning, GB_ModAIDSImpact, GB_ModPMTCT,         GB_ModHIVVaccine,
    GB_ModPopImpact,  GB_ModSafeMotherhood, GB_ModAllocation, GB_ModChildSurvival, GB_ModDemography};
const std::vector<int> kChildSurvivalFirst = {GB_ModChildSurvival,  GB_ModFamilyPlanning, GB_ModAIDSImpact,
                                              GB_ModPMTCT,          GB_ModHIVVaccine,     GB_ModPopImpact,
                                              GB_ModSafeMotherhood, GB_ModAllocation,     GB_ModDemography};

class EveryCountryProgrammes : public programmes::ProgrammeProjectionsTest,
                               public ::testing::WithParamInterface<int> {
protected:
  // File > New of `code` with every programme module, named after its slot.
  bool New(int code, int first, int final) {
    return ProgrammeProjectionsTest::New(code, first, final, "P" + std::to_string(GetGBFinalProj() + 1));
  }

  // Every module's displays calculate what they draw, in the order given; what is wrong is added to `faults`.
  void CalculateEveryModule(const std::string& what, const std::vector<int>& order,
                            std::vector<std::string>& faults) {
    const int n = GetGBFinalProj();
    std::vector<std::vector<double>> tfr(static_cast<size_t>(n + 1));
    for (int p = 1; p <= n; ++p)
      for (int y = 1; y <= GetQMFinalIndex(p); ++y) tfr[static_cast<size_t>(p)].push_back(GetQMTFR(p, y));
    // Each answers whether its displays may draw; family planning also where no projection has a method (it
    // then calculates the demography of its run).
    for (int m : order)
      if (!RunGBDisplayCalc(m))
        faults.push_back(what + ": " + GetModuleName(m) + " not calculated for its displays");

    for (const std::string& f : listener_.failed) faults.push_back(what + ": failed " + f);
    const std::string log = GetGBCalcLogFName();
    if (std::filesystem::exists(log)) {
      faults.push_back(what + ": calculation log " + testsupport::ReadFileBytes(log));
      std::filesystem::remove(log);
    }
    for (int p = 1; p <= n; ++p) {
      const std::string proj = what + ", projection " + std::to_string(p);
      if (!GetQMProjectionValid(p)) {
        faults.push_back(proj + ": the demography is not calculated");
        continue;
      }
      for (int y = 1; y <= GetQMFinalIndex(p); ++y)
        if (!(GetQMBirths(p, y, 0, 0) > 0)) {
          faults.push_back(proj + ": no births in year " + std::to_string(y));
          break;
        }
      // Without family planning's projection the demography keeps the fertility it was given.
      if (VKCountMethods(p) == 0 || !VKData(p).ProjectionValid)
        for (int y = 1; y <= GetQMFinalIndex(p); ++y)
          if (GetQMTFR(p, y) != tfr[static_cast<size_t>(p)][static_cast<size_t>(y - 1)]) {
            faults.push_back(proj + ": fertility changed in year " + std::to_string(y));
            break;
          }
    }
    // Family planning is projected wherever a method is chosen, and the demography takes its fertility.
    std::string withoutMethods;
    for (int p = 1; p <= n; ++p) {
      if (VKCountMethods(p) == 0) {
        withoutMethods += (withoutMethods.empty() ? "" : ", ") + GetGBPrjName(p);
        continue;
      }
      const std::string proj = what + ", projection " + std::to_string(p);
      if (!VKData(p).ProjectionValid) faults.push_back(proj + ": family planning is not calculated");
      for (int y = 1; y <= GetQMFinalIndex(p); ++y)
        if (GetQMTFR(p, y) != GetVKTFR(p, 0, y)) {
          faults.push_back(proj + ": the demography's fertility is not family planning's in year " +
                           std::to_string(y));
          break;
        }
    }
    // Said: that the family-planning table lacks the country, and that family planning is not projected in
    // the projections without a method, which are named, with where methods are chosen (beside another
    // projection: once it is closed). Nothing else.
    const std::string notProjected =
        T(5309) + " " + withoutMethods + ". " + T(n > 1 ? 5441 : 5310) + " " + GBEditPath({1404, 585}) + ".";
    for (const std::string& s : presenter_.said)
      if (s.find(T(1810)) == std::string::npos && (withoutMethods.empty() || s != notProjected))
        faults.push_back(what + ": said " + s);
    toldNotProjected_ = std::count(presenter_.said.begin(), presenter_.said.end(), notProjected);
    if (toldNotProjected_ > 1) faults.push_back(what + ": said more than once " + notProjected);
    listener_.failed.clear();
    presenter_.said.clear();
  }

  // Faults where projection p's indicators differ from `expected`, beyond the relative tolerance given: the
  // first year of each that differs.
  template <class R>
  static void Compare(const std::string& what, const R& expected, int p, std::vector<std::string>& faults,
                      double tolerance = 0) {
    const R got(p);
    for (size_t i = 0; i < std::size(R::kNames); ++i)
      for (size_t y = 0; y < std::max(expected.values[i].size(), got.values[i].size()); ++y) {
        const double e = y < expected.values[i].size() ? expected.values[i][y] : -1;
        const double g = y < got.values[i].size() ? got.values[i][y] : -1;
        if (std::abs(e - g) > tolerance * std::abs(e)) {
          faults.push_back(what + ": " + R::kNames[i] + " in year " + std::to_string(y + 1) + " is " +
                           std::to_string(g) + ", alone " + std::to_string(e));
          break;
        }
      }
  }

  // How often the last CalculateEveryModule said that family planning is not projected.
  std::ptrdiff_t toldNotProjected_ = 0;
};

std::vector<int> ListedCountries() {
  TWzformModel form(0);
  return form.ItemCodes;
}

TEST_P(EveryCountryProgrammes, CalculatesAloneAndBesideAnotherWithoutAFailure) {
  const std::vector<int> codes = ListedCountries();
  ASSERT_GE(codes.size(), 200u);
  const size_t from = codes.size() * static_cast<size_t>(GetParam()) / kBlocks;
  const size_t to = codes.size() * static_cast<size_t>(GetParam() + 1) / kBlocks;
  std::vector<std::string> faults;
  // Kenya alone, with family planning projected, as it must stay beside every other country.
  ASSERT_TRUE(New(kKenya, 2020, 2040));
  ASSERT_GT(VKCountMethods(1), 0);
  CalculateEveryModule("Kenya alone 2020-2040", kMenuOrder, faults);
  const TIndicators kenya(1);
  CloseAllProjections();
  for (size_t i = from; i < to; ++i) {
    const int code = codes[i];
    const std::string c = std::to_string(code);
    struct Case {
      std::string what;
      int first, final;
      bool besideKenya;
      const std::vector<int>& order;
    } cases[] = {{c + " alone 2020-2040", 2020, 2040, false, kMenuOrder},
                 {c + " alone 2000-2030", 2000, 2030, false, kChildSurvivalFirst},
                 {c + " beside Kenya 2020-2040", 2020, 2040, true, kChildSurvivalFirst}};
    std::unique_ptr<TResults> alone;
    for (const Case& k : cases) {
      if (k.besideKenya && !New(kKenya, k.first, k.final)) faults.push_back(k.what + ": Kenya not made");
      if (!New(code, k.first, k.final)) {
        faults.push_back(k.what + ": not made");
      } else {
        CalculateEveryModule(k.what, k.order, faults);
        const int p = GetGBFinalProj();
        if (k.besideKenya) {
          Compare(k.what + ", Kenya", kenya, 1, faults);
          // Every forced run of the demography calculates child survival again, which moves the life
          // expectancy it hands over to its baseline's child mortality once more: so the orders of the
          // displays, which force a different number of runs, agree to the precision of the values the
          // demography holds as 4-byte floats, not to the last bit.
          if (alone) Compare(k.what, *alone, p, faults, 1e-6);
        } else if (k.first == 2020) {
          alone = std::make_unique<TResults>(p);
        }
      }
      CloseAllProjections();
      listener_.failed.clear();
      presenter_.said.clear();
    }
  }
  std::string all;
  for (const std::string& f : faults) all += f + "\n";
  EXPECT_TRUE(faults.empty()) << faults.size() << " faults:\n" << all;
}

INSTANTIATE_TEST_SUITE_P(Blocks, EveryCountryProgrammes, ::testing::Range(0, kBlocks));

class OneCountryProgrammes : public EveryCountryProgrammes {};

// Guadeloupe has no family-planning figures. Alone with every programme module, its modules' displays opened
// in the Display menu's order: child survival hands the demography its mortality, and the demography ends as
// its inputs, calculated afresh, give it. The planner is told once that family planning is not projected.
TEST_F(OneCountryProgrammes, ADemographyChangedByAnotherModuleIsCalculatedOnItsNewInputs) {
  constexpr int kGuadeloupe = 312;
  ASSERT_TRUE(New(kGuadeloupe, 2020, 2040));
  ASSERT_EQ(VKCountMethods(1), 0);
  const double lifeExpectancy = GetQMLE(1, 1, 2);
  std::vector<std::string> faults;
  CalculateEveryModule("Guadeloupe alone", kMenuOrder, faults);
  EXPECT_EQ(toldNotProjected_, 1);
  // Child survival did hand its mortality over.
  EXPECT_NE(GetQMLE(1, 1, 2), lifeExpectancy);
  const TResults shown(1);
  ASSERT_TRUE(QMCalcProjections(1));
  Compare("Guadeloupe calculated afresh", shown, 1, faults);
  std::string all;
  for (const std::string& f : faults) all += f + "\n";
  EXPECT_TRUE(faults.empty()) << all;
}

}  // namespace
