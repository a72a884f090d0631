#include "ui/display_page_form.h"

#include <QTabWidget>

#include "grid/adv_grid.h"
#include "ui/chart_popup.h"
#include "ui/grid_view.h"
#include "ui/pager.h"
#include "ui/qt_text.h"

namespace plat::qt {

// The table's pop-up menu ends with the page's float/dock and close items: whenever they change, the table
// builds its menu again (read-only, as an output table's).
class DisplayPageForm::TableMenu : public GB_IFormMenuClient {
public:
  TableMenu(DisplayPageForm& page, GB_TADVGrid& table) : page_(page), table_(table) {}
  void SetFormMenuItems(const GB_TPopupMenu* items) override {
    page_.formItems_ = items;
    table_.SetupPopupMenu();
    table_.LockEditor(true);
  }

private:
  DisplayPageForm& page_;
  GB_TADVGrid& table_;
};

DisplayPageForm::DisplayPageForm(QWidget* parent) : QWidget(parent) {
  QPalette white = palette();
  white.setColor(QPalette::Window, Qt::white);
  setPalette(white);
  setAutoFillBackground(true);
}

DisplayPageForm::~DisplayPageForm() {
  FreePopupMenu();
}

void DisplayPageForm::MakePopupMenu(GB_TADVGrid* table, GB_IFormMenuClient* chart) {
  if (table) tableMenu_ = std::make_unique<TableMenu>(*this, *table);
  popupMenu_ = new TGBDsPopUpMenu(this, tableMenu_.get(), chart);
}

void DisplayPageForm::FreePopupMenu() {
  // The menu first: it takes its items back from the table and the chart.
  delete popupMenu_;
  popupMenu_ = nullptr;
  tableMenu_.reset();
  formItems_ = nullptr;
}

void DisplayPageForm::SetCaption(const std::string& caption) {
  caption_ = caption;
  setWindowTitle(ToQString(caption_));
  if (auto* tabs = dynamic_cast<QTabWidget*>(GetDisplayPageHost())) {
    const int index = tabs->indexOf(this);
    if (index >= 0) tabs->setTabText(index, ToQString(caption_));
  }
}

void DisplayPageForm::Print() {
  GridView::Guarded([this] { PrintView(); });
}

void DisplayPageForm::Copy() {
  GridView::Guarded([this] { CopyView(); });
}

void DisplayPageForm::CopyAll() {
  GridView::Guarded([this] { CopyAllView(); });
}

QString DisplayPageForm::PageCaption() const {
  return ToQString(caption_);
}

std::string DisplayPageForm::SheetFormCaption() const {
  return caption_;
}

std::vector<GB_TPopupItem> DisplayPageForm::FormPopupItems() const {
  return formItems_ ? *formItems_ : std::vector<GB_TPopupItem>{};
}

}  // namespace plat::qt
