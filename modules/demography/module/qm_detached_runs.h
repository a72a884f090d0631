#pragma once
// Demography runs that only feed another calculation (child survival's AIDS-deaths scenarios: the same
// projection with some inputs left out) are independent of each other: they run at the same time, each on
// a worker thread and on its own copy of the projection's data, while the projection itself is calculated
// on the calling thread. Every run computes exactly what it would compute alone; the copies are made
// before any run starts and the projection's own data is touched only by its own run.
//
// Nothing is shown while they run (framework/detached_calc.h). When any run fails, the caller learns only
// that: it calculates the runs again one after another the usual way, which reports the failure as always.

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "modules/demography/engine/qm_data.h"

class TQMDetachedRuns {
public:
  // Runs of projection p (the projection the copies are made from).
  explicit TQMDetachedRuns(int p);
  // Waits for every run still going.
  ~TQMDetachedRuns();
  TQMDetachedRuns(const TQMDetachedRuns&) = delete;
  TQMDetachedRuns& operator=(const TQMDetachedRuns&) = delete;

  // True when runs can go at the same time here: the machine has more than one core and a forced
  // QMCalcDriver would calculate the demography itself (a module the run is handed to calculates more
  // than the demography).
  static bool Available();

  // Starts a run on a worker thread, on a copy of the projection's data as it is until CalculateOwnAndWait:
  // `prepare` (to set the run's inputs), the calculation and then `collect` (to read what the caller needs)
  // run there with QMData(p) standing for the copy. `collect` runs only when the calculation succeeded. The
  // projection's data must not change until CalculateOwnAndWait, and what `prepare` and `collect` share
  // with other runs they may only read.
  void Start(std::function<void()> prepare, std::function<void()> collect);

  // Once every run has its copy, calculates the projection itself here, as QMCalcProjection does but
  // without a word (marked valid when it succeeded), then waits for the runs started. True when every run and
  // the projection's own calculation succeeded.
  bool CalculateOwnAndWait();

private:
  struct TRun;
  bool Wait();

  int p_;
  std::vector<std::unique_ptr<TRun>> runs_;
  std::mutex mutex_;
  std::condition_variable copiedSignal_;
};
