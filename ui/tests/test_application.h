#pragma once
// The one QApplication of a Qt test executable, made on first use (CTest runs it offscreen), and an answer
// to the modal dialog a test's click opens.

#include <QApplication>
#include <QTimer>
#include <functional>

inline QApplication& TestApplication() {
  static int argc = 1;
  static char name[] = "halvorin_tests";
  static char* argv[] = {name, nullptr};
  if (!QApplication::instance()) new QApplication(argc, argv);
  return *static_cast<QApplication*>(QApplication::instance());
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
