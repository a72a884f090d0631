// The HIV vaccine switched on in a projection that holds an epidemic. The model hands its adult incidence to
// the demography, which is calculated again with it; a model whose behaviour nobody has entered yet (no
// partners, sex acts or force of infection among injecting drug users) finds no infections, and handing
// that over would wipe out the epidemic. Such a model leaves the demography's inputs and results exactly as
// they are without the module, and its displays say why it shows no infections; once behaviour is entered,
// the model's incidence becomes the demography's input.

#include <map>
#include <string>
#include <string_view>

#include "grid/chart_std.h"
#include "modules/aidsimpact/data/zr_data.h"
#include "modules/aidsimpact/engine/zr_calc.h"
#include "modules/childsurvival/handler/tests/cs_handler_fixture.h"
#include "modules/demography/engine/tests/country_inputs.h"
#include "modules/demography/module/qm_calc.h"
#include "modules/demography/module/tests/qm_data_snapshot.h"
#include "modules/hivvaccine/data/hv_accessors.h"
#include "modules/hivvaccine/data/hv_display_tables.h"
#include "modules/hivvaccine/data/hv_slots.h"
#include "modules/hivvaccine/displays/core/hv_display.h"
#include "modules/hivvaccine/engine/tests/hv_stub_demography.h"
#include "platform/core/sha256.h"

namespace {

using cshandlertest::T;

class HVEpidemicTest : public cshandlertest::CSHandlerTest {
protected:
  void SetUp() override {
    CSHandlerTest::SetUp();
    UseShippedTables();
    UseShippedQMFolder();
  }

  // A Kenya projection 2020-2040 from the country tables with AIDS impact and, when asked, the HIV vaccine
  // (its defaults), given an epidemic whose incidence rises to 2 %, with the prevalence adjustment on.
  // Calculated as an AIDS-impact display asks for it. The projection is alone and always named "Kenya", so
  // that the data and files of two of them can be compared.
  void OpenKenya(bool vaccine) {
    CloseAllProjections();
    ASSERT_EQ(vaccine
                  ? NewCountryProjection("Kenya", "Kenya", 2020, 2040, {GB_ModAIDSImpact, GB_ModHIVVaccine})
                  : NewCountryProjection("Kenya", "Kenya", 2020, 2040, {GB_ModAIDSImpact}),
              1);
    qmtestinputs::FillEpidemic(QMData(1), 15);
    SetQMEPPPrevAdj(1, true);
    SetQMDataChanged(1, true);
  }

  // Digests of every AIDS-impact series of projection 1.
  static std::map<std::string, std::string> ZRDigests() {
    std::map<std::string, std::string> digests;
    const TZrData& zr = ZRData(1);
#define ZR_DIGEST(F, def)        \
  digests[#F] = plat::Sha256Hex( \
      std::string_view(reinterpret_cast<const char*>(zr.F.Data()), zr.F.Size() * sizeof(*zr.F.Data())));
    ZR_YEAR_ARRAYS(ZR_DIGEST)
#undef ZR_DIGEST
    return digests;
  }

  // The note of HIV-vaccine display 1 (new infections of every projection) drawn with its defaults.
  static std::string DisplayNote() {
    GridData grid;
    GB_TADVGrid table;
    table.CreateTable(grid, 1, nullptr);
    GB_TChartControl chartControl;
    TStdchart chart{chartControl};
    SetHVDisplayOptions({});
    HV_TDisplayConfig config(1);
    EXPECT_TRUE(config.Accept());
    HV_TDisplay display(HV_TDisplayTarget{1}, chart, table);
    display.Draw(config);
    return display.Note();
  }
};

TEST_F(HVEpidemicTest, TheEpidemicSurvivesSwitchingOnAModelWithoutBehaviourInputs) {
  OpenKenya(false);
  ASSERT_TRUE(ZRCalcDriver(false, 0));
  const qmmoduletest::QMSnapshot without = qmmoduletest::TakeQMSnapshot(QMData(1));
  const auto zrWithout = ZRDigests();
  ASSERT_TRUE(SaveProjection(1));
  const std::string fileWithout = testsupport::ReadFileBytes(Doc("Kenya.QM"));
  EXPECT_GT(QMData(1).HIV(0, 21, 0), 1e6);  // the epidemic, by 2040

  OpenKenya(true);
  ASSERT_TRUE(ZRCalcDriver(false, 0));
  EXPECT_TRUE(GetHVProjectionValid(1));
  EXPECT_EQ(GetHVTotalNewInfection(1, 21), 0);
  // Inputs and results to the bit, the prevalence adjustment still on, and the same file saved.
  qmmoduletest::CompareQMSnapshots(
      qmmoduletest::TakeQMSnapshot(QMData(1)), without,
      [](const std::string& field) { return field == "DataChanged" ? -1.0 : 0.0; }, "with the HIV vaccine");
  EXPECT_TRUE(GetQMEPPPrevAdj(1));
  EXPECT_EQ(ZRDigests(), zrWithout);
  ASSERT_TRUE(SaveProjection(1));
  EXPECT_EQ(testsupport::ReadFileBytes(Doc("Kenya.QM")), fileWithout);
  // The model's own displays say why they show no infections, and that its HIV is its initial pulse.
  EXPECT_EQ(DisplayNote(), T(4978) + " Kenya. " + T(4979) + " " + T(5092));
}

TEST_F(HVEpidemicTest, WithBehaviourInputsTheModelsIncidenceBecomesTheDemographysInput) {
  OpenKenya(true);
  hvtest::FillTypicalInputs(1);
  ASSERT_TRUE(ZRCalcDriver(false, 0));
  EXPECT_TRUE(GetHVProjectionValid(1));
  EXPECT_GT(GetHVIncidence(1, 21), 0);
  for (int y = 1; y <= 21; ++y)
    EXPECT_DOUBLE_EQ(GetQMIncidenceInput(1, y), static_cast<double>(GetHVIncidence(1, y)) * 100) << y;
  EXPECT_FALSE(GetQMEPPPrevAdj(1));
  EXPECT_EQ(DisplayNote(), "");
}

}  // namespace
