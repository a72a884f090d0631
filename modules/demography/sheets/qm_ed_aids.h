#pragma once
// TQmEdAidsModel: the HIV/AIDS input editor of one projection without its widgets. Seven pages, twenty
// sheets: adult HIV prevalence or incidence (with the imports of the epidemic estimation package),
// progression and survival on treatment, the age distribution and sex ratio of new infections,
// mother-to-child transmission, the fertility of HIV-positive women, adult treatment with its projection
// into later years, and child treatment. The Qt form TQmEdAidsForm shows View() and hands every action here.
//
// What the imports bring and the four-decimals option are staged in the editor like typed values (the
// epidemic-package fields in EPP, the option in FourDecimals) and reach the projection on OK only. So do
// the two small editors it opens: they edit the editor's held transmission probabilities (MTCTProbs) and
// survey sets (Surveys), which OK stores with the rest and Cancel drops.

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "modules/demography/engine/qm_data.h"
#include "modules/demography/sheets/qm_epp_import.h"
#include "modules/demography/sheets/qm_hiv_child_sheets.h"
#include "modules/demography/sheets/qm_hiv_sheets.h"
#include "modules/demography/sheets/qm_pop_survey_sheets.h"
#include "modules/demography/sheets/qm_sheet_editor.h"

// What the form shows, as the choices and entries now decide it.
struct TQmEdAidsView {
  std::array<bool, 7> PageVisible{};
  bool DuplicateVisible = false;  // also Interpolate
  bool TranEffAssumpVisible = false;
  // Page 0.
  bool PrevSheetVisible = false, IncSheetVisible = false, Inc15SheetVisible = false;
  bool WorkBookEnabled = true;
  bool EPPPrevAdjVisible = false;
  std::string SYearAIDSLab;
  // Under the start of the epidemic when a value is entered for the first year (text 5088): the projection
  // starts with nobody living with HIV, so its epidemic starts in that year and the value is not reached
  // there; and, when the sex ratio rises from that year, that it is a new epidemic's starting there too,
  // what it divides in the mode shown, its values and where it is set (QMSexRatioStartNote). Empty
  // otherwise.
  std::string EpidemicStartNote;
  // Page 1.
  std::string YrsLab, HIVIncLab;
  int ProgSheetShown = 0;  // 0 infection to need, 1 need to death, 2 none, 3 child, 4 eligibility, 5 survival
  bool PatternGroupVisible = false, CD4GroupVisible = false, EligibilityVisible = false;
  // Page 2.
  bool AgeDistSheetVisible = false, SexRatioSheetVisible = false;
  std::string DistNewHIVLab;
  bool AgeDistPrevVisible = false, AgeDistIncVisible = false, SurveyPanelVisible = false;
  std::string FirstDHSLab, SecondDHSLab;
  bool SecondDHSEnabled = false, ApplyDHSEnabled = false;
  // Page 3.
  bool DisHIVPregVisible = false, InfantFeedingRGVisible = false, MedDurBFVisible = false;
  bool InfantFeedingDHSVisible = false, DistHIVMotherVisible = false, AbortionVisible = false;
  std::string MTCTLab;
  // Page 5.
  std::string F3LYrHisDataLab, TargetLab, PerRedTargetLab;
  bool LastDataVisible = false, TargetEditVisible = false, TargetYearsVisible = false;
  bool PercentRedVisible = false, RecalcVisible = false;
};

// The dialogs the editor opens, as the Qt form installs them, each over the editor's held copy. Unset, the
// button does nothing.
struct QM_TAidsEditorDialogs {
  // The survey editor for survey 1 or 2 with both year indexes; true on OK with the index chosen changed.
  std::function<bool(int p, int survey, int& first, int& second, QM_TDHSSurveys& surveys)> DHSEditor;
  // The transmission-probability editor.
  std::function<void(int p, QM_TMTCTProbabilities& probabilities)> TEAEditor;
};

class TQmEdAidsModel : public QM_TSheetEditor {
public:
  enum TPage {
    pgAdultHIV = 0,
    pgProgression,
    pgAgeDist,
    pgMTCT,
    pgHIVTFR,
    pgART,
    pgChildTreatment,
    PageCount
  };
  static constexpr std::array<int, PageCount> PageCaptions = {1835, 1844, 235, 255, 259, 504, 432};

  TQmEdAidsModel(int p, QM_TAidsEditorDialogs dialogs = {});
  ~TQmEdAidsModel() override;

  // Staged with the editor (stored on OK).
  QM_TEPPData EPP;
  bool FourDecimals = false;
  bool EPPPrevAdj = false;
  QM_TMTCTProbabilities MTCTProbs;
  QM_TDHSSurveys Surveys;

  // The sheets, in the order they are made.
  Qm_THAARTSheet HAARTSheet;
  QM_TAgeDistHIVSheet AgeDistHIVSheet;
  Qm_THIVSexRatioSheet HIVSexRatioSheet;
  Qm_THIVPrevSheet HIVPrevSheet;
  QM_TIncidenceSheet IncidenceSheet;
  QM_TIncidenceSheet Inc15PlusSheet;
  Qm_TProgHIVtoNeedTreatSheet ProgHIVtoNeedTreatSheet;
  Qm_TProgHIVtoNeedTreatChildSheet ProgHIVtoNeedTreatChildSheet;
  Qm_TProgNeedTreatToAidsDeathSheet ProgNeedTreatToAidsDeathSheet;
  Qm_TElgTreatmentChildrenSheet ElgTreatmentChildrenSheet;
  Qm_TSurvOnARTSheet SurvOnARTSheet;
  Qm_TDisHIVPregSheet DisHIVPregSheet;
  Qm_TDistHIVMotherSheet DistHIVMotherSheet;
  Qm_TInfantFeedingDHSSheet InfantFeedingDHSSheet;
  Qm_TAbortionSheet AbortionSheet;
  Qm_TMedDurBFSheet MedDurBFSheet;
  Qm_THIVTFRSheet HIVTFRSheet;
  Qm_TPerChildHIVPosMothCotSheet PerChildHIVPosMothCotSheet;
  Qm_TPerChildHIVRecARTSheet PerChildHIVRecARTSheet;
  Qm_TPCRSheet PCRSheet;

  // Choices, as the radio groups, lists and view buttons show them.
  int PrevIncChoice = 0;          // 0 prevalence, 1 incidence, 2 incidence 15 and over
  int SYearAID = -1;              // calendar start year of the epidemic
  bool HIVEntered = false;        // the shown prevalence or incidence sheet holds a value that is not 0
  bool FirstYearEntered = false;  // ... and that in the first year
  int ProgChoice = 0;             // 0..5
  int PatChoice = 0;              // 0 pattern 1, 1 pattern 2, 2 own values
  int CD4Choice = 0;              // 0..2
  std::vector<std::string> SwitchYears;
  int SwitchYearItem = 0;
  int AgeDistSex = -1;  // 1 male, 2 female, 3 sex ratio
  int AgeDistPrevChoice = 0;
  int AgeDistIncChoice = 0;
  int FirstDHSYear = 0, SecondDHSYear = 0;
  int MTCTView = 0;  // 0 prophylaxis, 1 infant feeding, 2 abortion
  int InfantFeedingChoice = 0;
  // Adult treatment projection.
  int FutureChoice = 0;
  int PrevIndex = 0;
  QM_TFutureARTRec FutureRecord;
  std::vector<std::string> LastDataYears, TargetYears;
  int LastDataItem = 0, TargetItem = 0;
  std::string TargetText, PercentRedText;  // the two edits as typed
  int LYrHisCBDif = 0, targYrCBDif = 0;
  bool CalcClicked = false;

  TQmEdAidsView View() const;

  // Page 0. A change of the input mode validates the sheet shown first; false keeps the mode.
  bool PrevIncidencRGClick(int choice);
  void KrbBtnClick();
  void WorkBookBtnClick();
  void FourDecPlaceCBClick(bool FourDecimalsChecked, bool PrevAdjChecked);
  // The start of the epidemic from the values of the sheet shown; when it moved, the built-in patterns of
  // the new-infections page run from the new start (values typed there stay).
  void UpdateEpidemicStartYear();
  // Page 1.
  void SelectProgClick(int choice);
  void SelectPatRGClick(int item);
  void SelectCD4RGClick(int item);
  // Page 2.
  void AgeDistViewClick(int sex);  // 1 male, 2 female, 3 sex ratio
  void AgeDistPrevRGClick(int item);
  void AgeDistIncRGClick(int item);
  void DHSDataBtnClick(int survey);
  void ApplyDHSButtonClick();
  // Page 3.
  void MTCTViewClick(int view);
  void InfantEditorRGClick(int item);
  void TranEffAssumpBtnClick();
  // Page 5.
  void FutureRadioClick(int choice);
  void F3LYrHisDataCBChange(int item);
  void RecalcbtnClick();
  // The ART projection settings from the entries of the choice shown before; false when they are not
  // valid (a message only while the Recalculate button runs).
  bool ReadFutureOptions();
  void FillLastDataYears();
  void FillTargetYears();

  GB_TADVGrid* GetPageSheet(int page) override;

protected:
  bool ValidatePage(int page) override;
  void WriteBack() override;

private:
  GB_TADVGrid& ShownPrevalenceSheet();
  GB_TADVGrid* ShownProgressionSheet();
  void UpdateAgeDistPage();
  void StoreFutureOptions();
  bool PageHidden(int page) const;

  QM_TAidsEditorDialogs dialogs_;
  bool importing_ = false;  // a transfer file is being read into the sheets
};

// TQMEditTEAFM without its widgets: the transmission probabilities of one projection, edited in the held
// copy Probabilities (the HIV/AIDS editor's; not owned).
class TQMEditTEAModel : public GB_TSimpleSheetForm {
public:
  TQMEditTEAModel(int p, QM_TMTCTProbabilities& Probabilities);
  int Proj = 0;
  GridData Grid;
  Qm_TProbMToCTransHIVDataSheet Qm_ProbMToCTransHIVDataSheet;
  std::vector<std::string> SourceList;
  std::string Label;
  // OK: true (written to the held copy) when the sheet is valid; false keeps the dialog open. Cancel writes
  // nothing.
  bool OkClose();
};

// TQMEditDHSFM without its widgets: one survey set and the year it was made in, edited in the held copy
// Surveys (the HIV/AIDS editor's; not owned).
class TQMEditDHSModel : public GB_TSimpleSheetForm {
public:
  // s: the survey (1 first, any other the second); fy, sy: the year indexes of the two surveys (0 none).
  TQMEditDHSModel(int p, int s, int fy, int sy, QM_TDHSSurveys& Surveys);
  int Proj = 0;
  int DHSSet = 1;
  int FirstDHSYear = 0, SecondDHSYear = 0;
  GridData Grid;
  Qm_TDHSDataSheet Qm_DHSDataSheet;
  std::vector<std::string> SourceList;
  std::string Label;
  // The year choices (item 0 "no survey") and the item selected.
  std::vector<std::string> DHSYrCB;
  int DHSYrItem = 0;
  // OK: writes the survey to the held copy and takes the chosen year when the sheet is valid.
  bool OkClose();
  // Cancel: the held survey-cancel flag is set; nothing else is written.
  void CancelClose();

private:
  QM_TDHSSurveys& surveys_;
};
