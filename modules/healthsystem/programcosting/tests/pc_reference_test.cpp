// Program costing against values computed independently of it: the display table of two projections whose
// detail costing differs by area, cost line and year (each line from the year slot before, the category rows
// the sums of their lines, nothing outside the costing years), and the worked lines of the training category
// (training, training of trainers with each of its branches, development of training materials and of
// curricula by their development year). Inputs and expected results come from reference/pc_reference.py
// (which says how to make the file again); a wrong year slot, area, line, category or branch shows.

#include <string>

#include "modules/healthsystem/programcosting/pc_sheets.h"
#include "modules/healthsystem/programcosting/tests/pc_fixture.h"
#include "testsupport/reference_fixture.h"

namespace {

using namespace testsupport;
using D = TPCData;

constexpr int kArea = 5;

class PCReferenceTest : public pctest::PCTest {};

TEST_F(PCReferenceTest, MatchesTheIndependentCalculation) {
  NewPC(1);
  NewPC(2);
  PC_TDisplayValues table = MakePCDisplayValues();
  TReferenceFields<D> fields = {
      {"FirstYrOXAIndex", RefInput<D>([](const TRefIndexes&, double v) { SetOQFirstYrOXAIndex(1, int(v)); })},
      {"FinalYrCostingIndex",
       RefInput<D>([](const TRefIndexes&, double v) { SetOQFinalYrCostingIndex(1, uint8_t(v)); })},
      {"Detail", RefInput<D>([](const TRefIndexes& i, double v) {
         SetPCDetailCostingArray(i[0], i[1], i[2], i[3], v);
       })},
      {"NumTrainingTypes",
       RefInput<D>([](const TRefIndexes& i, double v) { SetPCNumTrainingTypes(1, i[0], int(v)); })},
      {"NumCurricTypes",
       RefInput<D>([](const TRefIndexes& i, double v) { SetPCNumCurricTypes(1, i[0], int(v)); })},
      {"TrainingRec",
       RefInput<D>([](const TRefIndexes& i, double v) { SetPCTrainingRec(1, i[0], i[1], i[2], float(v)); })},
      {"StaffToTrain", RefInput<D>([](const TRefIndexes& i, double v) {
         SetPCNumStaffToBeTrainedPerYr(1, i[0], i[1], i[2], float(v));
       })},
      {"CurricRec",
       RefInput<D>([](const TRefIndexes& i, double v) { SetPCCurricRec(1, i[0], i[1], i[2], float(v)); })},
      {"Table", RefResult<D>([&table](const TRefIndexes& i) { return double(table(i[0], i[1], i[2])); })},
      {"TrainingCost",
       RefResult<D>([](const TRefIndexes& i) { return double(PCTrainingCost(1, kArea, i[0])); })},
      {"ToTCost", RefResult<D>([](const TRefIndexes& i) { return double(PCToTCost(1, kArea, i[0])); })},
      {"DevCost",
       RefResult<D>([](const TRefIndexes& i) { return double(PCDevTrainingCost(1, kArea, i[0])); })},
      {"CurricCost",
       RefResult<D>([](const TRefIndexes& i) { return double(PCPreServCurricCost(1, kArea, i[0])); })},
  };
  const auto expected =
      LoadReference(ReferenceFile("modules/healthsystem/programcosting/tests/reference/pc_reference.txt"),
                    fields, PCData(1));
  ASSERT_GT(expected.size(), 1000u);
  GetPCDetailCostingTable(1, 1, 2, kArea, table);
  EXPECT_EQ(CompareWithReference(expected, fields, PCData(1), 0.0), 0);
}

}  // namespace
