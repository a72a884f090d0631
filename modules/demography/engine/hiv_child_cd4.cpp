#include "modules/demography/engine/hiv_child_cd4.h"

#include <string>

#include "framework/settings.h"
#include "platform/core/file_cache.h"
#include "platform/core/paths.h"
#include "platform/core/text_file.h"

thread_local TQMChildCD4Table QMChildCD4CountTable;
thread_local TQMChildCD4Table QMChildCD4PercentTable;

const std::array<int32_t, 9> QMCD4CountLimits = {0, 200, 350, 500, 750, 1000, 1500, 2000, 10000};
const std::array<int32_t, 9> QMCD4PercentLimits = {0, 5, 10, 15, 20, 25, 30, 40, 100};
const std::array<double, 9> QMCD4CountKeep = {0, 0.986, 0.799, 0.761, 0.757, 0.666, 0.644, 0.46, 0.5};
const std::array<double, 9> QMCD4PercentKeep = {0, 0.906, 0.759, 0.787, 0.795, 0.785, 0.756, 0.813, 0.7};

namespace {

void Shift(TQMChildCD4Table& table, const std::array<double, 9>& K, int t) {
  // New infections of age 0 have the file's distribution every year.
  for (int c = 1; c <= 8; ++c) table(1, c, t) = table(1, c, t - 1);
  for (int r = 2; r <= 15; ++r) {
    // What reaches a category is the cohort's share at or above it last year less what the categories
    // above hold now; what leaves category 1 drops out of the table.
    table(r, 8, t) = K[8] * table(r - 1, 8, t - 1);
    double s1 = table(r - 1, 8, t - 1), s2 = table(r, 8, t);
    for (int c = 7; c >= 1; --c) {
      s1 += table(r - 1, c, t - 1);
      table(r, c, t) = (s1 - s2) * K[size_t(c)];
      s2 += table(r, c, t);
    }
  }
}

}  // namespace

void ReadQMChildCD4Table(const std::string& path, TQMChildCD4Table& table, int year) {
  // Every HIV calculation starts its tables from the two files: what they hold is kept for the session
  // (read again when a file changes), so a calculation reads no file.
  using TValues = std::array<double, 15 * 8>;
  static plat::FileCache<TValues> kept;
  const plat::FileStamp stamp = plat::StampOf(path);
  if (const auto values = kept.Find(path, stamp)) {
    for (int r = 1; r <= 15; ++r)
      for (int c = 1; c <= 8; ++c) table(r, c, year) = (*values)[size_t(8 * (r - 1) + c - 1)];
    return;
  }
  TValues read{};
  plat::TextReader f(path);
  f.Readln();
  f.Readln();
  for (int r = 1; r <= 15; ++r) {
    f.ReadDouble();  // the age
    for (int c = 1; c <= 8; ++c) table(r, c, year) = read[size_t(8 * (r - 1) + c - 1)] = f.ReadDouble();
    f.Readln();
  }
  kept.Keep(path, stamp, read);
}

void ReadQMChildCD4Tables() {
  const std::string app = GetAppPath();
  ReadQMChildCD4Table(plat::ResolvePath("qm/Cd4count.txt", app), QMChildCD4CountTable, 2);
  ReadQMChildCD4Table(plat::ResolvePath("qm/Cd4percent.txt", app), QMChildCD4PercentTable, 2);
}

void ShiftQMChildCD4Tables(int t) {
  Shift(QMChildCD4CountTable, QMCD4CountKeep, t);
  Shift(QMChildCD4PercentTable, QMCD4PercentKeep, t);
}

void PrepareQMChildCD4Tables(int t) {
  if (t == 2)
    ReadQMChildCD4Tables();
  else
    ShiftQMChildCD4Tables(t);
}
