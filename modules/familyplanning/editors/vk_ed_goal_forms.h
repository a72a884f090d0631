#pragma once
// The family-planning goal editors (TVKEdg1Form .. TVkEdG4Form), the post-abortion-care editor
// (TVkPACedForm) and the emergency-contraception editor (TVKECForm): one page of grids each, over the models
// of modules/familyplanning/sheets/vk_ed_goals.h, with OK, Cancel, Duplicate, Interpolate and (except the
// emergency-contraception editor) the source notes.

#include <array>

#include "modules/demography/editors/qm_sheet_editor_form.h"
#include "modules/familyplanning/sheets/vk_ed_goals.h"

class QButtonGroup;
class QGroupBox;
class QLabel;
class QVBoxLayout;
class VKTabSet;

// A one-page editor: the page fills the form, without a tab.
class VK_TSinglePageForm : public TQmSheetEditorForm {
  Q_OBJECT
public:
  VK_TSinglePageForm(VK_TSinglePageEditor& Editor, QWidget* Owner);

protected:
  // The page's layout, filled by the derived form.
  QVBoxLayout* Page = nullptr;
  QLabel* NewLabel(const std::string& text);
  // A grid over a sheet, at the size it needs.
  plat::qt::GridView* AddGrid(GB_TADVGrid& sheet, QLayout* layout = nullptr);
  // A tab set of the seven age groups.
  VKTabSet* NewAgeTabSet(std::function<bool(int)> changing);
  void Refresh() override {}
  // Room for the page.
  void FitSize();
};

class TVKEdg1Form : public VK_TSinglePageForm {
  Q_OBJECT
public:
  TVKEdg1Form(TVKEdg1Model& Model, QWidget* Owner = nullptr);
  TVKEdg1Model& Model() { return model_; }
  QLabel* UnmetLab = nullptr;
  QLabel* TFRLab = nullptr;
  VKTabSet* PrevUnmetAgeTabSet = nullptr;

protected:
  void Refresh() override;

private:
  TVKEdg1Model& model_;
};

class TVkedg2Form : public VK_TSinglePageForm {
  Q_OBJECT
public:
  TVkedg2Form(TVkedg2Model& Model, QWidget* Owner = nullptr);
  TVkedg2Model& Model() { return model_; }
  QLabel* ASFRLab = nullptr;
  QLabel* ReductionLab = nullptr;

private:
  TVkedg2Model& model_;
};

class TVkEdG3Form : public VK_TSinglePageForm {
  Q_OBJECT
public:
  TVkEdG3Form(TVkEdG3Model& Model, QWidget* Owner = nullptr);
  TVkEdG3Model& Model() { return model_; }
  QLabel* ASFRLab = nullptr;
  VKTabSet* PrevAgeTabSet = nullptr;
  VKTabSet* UnmetNeedAgeTabSet = nullptr;

protected:
  void Refresh() override;

private:
  TVkEdG3Model& model_;
};

class TVkEdG4Form : public VK_TSinglePageForm {
  Q_OBJECT
public:
  TVkEdG4Form(TVkEdG4Model& Model, QWidget* Owner = nullptr);
  TVkEdG4Model& Model() { return model_; }
  QGroupBox* ASFRBox = nullptr;
  QGroupBox* ModelTabBox = nullptr;
  QButtonGroup* ASFRRadioGroup = nullptr;
  QButtonGroup* ModelTabRadioGroup = nullptr;
  QLabel* TFRLab = nullptr;

protected:
  void Refresh() override;

private:
  TVkEdG4Model& model_;
};

class TVkPACedForm : public VK_TSinglePageForm {
  Q_OBJECT
public:
  TVkPACedForm(TVkPACedModel& Model, QWidget* Owner = nullptr);
  TVkPACedModel& Model() { return model_; }
  QLabel* PACLab = nullptr;

private:
  TVkPACedModel& model_;
};

class TVKECForm : public VK_TSinglePageForm {
  Q_OBJECT
public:
  TVKECForm(TVKECModel& Model, QWidget* Owner = nullptr);
  TVKECModel& Model() { return model_; }
  QLabel* Label1 = nullptr;

private:
  TVKECModel& model_;
};

// Open the editors modally for projection p; true when they ended with OK (their inputs stored).
bool ShowVKGoalForm(int goal, int p, QWidget* Owner);
bool ShowVkPACedForm(int p, QWidget* Owner);
bool ShowVKECForm(int p, QWidget* Owner);
