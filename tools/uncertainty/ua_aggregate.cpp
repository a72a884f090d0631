/*
 * Builds one set of uncertainty results out of several. AggregateFileList keeps the running sums
 * in slot 1 and the file in hand in slot 2: it opens and calculates each projection, reads its
 * iterations and has AddProjectionToAggregate add them with their population weights.
 * FinishAggregateRates must then divide the rates once, after the last file and before the sort.
 * AggregateRegions repeats this region by region, writing the bounds out before slot 1 is reused.
 * Slots and open projections are global, so two jobs cannot work side by side.
 */
#include "tools/uncertainty/ua_aggregate.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>

#include "framework/batch_log.h"
#include "framework/dialogs.h"
#include "framework/language.h"
#include "framework/language_forms.h"
#include "framework/projection_file.h"
#include "framework/settings.h"
#include "framework/text_routines.h"
#include "modules/aidsimpact/engine/zr_calc.h"
#include "modules/demography/engine/qm_accessors.h"
#include "platform/core/clock.h"
#include "platform/core/errors.h"
#include "platform/core/number_text.h"
#include "platform/core/paths.h"
#include "platform/core/text_file.h"
#include "tools/common/tool_file_version.h"
#include "tools/uncertainty/hz_data.h"
#include "tools/uncertainty/ua_data.h"
#include "tools/uncertainty/ua_file.h"
#include "tools/uncertainty/ua_results.h"

namespace {

constexpr int kIterationsDifferText = 4534;
constexpr int kListFullText = 4535;
constexpr int kTooManyFilesText = 4536;
constexpr int kAUATooLongText = 4537;
constexpr int kUnknownVersionText = 5013;
constexpr int kRegionEmptyText = 4538;

constexpr size_t kShortString = 255;
constexpr const char* kProgramVersion = "3.56";

// The rates among the indicators, and the population kind (weight_ row) each is weighted by.
struct TRateWeight {
  int id, kind;
};
// An indicator that is not listed here is a count and is summed as it stands.
constexpr TRateWeight kRates[] = {{5, 1}, {6, 2}, {7, 3}, {8, 4}, {20, 5}};

bool Exists(const std::string& name) {
  return !name.empty() && plat::FileExists(plat::ResolvePath(name));
}

// name with its last three characters replaced by ext ("x.PJN" -> "x.UA"); empty when name is shorter.
std::string ReplaceLast3(const std::string& name, const char* ext) {
  return name.size() < 3 ? std::string() : name.substr(0, name.size() - 3) + ext;
}

// Both sexes as the sum of males and females, total area.
double PopSum(int p, int y, int sex, int g1, int g2) {
  double v = 0;
  for (int g = g1; g <= g2; ++g)
    if (sex == 0)
      v += GetQMPop(p, y, 0, 1, g) + GetQMPop(p, y, 0, 2, g);
    else
      v += GetQMPop(p, y, 0, sex, g);
  return v;
}

double HIVSum(int p, int y, int g1, int g2) {
  double v = 0;
  for (int g = g1; g <= g2; ++g) v += GetQMHIV(p, y, 1, g) + GetQMHIV(p, y, 2, g);
  return v;
}

// The weights of projection p in its year index y, by kind 1..5.
std::array<double, 6> Weights(int p, int y) {
  // Element 0 stays unused, so that a kind is its own index. The age groups are five years wide
  // from birth: 1 to 3 are ages 0-14, 4 and 5 are 15-24, 4 to 10 are 15-49.
  std::array<double, 6> w{};
  w[1] = PopSum(p, y, 0, 4, 10);
  w[2] = PopSum(p, y, 1, 4, 5);
  w[3] = PopSum(p, y, 2, 4, 5);
  w[4] = PopSum(p, y, 0, 1, 3);
  w[5] = w[1] - HIVSum(p, y, 4, 10);
  return w;
}

}  // namespace

// -------------------------------------------------------------------------------------------------------
// The ".AUA" list file

void WriteAUAFile(const std::string& fileName, const std::vector<std::string>& files) {
  // Tested before the writer is made, so that a refused list leaves an existing file as it was.
  if (files.size() > static_cast<size_t>(UAAggregateMaxFiles))
    throw plat::ERangeError(GetStr(kListFullText) + " " + files.back());
  GB_TStatusScope status(GetStr(2269));
  SetStatusBarProgress(0);
  plat::TextWriter w(fileName);
  w.Writeln("<Aggregate Uncertainty>").Writeln("<General>").Writeln("Aggregate Uncertainty data file");
  // The width of 5 puts two spaces before 1.00. ReadAUAFile cuts the number out by position, so
  // the form of this line must stay.
  w.Writeln("Version = " + plat::FormatFixed(1.0L, 5, 2)).Writeln("</General>");
  w.Writeln("<UA File List>").Writeln("Number of UA files").Writeln(std::to_string(files.size()));
  if (!files.empty()) {
    w.Writeln("Chosen UA files");
    for (const std::string& f : files) w.Writeln(f);
  }
  w.Writeln("</UA File List>").Writeln("</Aggregate Uncertainty>");
  w.Close();
  SetStatusBarProgress(100);
  SetStatusBarProgress(0);
}

bool ReadAUAFile(const std::string& fileName, std::vector<std::string>& files) {
  GB_TStatusScope status(GetStr(2268));
  SetStatusBarProgress(0);
  files.clear();
  try {
    plat::TextReader r(plat::ResolvePath(fileName));
    const auto invalid = [&] { return UA_EFileInvalid(GetStr(1352) + " " + fileName); };
    // The header says what the file is and which layout it has (1.00, the one there is); the list ends
    // with its closing line, so a file cut short is seen.
    if (r.ReadLine() != "<Aggregate Uncertainty>") throw invalid();
    r.Readln();
    if (r.ReadLine() != "Aggregate Uncertainty data file") throw invalid();
    const std::string versionLine = r.ReadLine();
    // The label fills positions 0 to 9 and the length leaves off the last character: "Version =
    // 1.00", 15 long, gives " 1.0", which trims to 1.0. A line of 11 characters or fewer would
    // leave nothing to parse.
    const auto version =
        versionLine.size() > 11
            ? plat::TryParseDouble(TrimShortStr(versionLine.substr(10, versionLine.size() - 11)))
            : std::nullopt;
    if (!version) throw invalid();
    if (!IsKnownFileVersion(*version, {1.0L}))
      throw UA_EFileInvalid(GetStr(kUnknownVersionText) + " " + fileName);
    for (int i = 5; i <= 7; ++i) r.Readln();
    const int64_t n = r.ReadInt();
    r.Readln();
    if (n < 0) throw invalid();
    if (n > UAAggregateMaxFiles) throw UA_EFileInvalid(GetStr(kAUATooLongText) + " " + fileName);
    if (n > 0) {
      r.Readln();
      for (int64_t i = 0; i < n; ++i) {
        if (r.Eof()) throw invalid();
        files.push_back(r.ReadLine(kShortString));
      }
    }
    // A count smaller than the number of names ends here too: with a count of 2 and three names,
    // the third is read in place of the closing line.
    if (r.ReadLine() != "</UA File List>") throw invalid();
    SetStatusBarProgress(100);
    SetStatusBarProgress(0);
    return false;
  } catch (const UA_EFileInvalid& e) {
    // Names already read are dropped, so a caller never gets part of a list. This handler stands
    // first because its exception carries a message of its own.
    files.clear();
    SetStatusBarProgress(0);
    GBMessageDlg(e.what(), GetStr(1360), GB_mkOk);
  } catch (const std::exception&) {
    files.clear();
    SetStatusBarProgress(0);
    GBMessageDlg(GetStr(1352) + " " + fileName, GetStr(1360), GB_mkOk);
  }
  return true;
}

bool AddUAFileToList(std::vector<std::string>& list, const std::string& file) {
  if (std::find(list.begin(), list.end(), file) != list.end()) {
    GBMessageDlg(GetStr(2781) + " " + file, GetStr(1494), GB_mkOk);
    return false;
  }
  if (list.size() >= static_cast<size_t>(UAAggregateMaxFiles)) {
    GBMessageDlg(GetStr(kListFullText) + " " + file, GetStr(1494), GB_mkOk);
    return false;
  }
  list.push_back(file);
  return true;
}

// -------------------------------------------------------------------------------------------------------
// The regions file and the regional export

std::vector<std::string> TUARegions::FilesOf(const std::string& region) const {
  std::vector<std::string> files;
  for (const TUARegionRow& row : Rows)
    if (row.Region == region) files.push_back(row.UAFile);
  return files;
}

bool ReadAggregateRegionsFile(const std::string& fileName, TUARegions& regions) {
  GB_TStatusScope status(GetStr(2916));
  SetStatusBarProgress(0);
  regions = {};
  try {
    plat::TextReader r(plat::ResolvePath(fileName));
    r.Readln();
    while (!r.Eof()) {
      const std::string line = r.ReadLine();
      if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
      const std::string region = GetDelimitedField(line, ',', 1);
      const std::string pjn = GetDelimitedField(line, ',', 4);
      const std::string ua = ReplaceLast3(pjn, "UA");
      const std::string qm = ReplaceLast3(pjn, "QM");
      int missingText = 0;
      std::string missing;
      if (!Exists(pjn)) {
        missingText = 3078;
        missing = pjn;
      } else if (!Exists(ua)) {
        missingText = 3079;
        missing = ua;
      } else if (!Exists(qm)) {
        missingText = 3100;
        missing = qm;
      }
      if (missingText != 0) {
        GBMessageDlg(UAMissingFileMessage(missingText, missing), GetStr(1576), GB_mkOk);
        continue;
      }
      // A region gets into Names with its first usable row; one whose rows are all skipped is not
      // there, and AggregateRegions never visits it.
      regions.Rows.push_back({region, ua});
      if (std::find(regions.Names.begin(), regions.Names.end(), region) == regions.Names.end())
        regions.Names.push_back(region);
    }
    SetStatusBarProgress(100);
    SetStatusBarProgress(0);
    return false;
  } catch (const std::exception&) {
    regions = {};
    SetStatusBarProgress(0);
    GBMessageDlg(GetStr(1352) + " " + fileName, GetStr(1360), GB_mkOk);
  }
  return true;
}

std::string UAMissingFileMessage(int fileText, const std::string& fileName) {
  // "Projection file /d/x.PJN: not found, ...", the colon as the language sets it.
  return GBLabelValue(GetStr(fileText) + " " + fileName, GetStr(3096));
}

std::string GetCurrentDateTime() {
  const plat::DateTime now = plat::Now();
  if (GetGBHalvSchedActive()) return FormatHZLogDate(now);
  // Hyphens stand where a time has colons, which Windows does not allow in a file name. Without
  // padding the names do not sort by date: 2026-10-1 comes before 2026-9-30.
  return std::to_string(now.year) + "-" + std::to_string(now.month) + "-" + std::to_string(now.day) + "_T" +
         std::to_string(now.hour) + "-" + std::to_string(now.minute) + "-" + std::to_string(now.second);
}

std::string GetDateStampedExportFName(const std::string& path, const std::string& prefix,
                                      const std::string& extension) {
  return plat::ExtractFilePath(path) + prefix + GetCurrentDateTime() + extension;
}

std::string UARegionalExportFName(const std::string& regionsFile) {
  // Fixed English names: a file name must not change with the language, and a translated text could
  // carry characters no file name may hold.
  if (GetGBHalvSchedActive())
    return plat::ExtractFilePath(GetHZRegionsInputFName()) + UARegionalExportName + ".CSV";
  return GetDateStampedExportFName(regionsFile, std::string(UARegionalExportName) + "_", ".CSV");
}

void WriteRegionsExportHeader(const std::string& exportName, const std::string& regionsFile) {
  plat::TextWriter w(exportName);
  w.Writeln(FormatHZLogDate(plat::Now()) + "  " + GetStr(2918) + " " + kProgramVersion + "    " +
            GetStr(2919) + "  " + regionsFile);
  w.Writeln(GetStr(328) + "," + GetStr(1533) + "," + GetStr(1549) + "," + GetStr(2780));
  w.Close();
}

// -------------------------------------------------------------------------------------------------------
// The aggregation

TUAAggregateJob::TUAAggregateJob() : weight_({plat::Bounds{1, 5}, plat::Bounds{1, UAMaxYears}}, 0.0) {
  InitUAIndicatorTable();
  ClearUADataTable();
}

TUAAggregateJob::~TUAAggregateJob() {
  // An exception leaving a destructor would end the program. A caller that wants to hear of errors
  // calls Close itself first, as RunUAAggregateBatch does.
  try {
    Close();
  } catch (...) {
  }
}

int TUAAggregateJob::ProgressSteps(int files, int regions) {
  // Four for a region: its start, the cleared slots, the finished rates, the sort. Two for a file:
  // before and after it is added. Two regions with 5 files in all give 18; a file left out reports
  // neither of its two.
  return regions * 4 + files * 2;
}

void TUAAggregateJob::Pump() {
  if (ProcessMessages) ProcessMessages();
}

void TUAAggregateJob::DoStep() {
  if (Step) Step();
}

void TUAAggregateJob::Close() {
  FreeAllUAData();
  // The window and the batch start with no projection open: every open one is the job's.
  while (GetGBFinalProj() > 0) CloseProjection(GetGBFinalProj());
}

bool TUAAggregateJob::OpenProjectionOf(const std::string& uaFile) {
  const int before = GetGBFinalProj();
  if (!ReadProjectionFile(plat::ChangeFileExt(uaFile, ".PJN"))) return false;
  return GetGBFinalProj() == before + 1;
}

bool TUAAggregateJob::AggregateFileList(const std::vector<std::string>& files) {
  // Reset before the early returns, so that FilesAdded gives 0 after each of them.
  added_ = 0;
  weight_.Fill(0);
  if (files.empty()) return false;
  if (files.size() > static_cast<size_t>(UAAggregateMaxFiles)) {
    GBMessageDlg(GetStr(kTooManyFilesText) + " " + files.front(), GetStr(1576), GB_mkOk);
    return false;
  }
  FreeAllUAData();
  while (GetGBFinalProj() > 0) CloseProjection(GetGBFinalProj());
  DoStep();
  Pump();
  if (cancelled_) return false;

  const std::string& first = files.front();
  if (!OpenProjectionOf(first)) return false;
  // The first file fixes the years of the aggregate; years of later files outside them are not
  // added.
  if (!CreateUAData(1, GetGBFirstYear(), GetGBFinalYear(), first)) return false;
  // SortUAResults leaves a slot without this mark unsorted.
  SetUAProjectionValid(1, true);

  for (const std::string& f : files) {
    Pump();
    if (cancelled_) continue;
    // A file is opened twice, below as projection 1 for the version check and then again as
    // projection 2, the number that goes with slot 2 in AddProjectionToAggregate. Projection 1 is
    // closed here at the start of the next pass.
    CloseProjection(1);
    if (Processing) Processing(f);
    if (!OpenProjectionOf(f)) continue;
    // The 0.0001 keeps a 1.30 that was read a shade too high on the refused side.
    if (GetUAFileVersion(f) <= 1.3L + 0.0001L) {
      GBMessageDlg(GetStr(2278) + " " + f, GetStr(1576), GB_mkOk);
      continue;
    }
    if (!OpenProjectionOf(f)) continue;
    // The setting is global, so it is put back on both ways out of the calculation, before the
    // exception goes on.
    const bool reproject = GetGBReproject();
    SetGBReproject(false);
    bool calculated = false;
    try {
      calculated = ZRCalcDriver(false, 2);
    } catch (...) {
      SetGBReproject(reproject);
      throw;
    }
    SetGBReproject(reproject);
    if (calculated && CreateUAData(2, GetGBFirstYear(), GetGBFinalYear(), f) && !ReadUADataFile(2, f)) {
      // Every file must bring the same iterations: a shorter one would add nothing to the iterations it
      // lacks and pull those iterations' sums down.
      int n = GetUANumIterations(2);
      // The first file added sets the count, not the first listed: when that one fails, the next
      // takes its place. With 1000 set, a file of 500 gets -1 and is left out.
      if (added_ == 0) {
        SetUANumIterations(1, n);
      } else if (n != GetUANumIterations(1)) {
        GBMessageDlg(GetStr(kIterationsDifferText) + " " + f, GetStr(1576), GB_mkOk);
        n = -1;
      }
      if (n > 0) {
        DoStep();
        Pump();
        if (!cancelled_) {
          AddProjectionToAggregate();
          ++added_;
          DoStep();
        }
      }
    }
    FreeUAData(2);
    CloseProjection(2);
  }

  // The first file's projection stays open as projection 1 (the display's years).
  while (GetGBFinalProj() > 0) CloseProjection(GetGBFinalProj());
  OpenProjectionOf(first);
  Pump();
  if (!cancelled_) {
    // Has to come before the sort, which would otherwise rank and rescale the weighted sums.
    FinishAggregateRates();
    DoStep();
  }
  Pump();
  if (!cancelled_) {
    SortUAResults();
    DoStep();
  }
  return !cancelled_ && added_ > 0;
}

void TUAAggregateJob::AddProjectionToAggregate() {
  StoreUAProjectionResults(2, 0);
  TUAData& a = UAData(1);
  const TUAData& b = UAData(2);
  const int prjFirst = GetQMFirstYear(2), prjFinal = GetQMFinalYear(2);
  for (int k = 1; k <= a.FinalIndex; ++k) {
    const int year = a.FirstYear + k - 1;
    // A year that slot 2 or its projection lacks adds neither values nor weight, so the means of
    // that year rest on the other files.
    if (year < b.FirstYear || year > b.FinalYear || year < prjFirst || year > prjFinal) continue;
    // Both slots count years from their own start: with slot 1 from 2000 and slot 2 from 1990, the
    // year 2000 is k = 1 and k2 = 11. The projection's first year may differ again, hence the
    // separate index for Weights.
    const int k2 = year - b.FirstYear + 1;
    const std::array<double, 6> w = Weights(2, year - prjFirst + 1);
    // Once a file, outside the loop over the iterations, because the rates of all iterations are
    // later divided by the same sum.
    for (int kind = 1; kind <= 5; ++kind) weight_(kind, k) += w[kind];
    for (int j = 0; j <= a.NumIterations; ++j)
      for (int id = 1; id <= UAResultIndicators; ++id) {
        double v = b.CalcResult(j, id, k2);
        for (const TRateWeight& r : kRates)
          if (r.id == id) v *= w[r.kind];
        a.CalcResult(j, id, k) = static_cast<float>(static_cast<double>(a.CalcResult(j, id, k)) + v);
      }
  }
}

// A rate of 10 among 1000 people and one of 4 among 3000 arrive here as 10000 + 12000 = 22000;
// over the weight of 4000 that is 5.5. The division is done in place, so a second call would
// divide again.
void TUAAggregateJob::FinishAggregateRates() {
  TUAData& a = UAData(1);
  for (int k = 1; k <= a.FinalIndex; ++k)
    for (const TRateWeight& r : kRates) {
      // A group without people has no rate: 0 rather than a division by zero.
      const double w = weight_(r.kind, k);
      for (int j = 0; j <= a.NumIterations; ++j) {
        float& v = a.CalcResult(j, r.id, k);
        v = w > 0 ? static_cast<float>(static_cast<double>(v) / w) : 0.0f;
      }
    }
}

bool TUAAggregateJob::AggregateRegions(const TUARegions& regions, const std::string& exportName) {
  int written = 0;
  for (const std::string& region : regions.Names) {
    Pump();
    if (cancelled_) break;
    if (Processing) Processing(region);
    const std::vector<std::string> files = regions.FilesOf(region);
    DoStep();
    // Tested here although AggregateFileList tests it too, so that the message names the region
    // and the one about an empty region does not follow.
    if (files.size() > static_cast<size_t>(UAAggregateMaxFiles)) {
      GBMessageDlg(GetStr(kTooManyFilesText) + " " + region, GetStr(1576), GB_mkOk);
      continue;
    }
    const bool done = AggregateFileList(files);
    // Comes before the test of done, since a cancelled aggregation also returns false and is no
    // empty region.
    if (cancelled_) break;
    if (!done) {
      // Without any file the slot would still hold the previous region's sums.
      GBMessageDlg(GetStr(kRegionEmptyText) + " " + region, GetStr(1576), GB_mkOk);
      continue;
    }
    // Must happen before the next region, which starts by freeing slot 1. Rows of regions written
    // before a cancel stay in the export.
    AppendUABoundsToCSV(1, region, exportName);
    ++written;
  }
  return !cancelled_ && written > 0;
}

bool ExportRegionalUncertainty(TUAAggregateJob& job, const TUARegions& regions,
                               const std::string& regionsFile) {
  const std::string exportName = UARegionalExportFName(regionsFile);
  SetGBRegionsExportFName(exportName);
  WriteRegionsExportHeader(exportName, regionsFile);
  return job.AggregateRegions(regions, exportName);
}

TUAAgButtonStates UAAgButtonStates(bool regionsMode, int listed, bool running, bool processed,
                                   bool cancelled) {
  TUAAgButtonStates b;
  b.FileListButtonsVisible = !regionsMode;
  // While a job runs, every button but Cancel is off, in both modes.
  if (running) {
    b.Cancel = true;
    return b;
  }
  b.Close = b.Open = true;
  b.Process = listed > 0;
  if (regionsMode) {
    if (processed) b.FileSavedText = cancelled ? 2930 : 2920;
    return b;
  }
  b.Add = b.Remove = true;
  b.Save = listed > 0;
  // Results can be shown or exported only after a run that went to its end, while the list can be
  // saved without any run.
  b.Display = b.Export = processed && !cancelled;
  if (processed) b.FileSavedText = cancelled ? 2929 : 2928;
  return b;
}

bool RunUAAggregateBatch(TUAAggregateJob& job) {
  bool ok = false;
  try {
    TUARegions regions;
    if (!ReadAggregateRegionsFile(GetHZModRegionsInputFName(), regions))
      ok = ExportRegionalUncertainty(job, regions, GetHZRegionsInputFName());
  } catch (const std::exception& e) {
    GBMessageDlg(e.what(), GetStr(1360), GB_mkOk);
    ok = false;
  }
  // Runs whether the export succeeded or failed. An error in closing is shown but does not change
  // the result.
  try {
    job.Close();
  } catch (const std::exception& e) {
    GBMessageDlg(e.what(), GetStr(1360), GB_mkOk);
  }
  if (!ok) SetHZAUAError(true);
  return ok;
}
