// The projection parameters: what the form shows and what OK and Cancel keep.

#include "modules/demography/sheets/qm_edit_params.h"

#include "modules/demography/sheets/tests/sheets_fixture.h"

using namespace sheettest;

namespace {

class EditParamsTest : public SheetsTest {};

TEST_F(EditParamsTest, ShowsTheStoredParameters) {
  SetQMScaler(1, 1000);
  SetQMCurrencyName(1, "Model dollars");
  SetQMSingleYearProjection(1, true);
  TQmEdPrmModel m(1);
  EXPECT_EQ(m.Caption, T(155) + " - Alpha");
  EXPECT_EQ(m.ScaleItem, 1);
  EXPECT_EQ(m.UrbanItem, 1);
  EXPECT_EQ(m.Currency, "Model dollars");
  EXPECT_EQ(m.FirstYear, 2000);
  EXPECT_EQ(m.FinalYear, 2010);
  EXPECT_EQ(m.PeriodText, 161);
  // The fixture has no single-age population: single ages cannot be chosen.
  EXPECT_FALSE(m.SingleAgesEnabled);
  for (int a = 0; a <= 80; ++a) SetQMBigPop(1, 1, 0, 1, a, 10);
  EXPECT_FALSE(TQmEdPrmModel(1).SingleAgesEnabled);
  SetQMBigPop(1, 1, 0, 2, 30, 1);
  EXPECT_TRUE(TQmEdPrmModel(1).SingleAgesEnabled);
}

TEST_F(EditParamsTest, AnUnknownScaleKeepsTheStoredOne) {
  SetQMScaler(1, 100);
  SetQMPopScale(1, 999);
  TQmEdPrmModel m(1);
  EXPECT_EQ(m.ScaleItem, -1);
  EXPECT_TRUE(m.StoreParams());
  EXPECT_EQ(GetQMScaler(1), 100);
  EXPECT_EQ(GetQMPopScale(1), 999);
  m.ScaleItem = 2;
  m.StoreParams();
  EXPECT_EQ(GetQMScaler(1), 1000000);
  EXPECT_EQ(GetQMPopScale(1), 326);
}

// The urban method: a split switched on starts as percent urban; a split that stays on keeps the method
// chosen in the editor (the growth-rate difference too); switching it off forgets it.
TEST_F(EditParamsTest, OKKeepsTheUrbanMethodUnlessTheSplitIsSwitched) {
  struct Case {
    bool urbanBefore;
    std::string methodBefore;
    int item;
    bool urbanAfter;
    std::string methodAfter;
  };
  const Case cases[] = {
      {true, "URGD", 0, true, "URGD"},     {true, "Percent", 0, true, "Percent"},
      {false, "None", 0, true, "Percent"}, {false, "URGD", 0, true, "Percent"},
      {true, "URGD", 1, false, "None"},    {false, "None", 1, false, "None"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.methodBefore + " item " + std::to_string(c.item));
    SetQMUseUrban(1, c.urbanBefore);
    SetQMUrbanMethod(1, c.methodBefore);
    TQmEdPrmModel m(1);
    m.UrbanItem = c.item;
    m.Currency = "Only the currency changed";
    m.StoreParams();
    EXPECT_EQ(GetQMUseUrban(1), c.urbanAfter);
    EXPECT_EQ(GetQMUrbanMethod(1), c.methodAfter);
    EXPECT_EQ(GetQMCurrencyName(1), "Only the currency changed");
  }
}

TEST_F(EditParamsTest, CancelAsksUnderTheParametersCaption) {
  TQmEdPrmModel m(1);
  presenter.Expect(T(1496), kNo, false, T(583));
  EXPECT_FALSE(m.CancelClose());
  presenter.Expect(T(1496), kYes, false, T(583));
  EXPECT_TRUE(m.CancelClose());
  m.SingleAges = true;
  m.Currency = std::string(300, 'x');
  m.StoreParams();
  EXPECT_TRUE(GetQMUseFYrSingleAges(1));
  EXPECT_EQ(GetQMCurrencyName(1).size(), 255u);
  EXPECT_TRUE(presenter.Satisfied()) << presenter.Report();
}

}  // namespace
