// The log of failed calculations: one line per failure in the settings folder, whatever the cause holds.

#include "framework/calc_log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "framework/calc_news.h"
#include "framework/language.h"
#include "framework/presenters.h"
#include "framework/settings.h"
#include "platform/core/clock.h"
#include "platform/core/errors.h"
#include "testsupport/test_env.h"

namespace {

std::string CauseOf(const std::exception_ptr& e) {
  return GBExceptionCause(e);
}

TEST(CalcLog, OneLinePerFailureWithTheCauseOnOneLine) {
  testsupport::ScopedProgramFolders folders;
  GB_TScopedVariables vars;
  plat::ScopedFixedClock clock({2024, 3, 5, 9, 7, 0});
  EXPECT_EQ(GetGBCalcLogFName(), folders.SettingsDir() + "CalcErrors.log");
  WriteGBCalcLog("Demography", "/p/A.QM", 2031, "Index 102\tis outside\r\n0..101");
  WriteGBCalcLog("Demography", "/p/B.QM", 0, "no year");
  EXPECT_EQ(testsupport::ReadFileBytes(GetGBCalcLogFName()),
            "2024-03-05 09:07:00\tDemography\t/p/A.QM\t2031\tIndex 102 is outside  0..101\r\n"
            "2024-03-05 09:07:00\tDemography\t/p/B.QM\t\tno year\r\n");
}

TEST(CalcLog, CausesOfEveryKindOfError) {
  EXPECT_EQ(CauseOf(std::make_exception_ptr(plat::ECalcError("#500", "floating-point fault: overflow"))),
            "#500 (floating-point fault: overflow)");
  EXPECT_EQ(CauseOf(std::make_exception_ptr(plat::ECalcError("#500"))), "#500");
  EXPECT_EQ(CauseOf(std::make_exception_ptr(std::runtime_error("bad"))), "bad");
  EXPECT_EQ(CauseOf(std::make_exception_ptr(42)), "unknown error");
}

TEST(CalcLog, WithoutASettingsObjectNothingIsWrittenAndNothingFails) {
  EXPECT_NO_THROW(WriteGBCalcLog("Demography", "", 0, "cause"));
}

// What a failure tells the user names the projections that failed, by their titles, when more than one of
// the user's projections is open; with one open (a copy the program opened for itself is none of the
// user's), or for a failure of every projection, it reads as it always has. Each projection named is noted
// as failed, with the message unnamed: the pages name it themselves.
TEST(CalcLog, AFailureNamesItsProjectionsWhenMoreThanOneIsOpen) {
  testsupport::ScopedProgramFolders folders;
  GB_TScopedVariables vars;
  LoadStrFile(testsupport::WriteNumberedDictionary(folders.ProgramDir()));
  GB_TScriptedPresenter presenter{[](const std::string& s) { ADD_FAILURE() << s; }};
  GB_TScopedPresenter scoped(presenter);
  struct TNews : GB_ICalcListener {
    void Calculated(const GB_TCalcNews& n) override { news = n; }
    void ProjectionClosed(int) override {}
    GB_TCalcNews news;
  } listener;
  AddGBCalcListener(&listener);
  struct TCase {
    int open;
    int hidden;  // a projection the program opened for itself (0: none)
    std::vector<int> failed;
    bool together;  // one failure of the projections at once
    std::string says;
  };
  const TCase cases[] = {
      {1, 0, {1}, false, "#500"}, {2, 0, {2}, false, "Title 2: #500"},
      {2, 0, {0}, false, "#500"}, {3, 0, {1, 3}, true, "Title 1, Title 3: #500"},
      {2, 2, {1}, false, "#500"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.says);
    SetGBFinalProj(c.open);
    for (int p = 1; p <= c.open; ++p) {
      SetGBPrjFile(p, {"/p/P" + std::to_string(p) + ".PJN", "Title " + std::to_string(p)});
      SetGBProjectionHidden(p, p == c.hidden);
    }
    listener.news = {};
    presenter.Expect(GBCalcFailureText(GB_ModDemography, c.says), GB_ButtonFirst, false, "#475");
    if (c.together)
      ReportGBCalcFailure(GB_ModDemography, c.failed, nullptr, "#500", "#475");
    else
      ReportGBCalcFailure(GB_ModDemography, c.failed.front(), nullptr, "#500", "#475");
    EXPECT_TRUE(presenter.Satisfied()) << presenter.Report();
    // Beside a projection the program opened for itself the news waits until it has gone.
    if (c.hidden != 0) continue;
    for (int p = 1; p <= c.open; ++p) {
      const bool failed =
          c.failed.front() == 0 || std::find(c.failed.begin(), c.failed.end(), p) != c.failed.end();
      EXPECT_EQ(listener.news.Failed[static_cast<size_t>(p)].Contains(GB_ModDemography), failed) << p;
      if (failed) {
        EXPECT_EQ(listener.news.Why[static_cast<size_t>(p)], "#500") << p;
      }
    }
  }
  for (int p = 1; p <= 3; ++p) SetGBProjectionHidden(p, false);
  RemoveGBCalcListener(&listener);
}

// One command, one message: within one calculation the same failure met again (a module that runs the
// demography several times over) is noted as failed each time but logged and shown once; another module's
// or another projection's failure is told in its own right, and the next calculation tells afresh.
TEST(CalcLog, AFailureMetAgainInTheSameCalculationIsToldOnce) {
  testsupport::ScopedProgramFolders folders;
  GB_TScopedVariables vars;
  LoadStrFile(testsupport::WriteNumberedDictionary(folders.ProgramDir()));
  GB_TScriptedPresenter presenter{[](const std::string& s) { ADD_FAILURE() << s; }};
  GB_TScopedPresenter scoped(presenter);
  struct TNews : GB_ICalcListener {
    void Calculated(const GB_TCalcNews& n) override { failed.push_back(n.Failed[1]); }
    void ProjectionClosed(int) override {}
    std::vector<GB_TModSet> failed;
  } listener;
  AddGBCalcListener(&listener);
  SetGBFinalProj(2);
  for (int p = 1; p <= 2; ++p)
    SetGBPrjFile(p, {"/p/P" + std::to_string(p) + ".PJN", "Title " + std::to_string(p)});
  const auto lines = [] {
    const std::string log = testsupport::ReadFileBytes(GetGBCalcLogFName());
    return static_cast<int>(std::count(log.begin(), log.end(), '\n'));
  };
  const auto expect = [&](int p, int module, const std::string& text) {
    presenter.Expect(GBCalcFailureText(module, "Title " + std::to_string(p) + ": " + text), GB_ButtonFirst,
                     false, "#475");
  };
  for (int calculation = 1; calculation <= 2; ++calculation) {
    SCOPED_TRACE(calculation);
    listener.failed.clear();
    expect(1, GB_ModDemography, "#500");
    expect(1, GB_ModChildSurvival, "#138");
    expect(2, GB_ModDemography, "#500");
    {
      GB_TCalcRun run;
      for (int time = 1; time <= 3; ++time)
        ReportGBCalcFailure(GB_ModDemography, 1, nullptr, "#500", "#475", 2022);
      ReportGBCalcFailure(GB_ModChildSurvival, 1, nullptr, "#138", "#475");
      ReportGBCalcFailure(GB_ModDemography, {1}, nullptr, "#500", "#475");
      ReportGBCalcFailure(GB_ModDemography, 2, nullptr, "#500", "#475");
      EXPECT_TRUE(GBCalcFailureToldInRun(GB_ModDemography, 2));
    }
    EXPECT_TRUE(presenter.Satisfied()) << presenter.Report();
    EXPECT_EQ(lines(), 3 * calculation);
    ASSERT_EQ(listener.failed.size(), 1u);
    EXPECT_TRUE(listener.failed[0].Contains(GB_ModDemography));
  }
  // Outside any calculation every failure is one of its own.
  EXPECT_FALSE(GBCalcFailureToldInRun(GB_ModDemography, 1));
  EXPECT_FALSE(GBCalcFailureToldInRun(GB_ModDemography, 1));
  RemoveGBCalcListener(&listener);
}

}  // namespace
