#pragma once
// The PMTCT editors without their widgets. Edit > PMTCT opens a launcher whose four buttons open the years
// of the PMTCT data (MT_TYearsDialog), the context inputs (MT_TContextEditor), the policy inputs
// (MT_TPolicyEditor, which opens the treatment-option dialog MT_TTreatEditor) and the transmission inputs
// (MT_TTransmissionEditor). The Qt forms in ../editors show these models and hand every action to them.
//
// The three input editors are sheet editors (QM_TSheetEditor): leaving a page validates it, OK validates
// the page shown and only then writes every sheet, the editor's other inputs and the source notes back,
// Cancel asks text 1496 (caption 583) before discarding. An editor does not mark the data changed: the
// launcher does after an OK (MTMarkEdited), and so does the policy editor after the treatment-option
// dialog ended with OK, which stores its option at once.

#include <array>
#include <string>
#include <vector>

#include "modules/aidsimpact/pmtct/sheets/mt_input_sheets.h"
#include "modules/demography/sheets/qm_sheet_editor.h"

// After an editor of projection p's PMTCT data ended with OK: the data are marked changed, the
// projection's modules are told that module 8 changed, and the PMTCT results are marked invalid.
void MTMarkEdited(int p);

// The launcher's caption: text 1473, " - ", the projection's file base name.
std::string MTLauncherCaption(int p);

// What the launcher's buttons open, top to bottom, with their caption texts.
enum class MT_TEditorKind { Years, Context, Policy, Transmission };
constexpr std::array<MT_TEditorKind, 4> MT_LauncherButtons = {
    MT_TEditorKind::Years, MT_TEditorKind::Context, MT_TEditorKind::Policy, MT_TEditorKind::Transmission};
int MTLauncherButtonText(MT_TEditorKind kind);

// ---- The years of the PMTCT data
// ---------------------------------------------------------------------------

class MT_TYearsDialog {
public:
  explicit MT_TYearsDialog(int p);

  int Proj = 0;
  std::string Caption, GroupCaption, FirstLabel, LastLabel, OkText, CancelText;
  // Every shared year, first to final; the two pick lists show them.
  std::vector<std::string> Years;
  int FirstItem = 0;  // find: the data's first year less the shared first year
  int LastItem = 0;   // lind: the data's final year less the shared first year

  // OK: stores the years of the two items. A final year before the first is refused with message 4631
  // (nothing stored, the dialog stays open).
  bool Accept();
};

// ---- The shared part of the three input editors -----------------------------------------------------------

enum class MT_TEditCommand { Cut, Copy, Paste };

class MT_TSheetEditor : public QM_TSheetEditor {
public:
  // Caption: text CaptionText, " - ", the projection's file base name; the source notes are the data's.
  MT_TSheetEditor(int p, int CaptionText);

  // The page captions, in page order.
  virtual std::vector<int> PageCaptions() const = 0;
  // The Edit menu's items act on the sheet of the page shown and are enabled only while it has one.
  bool EditMenuEnabled() { return GetPageSheet(Page()) != nullptr; }
  void EditMenuCommand(MT_TEditCommand command);
  // Duplicate and Interpolate are offered on the page shown.
  virtual bool DuplicateVisible() const { return true; }
  // The source-notes dialog (caption text 708).
  void SourceClick() { QM_TSheetEditor::SourceClick(708); }

protected:
  // The page's sheet, when it has one, must be valid.
  bool ValidatePage(int page) override;
  void WriteSources();
};

// Context inputs: one page of variables 27..33.
class MT_TContextEditor : public MT_TSheetEditor {
public:
  explicit MT_TContextEditor(int p);
  ~MT_TContextEditor() override;

  MT_TStdInputSheet MtBirthsSheet;

  std::vector<int> PageCaptions() const override { return {967}; }
  GB_TADVGrid* GetPageSheet(int page) override;
  // Under the sheet while some row is 0 in every year (text 5150): these inputs are 0 in a new projection
  // and no country table fills them, so the results follow from a programme area without births, antenatal
  // care, caesarean sections or breastfeeding until they are entered. Empty otherwise.
  std::string ZeroNote() const;

protected:
  void WriteBack() override;
};

// Transmission inputs: the ARV costs of the eight options (variables 46..53) and the transmission
// probabilities by option for vaginal or caesarean delivery.
class MT_TTransmissionEditor : public MT_TSheetEditor {
public:
  enum TPage { pgArvCosts = 0, pgResults };
  explicit MT_TTransmissionEditor(int p);
  ~MT_TTransmissionEditor() override;

  MT_TStdInputSheet MtArvCostsSheet;
  MT_TTResultsSheet MtTResultsSheet;
  // The label over the probabilities: the delivery mode shown.
  std::string DeliveryLabel;

  void VagBtnClick();
  void CesareanBtnClick();

  std::vector<int> PageCaptions() const override { return {972, 970}; }
  GB_TADVGrid* GetPageSheet(int page) override;

protected:
  void WriteBack() override;
};

// Policy inputs: testing and counselling (1..6), the treatment option, treatment (7..14), costs (15..26).
class MT_TPolicyEditor : public MT_TSheetEditor {
public:
  enum TPage { pgTesting = 0, pgOption, pgTreatment, pgCosts };
  explicit MT_TPolicyEditor(int p);
  ~MT_TPolicyEditor() override;

  MT_TStdInputSheet MTHIVTestingSheet;
  MT_TStdInputSheet MTTreatmentSheet;
  MT_TStdInputSheet MTCostsSheet;
  // The option page: the names of the eight options and the one chosen (-1: none, as a stored type 0).
  std::vector<std::string> OptionNames;
  int TreatmentItem = -1;

  // The option page again from the data: names and the stored type.
  void FillOptions();
  // The option the Edit button opens in the treatment-option dialog (46..53); 0 when none is chosen.
  int EditOptionId() const;
  // The treatment-option dialog ended with OK: it has stored its option, so the data are marked edited
  // at once, and the option page shows the data again (an unsaved choice returns to the stored one).
  void OptionEdited();

  std::vector<int> PageCaptions() const override { return {968, 978, 979, 964}; }
  bool DuplicateVisible() const override { return Page() != pgOption; }
  GB_TADVGrid* GetPageSheet(int page) override;

protected:
  void WriteBack() override;
};

// ---- The treatment-option dialog
// ---------------------------------------------------------------------------

class MT_TTreatEditor : public QM_TSheetEditor {
public:
  // Option id 46..53 of projection p.
  MT_TTreatEditor(int p, int OptionId);
  ~MT_TTreatEditor() override;

  // The single-value input variable behind option id's reduction: id - 7 up to 51, id - 8 above, so the
  // sixth and the seventh option share variable 44.
  static int ProbIdOf(int OptionId);

  int id = 0;
  int probID = 0;
  std::string NameText;    // the option's name (NameEd)
  std::string ReductText;  // the reduction in transmission (ReductEd): 1 - the stored value
  std::string ReductLabel;
  MT_TStdInputSheet MtArvCostsSheet;

  GB_TADVGrid* GetPageSheet(int) override { return &MtArvCostsSheet; }

protected:
  // The reduction must be a number in 0..1 (else message 4632) and the costs sheet valid.
  bool ValidatePage(int page) override;
  // The reduction, the option's name and the ARV costs of the eight options.
  void WriteBack() override;

private:
  bool ReadReduction(double& value) const;
};
