// The sheets bound cell by cell to the child-survival arrays (nutrition, breastfeeding, vaccine effects)
// and the costing sheets: every cell writes its own element, the sheets' special cells, limits and layouts.

#include <map>
#include <memory>
#include <set>

#include "modules/childsurvival/editors/core/cs_costing_sheets.h"
#include "modules/childsurvival/editors/core/cs_nutrition_sheets.h"
#include "modules/childsurvival/editors/core/cs_vaccine_sheet.h"
#include "modules/childsurvival/editors/core/tests/cs_editors_fixture.h"

namespace cseditorstest {
namespace {

// Every element, both sets, of the arrays the mapped sheets edit: (array, flat index) → value.
std::map<std::pair<std::string, size_t>, double> Snapshot(int p) {
  // Each array is flattened through Size() and Data(), so one comparison of two snapshots finds a
  // write to any element, whatever the array's dimensions. An array edited by a new mapped sheet
  // must be added here, or its writes go unseen.
  TCSData& d = CSData(p);
  std::map<std::pair<std::string, size_t>, double> m;
  const auto add = [&](const std::string& name, const auto& a) {
    for (size_t i = 0; i < a.Size(); ++i) m[{name, i}] = a.Data()[i];
  };
  add("RelRisksStunting", d.RelRisksStunting);
  add("RelRisksWasting", d.RelRisksWasting);
  add("RelRisksIUGR_LBW", d.RelRisksIUGR_LBW);
  add("ImpactBFOnMort", d.ImpactBFOnMort);
  add("ImpactsIUGR_LBW", d.ImpactsIUGR_LBW);
  add("ImpactsOnStunting", d.ImpactsOnStunting);
  add("ImpactsOnWasting", d.ImpactsOnWasting);
  add("DiarrIncReduction", d.DiarrIncReduction);
  add("RelRisksDiarrhea", d.RelRisksDiarrhea);
  add("ImpactBFImprovement", d.ImpactBFImprovement);
  add("VaccineEff", d.VaccineEff);
  return m;
}

std::vector<std::unique_ptr<CS_TMappedSheet>> EveryMappedSheet() {
  std::vector<std::unique_ptr<CS_TMappedSheet>> v;
  v.push_back(std::make_unique<CS_TRelRisksStuntingSheet>());
  v.push_back(std::make_unique<CS_TRelRisksWastingSheet>());
  v.push_back(std::make_unique<CS_TRelRisksIUGR_LBWSheet>());
  v.push_back(std::make_unique<CS_TImpactBFOnMortSheet>());
  v.push_back(std::make_unique<CS_TImpactsOnIUGRSheet>());
  v.push_back(std::make_unique<CS_TImpactsOnStuntingSheet>());
  v.push_back(std::make_unique<CS_TImpactsOnWastingSheet>());
  v.push_back(std::make_unique<CS_TDiarrIncReductionSheet>());
  v.push_back(std::make_unique<CS_TRelRisksDiarrheaSheet>());
  v.push_back(std::make_unique<CS_TImpactBFImprovementSheet>());
  // The last argument is the cause the sheet writes to. Ids 38 and 48 both stand for vaccine 3 and
  // get cause 9 here, so they reach the same elements; the test below still sees both, since it
  // never types a number twice.
  for (int id : {36, 37, 38, 39, 40, 41, 47, 48})
    v.push_back(std::make_unique<CS_TVaccineEffSheet>(id, "", id == 41 ? 12 : 9));
  return v;
}

TEST_F(CSEditorsTest, EveryMappedCellWritesItsOwnElementOfTheValuesInUse) {
  const int p = NewCSProjection("A");
  // The serial number runs on across all sheets and is not reset, so the first cell gets 5001, the
  // next 5002 and so on.
  int sheetNo = 0, serial = 0;
  for (auto& sheet : EveryMappedSheet()) {
    ++sheetNo;
    GridData grid;
    sheet->Create(grid, p, "", nullptr);
    // The snapshot is taken after Create, so the differences found later come from storing the
    // sheet and not from opening it.
    const auto before = Snapshot(p);
    std::map<std::string, size_t> sizes;
    // The element count of each array gives the halfway point that separates set 1 from set 2 in
    // the flat index.
    for (const auto& [key, unused] : before) ++sizes[key.first];
    // A number no element holds, different in every free cell of every sheet.
    std::set<double> typed;
    int free = 0;
    for (const auto& cell : sheet->Cells()) {
      EXPECT_FALSE(grid.IsMerged(cell.row, 1)) << sheetNo << ": a data cell on a heading row " << cell.row;
      if (sheet->LockedCells(cell.row, cell.col)) continue;
      ++free;
      const double v = 5000 + ++serial;
      // The number goes straight into the cell without CommitEdit; values above 5000 would be
      // refused as typed input on sheets such as the relative risks.
      sheet->GBSetNumberRC(cell.row, cell.col, v);
      typed.insert(v);
    }
    // A sheet with every cell locked would otherwise pass by comparing two empty sets.
    ASSERT_GT(free, 0) << sheetNo;
    sheet->GetSSData();
    const auto after = Snapshot(p);
    // A multiset keeps repeats: if one cell wrote two elements, its number would appear twice here
    // but once in typed. If two cells shared an element, one number would be missing. Either way
    // the comparison fails.
    std::multiset<double> written;
    for (const auto& [key, v] : after) {
      const double old = before.at(key);
      if (v == old) continue;
      written.insert(v);
      // Set 1 is the first half of every array (the set is its first index).
      EXPECT_GE(key.second, sizes[key.first] / 2) << sheetNo << ": set 1 of " << key.first << " written";
    }
    EXPECT_EQ(written, std::multiset<double>(typed.begin(), typed.end())) << "sheet " << sheetNo;
    sheet.reset();  // the sheet lets go of its grid before the grid goes
  }
}

TEST_F(CSEditorsTest, LimitsOfTheRelativeRisksAndImpacts) {
  const int p = NewCSProjection("A");
  GridData g1, g2, g3;
  CS_TRelRisksStuntingSheet stunting;
  stunting.Create(g1, p, "", nullptr);
  CS_TImpactsOnIUGRSheet iugr;
  iugr.Create(g2, p, "", nullptr);
  CS_TVaccineEffSheet vacc(36, "", 8);
  vacc.Create(g3, p, "", nullptr);
  // The rows try values on and just past the limits: column 1 of the stunting sheet takes 1000 but
  // neither 0.5 nor 1000.5, its column 2 takes 1 but not 1.5, the low-birth-weight impacts stay
  // below 1, and a vaccine effect may be exactly 1.
  const struct {
    GB_TADVGrid* sheet;
    int r, c;
    double v;
    bool ok;
  } cases[] = {{&stunting, 3, 1, 0.5, false}, {&stunting, 3, 1, 1000, true}, {&stunting, 3, 1, 1000.5, false},
               {&stunting, 3, 2, 1, true},    {&stunting, 3, 2, 1.5, false}, {&iugr, 2, 1, 1, false},
               {&iugr, 2, 1, 0.999, true},    {&vacc, 1, 1, 1.01, false},    {&vacc, 5, 10, 1, true}};
  for (const auto& k : cases) {
    // A refused value shows its message during the commit, so the expectation is queued first.
    if (!k.ok) presenter_->Expect(k.sheet->RangeMessage(k.r, k.c), GB_ButtonFirst, false, T(4987));
    EXPECT_EQ(Type(*k.sheet, k.r, k.c, k.v), k.ok) << k.r << "," << k.c << " " << k.v;
  }
  EXPECT_TRUE(presenter_->Satisfied()) << presenter_->Report();
  // Levels 2..4 take no kind-2 value; the pages of causes 8, 9, 11, 12 head their four levels.
  EXPECT_EQ(stunting.GetMaxRow(), 21);
  for (int r : {4, 5, 6}) EXPECT_TRUE(stunting.LockedCells(r, 2) && stunting.LockedCells(r, 8)) << r;
  EXPECT_FALSE(stunting.LockedCells(3, 2));
  // Each cause takes a heading and four level rows. Cause 8 has its levels in rows 3 to 6, so
  // cause 9 is headed in row 7, and four blocks of five after row 1 end at row 21.
  EXPECT_TRUE(g1.IsMerged(7, 1));
  EXPECT_EQ(g1.Cell(7, 0), GetCSCauseName(9));
}

TEST_F(CSEditorsTest, ImpactsOnStuntingItemsSkipHeadingsAndTheMatrixShowsOnes) {
  const int p = NewCSProjection("A");
  {
    GridData grid;
    CS_TImpactsOnStuntingSheet s;
    s.Create(grid, p, "", nullptr);
    EXPECT_EQ(s.GetMaxRow(), 17);
    // Headings between the items shift the numbering, so row and item cannot be converted by a
    // fixed offset; a heading row gives item 0.
    EXPECT_EQ(s.ItemOfRow(14), 9);
    EXPECT_EQ(s.ItemOfRow(17), 11);
    EXPECT_EQ(s.ItemOfRow(13), 0);
    // Row 14 column 3 is item 9, kind 1, age group 2.
    s.GBSetNumberRC(14, 3, 0.321);
    // Columns run by kind within age group, (age - 1) * 2 + kind: column 3 is age group 2 and
    // column 5 is age group 3, both kind 1.
    s.GBSetNumberRC(17, 5, 0.654);  // item 11, kind 1, age group 3
    s.GetSSData();
    EXPECT_DOUBLE_EQ(GetCSImpactsOnStunting(p, 2, 9, 1, 2), 0.321);
    EXPECT_DOUBLE_EQ(GetCSImpactsOnStunting(p, 2, 11, 1, 3), 0.654);
  }
  SetCSStuntingMatrixOn(p, true);
  // This is a copy of both sets, and it holds the 0.321 and 0.654 stored above. Writing the
  // displayed ones back would therefore change it.
  const auto before = CSData(p).ImpactsOnStunting;
  GridData grid;
  CS_TImpactsOnStuntingSheet s;
  s.Create(grid, p, "", nullptr);
  for (const auto& cell : s.Cells()) {
    if (grid.CellColor(cell.row, cell.col) != GB_clWhite) continue;  // locked by the layout
    EXPECT_EQ(s.GBReturnNumberRC(cell.row, cell.col), 1) << cell.row << "," << cell.col;
    EXPECT_TRUE(s.LockedCells(cell.row, cell.col));
  }
  EXPECT_EQ(s.GBReturnNumberRC(14, 1), 1);
  EXPECT_EQ(grid.CellColor(14, 1), GB_clWhite);
  // Setting DefaultFlag before SetSSData asks for the defaults. While the matrix is on, neither
  // that nor the store after it may touch the array, since the ones are for display only.
  s.DefaultFlag = true;
  s.SetSSData();
  s.GetSSData();
  EXPECT_TRUE(CSData(p).ImpactsOnStunting == before);
}

TEST_F(CSEditorsTest, TheDerivedLowBirthWeightImpactIsShownAsItIsAndKeptOnRestore) {
  const int p = NewCSProjection("A");
  SetCSImpactsIUGR_LBW(p, 2, 2, 1, 0);
  SetCSImpactsIUGR_LBW(p, 2, 2, 2, 0.42);
  // The default differs from the value in use, so a restore that copied set 1 would show 0.11
  // instead of 0.42.
  SetCSImpactsIUGR_LBW(p, 1, 2, 2, 0.11);
  GridData grid;
  CS_TImpactsOnIUGRSheet s;
  s.Create(grid, p, "", nullptr);
  EXPECT_EQ(grid.Cell(2, 2), "");  // 0 in use: not written
  EXPECT_NEAR(s.GBReturnNumberRC(3, 2), 0.42, 1e-9);
  EXPECT_EQ(grid.Cell(2, 0), Name(p, 15));
  EXPECT_EQ(grid.Cell(4, 0), Name(p, 14));
  s.DefaultFlag = true;
  // SetSSData acts on the request once and clears the flag, so a later refresh does not restore
  // again.
  s.SetSSData();
  EXPECT_NEAR(s.GBReturnNumberRC(3, 2), 0.42, 1e-9);
  EXPECT_FALSE(s.DefaultFlag);
}

TEST_F(CSEditorsTest, HibAndHibMeningitisWriteTwoCausesOfTheHibVaccine) {
  const int p = NewCSProjection("A");
  GridData g1, g2;
  // The two sheets differ only in their cause, 9 and 10; both ids lead to vaccine 3.
  CS_TVaccineEffSheet hib(38, "Hib", 9), men(48, "Hib men", 10);
  hib.Create(g1, p, "", nullptr);
  men.Create(g2, p, "", nullptr);
  EXPECT_EQ(hib.vaccID, 3);
  EXPECT_EQ(men.vaccID, 3);
  EXPECT_EQ(g1.Cell(0, 0), "Hib");
  EXPECT_EQ(g1.Cell(0, 7), T(2028));
  EXPECT_EQ(g1.Cell(0, 8), T(2025));
  // Row 2, column 4 ends up as the last two indices in the order column, row: (..., 4, 2).
  hib.GBSetNumberRC(2, 4, 0.61);
  men.GBSetNumberRC(2, 4, 0.37);
  // Both sheets were filled before either was stored. The second store must not put back an old
  // value over the first one's 0.61.
  hib.GetSSData();
  men.GetSSData();
  EXPECT_DOUBLE_EQ(GetCSVaccineEff(p, 2, 3, 9, 4, 2), 0.61);
  EXPECT_DOUBLE_EQ(GetCSVaccineEff(p, 2, 3, 10, 4, 2), 0.37);
}

TEST_F(CSEditorsTest, CostingYearsStartAtTheCoverageBaseYearAndUnitCostsAreReordered) {
  const int p = NewCSProjection("A");
  // Index 1 is 2010, so base index 3 is 2012 and final index 11 is 2020, which makes 11 - 3 + 1 =
  // 9 columns. The years are set before Create, which lays out the columns.
  SetCSFirstYear(p, 2010);
  SetCSCovBYIndex(p, 3);
  SetCSFinalIndex(p, 11);
  GridData g1, g2;
  CS_TPopInNeedSheet pop;
  pop.Create(g1, p, "", nullptr);
  ASSERT_EQ(pop.GetMaxCol(), 9);
  EXPECT_EQ(g1.Cell(0, 1), "2012");
  EXPECT_EQ(g1.Cell(0, 9), "2020");
  CS_TUnitCostSheet cost;
  cost.Create(g2, p, "", nullptr);
  // Group headings have slot 0, so the search stops at the first row that holds an intervention.
  int r = 1;
  while (r <= cost.GetMaxRow() && cost.SlotOfRow(r) == 0) ++r;
  ASSERT_LE(r, cost.GetMaxRow());
  const int s = cost.SlotOfRow(r);
  EXPECT_TRUE(IVData(p).Interventions[s].ListSet.Contains(IV_ListCoverage));
  EXPECT_TRUE(g2.IsMerged(1, 1));  // the first group's heading
  // The cost columns are not in storage order: column 1 is element 5 and column 2 is element 1.
  cost.GBSetNumberRC(r, 1, 55);
  cost.GBSetNumberRC(r, 2, 11);
  cost.GetSSData();
  EXPECT_EQ(GetCSUnitCost(p, s, 5), 55);
  EXPECT_EQ(GetCSUnitCost(p, s, 1), 11);
  // Both costing sheets list the interventions in the same rows, so r still means slot s. Column 1
  // is the coverage base year, stored at year index 3 and not 1.
  pop.GBSetNumberRC(r, 1, 42);
  pop.GetSSData();
  EXPECT_EQ(GetCSPopInNeed(p, s, 3), 42);
  presenter_->Expect(pop.RangeMessage(r, 2), GB_ButtonFirst, false, T(4987));
  EXPECT_FALSE(Type(pop, r, 2, 100.5));
  presenter_->Expect(cost.RangeMessage(r, 3), GB_ButtonFirst, false, T(4987));
  EXPECT_FALSE(Type(cost, r, 3, 1000.5));
}

}  // namespace
}  // namespace cseditorstest
