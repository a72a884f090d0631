// Parts of a calculation run at the same time: every part runs, a floating-point fault of any part is a
// fault of the caller, and an exception of a part reaches the caller.

#include "platform/core/side_by_side.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>

#include "platform/core/errors.h"
#include "platform/core/fpu.h"

namespace {

TEST(SideBySide, EveryJobRunsAndItsFaultsAreTheCallers) {
  plat::ClearFpFaults();
  std::vector<int> done(5, 0);
  std::vector<std::function<void()>> jobs;
  for (int k = 0; k < 5; ++k)
    jobs.emplace_back([&done, k] {
      done[k] = k + 1;
      if (k == 3) {
        volatile double zero = 0;
        done[k] += static_cast<int>(1 / zero > 0);  // division by zero on a job's own thread
      }
    });
  plat::RunSideBySide(jobs);
  EXPECT_EQ(done, (std::vector<int>{1, 2, 3, 5, 5}));
  EXPECT_TRUE(plat::FpFaultRaised());
  EXPECT_THROW(plat::CheckFpFaults("failed"), plat::ECalcError);

  plat::RunSideBySide({[] {}, [] {}});
  EXPECT_FALSE(plat::FpFaultRaised());
  plat::RunSideBySide({});
}

TEST(SideBySide, TheFirstJobsExceptionReachesTheCallerAfterAllEnded) {
  int last = 0;
  try {
    plat::RunSideBySide({[] {}, [] { throw std::runtime_error("second"); },
                         [] { throw std::runtime_error("third"); }, [&last] { last = 4; }});
    FAIL() << "no exception";
  } catch (const std::runtime_error& e) {
    EXPECT_EQ(std::string(e.what()), "second");
  }
  EXPECT_EQ(last, 4);
}

// A kept thread runs one job after another: what a job keeps per thread is there for the next job on it,
// and what a job threw reaches the one who waits for it.
TEST(SideBySide, AJobFindsWhatTheJobBeforeItKeptOnItsThread) {
  static thread_local int jobsOnThisThread = 0;
  int first = 0, second = 0;
  std::thread::id firstThread, secondThread;
  {
    plat::WorkerJob job([&] {
      first = ++jobsOnThisThread;
      firstThread = std::this_thread::get_id();
    });
    job.Wait();
  }
  plat::WorkerJob job([&] {
    second = ++jobsOnThisThread;
    secondThread = std::this_thread::get_id();
  });
  job.Wait();
  EXPECT_NE(firstThread, std::this_thread::get_id());
  EXPECT_EQ(secondThread, firstThread);
  EXPECT_EQ(second, first + 1);

  plat::WorkerJob failing([] { throw std::runtime_error("job"); });
  EXPECT_THROW(failing.Wait(), std::runtime_error);
  EXPECT_NO_THROW(failing.Wait());
}

}  // namespace
