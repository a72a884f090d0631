#pragma once
// The logic of the program-costing editor, without widgets. The editor works on the program area chosen
// in the projection's health-system core. Its sub-editors (training, training of trainers, the check
// sheets, the development activities) and the two type lists store into the projection's data as they
// close with OK, but all of it stays provisional: the model keeps the data as they were when the editor
// opened, so that Cancel of the editor puts them back, and only OK of the editor marks the data changed,
// tells the modules of the projection and clears the valid flag.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "grid/list_box_model.h"
#include "modules/healthsystem/programcosting/pc_data.h"
#include "modules/healthsystem/programcosting/pc_sheets.h"

// The caption of a program-costing form of projection p: text `text`, " - ", the name of the projection's
// program area, " - ", the projection's base name.
std::string PCFormCaption(int text, int p);

class TPCEdPCModel {
public:
  // Opens the editor on projection p: takes the core's program area into the costing data.
  explicit TPCEdPCModel(int p);
  TPCEdPCModel(const TPCEdPCModel&) = delete;
  TPCEdPCModel& operator=(const TPCEdPCModel&) = delete;

  int Proj() const { return proj_; }
  int Area() const { return gProgArea_; }
  // The caption of a form of the editor's projection (PCFormCaption).
  std::string Caption(int text) const { return PCFormCaption(text, proj_); }

  // The list of training types (curricula false) or curriculum types: caption, subject label, the
  // current types with their numbers as IDs, at most 50.
  GB_TListBoxModel MakeTypeList(bool curricula) const;
  // Applies the records of a type list closed with OK: new names first, then the deletions from the
  // highest number down (IDs name the types as they were numbered when the list opened), then the added
  // types after the last one.
  void ApplyTypeList(bool curricula, const std::vector<GB_TListItemRecord>& records);

  // OK of the editor: the detail sheet has stored its cells; marks the data changed, notifies, clears
  // the valid flag.
  void Commit();
  // Cancel of the editor: the data as they were when the editor opened.
  void Revert();

private:
  int proj_;
  int gProgArea_;
  std::unique_ptr<TPCData> saved_;
};

// What a double click on the detail grid opens; each answers true when it closed with OK (the sheets of
// an OK have stored their data).
struct PC_TDetailDblClickHooks {
  std::function<bool(bool curricula)> TypeList;
  std::function<bool()> Training;
  std::function<bool()> TrainersTraining;
  std::function<bool()> NeedDevChk;
  std::function<bool()> DevTraining;
  std::function<bool()> NeedDevChkCurric;
  std::function<bool()> PreServCurric;
};

// A double click on cell (row, col) of the detail grid: only the labels (column 0) of rows 7 to 10 act.
// Row 7 opens the training-type list and then the training sheet, row 8 training of trainers, row 9 the
// development check and the development activities, row 10 the curriculum list, its check and the
// curriculum activities; without types the messages 3318 (and 3319 for curricula) are shown. The costs of
// an OK are written into that row's year cells and the subtotals recalculated. True when a row was
// written.
bool PCDetailDblClick(TPCEdPCModel& model, PC_TDetailSheet& sheet, int row, int col,
                      const PC_TDetailDblClickHooks& hooks);
