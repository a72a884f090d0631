// Consistency of the demography default files that the build writes into the program folder's qm/
// folder. The files are read the way the program reads them (the same text-file reader for the token
// files, the same field rule for the comma-separated ones), so a layout the program could not read, or
// would read shifted, fails here as well as a value that is out of its range.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/number_text.h"
#include "platform/core/text_file.h"

namespace {

std::string QmPath(const std::string& name) {
  return std::string(HALVORIN_PROGRAM_FOLDER) + "/qm/" + name;
}

std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The lines of a file without their line ends.
std::vector<std::string> Lines(const std::string& path) {
  std::vector<std::string> lines;
  std::istringstream in(ReadBytes(path));
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

// The blank-separated numbers of a line; nothing when a token is not a number.
std::optional<std::vector<double>> Numbers(const std::string& line) {
  std::istringstream in(line);
  std::vector<double> values;
  std::string token;
  while (in >> token) {
    const auto v = plat::TryParseDouble(token);
    if (!v) return std::nullopt;
    values.push_back(*v);
  }
  return values;
}

// Field n (from 1) of a comma-separated line as the pattern readers take it: the text after the
// (n-1)-th comma up to the next one, trimmed of blanks; nothing when it is missing or not a number.
std::optional<double> CsvNumber(const std::string& line, int n) {
  size_t start = 0;
  for (int i = 1; i < n; ++i) {
    const size_t comma = line.find(',', start);
    if (comma == std::string::npos) return std::nullopt;
    start = comma + 1;
  }
  std::string field = line.substr(start, line.find(',', start) - start);
  field.erase(0, field.find_first_not_of(' '));
  field.erase(field.find_last_not_of(' ') + 1);
  return plat::TryParseDouble(field);
}

bool FieldIsEmpty(const std::string& line, int n) {
  size_t start = 0;
  for (int i = 1; i < n; ++i) start = line.find(',', start) + 1;
  return line.substr(start, line.find(',', start) - start).find_first_not_of(' ') == std::string::npos;
}

// ---------------------------------------------------------------------------------------------------
// Model life tables

struct FamilySpec {
  const char* base;
  int columns;
};
constexpr FamilySpec kFamilies[9] = {{"CDWest", 13},  {"CDNorth", 13}, {"CDEast", 13},
                                     {"CDSouth", 13}, {"UNGen", 10},   {"UNLa", 10},
                                     {"UNChile", 10}, {"UNSA", 10},    {"UNEA", 10}};
constexpr const char* kSexExtensions[2] = {".M", ".F"};

using Table = std::vector<std::vector<double>>;  // [row 0..83][column]

// Reads rows 0..83 of `columns` numbers each, as the program's life-table reader does.
Table ReadLifeTable(const std::string& name, int columns) {
  plat::TextReader in(QmPath(name));
  Table rows(84, std::vector<double>(columns));
  for (auto& row : rows)
    for (double& v : row) v = in.ReadDouble();
  return rows;
}

// Life expectancy at birth from the survival ratios of column c: row 1 is L0 (l0 = 1), row j (2..80) is
// L(j-1) / L(j-2) and row 81 is T80 / T79, so T80 = L79 s / (1 - s).
double LifeExpectancy(const Table& t, int c) {
  double L = t[1][c], e0 = L;
  for (int j = 2; j <= 80; ++j) {
    L *= t[j][c];
    e0 += L;
  }
  const double s = t[81][c];
  return e0 + L * s / (1.0 - s);
}

// The share of the first year lived by the infants who die in it, as the program's own life-table
// routine takes it (family 3 is the East family).
double InfantSeparation(int family, int sex, double q0) {
  const bool east = family == 3;
  if (q0 > 0.1) return sex == 0 ? (east ? 0.29 : 0.33) : (east ? 0.31 : 0.35);
  return sex == 0 ? 0.0425 + 2.875 * q0 : (east ? 0.01 : 0.05) + 3.0 * q0;
}

TEST(ModelLifeTables, HaveOneRowOfTheFamilysColumnCountPerLine) {
  for (const FamilySpec& f : kFamilies) {
    for (const char* ext : kSexExtensions) {
      const std::string name = std::string(f.base) + ext;
      SCOPED_TRACE(name);
      const auto lines = Lines(QmPath(name));
      ASSERT_EQ(lines.size(), 84u);
      for (size_t r = 0; r < lines.size(); ++r) {
        const auto values = Numbers(lines[r]);
        ASSERT_TRUE(values) << "row " << r;
        EXPECT_EQ(values->size(), static_cast<size_t>(f.columns)) << "row " << r;
      }
    }
  }
}

// The ratios are written with 7 decimals (each off by at most 5e-8) and row 0 holds whole life
// expectancies. A ratio S(j) of rows 1..80 moves the life expectancy by T(j-1)/S(j) < 85/0.72 years per
// unit (every such ratio is above 0.72) and row 81 (s below 0.94) by L79/(1-s)^2 < 280, so the rounded
// ratios move it by less than 81 x 118 x 5e-8 + 280 x 5e-8 < 0.0005 years.
TEST(ModelLifeTables, EveryColumnIsAConsistentLifeTable) {
  for (int family = 1; family <= 9; ++family) {
    const FamilySpec& f = kFamilies[family - 1];
    for (int sex = 0; sex <= 1; ++sex) {
      const std::string name = std::string(f.base) + kSexExtensions[sex];
      const Table t = ReadLifeTable(name, f.columns);
      for (int c = 0; c < f.columns; ++c) {
        SCOPED_TRACE(name + " column " + std::to_string(c + 1));
        for (int j = 1; j <= 81; ++j) {
          EXPECT_GT(t[j][c], 0.0) << "row " << j;
          EXPECT_LE(t[j][c], 1.0) << "row " << j;
        }
        EXPECT_NEAR(LifeExpectancy(t, c), t[0][c], 0.001);
        const double q0 = t[82][c], q5 = t[83][c];
        EXPECT_GT(q0, 0.0);
        EXPECT_LT(q0, q5);
        EXPECT_LT(q5, 1.0);
        // Row 1 is the year's births surviving to its end: 1 - q0 (1 - a0). Both values are rounded to
        // 7 decimals.
        EXPECT_NEAR(t[1][c], 1.0 - q0 * (1.0 - InfantSeparation(family, sex, q0)), 2e-7);
      }
    }
  }
}

TEST(ModelLifeTables, ColumnsAscendFrom20To85AndMortalityFallsAtEveryAge) {
  for (const FamilySpec& f : kFamilies) {
    for (const char* ext : kSexExtensions) {
      const std::string name = std::string(f.base) + ext;
      SCOPED_TRACE(name);
      const Table t = ReadLifeTable(name, f.columns);
      EXPECT_DOUBLE_EQ(t[0].front(), 20.0);
      EXPECT_DOUBLE_EQ(t[0].back(), 85.0);
      for (int c = 1; c < f.columns; ++c) {
        EXPECT_GT(t[0][c], t[0][c - 1]) << "column " << c + 1;
        for (int j = 1; j <= 81; ++j) EXPECT_GE(t[j][c], t[j][c - 1]) << "row " << j << " column " << c + 1;
        EXPECT_LT(t[82][c], t[82][c - 1]) << "column " << c + 1;
        EXPECT_LT(t[83][c], t[83][c - 1]) << "column " << c + 1;
      }
    }
  }
}

// The projection interpolates every row linearly between the two columns that bracket the year's life
// expectancy; the life table it then works with must not stray far from that life expectancy.
TEST(ModelLifeTables, InterpolationHalfWayBetweenColumnsStaysCloseToTheLifeExpectancy) {
  for (const FamilySpec& f : kFamilies) {
    for (const char* ext : kSexExtensions) {
      const std::string name = std::string(f.base) + ext;
      const Table t = ReadLifeTable(name, f.columns);
      for (int c = 1; c < f.columns; ++c) {
        SCOPED_TRACE(name + " between columns " + std::to_string(c) + " and " + std::to_string(c + 1));
        Table mid(84, std::vector<double>(1));
        for (int j = 0; j <= 83; ++j) mid[j][0] = 0.5 * (t[j][c - 1] + t[j][c]);
        EXPECT_NEAR(LifeExpectancy(mid, 0), mid[0][0], 0.6);
      }
    }
  }
}

// Two families at the same life expectancy differ by at least 5% in the probability of dying at some
// age (1 - ratio for rows 1..81, rows 82 and 83 as they are).
TEST(ModelLifeTables, FamiliesHaveDistinctAgePatterns) {
  for (int a = 0; a < 9; ++a) {
    for (int b = a + 1; b < 9; ++b) {
      for (const char* ext : kSexExtensions) {
        const Table ta = ReadLifeTable(std::string(kFamilies[a].base) + ext, kFamilies[a].columns);
        const Table tb = ReadLifeTable(std::string(kFamilies[b].base) + ext, kFamilies[b].columns);
        SCOPED_TRACE(std::string(kFamilies[a].base) + " / " + kFamilies[b].base + ext);
        int compared = 0;
        for (int ca = 0; ca < kFamilies[a].columns; ++ca) {
          for (int cb = 0; cb < kFamilies[b].columns; ++cb) {
            if (ta[0][ca] != tb[0][cb]) continue;
            double largest = 0.0;
            for (int j = 1; j <= 83; ++j) {
              const double qa = j <= 81 ? 1.0 - ta[j][ca] : ta[j][ca];
              const double qb = j <= 81 ? 1.0 - tb[j][cb] : tb[j][cb];
              largest = std::max(largest, std::fabs(std::log(qa / qb)));
            }
            EXPECT_GT(largest, std::log(1.05)) << "life expectancy " << ta[0][ca];
            ++compared;
          }
        }
        EXPECT_GE(compared, 10);
      }
    }
  }
}

// ---------------------------------------------------------------------------------------------------
// Fertility age patterns

TEST(FertilityPatterns, SixLinesOfSevenPercentagesOfPlausibleShape) {
  for (const char* ext : {"AFR", "ARB", "ASA", "AVG"}) {
    const std::string name = std::string("ASFR.") + ext;
    SCOPED_TRACE(name);
    const auto lines = Lines(QmPath(name));
    ASSERT_EQ(lines.size(), 6u);
    std::vector<double> previous;
    for (size_t i = 0; i < lines.size(); ++i) {
      SCOPED_TRACE("total fertility " + std::to_string(i + 2));
      const auto v = Numbers(lines[i]);
      ASSERT_TRUE(v);
      ASSERT_EQ(v->size(), 7u);
      double sum = 0.0;
      for (double x : *v) {
        EXPECT_GT(x, 0.0);
        sum += x;
      }
      EXPECT_NEAR(sum, 100.0, 1e-9);
      // The shape rules a fitted schedule must pass: rising from 15-19 to 20-24, falling steadily from
      // 30-34 to 45-49, a single peak.
      const auto& p = *v;
      EXPECT_LT(p[0], p[1]);
      for (int g = 3; g < 6; ++g) EXPECT_GT(p[g], p[g + 1]);
      int peaks = 0;
      for (int g = 1; g < 6; ++g) peaks += p[g] > p[g - 1] && p[g] >= p[g + 1];
      EXPECT_EQ(peaks, 1);
      // Higher fertility means more births at the older ages.
      if (!previous.empty()) {
        EXPECT_GT(p[5] + p[6], previous[5] + previous[6]);
      }
      previous = p;
    }
  }
}

// ---------------------------------------------------------------------------------------------------
// HIV age-ratio and sex-ratio patterns

constexpr int kRef = 2;  // 25-29 among the groups 15-19 .. 65-69

TEST(AgeRatioPatterns, PrevalenceFileReadsAsTheDataObjectReadsIt) {
  const std::string path = QmPath("AgeRatioPatterns.ARP");
  // Layout by lines: the years on line 3, the four blocks on lines 4-14, 17-27, 31-41 and 44-54, and no
  // number on the lines in between.
  const auto lines = Lines(path);
  ASSERT_EQ(lines.size(), 54u);
  auto inBlock = [](int line) {
    return (line >= 4 && line <= 14) || (line >= 17 && line <= 27) || (line >= 31 && line <= 41) ||
           line >= 44;
  };
  for (int n = 1; n <= 54; ++n) {
    const auto v = Numbers(lines[n - 1]);
    if (n == 3 || inBlock(n)) {
      ASSERT_TRUE(v) << "line " << n;
      EXPECT_EQ(v->size(), 31u) << "line " << n;
    } else {
      EXPECT_FALSE(v && !v->empty()) << "line " << n << " holds numbers";
    }
  }

  // Read as the data object does: two lines skipped, 31 years, then rows of 31 values with the rest of
  // each line skipped, and the heading lines between the blocks skipped.
  plat::TextReader in(path);
  in.Readln();
  in.Readln();
  for (int c = 0; c < 31; ++c) EXPECT_EQ(in.ReadInt(), 1980 + c);
  double block[4][11][31];  // pattern 1 male, pattern 1 female, pattern 2 female, pattern 2 male
  const int skip[4] = {0, 2, 3, 2};
  for (int b = 0; b < 4; ++b) {
    for (int i = 0; i < skip[b]; ++i) in.Readln();
    for (int g = 0; g < 11; ++g) {
      for (int c = 0; c < 31; ++c) block[b][g][c] = in.ReadDouble();
      in.Readln();
    }
  }
  for (int b = 0; b < 4; ++b) {
    for (int g = 0; g < 11; ++g) {
      for (int c = 0; c < 31; ++c) {
        if (g == kRef) {
          EXPECT_DOUBLE_EQ(block[b][g][c], 1.0);
        } else {
          EXPECT_GT(block[b][g][c], 0.0);
        }
      }
    }
  }
  // The blocks are where the reader expects them: in the generalised epidemic men are infected later in
  // life than women, and by 2010 (column 31) men of 35-39 carry more than twice the prevalence of men of
  // 25-29 while women of that age carry about as much as women of 25-29.
  EXPECT_GT(block[0][4][30], 1.5);
  EXPECT_LT(block[1][4][30], 1.5);
  EXPECT_GT(block[3][4][30], block[2][4][30]);
  EXPECT_GT(block[1][0][0], block[0][0][0]);  // young women more affected than young men
}

TEST(AgeRatioPatterns, IncidenceFileHoldsThreeAgePatternsAndThreeSexRatioCurves) {
  const auto lines = Lines(QmPath("AgeRatioPatternsIncidence.csv"));
  ASSERT_EQ(lines.size(), 48u);
  for (int n = 1; n <= 48; ++n) {
    SCOPED_TRACE("line " + std::to_string(n));
    const std::string& line = lines[n - 1];
    if (n >= 3 && n <= 13) {
      for (int field = 2; field <= 7; ++field) {
        const auto v = CsvNumber(line, field);
        ASSERT_TRUE(v) << "field " << field;
        EXPECT_GT(*v, 0.0);
        EXPECT_LT(*v, 1.0);
      }
      EXPECT_FALSE(CsvNumber(line, 8)) << "more than six patterns";
    } else if (n >= 18) {
      double previous[3] = {0, 0, 0};
      for (int field = 2; field <= 4; ++field) {
        const auto v = CsvNumber(line, field);
        ASSERT_TRUE(v) << "field " << field;
        EXPECT_GT(*v, 0.0);
        EXPECT_LT(*v, 2.0);
        if (n > 18) {
          const auto before = CsvNumber(lines[n - 2], field);
          ASSERT_TRUE(before);
          EXPECT_GE(*v, *before) << "the ratio of women to men rises as the epidemic matures";
        }
        previous[field - 2] = *v;
      }
      EXPECT_GT(previous[0], previous[1]);
      EXPECT_GT(previous[1], previous[2]);
    } else {
      for (int field = 2; field <= 7; ++field)
        EXPECT_FALSE(CsvNumber(line, field)) << "heading line with numbers";
    }
  }
}

// ---------------------------------------------------------------------------------------------------
// HIV progression patterns

struct Progression {
  // [progression 1..2][pattern 1..2][cd4 1..3][sex 1..2][t 0..30]
  double adult[2][2][3][2][31];
  // [schedule 1..2][column 1..2][t 0..30]
  double child[2][2][31];
};

Progression ReadProgression(const std::vector<std::string>& lines) {
  Progression p{};
  for (int t = 0; t <= 30; ++t) {
    const std::string& line = lines[4 + t];
    const int first[2][2] = {{2, 9}, {16, 23}};
    for (int prog = 0; prog < 2; ++prog)
      for (int pat = 0; pat < 2; ++pat)
        for (int k = 0; k < 6; ++k) {
          const auto v = CsvNumber(line, first[prog][pat] + k);
          p.adult[prog][pat][k / 2][k % 2][t] = v ? *v : -1.0;
        }
    const std::string& childLine = lines[39 + t];
    const int childFields[2][2] = {{2, 3}, {5, 6}};
    for (int s = 0; s < 2; ++s)
      for (int c = 0; c < 2; ++c) {
        const auto v = CsvNumber(childLine, childFields[s][c]);
        p.child[s][c][t] = v ? *v : -1.0;
      }
  }
  return p;
}

bool IsCumulativePercent(const double (&curve)[31]) {
  for (int t = 0; t <= 30; ++t) {
    if (curve[t] < 0.0 || curve[t] > 100.0) return false;
    if (t > 0 && curve[t] < curve[t - 1]) return false;
  }
  return true;
}

// Years from infection to the point where half of a cohort has died without treatment: the yearly
// progressions to need, each followed by the progression from need to death.
double MedianYearsToDeath(const double (&toNeed)[31], const double (&toDeath)[31]) {
  double previous = 0.0;
  for (int year = 1; year <= 30; ++year) {
    double dead = 0.0;
    for (int t = 1; t <= year; ++t) dead += (toNeed[t] - toNeed[t - 1]) / 100.0 * toDeath[year - t] / 100.0;
    if (dead >= 0.5) return year - 1 + (0.5 - previous) / (dead - previous);
    previous = dead;
  }
  return 31.0;
}

TEST(ProgressionPatterns, AdultCurvesAreCumulativePercentsConsistentAcrossThresholds) {
  const auto lines = Lines(QmPath("ProgressionPatterns.csv"));
  ASSERT_EQ(lines.size(), 70u);
  for (int t = 0; t <= 30; ++t) {
    SCOPED_TRACE("line " + std::to_string(5 + t));
    EXPECT_EQ(CsvNumber(lines[4 + t], 1), t);
    for (int field : {8, 15, 22}) EXPECT_TRUE(FieldIsEmpty(lines[4 + t], field)) << "field " << field;
    EXPECT_FALSE(CsvNumber(lines[4 + t], 29)) << "more than 28 fields";
  }
  const Progression p = ReadProgression(lines);
  for (int prog = 0; prog < 2; ++prog)
    for (int pat = 0; pat < 2; ++pat)
      for (int cd4 = 0; cd4 < 3; ++cd4)
        for (int sex = 0; sex < 2; ++sex) {
          SCOPED_TRACE("progression " + std::to_string(prog + 1) + " pattern " + std::to_string(pat + 1) +
                       " cd4 " + std::to_string(cd4 + 1) + " sex " + std::to_string(sex + 1));
          const auto& curve = p.adult[prog][pat][cd4][sex];
          EXPECT_TRUE(IsCumulativePercent(curve));
          EXPECT_EQ(curve[0], 0.0);
          EXPECT_GT(curve[30], 99.0);
          if (cd4 > 0) {
            // A higher CD4 threshold is reached earlier, and from it death is further away.
            const auto& lower = p.adult[prog][pat][cd4 - 1][sex];
            for (int t = 1; t <= 30; ++t) {
              if (prog == 0) {
                EXPECT_GE(curve[t], lower[t]) << "t " << t;
              } else {
                EXPECT_LE(curve[t], lower[t]) << "t " << t;
              }
            }
          }
        }
  for (int pat = 0; pat < 2; ++pat)
    for (int sex = 0; sex < 2; ++sex) {
      double medians[3];
      for (int cd4 = 0; cd4 < 3; ++cd4)
        medians[cd4] = MedianYearsToDeath(p.adult[0][pat][cd4][sex], p.adult[1][pat][cd4][sex]);
      SCOPED_TRACE("pattern " + std::to_string(pat + 1) + " sex " + std::to_string(sex + 1));
      // Where need begins must not change when people die: about ten years from infection, whichever
      // threshold defines need.
      for (double m : medians) {
        EXPECT_GT(m, 8.0);
        EXPECT_LT(m, 14.0);
        EXPECT_NEAR(m, medians[0], 1.0);
      }
    }
}

TEST(ProgressionPatterns, ChildSchedulesAreCumulativePercents) {
  const auto lines = Lines(QmPath("ProgressionPatterns.csv"));
  ASSERT_EQ(lines.size(), 70u);
  for (int t = 0; t <= 30; ++t) {
    EXPECT_EQ(CsvNumber(lines[39 + t], 1), t);
    EXPECT_TRUE(FieldIsEmpty(lines[39 + t], 4));
    EXPECT_FALSE(CsvNumber(lines[39 + t], 7));
  }
  const Progression p = ReadProgression(lines);
  for (int s = 0; s < 2; ++s)
    for (int c = 0; c < 2; ++c) EXPECT_TRUE(IsCumulativePercent(p.child[s][c])) << s + 1 << "/" << c + 1;
  // Perinatal infections: about a third of the children dead by age 1 and half by age 2; infections
  // through breastfeeding progress more slowly; AIDS comes before death.
  EXPECT_NEAR(p.child[0][0][0], 35.0, 5.0);
  EXPECT_NEAR(p.child[0][0][1], 50.0, 5.0);
  for (int t = 0; t <= 10; ++t) {
    EXPECT_LT(p.child[0][1][t], p.child[0][0][t]);
    EXPECT_GE(p.child[1][0][t], p.child[0][0][t]);
    EXPECT_GE(p.child[1][1][t], p.child[0][1][t]);
  }
}

// ---------------------------------------------------------------------------------------------------
// Child CD4 tables

TEST(ChildCd4Tables, FifteenAgesOfEightCategoriesAddingUpTo100) {
  for (const char* name : {"Cd4count.txt", "Cd4percent.txt"}) {
    SCOPED_TRACE(name);
    const auto lines = Lines(QmPath(name));
    ASSERT_EQ(lines.size(), 17u);
    for (int n = 3; n <= 17; ++n) {
      const auto v = Numbers(lines[n - 1]);
      ASSERT_TRUE(v) << "line " << n;
      EXPECT_EQ(v->size(), 9u) << "line " << n;
    }
    // Read as the HIV part does: two heading lines, then per age a dropped number and eight values.
    plat::TextReader in(QmPath(name));
    in.Readln();
    in.Readln();
    double lowShare = -1.0;
    for (int age = 0; age <= 14; ++age) {
      SCOPED_TRACE("age " + std::to_string(age));
      EXPECT_EQ(in.ReadDouble(), age);
      double values[8], sum = 0.0;
      for (double& v : values) {
        v = in.ReadDouble();
        EXPECT_GE(v, 0.0);
        sum += v;
      }
      in.Readln();
      EXPECT_NEAR(sum, 100.0, 1e-9);
      // Untreated HIV-positive children move down the categories as they grow older.
      EXPECT_GT(values[0] + values[1] + values[2], lowShare);
      lowShare = values[0] + values[1] + values[2];
    }
    EXPECT_TRUE(in.SeekEof());
  }
}

// ---------------------------------------------------------------------------------------------------

TEST(QmFiles, AreWrittenWithCrLf) {
  std::vector<std::string> names = {"AgeRatioPatterns.ARP", "AgeRatioPatternsIncidence.csv",
                                    "ProgressionPatterns.csv", "Cd4count.txt", "Cd4percent.txt"};
  for (const char* ext : {"AFR", "ARB", "ASA", "AVG"}) names.push_back(std::string("ASFR.") + ext);
  for (const FamilySpec& f : kFamilies)
    for (const char* ext : kSexExtensions) names.push_back(std::string(f.base) + ext);
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    const std::string bytes = ReadBytes(QmPath(name));
    ASSERT_FALSE(bytes.empty());
    EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n");
    for (size_t i = 0; i < bytes.size(); ++i) {
      if (bytes[i] == '\n') {
        ASSERT_TRUE(i > 0 && bytes[i - 1] == '\r') << "bare LF at byte " << i;
      } else if (bytes[i] == '\r') {
        ASSERT_TRUE(i + 1 < bytes.size() && bytes[i + 1] == '\n') << "bare CR at byte " << i;
      }
    }
  }
}

}  // namespace

// The projection places new infections as new x S(a): each incidence column must be a distribution.
TEST(AgeRatioPatterns, EachIncidenceColumnSharesOutTheNewInfections) {
  const auto lines = Lines(QmPath("AgeRatioPatternsIncidence.csv"));
  ASSERT_GE(lines.size(), 13u);
  for (int field = 2; field <= 7; ++field) {
    double sum = 0;
    for (int n = 3; n <= 13; ++n) {
      const auto v = CsvNumber(lines[n - 1], field);
      ASSERT_TRUE(v);
      sum += *v;
    }
    EXPECT_NEAR(sum, 1.0, 1e-9) << "field " << field;
  }
}
