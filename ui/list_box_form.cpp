/*
 * Builds two modal dialogs: a list editor and the one-line entry it opens to name an item. Each
 * add, rename or delete goes straight to the caller's model, and the list widget is then refilled
 * from the model's lines, so row numbers and line numbers agree. The two click handlers that need
 * a name get it through AskSubject, which can be replaced, and the three that edit run inside
 * GridView::Guarded, so an error becomes a message.
 */
#include "ui/list_box_form.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "framework/language.h"
#include "ui/dialog_buttons.h"
#include "ui/grid_view.h"
#include "ui/qt_text.h"

namespace plat::qt {

TGBEdSubjEditForm::TGBEdSubjEditForm(QWidget* owner) : QDialog(owner) {
  setWindowTitle(QString());
  SubjectLab = new QLabel(this);
  SubjectEdit = new QLineEdit(this);
  SubjectEdit->setMaxLength(255);
  SubjectEdit->setMinimumWidth(fontMetrics().averageCharWidth() * 45);
  SubjectLab->setBuddy(SubjectEdit);
  OkBtn = new QPushButton(ToQString(GetStr(1426)), this);
  CancelBtn = new QPushButton(ToQString(GetStr(1427)), this);
  connect(OkBtn, &QPushButton::clicked, this, &QDialog::accept);
  connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(SubjectLab);
  layout->addWidget(SubjectEdit);
  AddButtonFoot(layout, this, {OkBtn, CancelBtn});
  SubjectEdit->setFocus();
}

void TGBEdSubjEditForm::SetEditSubjectType(const std::string& label) {
  SubjectLab->setText(ToQString(label));
}

// Stores the text as well as showing it, so the getter already answers with it before the dialog
// has closed. Selecting it all lets typing replace the old name.
void TGBEdSubjEditForm::SetEditSubjectText(const std::string& text) {
  editSubjectText_ = text;
  SubjectEdit->setText(ToQString(text));
  SubjectEdit->selectAll();
}

// OK, Cancel, Escape and the close box all arrive here, so the text is kept after a Cancel too;
// the caller has to look at the dialog's result before using it.
void TGBEdSubjEditForm::done(int r) {
  editSubjectText_ = FromQString(SubjectEdit->text());
  QDialog::done(r);
}

TGBListBoxForm::TGBListBoxForm(QWidget* owner, GB_TListBoxModel& model) : QDialog(owner), model_(model) {
  setWindowTitle(ToQString(model.Caption()));
  // Overwrites text whatever the answer was, so callers pass a local copy and drop it on false.
  // The title is made from askingText_, which must therefore be set before the call.
  AskSubject = [this](const std::string& label, std::string& text) {
    TGBEdSubjEditForm form(this);
    // The box says what it does to which list ("Add item - Training Types - Kenya").
    form.setWindowTitle(ToQString(GetStr(askingText_) + " - " + model_.Caption()));
    form.SetEditSubjectType(label);
    form.SetEditSubjectText(text);
    const bool ok = form.exec() == QDialog::Accepted;
    text = form.GetEditSubjectText();
    return ok;
  };
  ListBox = new QListWidget(this);
  ListBox->setMinimumSize(fontMetrics().averageCharWidth() * 40, fontMetrics().height() * 14);
  NoteLab = new QLabel(ToQString(GetStr(3194)), this);
  NoteLab->setWordWrap(true);
  NoteLab->setFixedWidth(fontMetrics().averageCharWidth() * 22);
  AddBtn = new QPushButton(ToQString(GetStr(1430)), this);
  EditBtn = new QPushButton(ToQString(GetStr(1436)), this);
  DeleteBtn = new QPushButton(ToQString(GetStr(636)), this);
  AddBtn->setIcon(QIcon::fromTheme("list-add"));
  EditBtn->setIcon(QIcon::fromTheme("accessories-text-editor"));
  DeleteBtn->setIcon(QIcon::fromTheme("list-remove"));
  OkBtn = new QPushButton(ToQString(GetStr(1426)), this);
  CancelBtn = new QPushButton(ToQString(GetStr(1427)), this);
  // Buttons in a QDialog are auto-default unless told otherwise, and Enter could then press Add,
  // Edit or Delete instead of OK.
  for (QPushButton* b : {AddBtn, EditBtn, DeleteBtn}) b->setAutoDefault(false);

  ListBoxPopupMenu = new QMenu(this);
  ListBoxPopupMenu->addAction(ToQString(GetStr(3191)), this, [this] { AddBtnClick(); });
  ListBoxPopupMenu->addAction(ToQString(GetStr(3192)), this, [this] { EditBtnClick(); });
  ListBoxPopupMenu->addAction(ToQString(GetStr(3193)), this, [this] { DeleteBtnClick(); });
  ListBox->setContextMenuPolicy(Qt::CustomContextMenu);
  // A scroll area reports the menu position in its viewport's coordinates, so it is mapped from
  // the viewport and not from the list's outer frame.
  connect(ListBox, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& at) { ListBoxPopupMenu->popup(ListBox->viewport()->mapToGlobal(at)); });
  connect(ListBox, &QListWidget::itemDoubleClicked, this, [this] { EditBtnClick(); });
  connect(AddBtn, &QPushButton::clicked, this, &TGBListBoxForm::AddBtnClick);
  connect(EditBtn, &QPushButton::clicked, this, &TGBListBoxForm::EditBtnClick);
  connect(DeleteBtn, &QPushButton::clicked, this, &TGBListBoxForm::DeleteBtnClick);
  connect(OkBtn, &QPushButton::clicked, this, &QDialog::accept);
  connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);

  auto* side = new QVBoxLayout;
  side->addWidget(AddBtn);
  side->addWidget(EditBtn);
  side->addWidget(DeleteBtn);
  side->addSpacing(fontMetrics().height());
  side->addWidget(NoteLab);
  side->addStretch(1);
  auto* body = new QHBoxLayout;
  body->addWidget(ListBox, 1);
  body->addLayout(side);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(body, 1);
  AddButtonFoot(layout, this, {OkBtn, CancelBtn});
  Refill(0);
  resize(sizeHint());
  // Taken last, after the list has been filled, so that the filling itself does not belong to the
  // changes Cancel asks about.
  changes_.Take(*this);
}

// When the user declines to cancel, QDialog::done is not called and the dialog simply stays open.
void TGBListBoxForm::done(int r) {
  if (r == QDialog::Accepted || CancelConfirmed(changes_, 1508)) QDialog::done(r);
}

// Clears the list, fills it again and selects the row nearest to current. After deleting the last
// of three lines the call is Refill(2); two rows are left, so row 1 is selected. An empty list is
// left without a current row, since clamp needs an upper bound not below the lower one.
void TGBListBoxForm::Refill(int current) {
  ListBox->clear();
  for (const auto& line : model_.Lines()) ListBox->addItem(ToQString(line.name));
  if (ListBox->count() > 0) ListBox->setCurrentRow(std::clamp(current, 0, ListBox->count() - 1));
}

void TGBListBoxForm::AddBtnClick() {
  GridView::Guarded([this] {
    if (!model_.CheckRoomToAdd()) return;
    std::string name;
    askingText_ = 3191;
    if (!AskSubject(model_.SubjectLabel(), name)) return;
    model_.Add(name);
    Refill(static_cast<int>(model_.Lines().size()) - 1);
  });
}

void TGBListBoxForm::EditBtnClick() {
  GridView::Guarded([this] {
    // The row is -1 when nothing is selected, which also covers a double click or menu choice on
    // an empty list.
    const int line = ListBox->currentRow();
    if (line < 0 || line >= static_cast<int>(model_.Lines().size())) return;
    std::string name = model_.Lines()[static_cast<size_t>(line)].name;
    askingText_ = 3192;
    if (!AskSubject(model_.SubjectLabel(), name)) return;
    model_.Rename(line, name);
    Refill(line);
  });
}

void TGBListBoxForm::DeleteBtnClick() {
  GridView::Guarded([this] {
    const int line = ListBox->currentRow();
    if (line < 0) return;
    model_.Delete(line);
    // The same row number now selects the item that followed the deleted one.
    Refill(line);
  });
}

// The model is edited while the dialog is open and Cancel does not undo it, so the caller must not
// apply the model's records when this returns false.
bool ShowListBoxForm(QWidget* owner, GB_TListBoxModel& model) {
  TGBListBoxForm form(owner, model);
  return form.exec() == QDialog::Accepted;
}

}  // namespace plat::qt
