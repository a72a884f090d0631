#pragma once
// Hand-filled family-planning projections for the display logic, without a calculation: slots 1..n with
// titles "First", "Second", ... and files ONE.PJN, TWO.PJN, P3.PJN ...; methods 1 (condom), 2 (female
// sterilisation), 4 (IUD) and 7 (pill) from two sources, "Public" and "Private". Results of year index y,
// age group a (0 all ages), method m and source s in projection p: users 1000 p + 100 m + 10 s + y
// (+ a for a group), acceptors a tenth of that. Texts come from the numbered dictionary (text n reads
// "#n"); a scripted presenter fails the test on any message it was not told to expect.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "framework/language.h"
#include "framework/presenters.h"
#include "framework/settings.h"
#include "modules/familyplanning/data/vk_accessors.h"
#include "modules/familyplanning/data/vk_definitions.h"
#include "modules/familyplanning/data/vk_slots.h"
#include "testsupport/test_env.h"

namespace vkdisplaytest {

inline std::string T(int n) {
  return "#" + std::to_string(n);
}

struct TProjectionOptions {
  int AgeGroupOption = 1;  // 2: by age group
  int Goal = 1;
  int NeedOption = 1;  // needs are distinguished under goals 1 and 3
};

class VKDisplayTest : public ::testing::Test {
protected:
  void SetUp() override {
    LoadStrFile(testsupport::WriteNumberedDictionary(folders_.ProgramDir()));
    vars_ = std::make_unique<GB_TScopedVariables>();
    presenter_ = std::make_unique<GB_TScriptedPresenter>([](const std::string& s) { ADD_FAILURE() << s; });
    scoped_ = std::make_unique<GB_TScopedPresenter>(*presenter_);
    InitVKDataSlots();
    InitVKDefinitions();
    Open(1, 2000, 2027);
  }
  void TearDown() override {
    scoped_.reset();
    presenter_.reset();
    FreeAllVKData();
    vars_.reset();
    FreeStrFile();
  }

  // Opens n projections of the years in slots 1..n (the earlier ones closed).
  void Open(int n, int first, int final, const TProjectionOptions& o = {}) {
    FreeAllVKData();
    SetGBFinalProj(n);
    for (int p = 1; p <= n; ++p) {
      ASSERT_TRUE(CreateVKData(p, first, final, ""));
      const std::string base = p == 1 ? "ONE" : p == 2 ? "TWO" : "P" + std::to_string(p);
      const char* titles[] = {"", "First", "Second"};
      SetGBPrjFile(p, {"/projections/" + base + ".PJN", p <= 2 ? titles[p] : base});
      TVKData& d = VKData(p);
      d.AgeGroupOption = static_cast<uint8_t>(o.AgeGroupOption);
      d.Goal = static_cast<uint8_t>(o.Goal);
      d.NeedOption = static_cast<uint8_t>(o.NeedOption);
      for (int m : {1, 2, 4, 7}) d.Methods[m] = 1;
      d.num_of_sources = 2;
      d.Sources[1] = "Public";
      d.Sources[2] = "Private";
      for (int y = 1; y <= d.FinalIndex; ++y)
        for (int a = 0; a <= 7; ++a)
          for (int m : {1, 2, 4, 7})
            for (int s = 1; s <= 2; ++s) {
              const float users = 1000.0f * p + 100.0f * m + 10.0f * s + y + a;
              d.Users(a, m, s, y) = users;
              d.Acceptors(a, m, s, y) = users / 10;
            }
    }
  }

  static VK_TChartOptions Saved() {
    VK_TChartOptions o;
    GetVKChartOptions(o);
    return o;
  }

  testsupport::ScopedProgramFolders folders_;
  std::unique_ptr<GB_TScopedVariables> vars_;
  std::unique_ptr<GB_TScriptedPresenter> presenter_;
  std::unique_ptr<GB_TScopedPresenter> scoped_;
};

}  // namespace vkdisplaytest
