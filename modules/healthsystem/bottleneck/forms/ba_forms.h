#pragma once
// Bottleneck analysis's Qt forms, thin over the sheets and models of ..:
// - TBAEdBottAnalForm: the editor (Edit > Bottleneck analysis, the program-areas hub): baseline coverage,
//   delivery-channel level shares and the national targets of each channel, with its bar chart;
// - TBAEdBottStratForm: the strategy text and costing area of one bottleneck line;
// - TBAEdTracerIntSelForm: the choice of a channel's tracer intervention;
// - BA_TDsMenuObject, TBACnForm, TBADispFm: the Display submenu (a submenu per delivery-channel level,
//   then the total coverage frontiers), the chart-type choice and the display page, a page of the main
//   window's pager.

#include <QDialog>
#include <QMenu>
#include <QPointer>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/gb_types.h"
#include "grid/chart_graph3d.h"
#include "grid/sheet_form.h"
#include "modules/healthsystem/bottleneck/ba_display.h"
#include "modules/healthsystem/bottleneck/ba_editor_model.h"
#include "modules/healthsystem/bottleneck/ba_module.h"
#include "ui/chart_table_page.h"
#include "ui/form_state.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTabBar;
class QWidget;

namespace plat::qt {
class ChartView;
class GridView;
class PageControl;
}  // namespace plat::qt

class TBAEdBottAnalForm : public QDialog, public GB_ISheetForm {
  Q_OBJECT
public:
  TBAEdBottAnalForm(QWidget* owner, int p);
  ~TBAEdBottAnalForm() override;
  std::string SheetFormCaption() const override;

  TBAEditorModel& Model() { return *model_; }
  plat::qt::PageControl* BAPageControl = nullptr;
  plat::qt::GridView* ConfigSheet = nullptr;
  plat::qt::GridView* DelivChanCoverageSheet = nullptr;
  plat::qt::GridView* NationalTargSheet = nullptr;
  QButtonGroup* NationalTargRadGrp = nullptr;
  QLabel* DelivChanLab = nullptr;
  QTabBar* DelivChanLevelTabSet = nullptr;
  QComboBox* DelivChanComboBox = nullptr;
  QPushButton* ChangeTracerIntBtn = nullptr;
  QPushButton* OkBtn = nullptr;
  QPushButton* CancelBtn = nullptr;
  QCheckBox* DispGraphCheckBox = nullptr;
  QPushButton* SetValuesToImpactModBtn = nullptr;
  plat::qt::ChartView* graph = nullptr;

  // The form's actions, as its controls call them.
  void DelivChanLevelTabSetChange(int tab);
  void DelivChanComboBoxChange(int index);
  void NationalTargSheetDblClickCell(int row, int col);
  void ChangeTracerIntBtnClick();
  void SetValuesToImpactModBtnClick();
  void LayOutPages();

  // The strategy and tracer forms as the editor opens them (tests replace them): each answers whether it
  // closed with OK and what was chosen.
  static std::function<bool(QWidget* owner, const BA_TStrategyRequest& request, int p, int channel,
                            std::string& text, int& area)>&
  StrategyDialog();
  static std::function<bool(QWidget* owner, int p, int channel, int tracer, int& chosen)>& TracerDialog();

protected:
  void done(int r) override;

private:
  plat::qt::FormChanges changes_;  // Cancel asks only after a change
  std::string nationalTaken_;      // the national targets' entries when the editor opened
  void FillChannelCombo();
  std::unique_ptr<TBAEditorModel> model_;
  QWidget* channelBar_ = nullptr;
  bool manualTabIndexChange_ = false;
  bool fillingCombo_ = false;
};

// Shows the editor of projection p modally; true when it closed with OK.
bool ShowBAEdBottAnalForm(int p);

class TBAEdBottStratForm : public QDialog {
  Q_OBJECT
public:
  TBAEdBottStratForm(QWidget* owner, int p, int channel, int indicator, int line, int generalArea,
                     const std::string& text);
  // The memo's lines joined with CR LF, cut to 255 characters.
  std::string GetMemoText() const;
  int GeneralArea() const;

  QLabel* StratOvercBottLab = nullptr;
  QPlainTextEdit* StratOvercBottMemo = nullptr;
  QButtonGroup* ModProgCostAreaRadGroup = nullptr;
  QPushButton* OkBtn = nullptr;
  QPushButton* CancelBtn = nullptr;
};

class TBAEdTracerIntSelForm : public QDialog {
  Q_OBJECT
public:
  TBAEdTracerIntSelForm(QWidget* owner, int p, int tracer, int channel);
  int GetSelectedTracerID() const;
  bool Empty() const { return choices_.slotIDs.empty(); }

  QListWidget* tracerListBox = nullptr;
  QPushButton* OkBtn = nullptr;
  QPushButton* CancelBtn = nullptr;

private:
  BA_TTracerChoices choices_;
};

// ---------------------------------------------------------------------------------------------------------
// Displays

// Opens display id as its menu item does.
void BAOpenDisplay(int id);
// How a display item opens its display (BAOpenDisplay unless a test replaces it).
std::function<void(int id)>& BADisplayOpener();

class BA_TDsMenuObject : public QObject, public BA_IDisplayMenu {
  Q_OBJECT
public:
  explicit BA_TDsMenuObject(QMenu* DisplayMenu);
  ~BA_TDsMenuObject() override;
  void SetMenuNames() override;

private:
  QPointer<QMenu> menu_;
  std::vector<QMenu*> levels_;
  QAction* separator_ = nullptr;
  QAction* total_ = nullptr;
};

// Installs the editor and the display menu as the module's hooks.
void InstallBAForms();

class TBACnForm : public QDialog {
  Q_OBJECT
public:
  TBACnForm(int indID, QWidget* owner = nullptr);
  TBACnModel& Config() { return config_; }
  QButtonGroup* ChartTypeRadGrp() const { return group_; }
  QPushButton* OkBtn = nullptr;
  QPushButton* CancelBtn = nullptr;
  // The display's Configure button: the options adjusted, the form shown again.
  int Reconfigure();
  void accept() override;

private:
  void ShowItems();
  TBACnModel config_;
  QButtonGroup* group_ = nullptr;
  QWidget* box_ = nullptr;
};

class TBADispFm : public plat::qt::ChartTablePage {
  Q_OBJECT
public:
  // Takes the accepted configuration form (it becomes the page's) and draws the display.
  explicit TBADispFm(TBACnForm* BACnForm, QWidget* parent = nullptr);
  ~TBADispFm() override;

  void Print() override;
  void Copy() override;
  void CopyAll() override;
  void ConfigBtnClick() override;
  int DisplayModule() const override { return GB_ModBottleneck; }

protected:
  void Redraw() override { Draw(); }

public:
  TBACnForm* ConfigForm() const { return cnForm_; }
  const GB_TADVGrid& BASheet() const { return Table(); }
  bool ShowsTable() const { return table_; }

private:
  void Draw();
  TBACnForm* cnForm_;
  std::unique_ptr<TStd3DGraph> std3DGraph_;
  bool table_ = false;
};
