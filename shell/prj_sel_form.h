#pragma once
// The projection selection dialog: the open projections (file name and title) and, when asked, a last
// row for all projections. Commands that need a projection show it through SelectProjection when more
// than one is open; display menus create it themselves with a caption of their own. The creator sets
// FAllPrj and CustomCaption, shows it modally and, after OK, reads fProj: a projection 1..n, or n + 1 for
// all projections.

#include <QDialog>
#include <string>

#include "framework/presenters.h"

class QLabel;
class QPushButton;
class TSelectionList;

class TPrjSelForm : public QDialog {
  Q_OBJECT
public:
  explicit TPrjSelForm(QWidget* owner = nullptr);

  int fProj = 0;
  bool FAllPrj = false;
  std::string CustomCaption;  // empty: the standard caption

  // Fills the dialog from the fields and the open projections; showing it does this once.
  void Prepare();
  void done(int result) override;

  TSelectionList* Selsheet = nullptr;
  QLabel* Label1 = nullptr;
  QPushButton* SelectBtn = nullptr;
  QPushButton* CancelBtn = nullptr;

protected:
  void showEvent(QShowEvent* event) override;

private:
  bool prepared_ = false;
};

// The projection chooser that SelectProjection shows: this dialog, owned by Owner.
bool ChooseProjectionWithForm(const GB_TProjectionChoiceRequest& request, QWidget* owner, int& row);
