#pragma once
// What a display page needs of the main window's docking pager, and what the main window needs of a display
// page. The shell's pager implements TGBDisplayPager and hands itself to the settings object
// (SetGBDSMainPager); display forms implement TGBDisplayPage so that File > Print, Edit > Copy and
// Edit > Copy all reach the page that is active.

#include <QRect>

#include "framework/presenters.h"

class QWidget;

namespace plat::qt {

class TGBDisplayPager : public GB_IDisplayPager {
public:
  // Docks the page (a floating window or a new form) as the pager's last page and makes it active.
  virtual void DockPage(QWidget* page) = 0;
  // Takes the page out of the pager and shows it as a window of its own over the main window, placed at
  // the screen rectangle given.
  virtual void FloatPage(QWidget* page, const QRect& screenRect) = 0;
  // The pager's client area in screen coordinates, and the height of its tabs.
  virtual QRect ClientRectOnScreen() const = 0;
  virtual int TabsHeight() const = 0;
};

// Where a floated page goes: over the pager's client area below its tabs.
QRect FloatPageRect(const QRect& clientOnScreen, int tabsHeight);

class TGBDisplayPage {
public:
  virtual ~TGBDisplayPage() = default;
  virtual void PrintPage() = 0;    // File > Print
  virtual void CopyPage() = 0;     // Edit > Copy
  virtual void CopyAllPage() = 0;  // Edit > Copy all
};

}  // namespace plat::qt
