// Writes the uncertainty analysis's pattern files of the program folder's UA/ folder (see data/README.md):
//   UAProgressionPatterns.csv  14 adult progression patterns by overall median time from infection to AIDS
//                              death without treatment (6.5, 7.0 ... 13.0 years), for the two stages
//   UAAgePatterns.csv          age patterns of new adult infections (shares), sets of 14, 17 and 3 patterns
// Model values built from the same models as the demography's shipped patterns; not estimates.
//
// Usage: ua_patterns OUTDIR

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>

#include "incidence_age_ratios.h"
#include "write_table.h"

namespace {

std::string Fixed(double v, int decimals) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
  return buf;
}

double WeibullCdf(double t, double median, double shape) {
  return t <= 0 ? 0 : 1.0 - std::exp(-std::log(2.0) * std::pow(t / median, shape));
}

// A pattern with overall median m splits it into the time from infection to need for treatment (70%,
// Weibull shape 2.0) and from need to death without treatment (30%, shape 1.3): m = 10.4 gives the 7.3 and
// 3.1 years of the demography's standard progression.
constexpr double kToNeedShare = 0.7, kToNeedShape = 2.0, kToDeathShape = 1.3;

std::string Progression() {
  std::string text = "Uncertainty analysis progression patterns (model values)\r\n";
  text += "Median,Stage";
  for (int t = 1; t <= 30; ++t) text += ",Year " + std::to_string(t);
  text += "\r\n";
  for (int stage = 1; stage <= 2; ++stage) {
    if (stage == 2) text += "Need for treatment to death without treatment\r\n";
    for (int r = 1; r <= 14; ++r) {
      const double m = 6.5 + 0.5 * (r - 1);
      const double median = stage == 1 ? kToNeedShare * m : (1 - kToNeedShare) * m;
      const double shape = stage == 1 ? kToNeedShape : kToDeathShape;
      text += Fixed(m, 1) + (stage == 1 ? ",Infection to need" : ",Need to death");
      for (int t = 1; t <= 30; ++t) text += "," + Fixed(WeibullCdf(t, median, shape), 6);
      text += "\r\n";
    }
  }
  return text;
}

// Set 0, 1 and 2 start from the incidence age ratios of the demography's three epidemic patterns. Pattern a
// of n tilts the set's ratios towards younger (first) or older (last) ages by exp(k (g - 25-29)), k from
// -0.15 to 0.15. The run puts a pattern in place of the projection's own age distribution of new infections,
// which the projection reads as the share of a year's new adult infections in each age group: so the file
// holds shares, the tilted ratios of 15-19 .. 65-69 normalised to add up to 1, of which the groups 15-19 ..
// 60-64 are written (65-69 keeps the projection's own share, as small as the one left out).
std::string AgePatterns() {
  const int counts[3] = {14, 17, 3};
  std::string text = "Uncertainty analysis age patterns of new infections (model values)\r\n";
  text += "Pattern,15-19,20-24,25-29,30-34,35-39,40-44,45-49,50-54,55-59,60-64\r\n";
  for (int set = 0; set < 3; ++set)
    for (int sex : {1, 0}) {
      text += std::string("Set ") + std::to_string(set) + (sex == 1 ? " female" : " male") + "\r\n";
      for (int a = 1; a <= counts[set]; ++a) {
        const double k = counts[set] == 1 ? 0 : -0.15 + 0.30 * (a - 1) / (counts[set] - 1);
        double tilted[kIncidenceAgeGroups], sum = 0;
        for (int g = 0; g < kIncidenceAgeGroups; ++g)
          sum += tilted[g] = kIncidenceRatios[set][sex][g] * std::exp(k * (g - 2));
        text += std::to_string(a);
        for (int g = 0; g < 10; ++g) text += "," + Fixed(tilted[g] / sum, 6);
        text += "\r\n";
      }
    }
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: ua_patterns OUTDIR\n");
    return 2;
  }
  try {
    const std::filesystem::path folder = argv[1];
    std::filesystem::create_directories(folder);
    WriteTableFile(folder / "UAProgressionPatterns.csv", Progression());
    WriteTableFile(folder / "UAAgePatterns.csv", AgePatterns());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "ua_patterns: %s\n", e.what());
    return 1;
  }
  return 0;
}
