/*
 * Holds the fiscal-space data of each open projection, the name and indicator tables shared by all
 * of them, and the loaders that fill country defaults from two database files. Accessors go
 * through FSData to a projection's record and write straight into it, without touching its valid
 * flag. Scenario targets carry a flag that tells whether they were set; those without it are
 * copied from the baseline whenever FSFollowBaselineTargets runs. The shared names are copies of
 * language texts, so InitFSTables or FillFSNameTables has to run before they are read.
 */
#include "modules/healthsystem/fiscalspace/fs_data.h"

#include <algorithm>
#include <array>

#include "framework/language.h"
#include "framework/projection_slots.h"
#include "framework/settings.h"
#include "framework/text_routines.h"
#include "modules/healthsystem/core/oq_data.h"
#include "modules/healthsystem/core/oq_links.h"
#include "platform/core/errors.h"
#include "platform/core/number_text.h"
#include "platform/core/paths.h"
#include "platform/core/text_file.h"

namespace {

// One table for the whole program, created on first use; projections are addressed by their number
// p.
TProjectionSlots<TFSData>& Table() {
  static TProjectionSlots<TFSData> table("fiscal-space data");
  return table;
}

// Each name array has one element more than it has names: element 0 stays unused so that names are
// numbered from 1, as the callers count them.
struct TTables {
  std::vector<FS_TIndRec> indicators;
  std::string moduleName;
  std::array<std::string, 4> baselineRevenueNames;
  std::array<std::string, 4> baselineExpenditureNames;
  std::array<std::string, 6> assumptionNames;
  std::array<std::string, 4> FSHTypeNames;
  std::array<std::string, 3> FSHDataTypeNames;
  std::array<std::string, 11> financialIndicNames;
  FS_TChartOptRec chartOpt;
};

TTables& Tables() {
  static TTables t;
  return t;
}

template <size_t N>
void Fill(std::array<std::string, N>& names, std::initializer_list<int> texts) {
  // Text numbers are placed from element 1 on, so the list may hold at most N - 1 of them; three
  // texts fill elements 1 to 3 of an array of 4.
  size_t i = 1;
  for (int n : texts) names[i++] = GetStr(n);
}

template <size_t N>
const std::string& NameOf(const std::array<std::string, N>& names, int n) {
  // The upper limit comes from the array's own size, so a longer table needs no change here.
  return names[static_cast<size_t>(plat::CheckRange(n, 1, static_cast<int>(N) - 1))];
}

int Scenario(int s) {
  return plat::CheckRange(s, 1, FS_NumScenarios);
}

// A number field of a database line; `lenient`: a field that is not a number counts as 0, otherwise it
// raises plat::EConvertError. An empty field is no value (0) either way.
double NumberField(const std::string& line, int n, bool lenient) {
  const std::string s = TrimShortStr(GetDelimitedField(line, ',', n));
  if (s.empty()) return 0.0;
  const auto v = plat::TryParseDouble(s);
  if (v) return *v;
  if (lenient) return 0.0;
  throw plat::EConvertError("'" + s + "' is not a valid floating point value");
}

// The first line from the reader's position on whose field 1 is countryCode; empty when none is.
std::string CountryLine(plat::TextReader& f, int countryCode) {
  // The reader is left just after the matching line, and the search does not go back to the start.
  // Lines whose first field is empty or not a whole number are passed over, so headings and blank
  // rows do no harm.
  while (!f.Eof()) {
    const std::string line = f.ReadLine();
    const std::string code = TrimShortStr(GetDelimitedField(line, ',', 1));
    if (code.empty()) continue;
    const auto v = plat::TryParseInt(code);
    if (v && *v == countryCode) return line;
  }
  return {};
}

std::string DatabasePath(const std::string& name) {
  return plat::ResolvePath("FS/" + name, GetAppPath());
}

}  // namespace

TFSData::TFSData(int32_t FirstYear, int32_t FinalYear, const std::string& FileName)
    : firstYear(FirstYear), finalYear(FinalYear), fileName(FileName) {
  // The number of years is checked against 0 to 255 before the cast, because a larger count would
  // otherwise wrap around silently in the 8-bit index.
  finalYrIndex = static_cast<uint8_t>(plat::CheckRange(GBYearCount(firstYear, finalYear), 0, 255));
}

// ---- Projection table

void InitFSDataSlots() {
  Table().FreeAll();
}
void FreeAllFSData() {
  Table().FreeAll();
}
bool CreateFSData(int p, int32_t FirstYear, int32_t FinalYear, const std::string& FileName) {
  // What the slot held before is released first, so creating over an existing projection replaces
  // its data completely.
  Table().Free(p);
  Table().Make(p, FirstYear, FinalYear, FileName);
  return true;
}
void FreeFSData(int p) {
  Table().Free(p);
}
void RemoveFSData(int p) {
  Table().Close(p);
}
void ChangeFSFinalYear(int p, int32_t FinalYear) {
  // Only the final year and its index change; the yearly series keep their contents, since they
  // are not sized by the final year here.
  TFSData& d = FSData(p);
  d.finalYear = FinalYear;
  d.finalYrIndex = static_cast<uint8_t>(plat::CheckRange(GBYearCount(d.firstYear, FinalYear), 0, 255));
}
bool FSDataExists(int p) {
  return Table().Exists(p);
}
uint8_t GetFSProjCount() {
  return Table().Count();
}
bool AllFSProjectionsValid() {
  // With no projection open the loop does not run and the answer is true.
  const int n = GetFSProjCount();
  for (int p = 1; p <= n; ++p)
    if (!FSData(p).projectionValid) return false;
  return true;
}
TFSData& FSData(int p) {
  return Table().Get(p);
}

// ---- Field accessors

#define FS_DEFINE_SCALAR(Name, Type, field) \
  Type GetFS##Name(int p) {                 \
    return FSData(p).field;                 \
  }                                         \
  void SetFS##Name(int p, Type value) {     \
    FSData(p).field = value;                \
  }
// Each entry of the list in the header becomes a getter and a setter for one field of the record.
// A new entry therefore needs a field of the given name in TFSData; the scenario list below works
// alike, with the scenario number checked before it is used as an index.
FS_SCALAR_ACCESSORS(FS_DEFINE_SCALAR)
#undef FS_DEFINE_SCALAR

#define FS_DEFINE_SCENARIO(Name, field)          \
  double GetFS##Name(int p, int s) {             \
    return FSData(p).field[Scenario(s)];         \
  }                                              \
  void SetFS##Name(int p, int s, double value) { \
    FSData(p).field[Scenario(s)] = value;        \
  }
FS_SCENARIO_ACCESSORS(FS_DEFINE_SCENARIO)
#undef FS_DEFINE_SCENARIO

void SetFSFileName(int p, const std::string& name) {
  FSData(p).fileName = name;
}
std::string GetFSFileName(int p) {
  return FSData(p).fileName;
}
std::string GetFSScenarioName(int p, int s) {
  return FSData(p).scenarioNames[Scenario(s)];
}
void SetFSScenarioName(int p, int s, const std::string& name) {
  FSData(p).scenarioNames[Scenario(s)] = name;
}
std::string FSDefaultScenarioName(int s) {
  return GetStr(5153 + Scenario(s));  // texts 5154, 5155, 5156
}
std::string FSScenarioLabel(int p, int s) {
  // The default is substituted for display only: the stored name stays empty, and
  // GetFSScenarioName still returns it so.
  const std::string name = GetFSScenarioName(p, s);
  return name.empty() ? FSDefaultScenarioName(s) : name;
}
namespace {

int Target(int target) {
  return plat::CheckRange(target, 1, FS_NumTargets);
}

// Target 1 is the revenue in percent of GDP at the final year, target 2 the health share of
// government expenditure. The reference leads into the record, so assigning to it changes the
// projection.
FS_TScenarioAr& TargetValues(TFSData& d, int target) {
  return Target(target) == 1 ? d.domestRevenPropGDP : d.govHlthExpPropGovExp;
}

// Must pair with TargetValues: the baseline returned for a target is the value at F from which the
// calculation draws its line to that target.
double& TargetBaseline(TFSData& d, int target) {
  return Target(target) == 1 ? d.govTotRevenuePercGDP : d.govHlthExpPercTotGovExp;
}

}  // namespace

void SetFSNeutralAssumptions(int p) {
  TFSData& d = FSData(p);
  for (int s = 1; s <= FS_NumScenarios; ++s) {
    d.scenarioNames[s] = FSDefaultScenarioName(s);
    for (int k = 1; k <= FS_NumTargets; ++k) d.targetSet(k, s) = 0;
    // 100 percent is the neutral value: FSScenarioGDP then multiplies by 1, and the aid and
    // private expenditure indexes stay at 100 in every year.
    d.IMFGDPAdjustment[s] = 100.0;
    d.externalAidMultiplier[s] = 100.0;
    d.privExpendMultiplier[s] = 100.0;
  }
  // Has to come after the flags are cleared, because it writes only targets whose flag is 0; run
  // earlier, it would leave targets that had been set at their old values.
  FSFollowBaselineTargets(p);
}
bool GetFSTargetSet(int p, int target, int s) {
  return FSData(p).targetSet(Target(target), Scenario(s)) != 0;
}
void SetFSTargetSet(int p, int target, int s, bool set) {
  FSData(p).targetSet(Target(target), Scenario(s)) = set ? 1 : 0;
}
double GetFSTargetBaseline(int p, int target) {
  return TargetBaseline(FSData(p), target);
}
double GetFSTarget(int p, int target, int s) {
  return TargetValues(FSData(p), target)[Scenario(s)];
}
// With a revenue baseline of 20 and only scenario 2 set, to 25, the three revenue targets become
// 20, 25 and 20. Call it again after a baseline changes, since the baseline setters do not do so
// themselves.
void FSFollowBaselineTargets(int p) {
  TFSData& d = FSData(p);
  for (int k = 1; k <= FS_NumTargets; ++k)
    for (int s = 1; s <= FS_NumScenarios; ++s)
      if (d.targetSet(k, s) == 0) TargetValues(d, k)[s] = TargetBaseline(d, k);
}
void FSMarkTargetsThatDiffer(int p) {
  TFSData& d = FSData(p);
  for (int k = 1; k <= FS_NumTargets; ++k)
    for (int s = 1; s <= FS_NumScenarios; ++s)
      if (TargetValues(d, k)[s] != TargetBaseline(d, k)) d.targetSet(k, s) = 1;
}
double GetFSGDP(int p, int t) {
  return FSData(p).GDP[t];
}
void SetFSGDP(int p, int t, double value) {
  FSData(p).GDP[t] = value;
}
// Changes the GDP of year F and carries the later years along, keeping their growth. Replacing 200
// by 250 gives a factor of 1.25, so a later 400 becomes 500.
void SetFSBaseGDP(int p, int F, double value) {
  plat::Array<double>& gdp = FSData(p).GDP;
  const double old = gdp[F];
  gdp[F] = value;
  if (old != 0.0) {
    const double factor = value / old;
    for (int t = F + 1; t <= FS_MaxYears; ++t) gdp[t] *= factor;
    return;
  }
  // Without an old base there is no factor to scale by. If a later year already has a figure, the
  // later years are left as they are; if all are 0, the new value is repeated as a flat path.
  for (int t = F + 1; t <= FS_MaxYears; ++t)
    if (gdp[t] != 0.0) return;
  for (int t = F + 1; t <= FS_MaxYears; ++t) gdp[t] = value;
}
double GetFSFinancialIndicData(int p, int ind, int s, int t) {
  return FSData(p).financialIndicData(ind, s, t);
}
void SetFSFinancialIndicData(int p, int ind, int s, int t, double value) {
  FSData(p).financialIndicData(ind, s, t) = value;
}
double GetFSFinancSpaceHealthIndicData(int p, int type, int unit, int s, int t) {
  return FSData(p).financSpaceHealthIndicData(type, unit, s, t);
}
void SetFSFinancSpaceHealthIndicData(int p, int type, int unit, int s, int t, double value) {
  FSData(p).financSpaceHealthIndicData(type, unit, s, t) = value;
}
std::vector<std::string> GetFSEditorSources(int p, int sheet) {
  return FSData(p).FSEditorSources[sheet];
}
void SetFSEditorSources(int p, int sheet, const std::vector<std::string>& lines) {
  FSData(p).FSEditorSources[sheet] = lines;
}

// ---- Module-wide tables

void InitFSTables() {
  // The names are stored as copies, so after the texts behind GetStr change the tables show the
  // old ones until FillFSNameTables runs again. That call leaves the chart options alone, which
  // are reset only here and in ResetFSChartOptions.
  FillFSNameTables();
  ResetFSChartOptions();
}

void FillFSNameTables() {
  TTables& t = Tables();
  Fill(t.baselineRevenueNames, {1909, 3132, 3133});
  Fill(t.baselineExpenditureNames, {1927, 3134, 3135});
  Fill(t.assumptionNames, {3148, 3149, 3150, 3151, 3152});
  Fill(t.FSHTypeNames, {3155, 3157, 3156});
  Fill(t.FSHDataTypeNames, {3171, 1997});
  Fill(t.financialIndicNames, {1909, 2495, 3166, 3136, 3167, 3138, 3169, 3140, 3170, 3142});
  BuildFSIndicatorTable();
}

void BuildFSIndicatorTable() {
  TTables& t = Tables();
  // Assigning the list replaces the records, so pointers obtained from ListFSSectionIndicatorRecs
  // must not be kept across a rebuild.
  t.indicators = {{1, 1, 1, 0, GetStr(3143)}, {2, 1, 2, 0, GetStr(2500)}, {3, 1, 1, 0, GetStr(3175)}};
  t.moduleName = GetStr(2474);
}

std::string GetFSModuleName() {
  return Tables().moduleName;
}

void ResetFSChartOptions() {
  FS_TChartOptRec& o = Tables().chartOpt;
  // The dimension setting survives a reset; every other option returns to its default from
  // FS_TChartOptRec.
  const uint8_t dim = o.dim;
  o = FS_TChartOptRec{};
  o.dim = dim;
}
void GetFSChartOptions(FS_TChartOptRec& rec) {
  rec = Tables().chartOpt;
}
void SetFSChartOptions(const FS_TChartOptRec& rec) {
  Tables().chartOpt = rec;
}

std::string GetFSIndicatorName(int indID) {
  for (const FS_TIndRec& r : Tables().indicators)
    if (r.indID == indID) return r.indName;
  return {};
}
int GetFSIndicatorID(const std::string& name) {
  // 0 means that no indicator has this name; should two share a name, the later one wins. The
  // match is against the current texts, so a name saved before the tables were refilled with other
  // texts is not found.
  int id = 0;
  for (const FS_TIndRec& r : Tables().indicators)
    if (r.indName == name) id = r.indID;
  return id;
}
void ListFSSectionIndicators(int section, std::vector<std::string>& names) {
  // Appends to the list without clearing it, so a caller can collect several sections in turn.
  for (const FS_TIndRec& r : Tables().indicators)
    if (r.sectID == section) names.push_back(r.indName);
}
void ListFSSectionIndicatorRecs(int section, std::vector<const FS_TIndRec*>& recs) {
  // The pointers refer to the shared table itself, not to copies, and hold only until it is
  // rebuilt.
  for (const FS_TIndRec& r : Tables().indicators)
    if (r.sectID == section) recs.push_back(&r);
}
int GetFSIndicatorDecimals(int indID) {
  for (const FS_TIndRec& r : Tables().indicators)
    if (r.indID == indID) return r.rDec;
  return 0;
}
std::string GetFSBaselineRevenueName(int n) {
  return NameOf(Tables().baselineRevenueNames, n);
}
std::string GetFSBaselineExpenditureName(int n) {
  return NameOf(Tables().baselineExpenditureNames, n);
}
std::string GetFSAssumptionName(int n) {
  return NameOf(Tables().assumptionNames, n);
}
std::string GetFSHTypeName(int n) {
  return NameOf(Tables().FSHTypeNames, n);
}
std::string GetFSHDataTypeName(int n) {
  return NameOf(Tables().FSHDataTypeNames, n);
}
std::string GetFSFinancialIndicName(int n) {
  return NameOf(Tables().financialIndicNames, n);
}

// ---- Country defaults

void LoadFSGDPDefaults(int p, int countryCode) {
  // Stores the country's six data years and then extends them at the last observed growth rate.
  // Years before the first health-system year are skipped, and a country missing from the file
  // leaves the projection's GDP unchanged.
  TFSData& d = FSData(p);
  plat::TextReader f(DatabasePath("GDPDB.csv"));
  // The first 11 lines are skipped and the twelfth is the header, whose field 4 gives the year of
  // the first data column. A file that ends early yields an empty header and no country line, so
  // nothing is stored.
  for (int i = 0; i < 11 && !f.Eof(); ++i) f.Readln();
  const std::string header = f.Eof() ? std::string() : f.ReadLine();
  const int y0 = static_cast<int>(NumberField(header, 4, false));
  const std::string line = CountryLine(f, countryCode);
  if (line.empty()) return;
  const int firstHealthYear = GetOQFirstYrOXA(p);
  const int firstYear = GetOQFirstYear(p);
  // A year is stored from the first health-system year on, within the projection's year indexes.
  auto store = [&](int year, double v) {
    // Year indexes count from 1 at the projection's first year: with a first year of 2001, the
    // year 2020 has index 20.
    const int t = year - firstYear + 1;
    if (year >= firstHealthYear && t >= 1 && t <= FS_MaxYears) d.GDP[t] = v;
  };
  std::array<double, 6> data{};
  int last = -1;  // the last data year with a figure
  for (int k = 0; k <= 5; ++k) {
    // Fields are read strictly here: text that is not a number raises an error instead of passing
    // for a year without a figure. Years stored before the faulty field remain in the record.
    data[static_cast<size_t>(k)] = NumberField(line, 4 + k, false);
    store(y0 + k, data[static_cast<size_t>(k)]);
    if (data[static_cast<size_t>(k)] != 0.0) last = k;
  }
  // The growth of the last year with a figure goes on, from the data themselves: a series whose last
  // years have no figure continues from the last one it has (not from 0), and a projection whose first
  // health-system year lies after the data still gets its path. Two years with a base above 0 are needed:
  // a country without data is left as it is.
  if (last < 1 || !(data[static_cast<size_t>(last - 1)] > 0.0)) return;
  double before = data[static_cast<size_t>(last - 1)];
  double value = data[static_cast<size_t>(last)];
  // Starts right after the last figure, so zeros stored above for trailing empty years are
  // overwritten. It runs to FS_MaxYears rather than to the final year, so the path also covers
  // years beyond the projection's present end.
  for (int year = y0 + last + 1; year - firstYear + 1 <= FS_MaxYears; ++year) {
    // The ratio of the last two figures is carried on each year: after 100 and 110 come 121 and
    // 133.1. Years too early to be stored still advance the value, which keeps the later ones on
    // the same path.
    const double next = value * ((value - before) / before + 1.0);
    before = value;
    value = next;
    store(year, value);
  }
}

void LoadFSEconomicIndicatorDefaults(int p, int countryCode) {
  TFSData& d = FSData(p);
  plat::TextReader f(DatabasePath("EconomicIndicatorDB.csv"));
  // Skips the 14 lines before the country rows; unlike the GDP file, no header is read, because
  // the fields are addressed by fixed position.
  for (int i = 0; i < 14 && !f.Eof(); ++i) f.Readln();
  const std::string line = CountryLine(f, countryCode);
  if (line.empty()) return;
  // Every baseline percentage the database holds, so that a new projection does not start with no
  // government revenue and no private spending (and so no government health spending) while the table has
  // the country's figures: revenue in field 10, private health spending in field 22.
  d.govTotRevenuePercGDP = NumberField(line, 10, true);
  // Fields that are not numbers count as 0 here, so one unreadable figure does not cost the
  // country its others. Only the baselines are set; scenario targets not marked as set still need
  // FSFollowBaselineTargets to take them over.
  d.govHlthExpPercTotGovExp = NumberField(line, 15, true);
  d.externalAidPercGDP = NumberField(line, 21, true);
  d.privExpendPercGDP = NumberField(line, 22, true);
}
