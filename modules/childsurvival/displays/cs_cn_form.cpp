/*
 * Builds a dialog whose widgets only mirror the configuration held in config_. A signal from a
 * widget goes through Act, which passes the choice to config_ and then has ShowConfig write the
 * whole configuration back into the widgets with their signals blocked. The indicator and
 * projection setters take the same path, while Restore swaps config_ as a whole. On OK, accept
 * hands the options over before the dialog closes; on Cancel config_ keeps the choices made, and
 * putting the old ones back is left to the caller.
 */
#include "modules/childsurvival/displays/cs_cn_form.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <functional>
#include <memory>
#include <vector>

#include "ui/dialog_buttons.h"
#include "ui/grid_view.h"
#include "ui/qt_text.h"

using plat::qt::ToQString;

// The widgets are created empty and without texts; ShowConfig gives them their captions, items and
// visibility once they are all in place. Each box gets its layout here because ShowRadio later
// adds buttons through box->layout().
TCSCNForm::TCSCNForm(int Id, QWidget* Owner) : QDialog(Owner), config_(Id) {
  ctypeBox_ = new QGroupBox(this);
  new QVBoxLayout(ctypeBox_);
  ctype_ = new QButtonGroup(ctypeBox_);
  intervalBox_ = new QGroupBox(this);
  new QVBoxLayout(intervalBox_);
  interval_ = new QButtonGroup(intervalBox_);

  firstYrLbl_ = new QLabel(this);
  finalYrLbl_ = new QLabel(this);
  groupingLab_ = new QLabel(this);
  projLab_ = new QLabel(this);
  ageCohortLab_ = new QLabel(this);
  firstYr_ = new QComboBox(this);
  finalYr_ = new QComboBox(this);
  grouping_ = new QComboBox(this);
  proj_ = new QComboBox(this);
  ageCohort_ = new QComboBox(this);
  // These two lists can be refilled while the dialog lives, so their width follows the present
  // items; Qt's default policy would keep the width of the first show.
  proj_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  ageCohort_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  firstYrLbl_->setBuddy(firstYr_);
  finalYrLbl_->setBuddy(finalYr_);
  groupingLab_->setBuddy(grouping_);
  projLab_->setBuddy(proj_);
  ageCohortLab_->setBuddy(ageCohort_);
  scaleTab_ = new QCheckBox(this);
  chartTable_ = new QCheckBox(this);
  showAllInter_ = new QCheckBox(this);

  auto* choices = new QGridLayout;
  // The row counter runs on through both loops: the five lists take rows 0 to 4, the check boxes
  // rows 5 to 7, and the stretch goes to the empty row 8.
  int row = 0;
  for (auto [label, box] : {std::pair{firstYrLbl_, firstYr_}, std::pair{finalYrLbl_, finalYr_},
                            std::pair{ageCohortLab_, ageCohort_}, std::pair{projLab_, proj_},
                            std::pair{groupingLab_, grouping_}}) {
    choices->addWidget(label, row, 0);
    choices->addWidget(box, row++, 1);
  }
  for (QCheckBox* box : {scaleTab_, chartTable_, showAllInter_}) choices->addWidget(box, row++, 0, 1, 2);
  choices->setColumnStretch(1, 1);
  choices->setRowStretch(row, 1);

  auto* left = new QVBoxLayout;
  left->addWidget(ctypeBox_);
  left->addWidget(intervalBox_);
  left->addStretch(1);
  auto* body = new QHBoxLayout;
  body->addLayout(left);
  body->addSpacing(12);
  body->addLayout(choices, 1);

  okBtn_ = new QPushButton(this);
  cancelBtn_ = new QPushButton(this);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(body, 1);
  plat::qt::AddButtonFoot(layout, this, {okBtn_, cancelBtn_});
  // A dialog of a single border: its size follows what it shows.
  layout->setSizeConstraint(QLayout::SetFixedSize);
  ShowConfig();

  // The id is the button's position in the list, as ShowRadio assigned it. idClicked comes only
  // from clicks, but currentIndexChanged and toggled below also fire when code sets a value, which
  // is why ShowConfig has to block them.
  connect(ctype_, &QButtonGroup::idClicked, this,
          [this](int id) { Act([&] { config_.SelectChartType(id); }); });
  connect(interval_, &QButtonGroup::idClicked, this,
          [this](int id) { Act([&] { config_.SelectInterval(id); }); });
  connect(firstYr_, &QComboBox::currentIndexChanged, this,
          [this](int i) { Act([&] { config_.SelectFirstYear(i); }); });
  connect(finalYr_, &QComboBox::currentIndexChanged, this,
          [this](int i) { Act([&] { config_.SelectFinalYear(i); }); });
  connect(grouping_, &QComboBox::currentIndexChanged, this,
          [this](int i) { Act([&] { config_.SelectGrouping(i); }); });
  connect(proj_, &QComboBox::currentIndexChanged, this,
          [this](int i) { Act([&] { config_.SelectProjection(i); }); });
  connect(ageCohort_, &QComboBox::currentIndexChanged, this,
          [this](int i) { Act([&] { config_.SelectAgeCohort(i); }); });
  connect(scaleTab_, &QCheckBox::toggled, this,
          [this](bool on) { Act([&] { config_.CheckScaleValues(on); }); });
  connect(chartTable_, &QCheckBox::toggled, this,
          [this](bool on) { Act([&] { config_.CheckChartTable(on); }); });
  connect(showAllInter_, &QCheckBox::toggled, this,
          [this](bool on) { Act([&] { config_.CheckShowAllInter(on); }); });
  connect(okBtn_, &QPushButton::clicked, this, &TCSCNForm::accept);
  connect(cancelBtn_, &QPushButton::clicked, this, &TCSCNForm::reject);
}

// Shows everything again after a change, not just the widget that was used, because one choice can
// alter other lists, their selection or their visibility.
void TCSCNForm::Act(const std::function<void()>& change) {
  plat::qt::GridView::Guarded(change);
  ShowConfig();
}

void TCSCNForm::SetIndicator(int Id) {
  Act([&] { config_.SetIndicator(Id); });
}

void TCSCNForm::AdjustChartOptionsAndSetControls() {
  Act([&] { config_.AdjustChartOptionsAndSetControls(); });
}

void TCSCNForm::SetupProjCB() {
  Act([&] { config_.SetupProjCB(); });
}

void TCSCNForm::Restore(const CS_TDisplayConfig& config) {
  config_ = config;
  ShowConfig();
}

// Keeps the existing buttons when count and texts already match, so an ordinary click only moves
// the check mark. Otherwise the whole set is replaced.
void TCSCNForm::ShowRadio(QGroupBox* box, QButtonGroup* group, const QM_TChoiceList& list) {
  box->setTitle(ToQString(list.Caption));
  QList<QAbstractButton*> buttons = group->buttons();
  bool same = buttons.size() == list.Count();
  for (int i = 0; same && i < list.Count(); ++i)
    same = buttons[i]->text() == ToQString(list.Items[static_cast<size_t>(i)]);
  if (!same) {
    // The clicked button may be among them: it goes once its signal has been handled.
    for (QAbstractButton* b : buttons) {
      // Out of the group at once, so that group->button below finds the new button of that id;
      // hidden at once, because deleteLater leaves it in the box until the event loop runs again.
      group->removeButton(b);
      b->hide();
      b->deleteLater();
    }
    for (int i = 0; i < list.Count(); ++i) {
      auto* b = new QRadioButton(ToQString(list.Items[static_cast<size_t>(i)]), box);
      group->addButton(b, i);
      box->layout()->addWidget(b);
    }
  }
  // An index with no button, such as -1, leaves the check marks as they are.
  if (QAbstractButton* b = group->button(list.ItemIndex)) b->setChecked(true);
  box->setVisible(list.Visible);
}

void TCSCNForm::ShowCombo(QLabel* label, QComboBox* box, const QM_TChoiceList& list) {
  label->setText(ToQString(list.Caption));
  bool same = box->count() == list.Count();
  for (int i = 0; same && i < list.Count(); ++i)
    same = box->itemText(i) == ToQString(list.Items[static_cast<size_t>(i)]);
  if (!same) {
    // Clearing and refilling moves the current index by itself, to -1 and then to 0 with the first
    // item. The caller must therefore have blocked the box's signals, and the index is set
    // afterwards in any case.
    box->clear();
    for (const std::string& item : list.Items) box->addItem(ToQString(item));
  }
  box->setCurrentIndex(list.ItemIndex);
  label->setVisible(list.Visible);
  box->setVisible(list.Visible);
}

// Must run with signals blocked: an unblocked setCurrentIndex or setChecked would reach Act, which
// calls ShowConfig again and passes half-shown values to config_ as if the user had chosen them.
void TCSCNForm::ShowConfig() {
  const CS_TDisplayConfig& c = config_;
  const QList<QWidget*> widgets = {firstYr_,   finalYr_,  grouping_,   proj_,
                                   ageCohort_, scaleTab_, chartTable_, showAllInter_};
  std::vector<std::unique_ptr<QSignalBlocker>> blockers;
  for (QWidget* w : widgets) blockers.push_back(std::make_unique<QSignalBlocker>(w));
  // The button groups are not widgets, so they need blockers of their own. All blockers last until
  // the function returns.
  QSignalBlocker blockTypes(ctype_), blockIntervals(interval_);

  setWindowTitle(ToQString(c.Caption));
  okBtn_->setText(ToQString(c.OkText));
  cancelBtn_->setText(ToQString(c.CancelText));
  ShowRadio(ctypeBox_, ctype_, c.ChartTypes);
  ShowRadio(intervalBox_, interval_, c.Intervals);
  ShowCombo(firstYrLbl_, firstYr_, c.FirstYears);
  ShowCombo(finalYrLbl_, finalYr_, c.FinalYears);
  ShowCombo(ageCohortLab_, ageCohort_, c.AgeCohorts);
  ShowCombo(projLab_, proj_, c.Projections);
  ShowCombo(groupingLab_, grouping_, c.Groupings);
  const std::pair<QCheckBox*, const QM_TCheckBox*> boxes[] = {
      {scaleTab_, &c.ScaleValues}, {chartTable_, &c.ChartTable}, {showAllInter_, &c.ShowAllInter}};
  for (const auto& [box, model] : boxes) {
    box->setText(ToQString(model->Caption));
    box->setChecked(model->Checked);
    box->setVisible(model->Visible);
  }
}

// The options are handed over first, since QDialog::accept ends exec and the display window
// redraws right after that.
void TCSCNForm::accept() {
  plat::qt::GridView::Guarded([&] { config_.Accept(); });
  QDialog::accept();
}
