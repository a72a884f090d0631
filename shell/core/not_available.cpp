/*
 * Shows or returns language texts and keeps no state.
 */
#include "shell/core/not_available.h"

#include "framework/dialogs.h"
#include "framework/language.h"
#include "modules/module_table.h"

void ShowNotAvailableYet() {
  GBMessageDlg(GetStr(3901), GetStr(1494), GB_mkOk);
}

std::string EmptyDisplayMenuText(int m) {
  // 5157 tells that a landed module offers no displays.
  return GetStr(IsModuleLanded(m) ? 5157 : 3902);
}
