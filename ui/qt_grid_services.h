#pragma once
// The Qt side of the grid services (grid/grid_services.h): the desktop clipboard, text measured in the
// grids' fonts, printing with a print preview, and the source-notes dialog (ui/data_source_form.h). Every
// grid view installs them when it is made; the application may install them earlier.

#include <QFont>
#include <QFontMetrics>
#include <optional>
#include <string>

#include "grid/grid_services.h"

namespace plat::qt {

class QtClipboard : public GB_IClipboard {
public:
  std::string GetText() override;
  void SetText(const std::string& text) override;
};

// Measures with the grids' display font (the settings' font at the application's size) and with the
// desktop font, and answers the wider, so that a text fits whichever font draws it. The fonts' metrics are
// kept while the two fonts stay the same: long tables ask for a line's height once a row.
class QtTextMeasurer : public GB_ITextMeasurer {
public:
  int TextWidth(std::string_view text, bool bold) const override;
  int LineHeight() const override;
  int ScrollBarExtent() const override;

private:
  struct Metrics {
    QFont desktop;
    std::string family;
    QFontMetrics display[2];  // regular, bold
    QFontMetrics desk[2];
    int lineHeight;
  };
  const Metrics& Current() const;
  mutable std::optional<Metrics> metrics_;
};

// Shows the print preview of a grid; printing from it prints the pages.
class QtGridPrinter : public GB_IGridPrinter {
public:
  bool PrintGrid(const GB_TGridPrintJob& job) override;
};

// The font grids are drawn in: the settings' display font at the application font's size.
QFont GridBaseFont();

// Installs the four once (later calls do nothing).
void InstallQtGridServices();

}  // namespace plat::qt
