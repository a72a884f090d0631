#pragma once
// The safe-motherhood editors without their widgets.
//
// TSMEditModel: the launcher (Edit > Safe motherhood) with its Configuration and Budget buttons. After
// either editor closed with OK the projection's data are marked changed (SMMarkEdited).
//
// TSMedcnModel: the configuration form: budget unit, equation set, budget or score mode, post-abortion
// care, currency, the years of the strategic plan and the two mother-baby package workbooks. OK checks
// first (a last plan year not before the first) and only an accepted OK imports the workbooks named and
// stores the fields; a refused OK or a Cancel changes nothing. A planner who has no workbooks can still
// save the other settings: OK then tells what the workbooks must hold and that the budgets stay 0.
//
// TSMEdBDModel: the budget editor over the input sheets (proposed budgets, MNPI items, MMR, socio-economic
// items), on the demography's editor base. OK validates the page on show and writes every sheet back;
// Cancel asks first when a page or the country was changed. The
// MNPI country chosen with the country chooser refills the three MNPI pages at once but is stored only with
// the editor's OK, so a cancelled editor never pairs a new country with the old items.

#include <string>
#include <vector>

#include <array>

#include "modules/demography/sheets/qm_sheet_editor.h"
#include "modules/safemotherhood/sheets/sm_input_sheets.h"

// After an editor of projection p's safe-motherhood data ended with OK, in this order: the data are marked
// changed, every module of the projection hears that safe motherhood changed, and the results are marked
// invalid.
void SMMarkEdited(int p);

// The calendar years of the projection, right-aligned in four characters (the plan-year lists).
std::vector<std::string> SMPlanYears(int p);

class TSMEditModel {
public:
  int FProj = 0;
  // Text 1475 - the projection's file base name.
  std::string Caption() const;
  void EditorClosed(bool ok) const;
};

class TSMedcnModel {
public:
  explicit TSMedcnModel(int p);  // reads the projection's configuration

  int Proj = 0;
  std::string Caption;
  std::vector<std::string> Years;
  int ScaleItem = -1;  // 0 units, 1 thousands, 2 millions; -1 none
  int EquationItem = 0;
  int BudgetScoreItem = 0;
  int PACItem = 0;
  int FirstYearItem = 0;  // 0-based year indexes of the strategic plan
  int LastYearItem = 0;
  std::string Currency, CurrFile, IdealFile;

  // OK: the text number of the message that keeps the form open (4040 a last plan year before the first),
  // 0 when accepted: then the workbooks named have been imported and the fields stored; when one of them
  // is not named the planner is told (text 4988 and the workbook layout).
  int Ok();
  // Every line of what the workbooks must hold, joined (the form's layout button and OK without them).
  static std::string WorkbookLayout();
  // A field differs from what the form showed when it opened (Cancel asks only then).
  bool Changed() const;

private:
  struct TFields {
    int ScaleItem, EquationItem, BudgetScoreItem, PACItem, FirstYearItem, LastYearItem;
    std::string Currency, CurrFile, IdealFile;
    bool operator==(const TFields&) const = default;
  };
  TFields Fields() const;
  TFields opened_{};
};

class TSMEdBDModel : public QM_TSheetEditor {
public:
  explicit TSMEdBDModel(int p);  // builds the four sheets
  ~TSMEdBDModel() override;

  // Pages: 0 proposed budgets, 1 the support page (never built, its tab hidden), 2 MNPI items, 3 MMR,
  // 4 socio-economic items.
  static constexpr int PageCount = 5;
  static constexpr std::array<int, PageCount> PageCaptions = {1281, 1291, 1184, 1280, 1282};

  std::string CountryName;  // the MNPI pages' label: the projection's country
  // The proposed-budget page's note: where its read-only current budgets come from, and, when no current
  // workbook has given any, that they are all 0.
  std::string CurrentBudgetNote() const;
  SM_TPropAnnBudgetInputSheet BudgetSheet;
  SM_TMNPISheet MNPISheet;
  SM_TMMRSheet MMRSheet;
  SM_TSESheet SESheet;

  // The page's sheet; nullptr for the support page.
  GB_TADVGrid* GetPageSheet(int page) override;
  // Duplicate and Interpolate are offered on every page but the MMR page, the country button on every page
  // but the proposed budgets.
  bool EditBtnsEnabled() const { return Page() != 3; }
  bool MNPIBtnEnabled() const { return Page() != 0; }
  // The country chosen (0..51): refills the MNPI, MMR and socio-economic pages; stored with OK. When the
  // pages hold values that are not those of the country they came from (typed ones), the planner is asked
  // first (text 5085): No keeps them and fills only the others.
  void ChooseCountry(int cid);
  int ChosenCountry() const { return chosen_; }  // -1 none

protected:
  bool ValidatePage(int page) override;
  // Every sheet written back, then the chosen country and its name.
  void WriteBack() override;

private:
  struct TTypedCell {
    GB_TADVGrid* sheet;
    int row;
    double value;
  };
  std::vector<TTypedCell> TypedCells();
  int chosen_ = -1;
};

// The country chooser: the 52 countries, the projection's selected.
struct TSMMNPICntryModel {
  explicit TSMMNPICntryModel(int p);
  std::vector<std::string> Countries;
  int Selected = 0;
};
