#pragma once
// The population-impact editor's Qt forms: the launcher TXWEditFm (Edit > Population impact), the sector
// editor TXweditXwfm, and the dialog TXwDctForm that chooses the sector dictionary (Options > Presentation
// options). Thin: each shows a model of ../sheets/xw_editors.h and hands every action to it; errors an
// action raises are shown as messages and never reach the event loop.

#include <QDialog>
#include <memory>

#include "modules/demography/editors/qm_sheet_editor_form.h"

class QButtonGroup;
class QListWidget;
class XW_TDctChoice;
class XW_TEditLauncher;
class XW_TSectorEditor;

// One sector's inputs by year: the grid, Duplicate, Interpolate, the data-source notes, OK and Cancel.
// OK stays open while a value lies outside its limits; Cancel asks first after a change.
class TXweditXwfm : public TQmSheetEditorForm {
  Q_OBJECT
public:
  TXweditXwfm(XW_TSectorEditor& Model, QWidget* Owner);
  XW_TSectorEditor& Model() { return model_; }
  plat::qt::GridView* KESSOSheet() const { return view_; }

protected:
  void Refresh() override {}

private:
  XW_TSectorEditor& model_;
  plat::qt::GridView* view_ = nullptr;
};

// Opens the sector editor of sector Sec of projection p modally; true when it ended with OK (the inputs
// stored).
bool ShowXweditXwfm(int p, int Sec, QWidget* Owner);

class TXWEditFm : public QDialog {
  Q_OBJECT
public:
  explicit TXWEditFm(QWidget* Owner = nullptr);
  ~TXWEditFm() override;

  int FProj = 0;
  QListWidget* SecListBox = nullptr;
  QPushButton* EditBtn = nullptr;
  QPushButton* CloseBtn = nullptr;

  // Edits the sector of the selected entry; after OK the projection is marked changed.
  void EditBtnClick();

protected:
  void showEvent(QShowEvent* event) override;

private:
  // The model's caption and list shown afresh.
  void Activate();
  std::unique_ptr<XW_TEditLauncher> model_;
};

class TXwDctForm : public QDialog {
  Q_OBJECT
public:
  explicit TXwDctForm(QWidget* Owner = nullptr);
  ~TXwDctForm() override;

  QButtonGroup* KesDCTRadioGroup = nullptr;
  QPushButton* OkBtn = nullptr;
  QPushButton* CancelBtn = nullptr;

  // OK: the dictionary of the item chosen is loaded (the one before stays when it cannot be read).
  void accept() override;

private:
  std::unique_ptr<XW_TDctChoice> model_;
};

// Installs the launcher and the dictionary choice as the population-impact module's hooks, keeping its
// other hooks (at start-up).
void InstallXWEditors();
