#pragma once
// The language text table: the lines of the loaded dictionary, line k (counting from 0) being text k.
// Every user-visible text of the program comes from GetStr(n).

#include <string>
#include <string_view>

// Loads the dictionary file (full name; found case-insensitively). A UTF-8 or UTF-16 byte-order mark
// selects the encoding; without one the text is taken as UTF-8, or, when it is not valid UTF-8, in the code
// page of the current language. False when the file cannot be read, or is far larger than any dictionary
// (8 MB); the table is then empty.
bool LoadStrFile(const std::string& Path);
// Frees the table; nothing happens when none is loaded.
void FreeStrFile();
// Text n; empty when n is outside the table or no table is loaded.
std::string GetStr(int n);
// Number of texts in the loaded table.
int GetStrCount();

// Windows code page of a language number: 3 -> 1256, 5 -> 1251, 7 -> 936, any other -> 1252 (the code
// page files made on Windows in the other languages use).
int LangCodePage(int language);
// Text that may hold bytes in the current language's code page, as UTF-8: valid UTF-8 stays as it is,
// other bytes are converted through the code page of the current language (GetGBLanguage).
std::string LangShortStrToStr(std::string_view s);
// Converts s, cut at its first NUL and at 255 bytes, from code page 936, 1256 or 1251 to UTF-8; the result
// ends at the first NUL character.
std::string CharsetShortStrToWide(std::string_view s, int codePage);
