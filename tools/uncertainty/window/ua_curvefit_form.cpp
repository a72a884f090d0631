/*
 * Lets the user fit incidence curves to slot 1's projection and store them as a curve file. The
 * main dialog loads slot 1's stored choices and the incidence grid, and a solve copies both into
 * the fit object, which reports back after each curve while window events keep running. A solve
 * that succeeds enables OK, which stores the choices and the curve file, and Preview, which charts
 * the sorted curves in a second dialog. A third dialog edits the national-survey limits in slot 1,
 * which the next solve reads from there. The solving flag ties the parts together: while it is
 * set, Cancel stops the solve instead of closing the window.
 */
#include "tools/uncertainty/window/ua_curvefit_form.h"

#include <algorithm>

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QStringList>
#include <QVBoxLayout>

#include "framework/dialogs.h"
#include "framework/language.h"
#include "framework/language_forms.h"
#include "framework/settings.h"
#include "platform/core/number_text.h"
#include "tools/uncertainty/ua_curvefit_model.h"
#include "tools/uncertainty/ua_curvefit_sheets.h"
#include "tools/uncertainty/ua_data.h"
#include "ui/chart_view.h"
#include "ui/dialog_buttons.h"
#include "ui/dict_text.h"
#include "ui/grid_view.h"
#include "ui/qt_text.h"

using plat::qt::FromQString;
using plat::qt::ToQString;

namespace {

const auto Text = plat::qt::DictText;

void Guarded(const std::function<void()>& f) {
  plat::qt::GridView::Guarded(f);
}

// Red has no return of its own: it shares the last one with any value outside the enumeration, so
// the function returns a colour for every input.
const char* LightColour(UASolverLight light) {
  switch (light) {
    case UASolverLight::Lime:
      return "#00ff00";
    case UASolverLight::Yellow:
      return "#ffff00";
    case UASolverLight::Red:
      break;
  }
  return "#ff0000";
}

}  // namespace

// ---------------------------------------------------------------------------------------------------------
// TUAeditLFFm

TUAeditLFFm::TUAeditLFFm(QWidget* parent) : QDialog(parent) {
  setObjectName("UAeditLFFm");
  setWindowTitle(Text(1316));
  // A reference into slot 1, not a copy. The dialogs here read and store their data through that
  // slot.
  const TUAData& d = UAData(1);
  fit_ = NewUACurveFit();

  FitRadioGroup = new QGroupBox(Text(1317), this);
  FitButtons = new QButtonGroup(this);
  auto* fitLayout = new QVBoxLayout(FitRadioGroup);
  for (int i = 0; i <= 1; ++i) {
    auto* b = new QRadioButton(Text(1318 + i), FitRadioGroup);
    FitButtons->addButton(b, i);
    fitLayout->addWidget(b);
  }
  fitLayout->addStretch(1);
  // The button ids are the stored values. Anything other than 0 selects id 1, the same rule
  // FitType() uses when reading the choice back.
  FitButtons->button(d.TypeOfFit == 0 ? 0 : 1)->setChecked(true);

  DQRadioGroup = new QGroupBox(Text(1320), this);
  DQButtons = new QButtonGroup(this);
  auto* dqLayout = new QVBoxLayout(DQRadioGroup);
  // Ids 0 to 3 are the values stored as DataQuality. The fourth caption is built from the survey
  // limits instead of a fixed text, because the range dialog can change them while this window is
  // open.
  for (int i = 0; i <= 3; ++i) {
    const QString caption =
        i < 3 ? Text(1321 + i) : ToQString(UANSString(d.NationalSurveyLim[1], d.NationalSurveyLim[2]));
    auto* b = new QRadioButton(caption, DQRadioGroup);
    DQButtons->addButton(b, i);
    dqLayout->addWidget(b);
  }
  NSItem = static_cast<QRadioButton*>(DQButtons->button(3));
  // A stored value above 3 has no button, so it falls back to the first one and the group still
  // opens with a choice made.
  if (auto* b = DQButtons->button(d.DataQuality <= 3 ? d.DataQuality : 0)) b->setChecked(true);
  SetNSRangeBtn = new QPushButton(Text(1845), DQRadioGroup);
  dqLayout->addWidget(SetNSRangeBtn, 0, Qt::AlignLeft);

  auto* ParamsGB = new QGroupBox(Text(1324), this);
  auto* pLayout = new QGridLayout(ParamsGB);
  // Addresses of the members, so that one loop can create all five fields. The order a, alpha, t,
  // b, beta must match the captions 1325 to 1329, the texts from UAParamEditTexts and the array
  // EditTexts() returns; a swap in one place would put a value under the wrong name.
  QLineEdit** edits[5] = {&aEdit, &alphaEdit, &TEdit, &bEdit, &betaEdit};
  QLabel* labels[5] = {};
  for (int i = 0; i < 5; ++i) {
    labels[i] = new QLabel(Text(1325 + i), ParamsGB);
    *edits[i] = new QLineEdit(ParamsGB);
    // Room for a start value with four decimals (a) or a year with two (t0), whatever room is left.
    const int room = (*edits[i])->fontMetrics().horizontalAdvance(QStringLiteral("00000.0000")) + 16;
    (*edits[i])->setMinimumWidth(room);
    (*edits[i])->setMaximumWidth(std::max(110, room));
    labels[i]->setBuddy(*edits[i]);
    pLayout->addWidget(labels[i], i, 0);
    pLayout->addWidget(*edits[i], i, 1);
  }
  ParamBLbl = labels[3];
  ParamBetaLbl = labels[4];
  Param = d.ParamRec;
  const auto texts = UAParamEditTexts(Param);
  for (int i = 0; i < 5; ++i) (*edits[i])->setText(ToQString(texts[static_cast<size_t>(i)]));

  // The grid holds 1980..2008 and the curves are calibrated to 2008: say so before anything is entered,
  // and, when nothing can be fitted to this projection, why.
  const int cannotFit = fit_->CannotFitText();
  // cannotFit is 0 when the projection can be fitted, otherwise the number of the text that gives
  // the reason. The same number feeds this note and the message at the end of the constructor.
  YearsLbl = new QLabel(ToQString(UACurveYearsNote(d.FirstYear, d.FinalYear, cannotFit)), this);
  YearsLbl->setWordWrap(true);
  if (cannotFit) YearsLbl->setStyleSheet("font-weight: bold;");

  IncidenceSheet = new plat::qt::GridView(this);
  UA_IncidenceSheet = std::make_unique<UA_TIncidenceSheet>();
  UA_IncidenceSheet->Create(IncidenceSheet->Data(), 1, GetStr(228), this);
  UA_IncidenceSheet->GetSSData();
  // With no stored a (0), the field proposes a value from the grid, so GetSSData() has to run
  // first. With a largest incidence of 1.2 %, it is 2 x 1.2 / 100, shown as 0.0240. Param.a itself
  // stays 0 until OK reads the fields.
  if (Param.a == 0) aEdit->setText(ToQString(plat::FormatFixed(UA_IncidenceSheet->awb, 7, 4)));
  IncidenceSheet->setMinimumHeight(IncidenceSheet->sizeHint().height());
  IncidenceSheet->setMaximumHeight(IncidenceSheet->sizeHint().height() + 24);

  FourDecPlaceCB = new QCheckBox(Text(262), this);
  FourDecPlaceCB->setProperty(plat::qt::kFormStateSkip, true);  // how many decimals the grid shows
  auto* AdjustCurveLbl = new QLabel(Text(1333), this);
  AdjYearCB = new QComboBox(this);
  AdjustCurveLbl->setBuddy(AdjYearCB);
  // Needs both the combo box and the grid data read above. Nothing is selected yet, so the last
  // year offered becomes the choice, for example 2008 for a projection over 1975-2030.
  FillAdjYears();
  SolveBtn = new QPushButton(Text(1314), this);

  auto* memoLabel = new QLabel(Text(5056), this);
  OptimizerMemo = new QPlainTextEdit(this);
  OptimizerMemo->setReadOnly(true);
  OptimizerMemo->setLineWrapMode(QPlainTextEdit::NoWrap);
  OptimizerMemo->setMinimumHeight(160);
  memoLabel->setBuddy(OptimizerMemo);
  SolverIndicator = new QLabel(this);
  SolverIndicator->setFixedSize(16, 16);
  SolverLbl = new QLabel(Text(1331), this);
  ShowCounter(-1);
  LocalFitLbl = new QLabel(this);
  LocalFitLbl->setWordWrap(true);
  LocalFitLbl->hide();

  HQNFileName = new QLineEdit(ToQString(UADefaultHQNFileName()), this);
  HQNFileName->setReadOnly(true);
  HQNFileName->setToolTip(HQNFileName->text());
  HQNFileName->setMinimumWidth(420);
  HQNFileBtn = new QPushButton(Text(1888), this);

  PreviewBtn = new QPushButton(Text(1315), this);
  OkBtn = new QPushButton(Text(1426), this);
  CancelBtn = new QPushButton(Text(1427), this);
  // Nothing has been solved yet, so there is nothing to store or chart. SolveBtnClick() enables
  // both after a solve that succeeds.
  OkBtn->setEnabled(false);
  PreviewBtn->setEnabled(false);

  auto* choices = new QHBoxLayout;
  choices->addWidget(FitRadioGroup);
  choices->addWidget(DQRadioGroup);
  choices->addWidget(ParamsGB);
  choices->addStretch(1);
  auto* solveRow = new QHBoxLayout;
  solveRow->addWidget(FourDecPlaceCB);
  solveRow->addSpacing(16);
  solveRow->addWidget(AdjustCurveLbl);
  solveRow->addWidget(AdjYearCB);
  solveRow->addStretch(1);
  solveRow->addWidget(SolverIndicator);
  solveRow->addWidget(SolverLbl);
  solveRow->addSpacing(16);
  solveRow->addWidget(SolveBtn);
  auto* fileRow = new QHBoxLayout;
  fileRow->addWidget(HQNFileName, 1);
  fileRow->addWidget(HQNFileBtn);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(choices);
  layout->addWidget(YearsLbl);
  layout->addWidget(IncidenceSheet);
  layout->addLayout(solveRow);
  layout->addWidget(memoLabel);
  layout->addWidget(OptimizerMemo, 1);
  layout->addWidget(LocalFitLbl);
  layout->addLayout(fileRow);
  plat::qt::AddButtonFoot(layout, this, {OkBtn, CancelBtn, PreviewBtn});
  // On opening, Enter starts a solve rather than OK, which is still disabled.
  OkBtn->setDefault(false);
  SolveBtn->setDefault(true);

  connect(FitButtons, &QButtonGroup::idClicked, this, [this](int) { UpdateParamControls(); });
  connect(FourDecPlaceCB, &QCheckBox::toggled, this,
          [this](bool on) { Guarded([&] { UA_IncidenceSheet->FourDecimalTogglePrev(on); }); });
  connect(SetNSRangeBtn, &QPushButton::clicked, this, [this] { Guarded([this] { SetNSRangeBtnClick(); }); });
  connect(SolveBtn, &QPushButton::clicked, this, [this] { Guarded([this] { SolveBtnClick(); }); });
  connect(PreviewBtn, &QPushButton::clicked, this, [this] { Guarded([this] { PreviewBtnClick(); }); });
  connect(HQNFileBtn, &QPushButton::clicked, this, [this] { Guarded([this] { HQNFileBtnClick(); }); });
  connect(HQNFileName, &QLineEdit::textChanged, this,
          [this](const QString& t) { HQNFileName->setToolTip(t); });
  // The window closes only if the curves were stored. After a failure it stays open with the fit
  // still at hand.
  connect(OkBtn, &QPushButton::clicked, this, [this] {
    Guarded([this] {
      if (OkBtnClick()) accept();
    });
  });
  connect(CancelBtn, &QPushButton::clicked, this, [this] { reject(); });
  // The grid's edits change which years can anchor the median.
  UA_IncidenceSheet->OnChanged = [this] {
    // The grid has to be read into Data first, since FillAdjYears() picks the years from the data
    // points held there.
    UA_IncidenceSheet->GetSSData();
    FillAdjYears();
  };
  // idClicked is sent for a user's click and not for setChecked(), so the stored fit type has to
  // be applied to the fields once by hand.
  UpdateParamControls();
  // As wide as every year of the grid needs, within the screen: a window sized by itself takes at most two
  // thirds of the screen, and its grid would open scrolled to the cursor on 2008, away from its label and
  // the first years.
  const QRect screen = this->screen() ? this->screen()->availableGeometry() : QRect(0, 0, 1280, 1024);
  const QSize wanted = sizeHint();
  resize(std::min(wanted.width(), screen.width() * 9 / 10),
         std::min(wanted.height(), screen.height() * 9 / 10));
  // A projection that takes its epidemic as prevalence, or one without 2008, cannot be fitted: say so now,
  // not after the grid was filled in or a thousand curves of nothing were fitted.
  // Nothing went wrong: the planner is told what the window cannot do here, and its grid is greyed.
  if (cannotFit) {
    SolveBtn->setEnabled(false);
    IncidenceSheet->setEnabled(false);
    GBMessageDlg(GetStr(cannotFit), GetStr(1494), GB_mkOk);
  }
  // Taken last, so that values the constructor filled in itself, such as the proposed a, do not
  // count as the user's changes when reject() compares.
  changes_.Take(*this);
}

TUAeditLFFm::~TUAeditLFFm() = default;

void TUAeditLFFm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Done when the window is shown, after the base class has handled the event, so that the grid
  // starts at its label and first year even where the window is too narrow for all years.
  IncidenceSheet->horizontalScrollBar()->setValue(IncidenceSheet->horizontalScrollBar()->minimum());
}

std::string TUAeditLFFm::SheetFormCaption() const {
  return FromQString(windowTitle());
}

uint8_t TUAeditLFFm::FitType() const {
  return static_cast<uint8_t>(FitButtons->checkedId() == 0 ? 0 : 1);
}

// With no button checked Qt gives -1, which would become 255 in a uint8_t; it is turned into 0
// instead.
uint8_t TUAeditLFFm::DataQuality() const {
  const int id = DQButtons->checkedId();
  return static_cast<uint8_t>(id < 0 ? 0 : id);
}

// Fit type 1 works with five parameters, type 0 with the first three. The b and beta fields are
// hidden but keep their texts, and EditTexts() still returns them; their labels stay in place,
// greyed.
void TUAeditLFFm::UpdateParamControls() {
  const bool five = FitType() == 1;
  bEdit->setVisible(five);
  betaEdit->setVisible(five);
  ParamBLbl->setEnabled(five);
  ParamBetaLbl->setEnabled(five);
}

// Rebuilds the list and keeps the chosen year if it is still offered. The current text must be
// read before clear(). Otherwise the last year is taken; with an empty list, as for 2010-2040, the
// index becomes -1, which means no selection.
void TUAeditLFFm::FillAdjYears() {
  const QString current = AdjYearCB->currentText();
  AdjYearCB->clear();
  const TUAData& d = UAData(1);
  for (int y : UAAdjustmentYears(UA_IncidenceSheet->Data.GivenDataPoints, d.FirstYear, d.FinalYear))
    AdjYearCB->addItem(QString::number(y), y);
  const int keep = AdjYearCB->findText(current);
  AdjYearCB->setCurrentIndex(keep >= 0 ? keep : AdjYearCB->count() - 1);
}

// A negative count means that no solve has run: the caption stands without a number and the light
// is the one for 0 curves.
void TUAeditLFFm::ShowCounter(int converged) {
  SolverLbl->setText(converged < 0 ? Text(1331)
                                   : ToQString(GBLabelValue(GetStr(1331), std::to_string(converged))));
  SolverIndicator->setStyleSheet(QString("background:%1; border:1px solid #606060; border-radius:8px;")
                                     .arg(LightColour(UASolverLightFor(converged < 0 ? 0 : converged))));
}

std::array<std::string, 5> TUAeditLFFm::EditTexts() const {
  return {FromQString(aEdit->text()), FromQString(alphaEdit->text()), FromQString(TEdit->text()),
          FromQString(bEdit->text()), FromQString(betaEdit->text())};
}

// Runs one solve from start to end and returns true only if it gave curves to keep. The checks
// down to CanSolve() return before OK, Preview and the log are touched, so a refusal there leaves
// those as they were.
bool TUAeditLFFm::SolveBtnClick() {
  // Events are processed during a solve, so a second call could arrive while the first is still
  // running.
  if (solving_) return false;
  // A value still being typed in a cell is not in the grid yet. It is committed first, and an
  // entry that is refused stops the solve.
  if (!IncidenceSheet->CommitOpenEditor() || !UA_IncidenceSheet->Valid()) return false;
  UA_IncidenceSheet->GetSSData();
  FillAdjYears();
  TUACurveFit& f = *fit_;
  const TUAData& d = UAData(1);
  // The fit object keeps its own copy of the choices, so they are set anew for every solve. The
  // survey limits come from slot 1, where the range dialog stores them.
  f.LFFitType = FitType();
  f.DataQuality = DataQuality();
  f.NSLower = d.NationalSurveyLim[1];
  f.NSUpper = d.NationalSurveyLim[2];
  if (!f.CanSolve(UA_IncidenceSheet->Data)) return false;
  // The start values and the year are copied here, so typing in those fields during the run does
  // not reach the solve in progress.
  const std::vector<double> start = UAStartValues(EditTexts(), f.LFFitType, Param);
  const int adjYear = AdjYearCB->currentData().toInt();

  // Disabled before any event can run, so that the previous result cannot be stored or previewed
  // while it is being replaced.
  OkBtn->setEnabled(false);
  PreviewBtn->setEnabled(false);
  OptimizerMemo->clear();
  LocalFitLbl->setText(ToQString(UALocalFitNote(start)));
  LocalFitLbl->show();
  ShowCounter(0);
  // Must be set before the solve processes events: reject() reads it to decide whether Cancel
  // stops the solve or closes the window.
  solving_ = true;
  // Cancel is left out of this list on purpose, as it is the way to stop the run. The same five
  // controls are enabled again on both ways out below.
  for (QWidget* w :
       std::initializer_list<QWidget*>{SolveBtn, FitRadioGroup, DQRadioGroup, IncidenceSheet, HQNFileBtn})
    w->setEnabled(false);
  // Counts the log lines already in the window, so each refresh appends just the new ones.
  size_t shown = 0;
  QElapsedTimer sinceShown;
  sinceShown.start();
  // The log, the counter and the light follow the solve a few times a second (a repaint per curve would
  // cost more than the fits); events run after every curve, so Cancel is seen within one curve.
  auto showProgress = [this, &shown, &sinceShown] {
    const auto& memo = fit_->OptimizerMemo;
    QStringList lines;
    for (; shown < memo.size(); ++shown) lines << ToQString(memo[shown]);
    // Appending an empty text would add a blank line to the log, so a refresh without new lines
    // skips it.
    if (!lines.isEmpty()) OptimizerMemo->appendPlainText(lines.join('\n'));
    ShowCounter(fit_->convergedCounter);
    sinceShown.restart();
  };
  // The callback holds references to local variables of this function, so it is cleared on both
  // ways out; a later call would use variables that no longer exist. A refresh comes after 100 ms
  // or more, and after the last curve whatever the time.
  f.CurveDone = [&](int r) {
    if (r == UACurveCount || sinceShown.elapsed() >= 100) showProgress();
    QApplication::processEvents();
  };
  bool done = false;
  try {
    done = f.Solve(UA_IncidenceSheet->Data, start, adjYear);
  } catch (...) {
    // An exception gets the same clean-up as a normal end, except that OK and Preview stay
    // disabled. It is then passed on to the caller, which for the button is Guarded().
    f.CurveDone = nullptr;
    solving_ = false;
    for (QWidget* w :
         std::initializer_list<QWidget*>{SolveBtn, FitRadioGroup, DQRadioGroup, IncidenceSheet, HQNFileBtn})
      w->setEnabled(true);
    throw;
  }
  f.CurveDone = nullptr;
  // Shows what came after the last timed refresh. A solve cancelled 40 ms after one would
  // otherwise lack its last lines and show an old count.
  showProgress();
  solving_ = false;
  for (QWidget* w :
       std::initializer_list<QWidget*>{SolveBtn, FitRadioGroup, DQRadioGroup, IncidenceSheet, HQNFileBtn})
    w->setEnabled(true);
  OkBtn->setEnabled(done);
  PreviewBtn->setEnabled(done);
  if (done) OkBtn->setFocus();
  return done;
}

void TUAeditLFFm::PreviewBtnClick() {
  if (!fit_->Solved()) return;
  const TUAData& d = UAData(1);
  TUADSLFForm form(this, fit_->LFSortedCurves, d.FirstYear, d.FinalYear);
  form.exec();
}

// The range dialog writes the limits into slot 1 itself when accepted; here only the caption is
// rebuilt from them, for example with (-20%; +30%).
void TUAeditLFFm::SetNSRangeBtnClick() {
  TUAEDNSRForm form(this);
  if (form.exec() != QDialog::Accepted) return;
  const TUAData& d = UAData(1);
  NSItem->setText(ToQString(UANSString(d.NationalSurveyLim[1], d.NationalSurveyLim[2])));
}

// Only chooses the name. The file is written when OK passes the name on, and leaving the dialog
// without a choice keeps the old one.
void TUAeditLFFm::HQNFileBtnClick() {
  std::string file = FromQString(HQNFileName->text());
  if (GBSaveFileDlg(GetStr(1470) + " (*.HQN)|*.HQN|", "HQN", GetGBPrjDir(),
                    ofOverwritePrompt | ofHideReadOnly, file))
    HQNFileName->setText(ToQString(file));
}

// Returns true when the fit was stored, which is the caller's sign to close. It repeats the checks
// behind the disabled button because it can also be called directly.
bool TUAeditLFFm::OkBtnClick() {
  if (!fit_->Solved() || solving_) return false;
  Param = UAParamsFromTexts(EditTexts(), Param);
  return UAStoreCurveFit(*fit_, FitType(), DataQuality(), Param, FromQString(HQNFileName->text()));
}

void TUAeditLFFm::reject() {
  // Cancel or Escape during a solve stops the solve; the window stays open.
  if (solving_) {
    // This asks the fit to stop; Solve() then returns inside SolveBtnClick(), further down the
    // call stack. Closing here would take the window away while that function is still using it.
    fit_->Cancel();
    return;
  }
  if (plat::qt::CancelConfirmed(changes_, 1508)) QDialog::reject();
}

// ---------------------------------------------------------------------------------------------------------
// TUADSLFForm

TUADSLFForm::TUADSLFForm(QWidget* parent, const UA_THIVPrevalence& sortedCurves, int firstYear, int finalYear)
    : QDialog(parent), HivSortedInc(sortedCurves), firstYear_(firstYear), finalYear_(finalYear) {
  setObjectName("UADSLFForm");
  setWindowTitle(Text(1470));
  chartw = new plat::qt::ChartView(this);
  chartw->setMinimumSize(760, 440);
  auto* Plausibilitybounds = new QLabel(Text(1312) + " (%)", this);
  // This sets the text alone. The first chart is drawn from ConfInterval, so the starting values
  // of the two have to agree.
  ConfEdit = new QLineEdit(ToQString(plat::FormatFixed(95, 1, 2)), this);
  ConfEdit->setMaximumWidth(90);
  Plausibilitybounds->setBuddy(ConfEdit);
  auto* ApplyBtn = new QPushButton(Text(1330), this);
  auto* CloseBtn = new QPushButton(Text(1431), this);
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(Plausibilitybounds);
  bottom->addWidget(ConfEdit);
  bottom->addWidget(ApplyBtn);
  bottom->addStretch(1);
  bottom->addWidget(CloseBtn);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(10, 10, 10, 10);
  layout->addWidget(chartw, 1);
  layout->addLayout(bottom);
  connect(ApplyBtn, &QPushButton::clicked, this, [this] { Guarded([this] { ApplyBtnClick(); }); });
  connect(CloseBtn, &QPushButton::clicked, this, &QDialog::accept);
  connect(ConfEdit, &QLineEdit::returnPressed, this, [this] { Guarded([this] { ApplyBtnClick(); }); });
  // Enter in the bounds field applies the value. As automatic default buttons, Apply or Close
  // could be pressed by the same key, and Close would shut the window.
  ApplyBtn->setAutoDefault(false);
  CloseBtn->setAutoDefault(false);
  // As large as the main window's client area above its status bar, less a small margin.
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* main = qobject_cast<QMainWindow*>(w); main && main->isVisible()) {
      // Takes the first visible main window. A client area 1200 wide gives a width of 1196, but
      // never less than the layout's minimum. Without such a window the dialog keeps its own size.
      const QWidget* client = main->centralWidget() ? main->centralWidget() : main;
      resize(std::max(client->width() - 4, minimumSizeHint().width()),
             std::max(client->height() - 4, minimumSizeHint().height()));
      move(client->mapToGlobal(QPoint(0, 0)));
      break;
    }
  DrawCurveChart();
}

// The chart data are filled first and then drawn, since Redraw() shows what the control holds.
// Used for the opening chart and after each accepted change of the bounds.
void TUADSLFForm::DrawCurveChart() {
  FillUACurveChart(chartw->Control().Data, HivSortedInc, ConfInterval, firstYear_, finalYear_);
  chartw->Control().Redraw();
}

void TUADSLFForm::ApplyBtnClick() {
  // The chart is redrawn only if the text was accepted as a confidence value.
  if (UAApplyConfidenceText(FromQString(ConfEdit->text()), ConfInterval)) DrawCurveChart();
}

// ---------------------------------------------------------------------------------------------------------
// TUAEDNSRForm

TUAEDNSRForm::TUAEDNSRForm(QWidget* parent) : QDialog(parent) {
  setObjectName("UAEDNSRForm");
  setWindowTitle(Text(1846));
  NationalSurveySheet = new plat::qt::GridView(this);
  UA_NationalSurveySheet = std::make_unique<UA_TNationalSurveySheet>();
  UA_NationalSurveySheet->Create(NationalSurveySheet->Data(), GetStr(1846), nullptr);
  NationalSurveySheet->setMinimumSize(NationalSurveySheet->sizeHint());
  auto* OkBtn = new QPushButton(Text(1426), this);
  auto* CancelBtn = new QPushButton(Text(1427), this);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(NationalSurveySheet, 1);
  plat::qt::AddButtonFoot(layout, this, {OkBtn, CancelBtn});
  connect(OkBtn, &QPushButton::clicked, this, &QDialog::accept);
  connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
  // Taken after the sheet has been filled, so that only the user's edits count as changes in
  // done().
  changes_.Take(*this);
}

TUAEDNSRForm::~TUAEDNSRForm() = default;

// QDialog sends accept(), reject() and Escape through done(), so this one override decides for all
// of them whether the window may close.
void TUAEDNSRForm::done(int r) {
  bool close = true;
  Guarded([&] {
    // Applies to Cancel as well: while a cell holds an entry that cannot be committed, the window
    // stays open.
    if (!NationalSurveySheet->CommitOpenEditor()) {
      close = false;
      return;
    }
    // OK closes if the limits could be stored. Any other result closes at once when nothing was
    // changed, and otherwise only if UACanCancelNationalSurvey() agrees.
    close = r == QDialog::Accepted ? UAStoreNationalSurvey(*UA_NationalSurveySheet)
                                   : !changes_.Changed() || UACanCancelNationalSurvey();
  });
  if (close) QDialog::done(r);
}
