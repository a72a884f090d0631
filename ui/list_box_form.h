#pragma once
// TGBListBoxForm: the list-editing dialog over GB_TListBoxModel (grid/list_box_model.h): a list of named
// items with Add, Edit and Delete (buttons, a pop-up menu, double click to rename), OK and
// Cancel. TGBEdSubjEditForm: the one-line entry that adds or renames an item. The caller builds the model,
// shows the dialog and, after OK, applies the model's records.

#include <QDialog>
#include <functional>
#include <string>

#include "grid/list_box_model.h"
#include "ui/form_state.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;

namespace plat::qt {

class TGBEdSubjEditForm : public QDialog {
  Q_OBJECT
public:
  explicit TGBEdSubjEditForm(QWidget* owner = nullptr);
  void SetEditSubjectType(const std::string& label);
  void SetEditSubjectText(const std::string& text);
  // The entry as it stood when the dialog closed, whatever closed it.
  std::string GetEditSubjectText() const { return editSubjectText_; }
  void done(int r) override;

  QLabel* SubjectLab = nullptr;
  QLineEdit* SubjectEdit = nullptr;
  QPushButton* OkBtn = nullptr;
  QPushButton* CancelBtn = nullptr;

private:
  std::string editSubjectText_;
};

class TGBListBoxForm : public QDialog {
  Q_OBJECT
public:
  TGBListBoxForm(QWidget* owner, GB_TListBoxModel& model);

  // Asks for an item's name (label, text in and out); true on OK. The subject dialog unless a test sets it.
  std::function<bool(const std::string& label, std::string& text)> AskSubject;

  void AddBtnClick();
  void EditBtnClick();
  void DeleteBtnClick();
  // Cancel (and the close box) asks first when the list was changed.
  void done(int r) override;

  QListWidget* ListBox = nullptr;
  QLabel* NoteLab = nullptr;
  QPushButton* AddBtn = nullptr;
  QPushButton* EditBtn = nullptr;
  QPushButton* DeleteBtn = nullptr;
  QPushButton* OkBtn = nullptr;
  QPushButton* CancelBtn = nullptr;
  QMenu* ListBoxPopupMenu = nullptr;

private:
  void Refill(int current);
  GB_TListBoxModel& model_;
  FormChanges changes_;
  int askingText_ = 3191;  // what the subject dialog is asked for: add (3191) or edit (3192) an item
};

// Shows the list dialog for `model` over `owner`; true when the user pressed OK.
bool ShowListBoxForm(QWidget* owner, GB_TListBoxModel& model);

}  // namespace plat::qt
