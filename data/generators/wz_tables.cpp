// Generates the simplified-projection country tables that ship in the program folder's wz/ folder from
// the United Nations' World Population Prospects 2019 (data/sources/wpp2019), the UN Population Division's
// family-planning survey data (data/sources/fpemglobal) and the published model life tables
// (data/sources/model-life-tables). data/README.md describes every table, its source and the
// models used where the release has no figures (migrants by sex and age, the life-table family).
//
//   wz_tables <sources folder> <output folder>              writes the 14 tables into the output folder
//   wz_tables <sources folder> <output folder> --summary    also prints each country's life-table family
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

// Net migrants of each period in thousands, half of them men and half women (the release has both sexes
// only), and their age distribution from the model migration schedule, the same in every period.
void WriteMigration(const Sources& s, const std::vector<Place>& places, const std::filesystem::path& out) {
  const auto shares = wzmodels::MigrationAgeShares();
  // Rounded to 3 decimals, the largest group taking the remainder so that each line adds up to 100.
  std::array<std::string, 17> shareText;
  {
    std::array<double, 17> rounded{};
    double sum = 0;
    size_t largest = 0;
    for (size_t g = 0; g < 17; ++g) {
      rounded[g] = std::round(shares[g] * 1000) / 1000;
      sum += rounded[g];
      if (shares[g] > shares[largest]) largest = g;
    }
    rounded[largest] += 100 - sum;
    for (size_t g = 0; g < 17; ++g) shareText[g] = Num(rounded[g], 3);
  }
  const char* byAge[2] = {"MigrationByAgeMale.csv", "MigrationByAgeFeMale.csv"};
  const char* total[2] = {"MigrationMale.csv", "MigrationFeMale.csv"};
  for (int sex = 0; sex < 2; ++sex) {
    Table t(total[sex]);
    t.Line(PeriodHeader("Code,Country"));
    Table a(byAge[sex]);
    std::string header = "Code,Country,Period";
    for (int g = 0; g < 17; ++g)
      header +=
          "," + (g == 16 ? std::string("80+") : std::to_string(5 * g) + "-" + std::to_string(5 * g + 4));
    a.Line(header);
    for (const Place& p : places) {
      Fields f;
      f << p.code << PlainName(p.name);
      for (int k = 1; k <= kPeriods; ++k)
        f << Num(s.migration.Value(p.source, PeriodName(k)) * p.scale / 2, 3);
      t.Line(f.Str());
      for (int k = 1; k <= kPeriods; ++k) {
        Fields g;
        g << p.code << PlainName(p.name) << PeriodName(k);
        for (const std::string& x : shareText) g << x;
        a.Line(g.Str());
      }
    }
    t.Save(out);
    a.Save(out);
  }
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

void WriteLifeTableFamilies(const Sources& s, const wzmodels::ModelLifeTables& tables,
                            const std::vector<Place>& places, const std::filesystem::path& out,
                            bool summary) {
  Table t("lifetable08.csv");
  t.Line("Code,Country,Model life table");
  std::array<int, 9> counts{};
  for (const Place& p : places) {
    const int f = wzmodels::BestFamily(tables, Mortality(s, p.source));
    ++counts[f];
    t.Line(std::to_string(p.code) + "," + PlainName(p.name) + "," + wzmodels::kFamilies[f].tableName);
    if (summary) std::cout << p.code << "\t" << p.name << "\t" << wzmodels::kFamilies[f].tableName << "\n";
  }
  if (summary)
    for (int f = 0; f < 9; ++f) std::cout << wzmodels::kFamilies[f].tableName << ": " << counts[f] << "\n";
  t.Save(out);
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
  if (argc < 3 || argc > 4 || (argc == 4 && std::string(argv[3]) != "--summary")) {
    std::cerr << "usage: wz_tables <sources folder> <output folder> [--summary]\n";
    return 2;
  }
  try {
    const std::filesystem::path sources = argv[1];
    const std::filesystem::path out = argv[2];
    std::filesystem::create_directories(out);
    const Sources s(sources / "wpp2019");
    const wzmodels::ModelLifeTables tables(
        (sources / "model-life-tables" / "model_life_tables_single_age.csv").string());
    const std::vector<Place> places = Places(s);
    WriteCountryList(places, out);
    WritePopulation(s, places, out);
    WriteTFRAndLE(s, places, out);
    WriteSexRatio(s, places, out);
    WriteMigration(s, places, out);
    WriteASFR(s, places, out);
    WriteLifeTableFamilies(s, tables, places, out, argc == 4);
    WriteInfantFeeding(places, out);
    WriteFamilyPlanning(s, sources / "fpemglobal", places, out);
  } catch (const std::exception& e) {
    std::cerr << "wz_tables: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
