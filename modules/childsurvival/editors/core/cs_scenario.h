#pragma once
// The child-survival scenario generator without its widgets (Tools menu, while no projection is open): one
// coverage scenario applied to many projections. The planner lists projection files with child survival,
// ticks the interventions whose coverage the scenario changes with a target coverage each, and gives a
// target year, an intervention year, a scenario name and an output folder. Process then opens each
// projection in turn, moves the ticked coverages in a straight line from the intervention year to their
// targets in the target year (and, when asked, holds the unticked ones flat over those years), calculates
// the lives saved and saves the whole projection as "<scenario>-<file>" in the output folder; the listed
// files themselves are never written. The scenario can be kept in a small tagged text file (".SGZuRN").
//
// The generator keeps an intervention list of its own for its whole life (projections opened and closed by
// Process come and go in the projection slots).

#include <optional>
#include <string>
#include <vector>

#include "grid/adv_grid.h"
#include "grid/sheet_form.h"
#include "modules/healthsystem/interventionlist/iv_data.h"
#include "platform/core/array.h"

// True when the projection file names the child-survival module. A file that cannot be read, or is no
// projection file, is reported (text 1364) and answers false.
bool PrjFileHasCS(const std::string& FileName);

// The scenario of the generator's table: a tick box and a target coverage per intervention of the
// generator's list; interventions without coverage of their own, or that cannot be ticked, are locked.
class CS_TSGZuRNSheet : public GB_TADVGrid {
public:
  void Create(GridData& sheet, const TIVData& list, GB_ISheetForm* form);

  plat::Array<uint8_t> SGIntBool{1, IV_NumInterventions, 0};    // ticked
  plat::Array<double> SGTYCoverage{1, IV_NumInterventions, 0};  // target coverage, percent

  void SheetGetCellColor(int ARow, int ACol, unsigned AState, GB_TCellLook& Look) override;
  void SheetGetAlignment(int ARow, int ACol, GB_TCellAlignment& Align) override;
  void Setup() override;
  void SetSSData() override;
  void GetSSData() override;

private:
  const TIVData* list_ = nullptr;
};

// What a scenario file holds.
struct CS_TScenarioFileData {
  std::vector<std::string> Projections;
  std::string Name;
  plat::Array<uint8_t> Ticked{1, IV_NumInterventions, 0};
  plat::Array<double> Target{1, IV_NumInterventions, 0};
  std::string TargetYear;
  std::string IntervYear;
  bool FlatLine = false;
};

// Writes a scenario file; interventions are named by their master ids in `list`. Errors raise.
void WriteCSScenarioFile(const std::string& FileName, const TIVData& List, const CS_TScenarioFileData& Data);
// Reads a scenario file over Data: ids that `list` does not hold are passed over, and an older file without
// the flat-line section leaves Data.FlatLine. A file that cannot be read raises (Data is then partly read:
// read into a copy).
void ReadCSScenarioFile(const std::string& FileName, const TIVData& List, CS_TScenarioFileData& Data);

class CS_TScenarioGenerator : public GB_ISheetForm {
public:
  // Reads the generator's intervention list from the shipped tables (errors pass on) and makes its table.
  CS_TScenarioGenerator();
  ~CS_TScenarioGenerator() override;
  CS_TScenarioGenerator(const CS_TScenarioGenerator&) = delete;
  CS_TScenarioGenerator& operator=(const CS_TScenarioGenerator&) = delete;

  TIVData List{"List.iv"};
  GridData Grid;
  CS_TSGZuRNSheet Sheet;

  std::vector<std::string> Files;  // the projection files listed
  std::string ScenarioName;
  std::string TargetYearText;
  std::string IntervYearText;
  std::string Folder;  // the output folder, chosen with its browse button
  bool FlatLineUncheckedInts = false;
  std::string SGZuRNFileName;  // the scenario file last opened

  std::string Caption;
  // Process is offered with at least one file, a scenario name and a folder.
  bool ProcessEnabled() const;

  // Adds projection files chosen in the open dialog; one without child survival is refused with a message.
  void AddPrjBtnClick();
  // Takes the listed files at these positions out.
  void RemoveFiles(const std::vector<int>& items);
  // Open: a scenario file chosen and read; one that cannot be read leaves everything as it was (message).
  bool OpenScenarioFile();
  bool ReadScenarioFile(const std::string& FileName);
  // Save: the table, then the file chosen in the save dialog.
  bool SaveScenarioFile();
  void WriteScenarioFile(const std::string& FileName);
  // Processes every listed file; answers how many projections were written. Years that are not whole
  // numbers, or a scenario name that cannot be part of a file name, stop it before any file is opened.
  int Process();

  std::string SheetFormCaption() const override { return Caption; }

private:
  CS_TScenarioFileData FormData() const;
  // Saves open projection p as PJN (a file in the output folder) with each module's file beside it under
  // the same base name.
  bool SaveScenarioProjection(int p, const std::string& PJN);
};
