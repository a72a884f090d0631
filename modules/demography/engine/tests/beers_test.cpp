// Beers' ordinary split of five-year groups into single ages: the published panels and both variants.

#include <gtest/gtest.h>

#include <cmath>

#include "engine_fixture.h"
#include "modules/demography/engine/beers.h"

namespace {

using Panel = void (*)(double, double, double, double, double, double&, double&, double&, double&, double&);

struct PanelCase {
  const char* name;
  Panel panel;
  int served;  // 1..5: the group whose single ages the panel gives
};

const PanelCase kPanels[] = {{"first", QMBeersFirstPanel, 1},
                             {"second", QMBeersSecondPanel, 2},
                             {"middle", QMBeersMiddlePanel, 3},
                             {"next-to-last", QMBeersNextToLastPanel, 4},
                             {"last", QMBeersLastPanel, 5}};

// The multipliers of a panel: m[i][j] = single age i from a unit in group j.
void Multipliers(Panel panel, double (&m)[5][5]) {
  for (int j = 0; j < 5; ++j) {
    double n[5] = {0, 0, 0, 0, 0};
    n[j] = 1;
    panel(n[0], n[1], n[2], n[3], n[4], m[0][j], m[1][j], m[2][j], m[3][j], m[4][j]);
  }
}

TEST(BeersPanels, FirstRowsAreThePublishedOnes) {
  const double first[] = {+0.3333, -0.1636, -0.0210, +0.0796, -0.0283};
  const double second[] = {+0.0404, +0.2000, -0.0344, -0.0128, +0.0068};
  const double middle[] = {-0.0117, +0.0804, +0.1570, -0.0284, +0.0027};
  const double* expected[] = {first, second, middle};
  for (int k = 0; k < 3; ++k) {
    double m[5][5];
    Multipliers(kPanels[k].panel, m);
    for (int j = 0; j < 5; ++j)
      EXPECT_DOUBLE_EQ(m[0][j], expected[k][j]) << kPanels[k].name << " column " << j;
  }
  // The last two panels are the first two seen from the other end.
  double m[5][5], f[5][5];
  Multipliers(QMBeersLastPanel, m);
  Multipliers(QMBeersFirstPanel, f);
  for (int i = 0; i < 5; ++i)
    for (int j = 0; j < 5; ++j) EXPECT_DOUBLE_EQ(m[i][j], f[4 - i][4 - j]);
}

TEST(BeersPanels, RowsGiveAFifthAndColumnsKeepTheServedGroup) {
  for (const PanelCase& c : kPanels) {
    double m[5][5];
    Multipliers(c.panel, m);
    for (int i = 0; i < 5; ++i) {
      double row = 0;
      for (int j = 0; j < 5; ++j) row += m[i][j];
      EXPECT_NEAR(row, 0.2, 1e-12) << c.name << " row " << i;
    }
    for (int j = 0; j < 5; ++j) {
      double column = 0;
      for (int i = 0; i < 5; ++i) column += m[i][j];
      EXPECT_NEAR(column, j + 1 == c.served ? 1.0 : 0.0, 1e-12) << c.name << " column " << j;
    }
  }
}

// Beers' ordinary formula reproduces cubics exactly: a strong check of every multiplier, not only the
// sums (a wrong digit anywhere breaks it).
TEST(BeersSplit, ReproducesCubicsAtEverySingleAge) {
  auto f = [](double x) { return 500 + 40 * x - 1.5 * x * x + 0.01 * x * x * x; };
  TQMGroupValues groups(0, 17);
  for (int g = 1; g <= 16; ++g) {
    double sum = 0;
    for (int x = 5 * (g - 1); x < 5 * g; ++x) sum += f(x);
    groups[g] = sum;
  }
  groups[17] = 1234;
  TQMSingleValues singles(0, 80);
  QMBeersSplit(groups, singles);
  for (int x = 0; x <= 79; ++x) EXPECT_NEAR(singles[x], f(x), 1e-9 * std::abs(f(x)) + 1e-9) << "age " << x;
  EXPECT_EQ(singles[80], 1234);
}

TEST(BeersSplit, EqualGroupsGiveEqualSingleAgesAndGroupZeroIsIgnored) {
  TQMGroupValues groups(0, 17, 500);
  groups[0] = -99999;
  TQMSingleValues singles(0, 80, std::nan(""));
  QMBeersSplit(groups, singles);
  for (int x = 0; x <= 79; ++x) EXPECT_NEAR(singles[x], 100, 1e-9) << "age " << x;
  EXPECT_EQ(singles[80], 500);
}

class BeersSurvivalSplit : public enginetest::EngineTest {};

TEST_F(BeersSurvivalSplit, EveryGroupKeepsItsSumAndTheFirstFollowsSurvival) {
  ASSERT_TRUE(CreateQMData(1));
  TQMData& d = QMData(1);
  const double sv[] = {0, 0.95, 0.99, 0.98, 0.97, 0.96};
  for (int j = 1; j <= 5; ++j) d.SurvRate(j, 1, 2) = sv[j];
  TQMGroupValues groups(0, 17);
  for (int g = 1; g <= 17; ++g) groups[g] = 1000 + 37 * g * (g % 3);
  // Both variants write every single age.
  TQMSingleValues plain(0, 80, std::nan("")), survival(0, 80, std::nan(""));
  QMBeersSplit(groups, plain);
  QMBeersSplitWithSurvival(1, groups, survival, 2);
  for (const TQMSingleValues* out : {&plain, &survival}) {
    for (int g = 1; g <= 16; ++g) {
      double sum = 0;
      for (int x = 5 * (g - 1); x < 5 * g; ++x) sum += (*out)[x];
      EXPECT_NEAR(sum, groups[g], 1e-9 * groups[g]) << "group " << g;
    }
    EXPECT_EQ((*out)[80], groups[17]);
  }
  // Ages 0..4 in the proportion of the cumulative survival products; ages 5 on as in the plain split.
  double c[5] = {sv[1]}, total = c[0];
  for (int i = 1; i < 5; ++i) total += c[i] = c[i - 1] * sv[i + 1];
  for (int i = 0; i < 5; ++i) EXPECT_NEAR(survival[i], groups[1] * c[i] / total, 1e-9);
  for (int x = 5; x <= 80; ++x) EXPECT_EQ(survival[x], plain[x]);
}

}  // namespace
