// The floor the HIV projection is measured against: a plain, dense program doing the same state update as
// the projection's HIV part, with nothing else around it (no inputs, no results, no checks), so the engine's
// time can be read as a multiple of what the work itself costs on the machine at hand.
//
// Per year index t (1..101) of 81 ages, 2 sexes and 8 states, each state a row of slots 1..t (slot d holds
// those who entered the state d - 1 years ago), values held as float and worked in double as the engine
// does:
// - ageing: every row of age a - 1 of the year before, times its survival, becomes the row of age a one slot
//   on (the open age 80 keeps its own survivors too); the newborns' rows start empty;
// - progression: a part of each slot of state 2 moves to need (state 3), a part of first-line treatment
//   (4) fails to state 5, a part of second line (6) dies; who moves is gathered into slot 1 of the state
//   they enter, and the deaths summed;
// - enrolment: a share of those in need (3 and 5) leaves for treatment, into slot 1 of states 4 and 6;
// - mortality other than AIDS: every slot of every state of the age;
// - totals: each row summed once a year into its slot 0.
//
//   build/bench/demography_floor_bench --benchmark_repetitions=9 --benchmark_report_aggregates_only=true

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstddef>
#include <vector>

namespace {

constexpr int Ages = 81, Sexes = 2, States = 8, Slots = 102;

struct TPlanes {
  std::vector<float> plane[2];
  TPlanes() {
    for (auto& p : plane) p.assign(size_t(Ages) * Sexes * States * Slots, 0.0f);
  }
  static size_t Row(int a, int s, int k) { return ((size_t(a) * Sexes + size_t(s)) * States + size_t(k)) * Slots; }
};

double Project(TPlanes& planes, int years) {
  // Rates that vary by age and slot, so nothing folds into a constant.
  std::vector<double> survival(Ages), mortality(Ages), toNeed(Slots), fail(Slots);
  for (int a = 0; a < Ages; ++a) {
    survival[size_t(a)] = 0.999 - 0.0004 * a;
    mortality[size_t(a)] = 0.001 + 0.0002 * a;
  }
  for (int d = 0; d < Slots; ++d) {
    toNeed[size_t(d)] = 0.02 + 0.001 * d;
    fail[size_t(d)] = d == 1 ? 0 : 0.05;
  }
  // The first year (index 1, in plane 1): every state of every age and sex holds people in its slot 1.
  for (auto& p : planes.plane) std::fill(p.begin(), p.end(), 0.0f);
  std::vector<float>& first = planes.plane[1];
  for (int a = 0; a < Ages; ++a)
    for (int s = 0; s < Sexes; ++s) {
      first[TPlanes::Row(a, s, 0) + 1] = 100000.0f - 500.0f * a;
      for (int k = 1; k < States; ++k) first[TPlanes::Row(a, s, k) + 1] = 1000.0f + 10.0f * k;
    }
  double deaths = 0;
  for (int t = 2; t <= years; ++t) {
    const float* before = planes.plane[(t - 1) & 1].data();
    float* now = planes.plane[t & 1].data();
    const int last = t < Slots ? t : Slots - 1;
    for (int s = 0; s < Sexes; ++s) {
      // Ageing.
      for (int k = 0; k < States; ++k) std::fill_n(now + TPlanes::Row(0, s, k), Slots, 0.0f);
      for (int a = 1; a < Ages; ++a) {
        const double sv = survival[size_t(a - 1)];
        for (int k = 0; k < States; ++k) {
          const float* from = before + TPlanes::Row(a - 1, s, k);
          float* to = now + TPlanes::Row(a, s, k);
          to[1] = 0;
          for (int d = 1; d < last; ++d) to[d + 1] = static_cast<float>(from[d] * sv);
        }
      }
      for (int k = 0; k < States; ++k) {
        const float* open = before + TPlanes::Row(Ages - 1, s, k);
        float* to = now + TPlanes::Row(Ages - 1, s, k);
        const double sv = survival[size_t(Ages - 1)];
        for (int d = 1; d < last; ++d) to[d + 1] = static_cast<float>(to[d + 1] + open[d] * sv);
      }
      for (int a = 0; a < Ages; ++a) {
        float* r[States];
        for (int k = 0; k < States; ++k) r[k] = now + TPlanes::Row(a, s, k);
        // Progression.
        double to3 = 0, to5 = 0;
        for (int d = 1; d <= last; ++d) {
          const double m3 = r[2][d] * toNeed[size_t(d)];
          r[2][d] = static_cast<float>(r[2][d] - m3);
          to3 += m3;
          const double m5 = r[4][d] * fail[size_t(d)];
          r[4][d] = static_cast<float>(r[4][d] - m5);
          to5 += m5;
          const double m6 = r[6][d] * fail[size_t(d)];
          r[6][d] = static_cast<float>(r[6][d] - m6);
          deaths += m6;
        }
        r[3][1] = static_cast<float>(r[3][1] + to3);
        r[5][1] = static_cast<float>(r[5][1] + to5);
        // Enrolment.
        double on4 = 0, on6 = 0;
        for (int d = 1; d <= last; ++d) {
          const double e3 = r[3][d] * 0.3, e5 = r[5][d] * 0.2;
          r[3][d] = static_cast<float>(r[3][d] - e3);
          r[5][d] = static_cast<float>(r[5][d] - e5);
          on4 += e3;
          on6 += e5;
        }
        r[4][1] = static_cast<float>(r[4][1] + on4);
        r[6][1] = static_cast<float>(r[6][1] + on6);
        // Mortality and the totals, each row once: each row's sum in slot order, the eight rows' sums side
        // by side so that no sum waits on another.
        const double keep = 1 - mortality[size_t(a)];
        double total[States] = {};
        for (int d = 1; d <= last; ++d)
          for (int k = 0; k < States; ++k) {
            const float v = static_cast<float>(r[k][d] * keep);
            r[k][d] = v;
            total[k] += v;
          }
        for (int k = 0; k < States; ++k) r[k][0] = static_cast<float>(total[k]);
      }
    }
  }
  return deaths;
}

void BM_DenseHIVFloor(benchmark::State& state) {
  TPlanes planes;
  const int years = int(state.range(0));
  double deaths = 0;
  for (auto _ : state) {
    deaths = Project(planes, years);
    benchmark::DoNotOptimize(deaths);
    benchmark::ClobberMemory();
  }
  state.counters["deaths"] = deaths;
}
BENCHMARK(BM_DenseHIVFloor)->ArgName("years")->Arg(10)->Arg(50)->Arg(101)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
