#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <filesystem>

#include "shell/application.h"
#include "shell/main_form.h"
#include "testsupport/test_env.h"

TEST(Application, StartsWithItsMainWindowAndClosesCleanly) {
  testsupport::ScopedProgramFolders folders;
  // The real program folder of the build, with its dictionary and shipped data; settings and documents
  // stay in the temporary folders.
  ::setenv("HALVORIN_PROGRAM_DIR", HALVORIN_PROGRAM_FOLDER, 1);
  char name[] = "halvorin";
  char* argv[] = {name, nullptr};
  QString title;
  bool visible = false;
  bool startedUp = false;
  const int rc = RunHalvorin(1, argv, [&](QApplication& app) {
    QTimer::singleShot(0, &app, [&] {
      for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* form = qobject_cast<TMainForm*>(w)) {
          title = form->windowTitle();
          visible = form->isVisible();
          startedUp = form->StartedUp();
          form->close();
        }
      }
    });
  });
  EXPECT_EQ(rc, 0);
  EXPECT_TRUE(visible);
  EXPECT_EQ(title, QStringLiteral("Halvorin"));
  EXPECT_TRUE(startedUp);
  // Closing wrote the settings.
  EXPECT_TRUE(std::filesystem::exists(folders.SettingsDir() + "HALVORIN.INI"));
}
