// The six default tables: tiny tables for the readers' rules, and the shipped tables as a whole.

#include <gtest/gtest.h>

#include "framework/settings.h"
#include "modules/healthsystem/interventioncosting/tests/ic_fixture.h"
#include "platform/core/paths.h"
#include "platform/core/text_file.h"
#include "testsupport/folders.h"

namespace ictest {
namespace {

std::string Skip(int lines) {
  std::string s;
  for (int i = 0; i < lines; ++i) s += "header\r\n";
  return s;
}

TEST_F(ICTest, IncidenceIsReadAsPercentForTheCountrysFirstLine) {
  MakeProjection(1);
  // Columns: name, blank, code, then master ids 52 (slot 2), 61 (slot 11), 120 (slot 70); 99 is no column.
  const std::string dir = Tables("IncidenceDB.csv", Skip(3) + "ID,,ID,52,61,120,\r\n" + Skip(3) +
                                                        ",,,0.9,0.9,0.9\r\n"
                                                        "\"Model, A\",,2001,0.035,abc,1.5\r\n"
                                                        "Again,,2001,0.5,0.5,0.5\r\n");
  struct Case {
    int country, slot;
    double expected;
  };
  const Case cases[] = {{2001, 2, 3.5}, {2001, 11, 0.0}, {2001, 70, 150.0}, {4, 2, 0.0}, {4, 70, 0.0}};
  for (const Case& c : cases) {
    for (int n = 1; n <= IC_NumInterventions; ++n)
      for (int y = 1; y <= IC_MaxYears; ++y) SetICPopInNeed(1, y, n, 1, 7.0), SetICPopInNeed(1, y, n, 2, 7.0);
    ReadICIncidenceDB(1, c.country, dir);
    for (int y : {1, 50, 101}) {
      EXPECT_NEAR(GetICPopInNeed(1, y, c.slot, 1), c.country == 2001 ? c.expected : 7.0, 1e-12)
          << c.country << " slot " << c.slot;
      EXPECT_EQ(GetICPopInNeed(1, y, c.slot, 2), GetICPopInNeed(1, y, c.slot, 1));
    }
  }
}

// Field 2 names the model country whose values a line carries: the data keep where the need came from,
// for the editor to say it.
TEST_F(ICTest, IncidenceRecordsWhetherItsValuesAreTheCountrysOwnOrItsRegionalModels) {
  MakeProjection(1);
  const std::string dir = Tables("IncidenceDB.csv", Skip(3) + "ID,,ID,52\r\n" + Skip(3) +
                                                        "\"Model, A\",,2001,0.5\r\n"
                                                        "Kenya,2001,404,0.5\r\n"
                                                        "Elsewhere,2009,999,0.25\r\n");
  const struct {
    int country;
    TICNeedDefaults kind;
    std::string model;
    double need;
  } cases[] = {{2001, TICNeedDefaults::Own, "", 50},
               {404, TICNeedDefaults::RegionalModel, "Model, A", 50},
               {999, TICNeedDefaults::RegionalModel, "2009", 25},  // a model without a line: its code
               {4, TICNeedDefaults::None, "", 0}};
  for (const auto& c : cases) {
    for (int y = 1; y <= IC_MaxYears; ++y) SetICPopInNeed(1, y, 2, 2, 0.0);
    ReadICIncidenceDB(1, c.country, dir);
    EXPECT_EQ(ICData(1).needDefaults, c.kind) << c.country;
    EXPECT_EQ(ICData(1).needDefaultsModel, c.model) << c.country;
    EXPECT_EQ(GetICPopInNeed(1, 7, 2, 2), c.need) << c.country;
  }
}

// Every country of the simplified projection's list has a line: a real country's population in need is
// its regional model country's, never 0 for every intervention.
TEST_F(ICTest, TheShippedIncidenceTableHasALineForEveryListedCountry) {
  testsupport::CopyShippedFolder(folders_->ProgramDir(), "wz");
  MakeProjection(1);
  plat::TextReader list(plat::ResolvePath("wz/CountryListMaster.csv", GetAppPath()));
  list.ReadLine();
  int countries = 0;
  while (!list.Eof()) {
    const std::string line = list.ReadLine();
    const int code = std::stoi(line.substr(0, line.find(',')));
    ReadICIncidenceDB(1, code);
    const TICData& d = ICData(1);
    ASSERT_EQ(d.needDefaults, code >= 2001 ? TICNeedDefaults::Own : TICNeedDefaults::RegionalModel) << line;
    if (code < 2001) {
      EXPECT_EQ(d.needDefaultsModel.rfind("Model country ", 0), 0u) << line;
    }
    EXPECT_EQ(GetICPopInNeed(1, 1, 11, 2), 100.0) << line;  // antenatal care: every pregnancy
    ++countries;
  }
  EXPECT_GT(countries, 200);
  // Kenya lies in sub-Saharan Africa: model country A.
  ReadICIncidenceDB(1, 404);
  EXPECT_EQ(ICData(1).needDefaultsModel, "Model country A (high fertility)");
}

TEST_F(ICTest, ChannelSharesAndListsComeFromTheirLines) {
  MakeProjection(1);
  const int slot = 7;  // master id 57
  const std::string dir = Tables("DelivChanCoverageDefDB.csv", Skip(11) + "57,60,50,30,30,10,15,0,5\r\n");
  ReadICDelivChanCoverageDefDB(1, dir);
  const double expected[4][2] = {{60, 50}, {30, 30}, {10, 15}, {0, 5}};
  for (int l = 1; l <= 4; ++l)
    for (int s = 1; s <= 2; ++s) EXPECT_EQ(GetICPercDelivAtChanLevel(1, slot, s, l), expected[l - 1][s - 1]);

  // An ingredient the price table lacks still makes its object, with number 0.
  Tables("IVIngredientsDB.csv", Skip(11) + "57,250,80,1.5,2,3\r\n200,1,1,1,1,1\r\n");
  Tables("PersonnelPerCaseDB.csv", Skip(11) + "57,3,40,7.5,2\r\n");
  ICData(1).intervRecords[slot].ingredientList.reset();
  ICData(1).intervRecords[slot].staffList.reset();
  ReadICIVIngredientsDB(1, dir);
  ReadICPersonnelPerCaseDB(1, dir);
  IC_TIntervRec rec;
  GetICIntervRec(1, slot, rec);
  ASSERT_EQ(rec.ingredientList->size(), 1u);
  EXPECT_EQ(rec.ingredientList->front().ingrID, 0);
  EXPECT_EQ(rec.ingredientList->front().number(2, 4), 1.5);
  EXPECT_EQ(rec.ingredientList->front().daysPerCase(1, 1), 3);
  ASSERT_EQ(rec.staffList->size(), 1u);
  EXPECT_EQ(rec.staffList->front().minutes[2], 7.5);
  for (int n = 1; n <= IC_NumInterventions; ++n) {
    EXPECT_TRUE(ICData(1).intervRecords[n].ingredientList.has_value()) << n;
    EXPECT_TRUE(ICData(1).intervRecords[n].staffList.has_value()) << n;
  }

  // Errors of a table pass on: a word for a number, a master id beyond a byte.
  Tables("VisitsHospitalDaysDB.csv", Skip(11) + "57,two,1\r\n");
  EXPECT_THROW(ReadICVisitsHospitalDaysDB(1, dir), plat::EConvertError);
  Tables("VisitsHospitalDaysDB.csv", Skip(11) + "300,2,1\r\n");
  EXPECT_THROW(ReadICVisitsHospitalDaysDB(1, dir), plat::ERangeError);
}

TEST_F(ICTest, TheShippedTablesFillEveryModelCountry) {
  for (int country : {2001, 2002, 2003}) {
    MakeProjection(1);
    ReadICDefaultTables(1, country);
    const TICData& d = ICData(1);
    int priced = 0, ingredients = 0;
    for (int g = 1; g <= IC_NumIngredients; ++g) {
      EXPECT_EQ(d.ingredients[g].ingrID, g);
      priced += d.ingredients[g].unitCost[2] > 0 ? 1 : 0;
    }
    EXPECT_EQ(priced, IC_NumIngredients);
    for (int n = 1; n <= IC_NumInterventions; ++n) {
      const IC_TIntervRec& r = d.intervRecords[n];
      ASSERT_TRUE(r.ingredientList && r.staffList) << n;
      for (const auto& g : *r.ingredientList) EXPECT_GT(g.ingrID, 0) << "slot " << n;
      for (const auto& s : *r.staffList) EXPECT_TRUE(s.staffID >= 1 && s.staffID <= 12) << "slot " << n;
      ingredients += static_cast<int>(r.ingredientList->size());
      // Shares only at the levels the shipped mapping uses, and 100 in all.
      double current = 0, target = 0;
      for (int l = 1; l <= 4; ++l) {
        if (!IVUsesDelivChanLevel(1, n, l)) {
          EXPECT_EQ(r.percDelivAtChanLevel(1, l), 0) << n;
        }
        current += r.percDelivAtChanLevel(1, l);
        target += r.percDelivAtChanLevel(2, l);
      }
      EXPECT_TRUE(current == 0 || (current == 100 && target == 100)) << "slot " << n;
    }
    EXPECT_GT(ingredients, 100);
    EXPECT_GT(GetICPopInNeed(1, 1, 26, 2), 0.0) << country;  // antenatal corticosteroids
  }
}

}  // namespace
}  // namespace ictest
