// The page control whose page change the form may refuse, and the source-notes dialog.

#include "ui/page_control.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPlainTextEdit>
#include <QTabBar>

#include "framework/language.h"
#include "ui/data_source_form.h"
#include "ui/tests/test_application.h"

namespace {

TEST(PageControl, ARefusedChangeKeepsThePageAndItsTab) {
  TestApplication();
  plat::qt::PageControl pages;
  for (const char* caption : {"One", "Two", "Three"}) pages.AddPage(new QLabel(caption), caption);
  std::vector<int> changed;
  QObject::connect(&pages, &plat::qt::PageControl::Changed, [&](int i) { changed.push_back(i); });
  bool allow = false;
  std::vector<std::pair<int, int>> asked;
  std::vector<int> tabWhileAsked;  // the form may show a message while it decides: the tab is the page's
  pages.Changing = [&](int from, int to) {
    asked.emplace_back(from, to);
    tabWhileAsked.push_back(pages.TabBar()->currentIndex());
    return allow;
  };
  EXPECT_FALSE(pages.RequestPage(2));
  EXPECT_EQ(pages.Current(), 0);
  EXPECT_EQ(pages.TabBar()->currentIndex(), 0);
  EXPECT_TRUE(changed.empty());
  // A click on a tab asks the same way.
  pages.TabBar()->setCurrentIndex(1);
  EXPECT_EQ(pages.Current(), 0);
  allow = true;
  EXPECT_TRUE(pages.RequestPage(2));
  EXPECT_EQ(pages.Current(), 2);
  EXPECT_EQ(pages.TabBar()->currentIndex(), 2);
  EXPECT_EQ(asked, (std::vector<std::pair<int, int>>{{0, 2}, {0, 1}, {0, 2}}));
  EXPECT_EQ(tabWhileAsked, (std::vector<int>{0, 0, 0}));
  // The form's own moves do not ask; a hidden page keeps its index.
  pages.SetPageVisible(1, false);
  pages.SetCurrent(0);
  EXPECT_EQ(pages.Current(), 0);
  EXPECT_EQ(asked.size(), 3u);
  EXPECT_FALSE(pages.IsPageVisible(1));
  EXPECT_EQ(changed, (std::vector<int>{2, 0}));
}

TEST(DataSourceForm, KeepsTheLinesAndRefusesTextBeyondItsLength) {
  TestApplication();
  plat::qt::TGBDataSourceFm form;
  form.SetLines({"Census 2020", "", "Survey 2018"});
  EXPECT_EQ(form.Lines(), (std::vector<std::string>{"Census 2020", "", "Survey 2018"}));
  form.Memo->setPlainText(QString(30000, 'x'));
  EXPECT_EQ(form.Memo->toPlainText().size(), plat::qt::TGBDataSourceFm::MaxLength);
  form.Memo->setPlainText(QString());
  EXPECT_TRUE(form.Lines().empty());
}

}  // namespace
