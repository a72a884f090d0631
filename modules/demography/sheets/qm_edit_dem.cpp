/*
 * Runs the demographic inputs editor of one projection: the constructor fills the sheets and
 * choices from the stored projection, the click handlers change only choices or sheet contents,
 * and View() derives from them what is visible. GetPageSheet ties a page and its current choice to
 * one sheet, and visibility, multiplying and validation all go through it. Entering the fertility
 * or life table page recomputes estimates from values typed on other pages. WriteBack then stores
 * the sheets and choices in the projection. The custom life table name is the exception, being
 * stored as soon as a file is chosen.
 */
#include "modules/demography/sheets/qm_edit_dem.h"

#include <cmath>

#include "framework/dialogs.h"
#include "framework/language.h"
#include "framework/settings.h"
#include "framework/text_routines.h"
#include "grid/grid_data.h"
#include "grid/grid_number.h"
#include "modules/demography/engine/qm_accessors.h"
#include "modules/demography/engine/qm_data.h"
#include "modules/demography/engine/fertility_patterns.h"
#include "modules/demography/engine/qm_labels.h"
#include "modules/demography/engine/qm_links.h"
#include "modules/demography/sheets/qm_editor_estimates.h"
#include "platform/core/number_text.h"
#include "platform/core/paths.h"

namespace {

// The custom life table exists as a pair of files in the demography data folder.
bool CustomLifeTableExists(int p) {
  // The name stays empty when the projection has no custom table, and both the .M and the .F file
  // must exist, so one of the pair alone counts as no table.
  std::string name;
  GetQMLifeTableFileName(p, 10, name);
  if (name.empty()) return false;
  for (const char* ext : {".M", ".F"})
    if (!plat::FileExists(plat::ResolvePath(QMFolder + name + ext))) return false;
  return true;
}

}  // namespace

TQmEdDemModel::TQmEdDemModel(int p) : QM_TSheetEditor(p) {
  Caption = GetStr(156) + " - " + GetGBPrjBaseName(p);
  // Sheets referring to another are made after it: the custom pattern after the TFR, the migration age
  // distributions after the net migrants.
  SingleAges = GetQMUseFYrSingleAges(p);
  FYrSingleAgesSheet.Create(NewGrid(), p, GetStr(165), this);
  FirstPopSheet.Create(NewGrid(), p, GetStr(164), this);
  TFRSheet.Create(NewGrid(), p, GetStr(163), this);
  LifeExSheet.Create(NewGrid(), p, GetStr(166), this);

  ASFRSheet.Create(NewGrid(), p, GetStr(170), this);
  CTASFRSheet.Create(NewGrid(), p, GetStr(171), this, &TFRSheet);
  // Must be set before ASFRSelClick runs below, because that call reads it to force the schedule
  // by year.
  fpSchedule_ = QMVKModuleActive() && QMVKAgeGroupOptionIs2(p);
  const int num = GetQMASFRNum(p);
  // The stored number is 1-based and its sign carries the choice: 3 gives ModelTable 2 and choice
  // 0, 0 gives the schedule by year, and a negative number gives the custom pattern. Outside 1 to
  // 4 the list rests on its last item, index 3.
  ModelTable = num >= 1 && num <= 4 ? num - 1 : 3;
  ASFRSelClick(num > 0 ? 0 : (num < 0 ? 2 : 1));
  ShowModelCBR();

  BirthRatioSheet.Create(NewGrid(), p, GetStr(200), this);
  MigrateEdSheet.Create(NewGrid(), p, GetStr(167), this);
  MigrateAgeMSheet.Create(NewGrid(), p, GetStr(168), 1, &MigrateEdSheet, this);
  MigrateAgeFSheet.Create(NewGrid(), p, GetStr(169), 2, &MigrateEdSheet, this);
  MigrationView = 0;

  for (int i = 1; i <= 10; ++i) GetQMLifeTableName(p, i, LifeTableNames[i - 1]);
  const int table = GetQMLifeTableNum(p);
  // Stored numbers 1 to 10 become list items 0 to 9; anything else falls back to item 0, which
  // WriteBack would store as table 1.
  LifeTable = table >= 1 && table <= 10 ? table - 1 : 0;

  // Each sheet is titled as the label that shows it.
  GrowthRtDirSheet.Create(NewGrid(), p, GetStr(185), this);
  GrowthRtDiffSheet.Create(NewGrid(), p, GetStr(184), this);
  RegionalItem = GetQMUrbanMethod(p) == "URGD" ? 0 : 1;

  GetQMEdDmSource(p, SourceList);
  EndBuild();
}

TQmEdDemModel::~TQmEdDemModel() = default;

TQmEdDemView TQmEdDemModel::View() const {
  TQmEdDemView v;
  const int page = Page();
  v.MultiplyVisible = page == pgFirstYear;
  // The cast is needed because GetPageSheet hands out an editable sheet and so is not const; here
  // the result is only compared with null. It is null on the life table page and while a model
  // pattern is chosen.
  v.DuplicateVisible = const_cast<TQmEdDemModel*>(this)->GetPageSheet(page) != nullptr;
  const std::string scale = GetStr(GetQMPopScale(Proj));

  v.SingleAgeGridVisible = SingleAges;
  v.FiveYearGridVisible = !SingleAges;
  v.FirstPopLab = GetStr(SingleAges ? 165 : 164) + " " + scale;

  v.TFRLab = GetStr(QMVKModuleActive() ? 242 : 163);

  v.ASFRRadiosEnabled = !fpSchedule_;
  v.ModelGroupVisible = ASFRChoice == 0;
  v.ASFRGridVisible = ASFRChoice == 1;
  v.CTASFRGridVisible = ASFRChoice == 2;
  v.ASFRLabVisible = ASFRChoice == 2 || (ASFRChoice == 1 && !fpSchedule_);
  if (ASFRChoice != 0) v.ASFRLab = GetStr(ASFRChoice == 1 ? 170 : 171);
  v.ASFRFPLabVisible = fpSchedule_;
  if (fpSchedule_) v.ASFRFPLab = GetStr(243);
  v.SelectedEnabled = ASFRChoice != 1;
  v.NormVisible = ASFRChoice == 1;

  v.NetGridVisible = MigrationView == 0;
  v.MaleGridVisible = MigrationView == 1;
  v.FemaleGridVisible = MigrationView == 2;
  v.NormInMigVisible = MigrationView != 0;
  v.MigrationLab = MigrationView == 0 ? GetStr(167) + " " + scale : GetStr(MigrationView == 1 ? 168 : 169);

  v.RegionalPageVisible = GetQMUseUrban(Proj);
  v.DiffGridVisible = RegionalItem == 0;
  v.DirGridVisible = RegionalItem == 1;
  v.RegAssumptionsLab = GetStr(RegionalItem == 0 ? 184 : 185);
  return v;
}

// ---------------------------------------------------------------------------------------------------------
// Fertility pattern

void TQmEdDemModel::ASFRSelClick(int choice) {
  // Family planning by age group supplies the schedule year by year.
  ASFRChoice = fpSchedule_ ? 1 : choice;
}

void TQmEdDemModel::ModelTabClick(int item) {
  ModelTable = item;
}

QM_TASFRViewSources TQmEdDemModel::SelectedSources() const {
  QM_TASFRViewSources s;
  s.Proj = Proj;
  // Patterns are numbered from 1 here, so list item 0 is passed as 1. The sheets go as pointers
  // into this model, so the result must not outlive it.
  s.ModelTable = ASFRChoice == 0 ? ModelTable + 1 : QM_ASFRCustom;
  s.TFRSheet = &TFRSheet;
  s.CTASFRSheet = &CTASFRSheet;
  return s;
}

QM_TASFRViewSources TQmEdDemModel::CompareSources() const {
  QM_TASFRViewSources s = SelectedSources();
  // Replaces the table set by SelectedSources: a comparison is told only whether the schedule by
  // year is the current choice, and gets that sheet as well.
  s.ModelTable = ASFRChoice == 1 ? QM_ASFRCompareOwn : QM_ASFRCompare;
  s.ASFRSheet = &ASFRSheet;
  return s;
}

void TQmEdDemModel::NormClick() {
  ASFRSheet.Normalize();
}

void TQmEdDemModel::ShowModelCBR() {
  std::string rate;
  GetQMEditorCBR(1, TFRSheet, FirstPopSheet, rate);
  const auto first = plat::TryParseDouble(TrimShortStr(rate));
  // Pattern 1 serves as a probe: if its rate is blank, zero or not a number, the four labels are
  // cleared together. NaN needs its own test because it never equals 0.
  if (!first || *first == 0 || std::isnan(*first)) {
    ModTabLab.fill(std::string());
    return;
  }
  for (int i = 1; i <= 4; ++i) {
    GetQMEditorCBR(i, TFRSheet, FirstPopSheet, rate);
    ModTabLab[i - 1] = GetStr(154) + " " + TrimShortStr(rate);
  }
}

// ---------------------------------------------------------------------------------------------------------
// Life tables

void TQmEdDemModel::LifeTableClick(int item) {
  LifeTable = item;
}

void TQmEdDemModel::CustomBtnClick() {
  const std::string t = GetStr(186);
  const std::string filter = t + " (*.M)|*.M|" + t + " (*.F)|*.F|";
  std::string chosen;
  if (GBOpenFileDlg(filter, "M", QMFolder, ofHideReadOnly | ofFileMustExist, chosen)) {
    // Only the bare name is kept, so picking either file of a pair gives the same table: "abc.M"
    // and "abc.F" both become "abc".
    const std::string name = QMShortStr(plat::ChangeFileExt(plat::ExtractFileName(chosen), ""));
    LifeTableNames[9] = name;
    SetQMModelLifeFileName(Proj, name);
  } else {
    // When the dialog is cancelled, the label goes back to the name the projection holds.
    GetQMLifeTableName(Proj, 10, LifeTableNames[9]);
  }
  // Has to follow the storing of the name, since the check for the custom files looks the name up
  // in the projection.
  ShowLifeTableIMR();
}

void TQmEdDemModel::ShowLifeTableIMR() {
  const float ratio = static_cast<float>(BirthRatioSheet.GBReturnNumberRC(1, 1));
  for (int i = 1; i <= 10; ++i) {
    // A projection without its own table files has nothing to show for it, and nothing to complain of.
    if (i == 10 && !CustomLifeTableExists(Proj)) {
      LifeTabLab[9].clear();
      continue;
    }
    const float imr = GetQMEditorIMR(Proj, i, 1, 0, LifeExSheet, ratio);
    LifeTabLab[i - 1] = GetStr(275) + " = " + plat::FormatFixed(imr, 2, 0);
  }
}

// ---------------------------------------------------------------------------------------------------------
// Migration, regional assumptions, multiply

void TQmEdDemModel::MigrationViewClick(int view) {
  MigrationView = view;
}

void TQmEdDemModel::NormInMigClick() {
  if (MigrationView == 1) MigrateAgeMSheet.Normalize();
  if (MigrationView == 2) MigrateAgeFSheet.Normalize();
}

void TQmEdDemModel::RegAssumpClick(int item) {
  RegionalItem = item;
}

void TQmEdDemModel::MultiplyClick(const std::string& Text) {
  // An entry of 0 is a valid factor and is applied; only text that does not parse is dropped.
  const auto factor = plat::TryParseDouble(TrimShortStr(GBCleanNumberText(Text, false)));
  if (!factor) return;
  if (GB_TADVGrid* s = GetPageSheet(Page())) s->Multiply(static_cast<float>(*factor));
}

// ---------------------------------------------------------------------------------------------------------
// Pages

GB_TADVGrid* TQmEdDemModel::GetPageSheet(int page) {
  switch (page) {
    case pgFirstYear:
      // The two sheets have different types, so one branch is cast to the common base to give the
      // conditional a single type.
      return SingleAges ? static_cast<GB_TADVGrid*>(&FYrSingleAgesSheet) : &FirstPopSheet;
    case pgTFR:
      return &TFRSheet;
    case pgASFR:
      if (ASFRChoice == 1) return &ASFRSheet;
      if (ASFRChoice == 2) return &CTASFRSheet;
      // A model pattern has no sheet to edit, so callers must be ready for null.
      return nullptr;
    case pgBirthRatio:
      return &BirthRatioSheet;
    case pgLifeEx:
      return &LifeExSheet;
    case pgMigration:
      if (MigrationView == 1) return &MigrateAgeMSheet;
      if (MigrationView == 2) return &MigrateAgeFSheet;
      return &MigrateEdSheet;
    case pgRegional:
      return RegionalItem == 0 ? static_cast<GB_TADVGrid*>(&GrowthRtDiffSheet) : &GrowthRtDirSheet;
    default:
      return nullptr;
  }
}

bool TQmEdDemModel::ValidatePage(int page) {
  switch (page) {
    case pgTFR:
      // A TFR row locked for family planning cannot take the focus.
      return ValidSheet(TFRSheet, !QMVKModuleActive());
    case pgMigration:
      // The three migration sheets are checked whichever is shown, because WriteBack stores them
      // all. On a failure the view switches to the failing sheet, so the user sees the one to
      // correct.
      if (!ValidSheet(MigrateEdSheet)) {
        MigrationView = 0;
        return false;
      }
      if (!ValidSheet(MigrateAgeMSheet)) {
        MigrationView = 1;
        return false;
      }
      if (!ValidSheet(MigrateAgeFSheet)) {
        MigrationView = 2;
        return false;
      }
      return true;
    default: {
      GB_TADVGrid* s = GetPageSheet(page);
      // A page without a sheet counts as valid and can be left freely.
      return s == nullptr || ValidSheet(*s);
    }
  }
}

void TQmEdDemModel::WriteBack() {
  // Only the first-year sheet in use is stored; the other one was never shown.
  if (SingleAges)
    FYrSingleAgesSheet.GetSSData();
  else
    FirstPopSheet.GetSSData();
  TFRSheet.GetSSData();
  switch (ASFRChoice) {
    case 0:
      // The number goes in first: the next call receives just the projection, so it can learn the
      // chosen pattern only from there. Item 2 is stored as 3.
      SetQMASFRNum(Proj, static_cast<int8_t>(ModelTable + 1));
      SetQMASFRFromModelPattern(Proj);
      break;
    case 1:
      ASFRSheet.GetSSData();
      break;
    default:
      CTASFRSheet.GetSSData();
      // Runs after the custom pattern sheet is stored, as the schedule is derived from what the
      // projection then holds.
      SetQMASFRFromCTASFR(Proj);
      break;
  }
  BirthRatioSheet.GetSSData();
  LifeExSheet.GetSSData();
  SetQMLifeTableNum(Proj, LifeTable + 1);
  MigrateEdSheet.GetSSData();
  MigrateAgeMSheet.GetSSData();
  MigrateAgeFSheet.GetSSData();
  if (GetQMUseUrban(Proj)) {
    if (RegionalItem == 1)
      GrowthRtDirSheet.GetSSData();
    else
      GrowthRtDiffSheet.GetSSData();
  }
  SetQMEdDmSource(Proj, SourceList);
}

void TQmEdDemModel::PageEntered(int page) {
  if (page == pgASFR) {
    // The total fertility or first-year population may have been edited since the last visit, so
    // the rates, and the fertility values shown in the custom pattern sheet, are refreshed on each
    // entry.
    ShowModelCBR();
    CTASFRSheet.SetInputTFR();
  } else if (page == pgLifeTable) {
    // These depend on the life expectancy and sex ratio at birth sheets, which are edited on other
    // pages.
    ShowLifeTableIMR();
  }
}
