#include "modules/demography/module/qm_detached_runs.h"

#include <cfenv>
#include <exception>

#include "modules/demography/engine/qm_accessors.h"
#include "modules/demography/engine/qm_slots.h"
#include "modules/demography/module/qm_calc.h"

struct TQMDetachedRuns::TRun {
  std::unique_ptr<TQMData> data;
  std::function<void()> collect;
  std::thread worker;
  bool ok = false;
};

TQMDetachedRuns::TQMDetachedRuns(int p) : p_(p) {}

TQMDetachedRuns::~TQMDetachedRuns() {
  Wait();
}

bool TQMDetachedRuns::Available() {
  return std::thread::hardware_concurrency() > 1 && !QMCalcDriverHandsOver();
}

void TQMDetachedRuns::Start(const std::function<void()>& prepare, std::function<void()> collect) {
  auto run = std::make_unique<TRun>();
  uint16_t code = 0;
  run->data = std::make_unique<TQMData>(code);
  *run->data = QMData(p_);
  {
    TQMDataStandIn standIn(p_, *run->data);
    prepare();
  }
  run->collect = std::move(collect);
  // The worker computes in the floating-point environment of this thread, whatever the library's default.
  std::fenv_t env;
  std::fegetenv(&env);
  TRun* const r = run.get();
  const int p = p_;
  r->worker = std::thread([r, p, env] {
    std::fesetenv(&env);
    try {
      TQMDataStandIn standIn(p, *r->data);
      r->ok = QMCalcDetached(static_cast<uint8_t>(p));
      if (r->ok) r->collect();
    } catch (...) {
      r->ok = false;
    }
    r->data.reset();  // the copy's memory goes back now, not when the caller is done
  });
  runs_.push_back(std::move(run));
}

bool TQMDetachedRuns::Wait() {
  bool ok = true;
  for (auto& run : runs_) {
    if (run->worker.joinable()) run->worker.join();
    ok = ok && run->ok;
  }
  runs_.clear();
  return ok;
}

bool TQMDetachedRuns::CalculateOwnAndWait() {
  bool own = false;
  try {
    SetQMProjectionValid(p_, false);
    own = QMCalcDetached(static_cast<uint8_t>(p_));
    if (own) {
      SetQMProjectionValid(p_, true);
      QMForgetFailedHandOver();  // the demography is calculated as the run asked, as after QMCalcDriver
    }
  } catch (...) {
    own = false;
  }
  const bool others = Wait();
  return own && others;
}
