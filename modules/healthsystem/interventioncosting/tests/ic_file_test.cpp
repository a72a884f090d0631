// The ".IC" and ".ICI" files: a full round trip, the header checks, blocks of interventions the list
// does not hold, the ingredient file's entries that do not fit, reals kept as they are, and a second save
// that writes the same bytes.

#include <gtest/gtest.h>

#include "modules/healthsystem/interventioncosting/tests/ic_fixture.h"
#include "platform/core/atomic_file.h"

namespace ictest {
namespace {

void Replace(std::string& s, const std::string& from, const std::string& to) {
  for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
    s.replace(at, from.size(), to);
}

class ICFileTest : public ICTest {
protected:
  // Slot 1 calculated with a few interventions and some inputs that are not whole numbers; its files
  // written. Answers the data file's name.
  std::string Saved() {
    MakeProjection(1, 2, 12);
    Activate(1, {3, 4, 5, 26, 45, 67, 70});
    for (int n : {4, 5, 26, 45, 67, 70})
      for (int y = 1; y <= 21; ++y) SetICPopInNeed(1, y, n, 2, 33.3 + n);
    IC_TIntervRec rec;
    GetICIntervRec(1, 26, rec);
    rec.ingredientList->front().number(2, 2) = 0.004;
    rec.ingredientList->front().coverage(2, 1) = 12.7;
    rec.staffList->front().minutes[2] = 7.5;
    SetICIntervRec(1, 26, rec);
    SetICDrugPriceAdjust(1, 2, 1.25);
    SetICEditorSources(1, 1, {"Prices: illustrative", "Second, with a comma"});
    EXPECT_TRUE(ICCalcDriver(true));
    const std::string ic = Doc("p1.IC");
    WriteICFiles(1, ic, ICIngredientFileName(ic));
    return ic;
  }
  // Slot 2 made new and read from the files.
  void Reopen(const std::string& ic) {
    MakeProjection(2, 2, 12);
    Activate(2, {3, 4, 5, 26, 45, 67, 70});
    ASSERT_FALSE(ReadICDataFile(2, ic, TICFileKind::Data));
    ASSERT_FALSE(ReadICDataFile(2, ICIngredientFileName(ic), TICFileKind::Ingredients));
  }
};

TEST_F(ICFileTest, WhatIsWrittenReadsBackTheSameAndSavesToTheSameBytes) {
  const std::string ic = Saved();
  Reopen(ic);
  const TICData& a = ICData(1);
  const TICData& b = ICData(2);
  EXPECT_TRUE(b.projectionValid);
  EXPECT_EQ(b.numCasesCovered, a.numCasesCovered);
  EXPECT_EQ(b.addNumCasesCovered, a.addNumCasesCovered);
  EXPECT_EQ(b.drugSupplyCosts, a.drugSupplyCosts);
  EXPECT_EQ(b.addDrugSupplyCosts, a.addDrugSupplyCosts);
  EXPECT_EQ(b.totDrugsReq, a.totDrugsReq);
  EXPECT_EQ(b.totStaffTimeReq, a.totStaffTimeReq);
  EXPECT_EQ(b.drugPriceAdjust, a.drugPriceAdjust);
  EXPECT_EQ(b.ICEditorSources, a.ICEditorSources);
  for (int n : {26, 45, 67, 70}) {
    EXPECT_EQ(b.intervRecords[n].popInNeed(2, 7), a.intervRecords[n].popInNeed(2, 7)) << n;
    EXPECT_EQ(b.intervRecords[n].costPerCase, a.intervRecords[n].costPerCase) << n;
    EXPECT_EQ(b.intervRecords[n].percDelivAtChanLevel, a.intervRecords[n].percDelivAtChanLevel) << n;
  }
  // Reals of the ingredient file read back as they were: 0.004 units, 12.7 %, 7.5 minutes.
  const auto& ingr = b.intervRecords[26].ingredientList->front();
  EXPECT_EQ(ingr.number(2, 2), 0.004);
  EXPECT_EQ(ingr.coverage(2, 1), 12.7);
  EXPECT_EQ(b.intervRecords[26].staffList->front().minutes[2], 7.5);
  // An inactive intervention's values in use are not in the ingredient file.
  EXPECT_EQ(std::string(plat::ReadWholeFile(ICIngredientFileName(ic))).find("Master intervention ID"),
            std::string::npos);

  const std::string bytes = plat::ReadWholeFile(ic),
                    ingrBytes = plat::ReadWholeFile(ICIngredientFileName(ic));
  WriteICFiles(2, ic, ICIngredientFileName(ic));
  EXPECT_EQ(plat::ReadWholeFile(ic), bytes);
  EXPECT_EQ(plat::ReadWholeFile(ICIngredientFileName(ic)), ingrBytes);
  EXPECT_TRUE(presenter_->Shown().empty()) << presenter_->Shown().front().Text;
}

TEST_F(ICFileTest, TwoDecimalFilesStillRead) {
  const std::string ic = Saved();
  std::string text = plat::ReadWholeFile(ICIngredientFileName(ic));
  Replace(text, ",7.5,", ",7.50,");
  plat::AtomicWriteFile(ICIngredientFileName(ic), text);
  Reopen(ic);
  EXPECT_EQ(ICData(2).intervRecords[26].staffList->front().minutes[2], 7.5);
}

TEST_F(ICFileTest, AHundredAndOneYearsTakeAHundredAndFourColumns) {
  SetGBFirstYear(1950);
  SetGBFinalYear(2050);
  NewProjection(1);
  std::string name = Doc("long.IC");
  ASSERT_EQ(SendIC(mcNewData, 1, &name), 0);
  ASSERT_EQ(GetICFinalYrIndex(1), 101);
  SetICNumCasesCovered(1, 75, 4, 101, 123.5);
  WriteICFiles(1, name, ICIngredientFileName(name));
  const std::string text = plat::ReadWholeFile(name);
  const std::string first = text.substr(0, text.find("\r\n"));
  EXPECT_EQ(std::count(first.begin(), first.end(), ','), 103);
  ASSERT_TRUE(CreateIVData(2, Doc("p.IV")));
  CreateICData(2, 1950, 2050, name);
  ASSERT_FALSE(ReadICDataFile(2, name, TICFileKind::Data));
  EXPECT_EQ(GetICNumCasesCovered(2, 75, 4, 101), 123.5);
}

TEST_F(ICFileTest, TheHeaderDecidesWhetherTheFileIsTaken) {
  const std::string ic = Saved();
  const std::string good = plat::ReadWholeFile(ic);
  ASSERT_TRUE(CreateIVData(2, Doc("p.IV")));
  struct Case {
    std::string from, to;
    int message;  // 0: read
  };
  const Case cases[] = {
      {",1.00,", ",1.00005,", 0}, {",1.00,", ",1.001,", 1363},
      {",2010,", ",2011,", 137},  {"Intervention Costing Data File", "Program Costing Data File", 1363},
      {",75,", ",76,", 1363},  // more interventions than there are
  };
  for (const Case& c : cases) {
    std::string text = good;
    ASSERT_NE(text.find(c.from), std::string::npos) << c.from;
    text.replace(text.find(c.from), c.from.size(), c.to);
    plat::AtomicWriteFile(ic, text);
    CreateICData(2, 2010, 2030, ic);
    const size_t before = presenter_->Shown().size();
    EXPECT_EQ(ReadICDataFile(2, ic, TICFileKind::Data), c.message != 0) << c.to;
    if (c.message != 0) {
      ASSERT_EQ(presenter_->Shown().size(), before + 1) << c.to;
      EXPECT_EQ(presenter_->Shown().back().Text.rfind(T(c.message) + " " + ic, 0), 0u)
          << presenter_->Shown().back().Text;
    }
  }
  // A file that is not there is refused too.
  EXPECT_TRUE(ReadICDataFile(2, Doc("none.IC"), TICFileKind::Data));
  EXPECT_TRUE(ReadICDataFile(2, Doc("none.ICI"), TICFileKind::Ingredients));
}

TEST_F(ICFileTest, BlocksOfAnInterventionTheListLacksAreSkippedInStep) {
  const std::string ic = Saved();
  for (const std::string& name : {ic, ICIngredientFileName(ic)}) {
    std::string text = plat::ReadWholeFile(name);
    // Slot 5 (master id 55) becomes an intervention no list holds.
    Replace(text, "Master intervention ID,55,", "Master intervention ID,200,");
    Replace(text, "Master Intervention ID,55,", "Master Intervention ID,200,");
    Replace(text, "\"\",\"\",\"\",55,", "\"\",\"\",\"\",200,");
    plat::AtomicWriteFile(name, text);
  }
  Reopen(ic);
  for (int y = 2; y <= 12; ++y) {
    EXPECT_EQ(GetICNumCasesCovered(2, 5, 1, y), 0.0);
    for (int l = 1; l <= 4; ++l)
      EXPECT_EQ(GetICNumCasesCovered(2, 26, l, y), GetICNumCasesCovered(1, 26, l, y));
  }
  EXPECT_EQ(ICData(2).intervRecords[26].staffList->front().minutes[2], 7.5);
}

TEST_F(ICFileTest, IngredientEntriesThatFitNoObjectAreSkippedWithAWarning) {
  const std::string ic = Saved();
  MakeProjection(2, 2, 12);
  Activate(2, {3, 4, 5, 26, 45, 67, 70});
  IC_TIntervRec rec;
  GetICIntervRec(2, 26, rec);
  const size_t objects = rec.ingredientList->size();
  ASSERT_GE(objects, 2u);
  // Fewer objects than the file's entries, and the first one another ingredient.
  rec.ingredientList->resize(objects - 1);
  rec.ingredientList->front().ingrID = rec.ingredientList->front().ingrID == 1 ? 2 : 1;
  rec.staffList->clear();
  SetICIntervRec(2, 26, rec);
  ASSERT_FALSE(ReadICDataFile(2, ic, TICFileKind::Data));
  presenter_->Expect(T(4341) + " " + ICIngredientFileName(ic), 100);
  ASSERT_FALSE(ReadICDataFile(2, ICIngredientFileName(ic), TICFileKind::Ingredients));
  GetICIntervRec(2, 26, rec);
  EXPECT_NE(rec.ingredientList->front().coverage(2, 1), 12.7);  // not the entry of another ingredient
  EXPECT_TRUE(presenter_->Satisfied()) << presenter_->Report();
}

}  // namespace
}  // namespace ictest
