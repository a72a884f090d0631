#pragma once
// The child-survival engine's links to the demography and family-planning projections. Each link forwards
// to one accessor of the other module, sometimes with a fixed argument, a sum, a shift of the age index, a
// conversion of the result or a test whether the other module is active ("active" = status 1 in
// projection 1). Index checks are those of the called accessors.
//
// Family planning and the simplified projection's country list are reached through hooks that the module
// table installs once those modules are there; an unset hook answers as an absent module would (0, an
// empty name).

#include <cstdint>
#include <functional>
#include <string>

#include "framework/gb_types.h"

struct TQMLifeTable;

// Hooks of the family-planning module (its own accessors) and of the simplified projection.
struct CS_TLinkHooks {
  std::function<double(int p, int age, int year)> GetVKMWRA;
  std::function<double(int p, int age, int kind, int year)> GetVKpregnancies;
  std::function<double(int p, int age, int year)> GetVKabortions;
  std::function<int(int p)> GetVKnum_of_sources;
  std::function<float(int p, int age, int method, int source, int year)> GetVKUsers;
  std::function<float(int p, int age, int method, int source, int year)> GetVKAcceptors;
  std::function<std::string(int code)> GetTarnquilCountryName;
};
void SetCSLinkHooks(CS_TLinkHooks hooks);
const CS_TLinkHooks& GetCSLinkHooks();

// ---- Module tests and calculation
bool CSQMAllProjectionsValid();
bool CSRunQMCalc(int P);
// True for a single-year demography projection; otherwise shows text 580 (caption 1360) and answers False.
bool CSQMSingleYearCheck(int P);
void CSInterpolateQMLifeTables(int P);
// The demography of P, read from its file, calculated again when its results are next asked for; its
// results as read are still saved as calculated while nothing of the projection changes.
void CSQMToCalculateAgain(int P);
bool CS_ReadQMModelLifeTable(int P, TQMLifeTable& Table, int& Columns);
bool CSAidsModuleActive();
bool CSVKModuleActive();

// ---- Demography values read
float CS_GetQMScaledPop(int P, int Y, int area, int S, int firstAge, int lastAge);
float CS_GetQMBirths(int P, int Y, int motherAgeGroup, int S);
double CS_GetQMU5MR(int P, int S, int Y);  // note: sex before year
double CS_GetQMIMR(int P, int Y, int S);
double CS_GetQMAIDSDeaths(int P, int Y, int ageGroup, int S);
double CS_GetQMDeathsBothSexes(int P, int Y, int age);
double CS_GetQMAidsDeathsByAge(int P, int Y, int age, int S);
double CS_GetQMPop(int P, int Y, int S, int ageGroup);
double CS_GetQMCMR(int P, int Y, int S);
double CS_GetQMIMRBySex(int P, int Y, int S);
double CS_GetQMLE(int P, int Y, int S);
// The life expectancies the demography's calculation accepts for projection P (its input check's limits);
// false when its life tables cannot be read.
bool CS_GetQMCalcLERange(int P, double& Low, double& High);
double CS_GetQMSurvRate(int P, int Y, int S, int age);  // single age 0..4 -> demography age index age + 1
double CS_GetQMTFR(int P, int Y);
double CS_GetQMASFR(int P, int Y, int motherAgeGroup);
double CS_GetQMChildOnPMTCT(int P, int Y);
double CS_GetQMChildNeedPMTCT(int P, int Y);
double CS_GetQMChildARTCalc(int P, int row, int S, int Y);
double CS_GetQMDisHIVPreg(int P, int regimen, int j, int Y);
double CS_GetQMChildTreatInputs(int P, int row, int Y);
void CS_GetQMTarnquilData(int P, GB_TTarnquilData& rec);
void CS_GetCountryName(int code, std::string& result);

// ---- Demography values written
void CS_SetQMSurvRate(int P, int Y, int S, int age, double value);
void CS_SetQMIMR(int P, int Y, int S, double value);
void CS_SetQMLE(int P, int Y, int S, double value);
void CS_SetQMDisHIVPreg(int P, int regimen, int j, int Y, double value);
void CS_SetQMChildTreatInputs(int P, int row, int Y, double value);

// ---- Family-planning values (0 when the module is not active, except the abortions)
double CS_GetVKMWRA(int P, int Y);
double CS_GetVKPregnancies(int P, int Y);
double CS_GetVKUsers(int P, int method, int Y);
double CS_GetVKAcceptors(int P, int method, int Y);
double CS_GetVKAbortions(int P, int Y);
