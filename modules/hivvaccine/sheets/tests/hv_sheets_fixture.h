#pragma once
// The HIV-vaccine sheets' and editors' tests: the demography module's test folder (numbered dictionary that
// reaches the editors' own texts, scripted presenter, the real module table) with projection "A" over
// 2000..2030 holding the demography and the HIV vaccine, sheets made on grids of the fixture, and a clipboard
// in memory.

#include <memory>
#include <string>
#include <vector>

#include "framework/language.h"
#include "grid/grid_data.h"
#include "grid/grid_services.h"
#include "grid/sheet_form.h"
#include "modules/demography/module/tests/qm_module_fixture.h"
#include "modules/hivvaccine/data/hv_accessors.h"
#include "modules/hivvaccine/sheets/hv_editors.h"
#include "testsupport/test_env.h"

namespace hvsheettest {

using qmmoduletest::T;

class HVSheetsTest : public qmmoduletest::QMModuleTest {
protected:
  void SetUp() override {
    QMModuleTest::SetUp();
    ASSERT_EQ(NewProjection("A", 2000, 2030, {GB_ModHIVVaccine}), 1);
    SetHVOstrelCurYearIdx(1, 11);
  }

  // A new sheet of class S on a grid of the fixture, set up and filled from projection p.
  template <class S>
  std::unique_ptr<S> Make(int p = 1) {
    auto sheet = std::make_unique<S>();
    grids_.push_back(std::make_unique<GridData>());
    sheet->Create(*grids_.back(), p, "Title", &form_);
    return sheet;
  }

  // The range message of cell (r, c) is expected, answered with OK.
  void ExpectRange(GB_TADVGrid& s, int r, int c) {
    presenter_->Expect(s.RangeMessage(r, c), GB_ButtonFirst, false, T(4987));
  }
  // Message `text` under `caption`, answered with its first button (OK, or Yes).
  void ExpectMessage(int text, int caption = 1568, int answer = GB_ButtonFirst) {
    presenter_->Expect(T(text), answer, false, T(caption));
  }
  // Types `text` into cell (r, c) as the user does; false when the cell refused it.
  static bool Type(GB_TADVGrid& s, int r, int c, const std::string& text) {
    return s.Sheet->CommitEdit(r, c, text);
  }

  GB_TSimpleSheetForm form_{"Editor"};
  std::vector<std::unique_ptr<GridData>> grids_;
  GB_TScopedClipboard clipboard_;
};

}  // namespace hvsheettest
