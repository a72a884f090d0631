/*
 * Holds what the child-survival forms show and what their OK stores. The two year forms copy a
 * projection's settings into list items when built, and their Accept turns the items back into
 * year indexes; items count from 0, year indexes from 1. The functions that run after OK need the
 * year indexes from before Accept, because they compare them with the stored ones to decide
 * whether the other projections take the years too.
 */
#include "modules/childsurvival/editors/core/cs_editors.h"

#include <algorithm>
#include <set>

#include "framework/dialogs.h"
#include "framework/language.h"
#include "framework/router.h"
#include "framework/settings.h"
#include "framework/text_routines.h"
#include "modules/childsurvival/engine/cs_accessors.h"
#include "modules/childsurvival/engine/cs_coverage.h"
#include "modules/demography/simplified/tarnquil_tables.h"
#include "platform/core/errors.h"
#include "platform/core/number_text.h"
#include "platform/core/paths.h"
#include "platform/core/text_file.h"

namespace {

// Year indexes count from 1: with a first year of 2020, index 6 is 2025.
std::string YearText(int p, int index) {
  return std::to_string(GetCSFirstYear(p) + index - 1);
}

// With one projection of child survival, or nothing changed, p alone is marked; otherwise every projection
// of child survival takes p's years (copy) and is marked.
template <typename Copy>
void ShareYears(int p, bool changed, Copy copy) {
  // The loop further down includes p itself, so the callers read p's years into locals beforehand
  // and p merely gets its own values back.
  const int n = CSCountProjections();
  if (n < 2 || !changed) {
    CSMarkEdited(p);
    return;
  }
  for (int c = 1; c <= n; ++c) {
    copy(c);
    CSMarkEdited(c);
  }
}

}  // namespace

void CSMarkEdited(int p) {
  SetCSDataChanged(p, true);
  NotifyModuleChanged(p, GB_ModChildSurvival);
  SetCSProjectionValid(p, false);
}

// ---- The editing-mode dialog
// --------------------------------------------------------------------------------

CS_TModeDialog::CS_TModeDialog()
    : Caption(GetStr(2003)),
      MessagePart1(GetStr(2008)),
      MessagePart2(GetStr(2007)),
      EasyText(GetStr(2006)),
      ExpertText(GetStr(2004)),
      DoNotShowText(GetStr(1885)),
      OkText(GetStr(1426)),
      CancelText(GetStr(1427)) {}

void CS_TModeDialog::Accept() const {
  SetGBShowZuRNEditModeDialog(!DoNotShowAgain);
  SetGBUseZuRNEZMode(Easy);
}

// ---- The hub
// -------------------------------------------------------------------------------------------------

std::string CSEditHubCaption(int p) {
  return GetStr(2303) + " - " + GetGBPrjBaseName(p);
}

bool CSHubExpertModeVisible() {
  return GetGBFinalProj() < 2;
}

int CSHubButtonText(CS_THubButton b) {
  switch (b) {
    case CS_THubButton::Configure:
      return 1535;
    case CS_THubButton::Coverage:
      return 1677;
    case CS_THubButton::HealthStatus:
      return 1694;
    case CS_THubButton::Effectiveness:
      return 2127;
    case CS_THubButton::Costing:
      return 4030;
  }
  return 0;
}

CS_TGlowColors CSHubButtonColors(CS_THubButton b) {
  switch (b) {
    case CS_THubButton::Configure:
    case CS_THubButton::Coverage:
      return {GB_RGB(225, 255, 225), GB_RGB(175, 255, 175), GB_RGB(175, 255, 175), GB_RGB(125, 255, 125),
              GB_RGB(175, 255, 175)};
    case CS_THubButton::HealthStatus:
      return {GB_RGB(225, 225, 255), GB_RGB(200, 200, 255), GB_RGB(200, 200, 255), GB_RGB(150, 150, 255),
              GB_RGB(150, 150, 255)};
    case CS_THubButton::Effectiveness:
    case CS_THubButton::Costing:
      break;
  }
  return {GB_RGB(225, 225, 225), GB_RGB(200, 200, 200), GB_RGB(200, 200, 200), GB_RGB(150, 150, 150),
          GB_RGB(150, 150, 150)};
}

void CSConfigurationAccepted(int p, int oldCovBY, int oldImpactBY) {
  const uint8_t cov = GetCSCovBYIndex(p), impact = GetCSImpactBYIndex(p);
  ShareYears(p, cov != oldCovBY || impact != oldImpactBY, [&](int c) {
    SetCSCovBYIndex(c, cov);
    SetCSImpactBYIndex(c, impact);
  });
}

void CSQuickYearsAccepted(int p, int oldImpactBY, int oldCovTY) {
  // The coverage base year is not shared here, because the quick-entry year form leaves it as it
  // is.
  const uint8_t impact = GetCSImpactBYIndex(p), target = GetCSCovTYIndex(p);
  ShareYears(p, impact != oldImpactBY || target != oldCovTY, [&](int c) {
    SetCSImpactBYIndex(c, impact);
    SetCSCovTYIndex(c, target);
  });
}

// ---- The configuration form
// -----------------------------------------------------------------------------------

CS_TConfigForm::CS_TConfigForm(int p)
    : proj(p),
      Caption(GetStr(1535)),
      BYCoverageLabel(GetStr(1798)),
      ImpactBYLabel(GetStr(1899) + "*"),
      ImpactBYHint(GetStr(1900)),
      DisagByAgesText(GetStr(1736)),
      StuntingCaption(GetStr(2934)),
      OkText(GetStr(1426)),
      CancelText(GetStr(1427)),
      StuntingItems{GetStr(2933), GetStr(2932)} {
  DisagByAges = !GetCSSingleAge(p);
  const int final = GetCSFinalIndex(p);
  for (int i = 1; i <= final; ++i) CovYears.push_back(YearText(p, i));
  CovItem = std::clamp(static_cast<int>(GetCSCovBYIndex(p)) - 1, 0, std::max(final - 1, 0));
  // Set before the impact list is filled, so that the first fill sees a shift of 0 and takes the
  // stored impact year unmoved.
  BYCBItemIndex = CovItem;
  FillImpactBYList();
  StuntingItem = GetCSStuntingMatrixYN(p) != 0 ? 1 : 0;
}

// Keeps the calendar year by moving the item as far as the list's start moves. With coverage index
// 3 and impact index 6, the first fill gives 6 - 2 - 1 = item 3. Moving coverage to index 5 gives
// a shift of 2 and item 1, still year index 6; moving it to index 7 instead gives a shift of 4,
// more than 3, so item 0. An earlier coverage year makes the shift negative and the item larger.
void CS_TConfigForm::FillImpactBYList() {
  const int prev = ImpactItem < 0 ? GetCSImpactBYIndex(proj) - BYCBItemIndex - 1 : ImpactItem;
  ImpactYears.clear();
  for (int i = CovItem + 1; i <= GetCSFinalIndex(proj); ++i) ImpactYears.push_back(YearText(proj, i));
  const int shift = CovItem - BYCBItemIndex;
  ImpactItem = prev < shift ? 0 : std::min(prev - shift, static_cast<int>(ImpactYears.size()) - 1);
}

void CS_TConfigForm::CoverageYearChange(int item) {
  CovItem = std::clamp(item, 0, static_cast<int>(CovYears.size()) - 1);
  // Must run before BYCBItemIndex is updated, as the difference between the two items is the
  // shift; the other order would keep the item and change the year.
  FillImpactBYList();
  BYCBItemIndex = CovItem;
}

void CS_TConfigForm::Accept() const {
  const int old = GetCSCovBYIndex(proj);
  const int cov = CovItem + 1;
  SetCSCovBYIndex(proj, static_cast<uint8_t>(cov));
  // The impact item counts from the coverage base year: item 1 with coverage index 5 is year index
  // 6.
  SetCSImpactBYIndex(proj, static_cast<uint8_t>(ImpactItem + cov));
  SetCSSingleAge(proj, !DisagByAges);
  // Comes before the derivation below, so that derived coverages start from the collapsed values.
  if (!DisagByAges) CSCollapseCoverageByAge(proj);
  if (cov != old) {
    const CS_ByteSet options = GetCSCalcCovFromInputs(proj);
    auto c = CSArray<double>(1, CS_NumInterventions);
    for (int a = 0; a <= 5; ++a)
      for (int y = cov; y <= GetCSFinalIndex(proj); ++y) {
        // All interventions of one age group and year are loaded before deriving, since one
        // coverage can follow from others, and are then written back together. Years before the
        // new base year stay untouched.
        for (int s = 1; s <= CS_NumInterventions; ++s) c[s] = GetCSCoverage(proj, s, a, y);
        CSCalcCovFromInputs(proj, c, options);
        for (int s = 1; s <= CS_NumInterventions; ++s) SetCSCoverage(proj, s, a, y, c[s]);
      }
  }
  SetCSStuntingMatrixYN(proj, static_cast<uint8_t>(StuntingItem));
  SetCSStuntingMatrixOn(proj, StuntingItem == 1);
}

// ---- The country selection
// ----------------------------------------------------------------------------------

std::vector<CS_TCountryEntry> CSFillCountryList() {
  // The countries of the child-survival table: field 1 of each line after the three heading lines.
  std::set<int> codes;
  {
    plat::TextReader f(plat::ResolvePath("CS/DataByCountry.csv", GetAppPath()));
    for (int k = 0; k < 3; ++k) f.Readln();
    while (!f.Eof()) {
      const std::string field = GetDelimitedField(f.ReadLine(), ',', 1);
      // A line with an empty first field is passed over rather than treated as a bad code.
      if (field.empty()) continue;
      const auto code = plat::TryParseInt(field);
      if (!code) throw plat::EConvertError("'" + field + "' is not a valid integer value (" + f.Path() + ")");
      codes.insert(static_cast<int>(*code));
    }
  }
  std::vector<CS_TCountryEntry> list;
  for (const TTarnquilCountry& c : ReadTarnquilCountryList())
    if (c.Code != -1 && codes.count(c.Code) != 0 && !c.Name.empty()) list.push_back({c.Name, c.Code});
  // Names are compared in upper case, so case does not affect the order, and names equal that way
  // keep the master list's order.
  std::stable_sort(list.begin(), list.end(), [](const CS_TCountryEntry& a, const CS_TCountryEntry& b) {
    return plat::UpperCase(a.Name) < plat::UpperCase(b.Name);
  });
  return list;
}

CS_TRegSelForm::CS_TRegSelForm()
    : Caption(GetStr(2313)), Message(GetStr(2312)), OkText(GetStr(1426)), CancelText(GetStr(1427)) {
  Countries = CSFillCountryList();
  ItemIndex = Countries.empty() ? -1 : 0;
}

// ---- The quick-entry editor's years
// -------------------------------------------------------------------------

CS_TQuickYearsForm::CS_TQuickYearsForm(int p)
    : proj(p),
      Caption(GetStr(1535)),
      ImpactBYLabel(GetStr(1899) + "*"),
      ImpactBYHint(GetStr(1900)),
      TargetLabel(GetStr(1897)),
      RecalcText(GetStr(2330)),
      OkText(GetStr(1426)),
      CancelText(GetStr(1427)) {
  const int first = GetCSCovBYIndex(p);
  for (int i = first; i <= GetCSFinalIndex(p); ++i) Years.push_back(YearText(p, i));
  const int last = std::max(static_cast<int>(Years.size()) - 1, 0);
  // Stored years outside the list move to its nearest end: with a coverage base index of 3, an
  // impact index of 5 is item 2 and one of 2 becomes item 0.
  ImpactItem = std::clamp(GetCSImpactBYIndex(p) - first, 0, last);
  TargetItem = std::clamp(GetCSCovTYIndex(p) - first, 0, last);
  RecalcTargetCov = GetCSRecalcTargetCov(p);
}

bool CS_TQuickYearsForm::Accept() const {
  // Both items index the same list, so comparing them compares years; the same year for both is
  // accepted.
  if (TargetItem < ImpactItem) {
    GBMessageDlg(GetStr(2002), GetStr(1360), GB_mkOk);
    return false;
  }
  const int first = GetCSCovBYIndex(proj);
  SetCSImpactBYIndex(proj, static_cast<uint8_t>(ImpactItem + first));
  SetCSCovTYIndex(proj, static_cast<uint8_t>(TargetItem + first));
  SetCSRecalcTargetCov(proj, RecalcTargetCov);
  return true;
}
