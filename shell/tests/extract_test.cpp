// The extract tool through the real main window offscreen: Tools > Extract with no projection open, two
// calculated projections added, the total population and a family-planning indicator picked, Process into
// the Excel form and the data list: each file holds the series of both projections.

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <filesystem>

#include "framework/presenters.h"
#include "framework/settings.h"
#include "shell/main_form.h"
#include "shell/tests/display_test_support.h"
#include "testsupport/test_env.h"
#include "tools/extract/window/ex_main_form.h"

namespace {

using M = TMenuId;

class ExtractShellTest : public DisplayShellTest {};

TEST_F(ExtractShellTest, TwoProjectionsProcessedIntoTheirCSVFiles) {
  const std::string a = MakeCalculatedProjection("ModelA", 2001, {}, 2000, 2030);
  const std::string b = MakeCalculatedProjection("ModelB", 2001, {}, 2010, 2030);
  const std::string csv = dir.Str() + "Extract.csv";
  TMainForm form;
  ASSERT_TRUE(form.StartedUp());
  form.show();
  GB_TScriptedPresenter presenter([](const std::string& s) { ADD_FAILURE() << s; });
  GB_TScopedPresenter scoped(presenter);
  ASSERT_EQ(GetGBFinalProj(), 0);
  ASSERT_TRUE(form.MenuAction(M::Extract)->isEnabled());

  presenter.QueueOpen({a, b});
  presenter.QueueSave(csv);
  bool shown = false;
  WhenModalOf<TExMainFm>([&](TExMainFm& ex) {
    shown = true;
    EXPECT_FALSE(ex.ProcessBtn->isEnabled());
    ex.AddPrjBtn->click();
    EXPECT_EQ(ex.FnListBox->count(), 2);
    EXPECT_TRUE(ex.ProcessBtn->isEnabled());
    EXPECT_EQ(GetGBFinalProj(), 0);
    // Pick the total population (the first indicator of the first section) in the tree.
    const TIndObject* pop = ex.Job().IndList.getIndObject(1, 1);
    ASSERT_NE(pop, nullptr);
    for (QTreeWidgetItemIterator it(ex.IndTreeView); *it; ++it)
      if ((*it)->data(0, Qt::UserRole).toInt() == pop->AbsoluteIndex) (*it)->setSelected(true);
    ex.AddBtn->click();
    ASSERT_EQ(ex.SelIndListBox->count(), 1);
    ex.FormExcelCB->click();
    ex.DataListCB->click();
    EXPECT_TRUE(ex.ProcessBtnClick());
    EXPECT_FALSE(ex.ProcComplbl->text().isEmpty());
    ex.CloseBtn->click();
  });
  form.MenuAction(M::Extract)->trigger();
  ASSERT_TRUE(shown);
  const auto lines = testsupport::CrLfLines(testsupport::ReadFileBytes(csv));
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[1].rfind(a + ",ModelA title,", 0), 0u) << lines[1];
  EXPECT_EQ(lines[2].rfind(b + ",ModelB title,", 0), 0u) << lines[2];
  // Years before ModelB's first year are empty; every year of its own holds a number.
  const auto cells = [](const std::string& l) { return std::count(l.begin(), l.end(), ','); };
  EXPECT_EQ(cells(lines[1]), cells(lines[0]));
  EXPECT_NE(lines[2].find(",,,,,,,,,,,"), std::string::npos);
  const auto list = testsupport::CrLfLines(testsupport::ReadFileBytes(dir.Str() + "Extract_DataList.csv"));
  EXPECT_EQ(list.size(), 2u + 31 + 21);
  EXPECT_EQ(GetGBFinalProj(), 0);
  EXPECT_TRUE(form.close());
}

// The child-survival rows of a calculated projection: one row, one per age group 1..5, and the detailed
// rows (deaths by age group 0..5, abortions by kind, deaths by age group and cause).
TEST_F(ExtractShellTest, ChildSurvivalIndicatorsWriteTheirRows) {
  const std::string c = MakeCalculatedProjection("ModelC", 2001, {GB_ModChildSurvival}, 2010, 2030);
  TMainForm form;
  ASSERT_TRUE(form.StartedUp());
  GB_TScriptedPresenter presenter([](const std::string& s) { ADD_FAILURE() << s; });
  GB_TScopedPresenter scoped(presenter);
  TEXJob job;
  job.AddProjections({c});
  ASSERT_TRUE(job.ProjList.getProj(c)->ModIdSet.Contains(Ex_ModChildSurvival));
  struct Pick {
    int id;
    size_t rows;
  };
  const Pick picks[] = {{6, 1}, {16, 5}, {1, 6}, {21, 3}, {3, 6 * 16}};
  std::vector<int> nodes;
  size_t expected = 1;
  for (const Pick& p : picks) {
    const TIndObject* o = job.IndList.getIndObject(Ex_ModChildSurvival, p.id);
    ASSERT_NE(o, nullptr) << p.id;
    nodes.push_back(o->AbsoluteIndex);
    expected += p.rows;
  }
  job.AddIndicators(nodes);
  job.SetFormExcel(true);
  ASSERT_TRUE(job.Process(dir.Str() + "cs.csv"));
  const auto lines = testsupport::CrLfLines(testsupport::ReadFileBytes(dir.Str() + "cs.csv"));
  EXPECT_EQ(lines.size(), expected);
  EXPECT_EQ(GetGBFinalProj(), 0);
}

}  // namespace
