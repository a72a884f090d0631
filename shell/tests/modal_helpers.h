#pragma once
// Helpers of the tests that drive modal forms through the real main window: acting on a modal window once
// it is shown, answering a message box, typing into a grid view's cell.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <string>

#include "ui/grid_view.h"

namespace shelltest {

// Runs `act` on the modal window of type F once it is shown; one still open 10 seconds later is closed,
// so that a failing test cannot hang.
template <typename F>
void WhenShown(std::function<void(F&)> act) {
  QTimer::singleShot(0, [act] {
    auto* form = qobject_cast<F*>(QApplication::activeModalWidget());
    ASSERT_NE(form, nullptr) << (QApplication::activeModalWidget()
                                     ? QApplication::activeModalWidget()->metaObject()->className()
                                     : "no modal window");
    QPointer<QWidget> guard(form);
    QTimer::singleShot(10000, [guard] {
      if (auto* d = qobject_cast<QDialog*>(guard.data())) d->QDialog::done(QDialog::Rejected);
    });
    act(*form);
  });
}

// Answers the next message box with its first button (Yes, or OK), after checking its text.
inline void AnswerMessage(const std::string& text) {
  WhenShown<QMessageBox>([text](QMessageBox& box) {
    EXPECT_EQ(box.text().toStdString(), text);
    box.buttons().first()->click();
  });
}

// Types text into cell (r, c) of a view, leaving its editor open.
inline void Type(plat::qt::GridView& view, int r, int c, const QString& text) {
  const QModelIndex index = view.model()->index(r, c);
  view.setCurrentIndex(index);
  view.edit(index);
  auto* editor = qobject_cast<QLineEdit*>(view.OpenEditor());
  ASSERT_NE(editor, nullptr);
  editor->setText(text);
}

}  // namespace shelltest
