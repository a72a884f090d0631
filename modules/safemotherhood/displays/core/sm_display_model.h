#pragma once
// What the safe-motherhood budget and score display does, without its widgets: the budget sheet and the
// score sheet of one projection, the scenario, year and country boxes, the four charts (the maternal
// mortality ratio on the budget and on the score page, the programme-effort profile, the maternal deaths),
// the page change, OK and Cancel.
//
// The sheets write the data object while the planner works: a typed proposed budget or a country scenario
// is spread over the plan years into PropAnnBudInput, every edit stores the sheet, a page change stores the
// scores, and building the score sheet applies a country profile. Every input they can write is copied when
// the display opens; Cancel puts every one of them back, so that nothing the planner abandoned stays.
//
// The chart values are worked out when an input changes (an edit, a box, a page change), not when the
// form paints.

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "grid/chart_data.h"
#include "grid/grid_data.h"
#include "grid/sheet_form.h"
#include "modules/safemotherhood/sheets/sm_budget_sheet.h"
#include "modules/safemotherhood/sheets/sm_score_sheet.h"

enum class SM_TDisplayPage { Budget = 0, Score = 1, ProfileChart = 2, DeathsChart = 3 };
enum class SM_TDisplayChart { BudgetMMR = 0, ScoreMMR = 1, Profile = 2, Deaths = 3 };

// The display's sheets tell it when the planner changed cells, after they have stored and recalculated.
class SM_TDisplayBudgetSheet : public SM_TBudgetSheet {
public:
  std::function<void()> OnEdited;
  void SheetCellsChanged(const GB_TGridRect& R) override;
};

class SM_TDisplayScoreSheet : public SM_TScoreSheet {
public:
  std::function<void()> OnEdited;
  void SheetCellsChanged(const GB_TGridRect& R) override;
};

class SM_TDisplayModel : public GB_ISheetForm {
public:
  // The display of projection p: copies the inputs it may write, builds both sheets for the last year of
  // the plan and works out the charts. Inputs the estimate cannot use are named by InputsNote; another
  // failure of the estimate (plat::ECalcError) passes to the caller.
  explicit SM_TDisplayModel(int p);
  ~SM_TDisplayModel() override;
  SM_TDisplayModel(const SM_TDisplayModel&) = delete;
  SM_TDisplayModel& operator=(const SM_TDisplayModel&) = delete;

  int Proj() const { return p_; }
  // Text 1475, the budget unit in brackets, " - ", the projection's name.
  std::string Caption() const;
  std::string SheetFormCaption() const override { return Caption(); }
  static std::string PageCaption(SM_TDisplayPage page);
  // Above the budget table: why the current or the ideal budgets are all 0 when the mother-baby package
  // workbooks have not given them, and where to name them; empty otherwise.
  std::string WorkbookNote() const;
  // Above the pages: the inputs the maternal mortality estimate cannot use (a current ratio of 0 in a file
  // from before new projections started from a country's values, say), every one of them at once, and where
  // to enter them; empty when it can use them all. Until then the display opens all the same: the tables
  // work, and the ratio and deaths of the charts are 0.
  std::string InputsNote() const;

  GridData& BudgetGrid() { return budgetGrid_; }
  GridData& ScoreGrid() { return scoreGrid_; }
  SM_TDisplayBudgetSheet& BudgetSheet() { return budget_; }
  SM_TDisplayScoreSheet& ScoreSheet() { return score_; }

  // The page shown: the score page in score mode, else the budget page, when the display opens.
  SM_TDisplayPage Page() const { return page_; }
  // The planner moved to another page: the scores are stored (the estimate reads them there), both sheets
  // recalculated and the charts worked out again.
  void ChangePage(SM_TDisplayPage page);

  // The boxes: their items, the item chosen (-1 none) and whether the mode lets the planner use them.
  std::vector<std::string> ScenarioItems() const;
  std::vector<std::string> YearItems() const;
  std::vector<std::string> CountryItems() const;
  int ScenarioItem() const { return scenario_; }
  int YearItem() const { return year_; }
  int CountryItem() const { return country_; }
  bool ScenarioEnabled() const;
  bool YearEnabled() const { return ScenarioEnabled(); }
  bool CountryEnabled() const;
  // Item k of the year box stands for the year index k + FYSPID + 1.
  int YearIndexOfItem(int k) const;
  // The year index the sheets and charts show (the first plan year while the box has no item).
  int ShownYearIndex() const;

  // A box choice; an index outside the box's items chooses nothing and changes nothing.
  void SelectScenario(int k);
  void SelectYear(int k);
  void SelectCountry(int k);

  // A chart as last worked out.
  const ChartData& Chart(SM_TDisplayChart c) const { return charts_[static_cast<size_t>(c)]; }
  // Works the four charts out again and tells OnChartsChanged.
  void RecalculateCharts();
  std::function<void()> OnChartsChanged;

  // OK: false (the display stays) when the sheet of the page on show is not valid (the chart pages always
  // are); otherwise stores the budget sheet, the scenario, the year item, the score sheet and the country,
  // in this order. A box without an item leaves its stored choice as it was.
  bool Ok();
  // Cancel confirmed: every input the display could write put back as it was at opening.
  void Cancel();
  // A table or a box differs from what the display showed when it opened (Cancel asks only then).
  bool Changed() const;

private:
  struct TSaved;
  int p_;
  std::unique_ptr<TSaved> saved_;
  GridData budgetGrid_, scoreGrid_;
  SM_TDisplayBudgetSheet budget_;
  SM_TDisplayScoreSheet score_;
  SM_TDisplayPage page_ = SM_TDisplayPage::Budget;
  int scenario_ = -1, year_ = -1, country_ = -1;
  std::array<ChartData, 4> charts_;
  bool usable_ = true;  // the estimate can use every input (none of them changes while the display is open)
  std::string opened_;
  std::string State() const;  // both tables and the boxes, as one text
};

// The display can open for projection p: false, after telling the planner, when its strategic plan ends
// before it starts (files from before the plan years were checked).
bool SMDisplayCanOpen(int p);
