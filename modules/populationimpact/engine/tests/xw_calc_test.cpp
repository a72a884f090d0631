// The sector calculations on a small demography filled by hand, whose values can be worked out on paper.

#include <string>
#include <vector>

#include "framework/calc_log.h"
#include "framework/calc_news.h"
#include "modules/demography/engine/qm_accessors.h"
#include "modules/demography/engine/qm_slots.h"
#include "modules/populationimpact/engine/tests/xw_qm_fixture.h"
#include "modules/populationimpact/engine/xw_calc.h"
#include "modules/populationimpact/engine/xw_links.h"

namespace xwtest {
namespace {

using testsupport::Near;

// The demography of slot p over 2000..2004 with population scale factor K (here 2 in slot 1):
//   total area, by five-year group g (1..17) and year position y: men 10g + y, women 20g + y, both 30g + 2y;
//   all ages: men 1530 + 17y, women 3060 + 17y, both 4590 + 34y;
//   single ages x (0..80), both sexes: x + y;
//   the urban area holds half of every total-area value.
// So with K = 2: T = 9180 + 68y (9248, 9316, 9384 in years 1..3), the urban population U = T / 2.
void MakeDemography(int p, double K) {
  ASSERT_TRUE(CreateQMData(p));
  SetQMYears(p, 2000, 2004, "");
  SetQMSingleYearProjection(p, true);
  SetQMScaler(p, K);
  for (int y = 1; y <= 5; ++y) {
    for (int area = 0; area <= 1; ++area) {
      const double f = area == 0 ? 1 : 0.5;
      for (int g = 1; g <= 17; ++g) {
        SetQMPop(p, y, area, 1, g, f * (10 * g + y));
        SetQMPop(p, y, area, 2, g, f * (20 * g + y));
        SetQMPop(p, y, area, 0, g, f * (30 * g + 2 * y));
      }
      SetQMPop(p, y, area, 1, 0, f * (1530 + 17 * y));
      SetQMPop(p, y, area, 2, 0, f * (3060 + 17 * y));
      SetQMPop(p, y, area, 0, 0, f * (4590 + 34 * y));
      for (int x = 0; x <= 80; ++x) SetQMBigPop(p, y, area, 0, x, f * (x + y));
    }
  }
}

// Inputs of every sector, constant over the years unless said otherwise.
void FillInputs(int p, bool countryVariant) {
  auto set = [p](int sec, int var, float v) {
    for (int y = 1; y <= 5; ++y) SetXWVarData(p, sec, var, y, v);
  };
  // Economy: 10 % and 20 % of the boys and girls aged 10-14, 40 % of the women aged 15-64, and of the men
  // 50 % in the first year, 10 points more each year; a product of 2.5 million growing by 10 % a year.
  set(1, 1, 10);
  for (int y = 1; y <= 5; ++y) SetXWVarData(p, 1, 2, y, 50.0f + 10 * (y - 1));
  set(1, 3, 20);
  set(1, 4, 40);
  SetXWVarData(p, 1, 5, 1, 2.5f);
  set(1, 6, 10);
  // Education: entry at 6.9 for 5.99 years (ages 6..10), 80 % enrolled, 40 pupils a teacher, 45 a
  // classroom, (country variant: 360 a school,) a cost of 100 a pupil.
  const std::vector<float> level1 = countryVariant ? std::vector<float>{6.9f, 5.99f, 80, 40, 45, 360, 100}
                                                   : std::vector<float>{6.9f, 5.99f, 80, 40, 45, 100};
  // Second level: standard, entry at 1 for 0 years (no ages); country variant, ages 12..14.
  const std::vector<float> level2 = countryVariant ? std::vector<float>{12, 3, 50, 30, 35, 400, 200}
                                                   : std::vector<float>{1, 0, 50, 30, 35, 200};
  int var = 1;
  for (const auto* level : {&level1, &level2})
    for (float v : *level) set(2, var++, v);
  // Health: 1000, 500, 250, 125 and 100 people per unit; 2.5 spent per person.
  const float perUnit[] = {1000, 500, 250, 125, 100};
  for (int v = 1; v <= 5; ++v) set(3, v, perUnit[v - 1]);
  set(3, 6, 2.5f);
  // Urbanisation: 25 % in informal settlements; households of 4, then 5 people.
  set(4, 1, 25);
  set(4, 2, 5);
  SetXWVarData(p, 4, 2, 1, 4);
  // Agriculture: 3 (million or thousand) hectares; 2.5 thousand tonnes growing by 10 %; 150 kg a person.
  set(5, 1, 3);
  SetXWVarData(p, 5, 2, 1, 2.5f);
  set(5, 3, 10);
  set(5, 4, 150);
}

class XWCalcTest : public XWWithDemographyTest {
protected:
  // Loads a dictionary with the calculations' layout under the name given and fills slot 1.
  void Prepare(const std::string& dctName, bool countryVariant) {
    ASSERT_TRUE(LoadXWDct(WriteDct("XW/" + dctName, CalculationSpec(countryVariant))));
    MakeDemography(1, 2);
    ASSERT_TRUE(CreateXWData(1, 2000, 2004, ""));
    FillInputs(1, countryVariant);
  }

  struct TRowCase {
    const char* what;
    int sec, ind, first, last;
    std::vector<double> values;  // projection 1 at positions first..last; every other cell 0
  };
  void CheckRows(const std::vector<TRowCase>& cases) {
    for (const TRowCase& c : cases) {
      SCOPED_TRACE(c.what);
      XW_TResultMatrix m;
      ASSERT_TRUE(XWCalcDriver(c.sec, c.ind, 1, m, c.first, c.last));
      for (int p = 1; p <= 10; ++p)
        for (int y = 1; y <= 101; ++y) {
          const bool inRange = p == 1 && y >= c.first && y <= c.last;
          const double expected = inRange ? c.values[static_cast<size_t>(y - c.first)] : 0;
          EXPECT_TRUE(Near(m(p, y), expected, 1e-5, 1e-3)) << "projection " << p << " position " << y;
        }
    }
  }
};

TEST_F(XWCalcTest, RowsOfTheStandardFamily) {
  Prepare("XWDATA.DCT", false);
  CheckRows({
      // L = 10 % x (60 + 2y) + 20 % x (120 + 2y) + men's share x (1700 + 20y) + 40 % x (3400 + 20y)
      {"economy 1: the labour force", 1, 1, 1, 3, {2258.6, 2451.2, 2647.8}},
      {"economy 2: its increase, the last continued", 1, 2, 1, 3, {192.6, 196.6, 196.6 * 196.6 / 192.6}},
      // 90 % of 62 + 80 % of 122 + (22 + 42) + (42 + 82)
      {"economy 3: the young outside it", 1, 3, 1, 1, {341.4}},
      {"economy 4: the product from its base", 1, 4, 1, 3, {2.5e6, 2.75e6, 3.025e6}},
      {"economy 4 from position 3", 1, 4, 3, 3, {3.025e6}},
      {"economy 5: per person", 1, 5, 1, 2, {2.5e6 / 9248, 2.75e6 / 9316}},
      // Ages 6..10: 2 x (6 + ... + 10 + 5y) = 90 and 100.
      {"education 1: primary school age", 2, 1, 1, 2, {90, 100}},
      {"education 2: enrolled", 2, 2, 1, 2, {72, 80}},
      {"education 3: teachers", 2, 3, 1, 2, {1.8, 2}},
      {"education 4: classrooms", 2, 4, 1, 2, {1.6, 80.0 / 45}},
      {"education 5: costs", 2, 5, 1, 2, {7200, 8000}},
      {"education 6..10: a level of 0 years", 2, 6, 1, 2, {0, 0}},
      {"education 8: its divisor rows are guarded", 2, 8, 1, 2, {0, 0}},
      {"education 10", 2, 10, 1, 2, {0, 0}},
      {"health 1: T / 1000", 3, 1, 1, 2, {9.248, 9.316}},
      {"health 5: T / 100", 3, 5, 1, 1, {92.48}},
      {"health 6: spending", 3, 6, 1, 1, {23120}},
      // 2 x (30 + 2y) + 2 x (20 x (4 + ... + 10) + 7y)
      {"health 7: children 0-4 and women 15-49", 3, 7, 1, 2, {2038, 2056}},
      {"urbanisation 1", 4, 1, 1, 3, {4624, 4658, 4692}},
      {"urbanisation 2", 4, 2, 1, 2, {1156, 1164.5}},
      {"urbanisation 3: households", 4, 3, 1, 3, {1156, 931.6, 938.4}},
      // Increases -224.4 and 6.8; the last 6.8 / -224.4 x 6.8; negatives become 0.
      {"urbanisation 4: new dwellings, never negative", 4, 4, 1, 3, {0, 6.8, 0}},
      // (120 + 2y) + (12 + 13 + 14 + 3y) + (150 + 2y)
      {"urbanisation 5: ages 12-24", 4, 5, 1, 2, {316, 323}},
      {"agriculture 1: hectares a person", 5, 1, 1, 1, {3e6 / 9248}},
      {"agriculture 2: cereals needed", 5, 2, 1, 1, {1387.2}},
      {"agriculture 3: production", 5, 3, 1, 3, {2500, 2750, 3025}},
  });
}

TEST_F(XWCalcTest, RowsOfTheCountryVariant) {
  Prepare("XWEGYPT.DCT", true);
  CheckRows({
      {"education 5: schools", 2, 5, 1, 1, {0.2}},
      {"education 6: costs", 2, 6, 1, 1, {7200}},
      // Ages 12..14: 2 x (12 + 13 + 14 + 3) = 84.
      {"education 7: second level's age", 2, 7, 1, 1, {84}},
      {"education 9: teachers", 2, 9, 1, 1, {1.4}},
      {"education 10: classrooms", 2, 10, 1, 1, {1.2}},
      {"education 11: schools", 2, 11, 1, 1, {0.105}},
      {"education 12: costs", 2, 12, 1, 1, {8400}},
      {"agriculture 1 in thousands of hectares", 5, 1, 1, 1, {3000.0 / 9248}},
      {"economy as in the standard family", 1, 1, 1, 1, {2258.6}},
  });
}

TEST_F(XWCalcTest, RequestsWithoutARowLeaveTheMatrixZero) {
  Prepare("XWDATA.DCT", false);
  const struct {
    const char* what;
    int sec, ind, count, first, last;
  } cases[] = {
      {"no projections", 1, 1, 0, 1, 5}, {"last before first", 1, 2, 1, 3, 2},
      {"sector 6", 6, 1, 1, 1, 5},       {"indicator 0", 3, 0, 1, 1, 5},
      {"health 8", 3, 8, 1, 1, 5},       {"education 11 of the standard family", 2, 11, 1, 1, 5},
      {"agriculture 4", 5, 4, 1, 1, 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    XW_TResultMatrix m = MakeGBChartData();
    m.Fill(7);
    ASSERT_TRUE(XWCalcDriver(c.sec, c.ind, c.count, m, c.first, c.last));
    for (size_t i = 0; i < m.Size(); ++i) ASSERT_EQ(m.Data()[i], 0);
  }
}

// Each failure shows one message, and is the failure of the projection whose row failed (of both when the
// years chosen make every row fail).
TEST_F(XWCalcTest, FailuresShowOneMessageAndBelongToTheirProjection) {
  Prepare("XWDATA.DCT", false);
  MakeDemography(2, 1);
  ASSERT_TRUE(CreateXWData(2, 2000, 2004, ""));
  struct TNews : GB_ICalcListener {
    GB_TCalcNews news;
    void Calculated(const GB_TCalcNews& n) override { news = n; }
    void ProjectionClosed(int) override {}
  } heard;
  AddGBCalcListener(&heard);
  const struct {
    const char* what;
    int sec, ind, first, last;
    int var;  // the variable of projection 2 changed at position 1 (0: none)
    float value;
    bool both;  // the failure is that of both projections
  } cases[] = {
      {"school ages 76..81", 2, 1, 1, 1, 1, 76, false},
      {"a negative entry age", 2, 2, 1, 1, 1, -1, false},
      {"an increase ending at position 2", 1, 2, 1, 2, 0, 0, true},
      {"a product beyond a float", 1, 4, 1, 1, 5, 1e38f, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    for (int p : {1, 2}) FillInputs(p, false);
    if (c.var != 0) SetXWVarData(2, c.sec, c.var, 1, c.value);
    if (c.sec == 2) SetXWVarData(2, 2, 2, 1, 6);  // six years in the level
    presenter_->Expect(GBCalcFailureText(GB_ModPopImpact, T(1095)), GB_ButtonFirst, false, T(1360));
    heard.news = GB_TCalcNews{};
    XW_TResultMatrix m;
    EXPECT_FALSE(XWCalcDriver(c.sec, c.ind, 2, m, c.first, c.last));
    EXPECT_EQ(heard.news.Failed[2], GB_TModSet{GB_ModPopImpact});
    EXPECT_EQ(heard.news.Failed[1].Empty(), !c.both);
  }
  RemoveGBCalcListener(&heard);
}

// People per doctor, nurse, midwife, bed or centre and the household size divide: where one is not entered
// (0, as a new projection opens) the indicator is 0 in that year, and the other years stand.
TEST_F(XWCalcTest, AnInputThatDividesAndIsNotEnteredGivesZero) {
  Prepare("XWDATA.DCT", false);
  const struct {
    const char* what;
    int sec, ind, var;
    std::vector<double> values;  // positions 1..3, the variable 0 at position 2
  } cases[] = {
      {"health 1: doctors", 3, 1, 1, {9.248, 0, 9.384}},
      {"health 5: centres", 3, 5, 5, {92.48, 0, 93.84}},
      {"urbanisation 3: households", 4, 3, 2, {1156, 0, 938.4}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    FillInputs(1, false);
    SetXWVarData(1, c.sec, c.var, 2, 0);
    XW_TResultMatrix m;
    ASSERT_TRUE(XWCalcDriver(c.sec, c.ind, 1, m, 1, 3));
    for (int y = 1; y <= 3; ++y)
      EXPECT_TRUE(Near(m(1, y), c.values[static_cast<size_t>(y - 1)], 1e-5, 1e-3)) << y;
    // Not entered in any year shown: the input is named.
    for (int y = 1; y <= 3; ++y) SetXWVarData(1, c.sec, c.var, y, 0);
    EXPECT_EQ(XWMissingInputs(c.sec, c.ind, 1, 1, 3), std::vector<int>{c.var});
  }
}

TEST_F(XWCalcTest, SchoolLevelsWithoutYearsOrFromBirth) {
  Prepare("XWDATA.DCT", false);
  // Entry age 0 for 0 years: the ages 0..0.
  SetXWVarData(1, 2, 1, 1, 0);
  SetXWVarData(1, 2, 2, 1, 0);
  XW_TResultMatrix m;
  ASSERT_TRUE(XWCalcDriver(2, 1, 1, m, 1, 1));
  EXPECT_FLOAT_EQ(m(1, 1), 2);  // 2 x (0 + 1)
}

TEST_F(XWCalcTest, EachProjectionFromItsOwnDataAndDemography) {
  Prepare("XWDATA.DCT", false);
  MakeDemography(2, 1);
  ASSERT_TRUE(CreateXWData(2, 2000, 2004, ""));
  FillInputs(2, false);
  SetXWVarData(2, 3, 6, 1, 1);
  XW_TResultMatrix m;
  ASSERT_TRUE(XWCalcDriver(3, 6, 2, m, 1, 1));
  EXPECT_FLOAT_EQ(m(1, 1), 23120);  // 2.5 x 9248
  EXPECT_FLOAT_EQ(m(2, 1), 4624);   // 1 x 4624
}

TEST_F(XWCalcTest, NoUrbanPopulationGivesZerosEvenWithAZeroDivisor) {
  Prepare("XWDATA.DCT", false);
  for (int y = 1; y <= 5; ++y) SetQMPop(1, y, 1, 0, 0, 0);
  SetXWVarData(1, 4, 2, 1, 0);
  XW_TResultMatrix m;
  ASSERT_TRUE(XWCalcDriver(4, 3, 1, m, 1, 3));
  EXPECT_EQ(m(1, 1), 0);
  ASSERT_TRUE(XWCalcDriver(4, 5, 1, m, 1, 3));
  EXPECT_EQ(m(1, 2), 0);
}

TEST_F(XWCalcTest, TheFamilyFollowsTheDictionarysFileName) {
  const struct {
    const char* file;
    double value;
  } cases[] = {{"sub/xwdata.dct", 3e6 / 9248}, {"XWEGYPT.DCT", 3000.0 / 9248}, {"OTHER.DCT", 3000.0 / 9248}};
  MakeDemography(1, 2);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    ASSERT_TRUE(LoadXWDct(WriteDct(c.file, CalculationSpec(false))));
    ASSERT_TRUE(CreateXWData(1, 2000, 2004, ""));
    FillInputs(1, false);
    XW_TResultMatrix m;
    ASSERT_TRUE(XWCalcDriver(5, 1, 1, m, 1, 1));
    EXPECT_TRUE(Near(m(1, 1), c.value, 2e-6));
  }
}

TEST_F(XWCalcTest, LinksIntoTheDemography) {
  MakeDemography(1, 2);
  EXPECT_FLOAT_EQ(XWScaledPop(1, 1, 0, 2, 3), 122);
  EXPECT_FLOAT_EQ(XWScaledPopAges(1, 1, 0, 0, 6, 10), 90);
  EXPECT_EQ(XWScaledPopAges(1, 1, 0, 0, 10, 9), 0);
  EXPECT_THROW(XWScaledPopAges(1, 1, 0, 0, 80, 81), plat::ERangeError);
  SetQMCurrencyName(1, "Dollar");
  EXPECT_EQ(GetXWCurrencyName(1), "Dollar");
  EXPECT_TRUE(XWSingleYearCheck(1));
  SetQMSingleYearProjection(1, false);
  presenter_->Expect(T(1093), GB_ButtonFirst, false, T(1360));
  EXPECT_FALSE(XWSingleYearCheck(1));
}

}  // namespace
}  // namespace xwtest
