#include "modules/safemotherhood/allocation/ui/jy_ds_forms.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "framework/dialogs.h"
#include "framework/language.h"
#include "framework/router.h"
#include "modules/safemotherhood/allocation/jy_calc_driver.h"
#include "modules/safemotherhood/allocation/jy_data.h"
#include "ui/chart_view.h"
#include "ui/grid_view.h"
#include "ui/qt_text.h"

using plat::qt::ToQString;

namespace {

constexpr std::array<JY_TChart, 4> kCharts = {JY_TChart::FamilyPlanning, JY_TChart::PAC,
                                              JY_TChart::SafeMotherhood, JY_TChart::ChildSurvival};

}  // namespace

TJYDSInterForm::TJYDSInterForm(int p, QWidget* owner) : QDialog(owner) {
  model_ = std::make_unique<JY_TDisplayModel>(p);
  setWindowTitle(ToQString(model_->Caption()));
  sheetView_ = new plat::qt::GridView(model_->Grid(), this);
  sheetView_->SetFollowSheetSize(true);
  // The four rows always show whole: the charts below give up room first, never the table's last row.
  sheetView_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  auto* charts = new QGridLayout;
  for (JY_TChart c : kCharts) {
    const auto k = static_cast<size_t>(c);
    auto* box = new QComboBox(this);
    for (const std::string& item : model_->BoxItems(c)) box->addItem(ToQString(item));
    box->setCurrentIndex(model_->BoxIndex(c));
    boxes_[k] = box;
    graphs_[k] = new plat::qt::ChartView(this);
    graphs_[k]->setMinimumSize(360, 240);
    auto* cell = new QVBoxLayout;
    cell->addWidget(box);
    cell->addWidget(graphs_[k], 1);
    charts->addLayout(cell, static_cast<int>(k) / 2, static_cast<int>(k) % 2);
    connect(box, &QComboBox::currentIndexChanged, this, [this, c](int index) {
      if (index < 0) return;
      plat::qt::GridView::Guarded([&] {
        model_->SetBoxIndex(c, index);
        RedrawCharts();
      });
    });
  }
  okBtn_ = new QPushButton(ToQString(GetStr(1426)), this);
  connect(okBtn_, &QPushButton::clicked, this, &TJYDSInterForm::accept);
  auto* bottom = new QHBoxLayout;
  bottom->addStretch(1);
  bottom->addWidget(okBtn_);
  auto* top = new QHBoxLayout;
  top->addWidget(sheetView_, 0, Qt::AlignTop);
  // Beside the table: what the charts show (the projection as it stands; whose mortality the child-survival
  // chart plots) and, once, the inputs the allocation lacks and where they come from.
  std::string note = GetStr(5087) + " " + GetStr(5086);
  if (!model_->Note().empty()) note += "\n" + model_->Note();
  auto* noteLabel = new QLabel(ToQString(note), this);
  noteLabel->setWordWrap(true);
  noteLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  top->addWidget(noteLabel, 1);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addLayout(charts, 1);
  layout->addLayout(bottom);
  model_->Sheet().OnRecalculated = [this] { RedrawCharts(); };
  RedrawCharts();
}

TJYDSInterForm::~TJYDSInterForm() {
  if (model_) model_->Sheet().OnRecalculated = nullptr;
  // The sheet and charts show the model's grid and charts: they go before the model does.
  qDeleteAll(findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly));
  sheetView_ = nullptr;
}

void TJYDSInterForm::RedrawCharts() {
  for (JY_TChart c : kCharts) {
    plat::qt::ChartView* g = graphs_[static_cast<size_t>(c)];
    g->Control().Data = model_->Chart(c);
    g->Control().Redraw();
  }
}

void TJYDSInterForm::accept() {
  sheetView_->CommitOpenEditor();
  bool ok = false;
  plat::qt::GridView::Guarded([&] { ok = model_->Ok(); });
  if (ok) QDialog::accept();
}

void TJYDSInterForm::reject() {
  sheetView_->CommitOpenEditor();
  // Nothing typed or chosen: nothing to lose, no question.
  if (model_->Changed() && GBMessageDlg(GetStr(1496), GetStr(1508), GB_mkYesNo) != GB_mrYes) return;
  plat::qt::GridView::Guarded([&] { model_->Cancel(); });
  QDialog::reject();
}

void JYMenuClick(int IndId) {
  plat::qt::GridView::Guarded([IndId] {
    if (!JYCalcDriver(false)) return;
    if (IndId != 1) return;
    int p = 1;
    if (JYCountProjections() >= 2 && !SelectProjection(false, p)) return;
    if (!JYDisplayCanOpen(p)) return;
    bool stored = false;
    {
      TJYDSInterForm form(p, QApplication::activeWindow());
      stored = form.exec() == QDialog::Accepted && form.Model().Stored();
    }
    // OK on a display where nothing was typed or chosen changes nothing.
    if (!stored) return;
    SetJYDataChanged(p, true);
    NotifyModuleChanged(p, GB_ModAllocation);
    SetJYProjectionValid(p, false);
  });
}

namespace {

std::vector<std::pair<std::string, int>> JYIndicators() {
  std::vector<const JY_TIndRec*> recs;
  ListJYSectionIndicatorRecs(1, recs);
  std::vector<std::pair<std::string, int>> items;
  for (const JY_TIndRec* r : recs) items.emplace_back(r->name, r->indID);
  return items;
}

}  // namespace

JY_TDSMenuObject::JY_TDSMenuObject(QMenu* DisplayMenu) : items_(DisplayMenu, JYIndicators(), JYMenuClick) {}

void JY_TDSMenuObject::SetMenuNames() {
  std::vector<std::string> names;
  ListJYSectionIndicators(1, names);
  items_.SetNames(names);
}

void InstallJYDisplays() {
  JY_TModuleUIHooks hooks = GetJYModuleUIHooks();
  hooks.CreateDisplayMenu = [](void* item) -> std::unique_ptr<JY_IDisplayMenu> {
    return std::make_unique<JY_TDSMenuObject>(static_cast<QMenu*>(item));
  };
  SetJYModuleUIHooks(std::move(hooks));
}
