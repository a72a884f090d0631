#pragma once
// A display page that shows one display as a chart or as a table: the chart and the output table stacked
// (one shown at a time), and below them a description label with the Configure and Close buttons. It lives
// as a page of the main window's pager (or floats through its pop-up menu), names itself by the caption it
// is given, and offers its table's pop-up menu with the page's own items. A module's display page derives
// from it: it draws its display into Chart() and Table(), shows the view with ShowView, makes the pop-up
// menu once the first drawing is done, and answers Print, Copy and Copy all and the Configure button.

#include <QWidget>
#include <memory>
#include <string>
#include <vector>

#include "grid/adv_grid.h"
#include "grid/chart_std.h"
#include "grid/sheet_form.h"
#include "ui/display_page.h"

class QLabel;
class QPushButton;
class QStackedWidget;

namespace plat::qt {

class ChartView;
class DisplayTableMenuClient;
class GridView;
class TGBDsPopUpMenu;

class ChartTablePage : public QWidget, public GB_IDisplayPage, public DisplaySheetForm {
  Q_OBJECT
public:
  // The Configure button reads text ConfigureText; its click calls ConfigBtnClick.
  explicit ChartTablePage(int ConfigureText, QWidget* parent = nullptr);
  ~ChartTablePage() override;

  QString PageCaption() const override;
  std::string SheetFormCaption() const override;
  std::vector<GB_TPopupItem> FormPopupItems() const override;
  // The description line under the display, printed with it.
  std::vector<std::string> SheetFormNotes() const override;
  // The projections the page shows head its printout.
  std::vector<int> SheetFormProjections() const override { return DisplayPageProjections(this); }

  // Shows the configuration again and, on OK, draws the display anew.
  virtual void ConfigBtnClick() = 0;
  // The buttons take their texts again and the display is drawn anew (Redraw).
  void LanguageChanged() override;
  // New results: the display is drawn anew (Redraw).
  void DrawAgain() override { Redraw(); }

  ChartView* Chartw() const { return chartw_; }
  GridView* TabSheet() const { return tabSheet_; }
  QLabel* DesLab() const { return desLab_; }
  QPushButton* ConfigBtn() const { return configBtn_; }
  QPushButton* CloseBtn() const { return closeBtn_; }
  const TStdchart& StdChart() const { return *stdChart_; }

protected:
  // Draws the display anew with the configuration it has.
  virtual void Redraw() = 0;
  TStdchart& Chart() { return *stdChart_; }
  GB_TADVGrid& Table() { return *tabSheetModel_; }
  const GB_TADVGrid& Table() const { return *tabSheetModel_; }
  // Shows the table (which takes the focus) or the chart, under the caption.
  void ShowView(bool table, const std::string& caption);
  void SetCaption(const std::string& caption);
  // The page's pop-up menu over the table and the chart (after the first drawing).
  void MakePopupMenu();
  // Print, Copy and Copy all of the view shown: the table (printed under the page's caption with `lines`
  // below it) or the chart. Errors are shown, never thrown.
  void PrintShown(bool table, const std::vector<std::string>& lines);
  void CopyShown(bool table);
  void CopyAllShown(bool table);

private:
  QStackedWidget* views_ = nullptr;
  ChartView* chartw_ = nullptr;
  GridView* tabSheet_ = nullptr;
  QLabel* desLab_ = nullptr;
  QPushButton* configBtn_ = nullptr;
  QPushButton* closeBtn_ = nullptr;
  std::unique_ptr<GB_TADVGrid> tabSheetModel_;
  std::unique_ptr<TStdchart> stdChart_;
  std::unique_ptr<DisplayTableMenuClient> sheetMenu_;
  TGBDsPopUpMenu* popupMenu_ = nullptr;
  std::string caption_;
  int configureText_ = 0;
};

}  // namespace plat::qt
