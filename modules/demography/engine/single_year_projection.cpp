#include "modules/demography/engine/single_year_projection.h"

#include <emmintrin.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "framework/dialogs.h"
#include "framework/language.h"
#include "framework/settings.h"
#include "modules/demography/engine/fertility_patterns.h"
#include "modules/demography/engine/life_tables.h"
#include "modules/demography/engine/qm_labels.h"
#include "modules/demography/engine/qm_links.h"
#include "modules/demography/engine/qm_slots.h"
#include "modules/demography/engine/urban_rural.h"
#include "platform/core/errors.h"
#include "platform/core/fpu.h"
#include "platform/core/number_text.h"
#include "platform/core/numeric.h"

thread_local float QMCalcProgress = 0;
thread_local int QMCalcYearIndex = 0;

namespace {

TQMHIVYearStep QMHIVYearStep = nullptr;
// The HIV states 2..7, and those of them whose adult totals the installed step sums itself.
constexpr uint32_t AdultHIVStates = 0xFCu;
uint32_t QMHIVStepSums = 0;

// Five-year group of single age x (17 for 80+).
int GroupOf(int x) {
  return std::min(x / 5 + 1, 17);
}

// Male share of births of year index t.
float MaleShare(const TQMData& d, int t) {
  const double b = d.SexBirthRatio[t];
  return static_cast<float>(b / (b + 100));
}

void ShowProgress(int t, int n) {
  QMCalcProgress = static_cast<float>(static_cast<double>(t) / n * 0.85);
  plat::FpFlagsGuard keep;
  SetStatusBarProgress(static_cast<int>(plat::Round(QMCalcProgress * 100.0L)));
}

}  // namespace

// ---------------------------------------------------------------------------------------------------------
// Working population

TQMStatePop::TQMStatePop(int lastState, int lastYear) {
  Reset(lastState, lastYear);
}

void TQMStatePop::Reset(int lastState, int lastYear) {
  lastState_ = plat::CheckRange(lastState, 1, MaxState);
  lastYear_ = plat::CheckRange(lastYear, 1, MaxYear);
  // Steps read slots past the year's last, which are empty: the adults' progression one (those infected
  // the year before they would be there), the children's steps slots 1..age + 1 of ages up to 14.
  lastSlot_ = std::min(std::max(lastYear + 1, 15), MaxSlot);
  slotCount_ = size_t(lastSlot_) + 1;
  planeSize_ = size_t(MaxAge + 1) * (MaxSex + 1) * size_t(lastState + 1) * slotCount_;
  // assign keeps the capacity: storage made for a larger projection serves a smaller one.
  planes_[0].assign(planeSize_, 0.0f);
  planes_[1].assign(planeSize_, 0.0f);
  totals_.assign(size_t(lastYear) * (MaxAge + 1) * (MaxSex + 1) * size_t(lastState + 1), 0.0f);
  year_[0] = year_[1] = 0;
}

void TQMStatePop::NotHeld(int year) {
  throw plat::ERangeError("Year index " + std::to_string(year) + " of the working population is not held");
}

size_t TQMStatePop::TotalIndex(int age, int year, int sex, int state) const {
  plat::CheckRange(age, 0, MaxAge);
  plat::CheckRange(year, 1, lastYear_);
  plat::CheckRange(sex, 0, MaxSex);
  plat::CheckRange(state, 0, lastState_);
  return ((size_t(year - 1) * (MaxAge + 1) + size_t(age)) * (MaxSex + 1) + size_t(sex)) *
             size_t(lastState_ + 1) +
         size_t(state);
}

void TQMStatePop::KeepTotals(int plane) {
  const int year = year_[plane];
  if (year == 0) return;
  const float* cells = planes_[plane].data();
  float* kept = totals_.data() + TotalIndex(0, year, 0, 0);
  const size_t rows = planeSize_ / slotCount_;  // ages x sexes x states, in the order of the kept totals
  for (size_t r = 0; r < rows; ++r) kept[r] = cells[r * slotCount_];
}

void TQMStatePop::BeginYear(int t) {
  plat::CheckRange(t, 1, lastYear_);
  const int newest = std::max(year_[0], year_[1]);
  if (t <= newest)
    throw plat::ERangeError("Year index " + std::to_string(t) + " of the working population is not after " +
                            std::to_string(newest));
  // The plane that does not hold the newest year (the older one, or an unused one) takes year t.
  const int plane = year_[0] == newest ? 1 : 0;
  std::vector<float>& cells = planes_[plane];
  if (newest == 0) {
    // Nothing begun yet: every cell is still 0.
  } else if (newest == t - 1) {
    // The totals of the year the plane held are kept and its slots 0 and 1 cleared in one pass over its
    // rows (KeepTotals, then the clearing).
    const int year = year_[plane];
    if (year == 0) {
      for (size_t r = 0; r < planeSize_; r += slotCount_) cells[r] = cells[r + 1] = 0;
    } else {
      float* kept = totals_.data() + TotalIndex(0, year, 0, 0);
      for (size_t r = 0, i = 0; r < planeSize_; r += slotCount_, ++i) {
        kept[i] = cells[r];
        cells[r] = cells[r + 1] = 0;
      }
    }
  } else {
    KeepTotals(plane);
    // After a gap nothing of either year held follows on: both start empty.
    KeepTotals(1 - plane);
    year_[1 - plane] = 0;
    std::fill(planes_[1 - plane].begin(), planes_[1 - plane].end(), 0.0f);
    std::fill(cells.begin(), cells.end(), 0.0f);
  }
  year_[plane] = t;
}

bool TQMStatePop::OnlyTotalsKept(int year) const {
  return !Holds(year) && year >= 1 && year < std::max(year_[0], year_[1]);
}

float& TQMStatePop::operator()(int age, int year, int sex, int state, int slot) {
  plat::CheckRange(slot, 0, lastSlot_);
  if (slot == 0 && OnlyTotalsKept(year)) return totals_[TotalIndex(age, year, sex, state)];
  return Row(age, year, sex, state)[slot];
}

float TQMStatePop::operator()(int age, int year, int sex, int state, int slot) const {
  plat::CheckRange(slot, 0, lastSlot_);
  if (slot == 0 && OnlyTotalsKept(year)) return totals_[TotalIndex(age, year, sex, state)];
  return Row(age, year, sex, state)[slot];
}

float TQMStatePop::Total(int age, int year, int sex, int state) const {
  return (*this)(age, year, sex, state, 0);
}

void TQMSingleYearWork::Reset(int lastState, int lastYear) {
  StatePop.Reset(lastState, lastYear);
  MigrantPop.Fill(0);
  QMDeathsBySingleAge.Fill(0);
  QMAidsDeathsBySingleAge.Fill(0);
  GroupBuf.Fill(0);
  SingleBuf.Fill(0);
  EPPIncidenceFactor = 1;
}

TQMHIVYearStep SetQMHIVYearStep(TQMHIVYearStep step, uint32_t adultStatesItSums) {
  if ((adultStatesItSums & ~AdultHIVStates) != 0) throw plat::ERangeError("No such HIV state to sum");
  TQMHIVYearStep previous = QMHIVYearStep;
  QMHIVYearStep = step;
  QMHIVStepSums = step != nullptr ? adultStatesItSums : 0;
  return previous;
}

TQMHIVYearStep GetQMHIVYearStep() {
  return QMHIVYearStep;
}

namespace {

// The children's need (ages 0..14 of state 3) is no state total.
bool IsStateTotal(int x, int k) {
  return k != 3 || x > 14;
}

// Rows summed four to a vector, one row to a lane: a block of four slots of four rows is turned (a 4x4
// transpose) so that each vector holds one slot of the four rows, and the vectors are added in slot order.
// Each lane makes exactly the additions of its row's own sum, in its order; G groups of four rows run side
// by side so that their chains of additions overlap. The slots after the last whole block are added to
// each row's sum one by one.
template <int G>
void SumRowsPacked(float* const* rows, int t) {
  __m128 sum[G];
  for (int g = 0; g < G; ++g) sum[g] = _mm_setzero_ps();
  // Slots from..from + 3 of the four rows of group g, turned: slot[j] holds slot from + j of the rows.
  auto block = [rows](int g, int from, __m128(&slot)[4]) {
    slot[0] = _mm_loadu_ps(rows[4 * g] + from);
    slot[1] = _mm_loadu_ps(rows[4 * g + 1] + from);
    slot[2] = _mm_loadu_ps(rows[4 * g + 2] + from);
    slot[3] = _mm_loadu_ps(rows[4 * g + 3] + from);
    _MM_TRANSPOSE4_PS(slot[0], slot[1], slot[2], slot[3]);
  };
  int d = 1;
  for (; d + 3 <= t; d += 4)
    for (int g = 0; g < G; ++g) {
      __m128 slot[4];
      block(g, d, slot);
      for (const __m128& v : slot) sum[g] = _mm_add_ps(sum[g], v);
    }
  if (d <= t) {
    if (t >= 4) {
      // The last slots d..t: the block of the four slots that ends at t, of which only they are added.
      for (int g = 0; g < G; ++g) {
        __m128 slot[4];
        block(g, t - 3, slot);
        for (int j = d - (t - 3); j < 4; ++j) sum[g] = _mm_add_ps(sum[g], slot[j]);
      }
    } else {
      for (int g = 0; g < G; ++g)
        for (int k = d; k <= t; ++k)
          sum[g] = _mm_add_ps(sum[g], _mm_setr_ps(rows[4 * g][k], rows[4 * g + 1][k], rows[4 * g + 2][k],
                                                  rows[4 * g + 3][k]));
    }
  }
  for (int g = 0; g < G; ++g) {
    alignas(16) float lane[4];
    _mm_store_ps(lane, sum[g]);
    for (int i = 0; i < 4; ++i) rows[4 * g + i][0] = lane[i];
  }
}

// Up to 16 rows: the last group of four is filled up with the last row again (its sum is written twice,
// the same value both times).
void SumRows(float* const* rows, int count, int t) {
  float* padded[16];
  for (int i = 0; i < 16; ++i) padded[i] = rows[i < count ? i : count - 1];
  switch ((count + 3) / 4) {
    case 1:
      return SumRowsPacked<1>(padded, t);
    case 2:
      return SumRowsPacked<2>(padded, t);
    case 3:
      return SumRowsPacked<3>(padded, t);
    default:
      return SumRowsPacked<4>(padded, t);
  }
}

}  // namespace

void SumQMSlotRows(float* const* rows, int count, int t) {
  plat::CheckRange(t, 0, TQMStatePop::MaxSlot);
  if (count == 0) return;
  if (count < 0 || count > 8) throw plat::ERangeError("At most 8 rows are summed together");
  SumRows(rows, count, t);
}

void SumQMStateTotalsOf(TQMSingleYearWork& work, int t, int s, int firstAge, int lastAge, uint32_t states,
                        bool population) {
  TQMStatePop& pop = work.StatePop;
  plat::CheckRange(t, 1, pop.LastYear());
  plat::CheckRange(s, 0, TQMStatePop::MaxSex);
  const int K = pop.LastState();
  if ((states & ~(((2u << K) - 1) & ~1u)) != 0) throw plat::ERangeError("No such state to sum");
  // The rows of an age and sex lie side by side: their indexes are checked once, by States().
  const size_t stride = pop.RowStride();
  if (s == 0) {
    for (int x = firstAge; x <= lastAge; ++x) {
      float* const own = pop.States(x, t, s);
      const float* const men = pop.States(x, t, 1);
      const float* const women = pop.States(x, t, 2);
      for (int k = 1; k <= K; ++k)
        if ((states >> k & 1) && IsStateTotal(x, k)) own[k * stride] = men[k * stride] + women[k * stride];
      own[0] = men[0] + women[0];
    }
    return;
  }
  // The rows are summed sixteen at a time, taken age by age: rows of neighbouring ages are independent
  // sums, so with few states to a row of ages they still run side by side. Each row keeps its own order.
  // The states to sum, in order, once for the ages over 14 and once for the children (without their need).
  int adultStates[8], childStates[8], adultCount = 0, childCount = 0;
  for (int k = 1; k <= K; ++k)
    if (states >> k & 1) {
      adultStates[adultCount++] = k;
      if (IsStateTotal(0, k)) childStates[childCount++] = k;
    }
  // A pack of rows is summed as far as the last filled slot of its oldest age (QMLastFilledSlot): the
  // younger ages' rows take only zeros there.
  float* rows[16] = {};
  int count = 0, last = 0;
  for (int x = firstAge; x <= lastAge; ++x) {
    float* const own = pop.States(x, t, s);
    const bool child = !IsStateTotal(x, 3);
    const int* const ks = child ? childStates : adultStates;
    const int n = child ? childCount : adultCount;
    for (int i = 0; i < n; ++i) {
      rows[count++] = own + ks[i] * stride;
      last = QMLastFilledSlot(x, t);
      if (count == 16) {
        SumRowsPacked<4>(rows, last);
        count = 0;
      }
    }
  }
  if (count > 0) SumRows(rows, count, last);
  if (!population) return;
  // The population of each age: its state totals in state order. The ages' sums are independent, so they
  // are added state by state across the ages rather than one age's chain after another's.
  float total[TQMStatePop::MaxAge + 1];
  float* own[TQMStatePop::MaxAge + 1];
  for (int x = firstAge; x <= lastAge; ++x) {
    own[x] = pop.States(x, t, s);
    total[x] = 0;
  }
  for (int k = 1; k <= K; ++k) {
    // The children's need is no state total: state 3 counts from age 15.
    const int from = IsStateTotal(0, k) ? firstAge : std::max(firstAge, 15);
    for (int x = from; x <= lastAge; ++x) total[x] += own[x][k * stride];
  }
  for (int x = firstAge; x <= lastAge; ++x) own[x][0] = total[x];
}

void SumQMStateTotals(TQMSingleYearWork& work, int t, int s, int firstAge, int lastAge, int firstState,
                      int lastState) {
  plat::CheckRange(firstState, 1, work.StatePop.LastState());
  plat::CheckRange(lastState, 1, work.StatePop.LastState());
  uint32_t states = 0;
  for (int k = firstState; k <= lastState; ++k) states |= 1u << k;
  SumQMStateTotalsOf(work, t, s, firstAge, lastAge, states);
}

void SumQMStateTotals(TQMSingleYearWork& work, int t, int s) {
  SumQMStateTotals(work, t, s, 0, TQMStatePop::MaxAge, 1, work.StatePop.LastState());
}

// ---------------------------------------------------------------------------------------------------------
// Adjusted life expectancy

namespace {

// Life expectancy at birth of the life table built from the survival ratios sv[2..81] and the infant
// mortality q (per 1000 births), with the separation factor of infant deaths of the infant mortality imr
// (without AIDS deaths). Values held as 4-byte floats.
float RebuiltLifeExpectancy(const float (&sv)[82], float q, double imr, int c, bool table3) {
  float a0;
  if (q > 100)
    a0 = c == 1 ? (table3 ? 0.29f : 0.33f) : (table3 ? 0.31f : 0.35f);
  else if (c == 1)
    a0 = static_cast<float>(imr * 2.875 / 1000 + 0.0425);
  else
    a0 = static_cast<float>(imr * 3.0 / 1000 + (table3 ? 0.01 : 0.05));
  const float l0 = 100000;
  const float q0 = q / 1000;
  const float l1 = (1 - q0) * l0;
  const float d0 = q0 * l0;
  float L[81];
  L[0] = d0 * a0 + l1;
  for (int i = 1; i <= 80; ++i) L[i] = sv[i + 1] * L[i - 1];
  const float s = sv[81];
  float series = 0, power = 1;
  for (int k = 0; k <= 50; ++k) {
    series += power;
    power *= s;
  }
  float T = L[80] * series;
  for (int i = 79; i >= 0; --i) T += L[i];
  return T / l0;
}

}  // namespace

// The life table rebuilt from the year's survival ratios does not come back exactly to the life expectancy
// the projection was given: the interpolation between two columns, the separation factor of infant deaths
// and, most of all, the open group 80+ (a country's own life table carries the survival of its real
// population aged 79 and over, which the rebuilt table sums as a stationary group) move it by up to years
// in old populations. So the table is rebuilt twice, once with the mortality the life table sets and once
// with the AIDS deaths taken out and the mortality of ages 0-4 another module (child survival) put in its
// place, and the given life expectancy moves by the difference: by what those deaths do alone.
void ComputeQMAdjustedLE(int p, int t, TQMSingleYearWork& work) {
  TQMData& d = QMData(p);
  const bool table3 = d.LifeTableNum == 3;
  for (int c = 1; c <= 2; ++c) {
    float sv[82], base[82];
    for (int j = 1; j <= 81; ++j) base[j] = sv[j] = static_cast<float>(d.SurvRate(j, t, c));
    // The life table's own mortality of ages 0-4 where it was kept at this life expectancy; otherwise
    // what the projection holds (nothing else then changed it).
    const bool kept = d.TableMortality(0, t, c) == d.LE(t, c);
    if (kept)
      for (int j = 1; j <= 5; ++j) base[j] = static_cast<float>(d.TableMortality(j, t, c));
    const double baseIMR = kept ? d.TableMortality(6, t, c) : d.IMR(t, c);
    const float p0 = work.P(0, t, c);
    if (p0 != 0) sv[1] = static_cast<float>(sv[1] - work.QMAidsDeathsBySingleAge(0, c, t) / p0);
    // AIDS deaths at age j - 2 against the previous year's population of that age.
    for (int j = 3; j <= 79; ++j) {
      const float prev = work.P(j - 2, t - 1, c);
      if (prev != 0)
        sv[j] = static_cast<float>(sv[j] * (1 - work.QMAidsDeathsBySingleAge(j - 2, c, t) / prev));
    }
    float q = 0, baseQ = 0;
    const double births = d.Births(t, 0, c);
    if (births != 0) {
      q = static_cast<float>(d.IMR(t, c) + (d.ChildrenHIVtoAIDS(1, 1) / 100) * d.AIDSBirths(t, c) *
                                               (d.PercentInfantDeathsFromAIDS / 100) / (births / 1000));
      baseQ = static_cast<float>(baseIMR);
    }
    const float adjusted = RebuiltLifeExpectancy(sv, q, d.IMR(t, c), c, table3);
    const float given = RebuiltLifeExpectancy(base, baseQ, baseIMR, c, table3);
    d.AdjLE(t, c) = d.LE(t, c) + (double(adjusted) - given);
  }
}

// ---------------------------------------------------------------------------------------------------------
// The projection

namespace {

// Sets cells first..last of a row (its indexes checked once) to 0.
template <typename T>
void Clear(plat::ArrayRow<T> row, int first, int last) {
  for (int i = first; i <= last; ++i) row[i] = 0;
}

void PrepareResults(TQMData& d, int n) {
  // Years 1..101, every group and sex: the whole of each array.
  d.Births.Fill(0);
  d.Deaths.Fill(0);
  d.AIDSDeaths.Fill(0);
  Clear(d.AdultDeaths.Row(1, 101), 1, 101);
  for (int s = 0; s <= 2; ++s) Clear(d.ChildARTCalc.Row(1, 101, 4, s), 1, 101);
  for (int t = 1; t <= n; ++t) {
    for (int g = 0; g <= 17; ++g) {
      // Later years are results; their urban and rural cells too (the urban split refills them), so
      // sums of earlier calculations never accumulate in the all-ages cells.
      if (t > 1)
        for (int s = 0; s <= 2; ++s) Clear(d.Pop.Row(0, 2, g, t, s), 0, 2);
      Clear(d.HIV.Row(0, 2, g, t), 0, 2);
      Clear(d.AIDS.Row(0, 2, g, t), 0, 2);
    }
  }
}

// Fits or sets the fertility pattern of every year; false (after message 499) when the custom pattern
// cannot be fitted.
bool PrepareFertility(int p, const TQMData& d) {
  if (d.ASFRNum == -1) {
    if (!SetQMASFRFromCTASFR(p)) {
      plat::FpFlagsGuard keep;
      GBMessageDlg(GetStr(499), GetStr(475), GB_mkOk);
      return false;
    }
  } else if (d.ASFRNum != 0) {
    SetQMASFRFromModelPattern(p);
  }
  return true;
}

void SplitWithSurvival(int p, TQMSingleYearWork& w, int s) {
  w.SingleBuf.Fill(0);
  QMBeersSplitWithSurvival(p, w.GroupBuf, w.SingleBuf, s);
}

void FirstYearPopulation(int p, TQMData& d, TQMSingleYearWork& w) {
  for (int s = 1; s <= 2; ++s) {
    if (d.UseFYrSingleAges) {
      for (int x = 0; x <= 80; ++x) w.SingleBuf[x] = d.BigPop(x, 1, s, 0);
    } else {
      for (int g = 0; g <= 17; ++g) w.GroupBuf[g] = d.Pop(g, 1, s, 0);
      w.SingleBuf.Fill(0);
      QMBeersSplitPopulation(p, w.GroupBuf, w.SingleBuf, s);
    }
    for (int x = 0; x <= 80; ++x) {
      const float v = static_cast<float>(w.SingleBuf[x]);
      w.StatePop(x, 1, s, 1, 1) = v;
      w.P(x, 1, s) = v;
    }
  }
}

void Migrants(int p, TQMData& d, TQMSingleYearWork& w, int n) {
  for (int t = 1; t <= n; ++t) {
    for (int g = 1; g <= 17; ++g)
      for (int s = 1; s <= 2; ++s) d.MigrRate(g, t, s) = d.MigrRate(0, t, s) * d.MigrAgeDist(g, t, s) / 100;
    for (int g = 0; g <= 17; ++g) d.MigrRate(g, t, 0) = d.MigrRate(g, t, 1) + d.MigrRate(g, t, 2);
  }
  for (int t = 1; t <= n; ++t) {
    for (int s = 1; s <= 2; ++s) {
      for (int g = 0; g <= 17; ++g) w.GroupBuf[g] = d.MigrRate(g, t, s);
      SplitWithSurvival(p, w, s);
      for (int x = 0; x <= 80; ++x) w.M(x, t, s) = static_cast<float>(w.SingleBuf[x]);
    }
  }
}

// Births of year 1 from the first year's women, and the deaths of year 1.
void FirstYearEvents(int p, TQMData& d, TQMSingleYearWork& w) {
  for (int g = 0; g <= 10; ++g) d.Births(1, g, 0) = 0;
  const float m = MaleShare(d, 1);
  for (int x = 15; x <= 49; ++x) {
    const int g = GroupOf(x);
    double b = 0;
    if (d.ASFR(1, 0) != 0) b = d.TFR[1] * w.P(x, 1, 2) * d.ASFR(1, g) / d.ASFR(1, 0) / 5;
    d.Births(1, 0, 0) += b;
    d.Births(1, 0, 1) += m * b;
    d.Births(1, 0, 2) += (1 - m) * b;
    d.Births(1, g, 0) += b;
  }
  d.PerinatalTransmission[1] = d.ProbMToCTransHIVData[1];

  // Deaths of the people there at the start of the year: net migrants count whole, as in the later years.
  for (int s = 2; s >= 1; --s) {
    for (int x = 1; x <= 79; ++x) {
      const double D = double(w.P(x - 1, 1, s)) * (1 - GetQMSurvRateAtAge(p, 1, s, x));
      w.QMDeathsBySingleAge(x, s, 1) = D;
      d.Deaths(1, GroupOf(x), s) += D;
      d.Deaths(1, 0, s) += D;
      if (x >= 15 && x <= 49) d.AdultDeaths[1] += D;
    }
    double D = (double(w.P(79, 1, s)) + w.P(80, 1, s)) * (1 - GetQMSurvRateAtAge(p, 1, s, 80));
    w.QMDeathsBySingleAge(80, s, 1) = D;
    d.Deaths(1, 17, s) += D;
    d.Deaths(1, 0, s) += D;
    D = (d.Births(1, 0, s) + w.M(0, 1, s)) * (1 - GetQMSurvRateAtAge(p, 1, s, 0));
    w.QMDeathsBySingleAge(0, s, 1) = D;
    d.Deaths(1, 1, s) += D;
    d.Deaths(1, 0, s) += D;
  }
  for (int g = 0; g <= 17; ++g) d.Deaths(1, g, 0) = d.Deaths(1, g, 1) + d.Deaths(1, g, 2);

  d.AdjLE(1, 1) = d.LE(1, 1);
  d.AdjLE(1, 2) = d.LE(1, 2);
  const double total = d.Pop(0, 1, 0, 0);
  // An empty first year has no mean life expectancy; 0 rather than a division that ends the calculation.
  d.AdjLE(1, 0) = total != 0 ? (d.Pop(0, 1, 1, 0) * d.LE(1, 1) + d.Pop(0, 1, 2, 0) * d.LE(1, 2)) / total : 0;
}

// dst[slot] = src[slot - 1] f (with src80: (src[slot - 1] + src80[slot - 1]) f) for slots 2..t, four slots
// to a vector. The rows are short, so the slots after the last whole block are done as one more block
// ending at slot t, which works some slots out again: the same operations on the same values, so the
// same results. The rows lie in the two planes of different years: they never overlap.
void AgeRow(float* dst, const float* src, const float* src80, float f, int t) {
  if (t < 5) {
    for (int slot = 2; slot <= t; ++slot)
      dst[slot] = (src80 != nullptr ? src[slot - 1] + src80[slot - 1] : src[slot - 1]) * f;
    return;
  }
  const __m128 factor = _mm_set1_ps(f);
  auto block = [&](int slot) {
    __m128 v = _mm_loadu_ps(src + slot - 1);
    if (src80 != nullptr) v = _mm_add_ps(v, _mm_loadu_ps(src80 + slot - 1));
    _mm_storeu_ps(dst + slot, _mm_mul_ps(v, factor));
  };
  int slot = 2;
  for (; slot + 3 <= t; slot += 4) block(slot);
  if (slot <= t) block(t - 3);
}

// Adds slots 1..last of rows[i] to sums[i] for every i < N, each sum in slot order: two rows to a vector,
// one to a lane, four slots loaded at a time (an odd row out is paired with itself, its second lane left).
template <int N>
void AddSlotRows(const TQMStatePop& pop, double (&sums)[N], const float* const (&rows)[N], int last) {
  plat::CheckRange(last, 0, pop.LastSlot());
  constexpr int pairs = (N + 1) / 2;
  __m128d sum[pairs];
  for (int i = 0; i < pairs; ++i) sum[i] = _mm_set_pd(sums[std::min(2 * i + 1, N - 1)], sums[2 * i]);
  int d = 1;
  for (; d + 3 <= last; d += 4)
    for (int i = 0; i < pairs; ++i) {
      __m128d cells[4];
      QMPairLanes4(rows[2 * i] + d, rows[std::min(2 * i + 1, N - 1)] + d, cells);
      for (const __m128d& c : cells) sum[i] = _mm_add_pd(sum[i], c);
    }
  for (; d <= last; ++d)
    for (int i = 0; i < pairs; ++i)
      sum[i] = _mm_add_pd(sum[i], QMPairLanes(rows[2 * i] + d, rows[std::min(2 * i + 1, N - 1)] + d));
  for (int i = 0; i < pairs; ++i) {
    alignas(16) double lanes[2];
    _mm_store_pd(lanes, sum[i]);
    sums[2 * i] = lanes[0];
    if (2 * i + 1 < N) sums[2 * i + 1] = lanes[1];
  }
}

// Survivors and migrants of year t: every state and slot moves up one year of age and one slot.
void SurviveYear(int p, TQMData& d, TQMSingleYearWork& w, int t, int s) {
  for (int x = 1; x <= 80; ++x) {
    const double S = GetQMSurvRateAtAge(p, t, s, x);
    double Mx, B;
    if (x < 80) {
      Mx = (double(w.M(x - 1, t, s)) + w.M(x, t, s)) / 2;
      B = w.P(x - 1, t - 1, s);
    } else {
      // The open group takes the migrants aged 80+ whole and is fed from 79 and 80+.
      Mx = w.M(80, t, s);
      B = double(w.P(79, t - 1, s)) + w.P(80, t - 1, s);
    }
    // The cohort's survivors and the net migrants, whole, make up the age (B S + Mx): the deaths are those
    // of the cohort, so births, deaths and migration add up to the change of the population.
    const double D = B * (1 - S);
    w.QMDeathsBySingleAge(x, s, t) = D;
    d.Deaths(t, GroupOf(x), s) += D;
    if (x >= 15 && x <= 49) d.AdultDeaths[t] += D;
    // Net migrants join every state and slot in proportion to its size; an empty cohort (also an empty
    // open group) takes none.
    const double r = B != 0 ? Mx / B : 0;
    const float f = static_cast<float>(S + r);
    // The rows of every state of the age, and of the cohort a year younger last year (indexes checked once).
    const int K = w.StatePop.LastState();
    const TQMStateRows<float> dst = w.StatePop.Rows(x, t, s, K), src = w.StatePop.Rows(x - 1, t - 1, s, K);
    if (x < 80) {
      // Only the slots that can hold anyone (QMLastFilledSlot): the rest of the row lies in the storage of
      // year t - 2, where the same age held zeros there too. A factor that is not finite would make NaN of
      // those zeros and raise the invalid-operation flag: then the whole row is worked as before.
      const int last = std::isfinite(f) ? QMLastFilledSlot(x, t) : t;
      for (int k = 1; k <= K; ++k) AgeRow(dst[k], src[k], nullptr, f, last);
    } else {
      const TQMStateRows<float> src80 = w.StatePop.Rows(80, t - 1, s, K);
      for (int k = 1; k <= K; ++k) AgeRow(dst[k], src[k], src80[k], f, t);
    }
  }
}

// Births of year t from the women of ages 15-49 over every state and slot, and the newborn cohort.
void BirthsOfYear(int p, TQMData& d, TQMSingleYearWork& w, int t) {
  // The women of each age, over every state and slot in that order: seven ages five years apart at a
  // time, their sums side by side.
  double W[50];
  for (int j = 15; j <= 19; ++j) {
    double sums[7] = {};
    const int last = QMLastFilledSlot(j + 30, t);  // the oldest of the seven ages
    for (int k = 1; k <= w.StatePop.LastState(); ++k) {
      const float* const rows[7] = {w.StatePop.Row(j, t, 2, k),      w.StatePop.Row(j + 5, t, 2, k),
                                    w.StatePop.Row(j + 10, t, 2, k), w.StatePop.Row(j + 15, t, 2, k),
                                    w.StatePop.Row(j + 20, t, 2, k), w.StatePop.Row(j + 25, t, 2, k),
                                    w.StatePop.Row(j + 30, t, 2, k)};
      AddSlotRows(w.StatePop, sums, rows, last);
    }
    for (int i = 0; i < 7; ++i) W[j + 5 * i] = sums[i];
  }
  const float m = MaleShare(d, t);
  for (int s = 2; s >= 1; --s) {
    if (s == 2) {
      for (int g = 0; g <= 10; ++g) d.Births(t, g, 0) = 0;
      for (int x = 15; x <= 49; ++x) {
        const int g = GroupOf(x);
        double b = 0;
        if (d.ASFR(t, 0) != 0) b = d.TFR[t] * W[x] * d.ASFR(t, g) / d.ASFR(t, 0) / 5;
        d.Births(t, 0, 0) += b;
        d.Births(t, g, 0) += b;
      }
    }
    d.Births(t, 0, s) = d.Births(t, 0, 0) * (s == 1 ? m : 1 - m);
    const double S0 = GetQMSurvRateAtAge(p, t, s, 0);
    const double N = d.Births(t, 0, s) + w.M(0, t, s);
    const double D = N * (1 - S0);
    w.QMDeathsBySingleAge(0, s, t) = D;
    d.Deaths(t, 1, s) += D;
    w.StatePop(0, t, s, 1, 1) = static_cast<float>(N * S0);
  }
}

void PopulationByGroup(TQMData& d, TQMSingleYearWork& w, int t) {
  for (int s = 1; s <= 2; ++s) {
    // Each group's sum in a local: its ages in the same order from 0 as when added up in the array, without
    // a store and reload of the cell between one age and the next.
    double pop[18] = {};
    for (int x = 0; x <= 80; ++x) pop[GroupOf(x)] += w.P(x, t, s);
    // Large net emigration can leave a group negative: shown as 0 (the single ages keep their values).
    for (int g = 0; g <= 17; ++g) d.Pop(g, t, s, 0) = pop[g] >= 0 ? pop[g] : 0;
  }
}

// A population that fell below 0 (more people died or left than there were, as with a life expectancy no
// table reaches) is no result: the calculation stops in that year, naming the age and sex that fell
// furthest (a deficit of women shows in the births too, but less).
void CheckPopulationNotNegative(TQMSingleYearWork& w, int t) {
  float lowest = 0;
  int age = 0, sex = 0;
  for (int s = 1; s <= 2; ++s)
    for (int x = 0; x <= 80; ++x)
      if (w.P(x, t, s) < lowest) {
        lowest = w.P(x, t, s);
        age = x;
        sex = s;
      }
  if (sex != 0)
    throw plat::ECalcError(GetStr(500), QMNegativePopulationText(std::to_string(age), sex, lowest));
}

void FinishResults(TQMData& d, TQMSingleYearWork& w, int n) {
  // Year by year: the kept totals of the working population lie year after year, so each year's are read
  // together (taken age by age within the year, every read of the loop the other way missed the cache).
  for (int t = 1; t <= n; ++t) {
    for (int x = 0; x <= 80; ++x) {
      d.BigPop(x, t, 1, 0) = w.P(x, t, 1);
      d.BigPop(x, t, 2, 0) = w.P(x, t, 2);
      d.BigPop(x, t, 0, 0) = double(w.P(x, t, 1)) + w.P(x, t, 2);
    }
  }
  // Year by year along the rows of each age and sex, their indexes checked once.
  for (int s = 1; s <= 2; ++s)
    for (int x = 0; x <= 80; ++x) {
      const auto deaths = d.DeathsByAge.Row(1, n, x, s), aids = d.AidsDeathsByAge.Row(1, n, x, s);
      const auto allFrom = std::as_const(w.QMDeathsBySingleAge).Row(1, n, x, s);
      const auto aidsFrom = std::as_const(w.QMAidsDeathsBySingleAge).Row(1, n, x, s);
      for (int t = 1; t <= n; ++t) {
        deaths[t] = allFrom[t];
        aids[t] = aidsFrom[t];
      }
    }
}

// The work storage of the calculations of this thread, kept from one to the next.
thread_local std::unique_ptr<TQMSingleYearWork> KeptWork;

void Progress0() {
  QMCalcProgress = 0;
  plat::FpFlagsGuard keep;
  SetStatusBarProgress(0);
}

}  // namespace

TQMSingleYearWork& QMSingleYearWork(int lastState, int lastYear) {
  if (!KeptWork)
    KeptWork = std::make_unique<TQMSingleYearWork>(lastState, lastYear);
  else
    KeptWork->Reset(lastState, lastYear);
  return *KeptWork;
}

std::string QMNegativePopulationText(const std::string& age, int s, double value) {
  return GetStr(5004) + " " + GetStr(192) + " " + age + ", " + GetStr(s == 1 ? 313 : 314) + ": " +
         plat::FormatFixed(value, 0, 2);
}

size_t QMSingleYearWorkBytes() {
  return KeptWork ? KeptWork->Bytes() : 0;
}

bool QMProjectSingleYear(int p) {
  TQMData& d = QMData(p);
  const int n = d.FinalIndex;
  plat::ClearFpFaults();
  QMCalcYearIndex = 1;
  // Without the HIV part the HIV states are not made at all. The work storage of the calculation before
  // serves again, all zero and sized for this one.
  // The step and what it sums itself, taken together once for the whole calculation.
  const TQMHIVYearStep hivStep = QMHIVYearStep;
  const uint32_t stepSums = QMHIVStepSums;
  const bool hiv = QMAIDSModuleActive(p) && hivStep != nullptr;
  TQMSingleYearWork& w = QMSingleYearWork(hiv ? TQMStatePop::MaxState : 1, std::max(n, 1));
  w.StatePop.BeginYear(1);

  PrepareResults(d, n);
  if (!PrepareFertility(p, d)) return false;
  if (!QMCSModuleActive()) {
    uint8_t ok = 0;
    InterpolateQMLifeTables(p, n, ok);
    // Without the model life table there are no survival ratios to project with.
    if (!ok) throw plat::ECalcError(GetStr(500));
  }
  FirstYearPopulation(p, d, w);
  Migrants(p, d, w, n);
  FirstYearEvents(p, d, w);
  plat::CheckFpFaults(GetStr(500));
  // The first year's single ages as entered, or split from age groups of which one is below 0 (the split
  // of groups of 0 or more keeps every age at 0 or more).
  CheckPopulationNotNegative(w, 1);

  for (int t = 2; t <= n; ++t) {
    QMCalcYearIndex = t;
    w.StatePop.BeginYear(t);
    SurviveYear(p, d, w, t, 2);
    SurviveYear(p, d, w, t, 1);
    BirthsOfYear(p, d, w, t);
    if (hiv && stepSums != 0) {
      // The step sums these adult totals again after changing them, and the both-sexes totals: summing
      // them here as well would be work thrown away.
      const uint32_t everyState = (2u << w.StatePop.LastState()) - 2;
      for (int s : {2, 1}) {
        SumQMStateTotalsOf(w, t, s, 0, 14, everyState);
        // The adults' population too is the step's to sum, once their totals are.
        SumQMStateTotalsOf(w, t, s, 15, TQMStatePop::MaxAge, everyState & ~stepSums, false);
      }
    } else {
      for (int s : {2, 1, 0}) SumQMStateTotals(w, t, s);
    }
    if (hiv) hivStep(p, t, w);
    CheckPopulationNotNegative(w, t);
    PopulationByGroup(d, w, t);
    SumQMYearTotals(p, t);
    ShowProgress(t, n);
    ComputeQMAdjustedLE(p, t, w);
    plat::CheckFpFaults(GetStr(500));
  }

  FinishResults(d, w, n);
  if (d.Pop(0, 1, 1, 1) != 0 && d.Pop(0, 1, 2, 1) != 0) {
    ProjectQMUrbanTotals(p);
    ProjectQMUrbanAgeGroups(p);
    SplitQMUrbanSingleAges(p);
    plat::CheckFpFaults(GetStr(500));
  }
  Progress0();
  QMCalcYearIndex = 0;
  return true;
}
