/*
 * Holds the state and rules of the PMTCT editors apart from their widgets. Constructors copy
 * captions, inputs and source notes out of the projection's data; the user then changes only the
 * copies, and Accept or WriteBack stores them. WriteBack expects that validation has already
 * passed. Marking the data changed is a separate step, MTMarkEdited, which the policy editor calls
 * itself once the treatment-option dialog has stored its option.
 */
#include "modules/aidsimpact/pmtct/sheets/mt_editors.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "framework/dialogs.h"
#include "framework/gb_types.h"
#include "framework/language.h"
#include "framework/text_routines.h"
#include "framework/router.h"
#include "framework/settings.h"
#include "grid/grid_number.h"

namespace {

// A number written plainly with at most two decimals ("0.68", "1", "0.5").
std::string PlainNumber(double v) {
  const double r = std::round(v * 100) / 100;
  std::string s = GBFormatFloat(r, "%.2f");
  // Strips trailing zeros only while a point remains, so zeros of the whole part survive: "0.50"
  // becomes "0.5", "1.00" becomes "1" and "10.00" becomes "10".
  while (s.find('.') != std::string::npos && (s.back() == '0' || s.back() == '.')) {
    const bool point = s.back() == '.';
    s.pop_back();
    if (point) break;
  }
  return s;
}

}  // namespace

void MTMarkEdited(int p) {
  SetMTDataChanged(p, true);
  NotifyModuleChanged(p, GB_ModPMTCT);
  // Done explicitly because MTModuleHandler drops the results only for a change of the projection
  // as a whole, demography or family planning, not for the module's own id.
  SetMTProjectionValid(p, false);
}

std::string MTLauncherCaption(int p) {
  return GetStr(1473) + " - " + GetGBPrjBaseName(p);
}

int MTLauncherButtonText(MT_TEditorKind kind) {
  switch (kind) {
    case MT_TEditorKind::Years:
      return 962;
    case MT_TEditorKind::Context:
      return 966;
    case MT_TEditorKind::Policy:
      return 963;
    case MT_TEditorKind::Transmission:
      return 965;
  }
  return 0;
}

// ---- MT_TYearsDialog
// -----------------------------------------------------------------------------------------

MT_TYearsDialog::MT_TYearsDialog(int p) : Proj(p) {
  Caption = GetStr(962);
  GroupCaption = GetStr(1084);
  FirstLabel = GetStr(1492);
  LastLabel = GetStr(1493);
  OkText = GetStr(1426);
  CancelText = GetStr(1427);
  const int first = GetGBFirstYear();
  for (int y = first; y <= GetGBFinalYear(); ++y) Years.push_back(std::to_string(y));
  // With shared years 2000 to 2030 there are 31 entries and last is 30. An empty list gives -1,
  // which std::max raises to 0 below, since std::clamp needs an upper bound no lower than its
  // lower one.
  const int last = static_cast<int>(Years.size()) - 1;
  // Data read from a file lie within the shared years; the lists cannot show a year outside them.
  FirstItem = std::clamp(GetMTFirstYear(p) - first, 0, std::max(last, 0));
  LastItem = std::clamp(GetMTFinalYear(p) - first, 0, std::max(last, 0));
}

bool MT_TYearsDialog::Accept() {
  const int last = static_cast<int>(Years.size()) - 1;
  // A negative item means no valid choice. With an empty list last is -1, so every item is refused
  // here.
  if (FirstItem < 0 || LastItem < 0 || FirstItem > last || LastItem > last || LastItem < FirstItem) {
    GBMessageDlg(GetStr(4631), GetStr(583), GB_mkOk);
    return false;
  }
  // Items are offsets from the shared first year, while the final index counts years from 1. With
  // a shared first year of 2000, items 5 and 10 store 2005 and 2010 and the index 6.
  const int first = GetGBFirstYear() + FirstItem;
  const int final = GetGBFirstYear() + LastItem;
  SetMTFirstYear(Proj, first);
  SetMTFinalYear(Proj, final);
  SetMTFinalIndex(Proj, final - first + 1);
  return true;
}

// ---- MT_TSheetEditor
// -----------------------------------------------------------------------------------------

MT_TSheetEditor::MT_TSheetEditor(int p, int CaptionText) : QM_TSheetEditor(p) {
  Caption = GetStr(CaptionText) + " - " + GetGBPrjBaseName(p);
  CancelCaptionText = 583;
  // The notes are edited in SourceList and reach the data only through WriteSources, which each
  // derived WriteBack calls last.
  GetMTEdMTSource(p, SourceList);
}

void MT_TSheetEditor::EditMenuCommand(MT_TEditCommand command) {
  GB_TADVGrid* sheet = GetPageSheet(Page());
  // A page may have no sheet, as the policy editor's option page does; the command then does
  // nothing.
  if (!sheet) return;
  switch (command) {
    case MT_TEditCommand::Cut:
      sheet->CutToClipboard();
      break;
    case MT_TEditCommand::Copy:
      sheet->CopyToClipboard();
      break;
    case MT_TEditCommand::Paste:
      sheet->PasteFromClipboard();
      break;
  }
}

// A page without a sheet has nothing to check here and passes.
bool MT_TSheetEditor::ValidatePage(int page) {
  GB_TADVGrid* sheet = GetPageSheet(page);
  return !sheet || ValidSheet(*sheet);
}

void MT_TSheetEditor::WriteSources() {
  SetMTEdMTSource(Proj, SourceList);
}

// ---- MT_TContextEditor
// ---------------------------------------------------------------------------------------

MT_TContextEditor::MT_TContextEditor(int p) : MT_TSheetEditor(p, 966) {
  MtBirthsSheet.Create(NewGrid(), p, 27, 33, GetStr(967), this);
  EndBuild();
}

MT_TContextEditor::~MT_TContextEditor() = default;

// There is a single page, so the page number is ignored.
GB_TADVGrid* MT_TContextEditor::GetPageSheet(int) {
  return &MtBirthsSheet;
}

// Reads the cells of the sheet and not the stored data, so the note follows what has been typed
// before OK. Row 0 and column 0 are left out. The first row found to be zero throughout settles
// the answer, and a single nonzero year clears a row.
std::string MT_TContextEditor::ZeroNote() const {
  for (int r = 1; r <= MtBirthsSheet.GetMaxRow(); ++r) {
    bool zero = true;
    for (int c = 1; c <= MtBirthsSheet.GetMaxCol() && zero; ++c)
      zero = MtBirthsSheet.GBReturnNumberRC(r, c) == 0;
    if (zero) return GetStr(5150);
  }
  return {};
}

void MT_TContextEditor::WriteBack() {
  MtBirthsSheet.GetSSData();
  WriteSources();
}

// ---- MT_TTransmissionEditor
// ----------------------------------------------------------------------------------

MT_TTransmissionEditor::MT_TTransmissionEditor(int p) : MT_TSheetEditor(p, 965) {
  MtArvCostsSheet.Create(NewGrid(), p, 46, 53, GetStr(972), this);
  MtTResultsSheet.Create(NewGrid(), p, GetStr(972), this);
  // Starts on vaginal delivery through the button's own handler, so label, Delivery and sheet
  // agree from the beginning.
  VagBtnClick();
  EndBuild();
}

MT_TTransmissionEditor::~MT_TTransmissionEditor() = default;

void MT_TTransmissionEditor::VagBtnClick() {
  DeliveryLabel = GetStr(974) + " " + GetStr(973);
  // Delivery is set before SetSSData so that the call already works with the newly chosen mode;
  // the caesarean button keeps the same order with mode 2.
  MtTResultsSheet.Delivery = 1;
  MtTResultsSheet.SetSSData();
}

void MT_TTransmissionEditor::CesareanBtnClick() {
  DeliveryLabel = GetStr(969) + " " + GetStr(973);
  MtTResultsSheet.Delivery = 2;
  MtTResultsSheet.SetSSData();
}

GB_TADVGrid* MT_TTransmissionEditor::GetPageSheet(int page) {
  if (page == pgArvCosts) return &MtArvCostsSheet;
  if (page == pgResults) return &MtTResultsSheet;
  return nullptr;
}

void MT_TTransmissionEditor::WriteBack() {
  MtArvCostsSheet.GetSSData();
  MtTResultsSheet.GetSSData();
  WriteSources();
}

// ---- MT_TPolicyEditor
// ----------------------------------------------------------------------------------------

MT_TPolicyEditor::MT_TPolicyEditor(int p) : MT_TSheetEditor(p, 963) {
  MTHIVTestingSheet.Create(NewGrid(), p, 1, 6, GetStr(968), this);
  MTTreatmentSheet.Create(NewGrid(), p, 7, 14, GetStr(979), this);
  MTCostsSheet.Create(NewGrid(), p, 15, 26, GetStr(964), this);
  // The option page has no grid, so its names and selection are filled separately from the three
  // sheets.
  FillOptions();
  EndBuild();
}

MT_TPolicyEditor::~MT_TPolicyEditor() = default;

void MT_TPolicyEditor::FillOptions() {
  OptionNames.clear();
  for (int id = MT_FirstOptionInput; id < MT_FirstOptionInput + MT_NumOptions; ++id) {
    std::string name;
    GetMTTreatmentOptions(Proj, id, name);
    OptionNames.push_back(name);
  }
  // Only the eight named options are offered: a stored type 0 (or a ninth type) selects none.
  const int type = GetMTTypeOfTreatment(Proj);
  // Stored types count from 1 and list items from 0: type 2 selects item 1, and WriteBack adds the
  // 1 again.
  TreatmentItem = type >= 1 && type <= MT_NumOptions ? type - 1 : -1;
}

// Item 1 gives id 47. Zero can stand for no choice because the option ids begin at 46.
int MT_TPolicyEditor::EditOptionId() const {
  return TreatmentItem >= 0 && TreatmentItem < MT_NumOptions ? MT_FirstOptionInput + TreatmentItem : 0;
}

void MT_TPolicyEditor::OptionEdited() {
  // The option dialog has already written to the data, so cancelling the policy editor later does
  // not undo it and the change must be marked now.
  MTMarkEdited(Proj);
  FillOptions();
}

GB_TADVGrid* MT_TPolicyEditor::GetPageSheet(int page) {
  switch (page) {
    case pgTesting:
      return &MTHIVTestingSheet;
    case pgTreatment:
      return &MTTreatmentSheet;
    case pgCosts:
      return &MTCostsSheet;
    default:
      return nullptr;
  }
}

void MT_TPolicyEditor::WriteBack() {
  MTHIVTestingSheet.GetSSData();
  // With no option selected the stored type is left as it is, so a type outside the eight options
  // survives an OK that did not touch the choice.
  if (TreatmentItem >= 0 && TreatmentItem < MT_NumOptions)
    SetMTTypeOfTreatment(Proj, static_cast<uint8_t>(TreatmentItem + 1));
  MTTreatmentSheet.GetSSData();
  MTCostsSheet.GetSSData();
  WriteSources();
}

// ---- MT_TTreatEditor
// -----------------------------------------------------------------------------------------

int MT_TTreatEditor::ProbIdOf(int OptionId) {
  // Id 46 gives 39, 51 gives 44, 52 gives 44 again and 53 gives 45. Changing the reduction of
  // option 51 therefore changes that of 52 too.
  return OptionId <= 51 ? OptionId - 7 : OptionId - 8;
}

MT_TTreatEditor::MT_TTreatEditor(int p, int OptionId)
    : QM_TSheetEditor(p), id(plat::CheckRange(OptionId, MT_FirstOptionInput, MT_NumInputs)) {
  // The caption is the Edit button's text, without its keyboard marker.
  Caption = WithoutAccelerator(GetStr(1416));
  CancelCaptionText = 583;
  probID = ProbIdOf(id);
  GetMTTreatmentOptions(p, id, NameText);
  ReductLabel = GetStr(971);
  // The data hold the share of transmission that remains, the dialog shows the share prevented: a
  // stored 0.32 appears as "0.68". Rounding to two decimals first removes the noise of the float
  // value. The single value is kept under year index 1.
  const double stored = std::round(GetMTSTDInputVar(p, 1, probID) * 100.0) / 100.0;
  ReductText = PlainNumber(1 - stored);
  MtArvCostsSheet.Create(NewGrid(), p, 46, 53, GetStr(972), this);
  EndBuild();
}

MT_TTreatEditor::~MT_TTreatEditor() = default;

bool MT_TTreatEditor::ReadReduction(double& value) const {
  const std::optional<double> v = GBCellNumber(GBCleanNumberText(ReductText, false));
  // Both range comparisons are false for a NaN, so isfinite is needed to refuse it. On failure the
  // caller's value stays untouched.
  if (!v || !std::isfinite(*v) || *v < 0 || *v > 1) return false;
  value = *v;
  return true;
}

bool MT_TTreatEditor::ValidatePage(int) {
  double reduction = 0;
  // The reduction lies outside the grid, so ValidSheet does not cover it and it is checked first,
  // with its own message.
  if (!ReadReduction(reduction)) {
    GBMessageDlg(GetStr(4632), GetStr(583), GB_mkOk);
    return false;
  }
  return ValidSheet(MtArvCostsSheet);
}

void MT_TTreatEditor::WriteBack() {
  double reduction = 0;
  // The result is not tested because ValidatePage has accepted the same text before. Without that
  // check an unreadable text would leave 0 here and store 1, meaning no reduction.
  ReadReduction(reduction);
  // Turns the reduction back into the remaining share under year index 1, where the constructor
  // read it: "0.68" is stored as 0.32.
  SetMTSTDInputVar(Proj, 1, probID, static_cast<float>(1 - reduction));
  SetMTTreatmentOptions(Proj, id, NameText);
  MtArvCostsSheet.GetSSData();
}
