#pragma once
// OK of a dialog whose checks live in core code: runs the checks and answers whether the dialog may close.
// A check that raises is shown (caption 1360) and keeps the dialog open: exceptions never reach the event
// loop.

#include <exception>
#include <functional>

#include "framework/dialogs.h"
#include "framework/language.h"

inline bool ConfirmShowingErrors(const std::function<bool()>& confirm) {
  try {
    return confirm();
  } catch (const std::exception& e) {
    GBMessageDlg(e.what(), GetStr(1360), GB_mkOk);
    return false;
  }
}
