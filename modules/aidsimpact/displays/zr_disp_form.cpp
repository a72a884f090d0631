/*
 * Shows one display as a page: a chart and a table stacked in one place, with a line of notes and
 * the buttons below. The page takes over the configuration dialog, and ShowIndicator() hands the
 * dialog's Result() to display_, which draws; the page then reads back which view, notes and
 * caption to show. The first drawing, an accepted reconfiguration and a change of language all go
 * through ShowIndicator().
 */
#include "modules/aidsimpact/displays/zr_disp_form.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "framework/language.h"
#include "modules/aidsimpact/displays/zr_cn_form.h"
#include "ui/chart_popup.h"
#include "ui/chart_view.h"
#include "ui/display_page_parts.h"
#include "ui/grid_view.h"
#include "ui/qt_text.h"

using plat::qt::ToQString;

TZrDispFm::TZrDispFm(int Id, TZrCNForm* ConfigForm, QWidget* parent)
    : QWidget(parent), zrCNForm_(ConfigForm) {
  // The dialog is the page's from now on, shown over it by the Configure button.
  zrCNForm_->setParent(this, zrCNForm_->windowFlags());
  QPalette white = palette();
  white.setColor(QPalette::Window, Qt::white);
  setPalette(white);
  // Without this a child widget does not paint its Window colour, and the white palette would have
  // no effect on the page.
  setAutoFillBackground(true);

  views_ = new QStackedWidget(this);
  chartw_ = new plat::qt::ChartView(views_);
  tabSheet_ = new plat::qt::GridView(views_);
  tabSheet_->SetFollowSheetSize(false);
  views_->addWidget(chartw_);
  views_->addWidget(tabSheet_);

  // The bottom panel: the sex shown, Configure and Close.
  desPanel_ = new QWidget(this);
  // The line wraps: a long note never widens the page.
  desLab_ = new QLabel(desPanel_);
  desLab_->setWordWrap(true);
  auto* des = new QHBoxLayout(desPanel_);
  des->setContentsMargins(0, 0, 0, 0);
  des->addWidget(desLab_);
  configBtn_ = new QPushButton(ToQString(GetStr(1536)), this);
  closeBtn_ = new QPushButton(ToQString(GetStr(1431)), this);
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(desPanel_, 1);
  bottom->addWidget(configBtn_);
  bottom->addWidget(closeBtn_);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(views_, 1);
  layout->addLayout(bottom);

  // The order matters: the chart needs chartw_'s control and the sheet needs tabSheet_'s data, and
  // display_ is given references to both, so it comes last.
  stdChart_ = std::make_unique<TStdchart>(chartw_->Control());
  chartw_->Control().Form = this;
  zrTabSheet_ = std::make_unique<GB_TADVGrid>();
  zrTabSheet_->CreateTable(tabSheet_->Data(), 1, this);
  display_ = std::make_unique<ZR_TDisplay>(Id, *stdChart_, *zrTabSheet_);
  SetCaption(display_->Caption());

  ShowIndicator();
  sheetMenu_ = std::make_unique<plat::qt::DisplayTableMenuClient>(*zrTabSheet_);
  gbDsPopUpMenu_ = new plat::qt::TGBDsPopUpMenu(this, sheetMenu_.get(), stdChart_.get());

  connect(configBtn_, &QPushButton::clicked, this, &TZrDispFm::ConfigBtnClick);
  connect(closeBtn_, &QPushButton::clicked, this, &QWidget::close);
}

TZrDispFm::~TZrDispFm() {
  // The pop-up menu first: it takes its items back from the table and the chart.
  delete gbDsPopUpMenu_;
  gbDsPopUpMenu_ = nullptr;
  // display_ goes before the sheet and the chart it was given by reference. The widgets under
  // those two still exist here, since QWidget deletes its children after this body.
  display_.reset();
  zrTabSheet_.reset();
  stdChart_.reset();
}

void TZrDispFm::ShowIndicator() {
  // Draw() comes first: the view, description, note and caption read below are those of the
  // choices just drawn.
  plat::qt::GridView::Guarded([&] { display_->Draw(zrCNForm_->Result()); });
  const bool table = display_->View() == ZR_TDisplayView::Table;
  views_->setCurrentWidget(table ? static_cast<QWidget*>(tabSheet_) : chartw_);
  // The sex shown and, where no projection holds HIV, why every value is 0.
  std::string description = display_->DescriptionVisible() ? display_->Description() : std::string();
  // Two spaces part the description from the note when both are there; a note alone starts the
  // line. With neither, the panel is hidden.
  if (!display_->Note().empty()) description += (description.empty() ? "" : "  ") + display_->Note();
  desPanel_->setVisible(!description.empty());
  desLab_->setText(ToQString(description));
  plat::qt::NoteDisplayPageDrawn(this);
  SetCaption(display_->Caption());
  if (table) tabSheet_->setFocus();
}

void TZrDispFm::SetCaption(const std::string& caption) {
  // Kept as well as shown, because PageCaption() and SheetFormCaption() answer from this copy.
  caption_ = caption;
  plat::qt::SetDisplayPageCaption(this, caption_);
}

void TZrDispFm::LanguageChanged() {
  configBtn_->setText(ToQString(GetStr(1536)));
  closeBtn_->setText(ToQString(GetStr(1431)));
  // A full redraw, so that the texts display_ supplies are fetched again along with the button
  // labels.
  ShowIndicator();
}

void TZrDispFm::ConfigBtnClick() {
  // After Cancel nothing is redrawn, and the page keeps the drawing it has.
  if (zrCNForm_->Reconfigure() == QDialog::Accepted) ShowIndicator();
}

void TZrDispFm::Print() {
  plat::qt::GridView::Guarded([&] { display_->Print(); });
}

void TZrDispFm::Copy() {
  plat::qt::GridView::Guarded([&] { display_->Copy(); });
}

void TZrDispFm::CopyAll() {
  plat::qt::GridView::Guarded([&] { display_->CopyAll(); });
}

QString TZrDispFm::PageCaption() const {
  return ToQString(caption_);
}

std::string TZrDispFm::SheetFormCaption() const {
  return caption_;
}

std::vector<std::string> TZrDispFm::SheetFormNotes() const {
  const QString note = desLab_->text().trimmed();
  // isHidden() tells whether the panel itself was hidden, so the note is still returned while the
  // whole page is out of sight, as under another tab.
  if (desPanel_->isHidden() || note.isEmpty()) return {};
  return {plat::qt::FromQString(note)};
}

std::vector<GB_TPopupItem> TZrDispFm::FormPopupItems() const {
  // The constructor draws before it makes sheetMenu_; a call in that time gets an empty list.
  return sheetMenu_ ? sheetMenu_->Items() : std::vector<GB_TPopupItem>{};
}
