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

// Under the right-to-left layout (Arabic) a note's paragraph runs right to left whatever its first word: a
// note that begins with a projection's Latin name is laid out as the same note led by a right-to-left mark
// (which makes a label take that direction itself), starting at the right. A wrapped text without Arabic
// letters keeps its own direction, and under the left-to-right layout nothing changes.
TEST(AppLook, ANoteBeginningWithALatinNameRunsRightToLeftInArabic) {
  TestApplication();
  const Qt::LayoutDirection before = QApplication::layoutDirection();
  plat::qt::QtApplicationLook look;
  const auto picture = [](const QString& text) {
    QLabel label(text);
    label.setWordWrap(true);
    label.setFixedSize(300, 120);
    return label.grab().toImage();
  };
  // "Kenya: no woman is treated; enter the coverage" in Arabic words, long enough to wrap.
  const QString arabic = QStringLiteral(
      u"\u0644\u0627 \u062A\u0639\u0627\u0644\u062C \u0623\u064A "
      u"\u0627\u0645\u0631\u0623\u0629\u061B \u0623\u062F\u062E\u0644 "
      u"\u0627\u0644\u062A\u063A\u0637\u064A\u0629 \u0641\u064A "
      u"\u0627\u0644\u0645\u062D\u0631\u0631 \u0627\u0644\u0645\u0646\u0627\u0633\u0628.");
  const QString note = QStringLiteral("Kenya: ") + arabic + QStringLiteral(" ") + arabic;
  const QString led = QChar(0x200F) + note;
  const QString latin = QStringLiteral("Kenya: C:/projections/Kenya 2020.PJN and its files");

  QApplication::setLayoutDirection(Qt::RightToLeft);
  const QImage rightToLeft = picture(led);
  EXPECT_EQ(picture(note), rightToLeft);
  const QImage latinShown = picture(latin);
  QApplication::setLayoutDirection(Qt::LeftToRight);
  EXPECT_NE(picture(note), rightToLeft);  // the left-to-right layout leaves it to its first word
  EXPECT_EQ(picture(latin), latinShown);
  QApplication::setLayoutDirection(before);
  QApplication::setStyle(QStringLiteral("Fusion"));
}

}  // namespace
