#pragma once
// Floating-point faults. The calculations were designed to stop on a division by zero or an invalid
// operation. We do not trap: the flags are cleared when a calculation starts and tested at each checkpoint
// (the end of a projected year, of a calculation step); a raised flag ends the calculation with the
// message the caller names.

#include <string>

namespace plat {

// Clears the division-by-zero, invalid and overflow flags.
void ClearFpFaults();
// True when one of those flags is raised.
bool FpFaultRaised();
// Throws ECalcError(message) when a flag is raised (and clears the flags); its Detail() names the faults.
void CheckFpFaults(const std::string& message);

// Keeps the flags as they were across a call into code that may raise them for its own reasons (painting,
// status text): the calculation does not fail because the user interface computed something.
class FpFlagsGuard {
public:
  FpFlagsGuard();
  ~FpFlagsGuard();
  FpFlagsGuard(const FpFlagsGuard&) = delete;
  FpFlagsGuard& operator=(const FpFlagsGuard&) = delete;

private:
  int saved_;
};

}  // namespace plat
