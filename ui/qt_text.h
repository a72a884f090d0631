#pragma once
// Conversions between the core's UTF-8 strings and Qt's strings, in one place.

#include <QString>
#include <string>
#include <string_view>

namespace plat::qt {

inline QString ToQString(std::string_view s) {
  return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}
inline std::string FromQString(const QString& s) {
  return s.toUtf8().toStdString();
}

}  // namespace plat::qt
