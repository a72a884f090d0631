#pragma once
// Word of new results and of changed inputs for whatever shows them (the open display pages), without the
// core knowing who listens.
//
// A calculation driver runs inside a GB_TCalcRun and says, for every projection it calculated, whether its
// results were valid before (NoteGBCalculated); where it reported a failure, NoteGBCalcFailed with the
// message it showed. A run makes a projection's results new when one of the modules it calculated for it
// was not valid before, or when the outermost run was forced (asked for by the user, e.g. a Calculate
// button). Then every module calculated for that projection in the run counts as new, also one that was
// valid: a module may calculate another's results as part of its own (family planning calculates the
// demography with its fertility). A driver that calculates every projection again because one of them
// changed, or a run inside another module's run that is forced only to stay in step, makes nothing new for
// the projections that were valid throughout.
//
// A change the user accepted (an editor's OK, an import: NotifyModuleChanged) is news too
// (NoteGBModuleChanged): whatever shows that projection may have to be calculated again.
//
// The listeners hear it once the outermost run has ended, everything of that run at once: never while a
// calculation runs (what they read is whole) and never twice for one run. A note made outside any run is
// a run of its own and is heard at once. What is noted while the listeners are being told (a page that
// calculates what it draws) is no news and is dropped, so a listener's drawing never sets off another
// round. Calculations on a detached thread (GBInDetachedCalc) are not heard at all: they only compute for
// their caller.
//
// Closing a projection moves the later projections down one slot; listeners hear it once the slots have
// moved (ProjectionClosed), before a slot is used again.
//
// A projection the program opens for itself (a comparison copy, GB_TProjectionCopy) is hidden: it is no
// projection of the user's, so nothing of it is news and its closing is not heard. While one is open,
// whatever shows every open projection would show it too: the news of the other projections is held back
// and told once the hidden one has gone.

#include <array>
#include <functional>
#include <string>

#include "framework/gb_types.h"

// What one outermost run made new, by projection slot: the modules calculated for a projection whose
// results are new, the modules that failed (with the message the first failure showed), and the modules
// whose inputs the user changed.
struct GB_TCalcNews {
  std::array<GB_TModSet, GB_MaxProjections + 1> Calculated{};  // [1..10]; [0] unused
  std::array<GB_TModSet, GB_MaxProjections + 1> Failed{};
  std::array<std::string, GB_MaxProjections + 1> Why{};
  std::array<GB_TModSet, GB_MaxProjections + 1> Changed{};
  bool Empty() const;
  // Adds what `other` says (a failure's first message stays).
  void Add(const GB_TCalcNews& other);
  // Projection p has been closed: its news goes, that of the later slots moves down one.
  void Closed(int p);
};

class GB_ICalcListener {
public:
  virtual ~GB_ICalcListener() = default;
  virtual void Calculated(const GB_TCalcNews& news) = 0;
  // Projection p has been closed; the projections after it are now one slot lower.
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
// `why`: the message the user was shown.
void NoteGBCalcFailed(int module, int p, const std::string& why = {});
// The user changed the inputs of module `id` of projection p (0: the projection as a whole).
void NoteGBModuleChanged(int p, int id);
// Projection p has been closed and the later ones have moved down.
void NoteGBProjectionClosed(int p);
// True while a run is open (the listeners are told once none is).
bool GBCalcRunning();
// True when a failure was noted since the outermost run that is open began.
bool GBCalcFailedInRun();
// One command, one message: whether the failure of module `module` for projection p (0: every projection)
// has been told to the user already in the outermost run that is open; when not, it counts as told from
// now on. A module that calculates another several times over in its run (child survival runs the
// demography for its cause shares and again for its AIDS deaths averted) meets the same failure each
// time, and the user hears of it once. Outside any run nothing is kept: false.
bool GBCalcFailureToldInRun(int module, int p);

// Slot p holds a projection the program opened for itself (true), or no longer does (false). Its closing
// makes it no longer hidden.
void SetGBProjectionHidden(int p, bool hidden);
bool IsGBProjectionHidden(int p);
// How many projections of the user's are open: those the program opened for itself do not count.
int GBUserProjectionCount();

// Slot q once projection p has been closed: 0 for p itself, one lower for a slot after it.
inline int GBSlotAfterClose(int q, int p) {
  return q == p ? 0 : q > p ? q - 1 : q;
}

void AddGBCalcListener(GB_ICalcListener* listener);
void RemoveGBCalcListener(GB_ICalcListener* listener);

// How the displays of module m make its results current before they draw: its calculation driver as a
// display menu item calls it (not forced); true when the results may be drawn. The module table installs
// one for every module with displays; an empty one removes it.
void SetGBDisplayCalc(int m, std::function<bool()> calc);
bool HasGBDisplayCalc(int m);
// Runs module m's; true without one.
bool RunGBDisplayCalc(int m);
// Whether module m's displays may draw what the projections hold without calculating anything: its display
// calculation, run with every calculation declined unasked and its messages kept from the user, finds
// nothing to decline and has nothing to say (its results and those it reads are current). True without one.
bool GBDisplayResultsCurrent(int m);
// Whether that same run finds a calculation left to do: what module m's displays would draw now is not what
// the projections' inputs give (the user declined to calculate, or has not been asked yet).
bool GBDisplayResultsLeftToCalculate(int m);

// Whether a calculation that is not forced may run: yes, unless the "Reproject" option has the user asked
// first (text 1489) and the answer is No. A batch has nobody to answer and always calculates. Every
// calculation driver asks here.
bool GBMayRecalculate();

// While one lives, the user is asked at most once whether to recalculate: every later GBMayRecalculate
// takes the first answer. Counts the calculations that were not made because the answer was No.
class GB_TRecalcQuestion {
public:
  GB_TRecalcQuestion();
  ~GB_TRecalcQuestion();
  GB_TRecalcQuestion(const GB_TRecalcQuestion&) = delete;
  GB_TRecalcQuestion& operator=(const GB_TRecalcQuestion&) = delete;
  int Declined() const { return declined_; }

private:
  friend bool GBMayRecalculate();
  GB_TRecalcQuestion* outer_;
  int answer_ = -1;  // -1: not asked yet; 0: No; 1: Yes
  int declined_ = 0;
};
