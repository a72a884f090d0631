#include "modules/healthsystem/core/oq_file.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "framework/dialogs.h"
#include "framework/language.h"
#include "framework/tag_index.h"
#include "framework/tagged_csv.h"
#include "framework/tagged_csv_cells.h"
#include "framework/text_routines.h"
#include "modules/healthsystem/core/oq_data.h"
#include "modules/healthsystem/core/oq_links.h"
#include "modules/healthsystem/interventionlist/iv_data.h"
#include "platform/core/errors.h"
#include "platform/core/number_text.h"
#include "platform/core/paths.h"

namespace {

enum : int {
  tagHeader = 1,
  tagSources = 2,
  tagAnalysisByCountry = 3,
  tagFirstYrOXAIndex = 4,
  tagFinalYrCostingIndex = 5,
  tagFinalYrHealthSysIndex = 6,
  tagAvgHouseholdSize = 7,
  tagUsingDefStaff = 8,
  tagUsingDefFacil = 9,
  tagEndList = 10,
  tagEndItem = 11,
  tagStartItem = 12,
  tagInterventions = 13,
  tagRegionPerc = 14,
  tagRegionalPop = 15,
  tagFacilityID = 16,
  tagFacilityName = 17,
  tagStaffID = 18,
  tagStaffName = 19,
  tagRegionID = 20,
  tagRegionName = 21,
  tagFacilityList = 22,
  tagStaffList = 23,
  tagRegionList = 24,
  tagIntervArea = 25,
  tagNumRegions = 26,
  tagNumStaff = 27,
  tagNumFacil = 28,
  tagFacilityItem = 29,
  tagStaffItem = 30,
  tagRegionItem = 31,
  tagIntervItem = 32,
  tagEnteredConfig = 33,
  tagProgramArea = 34,
  tagNumDistricts = 35,
  tagRegionSelected = 36,
  tagCount = 37,
};

const char* const kFileTitle = "Zelkova Health Model (OXA) Data File";

TTaggedFileLayout Layout(int p) {
  TTaggedFileLayout l;
  l.TagIndexFile = "OQTagIdx.csv";
  l.HeaderTag = tagHeader;
  l.FileTitle = kFileTitle;
  std::vector<std::string> sources;
  if (p > 0) GetOQISEditorSources(p, 1, sources);
  // Years from column 3, and the source notes one line a cell from column 3.
  l.ColCount = std::max<int>(p > 0 ? GetOQFinalYrIndex(p) : 0, static_cast<int>(sources.size())) + 3;
  l.BlockTagCount = tagCount;
  l.ProgressStep = 2;
  return l;
}

// ---------------------------------------------------------------------------------------------------
// Writing

void WriteSimple(TTaggedWriter& w, int tag, const std::string& label, long long value,
                 const std::string& note = {}) {
  w.BeginBlock(tag);
  w.Grid.SetCell(w.Row, 1, label);
  if (!note.empty()) w.Grid.SetCell(w.Row + 1, 2, note);
  w.Grid.SetInt(w.Row + 1, 3, value);
  w.Row += 2;
  w.EndBlock();
}

void WriteYesNo(TTaggedWriter& w, int tag, const std::string& label, bool value) {
  WriteSimple(w, tag, label, value ? 1 : 0, value ? "yes" : "no");
}

// Writes the tag in column 1 of the current row and moves on.
void WriteStructTag(TTaggedWriter& w, int tag) {
  w.Grid.SetCell(w.Row, 1, w.Tags.GetTag(tag));
  w.Row += 1;
}

void BeginItem(TTaggedWriter& w, int labelTag, long long number) {
  WriteStructTag(w, tagStartItem);
  WriteStructTag(w, labelTag);
  w.Grid.SetInt(w.Row, 3, number);
  w.Row += 2;
}

// An attribute: its tag, its label in column 2 on the next row, the value row filled by `fill`, an empty
// row.
template <typename Fill>
void WriteAttr(TTaggedWriter& w, int tag, const std::string& label, Fill fill) {
  WriteStructTag(w, tag);
  w.Grid.SetCell(w.Row, 2, label);
  fill(w.Row + 1);
  w.Row += 3;
}

void WriteIntAttr(TTaggedWriter& w, int tag, const std::string& label, long long value) {
  WriteAttr(w, tag, label, [&](int row) { w.Grid.SetInt(row, 3, value); });
}

void WriteTextAttr(TTaggedWriter& w, int tag, const std::string& label, const std::string& value) {
  WriteAttr(w, tag, label, [&](int row) { w.Grid.SetCell(row, 3, value); });
}

void EndList(TTaggedWriter& w) {
  WriteStructTag(w, tagEndList);
  w.EndBlock();
}

void WriteBlocks(TTaggedWriter& w, int p) {
  const int years = GetOQFinalYrIndex(p);
  WriteSimple(w, tagFirstYrOXAIndex, "OXA First Year Index", GetOQFirstYrOXAIndex(p));
  WriteSimple(w, tagFinalYrCostingIndex, "Costing Final Year Index", GetOQFinalYrCostingIndex(p));
  WriteSimple(w, tagFinalYrHealthSysIndex, "Health Systems Final Year Index", GetOQFinalYrHealthSysIndex(p));
  WriteSimple(w, tagNumRegions, "Number of Regions", GetOQNumRegions(p));

  // Editor sources: one editor, its line count and its lines.
  std::vector<std::string> sources;
  GetOQISEditorSources(p, 1, sources);
  w.BeginBlock(tagSources);
  w.Grid.SetCell(w.Row, 1, "Number of editors");
  w.Grid.SetInt(w.Row + 1, 3, 1);
  w.Grid.SetCell(w.Row + 2, 1, "Source text");
  w.Grid.SetCell(w.Row + 3, 2, "Editor 1");
  w.Grid.SetInt(w.Row + 3, 3, static_cast<long long>(sources.size()));
  for (size_t i = 0; i < sources.size(); ++i) w.Grid.SetCell(w.Row + 4, 3 + static_cast<int>(i), sources[i]);
  w.Row += 5;

  WriteSimple(w, tagNumStaff, "Number of Staff Types", GetOQNumMedStaffTypes(p));
  WriteSimple(w, tagNumFacil, "Number of Facility Types", GetOQNumFacilityTypes(p));
  WriteSimple(w, tagAnalysisByCountry, "Analysis by Country?", GetOQAnalysisByCountry(p) ? 1 : 0);

  w.BeginBlock(tagAvgHouseholdSize);
  w.Grid.SetCell(w.Row, 1, "Average Household Size");
  for (int t = 1; t <= years; ++t) SetTaggedCellReal(w.Grid, w.Row + 1, t + 2, GetOQAvgHouseholdSize(p, t));
  w.Row += 2;
  w.EndBlock();

  WriteSimple(w, tagProgramArea, "Program area the user is currently filtering interventions by",
              GetOQProgramArea(p),
              GetOQProgramAreaName(std::clamp<int>(GetOQProgramArea(p), 1, OQ_NumProgramAreas)));
  WriteYesNo(w, tagUsingDefStaff, "Using Default Staff Types?", GetOQUsingDefMedStaffTypes(p));
  WriteYesNo(w, tagUsingDefFacil, "Using Default Facility Types?", GetOQUsingDefaultFacilTypes(p));

  w.BeginBlock(tagFacilityList);
  for (int n = 1; n <= GetOQNumFacilityTypes(p); ++n) {
    BeginItem(w, tagFacilityItem, n);
    WriteIntAttr(w, tagFacilityID, "Facility Type ID", OQData(p).facilities[n].ID);
    WriteTextAttr(w, tagFacilityName, "Facility Type Name", GetOQFacilityTypeName(p, n));
    WriteStructTag(w, tagEndItem);
  }
  EndList(w);

  w.BeginBlock(tagRegionList);
  for (int n = 1; n <= GetOQNumRegions(p); ++n) {
    BeginItem(w, tagRegionItem, n);
    WriteIntAttr(w, tagRegionID, "Region ID", OQData(p).regions[n].ID);
    WriteTextAttr(w, tagRegionName, "Region Name", GetOQRegionName(p, n));
    WriteAttr(w, tagRegionPerc, "Percent of population at first and final year", [&](int row) {
      // Each share as it is held, so that the sum read back is the sum saved.
      SetTaggedCellReal(w.Grid, row, 3, GetOQRegionPopPerc(p, n, 1));
      SetTaggedCellReal(w.Grid, row, 4, GetOQRegionPopPerc(p, n, 2));
    });
    WriteAttr(w, tagRegionalPop, "Regional Population", [&](int row) {
      for (int t = 1; t <= years; ++t) w.Grid.SetInt(row, t + 2, GetOQRegionalPopulation(p, n, t));
    });
    WriteIntAttr(w, tagNumDistricts, "Number of Districts", GetOQNumDistricts(p, n));
    WriteAttr(w, tagRegionSelected, "Was the regional selected for inclusion in the analysis by region?",
              [&](int row) {
                const bool on = GetOQRegionSelected(p, n);
                w.Grid.SetCell(row, 2, on ? "yes" : "no");
                w.Grid.SetInt(row, 3, on ? 1 : 0);
              });
    WriteStructTag(w, tagEndItem);
  }
  EndList(w);

  w.BeginBlock(tagStaffList);
  for (int n = 1; n <= GetOQNumMedStaffTypes(p); ++n) {
    BeginItem(w, tagStaffItem, n);
    WriteIntAttr(w, tagStaffID, "Staff Type ID", OQData(p).medStaff[n].ID);
    WriteTextAttr(w, tagStaffName, "Staff Type Name", GetOQMedStaffTypeName(p, n));
    WriteStructTag(w, tagEndItem);
  }
  EndList(w);

  w.BeginBlock(tagInterventions);
  if (IVDataExists(p)) {
    for (int s = 1; s <= OQ_NumInterventions; ++s) {
      if (!GetIVActive(p, s)) continue;
      TIVRecord rec;
      GetIVRec(p, s, rec);
      BeginItem(w, tagIntervItem, plat::CheckRange(rec.MstID, 0, 255));
      WriteIntAttr(w, tagIntervArea, "Intervention Program Area", GetOQIntervProgArea(p, s));
      WriteStructTag(w, tagEndItem);
    }
  }
  EndList(w);

  WriteYesNo(w, tagEnteredConfig, "Entered OXA Configuration?", GetOQEnteredOXAConfig(p));
}

// ---------------------------------------------------------------------------------------------------
// Reading

// A cell out of its bounds raises the range error, which refuses the file.
long long CellInt(const TTaggedCsvTable& g, int row, int col, long long lo, long long hi) {
  return TaggedCellInt(g, row, col, lo, hi);
}

// The ID of a facility type, region or staff type in use. The defaults number theirs from 1 and the list
// editor gives an added entry the smallest positive ID no other entry carries, so an ID never passes the
// most entries the list can hold; it may pass the list's length, though, once an entry before the last is
// deleted (IDs 1, 2 and 4 after the third of four regions went). -1 marks a free entry and 0 none, which the
// finds would take for this one.
uint8_t ListID(const TTaggedCsvTable& g, int row, int maxItems) {
  return static_cast<uint8_t>(TaggedInputInt(g, row, 3, 1, maxItems));
}

// A region's share of the population, as its sheet takes it.
double RegionShare(const TTaggedCsvTable& g, int row, int col) {
  return TaggedInputReal(g, row, col, 0, 100);
}

// The average household size as its sheet takes it (0 .. 100); the costing fills the years between the two
// entered ones on the straight line between them.
constexpr double kMaxHouseholdSize = 100;

int TagOf(const TTaggedReader& r, int row) {
  int tag = 0;
  return FindTagIdx(tagCount, r.Grid.GetCell(row, 1), tag, r.Tags) ? tag : 0;
}

enum TListKind { lkInterventions, lkStaff, lkFacilities, lkRegions };

int ListTag(TListKind kind) {
  switch (kind) {
    case lkStaff:
      return tagStaffList;
    case lkFacilities:
      return tagFacilityList;
    case lkRegions:
      return tagRegionList;
    default:
      return tagInterventions;
  }
}

// What the file gave of each list: its entries (an intervention's is its master ID) and, but for the
// interventions, the ID of each.
using TListsRead = std::array<TTaggedListRead, lkRegions + 1>;

TListsRead ListsRead(const TTagIdx& tags) {
  TListsRead lists;
  for (TListKind kind : {lkInterventions, lkStaff, lkFacilities, lkRegions})
    lists[kind] = TTaggedListRead(tags.GetTag(ListTag(kind)));
  return lists;
}

void ReadAttribute(TTaggedReader& r, int p, TListKind kind, long long item, int tag, int A,
                   TListsRead& lists) {
  const TTaggedCsvTable& g = r.Grid;
  const int v = A + 2;
  const int years = GetOQFinalYrIndex(p);
  TTaggedListRead& list = lists[kind];
  switch (kind) {
    case lkInterventions:
      if (tag == tagIntervArea && item > 0)
        SetOQIntervProgArea(p, static_cast<int>(item),
                            static_cast<uint8_t>(CellInt(g, v, 3, 1, OQ_NumProgramAreas)));
      break;
    case lkStaff:
      if (tag == tagStaffID) {
        SetOQMedStaffID(p, static_cast<int>(item), ListID(g, v, OQ_MaxMedStaffTypes));
        list.ID(static_cast<int>(item), GetOQMedStaffID(p, static_cast<int>(item)));
      }
      if (tag == tagStaffName) SetOQMedStaffTypeName(p, static_cast<int>(item), g.GetCell(v, 3));
      break;
    case lkFacilities:
      if (tag == tagFacilityID) {
        SetOQFacilityID(p, static_cast<int>(item), ListID(g, v, OQ_MaxFacilityTypes));
        list.ID(static_cast<int>(item), GetOQFacilityID(p, static_cast<int>(item)));
      }
      if (tag == tagFacilityName) SetOQFacilityTypeName(p, static_cast<int>(item), g.GetCell(v, 3));
      break;
    case lkRegions: {
      const int n = static_cast<int>(item);
      switch (tag) {
        case tagRegionPerc:
          SetOQRegionPopPerc(p, n, 1, RegionShare(g, v, 3));
          SetOQRegionPopPerc(p, n, 2, RegionShare(g, v, 4));
          break;
        case tagRegionalPop:
          for (int t = 1; t <= years; ++t)
            SetOQRegionalPopulation(p, n, t,
                                    static_cast<int32_t>(CellInt(g, v, t + 2, INT32_MIN, INT32_MAX)));
          break;
        case tagRegionID:
          SetOQRegionID(p, n, ListID(g, v, OQ_MaxRegions));
          list.ID(n, GetOQRegionID(p, n));
          break;
        case tagRegionName:
          SetOQRegionName(p, n, g.GetCell(v, 3));
          break;
        case tagNumDistricts:
          SetOQNumDistricts(p, n, static_cast<int32_t>(CellInt(g, v, 3, 0, INT32_MAX)));
          break;
        case tagRegionSelected:
          SetOQRegionSelected(p, n, CellInt(g, v, 3, 0, 1) != 0);
          break;
        default:
          break;
      }
      break;
    }
  }
}

// The writer ends every entry of a list (tag 11) before the next begins and the list (tag 10) before the
// next block: an entry or list that runs on would give one entry's fields to another.
[[noreturn]] void ListDoesNotEnd(const TTaggedReader& r, TListKind kind, int row) {
  throw plat::EInOutError(GetStr(5330) + " " + r.Tags.GetTag(ListTag(kind)) + " " + TaggedCellName(row, 1));
}

// The next row of a list, which must not be past the file's end nor start a block.
int NextListRow(TTaggedReader& r, TListKind kind) {
  const int row = r.Row;
  if (row >= r.Grid.RowCount()) TaggedFileEndsAt(row);
  int block = 0;
  if (FindTagIdx(tagCount, r.Grid.GetCell(row, 0), block, r.Tags)) ListDoesNotEnd(r, kind, row);
  r.Row += 1;
  return TagOf(r, row);
}

void ReadListSection(TTaggedReader& r, int p, TListKind kind, TListsRead& lists) {
  const int maxItem = kind == lkStaff        ? OQ_MaxMedStaffTypes
                      : kind == lkFacilities ? OQ_MaxFacilityTypes
                                             : OQ_MaxRegions;
  for (;;) {
    const int M = r.Row;
    const int tag = NextListRow(r, kind);
    if (tag == tagEndList) return;
    if (tag != tagStartItem) continue;
    long long item = 0;
    if (kind == lkInterventions) {
      const long long mstID = CellInt(r.Grid, M + 2, 3, 0, 255);
      // Each entry once: a second one would put its fields over the first's.
      lists[kind].Entry(r.Grid, M + 2, 3, static_cast<int>(mstID));
      // Without an intervention list no intervention can be found: its attributes are passed over.
      if (IVDataExists(p)) {
        TIVRecord rec;
        GetIVRecByMstID(p, mstID, rec);
        item = rec.SlotID;
      }
    } else {
      item = CellInt(r.Grid, M + 2, 3, 1, maxItem);
      lists[kind].Entry(r.Grid, M + 2, 3, static_cast<int>(item));
    }
    r.Row = M + 4;
    TTaggedBlocksMet attributes;  // each once in an entry, as the writer writes them
    for (;;) {
      const int A = r.Row;
      const int attr = NextListRow(r, kind);
      if (attr == tagEndItem) break;
      if (attr == tagStartItem || attr == tagEndList) ListDoesNotEnd(r, kind, A);
      if (attr == 0) continue;
      attributes.Met(r.Tags, attr, A, 1);
      ReadAttribute(r, p, kind, item, attr, A, lists);
    }
  }
}

// The writer closes every file with block 33 (its tag, label, value and empty row): a file that ends
// otherwise was cut short, wherever the cut fell. Checked before the first block is read, so that a cut is
// refused as one, and not for a value its missing rows seem to hold.
void CheckFileEnd(const TTaggedReader& r) {
  const int rows = r.Grid.RowCount();
  int tag = 0;
  if (rows < 4 || !FindTagIdx(tagCount, r.Grid.GetCell(rows - 4, 0), tag, r.Tags) || tag != tagEnteredConfig)
    TaggedFileEndsAt(rows);
}

// `ended`: the file was read to its last block (33, written last of all), value and closing row, so
// that a file cut short is not taken for a whole one.
void ReadBlock(TTaggedReader& r, int p, int tag, bool& ended, TListsRead& lists) {
  const TTaggedCsvTable& g = r.Grid;
  const int v = r.Row + 1;  // the value row of a simple block
  const int years = GetOQFinalYrIndex(p);
  auto index = [&](int row) { return static_cast<uint8_t>(CellInt(g, row, 3, 1, std::max(years, 1))); };
  auto simple = [&r] { r.Row += 3; };
  switch (tag) {
    case tagSources: {
      const long long editors = CellInt(g, r.Row + 1, 3, 0, 1);
      for (int e = 1; e <= editors; ++e) {
        // No more lines than the row has cells: the writer widens the file for them.
        const long long n = CellInt(g, r.Row + 3, 3, 0, std::max(0, g.ColCount() - 3));
        std::vector<std::string> lines;
        for (long long i = 0; i < n; ++i) lines.push_back(g.GetCell(r.Row + 4, 3 + static_cast<int>(i)));
        SetOQISEditorSources(p, e, lines);
      }
      r.Row += 5;
      break;
    }
    case tagAnalysisByCountry:
      SetOQAnalysisByCountry(p, CellInt(g, v, 3, 0, 1) != 0);
      simple();
      break;
    case tagFirstYrOXAIndex:
      SetOQFirstYrOXAIndex(p, index(v));
      simple();
      break;
    case tagFinalYrCostingIndex:
      SetOQFinalYrCostingIndex(p, index(v));
      simple();
      break;
    case tagFinalYrHealthSysIndex:
      SetOQFinalYrHealthSysIndex(p, index(v));
      simple();
      break;
    case tagAvgHouseholdSize:
      for (int t = 1; t <= years; ++t)
        SetOQAvgHouseholdSize(p, t, TaggedInputReal(g, v, t + 2, 0, kMaxHouseholdSize));
      simple();
      break;
    case tagUsingDefStaff:
      SetOQUsingDefMedStaffTypes(p, CellInt(g, v, 3, 0, 1) != 0);
      simple();
      break;
    case tagUsingDefFacil:
      SetOQUsingDefaultFacilTypes(p, CellInt(g, v, 3, 0, 1) != 0);
      simple();
      break;
    case tagNumRegions:
      SetOQNumRegions(p, static_cast<uint8_t>(CellInt(g, v, 3, 0, OQ_MaxRegions)));
      simple();
      break;
    case tagNumStaff:
      SetOQNumMedStaffTypes(p, static_cast<uint8_t>(CellInt(g, v, 3, 0, OQ_MaxMedStaffTypes)));
      simple();
      break;
    case tagNumFacil:
      SetOQNumFacilityTypes(p, static_cast<uint8_t>(CellInt(g, v, 3, 0, OQ_MaxFacilityTypes)));
      simple();
      break;
    case tagEnteredConfig:
      SetOQEnteredOXAConfig(p, TaggedCellDueInt(g, v, 3, 0, 1) != 0);
      TaggedRowDue(g, v + 1);
      ended = true;
      simple();
      break;
    case tagProgramArea:
      SetOQProgramArea(p, static_cast<uint8_t>(CellInt(g, v, 3, 1, OQ_NumProgramAreas)));
      simple();
      break;
    case tagInterventions:
      ReadListSection(r, p, lkInterventions, lists);
      break;
    case tagStaffList:
      ReadListSection(r, p, lkStaff, lists);
      break;
    case tagFacilityList:
      ReadListSection(r, p, lkFacilities, lists);
      break;
    case tagRegionList:
      ReadListSection(r, p, lkRegions, lists);
      break;
    default:
      break;
  }
}

// What the file gives of the entries in use (within each list's count), checked together once it is read:
// every entry in use has its ID from the file (an entry without one keeps a free entry's ID or a default
// type's, which another entry may carry), no two carry the same ID (the finds by ID would take the one for
// the other: a staff type's costs for another's), no entry lies beyond its list's count (the next save would
// drop it), and the regions' shares add up to 100 as the configuration editor requires. Answers the cause
// of the first fault, or empty.
std::string EntriesInUseFault(int p, const TListsRead& lists, const TTagIdx& tags) {
  const struct {
    TListKind kind;
    int count;
  } inUse[] = {{lkFacilities, GetOQNumFacilityTypes(p)},
               {lkRegions, GetOQNumRegions(p)},
               {lkStaff, GetOQNumMedStaffTypes(p)}};
  for (const auto& l : inUse) {
    const std::string fault = lists[l.kind].Fault(l.count);
    if (!fault.empty()) return fault;
  }
  // The sums as the configuration editor shows a share, to two decimals.
  if (!OQRegionSharesAddUp(p))
    return GetStr(5361) + " " + tags.GetTag(tagRegionList) + " = " +
           plat::FormatFixed(GetOQRegionPopPercSum(p, 1), 0, 2) + ", " +
           plat::FormatFixed(GetOQRegionPopPercSum(p, 2), 0, 2);
  return {};
}

void ApplyHeader(int p, const TTaggedHeader& h) {
  TOQData& d = OQData(p);
  d.fileName = h.FileName;
  d.firstYear = h.FirstYear;
  d.finalYear = h.FinalYear;
  d.finalYrIndex = h.NumYears;
  d.projectionValid = h.ProjectionValid;
}

}  // namespace

bool ReadOQDataFile(int p, const std::string& FileName) {
  TTaggedFileLayout layout = Layout(0);
  layout.StatusText = GetStr(3330);
  bool ended = false;
  TListsRead lists;
  bool named = false;  // the lists know their tags
  const bool refused = ReadModuleTaggedFile<OQ_EFileInvalid>(
      FileName, layout, [&](const TTaggedHeader& h) { ApplyHeader(p, h); },
      [&](TTaggedReader& r, int tag) {
        if (!named) {
          CheckFileEnd(r);
          lists = ListsRead(r.Tags);
        }
        named = true;
        ReadBlock(r, p, tag, ended, lists);
      });
  if (TaggedFileRefused(FileName, refused, ended)) return true;
  const std::string fault = EntriesInUseFault(p, lists, TTagIdx(GetTagIndexFileName(layout.TagIndexFile)));
  if (fault.empty()) return false;
  tagged_detail::ShowFileRefused(FileName, fault);
  return true;
}

void WriteOQDataFile(int p, const std::string& FileName) {
  TTaggedFileLayout layout = Layout(p);
  layout.StatusText = GetStr(2970);
  TTaggedHeader header;
  header.FileName = FileName;
  header.FirstYear = GetOQFirstYear(p);
  header.FinalYear = GetOQFinalYear(p);
  header.NumYears = GetOQFinalYrIndex(p);
  header.ProjectionValid = GetOQProjectionValid(p);
  WriteTaggedDataFile(FileName, layout, header, [p](TTaggedWriter& w) { WriteBlocks(w, p); });
}
