#pragma once
// Bottleneck analysis (module 18): for each of the 12 delivery channels of the health-system core, one
// tracer intervention and how far its coverage could rise (its coverage frontier) once the bottlenecks of
// seven coverage indicators are reduced; from that a total coverage frontier for every intervention.
//
// Indexes: projection p 1..10, delivery channel c 1..12, delivery-channel level L 1..4, intervention slot
// i 1..75 (the intervention list's slot, also child survival's intervention number), coverage indicator
// k 1..7 (indicator 4 is kept and written but nothing gives it a value: editors and displays use 1, 2, 3,
// 5, 6, 7), line l 1..4, kind 1 (the shipped default) or 2 (in use). Every accessor range-checks its
// indexes and raises plat::ERangeError outside them; asking for an empty slot raises plat::EError.

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "modules/childsurvival/engine/cs_coverage.h"
#include "platform/core/array.h"

constexpr int BA_NumChannels = 12;
constexpr int BA_NumLevels = 4;
constexpr int BA_NumInterventions = 75;
constexpr int BA_NumIndicators = 7;
constexpr int BA_NumLines = 4;
constexpr int BA_NumEditors = 3;
constexpr int BA_NumEquityTypes = 4;
constexpr int BA_NumDisplays = 13;
// The display-list id of the total coverage frontiers of all interventions.
constexpr int BA_TotalFrontiersID = 13;
// The coverage indicators the editors, displays and the frontier model use, in their order.
inline constexpr int BA_UsedIndicators[] = {1, 2, 3, 5, 6, 7};

struct BA_TDelivChanRec {
  plat::Array<uint8_t> tracerIntID{1, 2, 0};
  plat::Array2<std::string> indicatorNotes{1, BA_NumIndicators, 1, 2};
  plat::Array2<std::string> plausCausesBott{1, BA_NumIndicators, 1, BA_NumLines};
  plat::Array2<std::string> strategyOvercomeBott{1, BA_NumIndicators, 1, BA_NumLines};
  plat::Array<double> tracerBaseCoverages{1, BA_NumIndicators, 0.0};
  plat::Array<double> totBottReductions{1, BA_NumIndicators, 0.0};
  plat::Array<double> frontiers{1, BA_NumIndicators, 0.0};
  plat::Array2<double> bottReductions{1, BA_NumIndicators, 1, BA_NumLines, 0.0};
  plat::Array2<uint8_t> generalAreas{1, BA_NumIndicators, 1, BA_NumLines, 1};
  plat::Array2<uint8_t> equityTypes{1, BA_NumIndicators, 1, BA_NumLines, 1};
  plat::Array<double> delivChanLevCoverages{1, BA_NumInterventions, 0.0};
};

class TBAData {
public:
  explicit TBAData(const std::string& FileName) : fileName(FileName) {}

  bool dataChanged = false;
  bool projectionValid = false;
  bool analysisCompleted = false;
  bool natTargetDataAvail = false;
  std::string fileName;
  uint8_t inputAreaLeftOffOn = 1;
  plat::Array<BA_TDelivChanRec> delivChanRecords{1, BA_NumChannels};
  plat::Array<double> baseCoverages{1, BA_NumInterventions, 0.0};
  plat::Array<double> totCoverageFrontiers{1, BA_NumInterventions, 0.0};
  std::array<std::vector<std::string>, BA_NumEditors> BAEditorSources;
};

// The display options: chart type 8 table, 10 three-dimensional chart (0 until first chosen); the
// projection whose tracers the displays name (always 1).
struct BA_TChartOptRec {
  uint8_t chartType = 0;
  uint8_t currProj = 1;
};

// A coverage target handed to child survival.
class BA_CS_TIntervCoverageObj : public CS_TIntervCoverageObj {};

// ---- Slots
void InitBADataSlots();
void FreeAllBAData();
// Frees an object already in slot p and makes a new one for FileName; the years are not kept.
bool CreateBAData(int p, int32_t firstYear, int32_t finalYear, const std::string& FileName);
void FreeBAData(int p);
void CloseBAData(int p);
bool BADataExists(int p);
uint8_t GetNumBAData();
bool AllBAProjectionsValid();
TBAData& BAData(int p);

// ---- Fields
bool GetBADataChanged(int p);
void SetBADataChanged(int p, bool v);
bool GetBAProjectionValid(int p);
void SetBAProjectionValid(int p, bool v);
void SetBAFileName(int p, const std::string& name);
uint8_t GetBAInputAreaLeftOffOn(int p);
void SetBAInputAreaLeftOffOn(int p, int v);
bool GetBAAnalysisCompleted(int p);
void SetBAAnalysisCompleted(int p, bool v);
bool GetBANatTargetDataAvail(int p);
void SetBANatTargetDataAvail(int p, bool v);
double GetBABaseCoverage(int p, int i);
void SetBABaseCoverage(int p, int i, double v);
double GetBATotCoverageFrontier(int p, int i);
void SetBATotCoverageFrontier(int p, int i, double v);
// The share of intervention i delivered at level r (records 1..4 in use; 1..12 accepted).
double GetBADelivChanLevCoverage(int p, int i, int r);
void SetBADelivChanLevCoverage(int p, int i, int r, double v);
uint8_t GetBATracerIntID(int p, int c, int kind);
void SetBATracerIntID(int p, int c, int kind, int slot);
std::string GetBAIndicatorNote(int p, int c, int k, int kind);
void SetBAIndicatorNote(int p, int c, int k, int kind, const std::string& v);
double GetBATracerBaseCoverage(int p, int c, int k);
void SetBATracerBaseCoverage(int p, int c, int k, double v);
double GetBATotBottReduction(int p, int c, int k);
void SetBATotBottReduction(int p, int c, int k, double v);
double GetBAFrontier(int p, int c, int k);
void SetBAFrontier(int p, int c, int k, double v);
double GetBABottReduction(int p, int c, int k, int l);
void SetBABottReduction(int p, int c, int k, int l, double v);
std::string GetBAPlausCauseBott(int p, int c, int k, int l);
void SetBAPlausCauseBott(int p, int c, int k, int l, const std::string& v);
std::string GetBAStrategyOvercomeBott(int p, int c, int k, int l);
void SetBAStrategyOvercomeBott(int p, int c, int k, int l, const std::string& v);
uint8_t GetBAGeneralArea(int p, int c, int k, int l);
void SetBAGeneralArea(int p, int c, int k, int l, int v);
uint8_t GetBAEquityType(int p, int c, int k, int l);
void SetBAEquityType(int p, int c, int k, int l, int v);
void GetBAEditorSource(int p, int n, std::vector<std::string>& lines);
void SetBAEditorSource(int p, int n, const std::vector<std::string>& lines);

// ---- Tables (texts of the loaded dictionary)
void InitBATables();
void InitBADisplayList();
std::string GetBADelivChanLevelName(int L);
// Empty when no entry has the id.
std::string GetBADisplayName(int id);
// The ids of the display entries of level L (0: the total frontiers), in table order.
std::vector<int> GetBADisplayIDsOfLevel(int L);
void GetBADisplayNamesOfLevel(int L, std::vector<std::string>& list);
std::string GetBACoverageIndName(int k);
std::string GetBAEquityTypeName(int e);
void GetBAChartOpt(BA_TChartOptRec& rec);
void SetBAChartOpt(const BA_TChartOptRec& rec);

// Reads "BA/TracerDefaultDB.csv" of the program folder into projection p: per line a delivery channel, the
// master id of its tracer and the default notes of indicators 1, 2, 3, 5, 6, 7. A line whose intervention
// is not in the list, or which the health-system core does not deliver through that channel, is skipped;
// otherwise the tracer is activated and becomes both the default and the tracer in use, with its notes. A
// later line for a channel overwrites an earlier one. A missing file raises plat::EInOutError, a field
// that is not a whole number plat::EConvertError, a channel or id out of range plat::ERangeError.
void ReadBATracerDefaults(int p);

// ---- Links to the demography and child survival (thin; tests install their own)
struct BA_TLinks {
  std::function<bool()> QMAllProjectionsValid;
  std::function<bool(int p)> QMCalcDriver;  // ensures the demography results of p (not forced)
  std::function<void(int p, int fromIdx, int toIdx, const std::vector<const CS_TIntervCoverageObj*>&)>
      SetCSCoverageTargets;
  std::function<int(int p)> CSCovTYIndex;
  std::function<int(int p)> CSImpactBYIndex;
  std::function<bool(int p, int i)> CSCoverageValid;      // all ages
  std::function<double(int p, int i, int t)> CSCoverage;  // all ages, percent
  // Child survival holds p's coverage (it is active in p): the baselines are its coverage.
  std::function<bool(int p)> CSHoldsCoverage;
  // The planner types slot i's all-ages coverage in child survival's coverage editor of p: a row with a
  // coverage of its own that the options in force neither derive nor lock.
  std::function<bool(int p, int i)> CSCoverageTyped;
  // Child survival's coverage changed in p (its data are marked changed and the modules told).
  std::function<void(int p)> CSCoverageChanged;
  // Intervention costing's shares (percent) of intervention slot i delivered at levels 1..4 in the first
  // year of analysis, into shares[1..4]; false when p has no intervention costing.
  std::function<bool(int p, int i, std::array<double, BA_NumLevels + 1>& shares)> ICLevelShares;
};
BA_TLinks BADefaultLinks();
void SetBALinks(BA_TLinks links);
const BA_TLinks& GetBALinks();

bool BAQMAllProjectionsValid();
bool BAQMCalcDriver(int p);
void BASetCSCoverageTargets(int p, int fromYrIdx, int toYrIdx,
                            const std::vector<const CS_TIntervCoverageObj*>& list);
int BAGetCSCovTYIndex(int p);
int BAGetCSImpactBYIndex(int p);
bool BAGetCSCoverageValid(int p, int i);
double BAGetCSCoverage(int p, int i, int t);
bool BAGetCSHoldsCoverage(int p);
bool BAGetCSCoverageTyped(int p, int i);
// Slot i has a coverage of its own. Rows without one (a pathway, or the head of a group whose members carry
// the coverage) take no value in child survival's coverage editor, and the bottleneck pages show none.
bool BAHasOwnCoverage(int p, int i);
// A baseline coverage v of slot i that stands for a missing one: child survival never had it entered (the
// country table has none) and it holds the placeholder a missing coverage reads as, 0 or 99.9.
bool BACoverageMissing(int p, int i, double v);
std::string BAGetPCProgCostAreaName(int n);
// Intervention costing's level shares of slot i (see BA_TLinks::ICLevelShares); false without them.
bool BAGetICLevelShares(int p, int i, std::array<double, BA_NumLevels + 1>& shares);
// The delivery-channel level shares of intervention slot i of projection p as the editor's level page starts
// them: its own once any was entered; before that, 100 at its only level, or the shares the projection's
// intervention costing holds at the levels the intervention uses (0 where it holds none).
std::array<double, BA_NumLevels + 1> BAStartingLevelShares(int p, int i);
