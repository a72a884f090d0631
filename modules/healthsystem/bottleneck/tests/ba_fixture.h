#pragma once
// Test support of bottleneck analysis: the health-system core's test folder (shipped intervention list,
// delivery-channel mapping and tag indexes, numbered texts, shared years 2010..2030) with the shipped
// tracer defaults, fake links in place of the demography and child survival, and projection slots with an
// intervention list, a core and new bottleneck data.

#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "modules/healthsystem/bottleneck/ba_calc.h"
#include "modules/healthsystem/bottleneck/ba_data.h"
#include "modules/healthsystem/bottleneck/ba_file.h"
#include "modules/healthsystem/bottleneck/ba_module.h"
#include "modules/healthsystem/core/tests/oq_fixture.h"

namespace batest {

using oqtest::T;

// What the fake links answer and record.
struct TFakeWorld {
  bool qmValid = true;
  bool qmCalcOk = true;
  int qmCalcs = 0;
  double coverage = 50.0;  // every intervention and year
  bool coverageValid = true;
  // Child survival holds the coverage: the calculation takes the baselines from it. Off, the baselines stay
  // as the test sets them.
  bool csHoldsCoverage = false;
  std::set<int> untyped;  // slots whose coverage child survival's editor derives or locks
  int baseIdx = 1;
  int targetIdx = 6;
  // The pushes: projection, from, to, and the (intID, toYrCov) pairs handed over.
  struct TPush {
    int p, from, to;
    std::vector<std::pair<int, double>> targets;
  };
  std::vector<TPush> pushes;
};

// Master ids of the shipped tracer defaults by channel (channel 12 has none).
inline const std::map<int, int> kShippedTracerMstIDs = {
    {1, 98}, {2, 117}, {3, 101}, {4, 104}, {5, 61}, {6, 107}, {7, 74}, {8, 66}, {9, 72}, {10, 80}, {11, 115}};
// The slot of a master id in the shipped list (slot = id - 50).
inline int SlotOf(int mstID) {
  return mstID - 50;
}

class BATest : public oqtest::OQTest {
protected:
  void SetUp() override {
    OQTest::SetUp();
    testsupport::CopyShippedFolder(folders_->ProgramDir(), "BA");
    InstallFakes();
    SendBA(mcInit, 1);
  }
  void TearDown() override {
    SendBA(mcFinalize, 1);
    SetBALinks(BADefaultLinks());
    OQTest::TearDown();
  }

  void InstallFakes() {
    BA_TLinks l;
    TFakeWorld* w = &world;
    l.QMAllProjectionsValid = [w] { return w->qmValid; };
    l.QMCalcDriver = [w](int) {
      ++w->qmCalcs;
      return w->qmCalcOk;
    };
    l.SetCSCoverageTargets = [w](int p, int from, int to,
                                 const std::vector<const CS_TIntervCoverageObj*>& list) {
      TFakeWorld::TPush push{p, from, to, {}};
      for (const auto* t : list) push.targets.emplace_back(t->intID, t->toYrCov);
      w->pushes.push_back(push);
    };
    l.CSCovTYIndex = [w](int) { return w->targetIdx; };
    l.CSImpactBYIndex = [w](int) { return w->baseIdx; };
    l.CSCoverageValid = [w](int, int) { return w->coverageValid; };
    l.CSCoverage = [w](int, int, int) { return w->coverage; };
    l.CSHoldsCoverage = [w](int) { return w->csHoldsCoverage; };
    l.CSCoverageTyped = [w](int, int i) { return w->untyped.count(i) == 0; };
    SetBALinks(std::move(l));
  }

  int SendBA(int code, int p, void* data = nullptr) {
    GB_TModuleMsg m;
    m.ModID = GB_ModBottleneck;
    m.Code = static_cast<uint8_t>(code);
    m.Proj = static_cast<uint8_t>(p);
    m.Data = data;
    BAModuleHandler(m);
    return m.Result;
  }

  // Slot p with an intervention list, a new core (its configuration entered) and new bottleneck data with
  // the shipped tracer defaults.
  void MakeProjection(int p) {
    NewProjection(p);
    SetOQEnteredOXAConfig(p, true);
    std::string name = Doc("p" + std::to_string(p) + ".BA");
    ASSERT_EQ(SendBA(mcNewData, p, &name), 0);
  }
  // Projection p's data in one comparable value.
  static std::string Dump(int p) {
    std::string s;
    const TBAData& d = BAData(p);
    s += std::to_string(d.dataChanged) + std::to_string(d.projectionValid) +
         std::to_string(d.analysisCompleted) + std::to_string(d.natTargetDataAvail) +
         std::to_string(d.inputAreaLeftOffOn) + "|";
    for (int i = 1; i <= BA_NumInterventions; ++i)
      s += std::to_string(d.baseCoverages[i]) + "," + std::to_string(d.totCoverageFrontiers[i]) + "," +
           std::to_string(GetIVActive(p, i)) + ";";
    for (int c = 1; c <= BA_NumChannels; ++c) {
      const BA_TDelivChanRec& r = d.delivChanRecords[c];
      s += "#" + std::to_string(r.tracerIntID[1]) + "/" + std::to_string(r.tracerIntID[2]);
      for (int k = 1; k <= BA_NumIndicators; ++k) {
        s += r.indicatorNotes(k, 2) + std::to_string(r.tracerBaseCoverages[k]) +
             std::to_string(r.totBottReductions[k]) + std::to_string(r.frontiers[k]);
        for (int l = 1; l <= BA_NumLines; ++l)
          s += r.plausCausesBott(k, l) + r.strategyOvercomeBott(k, l) +
               std::to_string(r.bottReductions(k, l)) + std::to_string(r.generalAreas(k, l)) +
               std::to_string(r.equityTypes(k, l));
      }
      for (int i = 1; i <= BA_NumInterventions; ++i) s += std::to_string(r.delivChanLevCoverages[i]);
    }
    return s;
  }

  TFakeWorld world;
};

}  // namespace batest
