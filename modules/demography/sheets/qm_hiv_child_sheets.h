#pragma once
// The HIV input sheets of treatment, children and mother-to-child transmission: survival on treatment,
// eligibility of children, cotrimoxazole and treatment for children, the effect of treatment on children,
// early infant diagnosis, HIV-positive pregnant women by prophylaxis regimen, HIV-positive mothers by
// feeding method, the infant-feeding survey, pregnancy termination, the median duration of breastfeeding
// and the transmission probabilities. Conventions as in qm_sheet_layout.h.

#include "grid/adv_grid.h"
#include "grid/adv_grid_variants.h"
#include "modules/demography/engine/qm_data.h"

// Pregnant women by prophylaxis regimen (number/percent pairs), row 2 the share without prophylaxis and
// row 16 the number with it. Valid refuses a year whose share without prophylaxis falls below 0.
class Qm_TDisHIVPregSheet : public GB_TADVGridPN {
public:
  void Setup() override;
  void SetSSData() override;
  void GetSSData() override;
  bool Valid() override;
  void ReCalcGrid() override;
};

// Mothers by feeding method (number/percent pairs) with the total rows 11/12. Valid refuses a year whose
// percentages add up to more than 100.1.
class Qm_TDistHIVMotherSheet : public GB_TADVGridPN {
public:
  void Setup() override;
  void SetSSData() override;
  void GetSSData() override;
  bool Valid() override;
  void ReCalcGrid() override;
};

// Children receiving cotrimoxazole and treatment, each a number or a percentage.
class Qm_TPerChildHIVPosMothCotSheet : public GB_TADVGridPN {
public:
  void Setup() override;
  void SetSSData() override;
  void GetSSData() override;
};

// Pregnancy termination, a number or a percentage.
class Qm_TAbortionSheet : public GB_TADVGridPN {
public:
  void Setup() override;
  void SetSSData() override;
  void GetSSData() override;
};

// The effect of treatment on children by years on treatment 1..10.
class Qm_TPerChildHIVRecARTSheet : public GB_TADVGrid {
public:
  void Setup() override;
  void SetSSData() override;
  void GetSSData() override;
};

// Early infant diagnosis by year.
class Qm_TPCRSheet : public GB_TADVGrid {
public:
  void Setup() override;
  void SetSSData() override;
  void GetSSData() override;
};

// Survival on treatment: adults after the first year, children below one year, in the first year and
// after it.
class Qm_TSurvOnARTSheet : public GB_TADVGrid {
public:
  void Setup() override;
  void SetSSData() override;
  void GetSSData() override;
};

// Eligibility of children for treatment by year: the age in months below which all are treated, and the
// CD4 counts and percentages by age band.
class Qm_TElgTreatmentChildrenSheet : public GB_TADVGrid {
public:
  void Setup() override;
  void SetSSData() override;
  void GetSSData() override;
};

// The infant-feeding survey by two-month age group (column 2 only for the first three groups).
class Qm_TInfantFeedingDHSSheet : public GB_TADVGrid {
public:
  void Setup() override;
  void SetSSData() override;
  void GetSSData() override;
};

// The median duration of breastfeeding, with a button that picks one from the shipped list.
class Qm_TMedDurBFSheet : public GB_TADVGrid {
public:
  void SheetButtonClick(int ACol, int ARow) override;
  void Setup() override;
  void SetSSData() override;
  void GetSSData() override;
};

// A projection's mother-to-child transmission probabilities, as the HIV/AIDS editor holds them: the
// transmission-probability editor edits this copy and the editor's OK stores it.
struct QM_TMTCTProbabilities {
  QM_TProbMToCTransHIVData ProbMToCTransHIVData;  // by regimen
  QM_TProbBFTransmission ProbBFTransmission;      // during breastfeeding
};
void LoadQMMTCTProbabilities(int p, QM_TMTCTProbabilities& d);
void StoreQMMTCTProbabilities(int p, const QM_TMTCTProbabilities& d);

// The mother-to-child transmission probabilities by regimen and during breastfeeding. The sheet reads and
// writes Probabilities (not owned), not the data object.
class Qm_TProbMToCTransHIVDataSheet : public GB_TADVGrid {
public:
  void Create(GridData& Sheet, int p, const std::string& T, GB_ISheetForm* Form,
              QM_TMTCTProbabilities& Probabilities);
  void Setup() override;
  void SetSSData() override;
  void GetSSData() override;

  QM_TMTCTProbabilities* Probs = nullptr;
};
