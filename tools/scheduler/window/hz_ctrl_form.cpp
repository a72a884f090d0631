/*
 * Puts a Qt dialog around the scheduler's control object, which holds the lists, the status and
 * the firing logic. User input goes from a widget's signal through a handler into control_, and
 * control_ reports back through hooks, of which StateChanged leads to ShowState. ShowState copies
 * the whole state into the widgets and also starts or stops the minute timer, whose ticks go back
 * to control_. The widgets must all exist before the first ShowState, and the showing_ flag keeps
 * its own writes from being taken for user edits.
 */
#include "tools/scheduler/window/hz_ctrl_form.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "framework/dialogs.h"
#include "framework/language.h"
#include "framework/settings.h"
#include "tools/scheduler/hz_tools.h"
#include "tools/uncertainty/hz_data.h"
#include "ui/dialog_buttons.h"
#include "ui/dict_text.h"
#include "ui/grid_view.h"
#include "ui/qt_text.h"

using plat::qt::FromQString;
using plat::qt::ToQString;

namespace {

const auto Text = plat::qt::DictText;

// Arming with an unreadable time such as "25:00" throws plat::EConvertError, and Qt does not
// support exceptions leaving a slot, so handlers that call control_'s methods go through here.
void Guarded(const std::function<void()>& f) {
  plat::qt::GridView::Guarded(f);
}

// Editable because times off the list, such as "14:07", may be typed. NoInsert keeps Enter from
// adding the typed text as an item, which would upset the item count that ShowState compares.
QComboBox* ListBox(QWidget* parent) {
  auto* box = new QComboBox(parent);
  box->setEditable(true);
  box->setInsertPolicy(QComboBox::NoInsert);
  box->setMinimumContentsLength(16);
  return box;
}

}  // namespace

THZControlFm::THZControlFm(QWidget* parent) : QDialog(parent) {
  setObjectName("HZControlFm");
  setWindowTitle(QString::fromStdString(GetStr(4999) + " - Halvorin"));
  tools_ = MakeHZBatchTools(control_);
  // control_ gets a plain pointer; tools_ keeps the object alive.
  control_.Tools = tools_.get();

  TimeOfDayCB = ListBox(this);
  FrequencyCB = ListBox(this);
  DayOfWeekCB = ListBox(this);
  DayInMonthCB = ListBox(this);
  TimeOfDayLbl = new QLabel(Text(3116), this);
  FrequencyLbl = new QLabel(Text(3117), this);
  DayOfWeekLbl = new QLabel(Text(3118), this);
  DayInMonthLbl = new QLabel(Text(3119), this);
  TimeOfDayLbl->setBuddy(TimeOfDayCB);
  FrequencyLbl->setBuddy(FrequencyCB);
  DayOfWeekLbl->setBuddy(DayOfWeekCB);
  DayInMonthLbl->setBuddy(DayInMonthCB);
  auto* RegInputFileLbl = new QLabel(Text(3120), this);
  // The chosen file, shown as a link: a click (or Space) chooses another.
  RegInputFileNameLbl = new QPushButton(Text(3121), this);
  RegInputFileNameLbl->setFlat(true);
  RegInputFileNameLbl->setCursor(Qt::PointingHandCursor);
  RegInputFileNameLbl->setStyleSheet(
      "QPushButton { text-align: left; padding: 2px; } QPushButton:hover { color: blue; text-decoration: "
      "underline; }");
  RegInputFileLbl->setBuddy(RegInputFileNameLbl);
  RunUACB = new QCheckBox(Text(2922), this);
  auto* HZLogDisplayLbl = new QLabel(Text(3115), this);
  LogDisplay = new QPlainTextEdit(this);
  LogDisplay->setReadOnly(true);
  LogDisplay->setLineWrapMode(QPlainTextEdit::NoWrap);
  LogDisplay->setMinimumSize(760, 240);
  HZLogDisplayLbl->setBuddy(LogDisplay);
  HalvSchedStatusLbl = new QLabel(this);
  HalvSchedStatusLbl->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  RunHalvSchedBtn = new QPushButton(Text(3124), this);
  CancelBtn = new QPushButton(Text(1427), this);
  Timer1 = new QTimer(this);
  // One tick a minute matches the firing rule, which counts whole minutes: a schedule for 2:00 PM
  // still fires at 2:06 but not at 2:07. ShowState starts the timer, not this constructor.
  Timer1->setInterval(60000);

  auto* grid = new QGridLayout;
  grid->addWidget(TimeOfDayLbl, 0, 0);
  grid->addWidget(TimeOfDayCB, 0, 1);
  grid->addWidget(FrequencyLbl, 0, 2);
  grid->addWidget(FrequencyCB, 0, 3);
  grid->addWidget(DayOfWeekLbl, 1, 0);
  grid->addWidget(DayOfWeekCB, 1, 1);
  grid->addWidget(DayInMonthLbl, 1, 2);
  grid->addWidget(DayInMonthCB, 1, 3);
  grid->addWidget(RegInputFileLbl, 2, 0);
  grid->addWidget(RegInputFileNameLbl, 2, 1, 1, 3);
  grid->addWidget(RunUACB, 3, 0, 1, 4);
  grid->setColumnStretch(1, 1);
  grid->setColumnStretch(3, 1);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addWidget(HZLogDisplayLbl);
  layout->addWidget(LogDisplay, 1);
  layout->addWidget(HalvSchedStatusLbl);
  plat::qt::AddButtonFoot(layout, this, {RunHalvSchedBtn, CancelBtn});

  control_.AddLineToLogDisplay = [this](const std::string& line) {
    LogDisplay->appendPlainText(ToQString(line));
  };
  control_.ClearLogDisplay = [this] { LogDisplay->clear(); };
  // Handlers of this form can therefore run in the middle of a batch, while the call that started
  // it is still on the stack.
  control_.ProcessMessages = [] { QApplication::processEvents(); };
  control_.StateChanged = [this] { ShowState(); };
  control_.Create();
  RunUACB->setChecked(control_.RunUA);
  ShowState();

  // Connected only after the boxes have been filled for the first time.
  for (QComboBox* box : {TimeOfDayCB, FrequencyCB, DayOfWeekCB, DayInMonthCB}) {
    // Chosen or typed: the rules apply at once, so that Tab reaches a list the choice has just enabled.
    connect(box, &QComboBox::editTextChanged, this, [this, box](const QString&) { ListEdited(box); });
  }
  connect(RunUACB, &QCheckBox::toggled, this, [this](bool on) { control_.RunUA = on; });
  connect(RegInputFileNameLbl, &QPushButton::clicked, this,
          [this] { Guarded([this] { RegInputFileNameLblClick(); }); });
  connect(RunHalvSchedBtn, &QPushButton::clicked, this,
          [this] { Guarded([this] { RunHalvSchedBtnClick(); }); });
  connect(CancelBtn, &QPushButton::clicked, this, [this] { Guarded([this] { CancelBtnClick(); }); });
  connect(Timer1, &QTimer::timeout, this, [this] { Guarded([this] { Timer1Timer(); }); });
}

THZControlFm::~THZControlFm() = default;

void THZControlFm::ShowState() {
  // clear, addItem and setEditText emit editTextChanged; without the flag ListEdited would pass
  // half-filled boxes to control_.
  showing_ = true;
  const auto show = [](QComboBox* box, QLabel* label, const THZList& list) {
    // Only the number of items is compared: at first 0 against 25 times fills the box, later 25
    // against 25 leaves the items and updates just the text and the enabling.
    if (box->count() != static_cast<int>(list.Items.size())) {
      box->clear();
      for (const std::string& item : list.Items) box->addItem(ToQString(item));
    }
    // Set after the refill, since adding the first item to an empty box selects it and changes the
    // text.
    box->setEditText(ToQString(list.Text));
    box->setEnabled(list.Enabled);
    label->setEnabled(list.Enabled);
  };
  show(TimeOfDayCB, TimeOfDayLbl, control_.TimeOfDay);
  show(FrequencyCB, FrequencyLbl, control_.Frequency);
  show(DayOfWeekCB, DayOfWeekLbl, control_.DayOfWeek);
  show(DayInMonthCB, DayInMonthLbl, control_.DayInMonth);
  const std::string file = GetHZRegionsInputFName();
  RegInputFileNameLbl->setText(file.empty() ? Text(3121) : ToQString(file));
  RegInputFileNameLbl->setToolTip(ToQString(file));
  HalvSchedStatusLbl->setText(Text(control_.StatusText));
  HalvSchedStatusLbl->setStyleSheet(control_.StatusRed ? "color: red;" : "");
  // While a batch runs only Cancel acts (the batch lets events through so that Cancel is seen).
  const bool running = control_.InProcess;
  for (QWidget* w : {static_cast<QWidget*>(RunHalvSchedBtn), static_cast<QWidget*>(RegInputFileNameLbl),
                     static_cast<QWidget*>(RunUACB)})
    w->setEnabled(!running);
  // Must follow the show calls, which enable the boxes by the lists' own rules.
  if (running)
    for (QComboBox* box : {TimeOfDayCB, FrequencyCB, DayOfWeekCB, DayInMonthCB}) box->setEnabled(false);
  // Starting an active QTimer begins its interval anew, so without the check frequent state
  // changes would keep putting off the next tick.
  if (control_.TimerEnabled && !Timer1->isActive()) Timer1->start();
  if (!control_.TimerEnabled && Timer1->isActive()) Timer1->stop();
  showing_ = false;
}

// Runs at each keystroke, so control_ also receives unfinished times such as "14:"; the text is
// parsed only on arming. Text that control_ already holds is not reported again.
void THZControlFm::ListEdited(QComboBox* box) {
  if (showing_) return;
  Guarded([&] {
    const std::string text = FromQString(box->currentText());
    if (box == TimeOfDayCB && text != control_.TimeOfDay.Text) control_.TimeOfDayChanged(text);
    if (box == FrequencyCB && text != control_.Frequency.Text) control_.FrequencyChanged(text);
    if (box == DayOfWeekCB && text != control_.DayOfWeek.Text) control_.DayOfWeekChanged(text);
    if (box == DayInMonthCB && text != control_.DayInMonth.Text) control_.DayInMonthChanged(text);
  });
}

void THZControlFm::RegInputFileNameLblClick() {
  control_.ChooseRegionsInputFile();
}

void THZControlFm::RunHalvSchedBtnClick() {
  // Arming uses the box as it is shown now.
  control_.RunUA = RunUACB->isChecked();
  control_.RunHalvSchedBtnClick();
}

void THZControlFm::CancelBtnClick() {
  // control_ answers true when there is no batch to cancel, and only then does the window close.
  if (control_.CancelBtnClick()) QDialog::reject();
}

void THZControlFm::Timer1Timer() {
  control_.Timer1Timer();
}

void THZControlFm::reject() {
  // Escape or the title bar's close during a batch cancels the batch first.
  if (control_.InProcess) {
    // The answer is not used: the window stays open, and closing it takes another try once the
    // batch has ended.
    control_.CancelBtnClick();
    return;
  }
  QDialog::reject();
}

// Blocks until the dialog closes. control_ and the timer belong to this local form, so an armed
// schedule ends with the window.
void ShowHZControlFm(QWidget* owner) {
  THZControlFm form(owner);
  form.exec();
}
