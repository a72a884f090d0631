// A planner's first look at the programme modules: new projections of a country from the country tables with
// every programme module switched on, then every display of every module asked for, as its Display menu
// asks (the module's calculation first, then the display's values), and the child-survival export's
// calculation. Nothing shows a message: a module that takes the demography's calculation calculates from
// its defaults, and where it cannot, only its own displays say so, once.

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <regex>
#include <set>
#include <string>

#include "framework/calc_log.h"
#include "framework/input_gap_note.h"
#include "grid/chart_pie.h"
#include "grid/chart_pyramid.h"
#include "grid/chart_std.h"
#include "grid/grid_services.h"
#include "modules/aidsimpact/data/zr_accessors.h"
#include "modules/aidsimpact/displays/core/zr_display.h"
#include "modules/aidsimpact/displays/core/zr_display_config.h"
#include "modules/aidsimpact/displays/core/zr_display_menu.h"
#include "modules/aidsimpact/engine/zr_calc.h"
#include "modules/aidsimpact/pmtct/data/mt_data.h"
#include "modules/aidsimpact/pmtct/data/mt_inputs.h"
#include "modules/aidsimpact/pmtct/displays/core/mt_display.h"
#include "modules/aidsimpact/pmtct/displays/core/mt_display_config.h"
#include "modules/aidsimpact/pmtct/engine/mt_calc.h"
#include "modules/aidsimpact/pmtct/sheets/mt_editors.h"
#include "modules/aidsimpact/sheets/zr_editors.h"
#include "modules/childsurvival/engine/cs_defaults.h"
#include "modules/childsurvival/handler/cs_calc_driver.h"
#include "modules/childsurvival/handler/cs_export.h"
#include "modules/childsurvival/handler/tests/cs_handler_fixture.h"
#include "modules/demography/displays/core/qm_display.h"
#include "modules/demography/displays/core/qm_display_config.h"
#include "modules/demography/displays/core/qm_display_menu.h"
#include "modules/demography/engine/qm_accessors.h"
#include "modules/demography/engine/qm_links.h"
#include "modules/demography/indicators/qm_indicators.h"
#include "modules/demography/module/qm_calc.h"
#include "modules/demography/sheets/qm_ed_aids.h"
#include "modules/familyplanning/data/vk_accessors.h"
#include "modules/familyplanning/data/vk_slots.h"
#include "modules/familyplanning/displays/core/vk_display.h"
#include "modules/familyplanning/engine/vk_calc.h"
#include "modules/familyplanning/sheets/vk_ed_goals.h"
#include "modules/familyplanning/sheets/vk_ed_vk.h"
#include "modules/familyplanning/sheets/vk_edit_launcher.h"
#include "modules/hivvaccine/data/hv_accessors.h"
#include "modules/hivvaccine/data/hv_display_tables.h"
#include "modules/hivvaccine/data/hv_slots.h"
#include "modules/hivvaccine/displays/core/hv_display.h"
#include "modules/hivvaccine/displays/core/hv_display_config.h"
#include "modules/hivvaccine/displays/core/hv_display_menu.h"
#include "modules/hivvaccine/engine/hv_calc.h"
#include "modules/hivvaccine/sheets/hv_editors.h"
#include "modules/populationimpact/data/xw_data.h"
#include "modules/populationimpact/data/xw_dct.h"
#include "modules/populationimpact/displays/core/xw_display.h"
#include "modules/populationimpact/displays/core/xw_display_menu.h"
#include "modules/populationimpact/engine/xw_calc.h"
#include "modules/populationimpact/engine/xw_links.h"
#include "modules/populationimpact/handler/xw_module.h"
#include "modules/populationimpact/sheets/xw_editors.h"
#include "modules/safemotherhood/allocation/jy_calc_driver.h"
#include "modules/safemotherhood/allocation/jy_data.h"
#include "modules/safemotherhood/allocation/jy_display_model.h"
#include "modules/safemotherhood/allocation/tests/jy_writable_inputs.h"
#include "modules/safemotherhood/calc/sm_calc_driver.h"
#include "modules/safemotherhood/data/sm_data.h"
#include "modules/safemotherhood/displays/core/sm_display_model.h"

namespace {

using cshandlertest::T;

class ProgrammeDisplaysTest : public cshandlertest::CSHandlerTest {
protected:
  void SetUp() override {
    CSHandlerTest::SetUp();
    UseShippedTables();
    UseShippedQMFolder();
    for (const char* folder : {"sm", "XW"}) testsupport::CopyShippedFolder(ProgramDir(), folder);
  }

  // A projection of `country` from the country tables, 2020-2040, with every programme module, as the
  // projection manager and the simplified projection's form make it. Answers its slot.
  int NewCountryProjection(const std::string& name, const std::string& country) {
    return CSHandlerTest::NewCountryProjection(
        name, country, 2020, 2040,
        {GB_ModFamilyPlanning, GB_ModAIDSImpact, GB_ModPopImpact, GB_ModPMTCT, GB_ModSafeMotherhood,
         GB_ModHIVVaccine, GB_ModAllocation, GB_ModChildSurvival});
  }

  // Every HIV-vaccine display through its Display menu item, drawn with the configuration's defaults; a
  // comparison is of projection 1 as the base and projection 2 with the vaccine.
  void DrawEveryHIVVaccineDisplay() {
    GridData grid;
    GB_TADVGrid table;
    table.CreateTable(grid, 1, nullptr);
    GB_TChartControl chartControl;
    TStdchart chart{chartControl};
    for (const QM_TDisplayMenuGroup& group : HVDisplayMenuGroups())
      for (const auto& item : group.Items) {
        if (item.IsSeparator()) continue;
        SCOPED_TRACE("HIV-vaccine display " + std::to_string(item.IndId));
        if (HVIsComparisonIndicator(item.IndId))
          presenter_->QueueProjectionChoice(1).QueueProjectionChoice(2);
        else if (HVIsSelProjIndicator(item.IndId))
          presenter_->QueueProjectionChoice(1);
        bool drawn = false;
        EXPECT_TRUE(HVMenuClick(item.IndId, [&](const HV_TDisplayTarget& target) {
          SetHVDisplayOptions({});
          HV_TDisplayConfig config(target.IndId);
          ASSERT_TRUE(config.Accept());
          HV_TDisplay display(target, chart, table);
          display.Draw(config);
          drawn = true;
        }));
        EXPECT_TRUE(drawn);
      }
  }

  // The safe-motherhood and the allocation display of projection p, as their menus open them after their
  // drivers. A new projection of a country starts from values the maternal mortality estimate can use; the
  // allocation says in its note, not in a message, that family planning has no costs and safe motherhood no
  // workbook budgets, and shows what it can.
  void OpenSafeMotherhoodAndAllocationDisplays(int p) {
    SCOPED_TRACE("projection " + std::to_string(p));
    ASSERT_TRUE(SMDisplayCanOpen(p));
    {
      SM_TDisplayModel sm(p);
      EXPECT_EQ(sm.InputsNote(), "");
      const ChartData& mmr = sm.Chart(SM_TDisplayChart::BudgetMMR);
      EXPECT_EQ(mmr.Value(0, 0), GetSMMNPIMMRSEEditData(p, SM_ItemMMR));
      EXPECT_GT(mmr.Value(0, 1), 0);
      // No workbook, so no gap between current and ideal budgets: each calculated score is the initial one.
      for (int r = 1; r <= 8; ++r)
        EXPECT_EQ(sm.ScoreSheet().GBReturnNumberRC(r, 3), sm.ScoreSheet().GBReturnNumberRC(r, 2)) << r;
    }
    ASSERT_TRUE(JYDisplayCanOpen(p));
    JY_TDisplayModel jy(p);
    EXPECT_NE(jy.Note().find(T(5082)), std::string::npos);
    EXPECT_NE(jy.Note().find(T(4995)), std::string::npos);
    EXPECT_EQ(jy.Note().find(T(5084)), std::string::npos);
    // The maternal deaths of the current ratio, every year.
    const ChartData deaths = jy.Chart(JY_TChart::SafeMotherhood);
    for (int k = 0; k < deaths.Points(); ++k) EXPECT_GT(deaths.Value(0, k), 0) << k;
    for (JY_TChart c : {JY_TChart::FamilyPlanning, JY_TChart::PAC, JY_TChart::ChildSurvival})
      EXPECT_EQ(jy.Chart(c).Points(), GetJYFinalIndex(p));
  }
};

TEST_F(ProgrammeDisplaysTest, NewProjectionsWithEveryModuleOpenEveryDisplayWithoutAMessage) {
  ASSERT_EQ(NewCountryProjection("Kenya", "Kenya"), 1);
  ASSERT_EQ(NewCountryProjection("Kenya2", "Kenya"), 2);

  // Each module's displays, in menu order, each asked for twice (the second time nothing is calculated).
  for (int round = 1; round <= 2; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    EXPECT_TRUE(QMCalcDriver(false, 0));
    EXPECT_TRUE(VKCalcDriver(false, 0));
    EXPECT_TRUE(ZRCalcDriver(false, 0));
    EXPECT_TRUE(MTCalcDriver(false));
    EXPECT_TRUE(SMCalcDriver(false));
    EXPECT_TRUE(JYCalcDriver(false));
    EXPECT_TRUE(CSCalcLivesSaved(false, 0));
    DrawEveryHIVVaccineDisplay();
    for (int p : {1, 2}) OpenSafeMotherhoodAndAllocationDisplays(p);
  }
  EXPECT_TRUE(GetHVProjectionValid(1) && GetHVProjectionValid(2));
  // The child-survival export calculates before it writes.
  EXPECT_TRUE(CSCalcLivesSaved(true, 1));
  GridData exported;
  FillCSExportGrid(1, exported);
  EXPECT_FALSE(std::filesystem::exists(GetGBCalcLogFName()));
}

// A new safe-motherhood projection of a country of the country tables starts from that country's maternal
// mortality ratio and the model programme-effort profile for everything else.
TEST_F(ProgrammeDisplaysTest, SafeMotherhoodStartsFromTheCountrysMaternalMortality) {
  ASSERT_EQ(NewCountryProjection("Kenya", "Kenya"), 1);
  CS_TCountryMortality kenya;
  ASSERT_TRUE(GetCSCountryMortality(GetQMTarnquilData(1).CountryCode, kenya));
  EXPECT_EQ(GetSMMNPIMMRSEEditData(1, SM_ItemMMR), static_cast<float>(kenya.MaternalMortalityRatio));
  for (int item : {1, 40, 81, SM_ItemSE1, SM_ItemSE2, SM_ItemWeight, SM_ItemSkilled})
    EXPECT_EQ(GetSMMNPIMMRSEEditData(1, item), SMData(1).MNPI99Data(1, item)) << item;
  EXPECT_FALSE(GetSMDataChanged(1));
}

// Opening the allocation display and leaving it with OK, nothing typed, changes nothing: family planning
// keeps its prevalence goal and its results, safe motherhood its proposed budgets, the allocation its data.
// Without family planning's costs a new expenditure buys no goal: the planner is told why, the goal stays.
TEST_F(ProgrammeDisplaysTest, OpeningTheAllocationAndOKWithoutAnEditChangesNoInput) {
  ASSERT_EQ(NewCountryProjection("Kenya", "Kenya"), 1);
  ASSERT_TRUE(JYCalcDriver(false));
  const jytest::JYWritableInputs opened(1);
  const int n = GetVKFinalIndex(1);
  ASSERT_GT(GetVKprevalence(1, 0, 0, n), 0);
  {
    JY_TDisplayModel model(1);
    // The charts show family planning as it stands.
    model.SetBoxIndex(JY_TChart::FamilyPlanning, 1);
    EXPECT_EQ(model.Chart(JY_TChart::FamilyPlanning).Value(0, n - 1), GetVKprevalence(1, 0, 0, n));
    model.SetBoxIndex(JY_TChart::FamilyPlanning, 0);
    ASSERT_TRUE(model.Ok());
    EXPECT_FALSE(model.Stored());
  }
  EXPECT_TRUE(opened.Unchanged());
  EXPECT_TRUE(GetVKProjectionValid(1));
  EXPECT_FALSE(GetJYDataChanged(1));
  EXPECT_EQ(GetJYInputData(1, 1, 2), 0);

  JY_TDisplayModel model(1);
  presenter_->Expect(T(4060) + " " + T(5082), GB_ButtonFirst, false, T(1360));
  model.TypeNewExpenditure(JY_RowFP, 50000000);
  EXPECT_TRUE(opened.Unchanged());
  model.Cancel();
  EXPECT_TRUE(opened.Unchanged());
}

// ---- AIDS impact, PMTCT and the HIV vaccine ---------------------------------------------------------------

// The HIV displays of one projection drawn headless, as their Display menus open them (the module's
// calculation first, then the configuration's defaults), each answering the note it says under its values.
class HIVDisplaysTest : public ProgrammeDisplaysTest {
protected:
  struct NoTitleForm : GB_IPyramidForm {
    std::string TitleText() const override { return ""; }
    void SetTitleText(const std::string&) override {}
    void SetTitleVisible(bool) override {}
    void PrintForm() override {}
    void CopyForm() override {}
  };

  // The note of an AIDS-impact display drawn as its Display menu item draws it (its module's calculation
  // first, then the configuration's defaults): the demography's HIV display `key`, or the module's own
  // display key - 1000.
  std::string AIDSImpactNote(int key) {
    if (key < 1000) {
      EXPECT_TRUE(QMCalcDriver(false, 0));
      QM_TDisplayConfig config(key);
      EXPECT_TRUE(config.Accept());
      QM_TDisplay display(key, chart_, pyramid_, table_);
      display.Draw(config.ChartOptions, config.IntervalValue);
      return display.Note();
    }
    EXPECT_TRUE(ZRCalcDriver(false, 0));
    ZR_TDisplayConfig config(key - 1000);
    config.Accept();
    ZR_TDisplay display(key - 1000, chart_, table_);
    display.Draw(config.Result);
    return display.Note();
  }

  // Every display of the AIDS-impact submenu: the demography's HIV groups and the module's own.
  std::map<int, std::string> DrawEveryAIDSImpactDisplay() {
    std::map<int, std::string> notes;
    for (const QM_TDisplayMenuGroup& group : QMAidsImpactDisplayMenuGroups())
      for (const QM_TDisplayMenuItem& item : group.Items) {
        if (item.IsSeparator()) continue;
        SCOPED_TRACE("demography HIV display " + std::to_string(item.IndId));
        if (QM_TDisplayConfig config(item.IndId); !config.HasYears()) {
          // The regional output shows 2000..2010 only: it says so, as information.
          presenter_->Expect(QM_TDisplayConfig::NoYearsText(), GB_ButtonFirst, false, T(1494));
          EXPECT_FALSE(config.Accept());
          continue;
        }
        notes[item.IndId] = AIDSImpactNote(item.IndId);
      }
    for (const QM_TDisplayMenuGroup& group : ZRDisplayMenuGroups())
      for (const QM_TDisplayMenuItem& item : group.Items) {
        if (item.IsSeparator()) continue;
        SCOPED_TRACE("AIDS-impact display " + std::to_string(item.IndId));
        notes[1000 + item.IndId] = AIDSImpactNote(1000 + item.IndId);
      }
    return notes;
  }

  // The note of PMTCT display id as its Display menu item draws it: the table or chart of an indicator, or
  // the cost pie at the year position `pieYear` (its last year when 0).
  std::string PMTCTNote(int id, int pieYear = 0) {
    EXPECT_TRUE(MTCalcDriver(false));
    if (MTIsPieDisplay(id)) {
      MT_TPieDisplay pie(id, pie_);
      while (pieYear > 0 && pie.CurYear() > pieYear) pie.Prev();
      return pie.Note();
    }
    MT_TDisplayConfig config(id);
    EXPECT_TRUE(config.Accept());
    MT_TDisplay display(id, chart_, table_);
    display.Draw(config.Choice);
    return display.Note();
  }

  // Every PMTCT display: the table and chart of each indicator, and the cost pie (key 27) at the year
  // position `pieYear` (its last year when 0).
  std::map<int, std::string> DrawEveryPMTCTDisplay(int pieYear = 0) {
    std::map<int, std::string> notes;
    for (const MT_TDisplayMenuItem& item : MTDisplayMenuItems()) {
      SCOPED_TRACE("PMTCT display " + std::to_string(item.IndId));
      notes[item.IndId] = PMTCTNote(item.IndId, pieYear);
    }
    return notes;
  }

  // The HIV-vaccine display `id` of one projection as its menu item opens it; its note, or nullopt when it
  // does not open.
  std::optional<std::string> DrawHIVVaccineDisplay(int id) {
    std::optional<std::string> note;
    HVMenuClick(id, [&](const HV_TDisplayTarget& target) {
      SetHVDisplayOptions({});
      HV_TDisplayConfig config(target.IndId);
      ASSERT_TRUE(config.Accept());
      HV_TDisplay display(target, chart_, table_);
      display.Draw(config);
      note = display.Note();
    });
    return note;
  }

  void SetUp() override {
    ProgrammeDisplaysTest::SetUp();
    table_.CreateTable(grid_, 1, nullptr);
  }

  // The planner's epidemic, entered in the HIV/AIDS editor as prevalence: 4.5 % in the first year falling
  // evenly to 3.0 % in the last, first-line treatment for 75 % of those in need.
  void EnterPrevalenceFromTheFirstYear(int p) {
    EditHIVInputs(p, [&](TQmEdAidsModel& editor) {
      ASSERT_TRUE(editor.PrevIncidencRGClick(0));
      const int n = GetQMFinalIndex(p);
      for (int t = 1; t <= n; ++t) {
        editor.HIVPrevSheet.GBSetNumberRC(1, t, 4.5 - 1.5 * (t - 1) / (n - 1));
        editor.HAARTSheet.GBSetNumberRC(2, t, 0);
        editor.HAARTSheet.GBSetNumberRC(3, t, 75);
      }
      editor.UpdateEpidemicStartYear();
      EXPECT_EQ(editor.View().EpidemicStartNote, T(5088) + " " + kSexRatioNote);
    });
  }

  // The HIV/AIDS editor of projection p (Edit > AIDS impact > Epidemiology): `type` enters values in its
  // sheets, then OK, and what the AIDS-impact editor's Epidemiology button does after it.
  void EditHIVInputs(int p, const std::function<void(TQmEdAidsModel&)>& type) {
    TQmEdAidsModel editor(p);
    type(editor);
    ASSERT_TRUE(editor.OkClose());
    SetQMDataChanged(p, true);
    SetQMProjectionValid(p, false);
    SetZRProjectionValid(p, false);
  }

  // The sex ratio of new infections of a heterosexual epidemic that starts in the first year, 2020.
  const std::string kSexRatioNote = T(5151) + " 2020: 0.25, 2029: 1.01. " + T(5152);

  // What an orphan display of DrawEveryAIDSImpactDisplay (key 1000 + id) of a projection from 2020 says
  // first: the year from which the orphan model estimates it (2025, new orphans 2026), and, when its epidemic
  // starts at full size in the first year, the year `step` in which dual orphans step up. Empty for others.
  static std::string OrphanYears(int key, const std::string& step = "") {
    const int id = key - 1000;
    const std::string dual = step.empty() ? std::string() : T(5314) + " " + step + ". ";
    if (id == 139) return T(5239) + " 2026. " + dual;
    return id >= 114 && id <= 127 ? T(5238) + " 2025. " + dual : std::string();
  }

  // What a display of the children's need for ART or cotrimoxazole (DrawEveryAIDSImpactDisplay key) of a
  // projection with HIV says that it counts, before the epidemic's note. Empty for others.
  static std::string ChildNeed(int key) {
    const bool table = key == 91 || key == 97 || key == 103;
    const bool art = table || key == 87 || key == 96 || key == 102;
    const bool cotrimoxazole = table || key == 86 || key == 95 || key == 101;
    if (art && cotrimoxazole) return T(5312) + " " + T(5313) + " ";
    return art ? T(5312) + " " : cotrimoxazole ? T(5313) + " " : std::string();
  }

  GridData grid_;
  GB_TADVGrid table_;
  GB_TChartControl chartControl_, left_, right_, pieControl_;
  TStdchart chart_{chartControl_};
  NoTitleForm pyramidForm_;
  TStdPyrChart pyramid_{left_, right_, pyramidForm_};
  TStdPieChart pie_{pieControl_};
};

// A fresh projection of a country has no HIV until the planner enters it: every display of AIDS impact
// (its own and the demography's HIV displays in its menu) and of PMTCT opens and says so under its zeros;
// PMTCT says too that its programme area has no births yet. The HIV-vaccine displays open with one
// projection; its comparisons, which need two, say so as information.
TEST_F(HIVDisplaysTest, AFreshCountryProjectionOpensEveryHIVDisplayAndSaysWhyItsValuesAreZero) {
  ASSERT_EQ(NewCountryProjection("Kenya", "Kenya"), 1);
  for (const auto& [id, note] : DrawEveryAIDSImpactDisplay())
    EXPECT_EQ(note, OrphanYears(id) + T(4977)) << id;
  const std::string noBirths = "Kenya: " + T(5090);
  for (const auto& [id, note] : DrawEveryPMTCTDisplay()) EXPECT_EQ(note, noBirths + "  " + T(4977)) << id;

  for (const QM_TDisplayMenuGroup& group : HVDisplayMenuGroups())
    for (const auto& item : group.Items) {
      if (item.IsSeparator()) continue;
      SCOPED_TRACE("HIV-vaccine display " + std::to_string(item.IndId));
      if (HVIsComparisonIndicator(item.IndId)) {
        presenter_->Expect(T(957), GB_ButtonFirst, false, T(1494));
        EXPECT_FALSE(DrawHIVVaccineDisplay(item.IndId));
        continue;
      }
      const std::optional<std::string> note = DrawHIVVaccineDisplay(item.IndId);
      ASSERT_TRUE(note);
      // A new model has no behaviour yet: what it shows of HIV is its initial pulse, and it says so; after
      // what the comparison with the observed prevalence shows, none of which is entered, and after the
      // inputs not entered that the vaccinations, the costs and the adults receiving ART need (each named
      // in HIVVaccineDisplaysNameWhatTheirValuesNeedUntilItIsEntered).
      const std::string model = T(4978) + " Kenya. " + T(4979) + " " + T(5092);
      const std::set<int> needing = {4, 5, 19, 22, 29, 30, 31};
      if (needing.count(item.IndId)) {
        EXPECT_EQ(note->rfind(T(item.IndId == 22 ? 5393 : 5201) + " Kenya: ", 0), 0u) << *note;
        EXPECT_NE(note->find(". " + model), std::string::npos) << *note;
        continue;
      }
      const std::string own =
          item.IndId == 13 ? T(5263) + " (" + GBEditPath({1568, 824, 920}) + "). " : std::string();
      EXPECT_EQ(*note, own + model);
    }
  EXPECT_FALSE(std::filesystem::exists(GetGBCalcLogFName()));
}

// The planner's walk: prevalence entered from the first year. The projection starts with nobody living with
// HIV, so the epidemic starts in that year, and so does its sex ratio of new infections, a new epidemic's
// rising from 0.25 women per man: the editor and every HIV display say so, and the women's share of adults
// living with HIV rises with the ratio. PMTCT first says that its programme area has no births; with births
// in it, infant infections with the programme are counted in every year of the epidemic (as many as
// without it while the programme reaches nobody: the displays name the policy and context inputs still 0
// that stop it, and the cost pie says its years have no costs), and fewer than without it once the
// programme reaches women, the context inputs still 0 named as long as they are.
TEST_F(HIVDisplaysTest, AnEpidemicEnteredFromTheFirstYearIsExplainedAndPMTCTCountsItsInfants) {
  ASSERT_EQ(NewCountryProjection("Kenya", "Kenya"), 1);
  EnterPrevalenceFromTheFirstYear(1);
  EXPECT_NEAR(GetQMHIVSexRatio(1, 2), 0.2488, 1e-6);
  EXPECT_NEAR(GetQMHIVSexRatio(1, 10), 1.0074, 1e-4);
  const std::string firstYear = "Kenya: " + T(5089) + " " + kSexRatioNote;
  // First-line ART is entered; what else a count of people treated or a cost of care needs and is not
  // entered comes first (checked in TreatmentCountsAndCostsOfCareNameTheInputsNotEntered).
  // The orphan displays add that dual orphans step up 12 years after the epidemic's first year, 2021; the
  // children's need says what it counts.
  for (const auto& [id, note] : DrawEveryAIDSImpactDisplay()) {
    const bool gaps = std::set<int>{52, 65, 78, 88, 89, 90}.count(id) || (id >= 1143 && id <= 1155);
    EXPECT_EQ(note, gaps ? note.substr(0, note.size() - firstYear.size()) + firstYear
                         : OrphanYears(id, "2033") + ChildNeed(id) + firstYear)
        << id;
    EXPECT_EQ(note.rfind(T(5201), 0) == 0, gaps) << id;
  }
  // What makes PMTCT's values 0 comes first.
  const std::string noBirths = "Kenya: " + T(5090);
  for (const auto& [id, note] : DrawEveryPMTCTDisplay()) EXPECT_EQ(note, noBirths + "  " + firstYear) << id;
  EXPECT_EQ(GetQMHIV(1, 1, 0, 0), 0);
  EXPECT_GT(GetQMHIV(1, 2, 0, 0), 0);
  // Men are most of those infected in the first years; by 2030 women are nearly half.
  auto womensShare = [](int y) {
    return GetQMHIV(1, y, 2, 0) / (GetQMHIV(1, y, 1, 0) + GetQMHIV(1, y, 2, 0));
  };
  EXPECT_LT(womensShare(2), 0.25);
  EXPECT_GT(womensShare(6), 0.35);  // 2025
  EXPECT_GT(womensShare(11), 0.45);

  // The programme area: the whole country's births. Nobody is reached yet: the displays name the inputs
  // still 0 on the way to treatment and in the context, the pie says its years have no costs, and infant
  // infections with the programme are those without it.
  const int n = GetMTFinalIndex(1);
  for (int y = 1; y <= n; ++y) SetMTSTDInputVar(1, y, MT_ProgrammeAreaInput, 100);
  SetMTDataChanged(1, true);
  SetMTProjectionValid(1, false);
  const std::string context = T(982) + ", " + T(983) + ", " + T(984) + ", " + T(985) + ", " + T(986);
  const std::string stillZero = "Kenya: " + T(5147) + " " + context + " " + T(5149) + ".";
  const std::string nobodyTreated = "Kenya: " + T(5146) + " " + T(987) + ", " + T(990) + ", " + T(991) + " " +
                                    T(5148) + "; " + T(981) + " " + T(5149) + ".";
  const std::string pieZero = "Kenya: " + T(5147) + " " + T(981) + ", " + context + " " + T(5149) + ".";
  for (const auto& [id, note] : DrawEveryPMTCTDisplay())
    EXPECT_EQ(note, id == 27 ? T(5091) + "  " + pieZero + "  " + firstYear
                             : nobodyTreated + "  " + stillZero + "  " + firstYear)
        << id;
  for (int y = 2; y <= n; ++y) {
    EXPECT_GT(GetMTCalcVar(1, y, 19), 0) << y;
    EXPECT_EQ(GetMTCalcVar(1, y, 2), 0) << y;  // infections averted
  }

  // The programme: antenatal care for 90 %, every clinic offering it, nine in ten HIV-positive women coming
  // back and counselled, treated with the first option at its cost per woman.
  for (int y = 1; y <= n; ++y) {
    SetMTSTDInputVar(1, y, 28, 90);
    SetMTSTDInputVar(1, y, 1, 100);
    SetMTSTDInputVar(1, y, 7, 90);
    SetMTSTDInputVar(1, y, 8, 90);
  }
  SetMTProjectionValid(1, false);
  for (const auto& [id, note] : DrawEveryPMTCTDisplay()) EXPECT_EQ(note, stillZero + "  " + firstYear) << id;
  for (int y = 2; y <= n; ++y) {
    SCOPED_TRACE(y);
    // Infections with the programme are those without it less those it averts.
    EXPECT_GT(GetMTCalcVar(1, y, 19), 0);
    EXPECT_GT(GetMTCalcVar(1, y, 2), 0);
  }
}

// The need for ART on the three children's pages is counted at one moment, before the year's AIDS deaths.
// With every HIV-positive child under 5 eligible by age and none from 5 on (their CD4 thresholds at 0) and
// no child on treatment, the infants needing ART are the infants living with HIV at the end of the year and
// those who died of AIDS in it, the same for children 1-4, and the children 0-14 needing ART are those of
// under 1 and of 1-4 (5-14: none). Each page says what its need counts.
TEST_F(HIVDisplaysTest, TheChildrensPagesCountTheNeedForARTAtOneMoment) {
  ASSERT_EQ(NewCountryProjection("Kenya", "Kenya"), 1);
  EnterPrevalenceFromTheFirstYear(1);
  EditHIVInputs(1, [](TQmEdAidsModel& editor) {
    GB_TADVGrid& sheet = editor.ElgTreatmentChildrenSheet;
    for (int t = 1; t <= sheet.GetMaxCol(); ++t) {
      sheet.GBSetNumberRC(1, t, 60);  // months: every child under 5
      sheet.GBSetNumberRC(6, t, 0);   // CD4 count, 5 years and older
      sheet.GBSetNumberRC(11, t, 0);  // CD4 percentage, 5 years and older
    }
  });
  ASSERT_EQ(GetQMScaler(1), 1);  // counts of people and the need in one unit

  // A page's rows of both sexes under the headings, by column; and its year columns.
  struct Page {
    std::map<int, std::vector<double>> rows;
    std::vector<std::string> years;
    std::string note;
  };
  const auto draw = [this](int id, std::initializer_list<int> headings) {
    Page page;
    page.note = AIDSImpactNote(id);
    for (int heading : headings) {
      int r = 1;
      while (r < grid_.RowCount() && grid_.Cell(r, 0).rfind(T(heading), 0) != 0) ++r;
      EXPECT_LT(r + 1, grid_.RowCount()) << id << " " << heading;
      if (r + 1 >= grid_.RowCount()) continue;
      EXPECT_EQ(grid_.Cell(r + 1, 0), "    " + T(309)) << id << " " << heading;
      for (int c = 1; c < grid_.ColCount(); ++c)
        page.rows[heading].push_back(table_.GBReturnNumberRC(r + 1, c));
    }
    for (int c = 1; c < grid_.ColCount(); ++c) page.years.push_back(grid_.Cell(0, c));
    return page;
  };
  Page all = draw(91, {330, 303, 437, 438}), under1 = draw(97, {330, 303, 437}),
       oneToFour = draw(103, {330, 303, 437});
  ASSERT_EQ(under1.years, all.years);
  ASSERT_EQ(oneToFour.years, all.years);
  ASSERT_GT(all.years.size(), 10u);
  for (const Page* page : {&all, &under1, &oneToFour})
    EXPECT_NE(page->note.find(T(5312)), std::string::npos) << page->note;
  // Each page shows whole numbers: a sum of several is within a few of another.
  constexpr double kRounding = 3;
  for (size_t c = 0; c < all.years.size(); ++c) {
    SCOPED_TRACE(all.years[c]);
    const auto at = [c](const Page& page, int heading) { return page.rows.at(heading).at(c); };
    const double need1 = at(under1, 437), need4 = at(oneToFour, 437);
    EXPECT_NEAR(need1, at(under1, 330) + at(under1, 303), kRounding);
    EXPECT_NEAR(need4, at(oneToFour, 330) + at(oneToFour, 303), kRounding);
    EXPECT_EQ(at(all, 438), 0);  // nobody on treatment
    EXPECT_NEAR(at(all, 437), need1 + need4, kRounding);
    // Children 5-14 live with HIV, and need no ART here.
    EXPECT_GT(at(all, 330) - at(under1, 330) - at(oneToFour, 330), c > 5 ? 10 : -1);
  }
  // Infants die of AIDS in the years shown: a need counted after the deaths would fall short of them.
  EXPECT_GT(under1.rows.at(303).back(), 100);
}

// With the epidemic and first-line ART entered (75 % of need) and nothing else of treatment: the counts of
// people on a treatment not entered and the costs of care name the inputs that make them 0, and where they
// are entered, before the epidemic's note; once entered, the values are there and the note is gone.
TEST_F(HIVDisplaysTest, TreatmentCountsAndCostsOfCareNameTheInputsNotEntered) {
  ASSERT_EQ(NewCountryProjection("Kenya", "Kenya"), 1);
  EnterPrevalenceFromTheFirstYear(1);
  const std::string firstYear = " Kenya: " + T(5089) + " " + kSexRatioNote;
  const auto at = [](std::initializer_list<int> path) {
    std::string s = " (" + T(1399);
    for (int t : path) s += " > " + T(t);
    return s + ")";
  };
  const std::string adult = at({1405, 21, 504}), child = at({1405, 21, 432}), mtct = at({1405, 21, 255});
  const std::string perPatient = at({1405, 1577, 1587}), perDay = at({1405, 1577, 1590}),
                    days = at({1405, 1577, 1595});
  const std::string secondLine = T(529) + "; " + T(528) + adult;
  const auto gaps = [](const std::string& list) { return T(5201) + " Kenya: " + list + "."; };
  const std::map<int, std::string> expected = {
      {51, ""},  // first line: entered
      {52, gaps(secondLine)},
      {88, gaps(T(549) + "; " + T(550) + "; " + T(551) + "; " + T(1839) + mtct)},
      {89, gaps(T(541) + "; " + T(540) + child)},
      {90, gaps(T(543) + "; " + T(542) + child)},
      {1143, gaps(T(1578) + perPatient)},
      {1144, gaps(secondLine + "; " + T(1579) + perPatient)},
      {1145, gaps(T(1580) + "; " + T(1581) + perPatient)},
      {1147, gaps(T(1583) + perPatient)},
      {1151, gaps(T(1588) + "; " + T(1589) + perDay + "; " + T(1591) + "; " + T(1592) + days)},
      {1153, gaps(T(1588) + "; " + T(1589) + perDay + "; " + T(1593) + "; " + T(1594) + days)},
      {1154, gaps(T(1578) + "; " + T(1579) + "; " + T(1580) + "; " + T(1581) + "; " + T(1582) + "; " +
                  T(1583) + "; " + T(1584) + "; " + T(1585) + "; " + T(1586) + perPatient + "; " +
                  secondLine + "; " + T(1588) + "; " + T(1589) + perDay + "; " + T(1591) + "; " + T(1592) +
                  "; " + T(1593) + "; " + T(1594) + days)}};
  std::map<int, std::string> notes = DrawEveryAIDSImpactDisplay();
  for (const auto& [id, gap] : expected)
    EXPECT_EQ(notes[id], gap.empty() ? firstYear.substr(1) : gap + firstYear) << id;
  EXPECT_EQ(notes[1155], notes[1154]);  // the costs summary

  // The cost of first-line drugs per patient entered from the second year: the cost is there, and so is
  // the total; second-line drugs still lack second-line ART.
  const int n = GetZRFinalIndex(1);
  for (int y = 2; y <= n; ++y) SetZRFirstLineARTDrugs(1, y, 150);
  SetZRProjectionValid(1, false);
  notes = DrawEveryAIDSImpactDisplay();
  EXPECT_EQ(notes[1143], firstYear.substr(1));
  EXPECT_EQ(notes[1154], firstYear.substr(1));
  EXPECT_EQ(notes[1144], expected.at(1144) + firstYear);
  ZR_TValues values;
  GetZRIndicatorValues(143, 1, 1, 0, values, 1, n);
  EXPECT_EQ(values(1, 1), 0);
  EXPECT_GT(values(1, n), 0);
}

// Whether a note that names the inputs not entered (GBInputGapNote) names the one labelled by text t: a
// name ends at "; " or before the place where it is entered.
bool NamesInput(const std::string& note, int t) {
  return note.find(T(t) + ";") != std::string::npos || note.find(T(t) + " (") != std::string::npos;
}

// Each treatment a count of people treated or a cost of care needs, entered in the HIV/AIDS editor as a
// number or as a percentage, in one year only: those displays no longer name it among the inputs not
// entered, and a display that needs nothing else has no such note; at 0 in every year they name it.
TEST_F(HIVDisplaysTest, ATreatmentEnteredAsANumberOrAPercentageIsNotNamedAsNotEntered) {
  ASSERT_EQ(NewCountryProjection("Kenya", "Kenya"), 1);
  EnterPrevalenceFromTheFirstYear(1);
  using Sheet = GB_TADVGrid& (*)(TQmEdAidsModel&);
  const Sheet adults = [](TQmEdAidsModel& e) -> GB_TADVGrid& { return e.HAARTSheet; };
  const Sheet mothers = [](TQmEdAidsModel& e) -> GB_TADVGrid& { return e.DisHIVPregSheet; };
  const Sheet children = [](TQmEdAidsModel& e) -> GB_TADVGrid& { return e.PerChildHIVPosMothCotSheet; };
  struct TTreatment {
    const char* Name;
    Sheet Of;
    std::vector<int> Rows;  // every number and percentage row of the treatment
    int NumberRow;          // the row entered as a number; the percentage is the row below
    std::vector<int> Texts;
    std::vector<int> Displays;  // demography's indicators, and 1000 + the costs of care
    std::vector<int> Complete;  // of them, those that need nothing else once it is entered
  };
  const std::vector<int> prophylaxis = {4, 5, 7, 8, 10, 11, 13, 14};
  const std::vector<int> regimens = {549, 550, 551, 1839};
  const TTreatment treatments[] = {
      {"first-line ART",
       adults,
       {2, 3},
       2,
       {527, 526},
       {48, 61, 74, 51, 64, 77, 52, 1143, 1144, 1145, 1146, 1150, 1151, 1152},
       {48, 61, 74, 51, 64, 77}},
      {"second-line ART", adults, {4, 5}, 4, {529, 528}, {52, 65, 78, 1144, 1152}, {52, 65, 78}},
      {"single-dose nevirapine", mothers, prophylaxis, 4, regimens, {88}, {88}},
      {"dual ARV", mothers, prophylaxis, 7, regimens, {88}, {88}},
      {"option A", mothers, prophylaxis, 10, regimens, {88}, {88}},
      {"treatment of the mother", mothers, prophylaxis, 13, regimens, {88}, {88}},
      {"cotrimoxazole", children, {1, 2}, 1, {541, 540}, {89}, {89}},
      {"child ART", children, {4, 5}, 4, {543, 542}, {90}, {90}},
  };
  const int n = GetQMFinalIndex(1);
  for (const TTreatment& k : treatments)
    for (const bool percent : {false, true}) {
      SCOPED_TRACE(std::string(k.Name) + (percent ? " as a percentage" : " as a number"));
      EditHIVInputs(1, [&](TQmEdAidsModel& editor) {
        for (int r : k.Rows)
          for (int t = 1; t <= n; ++t) k.Of(editor).GBSetNumberRC(r, t, 0);
        k.Of(editor).ReCalcGrid();
      });
      for (int id : k.Displays) {
        const std::string note = AIDSImpactNote(id);
        for (int t : k.Texts) EXPECT_TRUE(NamesInput(note, t)) << id << " " << t << ": " << note;
      }
      EditHIVInputs(1, [&](TQmEdAidsModel& editor) {
        k.Of(editor).GBSetNumberRC(percent ? k.NumberRow + 1 : k.NumberRow, n - 3, percent ? 30 : 2000);
        k.Of(editor).ReCalcGrid();
      });
      for (int id : k.Displays) {
        const std::string note = AIDSImpactNote(id);
        for (int t : k.Texts) EXPECT_FALSE(NamesInput(note, t)) << id << " " << t << ": " << note;
        if (std::count(k.Complete.begin(), k.Complete.end(), id)) {
          EXPECT_EQ(note.find(T(5201)), std::string::npos) << id << ": " << note;
        }
      }
    }
}

// Each input of a cost of care, entered in the treatment-costs editor (Edit > AIDS impact > Costs) in one
// year only: the costs no longer name it among the inputs not entered, and a cost that needs nothing else
// (first-line ART is entered) has no such note, nor has the total; at 0 in every year they name it.
TEST_F(HIVDisplaysTest, ACostOfCareEnteredIsNotNamedAsNotEntered) {
  ASSERT_EQ(NewCountryProjection("Kenya", "Kenya"), 1);
  EnterPrevalenceFromTheFirstYear(1);
  using Sheet = GB_TADVGrid& (*)(ZR_TEdCTModel&);
  const Sheet perPatient = [](ZR_TEdCTModel& e) -> GB_TADVGrid& { return e.ZRPatientCostSheet; };
  const Sheet perDay = [](ZR_TEdCTModel& e) -> GB_TADVGrid& { return e.ZRServiceDeliveryCostSheet; };
  const Sheet days = [](ZR_TEdCTModel& e) -> GB_TADVGrid& { return e.ZRServiceDeliveryRequirementsSheet; };
  const int n = GetZRFinalIndex(1);
  const auto edit = [&](const std::function<void(ZR_TEdCTModel&)>& type) {
    ZR_TEdCTModel editor(1);
    type(editor);
    ASSERT_TRUE(editor.OkClose());
    ZRMarkEdited(1);  // as the AIDS-impact editor does after OK
  };
  struct TInput {
    Sheet Of;
    int Row, Text;
  };
  const TInput firstLine{perPatient, 1, 1578}, secondLine{perPatient, 2, 1579}, tbMen{perPatient, 3, 1580},
      tbWomen{perPatient, 4, 1581}, lab{perPatient, 5, 1582}, oi{perPatient, 6, 1583},
      cotrim{perPatient, 7, 1584}, tbProphylaxis{perPatient, 8, 1585}, nutrition{perPatient, 9, 1586},
      inpatientDay{perDay, 1, 1588}, outpatientDay{perDay, 2, 1589}, artIn{days, 1, 1591},
      artOut{days, 2, 1592}, oiIn{days, 3, 1593}, oiOut{days, 4, 1594};
  struct TCase {
    std::vector<TInput> Entered;
    std::vector<int> Displays;  // the costs that need them
    std::vector<int> Complete;  // of them, those that need nothing else
  };
  const TCase cases[] = {
      {{firstLine}, {143, 154, 155}, {143, 154, 155}},
      {{secondLine}, {144}, {}},  // second-line ART is not entered
      {{tbMen}, {145, 154}, {145, 154}},
      {{tbWomen}, {145}, {145}},
      {{lab}, {146}, {146}},
      {{oi}, {147}, {147}},
      {{cotrim}, {148}, {148}},
      {{tbProphylaxis}, {149}, {149}},
      {{nutrition}, {150}, {150}},
      {{inpatientDay}, {151, 152, 153}, {}},
      {{outpatientDay}, {151, 152, 153}, {}},
      {{artIn}, {151, 152}, {}},
      {{artOut}, {151, 152}, {}},
      {{oiIn}, {153}, {}},
      {{oiOut}, {153}, {}},
      {{inpatientDay, artIn}, {151, 154}, {151, 154}},
      {{outpatientDay, artOut}, {151}, {151}},
      {{inpatientDay, oiIn}, {153}, {153}},
      {{outpatientDay, oiOut}, {153, 155}, {153, 155}},
  };
  for (const TCase& c : cases) {
    std::string entered;
    for (const TInput& in : c.Entered) entered += " " + std::to_string(in.Text);
    SCOPED_TRACE("entered:" + entered);
    edit([&](ZR_TEdCTModel& editor) {
      for (Sheet s : {perPatient, perDay, days})
        for (int r = 1; r <= s(editor).GetMaxRow(); ++r)
          for (int t = 1; t <= n; ++t) s(editor).GBSetNumberRC(r, t, 0);
    });
    for (int id : c.Displays) {
      const std::string note = AIDSImpactNote(1000 + id);
      for (const TInput& in : c.Entered) EXPECT_TRUE(NamesInput(note, in.Text)) << id << ": " << note;
    }
    edit([&](ZR_TEdCTModel& editor) {
      for (const TInput& in : c.Entered) in.Of(editor).GBSetNumberRC(in.Row, 3, 150);
    });
    for (int id : c.Displays) {
      const std::string note = AIDSImpactNote(1000 + id);
      for (const TInput& in : c.Entered) EXPECT_FALSE(NamesInput(note, in.Text)) << id << ": " << note;
      if (std::count(c.Complete.begin(), c.Complete.end(), id)) {
        EXPECT_EQ(note.find(T(5201)), std::string::npos) << id << ": " << note;
      }
    }
  }
}

// Each PMTCT input that stops the programme while it is 0 (the percent of births in the programme area,
// the testing and treatment on the way to treatment, antenatal care, the other context inputs), entered in
// its editor (Edit > PMTCT > Context or Policy) from the second year on: no PMTCT display names it any
// more; at 0 in every year each names it.
TEST_F(HIVDisplaysTest, APMTCTInputEnteredIsNotNamedAsNotEntered) {
  ASSERT_EQ(NewCountryProjection("Kenya", "Kenya"), 1);
  EnterPrevalenceFromTheFirstYear(1);
  // Where an input is entered, in every year from the year column `from`: the context editor's sheet
  // holds variables 27..33, the policy editor's testing sheet 1..6 and its treatment sheet 7..14.
  const auto edit = [](int variable, float value, int from = 2) {
    const auto enter = [&](GB_TADVGrid& sheet, int first) {
      for (int t = from; t <= sheet.GetMaxCol(); ++t) sheet.GBSetNumberRC(variable - first + 1, t, value);
    };
    if (variable >= 27) {
      MT_TContextEditor editor(1);
      enter(editor.MtBirthsSheet, 27);
      ASSERT_TRUE(editor.OkClose());
    } else {
      MT_TPolicyEditor editor(1);
      if (variable <= 6)
        enter(editor.MTHIVTestingSheet, 1);
      else
        enter(editor.MTTreatmentSheet, 7);
      ASSERT_TRUE(editor.OkClose());
    }
    MTMarkEdited(1);
  };
  // The programme area first, which every other input needs: while it has no births, that alone is said.
  const auto namesArea = [](const std::string& note) {
    return note.find("Kenya: " + T(5090)) != std::string::npos;
  };
  std::vector<int> ids;
  for (const MT_TDisplayMenuItem& item : MTDisplayMenuItems()) ids.push_back(item.IndId);
  for (int id : ids) EXPECT_TRUE(namesArea(PMTCTNote(id))) << id;
  edit(MT_ProgrammeAreaInput, 100);
  for (int id : ids) EXPECT_FALSE(namesArea(PMTCTNote(id))) << id;

  // A name ends at ", " or before the text that says which editor holds it.
  const auto names = [](const std::string& note, int text) {
    for (const std::string& end : {std::string(","), " " + T(5148), " " + T(5149)})
      if (note.find(T(text) + end) != std::string::npos) return true;
    return false;
  };
  const int inputs[] = {1, 2, 3, 7, 8, 9, 10, 28, 29, 30, 31, 32, 33};
  for (int v : inputs) edit(v, 0, 1);  // some have defaults
  for (int v : inputs) {
    std::string label;
    GetMTInputName(1, v, label);
    const int text = GetMTInputDef(v).label;
    ASSERT_EQ(label, T(text));
    SCOPED_TRACE("PMTCT input " + std::to_string(v));
    bool named = false;
    for (int id : ids) named = named || names(PMTCTNote(id), text);
    EXPECT_TRUE(named);
    edit(v, v == 32 ? 2 : 50);
    for (int id : ids) {
      const std::string note = PMTCTNote(id);
      EXPECT_FALSE(names(note, text)) << id << ": " << note;
    }
    edit(v, 0, 1);
  }
}

// A new country projection enters none of what the HIV vaccine's vaccinations, their cost, the cost table
// and the adults receiving ART count, so they are 0: each display names what it needs and where it is
// entered, as the projection holds it (the test reads each input and finds it 0 in every year), and after
// the model's own note on its behaviour. Each input is entered in turn in its editor, in one year: the
// displays that need it stop naming it. The cost table counts the AIDS impact's costs of care of the
// projection, those its own display shows.
TEST_F(HIVDisplaysTest, HIVVaccineDisplaysNameWhatTheirValuesNeedUntilItIsEntered) {
  ASSERT_EQ(NewCountryProjection("Kenya", "Kenya"), 1);
  EnterPrevalenceFromTheFirstYear(1);
  const int n = GetHVFinalIndex(1);
  ASSERT_GE(GetHVOstrelCurYearIdx(1), 1);
  ASSERT_LT(GetHVOstrelCurYearIdx(1), n);
  // Whether every year of a by-year input holds 0.
  const auto zero = [n](const std::function<float(int)>& value) {
    for (int y = 1; y <= n; ++y)
      if (value(y) != 0) return false;
    return true;
  };
  const auto allOf = [&](int rows, const std::function<float(int, int)>& value) {
    for (int r = 1; r <= rows; ++r)
      if (!zero([&](int y) { return value(r, y); })) return false;
    return true;
  };
  struct TInput {
    int Name;
    std::vector<int> Where;
    std::vector<int> Displays;  // those that need it
    std::function<bool()> NotEntered;
    std::function<void()> Enter;  // in its editor, then OK
  };
  const auto hivVaccineEditor = [](auto& editor, GB_TADVGrid& sheet, int row, int col) {
    ASSERT_TRUE(sheet.Sheet->CommitEdit(row, col, "25"));
    ASSERT_TRUE(editor.OkClose());
    HVMarkEdited(1);  // as the launcher does after OK
  };
  const TInput inputs[] = {
      {825,
       {1568, 1759, 825},
       {4, 5, 19, 29, 30},
       [&] {
         return allOf(17, [](int k, int y) { return GetHVVacCoverage(1, k, y); }) &&
                zero([](int y) { return GetHVVacCoverage(1, 0, y); });
       },
       [&] {
         HV_TVaccEditor e(1);
         hivVaccineEditor(e, *e.CoverageSheet, 1, 5);
       }},
      {853,
       {1568, 1759, 852},
       {19},
       [&] { return zero([](int y) { return GetHVCost(1, y); }); },
       [&] {
         HV_TVaccEditor e(1);
         hivVaccineEditor(e, e.CostSheet, 1, 5);
       }},
      {5390,
       {1568, 1771, 1677},
       {22},
       [&] { return allOf(19, [](int i, int y) { return GetHVIntCoverage(1, i, y); }); },
       [&] {
         HV_TBehavInterEditor e(1);
         hivVaccineEditor(e, e.IntCoverageSheet, 2, 2);
       }},
      {5391,
       {1568, 2514},
       {22},
       [&] { return allOf(19, [](int i, int y) { return GetHVintervUnitCosts(1, i, y); }); },
       [&] {
         HV_TUnitCostsEditor e(1);
         hivVaccineEditor(e, e.HV_GeneralPopSheet, 1, n - 1);
       }},
      {1577,
       {1405, 1577},
       {22},
       [&] {
         using Get = float (*)(int, int);
         for (Get cost : {GetZRFirstLineARTDrugs, GetZRSecondLineARTDrugs, GetZRAdditARTDrugCostsTBmale,
                          GetZRAdditARTDrugCostsTBfemale, GetZRLabCostsARTTr, GetZRDrugLabCostsTrInf,
                          GetZRCotrimProphylaxis, GetZRTBProphylaxis, GetZRNutritionSuppSixMo,
                          GetZRCostPerInpatientDay, GetZRCostPerOutpatientDay})
           if (!zero([cost](int y) { return cost(1, y); })) return false;
         return true;
       },
       [&] {
         ZR_TEdCTModel e(1);
         e.ZRPatientCostSheet.GBSetNumberRC(1, 3, 150);  // first-line ART drugs per patient
         ASSERT_TRUE(e.OkClose());
         ZRMarkEdited(1);  // as the AIDS-impact editor does after OK
       }},
      {5392,
       {1568, 2514, 2518},
       {22},
       [&] { return allOf(8, [](int j, int y) { return GetHVsuppFuncUnitCosts(1, j, y); }); },
       [&] {
         HV_TUnitCostsEditor e(1);
         e.PageChange(HV_TUnitCostsEditor::pgSupportFunctions);
         hivVaccineEditor(e, e.HV_SupportFunctionsSheet, 1, n - 1);
       }},
      {944,
       {1568, 946, 945},
       {31},
       [&] { return zero([](int y) { return GetHVARTReceive(1, y); }); },
       [&] {
         HV_TInterEditor e(1);
         hivVaccineEditor(e, e.ARTSheet, 1, 5);
       }},
  };
  const auto names = [](const std::string& note, const TInput& in) {
    return note.find(T(in.Name) + " (" + GBEditPath(in.Where) + ")") != std::string::npos;
  };
  const auto noteOf = [&](int id) {
    const std::optional<std::string> note = DrawHIVVaccineDisplay(id);
    EXPECT_TRUE(note) << id;
    return note.value_or("");
  };
  const std::string model = T(4978) + " Kenya. " + T(4979) + " " + T(5092);
  for (int id : {4, 5, 19, 22, 29, 30, 31}) {
    const std::string note = noteOf(id);
    SCOPED_TRACE(std::to_string(id) + ": " + note);
    EXPECT_EQ(note.rfind(T(id == 22 ? 5393 : 5201) + " Kenya: ", 0), 0u);
    ASSERT_GT(note.size(), model.size());
    EXPECT_EQ(note.substr(note.size() - model.size()), model);
  }
  for (const TInput& in : inputs) {
    SCOPED_TRACE("input " + std::to_string(in.Name));
    ASSERT_TRUE(in.NotEntered());
    for (int id : in.Displays) EXPECT_TRUE(names(noteOf(id), in)) << id;
    in.Enter();
    EXPECT_FALSE(in.NotEntered());
    for (int id : in.Displays) EXPECT_FALSE(names(noteOf(id), in)) << id;
  }
  // Everything entered: no display says what is missing; the model still has no behaviour.
  for (int id : {4, 5, 19, 22, 29, 30, 31}) EXPECT_EQ(noteOf(id), model) << id;

  // The cost table's first-line ART drugs are the AIDS impact's, year by year.
  ASSERT_TRUE(DrawHIVVaccineDisplay(22));
  int row = 0;
  for (int r = 1; r < grid_.RowCount() && row == 0; ++r)
    if (grid_.Cell(r, 0) == T(1596)) row = r;
  ASSERT_GT(row, 0);
  ZR_TValues costs;
  GetZRIndicatorValues(143, 1, 1, 0, costs, 1, n);
  EXPECT_GT(costs(1, 3), 0);
  for (int y = 1; y <= n; ++y)
    EXPECT_NEAR(table_.GBReturnNumberRC(row, y), costs(1, y), std::max(0.5, 1e-6 * costs(1, y))) << y;
}

// The planner's epidemic (prevalence falling from 4.5 % to 3.0 %, first-line ART for 75 % of those in need,
// from 2034 less each year), first-line drugs at 100 per patient, additional ART drugs at 80 per TB patient
// of either sex and nutrition support at 30 per new patient: the number on first-line ART rises and then
// falls, and the TB cases of the first years exceed those in need of ART. The AIDS impact's pages of the
// costs that pay for new patients show, every year, the new patients of the demography's counts (this year's
// less last year's, never fewer than 0) at their cost, for TB patients their share of the TB cases among
// those in need (at most all of them); no page, and no row of the HIV vaccine's cost table that adds them,
// shows a cost below 0.
TEST_F(HIVDisplaysTest, CostsOfNewPatientsAreNeverBelow0AndTheTBShareIsAtMostAll) {
  ASSERT_EQ(NewCountryProjection("Kenya", "Kenya"), 1);
  EnterPrevalenceFromTheFirstYear(1);
  const int n = GetZRFinalIndex(1);
  // First-line ART for 75 % of those in need until 2033, then 5 points less each year: fewer adults on it.
  EditHIVInputs(1, [&](TQmEdAidsModel& editor) {
    for (int t = 15; t <= n; ++t) editor.HAARTSheet.GBSetNumberRC(3, t, 75 - 5 * (t - 14));
  });
  {
    ZR_TEdCTModel editor(1);
    for (int t = 1; t <= n; ++t) {
      editor.ZRPatientCostSheet.GBSetNumberRC(1, t, 100);  // first-line ART drugs
      editor.ZRPatientCostSheet.GBSetNumberRC(3, t, 80);   // additional ART drugs, TB patients: men
      editor.ZRPatientCostSheet.GBSetNumberRC(4, t, 80);   // women
      editor.ZRPatientCostSheet.GBSetNumberRC(9, t, 30);   // nutrition support
    }
    ASSERT_TRUE(editor.OkClose());
    ZRMarkEdited(1);
  }
  // A page drawn as a table, as the planner chooses it: its value by year.
  const auto page = [&](int id) {
    EXPECT_TRUE(ZRCalcDriver(false, 0));
    ZR_TDisplayConfig config(id);
    for (int i = 0; i < config.ChartTypes.Count(); ++i)
      if (config.ChartTypes.Items[static_cast<size_t>(i)] == T(1524)) config.SelectChartType(i);
    config.Accept();
    ZR_TDisplay display(id, chart_, table_);
    display.Draw(config.Result);
    std::map<int, double> byYear;
    for (int r = 1; r < grid_.RowCount(); ++r)
      if (!grid_.Cell(r, 0).empty() && std::isdigit(static_cast<unsigned char>(grid_.Cell(r, 0)[0])))
        byYear[std::stoi(grid_.Cell(r, 0))] = table_.GBReturnNumberRC(r, 1);
    return byYear;
  };
  const std::map<int, double> tbDrugs = page(145), nutrition = page(150);
  ASSERT_EQ(tbDrugs.size(), static_cast<size_t>(n));
  ASSERT_EQ(nutrition.size(), static_cast<size_t>(n));
  // The demography's counts, of both sexes: on first-line ART, on ART of either line, in need of ART.
  const auto onFirstLine = [](int y) { return GetQMAdultARTBySex(1, y, 0, 17); };
  const auto onART = [&](int y) { return onFirstLine(y) + GetQMAdult2ndLineARTBySex(1, y, 0, 17); };
  const auto need = [](int y) {
    double sum = 0;
    for (int g = 4; g <= 17; ++g) sum += (GetQMNeedFL(1, y, 0, g) + GetQMOnSL(1, y, 0, g)) * GetQMScaler(1);
    return sum;
  };
  const auto fresh = [](auto count, int y) {
    return std::max(0.0, y > 1 ? count(y) - count(y - 1) : count(y));
  };
  bool falls = false, tbAboveNeed = false;
  for (int y = 1; y <= n; ++y) {
    const int year = 2019 + y;
    SCOPED_TRACE(year);
    const double share = std::min(1.0, GetZRTBcases(1, y) / need(y));
    const double tb = share * 80 * fresh(onFirstLine, y), food = 30 * fresh(onART, y);
    EXPECT_NEAR(tbDrugs.at(year), tb, 0.5 + 1e-6 * tb);
    EXPECT_NEAR(nutrition.at(year), food, 0.5 + 1e-6 * food);
    EXPECT_GE(tbDrugs.at(year), 0);
    EXPECT_GE(nutrition.at(year), 0);
    falls = falls || (y > 1 && onFirstLine(y) < onFirstLine(y - 1));
    tbAboveNeed =
        tbAboveNeed || (y > 1 && GetZRTBcases(1, y) > need(y) && onFirstLine(y) > onFirstLine(y - 1));
  }
  EXPECT_TRUE(falls);
  EXPECT_TRUE(tbAboveNeed);

  // The HIV vaccine's cost table adds the same costs: none below 0.
  ASSERT_TRUE(DrawHIVVaccineDisplay(22));
  int rows = 0;
  for (int r = 1; r < grid_.RowCount(); ++r) {
    if (grid_.Cell(r, 0) != T(1599) && grid_.Cell(r, 0) != T(812)) continue;
    ++rows;
    for (int c = 1; c < grid_.ColCount(); ++c) EXPECT_GE(table_.GBReturnNumberRC(r, c), 0) << r << " " << c;
  }
  EXPECT_EQ(rows, 2);
}

// With the epidemic and every cost of care entered (uneven amounts, every year), the HIV vaccine's total
// cost table shows each cost of care that it shares with the AIDS impact as the AIDS impact's own page shows
// it, as a table: the same number in every year, rounded from the same value. Costs above 2^24 (which a
// Single holds only to a few units) are among them.
TEST_F(HIVDisplaysTest, TheHIVVaccineCostTableShowsTheAIDSImpactsCostsOfCareAsItsPagesDo) {
  ASSERT_EQ(NewCountryProjection("Kenya", "Kenya"), 1);
  EnterPrevalenceFromTheFirstYear(1);
  const int n = GetZRFinalIndex(1);
  {
    ZR_TEdCTModel editor(1);
    int k = 0;
    for (GB_TADVGrid* sheet : {static_cast<GB_TADVGrid*>(&editor.ZRPatientCostSheet),
                               static_cast<GB_TADVGrid*>(&editor.ZRServiceDeliveryCostSheet),
                               static_cast<GB_TADVGrid*>(&editor.ZRServiceDeliveryRequirementsSheet)})
      for (int r = 1; r <= sheet->GetMaxRow(); ++r, ++k)
        for (int t = 1; t <= n; ++t) sheet->GBSetNumberRC(r, t, 3.7 + 1.3 * k + 0.7 * t);
    ASSERT_TRUE(editor.OkClose());
    ZRMarkEdited(1);  // as the AIDS-impact editor does after OK
  }

  // The HIV vaccine's total cost table: the costs of care under their heading, as shown, by year.
  ASSERT_TRUE(DrawHIVVaccineDisplay(22));
  int heading = 0;
  for (int r = 1; r < grid_.RowCount() && heading == 0; ++r)
    if (grid_.Cell(r, 0) == T(979)) heading = r;
  ASSERT_GT(heading, 0);
  // Each row (its text) and the AIDS impact's display of the same cost.
  const std::pair<int, int> shared[] = {{1596, 143}, {1597, 144}, {1599, 145}, {1600, 146},
                                        {1601, 147}, {544, 148},  {1585, 149}, {812, 150},
                                        {1602, 151}, {1603, 152}, {1604, 153}};
  std::map<int, std::map<std::string, std::string>> vaccine;  // by display: year -> shown
  for (size_t k = 0; k < std::size(shared); ++k) {
    const int r = heading + 1 + static_cast<int>(k);
    ASSERT_EQ(grid_.Cell(r, 0), T(shared[k].first)) << r;
    for (int c = 1; c < grid_.ColCount(); ++c)
      vaccine[shared[k].second][grid_.Cell(0, c)] = grid_.DisplayText(r, c);
  }
  ASSERT_EQ(vaccine[143].size(), static_cast<size_t>(n));

  bool large = false;
  for (const auto& [id, byYear] : vaccine) {
    SCOPED_TRACE("AIDS-impact display " + std::to_string(id));
    EXPECT_TRUE(ZRCalcDriver(false, 0));
    ZR_TDisplayConfig config(id);
    for (int i = 0; i < config.ChartTypes.Count(); ++i)
      if (config.ChartTypes.Items[static_cast<size_t>(i)] == T(1524)) config.SelectChartType(i);
    config.Accept();
    ASSERT_EQ(config.Result.ChartType, ZR_ctTable);
    ZR_TDisplay display(id, chart_, table_);
    display.Draw(config.Result);
    int compared = 0;
    for (int r = 1; r < grid_.RowCount(); ++r) {
      const auto shown = byYear.find(grid_.Cell(r, 0));
      if (shown == byYear.end()) continue;
      EXPECT_EQ(shown->second, grid_.DisplayText(r, 1)) << grid_.Cell(r, 0);
      large = large || std::fabs(table_.GBReturnNumberRC(r, 1)) > 16777216;
      ++compared;
    }
    EXPECT_EQ(compared, n);
  }
  EXPECT_TRUE(large);
}

// Where the HIV-vaccine model cannot be calculated, family planning, child survival and the child-survival
// export go on without a word from it; the model's own display says why, once for one click.
TEST_F(ProgrammeDisplaysTest, AnHIVVaccineModelThatCannotBeCalculatedSaysSoOnlyOnItsOwnDisplays) {
  ASSERT_EQ(NewCountryProjection("Kenya", "Kenya"), 1);
  SetHVBehavior(1, 1, 1, 0);  // no share of the men not yet sexually active
  SetHVDataChanged(1, true);

  EXPECT_TRUE(VKCalcDriver(false, 0));
  EXPECT_TRUE(VKCalcDriver(false, 0));
  EXPECT_TRUE(CSCalcLivesSaved(false, 0));
  EXPECT_TRUE(CSCalcLivesSaved(true, 1));
  EXPECT_TRUE(QMCalcDriver(false, 0));
  EXPECT_FALSE(GetHVProjectionValid(1));

  const std::string failure = GBCalcFailureText(GB_ModHIVVaccine, T(4861) + " " + T(827) + ".");
  for (int click = 1; click <= 2; ++click) {
    presenter_->Expect(failure, GB_ButtonFirst, false, T(1360));
    EXPECT_FALSE(HVMenuClick(1, [](const HV_TDisplayTarget&) { ADD_FAILURE() << "drawn"; }));
  }
}

// A new country projection's school-age populations are the demography's population of school ages (not
// of age 0, as a school level of no years would give); an indicator that an unentered input makes 0 says
// which input.
TEST_F(ProgrammeDisplaysTest, PopulationImpactSchoolAgesAreTheDemographysAndUnenteredInputsAreNamed) {
  ASSERT_TRUE(LoadXWDct(XWShippedDctPath(0)));
  ASSERT_EQ(NewCountryProjection("Kenya", "Kenya"), 1);
  ASSERT_TRUE(QMCalcDriver(false, 0));
  const int last = GetXWFinalIndex(1);
  XW_TResultMatrix m;
  struct TLevel {
    int row, firstAge, lastAge;
  };
  for (const TLevel& level : {TLevel{1, 6, 11}, TLevel{6, 12, 17}}) {
    SCOPED_TRACE("education row " + std::to_string(level.row));
    ASSERT_TRUE(XWCalcDriver(2, level.row, 1, m, 1, last));
    for (int y : {1, 11, last}) {
      const double ages = GetQMScaler(1) * QMSumPopAges(1, y, 0, 0, level.firstAge, level.lastAge);
      EXPECT_NEAR(m(1, y), ages, ages * 1e-6) << "year index " << y;
    }
  }

  // Primary pupils: 0 while the enrolment ratio (variable 3) is not entered, and the note names it alone.
  ASSERT_TRUE(XWCalcDriver(2, 2, 1, m, 1, last));
  EXPECT_EQ(m(1, 1), 0);
  EXPECT_EQ(XWMissingInputsNote(2, 2, 1, 1, last), T(5094) + " " + GetXWDataDctRec(2, 3).Name + ".");
  for (int y = 1; y <= last; ++y) SetXWVarData(1, 2, 3, y, 90);
  ASSERT_TRUE(XWCalcDriver(2, 1, 1, m, 1, last));
  XW_TResultMatrix pupils;
  ASSERT_TRUE(XWCalcDriver(2, 2, 1, pupils, 1, last));
  EXPECT_NEAR(pupils(1, 1), m(1, 1) * 0.9, m(1, 1) * 1e-6);
  EXPECT_EQ(XWMissingInputsNote(2, 2, 1, 1, last), "");
  // Teachers need the pupils per teacher too (variable 4), only in the years shown.
  EXPECT_EQ(XWMissingInputsNote(2, 3, 1, 1, last), T(5094) + " " + GetXWDataDctRec(2, 4).Name + ".");
  SetXWVarData(1, 2, 4, last, 40);
  EXPECT_EQ(XWMissingInputsNote(2, 3, 1, 1, last), "");
  EXPECT_NE(XWMissingInputsNote(2, 3, 1, 1, last - 1), "");
}

// A new country projection, as a planner first opens its population impact presentation: each sector's
// editor takes the values it opens with (every input 0, the school ages aside), every indicator of the
// Display menu draws without a message, and one that is 0 in every year says why: the inputs not entered
// (the health services' people per unit among them), or, for urbanisation, that the country tables give
// the demography no urban and rural areas.
TEST_F(ProgrammeDisplaysTest, ANewCountryProjectionsPopulationImpactDrawsEveryIndicatorAndSaysWhyOneIsZero) {
  ASSERT_TRUE(LoadXWDct(XWShippedDctPath(0)));
  ASSERT_EQ(NewCountryProjection("Kenya", "Kenya"), 1);
  for (int s = 1; s <= GetXWNumSecs(); ++s) {
    XW_TSectorEditor editor(1, s);
    EXPECT_TRUE(editor.OkClose()) << GetXWSecRec(s).Name;
  }
  ASSERT_TRUE(XWDemogCalc());

  GridData grid;
  GB_TADVGrid table;
  table.CreateTable(grid, 1, nullptr);
  GB_TChartControl chartControl;
  TStdchart chart{chartControl};
  // Each display as a line chart of every year, as a program just started offers it.
  SetXWChartOptions({});
  ResetXWChartOptions();
  int zeros = 0;
  for (const QM_TDisplayMenuGroup& group : XWDisplayMenuGroups())
    for (const auto& item : group.Items) {
      int sec = 0, ind = 0;
      XWDisplayItemOf(item.IndId, sec, ind);
      SCOPED_TRACE(group.Caption + " > " + item.Caption);
      XW_TDisplayConfig config(sec, ind);
      config.Accept();
      XW_TDisplay display(sec, ind, chart, table);
      ASSERT_TRUE(display.BuildDisplay(ind, XWDisplayChoice(config)));
      const ChartData& c = chartControl.Data;
      ASSERT_EQ(c.Points(), 21);
      bool allZero = true;
      for (int q = 0; q < c.Points(); ++q) allZero = allZero && c.Value(0, q) == 0;
      if (sec == 4) {
        EXPECT_TRUE(allZero);
        EXPECT_EQ(display.Note(), T(5183));
      } else if (allZero) {
        ++zeros;
        EXPECT_NE(display.Note(), "");
      }
      if (sec == 3 && ind <= 5) {
        EXPECT_EQ(display.Note(), T(5094) + " " + GetXWDataDctRec(3, ind).Name + ".");
      }
    }
  EXPECT_GE(zeros, 5);  // the health services needed at least
  EXPECT_FALSE(std::filesystem::exists(GetGBCalcLogFName()));
}

// A new country projection enters no cost per user or acceptor and no fee: its cost and revenue displays
// say so (their values are 0), and stop saying so for a projection with one entered. Its total fecundity
// display shows what the value is made of: the base year's fertility over the indices, which give it back.
// A new country projection's post-abortion care has the country's maternal mortality but no complications
// needing treatment and no spending on care: its results that need them are 0 and name those inputs and
// where they are entered, per projection, until they are entered. The emergency-contraception doses have
// no editor and say so; the lives saved by post-abortion care are never calculated and say so.
TEST_F(ProgrammeDisplaysTest, FamilyPlanningPostAbortionCareNamesTheInputsNotEntered) {
  ASSERT_EQ(NewCountryProjection("Kenya", "Kenya"), 1);
  ASSERT_EQ(NewCountryProjection("Kenya2", "Kenya"), 2);
  ASSERT_TRUE(VKCalcDriver(false, 0));
  const int years = GetVKFinalIndex(1);
  const std::string at = " (" + T(1399) + " > " + T(1404) + " > " + T(713) + ")";
  const std::string need = T(716) + at, care = T(717) + "; " + T(720) + "; " + T(721) + at;
  const auto both = [](const std::string& k1, const std::string& k2) {
    return T(5201) + (k1.empty() ? "" : " Kenya: " + k1 + ".") + " Kenya2: " + k2 + ".";
  };
  const std::string needAndCare = T(716) + "; " + T(717) + "; " + T(720) + "; " + T(721) + at;
  for (const auto& [id, gaps] : std::map<int, std::string>{
           {224, needAndCare}, {225, need}, {230, need}, {231, needAndCare}, {232, need}, {234, need}}) {
    EXPECT_EQ(VKOutcomeInputsNote(id, years), both(gaps, gaps)) << id;
  }
  EXPECT_EQ(VKOutcomeInputsNote(227, years), "");  // not for want of inputs
  // The maternal deaths are not 0, but leave out deaths from illegal abortions while none need treatment;
  // the maternal mortality ratio also says which births it divides by. So do the summaries that show them.
  const auto abortionDeaths = [&](bool kenya) {
    return T(5270) + (kenya ? " Kenya: " + need + "." : "") + " Kenya2: " + need + ".";
  };
  EXPECT_EQ(VKOutcomeInputsNote(221, years), abortionDeaths(true));
  EXPECT_EQ(VKOutcomeInputsNote(220, years), abortionDeaths(true));
  for (int id : {233, 235})
    EXPECT_EQ(VKOutcomeInputsNote(id, years), T(5269) + " " + abortionDeaths(true)) << id;
  EXPECT_EQ(VKOutcomeInputsNote(226, years), T(5203));
  EXPECT_EQ(VKOutcomeInputsNote(239, years), T(5202) + " Kenya, Kenya2.");

  // Kenya: a fifth of illegal abortions need treatment; then spending on care at a cost per case.
  SetVKPACInputs(1, 2, 1, 20);
  EXPECT_EQ(VKOutcomeInputsNote(221, years), abortionDeaths(false));
  EXPECT_EQ(VKOutcomeInputsNote(233, years), T(5269) + " " + abortionDeaths(false));
  EXPECT_EQ(VKOutcomeInputsNote(230, years), both("", need));
  EXPECT_EQ(VKOutcomeInputsNote(231, years), both(care, needAndCare));
  for (int y = 1; y <= years; ++y) {
    SetVKPACInputs(1, 7, y, 10000);
    SetVKPACInputs(1, 8, y, 5);
  }
  EXPECT_EQ(VKOutcomeInputsNote(231, years), both("", needAndCare));
  SetVKProjectionValid(1, false);
  ASSERT_TRUE(VKCalcDriver(false, 0));
  for (int item : {11, 12, 20, 21, 26}) EXPECT_GT(GetVKPACOutputs(1, item, years), 0) << item;
}

// Each post-abortion-care input a result needs, entered in its editor (Edit > Family planning > Post-abortion
// care; the single values in the first year's column, the others in one later year): no result names it
// among the inputs not entered any more, and with all of them entered no result has such a note; at 0 they
// name it. The emergency-contraception doses, whose inputs come only with a data file, name the projection
// while one of their three inputs is 0, and not once it holds all three.
TEST_F(ProgrammeDisplaysTest, FamilyPlanningInputsEnteredAreNotNamedAsNotEntered) {
  ASSERT_EQ(NewCountryProjection("Kenya", "Kenya"), 1);
  ASSERT_TRUE(VKCalcDriver(false, 0));
  const int years = GetVKFinalIndex(1);
  const int results[] = {224, 225, 230, 231, 232, 234};
  struct TInput {
    int Item, Year;
    float Value;
    std::vector<int> Texts;  // an expenditure needs a cost per case: either cost is named with the other
  };
  // The relative risk of untreated complications (item 6) is not among them: the editor takes 1 to 10.
  const TInput inputs[] = {{2, 1, 20, {716}},     {4, 1, 400, {2052}},    {5, 1, 10, {718}},
                           {7, 5, 100000, {717}}, {8, 5, 40, {720, 721}}, {9, 5, 10, {720, 721}}};
  const auto edit = [&](const std::vector<TInput>& entered) {
    TVkPACedModel editor(1);
    for (const TInput& in : inputs)
      for (int y = 1; y <= years; ++y) editor.PACSheet.GBSetNumberRC(in.Item, y, 0);
    for (const TInput& in : entered) editor.PACSheet.GBSetNumberRC(in.Item, in.Year, in.Value);
    ASSERT_TRUE(editor.OkClose());
  };
  for (const TInput& in : inputs) {
    SCOPED_TRACE("post-abortion-care input " + std::to_string(in.Item));
    edit({});
    for (int t : in.Texts) {
      bool named = false;
      for (int id : results) named = named || NamesInput(VKOutcomeInputsNote(id, years), t);
      EXPECT_TRUE(named) << t;
    }
    edit({in});
    for (int id : results) {
      const std::string note = VKOutcomeInputsNote(id, years);
      for (int t : in.Texts) EXPECT_FALSE(NamesInput(note, t)) << id << ": " << note;
    }
  }
  edit({std::begin(inputs), std::end(inputs)});
  for (int id : results) EXPECT_EQ(VKOutcomeInputsNote(id, years), "") << id;

  // Emergency contraception: the acts of intercourse, the share of unprotected acts eligible (first year),
  // the share of eligible acts protected (some year).
  const std::string none = T(5202) + " Kenya.";
  TVKData& d = VKData(1);
  for (int missing = 0; missing <= 3; ++missing) {
    SCOPED_TRACE("emergency-contraception input missing: " + std::to_string(missing));
    d.ECInputsSingle[1] = missing == 1 ? 0 : 2;
    d.ECInputsYears(1, 1) = missing == 2 ? 0 : 50;
    for (int y = 1; y <= years; ++y) d.ECInputsYears(2, y) = missing != 3 && y == years - 2 ? 20 : 0;
    EXPECT_EQ(VKOutcomeInputsNote(239, years), missing == 0 ? "" : none);
  }
}

// The allocation's post-abortion-care chart first shows family planning's maternal deaths per 100,000
// abortions (output 26), beside the abortions. It is 0 in every year while an input the deaths from
// abortions are worked out from is 0: the note under the sheet names exactly those still 0 in the
// projection (the percent of illegal abortions needing treatment, the maternal mortality ratio and the
// percent of maternal deaths due to abortion, first year), entered one at a time in the post-abortion-care
// editor; with all of them the chart shows the rate and the note has no such line.
TEST_F(ProgrammeDisplaysTest, TheAllocationsPostAbortionCareChartNamesTheInputsItsZerosNeed) {
  ASSERT_EQ(NewCountryProjection("Kenya", "Kenya"), 1);
  const int n = GetVKFinalIndex(1);
  struct TInput {
    int Item, Text;
    float Value;
  };
  const TInput inputs[] = {{2, 716, 20}, {4, 2052, 360}, {5, 718, 15}};
  const auto edit = [&](const std::vector<TInput>& entered) {
    TVkPACedModel editor(1);
    for (const TInput& in : inputs) editor.PACSheet.GBSetNumberRC(in.Item, 1, 0);
    for (const TInput& in : entered) editor.PACSheet.GBSetNumberRC(in.Item, 1, in.Value);
    ASSERT_TRUE(editor.OkClose());
    VKMarkEdited(1);
  };
  const std::string lead = T(5433) + " Kenya: ";
  const auto check = [&] {
    ASSERT_TRUE(JYCalcDriver(false));  // as the Display menu calculates first
    JY_TDisplayModel model(1);
    model.SetBoxIndex(JY_TChart::PAC, 0);
    const ChartData rate = model.Chart(JY_TChart::PAC);
    ASSERT_EQ(rate.Points(), n);
    bool zero = true;
    for (int k = 0; k < n; ++k) {
      EXPECT_EQ(rate.Value(0, k), GetVKPACOutputs(1, 26, k + 1)) << k;
      zero = zero && rate.Value(0, k) == 0;
    }
    model.SetBoxIndex(JY_TChart::PAC, 1);
    EXPECT_GT(model.Chart(JY_TChart::PAC).Value(0, 0), 0);  // the abortions
    const std::string& note = model.Note();
    const size_t at = note.find(lead);
    EXPECT_EQ(at != std::string::npos, zero) << note;
    const std::string pac = at == std::string::npos ? std::string() : note.substr(at);
    for (const TInput& in : inputs)
      EXPECT_EQ(NamesInput(pac, in.Text), GetVKPACInputs(1, in.Item, 1) == 0) << in.Text << ": " << note;
    // The place is family planning's post-abortion-care editor.
    if (!pac.empty()) {
      EXPECT_NE(pac.find(" (" + GBEditPath({1404, 713}) + ")."), std::string::npos) << pac;
    }
  };
  {
    SCOPED_TRACE("as the country tables make it");
    check();
  }
  std::vector<TInput> entered;
  edit(entered);
  for (const TInput& in : inputs) {
    SCOPED_TRACE("entered up to " + std::to_string(in.Text));
    check();
    entered.push_back(in);
    edit(entered);
  }
  SCOPED_TRACE("all entered");
  check();
  EXPECT_GT(GetVKPACOutputs(1, 26, n), 0);
}

// The country tables give family planning's base infant and under-five mortality but not its base share of
// births with any risk: the share, which falls as prevalence rises, stops at 0 (it would go below it), and
// its display says the base is not entered and where, for each projection until it is entered. The
// mortality, family planning's own estimate from prevalence, says so.
TEST_F(ProgrammeDisplaysTest, FamilyPlanningBirthsWithAnyRiskStayAtOrAbove0AndNameTheirBase) {
  ASSERT_EQ(NewCountryProjection("Kenya", "Kenya"), 1);
  ASSERT_EQ(NewCountryProjection("Kenya2", "Kenya"), 2);
  ASSERT_TRUE(VKCalcDriver(false, 0));
  const int years = GetVKFinalIndex(1);
  EXPECT_EQ(GetVKChilSurvInputs(1, 1), 0);
  // Prevalence rises: the estimated infant mortality falls from its base.
  EXPECT_LT(GetVKChilSurvOutputs(1, 2, years), GetVKChilSurvOutputs(1, 2, 1) - 1);
  for (int y = 1; y <= years; ++y) EXPECT_EQ(GetVKChilSurvOutputs(1, 1, y), 0) << y;
  const std::string base = T(722) + " (" + T(1399) + " > " + T(1404) + " > " + T(587) + " > " + T(2315) + ")";
  EXPECT_EQ(VKOutcomeInputsNote(236, years), T(5201) + " Kenya: " + base + ". Kenya2: " + base + ".");
  for (int id : {237, 238}) EXPECT_EQ(VKOutcomeInputsNote(id, years), T(5268)) << id;

  // A base of 30 % entered for Kenya: its share falls from it, and only Kenya2 is named.
  SetVKChilSurvInputs(1, 1, 0.3f);
  SetVKProjectionValid(1, false);
  ASSERT_TRUE(VKCalcDriver(false, 0));
  EXPECT_FLOAT_EQ(GetVKChilSurvOutputs(1, 1, 1), 0.3f);
  EXPECT_LT(GetVKChilSurvOutputs(1, 1, years), 0.3f);
  EXPECT_GE(GetVKChilSurvOutputs(1, 1, years), 0);
  EXPECT_EQ(VKOutcomeInputsNote(236, years), T(5201) + " Kenya2: " + base + ".");
}

// The output summary shows the gross cost, cost per user, revenue and net cost beside the outcomes: a new
// country projection enters no cost per user and no fee (the test reads them), so those rows are 0, and the
// note names both as the cost pages do, before what the outcomes need. Entered in the method data editor
// (Edit > Family planning > Method data), each takes its part of the note away and its rows are no longer 0.
TEST_F(ProgrammeDisplaysTest, FamilyPlanningOutputSummaryNamesTheCostsAndFeesNotEntered) {
  ASSERT_EQ(NewCountryProjection("Kenya", "Kenya"), 1);
  ASSERT_TRUE(VKCalcDriver(false, 0));
  const int years = GetVKFinalIndex(1);
  GridData grid;
  GB_TADVGrid table;
  table.CreateTable(grid, 1, nullptr);
  GB_TChartControl chartControl;
  TStdchart chart{chartControl};
  // The summary as its menu item draws it; its note, and the rows of the costs and the revenue.
  std::map<int, std::vector<double>> rows;
  const auto summary = [&] {
    EXPECT_TRUE(VKCalcDriver(false, 0));
    VK_TDisplayConfig config(220);
    EXPECT_TRUE(config.Accept());
    VK_TDisplay display(220, chart, table);
    display.Draw(config);
    rows.clear();
    for (int id : {209, 210, 211, 212}) {
      std::string name;
      GetVKIndicatorName(id, name);
      for (int r = 1; r < grid.RowCount(); ++r)
        if (grid.Cell(r, 0) == name)
          for (int c = 1; c < grid.ColCount(); ++c) rows[id].push_back(table.GBReturnNumberRC(r, c));
      EXPECT_EQ(rows[id].size(), static_cast<size_t>(grid.ColCount() - 1)) << id;
    }
    return display.Note();
  };
  const auto zero = [](const std::vector<double>& row) {
    return std::all_of(row.begin(), row.end(), [](double v) { return v == 0; });
  };
  // Whether a cost per user (or a fee) is entered for some offered method, source and year.
  const auto entered = [&](float (*value)(int, int, int, int)) {
    for (int m = 1; m <= VK_MaxMethod; ++m)
      for (int s = 1; s <= GetVKnum_of_sources(1) && GetVKMethods(1, m); ++s)
        for (int y = 1; y <= years; ++y)
          if (value(1, m, s, y) != 0) return true;
    return false;
  };
  const std::string costs = T(5095) + " Kenya.", fees = T(5096) + " Kenya.";
  ASSERT_FALSE(entered(GetVKCostPerUA));
  ASSERT_FALSE(entered(GetVKFees));
  std::string note = summary();
  for (int id : {209, 210, 211, 212}) EXPECT_TRUE(zero(rows[id])) << id;
  EXPECT_EQ(note.rfind(costs + " " + fees + " " + T(5270), 0), 0u) << note;

  // A cost per user of the first method from its first source, then a fee, in the fifth year.
  const auto enter = [](TVkedVkModel::TPage page, GB_TADVGrid& (*sheet)(TVkedVkModel&)) {
    TVkedVkModel editor(1);
    ASSERT_TRUE(editor.PageChanging(page));
    editor.PageChange(page);
    ASSERT_TRUE(sheet(editor).Sheet->CommitEdit(1, 5, "2.5"));
    ASSERT_TRUE(editor.OkClose());
    VKMarkEdited(1);  // as the launcher does after OK
  };
  enter(TVkedVkModel::pgCost, [](TVkedVkModel& e) -> GB_TADVGrid& { return e.CostSheet; });
  ASSERT_TRUE(entered(GetVKCostPerUA));
  note = summary();
  for (int id : {209, 210, 212}) EXPECT_FALSE(zero(rows[id])) << id;
  EXPECT_TRUE(zero(rows[211]));
  EXPECT_EQ(note.find(T(5095)), std::string::npos) << note;
  EXPECT_EQ(note.rfind(fees + " " + T(5270), 0), 0u) << note;
  enter(TVkedVkModel::pgFee, [](TVkedVkModel& e) -> GB_TADVGrid& { return e.FeeSheet; });
  ASSERT_TRUE(entered(GetVKFees));
  note = summary();
  EXPECT_FALSE(zero(rows[211]));
  EXPECT_EQ(note.rfind(T(5270), 0), 0u) << note;
}

TEST_F(ProgrammeDisplaysTest, FamilyPlanningDisplaysExplainZeroCostsAndTotalFecundity) {
  ASSERT_EQ(NewCountryProjection("Kenya", "Kenya"), 1);
  ASSERT_EQ(NewCountryProjection("Kenya2", "Kenya"), 2);
  ASSERT_TRUE(VKCalcDriver(false, 0));
  const int years = GetVKFinalIndex(1);
  for (int id : {209, 210, 212}) EXPECT_EQ(VKCostInputsNote(id, years), T(5095) + " Kenya, Kenya2.") << id;
  EXPECT_EQ(VKCostInputsNote(211, years), T(5096) + " Kenya, Kenya2.");
  EXPECT_EQ(VKCostInputsNote(213, years), "");  // commodities are counted without costs

  int method = 1;
  while (!GetVKMethods(1, method)) ++method;
  SetVKCostPerUA(1, method, 1, years, 2.5f);
  EXPECT_EQ(VKCostInputsNote(209, years), T(5095) + " Kenya2.");
  EXPECT_EQ(VKCostInputsNote(209, years - 1), T(5095) + " Kenya, Kenya2.");  // not in the years shown
  EXPECT_EQ(VKCostInputsNote(211, years), T(5096) + " Kenya, Kenya2.");

  const std::string note = VKTotalFecundityNote();
  std::smatch m;
  ASSERT_TRUE(std::regex_search(note, m,
                                std::regex(R"(Kenya: ([0-9.]+) / \(([0-9.]+) x ([0-9.]+) x ([0-9.]+) x )"
                                           R"(([0-9.]+) x ([0-9.]+) x ([0-9.]+)\) = ([0-9.]+)\.)")))
      << note;
  EXPECT_EQ(note.rfind(T(5099) + " Kenya: ", 0), 0u) << note;
  double product = 1;
  for (int k = 2; k <= 7; ++k) product *= std::stod(m[k]);
  EXPECT_NEAR(std::stod(m[1]) / product, GetVKTF(1, 0), GetVKTF(1, 0) * 0.03);  // two decimals shown
  EXPECT_NEAR(std::stod(m[8]), GetVKTF(1, 0), 0.005);
}

}  // namespace
