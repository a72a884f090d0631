#pragma once
// Help > Update Program: the update dialog, one step per press of its button (TUpdateDialogState); and
// Help > Download Help Files with its small choice of help sets.

#include <QDialog>

#include "shell/core/program_update.h"

class QLabel;
class QListWidget;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

class TUpdateForm : public QDialog {
  Q_OBJECT
public:
  TUpdateForm(QWidget* owner, GB_IUpdateService& service);

  TUpdateDialogState& State() { return state_; }
  void ControlButtonClick();
  // Shows the state in the controls.
  void Refresh();

  QLabel* Image1 = nullptr;
  QLabel* Label1 = nullptr;
  QLabel* Fprog = nullptr;
  QLabel* FileLabel = nullptr;
  QPushButton* ControlButton = nullptr;
  QPlainTextEdit* WhatsNewMemo = nullptr;
  QListWidget* CheckListBox1 = nullptr;
  QProgressBar* FileProgress = nullptr;

private:
  TUpdateDialogState state_;
};

// The choice of help sets to download: every one listed checked; false when cancelled.
class TUHelpFilesfm : public QDialog {
  Q_OBJECT
public:
  TUHelpFilesfm(QWidget* owner, const std::vector<std::string>& descriptions);
  std::vector<bool> Checked() const;

  QLabel* Label1 = nullptr;
  QListWidget* CheckListBox1 = nullptr;
  QPushButton* Button1 = nullptr;
  QPushButton* Button2 = nullptr;
};

// Help > Update Program and Help > Download Help Files.
void ShowUpdateForm(QWidget* owner);
void RunDownloadHelpFiles(QWidget* owner);
