#pragma once
// DisplayPageForm: what every display page of the modules shares. A white page with a caption, shown as its
// window title and, while the page is docked, as its tab's text; the display pop-up menu (float or dock,
// close), whose items also end the pop-up menus of the page's output table (read-only) and chart; and the
// main window's Print, Copy and Copy all, run so that an error is shown and never reaches the event loop.
// A module's page derives from it, builds its views, calls MakePopupMenu once its table and chart exist and
// says what Print, Copy and Copy all do with what it shows.

#include <QWidget>
#include <memory>
#include <string>
#include <vector>

#include "grid/sheet_form.h"
#include "ui/display_page.h"

class GB_IFormMenuClient;
class GB_TADVGrid;

namespace plat::qt {

class TGBDsPopUpMenu;

class DisplayPageForm : public QWidget, public GB_IDisplayPage, public GB_ISheetForm {
  Q_OBJECT
public:
  explicit DisplayPageForm(QWidget* parent = nullptr);
  ~DisplayPageForm() override;

  void Print() override;
  void Copy() override;
  void CopyAll() override;
  QString PageCaption() const override;

  std::string SheetFormCaption() const override;
  std::vector<GB_TPopupItem> FormPopupItems() const override;

protected:
  // What the page shows, printed or copied (the table when it is shown, else the chart).
  virtual void PrintView() = 0;
  virtual void CopyView() = 0;
  virtual void CopyAllView() = 0;

  // The page's caption: its window title and its tab's text.
  void SetCaption(const std::string& caption);
  const std::string& Caption() const { return caption_; }

  // The display pop-up menu over the page's table and chart (either may be nullptr).
  void MakePopupMenu(GB_TADVGrid* table, GB_IFormMenuClient* chart);
  // Frees the pop-up menu: the derived page calls it before it frees its table and chart.
  void FreePopupMenu();

private:
  class TableMenu;
  std::unique_ptr<TableMenu> tableMenu_;
  TGBDsPopUpMenu* popupMenu_ = nullptr;
  const GB_TPopupMenu* formItems_ = nullptr;
  std::string caption_;
};

}  // namespace plat::qt
