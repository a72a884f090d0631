// The editors' logic (hub buttons, the configuration form's staging, measure names) and the displays' logic
// (the checks before a display, the configuration's lists, the tables and the chart).

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "grid/grid_data.h"
#include "modules/healthsystem/core/oq_data.h"
#include "modules/healthsystem/humanresources/hr_calc.h"
#include "modules/healthsystem/humanresources/hr_display.h"
#include "modules/healthsystem/humanresources/hr_editor_model.h"
#include "modules/healthsystem/humanresources/tests/hr_fixture.h"

namespace {

using hrtest::HRTest;
using hrtest::T;

TEST_F(HRTest, HubButtons) {
  NewHRProjection(1);
  SetOQNumMedStaffTypes(1, 0);
  HR_THubButtons b = GetHRHubButtons(1);
  EXPECT_TRUE(b.Config && b.InservTrain && b.PreservTrain && b.HRManage);
  EXPECT_FALSE(b.StaffSalaries || b.StaffDistrib || b.StaffTargets || b.Attrition || b.BottAnalMeas ||
               b.PrivateSect);
  SetHRPrivateSectIncl(1, true);
  EXPECT_TRUE(GetHRHubButtons(1).PrivateSect);

  SetOQNumMedStaffTypes(1, 2);
  EXPECT_TRUE(GetHRHubButtons(1).StaffTargets);
  // By region the population-norm targets need every region's population at both ends.
  Regions(1, 3, {3});
  EXPECT_TRUE(GetHRHubButtons(1).StaffTargets);
  SetOQRegionalPopulation(1, 2, 21, 0);
  EXPECT_FALSE(GetHRHubButtons(1).StaffTargets);
  SetHRStaffMethod(1, 2);
  EXPECT_TRUE(GetHRHubButtons(1).StaffTargets);
  SetOQNumRegions(1, 0);
  EXPECT_FALSE(GetHRHubButtons(1).PrivateSect);
}

TEST_F(HRTest, OkOfAnInputFormMarksTheDataChanged) {
  NewHRProjection(1);
  HRData(1).projectionValid = true;
  HRAfterEditorOK(1);
  EXPECT_TRUE(HRData(1).dataChanged);
  EXPECT_FALSE(HRData(1).projectionValid);
}

TEST_F(HRTest, ConfigurationStagesUntilOk) {
  NewHRProjection(1);
  {
    THRConfigModel m(1);
    EXPECT_EQ(m.StaffingItem, 0);
    GB_TListBoxModel list = m.MakeList(true);
    EXPECT_EQ(list.Lines().size(), 6u);
    list.Delete(1);  // entry 2
    list.Rename(0, "Head clerk");
    std::vector<GB_TListItemRecord> recs;
    list.GetListItemRecsArray(recs);
    m.ApplyList(true, recs);
    m.StaffingItem = 1;
    EXPECT_EQ(m.Count(true), 5);
    EXPECT_EQ(m.Entries(true)[2].ID, 3);
    // Closed with the close box: nothing reaches the data.
  }
  EXPECT_EQ(GetHRNumFacAdminStaffTypes(1), 6);
  EXPECT_EQ(HRData(1).facAdminStaff[2].ID, 2);
  EXPECT_EQ(GetHRStaffMethod(1), 1);

  THRConfigModel m(1);
  GB_TListBoxModel list = m.MakeList(false);
  list.Delete(11);  // the last management entry
  list.Add("Planner");
  std::vector<GB_TListItemRecord> recs;
  list.GetListItemRecsArray(recs);
  m.ApplyList(false, recs);
  m.InservTrainItem = 1;
  m.Commit();
  EXPECT_EQ(GetHRNumHRManageStaffTypes(1), 12);
  EXPECT_EQ(HRData(1).HRManageStaff[12].name, "Planner");
  EXPECT_FALSE(HRData(1).costInServTrainByPercSal);
}

TEST(HRMeasureName, EmptyEditGetsTheDefault) {
  EXPECT_EQ(HRMeasureName(2, ""), GetStr(2398) + " 2");
  EXPECT_EQ(HRMeasureName(2, "Housing"), "Housing");
}

class HRDisplayTest : public HRTest {
protected:
  void SetUp() override {
    HRTest::SetUp();
    NewHRProjection(1);
    SetOQNumMedStaffTypes(1, 2);
  }
  // Draws indicator id with the configuration's options changed by `adjust`.
  void Draw(int id, const std::function<void(THRCnModel&)>& adjust = {}) {
    config_ = std::make_unique<THRCnModel>(id);
    if (adjust) adjust(*config_);
    display_ = std::make_unique<THRDisplay>(id, table_, chart_);
    display_->DisplayIndicator(*config_);
  }
  void SetUpTable() { table_.CreateTable(grid_, 1, nullptr); }
  GridData grid_;
  GB_TADVGrid table_;
  ChartData chart_;
  std::unique_ptr<THRCnModel> config_;
  std::unique_ptr<THRDisplay> display_;
};

TEST_F(HRDisplayTest, ProjectionsThatCannotBeShownTogether) {
  NewHRProjection(2);
  EXPECT_EQ(HRDisplayProblem(), "");
  SetOQFinalYrHealthSysIndex(2, 15);
  EXPECT_EQ(HRDisplayProblem(), T(3130));
  SetOQFinalYrHealthSysIndex(2, 21);
  SetOQAnalysisByCountry(2, false);
  EXPECT_EQ(HRDisplayProblem(), T(3131));
  // Without the core's configuration the click says so first, as information.
  SetOQEnteredOXAConfig(2, false);
  int opened = 0;
  EXPECT_FALSE(HRMenuClick(5, [&](int) { ++opened; }));
  EXPECT_EQ(opened, 0);
  EXPECT_EQ(Shown().back(), T(2969) + " Projection 2.");
  EXPECT_EQ(presenter_->Shown().back().Caption, T(1494));
}

TEST_F(HRDisplayTest, YearColumns) {
  SetUpTable();
  HRData(1).currProjSalaries(1, 2) = 5;
  Draw(5);
  EXPECT_EQ(grid_.Cell(0, 1), T(1283) + " (2010)");  // the base year named, as the others are
  EXPECT_EQ(grid_.Cell(0, 2), "2011");
  EXPECT_EQ(table_.GetMaxCol(), 21);
  // Rows: the projection's title, then its staff types.
  EXPECT_EQ(grid_.Cell(1, 0), "Projection 1");
  EXPECT_EQ(table_.GBReturnNumberRC(2, 2), 5);
}

// The base-year column shows what the planner entered where the results start from it (the salary with
// its benefits, the staff of today), nothing for a quantity of a year's change, and the stored value of
// the others; a product of whole numbers (staff times a salary) shows whole. The calculation stores the
// years after the base only, as here.
TEST_F(HRDisplayTest, BaseYearColumnShowsWhatWasEnteredAndProductsShowWhole) {
  SetUpTable();
  Regions(1, 3, {1});
  HR_TMedStaffRec& s = HRStaff(1, 1);
  s.annSalary = 30000;
  s.annBenefits = 250;
  s.numStaffTypesPerRegion[1] = 3000;
  s.numStaffTypesPerRegion[3] = 2000;  // all regions count, selected or not
  HRData(1).totalCompensation(1, 1, 1, 1) = 5000.0 * 30000;
  HRData(1).totalCompensation(1, 1, 1, 21) = 16043.0 * 30000;
  const struct {
    int Id;
    std::optional<double> Base;
  } cases[] = {{5, 30250},       {6, 30250},        {9, 5000},         {10, 5000},        {14, 5000},
               {3, 150000000.0}, {2, std::nullopt}, {4, std::nullopt}, {7, std::nullopt}, {11, std::nullopt}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Id);
    Draw(c.Id, [](THRCnModel& m) { m.FirstYearChanged(0); });
    EXPECT_EQ(grid_.Cell(0, 1), T(1283) + " (2010)");
    if (c.Base)
      EXPECT_EQ(table_.GBReturnNumberRC(2, 1), *c.Base);
    else
      EXPECT_EQ(grid_.Cell(2, 1), "");
  }
  Draw(3, [](THRCnModel& m) { m.FirstYearChanged(0); });
  EXPECT_EQ(table_.GBReturnNumberRC(2, 21), 481290000.0);
}

TEST_F(HRDisplayTest, EveryFifthYearFromAYearAfterTheAnalysisStarts) {
  SetUpTable();
  SetOQFirstYrOXAIndex(1, 1);
  Draw(9, [](THRCnModel& c) {
    c.FirstYearChanged(0);  // 2010
    c.IntervalClicked(1);
  });
  ASSERT_EQ(table_.GetMaxCol(), 5);  // 2010, 2015, 2020, 2025, 2030
  Draw(9, [](THRCnModel& c) {
    c.FirstYearChanged(1);   // 2011 is not the first analysis year
    c.FinalYearChanged(11);  // 2022
    c.IntervalClicked(1);
  });
  ASSERT_EQ(table_.GetMaxCol(), 3);
  EXPECT_EQ(grid_.Cell(0, 1), "2011");
  EXPECT_EQ(grid_.Cell(0, 2), "2016");
  EXPECT_EQ(grid_.Cell(0, 3), "2021");
  // The final year list starts at the first year chosen.
  EXPECT_EQ(config_->FinalYears.Items.front(), "2011");
}

TEST_F(HRDisplayTest, RegionIndicatorsShowTheChosenProjectionAndRegion) {
  SetUpTable();
  Regions(1, 3, {1, 2, 3});
  HRStaff(1, 2).popNormsScaleUpRegions.Set(2, 1, 3, 44);
  Draw(1, [](THRCnModel& c) {
    c.RegionChanged(1);
    c.FirstYearChanged(0);
  });
  EXPECT_TRUE(display_->ShowRegions());
  EXPECT_EQ(table_.GetMaxRow(), 2);  // no title row
  EXPECT_EQ(table_.GBReturnNumberRC(2, 3), 44);
  EXPECT_EQ(display_->Caption(), T(3041) + ", Region 2");
  Draw(5);
  EXPECT_EQ(table_.GetMaxRow(), 3);
}

TEST_F(HRDisplayTest, CompensationPartsAndDivisions) {
  SetUpTable();
  HRData(1).totalCompensation(1, 1, 1, 2) = 100;
  HRData(1).totalCompensation(1, 1, 2, 2) = 20;
  HRData(1).totalCompensation(1, 2, 1, 2) = 3;
  Draw(3, [](THRCnModel& c) { c.CompensationChanged(2); });  // both parts
  EXPECT_EQ(table_.GBReturnNumberRC(2, 2), 120);
  Draw(3, [](THRCnModel& c) {
    c.CompensationChanged(0);
    c.StaffDivisionChanged(3);  // every division
  });
  ASSERT_EQ(table_.GetMaxRow(), 5);
  EXPECT_EQ(grid_.Cell(2, 0), T(3065));
  EXPECT_EQ(table_.GBReturnNumberRC(2, 2), 103);
  EXPECT_EQ(grid_.Cell(5, 0), T(2606));
  EXPECT_EQ(table_.GBReturnNumberRC(5, 2), 103);
}

TEST_F(HRDisplayTest, AdditionalStaffAsTableOrFiveCurves) {
  SetUpTable();
  HRData(1).popNormsAddHRNeededCountry(1, 1) = 9;
  HRData(1).popNormsAddHRNeededCountry(1, 2) = 10;
  HRData(1).addStaffNeededAftMeasure(3, 1, 2) = 7;
  Draw(12, [](THRCnModel& c) { c.ChartTypeClicked(1); });
  EXPECT_TRUE(display_->ShowsTable());
  EXPECT_EQ(table_.GetMaxRow(), 5);
  EXPECT_EQ(table_.GBReturnNumberRC(1, 1), 0);  // the first analysis year
  EXPECT_EQ(table_.GBReturnNumberRC(1, 2), 10);
  EXPECT_EQ(table_.GBReturnNumberRC(5, 2), 7);
  Draw(12, [](THRCnModel& c) { c.ChartTypeClicked(0); });
  EXPECT_FALSE(display_->ShowsTable());
  EXPECT_EQ(chart_.Subsets(), 5);
  EXPECT_EQ(chart_.Points(), 21);
  EXPECT_EQ(chart_.Value(0, 0), 9);
  EXPECT_EQ(chart_.PointLabel(1), "2011");
  EXPECT_EQ(chart_.YAxisLabel, T(2674));
}

// A display whose inputs are not entered names them, and where they are entered, until they are; facility
// standards without infrastructure say that their targets hold today's staff.
TEST_F(HRDisplayTest, FacilityStandardsWithoutInfrastructureSayWhy) {
  SetUpTable();
  const auto at = [](int name, int editor) {
    return T(name) + " (" + T(1399) + " > " + T(2335) + " > " + T(editor) + " > " + T(name) + ")";
  };
  // The desired ratios entered: the path is what the note names (a ratio's own note is tested below).
  for (int n = 1; n <= 2; ++n) HRStaff(1, n).desStaffPopRatioCountry = 1.2;
  Draw(1);
  EXPECT_EQ(display_->Note(), T(5201) + " Projection 1: " + at(3044, 3186) + ".");
  HRData(1).medStaff[1].popNormsScaleUpCountry[3] = 12;
  Draw(1);
  EXPECT_EQ(display_->Note(), "");
  SetHRStaffMethod(1, 2);
  Draw(1);
  EXPECT_EQ(display_->Note(),
            T(5201) + " Projection 1: " + at(2660, 2714) + ". " + T(4420) + " Projection 1");
  HRData(1).medStaff[1].numStaffTypesPerCountry = 40;
  Draw(1);
  EXPECT_EQ(display_->Note(), T(4420) + " Projection 1");
  Draw(5);
  EXPECT_EQ(display_->Note(), T(5201) + " Projection 1: " + at(2352, 2838) + "; " + at(2843, 2838) + ".");
  HRData(1).medStaff[2].annSalary = 900;
  Draw(5);
  EXPECT_EQ(display_->Note(), "");
}

// Staff and salaries entered (the base-year staff, salaries and benefits, the desired ratios) but the
// scale-up path not made: total compensation shows the base-year staff's pay in the base year and 0 in
// every year after it, and its note names the scale-up path, where it is entered, as the pages of the
// staff added and of their compensation do; once the path is made, the years after the base year pay the
// staff on it and no page names it.
TEST_F(HRDisplayTest, TotalCompensationNamesTheScaleUpPathItsLaterYearsNeed) {
  SetUpTable();
  const int staff[] = {40, 25}, salary[] = {900, 1200}, benefits[] = {100, 150};
  for (int n = 1; n <= 2; ++n) {
    HR_TMedStaffRec& s = HRStaff(1, n);
    s.numStaffTypesPerCountry = staff[n - 1];
    s.annSalary = salary[n - 1];
    s.annBenefits = benefits[n - 1];
    s.desStaffPopRatioCountry = 1.2;
  }
  ASSERT_EQ(GetHRStaffMethod(1), 1);  // population norms
  ASSERT_TRUE(HRCalcDriver(true));
  const auto both = [](THRCnModel& c) {
    c.FirstYearChanged(0);
    c.CompensationChanged(2);  // salary and benefits
  };
  const std::string path = " Projection 1: " + T(3044) + " (" + T(1399) + " > " + T(2335) + " > " + T(3186) +
                           " > " + T(3044) + ").";
  Draw(3, both);
  ASSERT_EQ(table_.GetMaxCol(), 21);  // 2010 (the base year) .. 2030
  for (int n = 1; n <= 2; ++n) {
    EXPECT_EQ(table_.GBReturnNumberRC(1 + n, 1), staff[n - 1] * (salary[n - 1] + benefits[n - 1])) << n;
    for (int col = 2; col <= 21; ++col) EXPECT_EQ(table_.GBReturnNumberRC(1 + n, col), 0) << n << " " << col;
  }
  // Some of these costs are 0, those of the years the path would give staff.
  EXPECT_EQ(display_->Note(), T(5393) + path);
  for (int neighbour : {2, 4}) {
    Draw(neighbour);
    EXPECT_EQ(display_->Note(), T(5201) + path) << neighbour;
  }

  // The path made: 2 more staff of each type a year.
  for (int n = 1; n <= 2; ++n)
    for (int t = 1; t <= 21; ++t) HRStaff(1, n).popNormsScaleUpCountry[t] = staff[n - 1] + 2 * (t - 1);
  HRAfterEditorOK(1);  // as the targets editor's OK does
  ASSERT_TRUE(HRCalcDriver(false));
  for (int id : {2, 4, 3}) {
    Draw(id, both);
    EXPECT_EQ(display_->Note(), "") << id;
  }
  for (int n = 1; n <= 2; ++n)
    for (int col : {2, 21})
      EXPECT_EQ(table_.GBReturnNumberRC(1 + n, col),
                (staff[n - 1] + 2 * (col - 1)) * (salary[n - 1] + benefits[n - 1]))
          << n << " " << col;
}

// Each input a display names while it is 0, entered in any form its editors offer (the base-year staff and
// the scale-up path by country or by region, the benefits or either bonus, in-service training as a percent
// of salaries or by staff trained at a cost per type), is named by no display any more, with the staff
// targets set by population norms or by facility standards.
TEST_F(HRDisplayTest, AnEnteredInputIsNotNamedAsNotEntered) {
  SetUpTable();
  const auto names = [this](int text) {
    std::string notes;
    for (int id = 1; id <= 14; ++id) {
      Draw(id);
      notes += display_->Note() + "\n";
    }
    return notes.find(T(text) + ";") != std::string::npos || notes.find(T(text) + " (") != std::string::npos;
  };
  THRData& d = HRData(1);
  HR_TMedStaffRec& s = d.medStaff[2];
  struct TCase {
    const char* Name;
    std::vector<int> Texts;
    std::function<void(bool enter)> Set;
  };
  const TCase cases[] = {
      {"base-year staff", {2660}, [&](bool e) { s.numStaffTypesPerCountry = e ? 40 : 0; }},
      // Regional inputs in the last region (of the last staff type): a check that stops one short misses
      // them.
      {"base-year staff of a region", {2660}, [&](bool e) { s.numStaffTypesPerRegion[3] = e ? 15 : 0; }},
      {"scale-up path", {3044}, [&](bool e) { s.popNormsScaleUpCountry[7] = e ? 50 : 0; }},
      {"scale-up path of a region",
       {3044},
       [&](bool e) { s.popNormsScaleUpRegions.Set(3, 1, 7, e ? 20 : 0); }},
      {"salary", {2352}, [&](bool e) { s.annSalary = e ? 900 : 0; }},
      {"benefits", {2843}, [&](bool e) { s.annBenefits = e ? 100 : 0; }},
      {"deployment bonus", {2843}, [&](bool e) { s.deployCashAndNonCashBon = e ? 100 : 0; }},
      {"performance bonus", {2843}, [&](bool e) { s.payForPerformCashBonus = e ? 100 : 0; }},
      {"current attrition", {2388}, [&](bool e) { s.currAttrPerYear = e ? 4 : 0; }},
      {"target attrition", {2397}, [&](bool e) { s.targAttritionRate[2] = e ? 3 : 0; }},
      {"training as a percent of salaries",
       {2724},
       [&](bool e) {
         d.costInServTrainByPercSal = true;
         s.trainCostAsPercSalary = e ? 2 : 0;
       }},
      {"training by staff trained",
       {2724},
       [&](bool e) {
         d.costInServTrainByPercSal = false;
         d.numStaffToBeTrained(3, 7) = e ? 25 : 0;
         d.costPerStaffTrained[3] = e ? 600 : 0;
       }},
  };
  Regions(1, 3, {2, 3});
  for (int method : {1, 2}) {
    SetHRStaffMethod(1, static_cast<uint8_t>(method));
    for (const TCase& c : cases) {
      SCOPED_TRACE(std::string(c.Name) + ", staff method " + std::to_string(method));
      c.Set(false);
      for (int t : c.Texts) EXPECT_TRUE(names(t) || (method == 2 && t == 3044)) << t;
      c.Set(true);
      for (int t : c.Texts) EXPECT_FALSE(names(t)) << t;
      c.Set(false);
    }
  }
}

// In-service training shows the base year's costs as the calculation works out the years after it, from
// what was entered for the base year (whose results the calculation does not store): the staff to be
// trained times the cost per staff trained, or the salary's percent times the staff on the path.
TEST_F(HRDisplayTest, TrainingCostsShowTheBaseYear) {
  SetUpTable();
  THRData& d = HRData(1);
  const int t0 = GetOQFirstYrOXAIndex(1);
  d.costInServTrainByPercSal = false;
  d.trainTypeNames[2] = "Surgery";
  d.numStaffToBeTrained(2, t0) = 7000;
  d.costPerStaffTrained[2] = 1080;
  d.totInservTrainCostsTrainTypesVsYrs(2, t0) = 50;  // a stale value: not the base year's cost
  d.totInservTrainCostsTrainTypesVsYrs(2, t0 + 1) = 60;
  Draw(13);
  EXPECT_EQ(table_.GetMaxRow(), 13);
  EXPECT_EQ(grid_.Cell(3, 0), "Surgery");
  EXPECT_EQ(grid_.Cell(0, 1), T(1283) + " (2010)");
  EXPECT_EQ(table_.GBReturnNumberRC(3, 1), 7000.0 * 1080);
  EXPECT_EQ(table_.GBReturnNumberRC(3, 2), 60);

  // By percent of salaries, by country and by region (every region, selected or not, as the calculation).
  d.costInServTrainByPercSal = true;
  HR_TMedStaffRec& s = HRStaff(1, 2);
  s.annSalary = 30001;
  s.trainCostAsPercSalary = 3;
  s.popNormsScaleUpCountry[t0] = 125;
  d.totInservTrainCostsStaffVsYrs(2, t0 + 1) = 70;
  Draw(13);
  EXPECT_EQ(table_.GBReturnNumberRC(3, 1), 112504);  // 30001 x 3 % x 125 = 112503.75
  EXPECT_EQ(table_.GBReturnNumberRC(3, 2), 70);
  Regions(1, 3, {1});
  s.popNormsScaleUpRegions.Set(1, 1, t0, 100);
  s.popNormsScaleUpRegions.Set(3, 1, t0, 20);
  Draw(13);
  EXPECT_EQ(table_.GBReturnNumberRC(3, 1), 108004);  // 30001 x 3 % x 120 = 108003.6
  // Facility standards: the path the calculation follows from the base-year staff.
  SetHRStaffMethod(1, 2);
  d.facStndsScaleUpRegions.Set(2, 2, t0, 10);
  Draw(13);
  EXPECT_EQ(table_.GBReturnNumberRC(3, 1), 9000);  // 30001 x 3 % x 10 = 9000.3
}

// Where the measures' target attrition rates are 0 for every staff type (as they are until the measures
// editor works them out), the staffing after the measures and what follows from it name each measure the
// page follows, and where it is entered; a rate of any staff type takes its measure out of the note.
TEST_F(HRDisplayTest, MeasuresNotEnteredAreNamed) {
  SetUpTable();
  HRStaff(1, 1).numStaffTypesPerCountry = 400;
  HRStaff(1, 1).currAttrPerYear = 5;
  const auto note = [&](std::vector<int> measures) {
    std::string list;
    for (int m : measures) list += (list.empty() ? "" : "; ") + T(2398) + " " + std::to_string(m);
    const std::string where = " (" + T(1399) + " > " + T(2335) + " > " + T(3185) + ")";
    return measures.empty() ? "" : T(5396) + " Projection 1: " + list + where + ".";
  };
  const struct {
    int Id;
    std::vector<int> Measures;
  } pages[] = {{10, {3}}, {11, {3}}, {12, {1, 2, 3}}, {9, {}}, {6, {}}};
  for (const auto& page : pages) {
    SCOPED_TRACE(page.Id);
    for (int m = 1; m <= HR_NumMeasures; ++m) HRStaff(1, 2).targAttritionRate[m] = 0;
    EXPECT_EQ(HRMeasuresNote(page.Id), note(page.Measures));
    Draw(page.Id);
    EXPECT_NE(display_->Note().find(note(page.Measures)), std::string::npos) << display_->Note();
    // Entered in turn (for the second staff type only): each leaves the note as it is entered.
    std::vector<int> left = page.Measures;
    for (int m = 1; m <= HR_NumMeasures; ++m) {
      HRStaff(1, 2).targAttritionRate[m] = 4;
      left.erase(std::remove(left.begin(), left.end(), m), left.end());
      EXPECT_EQ(HRMeasuresNote(page.Id), note(left)) << "measure " << m;
    }
  }
}

// The page of one projection's measures (table B) names that projection alone among those whose measures
// are not entered; a page of every projection names each.
TEST_F(HRDisplayTest, APageOfOneProjectionNamesThatOneAlone) {
  SetUpTable();
  NewHRProjection(2);
  SetOQNumMedStaffTypes(2, 2);
  for (int p = 1; p <= 2; ++p)
    for (int n = 1; n <= 2; ++n)
      for (int m = 1; m <= HR_NumMeasures; ++m) HRStaff(p, n).targAttritionRate[m] = 0;
  for (int shown = 1; shown <= 2; ++shown) {
    SCOPED_TRACE(shown);
    Draw(12, [shown](THRCnModel& c) { c.chartOptRec.currProj = static_cast<uint8_t>(shown); });
    EXPECT_NE(display_->Note().find("Projection " + std::to_string(shown) + ":"), std::string::npos)
        << display_->Note();
    EXPECT_EQ(display_->Note().find("Projection " + std::to_string(3 - shown)), std::string::npos)
        << display_->Note();
  }
  Draw(11);
  for (int p = 1; p <= 2; ++p)
    EXPECT_NE(display_->Note().find("Projection " + std::to_string(p) + ":"), std::string::npos)
        << display_->Note();
}

// A staff type whose desired staff-population ratio is 0 and whose scale-up path ends with no staff (the
// path the editor suggests for a ratio left at 0) is named on the pages of the staff on that path, in each
// selected region by region; its ratio entered, or a path that ends with staff, takes it out.
TEST_F(HRDisplayTest, RatiosThatLeaveNoStaffAreNamed) {
  SetUpTable();
  const int tF = GetOQFinalYrHealthSysIndex(1);
  const std::string where = " (" + T(1399) + " > " + T(2335) + " > " + T(3186) + " > " + T(2368) + ")";
  const auto note = [&](const std::vector<std::string>& named) {
    std::string list;
    for (const std::string& n : named) list += (list.empty() ? "" : "; ") + n;
    return named.empty() ? "" : T(5397) + " Projection 1: " + list + where + ".";
  };
  const std::string a = GetOQMedStaffTypeName(1, 1), b = GetOQMedStaffTypeName(1, 2);
  HR_TMedStaffRec& s1 = HRStaff(1, 1);
  HR_TMedStaffRec& s2 = HRStaff(1, 2);
  s1.numStaffTypesPerCountry = 300;
  s2.numStaffTypesPerCountry = 200;
  HRData(1).costInServTrainByPercSal = false;
  for (int id : {1, 2, 3, 4, 7, 12}) EXPECT_EQ(HRRatiosNote(id), note({a, b})) << id;
  for (int id : {5, 6, 8, 9, 10, 11, 13, 14}) EXPECT_EQ(HRRatiosNote(id), "") << id;
  // Compensation by division: the medical staff and all divisions hold the path's staff types; the
  // facility administrative and the management staff do not.
  for (int id : {3, 4}) {
    EXPECT_EQ(HRRatiosNote(id, 1), note({a, b})) << id;
    EXPECT_EQ(HRRatiosNote(id, HR_NumDivisions + 1), note({a, b})) << id;
    EXPECT_EQ(HRRatiosNote(id, 2), "") << id;
    EXPECT_EQ(HRRatiosNote(id, 3), "") << id;
  }
  Draw(1);
  EXPECT_NE(display_->Note().find(note({a, b})), std::string::npos) << display_->Note();
  s1.desStaffPopRatioCountry = 2.5;
  EXPECT_EQ(HRRatiosNote(1), note({b}));
  s2.popNormsScaleUpCountry[tF] = 260;  // a path that ends with staff, whatever its ratio
  EXPECT_EQ(HRRatiosNote(1), "");
  // In-service training follows the path as a percent of salaries only.
  s2.popNormsScaleUpCountry[tF] = 0;
  HRData(1).costInServTrainByPercSal = true;
  EXPECT_EQ(HRRatiosNote(13), note({b}));
  HRData(1).costInServTrainByPercSal = false;
  EXPECT_EQ(HRRatiosNote(13), "");

  // By region: the selected regions, each by its own ratio and path.
  Regions(1, 3, {1, 3});
  EXPECT_EQ(HRRatiosNote(1),
            note({a + " - Region 1", a + " - Region 3", b + " - Region 1", b + " - Region 3"}));
  s1.desStaffPopRatioRegions[1] = 1.5;
  s2.popNormsScaleUpRegions.Set(3, 1, tF, 40);
  EXPECT_EQ(HRRatiosNote(1), note({a + " - Region 3", b + " - Region 1"}));
  s1.desStaffPopRatioRegions[3] = 1.5;
  s2.desStaffPopRatioRegions[1] = 1.5;
  EXPECT_EQ(HRRatiosNote(1), "");
  // Facility standards follow no ratio.
  s2.desStaffPopRatioRegions[1] = 0;
  SetHRStaffMethod(1, 2);
  EXPECT_EQ(HRRatiosNote(1), "");
}

}  // namespace
