/*
 * Moves safe-motherhood settings and input data between a projection and its editors. The
 * constructors copy stored values into form fields or sheets, the planner works on those copies,
 * and Ok or WriteBack puts them into the projection. The configuration model compares its fields
 * with a snapshot to detect changes, while the budget editor remembers a chosen country apart from
 * the stored one. SMMarkEdited follows an accepted edit, through EditorClosed. Year and country
 * positions in the lists count from 0, but the data tables count from 1, hence the + 1 steps.
 */
#include "modules/safemotherhood/sheets/sm_edit_models.h"

#include <algorithm>

#include "framework/dialogs.h"
#include "framework/language.h"
#include "framework/router.h"
#include "framework/settings.h"
#include "framework/text_routines.h"
#include "modules/safemotherhood/data/sm_data.h"
#include "modules/safemotherhood/data/sm_names.h"
#include "modules/safemotherhood/sheets/sm_mbp_import.h"

namespace {

constexpr int kPlanYearsText = 4040;  // the last plan year lies before the first

// A scaler other than 1000 or 1000000 gets the text for plain units.
std::string ScaleText(float scaler) {
  // Budgets are in currency units, not persons (text 322).
  return GetStr(scaler == 1000 ? 323 : scaler == 1000000 ? 324 : 4997);
}

}  // namespace

void SMMarkEdited(int p) {
  SetSMDataChanged(p, true);
  NotifyModuleChanged(p, GB_ModSafeMotherhood);
  SetSMProjectionValid(p, false);
}

// A year's position in this list is the index stored in FYSPID and LYSPID: for a projection from
// 2000, position 5 is 2005.
std::vector<std::string> SMPlanYears(int p) {
  std::vector<std::string> years;
  const TSMData& d = SMData(p);
  for (int y = 0; y < d.FinalIndex; ++y) {
    std::string s = std::to_string(d.FirstYear + y);
    if (s.size() < 4) s.insert(0, 4 - s.size(), ' ');
    years.push_back(s);
  }
  return years;
}

// ---- Launcher -------------------------------------------------------------------------------------------

std::string TSMEditModel::Caption() const {
  return GetStr(1475) + " - " + GetGBPrjBaseName(FProj);
}

void TSMEditModel::EditorClosed(bool ok) const {
  if (ok) SMMarkEdited(FProj);
}

// ---- Configuration --------------------------------------------------------------------------------------

TSMedcnModel::TSMedcnModel(int p) : Proj(p) {
  const TSMData& d = SMData(p);
  Caption = GetStr(4043) + " - " + GetGBPrjBaseName(p);
  Years = SMPlanYears(p);
  ScaleItem = d.Scaler == 1 ? 0 : d.Scaler == 1000 ? 1 : d.Scaler == 1000000 ? 2 : -1;
  // The form knows two equation sets: item 0 stands for 3, and item 1 covers any other stored
  // number and is saved as 6.
  EquationItem = d.EquationNum == 3 ? 0 : 1;
  BudgetScoreItem = d.BudgetScoreID;
  PACItem = d.PACID;
  // A plan bound beyond the projection's end is shown as its last year: with 31 years, a stored 40
  // becomes 30.
  FirstYearItem = std::min<int>(d.FYSPID, d.FinalIndex - 1);
  LastYearItem = std::min<int>(d.LYSPID, d.FinalIndex - 1);
  Currency = d.CurrencyName;
  CurrFile = d.SM_MBPCurrFileStr;
  IdealFile = d.SM_MBPIdealFileStr;
  // Taken after the bounds were capped, so that capping alone does not count as a change by the
  // planner.
  opened_ = Fields();
}

TSMedcnModel::TFields TSMedcnModel::Fields() const {
  // The order must match the members of TFields. A new form field has to be added in both places,
  // or Changed will not notice edits to it.
  return {ScaleItem, EquationItem, BudgetScoreItem, PACItem, FirstYearItem, LastYearItem, Currency, CurrFile,
          IdealFile};
}

bool TSMedcnModel::Changed() const {
  return !(Fields() == opened_);
}

int TSMedcnModel::Ok() {
  // An empty year list gives -1 here; the std::max calls below raise it to 0, because std::clamp
  // needs an upper bound that is not under the lower one.
  const int last = static_cast<int>(Years.size()) - 1;
  // A year typed that is not in the list has no index: the plan keeps its bounds.
  FirstYearItem = std::clamp(FirstYearItem, 0, std::max(last, 0));
  LastYearItem = std::clamp(LastYearItem, 0, std::max(last, 0));
  // This check stands before the import and the assignments, so a refused OK leaves the
  // projection's data as they were.
  if (LastYearItem < FirstYearItem) {
    GBMessageDlg(GetStr(kPlanYearsText), GetStr(1508), GB_mkOk);
    return kPlanYearsText;
  }
  ImportSMMBPWorkbooks(Proj, CurrFile, IdealFile);
  TSMData& d = SMData(Proj);
  d.Scaler = ScaleItem == 0 ? 1.0f : ScaleItem == 1 ? 1000.0f : 1000000.0f;
  d.EquationNum = EquationItem == 0 ? 3 : 6;
  d.CurrencyName = CutChars(Currency, 255);
  d.BudgetScoreID = static_cast<uint8_t>(BudgetScoreItem);
  d.SM_MBPCurrFileStr = CutChars(CurrFile, 255);
  d.SM_MBPIdealFileStr = CutChars(IdealFile, 255);
  // Both bounds belong to the plan: with a plan of 5..10 a display year of 10 stays, and 12 goes
  // back to 0.
  if (d.DisplayYrID < FirstYearItem || d.DisplayYrID > LastYearItem) d.DisplayYrID = 0;
  d.FYSPID = static_cast<uint8_t>(FirstYearItem);
  d.LYSPID = static_cast<uint8_t>(LastYearItem);
  d.PACID = static_cast<uint8_t>(PACItem);
  // The workbook just read is the current budget from now on, not only once the budget editor is OK'd.
  if (!TrimShortStr(CurrFile).empty()) SMTakeWorkbookCurrentBudgets(Proj);
  // This message does not refuse the OK: the settings are already stored, and the result is still
  // 0.
  if (TrimShortStr(CurrFile).empty() || TrimShortStr(IdealFile).empty())
    GBMessageDlg(GetStr(4988) + "\n\n" + WorkbookLayout(), GetStr(1508), GB_mkOk);
  return 0;
}

std::string TSMedcnModel::WorkbookLayout() {
  std::string text;
  for (const std::string& line : SMWorkbookLayoutLines()) text += (text.empty() ? "" : "\n") + line;
  return text;
}

// ---- Budget editor --------------------------------------------------------------------------------------

TSMEdBDModel::TSMEdBDModel(int p) : QM_TSheetEditor(p) {
  const TSMData& d = SMData(p);
  Caption = GetStr(807) + " (" + ScaleText(d.Scaler) + ") - " + GetGBPrjBaseName(p);
  CancelCaptionText = 583;
  BudgetSheet.Create(NewGrid(), p, GetStr(1139), this);
  // Only the years of the strategic plan are shown.
  for (int y = 1; y <= d.FinalIndex; ++y)
    BudgetSheet.HideCol(SM_TPropAnnBudgetInputSheet::YearCol(y), y < d.FYSPID + 1 || y > d.LYSPID + 1);
  MNPISheet.Create(NewGrid(), p, GetStr(1184), this);
  MMRSheet.Create(NewGrid(), p, GetStr(1139), this);
  SESheet.Create(NewGrid(), p, " ", this);
  CountryName = d.CountryLabel;
  EndBuild();
}

TSMEdBDModel::~TSMEdBDModel() = default;

std::string TSMEdBDModel::CurrentBudgetNote() const {
  const TSMData& d = SMData(Proj);
  bool any = false;
  // One nonzero figure is enough; a workbook holding nothing but zeros gets the same note as none
  // at all.
  for (int k = 1; k <= 75; ++k) any = any || d.SM_MBPDataArray[k] != 0;
  return GetStr(4993) + (any ? "" : " " + GetStr(4994));
}

GB_TADVGrid* TSMEdBDModel::GetPageSheet(int page) {
  switch (page) {
    case 0:
      return &BudgetSheet;
    case 2:
      return &MNPISheet;
    case 3:
      return &MMRSheet;
    case 4:
      return &SESheet;
    default:
      return nullptr;
  }
}

bool TSMEdBDModel::ValidatePage(int page) {
  GB_TADVGrid* sheet = GetPageSheet(page);
  // A page without a sheet counts as not valid, and the null test must come before the
  // dereference.
  return sheet != nullptr && ValidSheet(*sheet);
}

std::vector<TSMEdBDModel::TTypedCell> TSMEdBDModel::TypedCells() {
  const TSMData& d = SMData(Proj);
  // The comparison row is the country last chosen here, or the stored one before any choice.
  // Otherwise a second choice would report the values filled in by the first as typed.
  const int row = (chosen_ >= 0 ? chosen_ : d.MNPICountryID) + 1;
  std::vector<TTypedCell> typed;
  auto take = [&](GB_TADVGrid& sheet, int r, int item) {
    // The cell gives a double, so it is narrowed to float first; otherwise the difference in
    // precision could pass for typing.
    const double v = sheet.GBReturnNumberRC(r, 1);
    if (static_cast<float>(v) != d.MNPI99Data(row, item)) typed.push_back({&sheet, r, v});
  };
  // Items 82..86 have no cell and are not compared, so a new country replaces them whatever the
  // planner answers.
  for (int i = 1; i <= SM_NumEffortItems; ++i) take(MNPISheet, i, i);
  take(MMRSheet, 1, SM_ItemMMR);
  take(SESheet, 1, SM_ItemSE1);
  take(SESheet, 2, SM_ItemSE2);
  return typed;
}

void TSMEdBDModel::ChooseCountry(int cid) {
  // Values on the pages that are not the table's values of the country they came from were typed (or taken
  // from the country tables for a new projection): the planner says whether the new country replaces them.
  const std::vector<TTypedCell> typed = TypedCells();
  const bool keep = !typed.empty() && GBMessageDlg(GetStr(5085), GetStr(1508), GB_mkYesNo) != GB_mrYes;
  MNPISheet.SetMNPICountryData(cid);
  MMRSheet.SetMMRCountryData(cid);
  SESheet.SetSECountryData(cid);
  // All pages are refilled first and the typed cells put back afterwards. If 500 was typed over a
  // table value of 700 and the new country has 300, answering No leaves 500.
  if (keep)
    for (const TTypedCell& cell : typed) cell.sheet->GBSetNumberRC(cell.row, 1, cell.value);
  // Set after TypedCells has run, since it changes the row that method compares with.
  chosen_ = cid;
  GetSMCountryName(cid + 1, CountryName);
  MarkChanged();  // the country is stored with OK
}

void TSMEdBDModel::WriteBack() {
  BudgetSheet.GetSSData();
  MNPISheet.GetSSData();
  MMRSheet.GetSSData();
  SESheet.GetSSData();
  // Without a choice chosen_ is -1, and the stored country and its label stay.
  if (chosen_ >= 0) {
    SetSMMNPICountryID(Proj, static_cast<uint8_t>(chosen_));
    SetSMCountryLabel(Proj, CountryName);
  }
}

TSMMNPICntryModel::TSMMNPICntryModel(int p) {
  for (int c = 1; c <= SM_NumCountries; ++c) {
    std::string name;
    GetSMCountryName(c, name);
    Countries.push_back(name);
  }
  // Position c - 1 in the list is the country's stored number; a stored number past the end
  // selects the last country.
  Selected = std::min<int>(GetSMMNPICountryID(p), SM_NumCountries - 1);
}
