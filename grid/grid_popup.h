#pragma once
// A pop-up menu as a model: its items in order, with caption, image, enabled state and action. A sheet
// builds one for its grid (GB_TADVGrid::SetupPopupMenu); the Qt view shows it on a right click and runs
// the chosen item's action. Forms hand their own items to their sheets the same way.

#include <functional>
#include <string>
#include <vector>

struct GB_TMenuItem {
  std::string Caption;  // as shown; empty for a separator
  int ImageIndex = -1;  // index in the program's 16-pixel image list; -1 = none
  bool Separator = false;
  bool Enabled = true;
  bool Visible = true;
  std::function<void()> OnClick;
  int Id = 0;  // what the item stands for (menus carry ids, never found by caption)

  static GB_TMenuItem MakeSeparator() {
    GB_TMenuItem s;
    s.Separator = true;
    return s;
  }
};

struct GB_TPopupMenu {
  std::vector<GB_TMenuItem> Items;
  bool AutoPopup = true;  // false: a right click shows nothing
};
