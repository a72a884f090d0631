// The docking pager offscreen: pages dock as tabs, float as windows and dock back, close and are deleted;
// the active page receives print and copy through its interface.

#include "ui/pager.h"
#include "ui/tests/test_application.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPointer>

namespace {

class FakePage : public QLabel, public GB_IDisplayPage {
public:
  explicit FakePage(const QString& caption) : caption_(caption) {}
  void Print() override { calls.push_back("print"); }
  void Copy() override { calls.push_back("copy"); }
  void CopyAll() override { calls.push_back("copy all"); }
  QString PageCaption() const override { return caption_; }
  std::vector<std::string> calls;

private:
  QString caption_;
};

void DeleteLater() {
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST(Pager, PagesDockFloatDockBackAndCloseWithTheirTabs) {
  TestApplication();
  plat::qt::DisplayPager pager;
  pager.resize(600, 400);
  pager.show();
  EXPECT_EQ(pager.ActiveDisplay(), nullptr);
  EXPECT_EQ(pager.TabHeight(), 0);

  auto* first = new FakePage("Population");
  auto* second = new FakePage("Births");
  pager.AddPage(first);
  pager.AddPage(second);
  ASSERT_EQ(pager.count(), 2);
  EXPECT_EQ(pager.tabText(0), "Population");
  EXPECT_EQ(pager.ActivePage(), second);
  EXPECT_TRUE(pager.tabsClosable());
  EXPECT_FALSE(pager.isMovable());
  EXPECT_GT(pager.TabHeight(), 0);

  // The active page does what the main window's commands ask.
  pager.ActiveDisplay()->Print();
  pager.ActiveDisplay()->CopyAll();
  EXPECT_EQ(second->calls, (std::vector<std::string>{"print", "copy all"}));

  // Float the active page: its own window, out of the tabs.
  pager.FloatPage(second);
  EXPECT_EQ(pager.count(), 1);
  EXPECT_TRUE(pager.IsFloating(second));
  EXPECT_TRUE(second->isWindow());
  EXPECT_EQ(second->parentWidget(), pager.window());  // kept above the main window
  EXPECT_TRUE(second->isVisible());
  EXPECT_EQ(second->windowTitle(), "Births");
  EXPECT_EQ(pager.FloatingPages(), std::vector<QWidget*>{second});
  EXPECT_EQ(pager.ActivePage(), first);

  // And back, as the active page.
  pager.DockPage(second);
  EXPECT_FALSE(pager.IsFloating(second));
  EXPECT_FALSE(second->isWindow());
  EXPECT_EQ(pager.count(), 2);
  EXPECT_EQ(pager.ActivePage(), second);

  // The tab's close button frees the page.
  QPointer<QWidget> watched(first);
  emit pager.tabCloseRequested(pager.indexOf(first));
  DeleteLater();
  EXPECT_TRUE(watched.isNull());
  EXPECT_EQ(pager.count(), 1);
}

TEST(Pager, AClosedFloatingWindowIsDeletedAndFloatingPagesGoWithThePager) {
  TestApplication();
  QPointer<QWidget> closedByItsWindow;
  QPointer<QWidget> stillFloating;
  {
    plat::qt::DisplayPager pager;
    auto* a = new FakePage("A");
    auto* b = new FakePage("B");
    pager.AddPage(a);
    pager.AddPage(b);
    pager.FloatPage(a);
    pager.FloatPage(b);
    closedByItsWindow = a;
    stillFloating = b;
    a->close();  // the window's close box
    DeleteLater();
    EXPECT_TRUE(closedByItsWindow.isNull());
    EXPECT_EQ(pager.FloatingPages(), std::vector<QWidget*>{b});
    EXPECT_FALSE(pager.IsFloating(a));
  }
  EXPECT_TRUE(stillFloating.isNull());
}

TEST(Pager, ClosingAFloatingPageThroughThePager) {
  TestApplication();
  plat::qt::DisplayPager pager;
  auto* a = new FakePage("A");
  pager.AddPage(a);
  pager.FloatPage(a);
  QPointer<QWidget> watched(a);
  pager.ClosePage(a);
  DeleteLater();
  EXPECT_TRUE(watched.isNull());
  EXPECT_TRUE(pager.FloatingPages().empty());
  EXPECT_EQ(pager.count(), 0);
}

}  // namespace
