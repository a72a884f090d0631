#pragma once
// TVkedVkForm: the family-planning method data editor of one projection, a form over TVkedVkModel: nine
// pages of sheets (attributes, effectiveness, method mix, source mix, costs, fees, proximate determinants,
// child survival, LAM) with the tab sets that choose the age group or the method a sheet shows.

#include <array>

#include "modules/demography/editors/qm_sheet_editor_form.h"
#include "modules/familyplanning/sheets/vk_ed_vk.h"

class QCheckBox;
class QLabel;
class VKTabSet;

class TVkedVkForm : public TQmSheetEditorForm {
  Q_OBJECT
public:
  // The model must outlive the form.
  TVkedVkForm(TVkedVkModel& Model, QWidget* Owner = nullptr);
  ~TVkedVkForm() override;

  TVkedVkModel& Model() { return model_; }

  std::array<QLabel*, TVkedVkModel::PageCount> PageLab{};  // nullptr on the child-survival page
  std::array<VKTabSet*, TVkedVkModel::TabSetCount> TabSets{};
  QPushButton* SpacerBtn = nullptr;
  QPushButton* LimitBtn = nullptr;
  QCheckBox* RegressionCheckBox = nullptr;
  QPushButton* NormBtn = nullptr;

protected:
  void Refresh() override;

private:
  QWidget* BuildPage(int page);
  TVkedVkModel& model_;
};

// Opens the method data editor of projection p modally; true when it ended with OK (everything written).
bool ShowVkedVkForm(int p, QWidget* Owner);
