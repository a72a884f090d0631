// The child-survival handler as the router reaches it through the real module table.

#include <fstream>
#include <vector>

#include "framework/dialogs.h"
#include "modules/childsurvival/engine/cs_labels.h"
#include "modules/childsurvival/engine/cs_links.h"
#include "modules/childsurvival/files/cs_file.h"
#include "modules/childsurvival/handler/tests/cs_handler_fixture.h"
#include "modules/module_table.h"

namespace cshandlertest {
namespace {

class Menu : public CS_IDisplayMenu {
public:
  explicit Menu(int& renamed) : renamed_(renamed) {}
  void SetMenuNames() override { ++renamed_; }

private:
  int& renamed_;
};

TEST_F(CSHandlerTest, NewDataComesFromTheCountryTable) {
  EXPECT_TRUE(IsModuleLanded(GB_ModChildSurvival));
  EXPECT_EQ(GetModuleDependencies(GB_ModChildSurvival), GB_TModSet{GB_ModInterventionList});
  const int p = NewCSProjection("A", 2002);
  ASSERT_TRUE(CSDataExists(p));
  EXPECT_TRUE(IsModuleActive(p, GB_ModInterventionList));
  EXPECT_EQ(GetCSBaselineMort(p, 3), 19);  // model country B (generators/cs_model_countries.csv)
  EXPECT_EQ(GetCSFinalIndex(p), 31);
  // Without a country the user names one (the demography keeps it); cancelled, child survival is left out.
  std::vector<bool> answers = {true, false};
  CS_TModuleUIHooks hooks;
  hooks.SelectCountry = [&answers](int& code) {
    const bool ok = answers.front();
    answers.erase(answers.begin());
    code = 2003;
    return ok;
  };
  SetCSModuleUIHooks(hooks);
  const int q = NewCSProjection("B", 0);
  ASSERT_TRUE(CSDataExists(q));
  EXPECT_EQ(GetCSBaselineMort(q, 3), 5);  // model country C
  EXPECT_EQ(GetQMTarnquilData(q).CountryCode, 2003);
  EXPECT_TRUE(GetQMTarnquilData(q).TarnquilOn);
  // Alone: beside projections with child survival it could not be left out of a new one.
  CloseAllProjections();
  presenter_->Expect(T(1363) + " " + Doc("C.CS") + ", " + T(1369), GB_ButtonFirst, false, T(1576));
  const int r = NewCSProjection("C", 0);
  ASSERT_EQ(r, 1);
  EXPECT_FALSE(CSDataExists(r));
  EXPECT_FALSE(IsModuleActive(r, GB_ModChildSurvival));
}

TEST_F(CSHandlerTest, NoDataForADemographyInFiveYearSteps) {
  const int p = NewCSProjection("A");
  SetQMSingleYearProjection(p, false);
  std::string name = Doc("A.CS");
  for (int code : {mcNewData, mcReadFile}) {
    presenter_->Expect(T(580), GB_ButtonFirst, false, T(1360));
    EXPECT_EQ(Send(code, p, &name).Result, 1);
    EXPECT_FALSE(CSDataExists(p));
  }
}

TEST_F(CSHandlerTest, WrittenAndReadBackOverTheCountryData) {
  const int p = NewCSProjection("A");
  SetCSCoverage(p, 70, 0, 10, 77);
  SetCSDataChanged(p, true);
  std::string name = Doc("A.CS");
  ASSERT_EQ(Send(mcWriteFile, p, &name).Result, 0);
  EXPECT_FALSE(GetCSDataChanged(p));
  // The projection names its country: no form.
  ASSERT_EQ(Send(mcReadFile, p, &name).Result, 0);
  EXPECT_EQ(GetCSCoverage(p, 70, 0, 10), 77);  // the file's value wins over the country's

  // A projection without a country: the user names one, and the demography keeps it.
  GB_TTarnquilData none;
  SetQMTarnquilData(p, none);
  std::vector<bool> answers = {false, true};
  CS_TModuleUIHooks hooks;
  hooks.SelectCountry = [&answers](int& code) {
    const bool ok = answers.front();
    answers.erase(answers.begin());
    code = 2003;
    return ok;
  };
  SetCSModuleUIHooks(hooks);
  EXPECT_EQ(Send(mcReadFile, p, &name).Result, 1);  // cancelled
  EXPECT_FALSE(CSDataExists(p));
  EXPECT_EQ(Send(mcReadFile, p, &name).Result, 0);
  EXPECT_EQ(GetQMTarnquilData(p).CountryCode, 2003);
  EXPECT_TRUE(GetQMTarnquilData(p).TarnquilOn);

  // A file that is not a child-survival data file is refused and leaves the slot empty.
  std::string bad = Doc("bad.CS");
  folders_->Root().WriteFile("documents/bad.CS", "<Child Survival>\r\n<General>\r\nAnother title\r\n");
  presenter_->Expect(T(1363) + " " + bad, GB_ButtonFirst, false, T(1360));
  EXPECT_EQ(Send(mcReadFile, p, &bad).Result, 1);
  EXPECT_FALSE(CSDataExists(p));
}

// A value that is not finite where the file writes fixed point, fixed point at a line's end, and the
// default real format.
TEST_F(CSHandlerTest, ASaveMeetingAValueThatIsNotFiniteKeepsTheFileSavedBefore) {
  const int p = NewCSProjection("A");
  ExpectNonFiniteSavesRefused(
      GB_ModChildSurvival, p,
      {[p](double v) { SetCSCoverage(p, 70, 0, 10, v); }, [p](double v) { SetCSMatMortRatio(p, v); },
       [p](double v) { SetCSCalcdTargetCoverage(p, 1, v); }},
      [p] { SetCSDataChanged(p, true); });
}

TEST_F(CSHandlerTest, ValidityFollowsYearsAndModules) {
  const int p = NewCSProjection("A");
  const struct {
    uint8_t module;
    bool stays;
  } cases[] = {{0, false},
               {GB_ModDemography, false},
               {GB_ModFamilyPlanning, false},
               {GB_ModAIDSImpact, true},
               {GB_ModInterventionList, true}};
  for (const auto& c : cases) {
    SetCSProjectionValid(p, true);
    uint8_t id = c.module;
    Send(mcModuleChanged, p, &id);
    EXPECT_EQ(GetCSProjectionValid(p), c.stays) << int(c.module);
  }
  SetCSProjectionValid(p, true);
  SetGBFinalYear(2040);
  Send(mcFinalYearChanged, p);
  EXPECT_EQ(GetCSFinalIndex(p), 41);
  EXPECT_FALSE(GetCSProjectionValid(p));

  uint8_t changed = 0;
  SetCSDataChanged(p, false);
  Send(mcQueryChanged, p, &changed);
  EXPECT_EQ(changed, 0);
  SetCSDataChanged(p, true);
  Send(mcQueryChanged, p, &changed);
  EXPECT_EQ(changed, 1);
}

TEST_F(CSHandlerTest, TheSimplifiedProjectionFillsAndAsks) {
  UseShippedQMFolder();  // a model life table with the under-five mortality in row 83
  const int p = NewCSProjection("A", 2001);
  // A demography of its own: the coverage base year is the module's, 2003.
  EXPECT_EQ(GetCSCovBYIndex(p), 4);
  GB_TTarnquilData rec;
  rec.CountryCode = 0;
  SetCSBaselineMort(p, 3, 1);
  EXPECT_EQ(Send(mcTarnquilDefaults, p, &rec).Result, 0);
  EXPECT_EQ(GetCSBaselineMort(p, 3), 1);  // country 0 changes nothing
  EXPECT_EQ(GetCSCovBYIndex(p), 4);
  rec.CountryCode = 2003;
  EXPECT_EQ(Send(mcTarnquilDefaults, p, &rec).Result, 0);
  EXPECT_EQ(GetCSMatMortRatio(p), 10);  // model country C's
  // Its child mortality is the demography's of 2020 (life expectancy 60 and 65), not the table's (5 per
  // 1,000).
  const double underFive = GetQMCMR(p, 21, 0);
  EXPECT_GT(underFive, 50);
  EXPECT_NEAR(GetCSBaselineMort(p, 3), underFive, 0.5e-4);  // the data file's four decimals
  // The table's inputs are of 2020: child survival takes over from then; the impact base year (the clock's
  // 2010) is not before it.
  EXPECT_EQ(GetCSCovBYIndex(p), 21);
  EXPECT_EQ(GetCSImpactBYIndex(p), 21);
  // Beside another projection with child survival the base years are the ones they share, which its data
  // file must hold to be read beside it.
  const int q = NewCSProjection("B", 2001);
  SetCSCovBYIndex(p, 11);
  SetCSImpactBYIndex(p, 15);
  EXPECT_EQ(Send(mcTarnquilDefaults, q, &rec).Result, 0);
  EXPECT_EQ(GetCSCovBYIndex(q), 11);
  EXPECT_EQ(GetCSImpactBYIndex(q), 15);
  EXPECT_EQ(GetCSCovBYIndex(p), 11);

  EXPECT_EQ(Send(mcTarnquilCheck, 0, &rec).Result, 0);
  rec.CountryCode = 0;  // no country yet: the new data will ask for one
  EXPECT_EQ(Send(mcTarnquilCheck, 0, &rec).Result, 0);
  // A country of the demography's tables without child-survival data: every listed country has a row in
  // the shipped table, so this test's copy drops Nigeria's.
  {
    const std::string path = ProgramDir() + "CS/DataByCountry.csv";
    const std::string table = testsupport::ReadFileBytes(path);
    const size_t at = table.find("\n566,");
    ASSERT_NE(at, std::string::npos);
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        << table.substr(0, at + 1) + table.substr(table.find('\n', at + 1) + 1);
  }
  rec.CountryCode = 566;
  std::string country;
  CS_GetCountryName(566, country);
  presenter_->Expect(country + " " + T(1802), GB_ButtonFirst, false, T(1360));
  EXPECT_EQ(Send(mcTarnquilCheck, 0, &rec).Result, 1);
}

TEST_F(CSHandlerTest, EditorsInTurnThroughTheirHooks) {
  const int p = NewCSProjection("A");
  std::vector<std::string> shown;
  std::vector<int> expertAnswers, quickAnswers;
  int modeAnswer = 1;
  CS_TModuleUIHooks hooks;
  hooks.ShowModeDialog = [&]() {
    shown.push_back("mode");
    return modeAnswer;
  };
  hooks.ShowExpertEditor = [&](int q) {
    EXPECT_EQ(q, p);
    shown.push_back("expert");
    const int r = expertAnswers.empty() ? 0 : expertAnswers.front();
    if (!expertAnswers.empty()) expertAnswers.erase(expertAnswers.begin());
    return r;
  };
  hooks.ShowQuickEditor = [&](int) {
    shown.push_back("quick");
    const int r = quickAnswers.empty() ? 0 : quickAnswers.front();
    if (!quickAnswers.empty()) quickAnswers.erase(quickAnswers.begin());
    return r;
  };
  SetCSModuleUIHooks(hooks);

  // One projection, the mode dialog on, quick-entry mode: the dialog, then the quick-entry editor, which
  // asks for the expert editor, which asks for itself again.
  SetGBShowZuRNEditModeDialog(true);
  SetGBUseZuRNEZMode(true);
  quickAnswers = {CS_mrExpertEditor};
  expertAnswers = {CS_mrExpertEditor, 1};
  Send(mcEdit, p);
  EXPECT_EQ(shown, (std::vector<std::string>{"mode", "quick", "expert", "expert"}));
  // Cancelled in the mode dialog.
  shown.clear();
  modeAnswer = GB_mrCancel;
  Send(mcEdit, p);
  EXPECT_EQ(shown, std::vector<std::string>{"mode"});
  // Two projections: no dialog, the expert editor first.
  NewCSProjection("B");
  shown.clear();
  Send(mcEdit, p);
  EXPECT_EQ(shown, std::vector<std::string>{"expert"});
}

TEST_F(CSHandlerTest, DisplayMenuLanguageAndTheEndOfTheModule) {
  int renamed = 0;
  CS_TModuleUIHooks hooks;
  hooks.CreateDisplayMenu = [&renamed](void*) { return std::make_unique<Menu>(renamed); };
  SetCSModuleUIHooks(hooks);
  GB_TMenuItemPair pair;
  Send(mcCreateDisplayMenu, 0, &pair);
  EXPECT_TRUE(CSDisplayMenuExists());
  Send(mcLanguageChanged, 0);
  EXPECT_EQ(renamed, 1);
  std::string name;
  GetCSIndicatorName(1, name);
  EXPECT_EQ(name, T(132));

  // Closing a projection moves the later ones down.
  NewCSProjection("A", 2001);
  NewCSProjection("B", 2002);
  Send(mcCloseData, 1);
  EXPECT_EQ(GetCSBaselineMort(1, 3), 19);  // B, now the first
  EXPECT_FALSE(CSDataExists(2));

  Send(mcFinalize, 0);
  EXPECT_FALSE(CSDisplayMenuExists());
  EXPECT_EQ(CSCountProjections(), 0);
  Send(mcInit, 0);
}

}  // namespace
}  // namespace cshandlertest
