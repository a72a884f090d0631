#include "ui/status_bar.h"

#include <QApplication>
#include <QLabel>
#include <QLayout>
#include <QProgressBar>
#include <algorithm>

#include "ui/qt_text.h"

namespace plat::qt {

namespace {
constexpr int kTextPanelWidth = 187;  // the status text's panel at its narrowest
}  // namespace

StatusBar::StatusBar(QWidget* parent)
    : QStatusBar(parent),
      text_(new QLabel(this)),
      progress_(new QProgressBar(this)),
      projections_(new QLabel(this)) {
  progress_->setRange(0, 100);
  progress_->setValue(0);
  progress_->setFixedWidth(130);
  progress_->setTextVisible(false);
  text_->setMinimumWidth(kTextPanelWidth);
  projections_->setAlignment(Qt::AlignCenter);
  addWidget(text_, 1);
  addWidget(progress_);
  addWidget(projections_, 3);
}

void StatusBar::SetText(const std::string& text) {
  text_->setText(ToQString(text));
  // The panel is never narrower than its text; and a calculation runs without the event loop that would lay
  // the bar out again, so the bar is laid out at once: the text is not cut.
  text_->setMinimumWidth(std::max(kTextPanelWidth, text_->sizeHint().width()));
  if (QLayout* l = layout()) l->activate();
  repaint();
}

std::string StatusBar::Text() const {
  return FromQString(text_->text());
}

void StatusBar::SetProgress(int percent) {
  progress_->setValue(std::clamp(percent, 0, 100));
  progress_->repaint();
}

void StatusBar::SetProjectionsText(const std::string& text) {
  projections_->setText(ToQString(text));
}

int StatusBar::Height() const {
  return height();
}

void StatusBar::SetBusy(bool busy) {
  if (busy == busy_) return;
  busy_ = busy;
  if (busy)
    QApplication::setOverrideCursor(Qt::WaitCursor);
  else
    QApplication::restoreOverrideCursor();
}

}  // namespace plat::qt
