/*
 * Turns a projection's causes of child death into normalised shares and shares without AIDS, and
 * draws AIDS deaths from the demography. Data moves one way through the first index of
 * PercDeathsByCause, from 1 to 2 to 3, so a change to kind 1 must be followed by
 * CSRecalcCauseShares, which keeps that order.
 */
#include "modules/childsurvival/engine/cs_causes.h"

#include "modules/childsurvival/engine/cs_data.h"
#include "modules/childsurvival/engine/cs_links.h"
#include "platform/core/errors.h"

void CSRecalcCauseShares(int P) {
  CSNormaliseCauseShares(P);
  CSCauseSharesWithoutAids(P);
}

void CSNormaliseCauseShares(int P) {
  TCSData& d = CSData(P);
  double NN = 0, PNN = 0;
  for (int c = 1; c <= 7; ++c) NN += d.PercDeathsByCause(1, c, 1);
  for (int c = 8; c <= CS_NumCauses; ++c) PNN += d.PercDeathsByCause(1, c, 2);
  for (int c = 1; c <= 7; ++c) d.PercDeathsByCause(2, c, 1) = d.PercDeathsByCause(1, c, 1) / NN;
  for (int c = 8; c <= CS_NumCauses; ++c)
    for (int a = 2; a <= 5; ++a) d.PercDeathsByCause(2, c, a) = d.PercDeathsByCause(1, c, a) / PNN;
}

void CSCauseSharesWithoutAids(int P) {
  TCSData& d = CSData(P);
  for (int c = 1; c <= 7; ++c) d.PercDeathsByCause(3, c, 1) = d.PercDeathsByCause(2, c, 1);
  for (int a = 2; a <= 5; ++a) {
    // The other causes are scaled up to fill the gap: with AIDS at 0.2, a cause at 0.4 becomes 0.4
    // / 0.8 = 0.5.
    const double aids = d.PercDeathsByCause(2, CS_AIDSCause, a);
    for (int c = 8; c <= CS_NumCauses; ++c)
      d.PercDeathsByCause(3, c, a) = c == CS_AIDSCause ? 0 : d.PercDeathsByCause(2, c, a) / (1 - aids);
  }
}

void CSSetAidsCauseShare(int P) {
  TCSData& d = CSData(P);
  const int b = d.CovBYIndex;
  const double A = 1000 * CS_GetQMAIDSDeaths(P, b, 1, 0) / static_cast<double>(CS_GetQMBirths(P, b, 0, 0)) /
                   d.BaselineMort[3];
  double E = 0;
  for (int c = 8; c <= CS_NumCauses; ++c) E += d.PercDeathsByCause(1, c, 5);
  const double F14 = d.PercDeathsByCause(1, CS_AIDSCause, 5);
  for (int c = 8; c <= CS_NumCauses; ++c) {
    // With a total E of 0.6, an old AIDS share of 0.1 and a new one of 0.2, the others shrink by
    // 0.4 / 0.5 = 0.8, so 0.5 becomes 0.4 and the total stays 0.6.
    const double v = c == CS_AIDSCause ? A : d.PercDeathsByCause(1, c, 5) * (E - A) / (E - F14);
    for (int a = 2; a <= 5; ++a) d.PercDeathsByCause(1, c, a) = v;
  }
  CSRecalcCauseShares(P);
}

double GetCSAidsDeathsByAgeGroup(int P, int Year, int AgeGroup) {
  auto deaths = [&](int age) {
    return CS_GetQMAidsDeathsByAge(P, Year, age, 1) + CS_GetQMAidsDeathsByAge(P, Year, age, 2);
  };
  switch (plat::CheckRange(AgeGroup, 0, 5)) {
    // The factors 0.03, 0.57 and 0.4 add up to 1, so groups 1 to 5 together give group 0.
    case 0:
      return deaths(0) + deaths(1) + deaths(2) + deaths(3) + deaths(4);
    case 1:
      return 0.03 * deaths(0);
    case 2:
      return 0.57 * deaths(0);
    case 3:
      return 0.4 * deaths(0);
    case 4:
      return deaths(1);
    default:
      return deaths(2) + deaths(3) + deaths(4);
  }
}
