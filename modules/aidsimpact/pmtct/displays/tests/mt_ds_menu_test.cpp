// The Display > PMTCT items: one per indicator in table order with its id, renamed by position when the
// language changes, and taken out of the menu with the menu object.

#include <QAction>
#include <QMenu>
#include <fstream>

#include "framework/language.h"
#include "modules/aidsimpact/handler/tests/zr_module_fixture.h"
#include "modules/aidsimpact/pmtct/data/mt_indicators_table.h"
#include "modules/aidsimpact/pmtct/displays/mt_ds_forms.h"
#include "ui/tests/test_application.h"

namespace {

using MTDsMenuTest = zrmoduletest::ZRModuleTest;

TEST_F(MTDsMenuTest, ItemsCarryTheirIdsAndTakeTheNamesOfANewLanguage) {
  TestApplication();
  QMenu menu;
  menu.addAction(QStringLiteral("kept"));
  {
    MT_TDsMenuObject items(&menu);
    const QList<QAction*> actions = menu.actions();
    ASSERT_EQ(actions.size(), 21);
    const int ids[] = {1, 19, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 27};
    for (int i = 0; i < 20; ++i) {
      EXPECT_EQ(actions[i + 1]->data().toInt(), ids[i]) << i;
      EXPECT_EQ(actions[i + 1]->text().toStdString(), "#" + std::to_string(1059 + i)) << i;
    }

    // Another language: text n reads "@n".
    const std::string path = ProgramDir() + "OTHER.DCT";
    {
      std::ofstream f(path, std::ios::binary);
      f << "\xEF\xBB\xBF";
      for (int n = 0; n < 1100; ++n) f << "@" << n << "\r\n";
    }
    LoadStrFile(path);
    InitMTIndicatorTable();
    items.SetMenuNames();
    EXPECT_EQ(menu.actions()[1]->text().toStdString(), "@1059");
    EXPECT_EQ(menu.actions()[20]->text().toStdString(), "@1078");
    EXPECT_EQ(menu.actions()[20]->data().toInt(), 27);
  }
  ASSERT_EQ(menu.actions().size(), 1);
  EXPECT_EQ(menu.actions()[0]->text(), QStringLiteral("kept"));
}

}  // namespace
