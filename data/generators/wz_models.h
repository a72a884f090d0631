#pragma once
// The models behind the simplified-projection country tables that the source data do not give
// directly, shared by the table generator (wz_tables.cpp) and the data tests:
//
//  - the choice of each country's model life-table family: the family whose age pattern of mortality, at
//    the country's own life expectancy, comes closest to the country's death rates (least squares of the
//    log death rates over the age groups 0, 1-4, 5-9, ..., 80-84, both sexes);
//  - the model age schedule of net migrants (Rogers and Castro's model migration schedule);
//  - the regional model country of a real country (also used by the child-survival table, cs_tables.cpp,
//    and intervention costing's incidence table, ic_tables.cpp);
//  - a country's own life table by single age from its published death rates, the columns of the own
//    life table (table 10) that a trend projection carries, and the net migrants by age and sex that the
//    published populations, death rates and births leave over (the residual).
//
// Standard C++ only: it is built with the generators, which run at build time.

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

namespace wzmodels {

// ---------------------------------------------------------------------------------------------------
// Small text helpers

inline std::string ReadWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The fields of a line split at `delim` (no quoting in the source files).
inline std::vector<std::string_view> SplitFields(std::string_view line, char delim) {
  std::vector<std::string_view> fields;
  size_t start = 0;
  for (;;) {
    const size_t p = line.find(delim, start);
    fields.push_back(line.substr(start, p == std::string_view::npos ? std::string_view::npos : p - start));
    if (p == std::string_view::npos) break;
    start = p + 1;
  }
  return fields;
}

// The lines of a text, without CR.
inline std::vector<std::string_view> SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    start = end + 1;
  }
  return lines;
}

inline double ToNumber(std::string_view s) {
  double v = 0;
  const auto res = std::from_chars(s.data(), s.data() + s.size(), v);
  if (res.ec != std::errc() || res.ptr != s.data() + s.size())
    throw std::runtime_error("not a number: '" + std::string(s) + "'");
  return v;
}

// The country list of the simplified projection (wz/CountryListMaster.csv): code and name (quoted names
// unquoted), one pair a line after the header.
inline std::vector<std::pair<int, std::string>> CountryList(const std::filesystem::path& path) {
  std::vector<std::pair<int, std::string>> list;
  const std::string text = ReadWholeFile(path.string());
  const auto lines = SplitLines(text);
  for (size_t i = 1; i < lines.size(); ++i) {
    const std::string_view l = lines[i];
    const size_t comma = l.find(',');
    if (comma == std::string_view::npos) continue;
    std::string name(l.substr(comma + 1));
    if (!name.empty() && name.front() == '"') {
      std::string plain;
      for (size_t k = 1; k + 1 < name.size(); ++k) {
        if (name[k] == '"') ++k;  // "" inside quotes
        plain += name[k];
      }
      name = plain;
    }
    list.emplace_back(static_cast<int>(ToNumber(l.substr(0, comma))), name);
  }
  return list;
}

// A tab-separated table of the World Population Prospects release: a header, then rows keyed by their
// location code (column "country_code"); a location may have several rows (one per age, for example).
class ReleaseTable {
public:
  explicit ReleaseTable(const std::string& path) : path_(path), text_(ReadWholeFile(path)) {
    const auto lines = SplitLines(text_);
    if (lines.empty()) throw std::runtime_error(path_ + ": empty");
    header_ = SplitFields(lines[0], '\t');
    const size_t key = Column("country_code");
    for (size_t i = 1; i < lines.size(); ++i) {
      if (lines[i].empty()) continue;
      auto f = SplitFields(lines[i], '\t');
      if (f.size() != header_.size()) throw std::runtime_error(path_ + ": bad line " + std::to_string(i + 1));
      rows_[static_cast<int>(ToNumber(f[key]))].push_back(std::move(f));
    }
  }
  ReleaseTable(const ReleaseTable&) = delete;  // the rows point into text_
  ReleaseTable& operator=(const ReleaseTable&) = delete;

  bool Has(int code) const { return rows_.count(code) != 0; }

  // Column number of a header name.
  size_t Column(std::string_view name) const {
    for (size_t i = 0; i < header_.size(); ++i)
      if (header_[i] == name) return i;
    throw std::runtime_error(path_ + ": no column " + std::string(name));
  }

  // The row of location `code` whose column `keyColumn` reads `key` (the first row when keyColumn is empty).
  const std::vector<std::string_view>& Row(int code, std::string_view keyColumn = {},
                                           std::string_view key = {}) const {
    const auto it = rows_.find(code);
    if (it == rows_.end()) throw std::runtime_error(path_ + ": no location " + std::to_string(code));
    if (keyColumn.empty()) return it->second.front();
    const size_t k = Column(keyColumn);
    for (const auto& row : it->second)
      if (row[k] == key) return row;
    throw std::runtime_error(path_ + ": location " + std::to_string(code) + " has no " +
                             std::string(keyColumn) + " " + std::string(key));
  }

  double Value(int code, std::string_view column, std::string_view keyColumn = {},
               std::string_view key = {}) const {
    return ToNumber(Row(code, keyColumn, key)[Column(column)]);
  }

private:
  std::string path_;
  std::string text_;
  std::vector<std::string_view> header_;
  std::map<int, std::vector<std::vector<std::string_view>>> rows_;
};

// A number with at most `decimals` decimals, without trailing zeros ("12.5", "3", never "-0").
inline std::string Num(double value, int decimals) {
  char buf[64];
  if (std::fabs(value) < 0.5 * std::pow(10.0, -decimals)) value = 0.0;
  const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, decimals);
  if (res.ec != std::errc()) throw std::runtime_error("number does not format");
  std::string s(buf, res.ptr);
  if (s.find('.') != std::string::npos) {
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
  }
  return s == "-0" ? "0" : s;
}

// The model country (0 for A, 1 for B, 2 for C) whose illustrative values a country takes where no source
// has figures: A for Sub-Saharan Africa, C for Europe and Northern America, B for the rest (Latin America
// and the Caribbean, Northern Africa, Asia, Oceania). The arguments are the country's fields
// "agcode_947000" and "area_code" of the release's location table.
inline int RegionalModelIndex(std::string_view subSaharan, std::string_view area) {
  if (subSaharan == "947") return 0;
  if (area == "908" || area == "905") return 2;
  return 1;
}

// ---------------------------------------------------------------------------------------------------
// Model life-table families

// The nine families in the order of the program's model life-table numbers 1..9: the source file's type
// and the name the country table "lifetable08.csv" gives the family.
struct FamilyName {
  const char* sourceType;
  const char* tableName;
};
constexpr std::array<FamilyName, 9> kFamilies = {{
    {"CD_West", "CD West"},
    {"CD_North", "CD North"},
    {"CD_East", "CD East"},
    {"CD_South", "CD South"},
    {"UN_General", "UN General"},
    {"UN_Latin_American", "UN Latin America"},
    {"UN_Chilean", "UN Chile"},
    {"UN_South_Asian", "UN South Asia"},
    {"UN_Far_Eastern", "UN East Asia"},
}};

// Age groups of the fit: the lower ages 0, 1, 5, 10, ..., 80 (each up to the next; 80-84 the last).
constexpr int kFitGroups = 18;
inline int FitGroupStart(int i) {
  return i == 0 ? 0 : (i == 1 ? 1 : 5 * (i - 1));
}
inline int FitGroupEnd(int i) {
  return i == 0 ? 1 : (i == 1 ? 5 : 5 * i);
}

// Log death rates of the fit groups of one model table (one family, sex and level).
struct ModelLevel {
  double e0 = 0;
  std::array<double, kFitGroups> logMx{};
};

// The published model life tables by single age: per family (0..8) and sex (0 male, 1 female) the levels
// in increasing life expectancy, reduced to the log death rates of the fit groups.
class ModelLifeTables {
public:
  // Reads "model_life_tables_single_age.csv" (columns type, sex, level, e0, age, mx, lx, Lx).
  explicit ModelLifeTables(const std::string& path) {
    const std::string text = ReadWholeFile(path);
    const auto lines = SplitLines(text);
    if (lines.empty() || lines[0] != "type,sex,level,e0,age,mx,lx,Lx")
      throw std::runtime_error(path + ": unexpected header");
    struct Raw {
      double e0 = 0;
      std::vector<double> lx, Lx;
    };
    std::map<std::tuple<int, int, double>, Raw> raw;
    for (size_t i = 1; i < lines.size(); ++i) {
      if (lines[i].empty()) continue;
      const auto f = SplitFields(lines[i], ',');
      if (f.size() != 8) throw std::runtime_error(path + ": bad line " + std::to_string(i + 1));
      const int family = FamilyIndex(f[0]);
      if (family < 0) continue;
      const int sex = static_cast<int>(ToNumber(f[1])) - 1;
      Raw& r = raw[{family, sex, ToNumber(f[2])}];
      const auto age = static_cast<size_t>(ToNumber(f[4]));
      r.e0 = ToNumber(f[3]);
      if (r.lx.size() <= age) {
        r.lx.resize(age + 1);
        r.Lx.resize(age + 1);
      }
      r.lx[age] = ToNumber(f[6]);
      r.Lx[age] = ToNumber(f[7]);
    }
    for (const auto& [key, r] : raw) {
      const auto [family, sex, level] = key;
      if (sex < 0 || sex > 1 || r.lx.size() < 86) throw std::runtime_error(path + ": incomplete table");
      ModelLevel m;
      m.e0 = r.e0;
      for (int g = 0; g < kFitGroups; ++g) {
        double deaths = r.lx[FitGroupStart(g)] - r.lx[FitGroupEnd(g)];
        double years = 0;
        for (int x = FitGroupStart(g); x < FitGroupEnd(g); ++x) years += r.Lx[x];
        if (deaths <= 0 || years <= 0) throw std::runtime_error(path + ": no deaths in a fit group");
        m.logMx[g] = std::log(deaths / years);
      }
      levels_[family][sex].push_back(m);
    }
    for (auto& family : levels_)
      for (auto& sex : family) {
        if (sex.size() < 2) throw std::runtime_error(path + ": a family has fewer than two levels");
        std::sort(sex.begin(), sex.end(),
                  [](const ModelLevel& a, const ModelLevel& b) { return a.e0 < b.e0; });
      }
  }

  // Log death rates of the fit groups of family f (0..8), sex (0, 1) at life expectancy e0: interpolated
  // linearly between the two levels whose life expectancies bracket e0 (the end levels outside them).
  std::array<double, kFitGroups> LogMxAt(int f, int sex, double e0) const {
    const auto& lv = levels_[f][sex];
    size_t hi = 1;
    while (hi + 1 < lv.size() && lv[hi].e0 < e0) ++hi;
    const ModelLevel& a = lv[hi - 1];
    const ModelLevel& b = lv[hi];
    double w = (e0 - a.e0) / (b.e0 - a.e0);
    w = std::clamp(w, 0.0, 1.0);
    std::array<double, kFitGroups> out{};
    for (int g = 0; g < kFitGroups; ++g) out[g] = (1 - w) * a.logMx[g] + w * b.logMx[g];
    return out;
  }

  const std::vector<ModelLevel>& Levels(int f, int sex) const { return levels_[f][sex]; }

  static int FamilyIndex(std::string_view sourceType) {
    for (size_t i = 0; i < kFamilies.size(); ++i)
      if (sourceType == kFamilies[i].sourceType) return static_cast<int>(i);
    return -1;
  }

private:
  std::array<std::array<std::vector<ModelLevel>, 2>, 9> levels_;
};

// A country's mortality for the fit: per sex its life expectancy at birth and its death rates of the fit
// groups (a rate that is not positive is left out of the fit).
struct CountryMortality {
  std::array<double, 2> e0{};
  std::array<std::array<double, kFitGroups>, 2> mx{};
};

// Sum of squared differences of the log death rates between the country and family f at the country's
// life expectancy, over both sexes and the fit groups.
inline double FitDistance(const ModelLifeTables& tables, int f, const CountryMortality& c) {
  double sum = 0;
  for (int sex = 0; sex <= 1; ++sex) {
    const auto model = tables.LogMxAt(f, sex, c.e0[sex]);
    for (int g = 0; g < kFitGroups; ++g)
      if (c.mx[sex][g] > 0) sum += std::pow(std::log(c.mx[sex][g]) - model[g], 2);
  }
  return sum;
}

// The family (0..8) that fits best; of two equal fits the one with the lower number.
inline int BestFamily(const ModelLifeTables& tables, const CountryMortality& c) {
  int best = 0;
  double bestDistance = FitDistance(tables, 0, c);
  for (int f = 1; f < 9; ++f) {
    const double d = FitDistance(tables, f, c);
    if (d < bestDistance) {
      best = f;
      bestDistance = d;
    }
  }
  return best;
}

// ---------------------------------------------------------------------------------------------------
// Model migration schedule

// Rogers and Castro's model schedule of migration rates by age x,
//   m(x) = a1 exp(-alpha1 x) + a2 exp(-alpha2 (x - mu2) - exp(-lambda2 (x - mu2))) + c,
// a childhood component falling from birth (children move with their parents), a labour-force component
// peaking in the early twenties and a constant. The parameters are those of a typical schedule: young
// adults at the peak move about three times as often as small children, old people hardly at all.
struct RogersCastro {
  double a1 = 0.02, alpha1 = 0.10;
  double a2 = 0.06, alpha2 = 0.10, mu2 = 20.0, lambda2 = 0.40;
  double c = 0.003;
  double Rate(double x) const {
    return a1 * std::exp(-alpha1 * x) + a2 * std::exp(-alpha2 * (x - mu2) - std::exp(-lambda2 * (x - mu2))) +
           c;
  }
};

// Percent of the net migrants in the age groups 0-4, ..., 75-79, 80+ (index 0..16): the schedule taken at
// the middle of each single year of age 0..84, summed by group and scaled to 100. The open group counts
// the ages 80-84 only: the constant of the schedule would otherwise give the very old as many moves as the
// middle-aged.
inline std::array<double, 17> MigrationAgeShares(const RogersCastro& m = RogersCastro()) {
  std::array<double, 17> shares{};
  double total = 0;
  for (int x = 0; x < 85; ++x) {
    const double v = m.Rate(x + 0.5);
    shares[std::min(x / 5, 16)] += v;
    total += v;
  }
  for (double& s : shares) s = 100 * s / total;
  return shares;
}

// ---------------------------------------------------------------------------------------------------
// A country's own life table

// Death rates of the release by age: 0, 1-4, 5-9, ..., 95-99 and 100+ (the release's ages 0, 1, 5, ..., 100).
constexpr int kMxGroups = 22;
inline int MxGroupStart(int i) {
  return i == 0 ? 0 : (i == 1 ? 1 : 5 * (i - 1));
}
using DeathRates = std::array<double, kMxGroups>;

// A life table by single age made from the death rates of five-year groups, per one person born: the
// force of mortality is taken constant within each single year of age at its group's rate (so a year's
// survival is exp(-m)), except in the first year of life, where the deaths of the year are placed by Coale
// and Demeny's separation factor a0 (from the rate m0: males 0.045 + 2.684 m0, females 0.053 + 2.800 m0,
// or 0.330 and 0.350 when m0 is 0.107 or more). Beyond 100 the rate of 100+ holds for ever.
struct SingleAgeLifeTable {
  static constexpr int kOpen = 100;
  std::array<double, kOpen> L{};  // person-years lived at ages 0..99
  double T100 = 0;                // person-years lived at 100 and over
  double l1 = 0, l5 = 0;          // survivors to exact ages 1 and 5
  double e0 = 0;                  // life expectancy at birth of the table

  // Person-years lived at ages x and over.
  double T(int x) const {
    double t = T100;
    for (int a = x; a < kOpen; ++a) t += L[a];
    return t;
  }
  // Survival over a year of the people who reach single age x (0: the year's births; kOpen: those aged
  // kOpen - 1 and kOpen and over, into the open group).
  double Survival(int x) const {
    if (x == 0) return L[0];
    if (x < kOpen) return L[x] / L[x - 1];
    return T100 / (L[kOpen - 1] + T100);
  }
};

inline SingleAgeLifeTable LifeTableOf(const DeathRates& m, int sex /* 0 male, 1 female */) {
  SingleAgeLifeTable t;
  const double m0 = std::max(m[0], 0.0);
  const double a0 =
      m0 >= 0.107 ? (sex == 0 ? 0.330 : 0.350) : (sex == 0 ? 0.045 + 2.684 * m0 : 0.053 + 2.800 * m0);
  const double q0 = m0 / (1 + (1 - a0) * m0);
  double l = 1 - q0;
  t.L[0] = l + a0 * q0;
  t.l1 = l;
  for (int x = 1; x < SingleAgeLifeTable::kOpen; ++x) {
    const double mx = std::max(m[x < 5 ? 1 : x / 5 + 1], 1e-9);
    const double next = l * std::exp(-mx);
    t.L[x] = (l - next) / mx;
    l = next;
    if (x == 4) t.l5 = l;
  }
  t.T100 = l / std::max(m[kMxGroups - 1], 1e-9);
  t.e0 = t.T(0);
  return t;
}

// ---------------------------------------------------------------------------------------------------
// Net migrants by age and sex: the residual

// Beers' ordinary osculatory formula, as the program splits five-year groups into single ages: the
// published multipliers of its first, second and middle panels (the next-to-last and last panels are the
// second and first seen from the other end). `groups` are 0-4 .. 75-79 and 80+ (index 0..16); the result
// holds single ages 0..79 and 80+ (index 80). The group 0-4 is split in proportion to the person-years
// lived at ages 0..4 of `lt`, as the projection does.
inline std::array<double, 81> BeersSplit(const std::array<double, 17>& groups, const SingleAgeLifeTable& lt) {
  static constexpr double kFirst[5][5] = {{+0.3333, -0.1636, -0.0210, +0.0796, -0.0283},
                                          {+0.2595, -0.0780, +0.0130, +0.0100, -0.0045},
                                          {+0.1924, +0.0064, +0.0184, -0.0256, +0.0084},
                                          {+0.1329, +0.0844, +0.0054, -0.0356, +0.0129},
                                          {+0.0819, +0.1508, -0.0158, -0.0284, +0.0115}};
  static constexpr double kSecond[5][5] = {{+0.0404, +0.2000, -0.0344, -0.0128, +0.0068},
                                           {+0.0093, +0.2268, -0.0402, +0.0028, +0.0013},
                                           {-0.0108, +0.2272, -0.0248, +0.0112, -0.0028},
                                           {-0.0198, +0.1992, +0.0172, +0.0072, -0.0038},
                                           {-0.0191, +0.1468, +0.0822, -0.0084, -0.0015}};
  static constexpr double kMiddle[5][5] = {{-0.0117, +0.0804, +0.1570, -0.0284, +0.0027},
                                           {-0.0020, +0.0160, +0.2200, -0.0400, +0.0060},
                                           {+0.0050, -0.0280, +0.2460, -0.0280, +0.0050},
                                           {+0.0060, -0.0400, +0.2200, +0.0160, -0.0020},
                                           {+0.0027, -0.0284, +0.1570, +0.0804, -0.0117}};
  std::array<double, 81> out{};
  const auto apply = [&](const double (&m)[5][5], bool reversed, int g1, int first) {
    for (int i = 0; i < 5; ++i) {
      double v = 0;
      for (int j = 0; j < 5; ++j) v += (reversed ? m[4 - i][4 - j] : m[i][j]) * groups[static_cast<size_t>(g1 + j)];
      out[static_cast<size_t>(first + i)] = v;
    }
  };
  double person = 0;
  for (int x = 0; x < 5; ++x) person += lt.L[static_cast<size_t>(x)];
  for (int x = 0; x < 5; ++x) out[static_cast<size_t>(x)] = groups[0] * lt.L[static_cast<size_t>(x)] / person;
  apply(kSecond, false, 0, 5);
  for (int i = 10; i <= 65; i += 5) apply(kMiddle, false, i / 5 - 2, i);
  apply(kSecond, true, 11, 70);
  apply(kFirst, true, 11, 75);
  out[80] = groups[16];
  return out;
}

// What one five-year period of a country's demography holds for the residual: the population by sex and
// age group 0-4 .. 75-79, 80+ (index 0..16) at its start and end, the life table of each sex, the total
// fertility, its shares by the mothers' age groups 15-19 .. 45-49 (adding up to 1) and the males per
// female at birth.
struct PeriodDemography {
  std::array<std::array<double, 17>, 2> start{}, end{};
  std::array<std::array<double, 5>, 2> old{};  // shares of 80-84, 85-89, 90-94, 95-99, 100+ in 80+ at the start
  std::array<SingleAgeLifeTable, 2> life;
  double tfr = 0;
  std::array<double, 7> asfrShare{};
  double sexRatio = 1.05;
};

// Net migrants of a period by sex and age group (index 0..16), in the persons of the population's unit.
using MigrantsByAge = std::array<std::array<double, 17>, 2>;

// The population of a sex by single age 0 .. 99 and 100+ (index 100).
using SingleAges = std::array<std::array<double, SingleAgeLifeTable::kOpen + 1>, 2>;

// The population at the start of a period by single age from its groups: Beers' formula as the program
// splits them (a group in which the formula undershoots below 0 evenly), 80+ in the proportions `old` of
// 80-84 .. 95-99 and 100+.
inline SingleAges SplitStart(const PeriodDemography& d) {
  constexpr int kOpen = SingleAgeLifeTable::kOpen;
  SingleAges pop{};
  for (int s = 0; s < 2; ++s) {
    const std::array<double, 81> split = BeersSplit(d.start[s], d.life[s]);
    for (int g = 0; g < 16; ++g) {
      bool negative = false;
      for (int x = 5 * g; x < 5 * g + 5; ++x) negative = negative || split[x] < 0;
      for (int x = 5 * g; x < 5 * g + 5; ++x) pop[s][x] = negative ? d.start[s][g] / 5 : split[x];
    }
    for (int x = 80; x < kOpen; ++x) pop[s][x] = d.start[s][16] * d.old[s][(x - 80) / 5] / 5;
    pop[s][kOpen] = d.start[s][16] * d.old[s][4];
  }
  return pop;
}

inline MigrantsByAge GroupsOf(const SingleAges& pop) {
  MigrantsByAge groups{};
  for (int s = 0; s < 2; ++s)
    for (size_t x = 0; x < pop[s].size(); ++x) groups[s][std::min(x / 5, size_t(16))] += pop[s][x];
  return groups;
}

// The population at the end of a period from the one at its start (by single age) and net migrants `n`
// (persons of the whole period by sex and age group), projected year by year and single age as the
// program's single-year projection does, but with every age up to 100 and over: each year the survivors
// move up one year of age and a fifth of the period's migrants, split by Beers' formula, join them (the
// migrants of a cohort being the mean of those of its age before and after, those of 80+ joining at 80,
// those among the newborn surviving with them). Unlike the program, the year's births come from the women
// of the middle of the year (the mean of its start and end).
inline SingleAges ProjectPeriod(const PeriodDemography& d, SingleAges pop, const MigrantsByAge& n) {
  constexpr int kOpen = SingleAgeLifeTable::kOpen;
  const double maleShare = d.sexRatio / (1 + d.sexRatio);
  for (int year = 0; year < 5; ++year) {
    SingleAges next{};
    for (int s = 1; s >= 0; --s) {  // women first: their births are needed for both sexes
      std::array<double, 17> yearly{};
      for (int g = 0; g < 17; ++g) yearly[g] = n[s][g] / 5;
      const SingleAgeLifeTable& lt = d.life[s];
      const std::array<double, 81> mig = BeersSplit(yearly, lt);
      for (int x = 1; x < 80; ++x) next[s][x] = lt.Survival(x) * pop[s][x - 1] + (mig[x - 1] + mig[x]) / 2;
      next[s][80] = lt.Survival(80) * pop[s][79] + mig[80];  // the migrants of 80+ join the open group
      for (int x = 81; x < kOpen; ++x) next[s][x] = lt.Survival(x) * pop[s][x - 1];
      next[s][kOpen] = lt.Survival(kOpen) * (pop[s][kOpen - 1] + pop[s][kOpen]);
      double births = 0;
      for (int x = 15; x < 50; ++x)
        births += d.tfr * d.asfrShare[(x - 15) / 5] / 5 * (pop[1][x] + next[1][x]) / 2;
      next[s][0] = (births * (s == 0 ? maleShare : 1 - maleShare) + mig[0]) * lt.Survival(0);
    }
    pop = next;
  }
  return pop;
}

// Solves the square system a x = b (Gaussian elimination with partial pivoting).
template <size_t N>
std::array<double, N> SolveLinear(std::array<std::array<double, N>, N> a, std::array<double, N> b) {
  for (size_t c = 0; c < N; ++c) {
    size_t pivot = c;
    for (size_t r = c + 1; r < N; ++r)
      if (std::fabs(a[r][c]) > std::fabs(a[pivot][c])) pivot = r;
    std::swap(a[c], a[pivot]);
    std::swap(b[c], b[pivot]);
    if (std::fabs(a[c][c]) < 1e-12) throw std::runtime_error("the residual's system is singular");
    for (size_t r = 0; r < N; ++r) {
      if (r == c) continue;
      const double f = a[r][c] / a[c][c];
      if (f == 0) continue;
      for (size_t k = c; k < N; ++k) a[r][k] -= f * a[c][k];
      b[r] -= f * b[c];
    }
  }
  std::array<double, N> x{};
  for (size_t c = 0; c < N; ++c) x[c] = b[c] / a[c][c];
  return x;
}

// Weight of the smoothness of the migrants over age against their fit to the end population (below).
constexpr double kResidualSmoothing = 0.1;

// The net migrants of the period by sex and age group that bring the population at its start, `start` by
// single age, to the release's at its end (ProjectPeriod). The end population is linear in the migrants: 35 projections give the linear
// map. Each age group's migrants end the period partly in their own group and partly in the next, so
// solving the map exactly turns the small irregularities of the published populations into migrants whose
// sign alternates from one age group to the next; the migrants are therefore those that reproduce the end
// population as closely as possible while their second differences over age (within each sex) stay small:
// least squares with the smoothness weighted by kResidualSmoothing.
inline MigrantsByAge ResidualMigrants(const PeriodDemography& d, const SingleAges& start) {
  constexpr size_t n = 34;
  const MigrantsByAge zero{};
  const MigrantsByAge base = GroupsOf(ProjectPeriod(d, start, zero));
  std::array<std::array<double, n>, n> map{};  // map[r][u]: end group r per migrant of group u
  for (size_t u = 0; u < n; ++u) {
    MigrantsByAge unit{};
    unit[u / 17][u % 17] = 1000;
    const MigrantsByAge e = GroupsOf(ProjectPeriod(d, start, unit));
    for (size_t r = 0; r < n; ++r) map[r][u] = (e[r / 17][r % 17] - base[r / 17][r % 17]) / 1000;
  }
  std::array<double, n> y{};
  for (size_t r = 0; r < n; ++r) y[r] = d.end[r / 17][r % 17] - base[r / 17][r % 17];
  // Normal equations: (map' map + w D' D) x = map' y, D the second differences within each sex.
  std::array<std::array<double, n>, n> a{};
  std::array<double, n> b{};
  for (size_t i = 0; i < n; ++i) {
    for (size_t j = 0; j < n; ++j)
      for (size_t r = 0; r < n; ++r) a[i][j] += map[r][i] * map[r][j];
    for (size_t r = 0; r < n; ++r) b[i] += map[r][i] * y[r];
  }
  for (size_t s = 0; s < 2; ++s)
    for (size_t g = 1; g + 1 < 17; ++g) {
      const size_t idx[3] = {17 * s + g - 1, 17 * s + g, 17 * s + g + 1};
      const double coef[3] = {1, -2, 1};
      for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) a[idx[i]][idx[j]] += kResidualSmoothing * coef[i] * coef[j];
    }
  const std::array<double, n> x = SolveLinear(a, b);
  MigrantsByAge out{};
  for (size_t u = 0; u < n; ++u) out[u / 17][u % 17] = x[u];
  return out;
}

// The residual migrants made to add up to the release's own net migrants of the period, `total` (both
// sexes): the release estimates them with finer methods than the residual's, which leaves a difference of
// a few percent of the migrants, a fraction of a thousandth of the population. The difference is spread
// over sexes and age groups in proportion to their mean population of the period, so that it moves no age
// group by more than that fraction.
inline MigrantsByAge MigrantsAddingUpTo(const PeriodDemography& d, MigrantsByAge n, double total) {
  double sum = 0, population = 0;
  for (int s = 0; s < 2; ++s)
    for (int g = 0; g < 17; ++g) {
      sum += n[s][g];
      population += (d.start[s][g] + d.end[s][g]) / 2;
    }
  if (population <= 0) return n;
  for (int s = 0; s < 2; ++s)
    for (int g = 0; g < 17; ++g) n[s][g] += (total - sum) * (d.start[s][g] + d.end[s][g]) / 2 / population;
  return n;
}

// ---------------------------------------------------------------------------------------------------
// The own life table (table 10) of a trend projection

// One column of a life-table file of the program's layout (84 rows): row 0 the column's life expectancy
// at birth, rows 1..81 survival ratios, row 82 1q0, row 83 5q0.
using LifeTableColumn = std::array<double, 84>;

// The column of a period: its published life expectancy at birth `e0` in row 0, so that the program's
// interpolation gives the period's table at the period's life expectancy, rows 1..80 and 82, 83 from the
// table, and in row 81, the survival into the open group 80+, that of the country's own population aged
// 79 and over: `oldAges` holds the population at single ages 79 .. 99 and 100+ (index 0..21). The program
// applies row 81 to everyone aged 79 and 80+ alike; a life table's T80 / T79 is right for a stationary
// population only, and the open group of a population that has grown (or whose large cohorts are now
// reaching 80) is younger than that and survives better.
inline LifeTableColumn ColumnOf(const SingleAgeLifeTable& t, double e0, const std::array<double, 22>& oldAges) {
  LifeTableColumn c{};
  c[0] = e0;
  c[1] = t.L[0];
  for (int j = 2; j <= 80; ++j) c[j] = t.L[j - 1] / t.L[j - 2];
  double people = 0, survivors = 0;
  for (int i = 0; i < 22; ++i) {
    const int x = 79 + i;
    people += oldAges[i];
    survivors += oldAges[i] * (x < 99 ? t.Survival(x + 1) : t.Survival(SingleAgeLifeTable::kOpen));
  }
  c[81] = people > 0 ? survivors / people : t.T(80) / t.T(79);
  c[82] = 1 - t.l1;
  c[83] = 1 - t.l5;
  return c;
}

// How far apart two columns are for a projection: the squared differences of the log survival ratios of
// rows 1..81, each weighted by the survivors of the column `b` to that row's age.
inline double ColumnDistance(const LifeTableColumn& a, const LifeTableColumn& b) {
  double d = 0, l = 1;
  for (int j = 1; j <= 81; ++j) {
    d += l * std::pow(std::log(a[j]) - std::log(b[j]), 2);
    l *= b[j];
  }
  return d;
}

// Column `a` and `b` interpolated at the life expectancy e, row by row, as the program does.
inline LifeTableColumn InterpolatedColumn(const LifeTableColumn& a, const LifeTableColumn& b, double e) {
  const double w = b[0] != a[0] ? (e - a[0]) / (b[0] - a[0]) : 0;
  LifeTableColumn c{};
  for (int j = 0; j <= 83; ++j) c[j] = a[j] + (b[j] - a[j]) * w;
  return c;
}

// The `count` columns of an own life table, chosen among the periods' columns `all` (each with a weight
// of how much its period matters): in increasing order of life expectancy, the lowest and the highest
// always among them (so that no period's life expectancy lies outside), and the others those that make the
// weighted distance of every period's column from the table the program interpolates at that period's life
// expectancy smallest. A country whose mortality rose for a time (war, AIDS) has two periods of about the
// same life expectancy with different age patterns; the table can hold one pattern per level.
inline std::vector<LifeTableColumn> ChooseColumns(std::vector<LifeTableColumn> all, std::vector<double> weight,
                                                  size_t count) {
  std::vector<size_t> order(all.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return all[a][0] < all[b][0]; });
  std::vector<LifeTableColumn> c;
  std::vector<double> w;
  for (size_t i : order) {
    c.push_back(all[i]);
    w.push_back(weight[i]);
  }
  const size_t n = c.size();
  if (n < count) throw std::runtime_error("fewer periods than columns");
  constexpr double kMinGap = 0.05;  // years of life expectancy between two columns at least
  // Cost of the periods strictly between chosen columns i < j (by position), interpolated between them.
  const auto segment = [&](size_t i, size_t j) {
    double cost = 0;
    for (size_t p = i + 1; p < j; ++p) cost += w[p] * ColumnDistance(InterpolatedColumn(c[i], c[j], c[p][0]), c[p]);
    return cost;
  };
  std::vector<std::vector<double>> segmentCost(n, std::vector<double>(n, 0));
  for (size_t i = 0; i < n; ++i)
    for (size_t j = i + 1; j < n; ++j) segmentCost[i][j] = segment(i, j);
  const double inf = std::numeric_limits<double>::infinity();
  // best[k][j]: least cost with k + 1 columns chosen from position 0 up to and ending at position j.
  std::vector<std::vector<double>> best(count, std::vector<double>(n, inf));
  std::vector<std::vector<size_t>> from(count, std::vector<size_t>(n, 0));
  best[0][0] = 0;
  for (size_t k = 1; k < count; ++k)
    for (size_t j = 1; j < n; ++j)
      for (size_t i = 0; i < j; ++i) {
        if (best[k - 1][i] == inf || c[j][0] - c[i][0] < kMinGap) continue;
        const double v = best[k - 1][i] + segmentCost[i][j];
        if (v < best[k][j]) {
          best[k][j] = v;
          from[k][j] = i;
        }
      }
  if (best[count - 1][n - 1] == inf) throw std::runtime_error("the life expectancies are too close together");
  std::vector<LifeTableColumn> chosen(count);
  size_t j = n - 1;
  for (size_t k = count; k-- > 0;) {
    chosen[k] = c[j];
    j = from[k][j];
  }
  return chosen;
}

}  // namespace wzmodels
