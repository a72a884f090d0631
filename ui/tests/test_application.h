#pragma once
// The one QApplication of a Qt test executable, made on first use (CTest runs it offscreen), an answer
// to the modal dialog a test's click opens (any dialog, or one of a given type), and how much of a picture
// is drawn.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QImage>
#include <QPointer>
#include <QTimer>
#include <functional>

inline QApplication& TestApplication() {
  static int argc = 1;
  static char name[] = "halvorin_tests";
  static char* argv[] = {name, nullptr};
  if (!QApplication::instance()) new QApplication(argc, argv);
  return *static_cast<QApplication*>(QApplication::instance());
}

// A test of the program's entry, which makes the program's own application: the tests' one goes first, so
// that one application lives at a time (the next test that needs one makes it again).
inline void WithoutTestApplication() {
  delete QApplication::instance();
}

// Runs `act` on the modal dialog once it is shown (the click that shows it comes after this call).
inline void WhenModal(std::function<void(QWidget*)> act) {
  auto* timer = new QTimer;
  QObject::connect(timer, &QTimer::timeout, [timer, act] {
    if (QWidget* modal = QApplication::activeModalWidget()) {
      timer->stop();
      timer->deleteLater();
      act(modal);
    }
  });
  timer->start(5);
}

// Runs `act` on the modal dialog of type F once it is shown; a dialog still open 5 seconds later is closed
// without asking, so a failing test cannot hang.
template <typename F>
void WhenShown(std::function<void(F&)> act) {
  WhenModal([act](QWidget* modal) {
    auto* form = qobject_cast<F*>(modal);
    ASSERT_NE(form, nullptr) << modal->metaObject()->className();
    QPointer<QDialog> guard(form);
    QTimer::singleShot(5000, [guard] {
      if (guard) guard->QDialog::done(QDialog::Rejected);
    });
    act(*form);
  });
}

// The share of a picture's pixels that are not white (every second pixel of every second row).
inline double Ink(const QImage& image) {
  const QImage img = image.convertToFormat(QImage::Format_RGB32);
  size_t inked = 0, all = 0;
  for (int y = 0; y < img.height(); y += 2)
    for (int x = 0; x < img.width(); x += 2, ++all)
      if ((img.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF) ++inked;
  return all ? static_cast<double>(inked) / static_cast<double>(all) : 0;
}
