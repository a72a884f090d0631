#pragma once
// The program's 16-pixel image list: menus, pop-up menus and buttons name their picture by its index in
// this one list; the pictures come from the icon theme of the application's look.

#include <QIcon>

namespace plat::qt {

// The picture of image index i; an empty icon for an index the list does not hold (or -1, no image).
QIcon GBImage16(int i);

}  // namespace plat::qt
