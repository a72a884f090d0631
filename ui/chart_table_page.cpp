/*
 * Builds the page that stacks a chart and a table over one bottom line, and routes print and copy
 * to whichever of the two the caller names. The constructor makes the widgets first and then the
 * two models that draw into them; a derived page fills the models and calls ShowView, then
 * MakePopupMenu. The caption set there is kept and serves the page, its sheet form and the printed
 * table alike.
 */
#include "ui/chart_table_page.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "framework/language.h"
#include "ui/chart_popup.h"
#include "ui/chart_view.h"
#include "ui/display_page_parts.h"
#include "ui/grid_view.h"
#include "ui/qt_text.h"

namespace plat::qt {

ChartTablePage::ChartTablePage(int ConfigureText, QWidget* parent)
    : QWidget(parent), configureText_(ConfigureText) {
  QPalette white = palette();
  white.setColor(QPalette::Window, Qt::white);
  setPalette(white);
  // A child widget does not paint its own background by default, so the white palette would not
  // show without this.
  setAutoFillBackground(true);

  views_ = new QStackedWidget(this);
  chartw_ = new ChartView(views_);
  tabSheet_ = new GridView(views_);
  tabSheet_->SetFollowSheetSize(false);
  views_->addWidget(chartw_);
  views_->addWidget(tabSheet_);

  // The line under the display wraps: a long note never widens the page.
  desLab_ = new QLabel(this);
  desLab_->setWordWrap(true);
  configBtn_ = new QPushButton(ToQString(GetStr(ConfigureText)), this);
  closeBtn_ = new QPushButton(ToQString(GetStr(1431)), this);
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(desLab_, 1);
  bottom->addWidget(configBtn_);
  bottom->addWidget(closeBtn_);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(views_, 1);
  layout->addLayout(bottom);

  // Both models work on the data of widgets made above, so the widgets must exist first.
  stdChart_ = std::make_unique<TStdchart>(chartw_->Control());
  chartw_->Control().Form = this;
  tabSheetModel_ = std::make_unique<GB_TADVGrid>();
  tabSheetModel_->CreateTable(tabSheet_->Data(), 1, this);

  connect(configBtn_, &QPushButton::clicked, this, [this] { ConfigBtnClick(); });
  connect(closeBtn_, &QPushButton::clicked, this, &QWidget::close);
}

// The menu client holds a reference to the table model and so goes before it. The widgets are
// children that the QWidget base deletes after this body, so they outlive both models.
ChartTablePage::~ChartTablePage() {
  // The pop-up menu first: it takes its items back from the table and the chart.
  delete popupMenu_;
  popupMenu_ = nullptr;
  sheetMenu_.reset();
  tabSheetModel_.reset();
  stdChart_.reset();
}

void ChartTablePage::MakePopupMenu() {
  // Later calls do nothing, so a page may call this after each drawing and still have one menu.
  if (popupMenu_) return;
  sheetMenu_ = std::make_unique<DisplayTableMenuClient>(*tabSheetModel_);
  popupMenu_ = new TGBDsPopUpMenu(this, sheetMenu_.get(), stdChart_.get());
}

void ChartTablePage::ShowView(bool table, const std::string& caption) {
  views_->setCurrentWidget(table ? static_cast<QWidget*>(tabSheet_) : static_cast<QWidget*>(chartw_));
  NoteDisplayPageDrawn(this);
  SetCaption(caption);
  if (table) tabSheet_->setFocus();
}

void ChartTablePage::SetCaption(const std::string& caption) {
  caption_ = caption;
  SetDisplayPageCaption(this, caption_);
}

void ChartTablePage::LanguageChanged() {
  configBtn_->setText(ToQString(GetStr(configureText_)));
  closeBtn_->setText(ToQString(GetStr(1431)));
  // Redraw is pure virtual here, so this may run only once the derived page is fully constructed.
  Redraw();
}

QString ChartTablePage::PageCaption() const {
  return ToQString(caption_);
}

std::string ChartTablePage::SheetFormCaption() const {
  return caption_;
}

std::vector<std::string> ChartTablePage::SheetFormNotes() const {
  // A label of blanks only counts as empty and gives no note, not a blank one.
  const QString note = desLab_->text().trimmed();
  if (note.isEmpty()) return {};
  return {FromQString(note)};
}

std::vector<GB_TPopupItem> ChartTablePage::FormPopupItems() const {
  // Until MakePopupMenu has run there is no menu client, and the list is empty.
  return sheetMenu_ ? sheetMenu_->Items() : std::vector<GB_TPopupItem>{};
}

void ChartTablePage::PrintShown(bool table, const std::vector<std::string>& lines) {
  GridView::Guarded([&] {
    if (table)
      Table().PrintSheet(FromQString(PageCaption()).substr(0, 255), "&D, &T, Page &P", &lines);
    else
      Chart().Print();
  });
}

void ChartTablePage::CopyShown(bool table) {
  GridView::Guarded([&] { table ? Table().CopyToClipboard() : Chart().CopyClipBoard(); });
}

void ChartTablePage::CopyAllShown(bool table) {
  // The chart has no partial copy, so Copy and Copy all do the same for it.
  GridView::Guarded([&] { table ? Table().GBCopyAll() : Chart().CopyClipBoard(); });
}

}  // namespace plat::qt
