#pragma once
// The child-survival editors' small forms without their widgets: what is shown and what OK stores.
//
// - Edit > Child Survival (module code 4) runs the editing loop of the module handler: the editing-mode
//   dialog (CS_TModeDialog, only with one projection open), then the expert hub or the quick-entry editor.
// - The hub (TCSEditFm) opens the configuration form (CS_TConfigForm: base years, coverage by age group,
//   the stunting matrix), the coverage editor and the editors of health status, effectiveness and costing;
//   after an editor's OK it marks the projection (CSMarkEdited).
// - A projection without a country takes one from the country selection (CS_TRegSelForm).
// - The quick-entry editor's year form (CS_TQuickYearsForm) sets the impact base year and the target year.

#include <string>
#include <vector>

#include "grid/gb_color.h"

// After an editor of projection p's child-survival data ended with OK, in this order: the data marked
// changed, the projection's modules told that child survival changed, the results marked invalid.
void CSMarkEdited(int p);

// ---- The editing-mode dialog
// --------------------------------------------------------------------------------

class CS_TModeDialog {
public:
  CS_TModeDialog();
  std::string Caption, MessagePart1, MessagePart2, EasyText, ExpertText, DoNotShowText, OkText, CancelText;
  bool Easy = true;  // quick entry chosen (else expert)
  bool DoNotShowAgain = false;
  // OK: whether the dialog is shown again, and which editor opens.
  void Accept() const;
};

// ---- The hub
// -------------------------------------------------------------------------------------------------

// Text 2303, " - ", the projection's file base name.
std::string CSEditHubCaption(int p);
// The button that switches to the quick-entry editor is offered while fewer than two projections are open.
bool CSHubExpertModeVisible();

enum class CS_THubButton { Configure, Coverage, HealthStatus, Effectiveness, Costing };
int CSHubButtonText(CS_THubButton b);
// The colours of a big button (red, green, blue): its face, the gradient's and the mirror's, its border.
struct CS_TGlowColors {
  GB_TColor Color, GradientTo, MirrorTo, Mirror, Border;
};
CS_TGlowColors CSHubButtonColors(CS_THubButton b);

// After the configuration form of projection p closed with OK (oldCovBY, oldImpactBY: its base-year indexes
// before): with one projection of child survival, or with unchanged base years, p is marked; otherwise
// every projection of child survival takes p's two base years and is marked.
void CSConfigurationAccepted(int p, int oldCovBY, int oldImpactBY);
// The same after the quick-entry year form, for the impact base year and the coverage target year.
void CSQuickYearsAccepted(int p, int oldImpactBY, int oldCovTY);

// ---- The configuration form
// -----------------------------------------------------------------------------------

class CS_TConfigForm {
public:
  explicit CS_TConfigForm(int p);

  int proj = 0;
  int BYCBItemIndex = 0;  // the coverage base year's item when the impact list was last filled
  std::string Caption, BYCoverageLabel, ImpactBYLabel, ImpactBYHint, DisagByAgesText, StuntingCaption, OkText,
      CancelText;
  std::vector<std::string> CovYears;     // every projection year
  int CovItem = 0;                       // the coverage base year
  std::vector<std::string> ImpactYears;  // the coverage base year to the final year
  int ImpactItem = -1;                   // the impact base year (-1: not filled yet)
  bool DisagByAges = true;               // coverage by age group
  std::vector<std::string> StuntingItems;
  int StuntingItem = 0;

  // The impact years from the coverage base year on; the impact base year's calendar year stays chosen
  // while it is not before the coverage base year, else the coverage base year is.
  void FillImpactBYList();
  // Another coverage base year was chosen.
  void CoverageYearChange(int item);
  // OK: the base years, the age disaggregation (cleared: the coverage by age group collapsed into one), the
  // coverage derived from inputs again when the coverage base year moved, the stunting option.
  void Accept() const;
};

// ---- The country selection
// ----------------------------------------------------------------------------------

struct CS_TCountryEntry {
  std::string Name;
  int Code = 0;
};

// The countries of the master list ("WZ/CountryListMaster.csv") that the child-survival table
// ("CS/DataByCountry.csv") holds, in alphabetical order, of any number. A file that cannot be read or a code
// that is not a whole number raises.
std::vector<CS_TCountryEntry> CSFillCountryList();

class CS_TRegSelForm {
public:
  // Fills the list (see CSFillCountryList; its errors pass on); the first country is selected.
  CS_TRegSelForm();
  std::string Caption, Message, OkText, CancelText;
  std::vector<CS_TCountryEntry> Countries;
  int ItemIndex = -1;
  // OK only with a country selected.
  bool CanAccept() const { return ItemIndex >= 0 && ItemIndex < static_cast<int>(Countries.size()); }
  // The selected country's code; 0 without a selection.
  int Code() const { return CanAccept() ? Countries[static_cast<size_t>(ItemIndex)].Code : 0; }
};

// ---- The quick-entry editor's years
// -------------------------------------------------------------------------

class CS_TQuickYearsForm {
public:
  explicit CS_TQuickYearsForm(int p);
  int proj = 0;
  std::string Caption, ImpactBYLabel, ImpactBYHint, TargetLabel, RecalcText, OkText, CancelText;
  std::vector<std::string> Years;  // the coverage base year to the final year
  int ImpactItem = 0;
  int TargetItem = 0;
  bool RecalcTargetCov = false;
  // OK: refused with message 2002 (nothing stored) when the target year comes before the impact base year.
  bool Accept() const;
};
