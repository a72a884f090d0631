// The AIDS-impact calculation against values computed independently of it: nine years of a growing epidemic
// (orphans are counted from the sixth year), the demography's deaths by cause, sex and age group, women's HIV
// and fertility, births, survival by single age, sex and year and perinatal transmission, the health-sector
// inputs of every year, and the orphans' regional pattern. Inputs and expected results come from
// reference/zr_reference.py (which says how to make the file again); a wrong parent, sex, cause, age, year
// or sign in the orphan model shows as a difference.

#include <cmath>

#include "modules/aidsimpact/data/zr_data.h"
#include "modules/aidsimpact/engine/tests/zr_engine_fixture.h"
#include "modules/aidsimpact/engine/zr_calc.h"
#include "modules/aidsimpact/engine/zr_links.h"
#include "modules/demography/engine/life_tables.h"
#include "modules/demography/engine/qm_accessors.h"
#include "testsupport/reference_fixture.h"

namespace zrtest {
namespace {

using namespace testsupport;
using D = TZrData;

// A demography value set through its accessor, the indexes in the accessor's order.
template <typename Set>
TRefField<D> Demography(Set set) {
  return RefFunctions<D>([set](const TRefIndexes& i, double v) { set(i, v); },
                         [](const TRefIndexes&) { return 0.0; });
}

TReferenceFields<D> Fields(int p) {
  TReferenceFields<D> f = {
      {"Pop", Demography([p](const TRefIndexes& i, double v) { SetQMPop(p, i[0], i[1], i[2], i[3], v); })},
      {"BigPop",
       Demography([p](const TRefIndexes& i, double v) { SetQMBigPop(p, i[0], i[1], i[2], i[3], v); })},
      {"HIV", Demography([p](const TRefIndexes& i, double v) { SetQMHIV(p, i[0], i[1], i[2], v); })},
      {"AIDS", Demography([p](const TRefIndexes& i, double v) { SetQMAIDS(p, i[0], i[1], i[2], v); })},
      {"AIDSDeaths",
       Demography([p](const TRefIndexes& i, double v) { SetQMAIDSDeaths(p, i[0], i[1], i[2], v); })},
      {"Deaths", Demography([p](const TRefIndexes& i, double v) { SetQMDeaths(p, i[0], i[1], i[2], v); })},
      {"Births", Demography([p](const TRefIndexes& i, double v) { SetQMBirths(p, i[0], i[1], i[2], v); })},
      {"ASFR", Demography([p](const TRefIndexes& i, double v) { SetQMASFR(p, i[0], i[1], v); })},
      {"TFR", Demography([p](const TRefIndexes& i, double v) { SetQMTFR(p, i[0], v); })},
      {"HIVTFR", Demography([p](const TRefIndexes& i, double v) { SetQMHIVTFR(p, i[0], v); })},
      {"SexBirthRatio", Demography([p](const TRefIndexes& i, double v) { SetQMSexBirthRatio(p, i[0], v); })},
      {"SurvRate",
       Demography([p](const TRefIndexes& i, double v) { SetQMSurvRate(p, i[0], i[1], i[2], v); })},
      {"PerinatalTransmission",
       Demography([p](const TRefIndexes& i, double v) { SetQMPerinatalTransmission(p, i[0], v); })},
      {"AdultDeaths", Demography([p](const TRefIndexes& i, double v) { SetQMAdultDeaths(p, i[0], v); })},
      {"OrphansRegionalPattern", RefScalar(&D::OrphansRegionalPattern)},
  };
#define FIELD(F) f.emplace(#F, RefArray(&D::F))
  FIELD(RiskPopOrphans);
  FIELD(YoungAdultDeaths);
  FIELD(Orphans);
  FIELD(NewOrphans);
  FIELD(AgeLastBDay);
  FIELD(NewOrphanAgeLastBDay);
  FIELD(TotalOrphans);
  FIELD(TotalNewOrphans);
  FIELD(AllAIDSOrph);
  // Every year array: inputs and results.
#define YEAR_FIELD(F, def) FIELD(F);
  ZR_YEAR_ARRAYS(YEAR_FIELD)
#undef YEAR_FIELD
#undef FIELD
  return f;
}

class ZRReferenceTest : public ZREngineTest {};

TEST_F(ZRReferenceTest, EveryResultMatchesTheIndependentCalculation) {
  MakeProjection(1, 2000, 2008);
  CreateZRData(1, 2000, 2008, "");
  D& z = ZRData(1);
  const TReferenceFields<D> fields = Fields(1);
  const auto expected =
      LoadReference(ReferenceFile("modules/aidsimpact/engine/tests/reference/zr_reference.txt"), fields, z);
  ASSERT_GT(expected.size(), 1500u);
  ASSERT_TRUE(ZRCalcProjection(1));
  // The demography's values are 4-byte floats; the reference works in 8-byte floats throughout.
  EXPECT_EQ(CompareWithReference(expected, fields, z, 2e-5), 0) << "of " << expected.size() << " results";

  // All new orphans: this year's orphans (the dual ones once) less last year's one year younger who survived,
  // plus half of the year's AIDS deaths at the age, split from the age groups as the demography splits them.
  for (int y = 7; y <= 9; ++y) {
    plat::Array<double> groups(0, 17), singles(0, 80);
    for (int g = 0; g <= 17; ++g) groups[g] = ZRAIDSDeaths(1, y, g, 0);
    ZRInterpolateSingleAges(groups, singles);
    auto C = [&z](int year, int a) {
      double c = -double(z.Orphans(9, a, year));
      for (int k = 1; k <= 4; ++k) c += z.AgeLastBDay(year, k, a);
      return c;
    };
    EXPECT_NEAR(z.NewOrphans(0, 0, y), C(y, 0), 1e-3 * std::fabs(C(y, 0))) << y;
    for (int a = 1; a <= 17; ++a) {
      const double sr = (double(GetQMSurvRateAtAge(1, y, 1, a)) + GetQMSurvRateAtAge(1, y, 2, a)) / 2;
      const double v = C(y, a) - sr * C(y - 1, a - 1) + singles[a] / 2;
      EXPECT_NEAR(z.NewOrphans(0, a, y), v, 1e-4 * std::max(1.0, std::fabs(C(y, a)))) << y << " " << a;
    }
  }
  // Not a quiet case: AIDS orphans of both parents, and dual orphans with AIDS as a cause in some ages.
  EXPECT_GT(z.TotalOrphans(1, 2, 9), 1000);
  EXPECT_GT(z.TotalOrphans(2, 2, 9), 1000);
  EXPECT_GT(z.TotalOrphans(3, 2, 6), 0);
}

}  // namespace
}  // namespace zrtest
