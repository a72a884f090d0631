/*
 * Fills the parameters dialog from the model once, in the constructor, and copies the controls
 * back only when the dialog is accepted. OK, Cancel, Esc and the window's close button all end in
 * done(), which asks the model to store the choices or to agree to dropping them, and closes only
 * when it says yes. The function at the end makes the model before the form, so the model outlives
 * it, and runs both under the guard, so an error leaves the result false.
 */
#include "modules/demography/editors/qm_ed_prm_form.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "framework/language.h"
#include "modules/demography/sheets/qm_edit_params.h"
#include "ui/dict_text.h"
#include "ui/grid_view.h"
#include "ui/qt_grid_services.h"
#include "ui/qt_text.h"

using plat::qt::ToQString;

namespace {

const auto Text = plat::qt::DictText;

// Each button's id is its position in items, so checkedId() gives back the same index the model
// keeps. With {159, 160}, UrbanItem 1 checks the button captioned by text 160. The group is handed
// back through the reference and belongs to the box.
QGroupBox* RadioGroup(int caption, const std::vector<int>& items, QButtonGroup*& group, QWidget* parent) {
  auto* box = new QGroupBox(Text(caption), parent);
  auto* layout = new QVBoxLayout(box);
  group = new QButtonGroup(box);
  for (size_t i = 0; i < items.size(); ++i) {
    auto* b = new QRadioButton(Text(items[i]), box);
    group->addButton(b, static_cast<int>(i));
    layout->addWidget(b);
  }
  return box;
}

}  // namespace

TQmEdPrmForm::TQmEdPrmForm(TQmEdPrmModel& Model, QWidget* Owner) : QDialog(Owner), model_(Model) {
  setWindowTitle(ToQString(model_.Caption));
  QGroupBox* scale =
      RadioGroup(198, {TQmEdPrmModel::ScaleTexts.begin(), TQmEdPrmModel::ScaleTexts.end()}, ScaleRB, this);
  // A negative item means no choice yet: no button is checked, and checkedId() then gives -1 back
  // to the model on OK. Any other item must be an index into ScaleTexts, as button() returns null
  // for an unknown id.
  if (model_.ScaleItem >= 0) ScaleRB->button(model_.ScaleItem)->setChecked(true);
  QGroupBox* urban = RadioGroup(196, {159, 160}, UrbRurProjRB, this);
  UrbRurProjRB->button(model_.UrbanItem)->setChecked(true);

  auto* panel = new QGroupBox(this);
  auto* years = new QFormLayout(panel);
  FirstYearNumLab = new QLabel(QString::number(model_.FirstYear), panel);
  FinalYearNumLab = new QLabel(QString::number(model_.FinalYear), panel);
  PrjPerLab = new QLabel(Text(model_.PeriodText), panel);
  years->addRow(Text(158), FirstYearNumLab);
  years->addRow(Text(157), FinalYearNumLab);
  years->addRow(Text(199), PrjPerLab);

  CurEd = new QLineEdit(ToQString(model_.Currency), this);
  CurEd->setMaxLength(255);
  auto* currency = new QFormLayout;
  currency->addRow(Text(149), CurEd);
  FYrSingleAgeCheckBox = new QCheckBox(Text(261), this);
  FYrSingleAgeCheckBox->setChecked(model_.SingleAges);
  FYrSingleAgeCheckBox->setEnabled(model_.SingleAgesEnabled);

  OkBtn = new QPushButton(Text(1426), this);
  CancelBtn = new QPushButton(Text(1427), this);
  OkBtn->setDefault(true);
  connect(OkBtn, &QPushButton::clicked, this, &QDialog::accept);
  connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);

  auto* groups = new QHBoxLayout;
  groups->addWidget(scale);
  groups->addWidget(urban);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(OkBtn);
  buttons->addWidget(CancelBtn);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(groups);
  layout->addWidget(panel);
  layout->addLayout(currency);
  layout->addWidget(FYrSingleAgeCheckBox);
  layout->addStretch(1);
  layout->addLayout(buttons);
  // Has to stay last: done() compares the controls with the state taken here, so they must already
  // hold the model's values.
  changes_.Take(*this);
}

// close starts false, so an error raised while storing leaves the dialog open with the user's
// entries in place.
void TQmEdPrmForm::done(int r) {
  bool close = false;
  plat::qt::GridView::Guarded([&] {
    if (r == QDialog::Accepted) {
      model_.ScaleItem = ScaleRB->checkedId();
      model_.UrbanItem = UrbRurProjRB->checkedId();
      model_.Currency = plat::qt::FromQString(CurEd->text());
      model_.SingleAges = FYrSingleAgeCheckBox->isChecked();
      close = model_.StoreParams();
    } else {
      // An unchanged form closes at once; the model is asked only when something differs.
      close = !changes_.Changed() || model_.CancelClose();
    }
  });
  if (close) QDialog::done(r);
}

bool ShowQmEdPrmForm(int p, QWidget* Owner) {
  bool ok = false;
  plat::qt::GridView::Guarded([&] {
    TQmEdPrmModel model(p);
    TQmEdPrmForm form(model, Owner);
    ok = form.exec() == QDialog::Accepted;
  });
  return ok;
}
