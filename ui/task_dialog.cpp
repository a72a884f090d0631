#include "ui/task_dialog.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QPushButton>

#include "ui/qt_text.h"

namespace plat::qt {

QMessageBox::Icon IconOf(GB_TDialogIcon icon) {
  switch (icon) {
    case GB_TDialogIcon::Question:
      return QMessageBox::Question;
    case GB_TDialogIcon::Information:
      return QMessageBox::Information;
    case GB_TDialogIcon::Error:
      return QMessageBox::Critical;
    case GB_TDialogIcon::Warning:
      break;
  }
  return QMessageBox::Warning;
}

TaskDialog::TaskDialog(const GB_TTaskDialogRequest& request, QWidget* owner) : box_(owner) {
  box_.setWindowModality(owner ? Qt::WindowModal : Qt::ApplicationModal);
  box_.setWindowTitle(ToQString(request.Caption));
  box_.setText(ToQString(request.Text));
  box_.setIcon(IconOf(request.Icon));
  // Action role for every button keeps them in the order given.
  for (const GB_TTaskButton& b : request.Buttons) {
    QPushButton* button = box_.addButton(ToQString(b.Text), QMessageBox::ActionRole);
    buttons_.push_back(button);
    results_.push_back(b.Result);
    if (b.Result == request.DefaultResult) box_.setDefaultButton(button);
  }
  // Escape presses the only button of a one-button dialog and the last one of a three-button dialog
  // (cancel in every use); a two-button question must be answered.
  if (buttons_.size() == 1 || buttons_.size() == 3) box_.setEscapeButton(buttons_.back());
  if (request.HasVerification) {
    check_ = new QCheckBox(ToQString(request.VerifyText));
    box_.setCheckBox(check_);
  }
}

GB_TTaskDialogAnswer TaskDialog::Exec() {
  box_.exec();
  return Answer();
}

GB_TTaskDialogAnswer TaskDialog::Answer() const {
  GB_TTaskDialogAnswer answer;
  answer.Result = GB_DialogClosed;
  const QAbstractButton* clicked = box_.clickedButton();
  for (size_t i = 0; i < buttons_.size(); ++i)
    if (buttons_[i] == clicked) answer.Result = results_[i];
  answer.Verified = check_ && check_->isChecked();
  return answer;
}

}  // namespace plat::qt
