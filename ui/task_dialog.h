#pragma once
// The program-wide task dialog over QMessageBox: the custom buttons of the request answer their own
// results (100, 101, 102), an optional verification check box, the icon of the request's kind.

#include <QMessageBox>
#include <QPointer>
#include <vector>

#include "framework/presenters.h"

class QAbstractButton;
class QCheckBox;

namespace plat::qt {

class TaskDialog {
public:
  // `owner` is the window the dialog is modal to and centred on (none: the application).
  TaskDialog(const GB_TTaskDialogRequest& request, QWidget* owner);
  TaskDialog(const TaskDialog&) = delete;
  TaskDialog& operator=(const TaskDialog&) = delete;

  // Shows the dialog modally and answers the button's result (GB_DialogClosed when it was closed
  // otherwise) and the state of the verification box.
  GB_TTaskDialogAnswer Exec();

  QMessageBox& Box() { return box_; }
  // The button of the request's i-th entry.
  QAbstractButton* Button(size_t i) const { return buttons_.at(i); }
  QCheckBox* VerificationBox() const { return check_; }

private:
  GB_TTaskDialogAnswer Answer() const;

  QMessageBox box_;
  std::vector<QAbstractButton*> buttons_;
  std::vector<int> results_;
  QCheckBox* check_ = nullptr;
};

QMessageBox::Icon IconOf(GB_TDialogIcon icon);

}  // namespace plat::qt
