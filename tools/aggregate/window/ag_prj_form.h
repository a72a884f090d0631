#pragma once
// TAgPrjForm: the aggregate tool's window: a list of projection files (added, removed, read from and saved
// to a ".LST" file) and Process, which adds them into one projection saved under a new name. The run
// lives in tools/aggregate (ag_aggregate.h); each Process makes a fresh run.

#include <QDialog>
#include <string>
#include <vector>

class QListWidget;
class QPushButton;

class TAgPrjForm : public QDialog {
  Q_OBJECT
public:
  explicit TAgPrjForm(QWidget* parent = nullptr);

  std::vector<std::string> List() const;
  void SetList(const std::vector<std::string>& list);

  // The buttons' work, callable by tests.
  void AddBtnClick();
  void RemoveBtnClick();
  void OpenListFile();
  void SaveListFile();
  // True when the aggregate was saved.
  bool ProcessBtnClick();

  QListWidget* FNListBox = nullptr;
  QPushButton* ProcessBtn = nullptr;
};

// Opens the window modally (the main window's tool hook).
void ShowAgPrjForm(QWidget* owner);
