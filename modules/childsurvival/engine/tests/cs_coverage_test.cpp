// Derived coverage, moving coverage between age groups, coverage targets, cause shares and the links.

#include "modules/childsurvival/engine/cs_coverage.h"

#include <map>

#include "modules/childsurvival/engine/cs_causes.h"
#include "modules/childsurvival/engine/cs_links.h"
#include "modules/childsurvival/engine/tests/cs_fixture.h"
#include "modules/demography/engine/qm_accessors.h"
#include "platform/core/errors.h"
#include "testsupport/reference_fixture.h"

namespace cstest {
namespace {

plat::ArrayN<double, 1> Cov() {
  return CSArray<double>(1, CS_NumInterventions);
}

// At a band edge the derived share is the band rule's own value there; between edges the multiplier runs
// straight to the next band's, so nothing jumps (39.9 gives 19.92 where the step rule gave 7.98).
TEST(CSCalcCovFromInputs, Option1DerivesSyphilisFromAntenatalCare) {
  const std::pair<double, double> cases[] = {{40, 20}, {95, 95}, {75, 60}, {20, 7}, {100, 100}};
  for (const auto& [anc, expected] : cases) {
    auto c = Cov();
    c[11] = anc;
    CSCalcCovFromInputs(1, c, {1});
    EXPECT_NEAR(c[12], expected, 1e-12) << anc;
  }
}

TEST(CSCalcCovFromInputs, Option2DerivesTheDeliveryCoverages) {
  auto c = Cov();
  c[24] = 90;
  c[25] = 95;
  c[28] = c[29] = c[37] = 7;
  CSCalcCovFromInputs(1, c, {2});
  EXPECT_DOUBLE_EQ(c[30], 90);
  EXPECT_DOUBLE_EQ(c[34], 72);
  EXPECT_EQ(c[28], 0);
  EXPECT_EQ(c[29], 0);
  EXPECT_EQ(c[37], 0);
  EXPECT_DOUBLE_EQ(c[35], 10);
  EXPECT_DOUBLE_EQ(c[38], 5);
  EXPECT_DOUBLE_EQ(c[36], 5);
  // Essential, basic and comprehensive care share the attended births.
  for (const double x : {10.0, 29.9, 30.0, 40.0, 49.9, 50.1, 70.0, 89.9, 90.0, 95.0, 100.0}) {
    c[24] = x;
    CSCalcCovFromInputs(1, c, {2});
    EXPECT_NEAR(c[28] + c[29] + c[30], x, 1e-12) << x;
    for (int i : {28, 29, 30}) EXPECT_GE(c[i], 0) << x << " " << i;
  }
}

TEST(CSCalcCovFromInputs, Option3SplitsSafeAbortionAndOtherOptionsLeaveTheirEntries) {
  auto c = Cov();
  c[3] = 32;
  c[11] = 90;
  c[12] = 5;
  CSCalcCovFromInputs(1, c, {3});
  EXPECT_DOUBLE_EQ(c[4], 20);
  EXPECT_DOUBLE_EQ(c[5], 10);
  EXPECT_DOUBLE_EQ(c[6], 2);
  EXPECT_EQ(c[12], 5);
}

// Either side of every band edge of options 1 and 2, on the edges, in each band, with option 3 and all three
// together, against reference/cs_derived_coverage.py. Coverages the options do not derive stay as they were.
TEST(CSCalcCovFromInputs, MatchesTheReferenceEitherSideOfEveryBandEdge) {
  struct TCases {
    std::map<int, plat::ArrayN<double, 1>> cov;
    std::map<int, int> options;  // bit o set: option o
    plat::ArrayN<double, 1>& Case(int n) { return cov.try_emplace(n, Cov()).first->second; }
  } d;
  using testsupport::RefFunctions;
  const testsupport::TReferenceFields<TCases> fields = {
      {"options",
       RefFunctions<TCases>([&](const auto& i, double v) { d.options[i.at(0)] = static_cast<int>(v); },
                            [&](const auto& i) { return static_cast<double>(d.options.at(i.at(0))); })},
      {"cov", RefFunctions<TCases>([&](const auto& i, double v) { d.Case(i.at(0))[i.at(1)] = v; },
                                   [&](const auto& i) { return d.Case(i.at(0))[i.at(1)]; })}};
  const auto expected = testsupport::LoadReference(
      testsupport::ReferenceFile("modules/childsurvival/engine/tests/reference/cs_derived_coverage.txt"),
      fields, d);
  ASSERT_GT(d.options.size(), 30u);
  for (auto& [n, c] : d.cov) {
    CS_ByteSet options;
    for (int o = 1; o <= 3; ++o)
      if (d.options.at(n) & (1 << o)) options.Include(o);
    CSCalcCovFromInputs(1, c, options);
  }
  EXPECT_EQ(testsupport::CompareWithReference(expected, fields, d, 1e-12), 0);
}

using CSCoverageTest = CSTest;

TEST_F(CSCoverageTest, CollapsingAndSpreadingFollowTheAgeFlagsOfTheList) {
  ASSERT_TRUE(CreateCSData(1, 2000, 2010, "a.CS"));  // base year index 4
  TCSData& d = CSData(1);
  // Slot 53 (rotavirus) applies to age groups 2..4; slot 41 to none of age group 1.
  d.Coverage(53, 2, 5) = 30;
  d.Coverage(53, 4, 5) = 50;
  d.Coverage(53, 1, 5) = 90;  // not an age group of the intervention
  d.Coverage(53, 0, 2) = 11;  // before the base year: untouched
  d.Coverage(41, 3, 5) = 0;
  d.Coverage(41, 0, 5) = 12;
  CSCollapseCoverageByAge(1);
  EXPECT_EQ(d.Coverage(53, 0, 5), 50);  // the last applicable age group above 0 wins
  for (int a : {2, 3, 4}) EXPECT_EQ(d.Coverage(53, a, 5), 50);
  for (int a : {1, 5}) EXPECT_EQ(d.Coverage(53, a, 5), 0);
  EXPECT_EQ(d.Coverage(53, 0, 2), 11);
  EXPECT_EQ(d.Coverage(41, 0, 5), 0);  // no applicable age group has coverage
}

TEST_F(CSCoverageTest, CoverageTargetsRiseLinearlyToTheTargetYear) {
  ASSERT_TRUE(CreateCSData(1, 2000, 2015, "a.CS"));
  TCSData& d = CSData(1);
  for (int y = 1; y <= 16; ++y) d.Coverage(54, 0, y) = 40;
  d.Coverage(54, 0, 2) = 33;
  CS_TIntervCoverageObj measles, none, breastfeeding;
  measles.intID = 54;
  measles.toYrCov = 80;
  none.intID = 0;
  none.toYrCov = 99;
  breastfeeding.intID = 39;
  breastfeeding.toYrCov = 60;
  CSSetCoverageTargets(1, 5, 9, {&none, &measles, &breastfeeding});
  EXPECT_EQ(d.Coverage(54, 0, 2), 33);  // before FromIdx: unchanged
  EXPECT_EQ(d.Coverage(54, 0, 5), 40);
  EXPECT_DOUBLE_EQ(d.Coverage(54, 0, 6), 50);
  EXPECT_DOUBLE_EQ(d.Coverage(54, 0, 8), 70);
  for (int y = 9; y <= 16; ++y) EXPECT_EQ(d.Coverage(54, 0, y), 80);
  EXPECT_EQ(d.Coverage(54, 3, 10), 80);  // spread to the age groups of the intervention
  EXPECT_EQ(d.Coverage(54, 1, 10), 0);
  EXPECT_TRUE(d.EnterBFImproveData);
  // One year apart: no year is interpolated.
  CSSetCoverageTargets(1, 10, 11, {&measles});
  EXPECT_EQ(d.Coverage(54, 0, 10), 80);
  // An empty list only spreads the coverage.
  d.Coverage(54, 5, 12) = 3;
  CSSetCoverageTargets(1, 1, 5, {});
  EXPECT_EQ(d.Coverage(54, 5, 12), 80);
}

TEST_F(CSCoverageTest, CauseSharesNormaliseAndLeaveOutAIDS) {
  ASSERT_TRUE(CreateCSData(1, 2000, 2015, "a.CS"));
  TCSData& d = CSData(1);
  for (int c = 1; c <= 7; ++c) d.PercDeathsByCause(1, c, 1) = 0.05;            // NN = 0.35
  const double post[9] = {0.1, 0.1, 0.05, 0.05, 0.1, 0.02, 0.13, 0.05, 0.05};  // PNN = 0.65
  for (int c = 8; c <= 16; ++c)
    for (int a = 2; a <= 5; ++a) d.PercDeathsByCause(1, c, a) = post[c - 8] * (a == 3 ? 2 : 1);
  CSRecalcCauseShares(1);
  EXPECT_NEAR(d.PercDeathsByCause(2, 3, 1), 1.0 / 7, 1e-12);
  EXPECT_NEAR(d.PercDeathsByCause(2, 8, 2), 0.1 / 0.65, 1e-12);
  // Age group 3 differs but is still divided by the age-group-2 total.
  EXPECT_NEAR(d.PercDeathsByCause(2, 8, 3), 0.2 / 0.65, 1e-12);
  EXPECT_EQ(d.PercDeathsByCause(3, 14, 2), 0);
  EXPECT_NEAR(d.PercDeathsByCause(3, 8, 2), (0.1 / 0.65) / (1 - 0.13 / 0.65), 1e-12);
  EXPECT_EQ(d.PercDeathsByCause(3, 2, 1), d.PercDeathsByCause(2, 2, 1));
}

TEST_F(CSCoverageTest, TheAIDSShareComesFromTheDemographyAndKeepsThePostneonatalTotal) {
  ASSERT_TRUE(CreateQMData(1));
  SetQMYears(1, 2000, 2015, "a.QM");
  ASSERT_TRUE(CreateCSData(1, 2000, 2015, "a.CS"));
  TCSData& d = CSData(1);
  const int b = d.CovBYIndex;
  SetQMAIDSDeaths(1, b, 1, 0, 800);
  SetQMBirths(1, b, 0, 0, 100000);
  d.BaselineMort[3] = 80;  // A = 1000 * 800 / 100000 / 80 = 0.1
  for (int c = 1; c <= 7; ++c) d.PercDeathsByCause(1, c, 1) = 0.05;
  const double post[9] = {0.1, 0.1, 0.05, 0.05, 0.1, 0.02, 0.03, 0.05, 0.15};  // E = 0.65, F14 = 0.03
  for (int c = 8; c <= 16; ++c)
    for (int a = 2; a <= 5; ++a) d.PercDeathsByCause(1, c, a) = post[c - 8];
  CSSetAidsCauseShare(1);
  double total = 0;
  for (int c = 8; c <= 16; ++c) total += d.PercDeathsByCause(1, c, 4);
  EXPECT_NEAR(total, 0.65, 1e-12);
  for (int a = 2; a <= 5; ++a) EXPECT_NEAR(d.PercDeathsByCause(1, 14, a), 0.1, 1e-12);
  EXPECT_NEAR(d.PercDeathsByCause(1, 8, 2), 0.1 * (0.65 - 0.1) / (0.65 - 0.03), 1e-12);
  EXPECT_NEAR(d.PercDeathsByCause(2, 14, 3), 0.1 / 0.65, 1e-12);

  for (int s = 1; s <= 2; ++s) {
    SetQMAidsDeathsByAge(1, 5, 0, s, 10 * s);
    SetQMAidsDeathsByAge(1, 5, 1, s, 4);
    SetQMAidsDeathsByAge(1, 5, 3, s, 1);
  }
  double neonatalToInfant = 0;
  for (int g = 1; g <= 3; ++g) neonatalToInfant += GetCSAidsDeathsByAgeGroup(1, 5, g);
  EXPECT_NEAR(neonatalToInfant, 30, 1e-12);
  EXPECT_NEAR(GetCSAidsDeathsByAgeGroup(1, 5, 4), 8, 1e-12);
  EXPECT_NEAR(GetCSAidsDeathsByAgeGroup(1, 5, 5), 2, 1e-12);
  EXPECT_NEAR(GetCSAidsDeathsByAgeGroup(1, 5, 0), 40, 1e-12);
}

TEST_F(CSCoverageTest, LinksShiftAgesAndAskFamilyPlanningOnlyWhenActive) {
  ASSERT_TRUE(CreateQMData(1));
  SetQMYears(1, 2000, 2015, "a.QM");
  SetQMSurvRate(1, 3, 2, 1, 0.97);
  EXPECT_EQ(CS_GetQMSurvRate(1, 3, 2, 0), 0.97);
  CS_SetQMSurvRate(1, 3, 2, 0, 0.5);
  EXPECT_EQ(GetQMSurvRate(1, 3, 2, 1), 0.5);

  int calls = 0;
  CS_TLinkHooks hooks;
  hooks.GetVKMWRA = [&](int, int, int) { return ++calls, 5.0; };
  hooks.GetVKabortions = [&](int, int age, int) { return age == 0 ? 7.0 : -1.0; };
  // Each projection has its own sources: three in the first, two in the second.
  hooks.GetVKnum_of_sources = [](int p) { return p == 1 ? 3 : 2; };
  hooks.GetVKUsers = [](int, int age, int method, int source, int) {
    return age == 0 ? float(method * source) : 0.f;
  };
  SetCSLinkHooks(hooks);
  SetGBFinalProj(1);
  EXPECT_EQ(CS_GetVKMWRA(1, 2), 0);
  EXPECT_EQ(CS_GetVKUsers(1, 2, 2), 0);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(CS_GetVKAbortions(1, 2), 7);  // not tested for the module being active
  SetGBModRec(1, GB_ModFamilyPlanning, GB_TModRec{1, "a.VK"});
  EXPECT_EQ(CS_GetVKMWRA(1, 2), 5);
  EXPECT_EQ(CS_GetVKUsers(1, 2, 2), 2 * (1 + 2 + 3));
  SetGBFinalProj(2);
  EXPECT_EQ(CS_GetVKUsers(2, 2, 2), 2 * (1 + 2));
  SetGBFinalProj(1);
  EXPECT_EQ(CS_GetVKPregnancies(1, 2), 0);  // no hook
  std::string name = "x";
  CS_GetCountryName(2001, name);
  EXPECT_EQ(name, "");
  SetCSLinkHooks({});
  SetGBFinalProj(0);

  SetQMSingleYearProjection(1, false);
  presenter_->Expect(T(580), GB_ButtonFirst, false, T(1360));
  EXPECT_FALSE(CSQMSingleYearCheck(1));
  SetQMSingleYearProjection(1, true);
  EXPECT_TRUE(CSQMSingleYearCheck(1));
}

}  // namespace
}  // namespace cstest
