#pragma once
// What the grid view tests stand on: the application made before any widget, a program folder with a
// numbered dictionary, the settings, a presenter that fails the test on any message not expected, a sheet
// form named `formName` and a view with its sheet of type TSheet. The test places the view and creates the
// sheet on it.

#include <gtest/gtest.h>

#include <string>

#include "framework/language.h"
#include "framework/presenters.h"
#include "framework/settings.h"
#include "grid/adv_grid.h"
#include "testsupport/test_env.h"
#include "ui/grid_view.h"
#include "ui/tests/test_application.h"

template <typename TSheet>
class GridViewFixture : public ::testing::Test {
protected:
  explicit GridViewFixture(const std::string& formName) : form{formName} {
    LoadStrFile(testsupport::WriteNumberedDictionary(folders.ProgramDir()));
  }
  ~GridViewFixture() override { FreeStrFile(); }

  struct AppFirst {
    AppFirst() { TestApplication(); }
  } app;  // before any widget
  testsupport::ScopedProgramFolders folders;
  GB_TScopedVariables vars;
  GB_TScriptedPresenter presenter{[](const std::string& s) { ADD_FAILURE() << s; }};
  GB_TScopedPresenter scoped{presenter};
  GB_TSimpleSheetForm form;
  plat::qt::GridView view;
  TSheet sheet;
};
