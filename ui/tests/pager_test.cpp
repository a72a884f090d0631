// The docking pager offscreen: pages dock as tabs, float as windows and dock back, close and are deleted;
// the active page receives print and copy through its interface; pages follow the calculations.

#include "ui/pager.h"
#include "ui/tests/test_application.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPointer>
#include <algorithm>
#include <fstream>
#include <functional>
#include <map>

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
  void LanguageChanged() override {
    if (onLanguage) onLanguage();
  }
  int DisplayModule() const override { return module; }
  std::vector<int> ShownProjections() const override { return shown; }
  bool ForgetProjection(int p) override {
    if (shown.empty()) return GB_IDisplayPage::ForgetProjection(p);
    std::vector<int> left;
    for (int q : shown)
      if (GBSlotAfterClose(q, p) != 0) left.push_back(GBSlotAfterClose(q, p));
    shown = left;
    return !shown.empty();
  }
  std::vector<std::string> calls;
  int module = 0;
  std::vector<int> shown;
  std::function<void()> onDraw;
  std::function<void()> onLanguage;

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
  // Kept above the main window: a tool window of it (a window manager lets a plain window go behind).
  EXPECT_EQ(second->parentWidget(), pager.window());
  EXPECT_EQ(second->windowType(), Qt::Tool);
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

class PagerFollowTest : public ::testing::Test {
protected:
  PagerFollowTest() {
    LoadStrFile(testsupport::WriteNumberedDictionary(folders.ProgramDir()));
    SetGBFinalProj(3);
  }
  ~PagerFollowTest() override {
    for (int m = 1; m <= GB_MaxModules; ++m) SetGBDisplayCalc(m, nullptr);
  }
  FakePage* Page(const char* caption, int module, std::vector<int> shown) {
    auto* p = new FakePage(caption);
    p->module = module;
    p->shown = std::move(shown);
    pager.AddPage(p);
    return p;
  }
  static size_t Drawn(FakePage* p) {
    const size_t n = std::count(p->calls.begin(), p->calls.end(), "draw");
    p->calls.clear();
    return n;
  }
  static std::string OutOfDate(FakePage* p) { return plat::qt::DisplayPageOutOfDate(p).toStdString(); }

  struct TApp {
    TApp() { TestApplication(); }
  } app;
  testsupport::ScopedProgramFolders folders;
  GB_TScopedVariables vars;
  GB_TScriptedPresenter presenter;
  GB_TScopedPresenter scoped{presenter};
  plat::qt::DisplayPager pager;
};

// Every page, docked or floating, hears of new results: it draws itself again where they are of its module,
// of the demography or of a module it depends on, and of a projection it shows. Where its module failed it
// says so with the failure's message, where it could not be drawn again with what the drawing said, until
// it is drawn again. Nothing of that shows a message.
TEST_F(PagerFollowTest, PagesDrawThemselvesAgainWithNewResultsOrSayTheyAreOutOfDate) {
  FakePage* demography = Page("demography", GB_ModDemography, {});
  FakePage* family = Page("family planning", GB_ModFamilyPlanning, {});
  FakePage* second = Page("fiscal space of projection 2", GB_ModFiscalSpace, {2});
  FakePage* first = Page("fiscal space of projection 1", GB_ModFiscalSpace, {1});
  FakePage* any = Page("any module", 0, {});
  pager.FloatPage(any);

  {
    GB_TCalcRun run;
    NoteGBCalculated(GB_ModDemography, 1, false);
    NoteGBCalculated(GB_ModFiscalSpace, 1, false);
    NoteGBCalculated(GB_ModFiscalSpace, 2, true);     // calculated again, but nothing changed
    EXPECT_EQ(Drawn(demography) + Drawn(first), 0u);  // not while the calculation runs
  }
  EXPECT_EQ(Drawn(demography), 1u);
  EXPECT_EQ(Drawn(family), 1u);  // every module reads the demography
  EXPECT_EQ(Drawn(first), 1u);
  EXPECT_EQ(Drawn(second), 0u);
  EXPECT_EQ(Drawn(any), 1u);

  // A drawing that fails says so on its page, not in a message; drawn again, the page no longer says it.
  first->onDraw = [] { GBMessageDlg("no data", "#1360", GB_mkOk); };
  NoteGBCalculated(GB_ModFiscalSpace, 1, false);
  EXPECT_EQ(Drawn(first), 1u);
  EXPECT_EQ(OutOfDate(first), "#5143 no data");
  first->onDraw = nullptr;
  NoteGBCalculated(GB_ModFiscalSpace, 1, false);
  EXPECT_EQ(Drawn(first), 1u);
  EXPECT_FALSE(plat::qt::IsDisplayPageOutOfDate(first));

  // Family planning failed for projection 2: its page says so with the failure's message, and is drawn
  // again once family planning has calculated.
  NoteGBCalcFailed(GB_ModFamilyPlanning, 2, "#782");
  EXPECT_EQ(OutOfDate(family), "#5142 #782");
  EXPECT_EQ(Drawn(family), 0u);
  EXPECT_FALSE(plat::qt::IsDisplayPageOutOfDate(demography));
  EXPECT_FALSE(plat::qt::IsDisplayPageOutOfDate(second));
  NoteGBCalculated(GB_ModFamilyPlanning, 2, false);
  EXPECT_EQ(Drawn(family), 1u);
  EXPECT_FALSE(plat::qt::IsDisplayPageOutOfDate(family));
  EXPECT_TRUE(presenter.Satisfied()) << presenter.Report();
}

// A closed projection: a page forgets it and is drawn again with the projections it still shows (what it said
// of their results still holds), a page of earlier projections alone is left as it is, and a page left with
// none says so and is not drawn again.
TEST_F(PagerFollowTest, APageDropsAClosedProjectionAndShowsThoseItStillShows) {
  FakePage* every = Page("every projection", GB_ModDemography, {});
  FakePage* first = Page("projection 1", GB_ModFiscalSpace, {1});
  FakePage* second = Page("projection 2", GB_ModFiscalSpace, {2});
  FakePage* third = Page("projection 3", GB_ModHIVVaccine, {1, 3});
  NoteGBCalcFailed(GB_ModHIVVaccine, 3, "#955");

  SetGBFinalProj(2);  // as CloseProjection leaves it before it tells
  NoteGBProjectionClosed(2);
  EXPECT_EQ(Drawn(every), 1u);
  EXPECT_EQ(Drawn(first), 0u);
  EXPECT_EQ(Drawn(third), 1u);
  EXPECT_EQ(third->shown, (std::vector<int>{1, 2}));
  EXPECT_EQ(Drawn(second), 0u);
  EXPECT_EQ(OutOfDate(second), "#5141");
  for (FakePage* p : {every, first}) EXPECT_FALSE(plat::qt::IsDisplayPageOutOfDate(p)) << OutOfDate(p);
  EXPECT_EQ(OutOfDate(third), "#5142 #955");  // drawn again from results that are still not whole

  // The page left without a projection stays as it is; the others follow.
  NoteGBCalculated(GB_ModFiscalSpace, 1, false);
  EXPECT_EQ(Drawn(second), 0u);
  EXPECT_EQ(Drawn(first), 1u);

  SetGBFinalProj(0);
  NoteGBProjectionClosed(1);
  NoteGBProjectionClosed(1);
  for (FakePage* p : {every, first, third})
    EXPECT_EQ(OutOfDate(p), "#5141") << p->PageCaption().toStdString();
  EXPECT_TRUE(presenter.Satisfied()) << presenter.Report();
}

// A page of projections 1 and 2 when 2 closes is no page of earlier projections alone: it is drawn again,
// once, showing 1 alone, and says nothing of being out of date. A page of 1 alone is left as it was.
TEST_F(PagerFollowTest, APageOfTheFirstAndTheClosedProjectionIsDrawnAgainWithTheFirstAlone) {
  SetGBFinalProj(2);
  FakePage* both = Page("projections 1 and 2", GB_ModFiscalSpace, {1, 2});
  FakePage* first = Page("projection 1", GB_ModFiscalSpace, {1});
  SetGBFinalProj(1);
  NoteGBProjectionClosed(2);
  EXPECT_EQ(Drawn(both), 1u);
  EXPECT_EQ(both->shown, std::vector<int>{1});
  EXPECT_FALSE(plat::qt::IsDisplayPageOutOfDate(both)) << OutOfDate(both);
  EXPECT_EQ(Drawn(first), 0u);
  EXPECT_FALSE(plat::qt::IsDisplayPageOutOfDate(first)) << OutOfDate(first);
  EXPECT_TRUE(presenter.Satisfied()) << presenter.Report();
}

// With more than one projection open, a page that shows a failed projection names it by its title, under a
// new title after a Save As; with one open it says what it said before. The failure goes with the projection
// closed: a page of every projection drawn again with the others no longer speaks of it. A page left without
// a projection says so until it draws itself again (its Configure) on a projection open now; then it is a
// page like the others again. In a new language it is left as it is and still says so.
TEST_F(PagerFollowTest,
       AFailureNamesItsProjectionAndGoesWithItAndAPageDrawnOnOpenProjectionsSaysNothingOfOneClosed) {
  SetGBFinalProj(2);
  SetGBPrjFile(1, {"/p/Kenya.PJN", "Kenya"});
  SetGBPrjFile(2, {"/p/Uganda.PJN", "Uganda"});
  FakePage* every = Page("every projection", GB_ModFamilyPlanning, {});
  FakePage* second = Page("the second", GB_ModFamilyPlanning, {2});
  FakePage* first = Page("the first", GB_ModFamilyPlanning, {1});

  NoteGBCalcFailed(GB_ModFamilyPlanning, 2, "#782");
  for (FakePage* p : {every, second})
    EXPECT_EQ(OutOfDate(p), "#5450 Uganda #782") << p->PageCaption().toStdString();
  EXPECT_FALSE(plat::qt::IsDisplayPageOutOfDate(first)) << OutOfDate(first);
  SetGBPrjFile(2, {"/p/Uganda2.PJN", "Uganda 2"});
  pager.ProjectionRenamed(2);
  for (FakePage* p : {every, second}) {
    EXPECT_EQ(Drawn(p), 1u) << p->PageCaption().toStdString();
    EXPECT_EQ(OutOfDate(p), "#5450 Uganda 2 #782") << p->PageCaption().toStdString();
  }

  SetGBFinalProj(1);
  NoteGBProjectionClosed(2);
  EXPECT_EQ(Drawn(every), 1u);
  EXPECT_FALSE(plat::qt::IsDisplayPageOutOfDate(every)) << OutOfDate(every);
  EXPECT_EQ(OutOfDate(second), "#5141");
  NoteGBCalcFailed(GB_ModFamilyPlanning, 1, "#782");
  for (FakePage* p : {every, first}) EXPECT_EQ(OutOfDate(p), "#5142 #782") << p->PageCaption().toStdString();
  NoteGBCalculated(GB_ModFamilyPlanning, 1, false);
  EXPECT_EQ(Drawn(second), 0u);

  // A new language leaves it as it is (its projection's results have gone: it cannot be drawn again), and
  // it still says the projection was closed.
  bool redrawn = false;
  second->onLanguage = [&redrawn] { redrawn = true; };
  pager.LanguageChanged();
  EXPECT_FALSE(redrawn);
  EXPECT_EQ(OutOfDate(second), "#5141");
  second->onLanguage = nullptr;
  // Its Configure, the first chosen: it says nothing of the one closed, and follows the first from now on.
  second->shown = {1};
  plat::qt::NoteDisplayPageDrawn(second);
  EXPECT_FALSE(plat::qt::IsDisplayPageOutOfDate(second)) << OutOfDate(second);
  Drawn(second);
  NoteGBCalculated(GB_ModFamilyPlanning, 1, false);
  EXPECT_EQ(Drawn(second), 1u);
  NoteGBCalcFailed(GB_ModFamilyPlanning, 1, "#782");
  EXPECT_EQ(OutOfDate(second), "#5142 #782");
  EXPECT_TRUE(presenter.Satisfied()) << presenter.Report();
}

// A change of inputs has the modules of the pages that show its projection calculate, as their displays
// do, once each however many pages they have, once the event loop runs; the pages are then drawn once.
// Pages of other projections are not calculated. After a failure no further module calculates: their
// pages say they are out of date with the failure's message. With "Reproject" the user is asked once; a No
// leaves the pages saying they are out of date until they are calculated.
TEST_F(PagerFollowTest, ChangedInputsHaveTheirPagesCalculatedAndDrawnAgain) {
  std::map<int, int> calls;
  std::map<int, std::string> failing;
  const auto install = [&](int m) {
    SetGBDisplayCalc(m, [&, m] {
      ++calls[m];
      GB_TCalcRun run;
      if (!GBMayRecalculate()) return true;
      if (failing.count(m)) {
        NoteGBCalcFailed(m, 1, failing[m]);
        return false;
      }
      NoteGBCalculated(m, 1, false);
      return true;
    });
  };
  for (int m : {GB_ModFamilyPlanning, GB_ModFiscalSpace, GB_ModHIVVaccine}) install(m);
  // Population impact has no results of its own: its displays calculate the demography they read.
  bool demographyValid = true;
  SetGBDisplayCalc(GB_ModPopImpact, [&] {
    ++calls[GB_ModPopImpact];
    GB_TCalcRun run;
    if (demographyValid || !GBMayRecalculate()) return true;
    demographyValid = true;
    NoteGBCalculated(GB_ModDemography, 1, false);
    return true;
  });
  FakePage* family = Page("family planning", GB_ModFamilyPlanning, {});
  FakePage* family2 = Page("family planning again", GB_ModFamilyPlanning, {});
  FakePage* fiscal = Page("fiscal space of projection 1", GB_ModFiscalSpace, {1});
  FakePage* other = Page("HIV vaccine of projection 2", GB_ModHIVVaccine, {2});
  FakePage* impact = Page("population impact", GB_ModPopImpact, {});

  NoteGBModuleChanged(1, GB_ModFamilyPlanning);
  EXPECT_TRUE(calls.empty());  // not inside the editor's OK
  QCoreApplication::processEvents();
  EXPECT_EQ(calls,
            (std::map<int, int>{{GB_ModFamilyPlanning, 1}, {GB_ModPopImpact, 1}, {GB_ModFiscalSpace, 1}}));
  EXPECT_EQ(Drawn(family), 1u);
  EXPECT_EQ(Drawn(family2), 1u);
  EXPECT_EQ(Drawn(fiscal), 1u);
  EXPECT_EQ(Drawn(other), 0u);

  // Family planning fails: fiscal space is not calculated after it.
  calls.clear();
  failing[GB_ModFamilyPlanning] = "#782";
  NoteGBModuleChanged(1, 0);
  QCoreApplication::processEvents();
  EXPECT_EQ(calls, (std::map<int, int>{{GB_ModFamilyPlanning, 1}}));
  for (FakePage* p : {family, family2, fiscal, impact}) {
    EXPECT_EQ(OutOfDate(p), "#5142 #782") << p->PageCaption().toStdString();
    EXPECT_EQ(Drawn(p), 0u);
  }

  // Asked once, the user declines: nothing is calculated, the pages say so; a calculation draws them.
  calls.clear();
  failing.clear();
  SetGBReproject(true);
  demographyValid = false;
  presenter.Expect("#1489", GB_ButtonSecond, false, "#1508");
  NoteGBModuleChanged(1, GB_ModFiscalSpace);
  QCoreApplication::processEvents();
  EXPECT_EQ(calls,
            (std::map<int, int>{{GB_ModFamilyPlanning, 1}, {GB_ModPopImpact, 1}, {GB_ModFiscalSpace, 1}}));
  for (FakePage* p : {family, family2, fiscal, impact}) {
    EXPECT_EQ(OutOfDate(p), "#5210") << p->PageCaption().toStdString();
    EXPECT_EQ(Drawn(p), 0u);
  }
  NoteGBCalculated(GB_ModFiscalSpace, 1, false);
  EXPECT_EQ(Drawn(fiscal), 1u);
  EXPECT_FALSE(plat::qt::IsDisplayPageOutOfDate(fiscal));
  EXPECT_EQ(OutOfDate(family), "#5210");
  // New results of the demography alone (calculated for another page) leave family planning's own as they
  // were: not drawn yet. Population impact has none of its own: what it shows is current, drawn again.
  demographyValid = true;
  NoteGBCalculated(GB_ModDemography, 1, false);
  EXPECT_EQ(Drawn(family), 0u);
  EXPECT_EQ(OutOfDate(family), "#5210");
  EXPECT_EQ(Drawn(impact), 1u);
  EXPECT_FALSE(plat::qt::IsDisplayPageOutOfDate(impact));
  NoteGBCalculated(GB_ModFamilyPlanning, 1, false);
  EXPECT_EQ(Drawn(family), 1u);
  EXPECT_FALSE(plat::qt::IsDisplayPageOutOfDate(family));
  EXPECT_TRUE(presenter.Satisfied()) << presenter.Report();
}

// A page whose calculation the user declined waits for its own results. Results it reads that come from
// elsewhere make it current only when its display calculation would draw without a word: one that would
// show a message (an input not entered, say) and yet answers that it may draw is not current. The page keeps
// saying its numbers are out of date, and the message, asked for by nobody, never reaches the planner.
TEST_F(PagerFollowTest, ADeclinedPageWhoseCalculationWouldSpeakStaysOutOfDateInSilence) {
  bool valid = false, speaks = false;
  SetGBDisplayCalc(GB_ModPopImpact, [&] {
    GB_TCalcRun run;
    if (speaks) {
      GBMessageDlg("#5094", "#1494", GB_mkOk);
      return true;
    }
    if (valid || !GBMayRecalculate()) return true;
    valid = true;
    NoteGBCalculated(GB_ModDemography, 1, false);
    return true;
  });
  FakePage* impact = Page("population impact", GB_ModPopImpact, {});
  SetGBReproject(true);
  presenter.Expect("#1489", GB_ButtonSecond, false, "#1508");  // No
  NoteGBModuleChanged(1, GB_ModPopImpact);
  QCoreApplication::processEvents();
  ASSERT_EQ(OutOfDate(impact), "#5210");
  EXPECT_EQ(Drawn(impact), 0u);

  // The demography calculated for another page: the page's calculation would speak.
  speaks = true;
  NoteGBCalculated(GB_ModDemography, 1, false);
  EXPECT_EQ(OutOfDate(impact), "#5210");
  EXPECT_EQ(Drawn(impact), 0u);
  EXPECT_TRUE(presenter.Satisfied()) << presenter.Report();

  // Once it would draw without a word, the same news makes the page current.
  speaks = false;
  valid = true;
  NoteGBCalculated(GB_ModDemography, 1, false);
  EXPECT_EQ(Drawn(impact), 1u);
  EXPECT_FALSE(plat::qt::IsDisplayPageOutOfDate(impact)) << OutOfDate(impact);
  EXPECT_TRUE(presenter.Satisfied()) << presenter.Report();
}

// A failure belongs to the projection that failed: only the pages that show it say so. A page of every
// open projection drawn before the second was opened shows the first alone and says nothing, until it is
// drawn again from new results: then it shows the second too, and the failure that stands for it. Once the
// module that failed has calculated the second, no page says anything.
TEST_F(PagerFollowTest, AFailureStaysWithThePagesOfTheProjectionThatFailed) {
  SetGBFinalProj(1);
  FakePage* before = Page("every projection, drawn with the first alone", GB_ModDemography, {});
  SetGBFinalProj(2);
  FakePage* every = Page("every projection", GB_ModFamilyPlanning, {});
  FakePage* first = Page("the first", GB_ModFiscalSpace, {1});
  FakePage* second = Page("the second", GB_ModFiscalSpace, {2});
  FakePage* any = Page("any module of the first", 0, {1});

  NoteGBCalcFailed(GB_ModDemography, 2, "#500");
  for (FakePage* p : {every, second}) EXPECT_EQ(OutOfDate(p), "#5142 #500") << p->PageCaption().toStdString();
  for (FakePage* p : {before, first, any})
    EXPECT_FALSE(plat::qt::IsDisplayPageOutOfDate(p))
        << p->PageCaption().toStdString() << ": " << OutOfDate(p);

  // New results of the first: its pages are drawn again; so is every page of every projection, which then
  // shows the second too, whose failure stands.
  NoteGBCalculated(GB_ModDemography, 1, false);
  for (FakePage* p : {before, every, first, any}) EXPECT_EQ(Drawn(p), 1u) << p->PageCaption().toStdString();
  EXPECT_EQ(Drawn(second), 0u);
  for (FakePage* p : {before, every, second})
    EXPECT_EQ(OutOfDate(p), "#5142 #500") << p->PageCaption().toStdString();
  for (FakePage* p : {first, any}) EXPECT_FALSE(plat::qt::IsDisplayPageOutOfDate(p)) << OutOfDate(p);

  NoteGBCalculated(GB_ModDemography, 2, false);
  for (FakePage* p : {before, every, first, second, any})
    EXPECT_FALSE(plat::qt::IsDisplayPageOutOfDate(p))
        << p->PageCaption().toStdString() << ": " << OutOfDate(p);
  EXPECT_TRUE(presenter.Satisfied()) << presenter.Report();
}

// A change of inputs whose calculation fails in one projection: the modules after the failure are not
// calculated. Their pages that show the projection that failed say what its failure said; those of the
// other projection whose inputs changed say they were not calculated because another projection failed, and
// wait for their own module's results; those of a projection that did not change say nothing.
TEST_F(PagerFollowTest, PagesLeftUncalculatedByAnotherProjectionsFailureSaySo) {
  SetGBFinalProj(2);
  SetGBDisplayCalc(GB_ModFamilyPlanning, [] {
    GB_TCalcRun run;
    NoteGBCalculated(GB_ModFamilyPlanning, 1, true);
    NoteGBCalcFailed(GB_ModFamilyPlanning, 2, "#782");
    return false;
  });
  int fiscalCalls = 0;
  bool fiscalValid = false;
  SetGBDisplayCalc(GB_ModFiscalSpace, [&] {
    ++fiscalCalls;
    GB_TCalcRun run;
    if (fiscalValid || !GBMayRecalculate()) return true;
    fiscalValid = true;
    NoteGBCalculated(GB_ModFiscalSpace, 1, false);
    return true;
  });
  FakePage* family = Page("family planning", GB_ModFamilyPlanning, {});
  FakePage* first = Page("fiscal space of the first", GB_ModFiscalSpace, {1});
  FakePage* second = Page("fiscal space of the second", GB_ModFiscalSpace, {2});

  NoteGBModuleChanged(1, 0);
  QCoreApplication::processEvents();
  EXPECT_EQ(fiscalCalls, 0);
  EXPECT_EQ(OutOfDate(family), "#5142 #782");
  EXPECT_EQ(OutOfDate(first), "#5423");
  EXPECT_FALSE(plat::qt::IsDisplayPageOutOfDate(second)) << OutOfDate(second);
  // Results it reads from elsewhere do not make it current; its own do.
  NoteGBCalculated(GB_ModDemography, 1, false);
  EXPECT_EQ(Drawn(first), 0u);
  EXPECT_EQ(OutOfDate(first), "#5423");
  NoteGBCalculated(GB_ModFiscalSpace, 1, false);
  EXPECT_EQ(Drawn(first), 1u);
  EXPECT_FALSE(plat::qt::IsDisplayPageOutOfDate(first)) << OutOfDate(first);

  // A change of the second: its page says what the failure said.
  const int calls = fiscalCalls;
  NoteGBModuleChanged(2, 0);
  QCoreApplication::processEvents();
  EXPECT_EQ(fiscalCalls, calls);
  EXPECT_EQ(OutOfDate(second), "#5142 #782");
  EXPECT_FALSE(plat::qt::IsDisplayPageOutOfDate(first)) << OutOfDate(first);
  EXPECT_TRUE(presenter.Satisfied()) << presenter.Report();
}

// What a page says of its numbers is said again in the language chosen, what the failure said included.
TEST_F(PagerFollowTest, WhatAPageSaysOfItsNumbersTakesTheNewLanguage) {
  // Dictionaries in which text n reads "en#n" and "fr#n".
  const auto language = [this](const std::string& name) {
    std::string text = "\xEF\xBB\xBF";
    for (int n = 0; n < 6000; ++n) text += name + "#" + std::to_string(n) + "\r\n";
    const std::string path = folders.ProgramDir() + name + ".DCT";
    std::ofstream(path, std::ios::binary) << text;
    FreeStrFile();
    return LoadStrFile(path);
  };
  ASSERT_TRUE(language("en"));
  FakePage* failed = Page("failed", GB_ModFamilyPlanning, {2});
  FakePage* closed = Page("closed", GB_ModFiscalSpace, {3});
  NoteGBCalcFailed(GB_ModFamilyPlanning, 2, GetStr(782) + "\n" + GetStr(4890));
  SetGBFinalProj(2);
  NoteGBProjectionClosed(3);
  ASSERT_EQ(OutOfDate(failed), "en#5142 en#782\nen#4890");
  ASSERT_EQ(OutOfDate(closed), "en#5141");

  plat::qt::TextsBefore before;
  before.Take();
  ASSERT_TRUE(language("fr"));
  pager.LanguageChanged(&before);
  EXPECT_EQ(OutOfDate(failed), "fr#5142 fr#782\nfr#4890");
  EXPECT_EQ(OutOfDate(closed), "fr#5141");
  EXPECT_TRUE(presenter.Satisfied()) << presenter.Report();
}

// A page's own projection box (ConnectProjectionBox). When a projection closes it lists those open now: the
// one the page shows chosen, none on the page left without its own. The planner's choice in it draws the page
// for that projection: a page that said its projection closed then says nothing of it, names what it shows
// (for its printout), and follows new results of its projection again. After a Save As it lists the new
// title.
TEST_F(PagerFollowTest, APageDrawnFromItsOwnProjectionBoxForAnOpenProjectionIsCurrentAgain) {
  const auto titles = [](const std::vector<std::string>& names) {
    for (size_t k = 0; k < names.size(); ++k)
      SetGBPrjFile(static_cast<int>(k) + 1, {"/p/" + names[k] + ".PJN", names[k]});
  };
  const auto listed = [](QComboBox* box) {
    std::vector<std::string> items;
    for (int k = 0; k < box->count(); ++k) items.push_back(box->itemText(k).toStdString());
    return items;
  };
  const auto wire = [](FakePage* page) {
    auto* box = new QComboBox(page);
    plat::qt::ConnectProjectionBox(
        page, box,
        [page] {
          plat::qt::TProjectionBoxItems items;
          for (int p = 1; p <= GetGBFinalProj(); ++p) items.Titles.push_back(GetGBPrjName(p));
          items.Chosen = page->shown.empty() ? -1 : page->shown.front() - 1;
          return items;
        },
        [page](int item) {
          page->shown = {item + 1};
          page->calls.push_back("draw");
        });
    // As the page fills it when it draws.
    const QSignalBlocker block(box);
    for (int p = 1; p <= GetGBFinalProj(); ++p) box->addItem(QString::fromStdString(GetGBPrjName(p)));
    box->setCurrentIndex(page->shown.front() - 1);
    return box;
  };
  SetGBFinalProj(3);
  titles({"Kenya", "Uganda", "Tanzania"});
  FakePage* kenya = Page("Kenya", GB_ModFiscalSpace, {1});
  FakePage* tanzania = Page("Tanzania", GB_ModFiscalSpace, {3});
  QComboBox* kenyaBox = wire(kenya);
  QComboBox* tanzaniaBox = wire(tanzania);

  SetGBFinalProj(2);
  titles({"Uganda", "Tanzania"});
  NoteGBProjectionClosed(1);
  EXPECT_EQ(OutOfDate(kenya), "#5141");
  EXPECT_TRUE(plat::qt::DisplayPageProjections(kenya).empty());
  EXPECT_EQ(listed(kenyaBox), (std::vector<std::string>{"Uganda", "Tanzania"}));
  EXPECT_EQ(kenyaBox->currentIndex(), -1);
  EXPECT_EQ(listed(tanzaniaBox), (std::vector<std::string>{"Uganda", "Tanzania"}));
  EXPECT_EQ(tanzaniaBox->currentIndex(), 1);
  Drawn(kenya);

  kenyaBox->setCurrentIndex(0);
  EXPECT_EQ(Drawn(kenya), 1u);
  EXPECT_FALSE(plat::qt::IsDisplayPageOutOfDate(kenya)) << OutOfDate(kenya);
  EXPECT_EQ(plat::qt::DisplayPageProjections(kenya), std::vector<int>{1});
  NoteGBCalculated(GB_ModFiscalSpace, 1, false);
  EXPECT_EQ(Drawn(kenya), 1u);

  titles({"Uganda 2", "Tanzania"});
  pager.ProjectionRenamed(1);
  EXPECT_EQ(listed(kenyaBox), (std::vector<std::string>{"Uganda 2", "Tanzania"}));
  EXPECT_EQ(kenyaBox->currentIndex(), 0);
  EXPECT_TRUE(presenter.Satisfied()) << presenter.Report();
}

}  // namespace
