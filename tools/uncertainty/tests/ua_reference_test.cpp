// The uncertainty analysis against values computed independently of it: the prevalences by sex and age group
// that it computes for every iteration, the sorted runs rescaled to the base projection and their bounds,
// every input a Monte Carlo run draws in each of its iterations (from seed 173 of its own generator), the
// perturbation scale of each data-quality item of the curve fit, and the calibration of the fitted curves to
// 2008 with the median adjustment. Inputs and expected results come from reference/ua_reference.py (which
// says how to make the file again); a wrong year, sex, age group, sign, bound or branch shows as a
// difference.

#include <fstream>
#include <map>
#include <set>
#include <string>

#include "modules/demography/engine/qm_accessors.h"
#include "modules/demography/module/tests/qm_module_fixture.h"
#include "testsupport/reference_fixture.h"
#include "testsupport/test_env.h"
#include "tools/uncertainty/ua_aggregate.h"
#include "tools/uncertainty/ua_curvefit.h"
#include "tools/uncertainty/ua_data.h"
#include "tools/uncertainty/ua_results.h"
#include "tools/uncertainty/ua_session.h"

namespace {

using namespace testsupport;

// The case as the reference file gives it: the inputs by field, and the results the test takes, by the same
// names and indexes as the expectations.
struct UARef {
  // The key is the field name, then the index list. Inputs and results are kept in separate maps
  // because a name can be both: "Incidence" is an input by year in the curve fit test and a result
  // by iteration and year in the Monte Carlo test.
  std::map<std::string, std::map<TRefIndexes, double>> in, out;
  // Both lookups use at(), so a field or index the reference file does not give throws instead of
  // quietly becoming 0. The default empty index list is the key of a single value such as
  // "NumIterations".
  double In(const std::string& field, const TRefIndexes& i = {}) const { return in.at(field).at(i); }
  const std::map<TRefIndexes, double>& All(const std::string& field) const { return in.at(field); }
};

// Each name must be spelled the same here, in the reference file and in the tests. The grouping is
// only for reading: every name gets both a setter into the inputs and a getter from the results.
const char* const kFields[] = {
    // inputs
    "Pop", "HIV", "NumIterations", "ConfidenceInterval", "CalcResult", "BoundCI", "BoundN", "CurveWeight",
    "CurvePrevalence", "CurveIncidence", "OwnMTCT", "OwnSexRatio", "OwnHIVtoAIDS", "AgeDistIncRG",
    "TransmissionRateUA", "HIVTFRUA", "CotrimPerNumUA", "UaAdultFYUA", "UaAdultSYUA", "UaChildrenLTOneUA",
    "UaChildrenGTOneFYUA", "UaChildrenGTOneSYUA", "HIVSexRatioUA", "InfToTxProg", "TxtoDeathProg",
    "AgePattern", "Incidence", "NationalSurvey", "AdjustmentYear", "LogisticArgument", "AgIterations",
    "AgPop", "AgHIV", "AgResult",
    // results
    "Prevalence", "Sorted", "BoundRow", "Bound", "DrawnPrevalence", "Row", "HIVtoAIDS", "ProgAIDSDeathNoART",
    "DistOfHIV", "MTCT", "HIVTFR", "EffectTreatChild", "SexRatio", "PropSurvFYART", "Survival", "Perturbed",
    "SortedCurve", "Curve", "Logistic", "Aggregate"};

TReferenceFields<UARef> Fields() {
  TReferenceFields<UARef> f;
  for (const char* name : kFields) {
    const std::string n = name;
    // The name is captured by value because these functions are called long after the loop has
    // ended.
    f[n] = {[n](UARef& d, const TRefIndexes& i, double v) { d.in[n][i] = v; },
            [n](UARef& d, const TRefIndexes& i) {
              const auto& results = d.out[n];
              const auto at = results.find(i);
              // A result that no test has stored comes back as NaN, not 0, so a forgotten result
              // cannot pass for a computed zero.
              return at == results.end() ? std::numeric_limits<double>::quiet_NaN() : at->second;
            }};
  }
  return f;
}

// Each test follows the same path: SetUp loads the reference, the test feeds the inputs from ref_
// to the code, stores what it computes in ref_.out under the reference's names and indexes, and
// calls Compare for the fields it covers.
class UAReferenceTest : public qmmoduletest::QMModuleTest {
protected:
  void SetUp() override {
    QMModuleTest::SetUp();
    UseShippedQMFolder();
    CopyShippedFolder(ProgramDir(), "UA");
    expected_ =
        LoadReference(ReferenceFile("tools/uncertainty/tests/reference/ua_reference.txt"), fields_, ref_);
  }
  void TearDown() override {
    // The UA data is reached by projection number and is not owned by the fixture, so it has to be
    // freed here or it would outlast the test.
    FreeAllUAData();
    QMModuleTest::TearDown();
  }
  // Compares the expectations of the given fields; every one of them must have been taken.
  void Compare(std::initializer_list<const char*> names, size_t atLeast, double relTol = 2e-6) {
    std::vector<TRefExpectation> part;
    const std::set<std::string> wanted(names.begin(), names.end());
    for (const TRefExpectation& e : expected_)
      if (wanted.count(e.field)) part.push_back(e);
    // Guards against an empty comparison: a misspelled field, or a reference file that lost its
    // results, would otherwise select nothing and pass with 0 differences.
    ASSERT_GE(part.size(), atLeast);
    EXPECT_EQ(CompareWithReference(part, fields_, ref_, relTol), 0) << "of " << part.size() << " results";
  }
  TReferenceFields<UARef> fields_ = Fields();
  UARef ref_;
  std::vector<TRefExpectation> expected_;
};

TEST_F(UAReferenceTest, PrevalenceBySexAndAgeGroup) {
  ASSERT_EQ(NewProjection("Ref", 2003, 2011, {GB_ModAIDSImpact}), 1);
  // The indexes are year, sex and age group, with years counted from 1, so 2003..2011 are 1..9.
  for (const auto& [i, v] : ref_.All("Pop")) SetQMPop(1, i[0], 0, i[1], i[2], v);
  for (const auto& [i, v] : ref_.All("HIV")) SetQMHIV(1, i[0], i[1], i[2], v);
  ASSERT_TRUE(CreateUAData(1, 2003, 2011, ""));
  // Iteration 0 is the place of the base projection. The three indicators read back over nine
  // years make the 27 results asked for below.
  StoreUAProjectionResults(1, 0);
  for (int id : {6, 7, 8})
    for (int y = 1; y <= 9; ++y) ref_.out["Prevalence"][{id, y}] = UAData(1).CalcResult(0, id, y);
  Compare({"Prevalence"}, 27);
}

TEST_F(UAReferenceTest, SortedRunsRescaledToTheBaseAndTheirBounds) {
  ASSERT_TRUE(CreateUAData(1, 2003, 2011, ""));
  TUAData& d = UAData(1);
  d.NumIterations = static_cast<int>(ref_.In("NumIterations"));
  d.ConfidenceInterval = static_cast<float>(ref_.In("ConfidenceInterval"));
  // The results are put straight into the table, so this test needs no projection and no run.
  for (const auto& [i, v] : ref_.All("CalcResult")) d.CalcResult(i[0], i[1], i[2]) = static_cast<float>(v);
  // No run takes place here to mark the results as valid, so the flag is set by hand before the
  // sort.
  d.ProjectionValid = true;
  SortUAResults();
  auto rows = NewUAIndicatorMatrix();
  for (int id = 1; id <= UAResultIndicators; ++id) {
    GetUAIndicatorValues(id, 1, 3, rows, 1, d.FinalIndex);
    for (int y = 1; y <= d.FinalIndex; ++y) {
      // Starts at 0 so that the base, which the sorted runs are rescaled to, is compared as well.
      for (int k = 0; k <= d.NumIterations; ++k)
        ref_.out["Sorted"][{k, id, y}] = d.SortedCalcResult(k, id, y);
      for (int r = 1; r <= 3; ++r) ref_.out["BoundRow"][{r, id, y}] = rows(r, y);
    }
  }
  // Comes last because it overwrites the confidence interval and the iteration count that the
  // loops above depend on. The two inputs share an index, so each case is a pair, and
  // GetUABoundIndex takes them from the UA data, not as arguments.
  for (const auto& [i, ci] : ref_.All("BoundCI")) {
    d.ConfidenceInterval = static_cast<float>(ci);
    d.NumIterations = static_cast<int>(ref_.In("BoundN", i));
    for (int kind = 1; kind <= 4; ++kind) ref_.out["Bound"][{i[0], kind}] = GetUABoundIndex(kind);
  }
  Compare({"Sorted", "BoundRow", "Bound"}, 600);
}

TEST_F(UAReferenceTest, EveryDrawOfAMonteCarloRun) {
  const int p = NewProjection("Run", 2004, 2013, {GB_ModAIDSImpact});
  ASSERT_EQ(p, 1);
  // Fills in everything first; the lines below then replace the inputs whose own values matter to
  // the draws.
  FillInputs(p);
  SetQMPrevIncID(p, 1);
  // The incidence must not be 0 throughout: a run on a projection without HIV is refused before
  // its first iteration.
  for (int y = 1; y <= GetQMFinalIndex(p); ++y) SetQMIncidenceInput(p, y, 0.5);
  for (const auto& [i, v] : ref_.All("OwnMTCT")) SetQMProbMToCTransHIVData(p, i[0], v);
  for (const auto& [i, v] : ref_.All("OwnSexRatio")) SetQMHIVSexRatio(p, i[0], v);
  for (const auto& [i, v] : ref_.All("OwnHIVtoAIDS")) SetQMHIVtoAIDS(p, i[0], i[1], v);
  SetQMAgeDistIncRG(p, static_cast<uint8_t>(ref_.In("AgeDistIncRG")));

  // The curves, counted by their weights.
  std::string hqn = "Reference curves\r\n";
  // One block per curve: a COUNT line with the weight, the year lines and a closing "==". A weight
  // of 5 makes the block count as five curves.
  for (const auto& [b, w] : ref_.All("CurveWeight")) {
    hqn += "COUNT " + std::to_string(static_cast<int>(w)) + ".0\r\n";
    for (int y = 1; y <= 10; ++y) {
      char line[128];
      // Nine significant digits are enough to give back the same float; std::to_string would stop
      // at six decimals. The years run from 2004 to 2013, the whole projection, since curves that
      // leave out some of its years are refused.
      std::snprintf(line, sizeof line, "%d,%.9g,%.9g\r\n", 2003 + y, ref_.In("CurvePrevalence", {b[0], y}),
                    ref_.In("CurveIncidence", {b[0], y}));
      hqn += line;
    }
    hqn += "==\r\n";
  }
  const std::string curves = Doc("Reference.HQN");
  // The temporary stream is closed at the end of this statement, so the file is complete before
  // the run reads it. Binary mode keeps the line ends as written.
  std::ofstream(curves, std::ios::binary) << hqn;

  TUASession s;
  // Must come before the assignments below: this test creates no UA data itself, so UAData(1) is
  // taken only once the session is open.
  ASSERT_TRUE(s.Open());
  TUAData& d = UAData(1);
  d.HQNFileName = curves;
  d.TransmissionRateUA = static_cast<float>(ref_.In("TransmissionRateUA"));
  for (const auto& [i, v] : ref_.All("HIVTFRUA")) d.HIVTFRUA(i[0], i[1]) = static_cast<float>(v);
  const std::pair<const char*, plat::ArrayN<float, 1>*> pairs[] = {
      {"CotrimPerNumUA", &d.CotrimPerNumUA},
      {"UaAdultFYUA", &d.UaAdultFYUA},
      {"UaAdultSYUA", &d.UaAdultSYUA},
      {"UaChildrenLTOneUA", &d.UaChildrenLTOneUA},
      {"UaChildrenGTOneFYUA", &d.UaChildrenGTOneFYUA},
      {"UaChildrenGTOneSYUA", &d.UaChildrenGTOneSYUA},
      {"HIVSexRatioUA", &d.HIVSexRatioUA}};
  for (const auto& [name, a] : pairs)
    for (const auto& [i, v] : ref_.All(name)) (*a)[i[0]] = static_cast<float>(v);
  for (const auto& [i, v] : ref_.All("InfToTxProg"))
    s.Patterns.InfToTxProg(i[0], i[1]) = static_cast<float>(v);
  for (const auto& [i, v] : ref_.All("TxtoDeathProg"))
    s.Patterns.TxtoDeathProg(i[0], i[1]) = static_cast<float>(v);
  // The pattern table has the age group before the sex, while GetQMDistOfHIV below takes the sex
  // first.
  for (const auto& [i, v] : ref_.All("AgePattern")) s.Patterns.DistOfHIV(i[0], 1, i[1], i[2]) = v;

  // What each iteration put into the projection.
  auto& o = ref_.out;
  // The draws have to be copied here, at the end of each iteration, because Process puts the
  // projection's own inputs back when it ends.
  s.IterationDone = [&](int k) {
    for (int y = 1; y <= 10; ++y) {
      o["Incidence"][{k, y}] = GetQMIncidenceInput(p, y);
      o["DrawnPrevalence"][{k, y}] = GetQMAdultPrevalence(p, y);
      o["SexRatio"][{k, y}] = GetQMHIVSexRatio(p, y);
      o["PropSurvFYART"][{k, y}] = GetQMPropSurvFYART(p, y);
      for (int row = 2; row <= 3; ++row)
        o["EffectTreatChild"][{k, row, y}] = GetQMEffectTreatChild(p, row, y);
    }
    // The drawn pattern rows are compared besides the values they lead to, which tells a wrong
    // draw from a wrong use of the right row.
    o["Row"][{k, 1}] = s.InfToTxPatternMale;
    o["Row"][{k, 2}] = s.InfToTxPatternFemale;
    o["Row"][{k, 3}] = s.TxToDeathPattern;
    for (int sex = 1; sex <= 2; ++sex) {
      for (int t = 1; t <= 30; ++t) {
        o["HIVtoAIDS"][{k, sex, t}] = GetQMHIVtoAIDS(p, sex, t);
        o["ProgAIDSDeathNoART"][{k, sex, t}] = GetQMProgAIDSDeathNoART(p, sex, t);
      }
      for (int g = 4; g <= 13; ++g) o["DistOfHIV"][{k, sex, g}] = GetQMDistOfHIV(p, 1, 3, sex, g);
    }
    for (int i = 1; i <= 5; ++i) o["MTCT"][{k, i}] = GetQMProbMToCTransHIVData(p, i);
    for (int g = 4; g <= 10; ++g) o["HIVTFR"][{k, g}] = GetQMHIVTFR(p, g);
    o["Survival"][{k, 1}] = GetQMSurvARTadultSY(p);
    o["Survival"][{k, 2}] = GetQMSurvARTchildLT1Y(p);
    o["Survival"][{k, 3}] = GetQMSurvARTchildFY(p);
    o["Survival"][{k, 4}] = GetQMSurvARTchildSY(p);
  };
  ASSERT_TRUE(s.Process(6));
  // Each iteration stores 219 values, 1314 over the six; 690 is the least number of them the
  // reference must cover.
  Compare({"Incidence", "DrawnPrevalence", "Row", "HIVtoAIDS", "ProgAIDSDeathNoART", "DistOfHIV", "MTCT",
           "HIVTFR", "EffectTreatChild", "SexRatio", "PropSurvFYART", "Survival"},
          690);
}

TEST_F(UAReferenceTest, PerturbationScaleCalibrationYearAndMedianOfTheCurveFit) {
  UAIncidenceData data;
  for (const auto& [i, v] : ref_.All("Incidence")) {
    // The tables start at 1979, so 1979 goes to position 0 and 1990 to 11. An earlier year would
    // wrap round to a huge index.
    data.HIVIncidenceWB[static_cast<size_t>(i[0] - 1979)] = v;
    data.GivenDataPoints.set(static_cast<size_t>(i[0] - 1979));
  }
  TUACurveFit fit(1976, 40);
  fit.NSLower = static_cast<int>(ref_.In("NationalSurvey", {1}));
  fit.NSUpper = static_cast<int>(ref_.In("NationalSurvey", {2}));
  fit.SetTargets(data);
  for (int q : {0, 1, 2, 3, 5}) {
    fit.DataQuality = static_cast<uint8_t>(q);
    // Seeding again for each data quality gives them all the same random sequence, so they differ
    // by their scale alone and not by their order in the list. The three rows of one quality
    // continue a single sequence.
    fit.Random.SetSeed(UARandomStartSeed);
    for (int r = 2; r <= 4; ++r) {
      fit.PerturbTargets(r);
      for (int k = 1; k <= fit.N; ++k) ref_.out["Perturbed"][{q, r, k}] = fit.LFCurves(r, k);
    }
  }

  // The fitted curves the calibration starts from (the reference makes the same ones).
  fit.SetTargets(data);
  // Curve 1 is a straight line. The others share one shape, highest at k = 25, times a factor from
  // 0.35 to 0.95 that jumps about with j, so that the sort has work to do: j = 2 gives 74 and
  // 0.794, j = 3 gives 10 and 0.41.
  for (int j = 1; j <= UACurveCount; ++j)
    for (int k = 1; k <= fit.N; ++k)
      fit.LFCurves(j, k) = static_cast<float>(j == 1 ? 0.8 + 0.02 * k
                                                     : (0.35 + 0.6 * ((j * 37) % 101) / 100.0) *
                                                           (1 + 0.045 * k - 0.0009 * k * k));
  fit.CalibrateCurves();
  fit.SortAndAdjustCurves(data, static_cast<int>(ref_.In("AdjustmentYear")));
  for (int k = 1; k <= fit.N; ++k)
    for (int j = 0; j <= UACurveCount; ++j) {
      ref_.out["SortedCurve"][{j, k}] = fit.LFSortedCurves(j, k);
      ref_.out["Curve"][{j, k}] = fit.LFCurves(j, k);
    }

  // The entries come in index order, so appending them puts the arguments of each case in their
  // places. Each case needs all seven, as a[6] is read without a check.
  std::map<int, std::vector<double>> args;
  for (const auto& [i, v] : ref_.All("LogisticArgument")) args[i[0]].push_back(v);
  for (const auto& [c, a] : args)
    ref_.out["Logistic"][{c}] =
        LogisticIncidence(static_cast<uint8_t>(a[0]), a[1], a[2], a[3], a[4], a[5], a[6]);
  Compare({"Perturbed", "SortedCurve", "Curve", "Logistic"}, 900);
}

TEST_F(UAReferenceTest, AggregateRatesAreWeightedByThePopulationsTheyAreRatesOf) {
  // Projection 2 is the one being added; its years are those of both files.
  ASSERT_EQ(NewProjection("Ref", 2003, 2006, {GB_ModAIDSImpact}), 1);
  ASSERT_EQ(NewProjection("File", 2003, 2006, {GB_ModAIDSImpact}), 2);
  const int iterations = static_cast<int>(ref_.In("AgIterations"));
  TUAAggregateJob job;
  ASSERT_TRUE(CreateUAData(1, 2003, 2006, ""));
  UAData(1).NumIterations = iterations;
  // Both files pass through projection 2 in turn: its populations, HIV and results are replaced
  // for each n and then added to the job.
  for (int n = 1; n <= 2; ++n) {
    for (int y = 1; y <= 4; ++y)
      for (int g = 1; g <= 17; ++g) {
        double both = 0, bothHIV = 0;
        for (int s = 1; s <= 2; ++s) {
          const double pop = ref_.In("AgPop", {n, y, s, g}), hiv = ref_.In("AgHIV", {n, y, s, g});
          SetQMPop(2, y, 0, s, g, pop);
          SetQMHIV(2, y, s, g, hiv);
          both += pop;
          bothHIV += hiv;
        }
        // Sex 0 stands for both sexes and is written as the sum of the two, so the totals agree
        // with their parts.
        SetQMPop(2, y, 0, 0, g, both);
        SetQMHIV(2, y, 0, g, bothHIV);
      }
    ASSERT_TRUE(CreateUAData(2, 2003, 2006, ""));
    UAData(2).NumIterations = iterations;
    for (const auto& [i, v] : ref_.All("AgResult"))
      if (i[0] == n) UAData(2).CalcResult(i[1], i[2], i[3]) = static_cast<float>(v);
    // Has to follow the population, HIV and results of this file, because the next pass overwrites
    // them.
    job.AddProjectionToAggregate();
  }
  // Called once, after the last file has been added and before the aggregate is read from
  // UAData(1).
  job.FinishAggregateRates();
  for (int j = 1; j <= iterations; ++j)
    for (int id : {1, 3, 5, 6, 7, 8, 20})
      for (int y = 1; y <= 4; ++y) ref_.out["Aggregate"][{j, id, y}] = UAData(1).CalcResult(j, id, y);
  // Three iterations, seven indicators and four years make 84, so the reference must hold at least
  // three iterations.
  Compare({"Aggregate"}, 3 * 7 * 4);
}

}  // namespace
