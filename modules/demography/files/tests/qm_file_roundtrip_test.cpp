// Write -> read round trips of fully filled projections for spans whose line layouts differ.

#include <cmath>
#include <functional>
#include <string>

#include "modules/demography/engine/qm_labels.h"
#include "modules/demography/files/qm_companion.h"
#include "modules/demography/files/tests/qm_file_fixture.h"
#include "testsupport/test_env.h"

namespace qmfiletest {
namespace {

// Values that the file layouts hold exactly: k / 10^d with varied k, some negative.
class Filler {
public:
  // Scales k = (count_ * 7919) % 100003 + 1, so k runs from 1 to 100003 and the result is not
  // zero. The first call with two decimals gives 79.20. The seventh gives -554.34, because each
  // seventh call flips the sign.
  double Next(int decimals) {
    ++count_;
    double k = static_cast<double>((count_ * 7919) % 100003) + 1;
    if (count_ % 7 == 0) k = -k;
    return k / std::pow(10.0, decimals);
  }

private:
  // The sequence depends only on the number of calls, so inserting a call shifts each later value,
  // and a new Filler starts again at the same numbers.
  long long count_ = 0;
};

// n is the number of years, which becomes the final index. urbanMethod is stored in each case but
// compared only when urban is true.
struct Case {
  int n;
  bool urban;
  bool aids;
  const char* urbanMethod;
};

// Projection p must already exist with its span, because the final index read here sets how many
// years are filled. Totals that the read projection derives, such as index 0 of the age-specific
// rates, are left unset on purpose, and ExpectRoundTrip recomputes them.
void FillAll(int p, bool urban, const char* urbanMethod) {
  Filler v;
  const int n = GetQMFinalIndex(p);
  SetQMScaler(p, 1000);
  SetQMUseUrban(p, urban);
  SetQMProjectionValid(p, true);
  SetQMCurrencyName(p, "2010 Dollars");
  SetQMModelLifeFileName(p, "Custom");
  SetQMUseFYrSingleAges(p, true);
  SetQMFourDecPlaceID(p, true);
  SetQMLifeTableNum(p, 5);
  SetQMASFRNum(p, -1);
  SetQMUrbanMethod(p, urbanMethod);
  // Both rates fill their 7 characters: without a blank between them they would run into one token.
  SetQMUrbanGrowthRate(p, -10.0);
  SetQMRuralGrowthRate(p, 100.5);
  SetQMFirstYearOfEpidemic(p, 1985);
  for (int y = 1; y <= n; ++y) {
    SetQMTFR(p, y, v.Next(2));
    for (int a = 4; a <= 10; ++a) SetQMASFR(p, y, a, v.Next(3));
    // The variation is at most about 0.01, so the ratio stays close to 100 while still differing
    // from year to year.
    SetQMSexBirthRatio(p, y, 100 + v.Next(4) / 1000);
    for (int s = 0; s <= 2; ++s) {
      // The absolute value keeps life expectancy between 40 and about 41, whatever sign the filler
      // returns.
      if (s > 0) SetQMLE(p, y, s, 40 + std::fabs(v.Next(2)) / 1000);
      SetQMIMR(p, y, s, v.Next(2));
      SetQMCMR(p, y, s, v.Next(2));
    }
    for (int s = 1; s <= 2; ++s) {
      // Age index 0 of the rate holds the whole rate for the sex. The distribution beside it holds
      // percentages that spread this rate over the ages.
      SetQMMigrRate(p, y, s, 0, v.Next(1));
      for (int a = 0; a <= 17; ++a) SetQMMigrAgeDist(p, y, s, a, v.Next(2));
    }
    SetQMUrbanPercent(p, y, v.Next(2));
    SetQMAdultPrevalence(p, y, v.Next(4));
    SetQMAIDSBirths(p, y, 0, v.Next(3));
    SetQMHIVSexRatio(p, y, v.Next(6));
    // Births must not be negative: the check of births by sex uses them in its tolerance, and a
    // negative tolerance could not be met.
    SetQMBirths(p, y, 0, 0, std::fabs(v.Next(1)));
    SetQMAdultDeaths(p, y, v.Next(1));
    for (int s = 0; s <= 2; ++s)
      for (int a = 0; a <= 17; ++a) {
        // The argument order differs between setters: HIV, AIDS and population take sex before
        // age, while new infections and both deaths setters take age before sex. All are plain
        // integers here, so the compiler will not notice a swap.
        SetQMHIV(p, y, s, a, v.Next(3));
        SetQMNewInfections(p, y, a, s, v.Next(3));
        SetQMAIDS(p, y, s, a, v.Next(3));
        // Only areas 0 and 1 are set; area 2 is expected back as their difference.
        for (int area = 0; area <= 1; ++area) SetQMPop(p, y, area, s, a, v.Next(1));
        if (s > 0) {
          SetQMAIDSDeaths(p, y, a, s, v.Next(3));
          SetQMDeaths(p, y, a, s, v.Next(1));
        }
      }
    for (int kind = 0; kind <= 1; ++kind)
      for (int s = 1; s <= 2; ++s)
        for (int a = 1; a <= 17; ++a) SetQMDistOfHIV(p, kind, y, s, a, v.Next(6));
    for (int s = 1; s <= 2; ++s)
      for (int age = 0; age <= 80; ++age) {
        SetQMDeathsByAge(p, y, age, s, v.Next(1));
        SetQMAidsDeathsByAge(p, y, age, s, v.Next(1));
      }
    // The factor gives values more digits than a float keeps, for example 0.7920 * 1000.123 =
    // 792.097416. The comparison therefore expects the written value narrowed to float.
    for (int area = 0; area <= 2; ++area)
      for (int s = 0; s <= 2; ++s)
        for (int age = 0; age <= 80; ++age) SetQMBigPop(p, y, area, s, age, v.Next(4) * 1000.123);
  }
  for (int a = 4; a <= 10; ++a) {
    SetQMHIVTFR(p, a, v.Next(6));
    SetQMCTASFR(p, a, v.Next(4));
  }
  // The second note has the form of a section tag, so the reader has to keep note text apart from
  // section starts.
  SetQMEdAdSource(p, {"adult note 1", "<TFR>", ""});
  SetQMEdDmSource(p, {});
  SetQMEdPmSource(p, {"programme note"});
  SetQMDHSYrID(p, 3);
  SetQMDHSYr2ID(p, 4);
  SetQMDHSYr3ID(p, 255);
  for (int i = 1; i <= 2; ++i)
    for (int item = 1; item <= 9; ++item) {
      SetQMDHSDataInput(p, i, item, v.Next(4));
      if (item <= 8) {
        SetQMDHSDataInput2(p, i, item, v.Next(4));
        SetQMDHSDataInput3(p, i, item, v.Next(4));
      }
    }
  SetQMTarnquilData(p, GB_TTarnquilData{504, 3, 1, true});
}

// Compares a value read back (projection 2) with the one written (projection 1).
#define EXPECT_SAME(get, decimals, ...) \
  EXPECT_NEAR(get(2, __VA_ARGS__), get(1, __VA_ARGS__), 0.51 * std::pow(10.0, -(decimals))) << #get

// Expects projection 1 as filled and projection 2 as loaded from its file. The ASSERT leaves only
// this function, and it does so before the loops could use a year index that projection 2 lacks.
void ExpectRoundTrip(const Case& c) {
  const int n = GetQMFinalIndex(1);
  ASSERT_EQ(GetQMFinalIndex(2), n);
  EXPECT_EQ(GetQMFirstYear(2), GetQMFirstYear(1));
  EXPECT_EQ(GetQMFinalYear(2), GetQMFinalYear(1));
  EXPECT_EQ(GetQMScaler(2), 1000);
  // FillAll sets no population scale, so 325 is not one of its values.
  EXPECT_EQ(GetQMPopScale(2), 325);
  EXPECT_EQ(GetQMUseUrban(2), c.urban);
  EXPECT_TRUE(GetQMSingleYearProjection(2));
  EXPECT_TRUE(GetQMProjectionValid(2));
  EXPECT_EQ(GetQMCurrencyName(2), "2010 Dollars");
  EXPECT_EQ(GetQMModelLifeFileName(2), "Custom");
  EXPECT_TRUE(GetQMUseFYrSingleAges(2));
  EXPECT_TRUE(GetQMFourDecPlaceID(2));
  EXPECT_EQ(GetQMLifeTableNum(2), 5);
  EXPECT_EQ(GetQMASFRNum(2), -1);
  if (c.urban) {
    EXPECT_EQ(GetQMUrbanMethod(2), c.urbanMethod);
    if (std::string(c.urbanMethod) == "URGD") {
      EXPECT_DOUBLE_EQ(GetQMUrbanGrowthRate(2), -10.0);
      EXPECT_DOUBLE_EQ(GetQMRuralGrowthRate(2), 100.5);
    }
  }
  if (c.aids) {
    EXPECT_EQ(GetQMFirstYearOfEpidemic(2), 1985);
  } else {
    // Without "<AIDS 3>" the HIV/AIDS figures keep the defaults of a new object and of "<General>".
    EXPECT_EQ(GetQMFirstYearOfEpidemic(2), 1980);
    // FillAll stored filler values in these cells of projection 1, so defaults here show that
    // nothing was carried over through the file.
    EXPECT_DOUBLE_EQ(GetQMHIVTFR(2, 4), 1.2);
    EXPECT_EQ(GetQMHIV(2, 1, 0, 5), 0);
    EXPECT_EQ(GetQMNewInfections(2, n, 17, 2), 0);
    EXPECT_EQ(GetQMAIDS(2, n, 2, 17), 0);
  }
  for (int y = 1; y <= n; ++y) {
    // The tolerance is just over half a unit of the last decimal: with two decimals it is 0.0051,
    // against a rounding error of at most 0.005.
    EXPECT_SAME(GetQMTFR, 2, y);
    double asfr = 0;
    for (int a = 4; a <= 10; ++a) {
      EXPECT_SAME(GetQMASFR, 3, y, a);
      asfr += GetQMASFR(1, y, a);
    }
    // Index 0 is the sum over ages 4 to 10. The tight tolerance holds because each part has just
    // three decimals and so loses nothing in the file.
    EXPECT_NEAR(GetQMASFR(2, y, 0), asfr, 1e-9);
    EXPECT_SAME(GetQMSexBirthRatio, 4, y);
    for (int s = 0; s <= 2; ++s) {
      if (s > 0) {
        EXPECT_SAME(GetQMLE, 2, y, s);
      }
      EXPECT_SAME(GetQMIMR, 2, y, s);
      EXPECT_SAME(GetQMCMR, 2, y, s);
    }
    for (int a = 0; a <= 17; ++a) {
      double both = 0;
      for (int s = 1; s <= 2; ++s) {
        EXPECT_SAME(GetQMMigrAgeDist, 2, y, s, a);
        // A rate by age is the percentage for that age times the whole rate: 25 percent of a rate
        // of 40 gives 10. Index 0 is the whole rate itself, so its percentage is not applied.
        const double expected = a == 0 ? GetQMMigrRate(1, y, s, 0)
                                       : GetQMMigrAgeDist(1, y, s, a) / 100 * GetQMMigrRate(1, y, s, 0);
        EXPECT_NEAR(GetQMMigrRate(2, y, s, a), expected, 1e-6);
        both += expected;
      }
      EXPECT_NEAR(GetQMMigrRate(2, y, 0, a), both, 1e-6);
    }
    if (c.urban && std::string(c.urbanMethod) == "Percent") {
      EXPECT_SAME(GetQMUrbanPercent, 2, y);
    }
    if (c.aids) {
      EXPECT_SAME(GetQMAdultPrevalence, 4, y);
      EXPECT_SAME(GetQMAIDSBirths, 3, y, 0);
      EXPECT_SAME(GetQMHIVSexRatio, 6, y);
    }
    EXPECT_SAME(GetQMBirths, 1, y, 0, 0);
    // Converts a ratio per 100 into a share of all births: 105 gives 105 / 205, about 0.512. The
    // ratio is taken from projection 2, since the derived births rest on the ratio as stored in
    // the file.
    const double share = GetQMSexBirthRatio(2, y) / (GetQMSexBirthRatio(2, y) + 100);
    EXPECT_NEAR(GetQMBirths(2, y, 0, 1), GetQMBirths(2, y, 0, 0) * share,
                1e-6 * GetQMBirths(2, y, 0, 0) + 1e-9);
    EXPECT_SAME(GetQMAdultDeaths, 1, y);
    for (int a = 0; a <= 17; ++a) {
      for (int s = 0; s <= 2; ++s) {
        if (c.aids) {
          EXPECT_SAME(GetQMHIV, 3, y, s, a);
          EXPECT_SAME(GetQMNewInfections, 3, y, a, s);
          EXPECT_SAME(GetQMAIDS, 3, y, s, a);
        }
        EXPECT_SAME(GetQMPop, 1, y, 0, s, a);
        if (c.urban) {
          EXPECT_SAME(GetQMPop, 1, y, 1, s, a);
          // Both areas are rounded to one decimal, each off by up to 0.05, so their difference can
          // be off by 0.1.
          EXPECT_NEAR(GetQMPop(2, y, 2, s, a), GetQMPop(1, y, 0, s, a) - GetQMPop(1, y, 1, s, a), 0.11);
        }
      }
      for (int s = 1; s <= 2; ++s) {
        EXPECT_SAME(GetQMDeaths, 1, y, a, s);
        if (c.aids) {
          EXPECT_SAME(GetQMAIDSDeaths, 3, y, a, s);
        }
      }
      EXPECT_NEAR(GetQMDeaths(2, y, a, 0), GetQMDeaths(1, y, a, 1) + GetQMDeaths(1, y, a, 2), 0.11);
      if (c.aids) {
        EXPECT_NEAR(GetQMAIDSDeaths(2, y, a, 0), GetQMAIDSDeaths(1, y, a, 1) + GetQMAIDSDeaths(1, y, a, 2),
                    0.0011);
      }
    }
    // These figures are compared even when c.aids is false, unlike those guarded above; the same
    // holds for the AIDS deaths by single age below.
    for (int kind = 0; kind <= 1; ++kind)
      for (int s = 1; s <= 2; ++s)
        for (int a = 1; a <= 17; ++a) EXPECT_SAME(GetQMDistOfHIV, 6, kind, y, s, a);
    for (int s = 1; s <= 2; ++s)
      for (int age = 0; age <= 80; ++age) {
        EXPECT_SAME(GetQMDeathsByAge, 1, y, age, s);
        EXPECT_SAME(GetQMAidsDeathsByAge, 1, y, age, s);
      }
    for (int area = 0; area <= 2; ++area)
      for (int s = 0; s <= 2; ++s)
        for (int age = 0; age <= 80; ++age)
          EXPECT_EQ(GetQMBigPop(2, y, area, s, age), static_cast<float>(GetQMBigPop(1, y, area, s, age)));
  }
  for (int a = 4; a <= 10; ++a) {
    if (c.aids) {
      EXPECT_SAME(GetQMHIVTFR, 6, a);
    }
    EXPECT_SAME(GetQMCTASFR, 4, a);
  }
  double ct = 0;
  for (int a = 4; a <= 10; ++a) ct += GetQMCTASFR(1, a);
  EXPECT_NEAR(GetQMCTASFR(2, 0), ct, 1e-9);
  TQMStringList lines;
  GetQMEdAdSource(2, lines);
  EXPECT_EQ(lines, (TQMStringList{"adult note 1", "<TFR>", ""}));
  // lines still holds the three notes of the previous call, so this also checks that the getter
  // replaces the old content.
  GetQMEdDmSource(2, lines);
  EXPECT_TRUE(lines.empty());
  GetQMEdPmSource(2, lines);
  EXPECT_EQ(lines, TQMStringList{"programme note"});
  EXPECT_EQ(GetQMDHSYrID(2), 3);
  EXPECT_EQ(GetQMDHSYr2ID(2), 4);
  EXPECT_EQ(GetQMDHSYr3ID(2), 255);
  for (int i = 1; i <= 2; ++i)
    for (int item = 1; item <= 9; ++item) {
      EXPECT_SAME(GetQMDHSDataInput, 4, i, item);
      if (item <= 8) {
        EXPECT_SAME(GetQMDHSDataInput2, 4, i, item);
        EXPECT_SAME(GetQMDHSDataInput3, 4, i, item);
      }
    }
  const GB_TTarnquilData t = GetQMTarnquilData(2);
  EXPECT_EQ(t.CountryCode, 504);
  EXPECT_EQ(t.TFRProj, 3);
  EXPECT_EQ(t.LEproj, 1);
  EXPECT_TRUE(t.TarnquilOn);
}

// Adding the parameter interface to QMFileTest lets the parameterised test share its fixture with
// the plain TEST_F below.
class QMFileRoundTrip : public QMFileTest, public ::testing::WithParamInterface<Case> {};

TEST_P(QMFileRoundTrip, GivesBackEveryStoredValue) {
  const Case c = GetParam();
  // Set before anything is created, saved or loaded, so that writing and reading see the same
  // setting.
  SetAIDSActive(c.aids);
  // Both end years count, so n = 7 covers 2000 to 2006 and n = 1 covers the single year 2000.
  NewProjection(1, 2000, 2000 + c.n - 1);
  ASSERT_EQ(GetQMFinalIndex(1), c.n);
  FillAll(1, c.urban, c.urbanMethod);
  const std::string path = Doc("RoundTrip.QM");
  Save(1, path);
  EXPECT_EQ(testsupport::ReadFileBytes(Doc("RoundTrip.QMP")).size(), static_cast<size_t>(QMPopFileSize(c.n)));
  // Every section of the writing order is there, "<AIDS 3>" only with the AIDS-impact module and
  // "<Urban2>" only with the urban/rural projection.
  const std::string text = testsupport::ReadFileBytes(path);
  // The line breaks on both sides make sure the tag fills a line of its own and is not merely part
  // of other text.
  for (int tag : {1, 2, 3, 4, 5, 7, 8, 61, 15, 16, 19, 20, 21, 22, 64})
    EXPECT_NE(text.find("\r\n" + GetQMFileTag(tag) + "\r\n"), std::string::npos) << GetQMFileTag(tag);
  EXPECT_EQ(text.find("<AIDS 3>") != std::string::npos, c.aids);
  EXPECT_EQ(text.find("<Urban2>") != std::string::npos, c.urban);
  EXPECT_EQ(text.find("<Given Mortality>"), std::string::npos);  // written only where given

  // Loading into projection 2 leaves projection 1 untouched as the reference. A failed load ends
  // the test here, before any comparison.
  ASSERT_EQ(Load(2, path), QM_ReadOK);
  EXPECT_EQ(GetQMFileName(2), path);
  ExpectRoundTrip(c);
  // Nothing but the life-table check is ever shown, and that only for missing files.
  EXPECT_TRUE(ShownTexts().empty());
}

// Mortality given in place of the life table's (an aggregate's): its section comes back value by value to
// the decimals written, and the projection read takes it where its life expectancy is the one given with it.
TEST_F(QMFileTest, GivenMortalityComesBack) {
  NewProjection(1, 2000, 2012);
  FillAll(1, false, "None");
  const int n = GetQMFinalIndex(1);
  Filler v;
  // Row 0 holds life expectancy, rows 1 to 81 the survival rates, row 82 the IMR and row 83 the
  // CMR. Only the last two rows are also given for sex 0.
  SetQMMortalityGiven(1, true);
  for (int y = 1; y <= n; ++y) {
    for (int s = 1; s <= 2; ++s) {
      // Rounded to the two decimals to which life expectancy survives the file, so that both
      // figures still agree after reading: 40.0792 becomes 40.08.
      SetQMGivenMortality(1, 0, y, s, std::round(GetQMLE(1, y, s) * 100) / 100);
      for (int j = 1; j <= 81; ++j) SetQMGivenMortality(1, j, y, s, 0.5 + std::fabs(v.Next(9)) / 1e5);
    }
    for (int s = 0; s <= 2; ++s)
      for (int row = 82; row <= 83; ++row) SetQMGivenMortality(1, row, y, s, std::fabs(v.Next(4)));
  }
  const std::string path = Doc("Given.QM");
  Save(1, path);
  ASSERT_EQ(Load(2, path), QM_ReadOK);
  EXPECT_TRUE(GetQMMortalityGiven(2));
  for (int y = 1; y <= n; ++y) {
    for (int s = 1; s <= 2; ++s) {
      EXPECT_SAME(GetQMGivenMortality, 2, 0, y, s);
      for (int j = 1; j <= 81; ++j) {
        EXPECT_SAME(GetQMGivenMortality, 9, j, y, s);
        // Both sides come from projection 2, so they must match exactly. Note the different index
        // order: year, sex, row against row, year, sex.
        EXPECT_EQ(GetQMSurvRate(2, y, s, j), GetQMGivenMortality(2, j, y, s));
      }
    }
    for (int s = 0; s <= 2; ++s) {
      EXPECT_SAME(GetQMGivenMortality, 4, 82, y, s);
      EXPECT_SAME(GetQMGivenMortality, 4, 83, y, s);
      // FillAll also stored an ordinary IMR and CMR, so equality here shows that the given rows
      // take their place.
      EXPECT_EQ(GetQMIMR(2, y, s), GetQMGivenMortality(2, 82, y, s));
      EXPECT_EQ(GetQMCMR(2, y, s), GetQMGivenMortality(2, 83, y, s));
    }
  }
  EXPECT_TRUE(ShownTexts().empty());
}

INSTANTIATE_TEST_SUITE_P(Spans, QMFileRoundTrip,
                         ::testing::Values(Case{7, true, true, "Percent"}, Case{10, false, true, "None"},
                                           Case{14, true, false, "URGD"}, Case{15, true, true, "URGD"},
                                           Case{20, false, false, "None"}, Case{21, true, true, "Percent"},
                                           Case{28, true, true, "URGD"}, Case{30, false, true, "None"},
                                           Case{1, true, true, "Percent"}, Case{101, true, true, "Percent"}),
                         [](const ::testing::TestParamInfo<Case>& info) {
                           // The suffix is built from n alone, so each case needs its own n;
                           // GoogleTest rejects duplicate test names.
                           return "n" + std::to_string(info.param.n);
                         });

}  // namespace
}  // namespace qmfiletest
