/*
 * Lets the user edit a projection's title, starting from the name in its GB_TPrjFileRec. Both
 * buttons end in done, which QDialog's accept and reject call, so the title is checked there
 * whichever way OK was given.
 */
#include "shell/title_name_form.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "framework/language.h"
#include "framework/settings.h"
#include "framework/text_routines.h"
#include "shell/core/start_page.h"
#include "ui/dialog_buttons.h"
#include "ui/qt_text.h"

using plat::qt::ToQString;

TGBTitleNameForm::TGBTitleNameForm(QWidget* owner, int proj) : QDialog(owner), Proj(proj) {
  setWindowTitle(ToQString(GetStr(1490)));
  RenameLab = new QLabel(ToQString(GetStr(1575)), this);
  RenameLab->setWordWrap(true);
  TitleNameLab = new QLabel(ToQString(GetStr(1455)), this);
  GB_TPrjFileRec rec;
  GetGBPrjFile(Proj, rec);
  TitleNameEd = new QLineEdit(ToQString(rec.Name), this);
  TitleNameEd->setMaxLength(255);
  TitleNameEd->setMinimumWidth(TitleNameEd->fontMetrics().averageCharWidth() * 50);
  TitleNameLab->setBuddy(TitleNameEd);
  Okbtn = new QPushButton(ToQString(GetStr(1426)), this);
  CancelBtn = new QPushButton(ToQString(GetStr(1427)), this);
  connect(Okbtn, &QPushButton::clicked, this, &QDialog::accept);
  connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);

  auto* form = new QFormLayout;
  form->addRow(TitleNameLab, TitleNameEd);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(RenameLab);
  layout->addLayout(form);
  plat::qt::AddButtonFoot(layout, this, {Okbtn, CancelBtn});
}

std::string TGBTitleNameForm::GetProjTitle() const {
  // Reads the line edit afresh on each call, so done checks the same text a caller gets after the
  // dialog closes, for as long as the form exists.
  return CutChars(plat::qt::FromQString(TitleNameEd->text()), 255);
}

void TGBTitleNameForm::done(int result) {
  // Cancel, Escape or the close box end the Save As; OK needs a title.
  if (result == QDialog::Accepted && !AcceptProjectionTitle(GetProjTitle())) return;
  QDialog::done(result);
}
