// Consistency of the simplified-projection country tables that the build writes into the program folder's
// wz/ folder: their layout as the program reads it (255-character lines, fields without quoting, the lines
// of a country together and in order), every country in every table built from the release, the model
// countries alone in the tables without a source, and the values against the release they come from.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "data/generators/wz_models.h"

namespace {

std::string WzPath(const std::string& name) {
  return std::string(HALVORIN_PROGRAM_FOLDER) + "/wz/" + name;
}
std::string SourcePath(const std::string& name) {
  return std::string(HALVORIN_SOURCE_DIR) + "/data/sources/" + name;
}

// A table: its lines after the header, split into fields.
struct Table {
  std::string header;
  std::vector<std::vector<std::string>> rows;
  std::vector<std::string> lines;
};

Table ReadTable(const std::string& name) {
  Table t;
  const std::string text = wzmodels::ReadWholeFile(WzPath(name));
  const auto lines = wzmodels::SplitLines(text);
  EXPECT_FALSE(lines.empty()) << name;
  if (lines.empty()) return t;
  t.header = std::string(lines[0]);
  for (size_t i = 1; i < lines.size(); ++i) {
    t.lines.emplace_back(lines[i]);
    std::vector<std::string> fields;
    for (auto f : wzmodels::SplitFields(lines[i], ',')) fields.emplace_back(f);
    t.rows.push_back(std::move(fields));
  }
  return t;
}

double Num(const std::string& s) {
  return wzmodels::ToNumber(s);
}

using Row = std::vector<std::string>;

// Rows by country code, in file order.
std::map<int, std::vector<Row>> ByCountry(const Table& t) {
  std::map<int, std::vector<Row>> m;
  for (const auto& r : t.rows) m[static_cast<int>(Num(r[0]))].push_back(r);
  return m;
}

// A value of a source table of the release: the row of `code` (and `age` when given), column `column`.
class Release {
public:
  explicit Release(const std::string& file) : text_(wzmodels::ReadWholeFile(SourcePath("wpp2019/" + file))) {
    const auto lines = wzmodels::SplitLines(text_);
    header_ = wzmodels::SplitFields(lines[0], '\t');
    for (size_t i = 1; i < lines.size(); ++i) rows_.push_back(wzmodels::SplitFields(lines[i], '\t'));
  }
  double Value(int code, const std::string& column, const std::string& age = {}) const {
    const size_t col = std::find(header_.begin(), header_.end(), column) - header_.begin();
    const size_t ageCol = std::find(header_.begin(), header_.end(), "age") - header_.begin();
    for (const auto& r : rows_)
      if (wzmodels::ToNumber(r[0]) == code && (age.empty() || r[ageCol] == age))
        return wzmodels::ToNumber(r[col]);
    ADD_FAILURE() << "no value " << code << " " << column << " " << age;
    return 0;
  }

private:
  std::string text_;
  std::vector<std::string_view> header_;
  std::vector<std::vector<std::string_view>> rows_;
};

const char* const kTables[] = {"unpop08.csv",
                               "projlo08.csv",
                               "projme08.csv",
                               "projhi08.csv",
                               "SexRatio.csv",
                               "MigrationMale.csv",
                               "MigrationFeMale.csv",
                               "MigrationByAgeMale.csv",
                               "MigrationByAgeFeMale.csv",
                               "ASFR.csv",
                               "lifetable08.csv",
                               "InfantFeedingData.csv",
                               "EasyBirrane.csv",
                               "CountryListMaster.csv"};

std::string Period(int k) {
  return std::to_string(1945 + 5 * k) + "-" + std::to_string(1950 + 5 * k);
}

class WzTables : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    const Table list = ReadTable("CountryListMaster.csv");
    for (const auto& line : list.lines) {
      const size_t comma = line.find(',');
      std::string name = line.substr(comma + 1);
      if (name.front() == '"') name = name.substr(1, name.size() - 2);
      countries_.push_back({static_cast<int>(Num(line.substr(0, comma))), name});
    }
  }
  struct Country {
    int code;
    std::string name;
  };
  static bool IsModel(int code) { return code >= 2000; }
  static inline std::vector<Country> countries_;
};

TEST_F(WzTables, EveryLineFitsWhatTheProgramReadsAndNoFieldIsQuotedButInTheList) {
  for (const char* name : kTables) {
    const Table t = ReadTable(name);
    ASSERT_FALSE(t.rows.empty()) << name;
    for (const auto& line : t.lines) {
      EXPECT_LE(line.size(), 255u) << name << ": " << line;
      if (std::string(name) != "CountryListMaster.csv") {
        EXPECT_EQ(line.find('"'), std::string::npos) << name;
      }
    }
  }
}

TEST_F(WzTables, TheListHoldsTheReleasesCountriesAndModelCountries) {
  std::set<int> codes;
  std::set<std::string> names;
  int models = 0;
  for (const Country& c : countries_) {
    EXPECT_TRUE(codes.insert(c.code).second) << c.code;
    EXPECT_TRUE(names.insert(c.name).second) << c.name;
    if (IsModel(c.code)) {
      ++models;
      EXPECT_NE(c.name.find("Model country"), std::string::npos) << c.name;
    } else {
      EXPECT_EQ(c.name.find("odel"), std::string::npos) << c.name;
    }
  }
  // The release has the detailed tables of 201 of its 235 countries.
  EXPECT_EQ(countries_.size() - models, 201u);
  EXPECT_EQ(models, 3);
  EXPECT_TRUE(names.count("China, Hong Kong SAR"));
  EXPECT_TRUE(names.count("Afghanistan"));
}

TEST_F(WzTables, EveryCountryHasItsLinesInEveryTableBuiltFromTheRelease) {
  struct Layout {
    const char* name;
    size_t lines;   // per country
    size_t fields;  // per line
  };
  const Layout layouts[] = {{"unpop08.csv", 42, 26},
                            {"projlo08.csv", 3, 23},
                            {"projme08.csv", 3, 23},
                            {"projhi08.csv", 3, 23},
                            {"SexRatio.csv", 1, 22},
                            {"MigrationMale.csv", 1, 22},
                            {"MigrationFeMale.csv", 1, 22},
                            {"MigrationByAgeMale.csv", 20, 20},
                            {"MigrationByAgeFeMale.csv", 20, 20},
                            {"ASFR.csv", 20, 10},
                            {"lifetable08.csv", 1, 3}};
  for (const Layout& l : layouts) {
    const Table t = ReadTable(l.name);
    const auto by = ByCountry(t);
    EXPECT_EQ(by.size(), countries_.size()) << l.name;
    for (const Country& c : countries_) {
      const auto it = by.find(c.code);
      ASSERT_NE(it, by.end()) << l.name << " " << c.code;
      EXPECT_EQ(it->second.size(), l.lines) << l.name << " " << c.code;
      for (const Row& r : it->second) EXPECT_EQ(r.size(), l.fields) << l.name << " " << c.code;
    }
    // A country's lines follow each other: the code changes once per country.
    size_t changes = 1;
    for (size_t i = 1; i < t.rows.size(); ++i)
      if (t.rows[i][0] != t.rows[i - 1][0]) ++changes;
    EXPECT_EQ(changes, by.size()) << l.name;
  }
}

TEST_F(WzTables, InfantFeedingHoldsTheModelCountriesOnly) {
  const auto by = ByCountry(ReadTable("InfantFeedingData.csv"));
  std::set<int> expected;
  for (const Country& c : countries_)
    if (IsModel(c.code)) expected.insert(c.code);
  std::set<int> found;
  for (const auto& [code, rows] : by) found.insert(code);
  EXPECT_EQ(found, expected);
  for (const auto& r : ReadTable("InfantFeedingData.csv").rows) {
    ASSERT_EQ(r.size(), 39u);
    for (int i = 1; i <= 18; ++i) {
      const double notBreastfed = Num(r[2 + i]), mixed = Num(r[20 + i]);
      EXPECT_GE(notBreastfed, 0);
      EXPECT_GE(mixed, 0);
      EXPECT_LE(notBreastfed + mixed, 100);
      if (i > 1) {
        EXPECT_GE(notBreastfed, Num(r[1 + i]));  // weaning only goes on
      }
    }
  }
}

// Sum of the prevalence fields the program reads (pill .. traditional, LAM not read).
double FamilyPlanningPrevalence(const Row& r) {
  double prevalence = 0;
  for (int f = 6; f <= 16; ++f)
    if (f != 13) prevalence += Num(r[f - 1]);
  return prevalence;
}

TEST_F(WzTables, FamilyPlanningHoldsTheModelCountriesAndTheSurveyedCountries) {
  const auto by = ByCountry(ReadTable("EasyBirrane.csv"));
  std::set<int> listed;
  for (const Country& c : countries_) listed.insert(c.code);
  size_t real = 0;
  for (const auto& [code, rows] : by) {
    EXPECT_TRUE(listed.count(code)) << code;
    if (!IsModel(code)) ++real;
  }
  for (const Country& c : countries_) {
    if (IsModel(c.code)) {
      EXPECT_TRUE(by.count(c.code)) << c.code;
    }
  }
  // Most countries of the list have a national survey of 2010-2020; among them the populous ones.
  EXPECT_GE(real, 100u);
  for (int code : {50, 231, 356, 360, 404, 566, 586, 608, 800, 834, 840}) EXPECT_TRUE(by.count(code)) << code;
  // The loader's own checks hold for every row: users and unmet need below 100, women in union at most
  // 100 percent, a method mix that adds up to more than 0, a survey of 2010-2020 for a real country.
  for (const auto& [code, rows] : by) {
    ASSERT_EQ(rows.size(), 1u);
    const Row& r = rows[0];
    ASSERT_EQ(r.size(), 21u);
    const double prevalence = FamilyPlanningPrevalence(r);
    EXPECT_GT(prevalence, 0) << code;
    EXPECT_LT(prevalence + Num(r[19]), 100) << code;
    EXPECT_GT(Num(r[16]) + Num(r[17]), 0) << code;
    EXPECT_LE(Num(r[16]) + Num(r[17]), 100) << code;
    for (int f = 4; f <= 21; ++f) EXPECT_GE(Num(r[f - 1]), 0) << code << " field " << f;
    if (!IsModel(code)) {
      EXPECT_GE(Num(r[2]), 2010) << code;
      EXPECT_LE(Num(r[2]), 2020) << code;
    }
  }
}

// Kenya's row against the source: the national married-women survey of 2020 (PMA phase 2, the latest
// up to 2020), its prevalence split over the methods, its unmet need, and the percent of women in union
// that year from the numbers of women in and not in union.
TEST_F(WzTables, FamilyPlanningOfKenyaIsItsLatestSurvey) {
  const Row kenya = ByCountry(ReadTable("EasyBirrane.csv")).at(404).at(0);
  EXPECT_EQ(Num(kenya[2]), 2020);
  EXPECT_NEAR(FamilyPlanningPrevalence(kenya), 65.116, 0.06);
  EXPECT_NEAR(Num(kenya[15]), 65.116 - 61.156, 0.006);  // traditional: what modern methods leave
  EXPECT_NEAR(Num(kenya[19]), 12.707, 0.005);           // unmet need
  EXPECT_EQ(Num(kenya[17]), 0);                         // consensual unions are counted with the married

  const std::string women = wzmodels::ReadWholeFile(SourcePath("fpemglobal/number_of_women_15-49.csv"));
  const auto lines = wzmodels::SplitLines(women);
  const auto header = wzmodels::SplitFields(lines[0], ',');
  const size_t col = std::find(header.begin(), header.end(), "MW_1549_2020") - header.begin();
  ASSERT_LT(col, header.size());
  double in = 0, out = 0;
  for (const auto line : lines) {
    const auto f = wzmodels::SplitFields(line, ',');
    if (f.size() > col && f[1] == "404") (f[0] == "1" ? in : out) = Num(std::string(f[col]));
  }
  ASSERT_GT(in * out, 0);
  EXPECT_NEAR(Num(kenya[16]), 100 * in / (in + out), 0.005);
}

TEST_F(WzTables, PopulationIsTheReleasesEstimatesThenItsMediumProjection) {
  const Release popF("popF.txt"), popFProj("popFprojMed.txt");
  const auto by = ByCountry(ReadTable("unpop08.csv"));
  for (int code : {4, 156, 356, 840}) {
    const auto& rows = by.at(code);
    for (size_t j = 0; j < 42; ++j) {
      const Row& r = rows[j];
      const int year = 1950 + 5 * static_cast<int>(j / 2);
      EXPECT_EQ(Num(r[2]), year);
      EXPECT_EQ(Num(r[3]), j % 2 + 1);
      double sum = 0;
      for (int f = 6; f <= 26; ++f) sum += Num(r[f - 1]);
      EXPECT_NEAR(Num(r[4]), sum, 0.02);
    }
    // Women 20-24 in 2020 (line 29: date 15, female) and 2050 (line 41).
    EXPECT_NEAR(Num(rows[29][9]), popF.Value(code, "2020", "20-24"), 0.0005);
    EXPECT_NEAR(Num(rows[41][9]), popFProj.Value(code, "2050", "20-24"), 0.0005);
  }
}

TEST_F(WzTables, FertilityAndLifeExpectancyAreTheReleasesWithOneMortalityPath) {
  const Release tfr("tfr.txt"), low("tfrprojLow.txt"), med("tfrprojMed.txt"), high("tfrprojHigh.txt");
  const Release e0F("e0F.txt"), e0FProj("e0Fproj.txt");
  const auto lo = ByCountry(ReadTable("projlo08.csv"));
  const auto me = ByCountry(ReadTable("projme08.csv"));
  const auto hi = ByCountry(ReadTable("projhi08.csv"));
  for (int code : {4, 76, 392, 566}) {
    for (const auto* by : {&lo, &me, &hi}) {
      const auto& rows = by->at(code);
      EXPECT_EQ(rows[0][2], "26");
      EXPECT_EQ(rows[1][2], "27");
      EXPECT_EQ(rows[2][2], "28");
      for (int k = 1; k <= 14; ++k) EXPECT_NEAR(Num(rows[0][2 + k]), tfr.Value(code, Period(k)), 5e-5);
      EXPECT_NEAR(Num(rows[2][2 + 14]), e0F.Value(code, Period(14)), 5e-4);
      EXPECT_NEAR(Num(rows[2][2 + 20]), e0FProj.Value(code, Period(20)), 5e-4);
      // The same life expectancy in every variant.
      EXPECT_EQ(rows[1], me.at(code)[1]);
      EXPECT_EQ(rows[2], me.at(code)[2]);
    }
    for (int k = 15; k <= 20; ++k) {
      EXPECT_NEAR(Num(lo.at(code)[0][2 + k]), low.Value(code, Period(k)), 5e-5);
      EXPECT_NEAR(Num(me.at(code)[0][2 + k]), med.Value(code, Period(k)), 5e-5);
      EXPECT_NEAR(Num(hi.at(code)[0][2 + k]), high.Value(code, Period(k)), 5e-5);
    }
  }
}

// Net migrants by sex and age are the residual of the published populations. Those of the trend
// projections (under the country's own death rates) add up to the release's net migrants of every period;
// those of the tables (under the own life table as the simplified projection interpolates it) differ from
// them by the deaths the table places otherwise, a small part of the population but where a war or a
// genocide drove the life expectancy down. Every age distribution adds up to 100 within the sheets' limit,
// and the migrants show what the release's populations say of who moves.
TEST_F(WzTables, MigrantsBySexAndAgeAreTheResidualOfThePublishedPopulations) {
  const Release migration("migration.txt");
  {
    std::map<std::pair<int, int>, double> own;  // (code, period) -> both sexes, thousands
    const std::string text =
        wzmodels::ReadWholeFile(std::string(HALVORIN_GENERATED_DIR) + "/ResidualMigrants.csv");
    const auto lines = wzmodels::SplitLines(text);
    for (size_t i = 1; i < lines.size(); ++i) {
      const auto f = wzmodels::SplitFields(lines[i], ',');
      ASSERT_EQ(f.size(), 20u) << lines[i];
      const int code = static_cast<int>(Num(std::string(f[0])));
      // A model country's are its region's, scaled.
      if (code >= 2001) continue;
      for (size_t g = 3; g < 20; ++g)
        own[{code, static_cast<int>(Num(std::string(f[2])))}] += Num(std::string(f[g]));
    }
    ASSERT_EQ(own.size(), 201u * 20);
    for (const auto& [key, total] : own)
      ASSERT_NEAR(total, migration.Value(key.first, Period(key.second)), 0.005)
          << key.first << " " << Period(key.second);
  }
  const auto male = ByCountry(ReadTable("MigrationMale.csv"));
  const auto female = ByCountry(ReadTable("MigrationFeMale.csv"));
  const auto population = ByCountry(ReadTable("unpop08.csv"));
  int near = 0, periods = 0;
  for (const auto& [code, rows] : male) {
    if (code >= 2001) continue;
    for (int k = 1; k <= 20; ++k) {
      double people = 0;  // at the period's start
      for (const Row& r : population.at(code))
        if (Num(r[2]) == 1945 + 5 * k) people += Num(r[4]);
      const double off =
          std::fabs(Num(rows[0][1 + k]) + Num(female.at(code)[0][1 + k]) - migration.Value(code, Period(k)));
      EXPECT_LT(off, 0.1 * people) << code << " " << Period(k);
      near += off < 0.01 * people;
      ++periods;
    }
  }
  EXPECT_GT(near, periods * 95 / 100);
  const auto shares = wzmodels::MigrationAgeShares();
  std::map<int, std::vector<Row>> byAge[2] = {ByCountry(ReadTable("MigrationByAgeMale.csv")),
                                              ByCountry(ReadTable("MigrationByAgeFeMale.csv"))};
  int modelPattern = 0;
  for (const auto& table : byAge)
    for (const auto& [code, rows] : table) {
      ASSERT_EQ(rows.size(), 20u) << code;
      for (const Row& r : rows) {
        double sum = 0;
        bool model = true;
        for (int g = 1; g <= 17; ++g) {
          sum += Num(r[2 + g]);
          ASSERT_LE(std::fabs(Num(r[2 + g])), 999) << code << " " << r[2];
          model = model && std::fabs(Num(r[2 + g]) - shares[g - 1]) < 0.002;
        }
        ASSERT_NEAR(sum, 100, 1e-6) << code << " " << r[2];
        modelPattern += model;
      }
    }
  // The model schedule stands in only where a sex's net migrants are too near 0 for their ages: a few
  // percent of the periods.
  EXPECT_LT(modelPattern, 204 * 20 * 2 / 10);

  // Migrants by age and sex of a period, in thousands, as the projection reads them.
  const auto migrants = [&](int code, int k, int sex, int g) {
    const auto& total = sex == 0 ? male : female;
    return Num(total.at(code)[0][1 + k]) * Num(byAge[sex].at(code)[static_cast<size_t>(k - 1)][2 + g]) / 100;
  };
  // United Arab Emirates 2005-2010 (period 12): the immigrants were mostly men of working age.
  constexpr int kEmirates = 784;
  EXPECT_GT(Num(male.at(kEmirates)[0][1 + 12]), 3 * Num(female.at(kEmirates)[0][1 + 12]));
  double working = 0;
  for (int g = 5; g <= 9; ++g) working += migrants(kEmirates, 12, 0, g);  // 20-44
  EXPECT_GT(working, 0.8 * Num(male.at(kEmirates)[0][1 + 12]));
  // Samoa, 2010-2015 (period 13): more than half of those who left were young adults.
  constexpr int kSamoa = 882;
  double young = 0;
  for (int sex = 0; sex < 2; ++sex)
    for (int g = 4; g <= 6; ++g) young += migrants(kSamoa, 13, sex, g);  // 15-29
  EXPECT_LT(young, migration.Value(kSamoa, Period(13)) / 2);
  // No age of Samoa's loses more than lived there at the start of the period: the release's population.
  const Release popM("popM.txt"), popF("popF.txt");
  for (int sex = 0; sex < 2; ++sex)
    for (int g = 1; g <= 16; ++g) {
      const std::string age = std::to_string(5 * (g - 1)) + "-" + std::to_string(5 * g - 1);
      const double people = (sex == 0 ? popM : popF).Value(kSamoa, "2010", age);
      EXPECT_GT(migrants(kSamoa, 13, sex, g), -people) << sex << " " << age;
    }
}

// The own life table of a country (table 10 of its trend projection) gives the country's own mortality at
// its published life expectancy, where a model life table gives the model's: Brazil's infants of
// 2015-2020 die at the rate the published death rates say (a model table gives some 23 per 1000).
TEST(WzOwnLifeTables, TheInterpolatedTableIsTheCountrysOwnAtItsLifeExpectancy) {
  const auto column = [](const std::string& file) {
    std::vector<std::vector<double>> rows;
    const std::string text = wzmodels::ReadWholeFile(std::string(HALVORIN_PROGRAM_FOLDER) + "/qm/" + file);
    for (auto line : wzmodels::SplitLines(text)) {
      std::vector<double> v;
      for (auto f : wzmodels::SplitFields(line, ' '))
        if (!f.empty()) v.push_back(wzmodels::ToNumber(f));
      if (!v.empty()) rows.push_back(v);
    }
    return rows;
  };
  const Release e0F("e0F.txt"), mxF("mxF.txt");
  for (int code : {76, 404, 356}) {
    const auto t = column("WPP2019_" + std::to_string(code) + ".F");
    ASSERT_EQ(t.size(), 84u) << code;
    for (const auto& row : t) ASSERT_EQ(row.size(), 10u) << code;
    for (size_t c = 1; c < 10; ++c) ASSERT_GT(t[0][c], t[0][c - 1]) << code;  // ascending life expectancy
    for (int j = 1; j <= 81; ++j)
      for (size_t c = 0; c < 10; ++c) ASSERT_TRUE(t[j][c] > 0 && t[j][c] <= 1) << code << " " << j;
    // Interpolated as the program does at the life expectancy of 2015-2020.
    const double e = e0F.Value(code, "2015-2020");
    size_t k = 1;
    while (k < 9 && t[0][k] < e) ++k;
    const double w = (e - t[0][k - 1]) / (t[0][k] - t[0][k - 1]);
    const double q0 = t[82][k - 1] + (t[82][k] - t[82][k - 1]) * w;
    const double m0 = mxF.Value(code, "2015-2020", "0");
    EXPECT_NEAR(q0, m0 / (1 + 0.9 * m0), 0.03 * q0) << code;
  }
}

// Every place of the list has its own life table (a model country its region's), the life table of its
// simplified projection: ten columns in increasing life expectancy whose probability of dying before age 5
// falls from each to the next by 2 % a year of life expectancy at least, so that child survival finds one
// life expectancy for a child mortality, and which hold the periods 2015-2020 and 2020-2025 (child
// survival's country inputs are of 2015-2020 and describe 2020), but for the named few whose child mortality
// of 2020-2025 does not fall enough from 2015-2020.
TEST_F(WzTables, EveryPlaceHasAnOwnLifeTableWhoseChildMortalityFallsAndHoldsThePeriodsOfChildSurvival) {
  const auto e0 = ByCountry(ReadTable("projme08.csv"));
  const std::map<std::pair<int, int>, bool> without2020s = {
      {{638, 2}, true}, {{760, 1}, true}, {{826, 2}, true}, {{840, 1}, true}, {{840, 2}, true}};
  ASSERT_EQ(countries_.size(), 204u);
  for (const Country& c : countries_)
    for (int sex = 1; sex <= 2; ++sex) {
      SCOPED_TRACE(c.name + (sex == 1 ? " males" : " females"));
      const auto t = wzmodels::ReadLifeTableFile(std::string(HALVORIN_PROGRAM_FOLDER) + "/qm/WPP2019_" +
                                                 std::to_string(c.code) + (sex == 1 ? ".M" : ".F"));
      ASSERT_EQ(t.size(), 10u);
      for (size_t k = 1; k < t.size(); ++k) {
        ASSERT_GT(t[k][0], t[k - 1][0]);
        EXPECT_LE(t[k][83], t[k - 1][83] * std::exp(-0.02 * (t[k][0] - t[k - 1][0])) + 1e-7) << k;
      }
      // The life expectancy of a period, as the tables hold it (3 decimals), is a column's (4 decimals).
      const auto& row = e0.at(c.code)[static_cast<size_t>(sex)];  // indicator 27 males, 28 females
      ASSERT_EQ(Num(row[2]), 26 + sex);
      const auto isColumn = [&](int k) {
        const double e = Num(row[2 + static_cast<size_t>(k)]);
        return std::any_of(t.begin(), t.end(), [&](const auto& col) { return std::fabs(col[0] - e) < 1e-3; });
      };
      EXPECT_TRUE(isColumn(14));                                    // 2015-2020
      EXPECT_EQ(isColumn(15), !without2020s.count({c.code, sex}));  // 2020-2025
    }
}

TEST_F(WzTables, FertilityPatternAndSexRatioAreTheReleases) {
  const Release asfr("percentASFR.txt"), sexRatio("sexRatio.txt");
  for (const auto& r : ReadTable("ASFR.csv").rows) {
    double sum = 0;
    for (int g = 1; g <= 7; ++g) sum += Num(r[2 + g]);
    ASSERT_NEAR(sum, 1, 1e-4) << r[0] << " " << r[2];
  }
  const auto by = ByCountry(ReadTable("ASFR.csv"));
  EXPECT_NEAR(Num(by.at(356)[13][4]), asfr.Value(356, Period(14), "20-24") / 100, 1e-6);
  const auto ratios = ByCountry(ReadTable("SexRatio.csv"));
  EXPECT_NEAR(Num(ratios.at(156)[0][1 + 12]), sexRatio.Value(156, Period(12)), 1e-4);
}

TEST(WzModels, EachFamilysOwnDeathRatesFitItBest) {
  const wzmodels::ModelLifeTables tables(SourcePath("model-life-tables/model_life_tables_single_age.csv"));
  for (int f = 0; f < 9; ++f) {
    for (double e0 : {45.0, 62.5, 78.0}) {
      wzmodels::CountryMortality c;
      for (int sex = 0; sex <= 1; ++sex) {
        c.e0[sex] = e0 + 3 * sex;
        const auto logMx = tables.LogMxAt(f, sex, c.e0[sex]);
        for (int g = 0; g < wzmodels::kFitGroups; ++g) c.mx[sex][g] = std::exp(logMx[g]);
      }
      EXPECT_EQ(wzmodels::BestFamily(tables, c), f) << wzmodels::kFamilies[f].tableName << " " << e0;
    }
  }
}

TEST_F(WzTables, EachCountrysFamilyIsTheOneThatFitsItsDeathRatesBest) {
  const wzmodels::ModelLifeTables tables(SourcePath("model-life-tables/model_life_tables_single_age.csv"));
  const Release mxM("mxM.txt"), mxF("mxF.txt"), e0M("e0M.txt"), e0F("e0F.txt");
  const Table t = ReadTable("lifetable08.csv");
  std::set<std::string> families;
  for (const auto& family : wzmodels::kFamilies) families.insert(family.tableName);
  int checked = 0;
  for (const auto& r : t.rows) {
    ASSERT_TRUE(families.count(r[2])) << r[2];
    const int code = static_cast<int>(Num(r[0]));
    if (code >= 2000 || code % 7 != 0) continue;  // a sample of the countries
    wzmodels::CountryMortality c;
    c.e0 = {e0M.Value(code, "2015-2020"), e0F.Value(code, "2015-2020")};
    for (int g = 0; g < wzmodels::kFitGroups; ++g) {
      const std::string age = std::to_string(wzmodels::FitGroupStart(g));
      c.mx[0][g] = mxM.Value(code, "2015-2020", age);
      c.mx[1][g] = mxF.Value(code, "2015-2020", age);
    }
    EXPECT_EQ(r[2], wzmodels::kFamilies[wzmodels::BestFamily(tables, c)].tableName) << code;
    ++checked;
  }
  EXPECT_GT(checked, 20);
}

}  // namespace
