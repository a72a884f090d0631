// The bottleneck analysis against values computed independently of it: two projections, one with
// bottleneck reductions per line and one with national targets, over the 12 delivery channels and the 75
// interventions, with a delivery mapping, level shares, baselines and active flags of their own. The
// frontier model runs on every channel as the editor runs it, then the calculation driver; inputs and
// expected results come from reference/ba_reference.py (which says how to make the file again). A wrong
// indicator, line, branch of a minimum or maximum, level, share or sign shows as a difference.

#include "modules/healthsystem/bottleneck/tests/ba_fixture.h"
#include "testsupport/reference_fixture.h"

namespace batest {
namespace {

using namespace testsupport;

struct TBACase {};

TReferenceFields<TBACase> Fields() {
  using D = TBACase;
  auto field = [](std::function<void(const TRefIndexes&, double)> set,
                  std::function<double(const TRefIndexes&)> get) { return RefFunctions<D>(set, get); };
  return {
      {"Mode", RefInput<D>([](const TRefIndexes& i, double v) { SetBANatTargetDataAvail(i.at(0), v != 0); })},
      {"Active", RefInput<D>([](const TRefIndexes& i, double v) { SetIVActive(i.at(0), i.at(1), v != 0); })},
      {"Base", RefInput<D>([](const TRefIndexes& i, double v) { SetBABaseCoverage(i.at(0), i.at(1), v); })},
      {"Deliv", RefInput<D>([](const TRefIndexes& i, double v) {
         SetOQIVDelivChan(i.at(0), i.at(1), i.at(2), static_cast<uint8_t>(v));
       })},
      {"Share", RefInput<D>([](const TRefIndexes& i, double v) {
         SetBADelivChanLevCoverage(i.at(0), i.at(1), i.at(2), v);
       })},
      {"TracerBase", RefInput<D>([](const TRefIndexes& i, double v) {
         SetBATracerBaseCoverage(i.at(0), i.at(1), i.at(2), v);
       })},
      {"Reduction", RefInput<D>([](const TRefIndexes& i, double v) {
         SetBABottReduction(i.at(0), i.at(1), i.at(2), i.at(3), v);
       })},
      {"Target", RefInput<D>([](const TRefIndexes& i, double v) { SetBAFrontier(i.at(0), i.at(1), 7, v); })},
      {"TotRed",
       field([](const TRefIndexes& i, double v) { SetBATotBottReduction(i.at(0), i.at(1), i.at(2), v); },
             [](const TRefIndexes& i) { return GetBATotBottReduction(i.at(0), i.at(1), i.at(2)); })},
      {"Frontier", field([](const TRefIndexes& i, double v) { SetBAFrontier(i.at(0), i.at(1), i.at(2), v); },
                         [](const TRefIndexes& i) { return GetBAFrontier(i.at(0), i.at(1), i.at(2)); })},
      {"ChannelCoverage",
       RefResult<D>([](const TRefIndexes& i) { return BAChannelCoverage(i.at(0), i.at(1), i.at(2)); })},
      {"TotalFrontier",
       RefResult<D>([](const TRefIndexes& i) { return GetBATotCoverageFrontier(i.at(0), i.at(1)); })},
  };
}

class BAReferenceTest : public BATest {};

TEST_F(BAReferenceTest, FrontiersChannelCoveragesAndTotalFrontiersAgreeWithTheReference) {
  MakeProjection(1);
  MakeProjection(2);
  TBACase c;
  const TReferenceFields<TBACase> fields = Fields();
  const auto expected = LoadReference(
      ReferenceFile("modules/healthsystem/bottleneck/tests/reference/ba_reference.txt"), fields, c);
  ASSERT_GT(expected.size(), 2000u);
  // The frontier model on every channel, as the national targets sheet applies it and stores the result.
  for (int p = 1; p <= 2; ++p)
    for (int ch = 1; ch <= BA_NumChannels; ++ch) BACalcStoredChannel(p, ch);
  ASSERT_TRUE(BACalcDriver(true));
  EXPECT_EQ(CompareWithReference(expected, fields, c, 1e-12), 0);
}

}  // namespace
}  // namespace batest
