#pragma once
// The set-up form of a simplified projection (`TWzform`), as logic without widgets: the country list, the
// values shown for the selected country, the TFR and life-expectancy variants, the module check boxes with
// their forced-check rules, and what the form hands back on OK. The Qt form (modules/demography/editors)
// shows a TWzformModel and forwards its clicks; it is installed as a hook here, through which the
// projection manager shows it.

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/gb_types.h"
#include "modules/demography/simplified/tarnquil_tables.h"

// The fields the creator sets before the form is shown and reads after OK.
struct TWzformFields {
  int CurrISOCountryCode = 0;  // country to preselect
  uint8_t proj = 0;            // projection the manager works on (not used by the form)
  int BaseYear = 0;            // first year of the projection
  int NumYears = 0;            // number of years (at most 101)
  int TFRProj = 2;             // TFR variant 1 low, 2 medium, 3 high
  int LEProj = 2;              // life-expectancy variant 1 slow, 2 medium, 3 fast
  int countryCode = 0;
  std::string countryName;
  bool NewPrj = false;         // the projection is being created
  GB_TModSet TarnquilModules;  // modules whose inputs come from the tables: 1, 3, 15
  GB_TModSet ActiveModules;    // modules the projection will have; only 3 and 15 are looked at
};

// The form's texts by number.
struct TWzformTexts {
  std::string Caption, Country, Values, TFRGroup, LEGroup, Demography, FamilyPlanning, ChildSurvival, Modules,
      Ok, Cancel;
};
TWzformTexts GetWzformTexts();

class TWzformModel {
public:
  // Loads the country list ("CountryListMaster.csv"): its names sorted alphabetically, the one of code
  // CurrISOCountryCode selected, else the first. A missing list raises plat::EInOutError, a line whose first
  // field is not a whole number ETarnquilTableError: the form does not open.
  explicit TWzformModel(int CurrISOCountryCode);

  // When the form is shown: the variant selections (the medium variant where the creator's is outside
  // 1..3), the values of the selected country, the check boxes and which of them may be used.
  void Activate(const TWzformFields& Fields);
  // A click on a country: its values; the variant selections stay.
  void SelectCountry(int item);
  // A click on a TFR or a life-expectancy variant (0..2): the base-year value shown follows it.
  void SelectTFRVariant(int index);
  void SelectLEVariant(int index);
  // A click on a check box, after it toggled to `checked`: demography stays checked for a new projection;
  // family planning (child survival) stays checked while projection 1 does not have the module.
  void SetDemography(bool checked);
  void SetFamilyPlanning(bool checked);
  void SetChildSurvival(bool checked);
  // OK with a country selected: the variants, the country and the modules into Fields.
  bool CanAccept() const { return ItemIndex >= 0; }
  void Accept(TWzformFields& Fields) const;

  // The country list: names in display order, and the code of each.
  std::vector<std::string> Items;
  std::vector<int> ItemCodes;
  int ItemIndex = -1;

  // Values of the selected country: first and final year; TFR and life expectancy (mean of the sexes) of
  // the first year in the variants chosen, which the projection starts from; each variant's final-year value
  // after its label.
  std::string BaseYrText, FinalYearText, BaseTFRText, BaseLEText;
  std::array<std::string, 3> TFRItems, LEItems;
  int TFRIndex = 1;  // 0..2
  int LEIndex = 1;
  // Beside the life-expectancy variants when the three give the same values in every year (the tables
  // hold one mortality path): saying so, instead of offering three equal choices silently; else empty.
  std::string LENote;
  // Which projection years take their inputs from the tables and which keep the tables' last values.
  std::string YearsNote;
  // The model life-table family the country's line names when the program does not know it and the
  // country has no own life table (table 1 is used then); empty otherwise.
  std::string LifeTableNote;
  // When the tables give the selected country, in the chosen life-expectancy variant, a life expectancy
  // outside the life tables (the model ones and the country's own) in some year of the projection (its
  // calculation would be refused): those years, the value farthest outside, the tables' range and the first
  // year from which the country's projection can be calculated (EarliestFirstYear; 0 when no later first year
  // helps). Empty otherwise.
  std::string StartNote;
  int EarliestFirstYear = 0;

  bool DemographyChecked = false, FamilyPlanningChecked = false, ChildSurvivalChecked = false;
  bool FamilyPlanningEnabled = false, ChildSurvivalEnabled = false;

private:
  void SetTFRandLE();
  void SetBaseValues();
  void SetStartNote();
  TTarnquilTFR tfr_;
  TTarnquilLE le_;
  bool hasLE_ = false;     // the selected country has life expectancies in the tables
  std::string lifeTable_;  // the own life table (table 10) a projection of the country is built with
  bool newPrj_ = false;
  int baseYear_ = 0;
  int numYears_ = 0;
};

// One decimal, as every value of the form is shown.
std::string WzformNumber(double v);
// Which of the years FirstYear..FinalYear take their inputs from the tables (up to WZ_LastTableYear) and
// which keep the values of that year.
std::string WzformYearsNote(int FirstYear, int FinalYear);

// Runs a step of the form (making its model, a click): a table that cannot be read is reported under
// caption 475 (text 1363 with the table and what is wrong; text 482 with the list for a missing country
// list; the error's own text otherwise) and the answer is false. Errors never reach the form's event loop.
bool RunWzformStep(const std::function<void()>& step);
// The form's model, or nothing after the message when the country list cannot be read.
std::unique_ptr<TWzformModel> CreateWzformModel(int CurrISOCountryCode);

// Shows the set-up form modally. True when the user confirmed (Fields then hold the choice); false on
// cancel, and when the form could not open (after saying why).
using TWzformHook = std::function<bool(TWzformFields& Fields)>;
// Installed by the Qt form library at start-up (tests install fakes); an empty hook removes it.
void SetWzformHook(TWzformHook hook);
// The projection manager's entry: false when no form is installed.
bool ShowWzform(TWzformFields& Fields);
