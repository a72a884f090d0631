/*
 * Keeps the state behind a set-up dialog that picks a country, two variants and the modules to
 * fill from tables. The constructor loads the sorted country list; Activate must follow, since it
 * supplies the years that every table read depends on. Choosing a country rereads its tables into
 * tfr_ and le_ and rebuilds the texts, while choosing a variant only recomputes what depends on it
 * from those stored values. Accept writes the choices back to the caller's fields. RunWzformStep
 * turns table errors into messages, and the hook at the end connects the widget form.
 */
#include "modules/demography/simplified/tarnquil_setup.h"

#include <algorithm>
#include <cctype>
#include <numeric>
#include <utility>

#include "framework/dialogs.h"
#include "framework/language.h"
#include "framework/router.h"
#include "modules/demography/engine/qm_input_limits.h"
#include "modules/demography/simplified/tarnquil_build.h"
#include "platform/core/number_text.h"

namespace {

// The function-local static is constructed on the first call, so a hook can be installed even
// while other files' statics are still being initialised.
TWzformHook& Hook() {
  static TWzformHook hook;
  return hook;
}

// Alphabetical order as a sorted list box keeps it: letter case does not count.
bool NameBefore(const std::string& a, const std::string& b) {
  // The casts matter: std::tolower is undefined for negative values, which a plain char of a
  // non-ASCII name may hold.
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) < std::tolower(static_cast<unsigned char>(y));
  });
}

// Turns a variant 1..3 into an index 0..2, with anything else becoming the medium one: 3 gives 2,
// while 0 and 7 both give 1.
int VariantIndex(int v) {
  return v >= 1 && v <= 3 ? v - 1 : 1;
}

std::string YearSpan(int from, int to) {
  return from == to ? std::to_string(from) : std::to_string(from) + "\u2013" + std::to_string(to);
}

}  // namespace

TWzformTexts GetWzformTexts() {
  TWzformTexts t;
  t.Caption = GetStr(1445);
  t.Country = GetStr(1540);
  t.Values = GetStr(1541);
  t.TFRGroup = GetStr(1542);
  t.LEGroup = GetStr(1543);
  t.Demography = GetStr(1804);
  t.FamilyPlanning = GetStr(640);
  t.ChildSurvival = GetStr(2303);
  t.Modules = GetStr(1801);
  t.Ok = GetStr(1426);
  t.Cancel = GetStr(1427);
  return t;
}

std::string WzformNumber(double v) {
  return plat::FormatFixed(v, 0, 1);
}

std::string WzformYearsNote(int FirstYear, int FinalYear) {
  // A range ending before it starts gives no note. One that crosses WZ_LastTableYear gives two
  // sentences: starting one year before it and ending two years after, the first covers two years
  // and the second the next two, with no year in both.
  if (FinalYear < FirstYear) return std::string();
  const int tablesTo = std::min(FinalYear, WZ_LastTableYear);
  std::string note;
  if (FirstYear <= WZ_LastTableYear) note = GetStr(4831) + " " + YearSpan(FirstYear, tablesTo) + ".";
  if (FinalYear > WZ_LastTableYear) {
    if (!note.empty()) note += " ";
    note += GetStr(4832) + " " + YearSpan(std::max(FirstYear, WZ_LastTableYear + 1), FinalYear) + ".";
  }
  return note;
}

TWzformModel::TWzformModel(int CurrISOCountryCode) {
  const std::vector<TTarnquilCountry> list = ReadTarnquilCountryList();
  // Positions are sorted instead of the entries, so Items and ItemCodes are filled in one order
  // and the same index fits both. The stable sort keeps names that differ only in case in file
  // order.
  std::vector<size_t> order(list.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(),
                   [&](size_t a, size_t b) { return NameBefore(list[a].Name, list[b].Name); });
  for (size_t i : order) {
    Items.push_back(list[i].Name);
    ItemCodes.push_back(list[i].Code);
  }
  if (!Items.empty()) ItemIndex = 0;
  for (size_t i = 0; i < ItemCodes.size(); ++i) {
    if (ItemCodes[i] == CurrISOCountryCode) {
      ItemIndex = static_cast<int>(i);
      break;
    }
  }
}

// Years and variant indices are set before SetTFRandLE, which reads them. The checks are taken as
// the caller gives them; the forced-check rules act only on later clicks.
void TWzformModel::Activate(const TWzformFields& Fields) {
  newPrj_ = Fields.NewPrj;
  baseYear_ = Fields.BaseYear;
  numYears_ = Fields.NumYears;
  TFRIndex = VariantIndex(Fields.TFRProj);
  LEIndex = VariantIndex(Fields.LEProj);
  SetTFRandLE();
  DemographyChecked = Fields.TarnquilModules.Contains(GB_ModDemography);
  FamilyPlanningChecked = Fields.TarnquilModules.Contains(GB_ModFamilyPlanning);
  ChildSurvivalChecked = Fields.TarnquilModules.Contains(GB_ModChildSurvival);
  FamilyPlanningEnabled = Fields.ActiveModules.Contains(GB_ModFamilyPlanning);
  ChildSurvivalEnabled = Fields.ActiveModules.Contains(GB_ModChildSurvival);
}

void TWzformModel::SelectCountry(int item) {
  if (item < 0 || item >= static_cast<int>(Items.size())) return;
  ItemIndex = item;
  SetTFRandLE();
}

void TWzformModel::SetTFRandLE() {
  // The values of the selected country; with none (an empty list) every value is 0.
  const int code = ItemIndex >= 0 ? GetTarnquilCountryCode(Items[ItemIndex]) : -1;
  // Cleared before reading, so no value of the previously selected country can remain.
  tfr_ = TTarnquilTFR();
  le_ = TTarnquilLE();
  const TTarnquilTFR& tfr = tfr_;
  const TTarnquilLE& le = le_;
  ReadTarnquilTFRAndLE(code, baseYear_, numYears_, tfr_, le_);
  BaseYrText = std::to_string(baseYear_);
  FinalYearText = std::to_string(baseYear_ + numYears_ - 1);
  // At least 1, because n is also the index of the final-year values shown below.
  const int n = std::max(numYears_, 1);
  SetBaseValues();
  const int tfrLabels[3] = {1544, 1545, 1546};
  const int leLabels[3] = {1547, 1545, 2901};
  for (int v = 1; v <= 3; ++v) {
    TFRItems[v - 1] = GetStr(tfrLabels[v - 1]) + " " + WzformNumber(tfr(v, n));
    LEItems[v - 1] = GetStr(leLabels[v - 1]) + " " + WzformNumber((le(v, 1, n) + le(v, 2, n)) / 2.0);
  }
  YearsNote = WzformYearsNote(baseYear_, baseYear_ + numYears_ - 1);
  // Without the test for a positive value, a country whose values are all zero would count as
  // having three equal variants. The loops stop at the first difference.
  bool sameLE = code >= 0 && le(2, 1, 1) > 0;  // a country the tables do not have has no values
  for (int s = 1; s <= 2 && sameLE; ++s)
    for (int t = 1; t <= n && sameLE; ++t) sameLE = le(1, s, t) == le(2, s, t) && le(2, s, t) == le(3, s, t);
  LENote = sameLE ? GetStr(5061) : std::string();
  // hasLE_ and lifeTable_ must both be settled before SetStartNote, which checks the life
  // expectancies against that table's range.
  hasLE_ = code >= 0;
  // The life table whose range the calculation will check: the country's own, else the default own table.
  lifeTable_ = code >= 0 ? TarnquilCountryLifeTable(code) : std::string();
  const bool ownTable = !lifeTable_.empty();
  if (!ownTable) lifeTable_ = TarnquilOwnLifeTable;
  SetStartNote();
  LifeTableNote.clear();
  if (code >= 0 && !ownTable) {
    const TTarnquilLifeTable lifeTable = ReadTarnquilLifeTable(code);
    if (lifeTable.Listed && !lifeTable.Known) LifeTableNote = GetStr(3941) + " \"" + lifeTable.Family + "\"";
  }
}

void TWzformModel::SetBaseValues() {
  BaseTFRText = WzformNumber(tfr_(TFRIndex + 1, 1));
  BaseLEText = WzformNumber((le_(LEIndex + 1, 1, 1) + le_(LEIndex + 1, 2, 1)) / 2.0);
}

void TWzformModel::SelectTFRVariant(int index) {
  if (index < 0 || index > 2) return;
  TFRIndex = index;
  SetBaseValues();
}

void TWzformModel::SelectLEVariant(int index) {
  if (index < 0 || index > 2) return;
  LEIndex = index;
  // The start note is rebuilt here but not for a TFR variant, since it depends on life expectancy
  // alone.
  SetBaseValues();
  SetStartNote();
}

void TWzformModel::SetStartNote() {
  // Note and year are reset first, so each early return below leaves no warning from an earlier
  // selection.
  StartNote.clear();
  EarliestFirstYear = 0;
  double low = 0, high = 0;
  // Without the model life tables the calculation says what is missing itself.
  if (!hasLE_ || !GetQMCalcLERange(lifeTable_, low, high)) return;
  // A country the variant's table does not have has no values (the form shows zeros).
  if (le_(LEIndex + 1, 1, 1) == 0 && le_(LEIndex + 1, 2, 1) == 0) return;
  // The calculation refuses a life expectancy outside the tables in any year of the projection. A year's
  // value does not depend on the first year, so a projection can be calculated from the year after the
  // last one outside.
  const int n = std::min(numYears_, WZ_MaxYears);
  int firstOut = 0, lastOut = 0;
  double worst = 0, worstBy = 0;
  for (int t = 1; t <= n; ++t)
    for (int s = 1; s <= 2; ++s) {
      const double v = le_(LEIndex + 1, s, t);
      // Distance outside the range, with both limits allowed: for a range of 20 to 75, 76.5 gives
      // 1.5, 18 gives 2 and 75 gives 0.
      const double by = v < low ? low - v : v > high ? v - high : 0;
      if (by == 0) continue;
      if (firstOut == 0) firstOut = baseYear_ + t - 1;
      lastOut = baseYear_ + t - 1;
      // The strict comparison keeps the earliest value when two are equally far outside.
      if (by > worstBy) worstBy = by, worst = v;
    }
  if (firstOut == 0) return;
  StartNote = GetStr(5165) + " " + GetStr(166) + ", " + YearSpan(firstOut, lastOut) + ": " +
              plat::FormatFixed(worst, 0, 2) + " (" + plat::FormatFixed(low, 0, 2) + " " + GetStr(4892) +
              " " + plat::FormatFixed(high, 0, 2) + ").";
  // With base year 2020 and 10 years, values outside in 2020 and 2023 give the span 2020–2023 and
  // 2024 as earliest first year. If 2029 is outside too, no later year of the projection is left
  // and EarliestFirstYear stays 0.
  if (lastOut < baseYear_ + n - 1) {
    EarliestFirstYear = lastOut + 1;
    StartNote += " " + GetStr(5166) + " " + std::to_string(EarliestFirstYear) + ".";
  }
}

void TWzformModel::SetDemography(bool checked) {
  DemographyChecked = checked || newPrj_;
}

void TWzformModel::SetFamilyPlanning(bool checked) {
  // Asks for projection 1's modules at the moment of the click, not the ActiveModules set that
  // Activate used for enabling the box.
  FamilyPlanningChecked = checked || !IsModuleActive(1, GB_ModFamilyPlanning);
}

void TWzformModel::SetChildSurvival(bool checked) {
  ChildSurvivalChecked = checked || !IsModuleActive(1, GB_ModChildSurvival);
}

void TWzformModel::Accept(TWzformFields& Fields) const {
  // With no country selected, Fields stays untouched; Items[ItemIndex] below relies on this check.
  if (!CanAccept()) return;
  Fields.TFRProj = TFRIndex + 1;
  Fields.LEProj = LEIndex + 1;
  Fields.countryName = Items[ItemIndex];
  Fields.countryCode = GetTarnquilCountryCode(Fields.countryName);
  // Emptied first, so a module the caller had set but the user unchecked does not survive.
  Fields.TarnquilModules.Clear();
  if (DemographyChecked) Fields.TarnquilModules.Include(GB_ModDemography);
  if (FamilyPlanningChecked) Fields.TarnquilModules.Include(GB_ModFamilyPlanning);
  if (ChildSurvivalChecked) Fields.TarnquilModules.Include(GB_ModChildSurvival);
}

bool RunWzformStep(const std::function<void()>& step) {
  try {
    step();
    return true;
  } catch (const ETarnquilTableError& e) {
    GBMessageDlg(GetStr(1363) + " " + e.FileName + ". " + e.Reason, GetStr(475), GB_mkOk);
  } catch (const plat::EInOutError&) {
    // Handlers are tried in order, so the general one for EError stands last and takes what the
    // two before it did not.
    GBMessageDlg(GetStr(482) + " " + TarnquilFilePath(WZ_CountryListFile), GetStr(475), GB_mkOk);
  } catch (const plat::EError& e) {
    GBMessageDlg(e.Message(), GetStr(475), GB_mkOk);
  }
  return false;
}

std::unique_ptr<TWzformModel> CreateWzformModel(int CurrISOCountryCode) {
  std::unique_ptr<TWzformModel> model;
  // If the constructor throws, the assignment never happens and the caller gets a null pointer,
  // after the message.
  RunWzformStep([&] { model = std::make_unique<TWzformModel>(CurrISOCountryCode); });
  return model;
}

void SetWzformHook(TWzformHook hook) {
  Hook() = std::move(hook);
}

bool ShowWzform(TWzformFields& Fields) {
  // An empty hook answers false, the same as a cancel, so the caller needs no separate case for
  // it.
  return Hook() ? Hook()(Fields) : false;
}
