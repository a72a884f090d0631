#pragma once
// THZControlFm: the scheduler's window: time of day, frequency, day of the week or of the month, the regions
// input file, the uncertainty re-run box, the log of the batches run since it opened, Run and Cancel, and
// the 60-second timer of an armed schedule. The rules and the batch are THZControl (tools/scheduler); this
// form only shows them.

#include <QDialog>
#include <memory>

#include "tools/scheduler/hz_control.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTimer;

class THZControlFm : public QDialog {
  Q_OBJECT
public:
  explicit THZControlFm(QWidget* parent = nullptr);
  ~THZControlFm() override;

  THZControl& Control() { return control_; }

  // The events, callable by tests.
  void RegInputFileNameLblClick();
  void RunHalvSchedBtnClick();
  void CancelBtnClick();
  void Timer1Timer();

  QComboBox* TimeOfDayCB = nullptr;
  QComboBox* FrequencyCB = nullptr;
  QComboBox* DayOfWeekCB = nullptr;
  QComboBox* DayInMonthCB = nullptr;
  QLabel* TimeOfDayLbl = nullptr;
  QLabel* FrequencyLbl = nullptr;
  QLabel* DayOfWeekLbl = nullptr;
  QLabel* DayInMonthLbl = nullptr;
  QPushButton* RegInputFileNameLbl = nullptr;
  QCheckBox* RunUACB = nullptr;
  QPlainTextEdit* LogDisplay = nullptr;
  QPushButton* RunHalvSchedBtn = nullptr;
  QPushButton* CancelBtn = nullptr;
  QLabel* HalvSchedStatusLbl = nullptr;
  QTimer* Timer1 = nullptr;

protected:
  void reject() override;

private:
  void ShowState();
  void ListEdited(QComboBox* box);
  THZControl control_;
  std::unique_ptr<THZBatchTools> tools_;
  bool showing_ = false;
};

// Opens the scheduler window modally (the main window's tool hook).
void ShowHZControlFm(QWidget* owner);
