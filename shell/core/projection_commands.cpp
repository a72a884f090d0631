#include "shell/core/projection_commands.h"

#include "framework/dialogs.h"
#include "framework/language.h"
#include "framework/projection_file.h"
#include "framework/router.h"
#include "framework/settings.h"
#include "framework/text_routines.h"
#include "platform/core/errors.h"
#include "platform/core/paths.h"

namespace {

void ShowError(const std::string& text) {
  GBMessageDlg(text, GetStr(1360), GB_mkOk);
}

// Asks text Question (Yes/No/Cancel) about changed projections: Yes saves with Save, No closes without
// saving, Cancel keeps them. True when they may close: a save that failed keeps them open. A question, not a
// warning: it carries the program's name as the other questions do.
bool MaySaveBeforeClosing(int Question, const std::function<bool()>& Save) {
  switch (GBMessageDlg(GetStr(Question), GetStr(1508), GB_mkYesNoCancel)) {
    case GB_mrYes:
      return Save();
    case GB_mrNo:
      return true;
    default:
      return false;
  }
}

// Ten projections is what the table holds: refused before any dialog.
bool RefuseEleventh() {
  if (GetGBFinalProj() < GB_MaxProjections) return false;
  ShowError(GetStr(1366));
  return true;
}

}  // namespace

std::string ProjectionFileFilter() {
  return GetStr(1453) + " (*.PJN)|*.PJN|";
}

bool PrjAlreadyOpened(int First, int Last, const std::string& Name) {
  const std::string wanted = plat::UpperCase(Name);
  for (int i = First; i <= Last; ++i) {
    GB_TPrjFileRec rec;
    GetGBPrjFile(i, rec);
    if (plat::UpperCase(rec.FName) == wanted) return true;
  }
  return false;
}

bool SaveProjectionChecked(int p) {
  try {
    return SaveProjection(p);
  } catch (const std::exception& e) {
    GB_TPrjFileRec prj;
    GetGBPrjFile(p, prj);
    ShowError(GetStr(1379) + " " + prj.FName + "\n" + e.what());
    return false;
  }
}

bool SaveAllProjectionsChecked() {
  bool all = true;
  for (int p = 1; p <= GetGBFinalProj(); ++p)
    if (!SaveProjectionChecked(p)) all = false;
  return all;
}

void CopyUncertaintySideFiles(const std::string& OldPJN, const std::string& NewPJN) {
  const auto existing = [](const std::string& path) {
    const std::string found = plat::ResolvePath(path);
    return plat::FileExists(found) ? found : std::string();
  };
  const std::string ua = existing(plat::ChangeFileExt(OldPJN, ".UA"));
  if (ua.empty()) return;
  plat::CopyFileTo(ua, plat::ChangeFileExt(NewPJN, ".UA"), false);
  const std::string uac = existing(plat::ChangeFileExt(OldPJN, ".UAC"));
  if (!uac.empty()) plat::CopyFileTo(uac, plat::ChangeFileExt(NewPJN, ".UAC"), false);
}

TProjectionCommands::TProjectionCommands(TProjectionCommandHooks Hooks) : hooks_(std::move(Hooks)) {}

void TProjectionCommands::SetMenus() {
  if (hooks_.SetMenus) hooks_.SetMenus();
}

void TProjectionCommands::Refresh() {
  SetMenus();
  UpdatePrjStatusPanel();
}

void TProjectionCommands::NewPrjClick() {
  if (RefuseEleventh()) return;
  if (hooks_.ShowProjectionManager) hooks_.ShowProjectionManager(0);
  Refresh();
}

void TProjectionCommands::OpenProjection(const std::string& FileName) {
  if (RefuseEleventh()) return;
  std::string name = FileName;
  if (name.empty() &&
      !GBOpenFileDlg(ProjectionFileFilter(), "PJN", GetGBPrjDir(), ofHideReadOnly | ofFileMustExist, name))
    return;
  SetGBPrjDir(plat::ExtractFilePath(name));
  if (PrjAlreadyOpened(1, GetGBFinalProj(), name)) {
    switch (AskReopenProjection()) {
      case GB_ButtonFirst:
        ReadProjectionFile(name);
        break;
      case GB_ButtonSecond: {
        // The second copy gets its own file name and title at once; when no slot was added, there is no
        // copy to rename (the last slot is another projection).
        const int before = GetGBFinalProj();
        ReadProjectionFile(name);
        if (GetGBFinalProj() > before) SaveProjAs(GetGBFinalProj());
        break;
      }
      default:
        break;
    }
  } else {
    // The reader shows its own messages.
    ReadProjectionFile(name);
  }
  Refresh();
}

void TProjectionCommands::HistoryItemClick(int n) {
  if (n < 1 || n > GB_NumHistory) return;
  GB_TPrjFileRec rec;
  GetGBPrjHistory(n, rec);
  if (rec.FName.empty()) return;
  // A file that was moved or deleted since is said so and leaves the list.
  if (!plat::FileExists(plat::ResolvePath(rec.FName))) {
    ShowError(GetStr(4833) + " " + rec.FName);
    RemovePrjHistory(rec.FName);
    SetMenus();
    return;
  }
  OpenProjection(rec.FName);
}

void TProjectionCommands::SavePrjClick() {
  int p = 0;
  if (!SelectProjection(true, p)) return;
  if (p == GetGBFinalProj() + 1) {
    if (SaveAllProjectionsChecked()) GBMessageDlg(GetStr(1449), GetStr(1494), GB_mkOk);
  } else {
    SaveProjectionChecked(p);
  }
  // The recent list changed with the save.
  SetMenus();
}

void TProjectionCommands::SavePrjAsClick() {
  int p = 0;
  if (!SelectProjection(false, p)) return;
  SaveProjAs(p);
}

bool TProjectionCommands::SaveProjAs(int p) {
  GB_TPrjFileRec old;
  GetGBPrjFile(p, old);
  std::string name = plat::ExtractFileName(old.FName);
  if (!GBSaveFileDlg(ProjectionFileFilter(), "PJN", GetGBPrjDir(), ofOverwritePrompt | ofHideReadOnly, name))
    return false;
  name = CutChars(name, 255);
  std::string title = old.Name;
  if (hooks_.AskProjectionTitle && !hooks_.AskProjectionTitle(p, title)) return false;

  const std::string folder = plat::ExtractFilePath(name);
  SetGBPrjDir(folder);
  SetGBPrjFile(p, GB_TPrjFileRec{name, title});
  for (int m = 1; m <= GB_MaxModules; ++m) {
    GB_TModRec rec;
    GetGBModRec(p, m, rec);
    if (rec.Status != 1) continue;
    rec.FName = folder + plat::ChangeFileExt(plat::ExtractFileName(name), GetModuleFileExt(m));
    SetGBModRec(p, m, rec);
  }
  const bool saved = SaveProjectionChecked(p);
  // The side files belong to the projection whatever became of the save; the old ones stay.
  CopyUncertaintySideFiles(old.FName, name);
  // The slot has its new name and title whatever became of the save: the open pages name it so.
  if (hooks_.ProjectionRenamed) hooks_.ProjectionRenamed(p);
  Refresh();
  return saved;
}

void TProjectionCommands::ClosePrjClick() {
  int p = 0;
  if (!SelectProjection(true, p)) return;
  if (p == GetGBFinalProj() + 1) {
    const bool changed = CountChangedProjections() > 0;
    if (!changed || MaySaveBeforeClosing(1367, [] {
          if (!SaveAllProjectionsChecked()) return false;
          GBMessageDlg(GetStr(1449), GetStr(1494), GB_mkOk);
          return true;
        }))
      CloseAllProjections();
  } else {
    if (!IsProjectionChanged(p) || MaySaveBeforeClosing(1368, [p] { return SaveProjectionChecked(p); }))
      CloseProjection(p);
  }
  if (GetGBFinalProj() == 0 && hooks_.CloseAllDisplays) hooks_.CloseAllDisplays();
  Refresh();
}

bool TProjectionCommands::CanCloseProgram() {
  if (GetGBFinalProj() == 0 || CountChangedProjections() == 0) return true;
  return MaySaveBeforeClosing(1367, [] { return SaveAllProjectionsChecked(); });
}
