/*
 * Builds a modal dialog around one list widget, whose rows are the only lasting copy of the file
 * list. Adding, opening, saving and processing take the rows out with List(), work on that vector
 * and, where it may have changed, rebuild the rows through SetList(); removal edits the widget
 * directly. Clicks on buttons other than Close reach their handler through Guarded, while direct
 * calls to the handlers bypass it.
 */
#include "tools/aggregate/window/ag_prj_form.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "framework/dialogs.h"
#include "framework/language.h"
#include "framework/text_routines.h"
#include "framework/settings.h"
#include "platform/core/paths.h"
#include "tools/aggregate/ag_aggregate.h"
#include "ui/dialog_buttons.h"
#include "ui/dict_text.h"
#include "ui/grid_view.h"
#include "ui/qt_text.h"

using plat::qt::FromQString;
using plat::qt::ToQString;

namespace {

const auto Text = plat::qt::DictText;

// With ext "PJN" the result is the message text followed by " (*.PJN)|*.PJN|", a label and its
// pattern, each closed by a bar.
std::string Filter(int text, const char* ext) {
  return GetStr(text) + " (*." + ext + ")|*." + ext + "|";
}

void Guarded(const std::function<void()>& f) {
  plat::qt::GridView::Guarded(f);
}

}  // namespace

TAgPrjForm::TAgPrjForm(QWidget* parent) : QDialog(parent) {
  setWindowTitle(ToQString(WithoutAccelerator(GetStr(1420))));
  setObjectName("AgPrjForm");
  auto* PrjLabel = new QLabel(Text(1421), this);
  FNListBox = new QListWidget(this);
  FNListBox->setSelectionMode(QAbstractItemView::SingleSelection);
  FNListBox->setMinimumSize(620, 260);
  PrjLabel->setBuddy(FNListBox);
  auto* AddBtn = new QPushButton(Text(1430), this);
  auto* RemoveBtn = new QPushButton(Text(1433), this);
  auto* listButtons = new QHBoxLayout;
  listButtons->addWidget(AddBtn);
  listButtons->addWidget(RemoveBtn);
  listButtons->addStretch();

  ProcessBtn = new QPushButton(Text(1434), this);
  auto* OpenBtn = new QPushButton(Text(1432), this);
  auto* SaveBtn = new QPushButton(Text(1435), this);
  auto* CloseBtn = new QPushButton(Text(1431), this);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(PrjLabel);
  layout->addWidget(FNListBox, 1);
  layout->addLayout(listButtons);
  plat::qt::AddButtonFoot(layout, this, {ProcessBtn, OpenBtn, SaveBtn, CloseBtn});

  connect(AddBtn, &QPushButton::clicked, this, [this] { Guarded([this] { AddBtnClick(); }); });
  connect(RemoveBtn, &QPushButton::clicked, this, [this] { Guarded([this] { RemoveBtnClick(); }); });
  connect(OpenBtn, &QPushButton::clicked, this, [this] { Guarded([this] { OpenListFile(); }); });
  connect(SaveBtn, &QPushButton::clicked, this, [this] { Guarded([this] { SaveListFile(); }); });
  connect(ProcessBtn, &QPushButton::clicked, this, [this] { Guarded([this] { ProcessBtnClick(); }); });
  connect(CloseBtn, &QPushButton::clicked, this, &QDialog::accept);
}

std::vector<std::string> TAgPrjForm::List() const {
  std::vector<std::string> list;
  for (int i = 0; i < FNListBox->count(); ++i) list.push_back(FromQString(FNListBox->item(i)->text()));
  return list;
}

void TAgPrjForm::SetList(const std::vector<std::string>& list) {
  FNListBox->clear();
  for (const std::string& f : list) {
    // Passing FNListBox as parent appends the item and gives the widget ownership, so clear() also
    // deletes it.
    auto* item = new QListWidgetItem(ToQString(f), FNListBox);
    item->setToolTip(item->text());
  }
}

void TAgPrjForm::AddBtnClick() {
  std::vector<std::string> files;
  if (!GBOpenFileDlg(Filter(1453, "PJN"), "PJN", GetGBPrjDir(),
                     ofHideReadOnly | ofFileMustExist | ofAllowMultiSelect, files))
    return;
  // Picked files go after the present rows, and a file already listed is added again.
  std::vector<std::string> list = List();
  for (const std::string& f : files) {
    // Each file overwrites the folder setting, so the last one's folder remains.
    SetGBPrjDir(plat::ExtractFilePath(f));
    list.push_back(f);
  }
  SetList(list);
}

void TAgPrjForm::RemoveBtnClick() {
  // Deleting a QListWidgetItem also takes it out of its widget; with no row selected nothing
  // happens.
  qDeleteAll(FNListBox->selectedItems());
}

void TAgPrjForm::OpenListFile() {
  std::string name;
  if (!GBOpenFileDlg(Filter(1454, "LST"), "LST", GetGBPrjDir(), ofHideReadOnly | ofFileMustExist, name))
    return;
  // The reader starts from the present rows, and they are replaced only when it returns true.
  std::vector<std::string> list = List();
  if (ReadAgListFile(name, list)) SetList(list);
}

void TAgPrjForm::SaveListFile() {
  const std::vector<std::string> list = List();
  // An empty list ends here, before the file dialog appears.
  if (list.empty()) return;
  std::string name;
  if (GBSaveFileDlg(Filter(1454, "LST"), "LST", GetGBPrjDir(), ofOverwritePrompt | ofHideReadOnly, name))
    WriteAgListFile(name, list);
}

bool TAgPrjForm::ProcessBtnClick() {
  std::vector<std::string> list = List();
  TAgRun run(list);
  const bool saved = run.Process();
  // The rows are rebuilt even when saved is false; an exception from Process() skips this and
  // leaves them as they were.
  SetList(list);  // without the entries the run removed
  return saved;
}

void ShowAgPrjForm(QWidget* owner) {
  // exec() blocks until the window closes, so the form can live on the stack.
  TAgPrjForm form(owner);
  form.exec();
}
