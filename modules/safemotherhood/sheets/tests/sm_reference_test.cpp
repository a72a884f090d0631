// The maternal-mortality estimate and the budget and score sheets against values computed independently of
// them: three runs of twelve years over an MNPI country, budgets, an ideal package, proposed budgets that
// differ by item and year, score inputs and births that change every year (budget mode with equation set 3,
// score mode with set 6, budget mode with set 6 and an item already at its ideal budget; current MMRs at
// which both models of the blend weigh). The estimate alone is run for five cases and every year; the
// sheets are driven as the display drives them (the year, scenario and country boxes, typed and emptied
// cells, page changes), and after each page change every cell, flag, stored score, proposed budget, profile
// point and chart value is compared. Inputs, steps and results come from reference/sm_reference.py (which
// says how to make the files again); a wrong year, item, group, sign or branch shows as a difference.

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "grid/sheet_form.h"
#include "modules/familyplanning/data/vk_accessors.h"
#include "modules/safemotherhood/calc/sm_estimate.h"
#include "modules/safemotherhood/data/sm_names.h"
#include "modules/safemotherhood/handler/tests/sm_fixture.h"
#include "modules/safemotherhood/sheets/sm_budget_sheet.h"
#include "modules/safemotherhood/sheets/sm_score_sheet.h"
#include "testsupport/reference_fixture.h"

namespace smtest {
namespace {

using namespace testsupport;
using D = TSMData;

// One case of the estimate alone.
struct TCase {
  int mode = 0;
  int equation = 3;
  SM_TBudgetIsEmpty budgetEmpty;
  SM_TScoreIsEmpty scoreEmpty;
};

// One step of the display: 1 the year box, 2 a proposed budget typed or emptied (item), 3 a target score
// typed or emptied (group), 4 the scenario box, 5 the country box, 6 a page change.
struct TStep {
  int code = 0;
  int arg = 0;
  bool blank = false;
  double value = 0;
};

class SMReferenceTest : public SMTest, public ::testing::WithParamInterface<int> {
protected:
  using TResults = std::map<std::string, std::map<TRefIndexes, double>>;

  static constexpr auto Setter = &RefInput<D>;
  // A result the test worked out before the comparison, by its name and indexes.
  TRefField<D> Result(const std::string& name) {
    return RefFunctions<D>([](const TRefIndexes&, double) {},
                           [this, name](const TRefIndexes& i) {
                             const auto& values = results_[name];
                             const auto found = values.find(i);
                             if (found != values.end()) return found->second;
                             ADD_FAILURE() << name << " not worked out";
                             return -1e300;
                           });
  }

  TReferenceFields<D> Fields() {
    TReferenceFields<D> f = {
        {"Scaler", RefScalar(&D::Scaler)},
        {"BudgetScoreID", RefScalar(&D::BudgetScoreID)},
        {"EquationNum", RefScalar(&D::EquationNum)},
        {"PACID", RefScalar(&D::PACID)},
        {"CountryID", RefScalar(&D::CountryID)},
        {"MNPICountryID", RefScalar(&D::MNPICountryID)},
        {"ScenarioID", RefScalar(&D::ScenarioID)},
        {"FYSPID", RefScalar(&D::FYSPID)},
        {"LYSPID", RefScalar(&D::LYSPID)},
        {"MNPI99Data", RefArray(&D::MNPI99Data)},
        {"MNPIMMRSEEditData", RefArray(&D::MNPIMMRSEEditData)},
        {"SM_MBPDataArray", RefArray(&D::SM_MBPDataArray)},
        {"CurrPropBudget", RefArray(&D::CurrPropBudget)},
        {"PropAnnBudInput", RefArray(&D::PropAnnBudInput)},
        {"ScoreInputTemp", RefArray(&D::ScoreInputTemp)},
        {"CountryData", RefArray(&D::CountryData)},
        {"SM_MNPIConvScoreData", RefArray(&D::SM_MNPIConvScoreData)},
        {"Births", Setter([this](const TRefIndexes& i, double v) { SetVKBirths(p, 0, i[0], float(v)); })},
        {"PACOutput25",
         Setter([this](const TRefIndexes& i, double v) { SetVKPACOutputs(p, 25, i[0], float(v)); })},
        {"CaseMode", Setter([this](const TRefIndexes& i, double v) { cases_[i[0]].mode = int(v); })},
        {"CaseEquation", Setter([this](const TRefIndexes& i, double v) { cases_[i[0]].equation = int(v); })},
        {"CaseBudgetEmpty",
         Setter([this](const TRefIndexes& i, double v) { cases_[i[0]].budgetEmpty[i[1]] = uint8_t(v); })},
        {"CaseScoreEmpty",
         Setter([this](const TRefIndexes& i, double v) { cases_[i[0]].scoreEmpty[i[1]] = uint8_t(v); })},
        {"StepBlank", Setter([this](const TRefIndexes&, double v) { next_.blank = v != 0; })},
        {"StepValue", Setter([this](const TRefIndexes&, double v) { next_.value = v; })},
        {"Step", Setter([this](const TRefIndexes& i, double v) {
           next_.code = i[1];
           next_.arg = int(v);
           steps_.push_back(next_);
           next_ = {};
         })},
    };
    for (const char* name : {"EstMMR", "EstRevised", "EstGap", "EstMNPI", "EstTarget", "EstCurrBudget",
                             "EstIdeal", "EstInitial", "Budget", "BudgetBlank", "BudgetEmpty", "RevBudgetEmpty",
                             "Score", "ScoreBlank", "ScoreEmpty", "Revised", "Initial", "StoredScore",
                             "ProfileScore", "Proposed", "POE", "Chart"})
      f.emplace(name, Result(name));
    return f;
  }

  // The estimate alone, for every case and year.
  void RunEstimates() {
    D& d = SMData(p);
    const uint8_t mode = d.BudgetScoreID, equation = d.EquationNum;
    for (const auto& [k, c] : cases_) {
      d.BudgetScoreID = uint8_t(c.mode);
      d.EquationNum = uint8_t(c.equation);
      for (int t = 1; t <= d.FinalIndex; ++t) {
        SM_TEstimate e(p);
        SM_TRevisedScoreArray revised;
        results_["EstMMR"][{k, t}] = e.NewMMR(t, c.budgetEmpty, c.scoreEmpty, revised);
        for (int g = 1; g <= SM_NumGroups; ++g) {
          results_["EstRevised"][{k, t, g}] = revised[g];
          results_["EstTarget"][{k, t, g}] = e.TargetScore[g];
        }
        for (int b = SM_FirstItem; b <= SM_LastItem; ++b) {
          results_["EstGap"][{k, t, b}] = e.GapFraction[b];
          results_["EstCurrBudget"][{b}] = e.CurrBudget[b];
        }
        for (int i = 1; i <= SM_NumEffortItems; ++i) results_["EstMNPI"][{k, t, i}] = e.BudgetMNPI[i];
      }
    }
    d.BudgetScoreID = mode;
    d.EquationNum = equation;
    SM_TIdealWHOMBPArray ideal;
    SMCalcIdealBudget(p, ideal);
    SM_TInitialScoreArray initial;
    SMCalcGroupScores(p, SM_TScoreIsEmpty(), initial);
    for (int b = SM_FirstItem; b <= SM_LastItem; ++b) results_["EstIdeal"][{b}] = ideal[b];
    for (int g = 1; g <= SM_NumGroups; ++g) results_["EstInitial"][{g}] = initial[g];
  }

  // The display's steps; everything the sheets show after each page change.
  void RunDisplay() {
    GB_TSimpleSheetForm form{"Display"};
    GridData budgetGrid, scoreGrid;
    SM_TBudgetSheet budget;
    SM_TScoreSheet score;
    const int shown = GetSMLYSPID(p) + 1;  // the year box opens on the plan's last year
    budget.Create(budgetGrid, shown, &form, "budget", p);
    budget.CalcBudget(p);
    budget.SetPropAnnBudYrData(shown);
    budget.CalcBudget(p);
    score.Create(scoreGrid, &form, budget, "score", p);
    int phase = 0;
    for (const TStep& s : steps_) {
      std::ostringstream typed;
      if (!s.blank) typed << s.value;
      switch (s.code) {
        case 1:
          budget.SetPropAnnBudYrData(s.arg);
          budget.CalcBudget(p);
          break;
        case 2:
          budgetGrid.FocusCell(SMBudgetItemToRow(s.arg), 2);
          ASSERT_TRUE(budgetGrid.CommitEdit(SMBudgetItemToRow(s.arg), 2, typed.str()));
          break;
        case 3:
          scoreGrid.FocusCell(ScoreRow(s.arg), 1);
          ASSERT_TRUE(scoreGrid.CommitEdit(ScoreRow(s.arg), 1, typed.str()));
          break;
        case 4:
          budget.SetSenarioData(s.arg);
          break;
        case 5:
          score.SetCountryData(s.arg);
          break;
        case 6:
          score.GetSSData();
          budget.CalcBudget(p);
          score.CalcScore();
          Take(++phase, budget, score);
          break;
        default:
          FAIL() << "step " << s.code;
      }
    }
  }

  // The row of score group g (the heading rows map to group 1 too, but lie below its row).
  static int ScoreRow(int g) {
    for (int r = 1; r <= 29; ++r)
      if (SMScoreRowToItem(r) == g) return r;
    return 0;
  }

  void Take(int phase, SM_TBudgetSheet& budget, SM_TScoreSheet& score) {
    const auto blank = [](const GB_TADVGrid& sheet, int r, int c) {
      std::string text;
      sheet.GBGetTextRC(r, c, text);
      return text.empty() ? 1.0 : 0.0;
    };
    for (int r = 1; r <= 24; ++r) {
      if (r == 7 || r == 14 || r == 19) continue;
      for (int c = 1; c <= 4; ++c) results_["Budget"][{phase, r, c}] = budget.GBReturnNumberRC(r, c);
      for (int c : {2, 3}) results_["BudgetBlank"][{phase, r, c}] = blank(budget, r, c);
    }
    for (int i = SM_FirstItem; i <= SM_LastItem; ++i) {
      results_["BudgetEmpty"][{phase, i}] = budget.Flags.SMBudgetEmpty[i];
      results_["RevBudgetEmpty"][{phase, i}] = budget.Flags.SMRevBudgetEmpty[i];
    }
    for (int g = 1; g <= SM_NumGroups; ++g) {
      const int r = ScoreRow(g);
      for (int c = 1; c <= 4; ++c) results_["Score"][{phase, r, c}] = score.GBReturnNumberRC(r, c);
      results_["ScoreBlank"][{phase, r, 1}] = blank(score, r, 1);
      results_["ScoreEmpty"][{phase, g}] = budget.Flags.SMScoreEmpty[g];
      results_["Revised"][{phase, g}] = budget.RevisedScoreArray[g];
      results_["Initial"][{phase, g}] = budget.InitialScoreArray[g];
      results_["StoredScore"][{phase, g, 3}] = GetSMScoreInputTemp(p, g, 3);
      results_["ProfileScore"][{phase, g, 2}] = GetSMScoreInput(p, g, 2);
    }
    const int years = GetSMFinalIndex(p);
    for (int t = 1; t <= years; ++t)
      for (int b = SM_FirstItem; b <= SM_LastItem; ++b)
        results_["Proposed"][{phase, t, b}] = GetSMPropAnnBudInput(p, t, b);
    for (int id = 1; id <= 11; ++id)
      for (int bnid : {1, 2}) results_["POE"][{phase, id, bnid}] = score.CalcNewPOE(id, bnid);
    for (int t = 1; t <= years; ++t)
      for (int chart = 1; chart <= 6; ++chart)
        results_["Chart"][{phase, t, chart}] = score.CalcCharts(p, t, 1, chart);
  }

  int p = 0;
  std::map<int, TCase> cases_;
  std::vector<TStep> steps_;
  TStep next_;
  TResults results_;
};

TEST_P(SMReferenceTest, MatchesTheIndependentCalculation) {
  p = NewProjection("A", 2000, 2011, {GB_ModFamilyPlanning, GB_ModSafeMotherhood});
  const std::string file = ReferenceFile("modules/safemotherhood/sheets/tests/reference/sm_reference_" +
                                         std::to_string(GetParam()) + ".txt");
  const TReferenceFields<D> fields = Fields();
  const auto expected = LoadReference(file, fields, SMData(p));
  ASSERT_GT(expected.size(), 3000u);
  ASSERT_EQ(cases_.size(), 5u);
  RunEstimates();
  RunDisplay();
  EXPECT_EQ(CompareWithReference(expected, fields, SMData(p), 1e-6), 0);
}

INSTANTIATE_TEST_SUITE_P(Runs, SMReferenceTest, ::testing::Values(1, 2, 3));

}  // namespace
}  // namespace smtest
