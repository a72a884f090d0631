// A small projection against values computed independently of the engine: three years, both sexes, an
// uneven first-year population by single age, net migration in every age group, life expectancy between the
// columns of a model life table, and the HIV part with treatment, prevention of mother-to-child
// transmission and child treatment. The inputs, the files of the program's qm/ folder and the expected
// results all come from reference/reference_projection.py (which says how to make the file again); a wrong
// age, group, slot or year index anywhere in the projection shows as a difference.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine_fixture.h"
#include "framework/settings.h"
#include "modules/demography/engine/hiv_child_cd4.h"
#include "modules/demography/engine/hiv_states.h"
#include "modules/demography/engine/qm_slots.h"
#include "modules/demography/engine/single_year_projection.h"

namespace {

using Indexes = std::vector<int>;

// Expands the index list into Rank separate arguments, so a three-dimensional array is called as
// a(i.at(0), i.at(1), i.at(2)). A list that is too short throws std::out_of_range from at();
// indexes beyond Rank are ignored.
template <typename T, size_t Rank, size_t... I>
T& CellAt(plat::ArrayN<T, Rank>& a, const Indexes& i, std::index_sequence<I...>) {
  return a(i.at(I)...);
}

// A cell of a data-object array (or a scalar) by the indexes of the reference file.
struct Field {
  // Both functions get the data object at the time of the call, so an entry names a member and is
  // not bound to one projection. Values travel as double whatever the element type is.
  std::function<void(TQMData&, const Indexes&, double)> Set;
  std::function<double(TQMData&, const Indexes&)> Get;
};

// Arrays of the data object: their rank and element type from the plat::ArrayN they derive from.
template <typename Derived, typename T, size_t Rank>
Field MakeArrayField(Derived TQMData::*member, plat::ArrayN<T, Rank>*) {
  return {[member](TQMData& d, const Indexes& i, double v) {
            // The reference to the ArrayN base keeps the write in the object's own array; a copy
            // here would lose it.
            plat::ArrayN<T, Rank>& a = d.*member;
            CellAt(a, i, std::make_index_sequence<Rank>()) = static_cast<T>(v);
          },
          [member](TQMData& d, const Indexes& i) {
            plat::ArrayN<T, Rank>& a = d.*member;
            return static_cast<double>(CellAt(a, i, std::make_index_sequence<Rank>()));
          }};
}

// The null pointer is passed for its type alone and never dereferenced: converting Derived* to
// plat::ArrayN<T, Rank>* lets the compiler deduce T and Rank, so the table below need not state
// them.
template <typename Derived>
Field Array(Derived TQMData::*member) {
  return MakeArrayField(member, static_cast<Derived*>(nullptr));
}

// A scalar has no indexes, so its line in the reference file holds a single number and the index
// list arrives empty and unused. The cast brings the double to the member's own type.
template <typename T>
Field Scalar(T TQMData::*member) {
  return {[member](TQMData& d, const Indexes&, double v) { d.*member = static_cast<T>(v); },
          [member](TQMData& d, const Indexes&) { return static_cast<double>(d.*member); }};
}

// These tables stand outside TQMData, so the accessors capture the table by reference and ignore
// the data object they are given. The table has to outlive the static map that holds them.
Field CD4Table(TQMChildCD4Table& table) {
  return {[&table](TQMData&, const Indexes& i, double v) { table(i.at(0), i.at(1), i.at(2)) = v; },
          [&table](TQMData&, const Indexes& i) { return table(i.at(0), i.at(1), i.at(2)); }};
}

// Built once, on the first call, and used both to load the inputs and to read the results. A field
// that is new in the reference file needs an entry here under the same name, or Load stops with a
// failure.
const std::map<std::string, Field>& Fields() {
  static const std::map<std::string, Field> fields = {
      {"AdjLE", Array(&TQMData::AdjLE)},
      {"AdultDeaths", Array(&TQMData::AdultDeaths)},
      {"AgeHIVChildOnTreatment", Array(&TQMData::AgeHIVChildOnTreatment)},
      {"AIDS", Array(&TQMData::AIDS)},
      {"AIDSBirths", Array(&TQMData::AIDSBirths)},
      {"AIDSDeaths", Array(&TQMData::AIDSDeaths)},
      {"AidsDeathsByAge", Array(&TQMData::AidsDeathsByAge)},
      {"ARTCalc_15Plus", Array(&TQMData::ARTCalc_15Plus)},
      {"ASFR", Array(&TQMData::ASFR)},
      {"ASFRNum", Scalar(&TQMData::ASFRNum)},
      {"BigPop", Array(&TQMData::BigPop)},
      {"Births", Array(&TQMData::Births)},
      {"CD4ThreshHold", Array(&TQMData::CD4ThreshHold)},
      {"cd4Eligibility", Scalar(&TQMData::cd4Eligibility)},
      {"ChildARTCalc", Array(&TQMData::ChildARTCalc)},
      {"ChildARTNeed1To4", Array(&TQMData::ChildARTNeed1To4)},
      {"ChildARTNeedUnder1", Array(&TQMData::ChildARTNeedUnder1)},
      {"ChildARTPerNum", Array(&TQMData::ChildARTPerNum)},
      {"ChildCTXNeed1To4", Array(&TQMData::ChildCTXNeed1To4)},
      {"ChildNeedPMTCT", Array(&TQMData::ChildNeedPMTCT)},
      {"ChildOnPMTCT", Array(&TQMData::ChildOnPMTCT)},
      {"ChildrenHIVtoAIDS", Array(&TQMData::ChildrenHIVtoAIDS)},
      {"ChildTreatInputs", Array(&TQMData::ChildTreatInputs)},
      {"CMR", Array(&TQMData::CMR)},
      {"CotrimPerNum", Array(&TQMData::CotrimPerNum)},
      {"Deaths", Array(&TQMData::Deaths)},
      {"DeathsByAge", Array(&TQMData::DeathsByAge)},
      {"DisHIVPreg", Array(&TQMData::DisHIVPreg)},
      {"DistHIVMother", Array(&TQMData::DistHIVMother)},
      {"DistOfHIV", Array(&TQMData::DistOfHIV)},
      {"EffectTreatChild", Array(&TQMData::EffectTreatChild)},
      {"EppAgeRange", Scalar(&TQMData::EppAgeRange)},
      {"EPPPrevAdj", Scalar(&TQMData::EPPPrevAdj)},
      {"HAART", Array(&TQMData::HAART)},
      {"HAART2ndline", Array(&TQMData::HAART2ndline)},
      {"HAART2ndlinePerNum", Array(&TQMData::HAART2ndlinePerNum)},
      {"HAARTPerNum", Array(&TQMData::HAARTPerNum)},
      {"HIV", Array(&TQMData::HIV)},
      {"HIVPop1517", Array(&TQMData::HIVPop1517)},
      {"HIVPopUnder1", Array(&TQMData::HIVPopUnder1)},
      {"HIVSexRatio", Array(&TQMData::HIVSexRatio)},
      {"HIVTFR", Array(&TQMData::HIVTFR)},
      {"HIVtoAIDS", Array(&TQMData::HIVtoAIDS)},
      {"IMR", Array(&TQMData::IMR)},
      {"IncidenceInput", Array(&TQMData::IncidenceInput)},
      {"InfantFeedingType", Scalar(&TQMData::InfantFeedingType)},
      {"LE", Array(&TQMData::LE)},
      {"LifeTableNum", Scalar(&TQMData::LifeTableNum)},
      {"MedDurBF", Scalar(&TQMData::MedDurBF)},
      {"MigrAgeDist", Array(&TQMData::MigrAgeDist)},
      {"MigrRate", Array(&TQMData::MigrRate)},
      {"NeedFL", Array(&TQMData::NeedFL)},
      {"NewInfantInfections", Array(&TQMData::NewInfantInfections)},
      {"NewInfections", Array(&TQMData::NewInfections)},
      {"NewlyNeedFL", Array(&TQMData::NewlyNeedFL)},
      {"OnFL", Array(&TQMData::OnFL)},
      {"OnSL", Array(&TQMData::OnSL)},
      {"PCR", Array(&TQMData::PCR)},
      {"PercentInfantDeathsFromAIDS", Scalar(&TQMData::PercentInfantDeathsFromAIDS)},
      {"PerinatalTransmission", Array(&TQMData::PerinatalTransmission)},
      {"Pop", Array(&TQMData::Pop)},
      {"PregTermAbortion", Array(&TQMData::PregTermAbortion)},
      {"PregTermAbortionPerNum", Array(&TQMData::PregTermAbortionPerNum)},
      {"PrevIncID", Scalar(&TQMData::PrevIncID)},
      {"ProbBFTransmission", Array(&TQMData::ProbBFTransmission)},
      {"ProbMToCTransHIVData", Array(&TQMData::ProbMToCTransHIVData)},
      {"ProgAIDSDeathNoART", Array(&TQMData::ProgAIDSDeathNoART)},
      {"ProgPattern", Scalar(&TQMData::ProgPattern)},
      {"PropSurvFYART", Array(&TQMData::PropSurvFYART)},
      {"QMChildCD4CountTable", CD4Table(QMChildCD4CountTable)},
      {"QMChildCD4PercentTable", CD4Table(QMChildCD4PercentTable)},
      {"SexBirthRatio", Array(&TQMData::SexBirthRatio)},
      {"SurvARTadultSY", Scalar(&TQMData::SurvARTadultSY)},
      {"SurvARTchildFY", Scalar(&TQMData::SurvARTchildFY)},
      {"SurvARTchildLT1Y", Scalar(&TQMData::SurvARTchildLT1Y)},
      {"SurvARTchildSY", Scalar(&TQMData::SurvARTchildSY)},
      {"SurvRate", Array(&TQMData::SurvRate)},
      {"SwitchYear", Scalar(&TQMData::SwitchYear)},
      {"TFR", Array(&TQMData::TFR)},
      {"UnmetNeedFL", Array(&TQMData::UnmetNeedFL)},
      {"UseFYrSingleAges", Scalar(&TQMData::UseFYrSingleAges)},
  };
  return fields;
}

// One "expect" line, kept until the projection has run: "expect Pop 0 2 1 0 1500" would become
// field Pop, indexes {0, 2, 1, 0} and value 1500.
struct Expectation {
  std::string field;
  Indexes indexes;
  double value;
};

class ReferenceProjection : public enginetest::EngineTest {
protected:
  // The order matters: the base class provides the temporary folder that Load writes to, and the
  // slot must exist with its years set before Load stores inputs in it. A fatal failure in here
  // makes googletest skip the test body.
  void SetUp() override {
    EngineTest::SetUp();
    ASSERT_TRUE(CreateQMData(1));
    SetQMYears(1, 2020, 2022, "");
    QMData(1).ModelLifeFileName = "Reference";
    Load(std::string(HALVORIN_SOURCE_DIR) +
         "/modules/demography/engine/tests/reference/reference_projection.txt");
    // The HIV part runs with the AIDS-impact module active in projection 1.
    SetGBFinalProj(1);
    GB_TModRec rec;
    rec.Status = 1;
    SetGBModRec(1, GB_ModAIDSImpact, rec);
    // The year step is read before the HIV part is installed, so that TearDown can put back what
    // was there.
    previous_ = GetQMHIVYearStep();
    InstallQMHIVPart();
  }
  // The year step is not part of the fixture, so without this it would stay installed for later
  // tests in the same process.
  void TearDown() override {
    SetQMHIVYearStep(previous_);
    EngineTest::TearDown();
  }

  // Reads the reference file in one pass. A "file" entry gives a name and a line count and is
  // followed by that many lines of text, a "set" entry is stored in projection 1 at once, and an
  // "expect" entry is collected for the comparison.
  void Load(const std::string& path) {
    std::ifstream in(path);
    ASSERT_TRUE(in) << path;
    std::string line;
    while (std::getline(in, line)) {
      std::istringstream words(line);
      std::string kind, name;
      words >> kind >> name;
      if (kind == "file") {
        int count = 0;
        words >> count;
        std::string text;
        // The count is tested before getline, so no line too many is taken: with a count of 2 the
        // third line is left for the outer loop. The lines consumed here are never read as
        // entries, whatever they begin with.
        for (int k = 0; k < count && std::getline(in, line); ++k) text += line + "\r\n";
        folders_.Root().WriteFile("program/qm/" + name, text);
        continue;
      }
      // Blank lines and lines that begin with another word are passed over.
      if (kind != "set" && kind != "expect") continue;
      const auto field = Fields().find(name);
      // An unknown name is a failure, not a skipped line; otherwise a misspelt field would
      // silently go unchecked.
      ASSERT_NE(field, Fields().end()) << name;
      std::vector<double> numbers;
      // Reading ends at the end of the line or at the first word that is not a number.
      for (double v; words >> v;) numbers.push_back(v);
      ASSERT_FALSE(numbers.empty()) << line;
      // The last number is the value and those before it are the indexes. The check above must
      // come first, because end() - 1 is not valid on an empty vector.
      Indexes indexes(numbers.begin(), numbers.end() - 1);
      if (kind == "set")
        field->second.Set(QMData(1), indexes, numbers.back());
      else
        expected_.push_back({name, indexes, numbers.back()});
    }
    // Guards against a cut-off reference file, with which the test would pass after comparing only
    // a few results.
    ASSERT_GT(expected_.size(), 4000u);
  }

  std::vector<Expectation> expected_;
  TQMHIVYearStep previous_ = nullptr;
};

// Each expected value is looked up through the same field table that stored the inputs, after one
// run of the whole projection.
TEST_F(ReferenceProjection, EveryResultMatchesTheIndependentCalculation) {
  ASSERT_TRUE(QMProjectSingleYear(1));
  // The engine holds its populations as 4-byte floats; the reference is in 8-byte floats throughout.
  int differences = 0;
  for (const Expectation& e : expected_) {
    const double actual = Fields().at(e.field).Get(QMData(1), e.indexes);
    // The tolerance is relative above 1 and absolute below: 50000 may be off by 1, while 0.01 may
    // be off by 0.00002. A NaN result fails the comparison and so counts as a difference.
    if (std::fabs(actual - e.value) <= 2e-5 * std::max(1.0, std::fabs(e.value))) continue;
    // Every difference is counted but only the first 25 are printed. ADD_FAILURE does not end the
    // test, so the loop runs on and the total below is complete.
    if (++differences <= 25) {
      std::string at;
      for (int i : e.indexes) at += " " + std::to_string(i);
      ADD_FAILURE() << e.field << at << ": " << actual << " instead of " << e.value;
    }
  }
  EXPECT_EQ(differences, 0) << "of " << expected_.size() << " results";
  // Not a quiet run: infections, treatment of adults and children, and AIDS deaths in the last year.
  EXPECT_GT(QMData(1).HIV(0, 3, 0), 10000);
  EXPECT_GT(QMData(1).ARTCalc_15Plus(3, 0, 3), 100);
  EXPECT_GT(QMData(1).ChildARTCalc(4, 0, 3), 100);
  EXPECT_GT(QMData(1).AIDSDeaths(3, 0, 0), 100);
}

}  // namespace
