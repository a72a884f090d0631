/*
 * Backs an options dialog with a state object: the constructor copies the settings into plain
 * fields, the controls edit those fields, and Ok writes them back. The colour style takes another
 * path. ApplyColorStyle stores it while the dialog is still open, so Ok skips it and Cancel
 * restores the copy taken at construction.
 */
#include "shell/core/options.h"

#include <algorithm>

#include "framework/language.h"
#include "framework/text_routines.h"
#include "platform/core/paths.h"

const std::array<int, GB_NumLanguages>& OptionsLanguageTexts() {
  static const std::array<int, GB_NumLanguages> texts = {1478, 1479, 1481, 1480, 1482, 1483, 1484};
  return texts;
}

bool OptionsLanguageAvailable(int Language) {
  // The range test comes first, so no file name is asked for a language outside the table.
  if (Language < 1 || Language > GB_NumLanguages) return false;
  return plat::FileExists(plat::ResolvePath(GetGBLanguageFName(Language), GetAppPath()));
}

const std::array<int, 6>& OptionsColorTexts() {
  static const std::array<int, 6> texts = {1637, 1638, 1640, 1639, 1642, 1644};
  return texts;
}

int HintTrackPosition(int Duration) {
  // -1 must be caught before the clamp, which would turn it into 0, the opposite end of the track.
  if (Duration == GB_HintNeverHide || Duration == -1) return GB_HintTrackMax;
  return std::clamp(Duration, 0, GB_HintTrackMax);
}

int HintDurationFromTrack(int Position) {
  return Position >= GB_HintTrackMax ? GB_HintNeverHide : std::max(Position, 0);
}

std::string HintTrackHint(int Position) {
  if (Position >= GB_HintTrackMax) return GetStr(2430);
  return std::to_string(Position) + " " + GetStr(Position == 1 ? 2434 : 2431);
}

TOptionsState::TOptionsState() {
  // Items count from 0 and languages from 1: language 4 is item 3, and Ok adds the 1 back.
  LanguageItem = GetGBLanguage() - 1;
  Reproject = GetGBReproject();
  SampleFiles = GetGBShowSampFilesDialog();
  ZuRNEditMode = GetGBShowZuRNEditModeDialog();
  Font = GetGBFont();
  HintPosition = HintTrackPosition(GetGBHintDuration());
  Startup = GetGBShowStartUP() != 0;
  initColorRec_ = GetGBColorStyle();
  ColorItem = initColorRec_.Style;
  ThreeD = initColorRec_.ThreeD;
}

void TOptionsState::ApplyColorStyle() {
  TGB_ColorStyle style;
  style.Style = static_cast<uint8_t>(ColorItem);
  style.ThreeD = ThreeD;
  SetGBColorStyle(style);
  SetGBAppStyle(style.Style, style.ThreeD);
}

void TOptionsState::Cancel() {
  // Both fields go back first, because ApplyColorStyle reads them.
  ColorItem = initColorRec_.Style;
  ThreeD = initColorRec_.ThreeD;
  ApplyColorStyle();
}

void TOptionsState::Ok() {
  SetGBLanguage(LanguageItem + 1);
  SetGBFont(CutChars(Font, 255));
  SetGBReproject(Reproject);
  SetGBShowSampFilesDialog(SampleFiles);
  SetGBShowZuRNEditModeDialog(ZuRNEditMode);
  // The settings hold the duration in a signed byte: "never hide" (255) is stored as -1 there.
  const int duration = HintDurationFromTrack(HintPosition);
  SetGBHintDuration(duration == GB_HintNeverHide ? -1 : duration);
  SetGBShowStartUP(Startup ? 1 : 0);
}
