#pragma once
// The display page of a family-planning indicator: a chart of every open family-planning projection, or a
// table (of the values, shown apart by method, source, age group, need or pregnancy kind, or a summary),
// with the Configure and Close buttons below. It lives as a page of the main window's pager (or floats
// through its pop-up menu) and answers the main window's Print (a table with the lines of its selections
// and projections), Copy and Copy all. What it shows is drawn by VK_TDisplay into the chart and table
// models the page shows; the configuration dialog it was opened with stays with it for Configure.

#include <memory>

#include "framework/gb_types.h"
#include "grid/adv_grid.h"
#include "modules/familyplanning/displays/core/vk_display.h"
#include "ui/chart_table_page.h"

class TVkcnform;

class TVkDispform : public plat::qt::ChartTablePage {
  Q_OBJECT
public:
  // Takes the confirmed configuration dialog (it becomes the page's) and draws the display.
  TVkDispform(int IndId, TVkcnform* VKCnForm, QWidget* parent = nullptr);

  void Print() override;
  void Copy() override;
  void CopyAll() override;

  // Shows the configuration dialog again; on OK the display is drawn anew, on Cancel nothing changes.
  void ConfigBtnClick() override;
  int DisplayModule() const override { return GB_ModFamilyPlanning; }

protected:
  void Redraw() override { DisplayIndicator(); }

public:
  int IndId() const { return display_->IndId(); }
  const VK_TDisplay& Display() const { return *display_; }
  TVkcnform* ConfigForm() const { return vkCnForm_; }
  const GB_TADVGrid& VKTabSheet() const { return Table(); }

private:
  void DisplayIndicator();

  TVkcnform* vkCnForm_;
  std::unique_ptr<VK_TDisplay> display_;
};
