/*
 * Builds the health-status dialog, five pages whose grids and check boxes work directly on one
 * CS_THealthStatusEditor. Three local helpers do the repeated work: one starts a page, one places
 * a grid, and one ties a box to the model. Ticking a box passes its new state to the model inside
 * the base form's Act(), while the base class supplies the page control and the Source button.
 */
#include "modules/childsurvival/editors/cs_health_form.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "framework/language.h"
#include "grid/adv_grid.h"
#include "ui/grid_view.h"
#include "ui/page_control.h"
#include "ui/qt_grid_services.h"
#include "ui/qt_text.h"

using plat::qt::GridView;
using plat::qt::ToQString;

namespace {
// Long notes pass wrap as true, so that they fold to the page width instead of forcing the dialog
// wider.
QLabel* Label(const std::string& text, QWidget* parent, bool wrap = false) {
  auto* l = new QLabel(ToQString(text), parent);
  l->setWordWrap(wrap);
  return l;
}
}  // namespace

TCSedHSDform::TCSedHSDform(CS_THealthStatusEditor& Model, QWidget* Owner)
    : TQmSheetEditorForm(Model, Owner), model_(Model) {
  using E = CS_THealthStatusEditor;
  // The null receiver and slot cut every connection of this signal; without that, the base form's
  // own handler would run besides the model's SourceClick().
  disconnect(SourceBtn, &QPushButton::clicked, nullptr, nullptr);
  connect(SourceBtn, &QPushButton::clicked, this, [this] { Act([this] { model_.SourceClick(); }); });

  // Starts a page with the baseline text on top and returns the widget with its layout for the
  // caller to fill; k only picks the caption.
  const auto page = [this](int k) {
    auto* w = new QWidget;
    auto* layout = new QVBoxLayout(w);
    layout->addWidget(Label(model_.BaselineText, w));
    PageControl1->AddPage(w, ToQString(GetStr(E::PageCaption(k))));
    return std::pair{w, layout};
  };
  // The alignment keeps a grid at its own size in the top left corner instead of stretching it
  // over the page.
  const auto grid = [this](GB_TADVGrid& s, QWidget* w, QBoxLayout* layout) {
    layout->addWidget(NewGridView(s, w), 0, Qt::AlignLeft | Qt::AlignTop);
  };
  const auto box = [this](const std::string& text, bool on, QWidget* w, std::function<void(bool)> set) {
    auto* b = new QCheckBox(ToQString(text), w);
    // Set before the signal is connected, so showing the starting state does not call the setter.
    b->setChecked(on);
    connect(b, &QCheckBox::toggled, this, [this, set](bool v) { Act([&] { set(v); }); });
    return b;
  };

  {  // health status
    auto [w, l] = page(E::pgHealth);
    VitADeficCB = box(GetStr(106), model_.VitADefic, w, [this](bool v) { model_.VitADefic = v; });
    ZincDeficCB = box(GetStr(107), model_.ZincDefic, w, [this](bool v) { model_.ZincDefic = v; });
    auto* boxes = new QHBoxLayout;
    boxes->addWidget(VitADeficCB);
    boxes->addWidget(ZincDeficCB);
    boxes->addStretch(1);
    l->addLayout(boxes);
    l->addWidget(Label(GetStr(1760), w, true));
    l->addWidget(Label(GetStr(2093), w, true));
    // Unlike the two boxes above, which write a plain field, this one goes through a model method,
    // as the Birrane box does; keep to it so that the method's work is not skipped.
    IPTpCB = box(GetStr(2094), model_.IPTp, w, [this](bool v) { model_.SetIPTp(v); });
    l->addWidget(IPTpCB);
    grid(model_.IPTpSheet, w, l);
    grid(model_.PercWithIUGRSheet, w, l);
    l->addWidget(Label(GetStr(1697), w, true));
    l->addWidget(Label(GetStr(2148), w));
    grid(model_.WastingSheet, w, l);
    l->addWidget(Label(GetStr(1645), w));
    grid(model_.StuntingSheet, w, l);
    l->addWidget(Label(GetStr(1730), w));
    grid(model_.DiarIncSheet, w, l);
    l->addStretch(1);
  }
  {  // mortality
    auto [w, l] = page(E::pgMortality);
    l->addWidget(Label(GetStr(2116), w));
    grid(model_.BaselineMortSheet, w, l);
    l->addWidget(Label("*" + GetStr(1668), w, true));
    l->addWidget(Label(GetStr(1654), w));
    auto* row = new QHBoxLayout;
    // Two sheets side by side, each under its heading. The stretch in each column keeps both at
    // the top when their heights differ, and the one after the loop keeps them to the left.
    for (auto [text, sheet] : {std::pair<int, GB_TADVGrid*>{2275, &model_.DeathsByCauseNNSheet},
                               std::pair<int, GB_TADVGrid*>{2260, &model_.DeathsByCausePNNSheet}}) {
      auto* col = new QVBoxLayout;
      col->addWidget(Label(GetStr(text), w));
      col->addWidget(NewGridView(*sheet, w), 0, Qt::AlignLeft | Qt::AlignTop);
      col->addStretch(1);
      row->addLayout(col);
    }
    row->addStretch(1);
    l->addLayout(row, 1);
  }
  {  // maternal mortality
    auto [w, l] = page(E::pgMaternal);
    l->addWidget(Label(GetStr(2052), w));
    grid(model_.MatMortRatioSheet, w, l);
    l->addWidget(Label(GetStr(2053), w));
    grid(model_.MatDeathsByCauseSheet, w, l);
    l->addWidget(Label(GetStr(2157), w, true));
    l->addStretch(1);
  }
  {  // abortion
    auto [w, l] = page(E::pgAbortion);
    l->addWidget(Label(GetStr(2061), w));
    grid(model_.PercPregEndAbortSheet, w, l);
    CalcAbortBirraneCB =
        box(GetStr(2050), model_.CalcBirrane, w, [this](bool v) { model_.SetCalcBirrane(v); });
    // Read once, while the page is built; Refresh() does not read it again.
    CalcAbortBirraneCB->setEnabled(model_.CalcBirraneEnabled);
    l->addWidget(CalcAbortBirraneCB);
    l->addWidget(Label(GetStr(2062), w));
    grid(model_.AbortIncRatioSheet, w, l);
    l->addWidget(Label(GetStr(2158), w, true));
    l->addStretch(1);
  }
  {  // economic status
    auto [w, l] = page(E::pgEconomic);
    l->addWidget(Label(GetStr(1725), w, true));
    grid(model_.PerCapitaIncSheet, w, l);
    l->addStretch(1);
  }

  Refresh();
  QSize size =
      sizeHint().expandedTo(QSize(fontMetrics().averageCharWidth() * 100, fontMetrics().height() * 36));
  if (const QScreen* screen = this->screen()) size = size.boundedTo(screen->availableGeometry().size() * 0.9);
  resize(size);
}

// Empty because the boxes get their state in the constructor and afterwards change by the user's
// clicks; a model flag changed in another way would have to be shown here.
void TCSedHSDform::Refresh() {}

bool ShowCSedHSDform(QWidget* Owner, int p) {
  return QMShowModelForm<CS_THealthStatusEditor, TCSedHSDform>(Owner, p);
}
