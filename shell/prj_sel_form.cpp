/*
 * Builds a modal list of the open projections and hands back the row the user picked. The
 * constructor lays out controls without texts; Prepare fills them on the first show, so a caption
 * or an all-projections row set by the creator before then still takes effect. Accepting by button
 * or double click ends in done, which stores the active row before the dialog closes.
 * ChooseProjectionWithForm runs this whole sequence for callers that only want a row number.
 */
#include "shell/prj_sel_form.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "framework/language.h"
#include "framework/settings.h"
#include "shell/selection_list.h"
#include "ui/app_look.h"
#include "ui/dialog_buttons.h"
#include "ui/qt_text.h"

using plat::qt::ToQString;

TPrjSelForm::TPrjSelForm(QWidget* owner) : QDialog(owner) {
  auto* image = new QLabel(this);
  image->setPixmap(plat::qt::ThemeIcon(QStringLiteral("document-open")).pixmap(32, 32));
  Label1 = new QLabel(this);
  QFont bigger = Label1->font();
  bigger.setPointSizeF(bigger.pointSizeF() + 2);
  Label1->setFont(bigger);
  Selsheet = new TSelectionList(this);
  SelectBtn = new QPushButton(this);
  CancelBtn = new QPushButton(this);
  connect(SelectBtn, &QPushButton::clicked, this, &QDialog::accept);
  connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
  connect(Selsheet, &TSelectionList::RowChosen, this, &QDialog::accept);

  auto* top = new QHBoxLayout;
  top->addWidget(image);
  top->addWidget(Label1, 1);
  QWidget* panel = plat::qt::GreyButtonPanel(this, {SelectBtn, CancelBtn});
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(Selsheet, 1);
  layout->addWidget(panel);
  QPalette white = palette();
  white.setColor(QPalette::Window, Qt::white);
  setPalette(white);
  setAutoFillBackground(true);
}

void TPrjSelForm::Prepare() {
  // AddRow appends, so without this guard a second show would list every projection twice.
  if (prepared_) return;
  prepared_ = true;
  setWindowTitle(ToQString(CustomCaption.empty() ? GetStr(1451) : CustomCaption));
  Label1->setText(ToQString(GetStr(1811)));
  SelectBtn->setText(ToQString(GetStr(1426)));
  CancelBtn->setText(ToQString(GetStr(1427)));
  Selsheet->SetColumns(GetStr(1507), 130, GetStr(197), 360);
  const int n = GetGBFinalProj();
  // Rows are added in projection order, so a row's number is also the projection's number. The
  // all-projections row must therefore follow the loop: with 3 projections open it becomes row 4.
  for (int i = 1; i <= n; ++i) {
    GB_TPrjFileRec rec;
    GetGBPrjFile(i, rec);
    Selsheet->AddRow(GetGBPrjBaseName(i), GetGBPrjName(i), rec.FName);
  }
  if (FAllPrj) Selsheet->AddRow(GetStr(1452), "");
  Selsheet->AdjustToContents();
  adjustSize();
}

void TPrjSelForm::showEvent(QShowEvent* event) {
  Prepare();
  QDialog::showEvent(event);
}

void TPrjSelForm::done(int result) {
  if (result == QDialog::Accepted) {
    // Returning before the base call keeps the dialog open. Cancel skips this block and leaves
    // fProj as it was.
    if (Selsheet->ActiveRow() < 1) return;  // nothing chosen yet
    fProj = Selsheet->ActiveRow();
  }
  QDialog::done(result);
}

bool ChooseProjectionWithForm(const GB_TProjectionChoiceRequest& request, QWidget* owner, int& row) {
  TPrjSelForm form(owner);
  form.FAllPrj = request.AllowAll;
  // SelectProjection asks with the standard caption; any other is the caller's own.
  if (request.Caption != GetStr(1451)) form.CustomCaption = request.Caption;
  // On Cancel the caller's row is left untouched.
  if (form.exec() != QDialog::Accepted) return false;
  row = form.fProj;
  return true;
}
