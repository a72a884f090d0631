#pragma once
// Builds a projection's demography inputs for one country from the simplified-projection country tables,
// and the two accessors of the record that says which country and variants a projection was set up from.
//
// The demography module's handler calls the build for code 16 (fill the inputs from the tables) and for
// code 9 (new data) when the settings object's record is on; the family-planning, child-survival and
// costing modules read the record.

#include <string>
#include <vector>

#include "framework/gb_types.h"

// The simplified-projection record of projection p's demography data.
void GetPrjTarnquilData(int p, GB_TTarnquilData& Rec);
void SetPrjTarnquilData(int p, const GB_TTarnquilData& Rec);

// The own life table (table 10) the build names for a country that has none of its own in the program
// folder: the program's default one (the country's model life-table family is used then).
inline constexpr const char* TarnquilOwnLifeTable = "Custom";

// The country's own life table in the program folder's qm/ ("WPP2019_<code>.M" and ".F", made from the
// published death rates of the same release as the tables); empty when either file is not there.
std::string TarnquilCountryLifeTable(int CountryCode);

// The source note the build gives a projection: with the country's own life table, or with its model
// life-table family.
std::vector<std::string> TarnquilSourceNote(bool OwnLifeTable);
// Child survival has taken its child mortality from projection p's demography of Year (or, Typed, the user
// typed it for Year in the child-survival editor): the note's line on child survival's mortality (that of
// its country table, 2015-2020, or one written here before) names Year and where the mortality came from
// instead (text 5480, typed 5503). A note without that line, one the user rewrote, stays as it is.
void SetTarnquilNoteChildMortalityYear(int p, int Year, bool Typed = false);

// Fills projection p's demography inputs for the country of its record over the shared years: first-year
// population, TFR of the record's TFR variant and life expectancy of its life-expectancy variant, fertility
// age pattern, sex ratio at birth, net migrants and their age distribution, the life table with the
// survival, infant and child mortality it gives, and infant feeding; the projection becomes a single-year
// projection without urban split, not calculated, with currency "2005 US Dollars" and the tables' source
// note. Nothing else changes and nothing is marked changed. The life table is the country's own (table 10
// with the files TarnquilCountryLifeTable names), so that the projection starts from the country's own
// mortality by age, child mortality included; where the program folder does not have it, the model
// life-table family the tables name, with the default own table name "Custom".
//
// Every table is read before any input is set: a table that is missing or cannot be read (a country the
// population table does not list among them) stops the build with a message and leaves the projection as
// it was; the answer is then false. A variant outside 1..3 in the record is taken as the medium variant (2)
// and stored so. A life-table family the table names but the program does not know gives table 1 and a
// status text that says so (where the family is used). More than 101 shared years raise plat::ERangeError.
bool LoadTarnquilQMData(int p);
