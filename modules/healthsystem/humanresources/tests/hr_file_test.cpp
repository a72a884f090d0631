// The ".HR" data file: what a round trip keeps, and which files are refused.

#include <gtest/gtest.h>

#include <fstream>

#include "framework/tagged_csv.h"
#include "modules/healthsystem/humanresources/hr_file.h"
#include "modules/healthsystem/humanresources/tests/hr_fixture.h"
#include "modules/healthsystem/interventionlist/tests/cut_copies.h"
#include "platform/core/atomic_file.h"

namespace {

using hrtest::HRTest;
using hrtest::T;

class HRFileTest : public HRTest {
protected:
  void SetUp() override {
    HRTest::SetUp();
    NewHRProjection(1);
    file_ = Doc("t.HR");
  }
  // Writes slot 1, then reads the file into slot 2 (a core of the same shape). True when refused.
  bool RoundTrip() {
    WriteHRDataFile(1, file_);
    return ReadInto2();
  }
  bool ReadInto2() {
    if (!OQDataExists(2)) {
      NewProjection(2);
      SetOQNumMedStaffTypes(2, GetOQNumMedStaffTypes(1));
      SetOQFinalYrHealthSysIndex(2, GetOQFinalYrHealthSysIndex(1));
      SetOQNumRegions(2, GetOQNumRegions(1));
      for (int r = 1; r <= GetOQNumRegions(1); ++r) SetOQRegionSelected(2, r, GetOQRegionSelected(1, r));
    }
    CreateHRData(2, 2010, 2030, "");
    SetHRDefFacAdminStaff(2);
    SetHRDefManageStaff(2);
    return ReadHRDataFile(2, file_);
  }
  // Rewrites cell (row of the first cell equal to `find` in column c0, + dr, column c) with `text`.
  void Patch(const std::string& find, int c0, int dr, int c, const std::string& text) {
    TTaggedCsvTable g;
    g.LoadFromFile(file_);
    for (int r = 0; r < g.RowCount(); ++r)
      if (g.GetCell(r, c0) == find) {
        g.SetCell(r + dr, c, text);
        g.SaveToFile(file_);
        return;
      }
    FAIL() << find;
  }
  std::string file_;
};

TEST_F(HRFileTest, RoundTripKeepsInputsAndResults) {
  THRData& d = HRData(1);
  d.staffMethod = 2;
  d.usingAbsAmnts[2] = false;
  d.measureNames[3] = "Housing";
  d.privateSectIncl = true;
  d.trainTypeNames[4] = "Surgery, basic";
  d.numStaffToBeTrained(4, 21) = 9;
  d.incomeElasticity[1] = 1.25;
  d.currProjSalaries(12, 21) = 777;
  d.addStaffNeededAftMeasure(3, 2, 5) = -4;
  d.totalCompensation(1, 2, 2, 3) = 12.5;
  d.projectionValid = true;
  HR_TMedStaffRec& r = HRStaff(1, 12);
  r.ID = 12;
  r.annSalary = 123456;
  r.dropOutRate = 2.57;
  r.numStaffTypesPerFacility[5] = 3;
  r.targAttritionRate[3] = 8;
  r.institutionNames[12] = "North \"A\"";
  r.popNormsScaleUpCountry[21] = 500;
  r.annBenefitsAdjustment = 6;
  HRData(1).facAdminStaff[2].name = "Clerk";
  ASSERT_FALSE(RoundTrip()) << ::testing::PrintToString(Shown());
  const THRData& e = HRData(2);
  EXPECT_EQ(e.staffMethod, 2);
  EXPECT_FALSE(e.usingAbsAmnts[2]);
  EXPECT_EQ(e.measureNames[3], "Housing");
  EXPECT_TRUE(e.privateSectIncl);
  EXPECT_EQ(e.trainTypeNames[4], "Surgery, basic");
  EXPECT_EQ(e.numStaffToBeTrained(4, 21), 9);
  EXPECT_EQ(e.incomeElasticity[1], 1.25);
  EXPECT_EQ(e.currProjSalaries(12, 21), 777);
  EXPECT_EQ(e.addStaffNeededAftMeasure(3, 2, 5), -4);
  EXPECT_EQ(e.totalCompensation(1, 2, 2, 3), 12.5);
  EXPECT_TRUE(e.projectionValid);
  const HR_TMedStaffRec& s = e.medStaff[12];
  EXPECT_EQ(s.ID, 12);
  EXPECT_EQ(s.annSalary, 123456);
  EXPECT_DOUBLE_EQ(s.dropOutRate, 2.57);
  EXPECT_EQ(s.numStaffTypesPerFacility[5], 3);
  EXPECT_EQ(s.targAttritionRate[3], 8);
  EXPECT_EQ(s.institutionNames[12], "North \"A\"");
  EXPECT_EQ(s.popNormsScaleUpCountry[21], 500);
  EXPECT_EQ(s.annBenefitsAdjustment, 6);
  EXPECT_EQ(e.facAdminStaff[2].name, "Clerk");
  EXPECT_EQ(e.numFacAdminStaffTypes, 6);
}

TEST_F(HRFileTest, SelectedRegionsRoundTrip) {
  Regions(1, 5, {1, 3, 5});
  HR_TMedStaffRec& r = HRStaff(1, 2);
  for (int reg = 1; reg <= 5; ++reg) {
    r.numStaffTypesPerRegion[reg] = 10 * reg;
    r.desStaffPopRatioRegions[reg] = reg + 0.5;
    r.popNormsScaleUpRegions.Set(reg, 1, 7, 100 * reg);
    HRData(1).facStndsAddHRNeededRegions.Set(reg, 2, 7, reg);
  }
  ASSERT_FALSE(RoundTrip());
  const HR_TMedStaffRec& s = HRData(2).medStaff[2];
  for (int reg = 1; reg <= 5; ++reg) {
    const bool kept = reg % 2 == 1;
    EXPECT_EQ(s.numStaffTypesPerRegion[reg], kept ? 10 * reg : 0) << reg;
    EXPECT_EQ(s.desStaffPopRatioRegions[reg], kept ? reg + 0.5 : 0) << reg;
    EXPECT_EQ(s.popNormsScaleUpRegions.Get(reg, 1, 7), kept ? 100 * reg : 0) << reg;
    EXPECT_EQ(HRData(2).facStndsAddHRNeededRegions.Get(reg, 2, 7), kept ? reg : 0) << reg;
  }
}

TEST_F(HRFileTest, EntriesArePlacedByTheirNumber) {
  SetOQNumMedStaffTypes(1, 4);
  HRStaff(1, 4).annSalary = 44;
  HRStaff(1, 1).annSalary = 11;
  WriteHRDataFile(1, file_);
  // Swap the entry numbers: the first entry is now numbered 4, the last 1.
  TTaggedCsvTable g;
  g.LoadFromFile(file_);
  std::vector<int> numberRows;
  for (int row = 0; row < g.RowCount(); ++row)
    if (g.GetCell(row, 1) == "<StaffTypeNumber>") numberRows.push_back(row + 1);
  ASSERT_EQ(numberRows.size(), 4u);
  g.SetCell(numberRows.front(), 3, "4");
  g.SetCell(numberRows.back(), 3, "1");
  g.SaveToFile(file_);
  ASSERT_FALSE(ReadInto2());
  EXPECT_EQ(HRData(2).medStaff[4].annSalary, 11);
  EXPECT_EQ(HRData(2).medStaff[1].annSalary, 44);
}

TEST_F(HRFileTest, MissingAdministrativeListKeepsTheDefaults) {
  WriteHRDataFile(1, file_);
  TTaggedCsvTable g;
  g.LoadFromFile(file_);
  int cut = 0;
  for (int row = 0; row < g.RowCount(); ++row)
    if (g.GetCell(row, 0) == "<FacAdminStaffList>" || g.GetCell(row, 0) == "<NumFacAdminStaffTypes>") {
      g.SetCell(row, 0, "");
      ++cut;
    }
  ASSERT_EQ(cut, 2);
  g.SaveToFile(file_);
  ASSERT_FALSE(ReadInto2());
  EXPECT_EQ(HRData(2).numFacAdminStaffTypes, 6);
  EXPECT_EQ(HRData(2).facAdminStaff[6].name, T(3034));
}

TEST_F(HRFileTest, DeletedManagementEntriesStayDeleted) {
  THRData& d = HRData(1);
  d.HRManageStaff[3] = d.HRManageStaff[4];
  d.HRManageStaff[4] = HR_THRManageStaffRec{};
  d.numHRManageStaffTypes = 3;
  ASSERT_FALSE(RoundTrip());
  EXPECT_EQ(HRData(2).numHRManageStaffTypes, 3);
  EXPECT_EQ(HRData(2).HRManageStaff[3].name, "Stenography Secretary");
  EXPECT_EQ(FindHRManageStaffID(2, 5), 0);
  EXPECT_EQ(HRData(2).HRManageStaff[12].ID, -1);
}

TEST_F(HRFileTest, HeaderChecks) {
  const struct {
    const char* version;
    bool refused;
  } cases[] = {{"1.00005", false}, {"1.001", true}, {"2", true}};
  for (const auto& c : cases) {
    WriteHRDataFile(1, file_);
    Patch("<Header>", 0, 4, 3, c.version);
    const size_t before = Shown().size();
    EXPECT_EQ(ReadInto2(), c.refused) << c.version;
    ASSERT_EQ(Shown().size(), before + (c.refused ? 1 : 0)) << c.version;
    if (c.refused) {
      EXPECT_EQ(Shown().back(), T(1363) + " " + file_);
    }
  }
  WriteHRDataFile(1, file_);
  Patch("<Header>", 0, 6, 3, "2011");
  EXPECT_TRUE(ReadInto2());
  EXPECT_EQ(Shown().back(), T(137) + " " + file_);
}

// Values outside their fields refuse the file and the handler frees the slot.
TEST_F(HRFileTest, ValuesOutsideTheirFieldsRefuseTheFile) {
  const struct {
    const char* tag;
    int col, dr, c;
    const char* text;
  } cases[] = {
      {"<StaffTypeID>", 1, 2, 3, "200"},           // an ID beyond a signed byte
      {"<StaffingMethod>", 0, 2, 3, "256"},        // a byte
      {"<PrivateSectorIncluded>", 0, 2, 3, "2"},   // a Boolean
      {"<UsingAbsAmnts>", 0, 2, 4, "257"},         // a Boolean read by its low byte before
      {"<NumFacAdminStaffTypes>", 0, 2, 3, "13"},  // more entries than there are
      {"<StaffTypeNumber>", 1, 1, 3, "31"},        // an entry number
      {"<AnnSalaries>", 1, 2, 3, "x"},             // not a number
      {"<AnnSalaries>", 1, 2, 3, "3000000000"},    // beyond an Integer
  };
  ASSERT_FALSE(RoundTrip());  // slot 2 has a core of the same shape
  for (const auto& c : cases) {
    WriteHRDataFile(1, file_);
    Patch(c.tag, c.col, c.dr, c.c, c.text);
    std::string name = file_;
    EXPECT_EQ(SendHR(mcReadFile, 2, &name), 1) << c.tag << " " << c.text;
    EXPECT_FALSE(HRDataExists(2)) << c.tag;
    EXPECT_EQ(Shown().back().rfind(T(1363) + " " + file_, 0), 0u) << c.tag;
  }
  std::string missing = Doc("none.HR");
  EXPECT_EQ(SendHR(mcReadFile, 2, &missing), 1);
  EXPECT_FALSE(HRDataExists(2));
}

// A file cut short, or holding an input its editor would never give, is refused naming the file and the
// cause; the handler frees the slot, so nothing is marked calculated.
TEST_F(HRFileTest, CutFilesAndInputsOutsideTheirRange) {
  HRStaff(1, 1).numStaffTypesPerCountry = 100;
  HRData(1).projectionValid = true;
  ASSERT_FALSE(RoundTrip());
  TTaggedCsvTable good;
  good.LoadFromFile(file_);
  const int rows = good.RowCount();
  int lastEnd = -1;  // the row that closes the management list
  for (int r = 0; r < rows; ++r)
    if (good.GetCell(r, 1) == "<EndList>") lastEnd = r;
  ASSERT_GT(lastEnd, rows / 2);
  const struct {
    const char* what;
    int keep;         // rows kept (0: all)
    const char* tag;  // the value lies `dr` rows below the first cell equal to it in column `col`
    int col, dr, c;
    const char* text;
    int cause;          // 0: read
    bool last = false;  // the tag's last cell, not its first
  } cases[] = {
      {"cut at 10 %", rows / 10, nullptr, 0, 0, 0, nullptr, 5019},
      {"cut at 50 %", rows / 2, nullptr, 0, 0, 0, nullptr, 5019},
      {"cut at 90 %", rows * 9 / 10, nullptr, 0, 0, 0, nullptr, 5019},
      {"cut before the last list closes", lastEnd, nullptr, 0, 0, 0, nullptr, 5019},
      {"-1 staff", 0, "<NumStaffCountry>", 1, 2, 3, "-1", 5020},
      {"a salary of -1e308", 0, "<AnnSalaries>", 1, 2, 3, "-1e308", 5020},
      {"an attrition of 101 %", 0, "<CurrAttrition>", 1, 2, 3, "101", 5020},
      {"a desired ratio of -0.5", 0, "<DesRatioCountry>", 1, 2, 3, "-0.5", 5020},
      {"-1 staff per facility", 0, "<NumStaffPerFacility>", 1, 2, 4, "-1", 5020},
      {"a scale-up path of -1", 0, "<PopNormsScaleUpCountry>", 1, 2, 5, "-1", 5020},
      {"-1 staff to train", 0, "<NumStaffToBeTrained>", 0, 2, 5, "-1", 5020},
      {"economic growth of 1e308 %", 0, "<EconomicGrowth>", 0, 2, 5, "1e308", 5020},
      {"a training cost of -1", 0, "<CostPerStaffTrained>", 0, 2, 3, "-1", 5020},
      {"100 schools too many", 0, "<NumSchools>", 1, 2, 3, "1000", 5020},
      // The administrative and management lists as their list editor leaves them: each entry once, each
      // in use with an ID of its own from 1 on.
      {"management entry 2 given twice", 0, "<ManageStaffNumber>", 1, 1, 3, "2", 5331},
      {"management entries 1 and 2 with ID 2", 0, "<ManageStaffID>", 1, 2, 3, "2", 5257},
      {"an administrative ID of 0", 0, "<FacAdminStaffID>", 1, 2, 3, "0", 5020},
      {"8 administrative types, 6 written", 0, "<NumFacAdminStaffTypes>", 0, 2, 3, "8", 5360},
      // What the writer always writes with each entry, and no entry beyond the count: a staff type without
      // its ID block would take the default type's ID, an administrative type beyond the count would be
      // dropped at the next save.
      {"a staff type without its ID block", 0, "<StaffTypeID>", 1, 0, 1, "", 5360},
      {"the last staff type without its ID block", 0, "<StaffTypeID>", 1, 0, 1, "", 5360, true},
      {"an administrative type without its ID block", 0, "<FacAdminStaffID>", 1, 0, 1, "", 5360},
      {"5 administrative types counted, 6 written", 0, "<NumFacAdminStaffTypes>", 0, 2, 3, "5", 5380},
      {"a staff type's salary given twice", 0, "<AnnBenefits>", 1, 0, 1, "<AnnSalaries>", 5381},
      {"a staff type's number given twice", 0, "<AnnBenefits>", 1, 0, 1, "<StaffTypeNumber>", 5381},
      {"a management type's number given twice", 0, "<ManageStaffName>", 1, 0, 1, "<ManageStaffNumber>",
       5381},
      {"a desired ratio of 0.5", 0, "<DesRatioCountry>", 1, 2, 3, "0.5", 0},
      {"a result below 0, read as it is", 0, "<StaffLevCurrAttrRates>", 0, 2, 4, "-7", 0},
  };
  for (const auto& c : cases) {
    TTaggedCsvTable g = good;
    if (c.keep > 0) g.SetRowCount(c.keep);
    if (c.tag) {
      int at = -1;
      for (int r = 0; r < g.RowCount() && (at < 0 || c.last); ++r)
        if (g.GetCell(r, c.col) == c.tag) at = r;
      ASSERT_GE(at, 0) << c.tag;
      g.SetCell(at + c.dr, c.c, c.text);
    }
    g.SaveToFile(file_);
    std::string name = file_;
    const size_t before = Shown().size();
    EXPECT_EQ(SendHR(mcReadFile, 2, &name), c.cause == 0 ? 0 : 1) << c.what;
    EXPECT_EQ(HRDataExists(2), c.cause == 0) << c.what;
    if (c.cause != 0) {
      ASSERT_EQ(Shown().size(), before + 1) << c.what;
      const std::string m = Shown().back();
      EXPECT_EQ(m.rfind(T(1363) + " " + file_ + "\n" + T(c.cause), 0), 0u) << c.what << ": " << m;
    } else {
      EXPECT_TRUE(HRData(2).projectionValid) << c.what;
    }
  }
  EXPECT_EQ(HRData(2).staffLevCurrAttrRates(1, 2), -7);
}

// A saved file cut after each of its lines, inside its lines (a name holding a line break, a count, a year
// series) and without its last line end: each copy is refused as cut short, naming the file, and the
// handler frees the slot. The whole file reads.
TEST_F(HRFileTest, EveryCopyCutShortIsRefusedWhole) {
  HRStaff(1, 2).institutionNames[3] = "North,\r\nSouth";
  HRData(1).currProjSalaries(1, 5) = 1234;
  ASSERT_FALSE(RoundTrip());
  const std::string good = plat::ReadWholeFile(file_);
  const size_t name = hstest::LineHolding(good, "North,");
  const size_t count = hstest::LineHolding(good, "<NumFacAdminStaffTypes>") + 2;
  const size_t series = hstest::LineHolding(good, "1234");
  for (const hstest::TCut& c : hstest::CutsOf(good, {name, name + 1, count, series})) {
    SCOPED_TRACE(c.what);
    hstest::WriteCut(file_, good, c);
    std::string file = file_;
    const size_t before = Shown().size();
    EXPECT_EQ(SendHR(mcReadFile, 2, &file), 1);
    EXPECT_FALSE(HRDataExists(2));
    EXPECT_EQ(Shown().size(), before + 1);
    if (Shown().size() != before + 1) continue;
    EXPECT_TRUE(hstest::RefusedAsCut(Shown().back(), file_));
  }
  plat::AtomicWriteFile(file_, good);
  std::string file = file_;
  ASSERT_EQ(SendHR(mcReadFile, 2, &file), 0);
  EXPECT_EQ(HRStaff(2, 2).institutionNames[3], "North,\r\nSouth");
}

// The names the planner types read back as written: 300 and 10,000 characters, line breaks in them.
TEST_F(HRFileTest, NamesReadBackAsWritten) {
  const std::vector<std::string> names = hstest::LongAndBrokenNote();
  for (size_t k = 0; k < names.size(); ++k) {
    HRData(1).trainTypeNames[static_cast<int>(k) + 1] = names[k];
    HRStaff(1, 3).institutionNames[static_cast<int>(k) + 1] = names[k];
  }
  HRData(1).measureNames[1] = names[1];
  HRData(1).facAdminStaff[1].name = names[3];
  ASSERT_FALSE(RoundTrip()) << ::testing::PrintToString(Shown());
  for (size_t k = 0; k < names.size(); ++k) {
    EXPECT_EQ(HRData(2).trainTypeNames[static_cast<int>(k) + 1], names[k]) << k;
    EXPECT_EQ(HRStaff(2, 3).institutionNames[static_cast<int>(k) + 1], names[k]) << k;
  }
  EXPECT_EQ(HRData(2).measureNames[1], names[1]);
  EXPECT_EQ(HRData(2).facAdminStaff[1].name, names[3]);
}

TEST_F(HRFileTest, HandlerWritesAndClearsTheChangedFlag) {
  HRData(1).dataChanged = true;
  HRStaff(1, 1).annSalary = 5;
  std::string name = Doc("saved.HR");
  EXPECT_EQ(SendHR(mcWriteFile, 1, &name), 0);
  EXPECT_FALSE(HRData(1).dataChanged);
  EXPECT_EQ(HRData(1).fileName, name);
  EXPECT_EQ(SendHR(mcReadFile, 1, &name), 0);
  EXPECT_EQ(HRStaff(1, 1).annSalary, 5);
}

}  // namespace
