/*
 * Drives TPrjMngState, the logic behind the projection dialog, against fake modules and a scripted
 * presenter instead of a window. A test builds the state with 0 for a new projection or 1 for the
 * open one, calls FormActivate to fill the fields, edits them, and then calls a single check or
 * ConfirmOK, which checks everything and builds the projection. Messages are announced with
 * presenter.Expect before the step that raises them, together with the button to answer. Results
 * are read back from the global projection tables and from the log of calls the fakes received.
 * Open projections, the year range and the hooks are global, so the order of set-up calls matters.
 */
#include "shell/core/projection_manager.h"

#include <gtest/gtest.h>

#include <functional>

#include "framework/tests/module_fakes.h"
#include "platform/core/paths.h"

namespace {

class ProjectionManagerTest : public fakes::FrameworkTest {
protected:
  // The hooks are global, and the trend test installs a lambda that captures its locals by
  // reference. Clearing them here keeps a later test from calling into a finished one.
  ~ProjectionManagerTest() override { SetPrjMngHooks({}); }

  // Developer mode, as the program started with "/D".
  void DeveloperMode() {
    // The globals are dropped and built again with the flag, so call this before opening a
    // projection or making the dialog that should see the mode.
    FreeGBVariables();
    CreateGBVariables({"/D"});
  }
  std::string Open(const std::string& base, const std::string& moreLines = "") {
    // The lines are the format, the program version, the title, and then one "number file" line
    // per module. Each entry in moreLines must therefore end with its own line break. Only the
    // .PJN is written; the module files it names are not.
    const std::string pjn = dir.WriteFile(base + ".PJN", "Projection File Version 2.0\r\nVersion 3.56\r\n" +
                                                             base + "\r\n1 " + base + ".QM\r\n" + moreLines);
    // A gtest ASSERT cannot be used in a function that returns a value, so a failed read is
    // reported here and the test goes on.
    EXPECT_TRUE(ReadProjectionFile(pjn));
    return pjn;
  }
  // A new projection's dialog, shown, with a title and a file.
  TPrjMngState NewDialog(const std::string& base = "New") {
    TPrjMngState s(0);
    // The form is activated before the title and file are set, because activation fills in the
    // dialog's fields.
    s.FormActivate();
    s.PrjName = base + " title";
    s.PrjFName = dir.Str() + base + ".PJN";
    return s;
  }
  // Gathers the active modules of projection p into a set, so that one comparison catches an
  // unexpected extra module as well as a missing one.
  GB_TModSet Active(int p) {
    GB_TModSet set;
    for (int m = 1; m <= GB_MaxModules; ++m)
      if (IsModuleActive(p, m)) set.Include(m);
    return set;
  }
  GB_TModSet CheckedBoxes(const TPrjMngState& s) {
    GB_TModSet set;
    for (int m = 1; m <= GB_MaxModules; ++m)
      if (s.Checked(m)) set.Include(m);
    return set;
  }

  // Str() ends with a path separator, which is why file names are appended to it directly.
  testsupport::TempDir dir;
};

TEST_F(ProjectionManagerTest, ANewProjectionWithNothingOpenCanChooseEverything) {
  TPrjMngState s(0);
  s.FormActivate();
  EXPECT_EQ(s.FirstYr, "1970");
  EXPECT_EQ(s.FinalYr, "2015");
  EXPECT_TRUE(s.FirstYrEnabled && s.FinalYrEnabled && s.PrjBtnEnabled && s.ModuleGroupEnabled);
  EXPECT_TRUE(s.TrendFilesEnabled);
  EXPECT_EQ(CheckedBoxes(s), GB_TModSet{1});
  // The simplified projection's own module set is separate from the boxes: it starts with 1, 3 and
  // 15 while box 1 alone is checked.
  EXPECT_EQ(s.TarnquilModules, (GB_TModSet{1, 3, 15}));
  EXPECT_EQ(s.TarnquilData.TFRProj, 2);
  EXPECT_FALSE(s.TarnquilData.TarnquilOn);
  // The health-system modules only in developer mode.
  for (int m : {16, 17, 20, 21}) EXPECT_FALSE(s.BoxUsable(m)) << m;
  for (int m : {3, 4, 5, 8, 12, 13, 14, 15}) EXPECT_TRUE(s.BoxUsable(m)) << m;
  // Having no box does not keep a module out of a projection: confirming with 16 checked makes
  // both 2 and 18 active.
  EXPECT_FALSE(TPrjMngState::HasBox(2));
  EXPECT_FALSE(TPrjMngState::HasBox(18));

  DeveloperMode();
  // A second dialog is needed because s was activated before the mode changed.
  TPrjMngState d(0);
  d.FormActivate();
  for (int m : {16, 17, 20, 21}) EXPECT_TRUE(d.BoxUsable(m)) << m;
}

TEST_F(ProjectionManagerTest, CheckingABoxChecksWhatItNeeds) {
  DeveloperMode();
  // Needs are followed through: 15 brings 4, 16 brings 3 and 15, and 17 brings 16. Clicking 17
  // therefore ends with 1, 3, 4, 15, 16 and 17. Boxes 8 and 14 bring nothing, although the
  // dependency check in the next test does ask for other modules.
  const struct {
    int clicked;
    GB_TModSet checked;
  } cases[] = {
      {15, {1, 4, 15}},
      {20, {1, 3, 4, 15, 16, 20}},
      {17, {1, 3, 4, 15, 16, 17}},
      {21, {1, 3, 4, 15, 16, 21}},
      {16, {1, 3, 4, 15, 16}},
      {8, {1, 8}},
      {14, {1, 14}},
      {1, {1}},
  };
  for (const auto& c : cases) {
    // A fresh state for each case keeps one click's checks out of the next.
    TPrjMngState s(0);
    s.FormActivate();
    s.ClickBox(c.clicked);
    EXPECT_EQ(CheckedBoxes(s), c.checked) << "clicked " << c.clicked;
  }
  // Unchecking never unchecks others.
  TPrjMngState s(0);
  s.FormActivate();
  s.ClickBox(16);
  // The second click switches 15 off again. Box 16 stays checked without a module it needs, a gap
  // that is left for CheckModuleDependencies to report.
  s.ClickBox(15);
  EXPECT_EQ(CheckedBoxes(s), (GB_TModSet{1, 3, 4, 16}));
}

TEST_F(ProjectionManagerTest, MissingModulesAreNamedInOrder) {
  DeveloperMode();
  // The module asked about is never in its own checked set, since the check looks at what the
  // module needs. The first gap found is the one reported: 14 with only 1 checked gives 1388, and
  // once 3 is added it gives 1389, until 12 is there too.
  const struct {
    int module;
    GB_TModSet checked;
    std::string message;  // empty: nothing missing
  } cases[] = {
      {8, {1}, T(1386)},
      {8, {1, 4}, ""},
      {12, {1}, T(1387)},
      {14, {1}, T(1388)},
      {14, {1, 3}, T(1389)},
      {14, {1, 3, 12}, ""},
      {15, {1}, T(1685)},
      {16, {1, 3}, "ZuRN must be active when OXA is active."},
      {16, {1, 15}, "Birrane must be active when OXA is active."},
      {17, {1}, "OXA must be active when Human Resources is active."},
      {18, {1, 16}, T(2708)},
      {18, {1, 15}, "OXA must be active when Bottleneck Analysis is active."},
      {19, {1, 15, 16}, T(2608)},
      {19, {1, 3, 16}, T(2582)},
      {19, {1, 3, 15}, "OXA must be active when Intervention Costing is active."},
      {19, {1, 3, 15, 16}, ""},
      {20, {1}, "OXA must be active when Infrastructure is active."},
      {21, {1}, "OXA must be active when Financial Space is active."},
      {22, {1}, ""},
      {5, {1}, ""},
  };
  for (const auto& c : cases) {
    TPrjMngState s(0);
    s.FormActivate();
    // Set the boxes exactly, without the automatic checks.
    for (int m = 1; m <= GB_MaxModules; ++m) {
      if (c.checked.Contains(m)) s.SetBoxChecked(m, true);
    }
    // Clearing comes after the setting, so a box outside the list ends unchecked whatever had
    // turned it on.
    for (int m = 1; m <= GB_MaxModules; ++m) {
      if (!c.checked.Contains(m)) s.SetBoxChecked(m, false);
    }
    ASSERT_EQ(CheckedBoxes(s), c.checked);
    if (!c.message.empty()) presenter.Expect(c.message, 1, false, T(1360));
    EXPECT_EQ(s.CheckModuleDependencies(c.module), c.message.empty()) << "module " << c.module;
  }
}

TEST_F(ProjectionManagerTest, YearsSpanOneTo101FourDigitYears) {
  TPrjMngState s(0);
  // Both ends count: 2000 to 2100 is 101 years and passes, while 2101 makes 102 and gives 1375.
  // Blanks around a year are accepted, a fraction is not. The four-digit range is a separate rule:
  // 999 to 1050 is short enough but still gives 4894.
  const struct {
    std::string first, final;
    int message;  // 0: accepted
  } cases[] = {
      {"2000", "2100", 0},   {" 1990 ", "1990", 0},  {"2000", "2101", 1375}, {"2000", "1999", 1374},
      {"abc", "2015", 1373}, {"1970", "20x5", 1373}, {"", "2015", 1373},     {"1970.5", "2015", 1373},
      {"0", "60", 4894},     {"-50", "10", 4894},    {"999", "1050", 4894},  {"9950", "10000", 4894},
      {"1000", "1100", 0},   {"9899", "9999", 0},    {"1850", "1950", 0},
  };
  for (const auto& c : cases) {
    s.FirstYr = c.first;
    s.FinalYr = c.final;
    if (c.message == 4894)
      presenter.Expect(T(4894) + " 1000 - 9999", 1, false, T(1360));
    else if (c.message != 0)
      presenter.Expect(T(c.message), 1, false, T(1360));
    int first = 0, final = 0;
    EXPECT_EQ(s.ReadYears(first, final), c.message == 0) << c.first << ".." << c.final;
    if (c.message == 0) {
      // std::stoi skips leading blanks and stops at trailing ones, so " 1990 " is compared as
      // 1990.
      EXPECT_EQ(first, std::stoi(c.first));
      EXPECT_EQ(final, std::stoi(c.final));
    }
  }
}

TEST_F(ProjectionManagerTest, TitleAndFileAreChecked) {
  TPrjMngState s(0);
  s.FormActivate();
  // Neither title nor file has been set, yet one message is expected: the check stops at its first
  // refusal, and the title comes before the file.
  presenter.Expect(T(1372), 1);
  EXPECT_FALSE(s.CheckTitleAndFile());
  s.PrjName = "A title";
  presenter.Expect(T(1377), 1);
  EXPECT_FALSE(s.CheckTitleAndFile());
  // A folder that does not exist yet is made.
  s.PrjFName = dir.Str() + "sub/folder/New.PJN";
  EXPECT_TRUE(s.CheckTitleAndFile());
  EXPECT_TRUE(plat::DirectoryExists(dir.Str() + "sub/folder"));
  // A folder that cannot be made.
  dir.WriteFile("plain", "a file, not a folder");
  s.PrjFName = dir.Str() + "plain/New.PJN";
  presenter.Expect(T(1376), 1);
  EXPECT_FALSE(s.CheckTitleAndFile());
  // An existing file is replaced only when the user says so.
  const std::string existing = dir.WriteFile("Old.PJN", "x");
  s.PrjFName = existing;
  presenter.Expect(existing + " " + T(1362), GB_ButtonSecond, false, T(1576));
  EXPECT_FALSE(s.CheckTitleAndFile());
  presenter.Expect(existing + " " + T(1362), GB_ButtonFirst);
  EXPECT_TRUE(s.CheckTitleAndFile());
}

TEST_F(ProjectionManagerTest, ANewProjectionNextToAnOpenOneTakesItsYearsAndModules) {
  const std::string first = Open("First", "3 First.VK4\r\n");
  // The year setters take no projection number: open projections share one range. A second
  // projection therefore shows 1980 to 2030 with both year fields locked.
  SetGBFirstYear(1980);
  SetGBFinalYear(2030);
  TPrjMngState s(0);
  s.FormActivate();
  EXPECT_EQ(s.FirstYr, "1980");
  EXPECT_EQ(s.FinalYr, "2030");
  EXPECT_FALSE(s.FirstYrEnabled);
  EXPECT_FALSE(s.FinalYrEnabled);
  EXPECT_FALSE(s.ModuleGroupEnabled);
  EXPECT_FALSE(s.TrendFilesEnabled);
  EXPECT_EQ(CheckedBoxes(s), (GB_TModSet{1, 3}));
  EXPECT_FALSE(s.Box(4).Enabled);
  // The file must differ from every open projection's file.
  s.PrjName = "Second";
  s.PrjFName = first;
  // The file exists on disk as well, but the clash with an open projection is refused outright
  // instead of asking whether to replace it.
  presenter.Expect(T(1378), 1, false, T(1360));
  EXPECT_FALSE(s.CheckTitleAndFile());
}

TEST_F(ProjectionManagerTest, ConfirmingANewProjectionBuildsItWithTheHealthSystemModules) {
  DeveloperMode();
  TPrjMngState s = NewDialog();
  s.ClickBox(16);
  // The health-system core needs a country.
  presenter.Expect(T(2964), 1, false, T(1360));
  EXPECT_FALSE(s.ConfirmOK());
  EXPECT_EQ(GetGBFinalProj(), 0);

  // With a country set, the refusal gives way to the question about the simplified projection. The
  // second button goes on without it.
  s.TarnquilData.CountryCode = 404;
  presenter.Expect(T(1739), GB_ButtonSecond, false, T(1508));
  ASSERT_TRUE(s.ConfirmOK());
  ASSERT_EQ(GetGBFinalProj(), 1);
  // Clicking 16 checked 1, 3, 4, 15 and 16; modules 2, 18, 19 and 22 are added by the confirmation
  // itself.
  EXPECT_EQ(Active(1), (GB_TModSet{1, 2, 3, 4, 15, 16, 18, 19, 22}));
  GB_TModRec ic;
  GetGBModRec(1, 19, ic);
  EXPECT_EQ(ic.FName, dir.Str() + "New.IC");
  for (const fakes::Call& c : modules.Calls({mcReadFile, mcNewData})) EXPECT_EQ(c.Code, mcNewData);
  EXPECT_EQ(GetGBFirstYear(), 1970);
  EXPECT_EQ(GetGBFinalYear(), 2015);
  EXPECT_TRUE(GetGBDataChanged(1));
  EXPECT_EQ(GetGBTarnquilData().CountryCode, 404);
  GB_TPrjFileRec rec;
  GetGBPrjFile(1, rec);
  EXPECT_EQ(rec.Name, "New title");
  // Child survival was asked whether it has the country.
  ASSERT_EQ(modules.Calls({mcTarnquilCheck}).size(), 1u);
  // Module 3 is active too but is not asked here. With TarnquilOn set, the test of a missing
  // country has it answer this same call.
  EXPECT_EQ(modules.Calls({mcTarnquilCheck})[0].Id, 15);
}

TEST_F(ProjectionManagerTest, GoingBackToTheSimplifiedProjectionKeepsTheDialogOpen) {
  TPrjMngState s = NewDialog();
  presenter.Expect(T(1739), GB_ButtonFirst);
  EXPECT_FALSE(s.ConfirmOK());
  EXPECT_EQ(GetGBFinalProj(), 0);
}

TEST_F(ProjectionManagerTest, ChildSurvivalWithoutTheCountryRefusesAndFamilyPlanningIsLeftToItsDefaults) {
  // The hooks are given by position: the set-up form, the trend form, and the lookup of a
  // country's name by code. An empty pair of braces leaves that one unset. Returning true stands
  // for OK, after which the dialog takes over the values in the request.
  SetPrjMngHooks({[](WZ_TSetupRequest& r) {
                    r.countryCode = 7;
                    r.countryName = "Model country";
                    return true;
                  },
                  {},
                  {}});
  TPrjMngState s = NewDialog();
  s.ClickBox(3);
  s.ClickBox(15);
  s.TarnquilBtnClick();
  EXPECT_TRUE(s.TarnquilData.TarnquilOn);
  EXPECT_EQ(s.WZCountryName, "Model country");

  // Answers are keyed by module and call, and a nonzero answer here means the country is lacking.
  // From 15 it stops the confirmation; from 3 it merely takes 3 out of TarnquilModules.
  modules.answers[{15, mcTarnquilCheck}] = 1;
  EXPECT_FALSE(s.ConfirmOK());
  EXPECT_EQ(GetGBFinalProj(), 0);

  modules.answers.erase({15, mcTarnquilCheck});
  modules.answers[{3, mcTarnquilCheck}] = 1;
  // Family planning is in the projection all the same; its check said so once (the manager adds nothing).
  ASSERT_TRUE(s.ConfirmOK());
  EXPECT_FALSE(s.TarnquilModules.Contains(3));
  EXPECT_TRUE(GetGBTarnquilData().TarnquilOn);
  EXPECT_TRUE(IsModuleActive(1, 3));
}

TEST_F(ProjectionManagerTest, ChangingTheOnlyOpenProjection) {
  Open("Only", "3 Only.VK4\r\n4 Only.OKU\r\n");
  SetGBFirstYear(1980);
  SetGBFinalYear(2030);
  // The flag is cleared so that finding it set at the end can be put down to ConfirmOK.
  SetGBDataChanged(1, false);
  SetPrjMngHooks({[](WZ_TSetupRequest& r) {
                    EXPECT_FALSE(r.NewPrj);
                    // Module 1 is checked but not offered, as it already has its data; 15 is the
                    // newcomer. The hook adds 1 itself below, which is why the tables later fill
                    // both 1 and 15.
                    EXPECT_EQ(r.TarnquilModules, GB_TModSet{15});
                    EXPECT_EQ(r.ActiveModules, GB_TModSet{15});  // family planning is being removed
                    r.countryCode = 9;
                    r.TarnquilModules = {1, 15};
                    return true;
                  },
                  {},
                  [](int code) { return "Country " + std::to_string(code); }});
  TPrjMngState s(1);
  s.FormActivate();
  EXPECT_EQ(s.PrjFName, dir.Str() + "Only.PJN");
  EXPECT_FALSE(s.PrjBtnEnabled);
  EXPECT_EQ(s.PrjName, "Only");
  EXPECT_EQ(s.WZCountryName, "Country 0");
  EXPECT_TRUE(s.ModuleGroupEnabled);
  EXPECT_TRUE(s.FinalYrEnabled);
  EXPECT_FALSE(s.FirstYrEnabled);
  EXPECT_EQ(CheckedBoxes(s), (GB_TModSet{1, 3, 4}));

  // Remove family planning, add child survival, move the final year.
  s.ClickBox(3);
  s.ClickBox(15);
  // The button must come after the two clicks, because the request is made from the boxes as they
  // stand and the hook checks it.
  s.TarnquilBtnClick();
  s.FinalYearEdited("2040");
  presenter.Expect(GetModuleName(3) + " " + T(2630), GB_ButtonSecond, false, T(1576));
  EXPECT_FALSE(s.ConfirmOK());  // No keeps the dialog open
  EXPECT_TRUE(IsModuleActive(1, 3));

  // Calls from opening the projection and from the refused OK are dropped, so the checks below see
  // the second OK alone.
  modules.calls.clear();
  presenter.Expect(GetModuleName(3) + " " + T(2630), GB_ButtonFirst);
  ASSERT_TRUE(s.ConfirmOK());
  EXPECT_EQ(Active(1), (GB_TModSet{1, 2, 4, 15}));
  EXPECT_EQ(GetGBFinalYear(), 2040);
  EXPECT_TRUE(GetGBDataChanged(1));
  // The final year went to the projection's modules before the rebuild; the country tables filled the
  // chosen modules in ascending id, the demography first.
  const auto finalYear = modules.Calls({mcFinalYearChanged});
  ASSERT_FALSE(finalYear.empty());
  std::vector<int> filled;
  for (const fakes::Call& c : modules.Calls({mcTarnquilDefaults})) filled.push_back(c.Id);
  EXPECT_EQ(filled, (std::vector<int>{1, 15}));
  // Kept modules were not read again; the new ones were created.
  for (const fakes::Call& c : modules.Calls({mcReadFile, mcNewData})) {
    EXPECT_EQ(c.Code, mcNewData);
    EXPECT_TRUE(c.Id == 15 || c.Id == 2) << c.Id;
  }
}

TEST_F(ProjectionManagerTest, OkOnAnOpenProjectionMarksItChangedOnlyWhenSomethingChanged) {
  Open("Only", "3 Only.VK4\r\n");
  SetGBFirstYear(1980);
  SetGBFinalYear(2030);
  // Clears the changed flag, runs one edit through a fresh dialog on projection 1, and answers
  // whether OK set the flag again. The projection stays open between runs, so edits add up: the
  // 2035 set in one run is still there after the next.
  const auto confirm = [&](const std::function<void(TPrjMngState&)>& edit) {
    SetGBDataChanged(1, false);
    TPrjMngState s(1);
    s.FormActivate();
    edit(s);
    // No country was chosen for a simplified projection: the user does not go back for one.
    presenter.Expect(T(1739), GB_ButtonSecond, false, T(1508));
    EXPECT_TRUE(s.ConfirmOK());
    return GetGBDataChanged(1);
  };
  modules.calls.clear();
  EXPECT_FALSE(confirm([](TPrjMngState&) {}));
  // Nothing was built again: the modules kept their data and their results.
  EXPECT_TRUE(modules.Calls({mcReadFile, mcNewData, mcCloseData, mcModuleChanged}).empty());
  EXPECT_FALSE(confirm([](TPrjMngState& s) { s.FinalYearEdited("2030"); }));  // typed again, the same
  EXPECT_TRUE(confirm([](TPrjMngState& s) { s.PrjName = "Renamed"; }));
  EXPECT_TRUE(confirm([](TPrjMngState& s) { s.FinalYearEdited("2035"); }));
  EXPECT_TRUE(confirm([](TPrjMngState& s) { s.ClickBox(5); }));
  EXPECT_EQ(GetGBFinalYear(), 2035);
}

// A title typed or pasted with line ends into the set-up form of a new projection, or into the form of an
// open one (Edit > Projection), is kept on one line: the projection saves and opens again with it.
TEST_F(ProjectionManagerTest, ATitleWithLineEndsIsKeptToOneLine) {
  for (const bool open : {false, true}) {
    SCOPED_TRACE(open ? "Edit > Projection" : "the set-up form of a new projection");
    // The first pass leaves its projection open. Without this the second pass would have two
    // projections, and slot 1 would not be "Only".
    CloseAllProjections();
    TPrjMngState s = NewDialog();
    if (open) {
      Open("Only");
      s = TPrjMngState(1);
      s.FormActivate();
    }
    s.PrjName = "Kenya\r\nhigh fertility\nscenario";
    presenter.Expect(T(1739), GB_ButtonSecond, false, T(1508));
    ASSERT_TRUE(s.ConfirmOK());
    ASSERT_EQ(GetGBFinalProj(), 1);
    // A line break becomes one space, with the pair \r\n counting as a single break. The title has
    // one line in the .PJN, so a break kept in it would push the module lines out of place.
    EXPECT_EQ(GetGBPrjName(1), "Kenya high fertility scenario");
    GB_TPrjFileRec rec;
    // The record is fetched while the projection is open, because its file name is needed after
    // the close.
    GetGBPrjFile(1, rec);
    ASSERT_TRUE(SaveProjection(1));
    CloseAllProjections();
    ASSERT_TRUE(ReadProjectionFile(rec.FName));
    EXPECT_EQ(GetGBPrjName(1), "Kenya high fertility scenario");
    EXPECT_TRUE(presenter.Satisfied()) << presenter.Report();
  }
}

TEST_F(ProjectionManagerTest, TrendProjectionBoxFixesTheModulesAndYears) {
  DeveloperMode();
  TPrjMngState s = NewDialog();
  s.ClickBox(5);
  s.ClickBox(16);
  s.WZCountryName = "x";
  s.ClickTrendFiles(true);
  // The fixed set replaces the user's choice: 5 and 16 were checked and are now off.
  EXPECT_EQ(CheckedBoxes(s), (GB_TModSet{1, 3, 4, 15}));
  EXPECT_FALSE(s.ModuleGroupEnabled || s.FirstYrEnabled || s.FinalYrEnabled);
  EXPECT_FALSE(s.Box(5).Enabled);
  EXPECT_TRUE(s.WZCountryName.empty());
  s.ClickTrendFiles(false);
  EXPECT_TRUE(s.ModuleGroupEnabled && s.FirstYrEnabled && s.FinalYrEnabled);
  EXPECT_TRUE(s.Box(5).Enabled && s.Box(16).Enabled);
}

TEST_F(ProjectionManagerTest, TrendProjectionOpensTheTrendFileUnderTheNewName) {
  const std::string trend = dir.WriteFile("trend/Trend.PJN",
                                          "Projection File Version 2.0\r\nVersion 3.56\r\nTrend\r\n"
                                          "1 Trend.QM\r\n3 Trend.VK4\r\n");
  SetPrjMngHooks({{},
                  [&](GB_TTrendRequest& r) {
                    r.countryCode = 12;
                    r.countryName = "Trend country";
                    r.prjFirstYr = 1990;
                    r.prjFinalYr = 2050;
                    r.trendProjName = trend;
                    return true;
                  },
                  {}});
  TPrjMngState s = NewDialog("Mine");
  s.ClickTrendFiles(true);
  // With the trend box ticked, the same button runs the trend hook; the set-up hook is left empty
  // here.
  s.TarnquilBtnClick();
  EXPECT_EQ(s.FirstYr, "1990");
  EXPECT_EQ(s.FinalYr, "2050");
  ASSERT_TRUE(s.ConfirmOK());
  ASSERT_EQ(GetGBFinalProj(), 1);
  GB_TPrjFileRec rec;
  GetGBPrjFile(1, rec);
  // The data come from Trend.PJN, but the record carries the dialog's file and title, and the
  // module files are renamed to match, so a save does not write over the trend file.
  EXPECT_EQ(rec.FName, dir.Str() + "Mine.PJN");
  EXPECT_EQ(rec.Name, "Mine title");
  GB_TModRec vk;
  GetGBModRec(1, 3, vk);
  EXPECT_EQ(vk.Status, 1);
  EXPECT_EQ(vk.FName, dir.Str() + "Mine.VK4");
  EXPECT_TRUE(GetGBDataChanged(1));

  // A trend file that is gone.
  TPrjMngState t = NewDialog("Other");
  t.ClickTrendFiles(true);
  // The path is set directly, without the trend form, so the absence of the file is first noticed
  // at OK.
  t.trendprojname = dir.Str() + "gone.PJN";
  presenter.Expect(T(2300), 1, false, T(1360));
  EXPECT_FALSE(t.ConfirmOK());
}

TEST_F(ProjectionManagerTest, SimplifiedProjectionButtonSaysWhenTheFormIsNotThereYet) {
  TPrjMngState s = NewDialog();
  presenter.Expect(T(3901), 1, false, T(1494));
  s.TarnquilBtnClick();
  EXPECT_FALSE(s.TarnquilData.TarnquilOn);
  // Years are checked first.
  s.FinalYr = "x";
  // There is still no hook, so 3901 would appear here if the years were not looked at before the
  // form.
  presenter.Expect(T(1373), 1);
  s.TarnquilBtnClick();
}

TEST_F(ProjectionManagerTest, ProjectionFileButtonStartsInTheChosenFilesFolder) {
  TPrjMngState s(0);
  s.FormActivate();
  SetGBPrjDir("/projections/");
  // The reply is queued before the click that uses it. With no file chosen yet, the file dialog
  // starts in the global projection folder.
  presenter.QueueSave(dir.Str() + "Chosen.PJN");
  s.PrjBtnClick();
  EXPECT_EQ(s.PrjFName, dir.Str() + "Chosen.PJN");
  EXPECT_EQ(presenter.FileRequests()[0].InitialDir, "/projections/");
  EXPECT_EQ(presenter.FileRequests()[0].Options, ofHideReadOnly);
  presenter.QueueSaveCancel();
  s.PrjBtnClick();
  // Once a file is chosen, its path is split into the starting folder and the proposed name.
  // Cancelling leaves the earlier choice in place.
  EXPECT_EQ(presenter.FileRequests()[1].InitialDir, dir.Str());
  EXPECT_EQ(presenter.FileRequests()[1].FileName, "Chosen.PJN");
  EXPECT_EQ(s.PrjFName, dir.Str() + "Chosen.PJN");
}

}  // namespace
