#pragma once
// What the child-survival Display submenu holds: the display indicators of section 1 in table order, with
// separators at positions 6, 12, 18 and 25 (indicators 1-5, 6-10, 11-14 and 23, 16-21, then the export,
// indicator 22). Each item carries its indicator's id; captions are those of the current language, so the
// same call after a language change gives the same items with new captions.

#include <string>
#include <vector>

struct CS_TDisplayMenuItem {
  int IndId = 0;  // 0: a separator
  std::string Caption;
  bool IsSeparator() const { return IndId == 0; }
};

// The indicator that exports a projection's results to a workbook (no display).
constexpr int CS_ExportIndicator = 22;

std::vector<CS_TDisplayMenuItem> CSDisplayMenuItems();
