#pragma once
// The logic of the health-system core's configuration editor (Edit > Health-system core): the time frame
// of the analysis (first year, final costing year, final health-systems year), the default staff and
// facility types, the lists of regions, staff types and facility types (kept in step with human resources
// and infrastructure when those modules are active), and the scope (whole country or selected regions).
// The Qt form shows these fields and calls these steps; whatever the form decides lives here.

#include <string>
#include <vector>

#include "grid/list_box_model.h"

class TOQEdCnModel {
public:
  enum TListKind { lkFacilities, lkRegions, lkStaff };

  // Opens the editor for projection p: year lists, check boxes, scope and enabling rules.
  explicit TOQEdCnModel(int p);

  int proj = 0;
  std::string Caption;
  std::vector<int> FirstYears, FinalCostingYears, FinalHealthSysYears;
  int FirstYrIndex = 0;  // selected positions in the three lists
  int FinalCostingIndex = 0;
  int FinalHealthSysIndex = 0;
  bool UseDefStaff = true;
  bool UseDefFacil = true;
  int AreaScope = 0;  // 0 whole country, 1 by region
  bool EditMedStaffTypesEnabled = false;
  bool EditFacilTypesEnabled = false;
  bool EditRegDistrInfoEnabled = false;
  bool SelectRegionsEnabled = false;

  // A new first year: both final-year lists start there, keeping their years where they still can.
  void FirstYrChanged(int index);
  void SetUseDefStaff(bool on);
  void SetUseDefFacil(bool on);
  void SetAreaScope(int item);

  // The list dialog's model for one of the three lists (caption, subject label, maximum, entries).
  GB_TListBoxModel MakeListModel(TListKind kind) const;
  // Applies the records of a list dialog that ended with OK, and marks the data changed.
  void ApplyList(TListKind kind, const std::vector<GB_TListItemRecord>& records);
  // After the region list dialog, however it ended.
  void RegionsEdited();

  // The three selected years into the core's indexes.
  void StoreYears();
  // A sub-form closed; OK (true) marks the data changed.
  void SubFormClosed(bool ok);
  // The intervention form stored its sheet: tells the intervention list's dependants when flags changed.
  void InterventionsStored(bool activeFlagsChanged);

  // The closing check (messages 2967, 2390, 3190); true when it passes. A whole-country analysis passes
  // without regions: closing then makes the country its one region (named after the country or the
  // projection, all of the population).
  bool Check();
  // The closing step: check, then apply. True when the form may close: the check passed and the apply
  // step succeeded, or the apply step failed and its cause was shown (the user may leave; what was
  // applied before the failure stays). A close that stores a value different from the one held marks
  // the data changed.
  bool TryClose();

private:
  void Apply();
  void EnableFromScope();
  static void FillYears(std::vector<int>& years, int from, int to);
  static int PositionOf(const std::vector<int>& years, int year);
};
