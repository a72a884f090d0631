#pragma once
// The program update (Help > Update Program) and the help-file download (Help > Download Help Files),
// through the maker's update service. On Linux the program is updated with the system's packages: the
// service installed by default is off and both commands say so. A service that is on answers the calls
// the update dialog makes, one step per press of its button.
//
// The update dialog's state is the caption of its one button: start (text 1557), show the changes (1558),
// show the files (1446), download (1565), cancel during the download (1427), restart (1567), close (1398).
// A failed download applies nothing.
//
// Help files come as ZIP archives listed by the service with an https:// address and a SHA-256 checksum;
// each is fetched, checked and unpacked (only inside the Documentation folder) before it is used.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// One file that the update service offers.
struct GB_TUpdateFile {
  std::string Description;
  bool Hidden = false;     // never listed; downloaded with the others
  bool Mandatory = false;  // listed checked and cannot be unchecked
  bool Selected = true;
};

// One help set that the service offers for download.
struct GB_THelpFileOffer {
  std::string Description;
  std::string Url;     // of a ZIP archive of the set's folder
  std::string Sha256;  // of that archive
};

enum class GB_TUpdateConnect { Connected, Failed, Off };

// Versions answered by the version check.
constexpr int GB_UpdateNoNewVersion = 7;
constexpr int GB_UpdateNewVersion = 11;

class GB_IUpdateService {
public:
  virtual ~GB_IUpdateService() = default;
  virtual GB_TUpdateConnect StartConnection() = 0;
  virtual void StopConnection() = 0;
  // Fetches the control file that describes the newest version; false when that failed.
  virtual bool GetControlFile() = 0;
  // GB_UpdateNoNewVersion, GB_UpdateNewVersion, or anything else when it cannot tell.
  virtual int VersionCheck() = 0;
  virtual std::string CurrentVersionInfo() = 0;
  virtual std::string NewVersionInfo() = 0;
  virtual std::string UpdateDescription() = 0;
  // The list of changes; empty when there is none.
  virtual std::vector<std::string> WhatsNew() = 0;
  // Reads the details of the files of the new version into Files().
  virtual void GetFileDetails() = 0;
  virtual std::vector<GB_TUpdateFile>& Files() = 0;
  // Fetches the selected files, each checked against the maker's signature; -1 when that failed.
  virtual int GetFileUpdates(
      const std::function<void(const std::string& File, int64_t Pos, int64_t Size)>& Progress) = 0;
  // Puts the fetched files in place.
  virtual void DoUpdateActions() = 0;
  virtual bool UpdateCancelled() = 0;
  virtual void Cancel() = 0;
  // Ends the program and starts the updated one.
  virtual void Restart() = 0;
  // The help sets offered for download.
  virtual GB_TUpdateConnect GetHelpFileOffers(std::vector<GB_THelpFileOffer>& Offers) = 0;
};

// Linux's own: updates come with the system's packages. Every connection answers Off.
class GB_TPackagedUpdateService : public GB_IUpdateService {
public:
  GB_TUpdateConnect StartConnection() override { return GB_TUpdateConnect::Off; }
  void StopConnection() override {}
  bool GetControlFile() override { return false; }
  int VersionCheck() override { return 0; }
  std::string CurrentVersionInfo() override { return {}; }
  std::string NewVersionInfo() override { return {}; }
  std::string UpdateDescription() override { return {}; }
  std::vector<std::string> WhatsNew() override { return {}; }
  void GetFileDetails() override {}
  std::vector<GB_TUpdateFile>& Files() override { return files_; }
  int GetFileUpdates(const std::function<void(const std::string&, int64_t, int64_t)>&) override { return -1; }
  void DoUpdateActions() override {}
  bool UpdateCancelled() override { return true; }
  void Cancel() override {}
  void Restart() override {}
  GB_TUpdateConnect GetHelpFileOffers(std::vector<GB_THelpFileOffer>&) override {
    return GB_TUpdateConnect::Off;
  }

private:
  std::vector<GB_TUpdateFile> files_;
};

// The installed service; without one, the packaged (off) service. Answers the previous one.
GB_IUpdateService* SetGBUpdateService(GB_IUpdateService* Service);
GB_IUpdateService& GetGBUpdateService();

// The update dialog without its widgets.
class TUpdateDialogState {
public:
  struct TCheckItem {
    std::string Text;
    bool Checked = true;
    bool Enabled = true;  // false for a mandatory file
    size_t FileIndex = 0;
  };

  explicit TUpdateDialogState(GB_IUpdateService& Service);
  // When the dialog is shown: caption text 1554, message 1556, button 1557.
  void FormActivate();
  // One step, by the button's caption.
  void ControlButtonClick();
  // During the download: the file's name without its folder and the progress.
  void FileProgress(const std::string& File, int64_t Pos, int64_t Size);

  // What the dialog shows.
  std::string Caption;
  std::string Label;
  bool LabelVisible = true;
  int ButtonText = 1557;
  bool MemoVisible = false;
  std::vector<std::string> Memo;
  bool CheckListVisible = false;
  std::vector<TCheckItem> CheckList;
  bool ProgressVisible = false;  // the file label, "File Progress" and the progress bar
  std::string FileLabel;
  int64_t ProgressPos = 0;
  int64_t ProgressMax = 0;
  bool Closed = false;  // the dialog is to close

  // Lets the dialog work while files arrive (the Qt form processes pending events); may be empty.
  std::function<void()> ProcessMessages;

private:
  bool CheckFileCount();
  void UpdateDone();
  void Start();
  void ShowChanges();
  void ShowFiles();
  void Download();
  void RestartProgram();

  GB_IUpdateService& service_;
};

// Help > Download Help Files: asks the service for the help sets it offers, lets the user choose
// (Choose answers false on cancel; Checked starts all true), fetches, checks and unpacks each chosen set
// into the Documentation folder, then rebuilds the list of sets present in every case.
using GB_THelpFileChooser =
    std::function<bool(const std::vector<std::string>& Descriptions, std::vector<bool>& Checked)>;
void DownloadHelpFiles(const GB_THelpFileChooser& Choose);
