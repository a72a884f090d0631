#pragma once
// TCSedCovForm: the Qt form of the child-survival coverage editor (CS_TCoverageEditor). The pages of the
// intervention groups, breastfeeding and the stunting matrix; under them the age tabs; the option boxes on
// their pages, the breastfeeding entry mode and, with one coverage for all ages, the breastfeeding age
// tabs. The buttons are those of every sheet editor, Source acting on the sheet of the page in front.

#include "modules/childsurvival/editors/core/cs_coverage_editor.h"
#include "modules/demography/editors/qm_sheet_editor_form.h"

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QTabBar;

class TCSedCovForm : public TQmSheetEditorForm {
  Q_OBJECT
public:
  TCSedCovForm(CS_TCoverageEditor& Model, QWidget* Owner);
  CS_TCoverageEditor& Model() { return model_; }

  QTabBar* TabControl1 = nullptr;  // the age tabs
  QCheckBox* AbortionCalcFromInputsCB = nullptr;
  QCheckBox* ANCCalcFromInputsCB = nullptr;
  QCheckBox* DelivCalcFromInputsCB = nullptr;
  QGroupBox* BFEntryModeRadGrp = nullptr;
  QButtonGroup* BFEntryModeItems = nullptr;
  QTabBar* BreastfeedPrevTabSet = nullptr;
  QLabel* FootnoteLbl = nullptr;

protected:
  void Refresh() override;

private:
  // A tab bar whose change the model may refuse: the tab goes back and the failed sheet gets the focus.
  void TabChanged(QTabBar* bar, int to, const std::function<bool(int)>& changing,
                  const std::function<void(int)>& change, const std::function<int()>& current);
  void ShowTabs(QTabBar* bar, const std::vector<std::string>& tabs, int current);

  CS_TCoverageEditor& model_;
  bool reverting_ = false;
};

// The coverage editor of projection p over Owner; true when it ended with OK (the coverage stored).
bool ShowCSedCovForm(QWidget* Owner, int p);
