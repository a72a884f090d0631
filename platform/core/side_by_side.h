#pragma once
// Independent parts of one calculation run at the same time: the first on the calling thread, each other on
// a thread of its own. The parts must share nothing they write.

#include <functional>
#include <vector>

namespace plat {

// Runs every job and returns when all have ended. Each job starts in the caller's floating-point
// environment, and the floating-point flags any job raised are raised on the calling thread as well, so a
// calculation that tests its flags afterwards (CheckFpFaults) sees every fault as if it had run the jobs
// itself. When jobs threw, the exception of the first of them in the list is thrown again here. On a
// machine with one core the jobs run one after another in the list's order.
void RunSideBySide(const std::vector<std::function<void()>>& jobs);

}  // namespace plat
