// The working population of the single-year projection: the two years it holds, the totals it keeps of the
// years before, the states it has without the HIV part, and the totals step.

#include <gtest/gtest.h>

#include "modules/demography/engine/single_year_projection.h"
#include "platform/core/errors.h"

namespace {

TEST(StatePop, HoldsTwoYearsWholeAndTheTotalsOfTheEarlierOnes) {
  TQMStatePop pop;
  EXPECT_THROW(pop(30, 1, 1, 1, 1), plat::ERangeError);  // no year begun
  pop.BeginYear(1);
  pop(30, 1, 1, 1, 1) = 7;
  pop(30, 1, 1, 0, 0) = 7;
  pop.BeginYear(2);
  pop(31, 2, 2, 4, 2) = 5;
  EXPECT_EQ(pop(30, 1, 1, 1, 1), 7);  // the year before stays whole
  pop.BeginYear(3);
  // Year 1 keeps its totals only; its storage now serves year 3, its slots 0 and 1 cleared.
  EXPECT_EQ(pop.Total(30, 1, 1, 0), 7);
  EXPECT_EQ(pop(30, 1, 1, 0, 0), 7);
  EXPECT_THROW(pop(30, 1, 1, 1, 1), plat::ERangeError);
  EXPECT_THROW(pop.Row(30, 1, 1, 1), plat::ERangeError);
  EXPECT_EQ(pop(30, 3, 1, 1, 1), 0);
  EXPECT_EQ(pop(30, 3, 1, 0, 0), 0);
  EXPECT_EQ(pop(31, 2, 2, 4, 2), 5);
  // Years are begun forward only, and a later year is not reached before it is begun.
  EXPECT_THROW(pop.BeginYear(3), plat::ERangeError);
  EXPECT_THROW(pop(30, 4, 1, 1, 1), plat::ERangeError);
  // After a gap both years start empty; what was held is kept as totals.
  pop(31, 3, 2, 4, 0) = 9;
  pop.BeginYear(6);
  EXPECT_EQ(pop.Total(31, 3, 2, 4), 9);
  EXPECT_EQ(pop.Total(31, 5, 2, 4), 0);
  EXPECT_THROW(pop.Row(31, 5, 2, 4), plat::ERangeError);
  EXPECT_EQ(pop.Total(31, 6, 2, 4), 0);
}

TEST(StatePop, WithoutTheHIVPartOnlyThePopulationAndStateOneExist) {
  TQMStatePop pop(1);
  pop.BeginYear(1);
  EXPECT_NO_THROW(pop.Row(80, 1, 2, 1));
  EXPECT_THROW(pop.Row(80, 1, 2, 2), plat::ERangeError);
  EXPECT_THROW(TQMStatePop(8), plat::ERangeError);
  EXPECT_LT(TQMStatePop(1).Bytes() * 3, TQMStatePop().Bytes());
}

TEST(StatePop, IsSizedByTheSpanAndStartsEmptyAgainWhenReset) {
  // Ten years: rows of slots 0..15 (the children's steps read up to slot 15), years 1..10.
  TQMStatePop pop(7, 10);
  EXPECT_EQ(pop.LastSlot(), 15);
  EXPECT_EQ(TQMStatePop(7, 60).LastSlot(), 61);
  EXPECT_EQ(TQMStatePop(7, 101).LastSlot(), 101);
  EXPECT_LT(pop.Bytes() * 5, TQMStatePop().Bytes());
  pop.BeginYear(10);
  EXPECT_THROW(pop(30, 10, 1, 2, 16), plat::ERangeError);
  pop(30, 10, 1, 2, 15) = 4;
  EXPECT_THROW(pop.BeginYear(11), plat::ERangeError);

  // Reset as another projection: larger, without the HIV states, every cell 0, no year begun.
  pop.Reset(1, 50);
  EXPECT_EQ(pop.LastState(), 1);
  EXPECT_EQ(pop.LastSlot(), 51);
  EXPECT_THROW(pop(30, 10, 1, 1, 1), plat::ERangeError);
  pop.BeginYear(10);
  EXPECT_THROW(pop.Row(30, 10, 1, 2), plat::ERangeError);
  for (int slot = 0; slot <= 51; ++slot) EXPECT_EQ(pop(30, 10, 1, 1, slot), 0) << slot;
  pop(30, 10, 1, 1, 3) = 9;
  pop.Reset(7, 10);
  pop.BeginYear(10);
  for (int k = 0; k <= 7; ++k)
    for (int slot = 0; slot <= 15; ++slot) EXPECT_EQ(pop(30, 10, 1, k, slot), 0) << k << " " << slot;
}

TEST(StatePop, TotalsOfBothSexesAreTheSumsOfTheSexesAndLeaveTheChildrensNeed) {
  TQMSingleYearWork w;
  const int t = 4;
  w.StatePop.BeginYear(t);
  TQMStatePop& pop = w.StatePop;
  for (int s = 1; s <= 2; ++s) {
    pop(3, t, s, 1, 4) = 100.0f * s;
    pop(3, t, s, 2, 2) = 10;
    pop(30, t, s, 3, 1) = 5;
    pop(30, t, s, 3, 2) = 6;
  }
  // The child treatment step's need of age 3, by sex and both sexes.
  pop(3, t, 1, 3, 0) = 2;
  pop(3, t, 2, 3, 0) = 3;
  pop(3, t, 0, 3, 0) = 5;
  for (int s : {2, 1, 0}) SumQMStateTotals(w, t, s);
  EXPECT_EQ(pop(3, t, 1, 3, 0), 2);
  EXPECT_EQ(pop(3, t, 2, 3, 0), 3);
  EXPECT_EQ(pop(3, t, 0, 3, 0), 5);
  EXPECT_EQ(w.P(3, t, 1), 110);  // the need is no part of the population
  EXPECT_EQ(w.P(3, t, 0), 320);
  EXPECT_EQ(pop(3, t, 0, 1, 0), 300);
  EXPECT_EQ(pop(30, t, 0, 3, 0), 22);
  EXPECT_EQ(w.P(30, t, 0), 22);

  // Only what changed: the other totals stand.
  pop(30, t, 1, 3, 2) = 16;
  pop(30, t, 1, 1, 1) = 1000;  // not summed again below
  SumQMStateTotals(w, t, 1, 30, 30, 3, 3);
  EXPECT_EQ(pop(30, t, 1, 3, 0), 21);
  EXPECT_EQ(pop(30, t, 1, 1, 0), 0);
  EXPECT_EQ(w.P(30, t, 1), 21);
  // A step that sums its states again later may leave the population as it stands.
  pop(30, t, 1, 3, 2) = 26;
  SumQMStateTotalsOf(w, t, 1, 30, 30, 1u << 3, false);
  EXPECT_EQ(pop(30, t, 1, 3, 0), 31);
  EXPECT_EQ(w.P(30, t, 1), 21);
}

// Rows are summed several at a time; each must still be the float sum of its own slots in slot order,
// whatever the number of rows and slots (the slots after the last whole block of four, fewer than four
// slots, a group of rows filled up). The cells are chosen so that another order or another row's cells
// give another sum.
TEST(StatePop, EveryRowSumTakesItsOwnSlotsInOrder) {
  constexpr int MaxRows = 8, MaxSlots = 13;
  float cells[MaxRows][MaxSlots + 1];
  for (int count = 1; count <= MaxRows; ++count)
    for (int t = 0; t <= MaxSlots; ++t) {
      float* rows[MaxRows];
      for (int i = 0; i < count; ++i) {
        rows[i] = cells[i];
        cells[i][0] = -1;
        for (int d = 1; d <= MaxSlots; ++d)
          cells[i][d] = d % 3 == 1   ? 1e8f * float(i + 1)
                        : d % 3 == 2 ? 3.0f + float(i)
                                     : -1e8f * float(i + 1);
      }
      SumQMSlotRows(rows, count, t);
      for (int i = 0; i < count; ++i) {
        float expected = 0;
        for (int d = 1; d <= t; ++d) expected += cells[i][d];
        EXPECT_EQ(cells[i][0], expected) << "rows " << count << ", slots " << t << ", row " << i;
      }
    }
  float* nine[9] = {};
  EXPECT_THROW(SumQMSlotRows(nine, 9, 1), plat::ERangeError);
}

}  // namespace
