// Generates the demography default files that ship in the program folder's qm/ folder: the nine model life
// table families, the four model fertility age patterns, the HIV age-ratio, sex-ratio and progression
// patterns and the two child CD4 tables. Every value is a model value computed here from the documented
// models below (data/README.md explains them); none is an official estimate.
//
//   qm_defaults <output folder>             writes every file into the folder
//   qm_defaults <output folder> --summary   also prints the indicators of every life table level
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
#include <stdexcept>
#include <string>
#include <vector>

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
  void Save(const std::filesystem::path& path) const {
    const std::filesystem::path tmp = path.string() + ".tmp";
    {
      std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
      out << text_;
      out.close();
      if (!out) throw std::runtime_error("cannot write " + tmp.string());
    }
    std::filesystem::rename(tmp, path);
  }

private:
  std::string text_;
};

double Square(double x) {
  return x * x;
}

// ---------------------------------------------------------------------------------------------------
// Model life tables
//
// Each family and sex has two standards, a high-mortality one (life expectancy near 20) and a
// low-mortality one (near 85). A standard is a schedule of the odds of dying q/(1-q) by single age from
// the Heligman-Pollard law, multiplied by the family's age profile of deviations from the West pattern.
// A mortality level h mixes the two standards linearly on the log-odds scale,
//     ln odds(x, h) = (1 - h) ln oddsHigh(x) + h ln oddsLow(x),
// and h is solved for the life expectancy at birth of each column. Since the low standard lies below the
// high one at every age, every probability of dying falls and every survival ratio rises with h.

struct HeligmanPollard {
  double A, B, C;  // childhood: A^((x+B)^C)
  double D, E, F;  // young adult hump: D exp(-E (ln x - ln F)^2)
  double G, H;     // senescence: G H^x

  double Odds(int x) const {
    double odds = std::pow(A, std::pow(x + B, C)) + G * std::pow(H, x);
    if (x > 0) odds += D * std::exp(-E * Square(std::log(x / F)));
    return odds;
  }
};

// West pattern, by sex (0 male, 1 female): high- and low-mortality standards.
constexpr HeligmanPollard kWestHigh[2] = {
    {0.1300, 0.02306, 0.28, 0.006684, 3.0, 27.0, 0.0009087, 1.070},
    {0.1323, 0.02701, 0.29, 0.010370, 3.0, 28.0, 0.0007503, 1.072},
};
constexpr HeligmanPollard kWestLow[2] = {
    {0.0002655, 0.001177, 0.05, 0.0004496, 9.0, 21.0, 0.000004713, 1.118},
    {0.0002781, 0.000613, 0.05, 0.0002000, 9.0, 20.0, 0.000017230, 1.099},
};

// Deviations of a family from the West pattern: natural logarithms of the factors applied to the odds of
// dying in infancy, early childhood (1-4, fading out by 10), young adulthood (centred on 27), middle age
// (centred on 52) and old age (rising from 60 to 80). They hold at every mortality level.
struct Family {
  const char* base;  // file base name
  int columns;       // mortality levels in the file
  double infant, child, young, middle, old;
};

constexpr Family kFamilies[9] = {
    {"CDWest", 13, 0.00, 0.00, 0.00, 0.00, 0.00},       // the most general pattern
    {"CDNorth", 13, -0.25, 0.05, 0.25, 0.00, -0.20},    // low infant and old-age, high young-adult mortality
    {"CDEast", 13, 0.30, -0.15, -0.05, 0.05, 0.25},     // high infant and old-age mortality
    {"CDSouth", 13, -0.10, 0.40, 0.00, -0.25, 0.20},    // high 1-4, low 40-64, high 65+ mortality
    {"UNGen", 10, 0.15, 0.1125, 0.025, 0.0625, 0.075},  // general: the mean of the four regional UN patterns
    {"UNLa", 10, 0.20, 0.30, 0.35, 0.05, -0.20},        // Latin American: high under-5 and young-adult
    {"UNChile", 10, 0.55, -0.10, 0.15, 0.05, -0.10},    // Chilean: very high infant mortality
    {"UNSA", 10, 0.00, 0.50, -0.20, 0.05, 0.25},        // South Asian: high 1-4 and old-age, low young-adult
    {"UNEA", 10, -0.15, -0.25, -0.20, 0.10, 0.35},      // Far East Asian: high old-age mortality
};

// Life expectancies at birth of the columns (the same ladder for both sexes).
constexpr double kLadder13[13] = {20, 30, 35, 40, 45, 50, 55, 60, 65, 70, 75, 80, 85};
constexpr double kLadder10[10] = {20, 30, 40, 50, 60, 65, 70, 75, 80, 85};

// The table is closed at 120 (q = 1): l(120) is below 1e-4 at every level, so closing it there changes no
// life expectancy by as much as 1e-4 years.
constexpr int kMaxAge = 120;

double FamilyLogFactor(const Family& f, int x) {
  const double child = x == 0 ? 0.0 : (x <= 4 ? 1.0 : std::exp(-0.5 * Square((x - 4) / 2.5)));
  const double young = std::exp(-0.5 * Square((x - 27) / 8.0));
  const double middle = std::exp(-0.5 * Square((x - 52) / 7.0));
  const double old = 1.0 / (1.0 + std::exp(-(x - 70) / 4.0));
  return (x == 0 ? f.infant : 0.0) + f.child * child + f.young * young + f.middle * middle + f.old * old;
}

// Separation factor of infant deaths: the share of the first year lived by the infants who die in it.
// These are the factors the program's own life-table routine applies (Coale and Demeny's rule), so the
// life expectancy the projection derives back from a column is the one the column states.
double InfantSeparation(int family, int sex, double q0) {
  const bool east = family == 3;
  if (q0 > 0.1) return sex == 0 ? (east ? 0.29 : 0.33) : (east ? 0.31 : 0.35);
  return sex == 0 ? 0.0425 + 2.875 * q0 : (east ? 0.01 : 0.05) + 3.0 * q0;
}

struct LifeTable {
  double q[kMaxAge + 1];
  double l[kMaxAge + 2];
  double L[kMaxAge + 1];
  double e0;
};

struct Column {
  double e0;         // row 0
  double ratio[82];  // rows 1..81 (index 0 unused)
  double q0, q5;     // rows 82, 83
  double level;      // h
  LifeTable table;
};

class FamilyModel {
public:
  FamilyModel(int family, int sex) : family_(family), sex_(sex) {
    const Family& f = kFamilies[family - 1];
    for (int x = 0; x < kMaxAge; ++x) {
      const double dev = FamilyLogFactor(f, x);
      high_[x] = std::log(kWestHigh[sex].Odds(x)) + dev;
      low_[x] = std::log(kWestLow[sex].Odds(x)) + dev;
      if (!(low_[x] < high_[x]))
        throw std::runtime_error("low standard not below high standard at age " + std::to_string(x));
    }
  }

  LifeTable Table(double h) const {
    LifeTable t{};
    for (int x = 0; x < kMaxAge; ++x) {
      const double odds = std::exp((1.0 - h) * high_[x] + h * low_[x]);
      t.q[x] = odds / (1.0 + odds);
    }
    t.q[kMaxAge] = 1.0;
    t.l[0] = 1.0;
    for (int x = 0; x <= kMaxAge; ++x) t.l[x + 1] = t.l[x] * (1.0 - t.q[x]);
    const double a0 = InfantSeparation(family_, sex_, t.q[0]);
    t.L[0] = t.l[1] + a0 * (t.l[0] - t.l[1]);
    for (int x = 1; x <= kMaxAge; ++x) t.L[x] = 0.5 * (t.l[x] + t.l[x + 1]);
    t.e0 = 0.0;
    for (int x = kMaxAge; x >= 0; --x) t.e0 += t.L[x];
    return t;
  }

  Column Solve(double e0) const {
    double lo = -2.0, hi = 3.0;
    if (!(Table(lo).e0 < e0 && e0 < Table(hi).e0)) throw std::runtime_error("level out of reach");
    for (int i = 0; i < 200 && hi - lo > 1e-13; ++i) {
      const double mid = 0.5 * (lo + hi);
      (Table(mid).e0 < e0 ? lo : hi) = mid;
    }
    Column c{};
    c.level = 0.5 * (lo + hi);
    c.table = Table(c.level);
    if (c.table.l[kMaxAge] > 1e-4) throw std::runtime_error("life table not closed at its last age");
    c.e0 = e0;
    const LifeTable& t = c.table;
    double t80 = 0.0;
    for (int x = kMaxAge; x >= 80; --x) t80 += t.L[x];
    c.ratio[1] = t.L[0];  // births surviving to the end of the year, l0 = 1
    for (int j = 2; j <= 80; ++j) c.ratio[j] = t.L[j - 1] / t.L[j - 2];
    c.ratio[81] = t80 / (t.L[79] + t80);
    c.q0 = t.q[0];
    c.q5 = 1.0 - t.l[5];
    return c;
  }

private:
  int family_, sex_;
  double high_[kMaxAge], low_[kMaxAge];
};

std::vector<Column> FamilyColumns(int family, int sex) {
  const Family& f = kFamilies[family - 1];
  const double* ladder = f.columns == 13 ? kLadder13 : kLadder10;
  FamilyModel model(family, sex);
  std::vector<Column> cols;
  for (int k = 0; k < f.columns; ++k) cols.push_back(model.Solve(ladder[k]));
  return cols;
}

void WriteLifeTable(const std::filesystem::path& folder, int family, int sex,
                    const std::vector<Column>& cols) {
  TextFile file;
  auto row = [&](auto value, int decimals) {
    std::string line;
    for (size_t k = 0; k < cols.size(); ++k)
      line += (k ? " " : "") + Padded(Fixed(value(cols[k]), decimals), 10);
    file.Line(line);
  };
  row([](const Column& c) { return c.e0; }, 2);
  for (int j = 1; j <= 81; ++j) row([j](const Column& c) { return c.ratio[j]; }, 7);
  row([](const Column& c) { return c.q0; }, 7);
  row([](const Column& c) { return c.q5; }, 7);
  file.Save(folder / (std::string(kFamilies[family - 1].base) + (sex == 0 ? ".M" : ".F")));
}

// Life expectancy from survival ratios interpolated linearly between two columns, as the projection does.
double InterpolatedE0(const Column& a, const Column& b, double w) {
  double L = a.ratio[1] + (b.ratio[1] - a.ratio[1]) * w, e0 = L;
  for (int j = 2; j <= 80; ++j) {
    L *= a.ratio[j] + (b.ratio[j] - a.ratio[j]) * w;
    e0 += L;
  }
  const double s = a.ratio[81] + (b.ratio[81] - a.ratio[81]) * w;
  return e0 + L * s / (1.0 - s);
}

void PrintSummary(int family, int sex, const std::vector<Column>& cols) {
  std::printf("%s %s\n", kFamilies[family - 1].base, sex == 0 ? "male" : "female");
  std::printf("   e0      h     q0    4q1    5q0  45q15   e60    q80  e0(mid)-target\n");
  for (size_t k = 0; k < cols.size(); ++k) {
    const Column& c = cols[k];
    const LifeTable& t = c.table;
    double t60 = 0;
    for (int x = kMaxAge; x >= 60; --x) t60 += t.L[x];
    double mid = 0;
    if (k + 1 < cols.size()) mid = InterpolatedE0(c, cols[k + 1], 0.5) - 0.5 * (c.e0 + cols[k + 1].e0);
    std::printf("%5.1f %6.3f %6.4f %6.4f %6.4f %6.4f %5.2f %6.4f %7.3f\n", c.e0, c.level, c.q0,
                1 - t.l[5] / t.l[1], c.q5, 1 - t.l[60] / t.l[15], t60 / t.l[60], t.q[80], mid);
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

constexpr int kAgeGroups = 11;  // 15-19 .. 65-69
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

// Incidence age ratios, the same in every year: [pattern 1 generalised heterosexual epidemic,
// 2 concentrated heterosexual epidemic (sex work), 3 injecting drug use][sex 0 male, 1 female].
constexpr AgeRatios kIncidenceRatios[3][2] = {
    {{0.25, 0.75, 1.00, 0.95, 0.80, 0.62, 0.48, 0.36, 0.26, 0.18, 0.12},
     {0.85, 1.25, 1.00, 0.72, 0.50, 0.35, 0.25, 0.17, 0.11, 0.07, 0.04}},
    {{0.20, 0.70, 1.00, 1.05, 0.95, 0.80, 0.62, 0.45, 0.30, 0.18, 0.10},
     {0.70, 1.20, 1.00, 0.70, 0.45, 0.28, 0.16, 0.09, 0.05, 0.03, 0.02}},
    {{0.45, 0.95, 1.00, 0.80, 0.55, 0.35, 0.20, 0.11, 0.06, 0.03, 0.02},
     {0.60, 1.05, 1.00, 0.70, 0.45, 0.27, 0.15, 0.08, 0.04, 0.02, 0.01}},
};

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
  if (argc < 2 || argc > 3 || (argc == 3 && std::string(argv[2]) != "--summary")) {
    std::cerr << "usage: qm_defaults <output folder> [--summary]\n";
    return 2;
  }
  const bool summary = argc == 3;
  try {
    const std::filesystem::path folder = argv[1];
    std::filesystem::create_directories(folder);
    for (int family = 1; family <= 9; ++family) {
      for (int sex = 0; sex <= 1; ++sex) {
        const auto cols = FamilyColumns(family, sex);
        WriteLifeTable(folder, family, sex, cols);
        if (summary) PrintSummary(family, sex, cols);
      }
    }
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
