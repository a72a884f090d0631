#pragma once
// What a command says while the part of the program behind it has not been built yet: a message (text
// 3901, caption 1494) in place of the form, and an inactive entry (text 3902) in a Display submenu that
// its module left empty.

#include <string>

void ShowNotAvailableYet();
std::string NotAvailableMenuText();
