#pragma once
// The child-survival editors made of pages of sheets, without their widgets: the two nutrition editors
// (effects of nutrition on mortality, effects of interventions on nutrition), the vaccine-effects editor
// and the costing editor. The Qt forms of ../cs_paged_forms.h show them.
//
// Each page is validated when it is left and, the page in front, at OK (QM_TSheetEditor); every sheet of a
// page is checked, the wasting pages and the hidden diarrhoea relative-risk sheet included. OK then writes
// every sheet in the editor's order. Duplicate, Interpolate, Source and the two default buttons act on the
// page's sheet; on the diarrhoea page that is the visible diarrhoea-incidence sheet. The effectiveness
// menu (or the hub, for costing) marks the projection after an OK.

#include <memory>
#include <string>
#include <vector>

#include "modules/childsurvival/editors/core/cs_costing_sheets.h"
#include "modules/childsurvival/editors/core/cs_nutrition_sheets.h"
#include "modules/childsurvival/editors/core/cs_vaccine_sheet.h"
#include "modules/demography/sheets/qm_sheet_editor.h"

class CS_TPagedSheetEditor : public QM_TSheetEditor {
public:
  struct TPage {
    int Caption = 0;                    // tab caption text
    std::vector<GB_TADVGrid*> Sheets;   // checked in this order; the first is the page's sheet
    std::vector<GB_TADVGrid*> Visible;  // the sheets shown (the form makes views of these)
    int Label = 0;                      // text above the grid (0: none)
    int Note = 0;                       // text below the grid (0: none)
  };
  std::vector<TPage> Pages;

  GB_TADVGrid* GetPageSheet(int page) override;
  // The page's sheet when it has defaults (nullptr otherwise, and for the costing pages).
  CS_TDefaultValuesSheet* DefaultSheet(int page);
  // Duplicate, Interpolate and the two default buttons are shown on the page.
  virtual bool ButtonsVisible(int page) const;

  void SourceClick();
  // The page in front's defaults: restored into its sheet (the data object is written by OK only), shown.
  void RestoreDefaultsClick();
  void ShowDefaultClick();

protected:
  explicit CS_TPagedSheetEditor(int p) : QM_TSheetEditor(p) { CancelCaptionText = 1508; }
  bool ValidatePage(int page) override;
  void WriteBack() override;
  // The order OK writes the sheets in.
  std::vector<GB_TADVGrid*> SaveOrder;
  void SetCaption(int text);
};

// Relative risks of death by stunting, wasting, low birth weight and breastfeeding pattern.
class CS_TNutrMortEditor : public CS_TPagedSheetEditor {
public:
  explicit CS_TNutrMortEditor(int p);
  CS_TRelRisksStuntingSheet RelRisksStuntingSheet;
  CS_TRelRisksWastingSheet RelRisksWastingSheet;
  CS_TRelRisksIUGR_LBWSheet RelRisksIUGR_LBWSheet;
  CS_TImpactBFOnMortSheet ImpactBFOnMortSheet;
};

// Impacts of interventions on low birth weight, stunting, wasting, diarrhoea incidence (with the hidden
// relative risks of diarrhoea by breastfeeding pattern) and breastfeeding.
class CS_TEffNutEditor : public CS_TPagedSheetEditor {
public:
  explicit CS_TEffNutEditor(int p);
  CS_TImpactsOnIUGRSheet ImpactOnIUGRSheet;
  CS_TImpactsOnStuntingSheet ImpactsOnStuntingSheet;
  CS_TImpactsOnWastingSheet ImpactsOnWastingSheet;
  CS_TDiarrIncReductionSheet DiarrIncReductionSheet;
  CS_TRelRisksDiarrheaSheet RelRisksDiarrheaSheet;
  CS_TImpactBFImprovementSheet ImpactBFImprovementSheet;
  // With the stunting matrix on, the stunting page has no Duplicate, Interpolate or default buttons.
  bool ButtonsVisible(int page) const override;
};

// The effects of vaccines and bednets: eight pages, one per vaccine and cause.
class CS_TVaccEffEditor : public CS_TPagedSheetEditor {
public:
  explicit CS_TVaccEffEditor(int p);
  // Page k's caption (also the sheet's heading), sheet number and cause.
  struct TVaccPage {
    int Caption, SheetID, Cause, Label;
  };
  static const std::vector<TVaccPage>& VaccPages();
  std::vector<std::unique_ptr<CS_TVaccineEffSheet>> Sheets;
};

// Population in need and unit costs of the interventions.
class CS_TCostingEditor : public CS_TPagedSheetEditor {
public:
  explicit CS_TCostingEditor(int p);
  CS_TPopInNeedSheet PopInNeedSheet;
  CS_TUnitCostSheet UnitCostSheet;
  bool ButtonsVisible(int) const override { return true; }
};
