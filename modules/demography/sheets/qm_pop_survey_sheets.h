#pragma once
// The first-year population by single year of age, the sex ratio at birth by year, and one set of the
// household-survey HIV prevalence data. Conventions as in qm_sheet_layout.h.

#include "grid/adv_grid.h"
#include "modules/demography/engine/qm_data.h"

// First-year population by single age: rows 1..81 the ages 0..80 and the total row 82; columns 1 male,
// 2 female and, with the urban split, 3 urban male, 4 urban female.
class Qm_TSingleAgeSheet : public GB_TADVGrid {
public:
  void Setup() override;
  void SetSSData() override;
  // Writes the single ages of year 1 and rebuilds the five-year groups from them: each sex's groups 1..17,
  // its all-ages group 0 and the both-sexes cells, of the total area and, with the urban split, of the
  // urban and rural areas (rural = total - urban).
  void GetSSData() override;
  // With the urban split no urban cell may exceed its total (as on the five-year sheet).
  bool Valid() override;
};

// Sex ratio at birth (males per 100 female births) by year.
class Qm_TBirthRatioSheet : public GB_TADVGrid {
public:
  void Setup() override;
  void SetSSData() override;
  void GetSSData() override;
};

// A projection's household-survey sets of HIV prevalence (1..3) and the flag a cancelled survey editor
// leaves, as the HIV/AIDS editor holds them: the survey editor edits this copy, and the editor's OK stores
// it, so that cancelling the HIV/AIDS editor also drops what the survey editor took.
struct QM_TDHSSurveys {
  QM_TDHSDataInput DHSDataInput, DHSDataInput2, DHSDataInput3;
  bool DHSCancel = false;
  // Set 1, 2, or any other number the third.
  QM_TDHSDataInput& Set(int s);
  const QM_TDHSDataInput& Set(int s) const;
};
void LoadQMDHSSurveys(int p, QM_TDHSSurveys& d);
void StoreQMDHSSurveys(int p, const QM_TDHSSurveys& d);

// One household-survey set (1..3) of HIV prevalence: rows 1..8 the age groups 15-19 .. 50-54, row 9 the
// total 15-49; columns 1 male, 2 female. The sheet reads and writes set s of Surveys (not owned), not the
// data object.
class Qm_TDHSDataSheet : public GB_TADVGrid {
public:
  void Create(GridData& Sheet, int p, const std::string& T, GB_ISheetForm* Form, int s,
              QM_TDHSSurveys& Surveys);
  void Setup() override;
  void SetSSData() override;
  void GetSSData() override;

  int DHSset = 1;
  QM_TDHSSurveys* Surveys = nullptr;
};
