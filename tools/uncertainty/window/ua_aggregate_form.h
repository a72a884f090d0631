#pragma once
// TUAEdAgUAForm: the aggregate uncertainty window. File-list mode lists ".UA" files (saved and opened as
// ".AUA" list files), aggregates them into one result and shows or exports it; regions mode opens a
// regions file and writes every region's bounds into one CSV export. The work is TUAAggregateJob
// (tools/uncertainty/ua_aggregate.h); this form only shows it. Opened from Tools > Aggregate uncertainty
// while no projection is open; it opens and closes projections itself and leaves none open.

#include <QDialog>
#include <string>
#include <vector>

#include "tools/uncertainty/ua_aggregate.h"

class QCheckBox;
class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;

class TUAEdAgUAForm : public QDialog {
  Q_OBJECT
public:
  explicit TUAEdAgUAForm(QWidget* parent = nullptr);
  ~TUAEdAgUAForm() override;

  // The buttons' work, callable by tests.
  void AddUAFileBtnClick();
  void RmvUAFileBtnClick();
  void OpenBtnClick();
  void SaveBtnClick();
  bool ProcessBtnClick();
  void DisplayBtnClick();
  void ExportBtnClick();
  void CancelBtnClick();
  void RegionsModeCBClick();

  bool RegionsMode() const;
  const std::vector<std::string>& Files() const { return files_; }
  const TUARegions& Regions() const { return regions_; }
  // The name the Export button proposes.
  std::string GetAggregateExportFName() const;

  QListWidget* AgUAFilesListBox = nullptr;
  QCheckBox* RegionsModeCB = nullptr;
  QLabel* SelUAorRegions = nullptr;
  QLabel* FileType = nullptr;
  QLabel* AgUARegionFilePath = nullptr;
  QLabel* NumFilesorRegionsListed = nullptr;
  QLabel* NumFiles = nullptr;
  QLabel* RegProcLbl = nullptr;
  QLabel* RegionBeingProcessedLbl = nullptr;
  QLabel* FileSavedlbl = nullptr;
  QProgressBar* ProgressBar = nullptr;
  QPushButton* AddUAFileBtn = nullptr;
  QPushButton* RmvUAFileBtn = nullptr;
  QPushButton* ProcessBtn = nullptr;
  QPushButton* OpenBtn = nullptr;
  QPushButton* SaveBtn = nullptr;
  QPushButton* DisplayBtn = nullptr;
  QPushButton* ExportBtn = nullptr;
  QPushButton* CancelBtn = nullptr;
  QPushButton* CloseBtn = nullptr;

protected:
  void reject() override;

private:
  void OpenAggregateInputFile();
  void MergeAUAFile();
  void FillListBox();
  void ShowFileCount();
  void MarkListChanged();
  void SetButtons();
  void SetModeCaptions();
  std::string PathOf(const std::string& name) const;

  TUAAggregateJob job_;
  std::vector<std::string> files_;
  TUARegions regions_;
  std::string FileName;    // the ".AUA" or regions file last opened
  std::string initialDir;  // the folder the file dialogs offer
  bool InProcess = false;
  bool ProcComp = false;
  bool ProcessCancelled = false;
  bool done_ = false;        // the last run aggregated (and exported) something
  bool aggregated_ = false;  // slot 1 holds a finished aggregate of the file list
};

// Opens the window modally (the main window's tool hook).
void ShowUAEdAgUAForm(QWidget* owner);
