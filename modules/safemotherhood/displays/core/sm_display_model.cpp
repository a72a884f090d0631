/*
 * Holds the state behind the display: two sheets, three box choices and four sets of chart values
 * for one projection. An edit, a box choice or a page change first updates the sheets, then
 * RecalculateCharts reads the score sheet's estimates, fills charts_ and calls OnChartsChanged.
 * The sheets write the projection's data while the planner works, so the constructor copies those
 * inputs before it builds them, and Cancel writes the copy back. Ok stores both sheets and the box
 * choices.
 */
#include "modules/safemotherhood/displays/core/sm_display_model.h"

#include <algorithm>

#include "framework/dialogs.h"
#include "framework/language.h"
#include "framework/settings.h"
#include "grid/chart_std.h"
#include "modules/safemotherhood/calc/sm_estimate.h"
#include "modules/safemotherhood/data/sm_names.h"

namespace {

// Indexed by SM_TDisplayPage, so the order must follow that enum.
constexpr std::array<int, 4> kPageTexts = {1126, 1127, 1277, 1276};
// The profile's points: groups 1..6, then the averages of the score sheet's sections. The tenth averages the
// groups of the section headed by text 1169 and takes its heading (text 1758 names the childbirth
// interventions of child survival).
constexpr std::array<int, 11> kProfileTexts = {1142, 1126, 1143, 1144, 1145, 1146,
                                               1271, 1272, 1273, 1169, 1274};
constexpr int kInitialText = 1269;
constexpr int kRevisedText = 1268;

// Appends the countries after the given leading items, which fixes how an item maps to a country.
// Country 3 is item 3 in the country box, which has one leading item, but item 4 in the scenario
// box, which has two.
std::vector<std::string> WithCountries(std::vector<std::string> items) {
  for (int c = 1; c <= SM_NumCountries; ++c) {
    std::string name;
    GetSMCountryName(c, name);
    items.push_back(name);
  }
  return items;
}

// The look every chart of the display shares: type, the settings' font, flat, the title, a blank value
// axis label, and no pop-up menu of its own.
void StartChart(TStdchart& chart, int type, int title) {
  chart.EnablePopupMenu(false);
  chart.SetChartType(type);
  chart.SetFontName(GetGBFont(), GetGBLanguage());
  chart.SetDim(2);
  chart.SetMainTitle(GetStr(title));
  chart.SetYAxisLabel(" ");
}

// The two points "initial" and "revised".
void InitialAndRevisedPoints(TStdchart& chart) {
  chart.SetNumPoints(2);
  chart.SetPointLabel(0, GetStr(kInitialText));
  chart.SetPointLabel(1, GetStr(kRevisedText));
}

}  // namespace

// Every input the display can write, as it was when it opened.
struct SM_TDisplayModel::TSaved {
  SM_TPropAnnBudInput proposed;
  SM_TBudgetInput budget;
  SM_TBudgetIsEmpty budgetIsEmpty;
  SM_TScoreInput score, scoreTemp;
  SM_TScoreIsEmpty scoreIsEmpty;
  uint8_t scenario = 0, displayYear = 0, country = 0;
};

// The base class must run first: OnEdited recalculates the charts, which have to see the edit
// already stored. OnEdited is empty until the model's constructor sets it, hence the test.
void SM_TDisplayBudgetSheet::SheetCellsChanged(const GB_TGridRect& R) {
  SM_TBudgetSheet::SheetCellsChanged(R);
  if (OnEdited) OnEdited();
}

void SM_TDisplayScoreSheet::SheetCellsChanged(const GB_TGridRect& R) {
  SM_TScoreSheet::SheetCellsChanged(R);
  if (OnEdited) OnEdited();
}

bool SMDisplayCanOpen(int p) {
  // A plan of a single year, with both indices equal, passes.
  if (GetSMLYSPID(p) >= GetSMFYSPID(p)) return true;
  GBMessageDlg(GetStr(4068), GetStr(1360), GB_mkOk);
  return false;
}

SM_TDisplayModel::SM_TDisplayModel(int p) : p_(p), saved_(std::make_unique<TSaved>()) {
  const TSMData& d = SMData(p);
  TSaved& s = *saved_;
  // These copies must be taken before the sheets are created below, because building the score
  // sheet can already change the inputs.
  s.proposed = d.PropAnnBudInput;
  s.budget = d.BudgetInput;
  s.budgetIsEmpty = d.BudgetIsEmpty;
  s.score = d.ScoreInput;
  s.scoreTemp = d.ScoreInputTemp;
  s.scoreIsEmpty = d.ScoreIsEmpty;
  s.scenario = d.ScenarioID;
  s.displayYear = d.DisplayYrID;
  s.country = d.CountryID;

  page_ = d.BudgetScoreID != 0 ? SM_TDisplayPage::Score : SM_TDisplayPage::Budget;
  const int scenarios = static_cast<int>(ScenarioItems().size());
  scenario_ = d.ScenarioID < scenarios ? d.ScenarioID : -1;
  const int years = static_cast<int>(YearItems().size());
  year_ = years - 1;  // the last plan year; none when the plan ends before it starts
  country_ = d.CountryID <= SM_NumCountries ? d.CountryID : -1;

  usable_ = SMUnusableInputs(p).empty();
  // ShownYearIndex works from year_, so the year box must be settled by now.
  const int t = ShownYearIndex();
  budget_.Create(budgetGrid_, t, this, GetStr(1133), p);
  budget_.CalcBudget(p);
  budget_.SetPropAnnBudYrData(t);
  budget_.CalcBudget(p);
  score_.Create(scoreGrid_, this, budget_, GetStr(1159), p);
  // Connected only now that both sheets are built, since RecalculateCharts reads the score sheet.
  // The handlers hold this, which stays good because the model cannot be copied.
  budget_.OnEdited = [this] { RecalculateCharts(); };
  score_.OnEdited = [this] { RecalculateCharts(); };
  RecalculateCharts();
  // Taken last, so that whatever the set-up itself put into the cells does not count as a change
  // by the planner.
  opened_ = State();
}

// The form feeds keep the two tables apart, so that text moving from the end of one to the start
// of the other still differs. The page is left out: being on another page is not in itself a
// change.
std::string SM_TDisplayModel::State() const {
  return budgetGrid_.CellsText() + '\f' + scoreGrid_.CellsText() + '\f' + std::to_string(scenario_) + ' ' +
         std::to_string(year_) + ' ' + std::to_string(country_);
}

bool SM_TDisplayModel::Changed() const {
  return State() != opened_;
}

// Defined here because TSaved is incomplete in the header, and unique_ptr needs the whole type to
// delete it.
SM_TDisplayModel::~SM_TDisplayModel() = default;

std::string SM_TDisplayModel::Caption() const {
  const float scaler = GetSMScaler(p_);
  const int unit = scaler == 1000 ? 323 : scaler == 1000000 ? 324 : 4997;
  return GetStr(1475) + " (" + GetStr(unit) + ") - " + GetGBPrjBaseName(p_);
}

std::string SM_TDisplayModel::WorkbookNote() const {
  return SMWorkbookBudgetsMissing(SMData(p_)) ? GetStr(4995) : std::string();
}

std::string SM_TDisplayModel::InputsNote() const {
  return SMUnusableInputsNote(p_);
}

std::string SM_TDisplayModel::PageCaption(SM_TDisplayPage page) {
  return GetStr(kPageTexts[static_cast<size_t>(page)]);
}

std::vector<std::string> SM_TDisplayModel::ScenarioItems() const {
  return WithCountries({GetStr(224), GetStr(1135)});
}

std::vector<std::string> SM_TDisplayModel::YearItems() const {
  std::vector<std::string> items;
  const TSMData& d = SMData(p_);
  // FYSPID and LYSPID count from 0, year indices from 1. With FirstYear 2000, FYSPID 0 and LYSPID
  // 50, t runs from 1 to 51 and the items are 2000 to 2050. A plan that ends before it starts
  // gives an empty list.
  const int last = std::min<int>(d.LYSPID + 1, SM_MaxYears);
  for (int t = d.FYSPID + 1; t <= last; ++t) items.push_back(std::to_string(d.FirstYear + t - 1));
  return items;
}

std::vector<std::string> SM_TDisplayModel::CountryItems() const {
  return WithCountries({GetStr(224)});
}

bool SM_TDisplayModel::ScenarioEnabled() const {
  // Together with CountryEnabled this makes mode 0 open the scenario and year boxes only, mode 1
  // the country box only, and another mode all three.
  return GetSMBudgetScoreID(p_) != 1;
}

bool SM_TDisplayModel::CountryEnabled() const {
  return GetSMBudgetScoreID(p_) != 0;
}

int SM_TDisplayModel::YearIndexOfItem(int k) const {
  return k + GetSMFYSPID(p_) + 1;
}

int SM_TDisplayModel::ShownYearIndex() const {
  // With no item chosen, year_ is -1 and counts as item 0, the first plan year. The clamp keeps
  // the result a valid year index even when the stored plan years are out of range.
  return std::clamp(YearIndexOfItem(std::max(year_, 0)), 1, SM_MaxYears);
}

void SM_TDisplayModel::ChangePage(SM_TDisplayPage page) {
  page_ = page;
  // The scores must be stored before anything is recalculated, because the estimate takes them
  // from the data object and not from the grid.
  score_.GetSSData();
  budget_.CalcBudget(p_);
  score_.CalcScore();
  RecalculateCharts();
}

void SM_TDisplayModel::SelectScenario(int k) {
  if (k < 0 || k >= static_cast<int>(ScenarioItems().size())) return;
  scenario_ = k;
  budget_.SetSenarioData(k);
  RecalculateCharts();
}

void SM_TDisplayModel::SelectYear(int k) {
  if (k < 0 || k >= static_cast<int>(YearItems().size())) return;
  year_ = k;
  // year_ is already the new choice here, so ShownYearIndex gives the year just picked.
  budget_.SetPropAnnBudYrData(ShownYearIndex());
  budget_.CalcBudget(p_);
  RecalculateCharts();
}

void SM_TDisplayModel::SelectCountry(int k) {
  if (k < 0 || k > SM_NumCountries) return;
  country_ = k;
  score_.SetCountryData(k);
  RecalculateCharts();
}

void SM_TDisplayModel::RecalculateCharts() {
  const int t = ShownYearIndex();
  // Moves the box item to a position counted from 1: the first item gives 1, country 3 gives 4,
  // and no item (-1) gives 0.
  const int c = country_ + 1;
  // Slot 0 is unused, so that v is indexed by the chart ids 1 to 6.
  std::array<float, 7> v{};
  // Without the inputs the estimate needs the ratio and the deaths stay 0; the note says which are missing.
  if (usable_)
    for (int id = 1; id <= 6; ++id) v[static_cast<size_t>(id)] = score_.CalcCharts(p_, t, c, id);

  // One control serves all the charts in turn; each finished chart is copied into charts_ before
  // the next one is started.
  GB_TChartControl control;
  for (SM_TDisplayChart which : {SM_TDisplayChart::BudgetMMR, SM_TDisplayChart::ScoreMMR}) {
    TStdchart chart(control);
    StartChart(chart, 2, 2065);
    chart.SetChartTable(true);
    control.Data.FontSize = GB_TFontSize::Large;
    control.Data.DataPrecision = 0;
    control.Data.ShowLegend = false;
    chart.SetNumSubSets(1);
    chart.SetSubSetLabel(0, "");
    InitialAndRevisedPoints(chart);
    // Ids 3 and 4 are the initial and the revised ratio. The budget and the score page get the
    // same values.
    chart.SetSubSetData(0, 0, v[3]);
    chart.SetSubSetData(0, 1, v[4]);
    charts_[static_cast<size_t>(which)] = control.Data;
  }
  {
    TStdchart chart(control);
    StartChart(chart, 1, 1270);
    control.Data.SlantedPointLabels = true;
    chart.SetNumSubSets(2);
    chart.SetSubSetLabel(0, GetStr(kInitialText));
    chart.SetSubSetLabel(1, GetStr(kRevisedText));
    chart.SetNumPoints(static_cast<int>(kProfileTexts.size()));
    // CalcNewPOE numbers the profile's points from 1 in the order of kProfileTexts, while the
    // chart counts from 0. Its second argument picks the initial (1) or the revised (2) profile.
    for (int n = 1; n <= static_cast<int>(kProfileTexts.size()); ++n) {
      chart.SetPointLabel(n - 1, GetStr(kProfileTexts[static_cast<size_t>(n - 1)]));
      chart.SetSubSetData(0, n - 1, score_.CalcNewPOE(n, 1));
      chart.SetSubSetData(1, n - 1, score_.CalcNewPOE(n, 2));
    }
    charts_[static_cast<size_t>(SM_TDisplayChart::Profile)] = control.Data;
  }
  {
    TStdchart chart(control);
    StartChart(chart, 6, 1275);
    chart.SetNumSubSets(2);
    chart.SetSubSetLabel(0, GetStr(1279));
    chart.SetSubSetLabel(1, GetStr(1278));
    InitialAndRevisedPoints(chart);
    // For the deaths the ids run the other way round from the ratio: 2 and 6 are the initial
    // values, 1 and 5 the revised ones.
    chart.SetSubSetData(0, 0, v[2]);
    chart.SetSubSetData(0, 1, v[1]);
    chart.SetSubSetData(1, 0, v[6]);
    chart.SetSubSetData(1, 1, v[5]);
    control.Data.DataPrecision = 0;
    charts_[static_cast<size_t>(SM_TDisplayChart::Deaths)] = control.Data;
  }
  if (OnChartsChanged) OnChartsChanged();
}

bool SM_TDisplayModel::Ok() {
  // Only the sheet on show is checked, and this happens before the first write, so a refusal
  // stores nothing. Both sheets are stored afterwards, whichever page is open.
  if (page_ == SM_TDisplayPage::Budget && !budget_.Valid()) return false;
  if (page_ == SM_TDisplayPage::Score && !score_.Valid()) return false;
  TSMData& d = SMData(p_);
  budget_.GetSSData();
  if (scenario_ >= 0) d.ScenarioID = static_cast<uint8_t>(scenario_);
  // The year item is kept in one byte, hence the cap at 255.
  if (year_ >= 0) d.DisplayYrID = static_cast<uint8_t>(std::min(year_, 255));
  score_.GetSSData();
  if (country_ >= 0) d.CountryID = static_cast<uint8_t>(country_);
  return true;
}

// Restores the data object only: the grids, boxes and charts still hold the abandoned values. An
// input that the display newly learns to write must be added to TSaved, to the constructor's
// copies and here.
void SM_TDisplayModel::Cancel() {
  TSMData& d = SMData(p_);
  const TSaved& s = *saved_;
  d.PropAnnBudInput = s.proposed;
  d.BudgetInput = s.budget;
  d.BudgetIsEmpty = s.budgetIsEmpty;
  d.ScoreInput = s.score;
  d.ScoreInputTemp = s.scoreTemp;
  d.ScoreIsEmpty = s.scoreIsEmpty;
  d.ScenarioID = s.scenario;
  d.DisplayYrID = s.displayYear;
  d.CountryID = s.country;
}
