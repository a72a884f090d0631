/*
 * Builds the application object before any widget, passes the command-line arguments without the
 * program name to the main window, and answers the event loop's exit code.
 */
#include "shell/application.h"

#include <QApplication>
#include <string>
#include <vector>

#include "shell/main_form.h"

int RunHalvorin(int argc, char** argv, const std::function<void(QApplication&)>& beforeLoop) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Halvorin"));
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
  TMainForm mainForm(args);
  mainForm.show();
  mainForm.activateWindow();
  if (beforeLoop) beforeLoop(app);
  return QApplication::exec();
}
