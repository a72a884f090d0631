#pragma once
// The Qt forms of the child-survival effectiveness editors: the three efficacy editors (a tab per cause
// over one grid, the show-all box and the default buttons), the two nutrition editors, the vaccine-effects
// editor and the costing editor (pages of sheets with their default buttons), and the effectiveness menu
// TCSEditEffFm that opens six of them and marks the projection after each one's OK. Thin: every action
// goes to the models of core/cs_efficacy_editor.h and core/cs_paged_editors.h.

#include <QDialog>
#include <vector>

#include "modules/childsurvival/editors/core/cs_efficacy_editor.h"
#include "modules/childsurvival/editors/core/cs_paged_editors.h"
#include "modules/demography/editors/qm_sheet_editor_form.h"

class QCheckBox;
class QLabel;
class QPushButton;

// The efficacy editors: the cause tabs are the pages; the one grid with its box and buttons moves to the
// page in front.
class TCSEfficacyForm : public TQmSheetEditorForm {
  Q_OBJECT
public:
  TCSEfficacyForm(CS_TEfficacyEditor& Model, QWidget* Owner);
  CS_TEfficacyEditor& Model() { return model_; }

  plat::qt::GridView* EfficacySheet = nullptr;
  QCheckBox* ShowAllItemsCB = nullptr;
  QPushButton* RestDefaultBtn = nullptr;
  QPushButton* DispDefaultBtn = nullptr;
  QLabel* NoRowsLbl = nullptr;  // shown while no intervention is listed for the cause

protected:
  void Refresh() override;

private:
  CS_TEfficacyEditor& model_;
  QWidget* content_ = nullptr;
  std::vector<QWidget*> pages_;
};

class TCSedMatEffForm : public TCSEfficacyForm {
  Q_OBJECT
public:
  using TCSEfficacyForm::TCSEfficacyForm;
};
class TCSEdNNEffForm : public TCSEfficacyForm {
  Q_OBJECT
public:
  using TCSEfficacyForm::TCSEfficacyForm;
};
class TCSedPNNEffForm : public TCSEfficacyForm {
  Q_OBJECT
public:
  using TCSEfficacyForm::TCSEfficacyForm;
};

// An editor of pages of sheets: each page its grids, a label above and a note below where the model has
// them, and the show-default and restore-defaults buttons of a page with defaults.
class TCSPagedSheetForm : public TQmSheetEditorForm {
  Q_OBJECT
public:
  TCSPagedSheetForm(CS_TPagedSheetEditor& Model, QWidget* Owner);
  CS_TPagedSheetEditor& Model() { return model_; }

  // Per page: its two default buttons (nullptr on a page without defaults).
  std::vector<QPushButton*> DispDefaultBtns;
  std::vector<QPushButton*> RestDefaultBtns;

protected:
  void Refresh() override;

private:
  CS_TPagedSheetEditor& model_;
};

class TCSedNutrMortForm : public TCSPagedSheetForm {
  Q_OBJECT
public:
  using TCSPagedSheetForm::TCSPagedSheetForm;
};
class TCSedEffNutForm : public TCSPagedSheetForm {
  Q_OBJECT
public:
  using TCSPagedSheetForm::TCSPagedSheetForm;
};
class TCSEdVaccEffForm : public TCSPagedSheetForm {
  Q_OBJECT
public:
  using TCSPagedSheetForm::TCSPagedSheetForm;
};
class TCSEdCostForm : public TCSPagedSheetForm {
  Q_OBJECT
public:
  using TCSPagedSheetForm::TCSPagedSheetForm;
};

// The effectiveness menu of projection FProj: six buttons, each opening its editor; after an editor's OK
// the projection is marked changed, the other modules told and the results made invalid.
class TCSEditEffFm : public QDialog {
  Q_OBJECT
public:
  TCSEditEffFm(int Proj, QWidget* Owner);
  int FProj = 0;
  QPushButton* MaternalEfficacyBtn = nullptr;
  QPushButton* NNEfficacyBtn = nullptr;
  QPushButton* PostNNEfficacyBtn = nullptr;
  QPushButton* DetVaccEffectBtn = nullptr;
  QPushButton* EffNutritionBtn = nullptr;
  QPushButton* ImpNutritionBtn = nullptr;
  QPushButton* CloseBtn = nullptr;

protected:
  void showEvent(QShowEvent* event) override;

private:
  void Open(bool (*editor)(QWidget*, int));
};

// Each editor of projection p over Owner, modal; true when it ended with OK (its values stored).
bool ShowCSedMatEffForm(QWidget* Owner, int p);
bool ShowCSEdNNEffForm(QWidget* Owner, int p);
bool ShowCSedPNNEffForm(QWidget* Owner, int p);
bool ShowCSedNutrMortForm(QWidget* Owner, int p);
bool ShowCSedEffNutForm(QWidget* Owner, int p);
bool ShowCSEdVaccEffForm(QWidget* Owner, int p);
bool ShowCSEdCostForm(QWidget* Owner, int p);
// The effectiveness menu of projection p; it marks the projection itself, so it answers false.
bool ShowCSEditEffFm(QWidget* Owner, int p);
