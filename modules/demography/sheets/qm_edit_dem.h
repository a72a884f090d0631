#pragma once
// TQmEdDemModel: the demographic inputs editor of one projection without its widgets. Eight pages, twelve
// sheets: first-year population (five-year groups or single ages), total fertility, the age distribution
// of fertility (a model pattern, the schedule typed by year or the custom pattern), sex ratio at birth, life
// expectancy, the model life table, international migration (net and by age for each sex) and, with the
// urban/rural split, the regional assumptions. It shows the crude birth rates the model patterns imply and
// the infant mortality the model life tables imply for the values typed, and on OK writes everything back.
// The Qt form TQmEdDemForm shows View() and hands every action here.

#include <array>
#include <string>
#include <vector>

#include "modules/demography/sheets/qm_asfr_views.h"
#include "modules/demography/sheets/qm_input_sheets.h"
#include "modules/demography/sheets/qm_pop_survey_sheets.h"
#include "modules/demography/sheets/qm_sheet_editor.h"

// What the form shows, as the choices and entries now decide it.
struct TQmEdDemView {
  // Buttons under the pages.
  bool MultiplyVisible = false;
  bool DuplicateVisible = false;  // also Interpolate
  // Page 0.
  bool SingleAgeGridVisible = false;
  bool FiveYearGridVisible = false;
  std::string FirstPopLab;
  // Page 1.
  std::string TFRLab;
  // Page 2.
  bool ASFRRadiosEnabled = true;
  bool ModelGroupVisible = false;  // the model patterns and their birth rates
  bool ASFRGridVisible = false;
  bool CTASFRGridVisible = false;
  bool ASFRLabVisible = false;
  std::string ASFRLab;
  bool ASFRFPLabVisible = false;
  std::string ASFRFPLab;
  bool SelectedEnabled = false;
  bool NormVisible = false;
  // Page 6.
  bool NetGridVisible = false;
  bool MaleGridVisible = false;
  bool FemaleGridVisible = false;
  bool NormInMigVisible = false;
  std::string MigrationLab;
  // Page 7.
  bool RegionalPageVisible = false;
  bool DiffGridVisible = false;
  bool DirGridVisible = false;
  std::string RegAssumptionsLab;
};

class TQmEdDemModel : public QM_TSheetEditor {
public:
  enum TPage {
    pgFirstYear = 0,
    pgTFR,
    pgASFR,
    pgBirthRatio,
    pgLifeEx,
    pgLifeTable,
    pgMigration,
    pgRegional,
    PageCount
  };
  // Caption text of each page.
  static constexpr std::array<int, PageCount> PageCaptions = {164, 163, 172, 183, 166, 186, 187, 188};

  explicit TQmEdDemModel(int p);
  ~TQmEdDemModel() override;

  // The sheets, in the order they are made.
  Qm_TSingleAgeSheet FYrSingleAgesSheet;
  QM_TFirstYearPopSheet FirstPopSheet;
  Qm_TTFRSheet TFRSheet;
  Qm_TLifeExSheet LifeExSheet;
  Qm_TASFRSheet ASFRSheet;
  Qm_TCTASFRSheet CTASFRSheet;
  Qm_TBirthRatioSheet BirthRatioSheet;
  Qm_TMigrateNetSheet MigrateEdSheet;
  Qm_TMigrateAgeSheet MigrateAgeMSheet;
  Qm_TMigrateAgeSheet MigrateAgeFSheet;
  QM_TGrowthRtDirSheet GrowthRtDirSheet;
  QM_TGrowthRtDiffSheet GrowthRtDiffSheet;

  // Choices, as the radio groups and view buttons show them.
  bool SingleAges = false;  // the projection gives its first-year population by single ages
  int ASFRChoice = 1;       // 0 model pattern, 1 schedule by year, 2 custom pattern
  int ModelTable = 3;       // 0..3: model patterns 1..4
  int LifeTable = 0;        // 0..9: life tables 1..10
  int MigrationView = 0;    // 0 net, 1 male, 2 female
  int RegionalItem = 1;     // 0 growth-rate difference, 1 percent urban
  // Names of the ten life tables (item 10 the custom table file).
  std::array<std::string, 10> LifeTableNames;
  // The estimates: crude birth rate by model pattern (page 2), infant mortality by life table (page 5).
  std::array<std::string, 4> ModTabLab;
  std::array<std::string, 10> LifeTabLab;

  TQmEdDemView View() const;

  // Page 2.
  void ASFRSelClick(int choice);
  void ModelTabClick(int item);
  // The fertility-pattern forms: the selected source (not for the schedule by year) and the comparison.
  QM_TASFRViewSources SelectedSources() const;
  QM_TASFRViewSources CompareSources() const;
  void NormClick();
  void ShowModelCBR();
  // Page 5.
  void LifeTableClick(int item);
  // Asks for a custom life-table file (*.M or *.F in the demography data folder); a file chosen becomes
  // item 10 and is stored at once as the projection's custom table.
  void CustomBtnClick();
  void ShowLifeTableIMR();
  // Page 6.
  void MigrationViewClick(int view);
  void NormInMigClick();
  // Page 7.
  void RegAssumpClick(int item);
  // Multiply: Text as typed in the input query; a text that is no number does nothing.
  void MultiplyClick(const std::string& Text);

  GB_TADVGrid* GetPageSheet(int page) override;

protected:
  bool ValidatePage(int page) override;
  void WriteBack() override;
  void PageEntered(int page) override;

private:
  bool fpSchedule_ = false;  // family planning by age group supplies the fertility schedule
};
