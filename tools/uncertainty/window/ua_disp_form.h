#pragma once
// The uncertainty results display: the configuration dialog TUACNForm (indicator, chart kind or table,
// interval, final year, scaling, data table, confidence interval and Sort) and the modal display window
// TUADispFm, which shows the chart or table on the shared chart/table page (its Print, Copy and Copy all,
// and its chart's and table's pop-up menus) with the year box of the table of one year. Thin: the models of
// ua_display_config.h and ua_display.h decide what they show.

#include <QDialog>
#include <functional>
#include <memory>

#include "modules/demography/displays/qm_cn_form.h"
#include "tools/uncertainty/ua_display.h"
#include "tools/uncertainty/ua_display_config.h"
#include "ui/chart_table_page.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

class TUACNForm : public QDialog {
  Q_OBJECT
public:
  explicit TUACNForm(QWidget* Owner = nullptr);

  UA_TDisplayConfig& Config() { return config_; }

  QButtonGroup* CtypeRadioGroup() const { return chartTypes_.group; }
  QButtonGroup* IntervalRadioGroup() const { return intervals_.group; }
  QComboBox* FYComboBox = nullptr;
  QCheckBox* ScaleTabCheckBox = nullptr;
  QCheckBox* ChartTableCheckBox = nullptr;
  QListWidget* SelListBox = nullptr;
  QLineEdit* ConfEdit = nullptr;
  QPushButton* OkBtn = nullptr;
  QPushButton* CancelBtn = nullptr;
  QPushButton* SortBtn = nullptr;

  // Chooses indicator item `item` (0 = id 1) as a click in the list does.
  void SelectIndicator(int item);
  void SortBtnClick();
  // OK: the dialog closes only when the configuration accepts the choices.
  void accept() override;

private:
  void ShowState();
  void ReadWidgets();

  UA_TDisplayConfig config_;
  QM_TRadioGroup chartTypes_, intervals_;
  bool showing_ = false;  // the dialog sets its widgets: their signals are not the user's
};

// The page inside the display window: the chart and the table with the Configure and Close buttons.
class TUADispPage : public plat::qt::ChartTablePage {
  Q_OBJECT
public:
  explicit TUADispPage(QWidget* parent);
  void Print() override;
  void Copy() override;
  void CopyAll() override;
  void ConfigBtnClick() override;
  // The analysis is of the table's own projection, whatever else is open.
  std::vector<int> SheetFormProjections() const override { return {}; }

protected:
  void Redraw() override { ShowDrawn(); }

public:
  UA_TDisplay& Display() { return *display_; }
  GB_TADVGrid& UATabSheet() { return Table(); }
  std::function<void()> OnConfigure;
  // Shows the view the display drew, under its caption.
  void ShowDrawn();

private:
  std::unique_ptr<UA_TDisplay> display_;
  GB_TPopupMenu chartItems_;
};

class TUADispFm : public QDialog {
  Q_OBJECT
public:
  explicit TUADispFm(QWidget* parent = nullptr);
  ~TUADispFm() override;

  // The first configuration was cancelled: the window is not to be shown.
  bool ConfigCancel() const { return configCancel_; }
  // Shows the configuration dialog again and, on OK, draws anew.
  void ConfigBtnClick();
  void YearCBChange();

  TUACNForm* UaCNForm() const { return uaCNForm_; }
  TUADispPage* Page() const { return page_; }
  QComboBox* YearCB = nullptr;

private:
  bool Configure();
  void ShowIndicator();

  TUADispPage* page_ = nullptr;
  TUACNForm* uaCNForm_ = nullptr;
  bool configCancel_ = false;
};
