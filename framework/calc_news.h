#pragma once
// Word of new results for whatever shows them (the open display pages), without the core knowing who
// listens.
//
// A calculation driver runs inside a GB_TCalcRun and says, for every projection it calculated, whether its
// results were valid before (NoteGBCalculated); where it reported a failure, NoteGBCalcFailed. A run makes
// a projection's results new when one of the modules it calculated for it was not valid before, or when the
// outermost run was forced (asked for by the user, e.g. a Calculate button). Then every module calculated
// for that projection in the run counts as new, also one that was valid: a module may calculate another's
// results as part of its own (family planning calculates the demography with its fertility). A driver that
// calculates every projection again because one of them changed, or a run inside another module's run that
// is forced only to stay in step, makes nothing new for the projections that were valid throughout.
//
// The listeners hear it once the outermost run has ended, everything of that run at once: never while a
// calculation runs (what they read is whole) and never twice for one run. A note made outside any run is
// a run of its own and is heard at once. What is noted while the listeners are being told (a page that
// calculates what it draws) is no new result and is dropped, so a listener's drawing never sets off another
// round. Calculations on a detached thread (GBInDetachedCalc) are not heard at all: they only compute for
// their caller.
//
// Closing a projection moves the later projections down one slot; listeners hear it at once
// (ProjectionClosed), before the slots are reused.

#include <array>

#include "framework/gb_types.h"

// What one outermost run made new, by projection slot: the modules calculated for a projection whose
// results are new, and the modules that failed.
struct GB_TCalcNews {
  std::array<GB_TModSet, GB_MaxProjections + 1> Calculated{};  // [1..10]; [0] unused
  std::array<GB_TModSet, GB_MaxProjections + 1> Failed{};
  bool Empty() const;
};

class GB_ICalcListener {
public:
  virtual ~GB_ICalcListener() = default;
  virtual void Calculated(const GB_TCalcNews& news) = 0;
  // Projection p was closed; the projections after it are now one slot lower.
  virtual void ProjectionClosed(int p) = 0;
};

// Marks a calculation running for its lifetime. Runs nest; the end of the outermost one tells the listeners.
class GB_TCalcRun {
public:
  explicit GB_TCalcRun(bool forced = false);
  ~GB_TCalcRun();
  GB_TCalcRun(const GB_TCalcRun&) = delete;
  GB_TCalcRun& operator=(const GB_TCalcRun&) = delete;

private:
  bool counted_;
};

// Module `module` calculated projection p; `wasValid`: its results were valid before the run.
void NoteGBCalculated(int module, int p, bool wasValid);
// Module `module` failed to calculate projection p (0: every open projection): its results are not whole.
void NoteGBCalcFailed(int module, int p);
// Projection p is being closed.
void NoteGBProjectionClosed(int p);
// True while a run is open (the listeners are told once none is).
bool GBCalcRunning();

void AddGBCalcListener(GB_ICalcListener* listener);
void RemoveGBCalcListener(GB_ICalcListener* listener);
