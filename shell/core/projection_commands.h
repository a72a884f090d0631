#pragma once
// The File menu's projection commands: new, open (with the limit of ten and the same-file question),
// save, save all, save as (module files under the new name and the uncertainty side files), close, close
// all, the recent entries, and the question before the program closes. They drive the framework's
// projection table, projection file and router; the windows they need (manager, title dialog, display
// pages, menus) are reached through hooks that the main window fills and tests fake.
//
// A save that fails is never reported as done: no "saved" message, the projection stays changed and
// open, and a close or exit that waited for the save is abandoned.

#include <functional>
#include <string>

struct TProjectionCommandHooks {
  // The projection manager for slot Proj (0 = a new projection), shown modally.
  std::function<void(int Proj)> ShowProjectionManager;
  // The title dialog of Save As for slot Proj: Title holds the current title on entry and the confirmed
  // one on return; false when the dialog was cancelled.
  std::function<bool(int Proj, std::string& Title)> AskProjectionTitle;
  // Closes every floating display window and every display page.
  std::function<void()> CloseAllDisplays;
  // Rebuilds the menus' captions, enabling and recent entries.
  std::function<void()> SetMenus;
  // Slot Proj has taken a new file name and title (Save As): whatever shows it takes them.
  std::function<void(int Proj)> ProjectionRenamed;
};

// The projection file dialogs' filter: text 1453 " (*.PJN)|*.PJN|".
std::string ProjectionFileFilter();

// Slot first..last holds the file Name (compared in upper case); false when last < first.
bool PrjAlreadyOpened(int First, int Last, const std::string& Name);

// SaveProjection and SaveAllProjections for commands: a write error that escapes them is shown (caption
// 1360) and answered as a failure.
bool SaveProjectionChecked(int p);
bool SaveAllProjectionsChecked();

// Copies the uncertainty side files of OldPJN to NewPJN: ".UA" when it exists, and then ".UAC" when that
// exists too. Failures are not reported.
void CopyUncertaintySideFiles(const std::string& OldPJN, const std::string& NewPJN);

class TProjectionCommands {
public:
  explicit TProjectionCommands(TProjectionCommandHooks Hooks = {});
  void SetHooks(TProjectionCommandHooks Hooks) { hooks_ = std::move(Hooks); }

  void NewPrjClick();
  void OpenPrjClick() { OpenProjection(""); }
  // Opens FileName, asking for a file when it is empty.
  void OpenProjection(const std::string& FileName);
  // Recent entry n (1..4).
  void HistoryItemClick(int n);
  void SavePrjClick();
  void SavePrjAsClick();
  // Saves slot p under a new file name and title; false when cancelled or the save failed.
  bool SaveProjAs(int p);
  void ClosePrjClick();
  // The question before the main window closes; false keeps the program running.
  bool CanCloseProgram();

private:
  void Refresh();
  void SetMenus();

  TProjectionCommandHooks hooks_;
};
