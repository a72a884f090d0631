#include "modules/healthsystem/interventioncosting/ic_file.h"

#include <algorithm>
#include <bitset>
#include <cmath>
#include <memory>
#include <vector>

#include "framework/dialogs.h"
#include "framework/language.h"
#include "framework/settings.h"
#include "framework/tagged_csv.h"
#include "framework/tagged_csv_cells.h"
#include "framework/text_routines.h"
#include "modules/healthsystem/interventioncosting/ic_data.h"
#include "modules/healthsystem/interventionlist/iv_data.h"
#include "platform/core/atomic_file.h"
#include "platform/core/paths.h"

namespace {

enum : int {
  tagHeader = 2,
  tagNumInterventions = 3,
  tagOutpatientVisits = 4,
  tagSources = 5,
  tagHospitalBedDays = 6,
  tagDelivChanLevel = 9,
  tagPriceAdjust = 10,
  tagPopInNeed = 11,
  tagCostPerCase = 12,
  tagStaffTime = 13,
  tagCasesCovered = 14,
  tagAddCasesCovered = 15,
  tagDrugSupplyCosts = 16,
  tagAddDrugSupplyCosts = 17,
  tagIngrHeader = 18,
  tagCoverage = 20,
  tagTimesPerDay = 21,
  tagDaysPerCase = 22,
  tagNumber = 23,
  tagPercTreatedBy = 24,
  tagNumOfDays = 25,
  tagMinutes = 26,
  tagEndList = 27,
  tagIngredients = 28,
  tagStaff = 29,
  tagStartItem = 30,
  tagEndItem = 31,
  tagIntervID = 32,
  tagNumIngr = 33,
  tagNumStaff = 34,
  tagDrugsRequired = 35,
  tagNumIngredients = 36,
  tagVisitsPerCase = 37,
  tagUnitCosts = 38,
  tagCount = 38,
};

const char* const kDataTitle = "Intervention Costing Data File";
const char* const kIngrTitle = "Intervention Costing Ingredient Data File";

int MstIDOf(int p, int slot) {
  TIVRecord rec;
  GetIVRec(p, slot, rec);
  return rec.MstID;
}

int SlotOfMstID(int p, long long id) {
  TIVRecord rec;
  GetIVRecByMstID(p, static_cast<int64_t>(id), rec);
  return rec.SlotID;
}

int ColCount(const TICData& d) {
  return std::max({d.finalYrIndex, IC_NumInterventions, static_cast<int>(d.ICEditorSources[1].size())}) + 3;
}

// ---- Data file

TTaggedFileLayout DataLayout() {
  TTaggedFileLayout l;
  l.TagIndexFile = "ICTagIdx.csv";
  l.HeaderTag = tagHeader;
  l.FileTitle = kDataTitle;
  l.BlockTagCount = tagCount;
  l.ProgressStep = 2;
  return l;
}

void WriteCount(TTaggedWriter& w, int tag, int count) {
  w.BeginBlock(tag);
  w.Grid.SetCell(w.Row, 2, "Number of Interventions");
  w.Grid.SetInt(w.Row + 1, 3, count);
  w.Row += 2;
  w.EndBlock();
}

void WriteIDRow(TTaggedWriter& w, int p, int n, const char* label = "Master intervention ID") {
  w.Grid.SetCell(w.Row, 2, label);
  w.Grid.SetInt(w.Row, 3, MstIDOf(p, n));
  w.Row += 1;
}

// Per intervention: the ID row, the rows `fill` writes (it answers how many), an empty row; one more
// empty row after the last block.
template <typename Fill>
void WritePerIntervention(TTaggedWriter& w, int p, int tag, const char* title, Fill fill,
                          const char* idLabel = "Master intervention ID") {
  w.BeginBlock(tag);
  w.Grid.SetCell(w.Row, 1, title);
  w.Row += 1;
  for (int n = 1; n <= IC_NumInterventions; ++n) {
    WriteIDRow(w, p, n, idLabel);
    w.Row += fill(n, w.Row);
    w.Row += 1;
  }
  w.Row += 1;
}

void WriteLevelSeries(TTaggedWriter& w, int p, int tag, const char* title, const IC_TIntervChanYear& a,
                      const char* idLabel = "Master intervention ID") {
  const int years = ICData(p).finalYrIndex;
  WritePerIntervention(
      w, p, tag, title,
      [&](int n, int row) {
        for (int l = 1; l <= IC_NumLevels; ++l) {
          w.Grid.SetCell(row + l - 1, 2, "Level: " + std::to_string(l));
          for (int y = 1; y <= years; ++y) SetTaggedCellReal(w.Grid, row + l - 1, y + 2, a(n, l, y));
        }
        return IC_NumLevels;
      },
      idLabel);
}

void WriteDataBlocks(TTaggedWriter& w, int p) {
  const TICData& d = ICData(p);
  const int years = d.finalYrIndex;
  TTaggedCsvTable& g = w.Grid;
  WriteCount(w, tagNumInterventions, IC_NumInterventions);
  WriteCount(w, tagNumIngredients, IC_NumIngredients);

  const auto& sources = d.ICEditorSources[1];
  w.BeginBlock(tagSources);
  g.SetCell(w.Row, 1, GetStr(1764));
  g.SetCell(w.Row + 1, 2, "Number of editors");
  g.SetInt(w.Row + 2, 3, 1);
  g.SetCell(w.Row + 3, 2, "Editor 1");
  g.SetInt(w.Row + 3, 3, static_cast<long long>(sources.size()));
  for (size_t i = 0; i < sources.size(); ++i) g.SetCell(w.Row + 4, 3 + static_cast<int>(i), sources[i]);
  w.Row += 5;

  WritePerIntervention(
      w, p, tagDelivChanLevel, "Percent of Intervention Delivered at Channel Level", [&](int n, int row) {
        g.SetCell(row, 2, "Current year");
        g.SetCell(row + 1, 2, "Target year");
        for (int l = 1; l <= IC_NumLevels; ++l) {
          SetTaggedCellReal(g, row, l + 2, d.intervRecords[n].percDelivAtChanLevel(1, l));
          SetTaggedCellReal(g, row + 1, l + 2, d.intervRecords[n].percDelivAtChanLevel(2, l));
        }
        return 2;
      });

  w.BeginBlock(tagPriceAdjust);
  g.SetCell(w.Row, 1, "Drug Price Adjustments");
  g.SetCell(w.Row + 1, 2, "Price Adjustments");
  SetTaggedCellReal(g, w.Row + 1, 3, d.drugPriceAdjust[1]);
  SetTaggedCellReal(g, w.Row + 1, 4, d.drugPriceAdjust[2]);
  w.Row += 2;
  w.EndBlock();

  WriteLevelSeries(w, p, tagCasesCovered, "Number of Cases Covered", d.numCasesCovered);
  WritePerIntervention(w, p, tagPopInNeed, "Population in Need", [&](int n, int row) {
    g.SetCell(row, 2, "Population in need");
    for (int y = 1; y <= years; ++y) SetTaggedCellReal(g, row, y + 2, d.intervRecords[n].popInNeed(2, y));
    return 1;
  });
  WritePerIntervention(w, p, tagCostPerCase, "Cost per Case", [&](int n, int row) {
    g.SetCell(row, 2, "Cost per case");
    for (int l = 1; l <= IC_NumLevels; ++l)
      SetTaggedCellReal(g, row, l + 2, d.intervRecords[n].costPerCase(2, l));
    return 1;
  });
  // What the planner enters on the ingredient editor's visits sheet: without it a reopened projection
  // would fall back to the shipped values. Readers that do not know the block pass it over.
  WritePerIntervention(w, p, tagVisitsPerCase, "Visits and Hospital Days per Case", [&](int n, int row) {
    g.SetCell(row, 2, "Outpatient visits per case");
    g.SetInt(row, 3, d.intervRecords[n].visitsPerCase[2]);
    g.SetCell(row + 1, 2, "Hospital days per case");
    g.SetInt(row + 1, 3, d.intervRecords[n].hospDaysPerCase[2]);
    return 2;
  });
  WriteLevelSeries(w, p, tagAddCasesCovered, "Additional Number of Cases Covered", d.addNumCasesCovered);

  w.BeginBlock(tagDrugsRequired);
  g.SetCell(w.Row, 1, "Total Drugs Required");
  w.Row += 1;
  for (int i = 1; i <= IC_NumIngredients; ++i) {
    g.SetCell(w.Row, 2, "Master ingredient ID");
    g.SetInt(w.Row, 3, d.ingredients[i].mstIngrID);
    for (int l = 1; l <= IC_NumLevels; ++l) {
      g.SetCell(w.Row + l, 2, GetDelivChanLevelName(l) + " level by year");
      for (int y = 1; y <= years; ++y) SetTaggedCellReal(g, w.Row + l, y + 2, d.totDrugsReq(i, l, y));
    }
    w.Row += IC_NumLevels + 2;
  }

  WriteLevelSeries(w, p, tagDrugSupplyCosts, "Drug and Supply Costs", d.drugSupplyCosts);
  WriteLevelSeries(w, p, tagAddDrugSupplyCosts, "Additional Drug and Supply Costs", d.addDrugSupplyCosts,
                   "Master Intervention ID");

  // Every staff type the results can hold, the planner's own types included.
  w.BeginBlock(tagStaffTime);
  g.SetCell(w.Row, 1, "Total Staff Time Required");
  for (int s = 1; s <= IC_MaxStaffTypes; ++s) {
    g.SetCell(w.Row + s, 2, "Staff type " + std::to_string(s));
    for (int y = 1; y <= years; ++y) SetTaggedCellReal(g, w.Row + s, y + 2, d.totStaffTimeReq(s, y));
  }
  w.Row += IC_MaxStaffTypes + 1;
  w.EndBlock();

  // Visits and bed days are results too: without them a reopened projection would read as calculated
  // with none.
  WriteLevelSeries(w, p, tagOutpatientVisits, "Outpatient Visits", d.totOutpatientVisits);
  WritePerIntervention(w, p, tagHospitalBedDays, "Hospital Bed Days", [&](int n, int row) {
    g.SetCell(row, 2, "Hospital bed days");
    for (int y = 1; y <= years; ++y) SetTaggedCellReal(g, row, y + 2, d.totHospitalBedDays(n, y));
    return 1;
  });
}

// ---- Values read against the ranges the editors allow
//
// Every number the reader takes is one the writer always writes: an empty or missing cell means the file
// ends early (text 5019 with the cell), and a value outside the range its editor allows refuses the file
// (text 5020 with the cell, the value and the range).

// Rows [0, rows) are in the file.
void NeedRows(const TTaggedCsvTable& g, int rows) {
  if (rows > 0) TaggedRowDue(g, rows - 1);
}

// A block or section the program always writes is not in the file.
[[noreturn]] void MissingSection(int tag) {
  const TTagIdx tags(GetTagIndexFileName("ICTagIdx.csv"));
  throw plat::EInOutError(GetStr(5021) + " " + tags.GetTag(tag) + ".");
}

// The file ends before the closing tag of the list or entry it is in: it was cut short there.
[[noreturn]] void EndsBefore(int tag) {
  const TTagIdx tags(GetTagIndexFileName("ICTagIdx.csv"));
  throw plat::EInOutError(GetStr(5019) + " (" + tags.GetTag(tag) + ")");
}

// No population, price or schedule the editors allow gives a result beyond this.
constexpr double kResultBound = 1e20;

struct TDataReadState {
  int numInterventions = IC_NumInterventions;
  int numIngredients = IC_NumIngredients;
  bool visitsRead = false;
  bool bedDaysRead = false;
  // A value the editors could not have given but the calculation makes again (a result, a derived
  // value): the file is read and its results are calculated again.
  bool recalc = false;
  std::bitset<tagCount + 1> blocks;  // the blocks the file holds
  int block = 0;                     // the block being read
};

// A result of the last calculation: one that no calculation could have given (below 0 where only 0 and
// up can come out, or beyond any size) is kept as it is, and the results are calculated again.
double CellResult(const TTaggedCsvTable& g, int row, int col, bool mayBeNegative, TDataReadState& st) {
  const double v = TaggedCellDue(g, row, col, -HUGE_VAL, HUGE_VAL);
  if (std::fabs(v) > kResultBound || (v < 0 && !mayBeNegative)) st.recalc = true;
  return v;
}

// Blocks of one ID row, `rows` value rows and an empty row, for as many interventions as the file says,
// and one more empty row; `store` receives the slot and the first value row of each intervention the list
// holds. A block that goes on where it should end holds more interventions than the file counts, and an
// intervention given twice would put its values over the first's and leave another's as they were.
template <typename Store>
void ReadPerIntervention(TTaggedReader& r, int p, const TDataReadState& st, int rows, Store store) {
  int row = r.Row + 1;                                           // past the title row
  NeedRows(r.Grid, row + st.numInterventions * (rows + 2) - 1);  // to the last value row
  TTaggedListRead interventions(r.Tags.GetTag(st.block));
  for (int k = 0; k < st.numInterventions; ++k) {
    const long long id = TaggedCellDueInt(r.Grid, row, 3, 0, 255);
    const int slot = SlotOfMstID(p, id);
    if (slot != 0) {
      interventions.Entry(r.Grid, row, 3, static_cast<int>(id));
      store(slot, row + 1);
    }
    row += rows + 2;
  }
  TaggedRowEnds(r.Grid, row, r.Tags.GetTag(st.block));
  r.Row = row + 1;
}

void ReadLevelSeries(TTaggedReader& r, int p, TDataReadState& st, IC_TIntervChanYear& a, bool mayBeNegative) {
  const int years = ICData(p).finalYrIndex;
  ReadPerIntervention(r, p, st, IC_NumLevels, [&](int n, int row) {
    for (int l = 1; l <= IC_NumLevels; ++l)
      for (int y = 1; y <= years; ++y) a(n, l, y) = CellResult(r.Grid, row + l - 1, y + 2, mayBeNegative, st);
  });
}

void ReadDataBlock(TTaggedReader& r, int p, int tag, TDataReadState& st) {
  TICData& d = ICData(p);
  const TTaggedCsvTable& g = r.Grid;
  const int years = d.finalYrIndex;
  if (tag <= tagCount) st.blocks.set(static_cast<size_t>(tag));
  st.block = tag;
  switch (tag) {
    case tagNumInterventions:
      st.numInterventions = static_cast<int>(TaggedCellDueInt(g, r.Row + 1, 3, 0, IC_NumInterventions));
      r.Row += 2;
      NeedRows(g, r.Row);
      break;
    case tagNumIngredients:
      st.numIngredients = static_cast<int>(TaggedCellDueInt(g, r.Row + 1, 3, 0, IC_NumIngredients));
      r.Row += 2;
      NeedRows(g, r.Row);
      break;
    case tagSources: {
      const long long editors = TaggedCellDueInt(g, r.Row + 2, 3, 0, 1);
      int row = r.Row + 3;
      for (int e = 1; e <= editors; ++e) {
        // No more lines than the row has cells: the writer widens the file for them.
        const long long m = TaggedCellDueInt(g, row, 3, 0, std::max(0, g.ColCount() - 3));
        std::vector<std::string> lines;
        for (long long i = 0; i < m; ++i) lines.push_back(g.GetCell(row + 1, 3 + static_cast<int>(i)));
        SetICEditorSources(p, e, lines);
        row += 2;
      }
      r.Row = row;
      NeedRows(g, r.Row);
      break;
    }
    case tagDelivChanLevel:
      ReadPerIntervention(r, p, st, 2, [&](int n, int row) {
        for (int l = 1; l <= IC_NumLevels; ++l) {
          d.intervRecords[n].percDelivAtChanLevel(1, l) = TaggedCellDue(g, row, l + 2, 0, IC_MaxPercDeliv);
          d.intervRecords[n].percDelivAtChanLevel(2, l) =
              TaggedCellDue(g, row + 1, l + 2, 0, IC_MaxPercDeliv);
        }
      });
      break;
    case tagPriceAdjust:
      // Kept for the file only: any number.
      d.drugPriceAdjust[1] = TaggedCellDue(g, r.Row + 1, 3, -HUGE_VAL, HUGE_VAL);
      d.drugPriceAdjust[2] = TaggedCellDue(g, r.Row + 1, 4, -HUGE_VAL, HUGE_VAL);
      r.Row += 2;
      NeedRows(g, r.Row);
      break;
    case tagPopInNeed:
      ReadPerIntervention(r, p, st, 1, [&](int n, int row) {
        for (int y = 1; y <= years; ++y) {
          // The years after the first of interventions 67..72 are the calculation's: a need the editor
          // would not take there is kept and calculated again from the first year.
          const double v = ICNeedFollowsPrevention(n) ? TaggedCellDue(g, row, y + 2, 0, kResultBound)
                                                      : TaggedCellDue(g, row, y + 2, 0, IC_MaxPopInNeed);
          if (v > IC_MaxPopInNeed) st.recalc = true;
          d.intervRecords[n].popInNeed(2, y) = v;
        }
      });
      break;
    case tagCostPerCase:
      ReadPerIntervention(r, p, st, 1, [&](int n, int row) {
        for (int l = 1; l <= IC_NumLevels; ++l) {
          // The editor shows the cost per case its ingredients make, whatever its size; below 0 none is.
          const double v = TaggedCellDue(g, row, l + 2, 0, kResultBound);
          if (v > IC_MaxCostPerCase) st.recalc = true;
          d.intervRecords[n].costPerCase(2, l) = v;
        }
      });
      break;
    case tagVisitsPerCase:
      // Files written before the block was added keep the shipped values.
      ReadPerIntervention(r, p, st, 2, [&](int n, int row) {
        d.intervRecords[n].visitsPerCase[2] =
            static_cast<int32_t>(TaggedCellDueInt(g, row, 3, 0, IC_MaxVisitsPerCase));
        d.intervRecords[n].hospDaysPerCase[2] =
            static_cast<int32_t>(TaggedCellDueInt(g, row + 1, 3, 0, IC_MaxVisitsPerCase));
      });
      break;
    case tagCasesCovered:
      ReadLevelSeries(r, p, st, d.numCasesCovered, false);
      break;
    case tagAddCasesCovered:
      ReadLevelSeries(r, p, st, d.addNumCasesCovered, true);
      break;
    case tagDrugSupplyCosts:
      ReadLevelSeries(r, p, st, d.drugSupplyCosts, false);
      break;
    case tagAddDrugSupplyCosts:
      ReadLevelSeries(r, p, st, d.addDrugSupplyCosts, true);
      break;
    case tagOutpatientVisits:
      ReadLevelSeries(r, p, st, d.totOutpatientVisits, false);
      st.visitsRead = true;
      break;
    case tagHospitalBedDays:
      ReadPerIntervention(r, p, st, 1, [&](int n, int row) {
        for (int y = 1; y <= years; ++y) d.totHospitalBedDays(n, y) = CellResult(g, row, y + 2, false, st);
      });
      st.bedDaysRead = true;
      break;
    case tagDrugsRequired: {
      int row = r.Row + 1;
      NeedRows(g, row + st.numIngredients * (IC_NumLevels + 2) - 1);  // to the last value row
      // Each ingredient once, as the intervention blocks give each intervention once.
      TTaggedListRead ingredients(r.Tags.GetTag(tag));
      for (int k = 0; k < st.numIngredients; ++k) {
        IC_TIngredientRec rec;
        const long long id = TaggedCellDueInt(g, row, 3, 0, 255);
        GetICIngredientRecByMstID(p, id, rec);
        if (rec.ingrID > 0) {
          ingredients.Entry(g, row, 3, static_cast<int>(id));
          for (int l = 1; l <= IC_NumLevels; ++l)
            for (int y = 1; y <= years; ++y)
              d.totDrugsReq(rec.ingrID, l, y) = CellResult(g, row + l, y + 2, false, st);
        }
        row += IC_NumLevels + 2;
      }
      // The next block follows: a further ingredient is one the count leaves out.
      TaggedRowEnds(g, row, r.Tags.GetTag(tag), 1);
      r.Row = row;
      break;
    }
    case tagStaffTime: {
      // A row for each staff type the results can hold (twelve in older files), then the empty row that
      // closes the block (and an older file).
      int s = 1;
      for (; s <= IC_MaxStaffTypes && !g.GetCell(r.Row + s, 2).empty(); ++s)
        for (int y = 1; y <= years; ++y) d.totStaffTimeReq(s, y) = CellResult(g, r.Row + s, y + 2, false, st);
      if (s - 1 != IC_MaxStaffTypes && s - 1 != IC_NumCalcStaffTypes) TaggedFileEndsAt(r.Row + s);
      TaggedRowDue(g, r.Row + s);
      r.Row += s;
      break;
    }
    default:
      break;
  }
}

// A data file holds every block the program writes; the visits and bed days of the results came later
// (a file without both reads as not calculated), but one never comes without the other. Anything less is
// a file that ends early.
void CheckDataBlocks(const TDataReadState& st) {
  for (int tag : {tagNumInterventions, tagNumIngredients, tagSources, tagDelivChanLevel, tagPriceAdjust,
                  tagCasesCovered, tagPopInNeed, tagCostPerCase, tagAddCasesCovered, tagDrugsRequired,
                  tagDrugSupplyCosts, tagAddDrugSupplyCosts, tagStaffTime})
    if (!st.blocks.test(static_cast<size_t>(tag))) MissingSection(tag);
  if (st.visitsRead && !st.bedDaysRead) MissingSection(tagHospitalBedDays);
  if (st.bedDaysRead && !st.visitsRead) MissingSection(tagOutpatientVisits);
}

// ---- Ingredient file

struct TIngrWriter {
  TTaggedCsvTable& g;
  const TTagIdx& tags;
  int row = 2;
  void Tag(int col, int tag) { g.SetCell(row++, col, tags.GetTag(tag)); }
};

template <typename WriteSubs>
void WriteIngrSection(TIngrWriter& w, int p, int sectionTag, int countTag, const char* countLabel,
                      bool ingredients, WriteSubs subs) {
  const TICData& d = ICData(p);
  w.Tag(0, sectionTag);
  // Every intervention, the inactive ones too: what the planner entered for an intervention stays with the
  // projection while it is switched off, and is there again when it is switched on.
  for (int n = 1; n <= IC_NumInterventions; ++n) {
    const IC_TIntervRec& rec = d.intervRecords[n];
    const size_t c = ingredients ? (rec.ingredientList ? rec.ingredientList->size() : 0)
                                 : (rec.staffList ? rec.staffList->size() : 0);
    w.Tag(1, tagStartItem);
    w.Tag(1, tagIntervID);
    w.g.SetInt(w.row++, 3, MstIDOf(p, n));
    w.row += 1;
    w.Tag(1, countTag);
    w.g.SetCell(w.row++, 2, countLabel);
    w.g.SetInt(w.row++, 3, static_cast<long long>(c));
    w.row += 1;
    if (c > 0) subs(rec);
    w.Tag(1, tagEndItem);
  }
  w.Tag(1, tagEndList);
  w.row += 1;
}

void WriteIngredientFile(TIngrWriter& w, int p) {
  const TICData& d = ICData(p);
  w.Tag(0, tagIngrHeader);
  w.g.SetCell(w.row++, 1, "File Title");
  w.g.SetCell(w.row++, 3, kIngrTitle);
  w.row += 1;

  struct TIngrField {
    int tag;
    const char* label;
    bool real;
    double (*get)(const IC_TIngredientsObj&, int level);
  };
  static const TIngrField kIngrFields[] = {
      {tagCoverage, "Coverage by delivery channel level", true,
       [](const IC_TIngredientsObj& o, int l) { return o.coverage(2, l); }},
      {tagTimesPerDay, "Times per day by delivery channel level", false,
       [](const IC_TIngredientsObj& o, int l) { return static_cast<double>(o.timesPerDay(2, l)); }},
      {tagDaysPerCase, "Days per case by delivery channel level", false,
       [](const IC_TIngredientsObj& o, int l) { return static_cast<double>(o.daysPerCase(2, l)); }},
      {tagNumber, "Number by delivery channel level", true,
       [](const IC_TIngredientsObj& o, int l) { return o.number(2, l); }},
  };
  WriteIngrSection(w, p, tagIngredients, tagNumIngr, "Number of ingredients for intervention", true,
                   [&](const IC_TIntervRec& rec) {
                     for (const TIngrField& f : kIngrFields) {
                       w.Tag(1, f.tag);
                       for (const IC_TIngredientsObj& o : *rec.ingredientList) {
                         const int mst = o.ingrID >= 1 && o.ingrID <= IC_NumIngredients
                                             ? d.ingredients[o.ingrID].mstIngrID
                                             : 0;
                         w.g.SetCell(w.row, 2, "Master ingredient ID");
                         w.g.SetInt(w.row++, 3, mst);
                         if (mst <= 0) continue;
                         w.g.SetCell(w.row, 2, f.label);
                         for (int l = 1; l <= IC_NumLevels; ++l) {
                           if (f.real)
                             SetTaggedCellReal(w.g, w.row, l + 2, f.get(o, l));
                           else
                             w.g.SetInt(w.row, l + 2, static_cast<long long>(f.get(o, l)));
                         }
                         w.row += 1;
                       }
                       w.row += 1;
                     }
                   });

  WriteIngrSection(
      w, p, tagStaff, tagNumStaff, "Number of staff types for intervention", false,
      [&](const IC_TIntervRec& rec) {
        const auto& list = *rec.staffList;
        auto put = [&](int tag, const char* label, auto value) {
          w.Tag(1, tag);
          w.g.SetCell(w.row++, 2, label);
          for (size_t k = 0; k < list.size(); ++k) value(w.row, static_cast<int>(k) + 3, list[k]);
          w.row += 2;
        };
        put(tagPercTreatedBy, "Percent treated by for each staff type",
            [&](int row, int col, const IC_TStaffObj& s) { w.g.SetInt(row, col, s.percTreatedBy[2]); });
        put(tagNumOfDays, "Number of days for each staff type",
            [&](int row, int col, const IC_TStaffObj& s) { w.g.SetInt(row, col, s.numOfDays[2]); });
        put(tagMinutes, "Minutes for each staff type",
            [&](int row, int col, const IC_TStaffObj& s) { SetTaggedCellReal(w.g, row, col, s.minutes[2]); });
      });

  // The unit costs in use, which the planner types in the ingredient editor: a row for each entry of the
  // price table with (3) its master ingredient ID and (4) its unit cost, after the count; the list ends
  // with tag 27. Files written before the section was added keep the shipped prices, and readers that do
  // not know its tag pass it over (nothing of it stands in column 0 but the tag).
  w.g.SetCell(w.row, 1, "Unit Costs of Drugs and Supplies");
  w.Tag(0, tagUnitCosts);
  int priced = 0;
  for (int i = 1; i <= IC_NumIngredients; ++i)
    if (d.ingredients[i].mstIngrID > 0) ++priced;
  w.g.SetCell(w.row, 2, "Number of ingredients");
  w.g.SetInt(w.row++, 3, priced);
  for (int i = 1; i <= IC_NumIngredients; ++i) {
    const IC_TIngredientRec& rec = d.ingredients[i];
    if (rec.mstIngrID <= 0) continue;
    w.g.SetCell(w.row, 2, "Master ingredient ID and unit cost");
    w.g.SetInt(w.row, 3, rec.mstIngrID);
    SetTaggedCellReal(w.g, w.row++, 4, rec.unitCost[2]);
  }
  w.Tag(1, tagEndList);
  w.row += 1;
}

// Whole numbers of the ingredient file within 0..IC_MaxPerCaseEntry: older files may hold a fraction, which
// is dropped.
int32_t CellWhole(const TTaggedCsvTable& g, int row, int col) {
  return static_cast<int32_t>(std::trunc(TaggedCellDue(g, row, col, 0, IC_MaxPerCaseEntry)));
}

// A value per case of the ingredient file, within what the ingredient editor allows.
double CellPerCase(const TTaggedCsvTable& g, int row, int col) {
  return TaggedCellDue(g, row, col, 0, IC_MaxPerCaseEntry);
}

struct TIngrReadState {
  int skipped = 0;  // entries that fit no object of the intervention's list
};

// Sub-block `tag` at row T of an intervention that has c objects, read into `slot` (none when 0: the values
// are checked and passed over). An entry beyond the c counted would be left out: the sub-block must end
// after them, as the writer ends it.
void ReadIngrSubBlock(const TTaggedCsvTable& g, const TTagIdx& tags, int p, int slot, int c, int tag, int T,
                      TIngrReadState& st) {
  TICData& d = ICData(p);
  if (tag >= tagCoverage && tag <= tagNumber) {
    std::vector<IC_TIngredientsObj>* list = nullptr;
    if (slot != 0 && d.intervRecords[slot].ingredientList) list = &*d.intervRecords[slot].ingredientList;
    const int objects = list ? static_cast<int>(list->size()) : 0;
    int row = T + 1;
    for (int k = 1; k <= c; ++k) {
      const long long mst = TaggedCellDueInt(g, row++, 3, 0, 255);
      if (mst <= 0) continue;
      const int values = row++;
      // Every entry within the editor's range, the ones skipped below too.
      int32_t whole[IC_NumLevels + 1] = {};
      double real[IC_NumLevels + 1] = {};
      for (int l = 1; l <= IC_NumLevels; ++l) {
        if (tag == tagTimesPerDay || tag == tagDaysPerCase)
          whole[l] = CellWhole(g, values, l + 2);
        else
          real[l] = CellPerCase(g, values, l + 2);
      }
      if (slot == 0) continue;
      // An entry counts only for the object in its place that has the same ingredient.
      IC_TIngredientsObj* obj = k <= objects ? &(*list)[static_cast<size_t>(k - 1)] : nullptr;
      const bool same = obj && obj->ingrID >= 1 && obj->ingrID <= IC_NumIngredients &&
                        d.ingredients[obj->ingrID].mstIngrID == mst;
      if (!same) {
        if (tag == tagCoverage) ++st.skipped;
        continue;
      }
      for (int l = 1; l <= IC_NumLevels; ++l) {
        switch (tag) {
          case tagCoverage:
            obj->coverage(2, l) = real[l];
            break;
          case tagTimesPerDay:
            obj->timesPerDay(2, l) = whole[l];
            break;
          case tagDaysPerCase:
            obj->daysPerCase(2, l) = whole[l];
            break;
          default:
            obj->number(2, l) = real[l];
            break;
        }
      }
    }
    TaggedRowEnds(g, row, tags.GetTag(tag));
  } else if (tag >= tagPercTreatedBy && tag <= tagMinutes) {
    std::vector<IC_TStaffObj>* list = nullptr;
    if (slot != 0 && d.intervRecords[slot].staffList) list = &*d.intervRecords[slot].staffList;
    const int objects = list ? static_cast<int>(list->size()) : 0;
    if (slot != 0 && c > objects && tag == tagPercTreatedBy) st.skipped += c - objects;
    for (int k = 1; k <= c; ++k) {
      const int col = k + 2;
      const int32_t whole = tag == tagMinutes ? 0 : CellWhole(g, T + 2, col);
      const double minutes = tag == tagMinutes ? CellPerCase(g, T + 2, col) : 0.0;
      if (k > objects) continue;
      IC_TStaffObj& s = (*list)[static_cast<size_t>(k - 1)];
      switch (tag) {
        case tagPercTreatedBy:
          s.percTreatedBy[2] = whole;
          break;
        case tagNumOfDays:
          s.numOfDays[2] = whole;
          break;
        default:
          s.minutes[2] = minutes;
          break;
      }
    }
    TaggedRowEnds(g, T + 2, tags.GetTag(tag), c + 3);
    TaggedRowEnds(g, T + 3, tags.GetTag(tag));
  }
}

int TagIn(const TTaggedCsvTable& g, const TTagIdx& tags, int row, int col) {
  int tag = 0;
  return FindTagIdx(tagCount, g.GetCell(row, col), tag, tags) ? tag : 0;
}

// The unit costs from the row after the section's tag (the count); answers the row after the section. Each
// ingredient once: a second price would replace the first. A price of an ingredient the price table does
// not hold has nothing to apply to and is passed over; an ingredient the file does not price keeps the
// shipped one.
int ReadUnitCosts(const TTaggedCsvTable& g, const TTagIdx& tags, int p, int row) {
  const std::string section = tags.GetTag(tagUnitCosts);
  const int count = static_cast<int>(TaggedCellDueInt(g, row++, 3, 0, IC_NumIngredients));
  TTaggedListRead ingredients(section);
  for (int k = 0; k < count; ++k, ++row) {
    const long long mstID = TaggedCellDueInt(g, row, 3, 1, 255);
    ingredients.Entry(g, row, 3, static_cast<int>(mstID));
    const double unitCost = TaggedCellDue(g, row, 4, 0, IC_MaxUnitCost);
    IC_TIngredientRec rec;
    GetICIngredientRecByMstID(p, mstID, rec);
    if (rec.ingrID > 0) SetICIngredientUnitCost(p, 2, rec.ingrID, unitCost);
  }
  // A further price is one the count leaves out, and a file that stops before the end (the empty row after
  // tag 27 included) was cut short.
  TaggedTagDue(g, tags, tagCount, row, 1, tagEndList, section);
  TaggedRowDue(g, row + 1);
  return row + 1;
}

// Sections 28 and 29 from the row after the section's tag; answers the row after the section. A section
// ends with tag 27 and each intervention's block with tag 31: a file that stops before them was cut short,
// and a block that runs into the next one (or into the section's end) would give one intervention the
// ingredients or staff of another.
int ReadIngrSection(const TTaggedCsvTable& g, const TTagIdx& tags, int p, int sectionTag, int row,
                    TIngrReadState& st) {
  const int rows = g.RowCount();
  // Each intervention once, and each of its sub-blocks once: a second copy would put its values over the
  // first's.
  TTaggedListRead interventions(tags.GetTag(sectionTag));
  while (row < rows) {
    const int tag = TagIn(g, tags, row, 1);
    if (tag == tagEndList) {
      // The section's empty row follows (it closes an older file).
      TaggedRowDue(g, row + 1);
      return row + 1;
    }
    if (tag != tagStartItem) {
      ++row;
      continue;
    }
    const long long mstID = TaggedCellDueInt(g, row + 2, 3, 0, 255);
    interventions.Entry(g, row + 2, 3, static_cast<int>(mstID));
    const int slot = SlotOfMstID(p, mstID);
    const int c = static_cast<int>(TaggedCellDueInt(g, row + 6, 3, 0, 100000));
    row += 8;
    if (c == 0) {
      // The block ends at once: an entry before its end is one the count leaves out, whose values would be
      // dropped.
      TaggedTagDue(g, tags, tagCount, row, 1, tagEndItem, tags.GetTag(sectionTag));
      ++row;
      continue;
    }
    bool ended = false;
    TTaggedBlocksMet subBlocks;
    for (; row < rows && !ended; ++row) {
      const int sub = TagIn(g, tags, row, 1);
      if (sub == tagEndItem) {
        ended = true;
        break;
      }
      if (sub == tagStartItem || sub == tagEndList)
        throw plat::EInOutError(GetStr(5330) + " " + tags.GetTag(sectionTag) + " " + TaggedCellName(row, 1));
      if (sub == 0) continue;
      subBlocks.Met(tags, sub, row, 1);
      // An intervention the list does not hold: its sub-blocks are checked and passed over.
      ReadIngrSubBlock(g, tags, p, slot, c, sub, row, st);
    }
    if (!ended) EndsBefore(tagEndItem);
  }
  EndsBefore(tagEndList);
}

// The ingredient file's header block: its tag row, its title's label and value, an empty row.
constexpr int kIngrHeaderRows = 4;

void ReadIngredientFile(const std::string& FileName, int p) {
  GB_TStatusScope status(GetStr(2548));
  const TTagIdx tags(GetTagIndexFileName("ICTagIdx.csv"));
  TTaggedCsvTable g;
  g.LoadFromFile(FileName);
  // Every row the writer writes ends with a line end: a file that ends without one was cut inside its last
  // row, whatever that row seems to hold.
  if (!FileEndsWithLineEnd(FileName)) throw plat::EInOutError(GetStr(5019));
  int row = 0;
  bool titled = false;
  bool ingredients = false, staff = false;
  TIngrReadState st;
  TTaggedBlocksMet sections;
  while (row < g.RowCount()) {
    const int tag = TagIn(g, tags, row, 0);
    if (tag == tagIngrHeader || tag == tagIngredients || tag == tagStaff || tag == tagUnitCosts)
      sections.Met(tags, tag, row);
    ++row;
    if (tag == tagIngrHeader) {
      if (TaggedFileEndsInHeader(g, row - 1, kIngrHeaderRows)) throw plat::EInOutError(GetStr(5019));
      titled = g.GetCell(row + 1, 3) == kIngrTitle;
      if (!titled) throw IC_EFileInvalid(GetStr(1363) + " " + FileName + ".");
    } else if (tag == tagIngredients || tag == tagStaff) {
      if (!titled) throw IC_EFileInvalid(GetStr(1363) + " " + FileName + ".");
      (tag == tagIngredients ? ingredients : staff) = true;
      row = ReadIngrSection(g, tags, p, tag, row, st);
    } else if (tag == tagUnitCosts) {
      if (!titled) throw IC_EFileInvalid(GetStr(1363) + " " + FileName + ".");
      row = ReadUnitCosts(g, tags, p, row);
    }
  }
  if (!titled) {
    if (TaggedFileEndsInHeader(g, -1, kIngrHeaderRows)) throw plat::EInOutError(GetStr(5019));
    throw IC_EFileInvalid(GetStr(1363) + " " + FileName + ".");
  }
  // The program writes both sections, empty ones too.
  if (!ingredients) MissingSection(tagIngredients);
  if (!staff) MissingSection(tagStaff);
  if (st.skipped > 0) GBMessageDlg(GetStr(4341) + " " + FileName + ".", GetStr(1494), GB_mkOk);
}

}  // namespace

std::string ICIngredientFileName(const std::string& DataFileName) {
  const auto slash = DataFileName.find_last_of('/');
  const auto dot = DataFileName.find_last_of('.');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return DataFileName + ".ICI";
  return DataFileName.substr(0, dot) + ".ICI";
}

std::string ICFileText(int p, const std::string& FileName, TICFileKind Kind) {
  const TICData& d = ICData(p);
  const TTagIdx tags(GetTagIndexFileName("ICTagIdx.csv"));
  TTaggedCsvTable grid(GB_TaggedWriteRows, ColCount(d));
  grid.SetCell(0, 0, "Tag");
  grid.SetCell(0, 1, "Description");
  grid.SetCell(0, 2, "Notes");
  grid.SetCell(0, 3, "Data");
  int used = 0;
  if (Kind == TICFileKind::Data) {
    TTaggedWriter w{grid, tags, 2};
    TTaggedHeader header;
    header.FileName = FileName;
    header.FirstYear = d.firstYear;
    header.FinalYear = d.finalYear;
    header.NumYears = d.finalYrIndex;
    header.ProjectionValid = d.projectionValid;
    WriteTaggedHeaderBlock(w, DataLayout(), header);
    WriteDataBlocks(w, p);
    used = w.Row;
  } else {
    TIngrWriter w{grid, tags, 2};
    WriteIngredientFile(w, p);
    used = w.row;
  }
  grid.SetRowCount(std::min(used, grid.RowCount()));
  return grid.ToText();
}

void WriteICFiles(int p, const std::string& DataFileName, const std::string& IngredientFileName) {
  GB_TStatusScope status(GetStr(2549));
  const std::string dataText = ICFileText(p, DataFileName, TICFileKind::Data);
  const std::string ingrText = ICFileText(p, IngredientFileName, TICFileKind::Ingredients);
  plat::AtomicFile data(DataFileName);
  plat::AtomicFile ingr(IngredientFileName);
  data.Write(dataText);
  ingr.Write(ingrText);
  data.Prepare();
  ingr.Prepare();
  data.Commit();
  ingr.Commit();
  SetStatusBarProgress(0);
}

bool ReadICDataFile(int p, const std::string& FileName, TICFileKind Kind) {
  try {
    if (Kind == TICFileKind::Ingredients) {
      ReadIngredientFile(FileName, p);
      return false;
    }
    TTaggedFileLayout layout = DataLayout();
    layout.StatusText = GetStr(2548);
    TTaggedHeader header;
    bool applied = false;
    TDataReadState st;
    auto apply = [&](const TTaggedHeader& h) {
      TICData& d = ICData(p);
      d.firstYear = h.FirstYear;
      d.finalYear = h.FinalYear;
      d.finalYrIndex = h.NumYears;
      d.fileNames[1] = FileName;
      d.projectionValid = h.ProjectionValid;
      applied = true;
    };
    const bool read =
        ReadTaggedDataFile<IC_EFileInvalid>(FileName, layout, header, [&](TTaggedReader& r, int tag) {
          if (r.HeaderRead && !applied) apply(r.Header);
          ReadDataBlock(r, p, tag, st);
        });
    if (!read) return true;
    CheckDataBlocks(st);
    if (!applied) apply(header);
    // A file without the visits and bed days holds only part of the results, and one with a value only a
    // calculation makes, beyond what it could have made, holds results not to be shown: both are
    // calculated again.
    if (!st.visitsRead || !st.bedDaysRead || st.recalc) ICData(p).projectionValid = false;
    return false;
  } catch (const IC_EFileInvalid& e) {
    GBMessageDlg(e.Message(), GetStr(1360), GB_mkOk);
    return true;
  } catch (const std::exception& e) {
    // Any other fault of the file: refused like a file of another kind, naming the cause.
    GBMessageDlg(GetStr(1363) + " " + FileName + ".\n" + e.what(), GetStr(1360), GB_mkOk);
    return true;
  }
}
