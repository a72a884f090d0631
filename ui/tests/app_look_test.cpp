#include "ui/app_look.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QHelpEvent>
#include <QLabel>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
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

// The handle of a scroll bar is the darker part, on a light groove.
TEST(AppLook, AScrollBarsHandleIsDarkerThanItsGroove) {
  TestApplication();
  const QPalette before = QApplication::palette();
  plat::qt::QtApplicationLook look;
  look.SetAppStyle(GB_TAppStyle::Office2003Blue);
  QScrollBar bar(Qt::Vertical);
  bar.setRange(0, 100);
  bar.setPageStep(20);
  bar.setValue(0);
  bar.resize(16, 300);
  const QImage picture = bar.grab().toImage();
  QStyleOptionSlider option;
  option.initFrom(&bar);
  option.orientation = Qt::Vertical;
  option.minimum = 0;
  option.maximum = 100;
  option.pageStep = 20;
  option.sliderPosition = option.sliderValue = 0;
  const QRect handle =
      bar.style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, &bar);
  const QRect groove =
      bar.style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarAddPage, &bar);
  ASSERT_TRUE(handle.isValid() && groove.isValid());
  EXPECT_LT(QColor(picture.pixel(handle.center())).lightness() + 40,
            QColor(picture.pixel(groove.center())).lightness());
  QApplication::setPalette(before);
  QApplication::setStyle(QStringLiteral("Fusion"));
}

}  // namespace
