// The shipped child-survival tables: the reading rules on small fixture tables, and the shipped tables
// themselves (every model country loads, and nothing in them divides by zero or names what the
// intervention list does not hold).

#include <cmath>
#include <set>
#include <sstream>

#include "framework/text_routines.h"
#include "modules/childsurvival/engine/cs_defaults.h"
#include "modules/childsurvival/engine/tests/cs_fixture.h"
#include "platform/core/errors.h"
#include "testsupport/folders.h"

namespace cstest {
namespace {

// The country table the build generated into the program folder.
std::string ShippedCountryTable() {
  return testsupport::ReadFileBytes(testsupport::ShippedProgramFolder() + "CS/DataByCountry.csv");
}

// Fields 6..15 of a line: the same pair (r1, r2) for age groups 1..5.
std::string Ages(const std::string& label, const std::string& r1, const std::string& r2) {
  std::string s = label + ",,,,";
  for (int a = 1; a <= 5; ++a) s += "," + r1 + "," + r2;
  return s;
}

// A default table: `efficacy` holds the lines of part 1 (from line 3 on, ending with its terminator);
// the other parts take the given values.
std::string DefaultTable(const std::string& efficacy, const std::string& stuntingR1 = "2",
                         const std::string& wastingR1 = "0.6", const std::string& riskR1 = "0.1") {
  std::ostringstream s;
  s << "title\r\nheader\r\n" << efficacy;
  for (int item = 1; item <= 4; ++item) s << "iugr,,,,,0.1,1\r\n";
  s << "skip\r\nskip\r\n";
  for (int k = 0; k < 15; ++k) s << Ages("stunting", stuntingR1, "1") << "\r\n";
  s << "skip\r\n" << Ages("wasting", wastingR1, "1") << "\r\n";
  s << "skip\r\n";
  for (int item = 1; item <= 5; ++item) s << Ages("diarrhoea", "0.3", "1") << "\r\n";
  s << "skip\r\n" << Ages("bf", "2", "1") << "\r\nskip\r\n";
  for (int table = 0; table < 2; ++table) {  // stunting and wasting risks of cause position 8
    s << "8,,cause\r\n";
    for (int level = 1; level <= 4; ++level) s << Ages("level", riskR1, "1") << "\r\n";
    s << "end of run\r\n";
  }
  s << "1,,cause\r\nj1,,,,,1.83,1\r\nj2,,,,,1,1\r\nend of run\r\n";
  s << "9,,cause\r\n";
  for (int level = 1; level <= 4; ++level) s << Ages("level", "2", "1") << "\r\n";
  s << "end of run\r\n";
  for (int level = 1; level <= 4; ++level) s << Ages("level", "1.5", "1") << "\r\n";
  return s.str();
}

class CSDefaultsTest : public CSTest {
protected:
  void WriteDefaults(const std::string& text) { WriteProgramFile("CS/DefaultData.csv", text); }
  std::string Eff(int slot, const std::string& a1) {
    return "," + std::to_string(MstID(slot)) + ",name,,," + a1 + ",,,,,,,,,\r\n";
  }
};

TEST_F(CSDefaultsTest, EfficacyPartWithoutInterventionLinesKeepsTheDefaults) {
  WriteDefaults(DefaultTable("4,,cause\r\nend of efficacy\r\n"));
  ASSERT_TRUE(CreateCSData(1, 2000, 2030, "a.CS"));
  const TCSData& d = CSData(1);
  for (int s = 1; s <= 2; ++s)
    for (int i = 1; i <= CS_NumInterventions; i += 7)
      for (int c = 1; c <= 16; c += 3) {
        EXPECT_EQ(d.Efficacy(s, 1, i, c, 1), 0);
        EXPECT_EQ(d.Efficacy(s, 2, i, c, 1), 1);
      }
}

TEST_F(CSDefaultsTest, ReadingRulesOfTheEffectTables) {
  // Cause position 4 (prematurity), then position 10 (cause 11, measles); an id no slot has; an empty
  // kind-2 field; the block run ends at a line with no number in field 2 nor field 1.
  const std::string efficacy = "4,,cause\r\n" + Eff(26, "0.1,") + ",9999,unknown,,,0.9,0.9\r\n" +
                               "10,,cause\r\n" + Eff(54, "0.85,0.5") + "end of efficacy\r\n";
  WriteDefaults(DefaultTable(efficacy, "", "", "0.1"));
  ASSERT_TRUE(CreateCSData(1, 2000, 2030, "a.CS"));
  const TCSData& d = CSData(1);
  EXPECT_EQ(d.Efficacy(1, 1, 26, 4, 1), 0.100000001490116119384765625);  // single precision
  EXPECT_EQ(d.Efficacy(2, 1, 26, 4, 1), d.Efficacy(1, 1, 26, 4, 1));
  EXPECT_EQ(d.Efficacy(1, 2, 26, 4, 1), 1);  // the empty field changes neither set
  EXPECT_EQ(d.Efficacy(1, 1, 54, 11, 1), static_cast<double>(0.85f));
  EXPECT_EQ(d.Efficacy(1, 2, 54, 11, 1), 0.5);
  EXPECT_EQ(d.RelRisksStunting(1, 8, 1, 2, 3), 0.1);  // relative risks in full precision
  EXPECT_EQ(d.RelRisksWasting(2, 8, 1, 4, 5), 0.1);
  EXPECT_EQ(d.RelRisksIUGR_LBW(1, 1, 1, 1), 1.83);
  EXPECT_EQ(d.ImpactBFOnMort(2, 9, 1, 3, 2), 2);
  EXPECT_EQ(d.RelRisksDiarrhea(1, 1, 2, 3), 1.5);
  EXPECT_EQ(d.ImpactsIUGR_LBW(1, 1, 2), static_cast<double>(0.1f));
  EXPECT_EQ(d.ImpactsIUGR_LBW(2, 2, 3), 1);
  // Empty stunting impacts: set 1 as it was (0), copied into set 2; empty wasting impacts: set 1 as it
  // was, set 2 0.
  EXPECT_EQ(d.ImpactsOnStunting(1, 1, 1, 2), 0);
  EXPECT_EQ(d.ImpactsOnStunting(2, 1, 1, 2), 0);
  EXPECT_EQ(d.ImpactsOnStunting(2, 1, 2, 2), 1);
  EXPECT_EQ(d.ImpactsOnWasting(2, 1, 3), 0);
  EXPECT_EQ(d.DiarrIncReduction(2, 5, 1, 4), static_cast<double>(0.3f));
}

TEST_F(CSDefaultsTest, EmptyRiskCellsAreZeroInBothSets) {
  WriteDefaults(DefaultTable("4,,cause\r\nend\r\n", "2", "0.6", ""));
  ASSERT_TRUE(CreateCSData(1, 2000, 2030, "a.CS"));
  EXPECT_EQ(CSData(1).RelRisksStunting(1, 8, 1, 3, 2), 0);
  EXPECT_EQ(CSData(1).RelRisksStunting(2, 8, 1, 3, 2), 0);
}

TEST_F(CSDefaultsTest, CausePositionsOutOfRangeAreErrors) {
  WriteDefaults(DefaultTable("17,,cause\r\nend\r\n"));
  EXPECT_THROW(CreateCSData(1, 2000, 2030, "a.CS"), plat::ERangeError);
  EXPECT_FALSE(CSDataExists(1));
  WriteProgramFile("CS/DefaultData.csv", SourceData("CS/DefaultData.csv"));
  WriteProgramFile("CS/MaternalEffectiveness.csv",
                   "h\r\nid,name,13,13\r\n" + std::to_string(MstID(32)) + ",x,0.5,1\r\n");
  EXPECT_THROW(CreateCSData(1, 2000, 2030, "a.CS"), plat::ERangeError);
  std::filesystem::remove(ProgramDir() + "CS/MaternalEffectiveness.csv");
  EXPECT_THROW(CreateCSData(1, 2000, 2030, "a.CS"), plat::EInOutError);
}

TEST_F(CSDefaultsTest, MaternalEffectivenessByPosition) {
  // Positions 2 (cause 2) and 4 (no cause) and 5 (cause 4).
  WriteProgramFile("CS/MaternalEffectiveness.csv", "h\r\nid,name,2,2,4,4,5,5\r\n" +
                                                       std::to_string(MstID(32)) +
                                                       ",x,0.6,0.9,0.7,0.7,,0.8\r\n0,zero,1,1\r\n");
  ASSERT_TRUE(CreateCSData(1, 2000, 2030, "a.CS"));
  const TCSData& d = CSData(1);
  EXPECT_EQ(d.MatEfficacy(1, 1, 32, 2), 0.6);
  EXPECT_EQ(d.MatEfficacy(2, 2, 32, 2), 0.9);
  EXPECT_EQ(d.MatEfficacy(2, 1, 32, 4), 0);  // empty: the default
  EXPECT_EQ(d.MatEfficacy(2, 2, 32, 4), 0.8);
  EXPECT_EQ(d.MatEfficacy(1, 2, 33, 3), 1);
}

TEST_F(CSDefaultsTest, TargetCoverageRisesByTheScaleUpToItsCeiling) {
  WriteProgramFile("CS/TargetYrCoverage.csv", "h\r\n" + std::to_string(MstID(54)) + ",x,1.5,90\r\n" +
                                                  std::to_string(MstID(55)) + ",x,1.5,60\r\n" +
                                                  std::to_string(MstID(56)) + ",x,1.5,90\r\n");
  // 2000-2020 with the clock in 2010: impact base year index 11, target year index 21.
  ASSERT_TRUE(CreateCSData(1, 2000, 2020, "a.CS"));
  TCSData& d = CSData(1);
  EXPECT_EQ(d.MaxTargetCoverage[1], 80);
  for (int i : {54, 55}) d.Coverage(i, 0, 11) = 50;
  d.Coverage(56, 0, 11) = 93.7;  // a real country's coverage above the ceiling
  d.CS_ReadTargetCoveragesCSV();
  EXPECT_DOUBLE_EQ(GetCSCalcdTargetCoverage(1, 54), 65);
  EXPECT_DOUBLE_EQ(GetCSCalcdTargetCoverage(1, 55), 60);
  EXPECT_DOUBLE_EQ(GetCSCalcdTargetCoverage(1, 56), 93.7);  // held, not lowered to the ceiling
  EXPECT_EQ(GetCSCoverageScaleUpPercent(1, 54), 1.5);
  EXPECT_TRUE(GetCSRecalcTargetCov(1));
}

// A country table with the column ids of the shipped one and the given rows.
std::string CountryTable(const std::vector<std::string>& rows) {
  std::istringstream in(ShippedCountryTable());
  std::string l1, l2, l3;
  std::getline(in, l1);
  std::getline(in, l2);
  std::getline(in, l3);
  std::string s = l1 + "\n" + l2 + "\n" + l3 + "\n";
  for (const auto& r : rows) s += r + "\r\n";
  return s;
}

// A country row: fields 1..200 as given in `fields` (1-based), empty otherwise.
std::string Row(const std::map<int, std::string>& fields) {
  std::string s;
  for (int f = 1; f <= 200; ++f) {
    if (f > 1) s += ",";
    const auto it = fields.find(f);
    if (it != fields.end()) s += it->second;
  }
  return s;
}

int CoverageColumn(int slot) {
  return 76 + slot;  // the shipped column ids name slots 1..75 in columns 77..151
}

TEST_F(CSDefaultsTest, CountryRowsFillTheInputsAndTheLastMatchingRowWins) {
  std::map<int, std::string> a = {{1, "7"},   {3, "1"},  {5, "80"},  {39, "3"},
                                  {40, "12"}, {63, "1"}, {66, "500"}};
  for (int f = 22; f <= 28; ++f) a[f] = f == 22 ? "0.1" : "0.05";  // neonatal shares: 0.4 together
  for (int f = 29; f <= 37; ++f) a[f] = "0.0666666666666667";      // post-neonatal: 0.6
  for (int f = 67; f <= 76; ++f) a[f] = "10";
  a[CoverageColumn(54)] = "70";  // measles; the other coverage cells are empty
  std::map<int, std::string> b = a;
  b[CoverageColumn(54)] = "75";
  WriteProgramFile("CS/DataByCountry.csv", CountryTable({Row(a), Row({{1, "8"}}), Row(b)}));
  ASSERT_TRUE(CreateCSData(1, 2000, 2030, "a.CS"));
  ASSERT_TRUE(CSHasCountryData(1, 7));
  EXPECT_FALSE(CSHasCountryData(1, 9));
  LoadCSCountryData(1, 7);
  const TCSData& d = CSData(1);
  EXPECT_NEAR(d.BaselineMort[1], 32, 1e-12);  // 0.4 of the under-five mortality
  EXPECT_EQ(d.HealthStatus(1, 3), 0);
  EXPECT_EQ(d.HealthStatus(2, 0), 100);  // a value above 0 in field 39
  EXPECT_EQ(d.HealthStatus(3, 5), 12);
  EXPECT_TRUE(d.IPTRecdCountry);
  EXPECT_TRUE(d.IPTpCBChecked);
  EXPECT_EQ(d.MatMortRatio, 500);
  EXPECT_DOUBLE_EQ(d.PercMatDeathsByCause[4], 0.1);
  EXPECT_NEAR(d.PercDeathsByCause(2, 1, 1), 0.25, 1e-12);
  for (int y = 1; y <= d.FinalIndex; y += 10) {
    EXPECT_EQ(d.Coverage(54, 3, y), 75);    // the later row
    EXPECT_EQ(d.Coverage(55, 3, y), 99.9);  // empty cell: the placeholder
    EXPECT_EQ(d.Coverage(50, 3, y), 0);     // empty cell of an intervention whose missing coverage is 0
  }
  EXPECT_TRUE(d.CoverageValid(54, 0));
  EXPECT_FALSE(d.CoverageValid(55, 0));
  EXPECT_FALSE(d.CoverageValid(50, 2));
  // Derived coverage follows its inputs: syphilis from antenatal care (placeholder 99.9).
  EXPECT_NEAR(d.Coverage(12, 1, 5), 99.9, 1e-12);
  EXPECT_EQ(d.ImpactsIUGR_LBW(2, 2, 1), 0);

  // Any value other than 1 in field 63 clears both flags; a country without a row changes no field.
  a[63] = "2";
  WriteProgramFile("CS/DataByCountry.csv", CountryTable({Row(a)}));
  LoadCSCountryData(1, 7);
  EXPECT_FALSE(CSData(1).IPTpCBChecked);
  LoadCSCountryData(1, 12345);
  EXPECT_EQ(CSData(1).MatMortRatio, 500);
}

TEST_F(CSDefaultsTest, AMaternalColumnWithoutACauseIsAnError) {
  std::string text = CountryTable({Row({{1, "7"}, {5, "80"}, {22, "0.5"}, {29, "0.5"}})});
  // Column 67 named by position 4, which holds no maternal cause.
  const size_t line3 = text.find('\n', text.find('\n') + 1) + 1;
  std::string ids = text.substr(line3, text.find('\n', line3) - line3);
  std::vector<std::string> f;
  std::stringstream ss(ids);
  for (std::string x; std::getline(ss, x, ',');) f.push_back(x);
  f[66] = "4";
  std::string joined;
  for (size_t k = 0; k < f.size(); ++k) joined += (k ? "," : "") + f[k];
  text.replace(line3, ids.size(), joined);
  WriteProgramFile("CS/DataByCountry.csv", text);
  ASSERT_TRUE(CreateCSData(1, 2000, 2030, "a.CS"));
  EXPECT_THROW(LoadCSCountryData(1, 7), plat::ERangeError);
}

// ---------------------------------------------------------------------------------------------------------
// The shipped tables

TEST_F(CSDefaultsTest, ShippedTablesNameOnlyInterventionsOfTheList) {
  std::set<int> ids;
  for (int i = 1; i <= CS_NumInterventions; ++i) ids.insert(MstID(i));
  auto check = [&](const char* table, int firstLine, int field) {
    std::istringstream in(SourceData(table));
    std::string line;
    for (int n = 1; std::getline(in, line); ++n) {
      if (n < firstLine) continue;
      int code = 0;
      const double v = static_cast<double>(GetDelimitedNumber(line, ",", field, code));
      if (code == 0) {
        EXPECT_TRUE(ids.count(static_cast<int>(v))) << table << " line " << n;
      }
    }
  };
  check("CS/DefaultData.csv", 3, 2);
  check("CS/MaternalEffectiveness.csv", 3, 1);
  check("CS/TargetYrCoverage.csv", 2, 1);
  std::istringstream in(ShippedCountryTable());
  std::string line;
  for (int n = 0; n < 3; ++n) std::getline(in, line);
  std::set<int> named;
  for (int f = 77; f <= 162; ++f) {
    int code = 0;
    const int id = static_cast<int>(GetDelimitedNumber(line, ",", f, code));
    if (id > 0) {
      EXPECT_TRUE(ids.count(id)) << "column " << f;
      named.insert(id);
    }
  }
  EXPECT_EQ(named, ids);  // every intervention has a coverage column
}

// Every country of the shipped table (the model countries and the real ones) loads with its shares adding
// up, coverages and nutrition in 0..100 and mortality rising with age.
TEST_F(CSDefaultsTest, EveryCountryLoadsWithoutADivisorOfZero) {
  std::vector<int> codes;
  {
    std::istringstream in(ShippedCountryTable());
    std::string line;
    for (int n = 1; std::getline(in, line); ++n) {
      int code = 0;
      if (n > 3) codes.push_back(static_cast<int>(GetDelimitedNumber(line, ",", 1, code)));
    }
  }
  EXPECT_GT(codes.size(), 200u);
  for (int code : codes) {
    SCOPED_TRACE(code);
    ASSERT_TRUE(CreateCSData(1, 2000, 2040, "a.CS"));
    ASSERT_TRUE(CSHasCountryData(1, code));
    LoadCSCountryData(1, code);
    const TCSData& d = CSData(1);
    double nn = 0, pnn = 0, mat = 0;
    for (int c = 1; c <= 7; ++c) nn += d.PercDeathsByCause(1, c, 1);
    for (int c = 8; c <= 16; ++c) pnn += d.PercDeathsByCause(1, c, 2);
    for (int m = 1; m <= 10; ++m) mat += d.PercMatDeathsByCause[m];
    EXPECT_NEAR(nn + pnn, 1, 1e-9);
    EXPECT_GT(nn, 0);
    EXPECT_GT(pnn, 0);
    EXPECT_NEAR(mat, 1, 1e-9);
    EXPECT_NEAR(d.BaselineMort[1], nn * d.BaselineMort[3], 1e-9);
    EXPECT_GT(d.BaselineMort[2], d.BaselineMort[1]);
    EXPECT_GT(d.BaselineMort[3], d.BaselineMort[2]);
    for (int i = 1; i <= CS_NumInterventions; ++i)
      for (int a = 0; a <= 5; ++a) {
        EXPECT_GE(d.Coverage(i, a, 1), 0) << i;
        EXPECT_LE(d.Coverage(i, a, 1), 100) << i;
        // The placeholder of an empty cell (a real coverage may be 99.9: Azerbaijan's skilled attendance).
        EXPECT_FALSE(d.Coverage(i, a, 1) == 99.9 && !d.CoverageValid(i, a))
            << "slot " << i << " has no coverage in the table";
      }
    for (int a = 1; a <= 5; ++a) {
      double bf = 0;
      for (int k = 1; k <= 4; ++k) bf += d.BreastfeedPrev(k, a, 1);
      EXPECT_NEAR(bf, 100, 1e-9) << a;
      for (double v : {d.Stunting(a, 1), d.Wasting[a]}) {
        EXPECT_GE(v, 0) << a;
        EXPECT_LT(v, 100) << a;
      }
    }
    for (int a = 3; a <= 4; ++a) EXPECT_LT(d.BreastfeedPrev(4, a, 1), 100);
    EXPECT_LT(d.PercDeathsByCause(2, CS_AIDSCause, 2), 1);
  }
  // Divisors of the effect tables: pattern 4 of the breastfeeding risks of causes 8 and 9, the first
  // relative risk of growth restriction of causes 1..7, the second impact of breastfeeding promotion.
  const TCSData& d = CSData(1);
  for (int a = 1; a <= 5; ++a) {
    for (int c : {8, 9}) EXPECT_NE(d.ImpactBFOnMort(1, c, 1, 4, a), 0);
    EXPECT_NE(d.ImpactBFImprovement(1, 2, a), 0);
    for (int c : {8, 9, 11, 12})
      for (int level = 1; level <= 4; ++level) {
        EXPECT_GE(d.RelRisksStunting(1, c, 1, level, a), 1);
        EXPECT_GE(d.RelRisksWasting(1, c, 1, level, a), 1);
      }
  }
  for (int c = 1; c <= 7; ++c) EXPECT_NE(d.RelRisksIUGR_LBW(1, c, 1, 1), 0);
  // Exposure-scaled efficacies stay below 1 (1 / (1 - e)).
  for (int i : {51, 52, 69, 71})
    for (int c : {8, 9, 11, 12})
      for (int a = 1; a <= 5; ++a) EXPECT_LT(d.Efficacy(1, 1, i, c, a), 1);
  // Efficacies stand only on rows the efficacy sheets list.
  for (int i = 1; i <= CS_NumInterventions; ++i) {
    TIVRecord r;
    GetIVRec(1, i, r);
    for (int c = 1; c <= 16; ++c)
      for (int a = 0; a <= 5; ++a)
        EXPECT_TRUE(d.Efficacy(1, 1, i, c, a) == 0 ||
                    r.ListSet.Contains(c <= 7 ? IV_ListNeoEfficacy : IV_ListPostNeoEfficacy))
            << i << " " << c;
    for (int m = 1; m <= 10; ++m)
      EXPECT_TRUE(d.MatEfficacy(1, 1, i, m) == 0 || r.ListSet.Contains(IV_ListMatEfficacy)) << i;
  }
}

}  // namespace
}  // namespace cstest
