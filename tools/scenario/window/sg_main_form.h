#pragma once
// TSGMainFm: the scenario generator's window. The user names the scenario, chooses the projection files,
// and either enters targets with a base and a target year in the input sheet or names a CSV file; the
// inputs can be saved to and opened from a ".SG" file, and Process writes the scenario into the
// projections. The rules live in tools/scenario (sg_form_logic.h); this form only shows them.

#include <QDialog>
#include <memory>

#include "grid/sheet_form.h"
#include "tools/scenario/sg_form_logic.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class SG_TInputSheet;
namespace plat::qt {
class GridView;
}

class TSGMainFm : public QDialog, public GB_ISheetForm {
  Q_OBJECT
public:
  explicit TSGMainFm(QWidget* parent = nullptr);
  ~TSGMainFm() override;

  std::string SheetFormCaption() const override;

  // The texts the window holds now.
  TSGFormState State() const;

  // The buttons' work, callable by tests.
  void AddPrjBtnClick();
  void RmvPrjBtnClick();
  void ReadCSVBtnClick();
  void EnterDataBtnClick();
  void SaveBtnClick();
  void OpenBtnClick();
  void ProcessBtnClick();
  void UpdateControls();

  QLineEdit* SNEdit = nullptr;
  QLineEdit* BYEdit = nullptr;
  QLineEdit* TYEdit = nullptr;
  QListWidget* FnListBox = nullptr;
  QLabel* CSVFileLbl = nullptr;
  QPushButton* ProcessBtn = nullptr;
  plat::qt::GridView* InputSheet = nullptr;
  SG_TInputSheet& Sheet() { return *SG_InputSheet; }

private:
  void ShowState(const TSGFormState& s);
  QLabel* BaseYrLbl = nullptr;
  QLabel* TargetYrLbl = nullptr;
  QLabel* SelProjLbl = nullptr;
  QPushButton* AddPrjBtn = nullptr;
  QPushButton* RmvPrjBtn = nullptr;
  std::unique_ptr<SG_TInputSheet> SG_InputSheet;
  std::string SGFileName;
};

// Opens the window modally (the main window's tool hook).
void ShowSGMainForm(QWidget* owner);
