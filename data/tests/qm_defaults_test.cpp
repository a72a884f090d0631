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
  const char* reference;  // the family's name in the published tables
};
constexpr FamilySpec kFamilies[9] = {
    {"CDWest", 13, "CD_West"},     {"CDNorth", 13, "CD_North"},    {"CDEast", 13, "CD_East"},
    {"CDSouth", 13, "CD_South"},   {"UNGen", 10, "UN_General"},    {"UNLa", 10, "UN_Latin_American"},
    {"UNChile", 10, "UN_Chilean"}, {"UNSA", 10, "UN_South_Asian"}, {"UNEA", 10, "UN_Far_Eastern"},
};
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

// Life expectancy at birth from survival ratios (index 1..81): index 1 is L0 (l0 = 1), index j (2..80) is
// L(j-1) / L(j-2) and index 81 is T80 / T79, so T80 = L79 s / (1 - s).
template <typename Ratios>
double LifeExpectancy(const Ratios& ratio) {
  double L = ratio[1], e0 = L;
  for (int j = 2; j <= 80; ++j) {
    L *= ratio[j];
    e0 += L;
  }
  const double s = ratio[81];
  return e0 + L * s / (1.0 - s);
}

std::vector<double> Column(const Table& t, int c) {
  std::vector<double> column;
  for (const auto& row : t) column.push_back(row[c]);
  return column;
}

// One published table of the reference file: its life expectancy at birth and, by single age 0..130, the
// survivors lx and the person-years Lx.
struct PublishedTable {
  double e0 = 0;
  std::vector<double> l, L;
};

// The published tables of family `reference` and sex 1 (male) or 2 (female), read from the copy of the
// reference file in the data sources.
std::vector<PublishedTable> PublishedTables(const std::string& reference, int sex) {
  std::istringstream in(ReadBytes(std::string(HALVORIN_SOURCE_DIR) +
                                  "/data/sources/model-life-tables/model_life_tables_single_age.csv"));
  std::vector<PublishedTable> tables;
  std::string line, previousLevel;
  std::getline(in, line);  // heading: type,sex,level,e0,age,mx,lx,Lx
  EXPECT_EQ(line, "type,sex,level,e0,age,mx,lx,Lx");
  const std::string prefix = reference + "," + std::to_string(sex) + ",";
  while (std::getline(in, line)) {
    if (line.compare(0, prefix.size(), prefix) != 0) continue;
    const auto field = [&](int n) { return CsvNumber(line, n); };
    const std::string level = line.substr(prefix.size(), line.find(',', prefix.size()) - prefix.size());
    if (tables.empty() || level != previousLevel) tables.push_back({field(4).value_or(0), {}, {}});
    previousLevel = level;
    tables.back().l.push_back(field(7).value_or(-1));
    tables.back().L.push_back(field(8).value_or(-1));
  }
  return tables;
}

class ModelLifeTableFile : public ::testing::TestWithParam<std::tuple<int, int>> {
protected:
  const FamilySpec& Family() const { return kFamilies[std::get<0>(GetParam())]; }
  int Sex() const { return std::get<1>(GetParam()); }  // 1 male, 2 female
  std::string Name() const { return std::string(Family().base) + kSexExtensions[Sex() - 1]; }
};

TEST_P(ModelLifeTableFile, HasOneRowOfTheFamilysColumnCountPerLine) {
  const auto lines = Lines(QmPath(Name()));
  ASSERT_EQ(lines.size(), 84u);
  for (size_t r = 0; r < lines.size(); ++r) {
    const auto values = Numbers(lines[r]);
    ASSERT_TRUE(values) << "row " << r;
    EXPECT_EQ(values->size(), static_cast<size_t>(Family().columns)) << "row " << r;
  }
}

// Every column is one published table of the file's family and sex: row 0 its life expectancy at birth,
// rows 1..81 its survival ratios, rows 82 and 83 its 1q0 and 5q0. The ratios are written with 7 decimals
// (each off by at most 5e-8): a ratio S(j) of rows 1..80 moves the life expectancy by T(j-1)/S(j) < 100/0.6
// years per unit and row 81 (s below 0.96) by L79/(1-s)^2 < 700, so the rebuilt life expectancy is within
// 81 x 167 x 5e-8 + 700 x 5e-8 < 0.001 years of the table's, itself its person-years to 4 decimals.
TEST_P(ModelLifeTableFile, EveryColumnIsAPublishedTableOfItsFamily) {
  const std::vector<PublishedTable> published = PublishedTables(Family().reference, Sex());
  ASSERT_EQ(published.size(), 39u) << "levels 20 to 115 by 2.5";
  const Table t = ReadLifeTable(Name(), Family().columns);
  for (int c = 0; c < Family().columns; ++c) {
    SCOPED_TRACE(Name() + " column " + std::to_string(c + 1));
    const std::vector<double> shipped = Column(t, c);
    const auto match = std::find_if(published.begin(), published.end(), [&](const PublishedTable& p) {
      return std::fabs(p.e0 - shipped[0]) < 5e-5;
    });
    ASSERT_NE(match, published.end()) << "no published table with life expectancy " << shipped[0];
    const PublishedTable& p = *match;
    ASSERT_EQ(p.L.size(), 131u);
    for (int j = 1; j <= 81; ++j) {
      EXPECT_GT(shipped[j], 0.0) << "row " << j;
      EXPECT_LE(shipped[j], 1.0) << "row " << j;
    }
    EXPECT_NEAR(LifeExpectancy(shipped), p.e0, 0.001);
    EXPECT_NEAR(shipped[82], 1.0 - p.l[1] / p.l[0], 1e-7);
    EXPECT_NEAR(shipped[83], 1.0 - p.l[5] / p.l[0], 1e-7);
    // Row 1 is the table's own L0 / l0 (not one rebuilt from 1q0 with a separation factor), and the other
    // ratios are those of its person-years.
    double T80 = 0.0;
    for (int x = 80; x <= 130; ++x) T80 += p.L[x];
    EXPECT_NEAR(shipped[1], p.L[0] / p.l[0], 1e-7);
    for (int j = 2; j <= 80; ++j) EXPECT_NEAR(shipped[j], p.L[j - 1] / p.L[j - 2], 1e-7) << "row " << j;
    EXPECT_NEAR(shipped[81], T80 / (p.L[79] + T80), 1e-7);
  }
}

// Columns ascend in life expectancy, every survival ratio rises and both mortality rates fall from one
// column to the next; the ladder covers life expectancies from 20 to 97.5, beyond which the United
// Nations' projections to 2100 do not go.
TEST_P(ModelLifeTableFile, ColumnsAscendFrom20To97AndAHalf) {
  const Table t = ReadLifeTable(Name(), Family().columns);
  EXPECT_LT(t[0].front(), 20.3);
  EXPECT_GT(t[0].back(), 97.2);
  for (int c = 1; c < Family().columns; ++c) {
    SCOPED_TRACE("column " + std::to_string(c + 1));
    EXPECT_GT(t[0][c], t[0][c - 1]);
    for (int j = 1; j <= 81; ++j) EXPECT_GE(t[j][c], t[j][c - 1]) << "row " << j;
    EXPECT_LT(t[82][c], t[82][c - 1]);
    EXPECT_LT(t[83][c], t[83][c - 1]);
  }
}

INSTANTIATE_TEST_SUITE_P(AllFamilies, ModelLifeTableFile,
                         ::testing::Combine(::testing::Range(0, 9), ::testing::Values(1, 2)),
                         [](const ::testing::TestParamInfo<ModelLifeTableFile::ParamType>& info) {
                           return std::string(kFamilies[std::get<0>(info.param)].base) +
                                  (std::get<1>(info.param) == 1 ? "_M" : "_F");
                         });

// The program interpolates every row linearly between the two columns that bracket a year's life
// expectancy (each value held as a 4-byte float) and extrapolates with the first or last two columns
// outside them. Over the whole range it accepts (the lowest first column to the highest last column of
// all files) the life table it then works with stays within the worst error data/README.md states:
// 0.291 years for the Coale-Demeny files, 0.528 for the United Nations files.
TEST(ModelLifeTables, InterpolationStaysWithinTheStatedErrorOverTheAcceptedRange) {
  std::vector<std::pair<std::string, Table>> files;
  double lo = 100, hi = 0;
  for (const FamilySpec& f : kFamilies) {
    for (const char* ext : kSexExtensions) {
      files.emplace_back(std::string(f.base) + ext, ReadLifeTable(std::string(f.base) + ext, f.columns));
      lo = std::min(lo, files.back().second[0].front());
      hi = std::max(hi, files.back().second[0].back());
    }
  }
  for (const auto& [name, t] : files) {
    SCOPED_TRACE(name);
    const int columns = static_cast<int>(t[0].size());
    const double bound = columns == 13 ? 0.30 : 0.53;
    double worst = 0, worstAt = 0;
    for (int i = 0; lo + 0.05 * i <= hi + 1e-9; ++i) {
      const double e = lo + 0.05 * i;
      int k = columns - 1;
      for (int c = 1; c < columns; ++c) {
        if (e <= t[0][c]) {
          k = c;
          break;
        }
      }
      const double w = (e - t[0][k - 1]) / (t[0][k] - t[0][k - 1]);
      double ratio[82];
      for (int j = 1; j <= 81; ++j) ratio[j] = static_cast<float>(t[j][k - 1] + (t[j][k] - t[j][k - 1]) * w);
      const double err = std::fabs(LifeExpectancy(ratio) - e);
      if (err > worst) worst = err, worstAt = e;
    }
    EXPECT_LE(worst, bound) << "at life expectancy " << worstAt;
  }
}

// A planner who picks the West family for women with a life expectancy of 60 expects the published table
// (1q0 0.0714, 5q0 0.1027). Level 60 is not a column, so the program interpolates between the columns
// around it; the interpolation is linear, so the rates come out a little above the table's.
// The projection's own table (life table 10) ships as "Custom", the name a projection gives it by default:
// a copy of the United Nations General family, so the default own table is a published one.
TEST(ModelLifeTables, TheDefaultOwnTableIsACopyOfTheUnitedNationsGeneralFamily) {
  for (const char* ext : kSexExtensions) {
    SCOPED_TRACE(ext);
    const std::string custom = ReadBytes(QmPath(std::string("Custom") + ext));
    ASSERT_FALSE(custom.empty());
    EXPECT_EQ(custom, ReadBytes(QmPath(std::string("UNGen") + ext)));
  }
}

TEST(ModelLifeTables, WestWomenAtLifeExpectancy60GetAboutThePublishedMortality) {
  const std::vector<PublishedTable> published = PublishedTables("CD_West", 2);
  const auto level60 = std::find_if(published.begin(), published.end(),
                                    [](const PublishedTable& p) { return std::fabs(p.e0 - 60) < 0.2; });
  ASSERT_NE(level60, published.end());
  EXPECT_NEAR(1 - level60->l[1] / level60->l[0], 0.0714, 5e-5);
  EXPECT_NEAR(1 - level60->l[5] / level60->l[0], 0.1027, 5e-5);

  const Table t = ReadLifeTable("CDWest.F", 13);
  int k = 1;
  while (t[0][k] < 60) ++k;
  const double w = (60 - t[0][k - 1]) / (t[0][k] - t[0][k - 1]);
  EXPECT_NEAR(t[82][k - 1] + (t[82][k] - t[82][k - 1]) * w, 0.0714, 0.0025);
  EXPECT_NEAR(t[83][k - 1] + (t[83][k] - t[83][k - 1]) * w, 0.1027, 0.0025);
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
