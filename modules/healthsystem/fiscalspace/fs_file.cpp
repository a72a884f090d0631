#include "modules/healthsystem/fiscalspace/fs_file.h"

#include <bitset>
#include <limits>

#include "framework/dialogs.h"
#include "framework/language.h"
#include "framework/tag_index.h"
#include "framework/tagged_csv.h"
#include "framework/tagged_csv_cells.h"
#include "framework/text_routines.h"
#include "modules/healthsystem/core/oq_data.h"
#include "modules/healthsystem/fiscalspace/fs_data.h"
#include "platform/core/paths.h"

namespace {

enum : int {
  tagHeader = 1,
  tagSources = 2,
  tagFinancial = 3,
  tagHealth = 4,
  tagGDP = 5,
  tagRevenue = 6,
  tagHealthExp = 7,
  tagExternalAid = 8,
  tagPrivate = 9,
  tagNames = 10,
  tagDomestRevenue = 11,
  tagGovHealthExp = 12,
  tagIMFGDP = 13,
  tagAidMultiplier = 14,
  tagPrivMultiplier = 15,
  tagGDPPath = 16,
  tagTargetsSet = 17,
  tagCount = 17,
};

const char* const kFileTitle = "Financial Space data file";

// A baseline value: its tag, label and field.
struct TBaselineBlock {
  int tag;
  const char* label;
  double TFSData::*field;
};
constexpr TBaselineBlock kBaseline[] = {
    {tagRevenue, "Government total revenue, % of GDP", &TFSData::govTotRevenuePercGDP},
    {tagHealthExp, "Government health expenditures, % of total government expenditures",
     &TFSData::govHlthExpPercTotGovExp},
    {tagExternalAid, "External aid, % of GDP", &TFSData::externalAidPercGDP},
    {tagPrivate, "Private expenditures, % of GDP", &TFSData::privExpendPercGDP},
};

// A scenario assumption: its tag, label and field.
struct TScenarioBlock {
  int tag;
  const char* label;
  FS_TScenarioAr TFSData::*field;
};
constexpr TScenarioBlock kScenario[] = {
    {tagDomestRevenue, "Domestic revenue, proportion of GDP, by scenario", &TFSData::domestRevenPropGDP},
    {tagGovHealthExp, "Government health expenditures, proportion of government expenditures , by scenario",
     &TFSData::govHlthExpPropGovExp},
    {tagIMFGDP, "IMF GDP adjustment by scenario", &TFSData::IMFGDPAdjustment},
    {tagAidMultiplier, "External aid multiplier by scenario", &TFSData::externalAidMultiplier},
    {tagPrivMultiplier, "Private expenditures multiplier by scenario", &TFSData::privExpendMultiplier},
};

// `columns`: the data columns a written file needs, those of the years and of the longest source note.
TTaggedFileLayout Layout(int columns) {
  TTaggedFileLayout l;
  l.TagIndexFile = "FSTagIdx.csv";
  l.HeaderTag = tagHeader;
  l.FileTitle = kFileTitle;
  l.ColCount = columns + 3;
  l.BlockTagCount = tagCount;
  l.ProgressStep = 6;
  return l;
}

// ---------------------------------------------------------------------------------------------------
// Writing

void Label(TTaggedWriter& w, const std::string& text) {
  w.Grid.SetCell(w.Row++, 1, text);
}

// Reals in the shortest exact text: two decimals moved the baseline amounts on reopening.
void SetReal(TTaggedWriter& w, int row, int col, double v) {
  SetTaggedCellReal(w.Grid, row, col, v);
}

void WriteBlocks(TTaggedWriter& w, int p) {
  const TFSData& d = FSData(p);
  const int Y = d.finalYrIndex;
  const int F = GetOQFirstYrOXAIndex(p);

  w.BeginBlock(tagSources);
  Label(w, "Number of editors");
  w.Grid.SetInt(w.Row++, 3, FS_NumEditors);
  Label(w, "Source text");
  for (int k = 1; k <= FS_NumEditors; ++k) {
    // The file has a column for every line (Layout).
    const std::vector<std::string>& lines = d.FSEditorSources[k];
    const int n = static_cast<int>(lines.size());
    w.Grid.SetCell(w.Row, 2, "Editor " + std::to_string(k));
    w.Grid.SetInt(w.Row++, 3, n);
    for (int i = 0; i < n; ++i) w.Grid.SetCell(w.Row, 3 + i, lines[static_cast<size_t>(i)]);
    w.Row += 1;
  }

  w.BeginBlock(tagNames);
  Label(w, "Scenario names");
  for (int s = 1; s <= FS_NumScenarios; ++s) w.Grid.SetCell(w.Row, 2 + s, d.scenarioNames[s]);
  w.Row += 1;
  w.EndBlock();

  w.BeginBlock(tagGDP);
  Label(w, "GDP for baseline year");
  SetReal(w, w.Row++, 3, d.GDP[F]);
  w.EndBlock();

  // The whole GDP path: the calculation runs on it, and the country defaults it came from may have changed
  // since (or be missing) when the file is read again. Readers that do not know the block pass it over.
  w.BeginBlock(tagGDPPath);
  Label(w, "GDP by year");
  for (int t = 1; t <= Y; ++t) SetReal(w, w.Row, 2 + t, d.GDP[t]);
  w.Row += 1;
  w.EndBlock();

  for (const TBaselineBlock& b : kBaseline) {
    w.BeginBlock(b.tag);
    Label(w, b.label);
    SetReal(w, w.Row++, 3, d.*b.field);
    w.EndBlock();
  }
  for (const TScenarioBlock& b : kScenario) {
    w.BeginBlock(b.tag);
    Label(w, b.label);
    for (int s = 1; s <= FS_NumScenarios; ++s) SetReal(w, w.Row, 2 + s, (d.*b.field)[s]);
    w.Row += 1;
    w.EndBlock();
  }

  // Which revenue and health-share targets the planner set (1) and which follow the baseline (0). A block of
  // its own: the blocks above keep their layout, and readers that do not know it pass it over.
  w.BeginBlock(tagTargetsSet);
  Label(w, "Targets set by the planner (1) or following the baseline (0), by scenario");
  for (int k = 1; k <= FS_NumTargets; ++k) {
    w.Grid.SetCell(w.Row, 2, kScenario[k - 1].label);
    for (int s = 1; s <= FS_NumScenarios; ++s) w.Grid.SetInt(w.Row, 2 + s, d.targetSet(k, s));
    w.Row += 1;
  }
  w.EndBlock();

  w.BeginBlock(tagFinancial);
  Label(w, "Financial indicator data by indicator, scenario, and year");
  for (int i = 1; i <= FS_NumFinancialInds; ++i)
    for (int s = 1; s <= FS_NumScenarios; ++s) {
      w.Grid.SetCell(w.Row, 2, GetFSFinancialIndicName(i) + ", " + d.scenarioNames[s]);
      for (int t = 1; t <= Y; ++t) SetReal(w, w.Row, 2 + t, d.financialIndicData(i, s, t));
      w.Row += 1;
    }
  w.EndBlock();

  w.BeginBlock(tagHealth);
  Label(w,
        "Financial space for health indicator data by financial space for health type, unit type, scenario, "
        "and year");
  for (int type = 1; type <= FS_NumFSHTypes; ++type)
    for (int unit = 1; unit <= FS_NumFSHDataTypes; ++unit)
      for (int s = 1; s <= FS_NumScenarios; ++s) {
        w.Grid.SetCell(w.Row, 2,
                       GetFSHTypeName(type) + ", " + GetFSHDataTypeName(unit) + ", " + d.scenarioNames[s]);
        for (int t = 1; t <= Y; ++t) SetReal(w, w.Row, 2 + t, d.financSpaceHealthIndicData(type, unit, s, t));
        w.Row += 1;
      }
  w.EndBlock();
}

// ---------------------------------------------------------------------------------------------------
// Reading
//
// Every number the writer puts into the file is due, and so is the empty row that closes each block: a file
// that ends before one (cut short) is refused, and so is a value outside the range its editor allows, so
// that nothing half-read or absurd is taken (and marked calculated). Results only have to be numbers.

constexpr double kAny = std::numeric_limits<double>::max();

// The blocks every file of this program holds; the source notes (2), the GDP path (16) and the targets' marks
// (17), not in older files, may be missing.
constexpr int kRequiredTags[] = {tagFinancial,     tagHealth,       tagGDP,     tagRevenue,
                                 tagHealthExp,     tagExternalAid,  tagPrivate, tagNames,
                                 tagDomestRevenue, tagGovHealthExp, tagIMFGDP,  tagAidMultiplier,
                                 tagPrivMultiplier};

// The range of a scenario assumption: the two shares are percentages of a whole, the rest of the baseline.
double ScenarioMax(int tag) {
  return tag == tagDomestRevenue || tag == tagGovHealthExp ? FS_MaxSharePercent : FS_MaxBaselinePercent;
}

void ReadBlock(TTaggedReader& r, int p, int tag) {
  const TTaggedCsvTable& g = r.Grid;
  TFSData& d = FSData(p);
  const int row = r.Row - 1;  // the tag row
  const int Y = d.finalYrIndex;
  switch (tag) {
    case tagSources: {
      const int n = static_cast<int>(TaggedCellDueInt(g, row + 2, 3, 0, FS_NumEditors));
      int at = row + 4;
      for (int k = 1; k <= n; ++k) {
        // No more lines than the row has cells: the writer widens the file for them.
        const int lines = static_cast<int>(TaggedCellDueInt(g, at, 3, 0, std::max(0, g.ColCount() - 3)));
        std::vector<std::string> text;
        for (int i = 0; i < lines; ++i) text.push_back(g.GetCell(at + 1, 3 + i));
        d.FSEditorSources[k] = std::move(text);
        at += 2;
      }
      TaggedRowDue(g, n > 0 ? at - 1 : row + 2);
      break;
    }
    case tagNames:
      for (int s = 1; s <= FS_NumScenarios; ++s) d.scenarioNames[s] = g.GetCell(row + 2, 2 + s);
      TaggedRowDue(g, row + 3);
      break;
    case tagGDP:
      d.GDP[GetOQFirstYrOXAIndex(p)] = TaggedCellDue(g, row + 2, 3, 0, FS_MaxAmount);
      TaggedRowDue(g, row + 3);
      break;
    case tagGDPPath:
      for (int t = 1; t <= Y; ++t) d.GDP[t] = TaggedCellDue(g, row + 2, 2 + t, 0, kAny);
      TaggedRowDue(g, row + 3);
      break;
    case tagTargetsSet:
      for (int k = 1; k <= FS_NumTargets; ++k)
        for (int s = 1; s <= FS_NumScenarios; ++s)
          d.targetSet(k, s) = static_cast<uint8_t>(TaggedCellDueInt(g, row + 1 + k, 2 + s, 0, 1));
      TaggedRowDue(g, row + 2 + FS_NumTargets);
      break;
    case tagFinancial:
      for (int i = 1, at = row + 2; i <= FS_NumFinancialInds; ++i)
        for (int s = 1; s <= FS_NumScenarios; ++s, ++at)
          for (int t = 1; t <= Y; ++t)
            d.financialIndicData(i, s, t) = TaggedCellDue(g, at, 2 + t, -kAny, kAny);
      TaggedRowDue(g, row + 2 + FS_NumFinancialInds * FS_NumScenarios);
      break;
    case tagHealth: {
      int at = row + 2;
      for (int type = 1; type <= FS_NumFSHTypes; ++type)
        for (int unit = 1; unit <= FS_NumFSHDataTypes; ++unit)
          for (int s = 1; s <= FS_NumScenarios; ++s, ++at)
            for (int t = 1; t <= Y; ++t)
              d.financSpaceHealthIndicData(type, unit, s, t) = TaggedCellDue(g, at, 2 + t, -kAny, kAny);
      TaggedRowDue(g, at);
      break;
    }
    default:
      for (const TBaselineBlock& b : kBaseline)
        if (b.tag == tag) d.*b.field = TaggedCellDue(g, row + 2, 3, 0, FS_MaxSharePercent);
      for (const TScenarioBlock& b : kScenario)
        if (b.tag == tag)
          for (int s = 1; s <= FS_NumScenarios; ++s)
            (d.*b.field)[s] = TaggedCellDue(g, row + 2, 2 + s, 0, ScenarioMax(tag));
      TaggedRowDue(g, row + 3);
      break;
  }
}

void ApplyHeader(int p, const std::string& FileName, const TTaggedHeader& h) {
  TFSData& d = FSData(p);
  d.fileName = FileName;
  d.firstYear = h.FirstYear;
  d.finalYear = h.FinalYear;
  d.finalYrIndex = static_cast<uint8_t>(plat::CheckRange(h.FinalYear - h.FirstYear + 1, 0, 255));
  d.projectionValid = h.ProjectionValid;
}

}  // namespace

bool ReadFSDataFile(int p, const std::string& FileName) {
  TTaggedFileLayout layout = Layout(0);
  layout.StatusText = GetStr(1949);
  std::bitset<tagCount + 1> read;
  if (ReadModuleTaggedFile<FS_EFileInvalid>(
          FileName, layout, [&](const TTaggedHeader& h) { ApplyHeader(p, FileName, h); },
          [&](TTaggedReader& r, int tag) {
            ReadBlock(r, p, tag);
            read.set(static_cast<size_t>(tag));
          }))
    return true;
  // A file that ends before a block every file holds is cut short.
  for (int tag : kRequiredTags)
    if (!read.test(static_cast<size_t>(tag))) {
      const TTagIdx tags(GetTagIndexFileName(layout.TagIndexFile));
      tagged_detail::ShowFileRefused(FileName, GetStr(5019) + " (" + tags.GetTag(tag) + ")");
      return true;
    }
  // A file without the marks (or with a mark that its numbers contradict): a target away from its
  // baseline is the planner's, one at its baseline follows it.
  FSMarkTargetsThatDiffer(p);
  return false;
}

void WriteFSDataFile(int p, const std::string& FileName) {
  const TFSData& d = FSData(p);
  size_t longest = 0;
  for (int k = 1; k <= FS_NumEditors; ++k) longest = std::max(longest, d.FSEditorSources[k].size());
  TTaggedFileLayout layout = Layout(std::max<int>(d.finalYrIndex, static_cast<int>(longest)));
  layout.StatusText = GetStr(1948);
  TTaggedHeader header;
  header.FileName = FileName;
  header.FirstYear = d.firstYear;
  header.FinalYear = d.finalYear;
  header.NumYears = d.finalYrIndex;
  header.ProjectionValid = d.projectionValid;
  WriteTaggedDataFile(FileName, layout, header, [p](TTaggedWriter& w) { WriteBlocks(w, p); });
}
