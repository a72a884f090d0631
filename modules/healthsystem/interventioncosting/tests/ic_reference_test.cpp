// The intervention-costing calculation against values computed independently of it: one projection of 21
// years with costing years 3..11, seventeen interventions of every kind of target population (intervention
// 3 the sum of its methods, with entries of its own), each delivered at its own levels, costs per case from
// ingredients or entered, staff of types the core holds and does not hold, the need of interventions 67, 70
// and 72 lowered by prevention, household sizes between two entered years, and every input of other
// modules changing by year. Inputs and expected results come from reference/ic_reference.py (which says how
// to make the file again); a wrong year, level, set, sign, target population or branch shows as a
// difference.

#include <map>
#include <utility>

#include "modules/healthsystem/interventioncosting/tests/ic_fixture.h"
#include "modules/healthsystem/interventionlist/iv_data.h"
#include "testsupport/reference_fixture.h"

namespace ictest {
namespace {

using namespace testsupport;
using D = TICData;

// What the other modules answer in the case.
struct TReferenceWorld {
  // Neutral start value: the population scaler stays 1 unless the reference loads QM.scaler.
  double scaler = 1;
  // Keyed by year index. The link functions read these tables with at(), so a year the calculation
  // asks for but the reference did not load throws instead of passing as zero.
  std::map<int, double> births, totalPop, mwra, preg;
  // The year is the second half of each key, after the age, intervention or cause, in the order in
  // which the link functions build their lookups.
  std::map<std::pair<int, int>, double> pop, coverage, averted;  // (age, year), (n, year), (cause, year)
};

// Runs the calculation on projection 1 with inputs loaded by name. SetUp empties the shipped data
// and points the module links at ref_; Fields() then gives each reference name a way to store its
// value, either in ref_, in the core and intervention list, or in the costing data, and for most
// names a way to read it back. The links read ref_ at the moment of the call, so values loaded
// after SetUp are still seen.
class ICReferenceTest : public ICTest {
protected:
  void SetUp() override {
    ICTest::SetUp();
    // Costing years 1..21 and household size 5 are only starting values here; the fields OQ.y0,
    // OQ.y1 and OQ.householdSize overwrite them.
    MakeProjection(1);
    // Nothing of the shipped tables: the reference gives every input.
    TICData& d = ICData(1);
    for (int n = 1; n <= IC_NumInterventions; ++n) {
      // A fresh record drops the shipped costs, visits, need and delivery shares in one step, so
      // an input the reference does not load is left at its default and not at a shipped figure.
      d.intervRecords[n] = IC_TIntervRec{};
      // Both lists must exist, though empty, before loading: Object() dereferences the optional
      // without testing it.
      d.intervRecords[n].ingredientList.emplace();
      d.intervRecords[n].staffList.emplace();
      SetIVActive(1, n, false);
      // Clears the channel choices as well, which the core holds outside the intervention record.
      for (int ch = 1; ch <= 12; ++ch) SetOQIVDelivChan(1, n, ch, 0);
    }
    for (int g = 1; g <= IC_NumIngredients; ++g) d.ingredients[g] = IC_TIngredientRec{};
    // The link functions keep this raw pointer. It stays good because ICTest::TearDown puts the
    // default links back before the fixture, and ref_ with it, is destroyed.
    TReferenceWorld* w = &ref_;
    // Starts from the links ICTest installed, so those not replaced below, such as QMCalcDriver,
    // CSCoverageValid and CountryCode, keep their simple answers.
    IC_TLinks l = GetICLinks();
    l.Births = [w](int, int y) { return w->births.at(y); };
    l.SumPopAges = [w](int, int y, int a1, int a2) {
      double s = 0;
      // Both end ages count: 15 to 17 adds three single ages. An age missing from the table
      // throws.
      for (int a = a1; a <= a2; ++a) s += w->pop.at({a, y});
      return s;
    };
    l.Scaler = [w](int) { return w->scaler; };
    l.TotalPop = [w](int, int y) { return w->totalPop.at(y); };
    // Family planning is always on in this case, whatever world.fpActive says.
    l.VKModuleActive = [] { return true; };
    // The link returns a float, so a value that a float cannot hold exactly reaches the
    // calculation rounded. The same goes for pregnancies.
    l.VKMWRA = [w](int, int y) { return static_cast<float>(w->mwra.at(y)); };
    l.VKPregnancies = [w](int, int y) { return static_cast<float>(w->preg.at(y)); };
    l.CSCoverage = [w](int, int n, int y) {
      // Coverage is the one table that may have gaps: an intervention and year that was not loaded
      // counts as 0 percent, where the other tables throw.
      const auto it = w->coverage.find({n, y});
      return it == w->coverage.end() ? 0.0 : it->second;
    };
    l.CSPercDeathsAvtdSeqP = [w](int, int c, int y) { return w->averted.at({c, y}); };
    SetICLinks(std::move(l));
  }

  // A value of another module, kept in one of the world's tables.
  template <typename K>
  static TRefField<D> In(std::map<K, double>& table, K (*key)(const TRefIndexes&)) {
    // Storing creates the entry, while reading back requires it. The table is captured by
    // reference, so it must be a member of ref_ or something else that outlives the field list;
    // the key function is copied.
    return RefFunctions<D>([&table, key](const TRefIndexes& i, double v) { table[key(i)] = v; },
                           [&table, key](const TRefIndexes& i) { return table.at(key(i)); });
  }
  // Key of the tables that have a single index, the year.
  static int One(const TRefIndexes& i) { return i.at(0); }
  static std::pair<int, int> Two(const TRefIndexes& i) { return {i.at(0), i.at(1)}; }

  // Object k (from 1) of intervention n's ingredient or staff list, made when the list is shorter.
  template <typename T>
  static T& Object(std::optional<std::vector<T>>& list, int k) {
    // Grows the list on demand, so objects may arrive in any order: k = 3 on an empty list makes
    // three default objects and returns the last. Reading through the accessors grows it too.
    // Growth can move the objects, so a reference from an earlier call must not be kept.
    if (static_cast<int>(list->size()) < k) list->resize(static_cast<size_t>(k));
    return (*list)[static_cast<size_t>(k - 1)];
  }
  // The first index is the intervention and the second the object's place in its list; any further
  // ones are left to the caller.
  static IC_TIngredientsObj& Ingr(const TRefIndexes& i) {
    return Object(ICData(1).intervRecords[i.at(0)].ingredientList, i.at(1));
  }
  static IC_TStaffObj& Staff(const TRefIndexes& i) {
    return Object(ICData(1).intervRecords[i.at(0)].staffList, i.at(1));
  }
  // Takes the intervention from the first index. IC.popInNeed carries it third, so that field
  // passes a one-element index made from i.at(2).
  static IC_TIntervRec& Rec(const TRefIndexes& i) { return ICData(1).intervRecords[i.at(0)]; }

  // Ties each name used in the reference to the place where its value lives. The functions hold
  // this and references into ref_, so the result must not outlive the fixture.
  TReferenceFields<D> Fields() {
    TReferenceFields<D> f = {
        {"QM.scaler", RefFunctions<D>([this](const TRefIndexes&, double v) { ref_.scaler = v; },
                                      [this](const TRefIndexes&) { return ref_.scaler; })},
        {"QM.births", In<int>(ref_.births, One)},
        {"QM.totalPop", In<int>(ref_.totalPop, One)},
        {"QM.pop", In<std::pair<int, int>>(ref_.pop, Two)},
        {"VK.mwra", In<int>(ref_.mwra, One)},
        {"VK.preg", In<int>(ref_.preg, One)},
        {"CS.coverage", In<std::pair<int, int>>(ref_.coverage, Two)},
        {"CS.averted", In<std::pair<int, int>>(ref_.averted, Two)},
        {"IV.active",
         RefFunctions<D>([](const TRefIndexes& i, double v) { SetIVActive(1, i.at(0), v != 0); },
                         [](const TRefIndexes& i) { return GetIVActive(1, i.at(0)) ? 1.0 : 0.0; })},
        {"OQ.y0", RefFunctions<D>(
                      [](const TRefIndexes&, double v) { SetOQFirstYrOXAIndex(1, static_cast<uint8_t>(v)); },
                      [](const TRefIndexes&) { return static_cast<double>(GetOQFirstYrOXAIndex(1)); })},
        {"OQ.y1",
         RefFunctions<D>(
             [](const TRefIndexes&, double v) { SetOQFinalYrCostingIndex(1, static_cast<uint8_t>(v)); },
             [](const TRefIndexes&) { return static_cast<double>(GetOQFinalYrCostingIndex(1)); })},
        {"OQ.householdSize",
         RefFunctions<D>([](const TRefIndexes& i, double v) { SetOQAvgHouseholdSize(1, i.at(0), v); },
                         [](const TRefIndexes& i) { return GetOQAvgHouseholdSize(1, i.at(0)); })},
        {"OQ.medStaffID",
         RefFunctions<D>(
             [](const TRefIndexes& i, double v) {
               // The count is raised before the ID is stored and is never lowered, so the order of
               // the entries does not matter: type 4 followed by type 2 leaves the count at 4 or
               // more.
               if (GetOQNumMedStaffTypes(1) < i.at(0))
                 SetOQNumMedStaffTypes(1, static_cast<uint8_t>(i.at(0)));
               SetOQMedStaffID(1, i.at(0), static_cast<uint8_t>(v));
             },
             [](const TRefIndexes& i) { return static_cast<double>(GetOQMedStaffID(1, i.at(0))); })},
        {"OQ.delivChan", RefInput<D>([](const TRefIndexes& i, double v) {
           // Input only: this field has no function for reading the value back.
           SetOQIVDelivChan(1, i.at(0), i.at(1), static_cast<uint8_t>(v));
         })},
        {"IC.popInNeed",
         RefFunctions<D>(
             [](const TRefIndexes& i, double v) { Rec({i.at(2)}).popInNeed(i.at(0), i.at(1)) = v; },
             [](const TRefIndexes& i) { return Rec({i.at(2)}).popInNeed(i.at(0), i.at(1)); })},
        {"IC.percDelivAtChanLevel",
         RefFunctions<D>(
             [](const TRefIndexes& i, double v) { Rec(i).percDelivAtChanLevel(i.at(1), i.at(2)) = v; },
             [](const TRefIndexes& i) { return Rec(i).percDelivAtChanLevel(i.at(1), i.at(2)); })},
        {"IC.costPerCase",
         RefFunctions<D>([](const TRefIndexes& i, double v) { Rec(i).costPerCase(i.at(1), i.at(2)) = v; },
                         [](const TRefIndexes& i) { return Rec(i).costPerCase(i.at(1), i.at(2)); })},
        {"IC.visitsPerCase",
         RefFunctions<D>(
             [](const TRefIndexes& i, double v) { Rec(i).visitsPerCase[i.at(1)] = static_cast<int32_t>(v); },
             [](const TRefIndexes& i) { return static_cast<double>(Rec(i).visitsPerCase[i.at(1)]); })},
        {"IC.hospDaysPerCase",
         RefFunctions<D>(
             [](const TRefIndexes& i, double v) {
               // Reference values arrive as doubles, and the cast to a whole number cuts off any
               // fraction: 2.7 would be stored as 2.
               Rec(i).hospDaysPerCase[i.at(1)] = static_cast<int32_t>(v);
             },
             [](const TRefIndexes& i) { return static_cast<double>(Rec(i).hospDaysPerCase[i.at(1)]); })},
        {"IC.unitCost",
         RefFunctions<D>(
             [](const TRefIndexes& i, double v) { ICData(1).ingredients[i.at(1)].unitCost[i.at(0)] = v; },
             [](const TRefIndexes& i) { return ICData(1).ingredients[i.at(1)].unitCost[i.at(0)]; })},
        {"IC.ingr.ingrID", RefFunctions<D>(
                               [](const TRefIndexes& i, double v) {
                                 Ingr(i).ingrID = static_cast<int32_t>(v);
                                 // The owning intervention has no field name of its own, so it is
                                 // filled in from the index together with the ingredient ID.
                                 Ingr(i).intID = i.at(0);
                               },
                               [](const TRefIndexes& i) { return static_cast<double>(Ingr(i).ingrID); })},
        {"IC.ingr.coverage",
         RefFunctions<D>([](const TRefIndexes& i, double v) { Ingr(i).coverage(i.at(2), i.at(3)) = v; },
                         [](const TRefIndexes& i) { return Ingr(i).coverage(i.at(2), i.at(3)); })},
        {"IC.ingr.number",
         RefFunctions<D>([](const TRefIndexes& i, double v) { Ingr(i).number(i.at(2), i.at(3)) = v; },
                         [](const TRefIndexes& i) { return Ingr(i).number(i.at(2), i.at(3)); })},
        {"IC.ingr.timesPerDay",
         RefFunctions<D>([](const TRefIndexes& i,
                            double v) { Ingr(i).timesPerDay(i.at(2), i.at(3)) = static_cast<int32_t>(v); },
                         [](const TRefIndexes& i) {
                           return static_cast<double>(Ingr(i).timesPerDay(i.at(2), i.at(3)));
                         })},
        {"IC.ingr.daysPerCase",
         RefFunctions<D>([](const TRefIndexes& i,
                            double v) { Ingr(i).daysPerCase(i.at(2), i.at(3)) = static_cast<int32_t>(v); },
                         [](const TRefIndexes& i) {
                           return static_cast<double>(Ingr(i).daysPerCase(i.at(2), i.at(3)));
                         })},
        {"IC.staff.staffID", RefFunctions<D>(
                                 [](const TRefIndexes& i, double v) {
                                   Staff(i).staffID = static_cast<uint8_t>(v);
                                   // As with ingredients, the owner is set along with the staff
                                   // ID.
                                   Staff(i).intID = i.at(0);
                                 },
                                 [](const TRefIndexes& i) { return static_cast<double>(Staff(i).staffID); })},
        {"IC.staff.percTreatedBy",
         RefFunctions<D>(
             [](const TRefIndexes& i, double v) {
               Staff(i).percTreatedBy[i.at(2)] = static_cast<int32_t>(v);
             },
             [](const TRefIndexes& i) { return static_cast<double>(Staff(i).percTreatedBy[i.at(2)]); })},
        {"IC.staff.minutes",
         RefFunctions<D>([](const TRefIndexes& i, double v) { Staff(i).minutes[i.at(2)] = v; },
                         [](const TRefIndexes& i) { return Staff(i).minutes[i.at(2)]; })},
        {"IC.staff.numOfDays",
         RefFunctions<D>(
             [](const TRefIndexes& i, double v) { Staff(i).numOfDays[i.at(2)] = static_cast<int32_t>(v); },
             [](const TRefIndexes& i) { return static_cast<double>(Staff(i).numOfDays[i.at(2)]); })},
    };
    // These arrays sit directly in TICData, so a member pointer is enough and no pair of functions
    // is needed.
    f.emplace("IC.numCasesCovered", RefArray(&D::numCasesCovered));
    f.emplace("IC.addNumCasesCovered", RefArray(&D::addNumCasesCovered));
    f.emplace("IC.drugSupplyCosts", RefArray(&D::drugSupplyCosts));
    f.emplace("IC.addDrugSupplyCosts", RefArray(&D::addDrugSupplyCosts));
    f.emplace("IC.totOutpatientVisits", RefArray(&D::totOutpatientVisits));
    f.emplace("IC.totHospitalBedDays", RefArray(&D::totHospitalBedDays));
    f.emplace("IC.totStaffTimeReq", RefArray(&D::totStaffTimeReq));
    f.emplace("IC.totDrugsReq", RefArray(&D::totDrugsReq));
    return f;
  }

  TReferenceWorld ref_;
};

TEST_F(ICReferenceTest, TheCalculationAgreesWithTheReference) {
  const TReferenceFields<D> fields = Fields();
  TICData& d = ICData(1);
  // Loading writes the inputs through the fields into ref_, the core and d, and returns the
  // expected results. It has to come before the calculation, which reads all three.
  const auto expected = LoadReference(
      ReferenceFile("modules/healthsystem/interventioncosting/tests/reference/ic_reference.txt"), fields, d);
  // Stops a short or empty reference from passing, since comparing no results would also give 0
  // differences.
  ASSERT_GT(expected.size(), 5000u);
  ASSERT_TRUE(ICCalcDriver(true));
  // The comparison returns the number of differences; the small tolerance leaves room for rounding
  // only.
  EXPECT_EQ(CompareWithReference(expected, fields, d, 1e-10), 0) << "of " << expected.size() << " results";
  // Calculated again: the same (the prevention step starts from the same first year each time).
  ASSERT_TRUE(ICCalcDriver(true));
  // The inputs are not loaded again and d still holds the first run's results, so a total that was
  // added to instead of started afresh would show here: 100 would become 200.
  EXPECT_EQ(CompareWithReference(expected, fields, d, 1e-10), 0) << "again";
}

}  // namespace
}  // namespace ictest
