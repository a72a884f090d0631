/*
 * Shows a small launcher whose two buttons open the parameters form and the demographic inputs
 * form for the projection in FProj, and marks the data edited after each one that ends with OK.
 * The hook installed at the end makes a launcher for each call, sets FProj before exec() and so
 * before anything reads it.
 */
#include "modules/demography/editors/qm_edit_form.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "framework/language.h"
#include "framework/settings.h"
#include "modules/demography/editors/qm_ed_dem_form.h"
#include "modules/demography/editors/qm_ed_prm_form.h"
#include "modules/demography/module/qm_module.h"
#include "modules/demography/sheets/qm_sheet_editor.h"
#include "ui/grid_view.h"
#include "ui/qt_text.h"

using plat::qt::ToQString;

TQMEditForm::TQMEditForm(QWidget* Owner) : QDialog(Owner) {
  setWindowTitle(QString());
  PrmBTN = new QPushButton(ToQString(GetStr(155)), this);
  DemBtn = new QPushButton(ToQString(GetStr(156)), this);
  CloseBtn = new QPushButton(ToQString(GetStr(1431)), this);
  const int height = fontMetrics().height() * 3;
  for (QPushButton* b : {PrmBTN, DemBtn}) {
    b->setMinimumHeight(height);
    b->setMinimumWidth(fontMetrics().averageCharWidth() * 40);
  }
  connect(PrmBTN, &QPushButton::clicked, this, &TQMEditForm::PrmBTNClick);
  connect(DemBtn, &QPushButton::clicked, this, &TQMEditForm::DemBtnClick);
  connect(CloseBtn, &QPushButton::clicked, this, &QDialog::accept);
  auto* bottom = new QHBoxLayout;
  bottom->addStretch(1);
  bottom->addWidget(CloseBtn);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(PrmBTN);
  layout->addWidget(DemBtn);
  layout->addSpacing(fontMetrics().height());
  layout->addLayout(bottom);
}

// The title is set here because FProj is assigned after construction; the constructor can't know
// the projection's name yet.
void TQMEditForm::showEvent(QShowEvent* event) {
  setWindowTitle(ToQString(GetStr(156) + " - " + GetGBPrjBaseName(FProj)));
  QDialog::showEvent(event);
}

void TQMEditForm::PrmBTNClick() {
  // A cancelled form marks nothing. The guard keeps an error raised by the marking out of Qt's
  // event loop, which exceptions must not pass through.
  if (ShowQmEdPrmForm(FProj, this)) plat::qt::GridView::Guarded([this] { QMMarkEdited(FProj); });
}

void TQMEditForm::DemBtnClick() {
  if (ShowQmEdDemForm(FProj, this)) plat::qt::GridView::Guarded([this] { QMMarkEdited(FProj); });
}

void InstallQMEditors() {
  // The current hooks are read, one is replaced and the whole set is written back, so hooks
  // installed earlier by others are kept.
  QM_TModuleUIHooks hooks = GetQMModuleUIHooks();
  hooks.ShowEditMenu = [](int p) {
    TQMEditForm form(QApplication::activeWindow());
    form.FProj = p;
    form.exec();
  };
  SetQMModuleUIHooks(std::move(hooks));
}
