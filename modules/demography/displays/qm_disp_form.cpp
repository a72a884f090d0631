/*
 * Shows one display as a page with three stacked views: a chart, a table and a pyramid panel. The
 * constructor binds a model to each view, hands the models by reference to display_ and draws
 * once. DrawDisplay takes the options from the configuration dialog, lets display_ draw, and then
 * has SelectView bring the matching view to the front. The first drawing, a language change, new
 * results and a confirmed reconfiguration all take this path, while the year buttons step display_
 * directly. The models must exist before display_ and outlive it.
 */
#include "modules/demography/displays/qm_disp_form.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "framework/language.h"
#include "framework/settings.h"
#include "modules/demography/displays/qm_cn_form.h"
#include "ui/chart_popup.h"
#include "ui/chart_pyramid_form.h"
#include "ui/chart_view.h"
#include "ui/display_page_parts.h"
#include "ui/grid_view.h"
#include "ui/pager.h"
#include "ui/qt_text.h"

using plat::qt::ToQString;

// ConfigFm must not be null and should already be confirmed, since its options are drawn before
// the constructor ends. setParent is given the dialog's own window flags because the form without
// flags would turn it into a plain child widget inside the page.
TQmDispForm::TQmDispForm(int Id, TQmCNForm* ConfigFm, QWidget* parent)
    : QWidget(parent), qmCNForm_(ConfigFm) {
  // The dialog is the page's from now on, shown over it by the Configure button.
  qmCNForm_->setParent(this, qmCNForm_->windowFlags());
  QPalette white = palette();
  white.setColor(QPalette::Window, Qt::white);
  setPalette(white);
  // A child widget does not paint its own background by default, so the white palette would have
  // no effect without this.
  setAutoFillBackground(true);

  views_ = new QStackedWidget(this);
  chartw_ = new plat::qt::ChartView(views_);
  tabSheet_ = new plat::qt::GridView(views_);
  tabSheet_->SetFollowSheetSize(false);
  pyramidPanel_ = new QWidget(views_);
  pyramidPanel_->setPalette(white);
  pyramidPanel_->setAutoFillBackground(true);
  pyramidLbl_ = new QLabel(pyramidPanel_);
  lPyramid_ = new plat::qt::ChartView(pyramidPanel_);
  rPyramid_ = new plat::qt::ChartView(pyramidPanel_);
  pyramidHost_ = new plat::qt::PyramidFormHost(pyramidPanel_, pyramidLbl_);
  // From here on resizes reach eventFilter, although pyramid_ is only made further down; the
  // filter therefore tests it for null.
  pyramidPanel_->installEventFilter(this);
  // The casts give the braced list one common element type, which it could not deduce from three
  // different pointer types.
  for (QWidget* w : {static_cast<QWidget*>(chartw_), static_cast<QWidget*>(tabSheet_), pyramidPanel_})
    views_->addWidget(w);

  // The bottom panel: what is shown, the pyramid's years, Configure and Close.
  desLab_ = new QLabel(this);
  desLab_->setWordWrap(true);
  firstYrPBtn_ = new QPushButton(ToQString(GetStr(247)), this);
  prevYrPBtn_ = new QPushButton(ToQString(GetStr(246)), this);
  nextYrPBtn_ = new QPushButton(ToQString(GetStr(245)), this);
  lastYrPBtn_ = new QPushButton(ToQString(GetStr(248)), this);
  configBtn_ = new QPushButton(ToQString(GetStr(320)), this);
  closeBtn_ = new QPushButton(ToQString(GetStr(1431)), this);
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(desLab_, 1);
  for (QPushButton* b : {firstYrPBtn_, prevYrPBtn_, nextYrPBtn_, lastYrPBtn_}) bottom->addWidget(b);
  bottom->addSpacing(12);
  bottom->addWidget(configBtn_);
  bottom->addWidget(closeBtn_);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(views_, 1);
  layout->addLayout(bottom);

  // The models come first, as display_ below is constructed with references to all three.
  stdChart_ = std::make_unique<TStdchart>(chartw_->Control());
  chartw_->Control().Form = this;
  pyramid_ = std::make_unique<TStdPyrChart>(lPyramid_->Control(), rPyramid_->Control(), *pyramidHost_);
  qmTabSheet_ = std::make_unique<GB_TADVGrid>();
  qmTabSheet_->CreateTable(tabSheet_->Data(), 1, this);
  display_ = std::make_unique<QM_TDisplay>(Id, *stdChart_, *pyramid_, *qmTabSheet_);
  caption_ = display_->Caption();
  setWindowTitle(ToQString(caption_));

  DrawDisplay();
  // Made after the first drawing; until then FormPopupItems finds it null and answers with an
  // empty list.
  sheetMenu_ = std::make_unique<plat::qt::DisplayTableMenuClient>(*qmTabSheet_);
  gbDsPopUpMenu_ = new plat::qt::TGBDsPopUpMenu(this, sheetMenu_.get(), stdChart_.get());

  connect(configBtn_, &QPushButton::clicked, this, &TQmDispForm::ConfigBtnClick);
  connect(closeBtn_, &QPushButton::clicked, this, &QWidget::close);
  connect(nextYrPBtn_, &QPushButton::clicked, this, &TQmDispForm::NextYrPBtnClick);
  connect(prevYrPBtn_, &QPushButton::clicked, this, &TQmDispForm::PrevYrPBtnClick);
  connect(firstYrPBtn_, &QPushButton::clicked, this, &TQmDispForm::FirstYrPBtnClick);
  connect(lastYrPBtn_, &QPushButton::clicked, this, &TQmDispForm::LastYrPBtnClick);
}

// The models are freed here while the widgets they draw into still exist: the child widgets are
// deleted later, by the QWidget destructor.
TQmDispForm::~TQmDispForm() {
  // The pop-up menu first: it takes its items back from the sheet and the chart.
  delete gbDsPopUpMenu_;
  gbDsPopUpMenu_ = nullptr;
  // Stops resizes of the panel from reaching LayoutPyramid while the pyramid model is being taken
  // down.
  pyramidPanel_->removeEventFilter(this);
  // Goes before the three models, which it was given by reference.
  display_.reset();
  qmTabSheet_.reset();
  stdChart_.reset();
  pyramid_.reset();
}

// The view, description, note and caption are all read after Draw, so that they belong to the new
// drawing.
void TQmDispForm::DrawDisplay() {
  const QM_TDisplayConfig& c = qmCNForm_->Config();
  plat::qt::GridView::Guarded([&] { display_->Draw(c.ChartOptions, c.IntervalValue); });
  SelectView();
  // What is shown and, for the HIV displays, what the projections' epidemic leaves to say about it.
  std::string description = display_->Description();
  // Two spaces part the texts only when both exist: "A" and "B" give "A  B", while an empty
  // description gives just "B".
  if (!display_->Note().empty()) description += (description.empty() ? "" : "  ") + display_->Note();
  desLab_->setText(ToQString(description));
  plat::qt::NoteDisplayPageDrawn(this);
  SetCaption(display_->Caption());
  if (display_->View() == QM_TDisplayView::Table) tabSheet_->setFocus();
}

void TQmDispForm::SelectView() {
  const bool pyramid = display_->View() == QM_TDisplayView::Pyramid;
  switch (display_->View()) {
    case QM_TDisplayView::Chart:
      views_->setCurrentWidget(chartw_);
      break;
    case QM_TDisplayView::Table:
      views_->setCurrentWidget(tabSheet_);
      break;
    case QM_TDisplayView::Pyramid:
      views_->setCurrentWidget(pyramidPanel_);
      // Laid out here as well as in eventFilter, because a new view or title does not have to
      // resize the panel.
      LayoutPyramid();
      break;
  }
  for (QPushButton* b : {firstYrPBtn_, prevYrPBtn_, nextYrPBtn_, lastYrPBtn_}) b->setVisible(pyramid);
}

void TQmDispForm::LayoutPyramid() {
  // The two halves side by side below the title, 10 pixels in from the edges.
  const int titleHeight = pyramidLbl_->sizeHint().height();
  // The top may be negative. For a title 20 high in a panel of 600 by 400 it is 20 + 4 - 35 = -11,
  // with a width of 580 and a height of 400 + 11 - 6 = 405. Top plus height is then 394: the lower
  // edge stays 6 pixels above the panel's, whatever the title's height.
  const int top = titleHeight + 4 - 35;
  pyramid_->ReSize(10, pyramidPanel_->width() - 20, top, pyramidPanel_->height() - top - 6);
}

// The event is only observed: the base class's answer is returned, so the panel still handles its
// own resize.
bool TQmDispForm::eventFilter(QObject* watched, QEvent* event) {
  if (watched == pyramidPanel_ && event->type() == QEvent::Resize && pyramid_) LayoutPyramid();
  return QWidget::eventFilter(watched, event);
}

void TQmDispForm::SetCaption(const std::string& caption) {
  // Stored before the call below, so that anything asking for PageCaption during it gets the new
  // text.
  caption_ = caption;
  plat::qt::SetDisplayPageCaption(this, caption_);
}

void TQmDispForm::LanguageChanged() {
  // The text numbers must match those the constructor gives the same buttons.
  const std::pair<QPushButton*, int> buttons[] = {{firstYrPBtn_, 247}, {prevYrPBtn_, 246}, {nextYrPBtn_, 245},
                                                  {lastYrPBtn_, 248},  {configBtn_, 320},  {closeBtn_, 1431}};
  for (const auto& [button, text] : buttons) button->setText(ToQString(GetStr(text)));
  DrawDisplay();
}

void TQmDispForm::DrawAgain() {
  // Read before drawing, since Draw may set the pyramid to another year.
  const int year = display_->PyramidYearIndex();
  DrawDisplay();
  if (display_->View() != QM_TDisplayView::Pyramid) return;
  plat::qt::GridView::Guarded([&] {
    // Steps forward to the earlier year. If it was at index 5 and the new drawing starts at 0,
    // NextYear runs five times; if it returns false sooner, the pyramid stays at the year reached.
    // A drawing already at or past that index is not moved.
    while (display_->PyramidYearIndex() < year && display_->NextYear()) {
    }
  });
}

bool TQmDispForm::ForgetProjection(int p) {
  // A pyramid of the closed projection alone (both halves) has none left to show: it says so, as a page of
  // one chosen projection does, rather than take the halves that the projections left would give it.
  const std::vector<int> shown = ShownProjections();
  // The test for empty is needed because all_of is true for an empty range. Closing projection 2
  // makes halves {2, 2} alone, but not {2, 3}.
  const bool alone = !shown.empty() && std::all_of(shown.begin(), shown.end(), [p](int q) { return q == p; });
  // The dialog's lists are updated even when the answer is false. The shown projections were taken
  // before this call, so it cannot influence the test.
  qmCNForm_->ForgetProjection(p);
  return GetGBFinalProj() > 0 && !alone;
}

void TQmDispForm::ConfigBtnClick() {
  // After Cancel nothing is redrawn and the page keeps its present view.
  if (qmCNForm_->Reconfigure() == QDialog::Accepted) DrawDisplay();
}

void TQmDispForm::NextYrPBtnClick() {
  // The year buttons do not go through DrawDisplay, so the view, the description and the caption
  // stay as they were. NextYear's result is dropped here; only DrawAgain needs it.
  plat::qt::GridView::Guarded([&] { display_->NextYear(); });
}

void TQmDispForm::PrevYrPBtnClick() {
  plat::qt::GridView::Guarded([&] { display_->PreviousYear(); });
}

void TQmDispForm::FirstYrPBtnClick() {
  plat::qt::GridView::Guarded([&] { display_->FirstYear(); });
}

void TQmDispForm::LastYrPBtnClick() {
  plat::qt::GridView::Guarded([&] { display_->LastYear(); });
}

void TQmDispForm::Print() {
  plat::qt::GridView::Guarded([&] { display_->Print(); });
}

void TQmDispForm::Copy() {
  plat::qt::GridView::Guarded([&] { display_->Copy(); });
}

void TQmDispForm::CopyAll() {
  plat::qt::GridView::Guarded([&] { display_->CopyAll(); });
}

QString TQmDispForm::PageCaption() const {
  return ToQString(caption_);
}

std::string TQmDispForm::SheetFormCaption() const {
  return caption_;
}

std::vector<std::string> TQmDispForm::SheetFormNotes() const {
  // Taken from the label, so the printed note is the text on screen. Text of spaces alone counts
  // as no note.
  const QString note = desLab_->text().trimmed();
  if (note.isEmpty()) return {};
  return {plat::qt::FromQString(note)};
}

std::vector<GB_TPopupItem> TQmDispForm::FormPopupItems() const {
  return sheetMenu_ ? sheetMenu_->Items() : std::vector<GB_TPopupItem>{};
}
