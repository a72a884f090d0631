#pragma once
// TCSedHSDform: the Qt form of the child-survival health-status editor (CS_THealthStatusEditor): five
// pages of small sheets with their labels and boxes; Duplicate, Interpolate and Source act on the sheet
// of the page in front that last had the focus.

#include "modules/childsurvival/editors/core/cs_health_editor.h"
#include "modules/demography/editors/qm_sheet_editor_form.h"

class QCheckBox;

class TCSedHSDform : public TQmSheetEditorForm {
  Q_OBJECT
public:
  TCSedHSDform(CS_THealthStatusEditor& Model, QWidget* Owner);
  CS_THealthStatusEditor& Model() { return model_; }

  QCheckBox* VitADeficCB = nullptr;
  QCheckBox* ZincDeficCB = nullptr;
  QCheckBox* IPTpCB = nullptr;
  QCheckBox* CalcAbortBirraneCB = nullptr;

protected:
  void Refresh() override;

private:
  CS_THealthStatusEditor& model_;
};

// The health-status editor of projection p over Owner; true when it ended with OK (the data stored).
bool ShowCSedHSDform(QWidget* Owner, int p);
