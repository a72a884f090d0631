// The Display > Population impact submenu: a submenu per sector with indicators, an item per indicator
// carrying its sector and indicator, so that equal names open the item clicked; new captions after a
// language change, new items after another dictionary was chosen, and nothing left in the menu after the
// menu object goes.

#include <QAction>
#include <QMenu>
#include <utility>
#include <vector>

#include "modules/populationimpact/data/tests/xw_dct_fixture.h"
#include "modules/populationimpact/displays/core/xw_display_menu.h"
#include "modules/populationimpact/displays/xw_ds_forms.h"
#include "ui/tests/test_application.h"

namespace xwtest {
namespace {

class XWDsMenuTest : public XWTest {
protected:
  void SetUp() override {
    XWTest::SetUp();
    TestApplication();
    previous_ = XWDisplayOpener();
    XWDisplayOpener() = [this](int sec, int ind) { opened.emplace_back(sec, ind); };
  }
  void TearDown() override {
    XWDisplayOpener() = previous_;
    XWTest::TearDown();
  }
  static std::vector<std::string> Texts(const QMenu* menu) {
    std::vector<std::string> t;
    for (const QAction* a : menu->actions()) t.push_back(a->text().toStdString());
    return t;
  }

  std::vector<std::pair<int, int>> opened;
  std::function<void(int, int)> previous_;
};

TEST_F(XWDsMenuTest, ItemsCarryTheirNumbersFollowTheLanguageAndTheDictionary) {
  TDctSpec spec;
  spec.languages = 2;
  spec.sectors = {Sector("Economy", 1, 1), Sector("Education", 1, 0), Sector("Health", 1, 2)};
  spec.sectors[2].inds[1].name = spec.sectors[2].inds[0].name;
  const std::string path = WriteDct("XW/XWDATA.DCT", spec);
  ASSERT_TRUE(LoadXWDct(path));
  QMenu menu;
  menu.addAction(QStringLiteral("kept"));
  {
    XW_TDsMenuObject items(&menu);
    ASSERT_EQ(Texts(&menu), (std::vector<std::string>{"kept", "Economy", "Health"}));
    QMenu* health = menu.actions()[2]->menu();
    ASSERT_NE(health, nullptr);
    ASSERT_EQ(health->actions().size(), 2);
    EXPECT_EQ(health->actions()[1]->data().toInt(), XWDisplayItemId(3, 2));
    // Two indicators of one name: each opens its own.
    health->actions()[1]->trigger();
    health->actions()[0]->trigger();
    EXPECT_EQ(opened, (std::vector<std::pair<int, int>>{{3, 2}, {3, 1}}));

    // The names of the second language, on the same items.
    SetGBLanguage(2);
    ASSERT_TRUE(LoadXWDct(path));
    items.SetMenuNames();
    EXPECT_EQ(Texts(&menu), (std::vector<std::string>{"kept", "Economy [2]", "Health [2]"}));
    EXPECT_EQ(Texts(health), (std::vector<std::string>{"Health i1 [2]", "Health i1 [2]"}));

    // Another dictionary (in the first language): its sectors, and items that name its numbers.
    SetGBLanguage(1);
    TDctSpec other;
    other.sectors = {Sector("Agriculture", 1, 3)};
    ASSERT_TRUE(LoadXWDct(WriteDct("XW/XWEGYPT.DCT", other)));
    items.RebuildMenu();
    ASSERT_EQ(Texts(&menu), (std::vector<std::string>{"kept", "Agriculture"}));
    QMenu* agriculture = menu.actions()[1]->menu();
    EXPECT_EQ(Texts(agriculture),
              (std::vector<std::string>{"Agriculture i1", "Agriculture i2", "Agriculture i3"}));
    agriculture->actions()[2]->trigger();
    EXPECT_EQ(opened.back(), std::make_pair(1, 3));
  }
  EXPECT_EQ(Texts(&menu), std::vector<std::string>{"kept"});
}

}  // namespace
}  // namespace xwtest
