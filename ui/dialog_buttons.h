#pragma once
// The rows of buttons at the foot of the program's dialogs: the buttons at the right, the first of them the
// default button; under a sunken line across the dialog, or on the grey panel of the selection dialogs.

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>
#include <initializer_list>

namespace plat::qt {

// The buttons at the right of a new row (laid out on `panel` when one is given); the first is the default.
QHBoxLayout* ButtonRow(std::initializer_list<QPushButton*> buttons, QWidget* panel = nullptr);
// Adds a sunken line across `dialog` and the row of `buttons` under it to the dialog's `layout`.
void AddButtonFoot(QVBoxLayout* layout, QWidget* dialog, std::initializer_list<QPushButton*> buttons);
// A light grey panel on `parent` holding the row of `buttons`, for the foot of a white selection dialog.
QWidget* GreyButtonPanel(QWidget* parent, std::initializer_list<QPushButton*> buttons);

}  // namespace plat::qt
