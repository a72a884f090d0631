/*
 * Builds a table window and a chart window over a set of fertility sources handed in by the
 * caller. Each window keeps its own copy of that set, so stepping through the years in the table
 * leaves the caller's set alone. A step changes the copy and Fill then writes the grid again from
 * it, while the Chart button passes the current state on to a modal chart window. Filling and
 * drawing both run inside GridView::Guarded.
 */
#include "modules/demography/editors/qm_asfr_forms.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "framework/language.h"
#include "grid/chart_std.h"
#include "ui/chart_view.h"
#include "ui/grid_view.h"
#include "ui/qt_grid_services.h"
#include "ui/qt_text.h"

using plat::qt::GridView;
using plat::qt::ToQString;

TASFRTbFm::TASFRTbFm(const QM_TASFRViewSources& Sources, QWidget* Owner) : QDialog(Owner), Src(Sources) {
  plat::qt::InstallQtGridServices();
  Tabsheet = new GridView(this);
  CloseBtn = new QPushButton(ToQString(GetStr(1431)), this);
  ChartBtn = new QPushButton(ToQString(GetStr(152)), this);
  PrevBtn = new QPushButton(ToQString(GetStr(246)), this);
  NextBtn = new QPushButton(ToQString(GetStr(245)), this);
  connect(CloseBtn, &QPushButton::clicked, this, &QDialog::accept);
  connect(ChartBtn, &QPushButton::clicked, this, &TASFRTbFm::ChartBtnClick);
  connect(PrevBtn, &QPushButton::clicked, this, &TASFRTbFm::PrevBtnClick);
  connect(NextBtn, &QPushButton::clicked, this, &TASFRTbFm::NextBtnClick);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(PrevBtn);
  buttons->addWidget(NextBtn);
  buttons->addStretch(1);
  buttons->addWidget(ChartBtn);
  buttons->addWidget(CloseBtn);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Tabsheet, 1, Qt::AlignLeft | Qt::AlignTop);
  layout->addLayout(buttons);

  // Ties the sheet to the data of the view on screen, so what Fill writes through GBTabSheet
  // appears there. It has to come before the first Fill.
  GBTabSheet.CreateTable(Tabsheet->Data(), Src.Proj, nullptr);
  const bool compare = Src.Comparison();
  PrevBtn->setVisible(compare);
  NextBtn->setVisible(compare);
  // Enter closes the window, since Close is the default button.
  CloseBtn->setDefault(true);
  if (compare) CloseBtn->setFocus();
  Fill();
}

TASFRTbFm::~TASFRTbFm() = default;

void TASFRTbFm::Fill() {
  GridView::Guarded([this] {
    std::string caption;
    if (Src.Comparison())
      FillQMASFRCompareTable(GBTabSheet, Src, caption);
    else
      FillQMASFRSelectedTable(GBTabSheet, Src, caption);
    setWindowTitle(ToQString(caption));
  });
  adjustSize();
  // As wide as the table, as far as the screen allows.
  const GridData& grid = Tabsheet->Data();
  // With a grid 700 wide and margins of 9 the window needs 700 + 18 + 4 = 722. On a screen 1280
  // wide it may grow to 1152 at most.
  if (const QScreen* screen = this->screen())
    resize(std::min(std::max(width(), grid.Width + 2 * layout()->contentsMargins().left() + 4),
                    screen->availableGeometry().width() * 9 / 10),
           height());
}

// Step returns false when there is no earlier year to go to; the beep tells the user, and the
// table is filled again either way.
void TASFRTbFm::PrevBtnClick() {
  if (!Src.Step(-1)) QApplication::beep();
  Fill();
}

void TASFRTbFm::NextBtnClick() {
  if (!Src.Step(1)) QApplication::beep();
  Fill();
}

void TASFRTbFm::ChartBtnClick() {
  QM_TASFRViewSources chart = Src;
  // The sheet pointer is kept only for the comparison with the editor's own values. It is cleared
  // in the copy, so the table's Src still has it.
  if (chart.ModelTable != QM_ASFRCompareOwn) chart.ASFRSheet = nullptr;
  TASFRchfm form(chart, this);
  form.exec();
}

TASFRchfm::TASFRchfm(const QM_TASFRViewSources& Sources, QWidget* Owner) : QDialog(Owner), Src(Sources) {
  setWindowTitle(QString());
  Chartw = new plat::qt::ChartView(this);
  STDChart = std::make_unique<TStdchart>(Chartw->Control());
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Chartw, 1);
  // Wide enough for the longest title, a model pattern's name after the caption.
  const int unit = fontMetrics().averageCharWidth();
  // With an average character width of 7 this gives 1190 x 630, which is then held to nine tenths
  // of the screen in each direction.
  QSize size(unit * 170, unit * 90);
  if (const QScreen* screen = this->screen()) size = size.boundedTo(screen->availableGeometry().size() * 0.9);
  resize(size);
  GridView::Guarded([this] { DrawQMASFRChart(*STDChart, Src); });
}

// The chart was built on the control of Chartw, a child widget that the QWidget base destructor
// deletes later, so the chart has to go first.
TASFRchfm::~TASFRchfm() {
  STDChart.reset();
}
