/*
 * Puts the HIV-vaccine displays on screen with Qt, from a click in the Display submenu through a
 * configuration dialog to a page with a chart or a table. The dialog and the page share one
 * HV_TDisplayConfig: the dialog copies its widgets into it, lets it decide what is listed and
 * enabled, and shows the outcome; the page then draws from it. The page therefore keeps the
 * accepted dialog and opens it again for a new configuration. Clicks, acceptance, drawing,
 * printing and copying run inside GridView::Guarded.
 */
#include "modules/hivvaccine/displays/hv_ds_forms.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>

#include "framework/language.h"
#include "modules/hivvaccine/data/hv_display_tables.h"
#include "modules/hivvaccine/engine/hv_calc.h"
#include "ui/dialog_buttons.h"
#include "ui/grid_view.h"
#include "ui/pager.h"
#include "ui/qt_text.h"

using plat::qt::ToQString;

// ---------------------------------------------------------------------------------------------------------
// The Display submenu

void HVOpenDisplay(int IndId) {
  // The unique_ptr owns the dialog while it is open, so a Cancel destroys it and no page is made.
  // After OK, release() hands it to the new page.
  plat::qt::GridView::Guarded([IndId] {
    HVMenuClick(IndId, [](const HV_TDisplayTarget& target) {
      auto config = std::make_unique<THVCNForm>(target.IndId, QApplication::activeWindow());
      if (config->exec() != QDialog::Accepted) return;
      auto* form = new THVDispFm(target, config.release());
      // Without a host the page is a window of its own, and deletes itself on closing because
      // nothing here keeps a pointer to it.
      if (GB_IDisplayPageHost* host = plat::qt::GetDisplayPageHost()) {
        host->AddPage(form);
      } else {
        form->setAttribute(Qt::WA_DeleteOnClose);
        form->show();
      }
    });
  });
}

// Returns a reference to the one stored function, so assigning to it replaces what a click does.
std::function<void(int IndId)>& HVDisplayOpener() {
  static std::function<void(int)> opener = HVOpenDisplay;
  return opener;
}

// The opener is looked up at each click, not copied here, so a replacement also works for menus
// already built.
HV_TDsMenuObject::HV_TDsMenuObject(QMenu* DisplayMenu)
    : builder_(DisplayMenu, HVDisplayMenuGroups, [](int id) { HVDisplayOpener()(id); }) {}

void HV_TDsMenuObject::SetMenuNames() {
  builder_.Rename();
}

// Starts from the hooks already installed and changes just one, so the others survive. The item
// passed to the hook must point to a QMenu, as the cast does not check it.
void InstallHVDisplays() {
  HV_TModuleUIHooks hooks = GetHVModuleUIHooks();
  hooks.CreateDisplayMenu = [](void* item) -> std::unique_ptr<HV_IDisplayMenu> {
    return std::make_unique<HV_TDsMenuObject>(static_cast<QMenu*>(item));
  };
  SetHVModuleUIHooks(std::move(hooks));
}

// ---------------------------------------------------------------------------------------------------------
// The configuration dialog

THVCNForm::THVCNForm(int IndId, QWidget* Owner) : QDialog(Owner), config_(IndId) {
  // Kept so that RenameTitle can tell a title left as offered from one the user typed.
  shownName_ = config_.Title;
  const HV_TDisplayConfig& c = config_;
  setWindowTitle(ToQString(c.Caption));

  auto* titleLab = new QLabel(ToQString(c.TitleLabel), this);
  titleEdit_ = new QLineEdit(ToQString(c.Title), this);
  titleLab->setBuddy(titleEdit_);
  auto* title = new QHBoxLayout;
  title->addWidget(titleLab);
  title->addWidget(titleEdit_, 1);

  chartTypes_ = QMMakeRadioGroup(this, c.ChartTypes);
  intervals_ = QMMakeRadioGroup(this, c.Intervals);
  sexes_ = QMMakeRadioGroup(this, c.Sexes);
  auto* fyLab = new QLabel(ToQString(c.FinalYears.Caption), this);
  // The years of projection 1 to pick from: nothing else can be typed.
  fyComboBox_ = new QComboBox(this);
  fyComboBox_->setEditable(false);
  fyLab->setBuddy(fyComboBox_);
  ShowFinalYears();
  scaleTabCheckBox_ = new QCheckBox(ToQString(c.ScaleValues.Caption), this);
  scaleTabCheckBox_->setChecked(c.ScaleValues.Checked);
  chartTableCheckBox_ = new QCheckBox(ToQString(c.ChartTable.Caption), this);
  chartTableCheckBox_->setChecked(c.ChartTable.Checked);

  auto* years = new QHBoxLayout;
  years->addWidget(fyLab);
  years->addWidget(fyComboBox_);
  years->addStretch(1);
  auto* left = new QVBoxLayout;
  left->addWidget(chartTypes_.box);
  left->addWidget(chartTableCheckBox_);
  left->addStretch(1);
  auto* middle = new QVBoxLayout;
  middle->addWidget(intervals_.box);
  middle->addLayout(years);
  middle->addWidget(sexes_.box);
  middle->addWidget(scaleTabCheckBox_);
  middle->addStretch(1);

  // The list of risk groups or categories, with the box that shows them apart.
  selPanel_ = new QWidget(this);
  auto* sel = new QVBoxLayout(selPanel_);
  sel->setContentsMargins(0, 0, 0, 0);
  auto* selLab = new QLabel(ToQString(c.List.Caption), selPanel_);
  selListBox_ = new QListWidget(selPanel_);
  selLab->setBuddy(selListBox_);
  disAgSelCheckBox_ = new QCheckBox(ToQString(c.DisAg.Caption), selPanel_);
  sel->addWidget(selLab);
  sel->addWidget(selListBox_, 1);
  sel->addWidget(disAgSelCheckBox_);
  // The panel's widgets exist even when there is no list, because ShowList, ShowState and
  // ReadWidgets use them unconditionally.
  selPanel_->setVisible(c.List.Visible);

  auto* body = new QHBoxLayout;
  body->addLayout(left);
  body->addSpacing(12);
  body->addLayout(middle);
  if (c.List.Visible) {
    body->addSpacing(12);
    body->addWidget(selPanel_, 1);
  }
  okBtn_ = new QPushButton(ToQString(c.OkText), this);
  cancelBtn_ = new QPushButton(ToQString(c.CancelText), this);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(title);
  layout->addLayout(body, 1);
  plat::qt::AddButtonFoot(layout, this, {okBtn_, cancelBtn_});
  // Filled before the signals are connected, so this first showing does not run the handlers
  // below.
  ShowList();
  ShowState();

  // The widgets are read first: ShowState writes the config back over them, and choices made since
  // the last read would otherwise be lost.
  connect(chartTypes_.group, &QButtonGroup::idClicked, this, [this](int id) {
    ReadWidgets();
    config_.SelectChartType(id);
    ShowList();
    ShowState();
  });
  connect(sexes_.group, &QButtonGroup::idClicked, this, [this](int id) {
    ReadWidgets();
    config_.SelectSex(id);
    ShowList();
  });
  // Clicking a row off in a multiple selection clears its mark but leaves ItemIndex where it was,
  // since only a selected current row moves it.
  connect(selListBox_, &QListWidget::itemSelectionChanged, this, [this] {
    if (showing_) return;
    HV_TSelectionList& list = config_.List;
    for (int i = 0; i < selListBox_->count() && i < list.Count(); ++i)
      list.Selected[static_cast<size_t>(i)] = selListBox_->item(i)->isSelected();
    if (selListBox_->currentRow() >= 0 && selListBox_->currentItem()->isSelected())
      list.ItemIndex = selListBox_->currentRow();
  });
  connect(disAgSelCheckBox_, &QCheckBox::toggled, this,
          [this](bool checked) { config_.DisAg.Checked = checked; });
  connect(okBtn_, &QPushButton::clicked, this, &THVCNForm::accept);
  connect(cancelBtn_, &QPushButton::clicked, this, &THVCNForm::reject);
}

// showing_ is set throughout, because each change to the widget can signal a new selection, and
// the handler would overwrite the marks still being copied from the config.
void THVCNForm::ShowList() {
  const HV_TSelectionList& l = config_.List;
  showing_ = true;
  if (selListBox_->count() != l.Count()) {
    selListBox_->clear();
    for (const std::string& item : l.Items) selListBox_->addItem(ToQString(item));
  } else {
    for (int i = 0; i < l.Count(); ++i)
      selListBox_->item(i)->setText(ToQString(l.Items[static_cast<size_t>(i)]));
  }
  // The mode comes before the marks: under SingleSelection, selecting one item deselects the
  // others, and only the last of several marks would remain.
  selListBox_->setSelectionMode(l.MultiSelect ? QAbstractItemView::MultiSelection
                                              : QAbstractItemView::SingleSelection);
  for (int i = 0; i < selListBox_->count(); ++i)
    selListBox_->item(i)->setSelected(l.Selected[static_cast<size_t>(i)]);
  // NoUpdate moves the current row without touching the selection just restored.
  if (l.ItemIndex >= 0 && l.ItemIndex < selListBox_->count())
    selListBox_->setCurrentRow(l.ItemIndex, QItemSelectionModel::NoUpdate);
  selListBox_->setEnabled(l.Enabled);
  // As high as its items need (at most ten), as wide as its widest item.
  const int rows = std::clamp(l.Count(), 2, 10);
  // With 14 items of 20 pixels and a frame of 1, rows is 10 and the height 10 * 20 + 2 * 1 + 4 =
  // 206; the other items are reached by scrolling.
  selListBox_->setMinimumHeight(selListBox_->sizeHintForRow(0) * rows + 2 * selListBox_->frameWidth() + 4);
  selListBox_->setMinimumWidth(selListBox_->sizeHintForColumn(0) + 2 * selListBox_->frameWidth() + 24);
  showing_ = false;
}

// For scaling and chart table only the enabled state is shown; their ticks stay as the user left
// them.
void THVCNForm::ShowState() {
  const HV_TDisplayConfig& c = config_;
  QMShowChoice(chartTypes_, c.ChartTypes);
  QMShowChoice(intervals_, c.Intervals);
  QMShowChoice(sexes_, c.Sexes);
  scaleTabCheckBox_->setEnabled(c.ScaleValues.Enabled);
  chartTableCheckBox_->setEnabled(c.ChartTable.Enabled);
  disAgSelCheckBox_->setChecked(c.DisAg.Checked);
  disAgSelCheckBox_->setEnabled(c.DisAg.Enabled);
}

// The list is left out, as its handler keeps the config current. An index is -1 when no button is
// checked or no year is chosen.
void THVCNForm::ReadWidgets() {
  HV_TDisplayConfig& c = config_;
  c.ChartTypes.ItemIndex = chartTypes_.group->checkedId();
  c.Intervals.ItemIndex = intervals_.group->checkedId();
  c.Sexes.ItemIndex = sexes_.group->checkedId();
  c.FinalYears.ItemIndex = fyComboBox_->currentIndex();
  c.ScaleValues.Checked = scaleTabCheckBox_->isChecked();
  c.ChartTable.Checked = chartTableCheckBox_->isChecked();
  c.DisAg.Checked = disAgSelCheckBox_->isChecked();
  c.Title = titleEdit_->text().toStdString();
}

// An untouched title follows the indicator's current name; a typed one stays. The comparison uses
// the title last read into the config, not the text in the edit box.
void THVCNForm::RenameTitle() {
  std::string name;
  GetHVIndicatorName(config_.IndId, name);
  if (config_.Title == shownName_) {
    config_.Title = name;
    titleEdit_->setText(ToQString(name));
  }
  shownName_ = name;
}

void THVCNForm::ShowFinalYears() {
  fyComboBox_->clear();
  for (const std::string& year : config_.FinalYears.Items) fyComboBox_->addItem(ToQString(year));
  // Set last, because adding the first item to an empty combo box makes that item current.
  fyComboBox_->setCurrentIndex(config_.FinalYears.ItemIndex);
}

int THVCNForm::Reconfigure() {
  plat::qt::GridView::Guarded([&] { config_.OfferYearsNow(); });
  ShowFinalYears();
  return exec();
}

// ok starts false, so the dialog closes only when Accept has returned true; otherwise it stays
// open with its entries.
void THVCNForm::accept() {
  ReadWidgets();
  bool ok = false;
  plat::qt::GridView::Guarded([&] { ok = config_.Accept(); });
  if (ok) QDialog::accept();
}

// ---------------------------------------------------------------------------------------------------------
// The display window

THVDispFm::THVDispFm(const HV_TDisplayTarget& Target, THVCNForm* HVCNForm, QWidget* parent)
    : ChartTablePage(1536, parent), hvCNForm_(HVCNForm) {
  // The dialog is the window's from now on, shown over it by the Configure button.
  hvCNForm_->setParent(this, hvCNForm_->windowFlags());
  display_ = std::make_unique<HV_TDisplay>(Target, Chart(), Table());
  SetCaption(display_->Caption());
  ShowIndicator();
  MakePopupMenu();
}

// Draw comes first, since the note, view and caption shown afterwards are those of the display
// just drawn.
void THVDispFm::ShowIndicator() {
  plat::qt::GridView::Guarded([&] { display_->Draw(hvCNForm_->Config()); });
  // Where a model shown has no behaviour inputs yet, why it finds no infections.
  DesLab()->setWordWrap(true);
  DesLab()->setText(ToQString(display_->Note()));
  ShowView(display_->View() == HV_TDisplayView::Table, display_->Caption());
}

void THVDispFm::Redraw() {
  hvCNForm_->RenameTitle();
  const HV_TDisplayTarget& t = display_->Target();
  // Averted results are stored in the vaccine projection, so they are compared anew before drawing
  // or the page would show the earlier ones. A projection of 0 means that none was chosen.
  if (HVIsComparisonIndicator(IndId()) && t.BaseProj != 0 && t.VaccProj != 0)
    plat::qt::GridView::Guarded(
        [&] { HVCompareRun(static_cast<uint8_t>(t.BaseProj), static_cast<uint8_t>(t.VaccProj)); });
  ShowIndicator();
}

void THVDispFm::ConfigBtnClick() {
  if (hvCNForm_->Reconfigure() == QDialog::Accepted) ShowIndicator();
}

void THVDispFm::Print() {
  plat::qt::GridView::Guarded([&] { display_->Print(); });
}

void THVDispFm::Copy() {
  plat::qt::GridView::Guarded([&] { display_->Copy(); });
}

void THVDispFm::CopyAll() {
  plat::qt::GridView::Guarded([&] { display_->CopyAll(); });
}
