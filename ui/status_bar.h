#pragma once
// The main window's status bar as the core sees it: panel 0 holds the status text, panel 1 a progress bar,
// panel 2 the file names of the open projections.

#include <QStatusBar>

#include "framework/presenters.h"

class QLabel;
class QProgressBar;

namespace plat::qt {

class StatusBar : public QStatusBar, public GB_IStatusSink {
  Q_OBJECT
public:
  explicit StatusBar(QWidget* parent = nullptr);

  void SetText(const std::string& text) override;
  std::string Text() const override;
  void SetProgress(int percent) override;
  void SetProjectionsText(const std::string& text) override;
  int Height() const override;
  void SetBusy(bool busy) override;

private:
  QLabel* text_;
  QProgressBar* progress_;
  QLabel* projections_;
  bool busy_ = false;
};

}  // namespace plat::qt
