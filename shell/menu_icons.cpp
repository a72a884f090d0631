/*
 * Hands out the icon for an image number through GBImage16.
 */
#include "shell/menu_icons.h"

#include "ui/image_list.h"

QIcon MenuIcon(int image) {
  return plat::qt::GBImage16(image);
}
