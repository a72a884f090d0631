#pragma once
// A pop-up menu as a model: its items in order, with caption, picture, enabled and check state and
// action. Sheets (GB_TADVGrid::SetupPopupMenu), chart wrappers and display pages build them; the Qt views
// show them on a right click and click the chosen item. Forms hand their own items to their sheets and
// charts the same way.

#include <functional>
#include <string>
#include <vector>

struct GB_TPopupItem {
  std::string Caption;  // as shown; "-" is a separator
  int ImageIndex = -1;  // index in the program's 16-pixel image list; -1 = none
  bool Enabled = true;
  bool Visible = true;
  bool Checked = false;
  bool AutoCheck = false;  // clicking toggles the check mark before OnClick runs
  std::function<void()> OnClick;
  int Id = 0;  // what the item stands for (menus carry ids, never found by caption)

  bool IsSeparator() const { return Caption == "-"; }
  static GB_TPopupItem MakeSeparator() {
    GB_TPopupItem s;
    s.Caption = "-";
    return s;
  }
};
using GB_TPopupMenu = std::vector<GB_TPopupItem>;

// Clicks item i: toggles its check mark when it checks itself, then runs its click handler. Separators,
// disabled items and indexes outside the menu do nothing.
void GB_ClickPopupItem(GB_TPopupMenu& menu, size_t i);
