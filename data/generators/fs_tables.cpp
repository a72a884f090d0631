// Generates the fiscal-space country databases of the program folder's FS/ folder (see data/README.md)
// from the World Bank's World Development Indicators kept in data/sources/wdi-economy/:
//   GDPDB.csv                 GDP in US$ millions of the years 2019..2024 at constant prices (the latest
//                             year's current US$ carried by real growth), one country a line
//   EconomicIndicatorDB.csv   the country's latest value (2015 or later) of fourteen economic and
//                             health-financing series, external aid (field 21) and private health
//                             spending (field 22) in percent of GDP, one country a line
// Countries: every country (location type 4) of the simplified projection's release that the World Bank
// data cover, by the UN's numeric code, and the three model countries 2001..2003 with illustrative values.
//
// Usage: fs_tables SOURCES_FOLDER OUTPUT_FOLDER

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "write_table.h"

namespace fs = std::filesystem;

namespace {

constexpr int kGDPFirstYear = 2019;
constexpr int kGDPYears = 6;
constexpr int kLatestFrom = 2015;

std::vector<std::string> Split(const std::string& line, char delim) {
  std::vector<std::string> fields;
  std::string f;
  for (char c : line) {
    if (c == delim) {
      fields.push_back(f);
      f.clear();
    } else if (c != '\r') {
      f += c;
    }
  }
  fields.push_back(f);
  return fields;
}

std::vector<std::string> Lines(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path.string());
  std::vector<std::string> lines;
  for (std::string l; std::getline(in, l);) lines.push_back(l);
  return lines;
}

// One series: value by economy code and year.
using TSeries = std::map<std::string, std::map<int, double>>;

TSeries ReadSeries(const fs::path& folder, const std::string& name) {
  TSeries s;
  const std::vector<std::string> lines = Lines(folder / (name + ".csv"));
  for (size_t i = 1; i < lines.size(); ++i) {
    const std::vector<std::string> f = Split(lines[i], ',');
    if (f.size() < 3 || f[2].empty()) continue;
    s[f[0]][std::stoi(f[1])] = std::stod(f[2]);
  }
  return s;
}

std::optional<double> At(const TSeries& s, const std::string& economy, int year) {
  const auto e = s.find(economy);
  if (e == s.end()) return std::nullopt;
  const auto v = e->second.find(year);
  if (v == e->second.end()) return std::nullopt;
  return v->second;
}

// The latest value from kLatestFrom on.
std::optional<double> Latest(const TSeries& s, const std::string& economy) {
  const auto e = s.find(economy);
  if (e == s.end() || e->second.empty()) return std::nullopt;
  const auto last = e->second.rbegin();
  if (last->first < kLatestFrom) return std::nullopt;
  return last->second;
}

// GDP of the years kGDPFirstYear.. in US$ at the prices of one year: the current-US$ GDP of the latest
// year that has both series, carried to the other years by the constant-price series (real growth). The
// program continues the growth of the last data year: in current US$ that is the exchange rate's swing as
// much as the economy's (Kenya's fell 6.1 % in 2023 while it grew 5.7 % in real terms, and its default path
// fell to less than half by 2035). Where no constant-price figure falls into these years, current US$.
std::vector<std::optional<double>> GDPRow(const TSeries& current, const TSeries& constant, const std::string& e,
                                          int years) {
  std::vector<std::optional<double>> row(static_cast<size_t>(years));
  const auto k = constant.find(e);
  std::optional<int> base;
  if (k != constant.end())
    for (auto y = k->second.rbegin(); y != k->second.rend() && !base; ++y)
      if (At(current, e, y->first) && y->second > 0) base = y->first;
  bool real = false;
  for (int i = 0; i < years && base; ++i)
    if (const auto v = At(constant, e, kGDPFirstYear + i)) {
      row[static_cast<size_t>(i)] = *At(current, e, *base) * (*v / k->second.at(*base));
      real = true;
    }
  if (!real)
    for (int i = 0; i < years; ++i) row[static_cast<size_t>(i)] = At(current, e, kGDPFirstYear + i);
  return row;
}

std::string Num(std::optional<double> v, int decimals, double scale = 1.0) {
  if (!v) return "";
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, *v * scale);
  return buf;
}

std::string Name(std::string n) {
  std::string out;
  for (char c : n)
    if (c != ',' && c != '"') out += c;
  return out;
}

struct TCountry {
  int code;
  std::string name, economy;  // economy: the World Bank's code (lower-case alpha-3)
};

// The release's countries with the World Bank code of the same numeric code.
std::vector<TCountry> Countries(const fs::path& sources) {
  std::map<int, std::string> economyOf;
  const std::vector<std::string> geo = Lines(sources / "wdi-systema-globalis" / "geo_codes.csv");
  for (size_t i = 1; i < geo.size(); ++i) {
    const std::vector<std::string> f = Split(geo[i], ',');
    if (f.size() >= 3 && !f[2].empty()) economyOf[std::stoi(f[2])] = f[0];
  }
  std::vector<TCountry> countries;
  const std::vector<std::string> loc = Lines(sources / "wpp2019" / "UNlocations.txt");
  for (size_t i = 1; i < loc.size(); ++i) {
    const std::vector<std::string> f = Split(loc[i], '\t');
    if (f.size() < 7 || f[6] != "4") continue;
    const int code = std::stoi(f[1]);
    const auto e = economyOf.find(code);
    if (e != economyOf.end()) countries.push_back({code, Name(f[0]), e->second});
  }
  return countries;
}

// The model countries' illustrative figures.
struct TModel {
  int code;
  const char* name;
  double gdp2018, growth;  // US$ millions, percent a year
  double fields[12];       // fields 5..16 of the indicator database
};
const TModel kModels[] = {
    {2001,
     "Model country A (high fertility)",
     15000,
     5.0,
     {13500, 5.0, 8.0, 1500, 1500, 15, 20, 5.5, 1.6, 25, 6.0, 45}},
    {2002,
     "Model country B (medium fertility)",
     80000,
     3.0,
     {76000, 3.0, 5.0, 4.0, 8000, 22, 25, 7.0, 3.8, 2, 10.5, 30}},
    {2003,
     "Model country C (low fertility)",
     350000,
     1.5,
     {345000, 1.5, 2.0, 1.0, 35000, 38, 40, 9.5, 6.9, 0, 14.0, 18}},
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: fs_tables SOURCES_FOLDER OUTPUT_FOLDER\n";
    return 2;
  }
  try {
    const fs::path sources = argv[1];
    const fs::path out = argv[2];
    fs::create_directories(out);
    const fs::path wdi = sources / "wdi-economy";
    const std::vector<TCountry> countries = Countries(sources);
    // Fields 4..16 of the indicator database in order.
    const char* const kSeries[] = {"ny_gdp_mktp_cd",    "ny_gdp_mktp_kd",    "ny_gdp_mktp_kd_zg",
                                   "ny_gdp_defl_kd_zg", "pa_nus_fcrf",       "ny_gdp_pcap_cd",
                                   "gc_rev_xgrt_gd_zs", "gc_xpn_totl_gd_zs", "sh_xpd_chex_gd_zs",
                                   "sh_xpd_ghed_gd_zs", "sh_xpd_ehex_ch_zs", "sh_xpd_ghed_ge_zs",
                                   "sh_xpd_oopc_ch_zs"};
    std::vector<TSeries> series;
    for (const char* s : kSeries) series.push_back(ReadSeries(wdi, s));
    const TSeries& gdp = series[0];
    const TSeries& gdpConstant = series[1];
    const TSeries& che = series[8];
    const TSeries& ghed = series[9];
    const TSeries& ehex = series[10];

    std::ostringstream g;
    g << "Fiscal space: GDP by country\r\n"
      << "Source: World Bank, World Development Indicators (CC BY 4.0), series NY.GDP.MKTP.CD and NY.GDP.MKTP.KD\r\n"
      << "GDP in US$ millions at constant prices: the current-US$ GDP of the country's latest year with both "
         "series, carried to the other years by real growth (current US$ where no constant-price figure falls "
         "into these years); an empty cell: no figure for that year\r\n"
      << "Countries 2001 to 2003 are the model countries of the simplified projection: illustrative\r\n";
    for (int i = 5; i <= 11; ++i) g << "\r\n";
    g << "Code,Country,ISO";
    for (int k = 0; k < kGDPYears; ++k) g << ',' << kGDPFirstYear + k;
    g << "\r\n";
    for (const TCountry& c : countries) {
      g << c.code << ',' << c.name << ',' << c.economy;
      for (const auto& v : GDPRow(gdp, gdpConstant, c.economy, kGDPYears)) g << ',' << Num(v, 1, 1e-6);
      g << "\r\n";
    }
    for (const TModel& m : kModels) {
      g << m.code << ',' << m.name << ",";
      double v = m.gdp2018;
      for (int k = 0; k < kGDPYears; ++k, v *= 1 + m.growth / 100) g << ',' << Num(v, 1);
      g << "\r\n";
    }
    WriteTableFile(out / "GDPDB.csv", g.str());

    std::ostringstream e;
    e << "Fiscal space: economic and health-financing indicators by country\r\n"
      << "Source: World Bank, World Development Indicators (CC BY 4.0)\r\n"
      << "Each value is the latest year the series has for the country, " << kLatestFrom
      << " or later; an empty cell: none\r\n"
      << "Countries 2001 to 2003 are the model countries of the simplified projection: illustrative\r\n";
    for (int i = 5; i <= 13; ++i) e << "\r\n";
    e << "Code,Country,ISO,GDP current US$ millions,GDP constant 2015 US$ millions,GDP growth %,"
         "GDP deflator inflation %,Exchange rate LCU per US$,GDP per capita current US$,"
         "Revenue excluding grants % of GDP,Expense % of GDP,Current health expenditure % of GDP,"
         "Government health expenditure % of GDP,External health expenditure % of current health "
         "expenditure,Government health expenditure % of government expenditure,Out-of-pocket % of current "
         "health expenditure,,,,,External health expenditure % of GDP,Private health expenditure % of GDP\r\n";
    for (const TCountry& c : countries) {
      e << c.code << ',' << c.name << ',' << c.economy;
      for (size_t k = 0; k < series.size(); ++k) {
        const double scale = k < 2 ? 1e-6 : 1.0;
        e << ',' << Num(Latest(series[k], c.economy), k < 2 ? 1 : 3, scale);
      }
      e << ",,,,";
      // External aid in percent of GDP: the external share of current health expenditure times current
      // health expenditure in percent of GDP, of the latest year both have.
      std::optional<double> aid;
      const auto ex = ehex.find(c.economy);
      if (ex != ehex.end())
        for (auto y = ex->second.rbegin(); y != ex->second.rend() && y->first >= kLatestFrom && !aid; ++y)
          if (const auto ch = At(che, c.economy, y->first)) aid = y->second * *ch / 100;
      e << ',' << Num(aid, 3);
      // Private health expenditure in percent of GDP: current health expenditure less the government's and
      // the external part, of the latest year all three have (never below 0).
      std::optional<double> priv;
      const auto ch = che.find(c.economy);
      if (ch != che.end())
        for (auto y = ch->second.rbegin(); y != ch->second.rend() && y->first >= kLatestFrom && !priv; ++y) {
          const auto gov = At(ghed, c.economy, y->first);
          const auto ext = At(ehex, c.economy, y->first);
          if (gov && ext) priv = std::max(0.0, y->second - *gov - *ext * y->second / 100);
        }
      e << ',' << Num(priv, 3) << "\r\n";
    }
    for (const TModel& m : kModels) {
      double latest = m.gdp2018;
      for (int k = 1; k < kGDPYears; ++k) latest *= 1 + m.growth / 100;
      e << m.code << ',' << m.name << ",," << Num(latest, 1);
      for (double f : m.fields) e << ',' << Num(f, 3);
      // External aid and private spending in percent of GDP, as for the countries.
      const double aid = m.fields[9] * m.fields[7] / 100;
      e << ",,,,," << Num(aid, 3) << ',' << Num(std::max(0.0, m.fields[7] - m.fields[8] - aid), 3) << "\r\n";
    }
    WriteTableFile(out / "EconomicIndicatorDB.csv", e.str());
    std::cout << countries.size() << " countries\n";
  } catch (const std::exception& ex) {
    std::cerr << "fs_tables: " << ex.what() << '\n';
    return 1;
  }
  return 0;
}
