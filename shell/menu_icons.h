#pragma once
// The 16-pixel images of the menus and dialogs, by the image numbers the menu tree uses, from the icon
// theme of the application's look.

#include <QIcon>

#include "shell/core/menu_rules.h"

QIcon MenuIcon(int image);
