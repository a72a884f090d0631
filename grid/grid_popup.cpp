#include "grid/grid_popup.h"

void GB_ClickPopupItem(GB_TPopupMenu& menu, size_t i) {
  if (i >= menu.size()) return;
  GB_TPopupItem& item = menu[i];
  if (item.IsSeparator() || !item.Enabled) return;
  if (item.AutoCheck) item.Checked = !item.Checked;
  // The handler may rebuild the menu: it runs on a copy.
  const auto handler = item.OnClick;
  if (handler) handler();
}
