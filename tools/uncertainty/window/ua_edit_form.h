#pragma once
// TUAeditmnfm: the uncertainty analysis window: the parameter sheet, the curve file, the iteration count,
// Process (with Cancel during a run), Display, Export, OK (writes the ".UA") and Cancel. The analysis
// itself is TUASession (tools/uncertainty); this form only shows it. Display opens TUADispFm
// (ua_disp_form.h).

#include <QDialog>
#include <functional>
#include <memory>

#include "grid/sheet_form.h"
#include "tools/uncertainty/ua_session.h"
#include "ui/form_state.h"

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class UA_TInput2Sheet;
namespace plat::qt {
class ChartView;
class GridView;
}  // namespace plat::qt

class TUAeditmnfm : public QDialog, public GB_ISheetForm {
  Q_OBJECT
public:
  explicit TUAeditmnfm(QWidget* parent = nullptr);
  ~TUAeditmnfm() override;

  std::string SheetFormCaption() const override;
  // False when the analysis could not open (the message has been shown): the window is not shown.
  bool Opened() const { return opened_; }

  // The buttons' work, callable by tests, the extract tool and the scheduler.
  void SelectHQNFileBtnClick();
  // Opens the incidence curve fit; the curve file it writes on OK becomes the run's curve file.
  void GenerateHQNBtnClick();
  bool ProcessBtnClick();
  void DisplayBtnClick();
  void ExportBtnClick();
  void OkBtnClick();
  void CancelBtnClick();
  void SetupButtons();

  TUASession& Session() { return session_; }
  UA_TInput2Sheet& Sheet() { return *UA_Input2Sheet; }

  QLineEdit* HQNLab = nullptr;
  QLineEdit* IterEdit = nullptr;
  QProgressBar* ProgressBar1 = nullptr;
  QLabel* IterLab = nullptr;
  QLabel* TotalRuntime = nullptr;
  QPushButton* SelectHQNFileBtn = nullptr;
  QPushButton* GenerateHQNBtn = nullptr;
  QPushButton* ProcessBtn = nullptr;
  QPushButton* DisplayBtn = nullptr;
  QPushButton* ExportBtn = nullptr;
  QPushButton* OkBtn = nullptr;
  QPushButton* CancelBtn = nullptr;
  plat::qt::GridView* Input2Sheet = nullptr;

protected:
  // During a run: stops the run. Otherwise, after a change of the inputs or a completed run (kept only by
  // OK), asks first.
  void reject() override;

private:
  TUASession session_;
  std::unique_ptr<UA_TInput2Sheet> UA_Input2Sheet;
  bool opened_ = false;
  bool firstTime_ = true;
  bool iterationValid_ = true;
  bool processed_ = false;         // a run completed since the window opened
  plat::qt::FormChanges changes_;  // the parameters, the count and the curve file as the window opened
};

// Opens the analysis window modally (the main window's tool hook).
void ShowUAeditmnfm(QWidget* owner);
