// Model life tables (reading, interpolation, the five-year ratios), year totals, first-time-point events
// and the urban-rural split.

#include "modules/demography/engine/life_tables.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine_fixture.h"
#include "framework/dialogs.h"
#include "framework/presenters.h"
#include "modules/demography/engine/urban_rural.h"
#include "platform/core/errors.h"
#include "platform/core/fpu.h"

namespace {

using enginetest::EngineTest;

// A table whose column c holds c + row / 100 in rows 1..81, c / 100 in row 82 and c / 1000 in row 83,
// under life expectancies 20 + 5c (men) and 22 + 5c (women): the interpolated "column position" v of a life
// expectancy shows directly in every row.
class Interpolation : public EngineTest {
protected:
  void SetUp() override {
    EngineTest::SetUp();
    ASSERT_TRUE(CreateQMData(1));
    d = &QMData(1);
    d->LifeTableNum = 5;
    WriteLifeTable("UNGen", 10, [](int c, int row, int sex) {
      if (row == 0) return 20.0 + 5 * c + (sex == 2 ? 2 : 0);
      if (row == 82) return c / 100.0;
      if (row == 83) return c / 1000.0;
      return c + row / 100.0;
    });
  }
  TQMData* d = nullptr;
};

TEST_F(Interpolation, AtBelowAboveAndBetweenColumns) {
  struct Case {
    double le, column;
  };
  const Case cases[] = {
      {45, 5},      // exactly column 5
      {47.5, 5.5},  // halfway between 5 and 6
      {25, 1},      // exactly the first column
      {70, 10},     // exactly the last column
      {20, 0},      // below the first column: columns 1 and 2 extrapolated
      {80, 12},     // above the last column: columns 9 and 10 extrapolated
  };
  const int years = static_cast<int>(std::size(cases));
  for (int t = 1; t <= years; ++t) d->LE(t, 1) = cases[t - 1].le;
  uint8_t ok = 9;
  InterpolateQMLifeTables(1, years, ok);
  EXPECT_EQ(ok, 1);
  for (int t = 1; t <= years; ++t) {
    const double v = cases[t - 1].column;
    for (int j : {1, 2, 40, 81})
      EXPECT_EQ(d->SurvRate(j, t, 1), static_cast<float>(v + j / 100.0))
          << "LE " << cases[t - 1].le << " j " << j;
    EXPECT_NEAR(d->IMR(t, 1), v * 10, 1e-4);
    EXPECT_NEAR(d->CMR(t, 1), v, 1e-5);
    EXPECT_EQ(d->SurvRate(0, t, 1), 0);   // index 0 is not written
    EXPECT_EQ(d->SurvRate(82, t, 1), 0);  // nor 82 and 83
  }
}

TEST_F(Interpolation, ZeroLifeExpectancyAndBothSexesMortality) {
  d->LE(1, 1) = 45;  // column 5
  d->LE(1, 2) = 57;  // column 7 for women
  d->LE(2, 1) = 45;
  d->LE(2, 2) = 0;
  d->SurvRate(3, 2, 2) = 0.5;  // overwritten with 0
  d->SexBirthRatio[1] = 105;
  d->SexBirthRatio[2] = 105;
  uint8_t ok = 0;
  InterpolateQMLifeTables(1, 2, ok);
  ASSERT_EQ(ok, 1);
  const double m = static_cast<float>(105.0 / 205.0);
  EXPECT_NEAR(d->IMR(1, 0), 50 * m + 70 * (1 - m), 1e-4);
  EXPECT_NEAR(d->CMR(1, 0), 5 * m + 7 * (1 - m), 1e-5);
  for (int j = 1; j <= 81; ++j) EXPECT_EQ(d->SurvRate(j, 2, 2), 0);
  EXPECT_EQ(d->IMR(2, 2), 0);
  EXPECT_EQ(d->CMR(2, 2), 0);
  EXPECT_NEAR(d->IMR(2, 0), 50 * m, 1e-4);
}

// Mortality given in place of the table's (an aggregate carries so the mortality of the projections it adds
// up) serves each year and sex whose life expectancy is still the one it was given with, to the hundredth
// the data file keeps; one changed since follows the table again, and the both-sexes rates then the sexes'.
TEST_F(Interpolation, GivenMortalityServesWhileItsLifeExpectancyStays) {
  ASSERT_TRUE(d->SingleYearProjection);
  d->MortalityGiven = true;
  for (int t = 1; t <= 2; ++t) {
    d->SexBirthRatio[t] = 105;
    for (int s = 1; s <= 2; ++s) {
      d->LE(t, s) = s == 1 ? 45 : 47;  // column 5 of the table
      d->GivenMortality(0, t, s) = d->LE(t, s);
      for (int j = 1; j <= 81; ++j) d->GivenMortality(j, t, s) = 0.5 + j / 1000.0 + s / 10000.0;
    }
    for (int s = 0; s <= 2; ++s) {
      d->GivenMortality(82, t, s) = 30 + s;
      d->GivenMortality(83, t, s) = 40 + s;
    }
  }
  d->LE(1, 1) = 45.004;  // the same to the hundredth
  d->LE(2, 2) = 57;      // changed since: column 7
  uint8_t ok = 0;
  InterpolateQMLifeTables(1, 2, ok);
  ASSERT_EQ(ok, 1);
  for (int j : {1, 5, 40, 81}) {
    EXPECT_EQ(d->SurvRate(j, 1, 1), 0.5 + j / 1000.0 + 0.0001) << j;
    EXPECT_EQ(d->SurvRate(j, 1, 2), 0.5 + j / 1000.0 + 0.0002) << j;
    EXPECT_EQ(d->SurvRate(j, 2, 1), 0.5 + j / 1000.0 + 0.0001) << j;
    EXPECT_EQ(d->SurvRate(j, 2, 2), static_cast<float>(7 + j / 100.0)) << j;
  }
  EXPECT_EQ(d->IMR(1, 0), 30);
  EXPECT_EQ(d->CMR(1, 2), 42);
  EXPECT_EQ(d->IMR(2, 1), 31);
  EXPECT_NEAR(d->IMR(2, 2), 70, 1e-4);
  const double m = static_cast<float>(105.0 / 205.0);
  EXPECT_NEAR(d->IMR(2, 0), 31 * m + 70 * (1 - m), 1e-4);
  EXPECT_NEAR(d->CMR(2, 0), 41 * m + 7 * (1 - m), 1e-4);

  // Not given (and never in five-year steps): the table's.
  d->MortalityGiven = false;
  InterpolateQMLifeTables(1, 1, ok);
  EXPECT_NEAR(d->SurvRate(40, 1, 1), 5.4008, 1e-5);
}

TEST_F(Interpolation, EqualColumnsUseTheLowerColumn) {
  WriteLifeTable("UNGen", 10, [](int c, int row, int) {
    if (row == 0) return c == 1 ? 30.0 : 20.0 + 5 * c;  // columns 1 and 2 both at 30
    return c + row / 100.0;
  });
  d->LE(1, 1) = 27;
  uint8_t ok = 0;
  InterpolateQMLifeTables(1, 1, ok);
  ASSERT_EQ(ok, 1);
  EXPECT_EQ(d->SurvRate(10, 1, 1), static_cast<float>(1.10));
}

TEST_F(Interpolation, FamiliesOneToFourReadThirteenColumns) {
  d->LifeTableNum = 1;
  WriteLifeTable("CDWest", 13, [](int c, int row, int) { return row == 0 ? 20.0 + 5 * c : c + row / 100.0; });
  d->LE(1, 1) = 90;  // above column 13 (85): columns 12 and 13, w = 2
  uint8_t ok = 0;
  InterpolateQMLifeTables(1, 1, ok);
  ASSERT_EQ(ok, 1);
  EXPECT_EQ(d->SurvRate(1, 1, 1), static_cast<float>(14.01));

  // A file of 13 numbers per row read as a 10-column family shifts every row after the first.
  d->LifeTableNum = 5;
  WriteLifeTable("UNGen", 13, [](int c, int row, int) { return row * 100.0 + c; });
  TQMLifeTable table;
  int columns = 0;
  ASSERT_TRUE(ReadQMModelLifeTable(1, table, columns));
  EXPECT_EQ(columns, 10);
  EXPECT_EQ(table(10, 0, 1), 10);
  EXPECT_EQ(table(1, 1, 1), 11);   // the rest of row 0
  EXPECT_EQ(table(4, 1, 1), 101);  // then row 1
}

TEST_F(Interpolation, MissingFileShowsMessage485AndChangesNothing) {
  d->LifeTableNum = 6;  // "UNLa": not written
  d->LE(1, 1) = 50;
  d->SurvRate(5, 1, 1) = 0.25;
  d->IMR(1, 1) = 33;
  GB_TScriptedPresenter presenter([](const std::string& s) { ADD_FAILURE() << s; });
  presenter.Expect("#485", GB_ButtonFirst, false, "#475");
  GB_TScopedPresenter scope(presenter);
  uint8_t ok = 9;
  InterpolateQMLifeTables(1, 1, ok);
  EXPECT_EQ(ok, 0);
  EXPECT_EQ(d->SurvRate(5, 1, 1), 0.25);
  EXPECT_EQ(d->IMR(1, 1), 33);
  EXPECT_TRUE(presenter.Satisfied()) << presenter.Report();
}

TEST_F(Interpolation, MalformedNumberRaisesTheInputError) {
  folders_.Root().WriteFile("program/qm/UNGen.M", "25 30 abc\r\n");
  d->LE(1, 1) = 50;
  uint8_t ok = 0;
  EXPECT_THROW(InterpolateQMLifeTables(1, 1, ok), plat::EInOutError);
}

TEST(FiveYearSurvival, ConstantSingleYearRatiosGiveTheirFifthPower) {
  const double s = 0.97;
  plat::Array<double> sv(1, 81, s), out(1, 18);
  QMDeriveFiveYearSurvival(sv, out);
  EXPECT_NEAR(out[1], (s + s * s + std::pow(s, 3) + std::pow(s, 4) + std::pow(s, 5)) / 5, 1e-12);
  for (int g = 2; g <= 17; ++g) EXPECT_NEAR(out[g], std::pow(s, 5), 1e-12) << g;
  EXPECT_NEAR(out[18], std::pow(s, 5) * (1 - std::pow(s, 46)) / (1 - std::pow(s, 51)), 1e-12);

  // A table without survivors gives zero ratios, not a division by zero.
  plat::ClearFpFaults();
  plat::Array<double> zero(1, 81, 0.0);
  QMDeriveFiveYearSurvival(zero, out);
  for (int g = 1; g <= 18; ++g) EXPECT_EQ(out[g], 0);
  EXPECT_FALSE(plat::FpFaultRaised());
}

class LawTables : public EngineTest {};

TEST_F(LawTables, FiveYearModeHoldsTheRatiosOfTheSingleYearTable) {
  WriteLawLifeTable();
  TQMData& d = MakeProjection(1, 1980, 2100);
  ASSERT_FALSE(d.SingleYearProjection);
  d.LE(3, 2) = 71.5;
  uint8_t ok = 0;
  d.SingleYearProjection = true;
  InterpolateQMLifeTables(1, 3, ok);
  ASSERT_EQ(ok, 1);
  plat::Array<double> sv(1, 81), expected(1, 18);
  for (int j = 1; j <= 81; ++j) sv[j] = d.SurvRate(j, 3, 2);
  QMDeriveFiveYearSurvival(sv, expected);

  d.SingleYearProjection = false;
  InterpolateQMLifeTables(1, 3, ok);
  ASSERT_EQ(ok, 1);
  for (int g = 1; g <= 18; ++g) EXPECT_EQ(d.SurvRate(g + 5, 3, 2), expected[g]) << g;
  EXPECT_EQ(d.SurvRate(1, 3, 2), sv[1]);  // the single-year values outside 6..23 stay
  EXPECT_EQ(d.SurvRate(40, 3, 2), sv[40]);
}

// ---------------------------------------------------------------------------------------------------------
// Year totals and the first time point

class Totals : public EngineTest {
protected:
  void SetUp() override {
    EngineTest::SetUp();
    ASSERT_TRUE(CreateQMData(1));
    d = &QMData(1);
  }
  TQMData* d = nullptr;
};

TEST_F(Totals, YearTotalsAddGroupsAndSexes) {
  const int t = 3;
  for (int g = 1; g <= 17; ++g) {
    for (int s = 1; s <= 2; ++s) {
      for (int a = 0; a <= 2; ++a) d->Pop(g, t, s, a) = g * 10 + s + a * 1000;
      d->MigrRate(g, t, s) = g * s;
      d->Deaths(t, g, s) = g + s * 0.5;
    }
  }
  d->MigrRate(0, t, 1) = 4;
  d->MigrRate(0, t, 2) = 6;
  d->Pop(0, t, 1, 1) = 7;  // the all-ages cells are added to
  SumQMYearTotals(1, t);
  double men = 0, women = 0;
  for (int g = 1; g <= 17; ++g) {
    men += g * 10 + 1;
    women += g * 10 + 2;
    EXPECT_EQ(d->Pop(g, t, 0, 0), g * 20 + 3);
    EXPECT_EQ(d->MigrRate(g, t, 0), g * 3);
    EXPECT_EQ(d->Deaths(t, g, 0), 2 * g + 1.5);
  }
  EXPECT_EQ(d->Pop(0, t, 1, 0), men);
  EXPECT_EQ(d->Pop(0, t, 2, 0), women);
  EXPECT_EQ(d->Pop(0, t, 0, 0), men + women);
  EXPECT_EQ(d->Pop(0, t, 1, 1), 7 + men + 17 * 1000);
  EXPECT_EQ(d->MigrRate(0, t, 0), 10);
  EXPECT_EQ(d->Deaths(t, 0, 1), 153 + 17 * 0.5);
  EXPECT_EQ(d->Deaths(t, 0, 0), 2 * 153 + 17 * 1.5);
}

TEST_F(Totals, FirstTimePointEvents) {
  d->TFR[1] = 4;
  d->ASFR(1, 0) = 100;
  for (int g = 4; g <= 10; ++g) {
    d->ASFR(1, g) = 100.0 / 7;
    d->Pop(g, 1, 2, 0) = 700;
  }
  for (int s = 1; s <= 2; ++s) {
    d->Pop(12, 1, s, 0) = 100;
    d->Pop(12, 2, s, 0) = 300;
    d->Deaths(2, 12, s) = 40;
  }
  d->AdultDeaths[2] = 6;
  d->AdultDeaths[3] = 4;
  EstimateQMFirstYearEvents(1);
  const double m = static_cast<float>(105.0 / 205.0);
  EXPECT_NEAR(d->Births(1, 0, 0), 7 * 400, 1e-3);
  EXPECT_NEAR(d->Births(1, 0, 1), m * 2800, 1e-3);
  EXPECT_NEAR(d->Births(1, 4, 0), 400, 1e-4);
  EXPECT_NEAR(d->Deaths(1, 12, 2), 100 * 40 / 200.0, 1e-5);
  EXPECT_EQ(d->Deaths(1, 13, 2), 0);  // empty group: 0, no division
  EXPECT_NEAR(d->Deaths(1, 12, 0), 40, 1e-5);
  EXPECT_EQ(d->AdultDeaths[1], 9);

  d->ASFR(1, 0) = 0;  // no pattern: the group cells stay, the totals are 0
  d->AdultDeaths[3] = 0;
  EstimateQMFirstYearEvents(1);
  EXPECT_NEAR(d->Births(1, 4, 0), 400, 1e-4);
  EXPECT_EQ(d->Births(1, 0, 0), 0);
  EXPECT_EQ(d->AdultDeaths[1], 0);
}

// ---------------------------------------------------------------------------------------------------------
// Urban-rural split

class Urban : public Totals {
protected:
  // Totals T(t) = 1000 + 100 t per sex; year 1 a quarter urban.
  void FillTotals(int n) {
    d->FinalIndex = n;
    for (int t = 1; t <= n; ++t) {
      for (int s = 1; s <= 2; ++s) d->Pop(0, t, s, 0) = 1000 + 100 * t;
      d->Pop(0, t, 0, 0) = 2 * (1000 + 100 * t);
      d->UrbanPercent[t] = 20 + t;
    }
    for (int s = 1; s <= 2; ++s) {
      d->Pop(0, 1, s, 1) = 275;
      d->Pop(0, 1, s, 2) = 825;
    }
    d->Pop(0, 1, 0, 1) = 550;
  }
};

TEST_F(Urban, PercentMethodUnlessExactlyURGD) {
  for (const char* method : {"None", "urgd", "URGD "}) {
    FillTotals(4);
    d->UrbanMethod = method;
    ProjectQMUrbanTotals(1);
    for (int t = 2; t <= 4; ++t) {
      EXPECT_NEAR(d->Pop(0, t, 1, 1), (1000 + 100 * t) * (20 + t) / 100.0, 1e-9) << method;
      EXPECT_NEAR(d->Pop(0, t, 2, 2), (1000 + 100 * t) * (80 - t) / 100.0, 1e-9) << method;
      EXPECT_NEAR(d->Pop(0, t, 0, 1), 2 * (1000 + 100 * t) * (20 + t) / 100.0, 1e-9) << method;
    }
  }
}

TEST_F(Urban, GrowthDifferenceMovesToItsTarget) {
  for (bool single : {true, false}) {
    FillTotals(8);
    d->UrbanMethod = "URGD";
    d->SingleYearProjection = single;
    d->UrbanGrowthRate = 5;
    d->RuralGrowthRate = 2;
    ProjectQMUrbanTotals(1);
    const double d0 = 0.03;
    const double dT = 0.044177 - 0.028274 * 0.25;  // first year a quarter urban
    for (int t = 2; t <= 8; ++t) {
      const double h = t > 5 ? 1 : 0.2 * (t - 1);
      double g = (1 - h) * d0 + h * dT;
      if (!single) g = std::pow(1 + g, 5) - 1;
      const double T = 1000 + 100 * t, Tp = 1000 + 100 * (t - 1);
      const double expected = (d->Pop(0, t - 1, 1, 2) * g + T) * d->Pop(0, t - 1, 1, 1) / Tp;
      EXPECT_NEAR(d->Pop(0, t, 1, 1), expected, 1e-5 * expected) << "t " << t << " single " << single;
      EXPECT_NEAR(d->Pop(0, t, 1, 2), T - d->Pop(0, t, 1, 1), 1e-9);
    }
  }
}

TEST_F(Urban, AgeGroupsFollowTheTotalOnTheLogitScale) {
  d->FinalIndex = 3;
  for (int s = 1; s <= 2; ++s) {
    for (int t = 1; t <= 3; ++t) {
      for (int g = 1; g <= 17; ++g) d->Pop(g, t, s, 0) = 100;
      d->Pop(0, t, s, 0) = 1700;
    }
    for (int g = 1; g <= 17; ++g) d->Pop(g, 1, s, 1) = g == 2 ? 0 : g == 3 ? 100 : g <= 9 ? 40 : 60;
    d->Pop(0, 1, s, 1) = 850;
    d->Pop(2, 2, s, 1) = 7;  // kept and only rescaled: its first year has no urban population
    d->Pop(0, 2, s, 1) = 1020;
    d->Pop(0, 3, s, 1) = 1700;  // fully urban total
  }
  plat::ClearFpFaults();
  ProjectQMUrbanAgeGroups(1);
  EXPECT_FALSE(plat::FpFaultRaised());  // a fully urban group and total are held inside (0, 1)
  // Total share 0.6 against 0.5 in year 1: a group at 0.4 moves to logit 0, i.e. 50 before the rescale k.
  const double k = d->Pop(1, 2, 1, 1) / 50;
  EXPECT_NEAR(d->Pop(2, 2, 1, 1), 7 * k, 1e-9);
  double known = 0;  // the groups with a first-year urban population add up to the urban total
  for (int g = 1; g <= 17; ++g)
    if (g != 2) known += d->Pop(g, 2, 1, 1);
  EXPECT_NEAR(known, 1020, 1e-9);
  EXPECT_GT(d->Pop(3, 2, 1, 1), d->Pop(10, 2, 1, 1));
  EXPECT_GT(d->Pop(10, 2, 1, 1), d->Pop(4, 2, 1, 1));
  EXPECT_EQ(d->Pop(5, 2, 1, 1), d->Pop(4, 2, 1, 1));
  for (int g = 1; g <= 17; ++g) {
    EXPECT_TRUE(std::isfinite(d->Pop(g, 3, 1, 1))) << g;
    EXPECT_NEAR(d->Pop(g, 2, 1, 2), 100 - d->Pop(g, 2, 1, 1), 1e-9);
    EXPECT_NEAR(d->Pop(g, 2, 0, 1), d->Pop(g, 2, 1, 1) + d->Pop(g, 2, 2, 1), 1e-9);
  }
}

TEST_F(Urban, SingleAgesTakeTheShareOfTheirGroup) {
  d->FinalIndex = 1;
  for (int s = 0; s <= 2; ++s) {
    d->Pop(1, 1, s, 0) = 200;
    d->Pop(1, 1, s, 1) = 50;
    d->Pop(2, 1, s, 0) = 100;
    d->Pop(2, 1, s, 1) = 100;  // fully urban: 0.999
    d->Pop(17, 1, s, 0) = 0;   // empty: 0.001
    for (int x = 0; x <= 80; ++x) d->BigPop(x, 1, s, 0) = 10;
  }
  SplitQMUrbanSingleAges(1);
  EXPECT_FLOAT_EQ(d->BigPop(3, 1, 2, 1), 2.5f);
  EXPECT_FLOAT_EQ(d->BigPop(3, 1, 2, 2), 7.5f);
  EXPECT_FLOAT_EQ(d->BigPop(7, 1, 0, 1), 9.99f);
  EXPECT_FLOAT_EQ(d->BigPop(80, 1, 1, 1), 0.01f);
}

}  // namespace
