// The fiscal-space calculation against values computed independently of it: two projections (health-system
// years 3..19 and a single year 5), a population and a GDP that change every year, three scenarios whose
// assumptions differ in every field. Inputs and expected results come from reference/fs_reference.py (which
// says how to make the file again); a wrong year, scenario, indicator, unit or sign shows as a difference.

#include <map>

#include "modules/healthsystem/fiscalspace/tests/fs_fixture.h"
#include "testsupport/reference_fixture.h"

namespace {

using namespace testsupport;

struct TFSCase {};

class FSReferenceTest : public fstest::FSTest {
protected:
  TReferenceFields<TFSCase> Fields() {
    using D = TFSCase;
    const auto set = RefInput<D>;
    auto scenario = [&](void (*setter)(int, int, double)) {
      return set([setter](const TRefIndexes& i, double v) { setter(i.at(0), i.at(1), v); });
    };
    auto baseline = [&](void (*setter)(int, double)) {
      return set([setter](const TRefIndexes& i, double v) { setter(i.at(0), v); });
    };
    return {
        {"Pop", set([this](const TRefIndexes& i, double v) { people_[i.at(0)] = v; })},
        {"Years",
         set([this](const TRefIndexes& i, double v) { NewFS(i.at(0), i.at(1), static_cast<int>(v)); })},
        {"GDP", set([](const TRefIndexes& i, double v) { SetFSGDP(i.at(0), i.at(1), v); })},
        {"Revenue", baseline(SetFSGovTotRevenuePercGDP)},
        {"HealthShare", baseline(SetFSGovHlthExpPercTotGovExp)},
        {"Aid", baseline(SetFSExternalAidPercGDP)},
        {"Private", baseline(SetFSPrivExpendPercGDP)},
        {"DomRev", scenario(SetFSDomestRevenPropGDP)},
        {"HealthProp", scenario(SetFSGovHlthExpPropGovExp)},
        {"Adj", scenario(SetFSIMFGDPAdjustment)},
        {"AidMult", scenario(SetFSExternalAidMultiplier)},
        {"PrivMult", scenario(SetFSPrivExpendMultiplier)},
        {"X", RefResult<D>([](const TRefIndexes& i) {
           return GetFSFinancialIndicData(i.at(0), i.at(1), i.at(2), i.at(3));
         })},
        {"H", RefResult<D>([](const TRefIndexes& i) {
           return GetFSFinancSpaceHealthIndicData(i.at(0), i.at(1), i.at(2), i.at(3), i.at(4));
         })},
    };
  }
  std::map<int, double> people_;
};

TEST_F(FSReferenceTest, IndicatorsAndFiscalSpaceAgreeWithTheReference) {
  pop_ = [this](int t) { return people_.at(t); };
  TFSCase c;
  const TReferenceFields<TFSCase> fields = Fields();
  const auto expected =
      LoadReference(ReferenceFile("modules/healthsystem/fiscalspace/tests/reference/fs_reference.txt"), fields, c);
  ASSERT_GT(expected.size(), 2000u);
  ASSERT_EQ(GetFSProjCount(), 2);
  ASSERT_TRUE(FSCalcDriver(true));
  EXPECT_EQ(CompareWithReference(expected, fields, c, 1e-12), 0);
}

}  // namespace
