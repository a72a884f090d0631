#include "shell/main_form.h"

TMainForm::TMainForm(QWidget* parent) : QMainWindow(parent) {
  setWindowTitle(QStringLiteral("Halvorin"));
  resize(1024, 720);
}
