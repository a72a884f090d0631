#pragma once
// The options dialog (Options > Environment): language, reprojection question, sample projections,
// child-survival editing mode, display font, colour style (applied while the dialog is open, undone by
// Cancel), how long hints stay, and the start page. OK stores the settings; the main window then reloads
// the texts and rebuilds its menus.

#include <QDialog>

#include "shell/core/options.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QFontComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QSlider;

class TOptionsForm : public QDialog {
  Q_OBJECT
public:
  explicit TOptionsForm(QWidget* owner);

  TOptionsState& State() { return state_; }
  void accept() override;
  void reject() override;

  QGroupBox* LangRadioGroup = nullptr;
  QButtonGroup* LangButtons = nullptr;  // ids 0..6: the language items
  QCheckBox* ReprojCheckBox = nullptr;
  QCheckBox* EnabSampFilesCB = nullptr;
  QCheckBox* EnabZuRNEditModeSelCB = nullptr;
  QFontComboBox* FontSelector = nullptr;
  QComboBox* ColorCB = nullptr;
  QCheckBox* ThreeDCB = nullptr;
  QSlider* hintTrackBar = nullptr;
  QLabel* HintValueLab = nullptr;  // what the track's position means
  QCheckBox* StartupCb = nullptr;
  QPushButton* OkBtn = nullptr;
  QPushButton* CancelBtn = nullptr;

protected:
  void closeEvent(QCloseEvent* event) override;

private:
  void ColorCBChange();
  void ShowHintValue();

  TOptionsState state_;
  QString shownFont_;  // what the font selector showed when the dialog opened
  bool closeBox_ = false;
};
