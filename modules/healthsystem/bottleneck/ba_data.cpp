/*
 * Holds the bottleneck-analysis data of each projection in a slot table and gives the rest of the
 * module access to it field by field. Beside it stand name tables and chart options common to all
 * projections; InitBATables must run before names are read, as they are empty until then. Tracer
 * defaults are read from a CSV file into a projection. Demography, child survival and intervention
 * costing are reached through a replaceable set of callbacks, which starts out as BADefaultLinks.
 */
#include "modules/healthsystem/bottleneck/ba_data.h"

#include <climits>
#include <cmath>

#include "framework/language.h"
#include "framework/projection_slots.h"
#include "framework/router.h"
#include "framework/settings.h"
#include "framework/text_routines.h"
#include "modules/childsurvival/engine/cs_accessors.h"
#include "modules/childsurvival/engine/cs_data.h"
#include "modules/demography/engine/qm_slots.h"
#include "modules/demography/module/qm_calc.h"
#include "modules/healthsystem/core/oq_data.h"
#include "modules/healthsystem/core/oq_links.h"
#include "modules/healthsystem/interventioncosting/ic_data.h"
#include "modules/healthsystem/interventionlist/iv_data.h"
#include "modules/healthsystem/programcosting/pc_data.h"
#include "platform/core/errors.h"
#include "platform/core/number_text.h"
#include "platform/core/paths.h"
#include "platform/core/text_file.h"

namespace {

TProjectionSlots<TBAData>& Table() {
  static TProjectionSlots<TBAData> table("bottleneck-analysis data");
  return table;
}

// One entry of the display list: a channel or other item, the delivery level it is listed under (0
// for none of the levels) and the number of its text. The name stays empty until InitBADisplayList
// fetches it.
struct TDisplayEntry {
  int id;
  int level;
  int text;
  std::string name;
};

struct TTables {
  // Entry 1 takes text 2222 and entry 2 text 2221: the channel names of the display list follow the
  // order in which the channels were first named.
  std::array<TDisplayEntry, BA_NumDisplays> display{{{1, 1, 2222, ""},
                                                     {2, 1, 2221, ""},
                                                     {3, 1, 2223, ""},
                                                     {4, 1, 2224, ""},
                                                     {5, 2, 2225, ""},
                                                     {6, 2, 2226, ""},
                                                     {7, 2, 2227, ""},
                                                     {8, 2, 2228, ""},
                                                     {9, 3, 2229, ""},
                                                     {10, 3, 2230, ""},
                                                     {11, 4, 2231, ""},
                                                     {12, 4, 2232, ""},
                                                     {13, 0, 2193, ""}}};
  std::array<std::string, BA_NumLevels> levelNames;
  std::array<std::string, BA_NumIndicators> indicatorNames;
  std::array<std::string, 4> equityNames;
  BA_TChartOptRec chartOpt;
};

TTables& Tables() {
  static TTables t;
  return t;
}

// The callbacks in use, shared by all projections and filled with the defaults on first access.
BA_TLinks& Links() {
  static BA_TLinks links = BADefaultLinks();
  return links;
}

// Guards a required callback: an unset one raises an EError naming the partner module instead of
// the standard library's bad_function_call. Optional callbacks are tested by their callers and do
// not pass through here.
template <typename F>
const F& Need(const F& f, const char* what) {
  if (!f) throw plat::EError(std::string("Bottleneck analysis has no link to ") + what);
  return f;
}

// Converts a CSV field to a 32-bit integer. The limits are tested on the wider parsed value,
// before the cast could cut it down.
int32_t FieldToInt(const std::string& s) {
  const auto v = plat::TryParseInt(s);
  if (!v || *v < INT32_MIN || *v > INT32_MAX)
    throw plat::EConvertError("'" + s + "' is not a valid integer value");
  return static_cast<int32_t>(*v);
}

BA_TDelivChanRec& Chan(int p, int c) {
  return BAData(p).delivChanRecords[plat::CheckRange(c, 1, BA_NumChannels)];
}

// The range check comes before the cast, which alone would turn 256 into 0.
uint8_t ByteValue(int v) {
  return static_cast<uint8_t>(plat::CheckRange(v, 0, 255));
}

}  // namespace

// ---- Slots

void InitBADataSlots() {
  Table().FreeAll();
}
void FreeAllBAData() {
  Table().FreeAll();
}
// The two integer arguments are not used, and true is the only value returned, so a failure can
// reach the caller only as an exception.
bool CreateBAData(int p, int32_t, int32_t, const std::string& FileName) {
  Table().Make(p, FileName);
  return true;
}
void FreeBAData(int p) {
  Table().Free(p);
}
void CloseBAData(int p) {
  Table().Close(p);
}
bool BADataExists(int p) {
  return Table().Exists(p);
}
uint8_t GetNumBAData() {
  return Table().Count();
}
// Answers true when there are no projections. It expects them to occupy slots 1 to the count
// without gaps.
bool AllBAProjectionsValid() {
  const int n = GetNumBAData();
  for (int p = 1; p <= n; ++p)
    if (!BAData(p).projectionValid) return false;
  return true;
}
TBAData& BAData(int p) {
  return Table().Get(p);
}

// ---- Fields

bool GetBADataChanged(int p) {
  return BAData(p).dataChanged;
}
void SetBADataChanged(int p, bool v) {
  BAData(p).dataChanged = v;
}
bool GetBAProjectionValid(int p) {
  return BAData(p).projectionValid;
}
void SetBAProjectionValid(int p, bool v) {
  BAData(p).projectionValid = v;
}
void SetBAFileName(int p, const std::string& name) {
  BAData(p).fileName = name;
}
uint8_t GetBAInputAreaLeftOffOn(int p) {
  return BAData(p).inputAreaLeftOffOn;
}
void SetBAInputAreaLeftOffOn(int p, int v) {
  BAData(p).inputAreaLeftOffOn = ByteValue(v);
}
bool GetBAAnalysisCompleted(int p) {
  return BAData(p).analysisCompleted;
}
void SetBAAnalysisCompleted(int p, bool v) {
  BAData(p).analysisCompleted = v;
}
bool GetBANatTargetDataAvail(int p) {
  return BAData(p).natTargetDataAvail;
}
void SetBANatTargetDataAvail(int p, bool v) {
  BAData(p).natTargetDataAvail = v;
}
// Percent, like the other coverages, reductions and frontiers kept here; the calculation divides
// by 100 where it needs fractions.
double GetBABaseCoverage(int p, int i) {
  return BAData(p).baseCoverages[i];
}
void SetBABaseCoverage(int p, int i, double v) {
  BAData(p).baseCoverages[i] = v;
}
double GetBATotCoverageFrontier(int p, int i) {
  return BAData(p).totCoverageFrontiers[i];
}
void SetBATotCoverageFrontier(int p, int i, double v) {
  BAData(p).totCoverageFrontiers[i] = v;
}
// Here r is a delivery level, not a channel, although the shares sit in the channel records: the
// shares of level 2 are in record 2, whatever level channel 2 itself belongs to. Callers must pass
// the level number.
double GetBADelivChanLevCoverage(int p, int i, int r) {
  return Chan(p, r).delivChanLevCoverages[i];
}
void SetBADelivChanLevCoverage(int p, int i, int r, double v) {
  Chan(p, r).delivChanLevCoverages[i] = v;
}
// A slot of 0 means the channel has no tracer, and BARecalcChannel then leaves the channel alone.
// That calculation reads kind 2; loading the defaults fills kinds 1 and 2 alike.
uint8_t GetBATracerIntID(int p, int c, int kind) {
  return Chan(p, c).tracerIntID[kind];
}
void SetBATracerIntID(int p, int c, int kind, int slot) {
  Chan(p, c).tracerIntID[kind] = ByteValue(slot);
}
std::string GetBAIndicatorNote(int p, int c, int k, int kind) {
  return Chan(p, c).indicatorNotes(k, kind);
}
void SetBAIndicatorNote(int p, int c, int k, int kind, const std::string& v) {
  Chan(p, c).indicatorNotes(k, kind) = v;
}
double GetBATracerBaseCoverage(int p, int c, int k) {
  return Chan(p, c).tracerBaseCoverages[k];
}
void SetBATracerBaseCoverage(int p, int c, int k, double v) {
  Chan(p, c).tracerBaseCoverages[k] = v;
}
// Indexed by indicator. BACalcStoredChannel writes the used indicators only, while
// BAChannelCoverage sums over all of them, so a value set for indicator 4 would count there.
double GetBATotBottReduction(int p, int c, int k) {
  return Chan(p, c).totBottReductions[k];
}
void SetBATotBottReduction(int p, int c, int k, double v) {
  Chan(p, c).totBottReductions[k] = v;
}
double GetBAFrontier(int p, int c, int k) {
  return Chan(p, c).frontiers[k];
}
void SetBAFrontier(int p, int c, int k, double v) {
  Chan(p, c).frontiers[k] = v;
}
double GetBABottReduction(int p, int c, int k, int l) {
  return Chan(p, c).bottReductions(k, l);
}
void SetBABottReduction(int p, int c, int k, int l, double v) {
  Chan(p, c).bottReductions(k, l) = v;
}
std::string GetBAPlausCauseBott(int p, int c, int k, int l) {
  return Chan(p, c).plausCausesBott(k, l);
}
void SetBAPlausCauseBott(int p, int c, int k, int l, const std::string& v) {
  Chan(p, c).plausCausesBott(k, l) = v;
}
std::string GetBAStrategyOvercomeBott(int p, int c, int k, int l) {
  return Chan(p, c).strategyOvercomeBott(k, l);
}
void SetBAStrategyOvercomeBott(int p, int c, int k, int l, const std::string& v) {
  Chan(p, c).strategyOvercomeBott(k, l) = v;
}
uint8_t GetBAGeneralArea(int p, int c, int k, int l) {
  return Chan(p, c).generalAreas(k, l);
}
void SetBAGeneralArea(int p, int c, int k, int l, int v) {
  Chan(p, c).generalAreas(k, l) = ByteValue(v);
}
uint8_t GetBAEquityType(int p, int c, int k, int l) {
  return Chan(p, c).equityTypes(k, l);
}
void SetBAEquityType(int p, int c, int k, int l, int v) {
  Chan(p, c).equityTypes(k, l) = ByteValue(v);
}
// Editors are numbered from 1 and stored from 0. The caller's list is replaced, not extended.
void GetBAEditorSource(int p, int n, std::vector<std::string>& lines) {
  lines = BAData(p).BAEditorSources[static_cast<size_t>(plat::CheckRange(n, 1, BA_NumEditors) - 1)];
}
void SetBAEditorSource(int p, int n, const std::vector<std::string>& lines) {
  BAData(p).BAEditorSources[static_cast<size_t>(plat::CheckRange(n, 1, BA_NumEditors) - 1)] = lines;
}

// ---- Tables

void InitBATables() {
  // Names are copied from the text table at the time of this call, so they follow a later change
  // of texts only when it runs again. It also puts the chart options back to their defaults.
  InitBADisplayList();
  TTables& t = Tables();
  t.chartOpt = BA_TChartOptRec{};
  static const int kIndicatorTexts[BA_NumIndicators] = {2208, 2209, 2210, 2211, 2212, 2213, 2214};
  for (int k = 0; k < BA_NumIndicators; ++k)
    t.indicatorNames[static_cast<size_t>(k)] = GetStr(kIndicatorTexts[k]);
  static const int kEquityTexts[4] = {3336, 3335, 3332, 3333};
  for (int e = 0; e < 4; ++e) t.equityNames[static_cast<size_t>(e)] = GetStr(kEquityTexts[e]);
}

// Refreshes channel and level names only; the indicator and equity names are left as they were.
void InitBADisplayList() {
  TTables& t = Tables();
  for (TDisplayEntry& e : t.display) e.name = GetStr(e.text);
  // Position decides the level, and the text numbers are not in ascending order: level 2 takes
  // 1651 and level 3 takes 1650.
  static const int kLevelTexts[BA_NumLevels] = {1649, 1651, 1650, 1676};
  for (int L = 0; L < BA_NumLevels; ++L) t.levelNames[static_cast<size_t>(L)] = GetStr(kLevelTexts[L]);
}

std::string GetBADelivChanLevelName(int L) {
  return Tables().levelNames[static_cast<size_t>(plat::CheckRange(L, 1, BA_NumLevels) - 1)];
}

// An unknown id gives an empty name, not an error.
std::string GetBADisplayName(int id) {
  for (const TDisplayEntry& e : Tables().display)
    if (e.id == id) return e.name;
  return {};
}

// Ids come in table order, so level 1 gives 1, 2, 3, 4. Level 0 gives the single entry 13.
std::vector<int> GetBADisplayIDsOfLevel(int L) {
  std::vector<int> ids;
  for (const TDisplayEntry& e : Tables().display)
    if (e.level == L) ids.push_back(e.id);
  return ids;
}

// Appends to the list without clearing it, so a caller can gather several levels in one list.
void GetBADisplayNamesOfLevel(int L, std::vector<std::string>& list) {
  for (int id : GetBADisplayIDsOfLevel(L)) list.push_back(GetBADisplayName(id));
}

std::string GetBACoverageIndName(int k) {
  return Tables().indicatorNames[static_cast<size_t>(plat::CheckRange(k, 1, BA_NumIndicators) - 1)];
}

std::string GetBAEquityTypeName(int e) {
  return Tables().equityNames[static_cast<size_t>(plat::CheckRange(e, 1, 4) - 1)];
}

void GetBAChartOpt(BA_TChartOptRec& rec) {
  rec = Tables().chartOpt;
}
void SetBAChartOpt(const BA_TChartOptRec& rec) {
  Tables().chartOpt = rec;
}

// ---- Tracer defaults

void ReadBATracerDefaults(int p) {
  plat::TextReader f(plat::ResolvePath("BA/TracerDefaultDB.csv", GetAppPath()));
  // The first eleven lines are skipped unread; data lines start after them. A shorter file simply
  // ends the reading.
  for (int i = 0; i < 11 && !f.Eof(); ++i) f.Readln();
  while (!f.Eof()) {
    const std::string line = f.ReadLine();
    if (TrimShortStr(line).empty()) continue;
    const int c = plat::CheckRange(FieldToInt(GetDelimitedField(line, ',', 1)), 0, 255);
    const int m = plat::CheckRange(FieldToInt(GetDelimitedField(line, ',', 2)), 0, 255);
    TIVRecord rec;
    GetIVRecByMstID(p, m, rec);
    // A line takes effect only if the projection has the intervention and the channel delivers it;
    // otherwise the channel keeps the tracer it had.
    if (rec.SlotID == 0 || GetOQIVDelivChan(p, rec.SlotID, c) == 0) continue;
    // A default tracer is also switched on as an active intervention. When several lines name the
    // same channel, the last one that applies wins.
    SetIVActive(p, rec.SlotID, true);
    SetBATracerIntID(p, c, 2, rec.SlotID);
    SetBATracerIntID(p, c, 1, rec.SlotID);
    for (int k : BA_UsedIndicators) {
      // Fields 1 and 2 are the channel and the intervention, and the notes follow without a column
      // for indicator 4. So indicator 3 reads field 5 and indicator 5 reads field 6.
      const std::string note = GetDelimitedField(line, ',', k <= 3 ? k + 2 : k + 1);
      SetBAIndicatorNote(p, c, k, 2, note);
      SetBAIndicatorNote(p, c, k, 1, note);
    }
  }
}

// ---- Links

BA_TLinks BADefaultLinks() {
  BA_TLinks l;
  l.QMAllProjectionsValid = [] { return QMAllProjectionsValid(); };
  // Called with force off, so the demography decides for itself whether it must calculate.
  l.QMCalcDriver = [](int p) { return QMCalcDriver(false, static_cast<uint8_t>(p)); };
  // A projection without child survival has no coverage to read or set: it reads as none entered.
  l.SetCSCoverageTargets = [](int p, int from, int to,
                              const std::vector<const CS_TIntervCoverageObj*>& list) {
    if (CSDataExists(p)) CSSetCoverageTargets(p, from, to, list);
  };
  // Without child survival the year indexes fall back to 1, so that callers still get a usable
  // index.
  l.CSCovTYIndex = [](int p) { return CSDataExists(p) ? static_cast<int>(GetCSCovTYIndex(p)) : 1; };
  l.CSImpactBYIndex = [](int p) { return CSDataExists(p) ? static_cast<int>(GetCSImpactBYIndex(p)) : 1; };
  l.CSCoverageValid = [](int p, int i) { return CSDataExists(p) && GetCSCoverageValid(p, i, 0); };
  l.CSCoverage = [](int p, int i, int t) { return CSDataExists(p) ? GetCSCoverage(p, i, 0, t) : 0.0; };
  l.CSHoldsCoverage = [](int p) { return CSDataExists(p); };
  l.CSCoverageTyped = [](int p, int i) {
    if (!CSDataExists(p)) return false;
    TIVRecord rec;
    GetIVRec(p, i, rec);
    return CSCoverageRowKind(p, rec, 0, GetCSCalcCovFromInputs(p)) == CS_TCoverageRowKind::Typed;
  };
  // The data is marked as changed before the other modules are told, so whoever reacts to the
  // notice already finds the mark.
  l.CSCoverageChanged = [](int p) {
    if (!CSDataExists(p)) return;
    SetCSDataChanged(p, true);
    NotifyModuleChanged(p, GB_ModChildSurvival);
  };
  // Both tests come before the first write, so an answer of false leaves the caller's shares
  // untouched.
  l.ICLevelShares = [](int p, int i, std::array<double, BA_NumLevels + 1>& shares) {
    if (!IsModuleActive(p, GB_ModInterventionCosting) || !ICDataExists(p)) return false;
    for (int L = 1; L <= BA_NumLevels; ++L)
      shares[static_cast<size_t>(L)] = GetICPercDelivAtChanLevel(p, i, 1, L);
    return true;
  };
  return l;
}
// Replaces the whole set, so members left empty are not filled from the defaults. An empty
// CSCoverageChanged or ICLevelShares is tolerated; calling through the others when empty raises an
// error.
void SetBALinks(BA_TLinks links) {
  Links() = std::move(links);
}
const BA_TLinks& GetBALinks() {
  return Links();
}

bool BAQMAllProjectionsValid() {
  return Need(Links().QMAllProjectionsValid, "the demography")();
}
bool BAQMCalcDriver(int p) {
  return Need(Links().QMCalcDriver, "the demography")(p);
}
void BASetCSCoverageTargets(int p, int fromYrIdx, int toYrIdx,
                            const std::vector<const CS_TIntervCoverageObj*>& list) {
  Need(Links().SetCSCoverageTargets, "child survival")(p, fromYrIdx, toYrIdx, list);
  // Sent after the targets are set, so that listeners read the new coverage.
  if (Links().CSCoverageChanged) Links().CSCoverageChanged(p);
}
int BAGetCSCovTYIndex(int p) {
  return Need(Links().CSCovTYIndex, "child survival")(p);
}
int BAGetCSImpactBYIndex(int p) {
  return Need(Links().CSImpactBYIndex, "child survival")(p);
}
bool BAGetCSCoverageValid(int p, int i) {
  return Need(Links().CSCoverageValid, "child survival")(p, i);
}
double BAGetCSCoverage(int p, int i, int t) {
  return Need(Links().CSCoverage, "child survival")(p, i, t);
}
bool BAGetCSHoldsCoverage(int p) {
  return Need(Links().CSHoldsCoverage, "child survival")(p);
}
bool BAGetCSCoverageTyped(int p, int i) {
  return Need(Links().CSCoverageTyped, "child survival")(p, i);
}
// The attribute marks interventions without a coverage of their own, hence the negation.
bool BAHasOwnCoverage(int p, int i) {
  TIVRecord rec;
  GetIVRec(p, i, rec);
  return !rec.AttrSet.Contains(IV_AttrNoCoverage);
}
// Chooses the shares in a fixed order: those already entered, then 100 for a sole level, then
// those of intervention costing, and otherwise zeros. The result is in percent and indexed by
// level from 1; index 0 stays unused. Nothing is stored here, which is left to the caller.
std::array<double, BA_NumLevels + 1> BAStartingLevelShares(int p, int i) {
  std::array<double, BA_NumLevels + 1> shares{};
  std::array<bool, BA_NumLevels + 1> used{};
  int levels = 0, only = 0;
  bool entered = false;
  for (int L = 1; L <= BA_NumLevels; ++L) {
    used[static_cast<size_t>(L)] = IVUsesDelivChanLevel(p, i, L);
    if (!used[static_cast<size_t>(L)]) continue;
    ++levels;
    only = L;
    shares[static_cast<size_t>(L)] = GetBADelivChanLevCoverage(p, i, L);
    // One non-zero share makes the whole set count as entered: 0 and 30 are returned as they are,
    // not completed to 100.
    entered = entered || shares[static_cast<size_t>(L)] != 0;
  }
  if (entered || levels == 0) return shares;
  if (levels == 1) {
    shares[static_cast<size_t>(only)] = 100;  // the only share that sums to 100
    return shares;
  }
  // Costing shares go into a separate array so that levels the intervention does not use stay 0.
  // Costing shares of 50, 30 and 20 with the third level unused give 50, 30 and 0; they are not
  // scaled up to 100.
  std::array<double, BA_NumLevels + 1> costing{};
  if (BAGetICLevelShares(p, i, costing))
    for (int L = 1; L <= BA_NumLevels; ++L)
      if (used[static_cast<size_t>(L)]) shares[static_cast<size_t>(L)] = costing[static_cast<size_t>(L)];
  return shares;
}
bool BACoverageMissing(int p, int i, double v) {
  return !BAGetCSCoverageValid(p, i) && (v == 0 || std::fabs(v - 99.9) <= 0.01);
}
std::string BAGetPCProgCostAreaName(int n) {
  return GetPCProgCostAreaName(n);
}
// A link that is not set answers false like one without data, so BAStartingLevelShares falls back
// to zeros instead of failing.
bool BAGetICLevelShares(int p, int i, std::array<double, BA_NumLevels + 1>& shares) {
  return Links().ICLevelShares && Links().ICLevelShares(p, i, shares);
}
