/*
 * Reads and resets the floating-point status flags, which belong to the calling thread, so a
 * calculation must be checked on the thread that ran it.
 */
#include "platform/core/fpu.h"

#include <cfenv>
#include <string>
#include <utility>

#include "platform/core/errors.h"

namespace plat {

namespace {
constexpr int kFaults = FE_DIVBYZERO | FE_INVALID | FE_OVERFLOW;
}

void ClearFpFaults() {
  std::feclearexcept(kFaults);
}

bool FpFaultRaised() {
  return std::fetestexcept(kFaults) != 0;
}

void CheckFpFaults(const std::string& message) {
  if (FpFaultRaised()) {
    std::string faults;
    for (const auto& [flag, name] :
         {std::pair{FE_DIVBYZERO, "division by zero"}, std::pair{FE_INVALID, "invalid operation"},
          std::pair{FE_OVERFLOW, "overflow"}})
      if (std::fetestexcept(flag)) faults += (faults.empty() ? "" : ", ") + std::string(name);
    // Cleared once the names are gathered, so the next check does not report these faults again.
    ClearFpFaults();
    throw ECalcError(message, "floating-point fault: " + faults);
  }
}

FpFlagsGuard::FpFlagsGuard() : saved_(std::fetestexcept(FE_ALL_EXCEPT)) {}

FpFlagsGuard::~FpFlagsGuard() {
  // Raising flags only adds to those set, so flags raised since the constructor must go first.
  std::feclearexcept(FE_ALL_EXCEPT);
  if (saved_) std::feraiseexcept(saved_);
}

}  // namespace plat
