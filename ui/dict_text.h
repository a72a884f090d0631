#pragma once
// A dictionary text as a Qt string: every caption of the forms is fetched by number.

#include <QString>

#include "framework/language.h"
#include "ui/qt_text.h"

namespace plat::qt {

inline QString DictText(int n) {
  return ToQString(GetStr(n));
}

}  // namespace plat::qt
