#pragma once
// Colours of sheets and charts as the program's data give them: Windows colour values 0x00BBGGRR (red in
// the low byte), so the design's numbers (SetColors(4892044, …), cell colours) are used as they stand.
// GB_clNone (not a colour value) means "the control's own colour".

#include <cstdint>

using GB_TColor = uint32_t;

constexpr GB_TColor GB_RGB(int r, int g, int b) {
  return static_cast<GB_TColor>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}
constexpr int GB_RedOf(GB_TColor c) {
  return static_cast<int>(c & 0xFF);
}
constexpr int GB_GreenOf(GB_TColor c) {
  return static_cast<int>((c >> 8) & 0xFF);
}
constexpr int GB_BlueOf(GB_TColor c) {
  return static_cast<int>((c >> 16) & 0xFF);
}
constexpr GB_TColor GB_clNone = 0xFF000000u;
constexpr GB_TColor GB_clWhite = GB_RGB(255, 255, 255);
constexpr GB_TColor GB_clBlack = GB_RGB(0, 0, 0);
constexpr GB_TColor GB_clGreen = GB_RGB(0, 128, 0);
constexpr GB_TColor GB_clYellow = GB_RGB(255, 255, 0);
