#include "modules/healthsystem/bottleneck/ba_file.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>
#include <vector>

#include "framework/dialogs.h"
#include "framework/language.h"
#include "framework/settings.h"
#include "framework/tag_index.h"
#include "framework/tagged_csv.h"
#include "framework/tagged_csv_cells.h"
#include "framework/text_routines.h"
#include "modules/healthsystem/bottleneck/ba_data.h"
#include "modules/healthsystem/interventionlist/iv_data.h"

namespace {

enum : int {
  tagHeader = 1,
  tagSources = 2,
  tagNumInterventions = 3,
  tagLeftOffOn = 4,
  tagCompleted = 5,
  tagNatTarget = 6,
  tagBaseCoverages = 7,
  tagLevCoverages = 8,
  tagNotes = 9,
  tagTracerBase = 10,
  tagReductions = 11,
  tagFrontiers = 12,
  tagCauses = 13,
  tagStrategies = 14,
  tagTotReductions = 15,
  tagTotFrontiers = 16,
  tagAreas = 17,
  tagEquity = 18,
  tagEndChannels = 19,
  tagEndChannel = 20,
  tagChannel = 21,
  tagChannels = 22,
  tagChannelName = 24,
  tagCount = 24,
};

const char* const kFileTitle = "Bottleneck Analysis Data File";
const char* const kTagIndex = "BATagIdx.csv";
constexpr int kMinCols = 23;

// ---------------------------------------------------------------------------------------------------
// Writing

struct TWriter {
  TTaggedCsvTable& g;
  const TTagIdx& tags;
  int row = 2;

  void Tag(int col, int tag) { g.SetCell(row++, col, tags.GetTag(tag)); }
  void Label(int col, const std::string& text) { g.SetCell(row++, col, text); }
  // Shortest exact text: two decimals cut the baseline coverages taken over from child survival.
  void Real(int r, int c, double v) { SetTaggedCellReal(g, r, c, v); }
  void YesNo(bool v) {
    g.SetCell(row, 2, v ? "yes" : "no");
    g.SetInt(row++, 3, v ? 1 : 0);
  }
};

int MstID(int p, int slot) {
  if (slot == 0) return 0;
  TIVRecord rec;
  GetIVRec(p, slot, rec);
  return rec.MstID;
}

template <typename Value>
void InterventionRows(TWriter& w, int p, Value value) {
  for (int i = 1; i <= BA_NumInterventions; ++i) {
    TIVRecord rec;
    GetIVRec(p, i, rec);
    w.g.SetCell(w.row, 2, rec.Name);
    w.g.SetInt(w.row, 3, rec.MstID);
    w.Real(w.row++, 4, value(i));
  }
}

void WriteChannel(TWriter& w, int p, int c) {
  const BA_TDelivChanRec& d = BAData(p).delivChanRecords[c];
  w.Tag(1, tagChannel);
  w.Tag(1, tagChannelName);
  w.g.SetCell(w.row, 2, GetDelivChanName(c));
  w.g.SetInt(w.row++, 3, c);
  w.row += 1;
  auto block = [&](int tag, const char* label, auto rows) {
    w.Tag(1, tag);
    w.Label(2, label);
    rows();
    w.row += 1;
  };
  auto indicatorRow = [&](auto cell) {
    for (int k = 1; k <= BA_NumIndicators; ++k) cell(w.row, 2 + k, k);
    w.row += 1;
  };
  auto lineRows = [&](auto cell) {
    for (int k = 1; k <= BA_NumIndicators; ++k) {
      w.g.SetCell(w.row, 2, GetBACoverageIndName(k));
      for (int l = 1; l <= BA_NumLines; ++l) cell(w.row, 2 + l, k, l);
      w.row += 1;
    }
  };
  block(tagLevCoverages, "Delivery channel level coverages for each intervention",
        [&] { InterventionRows(w, p, [&](int i) { return d.delivChanLevCoverages[i]; }); });
  block(tagNotes, "Indicator notes for each coverage indicator",
        [&] { indicatorRow([&](int r, int col, int k) { w.g.SetCell(r, col, d.indicatorNotes(k, 2)); }); });
  block(tagTracerBase, "Tracer baseline coverages for each coverage indicator",
        [&] { indicatorRow([&](int r, int col, int k) { w.Real(r, col, d.tracerBaseCoverages[k]); }); });
  block(tagReductions, "Bottleneck reductions by coverage indicator and line",
        [&] { lineRows([&](int r, int col, int k, int l) { w.Real(r, col, d.bottReductions(k, l)); }); });
  block(tagFrontiers, "Frontier for each coverage indicator",
        [&] { indicatorRow([&](int r, int col, int k) { w.Real(r, col, d.frontiers[k]); }); });
  block(tagTotReductions, "Total bottleneck reduction for each coverage indicator",
        [&] { indicatorRow([&](int r, int col, int k) { w.Real(r, col, d.totBottReductions[k]); }); });
  block(tagCauses, "Plausible causes for bottleneck by coverage indicator and line", [&] {
    lineRows([&](int r, int col, int k, int l) { w.g.SetCell(r, col, d.plausCausesBott(k, l)); });
  });
  block(tagStrategies, "Strategies to overcome bottlenecks by coverage indicator and line", [&] {
    lineRows([&](int r, int col, int k, int l) { w.g.SetCell(r, col, d.strategyOvercomeBott(k, l)); });
  });
  block(tagAreas, "Program costing area used for each coverage indicator",
        [&] { lineRows([&](int r, int col, int k, int l) { w.g.SetInt(r, col, d.generalAreas(k, l)); }); });
  block(tagEquity, "Equity type for each coverage indicator",
        [&] { lineRows([&](int r, int col, int k, int l) { w.g.SetInt(r, col, d.equityTypes(k, l)); }); });
  w.Tag(1, tagEndChannel);
}

void WriteSheet(TWriter& w, int p) {
  const TBAData& d = BAData(p);
  w.Tag(0, tagHeader);
  w.Label(1, "File title");
  w.g.SetCell(w.row++, 3, kFileTitle);
  w.Label(1, "Version");
  w.Real(w.row++, 3, 1.0);
  w.Label(1, "Tracer master intervention IDs for delivery channels");
  w.g.SetCell(w.row, 2,
              "A value of 0 indicates that no tracer was chosen for the corresponding delivery channel.");
  for (int c = 1; c <= BA_NumChannels; ++c) w.g.SetInt(w.row, 2 + c, MstID(p, GetBATracerIntID(p, c, 2)));
  w.row += 1;
  w.Label(1, "Projection valid?");
  w.YesNo(d.projectionValid);
  w.row += 1;

  w.Tag(0, tagSources);
  w.Label(1, "Number of editors");
  w.g.SetInt(w.row++, 3, BA_NumEditors);
  w.Label(1, "Source text");
  for (int e = 1; e <= BA_NumEditors; ++e) {
    const auto& lines = d.BAEditorSources[static_cast<size_t>(e - 1)];
    w.g.SetCell(w.row, 2, "Editor " + std::to_string(e));
    w.g.SetInt(w.row++, 3, static_cast<long long>(lines.size()));
    if (lines.empty()) continue;
    for (size_t j = 0; j < lines.size(); ++j) w.g.SetCell(w.row, 3 + static_cast<int>(j), lines[j]);
    w.row += 1;
  }
  w.row += 1;

  w.Tag(0, tagNumInterventions);
  w.Label(2, "Number of interventions");
  w.g.SetInt(w.row++, 3, BA_NumInterventions);
  w.row += 1;

  w.Tag(0, tagLeftOffOn);
  w.Label(1, "Area in BA that the user left off on.");
  w.g.SetInt(w.row++, 3, d.inputAreaLeftOffOn);
  w.row += 1;

  w.Tag(0, tagCompleted);
  w.Label(1, "Did the user complete BA?");
  w.YesNo(d.analysisCompleted);
  w.row += 1;

  w.Tag(0, tagNatTarget);
  w.Label(1, "Did the user choose to do BA with available national target data?");
  w.YesNo(d.natTargetDataAvail);
  w.row += 1;

  w.Tag(0, tagBaseCoverages);
  w.Label(1, "Baseline coverages by intervention");
  InterventionRows(w, p, [&](int i) { return d.baseCoverages[i]; });
  w.row += 1;

  w.Tag(0, tagTotFrontiers);
  w.Label(1, "Total coverage frontiers by intervention and frontier value");
  InterventionRows(w, p, [&](int i) { return d.totCoverageFrontiers[i]; });
  w.row += 1;

  w.Tag(0, tagChannels);
  for (int c = 1; c <= BA_NumChannels; ++c) WriteChannel(w, p, c);
  w.Tag(1, tagEndChannels);
  w.row += 1;
}

// ---------------------------------------------------------------------------------------------------
// Reading

// Every number the writer puts into the file is due, and so is each block's closing row and the end of the
// delivery channels: a file that ends before one (cut short) is refused, and so is an input outside the
// range its editor allows, so that nothing half-read or absurd is taken (and marked calculated).
constexpr double kPercent = 100;
// The total reductions and frontiers are derived from the inputs (a national target far above a small
// baseline gives a large reduction): only a value no input could give is refused.
constexpr double kDerived = 1e9;

struct TReader {
  const TTaggedCsvTable& g;
  const TTagIdx& tags;
  int p;
  const std::string& fileName;
  // Rows of the intervention blocks: the count of this file's block 3, else the count every file holds.
  int numInterventions = BA_NumInterventions;
  bool channelsEnded = false;      // the end of the delivery channels was read
  bool resultsOutOfRange = false;  // a total coverage frontier outside 0..100: calculated again
  std::vector<int> lostTracers;    // channels whose tracer names no intervention of the list

  int Int(int r, int c, long long lo, long long hi) const {
    return static_cast<int>(TaggedCellDueInt(g, r, c, lo, hi));
  }
  double Real(int r, int c, double lo, double hi) const { return TaggedCellDue(g, r, c, lo, hi); }
  // The slot of the master id in (r, c); 0 when no intervention has it.
  int Slot(int r, int c) const {
    TIVRecord rec;
    GetIVRecByMstID(p, Int(r, c, 0, INT32_MAX), rec);
    return rec.SlotID;
  }
  int TagAt(int r, int c) const {
    int tag = 0;
    return FindTagIdx(tagCount, g.GetCell(r, c), tag, tags) ? tag : 0;
  }
  // The whole number of a block of one value (`row` is the row after its tag), its closing row due; `row`
  // moves past the block.
  int Single(int& row, long long lo, long long hi) const {
    const int v = Int(row + 1, 3, lo, hi);
    TaggedRowDue(g, row + 2);
    row += 2;
    return v;
  }
};

// The header block: its tag row to its closing empty row.
constexpr int kHeaderRows = 9;

void ReadHeader(TReader& rd, int& row) {
  const std::string invalid = GetStr(1363) + " " + rd.fileName + ".";
  if (TaggedFileEndsInHeader(rd.g, row - 1, kHeaderRows)) throw plat::EInOutError(GetStr(5019));
  if (rd.g.GetCell(row + 1, 3) != kFileTitle) throw BA_EFileInvalid(invalid);
  if (std::fabs(rd.g.GetNumber(row + 3, 3) - 1.0) > 0.0001) throw BA_EFileInvalid(invalid);
  SetBAFileName(rd.p, rd.fileName);
  for (int c = 1; c <= BA_NumChannels; ++c) {
    const int slot = rd.Slot(row + 5, 2 + c);
    if (slot == 0 && rd.Int(row + 5, 2 + c, 0, INT32_MAX) != 0) rd.lostTracers.push_back(c);
    // The analysis compares tracers across projections: a second projection must share projection 1's.
    if (GetNumBAData() >= 2 && slot != GetBATracerIntID(1, c, 2))
      throw BA_EFileInvalid(GetStr(2400) + " " + rd.fileName + ".");
    SetBATracerIntID(rd.p, c, 2, slot);
  }
  SetBAProjectionValid(rd.p, rd.Int(row + 7, 3, 0, 1) != 0);
  TaggedRowDue(rd.g, row + 8);
  row += 8;
}

void ReadSources(TReader& rd, int& row) {
  const int n = rd.Int(row + 1, 3, 0, BA_NumEditors);
  row += 3;
  for (int e = 1; e <= n; ++e) {
    // A count beyond the columns the file has is not a count this program wrote.
    const int m = rd.Int(row, 3, 0, std::max(0, rd.g.ColCount() - 3));
    row += 1;
    std::vector<std::string> lines;
    if (m > 0) {
      for (int j = 0; j < m; ++j) lines.push_back(rd.g.GetCell(row, 3 + j));
      row += 1;
    }
    SetBAEditorSource(rd.p, e, lines);
  }
  TaggedRowDue(rd.g, row);
}

// The rows of block `tag`, one per intervention the file counts; the block ends after them, as the writer
// ends it (a further row is an intervention the count leaves out).
template <typename Store>
void ReadInterventionRows(TReader& rd, int tag, int& row, double lo, double hi, Store store) {
  for (int j = 0; j < rd.numInterventions; ++j, ++row) {
    const int slot = rd.Slot(row, 3);
    const double v = rd.Real(row, 4, lo, hi);
    if (slot > 0) store(slot, v);
  }
  TaggedRowEnds(rd.g, row, rd.tags.GetTag(tag));
}

// `row` is the row after the block's tag (its label).
void ReadChannelBlock(TReader& rd, int tag, int c, int row) {
  const int p = rd.p;
  const int first = row + 1;
  // One row per indicator (tags 11, 13, 14, 17, 18) or one row for all (tags 9, 10, 12, 15).
  auto lines = [&](auto store) {
    for (int k = 1; k <= BA_NumIndicators; ++k)
      for (int l = 1; l <= BA_NumLines; ++l) store(first + k - 1, 2 + l, k, l);
    TaggedRowDue(rd.g, first + BA_NumIndicators);
  };
  auto indicators = [&](auto store) {
    for (int k = 1; k <= BA_NumIndicators; ++k) store(2 + k, k);
    TaggedRowDue(rd.g, first + 1);
  };
  switch (tag) {
    case tagLevCoverages: {
      int r = first;
      ReadInterventionRows(rd, tag, r, 0, kPercent,
                           [&](int slot, double v) { SetBADelivChanLevCoverage(p, slot, c, v); });
      break;
    }
    case tagNotes:
      indicators([&](int col, int k) { SetBAIndicatorNote(p, c, k, 2, rd.g.GetCell(first, col)); });
      break;
    case tagTracerBase:
      indicators([&](int col, int k) { SetBATracerBaseCoverage(p, c, k, rd.Real(first, col, 0, kPercent)); });
      break;
    case tagFrontiers:
      indicators([&](int col, int k) { SetBAFrontier(p, c, k, rd.Real(first, col, -kDerived, kDerived)); });
      break;
    case tagTotReductions:
      indicators([&](int col, int k) { SetBATotBottReduction(p, c, k, rd.Real(first, col, 0, kDerived)); });
      break;
    case tagReductions:
      lines([&](int r, int col, int k, int l) {
        SetBABottReduction(p, c, k, l, rd.Real(r, col, 0, kPercent));
      });
      break;
    case tagCauses:
      lines([&](int r, int col, int k, int l) { SetBAPlausCauseBott(p, c, k, l, rd.g.GetCell(r, col)); });
      break;
    case tagStrategies:
      lines(
          [&](int r, int col, int k, int l) { SetBAStrategyOvercomeBott(p, c, k, l, rd.g.GetCell(r, col)); });
      break;
    case tagAreas:  // general areas 1..5 and program-costing areas 6..15
      lines([&](int r, int col, int k, int l) { SetBAGeneralArea(p, c, k, l, rd.Int(r, col, 1, 15)); });
      break;
    case tagEquity:  // 0: a cell whose text was none of the four types
      lines([&](int r, int col, int k, int l) {
        SetBAEquityType(p, c, k, l, rd.Int(r, col, 0, BA_NumEquityTypes));
      });
      break;
    default:
      break;
  }
}

// Each channel once, and each of its blocks once: a second copy would put its values over the first's.
void ReadChannels(TReader& rd, int& row) {
  int c = 0;
  TTaggedListRead channels(rd.tags.GetTag(tagChannels));
  TTaggedBlocksMet blocks;
  while (row < rd.g.RowCount()) {
    const int tag = rd.TagAt(row, 1);
    if (tag == tagEndChannels) {
      // The empty row after it closes the file.
      TaggedRowDue(rd.g, row + 1);
      rd.channelsEnded = true;
      break;
    }
    if (tag == tagChannel) {
      c = rd.Int(row + 2, 3, 1, BA_NumChannels);
      channels.Entry(rd.g, row + 2, 3, c);
      blocks = TTaggedBlocksMet();
      row += 4;
      continue;
    }
    if (tag != 0 && tag != tagEndChannel && c != 0) {
      blocks.Met(rd.tags, tag, row, 1);
      ReadChannelBlock(rd, tag, c, row + 1);
    }
    if (tag == tagEndChannel) c = 0;
    row += 1;
  }
}

void ReadSheet(TReader& rd) {
  const TTaggedCsvTable& g = rd.g;
  SetStatusBarProgress(0);
  int progress = 0;
  bool headerRead = false;
  TTaggedBlocksMet blocks;  // each once, as the writer writes them
  int i = 0;
  while (i < g.RowCount()) {
    const int tag = rd.TagAt(i, 0);
    int row = i + 1;
    if (tag != 0) blocks.Met(rd.tags, tag, i);
    switch (tag) {
      case tagHeader:
        ReadHeader(rd, row);
        headerRead = true;
        break;
      case tagSources:
        ReadSources(rd, row);
        break;
      case tagNumInterventions:
        rd.numInterventions = rd.Single(row, 0, BA_NumInterventions);
        break;
      case tagLeftOffOn:
        SetBAInputAreaLeftOffOn(rd.p, rd.Single(row, 0, 3));
        break;
      case tagCompleted:
        SetBAAnalysisCompleted(rd.p, rd.Single(row, 0, 1) != 0);
        break;
      case tagNatTarget:
        SetBANatTargetDataAvail(rd.p, rd.Single(row, 0, 1) != 0);
        break;
      case tagBaseCoverages:
        row += 1;
        ReadInterventionRows(rd, tag, row, 0, kPercent,
                             [&](int slot, double v) { SetBABaseCoverage(rd.p, slot, v); });
        break;
      case tagTotFrontiers:
        // Results: any number is kept, but one outside 0..100 is calculated again before it is shown.
        row += 1;
        ReadInterventionRows(rd, tag, row, -std::numeric_limits<double>::max(),
                             std::numeric_limits<double>::max(), [&](int slot, double v) {
                               rd.resultsOutOfRange = rd.resultsOutOfRange || v < 0 || v > kPercent;
                               SetBATotCoverageFrontier(rd.p, slot, v);
                             });
        break;
      case tagChannels:
        ReadChannels(rd, row);
        break;
      default:
        i += 1;
        continue;
    }
    i = std::max(row, i + 1);
    progress = std::min(progress + 4, 100);
    SetStatusBarProgress(progress);
  }
  SetStatusBarProgress(100);
  if (!headerRead) {
    if (TaggedFileEndsInHeader(g, -1, kHeaderRows)) throw plat::EInOutError(GetStr(5019));
    throw BA_EFileInvalid(GetStr(1363) + " " + rd.fileName + ".");
  }
  // The delivery channels close every file: a file without their end is cut short.
  if (!rd.channelsEnded) throw plat::EInOutError(GetStr(5019) + " (" + rd.tags.GetTag(tagEndChannels) + ")");
  if (rd.resultsOutOfRange) SetBAProjectionValid(rd.p, false);
}

// A channel whose tracer is no intervention of the projection's list has no tracer now: its analysis is
// not the one saved, so the projection is calculated again, and the planner is told which channels.
void ReportLostTracers(const TReader& rd) {
  if (rd.lostTracers.empty()) return;
  SetBAProjectionValid(rd.p, false);
  std::string channels;
  for (int c : rd.lostTracers) channels += (channels.empty() ? "" : ", ") + GetDelivChanName(c);
  GBMessageDlg(GetStr(5126) + " " + rd.fileName + "\n" + channels + ".", GetStr(1576), GB_mkOk);
}

}  // namespace

void WriteBADataFile(int p, const std::string& FileName) {
  GB_TStatusScope status(GetStr(2184));
  const TTagIdx tags(GetTagIndexFileName(kTagIndex));
  size_t longest = 0;
  for (const auto& lines : BAData(p).BAEditorSources) longest = std::max(longest, lines.size());
  TTaggedCsvTable grid(GB_TaggedWriteRows, std::max<int>(kMinCols, static_cast<int>(longest) + 3));
  grid.SetCell(0, 0, "Tag");
  grid.SetCell(0, 1, "Description");
  grid.SetCell(0, 2, "Notes");
  grid.SetCell(0, 3, "Data");
  TWriter w{grid, tags, 2};
  WriteSheet(w, p);
  grid.SetRowCount(std::min(w.row, grid.RowCount()));
  grid.SaveToFile(FileName);
  SetStatusBarProgress(0);
}

bool ReadBADataFile(int p, const std::string& FileName) {
  try {
    GB_TStatusScope status(GetStr(2183));
    const TTagIdx tags(GetTagIndexFileName(kTagIndex));
    TTaggedCsvTable grid;
    grid.LoadFromFile(FileName);
    // Every row the writer writes ends with a line end: a file that ends without one was cut inside its last
    // row, whatever that row seems to hold.
    if (!FileEndsWithLineEnd(FileName)) throw plat::EInOutError(GetStr(5019));
    TReader rd{grid, tags, p, FileName};
    ReadSheet(rd);
    SetStatusBarProgress(0);
    ReportLostTracers(rd);
    return false;
  } catch (const BA_EFileInvalid& e) {
    SetStatusBarProgress(0);
    GBMessageDlg(e.Message(), GetStr(1360), GB_mkOk);
    return true;
  } catch (const plat::EError& e) {
    // Any other fault of the file: refused like a file of another kind, naming the cause, so that no
    // half-read data stay in the slot.
    SetStatusBarProgress(0);
    GBMessageDlg(GetStr(1363) + " " + FileName + ".\n" + e.Message(), GetStr(1360), GB_mkOk);
    return true;
  }
}
