#pragma once
// The population-impact editor without its widgets. Edit > Population impact opens the launcher
// (XW_TEditLauncher), which lists the sectors of the loaded sector dictionary that have input variables;
// its Edit button opens the sector editor (XW_TSectorEditor) of the sector chosen, one grid of the
// sector's variables by year with Duplicate, Interpolate and the data-source notes. Options > Presentation
// options opens the choice of the sector dictionary (XW_TDctChoice). The Qt forms in ../editors show these
// models and hand every action to them.
//
// The sector editor works on a copy: OK checks the grid and only then writes the values and the notes
// back; Cancel discards both, asking first when either was changed. It does not mark the data changed: the
// launcher does after an OK (XWMarkEdited), and stays open for the next sector.

#include <string>
#include <vector>

#include "modules/demography/sheets/qm_sheet_editor.h"
#include "modules/populationimpact/sheets/xw_kesso_sheet.h"

// After a sector editor of projection p ended with OK: the data are marked changed and the projection's
// modules are told that module 5 changed.
void XWMarkEdited(int p);

// ---- The sector editor
// -------------------------------------------------------------------------------------------------------

class XW_TSectorEditor : public QM_TSheetEditor {
public:
  // Sector Sec of projection p: caption "<sector> - <projection file base name>", the sector's notes.
  XW_TSectorEditor(int p, int Sec);
  ~XW_TSectorEditor() override;

  int Secid = 0;
  std::string SectorName;
  XW_TKESSOSheet XW_KESSOSheet;
  // Captions of the buttons.
  std::string OkText, CancelText, DuplicateText, InterpText, SourceText;

  // The notes window, captioned text 1088, a blank and the sector's name; its lines are kept whatever
  // closed it, and reach the data only with OK.
  void SourceClick();

  GB_TADVGrid* GetPageSheet(int) override { return &XW_KESSOSheet; }

protected:
  bool ValidatePage(int page) override;
  void WriteBack() override;
};

// ---- The launcher
// -----------------------------------------------------------------------------------------------------------

struct XW_TLauncherEntry {
  int Sec = 0;
  std::string Name;
};

class XW_TEditLauncher {
public:
  XW_TEditLauncher();

  int FProj = 0;
  std::string Caption;  // empty until the form is first activated
  std::string EditText, CloseText;
  // The sectors 1..NumSecs that have input variables, in order; one entry each.
  std::vector<XW_TLauncherEntry> Entries;
  int ItemIndex = -1;

  // The form became active: caption text 1467, " - ", the projection's file base name; the list filled
  // afresh; its first entry selected.
  void Activate();
  // The sector of the selected entry; 0 when none is selected.
  int SelectedSector() const;
  // The sector editor of the selected entry has closed; after OK the projection is marked edited.
  void EditorClosed(bool ok) const;
};

// ---- The choice of the sector dictionary
// --------------------------------------------------------------------------------------

class XW_TDctChoice {
public:
  // Items: the standard dictionary (text 1090) and the country variant (text 1091); the item of the
  // dictionary loaded is selected.
  XW_TDctChoice();

  std::string Caption, OkText, CancelText;
  std::vector<std::string> Items;
  int ItemIndex = 0;
  std::string PrevFName;  // the dictionary loaded when the dialog opened

  // OK: loads the shipped dictionary of the item chosen, also when it is the one loaded. One that cannot
  // be read (its message shown) leaves the dictionary loaded before; false then.
  bool Accept() const;
};
