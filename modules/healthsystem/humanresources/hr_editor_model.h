#pragma once
// The logic of the human-resources editors, without widgets: the hub's button rules and what it does after
// an input form closed with OK, the configuration form's choices and its administrative and management
// staff lists, and the names of the attrition-reducing measures. Everything a form edits is staged in its
// model and reaches the projection's data only when the form closes with OK (and its active page is valid);
// the close box and Cancel leave the data as they were.

#include <string>
#include <vector>

#include "grid/list_box_model.h"
#include "modules/healthsystem/humanresources/hr_data.h"

// The hub's buttons.
struct HR_THubButtons {
  bool Config = true;
  bool StaffSalaries = false, StaffDistrib = false, StaffTargets = false, Attrition = false,
       BottAnalMeas = false;
  bool InservTrain = true, PreservTrain = true, HRManage = true;
  bool PrivateSect = false;
};
HR_THubButtons GetHRHubButtons(int p);
// After an input form closed with OK: the data changed, module 17's dependants are told, the results are
// no longer valid.
void HRAfterEditorOK(int p);
// "text - projection base name".
std::string HRFormCaption(int text, int p);

// The configuration form (THREdPmForm).
class THRConfigModel {
public:
  explicit THRConfigModel(int p);
  int StaffingItem = 0;  // 0 population norms, 1 facility standards
  int InservTrainItem = 0;
  int PreservTrainItem = 0;
  bool InclPrivSect = false;

  // The list of facility administrative (admin true) or management staff entries, as staged.
  GB_TListBoxModel MakeList(bool admin) const;
  // Applies the records of a list closed with OK to the staged entries, in list order.
  void ApplyList(bool admin, const std::vector<GB_TListItemRecord>& records);
  const plat::Array<HR_TStaffEntryRec>& Entries(bool admin) const { return admin ? admin_ : manage_; }
  int Count(bool admin) const { return admin ? numAdmin_ : numManage_; }
  // OK: the choices and the staged entries become the projection's.
  void Commit() const;

private:
  int p_;
  plat::Array<HR_TStaffEntryRec> admin_, manage_;
  int numAdmin_ = 0, numManage_ = 0;
};

// The measure names at OK: the edit's text, or text 2398 + " " + m when it is empty.
std::string HRMeasureName(int m, const std::string& edit);
