#pragma once
// The PMTCT sheets' and editors' tests: the AIDS-impact module's test folder (numbered dictionary, scripted
// presenter, the real module table) with projection "A" over 2000..2020 holding demography, AIDS-impact
// and PMTCT data, and a clipboard in memory.

#include "framework/language.h"
#include "grid/grid_services.h"
#include "modules/aidsimpact/handler/tests/zr_module_fixture.h"
#include "modules/aidsimpact/pmtct/data/mt_data.h"
#include "testsupport/test_env.h"

namespace mtsheettest {

using qmmoduletest::T;

class MTSheetsTest : public zrmoduletest::ZRModuleTest {
protected:
  void SetUp() override {
    ZRModuleTest::SetUp();
    // The PMTCT editors' own messages are numbered beyond the default dictionary's texts.
    LoadStrFile(testsupport::WriteNumberedDictionary(ProgramDir()));
    ASSERT_EQ(NewProjection("A", 2000, 2020, {GB_ModAIDSImpact, GB_ModPMTCT}), 1);
    ASSERT_TRUE(MTDataExists(1));
  }
  void ExpectRange(GB_TADVGrid& s, int r, int c) {
    presenter_->Expect(s.RangeMessage(r, c), GB_ButtonFirst, false, T(4987));
  }
  GB_TScopedClipboard clipboard_;
};

}  // namespace mtsheettest
