/*
 * Saves one projection's human-resources data to a tagged CSV file and loads it back. The two
 * public functions leave the header and the walk over the file to the shared tagged-file routines
 * and supply the blocks: TWriter and its helpers lay them out, TReader and its helpers take them
 * apart with the same row arithmetic, so a layout change on one side needs its twin on the other.
 * Most block lengths come from ShapeOf, which asks the core, so the core's data for the projection
 * must be in place before a read. Values go straight into HRData(p), and the entry IDs and counts
 * are checked once the blocks are in.
 */
#include "modules/healthsystem/humanresources/hr_file.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <tuple>
#include <type_traits>
#include <vector>

#include "framework/dialogs.h"
#include "framework/language.h"
#include "framework/tagged_csv.h"
#include "framework/tagged_csv_cells.h"
#include "framework/text_routines.h"
#include "modules/healthsystem/core/oq_data.h"
#include "modules/healthsystem/humanresources/hr_data.h"
#include "platform/core/paths.h"

namespace {

// The number ties a block to its text in the tag index: GetTag turns the number into the cell's
// text and FindTagIdx turns the text back into the number. tagCount is the upper end given to the
// searches and equals the highest tag, so a tag above 98 needs it raised. The value 0 is left
// free, and TReader::Tag answers it for a cell that holds no tag.
enum : int {
  tagHeader = 1,
  tagStaffMethod = 3,
  tagID = 8,
  tagAnnRealSalaryIncr = 9,
  tagDesRatioCountry = 10,
  tagCurrAttr = 11,
  tagAnnAddAmnt = 12,
  tagPercSalaryIncr = 13,
  tagPercReceiv = 14,
  tagExpectReduct = 15,
  tagAnnSalary = 16,
  tagAnnBenefits = 17,
  tagNumCountry = 18,
  tagNumRegion = 19,
  tagNumPerFacility = 20,
  tagMeasureNames = 22,
  tagUsingAbs = 23,
  tagDesRatioRegions = 24,
  tagInServByPerc = 25,
  tagPreServByStaff = 26,
  tagPrivSect = 27,
  tagTrainCostPerc = 28,
  tagTrainTypeNames = 29,
  tagCostPerTrained = 30,
  tagNumToBeTrained = 31,
  tagNumSchools = 32,
  tagGradCapacity = 33,
  tagLengthTraining = 34,
  tagDropOut = 35,
  tagPercJoin = 36,
  tagAvgAnnCost = 37,
  tagAvgReven = 38,
  tagAnnCostStudent = 39,
  tagGradCapByInst = 40,
  tagDropOutByInst = 41,
  tagPercJoinByInst = 42,
  tagLengthByInst = 43,
  tagAvgCostByInst = 44,
  tagAvgRevByInst = 45,
  tagCostByInst = 46,
  tagInstNames = 47,
  tagTargAttr = 49,
  tagScaleUpRegions = 50,
  tagScaleUpCountry = 51,
  tagPopAdjCountry = 52,
  tagPopAdjRegions = 53,
  tagLevCurr = 54,
  tagLevAft = 55,
  tagRedAdd = 56,
  tagAddAftMeasure = 57,
  tagFacScaleCountry = 59,
  tagFacScaleRegions = 61,
  tagFacAdjCountry = 62,
  tagFacAdjRegions = 63,
  tagSalaries = 64,
  tagAvgSalAdj = 65,
  tagTotSalAdj = 66,
  tagEndList = 67,
  tagEndEntry = 68,
  tagStaffList = 70,
  tagEntry = 71,
  tagStaffNumber = 73,
  tagDeployBon = 74,
  tagPercDeploy = 75,
  tagPayForPerf = 76,
  tagPercPayForPerf = 77,
  tagIncomeElasticity = 78,
  tagEconomicGrowth = 79,
  tagInservStaff = 80,
  tagInservTypes = 81,
  tagPrivProject = 82,
  tagNumFacAdmin = 83,
  tagFacAdminID = 84,
  tagFacAdminName = 85,
  tagFacAdminList = 86,
  tagFacAdminNumber = 87,
  tagPopAddCountry = 88,
  tagPopAddRegions = 89,
  tagFacAddCountry = 90,
  tagFacAddRegions = 91,
  tagTotalComp = 92,
  tagAdditComp = 93,
  tagBenefitsAdj = 94,
  tagManageList = 95,
  tagManageNumber = 96,
  tagManageID = 97,
  tagManageName = 98,
  tagCount = 98,
};

// Handed to the layout by both the reader and the writer, so the two stay in step.
const char* const kFileTitle = "Human Resources data file";

// What the current configuration of the core gives the file.
struct TShape {
  // Staff types, facility types and the last year index; each is the inclusive end of a loop that
  // starts at 1.
  int N, F, tF;
  std::vector<int> regions;  // selected, in increasing order
};

// Takes the loop bounds of the file from the core and checks them against the sizes of the
// module's arrays before they index anything. Only selected regions are kept: with regions 1 and 3
// of 4 selected, `regions` is {1, 3} and the file holds two rows or columns for them. A file read
// under another selection would have its regional values assigned to other regions.
TShape ShapeOf(int p) {
  TShape s{GetOQNumMedStaffTypes(p), GetOQNumFacilityTypes(p), GetOQFinalYrHealthSysIndex(p), {}};
  plat::CheckRange(s.N, 0, HR_MaxStaffTypes);
  plat::CheckRange(s.F, 0, HR_MaxFacilityTypes);
  plat::CheckRange(s.tF, 0, HR_MaxYears);
  for (int r = 1; r <= std::min<int>(GetOQNumRegions(p), HR_MaxRegions); ++r)
    if (GetOQRegionSelected(p, r)) s.regions.push_back(r);
  return s;
}

// Chooses between whole-number and real cells when a series is written.
enum class TKind { Int, Real };

// The result tables by staff type and year (Integer unless Real).
struct TStaffTable {
  int tag;
  const char* label;
  HR_TStaffPerYearArray THRData::*field;
};
// The writer and the reader both walk this list, so a table added here is saved and loaded without
// further code. The labels serve the writer only, as the reader goes by tag.
const TStaffTable kStaffTables1[] = {
    {tagSalaries, "Current Projected Salaries", &THRData::currProjSalaries},
    {tagLevCurr, "Staffing Levels at Current Attrition Rates", &THRData::staffLevCurrAttrRates},
    {tagLevAft, "Staffing Levels after Measures taken to Reduce Attrition", &THRData::staffLevAftMeasures},
    {tagRedAdd, "Reduction in Additional Staff Needed", &THRData::redInAddStaffNeeded},
};
struct TMeasureTable {
  int tag;
  const char* label;
  plat::Array3<int32_t> THRData::*field;
};
struct TRegionTable {
  int tag;
  const char* label;
  HR_TRegStaffPerYearArray THRData::*field;
};

// ---------------------------------------------------------------------------------------------------
// Writing

struct TWriter {
  TTaggedWriter& w;
  const THRData& d;
  int p;
  TShape s;

  // Year t goes to column t + 2, so year 1 is in column 3, after the columns for tags and labels.
  // Values arrive as double for both kinds; an Int series cuts off any fraction.
  void Series(int row, int tF, const std::function<double(int t)>& v, TKind k) {
    for (int t = 1; t <= tF; ++t) {
      if (k == TKind::Real)
        w.Grid.SetReal(row, t + 2, v(t));
      else
        w.Grid.SetInt(row, t + 2, static_cast<long long>(v(t)));
    }
  }
  // Tag, label, one row of values, an empty row.
  void Simple(int tag, const char* label, const std::function<void(int row)>& fill) {
    // With the label on row L, the values are on L + 1 and ReadBlock goes on at L + 3. Each
    // `rd.Row = v + 2` there, where v is L + 1, relies on this spacing.
    w.BeginBlock(tag);
    w.Grid.SetCell(w.Row, 1, label);
    fill(w.Row + 1);
    w.Row += 2;
    w.EndBlock();
  }
  // Tag, label, rows (label in column 2, series from column 3), an empty row.
  void Table(int tag, const char* label, int rows, const std::function<std::string(int i)>& rowLabel,
             const std::function<double(int i, int t)>& v, TKind k) {
    // Row i of the table is i rows below the label, counted from 1. With 4 rows and the label on
    // row L the data fill L + 1 to L + 4, and ReadBlock goes on at L + 6, past the empty row.
    w.BeginBlock(tag);
    w.Grid.SetCell(w.Row, 1, label);
    for (int i = 1; i <= rows; ++i) {
      w.Grid.SetCell(w.Row + i, 2, rowLabel(i));
      Series(
          w.Row + i, s.tF, [&](int t) { return v(i, t); }, k);
    }
    w.Row += rows + 1;
    w.EndBlock();
  }
  // Tag, label, per group a group row, its staff rows and an empty row; one more empty row.
  void Grouped(int tag, const char* label, const std::vector<int>& groups, const char* groupWord,
               const std::function<double(int g, int n, int t)>& v) {
    // Unlike Simple and Table this moves w.Row to the next block itself, without EndBlock. With 4
    // staff types and 3 groups under a label on row L, the group rows are L + 1, L + 7 and L + 13,
    // and the block ends with w.Row at L + 20. TReader::Grouped makes the same steps.
    w.BeginBlock(tag);
    w.Grid.SetCell(w.Row, 1, label);
    w.Row += 1;
    for (int g : groups) {
      w.Grid.SetCell(w.Row, 2, std::string(groupWord) + std::to_string(g));
      for (int n = 1; n <= s.N; ++n) {
        w.Grid.SetCell(w.Row + n, 2, "Staff type " + std::to_string(n));
        Series(
            w.Row + n, s.tF, [&](int t) { return v(g, n, t); }, TKind::Int);
      }
      // One group row, N staff rows and one empty row.
      w.Row += s.N + 2;
    }
    w.Row += 1;
  }
};

// A row label for people reading the file; the reader finds a row by its position and ignores this
// text.
std::string StaffLabel(int n) {
  return "Staff type " + std::to_string(n);
}

// Writes the four rows that open an entry: the entry tag, the tag of its number, the number in
// column 3 and an empty row. ReadList looks for the number two rows below the entry tag and starts
// on the entry's blocks four rows below it.
void WriteEntryHead(TTaggedWriter& w, int numberTag, int e) {
  w.Grid.SetCell(w.Row, 1, w.Tags.GetTag(tagEntry));
  w.Grid.SetCell(w.Row + 1, 1, w.Tags.GetTag(numberTag));
  w.Grid.SetInt(w.Row + 2, 3, e);
  w.Row += 4;
}

// An entry block: tag in column 1, label in column 2, values from column 3, an empty row.
void WriteSub(TTaggedWriter& w, int tag, const std::string& label, const std::function<void(int row)>& fill) {
  // The label goes to column 2 because ReadList searches column 1 for tags; a label there could be
  // taken for one. The values land two rows below the tag, where ReadStaffTag and ReadEntryTag
  // expect them.
  w.Grid.SetCell(w.Row, 1, w.Tags.GetTag(tag));
  w.Grid.SetCell(w.Row + 1, 2, label);
  fill(w.Row + 2);
  w.Row += 4;
}

// Writes elements 1 to `count` of an array that counts from 1, in columns 3 to count + 2; twelve
// values therefore end in column 14. The element type picks the cell format at compile time.
template <typename T>
void WriteArray(TTaggedWriter& w, int row, const plat::Array<T>& a, int count) {
  for (int k = 1; k <= count; ++k) {
    if constexpr (std::is_same_v<T, double>)
      w.Grid.SetReal(row, 2 + k, a[k]);
    else if constexpr (std::is_same_v<T, std::string>)
      w.Grid.SetCell(row, 2 + k, a[k]);
    else
      w.Grid.SetInt(row, 2 + k, a[k]);
  }
}

// Writes one staff type as a head, a run of tagged blocks and an end tag. The reader picks blocks
// by tag, so their order is free, but a new field needs a block here and a matching case, or a
// kScalars row, in ReadStaffTag.
void WriteStaffEntry(TWriter& c, int n) {
  TTaggedWriter& w = c.w;
  const HR_TMedStaffRec& r = c.d.medStaff[n];
  // These helpers build the fill functions that WriteSub runs at once. Scalars are captured by
  // value and arrays by reference, so `arr` and `regional` must be given members of the record and
  // not temporaries.
  auto one = [&w](long long v) { return [&w, v](int row) { w.Grid.SetInt(row, 3, v); }; };
  auto real = [&w](double v) { return [&w, v](int row) { w.Grid.SetReal(row, 3, v); }; };
  auto arr = [&w](const auto& a, int count) {
    return [&w, &a, count](int row) { WriteArray(w, row, a, count); };
  };
  auto regional = [&](const auto& a) {
    return [&w, &a, &c](int row) {
      for (size_t i = 0; i < c.s.regions.size(); ++i) {
        // The column follows the region's place among the selected ones and not its number: with
        // {2, 5} selected, region 5 is in column 4.
        const int col = 3 + static_cast<int>(i);
        if constexpr (std::is_same_v<std::decay_t<decltype(a[1])>, double>)
          w.Grid.SetReal(row, col, a[c.s.regions[i]]);
        else
          w.Grid.SetInt(row, col, a[c.s.regions[i]]);
      }
    };
  };
  // Used only in the labels of the measure blocks, which are not read back.
  const std::string sn = std::to_string(n);
  WriteEntryHead(w, tagStaffNumber, n);
  WriteSub(w, tagID, "Staff Type ID", one(r.ID));
  WriteSub(w, tagDesRatioCountry, "Desired Staff-population Ratio, Country", real(r.desStaffPopRatioCountry));
  WriteSub(w, tagDropOut, "Drop-out Rate", real(r.dropOutRate));
  WriteSub(w, tagAnnRealSalaryIncr, "Annual Real Salary Increase", one(r.annRealSalaryIncr));
  WriteSub(w, tagAnnSalary, "Annual Salaries", one(r.annSalary));
  WriteSub(w, tagAnnBenefits, "Annual Benefits", one(r.annBenefits));
  WriteSub(w, tagCurrAttr, "Current Attrition per Year", one(r.currAttrPerYear));
  WriteSub(w, tagNumCountry, "Number of Staff Type for Country", one(r.numStaffTypesPerCountry));
  WriteSub(w, tagTrainCostPerc, "Training Cost as Percent of Salary", one(r.trainCostAsPercSalary));
  WriteSub(w, tagNumSchools, "Number of Schools", one(r.numSchools));
  WriteSub(w, tagGradCapacity, "Annual Current Graduating Capacity", one(r.annCurrGradCapacity));
  WriteSub(w, tagLengthTraining, "Length of Training (in Years)", one(r.lengthOfTraining));
  WriteSub(w, tagPercJoin, "Percent Joining the Public Sector", one(r.percJoinPublicSector));
  WriteSub(w, tagAvgAnnCost, "Average Annual Cost per Student", one(r.avgAnnCostPerStudent));
  WriteSub(w, tagAvgReven, "Average Revenue per Student", one(r.avgRevenPerStudent));
  WriteSub(w, tagAnnCostStudent, "Annual Cost per Student", one(r.annCostPerStudent));
  WriteSub(w, tagDesRatioRegions, "Desired Staff-population Ratio, Regions",
           regional(r.desStaffPopRatioRegions));
  WriteSub(w, tagNumRegion, "Number of Staff Type for Each Region", regional(r.numStaffTypesPerRegion));
  // One column per facility type, as many as the core has now; the reader takes the same count
  // from ShapeOf.
  WriteSub(w, tagNumPerFacility, "Number of Staff per Facility", arr(r.numStaffTypesPerFacility, c.s.F));
  WriteSub(w, tagAnnAddAmnt, "Annual Additional Amount in Salary, measure for Staff Type" + sn,
           arr(r.annAddAmntSalary, HR_NumMeasures));
  WriteSub(w, tagPercReceiv, "Percent of Staff Receiving Increase, measure for Staff Type " + sn,
           arr(r.percStaffReceivIncrease, HR_NumMeasures));
  WriteSub(w, tagPercSalaryIncr, "Percent Salary Increase, measure for Staff Type " + sn,
           arr(r.percSalaryIncrease, HR_NumMeasures));
  WriteSub(w, tagExpectReduct, "Expected Reduction in Attrition, measure for Staff Type " + sn,
           arr(r.expectReductAttrition, HR_NumMeasures));
  WriteSub(w, tagTargAttr, "Target Attrition Rates", arr(r.targAttritionRate, HR_NumMeasures));
  // The institution blocks hold twelve values each, and ReadStaffTag reads them back with the same
  // count, unused institutions included.
  WriteSub(w, tagGradCapByInst, "Current Graduating Capacity by Institution",
           arr(r.currGradCapacityByInst, 12));
  WriteSub(w, tagPercJoinByInst, "Percent Joining the Public Sector by Institution",
           arr(r.percJoinPublicSectorByInst, 12));
  WriteSub(w, tagLengthByInst, "Length of Training (in Years) by Institution",
           arr(r.lengthOfTrainingByInst, 12));
  WriteSub(w, tagAvgCostByInst, "Average Cost per Student by Institution",
           arr(r.avgCostPerStudentByInst, 12));
  WriteSub(w, tagAvgRevByInst, "Average Revenue per Student by Institution",
           arr(r.avgRevPerStudentByInst, 12));
  WriteSub(w, tagCostByInst, "Cost per Student by Institution", arr(r.costPerStudentByInst, 12));
  WriteSub(w, tagDropOutByInst, "Drop-out Rate by Institution", arr(r.dropOutRateByInst, 12));
  WriteSub(w, tagInstNames, "Institution Names for Staff Type", arr(r.institutionNames, 12));
  WriteSub(w, tagDeployBon, "Deployment Cash and Non-cash Bonuses", one(r.deployCashAndNonCashBon));
  WriteSub(w, tagPercDeploy, "Percent of Staff Receving Deployment Bonuses", one(r.percStaffReceivDeployBon));
  WriteSub(w, tagPayForPerf, "Pay-for-performance Cash Bonus", one(r.payForPerformCashBonus));
  WriteSub(w, tagPercPayForPerf, "Percent Receiving Pay-for-performance Bonuses",
           one(r.percStaffReceivPayForPerfBon));
  // The scale-up by region: no label row, a row per selected region, an empty row.
  w.Grid.SetCell(w.Row, 1, w.Tags.GetTag(tagScaleUpRegions));
  // Only the tag row is passed, so the first selected region is one row below the tag, where the
  // WriteSub blocks have their label. ReadStaffTag allows for this by counting from tagRow + 1 for
  // this block.
  w.Row += 1;
  for (int reg : c.s.regions) {
    // The region's number is given for people only; on reading, the row's position decides the
    // region.
    w.Grid.SetCell(w.Row, 2, "Region " + std::to_string(reg) + " by year");
    c.Series(
        w.Row, c.s.tF, [&](int t) { return r.popNormsScaleUpRegions.Get(reg, 1, t); }, TKind::Int);
    w.Row += 1;
  }
  w.Row += 1;
  WriteSub(w, tagScaleUpCountry, "Pop Norms HR Scale Up, Country", [&](int row) {
    c.Series(
        row, c.s.tF, [&](int t) { return r.popNormsScaleUpCountry[t]; }, TKind::Int);
  });
  WriteSub(w, tagBenefitsAdj, "Annual Benefits Adjustment", one(r.annBenefitsAdjustment));
  // Lets ReadList know that the entry is complete; the next row holds the next entry or the end of
  // the list.
  w.Grid.SetCell(w.Row, 1, w.Tags.GetTag(tagEndEntry));
  w.Row += 1;
}

// Writes the administrative or the management entries in the form of the staff-type list, with two
// blocks per entry. With a count of 0 the list still gets its opening and closing tags, so the
// reader can tell an empty list from an absent one.
void WriteEntryList(TTaggedWriter& w, int listTag, int numberTag, int idTag, const char* idLabel, int nameTag,
                    const char* nameLabel, const plat::Array<HR_TStaffEntryRec>& entries, int count) {
  // The list's own tag stands in column 0, while the tags inside the list stand in column 1.
  w.Grid.SetCell(w.Row, 0, w.Tags.GetTag(listTag));
  w.Row += 1;
  for (int a = 1; a <= count; ++a) {
    WriteEntryHead(w, numberTag, a);
    WriteSub(w, idTag, idLabel, [&](int row) { w.Grid.SetInt(row, 3, entries[a].ID); });
    WriteSub(w, nameTag, nameLabel, [&](int row) { w.Grid.SetCell(row, 3, entries[a].name); });
    w.Grid.SetCell(w.Row, 1, w.Tags.GetTag(tagEndEntry));
    w.Row += 1;
  }
  w.Grid.SetCell(w.Row, 1, w.Tags.GetTag(tagEndList));
  // Steps over the end tag and one empty row. After the management list these are the last two
  // rows of the file, the ending that CheckFileEnd looks for.
  w.Row += 2;
}

// Writes the blocks in file order. Most of them are found by tag, but the management list must
// stay last: CheckFileEnd wants its closing tag at the end of the file, and ReadBlock reports the
// file complete only when that list was closed.
void WriteBlocks(TTaggedWriter& w, int p) {
  const THRData& d = HRData(p);
  TWriter c{w, d, p, ShapeOf(p)};
  const int N = c.s.N;
  auto one = [&w](long long v) { return [&w, v](int row) { w.Grid.SetInt(row, 3, v); }; };
  // The returned function keeps a reference to the table, which lives in the projection's data and
  // so outlasts the call that writes it.
  auto staffRows = [&](const HR_TStaffPerYearArray& a) {
    return [&a](int n, int t) { return double(a(n, t)); };
  };
  // ReadBlock passes the same {1, 2, 3} to TReader::Grouped, so both lists must change together.
  const std::vector<int> measures = {1, 2, 3};
  auto byMeasure = [&](const plat::Array3<int32_t>& a) {
    return [&a](int m, int n, int t) { return double(a(m, n, t)); };
  };
  auto byRegion = [&](const HR_TRegStaffPerYearArray& a) {
    return [&a](int r, int n, int t) { return double(a.Get(r, n, t)); };
  };

  c.Simple(tagStaffMethod, "Staffing Method", one(d.staffMethod));
  c.Simple(tagUsingAbs, "Using Absolute Amounts Check Box Checked?", [&](int row) {
    // Stored as 1 or 0, the two values that the reader's Bool accepts.
    for (int m = 1; m <= 3; ++m) w.Grid.SetInt(row, 2 + m, d.usingAbsAmnts[m] ? 1 : 0);
  });
  // From here on the tables are whole numbers by staff type and year unless marked Real.
  for (const TStaffTable& t : kStaffTables1)
    c.Table(t.tag, t.label, N, StaffLabel, staffRows(d.*t.field), TKind::Int);
  c.Grouped(tagAddAftMeasure, "Additional Staff Needed after Attrition-reducing Measure", measures,
            "Measure ", byMeasure(d.addStaffNeededAftMeasure));
  c.Table(tagPopAddCountry, "Pop Norms Additional HR Needed, Country", N, StaffLabel,
          staffRows(d.popNormsAddHRNeededCountry), TKind::Int);
  c.Grouped(tagPopAddRegions, "Pop Norms Additional HR Needed, Regions", c.s.regions, "Region ",
            byRegion(d.popNormsAddHRNeededRegions));
  c.Table(
      tagPopAdjCountry, "Pop Norms Additional HR Needed Adjusted for Attrition, Country", N,
      [](int n) { return "staff type " + std::to_string(n); }, staffRows(d.popNormsAddHRNeededAdjAttrCountry),
      TKind::Int);
  c.Grouped(tagPopAdjRegions, "Pop Norms Additional HR Needed Adjusted for Attrition, Regions", c.s.regions,
            "Region ", byRegion(d.popNormsAddHRNeededAdjAttrRegions));
  c.Table(tagFacScaleCountry, "Facility Standards HR Scale-up, Country", N, StaffLabel,
          staffRows(d.facStndsScaleUpCountry), TKind::Int);
  c.Table(tagFacAddCountry, "Facility Standards Additional HR Needed, Country", N, StaffLabel,
          staffRows(d.facStndsAddHRNeededCountry), TKind::Int);
  c.Table(tagFacAdjCountry, "Facility Standards Additional HR Needed Adjusted by Attrition, Country", N,
          StaffLabel, staffRows(d.facStndsAddHRNeededAdjAttrCountry), TKind::Int);
  c.Grouped(tagFacScaleRegions, "Fac Standards HR Scale Up, Regions", c.s.regions, "Region ",
            byRegion(d.facStndsScaleUpRegions));
  c.Grouped(tagFacAddRegions, "Facility Standards Additional HR Needed, Regions", c.s.regions, "Region ",
            byRegion(d.facStndsAddHRNeededRegions));
  c.Grouped(tagFacAdjRegions, "Facility Standards Additional HR Needed Adjusted by Attrition, Regions",
            c.s.regions, "Region ", byRegion(d.facStndsAddHRNeededAdjAttrRegions));
  c.Grouped(tagAvgSalAdj, "Average Salaries After Adjustment", measures, "Measure ",
            byMeasure(d.avgSalaryAfterAdjust));
  c.Grouped(tagTotSalAdj, "Total Salaries After Adjustment", measures, "Measure ",
            byMeasure(d.totSalaryAfterAdjust));
  c.Simple(tagInServByPerc, "Costing In-service Training by Percent of Salary Cost?",
           one(d.costInServTrainByPercSal));
  c.Simple(tagPreServByStaff, "Costing Pre-service Training by Staff Type?", one(d.costPreServTrainByStaff));
  c.Simple(tagPrivSect, "Including Private Sector?", one(d.privateSectIncl));
  c.Simple(tagTrainTypeNames, "Training Type Names",
           [&](int row) { WriteArray(w, row, d.trainTypeNames, 12); });
  c.Simple(tagCostPerTrained, "Cost per Staff Trained",
           [&](int row) { WriteArray(w, row, d.costPerStaffTrained, 12); });
  c.Table(
      tagNumToBeTrained, "Number of Staff to be Trained", HR_NumTrainTypes,
      [](int k) { return "Training type " + std::to_string(k); },
      [&](int k, int t) { return double(d.numStaffToBeTrained(k, t)); }, TKind::Int);
  // Writes one real value per year on a single row. The words "by year" share that row, in column
  // 2, so the values are directly below the label as in any Simple block.
  auto byYear = [&](int tag, const char* label, const plat::Array<double>& a) {
    c.Simple(tag, label, [&](int row) {
      w.Grid.SetCell(row, 2, "by year");
      c.Series(
          row, c.s.tF, [&](int t) { return a[t]; }, TKind::Real);
    });
  };
  byYear(tagIncomeElasticity, "Income Elasticity", d.incomeElasticity);
  byYear(tagEconomicGrowth, "Economic Growth", d.economicGrowth);
  // These tables label their rows with the staff type's name instead of its number. The reader
  // skips the label, so a renamed staff type does not disturb loading.
  auto staffName = [p](int n) { return GetOQMedStaffTypeName(p, n); };
  c.Table(
      tagInservStaff, "Total In-service Training Costs, Staff vs. Years", N, staffName,
      [&](int n, int t) { return d.totInservTrainCostsStaffVsYrs(n, t); }, TKind::Real);
  c.Table(
      tagInservTypes, "Total In-service Training Costs, Training Type vs. Years", HR_NumTrainTypes,
      [&](int k) { return d.trainTypeNames[k]; },
      [&](int k, int t) { return double(d.totInservTrainCostsTrainTypesVsYrs(k, t)); }, TKind::Int);
  c.Table(tagPrivProject, "Private Sector-HRH Projection", N, staffName, staffRows(d.privSectHRHProject),
          TKind::Int);
  c.Simple(tagNumFacAdmin, "Number of Facility Administrative Staff Types", one(d.numFacAdminStaffTypes));
  // Compensation: a row per staff division, compensation part and entry of the division.
  struct TCompRow {
    int s, c, e;
  };
  // Flattens three nested loops into numbered rows, since Table knows only a row number. If
  // division 1 had 2 entries, rows 1 and 2 would be its entries under compensation 1, rows 3 and 4
  // the same entries under compensation 2, and row 5 would start division 2. ReadBlock repeats
  // this nesting, and the row's position is the only thing that tells it which value it has.
  std::vector<TCompRow> compRows;
  for (int sd = 1; sd <= HR_NumDivisions; ++sd)
    for (int cp = 1; cp <= 2; ++cp)
      for (int e = 1; e <= GetHRNumStaffTypesBySource(p, sd); ++e) compRows.push_back({sd, cp, e});
  auto compLabel = [&](int i) {
    // Table counts rows from 1 and the vector from 0.
    const TCompRow& r = compRows[static_cast<size_t>(i - 1)];
    return GetHRStaffDivisionName(r.s) + " staff," + GetHRCompensationName(r.c) + ", " +
           GetHRStaffTypeNameBySource(p, r.s, r.e);
  };
  for (auto [tag, label, field] :
       {std::tuple{tagTotalComp, "Total Compensation by staff division, compensation, staff type, and year",
                   &THRData::totalCompensation},
        std::tuple{tagAdditComp,
                   "Additional Compensation by staff division, compensation, staff type, and year",
                   &THRData::additCompensation}}) {
    // Both compensation tables share the row list and differ only in tag, label and field.
    const plat::Array4<double>& a = d.*field;
    c.Table(
        tag, label, static_cast<int>(compRows.size()), compLabel,
        [&](int i, int t) {
          const TCompRow& r = compRows[static_cast<size_t>(i - 1)];
          // The array's index order is division, entry, compensation, year, while the rows run
          // through compensation before entry; swapping r.e and r.c here would write wrong cells.
          return a(r.s, r.e, r.c, t);
        },
        TKind::Real);
  }
  c.Simple(tagMeasureNames, "Measure Names", [&](int row) { WriteArray(w, row, d.measureNames, 3); });

  // The staff-type list.
  w.Grid.SetCell(w.Row, 0, w.Tags.GetTag(tagStaffList));
  // ReadList is entered on this row, the one after the list's tag.
  w.Row += 1;
  for (int n = 1; n <= N; ++n) WriteStaffEntry(c, n);
  w.Grid.SetCell(w.Row, 1, w.Tags.GetTag(tagEndList));
  w.Row += 2;
  WriteEntryList(w, tagFacAdminList, tagFacAdminNumber, tagFacAdminID,
                 "Facility Administrative Staff Type ID", tagFacAdminName,
                 "Facility Administrative Staff Type Name", d.facAdminStaff, d.numFacAdminStaffTypes);
  WriteEntryList(w, tagManageList, tagManageNumber, tagManageID, "Human Resources Management Staff Type ID",
                 tagManageName, "Human Resources Management Staff Type Name", d.HRManageStaff,
                 d.numHRManageStaffTypes);
}

// ---------------------------------------------------------------------------------------------------
// Reading. Every value is checked against its field: a cell out of bounds refuses the file.

int32_t Int32(const TTaggedCsvTable& g, int row, int col) {
  // The limits given to TaggedCellInt are those of the field, so the narrowing cast cannot change
  // the value.
  return static_cast<int32_t>(TaggedCellInt(g, row, col, INT32_MIN, INT32_MAX));
}
int8_t ShortInt(const TTaggedCsvTable& g, int row, int col) {
  // For IDs, which are stored in 8 bits.
  return static_cast<int8_t>(TaggedCellInt(g, row, col, -128, 127));
}
bool Bool(const TTaggedCsvTable& g, int row, int col) {
  // Limits the cell to 0 and 1, so a flag holding any other number is out of bounds.
  return TaggedCellInt(g, row, col, 0, 1) == 1;
}
double Real(const TTaggedCsvTable& g, int row, int col) {
  // For stored results; inputs go through InReal, which also sets a lower limit of 0 and an upper
  // one.
  return TaggedCellReal(g, row, col);
}

// Inputs within the ranges the editors keep them in, all from 0: percentages to 100, the rest to the
// sheets' limits (kAny for the 10-digit cells, which a 32-bit field bounds first).
constexpr long long kAny = INT32_MAX;
// Also the upper limit for the desired staff-population ratios and the two economic rates.
constexpr long long kPercent = 100;
// Reads a whole-number input from 0 to `hi`. The callers pass at most kAny, the largest 32-bit
// value, so the cast keeps the number. Results are read with Int32 instead, which lets negative
// values through.
int32_t In(const TTaggedCsvTable& g, int row, int col, long long hi) {
  return static_cast<int32_t>(TaggedInputInt(g, row, col, 0, hi));
}
double InReal(const TTaggedCsvTable& g, int row, int col, double hi) {
  // The real-number counterpart of In, with the same lower limit of 0.
  return TaggedInputReal(g, row, col, 0, hi);
}

// Bundles the file's cells, the tag index, the projection's data and the block shape for the
// reading helpers. Its methods are const yet fill the projection, because they write through the
// reference `d` or through the function or array they are given.
struct TReader {
  const TTaggedCsvTable& g;
  const TTagIdx& tags;
  THRData& d;
  int p;
  TShape s;

  int Tag(int row, int col) const {
    // Answers 0 for an empty cell, a label or any other text that is not in the tag index, which
    // lets ReadList walk over such rows.
    int tag = 0;
    return FindTagIdx(tagCount, g.GetCell(row, col), tag, tags) ? tag : 0;
  }
  void Series(int row, const std::function<void(int t, int32_t v)>& store) const {
    // Mirrors TWriter::Series, with year t in column t + 2. It takes the whole 32-bit range
    // because it serves calculated tables, while InputSeries serves what a user enters.
    for (int t = 1; t <= s.tF; ++t) store(t, Int32(g, row, t + 2));
  }
  void RealSeries(int row, const std::function<void(int t, double v)>& store) const {
    for (int t = 1; t <= s.tF; ++t) store(t, Real(g, row, t + 2));
  }
  // A yearly series of inputs within 0..hi.
  void InputSeries(int row, long long hi, const std::function<void(int t, int32_t v)>& store) const {
    for (int t = 1; t <= s.tF; ++t) store(t, In(g, row, t + 2, hi));
  }
  void InputRealSeries(int row, double hi, const std::function<void(int t, double v)>& store) const {
    for (int t = 1; t <= s.tF; ++t) store(t, InReal(g, row, t + 2, hi));
  }
  // Names, or inputs within 0..hi.
  template <typename T>
  void Array(int row, plat::Array<T>& a, int count, long long hi = kAny) const {
    for (int k = 1; k <= count; ++k) {
      if constexpr (std::is_same_v<T, double>)
        a[k] = InReal(g, row, 2 + k, static_cast<double>(hi));
      else if constexpr (std::is_same_v<T, std::string>)
        a[k] = g.GetCell(row, 2 + k);
      else
        a[k] = In(g, row, 2 + k, hi);
    }
  }
  // A table of `rows` rows from row `first`.
  void StaffTable(int first, HR_TStaffPerYearArray& a) const {
    // `first` is the row of staff type 1, directly below the block's label.
    for (int n = 1; n <= s.N; ++n) Series(first + n - 1, [&](int t, int32_t v) { a(n, t) = v; });
  }
  // Grouped tables; answers the row after the block.
  int Grouped(int labelRow, const std::vector<int>& groups,
              const std::function<void(int g, int n, int t, int32_t v)>& st) const {
    // Follows TWriter::Grouped: the first group row is below the label, staff type n is n rows
    // below its group row, and N + 2 rows lead to the next group. With no groups the answer is
    // labelRow + 2.
    int row = labelRow + 1;
    for (int grp : groups) {
      for (int n = 1; n <= s.N; ++n) Series(row + n, [&](int t, int32_t v) { st(grp, n, t, v); });
      row += s.N + 2;
    }
    return row + 1;
  }
};

// Stores one tagged block of staff type n. A tag found in neither the scalar table nor the switch
// changes nothing.
void ReadStaffTag(const TReader& c, int n, int tag, int tagRow) {
  HR_TMedStaffRec& r = c.d.medStaff[n];
  const TTaggedCsvTable& g = c.g;
  // The values are two rows below the tag, after the label row that WriteSub writes.
  const int v = tagRow + 2;
  auto regional = [&](auto& a, long long hi) {
    for (size_t i = 0; i < c.s.regions.size(); ++i) {
      // Column 3 belongs to the first selected region, as in WriteStaffEntry, so the selection
      // must be the one the file was saved with.
      const int col = 3 + static_cast<int>(i);
      if constexpr (std::is_same_v<std::decay_t<decltype(a[1])>, double>)
        a[c.s.regions[i]] = InReal(g, v, col, static_cast<double>(hi));
      else
        a[c.s.regions[i]] = In(g, v, col, hi);
    }
  };
  // The scalar fields of the record by tag, with the ranges of their sheets.
  static const struct {
    int tag;
    int32_t HR_TMedStaffRec::*field;
    long long hi;
  } kScalars[] = {
      {tagAnnRealSalaryIncr, &HR_TMedStaffRec::annRealSalaryIncr, kPercent},
      {tagAnnSalary, &HR_TMedStaffRec::annSalary, kAny},
      {tagAnnBenefits, &HR_TMedStaffRec::annBenefits, kAny},
      {tagCurrAttr, &HR_TMedStaffRec::currAttrPerYear, kPercent},
      {tagNumCountry, &HR_TMedStaffRec::numStaffTypesPerCountry, kAny},
      {tagTrainCostPerc, &HR_TMedStaffRec::trainCostAsPercSalary, kPercent},
      {tagNumSchools, &HR_TMedStaffRec::numSchools, 999},
      {tagGradCapacity, &HR_TMedStaffRec::annCurrGradCapacity, 99999},
      {tagLengthTraining, &HR_TMedStaffRec::lengthOfTraining, 99},
      {tagPercJoin, &HR_TMedStaffRec::percJoinPublicSector, kPercent},
      {tagAvgAnnCost, &HR_TMedStaffRec::avgAnnCostPerStudent, kAny},
      {tagAvgReven, &HR_TMedStaffRec::avgRevenPerStudent, kAny},
      {tagAnnCostStudent, &HR_TMedStaffRec::annCostPerStudent, kAny},
      {tagDeployBon, &HR_TMedStaffRec::deployCashAndNonCashBon, kAny},
      {tagPercDeploy, &HR_TMedStaffRec::percStaffReceivDeployBon, kPercent},
      {tagPayForPerf, &HR_TMedStaffRec::payForPerformCashBonus, kAny},
      {tagPercPayForPerf, &HR_TMedStaffRec::percStaffReceivPayForPerfBon, kPercent},
      {tagBenefitsAdj, &HR_TMedStaffRec::annBenefitsAdjustment, kPercent},
  };
  // The whole-number fields that take a single cell are settled here with their own limits; the
  // switch below handles the other types, the arrays and the yearly series.
  for (const auto& f : kScalars)
    if (f.tag == tag) {
      r.*f.field = In(g, v, 3, f.hi);
      return;
    }
  switch (tag) {
    case tagID:
      r.ID = ShortInt(g, v, 3);
      break;
    case tagDesRatioCountry:
      // The ratio takes the limit of 100 too, but as a real number, so fractions are kept.
      r.desStaffPopRatioCountry = InReal(g, v, 3, kPercent);
      break;
    case tagDropOut:
      r.dropOutRate = InReal(g, v, 3, kPercent);
      break;
    case tagDesRatioRegions:
      regional(r.desStaffPopRatioRegions, kPercent);
      break;
    case tagNumRegion:
      regional(r.numStaffTypesPerRegion, kAny);
      break;
    case tagNumPerFacility:
      // The number of values is the core's facility-type count, up to 9999999 staff in each.
      c.Array(v, r.numStaffTypesPerFacility, c.s.F, 9999999);
      break;
    case tagAnnAddAmnt:
      // Without a limit argument the values may go up to kAny, as an amount of money needs; the
      // percentages below pass kPercent.
      c.Array(v, r.annAddAmntSalary, 3);
      break;
    case tagPercReceiv:
      c.Array(v, r.percStaffReceivIncrease, 3, kPercent);
      break;
    case tagPercSalaryIncr:
      c.Array(v, r.percSalaryIncrease, 3, kPercent);
      break;
    case tagExpectReduct:
      c.Array(v, r.expectReductAttrition, 3, kPercent);
      break;
    case tagTargAttr:
      c.Array(v, r.targAttritionRate, 3, kPercent);
      break;
    case tagGradCapByInst:
      c.Array(v, r.currGradCapacityByInst, 12, 99999);
      break;
    case tagPercJoinByInst:
      c.Array(v, r.percJoinPublicSectorByInst, 12, kPercent);
      break;
    case tagLengthByInst:
      c.Array(v, r.lengthOfTrainingByInst, 12, 99);
      break;
    case tagAvgCostByInst:
      c.Array(v, r.avgCostPerStudentByInst, 12);
      break;
    case tagAvgRevByInst:
      c.Array(v, r.avgRevPerStudentByInst, 12);
      break;
    case tagCostByInst:
      c.Array(v, r.costPerStudentByInst, 12);
      break;
    case tagDropOutByInst:
      c.Array(v, r.dropOutRateByInst, 12, kPercent);
      break;
    case tagInstNames:
      // Names are copied as they stand, with no range to check.
      c.Array(v, r.institutionNames, 12);
      break;
    case tagScaleUpCountry:
      // One row for the country, in the usual place two rows below the tag.
      c.InputSeries(v, kAny, [&](int t, int32_t x) { r.popNormsScaleUpCountry[t] = x; });
      break;
    case tagScaleUpRegions:
      // No label row here: the first selected region is at tagRow + 1, the second at tagRow + 2,
      // in the order of ShapeOf.
      for (size_t i = 0; i < c.s.regions.size(); ++i) {
        const int reg = c.s.regions[i];
        c.InputSeries(tagRow + 1 + static_cast<int>(i), kAny,
                      [&](int t, int32_t x) { r.popNormsScaleUpRegions.Set(reg, 1, t, x); });
      }
      break;
    default:
      break;
  }
}

// Reads the entry block `tag` at `tagRow` into entry e of list `listTag`, and tells `list` the entry's ID.
void ReadEntryTag(const TReader& c, int listTag, int e, int tag, int tagRow, TTaggedListRead& list) {
  // Both kinds of list use WriteSub's spacing, so the value row is the same for each.
  const int v = tagRow + 2;
  if (listTag == tagStaffList) {
    ReadStaffTag(c, e, tag, tagRow);
    // The ID is reported only when its block is met, so that EntriesInUseFault can find an entry
    // that came without one.
    if (tag == tagID) list.ID(e, c.d.medStaff[e].ID);
    return;
  }
  const bool admin = listTag == tagFacAdminList;
  // One path serves both lists, as they share the entry type and differ only in their tags and
  // target array.
  plat::Array<HR_TStaffEntryRec>& entries = admin ? c.d.facAdminStaff : c.d.HRManageStaff;
  const int idTag = admin ? tagFacAdminID : tagManageID;
  const int nameTag = admin ? tagFacAdminName : tagManageName;
  // The list editor numbers its entries from 1, never beyond the most the list holds.
  if (tag == idTag) {
    entries[e].ID = static_cast<int8_t>(TaggedInputInt(c.g, v, 3, 1, HR_MaxAdminEntries));
    list.ID(e, entries[e].ID);
  }
  if (tag == nameTag) entries[e].name = c.g.GetCell(v, 3);
}

// A list from the row after its tag; answers the row after the list. `highest` is the highest entry number
// the list gave (0 when none). Each entry once, and each of its blocks once: a second copy would put its
// values over the first's.
int ReadList(const TReader& c, int listTag, int row, int& highest, bool& closed, TTaggedListRead& list) {
  // Goes down column 1 and reacts to tags, letting rows without one pass. It has two levels: the
  // outer loop looks for entries or the end of the list, the inner one for the blocks of a single
  // entry. `closed` becomes true only at the end tag, so a list that runs to the end of the grid
  // is reported as unfinished.
  const int rows = c.g.RowCount();
  // Bounds the entry number to the size of the array it will index.
  const int maxEntry = listTag == tagStaffList ? HR_MaxStaffTypes : HR_MaxAdminEntries;
  const int numberTag = listTag == tagStaffList      ? tagStaffNumber
                        : listTag == tagFacAdminList ? tagFacAdminNumber
                                                     : tagManageNumber;
  highest = 0;
  closed = false;
  while (row < rows) {
    const int tag = c.Tag(row, 1);
    if (tag == tagEndList) {
      closed = true;
      return row + 1;
    }
    if (tag != tagEntry) {
      // Outside an entry anything but an entry tag or the end of the list is passed over.
      ++row;
      continue;
    }
    // The number is read before any block, because it says which element the blocks go to. With
    // the entry tag on row 10, the number's tag is on 11, the number on 12 and the first block on
    // 14.
    const int e = static_cast<int>(TaggedCellInt(c.g, row + 2, 3, 1, maxEntry));
    // Reports the entry together with its cell, so that the same number given twice can be
    // noticed.
    list.Entry(c.g, row + 2, 3, e);
    highest = std::max(highest, e);
    // Made anew for each entry, since different entries carry the same block tags.
    TTaggedBlocksMet blocks;
    // The entry's number is one of its blocks, given once: with a second one it is unclear which entry this
    // is.
    if (c.Tag(row + 1, 1) == numberTag) blocks.Met(c.tags, numberTag, row + 1, 1);
    row += 4;
    while (row < rows) {
      const int sub = c.Tag(row, 1);
      // The next entry or the end of the list also stops the loop, so an entry without its end tag
      // does not swallow what follows. The row is left for the outer loop.
      if (sub == tagEndEntry || sub == tagEndList || sub == tagEntry) break;
      // Only the block's tag row gets here; its label and value rows have no tag in column 1 and
      // are passed one at a time.
      if (sub != 0) {
        blocks.Met(c.tags, sub, row, 1);
        ReadEntryTag(c, listTag, e, sub, row, list);
      }
      ++row;
    }
    // Steps over the entry's own end tag only; an entry tag or a list end must still be seen by
    // the outer loop.
    if (row < rows && c.Tag(row, 1) == tagEndEntry) ++row;
  }
  // The rows ran out before the end tag, and `closed` is still false.
  return row;
}

// The lists the file holds, by tag, with what it gave of each.
using THRListsRead = std::map<int, TTaggedListRead>;

// Used for reading only, which is why the labels are empty; the writer names these tables in
// WriteBlocks.
const TMeasureTable kMeasureTables[] = {
    {tagAddAftMeasure, "", &THRData::addStaffNeededAftMeasure},
    {tagAvgSalAdj, "", &THRData::avgSalaryAfterAdjust},
    {tagTotSalAdj, "", &THRData::totSalaryAfterAdjust},
};
// Kept apart from the measure tables because the regional arrays are filled through Set and
// grouped by the selected regions.
const TRegionTable kRegionTables[] = {
    {tagPopAddRegions, "", &THRData::popNormsAddHRNeededRegions},
    {tagPopAdjRegions, "", &THRData::popNormsAddHRNeededAdjAttrRegions},
    {tagFacScaleRegions, "", &THRData::facStndsScaleUpRegions},
    {tagFacAddRegions, "", &THRData::facStndsAddHRNeededRegions},
    {tagFacAdjRegions, "", &THRData::facStndsAddHRNeededAdjAttrRegions},
};
// The country tables that WriteBlocks writes one by one, among the regional ones. They are laid
// out like those of kStaffTables1, so ReadBlock treats both lists alike.
const TStaffTable kStaffTables2[] = {
    {tagPopAddCountry, "", &THRData::popNormsAddHRNeededCountry},
    {tagPopAdjCountry, "", &THRData::popNormsAddHRNeededAdjAttrCountry},
    {tagFacScaleCountry, "", &THRData::facStndsScaleUpCountry},
    {tagFacAddCountry, "", &THRData::facStndsAddHRNeededCountry},
    {tagFacAdjCountry, "", &THRData::facStndsAddHRNeededAdjAttrCountry},
    {tagPrivProject, "", &THRData::privSectHRHProject},
};

// The writer closes every file with the end of the management list (tag 67) and an empty row: a file that
// ends otherwise was cut short, wherever the cut fell. Checked before the first block is read, so that a cut
// is refused as one, and not for a value its missing rows seem to hold.
void CheckFileEnd(const TTaggedReader& rd) {
  // The last row is the empty one and the end tag is just above it: in a file of 500 rows, counted
  // from 0, the tag must be on row 498. The test for fewer than two rows comes first so that rows
  // - 2 is never negative.
  const int rows = rd.Grid.RowCount();
  int tag = 0;
  if (rows < 2 || !FindTagIdx(tagCount, rd.Grid.GetCell(rows - 2, 1), tag, rd.Tags) || tag != tagEndList)
    TaggedFileEndsAt(rows);
}

// `ended`: the management list, the last of the file, was read to its closing tag.
void ReadBlock(TTaggedReader& rd, int p, int tag, bool& ended, THRListsRead& lists) {
  // Reads one top-level block and leaves rd.Row on the row after it. The tables that share a
  // layout are looked up in the lists first; the switch takes the rest. A new block needs an entry
  // in one of these places, with a step in rd.Row that equals what the writer used.
  THRData& d = HRData(p);
  const TReader c{rd.Grid, rd.Tags, d, p, ShapeOf(p)};
  const TTaggedCsvTable& g = rd.Grid;
  const int label = rd.Row;  // the label row of a top-level block
  int highest = 0;
  bool closed = false;
  // The first row of values in the blocks that have a label. The lists have none and start at
  // `label` itself.
  const int v = label + 1;
  // Answers whether the tag was this table's. On success it fills the table and moves past its N
  // rows and the empty row.
  auto staffTable = [&](const TStaffTable& t) {
    if (t.tag != tag) return false;
    c.StaffTable(v, d.*t.field);
    rd.Row = v + c.s.N + 1;
    return true;
  };
  for (const TStaffTable& t : kStaffTables1)
    if (staffTable(t)) return;
  for (const TStaffTable& t : kStaffTables2)
    if (staffTable(t)) return;
  for (const TMeasureTable& t : kMeasureTables)
    if (t.tag == tag) {
      plat::Array3<int32_t>& a = d.*t.field;
      // The groups are the measures 1 to 3, in the order in which WriteBlocks writes them.
      rd.Row = c.Grouped(label, {1, 2, 3}, [&](int m, int n, int yr, int32_t x) { a(m, n, yr) = x; });
      return;
    }
  for (const TRegionTable& t : kRegionTables)
    if (t.tag == tag) {
      HR_TRegStaffPerYearArray& a = d.*t.field;
      // The groups are the selected regions, so the region number comes from ShapeOf and not from
      // the text in the group row.
      rd.Row = c.Grouped(label, c.s.regions, [&](int r, int n, int yr, int32_t x) { a.Set(r, n, yr, x); });
      return;
    }
  switch (tag) {
    case tagStaffMethod:
      // The limits are those of the 8-bit field; which methods exist is not checked here.
      d.staffMethod = static_cast<uint8_t>(TaggedCellInt(g, v, 3, 0, 255));
      rd.Row = v + 2;
      break;
    case tagUsingAbs:
      for (int m = 1; m <= 3; ++m) d.usingAbsAmnts[m] = Bool(g, v, 2 + m);
      rd.Row = v + 2;
      break;
    case tagInServByPerc:
      d.costInServTrainByPercSal = Bool(g, v, 3);
      rd.Row = v + 2;
      break;
    case tagPreServByStaff:
      d.costPreServTrainByStaff = Bool(g, v, 3);
      rd.Row = v + 2;
      break;
    case tagPrivSect:
      d.privateSectIncl = Bool(g, v, 3);
      rd.Row = v + 2;
      break;
    case tagNumFacAdmin:
      // Bounded by the array's size. The number is also what EntriesInUseFault compares with the
      // administrative list, which comes later in the file.
      d.numFacAdminStaffTypes = static_cast<uint8_t>(TaggedCellInt(g, v, 3, 0, HR_MaxAdminEntries));
      rd.Row = v + 2;
      break;
    case tagTrainTypeNames:
      c.Array(v, d.trainTypeNames, 12);
      rd.Row = v + 2;
      break;
    case tagCostPerTrained:
      c.Array(v, d.costPerStaffTrained, 12);
      rd.Row = v + 2;
      break;
    case tagMeasureNames:
      c.Array(v, d.measureNames, 3);
      rd.Row = v + 2;
      break;
    case tagIncomeElasticity:
    case tagEconomicGrowth: {
      // Both series have the same layout and limits and differ only in their target.
      plat::Array<double>& a = tag == tagIncomeElasticity ? d.incomeElasticity : d.economicGrowth;
      c.InputRealSeries(v, kPercent, [&](int t, double x) { a[t] = x; });
      rd.Row = v + 2;
      break;
    }
    case tagNumToBeTrained:
      // These are inputs, so they may not be negative; the training costs in the next case are
      // results and are read over the whole 32-bit range.
      for (int k = 1; k <= HR_NumTrainTypes; ++k)
        c.InputSeries(v + k - 1, kAny, [&](int t, int32_t x) { d.numStaffToBeTrained(k, t) = x; });
      rd.Row = v + HR_NumTrainTypes + 1;
      break;
    case tagInservTypes:
      for (int k = 1; k <= HR_NumTrainTypes; ++k)
        c.Series(v + k - 1, [&](int t, int32_t x) { d.totInservTrainCostsTrainTypesVsYrs(k, t) = x; });
      rd.Row = v + HR_NumTrainTypes + 1;
      break;
    case tagInservStaff:
      for (int n = 1; n <= c.s.N; ++n)
        c.RealSeries(v + n - 1, [&](int t, double x) { d.totInservTrainCostsStaffVsYrs(n, t) = x; });
      rd.Row = v + c.s.N + 1;
      break;
    case tagTotalComp:
    case tagAdditComp: {
      plat::Array4<double>& a = tag == tagTotalComp ? d.totalCompensation : d.additCompensation;
      // `row` moves on once per division, compensation and entry, the nesting WriteBlocks used to
      // number its rows. The number of entries comes from GetHRNumStaffTypesBySource at the moment
      // of reading, so it must give the counts it gave at the save for the rows to line up. Note
      // the index order of the target: entry before compensation.
      int row = v;
      for (int sd = 1; sd <= HR_NumDivisions; ++sd)
        for (int cp = 1; cp <= 2; ++cp)
          for (int e = 1; e <= GetHRNumStaffTypesBySource(p, sd); ++e)
            c.RealSeries(row++, [&](int t, double x) { a(sd, e, cp, t) = x; });
      rd.Row = row + 1;
      break;
    }
    case tagStaffList:
    case tagFacAdminList:
      // emplace keeps a record that is already there, so what is reported always goes to the one
      // kept for this tag. The presence of a key later tells that the file held the list.
      rd.Row =
          ReadList(c, tag, label, highest, closed, lists.emplace(tag, rd.Tags.GetTag(tag)).first->second);
      break;
    case tagManageList:
      // The file holds no count of management entries: the list gives it, so that an entry deleted before
      // the save does not come back as a default one.
      rd.Row =
          ReadList(c, tag, label, highest, closed, lists.emplace(tag, rd.Tags.GetTag(tag)).first->second);
      ended = closed;
      // The highest entry number serves as the count: entries 1, 2 and 4 give 4, and entry 3 then
      // counts as in use and is examined by EntriesInUseFault. An empty list gives 0.
      d.numHRManageStaffTypes = static_cast<uint8_t>(highest);
      // Clears the slots above the count, which may still hold default entries.
      for (int a = highest + 1; a <= HR_MaxAdminEntries; ++a) d.HRManageStaff[a] = HR_THRManageStaffRec{};
      break;
    default:
      break;
  }
}

// The staff, administrative and management types in use each carry an ID from the file (an entry without
// one would keep the default type's), no two administrative or management types the same (their list editor
// finds an entry by its ID, so a second one would rename or delete the first), and no entry lies beyond its
// count (the core's for the staff types): the next save would drop it. A list the file does not hold keeps
// the default one. Answers the cause of the first fault, or empty.
std::string EntriesInUseFault(int p, const THRListsRead& lists) {
  // Runs after all blocks are read, because the counts it compares with come from the count block
  // and from the management list itself.
  const THRData& d = HRData(p);
  const struct {
    int tag, count;
    bool uniqueIDs;
  } counts[] = {{tagStaffList, ShapeOf(p).N, false},
                {tagFacAdminList, d.numFacAdminStaffTypes, true},
                {tagManageList, d.numHRManageStaffTypes, true}};
  // The lists are tried in file order and the first fault ends the search. For staff types only,
  // equal IDs are allowed.
  for (const auto& l : counts) {
    const auto list = lists.find(l.tag);
    if (list == lists.end()) continue;
    const std::string fault = list->second.Fault(l.count, l.uniqueIDs);
    if (!fault.empty()) return fault;
  }
  return {};
}

}  // namespace

// Answers true when the file was refused and false when it was loaded. A refusal can come from the
// shared reader, from a file that never reached the end of its last list, or from the check of the
// entries; the last needs a complete file and so comes at the end.
bool ReadHRDataFile(int p, const std::string& FileName) {
  TTaggedFileLayout layout;
  layout.TagIndexFile = "HRTagIdx.csv";
  layout.HeaderTag = tagHeader;
  layout.FileTitle = kFileTitle;
  // The shared reader gets the same upper tag number as the searches in this code.
  layout.BlockTagCount = tagCount;
  layout.ProgressStep = 1;
  layout.StatusText = GetStr(2348);
  // Stays false unless ReadBlock meets the closing tag of the management list.
  bool ended = false;
  bool checked = false;  // the file's end, before its first block
  THRListsRead lists;
  const bool refused = ReadModuleTaggedFile<HR_EFileInvalid>(
      FileName, layout,
      [&](const TTaggedHeader& h) {
        // The header gives the projection's years, file name and validity; the loops over years
        // use the core's final year index instead.
        THRData& d = HRData(p);
        d.firstYear = h.FirstYear;
        d.finalYear = h.FinalYear;
        d.finalYrIndex = h.NumYears;
        d.fileName = FileName;
        d.projectionValid = h.ProjectionValid;
      },
      [&](TTaggedReader& r, int tag) {
        // Done here and not before the read because the grid is first available with the first
        // block; the flag keeps it from being repeated for later blocks.
        if (!checked) CheckFileEnd(r);
        checked = true;
        ReadBlock(r, p, tag, ended, lists);
      });
  // Must come before the entry check: an incomplete file could lack entries merely because the
  // rest was missing, and would be refused for the wrong cause.
  if (TaggedFileRefused(FileName, refused, ended)) return true;
  const std::string fault = EntriesInUseFault(p, lists);
  if (fault.empty()) return false;
  // The shared reader did not refuse this file, so the message is shown here.
  tagged_detail::ShowFileRefused(FileName, fault);
  return true;
}

void WriteHRDataFile(int p, const std::string& FileName) {
  const THRData& d = HRData(p);
  const TShape s = ShapeOf(p);
  TTaggedFileLayout layout;
  layout.TagIndexFile = "HRTagIdx.csv";
  layout.HeaderTag = tagHeader;
  layout.FileTitle = kFileTitle;
  // Three columns come before the values, for list tags, block tags and labels, and the widest of
  // the three runs sets the rest. With 31 years and 4 regions this gives 34 columns, 0 to 33, and
  // year 31 is in column 33. The 12 covers the training types and institutions when there are few
  // years.
  layout.ColCount = std::max({12, static_cast<int>(s.regions.size()), s.tF}) + 3;
  layout.StatusText = GetStr(2349);
  TTaggedHeader header;
  header.FileName = FileName;
  // The counterpart of the header step in ReadHRDataFile; a field added to one belongs in the
  // other.
  header.FirstYear = d.firstYear;
  header.FinalYear = d.finalYear;
  header.NumYears = d.finalYrIndex;
  header.ProjectionValid = d.projectionValid;
  WriteTaggedDataFile(FileName, layout, header, [p](TTaggedWriter& w) { WriteBlocks(w, p); });
}
