/*
 * Builds and drives two modal dialogs: one where the user lists projections, picks indicators from
 * a tree and runs an extract, and one that sets options for the picked indicators. The first keeps
 * its state in the TEXJob it owns: a slot asks for a file where it needs one, calls the job, then
 * redraws widgets from it. The second works the same way over a model built on the job's selection
 * and writes the choices back on OK. Row and node numbers in the widgets are positions in the
 * job's own lists, so a widget must be redrawn after its list changes and before a number is read
 * from it again.
 */
#include "tools/extract/window/ex_main_form.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "framework/dialogs.h"
#include "framework/language.h"
#include "framework/settings.h"
#include "platform/core/paths.h"
#include "ui/dialog_buttons.h"
#include "ui/dict_text.h"
#include "ui/grid_view.h"
#include "ui/qt_text.h"

using plat::qt::FromQString;
using plat::qt::ToQString;

namespace {

const auto Text = plat::qt::DictText;

// Builds one dialog filter entry from a dictionary text and an extension: for "EX" the result is
// the text followed by " (*.EX)|*.EX|".
std::string Filter(int text, const char* ext) {
  return GetStr(text) + " (*." + ext + ")|*." + ext + "|";
}

// Slots that do job or model work for a push button or a tree double click run through this
// wrapper; the check box slots call the job or model directly.
void Guarded(const std::function<void()>& f) {
  plat::qt::GridView::Guarded(f);
}

// Walks the rows from the top, so the result is ascending and free of duplicates whatever order
// the user clicked in: picking row 3 and then row 0 gives {0, 3}.
std::vector<int> SelectedRows(const QListWidget* list) {
  std::vector<int> rows;
  for (int i = 0; i < list->count(); ++i)
    if (list->item(i)->isSelected()) rows.push_back(i);
  return rows;
}

}  // namespace

// ---------------------------------------------------------------------------------------------------------
// The window

TExMainFm::TExMainFm(QWidget* parent) : QDialog(parent), job_(std::make_unique<TEXJob>()) {
  setWindowTitle(Text(1471));
  setObjectName("ExMainFm");
  // Gives the job a hook that handles pending Qt events, so the window can repaint while the job
  // is working.
  job_->ProcessMessages = [] { QApplication::processEvents(); };

  // Projections.
  auto* PrjLabel = new QLabel(Text(4508), this);
  FnListBox = new QListWidget(this);
  FnListBox->setSelectionMode(QAbstractItemView::ExtendedSelection);
  FnListBox->setMinimumSize(640, 120);
  PrjLabel->setBuddy(FnListBox);
  AddPrjBtn = new QPushButton(Text(1430), this);
  RmvPrjBtn = new QPushButton(Text(1433), this);
  auto* NumProjsListed = new QLabel(Text(4509), this);
  NumProjs = new QLabel(this);
  auto* EXFilelbl = new QLabel(Text(2931), this);
  EXFilePathlbl = new QLabel(this);
  EXFilePathlbl->setTextInteractionFlags(Qt::TextSelectableByMouse);
  auto* prjButtons = new QHBoxLayout;
  prjButtons->addWidget(AddPrjBtn);
  prjButtons->addWidget(RmvPrjBtn);
  prjButtons->addSpacing(16);
  prjButtons->addWidget(NumProjsListed);
  prjButtons->addWidget(NumProjs);
  prjButtons->addStretch();
  auto* fileRow = new QHBoxLayout;
  fileRow->addWidget(EXFilelbl);
  fileRow->addWidget(EXFilePathlbl, 1);

  // Indicators.
  auto* IndLabel = new QLabel(Text(575), this);
  IndTreeView = new QTreeWidget(this);
  IndTreeView->setHeaderHidden(true);
  IndTreeView->setSelectionMode(QAbstractItemView::ExtendedSelection);
  IndTreeView->setMinimumSize(320, 280);
  IndLabel->setBuddy(IndTreeView);
  AddBtn = new QPushButton(">>", this);
  RmvBtn = new QPushButton("<<", this);
  auto* SelIndLabel = new QLabel(Text(576), this);
  SelIndListBox = new QListWidget(this);
  SelIndListBox->setSelectionMode(QAbstractItemView::ExtendedSelection);
  SelIndListBox->setMinimumSize(300, 280);
  SelIndLabel->setBuddy(SelIndListBox);
  ConfigBtn = new QPushButton(Text(1509), this);
  auto* moveButtons = new QVBoxLayout;
  moveButtons->addStretch();
  moveButtons->addWidget(AddBtn);
  moveButtons->addWidget(RmvBtn);
  moveButtons->addStretch();
  auto* indicators = new QGridLayout;
  indicators->addWidget(IndLabel, 0, 0);
  indicators->addWidget(SelIndLabel, 0, 2);
  indicators->addWidget(IndTreeView, 1, 0);
  indicators->addLayout(moveButtons, 1, 1);
  indicators->addWidget(SelIndListBox, 1, 2);
  auto* configRow = new QHBoxLayout;
  configRow->addStretch();
  configRow->addWidget(ConfigBtn);
  indicators->addLayout(configRow, 2, 2);
  indicators->setColumnStretch(0, 1);
  indicators->setColumnStretch(2, 1);

  // Outputs.
  TransposeCB = new QCheckBox(Text(577), this);
  DataListCB = new QCheckBox(Text(2787), this);
  FormExcelCB = new QCheckBox(Text(2788), this);
  RunUACB = new QCheckBox(Text(2922), this);
  auto* boxes = new QHBoxLayout;
  // The boxes stand on screen in this order, which differs from the order in which they are
  // created above.
  for (QCheckBox* b : {FormExcelCB, TransposeCB, DataListCB, RunUACB}) boxes->addWidget(b);
  boxes->addStretch();
  ProgressBar = new QProgressBar(this);
  ProgressBar->hide();
  ProcComplbl = new QLabel(this);
  ProcComplbl->setWordWrap(true);
  ProcComplbl->setTextInteractionFlags(Qt::TextSelectableByMouse);
  auto* progressRow = new QHBoxLayout;
  progressRow->addWidget(ProgressBar, 1);
  progressRow->addWidget(ProcComplbl);

  OpenBtn = new QPushButton(Text(1432), this);
  SaveBtn = new QPushButton(Text(1435), this);
  ProcessBtn = new QPushButton(Text(1434), this);
  CloseBtn = new QPushButton(Text(1431), this);
  CancelBtn = new QPushButton(Text(2927), this);
  CancelBtn->hide();
  CancelBtn->setEnabled(false);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(PrjLabel);
  layout->addWidget(FnListBox);
  layout->addLayout(prjButtons);
  layout->addLayout(fileRow);
  layout->addLayout(indicators, 1);
  layout->addLayout(boxes);
  layout->addLayout(progressRow);
  plat::qt::AddButtonFoot(layout, this, {OpenBtn, SaveBtn, ProcessBtn, CloseBtn, CancelBtn});

  // Takes only handlers that return void, which is why ProcessBtnClick, returning bool, is
  // connected on its own below. The lambdas hold f by value because the click comes long after
  // this call has returned.
  auto on = [this](QPushButton* b, void (TExMainFm::*f)()) {
    connect(b, &QPushButton::clicked, this, [this, f] { Guarded([this, f] { (this->*f)(); }); });
  };
  on(AddPrjBtn, &TExMainFm::AddPrjBtnClick);
  on(RmvPrjBtn, &TExMainFm::RmvPrjBtnClick);
  on(AddBtn, &TExMainFm::AddBtnClick);
  on(RmvBtn, &TExMainFm::RmvBtnClick);
  on(ConfigBtn, &TExMainFm::ConfigBtnClick);
  on(OpenBtn, &TExMainFm::OpenBtnClick);
  on(SaveBtn, &TExMainFm::SaveBtnClick);
  connect(ProcessBtn, &QPushButton::clicked, this, [this] { Guarded([this] { ProcessBtnClick(); }); });
  connect(CloseBtn, &QPushButton::clicked, this, &QDialog::accept);
  connect(IndTreeView, &QTreeWidget::itemDoubleClicked, this, [this] { Guarded([this] { AddBtnClick(); }); });
  // The boxes listen to clicked, not toggled: clicked is not emitted by setChecked, so Refresh can
  // set the boxes from the job without calling back into it. The bar is hidden because a run that
  // did not finish leaves it showing.
  connect(TransposeCB, &QCheckBox::clicked, this, [this](bool b) {
    job_->SetTranspose(b);
    ProgressBar->hide();
    Refresh();
  });
  connect(FormExcelCB, &QCheckBox::clicked, this, [this](bool b) {
    job_->SetFormExcel(b);
    Refresh();
  });
  connect(DataListCB, &QCheckBox::clicked, this, [this](bool b) {
    job_->SetDataList(b);
    ProgressBar->hide();
  });
  connect(RunUACB, &QCheckBox::clicked, this, [this](bool b) { job_->RunUA = b; });
  Refresh();
}

TExMainFm::~TExMainFm() = default;

// Rebuilds the tree from the job's flat node list, where Parent is the index of an earlier node,
// or negative for a top-level one. A parent must come before its children, since its item is
// looked up among those already made. Clearing the tree also loses the user's selection and
// expanded branches.
void TExMainFm::RefreshTree() {
  IndTreeView->clear();
  std::vector<QTreeWidgetItem*> items;
  for (const TEXTreeNode& n : job_->TreeNodes) {
    QTreeWidgetItem* item = n.Parent < 0 ? new QTreeWidgetItem(IndTreeView)
                                         : new QTreeWidgetItem(items[static_cast<size_t>(n.Parent)]);
    item->setText(0, ToQString(n.Text));
    // The size before the push is this node's own index in TreeNodes; AddBtnClick reads it back to
    // tell the job which nodes were picked.
    item->setData(0, Qt::UserRole, static_cast<int>(items.size()));
    items.push_back(item);
  }
}

// Row i shows entry i of SelIndList, which lets the remove and configure buttons pass selected
// rows to the job as they are.
void TExMainFm::RefreshSelection() {
  SelIndListBox->clear();
  for (int i = 0; i < job_->SelIndList.Count(); ++i)
    SelIndListBox->addItem(ToQString(job_->SelIndList.getIndObjectAt(i)->Text));
}

// Copies the job's state to the widgets; call it after changing the job from outside the window.
// File and indicator selections in the two lists are lost, as both are filled anew.
void TExMainFm::Refresh() {
  FnListBox->clear();
  for (const std::string& f : job_->FileNames) {
    // Giving the list as parent already appends the item, so no addItem follows.
    auto* item = new QListWidgetItem(ToQString(f), FnListBox);
    item->setToolTip(item->text());
  }
  // The tree is rebuilt only when it is empty or its item count differs from the job's, which
  // otherwise keeps expanded branches open. Different nodes in equal number go unnoticed here, so
  // handlers that change the projections call RefreshTree themselves first.
  if (IndTreeView->topLevelItemCount() == 0 || static_cast<int>(job_->TreeNodes.size()) != [this] {
        int n = 0;
        for (QTreeWidgetItemIterator it(IndTreeView); *it; ++it) ++n;
        return n;
      }())
    RefreshTree();
  RefreshSelection();
  NumProjs->setText(ToQString(job_->NumProjsText));
  EXFilePathlbl->setText(ToQString(job_->EXFilePath));
  EXFilePathlbl->setToolTip(EXFilePathlbl->text());
  TransposeCB->setChecked(job_->Transpose);
  DataListCB->setChecked(job_->DataList);
  FormExcelCB->setChecked(job_->FormExcel);
  RunUACB->setEnabled(job_->RunUAEnabled);
  RunUACB->setChecked(job_->RunUA);
  ProcComplbl->setText(ToQString(job_->CompletionLine()));
  ProcComplbl->setToolTip(ProcComplbl->text());
  // Comes last because, with no projections listed, it clears the path label filled above.
  UpdateButtons();
}

// Without projections only the ways to get some, adding or opening, and closing stay available.
// RunUACB is not in the list because Refresh enables it from the job's own RunUAEnabled flag.
void TExMainFm::UpdateButtons() {
  const bool any = job_->HasProjections();
  for (QWidget* w : std::initializer_list<QWidget*>{ProcessBtn, RmvPrjBtn, TransposeCB, DataListCB,
                                                    FormExcelCB, ConfigBtn, SaveBtn, AddBtn, RmvBtn})
    w->setEnabled(any);
  // The path is cleared in the job as well as in the label, or the next Refresh would bring the
  // old one back.
  if (!any) {
    CancelBtn->setEnabled(false);
    EXFilePathlbl->clear();
    job_->EXFilePath.clear();
  }
}

void TExMainFm::AddPrjBtnClick() {
  std::vector<std::string> files;
  if (!GBOpenFileDlg(Filter(1453, "PJN"), "PJN", GetGBPrjDir(),
                     ofHideReadOnly | ofFileMustExist | ofAllowMultiSelect, files))
    return;
  job_->AddProjections(files);
  // Needed although Refresh follows: the new tree may have as many nodes as the old one, and
  // Refresh compares only the counts.
  RefreshTree();
  Refresh();
}

void TExMainFm::RmvPrjBtnClick() {
  const std::vector<int> rows = SelectedRows(FnListBox);
  if (rows.empty()) return;
  job_->RemoveProjections(rows);
  RefreshTree();
  Refresh();
}

// Also runs on a double click in the tree. Only the selection list is redrawn, so the tree keeps
// its highlighted items and open branches for the next pick.
void TExMainFm::AddBtnClick() {
  std::vector<int> nodes;
  for (QTreeWidgetItemIterator it(IndTreeView, QTreeWidgetItemIterator::Selected); *it; ++it)
    nodes.push_back((*it)->data(0, Qt::UserRole).toInt());
  // Hands the job its nodes in ascending TreeNodes order.
  std::sort(nodes.begin(), nodes.end());
  job_->AddIndicators(nodes);
  RefreshSelection();
}

void TExMainFm::RmvBtnClick() {
  job_->RemoveIndicators(SelectedRows(SelIndListBox));
  RefreshSelection();
}

void TExMainFm::ConfigBtnClick() {
  // Must precede the form, whose constructor asks the model built on SelIndList which pages to
  // show and what they hold.
  job_->PrepareConfiguration(SelectedRows(SelIndListBox));
  TExConfForm form(this, job_->SelIndList);
  form.exec();
}

void TExMainFm::OpenBtnClick() {
  // While this setting is on, no question or file dialog appears and the job gets an empty name.
  if (GetGBHalvSchedActive()) {
    job_->OpenEXFile(std::string());
    RefreshTree();
    Refresh();
    return;
  }
  const std::string filter = Filter(1460, "EX");
  // With projections already listed the user chooses first: Yes adds those of the file to the
  // list, Cancel leaves everything as it is, and the remaining answer opens the file through
  // OpenEXFile, as with an empty list.
  if (job_->HasProjections()) {
    const int answer = GBMessageDlg(GetStr(2792), GetStr(2793), GB_mkYesNoCancel);
    if (answer == GB_mrCancel) return;
    std::string name;
    if (!GBOpenFileDlg(filter, "EX", GetGBPrjDir(), ofHideReadOnly | ofFileMustExist, name)) return;
    if (answer == GB_mrYes)
      job_->AddEXProjections(name);
    else
      job_->OpenEXFile(name);
  } else {
    std::string name;
    if (!GBOpenFileDlg(filter, "EX", GetGBPrjDir(), ofHideReadOnly | ofFileMustExist, name)) return;
    job_->OpenEXFile(name);
  }
  RefreshTree();
  Refresh();
}

void TExMainFm::SaveBtnClick() {
  if (!job_->HasProjections()) return;
  // The name goes into the dialog holding the current EX file name and comes out as the path to
  // write.
  std::string name = GetEXFileName();
  if (GBSaveFileDlg(Filter(1460, "EX"), "EX", GetGBPrjDir(), ofOverwritePrompt | ofHideReadOnly, name))
    job_->SaveEXFile(name);
  Refresh();
}

// Returns false when the user cancels the file dialog or the job does not complete, true
// otherwise. The old completion text is cleared first, so it is gone even after a cancel.
bool TExMainFm::ProcessBtnClick() {
  job_->CompletionText.clear();
  ProcComplbl->clear();
  std::string name;
  // A file is needed only for the Excel form or the data list; with both off, Process gets an
  // empty name and no dialog appears.
  if (job_->FormExcel || job_->DataList) {
    if (!GBSaveFileDlg(Filter(1471, "CSV"), "CSV", GetGBPrjDir(), ofOverwritePrompt | ofHideReadOnly, name))
      return false;
  }
  CancelBtn->setEnabled(true);
  ProgressBar->setValue(0);
  ProgressBar->show();
  job_->Progress = [this](int pos, int max) {
    // The maximum is set before the value because QProgressBar ignores a value outside its range:
    // with the maximum still at 100, a position of 150 would not show.
    ProgressBar->setMaximum(max);
    ProgressBar->setValue(pos);
  };
  const bool done = job_->Process(name);
  // The callback is dropped so that nothing moves the bar outside a run.
  job_->Progress = nullptr;
  // After an incomplete run the bar stays at the position it reached.
  if (done) ProgressBar->hide();
  CancelBtn->setEnabled(false);
  Refresh();
  return done;
}

// Returns when the window is closed; the job is destroyed with the form, so unsaved lists do not
// carry over to the next opening.
void ShowExMainFm(QWidget* owner) {
  TExMainFm form(owner);
  form.exec();
}

// ---------------------------------------------------------------------------------------------------------
// The configuration form

TExConfForm::TExConfForm(QWidget* parent, TIndList& SelIndList) : QDialog(parent), model_(SelIndList) {
  setWindowTitle(Text(1534) + " - " + Text(575));
  setObjectName("ExConfForm");
  PageControl1 = new QTabWidget(this);

  auto* QMConfigSheet = new QWidget;
  // Makes a titled box of radio buttons and sets the caller's group pointer. Ids count from 0 in
  // caption order, so they match the model's item numbers: of {312, 313, 314}, text 314 gets id 2.
  auto radioGroup = [&](int caption, std::initializer_list<int> items, QButtonGroup*& buttons) {
    auto* box = new QGroupBox(Text(caption), QMConfigSheet);
    auto* l = new QVBoxLayout(box);
    buttons = new QButtonGroup(box);
    int id = 0;
    for (int t : items) {
      auto* r = new QRadioButton(Text(t), box);
      buttons->addButton(r, id++);
      l->addWidget(r);
    }
    return box;
  };
  SexRadioGroup = radioGroup(311, {312, 313, 314}, SexButtons);
  RegRadioGroup = radioGroup(328, {1526, 1538, 1539}, RegButtons);
  DisAgSexCheckBox = new QCheckBox(Text(1537), QMConfigSheet);
  DisAgRegCheckBox = new QCheckBox(Text(1537), QMConfigSheet);
  auto* qm = new QGridLayout(QMConfigSheet);
  qm->addWidget(SexRadioGroup, 0, 0);
  qm->addWidget(RegRadioGroup, 0, 1);
  qm->addWidget(DisAgSexCheckBox, 1, 0);
  qm->addWidget(DisAgRegCheckBox, 1, 1);
  qm->setRowStretch(2, 1);

  auto* VKConfigSheet = new QWidget;
  auto* MethLab = new QLabel(Text(737), VKConfigSheet);
  MethListBox = new QListWidget(VKConfigSheet);
  MethListBox->setSelectionMode(QAbstractItemView::MultiSelection);
  MethLab->setBuddy(MethListBox);
  auto* vk = new QVBoxLayout(VKConfigSheet);
  vk->addWidget(MethLab);
  vk->addWidget(MethListBox, 1);

  // A page becomes a tab only if the model says the selection needs it; when there is nothing to
  // configure, the memo takes the place of the tabs.
  if (model_.QMPageVisible()) PageControl1->addTab(QMConfigSheet, Text(1462));
  if (model_.VKPageVisible()) PageControl1->addTab(VKConfigSheet, Text(1463));
  NoConfigMemo = new QPlainTextEdit(Text(579), this);
  NoConfigMemo->setReadOnly(true);
  NoConfigMemo->setMaximumHeight(80);
  if (model_.NoConfigVisible()) {
    PageControl1->hide();
  } else {
    NoConfigMemo->hide();
  }

  // Rows follow MethodNames, so row i also belongs to MethodSelected[i].
  for (size_t i = 0; i < model_.MethodNames.size(); ++i)
    MethListBox->addItem(ToQString(model_.MethodNames[i]));

  auto* buttons = new QDialogButtonBox(this);
  auto* OkBtn = buttons->addButton(Text(1426), QDialogButtonBox::AcceptRole);
  auto* CancelBtn = buttons->addButton(Text(1427), QDialogButtonBox::RejectRole);
  OkBtn->setDefault(true);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(PageControl1, 1);
  layout->addWidget(NoConfigMemo);
  layout->addWidget(buttons);
  connect(OkBtn, &QPushButton::clicked, this, [this] { Guarded([this] { OkBtnClick(); }); });
  connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
  // The model works out what the changed box enables or disables, and ShowState then displays it.
  connect(DisAgSexCheckBox, &QCheckBox::clicked, this, [this](bool b) {
    model_.SetSexBox(b);
    ShowState();
  });
  connect(DisAgRegCheckBox, &QCheckBox::clicked, this, [this](bool b) {
    model_.SetRegBox(b);
    ShowState();
  });
  ShowState();
}

// Copies the model to the widgets. SexItem and RegItem must be 0 to 2, because QButtonGroup
// returns null for an unknown id, and MethodSelected needs an entry for each listed method.
void TExConfForm::ShowState() {
  SexRadioGroup->setEnabled(model_.SexGroupEnabled);
  RegRadioGroup->setEnabled(model_.RegGroupEnabled);
  DisAgSexCheckBox->setEnabled(model_.SexBoxEnabled);
  DisAgRegCheckBox->setEnabled(model_.RegBoxEnabled);
  DisAgSexCheckBox->setChecked(model_.SexBox);
  DisAgRegCheckBox->setChecked(model_.RegBox);
  SexButtons->button(model_.SexItem)->setChecked(true);
  RegButtons->button(model_.RegItem)->setChecked(true);
  MethListBox->setEnabled(model_.MethodsEnabled);
  for (int i = 0; i < MethListBox->count(); ++i)
    MethListBox->item(i)->setSelected(model_.MethodSelected[static_cast<size_t>(i)]);
}

// Reads back the radio buttons and methods only, as the two check boxes reached the model when
// clicked. Options are stored before the dialog closes.
void TExConfForm::OkBtnClick() {
  // checkedId is -1 when no button is checked; the lower bound turns that into item 0.
  model_.SexItem = std::max(0, SexButtons->checkedId());
  model_.RegItem = std::max(0, RegButtons->checkedId());
  for (int i = 0; i < MethListBox->count(); ++i)
    model_.MethodSelected[static_cast<size_t>(i)] = MethListBox->item(i)->isSelected();
  model_.StoreOptions();
  accept();
}
