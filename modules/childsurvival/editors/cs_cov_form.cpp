/*
 * Shows a coverage editor model as a Qt dialog: the model holds the sheets, options, tabs and
 * texts, and the widgets display them and pass the user's actions back. The constructor builds the
 * pages once. Later actions reach the model through Act, and tab clicks go through TabChanged,
 * which asks the model first whether the move is allowed. Refresh copies the model's state into
 * the tab bars, radio buttons and check boxes with signals blocked, so that showing a value is not
 * taken for a user's edit.
 */
#include "modules/childsurvival/editors/cs_cov_form.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTabBar>
#include <QVBoxLayout>

#include "framework/language.h"
#include "grid/adv_grid.h"
#include "ui/grid_view.h"
#include "ui/page_control.h"
#include "ui/qt_grid_services.h"
#include "ui/qt_text.h"

using plat::qt::GridView;
using plat::qt::ToQString;

TCSedCovForm::TCSedCovForm(CS_TCoverageEditor& Model, QWidget* Owner)
    : TQmSheetEditorForm(Model, Owner), model_(Model) {
  // Source acts on the notes of the sheet in front, not on notes of the whole editor.
  disconnect(SourceBtn, &QPushButton::clicked, nullptr, nullptr);
  connect(SourceBtn, &QPushButton::clicked, this, [this] { Act([this] { model_.SourceClick(); }); });

  // The calls below have to follow the model's page numbering, because SetPageVisible later picks
  // out a page by the model's number.
  const auto sheetPage = [this](int page, QWidget* top) {
    auto* w = new QWidget;
    auto* layout = new QVBoxLayout(w);
    if (top) {
      top->setParent(w);
      layout->addWidget(top);
    }
    for (GB_TADVGrid* sheet : model_.PageSheets(page))
      layout->addWidget(NewGridView(*sheet, w), 1, Qt::AlignLeft | Qt::AlignTop);
    PageControl1->AddPage(w, ToQString(GetStr(CS_TCoverageEditor::PageCaption(page))));
    return layout;
  };
  const auto optionBox = [this](int k) {
    auto* box = new QCheckBox(ToQString(model_.OptionTexts[k]));
    box->setChecked(model_.Options[k]);
    // Connected after setChecked, so that showing the initial state does not call SetOption.
    connect(box, &QCheckBox::toggled, this,
            [this, k](bool on) { Act([this, k, on] { model_.SetOption(k, on); }); });
    return box;
  };
  // The option numbers do not follow the page order: 3 belongs to the page added first. Refresh
  // must pair the same boxes with the same numbers.
  AbortionCalcFromInputsCB = optionBox(3);
  ANCCalcFromInputsCB = optionBox(1);
  DelivCalcFromInputsCB = optionBox(2);
  sheetPage(CS_TCoverageEditor::pgPericon, AbortionCalcFromInputsCB);
  sheetPage(CS_TCoverageEditor::pgAntenatal, ANCCalcFromInputsCB);
  sheetPage(CS_TCoverageEditor::pgBirth, DelivCalcFromInputsCB);

  // Breastfeeding: the entry mode, the prevalence with its age tabs, the improvement coverage, a footnote.
  {
    auto* w = new QWidget;
    auto* layout = new QVBoxLayout(w);
    BFEntryModeRadGrp = new QGroupBox(ToQString(model_.BFEntryCaption), w);
    BFEntryModeItems = new QButtonGroup(BFEntryModeRadGrp);
    auto* radios = new QHBoxLayout(BFEntryModeRadGrp);
    for (size_t k = 0; k < model_.BFEntryItems.size(); ++k) {
      auto* b = new QRadioButton(ToQString(model_.BFEntryItems[k]), BFEntryModeRadGrp);
      // The button's id is its index in BFEntryItems, so idClicked delivers the mode itself and
      // Refresh can find the button from BFEntryMode.
      BFEntryModeItems->addButton(b, static_cast<int>(k));
      radios->addWidget(b);
    }
    radios->addStretch(1);
    connect(BFEntryModeItems, &QButtonGroup::idClicked, this,
            [this](int mode) { Act([this, mode] { model_.SetBFEntryMode(mode); }); });
    layout->addWidget(BFEntryModeRadGrp);
    GridView* prevalence = NewGridView(model_.BFPrevSheet, w);
    layout->addWidget(prevalence, 0, Qt::AlignLeft | Qt::AlignTop);
    BreastfeedPrevTabSet = new QTabBar(w);
    BreastfeedPrevTabSet->setShape(QTabBar::RoundedSouth);
    BreastfeedPrevTabSet->setExpanding(false);
    BreastfeedPrevTabSet->setMaximumWidth(std::max(prevalence->sizeHint().width(), 275));
    layout->addWidget(BreastfeedPrevTabSet, 0, Qt::AlignLeft);
    connect(BreastfeedPrevTabSet, &QTabBar::currentChanged, this, [this](int to) {
      TabChanged(
          BreastfeedPrevTabSet, to, [this](int t) { return model_.BFTabChanging(t); },
          [this](int t) { model_.BFTabChange(t); }, [this] { return model_.BFTab; });
    });
    layout->addSpacing(fontMetrics().height() / 2);
    layout->addWidget(NewGridView(model_.BFImproveSheet, w), 1, Qt::AlignLeft | Qt::AlignTop);
    FootnoteLbl = new QLabel(ToQString(model_.Footnote), w);
    FootnoteLbl->setWordWrap(true);
    layout->addWidget(FootnoteLbl);
    PageControl1->AddPage(
        w, ToQString(GetStr(CS_TCoverageEditor::PageCaption(CS_TCoverageEditor::pgBreastfeed))));
  }
  for (int page = CS_TCoverageEditor::pgStunting; page < CS_TCoverageEditor::PageCount; ++page)
    sheetPage(page, nullptr);
  // The page is built even when hidden, so the pages after it keep their numbers.
  PageControl1->SetPageVisible(CS_TCoverageEditor::pgStunting, model_.StuntingPageVisible);

  TabControl1 = new QTabBar(this);
  TabControl1->setShape(QTabBar::RoundedSouth);
  TabControl1->setExpanding(false);
  connect(TabControl1, &QTabBar::currentChanged, this, [this](int to) {
    TabChanged(
        TabControl1, to, [this](int t) { return model_.AgeTabChanging(t); },
        [this](int t) { model_.AgeTabChange(t); }, [this] { return model_.AgeTab; });
  });
  static_cast<QVBoxLayout*>(layout())->insertWidget(1, TabControl1);
  auto* mortality = new QLabel(ToQString(model_.MortalityNote), this);
  mortality->setWordWrap(true);
  static_cast<QVBoxLayout*>(layout())->insertWidget(2, mortality);

  // Fills the tab bars and sets their visibility before sizeHint is read, since both affect the
  // size.
  Refresh();
  // At least 110 average characters by 36 text lines; at 7 and 16 pixels that is 770 x 576. The
  // screen limit is applied afterwards and therefore wins.
  QSize size =
      sizeHint().expandedTo(QSize(fontMetrics().averageCharWidth() * 110, fontMetrics().height() * 36));
  if (const QScreen* screen = this->screen()) size = size.boundedTo(screen->availableGeometry().size() * 0.9);
  resize(size);
}

// Rebuilds the bar only when its texts differ from the model's. Without the blocker, removing,
// adding and selecting tabs would run TabChanged as if the user had clicked.
void TCSedCovForm::ShowTabs(QTabBar* bar, const std::vector<std::string>& tabs, int current) {
  const QSignalBlocker block(bar);
  bool same = bar->count() == static_cast<int>(tabs.size());
  for (int k = 0; same && k < bar->count(); ++k)
    same = bar->tabText(k) == ToQString(tabs[static_cast<size_t>(k)]);
  if (!same) {
    while (bar->count() > 0) bar->removeTab(0);
    for (const std::string& t : tabs) bar->addTab(ToQString(t));
  }
  bar->setCurrentIndex(current);
}

// Qt has already moved the bar when this runs, so a refused change has to be undone by selecting
// the model's current tab again.
void TCSedCovForm::TabChanged(QTabBar* bar, int to, const std::function<bool(int)>& changing,
                              const std::function<void(int)>& change, const std::function<int()>& current) {
  if (reverting_) return;
  // Starts as false, so a check that does not finish counts as a refusal.
  bool allowed = false;
  GridView::Guarded([&] { allowed = changing(to); });
  if (!allowed) {
    // Moving the bar back emits currentChanged again; the flag makes that nested call return at
    // once.
    reverting_ = true;
    bar->setCurrentIndex(current());
    reverting_ = false;
    Act([] {});
    return;
  }
  Act([&] { change(to); });
}

void TCSedCovForm::Refresh() {
  // TabControl1 is created after the other widgets used here, so once it exists they do too.
  if (!TabControl1) return;  // still being built
  ShowTabs(TabControl1, model_.AgeTabs, model_.AgeTab);
  TabControl1->setVisible(!model_.AgeTabs.empty());
  ShowTabs(BreastfeedPrevTabSet, model_.BFTabs, model_.BFTab);
  BreastfeedPrevTabSet->setVisible(model_.BFTabsVisible);
  const QSignalBlocker block(BFEntryModeItems);
  if (QAbstractButton* b = BFEntryModeItems->button(model_.BFEntryMode)) b->setChecked(true);
  for (const auto& [box, k] : {std::pair{ANCCalcFromInputsCB, 1}, std::pair{DelivCalcFromInputsCB, 2},
                               std::pair{AbortionCalcFromInputsCB, 3}}) {
    // setChecked emits toggled, which would otherwise send the value back through SetOption.
    const QSignalBlocker blockBox(box);
    box->setChecked(model_.Options[k]);
  }
}

// True only when the dialog was accepted; ok stays false on Cancel or if the guarded block ends
// early.
bool ShowCSedCovForm(QWidget* Owner, int p) {
  bool ok = false;
  // Sheets measure their columns when the model makes them: in the fonts of the desktop.
  plat::qt::InstallQtGridServices();
  // The model is declared before the form, so it is destroyed after the form that uses it.
  GridView::Guarded([&] {
    CS_TCoverageEditor model(p);
    TCSedCovForm form(model, Owner);
    ok = form.exec() == QDialog::Accepted;
  });
  return ok;
}
