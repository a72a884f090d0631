/*
 * Shows the program's name, picture and version in one window that serves two purposes, chosen by
 * IsSplashBox at construction. Both modes build the same controls and the same timer; the mode
 * decides the window frame, whether the close button shows and what the timer's end does. Showing
 * the window starts the timer. When it runs out, a splash brings its owner back and closes, while
 * a box stays until the user closes it.
 */
#include "shell/splash_form.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "framework/language.h"
#include "framework/text_routines.h"
#include "shell/core/start_page.h"
#include "ui/qt_text.h"

using plat::qt::ToQString;

namespace {

// The program's picture: a small population pyramid, men to the left and women to the right.
QPixmap PyramidPicture(int size) {
  // Bars are drawn from the top down, each wider than the one above. For size 72 a bar is 9 pixels
  // high and the middle is at 36; half is 34 * 0.34375, about 11.7, for the top bar and the full
  // 34 for the bottom one. The 2 taken from half the size keeps the longest bar off the picture's
  // edge.
  QPixmap pixmap(size, size);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  const int bars = 8;
  const double barHeight = size / static_cast<double>(bars);
  const int mid = size / 2;
  for (int i = 0; i < bars; ++i) {
    // Wider at the young ages at the bottom.
    const double half = (size / 2.0 - 2) * (0.25 + 0.75 * (i + 1) / bars);
    // The men's bar ends one pixel left of the middle and the women's starts one pixel right of
    // it, which leaves a gap of two. The same inset above and below leaves two pixels between
    // neighbouring bars.
    const QRectF men(mid - half, i * barHeight + 1, half - 1, barHeight - 2);
    const QRectF women(mid + 1, i * barHeight + 1, half - 1, barHeight - 2);
    painter.fillRect(men, QColor(0x8F, 0xC1, 0xEA));
    painter.fillRect(women, QColor(0xF2, 0xA6, 0x8B));
  }
  return pixmap;
}

}  // namespace

// Returns a reference to one value shared by all instances, so a caller can assign to it. The
// constructor copies it into the timer, so a change reaches only forms created afterwards.
int& TSplashForm::Milliseconds() {
  static int ms = GB_SplashMilliseconds;
  return ms;
}

TSplashForm::TSplashForm(QWidget* owner, bool isSplashBox) : QDialog(owner), IsSplashBox(isSplashBox) {
  if (IsSplashBox) {
    setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint);
  } else {
    setWindowTitle(ToQString(WithoutAccelerator(GetStr(1415))));
  }
  // The labels inherit this palette, which makes their text white on the dark blue background.
  setAutoFillBackground(true);
  QPalette p = palette();
  p.setColor(QPalette::Window, QColor(0x1F, 0x4E, 0x79));
  p.setColor(QPalette::WindowText, Qt::white);
  setPalette(p);

  auto* picture = new QLabel(this);
  picture->setPixmap(PyramidPicture(72));
  auto* name = new QLabel(QStringLiteral("Halvorin"), this);
  QFont nameFont = name->font();
  nameFont.setPointSizeF(nameFont.pointSizeF() * 2.6);
  nameFont.setBold(true);
  name->setFont(nameFont);
  auto* subtitle = new QLabel(ToQString(GetStr(5000)), this);
  QFont subtitleFont = subtitle->font();
  subtitleFont.setPointSizeF(subtitleFont.pointSizeF() * 1.2);
  subtitle->setFont(subtitleFont);
  VersionLab = new QLabel(ToQString(SplashVersionText()), this);
  // The maker's name, the same in every language.
  auto* credits = new QLabel(QStringLiteral("Brennox Institute"), this);

  CloseBtn = new QPushButton(ToQString(GetStr(1431)), this);
  connect(CloseBtn, &QPushButton::clicked, this, &QDialog::accept);

  auto* titles = new QVBoxLayout;
  titles->addWidget(name);
  titles->addWidget(subtitle);
  auto* head = new QHBoxLayout;
  head->addWidget(picture);
  head->addSpacing(12);
  head->addLayout(titles, 1);
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(credits, 1);
  bottom->addWidget(VersionLab);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(24, 20, 24, 16);
  layout->addLayout(head);
  layout->addSpacing(24);
  layout->addLayout(bottom);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(CloseBtn);
  layout->addLayout(buttons);
  // The splash has no close button: it goes by itself.
  CloseBtn->setVisible(!IsSplashBox);

  Timer1 = new QTimer(this);
  Timer1->setSingleShot(true);
  Timer1->setInterval(Milliseconds());
  connect(Timer1, &QTimer::timeout, this, &TSplashForm::Timer1Timer);
}

void TSplashForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Started here rather than in the constructor, so the time counts from when the window is shown.
  // Showing it again restarts the full interval.
  Timer1->start();
}

void TSplashForm::Timer1Timer() {
  // The timer fires once by itself; stopping it also cancels a pending timeout when this method is
  // called directly.
  Timer1->stop();
  if (!IsSplashBox) return;
  // The owner is made visible before the splash goes. Without an owner the splash simply closes.
  if (QWidget* owner = parentWidget()) owner->setVisible(true);
  // Hidden, not freed: its owner frees it.
  done(QDialog::Accepted);
}
