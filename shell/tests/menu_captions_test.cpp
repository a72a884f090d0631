// What the programme modules' menus and tables call things, in every language the build ships: a submenu
// is named for what it lists, a display item for its own module's display, and a cause of death is never a
// module's name.

#include <gtest/gtest.h>

#include <set>

#include "modules/childsurvival/engine/cs_labels.h"
#include "shell/core/menu_rules.h"
#include "shell/main_form.h"
#include "shell/tests/display_test_support.h"
#include "shell/tests/language_switch.h"

namespace {

using M = TMenuId;

class MenuCaptionsTest : public DisplayShellTest {
protected:
  static void SwitchLanguage(TMainForm& form, int language) { ASSERT_TRUE(shelltest::SwitchLanguage(form, language)); }
  static std::vector<std::string> ItemCaptions(QMenu* sub) {
    std::vector<std::string> out;
    for (QAction* item : sub->actions())
      if (!item->isSeparator()) out.push_back(item->text().toStdString());
    return out;
  }
};

// AIDS impact's children's submenus: the one of the under-1 displays (demography ids 92..97) is named for
// children under 1, the one of the 1-4 displays (98..103) for children 1-4; neither speaks of adults'
// treatment. In English each item names the age its submenu names.
TEST_F(MenuCaptionsTest, AidsImpactChildSubmenusAreNamedForTheAgesTheyList) {
  const std::string pjn = MakeCalculatedProjection("Walk", 2001, {GB_ModAIDSImpact}, 2020, 2030);
  TMainForm form;
  ASSERT_TRUE(form.StartedUp());
  form.Commands().OpenProjection(pjn);
  ASSERT_EQ(GetGBFinalProj(), 1);
  QMenu* zr = form.Menu(M::ZRDisplay);
  emit zr->aboutToShow();
  struct TCase {
    int firstId, lastId, captionText;
    const char* age;
    const char* alsoAge;  // a word that says the same age
  };
  for (const TCase& c : {TCase{92, 97, 1870, "under 1", "nfant"}, TCase{98, 103, 1871, "1-4", "1-4"}}) {
    QMenu* under = DisplayGroup(zr, c.firstId);
    ASSERT_NE(under, nullptr) << c.firstId;
    for (int id = c.firstId; id <= c.lastId; ++id) EXPECT_EQ(DisplayGroup(zr, id), under) << id;
    EXPECT_EQ(under->title().toStdString(), GetStr(c.captionText));
    EXPECT_NE(under->title().toStdString().find(c.age), std::string::npos) << under->title().toStdString();
    EXPECT_EQ(under->title().toStdString().find("adult"), std::string::npos);
    for (const std::string& item : ItemCaptions(under))
      EXPECT_TRUE(item.find(c.age) != std::string::npos || item.find(c.alsoAge) != std::string::npos)
          << under->title().toStdString() << ": " << item;
  }
  form.MenuAction(M::ClosePrj)->trigger();
}

// The allocation's one display item names the allocation's display, not the safe-motherhood display that
// sits in the submenu next to it.
TEST_F(MenuCaptionsTest, TheAllocationDisplayItemIsNotTheSafeMotherhoodOne) {
  const std::string pjn = MakeCalculatedProjection("Alloc", 2001, {GB_ModAllocation}, 2020, 2030);
  TMainForm form;
  ASSERT_TRUE(form.StartedUp());
  form.Commands().OpenProjection(pjn);
  ASSERT_EQ(GetGBFinalProj(), 1);
  for (int language = 1; language <= GB_NumLanguages; ++language) {
    SwitchLanguage(form, language);
    QMenu* sm = form.Menu(M::SMDisplay);
    QMenu* jy = form.Menu(M::JYDisplay);
    emit sm->aboutToShow();
    emit jy->aboutToShow();
    ASSERT_EQ(jy->actions().size(), 1);
    EXPECT_EQ(jy->actions()[0]->text().toStdString(), GetStr(4986)) << language;
    EXPECT_NE(jy->actions()[0]->text(), sm->actions()[0]->text()) << language;
  }
  SwitchLanguage(form, 1);
  form.MenuAction(M::ClosePrj)->trigger();
}

// No cause of death of the child-survival tables reads as the name of a module, in any language.
TEST_F(MenuCaptionsTest, NoChildCauseOfDeathIsAModuleName) {
  GB_TScopedVariables vars;
  for (int language = 1; language <= GB_NumLanguages; ++language) {
    ASSERT_TRUE(LoadStrFile(GetAppPath() + GetGBLanguageFName(language)));
    std::set<std::string> modules;
    for (int m = 1; m <= GB_MaxModules; ++m) {
      // The name without the brand in brackets that some modules carry.
      const std::string name = GetModuleName(m);
      if (!name.empty()) modules.insert(name.substr(0, name.find(" (")));
    }
    for (int c = 1; c <= 16; ++c) {
      EXPECT_EQ(modules.count(GetCSCauseName(c)), 0u) << "language " << language << ", cause " << c;
      EXPECT_FALSE(GetCSCauseName(c).empty()) << c;
    }
  }
  ASSERT_TRUE(LoadStrFile(GetAppPath() + GetGBLanguageFName(1)));
}

}  // namespace
