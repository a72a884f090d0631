// The HIV-vaccine model against values computed independently of it: two runs of seven years over a stand-in
// demography, with risk groups, behaviour, coverage and prevention that differ by sex, group and year, the
// epidemic's pulse, and stages short enough that adults die of AIDS within the run. The first run takes
// vaccine type 1 with everybody vaccinated under one coverage and the single group of men who have sex with
// men; the second vaccine type 2 with only the HIV-negative vaccinated, coverage by risk group and the four
// groups of men who have sex with men. The third run is a new module as it is created: its inputs are
// expected of the new object, not set, and its first years are those of the summary table (the adults of each
// year, the model's count at the start of each year). Each run also gives the prevalence by risk group the
// displays show, of one sex and of both (a group of men alone shows the men's prevalence). Inputs and
// expected results come from reference/hv_reference.py (which says how to make the files again); a wrong sex,
// group, state, year or constant shows as a difference.

#include <string>

#include "modules/hivvaccine/data/hv_display_values.h"
#include "modules/hivvaccine/engine/hv_model.h"
#include "modules/hivvaccine/engine/tests/hv_model_fixture.h"
#include "testsupport/reference_fixture.h"

namespace hvtest {
namespace {

using namespace testsupport;
using D = THVData;

TRefField<D> StubField(double (StubDemography::*a)[11][102][3][18], int p) {
  return RefFunctions<D>([a, p](const TRefIndexes& i, double v) { (Stub().*a)[p][i[0]][i[1]][i[2]] = v; },
                         [a, p](const TRefIndexes& i) { return (Stub().*a)[p][i[0]][i[1]][i[2]]; });
}

TReferenceFields<D> Fields(int p) {
  TReferenceFields<D> f = {
      {"StubPop", StubField(&StubDemography::pop, p)},
      {"StubDeaths", StubField(&StubDemography::deaths, p)},
      {"StubAIDSDeaths", StubField(&StubDemography::aidsDeaths, p)},
      // The adults of a year as the displays show them.
      {"YearAdults",
       RefFunctions<D>([](const TRefIndexes&, double) {},
                       [p](const TRefIndexes& i) { return HVYearAdults(HVData(p), i[0], i[1]); })},
      // The prevalence by risk group (sex, group, year) as the displays show it.
      {"GroupPrevalence", RefFunctions<D>([](const TRefIndexes&, double) {},
                                          [p](const TRefIndexes& i) {
                                            return HVGroupPrevalencePercent(HVData(p), i[0], i[1], i[2]);
                                          })},
  };
#define SCALAR(F) f.emplace(#F, RefScalar(&D::F))
  SCALAR(HVType);
  SCALAR(Targeting);
  SCALAR(HVCovType);
  SCALAR(NumMSMRiskGroups);
  SCALAR(EpidemicStYr);
  SCALAR(YearsInAsymptomaticStage);
  SCALAR(YearsInSymptomaticStage);
  SCALAR(TransHIVF);
  SCALAR(TransMultM);
  SCALAR(TransMultSTI);
  SCALAR(TransMultMSM);
  SCALAR(CondomEff);
  SCALAR(InitialPulse);
  SCALAR(ARTSurviving);
  SCALAR(PrePEff);
  SCALAR(MicrobicideEff);
  SCALAR(MonthsInPrimaryStage);
#undef SCALAR
#define FIELD(F) f.emplace(#F, RefArray<D>(&D::F))
  FIELD(Infectiousness);
  FIELD(VaccineParam);
  FIELD(RedWHenCircum);
  FIELD(BehavEffect);
  FIELD(Behavior);
  FIELD(PercMarried);
  FIELD(IncRecruitment);
  FIELD(AgeFirstSex);
  FIELD(ForceInf);
  FIELD(PerIDUsharing);
  FIELD(MalesCircum);
  FIELD(ARTReceive);
  FIELD(Cost);
  FIELD(STIPrev);
  FIELD(CondomPercent);
  FIELD(MicrobicidePercent);
  FIELD(PrEPPercent);
  FIELD(NumPart);
  FIELD(SexActs);
  FIELD(VacCoverage);
  FIELD(AdultsHIV);
  FIELD(TotalAdultsHIV);
  FIELD(Populations);
  FIELD(TotalVaccinated);
  FIELD(Unvaccinated);
  FIELD(NonAIDSDeathRate);
  FIELD(RateofAging);
  FIELD(Vaccinated);
  FIELD(NewVaccinations);
  FIELD(TotalNewVaccinations);
  FIELD(rMultAll);
  FIELD(CalcPrevalence);
  FIELD(NewInfections);
  FIELD(ExitRate);
  FIELD(NewAsymptomatic);
  FIELD(NewSymptomatic);
  FIELD(AIDSDeaths);
  FIELD(TotalAIDSDeaths);
  FIELD(TotalNewInfection);
  FIELD(Incidence);
  FIELD(PercentPop);
  FIELD(CostOutput);
  FIELD(Adults);
  FIELD(RiskGroupPercent);
#undef FIELD
  return f;
}

class HVReferenceTest : public HVModelTest {};

TEST_F(HVReferenceTest, EveryResultMatchesTheIndependentCalculation) {
  for (int run : {1, 2, 3}) {
    SCOPED_TRACE(run);
    const int p = run;
    Stub().scaler[p] = 1;
    Stub().singleYear[p] = true;
    ASSERT_TRUE(CreateHVData(p, 2000, 2006, ""));
    D& d = HVData(p);
    const TReferenceFields<D> fields = Fields(p);
    const auto expected =
        LoadReference(ReferenceFile("modules/hivvaccine/engine/tests/reference/hv_reference_" +
                                    std::to_string(run) + ".txt"),
                      fields, d);
    ASSERT_GT(expected.size(), 4000u);
    for (int y = 1; y <= 7; ++y)
      for (int s = 1; s <= 2; ++s) Stub().SumGroups(p, y, s);
    ASSERT_TRUE(HVModelRun(static_cast<uint8_t>(p)));
    // Both sides hold the model's values as 4-byte floats; seven years of a growing epidemic carry the
    // rounding of the order of the sums.
    EXPECT_EQ(CompareWithReference(expected, fields, d, 5e-5), 0) << "of " << expected.size() << " results";
    if (run == 3) {
      // The first years of a new module: the adults not yet sexually active stay in their group for the
      // years until 18 (no fall to one year's new adults), the model's count at the start of the second
      // year is the first year's adults, and the adults of the second year are its own.
      EXPECT_GT(d.Adults(1, 1, 0, 0, 2), 0.9 * d.Adults(1, 1, 0, 0, 1));
      EXPECT_EQ(d.Populations(0, 2), d.Populations(0, 1));
      EXPECT_GT(HVYearAdults(d, 0, 2), HVYearAdults(d, 0, 1));
      // The injecting drug users and the men who have sex with men each follow their own share.
      EXPECT_NEAR(d.Adults(1, 6, 0, 0, 4) / d.Adults(1, 5, 0, 0, 4), 2, 0.01);
      continue;
    }
    // The groups of men who have sex with men hold no women: both sexes show the men's prevalence.
    for (int k = 6; k <= 10; ++k)
      EXPECT_NEAR(HVGroupPrevalencePercent(d, 0, k, 5), HVGroupPrevalencePercent(d, 1, k, 5), 1e-9) << k;
    EXPECT_GT(HVGroupPrevalencePercent(d, 0, run == 1 ? 6 : 7, 5), 0);
    // Not a quiet run: infections, vaccinations and deaths from AIDS.
    EXPECT_GT(d.TotalNewInfection[5], 100);
    EXPECT_GT(d.TotalNewVaccinations[5], 100);
    EXPECT_GT(d.TotalAIDSDeaths[7], 10);
  }
}

}  // namespace
}  // namespace hvtest
