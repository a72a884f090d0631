#include "framework/calc_news.h"

#include <algorithm>
#include <set>
#include <utility>
#include <vector>

#include "framework/detached_calc.h"
#include "framework/dialogs.h"
#include "framework/language.h"
#include "framework/presenters.h"
#include "framework/settings.h"

namespace {

struct TState {
  int depth = 0;
  bool forced = false;  // the outermost open run was forced
  bool telling = false;
  bool failedInRun = false;
  std::set<std::pair<int, int>> told;  // (module, projection) failures told in the outermost open run
  GB_TCalcNews pending;
  std::array<bool, GB_MaxProjections + 1> fresh{};  // pending.Calculated[p] holds new results
  std::array<bool, GB_MaxProjections + 1> hidden{};
  GB_TCalcNews held;  // told once no projection is hidden
  std::vector<GB_ICalcListener*> listeners;
  std::array<std::function<bool()>, GB_MaxModules + 1> displayCalcs;
  GB_TRecalcQuestion* question = nullptr;
  bool probing = false;  // GBDisplayResultsCurrent: every calculation is declined unasked
};

TState& S() {
  static TState s;
  return s;
}

bool InSlots(int p) {
  return p >= 1 && p <= GB_MaxProjections;
}

// Slot k of `news` says nothing.
void ClearSlot(GB_TCalcNews& news, size_t k) {
  news.Calculated[k].Clear();
  news.Failed[k].Clear();
  news.Why[k].clear();
  news.Changed[k].Clear();
}

bool AnyHidden() {
  const auto& h = S().hidden;
  return std::find(h.begin() + 1, h.end(), true) != h.end();
}

// Tells every listener, also when one of them goes or fails while the others are told: a listener's fault
// is its own. What they note meanwhile is their own doing, no news.
template <typename F>
void ForEachListener(F tell) {
  TState& s = S();
  const std::vector<GB_ICalcListener*> listeners = s.listeners;
  const bool was = s.telling;
  s.telling = true;
  for (GB_ICalcListener* l : listeners) {
    if (std::find(s.listeners.begin(), s.listeners.end(), l) == s.listeners.end()) continue;
    try {
      tell(*l);
    } catch (...) {
    }
  }
  s.telling = was;
}

void Forget(TState& s) {
  s.pending = GB_TCalcNews{};
  s.fresh.fill(false);
}

void TellNow(const GB_TCalcNews& news) {
  if (news.Empty()) return;
  ForEachListener([&](GB_ICalcListener& l) { l.Calculated(news); });
  // Whatever was noted meanwhile was the listeners' own drawing.
  Forget(S());
}

void Tell() {
  TState& s = S();
  GB_TCalcNews news = s.pending;
  for (int p = 1; p <= GB_MaxProjections; ++p)
    if (!s.fresh[static_cast<size_t>(p)]) news.Calculated[static_cast<size_t>(p)].Clear();
  Forget(s);
  if (!AnyHidden()) {
    TellNow(news);
    return;
  }
  // A hidden projection is nobody's news; the others' waits until it has gone.
  for (int p = 1; p <= GB_MaxProjections; ++p)
    if (s.hidden[static_cast<size_t>(p)]) ClearSlot(news, static_cast<size_t>(p));
  s.held.Add(news);
}

// The last hidden projection has gone: what was held back is told, at the end of the run that is open.
void ReleaseHeld() {
  TState& s = S();
  if (AnyHidden()) return;
  GB_TCalcNews held = s.held;
  s.held = GB_TCalcNews{};
  if (held.Empty()) return;
  if (s.depth > 0) {
    s.pending.Add(held);
    for (int p = 1; p <= GB_MaxProjections; ++p)
      if (!held.Calculated[static_cast<size_t>(p)].Empty()) s.fresh[static_cast<size_t>(p)] = true;
    return;
  }
  TellNow(held);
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
  for (int p = 1; p <= GB_MaxProjections; ++p) {
    const auto k = static_cast<size_t>(p);
    if (!Calculated[k].Empty() || !Failed[k].Empty() || !Changed[k].Empty()) return false;
  }
  return true;
}

void GB_TCalcNews::Add(const GB_TCalcNews& other) {
  for (int p = 1; p <= GB_MaxProjections; ++p) {
    const auto k = static_cast<size_t>(p);
    Calculated[k] += other.Calculated[k];
    Failed[k] += other.Failed[k];
    Changed[k] += other.Changed[k];
    if (Why[k].empty()) Why[k] = other.Why[k];
  }
}

void GB_TCalcNews::Closed(int p) {
  if (!InSlots(p)) return;
  for (int q = p; q < GB_MaxProjections; ++q) {
    const auto k = static_cast<size_t>(q);
    Calculated[k] = Calculated[k + 1];
    Failed[k] = Failed[k + 1];
    Why[k] = Why[k + 1];
    Changed[k] = Changed[k + 1];
  }
  ClearSlot(*this, GB_MaxProjections);
}

GB_TCalcRun::GB_TCalcRun(bool forced) : counted_(!GBInDetachedCalc() && !S().telling) {
  if (!counted_) return;
  TState& s = S();
  if (s.depth++ == 0) {
    s.forced = forced;
    s.failedInRun = false;
    s.told.clear();
  }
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

void NoteGBCalcFailed(int module, int p, const std::string& why) {
  if (p != 0 && !InSlots(p)) return;
  Note([&](TState& s) {
    s.failedInRun = true;
    for (int q = 1; q <= GB_MaxProjections; ++q)
      if (p == 0 || q == p) {
        const auto k = static_cast<size_t>(q);
        s.pending.Failed[k].Include(module);
        if (s.pending.Why[k].empty()) s.pending.Why[k] = why;
      }
  });
}

void NoteGBModuleChanged(int p, int id) {
  if (!InSlots(p)) return;
  Note([&](TState& s) {
    GB_TModSet& changed = s.pending.Changed[static_cast<size_t>(p)];
    if (id != 0) {
      changed.Include(id);
      return;
    }
    for (int m = 1; m <= GB_MaxModules; ++m) changed.Include(m);
  });
}

void NoteGBProjectionClosed(int p) {
  if (GBInDetachedCalc() || !InSlots(p)) return;
  TState& s = S();
  const bool wasHidden = s.hidden[static_cast<size_t>(p)];
  for (int q = p; q <= GB_MaxProjections; ++q)
    s.hidden[static_cast<size_t>(q)] = q < GB_MaxProjections && s.hidden[static_cast<size_t>(q + 1)];
  for (int q = p; q < GB_MaxProjections; ++q)
    s.fresh[static_cast<size_t>(q)] = s.fresh[static_cast<size_t>(q + 1)];
  s.fresh[GB_MaxProjections] = false;
  s.pending.Closed(p);
  s.held.Closed(p);
  if (wasHidden) {
    ReleaseHeld();
    return;
  }
  ForEachListener([p](GB_ICalcListener& l) { l.ProjectionClosed(p); });
}

bool GBCalcRunning() {
  return S().depth > 0;
}

bool GBCalcFailedInRun() {
  return S().depth > 0 && S().failedInRun;
}

bool GBCalcFailureToldInRun(int module, int p) {
  TState& s = S();
  if (s.depth == 0) return false;
  return !s.told.emplace(module, p).second;
}

void SetGBProjectionHidden(int p, bool hidden) {
  if (!InSlots(p)) return;
  S().hidden[static_cast<size_t>(p)] = hidden;
  if (!hidden) ReleaseHeld();
}

bool IsGBProjectionHidden(int p) {
  return InSlots(p) && S().hidden[static_cast<size_t>(p)];
}

int GBUserProjectionCount() {
  if (!GBVariablesExist()) return 0;
  int open = 0;
  for (int p = 1; p <= GetGBFinalProj(); ++p)
    if (!IsGBProjectionHidden(p)) ++open;
  return open;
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

void SetGBDisplayCalc(int m, std::function<bool()> calc) {
  if (m >= 1 && m <= GB_MaxModules) S().displayCalcs[static_cast<size_t>(m)] = std::move(calc);
}

bool HasGBDisplayCalc(int m) {
  return m >= 1 && m <= GB_MaxModules && static_cast<bool>(S().displayCalcs[static_cast<size_t>(m)]);
}

bool RunGBDisplayCalc(int m) {
  if (!HasGBDisplayCalc(m)) return true;
  // A copy: the calculation may install another.
  const std::function<bool()> calc = S().displayCalcs[static_cast<size_t>(m)];
  return calc();
}

namespace {

// Nobody asked for the probe: what a display calculation would say meanwhile is not shown, and means that
// its results are not there to be drawn.
class TSilentMessages : public GB_IMessagePresenter {
public:
  TSilentMessages() : previous_(SetGBMessagePresenter(this)) {}
  ~TSilentMessages() override { SetGBMessagePresenter(previous_); }
  TSilentMessages(const TSilentMessages&) = delete;
  TSilentMessages& operator=(const TSilentMessages&) = delete;
  GB_TTaskDialogAnswer ShowTaskDialog(const GB_TTaskDialogRequest&) override {
    said = true;
    return {};
  }
  bool ChooseProjection(const GB_TProjectionChoiceRequest&, int&) override {
    said = true;
    return false;
  }
  bool said = false;

private:
  GB_IMessagePresenter* previous_;
};

}  // namespace

namespace {

struct TProbe {
  bool current = false;   // nothing declined, nothing said, the results may be drawn
  bool declined = false;  // a calculation was left to do
};

// Module m's display calculation with every calculation declined unasked and its messages kept from the
// user.
TProbe ProbeDisplayCalc(int m) {
  TProbe probe;
  if (!HasGBDisplayCalc(m)) {
    probe.current = true;
    return probe;
  }
  TState& s = S();
  TSilentMessages silent;
  GB_TRecalcQuestion question;
  const bool was = s.probing;
  s.probing = true;
  bool drawn = false;
  try {
    drawn = RunGBDisplayCalc(m);
  } catch (...) {
  }
  s.probing = was;
  probe.declined = question.Declined() > 0;
  probe.current = drawn && !probe.declined && !silent.said;
  return probe;
}

}  // namespace

bool GBDisplayResultsCurrent(int m) {
  return ProbeDisplayCalc(m).current;
}

bool GBDisplayResultsLeftToCalculate(int m) {
  return ProbeDisplayCalc(m).declined;
}

bool GBMayRecalculate() {
  GB_TRecalcQuestion* q = S().question;
  if (S().probing) {
    if (q) ++q->declined_;
    return false;
  }
  if (!GetGBReproject() || GetGBHalvSchedActive()) return true;
  bool yes = false;
  if (q && q->answer_ >= 0) {
    yes = q->answer_ == 1;
  } else {
    yes = GBMessageDlg(GetStr(1489), GetStr(1508), GB_mkYesNo) == GB_mrYes;
    if (q) q->answer_ = yes ? 1 : 0;
  }
  if (!yes && q) ++q->declined_;
  return yes;
}

GB_TRecalcQuestion::GB_TRecalcQuestion() : outer_(S().question) {
  S().question = this;
}

GB_TRecalcQuestion::~GB_TRecalcQuestion() {
  S().question = outer_;
}
