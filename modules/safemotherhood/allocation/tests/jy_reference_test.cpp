// The allocation display's calculations against values computed independently of them: eight runs of
// twelve years with family-planning costs (only the methods in use and the sources counted add up), married
// women, prevalence and births that change every year, and the safe-motherhood inputs of the estimate's own
// reference case. Each run takes one path: every family-planning goal type, one need or two, each cap and
// floor of the goals deciding, a new expenditure of exactly 0, a first year without cost (no goal written),
// post-abortion care inside or outside safe motherhood, plans of one year, part of the projection and all of
// it. The steps are those of the three expenditure chains (the current expenditures, the proposed
// safe-motherhood budgets with the MMR and maternal deaths of every year, the family-planning goals and
// paths, the post-abortion-care path) without the recalculations of family planning and safe motherhood
// between them; the goals are then worked out once more by the sheet's own family-planning step, on the
// inputs as they were. Inputs and results come from reference/jy_reference.py (which says how to make the
// files again); a wrong year, need, series, sign or branch shows as a difference.

#include <string>

#include "framework/router.h"
#include "grid/sheet_form.h"
#include "modules/familyplanning/data/vk_accessors.h"
#include "modules/safemotherhood/allocation/jy_expenditure_sheet.h"
#include "modules/safemotherhood/allocation/jy_links.h"
#include "modules/safemotherhood/allocation/tests/jy_fixture.h"
#include "testsupport/reference_fixture.h"

namespace jytest {
namespace {

using namespace testsupport;

struct TNone {};
using D = TNone;

TRefField<D> Field(std::function<void(const TRefIndexes&, double)> set,
                   std::function<double(const TRefIndexes&)> get) {
  return RefFunctions<D>(std::move(set), std::move(get));
}
const auto Setter = RefInput<D>;
const auto Getter = RefResult<D>;

// The inputs of projection p and the results of its sheet.
TReferenceFields<D> Fields(int p, const JY_TExpenditureSheet& sheet) {
  const auto w = [&sheet](int i) -> double {
    const JY_TWorkingValues& W = sheet.W;
    const float values[] = {W.JYNewVKExpenditure, W.JYGoalPrevalence, W.JYGoalUnmetNeedReduction,
                            W.JYTotalFecundity, W.JYGoalTFR, W.JYGoalTFRDifference};
    return values[i - 1];
  };
  return {
      {"Goal", Setter([p](const TRefIndexes&, double v) { SetVKGoal(p, uint8_t(v)); })},
      {"NeedOption", Setter([p](const TRefIndexes&, double v) { SetVKNeedOption(p, uint8_t(v)); })},
      {"num_of_sources", Setter([p](const TRefIndexes&, double v) { SetVKnum_of_sources(p, uint8_t(v)); })},
      {"Methods", Setter([p](const TRefIndexes& i, double v) { SetVKMethods(p, i[0], v != 0); })},
      {"GrossCost",
       Setter([p](const TRefIndexes& i, double v) { SetVKGrossCost(p, i[0], i[1], i[2], float(v)); })},
      {"prevalence", Field([p](const TRefIndexes& i, double v) { SetVKprevalence(p, 0, i[0], i[1], float(v)); },
                           [p](const TRefIndexes& i) { return GetVKprevalence(p, 0, i[0], i[1]); })},
      {"UnmetNeedReduction",
       Field([p](const TRefIndexes& i, double v) { SetVKUnmetNeedReduction(p, i[0], i[1], float(v)); },
             [p](const TRefIndexes& i) { return GetVKUnmetNeedReduction(p, i[0], i[1]); })},
      {"AverageEffectiveness", Setter([p](const TRefIndexes& i, double v) {
         SetVKAverageEffectiveness(p, 0, i[0], i[1], float(v));
       })},
      {"UnmetNeed",
       Setter([p](const TRefIndexes& i, double v) { SetVKUnmetNeed(p, 0, i[0], i[1], float(v)); })},
      {"MWRA", Setter([p](const TRefIndexes& i, double v) { SetVKMWRA(p, 0, i[0], float(v)); })},
      {"TFR", Field([p](const TRefIndexes& i, double v) { SetVKTFR(p, 0, i[0], float(v)); },
                    [p](const TRefIndexes& i) { return GetVKTFR(p, 0, i[0]); })},
      {"WantedTFR", Setter([p](const TRefIndexes&, double v) { SetVKWantedTFR(p, 0, float(v)); })},
      {"TFRdifference", Field([p](const TRefIndexes& i, double v) { SetVKTFRdifference(p, i[0], float(v)); },
                              [p](const TRefIndexes& i) { return GetVKTFRdifference(p, i[0]); })},
      {"PACExpenditure", Field([p](const TRefIndexes& i, double v) { SetVKPACInputs(p, 7, i[0], float(v)); },
                               [p](const TRefIndexes& i) { return GetVKPACInputs(p, 7, i[0]); })},
      {"PACOutput25", Setter([p](const TRefIndexes& i, double v) { SetVKPACOutputs(p, 25, i[0], float(v)); })},
      {"Births", Setter([p](const TRefIndexes& i, double v) { SetVKBirths(p, 0, i[0], float(v)); })},
      {"InputData",
       Setter([p](const TRefIndexes& i, double v) { SetJYInputData(p, i[0], i[1], float(v)); })},
      {"SMScaler", Setter([p](const TRefIndexes&, double v) { SetSMScaler(p, float(v)); })},
      {"SMBudgetScoreID", Setter([p](const TRefIndexes&, double v) { SetSMBudgetScoreID(p, uint8_t(v)); })},
      {"SMEquationNum", Setter([p](const TRefIndexes&, double v) { SetSMEquationNum(p, uint8_t(v)); })},
      {"SMPACID", Setter([p](const TRefIndexes&, double v) { SetSMPACID(p, uint8_t(v)); })},
      {"SMMNPICountryID", Setter([p](const TRefIndexes&, double v) { SetSMMNPICountryID(p, uint8_t(v)); })},
      {"SMFYSPID", Setter([p](const TRefIndexes&, double v) { SetSMFYSPID(p, uint8_t(v)); })},
      {"SMLYSPID", Setter([p](const TRefIndexes&, double v) { SetSMLYSPID(p, uint8_t(v)); })},
      {"MNPI99Data", Setter([p](const TRefIndexes& i, double v) { SMData(p).MNPI99Data(i[0], i[1]) = float(v); })},
      {"MNPIMMRSEEditData",
       Setter([p](const TRefIndexes& i, double v) { SetSMMNPIMMRSEEditData(p, i[0], float(v)); })},
      {"SM_MBPDataArray", Setter([p](const TRefIndexes& i, double v) { SetSMMBPData(p, i[0], float(v)); })},
      {"CurrPropBudget", Setter([p](const TRefIndexes& i, double v) { SetSMCurrPropBudget(p, i[0], float(v)); })},
      {"Cell", Getter([&sheet](const TRefIndexes& i) { return sheet.GBReturnNumberRC(i[0], i[1]); })},
      {"Working", Getter([w](const TRefIndexes& i) { return w(i[0]); })},
      {"PropAnnBudInput", Getter([p](const TRefIndexes& i) { return GetSMPropAnnBudInput(p, i[0], i[1]); })},
      {"JYNewMMR", Getter([&sheet](const TRefIndexes& i) { return sheet.W.JYNewMMR[i[0]]; })},
      {"JYNewMatDeaths", Getter([&sheet](const TRefIndexes& i) { return sheet.W.JYNewMatDeaths[i[0]]; })},
      {"JYBaseMatDeaths", Getter([&sheet](const TRefIndexes& i) { return sheet.W.JYBaseMatDeaths[i[0]]; })},
      {"Chart", Getter([&sheet](const TRefIndexes& i) { return sheet.GetUpdatedChartData(i[0], i[1]); })},
  };
}

class JYReferenceTest : public JYTest, public ::testing::WithParamInterface<int> {
protected:
  std::string File() const {
    return ReferenceFile("modules/safemotherhood/allocation/tests/reference/jy_reference_" +
                         std::to_string(GetParam()) + ".txt");
  }
  void ExpectMissingCost() { presenter_->Expect(T(4060) + " " + T(5082), GB_ButtonFirst, false, T(1360)); }
  GB_TSimpleSheetForm form{"Allocation"};
};

TEST_P(JYReferenceTest, MatchesTheIndependentCalculation) {
  const int p = NewJY("A", 2000, 2011);
  GridData grid;
  JY_TExpenditureSheet sheet;
  const TReferenceFields<D> fields = Fields(p, sheet);
  D none;
  const auto expected = LoadReference(File(), fields, none);
  ASSERT_GT(expected.size(), 450u);
  sheet.Create(grid, p, " ", &form);
  sheet.SetBaseYrData();
  ASSERT_TRUE(sheet.InterpolateSM());
  sheet.CalcMMRPlan();
  sheet.W.JYNewVKExpenditure = static_cast<float>(sheet.GBReturnNumberRC(JY_RowFP, 2));
  // Without a family-planning cost in the first year no goal is written, and the planner is told why.
  const bool noCost = JYTotalVKCost(p, 1) == 0;
  if (noCost) ExpectMissingCost();
  if (sheet.CalcReachGoalConPrev()) {
    ASSERT_FALSE(noCost);
    switch (JYGetGoal(p)) {
      case 1:
        ASSERT_TRUE(sheet.CalcReducUnmetNeedContra());
        break;
      case 2:
        ASSERT_TRUE(sheet.CalcReachGoalTotFert());
        ASSERT_TRUE(sheet.CalcTotalWantedFert());
        break;
      case 3:
        break;
      default:
        ASSERT_TRUE(sheet.CalcReachGoalTotFert());
    }
  } else {
    ASSERT_TRUE(noCost);
  }
  sheet.Interpolate(4, sheet.GBReturnNumberRC(JY_RowPAC, 2), JYGetPACExpenditure(p, 1));
  EXPECT_EQ(CompareWithReference(expected, fields, none, 1e-6), 0);

  // The sheet's own family-planning step on a second projection with the same inputs: the goals of the goal
  // type (family planning's recalculation after them changes none of them).
  const int q = NewJY("B", 2000, 2011);
  GridData gridB;
  JY_TExpenditureSheet sheetB;
  const TReferenceFields<D> fieldsB = Fields(q, sheetB);
  std::vector<TRefExpectation> goals;
  for (const TRefExpectation& e : LoadReference(File(), fieldsB, none))
    if (e.field == "Working") goals.push_back(e);
  sheetB.Create(gridB, q, " ", &form);
  sheetB.SetBaseYrData();
  if (noCost) ExpectMissingCost();
  // Family planning, recalculated at the end, finds no method mix in these inputs and asks whether to go on:
  // no.
  presenter_->Expect(T(783), GB_ButtonSecond, false, GetModuleName(GB_ModFamilyPlanning));
  sheetB.BirraneCalc();
  EXPECT_EQ(CompareWithReference(goals, fieldsB, none, 1e-6), 0);
}

INSTANTIATE_TEST_SUITE_P(Runs, JYReferenceTest, ::testing::Values(1, 2, 3, 4, 5, 6, 7, 8));

}  // namespace
}  // namespace jytest
