/*
 * Keeps the intervention-costing state that lives for the whole program: the slot table of TICData
 * objects, the indicator list and one set of chart options. Each sits in a function-local static,
 * so it is built on first use. The accessors take a projection index, fetch that slot's object
 * through ICData and then index into its arrays, so CreateICData must have filled the slot first.
 * InitICDefinitions has to run before the indicator lookups find anything.
 */
#include "modules/healthsystem/interventioncosting/ic_data.h"

#include <array>

#include "framework/language.h"
#include "framework/projection_slots.h"
#include "platform/core/errors.h"

namespace {

TProjectionSlots<TICData>& Table() {
  static TProjectionSlots<TICData> table("intervention-costing data");
  return table;
}

std::array<IC_TIndRec, IC_NumIndicators>& Indicators() {
  static std::array<IC_TIndRec, IC_NumIndicators> table;
  return table;
}

IC_TChartOptRec& ChartOptions() {
  static IC_TChartOptRec options;
  return options;
}

// The dot counts only after the last slash: "dir/proj.IC" gives "dir/proj.ICI", while "a.b/proj"
// has its dot in the folder and gives "a.b/proj.ICI". ICIngredientFileName in ic_file.cpp applies
// the same rule, so change both together.
std::string WithExtension(const std::string& name, const std::string& ext) {
  const auto slash = name.find_last_of('/');
  const auto dot = name.find_last_of('.');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return name + ext;
  return name.substr(0, dot) + ext;
}

int Set(int set) {
  return plat::CheckRange(set, 1, 2);
}

}  // namespace

TICData::TICData(int32_t FirstYear, int32_t FinalYear, const std::string& FileName)
    : firstYear(FirstYear), finalYear(FinalYear), finalYrIndex(GBYearCount(FirstYear, FinalYear)) {
  fileNames[1] = FileName;
  // Derived only here: a later change of entry 1, by SetICFileName or by reading a data file,
  // leaves this entry as it was.
  fileNames[2] = WithExtension(FileName, ".ICI");
}

// ---- Definitions

void InitICDefinitions() {
  InitICIndicators();
  SetICChartOptDefaults();
}

// The position in kNames fixes the id: text 2971 at position 4 becomes indicator 5. Records are
// overwritten in place, so pointers handed out by GetICIndicatorRecs stay valid and show the new
// names after a language change.
void InitICIndicators() {
  static constexpr std::array<int, IC_NumIndicators> kNames = {2584, 2585, 2586, 2587,
                                                               2971, 2972, 2973, 2974};
  for (int i = 0; i < IC_NumIndicators; ++i) {
    IC_TIndRec& r = Indicators()[static_cast<size_t>(i)];
    r.indID = static_cast<uint8_t>(i + 1);
    r.sectID = 1;
    r.rDec = 0;
    r.extract = 0;
    r.indName = GetStr(kNames[static_cast<size_t>(i)]);
  }
}

void SetICChartOptDefaults() {
  ChartOptions() = IC_TChartOptRec{};
}
void GetICChartOptions(IC_TChartOptRec& rec) {
  rec = ChartOptions();
}
void SetICChartOptions(const IC_TChartOptRec& rec) {
  ChartOptions() = rec;
}

void GetICIndicatorName(int ID, std::string& Name) {
  for (const auto& r : Indicators())
    if (r.indID == ID) Name = r.indName;
}
// Appends without clearing, so the caller passes an empty vector unless it wants to extend a list.
void GetICIndicatorNames(int SectID, std::vector<std::string>& Names) {
  for (const auto& r : Indicators())
    if (r.sectID == SectID) Names.push_back(r.indName);
}
// Appends pointers into the static table, which keeps ownership: the caller must not delete them.
void GetICIndicatorRecs(int SectID, std::vector<const IC_TIndRec*>& Recs) {
  for (const auto& r : Indicators())
    if (r.sectID == SectID) Recs.push_back(&r);
}

// ---- Projection table

void ClearICDataTable() {
  Table().FreeAll();
}
bool CreateICData(int p, int32_t FirstYear, int32_t FinalYear, const std::string& FileName) {
  Table().Make(p, FirstYear, FinalYear, FileName);
  return true;
}
void FreeICData(int p) {
  Table().Free(p);
}
void FreeAllICData() {
  Table().FreeAll();
}
void CloseICData(int p) {
  Table().Close(p);
}
// Moves the year and the year count together, because the file reader and writer loop to
// finalYrIndex. Nothing is resized, as the arrays have a fixed 101 years, and stored results and
// projectionValid stay as they are.
void ChangeICFinalYear(int p, int32_t FinalYear) {
  TICData& d = ICData(p);
  d.finalYear = FinalYear;
  d.finalYrIndex = GBYearCount(d.firstYear, FinalYear);
}
bool ICDataExists(int p) {
  return Table().Exists(p);
}
uint8_t ICCountProjections() {
  return Table().Count();
}
// True when no projection is open, since the loop then never runs. An empty slot within 1..n would
// make ICData raise plat::EError.
bool ICAllProjectionsValid() {
  const int n = ICCountProjections();
  for (int p = 1; p <= n; ++p)
    if (!ICData(p).projectionValid) return false;
  return true;
}
// The reference is to the stored object itself, so do not keep it past a call that frees or closes
// the slot.
TICData& ICData(int p) {
  return Table().Get(p);
}

// ---- Field accessors

#define IC_SCALAR(Name, Type, field) \
  Type GetIC##Name(int p) {          \
    return ICData(p).field;          \
  }                                  \
  void SetIC##Name(int p, Type v) {  \
    ICData(p).field = v;             \
  }
// These setters store the one field and nothing else: SetICFinalYear does not recompute
// finalYrIndex (ChangeICFinalYear does). No setter here marks dataChanged or clears
// projectionValid, so callers do that themselves.
IC_SCALAR(FirstYear, int32_t, firstYear)
IC_SCALAR(FinalYear, int32_t, finalYear)
IC_SCALAR(FinalYrIndex, int32_t, finalYrIndex)
IC_SCALAR(DataChanged, bool, dataChanged)
IC_SCALAR(ProjectionValid, bool, projectionValid)
IC_SCALAR(YearToDisplay, uint8_t, yearToDisplay)
#undef IC_SCALAR

void SetICFileName(int p, int i, const std::string& name) {
  ICData(p).fileNames[i] = name;
}
std::string GetICFileName(int p, int i) {
  return ICData(p).fileNames[i];
}

void GetICIntervRec(int p, int n, IC_TIntervRec& rec) {
  rec = ICData(p).intervRecords[n];
}
// Replaces the whole record, both lists included, so a change made through another setter since
// the record was fetched is lost.
void SetICIntervRec(int p, int n, const IC_TIntervRec& rec) {
  ICData(p).intervRecords[n] = rec;
}
void GetICIngredientRec(int p, int n, IC_TIngredientRec& rec) {
  rec = ICData(p).ingredients[n];
}
void SetICIngredientRec(int p, int n, const IC_TIngredientRec& rec) {
  ICData(p).ingredients[n] = rec;
}
void GetICIngredientRecByMstID(int p, int64_t ID, IC_TIngredientRec& rec) {
  // Makes a miss visible: callers test ingrID > 0, since the other fields of rec keep what they
  // held before.
  rec.ingrID = 0;
  const TICData& d = ICData(p);
  for (int g = 1; g <= IC_NumIngredients; ++g)
    if (d.ingredients[g].mstIngrID == ID) {
      rec = d.ingredients[g];
      return;
    }
}
// Here set comes before n, unlike the intervention accessors: (p, 2, 17) is the price in use of
// entry 17. All are ints, so a swap still compiles.
double GetICIngredientUnitCost(int p, int set, int n) {
  return ICData(p).ingredients[n].unitCost[Set(set)];
}
void SetICIngredientUnitCost(int p, int set, int n, double v) {
  ICData(p).ingredients[n].unitCost[Set(set)] = v;
}
double GetICDrugPriceAdjust(int p, int i) {
  return ICData(p).drugPriceAdjust[i];
}
void SetICDrugPriceAdjust(int p, int i, double v) {
  ICData(p).drugPriceAdjust[i] = v;
}
double GetICPercDelivAtChanLevel(int p, int n, int set, int level) {
  return ICData(p).intervRecords[n].percDelivAtChanLevel(set, level);
}
void SetICPercDelivAtChanLevel(int p, int n, int set, int level, double v) {
  ICData(p).intervRecords[n].percDelivAtChanLevel(set, level) = v;
}
double GetICCostPerCase(int p, int n, int set, int level) {
  return ICData(p).intervRecords[n].costPerCase(set, level);
}
void SetICCostPerCase(int p, int n, int set, int level, double v) {
  ICData(p).intervRecords[n].costPerCase(set, level) = v;
}
// The year comes first and is an index from 1, not a calendar year: (p, 3, 70, 2) reads
// popInNeed(2, 3) of intervention 70. Indexes beyond finalYrIndex up to 101 are accepted, but the
// data file does not save them.
double GetICPopInNeed(int p, int year, int n, int set) {
  return ICData(p).intervRecords[n].popInNeed(set, year);
}
void SetICPopInNeed(int p, int year, int n, int set, double v) {
  ICData(p).intervRecords[n].popInNeed(set, year) = v;
}
int32_t GetICVisitsPerCase(int p, int n, int set) {
  return ICData(p).intervRecords[n].visitsPerCase[set];
}
// The value itself is not checked here. Keep it, and the hospital days below, within
// 0..IC_MaxVisitsPerCase, because the data file's reader refuses a file with a set 2 value outside
// that range.
void SetICVisitsPerCase(int p, int n, int set, int32_t v) {
  ICData(p).intervRecords[n].visitsPerCase[set] = v;
}
int32_t GetICHospDaysPerCase(int p, int n, int set) {
  return ICData(p).intervRecords[n].hospDaysPerCase[set];
}
void SetICHospDaysPerCase(int p, int n, int set, int32_t v) {
  ICData(p).intervRecords[n].hospDaysPerCase[set] = v;
}

#define IC_RESULT3(Name, field)                                   \
  double GetIC##Name(int p, int n, int level, int year) {         \
    return ICData(p).field(n, level, year);                       \
  }                                                               \
  void SetIC##Name(int p, int n, int level, int year, double v) { \
    ICData(p).field(n, level, year) = v;                          \
  }
// For TotDrugsReq, n is an ingredient number 1..185; for the other results it is an intervention
// 1..75.
IC_RESULT3(NumCasesCovered, numCasesCovered)
IC_RESULT3(AddNumCasesCovered, addNumCasesCovered)
IC_RESULT3(DrugSupplyCosts, drugSupplyCosts)
IC_RESULT3(AddDrugSupplyCosts, addDrugSupplyCosts)
IC_RESULT3(TotOutpatientVisits, totOutpatientVisits)
IC_RESULT3(TotDrugsReq, totDrugsReq)
#undef IC_RESULT3

double GetICTotStaffTimeReq(int p, int staffType, int year) {
  return ICData(p).totStaffTimeReq(staffType, year);
}
// Takes staff types up to IC_MaxStaffTypes (30), not just the 12 default ones, so the planner's
// own types have room.
void SetICTotStaffTimeReq(int p, int staffType, int year, double v) {
  ICData(p).totStaffTimeReq(staffType, year) = v;
}
double GetICTotHospitalBedDays(int p, int n, int year) {
  return ICData(p).totHospitalBedDays(n, year);
}
void SetICTotHospitalBedDays(int p, int n, int year, double v) {
  ICData(p).totHospitalBedDays(n, year) = v;
}
// Only editor 1 exists. The lines replace what the vector held, where GetICIndicatorNames would
// append.
void GetICEditorSources(int p, int editor, std::vector<std::string>& lines) {
  lines = ICData(p).ICEditorSources[editor];
}
void SetICEditorSources(int p, int editor, const std::vector<std::string>& lines) {
  ICData(p).ICEditorSources[editor] = lines;
}
