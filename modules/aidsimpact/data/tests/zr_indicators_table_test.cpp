// The AIDS-impact display indicators: sections, lookups by id and name, attributes and the display choices.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/language.h"
#include "modules/aidsimpact/data/zr_indicators_table.h"
#include "testsupport/test_env.h"

namespace {

// A dictionary in which text n reads prefix + n, except the texts given.
std::string WriteDictionary(const testsupport::TempDir& dir, const std::string& name,
                            const std::string& prefix, int special = -1,
                            const std::string& specialText = {}) {
  // The file starts with the UTF-8 byte order mark, written here as its three bytes.
  std::string text = "\xEF\xBB\xBF";
  // Text n stands on line n counted from zero, so leaving out or adding a line would shift the
  // numbers after it.
  for (int n = 0; n < 4000; ++n) text += (n == special ? specialText : prefix + std::to_string(n)) + "\r\n";
  return dir.WriteFile(name, text);
}

class ZRIndicatorsTest : public ::testing::Test {
protected:
  void SetUp() override {
    // The dictionary has to be loaded before the table is set up, because the names are taken from
    // it. Text 1599 gets real words so that a lookup can be tried with different letter case.
    LoadStrFile(WriteDictionary(dir_, "ENGLISH.DCT", "#", 1599, "Additional ART drugs for TB"));
    InitZRIndicatorTable();
  }
  void TearDown() override { FreeStrFile(); }
  testsupport::TempDir dir_;
};

TEST_F(ZRIndicatorsTest, SectionsListTheirIndicatorsInTableOrder) {
  // The entry already in the list must stay in front, since the function appends and does not
  // clear.
  std::vector<std::string> list{"kept"};
  ListZRSectionIndicators(9, list);
  EXPECT_EQ(list, (std::vector<std::string>{"kept", "#52", "#62", "#64"}));
  for (int section : {1, 8, 12}) {
    std::vector<std::string> none;
    ListZRSectionIndicators(section, none);
    EXPECT_TRUE(none.empty()) << section;
  }
  std::vector<std::string> orphans, costs;
  ListZRSectionIndicators(10, orphans);
  ListZRSectionIndicators(11, costs);
  EXPECT_EQ(orphans.size(), 15u);
  EXPECT_EQ(costs.size(), 13u);
  EXPECT_EQ(costs.back(), "#1605");

  std::string name;
  GetZRSectionName(2, name);
  // This section's name is joined from two dictionary texts, 510 and 512, with a space between
  // them.
  EXPECT_EQ(name, "#510 #512");
  GetZRSectionName(11, name);
  EXPECT_EQ(name, "#1598");
  // Section 12 is accepted above although it lists nothing; 13 is past the end and raises the
  // error.
  EXPECT_THROW(GetZRSectionName(13, name), plat::ERangeError);
}

TEST_F(ZRIndicatorsTest, LookupsByIdAndName) {
  std::string name;
  GetZRIndicatorName(145, name);
  EXPECT_EQ(name, "Additional ART drugs for TB");
  EXPECT_EQ(GetZRIndicatorId(name), 145);
  EXPECT_EQ(GetZRIndicatorId("additional ART drugs for TB"), 0);  // letter case counts
  EXPECT_EQ(GetZRIndicatorId(""), 0);                             // the empty positions have id 0
  // An unknown id leaves the caller's string as it was, so callers must set it beforehand if they
  // want to notice a miss.
  name = "unchanged";
  GetZRIndicatorName(200, name);
  EXPECT_EQ(name, "unchanged");
  GetZRIndicatorName(0, name);  // id 0 finds the empty positions
  EXPECT_EQ(name, "");

  struct Case {
    int id;
    int extract;
  };
  for (const Case c : {Case{126, 2}, Case{113, 0}, Case{127, 0}, Case{139, 0}, Case{111, 1}, Case{154, 1},
                       Case{155, 1}, Case{0, 1}, Case{101, 0}, Case{356, 0}})
    EXPECT_EQ(GetZRIndicatorExtractFlag(c.id), c.extract) << c.id;
  for (int id : {0, 111, 145, 155}) EXPECT_EQ(GetZRIndicatorDecimals(id), 0) << id;

  ZR_TAttributeSet flags;
  for (int id : {113, 155}) {
    // Cleared on each pass, so the bit tested below must come from this call and not from the
    // previous id.
    flags.reset();
    GetZRIndicatorFlags(id, flags);
    EXPECT_TRUE(flags.test(ZR_OwnTableAttribute)) << id;
  }
  // An unrelated bit is set first to show that the getter overwrites the whole set; merging would
  // leave bit 7 on.
  flags.set(7);
  GetZRIndicatorFlags(114, flags);
  EXPECT_TRUE(flags.none());
}

TEST_F(ZRIndicatorsTest, ALanguageChangeRenamesAndKeepsTheRest) {
  ZR_TChartOptions options;
  GetZRChartOptions(options);
  EXPECT_EQ(options, (ZR_TChartOptions{0, 0, -1, 0, false}));
  SetZRChartOptions(ZR_TChartOptions{2, 1, 5, 2, true});

  // The new dictionary has no special text, so text 1599 now reads "@1599". It is loaded over the
  // first one without freeing that beforehand.
  LoadStrFile(WriteDictionary(dir_, "FRENCH.DCT", "@"));
  // Refilling takes the names from the new dictionary but keeps the chart options, so this is the
  // call for a language change; the initialisation further down would lose the user's choices.
  FillZRIndicatorTable();
  std::string name;
  GetZRIndicatorName(145, name);
  EXPECT_EQ(name, "@1599");
  EXPECT_EQ(GetZRIndicatorId("@1599"), 145);
  EXPECT_EQ(GetZRIndicatorExtractFlag(126), 2);
  GetZRChartOptions(options);
  EXPECT_EQ(options, (ZR_TChartOptions{2, 1, 5, 2, true}));

  InitZRIndicatorTable();  // module initialisation resets the choices
  GetZRChartOptions(options);
  EXPECT_EQ(options, (ZR_TChartOptions{0, 0, -1, 0, false}));
}

}  // namespace
