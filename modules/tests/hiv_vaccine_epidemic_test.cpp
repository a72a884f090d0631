// The HIV vaccine switched on in a projection that holds an epidemic. The model hands its adult incidence to
// the demography, which is calculated again with it; a model whose behaviour nobody has entered yet (no
// partners, sex acts or force of infection among injecting drug users) finds no infections, and handing
// that over would wipe out the epidemic. Such a model leaves the demography's inputs and results exactly as
// they are without the module, and its displays say why it shows no infections; once behaviour is entered,
// the model's incidence becomes the demography's input.

#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "grid/chart_std.h"
#include "grid/grid_services.h"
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
#include "modules/hivvaccine/displays/core/hv_display_config.h"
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

// One year, one prevalence: the comparison with the observed prevalence (all adults of both sexes) shows in
// every year the total of the prevalence by risk group shown apart, and each group's prevalence there is the
// group's adults living with HIV among its adults, as the pages of adults and of adults living with HIV by
// risk group show them for the same year.
TEST_F(HVEpidemicTest, EveryPageShowsOnePrevalenceForAYear) {
  OpenKenya(true);
  hvtest::FillTypicalInputs(1);
  ASSERT_TRUE(ZRCalcDriver(false, 0));
  GridData grid;
  GB_TADVGrid table;
  table.CreateTable(grid, 1, nullptr);
  GB_TChartControl chartControl;
  TStdchart chart{chartControl};
  const auto draw = [&](int id, bool asTable) {
    SetHVDisplayOptions({});
    HV_TDisplayConfig config(id);
    if (asTable) {
      config.SelectChartType(5);
      for (int i = 0; i < config.List.Count(); ++i) config.SelectItem(i, true);
    } else {
      config.SelectSex(0);
      for (int i = 0; i < config.List.Count(); ++i) config.SelectItem(i, i == 0);
    }
    ASSERT_TRUE(config.Accept());
    HV_TDisplay display(HV_TDisplayTarget{id}, chart, table);
    display.Draw(config);
  };
  // A table shown apart by risk group: its cells by year (row heading) and group (column heading).
  using Cells = std::map<std::pair<std::string, std::string>, double>;
  const auto cells = [&](int id) {
    draw(id, true);
    Cells c;
    for (int r = 2; r < grid.RowCount(); ++r)
      for (int col = 1; col < grid.ColCount(); ++col)
        c[{grid.Cell(r, 0), grid.Cell(0, col)}] = table.GBReturnNumberRC(r, col);
    return c;
  };
  const Cells prevalence = cells(8), adults = cells(11), living = cells(12);
  draw(13, false);
  const ChartData& fit = chartControl.Data;
  ASSERT_EQ(fit.Points(), 20);
  for (int k = 0; k < fit.Points(); ++k) {
    SCOPED_TRACE(fit.PointLabel(k));
    EXPECT_NEAR(fit.Value(0, k), prevalence.at({fit.PointLabel(k), T(1526)}), 0.0006);
  }
  int compared = 0;
  for (const auto& [cell, value] : prevalence) {
    if (cell.second == T(1526) || adults.at(cell) < 10000) continue;
    SCOPED_TRACE(cell.first + " " + cell.second);
    EXPECT_NEAR(value, 100 * living.at(cell) / adults.at(cell), 0.002);
    ++compared;
  }
  EXPECT_GT(compared, 50);
  EXPECT_GT(prevalence.at({"2040", T(1526)}), 1);
}

}  // namespace
