#pragma once
// The display page of an AIDS-impact display: one indicator of every projection as a chart or a table, or
// a summary table, with the sex shown (for an indicator shown by sex) and the Configure and Close buttons.
// It lives as a page of the main window's pager (or floats through its pop-up menu) and answers the main
// window's Print, Copy and Copy all. What it shows is drawn by ZR_TDisplay into the chart and table models
// the page shows; the configuration dialog it was opened with stays with it for its Configure button.

#include <QWidget>
#include <memory>

#include "framework/gb_types.h"
#include "grid/adv_grid.h"
#include "grid/chart_std.h"
#include "grid/sheet_form.h"
#include "modules/aidsimpact/displays/core/zr_display.h"
#include "ui/display_page.h"

class QLabel;
class QPushButton;
class QStackedWidget;
class TZrCNForm;

namespace plat::qt {
class ChartView;
class DisplayTableMenuClient;
class GridView;
class TGBDsPopUpMenu;
}  // namespace plat::qt

class TZrDispFm : public QWidget, public GB_IDisplayPage, public plat::qt::DisplaySheetForm {
  Q_OBJECT
public:
  // Takes the accepted configuration dialog (it becomes the page's) and draws the display.
  TZrDispFm(int Id, TZrCNForm* ConfigForm, QWidget* parent = nullptr);
  ~TZrDispFm() override;

  void Print() override;
  void Copy() override;
  void CopyAll() override;
  QString PageCaption() const override;

  std::string SheetFormCaption() const override;
  std::vector<GB_TPopupItem> FormPopupItems() const override;
  void LanguageChanged() override;
  // The sex shown and the epidemic's note, under the chart or table: printed with them.
  std::vector<std::string> SheetFormNotes() const override;
  // The projections the page shows head its printout.
  std::vector<int> SheetFormProjections() const override { return plat::qt::DisplayPageProjections(this); }
  void DrawAgain() override { ShowIndicator(); }
  int DisplayModule() const override { return GB_ModAIDSImpact; }

  // Shows the configuration dialog again; on OK the display is drawn anew.
  void ConfigBtnClick();

  int IndId() const { return display_->IndId(); }
  const ZR_TDisplay& Display() const { return *display_; }
  TZrCNForm* ConfigForm() const { return zrCNForm_; }
  plat::qt::ChartView* Chartw() const { return chartw_; }
  plat::qt::GridView* TabSheet() const { return tabSheet_; }
  QWidget* DesPanel() const { return desPanel_; }
  QLabel* DesLab() const { return desLab_; }
  QPushButton* ConfigBtn() const { return configBtn_; }
  QPushButton* CloseBtn() const { return closeBtn_; }
  const TStdchart& StdChart() const { return *stdChart_; }
  const GB_TADVGrid& ZRTabSheet() const { return *zrTabSheet_; }

private:
  void ShowIndicator();
  void SetCaption(const std::string& caption);

  TZrCNForm* zrCNForm_;
  QStackedWidget* views_ = nullptr;
  plat::qt::ChartView* chartw_ = nullptr;
  plat::qt::GridView* tabSheet_ = nullptr;
  QWidget* desPanel_ = nullptr;
  QLabel* desLab_ = nullptr;
  QPushButton* closeBtn_ = nullptr;
  QPushButton* configBtn_ = nullptr;

  std::unique_ptr<GB_TADVGrid> zrTabSheet_;
  std::unique_ptr<TStdchart> stdChart_;
  std::unique_ptr<ZR_TDisplay> display_;
  std::unique_ptr<plat::qt::DisplayTableMenuClient> sheetMenu_;
  plat::qt::TGBDsPopUpMenu* gbDsPopUpMenu_ = nullptr;
  std::string caption_;
};
