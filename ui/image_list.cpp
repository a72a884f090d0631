/*
 * Turns an image index into an icon theme name through one switch, and the name into a picture
 * through ThemeIcon, so a caller needs nothing but the number.
 */
#include "ui/image_list.h"

#include "ui/app_look.h"

namespace plat::qt {

QIcon GBImage16(int i) {
  const char* name = nullptr;
  switch (i) {
    case 0:
      name = "document-new";
      break;
    case 1:
      name = "window-close";
      break;
    case 2:
      name = "edit-copy";
      break;
    case 3:
      name = "edit-cut";
      break;
    // The numbering has gaps: 4, 5 and 6, for example, have no case and fall to the default, so
    // they give an empty icon.
    case 7:
      name = "edit-paste";
      break;
    case 10:
      name = "document-save";
      break;
    case 14:
      name = "application-exit";
      break;
    case 15:
      name = "edit-select-all";
      break;
    case 16:
      name = "document-print";
      break;
    case 18:
      name = "document-open";
      break;
    case 19:
      name = "document-save-as";
      break;
    case 21:
      name = "preferences-system";
      break;
    case 22:
      name = "document-properties";
      break;
    case 23:
      name = "window-new";
      break;  // float a page; the extract tool
    case 24:
      name = "view-restore";
      break;  // dock a page; the aggregate tool
    case 25:
      name = "applications-science";
      break;
    case 26:
      name = "system-run";
      break;
    case 27:
      name = "insert-object";
      break;
    case 28:
      name = "document-send";
      break;
    case 29:
      name = "list-remove";
      break;
    case 30:
      name = "list-add";
      break;
    case 31:
      name = "mail-send-receive";
      break;
    default:
      return QIcon();
  }
  // Each case above sets a name and the default has already returned, so name is not null here; a
  // new case must set one too.
  return ThemeIcon(QString::fromLatin1(name));
}

}  // namespace plat::qt
