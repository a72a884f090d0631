#include "shell/core/not_available.h"

#include "framework/dialogs.h"
#include "framework/language.h"

void ShowNotAvailableYet() {
  GBMessageDlg(GetStr(3901), GetStr(1494), GB_mkOk);
}

std::string NotAvailableMenuText() {
  return GetStr(3902);
}
