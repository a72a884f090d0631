/*
 * Turns an exception thrown while a data file is written into a dialog for the user and a plain
 * false for the caller.
 */
#include "framework/module_handler.h"

#include "framework/dialogs.h"
#include "framework/language.h"
#include "platform/core/errors.h"

std::string GBWriteErrorText(const std::exception& e, const std::string& fileName) {
  if (dynamic_cast<const plat::ENonFiniteValue*>(&e)) return GetStr(1380) + " " + fileName;
  // A save of several files names the one that failed.
  if (const auto* w = dynamic_cast<const plat::EWriteError*>(&e)) return GetStr(1381) + " " + w->Path();
  return GetStr(1381) + " " + fileName;
}

bool GBWriteModuleFile(const std::string& fileName, const std::function<void()>& write) {
  // Only exceptions derived from std::exception are turned into an answer; anything else thrown by
  // the callback passes on to the caller.
  try {
    write();
  } catch (const std::exception& e) {
    GBMessageDlg(GBWriteErrorText(e, fileName), GetStr(1360), GB_mkOk);
    return false;
  }
  return true;
}
