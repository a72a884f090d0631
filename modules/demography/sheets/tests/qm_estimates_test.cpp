// The estimates the editor shows: infant mortality by life table and crude birth rate by model pattern.

#include "modules/demography/sheets/qm_editor_estimates.h"

#include "modules/demography/sheets/qm_input_sheets.h"
#include "modules/demography/sheets/tests/sheets_fixture.h"
#include "platform/core/number_text.h"
#include "testsupport/test_env.h"

using namespace sheettest;

namespace {

class EstimatesTest : public SheetsTest {
protected:
  void SetUp() override {
    SheetsTest::SetUp();
    le.Create(leGrid, 1, "le", &form);
  }
  GridData leGrid;
  Qm_TLifeExSheet le;
};

// Life table 5 of the fixture: life expectancy 20 + 5c in column c, infant probability 0.2 - 0.015c
// (women 0.01 less).
TEST_F(EstimatesTest, InfantMortalityInterpolatesInTheTablesLifeExpectancies) {
  struct Case {
    double male, female;
    int sex;
    double expected;
  };
  const double w = 105.0 / 205.0;  // male share of births at 105 boys per 100 girls
  const Case cases[] = {
      {52, 57, 1, 104},                     // between columns 6 and 7: 0.11 - 0.006
      {52, 57, 2, 79},                      // between columns 7 and 8: 0.085 - 0.006
      {52, 57, 0, w * 104 + (1 - w) * 79},  // both sexes weighted by births
      {80, 57, 1, 20},                      // above the table: the last two columns' line extended
      {22, 57, 1, 194},                     // below it: the first two columns' line
      {50, 57, 1, 110},                     // on a column
      {52, 0, 0, w * 104},                  // a sex without life expectancy counts 0
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.male << " " << c.female << " sex " << c.sex);
    le.GBSetNumberRC(1, 2, c.male);
    le.GBSetNumberRC(2, 2, c.female);
    EXPECT_TRUE(testsupport::Near(GetQMEditorIMR(1, 5, 2, c.sex, le, 105), c.expected, 1e-5));
  }
}

TEST_F(EstimatesTest, MissingLifeTableFileIsToldAndGivesZero) {
  SetQMModelLifeFileName(1, "NoSuchTable");
  ExpectInfo(485);
  EXPECT_EQ(GetQMEditorIMR(1, 10, 1, 0, le, 105), 0);
  // The thirteen-column tables are read as such.
  le.GBSetNumberRC(1, 1, 82);
  EXPECT_TRUE(testsupport::Near(GetQMEditorIMR(1, 1, 1, 1, le, 105), 1000 * (0.2 - 0.015 * 12.4), 1e-5));
  EXPECT_TRUE(presenter.Satisfied()) << presenter.Report();
}

TEST_F(EstimatesTest, CrudeBirthRateFromTheTypedTFRPatternAndPopulation) {
  GridData g1, g2;
  Qm_TTFRSheet tfr;
  tfr.Create(g1, 1, "tfr", &form);
  QM_TFirstYearPopSheet pop;
  pop.Create(g2, 1, "pop", &form);
  tfr.GBSetNumberRC(1, 1, 5);
  for (int g = 1; g <= 17; ++g) {
    pop.GBSetNumberRC(g, 1, 1000);
    pop.GBSetNumberRC(g, 2, g >= 4 && g <= 10 ? 1000 : 2000);
  }
  pop.ReCalcGrid();
  // Births = sum of TFR x percent / 100 x women / 5 = 1000 in every model; population 17000 + 27000.
  std::string rate;
  GetQMEditorCBR(2, tfr, pop, rate);
  EXPECT_EQ(rate, plat::FormatFixed(1000.0 / 44, 4, 1));
  EXPECT_EQ(rate, "22.7");
  for (int g = 1; g <= 17; ++g) FillRow(pop, g, {0, 0});
  GetQMEditorCBR(1, tfr, pop, rate);
  EXPECT_EQ(rate, " 0.0");
}

}  // namespace
