// Generates the demography default files that ship in the program folder's qm/ folder: the nine model life
// table families, taken from the published tables, and the four model fertility age patterns, the HIV
// age-ratio, sex-ratio and progression patterns and the two child CD4 tables, computed here from the
// documented models below (data/README.md explains them; those are model values, not official estimates).
//
//   qm_defaults <output folder> <model life tables .csv>             writes every file into the folder
//   qm_defaults <output folder> <model life tables .csv> --summary   also prints the indicators of every
//                                        life table column and the errors of interpolating between them
//   qm_defaults <output folder> <model life tables .csv> --search    searches the columns' levels anew
//
// Standalone C++ with the standard library only: it runs at build time. Numbers are written with
// std::to_chars ("." decimals whatever the locale), lines end with CR LF.

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "incidence_age_ratios.h"
#include "write_table.h"

namespace {

// ---------------------------------------------------------------------------------------------------
// Output

std::string Fixed(double value, int decimals) {
  char buf[64];
  if (std::fabs(value) < 0.5 * std::pow(10.0, -decimals)) value = 0.0;  // never "-0.000"
  const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, decimals);
  if (res.ec != std::errc()) throw std::runtime_error("number does not format");
  return std::string(buf, res.ptr);
}

std::string Padded(const std::string& s, size_t width) {
  return s.size() >= width ? s : std::string(width - s.size(), ' ') + s;
}

// Collects the lines of one file and writes them with CR LF, through a temporary file so that an
// interrupted build never leaves a half-written table behind.
class TextFile {
public:
  void Line(const std::string& s) { text_ += s + "\r\n"; }
  void Save(const std::filesystem::path& path) const { WriteTableFile(path, text_); }

private:
  std::string text_;
};

double Square(double x) {
  return x * x;
}

// ---------------------------------------------------------------------------------------------------
// Model life tables
//
// The nine families are the published tables themselves: the Coale-Demeny regional model life tables
// (West, North, East, South) and the United Nations model life tables for developing countries (General,
// Latin American, Chilean, South Asian, Far Eastern), by sex, level and single year of age 0 to 130, as
// the United Nations Population Division extended them (data/sources/model-life-tables/, with their
// source). Each column of a shipped file is one published table, taken over as it is:
//   row 0        the table's own life expectancy at birth e0 (T0 / l0)
//   row 1        L0 / l0, the year's births surviving to its end
//   rows 2..80   L(j-1) / L(j-2)
//   row 81       T80 / T79, with T80 the sum of L from 80 to 130
//   rows 82, 83  1q0 = 1 - l1 / l0 and 5q0 = 1 - l5 / l0
// so that the life expectancy rebuilt from rows 1..81 (L0 = row 1, L(x) = L(x-1) x row x+1,
// T80 = L79 s / (1 - s) with s = row 81) is the table's own.

constexpr int kOldestAge = 130;  // the published tables are closed at 130
constexpr int kLevelCount = 39;  // levels 20, 22.5, ..., 115

double LevelValue(int index) {
  return 20.0 + 2.5 * index;
}

// The index of a published level; -1 when there is no such level.
int LevelIndex(double level) {
  const int i = static_cast<int>(std::lround((level - 20.0) / 2.5));
  return i >= 0 && i < kLevelCount && LevelValue(i) == level ? i : -1;
}

struct ReferenceTable {
  double e0 = 0.0;
  double l[kOldestAge + 1] = {};  // survivors to exact age x
  double L[kOldestAge + 1] = {};  // person-years lived from x to x + 1
  int ages = 0;                   // ages read so far, in order from 0
};

struct Family {
  const char* base;       // file base name
  const char* reference;  // family name in the reference file
  int columns;
};

constexpr Family kFamilies[9] = {
    {"CDWest", "CD_West", 13},     {"CDNorth", "CD_North", 13},    {"CDEast", "CD_East", 13},
    {"CDSouth", "CD_South", 13},   {"UNGen", "UN_General", 10},    {"UNLa", "UN_Latin_American", 10},
    {"UNChile", "UN_Chilean", 10}, {"UNSA", "UN_South_Asian", 10}, {"UNEA", "UN_Far_Eastern", 10},
};

// Life table 10 is the projection's own table, named by the projection ("Custom" unless the user chose other
// files). A projection names it whatever table it uses, and opening one looks for its two files, so the
// program ships a default own table under that name: a copy of the United Nations General family (table 5,
// the default table of a new projection), which the user may replace with a table of the same layout.
constexpr Family kCustomTable = {"Custom", "UN_General", 10};
constexpr int kCustomCopyOf = 5;  // the family kCustomTable copies

// The levels of the columns, the same for every family of a kind and both sexes. The program interpolates
// every row linearly between the two columns that bracket a year's life expectancy, and the life table it
// then works with has a life expectancy a little off the one asked for, most between widely spaced
// columns, at high mortality and at very low mortality. The levels are those that keep the worst of that
// error smallest from 20 to 97.5 years (`qm_defaults ... --search` finds them again; data/README.md gives
// the errors). The ladder reaches 97.5 because the United Nations' projections to 2100 reach 97 for women,
// and beyond its last column the program extrapolates.
constexpr double kLevels13[13] = {20, 25, 32.5, 40, 47.5, 55, 65, 72.5, 77.5, 82.5, 87.5, 92.5, 97.5};
constexpr double kLevels10[10] = {20, 27.5, 37.5, 47.5, 57.5, 67.5, 75, 82.5, 90, 97.5};

const double* FamilyLevels(const Family& f) {
  return f.columns == 13 ? kLevels13 : kLevels10;
}

// A number field, blanks around it allowed (some death rates of the reference file have a leading blank).
bool ParseNumber(std::string_view text, double& value) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  const auto res = std::from_chars(text.data(), text.data() + text.size(), value);
  return res.ec == std::errc() && res.ptr == text.data() + text.size();
}

// Every table of the reference file, checked for completeness: ages 0..130 in order.
class ReferenceTables {
public:
  explicit ReferenceTables(const std::filesystem::path& csv) {
    std::ifstream in(csv, std::ios::binary);
    if (!in) throw std::runtime_error("cannot open " + csv.string());
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    size_t pos = 0;
    int lineNo = 0;
    while (pos < text.size()) {
      size_t end = text.find('\n', pos);
      if (end == std::string::npos) end = text.size();
      std::string_view line(text.data() + pos, end - pos);
      pos = end + 1;
      ++lineNo;
      if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
      if (lineNo == 1) {
        if (line != "type,sex,level,e0,age,mx,lx,Lx")
          throw std::runtime_error("unexpected heading in " + csv.string());
        continue;
      }
      if (line.empty()) continue;
      std::string_view field[8];
      int n = 0;
      for (size_t start = 0; n < 8; ++n) {
        const size_t comma = line.find(',', start);
        field[n] =
            line.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
        if (comma == std::string_view::npos) {
          ++n;
          break;
        }
        start = comma + 1;
      }
      double sex = 0, level = 0, e0 = 0, age = 0, mx = 0, lx = 0, Lx = 0;
      const std::string where = csv.filename().string() + " line " + std::to_string(lineNo);
      if (n != 8 || !ParseNumber(field[1], sex) || !ParseNumber(field[2], level) ||
          !ParseNumber(field[3], e0) || !ParseNumber(field[4], age) || !ParseNumber(field[5], mx) ||
          !ParseNumber(field[6], lx) || !ParseNumber(field[7], Lx))
        throw std::runtime_error("malformed line: " + where);
      const int levelIndex = LevelIndex(level);
      if ((sex != 1 && sex != 2) || levelIndex < 0)
        throw std::runtime_error("sex or level out of range: " + where);
      ReferenceTable& t = tables_[Key(std::string(field[0]), static_cast<int>(sex), levelIndex)];
      if (age != t.ages || t.ages > kOldestAge || !(lx >= 0) || !(Lx >= 0))
        throw std::runtime_error("ages out of order or negative survivors: " + where);
      if (t.ages == 0) t.e0 = e0;
      t.l[t.ages] = lx;
      t.L[t.ages] = Lx;
      ++t.ages;
    }
  }

  // sex 0 male, 1 female
  const ReferenceTable& Get(const Family& f, int sex, double level) const {
    const int levelIndex = LevelIndex(level);
    const auto it = tables_.find(Key(f.reference, sex + 1, levelIndex));
    const std::string name =
        std::string(f.reference) + (sex == 0 ? " male" : " female") + " level " + std::to_string(level);
    if (it == tables_.end()) throw std::runtime_error("no reference table " + name);
    if (it->second.ages != kOldestAge + 1) throw std::runtime_error("incomplete reference table " + name);
    return it->second;
  }

private:
  static std::string Key(const std::string& family, int sex, int levelIndex) {
    return family + "/" + std::to_string(sex) + "/" + std::to_string(levelIndex);
  }
  std::map<std::string, ReferenceTable> tables_;
};

double Rounded(double value, int decimals) {
  const double unit = std::pow(10.0, decimals);
  return std::nearbyint(value * unit) / unit;
}

// One column of a shipped file: rows 0..83 as they are written.
struct Column {
  double row[84];
};

// Life expectancy at birth rebuilt from rows 1..81, as the tests and the program's own life-table
// routines rebuild it.
template <typename Row>
double RebuiltLifeExpectancy(const Row& row) {
  double L = row[1], e0 = L;
  for (int j = 2; j <= 80; ++j) {
    L *= row[j];
    e0 += L;
  }
  const double s = row[81];
  return e0 + L * s / (1.0 - s);
}

Column MakeColumn(const ReferenceTable& t) {
  Column c{};
  const double l0 = t.l[0];
  double T80 = 0.0;
  for (int x = kOldestAge; x >= 80; --x) T80 += t.L[x];
  c.row[0] = t.e0;
  c.row[1] = t.L[0] / l0;
  for (int j = 2; j <= 80; ++j) c.row[j] = t.L[j - 1] / t.L[j - 2];
  c.row[81] = T80 / (t.L[79] + T80);
  c.row[82] = 1.0 - t.l[1] / l0;
  c.row[83] = 1.0 - t.l[5] / l0;
  for (int j = 1; j <= 81; ++j)
    if (!(c.row[j] > 0.0 && c.row[j] <= 1.0)) throw std::runtime_error("survival ratio out of (0, 1]");
  // The table's e0 is T0 / l0 to its four decimals.
  if (std::fabs(RebuiltLifeExpectancy(c.row) - t.e0) > 1e-3)
    throw std::runtime_error("life expectancy of a reference table does not match its person-years");
  for (int j = 1; j <= 83; ++j) c.row[j] = Rounded(c.row[j], 7);
  return c;
}

std::vector<Column> FamilyColumns(const ReferenceTables& ref, const Family& f, int sex) {
  std::vector<Column> cols;
  for (int k = 0; k < f.columns; ++k) cols.push_back(MakeColumn(ref.Get(f, sex, FamilyLevels(f)[k])));
  for (size_t k = 1; k < cols.size(); ++k)
    if (!(cols[k].row[0] > cols[k - 1].row[0])) throw std::runtime_error("columns not in ascending order");
  return cols;
}

void WriteLifeTable(const std::filesystem::path& folder, const Family& f, int sex,
                    const std::vector<Column>& cols) {
  TextFile file;
  for (int j = 0; j <= 83; ++j) {
    std::string line;
    for (size_t k = 0; k < cols.size(); ++k)
      line += (k ? " " : "") + Padded(Fixed(cols[k].row[j], j == 0 ? 4 : 7), 10);
    file.Line(line);
  }
  file.Save(folder / (std::string(f.base) + (sex == 0 ? ".M" : ".F")));
}

// Life expectancy of the table the program makes for a life expectancy e: every row interpolated linearly
// (extrapolated beyond the ends) between the two columns that bracket e, each value held as a 4-byte float.
double InterpolatedLifeExpectancy(const std::vector<Column>& cols, double e) {
  size_t k = cols.size() - 1;
  for (size_t c = 1; c < cols.size(); ++c) {
    if (e <= cols[c].row[0]) {
      k = c;
      break;
    }
  }
  const Column &a = cols[k - 1], &b = cols[k];
  const double w = (e - a.row[0]) / (b.row[0] - a.row[0]);
  double v[82];
  for (int j = 1; j <= 81; ++j) v[j] = static_cast<float>(a.row[j] + (b.row[j] - a.row[j]) * w);
  return RebuiltLifeExpectancy(v);
}

struct InterpolationError {
  double worst = 0.0;  // largest |e0 of the interpolated table - e|
  double at = 0.0;     // the e where it occurs
};

// The worst interpolation error over life expectancies lo..hi, every 0.01 year.
InterpolationError WorstInterpolationError(const std::vector<Column>& cols, double lo, double hi) {
  InterpolationError r;
  for (long i = 0;; ++i) {
    const double e = std::min(lo + 0.01 * i, hi);
    const double err = std::fabs(InterpolatedLifeExpectancy(cols, e) - e);
    if (err > r.worst) r = {err, e};
    if (e >= hi) break;
  }
  return r;
}

// The range of life expectancy the program accepts: from the lowest first column to the highest last
// column of the nine families.
void AcceptedRange(const std::vector<Column> (&cols)[9][2], double& lo, double& hi) {
  lo = 100.0;
  hi = 0.0;
  for (const auto& family : cols)
    for (const auto& sex : family) {
      lo = std::min(lo, sex.front().row[0]);
      hi = std::max(hi, sex.back().row[0]);
    }
}

// Separation factor of infant deaths in the program's adjusted life expectancy, which rebuilds L0 from
// the infant mortality rate (family 3 is the East family).
double ProgramInfantSeparation(int family, int sex, double q0) {
  const bool east = family == 3;
  if (q0 > 0.1) return sex == 0 ? (east ? 0.29 : 0.33) : (east ? 0.31 : 0.35);
  return sex == 0 ? 0.0425 + 2.875 * q0 : (east ? 0.01 : 0.05) + 3.0 * q0;
}

void PrintSummary(const ReferenceTables& ref, const std::vector<Column> (&cols)[9][2]) {
  double lo, hi;
  AcceptedRange(cols, lo, hi);
  std::printf("Accepted life expectancies: %.4f to %.4f\n", lo, hi);
  double worst[2] = {0.0, 0.0};  // Coale-Demeny, United Nations
  for (int family = 1; family <= 9; ++family) {
    const Family& f = kFamilies[family - 1];
    for (int sex = 0; sex <= 1; ++sex) {
      const auto& c = cols[family - 1][sex];
      std::printf("%s %s\n", f.base, sex == 0 ? "male" : "female");
      std::printf(" level       e0    1q0    5q0  45q15    e60  L0-prog  worst error to next column\n");
      for (size_t k = 0; k < c.size(); ++k) {
        const ReferenceTable& t = ref.Get(f, sex, FamilyLevels(f)[k]);
        double t60 = 0.0;
        for (int x = kOldestAge; x >= 60; --x) t60 += t.L[x];
        const double q0 = c[k].row[82];
        const double progL0 = 1.0 - q0 * (1.0 - ProgramInfantSeparation(family, sex, q0));
        std::printf("%6.1f %8.4f %6.4f %6.4f %6.4f %6.2f %8.5f", FamilyLevels(f)[k], c[k].row[0], q0,
                    c[k].row[83], 1.0 - t.l[60] / t.l[15], t60 / t.l[60], c[k].row[1] - progL0);
        if (k + 1 < c.size()) {
          const std::vector<Column> pair = {c[k], c[k + 1]};
          const InterpolationError e = WorstInterpolationError(pair, c[k].row[0], c[k + 1].row[0]);
          std::printf("  %.3f at %.2f", e.worst, e.at);
        }
        std::printf("\n");
      }
      const InterpolationError e = WorstInterpolationError(c, lo, hi);
      std::printf(" worst error over %.2f..%.2f: %.3f at %.2f\n", lo, hi, e.worst, e.at);
      double& w = worst[f.columns == 13 ? 0 : 1];
      w = std::max(w, e.worst);
    }
  }
  std::printf("Worst error: Coale-Demeny %.3f, United Nations %.3f\n", worst[0], worst[1]);
}

// Searches the levels of the columns of each kind of family anew: among all ladders from the first to
// the last level of the current one, those whose worst interpolation error between two neighbouring
// columns, over every family of the kind and both sexes, is smallest; of these the one whose errors,
// weighted by the width of each interval, add up to the least.
void SearchLevels(const ReferenceTables& ref) {
  for (int columns : {13, 10}) {
    const double* current = columns == 13 ? kLevels13 : kLevels10;
    const int first = LevelIndex(current[0]), last = LevelIndex(current[columns - 1]);
    std::vector<std::vector<Column>> tables;  // [family/sex][level index - first]
    for (const Family& f : kFamilies) {
      if (f.columns != columns) continue;
      for (int sex = 0; sex <= 1; ++sex) {
        tables.emplace_back();
        for (int i = first; i <= last; ++i)
          tables.back().push_back(MakeColumn(ref.Get(f, sex, LevelValue(i))));
      }
    }
    const int n = last - first + 1;
    // err[i][j]: worst error between levels i < j over the tables, life expectancies every 1/32 of the way.
    std::vector<std::vector<double>> err(n, std::vector<double>(n, 0.0));
    for (int i = 0; i < n; ++i)
      for (int j = i + 1; j < n; ++j)
        for (const auto& t : tables) {
          const std::vector<Column> pair = {t[i], t[j]};
          for (int s = 1; s < 32; ++s) {
            const double e = t[i].row[0] + (t[j].row[0] - t[i].row[0]) * s / 32.0;
            err[i][j] = std::max(err[i][j], std::fabs(InterpolatedLifeExpectancy(pair, e) - e));
          }
        }
    // best[c][i]: the smallest worst error of a ladder of c more columns from level i to the last level;
    // then, within that bound, the smallest width-weighted sum.
    const double inf = 1e300;
    std::vector<std::vector<double>> best(columns, std::vector<double>(n, inf));
    best[0][n - 1] = 0.0;
    for (int c = 1; c < columns; ++c)
      for (int i = 0; i < n; ++i)
        for (int j = i + 1; j < n; ++j)
          best[c][i] = std::min(best[c][i], std::max(err[i][j], best[c - 1][j]));
    const double bound = best[columns - 1][0] + 1e-12;
    std::vector<std::vector<double>> sum(columns, std::vector<double>(n, inf));
    std::vector<std::vector<int>> next(columns, std::vector<int>(n, -1));
    sum[0][n - 1] = 0.0;
    for (int c = 1; c < columns; ++c)
      for (int i = 0; i < n; ++i)
        for (int j = i + 1; j < n; ++j) {
          if (err[i][j] > bound || sum[c - 1][j] == inf) continue;
          const double s = err[i][j] * (j - i) * 2.5 + sum[c - 1][j];
          if (s < sum[c][i]) {
            sum[c][i] = s;
            next[c][i] = j;
          }
        }
    std::printf("%d columns: worst error %.3f, levels", columns, best[columns - 1][0]);
    for (int c = columns - 1, i = 0;; i = next[c--][i]) {
      std::printf(" %g", LevelValue(first + i));
      if (c == 0) break;
    }
    std::printf("\n");
  }
}

// ---------------------------------------------------------------------------------------------------
// Percentages that add up to exactly 100 as written

// Turns positive shares into percentages with `decimals` decimals whose written values add up to exactly
// 100: the largest share takes the remainder of the rounding (never more than a few units of the last
// decimal).
std::vector<std::string> PercentRow(const std::vector<double>& shares, int decimals) {
  double total = 0.0;
  for (double s : shares) total += s;
  const double unit = std::pow(10.0, decimals);
  std::vector<long long> units;
  long long sum = 0;
  for (double s : shares) {
    units.push_back(std::llround(s / total * 100.0 * unit));
    sum += units.back();
  }
  *std::max_element(units.begin(), units.end()) += std::llround(100.0 * unit) - sum;
  std::vector<std::string> out;
  for (long long u : units) out.push_back(Fixed(u / unit, decimals));
  return out;
}

std::string Joined(const std::vector<std::string>& fields, const std::string& separator, size_t width = 0) {
  std::string line;
  for (size_t i = 0; i < fields.size(); ++i) line += (i ? separator : "") + Padded(fields[i], width);
  return line;
}

// ---------------------------------------------------------------------------------------------------
// Model fertility age patterns
//
// The age distribution of fertility over 15-50 is a beta distribution whose mean (the mean age of
// childbearing) and standard deviation rise linearly with the total fertility rate between the values
// at 2 and at 7 children per woman: at high fertility more births are of high order and come later and
// over a wider span of ages. The four regional patterns differ in these four values: the African pattern
// is early and wide (much fertility below 20 and above 40), the Arab pattern late (little fertility below
// 20, a peak at 25-34), the Asian pattern early and concentrated (a peak at 20-29, little above 40), and
// the average pattern lies between them.

struct FertilityPattern {
  const char* extension;
  double meanAt2, meanAt7;  // mean age of childbearing at a total fertility of 2 and of 7
  double sdAt2, sdAt7;      // standard deviation of the age of childbearing
};

constexpr FertilityPattern kFertilityPatterns[4] = {
    {"AFR", 27.6, 30.2, 6.6, 8.0},
    {"ARB", 30.0, 31.8, 5.6, 6.9},
    {"ASA", 27.8, 30.0, 5.0, 6.9},
    {"AVG", 28.6, 30.6, 5.8, 7.4},
};

// Shares of the seven five-year groups 15-19 .. 45-49 of a beta distribution over ages 15 to 50.
std::vector<double> BetaGroupShares(double mean, double sd) {
  const double m = (mean - 15.0) / 35.0, v = Square(sd / 35.0);
  const double sum = m * (1.0 - m) / v - 1.0, a = m * sum, b = (1.0 - m) * sum;
  if (!(a > 1.0 && b > 1.0)) throw std::runtime_error("fertility pattern out of shape");
  auto density = [&](double u) { return std::pow(u, a - 1.0) * std::pow(1.0 - u, b - 1.0); };
  std::vector<double> shares;
  const int steps = 2000;  // Simpson's rule over each group, steps even
  for (int g = 0; g < 7; ++g) {
    const double u0 = g / 7.0, h = 1.0 / 7.0 / steps;
    double s = density(u0) + density(u0 + steps * h);
    for (int i = 1; i < steps; ++i) s += (i % 2 ? 4.0 : 2.0) * density(u0 + i * h);
    shares.push_back(s * h / 3.0);
  }
  return shares;
}

void WriteFertilityPatterns(const std::filesystem::path& folder) {
  for (const FertilityPattern& p : kFertilityPatterns) {
    TextFile file;
    for (int tfr = 2; tfr <= 7; ++tfr) {
      const double w = (tfr - 2) / 5.0;
      const auto shares =
          BetaGroupShares(p.meanAt2 + w * (p.meanAt7 - p.meanAt2), p.sdAt2 + w * (p.sdAt7 - p.sdAt2));
      file.Line(Joined(PercentRow(shares, 2), " ", 6));
    }
    file.Save(folder / (std::string("ASFR.") + p.extension));
  }
}

// ---------------------------------------------------------------------------------------------------
// HIV age-ratio and sex-ratio patterns
//
// An age ratio is the prevalence (or incidence) of an age group divided by that of the group 25-29 of
// the same sex, for the groups 15-19 .. 65-69. The prevalence ratios of a pattern move from an early
// epidemic profile (infections concentrated in the young, in 1980) to a mature one (infected cohorts
// grown older, in 2010) by geometric interpolation with a logistic weight centred on 1995.

constexpr int kAgeGroups = kIncidenceAgeGroups;  // 15-19 .. 65-69
constexpr const char* kAgeGroupLabels[kAgeGroups] = {"15-19", "20-24", "25-29", "30-34", "35-39", "40-44",
                                                     "45-49", "50-54", "55-59", "60-64", "65-69"};
constexpr int kPatternYears = 31;  // 1980 .. 2010
constexpr int kFirstPatternYear = 1980;

using AgeRatios = std::array<double, kAgeGroups>;

struct PrevalenceProfile {
  AgeRatios early, mature;
};

// [pattern 1 generalised heterosexual epidemic, 2 concentrated epidemic driven by injecting drug use]
// [sex 0 male, 1 female]
constexpr PrevalenceProfile kPrevalenceProfiles[2][2] = {
    {{{0.12, 0.55, 1.00, 1.10, 0.95, 0.75, 0.55, 0.40, 0.28, 0.18, 0.11},
      {0.10, 0.40, 1.00, 1.55, 1.85, 1.80, 1.60, 1.30, 1.00, 0.72, 0.48}},
     {{0.45, 0.95, 1.00, 0.80, 0.60, 0.45, 0.32, 0.22, 0.15, 0.10, 0.06},
      {0.25, 0.60, 1.00, 1.15, 1.10, 0.95, 0.78, 0.60, 0.45, 0.32, 0.22}}},
    {{{0.30, 0.90, 1.00, 0.75, 0.45, 0.25, 0.12, 0.06, 0.03, 0.02, 0.01},
      {0.12, 0.55, 1.00, 1.10, 0.95, 0.70, 0.45, 0.28, 0.15, 0.08, 0.04}},
     {{0.45, 1.05, 1.00, 0.65, 0.38, 0.20, 0.10, 0.05, 0.03, 0.02, 0.01},
      {0.25, 0.75, 1.00, 0.95, 0.75, 0.52, 0.33, 0.20, 0.11, 0.06, 0.03}}},
};

double MaturityWeight(int column) {  // column 1..31 = 1980..2010
  auto logistic = [](int c) { return 1.0 / (1.0 + std::exp(-(c - 16) / 4.0)); };
  return (logistic(column) - logistic(1)) / (logistic(kPatternYears) - logistic(1));
}

double PrevalenceRatio(int pattern, int sex, int group, int column) {
  const PrevalenceProfile& p = kPrevalenceProfiles[pattern - 1][sex];
  const double w = MaturityWeight(column);
  return std::pow(p.early[group], 1.0 - w) * std::pow(p.mature[group], w);
}

// Ratio of female to male incidence in pattern year c (1..31): it moves from its first value towards its
// final value exponentially with a time constant of six years, as the epidemic spreads from the first
// infected groups (mostly men) to their partners.
struct SexRatioCurve {
  double first, final;
};
constexpr SexRatioCurve kIncidenceSexRatios[3] = {{0.60, 1.30}, {0.40, 0.75}, {0.20, 0.40}};

double IncidenceSexRatio(int pattern, int column) {
  const SexRatioCurve& c = kIncidenceSexRatios[pattern - 1];
  return c.first + (c.final - c.first) * (1.0 - std::exp(-(column - 1) / 6.0));
}

void WriteAgeRatioPatterns(const std::filesystem::path& folder) {
  // Block order as the reader expects: pattern 1 male, pattern 1 female, pattern 2 female, pattern 2 male;
  // each block has a heading line, after blank lines that bring it to the line where the reader looks.
  const struct {
    int pattern, sex;
    const char* title;
    int blankLines;
  } blocks[4] = {{1, 0, "Generalised heterosexual epidemic, male", 0},
                 {1, 1, "Generalised heterosexual epidemic, female", 1},
                 {2, 1, "Concentrated epidemic (injecting drug use), female", 2},
                 {2, 0, "Concentrated epidemic (injecting drug use), male", 1}};
  TextFile file;
  file.Line(
      "HIV prevalence age-ratio patterns (model values): prevalence of the age group / prevalence at 25-29 "
      "of the same sex, rows 15-19 .. 65-69");
  for (int b = 0; b < 4; ++b) {
    for (int i = 0; i < blocks[b].blankLines; ++i) file.Line("");
    file.Line(blocks[b].title);
    if (b == 0) {
      std::vector<std::string> years;
      for (int c = 1; c <= kPatternYears; ++c) years.push_back(std::to_string(kFirstPatternYear + c - 1));
      file.Line(Joined(years, " ", 6));
    }
    for (int g = 0; g < kAgeGroups; ++g) {
      std::vector<std::string> row;
      for (int c = 1; c <= kPatternYears; ++c)
        row.push_back(Fixed(PrevalenceRatio(blocks[b].pattern, blocks[b].sex, g, c), 3));
      file.Line(Joined(row, " ", 6));
    }
  }
  file.Save(folder / "AgeRatioPatterns.ARP");
}

// The projection places a year's new adult infections of one sex as new x S(a), S being this pattern split
// into single ages with the group totals kept; so the pattern shipped is the share of new infections in each
// age group, the ratios above normalised to add up to 1 (4 decimals, the largest share taking the rounding
// remainder so that every column adds up to exactly 1).
std::vector<std::string> IncidenceShares(int pattern, int sex) {
  const auto& ratios = kIncidenceRatios[pattern][sex];
  double sum = 0;
  for (int g = 0; g < kAgeGroups; ++g) sum += ratios[g];
  std::vector<long> tenThousandths(kAgeGroups);
  long total = 0;
  int largest = 0;
  for (int g = 0; g < kAgeGroups; ++g) {
    tenThousandths[g] = std::lround(ratios[g] / sum * 10000.0);
    total += tenThousandths[g];
    if (ratios[g] > ratios[largest]) largest = g;
  }
  tenThousandths[largest] += 10000 - total;
  std::vector<std::string> shares;
  for (int g = 0; g < kAgeGroups; ++g) shares.push_back(Fixed(tenThousandths[g] / 10000.0, 4));
  return shares;
}

void WriteIncidencePatterns(const std::filesystem::path& folder) {
  TextFile file;
  file.Line(
      "HIV incidence age patterns: share of the new adult infections of one sex in each age group (model "
      "values)");
  file.Line(
      "Age,Pattern 1 male,Pattern 1 female,Pattern 2 male,Pattern 2 female,Pattern 3 male,Pattern 3 female");
  std::vector<std::string> shares[3][2];
  for (int pattern = 0; pattern < 3; ++pattern)
    for (int sex = 0; sex < 2; ++sex) shares[pattern][sex] = IncidenceShares(pattern, sex);
  for (int g = 0; g < kAgeGroups; ++g) {
    std::vector<std::string> row = {kAgeGroupLabels[g]};
    for (int pattern = 0; pattern < 3; ++pattern)
      for (int sex = 0; sex < 2; ++sex) row.push_back(shares[pattern][sex][g]);
    file.Line(Joined(row, ","));
  }
  file.Line("");
  file.Line("Ratio of female to male incidence by year of the pattern (model values)");
  file.Line("Patterns: 1 generalised heterosexual, 2 concentrated heterosexual, 3 injecting drug use");
  file.Line("Year,Pattern 1,Pattern 2,Pattern 3");
  for (int c = 1; c <= kPatternYears; ++c) {
    std::vector<std::string> row = {std::to_string(c)};
    for (int pattern = 1; pattern <= 3; ++pattern) row.push_back(Fixed(IncidenceSexRatio(pattern, c), 4));
    file.Line(Joined(row, ","));
  }
  file.Save(folder / "AgeRatioPatternsIncidence.csv");
}

// ---------------------------------------------------------------------------------------------------
// HIV progression patterns
//
// Cumulative percentages from Weibull distributions given by their median and shape. Adults, by the
// CD4 threshold that defines need for treatment (1: below 200 cells, 2: below 350, 3: below 500):
// progression 1 from infection to need (row t = t years after infection), progression 2 from need to
// AIDS death without treatment (row t = t years after reaching need). The medians follow the CD4 decline
// of seroconverter cohorts; they are chosen so that the implied time from infection to death, about 10.4
// years for pattern 1, hardly depends on the threshold. Pattern 2 is a slower progression (every time 20%
// longer); women are given 5% longer times than men.

struct Weibull {
  double median, shape;
  double Cdf(double t) const {
    return t <= 0.0 ? 0.0 : 1.0 - std::exp(-std::log(2.0) * std::pow(t / median, shape));
  }
};

constexpr Weibull kAdultProgression[2][3] = {
    {{7.0, 2.0}, {3.8, 1.6}, {1.1, 1.1}},  // infection to need, thresholds 200, 350, 500
    {{2.8, 1.3}, {5.9, 1.6}, {8.8, 2.0}},  // need to death without treatment
};
constexpr double kSlowPatternFactor = 1.2;
constexpr double kFemaleProgressionFactor = 1.05;

double AdultProgression(int progression, int pattern, int cd4, int sex, int t) {
  Weibull w = kAdultProgression[progression - 1][cd4 - 1];
  w.median *= (pattern == 2 ? kSlowPatternFactor : 1.0) * (sex == 1 ? kFemaleProgressionFactor : 1.0);
  return 100.0 * w.Cdf(t);
}

// Children: cumulative percent dying of AIDS without treatment, row t = by the end of the (t+1)-th year
// (of age for perinatal infections, since infection for infections through breastfeeding). Perinatal
// infections mix rapid progressors (55%, dying mostly in infancy) with slower ones, giving about a third
// dead by age 1 and half by age 2; infections through breastfeeding progress more slowly. The second
// schedule is the progression to AIDS (need for treatment) of the same children, which runs ahead of the
// death schedule: every time is 60% of the time to death.
struct ChildSurvival {
  double rapidShare;
  Weibull rapid, slow;
  double Cdf(double t) const { return rapidShare * rapid.Cdf(t) + (1.0 - rapidShare) * slow.Cdf(t); }
};
constexpr ChildSurvival kChildProgression[2] = {
    {0.55, {0.75, 1.1}, {9.0, 2.3}},  // perinatal
    {0.0, {1.0, 1.0}, {8.5, 1.6}},    // through breastfeeding
};
constexpr double kChildAidsTimeFactor = 0.6;

double ChildProgression(int schedule, int column, int t) {
  const double time = (t + 1) / (schedule == 2 ? kChildAidsTimeFactor : 1.0);
  return 100.0 * kChildProgression[column - 1].Cdf(time);
}

void WriteProgressionPatterns(const std::filesystem::path& folder) {
  TextFile file;
  file.Line("Adult HIV progression patterns: cumulative percent (model values)");
  file.Line(
      "Progression 1: infection to need for treatment by years since infection; progression 2: need to AIDS "
      "death without treatment by years since need");
  file.Line(
      ",Progression 1 pattern 1,,,,,,,Progression 1 pattern 2,,,,,,,Progression 2 pattern "
      "1,,,,,,,Progression 2 pattern 2");
  file.Line(
      "Years,CD4<200 M,CD4<200 F,CD4<350 M,CD4<350 F,CD4<500 M,CD4<500 F,,CD4<200 M,CD4<200 F,CD4<350 "
      "M,CD4<350 F,CD4<500 M,CD4<500 F,,CD4<200 M,CD4<200 F,CD4<350 M,CD4<350 F,CD4<500 M,CD4<500 F,,CD4<200 "
      "M,CD4<200 F,CD4<350 M,CD4<350 F,CD4<500 M,CD4<500 F");
  for (int t = 0; t <= 30; ++t) {
    std::vector<std::string> row = {std::to_string(t)};
    for (int progression = 1; progression <= 2; ++progression) {
      for (int pattern = 1; pattern <= 2; ++pattern) {
        if (progression > 1 || pattern > 1) row.push_back("");
        for (int cd4 = 1; cd4 <= 3; ++cd4)
          for (int sex = 0; sex < 2; ++sex)
            row.push_back(Fixed(AdultProgression(progression, pattern, cd4, sex, t), 3));
      }
    }
    file.Line(Joined(row, ","));
  }
  file.Line("");
  file.Line("Child HIV progression: cumulative percent by the end of year t+1 (model values)");
  file.Line(",Dying of AIDS,,,Reaching AIDS (need for treatment)");
  file.Line("Years,Perinatal,Breastfeeding,,Perinatal,Breastfeeding");
  for (int t = 0; t <= 30; ++t) {
    std::vector<std::string> row = {std::to_string(t)};
    for (int schedule = 1; schedule <= 2; ++schedule) {
      if (schedule > 1) row.push_back("");
      for (int column = 1; column <= 2; ++column)
        row.push_back(Fixed(ChildProgression(schedule, column, t), 3));
    }
    file.Line(Joined(row, ","));
  }
  file.Save(folder / "ProgressionPatterns.csv");
}

// ---------------------------------------------------------------------------------------------------
// Child CD4 distributions
//
// The distribution of HIV-positive children not on treatment, by single age 0..14, over the eight CD4
// categories the projection uses. CD4 counts are log-normal around a median that falls from 1800 cells
// in infancy (children's counts are naturally high) to 350 at age 14; CD4 percentages are logit-normal
// around a median that falls from 25% to 14.3%.

constexpr double kCountLimits[8] = {200, 350, 500, 750, 1000, 1500, 2000, 10000};
constexpr double kPercentLimits[8] = {5, 10, 15, 20, 25, 30, 40, 100};
constexpr double kCountMedians[15] = {1800, 1350, 1050, 900, 780, 690, 620, 560,
                                      510,  470,  440,  410, 390, 370, 350};
constexpr double kPercentMedians[15] = {25,   22.5, 21,   20,   19,   18,   17.5, 17,
                                        16.5, 16,   15.6, 15.2, 14.9, 14.6, 14.3};
constexpr double kCountLogSd = 0.7;
constexpr double kPercentLogitSd = 0.55;

double NormalCdf(double z) {
  return 0.5 * std::erfc(-z / std::sqrt(2.0));
}

void WriteCd4Table(const std::filesystem::path& path, bool percent) {
  TextFile file;
  if (percent) {
    file.Line(
        "Distribution of HIV-positive children by CD4 percent, percent of the children of each age (model "
        "values)");
    file.Line("Age   <5  5-9  10-14  15-19  20-24  25-29  30-39  40+");
  } else {
    file.Line(
        "Distribution of HIV-positive children by CD4 count, percent of the children of each age (model "
        "values)");
    file.Line("Age   <200  200-349  350-499  500-749  750-999  1000-1499  1500-1999  2000+");
  }
  for (int age = 0; age < 15; ++age) {
    std::vector<double> shares;
    double below = 0.0;
    for (int c = 0; c < 8; ++c) {
      double cdf = 1.0;
      if (c < 7) {
        cdf = percent ? NormalCdf((std::log(kPercentLimits[c] / (100 - kPercentLimits[c])) -
                                   std::log(kPercentMedians[age] / (100 - kPercentMedians[age]))) /
                                  kPercentLogitSd)
                      : NormalCdf(std::log(kCountLimits[c] / kCountMedians[age]) / kCountLogSd);
      }
      shares.push_back(cdf - below);
      below = cdf;
    }
    std::vector<std::string> row = {std::to_string(age)};
    for (const std::string& s : PercentRow(shares, 3)) row.push_back(s);
    file.Line(Joined(row, " ", 7));
  }
  file.Save(path);
}

}  // namespace

int main(int argc, char** argv) {
  const std::string option = argc == 4 ? argv[3] : "";
  if (argc < 3 || argc > 4 || (argc == 4 && option != "--summary" && option != "--search")) {
    std::cerr << "usage: qm_defaults <output folder> <model life tables .csv> [--summary | --search]\n";
    return 2;
  }
  try {
    const std::filesystem::path folder = argv[1];
    const ReferenceTables reference(argv[2]);
    if (option == "--search") {
      SearchLevels(reference);
      return 0;
    }
    std::filesystem::create_directories(folder);
    std::vector<Column> cols[9][2];
    for (int family = 1; family <= 9; ++family) {
      for (int sex = 0; sex <= 1; ++sex) {
        cols[family - 1][sex] = FamilyColumns(reference, kFamilies[family - 1], sex);
        WriteLifeTable(folder, kFamilies[family - 1], sex, cols[family - 1][sex]);
      }
    }
    for (int sex = 0; sex <= 1; ++sex)
      WriteLifeTable(folder, kCustomTable, sex, cols[kCustomCopyOf - 1][sex]);
    if (option == "--summary") PrintSummary(reference, cols);
    WriteFertilityPatterns(folder);
    WriteAgeRatioPatterns(folder);
    WriteIncidencePatterns(folder);
    WriteProgressionPatterns(folder);
    WriteCd4Table(folder / "Cd4count.txt", false);
    WriteCd4Table(folder / "Cd4percent.txt", true);
  } catch (const std::exception& e) {
    std::cerr << "qm_defaults: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
