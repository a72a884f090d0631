#pragma once
// TQMEditForm: the demography's Edit launcher for one projection (Edit > Demography, module code 4): a
// button for the projection parameters and one for the demographic inputs. When either editor ends with OK
// the demography data are marked changed, the other modules told and the results marked invalid.

#include <QDialog>

class QPushButton;

class TQMEditForm : public QDialog {
  Q_OBJECT
public:
  explicit TQMEditForm(QWidget* Owner = nullptr);

  int FProj = 0;
  QPushButton* PrmBTN = nullptr;
  QPushButton* DemBtn = nullptr;
  QPushButton* CloseBtn = nullptr;

  void PrmBTNClick();
  void DemBtnClick();

protected:
  void showEvent(QShowEvent* event) override;
};

// Installs the launcher as the demography module's Edit hook (at start-up): code 4 shows it modally for
// the message's projection, over the active window.
void InstallQMEditors();
