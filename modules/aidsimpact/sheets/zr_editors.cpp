/*
 * Builds three editors on top of their sheets and connects them to the base editor's page
 * handling. Each constructor sets the captions, creates its sheets, loads the source notes and
 * calls EndBuild last. GetPageSheet is the link between a page number and a grid: the clipboard
 * commands go through it, and a null result means there is nothing to act on. WriteBack moves
 * sheets and notes into the projection, while ZRMarkEdited is a separate step that these editors
 * do not call.
 */
#include "modules/aidsimpact/sheets/zr_editors.h"

#include "framework/gb_types.h"
#include "framework/language.h"
#include "framework/router.h"
#include "framework/settings.h"
#include "modules/aidsimpact/data/zr_accessors.h"

namespace {

// A text "Costs" and a projection named "Demo" give "Costs - Demo".
std::string EditorCaption(int text, int p) {
  return GetStr(text) + " - " + GetGBPrjBaseName(p);
}

}  // namespace

void ZRMarkEdited(int p) {
  SetZRDataChanged(p, true);
  NotifyModuleChanged(p, GB_ModAIDSImpact);
  SetZRProjectionValid(p, false);
}

void ZR_TSheetEditor::CutClick() {
  if (GB_TADVGrid* s = GetPageSheet(Page())) s->CutToClipboard();
}

void ZR_TSheetEditor::CopyClick() {
  if (GB_TADVGrid* s = GetPageSheet(Page())) s->CopyToClipboard();
}

void ZR_TSheetEditor::PasteClick() {
  if (GB_TADVGrid* s = GetPageSheet(Page())) s->PasteFromClipboard();
}

// ---- Treatment costs
// ---------------------------------------------------------------------------------------

ZR_TEdCTModel::ZR_TEdCTModel(int p) : ZR_TSheetEditor(p) {
  Caption = EditorCaption(1577, p);
  CancelCaptionText = 1465;
  SourceCaptionText = 250;
  ZRPatientCostSheet.Create(NewGrid(), p, GetStr(PageCaptions[pgPatientCost]), this);
  ZRServiceDeliveryCostSheet.Create(NewGrid(), p, GetStr(PageCaptions[pgServiceDeliveryCost]), this);
  ZRServiceDeliveryRequirementsSheet.Create(NewGrid(), p, GetStr(PageCaptions[pgServiceDeliveryRequirements]),
                                            this);
  GetZREdTRSource(p, SourceList);
  EndBuild();
}

GB_TADVGrid* ZR_TEdCTModel::GetPageSheet(int page) {
  switch (page) {
    case pgPatientCost:
      return &ZRPatientCostSheet;
    case pgServiceDeliveryCost:
      return &ZRServiceDeliveryCostSheet;
    case pgServiceDeliveryRequirements:
      return &ZRServiceDeliveryRequirementsSheet;
    // A number outside the three pages gives null, which the clipboard commands ignore and
    // ValidatePage accepts.
    default:
      return nullptr;
  }
}

bool ZR_TEdCTModel::ValidatePage(int page) {
  GB_TADVGrid* sheet = GetPageSheet(page);
  // The null test comes first because ValidSheet needs a real sheet to refer to.
  return !sheet || ValidSheet(*sheet);
}

// Does no checking itself: it relies on each visited page having passed ValidatePage when it was
// left or when OK was chosen.
void ZR_TEdCTModel::WriteBack() {
  ZRPatientCostSheet.GetSSData();
  ZRServiceDeliveryCostSheet.GetSSData();
  ZRServiceDeliveryRequirementsSheet.GetSSData();
  SetZREdTRSource(Proj, SourceList);
}

// ---- Impacts
// -------------------------------------------------------------------------------------------------

ZR_TEditImModel::ZR_TEditImModel(int p) : ZR_TSheetEditor(p) {
  Caption = EditorCaption(23, p);
  CancelCaptionText = 583;
  SourceCaptionText = 19;
  ZR_AIDSImpactsSheet.Create(NewGrid(), p, GetStr(23), this);
  GetZREdIMSource(p, SourceList);
  EndBuild();
}

// The page number is ignored because one sheet serves the whole editor, so the result is never
// null here.
GB_TADVGrid* ZR_TEditImModel::GetPageSheet(int) {
  return &ZR_AIDSImpactsSheet;
}

bool ZR_TEditImModel::ValidatePage(int) {
  return ValidSheet(ZR_AIDSImpactsSheet);
}

void ZR_TEditImModel::WriteBack() {
  ZR_AIDSImpactsSheet.GetSSData();
  SetZREdIMSource(Proj, SourceList);
}

// ---- Orphans
// -------------------------------------------------------------------------------------------------

ZR_TEditOrModel::ZR_TEditOrModel(int p) : ZR_TSheetEditor(p) {
  Caption = EditorCaption(75, p);
  CancelCaptionText = 583;
  SourceCaptionText = 19;
  // The sheet is created whatever the stored pattern is, and before RegionalPatternClick, which
  // uses its grid for the focus when the pattern is 1.
  ZR_OSSOrphansSheet.Create(NewGrid(), p, GetStr(75), this);
  // The calculation takes every pattern other than 1 as the first.
  RegionalPatternClick(GetZROrphansRegionalPattern(p) == 1 ? 1 : 0);
  GetZREdIMSource(p, SourceList);
  EndBuild();
}

void ZR_TEditOrModel::RegionalPatternClick(int item) {
  // Anything other than 1 becomes 0, so an item of -1 selects the first pattern and the later cast
  // to uint8_t loses nothing. The grid is not cleared, so switching to the first pattern and back
  // leaves typed values in place.
  Pattern = item == 1 ? 1 : 0;
  if (TableVisible()) ZR_OSSOrphansSheet.Sheet->RequestFocus();
}

GB_TADVGrid* ZR_TEditOrModel::GetPageSheet(int) {
  return TableVisible() ? &ZR_OSSOrphansSheet : nullptr;
}

bool ZR_TEditOrModel::ValidatePage(int) {
  // With the first pattern chosen, a cell holding 150 does not block OK although the table's limit
  // is 100.
  return !TableVisible() || ValidSheet(ZR_OSSOrphansSheet);
}

void ZR_TEditOrModel::WriteBack() {
  // The choice at the time of OK decides, not the stored pattern. Under the first pattern the
  // projection keeps its earlier table values.
  if (TableVisible()) ZR_OSSOrphansSheet.GetSSData();
  SetZROrphansRegionalPattern(Proj, static_cast<uint8_t>(Pattern));
  SetZREdIMSource(Proj, SourceList);
}
