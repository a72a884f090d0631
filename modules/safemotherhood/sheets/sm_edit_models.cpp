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

std::string ScaleText(float scaler) {
  return GetStr(scaler == 1000 ? 323 : scaler == 1000000 ? 324 : 322);
}

}  // namespace

void SMMarkEdited(int p) {
  SetSMDataChanged(p, true);
  NotifyModuleChanged(p, GB_ModSafeMotherhood);
  SetSMProjectionValid(p, false);
}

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
  EquationItem = d.EquationNum == 3 ? 0 : 1;
  BudgetScoreItem = d.BudgetScoreID;
  PACItem = d.PACID;
  FirstYearItem = std::min<int>(d.FYSPID, d.FinalIndex - 1);
  LastYearItem = std::min<int>(d.LYSPID, d.FinalIndex - 1);
  Currency = d.CurrencyName;
  CurrFile = d.SM_MBPCurrFileStr;
  IdealFile = d.SM_MBPIdealFileStr;
}

int TSMedcnModel::Ok() {
  const int last = static_cast<int>(Years.size()) - 1;
  // A year typed that is not in the list has no index: the plan keeps its bounds.
  FirstYearItem = std::clamp(FirstYearItem, 0, std::max(last, 0));
  LastYearItem = std::clamp(LastYearItem, 0, std::max(last, 0));
  int refusal = 0;
  if (TrimShortStr(CurrFile).empty())
    refusal = 1289;
  else if (TrimShortStr(IdealFile).empty())
    refusal = 1290;
  else if (LastYearItem < FirstYearItem)
    refusal = kPlanYearsText;
  if (refusal != 0) {
    GBMessageDlg(GetStr(refusal), GetStr(1508), GB_mkOk);
    return refusal;
  }
  ImportSMMBPWorkbooks(Proj, CurrFile, IdealFile);
  TSMData& d = SMData(Proj);
  d.Scaler = ScaleItem == 0 ? 1.0f : ScaleItem == 1 ? 1000.0f : 1000000.0f;
  d.EquationNum = EquationItem == 0 ? 3 : 6;
  d.CurrencyName = CutChars(Currency, 255);
  d.BudgetScoreID = static_cast<uint8_t>(BudgetScoreItem);
  d.SM_MBPCurrFileStr = CutChars(CurrFile, 255);
  d.SM_MBPIdealFileStr = CutChars(IdealFile, 255);
  if (d.DisplayYrID < FirstYearItem || d.DisplayYrID > LastYearItem) d.DisplayYrID = 0;
  d.FYSPID = static_cast<uint8_t>(FirstYearItem);
  d.LYSPID = static_cast<uint8_t>(LastYearItem);
  d.PACID = static_cast<uint8_t>(PACItem);
  return 0;
}

// ---- Budget editor --------------------------------------------------------------------------------------

TSMEdBDModel::TSMEdBDModel(int p) : QM_TSheetEditor(p) {
  const TSMData& d = SMData(p);
  Caption = GetStr(807) + "  (" + ScaleText(d.Scaler) + ") - " + GetGBPrjBaseName(p);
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
  return sheet != nullptr && ValidSheet(*sheet);
}

void TSMEdBDModel::ChooseCountry(int cid) {
  MNPISheet.SetMNPICountryData(cid);
  MMRSheet.SetMMRCountryData(cid);
  SESheet.SetSECountryData(cid);
  chosen_ = cid;
  GetSMCountryName(cid + 1, CountryName);
}

void TSMEdBDModel::WriteBack() {
  BudgetSheet.GetSSData();
  MNPISheet.GetSSData();
  MMRSheet.GetSSData();
  SESheet.GetSSData();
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
  Selected = std::min<int>(GetSMMNPICountryID(p), SM_NumCountries - 1);
}
