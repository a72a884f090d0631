#include "shell/application.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <filesystem>

#include "shell/main_form.h"
#include "shell/splash_form.h"
#include "testsupport/test_env.h"
#include "ui/tests/test_application.h"

TEST(Application, StartsWithItsMainWindowShowsTheStartPageAndClosesCleanly) {
  // The real program folder of the build, with its dictionary and shipped data; settings and documents
  // stay in the temporary folders.
  testsupport::ScopedProgramFolders folders(testsupport::ShippedProgramFolder());
  WithoutTestApplication();
  TSplashForm::Milliseconds() = 20;
  char name[] = "halvorin";
  char* argv[] = {name, nullptr};
  QString title;
  bool visible = false;
  bool startedUp = false;
  std::vector<std::string> modals;
  const int rc = RunHalvorin(1, argv, [&](QApplication& app) {
    // The first activation shows the splash, then the start page; both modal here. Close each as it
    // comes, then the main window.
    auto* timer = new QTimer(&app);
    QObject::connect(timer, &QTimer::timeout, [&, timer] {
      if (QWidget* modal = QApplication::activeModalWidget()) {
        if (modals.empty() || modals.back() != modal->metaObject()->className())
          modals.push_back(modal->metaObject()->className());
        if (modals.back() == "TGBStartForm") modal->close();
        return;
      }
      if (modals.size() < 2) return;
      timer->stop();
      for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* form = qobject_cast<TMainForm*>(w)) {
          title = form->windowTitle();
          visible = form->isVisible();
          startedUp = form->StartedUp();
          form->close();
        }
      }
    });
    timer->start(5);
  });
  EXPECT_EQ(rc, 0);
  EXPECT_TRUE(visible);
  EXPECT_EQ(title, QStringLiteral("Halvorin"));
  EXPECT_TRUE(startedUp);
  EXPECT_EQ(modals, (std::vector<std::string>{"TSplashForm", "TGBStartForm"}));
  // Closing wrote the settings.
  EXPECT_TRUE(std::filesystem::exists(folders.SettingsDir() + "HALVORIN.INI"));
}
