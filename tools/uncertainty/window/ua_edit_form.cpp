/*
 * Runs the uncertainty analysis window: it opens the session, builds the widgets, then passes the
 * planner's input to the session and shows what comes back. The session's InProcess flag steers
 * everything: SetupButtons derives the enabled state of the controls from it, OK does nothing
 * while it is set, and reject() turns into a request to stop the run. A run works inside
 * ProcessBtnClick and lets events through as it goes, so other handlers can be entered before it
 * returns. Sheet values are checked with Valid() before GetSSData() takes them.
 */
#include "tools/uncertainty/window/ua_edit_form.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "framework/dialogs.h"
#include "framework/language.h"
#include "framework/settings.h"
#include "tools/uncertainty/ua_data.h"
#include "tools/uncertainty/ua_display.h"
#include "tools/uncertainty/ua_file.h"
#include "tools/uncertainty/ua_input_sheet.h"
#include "tools/uncertainty/window/ua_curvefit_form.h"
#include "tools/uncertainty/window/ua_disp_form.h"
#include "ui/dialog_buttons.h"
#include "ui/dict_text.h"
#include "ui/grid_view.h"
#include "ui/qt_text.h"

using plat::qt::FromQString;
using plat::qt::ToQString;

namespace {

const auto Text = plat::qt::DictText;

// The slots run their work through this because Qt does not support exceptions that leave a slot,
// and ProcessBtnClick rethrows what a run throws.
void Guarded(const std::function<void()>& f) {
  plat::qt::GridView::Guarded(f);
}

}  // namespace

TUAeditmnfm::TUAeditmnfm(QWidget* parent) : QDialog(parent) {
  setObjectName("UAeditmnfm");
  setWindowTitle(Text(1470));
  try {
    opened_ = session_.Open();
  } catch (const std::exception& e) {
    GBMessageDlg(e.what(), GetStr(1360), GB_mkOk);
    opened_ = false;
  }
  // No widget exists yet at this return, so the public pointers stay null: a caller must check
  // Opened() before using the form's other methods.
  if (!opened_) return;
  session_.Beep = [] { QApplication::beep(); };
  // Without people living with HIV there is nothing to analyse: say so, and what to do, before anything is
  // entered.
  if (session_.BaseProjValid && !session_.HasEpidemic()) GBMessageDlg(GetStr(5113), GetStr(1576), GB_mkOk);

  Input2Sheet = new plat::qt::GridView(this);
  UA_Input2Sheet = std::make_unique<UA_TInput2Sheet>();
  // Both flags are read before the sheet is created and put back after it, so that merely opening
  // the window cannot change whether stored results count as valid or sorted.
  const bool valid = GetUAProjectionValid(1), sorted = GetUASortingValid(1);
  UA_Input2Sheet->Create(Input2Sheet->Data(), GetStr(23), this);
  SetUAProjectionValid(1, valid);
  SetUASortingValid(1, sorted);
  // Attached only after Create: SetupButtons uses buttons that are built further down, and a
  // change reported while the sheet fills would reach null pointers.
  UA_Input2Sheet->OnChanged = [this] { SetupButtons(); };
  // The cursor starts on a cell the planner can type in, not on a locked mean.
  UA_Input2Sheet->GBSetActiveCell(1, 2);
  Input2Sheet->setMinimumSize(Input2Sheet->sizeHint());

  // Text 254 already reads "Read transfer file..." for the transfer it names: the curve file has its own.
  SelectHQNFileBtn = new QPushButton(Text(4520), this);
  GenerateHQNBtn = new QPushButton(Text(1892), this);
  HQNLab = new QLineEdit(this);
  HQNLab->setReadOnly(true);
  HQNLab->setMinimumWidth(360);
  auto* IterLabel = new QLabel(Text(1313), this);
  IterEdit = new QLineEdit(QString::number(GetUANumIterations(1)), this);
  IterEdit->setMaxLength(4);
  IterEdit->setMaximumWidth(80);
  IterLabel->setBuddy(IterEdit);
  ProgressBar1 = new QProgressBar(this);
  IterLab = new QLabel("0", this);
  TotalRuntime = new QLabel(this);

  auto* top = new QGridLayout;
  top->addWidget(SelectHQNFileBtn, 0, 0);
  top->addWidget(HQNLab, 0, 1, 1, 3);
  top->addWidget(GenerateHQNBtn, 0, 4);
  top->addWidget(IterLabel, 1, 0);
  top->addWidget(IterEdit, 1, 1);
  top->addWidget(ProgressBar1, 1, 2);
  top->addWidget(IterLab, 1, 3);
  top->setColumnStretch(2, 1);

  ProcessBtn = new QPushButton(Text(1304), this);
  DisplayBtn = new QPushButton(Text(1407), this);
  ExportBtn = new QPushButton(Text(1396), this);
  OkBtn = new QPushButton(Text(1426), this);
  CancelBtn = new QPushButton(Text(1427), this);
  // The two locked means are the projection's own values.
  auto* ownMeans = new QLabel(Text(5115), this);
  ownMeans->setWordWrap(true);
  // The patterns each run draws are ours, not a country's: say so beside the inputs the planner sets.
  auto* illustrative = new QLabel(Text(4948), this);
  illustrative->setWordWrap(true);
  illustrative->setEnabled(false);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(Input2Sheet, 1);
  layout->addWidget(ownMeans);
  layout->addWidget(illustrative);
  layout->addWidget(TotalRuntime);
  plat::qt::AddButtonFoot(layout, this, {ProcessBtn, DisplayBtn, ExportBtn, OkBtn, CancelBtn});

  connect(IterEdit, &QLineEdit::textChanged, this, [this](const QString& t) {
    Guarded([&] {
      // Blanks around the number are ignored. The verdict is kept because typing is not blocked:
      // ProcessBtnClick reads it later and refuses the run.
      iterationValid_ = UAIterationTextChanged(FromQString(t.trimmed()));
      SetupButtons();
    });
  });
  connect(SelectHQNFileBtn, &QPushButton::clicked, this,
          [this] { Guarded([this] { SelectHQNFileBtnClick(); }); });
  connect(GenerateHQNBtn, &QPushButton::clicked, this,
          [this] { Guarded([this] { GenerateHQNBtnClick(); }); });
  // A long path is read in the field's tip.
  connect(HQNLab, &QLineEdit::textChanged, HQNLab, [this](const QString& t) { HQNLab->setToolTip(t); });
  connect(ProcessBtn, &QPushButton::clicked, this, [this] { Guarded([this] { ProcessBtnClick(); }); });
  connect(DisplayBtn, &QPushButton::clicked, this, [this] { Guarded([this] { DisplayBtnClick(); }); });
  connect(ExportBtn, &QPushButton::clicked, this, [this] { Guarded([this] { ExportBtnClick(); }); });
  connect(OkBtn, &QPushButton::clicked, this, [this] { Guarded([this] { OkBtnClick(); }); });
  connect(CancelBtn, &QPushButton::clicked, this, [this] { Guarded([this] { CancelBtnClick(); }); });
  SetupButtons();
  // Taken last, once SetupButtons has filled in the curve file's name; taken earlier, that filling
  // would itself look like a change by the planner.
  changes_.Take(*this);
}

// The sheet goes first, while the session is still open. Close is called only to match an Open
// that succeeded.
TUAeditmnfm::~TUAeditmnfm() {
  UA_Input2Sheet.reset();
  if (opened_) session_.Close();
}

std::string TUAeditmnfm::SheetFormCaption() const {
  return FromQString(windowTitle());
}

void TUAeditmnfm::SetupButtons() {
  const TUAButtonStates s = UAButtonStates(session_.InProcess);
  ProcessBtn->setEnabled(s.Process);
  DisplayBtn->setEnabled(s.Display);
  ExportBtn->setEnabled(s.Export);
  OkBtn->setEnabled(s.OK);
  SelectHQNFileBtn->setEnabled(s.CurveFile);
  GenerateHQNBtn->setEnabled(s.CurveFile);
  // The count of a run under way stays as it was started.
  IterEdit->setEnabled(!session_.InProcess);
  Input2Sheet->setEnabled(s.Grid);
  HQNLab->setText(ToQString(s.HQNLab));
  TotalRuntime->setText(ToQString(s.TotalRuntime));
  const bool running = session_.InProcess;
  ProgressBar1->setVisible(s.ShowProgress || running);
  IterLab->setVisible(s.ShowProgress || running);
  // During a run the bar belongs to ProcessBtnClick and its IterationDone callback, so it is left
  // alone here. Otherwise it shows all or nothing: with a count of 300 it stands at 300 when
  // ShowProgress is set, and at 0 when it is not.
  if (!running) {
    const int n = GetUANumIterations(1);
    ProgressBar1->setRange(0, n);
    ProgressBar1->setValue(s.ShowProgress ? n : 0);
    IterLab->setText(s.ShowProgress ? QString::number(n) : "0");
  }
}

void TUAeditmnfm::SelectHQNFileBtnClick() {
  std::string file;
  if (!GBOpenFileDlg(GetStr(4522) + " (*.HQN)|*.HQN|", "HQN", GetGBPrjDir(), ofHideReadOnly | ofFileMustExist,
                     file))
    return;
  UASelectCurveFile(file);
  SetupButtons();
}

void TUAeditmnfm::GenerateHQNBtnClick() {
  TUAeditLFFm form(this);
  if (form.exec() == QDialog::Accepted) {
    // The fitted curve replaces the run's curve file, so results from the former curve no longer
    // apply: both flags are cleared. Cancelling the fit leaves file and flags as they were.
    SetUAHQNFileName(1, UAData(1).LFHQNFileName);
    SetUAProjectionValid(1, false);
    SetUASortingValid(1, false);
  }
  SetupButtons();
}

// Returns true only when the session reports a completed run; invalid input or a stopped run gives
// false.
bool TUAeditmnfm::ProcessBtnClick() {
  if (!UA_Input2Sheet->Valid()) return false;
  if (!iterationValid_) {
    GBMessageDlg(GetStr(1354), GetStr(1360), GB_mkOk);
    return false;
  }
  UA_Input2Sheet->GetSSData();
  const int n = GetUANumIterations(1);
  // Set before SetupButtons, which reads it to lock the inputs.
  session_.InProcess = true;
  SetupButtons();
  ProgressBar1->setRange(0, n);
  ProgressBar1->setValue(0);
  // Lets clicks and key presses through during the run; without it Cancel could not reach reject()
  // until the run was over.
  session_.ProcessMessages = [] { QApplication::processEvents(); };
  session_.IterationDone = [this](int k) {
    ProgressBar1->setValue(k);
    IterLab->setText(QString::number(k));
  };
  bool done = false;
  try {
    done = session_.Process(n);
  } catch (...) {
    // If the flag stayed set after a failure, OK would do nothing and reject() would go on
    // cancelling, so the window could not be closed.
    session_.InProcess = false;
    SetupButtons();
    throw;
  }
  SetupButtons();
  // Once true it stays true: a later run that is stopped does not undo the earlier completed one,
  // and closing still asks.
  processed_ = processed_ || done;
  return done;
}

void TUAeditmnfm::DisplayBtnClick() {
  TUADispFm form(this);
  // The configuration has already been asked for when the constructor returns, so a cancel there
  // skips the window.
  if (!form.ConfigCancel()) form.exec();
}

void TUAeditmnfm::ExportBtnClick() {
  // The name goes in as the proposal and comes back as the planner's choice.
  std::string file = GetGBPrjBaseName(1) + ".CSV";
  if (GBSaveFileDlg(GetStr(1470) + " (*.CSV)|*.CSV|", "CSV", GetGBPrjDir(),
                    ofOverwritePrompt | ofHideReadOnly, file))
    ExportUACalculations(1, file);
}

void TUAeditmnfm::OkBtnClick() {
  if (session_.InProcess) return;
  // The sheet's values are kept only when they are valid; the file is written in any case, and an invalid
  // sheet keeps the window open on it (the sheet has said why).
  const bool valid = UA_Input2Sheet->Valid();
  if (valid) UA_Input2Sheet->GetSSData();
  session_.WriteUA();
  if (valid)
    accept();
  else
    Input2Sheet->setFocus();
}

void TUAeditmnfm::CancelBtnClick() {
  reject();
}

void TUAeditmnfm::reject() {
  // Cancel, Escape or the title bar's close during a run cancels the run first.
  if (session_.InProcess) {
    // The window stays open, since ProcessBtnClick has not returned yet. After the run has
    // stopped, a second Cancel closes it.
    session_.Cancel();
    return;
  }
  // The base class is named explicitly; a plain reject() would call this method again without end.
  if (plat::qt::CancelConfirmed(processed_ || changes_.Changed(), 1508)) QDialog::reject();
}

void ShowUAeditmnfm(QWidget* owner) {
  TUAeditmnfm form(owner);
  if (form.Opened()) form.exec();
}
