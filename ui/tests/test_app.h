#pragma once
// The one application object of the Qt tests, made on first use (offscreen in CTest).

#include <QApplication>

namespace uitest {

inline QApplication& TestApp() {
  static int argc = 1;
  static char name[] = "ui_tests";
  static char* argv[] = {name, nullptr};
  if (!QApplication::instance()) new QApplication(argc, argv);
  return *static_cast<QApplication*>(QApplication::instance());
}

}  // namespace uitest
