/*
 * Takes a list of projection files to finished output files. Adding a file opens it briefly to
 * record its modules, methods and years, and the union of the records decides what the tree offers
 * and which methods an indicator starts with. Process opens the files again one by one, calculates
 * their modules, writes the selected indicators and closes each before the next, so the extraction
 * code can address it as projection 1. The settings object borrows the job's selected list.
 * RunEXBatch takes the same path for a scheduled run.
 */
#include "tools/extract/ex_job.h"

#include <algorithm>
#include <exception>

#include "framework/batch_log.h"
#include "framework/dialogs.h"
#include "framework/language.h"
#include "framework/language_forms.h"
#include "framework/projection_file.h"
#include "framework/settings.h"
#include "modules/aidsimpact/data/zr_accessors.h"
#include "modules/aidsimpact/engine/zr_calc.h"
#include "modules/aidsimpact/engine/zr_costs.h"
#include "modules/aidsimpact/pmtct/engine/mt_calc.h"
#include "modules/childsurvival/displays/core/cs_display_values.h"
#include "modules/childsurvival/engine/cs_accessors.h"
#include "modules/childsurvival/engine/cs_causes.h"
#include "modules/childsurvival/engine/cs_labels.h"
#include "modules/childsurvival/handler/cs_calc_driver.h"
#include "modules/demography/engine/qm_accessors.h"
#include "modules/demography/indicators/qm_indicator_values.h"
#include "modules/demography/indicators/qm_indicators.h"
#include "modules/demography/module/qm_calc.h"
#include "modules/demography/simplified/tarnquil_tables.h"
#include "modules/familyplanning/data/vk_accessors.h"
#include "modules/familyplanning/engine/vk_calc.h"
#include "modules/familyplanning/engine/vk_indicator_values.h"
#include "modules/healthsystem/interventionlist/iv_data.h"
#include "modules/hivvaccine/data/hv_display_values.h"
#include "modules/hivvaccine/engine/hv_calc.h"
#include "platform/core/clock.h"
#include "platform/core/paths.h"
#include "tools/extract/ex_output.h"
#include "tools/uncertainty/hz_data.h"
#include "tools/uncertainty/ua_data.h"
#include "tools/uncertainty/ua_file.h"
#include "tools/uncertainty/ua_results.h"
#include "tools/uncertainty/ua_session.h"

namespace {

constexpr int kErrorCaption = 1360;
constexpr int kInfoCaption = 1494;
constexpr int kDuplicateText = 2781;
constexpr int kCountChangedText = 2791;
constexpr int kNoOutputText = 2789;
constexpr int kFilesWrittenText = 5119;
constexpr int kNoUAFileText = 2926;
constexpr int kDoneText = 2928;
constexpr int kBatchOutputsOffText = 4500;
constexpr int kTooManyProjectionsText = 4503;
constexpr int kWriteFailedText = 4504;
constexpr int kYearsText = 4505;
constexpr int kTooManyIndicatorsText = 4506;
constexpr int kNoTreeEntryText = 4507;
constexpr int kMissingModulesText = 5409;
constexpr int kSlot = 1;

void Inform(const std::string& text) {
  GBMessageDlg(text, GetStr(kInfoCaption), GB_mkOk);
}

void Error(const std::string& text) {
  GBMessageDlg(text, GetStr(kErrorCaption), GB_mkOk);
}

// Keeps the closing slash, so a file name can be appended directly; a path without one gives an
// empty folder.
std::string FolderOf(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// The value a row takes from an indicator routine's output.
template <class M>
void FillRow(TEXRow& row, const M& values, int nYears) {
  // Rows count from 0 and indicator years from 1. Clearing first matters because callers reuse one
  // row, and places beyond nYears must not keep older values.
  row.fill(0);
  for (int i = 1; i <= nYears; ++i) row[static_cast<size_t>(i - 1)] = values(1, i);
}

template <class F>
void FillRowBy(TEXRow& row, int nYears, F f) {
  row.fill(0);
  for (int i = 1; i <= nYears; ++i) row[static_cast<size_t>(i - 1)] = f(i);
}

std::string SexText(int s) {
  // The text ids are not in the order of the sexes: 0 is both, 1 male, 2 female.
  return GetStr(s == 0 ? 315 : s == 1 ? 313 : 314);
}

std::string BuildRowLabel(int g, int a) {
  std::string label;
  // A group from 1 to 17 wins and the area is then not shown; group 0 gives the area's name.
  if (g >= 1 && g <= 17)
    label = GetEXAgeGroupLabel(g);
  else
    label = GetStr(a == 0 ? 310 : a == 1 ? 1538 : 1539);
  return label;
}

std::string BuildRowLabel(int g, int a, int s) {
  std::string label = BuildRowLabel(g, a);
  if (!label.empty()) label += "; ";
  return label + SexText(s);
}

}  // namespace

// ---------------------------------------------------------------------------------------------------------
// Lifetime and lists

TEXJob::TEXJob() {
  // Projection 1 names the settings file: an open projection Country1 gives Country1.EX in the
  // projection folder.
  const std::string base = GetGBPrjBaseName(1);
  CreateEXData(base.empty() ? std::string() : GetGBPrjDir() + base + ".EX");
  // The settings object is one for the whole program and now points into this job, so a second job
  // at the same time would take it over, and the first destructor to run would free it for both.
  SetEXSelIndList(&SelIndList);
}

TEXJob::~TEXJob() {
  // Runs while SelIndList still exists, so the settings do not outlive the list they borrow.
  FreeEXData();
}

void TEXJob::ShowProjCount() {
  NumProjsText = std::to_string(FileNames.size());
}

void TEXJob::MarkProjCountChanged() {
  if (!EXFilePath.empty()) NumProjsText += " " + GetStr(kCountChangedText);
}

void TEXJob::ClearAll() {
  // Closes the projections open in the whole program, not just the job's. The output choices and
  // EXFilePath are left as they are.
  CloseAllProjections();
  FileNames.clear();
  SelIndList.Clear();
  IndList.Clear();
  TreeNodes.clear();
  ProjList.Clear();
  MinYear = MaxYear = 0;
  AllModIds.Clear();
  ActiveMethods.Clear();
  RunUA = false;
  RunUAEnabled = false;
}

// Records what the file offers and leaves the projection open; callers close it when done. The
// name is not added to FileNames here, so the caller has to do that too.
bool TEXJob::AddProjection(const std::string& F) {
  const int before = GetGBFinalProj();
  // Success also requires that exactly one projection was added, because the code below takes the
  // last number as the new one.
  if (!ReadProjectionFile(F) || GetGBFinalProj() != before + 1) return false;
  const int p = GetGBFinalProj();
  auto o = std::make_unique<TProjObject>();
  o->filename = F;
  o->title = GetGBPrjName(p);
  o->firstyear = GetGBFirstYear();
  o->finalyear = GetGBFinalYear();
  const int code = GetQMTarnquilData(p).CountryCode;
  if (code > 0) GetTarnquilCountryName(code, o->country);
  o->QMUrbanUse = GetQMUseUrban(p);
  // One projection with urban use switches the area choices on for the whole list;
  // RemoveProjections works the setting out again.
  if (!GetEXQMUseUrban()) SetEXQMUseUrban(o->QMUrbanUse);
  for (int m = 1; m <= GB_MaxModules; ++m) {
    GB_TModRec rec;
    GetGBModRec(p, m, rec);
    if (rec.Status == 1) o->ModIdSet.Include(m);
  }
  const std::string ua = FolderOf(F) + GetGBPrjBaseName(p) + ".UA";
  if (plat::FileExists(ua)) {
    // ReadUADataFile answers true on failure, so the uncertainty module counts just when the file
    // could be read. This is a trial, and the slot is freed at once.
    if (CreateUAData(kSlot, o->firstyear, o->finalyear, ua) && !ReadUADataFile(kSlot, ua))
      o->ModIdSet.Include(Ex_ModUncertainty);
    FreeUAData(kSlot);
  }
  AllModIds += o->ModIdSet;
  if (o->ModIdSet.Contains(Ex_ModFamilyPlanning)) {
    for (int j = 1; j <= Ex_NumMethods; ++j)
      if (GetVKMethods(p, j)) o->ActiveMethodSet.Include(j);
    ActiveMethods += o->ActiveMethodSet;
    for (int s = 1; s <= GetVKnum_of_sources(p); ++s) o->SourceSet.Include(s);
  }
  // 0 stands for no year yet. Projections of 2000 to 2050 and 1990 to 2030 give 1990 to 2050.
  if (MinYear == 0 || MinYear >= o->firstyear) MinYear = o->firstyear;
  if (MaxYear < o->finalyear) MaxYear = o->finalyear;
  ProjList.Add(std::move(o));
  return true;
}

bool TEXJob::AddProjectionName(const std::string& F) {
  if (std::find(FileNames.begin(), FileNames.end(), F) != FileNames.end()) {
    Inform(GetStr(kDuplicateText) + " " + F);
    return false;
  }
  FileNames.push_back(F);
  ShowProjCount();
  MarkProjCountChanged();
  return true;
}

void TEXJob::AddProjections(const std::vector<std::string>& files) {
  const size_t n = std::min<size_t>(files.size(), Ex_MaxProjections);
  for (size_t i = 0; i < n; ++i) {
    // With 250 files listed and ten new ones given, five are added and the sixth stops the loop
    // with the message.
    if (FileNames.size() >= static_cast<size_t>(Ex_MaxProjections)) {
      Error(GetStr(kTooManyProjectionsText));
      break;
    }
    if (!AddProjection(files[i])) continue;
    AddProjectionName(files[i]);
    BuildIndicatorTree();
    CloseProjection(GetGBFinalProj());
  }
}

void TEXJob::RemoveProjections(const std::vector<int>& rows) {
  if (rows.empty()) return;
  std::vector<int> sorted = rows;
  std::sort(sorted.begin(), sorted.end());
  // A repeated row would otherwise erase a second name, the one that moved up into its place.
  sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
  // The records go first, while the row numbers still match the names.
  for (int r : sorted)
    if (r >= 0 && r < static_cast<int>(FileNames.size()))
      ProjList.Remove(ProjList.getProj(FileNames[size_t(r)]));
  // From the highest row down, so an erased name does not shift the rows still to come: for 1 and
  // 3, row 3 goes first.
  for (auto it = sorted.rbegin(); it != sorted.rend(); ++it)
    if (*it >= 0 && *it < static_cast<int>(FileNames.size())) FileNames.erase(FileNames.begin() + *it);
  ShowProjCount();
  MarkProjCountChanged();
  AllModIds.Clear();
  ActiveMethods.Clear();
  if (!FileNames.empty()) {
    // Unions and year limits cannot be reduced by one member, so they are built anew from the
    // records that remain.
    SetEXQMUseUrban(false);
    MinYear = MaxYear = 0;
    for (int i = 0; i < ProjList.Count(); ++i) {
      const TProjObject& o = *ProjList.getProjAt(i);
      AllModIds += o.ModIdSet;
      ActiveMethods += o.ActiveMethodSet;
      if (o.QMUrbanUse) SetEXQMUseUrban(true);
      if (MinYear == 0 || MinYear >= o.firstyear) MinYear = o.firstyear;
      if (MaxYear < o.finalyear) MaxYear = o.finalyear;
    }
    RunUA = false;
    BuildIndicatorTree();
    RunUAEnabled = false;
    // Backwards, since a deletion moves the later entries up. Indicators of a module no remaining
    // projection has are dropped.
    for (int i = SelIndList.Count() - 1; i >= 0; --i)
      if (!AllModIds.Contains(SelIndList.getIndObjectAt(i)->ModId)) SelIndList.Delete(i);
  } else {
    ClearAll();
  }
}

void TEXJob::BuildIndicatorTree() {
  bool ua = false;
  BuildEXIndicatorTree(AllModIds, IndList, TreeNodes, ua);
  if (ua) RunUAEnabled = true;
}

// ---------------------------------------------------------------------------------------------------------
// Indicators

void TEXJob::AddIndicators(const std::vector<int>& nodes) {
  SetEXActiveMethodSet(ActiveMethods);
  const int k = SelIndList.Count();
  // Taken from the back: nodes 3 and 7 are appended as 7, then 3.
  for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
    const TIndObject* o = IndList.getIndObject(*it);
    if (!o) continue;
    // A leaf: no node after it has it as parent.
    const bool hasChildren = std::any_of(TreeNodes.begin(), TreeNodes.end(),
                                         [&](const TEXTreeNode& n) { return n.Parent == o->AbsoluteIndex; });
    if (hasChildren || o->IndId == 0) continue;
    bool already = false;
    for (int i = 0; i < k; ++i) {
      const TIndObject* s = SelIndList.getIndObjectAt(i);
      // The section is not compared, so an indicator already selected under another section is
      // skipped.
      if (s->IndId == o->IndId && s->ModId == o->ModId) already = true;
    }
    if (already) continue;
    if (SelIndList.Count() >= Ex_MaxIndicators) {
      Error(GetStr(kTooManyIndicatorsText));
      return;
    }
    Ex_ByteSet MSet;
    // A by-method indicator starts with the methods active in the listed projections. The limits
    // on 207 repeat MethodOffered in ex_conf.cpp.
    if (o->ModId == Ex_ModFamilyPlanning && VKIndicatorByMethod(o->IndId))
      for (int j = 1; j <= Ex_NumMethods; ++j)
        if (ActiveMethods.Contains(j) && (o->IndId != 207 || j == 2 || j == 4 || j == 5 || j == 6))
          MSet.Include(j);
    SelIndList.Add(
        std::make_unique<TIndObject>(o->AbsoluteIndex, o->ModId, o->SecId, o->IndId, o->Text, MSet));
  }
}

void TEXJob::RemoveIndicators(const std::vector<int>& rows) {
  std::vector<int> sorted = rows;
  std::sort(sorted.begin(), sorted.end());
  sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
  // Highest row first, so the lower numbers stay valid; Delete ignores rows outside the list.
  for (auto it = sorted.rbegin(); it != sorted.rend(); ++it) SelIndList.Delete(*it);
}

void TEXJob::PrepareConfiguration(const std::vector<int>& rows) {
  // The marks say which entries TExConfModel shows and changes; rows that are not given lose
  // theirs.
  for (int i = 0; i < SelIndList.Count(); ++i)
    SelIndList.getIndObjectAt(i)->Selected = std::find(rows.begin(), rows.end(), i) != rows.end();
  SetEXActiveMethodSet(ActiveMethods);
}

// ---------------------------------------------------------------------------------------------------------
// Files

bool TEXJob::OpenEXFile(const std::string& F) {
  std::string name = F;
  // RunEXBatch passes no name and puts it into the settings beforehand.
  if (GetGBHalvSchedActive() && name.empty()) name = GetEXFileName();
  Failures = 0;
  ClearAll();
  // A fresh object, so choices an older file version does not hold start switched off. The file
  // name comes back as a copy, so it survives the replacement.
  CreateEXData(GetEXFileName());
  SetEXSelIndList(&SelIndList);
  SetEXFileName(name);
  EXFilePath.clear();
  TIndList read;
  // Reading into a local list keeps half-read entries out of the selection and lets each be
  // matched with the tree first. The pointer must be set back before this function ends, whichever
  // way the read went.
  SetEXSelIndList(&read);
  const bool failed = ReadEXDataFile(name);
  SetEXSelIndList(&SelIndList);
  if (failed) {
    ShowProjCount();
    return false;
  }
  EXFilePath = name;
  for (int i = 0; i < GetEXNumPrj(); ++i) {
    const std::string prj = GetEXPrjName(i);
    if (AddProjection(prj)) {
      FileNames.push_back(prj);
      CloseProjection(GetGBFinalProj());
    } else {
      // A projection that cannot be opened does not stop the loading, but RunEXBatch reports the
      // run as failed for it.
      ++Failures;
    }
    if (ProcessMessages) ProcessMessages();
  }
  // Needed before the entries are matched, as the tree gives them their position and text.
  BuildIndicatorTree();
  ShowProjCount();
  // From a file older than 1.20 the projections are taken and the selection stays empty.
  if (GetEXReadVersion() > 1.2L - 0.0001L) {
    for (int i = 0; i < read.Count(); ++i) {
      TIndObject entry = *read.getIndObjectAt(i);
      const TIndObject* node = IndList.getIndObject(entry.ModId, entry.IndId);
      if (!node) {
        // No listed projection offers it: the entry has neither a tree position nor a text.
        Inform(GetStr(kNoTreeEntryText) + " " + std::to_string(entry.ModId) + "," +
               std::to_string(entry.IndId));
        continue;
      }
      entry.AbsoluteIndex = node->AbsoluteIndex;
      entry.Text = node->Text;
      SelIndList.Add(std::make_unique<TIndObject>(entry));
    }
  }
  // The order matters: SetTranspose(true) switches the Excel form on, and SetFormExcel(false)
  // switches transposing off, so the file's Excel choice has the last word. Transpose 1 with
  // FormExcel 0 ends with both off.
  SetTranspose(GetEXTranspose());
  SetDataList(GetEXDataList());
  SetFormExcel(GetEXFormExcel());
  return true;
}

bool TEXJob::AddEXProjections(const std::string& F) {
  if (EXFilePath.empty()) EXFilePath = F;
  EXData().PrjList.clear();
  // The read also changes the output choices in the settings object, but the job's own fields stay
  // and SaveEXFile writes those.
  if (ReadEXProjections(F)) return false;
  for (int i = 0; i < GetEXNumPrj(); ++i) {
    const std::string prj = GetEXPrjName(i);
    if (AddProjection(prj)) {
      AddProjectionName(prj);
      CloseProjection(GetGBFinalProj());
    }
  }
  BuildIndicatorTree();
  return true;
}

bool TEXJob::SaveEXFile(const std::string& F) {
  if (FileNames.empty()) return false;
  if (FileNames.size() > static_cast<size_t>(Ex_MaxProjections)) {
    Error(GetStr(kTooManyProjectionsText));
    return false;
  }
  TEXData& d = EXData();
  d.PrjList.clear();
  d.NumPrj = static_cast<int>(FileNames.size());
  for (size_t i = 0; i < FileNames.size(); ++i) InsertEXPrjName(static_cast<int>(i), FileNames[i]);
  SetEXSelIndList(&SelIndList);
  d.Transpose = Transpose;
  d.DataList = DataList;
  d.FormExcel = FormExcel;
  try {
    WriteEXDataFile(F);
  } catch (const plat::EError& e) {
    Error(GetStr(kWriteFailedText) + " " + F + ": " + e.what());
    return false;
  }
  ShowProjCount();
  // Set after the write succeeded; a failed save keeps the former path. ShowProjCount has removed
  // the changed note.
  EXFilePath = F;
  return true;
}

void TEXJob::SetTranspose(bool on) {
  Transpose = on;
  // The transposed pages are made from the Excel form, so they cannot be had without it.
  if (on) FormExcel = true;
}

void TEXJob::SetFormExcel(bool on) {
  FormExcel = on;
  if (!on) Transpose = false;
}

// ---------------------------------------------------------------------------------------------------------
// Processing

void TEXJob::Step() {
  ++position_;
  if (Progress) Progress(position_, maximum_);
}

void TEXJob::RunUncertainty() {
  TUASession session;
  if (!session.Open()) return;
  if (session.Process(GetUANumIterations(kSlot))) session.WriteUA();
  session.Close();
}

bool TEXJob::Process(const std::string& CSVFileName) {
  CompletionText.clear();
  MissingModulesText.clear();
  OutputFiles.clear();
  CloseAllProjections();
  const bool batch = GetGBHalvSchedActive();
  if (batch && (FormExcel || Transpose)) {
    // A scheduled run writes only the data list the scheduler names.
    Inform(GetStr(kBatchOutputsOffText));
    FormExcel = false;
    Transpose = false;
  }
  // A scheduled run with just the Excel form chosen has lost it above and ends here.
  if (!FormExcel && !DataList) {
    Inform(GetStr(kNoOutputText));
    return false;
  }
  if (FileNames.size() > static_cast<size_t>(Ex_MaxProjections)) {
    Error(GetStr(kTooManyProjectionsText));
    return false;
  }
  // The joint year span of the listed projections goes to the writer, since their own years can
  // differ.
  TEXOutput out(FormExcel, DataList, MinYear, MaxYear);
  try {
    if (batch)
      out.OpenBatch(GetHZExListCSVFN(), GetHZRegionsInputFName(), FormatHZLogDate(plat::Now()));
    else
      out.Open(CSVFileName);
    // Eight steps before the projections and four for each: ten projections give 48.
    maximum_ = 4 * static_cast<int>(FileNames.size()) + 8;
    position_ = 0;
    if (Progress) Progress(0, maximum_);
    for (int i = 0; i < 7; ++i) Step();
    ClearUADataTable();
    Step();
    for (const std::string& name : FileNames) ProcessProjection(name, out);
    out.Close();
    FreeAllUAData();
    if (FormExcel) OutputFiles.push_back(CSVFileName);
    if (DataList) OutputFiles.push_back(batch ? GetHZExListCSVFN() : EXDataListName(CSVFileName));
    if (Transpose) {
      // Works from the finished file by name, so the writer must have been closed by then.
      const auto pages = TransposeEXOutput(CSVFileName, SelIndList, MinYear, MaxYear);
      OutputFiles.insert(OutputFiles.end(), pages.begin(), pages.end());
    }
  } catch (const std::exception& e) {
    // Projections and uncertainty slots are released here because the exception skipped the normal
    // clean-up. CompletionText stays empty, so CompletionLine reports nothing even if OutputFiles
    // already holds a name.
    CloseAllProjections();
    FreeAllUAData();
    Error(GetStr(kWriteFailedText) + " " + e.what());
    return false;
  }
  Step();
  CompletionText = GetStr(kDoneText);
  return true;
}

void TEXJob::NoteMissingModules(const TProjObject& prj) {
  Ex_ByteSet asked;
  const int count = std::min(SelIndList.Count(), Ex_MaxIndicators);
  for (int i = 0; i < count; ++i) asked.Include(SelIndList.getIndObjectAt(i)->ModId);
  std::string modules;
  // With indicators from modules 1, 4 and 13 selected and a projection that has 1 and 4, module 13
  // is named.
  for (int m = 1; m <= Ex_ModUncertainty; ++m)
    if (asked.Contains(m) && !prj.ModIdSet.Contains(m))
      modules += (modules.empty() ? "" : ", ") + GetEXModuleName(m);
  if (!modules.empty())
    MissingModulesText +=
        (MissingModulesText.empty() ? "" : GBListSeparator()) + GBLabelValue(prj.title, modules);
}

std::string TEXJob::CompletionLine() const {
  if (CompletionText.empty()) return CompletionText;
  std::string line = CompletionText;
  if (!OutputFiles.empty()) {
    line += " " + GetStr(kFilesWrittenText);
    for (size_t i = 0; i < OutputFiles.size(); ++i) line += (i ? ", " : " ") + OutputFiles[i];
  }
  if (!MissingModulesText.empty()) line += "\n" + GetStr(kMissingModulesText) + " " + MissingModulesText;
  return line;
}

void TEXJob::ProcessProjection(const std::string& name, TEXOutput& out) {
  const int before = GetGBFinalProj();
  if (!ReadProjectionFile(name) || GetGBFinalProj() != before + 1) {
    ++Failures;
    // Uses up the four steps this projection would have made, so the bar stays in line.
    position_ += 4;
    return;
  }
  const int p = GetGBFinalProj();
  SetGBPrjDir(FolderOf(name));
  if (ProcessMessages) ProcessMessages();
  const TProjObject* prj = ProjList.getProj(name);
  Step();
  // Both end years count: 2000 to 2100 gives 101, the longest span accepted.
  const int nYears = prj ? prj->finalyear - prj->firstyear + 1 : 0;
  if (!prj || nYears < 1 || nYears > 101) {
    Error(GetStr(kYearsText) + " " + name);
    ++Failures;
    CloseProjection(p);
    position_ += 3;
    return;
  }
  bool uaRead = false;
  // Modules run from the highest id down, so uncertainty comes first and demography last.
  for (int m = 23; m >= 1; --m) {
    if (!prj->ModIdSet.Contains(m)) continue;
    switch (m) {
      case Ex_ModUncertainty: {
        // The last three characters are replaced: Country1.PJN becomes Country1.UA.
        const std::string ua = name.size() >= 3 ? name.substr(0, name.size() - 3) + "UA" : name + "UA";
        if (RunUA) {
          if (plat::FileExists(ua))
            RunUncertainty();
          else
            Inform(GetStr(kNoUAFileText) + " " + name);
        }
        ZRCalcDriver(false, 0);
        // uaRead becomes true when the slot was created and the file read; otherwise the
        // uncertainty rows are left out.
        if (CreateUAData(kSlot, GetGBFirstYear(), GetGBFinalYear(), ua)) uaRead = !ReadUADataFile(kSlot, ua);
        break;
      }
      case Ex_ModChildSurvival:
        CSCalcLivesSaved(false, 0);
        break;
      case Ex_ModHIVVaccine:
        HVCalcDriver(false, 0);
        break;
      case Ex_ModPMTCT:
        MTCalcDriver(false);
        break;
      case Ex_ModAIDSImpact:
        ZRCalcDriver(false, 0);
        break;
      case Ex_ModFamilyPlanning:
        VKCalcDriver(false, 0);
        break;
      case Ex_ModDemography:
        QMCalcDriver(false, 0);
        break;
      default:
        break;
    }
  }
  Step();
  NoteMissingModules(*prj);
  const int count = std::min(SelIndList.Count(), Ex_MaxIndicators);
  for (int i = 0; i < count; ++i) ExtractIndicator(*prj, *SelIndList.getIndObjectAt(i), nYears, uaRead, out);
  Step();
  // Not earlier, because the uncertainty rows are read from this slot; not later, because the next
  // projection uses the same slot.
  FreeUAData(kSlot);
  CloseProjection(p);
  Step();
}

// ---------------------------------------------------------------------------------------------------------
// Extraction by module

std::vector<TEXLabelledRow> EXOrphanRows(int p, int nYears) {
  // Twelve kinds of figures are worked out per single age, and the functions value and name number
  // them alike, so they must change together. The result has 12 times 3 age-group rows followed by
  // 12 times 18 single-age rows, 252 in total.
  auto LB = [&](int k, int age, int y) { return static_cast<double>(GetZRAgeLastBDay(p, y, k, age)); };
  auto OR = [&](int k, int age, int y) { return static_cast<double>(GetZROrphans(p, k, age, y)); };
  auto value = [&](int kind, int age, int y) -> double {
    switch (kind) {
      case 1:
        // The four groups of GetZRAgeLastBDay without the orphan types 5 and 6; kind 2 does the
        // same with groups 1 and 3 and type 5.
        return LB(1, age, y) + LB(2, age, y) + LB(3, age, y) + LB(4, age, y) - OR(5, age, y) - OR(6, age, y);
      case 2:
        return LB(1, age, y) + LB(3, age, y) - OR(5, age, y);
      case 3:
        return LB(1, age, y);
      case 4:
        return LB(2, age, y);
      case 5:
        return LB(1, age, y) + LB(2, age, y);
      case 6:
        return LB(3, age, y);
      case 7:
        return LB(4, age, y);
      case 8:
        return LB(3, age, y) + LB(4, age, y);
      case 9:
        return OR(5, age, y);
      case 10:
        return OR(6, age, y);
      case 11:
        return OR(9, age, y);
      default:
        return QMSumPopAges(p, y, 0, 0, age, age);
    }
  };
  auto name = [](int kind) {
    switch (kind) {
      case 1:
        return GetStr(83);
      case 2:
        return GetStr(68);
      case 3:
        return GetEXOrphanTypeLabel(1);
      case 4:
        return GetEXOrphanTypeLabel(2);
      case 5:
        return GetStr(78);
      case 6:
        return GetEXOrphanTypeLabel(3);
      case 7:
        return GetEXOrphanTypeLabel(4);
      case 8:
        return GetStr(80);
      case 9:
        return GetEXOrphanTypeLabel(5);
      case 10:
        return GetEXOrphanTypeLabel(6);
      case 11:
        return GetEXOrphanTypeLabel(9);
      default:
        return GetStr(356);
    }
  };
  // The orphans of the first years are not estimated; the population (kind 12) is.
  auto leaveOut = [](TEXRow& row, int kind) {
    if (kind != 12) EXLeaveNotEstimated(row, ZRFirstEstimatedYearIdx(126));
  };
  std::vector<TEXLabelledRow> rows;
  TEXRow row;
  for (int kind = 1; kind <= 12; ++kind)
    for (int last : {5, 11, 17}) {
      // Six ages end at last: 0 to 5, 6 to 11 and 12 to 17.
      FillRowBy(row, nYears, [&](int y) {
        double sum = 0;
        for (int age = last - 5; age <= last; ++age) sum += value(kind, age, y);
        return sum;
      });
      leaveOut(row, kind);
      const std::string sep = kind >= 9 && kind <= 11 ? "" : " ";
      rows.push_back({name(kind) + sep + GetEXOrphanAgeGroupLabel(last), row});
    }
  for (int kind = 1; kind <= 12; ++kind)
    for (int age = 0; age <= 17; ++age) {
      FillRowBy(row, nYears, [&](int y) { return value(kind, age, y); });
      leaveOut(row, kind);
      rows.push_back({name(kind) + " " + GetStr(192) + " " + std::to_string(age), row});
    }
  return rows;
}

namespace {

// Demography results of a five-year group for the by-age extractions.
void WriteDemographyByAge(const TIndObject& ind, const TProjObject& prj, int nYears, int decimals,
                          TEXOutput& out) {
  constexpr int p = 1;
  TEXRow row;
  // The chosen sex and area are not used here: 20 and 28 give 3 times 17 rows, and 30 gives 3
  // times 81, ages 0 to 80, all for area 0.
  for (int s = 0; s <= 2; ++s) {
    if (ind.IndId == 20 || ind.IndId == 28) {
      for (int g = 1; g <= 17; ++g) {
        // Deaths are multiplied by the projection's scaler; the population is used as it comes.
        if (ind.IndId == 20)
          FillRowBy(row, nYears, [&](int y) { return QMIndDeaths(p, y, g, s) * GetQMScaler(p); });
        else
          FillRowBy(row, nYears, [&](int y) { return GetQMPop(p, y, 0, s, g); });
        out.WriteIndicatorRow(ind.Text, BuildRowLabel(g, 0, s), prj, ind, row, decimals);
      }
    } else if (ind.IndId == 30) {
      for (int a = 0; a <= 80; ++a) {
        FillRowBy(row, nYears, [&](int y) { return QMSumPopAges(p, y, 0, s, a, a); });
        out.WriteIndicatorRow(ind.Text, std::to_string(a) + "; " + SexText(s) + "; " + GetStr(310), prj, ind,
                              row, decimals);
      }
    }
  }
}

void WriteOrphans(const TIndObject& ind, const TProjObject& prj, int nYears, TEXOutput& out) {
  for (const TEXLabelledRow& r : EXOrphanRows(1, nYears))
    out.WriteIndicatorRow(ind.Text, r.Label, prj, ind, r.Row, 0);
}

void WriteHIVByAge(const TIndObject& ind, const TProjObject& prj, int nYears, int decimals, TEXOutput& out) {
  constexpr int p = 1;
  if (ind.IndId == 126) {
    WriteOrphans(ind, prj, nYears, out);
    return;
  }
  if (ind.IndId != 35 && ind.IndId != 37 && ind.IndId != 40) return;
  TEXRow row;
  for (int s = 0; s <= 2; ++s)
    for (int g = 1; g <= 17; ++g) {
      FillRowBy(row, nYears, [&](int y) {
        // GetQMHIV takes the sex before the group, the two others the group before the sex;
        // swapped numbers would still compile.
        if (ind.IndId == 35) return GetQMHIV(p, y, s, g);
        if (ind.IndId == 37) return GetQMNewInfections(p, y, g, s);
        return GetQMAIDSDeaths(p, y, g, s);
      });
      out.WriteIndicatorRow(ind.Text, BuildRowLabel(g, 0, s), prj, ind, row, decimals);
    }
}

std::string InterventionName(int p, int n) {
  TIVRecord rec;
  GetIVRec(p, n, rec);
  std::string name;
  // Commas are dropped from the name: A, B becomes A B.
  for (char c : rec.Name)
    if (c != ',') name += c;
  return name;
}

void WriteCSDetail(const TIndObject& ind, const TProjObject& prj, int nYears, int decimals, TEXOutput& out) {
  constexpr int p = 1;
  const int b = GetCSImpactBYIndex(p);
  TEXRow row;
  // value(y) - value(b) from the impact base year on, 0 before it.
  auto gain = [&](auto f) {
    // With a base year index of 16, years 1 to 16 give 0 and year 20 gives f(20) - f(16). An index
    // above 101 gives a row of zeros, and f is then not called.
    FillRowBy(row, nYears, [&](int y) { return b <= 101 && y >= b ? f(y) - f(b) : 0.0; });
  };
  auto put = [&](const std::string& label) {
    out.WriteIndicatorRow(ind.Text, label, prj, ind, row, decimals);
  };
  const int id = ind.IndId;
  switch (id) {
    case 1:
    case 2:
      for (int q = 0; q <= 5; ++q) {
        if (id == 1)
          FillRowBy(row, nYears, [&](int y) { return GetCSDeaths(p, q, y); });
        else
          gain([&](int y) { return GetCSDeathsPrevented(p, q, y); });
        put(GetCSAgeGroupName(q));
      }
      break;
    case 3:
    case 4:
      for (int q = 0; q <= 5; ++q)
        for (int c = 1; c <= CS_NumCauses; ++c) {
          if (id == 3)
            FillRowBy(row, nYears, [&](int y) {
              // AIDS deaths come from a routine of their own, which takes the year before the age
              // group.
              return c == CS_AIDSCause ? GetCSAidsDeathsByAgeGroup(p, y, q)
                                       : GetCSDeathsByCauseResults(p, c, q, y);
            });
          else
            gain([&](int y) { return GetCSDeathsPreventedResults(p, c, q, y); });
          put(GetCSAgeGroupName(q) + "; " + GetCSCauseName(c));
        }
      break;
    case 5:
      for (int q = 0; q <= 5; ++q)
        for (int n = 1; n <= CS_NumInterventions; ++n) {
          // Inactive interventions get no row, so the number of rows can differ between
          // projections.
          if (!GetIVActive(p, n)) continue;
          gain([&](int y) { return GetCSDeathsPrevByInter(p, n, q, y); });
          put(GetCSAgeGroupName(q) + "; " + InterventionName(p, n));
        }
      break;
    case 8:
    case 9:
      for (int q = 0; q <= 5; ++q)
        for (int m = 1; m <= CS_NumMatCauses; ++m) {
          if (id == 8)
            FillRowBy(row, nYears, [&](int y) { return GetCSMatDeathsByCauseResults(p, m, y); });
          else
            gain([&](int y) { return GetCSMatDeathsPrevByCause(p, m, y); });
          put(GetCSAgeGroupName(q) + "; " + GetCSMatCauseName(m));
        }
      break;
    case 10:
      for (int n = 1; n <= CS_NumInterventions; ++n) {
        if (!GetIVActive(p, n)) continue;
        gain([&](int y) { return GetCSMatDeathsPrevByInter(p, n, y); });
        put(InterventionName(p, n));
      }
      break;
    case 18: {
      const int patterns[4] = {1628, 1700, 1660, 1723};
      for (int q = 1; q <= 4; ++q)
        for (int k = 1; k <= 4; ++k) {
          FillRowBy(row, nYears, [&](int y) { return GetCSBFPrevalenceResult(p, k, q, y); });
          put(GetCSAgeGroupName(q) + "; " + GetStr(patterns[k - 1]));
        }
      break;
    }
    case 21: {
      // The text ids follow the result numbers 1 to 3 and so are not ascending.
      const int kinds[3] = {2068, 2070, 2069};
      for (int i = 1; i <= 3; ++i) {
        FillRowBy(row, nYears, [&](int y) { return GetCSNumAbortions(p, i, y); });
        put(GetStr(kinds[i - 1]));
      }
      break;
    }
    default:
      break;
  }
}

}  // namespace

// The flag of GetEXExtractFlag picks between summary and detailed rows. Except for demography, a
// projection without the indicator's module writes nothing here, and NoteMissingModules tells the
// user why.
void TEXJob::ExtractIndicator(const TProjObject& prj, const TIndObject& ind, int nYears, bool uaRead,
                              TEXOutput& out) {
  constexpr int p = 1;
  const int id = ind.IndId;
  const int flag = GetEXExtractFlag(ind.ModId, ind.SecId, id);
  const int decimals = GetEXIndicatorDecimals(ind.ModId, ind.SecId, id);
  const Ex_TChartOptions& c = ind.chartOptions;
  const bool has = prj.ModIdSet.Contains(ind.ModId);
  TEXRow row;
  // Shared by demography and the AIDS module's sections 1 to 8. Area 1 with separate sexes writes
  // three rows, sexes 0 to 2; with areas separate as well it writes nine. Without urban use the
  // area is 0 whatever was chosen.
  auto demographyPath = [&] {
    int a1 = 0, a2 = 0;
    if (prj.QMUrbanUse) {
      a1 = c.RegBool == 1 ? 0 : c.Region;
      a2 = c.RegBool == 1 ? 2 : c.Region;
    }
    const int s1 = c.SexBool == 1 ? 0 : c.Sex, s2 = c.SexBool == 1 ? 2 : c.Sex;
    if (a1 < 0 || a2 > 2 || s1 < 0 || s2 > 2) return;  // options beyond their range write nothing
    QM_TIndicatorValues values;
    std::string title;
    for (int a = a1; a <= a2; ++a) {
      // Fetched once per area, because the result holds the three sexes.
      GetQMIndicatorData(id, 1, a, 0, 0, title, values, 1, nYears);
      for (int s = s1; s <= s2; ++s) {
        FillRowBy(row, nYears, [&](int y) { return values(1, y, s); });
        out.WriteIndicatorRow(ind.Text, BuildRowLabel(0, a, s), prj, ind, row, decimals);
      }
    }
  };
  switch (ind.ModId) {
    case Ex_ModDemography:
      if (flag == 2)
        WriteDemographyByAge(ind, prj, nYears, decimals, out);
      else
        demographyPath();
      break;
    case Ex_ModFamilyPlanning: {
      if (!has) break;
      Ex_ByteSet methods;
      std::string label;
      const bool byMethod = VKIndicatorByMethod(id);
      // A method must be both chosen and active in this projection: chosen 2, 4 and 6 with 2 and 6
      // active gives one row for 2 and 6 together, both named in the label. Other indicators pass
      // an empty set.
      for (int j = 1; j <= Ex_NumMethods; ++j)
        if (byMethod && prj.ActiveMethodSet.Contains(j) && c.MethodSet.Contains(j)) {
          methods.Include(j);
          std::string mname;
          GetVKMethodDefaultName(j, mname);
          label += (label.empty() ? "" : "; ") + mname;
        }
      VK_TValueMatrix values;
      GetVKIndicatorValues(static_cast<uint8_t>(id), 1, 1, methods, prj.SourceSet, {0}, {0}, {0}, values, 1,
                           nYears);
      FillRow(row, values, nYears);
      // A first year one past the end of the row marks the whole row as not estimated.
      if (!VKIndicatorCalculated(id)) EXLeaveNotEstimated(row, static_cast<int>(row.size()) + 1);
      out.WriteIndicatorRow(ind.Text, label, prj, ind, row, decimals);
      break;
    }
    case Ex_ModAIDSImpact:
      if (!has) break;
      if (flag == 2) {
        WriteHIVByAge(ind, prj, nYears, decimals, out);
      } else if (ind.SecId >= 1 && ind.SecId <= 8) {
        demographyPath();
      } else {
        ZR_TValues values;
        GetZRIndicatorValues(id, 1, 1, c.Sex, values, 1, nYears);
        FillRow(row, values, nYears);
        EXLeaveNotEstimated(row, ZRFirstEstimatedYearIdx(id));
        out.WriteIndicatorRow(ind.Text, "", prj, ind, row, decimals);
      }
      break;
    case Ex_ModPMTCT: {
      if (!has) break;
      ZR_TValues values;
      GetMTIndicatorValues(id, 1, 1, values, 1, nYears);
      FillRow(row, values, nYears);
      out.WriteIndicatorRow(ind.Text, "", prj, ind, row, decimals);
      break;
    }
    case Ex_ModHIVVaccine: {
      if (!has) break;
      HV_TValueMatrix values;
      GetHVIndicatorValues(id, 1, 1, c.Sex, GB_TByteSet{}, values, 1, nYears);
      FillRow(row, values, nYears);
      out.WriteIndicatorRow(ind.Text, "", prj, ind, row, decimals);
      break;
    }
    case Ex_ModChildSurvival: {
      if (!has) break;
      if (flag == 1 || flag == 2) {
        GB_TChartData values = MakeGBChartData();
        // Flag 1 gives one unlabelled row for age group 0, flag 2 a labelled row for each of
        // groups 1 to 5.
        const int first = flag == 1 ? 0 : 1, last = flag == 1 ? 0 : 5;
        for (int a = first; a <= last; ++a) {
          GetCSIndicatorValues(id, 1, 1, a, values, 1, nYears);
          FillRow(row, values, nYears);
          out.WriteIndicatorRow(ind.Text, flag == 1 ? "" : GetCSAgeGroupName(a), prj, ind, row, decimals);
        }
      } else if (flag == 3) {
        WriteCSDetail(ind, prj, nYears, decimals, out);
      }
      break;
    }
    case Ex_ModUncertainty: {
      if (!has || !uaRead) break;
      auto values = NewUAIndicatorMatrix();
      GetUAIndicatorValues(id, 1, 3, values, 1, nYears);
      // The three rows are gathered first because WriteUARows takes them together.
      std::array<TEXRow, 3> rows{};
      for (int j = 1; j <= 3; ++j) {
        for (int i = 1; i <= nYears; ++i) rows[size_t(j - 1)][size_t(i - 1)] = values(j, i);
        EXLeaveNotEstimated(rows[size_t(j - 1)], UAFirstEstimatedYearIdx(id));
      }
      out.WriteUARows(ind.Text, prj, ind, rows, decimals);
      break;
    }
    default:
      break;
  }
  (void)p;
}

// ---------------------------------------------------------------------------------------------------------
// The scheduler's entry

bool RunEXBatch(const std::string& EXFileName) {
  bool ok = false;
  try {
    TEXJob job;
    // After the job's constructor, which creates the settings object, and before OpenEXFile, which
    // takes the name from there.
    SetEXFileName(EXFileName);
    // A run that wrote its files still counts as failed when a projection could not be opened or
    // processed.
    if (job.OpenEXFile(std::string())) ok = job.Process(std::string()) && job.Failures == 0;
  } catch (const std::exception& e) {
    Error(GetStr(kWriteFailedText) + " " + e.what());
    ok = false;
  }
  if (!ok) SetHZExtractError(true);
  return ok;
}
