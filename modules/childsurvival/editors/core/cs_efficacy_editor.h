#pragma once
// The maternal, neonatal and post-neonatal efficacy editors without their widgets: one sheet shown for one
// cause at a time. Each cause is a page (the form shows the pages as tabs over the one grid): leaving a
// cause validates the sheet, entering one keeps the edits in the sheet's working copy and shows the new
// cause; OK validates, keeps the cause in front and writes every cause of the sheet to the data object.

#include <memory>
#include <string>
#include <vector>

#include "modules/childsurvival/editors/core/cs_efficacy_sheets.h"
#include "modules/demography/sheets/qm_sheet_editor.h"

class CS_TEfficacyEditor : public QM_TSheetEditor {
public:
  CS_TEfficacySheet& Sheet() { return *sheet_; }
  // The tab captions: the names of the causes.
  std::vector<std::string> Tabs;

  void SetShowAll(bool on);
  void RestoreDefaultsClick();
  void ShowDefaultClick();
  void SourceClick();

  GB_TADVGrid* GetPageSheet(int page) override;

protected:
  CS_TEfficacyEditor(int p, std::unique_ptr<CS_TEfficacySheet> sheet);
  bool ValidatePage(int page) override;
  void WriteBack() override;
  void PageEntered(int page) override;

private:
  std::unique_ptr<CS_TEfficacySheet> sheet_;
};

class CS_TMatEffEditor : public CS_TEfficacyEditor {
public:
  explicit CS_TMatEffEditor(int p);
};
class CS_TNNEffEditor : public CS_TEfficacyEditor {
public:
  explicit CS_TNNEffEditor(int p);
};
class CS_TPNNEffEditor : public CS_TEfficacyEditor {
public:
  explicit CS_TPNNEffEditor(int p);
};
