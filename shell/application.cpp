#include "shell/application.h"

#include <QApplication>

#include "shell/main_form.h"

int RunHalvorin(int argc, char** argv, const std::function<void(QApplication&)>& beforeLoop) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Halvorin"));
  TMainForm mainForm;
  mainForm.show();
  if (beforeLoop) beforeLoop(app);
  return QApplication::exec();
}
