#pragma once
// The display window of a child-survival display: one indicator as a chart of every projection, a table,
// a pie or a 3-D graph of one projection (with the projection list, and the pie's year buttons), or the
// ranking of interventions by the reduction of mortality. It lives as a page of the main window's pager
// (or floats through its pop-up menu) and answers the main window's Print, Copy and Copy all. What it
// shows is drawn by CS_TDisplay into the chart, pie, 3-D and table models the window shows; the
// configuration dialog it was made with is its own from then on.
//
// The quick-entry editor embeds one in quick-entry mode (Easy): no pop-up menu, no Close or Configure
// buttons. It docks the window into a tab widget of its own (addTab), refills the projection lists after
// it opened its comparison projection (SetProjCB here and SetupProjCB of the dialog), changes the
// indicator through the dialog's SetIndicator, draws with DisplayIndicator after each calculation, and
// runs ConfigBtnClick for its own Configure button. The window's caption follows what it draws, in its
// tab too.

#include <QWidget>
#include <memory>

#include "framework/gb_types.h"
#include "grid/adv_grid.h"
#include "grid/sheet_form.h"
#include "modules/childsurvival/displays/core/cs_display.h"
#include "ui/display_page.h"

class QComboBox;
class QLabel;
class QPushButton;
class QStackedWidget;
class TCSCNForm;

namespace plat::qt {
class ChartView;
class DisplayTableMenuClient;
class GridView;
class TGBDsPopUpMenu;
}  // namespace plat::qt

class TCSDispFm : public QWidget, public GB_IDisplayPage, public plat::qt::DisplaySheetForm {
  Q_OBJECT
public:
  // Takes the configuration dialog (it becomes the window's) and draws its indicator.
  TCSDispFm(QWidget* AOwner, bool Easy, TCSCNForm* ConfigFm);
  ~TCSDispFm() override;

  // The projection list refilled from the open projections.
  void SetProjCB();
  // Draws the view the configuration dialog's options ask for.
  void DisplayIndicator();
  // Shows the configuration dialog again; on OK the indicator is drawn anew, on Cancel the dialog keeps
  // the choices it was shown with.
  void ConfigBtnClick();
  void NextBtnClick();
  void PrevBtnClick();
  void ProjCBChange(int index);

  void Print() override;
  void Copy() override;
  void CopyAll() override;
  QString PageCaption() const override;
  std::string SheetFormCaption() const override;
  std::vector<GB_TPopupItem> FormPopupItems() const override;
  // The notes under the display (the table's own, then the page's), printed with it.
  std::vector<std::string> SheetFormNotes() const override;
  // The projections the page shows head its printout.
  std::vector<int> SheetFormProjections() const override { return plat::qt::DisplayPageProjections(this); }
  void LanguageChanged() override;
  void DrawAgain() override { DisplayIndicator(); }
  int DisplayModule() const override { return GB_ModChildSurvival; }
  std::vector<int> ShownProjections() const override { return display_->ShownProjections(); }
  bool ForgetProjection(int p) override { return display_->ForgetProjection(p); }

  TCSCNForm* CSCNForm() const { return csCNForm_; }
  const CS_TDisplay& Display() const { return *display_; }
  CS_TDisplay& Display() { return *display_; }
  plat::qt::ChartView* Chartw() const { return chartw_; }
  plat::qt::ChartView* Chartx() const { return chartx_; }
  plat::qt::ChartView* Pe3do1() const { return pe3do1_; }
  plat::qt::GridView* TabSheet() const { return tabSheet_; }
  QLabel* NoDataLab() const { return noDataLab_; }
  QLabel* RedMortIntervLab() const { return redMortIntervLab_; }
  QLabel* NoteLbl() const { return noteLbl_; }
  QWidget* BottomPanel() const { return bottomPanel_; }
  QWidget* PiePanel() const { return piePanel_; }
  QWidget* ExpertPanel() const { return expertPanel_; }
  QComboBox* ProjCB() const { return projCB_; }
  QPushButton* PrevBtn() const { return prevBtn_; }
  QPushButton* NextBtn() const { return nextBtn_; }
  QPushButton* ConfigBtn() const { return configBtn_; }
  QPushButton* CloseBtn() const { return closeBtn_; }
  bool HasPopupMenu() const { return gbDsPopUpMenu_ != nullptr; }

protected:
  void resizeEvent(QResizeEvent* event) override;

private:
  // The widgets as the display's controls say, the caption and the labels.
  void ShowView();
  void PlaceTable();
  void SetCaption(const std::string& caption);

  TCSCNForm* csCNForm_;
  QStackedWidget* views_ = nullptr;
  plat::qt::ChartView* chartw_ = nullptr;
  QWidget* tablePage_ = nullptr;
  plat::qt::GridView* tabSheet_ = nullptr;
  QLabel* redMortIntervLab_ = nullptr;
  QWidget* piePage_ = nullptr;
  plat::qt::ChartView* chartx_ = nullptr;
  QLabel* noDataLab_ = nullptr;
  plat::qt::ChartView* pe3do1_ = nullptr;
  QWidget* bottomPanel_ = nullptr;
  QWidget* notePanel_ = nullptr;
  QLabel* noteLbl_ = nullptr;
  QWidget* piePanel_ = nullptr;
  QLabel* projLab_ = nullptr;
  QComboBox* projCB_ = nullptr;
  QPushButton* prevBtn_ = nullptr;
  QPushButton* nextBtn_ = nullptr;
  QWidget* expertPanel_ = nullptr;
  QPushButton* configBtn_ = nullptr;
  QPushButton* closeBtn_ = nullptr;

  std::unique_ptr<GB_TADVGrid> csTabSheet_;
  std::unique_ptr<CS_TDisplay> display_;
  std::unique_ptr<plat::qt::DisplayTableMenuClient> sheetMenu_;
  plat::qt::TGBDsPopUpMenu* gbDsPopUpMenu_ = nullptr;
  std::string caption_;
};
