#pragma once
// The splash and the About box: the program's name, version and credits. In splash mode a borderless
// window that hides itself after three seconds and shows its owner again; in box mode (Help > About) a
// dialog with a close button that stays until closed.

#include <QDialog>

class QLabel;
class QPushButton;
class QTimer;

class TSplashForm : public QDialog {
  Q_OBJECT
public:
  // IsSplashBox: true = splash mode, false = box mode.
  TSplashForm(QWidget* owner, bool IsSplashBox);

  bool IsSplashBox;
  QLabel* VersionLab = nullptr;
  QPushButton* CloseBtn = nullptr;
  QTimer* Timer1 = nullptr;

  // The timer's event: in splash mode the owner becomes visible and the splash hides; in box mode the
  // timer only stops.
  void Timer1Timer();

  // The splash's time on screen (3000 ms); tests shorten it.
  static int& Milliseconds();

protected:
  void showEvent(QShowEvent* event) override;
};
