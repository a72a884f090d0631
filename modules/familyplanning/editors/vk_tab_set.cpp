/*
 * Keeps a row of checkable buttons in step with one index, `current_`. A click reaches Choose
 * through the group's idClicked, Choose may ask Changing, and SetCurrent then sets each button's
 * check from the index.
 */
#include "modules/familyplanning/editors/vk_tab_set.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QToolButton>

#include "ui/qt_text.h"

VKTabSet::VKTabSet(QWidget* parent) : QWidget(parent) {
  layout_ = new QHBoxLayout(this);
  layout_->setContentsMargins(0, 0, 0, 0);
  layout_->setSpacing(0);
  layout_->addStretch(1);
  group_ = new QButtonGroup(this);
  group_->setExclusive(false);  // the group keeps one chosen itself, and allows none
  connect(group_, &QButtonGroup::idClicked, this, [this](int id) { Choose(id); });
}

void VKTabSet::SetTabs(const std::vector<std::string>& captions) {
  for (QAbstractButton* b : group_->buttons()) {
    group_->removeButton(b);
    delete b;
  }
  for (size_t i = 0; i < captions.size(); ++i) {
    auto* b = new QToolButton(this);
    b->setText(plat::qt::ToQString(captions[i]));
    b->setCheckable(true);
    b->setAutoRaise(false);
    b->setFocusPolicy(Qt::TabFocus);
    group_->addButton(b, static_cast<int>(i));
    // Inserted before the stretch, which stays last and keeps the tabs to the left.
    layout_->insertWidget(static_cast<int>(i), b);
  }
  current_ = -1;
  SetCurrent(-1);
}

int VKTabSet::Count() const {
  return static_cast<int>(group_->buttons().size());
}

QAbstractButton* VKTabSet::Tab(int index) const {
  return group_->button(index);
}

void VKTabSet::SetCurrent(int index) {
  // An index out of range becomes -1, an id no button has, so all are unchecked.
  current_ = index >= 0 && index < Count() ? index : -1;
  for (QAbstractButton* b : group_->buttons()) {
    const QSignalBlocker block(b);
    b->setChecked(group_->id(b) == current_);
  }
}

bool VKTabSet::Choose(int index) {
  if (index < 0 || index >= Count()) return false;
  const bool allowed = index == current_ || !Changing || Changing(index);
  // The click has already toggled its button, so a refusal needs the checks redone too: with 2
  // chosen and 4 refused, 4 is unchecked again.
  SetCurrent(allowed ? index : current_);
  return allowed;
}
