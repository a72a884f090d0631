/*
 * Fills a matrix with the figures of one indicator by looping over the requested slots and years
 * and summing the stored results of each over the selected members. The entry point clears the
 * cells first, turns the five sets into ordered lists, then has one switch evaluate a single year
 * at a time. Growth indicator 218 takes a separate path, because its value for a year needs the
 * following year as well. Sums run in single precision throughout, so the order of the nested
 * loops can affect the last digits.
 */
#include "modules/familyplanning/engine/vk_indicator_values.h"

#include <vector>

#include "modules/familyplanning/data/vk_slots.h"
#include "modules/familyplanning/engine/vk_services.h"

namespace {

// The selected members of a set within low..high, in increasing order.
std::vector<int> Members(const VK_byteSet& set, int low, int high) {
  std::vector<int> r;
  // Members outside low..high are dropped silently. An empty set gives an empty list, which leaves
  // the sums built on it at 0.
  for (int i = low; i <= high; ++i)
    if (set.Contains(i)) r.push_back(i);
  return r;
}

// Sums are accumulated in single precision.
void Add(float& sum, double term) {
  // The term arrives in double and the total is rounded to Single after each addition; summing in
  // double and rounding once could give slightly different figures.
  sum = static_cast<float>(sum + term);
}

// Exact equality: a set that also holds age 0, or lacks one group, does not count as all seven.
bool AllSevenAgeGroups(const VK_byteSet& ages) {
  return ages == VK_byteSet{1, 2, 3, 4, 5, 6, 7};
}

struct Selection {
  std::vector<int> methods, sources, ages, needs, kinds;
};

// The users of the inputs (206) or, with acceptors for long-term methods, the base of the growth rate
// (218) of year y; an age group without prevalence adds nothing.
float UsersOfInputs(const TVKData& d, const Selection& s, int y) {
  // The test looks at need 0 whatever needs are selected. Prevalence, method mix and source mix
  // are percents, hence three divisions by 100: 1000 women, 40, 25 and 50 percent give 50 users.
  float v = 0;
  for (int m : s.methods)
    for (int src : s.sources)
      for (int n : s.needs)
        for (int a : s.ages) {
          if (d.prevalence(a, 0, y) == 0) continue;
          Add(v, double(d.MWRA(a, y)) * d.prevalence(a, n, y) * d.MethodMix(a, m, n, y) *
                     d.SourceMix(m, src, y) / 100 / 100 / 100);
        }
  return v;
}

// Need plays no part here, since neither acceptors nor users are stored by need.
float GrowthBase(const TVKData& d, const Selection& s, int y) {
  float v = 0;
  for (int m : s.methods)
    for (int src : s.sources)
      for (int a : s.ages) {
        if (d.prevalence(a, 0, y) == 0) continue;
        Add(v, VKLongTermMethod(m) ? d.Acceptors(a, m, src, y) : d.Users(a, m, src, y));
      }
  return v;
}

float ValueOf(int id, const TVKData& d, const Selection& s, const VK_byteSet& ageSet, int y) {
  float v = 0;
  switch (id) {
    case 201: {
      // Dividing by the summed weights keeps a partial selection a mean. Shares of 0.6 and 0.4
      // with effectiveness 0.9 and 0.5 give 0.74 / 1; the first method alone gives 0.54 / 0.6 =
      // 0.9.
      float w = 0, e = 0;
      for (int m : s.methods)
        for (int src : s.sources)
          for (int a : s.ages)
            for (int n : s.needs) {
              const double mm = d.MethodMix(a, m, n, y) / 100.0, sm = d.SourceMix(m, src, y) / 100.0;
              Add(w, mm * sm);
              Add(e, mm * sm * d.effectiveness(a, m, y));
            }
      return w != 0 ? e / w : 0;
    }
    case 202: {
      // Women are summed in a loop of their own, because inside the method and source loops they
      // would be counted once per combination. Prevalence stays undivided, so the result is a
      // percent: 1000 women at 40 percent with a quarter of the mix selected give 10.
      float women = 0, users = 0;
      for (int a : s.ages) Add(women, d.MWRA(a, y));
      for (int a : s.ages)
        for (int n : s.needs)
          for (int m : s.methods)
            for (int src : s.sources)
              Add(users, double(d.prevalence(a, n, y)) * d.MWRA(a, y) * (d.MethodMix(a, m, n, y) / 100.0) *
                             (d.SourceMix(m, src, y) / 100.0));
      return women != 0 ? users / women : 0;
    }
    case 203:
    case 217:
      for (int a : s.ages) Add(v, id == 203 ? d.TFR(a, y) : d.TF[a]);
      // Seven rates per 1000 that sum to 600 become 600 x 5 / 1000 = 3 children per woman. Other
      // selections return the plain sum, so age 0 alone gives the stored total unscaled.
      return AllSevenAgeGroups(ageSet) ? static_cast<float>(double(v) * 5 / 1000) : v;
    case 204:
      for (int a : s.ages) Add(v, d.WRA(a, y));
      return v;
    case 205:
      for (int a : s.ages) Add(v, d.MWRA(a, y));
      return v;
    case 206:
      return UsersOfInputs(d, s, y);
    case 207:
      for (int m : s.methods)
        for (int src : s.sources)
          for (int a : s.ages) Add(v, d.Acceptors(a, m, src, y));
      return v;
    case 208:
      // Couple-years of protection: sterilisation protects until 45, the IUD and implants for their
      // duration of use, the user methods for the year.
      for (int m : s.methods)
        for (int src : s.sources)
          for (int a : s.ages) {
            // 100 acceptors with an average age of 30 give 100 x 15 = 1500 years. A method that
            // meets none of the three tests adds nothing.
            if (VKSterilisation(m))
              Add(v, double(d.Acceptors(a, m, src, y)) * (45 - double(d.AverageAge(m, y))));
            else if (m == 4 || m == 6)
              Add(v, double(d.Acceptors(a, m, src, y)) * d.DurationOfUse(m, y));
            else if (m == 1 || m == 3 || m == 7 || m == 10 || m == 11 || m == 13)
              Add(v, d.Users(a, m, src, y));
          }
      return v;
    case 209:
    case 211:
    case 212:
    case 213: {
      // These four arrays have no age dimension, so the age selection has no effect on them.
      const VK_TMethodSourceYearArray& c = id == 209   ? d.GrossCost
                                           : id == 211 ? d.Revenue
                                           : id == 212 ? d.NetCost
                                                       : d.Commodities;
      for (int m : s.methods)
        for (int src : s.sources) Add(v, c(m, src, y));
      return v;
    }
    case 210: {
      float cost = 0, users = 0;
      for (int m : s.methods)
        for (int src : s.sources) {
          Add(cost, d.NetCost(m, src, y));
          // Users are taken at age 0, whatever ages are selected, to match costs that are not
          // split by age.
          Add(users, d.Users(0, m, src, y));
        }
      return users != 0 ? cost / users : 0;
    }
    case 214:
      for (int a : s.ages) Add(v, d.Births(a, y));
      return v;
    case 215:
      for (int a : s.ages) Add(v, d.abortions(a, y));
      return v;
    case 216:
      for (int a : s.ages)
        for (int k : s.kinds) Add(v, d.pregnancies(a, k, y));
      return v;
    case 221:
    case 222:
    case 223:
    case 224:
    case 225:
      return d.PACOutputs(id - 213, y);  // items 8..12
    case 227:
    case 228:
    case 229:
    case 230:
    case 231:
    case 232:
    case 233:
      return d.PACOutputs(id - 210, y);  // items 17..23
    case 234:
      return d.PACOutputs(26, y);
    case 236:
      // The stored item is a fraction and is shown as a percent: 0.4 becomes 40.
      return static_cast<float>(double(d.ChilSurvOutputs(1, y)) * 100);
    case 237:
      return d.ChilSurvOutputs(2, y);
    case 238:
      return d.ChilSurvOutputs(3, y);
    case 239:
      return static_cast<float>(d.ECOutputs[y]);
    default:
      return 0;  // 219, 220, 226, 235 and unknown ids
  }
}

}  // namespace

bool VKIndicatorCalculated(int IndId) {
  return IndId != 226;
}

void GetVKIndicatorValues(uint8_t IndId, uint8_t FirstPrj, uint8_t LastPrj, const VK_byteSet& MethodSet,
                          const VK_byteSet& SourceSet, const VK_byteSet& AgeSet, const VK_byteSet& NeedSet,
                          const VK_byteSet& PregSet, VK_TValueMatrix& Values, int FirstYr, int LastYr) {
  // Clearing comes before the id test, so an id out of range still leaves zeros and not the
  // caller's earlier values.
  for (int p = FirstPrj; p <= LastPrj; ++p)
    for (int y = FirstYr; y <= LastYr; ++y) Values(p, y) = 0;
  if (IndId < 201 || IndId > 239) return;
  const Selection s{Members(MethodSet, 1, 14), Members(SourceSet, 1, 10), Members(AgeSet, 0, 7),
                    Members(NeedSet, 0, 2), Members(PregSet, 0, 3)};
  for (int p = FirstPrj; p <= LastPrj; ++p) {
    const TVKData& d = VKData(p);
    if (IndId != 218) {
      for (int y = FirstYr; y <= LastYr; ++y) Values(p, y) = ValueOf(IndId, d, s, AgeSet, y);
      continue;
    }
    // The cell keeps the 0 from the clearing. Going on would make the last step read the year
    // before the requested range.
    if (FirstYr >= LastYr) continue;  // no following year to form a rate from
    for (int y = FirstYr; y <= LastYr; ++y) Values(p, y) = GrowthBase(d, s, y);
    // The cells hold the bases first and are overwritten with rates in rising order, so year y + 1
    // is still a base when it is read. Bases 200, 210, 231 become 5, 10 and, copied into the last
    // year, 10.
    for (int y = FirstYr; y <= LastYr - 1; ++y) {
      const float v = Values(p, y);
      Values(p, y) = v != 0 ? static_cast<float>((double(Values(p, y + 1)) / v - 1) * 100) : 0;
    }
    Values(p, LastYr) = Values(p, LastYr - 1);
  }
}
