#pragma once
// A small hand-built demography projection whose indicators can be worked out on paper: slot 1 holds three
// single years (year indexes 1..3), two sexes, results filled directly into the data object. The numbers
// the tests expect are derived in the comments of the fixture below.

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>

#include "framework/gb_types.h"
#include "framework/language.h"
#include "framework/settings.h"
#include "modules/demography/engine/qm_data.h"
#include "modules/demography/engine/qm_links.h"
#include "modules/demography/engine/qm_slots.h"
#include "testsupport/test_env.h"

namespace indtest {

using testsupport::Near;

// Values of age groups 0..17 (0 is filled with the total by the setters below).
using TGroups = std::array<double, 18>;

// Groups 1-3 (0-14), 4-10 (15-49), 11-13 (50-64) and 14-17 (65+) each holding the value given.
inline TGroups Bands(double child, double reproductive, double older, double aged) {
  TGroups g{};
  for (int i = 1; i <= 17; ++i) g[i] = i <= 3 ? child : i <= 10 ? reproductive : i <= 13 ? older : aged;
  return g;
}

inline TGroups Scaled(TGroups g, double f) {
  for (double& v : g) v *= f;
  return g;
}

// Sets groups 1..17 of both sexes through set(group, sex, value), sex 0 as the sum of the sexes and group 0
// as the total of the groups.
template <typename Set>
void FillBySex(Set set, const TGroups& male, const TGroups& female) {
  double total[3] = {0, 0, 0};
  for (int g = 1; g <= 17; ++g) {
    set(g, 1, male[g]);
    set(g, 2, female[g]);
    set(g, 0, male[g] + female[g]);
    total[1] += male[g];
    total[2] += female[g];
  }
  total[0] = total[1] + total[2];
  for (int s = 0; s <= 2; ++s) set(0, s, total[s]);
}

class IndicatorTest : public ::testing::Test {
protected:
  void SetUp() override {
    for (const char* f : {"AgeRatioPatterns.ARP", "AgeRatioPatternsIncidence.csv", "ProgressionPatterns.csv"})
      folders_.Root().WriteFile(std::string("program/qm/") + f, "");
    LoadStrFile(testsupport::WriteNumberedDictionary(folders_.ProgramDir()));
    vars_ = std::make_unique<GB_TScopedVariables>();
    InitQMSlots();
    ASSERT_TRUE(CreateQMData(1));
    SetQMYears(1, 2000, 2002, "");
    Build(QMData(1));
  }
  void TearDown() override {
    SetQMModuleLinks(QM_TModuleLinks{});
    FreeAllQMData();
    vars_.reset();
    FreeStrFile();
  }

  static void SetPop(TQMData& d, int y, int a, const TGroups& male, const TGroups& female) {
    FillBySex([&](int g, int s, double v) { d.Pop(g, y, s, a) = v; }, male, female);
  }

  // Year index y of slot 1 (factor f(y) = 1, 1.1, 1.2 on the total area's population):
  //   Pop, total area     men: 100 (each of groups 1-3), 80 (4-10), 50 (11-13), 10 (14-17): 1050
  //                       women: 90, 100, 60, 20: 1230; both 2280 in year 1, 2508 in year 2, 2736 in year 3
  //   Pop, urban          men 20 (0-4), 40 (15-19), 10 (65-69); women 20, 60, 10; x 1, 1.05, 1.1
  //   Pop, rural          year 1 empty; year 2 men 50 (0-4), 50 (5-9), women 100 (80+); year 3 empty
  //   HIV                 year 1: men 0.5 (1-3), 4 (4-10), 2 (11-17); women 0.5, 7, 1; years 2, 3: 4-10 at 5
  //   and 8 NewInfections       years 1, 2: men 0.3 (0-4), 0.8 (4-10), 0.2 (11-17); women 0.2, 1.4, 0.1
  //                       year 3: men 1.0 (4-10), women -0.1 (4-10), nothing else
  //   Births (all ages)   31 boys, 29 girls (year 3: no girls)
  //   Deaths, AIDSDeaths  all ages: men 10 and 2, women 8 and 3; AIDS deaths 0-4: 0.31, 0.58 (both 0.89),
  //                       15-49: 0.1 and 0.2 per group; AIDS deaths at age 0: 0.155, 0.29
  //   IMR, CMR            men 50 and 70, women 40 and 60, both 45 and 65; AdjLE men 60, women 65
  //   TFR 3, SexBirthRatio 105, ASFR 15-19 .. 45-49: 10, 20, 25, 20, 15, 7, 3
  //   SurvRate            women 1 - k / 1000 at single ages k = 1..51 (0.5 at 0, 0.1 beyond 51); men 0.5
  //   MigrRate            all ages men 5, women 7 (both 12); 15-19 men 1, women 2
  //   BigPop              total area, both sexes: x + 1 at single age x
  static void Build(TQMData& d) {
    for (int y = 1; y <= 3; ++y) {
      const double f = 1 + 0.1 * (y - 1);
      SetPop(d, y, 0, Scaled(Bands(100, 80, 50, 10), f), Scaled(Bands(90, 100, 60, 20), f));
      TGroups um{}, uf{};
      um[1] = 20, um[4] = 40, um[14] = 10;
      uf[1] = 20, uf[4] = 60, uf[14] = 10;
      const double fu = 1 + 0.05 * (y - 1);
      SetPop(d, y, 1, Scaled(um, fu), Scaled(uf, fu));
      TGroups rm{}, rf{};
      if (y == 2) rm[1] = 50, rm[2] = 50, rf[17] = 100;
      SetPop(d, y, 2, rm, rf);

      const double hivM = y == 1 ? 4 : 5, hivF = y == 1 ? 7 : 8;
      FillBySex([&](int g, int s, double v) { d.HIV(g, y, s) = v; }, Bands(0.5, hivM, 2, 2),
                Bands(0.5, hivF, 1, 1));

      TGroups nm = Bands(0, 0.8, 0.2, 0.2), nf = Bands(0, 1.4, 0.1, 0.1);
      nm[1] = 0.3, nf[1] = 0.2;
      if (y == 3) nm = Bands(0, 1.0, 0, 0), nf = Bands(0, -0.1, 0, 0);
      FillBySex([&](int g, int s, double v) { d.NewInfections(y, g, s) = v; }, nm, nf);

      d.Births(y, 0, 1) = 31;
      d.Births(y, 0, 2) = y == 3 ? 0 : 29;
      d.Births(y, 0, 0) = d.Births(y, 0, 1) + d.Births(y, 0, 2);
      const double deaths[3] = {18, 10, 8}, aids[3] = {5, 2, 3}, aids04[3] = {0.89, 0.31, 0.58};
      for (int s = 0; s <= 2; ++s) {
        d.Deaths(y, 0, s) = deaths[s];
        d.AIDSDeaths(y, 0, s) = aids[s];
        d.AIDSDeaths(y, 1, s) = aids04[s];
        for (int g = 4; g <= 10; ++g) d.AIDSDeaths(y, g, s) = s == 0 ? 0.3 : 0.1 * s;
      }
      d.AidsDeathsByAge(0, 1, y) = 0.155;
      d.AidsDeathsByAge(0, 2, y) = 0.29;
      const double imr[3] = {45, 50, 40}, cmr[3] = {65, 70, 60};
      for (int s = 0; s <= 2; ++s) d.IMR(y, s) = imr[s], d.CMR(y, s) = cmr[s];
      d.AdjLE(y, 1) = 60;
      d.AdjLE(y, 2) = 65;

      d.TFR[y] = 3;
      const double asfr[7] = {10, 20, 25, 20, 15, 7, 3};
      for (int g = 4; g <= 10; ++g) d.ASFR(y, g) = asfr[g - 4];
      d.ASFR(y, 0) = 100;
      for (int k = 0; k <= 83; ++k) {
        d.SurvRate(k, y, 2) = k == 0 ? 0.5 : k <= 51 ? 1 - k / 1000.0 : 0.1;
        d.SurvRate(k, y, 1) = 0.5;
      }
      d.MigrRate(0, y, 1) = 5, d.MigrRate(0, y, 2) = 7, d.MigrRate(0, y, 0) = 12;
      d.MigrRate(4, y, 1) = 1, d.MigrRate(4, y, 2) = 2, d.MigrRate(4, y, 0) = 3;
      for (int x = 0; x <= 80; ++x) d.BigPop(x, y, 0, 0) = x + 1;
    }
  }

  // Makes the child-survival module active in projection 1, with its coverage base year at year index
  // `baseYear` and its infant and under-five mortality at 30 and 40 per 1000 births.
  void ActivateChildSurvival(uint8_t baseYear) {
    SetGBFinalProj(1);
    GB_TModRec rec;
    rec.Status = 1;
    SetGBModRec(1, GB_ModChildSurvival, rec);
    csBaseYear_ = baseYear;
    QM_TModuleLinks links;
    links.GetCSCovBYIndex = [](int) { return csBaseYear_; };
    links.GetCSMR = [](int, int rate, int) { return rate == 2 ? 30.0 : rate == 3 ? 40.0 : 0.0; };
    SetQMModuleLinks(links);
  }

  static inline uint8_t csBaseYear_ = 0;
  testsupport::ScopedProgramFolders folders_;
  std::unique_ptr<GB_TScopedVariables> vars_;
};

}  // namespace indtest
