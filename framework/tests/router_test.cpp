/*
 * Drives the module router against fake modules and a recording status bar, checking which module
 * gets which message, in what order, and what the caller gets back. The inherited fixture supplies
 * both recorders. A test scripts the fakes through their answers, raises, deps and changed
 * members, or swaps in its own handler with SetModuleHandler, then compares the recorded calls. A
 * swapped handler bypasses the recorder, so its id is missing from the expected calls. Tests that
 * work on projections open slots first, because only the active modules of an open slot are
 * addressed.
 */
#include "framework/router.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <stdexcept>

#include "framework/tests/module_fakes.h"

namespace {

using fakes::Call;

// Adds only the slot setup. The recorders modules and status come from the base fixture.
class RouterTest : public fakes::FrameworkTest {
protected:
  // Opens n projection slots with the given active modules, without any module being asked.
  void OpenSlots(int n, const GB_TModSet& active) {
    // The count goes first because slots above it read as inactive whatever their records hold.
    // The loop then writes a record for each module id, status 1 for active and 2 for not, so
    // nothing from an earlier setup shows through.
    SetGBFinalProj(n);
    for (int p = 1; p <= n; ++p)
      for (int m = 1; m <= GB_MaxModules; ++m)
        SetGBModRec(p, m, GB_TModRec{active.Contains(m) ? 1 : 2, active.Contains(m) ? "f" : ""});
  }
};

// Ascending order matters, since the broadcast tests compare the recorded calls with this list
// element by element. The gaps 6, 7, 9, 10 and 11 are ids without a module.
const int kModuleIds[] = {1, 2, 3, 4, 5, 8, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22};

TEST_F(RouterTest, IdTableGivesExtensionsAndNames) {
  // Ids past the table, such as 23 and 255, give an empty string and raise nothing.
  const std::pair<int, const char*> exts[] = {{0, ""},     {1, ".QM"},  {2, ".IV"},  {3, ".VK4"}, {4, ".OKU"},
                                              {5, ".XWD"}, {6, ""},     {7, ""},     {8, ".MT"},  {9, ""},
                                              {10, ""},    {11, ""},    {12, ".SM"}, {13, ".HV"}, {14, ".JY"},
                                              {15, ".CS"}, {16, ".OQ"}, {17, ".HR"}, {18, ".BA"}, {19, ".IC"},
                                              {20, ".IS"}, {21, ".FS"}, {22, ".PC"}, {23, ""},    {255, ""}};
  for (const auto& [id, ext] : exts) EXPECT_EQ(GetModuleFileExt(id), ext) << "module " << id;

  // Module 2 has an extension but no name, so an empty name does not mean that the id is without a
  // module.
  const std::pair<int, std::string> names[] = {{1, "#1477"},
                                               {2, ""},
                                               {3, "#1463 (Birrane)"},
                                               {4, "#1465 (OKU)"},
                                               {5, "#1467"},
                                               {6, ""},
                                               {8, "#1473"},
                                               {12, "#1475"},
                                               {13, "#1568"},
                                               {14, "#1570"},
                                               {15, "#2303 (ZuRN)"},
                                               {16, "#3011"},
                                               {17, "#2335"},
                                               {18, "#2180"},
                                               {19, "#2550"},
                                               {20, "#2760"},
                                               {21, "#3160"},
                                               {22, "#3008"},
                                               {23, ""}};
  for (const auto& [id, name] : names) EXPECT_EQ(GetModuleName(id), name) << "module " << id;

  // Runs past the last module id, 22, so that the upper end is covered as well as the gaps.
  for (int id = 0; id <= 30; ++id) {
    const bool isModule = std::find(std::begin(kModuleIds), std::end(kModuleIds), id) != std::end(kModuleIds);
    EXPECT_EQ(IsGBModuleId(id), isModule) << id;
  }
  // Registering a handler for an id without a module raises, whereas sending a message to such an
  // id is silently ignored.
  EXPECT_THROW(SetModuleHandler(6, [](GB_TModuleMsg&) {}), plat::ERangeError);
}

TEST_F(RouterTest, DependenciesComeFromTheModuleWithAnEmptySet) {
  // Only module 18 is given dependencies. Module 1 is asked too and leaves the set empty, which
  // looks to the caller just like the answer for 6.
  modules.deps[18] = {2, 16};
  EXPECT_EQ(GetModuleDependencies(18), (GB_TModSet{2, 16}));
  EXPECT_TRUE(GetModuleDependencies(1).Empty());
  EXPECT_TRUE(GetModuleDependencies(6).Empty());
  ASSERT_EQ(modules.Calls({mcQueryDependencies}).size(), 2u);  // 18 and 1; nothing for 6
}

TEST_F(RouterTest, MessageToAnIdWithoutModuleCallsNothingAndLeavesTheRecord) {
  for (int id : {0, 6, 7, 9, 10, 11, 23, 200}) {
    // The sink accumulates texts, so without this the second id would find two idle texts instead
    // of one.
    status.texts.clear();
    int dummy = 0;
    GB_TModuleMsg msg;
    msg.ModID = static_cast<uint8_t>(id);
    msg.Code = mcReadFile;
    msg.Proj = 3;
    // A nonzero result, like the other filled fields, makes it visible if the router resets the
    // record on its way out.
    msg.Result = 7;
    msg.Data = &dummy;
    SendModuleMessage(msg);
    EXPECT_EQ(msg.ModID, id);
    EXPECT_EQ(msg.Code, mcReadFile);
    EXPECT_EQ(msg.Proj, 3);
    EXPECT_EQ(msg.Result, 7);
    EXPECT_EQ(msg.Data, &dummy);
    EXPECT_EQ(status.texts, std::vector<std::string>{"#1491"}) << "module " << id;
  }
  EXPECT_TRUE(modules.calls.empty());
}

TEST_F(RouterTest, StatusTextIsIdleAfterEveryMessageAlsoWhenTheHandlerRaises) {
  // This handler writes a status text of its own, so the recorded order proves that the idle text
  // follows the handler.
  SetModuleHandler(3, [](GB_TModuleMsg& m) {
    m.Result = 0;
    SetStatusBarText("calculating");
  });
  GB_TModuleMsg msg;
  msg.ModID = 3;
  msg.Code = mcEdit;
  SendModuleMessage(msg);
  EXPECT_EQ(status.texts, (std::vector<std::string>{"calculating", "#1491"}));

  // Failures are keyed by module and message code. The exception must reach the caller, yet the
  // idle text must still be set on the way.
  modules.raises.insert({4, mcEdit});
  status.texts.clear();
  msg.ModID = 4;
  EXPECT_THROW(SendModuleMessage(msg), std::runtime_error);
  EXPECT_EQ(status.texts, std::vector<std::string>{"#1491"});
}

TEST_F(RouterTest, InitAllModulesAsksEveryModuleAfterOneFails) {
  // A nonzero result counts as failure. Module 5 sits mid-list, so the calls to 8 through 22 show
  // that the loop does not stop there.
  modules.answers[{5, mcInit}] = 1;
  EXPECT_FALSE(InitAllModules());
  std::vector<Call> expected;
  for (int id : kModuleIds) expected.push_back({id, mcInit, 0, ""});
  EXPECT_EQ(modules.Calls(), expected);

  modules.answers.clear();
  EXPECT_TRUE(InitAllModules());
}

TEST_F(RouterTest, BroadcastsToEveryModule) {
  FinalizeAllModules();
  NotifyLanguageChanged();
  // The code is the outer loop: each module is finalized before the first one hears of the
  // language change.
  std::vector<Call> expected;
  for (int code : {mcFinalize, mcLanguageChanged})
    for (int id : kModuleIds) expected.push_back({id, code, 0, ""});
  EXPECT_EQ(modules.Calls(), expected);
}

TEST_F(RouterTest, DisplayMenusGetTheirOwnMenuItemPair) {
  plat::Array<void*> edit(1, GB_MaxModules, nullptr), display(1, GB_MaxModules, nullptr);
  // Two distinct addresses per id: module 15 must receive &items[30] and &items[31], so a swapped
  // pair or a neighbour's pair is noticed.
  int items[2 * (GB_MaxModules + 1)] = {};
  for (int id = 1; id <= GB_MaxModules; ++id) {
    edit[id] = &items[2 * id];
    display[id] = &items[2 * id + 1];
  }
  std::map<int, std::pair<void*, void*>> seen;
  SetModuleHandler(15, [&](GB_TModuleMsg& m) {
    const auto* pair = static_cast<GB_TMenuItemPair*>(m.Data);
    // The pointers are copied out during the call, so the test does not depend on the pair
    // outliving the message.
    seen[m.ModID] = {pair->EditItem, pair->DisplayItem};
  });
  SetModuleHandler(1, [&](GB_TModuleMsg& m) {
    const auto* pair = static_cast<GB_TMenuItemPair*>(m.Data);
    seen[m.ModID] = {pair->EditItem, pair->DisplayItem};
  });
  CreateModuleDisplayMenus(edit, display);
  EXPECT_EQ(seen[15], (std::pair<void*, void*>{&items[30], &items[31]}));
  EXPECT_EQ(seen[1], (std::pair<void*, void*>{&items[2], &items[3]}));
  // Modules 1 and 15 have their own handlers here and are not recorded, hence the two fewer.
  EXPECT_EQ(modules.Calls({mcCreateDisplayMenu}).size(), std::size(kModuleIds) - 2);
}

TEST_F(RouterTest, SlotBroadcastsGoOnlyToActiveModulesInIdOrder) {
  OpenSlots(2, {1, 4, 15});
  std::vector<int> changedIds;
  // Module 4 is active but missing from the recorded calls below; changedIds shows that it was
  // reached. The message data points to one byte holding the id of the changed module.
  SetModuleHandler(4, [&](GB_TModuleMsg& m) {
    m.Result = 0;
    if (m.Code == mcModuleChanged) changedIds.push_back(*static_cast<uint8_t*>(m.Data));
  });
  NotifyFinalYearChanged(2);
  // Module 15 is told of its own change too; the sender is not left out.
  NotifyModuleChanged(2, 15);
  EXPECT_EQ(modules.Calls(), (std::vector<Call>{{1, mcFinalYearChanged, 2, ""},
                                                {15, mcFinalYearChanged, 2, ""},
                                                {1, mcModuleChanged, 2, ""},
                                                {15, mcModuleChanged, 2, ""}}));
  EXPECT_EQ(changedIds, std::vector<int>{15});

  // A slot beyond the open ones has no active module.
  modules.calls.clear();
  NotifyFinalYearChanged(3);
  EXPECT_TRUE(modules.calls.empty());
}

TEST_F(RouterTest, ProjectionChangedAsksEveryActiveModuleUnlessTheFlagIsSet) {
  OpenSlots(3, {1, 3, 15});
  EXPECT_FALSE(IsProjectionChanged(1));
  EXPECT_EQ(modules.Calls({mcQueryChanged}).size(), 3u);

  modules.calls.clear();
  // Ids in this set answer yes when queried.
  modules.changed = {1};
  EXPECT_TRUE(IsProjectionChanged(2));
  // All active modules are asked even after the first said yes.
  EXPECT_EQ(modules.Calls({mcQueryChanged}),
            (std::vector<Call>{
                {1, mcQueryChanged, 2, ""}, {3, mcQueryChanged, 2, ""}, {15, mcQueryChanged, 2, ""}}));

  modules.calls.clear();
  modules.changed.clear();
  // The slot's own flag settles the answer, so no module needs to be asked.
  SetGBDataChanged(3, true);
  EXPECT_TRUE(IsProjectionChanged(3));
  EXPECT_TRUE(modules.calls.empty());

  // Projection 3 by its flag, projection 2 by module 15.
  modules.changed = {15};
  // Replaces the fake for 15, which would have said yes for each projection. This one says yes
  // only for 2 and otherwise leaves the byte as it came, so projection 1 stays unchanged and the
  // count is 2.
  SetModuleHandler(15, [](GB_TModuleMsg& m) {
    m.Result = 0;
    if (m.Code == mcQueryChanged && m.Proj == 2) *static_cast<uint8_t*>(m.Data) = 1;
  });
  EXPECT_EQ(CountChangedProjections(), 2);
}

}  // namespace
