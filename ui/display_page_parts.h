#pragma once
// Pieces every display page uses alike: its caption, shown as its window title and, while it is docked, as
// the text of its tab; and its output table as a client of the page's pop-up menu (TGBDsPopUpMenu).

#include <QWidget>
#include <string>
#include <vector>

#include "grid/adv_grid.h"
#include "grid/chart_data.h"

namespace plat::qt {

// Sets the caption of a display page: its window title and, while it is docked in a tab widget (the main
// window's pager or another form's), its tab's text.
void SetDisplayPageCaption(QWidget* page, const std::string& caption);

// The output table of a display page and the page's pop-up menu: the table's menu ends with the page's
// float/dock and close items, and whenever they change it is built again, read-only as an output table's.
// The page answers Items() as its form items (GB_ISheetForm::FormPopupItems).
class DisplayTableMenuClient : public GB_IFormMenuClient {
public:
  explicit DisplayTableMenuClient(GB_TADVGrid& table) : table_(table) {}
  void SetFormMenuItems(const GB_TPopupMenu* items) override;
  std::vector<GB_TPopupItem> Items() const { return items_ ? *items_ : std::vector<GB_TPopupItem>{}; }

private:
  GB_TADVGrid& table_;
  const GB_TPopupMenu* items_ = nullptr;
};

}  // namespace plat::qt
