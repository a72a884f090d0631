#pragma once
// TUAData: the settings and results of one uncertainty analysis, held in a table of two slots (slot 1 the
// analysis of the open projection, slot 2 a file being read), the fixed table of its 23 output indicators,
// the last display configuration, and the statistics that turn the iterations into sorted runs and bounds.
// Plain C++: the window, the extract tool, the scheduler and the aggregate uncertainty all use it.

#include <bitset>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/array.h"

constexpr int UAMaxIterations = 1000;
constexpr int UAIndicatorCount = 23;    // ids 1..23
constexpr int UAResultIndicators = 21;  // ids 1..21 carry results; 22 and 23 select summary tables
constexpr int UAMaxYears = 101;

struct UA_TLFParamRec {
  double a = 0;
  double alpha = 0.3;
  double t = 1998;
  double b = 0.001;
  double beta = 0.3;
  bool operator==(const UA_TLFParamRec&) const = default;
};

// [iteration or sorted position 0..1000][indicator id 1..23][year index 1..101]
using UA_TUAResults = plat::ArrayN<float, 3>;

class TUAData {
public:
  TUAData(int firstYear, int finalYear, const std::string& fileName);

  int FirstYear;
  int FinalYear;
  int FinalIndex;
  bool DataChanged = false;
  bool ProjectionValid = false;
  bool SortingValid = false;
  std::string FileName;
  std::string HQNFileName;
  plat::ArrayN<float, 3> DistOfHIVUA;  // [4..5][1..2][1..2]
  float TransmissionRateUA = 0.05f;
  plat::ArrayN<float, 2> HIVTFRUA;  // [4..5][1 mean, 2 sd]
  plat::ArrayN<float, 1> CotrimPerNumUA;
  plat::ArrayN<float, 1> UaAdultFYUA;
  plat::ArrayN<float, 1> UaAdultSYUA;
  plat::ArrayN<float, 1> UaChildrenLTOneUA;
  plat::ArrayN<float, 1> UaChildrenGTOneFYUA;
  plat::ArrayN<float, 1> UaChildrenGTOneSYUA;
  plat::ArrayN<float, 1> HIVSexRatioUA;
  float ConfidenceInterval = 95;
  int NumIterations = 1000;
  uint8_t TypeOfFit = 1;
  uint8_t DataQuality = 0;
  UA_TLFParamRec ParamRec;
  std::string LFHQNFileName;
  plat::ArrayN<int, 1> NationalSurveyLim;  // [1 lower, 2 upper] percent
  UA_TUAResults CalcResult;
  UA_TUAResults SortedCalcResult;
  std::string calcRunTime;
};

// The slot table (slots 1..2). A slot outside 1..2 raises plat::ERangeError.
void ClearUADataTable();
void FreeAllUAData();
bool CreateUAData(int s, int firstYear, int finalYear, const std::string& fileName);
void FreeUAData(int s);
bool UADataExists(int s);
// The object in slot s; an empty slot raises plat::ERangeError.
TUAData& UAData(int s);

// The accessors the other tools read by slot.
int GetUAFirstYear(int s);
int GetUAFinalYear(int s);
int GetUAFinalIndex(int s);
int GetUANumIterations(int s);
void SetUANumIterations(int s, int n);
float GetUAConfidenceInterval(int s);
void SetUAConfidenceInterval(int s, float ci);
bool GetUAProjectionValid(int s);
void SetUAProjectionValid(int s, bool v);
bool GetUASortingValid(int s);
void SetUASortingValid(int s, bool v);
std::string GetUAFileName(int s);
std::string GetUAHQNFileName(int s);
void SetUAHQNFileName(int s, const std::string& name);
float GetUACalcResult(int s, int n, int id, int y);
void SetUACalcResult(int s, int n, int id, int y, float v);
float GetUASortedCalcResult(int s, int n, int id, int y);
void SetUASortedCalcResult(int s, int n, int id, int y, float v);

// ---------------------------------------------------------------------------------------------------------
// The indicator table

struct UA_TIndRec {
  uint8_t indID = 0;
  uint8_t sectID = 0;
  std::string name;
  std::bitset<256> attr;
  uint8_t rDec = 0;
  uint8_t extract = 0;
};

struct UA_TChartOptions {
  uint8_t ChartType = 0;
  uint8_t Interval = 0;
  uint8_t FinalYearIdx = 255;
  uint8_t ScaleValues = 0;
  std::bitset<256> SelSet1;
  std::bitset<256> SelSet2;
};

void InitUAIndicatorTable();
void FillUAIndicatorTable();
const std::vector<UA_TIndRec>& UAIndTable();
void GetUASectionName(int n, std::string& name);
void GetUAIndicatorName(int id, std::string& name);
uint8_t GetUAIndicatorId(const std::string& name);
void ListUASectionIndicators(int n, std::vector<std::string>& list);
uint8_t GetUAIndicatorDecimals(int id);
uint8_t GetUAIndicatorExtractFlag(int id);
// The indicator is a percentage of people (the HIV prevalences and the adult incidence): its chart's value
// axis says "%".
bool UAIndicatorIsPercent(int id);
void GetUAChartOptions(UA_TChartOptions& rec);
void SetUAChartOptions(const UA_TChartOptions& rec);

// ---------------------------------------------------------------------------------------------------------
// Statistics, on slot 1

// Puts value v of iteration n into the ascending run of indicator i, year index y: after the values equal
// to it; n = 0 writes position 0 (the base projection).
void InsertUASortedValue(int n, int i, int y, float v);
void InsertUAIteration(int n);
// Positions 0..N of every sorted run of ids 1..21 rebuilt from iterations 0..N of CalcResult: the same runs
// as inserting the iterations one after another (equal values in their order of arrival), in a time that
// grows with N log N rather than N squared. Progress (0..100) is reported in steps of 10.
void BuildUASortedRuns(int N, const std::function<void(int percent)>& progress = {});
void SortUAResults();
void RescaleUAToBaseMedian();
int GetUABoundIndex(int kind);
// values[row 1..3][year index 1..101]: the bound rows of indicator id (zeros for an id outside 1..23).
void GetUAIndicatorValues(int id, int firstRow, int lastRow, plat::ArrayN<float, 2>& values, int firstYearIdx,
                          int lastYearIdx);
// The matrix GetUAIndicatorValues fills: [1..3][1..101].
plat::ArrayN<float, 2> NewUAIndicatorMatrix();
