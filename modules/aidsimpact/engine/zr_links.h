#pragma once
// The AIDS-impact module's links to the demography: the check that a projection can carry AIDS-impact
// data, the forced recalculation of the demography, the opening of the demography's HIV/AIDS input editor,
// the reset of the demography's AIDS inputs, and the readers of demography results for the AIDS-impact
// calculation. Counts of persons and events are multiplied by the demography's Scaler ("scaled") before
// they are turned into 4-byte floats; rates and shares are passed on as they are.

#include <functional>

#include "platform/core/array.h"

// True when every demography projection is valid.
bool ZRDemographyValid();
// True when projection p's demography is projected by single years; otherwise shows text 97 (caption
// 1360) and answers false: AIDS-impact data can only be added to a single-year projection.
bool ZRModuleValid(int p);
// Forces the demography calculation of p (0 = every projection); its result.
bool ZRCalcDemography(int p);
// The demography's HIV/AIDS input editor lives in the demography's editors: it is reached through this
// hook, which shows the editor for projection p modally (owned by `owner`) and answers its modal result
// (1 = OK, the edited inputs stored). Unset, the editor is not available and nothing happens.
using ZR_TEpidemiologyEditor = std::function<int(void* owner, int p)>;
void SetZREpidemiologyEditor(ZR_TEpidemiologyEditor editor);
// Opens that editor; after OK the demography's data are changed, the demography's and the AIDS-impact
// results of p are no longer valid, and the projection's modules are told the demography changed.
void ZREditEpidemiology(void* owner, int p);
// Resets the demography's HIV/AIDS inputs of p to their defaults.
void ZRSetAIDSDefaults(int p);

// Demography readers (p, then the indexes as the demography accessors take them).
float ZRAIDS(int p, int year, int sex, int group);               // scaled
float ZRPop(int p, int year, int area, int sex, int group);      // scaled
float ZRHIV(int p, int year, int sex, int group);                // scaled
float ZRAdultDeaths(int p, int year);                            // scaled
float ZRAIDSDeaths(int p, int year, int group, int sex);         // scaled
float ZRDeaths(int p, int year, int group, int sex);             // scaled, causes other than AIDS
float ZRBirths(int p, int year, int motherGroup, int childSex);  // scaled
float ZRSumPopAges(int p, int year, int area, int sex, int firstAge, int lastAge);  // scaled
float ZRASFR(int p, int year, int group);                   // percent of the year's fertility
float ZRTFR(int p, int year);                               // p and year must lie in 0..255
float ZRPerinatalTransmission(int p, int year);             // a fraction
double ZRSurvivalToAge(int p, int year, int sex, int age);  // survival of those reaching age in year
float ZRSurvRateAtAge(int p, int year, int sex, int age);   // SurvRate[age + 1]
float ZRSexBirthRatio(int p, int year);                     // male births per 100 female births
float ZRHIVTFR(int p, int group);

// Splits 18 group values (indexed 0..17 like the demography's age groups; index 0 unused) into single
// ages 0..80 with Beers' interpolation.
void ZRInterpolateSingleAges(const plat::Array<double>& groups, plat::Array<double>& singles);
