/*
 * Builds the button rows of dialogs; AddButtonFoot and GreyButtonPanel both leave the arrangement
 * and the default button to ButtonRow.
 */
#include "ui/dialog_buttons.h"

#include <QColor>
#include <QFrame>
#include <QPalette>

namespace plat::qt {

QHBoxLayout* ButtonRow(std::initializer_list<QPushButton*> buttons, QWidget* panel) {
  auto* row = new QHBoxLayout(panel);
  row->addStretch(1);
  for (QPushButton* b : buttons) row->addWidget(b);
  // An empty list has no first button to read.
  if (buttons.size() != 0) (*buttons.begin())->setDefault(true);
  return row;
}

void AddButtonFoot(QVBoxLayout* layout, QWidget* dialog, std::initializer_list<QPushButton*> buttons) {
  auto* line = new QFrame(dialog);
  line->setFrameShape(QFrame::HLine);
  line->setFrameShadow(QFrame::Sunken);
  layout->addWidget(line);
  // Made without a panel, the row gets its parent from addLayout.
  layout->addLayout(ButtonRow(buttons));
}

QWidget* GreyButtonPanel(QWidget* parent, std::initializer_list<QPushButton*> buttons) {
  auto* panel = new QWidget(parent);
  // A plain child widget does not paint its palette's window colour unless this is set.
  panel->setAutoFillBackground(true);
  QPalette grey = panel->palette();
  grey.setColor(QPalette::Window, QColor(0xF0, 0xF0, 0xF0));
  panel->setPalette(grey);
  ButtonRow(buttons, panel);
  return panel;
}

}  // namespace plat::qt
