/*
 * Answers the date and time from one replaceable function shared by the whole process, or from the
 * system's local time while that function is empty.
 */
#include "platform/core/clock.h"

#include <ctime>

namespace plat {

namespace {
std::function<DateTime()>& Installed() {
  static std::function<DateTime()> clock;
  return clock;
}

DateTime SystemNow() {
  const std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  // tm counts years from 1900 and months from 0, so 124 and 0 become 2024 and 1.
  return DateTime{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}
}  // namespace

DateTime Now() {
  return Installed() ? Installed()() : SystemNow();
}

int CurrentYear() {
  return Now().year;
}

void SetClock(std::function<DateTime()> clock) {
  Installed() = std::move(clock);
}

ScopedFixedClock::ScopedFixedClock(DateTime when) {
  SetClock([when] { return when; });
}

ScopedFixedClock::~ScopedFixedClock() {
  SetClock({});
}

}  // namespace plat
