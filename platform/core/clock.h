#pragma once
// The current date and time come from here, never from the system clock directly, so that tests can set
// the date they need.

#include <chrono>
#include <functional>

namespace plat {

struct DateTime {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
};

// Local date and time now, from the installed clock (the system clock unless a test installed another).
DateTime Now();
int CurrentYear();

// Installs a clock; an empty function restores the system clock.
void SetClock(std::function<DateTime()> clock);

// Installs a fixed date for the lifetime of the object (tests).
class ScopedFixedClock {
public:
  explicit ScopedFixedClock(DateTime when);
  ~ScopedFixedClock();
};

}  // namespace plat
