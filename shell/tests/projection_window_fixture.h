#pragma once
// Test support for the planner's paths through the real main window: the build's program folder with
// fresh settings (no start page, no sample question), a projection of a country from the shipped tables
// made, calculated and saved before the window starts, and the items of a Display submenu found by the
// display id they carry.

#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <functional>
#include <initializer_list>
#include <string>

#include "framework/language.h"
#include "framework/projection_file.h"
#include "framework/router.h"
#include "framework/settings.h"
#include "modules/module_table.h"
#include "shell/splash_form.h"
#include "testsupport/test_env.h"
#include "ui/tests/test_application.h"

class ProjectionWindowTest : public ::testing::Test {
protected:
  ProjectionWindowTest() {
    TestApplication();
    TSplashForm::Milliseconds() = 20;
    folders.Root().WriteFile("settings/HALVORIN.INI",
                             "[GB_SETTINGS]\r\nStartupScreen=0\r\nSampFilesDialogFlag=0\r\n");
  }
  ~ProjectionWindowTest() override { ClearModuleHandlers(); }

  // A projection "<base> title" of Nigeria from the shipped tables, 2020 to 2050, with the demography and
  // the modules `others`, calculated by `calculate` and saved; its projection file.
  std::string MakeCalculatedProjection(const std::string& base, std::initializer_list<int> others,
                                       const std::function<bool()>& calculate) {
    const std::string pjn = dir.Str() + base + ".PJN";
    GB_TScopedVariables vars;
    LoadStrFile(GetAppPath() + "ENGLISH.DCT");
    InstallModuleTable();
    EXPECT_TRUE(InitAllModules());
    SetGBFirstYear(2020);
    SetGBFinalYear(2050);
    SetGBTarnquilData(GB_TTarnquilData{566, 2, 2, true});
    GB_TModFileList modules;
    modules[GB_ModDemography] = {dir.Str() + base + ".QM", true};
    for (int m : others) modules[m] = {dir.Str() + base + GetModuleFileExt(m), true};
    bool failed = true;
    BuildProjection(modules, base + " title", pjn, failed, 0);
    EXPECT_FALSE(failed);
    EXPECT_TRUE(calculate());
    EXPECT_TRUE(SaveProjection(1));
    CloseAllProjections();
    FinalizeAllModules();
    ClearModuleHandlers();
    FreeStrFile();
    return pjn;
  }

  // The item of a Display submenu that opens display id, found by the id it carries, in the groups after
  // the first `skipGroups`.
  static QAction* DisplayItem(QMenu* menu, int id, int skipGroups = 0) {
    int group = 0;
    for (QAction* a : menu->actions())
      if (QMenu* sub = a->menu(); sub && ++group > skipGroups)
        for (QAction* item : sub->actions())
          if (!item->isSeparator() && item->data().toInt() == id) return item;
    return nullptr;
  }

  // The build's program folder: dictionary, demography tables and the country tables.
  testsupport::ScopedProgramFolders folders{testsupport::ShippedProgramFolder()};
  testsupport::TempDir dir;
};
