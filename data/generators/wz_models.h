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

// The nine families in the order of the program's model life-table numbers 1..9: the source file's type,
// the name the country table "lifetable08.csv" gives the family and the program's files of its table
// (qm/<file>.M and .F).
struct FamilyName {
  const char* sourceType;
  const char* tableName;
  const char* programFile;
};
constexpr std::array<FamilyName, 9> kFamilies = {{
    {"CD_West", "CD West", "CDWest"},
    {"CD_North", "CD North", "CDNorth"},
    {"CD_East", "CD East", "CDEast"},
    {"CD_South", "CD South", "CDSouth"},
    {"UN_General", "UN General", "UNGen"},
    {"UN_Latin_American", "UN Latin America", "UNLa"},
    {"UN_Chilean", "UN Chile", "UNChile"},
    {"UN_South_Asian", "UN South Asia", "UNSA"},
    {"UN_Far_Eastern", "UN East Asia", "UNEA"},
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

// Survival over a year by single age as a projection takes it: index 0 the year's births, x = 1 .. 99 the
// people who reach age x, kOpen those aged kOpen - 1 and over into the open group.
using YearSurvival = std::array<double, SingleAgeLifeTable::kOpen + 1>;

inline YearSurvival SurvivalOf(const SingleAgeLifeTable& t) {
  YearSurvival s{};
  for (int x = 0; x <= SingleAgeLifeTable::kOpen; ++x) s[static_cast<size_t>(x)] = t.Survival(x);
  return s;
}

// One column of a life-table file of the program's layout (84 rows): row 0 the column's life expectancy
// at birth, rows 1..81 survival ratios, row 82 1q0, row 83 5q0.
using LifeTableColumn = std::array<double, 84>;

// The survival of a column as the program's single-year projection takes it: row 1 for the births, row
// x + 1 for those who reach age x = 1 .. 79 and row 81 for everyone aged 79 and over, into 80+.
inline YearSurvival SurvivalOf(const LifeTableColumn& c) {
  YearSurvival s{};
  for (int x = 0; x <= SingleAgeLifeTable::kOpen; ++x)
    s[static_cast<size_t>(x)] = c[static_cast<size_t>(std::min(x + 1, 81))];
  return s;
}

// A life-table file of the program (qm/<name>.M or .F): 84 rows of blank-separated columns.
inline std::vector<LifeTableColumn> ReadLifeTableFile(const std::string& path) {
  std::vector<double> values;
  const std::string text = ReadWholeFile(path);
  for (auto line : SplitLines(text))
    for (auto f : SplitFields(line, ' '))
      if (!f.empty()) values.push_back(ToNumber(f));
  const size_t columns = values.size() / 84;
  if (columns < 2 || values.size() != 84 * columns) throw std::runtime_error(path + ": not a life table");
  std::vector<LifeTableColumn> table(columns);
  for (size_t row = 0; row < 84; ++row)
    for (size_t c = 0; c < columns; ++c) table[c][row] = values[row * columns + c];
  return table;
}

// The column the program interpolates from a table at life expectancy e: between the first column whose
// life expectancy is at least e (from the second on; the last when none is) and the one before it, on the
// straight line through them (beyond the end columns too), each value held in single precision.
inline LifeTableColumn ProgramColumnAt(const std::vector<LifeTableColumn>& table, double e) {
  size_t k = table.size() - 1;
  for (size_t c = 1; c < table.size(); ++c)
    if (e <= table[c][0]) {
      k = c;
      break;
    }
  const LifeTableColumn& a = table[k - 1];
  const LifeTableColumn& b = table[k];
  const double w = b[0] != a[0] ? (e - a[0]) / (b[0] - a[0]) : 0.0;
  LifeTableColumn out{};
  out[0] = e;
  for (size_t j = 1; j < 84; ++j) out[j] = static_cast<float>(a[j] + (b[j] - a[j]) * w);
  return out;
}

// ---------------------------------------------------------------------------------------------------
// Net migrants by age and sex: the residual

// Beers' ordinary osculatory formula, as the program splits five-year groups into single ages: the
// published multipliers of its first, second and middle panels (the next-to-last and last panels are the
// second and first seen from the other end). `groups` are 0-4 .. 75-79 and 80+ (index 0..16); the result
// holds single ages 0..79 and 80+ (index 80). The group 0-4 is split in proportion to the survivors of
// the births to ages 0..4 under `survival`, as the projection does.
inline std::array<double, 81> BeersSplit(const std::array<double, 17>& groups, const YearSurvival& survival) {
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
  const auto apply = [&](const double(&m)[5][5], bool reversed, int g1, int first) {
    for (int i = 0; i < 5; ++i) {
      double v = 0;
      for (int j = 0; j < 5; ++j)
        v += (reversed ? m[4 - i][4 - j] : m[i][j]) * groups[static_cast<size_t>(g1 + j)];
      out[static_cast<size_t>(first + i)] = v;
    }
  };
  std::array<double, 5> survivors{};
  survivors[0] = survival[0];
  for (size_t x = 1; x < 5; ++x) survivors[x] = survivors[x - 1] * survival[x];
  double person = 0;
  for (double v : survivors) person += v;
  for (size_t x = 0; x < 5; ++x) out[x] = groups[0] * survivors[x] / person;
  apply(kSecond, false, 0, 5);
  for (int i = 10; i <= 65; i += 5) apply(kMiddle, false, i / 5 - 2, i);
  apply(kSecond, true, 11, 70);
  apply(kFirst, true, 11, 75);
  out[80] = groups[16];
  return out;
}

// What one five-year period of a country's demography holds for the residual: the population by sex and
// age group 0-4 .. 75-79, 80+ (index 0..16) at its start and end, the survival of each of its five years
// and sexes, the total fertility, its shares by the mothers' age groups 15-19 .. 45-49 (adding up to 1)
// and the males per female at birth.
struct PeriodDemography {
  std::array<std::array<double, 17>, 2> start{}, end{};
  std::array<std::array<double, 5>, 2>
      old{};  // shares of 80-84, 85-89, 90-94, 95-99, 100+ in 80+ at the start
  std::array<std::array<YearSurvival, 2>, 5> survival{};  // [year][sex]
  double tfr = 0;
  std::array<double, 7> asfrShare{};
  double sexRatio = 1.05;
};

// Net migrants of a period by sex and age group (index 0..16), in the persons of the population's unit.
using MigrantsByAge = std::array<std::array<double, 17>, 2>;

// The population of a sex by single age 0 .. 99 and 100+ (index 100).
using SingleAges = std::array<std::array<double, SingleAgeLifeTable::kOpen + 1>, 2>;

// A population by single age 0 .. 79 and 80+ from its groups as the program splits a first year's: Beers'
// formula, and in a group in which the formula undershoots below 0 the ages below 0 get none and the others
// the group in the formula's proportions.
inline std::array<double, 81> PopulationSplit(const std::array<double, 17>& groups,
                                              const YearSurvival& survival) {
  std::array<double, 81> split = BeersSplit(groups, survival);
  for (size_t g = 0; g < 16; ++g) {
    bool negative = false;
    double positive = 0;
    for (size_t x = 5 * g; x < 5 * g + 5; ++x) {
      negative = negative || split[x] < 0;
      positive += std::max(split[x], 0.0);
    }
    if (negative && positive > 0)
      for (size_t x = 5 * g; x < 5 * g + 5; ++x) split[x] = std::max(split[x], 0.0) * groups[g] / positive;
  }
  return split;
}

// The population at the start of a period by single age from its groups (PopulationSplit), 80+ in the
// proportions `old` of 80-84 .. 95-99 and 100+.
inline SingleAges SplitStart(const PeriodDemography& d) {
  constexpr int kOpen = SingleAgeLifeTable::kOpen;
  SingleAges pop{};
  for (int s = 0; s < 2; ++s) {
    const std::array<double, 81> split = PopulationSplit(d.start[s], d.survival[0][s]);
    for (int x = 0; x < 80; ++x) pop[s][x] = split[x];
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
      const YearSurvival& sv = d.survival[static_cast<size_t>(year)][static_cast<size_t>(s)];
      const std::array<double, 81> mig = BeersSplit(yearly, sv);
      for (int x = 1; x < 80; ++x) next[s][x] = sv[x] * pop[s][x - 1] + (mig[x - 1] + mig[x]) / 2;
      next[s][80] = sv[80] * pop[s][79] + mig[80];  // the migrants of 80+ join the open group
      for (int x = 81; x < kOpen; ++x) next[s][x] = sv[x] * pop[s][x - 1];
      next[s][kOpen] = sv[kOpen] * (pop[s][kOpen - 1] + pop[s][kOpen]);
      double births = 0;
      for (int x = 15; x < 50; ++x)
        births += d.tfr * d.asfrShare[(x - 15) / 5] / 5 * (pop[1][x] + next[1][x]) / 2;
      next[s][0] = (births * (s == 0 ? maleShare : 1 - maleShare) + mig[0]) * sv[0];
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
// single age, to the release's at its end (ProjectPeriod). The end population is linear in the migrants: 35
// projections give the linear map. Each age group's migrants end the period partly in their own group and
// partly in the next, so solving the map exactly turns the small irregularities of the published populations
// into migrants whose sign alternates from one age group to the next; the migrants are therefore those that
// reproduce the end population as closely as possible while their second differences over age (within each
// sex) stay small: least squares with the smoothness weighted by kResidualSmoothing.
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
// The simplified projection as the program calculates it from the country tables

// What the country tables give the simplified projection of a country, as it reads them: the population by
// sex and age group 0-4 .. 75-79, 80+ at the dates 1950, 1955, .., 2050 and, per five-year period
// 1950-1955 .. 2045-2050, the net migrants of each sex and their percent by age group, the medium total
// fertility, its shares by the mothers' age groups, the males per female at birth and the life expectancy
// of each sex; and the model life table of the country's family. Thousands of people.
struct CountryTables {
  static constexpr int kPeriods = 20;
  std::array<std::array<std::array<double, 17>, 2>, kPeriods + 1> population{};
  std::array<std::array<double, kPeriods>, 2> migrants{};
  std::array<std::array<std::array<double, 17>, kPeriods>, 2> shares{};
  std::array<double, kPeriods> tfr{}, sexRatio{};
  std::array<std::array<double, 7>, kPeriods> asfr{};
  std::array<std::array<double, kPeriods>, 2> e0{};
  std::array<std::vector<LifeTableColumn>, 2> lifeTable;
};

// The value of projection year y (the step from 1 July of y - 1) of period values `v`, as the program maps
// them: period k's value belongs to the year 1953 + 5 k (k from 0), a year between two of them lies on the
// straight line between, and years before the first hold its value. After the last, life expectancy and
// fertility (`goOn`) follow the line through the last two periods up to 2050 and then hold; the rest hold
// the last period's value.
template <size_t N>
double YearValue(const std::array<double, N>& v, int y, bool goOn) {
  constexpr int kLast = 1953 + 5 * (static_cast<int>(N) - 1);
  if (y <= 1953) return v[0];
  if (!goOn && y >= kLast) return v[N - 1];
  y = std::min(y, 1950 + 5 * static_cast<int>(N));
  size_t k = 0;
  while (k + 2 < N && y >= 1953 + 5 * static_cast<int>(k + 1)) ++k;
  return v[k] + (v[k + 1] - v[k]) / 5 * (y - (1953 + 5 * static_cast<int>(k)));
}

// Where a simplified projection first has fewer than no people at an age: the calendar year, sex (0 men,
// 1 women; -1 when it never does), single age (80 the open group) and the people there (thousands).
struct Shortfall {
  int year = 0, sex = -1, age = 0;
  double people = 0;
};

// The simplified projection of a country from the tables, year by year and single age as the program
// calculates it: the first year's groups (between two dates of the population table on the straight line
// between them, in whole persons) split by Beers' formula (no age below 0), survival from the family's
// model table at each year's life expectancy, each year's net migrants and their percent by age group on
// the straight lines between the periods', split by Beers' formula (the group 0-4 by the first year's
// survival), joining their cohorts, and each year's births from the women of the end of the year. The
// inputs of every year 1950 .. 2100 are worked out once; SetShares changes a period's age pattern.
class SimplifiedProjection {
public:
  using Ages = std::array<std::array<double, 81>, 2>;  // by sex and single age 0 .. 80

  explicit SimplifiedProjection(const CountryTables& c) : c_(c) {
    for (int y = kFrom; y <= kTo; ++y) {
      Year& v = years_[static_cast<size_t>(y - kFrom)];
      for (size_t s = 0; s < 2; ++s)
        v.survival[s] =
            SurvivalOf(ProgramColumnAt(c.lifeTable[s], static_cast<float>(YearValue(c.e0[s], y, true))));
      double sum = 0;
      std::array<double, 7> asfr{};
      for (size_t g = 0; g < 7; ++g) {
        std::array<double, CountryTables::kPeriods> a{};
        for (size_t k = 0; k < a.size(); ++k) a[k] = c.asfr[k][g];
        sum += asfr[g] = YearValue(a, y, false);
      }
      const double tfr = YearValue(c.tfr, y, true);
      for (size_t g = 0; g < 7; ++g) v.births[g] = sum != 0 ? tfr * asfr[g] / sum / 5 : 0;
      const double ratio = YearValue(c.sexRatio, y, false);
      v.maleShare = ratio / (ratio + 1);
    }
    for (size_t s = 0; s < 2; ++s) MigrantsOf(s);
  }

  const CountryTables& Tables() const { return c_; }

  void SetShares(int sex, int period, const std::array<double, 17>& shares) {
    c_.shares[static_cast<size_t>(sex)][static_cast<size_t>(period)] = shares;
    MigrantsOf(static_cast<size_t>(sex));
  }

  // From the year `first` (1950 .. 2050) to `final` (2100 at most): where the population first falls below
  // 0, stopping there unless `toTheEnd`. `keep` (when given) receives the population of each year from
  // `first` on.
  Shortfall Run(int first, int final, std::vector<Ages>* keep = nullptr, bool toTheEnd = false) const {
    const Year& start = years_[static_cast<size_t>(first - kFrom)];
    Ages pop{};
    std::array<std::array<double, 5>, 2> young{};  // the first year's split of a group 0-4 of migrants
    for (size_t s = 0; s < 2; ++s) {
      const size_t d = static_cast<size_t>(std::min((first - 1950) / 5, CountryTables::kPeriods - 1));
      const double u = (first - 1950 - 5.0 * static_cast<double>(d)) / 5;
      std::array<double, 17> groups{};
      for (size_t g = 0; g < 17; ++g) {
        const double a = c_.population[d][s][g], b = c_.population[d + 1][s][g];
        groups[g] = std::nearbyint((a + (b - a) * u) * 1000) / 1000;
      }
      pop[s] = PopulationSplit(groups, start.survival[s]);
      std::array<double, 17> one{};
      one[0] = 1;
      const std::array<double, 81> y = BeersSplit(one, start.survival[s]);
      for (size_t x = 0; x < 5; ++x) young[s][x] = y[x];
    }
    if (keep) keep->assign(1, pop);
    Shortfall shortfall;
    const auto check = [&](int y) {
      for (int s = 0; s < 2 && shortfall.sex < 0; ++s)
        for (int x = 0; x <= 80; ++x)
          if (pop[static_cast<size_t>(s)][static_cast<size_t>(x)] < 0) {
            shortfall = {y, s, x, pop[static_cast<size_t>(s)][static_cast<size_t>(x)]};
            break;
          }
      return shortfall.sex < 0;
    };
    if (!check(first) && !toTheEnd) return shortfall;
    for (int y = first + 1; y <= final; ++y) {
      const Year& v = years_[static_cast<size_t>(y - kFrom)];
      Ages next{};
      for (size_t s = 2; s-- > 0;) {  // women first: their births are needed for both sexes
        std::array<double, 81> m = v.migrants[s];
        for (size_t x = 0; x < 5; ++x) m[x] = v.migrantsYoung[s] * young[s][x];
        const YearSurvival& sv = v.survival[s];
        // An empty cohort takes no migrants.
        for (size_t x = 1; x < 80; ++x)
          next[s][x] = pop[s][x - 1] != 0 ? pop[s][x - 1] * sv[x] + (m[x - 1] + m[x]) / 2 : 0;
        const double old = pop[s][79] + pop[s][80];
        next[s][80] = old != 0 ? old * sv[80] + m[80] : 0;
        if (s == 1) {
          double births = 0;
          for (size_t x = 15; x < 50; ++x) births += next[1][x] * v.births[(x - 15) / 5];
          next[0][0] = births * v.maleShare;  // the men's survival below
          next[1][0] = (births * (1 - v.maleShare) + m[0]) * sv[0];
        } else {
          next[0][0] = (next[0][0] + m[0]) * sv[0];
        }
      }
      pop = next;
      if (keep) keep->push_back(pop);
      if (!check(y) && !toTheEnd) return shortfall;
    }
    return shortfall;
  }

private:
  static constexpr int kFrom = 1950, kTo = 2100;
  struct Year {
    std::array<YearSurvival, 2> survival{};
    std::array<double, 7> births{};  // per woman of each single age of the mothers' age groups
    double maleShare = 0;
    std::array<std::array<double, 81>, 2> migrants{};  // split, ages 5 .. 80 (0 .. 4 by the first year)
    std::array<double, 2> migrantsYoung{};             // the group 0-4
  };

  void MigrantsOf(size_t s) {
    for (int y = kFrom; y <= kTo; ++y) {
      Year& v = years_[static_cast<size_t>(y - kFrom)];
      std::array<double, 17> groups{};
      const double total = YearValue(c_.migrants[s], y, false) / 5;
      for (size_t g = 0; g < 17; ++g) {
        std::array<double, CountryTables::kPeriods> share{};
        for (size_t k = 0; k < share.size(); ++k) share[k] = c_.shares[s][k][g];
        groups[g] = total * YearValue(share, y, false) / 100;
      }
      v.migrants[s] = BeersSplit(groups, v.survival[s]);
      v.migrantsYoung[s] = groups[0];
    }
  }

  CountryTables c_;
  std::array<Year, kTo - kFrom + 1> years_{};
};

// ---------------------------------------------------------------------------------------------------
// The own life table (table 10) of a trend projection

// The column of a period: its published life expectancy at birth `e0` in row 0, so that the program's
// interpolation gives the period's table at the period's life expectancy, rows 1..80 and 82, 83 from the
// table, and in row 81, the survival into the open group 80+, that of the country's own population aged
// 79 and over: `oldAges` holds the population at single ages 79 .. 99 and 100+ (index 0..21). The program
// applies row 81 to everyone aged 79 and 80+ alike; a life table's T80 / T79 is right for a stationary
// population only, and the open group of a population that has grown (or whose large cohorts are now
// reaching 80) is younger than that and survives better.
inline LifeTableColumn ColumnOf(const SingleAgeLifeTable& t, double e0,
                                const std::array<double, 22>& oldAges) {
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

// The least fall of the probability of dying before age 5 from one column of an own life table to the
// next, per year of life expectancy between them (a fall by the factor exp(-0.02) a year at least). Child
// survival finds the life expectancy that goes with a child mortality on the straight line between two
// columns: where a table's child mortality hardly moved while its life expectancy rose (deaths of adults in
// a war, a small population's chance years), a child mortality a few percent off would move the life
// expectancy by years.
constexpr double kLeastChildMortalityFall = 0.02;

// The `count` columns of an own life table, chosen among the periods' columns `all` (each with a weight of
// how much its period matters, and those `required` always among them): in increasing order of life
// expectancy, the lowest and the highest always among them (so that no period's life expectancy lies
// outside), the probability of dying before age 5 falling from each to the next by
// kLeastChildMortalityFall a year of life expectancy at least, and the others those that make the weighted
// distance of every period's column from the table the program interpolates at that period's life
// expectancy smallest. A country whose mortality rose for a time (war, AIDS) has two periods of about the
// same life expectancy with different age patterns; the table can hold one pattern per level. Empty when
// no choice of `count` columns has all that.
inline std::vector<LifeTableColumn> ChooseColumns(std::vector<LifeTableColumn> all,
                                                  std::vector<double> weight, std::vector<bool> required,
                                                  size_t count) {
  std::vector<size_t> order(all.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return all[a][0] < all[b][0]; });
  std::vector<LifeTableColumn> c;
  std::vector<double> w;
  std::vector<bool> must;
  for (size_t i : order) {
    c.push_back(all[i]);
    w.push_back(weight[i]);
    must.push_back(required[i]);
  }
  const size_t n = c.size();
  if (n < count) throw std::runtime_error("fewer periods than columns");
  constexpr double kMinGap = 0.05;  // years of life expectancy between two columns at least
  const double inf = std::numeric_limits<double>::infinity();
  // Cost of the periods strictly between chosen columns i < j (by position), interpolated between them;
  // none of them may be required, and the two must be far enough apart, in life expectancy and in child
  // mortality.
  const auto segment = [&](size_t i, size_t j) {
    const double years = c[j][0] - c[i][0];
    if (years < kMinGap || !(c[j][83] <= c[i][83] * std::exp(-kLeastChildMortalityFall * years))) return inf;
    double cost = 0;
    for (size_t p = i + 1; p < j; ++p) {
      if (must[p]) return inf;
      cost += w[p] * ColumnDistance(InterpolatedColumn(c[i], c[j], c[p][0]), c[p]);
    }
    return cost;
  };
  std::vector<std::vector<double>> segmentCost(n, std::vector<double>(n, inf));
  for (size_t i = 0; i < n; ++i)
    for (size_t j = i + 1; j < n; ++j) segmentCost[i][j] = segment(i, j);
  // best[k][j]: least cost with k + 1 columns chosen from position 0 up to and ending at position j.
  std::vector<std::vector<double>> best(count, std::vector<double>(n, inf));
  std::vector<std::vector<size_t>> from(count, std::vector<size_t>(n, 0));
  best[0][0] = 0;
  for (size_t k = 1; k < count; ++k)
    for (size_t j = 1; j < n; ++j)
      for (size_t i = 0; i < j; ++i) {
        if (best[k - 1][i] == inf || segmentCost[i][j] == inf) continue;
        const double v = best[k - 1][i] + segmentCost[i][j];
        if (v < best[k][j]) {
          best[k][j] = v;
          from[k][j] = i;
        }
      }
  if (best[count - 1][n - 1] == inf) return {};
  std::vector<LifeTableColumn> chosen(count);
  size_t j = n - 1;
  for (size_t k = count; k-- > 0;) {
    chosen[k] = c[j];
    j = from[k][j];
  }
  return chosen;
}

}  // namespace wzmodels
