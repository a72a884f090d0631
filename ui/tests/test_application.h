#pragma once
// The one QApplication of a Qt test executable, made on first use (CTest runs it offscreen).

#include <QApplication>

inline QApplication& TestApplication() {
  static int argc = 1;
  static char name[] = "halvorin_tests";
  static char* argv[] = {name, nullptr};
  if (!QApplication::instance()) new QApplication(argc, argv);
  return *static_cast<QApplication*>(QApplication::instance());
}
