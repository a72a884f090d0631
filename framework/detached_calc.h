#pragma once
// A calculation run on a worker thread only for its results (child survival's AIDS-deaths scenarios): it
// shows nothing and asks nobody. While a thread is in such a calculation the status bar is not there for
// it (no text, progress or busy cursor), and a message or question stops the calculation with
// GB_EDetachedCalcStopped: the caller calculates the same again on the user's thread, where the message
// is shown as always.

#include <stdexcept>

class GB_TDetachedCalcScope {
public:
  GB_TDetachedCalcScope();
  ~GB_TDetachedCalcScope();
  GB_TDetachedCalcScope(const GB_TDetachedCalcScope&) = delete;
  GB_TDetachedCalcScope& operator=(const GB_TDetachedCalcScope&) = delete;

private:
  bool was_;
};

// True on a thread inside a GB_TDetachedCalcScope.
bool GBInDetachedCalc();

class GB_EDetachedCalcStopped : public std::runtime_error {
public:
  GB_EDetachedCalcStopped() : std::runtime_error("a detached calculation needs the user") {}
};
