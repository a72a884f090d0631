#include "ui/app_look.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QTimer>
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

// A window narrower than its title is widened when it shows and when its title grows; a fixed-size one too.
TEST(AppLook, WindowsAreWideEnoughForTheirTitles) {
  TestApplication();
  plat::qt::QtApplicationLook look;
  QDialog dialog;
  QLabel label(QStringLiteral("x"), &dialog);
  dialog.setWindowTitle(QStringLiteral("Family planning configuration - A projection with a long name"));
  dialog.setFixedSize(120, 80);
  dialog.show();
  EXPECT_GE(dialog.width(), plat::qt::TitleWidth(dialog));
  EXPECT_EQ(dialog.height(), 80);
  dialog.setWindowTitle(dialog.windowTitle() + QStringLiteral(" and a title that grew while it was open"));
  EXPECT_GE(dialog.width(), plat::qt::TitleWidth(dialog));
  // A message box, which sets its own size as it lays itself out, too.
  QMessageBox box(QMessageBox::Question, QStringLiteral("A caption longer than the question it asks"),
                  QStringLiteral("Close?"), QMessageBox::Yes | QMessageBox::No);
  box.show();
  QApplication::processEvents();
  EXPECT_GE(box.width(), plat::qt::TitleWidth(box));
  // Asked modally over another window, as the program's questions are.
  QMessageBox asked(QMessageBox::Question, QStringLiteral("A caption longer than the question it asks"),
                    QStringLiteral("Close?"), QMessageBox::NoButton, &dialog);
  asked.addButton(QStringLiteral("Yes"), QMessageBox::ActionRole);
  int width = 0;
  QTimer::singleShot(100, [&] {
    width = asked.width();
    asked.done(0);
  });
  asked.exec();
  EXPECT_GE(width, plat::qt::TitleWidth(asked));
  // A window whose title fits keeps its width.
  QDialog small;
  small.setWindowTitle(QStringLiteral("OK"));
  small.resize(500, 100);
  small.show();
  EXPECT_EQ(small.width(), 500);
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
