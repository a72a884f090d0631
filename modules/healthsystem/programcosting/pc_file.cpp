#include "modules/healthsystem/programcosting/pc_file.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>

#include "framework/dialogs.h"
#include "framework/language.h"
#include "framework/tagged_csv.h"
#include "framework/tagged_csv_cells.h"
#include "framework/text_routines.h"
#include "modules/healthsystem/core/oq_data.h"
#include "modules/healthsystem/programcosting/pc_data.h"
#include "platform/core/paths.h"

namespace {

enum : int {
  tagHeader = 1,
  tagDetailCosting = 3,
  tagTraining = 14,
  tagTrainingName = 15,
  tagStaffToTrain = 16,
  tagTrainingParams = 17,
  tagProgramArea = 18,
  tagLastRow = 21,
  tagNumTrainingTypes = 22,
  tagNumCurricTypes = 23,
  tagCurricName = 24,
  tagCurricParams = 25,
  tagCount = 25,
};

const char* const kFileTitle = "Program Costing Data File";

struct TYears {
  int f = 0;
  int l = 0;
};

TYears Years(int p) {
  return {GetOQFirstYrOXAIndex(p), GetOQFinalYrCostingIndex(p)};
}

TTaggedFileLayout Layout(int p) {
  TTaggedFileLayout l;
  l.TagIndexFile = "PCTagIdx.csv";
  l.HeaderTag = tagHeader;
  l.FileTitle = kFileTitle;
  const TYears y = p > 0 ? Years(p) : TYears{};
  l.ColCount = PCFileColCount(y.f, y.l);
  l.BlockTagCount = tagCount;
  l.ProgressStep = 4;
  return l;
}

// ---------------------------------------------------------------------------------------------------
// Writing

void Label(TTaggedWriter& w, int tag) {
  w.Grid.SetCell(w.Row, 1, w.Tags.GetTag(tag));
  w.Row += 1;
}

template <typename Value>
void YearRow(TTaggedWriter& w, const TYears& y, Value value) {
  for (int s = y.f; s <= y.l; ++s) w.Grid.SetReal(w.Row, 3 + s - y.f, value(s));
  w.Row += 1;
}

void WriteBlocks(TTaggedWriter& w, int p) {
  const TYears y = Years(p);
  w.BeginBlock(tagDetailCosting);
  for (int a = 1; a <= PC_NumAreas; ++a) {
    w.Grid.SetCell(w.Row, 1, GetPCAreaFileLabel(a));
    w.Row += 1;
    for (int row = 1; row <= PC_NumDetailRows; ++row)
      YearRow(w, y, [&](int s) { return GetPCDetailCostingArray(p, a, row, s); });
  }
  w.EndBlock();

  w.BeginBlock(tagTraining);
  for (int a = 1; a <= PC_NumAreas; ++a) {
    Label(w, tagProgramArea);
    w.Grid.SetCell(w.Row, 2, GetPCAreaFileLabel(a));
    w.Grid.SetInt(w.Row, 3, a);
    w.Row += 1;
    Label(w, tagNumTrainingTypes);
    w.Grid.SetInt(w.Row++, 3, GetPCNumTrainingTypes(p, a));
    Label(w, tagNumCurricTypes);
    w.Grid.SetInt(w.Row++, 3, GetPCNumCurricTypes(p, a));
    for (int t = 1; t <= GetPCNumTrainingTypes(p, a); ++t) {
      Label(w, tagTrainingName);
      w.Grid.SetCell(w.Row++, 3, GetPCTrainingTypeRec(p, a, t));
      Label(w, tagStaffToTrain);
      YearRow(w, y, [&](int s) { return GetPCNumStaffToBeTrainedPerYr(p, a, t, s); });
      Label(w, tagTrainingParams);
      for (int k = 1; k <= PC_NumTrainingParams; ++k)
        w.Grid.SetReal(w.Row, 2 + k, GetPCTrainingRec(p, a, t, k));
      w.Row += 2;
    }
    for (int c = 1; c <= GetPCNumCurricTypes(p, a); ++c) {
      Label(w, tagCurricName);
      w.Grid.SetCell(w.Row++, 3, GetPCCurricTypeRec(p, a, c));
      Label(w, tagCurricParams);
      for (int k = 1; k <= PC_NumCurricParams; ++k) w.Grid.SetReal(w.Row, 2 + k, GetPCCurricRec(p, a, c, k));
      w.Row += 2;
    }
    w.Row += 1;
  }
  Label(w, tagLastRow);
}

// ---------------------------------------------------------------------------------------------------
// Reading

constexpr double kMaxCost = 9999999999.0;  // the detail sheet's limit

// What a read found besides the values: whether the file reached the row it ends with, and whether a value
// its editor only advises on (the training and curriculum sheets check none) lies below 0.
struct TReadState {
  bool ended = false;
  bool advisory = false;
};

// A value kept as a 4-byte float: one beyond its range would become infinite, so it refuses the file.
float CellSingle(const TTaggedCsvTable& g, int row, int col, TReadState& st) {
  const double v = TaggedInputReal(g, row, col, -FLT_MAX, FLT_MAX);
  if (v < 0) st.advisory = true;
  return static_cast<float>(v);
}

int CellCount(const TTaggedCsvTable& g, int row) {
  return static_cast<int>(TaggedCellInt(g, row, 3, 0, PC_MaxTypes));
}

void ReadDetail(TTaggedReader& r, int p, const TYears& y) {
  r.Row += 1;  // the label of area 1
  for (int a = 1; a <= PC_NumAreas; ++a) {
    for (int row = 1; row <= PC_NumDetailRows; ++row, ++r.Row)
      for (int s = y.f; s <= y.l; ++s)
        SetPCDetailCostingArray(p, a, row, s, TaggedInputReal(r.Grid, r.Row, 3 + s - y.f, 0, kMaxCost));
    r.Row += 1;  // the next area's label, after the last area the empty row
  }
}

// The number the writer puts beside an area's label in the training block (row `row`), 1..8 in the areas'
// order. The areas are read in their order, which their labels follow: a number given to two areas, or one
// outside the areas there are (above 8, or 0 and below), is a file the writer could not have written (the
// next save would number the areas again), refused naming the cell.
void CheckAreaNumber(const TTaggedCsvTable& g, int row, const std::string& block, TTaggedListRead& areas) {
  // An area whose number is left out is read in its place.
  if (g.GetCell(row, 3).find_first_not_of(' ') == std::string::npos) return;
  const long long number = TaggedCellInt(g, row, 3, INT32_MIN, INT32_MAX);
  if (number > PC_NumAreas)
    throw plat::ERangeError(GetStr(5380) + " " + block + " " + std::to_string(PC_NumAreas) + ", " +
                            TaggedCellName(row, 3) + " = " + g.GetCell(row, 3));
  // Below the first area: a whole number outside the areas' range (text 4946, the cell, 1 .. 8).
  if (number < 1) TaggedCellInt(g, row, 3, 1, PC_NumAreas);
  areas.Entry(g, row, 3, static_cast<int>(number));
}

// The training block: per program area its tag 18 and label, the counts of training and curriculum types
// (tags 22 and 23), then each training type (tags 15, 16, 17) and each curriculum type (tags 24, 25) with its
// rows and an empty row, and an empty row after the area. Each tag stands where the counts put it: a count
// below or above the types the file holds would give one type's rows to another.
void ReadTraining(TTaggedReader& r, int p, const TYears& y, TReadState& st) {
  const TTaggedCsvTable& g = r.Grid;
  const std::string block = r.Tags.GetTag(tagTraining);
  auto tagAt = [&](int row, int tag) { TaggedTagDue(g, r.Tags, tagCount, row, 1, tag, block); };
  TTaggedListRead areas(block);
  for (int a = 1; a <= PC_NumAreas; ++a) {
    tagAt(r.Row, tagProgramArea);
    CheckAreaNumber(g, r.Row + 1, block, areas);
    r.Row += 2;  // tag 18 and the area's label row
    tagAt(r.Row, tagNumTrainingTypes);
    tagAt(r.Row + 2, tagNumCurricTypes);
    const int n = CellCount(g, r.Row + 1);
    const int m = CellCount(g, r.Row + 3);
    r.Row += 4;
    SetPCNumTrainingTypes(p, a, n);
    SetPCNumCurricTypes(p, a, m);
    for (int t = 1; t <= n; ++t) {
      tagAt(r.Row, tagTrainingName);
      tagAt(r.Row + 2, tagStaffToTrain);
      tagAt(r.Row + 4, tagTrainingParams);
      SetPCTrainingTypeRec(p, a, t, g.GetCell(r.Row + 1, 3));
      for (int s = y.f; s <= y.l; ++s)
        SetPCNumStaffToBeTrainedPerYr(p, a, t, s, CellSingle(g, r.Row + 3, 3 + s - y.f, st));
      for (int k = 1; k <= PC_NumTrainingParams; ++k)
        SetPCTrainingRec(p, a, t, k, CellSingle(g, r.Row + 5, 2 + k, st));
      TaggedRowEnds(g, r.Row + 6, block);
      r.Row += 7;
    }
    for (int c = 1; c <= m; ++c) {
      tagAt(r.Row, tagCurricName);
      tagAt(r.Row + 2, tagCurricParams);
      SetPCCurricTypeRec(p, a, c, g.GetCell(r.Row + 1, 3));
      for (int k = 1; k <= PC_NumCurricParams; ++k)
        SetPCCurricRec(p, a, c, k, CellSingle(g, r.Row + 3, 2 + k, st));
      TaggedRowEnds(g, r.Row + 4, block);
      r.Row += 5;
    }
    TaggedRowEnds(g, r.Row, block);
    r.Row += 1;
  }
  // The writer closes the file with tag 21 right after the last area.
  int tag = 0;
  st.ended = FindTagIdx(tagCount, g.GetCell(r.Row, 1), tag, r.Tags) && tag == tagLastRow;
}

void ApplyHeader(int p, const std::string& FileName, const TTaggedHeader& h) {
  SetPCFileName(p, FileName);
  SetPCFirstYear(p, h.FirstYear);
  SetPCFinalYear(p, h.FinalYear);
  SetPCFinalYrIndex(p, h.FinalYear - h.FirstYear + 1);
  SetPCProjectionValid(p, h.ProjectionValid);
}

}  // namespace

int PCFileColCount(int firstYrOXAIndex, int finalYrCostingIndex) {
  return std::max(83, finalYrCostingIndex - firstYrOXAIndex + 4);
}

bool ReadPCDataFile(int p, const std::string& FileName) {
  TTaggedFileLayout layout = Layout(0);
  layout.StatusText = GetStr(2758);
  const TYears y = Years(p);
  TReadState st;
  const bool refused = ReadModuleTaggedFile<PC_EFileInvalid>(
      FileName, layout, [&](const TTaggedHeader& h) { ApplyHeader(p, FileName, h); },
      [&](TTaggedReader& r, int tag) {
        if (tag == tagDetailCosting) ReadDetail(r, p, y);
        if (tag == tagTraining) ReadTraining(r, p, y, st);
      });
  if (TaggedFileRefused(FileName, refused, st.ended)) return true;
  // Shown as they are, and costed again rather than taken as calculated.
  if (st.advisory) SetPCProjectionValid(p, false);
  return false;
}

void WritePCDataFile(int p, const std::string& FileName) {
  TTaggedFileLayout layout = Layout(p);
  layout.StatusText = GetStr(3001);
  TTaggedHeader header;
  header.FileName = FileName;
  header.FirstYear = GetPCFirstYear(p);
  header.FinalYear = GetPCFinalYear(p);
  header.NumYears = PCData(p).finalYrIndex;
  header.ProjectionValid = GetPCProjectionValid(p);
  WriteTaggedDataFile(FileName, layout, header, [p](TTaggedWriter& w) { WriteBlocks(w, p); });
}
