#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include "shell/application.h"
#include "shell/main_form.h"
#include "testsupport/test_env.h"

TEST(Application, StartsWithItsMainWindowAndClosesCleanly) {
  testsupport::ScopedProgramFolders folders;
  char name[] = "halvorin";
  char* argv[] = {name, nullptr};
  QString title;
  bool visible = false;
  const int rc = RunHalvorin(1, argv, [&](QApplication& app) {
    QTimer::singleShot(0, &app, [&] {
      for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* form = qobject_cast<TMainForm*>(w)) {
          title = form->windowTitle();
          visible = form->isVisible();
          form->close();
        }
      }
    });
  });
  EXPECT_EQ(rc, 0);
  EXPECT_TRUE(visible);
  EXPECT_EQ(title, QStringLiteral("Halvorin"));
}
