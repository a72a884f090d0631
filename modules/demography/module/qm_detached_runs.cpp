#include "modules/demography/module/qm_detached_runs.h"

#include <cfenv>
#include <exception>

#include "modules/demography/engine/qm_accessors.h"
#include "modules/demography/engine/qm_slots.h"
#include "modules/demography/module/qm_calc.h"
#include "platform/core/side_by_side.h"

struct TQMDetachedRuns::TRun {
  std::function<void()> prepare, collect;
  std::unique_ptr<plat::WorkerJob> worker;
  bool copied = false;  // under the runs' mutex
  bool ok = false;
};

namespace {

// The copies of the last runs are kept for the next: copying a projection into storage that is there
// already is a copy, where a new copy is first cleared and has every page of it faulted in, which costs
// more than the copy itself. At most as many as one calculation uses are kept.
constexpr size_t kSpareCopies = 4;
std::mutex spareMutex;
std::vector<std::unique_ptr<TQMData>> spareCopies;

std::unique_ptr<TQMData> TakeCopy() {
  {
    std::lock_guard<std::mutex> lock(spareMutex);
    if (!spareCopies.empty()) {
      std::unique_ptr<TQMData> copy = std::move(spareCopies.back());
      spareCopies.pop_back();
      return copy;
    }
  }
  uint16_t code = 0;
  return std::make_unique<TQMData>(code);
}

void KeepCopy(std::unique_ptr<TQMData> copy) {
  std::lock_guard<std::mutex> lock(spareMutex);
  if (spareCopies.size() < kSpareCopies) spareCopies.push_back(std::move(copy));
}

}  // namespace

TQMDetachedRuns::TQMDetachedRuns(int p) : p_(p) {}

TQMDetachedRuns::~TQMDetachedRuns() {
  Wait();
}

bool TQMDetachedRuns::Available() {
  return std::thread::hardware_concurrency() > 1 && !QMCalcDriverHandsOver();
}

void TQMDetachedRuns::Start(std::function<void()> prepare, std::function<void()> collect) {
  auto run = std::make_unique<TRun>();
  run->prepare = std::move(prepare);
  run->collect = std::move(collect);
  // The worker computes in the floating-point environment of this thread, whatever the library's default.
  std::fenv_t env;
  std::fegetenv(&env);
  TRun* const r = run.get();
  r->worker = std::make_unique<plat::WorkerJob>([this, r, env] {
    std::fesetenv(&env);
    // The copy is made here, so that the copies are made side by side; the projection's own data does not
    // change until every copy is made (CalculateOwnAndWait waits for them).
    std::unique_ptr<TQMData> copy;
    try {
      copy = TakeCopy();
      *copy = QMData(p_);
    } catch (...) {
      copy.reset();
    }
    {
      std::lock_guard<std::mutex> lock(mutex_);
      r->copied = true;
    }
    copiedSignal_.notify_all();
    if (!copy) return;
    try {
      TQMDataStandIn standIn(p_, *copy);
      r->prepare();
      r->ok = QMCalcDetached(static_cast<uint8_t>(p_));
      if (r->ok) r->collect();
    } catch (...) {
      r->ok = false;
    }
    try {
      KeepCopy(std::move(copy));
    } catch (...) {
      // not kept: freed
    }
  });
  runs_.push_back(std::move(run));
}

bool TQMDetachedRuns::Wait() {
  bool ok = true;
  for (auto& run : runs_) {
    if (run->worker) run->worker->Wait();
    ok = ok && run->ok;
  }
  runs_.clear();
  return ok;
}

bool TQMDetachedRuns::CalculateOwnAndWait() {
  {
    std::unique_lock<std::mutex> lock(mutex_);
    copiedSignal_.wait(lock, [this] {
      for (const auto& run : runs_)
        if (!run->copied) return false;
      return true;
    });
  }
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
