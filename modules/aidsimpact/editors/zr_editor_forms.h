#pragma once
// The AIDS-impact editors as Qt forms over their models (modules/aidsimpact/sheets/zr_editors.h): the
// treatment-costs editor TZrEdCTForm (three pages), the impacts editor TZreditImfm and the orphans editor
// TZreditOrfm (the pattern above the risk table). Each has the buttons of every input editor (OK, Cancel,
// Duplicate, Interpolate, Sources) and an Edit menu whose Cut, Copy and Paste act on the sheet in use.
// Made and shown by the launcher (zr_edit_form.h); the model must outlive the form.

#include "modules/demography/editors/qm_sheet_editor_form.h"

class QAction;
class QButtonGroup;
class QGroupBox;
class ZR_TSheetEditor;
class ZR_TEdCTModel;
class ZR_TEditImModel;
class ZR_TEditOrModel;

// What the three forms share: the Edit menu and the notes dialog's caption.
class TZrSheetEditorForm : public TQmSheetEditorForm {
  Q_OBJECT
public:
  TZrSheetEditorForm(ZR_TSheetEditor& Editor, QWidget* Owner);

  QAction* Cut1 = nullptr;
  QAction* Copy1 = nullptr;
  QAction* Paste1 = nullptr;

protected:
  // A page holding one grid at the top left, with what `above` adds over it.
  QWidget* NewSheetPage(GB_TADVGrid& sheet, QWidget* above = nullptr);
  // Single-sheet editors show their page without a tab.
  void HideTabs();
};

class TZrEdCTForm : public TZrSheetEditorForm {
  Q_OBJECT
public:
  TZrEdCTForm(ZR_TEdCTModel& Model, QWidget* Owner = nullptr);

protected:
  void Refresh() override {}
};

class TZreditImfm : public TZrSheetEditorForm {
  Q_OBJECT
public:
  TZreditImfm(ZR_TEditImModel& Model, QWidget* Owner = nullptr);

protected:
  void Refresh() override {}
};

class TZreditOrfm : public TZrSheetEditorForm {
  Q_OBJECT
public:
  TZreditOrfm(ZR_TEditOrModel& Model, QWidget* Owner = nullptr);

  QGroupBox* RegionalPatternBox = nullptr;
  QButtonGroup* RegionalPatternRG = nullptr;

protected:
  void Refresh() override;

private:
  ZR_TEditOrModel& model_;
};
