// A demography projection with its HIV part (prevalence and incidence mode, adult and child treatment,
// prevention of mother-to-child transmission, breastfeeding) on the shipped default tables: calculated
// twice in one session, and calculated, saved, reopened in a fresh slot and calculated again. Every field
// of the data object, inputs and results, must come out the same.

#include <cmath>
#include <map>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

#include "modules/demography/engine/life_tables.h"
#include "modules/demography/module/qm_calc.h"
#include "modules/demography/module/tests/qm_data_snapshot.h"
#include "modules/demography/module/tests/qm_module_fixture.h"
#include "platform/core/clock.h"

namespace qmmoduletest {
namespace {

class QMHIVRepeatTest : public QMModuleTest, public ::testing::WithParamInterface<int> {
protected:
  void SetUp() override {
    QMModuleTest::SetUp();
    UseShippedQMFolder();
  }

  // v to `decimals` decimals, as the data file reads it back.
  static double Rounded(double v, int decimals = 2) {
    const double scale = std::pow(10.0, decimals);
    return std::round(v * scale) / scale;
  }

  // A country of about 10 million people; the epidemic (adult prevalence or incidence, by `mode`, the
  // projection's PrevIncID) begins in year index 3; treatment of adults and children, cotrimoxazole and
  // prevention of mother-to-child transmission scale up from year index 8. Every value is one the data
  // file holds exactly; the HIV age and sex patterns keep their defaults.
  void FillHIVProjection(int p, int mode) {
    SetQMLifeTableNum(p, 5);
    SetQMASFRNum(p, 4);
    const int n = GetQMFinalIndex(p);
    for (int t = 1; t <= n; ++t) {
      const double f = (t - 1) / 30.0;
      SetQMLE(p, t, 1, Rounded(52 + 15 * f));
      SetQMLE(p, t, 2, Rounded(55 + 17 * f));
      SetQMTFR(p, t, Rounded(5.5 - 2.5 * f));
      for (int s = 1; s <= 2; ++s) {
        SetQMMigrRate(p, t, s, 0, s == 1 ? -3000 : -2000);
        for (int g = 1; g <= 17; ++g) SetQMMigrAgeDist(p, t, s, g, g >= 4 && g <= 8 ? 20 : 0);
      }
    }
    for (int s = 1; s <= 2; ++s) {
      double total = 0;
      for (int g = 1; g <= 17; ++g) {
        const double v = Rounded(1.0e6 * std::pow(0.85, g - 1) * (s == 1 ? 1.0 : 1.02), 0);
        SetQMPop(p, 1, 0, s, g, v);
        total += v;
      }
      SetQMPop(p, 1, 0, s, 0, total);
    }
    for (int g = 0; g <= 17; ++g) SetQMPop(p, 1, 0, 0, g, GetQMPop(p, 1, 0, 1, g) + GetQMPop(p, 1, 0, 2, g));

    SetQMPrevIncID(p, static_cast<uint8_t>(mode));
    SetQMEPPPrevAdj(p, mode != 0);
    for (int t = 1; t <= n; ++t) {
      const double x = t - 2;
      const double wave = x > 0 ? x / 12 * std::exp(1 - x / 12) : 0;
      SetQMAdultPrevalence(p, t, Rounded(8 * wave, 4));
      SetQMIncidenceInput(p, t, Rounded(1.2 * wave, 4));
      const double scale = std::max(0.0, std::min(1.0, (t - 8) / 15.0));
      SetQMHAART(p, t, Rounded(80 * scale));
      SetQMHAARTPerNum(p, t, 1);
      SetQMHAART2ndline(p, t, Rounded(2000 * scale, 0));
      SetQMHAART2ndlinePerNum(p, t, 0);
      SetQMChildTreatInputs(p, 1, t, Rounded(60 * scale));
      SetQMCotrimPerNum(p, t, 1);
      SetQMChildTreatInputs(p, 2, t, Rounded(3000 * scale, 0));
      SetQMChildARTPerNum(p, t, 0);
      const double regimens[] = {100 - 70 * scale, 10 * scale, 20 * scale, 25 * scale, 15 * scale};
      for (int r = 1; r <= 5; ++r) SetQMDisHIVPreg(p, r, 1, t, Rounded(regimens[r - 1]));
      const double feeding[] = {60, 30, 10};
      for (int m = 1; m <= 3; ++m) SetQMDistHIVMother(p, m, 1, t, feeding[m - 1]);
      SetQMPregTermAbortion(p, t, 5);
      SetQMPregTermAbortionPerNum(p, t, 1);
      SetQMPCR(p, t, Rounded(50 * scale));
    }
    SetQMInfantFeedingType(p, 1);
    SetQMMedDurBF(p, 18);
    SetQMcd4Eligibility(p, 2);
    SetQMSwitchEligibility(p, true);
    SetQMSwitchYear(p, 2014);
    SetQMDataChanged(p, true);
  }

  // Calculates every open projection, forced.
  void Calculate() {
    ASSERT_TRUE(QMCalcDriver(true, 0));
    ASSERT_TRUE(GetQMProjectionValid(1));
  }

  // The prevalence mode's treatment adjustment reads the calendar year: it starts in 2020 here.
  plat::ScopedFixedClock clock_{plat::DateTime{2020, 6, 15, 12, 0, 0}};
};

// What may differ between two runs: nothing but whether the inputs were changed since the last save.
double Exact(const std::string& field) {
  return field == "DataChanged" ? -1 : 0;
}

// What may differ between a calculated projection and the same projection saved and opened again, before
// it is calculated anew: inputs nothing; the results the data file holds one unit of their last decimal
// (the fertility distribution's all-ages sum, made on reading from seven rounded shares, seven halves); the
// population by single age what its 4-byte floats in the companion file round off. Three results are not
// in the file at all and are made only by the calculation: the population in need of treatment (AIDS),
// the births to HIV-positive women by sex (only both sexes are kept) and the births by age of the mother
// (only the totals by sex are kept).
double AsSaved(const std::string& field) {
  static const std::map<std::string, double> tolerance = [] {
    std::map<std::string, double> t;
    for (const char* f : {"Pop", "Deaths", "AdultDeaths", "DeathsByAge", "AidsDeathsByAge"}) t[f] = 0.1;
    for (const char* f : {"IMR", "CMR"}) t[f] = 0.01;
    for (const char* f : {"HIV", "NewInfections", "AIDSDeaths"}) t[f] = 0.001;
    for (const char* f : {"NeedFL",
                          "OnFL",
                          "OnSL",
                          "UnmetNeedFL",
                          "NewlyNeedFL",
                          "AdjLE",
                          "HIVPop1517",
                          "HIVPopUnder1",
                          "ChildARTNeed1To4",
                          "ChildARTNeedUnder1",
                          "ChildCTXNeed1To4",
                          "NewInfantInfections",
                          "ARTCalc",
                          "ARTCalc_15Plus",
                          "ChildARTCalc",
                          "ChildNeedPMTCT",
                          "ChildOnPMTCT",
                          "PerinatalTransmission",
                          "RegionalOutput",
                          "PrevIncid15Plus"})
      t[f] = 1e-4;
    t["ASFR"] = 0.0035;
    t["BigPop"] = 0.125;
    t["AIDS"] = 0.001;
    for (const char* f : {"AIDSBirths", "Births"}) t[f] = -1;
    return t;
  }();
  const auto it = tolerance.find(field);
  return it != tolerance.end() ? it->second : Exact(field);
}

TEST_P(QMHIVRepeatTest, ASecondCalculationInTheSessionGivesTheSameResults) {
  ASSERT_EQ(NewProjection("Twice", 2000, 2030, {GB_ModAIDSImpact}), 1);
  FillHIVProjection(1, GetParam());
  Calculate();
  const QMSnapshot first = TakeQMSnapshot(QMData(1));
  EXPECT_GT(GetQMHIV(1, 20, 2, 0), 1000);  // the epidemic is there
  EXPECT_GT(GetQMOnFL(1, 25, 0, 0), 100);  // and treated
  Calculate();
  CompareQMSnapshots(TakeQMSnapshot(QMData(1)), first, Exact, "calculated again");

  // A second projection with the same inputs, calculated after the first in the same run, ends the same.
  ASSERT_EQ(NewProjection("Twin", 2000, 2030, {GB_ModAIDSImpact}), 2);
  FillHIVProjection(2, GetParam());
  Calculate();
  CompareQMSnapshots(
      TakeQMSnapshot(QMData(2)), first, [](const std::string& f) { return f == "FileName" ? -1 : Exact(f); },
      "second projection");
}

TEST_P(QMHIVRepeatTest, SavedReopenedAndCalculatedAgainGivesTheSameInputsAndResults) {
  ASSERT_EQ(NewProjection("Round", 2000, 2030, {GB_ModAIDSImpact}), 1);
  FillHIVProjection(1, GetParam());
  Calculate();
  const QMSnapshot calculated = TakeQMSnapshot(QMData(1));
  ASSERT_TRUE(SaveProjection(1));
  CloseProjection(1);
  ASSERT_EQ(QMCountProjections(), 0);

  ASSERT_TRUE(ReadProjectionFile(Doc("Round.PJN")));
  ASSERT_TRUE(QMDataExists(1));
  EXPECT_TRUE(GetQMProjectionValid(1));
  CompareQMSnapshots(TakeQMSnapshot(QMData(1)), calculated, AsSaved, "reopened");
  Calculate();
  CompareQMSnapshots(TakeQMSnapshot(QMData(1)), calculated, Exact, "reopened and calculated");
}

namespace nudge {
// Every real of the data object inside the projection's years moved off the decimals the data file's
// layout shows, as interpolated and imported inputs are: a value the file kept with fewer decimals than held
// came back changed, and the projection calculated again after opening gave other numbers.
inline double Off(double x) {
  return x == 0 ? 0 : x * (1 + 0.318309886e-6);
}
// The values of the years after the projection's last one (index 1..101 dimensions) are not kept.
template <size_t Rank>
void Array(plat::ArrayN<double, Rank>& a, int finalIndex) {
  std::vector<plat::Bounds> bounds;
  for (size_t d = 0; d < Rank; ++d) bounds.push_back({a.Low(d), a.High(d)});
  for (size_t i = 0; i < a.Size(); ++i) {
    size_t flat = i;
    bool kept = true;
    for (size_t d = bounds.size(); d-- > 0;) {
      const size_t count = static_cast<size_t>(bounds[d].Count());
      const int index = bounds[d].low + static_cast<int>(flat % count);
      flat /= count;
      if (bounds[d].low == 1 && bounds[d].high == 101 && index > finalIndex) kept = false;
    }
    if (kept) a.Data()[i] = Off(a.Data()[i]);
  }
}
template <typename T>
void Apply(T& x, int finalIndex) {
  if constexpr (std::is_same_v<T, double>) {
    x = Off(x);
  } else if constexpr (requires {
                         x.Data()[0];
                         x.Size();
                       }) {
    if constexpr (std::is_same_v<std::remove_cvref_t<decltype(x.Data()[0])>, double>) Array(x, finalIndex);
  }
}
// Values that are not inputs of a projection file: constants of the data object that only the older file
// layouts carried and no editor changes, and the default patterns read from the program's own tables.
bool NotAnInput(const std::string& field) {
  static const std::set<std::string> kFixed = {"AIDStoDeath",
                                               "BaseTransRateNoProg",
                                               "HAARTEff",
                                               "HAARTSurv",
                                               "TransmissionRate",
                                               "PercReductionFertFromHIV",
                                               "IDUMortality",
                                               "PercentInfantDeathsFromAIDS",
                                               "AdultProgPatternsDef",
                                               "ChildProgPatternsDef",
                                               "AgeRatioPatternDefaults",
                                               "AgeRatioIncPatternDefaults",
                                               "SexRatioIncPatternDefaults"};
  return kFixed.count(field) > 0;
}
}  // namespace nudge

TEST_P(QMHIVRepeatTest, InputsWithMoreDecimalsThanTheFileShowsComeBackAndCalculateTheSame) {
  ASSERT_EQ(NewProjection("Decimals", 2000, 2030, {GB_ModAIDSImpact}), 1);
  FillHIVProjection(1, GetParam());
  TQMData& d = QMData(1);
  const int n = GetQMFinalIndex(1);
#define QM_NUDGE_FIELD(F) \
  if (!nudge::NotAnInput(#F)) nudge::Apply(d.F, n);
  QM_EVERY_FIELD(QM_NUDGE_FIELD)
#undef QM_NUDGE_FIELD
  // The mortality follows the life expectancy, as after an edit of it.
  uint8_t ok = 0;
  InterpolateQMLifeTables(1, GetQMFinalIndex(1), ok);
  Calculate();
  const QMSnapshot calculated = TakeQMSnapshot(QMData(1));
  ASSERT_TRUE(SaveProjection(1));
  CloseProjection(1);
  ASSERT_TRUE(ReadProjectionFile(Doc("Decimals.PJN")));
  Calculate();
  CompareQMSnapshots(TakeQMSnapshot(QMData(1)), calculated, Exact, "reopened and calculated");
}

INSTANTIATE_TEST_SUITE_P(Modes, QMHIVRepeatTest, ::testing::Values(0, 1),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return info.param == 0 ? std::string("Prevalence") : std::string("Incidence");
                         });

}  // namespace
}  // namespace qmmoduletest
