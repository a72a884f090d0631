// Family-planning inputs from the simplified-projection country table, on a small fixture table, through
// the handler's codes 9, 16 and 17 and directly.

#include <cmath>
#include <filesystem>
#include <string>

#include "framework/router.h"
#include "framework/settings.h"
#include "modules/demography/engine/qm_accessors.h"
#include "modules/familyplanning/engine/tests/vk_engine_fixture.h"
#include "modules/familyplanning/handler/vk_tarnquil.h"

namespace vktest {
namespace {

// Fields after code and name: survey year, sterile, unused, prevalence of pill, IUD, injectable, condom,
// female and male sterilisation, implant, LAM, vaginal barrier, vaginal tablets, traditional; married,
// consensual union, postpartum insusceptibility, unmet need, abortion percent.
const char* const kAlpha = "10,Alpha,2010.9,4,99,10,5,6,2,3,1,0,7,0,0,3,40,12,12,20,25";
constexpr double kS = 30;  // total prevalence without LAM
constexpr double kUnion = 52;

// Default use-effectiveness of the methods the line names, weighted by their share of the prevalence.
double AlphaE() {
  return (0.92 * 10 + 0.96 * 5 + 1 * 6 + 0.81 * 2 + 1 * 3 + 1 * 1 + 0.5 * 3) / kS;
}

class VKTarnquilTest : public VKEngineTest {
protected:
  void SetUp() override {
    VKEngineTest::SetUp();
    WriteTable(std::string(kAlpha) + "\r\n");
    folders_->Root().WriteFile("program/wz/CountryListMaster.csv", "Code,Name\r\n10,Alpha\r\n20,Beta\r\n");
  }
  void WriteTable(const std::string& lines) {
    folders_->Root().WriteFile(
        "program/wz/EasyBirrane.csv",
        "Code,Country,Survey year,Sterile,Unused,Pill,IUD,Injectable,Condom,FS,MS,Implant,"
        "LAM,VB,VT,Traditional,Married,Union,PPI,Unmet,Abortion\r\n" +
            lines);
  }
  std::string TablePath() const { return ProgramDir() + "wz/EasyBirrane.csv"; }
  // A projection 2000..2020 (TFR 3 every year) whose simplified-projection record names country `code`.
  int Country(int code = 10) {
    const int p = NewFPProjection("A", 2000, 2020);
    SetQMTarnquilData(p, GB_TTarnquilData{code, 2, 2, true});
    return p;
  }
  int Send(int code, int p, int country = 10) {
    GB_TTarnquilData rec{country, 2, 2, true};
    GB_TModuleMsg msg;
    msg.ModID = GB_ModFamilyPlanning;
    msg.Code = static_cast<uint8_t>(code);
    msg.Proj = static_cast<uint8_t>(p);
    msg.Data = &rec;
    SendModuleMessage(msg);
    return msg.Result;
  }
};

TEST_F(VKTarnquilTest, AConstantFertilityKeepsTheSurveysPrevalenceInEveryYear) {
  const int p = Country();
  SetVKMethods(p, 14, true);  // on before: stays on, with the mix of 0 the table gives LAM
  ASSERT_EQ(Send(mcTarnquilDefaults, p), 0);
  const TVKData& d = VKData(p);
  EXPECT_EQ(d.Goal, 3);
  EXPECT_EQ(d.AgeGroupOption, 1);
  EXPECT_EQ(d.AbortionOption, 2);
  EXPECT_EQ(d.NeedOption, 0);
  EXPECT_EQ(d.num_of_sources, 1);
  EXPECT_EQ(d.Sources[1], T(637));
  EXPECT_EQ(d.WZSurveyyear, 2010);  // 2010.9 truncated
  EXPECT_TRUE(d.WZCalibration);
  EXPECT_EQ(d.WZSurveyYearTFR, 3);
  EXPECT_FALSE(d.DataChanged);
  // The methods with prevalence, and LAM as it was; the method mix of the others adds up to 100.
  for (int m = 1; m <= 14; ++m) EXPECT_EQ(d.Methods[m] != 0, m <= 5 || m == 7 || m == 9 || m == 14) << m;
  const float mix[15] = {0, 2 / 0.3f, 10, 20, 5 / 0.3f, 1 / 0.3f, 0, 10 / 0.3f, 0, 10, 0, 0, 0, 0, 0};
  for (int t : {1, 11, 21}) {
    SCOPED_TRACE(t);
    double sum = 0;
    for (int m = 1; m <= 14; ++m) {
      EXPECT_FLOAT_EQ(d.MethodMix(0, m, 0, t), mix[m]) << m;
      sum += d.MethodMix(0, m, 0, t);
      EXPECT_EQ(d.SourceMix(m, 1, t), d.Methods[m] ? 100 : 0) << m;
    }
    EXPECT_NEAR(sum, 100, 1e-4);
    EXPECT_FLOAT_EQ(d.AverageEffectiveness(0, 0, t), static_cast<float>(AlphaE()));
    EXPECT_FLOAT_EQ(d.prevalence(0, 0, t), kS);  // Q = u
    EXPECT_FLOAT_EQ(d.PercentInUnion(0, t), kUnion);
    EXPECT_FLOAT_EQ(d.UnmetNeed(0, 0, t), 20);
    EXPECT_EQ(d.PPI(0, t), 12);
    EXPECT_EQ(d.Sterility(0, t), 4);
    EXPECT_EQ(d.AbortionPercent(0, t), 25);
  }
  // Abortions of the survey year from the first year's effectiveness and unmet need.
  const double e1 = d.AverageEffectiveness(0, 0, 1), u = kS / 100;
  const double A = 1 - 1.08 * u * e1, B = 1 - 1.08 * u, D = 1 - 1.08 * (kS + 20) / 100 * e1;
  const double C = ((1 - B / A) + (1 - D / A)) * 25 / 100;
  const float tar = static_cast<float>(3 / (1 - C) * C);
  EXPECT_FLOAT_EQ(d.TAR(0, 11), tar);
  EXPECT_EQ(d.TAR(0, 10), 0);
  const float ai = static_cast<float>(3 / (3 + tar * (u + 1) * 0.4));
  for (int t = 1; t <= 21; ++t) EXPECT_FLOAT_EQ(d.AbortionIndex(0, t), ai);
}

TEST_F(VKTarnquilTest, TheSurveyYearIsKeptInsideTheProjection) {
  const struct {
    const char* year;
    int expected;
  } cases[] = {{"1990", 2000}, {"2000", 2000}, {"2020.99", 2020}, {"2051", 2020}, {"survey", 2000}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.year);
    WriteTable("10,Alpha," + std::string(c.year) + ",4,99,10,5,6,2,3,1,0,7,0,0,3,40,12,12,20,25\r\n");
    const int p = Country();
    ASSERT_TRUE(LoadTarnquilVKData(p));
    EXPECT_EQ(VKData(p).WZSurveyyear, c.expected);
    CloseAllProjections();
  }
}

TEST_F(VKTarnquilTest, PrevalenceFollowsTheFertilityOfEachYearAndUnmetNeedItsGain) {
  const int p = Country();
  // The survey year 2010 is year 11: before it fertility is higher, after it lower, and far higher at the
  // end.
  for (int t = 1; t <= 21; ++t) SetQMTFR(p, t, t < 11 ? 3.3 : t == 11 ? 3 : 3 - 0.1 * (t - 11));
  SetQMTFR(p, 19, 2.1);
  SetQMTFR(p, 20, 4.5);
  SetQMTFR(p, 21, 12);
  ASSERT_TRUE(LoadTarnquilVKData(p));
  const TVKData& d = VKData(p);
  const double E = AlphaE(), u = kS / 100;
  const auto Q = [&](double w) { return ((1 - w) + 1.08 * w * u * E) / (1.08 * E); };
  EXPECT_NEAR(d.prevalence(0, 0, 1), 100 * Q(1.1), 1e-4);
  EXPECT_NEAR(d.prevalence(0, 0, 11), kS, 1e-4);
  EXPECT_NEAR(d.prevalence(0, 0, 15), 100 * Q(2.6 / 3), 1e-4);
  EXPECT_GT(d.prevalence(0, 0, 15), d.prevalence(0, 0, 14));
  // Unmet need is the survey's up to the survey year, then falls by every point prevalence gained.
  EXPECT_FLOAT_EQ(d.UnmetNeed(0, 0, 1), 20);
  EXPECT_FLOAT_EQ(d.UnmetNeed(0, 0, 11), 20);
  EXPECT_NEAR(d.UnmetNeed(0, 0, 13), 20 - (d.prevalence(0, 0, 12) - kS), 1e-4);
  EXPECT_GT(d.UnmetNeed(0, 0, 19), 0);
  EXPECT_EQ(d.UnmetNeed(0, 0, 20), 0);  // never below 0
  // A fertility rise that no end of contraceptive use explains: no prevalence, more women in union.
  const double K = 4.5 * (1 - 1.08 * u * E) / 3;
  EXPECT_EQ(d.prevalence(0, 0, 20), 0);
  EXPECT_NEAR(d.PercentInUnion(0, 20), kUnion * K, 1e-4);
  EXPECT_GT(d.PercentInUnion(0, 20), kUnion);
  EXPECT_EQ(d.PercentInUnion(0, 21), 100);  // at most everyone
  EXPECT_FLOAT_EQ(d.PercentInUnion(0, 19), kUnion);
}

TEST_F(VKTarnquilTest, MethodsInUseBeforeKeepTheirMixInTheAverageEffectiveness) {
  const int p = Country();
  TVKData& d = VKData(p);
  d.Methods[8] = 1;  // rhythm, which the table does not give
  for (int t = 1; t <= 21; ++t) d.MethodMix(0, 8, 0, t) = 25;
  ASSERT_TRUE(LoadTarnquilVKData(p));
  EXPECT_TRUE(d.Methods[8]);
  EXPECT_EQ(d.MethodMix(0, 8, 0, 5), 25);
  EXPECT_FLOAT_EQ(d.AverageEffectiveness(0, 0, 5), static_cast<float>((AlphaE() * 100 + 0.5 * 25) / 125));
  EXPECT_EQ(d.SourceMix(8, 1, 5), 100);
}

TEST_F(VKTarnquilTest, ValuesThatLeaveADivisionWithoutDivisorChangeNothing) {
  const struct {
    const char* what;
    std::string line;
    double surveyTFR;
  } cases[] = {
      {"no contraceptive use", "10,Alpha,2010,4,0,0,0,0,0,0,0,0,5,0,0,0,40,12,12,20,25", 3},
      {"a survey-year fertility of 0", kAlpha, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    WriteTable(c.line + "\r\n");
    const int p = Country();
    SetQMTFR(p, 11, c.surveyTFR);
    TVKData& d = VKData(p);
    d.PercentInUnion(0, 3) = 61;
    presenter_->Expect(T(3950) + " Alpha", GB_ButtonFirst, false, T(1360));
    EXPECT_EQ(Send(mcTarnquilDefaults, p), 1);
    EXPECT_EQ(d.Goal, 1);
    EXPECT_EQ(d.num_of_sources, 0);
    EXPECT_EQ(d.PercentInUnion(0, 3), 61);
    EXPECT_FALSE(d.WZCalibration);
    for (int m = 1; m <= 14; ++m) EXPECT_FALSE(d.Methods[m]);
    CloseAllProjections();
  }
}

TEST_F(VKTarnquilTest, AMissingTableOrCountryChangesNothingAndAnUnreadableOneSaysWhy) {
  const int p = Country(20);  // in the country list, not in the table
  EXPECT_EQ(Send(mcTarnquilDefaults, p), 0);
  EXPECT_EQ(VKData(p).Goal, 1);
  std::filesystem::remove(TablePath());
  EXPECT_EQ(Send(mcTarnquilDefaults, p), 0);
  EXPECT_EQ(VKData(p).Goal, 1);
  // A line before the country's whose first field is not a whole number.
  WriteTable("x,Broken\r\n" + std::string(kAlpha) + "\r\n");
  SetQMTarnquilData(p, GB_TTarnquilData{10, 2, 2, true});
  presenter_->Expect(T(1363) + " " + TablePath() + ". 'x' is not a valid integer value", GB_ButtonFirst,
                     false, T(1360));
  EXPECT_EQ(Send(mcTarnquilDefaults, p), 1);
  EXPECT_EQ(VKData(p).Goal, 1);
}

TEST_F(VKTarnquilTest, NewDataOfAProjectionSetUpFromTheTablesTakesTheCountrysInputs) {
  // The demography has taken the choice on its own code 9 (lower id); here only family planning's is sent
  // (the fixture's demography has no country tables to build from).
  const int p = NewFPProjection("A", 2000, 2020);
  EXPECT_EQ(VKData(p).Goal, 1);
  SetQMTarnquilData(p, GB_TTarnquilData{10, 2, 2, true});
  std::string name = Doc("A.VK4");
  GB_TModuleMsg msg;
  msg.ModID = GB_ModFamilyPlanning;
  msg.Code = mcNewData;
  msg.Proj = static_cast<uint8_t>(p);
  msg.Data = &name;
  SendModuleMessage(msg);
  ASSERT_EQ(msg.Result, 0);
  EXPECT_EQ(VKData(p).Goal, 3);
  EXPECT_FLOAT_EQ(VKData(p).prevalence(0, 0, 4), kS);
  EXPECT_EQ(GetVKTFR(p, 0, 4), 3);  // the demography's fertility, as for any new projection
  // A country whose values cannot be calibrated still gets its data, with the inputs of a new projection.
  WriteTable("10,Alpha,2010,4,0,0,0,0,0,0,0,0,0,0,0,0,40,12,12,20,25\r\n");
  presenter_->Expect(T(3950) + " Alpha", GB_ButtonFirst, false, T(1360));
  SendModuleMessage(msg);
  ASSERT_EQ(msg.Result, 0);
  EXPECT_EQ(VKData(p).Goal, 1);
}

// A country the table lacks is said so, with where the planner enters the module's inputs instead.
TEST_F(VKTarnquilTest, TheCountryCheckAnswersWhetherTheTableHasTheCountry) {
  const int p = Country();
  const std::string enter = " " + T(1810) + " " + GetModuleName(GB_ModFamilyPlanning) + ".";
  EXPECT_EQ(Send(mcTarnquilCheck, p, 10), 0);
  presenter_->Expect("Beta" + enter, GB_ButtonFirst, false, T(1576));
  EXPECT_EQ(Send(mcTarnquilCheck, p, 20), 1);
  // Without the table no country is in it.
  std::filesystem::remove(TablePath());
  presenter_->Expect("Alpha" + enter, GB_ButtonFirst, false, T(1576));
  EXPECT_EQ(Send(mcTarnquilCheck, p, 10), 1);
  // Nor when the country list is missing too: the name says so.
  std::filesystem::remove(ProgramDir() + "wz/CountryListMaster.csv");
  presenter_->Expect("Country not found." + enter, GB_ButtonFirst, false, T(1576));
  EXPECT_EQ(Send(mcTarnquilCheck, p, 10), 1);
}

}  // namespace
}  // namespace vktest
