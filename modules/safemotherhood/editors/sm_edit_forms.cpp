/*
 * Builds the modal dialogs that edit a projection's safe-motherhood data. The module's edit hook
 * opens the launcher, which runs the configuration form or the budget editor and tells its own
 * model whether that ended with OK. The configuration form fills its widgets from its model and
 * copies them back before it checks for changes or stores. The country chooser hands back just an
 * index, which the budget editor applies to its model. In the configuration form and the chooser,
 * OK, Cancel and the close box all end in an overridden done, which decides whether the form
 * closes.
 */
#include "modules/safemotherhood/editors/sm_edit_forms.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "framework/dialogs.h"
#include "framework/language.h"
#include "framework/presenters.h"
#include "modules/familyplanning/editors/vk_form_parts.h"
#include "modules/safemotherhood/data/sm_data.h"
#include "modules/safemotherhood/handler/sm_module.h"
#include "ui/form_state.h"
#include "ui/grid_view.h"
#include "ui/page_control.h"
#include "ui/qt_grid_services.h"
#include "ui/qt_text.h"

using plat::qt::FromQString;
using plat::qt::GridView;
using plat::qt::ToQString;

namespace {

// Hands the two new buttons back through ok and cancel, so the caller's members are set by this
// call. The row has no parent until the caller adds it to a layout. accept and reject both run the
// virtual done, which is how a form's own checks get their say.
QHBoxLayout* OkCancelRow(QPushButton*& ok, QPushButton*& cancel, QDialog* form) {
  ok = new QPushButton(VKText(1426), form);
  cancel = new QPushButton(VKText(1427), form);
  ok->setDefault(true);
  QObject::connect(ok, &QPushButton::clicked, form, &QDialog::accept);
  QObject::connect(cancel, &QPushButton::clicked, form, &QDialog::reject);
  auto* row = new QHBoxLayout;
  row->addStretch(1);
  row->addWidget(ok);
  row->addWidget(cancel);
  return row;
}

}  // namespace

// ---------------------------------------------------------------------------------------------------------
// Launcher

TSMEditFm::TSMEditFm(QWidget* Owner) : QDialog(Owner) {
  ConfigurationBtn = new QPushButton(VKText(1122), this);
  BudgetBtn = new QPushButton(VKText(1292), this);
  CloseBtn = new QPushButton(VKText(1431), this);
  CloseBtn->setDefault(true);
  for (QPushButton* b : {ConfigurationBtn, BudgetBtn}) {
    // Buttons in a dialog are auto-default unless told otherwise; switched off here, Enter stays
    // with Close even when one of these two has the focus.
    b->setAutoDefault(false);
    b->setMinimumHeight(fontMetrics().height() * 3);
    b->setMinimumWidth(fontMetrics().averageCharWidth() * 40);
  }
  connect(ConfigurationBtn, &QPushButton::clicked, this, &TSMEditFm::ConfigurationBtnClick);
  connect(BudgetBtn, &QPushButton::clicked, this, &TSMEditFm::BudgetBtnClick);
  connect(CloseBtn, &QPushButton::clicked, this, &QDialog::reject);
  auto* bottom = new QHBoxLayout;
  bottom->addStretch(1);
  bottom->addWidget(CloseBtn);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(ConfigurationBtn);
  layout->addWidget(BudgetBtn);
  layout->addSpacing(fontMetrics().height());
  layout->addLayout(bottom);
}

// FProj is assigned after construction, so the model receives it and the caption is made here and
// not in the constructor. EditorClosed later works with the projection set at this point.
void TSMEditFm::showEvent(QShowEvent* event) {
  GridView::Guarded([this] {
    model_.FProj = FProj;
    setWindowTitle(ToQString(model_.Caption()));
  });
  QDialog::showEvent(event);
}

void TSMEditFm::ConfigurationBtnClick() {
  const bool ok = ShowSMedcnForm(FProj, this);
  GridView::Guarded([&] { model_.EditorClosed(ok); });
}

void TSMEditFm::BudgetBtnClick() {
  const bool ok = ShowSMEdBDForm(FProj, this);
  GridView::Guarded([&] { model_.EditorClosed(ok); });
}

void ShowSMEditFm(int p) {
  TSMEditFm form(QApplication::activeWindow());
  // Must precede exec, whose showEvent reads FProj.
  form.FProj = p;
  form.exec();
}

void InstallSMEditors() {
  // The current hooks are fetched, changed in one field and put back, so the module's other hooks
  // stay as they were.
  SM_TModuleUIHooks hooks = GetSMModuleUIHooks();
  hooks.ShowEditor = [](int p) { ShowSMEditFm(p); };
  SetSMModuleUIHooks(std::move(hooks));
}

// ---------------------------------------------------------------------------------------------------------
// Configuration

TSMedcnForm::TSMedcnForm(QWidget* Owner, int p) : QDialog(Owner), model_(p) {
  setWindowTitle(ToQString(model_.Caption));
  auto* setupLab = VKBoldLabel(VKText(1123), this);
  QGroupBox* modeBox = VKRadioGroup(VKText(1134), {1126, 1127}, BudgetScoreRG, this);
  QGroupBox* scaleBox = VKRadioGroup(VKText(1301), {4997, 323, 324}, ScaleRG, this);
  QGroupBox* equationBox = VKRadioGroup(VKText(1295), {1296, 1297}, EquationRG, this);
  QGroupBox* pacBox = VKRadioGroup(VKText(1298), {4041, 4042}, PACRG, this);
  VKCheck(BudgetScoreRG, model_.BudgetScoreItem);
  VKCheck(ScaleRG, model_.ScaleItem);
  VKCheck(EquationRG, model_.EquationItem);
  VKCheck(PACRG, model_.PACItem);

  CurrencyEd = new QLineEdit(ToQString(model_.Currency), this);
  CurrencyEd->setMaxLength(255);
  FYCB = new QComboBox(this);
  FinalYrCb = new QComboBox(this);
  // The boxes are editable, so their text can differ from the selected entry; TakeControls
  // therefore looks the text up and does not use the current index.
  for (QComboBox* cb : {FYCB, FinalYrCb}) {
    cb->setEditable(true);
    for (const std::string& y : model_.Years) cb->addItem(ToQString(y));
  }
  FYCB->setCurrentIndex(model_.FirstYearItem);
  FinalYrCb->setCurrentIndex(model_.LastYearItem);
  CurrMBPFEd = new QLineEdit(ToQString(model_.CurrFile), this);
  IdealMBPFEd = new QLineEdit(ToQString(model_.IdealFile), this);
  CurrMBPFBtn = new QPushButton(VKText(1128), this);
  IdealMBPFBtn = new QPushButton(VKText(1128), this);
  for (QLineEdit* e : {CurrMBPFEd, IdealMBPFEd}) {
    e->setMaxLength(255);
    e->setMinimumWidth(fontMetrics().averageCharWidth() * 50);
  }
  for (QPushButton* b : {CurrMBPFBtn, IdealMBPFBtn}) b->setAutoDefault(false);
  connect(CurrMBPFBtn, &QPushButton::clicked, this, [this] { ChooseWorkbook(CurrMBPFEd, 1131); });
  connect(IdealMBPFBtn, &QPushButton::clicked, this, [this] { ChooseWorkbook(IdealMBPFEd, 1132); });
  LayoutBtn = new QPushButton(VKText(4996), this);
  LayoutBtn->setAutoDefault(false);
  connect(LayoutBtn, &QPushButton::clicked, this, [] {
    GridView::Guarded([] { GBMessageDlg(TSMedcnModel::WorkbookLayout(), GetStr(4996), GB_mkOk); });
  });

  auto* fields = new QGridLayout;
  // row moves on with the last widget of each line: the two workbook lines place their edit at row
  // and advance it with the button in column 2.
  int row = 0;
  fields->addWidget(new QLabel(VKText(803), this), row, 0);
  fields->addWidget(CurrencyEd, row++, 1, 1, 2);
  fields->addWidget(new QLabel(VKText(1302), this), row, 0);
  fields->addWidget(FYCB, row++, 1, Qt::AlignLeft);
  fields->addWidget(new QLabel(VKText(1303), this), row, 0);
  fields->addWidget(FinalYrCb, row++, 1, Qt::AlignLeft);
  fields->addWidget(new QLabel(VKText(1129), this), row, 0);
  fields->addWidget(CurrMBPFEd, row, 1);
  fields->addWidget(CurrMBPFBtn, row++, 2);
  fields->addWidget(new QLabel(VKText(1130), this), row, 0);
  fields->addWidget(IdealMBPFEd, row, 1);
  fields->addWidget(IdealMBPFBtn, row++, 2);
  fields->addWidget(LayoutBtn, row++, 1, Qt::AlignLeft);

  auto* boxes = new QGridLayout;
  boxes->addWidget(modeBox, 0, 0);
  boxes->addWidget(scaleBox, 0, 1);
  boxes->addWidget(equationBox, 1, 0);
  boxes->addWidget(pacBox, 1, 1);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(setupLab);
  layout->addLayout(boxes);
  layout->addLayout(fields);
  layout->addLayout(OkCancelRow(OkBtn, CancelBtn, this));
}

// Changes just the edit; the model gets the path when TakeControls runs. The edit keeps its text
// when no file dialogs are installed, the user cancels or no file comes back.
void TSMedcnForm::ChooseWorkbook(QLineEdit* edit, int title) {
  GridView::Guarded([&] {
    GB_IFileDialogs* dialogs = GetGBFileDialogs();
    if (!dialogs) return;
    GB_TFileDialogRequest request;
    request.Filter = GetStr(1766);
    request.Options = ofFileMustExist | ofPathMustExist;
    request.FileName = FromQString(edit->text());
    (void)title;  // the platform's dialog takes no title
    std::vector<std::string> files;
    if (dialogs->OpenFile(request, files) && !files.empty()) edit->setText(ToQString(files.front()));
  });
}

// Copies all the widgets into the model. It runs on Cancel as well as on OK, and again after each
// refused OK, so it must stay repeatable and store nothing in the projection. checkedId gives -1
// when no button of a group is checked: three groups turn that into item 0, while the scale passes
// -1 on to the model.
void TSMedcnForm::TakeControls() {
  model_.BudgetScoreItem = std::max(BudgetScoreRG->checkedId(), 0);
  model_.ScaleItem = ScaleRG->checkedId();
  model_.EquationItem = std::max(EquationRG->checkedId(), 0);
  model_.PACItem = std::max(PACRG->checkedId(), 0);
  model_.Currency = FromQString(CurrencyEd->text());
  model_.CurrFile = FromQString(CurrMBPFEd->text());
  model_.IdealFile = FromQString(IdealMBPFEd->text());
  // A typed year that is not in the list keeps the stored plan year.
  const int first = FYCB->findText(FYCB->currentText());
  const int last = FinalYrCb->findText(FinalYrCb->currentText());
  // findText gives -1 for a text that matches no entry, and the model's item is then left alone.
  if (first >= 0) model_.FirstYearItem = first;
  if (last >= 0) model_.LastYearItem = last;
}

void TSMedcnForm::done(int r) {
  if (r != QDialog::Accepted) {
    // Nothing changed, nothing to lose: no question.
    bool changed = true;
    // Changed compares what the model holds, so the controls must be taken first. changed starts
    // as true: if this block ends early, the user is still asked before anything is dropped.
    GridView::Guarded([&] {
      TakeControls();
      changed = model_.Changed();
    });
    if (plat::qt::CancelConfirmed(changed, 583)) QDialog::done(r);
    return;
  }
  // The form closes on 0 alone. Starting at -1 keeps it open, with the user's entries, when the
  // block ends before Ok has returned.
  int refusal = -1;
  GridView::Guarded([&] {
    TakeControls();
    refusal = model_.Ok();
  });
  if (refusal == 0) QDialog::done(r);
}

// The event is refused first, because done may keep the form open after its question; done itself
// closes the form when the answer allows it.
void TSMedcnForm::closeEvent(QCloseEvent* event) {
  event->ignore();
  done(QDialog::Rejected);
}

bool ShowSMedcnForm(int p, QWidget* Owner) {
  bool ok = false;
  GridView::Guarded([&] {
    TSMedcnForm form(Owner, p);
    ok = form.exec() == QDialog::Accepted;
  });
  return ok;
}

// ---------------------------------------------------------------------------------------------------------
// Budget editor

TSMEdBDForm::TSMEdBDForm(TSMEdBDModel& Model, QWidget* Owner)
    : TQmSheetEditorForm(Model, Owner), model_(Model) {
  SourceCaptionText = 1121;
  // A page is built for each model page, so page numbers here and in the model agree; page 1 is
  // then hidden and not left out, which would shift the pages after it.
  for (int page = 0; page < TSMEdBDModel::PageCount; ++page)
    PageControl1->AddPage(BuildPage(page), VKText(TSMEdBDModel::PageCaptions[static_cast<size_t>(page)]));
  PageControl1->SetPageVisible(1, false);
  // The notes pass through this editor unchanged.
  SourceBtn->setVisible(false);
  MNPIBtn = new QPushButton(VKText(1185), this);
  connect(MNPIBtn, &QPushButton::clicked, this, &TSMEdBDForm::MNPIBtnClick);
  AddButton(MNPIBtn);
  // Refresh uses MNPIBtn without a null check and fills the country labels, so it has to follow
  // both the button and the pages.
  Refresh();
  VKResizeToTabs(*this, *PageControl1->TabBar(),
                 QSize(fontMetrics().averageCharWidth() * 120, fontMetrics().height() * 34));
}

// Pages 0 and 1 get no country label, so their CountryLab entries stay null and Refresh skips
// them. The labels start empty, as Refresh writes the name. A page whose model gives no sheet is
// built without a grid.
QWidget* TSMEdBDForm::BuildPage(int page) {
  auto* w = new QWidget;
  auto* layout = new QVBoxLayout(w);
  if (page >= 2) {
    CountryLab[static_cast<size_t>(page)] = VKBoldLabel(QString(), w);
    layout->addWidget(CountryLab[static_cast<size_t>(page)]);
    // The profiles' scores are generated model values: said beside them, so none is taken for a country's.
    auto* note = new QLabel(VKText(4938), w);
    note->setWordWrap(true);
    layout->addWidget(note);
  }
  if (page == 0) {
    CurrentBudgetLab = new QLabel(ToQString(model_.CurrentBudgetNote()), w);
    CurrentBudgetLab->setWordWrap(true);
    layout->addWidget(CurrentBudgetLab);
  }
  if (GB_TADVGrid* sheet = model_.GetPageSheet(page)) {
    GridView* view = NewGridView(*sheet, w);
    // The grid shows what it holds, up to the page's room, from the top.
    view->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    layout->addWidget(view, 0, Qt::AlignLeft | Qt::AlignTop);
  }
  layout->addStretch(1);
  return w;
}

void TSMEdBDForm::Refresh() {
  for (QLabel* l : CountryLab)
    if (l) l->setText(ToQString(model_.CountryName));
  MNPIBtn->setEnabled(model_.MNPIBtnEnabled());
  DuplicateBtn->setEnabled(model_.EditBtnsEnabled());
  InterpBtn->setEnabled(model_.EditBtnsEnabled());
}

void TSMEdBDForm::MNPIBtnClick() {
  // -1 means no choice. Selected never returns less than 0, so a country chosen with OK cannot be
  // mistaken for it. The change is applied through Act once the chooser is gone.
  int chosen = -1;
  GridView::Guarded([&] {
    TSMEDMNPICntryForm form(this, model_.Proj);
    if (form.exec() == QDialog::Accepted) chosen = form.Selected();
  });
  if (chosen >= 0) Act([&] { model_.ChooseCountry(chosen); });
}

bool ShowSMEdBDForm(int p, QWidget* Owner) {
  bool ok = false;
  plat::qt::InstallQtGridServices();
  GridView::Guarded([&] {
    // The form keeps a reference to the model, so the model is declared first and thereby
    // destroyed last.
    TSMEdBDModel model(p);
    TSMEdBDForm form(model, Owner);
    ok = form.exec() == QDialog::Accepted;
  });
  return ok;
}

// ---------------------------------------------------------------------------------------------------------
// Country chooser

TSMEDMNPICntryForm::TSMEDMNPICntryForm(QWidget* Owner, int p) : QDialog(Owner) {
  setWindowTitle(VKText(1185));
  const TSMMNPICntryModel model(p);
  CountryLab = new QLabel(VKText(1267), this);
  CountryCB = new QComboBox(this);
  for (const std::string& c : model.Countries) CountryCB->addItem(ToQString(c));
  CountryCB->setCurrentIndex(model.Selected);
  // Read back from the box and not from the model: an index the box does not have becomes -1
  // there, and done must compare with what was really shown, or an untouched chooser would ask
  // about a change.
  opened_ = CountryCB->currentIndex();
  CountryCB->setMinimumWidth(fontMetrics().averageCharWidth() * 40);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(CountryLab);
  layout->addWidget(CountryCB);
  auto* note = new QLabel(VKText(4938), this);
  note->setWordWrap(true);
  layout->addWidget(note);
  layout->addLayout(OkCancelRow(OkBtn, CancelBtn, this));
}

int TSMEDMNPICntryForm::Selected() const {
  // With nothing selected the box reports -1, which becomes 0; the upper bound keeps the result a
  // valid country index.
  return std::clamp(CountryCB->currentIndex(), 0, SM_NumCountries - 1);
}

void TSMEDMNPICntryForm::done(int r) {
  // OK passes without a question. Otherwise the selection is compared with opened_, so moving away
  // and back again counts as no change.
  if (r != QDialog::Accepted && !plat::qt::CancelConfirmed(CountryCB->currentIndex() != opened_, 1508))
    return;
  QDialog::done(r);
}

void TSMEDMNPICntryForm::closeEvent(QCloseEvent* event) {
  event->ignore();
  done(QDialog::Rejected);
}
