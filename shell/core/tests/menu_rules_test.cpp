/*
 * Checks which main-menu items are switched on in a given program state and how menu captions are
 * built. Three tests hand MenuEnabling a small input (number of open projections, active modules
 * of projection one, whether documentation exists) and look items up in the map it returns, where
 * a missing entry means the rules leave that item alone. Others fill the framework's global state
 * and read it back through CurrentMenuRulesInput or HistoryCaptions. The rest walk the menu table
 * itself for parents, module pairing, keys and text numbers.
 */
#include "shell/core/menu_rules.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>

#include "framework/tests/module_fakes.h"

namespace {

using M = TMenuId;

class MenuRulesTest : public fakes::FrameworkTest {};

TEST_F(MenuRulesTest, NoProjectionOpenOffersTheToolsAndNothingThatNeedsAProjection) {
  const auto on = MenuEnabling({0, {}, false});
  for (M id : {M::Import, M::Extract, M::Aggregate, M::ScenarioGenerator, M::ScenarioGeneratorZuRN,
               M::MBBTransfer1, M::AgUAMenuItem})
    EXPECT_TRUE(on.at(id)) << static_cast<int>(id);
  for (M id : {M::SavePrj, M::SavePrjAs, M::ClosePrj, M::Export, M::Edit, M::Display, M::UncertaintyAnalysis,
               M::Documentation})
    EXPECT_FALSE(on.at(id)) << static_cast<int>(id);
  // Module items follow their parent menus while nothing is open.
  EXPECT_EQ(on.count(M::VKEdit), 0u);
  // Never switched by the rules.
  for (M id : {M::HalvSchedMenuItem, M::Environment, M::ArrangeAll1, M::About, M::QmEdit, M::QmDisplay})
    EXPECT_EQ(on.count(id), 0u) << static_cast<int>(id);
}

TEST_F(MenuRulesTest, ModuleItemsFollowTheModulesOfProjectionOne) {
  struct Case {
    GB_TModSet active;
    std::set<M> enabled;
  };
  // Each row gives the active modules and exactly the listed items they switch on. In {1, 4, 8},
  // module 4 brings the ZR pair and UncertaintyAnalysis, and module 8 the MT pair. Module 14 has a
  // display item but no edit item, hence the lone JYDisplay beside the SM pair of module 12.
  const Case cases[] = {
      {{1}, {}},
      {{1, 3}, {M::VKEdit, M::VKDisplay}},
      {{1, 4, 8}, {M::ZREdit, M::ZRDisplay, M::UncertaintyAnalysis, M::MTEdit, M::MTDisplay}},
      {{1, 12, 14}, {M::SMEdit, M::SMDisplay, M::JYDisplay}},
      {{1, 2, 3, 4, 15, 16, 18, 19, 22},
       {M::VKEdit, M::VKDisplay, M::ZREdit, M::ZRDisplay, M::UncertaintyAnalysis, M::CSEdit, M::CSDisplay,
        M::OQEdit, M::OQDisplay, M::PAEdit, M::BADisplay, M::ICEdit, M::ICDisplay, M::PCDisplay}},
      {{1, 16, 17, 20, 21},
       {M::OQEdit, M::OQDisplay, M::PAEdit, M::HREdit, M::HRDisplay, M::ISEdit, M::ISDisplay, M::FsEdit,
        M::FSDisplay}},
      {{1, 5, 13}, {M::XwEdit, M::XWDisplay, M::HVEdit, M::HVDisplay}},
  };
  // Every row is checked against this whole set, so an item wrongly enabled is caught only if it
  // is listed here. A new module item belongs in this set as well as in its rows.
  const std::set<M> moduleItems = {
      M::VKEdit,    M::VKDisplay, M::ZREdit,    M::ZRDisplay, M::UncertaintyAnalysis,
      M::XwEdit,    M::XWDisplay, M::MTEdit,    M::MTDisplay, M::SMEdit,
      M::SMDisplay, M::HVEdit,    M::HVDisplay, M::JYDisplay, M::CSEdit,
      M::CSDisplay, M::OQEdit,    M::OQDisplay, M::PAEdit,    M::HREdit,
      M::HRDisplay, M::BADisplay, M::ICEdit,    M::ICDisplay, M::ISEdit,
      M::ISDisplay, M::FsEdit,    M::FSDisplay, M::PCDisplay};
  for (const Case& c : cases) {
    const auto on = MenuEnabling({1, c.active, true});
    // at() throws on a missing key, so with a projection open the map must hold an entry for each
    // of these items, including the disabled ones.
    for (M id : moduleItems) EXPECT_EQ(on.at(id), c.enabled.count(id) > 0) << static_cast<int>(id);
    for (M id :
         {M::SavePrj, M::SavePrjAs, M::ClosePrj, M::Export, M::Import, M::Edit, M::Display, M::Documentation})
      EXPECT_TRUE(on.at(id));
    for (M id : {M::Extract, M::Aggregate, M::ScenarioGenerator, M::ScenarioGeneratorZuRN, M::MBBTransfer1,
                 M::AgUAMenuItem})
      EXPECT_FALSE(on.at(id));
  }
}

TEST_F(MenuRulesTest, UncertaintyAnalysisOnlyWithOneProjectionAndAidsImpact) {
  EXPECT_TRUE(MenuEnabling({1, {1, 4}, false}).at(M::UncertaintyAnalysis));
  // The modules are the same as in the previous check; the second open projection alone switches
  // the item off.
  EXPECT_FALSE(MenuEnabling({2, {1, 4}, false}).at(M::UncertaintyAnalysis));
  EXPECT_FALSE(MenuEnabling({1, {1}, false}).at(M::UncertaintyAnalysis));
}

TEST_F(MenuRulesTest, CurrentStateReadsProjectionOneAndTheHelpFile) {
  EXPECT_EQ(CurrentMenuRulesInput().OpenProjections, 0);
  EXPECT_FALSE(CurrentMenuRulesInput().DocumentationExists);
  folders.Root().WriteFile("program/documentation/availableenglish.help", "0");
  EXPECT_TRUE(CurrentMenuRulesInput().DocumentationExists);

  SetGBFinalProj(2);
  // Module 4 goes into projection 1 and module 3 into projection 2, so an input that merged both
  // would give {3, 4} instead of {4}.
  SetGBModRec(1, 4, GB_TModRec{1, "a.OKU"});
  SetGBModRec(2, 3, GB_TModRec{1, "b.VK4"});
  const TMenuRulesInput in = CurrentMenuRulesInput();
  EXPECT_EQ(in.OpenProjections, 2);
  EXPECT_EQ(in.ActiveInFirst, GB_TModSet{4});
  // The number of open projections is global state, so it is put back to zero.
  SetGBFinalProj(0);
}

TEST_F(MenuRulesTest, RecentCaptionsKeepTheLastFolderAndTheFileName) {
  // The caption keeps the text from the second-last separator on: the separators before "B" and
  // "proj.PJN" survive, "C:\A" goes. A path with fewer than two separators, as in the last two
  // checks, is kept whole. The & makes the digit the access key.
  EXPECT_EQ(HistoryCaption(1, "C:\\A\\B\\proj.PJN"), "&1 \\B\\proj.PJN");
  EXPECT_EQ(HistoryCaption(2, "/home/planner/B/proj.PJN"), "&2 /B/proj.PJN");
  EXPECT_EQ(HistoryCaption(3, "B/proj.PJN"), "&3 B/proj.PJN");
  EXPECT_EQ(HistoryCaption(4, "proj.PJN"), "&4 proj.PJN");
}

TEST_F(MenuRulesTest, RecentCaptionsStopAtTheFirstEmptyEntry) {
  EXPECT_TRUE(HistoryCaptions().empty());
  // Opens and closes a projection as far as the history is concerned: slot 1 gets the file name,
  // is pushed, and the count returns to zero.
  const auto open = [](const std::string& name) {
    SetGBFinalProj(1);
    SetGBPrjFile(1, GB_TPrjFileRec{name, "t"});
    PushPrjHistory(1);
    SetGBFinalProj(0);
  };
  open("/d/A/one.PJN");
  open("/d/B/two.PJN");
  // The latest push comes first and takes number 1. Two pushes give exactly two captions, with
  // nothing for unused places.
  EXPECT_EQ(HistoryCaptions(), (std::vector<std::string>{"&1 /B/two.PJN", "&2 /A/one.PJN"}));
}

TEST_F(MenuRulesTest, ModuleItemsArePairedWithTheirModules) {
  const int edits[] = {1, 3, 4, 5, 8, 12, 13, 15, 16, 17, 18, 19, 20, 21, 22};
  const int displays[] = {1, 3, 4, 5, 8, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22};
  std::set<int> withEdit(std::begin(edits), std::end(edits));
  std::set<int> withDisplay(std::begin(displays), std::end(displays));
  // 0 and 23 lie just outside the listed module numbers and must give M::None rather than fail, as
  // must gaps such as 2 and 6.
  for (int m = 0; m <= 23; ++m) {
    EXPECT_EQ(ModuleEditItem(m) != M::None, withEdit.count(m) > 0) << m;
    EXPECT_EQ(ModuleDisplayItem(m) != M::None, withDisplay.count(m) > 0) << m;
    if (withEdit.count(m)) {
      EXPECT_EQ(EditItemModule(ModuleEditItem(m)), m);
      EXPECT_EQ(MainMenuEntry(ModuleEditItem(m)).Parent, M::Edit);
    }
    if (withDisplay.count(m)) {
      EXPECT_EQ(MainMenuEntry(ModuleDisplayItem(m)).Parent, M::Display);
      EXPECT_TRUE(MainMenuEntry(ModuleDisplayItem(m)).Submenu);
    }
  }
  // PAEdit is an edit item that stands for no module of its own, so the reverse lookup answers 0,
  // the same as for no item.
  EXPECT_EQ(EditItemModule(M::PAEdit), 0);
  EXPECT_EQ(EditItemModule(M::None), 0);
}

TEST_F(MenuRulesTest, CaptionsComeFromTheTextTable) {
  EXPECT_EQ(MenuCaption(MainMenuEntry(M::File)), "#1390");
  // This caption is joined from two texts, the second in brackets.
  EXPECT_EQ(MenuCaption(MainMenuEntry(M::QmEdit)), "#1403 (#1805)");
  // The health-system items and the tools that once had fixed English captions are texts too.
  EXPECT_EQ(MenuCaption(MainMenuEntry(M::OQEdit)), "#3011");
  EXPECT_EQ(MenuCaption(MainMenuEntry(M::PCDisplay)), "#3008");
  EXPECT_EQ(MenuCaption(MainMenuEntry(M::HalvSchedMenuItem)), "#4999");
  EXPECT_EQ(MainMenuEntry(M::Copy).Shortcut, std::string("Ctrl+C"));
  // The desktop's standard keys of the file commands and of help.
  const std::pair<M, TStandardKey> keys[] = {
      {M::NewPrj, TStandardKey::New},     {M::OpenPrj, TStandardKey::Open},
      {M::SavePrj, TStandardKey::Save},   {M::Print, TStandardKey::Print},
      {M::ClosePrj, TStandardKey::Close}, {M::Documentation, TStandardKey::Help},
      {M::SavePrjAs, TStandardKey::None}, {M::Exit_Menu, TStandardKey::None}};
  for (const auto& [id, key] : keys) EXPECT_EQ(MainMenuEntry(id).Key, key) << static_cast<int>(id);
  // Every menu item appears once, under a menu of the menu bar.
  std::set<M> seen;
  for (const TMenuEntry& e : MainMenuEntries()) {
    // Entries without an id may occur repeatedly, so they must not reach the uniqueness check.
    if (e.Id == M::None) continue;
    EXPECT_TRUE(seen.insert(e.Id).second) << static_cast<int>(e.Id);
    if (e.Parent != M::None) {
      // A parent must itself sit at the top level, which limits the table to one level of nesting.
      EXPECT_EQ(MainMenuEntry(e.Parent).Parent, M::None);
    }
  }
}

TEST(MenuTexts, EveryMenuTextHasItsEnglishWording) {
  std::ifstream in(std::string(HALVORIN_SOURCE_DIR) + "/data/lang/english.tsv");
  ASSERT_TRUE(in);
  // Holds the number before the first tab of each line. std::stoi throws on a line that does not
  // start with a number, so a blank or heading line in the table would fail the test.
  std::set<int> numbers;
  std::string line;
  while (std::getline(in, line)) numbers.insert(std::stoi(line.substr(0, line.find('\t'))));
  for (const TMenuEntry& e : MainMenuEntries()) {
    // Text number 0 means the entry has no text to look up.
    if (e.Text != 0) {
      EXPECT_TRUE(numbers.count(e.Text)) << e.Text;
    }
    if (e.BrandText != 0) {
      EXPECT_TRUE(numbers.count(e.BrandText)) << e.BrandText;
    }
  }
}

}  // namespace
