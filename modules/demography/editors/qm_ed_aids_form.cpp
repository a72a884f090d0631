/*
 * Builds the HIV/AIDS input editor and its two small dialogs around model objects that hold the
 * values and decide what may be seen. Clicks are passed to the model, and Refresh brings the
 * widgets back in line with the model's choices and its View. Text typed into the two target
 * fields reaches the model through TakeEntries, which therefore has to run before an action that
 * uses it. ShowQmEdAidsForm gives the model the means to open the small dialogs, and
 * InstallQmEdAidsForm registers the pickers that the sheets call for a single value.
 */
#include "modules/demography/editors/qm_ed_aids_form.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTabBar>
#include <QVBoxLayout>

#include "framework/language.h"
#include "modules/demography/editors/qm_sel_forms.h"
#include "modules/demography/sheets/qm_ed_aids.h"
#include "ui/form_state.h"
#include "ui/grid_view.h"
#include "ui/page_control.h"
#include "ui/qt_grid_services.h"
#include "ui/qt_text.h"

using plat::qt::FromQString;
using plat::qt::GridView;
using plat::qt::ToQString;

namespace {

QString Txt(int n) {
  return ToQString(GetStr(n));
}

// Made without text; the caller sets it, either at once or from Refresh on every change.
QLabel* BoldLabel(QWidget* parent) {
  auto* l = new QLabel(parent);
  l->setWordWrap(true);
  QFont f = l->font();
  f.setBold(true);
  l->setFont(f);
  return l;
}

// Radio buttons in a box, one per text.
QGroupBox* Radios(const QString& caption, std::initializer_list<int> texts, QButtonGroup*& group,
                  QWidget* parent) {
  auto* box = new QGroupBox(caption, parent);
  auto* layout = new QVBoxLayout(box);
  group = new QButtonGroup(box);
  // The ids are the positions in the list and are handed to the model as its choice numbers: for
  // {808, 394, 1836} the button with text 1836 has id 2. Reordering the texts would therefore
  // change what a click means.
  int id = 0;
  for (int t : texts) {
    auto* b = new QRadioButton(Txt(t), box);
    group->addButton(b, id++);
    layout->addWidget(b);
  }
  return box;
}

// Checks the button for the model's choice with the group's signals held back. An id without a
// button leaves the selection as it was.
void Select(QButtonGroup* group, int id) {
  const QSignalBlocker block(group);
  if (QAbstractButton* b = group->button(id)) b->setChecked(true);
}

// Signals are blocked because clearing a box and adding its first item both change the current
// index. The handlers would otherwise store those passing values in the model over the real
// choice.
void Fill(QComboBox* box, const std::vector<std::string>& items, int selected) {
  const QSignalBlocker block(box);
  box->clear();
  for (const std::string& s : items) box->addItem(ToQString(s));
  box->setCurrentIndex(selected);
}

// The row is added to its parent layout at once, which then owns it.
QHBoxLayout* Row(QVBoxLayout* parent) {
  auto* row = new QHBoxLayout;
  parent->addLayout(row);
  return row;
}

}  // namespace

TQmEdAidsForm::TQmEdAidsForm(TQmEdAidsModel& Model, QWidget* Owner)
    : TQmSheetEditorForm(Model, Owner), model_(Model) {
  SourceCaptionText = 250;
  // The position in this array is the page number: the captions and the model's PageVisible flags
  // are read with the same index. A new page has to be entered at the same place in all of them.
  QWidget* pages[TQmEdAidsModel::PageCount] = {
      BuildPrevalencePage(), BuildProgressionPage(), BuildAgeDistPage(),       BuildMTCTPage(),
      BuildHIVTFRPage(),     BuildARVPage(),         BuildChildTreatmentPage()};
  for (int i = 0; i < TQmEdAidsModel::PageCount; ++i)
    PageControl1->AddPage(pages[i], Txt(TQmEdAidsModel::PageCaptions[i]));
  TranEffAssumpBtn = new QPushButton(Txt(1841), this);
  connect(TranEffAssumpBtn, &QPushButton::clicked, this,
          [this] { Act([this] { model_.TranEffAssumpBtnClick(); }); });
  AddButton(TranEffAssumpBtn);
  // Sets widgets of every page, so it can run only after all the pages and the extra button exist.
  Refresh();
  const QMargins m = layout()->contentsMargins();
  // Wide enough for all the tabs side by side. If the tabs ask for 900 and the margins are 9, that
  // makes 926, which wins over 130 characters of width 7, or 910.
  const int tabs = PageControl1->TabBar()->sizeHint().width() + m.left() + m.right() + 8;
  QSize size(std::max(tabs, fontMetrics().averageCharWidth() * 130), fontMetrics().height() * 44);
  if (const QScreen* screen = this->screen()) size = size.boundedTo(screen->availableGeometry().size() * 0.9);
  resize(size);
}

TQmEdAidsForm::~TQmEdAidsForm() = default;

// The three sheets lie one below the other on the page, and Refresh decides which are seen. Qt
// gives a hidden widget no room in a layout, so the sheets shown share the space.
QWidget* TQmEdAidsForm::BuildPrevalencePage() {
  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);
  QHBoxLayout* top = Row(layout);
  top->addWidget(Radios(Txt(423), {808, 394, 1836}, PrevIncidencRG, page), 0, Qt::AlignTop);
  connect(PrevIncidencRG, &QButtonGroup::idClicked, this,
          [this](int id) { Act([this, id] { model_.PrevIncidencRGClick(id); }); });
  auto* imports = new QVBoxLayout;
  KrbBtn = new QPushButton(Txt(254), page);
  WorkBookBtn = new QPushButton(Txt(411), page);
  imports->addWidget(KrbBtn);
  imports->addWidget(WorkBookBtn);
  imports->addStretch(1);
  top->addLayout(imports);
  connect(KrbBtn, &QPushButton::clicked, this, [this] { Act([this] { model_.KrbBtnClick(); }); });
  connect(WorkBookBtn, &QPushButton::clicked, this, [this] { Act([this] { model_.WorkBookBtnClick(); }); });
  auto* options = new QVBoxLayout;
  FourDecPlaceCB = new QCheckBox(Txt(262), page);
  EPPPrevAdjCB = new QCheckBox(Txt(2277), page);
  options->addWidget(FourDecPlaceCB);
  options->addWidget(EPPPrevAdjCB);
  options->addStretch(1);
  top->addLayout(options);
  top->addStretch(1);
  // Both boxes use one handler, which passes the two states together, so the model never has to
  // combine a new state with an old one.
  for (QCheckBox* box : {FourDecPlaceCB, EPPPrevAdjCB})
    connect(box, &QCheckBox::clicked, this, [this] {
      Act([this] { model_.FourDecPlaceCBClick(FourDecPlaceCB->isChecked(), EPPPrevAdjCB->isChecked()); });
    });
  SYearAIDSLAB = BoldLabel(page);
  layout->addWidget(SYearAIDSLAB);
  EpidemicStartLab = new QLabel(page);
  EpidemicStartLab->setWordWrap(true);
  layout->addWidget(EpidemicStartLab);
  for (GB_TADVGrid* s : std::initializer_list<GB_TADVGrid*>{&model_.HIVPrevSheet, &model_.IncidenceSheet,
                                                            &model_.Inc15PlusSheet}) {
    GridView* view = NewGridView(*s, page);
    layout->addWidget(view, 1, Qt::AlignLeft | Qt::AlignTop);
    // The start of the epidemic follows the values as they are typed, not only when the page is left.
    connect(view->model(), &QAbstractItemModel::dataChanged, this, [this] {
      // Only the labels about the start of the epidemic are set again here. A full Refresh on each
      // typed value is not needed, as the sheet already shows what was typed.
      model_.UpdateEpidemicStartYear();
      ShowEpidemicStart(model_.View());
    });
  }
  return page;
}

// Puts the choice of progression, its pattern, CD4 and eligibility boxes and five sheets on one
// page. Which boxes and sheets are seen follows from the model's view, in Refresh.
QWidget* TQmEdAidsForm::BuildProgressionPage() {
  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);
  HIVIncLab = BoldLabel(page);
  layout->addWidget(HIVIncLab);
  QHBoxLayout* top = Row(layout);
  top->addWidget(Radios(Txt(518), {514, 515, 2684, 2685, 2686, 516}, SelectProg, page), 0, Qt::AlignTop);
  PatternBox = Radios(Txt(519), {1884, 1548, 205}, SelectPatRG, page);
  top->addWidget(PatternBox, 0, Qt::AlignTop);
  CD4Box = Radios(Txt(2687), {2688, 2689, 2690}, SelectCD4RG, page);
  top->addWidget(CD4Box, 0, Qt::AlignTop);
  EligibilityGB = new QGroupBox(Txt(1889), page);
  SwitchYearCB = new QComboBox(EligibilityGB);
  (new QVBoxLayout(EligibilityGB))->addWidget(SwitchYearCB);
  top->addWidget(EligibilityGB, 0, Qt::AlignTop);
  top->addStretch(1);
  // The progression shown is kept with the projection but changes no input: choosing one is no change.
  for (QAbstractButton* b : SelectProg->buttons()) b->setProperty(plat::qt::kFormStateSkip, true);
  connect(SelectProg, &QButtonGroup::idClicked, this,
          [this](int id) { Act([this, id] { model_.SelectProgClick(id); }); });
  connect(SelectPatRG, &QButtonGroup::idClicked, this,
          [this](int id) { Act([this, id] { model_.SelectPatRGClick(id); }); });
  connect(SelectCD4RG, &QButtonGroup::idClicked, this,
          [this](int id) { Act([this, id] { model_.SelectCD4RGClick(id); }); });
  // Stores the index directly, without Act. Refresh fills this box only while it is empty, so the
  // stored index and the box stay together afterwards.
  connect(SwitchYearCB, &QComboBox::currentIndexChanged, this, [this](int i) { model_.SwitchYearItem = i; });
  YrsLab = BoldLabel(page);
  layout->addWidget(YrsLab);
  for (GB_TADVGrid* s : std::initializer_list<GB_TADVGrid*>{
           &model_.ProgHIVtoNeedTreatSheet, &model_.ProgNeedTreatToAidsDeathSheet,
           &model_.ProgHIVtoNeedTreatChildSheet, &model_.ElgTreatmentChildrenSheet, &model_.SurvOnARTSheet})
    layout->addWidget(NewGridView(*s, page), 1, Qt::AlignLeft | Qt::AlignTop);
  return page;
}

// Builds three view buttons, a group of choices each for prevalence and incidence, and the survey
// panel above the two sheets. Refresh shows the parts that belong to the current view.
QWidget* TQmEdAidsForm::BuildAgeDistPage() {
  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);
  QHBoxLayout* top = Row(layout);
  auto* views = new QVBoxLayout;
  const int texts[] = {236, 237, 238};
  for (int i = 0; i < 3; ++i) {
    AgeDistBtns[i] = new QPushButton(Txt(texts[i]), page);
    // The buttons are in no exclusive group, so a click alone would leave two pressed or none.
    // Refresh sets all three from the model's AgeDistSex.
    AgeDistBtns[i]->setCheckable(true);
    AgeDistBtns[i]->setProperty(plat::qt::kFormStateSkip, true);  // chooses what the page shows
    views->addWidget(AgeDistBtns[i]);
    // The views are counted from 1 here: the button at index 0 asks for view 1, and Refresh
    // compares with i + 1 in the same way.
    connect(AgeDistBtns[i], &QPushButton::clicked, this,
            [this, i] { Act([this, i] { model_.AgeDistViewClick(i + 1); }); });
  }
  views->addStretch(1);
  top->addLayout(views);
  AgeDistPrevBox = Radios({}, {421, 422, 205}, AgeDistPrevRG, page);
  AgeDistIncBox = Radios({}, {421, 1854, 1855, 205}, AgeDistIncRG, page);
  top->addWidget(AgeDistPrevBox, 0, Qt::AlignTop);
  top->addWidget(AgeDistIncBox, 0, Qt::AlignTop);
  connect(AgeDistPrevRG, &QButtonGroup::idClicked, this,
          [this](int id) { Act([this, id] { model_.AgeDistPrevRGClick(id); }); });
  connect(AgeDistIncRG, &QButtonGroup::idClicked, this,
          [this](int id) { Act([this, id] { model_.AgeDistIncRGClick(id); }); });
  Panel1 = new QGroupBox(page);
  auto* survey = new QGridLayout(Panel1);
  auto* first = new QPushButton(Txt(407), Panel1);
  SecondDHSdatabtn = new QPushButton(Txt(408), Panel1);
  auto* third = new QPushButton(Txt(409), Panel1);
  third->setEnabled(false);
  FirstDHSLab = new QLabel(Panel1);
  SecondDHSLab = new QLabel(Panel1);
  ApplyDHSButton = new QPushButton(Txt(406), Panel1);
  survey->addWidget(first, 0, 0);
  survey->addWidget(FirstDHSLab, 0, 1);
  survey->addWidget(SecondDHSdatabtn, 1, 0);
  survey->addWidget(SecondDHSLab, 1, 1);
  survey->addWidget(third, 2, 0);
  survey->addWidget(ApplyDHSButton, 3, 0);
  auto* note = new QLabel(Txt(523) + " " + Txt(524), Panel1);
  note->setWordWrap(true);
  // The note spans the four button rows in column 2, and that column takes the spare width, so a
  // long text wraps beside the buttons and does not push them apart.
  survey->addWidget(note, 0, 2, 4, 1);
  survey->setColumnStretch(2, 1);
  top->addWidget(Panel1, 1, Qt::AlignTop);
  // The argument is the number of the survey, counted from 1.
  connect(first, &QPushButton::clicked, this, [this] { Act([this] { model_.DHSDataBtnClick(1); }); });
  connect(SecondDHSdatabtn, &QPushButton::clicked, this,
          [this] { Act([this] { model_.DHSDataBtnClick(2); }); });
  connect(ApplyDHSButton, &QPushButton::clicked, this,
          [this] { Act([this] { model_.ApplyDHSButtonClick(); }); });
  DistNewHIVLab = BoldLabel(page);
  layout->addWidget(DistNewHIVLab);
  layout->addWidget(NewGridView(model_.AgeDistHIVSheet, page), 1, Qt::AlignLeft | Qt::AlignTop);
  layout->addWidget(NewGridView(model_.HIVSexRatioSheet, page), 1, Qt::AlignLeft | Qt::AlignTop);
  return page;
}

// Arranged like the age distribution page, with three view buttons whose pressed state comes from
// the model.
QWidget* TQmEdAidsForm::BuildMTCTPage() {
  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);
  QHBoxLayout* top = Row(layout);
  const int texts[] = {1869, 412, 1834};
  for (int i = 0; i < 3; ++i) {
    MTCTBtns[i] = new QPushButton(Txt(texts[i]), page);
    MTCTBtns[i]->setCheckable(true);
    MTCTBtns[i]->setProperty(plat::qt::kFormStateSkip, true);  // chooses what the page shows
    top->addWidget(MTCTBtns[i], 0, Qt::AlignTop);
    // These views are counted from 0, unlike those of the age distribution page, so the index is
    // passed on unchanged.
    connect(MTCTBtns[i], &QPushButton::clicked, this,
            [this, i] { Act([this, i] { model_.MTCTViewClick(i); }); });
  }
  InfantEditorBox = Radios({}, {410, 1907}, InfantEditorRG, page);
  top->addWidget(InfantEditorBox, 0, Qt::AlignTop);
  top->addStretch(1);
  connect(InfantEditorRG, &QButtonGroup::idClicked, this,
          [this](int id) { Act([this, id] { model_.InfantEditorRGClick(id); }); });
  MTCTLab = BoldLabel(page);
  layout->addWidget(MTCTLab);
  // Without stretch this sheet takes just the height it needs, while the four below share what
  // remains.
  layout->addWidget(NewGridView(model_.MedDurBFSheet, page), 0, Qt::AlignLeft | Qt::AlignTop);
  for (GB_TADVGrid* s :
       std::initializer_list<GB_TADVGrid*>{&model_.DisHIVPregSheet, &model_.InfantFeedingDHSSheet,
                                           &model_.DistHIVMotherSheet, &model_.AbortionSheet})
    layout->addWidget(NewGridView(*s, page), 1, Qt::AlignLeft | Qt::AlignTop);
  return page;
}

// Has no choices of its own, so Refresh touches this page only through the visibility of its tab.
QWidget* TQmEdAidsForm::BuildHIVTFRPage() {
  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);
  QLabel* label = BoldLabel(page);
  label->setText(Txt(256));
  layout->addWidget(label);
  layout->addWidget(NewGridView(model_.HIVTFRSheet, page), 1, Qt::AlignLeft | Qt::AlignTop);
  return page;
}

QWidget* TQmEdAidsForm::BuildARVPage() {
  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);
  QLabel* memo = new QLabel(Txt(525), page);
  memo->setWordWrap(true);
  layout->addWidget(memo);
  QHBoxLayout* top = Row(layout);
  // The ids follow the order of this list and not the text numbers: text 534 has id 2 and text 533
  // has id 3.
  top->addWidget(Radios(Txt(530), {531, 532, 534, 533, 569}, FutureRadio, page), 0, Qt::AlignTop);
  auto* entries = new QGridLayout;
  F3LYrHisDataLab = new QLabel(page);
  F3LYrHisDataCB = new QComboBox(page);
  TargetLab = new QLabel(page);
  TargetEdit = new QLineEdit(page);
  PerRedTargetLab = new QLabel(page);
  TargetYearCB = new QComboBox(page);
  PercentRedEdit = new QLineEdit(page);
  Recalcbtn = new QPushButton(Txt(3983), page);
  // Keeps the two number fields short: at a character width of 7 they get 98 pixels at most.
  for (QWidget* w : std::initializer_list<QWidget*>{TargetEdit, PercentRedEdit})
    w->setMaximumWidth(fontMetrics().averageCharWidth() * 14);
  entries->addWidget(F3LYrHisDataLab, 0, 0);
  entries->addWidget(F3LYrHisDataCB, 0, 1);
  entries->addWidget(TargetLab, 1, 0);
  entries->addWidget(TargetEdit, 1, 1);
  entries->addWidget(PerRedTargetLab, 2, 0);
  entries->addWidget(TargetYearCB, 2, 1);
  entries->addWidget(PercentRedEdit, 2, 2);
  entries->addWidget(Recalcbtn, 3, 0);
  // The empty row 4 takes the spare height, so the entries stay together at the top beside the
  // radio buttons.
  entries->setRowStretch(4, 1);
  top->addLayout(entries);
  top->addStretch(1);
  connect(FutureRadio, &QButtonGroup::idClicked, this, [this](int id) {
    Act([this, id] {
      // The typed texts are taken over before the model acts. Refresh writes the model's texts
      // back into the fields, so entries not taken by then would be lost.
      TakeEntries();
      model_.FutureRadioClick(id);
    });
  });
  connect(F3LYrHisDataCB, &QComboBox::currentIndexChanged, this,
          [this](int i) { Act([this, i] { model_.F3LYrHisDataCBChange(i); }); });
  // Only the index is kept here; it is the same value with which Refresh fills the box again.
  connect(TargetYearCB, &QComboBox::currentIndexChanged, this, [this](int i) { model_.TargetItem = i; });
  connect(Recalcbtn, &QPushButton::clicked, this, [this] {
    Act([this] {
      // As with the radio buttons, the model has to know the typed target before it calculates.
      TakeEntries();
      model_.RecalcbtnClick();
    });
  });
  QLabel* label = BoldLabel(page);
  label->setText(Txt(257));
  layout->addWidget(label);
  layout->addWidget(NewGridView(model_.HAARTSheet, page), 1, Qt::AlignLeft | Qt::AlignTop);
  return page;
}

QWidget* TQmEdAidsForm::BuildChildTreatmentPage() {
  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);
  // Pairs each heading with its sheet; the order here is the order on the page. The sheets belong
  // to the model, and only pointers to them are kept.
  const std::pair<int, GB_TADVGrid*> parts[] = {{539, &model_.PerChildHIVPosMothCotSheet},
                                                {556, &model_.PerChildHIVRecARTSheet},
                                                {1831, &model_.PCRSheet}};
  for (const auto& [text, sheet] : parts) {
    QLabel* label = BoldLabel(page);
    label->setText(Txt(text));
    layout->addWidget(label);
    layout->addWidget(NewGridView(*sheet, page), 0, Qt::AlignLeft | Qt::AlignTop);
  }
  // The sheets have no stretch, so this takes the spare height and keeps the three parts close
  // together at the top.
  layout->addStretch(1);
  return page;
}

// Shared by Refresh and by the handler for typed values, so both show the same texts. The note is
// hidden when it is empty, which saves a blank line above the sheets.
void TQmEdAidsForm::ShowEpidemicStart(const TQmEdAidsView& v) {
  SYearAIDSLAB->setText(ToQString(v.SYearAIDSLab));
  EpidemicStartLab->setText(ToQString(v.EpidemicStartNote));
  EpidemicStartLab->setVisible(!v.EpidemicStartNote.empty());
}

// Passes the texts on exactly as typed; no number is read from them here.
void TQmEdAidsForm::TakeEntries() {
  model_.TargetText = FromQString(TargetEdit->text());
  model_.PercentRedText = FromQString(PercentRedEdit->text());
}

// Brings every widget in line with the model. It can be called after any change, as it takes
// nothing from the widgets and overwrites whatever they show.
void TQmEdAidsForm::Refresh() {
  // Setting widgets can set off handlers that lead back here. The inner call returns at once, and
  // the outer one goes on to finish the work.
  if (refreshing_) return;
  refreshing_ = true;
  // Taken once, so that all the pages are set from the same state of the model.
  const TQmEdAidsView v = model_.View();
  for (int i = 0; i < TQmEdAidsModel::PageCount; ++i) PageControl1->SetPageVisible(i, v.PageVisible[i]);
  DuplicateBtn->setVisible(v.DuplicateVisible);
  // Interpolate has no flag of its own; it is shown together with Duplicate.
  InterpBtn->setVisible(v.DuplicateVisible);
  TranEffAssumpBtn->setVisible(v.TranEffAssumpVisible);

  Select(PrevIncidencRG, model_.PrevIncChoice);
  ViewOf(model_.HIVPrevSheet)->setVisible(v.PrevSheetVisible);
  ViewOf(model_.IncidenceSheet)->setVisible(v.IncSheetVisible);
  ViewOf(model_.Inc15PlusSheet)->setVisible(v.Inc15SheetVisible);
  WorkBookBtn->setEnabled(v.WorkBookEnabled);
  EPPPrevAdjCB->setVisible(v.EPPPrevAdjVisible);
  {
    // Both boxes are silent until the end of this block, so values coming from the model are not
    // reported as changes.
    const QSignalBlocker a(FourDecPlaceCB), b(EPPPrevAdjCB);
    FourDecPlaceCB->setChecked(model_.FourDecimals);
    EPPPrevAdjCB->setChecked(model_.EPPPrevAdj);
  }
  ShowEpidemicStart(v);

  Select(SelectProg, model_.ProgChoice);
  Select(SelectPatRG, model_.PatChoice);
  Select(SelectCD4RG, model_.CD4Choice);
  HIVIncLab->setText(ToQString(v.HIVIncLab));
  HIVIncLab->setVisible(!v.HIVIncLab.empty());
  YrsLab->setText(ToQString(v.YrsLab));
  YrsLab->setVisible(!v.YrsLab.empty());
  PatternBox->setVisible(v.PatternGroupVisible);
  CD4Box->setVisible(v.CD4GroupVisible);
  EligibilityGB->setVisible(v.EligibilityVisible);
  // Filled only the first time. Later calls leave the box alone, and its handler keeps
  // SwitchYearItem up to date.
  if (SwitchYearCB->count() == 0) Fill(SwitchYearCB, model_.SwitchYears, model_.SwitchYearItem);
  // The position is the number that ProgSheetShown is compared with. Number 2 has no sheet in this
  // list, and the null entry keeps the later ones in place.
  GB_TADVGrid* progression[] = {
      &model_.ProgHIVtoNeedTreatSheet,      &model_.ProgNeedTreatToAidsDeathSheet, nullptr,
      &model_.ProgHIVtoNeedTreatChildSheet, &model_.ElgTreatmentChildrenSheet,     &model_.SurvOnARTSheet};
  // With ProgSheetShown at 5 only SurvOnARTSheet is seen; with 2 all five sheets are hidden.
  for (int i = 0; i < 6; ++i)
    if (progression[i]) ViewOf(*progression[i])->setVisible(v.ProgSheetShown == i);

  // AgeDistSex counts from 1, so a value of 3 presses the button at index 2 and releases the other
  // two.
  for (int i = 0; i < 3; ++i) AgeDistBtns[i]->setChecked(model_.AgeDistSex == i + 1);
  DistNewHIVLab->setText(ToQString(v.DistNewHIVLab));
  AgeDistPrevBox->setVisible(v.AgeDistPrevVisible);
  AgeDistIncBox->setVisible(v.AgeDistIncVisible);
  Select(AgeDistPrevRG, model_.AgeDistPrevChoice);
  Select(AgeDistIncRG, model_.AgeDistIncChoice);
  Panel1->setVisible(v.SurveyPanelVisible);
  FirstDHSLab->setText(ToQString(v.FirstDHSLab));
  SecondDHSLab->setText(ToQString(v.SecondDHSLab));
  SecondDHSdatabtn->setEnabled(v.SecondDHSEnabled);
  ApplyDHSButton->setEnabled(v.ApplyDHSEnabled);
  ViewOf(model_.AgeDistHIVSheet)->setVisible(v.AgeDistSheetVisible);
  ViewOf(model_.HIVSexRatioSheet)->setVisible(v.SexRatioSheetVisible);

  for (int i = 0; i < 3; ++i) MTCTBtns[i]->setChecked(model_.MTCTView == i);
  InfantEditorBox->setVisible(v.InfantFeedingRGVisible);
  Select(InfantEditorRG, model_.InfantFeedingChoice);
  MTCTLab->setText(ToQString(v.MTCTLab));
  ViewOf(model_.DisHIVPregSheet)->setVisible(v.DisHIVPregVisible);
  ViewOf(model_.MedDurBFSheet)->setVisible(v.MedDurBFVisible);
  ViewOf(model_.InfantFeedingDHSSheet)->setVisible(v.InfantFeedingDHSVisible);
  ViewOf(model_.DistHIVMotherSheet)->setVisible(v.DistHIVMotherVisible);
  ViewOf(model_.AbortionSheet)->setVisible(v.AbortionVisible);

  Select(FutureRadio, model_.FutureChoice);
  F3LYrHisDataLab->setText(ToQString(v.F3LYrHisDataLab));
  F3LYrHisDataLab->setVisible(v.LastDataVisible);
  F3LYrHisDataCB->setVisible(v.LastDataVisible);
  // Unlike the box for the switch year, this one and the target years are filled anew each time,
  // so a list changed by the model is shown.
  Fill(F3LYrHisDataCB, model_.LastDataYears, model_.LastDataItem);
  TargetLab->setText(ToQString(v.TargetLab));
  TargetLab->setVisible(v.TargetEditVisible);
  TargetEdit->setVisible(v.TargetEditVisible);
  // Replaces whatever the field holds with the model's text, which is why TakeEntries has to run
  // first.
  TargetEdit->setText(ToQString(model_.TargetText));
  PerRedTargetLab->setText(ToQString(v.PerRedTargetLab));
  // One label serves both the year box and the percentage field, so it is shown when either of
  // them is.
  PerRedTargetLab->setVisible(v.TargetYearsVisible || v.PercentRedVisible);
  TargetYearCB->setVisible(v.TargetYearsVisible);
  Fill(TargetYearCB, model_.TargetYears, model_.TargetItem);
  PercentRedEdit->setVisible(v.PercentRedVisible);
  PercentRedEdit->setText(ToQString(model_.PercentRedText));
  Recalcbtn->setVisible(v.RecalcVisible);
  refreshing_ = false;
}

// Runs the editor modally for projection p and returns true only when it was accepted. The result
// starts as false and is set after exec(), so a start that fails inside the guarded block does not
// count as accepted.
bool ShowQmEdAidsForm(int p, QWidget* Owner) {
  bool ok = false;
  plat::qt::InstallQtGridServices();
  GridView::Guarded([&] {
    QM_TAidsEditorDialogs dialogs;
    // The two survey years are copied back only when the dialog was accepted; after a cancel the
    // caller's years are as before and the result is false.
    dialogs.DHSEditor = [Owner](int proj, int survey, int& first, int& second, QM_TDHSSurveys& surveys) {
      TQMEditDHSModel m(proj, survey, first, second, surveys);
      TQMEditDHSFM form(m, Owner);
      if (form.exec() != QDialog::Accepted) return false;
      first = m.FirstDHSYear;
      second = m.SecondDHSYear;
      return true;
    };
    dialogs.TEAEditor = [Owner](int proj, QM_TMTCTProbabilities& probabilities) {
      TQMEditTEAModel m(proj, probabilities);
      TQMEditTEAFM form(m, Owner);
      form.exec();
    };
    // Declared before the form, which keeps a reference to it, so the model is destroyed after the
    // form.
    TQmEdAidsModel model(p, dialogs);
    TQmEdAidsForm form(model, Owner);
    ok = form.exec() == QDialog::Accepted;
  });
  return ok;
}

// ---------------------------------------------------------------------------------------------------------
// Transmission probabilities and survey data

namespace {

// Builds what the two small dialogs have in common: a label, the grid and a row with OK and
// Cancel. The label and buttons are returned through the reference arguments. The button row is
// added last, and TQMEditDHSFM relies on that to find it again.
QVBoxLayout* SmallEditor(QDialog* form, const std::string& caption, QLabel*& label, const std::string& text,
                         GridData& grid, QPushButton*& ok, QPushButton*& cancel) {
  form->setWindowTitle(ToQString(caption));
  auto* layout = new QVBoxLayout(form);
  label = BoldLabel(form);
  label->setText(ToQString(text));
  layout->addWidget(label);
  auto* view = new GridView(grid, form);
  layout->addWidget(view, 1, Qt::AlignLeft | Qt::AlignTop);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  ok = new QPushButton(Txt(1426), form);
  cancel = new QPushButton(Txt(1427), form);
  // In a QDialog a push button is by default pressed by Enter; with this turned off for both,
  // Enter in the sheet cannot close the dialog by accident.
  ok->setAutoDefault(false);
  cancel->setAutoDefault(false);
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  layout->addLayout(buttons);
  // Both slots end in the virtual done(), where each dialog decides whether it may really close.
  QObject::connect(ok, &QPushButton::clicked, form, &QDialog::accept);
  QObject::connect(cancel, &QPushButton::clicked, form, &QDialog::reject);
  // The cursor starts in the sheet, so values can be typed at once.
  view->setFocus();
  return layout;
}

// At least the given size and as large as the sheet needs, as far as the screen allows: long row labels
// must not push the values out of sight.
void FitToSheet(QDialog* form, QSize least) {
  // The larger value is taken for width and height separately: 448 x 375 as the least and a hint
  // of 600 x 300 give 600 x 375.
  QSize size = least.expandedTo(form->sizeHint());
  if (const QScreen* screen = form->screen()) size = size.boundedTo(screen->availableGeometry().size() * 0.9);
  form->resize(size);
}

}  // namespace

TQMEditTEAFM::TQMEditTEAFM(TQMEditTEAModel& Model, QWidget* Owner) : QDialog(Owner), model_(Model) {
  SmallEditor(this, model_.Caption, ProbMToCTransHIVDataLab, model_.Label, model_.Grid, OkBtn, CancelBtn);
  FitToSheet(this, QSize(fontMetrics().averageCharWidth() * 64, fontMetrics().height() * 25));
  // Comes last, when all the widgets to be watched exist. What it records is what done() asks
  // about on a cancel.
  changes_.Watch(*this);
}

// OK closes only if the model accepts the entries, and any other way out only if giving up the
// changes is confirmed. When the answer is no, QDialog::done is not called and the dialog stays
// open with its entries.
void TQMEditTEAFM::done(int r) {
  bool close = true;
  if (r == QDialog::Accepted)
    GridView::Guarded([&] { close = model_.OkClose(); });
  else
    close = plat::qt::CancelConfirmed(changes_, 475);
  if (close) QDialog::done(r);
}

TQMEditDHSFM::TQMEditDHSFM(TQMEditDHSModel& Model, QWidget* Owner) : QDialog(Owner), model_(Model) {
  QVBoxLayout* layout =
      SmallEditor(this, model_.Caption, DHSDataLab, model_.Label, model_.Grid, OkBtn, CancelBtn);
  DHSYrCB = new QComboBox(this);
  // The box is filled before its handler is connected, so the first selection comes from the model
  // and is not written back to it.
  Fill(DHSYrCB, model_.DHSYrCB, model_.DHSYrItem);
  connect(DHSYrCB, &QComboBox::currentIndexChanged, this, [this](int i) { model_.DHSYrItem = i; });
  // Placed above the label. The other items move down by one, but the button row is still the
  // last.
  layout->insertWidget(0, DHSYrCB, 0, Qt::AlignLeft);
  auto* duplicate = new QPushButton(Txt(1439), this);
  auto* interp = new QPushButton(Txt(1440), this);
  // The cast holds only because the last item is the horizontal row made by SmallEditor. Anything
  // added to the layout below the buttons before this line would break it.
  auto* row = static_cast<QHBoxLayout*>(layout->itemAt(layout->count() - 1)->layout());
  // Inserted ahead of the row's stretch, so these two stand at the left and OK and Cancel remain
  // at the right.
  row->insertWidget(0, duplicate);
  row->insertWidget(1, interp);
  connect(duplicate, &QPushButton::clicked, this,
          [this] { GridView::Guarded([this] { model_.Qm_DHSDataSheet.Duplicate(); }); });
  connect(interp, &QPushButton::clicked, this,
          [this] { GridView::Guarded([this] { model_.Qm_DHSDataSheet.Interpolate(); }); });
  FitToSheet(this, QSize(fontMetrics().averageCharWidth() * 48, fontMetrics().height() * 22));
  changes_.Watch(*this);
}

// Works like the transmission dialog, with one more step: after a confirmed cancel the model is
// told through CancelClose. If the user decides to stay, CancelClose is not called and editing
// goes on.
void TQMEditDHSFM::done(int r) {
  bool close = true;
  GridView::Guarded([&] {
    if (r == QDialog::Accepted) {
      close = model_.OkClose();
    } else {
      close = plat::qt::CancelConfirmed(changes_, 475);
      if (close) model_.CancelClose();
    }
  });
  if (close) QDialog::done(r);
}

// Registers the pickers for a fertility reduction, a fertility adjustment and a breastfeeding
// duration. It has to run before a sheet needs one of them. Each picker changes v only on OK and
// returns false otherwise, so the caller can leave its value alone.
void InstallQmEdAidsForm() {
  QM_THIVSheetDialogs d;
  d.TfrReduction = [](double& v) {
    // The window is not known when the pickers are registered, so the one active at the time of
    // the call becomes the parent.
    TqmTfrRedForm form(QApplication::activeWindow());
    if (form.exec() != QDialog::Accepted) return false;
    v = form.Value;
    return true;
  };
  d.FertAdjustment = [](double& v) {
    TQMSelFertAdjForm form(QApplication::activeWindow());
    if (form.exec() != QDialog::Accepted) return false;
    v = form.fertAdjustment();
    return true;
  };
  d.BFDuration = [](double& v) {
    TqmSelBFdurForm form(QApplication::activeWindow());
    if (form.exec() != QDialog::Accepted) return false;
    v = form.MedBFDur();
    return true;
  };
  SetQMHIVSheetDialogs(std::move(d));
}
