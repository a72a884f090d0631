/*
 * Applies one set of coverage targets to a list of projections, and keeps that set in a text file.
 * Ticks and targets live in two arrays of the sheet, indexed by intervention slot; GetSSData fills
 * them from the grid and SetSSData shows them. FormData joins them with the form's other fields
 * for writing, and a file is read into such a record before the form changes. Process takes the
 * listed projections one at a time: open, reshape the coverage between two years, calculate, save
 * under a new name, close. The grid has to be read into the arrays before they are used.
 */
#include "modules/childsurvival/editors/core/cs_scenario.h"

#include <algorithm>
#include <set>

#include "framework/dialogs.h"
#include "framework/language.h"
#include "framework/module_handler.h"
#include "framework/projection_file.h"
#include "framework/router.h"
#include "framework/settings.h"
#include "framework/text_routines.h"
#include "modules/childsurvival/editors/core/cs_interv_rows.h"
#include "modules/childsurvival/engine/cs_accessors.h"
#include "modules/childsurvival/engine/cs_coverage.h"
#include "modules/childsurvival/handler/cs_calc_driver.h"
#include "platform/core/errors.h"
#include "platform/core/number_text.h"
#include "platform/core/paths.h"
#include "platform/core/text_file.h"

namespace {

// Given without a dot for the file dialogs; the filter below spells the same extension out again,
// so the two must change together.
constexpr const char* kScenarioExt = "SGZuRN";

std::string ScenarioFilter() {
  return GetStr(1826) + " (*.SGZuRN)|*.SGZuRN|";
}

// The status text and progress of a file read or written, put back however it ends.
class TStatus {
public:
  explicit TStatus(int text) : old_(GetStatusBarText()) {
    SetStatusBarText(GetStr(text));
    SetStatusBarProgress(0);
  }
  ~TStatus() {
    // An exception leaving a destructor would end the program, so a failure to reset the status
    // bar is swallowed.
    try {
      SetStatusBarProgress(0);
      SetStatusBarText(old_);
    } catch (...) {
    }
  }
  void Progress(int v) const { SetStatusBarProgress(v); }

private:
  std::string old_;
};

// A year box: empty, or a whole number.
std::optional<int> YearOf(const std::string& text) {
  const auto v = plat::TryParseInt(TrimShortStr(text));
  // The range is tested before the cast, so a number too large for an int counts as no year
  // instead of being cut to a wrong one.
  if (!v || *v < INT32_MIN || *v > INT32_MAX) return std::nullopt;
  return static_cast<int>(*v);
}

}  // namespace

// ---- PrjFileHasCS
// ---------------------------------------------------------------------------------------------

bool PrjFileHasCS(const std::string& FileName) {
  try {
    plat::TextReader f(FileName);
    const std::string header = f.ReadLine();
    // Throwing leads to the same message and false result as a file that cannot be read.
    if (header != GB_PrjFileHeader1 && header != GB_PrjFileHeader2) throw plat::EInOutError(header);
    if (header == GB_PrjFileHeader2) f.Readln();  // the program's version
    ReadProjectionTitle(f);
    while (!f.SeekEof()) {
      // Each remaining line is judged by its leading number alone, and the search ends at the
      // first child-survival entry. False therefore means either that there is none or that
      // reading failed, which has then been reported.
      const int64_t id = f.ReadInt();
      f.Readln();
      if (id == GB_ModChildSurvival) return true;
    }
    return false;
  } catch (const std::exception&) {
    GBMessageDlg(GetStr(1364), GetStr(1360), GB_mkOk);
    return false;
  }
}

// ---- CS_TSGZuRNSheet
// ------------------------------------------------------------------------------------------

void CS_TSGZuRNSheet::Create(GridData& sheet, const TIVData& list, GB_ISheetForm* form) {
  // Setup lays out its rows from this list, so the pointer is set before the base class can run
  // it. The list is not copied and must outlive the sheet.
  list_ = &list;
  GB_TADVGrid::Create(sheet, 1, "", form);
}

void CS_TSGZuRNSheet::Setup() {
  GB_TADVGrid::Setup();
  SetMinMaxLRDecValues(0, 100, 3, 1, 0, 0);
  Sheet->ChangeOptions([](GB_TGridOptions& o) {
    o.HeaderClickSelects = false;
    o.ShowHints = true;
  });
  SetMaxCol(2);
  SetColText(1, GetStr(1796));
  SetColText(2, GetStr(2302));
  CSLayOutIntervRows(*this, CSIntervRows(*list_, {1, 2, 3, 4, 5, 6, 7}, IV_ListScenario, 0, true, "    "), 2);
  for (int r = 1; r <= GetMaxRow(); ++r) {
    const int s = RowId[r];
    // Heading rows have no positive id or are merged; loading and storing skip them by the same
    // test.
    if (s <= 0 || Sheet->IsMerged(r, 1)) continue;
    const TIVRecord& rec = list_->Interventions[s];
    // Interventions without coverage or barred from scenarios stay visible but locked, and get no
    // check box. GetSSData relies on that missing box.
    if (rec.AttrSet.Contains(IV_AttrNoCoverage) || rec.ExtraSet.Contains(IV_ExtraNoScenario))
      LockCellsWithColor(r, 1, r, 2, true);
    else
      Sheet->AddCheckBox(r, 1, false);
  }
}

void CS_TSGZuRNSheet::SetSSData() {
  for (int r = 1; r <= GetMaxRow(); ++r) {
    const int s = RowId[r];
    if (s <= 0 || Sheet->IsMerged(r, 1) || LockedCells(r, 2)) continue;
    Sheet->SetChecked(r, 1, SGIntBool[s] != 0);
    GBSetNumberRC(r, 2, SGTYCoverage[s]);
  }
}

void CS_TSGZuRNSheet::GetSSData() {
  for (int r = 1; r <= GetMaxRow(); ++r) {
    const int s = RowId[r];
    if (s <= 0 || Sheet->IsMerged(r, 1)) continue;
    // Locked rows are not skipped here as they are in SetSSData. Having no check box they store 0,
    // so a tick that a scenario file held for such a row is cleared the next time the grid is
    // read.
    SGIntBool[s] = Sheet->HasCheckBox(r, 1) && Sheet->IsChecked(r, 1) ? 1 : 0;
    SGTYCoverage[s] = GBReturnNumberRC(r, 2);
  }
}

void CS_TSGZuRNSheet::SheetGetCellColor(int ARow, int ACol, unsigned AState, GB_TCellLook& Look) {
  GB_TADVGrid::SheetGetCellColor(ARow, ACol, AState, Look);
  CSIntervLabelLook(*this, *list_, ARow, ACol, Look);
}

void CS_TSGZuRNSheet::SheetGetAlignment(int ARow, int ACol, GB_TCellAlignment& Align) {
  GB_TADVGrid::SheetGetAlignment(ARow, ACol, Align);
  if (ACol == 1) Align.H = GB_THAlign::Center;
}

// ---- The scenario file
// ----------------------------------------------------------------------------------------

void WriteCSScenarioFile(const std::string& FileName, const TIVData& List, const CS_TScenarioFileData& Data) {
  const TStatus status(1102);
  // The number of these slots is written once, and both the tick block and the target block have
  // that many lines. The two loops must therefore run over this same list.
  std::vector<int> slots;
  for (int s = 1; s <= IV_NumInterventions; ++s)
    if (List.Interventions[s].MstID >= 1) slots.push_back(s);
  plat::TextWriter f(FileName);
  f.Writeln("<Scenario Generator ZuRN>");
  f.Writeln("<General>");
  f.Writeln("Scenario Generator (ZuRN) data file");
  f.Write("Version = ").WriteFixed(1.0L, 5, 2).Writeln();
  f.Writeln("</General>");
  f.Writeln("<Number of Interventions>");
  f.Writeln("Number of Interventions");
  f.WriteInt(static_cast<int64_t>(slots.size())).Writeln();
  f.Writeln("</Number of Interventions>");
  status.Progress(10);
  f.Writeln("<Projection list>");
  f.Writeln("Number of projections");
  f.WriteInt(static_cast<int64_t>(Data.Projections.size())).Writeln();
  // An empty list writes no label line either; the reader skips that line only when the count is
  // above 0.
  if (!Data.Projections.empty()) {
    f.Writeln("Chosen Projections");
    for (const std::string& p : Data.Projections) f.Writeln(p);
  }
  f.Writeln("</Projection list>");
  f.Writeln("<Scenario name>");
  f.Writeln("Scenario Name");
  f.Writeln(Data.Name);
  f.Writeln("</Scenario name>");
  status.Progress(20);
  f.Writeln("<Intervention Boolean>");
  f.Writeln("Intervention Boolean array");
  // Lines carry the intervention's MstID and not its slot, so a file still matches when the slots
  // of the list are arranged differently.
  for (int s : slots)
    f.WriteInt(List.Interventions[s].MstID).Write(' ').WriteInt(Data.Ticked[s] != 0 ? 1 : 0).Writeln();
  f.Writeln("</Intervention Boolean>");
  status.Progress(30);
  f.Writeln("<SG TY Coverage>");
  f.Writeln("SG Target Year Coverage");
  for (int s : slots)
    f.WriteInt(List.Interventions[s].MstID).Write(' ').WriteDefault(Data.Target[s]).Writeln();
  f.Writeln("</SG TY Coverage>");
  status.Progress(40);
  // The two year blocks share one shape: tag, label, text, closing tag. The years go out as typed,
  // so an empty box becomes an empty line.
  for (const auto& [tag, label, text] :
       {std::tuple{"Target Year", "Target Year", &Data.TargetYear},
        std::tuple{"Intervention Year", "Intervention Year", &Data.IntervYear}}) {
    f.Writeln(std::string("<") + tag + ">");
    f.Writeln(label);
    f.Writeln(*text);
    f.Writeln(std::string("</") + tag + ">");
  }
  f.Writeln("<Flatline unchecked interventions>");
  f.Writeln("Flatline unchecked interventions boolean");
  f.WriteInt(Data.FlatLine ? 1 : 0).Writeln();
  f.Writeln("</Flatline unchecked interventions>");
  f.Writeln("</Scenario Generator ZuRN>");
  f.Close();
  status.Progress(100);
}

// Reads by position: apart from the flatline tag, tags and labels are skipped by count and not
// compared, so any line added to or removed from the writer needs the same change here. Data is
// filled as reading goes on, and an exception leaves it partly changed.
void ReadCSScenarioFile(const std::string& FileName, const TIVData& List, CS_TScenarioFileData& Data) {
  const TStatus status(1101);
  plat::TextReader f(FileName);
  const auto skip = [&f](int lines) {
    for (int k = 0; k < lines; ++k) f.Readln();
  };
  // A count is a line's number; none can exceed the lines the file holds.
  const auto count = [&f]() {
    const int64_t n = f.ReadInt();
    f.Readln();
    // The upper limit keeps the cast to int in range and stops a damaged count from driving the
    // loops below.
    if (n < 0 || n > 1000000) throw plat::EInOutError("Invalid count in " + f.Path());
    return static_cast<int>(n);
  };
  const auto year = [&f]() {
    const std::string text = TrimShortStr(f.ReadLine());
    // Empty is accepted, as the boxes may be blank when a scenario is saved; Process is where both
    // years become compulsory.
    if (!text.empty() && !YearOf(text))
      throw plat::EConvertError("'" + text + "' is not a year (" + f.Path() + ")");
    return text;
  };
  const auto slotOf = [&List](int64_t id) {
    for (int s = 1; s <= IV_NumInterventions; ++s)
      if (List.Interventions[s].MstID == id) return s;
    return 0;
  };
  // The five lines are the opening tag and the general block with its closing tag; the next two
  // are the tag and label of the intervention count.
  skip(5);
  skip(2);
  const int n = count();
  skip(1);
  status.Progress(10);
  Data.Projections.clear();
  skip(2);
  const int m = count();
  if (m > 0) {
    skip(1);
    for (int k = 0; k < m && !f.Eof(); ++k) Data.Projections.push_back(f.ReadLine());
  }
  // Each skip of 3 passes the closing tag of one block and the tag and label of the next.
  skip(3);
  Data.Name = f.ReadLine();
  skip(3);
  status.Progress(20);
  for (int k = 0; k < n; ++k) {
    const int64_t id = f.ReadInt();
    const int64_t v = f.ReadInt();
    f.Readln();
    // An id the list does not know gives slot 0. Its line has been read in full, so the value is
    // dropped and the position stays right.
    if (const int s = slotOf(id)) Data.Ticked[s] = v != 0 ? 1 : 0;
  }
  skip(3);
  status.Progress(40);
  for (int k = 0; k < n; ++k) {
    const int64_t id = f.ReadInt();
    const double v = f.ReadDouble();
    f.Readln();
    if (const int s = slotOf(id)) Data.Target[s] = v;
  }
  skip(3);
  Data.TargetYear = year();
  skip(3);
  Data.IntervYear = year();
  skip(1);
  status.Progress(60);
  // The flatline block is optional: when another line stands here, Data.FlatLine keeps the value
  // the caller gave it.
  if (f.ReadLine() == "<Flatline unchecked interventions>") {
    skip(1);
    Data.FlatLine = f.ReadInt() != 0;
    f.Readln();
  }
}

// ---- The generator
// ----------------------------------------------------------------------------------------------

CS_TScenarioGenerator::CS_TScenarioGenerator() : Caption(GetStr(1824)) {
  // The interventions are read first because the sheet's rows are made from them.
  List.ReadInterventionDB();
  Sheet.Create(Grid, List, this);
}

CS_TScenarioGenerator::~CS_TScenarioGenerator() = default;

bool CS_TScenarioGenerator::ProcessEnabled() const {
  // The years are not part of this test; Process checks them and shows a message.
  return !Files.empty() && !ScenarioName.empty() && !Folder.empty();
}

void CS_TScenarioGenerator::AddPrjBtnClick() {
  std::vector<std::string> chosen;
  if (!GBOpenFileDlg(GetStr(1453) + " (*.PJN)|*.PJN|", "PJN", GetGBPrjDir(), ofAllowMultiSelect, chosen))
    return;
  for (const std::string& file : chosen) {
    if (PrjFileHasCS(file))
      Files.push_back(file);
    else
      GBMessageDlg(file + " " + GetStr(1825), GetStr(1360), GB_mkOk);
  }
}

void CS_TScenarioGenerator::RemoveFiles(const std::vector<int>& items) {
  std::vector<int> sorted(items);
  // Erasing runs from the highest position down, so the positions still to come do not shift. For
  // 1 and 3, item 3 goes first; the other way round, it would have moved to 2. Sorting also brings
  // repeated positions together, so unique can drop them and no second file is erased.
  std::sort(sorted.rbegin(), sorted.rend());
  sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
  for (int k : sorted)
    if (k >= 0 && k < static_cast<int>(Files.size())) Files.erase(Files.begin() + k);
}

CS_TScenarioFileData CS_TScenarioGenerator::FormData() const {
  CS_TScenarioFileData d;
  d.Projections = Files;
  d.Name = ScenarioName;
  for (int s = 1; s <= IV_NumInterventions; ++s) {
    // Taken from the arrays and not the grid: edits since the last GetSSData are missing, which is
    // why SaveScenarioFile calls it first.
    d.Ticked[s] = Sheet.SGIntBool[s];
    d.Target[s] = Sheet.SGTYCoverage[s];
  }
  d.TargetYear = TargetYearText;
  d.IntervYear = IntervYearText;
  d.FlatLine = FlatLineUncheckedInts;
  return d;
}

bool CS_TScenarioGenerator::OpenScenarioFile() {
  std::string name;
  if (!GBOpenFileDlg(ScenarioFilter(), kScenarioExt, GetGBPrjDir(), 0, name)) return false;
  return ReadScenarioFile(name);
}

bool CS_TScenarioGenerator::ReadScenarioFile(const std::string& FileName) {
  // Reading starts from a copy of the form's data. Interventions or a flatline block missing from
  // the file keep their present values, and a failed read leaves the form as it was.
  CS_TScenarioFileData d = FormData();
  try {
    ReadCSScenarioFile(FileName, List, d);
  } catch (const std::exception& e) {
    GBMessageDlg(GetStr(4005) + " " + FileName + "\n" + e.what(), GetStr(1360), GB_mkOk);
    return false;
  }
  // Reached only once the file has been read in full, so a bad file closes no projection.
  CloseAllProjections();
  SGZuRNFileName = FileName;
  Files.clear();
  for (const std::string& file : d.Projections)
    if (PrjFileHasCS(file)) Files.push_back(file);
  ScenarioName = d.Name;
  TargetYearText = d.TargetYear;
  IntervYearText = d.IntervYear;
  FlatLineUncheckedInts = d.FlatLine;
  for (int s = 1; s <= IV_NumInterventions; ++s) {
    Sheet.SGIntBool[s] = d.Ticked[s];
    Sheet.SGTYCoverage[s] = d.Target[s];
  }
  Sheet.SetSSData();
  return true;
}

bool CS_TScenarioGenerator::SaveScenarioFile() {
  Sheet.GetSSData();
  std::string name = SGZuRNFileName;
  if (!GBSaveFileDlg(ScenarioFilter(), kScenarioExt, GetGBPrjDir(), ofOverwritePrompt, name)) return false;
  try {
    WriteScenarioFile(name);
  } catch (const std::exception& e) {
    GBMessageDlg(GBWriteErrorText(e, name), GetStr(1360), GB_mkOk);
    return false;
  }
  return true;
}

void CS_TScenarioGenerator::WriteScenarioFile(const std::string& FileName) {
  WriteCSScenarioFile(FileName, List, FormData());
}

// Points the open projection and its active modules at the new files, then saves. The names must
// change before SaveProjection, or the save would go to the source files. The title is kept, and
// each module file takes the new base name with its own extension. The projection remains tied to
// the new names afterwards.
bool CS_TScenarioGenerator::SaveScenarioProjection(int p, const std::string& PJN) {
  GB_TPrjFileRec prj;
  GetGBPrjFile(p, prj);
  SetGBPrjFile(p, GB_TPrjFileRec{PJN, prj.Name});
  for (int m = 1; m <= GB_MaxModules; ++m) {
    if (!IsModuleActive(p, m)) continue;
    GB_TModRec rec;
    GetGBModRec(p, m, rec);
    rec.FName = plat::ChangeFileExt(PJN, GetModuleFileExt(m));
    SetGBModRec(p, m, rec);
  }
  return SaveProjection(p);
}

int CS_TScenarioGenerator::Process() {
  const std::optional<int> targetYear = YearOf(TargetYearText), intervYear = YearOf(IntervYearText);
  if (!targetYear || !intervYear) {
    GBMessageDlg(GetStr(4001), GetStr(1360), GB_mkOk);
    return 0;
  }
  Sheet.GetSSData();
  // Every copy is named "<scenario>-<file>" in the output folder: nothing else.
  for (const std::string& file : Files)
    if (!plat::IsPlainFileName(ScenarioName + "-" + plat::ExtractFileName(file))) {
      // Names are tested for the whole list before any projection is opened, so a refusal here
      // leaves nothing half done.
      GBMessageDlg(GetStr(4002), GetStr(1360), GB_mkOk);
      return 0;
    }

  // These span the whole run, so each warning about a year out of range appears once and not again
  // for later projections.
  bool targetTold = false, intervTold = false;
  int written = 0;
  for (const std::string& file : Files) {
    const int before = GetGBFinalProj();
    ReadProjectionFile(file);
    // ReadProjectionFile's outcome is judged by the number of open projections: exactly one more
    // means it was opened, and its slot is then the last one.
    if (GetGBFinalProj() != before + 1) continue;  // not opened: it has said why
    const int p = GetGBFinalProj();
    // Closes the projection on every way out of this pass, whether a continue, an exception or the
    // normal end. The slot test skips the call when fewer projections are open than p.
    struct CloseWhenDone {
      int p;
      ~CloseWhenDone() {
        try {
          if (p <= GetGBFinalProj()) CloseProjection(p);
        } catch (...) {
        }
      }
    } closeWhenDone{p};
    if (!CSDataExists(p)) {
      GBMessageDlg(file + " " + GetStr(4004), GetStr(1576), GB_mkOk);
      continue;
    }
    const std::string pjn = plat::JoinPlain(Folder, ScenarioName + "-" + plat::ExtractFileName(file));
    // The copy is several files, so one existing module file is enough to ask, even when the PJN
    // itself is new. Any answer but yes skips this projection and goes on with the next.
    bool exists = plat::FileExists(pjn);
    for (int m = 1; m <= GB_MaxModules && !exists; ++m)
      exists = IsModuleActive(p, m) && plat::FileExists(plat::ChangeFileExt(pjn, GetModuleFileExt(m)));
    if (exists && GBMessageDlg(pjn + " " + GetStr(4003), GetStr(1576), GB_mkYesNo) != GB_mrYes) continue;

    const int F = GetCSFirstYear(p), N = GetCSFinalIndex(p), B = GetCSCovBYIndex(p);
    const int finalYear = F + N - 1;
    int T = N, Ty = finalYear;
    // Index B is the year F + B - 1, so the target must lie after the coverage base year. With F =
    // 2000, N = 31 and B = 11, the years 2011 to 2030 are accepted, and 2020 gives T = 21.
    // Otherwise the last year is used, here T = 31.
    if (F + B <= *targetYear && *targetYear <= finalYear) {
      T = *targetYear - F + 1;
      Ty = *targetYear;
    } else if (!targetTold) {
      targetTold = true;
      GBMessageDlg(GetStr(1895), GetStr(1576), GB_mkOk);
    }
    SetCSCovTYIndex(p, static_cast<uint8_t>(T));
    int I = B;
    if (F + B <= *intervYear && *intervYear <= Ty) {
      I = *intervYear - F + 1;
    } else if (!intervTold) {
      intervTold = true;
      GBMessageDlg(GetStr(2146), GetStr(1576), GB_mkOk);
    }
    SetCSImpactBYIndex(p, static_cast<uint8_t>(I));

    for (int s = 1; s <= IV_NumInterventions; ++s) {
      if (Sheet.SGIntBool[s] != 0) {
        const double g = Sheet.SGTYCoverage[s];
        const double v = GetCSCoverage(p, s, 0, I);
        // A target of 0 counts as not entered, and one already met in the target year needs no
        // change; both leave the existing path alone.
        if (g == GetCSCoverage(p, s, 0, T) || g == 0) continue;
        for (int k = I; k <= T; ++k) SetCSCoverage(p, s, 0, k, T == I ? g : v + (g - v) / (T - I) * (k - I));
      } else if (FlatLineUncheckedInts) {
        // The value is read before the loop and held up to T, so an unticked intervention stays at
        // its level of the intervention year.
        const double v = GetCSCoverage(p, s, 0, I);
        for (int k = I; k <= T; ++k) SetCSCoverage(p, s, 0, k, v);
      }
    }
    // The loop above changed age group 0 only, so the other groups must be brought into line
    // before the calculation.
    CSSpreadCoverageToAgeGroups(p);
    SetCSCalcCovFromInputs(p, CS_ByteSet{});
    CSCalcLivesSaved(true, static_cast<uint8_t>(p));
    // Only copies that were saved are counted, so the result can be lower than the number of files
    // listed.
    if (SaveScenarioProjection(p, pjn)) ++written;
  }
  return written;
}
