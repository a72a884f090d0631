/*
 * Exercises the options dialog's logic without widgets. A TOptionsState takes its fields from the
 * stored settings when constructed, the test changes them as the controls would, and Ok writes
 * them back. Colour style is the exception: ApplyColorStyle takes effect at once and Cancel has to
 * undo it. A recording look, registered for the length of each test, shows what the application
 * was told about styles and hint pauses.
 */
#include "shell/core/options.h"

#include <gtest/gtest.h>

#include "framework/tests/module_fakes.h"

namespace {

// The look is registered by address, so the destructor withdraws it before the member itself is
// destroyed.
class OptionsTest : public fakes::FrameworkTest {
protected:
  OptionsTest() { SetGBApplicationLook(&look); }
  ~OptionsTest() override { SetGBApplicationLook(nullptr); }
  GB_TRecordingLook look;
};

TEST_F(OptionsTest, LanguageItemsFollowTheDialogsOrder) {
  EXPECT_EQ(OptionsLanguageTexts(), (std::array<int, 7>{1478, 1479, 1481, 1480, 1482, 1483, 1484}));
  EXPECT_EQ(OptionsColorTexts(), (std::array<int, 6>{1637, 1638, 1640, 1639, 1642, 1644}));
  // Item i is language i + 1, both ways: the third item (text 1481) is language 3.
  for (int item = 0; item < 7; ++item) {
    TOptionsState state;
    state.LanguageItem = item;
    state.Ok();
    EXPECT_EQ(GetGBLanguage(), item + 1);
    EXPECT_EQ(GetGBLanguageFName(item + 1), GetGBLanguageFName(GetGBLanguage()));
    // A newly built state reads the stored language, which proves the way back from language to
    // item.
    EXPECT_EQ(TOptionsState().LanguageItem, item);
  }
  EXPECT_EQ(GetGBLanguageFName(3), "ARABIC.DCT");
}

TEST_F(OptionsTest, OnlyLanguagesWhoseDictionaryIsInstalledAreOffered) {
  EXPECT_TRUE(OptionsLanguageAvailable(1));
  // Language 1 needs no dictionary file, while the others stay unavailable until theirs is in the
  // program folder. Numbers outside 1 to 7 are refused.
  for (int n = 2; n <= 7; ++n) EXPECT_FALSE(OptionsLanguageAvailable(n)) << n;
  folders.Root().WriteFile("program/french.dct", "x");
  EXPECT_TRUE(OptionsLanguageAvailable(2));
  EXPECT_FALSE(OptionsLanguageAvailable(0));
  EXPECT_FALSE(OptionsLanguageAvailable(8));
}

TEST_F(OptionsTest, HintTrackRightEndIsNeverHide) {
  struct Case {
    int duration, position;
  };
  // Durations 0 to 9 are their own positions. Anything longer, such as 30, and both 255 and -1
  // land on 10, which converts back to 255, so a stored 30 does not survive the round trip.
  for (const Case c :
       {Case{255, 10}, Case{-1, 10}, Case{0, 0}, Case{1, 1}, Case{5, 5}, Case{9, 9}, Case{30, 10}})
    EXPECT_EQ(HintTrackPosition(c.duration), c.position) << c.duration;
  EXPECT_EQ(HintDurationFromTrack(10), 255);
  EXPECT_EQ(HintDurationFromTrack(0), 0);
  EXPECT_EQ(HintDurationFromTrack(7), 7);
  EXPECT_EQ(HintTrackHint(10), T(2430));
  // Only 1 takes the text 2434; 0 and 4 share 2431.
  EXPECT_EQ(HintTrackHint(1), "1 " + T(2434));
  EXPECT_EQ(HintTrackHint(0), "0 " + T(2431));
  EXPECT_EQ(HintTrackHint(4), "4 " + T(2431));

  // Stored on OK: the right end never hides hints, 0 hides them at once.
  TOptionsState state;
  state.HintPosition = 10;
  state.Ok();
  // "Never hide" is 255 as a setting but reaches the look as a pause of -1.
  EXPECT_EQ(look.hintPauses.back(), -1);
  EXPECT_EQ(TOptionsState().HintPosition, 10);
  state.HintPosition = 0;
  state.Ok();
  EXPECT_EQ(GetGBHintDuration(), 0);
  EXPECT_EQ(look.hintPauses.back(), 0);
}

TEST_F(OptionsTest, OkStoresEverySettingShown) {
  TOptionsState state;
  EXPECT_EQ(state.Font, GetGBFont());
  EXPECT_TRUE(state.Startup);
  state.Reproject = true;
  state.SampleFiles = false;
  state.ZuRNEditMode = false;
  // Longer than the setting can hold: 300 characters are stored as the first 255.
  state.Font = std::string(300, 'F');
  state.Startup = false;
  state.Ok();
  EXPECT_TRUE(GetGBReproject());
  EXPECT_FALSE(GetGBShowSampFilesDialog());
  EXPECT_FALSE(GetGBShowZuRNEditModeDialog());
  EXPECT_EQ(GetGBFont(), std::string(255, 'F'));
  EXPECT_EQ(GetGBShowStartUP(), 0);
}

TEST_F(OptionsTest, ColourStyleFollowsTheControlsAndCancelRestoresIt) {
  SetGBColorStyle(TGB_ColorStyle{2, true});
  // Drops whatever setting the starting style recorded, so that later entries come from the
  // dialog.
  look.styles.clear();
  {
    TOptionsState state;
    EXPECT_EQ(state.ColorItem, 2);
    state.ColorItem = 5;
    state.ThreeD = false;
    state.ApplyColorStyle();
    EXPECT_EQ(GetGBColorStyle(), (TGB_ColorStyle{5, false}));
    EXPECT_EQ(look.styles.back(), GB_TAppStyle::WindowsXP);
    state.Cancel();
    // Cancel returns to the style in force when the state was built, including the 3D flag, and
    // tells the look again.
    EXPECT_EQ(GetGBColorStyle(), (TGB_ColorStyle{2, true}));
    EXPECT_EQ(look.styles.back(), GB_TAppStyle::Office2003Olive);
  }
  // Closed without a button: the style chosen stays, nothing else is stored.
  const int language = GetGBLanguage();
  // Neither Ok nor Cancel is called on this state, which stands for closing the window by other
  // means.
  TOptionsState state;
  state.ColorItem = 4;
  state.ApplyColorStyle();
  state.LanguageItem = 6;
  state.Reproject = !GetGBReproject();
  EXPECT_EQ(GetGBColorStyle().Style, 4);
  EXPECT_EQ(GetGBLanguage(), language);
}

}  // namespace
