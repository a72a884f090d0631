#pragma once
// The shipped child-survival tables of the "CS" folder of the program folder: "DefaultData.csv" (effect
// tables), "MaternalEffectiveness.csv", "TargetYrCoverage.csv" (read into every new data object by its
// constructor, cs_data.h) and "DataByCountry.csv" (one row of inputs and coverages per country).
// Interventions are named by master id and found through the intervention list; causes by their display
// position. A missing file raises plat::EInOutError; a position or id out of range plat::ERangeError.

#include <cstdint>

// The year the inputs of "DataByCountry.csv" describe: its mortality is that of 2015-2020 and its other
// figures are the latest of 2010-2020 (data/README.md, "CS/").
constexpr int32_t CS_CountryTableYear = 2020;

// True when "DataByCountry.csv" has a row for the country. p is not used.
bool CSHasCountryData(int p, int32_t code);
// Fills projection p's child-survival inputs for a country: every matching row in file order (a later
// row overrides an earlier one), the coverage of every intervention the table names (an empty cell is
// the placeholder 99.9, or 0 for interventions whose missing coverage is 0), then the defaults, the
// target coverages and the derived coverages. A country without a row changes no country field.
void LoadCSCountryData(int p, int32_t code);
// The base years of projection p's child survival when its inputs and its demography's come from the
// country tables (a simplified projection): from the table's year on (the projection's first year when it
// starts later, its final year when it ends earlier) child survival replaces the demography's mortality,
// so the years before keep the demography's own, the country's published past. The impact base year is
// not before it. When another open projection holds child survival, p takes its base years instead: the
// open projections share them (a data file whose base years differ from projection 1's is refused).
void SetCSCountryTableBaseYears(int p);
// Projection p's child survival from the country tables beside a demography made from them (a simplified
// projection): the base years (SetCSCountryTableBaseYears), the country's row (LoadCSCountryData), and in
// place of the row's infant and under-five mortality, which are of 2015-2020, the demography's own of the
// coverage base year (its life table at that year's life expectancy, the sexes weighted by the sex ratio
// at birth), the neonatal rate keeping the row's share of the under-five rate. Child survival so starts
// from the child mortality the demography has when it takes over, whatever the projection's first year,
// and the hand-over moves the life expectancy by little. The rates are inputs as any other: the editor
// shows them and the data file keeps them (a rate the user typed stays). Where the demography has no
// usable child mortality in that year (no life table could be read, or its infant rate exceeds its
// under-five rate), the row's rates stay. The demography's source note names the year of the rates.
void LoadCSCountryTableData(int p, int32_t code);

// Where projection p's baseline infant and under-five mortality came from.
enum class CS_TBaselineOrigin { CountryTable, Demography, Typed };
// The editor whose source note is the baseline mortality's own (its Mortality page's Sources).
constexpr int CS_BaselineMortNote = 4;
// Names the baseline's origin and its year (the coverage base year) in the baseline's own source note, when
// that note is empty or one written here (a note the user wrote stays); typed by the user, the
// demography's source note says so too (SetTarnquilNoteChildMortalityYear).
void NoteCSBaselineMortOrigin(int p, CS_TBaselineOrigin origin);

// A country's mortality as the country table gives it, for the modules that start from it: infant and
// under-five mortality (per 1,000 live births), the maternal mortality ratio (per 100,000 live births) and
// the percent of maternal deaths due to abortion.
struct CS_TCountryMortality {
  double InfantMortality = 0;
  double UnderFiveMortality = 0;
  double MaternalMortalityRatio = 0;
  double AbortionMaternalDeaths = 0;
};
// The country's line of "DataByCountry.csv" (the last one, as LoadCSCountryData takes it); false when there
// is none.
bool GetCSCountryMortality(int32_t code, CS_TCountryMortality& mortality);
