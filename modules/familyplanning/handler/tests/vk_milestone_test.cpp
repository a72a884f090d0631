// A projection with demography and family planning from start to end, headless, through the router and
// the projection file, on the shipped country tables: set up from a model country, calculate, save,
// close, reopen, and the same inputs and results.

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "framework/text_routines.h"
#include "modules/demography/module/tests/qm_module_fixture.h"
#include "modules/familyplanning/data/vk_accessors.h"
#include "modules/familyplanning/data/vk_slots.h"
#include "modules/familyplanning/engine/vk_calc.h"
#include "modules/familyplanning/file/tests/vk_file_fixture.h"
#include "modules/familyplanning/file/vk_file.h"

namespace qmmoduletest {
namespace {

class VKMilestoneTest : public QMModuleTest {
protected:
  void SetUp() override {
    QMModuleTest::SetUp();
    UseShippedTables();
  }

  // What the projection manager does for a new projection: the set-up form (here its logic) chooses the
  // country, demography and family planning take their inputs from the tables, and the projection is
  // created with both modules.
  int SetUpAndCreate(const std::string& country, int first, int final) {
    return NewCountryProjection("Model", country, first, final, {GB_ModFamilyPlanning});
  }
};

// What the test compares: family-planning results by year and the demography's population and births.
struct Results {
  std::vector<double> values;
};

Results Take(int p) {
  Results r;
  for (int y = 1; y <= 21; ++y) {
    for (double v :
         {double(GetVKTFR(p, 0, y)), double(GetVKprevalence(p, 0, 0, y)),
          double(GetVKPercentInUnion(p, 0, y)), double(GetVKPrevalenceIndex(p, 0, y)),
          double(GetVKAbortionIndex(p, 0, y)), double(GetVKTAR(p, 0, y)), double(GetVKUsers(p, 0, 0, 0, y)),
          double(GetVKUsers(p, 0, 7, 1, y)), double(GetVKAcceptors(p, 0, 2, 0, y)),
          double(GetVKNetCost(p, 0, 0, y)), double(GetVKBirths(p, 0, y)), double(GetVKabortions(p, 0, y)),
          double(GetVKpregnancies(p, 0, 2, y)), double(GetVKUnmetNeed(p, 0, 0, y)), GetQMTFR(p, y),
          GetQMPop(p, y, 0, 0, 0), GetQMPop(p, y, 0, 2, 6), GetQMBirths(p, y, 0, 0)})
      r.values.push_back(v);
  }
  return r;
}

::testing::AssertionResult Same(const Results& a, const Results& b, double relTol) {
  if (a.values.size() != b.values.size()) return ::testing::AssertionFailure() << "sizes differ";
  for (size_t i = 0; i < a.values.size(); ++i)
    if (auto r = testsupport::Near(a.values[i], b.values[i], relTol, 1.0); !r) return r << " at " << i;
  return ::testing::AssertionSuccess();
}

TEST_F(VKMilestoneTest, AModelCountryIsSetUpCalculatedSavedAndReopenedWithTheSameResults) {
  ASSERT_EQ(SetUpAndCreate("Model country A (high fertility)", 2020, 2040), 1);
  ASSERT_TRUE(VKDataPresent(1));
  // The family-planning inputs of the country's line: its survey (2018) moved to the first year.
  EXPECT_EQ(GetVKGoal(1), 3);
  EXPECT_EQ(GetVKWZSurveyyear(1), 2020);
  EXPECT_TRUE(GetVKWZCalibration(1));
  EXPECT_FLOAT_EQ(GetVKprevalence(1, 0, 0, 1), 23);
  EXPECT_FLOAT_EQ(GetVKPercentInUnion(1, 0, 1), 58);
  EXPECT_FALSE(GetVKMethods(1, 14));  // the table's LAM is not taken
  const std::vector<double> tablesTFR = [] {
    std::vector<double> v;
    for (int y = 1; y <= 21; ++y) v.push_back(GetQMTFR(1, y));
    return v;
  }();
  EXPECT_GT(tablesTFR[0], tablesTFR[20]);  // falling fertility: prevalence rises
  EXPECT_GT(GetVKprevalence(1, 0, 0, 21), 23);

  // Calculated: the family-planning projection, then the demography with its fertility.
  ASSERT_TRUE(VKCalcDriver(false, 0));
  EXPECT_TRUE(GetVKProjectionValid(1));
  EXPECT_TRUE(GetQMProjectionValid(1));
  // Calibrated to the fertility the tables gave the demography, the projection comes back close to it (the
  // abortion index is worked out again year by year).
  for (int y = 1; y <= 21; ++y)
    EXPECT_NEAR(GetVKTFR(1, 0, y), tablesTFR[static_cast<size_t>(y - 1)], 0.02) << y;
  EXPECT_GT(GetVKUsers(1, 0, 0, 0, 21), GetVKUsers(1, 0, 0, 0, 1));
  const Results calculated = Take(1);

  // Saved: the projection file names both data files.
  ASSERT_TRUE(SaveProjection(1));
  EXPECT_FALSE(IsProjectionChanged(1));
  EXPECT_EQ(testsupport::ProjectionFileLines(Doc("Model.PJN")),
            "Projection File Version 2.0\r\nVersion 3.56\r\nModel\r\n1 Model.QM\r\n3 Model.VK4\r\n");
  const std::string vk4 = testsupport::ReadFileBytes(Doc("Model.VK4"));
  EXPECT_EQ(vk4.rfind(std::string(VK_FileHeader) + "\r\nVersion =  4.30000000000000E+0000\r\n", 0), 0u);

  CloseProjection(1);
  EXPECT_EQ(GetGBFinalProj(), 0);
  EXPECT_EQ(VKCountProjections(), 0);

  // Reopened: inputs and results are back, valid, and nothing is changed.
  ASSERT_TRUE(ReadProjectionFile(Doc("Model.PJN")));
  ASSERT_EQ(GetGBFinalProj(), 1);
  ASSERT_TRUE(VKDataPresent(1));
  EXPECT_TRUE(GetVKProjectionValid(1));
  EXPECT_TRUE(GetQMProjectionValid(1));
  EXPECT_FALSE(IsProjectionChanged(1));
  EXPECT_EQ(GetVKWZSurveyyear(1), 2020);
  EXPECT_TRUE(Same(Take(1), calculated, 1e-6));
  // Saved again without a change, the family-planning file is the same.
  ASSERT_TRUE(SaveProjection(1));
  EXPECT_TRUE(vkfiletest::SameText(testsupport::ReadFileBytes(Doc("Model.VK4")), vk4));
  // Nothing to calculate while the results are valid; calculated again they are the same.
  status_.texts.clear();
  ASSERT_TRUE(VKCalcDriver(false, 0));
  EXPECT_TRUE(status_.texts.empty());
  ASSERT_TRUE(VKCalcDriver(true, 0));
  EXPECT_TRUE(Same(Take(1), calculated, 1e-5));
}

// A damaged family-planning file is refused as the projection opens, with the file's own reason, and
// changes nothing: opened alone, the projection opens without family planning (which it can do without);
// opened beside Kenya, whose modules every projection beside it has, the projection is not opened and Kenya
// stays as it was. The file itself is left as it is.
TEST_F(VKMilestoneTest, ADamagedFileIsRefusedWithItsReasonAndChangesNothing) {
  ASSERT_EQ(NewCountryProjection("Kenya", "Kenya", 2020, 2040, {GB_ModFamilyPlanning}), 1);
  ASSERT_EQ(NewCountryProjection("Uganda", "Uganda", 2020, 2040, {GB_ModFamilyPlanning}), 2);
  ASSERT_TRUE(SaveProjection(1));
  ASSERT_TRUE(SaveProjection(2));
  CloseAllProjections();
  const std::string vk4 = Doc("Uganda.VK4");
  const std::string whole = testsupport::ReadFileBytes(vk4);
  std::vector<std::string> lines = vkfiletest::CrLfLines(whole);
  ASSERT_EQ(lines[8], "Number of methods");
  ASSERT_EQ(lines[10], "Methods included 1=yes, 2=no");
  const int methods = std::stoi(lines[9]);
  ASSERT_GT(methods, 1);
  const size_t flag = lines[11].find('1');  // the first method flagged
  const auto changed = [&](size_t line, const std::string& text) {
    std::vector<std::string> l = lines;
    l[line] = text;
    return vkfiletest::JoinCrLf(l);
  };
  const struct {
    const char* what;
    std::string text;
    std::string reason;  // after the text and the file name
  } cases[] = {
      {"cut at half its length", whole.substr(0, whole.size() / 2), T(5028) + " " + vk4},
      {"cut after the flags line",
       vkfiletest::JoinCrLf(std::vector<std::string>(lines.begin(), lines.begin() + 12)),
       T(5028) + " " + vk4},
      {"a method flag of 3", changed(11, lines[11].substr(0, flag) + "3" + lines[11].substr(flag + 1)),
       T(5029) + " " + vk4 + " (Methods included 1=yes, 2=no: " +
           TrimShortStr(lines[11].substr(0, flag) + "3" + lines[11].substr(flag + 1)) + ")"},
      {"a count below the methods flagged", changed(9, std::to_string(methods - 1)),
       T(5029) + " " + vk4 + " (Number of methods: " + std::to_string(methods - 1) + ")"},
      {"version 9.9", changed(1, "Version =  9.90000000000000E+0000"),
       T(5013) + " " + vk4 + " (Version =  9.90000000000000E+0000)"},
  };
  const std::string kenyaVK4 = testsupport::ReadFileBytes(Doc("Kenya.VK4"));
  const auto write = [&](const std::string& text) { std::ofstream(vk4, std::ios::binary) << text; };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    write(c.text);
    // Alone.
    presenter_->Expect(c.reason, GB_ButtonFirst, false, T(1360));
    presenter_->Expect(T(1363) + " " + vk4 + ", " + T(1369), GB_ButtonFirst);
    ASSERT_TRUE(ReadProjectionFile(Doc("Uganda.PJN")));
    ASSERT_EQ(GetGBFinalProj(), 1);
    EXPECT_FALSE(IsModuleActive(1, GB_ModFamilyPlanning));
    EXPECT_FALSE(VKDataPresent(1));
    CloseAllProjections();
    // Beside Kenya.
    ASSERT_TRUE(ReadProjectionFile(Doc("Kenya.PJN")));
    const Results kenya = Take(1);
    presenter_->Expect(c.reason, GB_ButtonFirst, false, T(1360));
    presenter_->Expect(T(1370) + " " + T(4834) + " " + GetModuleName(GB_ModFamilyPlanning) + " (" + vk4 + ")",
                       GB_ButtonFirst);
    ReadProjectionFile(Doc("Uganda.PJN"));
    ASSERT_EQ(GetGBFinalProj(), 1);
    EXPECT_EQ(VKCountProjections(), 1);
    EXPECT_FALSE(IsProjectionChanged(1));
    EXPECT_TRUE(Same(Take(1), kenya, 0));
    ASSERT_TRUE(SaveProjection(1));
    EXPECT_EQ(testsupport::ReadFileBytes(Doc("Kenya.VK4")), kenyaVK4);
    CloseAllProjections();
    EXPECT_EQ(testsupport::ReadFileBytes(vk4), c.text);
    EXPECT_TRUE(presenter_->Satisfied()) << presenter_->Report();
  }
  // The file as saved opens beside Kenya.
  write(whole);
  ASSERT_TRUE(ReadProjectionFile(Doc("Kenya.PJN")));
  ASSERT_TRUE(ReadProjectionFile(Doc("Uganda.PJN")));
  EXPECT_EQ(VKCountProjections(), 2);
  EXPECT_EQ(VKCountMethods(2), methods);
  const std::string kenyaFlags = vkfiletest::CrLfLines(kenyaVK4)[11];
  CloseAllProjections();

  // Guadeloupe, for which the tables have no family-planning figures (no method, no source), given
  // Kenya's methods in its file: methods without a source, which no projection could calculate.
  ASSERT_EQ(NewCountryProjection("Guadeloupe", "Guadeloupe", 2020, 2040, {GB_ModFamilyPlanning}), 1);
  ASSERT_TRUE(SaveProjection(1));
  CloseAllProjections();
  lines = vkfiletest::CrLfLines(testsupport::ReadFileBytes(Doc("Guadeloupe.VK4")));
  ASSERT_EQ(lines[9], "0");
  ASSERT_EQ(lines[13], "0");
  lines[9] = "7";
  lines[11] = kenyaFlags;
  std::ofstream(Doc("Guadeloupe.VK4"), std::ios::binary) << vkfiletest::JoinCrLf(lines);
  presenter_->Expect(T(5029) + " " + Doc("Guadeloupe.VK4") + " (Number of sources: 0)", GB_ButtonFirst, false,
                     T(1360));
  presenter_->Expect(T(1363) + " " + Doc("Guadeloupe.VK4") + ", " + T(1369), GB_ButtonFirst);
  ASSERT_TRUE(ReadProjectionFile(Doc("Guadeloupe.PJN")));
  EXPECT_FALSE(VKDataPresent(1));
}

// Real countries of the shipped table: set up from their latest survey without a missing-country path,
// calibrated and calculated. Kenya's users are compared with the survey: the married women of 15-49 of
// the projection times the survey's prevalence.
TEST_F(VKMilestoneTest, RealCountriesTakeTheirSurveyAndCalculate) {
  struct Case {
    const char* name;
    double prevalence;  // pill .. traditional of the table's line, LAM not read
    double unmet;
  };
  const Case cases[] = {{"Kenya", 65.12, 12.71}, {"India", 66.71, 9.4}, {"Nigeria", 16.64, 18.89}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(SetUpAndCreate(c.name, 2020, 2040), 1);
    ASSERT_TRUE(VKDataPresent(1));
    EXPECT_TRUE(GetVKWZCalibration(1));
    EXPECT_EQ(GetVKWZSurveyyear(1), 2020);  // Nigeria's survey of 2018 moves to the first year
    EXPECT_NEAR(GetVKprevalence(1, 0, 0, 1), c.prevalence, 0.06);
    EXPECT_NEAR(GetVKUnmetNeed(1, 0, 0, 1), c.unmet, 0.01);
    ASSERT_TRUE(VKCalcDriver(false, 0));
    EXPECT_TRUE(GetVKProjectionValid(1));
    EXPECT_TRUE(GetQMProjectionValid(1));
    for (int y = 1; y <= 21; ++y) EXPECT_NEAR(GetVKTFR(1, 0, y), GetQMTFR(1, y), 0.05) << y;
    if (std::string(c.name) == "Kenya") {
      double women = 0;
      for (int a = 4; a <= 10; ++a) women += GetQMPop(1, 1, 0, 2, a);
      const double married = women * GetVKPercentInUnion(1, 0, 1) / 100;
      const double users = GetVKUsers(1, 0, 0, 0, 1);
      EXPECT_NEAR(users, married * c.prevalence / 100, 0.1 * users);
      EXPECT_GT(users, 3e6);  // about 4.5 million married women use a method in 2020
      EXPECT_LT(users, 6e6);
    }
    CloseProjection(1);
  }
}

// Set up from the tables, family planning starts its child-survival and maternal results from the country's
// mortality in the child-survival country table (Kenya: infant mortality 36.4, under-five mortality 47.5,
// 530 maternal deaths per 100,000 births, 8 % of them due to abortion), as child survival does, not from 0.
// Without that table the inputs stay as the data object made them.
TEST_F(VKMilestoneTest, ChildSurvivalAndMaternalResultsStartFromTheCountrysMortality) {
  ASSERT_EQ(SetUpAndCreate("Kenya", 2020, 2040), 1);
  EXPECT_EQ(GetVKChilSurvInputs(1, 2), 0);
  EXPECT_EQ(GetVKPACInputs(1, 4, 1), 0);
  CloseProjection(1);

  testsupport::CopyShippedFolder(ProgramDir(), "CS");
  ASSERT_EQ(SetUpAndCreate("Kenya", 2020, 2040), 1);
  EXPECT_FLOAT_EQ(GetVKChilSurvInputs(1, 2), 36.4f);
  EXPECT_FLOAT_EQ(GetVKChilSurvInputs(1, 3), 47.5f);
  for (int y : {1, 21}) {
    EXPECT_FLOAT_EQ(GetVKPACInputs(1, 4, y), 530) << y;
    EXPECT_FLOAT_EQ(GetVKPACInputs(1, 5, y), 8) << y;
  }
  ASSERT_TRUE(VKCalcDriver(false, 0));
  // Infant and under-five mortality follow prevalence from the country's level.
  const double gained = GetVKprevalence(1, 0, 0, 21) - GetVKprevalence(1, 0, 0, 1);
  EXPECT_GT(gained, 0);
  EXPECT_FLOAT_EQ(GetVKChilSurvOutputs(1, 2, 1), 36.4f);
  EXPECT_NEAR(GetVKChilSurvOutputs(1, 2, 21), 36.4 - gained / 100 * 0.55 * 2.31 * 100, 1e-3);
  EXPECT_NEAR(GetVKChilSurvOutputs(1, 3, 21), 47.5 - gained / 100 * 0.55 * 3.54 * 100, 1e-3);
  // Maternal deaths in every year: the births of the year at the ratio of deaths not due to abortion, and
  // the deaths of untreated and treated abortion complications.
  for (int y = 1; y <= 21; ++y) {
    const double births = GetVKPACOutputs(1, 15, y) + GetVKPACOutputs(1, 16, y);
    EXPECT_GT(births, 1e6) << y;
    EXPECT_NEAR(GetVKPACOutputs(1, 9, y) + GetVKPACOutputs(1, 10, y), births / 1e5 * 530 * 0.92,
                1e-4 * births)
        << y;
    EXPECT_GE(GetVKPACOutputs(1, 8, y), GetVKPACOutputs(1, 9, y) + GetVKPACOutputs(1, 10, y)) << y;
  }
}

// Every line of the shipped table calibrates to its country's demography: no missing divisor, no dialog
// (the presenter fails the test on any), the survey year inside the projection.
TEST_F(VKMilestoneTest, EveryCountryOfTheTableCalibrates) {
  const std::string text =
      testsupport::ReadFileBytes(testsupport::ShippedProgramFolder() + "wz/EasyBirrane.csv");
  std::vector<int> codes;
  for (size_t at = text.find('\n'); at != std::string::npos && at + 1 < text.size();
       at = text.find('\n', at + 1))
    codes.push_back(std::stoi(text.substr(at + 1)));
  ASSERT_GT(codes.size(), 100u);
  for (int code : codes) {
    SCOPED_TRACE(code);
    SetGBTarnquilData(GB_TTarnquilData{code, 2, 2, true});
    ASSERT_EQ(NewProjection("Country", 2020, 2024, {GB_ModFamilyPlanning}), 1);
    ASSERT_TRUE(VKDataPresent(1));
    EXPECT_TRUE(GetVKWZCalibration(1));
    EXPECT_GE(GetVKWZSurveyyear(1), 2020);
    for (int y = 1; y <= 5; ++y) {
      EXPECT_GE(GetVKprevalence(1, 0, 0, y), 0) << y;
      EXPECT_LE(GetVKprevalence(1, 0, 0, y) + GetVKUnmetNeed(1, 0, 0, y), 100) << y;
      EXPECT_LE(GetVKPercentInUnion(1, 0, y), 100) << y;
    }
    CloseProjection(1);
  }
}

}  // namespace
}  // namespace qmmoduletest
