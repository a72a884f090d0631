// The module handler, code by code on a stand-in demography, and the module in the program: opened with a
// projection, handed the demography's calculation, saved and opened again.

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "framework/calc_log.h"
#include "framework/projection_file.h"
#include "framework/router.h"
#include "modules/demography/module/qm_calc.h"
#include "modules/demography/module/tests/qm_module_fixture.h"
#include "modules/hivvaccine/data/hv_accessors.h"
#include "modules/hivvaccine/data/hv_slots.h"
#include "modules/hivvaccine/data/tests/hv_test_fixture.h"
#include "modules/hivvaccine/engine/hv_calc.h"
#include "modules/hivvaccine/engine/tests/hv_stub_demography.h"
#include "modules/hivvaccine/file/hv_file.h"
#include "modules/hivvaccine/module/hv_module.h"
#include "platform/core/errors.h"

namespace hvtest {
namespace {

class HVHandlerTest : public HVTest {
protected:
  void SetUp() override {
    HVTest::SetUp();
    ResetStub();
    InstallStub();
    for (int p = 1; p <= 10; ++p) Stub().Fill(p);
    SetGBFirstYear(2000);
    SetGBFinalYear(2020);
    Send(mcInit, 0);
  }
  void TearDown() override {
    Send(mcFinalize, 0);
    SetHVModuleUIHooks({});
    SetHVDemographyLinks(HVRealDemography());
    HVTest::TearDown();
  }
  int Send(int code, int p, void* data = nullptr) {
    GB_TModuleMsg msg;
    msg.ModID = GB_ModHIVVaccine;
    msg.Code = static_cast<uint8_t>(code);
    msg.Proj = static_cast<uint8_t>(p);
    msg.Data = data;
    msg.Result = 99;
    HVModuleHandler(msg);
    return msg.Result;
  }
  int SendFile(int code, int p, std::string name) { return Send(code, p, &name); }
};

TEST_F(HVHandlerTest, NewDataTakesTheSharedYearsOfASingleYearDemography) {
  EXPECT_EQ(SendFile(mcNewData, 1, Doc("a.HV")), 0);
  EXPECT_EQ(GetHVFirstYear(1), 2000);
  EXPECT_EQ(GetHVFinalIndex(1), 21);
  EXPECT_EQ(HVData(1).FileName, Doc("a.HV"));

  Stub().singleYear[2] = false;
  presenter_->Expect(T(580), GB_ButtonFirst, false, T(1360));
  EXPECT_EQ(SendFile(mcNewData, 2, Doc("b.HV")), 1);
  EXPECT_FALSE(HVDataPresent(2));
  presenter_->Expect(T(580), GB_ButtonFirst, false, T(1360));
  EXPECT_EQ(SendFile(mcReadFile, 2, Doc("no file")), 1);  // refused before the file is looked at
  EXPECT_FALSE(HVDataPresent(2));
}

TEST_F(HVHandlerTest, WritingAndReadingAFile) {
  ASSERT_EQ(SendFile(mcNewData, 1, ""), 0);
  SetHVDataChanged(1, true);
  SetHVCost(1, 3, 12.5f);
  EXPECT_EQ(SendFile(mcWriteFile, 1, Doc("a.HV")), 0);
  EXPECT_FALSE(GetHVDataChanged(1));
  EXPECT_EQ(HVData(1).FileName, Doc("a.HV"));

  EXPECT_EQ(SendFile(mcReadFile, 2, Doc("a.HV")), 0);
  EXPECT_EQ(GetHVCost(2, 3), 12.5f);

  // A refused file leaves the slot empty.
  const std::string bad = folders_->Root().WriteFile("docs/bad.HV", "Not an HIV vaccine file\r\n");
  presenter_->Expect(T(954) + " " + bad, GB_ButtonFirst, false, T(1360));
  EXPECT_EQ(SendFile(mcReadFile, 3, bad), 1);
  EXPECT_FALSE(HVDataPresent(3));
  // So does a file that cannot be read at all, as every module's missing file does: the projection opens
  // without the module.
  presenter_->Expect(T(954) + " " + Doc("missing.HV"), GB_ButtonFirst, false, T(1360));
  EXPECT_EQ(SendFile(mcReadFile, 3, Doc("missing.HV")), 1);
  EXPECT_FALSE(HVDataPresent(3));

  // A failed write is answered 1 after its message and leaves the data changed and their file name.
  SetHVDataChanged(1, true);
  presenter_->Expect(T(1381) + " " + Doc("no folder/a.HV"), GB_ButtonFirst, false, T(1360));
  EXPECT_EQ(SendFile(mcWriteFile, 1, Doc("no folder/a.HV")), 1);
  EXPECT_TRUE(GetHVDataChanged(1));
  EXPECT_EQ(HVData(1).FileName, Doc("a.HV"));
}

TEST_F(HVHandlerTest, ClosingMovesTheLaterProjectionsDown) {
  for (int p = 1; p <= 3; ++p) ASSERT_EQ(SendFile(mcNewData, p, "p" + std::to_string(p)), 0);
  EXPECT_EQ(Send(mcCloseData, 2), 0);
  EXPECT_EQ(HVCountProjections(), 2);
  EXPECT_EQ(HVData(2).FileName, "p3");
}

TEST_F(HVHandlerTest, ValidityFollowsTheFinalYearAndTheModulesItDependsOn) {
  ASSERT_EQ(SendFile(mcNewData, 1, ""), 0);
  SetHVProjectionValid(1, true);
  SetGBFinalYear(2030);
  EXPECT_EQ(Send(mcFinalYearChanged, 1), 0);
  EXPECT_EQ(GetHVFinalIndex(1), 31);
  EXPECT_FALSE(GetHVProjectionValid(1));

  const struct {
    uint8_t id;
    bool clears;
  } cases[] = {{0, true}, {1, true}, {3, true}, {13, true}, {4, false}, {15, false}, {8, false}};
  for (auto c : cases) {
    SetHVProjectionValid(1, true);
    uint8_t id = c.id;
    EXPECT_EQ(Send(mcModuleChanged, 1, &id), 0);
    EXPECT_EQ(GetHVProjectionValid(1), !c.clears) << int{c.id};
  }
}

TEST_F(HVHandlerTest, ChangedDataAndDependencies) {
  ASSERT_EQ(SendFile(mcNewData, 1, ""), 0);
  uint8_t changed = 0;
  EXPECT_EQ(Send(mcQueryChanged, 1, &changed), 0);
  EXPECT_EQ(changed, 0);
  SetHVDataChanged(1, true);
  EXPECT_EQ(Send(mcQueryChanged, 1, &changed), 0);
  EXPECT_EQ(changed, 1);

  GB_TModSet deps;
  EXPECT_EQ(Send(mcQueryDependencies, 1, &deps), 0);
  EXPECT_TRUE(deps.Empty());
  EXPECT_EQ(Send(5, 1), 0);
}

class FakeMenu : public HV_IDisplayMenu {
public:
  explicit FakeMenu(int* renamed) : renamed_(renamed) {}
  void SetMenuNames() override { ++*renamed_; }

private:
  int* renamed_;
};

TEST_F(HVHandlerTest, EditorAndDisplayMenuAreReachedThroughHooks) {
  EXPECT_EQ(Send(mcEdit, 1), 0);  // no editor installed: nothing happens
  std::vector<int> edited;
  int renamed = 0;
  void* item = nullptr;
  HV_TModuleUIHooks hooks;
  hooks.ShowEditor = [&](int p) { edited.push_back(p); };
  hooks.CreateDisplayMenu = [&](void* displayItem) -> std::unique_ptr<HV_IDisplayMenu> {
    item = displayItem;
    return std::make_unique<FakeMenu>(&renamed);
  };
  SetHVModuleUIHooks(hooks);
  EXPECT_EQ(Send(mcEdit, 2), 0);
  EXPECT_EQ(edited, (std::vector<int>{2}));
  int display = 0;
  GB_TMenuItemPair pair{nullptr, &display};
  EXPECT_EQ(Send(mcCreateDisplayMenu, 0, &pair), 0);
  EXPECT_EQ(item, &display);
  EXPECT_TRUE(HVDisplayMenuExists());
  EXPECT_EQ(Send(mcLanguageChanged, 0), 0);
  EXPECT_EQ(renamed, 1);
  EXPECT_EQ(Send(mcFinalize, 0), 0);
  EXPECT_FALSE(HVDisplayMenuExists());
}

// ---- In the program, with the demography ---------------------------------------------------------------

class HVInProgramTest : public qmmoduletest::QMModuleTest {};

TEST_F(HVInProgramTest, TheDemographyHandsItsCalculationToTheModel) {
  ASSERT_EQ(NewProjection("P1", 2000, 2030, {GB_ModHIVVaccine}), 1);
  FillInputs(1);
  ASSERT_TRUE(HVDataPresent(1));
  FillTypicalInputs(1);
  SetQMEPPPrevAdj(1, true);

  EXPECT_TRUE(QMCalcDriver(false, 0));
  EXPECT_TRUE(GetQMProjectionValid(1));
  EXPECT_TRUE(GetHVProjectionValid(1));
  EXPECT_FALSE(GetQMEPPPrevAdj(1));
  EXPECT_FALSE(GetGBModuleCalcSet().Contains(GB_ModHIVVaccine));
  EXPECT_GT(GetHVPopulations(1, 0, 31), 0);
  EXPECT_GT(GetHVIncidence(1, 10), 0);
  for (int y = 1; y <= 31; ++y)
    EXPECT_DOUBLE_EQ(GetQMIncidenceInput(1, y), static_cast<double>(GetHVIncidence(1, y)) * 100) << y;
  // The model's adults are the demography's 15 to 49 year-olds of the first year.
  double adults = 0;
  for (int g = 4; g <= 10; ++g) adults += GetQMPop(1, 1, 0, 0, g);
  EXPECT_TRUE(testsupport::Near(GetHVPopulations(1, 0, 1), adults, 1e-5));

  // Valid now: nothing more is calculated.
  SetHVTotalNewInfection(1, 5, -1);
  EXPECT_TRUE(QMCalcDriver(false, 0));
  EXPECT_EQ(GetHVTotalNewInfection(1, 5), -1);

  // A model run that fails on the demography's hand-over is written to the calculation log, not shown: the
  // demography does not wait for it, its displays open on the demography calculated without the model,
  // and the model is not asked again until a change. Forced (as the child-survival export asks), the run is
  // tried again, still without a word.
  SetHVBehavior(1, 3, 2, 0);
  SetHVProjectionValid(1, false);
  EXPECT_TRUE(QMCalcDriver(false, 0));
  EXPECT_TRUE(GetQMProjectionValid(1));
  EXPECT_FALSE(GetHVProjectionValid(1));
  EXPECT_TRUE(QMCalcDriver(false, 0));
  EXPECT_TRUE(QMCalcDriver(true, 0));
  const std::string log = testsupport::ReadFileBytes(GetGBCalcLogFName());
  EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 2) << log;
  EXPECT_NE(log.find(GetModuleName(GB_ModHIVVaccine)), std::string::npos) << log;

  // The module's own display asks for it: the failure is said once, naming the module.
  presenter_->Expect(GBCalcFailureText(GB_ModHIVVaccine, T(955)), GB_ButtonFirst, false, T(1360));
  EXPECT_FALSE(HVCalcDriver(false, 0));
  EXPECT_FALSE(GetGBModuleCalcSet().Contains(GB_ModHIVVaccine));
}

// A value that is not finite in an input series, a single input or a result.
TEST_F(HVInProgramTest, ASaveMeetingAValueThatIsNotFiniteKeepsTheFileSavedBefore) {
  ASSERT_EQ(NewProjection("P1", 2000, 2030, {GB_ModHIVVaccine}), 1);
  ExpectNonFiniteSavesRefused(GB_ModHIVVaccine, 1,
                              {[](double v) { SetHVCost(1, 3, static_cast<float>(v)); },
                               [](double v) { SetHVMonthsInPrimaryStage(1, v); },
                               [](double v) { SetHVTotalNewInfection(1, 20, static_cast<float>(v)); }},
                              [] { SetHVDataChanged(1, true); });
}

TEST_F(HVInProgramTest, AProjectionIsSavedAndOpenedAgain) {
  ASSERT_EQ(NewProjection("P1", 2000, 2030, {GB_ModHIVVaccine}), 1);
  FillInputs(1);
  FillTypicalInputs(1);
  SetHVDataChanged(1, true);
  ASSERT_TRUE(QMCalcDriver(true, 0));
  const float infections = GetHVTotalNewInfection(1, 20);
  ASSERT_TRUE(SaveProjection(1));
  EXPECT_FALSE(GetHVDataChanged(1));
  const std::string saved = testsupport::ReadFileBytes(Doc("P1.HV"));
  ASSERT_FALSE(saved.empty());
  CloseAllProjections();
  EXPECT_FALSE(HVDataPresent(1));

  ASSERT_TRUE(ReadProjectionFile(Doc("P1.PJN")));
  ASSERT_TRUE(HVDataPresent(1));
  EXPECT_TRUE(GetHVProjectionValid(1));
  EXPECT_TRUE(testsupport::Near(GetHVTotalNewInfection(1, 20), infections, 1e-5));
  ASSERT_TRUE(SaveProjection(1));
  EXPECT_EQ(testsupport::ReadFileBytes(Doc("P1.HV")), saved);
}

// A failed model run leaves no value that is not finite behind, so the projection, results not calculated,
// can still be saved.
TEST_F(HVInProgramTest, AFailedCalculationLeavesNothingThatCannotBeSaved) {
  ASSERT_EQ(NewProjection("P1", 2000, 2030, {GB_ModHIVVaccine}), 1);
  FillInputs(1);
  FillTypicalInputs(1);
  SetHVBehavior(1, 3, 2, 0);
  ExpectFailedCalculationClearsNonFinite(
      GB_ModHIVVaccine, 1,
      {{[](double v) { SetHVCost(1, 3, static_cast<float>(v)); }, [] { return double(HVData(1).Cost[3]); }},
       {[](double v) { HVData(1).PrePEff = v; }, [] { return HVData(1).PrePEff; }},
       {[](double v) { SetHVTotalNewInfection(1, 20, static_cast<float>(v)); },
        [] { return double(HVData(1).TotalNewInfection[20]); }}},
      [this] {
        presenter_->Expect(GBCalcFailureText(GB_ModHIVVaccine, T(955)), GB_ButtonFirst, false, T(1360));
        return HVCalcDriver(true, 0);
      },
      [] { return GetHVProjectionValid(1); });
}

}  // namespace
}  // namespace hvtest
