/*
 * Builds the widgets the forms share and sets their state, with parents given at creation so that
 * Qt frees them along with the form.
 */
#include "modules/familyplanning/editors/vk_form_parts.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QRadioButton>
#include <QScreen>
#include <QTabBar>
#include <QVBoxLayout>
#include <algorithm>

#include "framework/language.h"
#include "ui/qt_text.h"

QString VKText(int n) {
  return plat::qt::ToQString(GetStr(n));
}

QGroupBox* VKRadioGroup(const QString& caption, const std::vector<int>& items, QButtonGroup*& group,
                        QWidget* parent) {
  auto* box = new QGroupBox(caption, parent);
  auto* layout = new QVBoxLayout(box);
  // The group belongs to the box, so the pointer handed back through `group` is good only as long
  // as the box lives.
  group = new QButtonGroup(box);
  for (size_t i = 0; i < items.size(); ++i) {
    auto* b = new QRadioButton(VKText(items[i]), box);
    group->addButton(b, static_cast<int>(i));
    layout->addWidget(b);
  }
  return box;
}

void VKCheck(QButtonGroup* group, int id) {
  const QSignalBlocker block(group);
  if (QAbstractButton* b = group->button(id)) {
    b->setChecked(true);
  } else if (QAbstractButton* on = group->checkedButton()) {
    // An exclusive group refuses to uncheck its checked button, so exclusivity is lifted for that
    // one step.
    group->setExclusive(false);
    on->setChecked(false);
    group->setExclusive(true);
  }
}

QLabel* VKBoldLabel(const QString& text, QWidget* parent) {
  auto* l = new QLabel(text, parent);
  l->setWordWrap(true);
  QFont bold = l->font();
  bold.setBold(true);
  l->setFont(bold);
  return l;
}

void VKResizeToTabs(QWidget& form, const QTabBar& tabs, QSize size) {
  const QMargins m = form.layout() ? form.layout()->contentsMargins() : QMargins();
  // With margins of 9 and 9 and tabs 600 wide, a width of 500 becomes 626.
  size.setWidth(std::max(size.width(), tabs.sizeHint().width() + m.left() + m.right() + 8));
  // Bounded last, so the screen's limit wins over the tabs' width.
  if (const QScreen* screen = form.screen()) size = size.boundedTo(screen->availableGeometry().size() * 0.9);
  form.resize(size);
}
