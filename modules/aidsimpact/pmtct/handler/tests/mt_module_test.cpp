// The PMTCT module handler through the router, and a projection with the demography (HIV part on), AIDS
// impact and PMTCT calculated, saved, reopened.

#include <vector>

#include "framework/calc_log.h"
#include "modules/aidsimpact/handler/tests/zr_module_fixture.h"
#include "modules/aidsimpact/pmtct/data/mt_data.h"
#include "modules/aidsimpact/pmtct/engine/mt_calc.h"
#include "modules/aidsimpact/pmtct/handler/mt_module.h"

namespace zrmoduletest {
namespace {

GB_TModuleMsg Message(int code, int p, void* data = nullptr) {
  return qmmoduletest::ModuleMsg(GB_ModPMTCT, code, p, data);
}

class MTModuleTest : public ZRModuleTest {
protected:
  void TearDown() override {
    SetMTModuleUIHooks({});
    ZRModuleTest::TearDown();
  }
};

TEST_F(MTModuleTest, ThePMTCTModuleDependsOnAIDSImpact) {
  GB_TModSet deps{2, 16};
  GB_TModuleMsg msg = Message(mcQueryDependencies, 0, &deps);
  SendModuleMessage(msg);
  EXPECT_EQ(msg.Result, 0);
  EXPECT_EQ(deps, GB_TModSet{GB_ModAIDSImpact});
  // A projection naming PMTCT gets AIDS-impact data too.
  ASSERT_EQ(NewProjection("A", 2000, 2030, {GB_ModPMTCT}), 1);
  EXPECT_TRUE(MTDataExists(1));
  EXPECT_TRUE(ZRDataExists(1));
}

TEST_F(MTModuleTest, AFiveYearProjectionCannotTakePMTCTData) {
  ASSERT_EQ(NewProjection("A", 1900, 2150, {}), 1);
  std::string name = Doc("A.MT");
  for (int code : {mcNewData, mcReadFile}) {
    presenter_->Expect(T(580), GB_ButtonFirst, false, T(1360));
    GB_TModuleMsg msg = Message(code, 1, &name);
    SendModuleMessage(msg);
    EXPECT_EQ(msg.Result, 1);
    EXPECT_FALSE(MTDataExists(1));
  }
}

TEST_F(MTModuleTest, CodesForChangesFinalYearAndFiles) {
  ASSERT_EQ(NewProjection("A", 2000, 2030, {GB_ModAIDSImpact, GB_ModPMTCT}), 1);
  for (int id : {0, 1, 3, 4, 8}) {
    SetMTProjectionValid(1, true);
    uint8_t changed = static_cast<uint8_t>(id);
    GB_TModuleMsg msg = Message(mcModuleChanged, 1, &changed);
    SendModuleMessage(msg);
    EXPECT_EQ(GetMTProjectionValid(1), !(id == 0 || id == 1 || id == 3)) << id;
  }
  uint8_t flag = 1;
  GB_TModuleMsg msg = Message(mcQueryChanged, 1, &flag);
  SendModuleMessage(msg);
  EXPECT_EQ(flag, 1);
  for (int code : {5, 6, 16}) {
    msg = Message(code, 1);
    SendModuleMessage(msg);
    EXPECT_EQ(msg.Result, 0) << code;
  }
  SetGBFinalYear(2020);
  msg = Message(mcFinalYearChanged, 1);
  SendModuleMessage(msg);
  EXPECT_EQ(GetMTFinalIndex(1), 21);

  // Written, then a file that cannot be read: refused with the file-invalid message, the slot freed.
  SetMTDataChanged(1, true);
  std::string name = Doc("A.MT");
  msg = Message(mcWriteFile, 1, &name);
  SendModuleMessage(msg);
  EXPECT_EQ(msg.Result, 0);
  EXPECT_FALSE(GetMTDataChanged(1));
  std::string text = testsupport::ReadFileBytes(name);
  text.replace(text.find("Type of Treatment\r\n1"), 20, "Type of Treatment\r\n0");
  testsupport::TempDir dir;
  std::string bad = dir.WriteFile("bad.MT", text);
  presenter_->Expect(T(1079) + " " + bad, GB_ButtonFirst, false, T(1360));
  msg = Message(mcReadFile, 1, &bad);
  SendModuleMessage(msg);
  EXPECT_EQ(msg.Result, 1);
  EXPECT_FALSE(MTDataExists(1));
}

// An input or a result that is not finite (women's prevalence 1 in a year leaves the calculation failed with
// such results): the save is refused and the file saved before stays, so no PMTCT data are lost on
// reopening.
TEST_F(MTModuleTest, ASaveMeetingAValueThatIsNotFiniteKeepsTheFileSavedBefore) {
  ASSERT_EQ(NewProjection("A", 2000, 2030, {GB_ModAIDSImpact, GB_ModPMTCT}), 1);
  ExpectNonFiniteSavesRefused(GB_ModPMTCT, 1,
                              {[](double v) { SetMTSTDInputVar(1, 1, 1, static_cast<float>(v)); },
                               [](double v) { SetMTCalcVar(1, 31, 5, static_cast<float>(v)); },
                               [](double v) { SetMTTransProb(1, 2, 1, 3, static_cast<float>(v)); }},
                              [] { SetMTDataChanged(1, true); });
}

TEST_F(MTModuleTest, EditorAndDisplayMenuAreReachedThroughTheirHooks) {
  struct Menu : MT_IDisplayMenu {
    int* renamed;
    explicit Menu(int* r) : renamed(r) {}
    void SetMenuNames() override { ++*renamed; }
  };
  std::vector<int> edited;
  int renamed = 0;
  MT_TModuleUIHooks hooks;
  hooks.ShowEditor = [&](int p) { edited.push_back(p); };
  hooks.CreateDisplayMenu = [&](void*) { return std::make_unique<Menu>(&renamed); };
  SetMTModuleUIHooks(hooks);
  GB_TMenuItemPair pair;
  GB_TModuleMsg msg = Message(mcCreateDisplayMenu, 0, &pair);
  SendModuleMessage(msg);
  EXPECT_TRUE(MTDisplayMenuExists());
  msg = Message(mcLanguageChanged, 0);
  SendModuleMessage(msg);
  EXPECT_EQ(renamed, 1);
  msg = Message(mcEdit, 3);
  SendModuleMessage(msg);
  EXPECT_EQ(edited, (std::vector<int>{3}));
}

// PMTCT inputs of a programme that reaches women in every year.
void Programme(int p) {
  const std::pair<int, float> inputs[] = {{27, 100}, {28, 95},  {1, 80},  {3, 100}, {7, 90},    {8, 85},
                                          {11, 20},  {12, 30},  {13, 10}, {29, 10}, {30, 40},   {31, 30},
                                          {32, 2},   {33, 500}, {15, 3},  {16, 2},  {17, 1.5f}, {18, 6},
                                          {19, 8},   {21, 150}, {23, 6}};
  for (int y = 1; y <= GetMTFinalIndex(p); ++y)
    for (const auto& [v, value] : inputs) SetMTSTDInputVar(p, y, v, value);
  SetMTTypeOfTreatment(p, 2);
  SetMTDataChanged(p, true);
}

TEST_F(MTModuleTest, CalculatedSavedAndReopenedTheResultsStay) {
  ASSERT_EQ(NewProjection("Mt", 2000, 2030, {GB_ModAIDSImpact, GB_ModPMTCT}), 1);
  FillInputs(1, true);
  // The first year's population as the data file keeps it, to one decimal.
  for (int s = 0; s <= 2; ++s)
    for (int g = 0; g <= 17; ++g) SetQMPop(1, 1, 0, s, g, std::round(GetQMPop(1, 1, 0, s, g) * 10) / 10);
  Programme(1);
  ASSERT_TRUE(MTCalcDriver(false));
  EXPECT_TRUE(GetQMProjectionValid(1));
  EXPECT_TRUE(GetMTProjectionValid(1));
  std::vector<float> calculated;
  for (int y = 1; y <= 31; ++y)
    for (int k = 1; k <= 26; ++k) calculated.push_back(GetMTCalcVar(1, y, k));
  EXPECT_GT(GetMTCalcVar(1, 20, 2), 0);  // infections averted once the epidemic has begun
  EXPECT_GT(GetMTCalcVar(1, 20, 8), 0);

  ASSERT_TRUE(SaveProjection(1));
  EXPECT_EQ(testsupport::ProjectionFileLines(Doc("Mt.PJN")),
            "Projection File Version 2.0\r\nVersion 3.56\r\nMt\r\n1 Mt.QM\r\n4 Mt.OKU\r\n8 Mt.MT\r\n");
  CloseProjection(1);
  EXPECT_EQ(MTCountProjections(), 0);

  ASSERT_TRUE(ReadProjectionFile(Doc("Mt.PJN")));
  ASSERT_TRUE(MTDataExists(1));
  EXPECT_TRUE(GetMTProjectionValid(1));
  EXPECT_FALSE(GetMTDataChanged(1));
  EXPECT_EQ(GetMTTypeOfTreatment(1), 2);
  size_t i = 0;
  for (int y = 1; y <= 31; ++y)
    for (int k = 1; k <= 26; ++k) {
      // The file keeps each result with its indicator's decimals: two for result 10, none for the others.
      const double tolerance = k == 10 ? 0.005 : 0.5;
      EXPECT_NEAR(GetMTCalcVar(1, y, k), calculated[i++], tolerance) << y << " " << k;
    }
  // Reopened results are valid: nothing is calculated.
  status_.texts.clear();
  EXPECT_TRUE(MTCalcDriver(false));
  EXPECT_TRUE(status_.texts.empty());
  EXPECT_TRUE(MTCalcDriver(true));
  EXPECT_TRUE(GetMTProjectionValid(1));
  // Calculated again from the reopened inputs, every result is what it was before saving.
  i = 0;
  for (int y = 1; y <= 31; ++y)
    for (int k = 1; k <= 26; ++k) EXPECT_EQ(GetMTCalcVar(1, y, k), calculated[i++]) << y << " " << k;
}

// Women's prevalence 1 in a year divides by zero: the calculation fails half-way and leaves no value that is
// not finite behind (neither the results of that year nor what stood in the data before), so the
// projection, results not calculated, can still be saved.
TEST_F(MTModuleTest, AFailedCalculationLeavesNothingThatCannotBeSaved) {
  ASSERT_EQ(NewProjection("Mt", 2000, 2030, {GB_ModAIDSImpact, GB_ModPMTCT}), 1);
  FillInputs(1, true);
  Programme(1);
  ASSERT_TRUE(MTCalcDriver(false));
  for (int g = 4; g <= 10; ++g) SetQMHIV(1, 12, 2, g, GetQMPop(1, 12, 0, 2, g));
  ExpectFailedCalculationClearsNonFinite(
      GB_ModPMTCT, 1,
      {{[](double v) { SetMTSTDInputVar(1, 31, 1, static_cast<float>(v)); },
        [] { return double(GetMTSTDInputVar(1, 31, 1)); }},
       {[](double v) { SetMTCalcVar(1, 31, 5, static_cast<float>(v)); },
        [] { return double(GetMTCalcVar(1, 31, 5)); }},
       {[](double v) { SetMTTransProb(1, 5, 1, 3, static_cast<float>(v)); },
        [] { return double(GetMTTransProb(1, 5, 1, 3)); }}},
      [this] {
        presenter_->Expect(GBCalcFailureText(GB_ModPMTCT, T(1081)), GB_ButtonFirst, false, T(1360));
        const bool ok = MTCalcProjection(1);
        EXPECT_TRUE(AllFinite(MTData(1).CalcVar));
        return ok;
      },
      [] { return GetMTProjectionValid(1); });
}

}  // namespace
}  // namespace zrmoduletest
