/*
 * Builds the forms for efficacy and other paged sheets, and the menu that opens them. One kind of
 * form moves a single grid from tab to tab, the other gives its pages grids of their own; both
 * pass button clicks through Act to their model. The openers pair a model with its form through
 * QMShowModelForm and report whether the editor ended with OK. The menu marks the projection on
 * that answer, so its own opener has nothing left to report.
 */
#include "modules/childsurvival/editors/cs_eff_forms.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "framework/language.h"
#include "framework/settings.h"
#include "grid/adv_grid.h"
#include "modules/childsurvival/editors/core/cs_editors.h"
#include "ui/grid_view.h"
#include "ui/page_control.h"
#include "ui/qt_text.h"

using plat::qt::GridView;
using plat::qt::ToQString;

namespace {
QPushButton* TextButton(int text, QWidget* parent) {
  auto* b = new QPushButton(ToQString(GetStr(text)), parent);
  // Keeps Enter, pressed elsewhere in the dialog, from clicking the button.
  b->setAutoDefault(false);
  return b;
}
// Sized to show its content and its widest grid whole, at least w × h characters and at most 90 % of
// the screen.
void FitToScreen(QWidget* form, int w, int h, const std::vector<GridView*>& views) {
  // Starts from the larger of the layout's wish and w × h characters, taken for width and height
  // separately. The steps that enlarge come first and the screen limit last, so the limit wins.
  QSize size = form->sizeHint().expandedTo(
      QSize(form->fontMetrics().averageCharWidth() * w, form->fontMetrics().height() * h));
  // The extra 60 × 200 pixels leave room around the grid: one that wants 1000 × 700 asks for a
  // form of 1060 × 900. The views are compared, not added up, so the largest width and height
  // count.
  for (const GridView* v : views) size = size.expandedTo(v->sizeHint() + QSize(60, 200));
  // On 1920 × 1080 available pixels the form stays within 1728 × 972. With no screen known the
  // size is left unlimited.
  if (const QScreen* screen = form->screen()) size = size.boundedTo(screen->availableGeometry().size() * 0.9);
  form->resize(size);
}
}  // namespace

// ---- efficacy
// ----------------------------------------------------------------------------------------------

TCSEfficacyForm::TCSEfficacyForm(CS_TEfficacyEditor& Model, QWidget* Owner)
    : TQmSheetEditorForm(Model, Owner), model_(Model) {
  // The base form has already connected this button. Without the disconnect, a click would run
  // both that action and the one of this model.
  disconnect(SourceBtn, &QPushButton::clicked, nullptr, nullptr);
  connect(SourceBtn, &QPushButton::clicked, this, [this] { Act([this] { model_.SourceClick(); }); });

  // One block of grid, label and buttons serves all tabs. It has no parent yet; `place` below
  // gives it one.
  content_ = new QWidget;
  auto* layout = new QVBoxLayout(content_);
  layout->setContentsMargins(0, 0, 0, 0);
  EfficacySheet = NewGridView(model_.Sheet(), content_);
  layout->addWidget(EfficacySheet, 0, Qt::AlignLeft | Qt::AlignTop);
  NoRowsLbl = new QLabel(ToQString(GetStr(4031)), content_);
  NoRowsLbl->setWordWrap(true);
  layout->addWidget(NoRowsLbl);
  layout->addStretch(1);
  auto* row = new QHBoxLayout;
  ShowAllItemsCB = new QCheckBox(ToQString(GetStr(1666)), content_);
  connect(ShowAllItemsCB, &QCheckBox::toggled, this,
          [this](bool on) { Act([this, on] { model_.SetShowAll(on); }); });
  row->addWidget(ShowAllItemsCB);
  row->addStretch(1);
  DispDefaultBtn = TextButton(102, content_);
  RestDefaultBtn = TextButton(103, content_);
  connect(DispDefaultBtn, &QPushButton::clicked, this,
          [this] { Act([this] { model_.ShowDefaultClick(); }); });
  connect(RestDefaultBtn, &QPushButton::clicked, this,
          [this] { Act([this] { model_.RestoreDefaultsClick(); }); });
  row->addWidget(DispDefaultBtn);
  row->addWidget(RestDefaultBtn);
  layout->addLayout(row);

  // The pages start with an empty layout, and pages_ grows in tab order, so a tab's index finds
  // its page.
  for (const std::string& tab : model_.Tabs) {
    auto* page = new QWidget;
    // A layout built with a widget as parent installs itself there, so the pointer need not be
    // kept.
    new QVBoxLayout(page);
    pages_.push_back(page);
    PageControl1->AddPage(page, ToQString(tab));
  }
  // Moves the shared block to the page now in front. An index outside pages_, such as -1 for no
  // page, leaves it where it was.
  const auto place = [this](int page) {
    if (page < 0 || page >= static_cast<int>(pages_.size())) return;
    content_->setParent(pages_[static_cast<size_t>(page)]);
    pages_[static_cast<size_t>(page)]->layout()->addWidget(content_);
    // setParent hides a widget, so without this the page would come up empty.
    content_->show();
  };
  connect(PageControl1, &plat::qt::PageControl::Changed, this, place);
  // The signal reports later changes only; the page already in front needs this first call.
  place(PageControl1->Current());
  Refresh();
  FitToScreen(this, 110, 36, {EfficacySheet});
}

void TCSEfficacyForm::Refresh() {
  // Worked out from the sheet at each call instead of kept as a flag, so it also fits after an
  // action that added or removed rows.
  if (NoRowsLbl) NoRowsLbl->setVisible(!model_.Sheet().HasRows());
}

// ---- pages of sheets -------------------------------------------------------------------------------------

TCSPagedSheetForm::TCSPagedSheetForm(CS_TPagedSheetEditor& Model, QWidget* Owner)
    : TQmSheetEditorForm(Model, Owner), model_(Model) {
  disconnect(SourceBtn, &QPushButton::clicked, nullptr, nullptr);
  connect(SourceBtn, &QPushButton::clicked, this, [this] { Act([this] { model_.SourceClick(); }); });
  std::vector<GridView*> views;
  for (size_t k = 0; k < model_.Pages.size(); ++k) {
    const CS_TPagedSheetEditor::TPage& pg = model_.Pages[k];
    auto* w = new QWidget;
    auto* layout = new QVBoxLayout(w);
    // A text number of 0 means that the page has no label; the note below follows the same rule.
    if (pg.Label) layout->addWidget(new QLabel(ToQString(GetStr(pg.Label)), w));
    for (GB_TADVGrid* sheet : pg.Visible) {
      views.push_back(NewGridView(*sheet, w));
      layout->addWidget(views.back(), 1, Qt::AlignLeft | Qt::AlignTop);
    }
    if (pg.Note) {
      auto* note = new QLabel(ToQString(GetStr(pg.Note)), w);
      note->setWordWrap(true);
      layout->addWidget(note);
    }
    // Stay null on a page without a default sheet, and are stored even so. The two lists thus keep
    // one entry per page: if page 0 has no buttons and page 1 has, index 1 still finds those of
    // page 1.
    QPushButton* disp = nullptr;
    QPushButton* rest = nullptr;
    if (model_.DefaultSheet(static_cast<int>(k))) {
      auto* row = new QHBoxLayout;
      row->addStretch(1);
      disp = TextButton(102, w);
      rest = TextButton(103, w);
      // The click passes no page number; which sheet is meant is left to the model.
      connect(disp, &QPushButton::clicked, this, [this] { Act([this] { model_.ShowDefaultClick(); }); });
      connect(rest, &QPushButton::clicked, this, [this] { Act([this] { model_.RestoreDefaultsClick(); }); });
      row->addWidget(disp);
      row->addWidget(rest);
      layout->addLayout(row);
    }
    DispDefaultBtns.push_back(disp);
    RestDefaultBtns.push_back(rest);
    PageControl1->AddPage(w, ToQString(GetStr(pg.Caption)));
  }
  // Comes before the sizing, because hidden buttons do not count in the layout's size hint.
  Refresh();
  FitToScreen(this, 100, 30, views);
}

// Duplicate and Interpolate are shared by the pages, so they are set anew for the page in front.
// The default buttons belong to their page, and only that page's pair is touched.
void TCSPagedSheetForm::Refresh() {
  const int page = model_.Page();
  const bool visible = model_.ButtonsVisible(page);
  DuplicateBtn->setVisible(visible);
  InterpBtn->setVisible(visible);
  // Guards the lookup against a page number without an entry; the null test inside covers pages
  // built without default buttons.
  if (page >= 0 && page < static_cast<int>(DispDefaultBtns.size()))
    for (QPushButton* b :
         {DispDefaultBtns[static_cast<size_t>(page)], RestDefaultBtns[static_cast<size_t>(page)]})
      if (b) b->setVisible(visible);
}

// ---- the effectiveness menu ------------------------------------------------------------------------------

TCSEditEffFm::TCSEditEffFm(int Proj, QWidget* Owner) : QDialog(Owner), FProj(Proj) {
  setWindowTitle(ToQString(GetStr(2127)));
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, Qt::white);
  setPalette(pal);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(16, 16, 16, 8);
  layout->setSpacing(15);
  const QString grey = QStringLiteral(
      "QPushButton { border: 1px solid rgb(150,150,150); border-radius: 3px; min-height: 31px;"
      " background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 rgb(225,225,225), stop:0.5 "
      "rgb(200,200,200),"
      " stop:0.51 rgb(150,150,150), stop:1 rgb(200,200,200)); }"
      " QPushButton:disabled { color: rgb(120,120,120); }");
  // Makes one menu entry. The outer lambda may capture by reference since it is used in this
  // constructor alone; the click handler outlives it and so copies the editor's pointer. The order
  // of the calls below is the order on the menu.
  const auto button = [&](int text, bool (*editor)(QWidget*, int)) {
    auto* b = new QPushButton(ToQString(GetStr(text)), this);
    b->setStyleSheet(grey);
    b->setAutoDefault(false);
    b->setMinimumWidth(409);
    connect(b, &QPushButton::clicked, this, [this, editor] { Open(editor); });
    layout->addWidget(b);
    return b;
  };
  MaternalEfficacyBtn = button(2064, ShowCSedMatEffForm);
  NNEfficacyBtn = button(1678, ShowCSEdNNEffForm);
  PostNNEfficacyBtn = button(1679, ShowCSedPNNEffForm);
  DetVaccEffectBtn = button(2133, ShowCSEdVaccEffForm);
  EffNutritionBtn = button(1687, ShowCSedEffNutForm);
  ImpNutritionBtn = button(1695, ShowCSedNutrMortForm);
  layout->addStretch(1);
  auto* panel = new QHBoxLayout;
  panel->addStretch(1);
  CloseBtn = TextButton(1431, this);
  connect(CloseBtn, &QPushButton::clicked, this, &QDialog::reject);
  panel->addWidget(CloseBtn);
  layout->addLayout(panel);
  // At least 440 × 345 pixels, more when long texts or a large font need it.
  resize(QSize(440, 345).expandedTo(sizeHint()));
}

void TCSEditEffFm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  setWindowTitle(ToQString(GetStr(2127) + " - " + GetGBPrjBaseName(FProj)));
  for (QPushButton* b :
       {NNEfficacyBtn, PostNNEfficacyBtn, DetVaccEffectBtn, EffNutritionBtn, ImpNutritionBtn})
    b->setEnabled(true);
}

// Opens an editor over the menu and marks the projection only if it answers true; one that raises
// skips the mark. The title is set again afterwards in either case.
void TCSEditEffFm::Open(bool (*editor)(QWidget*, int)) {
  GridView::Guarded([&] {
    if (editor(this, FProj)) CSMarkEdited(FProj);
  });
  setWindowTitle(ToQString(GetStr(2127) + " - " + GetGBPrjBaseName(FProj)));
}

// ---- openers ---------------------------------------------------------------------------------------------

bool ShowCSedMatEffForm(QWidget* Owner, int p) {
  // The model and form types have to belong together, as the form is built over that model. The
  // true that comes back on OK is what makes Open mark the projection.
  return QMShowModelForm<CS_TMatEffEditor, TCSedMatEffForm>(Owner, p);
}
bool ShowCSEdNNEffForm(QWidget* Owner, int p) {
  return QMShowModelForm<CS_TNNEffEditor, TCSEdNNEffForm>(Owner, p);
}
bool ShowCSedPNNEffForm(QWidget* Owner, int p) {
  return QMShowModelForm<CS_TPNNEffEditor, TCSedPNNEffForm>(Owner, p);
}
bool ShowCSedNutrMortForm(QWidget* Owner, int p) {
  return QMShowModelForm<CS_TNutrMortEditor, TCSedNutrMortForm>(Owner, p);
}
bool ShowCSedEffNutForm(QWidget* Owner, int p) {
  return QMShowModelForm<CS_TEffNutEditor, TCSedEffNutForm>(Owner, p);
}
bool ShowCSEdVaccEffForm(QWidget* Owner, int p) {
  return QMShowModelForm<CS_TVaccEffEditor, TCSEdVaccEffForm>(Owner, p);
}
bool ShowCSEdCostForm(QWidget* Owner, int p) {
  // Not on the effectiveness menu: the hub reaches it through CSHubEditors().Costing and does the
  // marking itself.
  return QMShowModelForm<CS_TCostingEditor, TCSEdCostForm>(Owner, p);
}
bool ShowCSEditEffFm(QWidget* Owner, int p) {
  GridView::Guarded([&] {
    TCSEditEffFm form(p, Owner);
    form.exec();
  });
  // Always false, whatever was edited: Open has already marked the projection for the editors that
  // ended with OK.
  return false;
}
