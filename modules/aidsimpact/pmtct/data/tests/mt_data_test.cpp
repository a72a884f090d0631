// The PMTCT data object, its catalogue of inputs, the slots and the indicator table.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/language.h"
#include "modules/aidsimpact/pmtct/data/mt_data.h"
#include "modules/aidsimpact/pmtct/data/mt_indicators_table.h"
#include "modules/aidsimpact/pmtct/data/mt_inputs.h"
#include "testsupport/test_env.h"

namespace {

// Gives each test a numbered dictionary, an initialised slot table and a freshly filled indicator
// table. The dictionary is loaded first because option and indicator names are read from it. Slots
// and tables are global, so TearDown frees the objects to keep one test's projections out of the
// next.
class MTDataTest : public ::testing::Test {
protected:
  void SetUp() override {
    // Text n of this dictionary reads "#n", so an expected name shows which text number the code
    // asked for.
    LoadStrFile(testsupport::WriteNumberedDictionary(dir_.Str()));
    InitMTDataSlots();
    InitMTDefinitions();
  }
  void TearDown() override {
    FreeAllMTData();
    FreeStrFile();
  }
  testsupport::TempDir dir_;
};

TEST_F(MTDataTest, NewObjectHasItsDefaults) {
  ASSERT_TRUE(CreateMTData(1, 2000, 2030, "a.MT"));
  // 2030 - 2000 + 1 = 31.
  EXPECT_EQ(GetMTFinalIndex(1), 31);
  EXPECT_EQ(GetMTTypeOfTreatment(1), 1);
  EXPECT_FALSE(GetMTProjectionValid(1));
  EXPECT_FALSE(GetMTDataChanged(1));
  struct PerYear {
    int variable;
    float value;
  };
  // Years 1, 31 and 101 are the first year, the final index and the end of the array: defaults
  // fill all 101 years, past the projection's end.
  for (const PerYear c : {PerYear{2, 90},
                          {3, 90},
                          {5, 0.2f},
                          {6, 0.5f},
                          {9, 90},
                          {10, 100},
                          {14, 4},
                          {46, 4},
                          {47, 40},
                          {48, 100},
                          {1, 0},
                          {27, 0},
                          {49, 0},
                          {53, 0}})
    for (int y : {1, 31, 101})
      EXPECT_FLOAT_EQ(GetMTSTDInputVar(1, y, c.variable), c.value) << c.variable << " " << y;
  // Variables 34..45 are not per year: their default stands in year 1 and the later years stay 0.
  const float yearOne[12] = {0.0815f, 0.1794f, 0.0833f, 0,      0.169f, 0.32f,
                             0.5f,    0.5f,    0.63f,   0.927f, 0.53f,  1};
  for (int v = 34; v <= 45; ++v) {
    EXPECT_FLOAT_EQ(GetMTSTDInputVar(1, 1, v), yearOne[v - 34]) << v;
    EXPECT_EQ(GetMTSTDInputVar(1, 2, v), 0) << v;
  }
  for (int k = 1; k <= 27; ++k) EXPECT_EQ(GetMTCalcVar(1, 5, k), 0);
  // One row per entry of options below, with three columns for vaginal delivery and then three for
  // caesarean. Delivery 2, column 1 is index (2 - 1) * 3 + 1 - 1 = 3, so 0.069 for option 1.
  const float trans[4][6] = {{0.11f, 0.14f, 0.215f, 0.069f, 0.118f, 0.135f},
                             {0.04f, 0.07f, 0.145f, 0.025f, 0.059f, 0.091f},
                             {0.02f, 0.03f, 0.05f, 0.013f, 0.025f, 0.031f},
                             {0.2f, 0.23f, 0.305f, 0.126f, 0.192f, 0.193f}};
  const int options[4] = {1, 2, 3, 8};
  for (int k = 0; k < 4; ++k)
    for (int d = 1; d <= 2; ++d)
      for (int c = 1; c <= 3; ++c)
        EXPECT_FLOAT_EQ(GetMTTransProb(1, options[k], d, c), trans[k][(d - 1) * 3 + c - 1]);
  // Options 4..7 start without transmission probabilities.
  for (int option = 4; option <= 7; ++option)
    for (int d = 1; d <= 2; ++d)
      for (int c = 1; c <= 3; ++c) EXPECT_EQ(GetMTTransProb(1, option, d, c), 0);
  std::string name;
  // Variable 53 is option 8, no treatment, named by text 1019.
  GetMTTreatmentOptions(1, 53, name);
  EXPECT_EQ(name, "#1019");
  // Option 9 and variable 54 lie one past their ranges.
  EXPECT_THROW(GetMTTransProb(1, 9, 1, 1), plat::ERangeError);
  EXPECT_THROW(GetMTSTDInputVar(1, 1, 54), plat::ERangeError);
}

TEST_F(MTDataTest, TheInputCatalogue) {
  CreateMTData(1, 2000, 2030, "");
  std::string name;
  GetMTInputName(1, 50, name);
  EXPECT_EQ(name, "#1663");
  // Once the projection renames an option, the catalogue returns the new name and no longer the
  // language text.
  SetMTTreatmentOptions(1, 50, "Own regimen");
  GetMTInputName(1, 50, name);
  EXPECT_EQ(name, "Own regimen");
  GetMTInputName(1, 4, name);
  EXPECT_EQ(name, "#1004");
  // 0 and 54 lie just outside the catalogue, so the marker text must survive both calls.
  name = "kept";
  GetMTInputName(1, 0, name);
  GetMTInputName(1, 54, name);
  EXPECT_EQ(name, "kept");

  MT_TInputFormat f;
  GetMTInputFormat(6, f);
  EXPECT_EQ(f.IntDigits, 2);
  EXPECT_EQ(f.Decimals, 3);
  EXPECT_EQ(f.MaxValue, 10);
  EXPECT_TRUE(f.Attrs.test(MT_PerYearAttribute));
  // The same f is used again on purpose: variable 40 is not per year, so the bit set for variable
  // 6 must be gone.
  GetMTInputFormat(40, f);
  EXPECT_EQ(f.Decimals, 2);
  EXPECT_EQ(f.MaxValue, 1);
  EXPECT_TRUE(f.Attrs.none());
  GetMTInputFormat(54, f);  // unchanged
  EXPECT_EQ(f.MaxValue, 1);
}

TEST_F(MTDataTest, SlotsStayPacked) {
  EXPECT_TRUE(MTAllProjectionsValid());
  // Each first year is 2000 + p, which tells the objects apart after a move: with slot 3 removed,
  // 2004 and 2005 sit in slots 3 and 4.
  for (int p = 1; p <= 5; ++p) CreateMTData(p, 2000 + p, 2030, "");
  RemoveMTData(3);
  EXPECT_EQ(GetMTFirstYear(3), 2004);
  EXPECT_EQ(GetMTFirstYear(4), 2005);
  EXPECT_FALSE(MTDataExists(5));
  // Slot 10 is the last one, so its removal has no later slot to move down and the four packed
  // objects stay.
  CreateMTData(10, 2000, 2030, "");
  RemoveMTData(10);
  EXPECT_EQ(MTCountProjections(), 4);
  // Slot 1 begins in 2001, so the new index is 2020 - 2001 + 1 = 20.
  MTChangeFinalYear(1, 2020);
  EXPECT_EQ(GetMTFinalIndex(1), 20);
}

TEST_F(MTDataTest, TheIndicatorTable) {
  std::string name;
  // Id 19 is the second entry, hence text 1060 and not one derived from the id.
  GetMTIndicatorName(19, name);
  EXPECT_EQ(name, "#1060");
  EXPECT_EQ(GetMTIndicatorId(name), 19);
  EXPECT_EQ(GetMTIndicatorDecimals(10), 2);
  EXPECT_EQ(GetMTIndicatorDecimals(19), 0);
  EXPECT_EQ(GetMTIndicatorDecimals(22), 0);  // no entry
  std::bitset<256> flags;
  GetMTIndicatorFlags(27, flags);
  EXPECT_EQ(flags, std::bitset<256>().set(MT_PieAttribute));
  // The range runs past both ends of the ids in use, so ids without an entry are checked too.
  for (int id = 0; id <= 30; ++id) EXPECT_EQ(GetMTIndicatorExtractFlag(id), 0) << id;

  std::vector<std::string> list;
  ListMTSectionIndicators(1, list);
  ASSERT_EQ(list.size(), 20u);
  EXPECT_EQ(list.front(), "#1059");
  EXPECT_EQ(list.back(), "#1078");
  std::vector<std::string> none, empty;
  ListMTSectionIndicators(2, none);
  EXPECT_TRUE(none.empty());
  // Section 0 matches the seven unfilled entries 21..27, which yield seven empty names.
  ListMTSectionIndicators(0, empty);
  EXPECT_EQ(empty, std::vector<std::string>(7, ""));
  std::vector<const MT_TIndRec*> recs;
  ListMTSectionIndicatorRecs(1, recs);
  ASSERT_EQ(recs.size(), 20u);
  EXPECT_EQ(recs[1]->indID, 19);

  GetMTSectionName(1, name);
  EXPECT_EQ(name, "#1636");
  EXPECT_THROW(GetMTSectionName(2, name), plat::ERangeError);

  MT_TChartOptions options;
  GetMTChartOptions(options);
  EXPECT_EQ(options.FinalYear, -1);
  options.ChartType = 2;
  SetMTChartOptions(options);
  // Only the table and section name are refilled here; InitMTDefinitions would also reset the
  // choices.
  InitMTIndicatorTable();  // a language change keeps the choices
  MT_TChartOptions kept;
  GetMTChartOptions(kept);
  EXPECT_EQ(kept, options);
}

}  // namespace
