/*
 * Builds the dialogs in which the HIV-vaccine inputs of a projection are edited, each a thin Qt
 * layer over an editor model. The installed hook opens a launcher, whose buttons call the Show
 * functions, and these pair a model with its form. A sheet form adds its pages in its constructor
 * and ends with Finish, which allows Refresh to run and sets the size. Controls beside the grids
 * write the user's choices into the model through signals, while Refresh copies the model back
 * with those signals blocked. The configuration dialog differs: it reads its controls when OK is
 * pressed.
 */
#include "modules/hivvaccine/editors/hv_ed_forms.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

#include "framework/language.h"
#include "grid/adv_grid.h"
#include "modules/hivvaccine/module/hv_module.h"
#include "modules/hivvaccine/sheets/hv_editors.h"
#include "ui/dialog_buttons.h"
#include "ui/dict_text.h"
#include "ui/grid_view.h"
#include "ui/page_control.h"
#include "ui/qt_text.h"

using plat::qt::FromQString;
using plat::qt::GridView;
using plat::qt::ToQString;

namespace {

const auto Text = plat::qt::DictText;

// A bold label over a page's grid. Labels do not wrap: the pages' height would then follow the page shown
// only, and the editor would be too low for its other pages.
QLabel* PageLabel(const std::string& text, QWidget* parent) {
  auto* label = new QLabel(ToQString(text), parent);
  QFont bold = label->font();
  bold.setBold(true);
  label->setFont(bold);
  return label;
}

// A read-only note of a few lines.
QPlainTextEdit* Note(const QString& text, QWidget* parent, int lines) {
  auto* memo = new QPlainTextEdit(text, parent);
  memo->setReadOnly(true);
  memo->setFrameShape(QFrame::NoFrame);
  memo->viewport()->setAutoFillBackground(false);
  // The height is fixed from the font: three lines at a spacing of 16 pixels give 3 * 16 + 12 = 60
  // pixels.
  memo->setFixedHeight(memo->fontMetrics().lineSpacing() * lines + 12);
  return memo;
}

// A group box of radio buttons with ids 0.., one per item.
QGroupBox* RadioGroup(const std::string& caption, const std::vector<std::string>& items, QButtonGroup*& group,
                      QWidget* parent) {
  auto* box = new QGroupBox(ToQString(caption), parent);
  auto* layout = new QVBoxLayout(box);
  group = new QButtonGroup(box);
  for (size_t i = 0; i < items.size(); ++i) {
    auto* b = new QRadioButton(ToQString(items[i]), box);
    // The button id equals the item's index, so callers can store a clicked id in the model as the
    // item number without a mapping.
    group->addButton(b, static_cast<int>(i));
    layout->addWidget(b);
  }
  return box;
}

// Checks the button with this id while the group's signals are blocked. An id that has no button
// leaves the group as it is.
void Check(QButtonGroup* group, int id) {
  const QSignalBlocker block(group);
  if (QAbstractButton* b = group->button(id)) b->setChecked(true);
}

// A pick list of the items (no typed entries), the item given chosen (-1: none).
QComboBox* PickList(const std::vector<std::string>& items, int item, QWidget* parent) {
  auto* box = new QComboBox(parent);
  box->setEditable(false);
  for (const std::string& s : items) box->addItem(ToQString(s));
  // The first choice is made before the caller connects to the box, so it does not arrive as a
  // change by the user.
  box->setCurrentIndex(item);
  return box;
}

}  // namespace

// ---- THVSheetEditorForm ----------------------------------------------------------------------------------

THVSheetEditorForm::THVSheetEditorForm(HV_TSheetEditor& Editor, QWidget* Owner)
    : TQmSheetEditorForm(Editor, Owner), editor_(Editor) {
  SourceCaptionText = 708;
}

// Makes a page of an optional label and an optional grid and hands back its layout, so that the
// caller can add more below. Pages are appended, and Refresh compares the model's page number with
// the control's, so the calls must follow the order of the model's page constants.
QWidget* THVSheetEditorForm::AddPage(int page, QVBoxLayout*& layout) {
  auto* w = new QWidget;
  layout = new QVBoxLayout(w);
  const std::string label = editor_.PageLabel(page);
  if (!label.empty()) layout->addWidget(PageLabel(label, w));
  if (GB_TADVGrid* sheet = editor_.GetPageSheet(page))
    layout->addWidget(NewGridView(*sheet, w), 1, Qt::AlignLeft | Qt::AlignTop);
  PageControl1->AddPage(w, ToQString(editor_.PageCaptions().at(static_cast<size_t>(page))));
  return w;
}

// Must be the last call of a derived constructor. Until built_ is set, Refresh returns at once;
// here it reaches the override of the class under construction, whose controls exist by now. The
// size is taken afterwards, when the edit buttons are already shown or hidden.
void THVSheetEditorForm::Finish() {
  built_ = true;
  Refresh();
  resize(WithinScreen(sizeHint()));
}

QSize THVSheetEditorForm::WithinScreen(QSize size) const {
  // Each side is capped at nine tenths of the usable screen: with 1920 x 1040 available, a form
  // gets at most 1728 x 936. Without a screen the size passes unchanged.
  if (const QScreen* screen = this->screen()) size = size.boundedTo(screen->availableGeometry().size() * 0.9);
  return size;
}

void THVSheetEditorForm::Refresh() {
  if (!built_) return;  // pages are still being added
  DuplicateBtn->setVisible(editor_.HasEditButtons());
  InterpBtn->setVisible(editor_.HasEditButtons());
  // The editor moves to a page whose check failed.
  if (editor_.Page() < PageControl1->Count() && PageControl1->Current() != editor_.Page())
    PageControl1->SetCurrent(editor_.Page());
}

// ---- THVEditEpidForm -------------------------------------------------------------------------------------

THVEditEpidForm::THVEditEpidForm(HV_TEpidEditor& Model, QWidget* Owner)
    : THVSheetEditorForm(Model, Owner), model_(Model) {
  QVBoxLayout* layout = nullptr;
  QWidget* first = AddPage(HV_TEpidEditor::pgInfectiousness, layout);
  // The year the epidemic starts, under the infectiousness and the initial pulse.
  EpidemicStYrLab = new QLabel(ToQString(model_.EpidemicStYrLabel), first);
  EpidemicStYrBox = PickList(model_.EpidemicStYears, model_.EpidemicStYrItem, first);
  EpidemicStYrLab->setBuddy(EpidemicStYrBox);
  auto* start = new QHBoxLayout;
  start->addWidget(EpidemicStYrLab);
  start->addWidget(EpidemicStYrBox);
  start->addStretch(1);
  // This row has to go in before the next AddPage, which points layout at another page.
  layout->addLayout(start);
  // The index goes straight into the model, which holds the start year as an item of its list and
  // not as a year.
  connect(EpidemicStYrBox, &QComboBox::currentIndexChanged, this,
          [this](int i) { model_.EpidemicStYrItem = i; });
  AddPage(HV_TEpidEditor::pgPrevalence, layout);
  AddPage(HV_TEpidEditor::pgSTIPrev, layout);
  Finish();
}

// ---- THVEditBehavForm ------------------------------------------------------------------------------------

THVEditBehavForm::THVEditBehavForm(HV_TBehavEditor& Model, QWidget* Owner)
    : THVSheetEditorForm(Model, Owner), model_(Model) {
  QVBoxLayout* layout = nullptr;
  QWidget* first = AddPage(HV_TBehavEditor::pgBehavior, layout);
  // The durations stand beside the risk groups they belong to.
  GridView* grid = ViewOf(model_.BehaviorSheet);
  // AddPage has already put the grid into the page's column. Taking it out of that layout keeps
  // the widget and its parent, so it can be placed again in a row with the duration panel.
  layout->removeWidget(grid);
  auto* row = new QHBoxLayout;
  row->addWidget(grid, 0, Qt::AlignLeft | Qt::AlignTop);
  row->addSpacing(fontMetrics().averageCharWidth() * 2);
  row->addWidget(DurationPanel(first), 0, Qt::AlignLeft | Qt::AlignTop);
  row->addStretch(1);
  layout->addLayout(row, 1);
  if (!model_.IllustrativeNote.empty()) {
    IllustrativeLab = new QLabel(ToQString(model_.IllustrativeNote), first);
    IllustrativeLab->setWordWrap(true);
    layout->addWidget(IllustrativeLab);
  }
  // The loop counts on the page constants from pgForce to pgPercMarried being consecutive and in
  // the order of the tabs.
  for (int page = HV_TBehavEditor::pgForce; page <= HV_TBehavEditor::pgPercMarried; ++page) {
    AddPage(page, layout);
    if (page == HV_TBehavEditor::pgSexActs) {
      // The layout belongs to the page just added, so its parent widget is that page, and the note
      // lands under its grid.
      Memo1 = Note(ToQString(model_.MemoText), layout->parentWidget(), 3);
      layout->addWidget(Memo1);
    }
  }
  Finish();
}

// Makes a box for each duration with two choices, lifetime or a number typed in the field. The
// handlers capture the index by value, since they run long after the loop has ended.
QWidget* THVEditBehavForm::DurationPanel(QWidget* parent) {
  auto* panel = new QWidget(parent);
  auto* column = new QVBoxLayout(panel);
  column->setContentsMargins(0, 0, 0, 0);
  AvgDurLab = PageLabel(model_.AvgDurLabel, panel);
  column->addWidget(AvgDurLab);
  const int inputWidth = fontMetrics().horizontalAdvance(QStringLiteral("00000.00")) + 16;
  for (size_t i = 0; i < Durations.size(); ++i) {
    TDurationControls& d = Durations[i];
    const int box = static_cast<int>(i);
    d.Box = new QGroupBox(Text(model_.Durations[i].CaptionText), panel);
    d.Life = new QRadioButton(ToQString(model_.LifetimeText), d.Box);
    d.Number = new QRadioButton(d.Box);
    d.Input = new QLineEdit(d.Box);
    d.Input->setFixedWidth(inputWidth);
    d.Input->setAlignment(Qt::AlignRight);
    auto* line = new QHBoxLayout(d.Box);
    line->addWidget(d.Life);
    line->addSpacing(fontMetrics().averageCharWidth() * 2);
    line->addWidget(d.Number);
    line->addWidget(d.Input);
    line->addStretch(1);
    column->addWidget(d.Box);
    // The two radio buttons share a parent, so Qt makes them exclude each other. Choosing the
    // number unchecks Life and sends false here, which is why the other button needs no handler.
    connect(d.Life, &QRadioButton::toggled, this,
            [this, i](bool checked) { model_.Durations[i].Lifetime = checked; });
    // textEdited reports typing but not setText, so the text that Refresh puts in is not written
    // back to the model.
    connect(d.Input, &QLineEdit::textEdited, this,
            [this, i](const QString& text) { model_.Durations[i].Text = FromQString(text); });
    // A box left with a text that is no number keeps the focus.
    connect(d.Input, &QLineEdit::editingFinished, this, [this, box] {
      // Starts as true, so if the guarded call ends without setting it, the focus is not pulled
      // back.
      bool ok = true;
      GridView::Guarded([&] { ok = model_.DurationExit(box); });
      if (ok) return;
      QLineEdit* input = Durations[static_cast<size_t>(box)].Input;
      // The field may be losing the focus at this very moment, so taking it back waits for the
      // event loop. With the field as context, the call is dropped if the field is destroyed
      // first.
      QTimer::singleShot(0, input, [input] {
        input->setFocus(Qt::OtherFocusReason);
        input->selectAll();
      });
    });
  }
  column->addStretch(1);
  return panel;
}

void THVEditBehavForm::Refresh() {
  THVSheetEditorForm::Refresh();
  // The boxes are made in order, so an input in the last one means that all of them exist.
  if (!Durations.back().Input) return;
  for (size_t i = 0; i < Durations.size(); ++i) {
    const HV_TDurationBox& m = model_.Durations[i];
    TDurationControls& d = Durations[i];
    // Both buttons are silenced, or setting them here would run the handler that writes Lifetime
    // into the model.
    const QSignalBlocker life(d.Life), number(d.Number);
    d.Life->setChecked(m.Lifetime);
    // Qt does not let the checked button of an exclusive pair be unchecked directly. When Lifetime
    // turns false, it is checking Number that clears Life, so both calls are needed.
    d.Number->setChecked(!m.Lifetime);
    // An equal text is left alone, because setText would move the cursor to the end while the user
    // is typing.
    if (FromQString(d.Input->text()) != m.Text) d.Input->setText(ToQString(m.Text));
  }
  // FailedDuration is the index of the box whose text was refused, or negative for none. It is
  // reset after use, so a later Refresh does not take the focus again.
  if (model_.FailedDuration >= 0) {
    QLineEdit* input = Durations.at(static_cast<size_t>(model_.FailedDuration)).Input;
    input->setFocus(Qt::OtherFocusReason);
    input->selectAll();
    model_.FailedDuration = -1;
  }
}

// ---- THVEditBehavInterForm, THVEditInterForm, THVEdUnitCostsForm -----------------------------------------

THVEditBehavInterForm::THVEditBehavInterForm(HV_TBehavInterEditor& Model, QWidget* Owner)
    : THVSheetEditorForm(Model, Owner), model_(Model) {
  QVBoxLayout* layout = nullptr;
  AddPage(HV_TBehavInterEditor::pgCoverage, layout);
  AddPage(HV_TBehavInterEditor::pgImpact, layout);
  Finish();
}

THVEditInterForm::THVEditInterForm(HV_TInterEditor& Model, QWidget* Owner)
    : THVSheetEditorForm(Model, Owner), model_(Model) {
  QVBoxLayout* layout = nullptr;
  for (int page = HV_TInterEditor::pgCircumcision; page <= HV_TInterEditor::pgPrEP; ++page)
    AddPage(page, layout);
  Finish();
}

THVEdUnitCostsForm::THVEdUnitCostsForm(HV_TUnitCostsEditor& Model, QWidget* Owner)
    : THVSheetEditorForm(Model, Owner), model_(Model) {
  QVBoxLayout* layout = nullptr;
  // The first and last constants bound the loop, so a page added after pgSupportFunctions needs a
  // new end here.
  for (int page = HV_TUnitCostsEditor::pgGeneralPop; page <= HV_TUnitCostsEditor::pgSupportFunctions; ++page)
    AddPage(page, layout);
  Finish();
}

// ---- THVEditVaccForm -------------------------------------------------------------------------------------

THVEditVaccForm::THVEditVaccForm(HV_TVaccEditor& Model, QWidget* Owner)
    : THVSheetEditorForm(Model, Owner), model_(Model) {
  QVBoxLayout* layout = nullptr;
  QWidget* page = AddPage(HV_TVaccEditor::pgParameters, layout);
  Label1 = new QLabel(ToQString(model_.TypeLabel), page);
  TypeBox = PickList(model_.TypeItems, model_.TypeItem, page);
  Label1->setBuddy(TypeBox);
  auto* type = new QHBoxLayout;
  type->addWidget(Label1);
  type->addWidget(TypeBox);
  type->addStretch(1);
  layout->addLayout(type);
  QString memo;
  for (const std::string& line : model_.Memo1) memo += ToQString(line) + QLatin1Char('\n');
  // Every line was given a newline, and trimming drops the last one, so the note does not end in
  // an empty line.
  Memo1 = Note(memo.trimmed(), page, 6);
  layout->addWidget(Memo1);
  connect(TypeBox, &QComboBox::currentIndexChanged, this, [this](int i) { model_.TypeItem = i; });

  // The coverage page: the coverage type and the grid of that type.
  page = new QWidget;
  layout = new QVBoxLayout(page);
  layout->addWidget(PageLabel(model_.PageLabel(HV_TVaccEditor::pgCoverage), page));
  CoverageRadio = RadioGroup(model_.CoverageCaption, model_.CoverageItems, CoverageButtons, page);
  layout->addWidget(CoverageRadio, 0, Qt::AlignLeft);
  // AddPage places one grid, but this page needs two, so it is put together by hand. Both grids
  // are made now, and Refresh shows the one that matches CovType.
  VaccineSingleSheet = NewGridView(*model_.VaccineSingleSheet, page);
  VaccineDiffSheet = NewGridView(*model_.VaccineDiffSheet, page);
  layout->addWidget(VaccineSingleSheet, 0, Qt::AlignLeft | Qt::AlignTop);
  layout->addWidget(VaccineDiffSheet, 0, Qt::AlignLeft | Qt::AlignTop);
  layout->addStretch(1);
  // Stands between the AddPage calls for the parameters and the cost, so that this tab gets the
  // place the model's page numbers give it.
  PageControl1->AddPage(page, ToQString(model_.PageCaptions().at(HV_TVaccEditor::pgCoverage)));
  connect(CoverageButtons, &QButtonGroup::idClicked, this,
          [this](int id) { Act([this, id] { model_.CoverageRadioClick(id); }); });

  AddPage(HV_TVaccEditor::pgCost, layout);
  page = AddPage(HV_TVaccEditor::pgTargeting, layout);
  TargetRadio = RadioGroup(model_.TargetCaption, model_.TargetItems, TargetButtons, page);
  layout->addWidget(TargetRadio, 0, Qt::AlignLeft);
  layout->addStretch(1);
  connect(TargetButtons, &QButtonGroup::idClicked, this, [this](int id) { model_.TargetItem = id; });

  // The behaviour effects: their note between the label and the grid.
  page = AddPage(HV_TVaccEditor::pgBehavEffects, layout);
  Memo2 = Note(ToQString(model_.Memo2), page, 3);
  // The label is at index 0 and the grid at 1, so inserting at 1 moves the grid down. This relies
  // on the page having a label.
  layout->insertWidget(1, Memo2);
  Finish();
}

void THVEditVaccForm::Refresh() {
  THVSheetEditorForm::Refresh();
  // The target buttons are made after the coverage controls and the type box, so once they exist,
  // everything used below does too.
  if (!TargetButtons) return;
  VaccineSingleSheet->setVisible(model_.CovType == 0);
  VaccineDiffSheet->setVisible(model_.CovType != 0);
  // The coverage by group needs more room than one row for all.
  layout()->activate();
  // The window keeps the larger of its present and wanted size on each side, then the screen limit
  // applies: 800 x 600 with a hint of 700 x 750 becomes 800 x 750. The layout was activated first
  // so that the hint counts the grid just shown.
  const QSize grown = WithinScreen(size().expandedTo(sizeHint()));
  if (grown != size()) resize(grown);
  Check(CoverageButtons, model_.CovType);
  Check(TargetButtons, model_.TargetItem);
  const QSignalBlocker block(TypeBox);
  TypeBox->setCurrentIndex(model_.TypeItem);
}

// ---- THVedcfgfm ------------------------------------------------------------------------------------------

THVedcfgfm::THVedcfgfm(HV_TConfigEditor& Model, QWidget* Owner) : QDialog(Owner), model_(Model) {
  setWindowTitle(ToQString(model_.Caption));
  setSizeGripEnabled(true);
  BYLbl = new QLabel(ToQString(model_.BYLabel), this);
  BYcb = PickList(model_.BaseYears, model_.BaseYearItem, this);
  BYLbl->setBuddy(BYcb);
  view_ = new GridView(*model_.HVConfigSheet.Sheet, this);
  MSMRadio = RadioGroup(model_.MSMCaption, model_.MSMItems, MSMButtons, this);
  Check(MSMButtons, model_.MSMItem);
  OkBtn = new QPushButton(ToQString(model_.OkText), this);
  CancelBtn = new QPushButton(ToQString(model_.CancelText), this);
  // An auto-default button would be pressed by Enter anywhere in the dialog, for instance while a
  // cell is being edited.
  for (QPushButton* b : {OkBtn, CancelBtn}) b->setAutoDefault(false);
  connect(OkBtn, &QPushButton::clicked, this, &QDialog::accept);
  connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);

  auto* year = new QHBoxLayout;
  year->addWidget(BYLbl);
  year->addWidget(BYcb);
  year->addStretch(1);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(year);
  layout->addWidget(view_, 1, Qt::AlignLeft | Qt::AlignTop);
  layout->addWidget(MSMRadio, 0, Qt::AlignLeft);
  plat::qt::AddButtonFoot(layout, this, {OkBtn, CancelBtn});
  // Watching starts when all controls exist and hold their first values, so that filling them does
  // not count as a change.
  changes_.Watch(*this);
}

// Qt brings OK, Cancel, Escape and the window's close button through here. The dialog closes if
// the model's OkClose or CancelClose agrees; otherwise close stays false and the dialog remains
// open.
void THVedcfgfm::done(int r) {
  bool close = false;
  GridView::Guarded([&] {
    if (r != QDialog::Accepted) {
      if (changes_.Changed()) model_.MarkChanged();  // the year, the groups or a cell being typed in
      close = model_.CancelClose();
      return;
    }
    // A cell still being typed in must reach the sheet before the model checks it. If the cell
    // refuses its text, the dialog stays open.
    if (view_->OpenEditor() && !view_->CommitOpenEditor()) return;
    model_.BaseYearItem = BYcb->currentIndex();
    // checkedId is -1 when no button is checked, and that counts as item 0.
    model_.MSMItem = MSMButtons->checkedId() == 1 ? 1 : 0;
    close = model_.OkClose();
  });
  if (close) QDialog::done(r);
}

// ---- THVedform -------------------------------------------------------------------------------------------

namespace {

using TShowEditor = bool (*)(int, QWidget*);
// Indexed by launcher button, so the order must match HV_LauncherButtons and the member list in
// the THVedform constructor. The assertion below compares the lengths, not the order.
constexpr TShowEditor kEditors[] = {
    ShowHVedcfgfm,       ShowHVEditEpidForm, ShowHVEditBehavForm,  ShowHVEditBehavInterForm,
    ShowHVEditInterForm, ShowHVEditVaccForm, ShowHVEdUnitCostsForm};
static_assert(std::size(kEditors) == HV_LauncherButtons.size());

}  // namespace

THVedform::THVedform(QWidget* Owner) : QDialog(Owner) {
  setWindowTitle(QString());
  QPushButton** buttons[] = {&ConfigBtn,       &Epidemiologybtn, &Behaviorbtn, &BehaviorIntBtn,
                             &InterventionBtn, &VaccineBtn,      &UnitCostsBtn};
  auto* layout = new QVBoxLayout(this);
  const int height = fontMetrics().height() * 3;
  for (size_t i = 0; i < HV_LauncherButtons.size(); ++i) {
    auto* b = new QPushButton(Text(HVLauncherButtonText(HV_LauncherButtons[i])), this);
    b->setMinimumHeight(height);
    b->setMinimumWidth(fontMetrics().averageCharWidth() * 40);
    b->setAutoDefault(false);
    layout->addWidget(b);
    *buttons[i] = b;
    // The loop index is captured by value and later picks the editor from kEditors.
    connect(b, &QPushButton::clicked, this, [this, i] { Open(static_cast<int>(i)); });
  }
  CloseBtn = new QPushButton(Text(1431), this);
  connect(CloseBtn, &QPushButton::clicked, this, &QDialog::reject);
  auto* bottom = new QHBoxLayout;
  bottom->addStretch(1);
  bottom->addWidget(CloseBtn);
  layout->addSpacing(fontMetrics().height());
  layout->addLayout(bottom);
}

void THVedform::showEvent(QShowEvent* event) {
  // The caption needs the projection, and FProj is set after construction, so the title is made
  // when the window is shown.
  setWindowTitle(ToQString(HVLauncherCaption(FProj)));
  QDialog::showEvent(event);
}

void THVedform::Open(int button) {
  // The projection is marked as edited when the editor's Show function returns true; after false
  // nothing is marked.
  if (kEditors[button](FProj, this)) GridView::Guarded([this] { HVMarkEdited(FProj); });
}

// ---- Opening ---------------------------------------------------------------------------------------------

bool ShowHVedcfgfm(int p, QWidget* Owner) {
  // The two types must fit together: the form's constructor takes this very model by reference and
  // keeps it, so the model has to outlive the form.
  return QMShowModelForm<HV_TConfigEditor, THVedcfgfm>(Owner, p);
}

bool ShowHVEditEpidForm(int p, QWidget* Owner) {
  return QMShowModelForm<HV_TEpidEditor, THVEditEpidForm>(Owner, p);
}

bool ShowHVEditBehavForm(int p, QWidget* Owner) {
  return QMShowModelForm<HV_TBehavEditor, THVEditBehavForm>(Owner, p);
}

bool ShowHVEditBehavInterForm(int p, QWidget* Owner) {
  return QMShowModelForm<HV_TBehavInterEditor, THVEditBehavInterForm>(Owner, p);
}

bool ShowHVEditInterForm(int p, QWidget* Owner) {
  return QMShowModelForm<HV_TInterEditor, THVEditInterForm>(Owner, p);
}

bool ShowHVEditVaccForm(int p, QWidget* Owner) {
  return QMShowModelForm<HV_TVaccEditor, THVEditVaccForm>(Owner, p);
}

bool ShowHVEdUnitCostsForm(int p, QWidget* Owner) {
  return QMShowModelForm<HV_TUnitCostsEditor, THVEdUnitCostsForm>(Owner, p);
}

void InstallHVEditors() {
  // The present hooks are read, one is replaced and the whole set is stored again, so hooks
  // installed by others stay in place.
  HV_TModuleUIHooks hooks = GetHVModuleUIHooks();
  hooks.ShowEditor = [](int p) {
    THVedform form(QApplication::activeWindow());
    // Set before exec, because both showEvent and Open read it.
    form.FProj = p;
    form.exec();
  };
  SetHVModuleUIHooks(std::move(hooks));
}
