// Generates the child-survival country table CS/DataByCountry.csv of the program folder (see
// data/README.md): the three model countries' rows as authored in cs_model_countries.csv, then a row for
// every real country of the simplified projection's country list (wz/CountryListMaster.csv):
//   - infant and under-five mortality of 2015-2020 and under-five mortality of 1990-1995 from the death
//     rates of the World Population Prospects 2019 (data/sources/wpp2019);
//   - national stunting and wasting, exclusive breastfeeding, the share of poor people, the maternal
//     mortality ratio and the coverage of every intervention that a World Bank World Development Indicators
//     series measures (data/sources/wdi, wdi-systema-globalis, wdi-economy), the latest value of 2010-2020;
//   - every other field (cause shares, diarrhoea incidence, health status, the other breastfeeding
//     patterns, abortion, maternal causes, the other coverages) from the row of the model country of the
//     country's region: illustrative values, not estimates.
//
//   - contraceptive prevalence of the family-planning table (wz/EasyBirrane.csv) where that table has the
//     country, so that both modules start from the same survey's figure; the World Bank series elsewhere.
//
//   cs_tables <sources folder> <model rows> <simplified-projection folder (wz)> <output file>
//
// Standard C++ only: it runs at build time. Lines end with CR LF, numbers have "." decimals.

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <iostream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "write_table.h"
#include "wz_models.h"

namespace {

using wzmodels::CountryList;
using wzmodels::Num;
using wzmodels::ReadWholeFile;
using wzmodels::ReleaseTable;
using wzmodels::SplitFields;
using wzmodels::SplitLines;
using wzmodels::ToNumber;

constexpr int kColumns = 200;
constexpr int kLatestYear = 2020;  // the base period of the table: values at or before it
constexpr int kOldestYear = 2010;  // and not older than ten years
constexpr int kModelCodeFrom = 2001;

// Age groups of the table (under 1 month, 1-5, 6-11, 12-23 and 24-59 months): widths in months.
constexpr std::array<double, 5> kAgeMonths = {1, 5, 6, 12, 36};

// ---------------------------------------------------------------------------------------------------
// Sources

// Latest value of 2010-2020 of a series by ISO numeric country code.
class Series {
public:
  // A World Bank series "code,year,value" keyed by the lower-case alpha-3 code; `numeric` maps it.
  Series(const std::filesystem::path& path, const std::map<std::string, int>& numeric) {
    const std::string text = ReadWholeFile(path.string());
    const auto lines = SplitLines(text);
    for (size_t i = 1; i < lines.size(); ++i) {
      const auto f = SplitFields(lines[i], ',');
      if (f.size() < 3 || f[2].empty()) continue;
      const auto code = numeric.find(std::string(f[0]));
      if (code == numeric.end()) continue;  // aggregates and groups
      const int year = static_cast<int>(ToNumber(f[1]));
      if (year < kOldestYear || year > kLatestYear) continue;
      const double value = ToNumber(f[2]);
      Entry& e = latest_[code->second];
      if (year >= e.year) e = {year, value};
      if (value > 0) {
        Entry& n = latestAboveZero_[code->second];
        if (year >= n.year) n = {year, value};
      }
    }
  }

  std::optional<double> Latest(int code) const {
    const auto it = latest_.find(code);
    if (it == latest_.end()) return std::nullopt;
    return it->second.value;
  }

  // The latest value above 0 of the period: in a series that counts a programme's reach, a 0 stands for a
  // year without a survey or campaign report (the source gives no real zeros), so it neither counts as the
  // country's figure nor hides an earlier published one.
  std::optional<double> LatestAboveZero(int code) const {
    const auto it = latestAboveZero_.find(code);
    if (it == latestAboveZero_.end()) return std::nullopt;
    return it->second.value;
  }

private:
  struct Entry {
    int year = 0;
    double value = 0;
  };
  std::map<int, Entry> latest_;
  std::map<int, Entry> latestAboveZero_;
};

// Probabilities of dying per 1,000 births of both sexes: before age 1 and before age 5, from the death rates
// at ages 0 and 1-4 of a period. The person-years lived by those who die are Coale and Demeny's (West), the
// usual choice with the release's rates; the sexes are weighted by the sex ratio at birth.
struct ChildMortality {
  double infant, underFive;
};

ChildMortality FromDeathRates(const ReleaseTable& mxM, const ReleaseTable& mxF, const ReleaseTable& srb,
                              int code, std::string_view period) {
  double q1[2], q5[2];
  for (int sex = 0; sex < 2; ++sex) {
    const ReleaseTable& mx = sex == 0 ? mxM : mxF;
    const double m0 = mx.Value(code, period, "age", "0");
    const double m1 = mx.Value(code, period, "age", "1");
    const bool high = m0 >= 0.107;
    const double a0 = sex == 0 ? (high ? 0.330 : 0.045 + 2.684 * m0) : (high ? 0.350 : 0.053 + 2.800 * m0);
    const double a1 = sex == 0 ? (high ? 1.352 : 1.651 - 2.816 * m0) : (high ? 1.361 : 1.522 - 1.518 * m0);
    q1[sex] = m0 / (1 + (1 - a0) * m0);
    const double q14 = 4 * m1 / (1 + (4 - a1) * m1);
    q5[sex] = 1 - (1 - q1[sex]) * (1 - q14);
  }
  const double r = srb.Value(code, period);  // males per female at birth
  return {1000 * (r * q1[0] + q1[1]) / (r + 1), 1000 * (r * q5[0] + q5[1]) / (r + 1)};
}

std::string PlainName(const std::string& name) {
  std::string s;
  for (char c : name)
    if (c != ',') s += c;
  return s;
}

// ---------------------------------------------------------------------------------------------------
// The rows

using Row = std::vector<std::string>;  // fields 1..200 at 0..199

std::string& F(Row& r, int field) {
  return r.at(static_cast<size_t>(field - 1));
}
double V(const Row& r, int field) {
  const std::string& s = r.at(static_cast<size_t>(field - 1));
  return s.empty() ? 0 : ToNumber(s);
}

// Spreads a national under-five percentage over the five age groups in proportion to the model row's age
// profile in fields first..first+4 (the profile's mean over 0-59 months becomes the national value).
void SpreadOverAges(Row& r, int first, double national) {
  double mean = 0;
  for (int a = 0; a < 5; ++a) mean += kAgeMonths[static_cast<size_t>(a)] * V(r, first + a) / 60;
  if (mean <= 0) return;
  for (int a = 0; a < 5; ++a) F(r, first + a) = Num(std::min(99.0, V(r, first + a) * national / mean), 2);
}

// Exclusive breastfeeding under six months (pattern 1 at ages under 1 month and 1-5 months, mean over the
// six months) replaces the model's; the other patterns of those ages share the rest in the model's
// proportions, so that the four patterns still add up to 100.
void SetExclusiveBreastfeeding(Row& r, double exclusive) {
  auto field = [](int pattern, int age) { return 42 + 5 * (pattern - 1) + (age - 1); };
  const double mean = (V(r, field(1, 1)) + 5 * V(r, field(1, 2))) / 6;
  if (mean <= 0) return;
  for (int a = 1; a <= 2; ++a) {
    const double p1 = std::min(100.0, std::round(V(r, field(1, a)) * exclusive / mean * 100) / 100);
    double rest = 0;
    for (int k = 2; k <= 4; ++k) rest += V(r, field(k, a));
    double given = p1;
    F(r, field(1, a)) = Num(p1, 2);
    for (int k = 2; k <= 3; ++k) {
      const double v = rest > 0 ? std::round(V(r, field(k, a)) * (100 - p1) / rest * 100) / 100 : 0;
      F(r, field(k, a)) = Num(v, 2);
      given += v;
    }
    F(r, field(4, a)) = Num(std::max(0.0, 100 - given), 2);
  }
}

struct Sources {
  Sources(const std::filesystem::path& s, const std::map<std::string, int>& numeric)
      : locations(s / "wpp2019" / "UNlocations.txt"),
        mxM(s / "wpp2019" / "mxM.txt"),
        mxF(s / "wpp2019" / "mxF.txt"),
        srb(s / "wpp2019" / "sexRatio.txt"),
        stunting(s / "wdi" / "sh_sta_stnt_zs.csv", numeric),
        wasting(s / "wdi" / "sh_sta_wast_zs.csv", numeric),
        exclusiveBf(s / "wdi" / "sh_sta_bfed_zs.csv", numeric),
        poverty(s / "wdi-systema-globalis" / "extreme_poverty_percent_people_below_300_a_day.csv", numeric),
        mmr(s / "wdi-economy" / "sh_sta_mmrt.csv", numeric),
        contraception(s / "wdi-systema-globalis" / "contraceptive_use_percent_of_women_ages_15_49.csv",
                      numeric),
        antenatal(s / "wdi" / "sh_sta_anvc_zs.csv", numeric),
        bedNets(s / "wdi" / "sh_mlr_nets_zs.csv", numeric),
        tetanus(s / "wdi" / "sh_vac_ttns_zs.csv", numeric),
        skilledBirth(
            s / "wdi-systema-globalis" / "births_attended_by_skilled_health_staff_percent_of_total.csv",
            numeric),
        water(s / "wdi-systema-globalis" / "at_least_basic_water_source_overall_access_percent.csv", numeric),
        sanitation(s / "wdi-systema-globalis" / "at_least_basic_sanitation_overall_access_percent.csv",
                   numeric),
        vitaminA(s / "wdi" / "sn_itk_vita_zs.csv", numeric),
        measles(s / "wdi" / "sh_imm_meas.csv", numeric),
        hepB(s / "wdi" / "sh_imm_hepb.csv", numeric),
        dtp(s / "wdi" / "sh_imm_idpt.csv", numeric),
        ors(s / "wdi" / "sh_sta_orth.csv", numeric),
        pneumoniaCare(s / "wdi" / "sh_sta_aric_zs.csv", numeric) {}

  ReleaseTable locations, mxM, mxF, srb;
  Series stunting, wasting, exclusiveBf, poverty, mmr;
  Series contraception, antenatal, bedNets, tetanus, skilledBirth, water, sanitation, vitaminA, measles, hepB,
      dtp, ors, pneumoniaCare;
};

// Master intervention ids of the coverage columns that a series fills.
enum : int {
  kFamilyPlanning = 51,
  kAntenatal = 61,
  kSyphilis = 62,
  kMalariaInPregnancy = 65,
  kTetanus = 66,
  kSkilledBirth = 74,
  kCleanBirth = 75,
  kNoSkilledAttendant = 85,
  kCleanHomeBirth = 86,
  kUncleanHomeBirth = 88,
  kWater = 95,
  kWaterConnection = 96,
  kSanitation = 97,
  kVitaminA = 101,
  kMeasles = 104,
  kHib = 105,
  kDTP = 107,
  kPolio = 109,
  kORS = 117,
  kPneumonia = 120,
};

// Contraceptive prevalence (any method, women in union) of each country of the family-planning table: the
// sum of its methods' prevalences, as the family-planning module adds them up, of the country's latest survey.
std::map<int, double> FamilyPlanningPrevalence(const std::filesystem::path& path) {
  constexpr size_t kFirstMethod = 5, kLastMethod = 15;  // Pill .. Traditional (fields 6..16)
  std::map<int, double> prevalence;
  const std::string text = ReadWholeFile(path.string());
  const auto lines = SplitLines(text);
  for (size_t i = 1; i < lines.size(); ++i) {
    const auto f = SplitFields(lines[i], ',');
    if (f.size() <= kLastMethod) continue;
    double any = 0;
    for (size_t k = kFirstMethod; k <= kLastMethod; ++k) any += f[k].empty() ? 0 : ToNumber(f[k]);
    prevalence[static_cast<int>(ToNumber(f[0]))] = any;
  }
  return prevalence;
}

Row CountryRow(const Sources& s, const std::map<int, double>& fpPrevalence, const Row& model,
               const std::map<int, int>& columnOf, int code, const std::string& name) {
  Row r = model;
  F(r, 1) = std::to_string(code);
  F(r, 2) = PlainName(name);
  auto cov = [&](int id) -> std::string& { return F(r, columnOf.at(id)); };
  auto covValue = [&](int id) { return V(r, columnOf.at(id)); };
  auto set = [&](int id, std::optional<double> v) {
    if (v) cov(id) = Num(std::clamp(*v, 0.0, 100.0), 2);
  };

  // Mortality. Field 3 is what the program makes of it on loading: the neonatal cause shares times the
  // under-five rate.
  const ChildMortality now = FromDeathRates(s.mxM, s.mxF, s.srb, code, "2015-2020");
  const ChildMortality then = FromDeathRates(s.mxM, s.mxF, s.srb, code, "1990-1995");
  double neonatalShare = 0;
  for (int f = 22; f <= 28; ++f) neonatalShare += V(r, f);
  F(r, 3) = Num(neonatalShare * now.underFive, 1);
  F(r, 4) = Num(now.infant, 1);
  F(r, 5) = Num(now.underFive, 1);
  F(r, 6) = Num(then.underFive, 1);

  if (const auto v = s.stunting.Latest(code)) SpreadOverAges(r, 7, *v);
  if (const auto v = s.wasting.Latest(code)) SpreadOverAges(r, 12, *v);
  if (const auto v = s.exclusiveBf.Latest(code)) SetExclusiveBreastfeeding(r, *v);
  if (const auto v = s.poverty.Latest(code)) F(r, 62) = Num(*v, 2);
  if (const auto v = s.mmr.Latest(code)) F(r, 66) = Num(*v, 0);

  const auto fp = fpPrevalence.find(code);
  set(kFamilyPlanning, fp != fpPrevalence.end() ? std::optional<double>(fp->second) : s.contraception.Latest(code));
  if (const auto anc = s.antenatal.Latest(code)) {  // any visit, for four or more (proxy)
    const double ratio = covValue(kAntenatal) > 0 ? covValue(kSyphilis) / covValue(kAntenatal) : 1;
    set(kAntenatal, anc);
    set(kSyphilis, std::min(100.0, *anc * ratio));
  }
  set(kMalariaInPregnancy, s.bedNets.Latest(code));  // children under five under a net (proxy)
  set(kTetanus, s.tetanus.Latest(code));
  if (const auto sba = s.skilledBirth.Latest(code)) {
    // Births without a skilled attendant are the rest; the model's share of them with clean practices.
    const double home = 100 - std::clamp(*sba, 0.0, 100.0);
    const double modelHome = covValue(kNoSkilledAttendant);
    const double cleanHome =
        modelHome > 0 ? std::round(home * covValue(kCleanHomeBirth) / modelHome * 100) / 100 : 0;
    set(kSkilledBirth, sba);
    set(kNoSkilledAttendant, home);
    set(kCleanHomeBirth, cleanHome);
    set(kUncleanHomeBirth, home - cleanHome);
    set(kCleanBirth, 100 - home + cleanHome);
  }
  if (const auto water = s.water.Latest(code)) {
    set(kWater, water);
    set(kWaterConnection, std::min(covValue(kWaterConnection), *water));
  }
  set(kSanitation, s.sanitation.Latest(code));
  set(kVitaminA, s.vitaminA.LatestAboveZero(code));
  set(kMeasles, s.measles.Latest(code));
  set(kHib, s.hepB.Latest(code));  // HepB3, given in the same pentavalent dose as Hib (proxy)
  set(kDTP, s.dtp.Latest(code));
  set(kPolio, s.dtp.Latest(code));  // DTP3, given at the same visits as the third polio dose (proxy)
  set(kORS, s.ors.Latest(code));
  set(kPneumonia, s.pneumoniaCare.Latest(code));  // taken to a health provider (proxy)
  return r;
}

std::string Joined(const Row& r) {
  std::string s;
  for (size_t i = 0; i < r.size(); ++i) s += (i ? "," : "") + r[i];
  return s;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::cerr << "usage: cs_tables <sources folder> <model rows> <simplified-projection folder> <output file>\n";
    return 2;
  }
  try {
    const std::filesystem::path sources = argv[1];
    std::map<std::string, int> numeric;  // World Bank code -> ISO numeric (the release's location code)
    {
      const std::string text = ReadWholeFile((sources / "wdi-systema-globalis" / "geo_codes.csv").string());
      const auto lines = SplitLines(text);
      for (size_t i = 1; i < lines.size(); ++i) {
        const auto f = SplitFields(lines[i], ',');
        if (f.size() >= 3 && !f[2].empty()) numeric[std::string(f[0])] = static_cast<int>(ToNumber(f[2]));
      }
    }
    const Sources s(sources, numeric);
    const std::filesystem::path wz = argv[3];
    const std::map<int, double> fpPrevalence = FamilyPlanningPrevalence(wz / "EasyBirrane.csv");

    const std::string modelText = ReadWholeFile(argv[2]);
    const auto modelLines = SplitLines(modelText);
    if (modelLines.size() < 6) throw std::runtime_error("the model rows file needs 3 headings and 3 rows");
    std::map<int, int> columnOf;  // master intervention id -> field of its coverage column
    const auto ids = SplitFields(modelLines[2], ',');
    for (int f = 77; f <= 162 && f <= static_cast<int>(ids.size()); ++f) {
      const double id =
          ids[static_cast<size_t>(f - 1)].empty() ? 0 : ToNumber(ids[static_cast<size_t>(f - 1)]);
      if (id > 0) columnOf[static_cast<int>(id)] = f;
    }
    std::array<Row, 3> models;
    for (size_t k = 0; k < 3; ++k) {
      for (auto f : SplitFields(modelLines[3 + k], ',')) models[k].emplace_back(f);
      if (models[k].size() != kColumns) throw std::runtime_error("a model row needs 200 fields");
    }

    std::string out;
    out +=
        "Halvorin child-survival country table (CS/DataByCountry.csv): model countries illustrative; real "
        "countries from WPP 2019 and World Bank WDI (CC BY 4.0) with illustrative fields of the regional "
        "model country; see data/README.md\r\n";
    out += std::string(modelLines[1]) + "\r\n" + std::string(modelLines[2]) + "\r\n";
    for (const Row& m : models) out += Joined(m) + "\r\n";
    const size_t sub = s.locations.Column("agcode_947000");
    const size_t area = s.locations.Column("area_code");
    for (const auto& [code, name] : CountryList(wz / "CountryListMaster.csv")) {
      if (code >= kModelCodeFrom) continue;
      const auto& loc = s.locations.Row(code);
      const Row& model = models[static_cast<size_t>(wzmodels::RegionalModelIndex(loc[sub], loc[area]))];
      out += Joined(CountryRow(s, fpPrevalence, model, columnOf, code, name)) + "\r\n";
    }
    WriteTableFile(argv[4], out);
  } catch (const std::exception& e) {
    std::cerr << "cs_tables: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
