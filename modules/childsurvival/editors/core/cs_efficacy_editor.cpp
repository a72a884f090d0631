/*
 * Runs one efficacy sheet as a set of pages, one for each cause in the sheet's family. The three
 * editors differ only in the sheet they hand to the shared constructor, which takes caption and
 * tabs from that sheet's family data. The button handlers pass straight to the sheet.
 */
#include "modules/childsurvival/editors/core/cs_efficacy_editor.h"

#include "framework/language.h"
#include "framework/settings.h"
#include "modules/childsurvival/engine/cs_labels.h"

CS_TEfficacyEditor::CS_TEfficacyEditor(int p, std::unique_ptr<CS_TEfficacySheet> sheet)
    : QM_TSheetEditor(p), sheet_(std::move(sheet)) {
  CancelCaptionText = 1508;
  const CS_TEfficacySheet::Family& f = sheet_->Fam();
  Caption = GetStr(f.caption) + " - " + GetGBPrjBaseName(p);
  // Tabs follow the order of tabCauses, because a page number is used as an index into that list.
  for (int c : f.tabCauses) Tabs.push_back(f.maternal ? GetCSMatCauseName(c) : GetCSCauseName(c));
  sheet_->Create(NewGrid(), p, "", this);
  EndBuild();
}

CS_TMatEffEditor::CS_TMatEffEditor(int p) : CS_TEfficacyEditor(p, std::make_unique<CS_TMatEfficacySheet>()) {}
CS_TNNEffEditor::CS_TNNEffEditor(int p) : CS_TEfficacyEditor(p, std::make_unique<CS_TNNEfficacySheet>()) {}
CS_TPNNEffEditor::CS_TPNNEffEditor(int p) : CS_TEfficacyEditor(p, std::make_unique<CS_TPNNEfficacySheet>()) {}

GB_TADVGrid* CS_TEfficacyEditor::GetPageSheet(int) {
  return sheet_.get();
}

bool CS_TEfficacyEditor::ValidatePage(int) {
  return ValidSheet(*sheet_);
}

void CS_TEfficacyEditor::PageEntered(int page) {
  if (sheet_->Fam().tabCauses.at(static_cast<size_t>(page)) != sheet_->CauseOfDeath)
    sheet_->ChangeCause(page);
}

// Saves the cause in front into the working copy first; otherwise GetSSData would write that cause
// without its latest edits.
void CS_TEfficacyEditor::WriteBack() {
  sheet_->SaveToDataBuffer();
  sheet_->GetSSData();
}

void CS_TEfficacyEditor::SetShowAll(bool on) {
  sheet_->SetShowAll(on);
}

void CS_TEfficacyEditor::RestoreDefaultsClick() {
  sheet_->RestoreDefaults();
}

void CS_TEfficacyEditor::ShowDefaultClick() {
  sheet_->ShowDefault();
}

void CS_TEfficacyEditor::SourceClick() {
  sheet_->EditSource();
}
