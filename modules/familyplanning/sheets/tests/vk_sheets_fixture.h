#pragma once
// What the tests of the family-planning sheets and editor models share: the engine's test set-up (the real
// module table, numbered dictionary, a scripted presenter that fails on any dialog not expected) with one
// projection "Alpha" 2000..2010 holding the model family-planning inputs (six methods, three sources, needs
// distinguished, ages by group, abortions derived), and helpers to type into sheets.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/language.h"
#include "framework/text_routines.h"
#include "grid/adv_grid.h"
#include "modules/familyplanning/engine/tests/vk_engine_fixture.h"

namespace vksheettest {

using vktest::T;

// Raw answers of the task dialog: the first and the second button (Yes and No of a question).
constexpr int kYes = 100;
constexpr int kNo = 101;

class VKSheetsTest : public vktest::VKEngineTest {
protected:
  void SetUp() override {
    VKEngineTest::SetUp();
    // The editors' own texts lie above the engine tests' dictionary.
    LoadStrFile(testsupport::WriteNumberedDictionary(ProgramDir()));
    SetGBNumberSeparators(".", ",");
    p = NewCountry("Alpha", {}, 2000, finalYear_);
  }

  TVKData& D() { return VKData(p); }

  void ExpectRange(GB_TADVGrid& s, int r, int c) {
    presenter_->Expect(s.RangeMessage(r, c), 100, false, T(4987));
  }
  void ExpectQuestion(const std::string& text, int answer, int caption) {
    presenter_->Expect(text, answer, false, T(caption));
  }
  void ExpectInfo(int text, int caption) { presenter_->Expect(T(text), 100, false, T(caption)); }

  // Types v into cell (r, c) as a user would (the sheet recalculates).
  static void Type(GB_TADVGrid& s, int r, int c, double v) {
    s.GBSetNumberRC(r, c, v);
    s.ReCalcGrid();
  }

  int p = 0;
  int finalYear_ = 2010;  // a fixture may shorten the projection before SetUp
};

}  // namespace vksheettest
