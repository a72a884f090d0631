#pragma once
// The rule the data files write their fixed-width reals by, done the plain way: the w:d text is made and
// read back, and where it does not give the value back the shortest text is written instead. Tests hold
// the writers' quicker ways against it.

#include <string>
#include <string_view>

#include "platform/core/number_text.h"

namespace testsupport {

inline std::string ExactFixedByReadingBack(double v, int w, int d) {
  std::string t = plat::FormatFixed(v, w, d);
  const auto back = plat::TryParseDouble(std::string_view(t).substr(t.find_first_not_of(' ')));
  if (back && *back == v) return t;
  t = plat::FormatShortest(v);
  if (static_cast<int>(t.size()) < w) t.insert(0, static_cast<size_t>(w) - t.size(), ' ');
  return t;
}

}  // namespace testsupport
