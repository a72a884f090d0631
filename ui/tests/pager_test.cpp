// The docking pager offscreen: pages dock as tabs, float as windows and dock back, close and are deleted;
// the active page receives print and copy through its interface; pages follow the calculations.

#include "ui/pager.h"
#include "ui/tests/test_application.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <algorithm>
#include <functional>

#include "framework/calc_news.h"
#include "framework/dialogs.h"
#include "framework/language.h"
#include "framework/settings.h"
#include "testsupport/test_env.h"

namespace {

class FakePage : public QLabel, public GB_IDisplayPage {
public:
  explicit FakePage(const QString& caption) : caption_(caption) {}
  void Print() override { calls.push_back("print"); }
  void Copy() override { calls.push_back("copy"); }
  void CopyAll() override { calls.push_back("copy all"); }
  QString PageCaption() const override { return caption_; }
  void DrawAgain() override {
    calls.push_back("draw");
    if (onDraw) onDraw();
  }
  int DisplayModule() const override { return module; }
  std::vector<int> ShownProjections() const override { return shown; }
  std::vector<std::string> calls;
  int module = 0;
  std::vector<int> shown;
  std::function<void()> onDraw;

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

// Every page, docked or floating, hears of new results: it draws itself again where they are of its module
// and of a projection it shows; where its module failed, its projection was closed or it could not be
// drawn again, it says it is out of date and is left alone from then on. Nothing of that shows a message.
TEST(Pager, PagesDrawThemselvesAgainWithNewResultsOrSayTheyAreOutOfDate) {
  TestApplication();
  testsupport::ScopedProgramFolders folders;
  GB_TScopedVariables vars;
  LoadStrFile(testsupport::WriteNumberedDictionary(folders.ProgramDir()));
  GB_TScriptedPresenter presenter;
  GB_TScopedPresenter scoped(presenter);

  plat::qt::DisplayPager pager;
  const auto page = [&](const char* caption, int module, std::vector<int> shown) {
    auto* p = new FakePage(caption);
    p->module = module;
    p->shown = std::move(shown);
    pager.AddPage(p);
    return p;
  };
  FakePage* demography = page("demography", GB_ModDemography, {});
  FakePage* family = page("family planning", GB_ModFamilyPlanning, {});
  FakePage* second = page("fiscal space of projection 2", GB_ModFiscalSpace, {2});
  FakePage* first = page("fiscal space of projection 1", GB_ModFiscalSpace, {1});
  FakePage* any = page("any module", 0, {});
  pager.FloatPage(any);
  const auto drawn = [](FakePage* p) {
    const size_t n = std::count(p->calls.begin(), p->calls.end(), "draw");
    p->calls.clear();
    return n;
  };

  {
    GB_TCalcRun run;
    NoteGBCalculated(GB_ModDemography, 1, false);
    NoteGBCalculated(GB_ModFiscalSpace, 1, false);
    NoteGBCalculated(GB_ModFiscalSpace, 2, true);     // calculated again, but nothing changed
    EXPECT_EQ(drawn(demography) + drawn(first), 0u);  // not while the calculation runs
  }
  EXPECT_EQ(drawn(demography), 1u);
  EXPECT_EQ(drawn(family), 0u);
  EXPECT_EQ(drawn(first), 1u);
  EXPECT_EQ(drawn(second), 0u);
  EXPECT_EQ(drawn(any), 1u);

  // A drawing that fails says so on its page, not in a message.
  first->onDraw = [] { GBMessageDlg("no data", "#1360", GB_mkOk); };
  NoteGBCalculated(GB_ModFiscalSpace, 1, false);
  EXPECT_EQ(drawn(first), 1u);
  EXPECT_EQ(plat::qt::DisplayPageOutOfDate(first).toStdString(), "#5143 no data");
  // Family planning failed for projection 2: its page is out of date, drawn again no more.
  NoteGBCalcFailed(GB_ModFamilyPlanning, 2);
  EXPECT_EQ(plat::qt::DisplayPageOutOfDate(family).toStdString(), "#5142");
  NoteGBCalculated(GB_ModFamilyPlanning, 1, false);
  NoteGBCalculated(GB_ModFiscalSpace, 1, false);
  EXPECT_EQ(drawn(family) + drawn(first), 0u);
  EXPECT_FALSE(plat::qt::IsDisplayPageOutOfDate(demography));
  EXPECT_FALSE(plat::qt::IsDisplayPageOutOfDate(second));

  // Projection 2 closes: the pages that showed it, or every projection, are out of date.
  NoteGBProjectionClosed(2);
  for (FakePage* p : {demography, second, any})
    EXPECT_EQ(plat::qt::DisplayPageOutOfDate(p).toStdString(), "#5141") << p->PageCaption().toStdString();
  EXPECT_EQ(plat::qt::DisplayPageOutOfDate(first).toStdString(), "#5143 no data");
  EXPECT_TRUE(presenter.Satisfied()) << presenter.Report();
}

}  // namespace
