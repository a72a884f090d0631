#pragma once
// The projection manager: creates a projection (File > New) or changes an open one (Edit > Projection):
// title, projection file, the shared years, the active modules, a simplified projection for a country or a
// projection from a downloaded trend file. The form only shows the state of TPrjMngState and hands it the
// user's actions; on OK it closes only when every check passed and the projection was built. Cancel on an
// open projection asks first when something was changed.

#include <QDialog>
#include <map>

#include "shell/core/projection_manager.h"
#include "ui/form_state.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

class TPrjMngForm : public QDialog {
  Q_OBJECT
public:
  // proj: 0 = a new projection, else the open projection to change.
  TPrjMngForm(QWidget* owner, int proj);

  TPrjMngState& State() { return state_; }
  // Shows the state in the controls.
  void Refresh();
  void done(int result) override;

  QLineEdit* PrjNameEd = nullptr;
  QLineEdit* FirstYrEd = nullptr;
  QLineEdit* FinalYrEd = nullptr;
  QPushButton* PrjBtn = nullptr;
  QLineEdit* PrjFLab = nullptr;
  QGroupBox* ModuleGroupBox = nullptr;
  std::map<int, QCheckBox*> Checkbox;  // by module id
  QCheckBox* TrendFilesCB = nullptr;
  QPushButton* TarnquilBtn = nullptr;
  QLineEdit* WZCountryNameLab = nullptr;
  QPushButton* OkBtn = nullptr;
  QPushButton* CancelBtn = nullptr;

private:
  TPrjMngState state_;
  plat::qt::FormChanges changes_;  // an open projection's: Cancel asks only after a change
};
