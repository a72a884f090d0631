/*
 * Copies a projection's settings into plain fields at construction and writes the editable ones
 * back only in StoreParams, so edits in between leave the projection untouched.
 */
#include "modules/demography/sheets/qm_edit_params.h"

#include "framework/dialogs.h"
#include "framework/language.h"
#include "framework/settings.h"
#include "modules/demography/engine/qm_accessors.h"
#include "modules/demography/engine/qm_labels.h"

TQmEdPrmModel::TQmEdPrmModel(int p) : Proj(p) {
  Caption = GetStr(155) + " - " + GetGBPrjBaseName(p);
  const double scaler = GetQMScaler(p);
  for (size_t i = 0; i < Scalers.size(); ++i)
    if (scaler == Scalers[i]) ScaleItem = static_cast<int>(i);
  UrbanItem = GetQMUseUrban(p) ? 0 : 1;
  FirstYear = GetQMFirstYear(p);
  FinalYear = GetQMFinalYear(p);
  SingleAges = GetQMUseFYrSingleAges(p);
  PeriodText = GetQMSingleYearProjection(p) ? 161 : 162;
  Currency = GetQMCurrencyName(p);
  // One sex summing to 0 is enough to clear the flag, and nothing here sets it again.
  for (int s = 1; s <= 2; ++s) {
    double sum = 0;
    for (int a = 0; a <= 80; ++a) sum += GetQMBigPop(p, 1, 0, s, a);
    if (sum == 0) SingleAgesEnabled = false;
  }
}

bool TQmEdPrmModel::StoreParams() {
  if (UrbanItem == 0) {
    // Only a split being switched on starts from percentages; a growth-difference choice stays.
    if (!GetQMUseUrban(Proj)) SetQMUrbanMethod(Proj, "Percent");
    // Must come after the test above, which needs the stored flag as it was before this call.
    SetQMUseUrban(Proj, true);
  } else if (UrbanItem == 1) {
    SetQMUseUrban(Proj, false);
    SetQMUrbanMethod(Proj, "None");
  }
  if (ScaleItem >= 0 && ScaleItem < static_cast<int>(Scalers.size())) {
    // Unit text and multiplier share one index and must stay in step: item 1 stores text 325 with
    // 1000.
    SetQMPopScale(Proj, static_cast<uint16_t>(PopScaleTexts[ScaleItem]));
    SetQMScaler(Proj, Scalers[ScaleItem]);
  }
  SetQMCurrencyName(Proj, QMShortStr(Currency));
  SetQMUseFYrSingleAges(Proj, SingleAges);
  return true;
}

bool TQmEdPrmModel::CancelClose() const {
  return GBMessageDlg(GetStr(1496), GetStr(583), GB_mkYesNo) == GB_mrYes;
}
