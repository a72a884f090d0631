/*
 * Builds the scenario generator's window in code and carries its contents to and from the tool's
 * shared data. State gathers the widgets' texts into a TSGFormState and ShowState puts one back;
 * StoreFormData and LoadFormFromSGData move such a state, together with the input sheet, into and
 * out of the shared data. The constructor sets that data up, OpenBtnClick resets it before reading
 * a file, and the destructor frees it. UpdateControls works out afresh from State what is enabled
 * and whether the sheet shows, so handlers that change the list or the CSV label end by calling
 * it.
 */
#include "tools/scenario/window/sg_main_form.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "framework/dialogs.h"
#include "framework/language.h"
#include "framework/text_routines.h"
#include "framework/projection_file.h"
#include "framework/settings.h"
#include "platform/core/paths.h"
#include "tools/scenario/sg_data.h"
#include "tools/scenario/sg_input_sheet.h"
#include "tools/scenario/sg_process.h"
#include "ui/dialog_buttons.h"
#include "ui/dict_text.h"
#include "ui/grid_view.h"
#include "ui/qt_text.h"

using plat::qt::FromQString;
using plat::qt::ToQString;

namespace {

const auto Text = plat::qt::DictText;

// A menu caption as a window title: without its accelerator mark.
QString Title(int n) {
  return ToQString(WithoutAccelerator(GetStr(n)));
}

// The file dialogs take a description and a pattern separated by bars: Filter(1453, "PJN") gives
// text 1453 followed by " (*.PJN)|*.PJN|".
std::string Filter(int text, const char* ext) {
  return GetStr(text) + " (*." + ext + ")|*." + ext + "|";
}

void Guarded(const std::function<void()>& f) {
  plat::qt::GridView::Guarded(f);
}

}  // namespace

TSGMainFm::TSGMainFm(QWidget* parent) : QDialog(parent) {
  InitSGData();
  // The name first offered by SaveBtnClick; OpenBtnClick replaces it with the file that was
  // opened.
  SGFileName = GetGBPrjBaseName(1);
  setWindowTitle(Title(1423));
  setObjectName("SGMainFm");

  auto* top = new QGridLayout;
  auto* ScenNameLbl = new QLabel(Text(1103), this);
  SNEdit = new QLineEdit(this);
  BaseYrLbl = new QLabel(Text(1799), this);
  BYEdit = new QLineEdit(this);
  TargetYrLbl = new QLabel(Text(1797), this);
  TYEdit = new QLineEdit(this);
  // This limits the length alone. Letters can still be typed, so nothing after this may assume
  // that the texts are numbers.
  for (QLineEdit* e : {BYEdit, TYEdit}) e->setMaxLength(4);
  ScenNameLbl->setBuddy(SNEdit);
  BaseYrLbl->setBuddy(BYEdit);
  TargetYrLbl->setBuddy(TYEdit);
  top->addWidget(ScenNameLbl, 0, 0);
  top->addWidget(SNEdit, 0, 1, 1, 3);
  top->addWidget(BaseYrLbl, 1, 0);
  top->addWidget(BYEdit, 1, 1);
  top->addWidget(TargetYrLbl, 1, 2);
  top->addWidget(TYEdit, 1, 3);

  auto* left = new QVBoxLayout;
  SelProjLbl = new QLabel(Text(1106), this);
  FnListBox = new QListWidget(this);
  FnListBox->setSelectionMode(QAbstractItemView::ExtendedSelection);
  FnListBox->setMinimumWidth(400);
  SelProjLbl->setBuddy(FnListBox);
  AddPrjBtn = new QPushButton(Text(1430), this);
  RmvPrjBtn = new QPushButton(Text(1433), this);
  auto* ReadCSVBtn = new QPushButton(Text(1104), this);
  auto* EnterDataBtn = new QPushButton(Text(1105), this);
  CSVFileLbl = new QLabel(this);
  CSVFileLbl->setWordWrap(true);
  auto* listButtons = new QHBoxLayout;
  listButtons->addWidget(AddPrjBtn);
  listButtons->addWidget(RmvPrjBtn);
  listButtons->addStretch();
  auto* csvButtons = new QHBoxLayout;
  csvButtons->addWidget(ReadCSVBtn);
  csvButtons->addWidget(EnterDataBtn);
  csvButtons->addStretch();
  left->addLayout(top);
  left->addSpacing(8);
  left->addWidget(SelProjLbl);
  left->addWidget(FnListBox, 1);
  left->addLayout(listButtons);
  left->addSpacing(8);
  left->addLayout(csvButtons);
  left->addWidget(CSVFileLbl);

  InputSheet = new plat::qt::GridView(this);
  // The order matters: the grid must exist before the sheet is created on its data, and the size
  // hint below is taken after GetSSData so that it measures the sheet as set up.
  SG_InputSheet = std::make_unique<SG_TInputSheet>();
  SG_InputSheet->Create(InputSheet->Data(), this);
  SG_InputSheet->GetSSData();
  // The sheet keeps the size its cells need however long the file names in the list are.
  InputSheet->setMinimumSize(InputSheet->sizeHint());

  auto* body = new QHBoxLayout;
  // Spare width goes to the left column, where the file names are; the sheet keeps its own size at
  // the top.
  body->addLayout(left, 1);
  body->addWidget(InputSheet, 0, Qt::AlignTop);

  ProcessBtn = new QPushButton(Text(1434), this);
  auto* OpenBtn = new QPushButton(Text(1432), this);
  auto* SaveBtn = new QPushButton(Text(1435), this);
  auto* CloseBtn = new QPushButton(Text(1431), this);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(body, 1);
  plat::qt::AddButtonFoot(layout, this, {ProcessBtn, OpenBtn, SaveBtn, CloseBtn});

  // Connected only after all the controls exist, since UpdateControls reads and switches widgets
  // all over the window. No signal has reached it yet, hence the direct call at the end.
  for (QLineEdit* e : {SNEdit, BYEdit, TYEdit})
    connect(e, &QLineEdit::textChanged, this, [this] { UpdateControls(); });
  connect(FnListBox, &QListWidget::itemSelectionChanged, this, [this] { UpdateControls(); });
  connect(AddPrjBtn, &QPushButton::clicked, this, [this] { Guarded([this] { AddPrjBtnClick(); }); });
  connect(RmvPrjBtn, &QPushButton::clicked, this, [this] { Guarded([this] { RmvPrjBtnClick(); }); });
  connect(ReadCSVBtn, &QPushButton::clicked, this, [this] { Guarded([this] { ReadCSVBtnClick(); }); });
  connect(EnterDataBtn, &QPushButton::clicked, this, [this] { Guarded([this] { EnterDataBtnClick(); }); });
  connect(ProcessBtn, &QPushButton::clicked, this, [this] { Guarded([this] { ProcessBtnClick(); }); });
  connect(OpenBtn, &QPushButton::clicked, this, [this] { Guarded([this] { OpenBtnClick(); }); });
  connect(SaveBtn, &QPushButton::clicked, this, [this] { Guarded([this] { SaveBtnClick(); }); });
  connect(CloseBtn, &QPushButton::clicked, this, &QDialog::accept);
  UpdateControls();
}

// The sheet goes first: it was created on the data of the grid, a child widget that the base class
// deletes later, and it is gone before the shared data is freed.
TSGMainFm::~TSGMainFm() {
  SG_InputSheet.reset();
  FreeSGData();
}

std::string TSGMainFm::SheetFormCaption() const {
  return FromQString(windowTitle());
}

// The years are trimmed but the scenario name is taken as typed. The CSV label is itself the store
// of the CSV path, so its text must stay the bare file name.
TSGFormState TSGMainFm::State() const {
  TSGFormState s;
  s.ScenarioName = FromQString(SNEdit->text());
  s.BaseYear = FromQString(BYEdit->text().trimmed());
  s.TargetYear = FromQString(TYEdit->text().trimmed());
  for (int i = 0; i < FnListBox->count(); ++i) s.PrjList.push_back(FromQString(FnListBox->item(i)->text()));
  s.CSVFile = FromQString(CSVFileLbl->text());
  return s;
}

// Setting the edits fires textChanged, so UpdateControls may run on a half-filled form. The label,
// set last, sends no signal connected here, so the caller must call UpdateControls afterwards.
void TSGMainFm::ShowState(const TSGFormState& s) {
  SNEdit->setText(ToQString(s.ScenarioName));
  BYEdit->setText(ToQString(s.BaseYear));
  TYEdit->setText(ToQString(s.TargetYear));
  FnListBox->clear();
  for (const std::string& f : s.PrjList) {
    auto* item = new QListWidgetItem(ToQString(f), FnListBox);
    item->setToolTip(item->text());
  }
  CSVFileLbl->setText(ToQString(s.CSVFile));
}

// The scenario name and the two CSV buttons are left out of the switching, so that the user can
// still go back from a CSV file to the sheet.
void TSGMainFm::UpdateControls() {
  const TSGFormState s = State();
  ProcessBtn->setEnabled(s.ProcessEnabled());
  const bool show = s.SheetVisible();
  InputSheet->setVisible(show);
  for (QWidget* w : std::initializer_list<QWidget*>{BYEdit, BaseYrLbl, TYEdit, TargetYrLbl, FnListBox,
                                                    SelProjLbl, AddPrjBtn, RmvPrjBtn})
    w->setEnabled(show);
}

void TSGMainFm::AddPrjBtnClick() {
  std::vector<std::string> files;
  if (GBOpenFileDlg(Filter(1453, "PJN"), "PJN", GetGBPrjDir(),
                    ofHideReadOnly | ofFileMustExist | ofAllowMultiSelect, files)) {
    // Each file is judged by itself: one without the AIDS module is reported and left out, and the
    // rest are still added.
    for (const std::string& f : files) {
      if (PrjHasAIDSModule(f)) {
        auto* item = new QListWidgetItem(ToQString(f), FnListBox);
        item->setToolTip(item->text());
      } else {
        GBMessageDlg(f + " " + GetStr(1114), GetStr(1360), GB_mkOk);
      }
    }
  }
  UpdateControls();
}

void TSGMainFm::RmvPrjBtnClick() {
  // Deleting an item also takes it out of the list widget. selectedItems returns a separate list,
  // so the deletions do not disturb the loop.
  qDeleteAll(FnListBox->selectedItems());
  UpdateControls();
}

void TSGMainFm::ReadCSVBtnClick() {
  std::string file;
  if (GBOpenFileDlg(Filter(1453, "CSV"), "CSV", GetGBPrjDir(), ofHideReadOnly | ofFileMustExist, file))
    CSVFileLbl->setText(ToQString(file));
  UpdateControls();
}

void TSGMainFm::EnterDataBtnClick() {
  CSVFileLbl->clear();
  UpdateControls();
}

void TSGMainFm::SaveBtnClick() {
  // WriteSGDataFile is given just a name and writes the shared data, so the form must be stored
  // first; if that is refused, no dialog appears.
  if (!StoreFormData(State(), *SG_InputSheet)) return;
  std::string name = SGFileName;
  if (GBSaveFileDlg(Filter(1461, "SG"), "SG", GetGBPrjDir(), ofOverwritePrompt | ofHideReadOnly, name))
    WriteSGDataFile(name);
}

void TSGMainFm::OpenBtnClick() {
  std::string name;
  if (GBOpenFileDlg(Filter(1461, "SG"), "SG", GetGBPrjDir(), ofHideReadOnly | ofFileMustExist, name)) {
    CloseAllProjections();
    FnListBox->clear();
    InitSGData();
    SGFileName = name;
    // The answer is inverted: false means that the data was read and the form can be filled from
    // it.
    if (!ReadSGDataFile(name)) {
      TSGFormState s = State();
      LoadFormFromSGData(s, *SG_InputSheet);
      ShowState(s);
      InputSheet->viewport()->update();
    }
  }
  UpdateControls();
}

void TSGMainFm::ProcessBtnClick() {
  // In sheet mode ProcessProjections gets only the scenario name and relies on StoreFormData
  // having filled the shared data. In CSV mode the file's name is passed on and the form is not
  // stored.
  const TSGFormState s = State();
  if (s.SheetVisible()) {
    if (StoreFormData(s, *SG_InputSheet)) ProcessProjections(s.ScenarioName);
  } else {
    ProcessCSVFile(s.CSVFile, s.ScenarioName);
  }
}

void ShowSGMainForm(QWidget* owner) {
  TSGMainFm form(owner);
  form.exec();
}
