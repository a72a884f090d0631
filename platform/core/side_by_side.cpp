#include "platform/core/side_by_side.h"

#include <cfenv>
#include <exception>
#include <thread>

namespace plat {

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
    std::vector<std::thread> threads;
    threads.reserve(n - 1);
    for (size_t k = 1; k < n; ++k)
      threads.emplace_back([&, k] {
        std::fesetenv(&env);
        run(k);
        raised[k] = std::fetestexcept(FE_ALL_EXCEPT);
      });
    run(0);
    for (std::thread& t : threads) t.join();
    for (size_t k = 1; k < n; ++k)
      if (raised[k] != 0) std::feraiseexcept(raised[k]);
  }
  for (const std::exception_ptr& e : errors)
    if (e) std::rethrow_exception(e);
}

}  // namespace plat
