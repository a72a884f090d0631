/*
 * Runs two download flows against a replaceable update service. The update dialog is a state
 * machine keyed by the text number of its single button: a press runs one step, which asks the
 * service, fills the display fields and sets the next button, while Closed tells the form to go.
 * The steps share the service's file list, to which the check list refers by index. The help-file
 * flow asks for offers, lets a callback choose, then fetches, unpacks and reports set by set.
 */
#include "shell/core/program_update.h"

#include "framework/dialogs.h"
#include "framework/language.h"
#include "framework/projection_file.h"
#include "framework/router.h"
#include "framework/settings.h"
#include "platform/core/paths.h"
#include "platform/core/zip_archive.h"
#include "shell/core/downloads.h"
#include "shell/core/help_files.h"

namespace {

// Not owned: nothing here deletes it, so whoever installs a service must keep it alive while it is
// in use. Null selects the packaged service.
GB_IUpdateService* g_service = nullptr;

// Texts of the button: the dialog's states.
constexpr int kStart = 1557;
constexpr int kChanges = 1558;
constexpr int kFiles = 1446;
constexpr int kDownload = 1565;
constexpr int kCancel = 1427;
constexpr int kRestart = 1567;
constexpr int kClose = 1398;

void PlainMessage(int text) {
  GBMessageDlg(GetStr(text), GetStr(1494), GB_mkOk);
}

}  // namespace

GB_IUpdateService* SetGBUpdateService(GB_IUpdateService* Service) {
  GB_IUpdateService* previous = g_service;
  g_service = Service;
  return previous;
}

GB_IUpdateService& GetGBUpdateService() {
  // Static, so the reference handed out stays valid after the call.
  static GB_TPackagedUpdateService packaged;
  return g_service != nullptr ? *g_service : packaged;
}

// ---------------------------------------------------------------------------------------------------------
// Update dialog

TUpdateDialogState::TUpdateDialogState(GB_IUpdateService& Service) : service_(Service) {}

void TUpdateDialogState::FormActivate() {
  Caption = GetStr(1554);
  Label = GetStr(1556);
  ButtonText = kStart;
}

void TUpdateDialogState::ControlButtonClick() {
  switch (ButtonText) {
    case kStart:
      Start();
      break;
    case kChanges:
      ShowChanges();
      break;
    case kFiles:
      ShowFiles();
      break;
    case kDownload:
      Download();
      break;
    case kRestart:
      RestartProgram();
      break;
    case kClose:
    case kCancel:
      service_.StopConnection();
      Closed = true;
      break;
    default:
      break;
  }
}

// Makes the connection, fetches the control file and compares versions, in that order. Without a
// connection the only step left is to close.
void TUpdateDialogState::Start() {
  switch (service_.StartConnection()) {
    case GB_TUpdateConnect::Off:
      Label = GetStr(3965);
      ButtonText = kClose;
      return;
    case GB_TUpdateConnect::Failed:
      Label = GetStr(1563);
      ButtonText = kClose;
      return;
    case GB_TUpdateConnect::Connected:
      break;
  }
  // A control file that did not arrive leaves the start button: the user may try again.
  if (!service_.GetControlFile()) return;
  // An answer other than the two constants changes neither label nor button, so the next press
  // runs Start again.
  const int answer = service_.VersionCheck();
  if (answer == GB_UpdateNoNewVersion) {
    Label = GetStr(1562);
    ButtonText = kClose;
  } else if (answer == GB_UpdateNewVersion) {
    Label = GetStr(1559) + " :\n" + GetStr(1560) + " : " + service_.CurrentVersionInfo() + "\n" +
            GetStr(1561) + " : " + service_.NewVersionInfo() + "\n\n" + service_.UpdateDescription();
    ButtonText = kChanges;
  }
}

void TUpdateDialogState::ShowChanges() {
  std::vector<std::string> changes = service_.WhatsNew();
  if (changes.empty()) return;
  Memo = std::move(changes);
  LabelVisible = false;
  MemoVisible = true;
  ButtonText = kFiles;
}

void TUpdateDialogState::ShowFiles() {
  service_.GetFileDetails();
  CheckListVisible = true;
  MemoVisible = false;
  CheckList.clear();
  const std::vector<GB_TUpdateFile>& files = service_.Files();
  for (size_t i = 0; i < files.size(); ++i) {
    if (files[i].Hidden) continue;
    // The row keeps the file's index in Files(), because hidden files shift the rows: with file 1
    // of 0..2 hidden, rows 0 and 1 carry the indexes 0 and 2.
    CheckList.push_back(TCheckItem{files[i].Description, true, !files[i].Mandatory, i});
  }
  ButtonText = CheckFileCount() ? kDownload : kClose;
}

// More than a test: on an empty list it also tells the user, stops the connection and closes the
// dialog, so callers only have to leave their step when it answers false.
bool TUpdateDialogState::CheckFileCount() {
  if (!service_.Files().empty()) return true;
  PlainMessage(1564);
  UpdateDone();
  return false;
}

void TUpdateDialogState::UpdateDone() {
  service_.StopConnection();
  Closed = true;
}

void TUpdateDialogState::Download() {
  std::vector<GB_TUpdateFile>& files = service_.Files();
  // Everything starts selected, so hidden files, which have no row to tick, are fetched too. Only
  // an unticked row that the user was able to change removes its file.
  for (GB_TUpdateFile& f : files) f.Selected = true;
  for (const TCheckItem& item : CheckList)
    if (!item.Checked && item.Enabled && item.FileIndex < files.size())
      files[item.FileIndex].Selected = false;
  std::vector<GB_TUpdateFile> kept;
  for (GB_TUpdateFile& f : files)
    if (f.Selected) kept.push_back(std::move(f));
  // The service fetches from this same list, so it is cut down in place. From here on the indexes
  // in CheckList no longer match it; no later step reads them.
  files = std::move(kept);
  if (!CheckFileCount()) return;

  LabelVisible = false;
  CheckListVisible = false;
  ProgressVisible = true;
  ProgressPos = 0;
  // Set before the fetch starts, because a press handled by ProcessMessages during the fetch must
  // reach the cancel branch of ControlButtonClick.
  ButtonText = kCancel;
  // The call returns only when the fetch is over, yet ProcessMessages can re-enter this object
  // from the callback. A cancel then stops the connection and sets Closed while Download is still
  // running, which is why Closed is tested first afterwards.
  const int fetched = service_.GetFileUpdates([this](const std::string& file, int64_t pos, int64_t size) {
    FileProgress(file, pos, size);
    if (ProcessMessages) ProcessMessages();
  });
  // Cancelled while the files arrived: the dialog is closing and nothing is applied.
  if (Closed) return;
  if (fetched == -1) {
    // Nothing that arrived is put in place after a failed download.
    service_.Cancel();
    PlainMessage(1566);
    UpdateDone();
    return;
  }
  service_.DoUpdateActions();
  // Asked after the actions, since the service may give up while it puts files in place. The
  // dialog then closes without offering a restart.
  if (service_.UpdateCancelled()) {
    UpdateDone();
    return;
  }
  service_.StopConnection();
  ProgressVisible = false;
  LabelVisible = true;
  Label = "Restart Application";
  ButtonText = kRestart;
}

void TUpdateDialogState::FileProgress(const std::string& File, int64_t Pos, int64_t Size) {
  FileLabel = plat::ExtractFileName(File);
  ProgressMax = Size;
  ProgressPos = Pos;
}

void TUpdateDialogState::RestartProgram() {
  // The question appears only when a projection is open and at least one has changes. Yes saves
  // first, No restarts without saving, and any other answer closes the dialog without a restart.
  if (GetGBFinalProj() > 0 && CountChangedProjections() > 0) {
    switch (GBMessageDlg(GetStr(1367), GetStr(1508), GB_mkYesNoCancel)) {
      case GB_mrYes:
        SaveAllProjections();
        break;
      case GB_mrNo:
        break;
      default:
        Closed = true;
        return;
    }
  }
  service_.Restart();
  Closed = true;
}

// ---------------------------------------------------------------------------------------------------------
// Help-file download

void DownloadHelpFiles(const GB_THelpFileChooser& Choose) {
  std::vector<GB_THelpFileOffer> offers;
  switch (GetGBUpdateService().GetHelpFileOffers(offers)) {
    case GB_TUpdateConnect::Off:
      PlainMessage(3965);
      break;
    case GB_TUpdateConnect::Failed:
      GBMessageDlg(GetStr(1563), GetStr(1360), GB_mkOk);
      break;
    case GB_TUpdateConnect::Connected: {
      std::vector<std::string> descriptions;
      for (const GB_THelpFileOffer& o : offers) descriptions.push_back(o.Description);
      std::vector<bool> checked(offers.size(), true);
      // The order matters: an empty offer list skips the question, and an empty Choose must be
      // caught before it is called, as calling an empty std::function throws. Each of these cases
      // still reaches the refresh at the end.
      if (offers.empty() || !Choose || !Choose(descriptions, checked)) break;
      const std::string doc = HelpDocumentationDir();
      const GB_TStatusScope status(GetStr(3966), true);
      for (size_t k = 0; k < offers.size(); ++k) {
        if (!checked[k]) continue;
        // The index keeps the temporary names apart: the first offer is fetched to
        // ".help-download-0.zip" in the Documentation folder.
        const std::string part = doc + ".help-download-" + std::to_string(k) + ".zip";
        const GB_TFetchResult r = FetchVerified(
            offers[k].Url, nullptr, part, offers[k].Sha256, [](int64_t received, int64_t total) {
              // A total of 0 or less gives no percentage and would make the division fail or
              // mislead. With a known total, 512 of 2048 bytes shows 25.
              if (total > 0) SetStatusBarProgress(static_cast<int>(received * 100 / total));
            });
        if (r == GB_TFetchResult::Fetched) {
          std::string refused;
          bool unpacked = false;
          try {
            const plat::ZipReader reader(part);
            const plat::ZipExtractResult x = plat::ExtractZipSafely(reader, doc);
            // The entry name is kept only for an unsafe entry, which has its own message. Other
            // refusals leave it empty and fall through to the general failure message below.
            refused = x.Why == plat::ZipRefusal::UnsafeEntry ? x.RefusedEntry : std::string();
            unpacked = !x.Refused;
          } catch (const plat::EError&) {
            unpacked = false;
          }
          // The reader's scope ends with the try block, so the archive is closed before it is
          // deleted. It goes whether or not unpacking worked.
          plat::DeleteFileAt(part);
          if (unpacked) continue;
          if (!refused.empty()) {
            GBMessageDlg(GetStr(3961) + "\n" + refused, GetStr(1360), GB_mkOk);
            continue;
          }
        }
        GBMessageDlg(GetStr(3967) + "\n" + offers[k].Description, GetStr(1360), GB_mkOk);
      }
      break;
    }
  }
  // Reached from every branch, since the cases leave the switch by break and a failed set does not
  // end the loop.
  RefreshAvailableHelpList();
}
