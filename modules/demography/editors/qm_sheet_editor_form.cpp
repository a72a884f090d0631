/*
 * Passes the user's actions to the sheet editor and then shows the editor's state again through
 * the derived form's Refresh(). Act() is the common path for buttons and completed page changes:
 * run the action under the guard, refresh, then focus the sheet that failed, if there is one.
 * Leaving a page or pressing OK first commits the cell being typed in, so the editor judges
 * current values. The map from grid to view, filled as the derived form builds its pages, serves
 * both the commit and the focus.
 */
#include "modules/demography/editors/qm_sheet_editor_form.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <memory>

#include "framework/language.h"
#include "grid/adv_grid.h"
#include "modules/demography/sheets/qm_sheet_editor.h"
#include "ui/form_state.h"
#include "ui/grid_view.h"
#include "ui/page_control.h"
#include "ui/qt_grid_services.h"
#include "ui/qt_text.h"

using plat::qt::GridView;
using plat::qt::ToQString;

TQmSheetEditorForm::TQmSheetEditorForm(QM_TSheetEditor& Editor, QWidget* Owner)
    : QDialog(Owner), editor_(Editor) {
  plat::qt::InstallQtGridServices();
  setWindowTitle(ToQString(editor_.Caption));
  setSizeGripEnabled(true);
  PageControl1 = new plat::qt::PageControl(this);
  // The cell is committed first; if its value is refused, the editor isn't asked at all. An error
  // also leaves allowed false, so the page stays. Only a refusal refreshes here, since an allowed
  // change is followed by Changed, which refreshes through Act().
  PageControl1->Changing = [this](int, int to) {
    bool allowed = false;
    GridView::Guarded([&] { allowed = CommitOpenEditors() && editor_.PageChanging(to); });
    if (!allowed) AfterAction();
    return allowed;
  };
  connect(PageControl1, &plat::qt::PageControl::Changed, this,
          [this](int page) { Act([this, page] { editor_.PageChange(page); }); });

  OkBtn = new QPushButton(ToQString(GetStr(1426)), this);
  CancelBtn = new QPushButton(ToQString(GetStr(1427)), this);
  DuplicateBtn = new QPushButton(ToQString(GetStr(1439)), this);
  InterpBtn = new QPushButton(ToQString(GetStr(1440)), this);
  SourceBtn = new QPushButton(ToQString(GetStr(1442)), this);
  // Enter belongs to the grids: no button closes the editor by it.
  for (QPushButton* b : {OkBtn, CancelBtn, DuplicateBtn, InterpBtn, SourceBtn}) b->setAutoDefault(false);
  connect(OkBtn, &QPushButton::clicked, this, &QDialog::accept);
  connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
  connect(DuplicateBtn, &QPushButton::clicked, this, [this] { Act([this] { editor_.DuplicateClick(); }); });
  connect(InterpBtn, &QPushButton::clicked, this, [this] { Act([this] { editor_.InterpolateClick(); }); });
  connect(SourceBtn, &QPushButton::clicked, this,
          [this] { Act([this] { editor_.SourceClick(SourceCaptionText); }); });

  buttons_ = new QHBoxLayout;
  buttons_->addWidget(DuplicateBtn);
  buttons_->addWidget(InterpBtn);
  buttons_->addWidget(SourceBtn);
  buttons_->addStretch(1);
  buttons_->addWidget(OkBtn);
  buttons_->addWidget(CancelBtn);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(PageControl1, 1);
  layout->addLayout(buttons_);
}

TQmSheetEditorForm::~TQmSheetEditorForm() = default;

void TQmSheetEditorForm::showEvent(QShowEvent* event) {
  // The controls are connected at the first show because the derived form's constructor, which
  // builds the pages, runs after this class's. The flag stops later shows from connecting them
  // twice, which would repeat every mark.
  if (!watching_) {
    watching_ = true;
    // Signals of the user's own actions only: a choice the editor sets itself marks nothing, and neither
    // does a button that only chooses what a page shows (it carries the form-state skip property).
    // A click on the choice already made (a radio button chosen before) changes nothing either.
    const auto mark = [this] { editor_.MarkChanged(); };
    for (QAbstractButton* b : findChildren<QAbstractButton*>())
      if (b->isCheckable() && !b->property(plat::qt::kFormStateSkip).toBool()) {
        // The state at the press is shared by both handlers, as clicked arrives after the button
        // has switched. A radio button already chosen goes from true to true and marks nothing; a
        // box going from false to true marks the editor.
        auto before = std::make_shared<bool>(false);
        connect(b, &QAbstractButton::pressed, this, [b, before] { *before = b->isChecked(); });
        connect(b, &QAbstractButton::clicked, this, [this, b, before] {
          if (b->isChecked() != *before) editor_.MarkChanged();
        });
      }
    // activated and textEdited are sent for the user's actions only, not when code sets an index
    // or a text, so Refresh() can fill these controls freely.
    for (QComboBox* c : findChildren<QComboBox*>()) connect(c, &QComboBox::activated, this, mark);
    // The search also finds the line edits inside combo boxes and grid views. They are left out: a
    // combo reports through activated, and done() looks for text typed in a cell.
    for (QLineEdit* e : findChildren<QLineEdit*>())
      if (!qobject_cast<QComboBox*>(e->parentWidget()) && !qobject_cast<plat::qt::GridView*>(e->parentWidget()))
        connect(e, &QLineEdit::textEdited, this, mark);
  }
  QDialog::showEvent(event);
}

// Views are found by the address of the grid data, so a sheet made again over the same data still
// finds its view.
GridView* TQmSheetEditorForm::ViewOf(const GB_TADVGrid& sheet) const {
  const auto it = views_.find(sheet.Sheet);
  return it == views_.end() ? nullptr : it->second;
}

GridView* TQmSheetEditorForm::NewGridView(GB_TADVGrid& sheet, QWidget* parent) {
  return NewGridView(*sheet.Sheet, parent);
}

GridView* TQmSheetEditorForm::NewGridView(GridData& grid, QWidget* parent) {
  auto* view = new GridView(grid, parent);
  views_[&grid] = view;
  return view;
}

// Inserting at the Source button's place keeps the order of the calls: adding A, then B gives
// Duplicate, Interpolate, A, B, Source.
void TQmSheetEditorForm::AddButton(QPushButton* button) {
  button->setAutoDefault(false);
  buttons_->insertWidget(buttons_->indexOf(SourceBtn), button);
}

void TQmSheetEditorForm::Act(const std::function<void()>& action) {
  GridView::Guarded(action);
  AfterAction();
}

// Refresh() comes before the focus because it may change what is visible, and a hidden view can't
// take the focus. The failed sheet is cleared even when it has no view.
void TQmSheetEditorForm::AfterAction() {
  Refresh();
  if (!editor_.FailedSheet) return;
  if (GridView* view = ViewOf(*editor_.FailedSheet)) view->setFocus(Qt::OtherFocusReason);
  editor_.FailedSheet = nullptr;  // focused once
}

// Stops at the first refused value and leaves that cell open. Views without an open cell editor
// count as committed.
bool TQmSheetEditorForm::CommitOpenEditors() {
  for (const auto& [grid, view] : views_)
    if (view->OpenEditor() && !view->CommitOpenEditor()) return false;
  return true;
}

// Typed text is committed only for OK. On Cancel it just marks the editor changed before
// CancelClose(), so an invalid value can't keep the user from leaving. An error in either branch
// leaves close false and the dialog open.
void TQmSheetEditorForm::done(int r) {
  bool close = false;
  GridView::Guarded([&] {
    if (r == QDialog::Accepted) {
      close = CommitOpenEditors() && editor_.OkClose();
    } else {
      // A text typed in a cell and not entered yet is a change too.
      for (const auto& [grid, view] : views_)
        if (view->OpenEditorTyped()) editor_.MarkChanged();
      close = editor_.CancelClose();
    }
  });
  if (!close) {
    // QDialog::done() isn't reached, so exec() goes on; the refresh shows why the editor refused,
    // with the focus on the failed sheet.
    AfterAction();
    return;
  }
  QDialog::done(r);
}
