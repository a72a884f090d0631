#pragma once
// The AIDS-impact editors without their widgets: the treatment-costs editor (three pages: costs per patient,
// costs per hospital day, service-delivery requirements), the impacts editor (the TB inputs) and the
// orphans editor (the orphans' pattern and, for the second pattern, the risk table of its population
// groups). Each is a QM_TSheetEditor: leaving a page checks it, OK checks the page shown and then writes
// back, Cancel and the close box ask text 1496 first, and the source notes are a working copy until OK.
// The Qt forms in ../editors show them.
//
// The editors do not mark the data changed: the launcher does after an OK (ZRMarkEdited), so that an OK
// without changes still marks the data, tells the other modules and clears the results.

#include <array>

#include "modules/aidsimpact/sheets/zr_ed_sheets.h"
#include "modules/demography/sheets/qm_sheet_editor.h"

// After an AIDS-impact editor of projection p closed with OK: the data are marked changed, the projection's
// modules are told that AIDS impact changed (code 14 with module id 4), and the results are marked not
// valid, in this order.
void ZRMarkEdited(int p);

// What the three editors share: the Edit menu acts on the sheet in use, and the notes dialog has a caption.
class ZR_TSheetEditor : public QM_TSheetEditor {
public:
  using QM_TSheetEditor::QM_TSheetEditor;
  // Cut, copy and paste on the page's sheet (nothing where the page shows none).
  void CutClick();
  void CopyClick();
  void PasteClick();
  // The caption text of the source-notes dialog.
  int SourceCaptionText = 19;
};

// The treatment-costs editor: its notes are the treatment-cost notes (EdTRSource).
class ZR_TEdCTModel : public ZR_TSheetEditor {
public:
  enum TPage { pgPatientCost = 0, pgServiceDeliveryCost, pgServiceDeliveryRequirements, PageCount };
  // Caption text of each page (also the title of its sheet).
  static constexpr std::array<int, PageCount> PageCaptions = {1587, 1590, 1595};

  explicit ZR_TEdCTModel(int p);

  ZR_TPatientCostSheet ZRPatientCostSheet;
  ZR_TServiceDeliveryCostSheet ZRServiceDeliveryCostSheet;
  ZR_TServiceDeliveryRequirementsSheet ZRServiceDeliveryRequirementsSheet;

  GB_TADVGrid* GetPageSheet(int page) override;

protected:
  bool ValidatePage(int page) override;
  // All three sheets (a page never shown as it was read) and the notes.
  void WriteBack() override;
};

// The impacts editor: the TB inputs; its notes are the impacts and orphans notes (EdIMSource).
class ZR_TEditImModel : public ZR_TSheetEditor {
public:
  explicit ZR_TEditImModel(int p);

  ZR_TAIDSImpactsSheet ZR_AIDSImpactsSheet;

  GB_TADVGrid* GetPageSheet(int page) override;

protected:
  bool ValidatePage(int page) override;
  void WriteBack() override;
};

// The orphans editor: the pattern (item 0 the first, 1 the second) and, shown only for the second, the
// risk table. With the first pattern OK neither checks nor writes the table: its edits are dropped. It
// shares the notes of the impacts editor (EdIMSource).
class ZR_TEditOrModel : public ZR_TSheetEditor {
public:
  explicit ZR_TEditOrModel(int p);

  ZR_TOSSOrphansSheet ZR_OSSOrphansSheet;
  int Pattern = 0;

  // The pattern chosen; the table and its Duplicate and Interpolate buttons are shown for the second only.
  void RegionalPatternClick(int item);
  bool TableVisible() const { return Pattern == 1; }

  GB_TADVGrid* GetPageSheet(int page) override;

protected:
  bool ValidatePage(int page) override;
  void WriteBack() override;
};
