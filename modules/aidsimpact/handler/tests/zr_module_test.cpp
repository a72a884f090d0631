// The AIDS-impact module handler through the router: what each code does and refuses.

#include <vector>

#include "framework/calc_log.h"
#include "modules/aidsimpact/engine/zr_calc.h"
#include "modules/aidsimpact/file/zr_file.h"
#include "modules/aidsimpact/handler/tests/zr_module_fixture.h"

namespace zrmoduletest {
namespace {

// Builds a message addressed to the AIDS-impact module. The payload travels as a bare pointer, so
// its real type has to match the code: a std::string for the file codes, a uint8_t for the change
// codes, a GB_TModSet for the dependencies. The object pointed to must still exist when the
// message is sent.
GB_TModuleMsg Message(int code, int p, void* data = nullptr) {
  return qmmoduletest::ModuleMsg(GB_ModAIDSImpact, code, p, data);
}

TEST_F(ZRModuleTest, ANewProjectionGetsAIDSImpactDataAndTheDemographyAIDSDefaults) {
  // The projection is opened without the AIDS-impact module, so the data found later can only come
  // from the mcNewData message.
  ASSERT_EQ(NewProjection("A", 2000, 2030, {}), 1);
  SetQMHIVTFR(1, 4, 9);  // an AIDS input of the demography
  std::string name = Doc("A.OKU");
  GB_TModuleMsg msg = Message(mcNewData, 1, &name);
  SendModuleMessage(msg);
  EXPECT_EQ(msg.Result, 0);
  ASSERT_TRUE(ZRDataExists(1));
  // Both end years count: 2030 - 2000 + 1 = 31.
  EXPECT_EQ(GetZRFinalIndex(1), 31);
  EXPECT_EQ(ZRData(1).FileName, name);
  EXPECT_DOUBLE_EQ(GetQMHIVTFR(1, 4), 1.2);  // back at its default
}

TEST_F(ZRModuleTest, AFiveYearProjectionCannotTakeAIDSImpactData) {
  ASSERT_EQ(NewProjection("A", 1900, 2150, {}), 1);
  std::string name = Doc("A.OKU");
  // No A.OKU is written here. The handler checks the projection with ZRModuleValid before it
  // creates the data object or opens the file, so reading is refused with text 97 just as creating
  // is, and the slot stays empty.
  for (int code : {mcNewData, mcReadFile}) {
    presenter_->Expect(T(97), GB_ButtonFirst, false, T(1360));
    GB_TModuleMsg msg = Message(code, 1, &name);
    SendModuleMessage(msg);
    EXPECT_EQ(msg.Result, 1);
    EXPECT_FALSE(ZRDataExists(1));
  }
}

TEST_F(ZRModuleTest, SavedDataReadsBackAndAFileThatCannotBeReadLeavesNoData) {
  ASSERT_EQ(NewProjection("A", 2000, 2030, {GB_ModAIDSImpact}), 1);
  SetZRTBcases(1, 3, 42);
  // Set by hand so that the write has a flag to clear; the handler clears it only after the file
  // was written.
  SetZRDataChanged(1, true);
  SetQMHIVTFR(1, 4, 9);
  std::string name = Doc("A.OKU");
  GB_TModuleMsg write = Message(mcWriteFile, 1, &name);
  SendModuleMessage(write);
  EXPECT_EQ(write.Result, 0);
  EXPECT_FALSE(GetZRDataChanged(1));

  // The slot is still occupied at this point. The handler creates the data object anew before
  // reading, so the 42 checked below has to come from the file.
  GB_TModuleMsg read = Message(mcReadFile, 1, &name);
  SendModuleMessage(read);
  EXPECT_EQ(read.Result, 0);
  EXPECT_EQ(GetZRTBcases(1, 3), 42);
  EXPECT_EQ(GetQMHIVTFR(1, 4), 9);  // reading leaves the demography's inputs alone

  // Any read error refuses the file with the file-invalid message and frees the slot.
  testsupport::TempDir dir;
  // The first line is the proper header, so the reader gets past that check and fails on the text
  // where it needs a number. The slot held good data until now; the refused read must leave it
  // empty, not with the old or half-read values.
  std::string bad = dir.WriteFile("bad.OKU", std::string(ZR_FileHeader) +
                                                 "\r\nVersion =  4.10\r\n"
                                                 "First year\r\nnot a year\r\n");
  presenter_->Expect(T(96) + " " + bad, GB_ButtonFirst, false, T(1360));
  read = Message(mcReadFile, 1, &bad);
  SendModuleMessage(read);
  EXPECT_EQ(read.Result, 1);
  EXPECT_FALSE(ZRDataExists(1));
}

TEST_F(ZRModuleTest, AFailedWriteAnswersOneAndKeepsTheChange) {
  ASSERT_EQ(NewProjection("A", 2000, 2030, {GB_ModAIDSImpact}), 1);
  SetZRDataChanged(1, true);
  // The folder does not exist, so the file cannot be created. The handler then returns before it
  // stores the name and clears the changed flag, which keeps the unsaved change known.
  std::string name = Doc("no folder/A.OKU");
  presenter_->Expect(T(1381) + " " + name, GB_ButtonFirst, false, T(1360));
  GB_TModuleMsg msg = Message(mcWriteFile, 1, &name);
  SendModuleMessage(msg);
  EXPECT_EQ(msg.Result, 1);
  EXPECT_TRUE(GetZRDataChanged(1));
}

// An input (written in the default real format) or a result (fixed point) that is not finite.
TEST_F(ZRModuleTest, ASaveMeetingAValueThatIsNotFiniteKeepsTheFileSavedBefore) {
  ASSERT_EQ(NewProjection("A", 2000, 2030, {GB_ModAIDSImpact}), 1);
  // Each setter puts the bad value into another part of the file; year index 31 is the last one of
  // 2000 to 2030. The closing function marks the data changed.
  ExpectNonFiniteSavesRefused(GB_ModAIDSImpact, 1,
                              {[](double v) { SetZRPercPopUndernourished(1, static_cast<float>(v)); },
                               [](double v) { SetZRTBcases(1, 3, static_cast<float>(v)); },
                               [](double v) { SetZRYoungAdultDeaths(1, 2, 31, static_cast<float>(v)); }},
                              [] { SetZRDataChanged(1, true); });
}

TEST_F(ZRModuleTest, ChangesOfTheDemographyOrFamilyPlanningInvalidateTheResults) {
  ASSERT_EQ(NewProjection("A", 2000, 2030, {GB_ModAIDSImpact}), 1);
  // By the handler's rule 0 stands for the projection as a whole, 1 for the demography and 3 for
  // family planning. The module's own number, 4, is among those that must leave the results valid.
  for (int id : {0, 1, 3, 4, 8, 15}) {
    // Set again in each round, because an earlier id may have cleared it.
    SetZRProjectionValid(1, true);
    uint8_t changed = static_cast<uint8_t>(id);
    GB_TModuleMsg msg = Message(mcModuleChanged, 1, &changed);
    SendModuleMessage(msg);
    EXPECT_EQ(msg.Result, 0);
    EXPECT_EQ(GetZRProjectionValid(1), !(id == 0 || id == 1 || id == 3)) << id;
  }
}

TEST_F(ZRModuleTest, ChangeQueryFinalYearAndTheCodesItDoesNotHandle) {
  ASSERT_EQ(NewProjection("A", 2000, 2030, {GB_ModAIDSImpact}), 1);
  // The flag collects the answers of several modules: a module may raise it but must not lower it,
  // so the 1 has to survive although nothing has changed here.
  uint8_t flag = 1;  // another module said so already
  GB_TModuleMsg msg = Message(mcQueryChanged, 1, &flag);
  SendModuleMessage(msg);
  EXPECT_EQ(flag, 1);
  flag = 0;
  SetZRDataChanged(1, true);
  SendModuleMessage(msg);
  EXPECT_EQ(flag, 1);

  SetZRProjectionValid(1, true);
  // The message carries no year. The handler reads it from the settings, so it must be set there
  // before the message goes out; 2000 to 2020 then gives index 21.
  SetGBFinalYear(2020);
  msg = Message(mcFinalYearChanged, 1);
  SendModuleMessage(msg);
  EXPECT_EQ(GetZRFinalIndex(1), 21);
  EXPECT_FALSE(GetZRProjectionValid(1));

  // A set that is not empty at the start shows both that nothing is added and that nothing is
  // taken out.
  GB_TModSet deps{2, 16};
  msg = Message(mcQueryDependencies, 1, &deps);
  SendModuleMessage(msg);
  EXPECT_EQ(msg.Result, 0);
  EXPECT_EQ(deps, (GB_TModSet{2, 16}));
  for (int code : {5, 6, 16, 17}) {
    msg = Message(code, 1);
    SendModuleMessage(msg);
    EXPECT_EQ(msg.Result, 0) << code;
  }
}

TEST_F(ZRModuleTest, EditorAndDisplayMenuAreReachedThroughTheirHooks) {
  struct Menu : ZR_IDisplayMenu {
    int* renamed;
    explicit Menu(int* r) : renamed(r) {}
    void SetMenuNames() override { ++*renamed; }
  };
  std::vector<int> edited;
  int renamed = 0;
  void* item = nullptr;
  // The hooks hold references to this test's local variables. TearDown removes them before the
  // base fixture closes down, so no later message can reach them.
  ZR_TModuleUIHooks hooks;
  hooks.ShowEditor = [&](int p) { edited.push_back(p); };
  hooks.CreateDisplayMenu = [&](void* displayItem) {
    item = displayItem;
    return std::make_unique<Menu>(&renamed);
  };
  SetZRModuleUIHooks(hooks);

  // Only the address matters: it serves as a recognisable menu item that the hook must receive
  // unchanged.
  int displayItem = 0;
  GB_TMenuItemPair pair{nullptr, &displayItem};
  GB_TModuleMsg msg = Message(mcCreateDisplayMenu, 0, &pair);
  SendModuleMessage(msg);
  EXPECT_EQ(item, &displayItem);
  EXPECT_TRUE(ZRDisplayMenuExists());
  msg = Message(mcLanguageChanged, 0);
  SendModuleMessage(msg);
  EXPECT_EQ(renamed, 1);
  msg = Message(mcEdit, 2);
  SendModuleMessage(msg);
  EXPECT_EQ(edited, (std::vector<int>{2}));
  // Finalising destroys the menu, which points to the local counter, and frees the projection
  // data. The mcInit that follows brings the module back to the initialised state in which SetUp
  // left it.
  msg = Message(mcFinalize, 0);
  SendModuleMessage(msg);
  EXPECT_FALSE(ZRDisplayMenuExists());
  msg = Message(mcInit, 0);
  SendModuleMessage(msg);
}

TEST_F(ZRModuleTest, ClosingAProjectionMovesTheLaterOnesDown) {
  ASSERT_EQ(NewProjection("A", 2000, 2030, {GB_ModAIDSImpact}), 1);
  ASSERT_EQ(NewProjection("B", 2000, 2030, {GB_ModAIDSImpact}), 2);
  // Written to slot 2 and read back from slot 1 after the first projection has closed.
  SetZRTBcases(2, 1, 5);
  CloseProjection(1);
  EXPECT_EQ(ZRCountProjections(), 1);
  EXPECT_EQ(GetZRTBcases(1, 1), 5);
}

// Regional pattern 1 with no population groups makes the orphans' risk factor 0/0: the calculation fails
// after the health results and leaves no value that is not finite behind, so the projection, results not
// calculated, can still be saved.
TEST_F(ZRModuleTest, AFailedCalculationLeavesNothingThatCannotBeSaved) {
  ASSERT_EQ(NewProjection("A", 2000, 2030, {GB_ModAIDSImpact}), 1);
  FillInputs(1, true);
  SetZROrphansRegionalPattern(1, 1);
  // Zeroes all 4 x 2 population groups, so the weights have no total to be divided by.
  for (int r = 1; r <= 4; ++r)
    for (int c = 1; c <= 2; ++c) SetZRRiskPopOrphans(1, r, c, 0);
  // Each pair sets a value and reads the same field back, so the check can see whether the failed
  // calculation left it finite. The pairs cover an input, two yearly results and the dual-orphan
  // pair.
  ExpectFailedCalculationClearsNonFinite(
      GB_ModAIDSImpact, 1,
      {{[](double v) { SetZRPercPopUndernourished(1, static_cast<float>(v)); },
        [] { return double(ZRData(1).PercPopUndernourished); }},
       {[](double v) { SetZRAIDSorphans(1, 1, 31, static_cast<float>(v)); },
        [] { return double(ZRData(1).AIDSorphans(1, 31)); }},
       {[](double v) { SetZRYoungAdultDeaths(1, 2, 31, static_cast<float>(v)); },
        [] { return double(ZRData(1).YoungAdultDeaths(2, 31)); }},
       {[](double v) { SetZRDualOrphans(1, 2, static_cast<float>(v)); },
        [] { return double(ZRData(1).DualOrphans[2]); }}},
      [this] {
        // The failure dialog is announced inside the callback, right before the driver runs, so
        // each call brings its own expectation.
        presenter_->Expect(GBCalcFailureText(GB_ModAIDSImpact, T(99)), GB_ButtonFirst, false, T(1360));
        return ZRCalcDriver(true, 1);
      },
      [] { return GetZRProjectionValid(1); });
}

}  // namespace
}  // namespace zrmoduletest
