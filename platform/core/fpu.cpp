#include "platform/core/fpu.h"

#include <cfenv>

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
    ClearFpFaults();
    throw ECalcError(message);
  }
}

FpFlagsGuard::FpFlagsGuard() : saved_(std::fetestexcept(FE_ALL_EXCEPT)) {}

FpFlagsGuard::~FpFlagsGuard() {
  std::feclearexcept(FE_ALL_EXCEPT);
  if (saved_) std::feraiseexcept(saved_);
}

}  // namespace plat
