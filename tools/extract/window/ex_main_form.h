#pragma once
// TExMainFm: the extract tool's window, a thin view over one extract job (tools/extract/ex_job.h): the
// listed projections, the indicator tree, the selection, the output boxes, the ".EX" file and Process.
// TExConfForm: the configuration form over TExConfModel (tools/extract/ex_conf.h).

#include <QDialog>
#include <memory>

#include "tools/extract/ex_conf.h"
#include "tools/extract/ex_job.h"

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QTreeWidget;
class QPlainTextEdit;

class TExMainFm : public QDialog {
  Q_OBJECT
public:
  explicit TExMainFm(QWidget* parent = nullptr);
  ~TExMainFm() override;

  TEXJob& Job() { return *job_; }

  // The buttons' work, callable by tests.
  void AddPrjBtnClick();
  void RmvPrjBtnClick();
  void AddBtnClick();
  void RmvBtnClick();
  void ConfigBtnClick();
  void OpenBtnClick();
  void SaveBtnClick();
  bool ProcessBtnClick();
  // Shows the job's lists and options.
  void Refresh();

  QListWidget* FnListBox = nullptr;
  QTreeWidget* IndTreeView = nullptr;
  QListWidget* SelIndListBox = nullptr;
  QCheckBox *TransposeCB = nullptr, *DataListCB = nullptr, *FormExcelCB = nullptr, *RunUACB = nullptr;
  QPushButton *AddPrjBtn = nullptr, *RmvPrjBtn = nullptr, *AddBtn = nullptr, *RmvBtn = nullptr,
              *ConfigBtn = nullptr, *OpenBtn = nullptr, *SaveBtn = nullptr, *ProcessBtn = nullptr,
              *CloseBtn = nullptr, *CancelBtn = nullptr;
  QLabel *NumProjs = nullptr, *EXFilePathlbl = nullptr, *ProcComplbl = nullptr;
  QProgressBar* ProgressBar = nullptr;

private:
  void UpdateButtons();
  void RefreshTree();
  void RefreshSelection();
  std::unique_ptr<TEXJob> job_;
};

class TExConfForm : public QDialog {
  Q_OBJECT
public:
  TExConfForm(QWidget* parent, TIndList& SelIndList);
  TExConfModel& Model() { return model_; }
  // OK: stores the options (through the model) and closes.
  void OkBtnClick();

  QTabWidget* PageControl1 = nullptr;
  QGroupBox *SexRadioGroup = nullptr, *RegRadioGroup = nullptr;
  QButtonGroup *SexButtons = nullptr, *RegButtons = nullptr;
  QCheckBox *DisAgSexCheckBox = nullptr, *DisAgRegCheckBox = nullptr;
  QListWidget* MethListBox = nullptr;
  QPlainTextEdit* NoConfigMemo = nullptr;

private:
  void ShowState();
  TExConfModel model_;
};

// Opens the extract window modally (the main window's Extract hook).
void ShowExMainFm(QWidget* owner);
