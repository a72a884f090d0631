#pragma once
// Test support for the simplified projection: small country tables in the temporary program folder's wz/,
// whose values tell where they came from, model life tables in qm/, and a demography slot over the shared
// years. Every dialog must be expected: a surprise fails the test.
//
// Countries: 10 "Alpha" and 20 "Beta, Republic of" (quoted in the list) in every table; 30 "charlie" only
// in the list. Values (country c, variant v 1..3, period k 1..20, sex s 1..2):
//   TFR            c/10 + v + k/10                 LE male 40 + c/10 + v + k, female 4 more
//   sex ratio      1 + k/100 + c/1000 (males per female)
//   net migrants   country 10: men 10, women -4 (thousands per period); country 20: none
//   migrant ages   group g: g + s/10 + k/100
//   ASFR           country 10: the shares kAsfrShares x (1 + k/100); country 20: all zero
//   population     persons of group g 1..16 at date d (1950, 1955, .., 2050 = 1..21): 1000 g + 100 s +
//                  1.25 (d - 1), women 1 more; each of 80-84 .. 100+: s persons; the total field 999999
//   life table     country 10 "UN General"; country 20 "Mystery family" (not a family the program knows)
//   infant feeding country 10: series 1 group i: i + 0.5, series 2: 2 i; country 20: no line
// The model life tables "UNGen" (10 columns) and "CDWest" (13 columns) follow the engine tests' mortality
// law, except that every column's infant and child probabilities of dying are 0.060 / 0.080 for men and 0.050
// / 0.070 for women.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/presenters.h"
#include "framework/settings.h"
#include "modules/demography/engine/qm_accessors.h"
#include "modules/demography/engine/qm_slots.h"
#include "modules/demography/engine/tests/engine_fixture.h"
#include "modules/demography/engine/tests/qm_test_fixture.h"
#include "modules/demography/simplified/tarnquil_tables.h"
#include "platform/core/number_text.h"

namespace tarnquiltest {

inline std::string T(int n) {
  return "#" + std::to_string(n);
}

inline double TfrValue(int c, int v, int k) {
  return c / 10.0 + v + k / 10.0;
}
inline double LeValue(int c, int v, int s, int k) {
  return 40 + c / 10.0 + v + k + (s == 2 ? 4 : 0);
}
inline double SexRatioValue(int c, int k) {
  return 1 + k / 100.0 + c / 1000.0;
}
inline double MigrantAgeValue(int g, int s, int k) {
  return g + s / 10.0 + k / 100.0;
}
constexpr double kAsfrShares[7] = {0.1, 0.2, 0.25, 0.2, 0.15, 0.07, 0.03};
inline double PopPersons(int s, int g, int d) {
  return 1000.0 * g + 100.0 * s + 1.25 * (d - 1) + (s == 2 ? 1 : 0);
}

inline std::string N(double v) {
  return plat::FormatShortest(v);
}

inline std::string PeriodValues(const std::function<double(int k)>& value) {
  std::string s;
  for (int k = 1; k <= 20; ++k) s += "," + N(value(k));
  return s;
}

inline std::string FixturePopulation(std::initializer_list<int> codes) {
  std::string text = "Code,Country,Year,Sex,Total,groups\r\n";
  for (int c : codes)
    for (int d = 1; d <= 21; ++d)
      for (int s = 1; s <= 2; ++s) {
        text +=
            std::to_string(c) + ",Name," + std::to_string(1945 + 5 * d) + "," + std::to_string(s) + ",999999";
        for (int g = 1; g <= 16; ++g) text += "," + N(PopPersons(s, g, d) / 1000);
        for (int i = 0; i < 5; ++i) text += "," + N(s / 1000.0);
        text += "\r\n";
      }
  return text;
}

inline std::map<std::string, std::string> FixtureTables() {
  std::map<std::string, std::string> files;
  for (int v = 1; v <= 3; ++v) {
    std::string text = "Code,Country,Indicator,periods\r\n";
    for (int c : {10, 20}) {
      text +=
          std::to_string(c) + ",Name,26" + PeriodValues([&](int k) { return TfrValue(c, v, k); }) + "\r\n";
      for (int s = 1; s <= 2; ++s)
        text += std::to_string(c) + ",Name," + std::to_string(26 + s) +
                PeriodValues([&](int k) { return LeValue(c, v, s, k); }) + "\r\n";
    }
    files[WZ_VariantFiles[v - 1]] = text;
  }
  {
    std::string text = "Code,Country,periods\r\n";
    for (int c : {10, 20})
      text += std::to_string(c) + ",Name" + PeriodValues([&](int k) { return SexRatioValue(c, k); }) + "\r\n";
    files[WZ_SexRatioFile] = text;
  }
  for (int s = 1; s <= 2; ++s) {
    std::string text = "Code,Country,periods\r\n";
    text += "10,Alpha" + PeriodValues([&](int) { return s == 1 ? 10.0 : -4.0; }) + "\r\n";
    text += "20,Beta" + PeriodValues([](int) { return 0.0; }) + "\r\n";
    files[WZ_MigrationFiles[s - 1]] = text;
    std::string byAge = "Code,Country,Period,groups\r\n";
    for (int c : {10, 20})
      for (int k = 1; k <= 20; ++k) {
        byAge += std::to_string(c) + ",Name,P" + std::to_string(k);
        for (int g = 1; g <= 17; ++g) byAge += "," + N(MigrantAgeValue(g, s, k));
        byAge += "\r\n";
      }
    files[WZ_MigrationByAgeFiles[s - 1]] = byAge;
  }
  {
    std::string text = "Code,Country,Period,15-19,20-24,25-29,30-34,35-39,40-44,45-49\r\n";
    for (int c : {10, 20})
      for (int k = 1; k <= 20; ++k) {
        text += std::to_string(c) + ",Name,P" + std::to_string(k);
        for (double share : kAsfrShares) text += "," + N(c == 10 ? share * (1 + k / 100.0) : 0.0);
        text += "\r\n";
      }
    files[WZ_ASFRFile] = text;
  }
  files[WZ_PopulationFile] = FixturePopulation({10, 20});
  files[WZ_LifeTableFile] = "Code,Country,Family\r\n10,Alpha,UN General\r\n20,Beta,Mystery family\r\n";
  {
    std::string text = "Code,Country,Values,N1..N18,M1..M18\r\n10,Alpha,x";
    for (int i = 1; i <= 18; ++i) text += "," + N(i + 0.5);
    for (int i = 1; i <= 18; ++i) text += "," + N(2.0 * i);
    files[WZ_InfantFeedingFile] = text + "\r\n";
  }
  files[WZ_CountryListFile] = "Code,Country\r\n10,Alpha\r\n20,\"Beta, Republic of\"\r\n30,charlie\r\n";
  return files;
}

inline std::map<std::string, std::string> FixtureLifeTables() {
  std::map<std::string, std::string> files;
  for (const auto& [base, columns] : {std::pair<const char*, int>{"UNGen", 10}, {"CDWest", 13}}) {
    for (int sex = 1; sex <= 2; ++sex) {
      std::vector<std::vector<double>> cols;
      for (int c = 1; c <= columns; ++c) cols.push_back(enginetest::LawColumn(enginetest::LawLevel(c, sex)));
      const std::string text = enginetest::LifeTableText(columns, [&](int c, int r) {
        if (r == 82) return sex == 1 ? 0.060 : 0.050;
        if (r == 83) return sex == 1 ? 0.080 : 0.070;
        return cols[c - 1][r];
      });
      files[std::string(base) + (sex == 1 ? ".M" : ".F")] = text;
    }
  }
  return files;
}

class TarnquilTest : public qmtest::QMEngineTest {
protected:
  void SetUp() override {
    QMEngineTest::SetUp();
    scoped_.reset();
    presenter_ = std::make_unique<GB_TScriptedPresenter>([](const std::string& s) { ADD_FAILURE() << s; });
    scoped_ = std::make_unique<GB_TScopedPresenter>(*presenter_);
    WriteAllTables();
    WriteLifeTables();
  }

  std::string WriteWz(const std::string& name, const std::string& text) {
    return folders_->Root().WriteFile("program/wz/" + name, text);
  }
  void RemoveWz(const std::string& name) { std::filesystem::remove(ProgramDir() + "wz/" + name); }
  std::string WzPath(const std::string& name) { return ProgramDir() + "wz/" + name; }

  void WriteAllTables() {
    for (const auto& [name, text] : FixtureTables()) WriteWz(name, text);
  }

  static std::string PopulationText(std::initializer_list<int> codes) { return FixturePopulation(codes); }

  void WriteLifeTables() {
    for (const auto& [name, text] : FixtureLifeTables()) WriteQM(name, text);
  }

  // Every model life table and the own table "Custom" with the life expectancies low .. high in row 0, the
  // range a calculation accepts (nothing else is read for it).
  void WriteLifeTableRange(double low, double high) {
    for (const char* base :
         {"CDWest", "CDNorth", "CDEast", "CDSouth", "UNGen", "UNLa", "UNChile", "UNSA", "UNEA", "Custom"}) {
      const int columns = std::string(base).rfind("CD", 0) == 0 ? 13 : 10;
      std::string row;
      for (int c = 0; c < columns; ++c) row += N(low + (high - low) * c / (columns - 1)) + " ";
      for (const char* ext : {".M", ".F"}) WriteQM(std::string(base) + ext, row + "\n");
    }
  }

  // A demography slot p over the shared years first..final, set up from country `code` with the variants.
  void MakeSlot(int p, int first, int final, int code, int tfrProj = 2, int leProj = 2) {
    SetGBFirstYear(first);
    SetGBFinalYear(final);
    ASSERT_TRUE(CreateQMData(p));
    SetQMYears(p, first, final, "");
    SetQMTarnquilData(p, GB_TTarnquilData{code, tfrProj, leProj, true});
  }
};

}  // namespace tarnquiltest
