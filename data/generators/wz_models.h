#pragma once
// The models behind the simplified-projection country tables that the source data do not give
// directly, shared by the table generator (wz_tables.cpp) and the data tests:
//
//  - the choice of each country's model life-table family: the family whose age pattern of mortality, at
//    the country's own life expectancy, comes closest to the country's death rates (least squares of the
//    log death rates over the age groups 0, 1-4, 5-9, ..., 80-84, both sexes);
//  - the model age schedule of net migrants (Rogers and Castro's model migration schedule);
//  - the regional model country of a real country (also used by the child-survival table, cs_tables.cpp,
//    and intervention costing's incidence table, ic_tables.cpp).
//
// Standard C++ only: it is built with the generators, which run at build time.

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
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

}  // namespace wzmodels
