#include "framework/calc_news.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "framework/detached_calc.h"
#include "framework/dialogs.h"
#include "framework/language.h"
#include "framework/presenters.h"
#include "framework/settings.h"
#include "testsupport/test_env.h"

namespace {

// Hears everything, and may do something of its own while told (as a page that draws itself does).
class Recorder : public GB_ICalcListener {
public:
  Recorder() { AddGBCalcListener(this); }
  ~Recorder() override { RemoveGBCalcListener(this); }
  void Calculated(const GB_TCalcNews& news) override {
    heard.push_back(news);
    runningWhileTold = runningWhileTold || GBCalcRunning();
    if (onTold) onTold();
  }
  void ProjectionClosed(int p) override { closed.push_back(p); }

  std::vector<GB_TCalcNews> heard;
  std::vector<int> closed;
  bool runningWhileTold = false;
  std::function<void()> onTold;
};

// A driver of module m that calculates every slot in `slots`, each valid before or not.
void Driver(int m, bool forced, const std::vector<std::pair<int, bool>>& slots,
            const std::function<void()>& inside = {}) {
  GB_TCalcRun run(forced);
  if (inside) inside();
  for (const auto& [p, wasValid] : slots) NoteGBCalculated(m, p, wasValid);
}

TEST(CalcNewsTest, AnOutermostRunTellsOnceWhatItMadeNewAndNothingOfWhatStayedValid) {
  Recorder r;
  // Family planning's driver calculates both projections; its run calculates the demography of both,
  // forced only to stay in step. Projection 1 had changed, projection 2 had not.
  Driver(GB_ModFamilyPlanning, false, {{1, false}, {2, true}}, [] {
    Driver(GB_ModDemography, true, {{1, true}, {2, true}});
    EXPECT_TRUE(GBCalcRunning());
  });
  ASSERT_EQ(r.heard.size(), 1u);
  EXPECT_EQ(r.heard[0].Calculated[1], (GB_TModSet{GB_ModFamilyPlanning, GB_ModDemography}));
  EXPECT_TRUE(r.heard[0].Calculated[2].Empty());
  EXPECT_FALSE(r.runningWhileTold);
  EXPECT_FALSE(GBCalcRunning());

  // Nothing new: a run of valid projections tells nothing; a forced one asked for by the user tells all.
  Driver(GB_ModDemography, false, {{1, true}, {2, true}});
  EXPECT_EQ(r.heard.size(), 1u);
  Driver(GB_ModFiscalSpace, true, {{2, true}});
  ASSERT_EQ(r.heard.size(), 2u);
  EXPECT_EQ(r.heard[1].Calculated[2], GB_TModSet{GB_ModFiscalSpace});
  EXPECT_TRUE(r.heard[1].Calculated[1].Empty());

  // A failure is news whatever was valid; a note outside any run is told at once.
  NoteGBCalcFailed(GB_ModHIVVaccine, 0);
  ASSERT_EQ(r.heard.size(), 3u);
  for (int p = 1; p <= GB_MaxProjections; ++p)
    EXPECT_EQ(r.heard[2].Failed[static_cast<size_t>(p)], GB_TModSet{GB_ModHIVVaccine});
  NoteGBCalculated(GB_ModPopImpact, 3, false);
  ASSERT_EQ(r.heard.size(), 4u);
  EXPECT_EQ(r.heard[3].Calculated[3], GB_TModSet{GB_ModPopImpact});
}

TEST(CalcNewsTest, WhatAListenerCalculatesWhileToldSetsNothingOffAndDetachedRunsAreNotHeard) {
  Recorder r;
  int drawings = 0;
  r.onTold = [&] {
    // A page that calculates what it draws: no news of its own, and no second round.
    ++drawings;
    Driver(GB_ModPopImpact, true, {{1, false}});
  };
  Driver(GB_ModDemography, false, {{1, false}});
  EXPECT_EQ(drawings, 1);
  EXPECT_EQ(r.heard.size(), 1u);
  r.onTold = nullptr;
  // Nothing of the listener's own drawing is left over for the next run.
  Driver(GB_ModDemography, false, {{2, false}});
  ASSERT_EQ(r.heard.size(), 2u);
  EXPECT_TRUE(r.heard[1].Calculated[1].Empty());

  {
    GB_TDetachedCalcScope detached;
    Driver(GB_ModDemography, true, {{1, false}});
    NoteGBCalcFailed(GB_ModDemography, 1);
    EXPECT_FALSE(GBCalcRunning());
  }
  EXPECT_EQ(r.heard.size(), 2u);

  NoteGBProjectionClosed(2);
  EXPECT_EQ(r.closed, std::vector<int>{2});
}

// A change the user accepted is news at once, of the module or of the whole projection; a failure says
// what its message said (the first one of a projection); GBCalcFailedInRun says whether the run that is
// open has failed anywhere yet.
TEST(CalcNewsTest, ChangedInputsAndFailuresWithTheirMessagesAreNews) {
  Recorder r;
  NoteGBModuleChanged(2, GB_ModFamilyPlanning);
  ASSERT_EQ(r.heard.size(), 1u);
  EXPECT_EQ(r.heard[0].Changed[2], GB_TModSet{GB_ModFamilyPlanning});
  EXPECT_TRUE(r.heard[0].Changed[1].Empty());
  NoteGBModuleChanged(1, 0);
  ASSERT_EQ(r.heard.size(), 2u);
  EXPECT_TRUE(r.heard[1].Changed[1].Contains(GB_ModDemography));
  EXPECT_TRUE(r.heard[1].Changed[1].Contains(GB_ModProgramCosting));

  {
    GB_TCalcRun run;
    EXPECT_FALSE(GBCalcFailedInRun());
    NoteGBCalcFailed(GB_ModDemography, 1, "the demography failed");
    NoteGBCalcFailed(GB_ModFamilyPlanning, 0, "family planning failed");
    EXPECT_TRUE(GBCalcFailedInRun());
  }
  ASSERT_EQ(r.heard.size(), 3u);
  EXPECT_EQ(r.heard[2].Why[1], "the demography failed");
  EXPECT_EQ(r.heard[2].Why[3], "family planning failed");
  EXPECT_EQ(r.heard[2].Failed[1], (GB_TModSet{GB_ModDemography, GB_ModFamilyPlanning}));
  GB_TCalcRun next;
  EXPECT_FALSE(GBCalcFailedInRun());
}

// A projection the program opened for itself is nobody's news: nothing of it is told, its closing is not
// heard, and the news of the others waits until it has gone (they would be drawn with it). A projection
// closed before it moves it down a slot.
TEST(CalcNewsTest, AHiddenProjectionIsNoNewsAndHoldsTheOthersNewsUntilItHasGone) {
  Recorder r;
  SetGBProjectionHidden(3, true);
  EXPECT_TRUE(IsGBProjectionHidden(3));
  Driver(GB_ModChildSurvival, true, {{2, false}, {3, false}});
  NoteGBModuleChanged(3, GB_ModChildSurvival);
  NoteGBModuleChanged(2, GB_ModChildSurvival);
  EXPECT_TRUE(r.heard.empty());

  NoteGBProjectionClosed(1);  // the user's: heard, and everything moves down
  EXPECT_EQ(r.closed, std::vector<int>{1});
  EXPECT_FALSE(IsGBProjectionHidden(3));
  EXPECT_TRUE(IsGBProjectionHidden(2));
  EXPECT_TRUE(r.heard.empty());

  NoteGBProjectionClosed(2);  // the hidden one: not heard, and what was held is told
  EXPECT_EQ(r.closed, std::vector<int>{1});
  EXPECT_FALSE(IsGBProjectionHidden(2));
  ASSERT_EQ(r.heard.size(), 1u);
  EXPECT_EQ(r.heard[0].Calculated[1], GB_TModSet{GB_ModChildSurvival});
  EXPECT_EQ(r.heard[0].Changed[1], GB_TModSet{GB_ModChildSurvival});
  for (int p = 2; p <= GB_MaxProjections; ++p) {
    EXPECT_TRUE(r.heard[0].Calculated[static_cast<size_t>(p)].Empty()) << p;
    EXPECT_TRUE(r.heard[0].Changed[static_cast<size_t>(p)].Empty()) << p;
  }

  // A copy that could not be made is no longer hidden either: nothing was held.
  SetGBProjectionHidden(2, true);
  SetGBProjectionHidden(2, false);
  EXPECT_EQ(r.heard.size(), 1u);
  Driver(GB_ModDemography, false, {{2, false}});
  EXPECT_EQ(r.heard.size(), 2u);
}

// The "Reproject" option asks before a calculation that is not forced; within a GB_TRecalcQuestion the
// user is asked once, and the calculations left out by a No are counted. A batch is never asked.
TEST(CalcNewsTest, TheUserIsAskedOnceWhetherToRecalculate) {
  testsupport::ScopedProgramFolders folders;
  GB_TScopedVariables vars;
  LoadStrFile(testsupport::WriteNumberedDictionary(folders.ProgramDir()));
  GB_TScriptedPresenter presenter;
  GB_TScopedPresenter scoped(presenter);
  SetGBReproject(false);
  EXPECT_TRUE(GBMayRecalculate());
  SetGBReproject(true);
  SetGBHalvSchedActive(true);
  EXPECT_TRUE(GBMayRecalculate());
  SetGBHalvSchedActive(false);
  presenter.Expect("#1489", GB_ButtonFirst, false, "#1508");
  EXPECT_TRUE(GBMayRecalculate());
  {
    GB_TRecalcQuestion question;
    presenter.Expect("#1489", GB_ButtonSecond, false, "#1508");
    EXPECT_FALSE(GBMayRecalculate());
    EXPECT_FALSE(GBMayRecalculate());
    EXPECT_EQ(question.Declined(), 2);
  }
  presenter.Expect("#1489", GB_ButtonFirst, false, "#1508");
  EXPECT_TRUE(GBMayRecalculate());
  EXPECT_TRUE(presenter.Satisfied()) << presenter.Report();
}

}  // namespace
