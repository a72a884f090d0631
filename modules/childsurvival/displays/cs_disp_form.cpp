/*
 * Shows one child-survival display as a stack of four pages (chart, table, pie, 3-D graph) above a
 * bottom panel of notes and buttons. The window owns the widgets, while display_ fills the charts
 * and the table and tells through Controls() which parts are to be seen. A full redraw goes
 * through DisplayIndicator, which sizes the table, lets display_ draw and then has ShowView
 * arrange the widgets. The pie buttons and the projection list call display_ and then ShowView
 * alone. The table wrapper has to exist before display_ and outlive it.
 */
#include "modules/childsurvival/displays/cs_disp_form.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "framework/language.h"
#include "modules/childsurvival/displays/cs_cn_form.h"
#include "ui/chart_picture.h"
#include "ui/chart_popup.h"
#include "ui/chart_view.h"
#include "ui/display_page_parts.h"
#include "ui/grid_view.h"
#include "ui/qt_text.h"

using plat::qt::ToQString;

namespace {

// The new layout comes back through the reference parameter; the panel owns it. Without margins,
// nested panels line up with the panel around them.
QWidget* Panel(QWidget* parent, QHBoxLayout*& layout) {
  auto* panel = new QWidget(parent);
  layout = new QHBoxLayout(panel);
  layout->setContentsMargins(0, 0, 0, 0);
  return panel;
}

}  // namespace

// Takes over ConfigFm as a child. Its window flags are passed along because setParent without them
// would turn the dialog into a widget embedded in this window.
TCSDispFm::TCSDispFm(QWidget* AOwner, bool Easy, TCSCNForm* ConfigFm) : QWidget(AOwner), csCNForm_(ConfigFm) {
  // The dialog is the window's from now on, shown over it by the Configure button.
  csCNForm_->setParent(this, csCNForm_->windowFlags());
  QPalette white = palette();
  white.setColor(QPalette::Window, Qt::white);
  setPalette(white);
  setAutoFillBackground(true);

  views_ = new QStackedWidget(this);
  chartw_ = new plat::qt::ChartView(views_);
  tablePage_ = new QWidget(views_);
  auto* tableLayout = new QVBoxLayout(tablePage_);
  tableLayout->setContentsMargins(10, 10, 0, 10);
  tabSheet_ = new plat::qt::GridView(tablePage_);
  redMortIntervLab_ = new QLabel(tablePage_);
  redMortIntervLab_->setWordWrap(true);
  // The alignment keeps the grid at its own size in the corner; without it the layout would
  // stretch the grid over the page.
  tableLayout->addWidget(tabSheet_, 0, Qt::AlignLeft | Qt::AlignTop);
  tableLayout->addSpacing(10);
  tableLayout->addWidget(redMortIntervLab_);
  tableLayout->addStretch(1);
  piePage_ = new QWidget(views_);
  auto* pieLayout = new QVBoxLayout(piePage_);
  pieLayout->setContentsMargins(0, 0, 0, 0);
  chartx_ = new plat::qt::ChartView(piePage_);
  noDataLab_ = new QLabel(piePage_);
  noDataLab_->setAlignment(Qt::AlignCenter);
  noDataLab_->setWordWrap(true);
  // The pie and the message have the same stretch, and a hidden widget takes no room, so either
  // one alone fills the page.
  pieLayout->addWidget(chartx_, 1);
  pieLayout->addWidget(noDataLab_, 1);
  pe3do1_ = new plat::qt::ChartView(views_);
  for (QWidget* w : {static_cast<QWidget*>(chartw_), tablePage_, piePage_, static_cast<QWidget*>(pe3do1_)})
    views_->addWidget(w);

  // The bottom panel: the note on falling coverage, the projection list with the pie's years, Configure
  // and Close.
  QHBoxLayout* bottom = nullptr;
  QHBoxLayout* note = nullptr;
  QHBoxLayout* pie = nullptr;
  QHBoxLayout* expert = nullptr;
  bottomPanel_ = Panel(this, bottom);
  notePanel_ = Panel(bottomPanel_, note);
  noteLbl_ = new QLabel(notePanel_);
  noteLbl_->setWordWrap(true);
  note->addWidget(noteLbl_);
  piePanel_ = Panel(bottomPanel_, pie);
  prevBtn_ = new QPushButton(ToQString(GetStr(1447)), piePanel_);
  nextBtn_ = new QPushButton(ToQString(GetStr(1446)), piePanel_);
  projLab_ = new QLabel(ToQString(GetStr(338)), piePanel_);
  projCB_ = new QComboBox(piePanel_);
  projCB_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  projLab_->setBuddy(projCB_);
  for (QWidget* w : {static_cast<QWidget*>(prevBtn_), static_cast<QWidget*>(nextBtn_),
                     static_cast<QWidget*>(projLab_), static_cast<QWidget*>(projCB_)})
    pie->addWidget(w);
  expertPanel_ = Panel(bottomPanel_, expert);
  configBtn_ = new QPushButton(ToQString(GetStr(1536)), expertPanel_);
  closeBtn_ = new QPushButton(ToQString(GetStr(1431)), expertPanel_);
  expert->addWidget(configBtn_);
  expert->addWidget(closeBtn_);
  bottom->addWidget(notePanel_, 1);
  bottom->addWidget(piePanel_);
  // This spacer has no stretch factor: it yields to the note while that is shown and takes the
  // free width when it is hidden, which keeps Configure and Close at the right.
  bottom->addStretch(0);
  bottom->addWidget(expertPanel_);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(views_, 1);
  layout->addWidget(bottomPanel_);

  // The order matters: the sheet is bound to the grid's data first, the charts learn their form
  // next, and display_, which is given all of them and the dialog's own configuration, comes last.
  csTabSheet_ = std::make_unique<GB_TADVGrid>();
  csTabSheet_->CreateTable(tabSheet_->Data(), 1, this);
  for (plat::qt::ChartView* v : {chartw_, chartx_, pe3do1_}) v->Control().Form = this;
  display_ = std::make_unique<CS_TDisplay>(Easy, csCNForm_->Config(), chartw_->Control(), chartx_->Control(),
                                           pe3do1_->Control(), *csTabSheet_);
  caption_ = display_->Caption();
  setWindowTitle(ToQString(caption_));
  DisplayIndicator();
  // With Easy there is no pop-up menu, so sheetMenu_ stays null and FormPopupItems returns an
  // empty list.
  if (!Easy) {
    sheetMenu_ = std::make_unique<plat::qt::DisplayTableMenuClient>(*csTabSheet_);
    gbDsPopUpMenu_ = new plat::qt::TGBDsPopUpMenu(this, sheetMenu_.get(), display_->STDChart());
  }

  connect(configBtn_, &QPushButton::clicked, this, &TCSDispFm::ConfigBtnClick);
  connect(closeBtn_, &QPushButton::clicked, this, &QWidget::close);
  connect(nextBtn_, &QPushButton::clicked, this, &TCSDispFm::NextBtnClick);
  connect(prevBtn_, &QPushButton::clicked, this, &TCSDispFm::PrevBtnClick);
  // The first function supplies the current titles and the selected index, the second receives the
  // item chosen.
  plat::qt::ConnectProjectionBox(
      this, projCB_,
      [this] {
        plat::qt::GridView::Guarded([&] { display_->SetProjCB(); });
        return plat::qt::TProjectionBoxItems{display_->Projections.Items, display_->Projections.ItemIndex};
      },
      [this](int item) { ProjCBChange(item); });
}

TCSDispFm::~TCSDispFm() {
  // The pop-up menu first: it takes its items back from the table and the chart.
  delete gbDsPopUpMenu_;
  // display_ goes before the sheet it draws on. The grid and chart widgets are children of the
  // window and are deleted only by the base class destructor, so they are still there at this
  // point.
  gbDsPopUpMenu_ = nullptr;
  display_.reset();
  csTabSheet_.reset();
}

// The signals are blocked because refilling moves the current index; taken for a choice, that
// would lead through ProjCBChange and ShowView back into this method.
void TCSDispFm::SetProjCB() {
  plat::qt::GridView::Guarded([&] { display_->SetProjCB(); });
  const QSignalBlocker block(projCB_);
  projCB_->clear();
  for (const std::string& title : display_->Projections.Items) projCB_->addItem(ToQString(title));
  projCB_->setCurrentIndex(display_->Projections.ItemIndex);
}

// The 10 and 20 are the margins of the table page: 10 at the left and none at the right, 10 each
// above and below. A stack of 800 by 600 thus leaves 790 by 580. The lower bound of 1 keeps the
// size positive while the window is tiny or not yet laid out.
void TCSDispFm::PlaceTable() {
  // The table may take the page less its margins; filled, it shrinks to its cells.
  tabSheet_->Data().SetControlSize(std::max(1, views_->width() - 10), std::max(1, views_->height() - 20));
}

// The constructor set these texts once, so they are fetched again by the same string numbers. The
// other texts come from display_ with the redraw.
void TCSDispFm::LanguageChanged() {
  prevBtn_->setText(ToQString(GetStr(1447)));
  nextBtn_->setText(ToQString(GetStr(1446)));
  projLab_->setText(ToQString(GetStr(338)));
  configBtn_->setText(ToQString(GetStr(1536)));
  closeBtn_->setText(ToQString(GetStr(1431)));
  DisplayIndicator();
}

// The size goes first because the table is fitted to it when filled, and ShowView goes last
// because it reads what display_ decided while drawing.
void TCSDispFm::DisplayIndicator() {
  PlaceTable();
  plat::qt::GridView::Guarded([&] { display_->DisplayIndicator(); });
  ShowView();
}

void TCSDispFm::ShowView() {
  const CS_TViewControls& c = display_->Controls();
  SetProjCB();
  // The first flag set wins, in the order table, chart, 3-D graph. Anything else falls to the pie
  // page, which also carries the no-data message, so a display with nothing to draw ends up there.
  if (c.Table)
    views_->setCurrentWidget(tablePage_);
  else if (c.Chart)
    views_->setCurrentWidget(chartw_);
  else if (c.Graph3D)
    views_->setCurrentWidget(pe3do1_);
  else
    views_->setCurrentWidget(piePage_);
  chartx_->setVisible(c.Pie);
  noDataLab_->setVisible(c.NoData);
  noDataLab_->setText(ToQString(display_->NoDataText()));
  redMortIntervLab_->setVisible(c.RedMortIntervLab);
  redMortIntervLab_->setText(ToQString(display_->RedMortIntervText()));
  noteLbl_->setText(ToQString(display_->NoteText()));
  notePanel_->setVisible(c.NotePanel);
  // Previous and Next lie inside this panel, so their own flag has an effect only while the panel
  // is shown.
  piePanel_->setVisible(c.PiePanel);
  prevBtn_->setVisible(c.PrevNext);
  nextBtn_->setVisible(c.PrevNext);
  expertPanel_->setVisible(c.ExpertPanel);
  bottomPanel_->setVisible(c.BottomPanel);
  plat::qt::NoteDisplayPageDrawn(this);
  SetCaption(display_->Caption());
  if (c.Table) tabSheet_->setFocus();
}

// The caption is kept as well as shown, since PageCaption and SheetFormCaption answer from the
// stored text.
void TCSDispFm::SetCaption(const std::string& caption) {
  caption_ = caption;
  plat::qt::SetDisplayPageCaption(this, caption_);
}

void TCSDispFm::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // Without a sheet, as before the constructor has made it, there is nothing to fit.
  if (!csTabSheet_) return;
  PlaceTable();
  plat::qt::GridView::Guarded([&] { csTabSheet_->GB_AdjustSheetSize(); });
}

void TCSDispFm::ConfigBtnClick() {
  // Stays false unless the count is obtained and is above zero.
  bool ready = false;
  plat::qt::GridView::Guarded([&] { ready = CSCountProjections() > 0; });
  if (!ready) {
    // Every projection of the display was closed: nothing to configure, the window says so.
    DisplayIndicator();
    return;
  }
  csCNForm_->AdjustChartOptionsAndSetControls();
  // The dialog writes each choice straight into its configuration, so Cancel needs this copy to go
  // back to. It is taken after the adjustment, so that Restore brings back the lists as the dialog
  // opened with them.
  const CS_TDisplayConfig shown = csCNForm_->Config();
  if (csCNForm_->exec() == QDialog::Accepted)
    DisplayIndicator();
  else
    csCNForm_->Restore(shown);
}

void TCSDispFm::NextBtnClick() {
  plat::qt::GridView::Guarded([&] { display_->NextBtnClick(); });
  ShowView();
}

void TCSDispFm::PrevBtnClick() {
  plat::qt::GridView::Guarded([&] { display_->PrevBtnClick(); });
  ShowView();
}

void TCSDispFm::ProjCBChange(int index) {
  // A combo box without a selection reports -1, which is no choice.
  if (index < 0) return;
  plat::qt::GridView::Guarded([&] { display_->ProjCBChange(index); });
  ShowView();
}

void TCSDispFm::Print() {
  // Remains false unless display_ reports that it printed by itself; only then is the picture
  // below skipped.
  bool printed = false;
  plat::qt::GridView::Guarded([&] { printed = display_->Print(); });
  if (printed) return;
  // A pie or a 3-D graph: the window as it is shown.
  const QImage picture = views_->grab().toImage();
  // The picture has been taken before the print dialog runs, so it holds the page as it stood when
  // printing was asked for.
  QPrinter printer(QPrinter::HighResolution);
  if (!plat::qt::ExecPrintDialog(printer, this)) return;
  // Set only after the dialog was confirmed: the return above would otherwise leave the wait
  // cursor on.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  plat::qt::PrintFormPicture(picture, printer, plat::qt::PictureOutOfDate(this));
  QApplication::restoreOverrideCursor();
}

void TCSDispFm::Copy() {
  plat::qt::GridView::Guarded([&] { display_->Copy(); });
}

void TCSDispFm::CopyAll() {
  plat::qt::GridView::Guarded([&] { display_->CopyAll(); });
}

QString TCSDispFm::PageCaption() const {
  return ToQString(caption_);
}

std::string TCSDispFm::SheetFormCaption() const {
  return caption_;
}

// Returns the notes the user sees with the page, the table's label before the coverage note.
// isHidden reports only a widget's own state, not that of its parents, which lets this work while
// the window itself is not shown. The note's panel and the current page are therefore checked
// separately.
std::vector<std::string> TCSDispFm::SheetFormNotes() const {
  std::vector<std::string> notes;
  for (const QLabel* label : {redMortIntervLab_, noteLbl_}) {
    bool shown = !label->isHidden() && !label->text().trimmed().isEmpty();
    if (label == noteLbl_) shown = shown && !notePanel_->isHidden();
    if (label == redMortIntervLab_) shown = shown && views_->currentWidget() == tablePage_;
    if (shown) notes.push_back(plat::qt::FromQString(label->text()));
  }
  return notes;
}

std::vector<GB_TPopupItem> TCSDispFm::FormPopupItems() const {
  return sheetMenu_ ? sheetMenu_->Items() : std::vector<GB_TPopupItem>{};
}
