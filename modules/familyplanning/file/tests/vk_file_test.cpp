// The family-planning data file: its layout line by line, a round trip of every field, files of older
// versions and files that end early, the checks against the first projection, every other read error,
// notes of any size, the status bar, and a save that fails on the way.

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <utility>

#include "framework/text_routines.h"
#include "modules/familyplanning/file/tests/vk_file_fixture.h"
#include "modules/familyplanning/file/vk_file_matrices.h"
#include "platform/core/number_text.h"

namespace vkfiletest {
namespace {

std::string R(double v) {
  return plat::FormatFixed(v, 20, 6);
}

// The lines that follow matrix `title`'s title line up to the next title.
std::vector<std::string> MatrixLines(const std::vector<std::string>& lines, const std::string& title) {
  size_t at = std::find(lines.begin(), lines.end(), "---" + title + "---") - lines.begin();
  std::vector<std::string> out;
  for (++at; at < lines.size() && lines[at].rfind("---", 0) != 0; ++at) out.push_back(lines[at]);
  return out;
}

TEST_F(VKFileTest, HeaderOfAProjectionOfAllAgesWithoutSources) {
  const int p = NewFPProjection("A", 2000, 2010);
  TVKData& d = VKData(p);
  d.Methods[1] = d.Methods[7] = 1;
  for (int a = 0; a <= 7; ++a) d.WantedTFR[a] = 2.5f + a;
  d.WantedTFR[3] = -0.125f;
  const std::vector<std::string> lines = CrLfLines(Save(p, "A.VK4"));
  const std::vector<std::string> header(lines.begin(), lines.begin() + 31);
  std::string wanted;
  for (int a = 0; a <= 7; ++a) wanted += a == 3 ? R(-0.125) : R(2.5 + a);
  EXPECT_EQ(wanted.substr(0, 40), "            2.500000            3.500000");
  EXPECT_EQ(header, (std::vector<std::string>{VK_FileHeader,
                                              "Version =  4.30000000000000E+0000",
                                              "First year",
                                              "2000",
                                              "Last year",
                                              "2010",
                                              "Projection title",
                                              "Projection title",
                                              "Number of methods",
                                              "2",
                                              "Methods included 1=yes, 2=no",
                                              " 1 2 2 2 2 2 1 2 2 2 2 2 2 2",
                                              "Number of sources",
                                              "0",
                                              "Sources",
                                              "Number of needs",
                                              "2",
                                              "Age option",
                                              "1",
                                              "Goal",
                                              "1",
                                              "Abortion option",
                                              "1",
                                              "Currency name",
                                              "Currency name now kept in QM",
                                              "Wanted TFR",
                                              wanted,
                                              "Budget scale",
                                              "2",
                                              "---Method mix---",
                                              "Need=#697  Method=All  Age=All  "}));
  // Without sources every Source dimension has the one index 0, labelled with its name "All".
  const std::vector<std::string> sourceMix = MatrixLines(lines, "Source mix");
  ASSERT_EQ(sourceMix.size(), 15u * 3);  // methods 0..14, a label and two lines of 10 + 1 values each
  EXPECT_EQ(sourceMix[0], "Source=All  Method=All  ");
  EXPECT_EQ(sourceMix[3], "Source=All  Method=#608  ");
  EXPECT_EQ(sourceMix[1], [] {
    std::string s;
    for (int i = 0; i < 10; ++i) s += R(100) + " ";
    return s;
  }());
  EXPECT_EQ(sourceMix[2], R(100) + " ");
  // All ages only: the Age dimension has the one row "All".
  EXPECT_EQ(MatrixLines(lines, "Percent in union").size(), 3u);
  EXPECT_EQ(MatrixLines(lines, "Pregnancies")[9], "Pregnancy status=#733  Age=All  ");
}

TEST_F(VKFileTest, RowsByAgeMethodAndNeedNestWithTheLastDimensionOutermost) {
  const int p = NewFPProjection("A", 2000, 2009);
  TVKData& d = VKData(p);
  d.AgeGroupOption = 2;
  d.num_of_sources = 2;
  d.Sources[1] = "Public";
  d.Sources[2] = "Private";
  d.MethodMix(1, 3, 1, 10) = 12.5f;
  for (int a = 0; a <= 7; ++a) d.TF[a] = 10.0f + a;
  d.WantedTFR[0] = 3;
  const std::vector<std::string> lines = CrLfLines(Save(p, "A.VK4"));
  // One value of the wanted TFR by age group; ten years make one line per row.
  EXPECT_EQ(lines[Find(lines, "Wanted TFR") + 1], R(3));
  const std::vector<std::string> mix = MatrixLines(lines, "Method mix");
  ASSERT_EQ(mix.size(), 2u * 8 * 15 * 3);
  // Age innermost, then method, need outermost.
  const size_t row = ((1 * 15) + 3) * 8 + 1;  // need 1, method 3, age 1
  EXPECT_EQ(mix[2 * row], "Need=#699  Method=#609  Age=15-19  ");
  EXPECT_EQ(mix[2 * row + 1].substr(9 * 21), R(12.5) + " ");
  EXPECT_EQ(mix[2 * (8 * 15 * 3 - 1)], "Need=#698  Method=#620  Age=45-49  ");
  const std::vector<std::string> users = MatrixLines(lines, "Users");
  ASSERT_EQ(users.size(), 2u * 8 * 15 * 3);
  EXPECT_EQ(users[2 * (8 * 15 * 2 + 8 * 4 + 2)], "Source=Private  Method=#610  Age=20-24  ");
  // Total fecundity repeats each age's one value in every year column.
  const std::vector<std::string> tf = MatrixLines(lines, "TF");
  std::string ten;
  for (int y = 1; y <= 10; ++y) ten += R(12) + " ";
  EXPECT_EQ(tf[4], "Age=20-24  ");
  EXPECT_EQ(tf[5], ten);
}

TEST_F(VKFileTest, SeriesBreakAfterTenValuesInMatricesAndSevenInTheTail) {
  const struct {
    int years;
    std::vector<size_t> matrixLine;  // lengths of the lines of a matrix series (in values)
    std::vector<size_t> tailLine;    // the same of a tail series
  } cases[] = {
      {10, {10}, {7, 3}}, {11, {10, 1}, {7, 4}}, {14, {10, 4}, {7, 7}}, {21, {10, 10, 1}, {7, 7, 7}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.years);
    CloseAllProjections();
    const int p = NewFPProjection("Y", 2000, 1999 + c.years);
    VKData(p).TFRdifference[1] = 1.5f;
    VKData(p).TFRdifference[2] = -2.25f;
    VKData(p).TFRdifference[3] = 12345678.0f;
    VKData(p).PACOutputs(27, c.years) = 0.0000004f;  // rounds to 0 and carries no sign
    VKData(p).ECOutputs[1] = -0.0000004;
    const std::vector<std::string> lines = CrLfLines(Save(p, "Y.VK4"));
    std::vector<std::string> tfr = MatrixLines(lines, "TFR difference");
    ASSERT_EQ(tfr.size(), c.matrixLine.size());
    for (size_t i = 0; i < tfr.size(); ++i) EXPECT_EQ(tfr[i].size(), 21 * c.matrixLine[i]) << i;
    EXPECT_EQ(tfr[0].substr(0, 63), std::string(12, ' ') + "1.500000 " + std::string(11, ' ') + "-2.250000 " +
                                        std::string(5, ' ') + "12345678.000000 ");
    // "Lives saved" is followed by the next group's label, no empty line between.
    const size_t at = Find(lines, "Lives saved");
    for (size_t i = 0; i < c.tailLine.size(); ++i) EXPECT_EQ(lines[at + 1 + i].size(), 21 * c.tailLine[i]);
    EXPECT_EQ(lines[at + 1 + c.tailLine.size()], "Cost for family planning counseling/service per case");
    EXPECT_EQ(lines[at + c.tailLine.size()].substr(lines[at + c.tailLine.size()].size() - 21), R(0) + " ");
    EXPECT_EQ(lines[Find(lines, "Number of EC doses") + 1].substr(0, 21), R(0) + " ");
  }
}

TEST_F(VKFileTest, TheTailGroupsInTheirOrder) {
  const int p = NewFPProjection("A", 2000, 2002);
  TVKData& d = VKData(p);
  d.ProjectionValid = true;
  d.EdVKSource = {"one", "two"};
  d.ChilSurvInputs[2] = 80;
  d.ChilSurvOutputs(3, 2) = 7;
  d.ECInputsSingle[2] = 0.75f;
  d.ECOutputs[3] = 1234.5;
  d.LAMinsusceptible[2] = 0.5f;
  d.WZSurveyyear = 2001;
  d.WZSurveyYearTFR = 4.5;
  d.WZCalibration = true;
  const std::vector<std::string> lines = CrLfLines(Save(p, "A.VK4"));
  const std::string zeros = R(0) + " " + R(0) + " " + R(0) + " ";
  const size_t at = Find(lines, "Projection Valid");
  ASSERT_EQ(lines[at - 2], "Source=All  Method=#620  Age=All  ");  // the last row of matrix 44
  const std::vector<std::string> start(lines.begin() + static_cast<long>(at),
                                       lines.begin() + static_cast<long>(at) + 16);
  EXPECT_EQ(start, (std::vector<std::string>{"Projection Valid", "1", "Data Source for VK editor", "2", "one",
                                             "two", "Data Source for goal editors", "0", "Need Option", "1",
                                             "Calc Cost Regression", "0", "ASFR TFRGoal Input option", "0",
                                             "Percent of abortions that are legal", zeros}));
  const std::vector<std::string> end(lines.end() - 32, lines.end() - 2);
  EXPECT_EQ(end,
            (std::vector<std::string>{"Percent of legal abortions that need treatment",
                                      R(0) + " ",
                                      "Percent of births with any risk",
                                      R(0) + " ",
                                      "IMR in base year",
                                      R(80) + " ",
                                      "Under five mortality rate in base year",
                                      R(0) + " ",
                                      "Percent of births with any risk",
                                      zeros,
                                      "IMR in base year",
                                      zeros,
                                      "Under five mortality rate in base year",
                                      R(0) + " " + R(7) + " " + R(0) + " ",
                                      "Average Coital Frequency",
                                      R(0) + " ",
                                      "Percent of unprotected sex acts eligible for emergency contraception",
                                      zeros,
                                      "Effectiveness of emergency contraception",
                                      R(0.75) + " ",
                                      "Percent of eligible acts protected by emergency contraception",
                                      zeros,
                                      "Number of EC doses",
                                      R(0) + " " + R(0) + " " + R(1234.5) + " ",
                                      "LAM Insusceptible",
                                      R(0.96f) + " " + R(0.5) + " " + R(0.815f) + " ",
                                      "EasyBirrane Survey year",
                                      "2001",
                                      "EasyBirrane Survey year TFR",
                                      R(4.5)}));
  EXPECT_EQ(lines.size(), Find(lines, "EeasyBirrane Calibration on") + 2);
  EXPECT_EQ(lines.back(), "1");
  // Two labels end with a blank.
  EXPECT_EQ(lines[Find(lines, "Illegal Abortions not needing treatment ") + 2],
            "Illegal Abortions needing treatment ");
}

TEST_F(VKFileTest, NeedsAreWrittenAsActiveOnlyUnderTheUnmetNeedAndPrevalenceGoals) {
  const int p = NewFPProjection("A", 2000, 2002);
  for (int goal = 1; goal <= 4; ++goal) {
    SCOPED_TRACE(goal);
    SetVKGoal(p, static_cast<uint8_t>(goal));
    SetVKNeedOption(p, 1);
    const std::vector<std::string> lines = CrLfLines(Save(p, "A.VK4"));
    const bool active = goal == 1 || goal == 3;
    EXPECT_EQ(lines[Find(lines, "Need Option") + 1], active ? "1" : "0");
    SetVKNeedOption(p, 1);
    ASSERT_FALSE(Load(p, "A.VK4"));
    EXPECT_EQ(VKData(p).NeedOption, active ? 1 : 0);
  }
}

// ---------------------------------------------------------------------------------------------------- round
// trip

// The coefficients 4..6 of a new object's child-survival inputs, which the file does not hold.
constexpr float kChilSurvCoefficients[3] = {-0.55f, 2.31f, 3.54f};

TEST_F(VKFileTest, EveryFieldIsRestoredAndASecondSaveIsTheSame) {
  // 101 years, every age, all ten sources: every element of every matrix is written.
  const int p = NewFPProjection("Full", 2000, 2100);
  FillEverything(p);
  const std::string first = Save(p, "Full.VK4");
  const TVKData& S = VKData(p);

  // Into a new object of a second projection (which takes projection 1's options when it is created).
  ASSERT_TRUE(CreateVKData(2, 2000, 2100, ""));
  ASSERT_FALSE(Load(2, "Full.VK4"));
  const TVKData& R2 = VKData(2);
  EXPECT_EQ(R2.FileName, Doc("Full.VK4"));
#define VK_RESTORED(F) EXPECT_TRUE(AllRestored(R2.F, S.F, #F))
  VK_RESTORED(MethodMix);
  VK_RESTORED(SourceMix);
  VK_RESTORED(effectiveness);
  VK_RESTORED(UnitsPerCYP);
  VK_RESTORED(AverageAge);
  VK_RESTORED(DurationOfUse);
  VK_RESTORED(CostPerUA);
  VK_RESTORED(Fees);
  VK_RESTORED(PercentInUnion);
  VK_RESTORED(PPI);
  VK_RESTORED(TAR);
  VK_RESTORED(AbortionPercent);
  VK_RESTORED(Sterility);
  VK_RESTORED(prevalence);
  VK_RESTORED(UnmetNeed);
  VK_RESTORED(UnmetNeedReduction);
  VK_RESTORED(TFRdifference);
  VK_RESTORED(AcceptanceRate);
  VK_RESTORED(Budget);
  VK_RESTORED(Expenditure_Proportion);
  VK_RESTORED(UserGrowthRate);
  VK_RESTORED(TraditionalGrowthRate);
  VK_RESTORED(ECOutputs);
  VK_RESTORED(LAMinsusceptible);
  VK_RESTORED(AverageEffectiveness);
  VK_RESTORED(MarriageIndex);
  VK_RESTORED(PPIindex);
  VK_RESTORED(AbortionIndex);
  VK_RESTORED(SterilityIndex);
  VK_RESTORED(PrevalenceIndex);
  VK_RESTORED(TFR);
  VK_RESTORED(WRA);
  VK_RESTORED(MWRA);
  VK_RESTORED(TF);
  VK_RESTORED(DiscontinuationRate);
  VK_RESTORED(MortalityRate);
  VK_RESTORED(Users);
  VK_RESTORED(Acceptors);
  VK_RESTORED(GrowthRate);
  VK_RESTORED(GrossCost);
  VK_RESTORED(Revenue);
  VK_RESTORED(NetCost);
  VK_RESTORED(Commodities);
  VK_RESTORED(Births);
  VK_RESTORED(abortions);
  VK_RESTORED(pregnancies);
  VK_RESTORED(ChilSurvOutputs);
#undef VK_RESTORED
  // Items of the item arrays that the file holds; the others keep the values of a new object.
  for (int y = 1; y <= 101; ++y) {
    for (int item = 1; item <= 9; ++item)
      EXPECT_TRUE(Restored(R2.PACInputs(item, y), item == 3 ? 0 : S.PACInputs(item, y))) << item;
    for (int item = 1; item <= 29; ++item) {
      const bool kept = (item >= 8 && item <= 12) || (item >= 17 && item <= 27);
      EXPECT_TRUE(Restored(R2.PACOutputs(item, y), kept ? S.PACOutputs(item, y) : 0)) << item;
    }
    for (int item = 1; item <= 3; ++item)
      EXPECT_TRUE(Restored(R2.ECInputsYears(item, y), item == 3 ? 0 : S.ECInputsYears(item, y)));
  }
  for (int item = 1; item <= 6; ++item)
    EXPECT_TRUE(Restored(R2.ChilSurvInputs[item],
                         item <= 3 ? S.ChilSurvInputs[item] : kChilSurvCoefficients[item - 4]));
  for (int item = 1; item <= 3; ++item)
    EXPECT_TRUE(Restored(R2.ECInputsSingle[item], item <= 2 ? S.ECInputsSingle[item] : 0));
  EXPECT_TRUE(Restored(R2.WantedTFR[0], S.WantedTFR[0]));
  EXPECT_EQ(R2.WantedTFR[1], 0);  // by age group the file holds the all-ages value only
  EXPECT_TRUE(Restored(R2.LegalAbortNeedTreat, S.LegalAbortNeedTreat));
  EXPECT_TRUE(Restored(R2.WZSurveyYearTFR, S.WZSurveyYearTFR));
  EXPECT_EQ(R2.WZSurveyYearTFR, static_cast<double>(static_cast<float>(4.251235)));  // read as a single
  EXPECT_EQ(R2.EdVKSource, S.EdVKSource);
  EXPECT_EQ(R2.EdGLSource, S.EdGLSource);
  EXPECT_FALSE(R2.DataChanged);

  // Into a new object of the first projection, whose options are those of a new object: the file gives
  // them all, and a second save writes the same bytes. Creating it replaces the object `S` refers to.
  const auto savedMethods = S.Methods;
  ASSERT_TRUE(CreateVKData(1, 2000, 2100, ""));
  ASSERT_FALSE(Load(1, "Full.VK4"));
  const TVKData& R1 = VKData(1);
  EXPECT_EQ(R1.AgeGroupOption, 2);
  EXPECT_EQ(R1.Goal, 3);
  EXPECT_EQ(R1.AbortionOption, 2);
  EXPECT_EQ(R1.NeedOption, 1);
  EXPECT_EQ(R1.num_of_sources, 10);
  EXPECT_EQ(R1.Sources[3], "Source 3 (NGO, private)");
  EXPECT_EQ(R1.BudgetScale, 5);
  EXPECT_TRUE(R1.CalcCostRegression);
  EXPECT_EQ(R1.ASFRInput_TFRGoal, 7);
  EXPECT_TRUE(R1.ProjectionValid);
  EXPECT_TRUE(R1.WZCalibration);
  EXPECT_EQ(R1.WZSurveyyear, 2010);
  EXPECT_EQ(R1.Methods, savedMethods);
  EXPECT_TRUE(SameText(Save(1, "Again.VK4"), first));
}

TEST_F(VKFileTest, RealsAreReadInSinglePrecision) {
  const int p = NewFPProjection("A", 2000, 2002);
  VKData(p).ECOutputs[1] = 418.555228;  // more digits than a single holds
  VKData(p).WZSurveyYearTFR = 4.2512345678;
  const std::vector<std::string> first = CrLfLines(Save(p, "A.VK4"));
  EXPECT_EQ(first[Find(first, "Number of EC doses") + 1].substr(0, 21), R(418.555228) + " ");
  ASSERT_FALSE(Load(p, "A.VK4"));
  EXPECT_EQ(VKData(p).ECOutputs[1], static_cast<double>(418.555228f));
  EXPECT_EQ(VKData(p).WZSurveyYearTFR, static_cast<double>(4.251235f));
  // From then on the value stays as it is.
  const std::vector<std::string> second = CrLfLines(Save(p, "A.VK4"));
  EXPECT_EQ(second[Find(second, "Number of EC doses") + 1].substr(0, 21), R(418.555237) + " ");
  ASSERT_FALSE(Load(p, "A.VK4"));
  EXPECT_TRUE(SameText(JoinCrLf(CrLfLines(Save(p, "A.VK4"))), JoinCrLf(second)));
}

// ---------------------------------------------------------------------------------------------- older files

// The text of a 4.3 file turned into the layout of an older version: 13 method flags and no LAM rows (below
// 4.3), matrix 3 by method only (below 4.2), nothing after matrix 43 (below 4.1).
std::string AsOlderVersion(const std::string& text, int years, double version) {
  std::vector<std::string> in = CrLfLines(text), out;
  const size_t perSeries = static_cast<size_t>((years + 9) / 10);
  std::string matrix;
  for (size_t i = 0; i < in.size(); ++i) {
    const std::string& l = in[i];
    if (l == "---Growth Rates---" && version < 4.1) break;
    if (i == 1) {
      out.push_back("Version = " + plat::FormatPascalDefault(version));
      continue;
    }
    if (i == 11) {
      out.push_back(l.substr(0, 26));
      continue;
    }
    if (l.rfind("---", 0) == 0) matrix = l;
    const bool label = l.find("=") != std::string::npos && l.size() >= 2 && l.substr(l.size() - 2) == "  ";
    if (label &&
        (l.find("Method=#620") != std::string::npos ||
         (version < 4.2 && matrix == "---Effectiveness---" && l.find("Age=All") == std::string::npos))) {
      i += perSeries;  // the row and its series are left out
      continue;
    }
    out.push_back(l);
  }
  return JoinCrLf(out);
}

TEST_F(VKFileTest, AVersion40FileEndingAfterItsLastMatrixLoadsWithTheOtherFieldsAsNew) {
  const int p = NewFPProjection("A", 2000, 2010);
  FillEverything(p);
  WriteDoc("Old.VK4", AsOlderVersion(Save(p, "A.VK4"), 11, 4.0));
  // F: the whole 4.3 file read back, to compare with.
  ASSERT_TRUE(CreateVKData(2, 2000, 2010, ""));
  ASSERT_FALSE(Load(2, "A.VK4"));
  // O: the 4.0 file read into a new object.
  ASSERT_TRUE(CreateVKData(1, 2000, 2010, ""));
  ASSERT_FALSE(Load(1, "Old.VK4"));
  const TVKData &O = VKData(1), &F = VKData(2);
  // Methods 1..13 from the file, LAM as new.
  for (int m = 1; m <= 13; ++m) EXPECT_EQ(O.Methods[m], F.Methods[m]) << m;
  EXPECT_EQ(F.Methods[14], 1);
  EXPECT_EQ(O.Methods[14], 0);
  EXPECT_EQ(O.AgeGroupOption, 2);
  for (int y = 1; y <= 11; ++y) {
    // Method rows 0..13 in their places, LAM's as new.
    EXPECT_EQ(O.MethodMix(5, 13, 2, y), F.MethodMix(5, 13, 2, y));
    EXPECT_EQ(O.MethodMix(5, 14, 2, y), 0);
    EXPECT_EQ(O.Users(7, 13, 10, y), F.Users(7, 13, 10, y));
    EXPECT_EQ(O.Users(7, 14, 10, y), 0);
    EXPECT_EQ(O.UnmetNeed(7, 2, y), F.UnmetNeed(7, 2, y));  // a matrix after them
    // Effectiveness by method only, into age 0; the other ages and LAM as new.
    EXPECT_EQ(O.effectiveness(0, 9, y), F.effectiveness(0, 9, y));
    EXPECT_FLOAT_EQ(O.effectiveness(3, 9, y), 0.5f);
    EXPECT_FLOAT_EQ(O.effectiveness(0, 14, y), 0.96f);
    EXPECT_EQ(O.GrowthRate(1, 1, 1, y), 0);
    EXPECT_EQ(O.PACInputs(6, y), 3);
  }
  EXPECT_EQ(O.TF[7], F.TF[7]);
  EXPECT_EQ(O.WantedTFR[0], F.WantedTFR[0]);
  // The tail as new.
  EXPECT_FALSE(O.ProjectionValid);
  EXPECT_TRUE(O.EdVKSource.empty());
  EXPECT_EQ(O.ChilSurvInputs[4], -0.55f);
  EXPECT_EQ(O.LAMinsusceptible[1], 0.96f);
  EXPECT_EQ(O.WZSurveyyear, 0);
  EXPECT_FALSE(O.WZCalibration);
}

// A file of a version before 4.3 may end after its last matrix or after any tail group (the groups came to
// the module one by one): the groups after it keep the values of a new object. Within a group it was cut
// short, and is refused whole.
TEST_F(VKFileTest, AnOlderFileMayEndAfterItsLastMatrixOrAnyTailGroup) {
  const int p = NewFPProjection("A", 2000, 2004);
  FillEverything(p);
  const std::vector<std::string> lines = CrLfLines(AsOlderVersion(Save(p, "A.VK4"), 5, 4.2));
  const float lam = VKFileRealAsRead(VKData(p).LAMinsusceptible[3]);
  const size_t tail = Find(lines, "Projection Valid");
  // The first line of each tail group.
  std::set<size_t> ends = {lines.size()};
  for (const char* label : {"Projection Valid",
                            "Data Source for VK editor",
                            "Need Option",
                            "Calc Cost Regression",
                            "ASFR TFRGoal Input option",
                            "Percent of abortions that are legal",
                            "Percent of illegal abortions that need treatment",
                            "Annual expenditure on post-abortion care",
                            "MMR for all maternal deaths in the country, per 100,000 births",
                            "Percent of maternal deaths due to abortion (%)",
                            "Relative risk of mortality for untreated versus treated abortions",
                            "Cost per abortion complication treated",
                            "Maternal Deaths: Total",
                            "Maternal Deaths: From Wanted births",
                            "Maternal Deaths: From UnWanted births",
                            "Maternal Deaths: Treated illegal abortions",
                            "Maternal Deaths: UnTreated illegal abortions",
                            "Abortions",
                            "Illegal Abortions",
                            "Illegal Abortions not needing treatment ",
                            "Illegal Abortions needing treatment ",
                            "Treated Illegal Abortions",
                            "UnTreated Illegal Abortions",
                            "MMR",
                            "MMR - births",
                            "MMR - abortion",
                            "Maternal deaths per 100,000 abortions",
                            "Lives saved",
                            "Cost for family planning counseling/service per case",
                            "Percent of legal abortions that need treatment",
                            "Percent of births with any risk",
                            "Average Coital Frequency",
                            "LAM Insusceptible",
                            "EasyBirrane Survey year",
                            "EasyBirrane Survey year TFR"}) {
    ASSERT_LT(Find(lines, label, tail), lines.size()) << label;
    ends.insert(Find(lines, label, tail));
  }
  ASSERT_EQ(ends.size(), 36u);
  for (size_t n = tail; n <= lines.size(); ++n) {
    SCOPED_TRACE("after line " + std::to_string(n));
    WriteDoc("Cut.VK4",
             JoinCrLf(std::vector<std::string>(lines.begin(), lines.begin() + static_cast<long>(n))));
    ASSERT_TRUE(CreateVKData(1, 2000, 2004, ""));
    if (!ends.count(n)) {
      presenter_->Expect(T(5028) + " " + Doc("Cut.VK4"), GB_ButtonFirst, false, T(1360));
      EXPECT_TRUE(Load(1, "Cut.VK4"));
      continue;
    }
    ASSERT_FALSE(Load(1, "Cut.VK4"));
    const TVKData& d = VKData(1);
    EXPECT_EQ(d.ProjectionValid, n > tail);
    EXPECT_EQ(d.EdGLSource,
              n >= Find(lines, "Need Option") ? TVKStringList{"Programme plan"} : TVKStringList{});
    EXPECT_EQ(d.LAMinsusceptible[3], n > Find(lines, "LAM Insusceptible", tail) ? lam : 0.815f);
    EXPECT_EQ(d.WZCalibration, n == lines.size());
  }
  // Trailing empty lines after a group are no group of their own.
  const size_t end = Find(lines, "Calc Cost Regression");
  WriteDoc(
      "Cut.VK4",
      JoinCrLf(std::vector<std::string>(lines.begin(), lines.begin() + static_cast<long>(end))) + "\r\n\r\n");
  ASSERT_TRUE(CreateVKData(1, 2000, 2004, ""));
  ASSERT_FALSE(Load(1, "Cut.VK4"));
  EXPECT_EQ(VKData(1).LAMinsusceptible[3], 0.815f);
}

// A file of version 4.3, the one written, holds every tail group its writer writes: a file cut anywhere
// (after any line, inside a line, without its last line end) or whose count of note lines runs past its end
// is refused whole as cut short, and the whole file reads.
TEST_F(VKFileTest, EveryCutOfAFileOfTheVersionWrittenIsRefused) {
  const int p = NewFPProjection("A", 2000, 2002);
  FillEverything(p);
  // Few rows, so that a cut after every line stays quick: all ages in one, one source, no needs.
  TVKData& d = VKData(p);
  d.AgeGroupOption = 1;
  d.num_of_sources = 1;
  d.num_of_needs = 0;
  const std::string whole = Save(p, "A.VK4");
  const std::vector<std::string> lines = CrLfLines(whole);
  const auto upTo = [&lines](size_t n) {
    return JoinCrLf(std::vector<std::string>(lines.begin(), lines.begin() + static_cast<long>(n)));
  };
  std::vector<std::pair<std::string, std::string>> cuts;
  for (size_t n = 1; n < lines.size(); ++n) cuts.emplace_back("after line " + std::to_string(n), upTo(n));
  const size_t count = Find(lines, "Data Source for VK editor") + 1;
  for (const size_t at : {size_t{1}, Find(lines, "---Users---") + 2, count, count + 1, lines.size() - 1})
    cuts.emplace_back("inside line " + std::to_string(at + 1),
                      upTo(at) + lines[at].substr(0, (lines[at].size() + 1) / 2));
  cuts.emplace_back("without its last line end", whole.substr(0, whole.size() - 2));
  cuts.emplace_back("without its last LF", whole.substr(0, whole.size() - 1));
  std::vector<std::string> counted = lines;
  counted[count] = "1000000000";
  cuts.emplace_back("a note count past the end", JoinCrLf(counted));
  for (const auto& [what, text] : cuts) {
    SCOPED_TRACE(what);
    WriteDoc("X.VK4", text);
    ASSERT_TRUE(CreateVKData(2, 2000, 2002, ""));
    presenter_->Expect(T(5028) + " " + Doc("X.VK4"), GB_ButtonFirst, false, T(1360));
    EXPECT_TRUE(Load(2, "X.VK4"));
  }
  ASSERT_TRUE(CreateVKData(2, 2000, 2002, ""));
  ASSERT_FALSE(Load(2, "A.VK4"));
  EXPECT_EQ(VKData(2).EdVKSource, d.EdVKSource);
  EXPECT_TRUE(VKData(2).WZCalibration);
}

// ---------------------------------------------------------------------------------------------- refusals

class VKFileRefusalTest : public VKFileTest {
protected:
  void SetUp() override {
    VKFileTest::SetUp();
    NewFPProjection("A", 2000, 2004);
    NewFPProjection("B", 2000, 2004);
    TVKData& d = VKData(1);
    d.num_of_sources = 3;
    d.Sources[1] = "Public";
    d.Sources[2] = "NGO";
    d.Sources[3] = "Private";
    d.Methods[3] = d.Methods[7] = 1;
    CopyVKOptionsFromProjection1(2);
    good_ = CrLfLines(Save(2, "B.VK4"));
  }
  // Projection 2 reads the file with `change` applied to its lines; expects the refusal with text n and,
  // after the file name, `detail`.
  void ExpectRefused(int n, const std::function<void(std::vector<std::string>&)>& change,
                     const std::string& detail = {}) {
    std::vector<std::string> lines = good_;
    change(lines);
    WriteDoc("X.VK4", JoinCrLf(lines));
    presenter_->Expect(T(n) + " " + Doc("X.VK4") + detail, GB_ButtonFirst, false, T(1360));
    EXPECT_TRUE(Load(2, "X.VK4"));
  }
  std::vector<std::string> good_;
};

TEST_F(VKFileRefusalTest, AFileThatDoesNotFitTheOpenProjectionsIsRefusedWithItsReason) {
  const auto valueOf = [](std::vector<std::string>& l, const char* label) -> std::string& {
    return l[Find(l, label) + 1];
  };
  ExpectRefused(774, [](auto& l) { l[0] += " "; });
  ExpectRefused(774, [](auto& l) { l[0] = "family Planning Module Data File - The TALVEK Project"; });
  ExpectRefused(774, [](auto& l) { l[1] = "Version = four point three"; });
  ExpectRefused(774, [](auto& l) { l[1] = "Version"; });
  ExpectRefused(776, [&](auto& l) { valueOf(l, "Last year") = "2005"; });
  ExpectRefused(776, [&](auto& l) { valueOf(l, "First year") = "1999"; });
  ExpectRefused(777, [](auto& l) { l[11][5] = '2'; });  // method 3, which projection 1 offers
  ExpectRefused(778, [](auto& l) { std::swap(l[Find(l, "Sources") + 1], l[Find(l, "Sources") + 2]); });
  ExpectRefused(778, [](auto& l) { l[Find(l, "Sources") + 3] = "Private "; });
  ExpectRefused(778, [&](auto& l) { valueOf(l, "Number of sources") = "2"; });
  ExpectRefused(779, [&](auto& l) { valueOf(l, "Age option") = "2"; });
  ExpectRefused(781, [&](auto& l) { valueOf(l, "Goal") = "3"; });
  ExpectRefused(780, [&](auto& l) { valueOf(l, "Need Option") = "0"; });
  // A layout of a later version, and a count or flags of the methods that the writer does not write: the
  // line is named. The file holds methods 3 and 7.
  ASSERT_EQ(good_[9], "2");
  ASSERT_EQ(good_[11], " 2 2 1 2 2 2 1 2 2 2 2 2 2 2");
  ExpectRefused(
      5013, [](auto& l) { l[1] = "Version =  9.90000000000000E+0000"; },
      " (Version =  9.90000000000000E+0000)");
  ExpectRefused(
      5013, [](auto& l) { l[1] = "Version = 4.31 "; }, " (Version = 4.31)");
  const struct {
    const char* count;
    const char* flags;
    const char* named;  // the label of the line named
  } methods[] = {
      {"abc", nullptr, "Number of methods"},
      {"", nullptr, "Number of methods"},
      {"2.5", nullptr, "Number of methods"},
      {"15", nullptr, "Number of methods"},
      {"-1", nullptr, "Number of methods"},
      {"2 2", nullptr, "Number of methods"},
      {"1", nullptr, "Number of methods"},  // below the two methods flagged
      {nullptr, " 2 2 0 2 2 2 1 2 2 2 2 2 2 2", "Methods included 1=yes, 2=no"},
      {nullptr, " 2 2 3 2 2 2 1 2 2 2 2 2 2 2", "Methods included 1=yes, 2=no"},
      {nullptr, " 2 2 1 2 2 2 1 2 2 2 2 2 2 -1", "Methods included 1=yes, 2=no"},
      {nullptr, " 2 2 1 2 2 2 1 2 2 2 2 2 2 2 1", "Methods included 1=yes, 2=no"},  // a flag too many
      {nullptr, " 2 2 1 2 2 2 1 2 2 2 2 2 2", "Methods included 1=yes, 2=no"},      // one too few
      {nullptr, " 2 2 1 2 2 2 1 2 2 2 2 2 2 x", "Methods included 1=yes, 2=no"},
      {nullptr, "", "Methods included 1=yes, 2=no"},
  };
  for (const auto& c : methods) {
    const std::string line = c.count ? c.count : c.flags;
    SCOPED_TRACE(line);
    ExpectRefused(
        5029, [&](auto& l) { l[c.count ? 9 : 11] = line; },
        std::string(" (") + c.named + ": " + TrimShortStr(line) + ")");
  }
  // Methods without a source of supply, which the configuration never leaves them: named before the
  // sources are compared with projection 1's.
  ExpectRefused(
      5029,
      [&](auto& l) {
        valueOf(l, "Number of sources") = "0";
        l.erase(l.begin() + static_cast<long>(Find(l, "Sources")) + 1,
                l.begin() + static_cast<long>(Find(l, "Sources")) + 4);
      },
      " (Number of sources: 0)");
  // The same file is fine for the first projection, which has nothing to follow.
  std::vector<std::string> lines = good_;
  valueOf(lines, "Goal") = "3";
  std::swap(lines[Find(lines, "Sources") + 1], lines[Find(lines, "Sources") + 2]);
  WriteDoc("First.VK4", JoinCrLf(lines));
  EXPECT_FALSE(Load(1, "First.VK4"));
  EXPECT_EQ(VKData(1).Sources[1], "NGO");
}

// A file that ends anywhere but after its last matrix or after a tail group, or within its last line, was
// cut short: it is refused whole as such, beside the first projection (not for what it lacks, read as empty
// lines and zeros that differ from projection 1's) and alone.
TEST_F(VKFileRefusalTest, AFileCutShortIsRefusedWholeAsCutShort) {
  const std::string whole = JoinCrLf(good_);
  const auto upToLine = [&](size_t line) {
    return JoinCrLf(std::vector<std::string>(good_.begin(), good_.begin() + static_cast<long>(line)));
  };
  std::vector<std::pair<std::string, std::string>> cuts;
  for (double share : {0.10, 0.25, 0.50, 0.75, 0.90, 0.999})
    cuts.emplace_back(std::to_string(share), whole.substr(0, static_cast<size_t>(whole.size() * share)));
  cuts.emplace_back("after the flags line", upToLine(12));
  cuts.emplace_back("after the number of sources", upToLine(Find(good_, "Sources")));
  cuts.emplace_back("after a source", upToLine(Find(good_, "Sources") + 2));
  cuts.emplace_back("after a matrix title", upToLine(Find(good_, "---Users---") + 1));
  cuts.emplace_back("after a row label", upToLine(Find(good_, "---Users---") + 2));
  cuts.emplace_back("before the last matrix", upToLine(Find(good_, "---Growth Rates---")));
  cuts.emplace_back("after a tail group's label", upToLine(Find(good_, "Lives saved") + 1));
  cuts.emplace_back("within a tail series",
                    upToLine(Find(good_, "Lives saved") + 1) + good_[Find(good_, "Lives saved") + 1]);
  cuts.emplace_back("within the notes counted",
                    upToLine(Find(good_, "Data Source for VK editor") + 1) + "3\r\nnote 1\r\nnote 2\r\n");
  cuts.emplace_back("without the last line end", whole.substr(0, whole.size() - 2));
  cuts.emplace_back("between CR and LF", whole.substr(0, whole.size() - 1));
  for (int p : {2, 1}) {
    for (const auto& [what, text] : cuts) {
      SCOPED_TRACE(what + " into projection " + std::to_string(p));
      WriteDoc("X.VK4", text);
      presenter_->Expect(T(5028) + " " + Doc("X.VK4"), GB_ButtonFirst, false, T(1360));
      EXPECT_TRUE(Load(p, "X.VK4"));
    }
  }
}

// A projection saved beside projection 1 keeps its own methods in its file and is read back beside it as it
// was made beside it: following projection 1 (its methods, and any of its own on top, as the country tables
// add them), or, without any method, with a configuration of its own (a new projection's, made for a country
// without family-planning figures), as is any projection beside a first one without any method. A file that
// lacks one of projection 1's methods (projection 1 was given another since) is refused, and so is one
// with methods whose configuration does not follow projection 1's.
TEST_F(VKFileRefusalTest, AProjectionSavedBesideTheFirstHoldsItsOwnMethodsAndOpensBesideItAgain) {
  using Methods = std::vector<int>;
  const struct {
    const char* what;
    Methods first;    // projection 1's methods
    bool follows;     // made following projection 1 (else with a new projection's configuration)
    Methods added;    // the projection's own methods, set on top
    Methods removed;  // methods it offers no longer
    int refusal;      // 0: read
  } cases[] = {
      {"projection 1's methods", {3, 7}, true, {}, {}, 0},
      {"a method of its own on top", {3, 7}, true, {9, 14}, {}, 0},
      {"no method, its own configuration", {3, 7}, false, {}, {}, 0},
      {"beside a first without a method", {}, false, {1, 4}, {}, 0},
      {"beside a first without a method, following it", {}, true, {1, 4}, {}, 0},
      {"neither has a method", {}, true, {}, {}, 0},
      {"one of projection 1's methods missing", {3, 7}, true, {9}, {3}, 777},
      {"none of projection 1's methods", {3, 7}, true, {9}, {3, 7}, 777},
      {"methods of its own configuration", {3, 7}, false, {3, 7}, {}, 778},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    for (int m = 1; m <= VK_MaxMethod; ++m) VKData(1).Methods[m] = 0;
    for (int m : c.first) VKData(1).Methods[m] = 1;
    ASSERT_TRUE((c.follows ? CreateVKData : CreateOwnVKData)(2, 2000, 2004, Doc("B.VK4")));
    TVKData& b = VKData(2);
    if (!c.follows) {
      // As the country tables configure a projection of their own.
      b.Goal = 3;
      b.num_of_sources = 1;
      b.Sources[1] = "Own";
    }
    for (int m : c.added) b.Methods[m] = 1;
    for (int m : c.removed) b.Methods[m] = 0;
    std::vector<int> saved;
    for (int m = 1; m <= VK_MaxMethod; ++m)
      if (b.Methods[m]) saved.push_back(m);
    Save(2, "B.VK4");
    // Opened again beside projection 1: the handler makes the slot anew, then reads the file into it.
    ASSERT_TRUE(CreateVKData(2, 2000, 2004, Doc("B.VK4")));
    if (c.refusal != 0) {
      presenter_->Expect(T(c.refusal) + " " + Doc("B.VK4"), GB_ButtonFirst, false, T(1360));
      EXPECT_TRUE(Load(2, "B.VK4"));
      continue;
    }
    ASSERT_FALSE(Load(2, "B.VK4"));
    std::vector<int> read;
    for (int m = 1; m <= VK_MaxMethod; ++m)
      if (VKData(2).Methods[m]) read.push_back(m);
    EXPECT_EQ(read, saved);
    EXPECT_EQ(VKData(2).Goal, c.follows ? VKData(1).Goal : 3);
    EXPECT_EQ(VKData(2).num_of_sources, c.follows ? 3 : 1);
  }
}

// A file saved beside projection 1 before each file held its own methods carries projection 1's flags; its
// method count says how many the projection had. One saved without any method (beside a first one, for a
// country without family-planning figures, with a new projection's configuration) has none again, opened
// beside that first projection or alone. One whose count is not 0 is read with the flags it carries.
TEST_F(VKFileRefusalTest, AnOlderFileOfAProjectionWithoutMethodsSavedBesideTheFirstHasNoneAgain) {
  ASSERT_TRUE(CreateOwnVKData(2, 2000, 2004, Doc("B.VK4")));
  std::vector<std::string> lines = CrLfLines(Save(2, "B.VK4"));
  ASSERT_EQ(lines[9], "0");
  lines[11] = " 2 2 1 2 2 2 1 2 2 2 2 2 2 2";  // projection 1's methods 3 and 7
  WriteDoc("Old.VK4", JoinCrLf(lines));
  ASSERT_FALSE(Load(2, "Old.VK4"));
  EXPECT_EQ(VKCountMethods(2), 0);
  EXPECT_EQ(VKData(2).num_of_sources, 0);
  ASSERT_FALSE(Load(1, "Old.VK4"));  // alone: as the first projection
  EXPECT_EQ(VKCountMethods(1), 0);
  // A count above the flags (a projection with a method of its own on top of projection 1's) leaves the
  // flags as they are: the count does not say which methods.
  lines = good_;
  ASSERT_EQ(lines[9], "2");
  lines[9] = "3";
  WriteDoc("Old.VK4", JoinCrLf(lines));
  ASSERT_FALSE(Load(1, "Old.VK4"));
  EXPECT_TRUE(VKData(1).Methods[3] && VKData(1).Methods[7]);
  EXPECT_EQ(VKCountMethods(1), 2);
}

TEST_F(VKFileRefusalTest, EveryOtherReadErrorRefusesTheFileTooNamingWhatWentWrong) {
  const struct {
    const char* what;
    std::function<void(std::vector<std::string>&)> change;
  } cases[] = {
      {"a text where a number belongs", [](auto& l) { l[Find(l, "---PPI---") + 2] = "12 abc"; }},
      {"a real where an integer belongs", [](auto& l) { l[Find(l, "Budget scale") + 1] = "2.5"; }},
      {"more than ten sources", [](auto& l) { l[Find(l, "Number of sources") + 1] = "11"; }},
      {"a negative count", [](auto& l) { l[Find(l, "Number of needs") + 1] = "-1"; }},
      {"three needs", [](auto& l) { l[Find(l, "Number of needs") + 1] = "3"; }},
      {"an option above 255", [](auto& l) { l[Find(l, "Abortion option") + 1] = "256"; }},
      {"a negative note count", [](auto& l) { l[Find(l, "Data Source for VK editor") + 1] = "-2"; }},
      {"a real beyond single precision", [](auto& l) { l[Find(l, "---Budget---") + 1] = "1e39"; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> lines = good_;
    c.change(lines);
    WriteDoc("X.VK4", JoinCrLf(lines));
    std::string reason;
    try {
      plat::TextReader f(Doc("X.VK4"));
      ReadVKFileBody(f, 2, Doc("X.VK4"));
    } catch (const VK_EFileInvalid&) {
      ADD_FAILURE() << "refused as not fitting";
    } catch (const plat::EError& e) {
      reason = e.what();
    }
    ASSERT_FALSE(reason.empty());
    presenter_->Expect(T(774) + " " + Doc("X.VK4") + ". " + reason, GB_ButtonFirst, false, T(1360));
    EXPECT_TRUE(Load(2, "X.VK4"));
  }
  // A file that is not there.
  presenter_->Expect(T(774) + " " + Doc("None.VK4") + ". Cannot open file \"" + Doc("None.VK4") +
                         "\": No such file or directory",
                     GB_ButtonFirst, false, T(1360));
  EXPECT_TRUE(Load(2, "None.VK4"));
}

// The damaged files kept as the fuzz target's seeds, each of which was once taken, are each refused with
// their reason.
TEST_F(VKFileTest, TheFuzzSeedsAreRefusedWithTheirReason) {
  const std::string flags = "Methods included 1=yes, 2=no: 1 2 2 2 2 2 ";
  const std::map<std::string, std::pair<int, std::string>> causes = {
      {"cut_at_50_percent.VK4", {5028, ""}},
      {"cut_after_flags_line.VK4", {5028, ""}},
      {"cut_after_matrix_title.VK4", {5028, ""}},
      {"cut_after_tail_group.VK4", {5028, ""}},  // version 4.3 holds every group
      {"cut_before_last_matrix.VK4", {5028, ""}},
      {"cut_within_last_line.VK4", {5028, ""}},
      {"method_count_below_flags.VK4", {5029, " (Number of methods: 1)"}},
      {"method_count_not_a_number.VK4", {5029, " (Number of methods: two)"}},
      {"method_flag_3.VK4", {5029, " (" + flags + "3 2 2 2 2 2 2 2)"}},
      {"method_flag_extra.VK4", {5029, " (" + flags + "1 2 2 2 2 2 2 2 1)"}},
      {"methods_without_source.VK4", {5029, " (Number of sources: 0)"}},
      {"version_9_9.VK4", {5013, " (Version =  9.90000000000000E+0000)"}},
  };
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(std::string(HALVORIN_SOURCE_DIR) +
                                                               "/fuzz/regressions/fuzz_vk_file")) {
    const std::string name = entry.path().filename().string();
    SCOPED_TRACE(name);
    ASSERT_EQ(causes.count(name), 1u);
    // As the fuzz target reads them: a new object of the file's one year, no projection open.
    ASSERT_TRUE(CreateVKData(1, 2000, 2000, ""));
    const auto& [text, detail] = causes.at(name);
    presenter_->Expect(T(text) + " " + entry.path().string() + detail, GB_ButtonFirst, false, T(1360));
    EXPECT_TRUE(ReadVKDataFile(1, entry.path().string()));
    ++files;
  }
  EXPECT_EQ(files, static_cast<int>(causes.size()));
}

// ---------------------------------------------------------------------------------------------- notes

// Both notes are read back as written, with any number of lines of any length; a line holding a line break
// is written as the lines it holds.
TEST_F(VKFileTest, NotesOfAnyNumberOfLinesAndAnyLengthAreReadBack) {
  const int p = NewFPProjection("A", 2000, 2004);
  const std::string l300(300, 'g'), l10000(10000, 'h');
  const TVKStringList written = {l300, l10000, "cr\rafter", "lf\nafter", "crlf\r\nafter", ""};
  const TVKStringList read = {l300, l10000, "cr", "after", "lf", "after", "crlf", "after", ""};
  TVKStringList many;
  for (int i = 0; i < 300; ++i) many.push_back("line " + std::to_string(i));
  many[17] = std::string(400, 'x') + "é";
  TVKStringList manyRead = many;
  many.insert(many.end(), written.begin(), written.end());
  manyRead.insert(manyRead.end(), read.begin(), read.end());
  VKData(p).EdVKSource = many;
  VKData(p).EdGLSource = written;
  Save(p, "A.VK4");
  VKData(p).EdVKSource.clear();
  VKData(p).EdGLSource.clear();
  ASSERT_FALSE(Load(p, "A.VK4"));
  EXPECT_EQ(VKData(p).EdVKSource, manyRead);
  EXPECT_EQ(VKData(p).EdGLSource, read);
  EXPECT_EQ(VKData(p).LAMinsusceptible[2], 0.906f);  // the groups after the notes are in their places
}

// ---------------------------------------------------------------------------------------------- status and
// failures

TEST_F(VKFileTest, StatusTextAndProgressWhileWritingAndReading) {
  const int p = NewFPProjection("A", 2000, 2004);
  ThrowingStatusSink sink;
  SetGBStatusBar(&sink);
  SetStatusBarText("idle");
  Save(p, "A.VK4");
  EXPECT_EQ(sink.texts, (std::vector<std::string>{"idle", T(582), "idle"}));
  EXPECT_EQ(sink.progress, (std::vector<int>{0, 10, 30, 50, 70, 90, 95, 97, 100, 0}));
  sink.texts.clear();
  sink.progress.clear();
  SetStatusBarText("idle");
  ASSERT_FALSE(Load(p, "A.VK4"));
  EXPECT_EQ(sink.texts, (std::vector<std::string>{"idle", T(581), "idle"}));
  EXPECT_EQ(sink.progress, (std::vector<int>{10, 30, 50, 70, 90, 95, 100, 0}));
  SetGBStatusBar(&status_);
}

TEST_F(VKFileTest, ASaveThatFailsOnTheWayLeavesTheLastGoodFile) {
  const int p = NewFPProjection("A", 2000, 2004);
  const std::string good = Save(p, "A.VK4");
  VKData(p).TFRdifference[1] = 55;
  ThrowingStatusSink sink;
  sink.failAt = 70;  // after matrix 25
  SetGBStatusBar(&sink);
  SetStatusBarText("idle");
  EXPECT_THROW(WriteVKDataFile(p, Doc("A.VK4")), plat::EInOutError);
  EXPECT_EQ(sink.texts.back(), "idle");
  EXPECT_EQ(sink.progress.back(), 0);
  SetGBStatusBar(&status_);
  EXPECT_TRUE(SameText(testsupport::ReadFileBytes(Doc("A.VK4")), good));
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(docs_))
    names.push_back(e.path().filename().string());
  EXPECT_EQ(
      std::count_if(names.begin(), names.end(), [](const std::string& n) { return n.find("VK4") != n.npos; }),
      1);
  // The next save goes through.
  EXPECT_NE(Save(p, "A.VK4"), good);
}

TEST_F(VKFileTest, TheVersionIsTakenFromTheEleventhToTheLastButOneCharacter) {
  const struct {
    const char* line;
    bool ok;
    double version;
  } cases[] = {{"Version =  4.30000000000000E+0000", true, 4.3},
               {"Version =  4.10000000000000E+0000x", true, 4.1},
               {"Version = 4.2 ", true, 4.2},
               {"Version = 4.2", true, 4.0},
               {"Version =   4.2  ", false, 0},
               {"Version =  4", false, 0},
               {"Version = ", false, 0}};
  for (const auto& c : cases) {
    double v = 0;
    EXPECT_EQ(ParseVKFileVersion(c.line, v), c.ok) << c.line;
    if (c.ok) {
      EXPECT_DOUBLE_EQ(v, c.version) << c.line;
    }
  }
}

}  // namespace
}  // namespace vkfiletest
