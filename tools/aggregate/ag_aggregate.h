#pragma once
// The aggregate tool: the listed projections are opened and calculated one at a time; the first listed
// projection becomes the aggregate (its population the sum of all populations, its net migrants the sum
// of the projections' migrants, its other demographic and AIDS inputs means weighted by the population each
// applies to, its treatment targets sums of the numbers of people they stand for), takes a title of its own
// (text 5048 and the titles of the projections), is marked not calculated and saved under a name the user
// chooses, with its own module files, and the user is told where. The listed projection files are not
// changed.
//
// Where every projection gives its epidemic as incidence in the same way, the aggregate keeps incidence:
// its incidence is that of the projections weighted by the HIV-negative adults it applies to, so that its
// new infections are theirs summed (a prevalence refitted from the results would not add up).
// The modules of the first projection that would recompute an input the aggregate has just added up from
// their own data (family planning the fertility, child survival the mortality, the HIV vaccine model the
// incidence), and every module that needs one of them, are left out of the aggregate, and the done message
// says so. What they did to the projections' demography stays: the fertility family planning wrote into
// each projection is what the aggregate adds up, and the mortality of ages 0-4 that child survival gave
// mortality that child survival gave each projection (its under-five mortality, and the life expectancy it
// set to match) is carried into the aggregate, each age's weighted by the people it applies to, in place of
// what the life table would give at the aggregate's life expectancy: so its births, deaths by age and
// population are the projections' summed. A list whose projections do not all have the first one's modules is
// refused before anything is opened. An aggregate with an input outside the limits the program opens and
// calculates projections with is not saved: the user is told which input, sex and year.
//
// ".LST" list file (CR LF): "Projection List File Version 1.0", then one projection file a line.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "framework/gb_types.h"
#include "platform/core/array.h"

constexpr int AG_MaxPrj = 35;
constexpr const char* AG_ListFileHeader = "Projection List File Version 1.0";

// One run's copies of the projections taking part (entry n = the n-th projection that passed the first
// pass) and the aggregation steps. A new object per run, so nothing of one run leaks into the next.
class TAgRun {
public:
  // [age group 0..18][year index 1..101][sex 0..2][area 0..2]
  using TPopBlock = plat::Array4<double>;
  // A projection's net migrants: [age group 0..17][year index 1..101][sex 1..2]; group 0 the number of
  // migrants of the sex, groups 1..17 their distribution by age in percent.
  using TMigrBlock = plat::Array3<double>;
  // A projection's population of its first year by single age as its calculation took it (entered, or
  // split from the age groups): [age 0..80][sex 0..2].
  using TSingleAgeBlock = plat::Array2<double>;

  explicit TAgRun(std::vector<std::string>& list) : list_(list) {}

  // The whole run: checks the list, gathers and calculates every projection, builds and saves the
  // aggregate through SaveAggregateProjection. Entries that cannot be opened or calculated are removed
  // from the list (after their message). Answers true when the aggregate was saved. No projection is
  // left open.
  bool Process();

  int NumPrj = 0;
  std::vector<std::unique_ptr<TPopBlock>> PopArray;     // [n - 1]
  std::vector<std::unique_ptr<TPopBlock>> HIVPopArray;  // [n - 1]; the three areas hold the same value
  std::vector<double> ChildrenARTTotalPop;              // [n - 1]
  std::vector<double> AdultARTTotalPop;                 // [n - 1]
  // [n - 1][year index 1..101]: the projection's second-line treatment target is a number of people.
  std::vector<std::array<bool, 102>> SecondLineAsNumber;
  std::vector<std::unique_ptr<TMigrBlock>> MigrArray;                 // [n - 1]
  std::vector<std::unique_ptr<TSingleAgeBlock>> FirstYearSingleAges;  // [n - 1]
  // How a projection's epidemic is given: PrevIncID 0 prevalence, else incidence of adults up to an age
  // (EppAgeRange when not 0), fitted to the prevalence input when EPPPrevAdj is set.
  struct TEpidemicMode {
    uint8_t PrevIncID = 0, EppAgeRange = 0;
    bool EPPPrevAdj = false;
    bool operator==(const TEpidemicMode&) const = default;
  };
  std::vector<TEpidemicMode> EpidemicModes;  // [n - 1]
  // With child survival in the projections, or where one carries the mortality of such projections
  // already: the mortality each projection's calculation took
  // ([row 0..83][year index 1..101][sex 0..2], rows as the demography's given mortality: 1..81 survival
  // ratios, 82 and 83 infant and under-five mortality as the projection shows them; row 0 unused), and the
  // people each value applies to (the births of the sex for age 0 and the rates, last year's people a year
  // younger for the other ages).
  using TMortalityBlock = plat::Array3<double>;
  bool CarriesMortality = false;
  std::vector<std::unique_ptr<TMortalityBlock>> MortalityArray;    // [n - 1]
  std::vector<std::unique_ptr<TMortalityBlock>> MortalityWeights;  // [n - 1]

  void StorePop(int n, int p);
  void StoreHIVPop(int n, int p);
  void StoreARTTotals(int n, int p);
  void StoreMigrants(int n, int p);
  void StoreFirstYearSingleAges(int n, int p);
  void StoreEpidemicMode(int n, int p);
  void StoreMortality(int n, int p);
  // Every projection gives its epidemic as incidence, in the same way as the first one.
  bool KeepsIncidence() const;
  // The HIV-negative adults of entry n (0: all entries) in year index y, of the age groups the incidence
  // applies to (15 up to the first projection's oldest age of incidence), both sexes.
  double IncidenceNegatives(int n, int y) const;
  // Sums over entries 1..NumPrj and age groups a1..a2 (0 when a1 > a2), accumulated in single precision.
  float SumPop(int a1, int a2, int y, int s, int area) const;
  float SumHIVPop(int a1, int a2, int y, int s, int area) const;
  // Children on treatment (kind < 4) or adults (kind 4) in each projection's final year.
  float SumARTTotal(int kind) const;
  // Every projection gives its second-line treatment target of year index y as a number of people: the
  // aggregate's is their sum. Where some give a percent of the need, it is the plain mean.
  bool SecondLineNumbers(int y) const;
  // The net migrants of sex s in year index y over the projections, in single precision.
  float SumMigrants(int y, int s) const;
  // Whether the aggregate's migrants of sex s in year y are distributed by age after the migrants of each
  // projection (each age group then holds the sum of the projections' migrants of that age): not where
  // the migrants of the sex add up to 0, nor where they nearly cancel out so that a share would lie
  // outside what the migration editor takes (-999..999 percent). There the distribution is the mean of the
  // projections' distributions weighted by the population of each age group, as for a rate.
  bool MigrantsWeightTheirAges(int y, int s) const;
  // Pop of projection 1 := the sum of the copies; so is its first year by single age, which its calculation
  // starts from when it is entered by single ages (otherwise the calculation splits the summed groups).
  void AggregatePop();
  // The aggregate's given mortality: every value the mean of the projections' weighted by the people it
  // applies to (the plain mean where there are none), given with the aggregate's life expectancy.
  void AggregateMortality();
  // The aggregation steps with projection n open as projection 2, in the order the run takes them.
  void AggregateTFR(int n);
  void AggregateASFR(int n);
  void AggregateSexBirthRatio(int n);
  void AggregateLE(int n);
  void AggregateMigration(int n);
  void AggregateUrban(int n);
  void AggregateAdultPrevalence(int n);
  void AggregateHIVtoAIDS(int n);
  void AggregateProgAIDSDeathNoART(int n);
  void AggregateARTSurvival(int n);
  void AggregateDistOfHIV(int n);
  void AggregateHIVSexRatio(int n);
  void AggregatePMTCT(int n);
  void AggregateHIVTFR(int n);
  void AggregateAdultART(int n);
  void AggregateChildTreatment(int n);
  void AggregateTB(int n);
  void AggregateDualOrphans(int n);
  void AggregateAll(int n);
  // Leaves out of the aggregate (projection 1) its modules that would recompute an aggregated input, and
  // every module that needs one of them. Answers the modules left out.
  static GB_TModSet LeaveOutLinkedModules();

private:
  // A schedule [sex 1..2][t 1..30] weighted by the HIV population 15+ of each sex in the final year.
  void AggregateBySexOfHIV15Plus(int n, double (*get)(int p, int s, int t),
                                 void (*set)(int p, int s, int t, double v));
  // Refuses (with its message) a list of more than 35, one whose first projection lacks AIDS impact, and
  // one whose projections do not all have the first one's modules. Entries that cannot be read are left to
  // the run, which removes them after their message.
  bool CheckList() const;
  bool FirstPass();
  bool SecondPass();
  // The aggregate (projection 1) takes its title, is checked against the limits and saved; the user is told
  // where, and which modules were left out. True when saved.
  bool SaveAggregate(const GB_TModSet& leftOut);
  std::vector<std::string>& list_;
  std::vector<std::string> titles_;  // of the projections taking part, in list order
};

// What to do where the weight of every projection is 0.
enum class AG_TZeroRule { Zero, Mean };

// One projection's share of a weighted mean: for n = 1 x(1) w(1) / W, after it x + x(n) w(n) / W. With
// W = 0 the rule: Zero gives 0, Mean x(1) / NumPrj then x + x(n) / NumPrj.
double AgWeighted(double x, double xn, double wn, double W, int n, int NumPrj, AG_TZeroRule rule);

// Opens projection file F as the next projection slot; true when a slot was added (otherwise its message
// was shown).
bool OpenListedProjection(const std::string& F);

// Saves projection p under a name chosen by the user (proposed: "Aggregate-" before its file name, repeated
// until it names none of the listed files); every active module's data file is named after it, beside it.
// False when cancelled or not saved.
bool SaveAggregateProjection(int p, const std::vector<std::string>& listed);

// The ".LST" file. Reading answers false, after message 1364, when the first line is not the header (the
// list then unchanged); writing writes nothing for an empty list.
bool ReadAgListFile(const std::string& name, std::vector<std::string>& list);
void WriteAgListFile(const std::string& name, const std::vector<std::string>& list);
