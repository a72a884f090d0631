#pragma once
// What a command says while the part of the program behind it has not been built yet: a message (text
// 3901, caption 1494) in place of the form; and the inactive entry of a Display submenu that its module
// left empty.

#include <string>

void ShowNotAvailableYet();
// The entry of module m's empty Display submenu: a module that is in place and fills nothing offers no
// displays (the health-system core has none), one not yet in place is not available yet (text 3902).
std::string EmptyDisplayMenuText(int m);
