#pragma once
// The display page of a demography display: one display of every open projection as a chart, a table or a
// population pyramid with its year buttons, a line saying area and sex, and the Configure and Close
// buttons. It lives as a page of the main window's pager (or floats through its pop-up menu) and answers
// the main window's Print, Copy and Copy all. What it shows is drawn by QM_TDisplay into the chart,
// pyramid and table models the page shows; the configuration dialog it was opened with stays with it for
// its Configure button.

#include <QWidget>
#include <memory>

#include "framework/gb_types.h"
#include "grid/adv_grid.h"
#include "grid/chart_pyramid.h"
#include "grid/chart_std.h"
#include "grid/sheet_form.h"
#include "modules/demography/displays/core/qm_display.h"
#include "ui/display_page.h"

class QLabel;
class QPushButton;
class QStackedWidget;
class TQmCNForm;

namespace plat::qt {
class ChartView;
class DisplayTableMenuClient;
class GridView;
class PyramidFormHost;
class TGBDsPopUpMenu;
}  // namespace plat::qt

class TQmDispForm : public QWidget, public GB_IDisplayPage, public plat::qt::DisplaySheetForm {
  Q_OBJECT
public:
  // Takes the confirmed configuration dialog (it becomes the page's) and draws the display.
  TQmDispForm(int Id, TQmCNForm* ConfigFm, QWidget* parent = nullptr);
  ~TQmDispForm() override;

  void Print() override;
  void Copy() override;
  void CopyAll() override;
  QString PageCaption() const override;

  std::string SheetFormCaption() const override;
  std::vector<GB_TPopupItem> FormPopupItems() const override;
  // What is shown and the epidemic's note, under the chart or table: printed with them.
  std::vector<std::string> SheetFormNotes() const override;
  // The projections the page shows head its printout.
  std::vector<int> SheetFormProjections() const override { return plat::qt::DisplayPageProjections(this); }
  void LanguageChanged() override;
  // New results: drawn anew, the pyramid at the year it showed.
  void DrawAgain() override;
  int DisplayModule() const override { return GB_ModDemography; }
  // The pyramid's halves; every open projection for the other views.
  std::vector<int> ShownProjections() const override { return display_->ShownProjections(); }
  // Every open projection; the pyramid's halves follow their projections, and a pyramid of the closed
  // projection alone answers false.
  bool ForgetProjection(int p) override;

  // Shows the configuration dialog again; on OK the display is drawn anew.
  void ConfigBtnClick();
  void NextYrPBtnClick();
  void PrevYrPBtnClick();
  void FirstYrPBtnClick();
  void LastYrPBtnClick();

  int IndId() const { return display_->IndId(); }
  const QM_TDisplay& Display() const { return *display_; }
  TQmCNForm* ConfigForm() const { return qmCNForm_; }
  plat::qt::ChartView* ChartView() const { return chartw_; }
  plat::qt::GridView* TableView() const { return tabSheet_; }
  QWidget* PyramidPanel() const { return pyramidPanel_; }
  plat::qt::ChartView* LeftPyramid() const { return lPyramid_; }
  plat::qt::ChartView* RightPyramid() const { return rPyramid_; }
  QLabel* PyramidTitle() const { return pyramidLbl_; }
  QLabel* DescriptionLabel() const { return desLab_; }
  QPushButton* ConfigBtn() const { return configBtn_; }
  QPushButton* CloseBtn() const { return closeBtn_; }
  QPushButton* NextYrBtn() const { return nextYrPBtn_; }
  QPushButton* PrevYrBtn() const { return prevYrPBtn_; }
  QPushButton* FirstYrBtn() const { return firstYrPBtn_; }
  QPushButton* LastYrBtn() const { return lastYrPBtn_; }
  const TStdchart& StdChart() const { return *stdChart_; }
  const TStdPyrChart& Pyramid() const { return *pyramid_; }
  const GB_TADVGrid& TabSheet() const { return *qmTabSheet_; }

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void DrawDisplay();
  void SelectView();
  void LayoutPyramid();
  void SetCaption(const std::string& caption);

  TQmCNForm* qmCNForm_;
  QStackedWidget* views_ = nullptr;
  plat::qt::ChartView* chartw_ = nullptr;
  plat::qt::GridView* tabSheet_ = nullptr;
  QWidget* pyramidPanel_ = nullptr;
  QLabel* pyramidLbl_ = nullptr;
  plat::qt::ChartView* lPyramid_ = nullptr;
  plat::qt::ChartView* rPyramid_ = nullptr;
  plat::qt::PyramidFormHost* pyramidHost_ = nullptr;
  QLabel* desLab_ = nullptr;
  QPushButton* closeBtn_ = nullptr;
  QPushButton* configBtn_ = nullptr;
  QPushButton* nextYrPBtn_ = nullptr;
  QPushButton* prevYrPBtn_ = nullptr;
  QPushButton* firstYrPBtn_ = nullptr;
  QPushButton* lastYrPBtn_ = nullptr;

  std::unique_ptr<GB_TADVGrid> qmTabSheet_;
  std::unique_ptr<TStdchart> stdChart_;
  std::unique_ptr<TStdPyrChart> pyramid_;
  std::unique_ptr<QM_TDisplay> display_;
  std::unique_ptr<plat::qt::DisplayTableMenuClient> sheetMenu_;
  plat::qt::TGBDsPopUpMenu* gbDsPopUpMenu_ = nullptr;
  std::string caption_;
};
