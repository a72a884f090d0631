#pragma once
// The program's look on a Linux desktop: the Fusion style, the colour styles of the options as palettes,
// and the 16-pixel menu icons from the Adwaita icon theme (Debian package adwaita-icon-theme).

#include <QIcon>
#include <QPalette>
#include <QString>

#include "framework/presenters.h"

namespace plat::qt {

class QtApplicationLook : public GB_IApplicationLook {
public:
  // Sets the Fusion style and the icon theme on the running application.
  QtApplicationLook();
  void SetAppStyle(GB_TAppStyle style) override;
  void SetHintHidePause(int milliseconds) override { hintHidePause_ = milliseconds; }
  int HintHidePause() const { return hintHidePause_; }

private:
  int hintHidePause_ = 5000;
};

// The palette of a colour style.
QPalette PaletteFor(GB_TAppStyle style);
// An icon of the theme by its name (without the "-symbolic" of the theme's files).
QIcon ThemeIcon(const QString& name);

}  // namespace plat::qt
