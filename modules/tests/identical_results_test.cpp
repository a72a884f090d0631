// The results of the projections, to the bit, and the files they save, to the byte, against digests written
// by a build known to be right: every change that is meant to make the calculations faster (work storage,
// summing, caches of the shipped tables, the optimiser) must leave them all as they were.
//
// The seven kinds of demography projection: single-year; single-year with the urban-rural split;
// single-year with the HIV part; single-year with the HIV part, the urban-rural split, the custom fertility
// pattern and a life table of 13 columns; five-year; five-year with the urban-rural split; the simplified
// projection of a country of the country tables. Then the four-module task: model country A over 101 years
// with the HIV part, AIDS impact, family planning and child survival, calculated as a display asks for it;
// and child survival with AIDS impact where the children get no treatment, with and without prevention of
// mother-to-child transmission.
// For each: a digest of every numeric array of the demography data (and of the family-planning and
// AIDS-impact data of the task) and of every file the save writes.
//
// A digest that differs names the kind and the array or file. After a change that is meant to change
// results, write the digests again with the environment variable HALVORIN_WRITE_RESULT_DIGESTS set to the
// file to write (modules/tests/data/result_digests.txt), and say in the commit why they changed.

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <string_view>

#include "modules/aidsimpact/data/zr_data.h"
#include "modules/aidsimpact/engine/zr_calc.h"
#include "modules/childsurvival/handler/tests/cs_handler_fixture.h"
#include "modules/demography/engine/tests/country_inputs.h"
#include "modules/demography/module/qm_calc.h"
#include "modules/familyplanning/data/vk_accessors.h"
#include "modules/familyplanning/data/vk_slots.h"
#include "platform/core/sha256.h"

namespace {

namespace fs = std::filesystem;

using TDigests = std::map<std::string, std::string>;  // "kind field" -> digest

template <typename T, size_t R>
std::string Digest(const plat::ArrayN<T, R>& a) {
  return plat::Sha256Hex(std::string_view(reinterpret_cast<const char*>(a.Data()), a.Size() * sizeof(T)));
}

// Every numeric array of the demography data.
#define QM_RESULT_ARRAYS(X)                                                                                  \
  X(HIV)                                                                                                     \
  X(NeedFL)                                                                                                  \
  X(OnFL)                                                                                                    \
  X(OnSL) X(ChildARTNeedUnder1)                                                                              \
  X(UnmetNeedFL) X(NewlyNeedFL) X(HIVtoAIDS) X(ProgAIDSDeathNoART) X(ProgFirstTo2nd) X(Prog2ndTherAIDSDeath) \
      X(ChildrenInfection) X(ChildrenHIVtoAIDS) X(Child_ProgFirstTo2nd) X(Child_Prog2ndTherAIDSDeath)        \
          X(DistOfHIV) X(PerinatalTransmission) X(HIVSexRatio) X(HIVTFR) X(HAART) X(HAARTPerNum) X(          \
              HAART2ndline) X(HAART2ndlinePerNum) X(CotrimPerNum) X(ChildARTPerNum) X(PropSurvFYART) X(PCR)  \
              X(PregTermAbortion) X(PregTermAbortionPerNum) X(AdultProgPatternsDef) X(ChildProgPatternsDef)  \
                  X(EffectTreatChild) X(PMTCTInput) X(PMTCTPerNum) X(IDUMortality) X(EPPPrevData)            \
                      X(EPPBaseYrPop) X(DHSDataInput) X(DHSDataInput2) X(DHSDataInput3) X(IncidenceInput)    \
                          X(DisHIVPreg) X(DistHIVMother) X(ProbMToCTransHIVData) X(ProbBFTransmission) X(    \
                              ChildNeedPMTCT) X(ChildOnPMTCT) X(PopofPtPrevalence_WB) X(PropIDU_WB)          \
                              X(AdHIVPrevalence_WB) X(ProjHIVPrevCurve_WB) X(AgeRatioPatternDefaults) X(     \
                                  AgeRatioYears) X(AgeRatioIncPatternDefaults) X(SexRatioIncPatternDefaults) \
                                  X(ChildTreatInputs) X(PrevIncid15Plus) X(AIDS) X(AIDSBirths) X(AIDSDeaths) \
                                      X(NewInfections) X(NewInfantInfections) X(HIVPop1517) X(HIVPopUnder1)  \
                                          X(ChildARTNeed1To4) X(ChildCTXNeed1To4) X(AgeHIVChildOnTreatment)  \
                                              X(CD4ThreshHold) X(ARTCalc) X(ChildARTCalc) X(ARTCalc_15Plus)  \
                                                  X(ChildHIV) X(InfantFeeding) X(BasePop) X(LE) X(AdjLE)     \
                                                      X(UrbanPercent) X(TFR) X(ASFR) X(CTASFR) X(MigrRate)   \
                                                          X(MigrAgeDist) X(SexBirthRatio) X(BigPop) X(Pop)   \
                                                              X(Births) X(Deaths) X(AidsDeathsByAge)         \
                                                                  X(DeathsByAge) X(IMR) X(CMR)               \
                                                                      X(AdultPrevalence) X(AdultDeaths)      \
                                                                          X(SurvRate) X(RangesOutput)        \
                                                                              X(RegionalOutput)              \
                                                                                  X(RangesLowConData)        \
                                                                                      X(DemoDivOutput)

class IdenticalResultsTest : public cshandlertest::CSHandlerTest {
protected:
  void SetUp() override {
    CSHandlerTest::SetUp();
    UseShippedTables();
    // The shipped model life tables and patterns themselves (not fresh copies), so that they are read once
    // and every later kind takes them from the session's cache: the digests hold for the cached tables too.
    fs::remove_all(ProgramDir() + "qm");
    fs::create_directory_symlink(testsupport::ShippedProgramFolder() + "qm", ProgramDir() + "qm");
  }

  // A projection alone in the table, `name`, over first..final, with the demography and `others`.
  int Open(const std::string& name, int first, int final, std::initializer_list<int> others = {},
           int country = 0) {
    CloseAllProjections();
    SetGBTarnquilData(GB_TTarnquilData{country, 2, 2, country != 0});
    const int p = NewProjection(name, first, final, others);
    EXPECT_EQ(p, 1) << name;
    return p;
  }

  static void FillCountry(int p, bool urban) {
    qmtestinputs::FillCountry(QMData(p), urban);
    SetQMDataChanged(p, true);
  }
  static void FillEpidemic(int p, int peak) {
    qmtestinputs::FillEpidemic(QMData(p), peak);
    SetQMDataChanged(p, true);
  }

  // The digests of slot 1's data and of the files of its save, under `kind`.
  void Record(const std::string& kind, bool others = false) {
    TQMData& d = QMData(1);
#define QM_DIGEST(F) digests_[kind + " QM." #F] = Digest(d.F);
    QM_RESULT_ARRAYS(QM_DIGEST)
#undef QM_DIGEST
    if (others) {
      TVKData& vk = VKData(1);
#define VK_DIGEST(F) digests_[kind + " VK." #F] = Digest(vk.F);
      VK_AGE_METHOD_NEED_YEAR(VK_DIGEST)
      VK_METHOD_SOURCE_YEAR(VK_DIGEST)
      VK_AGE_METHOD_YEAR(VK_DIGEST)
      VK_METHOD_YEAR(VK_DIGEST)
      VK_AGE_YEAR(VK_DIGEST)
      VK_AGE_NEED_YEAR(VK_DIGEST)
      VK_NEED_YEAR(VK_DIGEST)
      VK_SOURCE_YEAR(VK_DIGEST)
      VK_YEAR(VK_DIGEST)
      VK_AGE(VK_DIGEST)
      VK_AGE_METHOD_SOURCE_YEAR(VK_DIGEST)
      VK_AGE_KIND_YEAR(VK_DIGEST)
      VK_ITEM_YEAR(VK_DIGEST)
      VK_ITEM(VK_DIGEST)
#undef VK_DIGEST
      TZrData& zr = ZRData(1);
#define ZR_DIGEST(F, def) digests_[kind + " ZR." #F] = Digest(zr.F);
      ZR_YEAR_ARRAYS(ZR_DIGEST)
#undef ZR_DIGEST
    }
    ASSERT_TRUE(SaveProjection(1)) << kind;
    // The files name the temporary documents folder of this run: that part is left out.
    const std::string folder = Doc("");
    for (const auto& e : fs::directory_iterator(folder)) {
      if (!e.is_regular_file()) continue;
      std::string bytes = testsupport::ReadFileBytes(e.path());
      for (size_t at = bytes.find(folder); at != std::string::npos; at = bytes.find(folder, at))
        bytes.replace(at, folder.size(), "<documents>/");
      digests_[kind + " file " + e.path().filename().string()] = plat::Sha256Hex(bytes);
    }
    CloseAllProjections();
    for (const auto& e : fs::directory_iterator(folder)) fs::remove_all(e.path());
  }

  TDigests digests_;
};

TEST_F(IdenticalResultsTest, EveryKindOfProjectionGivesTheResultsAndFilesOfTheReference) {
  struct Kind {
    const char* name;
    int first, final;
    bool urban, hiv;
  };
  const Kind kinds[] = {
      {"single-year", 1980, 2080, false, false},    {"single-year-urban", 1980, 2080, true, false},
      {"single-year-hiv", 1980, 2080, false, true}, {"five-year", 1980, 2230, false, false},
      {"five-year-urban", 1980, 2230, true, false},
  };
  for (const Kind& k : kinds) {
    const int p = k.hiv ? Open(k.name, k.first, k.final, {GB_ModAIDSImpact}) : Open(k.name, k.first, k.final);
    FillCountry(p, k.urban);
    if (k.hiv) FillEpidemic(p, 15);
    ASSERT_TRUE(QMCalcProjections(1)) << k.name;
    Record(k.name);
  }

  {
    // The HIV part with the urban split, the custom fertility pattern fitted to each year's TFR and a
    // life table of 13 columns.
    const int p = Open("single-year-hiv-custom", 1990, 2060, {GB_ModAIDSImpact});
    FillCountry(p, true);
    FillEpidemic(p, 10);
    TQMData& d = QMData(p);
    d.LifeTableNum = 1;
    d.ASFRNum = -1;
    // Births per woman of each age group.
    const double custom[] = {0.08, 0.22, 0.26, 0.21, 0.13, 0.07, 0.03};
    for (int g = 4; g <= 10; ++g) d.CTASFR[g] = custom[g - 4];
    ASSERT_TRUE(QMCalcProjections(1));
    Record("single-year-hiv-custom");
  }

  // The simplified projection of model country B from the country tables.
  Open("simplified", 2010, 2110, {}, 2002);
  ASSERT_TRUE(QMCalcProjections(1));
  Record("simplified");

  {
    // The four-module task.
    const int p =
        Open("task", 2000, 2100, {GB_ModFamilyPlanning, GB_ModAIDSImpact, GB_ModChildSurvival}, 2001);
    FillEpidemic(p, 15);
    for (int iv : {42, 54, 67, 70})
      for (int a = 0; a <= 5; ++a)
        for (int y = 2; y <= GetQMFinalIndex(p); ++y)
          SetCSCoverage(p, iv, a, y, std::min(95.0, GetCSCoverage(p, iv, a, 1) + 1.5 * (y - 1)));
    ASSERT_TRUE(QMCalcDriver(true, 0));
    ASSERT_TRUE(ZRCalcDriver(true, 0));
    ASSERT_TRUE(GetQMProjectionValid(p) && VKData(p).ProjectionValid && GetCSProjectionValid(p));
    Record("task", true);
  }

  // Child survival on projections whose children get no treatment, without and with prevention of
  // mother-to-child transmission: the AIDS deaths of the scenarios that differ only in what is absent.
  for (const bool pmtct : {false, true}) {
    const std::string name = pmtct ? "cs-no-child-treatment" : "cs-no-child-programmes";
    const int p = Open(name, 2000, 2060, {GB_ModAIDSImpact, GB_ModChildSurvival}, 2001);
    FillEpidemic(p, 15);
    TQMData& d = QMData(p);
    for (int t = 1; t <= d.FinalIndex; ++t) {
      d.ChildTreatInputs(1, t) = d.ChildTreatInputs(2, t) = 0;
      if (!pmtct)
        for (int r = 1; r <= 6; ++r)
          for (int j = 0; j <= 1; ++j) d.DisHIVPreg(r, j, t) = r == 1 ? 100 : 0;
    }
    ASSERT_TRUE(QMCalcDriver(true, 0)) << name;
    ASSERT_TRUE(GetQMProjectionValid(p) && GetCSProjectionValid(p)) << name;
    Record(name);
  }

  const std::string reference = std::string(HALVORIN_SOURCE_DIR) + "/modules/tests/data/result_digests.txt";
  if (const char* out = std::getenv("HALVORIN_WRITE_RESULT_DIGESTS")) {
    std::ofstream file(out, std::ios::binary | std::ios::trunc);
    for (const auto& [what, digest] : digests_) file << what << ' ' << digest << '\n';
    GTEST_SKIP() << "digests written to " << out;
  }
  TDigests expected;
  std::ifstream file(reference);
  ASSERT_TRUE(file) << reference;
  for (std::string line; std::getline(file, line);) {
    const size_t blank = line.rfind(' ');
    if (blank != std::string::npos) expected[line.substr(0, blank)] = line.substr(blank + 1);
  }
  for (const auto& [what, digest] : expected) {
    const auto it = digests_.find(what);
    if (it == digests_.end())
      ADD_FAILURE() << what << " is no longer made";
    else
      EXPECT_EQ(it->second, digest) << what;
  }
  for (const auto& [what, digest] : digests_) EXPECT_TRUE(expected.count(what)) << what << " is new";
}

}  // namespace
