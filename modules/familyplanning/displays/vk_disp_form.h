#pragma once
// The display page of a family-planning indicator: a chart of every open family-planning projection, or a
// table (of the values, shown apart by method, source, age group, need or pregnancy kind, or a summary),
// with the Configure and Close buttons below. It lives as a page of the main window's pager (or floats
// through its pop-up menu) and answers the main window's Print (a table with the lines of its selections
// and projections), Copy and Copy all. What it shows is drawn by VK_TDisplay into the chart and table
// models the page shows; the configuration dialog it was opened with stays with it for Configure.

#include <QWidget>
#include <memory>

#include "grid/adv_grid.h"
#include "grid/chart_std.h"
#include "grid/sheet_form.h"
#include "modules/familyplanning/displays/core/vk_display.h"
#include "ui/display_page.h"

class QLabel;
class QPushButton;
class QStackedWidget;
class TVkcnform;

namespace plat::qt {
class ChartView;
class DisplayTableMenuClient;
class GridView;
class TGBDsPopUpMenu;
}  // namespace plat::qt

class TVkDispform : public QWidget, public GB_IDisplayPage, public GB_ISheetForm {
  Q_OBJECT
public:
  // Takes the confirmed configuration dialog (it becomes the page's) and draws the display.
  TVkDispform(int IndId, TVkcnform* VKCnForm, QWidget* parent = nullptr);
  ~TVkDispform() override;

  void Print() override;
  void Copy() override;
  void CopyAll() override;
  QString PageCaption() const override;

  std::string SheetFormCaption() const override;
  std::vector<GB_TPopupItem> FormPopupItems() const override;

  // Shows the configuration dialog again; on OK the display is drawn anew, on Cancel nothing changes.
  void ConfigBtnClick();

  int IndId() const { return display_->IndId(); }
  const VK_TDisplay& Display() const { return *display_; }
  TVkcnform* ConfigForm() const { return vkCnForm_; }
  plat::qt::ChartView* Chartw() const { return chartw_; }
  plat::qt::GridView* TabSheet() const { return tabSheet_; }
  QLabel* DesLab() const { return desLab_; }
  QPushButton* ConfigBtn() const { return configBtn_; }
  QPushButton* CloseBtn() const { return closeBtn_; }
  const TStdchart& StdChart() const { return *stdChart_; }
  const GB_TADVGrid& VKTabSheet() const { return *vkTabSheet_; }

private:
  void DisplayIndicator();
  void SetCaption(const std::string& caption);

  TVkcnform* vkCnForm_;
  QStackedWidget* views_ = nullptr;
  plat::qt::ChartView* chartw_ = nullptr;
  plat::qt::GridView* tabSheet_ = nullptr;
  QLabel* desLab_ = nullptr;
  QPushButton* configBtn_ = nullptr;
  QPushButton* closeBtn_ = nullptr;

  std::unique_ptr<GB_TADVGrid> vkTabSheet_;
  std::unique_ptr<TStdchart> stdChart_;
  std::unique_ptr<VK_TDisplay> display_;
  std::unique_ptr<plat::qt::DisplayTableMenuClient> sheetMenu_;
  plat::qt::TGBDsPopUpMenu* gbDsPopUpMenu_ = nullptr;
  std::string caption_;
};
