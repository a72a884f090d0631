#pragma once
// The program's look on a Linux desktop: the Fusion style, the colour styles of the options as palettes,
// and the 16-pixel menu icons from the Adwaita icon theme (Debian package adwaita-icon-theme).

#include <QIcon>
#include <QObject>
#include <QWidget>
#include <QPalette>
#include <QString>

#include "framework/presenters.h"

namespace plat::qt {

// Qt has no application-wide time after which hints hide: the look watches every hint (tool tip) that is
// about to show and gives its widget the duration of the settings; 0 shows no hints, -1 keeps them until
// the mouse moves away. It also widens every window whose title would not fit its title bar (FitTitle).
class QtApplicationLook : public GB_IApplicationLook {
public:
  // Sets the Fusion style and the icon theme on the running application and starts watching its hints.
  QtApplicationLook();
  ~QtApplicationLook() override;
  void SetAppStyle(GB_TAppStyle style) override;
  void SetHintHidePause(int milliseconds) override { hintHidePause_ = milliseconds; }
  int HintHidePause() const { return hintHidePause_; }

private:
  class HintFilter;
  int hintHidePause_ = 5000;
  HintFilter* filter_ = nullptr;
};

// The width a window needs for its title to show whole in a title bar: the title in the bold face of the
// window's font, and room for the bar's icon and buttons.
int TitleWidth(const QWidget& window);
// Widens a window whose title would not show whole (the title bar elides a title in its middle), to the
// width of its screen at most. The look does it for every window that shows or changes its title.
void FitTitle(QWidget& window);

// The palette of a colour style.
QPalette PaletteFor(GB_TAppStyle style);
// An icon of the theme by its name (without the "-symbolic" of the theme's files).
QIcon ThemeIcon(const QString& name);

}  // namespace plat::qt
