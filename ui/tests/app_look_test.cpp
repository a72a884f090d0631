#include "ui/app_look.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QHelpEvent>
#include <QLabel>
#include <QToolTip>
#include <climits>

#include "ui/tests/test_application.h"

namespace {

TEST(AppLook, HintsShowForTheDurationOfTheSettings) {
  TestApplication();
  plat::qt::QtApplicationLook look;
  QLabel label(QStringLiteral("with a hint"));
  label.setToolTip(QStringLiteral("the hint"));
  label.show();
  const auto hover = [&] {
    QHelpEvent event(QEvent::ToolTip, QPoint(2, 2), label.mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(&label, &event);
  };

  look.SetHintHidePause(3000);
  hover();
  EXPECT_EQ(label.toolTipDuration(), 3000);
  EXPECT_TRUE(QToolTip::isVisible());
  EXPECT_EQ(QToolTip::text(), QStringLiteral("the hint"));

  look.SetHintHidePause(-1);  // never hide
  hover();
  EXPECT_EQ(label.toolTipDuration(), INT_MAX);

  // A hidden hint fades out for a moment.
  QToolTip::hideText();
  QElapsedTimer wait;
  wait.start();
  while (QToolTip::isVisible() && wait.elapsed() < 3000)
    QApplication::processEvents(QEventLoop::AllEvents, 50);
  ASSERT_FALSE(QToolTip::isVisible());
  look.SetHintHidePause(0);  // no hints
  hover();
  EXPECT_FALSE(QToolTip::isVisible());
}

}  // namespace
