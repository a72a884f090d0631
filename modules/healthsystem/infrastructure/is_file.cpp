#include "modules/healthsystem/infrastructure/is_file.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

#include "framework/dialogs.h"
#include "framework/language.h"
#include "framework/tagged_csv.h"
#include "framework/tagged_csv_cells.h"
#include "framework/text_routines.h"
#include "modules/healthsystem/core/oq_data.h"
#include "modules/healthsystem/infrastructure/is_data.h"
#include "platform/core/paths.h"

namespace {

enum : int {
  tagHeader = 1,
  tagSources = 2,
  tagFacilities = 3,
  tagFacilityID = 4,
  tagEndFacilities = 5,
  tagEndFacility = 6,
  tagFacility = 7,
  tagFacilityNumber = 8,
  tagFacilityMethod = 9,
  tagOpCostPerc = 10,
  tagOpCostAbsAmnt = 11,
  tagConstructEquipCost = 12,
  tagRehabCost = 13,
  tagUsingAbsAmnts = 14,
  tagNumFacilCountry = 15,
  tagNumFacilRegion = 16,
  tagPopFacilBuilt = 17,
  tagDesRatCountry = 18,
  tagDesRatRegions = 19,
  tagFacilBuiltCountry = 20,
  tagFacilBuiltRegions = 21,
  tagReqNormsCountry = 22,
  tagLocationLevel = 23,
  tagNumFacilPerLocLevel = 24,
  tagScaleUpDistr = 25,
  tagExistPlanType = 26,
  tagNumFacilExPlans = 27,
  tagScaleUpExPlans = 28,
  tagNumFacilToRehab = 29,
  tagRehabSchedule = 30,
  tagCurrNumVehic = 31,
  tagVehicleNames = 32,
  tagVehicleUnitCost = 33,
  tagVehicleWrkLife = 34,
  tagNumVehicReq = 35,
  tagNumVehicReqOther = 36,
  tagDriverSal = 37,
  tagFuelConsume = 38,
  tagAvgKm = 39,
  tagRepairVehic = 40,
  tagCommNames = 41,
  tagCurrNumComm = 42,
  tagCommUnitCost = 43,
  tagCommWrkLife = 44,
  tagNumCommReq = 45,
  tagRepairComm = 46,
  tagOpCostComm = 47,
  tagTotNumFacil = 50,
  tagNewConstruct = 51,
  tagNumRehab = 52,
  tagConstructCost = 53,
  tagEquipCost = 54,
  tagRehabCostResult = 55,
  tagOpCost = 56,
  tagCount = 56,
};

const char* const kFileTitle = "Infrastructure Data File";
const char* const kRegionIDs = "Region IDs";

using TEquipArray = plat::Array<int32_t> TISData::*;
struct TEquipSection {
  int tag;
  const char* label;
  TEquipArray field;
};
// The vehicle and communication sections of six integers, in file order.
const TEquipSection kEquipSections[] = {
    {tagCurrNumVehic, "Currently Existing Number of Vehicles ", &TISData::currNumVehicEquipment},
    {tagVehicleUnitCost, "Unit Cost for Vehicle Equipment ", &TISData::vehicleUnitCost},
    {tagVehicleWrkLife, "Vehicle Working Life (In Years) ", &TISData::vehicleWrkLife},
    {tagDriverSal, "Drivers Salary in (US$) - Maintenance and Operation of Vehicles", &TISData::driverSal},
    {tagFuelConsume, "Fuel Consumption(liter per 100km) - Cost of Petrol/Fuel", &TISData::fuelConsume},
    {tagAvgKm, "Average Number of Km Driven per Year - Cost of Petrol/Fuel", &TISData::avgKmDrivenYr},
    {tagRepairVehic, "As % of Capital Cost for Repair and Maintenance - Vehicle Equipment",
     &TISData::repairMaintPercCapitalCost},
    {tagCurrNumComm, "Currently Existing Communication Equipment ", &TISData::currNumCommEquipment},
    {tagCommUnitCost, "Unit Cost for Communication Equipment ", &TISData::commUnitCost},
    {tagCommWrkLife, "Communication Equipment - Working Life (In Years) ", &TISData::commWrkLife},
    {tagOpCostComm, "Operating Cost As % of Capital Cost - Communication Equipment",
     &TISData::opCostPercCapital},
    {tagRepairComm, "As % of Capital Cost for Repair and Maintenance - Communication Equipment",
     &TISData::commRepairMaintPercCapitalCost},
    {tagNumVehicReqOther, "Other - Non-Facility Based [Number of Vehicles Required]",
     &TISData::numVehicReqOther},
};

const TEquipSection* FindEquipSection(int tag) {
  for (const TEquipSection& s : kEquipSections)
    if (s.tag == tag) return &s;
  return nullptr;
}

struct TResultSection {
  int tag;
  const char* label;
  IS_TResultArray TISData::*field;
};
const TResultSection kResultSections[] = {
    {tagTotNumFacil, "Total Number of Facilities Required ", &TISData::totNumFacilCountry},
    {tagNewConstruct, "New Facilities to be Constructed ", &TISData::newFacilConstruct},
    {tagNumRehab, "Number of Facilities to be Rehabilitated", &TISData::numFacilRehab},
    {tagConstructCost, "New Facility Construction Cost", &TISData::newFacilConstructCost},
    {tagEquipCost, "New Facility Equipment Cost", &TISData::newFacilEquipCost},
    {tagRehabCostResult, "Current Facility Rehabilitation Costs", &TISData::currentFacilRehabCost},
    {tagOpCost, "All Facilities Recurrent/Operating Cost ", &TISData::totFacilOpCost},
};

const TResultSection* FindResultSection(int tag) {
  for (const TResultSection& s : kResultSections)
    if (s.tag == tag) return &s;
  return nullptr;
}

using TYearSeries = plat::Array<int32_t> IS_TFacilityRec::*;
struct TSeriesSection {
  int tag;
  const char* label;
  TYearSeries field;
  bool currentFirst;  // the first analysis year holds the current number of facilities (the year sheets')
};
const TSeriesSection kSeriesSections[] = {
    {tagPopFacilBuilt, "Population Number of Facilities to Build per Year",
     &IS_TFacilityRec::popFacilBuiltPerYr, false},
    {tagFacilBuiltCountry, "Total Facility Scale-up, Country", &IS_TFacilityRec::facilBuiltPerYrCountry,
     true},
    {tagScaleUpDistr, "Districts Number of Facilities to Build per Year", &IS_TFacilityRec::facilScaleUpDistr,
     true},
    {tagNumFacilExPlans, "Existing Plans Number of Facilities", &IS_TFacilityRec::numFacilExPlans, true},
    {tagScaleUpExPlans, "Existing Plans Number of Facilities to Build per Year",
     &IS_TFacilityRec::facilScaleUpExPlans, true},
};

const TSeriesSection* FindSeriesSection(int tag) {
  for (const TSeriesSection& s : kSeriesSections)
    if (s.tag == tag) return &s;
  return nullptr;
}

// The regions of the core's analysis by region, in region order.
std::vector<int> SelectedRegions(int p) {
  std::vector<int> regions;
  for (int r = 1; r <= GetOQNumRegions(p); ++r)
    if (GetOQRegionSelected(p, r)) regions.push_back(r);
  return regions;
}

// ---------------------------------------------------------------------------------------------------
// Writing

struct TWriteCtx {
  TTaggedWriter& w;
  int p;
  int F;      // first year index of the health-system analysis
  int years;  // finalYrIndex
};

void WriteSeries(const TWriteCtx& c, int row, const std::function<double(int t)>& value, bool real) {
  for (int t = c.F; t <= c.years; ++t) {
    const int col = 3 + t - c.F;
    if (real)
      c.w.Grid.SetReal(row, col, value(t));
    else
      c.w.Grid.SetInt(row, col, static_cast<long long>(value(t)));
  }
}

// A top-level section: tag, label in column 1, one row of data from column 3, an empty row.
template <typename Fill>
void WriteTop(TTaggedWriter& w, int tag, const std::string& label, Fill fill) {
  w.BeginBlock(tag);
  w.Grid.SetCell(w.Row, 1, label);
  fill(w.Row + 1);
  w.Row += 2;
  w.EndBlock();
}

// A facility sub-section: tag in column 1, label in column 2, data from column 3, an empty row.
template <typename Fill>
void WriteSub(TTaggedWriter& w, int tag, const std::string& label, Fill fill) {
  w.Grid.SetCell(w.Row, 1, w.Tags.GetTag(tag));
  w.Grid.SetCell(w.Row + 1, 2, label);
  fill(w.Row + 2);
  w.Row += 4;
}

void WriteInts(TTaggedWriter& w, int row, const plat::Array<int32_t>& a) {
  for (int k = a.Low(); k <= a.High(); ++k) w.Grid.SetInt(row, 3 + k - a.Low(), a[k]);
}

void WriteStructTag(TTaggedWriter& w, int tag) {
  w.Grid.SetCell(w.Row, 1, w.Tags.GetTag(tag));
  w.Row += 1;
}

void WriteFacility(const TWriteCtx& c, int n, const std::vector<int>& regions) {
  TTaggedWriter& w = c.w;
  const IS_TFacilityRec& f = ISData(c.p).facilities[n];
  auto one = [&](long long v) { return [&w, v](int row) { w.Grid.SetInt(row, 3, v); }; };
  auto ints = [&](const plat::Array<int32_t>& a) { return [&w, &a](int row) { WriteInts(w, row, a); }; };
  auto series = [&](const plat::Array<int32_t>& a) {
    return [&c, &a](int row) {
      WriteSeries(
          c, row, [&a](int t) { return a[t]; }, false);
    };
  };
  WriteStructTag(w, tagFacility);
  WriteStructTag(w, tagFacilityNumber);
  w.Grid.SetInt(w.Row, 3, n);
  w.Row += 2;
  WriteSub(w, tagFacilityID, "Facility Type ID", one(f.ID));
  WriteSub(w, tagOpCostPerc, "Operating Costs as Percent of Capital Cost", one(f.opCostPerc));
  WriteSub(w, tagOpCostAbsAmnt, "Operating Costs as Absolute Amounts", one(f.opCostAbsAmnt));
  WriteSub(w, tagConstructEquipCost, "Cost of Constructing and Equipping Facilities",
           ints(f.constructEquipCost));
  WriteSub(w, tagRehabCost, "Cost of Constructing and Equipping Facilities", ints(f.rehabCost));
  WriteSub(w, tagNumFacilCountry, "Number of Facilities per Country", one(f.numFacilCountry));
  WriteSub(w, tagNumFacilRegion, "Number of Facilities per Region", [&](int row) {
    for (size_t i = 0; i < regions.size(); ++i) {
      const int r = regions[i];
      w.Grid.SetInt(row, 3 + static_cast<int>(i), f.numFacilRegion[r]);
      w.Grid.SetInt(row + 1, 3 + static_cast<int>(i), static_cast<int8_t>(GetOQRegionID(c.p, r)));
    }
    w.Grid.SetCell(row + 1, 2, kRegionIDs);
  });
  w.Row += 1;  // the id row
  WriteSub(w, tagPopFacilBuilt, kSeriesSections[0].label, series(f.popFacilBuiltPerYr));
  WriteSub(w, tagDesRatCountry, "Desired Facility-Population Ratio, Country", one(f.desFacPopRatCountry));
  WriteSub(w, tagDesRatRegions, "Desired Facility-Population Ratio, Regions", one(f.desFacPopRatRegions));
  WriteSub(w, tagFacilBuiltCountry, kSeriesSections[1].label, series(f.facilBuiltPerYrCountry));
  // The scale-up per region: a row per selected region, its id in column 1 and its name in column 2.
  WriteStructTag(w, tagFacilBuiltRegions);
  for (int r : regions) {
    w.Grid.SetInt(w.Row, 1, static_cast<int8_t>(GetOQRegionID(c.p, r)));
    w.Grid.SetCell(w.Row, 2, GetOQRegionName(c.p, r));
    WriteSeries(
        c, w.Row, [&](int t) { return f.facilBuiltPerYrRegions(r, t); }, false);
    w.Row += 1;
  }
  w.Row += 1;
  WriteSub(w, tagLocationLevel, "Facility Location Level", one(f.locationLevel));
  WriteSub(w, tagNumFacilPerLocLevel, "Number of Facilities per Location Level",
           [&](int row) { w.Grid.SetReal(row, 3, f.numFacilPerLocLevel); });
  WriteSub(w, tagScaleUpDistr, kSeriesSections[2].label, series(f.facilScaleUpDistr));
  WriteSub(w, tagNumFacilExPlans, kSeriesSections[3].label, series(f.numFacilExPlans));
  WriteSub(w, tagScaleUpExPlans, kSeriesSections[4].label, series(f.facilScaleUpExPlans));
  WriteSub(w, tagNumFacilToRehab, "Number of Facilities to Rehabilitate", ints(f.numFacilToRehab));
  WriteStructTag(w, tagRehabSchedule);
  for (int k = 1; k <= IS_NumRehabCategories; ++k) {
    w.Grid.SetCell(w.Row, 2, GetISGrowthTypeName(k));
    WriteSeries(
        c, w.Row, [&](int t) { return f.rehabSchedule(k, t); }, false);
    w.Row += 1;
  }
  w.Row += 1;
  WriteSub(w, tagNumVehicReq, "Number of Vehicles Required per Facility", ints(f.numVehicReq));
  WriteSub(w, tagNumCommReq, "Number of Communication Equipment Required per Facility", ints(f.numCommReq));
  WriteStructTag(w, tagEndFacility);
}

void WriteBlocks(TTaggedWriter& w, int p) {
  const TISData& d = ISData(p);
  const TWriteCtx c{w, p, GetOQFirstYrOXAIndex(p), d.finalYrIndex};
  const int N = GetOQNumFacilityTypes(p);

  const std::vector<std::string>& sources = d.ISEditorSources[1];
  w.BeginBlock(tagSources);
  w.Grid.SetCell(w.Row, 1, "Number of editors");
  w.Grid.SetInt(w.Row + 1, 3, 1);
  w.Grid.SetCell(w.Row + 2, 1, "Source text");
  w.Grid.SetCell(w.Row + 3, 2, "Editor 1");
  w.Grid.SetInt(w.Row + 3, 3, static_cast<long long>(sources.size()));
  for (size_t i = 0; i < sources.size(); ++i) w.Grid.SetCell(w.Row + 4, 3 + static_cast<int>(i), sources[i]);
  w.Row += 5;

  auto one = [&w](long long v) { return [&w, v](int row) { w.Grid.SetInt(row, 3, v); }; };
  auto texts = [&w](const plat::Array<std::string>& a) {
    return [&w, &a](int row) {
      for (int k = 1; k <= IS_NumEquipTypes; ++k) w.Grid.SetCell(row, 2 + k, a[k]);
    };
  };
  // A table by facility type: label, then a row per facility type with its name and the year series.
  auto byFacility = [&](int tag, const char* label, const std::function<double(int n, int t)>& value,
                        bool real) {
    w.BeginBlock(tag);
    w.Grid.SetCell(w.Row, 1, label);
    for (int n = 1; n <= N; ++n) {
      const int row = w.Row + n;
      w.Grid.SetCell(row, 2, GetOQFacilityTypeName(p, n));
      WriteSeries(
          c, row, [&](int t) { return value(n, t); }, real);
    }
    w.Row += N + 1;
    w.EndBlock();
  };

  WriteTop(w, tagFacilityMethod, "Facility Method", one(d.facilityMethod));
  byFacility(
      tagReqNormsCountry, "Number of Facilities Required to Reach Norms, Country",
      [&](int n, int t) { return d.numFacilReqNormsCountry(n, t); }, false);
  WriteTop(w, tagExistPlanType, "Existing Plan Type", one(d.existPlanType));
  WriteTop(w, tagUsingAbsAmnts, "Using Absolute Amounts?",
           [&](int row) { w.Grid.SetCell(row, 3, d.usingAbsAmnts ? "yes" : "no"); });
  WriteTop(w, tagVehicleNames, "Type of Vehicle Equipment", texts(d.vehicleNames));
  for (const TEquipSection& s : kEquipSections) {
    if (s.tag == tagCurrNumComm)
      WriteTop(w, tagCommNames, "Type of Communication Equipment", texts(d.commEquipNames));
    WriteTop(w, s.tag, s.label, [&](int row) { WriteInts(w, row, d.*s.field); });
  }
  for (const TResultSection& s : kResultSections)
    byFacility(
        s.tag, s.label, [&](int n, int t) { return (d.*s.field)(t, n); }, true);

  const std::vector<int> regions = SelectedRegions(p);
  w.BeginBlock(tagFacilities);
  for (int n = 1; n <= N; ++n) WriteFacility(c, n, regions);
  for (int k = 0; k < 2; ++k) {
    WriteStructTag(w, tagEndFacilities);
    w.Row += 1;
  }
}

// ---------------------------------------------------------------------------------------------------
// Reading

// Cells out of their bounds raise the range error, which refuses the file.
long long IntIn(const TTaggedCsvTable& g, int row, int col, long long lo, long long hi) {
  return TaggedCellInt(g, row, col, lo, hi);
}

// The ranges the editors keep the inputs in: numbers of facilities and equipment, costs and yearly
// series from 0 (the year sheets and the equipment sheets up to 9,999,999), percentages to 100.
constexpr long long kSheetMax = 9999999;
int32_t Input(const TTaggedCsvTable& g, int row, int col, long long hi = INT32_MAX) {
  return static_cast<int32_t>(TaggedInputInt(g, row, col, 0, hi));
}

int32_t Int32(const TTaggedCsvTable& g, int row, int col) {
  return static_cast<int32_t>(TaggedCellInt(g, row, col, INT32_MIN, INT32_MAX));
}

double Real(const TTaggedCsvTable& g, int row, int col) {
  return TaggedCellReal(g, row, col);
}

struct TReadCtx {
  const TTaggedCsvTable& g;
  const TTagIdx& tags;
  int p;
  int F;
  int years;
};

enum class TCell { Real, Int };

void ReadSeries(const TReadCtx& c, int row, const std::function<void(int t, double v)>& store, TCell kind) {
  for (int t = c.F; t <= c.years; ++t) {
    const int col = 3 + t - c.F;
    store(t, kind == TCell::Real ? Real(c.g, row, col) : Int32(c.g, row, col));
  }
}

// A year series of a facility type, as its sheet keeps it: facilities to build (or to rehabilitate, or
// planned) in a year, 0..9,999,999 like the sheets' year columns. Where `currentFirst`, the first analysis
// year holds the current number of facilities, which the baseline sheet keeps within the whole-number range.
void ReadYearInputs(const TReadCtx& c, int row, bool currentFirst,
                    const std::function<void(int t, int32_t v)>& store) {
  for (int t = c.F; t <= c.years; ++t)
    store(t, Input(c.g, row, 3 + t - c.F, t == c.F && currentFirst ? INT32_MAX : kSheetMax));
}

// An array of whole numbers the editors keep within 0..hi.
void ReadInts(const TTaggedCsvTable& g, int row, plat::Array<int32_t>& a, long long hi = INT32_MAX) {
  for (int k = a.Low(); k <= a.High(); ++k) a[k] = Input(g, row, 3 + k - a.Low(), hi);
}

int Col1Tag(const TReadCtx& c, int row) {
  int tag = 0;
  return FindTagIdx(tagCount, c.g.GetCell(row, 1), tag, c.tags) ? tag : 0;
}

// The region of the id in the cell; 0 when the core has no region of that id.
int RegionById(const TReadCtx& c, int row, int col) {
  const long long id = IntIn(c.g, row, col, -128, 127);
  return FindOQRegionIndex(c.p, static_cast<uint8_t>(static_cast<int8_t>(id)));
}

// Reads the sub-section of `tag` whose tag row is s into record n.
void ReadFacilityTag(const TReadCtx& c, int n, int tag, int s) {
  IS_TFacilityRec& f = ISData(c.p).facilities[n];
  const TTaggedCsvTable& g = c.g;
  const int v = s + 2;  // the data row
  if (const TSeriesSection* sec = FindSeriesSection(tag)) {
    plat::Array<int32_t>& a = f.*sec->field;
    ReadYearInputs(c, v, sec->currentFirst, [&a](int t, int32_t x) { a[t] = x; });
    return;
  }
  switch (tag) {
    case tagFacilityID:
      f.ID = static_cast<int8_t>(IntIn(g, v, 3, -128, 127));
      break;
    case tagOpCostPerc:
      f.opCostPerc = Input(g, v, 3, 100);
      break;
    case tagOpCostAbsAmnt:
      f.opCostAbsAmnt = Input(g, v, 3);
      break;
    case tagConstructEquipCost:
      ReadInts(g, v, f.constructEquipCost);
      break;
    case tagRehabCost:
      ReadInts(g, v, f.rehabCost);
      break;
    case tagNumFacilCountry:
      f.numFacilCountry = Input(g, v, 3);
      break;
    case tagDesRatCountry:
      f.desFacPopRatCountry = Input(g, v, 3);
      break;
    case tagDesRatRegions:
      f.desFacPopRatRegions = Input(g, v, 3, kSheetMax);
      break;
    case tagLocationLevel:  // 0 for none, else one of the three levels the editor offers
      f.locationLevel = static_cast<uint8_t>(TaggedInputInt(g, v, 3, 0, 3));
      break;
    case tagNumFacilPerLocLevel:
      f.numFacilPerLocLevel = TaggedInputReal(g, v, 3, 0, kSheetMax);
      break;
    case tagNumFacilToRehab:
      ReadInts(g, v, f.numFacilToRehab, kSheetMax);
      break;
    case tagNumVehicReq:
      ReadInts(g, v, f.numVehicReq, kSheetMax);
      break;
    case tagNumCommReq:
      ReadInts(g, v, f.numCommReq, kSheetMax);
      break;
    case tagNumFacilRegion: {
      const std::vector<int> selected = SelectedRegions(c.p);
      if (g.GetCell(v + 1, 2) == kRegionIDs) {
        for (int col = 3; col < g.ColCount() && !g.GetCell(v + 1, col).empty(); ++col) {
          const int r = RegionById(c, v + 1, col);
          const int32_t x = Input(g, v, col);
          if (r > 0) f.numFacilRegion[r] = x;
        }
      } else {
        for (size_t i = 0; i < selected.size(); ++i)
          f.numFacilRegion[selected[i]] = Input(g, v, 3 + static_cast<int>(i));
      }
      break;
    }
    case tagFacilBuiltRegions: {
      const std::vector<int> selected = SelectedRegions(c.p);
      const bool byId = !g.GetCell(s + 1, 1).empty() && Col1Tag(c, s + 1) == 0;
      if (byId) {
        for (int row = s + 1; row < g.RowCount() && !g.GetCell(row, 1).empty() && Col1Tag(c, row) == 0;
             ++row) {
          const int r = RegionById(c, row, 1);
          if (r > 0)
            ReadYearInputs(c, row, true, [&](int t, int32_t x) { f.facilBuiltPerYrRegions(r, t) = x; });
        }
      } else {
        for (size_t i = 0; i < selected.size(); ++i) {
          const int r = selected[i];
          ReadYearInputs(c, s + 1 + static_cast<int>(i), true,
                         [&](int t, int32_t x) { f.facilBuiltPerYrRegions(r, t) = x; });
        }
      }
      break;
    }
    case tagRehabSchedule:
      // The schedule's sheet holds the years after the first; nothing enters the first, which stays 0.
      for (int k = 1; k <= IS_NumRehabCategories; ++k)
        ReadYearInputs(c, s + k, false, [&](int t, int32_t x) { f.rehabSchedule(k, t) = x; });
      break;
    default:
      break;
  }
}

// The facility blocks: from the row after the blocks' tag to the first row holding tag 5. `ended`: the file
// goes on to its last rows, the two rows of tag 5 its writer closes it with. Each facility type once, and
// each of its blocks once: a second copy would put its values over the first's.
int ReadFacilities(const TReadCtx& c, int row, bool& ended, TTaggedListRead& list) {
  const int rows = c.g.RowCount();
  while (row < rows) {
    const int tag = Col1Tag(c, row);
    if (tag == tagEndFacilities) {
      ended = Col1Tag(c, row + 2) == tagEndFacilities;
      return row + 1;
    }
    if (tag != tagFacility) {
      ++row;
      continue;
    }
    const int n = static_cast<int>(IntIn(c.g, row + 2, 3, 1, IS_MaxFacilityTypes));
    list.Entry(c.g, row + 2, 3, n);
    TTaggedBlocksMet blocks;
    // The number is one of the facility type's blocks, given once: with a second it is unclear which type
    // this is.
    if (Col1Tag(c, row + 1) == tagFacilityNumber) blocks.Met(c.tags, tagFacilityNumber, row + 1, 1);
    row += 4;
    while (row < rows) {
      const int sub = Col1Tag(c, row);
      if (sub == tagEndFacility || sub == tagEndFacilities || sub == tagFacility) break;
      if (sub != 0) {
        blocks.Met(c.tags, sub, row, 1);
        ReadFacilityTag(c, n, sub, row);
        if (sub == tagFacilityID) list.ID(n, ISData(c.p).facilities[n].ID);
      }
      ++row;
    }
    if (row < rows && Col1Tag(c, row) == tagEndFacility) ++row;
  }
  return row;
}

// The writer closes every file with tag 5, an empty row, tag 5 again and an empty row: a file that ends
// otherwise was cut short, wherever the cut fell. Checked before the first block is read, so that a cut is
// refused as one, and not for a value its missing rows seem to hold.
void CheckFileEnd(const TTaggedReader& r) {
  const int rows = r.Grid.RowCount();
  auto endAt = [&](int row) {
    int tag = 0;
    return FindTagIdx(tagCount, r.Grid.GetCell(row, 1), tag, r.Tags) && tag == tagEndFacilities;
  };
  if (rows < 4 || !endAt(rows - 4) || !endAt(rows - 2)) TaggedFileEndsAt(rows);
}

void ReadBlock(TTaggedReader& r, int p, int tag, bool& ended, TTaggedListRead& list) {
  TISData& d = ISData(p);
  const TTaggedCsvTable& g = r.Grid;
  const TReadCtx c{g, r.Tags, p, GetOQFirstYrOXAIndex(p), d.finalYrIndex};
  const int v = r.Row + 1;  // the data row of a top-level section
  const int N = GetOQNumFacilityTypes(p);
  if (const TEquipSection* s = FindEquipSection(tag)) {
    ReadInts(g, v, d.*s->field, kSheetMax);
    r.Row += 3;
    return;
  }
  if (const TResultSection* s = FindResultSection(tag)) {
    IS_TResultArray& a = d.*s->field;
    for (int n = 1; n <= N; ++n)
      ReadSeries(
          c, v + n - 1, [&](int t, double x) { a(t, n) = x; }, TCell::Real);
    r.Row += N + 2;
    return;
  }
  switch (tag) {
    case tagSources: {
      const long long editors = IntIn(g, r.Row + 1, 3, 0, 1);
      if (editors == 1) {
        // No more lines than the row has cells: the writer widens the file for them.
        const long long m = IntIn(g, r.Row + 3, 3, 0, std::max(0, g.ColCount() - 3));
        std::vector<std::string> lines;
        for (long long i = 0; i < m; ++i) lines.push_back(g.GetCell(r.Row + 4, 3 + static_cast<int>(i)));
        d.ISEditorSources[1] = std::move(lines);
      }
      r.Row += 5;
      break;
    }
    case tagFacilityMethod:  // the three methods the configuration offers
      d.facilityMethod = static_cast<uint8_t>(TaggedInputInt(g, v, 3, 1, 3));
      r.Row += 3;
      break;
    case tagExistPlanType:
      d.existPlanType = static_cast<uint8_t>(TaggedInputInt(g, v, 3, 1, 2));
      r.Row += 3;
      break;
    case tagUsingAbsAmnts:
      d.usingAbsAmnts = g.GetCell(v, 3) == "yes";
      r.Row += 3;
      break;
    case tagVehicleNames:
    case tagCommNames: {
      plat::Array<std::string>& a = tag == tagVehicleNames ? d.vehicleNames : d.commEquipNames;
      for (int k = 1; k <= IS_NumEquipTypes; ++k) a[k] = g.GetCell(v, 2 + k);
      r.Row += 3;
      break;
    }
    case tagReqNormsCountry:
      for (int n = 1; n <= N; ++n)
        ReadSeries(
            c, v + n - 1, [&](int t, double x) { d.numFacilReqNormsCountry(n, t) = static_cast<int32_t>(x); },
            TCell::Int);
      r.Row += N + 2;
      break;
    case tagFacilities:
      list = TTaggedListRead(r.Tags.GetTag(tagFacilities));
      r.Row = ReadFacilities(c, r.Row, ended, list);
      break;
    default:
      break;
  }
}

}  // namespace

bool ReadISDataFile(int p, const std::string& FileName) {
  TTaggedFileLayout layout;
  layout.TagIndexFile = "ISTagIdx.csv";
  layout.HeaderTag = tagHeader;
  layout.FileTitle = kFileTitle;
  layout.BlockTagCount = tagCount;
  layout.ProgressStep = 1;
  layout.StatusText = GetStr(2758);
  bool ended = false;
  bool checked = false;  // the file's end, before its first block
  TTaggedListRead facilities;
  const bool refused = ReadModuleTaggedFile<IS_EFileInvalid>(
      FileName, layout,
      [&](const TTaggedHeader& h) {
        TISData& d = ISData(p);
        d.fileName = h.FileName;
        d.firstYear = h.FirstYear;
        d.finalYear = h.FinalYear;
        d.finalYrIndex = h.NumYears;
        d.projectionValid = h.ProjectionValid;
      },
      [&](TTaggedReader& r, int tag) {
        if (!checked) CheckFileEnd(r);
        checked = true;
        ReadBlock(r, p, tag, ended, facilities);
      });
  if (TaggedFileRefused(FileName, refused, ended)) return true;
  // Every facility type of the core with its ID from the file (one without would keep the default type's),
  // and none beyond them (the next save would drop it).
  const std::string fault = facilities.Fault(GetOQNumFacilityTypes(p), false);
  if (fault.empty()) return false;
  tagged_detail::ShowFileRefused(FileName, fault);
  return true;
}

void WriteISDataFile(int p, const std::string& FileName) {
  const TISData& d = ISData(p);
  TTaggedFileLayout layout;
  layout.TagIndexFile = "ISTagIdx.csv";
  layout.HeaderTag = tagHeader;
  layout.FileTitle = kFileTitle;
  layout.ColCount = std::max({d.finalYrIndex, 100, static_cast<int>(d.ISEditorSources[1].size())}) + 3;
  layout.StatusText = GetStr(2759);
  TTaggedHeader header;
  header.FileName = FileName;
  header.FirstYear = d.firstYear;
  header.FinalYear = d.finalYear;
  header.NumYears = d.finalYrIndex;
  header.ProjectionValid = d.projectionValid;
  WriteTaggedDataFile(FileName, layout, header, [p](TTaggedWriter& w) { WriteBlocks(w, p); });
}
