/*
 * Checks how bottleneck data are stored per projection, how tracer defaults get into them, and how
 * display and equity names are looked up. Some tests read the shipped defaults through
 * MakeProjection, while others write their own defaults file into the fixture's program folder and
 * read it into a bare projection. There the order matters: the file is written first, then the
 * projection is made, then the defaults are read.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "modules/healthsystem/bottleneck/tests/ba_fixture.h"
#include "modules/healthsystem/sheets/iv_list_sheet.h"

namespace batest {
namespace {

using BADataTest = BATest;

TEST_F(BADataTest, SlotsCloseDownwardsAndNoneIsAllValid) {
  EXPECT_TRUE(AllBAProjectionsValid());
  for (int p = 1; p <= 5; ++p) CreateBAData(p, 2010, 2030, "p" + std::to_string(p));
  CloseBAData(3);
  EXPECT_EQ(GetNumBAData(), 4);
  EXPECT_EQ(BAData(3).fileName, "p4");
  EXPECT_EQ(BAData(4).fileName, "p5");
  EXPECT_FALSE(BADataExists(5));
  // Each call has one index just past its range: projection 11, intervention 76, indicator 8.
  EXPECT_THROW(GetBABaseCoverage(11, 1), plat::ERangeError);
  EXPECT_THROW(GetBABaseCoverage(1, 76), plat::ERangeError);
  EXPECT_THROW(GetBABottReduction(1, 1, 8, 1), plat::ERangeError);
}

TEST_F(BADataTest, NewDataHaveEquityAndAreaOneAndNoTracers) {
  CreateBAData(1, 2010, 2030, "x");
  for (int c = 1; c <= BA_NumChannels; ++c) {
    EXPECT_EQ(GetBATracerIntID(1, c, 1), 0);
    EXPECT_EQ(GetBATracerIntID(1, c, 2), 0);
    for (int k = 1; k <= BA_NumIndicators; ++k)
      for (int l = 1; l <= BA_NumLines; ++l) {
        EXPECT_EQ(GetBAEquityType(1, c, k, l), 1);
        EXPECT_EQ(GetBAGeneralArea(1, c, k, l), 1);
      }
  }
  EXPECT_EQ(GetBAInputAreaLeftOffOn(1), 1);
}

TEST_F(BADataTest, ShippedTracerDefaultsAreMappedActiveAndNoted) {
  MakeProjection(1);
  for (int c = 1; c <= BA_NumChannels; ++c) {
    const auto it = kShippedTracerMstIDs.find(c);
    // A channel without a shipped tracer expects slot 0, so the checks on mapping, activity and
    // notes are skipped for it.
    const int slot = it == kShippedTracerMstIDs.end() ? 0 : SlotOf(it->second);
    EXPECT_EQ(GetBATracerIntID(1, c, 1), slot) << c;
    EXPECT_EQ(GetBATracerIntID(1, c, 2), slot) << c;
    if (slot == 0) continue;
    EXPECT_NE(GetOQIVDelivChan(1, slot, c), 0) << c;
    EXPECT_TRUE(GetIVActive(1, slot)) << c;
    for (int k : BA_UsedIndicators) {
      EXPECT_FALSE(GetBAIndicatorNote(1, c, k, 1).empty()) << c << " " << k;
      EXPECT_EQ(GetBAIndicatorNote(1, c, k, 1), GetBAIndicatorNote(1, c, k, 2));
    }
    // Indicator 4 gets no note: a defaults line carries six texts, for indicators 1, 2, 3, 5, 6
    // and 7.
    EXPECT_TRUE(GetBAIndicatorNote(1, c, 4, 1).empty());
  }
}

class BATracerFileTest : public BATest {
protected:
  void WriteDefaults(const std::string& lines) {
    std::string text;
    for (int i = 0; i < 11; ++i) text += "header\r\n";
    // The temporary stream closes at the end of this statement, so the whole file is on disk
    // before a test reads it. Binary mode keeps the line ends as written.
    std::ofstream(folders_->ProgramDir() + "BA/TracerDefaultDB.csv", std::ios::binary) << text << lines;
  }
  void Fresh() {
    NewProjection(1);
    // With everything inactive at first, any active intervention found later was activated by the
    // reader.
    for (int i = 1; i <= BA_NumInterventions; ++i) SetIVActive(1, i, false);
    CreateBAData(1, 2010, 2030, "x");
  }
};

TEST_F(BATracerFileTest, LinesTheCoreDoesNotMapOrThatNameNoInterventionChangeNothing) {
  WriteDefaults(
      "12,117,a,b,c,d,e,f\r\n"  // ORS is not delivered by channel 12
      "2,200,a,b,c,d,e,f\r\n"   // no such master id
      "13,200,a,b,c,d,e,f\r\n"  // channel 13, but no intervention: skipped
      "2,117,n1,n2,n3,n5,n6,n7,ignored\r\n");
  Fresh();
  ReadBATracerDefaults(1);
  EXPECT_EQ(GetBATracerIntID(1, 12, 1), 0);
  EXPECT_EQ(GetBATracerIntID(1, 2, 2), 67);
  // Texts go by position, skipping indicator 4: the third, n3, is indicator 3's, but the fourth,
  // n5, is indicator 5's. Both tracer sets receive them.
  EXPECT_EQ(GetBAIndicatorNote(1, 2, 3, 2), "n3");
  EXPECT_EQ(GetBAIndicatorNote(1, 2, 5, 1), "n5");
  EXPECT_EQ(GetBAIndicatorNote(1, 2, 7, 2), "n7");
  int active = 0;
  for (int i = 1; i <= BA_NumInterventions; ++i) active += GetIVActive(1, i);
  EXPECT_EQ(active, 1);
}

TEST_F(BATracerFileTest, FaultsOfTheFileRaise) {
  struct TCase {
    const char* line;
    bool range;
  } cases[] = {{"13,117,a,b,c,d,e,f\r\n", true}, {"2,300,a\r\n", true}, {"x,117,a\r\n", false}};
  // Channel 13 raises here because intervention 117 exists; with the unknown id 200 the same
  // channel is passed over. Id 300 is itself out of range, and x is not a number.
  for (const TCase& c : cases) {
    WriteDefaults(c.line);
    Fresh();
    if (c.range)
      EXPECT_THROW(ReadBATracerDefaults(1), plat::ERangeError) << c.line;
    else
      EXPECT_THROW(ReadBATracerDefaults(1), plat::EConvertError) << c.line;
    FreeAllIVData();
  }
  std::filesystem::remove(folders_->ProgramDir() + "BA/TracerDefaultDB.csv");
  Fresh();
  EXPECT_THROW(ReadBATracerDefaults(1), plat::EInOutError);
}

TEST_F(BADataTest, TablesNameTheDisplaysByLevel) {
  std::vector<std::string> names;
  GetBADisplayNamesOfLevel(1, names);
  EXPECT_EQ(names, (std::vector<std::string>{T(2222), T(2221), T(2223), T(2224)}));
  // Level 0 holds the total display alone. An unknown display id gives an empty name, whereas an
  // unknown equity type raises.
  EXPECT_EQ(GetBADisplayIDsOfLevel(0), std::vector<int>{13});
  EXPECT_EQ(GetBADisplayName(13), T(2193));
  EXPECT_EQ(GetBADisplayName(14), "");
  EXPECT_EQ(GetBAEquityTypeName(1), T(3336));
  EXPECT_THROW(GetBAEquityTypeName(5), plat::ERangeError);
}

}  // namespace
}  // namespace batest
