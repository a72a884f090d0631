#pragma once
// The simplified-projection country tables: comma-separated files in the folder "wz" of the program folder
// that hold, for each country (named by a whole-number code in field 1 of every line), its population by
// age and sex, total fertility and life expectancy by variant, sex ratio at birth, net migrants and their
// age distribution, fertility age pattern, model life-table family, infant feeding and family-planning
// survey values, and the country list.
//
// The readers pick one country out of a table and turn its twenty five-year period values (1950-1955 ..
// 2045-2050) into values of single projection years. Each table is read once for the session and read
// again only when its file changes (plat::FileCache); every call takes what it needs from its lines. The
// readers that fill the module-wide working tables clear their table first, so a table never holds what an
// earlier build left in it.
//
// Shared rules of the tables: the first line is a header; a line is read up to 255 characters; fields are
// separated by commas without quoting (except in the country list); a field a line does not have reads as
// 0; a number field that is not a valid number gives the value of its valid beginning. Finding the country:
// empty lines are skipped, the first field of every line up to the country's is trimmed and must be a whole
// number (ETarnquilTableError otherwise).

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/array.h"
#include "platform/core/errors.h"

// File names of the tables.
inline constexpr const char* WZ_PopulationFile = "unpop08.csv";
inline constexpr const char* WZ_VariantFiles[3] = {"projlo08.csv", "projme08.csv", "projhi08.csv"};
inline constexpr const char* WZ_SexRatioFile = "SexRatio.csv";
inline constexpr const char* WZ_MigrationFiles[2] = {"MigrationMale.csv", "MigrationFeMale.csv"};
inline constexpr const char* WZ_MigrationByAgeFiles[2] = {"MigrationByAgeMale.csv",
                                                          "MigrationByAgeFeMale.csv"};
inline constexpr const char* WZ_ASFRFile = "ASFR.csv";
inline constexpr const char* WZ_LifeTableFile = "lifetable08.csv";
inline constexpr const char* WZ_InfantFeedingFile = "InfantFeedingData.csv";
inline constexpr const char* WZ_FamilyPlanningFile = "EasyBirrane.csv";
inline constexpr const char* WZ_CountryListFile = "CountryListMaster.csv";

constexpr int WZ_Periods = 20;                           // five-year periods 1950-1955 .. 2045-2050
constexpr int WZ_LastTableYear = 1950 + 5 * WZ_Periods;  // the end of the last period: 2050
constexpr int WZ_MaxYears = 101;                         // year indexes 1..101

// The folder of the tables: the program folder's "wz/" (found case-insensitively), with a trailing "/".
std::string GetTarnquilFolder();
// Full path of a table of the folder (found case-insensitively).
std::string TarnquilFilePath(const std::string& name);

// A table that could not be read (a first field that is not a whole number, a country the population table
// does not list): a conversion error that names its file.
class ETarnquilTableError : public plat::EConvertError {
public:
  ETarnquilTableError(const std::string& fileName, const std::string& reason)
      : plat::EConvertError(fileName + ": " + reason), FileName(fileName), Reason(reason) {}
  std::string FileName;  // full path
  std::string Reason;
};

// ---------------------------------------------------------------------------------------------------------
// Working tables, one set for the whole program (zero until a reader fills them).

extern plat::Array2<float> TarnquilBasePop;      // [sex 0..2][age group 0..17]: first-year population
extern plat::Array<float> TarnquilSexRatio;      // [t 1..101]: male births per 100 female births
extern plat::Array2<double> TarnquilASFR;        // [group 1..7][t 1..101]: percent of the TFR, 15-19 .. 45-49
extern plat::Array2<float> TarnquilNetMigrants;  // [sex 1..2][t 1..101]: net migrants of the period around t
extern plat::Array3<float> TarnquilMigrAgeDist;  // [group 1..17][sex 1..2][t 1..101]: percent by age group

// TFR[variant 1..3][t 1..101] and LE[variant 1..3][sex 1..2][t 1..101] as ReadTarnquilTFRAndLE fills them.
struct TTarnquilTFR : plat::Array2<float> {
  TTarnquilTFR() : plat::Array2<float>(1, 3, 1, WZ_MaxYears) {}
};
struct TTarnquilLE : plat::Array3<float> {
  TTarnquilLE() : plat::Array3<float>(1, 3, 1, 2, 1, WZ_MaxYears) {}
};

// ---------------------------------------------------------------------------------------------------------
// Period-to-year mappings. V[1..20] are the values of the periods, each from 1 July to 1 July; the value of
// projection year y belongs to its step from 1 July of y - 1 to 1 July of y, so period k's value is that of
// the year C(k) = 1953 + 5 (k - 1), whose step has the period's middle as its own. A year between two
// centres lies on the straight line between them, whatever year the projection starts in. The answer holds
// the values of the years FirstYear .. FirstYear + NumYears - 1 (index 0 the first year), each rounded to
// single precision. Both hold V(1) up to 1953; they differ at the far end.

using TTarnquilPeriods = plat::Array<double>;  // [1..20]
// A (TFR and life expectancy): the years 2049 and 2050 extend the line through the last two periods; every
// later year holds the value of 2050, so the series goes on from where the tables end without a break.
std::vector<float> MapTarnquilPeriodsA(const TTarnquilPeriods& V, int FirstYear, int NumYears);
// B (everything else): from 2048, the last period's centre, on every year holds V(20).
std::vector<float> MapTarnquilPeriodsB(const TTarnquilPeriods& V, int FirstYear, int NumYears);

// ---------------------------------------------------------------------------------------------------------
// Readers. NumYears must be at most 101 (a larger one raises plat::ERangeError). Each answers false when one
// of its files is missing: that variant or table (for that sex) is then zero. A country the table does not
// list gives zeros for all 101 years.

// For variants 1 (low TFR, slow life-expectancy gain), 2 (medium) and 3 (high TFR, fast gain): the TFR and
// the male and female life expectancy (indicators 26, 27, 28 in the country's three consecutive lines),
// with mapping A. A variant whose file is missing is not touched; one whose TFR of the first period is 0 is
// zero for all years.
bool ReadTarnquilTFRAndLE(int CountryCode, int FirstYear, int NumYears, TTarnquilTFR& TFR, TTarnquilLE& LE);
// Sex ratio at birth (the file's males per female x 100), mapping B.
bool ReadTarnquilSexRatio(int CountryCode, int FirstYear, int NumYears);
// Fertility age pattern: the country's 20 period lines of 7 shares, x 100, mapping B, then every year
// scaled to add up to 100 (a year whose values are all 0 stays 0).
bool ReadTarnquilASFR(int CountryCode, int FirstYear, int NumYears);
// Net migrants of each sex (thousands in the file), mapping B.
bool ReadTarnquilMigration(int CountryCode, int FirstYear, int NumYears);
// Age distribution of the net migrants of each sex: 20 period lines of 17 groups, mapping B per group.
bool ReadTarnquilMigrationByAge(int CountryCode, int FirstYear, int NumYears);

// Population of the first year by sex and age group from the country's 42 lines (21 dates 1950 .. 2050, a
// male and a female line each; thousands; ages 80-84 .. 100+ summed into 80+). A first year between two
// dates lies on the straight line between them, rounded to whole persons (half to even); group 0 is the
// sum of the groups and sex 0 the sum of the sexes. A missing file raises plat::EInOutError; a country
// the table does not list, or a line before the country's whose first field is not a whole number (an empty
// line included), ETarnquilTableError; a first year outside 1946..2050, which the dates do not cover,
// plat::ERangeError (text 3943).
void ReadTarnquilBasePop(int CountryCode, int FirstYear);

// The model life-table family the table "lifetable08.csv" gives a country: the rest of its line after two
// fields, one of "CD West" (1), "CD North" (2), "CD East" (3), "CD South" (4), "UN General" (5), "UN Latin
// America" (6), "UN Chile" (7), "UN South Asia" (8), "UN East Asia" (9), matched exactly.
struct TTarnquilLifeTable {
  uint8_t Num = 1;      // the family's model life-table number; 1 unless a known name is given
  bool Listed = false;  // the table has a line for the country
  bool Known = false;   // the line names one of the nine families
  std::string Family;   // the name the line gives
};
TTarnquilLifeTable ReadTarnquilLifeTable(int CountryCode);
void GetTarnquilLifeTableNum(int CountryCode, uint8_t& Num);

// Infant feeding [two-month age group 1..18][series 1..2] of a country (fields 4..21 and 22..39), each value
// rounded to single precision. False, with Values unchanged, when the file or the country's line is missing.
struct TTarnquilInfantFeeding : plat::Array2<double> {
  TTarnquilInfantFeeding() : plat::Array2<double>(1, 18, 1, 2) {}
};
bool ReadTarnquilInfantFeeding(int CountryCode, TTarnquilInfantFeeding& Values);
// Sets the infant-feeding inputs of projection p from the table; nothing changes when there are none.
void LoadTarnquilInfantFeeding(int p, int CountryCode);

// Fields 1..Count of the country's line in table `name` (for the family-planning table "EasyBirrane.csv"),
// each as a number: the field's valid beginning, 0 for text or for a field the line lacks. False, with
// Fields untouched, when the file or the country's line is missing; a line before the country's whose first
// field is not a whole number raises ETarnquilTableError.
bool ReadTarnquilCountryFields(const char* name, int CountryCode, int Count, std::vector<double>& Fields);

// ---------------------------------------------------------------------------------------------------------
// The country list "CountryListMaster.csv": field 1 the code, field 2 the name (double quotes protect commas
// and are removed; both fields trimmed).

struct TTarnquilCountry {
  int Code = 0;
  std::string Name;
};
// Every country of the list in file order. A missing file raises plat::EInOutError, a line whose first field
// is not a whole number (an empty line included) ETarnquilTableError.
std::vector<TTarnquilCountry> ReadTarnquilCountryList();
// The name of a code; "Country not found." when the list has no such code or there is no list.
void GetTarnquilCountryName(int CountryCode, std::string& Name);
// The code of the first line with exactly this name; -1 when there is none or no list.
int GetTarnquilCountryCode(const std::string& Name);
