#pragma once
// Drives a modal dialog from a test: WhenShown<F>(act) runs `act` on the modal dialog of type F once the
// event loop has shown it (call it just before the code that opens the dialog). A dialog still open 5
// seconds later is closed without asking, so a failing test cannot hang.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTimer>
#include <functional>

template <typename F>
void WhenShown(std::function<void(F&)> act) {
  QTimer::singleShot(0, [act] {
    auto* form = qobject_cast<F*>(QApplication::activeModalWidget());
    ASSERT_NE(form, nullptr);
    QPointer<QDialog> guard(form);
    QTimer::singleShot(5000, [guard] {
      if (guard) guard->QDialog::done(QDialog::Rejected);
    });
    act(*form);
  });
}
