#pragma once
// The child-survival coverage editor without its widgets (the hub's Coverage button): eight pages, one per
// intervention group plus breastfeeding and the stunting matrix, with coverage by age group through age
// tabs (or one coverage for all ages), the three calculate-from-inputs options and the breastfeeding entry
// mode. A Qt form shows it (../cs_cov_form.h) and hands every action to it.
//
// Leaving a page, or an age tab, validates the sheet in front first. OK validates the page in front and then
// stores every sheet, the options and the entry mode; Cancel asks text 1496 (caption 1508). The editor does
// not mark the data: the hub does after an OK.
//
// The periconceptional, pregnancy and birth-care pages have no age tabs: with coverage by age group they
// show the coverage of all ages, which reaches every age group its interventions apply to when stored, so
// that what is typed there is stored whatever age tab another page shows.

#include <string>
#include <vector>

#include "modules/childsurvival/editors/core/cs_coverage_sheets.h"
#include "modules/demography/sheets/qm_sheet_editor.h"

class CS_TCoverageEditor : public QM_TSheetEditor {
public:
  enum TPage {
    pgPericon = 0,
    pgAntenatal,
    pgBirth,
    pgBreastfeed,
    pgStunting,
    pgPrevent,
    pgVaccine,
    pgCurative,
    PageCount
  };
  explicit CS_TCoverageEditor(int p);
  ~CS_TCoverageEditor() override;

  CS_TCoverageSheet PericonSheet, AntenatalSheet, BirthSheet, BFImproveSheet, PrevSheet, VaccSheet, CurSheet;
  CS_TBreastfeedPrevSheet BFPrevSheet;
  CS_TStuntingMatrixSheet StuntingSheet;

  static int PageCaption(int page);
  bool SingleAge = false;
  bool StuntingPageVisible = false;
  // The age tabs under the pages (one tab, all ages, with one coverage for all ages).
  std::vector<std::string> AgeTabs;
  int AgeTab = -1;
  // With one coverage for all ages, the breastfeeding prevalence is entered by age group through tabs of
  // its own.
  bool BFTabsVisible = false;
  std::vector<std::string> BFTabs;
  int BFTab = 0;
  // The calculate-from-inputs options: 1 pregnancy, 2 delivery, 3 abortion.
  bool Options[4] = {false, false, false, false};
  std::string OptionTexts[4];
  int BFEntryMode = 0;  // 0 prevalence, 1 improvement
  std::string BFEntryCaption, Footnote;
  // Under the pages (text 5272): the coverage entered here is what moves the demography's infant and
  // under-five mortality, which are child survival's rates from the coverage base year on.
  std::string MortalityNote;
  std::vector<std::string> BFEntryItems;

  // The sheet Duplicate, Interpolate and Source act on: the page's; on the breastfeeding page the one last
  // entered.
  GB_TADVGrid* GetPageSheet(int page) override;
  // The sheet of a page whose check decides whether it may be left.
  GB_TADVGrid* CheckedSheet(int page);
  // The sheets a page shows, top to bottom.
  std::vector<GB_TADVGrid*> PageSheets(int page);

  bool AgeTabChanging(int to);
  void AgeTabChange(int to);
  void SetOption(int k, bool on);
  void SetBFEntryMode(int mode);
  bool BFTabChanging(int to);
  void BFTabChange(int to);
  // The source notes of the page's sheet.
  void SourceClick();

protected:
  bool ValidatePage(int page) override;
  void WriteBack() override;
  void PageEntered(int page) override;

private:
  CS_TCoverageSheet* CoverageSheetOf(int page);
  void SetupAgeCohortTabs();
  void ShowBreastfeedingAgeGroup(int g);
  bool accepted_ = false;
};
