#include "shell/menu_icons.h"

#include "ui/app_look.h"

QIcon MenuIcon(int image) {
  const char* name = nullptr;
  switch (image) {
    case miNew:
      name = "document-new";
      break;
    case miClose:
      name = "window-close";
      break;
    case miCopy:
      name = "edit-copy";
      break;
    case miSave:
      name = "document-save";
      break;
    case miExit:
      name = "application-exit";
      break;
    case miCopyAll:
      name = "edit-select-all";
      break;
    case miPrint:
      name = "document-print";
      break;
    case miOpen:
      name = "document-open";
      break;
    case miSaveAs:
      name = "document-save-as";
      break;
    case miEnvironment:
      name = "preferences-system";
      break;
    case miProjection:
      name = "document-properties";
      break;
    case miExtract:
      name = "edit-find";
      break;
    case miAggregate:
      name = "list-add";
      break;
    case miUncertainty:
      name = "applications-science";
      break;
    case miScenario:
      name = "system-run";
      break;
    case miImport:
      name = "insert-object";
      break;
    case miExport:
      name = "document-send";
      break;
    case miTransfer:
      name = "mail-send-receive";
      break;
    default:
      return QIcon();
  }
  return plat::qt::ThemeIcon(QString::fromLatin1(name));
}
