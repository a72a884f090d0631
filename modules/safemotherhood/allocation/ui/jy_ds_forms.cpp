#include "modules/safemotherhood/allocation/ui/jy_ds_forms.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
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

// A chart's smallest size keeps its title, legend, value steps and year labels readable; the window opens
// with the charts at the comfortable size where the screen has the room.
constexpr QSize kChartMinimum(360, 200);
constexpr QSize kChartComfort(600, 340);
constexpr int kChartGap = 16;  // between the two columns of charts, with room to spare

}  // namespace

TJYDSInterForm::TJYDSInterForm(int p, QWidget* owner) : QDialog(owner) {
  model_ = std::make_unique<JY_TDisplayModel>(p);
  setWindowTitle(ToQString(model_->Caption()));
  // The table, the note and the charts lie in an area that scrolls where the screen is too small for them
  // all, so that no widget is laid over another; OK stays below it. Made first, so that Tab walks the
  // table, the boxes and then OK, and the table holds the focus when the window opens.
  area_ = new QScrollArea(this);
  area_->setWidgetResizable(true);
  area_->setFrameShape(QFrame::NoFrame);
  area_->setFocusPolicy(Qt::NoFocus);  // the area scrolls to the widget that takes the focus
  auto* content = new QWidget;
  area_->setWidget(content);
  sheetView_ = new plat::qt::GridView(model_->Grid(), content);
  sheetView_->SetFollowSheetSize(true);
  // The table always shows whole (its rows to the total, both years' cells): never narrower or lower than
  // its cells, and without scroll bars of its own, which would lie over its total row and its final year;
  // the note beside it and the charts below give up room first, then the area scrolls.
  sheetView_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  sheetView_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  FitTableToCells();
  auto* charts = new QGridLayout;
  for (JY_TChart c : kCharts) {
    const auto k = static_cast<size_t>(c);
    auto* box = new QComboBox(content);
    for (const std::string& item : model_->BoxItems(c)) box->addItem(ToQString(item));
    box->setCurrentIndex(model_->BoxIndex(c));
    boxes_[k] = box;
    graphs_[k] = new plat::qt::ChartView(content);
    graphs_[k]->setMinimumSize(kChartMinimum);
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
  // However long it is in the language chosen, the note scrolls in its own area rather than take the room of
  // the table or the charts (FitToScreen gives it its height).
  std::string note = GetStr(5087) + " " + GetStr(5086);
  if (!model_->Note().empty()) note += "\n" + model_->Note();
  noteArea_ = new QScrollArea(content);
  noteArea_->setWidgetResizable(true);
  noteArea_->setFrameShape(QFrame::NoFrame);
  noteArea_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  noteArea_->setFocusPolicy(Qt::NoFocus);
  noteLabel_ = new QLabel(ToQString(note));
  noteLabel_->setWordWrap(true);
  noteLabel_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  noteArea_->setWidget(noteLabel_);
  top->addWidget(noteArea_, 1, Qt::AlignTop);
  auto* inner = new QVBoxLayout(content);
  inner->setContentsMargins(0, 0, 0, 0);
  inner->addLayout(top);
  inner->addLayout(charts, 1);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(area_, 1);
  layout->addLayout(bottom);
  model_->Sheet().OnRecalculated = [this] { RedrawCharts(); };
  RedrawCharts();
}

void TJYDSInterForm::setVisible(bool visible) {
  // Sized once, before the first show places the window over its owner.
  if (visible && !sized_) {
    sized_ = true;
    FitToScreen();
  }
  QDialog::setVisible(visible);
}

void TJYDSInterForm::FitTableToCells() {
  // The cells as they are laid out now (a row may have grown since the sheet measured itself) with the
  // view's frame around them.
  GridData& cells = model_->Grid();
  int width = 0, height = 0;
  for (int c = 0; c < cells.ColCount(); ++c)
    if (!cells.IsColHidden(c)) width += cells.ColWidth(c);
  for (int r = 0; r < cells.RowCount(); ++r) height += cells.RowHeight(r);
  const int frame = 2 * sheetView_->frameWidth();
  const QSize whole(std::max(cells.Width, width + frame), std::max(cells.Height, height + frame));
  if (whole.width() != cells.Width || whole.height() != cells.Height)
    cells.SetControlSize(whole.width(), whole.height());
  sheetView_->setMinimumSize(whole);
}

void TJYDSInterForm::FitToScreen() {
  const QScreen* screen = parentWidget() ? parentWidget()->screen() : this->screen();
  if (!screen) return;
  const QSize room = screen->availableGeometry().size() * 0.9;
  QWidget* content = area_->widget();
  const QMargins m = layout()->contentsMargins();
  const int around = m.left() + m.right();
  FitTableToCells();
  // Wide enough for the charts to spread their years and for the note to take few lines, within the screen
  // (the charts and the note need no more than that).
  const int width =
      std::min(room.width(), std::max(sizeHint().width(), 2 * kChartComfort.width() + around + kChartGap));
  // The note as high as its lines at that width, up to a third of the screen's room (or the table's height
  // where that is more); a longer note scrolls.
  const int noteWidth = width - around - sheetView_->minimumWidth() - content->layout()->spacing();
  const int noteLines = noteLabel_->heightForWidth(std::max(noteWidth, 1));
  noteArea_->setFixedHeight(std::min(noteLines > 0 ? noteLines : noteLabel_->sizeHint().height(),
                                     std::max(sheetView_->minimumHeight(), room.height() / 3)));
  // The height the contents need at that width (the note's lines counted), with the charts as high as the
  // screen allows up to a comfortable height; where the screen is lower, the area scrolls.
  const int chartRows = 2;
  const int contents = content->heightForWidth(width - around);
  const int needed = m.top() + m.bottom() + layout()->spacing() + okBtn_->sizeHint().height() +
                     (contents > 0 ? contents : content->sizeHint().height()) +
                     chartRows * (kChartComfort.height() - kChartMinimum.height());
  resize(width, std::min(room.height(), needed));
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
