/*
 * Keeps a per-thread flag that nested scopes set and then restore to its earlier value.
 */
#include "framework/detached_calc.h"

namespace {
thread_local bool tDetached = false;
}

GB_TDetachedCalcScope::GB_TDetachedCalcScope() : was_(tDetached) {
  tDetached = true;
}

GB_TDetachedCalcScope::~GB_TDetachedCalcScope() {
  tDetached = was_;
}

bool GBInDetachedCalc() {
  return tDetached;
}
