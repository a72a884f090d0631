#pragma once
// TVkedVkModel: the family-planning method data editor of one projection without its widgets. Nine pages,
// one sheet each: method attributes, effectiveness, method mix, source mix, costs, fees, proximate
// determinants, child-survival inputs and LAM. Tab sets under the grids choose the age group (ages by group
// only) or the method a sheet shows; the method mix has a spacing and a limiting view when needs are
// distinguished. Leaving a page, switching a tab, the spacing and limiting buttons and OK all need the
// sheet shown to be valid. OK writes every sheet back; the launcher then marks the data changed.
// The Qt form TVkedVkForm shows it (modules/familyplanning/editors).

#include <array>
#include <string>
#include <vector>

#include "modules/demography/sheets/qm_sheet_editor.h"
#include "modules/familyplanning/sheets/vk_method_sheets.h"

class TVkedVkModel : public QM_TSheetEditor {
public:
  enum TPage {
    pgAttributes = 0,
    pgEffectiveness,
    pgMethMix,
    pgScrMix,
    pgCost,
    pgFee,
    pgProxDet,
    pgChildSurv,
    pgLam,
    PageCount
  };
  static constexpr std::array<int, PageCount> PageCaptions = {641, 642, 643, 644, 645, 646, 647, 2315, 620};
  // The tab sets under the grids.
  enum TTabSet {
    tsEffectivenessAge = 0,
    tsMethMixAge,
    tsSourceMethod,
    tsCostMethod,
    tsFeeMethod,
    tsProxDetAge,
    TabSetCount
  };

  explicit TVkedVkModel(int p);
  ~TVkedVkModel() override;

  VK_TAttributesSheet AttributesSheet;
  VK_TEffectivenessSheet EffectivenessSheet;
  VK_TMethMixSheet MethMixSheet;
  VK_TScrMixSheet ScrMixSheet;
  VK_TCostSheet CostSheet;
  VK_TFeeSheet FeeSheet;
  VK_TProxDetSheet ProxDetSheet;
  Vk_TChildSurvSheet ChildSurvSheet;
  VK_TLamSheet LamSheet;

  // The offered methods in ascending order: tab i of a method tab set shows MethodIndex[i].
  std::vector<int> MethodIndex;
  // The tabs of each tab set (age labels or method names) and the tab selected (-1 none).
  std::array<std::vector<std::string>, TabSetCount> Tabs;
  std::array<int, TabSetCount> TabIndex{-1, -1, -1, -1, -1, -1};
  // Age tab sets are shown only with ages by group.
  bool AgeTabsVisible = false;
  // The spacing and limiting buttons of the method mix (needs distinguished).
  bool NeedBtnsVisible = false;
  bool LamPageVisible = false;
  bool RegressionChecked = false;
  // The labels over the grids.
  std::string AttributesLab, EffectivenessLab, MethMixLab, ScrMixLab, CostLab, FeeLab, ProxDetLab, LabLam;

  // A tab of a tab set was chosen: false (the tab stays) when the sheet shown is not valid.
  bool TabSetChange(TTabSet set, int NewTab);
  // The method mix shows the spacing (1) or limiting (2) need, when its sheet is valid.
  void SpacerBtnClick();
  void LimitBtnClick();
  // The costs follow from the regression: every year but the first locked.
  void RegressionCheckBoxClick(bool checked);
  // Normalise of the page shown (method mix and source mix only).
  void NormBtnClick();
  bool NormVisible() const;

  // The page's sheet when its grid is shown.
  GB_TADVGrid* GetPageSheet(int page) override;
  // The page's sheet (the attribute sheet whether shown or not), or nullptr.
  GB_TADVGrid* GetSSWrapperObject(int page);

protected:
  bool ValidatePage(int page) override;
  // Leaving the source mix, and OK: offered methods whose shares by source add up to 0 in some year are
  // named, with the contraceptive prevalence the displays would show (they count each method's users by
  // source) against the prevalence entered; the planner keeps the shares (Yes) or stays (No). Asked again
  // at OK only when the methods concerned changed since the answer.
  bool ValidatePageChange(int page) override;
  bool ConfirmClose() override;
  void WriteBack() override;

private:
  void SetEffectivenessLab();
  void SetMethMixLab();
  void SetMethodLab(TTabSet set);
  void SetNeed(int need);
  bool ConfirmSourceShares();
  bool built_ = false;
  // The methods without a source the planner last chose to keep.
  std::vector<int> keptWithoutSource_;
};
