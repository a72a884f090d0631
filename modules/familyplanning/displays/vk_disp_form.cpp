#include "modules/familyplanning/displays/vk_disp_form.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "framework/language.h"
#include "modules/familyplanning/displays/vk_cn_form.h"
#include "ui/chart_popup.h"
#include "ui/chart_view.h"
#include "ui/display_page_parts.h"
#include "ui/grid_view.h"
#include "ui/pager.h"
#include "ui/qt_text.h"

using plat::qt::ToQString;

TVkDispform::TVkDispform(int IndId, TVkcnform* VKCnForm, QWidget* parent)
    : QWidget(parent), vkCnForm_(VKCnForm) {
  // The dialog is the page's from now on, shown over it by the Configure button.
  vkCnForm_->setParent(this, vkCnForm_->windowFlags());
  QPalette white = palette();
  white.setColor(QPalette::Window, Qt::white);
  setPalette(white);
  setAutoFillBackground(true);

  views_ = new QStackedWidget(this);
  chartw_ = new plat::qt::ChartView(views_);
  tabSheet_ = new plat::qt::GridView(views_);
  tabSheet_->SetFollowSheetSize(false);
  views_->addWidget(chartw_);
  views_->addWidget(tabSheet_);

  desLab_ = new QLabel(this);
  configBtn_ = new QPushButton(ToQString(GetStr(728)), this);
  closeBtn_ = new QPushButton(ToQString(GetStr(1431)), this);
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(desLab_, 1);
  bottom->addWidget(configBtn_);
  bottom->addWidget(closeBtn_);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(views_, 1);
  layout->addLayout(bottom);

  stdChart_ = std::make_unique<TStdchart>(chartw_->Control());
  vkTabSheet_ = std::make_unique<GB_TADVGrid>();
  vkTabSheet_->CreateTable(tabSheet_->Data(), 1, this);
  display_ = std::make_unique<VK_TDisplay>(IndId, *stdChart_, *vkTabSheet_);
  SetCaption(display_->Caption());

  DisplayIndicator();
  sheetMenu_ = std::make_unique<plat::qt::DisplayTableMenuClient>(*vkTabSheet_);
  gbDsPopUpMenu_ = new plat::qt::TGBDsPopUpMenu(this, sheetMenu_.get(), stdChart_.get());

  connect(configBtn_, &QPushButton::clicked, this, &TVkDispform::ConfigBtnClick);
  connect(closeBtn_, &QPushButton::clicked, this, &QWidget::close);
}

TVkDispform::~TVkDispform() {
  // The pop-up menu first: it takes its items back from the table and the chart.
  delete gbDsPopUpMenu_;
  gbDsPopUpMenu_ = nullptr;
  display_.reset();
  vkTabSheet_.reset();
  stdChart_.reset();
}

void TVkDispform::DisplayIndicator() {
  plat::qt::GridView::Guarded([&] { display_->Draw(vkCnForm_->Config()); });
  const bool table = display_->View() == VK_TDisplayView::Table;
  views_->setCurrentWidget(table ? static_cast<QWidget*>(tabSheet_) : static_cast<QWidget*>(chartw_));
  SetCaption(display_->Caption());
  if (table) tabSheet_->setFocus();
}

void TVkDispform::SetCaption(const std::string& caption) {
  caption_ = caption;
  plat::qt::SetDisplayPageCaption(this, caption_);
}

void TVkDispform::ConfigBtnClick() {
  if (vkCnForm_->exec() == QDialog::Accepted) DisplayIndicator();
}

void TVkDispform::Print() {
  plat::qt::GridView::Guarded([&] { display_->Print(); });
}

void TVkDispform::Copy() {
  plat::qt::GridView::Guarded([&] { display_->Copy(); });
}

void TVkDispform::CopyAll() {
  plat::qt::GridView::Guarded([&] { display_->CopyAll(); });
}

QString TVkDispform::PageCaption() const {
  return ToQString(caption_);
}

std::string TVkDispform::SheetFormCaption() const {
  return caption_;
}

std::vector<GB_TPopupItem> TVkDispform::FormPopupItems() const {
  return sheetMenu_ ? sheetMenu_->Items() : std::vector<GB_TPopupItem>{};
}
