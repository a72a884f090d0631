/*
 * Runs the modal quick-entry dialog: a coverage table on the left and a comparison display on the
 * right, both working on one CS_TQuickEntry held by reference. The grid edits the model, Calculate
 * has it compute, and the display is then redrawn. The display window is built at opening when the
 * sheet is valid, or else after a calculation once the model's comparison is set up; its controls
 * stay hidden until then. Closing goes through done(), which takes the display down before the
 * model is closed.
 */
#include "modules/childsurvival/editors/cs_ez_form.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QScreen>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include "framework/settings.h"
#include "modules/childsurvival/displays/cs_cn_form.h"
#include "modules/childsurvival/displays/cs_disp_form.h"
#include "modules/childsurvival/editors/cs_ed_forms.h"
#include "modules/childsurvival/engine/cs_accessors.h"
#include "ui/grid_view.h"
#include "ui/qt_grid_services.h"
#include "ui/qt_text.h"

using plat::qt::GridView;
using plat::qt::ToQString;

namespace {

// The main window the editor covers: the owner's window, else the program's visible main window (the
// active window may be none when the editor opens right after the editing-mode dialog has closed).
QMainWindow* MainWindowOf(QWidget* owner) {
  // A null owner is allowed: qobject_cast of nullptr gives nullptr, and the search goes on among
  // the top-level widgets.
  if (auto* main = qobject_cast<QMainWindow*>(owner ? owner->window() : nullptr)) return main;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* main = qobject_cast<QMainWindow*>(w); main && main->isVisible()) return main;
  return nullptr;
}

}  // namespace

TCSedEZZuRNForm::TCSedEZZuRNForm(CS_TQuickEntry& Model, QWidget* Owner) : QDialog(Owner), model_(Model) {
  setWindowTitle(ToQString(model_.Caption));
  setSizeGripEnabled(true);
  EditPanel = new QWidget(this);
  EZCoverageSheet = new GridView(model_.Grid, EditPanel);
  ConfigYearsBtn = new QPushButton(ToQString(model_.ConfigYearsText), EditPanel);
  // Push buttons in a QDialog are auto-default, so Enter could press one while the user is typing;
  // this is turned off here and for the bottom row.
  ConfigYearsBtn->setAutoDefault(false);
  auto* edit = new QVBoxLayout(EditPanel);
  edit->setContentsMargins(0, 0, 0, 0);
  edit->addWidget(EZCoverageSheet, 1);
  DerivedLbl = new QLabel(ToQString(model_.DerivedNote), EditPanel);
  DerivedLbl->setWordWrap(true);
  DerivedLbl->setVisible(!model_.DerivedNote.empty());
  edit->addWidget(DerivedLbl);
  YearsLbl = new QLabel(ToQString(model_.YearsNote), EditPanel);
  YearsLbl->setWordWrap(true);
  edit->addWidget(YearsLbl);
  auto* yearsRow = new QHBoxLayout;
  yearsRow->addWidget(ConfigYearsBtn);
  yearsRow->addStretch(1);
  edit->addLayout(yearsRow);
  auto* mortality = new QLabel(ToQString(model_.MortalityNote), EditPanel);
  mortality->setWordWrap(true);
  edit->addWidget(mortality);

  auto* right = new QWidget(this);
  DisplayPageControl = new QTabWidget(right);
  AdjustCoverageLbl = new QLabel(ToQString(model_.AdjustNote), right);
  AdjustCoverageLbl->setWordWrap(true);
  AdjustCoverageLbl->setAlignment(Qt::AlignCenter);
  auto* display = new QVBoxLayout(right);
  display->setContentsMargins(0, 0, 0, 0);
  display->addWidget(AdjustCoverageLbl);
  display->addWidget(DisplayPageControl, 1);
  // The tabs stay hidden while there is no display; until MakeDisplayWindow() swaps them, the note
  // above fills the right side.
  DisplayPageControl->hide();

  Splitter = new QSplitter(Qt::Horizontal, this);
  Splitter->addWidget(EditPanel);
  Splitter->addWidget(right);
  Splitter->setStretchFactor(1, 1);
  Splitter->setChildrenCollapsible(false);

  CloseBtn = new QPushButton(ToQString(model_.CloseText), this);
  CalculateBtn = new QPushButton(ToQString(model_.CalculateText), this);
  ConfigureBtn = new QPushButton(ToQString(model_.ConfigureText), this);
  IndicatorComboBox = new QComboBox(this);
  TransferCovCB = new QCheckBox(ToQString(model_.TransferText), this);
  TransferCovCB->setToolTip(ToQString(model_.TransferHint));
  for (QPushButton* b : {CloseBtn, CalculateBtn, ConfigureBtn}) b->setAutoDefault(false);
  ConfigureBtn->hide();
  IndicatorComboBox->hide();
  IndicatorComboBox->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  // This calls the virtual done(), as the window's close box does by way of reject(), so both pass
  // the same checks.
  connect(CloseBtn, &QPushButton::clicked, this, [this] { done(1); });
  connect(CalculateBtn, &QPushButton::clicked, this, &TCSedEZZuRNForm::CalculateBtnClick);
  connect(ConfigureBtn, &QPushButton::clicked, this, &TCSedEZZuRNForm::ConfigureBtnClick);
  connect(ConfigYearsBtn, &QPushButton::clicked, this, &TCSedEZZuRNForm::ConfigYearsBtnClick);
  connect(IndicatorComboBox, &QComboBox::activated, this, &TCSedEZZuRNForm::IndicatorComboBoxChange);
  connect(TransferCovCB, &QCheckBox::toggled, this, [this](bool on) { model_.TransferCov = on; });

  auto* bottom = new QHBoxLayout;
  bottom->addWidget(TransferCovCB);
  bottom->addStretch(1);
  bottom->addWidget(IndicatorComboBox);
  bottom->addWidget(ConfigureBtn);
  bottom->addWidget(CalculateBtn);
  bottom->addWidget(CloseBtn);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Splitter, 1);
  layout->addLayout(bottom);

  // Over the main window's client area, above its status bar.
  setMinimumSize(865, 120);
  QRect area;
  if (QMainWindow* main = MainWindowOf(Owner)) {
    // Example: a client area of 1280 x 800 with a status bar 22 high gives a dialog of 1280 x 778.
    area = main->geometry();
    if (main->statusBar()) area.setHeight(area.height() - main->statusBar()->height());
  }
  if (area.isEmpty() && screen()) {
    // Without a main window: most of the screen, leaving room for the window's frame.
    const QRect screenArea = screen()->availableGeometry();
    // The size is set first and the rectangle centred afterwards: 1920 x 1040 available gives 1728
    // x 936 around the screen's centre.
    area = QRect(QPoint(0, 0), screenArea.size() * 0.9);
    area.moveCenter(screenArea.center());
  }
  setGeometry(area);
  EditPanel->setMinimumWidth(EZCoverageSheet->sizeHint().width() + 15);
  // The two sizes add up to more than the splitter has, so it scales them down; the minimum width
  // set above keeps the left pane from shrinking below the table's hint plus 15.
  Splitter->setSizes({EZCoverageSheet->sizeHint().width() + 15, area.width()});

  GridView::Guarded([this] {
    if (model_.Sheet.Valid()) SetupDisplay();
  });
}

// Deleted here, while the configuration form, a child of this dialog, still exists: Qt destroys
// children only after this body. After a normal close the pointer is already null and nothing
// happens.
TCSedEZZuRNForm::~TCSedEZZuRNForm() {
  delete DisplayForm;
}

// Expects the model's comparison to be set up and DisplayForm to be null; both callers check this.
// The configuration form is made first because the display takes it in its constructor, and the
// indicator is drawn last, after both project lists are filled.
void TCSedEZZuRNForm::MakeDisplayWindow() {
  ConfigureBtn->show();
  IndicatorComboBox->show();
  AdjustCoverageLbl->clear();
  AdjustCoverageLbl->hide();
  {
    // Refilling the list is not a choice by the user, so its signals are held back.
    const QSignalBlocker block(IndicatorComboBox);
    IndicatorComboBox->clear();
    for (const std::string& name : model_.IndicatorNames) IndicatorComboBox->addItem(ToQString(name));
    IndicatorComboBox->setCurrentIndex(model_.IndicatorItem);
  }
  CSCNForm = new TCSCNForm(model_.IndicatorId(), this);
  DisplayForm = new TCSDispFm(nullptr, true, CSCNForm);
  DisplayPageControl->addTab(DisplayForm, {});
  DisplayPageControl->setCurrentWidget(DisplayForm);
  DisplayPageControl->show();
  DisplayForm->SetProjCB();
  CSCNForm->SetupProjCB();
  DisplayForm->DisplayIndicator();
}

// Answers whether the comparison exists, and does nothing when the display is already there. The
// flag is assigned only when the model's call returns, so a throw leaves it false and no window is
// built.
bool TCSedEZZuRNForm::SetupDisplay() {
  if (DisplayForm) return true;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  bool made = false;
  GridView::Guarded([&] { made = model_.SetupDisplay(); });
  QApplication::restoreOverrideCursor();
  if (made) GridView::Guarded([this] { MakeDisplayWindow(); });
  return made;
}

void TCSedEZZuRNForm::CalculateBtnClick() {
  // A cell still being edited is committed first, so that the calculation sees its value; a
  // refused commit cancels the click.
  if (EZCoverageSheet->OpenEditor() && !EZCoverageSheet->CommitOpenEditor()) return;
  GridView::Guarded([this] {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    bool calculated = false;
    try {
      calculated = model_.Calculate();
    } catch (...) {
      // The hourglass goes before the exception travels on to Guarded.
      QApplication::restoreOverrideCursor();
      throw;
    }
    QApplication::restoreOverrideCursor();
    // The model may have set up its comparison during the calculation; the window is then built,
    // which also draws it. An existing window is redrawn only if the calculation succeeded.
    if (model_.DisplaySetUp() && !DisplayForm)
      MakeDisplayWindow();
    else if (calculated && DisplayForm)
      DisplayForm->DisplayIndicator();
  });
}

void TCSedEZZuRNForm::ConfigureBtnClick() {
  if (DisplayForm) GridView::Guarded([this] { DisplayForm->ConfigBtnClick(); });
}

void TCSedEZZuRNForm::ConfigYearsBtnClick() {
  GridView::Guarded([this] {
    // Both year indexes are read before the dialog opens, since it may change them; YearsClosed()
    // receives them as the earlier values.
    const int a = GetCSImpactBYIndex(model_.Proj), b = GetCSCovTYIndex(model_.Proj);
    bool ok = false;
    {
      // The inner block destroys the years form and its model before YearsClosed() runs.
      CS_TQuickYearsForm years(model_.Proj);
      TCSedEZYrForm form(years, this);
      ok = form.exec() == QDialog::Accepted;
    }
    model_.YearsClosed(ok, a, b);
    YearsLbl->setText(ToQString(model_.YearsNote));
  });
}

void TCSedEZZuRNForm::IndicatorComboBoxChange(int item) {
  if (!DisplayForm || item < 0) return;
  GridView::Guarded([this, item] {
    // The item is stored before IndicatorId() is asked, so that the configuration form gets the
    // newly chosen indicator.
    model_.IndicatorItem = item;
    CSCNForm->SetIndicator(model_.IndicatorId());
    DisplayForm->DisplayIndicator();
  });
}

// The dialog stays open if the cell edit cannot be committed, if CanClose() refuses, or if a step
// throws, because close is set only as the last step.
void TCSedEZZuRNForm::done(int r) {
  if (EZCoverageSheet->OpenEditor() && !EZCoverageSheet->CommitOpenEditor()) return;
  bool close = false;
  GridView::Guarded([&] {
    if (!model_.CanClose()) return;
    // The window goes before the comparison it shows.
    delete DisplayForm;
    DisplayForm = nullptr;
    // Only the pointer is dropped; the form itself is a child of the dialog and goes with it.
    CSCNForm = nullptr;
    model_.Close();
    close = true;
  });
  if (close) QDialog::done(r);
}

int ShowCSedEZZuRNForm(int p, QWidget* Owner) {
  // This is also the answer when an exception ends the block before exec() has returned.
  int result = 1;
  plat::qt::InstallQtGridServices();
  GridView::Guarded([&] {
    // The model is declared before the form, so it outlives the form that refers to it.
    CS_TQuickEntry model(p);
    TCSedEZZuRNForm form(model, Owner);
    result = form.exec();
  });
  return result;
}
