/*
 * Fills a projection's regional output table in two stages: the national column 0 is summed from
 * the projection's results, then each epidemic's column is derived from it. The national pass has
 * to finish first, because the epidemic stage reads rows of column 0 back out of the table.
 * Population rows are split by fixed reference-year shares, while other counts are split by
 * HIV-positive adults and so shift from year to year. Prevalence and incidence are rates and are
 * worked out for each epidemic.
 */
#include "modules/demography/module/qm_regional_output.h"

#include <charconv>
#include <string>

#include "framework/text_routines.h"
#include "modules/demography/engine/qm_data.h"
#include "modules/demography/engine/qm_slots.h"
#include "modules/demography/indicators/qm_indicators.h"
#include "platform/core/array.h"

namespace {

constexpr int kRowPrevalence = 4;
constexpr int kRowIncidence = 8;
constexpr int kRowNewInfections = 5;
constexpr int kRowHIV = 1;
constexpr int kRowPopulation = 20;  // 20..22

enum class Series { HIV, NewInfections, AIDS, AIDSDeaths, Pop };

// The arrays disagree on index order: new infections and AIDS deaths take year before age group,
// the others age group before year. All indexes are plain ints, so a swapped pair would still
// compile.
double Value(const TQMData& d, Series series, int t, int s, int g) {
  switch (series) {
    case Series::HIV:
      return d.HIV(g, t, s);
    case Series::NewInfections:
      return d.NewInfections(t, g, s);
    case Series::AIDS:
      return d.AIDS(g, t, s);
    case Series::AIDSDeaths:
      return d.AIDSDeaths(t, g, s);
    case Series::Pop:
      return d.Pop(g, t, s, 0);
  }
  return 0;
}

double SumGroups(const TQMData& d, Series series, int t, int s, int firstGroup, int lastGroup) {
  double sum = 0;
  for (int g = firstGroup; g <= lastGroup; ++g) sum += Value(d, series, t, s, g);
  return sum;
}

// Rows first, first + 1, first + 2 for both sexes, male and female.
struct RowGroup {
  int FirstRow;
  Series What;
  int FirstGroup, LastGroup;
};

// Each entry fills three consecutive rows, one per sex index 0..2: {5, NewInfections} writes rows
// 5 to 7 and leaves row 8 for incidence.
constexpr RowGroup kRowGroups[] = {
    {1, Series::HIV, 4, 10},           {5, Series::NewInfections, 4, 10}, {9, Series::AIDS, 4, 10},
    {12, Series::AIDSDeaths, 4, 10},   {20, Series::Pop, 4, 10},          {23, Series::HIV, 1, 3},
    {26, Series::NewInfections, 1, 3}, {29, Series::AIDS, 1, 3},          {32, Series::AIDSDeaths, 1, 3},
    {35, Series::Pop, 1, 3},
};

void FillNationalRows(int p, TQMData& d, int n) {
  for (int t = 1; t <= n; ++t) {
    for (const RowGroup& rg : kRowGroups)
      for (int s = 0; s <= 2; ++s)
        d.RegionalOutput(rg.FirstRow + s, 0, t) = SumGroups(d, rg.What, t, s, rg.FirstGroup, rg.LastGroup);
    d.RegionalOutput(kRowPrevalence, 0, t) = QMIndHIVPrev1549(p, t, 0);
    d.RegionalOutput(kRowIncidence, 0, t) = QMIndHIVIncidence1549(p, t, 0);
    d.RegionalOutput(18, 0, t) = d.OnFL(0, t, 0) + d.OnSL(0, t, 0);
    d.RegionalOutput(19, 0, t) = d.NeedFL(0, t, 0) + d.OnSL(0, t, 0);
  }
}

// Year index of the point-prevalence year; 0 when the text is not a whole number or names a year outside
// year indexes 1..n.
int PointIndex(const TQMData& d, int n) {
  // The whole text must parse, so "2005.5" gives 0. With a first year of 2000, "2005" gives index
  // 6.
  const std::string text = TrimShortStr(d.YrPtPrevalence_WB[0]);
  if (text.empty()) return 0;
  long long year = 0;
  const auto r = std::from_chars(text.data(), text.data() + text.size(), year);
  if (r.ec != std::errc() || r.ptr != text.data() + text.size()) return 0;
  const long long k = year - d.FirstYear + 1;
  return k >= 1 && k <= n ? static_cast<int>(k) : 0;
}

}  // namespace

void QMFillRegionalOutput(int p) {
  TQMData& d = QMData(p);
  const int n = d.FinalIndex;
  const int E = d.NumOfEPPEpidemics;
  // The base array below has room for QM_MaxEpidemics entries, so the count is checked before it
  // is used as an index.
  plat::CheckRange(E, 0, QM_MaxEpidemics);

  FillNationalRows(p, d, n);
  if (E == 0) return;

  // The epidemics' adult populations in the point-prevalence year. Without a usable year or reference
  // population they have none, and every share below is 0.
  plat::Array<double> base(1, QM_MaxEpidemics, 0.0);
  const int k = PointIndex(d, n);
  const bool haveBase = k != 0 && d.EPPBaseYrPop[0] != 0;
  for (int e = 1; e <= E; ++e) {
    double share = 0;
    if (haveBase) {
      const double national = d.RegionalOutput(kRowPopulation, 0, k);
      // With 1,000,000 national adults and reference populations of 200 out of 800, the base is
      // 250,000 and the share 0.25, which then applies to every year.
      base[e] = national * d.EPPBaseYrPop[e] / d.EPPBaseYrPop[0];
      share = national != 0 ? base[e] / national : 1;
    }
    for (int t = 1; t <= n; ++t)
      for (int r = kRowPopulation; r <= kRowPopulation + 2; ++r)
        d.RegionalOutput(r, e, t) = d.RegionalOutput(r, 0, t) * share;
  }

  for (int t = 1; t <= n; ++t) {
    // Brings the imported prevalences to the projected national prevalence.
    const double adultPrevalence = d.AdultPrevalence[t];
    // If the projection gives 6 and the imported national figure is 5, the scale is 1.2 and an
    // epidemic's 10 becomes 12.
    const double scale = adultPrevalence != 0 ? QMIndHIVPrev1549(p, t, 0) / adultPrevalence : 0;
    double total = 0;
    // The total over all epidemics must be complete before any one's part can be taken. Bases of
    // 250,000 and 750,000 at prevalences 12 and 4 weigh the same, so each gets half.
    for (int e = 1; e <= E; ++e) total += d.EPPPrevData(e, t) * scale * base[e];
    for (int e = 1; e <= E; ++e) {
      const double positive = d.EPPPrevData(e, t) * scale * base[e];
      for (int r = 1; r <= 37; ++r) {
        // Rates cannot be shared out, and the population rows already hold their own split, which
        // this would overwrite.
        if (r == kRowPrevalence || r == kRowIncidence || (r >= kRowPopulation && r <= kRowPopulation + 2))
          continue;
        d.RegionalOutput(r, e, t) = total != 0 ? d.RegionalOutput(r, 0, t) * positive / total : 0;
      }
      d.RegionalOutput(kRowPrevalence, e, t) = d.EPPPrevData(e, t) * scale;
      // Needs this epidemic's HIV and population rows, so it follows the loop above. 150 new
      // infections among 20,000 adults, 5,000 of them positive, give 150 / 15,000 * 100 = 1.
      const double negative = d.RegionalOutput(kRowPopulation, e, t) - d.RegionalOutput(kRowHIV, e, t);
      d.RegionalOutput(kRowIncidence, e, t) =
          negative != 0 ? d.RegionalOutput(kRowNewInfections, e, t) / negative * 100 : 0;
    }
  }
}
