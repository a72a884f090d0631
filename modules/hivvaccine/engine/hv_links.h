#pragma once
// The HIV-vaccine module's only ways into the demography and the framework's module records. The model and
// the driver read the demography through the table below, which starts out as the demography module's own
// routines; tests install a small stand-in demography in its place.

#include <cstdint>

struct HV_TDemographyLinks {
  // Population (p, year index, area 0..2, sex 0..2, age group 0..17).
  double (*Pop)(int p, int year, int area, int sex, int group) = nullptr;
  // Deaths of all causes and of AIDS (p, year index, age group 0..17, sex 0..2).
  double (*Deaths)(int p, int year, int group, int sex) = nullptr;
  double (*AIDSDeaths)(int p, int year, int group, int sex) = nullptr;
  double (*Scaler)(int p) = nullptr;
  // Single-age population summed over ages first..last (p, year index, area, sex, first, last).
  double (*SumPopAges)(int p, int year, int area, int sex, int first, int last) = nullptr;
  bool (*SingleYearProjection)(int p) = nullptr;
  bool (*AllProjectionsValid)() = nullptr;
  bool (*CalcDriver)(bool force, uint8_t p) = nullptr;
  void (*SetIncidenceInput)(int p, int year, double percent) = nullptr;
  void (*SetEPPPrevAdj)(int p, bool flag) = nullptr;
};

// The demography module's routines.
HV_TDemographyLinks HVRealDemography();
// Installs the table (tests); HVRealDemography() puts the demography back.
void SetHVDemographyLinks(const HV_TDemographyLinks& links);
const HV_TDemographyLinks& GetHVDemographyLinks();

// ---- Link routines ---------------------------------------------------------------------------------------
// True when the AIDS-impact module is active in projection 1.
bool HVZRModuleActive();
bool HVQMAllProjectionsValid();
// The demography calculation, forced, for projection p (0 = every open projection).
bool HVQMCalcDriver(uint8_t p);
// True when projection p's demography is projected by single years of age; otherwise shows text 580 under
// caption 1360 and answers false.
bool HVQMSingleYearCheck(int p);
// The demography's population of single ages first..last times its scale factor, rounded to a float.
float HVQMScaledPopAges(int p, int year, int area, int sex, int first, int last);
void HVSetQMIncidenceInput(int p, int year, double percent);
void HVSetQMEPPPrevAdj(int p, bool flag);
double HVQMPop(int p, int year, int area, int sex, int group);
double HVQMDeaths(int p, int year, int group, int sex);
double HVQMAIDSDeaths(int p, int year, int group, int sex);
