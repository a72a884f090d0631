#pragma once
// The HIV/AIDS input sheets of the adult epidemic: prevalence and incidence by year (with the imports of
// the epidemic estimation package), the fertility of HIV-positive women, adult treatment with its
// projection into later years, the three progression tables, and the age distribution and sex ratio of
// new infections with their built-in patterns and the survey scaling. Conventions as in
// qm_sheet_layout.h: a sheet reads the data object only in SetSSData, writes it only in GetSSData, and
// importers and dialogs write into its cells through its Set...ToEditor functions.

#include <functional>
#include <memory>
#include <string>

#include "grid/adv_grid.h"
#include "grid/adv_grid_variants.h"
#include "modules/demography/engine/qm_data.h"

struct QM_TEPPData;
struct QM_TDHSSurveys;
class Qm_THIVSexRatioSheet;
class Qm_THAARTSheet;

// The small dialogs the sheets open, as the Qt forms install them; each answers true and the value on OK.
// Unset, a button does nothing.
struct QM_THIVSheetDialogs {
  std::function<bool(double& Reduction)> TfrReduction;     // the TFR reduction typed
  std::function<bool(double& Adjustment)> FertAdjustment;  // a fertility adjustment picked
  std::function<bool(double& Duration)> BFDuration;        // a median breastfeeding duration picked
};
void SetQMHIVSheetDialogs(QM_THIVSheetDialogs dialogs);
const QM_THIVSheetDialogs& GetQMHIVSheetDialogs();

// ---------------------------------------------------------------------------------------------------------
// Adult HIV prevalence by year, with the imports of transfer files ("EPP 1.0", "EPP 2.0") and workbooks.

class Qm_THIVPrevSheet : public GB_TADVGrid {
public:
  // HIVSexRatioSheet: the ratio sheet of the same editor; EPP: the editor's staged epidemic-package fields
  // (both not owned; the imports need them).
  void Create(GridData& Sheet, int p, const std::string& T, GB_ISheetForm* form,
              Qm_THIVSexRatioSheet* HIVSexRatioSheet, QM_TEPPData* EPP);
  void Setup() override;
  void SetSSData() override;
  void GetSSData() override;
  // The cells' decimals from the four-decimals option (4 when on, else 2); the values stay.
  void FourDecimalTogglePrev(bool FourDecimals);
  float GetHIVPrevFromEditor(int T) const;
  void SetHIVPrevToEditor(int T, float Value);
  // The number of leading years without prevalence (FinalIndex - 1 when every year is 0).
  int GetHIVPrevStartYear() const;
  // Imports a transfer file or a workbook into this sheet, the ratio sheet and the staged fields; false
  // when the file was refused (nothing changed).
  bool ReadKRBData(const std::string& Fn);
  bool ReadWorkBookFile(const std::string& FileName);

  Qm_THIVSexRatioSheet* QmHIVSexRatioSheet = nullptr;
  QM_TEPPData* EPPStage = nullptr;
};

// Adult HIV incidence by year (the editor keeps two: incidence, and incidence of ages 15 and over; both
// edit the same input), with the import of the incidence transfer file ("EPP 4.0").
class QM_TIncidenceSheet : public GB_TADVGrid {
public:
  void Create(GridData& Sheet, int p, const std::string& T, GB_ISheetForm* form,
              Qm_THIVSexRatioSheet* HIVSexRatioSheet, Qm_THAARTSheet* HAARTSheet,
              Qm_THIVPrevSheet* HIVPrevSheet, QM_TEPPData* EPP);
  void Setup() override;
  void SetSSData() override;
  void GetSSData() override;
  void FourDecimalToggleInc(bool FourDecimals);
  int GetHIVPrevStartYear() const;
  void SetIncidenceToEditor(int T, double Value);
  bool ReadKRBData(const std::string& Fn);

  Qm_THIVSexRatioSheet* QmHIVSexRatioSheet = nullptr;
  Qm_THAARTSheet* QMHAARTSheet = nullptr;
  Qm_THIVPrevSheet* QmHIVPrevSheet = nullptr;
  QM_TEPPData* EPPStage = nullptr;
};

// ---------------------------------------------------------------------------------------------------------
// Fertility of HIV-positive women, adult treatment, progression

// Ratio of the fertility of HIV-positive women to that of other women, age groups 15-19 .. 45-49; two
// buttons fill the first group from a TFR reduction (2.528 - 0.031 x reduction) or a fertility adjustment.
class Qm_THIVTFRSheet : public GB_TADVGrid {
public:
  void SheetButtonClick(int ACol, int ARow) override;
  void Setup() override;
  void SetSSData() override;
  void GetSSData() override;
};

// Why RecalcAdultART changed nothing.
enum class QM_TARTRecalcFault { None, ColumnsOutside, NoPace };

// Adult treatment by year: row 1 survival in the first year on treatment, rows 2/3 first line as a number
// or a percentage, rows 4/5 second line likewise.
class Qm_THAARTSheet : public GB_TADVGridPN {
public:
  void Setup() override;
  void SetSSData() override;
  // A positive number wins over the percentage; otherwise the percentage is stored (also when both are 0).
  void GetSSData() override;
  // Fills the later years of both lines by method ID 1..4 (1 the recent trend, 2 linear to the target,
  // 3 a fixed share of the gap closed each year, 4 the recent pace towards the target). A method that would
  // read a column outside the projection's years or divide by a gap of 0 changes nothing and shows a
  // message (text 3981 or 3982, caption 475); the answer tells which.
  QM_TARTRecalcFault RecalcAdultART(int ID, const QM_TFutureARTRec& FutureART);
  void SetPropSurvFYARTToEditor(int T, float Value);
  void SetHAARTToEditor(int T, int PerNum, float Value);
  void SetHAART2ndlineToEditor(int T, int PerNum, float Value);

private:
  QM_TARTRecalcFault CheckRecalc(int ID, const QM_TFutureARTRec& FutureART) const;
};

// Adults from infection to need of treatment (cumulative percent by years since infection 1..30, male and
// female); SetPattern loads a default pattern.
class Qm_TProgHIVtoNeedTreatSheet : public GB_TADVGrid {
public:
  void Setup() override;
  void SetSSData() override;
  void GetSSData() override;
  void SetPattern(int Pattern, int cd4);
};

// Children from infection to need of treatment, years 0..30 since infection.
class Qm_TProgHIVtoNeedTreatChildSheet : public GB_TADVGrid {
public:
  void Setup() override;
  void SetSSData() override;
  void GetSSData() override;
};

// Adults from need of treatment to death without treatment.
class Qm_TProgNeedTreatToAidsDeathSheet : public GB_TADVGrid {
public:
  void Setup() override;
  void SetSSData() override;
  void GetSSData() override;
  void SetPattern(int Pattern, int cd4);
};

// ---------------------------------------------------------------------------------------------------------
// Age distribution and sex ratio of new infections

// Ratios by age group that spread a year's adult HIV over the ages, for each sex and year, in two kinds
// (0 prevalence ratios, 25-29 the reference fixed at 1; 1 incidence ratios). The sheet keeps a working
// copy of both kinds and sexes and shows one page of it; GetSSData writes the kind shown.
class QM_TAgeDistHIVSheet : public GB_TADVGrid {
public:
  using TDistHIV = plat::ArrayN<double, 4>;  // [kind 0..1][age group 1..17][sex 1..2][year index 1..101]

  // pi: the projection's input mode (0 prevalence, else incidence).
  void Create(GridData& Sheet, int p, const std::string& T, GB_ISheetForm* form, int pi);
  void Setup() override;
  void SetupIncPrev();
  // Keeps the page shown in the working copy, then shows kind PrevIncId of sex Sex.
  void SetSSData() override;
  void SaveToDataBuffer();
  void GetSSData() override;
  bool Valid() override;
  void SetPattern(int Id);
  void SetIncPattern(int Id);
  // Scales the prevalence ratios to survey sets 1 and 2 of Surveys (the editor's held copy), made in year
  // indexes firstDHSyear and SecondDHSyear (0 = no second survey).
  void Calc_DHS(const QM_TDHSSurveys& Surveys, int firstDHSyear, int SecondDHSyear);

  int CurSex = -1;
  int CurPrevIncId = 0;
  int StartYr = 0;
  std::unique_ptr<TDistHIV> DistOfHIV;
  int PrevIncId = 0;
  int Sex = 1;

private:
  void ShowPage();
};

// The ratio of new infections of the second sex series to the first, by year.
class Qm_THIVSexRatioSheet : public GB_TADVGrid {
public:
  void Setup() override;
  void SetSSData() override;
  void GetSSData() override;
  void HetoPattern();
  void IDUPattern();
  void SetIncPattern(int Id);
  void SetHIVSexRatioToEditor(int T, float Value);
  // Scales the row to the female-to-male ratio of the survey totals, as Calc_DHS.
  void Calc_SexRatio(const QM_TDHSSurveys& Surveys, int firstDHSyear, int SecondDHSyear);

  int StartYr = 0;
};

// The pattern year (1..31) of column c and the count k(c) of columns from max(d + 3, 1) up to c, with d the
// pattern start year less the projection's first year.
int QMPatternK(int c, int d);
int QMPatternYear(int c, int d);
// The heterosexual and drug-use sex-ratio patterns at k years.
double QMHetoPatternValue(int k);
double QMIDUPatternValue(int k);
