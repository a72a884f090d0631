#pragma once
// The options dialog's logic (Options > Environment): what it shows of the user's settings, the hint
// duration's track positions and their hint texts, the colour style that follows the controls while the
// dialog is open and is undone by Cancel, and storing every other setting on OK.

#include <array>
#include <string>

#include "framework/settings.h"

// Texts of the language items; item i is language i + 1 (English, French, Arabic, Spanish, Russian,
// Portuguese, Chinese).
const std::array<int, GB_NumLanguages>& OptionsLanguageTexts();
// True when the dictionary of language 1..7 lies in the program folder. A language without one would leave
// every text of the program empty, the way back to the options included, so it is not offered.
bool OptionsLanguageAvailable(int Language);
// Texts of the colour-style items; item i is style i.
const std::array<int, 6>& OptionsColorTexts();

// The hint duration that means "never hide", and the track position that shows it.
constexpr int GB_HintNeverHide = 255;
constexpr int GB_HintTrackMax = 10;
// Track position of a hint duration: "never hide" at the right end, any other duration clamped to 0..10.
// The settings keep the duration in a signed byte, where 255 reads -1: both show as never.
int HintTrackPosition(int Duration);
// Duration of a track position: the right end is 255 (never hide), any other position is its seconds.
int HintDurationFromTrack(int Position);
// The hint shown while the track is dragged: text 2430 at the right end, else the seconds followed by
// text 2434 (one) or 2431 (several).
std::string HintTrackHint(int Position);

class TOptionsState {
public:
  // Reads the settings.
  TOptionsState();

  int LanguageItem = 0;  // 0..6
  bool Reproject = false;
  bool SampleFiles = true;
  bool ZuRNEditMode = true;
  std::string Font;
  int ColorItem = 0;
  bool ThreeD = true;
  int HintPosition = 0;  // 0..10
  bool Startup = true;

  // The colour style when the dialog opened.
  const TGB_ColorStyle& InitColorRec() const { return initColorRec_; }
  // Stores ColorItem and ThreeD as the colour style and applies it at once (every change of either).
  void ApplyColorStyle();
  // Cancel: back to the colour style the dialog opened with, stored and applied. Nothing else changes.
  void Cancel();
  // OK: stores language, font, reprojection, sample and child-survival options, hint duration and start
  // page. The colour style is stored already.
  void Ok();

private:
  TGB_ColorStyle initColorRec_;
};
