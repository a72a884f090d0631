// The child-survival country table the build writes into the program folder (CS/DataByCountry.csv): a row
// for the model countries and for every country of the simplified projection's list, the values read back
// against the source files, and the illustrative fields of the regional model country.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "data/generators/wz_models.h"

namespace {

using Row = std::vector<std::string>;

std::string Program(const std::string& name) {
  return std::string(HALVORIN_PROGRAM_FOLDER) + "/" + name;
}
std::string Source(const std::string& name) {
  return std::string(HALVORIN_SOURCE_DIR) + "/data/sources/" + name;
}

double Num(const std::string& s) {
  return wzmodels::ToNumber(s);
}

// Lines of a comma-separated file as fields.
std::vector<Row> Lines(const std::string& path) {
  std::vector<Row> rows;
  const std::string text = wzmodels::ReadWholeFile(path);
  for (auto line : wzmodels::SplitLines(text)) {
    Row r;
    for (auto f : wzmodels::SplitFields(line, ',')) r.emplace_back(f);
    rows.push_back(std::move(r));
  }
  return rows;
}

class CsTable : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    lines_ = Lines(Program("CS/DataByCountry.csv"));
    rows_.clear();
    for (size_t i = 3; i < lines_.size(); ++i) rows_[static_cast<int>(Num(lines_[i][0]))] = lines_[i];
  }
  // Field n (1-based) of a country's row.
  static const std::string& Field(int code, int n) { return rows_.at(code).at(static_cast<size_t>(n - 1)); }
  // The coverage field of a master intervention id.
  static const std::string& Coverage(int code, int id) {
    for (int f = 77; f <= 162; ++f)
      if (lines_[2][static_cast<size_t>(f - 1)] == std::to_string(id)) return Field(code, f);
    throw std::runtime_error("no column for " + std::to_string(id));
  }

  static std::vector<Row> lines_;
  static std::map<int, Row> rows_;
};
std::vector<Row> CsTable::lines_;
std::map<int, Row> CsTable::rows_;

// The latest value of 2010-2020 of a World Bank series for one country: year and value.
std::pair<int, double> LatestOfSource(const std::string& file, const std::string& economy) {
  std::pair<int, double> latest{0, 0};
  for (const Row& r : Lines(Source(file)))
    if (r.size() >= 3 && r[0] == economy && !r[2].empty()) {
      const int year = static_cast<int>(Num(r[1]));
      if (year >= 2010 && year <= 2020) latest = {year, Num(r[2])};
    }
  return latest;
}

TEST_F(CsTable, HasARowForEveryListedCountryAndTheModelCountries) {
  ASSERT_GT(lines_.size(), 3u);
  for (size_t i = 3; i < lines_.size(); ++i) EXPECT_EQ(lines_[i].size(), 200u) << "line " << i + 1;
  const std::vector<Row> list = Lines(Program("wz/CountryListMaster.csv"));
  std::vector<int> listed;
  for (size_t i = 1; i < list.size(); ++i) listed.push_back(static_cast<int>(Num(list[i][0])));
  EXPECT_EQ(listed.size(), 204u);  // 201 countries of the release and the three model countries
  EXPECT_EQ(rows_.size(), listed.size());
  for (int code : listed) EXPECT_TRUE(rows_.count(code)) << code;
}

// The latest value above 0 of 2010-2020 of a World Bank series for one country (year 0: none).
std::pair<int, double> LatestAboveZeroOfSource(const std::string& file, const std::string& economy) {
  std::pair<int, double> latest{0, 0};
  for (const Row& r : Lines(Source(file)))
    if (r.size() >= 3 && r[0] == economy && !r[2].empty() && Num(r[2]) > 0) {
      const int year = static_cast<int>(Num(r[1]));
      if (year >= 2010 && year <= 2020) latest = {year, Num(r[2])};
    }
  return latest;
}

// Vitamin A supplementation: the series reports 0 for years without a survey or campaign report, so the
// latest figure above 0 stands, not the regional model's value; among them countries whose latest year of
// the period reads 0.
TEST_F(CsTable, VitaminAIsTheLatestPublishedFigureAboveZero) {
  const std::pair<int, const char*> countries[] = {{566, "nga"}, {586, "pak"}, {148, "tcd"}, {4, "afg"},
                                                   {262, "dji"}, {266, "gab"}, {478, "mrt"}, {624, "gnb"},
                                                   {728, "ssd"}, {729, "sdn"}};
  for (const auto& [code, economy] : countries) {
    SCOPED_TRACE(economy);
    const auto latest = LatestAboveZeroOfSource("wdi/sn_itk_vita_zs.csv", economy);
    ASSERT_GT(latest.first, 0);
    EXPECT_EQ(Num(Coverage(code, 101)), latest.second);
  }
  // Three of them as published: Nigeria 62 % and Pakistan 90 % and Chad 91 % of 2019.
  EXPECT_EQ(LatestAboveZeroOfSource("wdi/sn_itk_vita_zs.csv", "nga"), std::make_pair(2019, 62.0));
  EXPECT_EQ(Coverage(566, 101), "62");
  EXPECT_EQ(Coverage(586, 101), "90");
  EXPECT_EQ(Coverage(148, 101), "91");
}

// Contraceptive prevalence: one country, one figure. Where the family-planning table has the country, the
// child-survival table holds the prevalence that table gives (its methods added up, as the family-planning
// module does), of the same survey; elsewhere the World Bank series.
TEST_F(CsTable, ContraceptivePrevalenceIsTheFamilyPlanningTablesWhereItHasTheCountry) {
  std::map<int, double> fp;
  const std::vector<Row> table = Lines(Program("wz/EasyBirrane.csv"));
  for (size_t i = 1; i < table.size(); ++i) {
    double any = 0;
    for (size_t f = 5; f <= 15; ++f) any += Num(table[i].at(f));  // pill .. traditional
    fp[static_cast<int>(Num(table[i][0]))] = any;
  }
  int compared = 0;
  for (const auto& [code, any] : fp) {
    if (code >= 2001) continue;  // the model countries keep their own illustrative rows
    ASSERT_TRUE(rows_.count(code)) << code;
    EXPECT_NEAR(Num(Coverage(code, 51)), any, 0.005) << code;
    ++compared;
  }
  EXPECT_EQ(compared, 120);
  // The six countries where the two sources differed by more than a point: India, Indonesia, the Dominican
  // Republic, Gabon, Viet Nam and Mauritania.
  for (int code : {356, 360, 214, 266, 704, 478}) {
    ASSERT_TRUE(fp.count(code)) << code;
    EXPECT_NEAR(Num(Coverage(code, 51)), fp.at(code), 0.005) << code;
  }
  // A country without a usable survey in the family-planning table keeps the World Bank figure, if any.
  const auto china = LatestOfSource("wdi-systema-globalis/contraceptive_use_percent_of_women_ages_15_49.csv",
                                    "chn");
  ASSERT_FALSE(fp.count(156));
  if (china.first > 0) {
    EXPECT_NEAR(Num(Coverage(156, 51)), china.second, 0.005);
  }
}

TEST_F(CsTable, KenyaAndIndiaAgainstTheSources) {
  // Vaccine coverage and skilled birth attendance: their latest year of 2010-2020.
  const auto dtp = LatestOfSource("wdi/sh_imm_idpt.csv", "ken");
  EXPECT_EQ(dtp, std::make_pair(2020, 93.0));
  EXPECT_EQ(Num(Coverage(404, 107)), dtp.second);
  const auto sba = LatestOfSource(
      "wdi-systema-globalis/births_attended_by_skilled_health_staff_percent_of_total.csv", "ken");
  EXPECT_EQ(sba, std::make_pair(2016, 70.2));
  EXPECT_EQ(Num(Coverage(404, 74)), sba.second);
  // Births without a skilled attendant are the rest.
  EXPECT_NEAR(Num(Coverage(404, 85)), 100 - sba.second, 1e-9);
  // Stunting spread over the age groups keeps the national figure as the mean over 0-59 months.
  const auto stunting = LatestOfSource("wdi/sh_sta_stnt_zs.csv", "ken");
  const double months[] = {1, 5, 6, 12, 36};
  double mean = 0;
  for (int a = 0; a < 5; ++a) mean += months[a] * Num(Field(404, 7 + a)) / 60;
  EXPECT_NEAR(mean, stunting.second, 0.01);

  // India's under-five mortality of 2015-2020 from the release's death rates at ages 0 and 1-4 (boys
  // 0.0329, 0.00169; girls 0.0329, 0.00218; 1.10 boys a girl at birth): 39.4 per 1,000; the release's
  // 1990-1995 rates give 115.8.
  EXPECT_EQ(Field(356, 5), "39.4");
  EXPECT_EQ(Field(356, 6), "115.8");
  EXPECT_GT(Num(Field(356, 4)), Num(Field(356, 3)));  // infant above neonatal
  EXPECT_GT(Num(Field(356, 5)), Num(Field(356, 4)));
}

// Fields without an open source are the regional model country's: cause shares, health status, abortion,
// maternal causes; A for Kenya and Nigeria, B for India and Brazil, C for the United States.
TEST_F(CsTable, FieldsWithoutASourceAreTheRegionalModelCountrys) {
  const std::pair<int, int> cases[] = {{404, 2001}, {566, 2001}, {356, 2002}, {76, 2002}, {840, 2003}};
  for (const auto& [code, model] : cases) {
    SCOPED_TRACE(code);
    for (int f = 17; f <= 41; ++f) EXPECT_EQ(Field(code, f), Field(model, f)) << f;
    for (int f = 63; f <= 65; ++f) EXPECT_EQ(Field(code, f), Field(model, f)) << f;
    for (int f = 67; f <= 76; ++f) EXPECT_EQ(Field(code, f), Field(model, f)) << f;
  }
}

TEST_F(CsTable, EveryRealRowHoldsPercentagesAndMortalityInOrder) {
  for (const auto& [code, r] : rows_) {
    SCOPED_TRACE(code);
    EXPECT_LT(Num(r[2]), Num(r[3]));  // neonatal < infant < under five
    EXPECT_LT(Num(r[3]), Num(r[4]));
    EXPECT_GT(Num(r[5]), 0);
    for (int f = 7; f <= 16; ++f) EXPECT_LT(Num(r[static_cast<size_t>(f - 1)]), 100) << f;
    for (int a = 0; a < 5; ++a) {
      double sum = 0;
      for (int k = 0; k < 4; ++k) sum += Num(r[static_cast<size_t>(41 + 5 * k + a)]);
      EXPECT_NEAR(sum, 100, 1e-9) << "breastfeeding, age group " << a + 1;
    }
    for (int f = 77; f <= 162; ++f) {
      const std::string& v = r[static_cast<size_t>(f - 1)];
      if (v.empty()) continue;
      EXPECT_GE(Num(v), 0) << f;
      EXPECT_LE(Num(v), 100) << f;
    }
  }
}

}  // namespace
