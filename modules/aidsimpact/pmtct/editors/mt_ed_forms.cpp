/*
 * Builds the PMTCT input dialogs and wires them to their models. Each constructor creates its
 * widgets from the model's texts and grids, user actions go back to the model, and in the sheet
 * editors Refresh copies the model's state into the widgets again. These three editors share a
 * base that supplies the pages and the Edit menu, and each constructor adds its pages before it
 * fills and sizes the form. The two plain dialogs decide in done whether they may close. The
 * launcher opens an editor for its projection and marks that projection as edited when the editor
 * ends with OK.
 */
#include "modules/aidsimpact/pmtct/editors/mt_ed_forms.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QVBoxLayout>

#include "framework/language.h"
#include "framework/settings.h"
#include "grid/adv_grid.h"
#include "modules/aidsimpact/pmtct/handler/mt_module.h"
#include "modules/aidsimpact/pmtct/sheets/mt_editors.h"
#include "ui/dialog_buttons.h"
#include "ui/dict_text.h"
#include "ui/grid_view.h"
#include "ui/page_control.h"
#include "ui/qt_grid_services.h"
#include "ui/qt_text.h"

using plat::qt::GridView;
using plat::qt::ToQString;

namespace {

const auto Text = plat::qt::DictText;

}  // namespace

// ---- TMtSheetEditorForm
// --------------------------------------------------------------------------------------

TMtSheetEditorForm::TMtSheetEditorForm(MT_TSheetEditor& Editor, QWidget* Owner)
    : TQmSheetEditorForm(Editor, Owner), editor_(Editor) {
  SourceCaptionText = 708;
  MenuBar = new QMenuBar(this);
  EditMenu = MenuBar->addMenu(Text(1416));
  CutItem = EditMenu->addAction(Text(1419));
  CopyItem = EditMenu->addAction(Text(1417));
  PasteItem = EditMenu->addAction(Text(1418));
  const std::pair<QAction*, MT_TEditCommand> items[] = {{CutItem, MT_TEditCommand::Cut},
                                                        {CopyItem, MT_TEditCommand::Copy},
                                                        {PasteItem, MT_TEditCommand::Paste}};
  // The array is local to the constructor, so each handler keeps its own copy of the command. The
  // inner lambda needs that copy too, as a reference into the array would dangle once the form is
  // built.
  for (const auto& [action, command] : items)
    connect(action, &QAction::triggered, this,
            [this, command = command] { Act([this, command] { editor_.EditMenuCommand(command); }); });
  layout()->setMenuBar(MenuBar);
}

// The page number selects both the sheet and the caption; a number without a caption throws from
// at(). The layout argument is overwritten on each call, so a page's extra widgets must be added
// before the next page is.
QWidget* TMtSheetEditorForm::AddPage(int page, QVBoxLayout*& layout) {
  auto* w = new QWidget;
  layout = new QVBoxLayout(w);
  if (GB_TADVGrid* sheet = editor_.GetPageSheet(page))
    layout->addWidget(NewGridView(*sheet, w), 1, Qt::AlignLeft | Qt::AlignTop);
  PageControl1->AddPage(w, Text(editor_.PageCaptions().at(static_cast<size_t>(page))));
  return w;
}

void TMtSheetEditorForm::FitSize() {
  QSize size = sizeHint();
  // Width and height are limited separately to 90 percent of the free screen area. A form asking
  // for 2500 x 700 on a 1920 x 1040 area is bounded by 1728 x 936 and becomes 1728 x 700.
  if (const QScreen* screen = this->screen()) size = size.boundedTo(screen->availableGeometry().size() * 0.9);
  resize(size);
}

// Overrides call this first for the controls the editors share. Duplicate and interpolate have no
// separate conditions: one model answer shows or hides both.
void TMtSheetEditorForm::Refresh() {
  DuplicateBtn->setVisible(editor_.DuplicateVisible());
  InterpBtn->setVisible(editor_.DuplicateVisible());
  const bool sheet = editor_.EditMenuEnabled();
  for (QAction* a : {CutItem, CopyItem, PasteItem}) a->setEnabled(sheet);
}

// ---- TMtedctForm
// ---------------------------------------------------------------------------------------------

TMtedctForm::TMtedctForm(MT_TContextEditor& Model, QWidget* Owner)
    : TMtSheetEditorForm(Model, Owner), model_(Model) {
  QVBoxLayout* layout = nullptr;
  AddPage(0, layout);
  ZeroLab = new QLabel(layout->parentWidget());
  ZeroLab->setWordWrap(true);
  layout->addWidget(ZeroLab);
  // The note follows the values as they are typed or pasted.
  connect(ViewOf(model_.MtBirthsSheet)->model(), &QAbstractItemModel::dataChanged, this,
          [this] { ShowZeroNote(); });
  // The note's text has to be in the label before its height is measured below.
  Refresh();
  // The note takes the lines it needs at the width the form gets, not the grid's room.
  int width = ViewOf(model_.MtBirthsSheet)->sizeHint().width();
  // A wide year grid would make the note look shorter than it will be on the form. The limit of 80
  // percent, 1536 of 1920 pixels, stays below the 90 percent FitSize allows, so the wrapping is
  // measured at a narrower width.
  if (const QScreen* screen = this->screen())
    width = std::min(width, screen->availableGeometry().width() * 8 / 10);
  // The height is reserved before FitSize, which reads the size hint and would otherwise miss
  // these lines.
  ZeroLab->setMinimumHeight(ZeroLab->heightForWidth(width));
  FitSize();
}

void TMtedctForm::ShowZeroNote() {
  const std::string note = model_.ZeroNote();
  ZeroLab->setText(ToQString(note));
  ZeroLab->setVisible(!note.empty());
}

void TMtedctForm::Refresh() {
  TMtSheetEditorForm::Refresh();
  // The label is created after its page is added, so a refresh during AddPage finds it null. The
  // constructor refreshes again once it exists.
  if (ZeroLab) ShowZeroNote();
}

// ---- TMtedTrForm
// ---------------------------------------------------------------------------------------------

TMtedTrForm::TMtedTrForm(MT_TTransmissionEditor& Model, QWidget* Owner)
    : TMtSheetEditorForm(Model, Owner), model_(Model) {
  QVBoxLayout* layout = nullptr;
  AddPage(MT_TTransmissionEditor::pgArvCosts, layout);
  AddPage(MT_TTransmissionEditor::pgResults, layout);
  // The layout now belongs to the results page, the last one added. The label and the buttons are
  // inserted at positions 0 and 1, which puts them above the grid AddPage has already placed
  // there.
  DeliveryLab = new QLabel(layout->parentWidget());
  QFont bold = DeliveryLab->font();
  bold.setBold(true);
  DeliveryLab->setFont(bold);
  VagBtn = new QPushButton(Text(974), layout->parentWidget());
  CesareanBtn = new QPushButton(Text(969), layout->parentWidget());
  // Push buttons in a dialog are auto-default, so Enter pressed elsewhere on the form could switch
  // the delivery mode.
  for (QPushButton* b : {VagBtn, CesareanBtn}) b->setAutoDefault(false);
  auto* modes = new QHBoxLayout;
  modes->addWidget(VagBtn);
  modes->addWidget(CesareanBtn);
  modes->addStretch(1);
  layout->insertWidget(0, DeliveryLab);
  layout->insertLayout(1, modes);
  connect(VagBtn, &QPushButton::clicked, this, [this] { Act([this] { model_.VagBtnClick(); }); });
  connect(CesareanBtn, &QPushButton::clicked, this, [this] { Act([this] { model_.CesareanBtnClick(); }); });
  Refresh();
  FitSize();
}

void TMtedTrForm::Refresh() {
  TMtSheetEditorForm::Refresh();
  // CesareanBtn is the last of the three widgets to be created, so testing it covers the label and
  // VagBtn as well.
  if (!CesareanBtn) return;  // pages are still being added
  DeliveryLab->setText(ToQString(model_.DeliveryLabel));
  // The button of the mode on display is disabled: with Delivery 1 only CesareanBtn can be
  // clicked, with 2 only VagBtn.
  VagBtn->setEnabled(model_.MtTResultsSheet.Delivery != 1);
  CesareanBtn->setEnabled(model_.MtTResultsSheet.Delivery != 2);
}

// ---- TMtedPlForm
// ---------------------------------------------------------------------------------------------

TMtedPlForm::TMtedPlForm(MT_TPolicyEditor& Model, QWidget* Owner)
    : TMtSheetEditorForm(Model, Owner), model_(Model) {
  QVBoxLayout* layout = nullptr;
  AddPage(MT_TPolicyEditor::pgTesting, layout);
  QWidget* options = AddPage(MT_TPolicyEditor::pgOption, layout);
  TreatmentBox = new QGroupBox(Text(978), options);
  auto* radios = new QVBoxLayout(TreatmentBox);
  TreatmentRB = new QButtonGroup(TreatmentBox);
  // A button's id is its index in OptionNames, counted from 0. The buttons start without text;
  // Refresh supplies it, so a renamed option shows its new name without rebuilding the box.
  for (int i = 0; i < static_cast<int>(model_.OptionNames.size()); ++i) {
    auto* b = new QRadioButton(TreatmentBox);
    TreatmentRB->addButton(b, i);
    radios->addWidget(b);
  }
  EdBtn = new QPushButton(Text(1416), options);
  EdBtn->setAutoDefault(false);
  auto* edRow = new QHBoxLayout;
  edRow->addWidget(EdBtn);
  edRow->addStretch(1);
  layout->addWidget(TreatmentBox, 0, Qt::AlignLeft);
  layout->addLayout(edRow);
  layout->addStretch(1);
  AddPage(MT_TPolicyEditor::pgTreatment, layout);
  AddPage(MT_TPolicyEditor::pgCosts, layout);
  // idClicked comes from the user's clicks and not from setChecked, so Refresh can set the buttons
  // without writing to the model.
  connect(TreatmentRB, &QButtonGroup::idClicked, this, [this](int id) { model_.TreatmentItem = id; });
  connect(EdBtn, &QPushButton::clicked, this, &TMtedPlForm::EdBtnClick);
  Refresh();
  FitSize();
}

void TMtedPlForm::Refresh() {
  TMtSheetEditorForm::Refresh();
  if (!TreatmentRB) return;  // pages are still being added
  const QSignalBlocker block(TreatmentRB);
  for (QAbstractButton* b : TreatmentRB->buttons()) {
    const auto i = static_cast<size_t>(TreatmentRB->id(b));
    // Qt reads a single & in a button text as a shortcut mark and hides it. "A & B" is stored as
    // "A && B" and appears as "A & B".
    b->setText(ToQString(model_.OptionNames.at(i)).replace(QLatin1Char('&'), QStringLiteral("&&")));
  }
  // No option chosen (a stored type 0): no button is checked.
  TreatmentRB->setExclusive(false);
  // An exclusive group will not let its checked button be unchecked, which is why exclusivity is
  // off during this loop. A TreatmentItem of -1 matches no id and clears them all.
  for (QAbstractButton* b : TreatmentRB->buttons()) b->setChecked(TreatmentRB->id(b) == model_.TreatmentItem);
  TreatmentRB->setExclusive(true);
}

void TMtedPlForm::EdBtnClick() {
  const int id = model_.EditOptionId();
  if (id == 0) return;
  // The policy model hears of the option only after OK; a cancelled dialog leaves it alone.
  if (ShowMttreatform(model_.Proj, id, this)) Act([this] { model_.OptionEdited(); });
}

// ---- Tmttreatform
// --------------------------------------------------------------------------------------------

Tmttreatform::Tmttreatform(MT_TTreatEditor& Model, QWidget* Owner) : QDialog(Owner), model_(Model) {
  setWindowTitle(ToQString(model_.Caption));
  setSizeGripEnabled(true);
  NameLab = new QLabel(Text(4633), this);
  NameEd = new QLineEdit(ToQString(model_.NameText), this);
  // A longer stored name is cut to 255 characters here, before changes are watched.
  NameEd->setMaxLength(255);
  NameLab->setBuddy(NameEd);
  ReductLab = new QLabel(ToQString(model_.ReductLabel), this);
  ReductEd = new QLineEdit(ToQString(model_.ReductText), this);
  ReductEd->setMaximumWidth(ReductEd->fontMetrics().horizontalAdvance(QStringLiteral("0.0000")) + 16);
  ReductLab->setBuddy(ReductEd);
  view_ = new GridView(*model_.MtArvCostsSheet.Sheet, this);
  OkBtn = new QPushButton(Text(1426), this);
  CancelBtn = new QPushButton(Text(1427), this);
  // Without this, Enter in the name or reduction field could press a button and end the dialog.
  for (QPushButton* b : {OkBtn, CancelBtn}) b->setAutoDefault(false);
  connect(OkBtn, &QPushButton::clicked, this, &QDialog::accept);
  connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);

  auto* fields = new QFormLayout;
  fields->addRow(NameLab, NameEd);
  fields->addRow(ReductLab, ReductEd);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(fields);
  layout->addSpacing(fontMetrics().height() / 2);
  layout->addWidget(new QLabel(ToQString(model_.MtArvCostsSheet.Title), this));
  layout->addWidget(view_, 1, Qt::AlignLeft | Qt::AlignTop);
  plat::qt::AddButtonFoot(layout, this, {OkBtn, CancelBtn});
  // Comes last, when every field holds its starting value, so filling the form is not taken for a
  // change.
  changes_.Watch(*this);
}

// OK, Cancel and the window's close button all end here, and the dialog stays open unless
// QDialog::done is called. Both flags start false, so an error inside Guarded also keeps it open.
void Tmttreatform::done(int r) {
  if (r != QDialog::Accepted) {
    bool close = false;
    GridView::Guarded([&] {
      // Name and reduction stay in the widgets until OK, so the model cannot see edits to them by
      // itself. It must be told before CancelClose decides.
      if (changes_.Changed()) model_.MarkChanged();  // the fields and the cells as the planner left them
      close = model_.CancelClose();
    });
    if (close) QDialog::done(r);
    return;
  }
  bool ok = false;
  GridView::Guarded([&] {
    // A cell still being edited has not reached the grid yet. It is committed before the model
    // checks the costs, and a refused commit leaves ok false.
    if (view_->OpenEditor() && !view_->CommitOpenEditor()) return;
    model_.NameText = plat::qt::FromQString(NameEd->text());
    model_.ReductText = plat::qt::FromQString(ReductEd->text());
    ok = model_.OkClose();
  });
  if (ok) {
    QDialog::done(r);
  } else if (model_.FailedSheet) {
    view_->setFocus(Qt::OtherFocusReason);
    // Cleared so that the next attempt is judged afresh; a leftover value would send the focus to
    // the grid even when the reduction is at fault.
    model_.FailedSheet = nullptr;
  } else {
    // The text is selected so that a refused entry, such as 1.5, can be typed over at once.
    ReductEd->setFocus(Qt::OtherFocusReason);
    ReductEd->selectAll();
  }
}

// ---- Tmtconfigfm
// ---------------------------------------------------------------------------------------------

Tmtconfigfm::Tmtconfigfm(MT_TYearsDialog& Model, QWidget* Owner) : QDialog(Owner), model_(Model) {
  setWindowTitle(ToQString(model_.Caption));
  auto* group = new QGroupBox(ToQString(model_.GroupCaption), this);
  auto* form = new QFormLayout(group);
  FrYrCB = new QComboBox(group);
  LsYrCB = new QComboBox(group);
  // Both boxes get the same list, so an index means the same year in either of them and in the
  // model.
  for (QComboBox* box : {FrYrCB, LsYrCB})
    for (const std::string& y : model_.Years) box->addItem(ToQString(y));
  FrYrCB->setCurrentIndex(model_.FirstItem);
  LsYrCB->setCurrentIndex(model_.LastItem);
  form->addRow(ToQString(model_.FirstLabel), FrYrCB);
  form->addRow(ToQString(model_.LastLabel), LsYrCB);
  OkBtn = new QPushButton(ToQString(model_.OkText), this);
  CancelBtn = new QPushButton(ToQString(model_.CancelText), this);
  OkBtn->setDefault(true);
  connect(OkBtn, &QPushButton::clicked, this, &QDialog::accept);
  connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(group);
  plat::qt::AddButtonFoot(layout, this, {OkBtn, CancelBtn});
  // Taken after the current years are selected, so the comparison on Cancel starts from them.
  changes_.Take(*this);
}

void Tmtconfigfm::done(int r) {
  bool close = false;
  if (r != QDialog::Accepted)
    close = plat::qt::CancelConfirmed(changes_, 583);
  else
    GridView::Guarded([&] {
      // The chosen indexes go to the model before Accept tests them. If it returns false, the
      // dialog stays open with the selection as the user left it.
      model_.FirstItem = FrYrCB->currentIndex();
      model_.LastItem = LsYrCB->currentIndex();
      close = model_.Accept();
    });
  if (close) QDialog::done(r);
}

// ---- TMtEditFm
// -----------------------------------------------------------------------------------------------

TMtEditFm::TMtEditFm(QWidget* Owner) : QDialog(Owner) {
  setWindowTitle(QString());
  // Runs parallel to MT_LauncherButtons, which must hold exactly these four in this order. Another
  // order would put a caption on the wrong action, a fifth entry would write past the array, and a
  // missing one would leave a null button to connect.
  QPushButton** buttons[] = {&ConfigBtn, &ContextBtn, &PolicyBtn, &EpoBtn};
  auto* layout = new QVBoxLayout(this);
  const int height = fontMetrics().height() * 3;
  for (size_t i = 0; i < MT_LauncherButtons.size(); ++i) {
    auto* b = new QPushButton(Text(MTLauncherButtonText(MT_LauncherButtons[i])), this);
    b->setMinimumHeight(height);
    b->setMinimumWidth(fontMetrics().averageCharWidth() * 40);
    layout->addWidget(b);
    *buttons[i] = b;
  }
  CloseBtn = new QPushButton(Text(1431), this);
  connect(ConfigBtn, &QPushButton::clicked, this, &TMtEditFm::ConfigBtnClick);
  connect(ContextBtn, &QPushButton::clicked, this, &TMtEditFm::ContextBtnClick);
  connect(PolicyBtn, &QPushButton::clicked, this, &TMtEditFm::PolicyBtnClick);
  connect(EpoBtn, &QPushButton::clicked, this, &TMtEditFm::EpoBtnClick);
  connect(CloseBtn, &QPushButton::clicked, this, &QDialog::reject);
  auto* bottom = new QHBoxLayout;
  bottom->addStretch(1);
  bottom->addWidget(CloseBtn);
  layout->addSpacing(fontMetrics().height());
  layout->addLayout(bottom);
}

void TMtEditFm::showEvent(QShowEvent* event) {
  // The caption depends on FProj, which is set after construction, so the title is made when the
  // form is shown.
  setWindowTitle(ToQString(MTLauncherCaption(FProj)));
  QDialog::showEvent(event);
}

// This and the next three handlers mark the projection only when the editor reports OK. The
// marking runs guarded because an exception must not leave a Qt slot.
void TMtEditFm::ConfigBtnClick() {
  if (ShowMtConfigFm(FProj, this)) GridView::Guarded([this] { MTMarkEdited(FProj); });
}

void TMtEditFm::ContextBtnClick() {
  if (ShowMtedctForm(FProj, this)) GridView::Guarded([this] { MTMarkEdited(FProj); });
}

void TMtEditFm::PolicyBtnClick() {
  if (ShowMtedPlForm(FProj, this)) GridView::Guarded([this] { MTMarkEdited(FProj); });
}

// This button leads to the transmission editor, whatever its name suggests.
void TMtEditFm::EpoBtnClick() {
  if (ShowMtedTrForm(FProj, this)) GridView::Guarded([this] { MTMarkEdited(FProj); });
}

// ---- Opening
// ---------------------------------------------------------------------------------------------------

bool ShowMtConfigFm(int p, QWidget* Owner) {
  // The model type comes first, then the form that shows it. They must belong together, since the
  // form's constructor takes a reference to that model.
  return QMShowModelForm<MT_TYearsDialog, Tmtconfigfm>(Owner, p);
}

bool ShowMtedctForm(int p, QWidget* Owner) {
  return QMShowModelForm<MT_TContextEditor, TMtedctForm>(Owner, p);
}

bool ShowMtedPlForm(int p, QWidget* Owner) {
  return QMShowModelForm<MT_TPolicyEditor, TMtedPlForm>(Owner, p);
}

bool ShowMtedTrForm(int p, QWidget* Owner) {
  return QMShowModelForm<MT_TTransmissionEditor, TMtedTrForm>(Owner, p);
}

bool ShowMttreatform(int p, int OptionId, QWidget* Owner) {
  // OptionId follows the projection as an extra argument; EdBtnClick calls this only with an id
  // other than 0.
  return QMShowModelForm<MT_TTreatEditor, Tmttreatform>(Owner, p, OptionId);
}

void InstallMTEditors() {
  // The current hooks are read first and only ShowEditor is replaced, so the module's other hooks
  // survive.
  MT_TModuleUIHooks hooks = GetMTModuleUIHooks();
  hooks.ShowEditor = [](int p) {
    TMtEditFm form(QApplication::activeWindow());
    // Must be set before exec, because showing the form reads it for the title and the buttons
    // pass it on.
    form.FProj = p;
    form.exec();
  };
  SetMTModuleUIHooks(std::move(hooks));
}
