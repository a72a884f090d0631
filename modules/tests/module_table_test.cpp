/*
 * Checks the table that maps module ids to handlers: which modules depend on which, which have a
 * handler of their own, how stubs answer each message, and whether a projection made up of stubs
 * can be read, saved and closed. Each test starts with a newly installed table over temporary
 * program folders, and its destructor clears the table again. Most messages go through the table
 * with SendModuleMessage; one test calls stubs directly, and the last puts stubs in place of real
 * handlers before it opens a file.
 */
#include "modules/module_table.h"

#include <gtest/gtest.h>

#include <map>

#include "framework/language.h"
#include "framework/presenters.h"
#include "framework/projection_file.h"
#include "framework/router.h"
#include "framework/settings.h"
#include "platform/core/atomic_file.h"
#include "testsupport/test_env.h"

namespace {

// The handler table, the status bar and the loaded texts outlive a single test, so whatever the
// constructor sets the destructor has to undo, or it would leak into the next test.
class ModuleTableTest : public ::testing::Test {
protected:
  // The members already exist when this body runs, so the temporary program folder is there to
  // receive the dictionary and the start-up files before the table is installed.
  ModuleTableTest() {
    LoadStrFile(testsupport::WriteNumberedDictionary(folders.ProgramDir()));
    testsupport::WriteModuleStartupFiles(folders.ProgramDir());
    SetGBStatusBar(&status);
    InstallModuleTable();
  }
  // This body runs before the members are destroyed, so the status bar pointer is reset while the
  // object it points to still exists.
  ~ModuleTableTest() override {
    ClearModuleHandlers();
    SetGBStatusBar(nullptr);
    FreeStrFile();
  }

  // Declared first, hence destroyed last: the folders outlast the other members.
  testsupport::ScopedProgramFolders folders;
  GB_TScopedVariables vars;
  GB_TRecordingStatusSink status;
  GB_TScriptedPresenter presenter{[](const std::string& s) { ADD_FAILURE() << s; }};
  // Holds a reference to the presenter above, so it has to stay declared after it.
  GB_TScopedPresenter scopedPresenter{presenter};
  testsupport::TempDir dir;
};

TEST_F(ModuleTableTest, EveryModuleAnswersItsPublishedDependencies) {
  // Lists only modules that have dependencies; an id missing here must answer an empty set. For
  // example, 14 needs 3 and 12, while 16 needs nothing.
  const std::map<int, GB_TModSet> expected = {{8, {4}},      {14, {3, 12}}, {15, {2}},  {17, {16}},
                                              {18, {2, 16}}, {19, {2, 16}}, {20, {16}}, {21, {16}}};
  // The inner loop starts at the id itself, so a module that names itself as a dependency fails as
  // well as one that names a later module.
  for (int id = 0; id <= 25; ++id) {
    const auto it = expected.find(id);
    EXPECT_EQ(GetModuleDependencies(id), it == expected.end() ? GB_TModSet{} : it->second) << "module " << id;
    EXPECT_EQ(HasModuleHandler(id), IsGBModuleId(id)) << "module " << id;
    // A projection's modules are read in increasing id, and one whose dependency failed is left out
    // unread: every dependency comes before the module that needs it.
    for (int d = id; d <= 25; ++d)
      EXPECT_FALSE(GetModuleDependencies(id).Contains(d)) << id << " needs " << d;
  }
}

TEST_F(ModuleTableTest, OnlyModulesWithTheirOwnHandlerCountAsLanded) {
  const GB_TModSet landed = {GB_ModDemography,
                             GB_ModInterventionList,
                             GB_ModFamilyPlanning,
                             GB_ModAIDSImpact,
                             GB_ModPMTCT,
                             GB_ModHIVVaccine,
                             GB_ModPopImpact,
                             GB_ModChildSurvival,
                             GB_ModHealthSystemCore,
                             GB_ModSafeMotherhood,
                             GB_ModAllocation,
                             GB_ModInterventionCosting,
                             GB_ModInfrastructure,
                             GB_ModHumanResources,
                             GB_ModProgramCosting,
                             GB_ModBottleneck,
                             GB_ModFiscalSpace};
  // Compares both ways: a module that gains its own handler without being added to the set fails,
  // as does a listed one that loses it.
  for (int id = 0; id <= 25; ++id) EXPECT_EQ(IsModuleLanded(id), landed.Contains(id)) << "module " << id;
}

TEST_F(ModuleTableTest, StubsAnswerZeroOrNotActiveAndNeverReportChanges) {
  // The change query is left out because its answer comes back through Data; it is sent separately
  // after this loop.
  const int codes[] = {mcInit,
                       mcFinalize,
                       mcReadFile,
                       mcEdit,
                       mcWriteFile,
                       mcCloseData,
                       mcNewData,
                       mcFinalYearChanged,
                       mcCreateDisplayMenu,
                       mcLanguageChanged,
                       mcModuleChanged,
                       mcTarnquilDefaults,
                       mcTarnquilCheck,
                       mcQMImport,
                       mcXWOptions};
  std::string name = "x";
  uint8_t byte = 0;
  GB_TMenuItemPair pair;
  GB_TTarnquilData tarnquil;
  for (int id = 1; id <= GB_MaxModules; ++id) {
    // Modules that have landed answer with their own handlers.
    if (!IsGBModuleId(id) || IsModuleLanded(id)) continue;
    for (int code : codes) {
      GB_TModuleMsg msg;
      msg.ModID = static_cast<uint8_t>(id);
      msg.Code = static_cast<uint8_t>(code);
      msg.Proj = 1;
      // Set to 1 beforehand so that an expected 0 shows the stub wrote its answer.
      msg.Result = 1;
      // Data is an untyped pointer, so each code must get an object of the type its receiver
      // expects; codes not named here get the string.
      msg.Data = code == mcCreateDisplayMenu                             ? static_cast<void*>(&pair)
                 : code == mcTarnquilDefaults || code == mcTarnquilCheck ? static_cast<void*>(&tarnquil)
                 : code == mcModuleChanged                               ? static_cast<void*>(&byte)
                                                                         : static_cast<void*>(&name);
      // The modules that would take over the demography's calculation are never active.
      const bool refused = IsStubNeverActive(id) && (code == mcReadFile || code == mcNewData);
      // The expected message is queued before the send, because the stub shows it while handling
      // the code.
      if (refused) presenter.Expect(GetModuleName(id) + ": #1369", GB_ButtonFirst, false, "#1576");
      SendModuleMessage(msg);
      EXPECT_EQ(msg.Result, refused ? 1 : 0) << "module " << id << " code " << code;
    }
    uint8_t changed = 0;
    GB_TModuleMsg query;
    query.ModID = static_cast<uint8_t>(id);
    query.Code = mcQueryChanged;
    query.Proj = 1;
    query.Data = &changed;
    SendModuleMessage(query);
    EXPECT_EQ(changed, 0);
  }
  EXPECT_TRUE(InitAllModules());
  for (int id = 1; id <= GB_MaxModules; ++id)
    EXPECT_EQ(IsStubNeverActive(id), id == 3 || id == 13 || id == 15) << "module " << id;
}

// The modules that take the demography's calculation over have landed, so the production table no longer
// reaches their stubs; a table of stubs (as the projection-file fuzz target builds) still does.
TEST_F(ModuleTableTest, StubsOfModulesThatWouldTakeTheCalculationOverRefuseToBeActive) {
  for (int id : {GB_ModFamilyPlanning, GB_ModHIVVaccine, GB_ModChildSurvival}) {
    // Made and called directly, bypassing the table, where these ids have their own handlers.
    const GB_TModuleHandler stub = MakeStubModuleHandler(id);
    std::string name = "x";
    for (int code : {mcReadFile, mcNewData, mcWriteFile, mcCloseData}) {
      GB_TModuleMsg msg;
      msg.ModID = static_cast<uint8_t>(id);
      msg.Code = static_cast<uint8_t>(code);
      msg.Proj = 1;
      msg.Data = &name;
      // Only reading and creating would make the module active, so only they are refused; writing
      // and closing still answer 0.
      const bool refused = code == mcReadFile || code == mcNewData;
      if (refused) presenter.Expect(GetModuleName(id) + ": #1369", GB_ButtonFirst, false, "#1576");
      stub(msg);
      EXPECT_EQ(msg.Result, refused ? 1 : 0) << "module " << id << " code " << code;
    }
  }
  // Three modules with two refused codes each: all six queued messages must have been shown.
  EXPECT_TRUE(presenter.Satisfied()) << presenter.Report();
}

TEST_F(ModuleTableTest, ProjectionOpensSavesAndClosesWithStubs) {
  // Only stubs: the demography's own handler would read a real data file, the intervention list's and the
  // health-system core's the shipped tables.
  SetModuleHandler(GB_ModDemography, MakeStubModuleHandler(GB_ModDemography));
  // Replaces the handler that the fixture installed, for this test only, since the destructor
  // clears the table.
  SetModuleHandler(GB_ModInterventionList, MakeStubModuleHandler(GB_ModInterventionList));
  SetModuleHandler(GB_ModHealthSystemCore, MakeStubModuleHandler(GB_ModHealthSystemCore));
  SetModuleHandler(GB_ModInterventionCosting, MakeStubModuleHandler(GB_ModInterventionCosting));
  // Names only modules 1 and 19. Module 19 depends on 2 and 16, so the loop below expects four
  // active modules, with the added ones' file names built from the projection's folder, its name
  // and their own extensions.
  const std::string pjn = dir.WriteFile(
      "Costing.PJN",
      "Projection File Version 2.0\r\nVersion 3.56\r\nCosting\r\n1 Costing.QM\r\n19 Costing.IC\r\n");
  ASSERT_TRUE(ReadProjectionFile(pjn));
  ASSERT_EQ(GetGBFinalProj(), 1);
  for (int m : {1, 2, 16, 19}) {
    GB_TModRec rec;
    GetGBModRec(1, m, rec);
    EXPECT_EQ(rec.Status, 1) << "module " << m;
    EXPECT_EQ(rec.FName, dir.Str() + "Costing" + GetModuleFileExt(m)) << "module " << m;
  }
  // Adding modules 2 and 16 while reading does not count as a change.
  EXPECT_FALSE(IsProjectionChanged(1));
  ASSERT_TRUE(SaveProjection(1));
  // Stubs write no file: each module's check line holds the fingerprint of no bytes.
  const std::string none = plat::FingerprintOf({});
  // The saved file now lists the two added modules too. The check lines come before the module
  // lines, and both run in increasing id.
  EXPECT_EQ(plat::ReadWholeFile(pjn),
            "Projection File Version 2.0\r\nVersion 3.56\r\nCosting\r\n0 CRC-32 1 " + none +
                "\r\n0 CRC-32 2 " + none + "\r\n0 CRC-32 16 " + none + "\r\n0 CRC-32 19 " + none +
                "\r\n1 Costing.QM\r\n2 Costing.IV\r\n16 Costing.OQ\r\n19 Costing.IC\r\n");
  // Closing brings the count back to 0, so the reopened projection takes slot 1 again.
  CloseAllProjections();
  EXPECT_EQ(GetGBFinalProj(), 0);
  // Opened again, with no word: no file was there when it was saved, and none is now.
  ASSERT_TRUE(ReadProjectionFile(pjn));
  EXPECT_EQ(GetGBFinalProj(), 1);
  EXPECT_FALSE(IsProjectionChanged(1));
  CloseAllProjections();
}

}  // namespace
