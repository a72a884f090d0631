/*
 * Runs the AIDS-impact Edit launcher and the modal editors behind its buttons. InstallZREditors
 * sets the module's Edit hook, which makes a launcher for the projection it is given. Three of the
 * buttons go through ShowEditor, which builds a model and its form together, and the projection is
 * marked edited only when the form reports OK. The Epidemiology button goes instead through the
 * editor function registered with the module. FProj must be set before the launcher is shown,
 * since the title and the handlers use it.
 */
#include "modules/aidsimpact/editors/zr_edit_form.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "framework/language.h"
#include "framework/settings.h"
#include "modules/aidsimpact/editors/zr_editor_forms.h"
#include "modules/aidsimpact/engine/zr_links.h"
#include "modules/aidsimpact/handler/zr_module.h"
#include "modules/aidsimpact/sheets/zr_editors.h"
#include "modules/demography/editors/qm_ed_aids_form.h"
#include "ui/grid_view.h"
#include "ui/qt_grid_services.h"
#include "ui/qt_text.h"

using plat::qt::GridView;
using plat::qt::ToQString;

namespace {

// Makes the model and its form for projection p and shows the form modally; true when it ended with OK.
template <typename Model, typename Form>
bool ShowEditor(int p, QWidget* Owner) {
  // Stays false unless exec() comes back with Accepted, so a form that could not be made or shown
  // counts as cancelled.
  bool ok = false;
  // Sheets measure their columns when the editor makes them: in the fonts of the desktop.
  plat::qt::InstallQtGridServices();
  GridView::Guarded([&] {
    // The model is declared before the form that refers to it, so it is destroyed after the form.
    Model model(p);
    Form form(model, Owner);
    ok = form.exec() == QDialog::Accepted;
  });
  return ok;
}

}  // namespace

bool ShowZrEdCTForm(int p, QWidget* Owner) {
  return ShowEditor<ZR_TEdCTModel, TZrEdCTForm>(p, Owner);
}

bool ShowZreditImfm(int p, QWidget* Owner) {
  return ShowEditor<ZR_TEditImModel, TZreditImfm>(p, Owner);
}

bool ShowZreditOrfm(int p, QWidget* Owner) {
  return ShowEditor<ZR_TEditOrModel, TZreditOrfm>(p, Owner);
}

TZrEditFm::TZrEditFm(QWidget* Owner) : QDialog(Owner) {
  // FProj is still 0 here, so the title is left empty until showEvent can name the projection.
  setWindowTitle(QString());
  EpidemiologyBtn = new QPushButton(ToQString(GetStr(21)), this);
  TreatmentCostsBtn = new QPushButton(ToQString(GetStr(1577)), this);
  ImpactsBtn = new QPushButton(ToQString(GetStr(22)), this);
  OrphansBtn = new QPushButton(ToQString(GetStr(75)), this);
  CloseBtn = new QPushButton(ToQString(GetStr(1431)), this);
  const int height = fontMetrics().height() * 3;
  for (QPushButton* b : {EpidemiologyBtn, TreatmentCostsBtn, ImpactsBtn, OrphansBtn}) {
    b->setMinimumHeight(height);
    b->setMinimumWidth(fontMetrics().averageCharWidth() * 40);
    // Dialog buttons are auto-default in Qt; turning this off for the four editors leaves Close as
    // the one that Enter can fall to.
    b->setAutoDefault(false);
  }
  connect(EpidemiologyBtn, &QPushButton::clicked, this, &TZrEditFm::EpidemiologyBtnClick);
  connect(TreatmentCostsBtn, &QPushButton::clicked, this, &TZrEditFm::TreatmentCostsBtnClick);
  connect(ImpactsBtn, &QPushButton::clicked, this, &TZrEditFm::ImpactsBtnClick);
  connect(OrphansBtn, &QPushButton::clicked, this, &TZrEditFm::OrphansBtnClick);
  connect(CloseBtn, &QPushButton::clicked, this, &QDialog::reject);
  auto* bottom = new QHBoxLayout;
  bottom->addStretch(1);
  bottom->addWidget(CloseBtn);
  auto* layout = new QVBoxLayout(this);
  for (QPushButton* b : {EpidemiologyBtn, TreatmentCostsBtn, ImpactsBtn, OrphansBtn}) layout->addWidget(b);
  layout->addSpacing(fontMetrics().height());
  layout->addLayout(bottom);
  // A fixed dialog, centred on its owner.
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

void TZrEditFm::showEvent(QShowEvent* event) {
  setWindowTitle(ToQString(GetStr(1465) + " - " + GetGBPrjBaseName(FProj)));
  QDialog::showEvent(event);
}

void TZrEditFm::EpidemiologyBtnClick() {
  GridView::Guarded([this] { ZREditEpidemiology(this, FProj); });
}

void TZrEditFm::TreatmentCostsBtnClick() {
  // A cancelled editor skips ZRMarkEdited, so looking at the inputs does not make the results
  // invalid.
  if (ShowZrEdCTForm(FProj, this)) GridView::Guarded([this] { ZRMarkEdited(FProj); });
}

void TZrEditFm::ImpactsBtnClick() {
  if (ShowZreditImfm(FProj, this)) GridView::Guarded([this] { ZRMarkEdited(FProj); });
}

void TZrEditFm::OrphansBtnClick() {
  if (ShowZreditOrfm(FProj, this)) GridView::Guarded([this] { ZRMarkEdited(FProj); });
}

void InstallZREditors() {
  // The owner travels as void*, so callers must pass a widget for the cast to hold; the answer is
  // 1 for OK and 0 otherwise.
  SetZREpidemiologyEditor(
      [](void* owner, int p) { return ShowQmEdAidsForm(p, static_cast<QWidget*>(owner)) ? 1 : 0; });
  // Only ShowEditor is replaced in the copy, so hooks that are already installed, such as the
  // display menu's, are kept.
  ZR_TModuleUIHooks hooks = GetZRModuleUIHooks();
  hooks.ShowEditor = [](int p) {
    TZrEditFm form(QApplication::activeWindow());
    form.FProj = p;
    form.exec();
  };
  SetZRModuleUIHooks(std::move(hooks));
}
