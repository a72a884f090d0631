#pragma once
// Independent parts of one calculation run at the same time: the first on the calling thread, each other on
// a thread of its own. The parts must share nothing they write.

#include <functional>
#include <vector>

namespace plat {

// A job started on one of the threads kept for work done side by side (the parts of calculations that run
// at the same time, a save's files made durable while the next is written). The threads live as long as the
// program, so that what a calculation keeps per thread (its work storage,
// tables it prepared) is there again for the next job on the same thread, where a new thread would build it
// again. A job runs in the thread's floating-point environment as the last job left it: a job that depends
// on it sets it first.
class WorkerJob {
public:
  // Starts `job` on a kept thread that is free, or on a new one when none is.
  explicit WorkerJob(std::function<void()> job);
  // Waits for the job when it was not waited for; what it threw is then dropped.
  ~WorkerJob();
  WorkerJob(const WorkerJob&) = delete;
  WorkerJob& operator=(const WorkerJob&) = delete;
  // Waits until the job has ended, then throws again what it threw. Once only; later calls do nothing.
  void Wait();

  struct Worker;  // a kept thread

private:
  Worker* worker_ = nullptr;
};

// Runs every job and returns when all have ended. Each job starts in the caller's floating-point
// environment, and the floating-point flags any job raised are raised on the calling thread as well, so a
// calculation that tests its flags afterwards (CheckFpFaults) sees every fault as if it had run the jobs
// itself. When jobs threw, the exception of the first of them in the list is thrown again here. On a
// machine with one core the jobs run one after another in the list's order.
void RunSideBySide(const std::vector<std::function<void()>>& jobs);

}  // namespace plat
