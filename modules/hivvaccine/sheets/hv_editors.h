#pragma once
// The HIV-vaccine editors without their widgets. Edit > HIV vaccine opens a launcher whose seven buttons open
// the configuration (HV_TConfigEditor), epidemiology (HV_TEpidEditor), behaviour (HV_TBehavEditor),
// behaviour-intervention (HV_TBehavInterEditor), other-intervention (HV_TInterEditor), vaccine
// (HV_TVaccEditor) and unit-cost (HV_TUnitCostsEditor) editors. The Qt forms in ../editors show these models
// and hand every action to them.
//
// Every editor is a sheet editor (QM_TSheetEditor): its sheets are loaded from the projection's data when it
// is made, OK copies everything back (sheets, choices, source notes) and Cancel asks text 1496 first (caption
// 583; 1508 in the unit-cost editor). Nothing reaches the data object before OK: the choices of the forms
// (base year, groups of men who have sex with men, epidemic start, vaccine type, coverage type, targeting,
// durations) are held by the editor until then. An editor does not mark the data changed: the launcher does
// after an OK (HVMarkEdited).
//
// Checks: the behaviour and behaviour-intervention editors check the page being left; OK checks the page
// shown in the behaviour-intervention and unit-cost editors, and in the behaviour editor the risk groups with
// their totals, the page shown and the durations, all before anything is copied. The other editors copy on
// OK without a further check (their cells are checked as they are typed or pasted).

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "modules/demography/sheets/qm_sheet_editor.h"
#include "modules/hivvaccine/sheets/hv_behavior_sheets.h"
#include "modules/hivvaccine/sheets/hv_input_sheets.h"
#include "modules/hivvaccine/sheets/hv_intervention_sheets.h"

// After an editor of projection p ended with OK, in this order: the data are marked changed, the
// projection's modules are told that module 13 changed, and the results are marked invalid.
void HVMarkEdited(int p);

// The launcher's caption: text 1568, " - ", the projection's file base name.
std::string HVLauncherCaption(int p);

// What the launcher's buttons open, top to bottom, with their caption texts.
enum class HV_TEditorKind {
  Config,
  Epidemiology,
  Behavior,
  BehaviorInterventions,
  Interventions,
  Vaccine,
  UnitCosts
};
constexpr std::array<HV_TEditorKind, 7> HV_LauncherButtons = {
    HV_TEditorKind::Config,        HV_TEditorKind::Epidemiology,
    HV_TEditorKind::Behavior,      HV_TEditorKind::BehaviorInterventions,
    HV_TEditorKind::Interventions, HV_TEditorKind::Vaccine,
    HV_TEditorKind::UnitCosts};
int HVLauncherButtonText(HV_TEditorKind kind);

// The calendar years of projection p as its pick lists show them (right-aligned to four characters).
std::vector<std::string> HVYearItems(int p);

// ---- The shared part of the editors
// ------------------------------------------------------------------------

class HV_TSheetEditor : public QM_TSheetEditor {
public:
  // Caption: text 822, "-", the projection's file base name; the source notes are the data's.
  explicit HV_TSheetEditor(int p);

  // The page captions and the captions of the labels over the pages' grids (empty: no label).
  virtual std::vector<std::string> PageCaptions() const = 0;
  virtual std::string PageLabel(int) const { return {}; }
  // Duplicate and Interpolate are offered (not in the unit-cost editor).
  virtual bool HasEditButtons() const { return true; }
  // The source-notes dialog (caption text 708).
  void SourceClick() { QM_TSheetEditor::SourceClick(708); }

protected:
  // Without a check of their own, editors copy on OK and let every page go.
  bool ValidatePage(int) override { return true; }
  bool ValidatePageChange(int) override { return true; }
  // The sheet of the page must be valid; false for a page without a sheet.
  bool ValidateSheetOfPage(int page);
  void WriteSources();
};

// ---- Configuration
// ------------------------------------------------------------------------------------------

class HV_TConfigEditor : public HV_TSheetEditor {
public:
  explicit HV_TConfigEditor(int p);
  ~HV_TConfigEditor() override;

  HV_TConfigSheet HVConfigSheet;
  std::string BYLabel;
  // The base years offered, first to final; the item of the stored base year (-1: the stored index lies
  // outside the projection, and OK keeps it).
  std::vector<std::string> BaseYears;
  int BaseYearItem = -1;
  std::string MSMCaption;
  std::vector<std::string> MSMItems;  // one group, four groups
  int MSMItem = 0;
  std::string OkText, CancelText;

  std::vector<std::string> PageCaptions() const override { return {}; }
  GB_TADVGrid* GetPageSheet(int) override { return &HVConfigSheet; }

protected:
  void WriteBack() override;
};

// ---- Epidemiology
// -------------------------------------------------------------------------------------------

class HV_TEpidEditor : public HV_TSheetEditor {
public:
  enum TPage { pgInfectiousness = 0, pgPrevalence, pgSTIPrev };
  explicit HV_TEpidEditor(int p);
  ~HV_TEpidEditor() override;

  HV_TInfectiousnessSheet InfectiousnessSheet;
  HV_TPrevalenceSheet PrevalenceSheet;
  HV_TSTIPrevSheet STIPrevSheet;
  std::string EpidemicStYrLabel;
  std::vector<std::string> EpidemicStYears;
  int EpidemicStYrItem = -1;  // -1: the stored year lies outside the projection, and OK keeps it

  std::vector<std::string> PageCaptions() const override;
  std::string PageLabel(int page) const override;
  GB_TADVGrid* GetPageSheet(int page) override;

protected:
  void WriteBack() override;
};

// ---- Behaviour
// ----------------------------------------------------------------------------------------------

// One group's average years in its risk group: a lifetime choice or a number, shown from one Behavior entry
// (column 2) and stored into every entry of the group.
struct HV_TDurationBox {
  int CaptionText = 0;
  int Shown = 0;
  std::vector<int> Entries;
  bool Lifetime = false;
  std::string Text;  // the input box, in the user's number format
};

// The value 1000 that stands for a lifetime in a group.
constexpr float HV_LifetimeYears = 1000;

class HV_TBehavEditor : public HV_TSheetEditor {
public:
  enum TPage {
    pgBehavior = 0,
    pgForce,
    pgCondomUse,
    pgNumPart,
    pgSexActs,
    pgAgeFirstSex,
    pgIncRecruitment,
    pgPercMarried
  };
  enum TDuration { MMed = 0, MHigh, MMSM, MIDU, FMed, FHigh, FIDU };
  explicit HV_TBehavEditor(int p);
  ~HV_TBehavEditor() override;

  HV_TBehaviorSheet BehaviorSheet;
  HV_TForceInfecSheet ForceSheet;
  HV_TCondomUseSheet CondomUseSheet;
  HV_TNumPartSheet NumPartSheet;
  HV_TSexActsSheet SexActsSheet;
  HV_TAgeFirstSexSheet AgeFirstSexSheet;
  HV_TIncRecruitmentSheet IncRecruitmentSheet;
  HV_TPercMarriedSheet PercMarriedSheet;

  std::array<HV_TDurationBox, 7> Durations;
  std::string AvgDurLabel;
  std::string LifetimeText;
  std::string MemoText;  // the note under the sex-acts grid
  // The note under the risk groups while the projection's shares or age at first sex are still the
  // illustrative ones a new model starts with (text 4980); empty otherwise.
  std::string IllustrativeNote;
  // The box whose number failed in the last OK (-1: none); the form gives it the focus.
  int FailedDuration = -1;

  // The boxes from the data: a lifetime (1000) checks the lifetime choice and leaves the box as it is,
  // another value checks the number and shows it with its decimals.
  void SetDurationInputs();
  // The boxes into the data (only after their numbers were checked).
  void GetDurationInputs();
  // Leaving box i: a text that is no number is refused with message 4724 (an empty box is let go while its
  // lifetime choice is checked).
  bool DurationExit(int i);
  // The number in a box's text, when it is one.
  static std::optional<double> DurationNumber(const std::string& text);

  std::vector<std::string> PageCaptions() const override;
  std::string PageLabel(int page) const override;
  GB_TADVGrid* GetPageSheet(int page) override;

protected:
  bool ValidatePageChange(int page) override { return ValidateSheetOfPage(page); }
  // The risk groups with their totals, the page shown, then the numbers of the durations.
  bool ValidatePage(int page) override;
  void WriteBack() override;
};

// ---- Behaviour interventions
// --------------------------------------------------------------------------------

class HV_TBehavInterEditor : public HV_TSheetEditor {
public:
  enum TPage { pgCoverage = 0, pgImpact };
  explicit HV_TBehavInterEditor(int p);
  ~HV_TBehavInterEditor() override;

  HV_TIntCoverageSheet IntCoverageSheet;
  HV_TImpactMatrixSheet ImpactMatrixSheet;

  std::vector<std::string> PageCaptions() const override;
  GB_TADVGrid* GetPageSheet(int page) override;

protected:
  bool ValidatePage(int page) override { return ValidateSheetOfPage(page); }
  bool ValidatePageChange(int page) override { return ValidateSheetOfPage(page); }
  void WriteBack() override;
};

// ---- Other interventions
// ------------------------------------------------------------------------------------

class HV_TInterEditor : public HV_TSheetEditor {
public:
  enum TPage { pgCircumcision = 0, pgART, pgMicrobicide, pgPrEP };
  explicit HV_TInterEditor(int p);
  ~HV_TInterEditor() override;

  HV_TMalesCircumSheet MalesCircumSheet;
  HV_TARTSheet ARTSheet;
  HV_TMicrobicideSheet MicrobicideSheet;
  HV_TPrePSheet PrePSheet;

  std::vector<std::string> PageCaptions() const override;
  std::string PageLabel(int page) const override;
  GB_TADVGrid* GetPageSheet(int page) override;

protected:
  void WriteBack() override;
};

// ---- Vaccine
// ------------------------------------------------------------------------------------------------

class HV_TVaccEditor : public HV_TSheetEditor {
public:
  enum TPage { pgParameters = 0, pgCoverage, pgCost, pgTargeting, pgBehavEffects };
  explicit HV_TVaccEditor(int p);
  ~HV_TVaccEditor() override;

  HV_TVaccineParSheet VaccineParamSheet;
  HV_TCostSheet CostSheet;
  HV_TBehavEffectsSheet BehavEffectsSheet;
  // The coverage sheet of the type chosen, on the grid of that type (the other grid is hidden).
  std::unique_ptr<HV_TVaccineCovSheet> CoverageSheet;
  GridData* VaccineSingleSheet = nullptr;  // one coverage for all adults
  GridData* VaccineDiffSheet = nullptr;    // coverage by sex and risk group

  std::vector<std::string> Memo1;  // the explanation beside the parameters
  std::string Memo2;               // the note over the behaviour effects
  std::string TypeLabel;
  std::vector<std::string> TypeItems;
  int TypeItem = 0;
  std::string CoverageCaption;
  std::vector<std::string> CoverageItems;
  int CovType = 0;  // the coverage type chosen (0: one for all, 1: by risk group); stored on OK
  std::string TargetCaption;
  std::vector<std::string> TargetItems;
  int TargetItem = 0;

  // Another coverage type: the coverage sheet is made again, on the other grid, from the stored data (what
  // was typed in the previous coverage grid is dropped). Nothing reaches the data object before OK.
  void CoverageRadioClick(int index);
  // The grid the coverage sheet is on.
  GridData& CoverageGrid() const { return CovType == 0 ? *VaccineSingleSheet : *VaccineDiffSheet; }

  std::vector<std::string> PageCaptions() const override;
  std::string PageLabel(int page) const override;
  GB_TADVGrid* GetPageSheet(int page) override;

protected:
  void WriteBack() override;
};

// ---- Unit costs
// ---------------------------------------------------------------------------------------------

class HV_TUnitCostsEditor : public HV_TSheetEditor {
public:
  enum TPage { pgGeneralPop = 0, pgMostAtRisk, pgMedicalServices, pgSupportFunctions };
  explicit HV_TUnitCostsEditor(int p);
  ~HV_TUnitCostsEditor() override;

  HV_TGeneralPopSheet HV_GeneralPopSheet;
  HV_TMostAtRiskPopsSheet HV_MostAtRiskPopsSheet;
  HV_TMedicalServicesSheet HV_MedicalServicesSheet;
  HV_TSupportFunctionsSheet HV_SupportFunctionsSheet;

  std::vector<std::string> PageCaptions() const override;
  bool HasEditButtons() const override { return false; }
  GB_TADVGrid* GetPageSheet(int page) override;

protected:
  bool ValidatePage(int page) override { return ValidateSheetOfPage(page); }
  void WriteBack() override;
};
