/*
 * Estimates the maternal mortality ratio per 100,000 that follows from proposed budgets or target
 * scores. Budgets become the share of the gap to an ideal budget that is closed, that share raises
 * the effort items, the items are averaged into group scores, and equations carry changes on to
 * groups that did not move themselves. Two logistic models, calibrated to the entered ratio, then
 * turn the revised scores into a blended result. SM_TEstimate keeps the intermediate arrays
 * between steps, so CalcIdealBudget, CalcBudgetMNPI, CalcGroupScores and the revision must run in
 * that order. Unusable inputs end in an ECalcError.
 */
#include "modules/safemotherhood/calc/sm_estimate.h"

#include <array>
#include <cmath>
#include <initializer_list>
#include <vector>

#include "framework/language.h"
#include "modules/safemotherhood/data/sm_names.h"
#include "platform/core/number_text.h"

namespace {

// ---- Tables ---------------------------------------------------------------------------------------------

std::vector<int> Items(std::initializer_list<std::pair<int, int>> ranges) {
  // Both ends of a range are included: {{48, 48}, {50, 50}, {53, 54}} gives 48, 50, 53, 54.
  std::vector<int> v;
  for (const auto& [a, b] : ranges)
    for (int i = a; i <= b; ++i) v.push_back(i);
  return v;
}

// The MNPI items of each score group; a group's score is the plain mean of its items.
const std::array<std::vector<int>, SM_NumGroups + 1>& GroupItems() {
  // Entry 0 is a placeholder that lets groups index from 1. It must not reach Mean or MeanOfRow,
  // which divide by the number of items; the range check in SMGroupItems keeps it out.
  static const std::array<std::vector<int>, SM_NumGroups + 1> table = {
      std::vector<int>{},
      Items({{57, 63}}),                      // 1
      Items({{64, 64}}),                      // 2
      Items({{76, 81}}),                      // 3
      Items({{71, 75}}),                      // 4
      Items({{70, 70}}),                      // 5
      Items({{66, 66}, {69, 69}}),            // 6
      Items({{48, 48}, {50, 50}, {53, 54}}),  // 7
      Items({{46, 47}, {51, 52}, {55, 56}}),  // 8
      Items({{1, 5}, {7, 7}}),                // 9
      Items({{6, 6}}),                        // 10
      Items({{8, 8}}),                        // 11
      Items({{9, 10}}),                       // 12
      Items({{27, 27}, {30, 30}}),            // 13
      Items({{28, 28}, {31, 31}}),            // 14
      Items({{33, 35}, {37, 37}}),            // 15
      Items({{36, 36}}),                      // 16
      Items({{22, 22}, {25, 25}}),            // 17
      Items({{14, 14}, {17, 17}}),            // 18
      Items({{23, 23}}),                      // 19
      Items({{15, 15}}),                      // 20
      Items({{24, 24}}),                      // 21
      Items({{16, 16}}),                      // 22
      Items({{19, 21}}),                      // 23
      Items({{11, 13}}),                      // 24
  };
  return table;
}

// The budget item whose gap fraction raises each MNPI effort item.
const std::array<int, SM_NumEffortItems + 1>& Drivers() {
  // Items not listed keep driver 0 and so keep their table score whatever is budgeted. Item 64 is
  // one: it is the whole of group 2, so in budget mode that group moves only through the
  // equations. Budget item 15 is absent from the map and acts only through item 36.
  static const std::array<int, SM_NumEffortItems + 1> table = [] {
    std::array<int, SM_NumEffortItems + 1> d{};
    const std::pair<int, std::vector<int>> map[] = {
        {2, Items({{57, 63}})},
        {3, Items({{76, 81}})},
        {4, Items({{71, 75}})},
        {5, Items({{67, 70}})},
        {6, Items({{66, 66}})},
        {7, Items({{48, 50}, {53, 54}})},
        {8, Items({{55, 56}})},
        {9, Items({{27, 32}})},
        {10, Items({{4, 4}, {46, 46}, {51, 51}})},
        {11, Items({{5, 5}, {7, 8}, {33, 35}, {37, 37}, {40, 43}})},
        {12, Items({{38, 39}, {44, 45}, {47, 47}, {52, 52}})},
        {13, Items({{1, 3}, {9, 9}})},
        {14, Items({{10, 10}})},
        {16, Items({{6, 6}})},
        {17, Items({{15, 15}, {23, 23}})},
        {18, Items({{13, 14}, {21, 22}})},
        {19, Items({{16, 16}, {18, 18}, {24, 24}, {26, 26}})},
        {20, Items({{17, 17}, {25, 25}})},
        {21, Items({{11, 12}, {19, 20}})},
    };
    for (const auto& [item, mnpi] : map)
      for (int i : mnpi) d[static_cast<size_t>(i)] = item;
    // A negative driver marks the one item raised by several budgets: CalcBudgetMNPI gives it the
    // mean gap fraction of budget items 13 to 16.
    d[36] = -1;
    return d;
  }();
  return table;
}

// The equations of the score revision: per group, set 6's upstream groups with their coefficients, and
// set 3's intercept and upstream groups. Groups 1 and 6 have none.
struct TTerm {
  int group;
  double coef;
};
struct TEquation {
  std::vector<TTerm> set6;
  double a3 = 0;
  std::vector<TTerm> set3;
  bool none = false;
};

// Each group may depend only on groups with lower numbers. Revise fills the scores in one
// ascending pass and reads Revised of the upstream groups, so a term pointing to a higher number
// would pick up a score not yet computed.
const std::array<TEquation, SM_NumGroups + 1>& Equations() {
  static const std::array<TEquation, SM_NumGroups + 1> table = {
      TEquation{{}, 0, {}, true},
      TEquation{{}, 0, {}, true},                                                               // 1
      TEquation{{{1, 0.0379}}, -1.6767, {{1, 0.0258}}},                                         // 2
      TEquation{{{1, 0.0278}, {2, 0.0117}}, 1.7955, {{2, 0.0136}, {1, 0.0223}}},                // 3
      TEquation{{{1, 0.0185}, {3, 0.019}}, 1.7314, {{3, 0.0333}}},                              // 4
      TEquation{{{4, 0.0344}, {2, 0.0114}}, -2.2857, {{3, 0.0105}, {2, 0.0188}, {1, 0.0115}}},  // 5
      TEquation{{}, 0, {}, true},                                                               // 6
      TEquation{{{5, 0.0237}, {2, 0.0175}}, -1.0346, {{1, 0.0277}}},                            // 7
      TEquation{{{4, 0.0123}, {6, 0.009}, {7, 0.0232}}, -1.4278, {{3, 0.0152}, {2, 0.0162}}},   // 8
      TEquation{{{6, 0.0231}, {2, 0.0207}}, -1.0217, {{4, 0.017}}},                             // 9
      TEquation{{{6, 0.0328}, {2, 0.021}}, -2.5982, {{4, 0.0275}, {2, 0.018}}},                 // 10
      TEquation{{{6, 0.0202}, {9, 0.03}}, -0.3799, {{4, 0.0209}}},                              // 11
      TEquation{{{6, 0.0237}, {10, 0.0175}}, -0.7844, {{4, 0.0213}}},                           // 12
      TEquation{{{4, 0.0407}, {7, 0.0162}}, -1.2982, {{7, 0.0151}, {6, 0.0252}}},               // 13
      TEquation{{{4, 0.0241}, {11, 0.0236}},
                -1.9211,
                {{13, 0.0102}, {11, 0.0163}, {9, 0.0018}, {4, 0.0126}}},                          // 14
      TEquation{{{6, 0.0153}, {14, 0.0245}}, -2.6731, {{14, 0.0236}, {6, 0.0069}, {4, 0.0165}}},  // 15
      TEquation{{{6, 0.0322}, {12, 0.0164}},
                -2.2848,
                {{15, 0.0269}, {12, 0.003}, {10, 0.0054}, {6, 0.0101}, {5, 0.0033}}},  // 16
      TEquation{{{8, 0.0293}}, -2.2212, {{8, 0.0441}}},                                // 17
      TEquation{{{8, 0.0317}}, -3.9966, {{8, 0.054}}},                                 // 18
      TEquation{{{13, 0.0336}}, 1.1196, {{13, 0.0057}}},                               // 19
      TEquation{{{13, 0.0304}}, -1.8073, {{13, 0.0289}}},                              // 20
      TEquation{{{15, 0.0161}, {19, 0.0248}}, -3.4987, {{19, 0.0384}, {15, 0.0333}}},  // 21
      TEquation{{{15, 0.0077}, {20, 0.0292}}, -3.5466, {{20, 0.0285}, {15, 0.0315}}},  // 22
      TEquation{{{16, 0.0174}, {21, 0.025}}, -3.1626, {{21, 0.0448}, {16, 0.0125}}},   // 23
      TEquation{{{16, 0.0172}, {22, 0.0203}}, -3.1238, {{22, 0.0365}, {16, 0.0129}}},  // 24
  };
  return table;
}

// e^x / (e^x + 1), evaluated so that no x overflows it.
double Logistic(double x) {
  // Each branch takes the exponential of a number that is not positive, so it stays at or below 1.
  // For x = 1000 the plain formula would divide infinity by infinity; this one gives 1 / (1 + 0) =
  // 1.
  if (x >= 0) return 1.0 / (1.0 + std::exp(-x));
  const double e = std::exp(x);
  return e / (e + 1.0);
}

// The 4-byte float nearest 99.999: the ceiling of a revised score.
constexpr float kScoreCeiling = 99.999f;

float Mean(const plat::Array<float>& values, const std::vector<int>& items) {
  double sum = 0;
  for (int i : items) sum += values[i];
  return static_cast<float>(sum / static_cast<double>(items.size()));
}

// Keep the arithmetic the same as in Mean, down to the order of summing: Revise tests with an
// exact comparison whether a group's mean moved away from this one.
float MeanOfRow(const SM_TMNPIData& table, int row, const std::vector<int>& items) {
  double sum = 0;
  for (int i : items) sum += table(row, i);
  return static_cast<float>(sum / static_cast<double>(items.size()));
}

std::string ItemName(int item) {
  std::string name;
  GetSMMNPIItemName(item, name);
  return name;
}

std::string GroupName(int group) {
  std::string name;
  GetSMScoreItemName(group, name);
  return name;
}

// The budget steps can be reached without NewMMR and its check of all inputs, so each checks the
// divisor for itself. The negated test also stops a NaN, which fails every comparison.
void RequireBudgetUnit(const TSMData& d) {
  if (!(d.Scaler > 0)) SMUnusableInput(GetStr(1301), d.Scaler);
}

}  // namespace

std::string SMInputWithValue(const std::string& name, double value) {
  return name + " (" + plat::FormatShortest(value) + ")";
}

[[noreturn]] void SMUnusableInput(const std::string& name, double value) {
  throw plat::ECalcError(GetStr(4045) + " " + SMInputWithValue(name, value));
}

std::string SMUnusableInputsNote(int p) {
  std::string names;
  for (const std::string& u : SMUnusableInputs(p)) names += (names.empty() ? "" : ", ") + u;
  // With nothing to report the note stays empty, without the lead-in text, so a caller can test it
  // for emptiness.
  return names.empty() ? names : GetStr(5084) + " " + names + ".";
}

// Lists the problems without throwing, so that a display can show them before anyone asks for an
// estimate. NewMMR uses the same list to refuse.
std::vector<std::string> SMUnusableInputs(int p) {
  const TSMData& d = SMData(p);
  std::vector<std::string> unusable;
  if (!(d.Scaler > 0)) unusable.push_back(SMInputWithValue(GetStr(1301), d.Scaler));
  // The ratio goes into log(m / (100000 - m)), which is finite only strictly between 0 and
  // 100,000. The two items checked after it are passed to log and must be above 0.
  const float m = d.MNPIMMRSEEditData[SM_ItemMMR];
  if (!(m > 0 && m < 100000)) unusable.push_back(SMInputWithValue(ItemName(SM_ItemMMR), m));
  for (int item : {SM_ItemSE2, SM_ItemSkilled})
    if (!(d.MNPIMMRSEEditData[item] > 0))
      unusable.push_back(SMInputWithValue(ItemName(item), d.MNPIMMRSEEditData[item]));
  return unusable;
}

const std::vector<int>& SMGroupItems(int g) {
  return GroupItems().at(static_cast<size_t>(plat::CheckRange(g, 1, SM_NumGroups)));
}

// Returns a budget item number, 0 for an effort item that no budget raises, or -1 for the mean of
// budget items 13 to 16.
int SMItemDriver(int i) {
  return Drivers()[static_cast<size_t>(plat::CheckRange(i, 1, SM_NumEffortItems))];
}

// The stored country ID counts from 0 and the table rows from 1, hence the added 1. The check
// stops a bad ID before any row is read.
SM_TEstimate::SM_TEstimate(int p) : p_(p), country_(SMData(p).MNPICountryID + 1) {
  plat::CheckRange(country_, 1, SM_NumCountries);
}

// Besides filling Ideal, this sets CurrBudget in units of Scaler, which some ideal amounts
// subtract and CalcBudgetMNPI reads later. Skipping this call would leave that step without
// current budgets.
void SM_TEstimate::CalcIdealBudget(SM_TIdealWHOMBPArray& Ideal) {
  const TSMData& d = SMData(p_);
  RequireBudgetUnit(d);
  const double S = d.Scaler;
  auto M = [&](int k) -> double { return d.SM_MBPDataArray[k]; };
  auto G = [&](int b) -> double { return CurrBudget[b]; };
  for (int b = SM_FirstItem; b <= SM_LastItem; ++b)
    CurrBudget[b] = static_cast<float>(d.CurrPropBudget[b] / S);
  // The entries taken off items 13, 14 and 15 (124, 143, 127, 146, 129, 148) are added to item 16,
  // so the sum over items 7 to 16 counts them once. Items 17 and 19 to 21 subtract current budgets
  // and can come out negative; CalcBudgetMNPI then treats them as having no gap.
  auto set = [&](int b, double v) { Ideal[b] = static_cast<float>(v); };
  set(7, (M(80) + M(81) + M(82) + M(83) + M(84)) / S);
  set(8, M(85) / S);
  set(9, M(78) / S);
  set(10, M(76) / S);
  set(11, M(88) / S);
  set(12, M(90) / S);
  set(13, (M(86) - M(124) - M(143)) / S);
  set(14, (M(89) - M(127) - M(146)) / S);
  set(15, (M(91) - M(129) - M(148)) / S);
  set(16, (M(117) + M(124) + M(127) + M(129) + M(136) + M(143) + M(146) + M(148)) / S);
  set(17, M(97) / S - G(9));
  set(18, (M(95) - M(76)) / S);
  set(19, M(107) / S - G(11));
  set(20, M(109) / S - G(12));
  set(21, (M(96) + M(98) + M(105) + M(108) + M(110)) / S - (G(13) + G(14) + G(15) + G(16)));
  // Items 2 to 6 are shares of the total of items 7 to 16, so those must be set first. With Q =
  // 1000 they become 10, 10, 40, 20 and 3. Items 17 to 21 do not count towards Q.
  double Q = 0;
  for (int b = 7; b <= 16; ++b) Q += Ideal[b];
  set(2, 0.01 * Q);
  set(3, 0.01 * Q);
  set(4, 0.04 * Q);
  set(5, 0.02 * Q);
  set(6, 0.003 * Q);
}

void SM_TEstimate::CalcBudgetMNPI(int t, const SM_TBudgetIsEmpty& BudgetIsEmpty,
                                  const SM_TIdealWHOMBPArray& Ideal) {
  const TSMData& d = SMData(p_);
  RequireBudgetUnit(d);
  for (int b = SM_FirstItem; b <= SM_LastItem; ++b) {
    const double gap = static_cast<double>(Ideal[b]) - CurrBudget[b];
    // An item without a proposed budget, or whose ideal budget is not above its current one, closes no
    // gap. With the ideal below the current budget the fraction would turn round: more money would lower
    // the item's effort and raise the ratio, and a cut would raise the effort.
    if (BudgetIsEmpty[b] != 0 || gap <= 0) {
      GapFraction[b] = 0;
      continue;
    }
    // Rounded to float in the same way as CurrBudget, so a proposal equal to the current budget
    // gives a fraction of exactly 0 and leaves the scores unmoved.
    const double proposed = static_cast<float>(d.PropAnnBudInput(t, b) / static_cast<double>(d.Scaler));
    // The fraction is not clamped. With a current budget of 100 and an ideal of 300, a proposal of
    // 200 gives 0.5, one of 400 gives 1.5, and one of 50 gives -0.25, which lowers the effort.
    GapFraction[b] = static_cast<float>((proposed - CurrBudget[b]) / gap);
  }
  for (int i = 1; i <= SM_NumEffortItems; ++i) {
    const double S = d.MNPI99Data(country_, i);
    const int driver = SMItemDriver(i);
    double f = 0;
    if (driver > 0)
      f = GapFraction[driver];
    else if (driver < 0)
      f = (static_cast<double>(GapFraction[13]) + GapFraction[14] + GapFraction[15] + GapFraction[16]) / 4;
    // The fraction closes that part of the distance to 100: a score of 40 with f = 0.5 becomes 70.
    // With f = 1.5 it becomes 130; the limit is applied only to the group score, in Revise.
    BudgetMNPI[i] = static_cast<float>(S + (100 - S) * f);
  }
}

void SM_TEstimate::CalcGroupScores(const SM_TScoreIsEmpty& ScoreIsEmpty, SM_TInitialScoreArray& Initial) {
  TSMData& d = SMData(p_);
  const bool scoreMode = d.BudgetScoreID == 1;
  for (int g = 1; g <= SM_NumGroups; ++g) {
    const std::vector<int>& items = SMGroupItems(g);
    // The starting point is the country's table row, not the edited inputs, which are averaged
    // separately below.
    Initial[g] = MeanOfRow(d.MNPI99Data, country_, items);
    // In score mode a group without an entered score targets its initial one, which Revise reads
    // as not moved. In budget mode the targets need BudgetMNPI from CalcBudgetMNPI.
    if (scoreMode)
      TargetScore[g] = ScoreIsEmpty[g] == 0 ? d.ScoreInputTemp(g, 3) : Initial[g];
    else
      TargetScore[g] = Mean(BudgetMNPI, items);
    // A lasting side effect: the mean of the edited inputs is written into the projection's own
    // data, in both modes.
    d.SM_MNPIConvScoreData(g, country_) = Mean(d.MNPIMMRSEEditData, items);
  }
}

void SM_TEstimate::Revise(bool set3, const SM_TScoreIsEmpty& ScoreIsEmpty,
                          const SM_TInitialScoreArray& Initial, SM_TRevisedScoreArray& Revised) {
  const TSMData& d = SMData(p_);
  const bool scoreMode = d.BudgetScoreID == 1;
  for (int g = 1; g <= SM_NumGroups; ++g) {
    const TEquation& eq = Equations()[static_cast<size_t>(g)];
    float v = 0;
    if (scoreMode && ScoreIsEmpty[g] == 0) {
      v = d.ScoreInputTemp(g, 3);
    } else if (TargetScore[g] != Initial[g]) {
      v = TargetScore[g];
    } else if (set3 && eq.none) {
      // Without an equation the target passes straight through. Under set 6 such a group takes the
      // branch below instead, where its empty term list gives back the same score, apart from
      // rounding.
      v = TargetScore[g];
    } else {
      // The group's own score did not move: it follows the groups it depends on, on the logit scale.
      const double T = TargetScore[g];
      // The logit below exists only strictly between 0 and 100, so an unmoved group at either end
      // is reported by name.
      if (!(T > 0 && T < 100)) SMUnusableInput(GroupName(g), T);
      const double l = std::log(T / (100 - T));
      double u = 0;
      if (set3) {
        // The intercept stands in both sums and cancels, leaving the logit plus coef * (revised -
        // initial) for each term. For group 17 at T = 50 the logit is 0; if group 8 rises from 40
        // to 50, u = 0.0441 * 10 = 0.441 and the score becomes about 60.85.
        double base = eq.a3;
        u = eq.a3;
        for (const TTerm& term : eq.set3) {
          base += term.coef * Initial[term.group];
          u += term.coef * Revised[term.group];
        }
        u += l - base;
      } else {
        u = l;
        for (const TTerm& term : eq.set6)
          u += term.coef * (static_cast<double>(Revised[term.group]) - Initial[term.group]);
      }
      v = static_cast<float>(100 * Logistic(u));
    }
    // Applies to entered targets as well: a score of 100 is stored as 99.999 and a negative one as
    // 0. A NaN passes both tests and is caught by the finite check in NewMMR.
    if (v >= 100)
      v = kScoreCeiling;
    else if (v < 0)
      v = 0;
    Revised[g] = v;
  }
}

void SM_TEstimate::ReviseScores3(const SM_TScoreIsEmpty& ScoreIsEmpty, const SM_TInitialScoreArray& Initial,
                                 SM_TRevisedScoreArray& Revised) {
  Revise(true, ScoreIsEmpty, Initial, Revised);
}

void SM_TEstimate::ReviseScores6(const SM_TScoreIsEmpty& ScoreIsEmpty, const SM_TInitialScoreArray& Initial,
                                 SM_TRevisedScoreArray& Revised) {
  Revise(false, ScoreIsEmpty, Initial, Revised);
}

void SM_TEstimate::RevisedScores(int t, const SM_TBudgetIsEmpty& BudgetIsEmpty,
                                 const SM_TScoreIsEmpty& ScoreIsEmpty, SM_TInitialScoreArray& Initial,
                                 SM_TRevisedScoreArray& Revised) {
  plat::CheckRange(t, 1, SM_MaxYears);
  SM_TIdealWHOMBPArray ideal;
  // The budget steps run in score mode too, although the targets do not use them there, so a
  // usable Scaler is needed in either mode.
  CalcIdealBudget(ideal);
  CalcBudgetMNPI(t, BudgetIsEmpty, ideal);
  CalcGroupScores(ScoreIsEmpty, Initial);
  // Any equation number other than 3 selects set 6.
  if (SMData(p_).EquationNum == 3)
    ReviseScores3(ScoreIsEmpty, Initial, Revised);
  else
    ReviseScores6(ScoreIsEmpty, Initial, Revised);
}

double SM_TEstimate::NewMMR(int t, const SM_TBudgetIsEmpty& BudgetIsEmpty,
                            const SM_TScoreIsEmpty& ScoreIsEmpty, SM_TRevisedScoreArray& Revised) {
  const TSMData& d = SMData(p_);
  plat::CheckRange(t, 1, SM_MaxYears);
  // Every input the estimate cannot use is named at once, so that one look at the inputs mends them all.
  if (const std::vector<std::string> unusable = SMUnusableInputs(p_); !unusable.empty()) {
    std::string names;
    for (const std::string& u : unusable) names += (names.empty() ? "" : ", ") + u;
    throw plat::ECalcError(GetStr(4045) + " " + names);
  }
  const float m = d.MNPIMMRSEEditData[SM_ItemMMR];

  SM_TInitialScoreArray initial;
  RevisedScores(t, BudgetIsEmpty, ScoreIsEmpty, initial, Revised);

  // The weight is entered as a percentage and used as a share: s applies to groups 17 and 23, 1 -
  // s to groups 18 and 24. Only these four groups enter the models directly; the others act
  // through the equations.
  const float s = d.MNPIMMRSEEditData[SM_ItemWeight] / 100;
  const float L86 = static_cast<float>(std::log(d.MNPIMMRSEEditData[SM_ItemSkilled]));
  const float L84 = static_cast<float>(std::log(d.MNPIMMRSEEditData[SM_ItemSE2]));
  // V, the predictors and the constants are held as 4-byte floats, as the models were fitted.
  auto V = [&](const plat::Array<float>& Z) -> float {
    return static_cast<float>((static_cast<double>(s) * Z[17] + (1.0 - s) * Z[18] +
                               static_cast<double>(s) * Z[23] + (1.0 - s) * Z[24]) /
                              2);
  };
  auto P1 = [&](const plat::Array<float>& Z) -> float {
    return static_cast<float>(0.3793 - 0.36575 * L86 - 0.4877 * L84 - 0.02348 * V(Z));
  };
  auto P2 = [&](const plat::Array<float>& Z) -> float {
    return static_cast<float>(1.72135 - 0.78311 * L86 -
                              0.03208 * s * (static_cast<double>(Z[17]) + Z[23]) / 2 -
                              0.03208 * (1.0 - s) * (static_cast<double>(Z[18]) + Z[24]) / 2);
  };
  const float lambda =
      static_cast<float>(std::log(static_cast<double>(m) / (100000 - static_cast<double>(m))));
  // Shifts each model so that the initial scores reproduce the entered ratio m. The logarithm
  // terms are equal before and after and cancel, apart from rounding, leaving the change in
  // scores. With m = 400 and V up by 10, the first model's logit falls by 0.2348 and M1 is about
  // 317.
  const float k1 = lambda - P1(initial);
  const float k2 = lambda - P2(initial);
  const float baseline = static_cast<float>(100000 * Logistic(static_cast<double>(P1(initial)) + k1));
  // Corrects what float rounding leaves between the first model's calibrated baseline and m, so r
  // is close to 1.
  const float r = m / baseline;
  const double M1 = 100000 * Logistic(static_cast<double>(P1(Revised)) + k1) * r;
  const double M2 = 100000 * Logistic(static_cast<double>(P2(Revised)) + k2);
  // Blends the models by the level of their mean: at 100 each weighs one half, at 140 the first
  // has about 0.88, at 60 about 0.12. High ratios thus follow M1 and low ones M2, without a jump
  // between them.
  const float w = static_cast<float>(Logistic(((M1 + M2) / 2 - 100) / 20));
  const double result = w * M1 + (1 - static_cast<double>(w)) * M2;

  bool finite = std::isfinite(result);
  // The scores are checked as well as the result, because a group outside the four used by the
  // models could be NaN while the ratio looks normal.
  for (int g = 1; g <= SM_NumGroups; ++g) finite = finite && std::isfinite(Revised[g]);
  if (!finite) throw plat::ECalcError(GetStr(4046));
  return result;
}

double SMCalcNewMMR(int p, int t, const SM_TBudgetIsEmpty& BudgetIsEmpty,
                    const SM_TScoreIsEmpty& ScoreIsEmpty, SM_TRevisedScoreArray& Revised) {
  SM_TEstimate estimate(p);
  return estimate.NewMMR(t, BudgetIsEmpty, ScoreIsEmpty, Revised);
}

void SMCalcRevisedScores(int p, int t, const SM_TBudgetIsEmpty& BudgetIsEmpty,
                         const SM_TScoreIsEmpty& ScoreIsEmpty, SM_TRevisedScoreArray& Revised) {
  SM_TEstimate estimate(p);
  SM_TInitialScoreArray initial;
  estimate.RevisedScores(t, BudgetIsEmpty, ScoreIsEmpty, initial, Revised);
}

void SMCalcIdealBudget(int p, SM_TIdealWHOMBPArray& Ideal) {
  SM_TEstimate estimate(p);
  estimate.CalcIdealBudget(Ideal);
}

void SMCalcGroupScores(int p, const SM_TScoreIsEmpty& ScoreIsEmpty, SM_TInitialScoreArray& Initial) {
  // No budget step is needed here: Initial and the stored scores come from the country table and
  // the edited inputs, and the targets are dropped with the local estimate.
  SM_TEstimate estimate(p);
  estimate.CalcGroupScores(ScoreIsEmpty, Initial);
}
