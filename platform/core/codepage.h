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

// The design's short strings hold 255 characters.
constexpr size_t ShortStringChars = 255;
// Byte length of the first maxChars characters of UTF-8 text s (all of s when it is shorter).
size_t Utf8CharsLength(std::string_view s, size_t maxChars);
// s cut to at most maxChars characters (those of a short string unless given), never inside a character.
std::string CutToChars(std::string_view s, size_t maxChars = ShortStringChars);

}  // namespace plat
