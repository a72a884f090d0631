#pragma once
// The efficacy sheets of the child-survival effectiveness editors: for one cause of death at a time, the
// interventions of the list grouped as there, with a pair of values per age group: the efficacy proper
// (kind 1, at most 0.999) and a second value (kind 2). The sheet keeps a working copy of every cause it
// edits, so that the user can move between causes without losing edits; OK writes them all to set 2.
//
// Maternal: maternal causes 1..10, one pair. Neonatal: causes 1..7, age group 1. Post-neonatal: causes
// 8..16 (tabs 8..13 and 15), age groups 2..5 shown, 0..5 held and saved.

#include <string>
#include <vector>

#include "modules/childsurvival/editors/core/cs_default_sheet.h"
#include "modules/childsurvival/engine/cs_data.h"

class CS_TEfficacySheet : public CS_TDefaultValuesSheet {
public:
  struct Family {
    int member;                  // element of the intervention's list set that lists it here
    int notes;                   // source-notes editor number
    int caption;                 // the form's caption text
    int firstCause, lastCause;   // causes held and saved
    std::vector<int> heldAges;   // age groups held and saved
    std::vector<int> pairAges;   // age group of each column pair
    std::vector<int> tabCauses;  // the cause of each tab
    bool maternal;
  };
  static const Family& MaternalFamily();
  static const Family& NeonatalFamily();
  static const Family& PostNeonatalFamily();

  int CauseOfDeath = 1;
  bool ShowAllItems = false;
  // Working values: kind 1..2, slot 1..75, cause 1..16, age group 0..5 (the maternal sheet uses age 0).
  TCSArray<4> Buffer = CSArray<double>(1, 2, 1, CS_NumInterventions, 1, CS_NumCauses, 0, 5);

  const Family& Fam() const { return fam_; }
  void Setup() override;
  void SetSSData() override;
  void GetSSData() override;
  // Labels of interventions that are members of a sum are drawn in regular type.
  void SheetGetCellColor(int ARow, int ACol, unsigned AState, GB_TCellLook& Look) override;

  void SetDataToBuffer();
  void SetupGrid();
  void SaveToDataBuffer();
  bool HasEfficacyForCause(int slot) const;
  bool GroupHasEfficacyForCause(int group) const;
  // Some intervention is listed for the cause shown.
  bool HasRows() const;
  // The row of slot s; 0 when not listed.
  int RowOf(int s) const;

  // What the form's tabs, box and buttons do.
  void ChangeCause(int tab);
  void SetShowAll(bool on);
  void RestoreDefaults();

protected:
  explicit CS_TEfficacySheet(const Family& f) : fam_(f) { CauseOfDeath = f.firstCause; }

private:
  double Stored(int set, int kind, int s, int c, int a) const;
  const Family& fam_;
  CS_ByteSet excluded_;
};

class CS_TMatEfficacySheet : public CS_TEfficacySheet {
public:
  CS_TMatEfficacySheet() : CS_TEfficacySheet(MaternalFamily()) {}
};
class CS_TNNEfficacySheet : public CS_TEfficacySheet {
public:
  CS_TNNEfficacySheet() : CS_TEfficacySheet(NeonatalFamily()) {}
};
class CS_TPNNEfficacySheet : public CS_TEfficacySheet {
public:
  CS_TPNNEfficacySheet() : CS_TEfficacySheet(PostNeonatalFamily()) {}
};
