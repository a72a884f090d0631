#pragma once
// Values of the World Population Prospects 2019 tables kept in the source tree (data/sources/wpp2019), for
// tests that compare projections built from the shipped country tables with the release they come from.
// For test programs: they define HALVORIN_SOURCE_DIR.

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "testsupport/test_env.h"

namespace testsupport {

// The value of `column` in the row of location `code` (and of `age`, the table's third column, when given)
// of the tab-separated table `file`.
inline double WppValue(const std::string& file, int code, const std::string& column,
                       const std::string& age = {}) {
  std::istringstream in(ReadFileBytes(std::string(HALVORIN_SOURCE_DIR) + "/data/sources/wpp2019/" + file));
  std::string line;
  std::getline(in, line);
  std::vector<std::string> header;
  {
    std::istringstream h(line);
    for (std::string f; std::getline(h, f, '\t');) header.push_back(f);
  }
  while (std::getline(in, line)) {
    std::vector<std::string> f;
    std::istringstream l(line);
    for (std::string x; std::getline(l, x, '\t');) f.push_back(x);
    if (f.empty() || std::stoi(f[0]) != code) continue;
    if (!age.empty() && (f.size() < 3 || f[2] != age)) continue;
    for (size_t i = 0; i < header.size() && i < f.size(); ++i)
      if (header[i] == column) return std::stod(f[i]);
  }
  ADD_FAILURE() << file << " has no " << code << " " << column << " " << age;
  return 0;
}

// Population of both sexes on 1 July of `year` (a multiple of 5), in thousands: the estimates up to 2020, the
// medium variant after.
inline double WppPopulation(int code, int year) {
  double total = 0;
  for (const char* sex : {"M", "F"}) {
    const std::string file = std::string("pop") + sex + (year <= 2020 ? ".txt" : "projMed.txt");
    for (int g = 0; g <= 20; ++g)
      total += WppValue(file, code, std::to_string(year),
                        g == 20 ? "100+" : std::to_string(5 * g) + "-" + std::to_string(5 * g + 4));
  }
  return total;
}

// Population of every location by sex (0 men, 1 women) and five-year age group 0-4 .. 95-99, 100+ (index
// 0..20) on 1 July of every fifth year 1950 .. 2100, in thousands (the estimates up to 2020, the medium
// variant after), read once: (code, year) -> [sex][group].
using WppAgeGroups = std::array<std::array<double, 21>, 2>;
inline const std::map<std::pair<int, int>, WppAgeGroups>& WppPopulationsByAge() {
  static const std::map<std::pair<int, int>, WppAgeGroups> populations = [] {
    std::map<std::pair<int, int>, WppAgeGroups> t;
    for (const char* file : {"popM.txt", "popF.txt", "popMprojMed.txt", "popFprojMed.txt"}) {
      const size_t sex = file[3] == 'M' ? 0 : 1;
      std::istringstream in(
          ReadFileBytes(std::string(HALVORIN_SOURCE_DIR) + "/data/sources/wpp2019/" + file));
      std::string line;
      std::getline(in, line);
      std::vector<int> years;  // of the columns from the fourth on
      {
        std::istringstream h(line);
        int column = 0;
        for (std::string f; std::getline(h, f, '\t'); ++column)
          if (column >= 3) years.push_back(std::stoi(f));
      }
      while (std::getline(in, line)) {
        std::istringstream l(line);
        std::string f;
        std::getline(l, f, '\t');
        if (f.empty()) continue;
        const int code = std::stoi(f);
        std::getline(l, f, '\t');  // name
        std::getline(l, f, '\t');  // age: "0-4" .. "95-99", "100+"
        const size_t group = static_cast<size_t>(std::stoi(f) / 5);
        for (int year : years) {
          std::getline(l, f, '\t');
          t[{code, year}][sex][group] = std::stod(f);
        }
      }
    }
    return t;
  }();
  return populations;
}

// Population of both sexes of every location on 1 July of every fifth year 1950 .. 2100, in thousands (the
// estimates up to 2020, the medium variant after), read once: (code, year) -> total.
inline const std::map<std::pair<int, int>, double>& WppPopulations() {
  static const std::map<std::pair<int, int>, double> totals = [] {
    std::map<std::pair<int, int>, double> t;
    for (const auto& [key, groups] : WppPopulationsByAge())
      for (const auto& sex : groups)
        for (double v : sex) t[key] += v;
    return t;
  }();
  return totals;
}

}  // namespace testsupport
