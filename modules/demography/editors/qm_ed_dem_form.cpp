/*
 * Builds the demographic input editor of one projection as a dialog of tabbed pages of grids and
 * radio choices, with TQmEdDemModel holding the sheets and the current choices. The constructor
 * creates every page and control once; after that, Refresh copies the model's state into them,
 * showing or hiding grids and buttons as the view flags say. User actions travel the other way: a
 * click handler passes an index or a text to the model, mostly through Act. ShowQmEdDemForm ties
 * it together by installing the grid services, making the model and then the form over it, and
 * running the form modally.
 */
#include "modules/demography/editors/qm_ed_dem_form.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTabBar>
#include <QVBoxLayout>
#include <algorithm>

#include "framework/language.h"
#include "modules/demography/editors/qm_asfr_forms.h"
#include "modules/demography/sheets/qm_edit_dem.h"
#include "ui/dict_text.h"
#include "ui/grid_view.h"
#include "ui/page_control.h"
#include "ui/qt_grid_services.h"
#include "ui/qt_text.h"

using plat::qt::GridView;
using plat::qt::ToQString;

namespace {

const auto Text = plat::qt::DictText;

// A page with a vertical layout.
QWidget* NewPage(QVBoxLayout*& layout) {
  auto* page = new QWidget;
  layout = new QVBoxLayout(page);
  return page;
}

// Copies the label's current font and only turns bold on, so family and size follow the desktop.
// Word wrap lets long captions break over lines instead of forcing the page wider.
QLabel* NewLabel(QWidget* parent) {
  auto* l = new QLabel(parent);
  l->setWordWrap(true);
  QFont bold = l->font();
  bold.setBold(true);
  l->setFont(bold);
  return l;
}

// A group of radio buttons (no caption unless given) laid out in a column or a row.
QGroupBox* NewRadioGroup(const QString& caption, const std::vector<QString>& items, QButtonGroup*& group,
                         QWidget* parent, bool row = false) {
  auto* box = new QGroupBox(caption, parent);
  // The cast gives both branches of the conditional a common pointer type; without it the two
  // layout classes would not convert to each other.
  QBoxLayout* layout = row ? static_cast<QBoxLayout*>(new QHBoxLayout(box)) : new QVBoxLayout(box);
  group = new QButtonGroup(box);
  for (size_t i = 0; i < items.size(); ++i) {
    auto* b = new QRadioButton(items[i], box);
    // The position in the list becomes the button's id. Click handlers pass that id to the model
    // and Refresh looks buttons up by it, so reordering the items changes what a choice means.
    group->addButton(b, static_cast<int>(i));
    layout->addWidget(b);
  }
  if (row) layout->addStretch(1);
  return box;
}

// Selects a button from code with the group's own signals held back, so that handlers on the group
// do not take it for user input. An id that no button has leaves the selection as it is.
void Check(QButtonGroup* group, int id) {
  const QSignalBlocker block(group);
  if (QAbstractButton* b = group->button(id)) b->setChecked(true);
}

// The grid sits at the top left of its page at the size it needs, or fills the page when it needs more.
void AddGrid(QVBoxLayout* layout, GridView* view) {
  layout->addWidget(view, 1, Qt::AlignLeft | Qt::AlignTop);
}

}  // namespace

TQmEdDemForm::TQmEdDemForm(TQmEdDemModel& Model, QWidget* Owner)
    : TQmSheetEditorForm(Model, Owner), model_(Model) {
  // Pages are added in index order because Refresh later addresses a tab by its page constant. An
  // index without a case of its own gets the regional page.
  for (int page = 0; page < TQmEdDemModel::PageCount; ++page) {
    QWidget* w = nullptr;
    switch (page) {
      case TQmEdDemModel::pgFirstYear:
        w = BuildFirstYearPage();
        break;
      case TQmEdDemModel::pgTFR:
        w = BuildTFRPage();
        break;
      case TQmEdDemModel::pgASFR:
        w = BuildASFRPage();
        break;
      case TQmEdDemModel::pgBirthRatio:
        w = BuildBirthRatioPage();
        break;
      case TQmEdDemModel::pgLifeEx:
        w = BuildLifeExPage();
        break;
      case TQmEdDemModel::pgLifeTable:
        w = BuildLifeTablePage();
        break;
      case TQmEdDemModel::pgMigration:
        w = BuildMigrationPage();
        break;
      default:
        w = BuildRegionalPage();
        break;
    }
    PageControl1->AddPage(w, Text(TQmEdDemModel::PageCaptions[page]));
  }
  MultBtn = new QPushButton(Text(150), this);
  connect(MultBtn, &QPushButton::clicked, this, &TQmEdDemForm::MultBtnClick);
  AddButton(MultBtn);
  // Has to come after the page loop and MultBtn, since Refresh touches controls of nearly every
  // page. It also has to come before the size is worked out: the life table names are empty until
  // it fills them in.
  Refresh();
  // Room for every tab and for the first-year population with its urban columns.
  const QMargins m = layout()->contentsMargins();
  const int tabs = PageControl1->TabBar()->sizeHint().width() + m.left() + m.right() + 8;
  // The life tables' names and their infant mortality are the widest texts of a page: longer in some
  // languages than in English, they widen the form rather than being cut.
  const int lifeTables =
      LifeTabRadioButton->sizeHint().width() + m.left() + m.right() + fontMetrics().averageCharWidth() * 6;
  // Takes the widest of the three needs. With an average character width of 7 and a font height of
  // 16, the floor is 840 wide and the height 736.
  QSize size(std::max({tabs, lifeTables, fontMetrics().averageCharWidth() * 120}),
             fontMetrics().height() * 46);
  // Each dimension is limited separately to 90% of the free screen area. On a free area of 1366 by
  // 728 the limit is 1229 by 655, so a wish of 840 by 736 becomes 840 by 655.
  if (const QScreen* screen = this->screen()) size = size.boundedTo(screen->availableGeometry().size() * 0.9);
  resize(size);
}

TQmEdDemForm::~TQmEdDemForm() = default;

QWidget* TQmEdDemForm::BuildFirstYearPage() {
  QVBoxLayout* layout = nullptr;
  QWidget* page = NewPage(layout);
  FirstPopLab = NewLabel(page);
  layout->addWidget(FirstPopLab);
  // Both forms of the first-year population share the page. Refresh shows or hides each by its own
  // view flag, and a hidden grid takes no room in the layout.
  AddGrid(layout, NewGridView(model_.FYrSingleAgesSheet, page));
  AddGrid(layout, NewGridView(model_.FirstPopSheet, page));
  return page;
}

QWidget* TQmEdDemForm::BuildTFRPage() {
  QVBoxLayout* layout = nullptr;
  QWidget* page = NewPage(layout);
  TFRLab = NewLabel(page);
  layout->addWidget(TFRLab);
  AddGrid(layout, NewGridView(model_.TFRSheet, page));
  return page;
}

QWidget* TQmEdDemForm::BuildASFRPage() {
  QVBoxLayout* layout = nullptr;
  QWidget* page = NewPage(layout);
  auto* top = new QHBoxLayout;
  QGroupBox* choice = NewRadioGroup({}, {Text(233), Text(234), Text(206)}, ASFRSelRadioGroup, page);
  top->addWidget(choice, 0, Qt::AlignTop);
  ModTabPanel = new QGroupBox(page);
  auto* models = new QGridLayout(ModTabPanel);
  ModelTabRadioGroup = new QButtonGroup(ModTabPanel);
  // Rows, button ids and ModTabLab entries all use the same index, 0 to 3, with captions from
  // texts 201 to 204. The label beside each button stays empty until Refresh fills it from the
  // model.
  for (int i = 0; i < 4; ++i) {
    auto* b = new QRadioButton(Text(201 + i), ModTabPanel);
    ModelTabRadioGroup->addButton(b, i);
    models->addWidget(b, i, 0);
    ModTabLab[i] = new QLabel(ModTabPanel);
    models->addWidget(ModTabLab[i], i, 1);
  }
  // Keeps room for a caption and a number in the label column even while the labels are empty or
  // short, so the box does not change width with their text.
  models->setColumnMinimumWidth(1, fontMetrics().horizontalAdvance(Text(154) + QStringLiteral(" 00.0  ")));
  top->addWidget(ModTabPanel, 0, Qt::AlignTop);
  top->addStretch(1);
  layout->addLayout(top);
  ASFRLab = NewLabel(page);
  ASFRFPLab = NewLabel(page);
  layout->addWidget(ASFRLab);
  layout->addWidget(ASFRFPLab);
  AddGrid(layout, NewGridView(model_.ASFRSheet, page));
  AddGrid(layout, NewGridView(model_.CTASFRSheet, page));
  layout->addStretch(0);
  auto* buttons = new QHBoxLayout;
  SelectedBtn = new QPushButton(Text(151), page);
  ComparBtn = new QPushButton(Text(153), page);
  NormBtn = new QPushButton(Text(1441), page);
  for (QPushButton* b : {SelectedBtn, ComparBtn, NormBtn}) {
    // Push buttons in a dialog are auto-default unless told otherwise, and pressing Enter could
    // then click one of them.
    b->setAutoDefault(false);
    buttons->addWidget(b);
  }
  buttons->addStretch(1);
  layout->addLayout(buttons);

  // idClicked comes from a user's click and not from setChecked, so the selection made by Refresh
  // does not run the model's handler again.
  connect(ASFRSelRadioGroup, &QButtonGroup::idClicked, this,
          [this](int id) { Act([this, id] { model_.ASFRSelClick(id); }); });
  connect(ModelTabRadioGroup, &QButtonGroup::idClicked, this,
          [this](int id) { Act([this, id] { model_.ModelTabClick(id); }); });
  connect(SelectedBtn, &QPushButton::clicked, this, [this] { ShowASFRTable(false); });
  connect(ComparBtn, &QPushButton::clicked, this, [this] { ShowASFRTable(true); });
  connect(NormBtn, &QPushButton::clicked, this, [this] { Act([this] { model_.NormClick(); }); });
  return page;
}

QWidget* TQmEdDemForm::BuildBirthRatioPage() {
  QVBoxLayout* layout = nullptr;
  QWidget* page = NewPage(layout);
  BirthRatioLab = NewLabel(page);
  // Set once here because the text does not depend on the model's state; Refresh leaves this label
  // alone.
  BirthRatioLab->setText(Text(200));
  layout->addWidget(BirthRatioLab);
  AddGrid(layout, NewGridView(model_.BirthRatioSheet, page));
  return page;
}

QWidget* TQmEdDemForm::BuildLifeExPage() {
  QVBoxLayout* layout = nullptr;
  QWidget* page = NewPage(layout);
  LifeExLab = NewLabel(page);
  LifeExLab->setText(Text(368));
  layout->addWidget(LifeExLab);
  AddGrid(layout, NewGridView(model_.LifeExSheet, page));
  return page;
}

QWidget* TQmEdDemForm::BuildLifeTablePage() {
  QVBoxLayout* layout = nullptr;
  QWidget* page = NewPage(layout);
  LifeTabRadioButton = new QGroupBox(Text(186), page);
  auto* grid = new QGridLayout(LifeTabRadioButton);
  LifeTabGroup = new QButtonGroup(LifeTabRadioButton);
  // The buttons are made without captions, as the names come from the model in Refresh. That loop
  // also runs over 0 to 9 and uses the button it looks up without a null check, so both counts
  // must change together.
  for (int i = 0; i < 10; ++i) {
    auto* b = new QRadioButton(LifeTabRadioButton);
    LifeTabGroup->addButton(b, i);
    grid->addWidget(b, i, 0);
    LifeTabLab[i] = new QLabel(LifeTabRadioButton);
    LifeTabLab[i]->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    grid->addWidget(LifeTabLab[i], i, 1);
  }
  grid->setHorizontalSpacing(fontMetrics().averageCharWidth() * 4);
  CustomBtn = new QPushButton(Text(205) + QStringLiteral("..."), LifeTabRadioButton);
  CustomBtn->setAutoDefault(false);
  // Row 9 puts the button beside the last of the ten choices, the one with id 9.
  grid->addWidget(CustomBtn, 9, 2);
  grid->setColumnStretch(3, 1);
  layout->addWidget(LifeTabRadioButton);
  layout->addStretch(1);
  connect(LifeTabGroup, &QButtonGroup::idClicked, this,
          [this](int id) { Act([this, id] { model_.LifeTableClick(id); }); });
  connect(CustomBtn, &QPushButton::clicked, this, [this] { Act([this] { model_.CustomBtnClick(); }); });
  return page;
}

QWidget* TQmEdDemForm::BuildMigrationPage() {
  QVBoxLayout* layout = nullptr;
  QWidget* page = NewPage(layout);
  auto* views = new QHBoxLayout;
  MigrateEdBtn = new QPushButton(Text(239), page);
  MigrateAgeMBtn = new QPushButton(Text(240), page);
  MigrateAgeFBtn = new QPushButton(Text(241), page);
  int view = 0;
  for (QPushButton* b : {MigrateEdBtn, MigrateAgeMBtn, MigrateAgeFBtn}) {
    b->setAutoDefault(false);
    // The three buttons are checkable but belong to no exclusive group, so a click toggles just
    // the one clicked. Refresh sets all three from MigrationView, which leaves at most one down.
    b->setCheckable(true);
    views->addWidget(b);
    // The number is captured by value, so the buttons keep 0, 1 and 2 although the counter moves
    // on and ends with this function. Refresh compares MigrationView with the same numbers.
    connect(b, &QPushButton::clicked, this,
            [this, view] { Act([this, view] { model_.MigrationViewClick(view); }); });
    ++view;
  }
  views->addStretch(1);
  layout->addLayout(views);
  MigrationLab = NewLabel(page);
  layout->addWidget(MigrationLab);
  AddGrid(layout, NewGridView(model_.MigrateEdSheet, page));
  AddGrid(layout, NewGridView(model_.MigrateAgeMSheet, page));
  AddGrid(layout, NewGridView(model_.MigrateAgeFSheet, page));
  NormInMigBtn = new QPushButton(Text(1441), page);
  NormInMigBtn->setAutoDefault(false);
  auto* norm = new QHBoxLayout;
  norm->addWidget(NormInMigBtn);
  norm->addStretch(1);
  layout->addLayout(norm);
  connect(NormInMigBtn, &QPushButton::clicked, this, [this] { Act([this] { model_.NormInMigClick(); }); });
  return page;
}

QWidget* TQmEdDemForm::BuildRegionalPage() {
  QVBoxLayout* layout = nullptr;
  QWidget* page = NewPage(layout);
  QGroupBox* choice = NewRadioGroup({}, {Text(222), Text(223)}, RegAssumpSelRadioGroup, page, true);
  layout->addWidget(choice);
  RegAssumptionsLab = NewLabel(page);
  layout->addWidget(RegAssumptionsLab);
  AddGrid(layout, NewGridView(model_.GrowthRtDiffSheet, page));
  AddGrid(layout, NewGridView(model_.GrowthRtDirSheet, page));
  connect(RegAssumpSelRadioGroup, &QButtonGroup::idClicked, this,
          [this](int id) { Act([this, id] { model_.RegAssumpClick(id); }); });
  return page;
}

// Brings every page in line with the model, including those not in front. The flags and most
// captions come from one View() result taken at the start; the choices and the table texts are
// read from the model directly.
void TQmEdDemForm::Refresh() {
  // Changing controls can raise signals that lead back here; such a nested call returns at once
  // and the outer one finishes the work.
  if (refreshing_) return;
  refreshing_ = true;
  const TQmEdDemView v = model_.View();
  PageControl1->SetPageVisible(TQmEdDemModel::pgRegional, v.RegionalPageVisible);
  MultBtn->setVisible(v.MultiplyVisible);
  DuplicateBtn->setVisible(v.DuplicateVisible);
  // Interpolation has no flag of its own and follows the one for duplicating.
  InterpBtn->setVisible(v.DuplicateVisible);

  FirstPopLab->setText(ToQString(v.FirstPopLab));
  ViewOf(model_.FYrSingleAgesSheet)->setVisible(v.SingleAgeGridVisible);
  ViewOf(model_.FirstPopSheet)->setVisible(v.FiveYearGridVisible);

  TFRLab->setText(ToQString(v.TFRLab));

  Check(ASFRSelRadioGroup, model_.ASFRChoice);
  Check(ModelTabRadioGroup, model_.ModelTable);
  // Disabling the buttons does not clear the selection, so the current choice can still be read
  // while it cannot be changed.
  for (QAbstractButton* b : ASFRSelRadioGroup->buttons()) b->setEnabled(v.ASFRRadiosEnabled);
  ModTabPanel->setVisible(v.ModelGroupVisible);
  ModTabPanel->setEnabled(v.ASFRRadiosEnabled);
  for (int i = 0; i < 4; ++i) ModTabLab[i]->setText(ToQString(model_.ModTabLab[i]));
  ViewOf(model_.ASFRSheet)->setVisible(v.ASFRGridVisible);
  ViewOf(model_.CTASFRSheet)->setVisible(v.CTASFRGridVisible);
  ASFRLab->setVisible(v.ASFRLabVisible);
  ASFRLab->setText(ToQString(v.ASFRLab));
  ASFRFPLab->setVisible(v.ASFRFPLabVisible);
  ASFRFPLab->setText(ToQString(v.ASFRFPLab));
  SelectedBtn->setEnabled(v.SelectedEnabled);
  NormBtn->setVisible(v.NormVisible);

  Check(LifeTabGroup, model_.LifeTable);
  for (int i = 0; i < 10; ++i) {
    LifeTabGroup->button(i)->setText(ToQString(model_.LifeTableNames[i]));
    LifeTabLab[i]->setText(ToQString(model_.LifeTabLab[i]));
  }

  MigrateEdBtn->setChecked(model_.MigrationView == 0);
  MigrateAgeMBtn->setChecked(model_.MigrationView == 1);
  MigrateAgeFBtn->setChecked(model_.MigrationView == 2);
  MigrationLab->setText(ToQString(v.MigrationLab));
  ViewOf(model_.MigrateEdSheet)->setVisible(v.NetGridVisible);
  ViewOf(model_.MigrateAgeMSheet)->setVisible(v.MaleGridVisible);
  ViewOf(model_.MigrateAgeFSheet)->setVisible(v.FemaleGridVisible);
  NormInMigBtn->setVisible(v.NormInMigVisible);

  Check(RegAssumpSelRadioGroup, model_.RegionalItem);
  RegAssumptionsLab->setText(ToQString(v.RegAssumptionsLab));
  ViewOf(model_.GrowthRtDiffSheet)->setVisible(v.DiffGridVisible);
  ViewOf(model_.GrowthRtDirSheet)->setVisible(v.DirGridVisible);
  refreshing_ = false;
}

// Cancelling leaves ok false and the model untouched. The text is handed over as typed, even when
// empty; nothing is parsed or checked here.
void TQmEdDemForm::MultBtnClick() {
  bool ok = false;
  const QString text = QInputDialog::getText(this, Text(150), Text(244), QLineEdit::Normal, QString(), &ok);
  if (ok) Act([this, text] { model_.MultiplyClick(plat::qt::FromQString(text)); });
}

// Opens the fertility table modally, either for the selected source or for the comparison. It uses
// Guarded directly instead of Act, and the sources are fetched inside the guarded call.
void TQmEdDemForm::ShowASFRTable(bool compare) {
  GridView::Guarded([this, compare] {
    TASFRTbFm form(compare ? model_.CompareSources() : model_.SelectedSources(), this);
    form.exec();
  });
}

bool ShowQmEdDemForm(int p, QWidget* Owner) {
  bool ok = false;
  // Sheets measure their columns when the editor makes them: in the fonts of the desktop.
  plat::qt::InstallQtGridServices();
  GridView::Guarded([&] {
    // The form keeps a reference to the model, so the model is declared first and is therefore
    // destroyed last.
    TQmEdDemModel model(p);
    TQmEdDemForm form(model, Owner);
    // The result stays false unless the dialog ends with Accepted, so a cancelled dialog reports
    // false.
    ok = form.exec() == QDialog::Accepted;
  });
  return ok;
}
