#pragma once
// The child-survival health-status editor without its widgets (the hub's Health status button): five
// pages (health status, mortality, maternal mortality, abortion, economic status) over the thirteen
// health-status sheets, the deficiency and IPTp boxes and the family-planning abortion box. A Qt form shows
// it (../cs_health_form.h) and hands every action to it.
//
// Leaving a page validates it (the wasting sheet with the others); OK validates the page in front, then
// stores the boxes and every sheet. The abortion box is stored with OK too, so that Cancel leaves the
// data as they were; its clicks only reload the abortion row from the sheet's buffer. The hub marks the
// projection after an OK.

#include <string>
#include <vector>

#include "modules/childsurvival/editors/core/cs_health_sheets.h"
#include "modules/demography/sheets/qm_sheet_editor.h"

class CS_THealthStatusEditor : public QM_TSheetEditor {
public:
  enum TPage { pgHealth = 0, pgMortality, pgMaternal, pgAbortion, pgEconomic, PageCount };
  explicit CS_THealthStatusEditor(int p);

  CS_TIPTpSheet IPTpSheet;
  CS_TPercWithIUGRSheet PercWithIUGRSheet;
  CS_TWastingSheet WastingSheet;
  CS_TStuntingSheet StuntingSheet;
  CS_TDiarIncSheet DiarIncSheet;
  CS_TBaselineMortSheet BaselineMortSheet;
  CS_TDeathsByCauseNNSheet DeathsByCauseNNSheet;
  CS_TDeathsByCausePNNSheet DeathsByCausePNNSheet;
  CS_TMatDeathsByCauseSheet MatDeathsByCauseSheet;
  CS_TMatMortRatioSheet MatMortRatioSheet;
  CS_TAbortIncRatioSheet AbortIncRatioSheet;
  CS_TPercPregEndAbortSheet PercPregEndAbortSheet;
  CS_TPerCapitaIncSheet PerCapitaIncSheet;

  static int PageCaption(int page);
  // "Baseline: <year>" above every page.
  std::string BaselineText;
  bool VitADefic = false, ZincDefic = false, IPTp = false;
  // The family-planning box: enabled only while family planning is active in projection 1.
  bool CalcBirrane = false, CalcBirraneEnabled = false;

  // The IPTp box: its cell free and white when on, locked and silver when off (the value stays).
  void SetIPTp(bool on);
  // The abortion box: the row goes into the buffer and shows again, empty and locked when on.
  void SetCalcBirrane(bool on);

  GB_TADVGrid* GetPageSheet(int page) override;
  // The sheets of a page, in the order they are checked.
  std::vector<GB_TADVGrid*> CheckedSheets(int page);
  void SourceClick();

protected:
  bool ValidatePage(int page) override;
  void WriteBack() override;
};
