#pragma once
// Code-page conversions through iconv: the dictionaries of some languages and files made on Windows.

#include <string>
#include <string_view>

namespace plat {

bool IsValidUtf8(std::string_view bytes);
// Converts bytes in a Windows code page (1252, 1256, 1251, 936) to UTF-8. Bytes that do not convert
// become U+FFFD. Code page 65001 (UTF-8) is returned as it is.
std::string CodePageToUtf8(std::string_view bytes, int codePage);
// Converts UTF-8 to a Windows code page; characters the page lacks become "?".
std::string Utf8ToCodePage(std::string_view utf8, int codePage);
// UTF-8 as it is when valid (a leading BOM removed), else taken as Windows-1252.
std::string DecodeUtf8Or1252(std::string_view bytes);

}  // namespace plat
