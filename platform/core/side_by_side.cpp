/*
 * Runs jobs on detached threads that sleep on a condition variable between jobs and are reused
 * through a mutex-guarded free list. A WorkerJob takes a free worker or starts one, stores the job
 * and sets `start`; the worker's loop runs it, keeps what it threw and sets `done`; Wait collects
 * that and puts the worker back. RunSideBySide gives all jobs but the first to such workers and
 * rethrows only after every job has ended.
 */
#include "platform/core/side_by_side.h"

#include <cfenv>
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>

namespace plat {

struct WorkerJob::Worker {
  std::mutex mutex;
  std::condition_variable signal;
  std::function<void()> job;  // the job to start, while `start`
  bool start = false;
  bool done = false;
  std::exception_ptr error;

  void Loop() {
    for (;;) {
      std::function<void()> next;
      {
        std::unique_lock<std::mutex> lock(mutex);
        // The predicate is tested before sleeping, so a job stored before a new thread gets here
        // is not missed.
        signal.wait(lock, [this] { return start; });
        next = std::move(job);
        job = nullptr;
        start = false;
      }
      std::exception_ptr thrown;
      try {
        next();
      } catch (...) {
        thrown = std::current_exception();
      }
      next = nullptr;  // what the job holds goes before it is reported done
      {
        std::lock_guard<std::mutex> lock(mutex);
        error = thrown;
        done = true;
      }
      // Notifying after the unlock relies on workers never being deleted: the owner may already
      // have seen `done` and given the worker back.
      signal.notify_all();
    }
  }
};

namespace {

// The free kept threads. Never destroyed: the threads wait on their workers until the program ends.
struct Workers {
  std::mutex mutex;
  std::vector<WorkerJob::Worker*> free;
};

Workers& KeptWorkers() {
  static Workers* workers = new Workers;
  return *workers;
}

}  // namespace

WorkerJob::WorkerJob(std::function<void()> job) {
  Workers& kept = KeptWorkers();
  {
    std::lock_guard<std::mutex> lock(kept.mutex);
    if (!kept.free.empty()) {
      worker_ = kept.free.back();
      kept.free.pop_back();
    }
  }
  if (worker_ == nullptr) {
    // Owned here only until the thread has started, so a failed start frees it.
    auto worker = std::make_unique<Worker>();
    std::thread(&Worker::Loop, worker.get()).detach();
    worker_ = worker.release();
  }
  {
    std::lock_guard<std::mutex> lock(worker_->mutex);
    worker_->job = std::move(job);
    worker_->start = true;
    // A reused worker still has `done` set from its last job; left so, Wait would return at once.
    worker_->done = false;
    worker_->error = nullptr;
  }
  worker_->signal.notify_all();
}

WorkerJob::~WorkerJob() {
  try {
    Wait();
  } catch (...) {
    // dropped, as said
  }
}

void WorkerJob::Wait() {
  if (worker_ == nullptr) return;
  std::exception_ptr thrown;
  {
    std::unique_lock<std::mutex> lock(worker_->mutex);
    worker_->signal.wait(lock, [this] { return worker_->done; });
    thrown = worker_->error;
    worker_->error = nullptr;
  }
  Workers& kept = KeptWorkers();
  {
    std::lock_guard<std::mutex> lock(kept.mutex);
    kept.free.push_back(worker_);
  }
  // Cleared before the rethrow, since another job may already have taken this worker.
  worker_ = nullptr;
  if (thrown) std::rethrow_exception(thrown);
}

void RunSideBySide(const std::vector<std::function<void()>>& jobs) {
  const size_t n = jobs.size();
  std::vector<std::exception_ptr> errors(n);
  auto run = [&](size_t k) {
    try {
      jobs[k]();
    } catch (...) {
      errors[k] = std::current_exception();
    }
  };
  if (n <= 1 || std::thread::hardware_concurrency() <= 1) {
    for (size_t k = 0; k < n; ++k) run(k);
  } else {
    std::fenv_t env;
    std::fegetenv(&env);
    std::vector<int> raised(n, 0);
    // Declared after what the jobs refer to: if starting one throws, the destructors here wait for
    // those already running before `env` and `raised` go.
    std::vector<std::unique_ptr<WorkerJob>> others;
    others.reserve(n - 1);
    for (size_t k = 1; k < n; ++k)
      others.push_back(std::make_unique<WorkerJob>([&, k] {
        std::fesetenv(&env);
        run(k);
        raised[k] = std::fetestexcept(FE_ALL_EXCEPT);
      }));
    run(0);
    for (auto& job : others) job->Wait();
    for (size_t k = 1; k < n; ++k)
      if (raised[k] != 0) std::feraiseexcept(raised[k]);
  }
  for (const std::exception_ptr& e : errors)
    if (e) std::rethrow_exception(e);
}

}  // namespace plat
