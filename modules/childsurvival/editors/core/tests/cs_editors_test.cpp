// The small forms of the child-survival editors: the editing mode, the configuration form with the base
// years it gives every projection, the country selection and the quick-entry editor's years.

#include <filesystem>

#include "modules/childsurvival/editors/core/cs_editors.h"
#include "modules/childsurvival/editors/core/tests/cs_editors_fixture.h"
#include "modules/childsurvival/engine/cs_links.h"

namespace cseditorstest {
namespace {

TEST_F(CSEditorsTest, TheModeDialogStoresTheChoiceOnlyOnOK) {
  SetGBShowZuRNEditModeDialog(true);
  SetGBUseZuRNEZMode(true);
  CS_TModeDialog d;
  EXPECT_EQ(d.Caption, T(2003));
  EXPECT_TRUE(d.Easy);
  EXPECT_FALSE(d.DoNotShowAgain);
  d.Easy = false;
  d.DoNotShowAgain = true;
  d.Accept();
  EXPECT_FALSE(GetGBShowZuRNEditModeDialog());
  EXPECT_FALSE(GetGBUseZuRNEZMode());
}

TEST_F(CSEditorsTest, TheImpactBaseYearFollowsTheCoverageBaseYear) {
  const int p = NewCSProjection("A");  // coverage base year 2003, impact base year 2010
  CS_TConfigForm f(p);
  ASSERT_EQ(f.CovYears.size(), 31u);
  EXPECT_EQ(f.CovYears[f.CovItem], "2003");
  EXPECT_EQ(f.ImpactYears.front(), "2003");
  EXPECT_EQ(f.ImpactYears[f.ImpactItem], "2010");
  f.CoverageYearChange(5);  // 2005: the impact year stays 2010
  EXPECT_EQ(f.ImpactYears.front(), "2005");
  EXPECT_EQ(f.ImpactYears[f.ImpactItem], "2010");
  f.CoverageYearChange(14);  // 2014, after the impact year: it becomes the impact year
  EXPECT_EQ(f.ImpactYears[f.ImpactItem], "2014");
  f.CoverageYearChange(1);  // earlier again: 2014 stays
  EXPECT_EQ(f.ImpactYears[f.ImpactItem], "2014");
  f.Accept();
  EXPECT_EQ(GetCSCovBYIndex(p), 2);
  EXPECT_EQ(GetCSImpactBYIndex(p), 15);
}

TEST_F(CSEditorsTest, ChangedBaseYearsReachEveryProjectionAndMarkEachOne) {
  for (const char* name : {"A", "B", "C"}) ASSERT_GT(NewCSProjection(name), 0);
  const auto reset = [] {
    for (int p = 1; p <= 3; ++p) {
      SetCSProjectionValid(p, true);
      SetCSDataChanged(p, false);
    }
  };
  // Unchanged years: only the projection edited.
  reset();
  CSConfigurationAccepted(2, GetCSCovBYIndex(2), GetCSImpactBYIndex(2));
  EXPECT_TRUE(GetCSProjectionValid(1));
  EXPECT_FALSE(GetCSProjectionValid(2));
  EXPECT_TRUE(GetCSDataChanged(2));
  EXPECT_TRUE(GetCSProjectionValid(3));

  reset();
  CS_TConfigForm f(2);
  f.CoverageYearChange(6);
  f.ImpactItem = 3;
  const int a = GetCSCovBYIndex(2), b = GetCSImpactBYIndex(2);
  f.Accept();
  CSConfigurationAccepted(2, a, b);
  for (int p = 1; p <= 3; ++p) {
    EXPECT_EQ(GetCSCovBYIndex(p), 7) << p;
    EXPECT_EQ(GetCSImpactBYIndex(p), 10) << p;
    EXPECT_FALSE(GetCSProjectionValid(p)) << p;
    EXPECT_TRUE(GetCSDataChanged(p)) << p;
  }
}

TEST_F(CSEditorsTest, OneCoverageForAllAgesCollapsesTheAgeGroups) {
  const int p = NewCSProjection("A");
  SetCSSingleAge(p, false);
  const int y = GetCSFinalIndex(p);
  SetCSCoverage(p, 42, 3, y, 20);
  SetCSCoverage(p, 42, 4, y, 35);
  {
    CS_TConfigForm cancelled(p);  // never accepted: nothing stored
    cancelled.DisagByAges = false;
  }
  EXPECT_FALSE(GetCSSingleAge(p));
  CS_TConfigForm f(p);
  EXPECT_TRUE(f.DisagByAges);
  f.DisagByAges = false;
  f.StuntingItem = 1;
  f.Accept();
  EXPECT_TRUE(GetCSSingleAge(p));
  EXPECT_EQ(GetCSCoverage(p, 42, 0, y), 35);  // the last age group it applies to
  EXPECT_EQ(GetCSCoverage(p, 42, 3, y), 35);
  EXPECT_EQ(GetCSStuntingMatrixYN(p), 1);
  EXPECT_TRUE(GetCSStuntingMatrixOn(p));
}

TEST_F(CSEditorsTest, TheCountryListHoldsTheMasterCountriesOfTheChildSurvivalTable) {
  std::string table = "title\r\nheadings\r\nids\r\n";
  for (int code = 1; code <= 300; ++code) table += std::to_string(code) + ",x\r\n";
  table += ",\r\n";  // an empty code takes no part
  folders_->Root().WriteFile("program/CS/DataByCountry.csv", table);
  std::string master = "Code,Country\r\n";
  for (int code = 300; code >= 1; --code)
    master += std::to_string(code) + ",Country " + std::to_string(1000 + code) + "\r\n";
  master += "999,\"Absent, from the table\"\r\n";
  folders_->Root().WriteFile("program/WZ/CountryListMaster.csv", master);

  CS_TRegSelForm form;
  EXPECT_EQ(form.Caption, T(2313));
  ASSERT_EQ(form.Countries.size(), 300u);  // more than the 228 of older tables
  EXPECT_EQ(form.Countries.front().Name, "Country 1001");
  EXPECT_EQ(form.ItemIndex, 0);
  EXPECT_EQ(form.Code(), 1);
  form.ItemIndex = 41;
  EXPECT_EQ(form.Code(), 42);  // the code of the name shown, whatever the master file's order
  for (const CS_TCountryEntry& c : form.Countries) EXPECT_NE(c.Code, 999);

  folders_->Root().WriteFile("program/CS/DataByCountry.csv", "a\r\nb\r\nc\r\n");
  CS_TRegSelForm empty;
  EXPECT_FALSE(empty.CanAccept());  // OK needs a country
  EXPECT_EQ(empty.Code(), 0);

  folders_->Root().WriteFile("program/CS/DataByCountry.csv", "a\r\nb\r\nc\r\nx1,y\r\n");
  EXPECT_THROW(CS_TRegSelForm{}, plat::EError);
  std::filesystem::remove(ProgramDir() + "WZ/CountryListMaster.csv");
  folders_->Root().WriteFile("program/CS/DataByCountry.csv", table);
  EXPECT_THROW(CS_TRegSelForm{}, plat::EError);
}

TEST_F(CSEditorsTest, TheQuickEntryYearsRefuseATargetBeforeTheImpactBaseYear) {
  const int p = NewCSProjection("A");
  CS_TQuickYearsForm f(p);
  EXPECT_EQ(f.Years.front(), "2003");
  EXPECT_EQ(f.Years[f.ImpactItem], "2010");
  f.ImpactItem = 10;
  f.TargetItem = 9;
  presenter_->Expect(T(2002), GB_ButtonFirst, false, T(1360));
  EXPECT_FALSE(f.Accept());
  EXPECT_EQ(GetCSImpactBYIndex(p), 11);
  f.TargetItem = 10;  // the same year is accepted
  f.RecalcTargetCov = true;
  EXPECT_TRUE(f.Accept());
  EXPECT_EQ(GetCSImpactBYIndex(p), 14);
  EXPECT_EQ(GetCSCovTYIndex(p), 14);
  EXPECT_TRUE(GetCSRecalcTargetCov(p));
}

}  // namespace
}  // namespace cseditorstest
