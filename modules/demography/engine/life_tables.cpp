#include "modules/demography/engine/life_tables.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "framework/dialogs.h"
#include "framework/language.h"
#include "modules/demography/engine/qm_labels.h"
#include "modules/demography/engine/qm_slots.h"
#include "platform/core/file_cache.h"
#include "platform/core/paths.h"
#include "platform/core/text_file.h"

namespace {

// Male share of the births of year index t, as the projections hold it.
float BirthShareMale(const TQMData& d, int t) {
  const double b = d.SexBirthRatio[t];
  return static_cast<float>(b / (b + 100));
}

}  // namespace

int QMLifeTableColumns(int n) {
  return n >= 5 ? 10 : 13;
}

bool ReadQMModelLifeTable(int p, TQMLifeTable& Table, int& Columns) {
  // The values of one file as read, row after row, by the column count they were read with.
  struct TSexValues {
    int Columns = 0;
    std::vector<double> Values;
  };
  // What the table files held when they were last read: a projection reads them once per calculation
  // and the editors on every change of life expectancy.
  static plat::FileCache<TSexValues> kept;

  const int n = QMData(p).LifeTableNum;
  std::string base;
  GetQMLifeTableFileName(p, n, base);
  Columns = QMLifeTableColumns(n);
  const char* ext[3] = {"", ".M", ".F"};
  for (int s = 1; s <= 2; ++s) {
    const std::string name = plat::ResolvePath(QMFolder + base + ext[s]);
    const plat::FileStamp stamp = plat::StampOf(name);
    const auto values = kept.Find(name, stamp);
    if (values && values->Columns == Columns) {
      const double* v = values->Values.data();
      for (int row = 0; row <= 83; ++row)
        for (int c = 1; c <= Columns; ++c) Table(c, row, s) = *v++;
      continue;
    }
    if (!plat::FileExists(name)) {
      GBMessageDlg(GetStr(485), GetStr(475), GB_mkOk);
      return false;
    }
    // A file that exists but cannot be opened fails the reading too (after the open routine's own
    // message): a table without that sex's values would project with no survivors.
    std::unique_ptr<plat::TextReader> f;
    if (!OpenQMTextFile(1, f, name)) return false;
    TSexValues read{Columns, {}};
    read.Values.reserve(size_t(84) * Columns);
    for (int row = 0; row <= 83; ++row)
      for (int c = 1; c <= Columns; ++c) read.Values.push_back(Table(c, row, s) = f->ReadDouble());
    kept.Keep(name, stamp, std::move(read));
  }
  return true;
}

void QMDeriveFiveYearSurvival(const plat::Array<double>& Sv, plat::Array<double>& Out) {
  // Person-years lived at each single age per birth; beyond 80 the open-group ratio repeats for 50 years,
  // as in the adjusted life table of the single-year projection.
  double L[81];
  L[0] = Sv[1];
  for (int i = 1; i <= 80; ++i) L[i] = Sv[i + 1] * L[i - 1];
  const double s = Sv[81];
  double open5 = 0, openAll = 0, power = 1;  // L(80..84) and T(80)
  for (int k = 0; k <= 50; ++k) {
    if (k < 5) open5 += power;
    openAll += power;
    power *= s;
  }
  open5 *= L[80];
  openAll *= L[80];
  double py[17];  // five-year person-years of the groups 0-4 .. 75-79
  for (int g = 1; g <= 16; ++g) {
    py[g] = 0;
    for (int x = 5 * (g - 1); x <= 5 * (g - 1) + 4; ++x) py[g] += L[x];
  }
  auto ratio = [](double a, double b) { return b != 0 ? a / b : 0.0; };
  Out[1] = py[1] / 5;
  for (int g = 2; g <= 16; ++g) Out[g] = ratio(py[g], py[g - 1]);
  Out[17] = ratio(open5, py[16]);
  Out[18] = ratio(openAll - open5, openAll);
}

void InterpolateQMLifeTables(int p, int Years, uint8_t& Ok) {
  TQMLifeTable table;
  int columns = 0;
  if (!ReadQMModelLifeTable(p, table, columns)) {
    Ok = 0;
    return;
  }
  TQMData& d = QMData(p);
  const bool fiveYear = !d.SingleYearProjection;
  plat::Array<double> sv(1, 81), five(1, 18);
  for (int s = 1; s <= 2; ++s) {
    for (int t = 1; t <= Years; ++t) {
      const double e = d.LE(t, s);
      if (!(e > 0)) {
        for (int j = 1; j <= 81; ++j) d.SurvRate(j, t, s) = 0;
        d.IMR(t, s) = 0;
        d.CMR(t, s) = 0;
        continue;
      }
      int k = columns;
      for (int c = 2; c <= columns; ++c) {
        if (e <= table(c, 0, s)) {
          k = c;
          break;
        }
      }
      const double lo = table(k - 1, 0, s);
      const double hi = table(k, 0, s);
      const double w = hi != lo ? (e - lo) / (hi - lo) : 0.0;
      for (int j = 1; j <= 83; ++j) {
        const double a = table(k - 1, j, s);
        const float v = static_cast<float>(a + (table(k, j, s) - a) * w);
        if (j <= 81) {
          d.SurvRate(j, t, s) = v;
          sv[j] = v;
        } else if (j == 82) {
          d.IMR(t, s) = v * 1000.0;
        } else {
          d.CMR(t, s) = v * 1000.0;
        }
      }
      if (fiveYear) {
        QMDeriveFiveYearSurvival(sv, five);
        for (int g = 1; g <= 18; ++g) d.SurvRate(g + 5, t, s) = five[g];
      }
    }
  }
  Ok = 1;
  for (int t = 1; t <= Years; ++t) {
    const double m = BirthShareMale(d, t);
    d.IMR(t, 0) = d.IMR(t, 1) * m + d.IMR(t, 2) * (1 - m);
    d.CMR(t, 0) = d.CMR(t, 1) * m + d.CMR(t, 2) * (1 - m);
  }
  ApplyQMGivenMortality(p, Years);
}

namespace {

// Keeps the mortality of ages 0-4 and the infant mortality that the life table (and the given mortality)
// set for year indexes 1..Years, with the life expectancy they go with.
void KeepQMTableMortality(TQMData& d, int Years) {
  for (int t = 1; t <= std::min(Years, QM_MaxYearIdx); ++t)
    for (int s = 1; s <= 2; ++s) {
      d.TableMortality(0, t, s) = d.LE(t, s);
      for (int j = 1; j <= 5; ++j) d.TableMortality(j, t, s) = d.SurvRate(j, t, s);
      d.TableMortality(6, t, s) = d.IMR(t, s);
    }
}

void ApplyGivenMortality(TQMData& d, int Years) {
  if (!d.MortalityGiven || !d.SingleYearProjection) return;
  const TGivenMortality& g = d.GivenMortality;
  for (int t = 1; t <= std::min(Years, QM_MaxYearIdx); ++t) {
    int given = 0;
    for (int s = 1; s <= 2; ++s) {
      // A life expectancy changed since (in the editor) asks for the life table's mortality again.
      if (!(std::fabs(d.LE(t, s) - g(0, t, s)) < 0.005)) continue;
      ++given;
      for (int j = 1; j <= 81; ++j) d.SurvRate(j, t, s) = g(j, t, s);
      d.IMR(t, s) = g(82, t, s);
      d.CMR(t, s) = g(83, t, s);
    }
    if (given == 2) {
      d.IMR(t, 0) = g(82, t, 0);
      d.CMR(t, 0) = g(83, t, 0);
    } else if (given == 1) {
      const double m = BirthShareMale(d, t);
      d.IMR(t, 0) = d.IMR(t, 1) * m + d.IMR(t, 2) * (1 - m);
      d.CMR(t, 0) = d.CMR(t, 1) * m + d.CMR(t, 2) * (1 - m);
    }
  }
}

}  // namespace

void ApplyQMGivenMortality(int p, int Years) {
  TQMData& d = QMData(p);
  ApplyGivenMortality(d, Years);
  KeepQMTableMortality(d, Years);
}

double GetQMSurvivalToAge(int p, int Year, int Sex, int Age) {
  return QMData(p).SurvRate(Age + 1, Year, Sex);
}

float GetQMSurvRateAtAge(int p, int Year, int Sex, int Age) {
  return static_cast<float>(GetQMSurvivalToAge(p, Year, Sex, Age));
}

void SumQMYearTotals(int p, int t) {
  TQMData& d = QMData(p);
  d.MigrRate(0, t, 0) = d.MigrRate(0, t, 1) + d.MigrRate(0, t, 2);
  for (int g = 1; g <= 17; ++g) {
    for (int a = 0; a <= 2; ++a) {
      for (int s = 1; s <= 2; ++s) d.Pop(0, t, s, a) += d.Pop(g, t, s, a);
      d.Pop(g, t, 0, a) = d.Pop(g, t, 1, a) + d.Pop(g, t, 2, a);
      d.Pop(0, t, 0, a) += d.Pop(g, t, 0, a);
    }
    d.MigrRate(g, t, 0) = d.MigrRate(g, t, 1) + d.MigrRate(g, t, 2);
  }
  for (int g = 1; g <= 17; ++g)
    for (int s = 1; s <= 2; ++s) d.Deaths(t, 0, s) += d.Deaths(t, g, s);
  for (int g = 0; g <= 17; ++g) d.Deaths(t, g, 0) = d.Deaths(t, g, 1) + d.Deaths(t, g, 2);
}

void EstimateQMFirstYearEvents(int p) {
  TQMData& d = QMData(p);
  const double A = d.ASFR(1, 0);
  double sum = 0;
  if (A != 0) {
    for (int g = 4; g <= 10; ++g) {
      const float b = static_cast<float>(d.TFR[1] * d.Pop(g, 1, 2, 0) * d.ASFR(1, g) / A);
      d.Births(1, g, 0) = b;
      sum += b;
    }
  }
  const double m = BirthShareMale(d, 1);
  d.Births(1, 0, 0) = sum;
  d.Births(1, 0, 1) = m * sum;
  d.Births(1, 0, 2) = (1 - m) * sum;

  for (int s = 1; s <= 2; ++s) {
    for (int g = 0; g <= 17; ++g) {
      const double p1 = d.Pop(g, 1, s, 0);
      const double p2 = d.Pop(g, 2, s, 0);
      if (p1 + p2 == 0)
        d.Deaths(1, g, s) = 0;
      else
        d.Deaths(1, g, s) = static_cast<float>(p1 * d.Deaths(2, g, s) / ((p2 + p1) / 2));
    }
  }
  for (int g = 0; g <= 17; ++g) d.Deaths(1, g, 0) = d.Deaths(1, g, 1) + d.Deaths(1, g, 2);

  d.AdultDeaths[1] = d.AdultDeaths[3] != 0 ? d.AdultDeaths[2] * d.AdultDeaths[2] / d.AdultDeaths[3] : 0;
}
