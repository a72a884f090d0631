#pragma once
// The family-planning goal editors, the post-abortion-care editor and the emergency-contraception editor
// without their widgets. Each is one page of sheets (QM_TSheetEditor with a single page): OK validates the
// sheets in the editor's order, stopping at the first that fails, then stores them in its order; Cancel
// asks before it drops a change (text 1496, caption 583). The goal editors keep their source notes in
// EdGLSource, the post-abortion-care editor shares EdVKSource with the method data editor, the
// emergency-contraception editor has none.
//
//   goal 1 (reduce unmet need)     TVKEdg1Model   base-year prevalence and unmet need, their reduction, TFR
//   goal 2 (reach wanted fertility) TVkedg2Model  base-year prevalence and TFR, wanted TFR, gap closed
//   goal 3 (reach a prevalence)    TVkEdG3Model   prevalence goal, base-year unmet need, TFR
//   goal 4 (reach a TFR)           TVkEdG4Model   TFR goal (as a TFR or by age), base-year prevalence

#include <array>
#include <string>
#include <vector>

#include "modules/demography/sheets/qm_sheet_editor.h"
#include "modules/familyplanning/sheets/vk_goal_sheets.h"

// What the four goal editors and the post-abortion-care and emergency-contraception editors share.
class VK_TSinglePageEditor : public QM_TSheetEditor {
public:
  explicit VK_TSinglePageEditor(int p) : QM_TSheetEditor(p) { CancelCaptionText = 583; }

protected:
  // OK: every sheet in order must be valid (the first failing one is focused).
  bool ValidAll(const std::vector<GB_TADVGrid*>& sheets);
  bool ValidatePage(int) override { return ValidateSheets(); }
  virtual bool ValidateSheets() = 0;
  // An age tab of a buffered sheet: refused while the sheet is not valid.
  bool AgeTabChange(VK_TAgeSliceSheet& sheet, int NewTab);
};

class TVKEdg1Model : public VK_TSinglePageEditor {
public:
  explicit TVKEdg1Model(int p);
  ~TVKEdg1Model() override;

  Vk_TPrevUnmetSheet_UnmetNeedGoal PrevUnmetSheet;
  Vk_TUnmetSheet_UnmetNeedGoal UnmetSheet;
  Vk_TTFRSheet TFRSheet;

  std::string UnmetLab, TFRLab;
  bool AgeTabsVisible = false;  // the age tab set and TFRLab (ages by group)
  int PrevUnmetAgeTab = -1;

  bool PrevUnmetAgeTabSetChange(int NewTab);
  // The sheet whose grid was entered last, or nullptr.
  GB_TADVGrid* GetSSWrapperObject();
  GB_TADVGrid* GetPageSheet(int) override { return GetSSWrapperObject(); }

protected:
  bool ValidateSheets() override;
  void WriteBack() override;
};

class TVkedg2Model : public VK_TSinglePageEditor {
public:
  explicit TVkedg2Model(int p);
  ~TVkedg2Model() override;

  VK_TPrevSheet PrevSheet;
  Vk_TTFRSheet TFRSheet;
  VK_TWTFRSheet_WantedTFRGoal WTFRSheet;
  Vk_TReductionSheet_WantedTFRGoal ReductionSheet;

  std::string ASFRLab, ReductionLab;
  bool ASFRLabVisible = false;

  // The sheet whose grid was entered last; nothing before any was.
  GB_TADVGrid* GetPageSheet(int) override { return ActiveSheet; }

protected:
  bool ValidateSheets() override;
  void WriteBack() override;
};

class TVkEdG3Model : public VK_TSinglePageEditor {
public:
  explicit TVkEdG3Model(int p);
  ~TVkEdG3Model() override;

  Vk_TPrevSheet_PrevalenceGoal PrevSheet;
  Vk_TUnmetNeedSheet UnmetNeedSheet;
  Vk_TTFRSheet TFRSheet;

  std::string ASFRLab;
  bool AgeTabsVisible = false;  // both tab sets and ASFRLab
  int PrevAgeTab = -1;
  int UnmetNeedAgeTab = -1;  // none chosen: the unmet-need grid shows all ages

  bool PrevAgeTabSetChange(int NewTab);
  bool UnmetNeedAgeTabSetChange(int NewTab);
  GB_TADVGrid* GetPageSheet(int) override { return &PrevSheet; }

protected:
  bool ValidateSheets() override;
  void WriteBack() override;
};

class TVkEdG4Model : public VK_TSinglePageEditor {
public:
  explicit TVkEdG4Model(int p);
  ~TVkEdG4Model() override;

  VK_TPrevSheet PrevSheet;
  Vk_TTFRSheet_TFRGoal TFRSheet;

  bool RadioGroupsVisible = false;  // ages by group
  int ASFRItem = 0;                 // 0 the TFR, 1 age-specific rates
  int ModelTabItem = 3;             // the demography's fertility age pattern 0..3
  bool ModelTabVisible = false;
  // The height the TFR grid starts from at each layout (0: as high as its rows need).
  int TFRStartHeight = 0;

  // The TFR goal is given as a TFR (item 0, with the model pattern) or by age (item 1): the grid is laid
  // out again and shows the stored values.
  void ASFRRadioGroupClick(int item);
  void ModelTabRadioGroupClick(int item) { ModelTabItem = item; }
  GB_TADVGrid* GetPageSheet(int) override { return &TFRSheet; }

protected:
  bool ValidateSheets() override;
  void WriteBack() override;
};

class TVkPACedModel : public VK_TSinglePageEditor {
public:
  explicit TVkPACedModel(int p);
  ~TVkPACedModel() override;

  VK_TPACSheet PACSheet;
  std::string PACLab;
  GB_TADVGrid* GetPageSheet(int) override { return &PACSheet; }

protected:
  bool ValidateSheets() override { return ValidAll({&PACSheet}); }
  void WriteBack() override;
};

class TVKECModel : public VK_TSinglePageEditor {
public:
  explicit TVKECModel(int p);
  ~TVKECModel() override;

  VK_TECInputsSheet ECInputsSheet;
  std::string Label1;
  GB_TADVGrid* GetPageSheet(int) override { return &ECInputsSheet; }

protected:
  bool ValidateSheets() override { return ValidAll({&ECInputsSheet}); }
  void WriteBack() override { ECInputsSheet.GetSSData(); }
};
