#include "framework/calc_news.h"

#include <algorithm>
#include <vector>

#include "framework/detached_calc.h"

namespace {

struct TState {
  int depth = 0;
  bool forced = false;  // the outermost open run was forced
  bool telling = false;
  GB_TCalcNews pending;
  std::array<bool, GB_MaxProjections + 1> fresh{};  // pending.Calculated[p] holds new results
  std::vector<GB_ICalcListener*> listeners;
};

TState& S() {
  static TState s;
  return s;
}

bool InSlots(int p) {
  return p >= 1 && p <= GB_MaxProjections;
}

// Tells every listener, also when one of them goes or fails while the others are told: a listener's fault
// is its own.
template <typename F>
void ForEachListener(F tell) {
  TState& s = S();
  const std::vector<GB_ICalcListener*> listeners = s.listeners;
  for (GB_ICalcListener* l : listeners) {
    if (std::find(s.listeners.begin(), s.listeners.end(), l) == s.listeners.end()) continue;
    try {
      tell(*l);
    } catch (...) {
    }
  }
}

void Forget(TState& s) {
  s.pending = GB_TCalcNews{};
  s.fresh.fill(false);
}

void Tell() {
  TState& s = S();
  GB_TCalcNews news = s.pending;
  for (int p = 1; p <= GB_MaxProjections; ++p)
    if (!s.fresh[static_cast<size_t>(p)]) news.Calculated[static_cast<size_t>(p)].Clear();
  Forget(s);
  if (news.Empty()) return;
  s.telling = true;
  ForEachListener([&](GB_ICalcListener& l) { l.Calculated(news); });
  s.telling = false;
  // Whatever was noted meanwhile was the listeners' own drawing.
  Forget(s);
}

// Runs a note that came outside any run as a run of its own.
template <typename F>
void Note(F record) {
  if (GBInDetachedCalc() || S().telling) return;
  GB_TCalcRun run;
  record(S());
}

}  // namespace

bool GB_TCalcNews::Empty() const {
  for (int p = 1; p <= GB_MaxProjections; ++p)
    if (!Calculated[static_cast<size_t>(p)].Empty() || !Failed[static_cast<size_t>(p)].Empty()) return false;
  return true;
}

GB_TCalcRun::GB_TCalcRun(bool forced) : counted_(!GBInDetachedCalc() && !S().telling) {
  if (!counted_) return;
  TState& s = S();
  if (s.depth++ == 0) s.forced = forced;
}

GB_TCalcRun::~GB_TCalcRun() {
  if (!counted_) return;
  TState& s = S();
  if (--s.depth > 0) return;
  s.forced = false;
  Tell();
}

void NoteGBCalculated(int module, int p, bool wasValid) {
  if (!InSlots(p)) return;
  Note([&](TState& s) {
    s.pending.Calculated[static_cast<size_t>(p)].Include(module);
    if (!wasValid || s.forced) s.fresh[static_cast<size_t>(p)] = true;
  });
}

void NoteGBCalcFailed(int module, int p) {
  if (p != 0 && !InSlots(p)) return;
  Note([&](TState& s) {
    for (int q = 1; q <= GB_MaxProjections; ++q)
      if (p == 0 || q == p) s.pending.Failed[static_cast<size_t>(q)].Include(module);
  });
}

void NoteGBProjectionClosed(int p) {
  if (GBInDetachedCalc() || !InSlots(p)) return;
  ForEachListener([p](GB_ICalcListener& l) { l.ProjectionClosed(p); });
}

bool GBCalcRunning() {
  return S().depth > 0;
}

void AddGBCalcListener(GB_ICalcListener* listener) {
  TState& s = S();
  if (listener && std::find(s.listeners.begin(), s.listeners.end(), listener) == s.listeners.end())
    s.listeners.push_back(listener);
}

void RemoveGBCalcListener(GB_ICalcListener* listener) {
  TState& s = S();
  s.listeners.erase(std::remove(s.listeners.begin(), s.listeners.end(), listener), s.listeners.end());
}
