// Generates the simplified-projection country tables that ship in the program folder's wz/ folder from
// the United Nations' World Population Prospects 2019 (data/sources/wpp2019), the UN Population Division's
// family-planning survey data (data/sources/fpemglobal) and the published model life tables
// (data/sources/model-life-tables), and each country's own life table. data/README.md describes every
// table, its source and what is derived where the release has no figures (migrants by sex and age: the
// residual of its populations; the life-table family: a fit to its death rates).
//
//   wz_tables <sources folder> <output folder>    writes the 14 tables into the output folder
//     --life-tables <folder>                      also the countries' own life tables WPP2019_<code>.M/.F,
//                                                 the mortality of the simplified projection, which the
//                                                 tables' migrants are reckoned with
//     --residual-migrants <file>                  also the residual migrants before the tables hold them
//     --summary                                   prints each country's life-table family, every period
//                                                 and sex whose migrants take the model pattern and every
//                                                 own life table without a period of child survival
//
// Every country of the release that has the detailed tables gets a line in every table built from the
// release. The model countries (codes 2001 and up) take the demography of a United Nations region scaled
// to ten million people and illustrative infant-feeding and family-planning values. The infant-feeding
// table holds the model countries only; the family-planning table also every country with a usable survey.
//
// Standard C++ only: it runs at build time. Numbers are written with std::to_chars ("." decimals whatever
// the locale), lines end with CR LF, and no line is longer than the 255 characters the program reads.

#include <array>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "write_table.h"
#include "wz_models.h"

namespace {

using wzmodels::Num;
using wzmodels::SplitFields;
using wzmodels::SplitLines;
using wzmodels::ToNumber;

constexpr int kPeriods = 20;  // 1950-1955 .. 2045-2050
constexpr int kDates = 21;    // 1950, 1955, .. 2050
constexpr size_t kMaxLine = 255;

std::string PeriodName(int k) {
  const int from = 1950 + 5 * (k - 1);
  return std::to_string(from) + "-" + std::to_string(from + 5);
}

// ---------------------------------------------------------------------------------------------------
// Output

// Collects the lines of one table and writes them with CR LF through a temporary file, so that an
// interrupted build never leaves a half-written table behind.
class Table {
public:
  explicit Table(std::string name) : name_(std::move(name)) {}
  void Line(const std::string& s) {
    if (s.size() > kMaxLine)
      throw std::runtime_error(name_ + ": line longer than " + std::to_string(kMaxLine) +
                               " characters: " + s);
    text_ += s + "\r\n";
  }
  void Save(const std::filesystem::path& folder) const { WriteTableFile(folder / name_, text_); }

private:
  std::string name_;
  std::string text_;
};

// Comma-separated fields, one line.
class Fields {
public:
  Fields& operator<<(const std::string& s) {
    if (any_) line_ += ',';
    line_ += s;
    any_ = true;
    return *this;
  }
  Fields& operator<<(int v) { return *this << std::to_string(v); }
  const std::string& Str() const { return line_; }

private:
  std::string line_;
  bool any_ = false;
};

// A name for the tables whose second field is read over without quoting: no commas.
std::string PlainName(const std::string& name) {
  std::string s;
  for (char c : name)
    if (c != ',') s += c;
  return s;
}

// A name for the country list, quoted when it holds a comma or a quote.
std::string ListName(const std::string& name) {
  if (name.find_first_of(",\"") == std::string::npos) return name;
  std::string s = "\"";
  for (char c : name) {
    if (c == '"') s += '"';
    s += c;
  }
  return s + "\"";
}

// ---------------------------------------------------------------------------------------------------
// Source tables

using Source = wzmodels::ReleaseTable;

struct Sources {
  explicit Sources(const std::filesystem::path& wpp)
      : locations(wpp / "UNlocations.txt"),
        popM(wpp / "popM.txt"),
        popF(wpp / "popF.txt"),
        popMProj(wpp / "popMprojMed.txt"),
        popFProj(wpp / "popFprojMed.txt"),
        tfr(wpp / "tfr.txt"),
        tfrProj{Source(wpp / "tfrprojLow.txt"), Source(wpp / "tfrprojMed.txt"),
                Source(wpp / "tfrprojHigh.txt")},
        e0M(wpp / "e0M.txt"),
        e0F(wpp / "e0F.txt"),
        e0MProj(wpp / "e0Mproj.txt"),
        e0FProj(wpp / "e0Fproj.txt"),
        sexRatio(wpp / "sexRatio.txt"),
        migration(wpp / "migration.txt"),
        asfr(wpp / "percentASFR.txt"),
        mxM(wpp / "mxM.txt"),
        mxF(wpp / "mxF.txt") {}

  Source locations, popM, popF, popMProj, popFProj, tfr;
  std::array<Source, 3> tfrProj;
  Source e0M, e0F, e0MProj, e0FProj, sexRatio, migration, asfr, mxM, mxF;

  // True when every table the country tables are built from has the location.
  bool Complete(int code) const {
    for (const Source* s : {&popM, &popF, &popMProj, &popFProj, &tfr, &tfrProj[0], &tfrProj[1], &tfrProj[2],
                            &e0M, &e0F, &e0MProj, &e0FProj, &sexRatio, &migration, &asfr, &mxM, &mxF})
      if (!s->Has(code)) return false;
    return true;
  }

  // Value of period k (1..20) of a series given as estimates (1950-2020) and projections (2020-2050).
  static double Period(const Source& estimates, const Source& projections, int code, int k) {
    return k <= 14 ? estimates.Value(code, PeriodName(k)) : projections.Value(code, PeriodName(k));
  }
};

// ---------------------------------------------------------------------------------------------------
// Places of the tables

// A line of the tables: a country of the release, or a model country made from a region's demography.
struct Place {
  int code;          // code in the tables
  std::string name;  // name in the country list
  int source;        // location of the release whose demography it takes
  double scale;      // factor on population and migrants (1 for a country)
  bool model;
};

// Illustrative inputs of a model country for the tables the release has no figures for.
struct ModelInputs {
  int code;
  const char* name;
  int region;  // United Nations region whose demography the model country takes
  // Infant feeding: percent of children not breastfed by age m months, floor + (100 - floor) / (1 +
  // exp(-(m - median) / spread)); percent mixed-fed in the first three two-month groups.
  double notBreastfedFloor, breastfeedingMedian, breastfeedingSpread;
  std::array<double, 3> mixedFed;
  // Family planning: survey year; percent sterile; contraceptive prevalence by method (pill, IUD,
  // injectable, condom, female sterilisation, male sterilisation, implant, LAM, vaginal barrier, vaginal
  // tablets, traditional); percent married and percent in consensual union; postpartum insusceptibility
  // (months); unmet need (percent); abortion percent.
  int surveyYear;
  double sterile;
  std::array<double, 11> prevalence;
  double married, consensual, ppi, unmetNeed, abortion;
};

const std::array<ModelInputs, 3> kModelCountries = {{
    {2001,
     "Model country A (high fertility)",
     947,
     2.0,
     22.0,
     3.0,
     {30, 40, 50},
     2018,
     3.0,
     {4.0, 0.5, 9.0, 1.5, 1.0, 0.0, 5.0, 1.0, 0.0, 0.0, 2.0},
     50.0,
     8.0,
     14.0,
     23.0,
     5.0},
    {2002,
     "Model country B (medium fertility)",
     904,
     5.0,
     17.0,
     4.0,
     {35, 45, 55},
     2015,
     2.0,
     {12.0, 6.0, 6.0, 5.0, 18.0, 1.0, 1.0, 1.0, 0.0, 0.0, 5.0},
     45.0,
     15.0,
     6.0,
     12.0,
     15.0},
    {2003,
     "Model country C (low fertility)",
     908,
     20.0,
     7.0,
     3.0,
     {30, 35, 40},
     2012,
     2.0,
     {25.0, 10.0, 1.0, 15.0, 4.0, 2.0, 1.0, 0.0, 0.5, 0.5, 6.0},
     45.0,
     20.0,
     4.0,
     8.0,
     20.0},
}};

constexpr double kModelPopulation = 10000;  // thousands: model countries have ten million people in 2020

double Population2020(const Sources& s, int code) {
  double total = 0;
  for (const Source* pop : {&s.popM, &s.popF})
    for (int g = 0; g < 21; ++g) {
      const std::string age = g == 20 ? "100+" : std::to_string(5 * g) + "-" + std::to_string(5 * g + 4);
      total += pop->Value(code, "2020", "age", age);
    }
  return total;
}

std::vector<Place> Places(const Sources& s) {
  std::vector<Place> places;
  const size_t type = s.locations.Column("location_type");
  const size_t nameCol = s.locations.Column("name");
  // Countries are the locations of type 4, in code order; the release has the detailed tables for most.
  for (int code = 1; code < 900; ++code) {
    if (!s.locations.Has(code)) continue;
    const auto& row = s.locations.Row(code);
    if (row[type] != "4") continue;
    if (!s.Complete(code)) continue;
    places.push_back({code, std::string(row[nameCol]), code, 1.0, false});
  }
  for (const ModelInputs& m : kModelCountries) {
    if (!s.Complete(m.region))
      throw std::runtime_error("no demography for region " + std::to_string(m.region));
    places.push_back({m.code, m.name, m.region, kModelPopulation / Population2020(s, m.region), true});
  }
  return places;
}

const ModelInputs* ModelOf(const Place& p) {
  for (const ModelInputs& m : kModelCountries)
    if (m.code == p.code) return &m;
  return nullptr;
}

// ---------------------------------------------------------------------------------------------------
// The tables

// Header of a table with one value per period after `lead` fields.
std::string PeriodHeader(const std::string& lead) {
  std::string h = lead;
  for (int k = 1; k <= kPeriods; ++k) h += "," + PeriodName(k);
  return h;
}

void WriteCountryList(const std::vector<Place>& places, const std::filesystem::path& out) {
  Table t("CountryListMaster.csv");
  t.Line("Code,Country");
  for (const Place& p : places) t.Line(std::to_string(p.code) + "," + ListName(p.name));
  t.Save(out);
}

// Population by sex and five-year age group, in thousands: 1950-2020 estimates, 2025-2050 medium variant.
void WritePopulation(const Sources& s, const std::vector<Place>& places, const std::filesystem::path& out) {
  Table t("unpop08.csv");
  std::string header = "Code,Country,Year,Sex,Total";
  for (int g = 0; g < 21; ++g)
    header += "," + (g == 20 ? std::string("100+") : std::to_string(5 * g) + "-" + std::to_string(5 * g + 4));
  t.Line(header);
  for (const Place& p : places) {
    for (int d = 1; d <= kDates; ++d) {
      const int year = 1950 + 5 * (d - 1);
      for (int sex = 1; sex <= 2; ++sex) {
        const Source& src =
            year <= 2020 ? (sex == 1 ? s.popM : s.popF) : (sex == 1 ? s.popMProj : s.popFProj);
        std::array<double, 21> v{};
        double total = 0;
        for (int g = 0; g < 21; ++g) {
          const std::string age = g == 20 ? "100+" : std::to_string(5 * g) + "-" + std::to_string(5 * g + 4);
          v[g] = src.Value(p.source, std::to_string(year), "age", age) * p.scale;
          total += v[g];
        }
        Fields f;
        f << p.code << PlainName(p.name) << year << sex << Num(total, 3);
        for (double x : v) f << Num(x, 3);
        t.Line(f.Str());
      }
    }
  }
  t.Save(out);
}

// TFR of variant v (0 low, 1 medium, 2 high) and life expectancy by sex; the release has one mortality path
// (its medium variant), which every variant's file carries.
void WriteTFRAndLE(const Sources& s, const std::vector<Place>& places, const std::filesystem::path& out) {
  const char* names[3] = {"projlo08.csv", "projme08.csv", "projhi08.csv"};
  for (int v = 0; v < 3; ++v) {
    Table t(names[v]);
    t.Line(PeriodHeader("Code,Country,Indicator"));
    for (const Place& p : places) {
      struct Series {
        int indicator;
        const Source* estimates;
        const Source* projections;
        int decimals;
      };
      const Series series[3] = {
          {26, &s.tfr, &s.tfrProj[v], 4}, {27, &s.e0M, &s.e0MProj, 3}, {28, &s.e0F, &s.e0FProj, 3}};
      for (const Series& x : series) {
        Fields f;
        f << p.code << PlainName(p.name) << x.indicator;
        for (int k = 1; k <= kPeriods; ++k)
          f << Num(Sources::Period(*x.estimates, *x.projections, p.source, k), x.decimals);
        t.Line(f.Str());
      }
    }
    t.Save(out);
  }
}

void WriteSexRatio(const Sources& s, const std::vector<Place>& places, const std::filesystem::path& out) {
  Table t("SexRatio.csv");
  t.Line(PeriodHeader("Code,Country"));
  for (const Place& p : places) {
    Fields f;
    f << p.code << PlainName(p.name);
    for (int k = 1; k <= kPeriods; ++k) f << Num(s.sexRatio.Value(p.source, PeriodName(k)), 4);
    t.Line(f.Str());
  }
  t.Save(out);
}

// Population by sex and age group 0-4 .. 75-79, 80+ on 1 July of `year` (1950 .. 2100), in thousands.
std::array<std::array<double, 17>, 2> PopulationByGroup(const Sources& s, int code, int year) {
  std::array<std::array<double, 17>, 2> v{};
  for (int sex = 0; sex < 2; ++sex) {
    const Source& src = year <= 2020 ? (sex == 0 ? s.popM : s.popF) : (sex == 0 ? s.popMProj : s.popFProj);
    for (int g = 0; g < 21; ++g) {
      const std::string age = g == 20 ? "100+" : std::to_string(5 * g) + "-" + std::to_string(5 * g + 4);
      v[sex][std::min(g, 16)] += src.Value(code, std::to_string(year), "age", age);
    }
  }
  return v;
}

// The shares of 80-84, 85-89, 90-94, 95-99 and 100+ in the population of 80 and over of each sex.
std::array<std::array<double, 5>, 2> OldAgeShares(const Sources& s, int code, int year) {
  std::array<std::array<double, 5>, 2> v{};
  for (int sex = 0; sex < 2; ++sex) {
    const Source& src = year <= 2020 ? (sex == 0 ? s.popM : s.popF) : (sex == 0 ? s.popMProj : s.popFProj);
    double total = 0;
    for (int g = 16; g < 21; ++g) {
      const std::string age = g == 20 ? "100+" : std::to_string(5 * g) + "-" + std::to_string(5 * g + 4);
      total += v[sex][g - 16] = src.Value(code, std::to_string(year), "age", age);
    }
    for (double& x : v[sex]) x = total > 0 ? x / total : 0.2;
  }
  return v;
}

// The published death rates of a sex (0 male, 1 female) in period k (1 .. 30, 1950-1955 .. 2095-2100).
wzmodels::DeathRates DeathRatesOf(const Sources& s, int code, int sex, int k) {
  wzmodels::DeathRates m{};
  for (int i = 0; i < wzmodels::kMxGroups; ++i)
    m[i] = (sex == 0 ? s.mxM : s.mxF)
               .Value(code, PeriodName(k), "age", std::to_string(wzmodels::MxGroupStart(i)));
  return m;
}

// A life table of the program's layout, per sex (the columns of qm/<name>.M and .F).
using LifeTable = std::array<std::vector<wzmodels::LifeTableColumn>, 2>;

// The life expectancy of a sex (0, 1) in projection year y, the step from 1 July of y - 1, as the simplified
// projection takes it from the tables' period values (3 decimals): on the straight line between the middles
// of the two periods around it (period k's value belongs to the year 1953 + 5 (k - 1)), the first period's
// value before its middle, and after the last middle the line through the last two periods.
double YearLifeExpectancy(const Sources& s, int code, int sex, int y) {
  const auto value = [&](int k) {
    const double e =
        sex == 0 ? Sources::Period(s.e0M, s.e0MProj, code, k) : Sources::Period(s.e0F, s.e0FProj, code, k);
    return ToNumber(Num(e, 3));
  };
  if (y <= 1953) return value(1);
  y = std::min(y, 1950 + 5 * kPeriods);
  int k = 1;
  while (k < kPeriods - 1 && y >= 1953 + 5 * k) ++k;
  return value(k) + (value(k + 1) - value(k)) / 5 * (y - (1953 + 5 * (k - 1)));
}

// Period k (1 .. 20) of a country's demography as the residual reads it (medium variant after 2020), with
// the mortality of the country's own death rates of the period, or, given `table` (the country's own life
// table), that of the simplified projection: each year the table at the year's life expectancy, as the
// program interpolates it.
wzmodels::PeriodDemography PeriodOf(const Sources& s, int code, int k, const LifeTable* table = nullptr) {
  wzmodels::PeriodDemography d;
  d.start = PopulationByGroup(s, code, 1950 + 5 * (k - 1));
  d.end = PopulationByGroup(s, code, 1955 + 5 * (k - 1));
  d.old = OldAgeShares(s, code, 1950 + 5 * (k - 1));
  for (int sex = 0; sex < 2; ++sex) {
    const wzmodels::YearSurvival own =
        wzmodels::SurvivalOf(wzmodels::LifeTableOf(DeathRatesOf(s, code, sex, k), sex));
    for (int year = 0; year < 5; ++year) {
      const int y = 1951 + 5 * (k - 1) + year;
      d.survival[year][sex] =
          table ? wzmodels::SurvivalOf(wzmodels::ProgramColumnAt(
                      (*table)[sex], static_cast<float>(YearLifeExpectancy(s, code, sex, y))))
                : own;
    }
  }
  d.tfr = Sources::Period(s.tfr, s.tfrProj[1], code, k);
  for (int g = 0; g < 7; ++g) {
    const std::string age = std::to_string(15 + 5 * g) + "-" + std::to_string(19 + 5 * g);
    d.asfrShare[g] = s.asfr.Value(code, PeriodName(k), "age", age) / 100;
  }
  d.sexRatio = s.sexRatio.Value(code, PeriodName(k));
  return d;
}

// Percent shares of the 17 age groups, rounded to 3 decimals, the group of the largest share (in size)
// taking the remainder so that they add up to exactly 100.
std::array<double, 17> RoundedShares(const std::array<double, 17>& shares) {
  std::array<double, 17> rounded{};
  double sum = 0;
  size_t largest = 0;
  for (size_t g = 0; g < 17; ++g) {
    rounded[g] = std::round(shares[g] * 1000) / 1000;
    sum += rounded[g];
    if (std::fabs(shares[g]) > std::fabs(shares[largest])) largest = g;
  }
  rounded[largest] = std::round((rounded[largest] + 100 - sum) * 1000) / 1000;
  return rounded;
}

// The migration sheets hold a share of at most 999 percent in size.
constexpr double kMaxShare = 999;

// A period's net migrants of one sex as the tables hold them: the total in thousands (3 decimals) and the
// percent of it in each age group. Where the total is too near 0 for the age groups' migrants to be
// percentages of it within the sheets' limit (a sex whose migrants of some ages make up for those of
// others), the model schedule's age pattern stands in for that sex and period.
struct SexMigrants {
  double total = 0;
  std::array<double, 17> shares{};
  bool model = false;
  bool moved = false;  // changed so that no simplified projection falls below 0
};

SexMigrants MigrantsOfSex(const std::array<double, 17>& byAge, const std::array<double, 17>& modelShares) {
  SexMigrants m;
  double sum = 0;
  for (double v : byAge) sum += v;
  m.total = std::round(sum * 1000) / 1000;
  std::array<double, 17> shares{};
  for (int g = 0; g < 17; ++g) shares[g] = m.total != 0 ? 100 * byAge[g] / m.total : kMaxShare + 1;
  m.shares = RoundedShares(shares);
  for (double x : m.shares)
    if (std::fabs(x) > kMaxShare) m.model = true;
  if (m.model) m.shares = RoundedShares(modelShares);
  return m;
}

// The program reads a year's migrants of an age group as the year's net migrants times the year's share of
// the group, each on the straight line between two periods' values: between a period whose net migrants
// are small next to its age groups' (some ages come, others go) and one whose net migrants are large, the
// product puts the first period's large shares on the second's large total and moves far more people than
// either period holds. True when that excess, u (1 - u) |T2 - T1| |s1 - s2| at its largest (u = 1/2),
// exceeds kInterpolationLimit of an age group's people at the date between the two periods.
constexpr double kInterpolationLimit = 0.5;

bool InterpolationMovesTooMany(const SexMigrants& a, const SexMigrants& b,
                               const std::array<double, 17>& people) {
  for (int g = 0; g < 17; ++g)
    if (0.25 * std::fabs(b.total - a.total) * std::fabs(a.shares[g] - b.shares[g]) / 100 >
        kInterpolationLimit * people[g])
      return true;
  return false;
}

// A country's net migrants: per period and sex, in thousands, by age group (those of the tables and those
// of the trend projections, MigrantsOfPeriod) and as the tables hold them (total and shares). A period's
// shares are the tables' migrants', or the model schedule's (the stand-in) where they would be beyond the
// sheets' limit; and where the interpolation between two neighbouring periods would move too many people
// (InterpolationMovesTooMany), the one with the smaller net migrants (in size) takes the stand-in, until no
// two neighbours do so.
struct CountryMigration {
  std::array<std::array<std::array<double, 17>, kPeriods>, 2> byAge{};  // of the tables
  std::array<std::array<std::array<double, 17>, kPeriods>, 2> own{};    // of the trend projections
  std::array<std::array<SexMigrants, kPeriods>, 2> held;
};

// The migrants of period k (1 .. 20) of the trend projections and of the tables. Those of the trend
// projections are the residual under the country's own death rates, made to add up to the release's net
// migrants. Those of the tables are reckoned with the mortality the simplified projection takes from them,
// the country's own life table at the published life expectancy as the program interpolates it, so that it
// comes back to the published populations as closely as that mortality lets it: they are the trend
// projections' plus the difference between the residuals under the life table and under the period's own
// death rates, which is the people that the table lets die otherwise than the period's death rates do (ten
// columns hold thirty periods: between two columns a year's table is a mix of two periods' age patterns;
// survival into 80+ is one ratio).
struct PeriodMigrants {
  wzmodels::MigrantsByAge own, tables;
};

PeriodMigrants MigrantsOfPeriod(const Sources& s, const Place& p, int k, const LifeTable& table) {
  const wzmodels::PeriodDemography own = PeriodOf(s, p.source, k);
  const wzmodels::PeriodDemography modelled = PeriodOf(s, p.source, k, &table);
  const wzmodels::MigrantsByAge ownResidual = wzmodels::ResidualMigrants(own, wzmodels::SplitStart(own));
  const wzmodels::MigrantsByAge modelResidual =
      wzmodels::ResidualMigrants(modelled, wzmodels::SplitStart(modelled));
  PeriodMigrants m;
  m.own = wzmodels::MigrantsAddingUpTo(own, ownResidual, s.migration.Value(p.source, PeriodName(k)));
  for (int sex = 0; sex < 2; ++sex)
    for (int g = 0; g < 17; ++g)
      m.tables[sex][g] = m.own[sex][g] + modelResidual[sex][g] - ownResidual[sex][g];
  return m;
}

CountryMigration CountryMigrants(const Sources& s, const Place& p, const LifeTable& table,
                                 const std::array<double, 17>& modelShares) {
  CountryMigration c;
  std::array<std::array<std::array<double, 17>, 2>, kPeriods + 1> people{};  // at the dates 1950 .. 2050
  for (int k = 0; k < kPeriods; ++k) {
    people[k] = PopulationByGroup(s, p.source, 1950 + 5 * k);
    const PeriodMigrants n = MigrantsOfPeriod(s, p, k + 1, table);
    for (int sex = 0; sex < 2; ++sex) {
      for (int g = 0; g < 17; ++g) {
        c.byAge[sex][k][g] = n.tables[sex][g] * p.scale;
        c.own[sex][k][g] = n.own[sex][g] * p.scale;
      }
      c.held[sex][k] = MigrantsOfSex(c.byAge[sex][k], modelShares);
    }
  }
  for (int sex = 0; sex < 2; ++sex) {
    std::array<SexMigrants, kPeriods>& m = c.held[sex];
    for (bool changed = true; changed;) {
      changed = false;
      for (int k = 0; k + 1 < kPeriods; ++k) {
        std::array<double, 17> at{};
        for (int g = 0; g < 17; ++g) at[g] = people[k + 1][sex][g] * p.scale;
        if (!InterpolationMovesTooMany(m[k], m[k + 1], at)) continue;
        SexMigrants& smaller = std::fabs(m[k].total) < std::fabs(m[k + 1].total) ? m[k] : m[k + 1];
        if (smaller.model) continue;
        smaller.shares = RoundedShares(modelShares);
        smaller.model = true;
        changed = true;
      }
    }
  }
  return c;
}

// What the tables give the simplified projection of a place, as the program reads them (the numbers as
// written), with the migrants as held.
wzmodels::CountryTables TablesOf(const Sources& s, const Place& p, const LifeTable& table,
                                 const std::array<std::array<SexMigrants, kPeriods>, 2>& held) {
  const auto written = [](double v, int decimals) { return ToNumber(Num(v, decimals)); };
  wzmodels::CountryTables c;
  for (int d = 0; d <= kPeriods; ++d) {
    const auto groups = PopulationByGroup(s, p.source, 1950 + 5 * d);
    for (int sex = 0; sex < 2; ++sex)
      for (int g = 0; g < 17; ++g) c.population[d][sex][g] = groups[sex][g] * p.scale;
  }
  for (int k = 0; k < kPeriods; ++k) {
    for (int sex = 0; sex < 2; ++sex) {
      c.migrants[sex][k] = held[sex][k].total;
      c.shares[sex][k] = held[sex][k].shares;
      c.e0[sex][k] = written(sex == 0 ? Sources::Period(s.e0M, s.e0MProj, p.source, k + 1)
                                      : Sources::Period(s.e0F, s.e0FProj, p.source, k + 1),
                             3);
    }
    c.tfr[k] = written(Sources::Period(s.tfr, s.tfrProj[1], p.source, k + 1), 4);
    c.sexRatio[k] = written(s.sexRatio.Value(p.source, PeriodName(k + 1)), 4);
    for (int g = 0; g < 7; ++g) {
      const std::string age = std::to_string(15 + 5 * g) + "-" + std::to_string(19 + 5 * g);
      c.asfr[k][g] = written(s.asfr.Value(p.source, PeriodName(k + 1), "age", age) / 100, 6);
    }
  }
  c.lifeTable = table;
  return c;
}

// Migrants of a sex in period k (0 .. 19) in proportion to its people by age group at the period's start:
// percent shares, rounded.
std::array<double, 17> EvenShares(const Sources& s, const Place& p, int sex, int k) {
  const auto groups = PopulationByGroup(s, p.source, 1950 + 5 * k)[static_cast<size_t>(sex)];
  double total = 0;
  for (double v : groups) total += v;
  std::array<double, 17> shares{};
  for (int g = 0; g < 17; ++g) shares[g] = 100 * groups[g] / total;
  return RoundedShares(shares);
}

// The first years from which the tables let a planner start a simplified projection: every year of the
// population table, each projection going on to 2100 or as far as its 101 years reach.
constexpr int kFirstFirstYear = 1950, kLastFirstYear = 2050;
constexpr int kTablesEnd = 1950 + 5 * kPeriods;  // 2050: after it, the last period's values hold

// The age pattern of a sex's migrants in proportion to the people of the projection from 2050, the end of
// the tables, on average over its years to 2100, with the last period's migrants given that pattern: the
// pattern is worked out again from the projection it gives, ten times.
// A sex's people in each age group 0-4 .. 75-79, 80+ of a year of a projection.
std::array<double, 17> GroupsOf(const wzmodels::SimplifiedProjection::Ages& year, int sex) {
  std::array<double, 17> groups{};
  for (int x = 0; x <= 80; ++x)
    groups[static_cast<size_t>(std::min(x / 5, 16))] +=
        year[static_cast<size_t>(sex)][static_cast<size_t>(x)];
  return groups;
}

std::array<double, 17> AveragePatternAfterTables(wzmodels::SimplifiedProjection& projection, int sex) {
  std::array<double, 17> shares{};
  for (int round = 0; round < 10; ++round) {
    std::vector<wzmodels::SimplifiedProjection::Ages> path;
    projection.Run(kTablesEnd, 2100, &path, true);
    double total = 0;
    shares = {};
    for (const auto& year : path)
      for (int x = 0; x <= 80; ++x) {
        shares[static_cast<size_t>(std::min(x / 5, 16))] +=
            year[static_cast<size_t>(sex)][static_cast<size_t>(x)];
        total += year[static_cast<size_t>(sex)][static_cast<size_t>(x)];
      }
    for (double& v : shares) v = 100 * v / total;
    shares = RoundedShares(shares);
    projection.SetShares(sex, kPeriods - 1, shares);
  }
  return shares;
}

// Where the tables' migrants, as held, take more people of an age out of a simplified projection than it
// holds, from any first year 1950 .. 2050, they are changed until none does; a period keeps its net
// migrants. (The model pattern that stands in above drops some of who comes and who goes, and the cohorts
// that did not come are then asked to leave; the straight lines between two periods can move more people
// than either period; a projection that starts late takes the migrants of the periods before as given.)
//  - Before 2050, the age pattern of the sex and the period of the year where it happens gives way, a tenth
//    of the way at a time, to the even pattern: migrants in proportion to the people of each age group at
//    the period's start, which takes no age group below 0. A period that has the even pattern already
//    passes the step on to the latest one before it that has not.
//  - After 2050 the program holds the last period's migrants for every year: the first time it happens
//    there, the last period's pattern is that of the people of the projection from 2050 on average over
//    its years (AveragePatternAfterTables). A country whose emigrants of the last period are the immigrants
//    of the decades before, held fifty years, would ask that of every later cohort. Where that pattern
//    still takes more of an age group than a projection has, the pattern of the fewest people of each age
//    group in any year after 2050 of the projections that fell short, until that changes nothing (a single
//    age can fall short while its group does not); then the last period keeps its pattern, and the step
//    goes to the periods before.
// Answers the number of steps.
int KeepProjectionsAboveZero(const Sources& s, const Place& p, const LifeTable& table,
                             std::array<std::array<SexMigrants, kPeriods>, 2>& held) {
  constexpr int kLast = kPeriods - 1;
  int steps = 0;
  std::array<bool, 2> averaged{};
  std::array<std::array<double, 17>, 2> fewest;
  std::array<bool, 2> fewestTaken{};
  for (auto& v : fewest) v.fill(std::numeric_limits<double>::infinity());
  wzmodels::SimplifiedProjection projection(TablesOf(s, p, table, held));
  // Passes over every first year, until one changes nothing (a change can reach the projections from the
  // years before it).
  for (bool changed = true; changed;) {
    changed = false;
    for (int first = kFirstFirstYear; first <= kLastFirstYear;) {
      const wzmodels::Shortfall f = projection.Run(first, std::min(2100, first + 100));
      if (f.sex < 0) {
        ++first;
        continue;
      }
      changed = true;
      if (++steps > 1000) throw std::runtime_error(p.name + ": the migrants cannot be held above 0");
      if (f.year > kTablesEnd && !averaged[f.sex]) {
        averaged[f.sex] = true;
        held[f.sex][kLast].shares = AveragePatternAfterTables(projection, f.sex);
        held[f.sex][kLast].moved = true;
        continue;
      }
      if (f.year > kTablesEnd && !fewestTaken[f.sex]) {
        // The average pattern still takes more of an age than a projection has: the last period's pattern
        // becomes that of the fewest people of each age group in any year after 2050 of the projections
        // that fell short so far, until that changes nothing; then the step goes to the periods before.
        std::vector<wzmodels::SimplifiedProjection::Ages> path;
        projection.Run(first, std::min(2100, first + 100), &path, true);
        for (size_t i = static_cast<size_t>(std::max(0, kTablesEnd + 1 - first)); i < path.size(); ++i) {
          const std::array<double, 17> groups = GroupsOf(path[i], f.sex);
          for (size_t g = 0; g < 17; ++g)
            fewest[f.sex][g] = std::min(fewest[f.sex][g], std::max(0.0, groups[g]));
        }
        double total = 0;
        for (double v : fewest[f.sex]) total += v;
        std::array<double, 17> shares{};
        for (size_t g = 0; g < 17; ++g) shares[g] = 100 * fewest[f.sex][g] / total;
        shares = RoundedShares(shares);
        if (shares == held[f.sex][kLast].shares) {
          fewestTaken[f.sex] = true;
        } else {
          held[f.sex][kLast].shares = shares;
          projection.SetShares(f.sex, kLast, shares);
          continue;
        }
      }
      int k = std::clamp((f.year - 1951) / 5, 0, averaged[f.sex] ? kLast - 1 : kLast);
      while (k >= 0 && held[f.sex][k].shares == EvenShares(s, p, f.sex, k)) --k;
      if (k < 0) throw std::runtime_error(p.name + ": the even pattern everywhere falls below 0");
      SexMigrants& m = held[f.sex][k];
      const std::array<double, 17> even = EvenShares(s, p, f.sex, k);
      std::array<double, 17> shares{};
      for (int h = 0; h < 17; ++h) shares[h] = even[h] + 0.9 * (m.shares[h] - even[h]);
      shares = RoundedShares(shares);
      // The last steps are smaller than the shares' last decimal.
      m.shares = shares == m.shares ? even : shares;
      m.moved = true;
      projection.SetShares(f.sex, k, m.shares);
    }
  }
  return steps;
}

// Net migrants of each period by sex (in thousands) and their distribution over the age groups (percent):
// the residual of the release's populations, death rates and births (MigrantsOfPeriod, wz_models.h,
// data/README.md); `residualFile` gets the trend projections'. A model country takes its region's, scaled.
void WriteMigration(const Sources& s, const std::vector<Place>& places, const std::vector<LifeTable>& tables,
                    const std::filesystem::path& out, const std::filesystem::path& residualFile,
                    bool summary) {
  Table residual(residualFile.filename().string());
  residual.Line("Code,Sex,Period,migrants in thousands by age group 0-4 .. 75-79 and 80+");
  const auto modelShares = wzmodels::MigrationAgeShares();
  const char* byAge[2] = {"MigrationByAgeMale.csv", "MigrationByAgeFeMale.csv"};
  const char* total[2] = {"MigrationMale.csv", "MigrationFeMale.csv"};
  std::array<Table, 2> totals{Table(total[0]), Table(total[1])};
  std::array<Table, 2> ages{Table(byAge[0]), Table(byAge[1])};
  std::string header = "Code,Country,Period";
  for (int g = 0; g < 17; ++g)
    header += "," + (g == 16 ? std::string("80+") : std::to_string(5 * g) + "-" + std::to_string(5 * g + 4));
  for (int sex = 0; sex < 2; ++sex) {
    totals[sex].Line(PeriodHeader("Code,Country"));
    ages[sex].Line(header);
  }
  int standIns = 0, moved = 0;
  for (size_t i = 0; i < places.size(); ++i) {
    const Place& p = places[i];
    CountryMigration c = CountryMigrants(s, p, tables[i], modelShares);
    const int steps = KeepProjectionsAboveZero(s, p, tables[i], c.held);
    const auto& m = c.held;
    for (int sex = 0; sex < 2; ++sex)
      for (int k = 0; k < kPeriods; ++k) {
        Fields f;
        f << p.code << sex + 1 << k + 1;
        for (double x : c.own[sex][k]) f << Num(x, 4);
        residual.Line(f.Str());
      }
    for (int sex = 0; sex < 2; ++sex)
      for (int k = 0; k < kPeriods; ++k) {
        standIns += m[sex][k].model;
        moved += m[sex][k].moved;
        if (summary && (m[sex][k].model || m[sex][k].moved))
          std::cout << (m[sex][k].model ? "model age pattern" : "age pattern")
                    << (m[sex][k].moved ? ", changed: " : ": ") << p.code << " " << p.name << " "
                    << PeriodName(k + 1) << (sex == 0 ? " males " : " females ") << Num(m[sex][k].total, 3)
                    << "\n";
      }
    if (summary && steps > 0)
      std::cout << "steps to keep every projection above 0: " << p.code << " " << p.name << " " << steps
                << "\n";
    for (int sex = 0; sex < 2; ++sex) {
      Fields f;
      f << p.code << PlainName(p.name);
      for (int k = 1; k <= kPeriods; ++k) f << Num(m[sex][k - 1].total, 3);
      totals[sex].Line(f.Str());
      for (int k = 1; k <= kPeriods; ++k) {
        Fields g;
        g << p.code << PlainName(p.name) << PeriodName(k);
        for (double x : m[sex][k - 1].shares) g << Num(x, 3);
        ages[sex].Line(g.Str());
      }
    }
  }
  if (summary)
    std::cout << "periods and sexes with the model age pattern: " << standIns
              << "; changed to keep every projection above 0: " << moved << "\n";
  for (int sex = 0; sex < 2; ++sex) {
    totals[sex].Save(out);
    ages[sex].Save(out);
  }
  if (!residualFile.empty()) residual.Save(residualFile.parent_path());
}

// Age pattern of fertility: the share of each age group 15-19 .. 45-49 in the TFR, per period.
void WriteASFR(const Sources& s, const std::vector<Place>& places, const std::filesystem::path& out) {
  Table t("ASFR.csv");
  t.Line("Code,Country,Period,15-19,20-24,25-29,30-34,35-39,40-44,45-49");
  for (const Place& p : places) {
    for (int k = 1; k <= kPeriods; ++k) {
      Fields f;
      f << p.code << PlainName(p.name) << PeriodName(k);
      for (int g = 0; g < 7; ++g) {
        const std::string age = std::to_string(15 + 5 * g) + "-" + std::to_string(19 + 5 * g);
        f << Num(s.asfr.Value(p.source, PeriodName(k), "age", age) / 100, 6);
      }
      t.Line(f.Str());
    }
  }
  t.Save(out);
}

// The death rates of period 2015-2020 and the life expectancies of the same period.
wzmodels::CountryMortality Mortality(const Sources& s, int code) {
  wzmodels::CountryMortality c;
  c.e0[0] = s.e0M.Value(code, "2015-2020");
  c.e0[1] = s.e0F.Value(code, "2015-2020");
  for (int g = 0; g < wzmodels::kFitGroups; ++g) {
    const std::string age = std::to_string(wzmodels::FitGroupStart(g));
    c.mx[0][g] = s.mxM.Value(code, "2015-2020", "age", age);
    c.mx[1][g] = s.mxF.Value(code, "2015-2020", "age", age);
  }
  return c;
}

// Each place's model life-table family (0 .. 8).
std::vector<int> Families(const Sources& s, const wzmodels::ModelLifeTables& tables,
                          const std::vector<Place>& places) {
  std::vector<int> families;
  for (const Place& p : places) families.push_back(wzmodels::BestFamily(tables, Mortality(s, p.source)));
  return families;
}

void WriteLifeTableFamilies(const std::vector<Place>& places, const std::vector<int>& families,
                            const std::filesystem::path& out, bool summary) {
  Table t("lifetable08.csv");
  t.Line("Code,Country,Model life table");
  std::array<int, 9> counts{};
  for (size_t i = 0; i < places.size(); ++i) {
    const Place& p = places[i];
    const int f = families[i];
    ++counts[f];
    t.Line(std::to_string(p.code) + "," + PlainName(p.name) + "," + wzmodels::kFamilies[f].tableName);
    if (summary) std::cout << p.code << "\t" << p.name << "\t" << wzmodels::kFamilies[f].tableName << "\n";
  }
  if (summary)
    for (int f = 0; f < 9; ++f) std::cout << wzmodels::kFamilies[f].tableName << ": " << counts[f] << "\n";
  t.Save(out);
}

// The population of a sex (0, 1) at single ages 79 .. 99 and 100+ on 1 July of `year`, each five-year group
// spread evenly over its ages.
std::array<double, 22> OldAges(const Sources& s, int code, int sex, int year) {
  const Source& src = year <= 2020 ? (sex == 0 ? s.popM : s.popF) : (sex == 0 ? s.popMProj : s.popFProj);
  const auto group = [&](int g) {
    const std::string age = g == 20 ? "100+" : std::to_string(5 * g) + "-" + std::to_string(5 * g + 4);
    return src.Value(code, std::to_string(year), "age", age);
  };
  std::array<double, 22> v{};
  v[0] = group(15) / 5;
  for (int x = 80; x < 100; ++x) v[x - 79] = group(x / 5) / 5;
  v[21] = group(20);
  return v;
}

constexpr int kOwnTablePeriods = 30;  // 1950-1955 .. 2095-2100
constexpr size_t kOwnTableColumns = 10;
// Child survival's country inputs are of 2015-2020 (period 14) and describe the year 2020, which the
// program puts between 2015-2020 and 2020-2025 (period 15).
constexpr int kChildSurvivalPeriod = 14;

// The name of a country's own life table in the program folder's qm/ (files <name>.M and <name>.F).
std::string OwnLifeTableName(int code) {
  return "WPP2019_" + std::to_string(code);
}

// A place's own life table (table 10 of its simplified and trend projections; a model country's is its
// region's), per sex in the layout of the model life tables and as written (4 decimals in row 0, 7 in the
// others): 10 columns, chosen among the place's tables of the 30 periods 1950-1955 .. 2095-2100
// (wz_models.h). The periods of a trend projection, 1975-1980 .. 2050-2055, count fully, the others a
// twentieth. The periods 2015-2020 and 2020-2025 are among the columns, so that a projection has the
// country's own child mortality in 2020, the year of child survival's country inputs, or 2015-2020 alone
// where the child mortality of 2020-2025 does not fall enough from it (`missing` then names the sex).
LifeTable OwnLifeTable(const Sources& s, const Place& p, std::string& missing) {
  LifeTable table;
  for (int sex = 0; sex < 2; ++sex) {
    std::vector<wzmodels::LifeTableColumn> all;
    std::vector<double> weight;
    for (int k = 1; k <= kOwnTablePeriods; ++k) {
      const double e0 = sex == 0 ? Sources::Period(s.e0M, s.e0MProj, p.source, k)
                                 : Sources::Period(s.e0F, s.e0FProj, p.source, k);
      std::array<double, 22> old = OldAges(s, p.source, sex, 1950 + 5 * (k - 1));
      const std::array<double, 22> later = OldAges(s, p.source, sex, 1955 + 5 * (k - 1));
      for (int i = 0; i < 22; ++i) old[i] = (old[i] + later[i]) / 2;
      all.push_back(
          wzmodels::ColumnOf(wzmodels::LifeTableOf(DeathRatesOf(s, p.source, sex, k), sex), e0, old));
      weight.push_back(k >= 6 && k <= 21 ? 1.0 : 0.05);
    }
    std::vector<wzmodels::LifeTableColumn> columns;
    for (int periods = 2; periods >= 0 && columns.empty(); --periods) {
      std::vector<bool> required(all.size(), false);
      for (int i = 0; i < periods; ++i) required[static_cast<size_t>(kChildSurvivalPeriod - 1 + i)] = true;
      columns = wzmodels::ChooseColumns(all, weight, required, kOwnTableColumns);
      if (columns.empty() || periods == 2) continue;
      missing += std::string(missing.empty() ? "" : ", ") + (sex == 0 ? "males" : "females") +
                 (periods == 1 ? " without 2020-2025" : " without 2015-2020 and 2020-2025");
    }
    if (columns.empty())
      throw std::runtime_error(p.name + ": no life table whose child mortality falls from column to column");
    for (auto& c : columns)
      for (size_t j = 0; j < c.size(); ++j) c[j] = ToNumber(Num(c[j], j == 0 ? 4 : 7));
    table[static_cast<size_t>(sex)] = columns;
  }
  return table;
}

// A life table's files in the layout of the model life tables: a value per column, right-aligned in 10
// characters, 4 decimals in row 0 and 7 in the others.
void WriteLifeTable(const LifeTable& table, const std::string& name, const std::filesystem::path& out) {
  for (int sex = 0; sex < 2; ++sex) {
    const auto& columns = table[static_cast<size_t>(sex)];
    Table t(name + (sex == 0 ? ".M" : ".F"));
    for (size_t j = 0; j <= 83; ++j) {
      std::string line;
      for (size_t c = 0; c < columns.size(); ++c) {
        char buf[32];
        const auto res =
            std::to_chars(buf, buf + sizeof buf, columns[c][j], std::chars_format::fixed, j == 0 ? 4 : 7);
        const std::string v(buf, res.ptr);
        line += (c ? " " : "") + std::string(v.size() < 10 ? 10 - v.size() : 0, ' ') + v;
      }
      t.Line(line);
    }
    t.Save(out);
  }
}

// Infant feeding by two-month age group (<2 months .. 34-35 months): percent not breastfed, then percent
// mixed-fed (the first three groups only). Model countries only.
void WriteInfantFeeding(const std::vector<Place>& places, const std::filesystem::path& out) {
  Table t("InfantFeedingData.csv");
  std::string header = "Code,Country,Values";
  for (int series = 1; series <= 2; ++series)
    for (int i = 1; i <= 18; ++i) header += "," + std::string(series == 1 ? "N" : "M") + std::to_string(i);
  t.Line(header);
  for (const Place& p : places) {
    const ModelInputs* m = ModelOf(p);
    if (!m) continue;
    Fields f;
    f << p.code << PlainName(p.name) << "illustrative";
    for (int i = 1; i <= 18; ++i) {
      const double months = 2 * i - 1;  // middle of the group
      const double notBreastfed =
          m->notBreastfedFloor +
          (100 - m->notBreastfedFloor) /
              (1 + std::exp(-(months - m->breastfeedingMedian) / m->breastfeedingSpread));
      f << Num(notBreastfed, 1);
    }
    for (int i = 1; i <= 18; ++i) f << Num(i <= 3 ? m->mixedFed[i - 1] : 0, 1);
    t.Line(f.Str());
  }
  t.Save(out);
}

// Family-planning inputs of a real country: the latest national survey of married or in-union women of
// the UN Population Division's survey data (data/sources/fpemglobal) that the estimation uses and that
// gives all four of contraceptive prevalence (any, modern, traditional) and unmet need, taken at or before
// the base year and not older than kSurveyMaxAge years.
constexpr int kSurveyBaseYear = 2020;  // the release's last estimate year
constexpr int kSurveyMaxAge = 10;

struct Survey {
  int year = 0;       // the year of the middle of the field work
  double middle = 0;  // that date as a fraction of years, to order surveys of one year
  double any = 0, modern = 0, unmet = 0;
};

// Fields of a comma-separated line whose fields may be quoted ("a, b" and "" inside quotes).
std::vector<std::string> QuotedFields(std::string_view line) {
  std::vector<std::string> fields(1);
  bool quoted = false;
  for (size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (quoted) {
      if (c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
        fields.back() += '"';
        ++i;
      } else if (c == '"') {
        quoted = false;
      } else {
        fields.back() += c;
      }
    } else if (c == '"') {
      quoted = true;
    } else if (c == ',') {
      fields.emplace_back();
    } else {
      fields.back() += c;
    }
  }
  return fields;
}

// A comma-separated source with a header line: the rows as fields, and the column of a header name.
struct CsvSource {
  explicit CsvSource(const std::filesystem::path& path) : name(path.string()) {
    const std::string text = wzmodels::ReadWholeFile(name);
    const auto lines = SplitLines(text);
    if (lines.empty()) throw std::runtime_error(name + ": empty");
    header = QuotedFields(lines[0]);
    for (size_t i = 1; i < lines.size(); ++i) {
      if (lines[i].empty()) continue;
      rows.push_back(QuotedFields(lines[i]));
      if (rows.back().size() != header.size())
        throw std::runtime_error(name + ": bad line " + std::to_string(i + 1));
    }
  }
  size_t Column(const std::string& column) const {
    for (size_t i = 0; i < header.size(); ++i)
      if (header[i] == column) return i;
    throw std::runtime_error(name + ": no column " + column);
  }
  std::string name;
  std::vector<std::string> header;
  std::vector<std::vector<std::string>> rows;
};

std::map<int, Survey> LatestSurveys(const std::filesystem::path& fp) {
  const CsvSource src(fp / "data_cp_model_all_women_15-49.csv");
  const size_t code = src.Column("ISO.code"), start = src.Column("Start.year"), end = src.Column("End.year"),
               type = src.Column("Population.type"), excluded = src.Column("EXCLUDE1isyes"),
               geo = src.Column("GEO.biases..unknown.direction."), any = src.Column("Contraceptive.use.ANY"),
               modern = src.Column("Contraceptive.use.MODERN"),
               traditional = src.Column("Contraceptive.use.TRADITIONAL"), unmet = src.Column("Unmet");
  std::map<int, Survey> latest;
  for (const auto& r : src.rows) {
    if (r[type] != "MW" || r[excluded] != "0" || r[geo] != "NA") continue;
    if (r[any] == "NA" || r[modern] == "NA" || r[traditional] == "NA" || r[unmet] == "NA") continue;
    Survey s;
    s.middle = (ToNumber(r[start]) + ToNumber(r[end])) / 2;
    s.year = static_cast<int>(std::floor(s.middle));
    if (s.year > kSurveyBaseYear || s.year < kSurveyBaseYear - kSurveyMaxAge) continue;
    s.any = ToNumber(r[any]);
    s.modern = ToNumber(r[modern]);
    if (s.modern > s.any) continue;
    s.unmet = ToNumber(r[unmet]);
    const int c = static_cast<int>(ToNumber(r[code]));
    const auto it = latest.find(c);
    if (it == latest.end() || s.middle > it->second.middle) latest[c] = s;
  }
  return latest;
}

// Percent of women 15-49 in union, by country and year, from the numbers in and not in union.
class InUnion {
public:
  explicit InUnion(const std::filesystem::path& fp) : src_(fp / "number_of_women_15-49.csv") {}
  double Percent(int code, int year) const {
    const size_t flag = src_.Column("In union"), key = src_.Column("ISO code");
    const size_t col = src_.Column("MW_1549_" + std::to_string(year));
    double in = -1, out = -1;
    for (const auto& r : src_.rows) {
      if (static_cast<int>(ToNumber(r[key])) != code) continue;
      (r[flag] == "1" ? in : out) = ToNumber(r[col]);
    }
    if (in < 0 || out < 0 || in + out <= 0)
      throw std::runtime_error(src_.name + ": no women in and not in union for " + std::to_string(code));
    return 100 * in / (in + out);
  }

private:
  CsvSource src_;
};

// The model country whose illustrative values a country takes where no source has figures: model country
// A for Sub-Saharan Africa, C for Europe and Northern America, B for the rest (Latin America and the
// Caribbean, Northern Africa, Asia, Oceania).
const ModelInputs& RegionalModel(const Sources& s, const Place& p) {
  if (const ModelInputs* m = ModelOf(p)) return *m;
  const auto& row = s.locations.Row(p.source);
  return kModelCountries[wzmodels::RegionalModelIndex(row[s.locations.Column("agcode_947000")],
                                                      row[s.locations.Column("area_code")])];
}

constexpr size_t kLAM = 7;           // LAM among the prevalence fields: the program does not read it
constexpr size_t kTraditional = 10;  // the last prevalence field

// Family-planning survey values: the model countries' illustrative values, and for every country with a
// usable survey its survey year, prevalence, unmet need and percent in union. The methods add up to the
// survey's prevalence of any method (traditional methods take what modern ones leave: a few surveys give
// parts that do not add up to their total); the survey's modern prevalence is split over the modern methods
// in the proportions of the regional model country (an illustrative mix), and sterility, postpartum
// insusceptibility and abortion percent, which no source gives, are the regional model country's.
void WriteFamilyPlanning(const Sources& s, const std::filesystem::path& fp, const std::vector<Place>& places,
                         const std::filesystem::path& out) {
  const std::map<int, Survey> surveys = LatestSurveys(fp);
  const InUnion inUnion(fp);
  Table t("EasyBirrane.csv");
  t.Line(
      "Code,Country,Survey year,Sterile,Unused,Pill,IUD,Injectable,Condom,Female sterilisation,"
      "Male sterilisation,Implant,LAM,Vaginal barrier,Vaginal tablets,Traditional,Married,Consensual union,"
      "PPI,Unmet need,Abortion");
  for (const Place& p : places) {
    const ModelInputs& m = RegionalModel(s, p);
    Fields f;
    if (p.model) {
      f << p.code << PlainName(p.name) << m.surveyYear << Num(m.sterile, 1) << "0";
      for (double x : m.prevalence) f << Num(x, 1);
      f << Num(m.married, 1) << Num(m.consensual, 1) << Num(m.ppi, 1) << Num(m.unmetNeed, 1)
        << Num(m.abortion, 1);
    } else {
      const auto it = surveys.find(p.code);
      if (it == surveys.end()) continue;
      const Survey& sv = it->second;
      double modernMix = 0;
      for (size_t i = 0; i < kTraditional; ++i)
        if (i != kLAM) modernMix += m.prevalence[i];
      f << p.code << PlainName(p.name) << sv.year << Num(m.sterile, 1) << "0";
      for (size_t i = 0; i < kTraditional; ++i)
        f << Num(i == kLAM ? 0 : sv.modern * m.prevalence[i] / modernMix, 2);
      f << Num(sv.any - sv.modern, 2) << Num(inUnion.Percent(p.code, sv.year), 2) << "0" << Num(m.ppi, 1)
        << Num(sv.unmet, 2) << Num(m.abortion, 1);
    }
    t.Line(f.Str());
  }
  t.Save(out);
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  bool summary = false;
  std::filesystem::path lifeTables, residualFile;
  for (size_t i = 2; i < args.size(); ++i) {
    if (args[i] == "--summary") {
      summary = true;
    } else if (args[i] == "--life-tables" && i + 1 < args.size()) {
      lifeTables = args[++i];
    } else if (args[i] == "--residual-migrants" && i + 1 < args.size()) {
      residualFile = args[++i];
    } else {
      args.clear();
    }
  }
  if (args.size() < 2) {
    std::cerr << "usage: wz_tables <sources folder> <output folder> [--life-tables <folder>] "
                 "[--residual-migrants <file>] [--summary]\n";
    return 2;
  }
  try {
    const std::filesystem::path sources = args[0];
    const std::filesystem::path out = args[1];
    std::filesystem::create_directories(out);
    const Sources s(sources / "wpp2019");
    const wzmodels::ModelLifeTables tables(
        (sources / "model-life-tables" / "model_life_tables_single_age.csv").string());
    const std::vector<Place> places = Places(s);
    const std::vector<int> families = Families(s, tables, places);
    std::vector<LifeTable> own;
    for (const Place& p : places) {
      std::string missing;
      own.push_back(OwnLifeTable(s, p, missing));
      if (summary && !missing.empty())
        std::cout << "own life table, " << missing << ": " << p.code << " " << p.name << "\n";
    }
    WriteCountryList(places, out);
    WritePopulation(s, places, out);
    WriteTFRAndLE(s, places, out);
    WriteSexRatio(s, places, out);
    WriteMigration(s, places, own, out, residualFile, summary);
    WriteASFR(s, places, out);
    WriteLifeTableFamilies(places, families, out, summary);
    WriteInfantFeeding(places, out);
    WriteFamilyPlanning(s, sources / "fpemglobal", places, out);
    if (!lifeTables.empty())
      for (size_t i = 0; i < places.size(); ++i)
        WriteLifeTable(own[i], OwnLifeTableName(places[i].code), lifeTables);
  } catch (const std::exception& e) {
    std::cerr << "wz_tables: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
