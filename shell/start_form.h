#pragma once
// The start page shown on the main window's first activation: New Projection, Open Existing Projection,
// the recent projections, and a box that turns the page off for the next starts. It runs the main
// window's projection commands and closes itself once a projection is open.

#include <QDialog>
#include <functional>

class QCheckBox;
class QLabel;
class QPushButton;
class TProjectionCommands;
class TSelectionList;

class TGBStartForm : public QDialog {
  Q_OBJECT
public:
  // SetMenus: the main window's menu refresh.
  TGBStartForm(QWidget* owner, TProjectionCommands& commands, std::function<void()> SetMenus);

  void NewProjectionClick();
  void OpenProjectionClick();
  // Opens the recent projection of the list's active row.
  void SelBtnClick();
  void done(int result) override;

  QLabel* GradientLabel1 = nullptr;
  QLabel* GradientLabel2 = nullptr;
  QPushButton* AdvGlowButton1 = nullptr;  // new projection
  QPushButton* AdvGlowButton2 = nullptr;  // open projection
  TSelectionList* SelSheet = nullptr;
  QPushButton* SelBtn = nullptr;
  QPushButton* CloseBtn = nullptr;
  QCheckBox* StartupCB = nullptr;

private:
  void CloseWhenOpen();
  // The recent projections as the list now holds them.
  void FillRecentRows();

  TProjectionCommands& commands_;
  std::function<void()> setMenus_;
};
