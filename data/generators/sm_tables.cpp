// Generates the safe-motherhood country tables of the program folder's sm/ folder (see data/README.md):
//   FPECData.CD   52 rows of 24 programme scores (percent), one per score group
//   MNPI99DB.CD   52 rows of 86 items: 81 programme-effort items (percent), the maternal mortality ratio,
//                 female literacy (percent), income per head, urban population (percent) and births with a
//                 skilled attendant (percent)
// No published figures stand behind them: rows 1..3 are the model countries A, B and C of the simplified
// projection (their maternal mortality ratios are those of the child-survival tables), rows 4..52 model
// profiles spread over the range of maternal mortality. Every value is illustrative.
//
// Usage: sm_tables OUTPUT_FOLDER

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "write_table.h"

namespace {

constexpr int kRows = 52;
constexpr int kGroups = 24;
constexpr int kEffortItems = 81;

// A value in [-1, 1] fixed by its two indexes (a small integer hash), so the tables come out the same on
// every build.
double Spread(int a, int b) {
  uint32_t h = static_cast<uint32_t>(a) * 2654435761u ^ static_cast<uint32_t>(b) * 2246822519u;
  h ^= h >> 15;
  h *= 2246822519u;
  h ^= h >> 13;
  return (h % 20001) / 10000.0 - 1.0;
}

double Clamp(double v, double lo, double hi) {
  return std::min(hi, std::max(lo, v));
}

std::string Num(double v, int decimals) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
  return buf;
}

struct TProfile {
  double mmr, literacy, income, urban, skilled;
};

TProfile Profile(int row) {
  // The model countries: high, medium and low fertility (and mortality).
  if (row == 1) return {540, 55, 1500, 40, 55};
  if (row == 2) return {74, 92, 8000, 80, 94};
  if (row == 3) return {10, 99, 30000, 75, 99};
  // Model profiles: maternal mortality from 12 to 1100 per 100,000 in a fixed order, the other items
  // following it.
  const double f = ((row - 4) * 23 % 49) / 48.0;
  const double mmr = std::round(12 * std::pow(1100.0 / 12, f));
  const double x = (std::log10(mmr) - 1) / 2;  // 0 at 10, 1 at 1000
  return {mmr, std::round(Clamp(99 - 45 * x, 30, 99)), std::round(std::pow(10, 4.5 - 1.5 * x) / 10) * 10,
          std::round(Clamp(80 - 60 * x, 15, 90)), std::round(Clamp(99 - 50 * x, 20, 99))};
}

// The row's general level of programme effort: higher where maternal mortality is lower.
double EffortLevel(double mmr) {
  return Clamp(92 - 22 * std::log10(mmr / 8), 30, 90);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: sm_tables OUTPUT_FOLDER\n");
    return 2;
  }
  try {
    const std::filesystem::path out = argv[1];
    std::filesystem::create_directories(out);
    std::string scores, mnpi;
    for (int r = 1; r <= kRows; ++r) {
      const TProfile p = Profile(r);
      const double level = EffortLevel(p.mmr);
      for (int g = 1; g <= kGroups; ++g)
        scores += (g > 1 ? " " : "") + Num(Clamp(level + 12 * Spread(r, 100 + g), 5, 97), 1);
      scores += "\r\n";
      for (int i = 1; i <= kEffortItems; ++i) mnpi += Num(Clamp(level + 16 * Spread(r, i), 3, 98), 1) + " ";
      mnpi += Num(p.mmr, 0) + " " + Num(p.literacy, 0) + " " + Num(p.income, 0) + " " + Num(p.urban, 0) +
              " " + Num(p.skilled, 0) + "\r\n";
    }
    WriteTableFile(out / "FPECData.CD", scores);
    WriteTableFile(out / "MNPI99DB.CD", mnpi);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "sm_tables: %s\n", e.what());
    return 1;
  }
  return 0;
}
