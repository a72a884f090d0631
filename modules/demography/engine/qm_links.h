#pragma once
// The demography module's links to the family-planning, HIV-vaccine and child-survival modules, and a
// few values other modules read. The later modules are reached only through hooks that the module table
// installs at start-up; an unset hook answers as an absent module would (not active, results valid,
// nothing calculated), so the demography builds and runs without them.

#include <cstdint>

// Hooks of the later modules (signatures of their own operations).
struct QM_TModuleLinks {
  bool (*VKCalcDriver)(bool force, uint8_t p) = nullptr;      // family planning
  bool (*HVCalcDriver)(bool force, uint8_t p) = nullptr;      // HIV vaccine
  bool (*CSCalcLivesSaved)(bool force, uint8_t p) = nullptr;  // child survival
  bool (*VKAllProjectionsValid)() = nullptr;
  bool (*CSAllProjectionsValid)() = nullptr;
  bool (*HVAllProjectionsValid)() = nullptr;
  uint8_t (*GetVKAgeGroupOption)(int p) = nullptr;
  uint8_t (*GetCSCovBYIndex)(int p) = nullptr;
  double (*GetCSMR)(int p, int rate, int year) = nullptr;
};

// Installs the hooks (the module table at start-up; tests). Passing a default record removes them.
void SetQMModuleLinks(const QM_TModuleLinks& links);
const QM_TModuleLinks& GetQMModuleLinks();

// True when projection p goes by single years; otherwise shows text `message` (the module's refusal) under
// "Error" and answers false. The modules that work only on single-year projections check with it.
bool QMSingleYearOrRefuse(int p, int message);

// Another module changed projection p's demography inputs (child survival's life expectancy and child
// mortality, the HIV vaccine's incidence): its results no longer stand for them and are to be calculated
// again, also when the change is not followed by a calculation that succeeds.
void QMInputsChangedByModule(int p);

// Module active in projection 1 (every open projection has the module set of projection 1).
bool QMVKModuleActive();             // 3 family planning
bool QMAIDSModuleActive(int p = 1);  // 4 AIDS impact; p is ignored
bool QMHVModuleActive();             // 13 HIV vaccine
bool QMCSModuleActive();             // 15 child survival

// Calculation forwards, always forced; p 0 = all projections. False when the hook is missing.
bool QMVKCalcDriver(uint8_t p);
bool QMHVCalcDriver(uint8_t p);
bool QMCSCalcDriver(uint8_t p);

// True when the module is not active, else the module's own all-projections-valid answer.
bool QMVKAllProjectionsValid();
bool QMCSAllProjectionsValid();
bool QMHVAllProjectionsValid();

// Pass-through values (0 without the hook).
bool QMVKAgeGroupOptionIs2(int p);
uint8_t QMGetCSCovBYIndex(int p);
double QMGetCSMR(int p, int rate, int year);  // rate 1 neonatal, 2 infant, 3 under-five; per 1000 births
bool QMGetOldVerReCalcFlag();

// Treatment inputs split by sex (s 0 both, 1 male, 2 female; y year index).
// Adults on first-line treatment over age groups 4..last.
double GetQMAdultARTBySex(int p, int y, int s, int last);
// Adults on second-line treatment over age groups 4..last.
double GetQMAdult2ndLineARTBySex(int p, int y, int s, int last);
// Children on treatment.
double GetQMChildARTBySex(int p, int y, int s);
