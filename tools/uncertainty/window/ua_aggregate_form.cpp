/*
 * Lets the user gather uncertainty result files, or a regions file, and runs one aggregation over
 * them. The lists files_ and regions_ hold the data and the list box only mirrors them; the mode
 * check box decides which of the two is in use. Each handler changes the lists or the run flags
 * and then calls SetButtons, which derives the state of the whole dialog from them. A run stays on
 * the calling thread and pumps events through the callbacks of job_, so Cancel and Escape are
 * handled while it works. Display and Export then read the aggregated result from the shared
 * uncertainty data.
 */
#include "tools/uncertainty/window/ua_aggregate_form.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "framework/dialogs.h"
#include "framework/language.h"
#include "framework/text_routines.h"
#include "framework/settings.h"
#include "platform/core/paths.h"
#include "tools/uncertainty/hz_data.h"
#include "tools/uncertainty/ua_data.h"
#include "tools/uncertainty/ua_file.h"
#include "tools/uncertainty/window/ua_disp_form.h"
#include "ui/dialog_buttons.h"
#include "ui/dict_text.h"
#include "ui/grid_view.h"
#include "ui/qt_text.h"

using plat::qt::ToQString;

namespace {

const auto Text = plat::qt::DictText;

// Wraps the button handlers connected below, except Close. ProcessBtnClick rethrows after
// restoring its state, so a failure in a run started by the button ends up here.
void Guarded(const std::function<void()>& f) {
  plat::qt::GridView::Guarded(f);
}

// Builds a file dialog filter of caption and mask: with "*.UA" the result is the text, then "
// (*.UA)|*.UA|".
std::string Filter(int text, const char* mask) {
  return GetStr(text) + " (" + mask + ")|" + mask + "|";
}

}  // namespace

// Builds the widgets, then the job callbacks and connections, and last calls the three methods
// that fill in captions, count and button states. Those need every widget to exist already.
TUAEdAgUAForm::TUAEdAgUAForm(QWidget* parent) : QDialog(parent) {
  setObjectName("UAEdAgUAForm");
  setWindowTitle(ToQString(WithoutAccelerator(GetStr(2265))));
  initialDir = GetGBPrjDir();

  RegionsModeCB = new QCheckBox(Text(2914), this);
  SelUAorRegions = new QLabel(this);
  AgUAFilesListBox = new QListWidget(this);
  AgUAFilesListBox->setSelectionMode(QAbstractItemView::ExtendedSelection);
  AgUAFilesListBox->setMinimumSize(760, 220);
  FileType = new QLabel(this);
  AgUARegionFilePath = new QLabel(this);
  AgUARegionFilePath->setTextInteractionFlags(Qt::TextSelectableByMouse);
  NumFilesorRegionsListed = new QLabel(this);
  NumFiles = new QLabel(this);
  RegProcLbl = new QLabel(this);
  RegionBeingProcessedLbl = new QLabel(this);
  ProgressBar = new QProgressBar(this);
  ProgressBar->setVisible(false);
  FileSavedlbl = new QLabel(this);

  auto* info = new QGridLayout;
  info->addWidget(FileType, 0, 0);
  info->addWidget(AgUARegionFilePath, 0, 1);
  info->addWidget(NumFilesorRegionsListed, 1, 0);
  info->addWidget(NumFiles, 1, 1);
  info->addWidget(RegProcLbl, 2, 0);
  info->addWidget(RegionBeingProcessedLbl, 2, 1);
  info->setColumnStretch(1, 1);

  AddUAFileBtn = new QPushButton(Text(1430), this);
  RmvUAFileBtn = new QPushButton(Text(1433), this);
  OpenBtn = new QPushButton(Text(1432), this);
  SaveBtn = new QPushButton(Text(1435), this);
  ProcessBtn = new QPushButton(Text(1434), this);
  DisplayBtn = new QPushButton(Text(1407), this);
  ExportBtn = new QPushButton(Text(1396), this);
  CancelBtn = new QPushButton(Text(1427), this);
  CloseBtn = new QPushButton(Text(1431), this);
  // Qt makes push buttons in a dialog auto-default, so without this Enter could press one of them,
  // for example start a run.
  for (QPushButton* b :
       {AddUAFileBtn, RmvUAFileBtn, OpenBtn, SaveBtn, ProcessBtn, DisplayBtn, ExportBtn, CancelBtn, CloseBtn})
    b->setAutoDefault(false);

  auto* listButtons = new QHBoxLayout;
  listButtons->addWidget(AddUAFileBtn);
  listButtons->addWidget(RmvUAFileBtn);
  listButtons->addWidget(OpenBtn);
  listButtons->addWidget(SaveBtn);
  listButtons->addStretch(1);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(RegionsModeCB);
  layout->addWidget(SelUAorRegions);
  layout->addWidget(AgUAFilesListBox, 1);
  layout->addLayout(listButtons);
  layout->addLayout(info);
  layout->addWidget(ProgressBar);
  layout->addWidget(FileSavedlbl);
  plat::qt::AddButtonFoot(layout, this, {ProcessBtn, DisplayBtn, ExportBtn, CancelBtn, CloseBtn});

  // Handling events from inside the run is what lets a click on Cancel reach job_ before the run
  // ends.
  job_.ProcessMessages = [] { QApplication::processEvents(); };
  // Held at the maximum, so more steps than were estimated cannot push the bar out of its range.
  job_.Step = [this] { ProgressBar->setValue(std::min(ProgressBar->value() + 1, ProgressBar->maximum())); };
  job_.Processing = [this](const std::string& s) { RegionBeingProcessedLbl->setText(ToQString(s)); };

  // The clicked signal comes from the user and not from setChecked(), so code that sets the box
  // itself must call RegionsModeCBClick too.
  connect(RegionsModeCB, &QCheckBox::clicked, this, [this] { Guarded([this] { RegionsModeCBClick(); }); });
  connect(AddUAFileBtn, &QPushButton::clicked, this, [this] { Guarded([this] { AddUAFileBtnClick(); }); });
  connect(RmvUAFileBtn, &QPushButton::clicked, this, [this] { Guarded([this] { RmvUAFileBtnClick(); }); });
  connect(OpenBtn, &QPushButton::clicked, this, [this] { Guarded([this] { OpenBtnClick(); }); });
  connect(SaveBtn, &QPushButton::clicked, this, [this] { Guarded([this] { SaveBtnClick(); }); });
  connect(ProcessBtn, &QPushButton::clicked, this, [this] { Guarded([this] { ProcessBtnClick(); }); });
  connect(DisplayBtn, &QPushButton::clicked, this, [this] { Guarded([this] { DisplayBtnClick(); }); });
  connect(ExportBtn, &QPushButton::clicked, this, [this] { Guarded([this] { ExportBtnClick(); }); });
  connect(CancelBtn, &QPushButton::clicked, this, [this] { Guarded([this] { CancelBtnClick(); }); });
  connect(CloseBtn, &QPushButton::clicked, this, &QDialog::accept);
  SetModeCaptions();
  ShowFileCount();
  SetButtons();
}

TUAEdAgUAForm::~TUAEdAgUAForm() = default;

bool TUAEdAgUAForm::RegionsMode() const {
  return RegionsModeCB->isChecked();
}

std::string TUAEdAgUAForm::PathOf(const std::string& name) const {
  return plat::ExtractFilePath(name);
}

void TUAEdAgUAForm::SetModeCaptions() {
  const bool regions = RegionsMode();
  SelUAorRegions->setText(Text(regions ? 2911 : 2271));
  FileType->setText(Text(regions ? 2909 : 2908));
  NumFilesorRegionsListed->setText(Text(regions ? 2910 : 2907));
  RegProcLbl->setText(Text(regions ? 3526 : 3525));
  ProcessBtn->setText(Text(regions ? 2913 : 1434));
}

// Call this after any change to the mode, the lists or the run flags. UAAgButtonStates decides the
// general case from them, and the lines after it narrow that down by what the last run produced.
void TUAEdAgUAForm::SetButtons() {
  const bool regions = RegionsMode();
  const int listed = regions ? static_cast<int>(regions_.Names.size()) : static_cast<int>(files_.size());
  TUAAgButtonStates s = UAAgButtonStates(regions, listed, InProcess, ProcComp, ProcessCancelled);
  // A run that added nothing (each file's message has been shown) has nothing to show or report.
  s.Display = s.Display && aggregated_;
  // A regional run leaves aggregated_ false, so it opens neither Display nor Export, even when it
  // succeeds.
  s.Export = s.Export && aggregated_;
  // A run that ended without success and without a cancel shows no status text; 0 stands for none.
  if (ProcComp && !done_ && !ProcessCancelled) s.FileSavedText = 0;
  CloseBtn->setEnabled(s.Close);
  OpenBtn->setEnabled(s.Open);
  SaveBtn->setEnabled(s.Save);
  ProcessBtn->setEnabled(s.Process);
  DisplayBtn->setEnabled(s.Display);
  ExportBtn->setEnabled(s.Export);
  AddUAFileBtn->setEnabled(s.Add);
  RmvUAFileBtn->setEnabled(s.Remove);
  CancelBtn->setEnabled(s.Cancel);
  // Switching the mode empties the lists that a run is reading, so the box is locked until the run
  // is over.
  RegionsModeCB->setEnabled(!InProcess);
  for (QPushButton* b : {SaveBtn, DisplayBtn, ExportBtn, AddUAFileBtn, RmvUAFileBtn})
    b->setVisible(s.FileListButtonsVisible);
  QString saved = s.FileSavedText ? Text(s.FileSavedText) : QString();
  // Where the regional export went: its name is made by the program, not chosen by the user.
  if (regions && s.FileSavedText != 0 && !GetGBRegionsExportFName().empty())
    saved += "  " + ToQString(GetGBRegionsExportFName());
  FileSavedlbl->setText(saved);
  // What is being processed shows only while it is.
  RegProcLbl->setVisible(InProcess);
  RegionBeingProcessedLbl->setVisible(InProcess);
  // Puts the keyboard on the button that can stop the run.
  if (InProcess) CancelBtn->setFocus();
}

// Rebuilds the box in the order of the underlying list, so a row number is also an index into
// files_. RmvUAFileBtnClick relies on that.
void TUAEdAgUAForm::FillListBox() {
  AgUAFilesListBox->clear();
  if (RegionsMode())
    for (const std::string& r : regions_.Names) AgUAFilesListBox->addItem(ToQString(r));
  else
    for (const std::string& f : files_) AgUAFilesListBox->addItem(ToQString(f));
  // The tooltip gives the full entry when a long path does not fit the width.
  for (int i = 0; i < AgUAFilesListBox->count(); ++i)
    AgUAFilesListBox->item(i)->setToolTip(AgUAFilesListBox->item(i)->text());
}

void TUAEdAgUAForm::ShowFileCount() {
  NumFiles->setText(QString::number(AgUAFilesListBox->count()));
}

// Notes beside the count that the list no longer matches the file named in the dialog; with no
// file named there is nothing to differ from. Call ShowFileCount first: it rewrites the label, and
// without it the note would be appended again at each change.
void TUAEdAgUAForm::MarkListChanged() {
  if (!AgUARegionFilePath->text().isEmpty()) NumFiles->setText(NumFiles->text() + "  " + Text(2791));
}

// Starts over in the other mode: both lists, the file name and all uncertainty data are dropped,
// then the indicator table is set up anew. The flags are cleared before SetButtons reads them.
void TUAEdAgUAForm::RegionsModeCBClick() {
  AgUARegionFilePath->clear();
  AgUARegionFilePath->setToolTip({});
  files_.clear();
  regions_ = {};
  FileName.clear();
  AgUAFilesListBox->clear();
  NumFiles->setText(Text(2912));
  FreeAllUAData();
  InitUAIndicatorTable();
  ProcComp = false;
  aggregated_ = false;
  SetModeCaptions();
  SetButtons();
}

void TUAEdAgUAForm::AddUAFileBtnClick() {
  std::vector<std::string> chosen;
  if (!GBOpenFileDlg(Filter(2266, "*.UA"), "UA", initialDir,
                     ofHideReadOnly | ofAllowMultiSelect | ofFileMustExist, chosen))
    return;
  // Names go in one by one through AddUAFileToList, the same way MergeAUAFile adds them.
  for (const std::string& f : chosen) AddUAFileToList(files_, f);
  if (!chosen.empty()) initialDir = PathOf(chosen.back());
  FillListBox();
  ShowFileCount();
  MarkListChanged();
  ProcComp = false;
  SetButtons();
}

void TUAEdAgUAForm::RmvUAFileBtnClick() {
  std::vector<int> rows;
  for (const QListWidgetItem* item : AgUAFilesListBox->selectedItems())
    rows.push_back(AgUAFilesListBox->row(item));
  // Highest row first, because each erase shifts the later entries down. With rows 1 and 3
  // selected, erasing 1 first would make index 3 point at the entry that was in row 4.
  std::sort(rows.rbegin(), rows.rend());
  for (int r : rows)
    if (r >= 0 && r < static_cast<int>(files_.size())) files_.erase(files_.begin() + r);
  FillListBox();
  ShowFileCount();
  MarkListChanged();
  ProcComp = false;
  SetButtons();
}

void TUAEdAgUAForm::SaveBtnClick() {
  std::string name = FileName;
  if (!GBSaveFileDlg(Filter(2267, "*.AUA"), "AUA", initialDir, ofOverwritePrompt | ofHideReadOnly, name))
    return;
  WriteAUAFile(name, files_);
  FileName = name;
  // Rewriting the count also removes the note that the list had changed.
  ShowFileCount();
  AgUARegionFilePath->setText(ToQString(name));
  AgUARegionFilePath->setToolTip(ToQString(name));
}

// A list that already belongs to a named file raises a question: Yes merges another file into it,
// No replaces it, and Cancel leaves it alone. Regions mode and an active schedule skip the
// question and go straight to replacing.
void TUAEdAgUAForm::OpenBtnClick() {
  if (RegionsMode() || GetGBHalvSchedActive()) {
    OpenAggregateInputFile();
  } else if (!AgUARegionFilePath->text().isEmpty()) {
    const int answer = GBMessageDlg(GetStr(2892), GetStr(2891), GB_mkYesNoCancel);
    if (answer == GB_mrYes)
      MergeAUAFile();
    else if (answer == GB_mrNo)
      OpenAggregateInputFile();
  } else {
    OpenAggregateInputFile();
  }
  ProcComp = false;
  SetButtons();
}

// Replaces the current list with the contents of one file. With the schedule active the name comes
// from the settings and no dialog opens; otherwise the user picks a CSV of regions or an AUA list,
// depending on the mode.
void TUAEdAgUAForm::OpenAggregateInputFile() {
  if (GetGBHalvSchedActive()) {
    if (!RegionsMode()) {
      RegionsModeCB->setChecked(true);
      // Called by hand because setChecked() does not emit clicked. It must come before FileName is
      // set, since it clears that name.
      RegionsModeCBClick();
    }
    FileName = GetHZModRegionsInputFName();
    ReadAggregateRegionsFile(FileName, regions_);
    initialDir = PathOf(FileName);
    FillListBox();
    ShowFileCount();
    return;
  }
  const bool regions = RegionsMode();
  std::string name;
  if (!GBOpenFileDlg(regions ? Filter(2915, "*.CSV") : Filter(2267, "*.AUA"), regions ? "CSV" : "AUA",
                     initialDir, ofHideReadOnly | ofFileMustExist, name))
    return;
  FileName = name;
  if (regions)
    ReadAggregateRegionsFile(name, regions_);
  else
    ReadAUAFile(name, files_);
  FillListBox();
  initialDir = PathOf(name);
  AgUARegionFilePath->setText(ToQString(name));
  AgUARegionFilePath->setToolTip(ToQString(name));
  ShowFileCount();
}

void TUAEdAgUAForm::MergeAUAFile() {
  std::string name;
  if (!GBOpenFileDlg(Filter(2267, "*.AUA"), "AUA", initialDir, ofHideReadOnly | ofFileMustExist, name))
    return;
  std::vector<std::string> more;
  // The names are added only when ReadAUAFile returns false; otherwise the list keeps its entries.
  if (!ReadAUAFile(name, more))
    for (const std::string& f : more) AddUAFileToList(files_, f);
  initialDir = PathOf(name);
  FillListBox();
  ShowFileCount();
  MarkListChanged();
}

// Runs the aggregation to its end before returning, and returns whether it succeeded. InProcess is
// set for that whole time; SetButtons, CancelBtnClick and reject all go by it.
bool TUAEdAgUAForm::ProcessBtnClick() {
  QApplication::processEvents();
  InProcess = true;
  ProcessCancelled = false;
  ProcComp = false;
  aggregated_ = false;
  // A cancel requested in an earlier run must not carry over into this one.
  job_.ClearCancel();
  const bool regions = RegionsMode();
  // Regional runs count input rows as files and make one round per region name; a plain run makes
  // a single round over the file list.
  const int files = regions ? static_cast<int>(regions_.Rows.size()) : static_cast<int>(files_.size());
  const int rounds = regions ? static_cast<int>(regions_.Names.size()) : 1;
  // The extra step matches the start value of 1: with 12 steps the range ends at 13, and the bar
  // reaches it on the twelfth.
  ProgressBar->setRange(0, TUAAggregateJob::ProgressSteps(files, rounds) + 1);
  ProgressBar->setValue(1);
  ProgressBar->setVisible(true);
  SetButtons();
  bool done = false;
  try {
    if (regions) {
      const std::string regionsFile = GetGBHalvSchedActive() ? GetHZRegionsInputFName() : FileName;
      done = ExportRegionalUncertainty(job_, regions_, regionsFile);
    } else {
      done = job_.AggregateFileList(files_);
    }
  } catch (...) {
    // Without this reset the dialog would still count as running, and Escape would go on asking
    // for a cancel instead of closing it. ProcComp stays false, so the failed run does not pass
    // for a completed one.
    InProcess = false;
    ProgressBar->setVisible(false);
    RegionBeingProcessedLbl->clear();
    SetButtons();
    throw;
  }
  ProcessCancelled = job_.Cancelled();
  done_ = done;
  // Only a successful run over a file list leaves a result that Display and Export can use.
  aggregated_ = done && !regions;
  ProgressBar->setVisible(false);
  RegionBeingProcessedLbl->clear();
  ProcComp = true;
  // Cleared before SetButtons, which would otherwise keep the dialog in its running state.
  InProcess = false;
  SetButtons();
  // The cancel shows once in the status; the next run starts afresh.
  ProcessCancelled = false;
  return done;
}

void TUAEdAgUAForm::DisplayBtnClick() {
  if (!aggregated_) return;
  TUADispFm form(this);
  // The constructor has already asked for the configuration; if that was cancelled, the window is
  // not opened.
  if (!form.ConfigCancel()) form.exec();
}

// Proposes the list's own name with its last four characters, such as ".AUA", replaced by ".CSV":
// "North.AUA" gives "North.CSV". With no usable name it takes the base name of projection 1 if one
// is open, and else a fixed name.
std::string TUAEdAgUAForm::GetAggregateExportFName() const {
  if (!FileName.empty() && FileName.size() >= 4) return FileName.substr(0, FileName.size() - 4) + ".CSV";
  return GetGBFinalProj() > 0 ? GetGBPrjBaseName(1) + ".CSV" : std::string("Aggregate.CSV");
}

void TUAEdAgUAForm::ExportBtnClick() {
  if (!aggregated_) return;
  std::string name = GetAggregateExportFName();
  if (!GBSaveFileDlg(Filter(1470, "*.CSV"), "CSV", initialDir, ofOverwritePrompt | ofHideReadOnly, name))
    return;
  // The aggregated result is exported from slot 1.
  ExportUACalculations(1, name);
}

// Only asks the job to stop. This runs inside the job's own event handling, so ProcessBtnClick is
// still on the stack and does the tidying up once the job returns.
void TUAEdAgUAForm::CancelBtnClick() {
  if (!InProcess) return;
  job_.Cancel();
}

// The dialog must outlive a run, whose callbacks use its widgets, so the first request only
// cancels and a later one closes.
void TUAEdAgUAForm::reject() {
  // Escape or the title bar's close during a run cancels the run first.
  if (InProcess) {
    job_.Cancel();
    return;
  }
  QDialog::reject();
}

// Modal: returns once the dialog is closed, and the form with its lists ends there.
void ShowUAEdAgUAForm(QWidget* owner) {
  TUAEdAgUAForm form(owner);
  form.exec();
}
