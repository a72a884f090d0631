#pragma once
// What the allocation display does, without its widgets: the expenditure sheet of one projection, the four
// charts (family planning, post-abortion care, safe motherhood, child survival) each plotting the item its
// box chooses, OK and Cancel.
//
// Opening the display changes nothing: its charts show the projection as it stands. A new expenditure the
// planner types writes the goal paths into family planning or the proposed budgets into safe motherhood and
// recalculates them. Every series it can write is copied at opening; Cancel puts every one of them back,
// recalculates family planning and marks safe motherhood not valid, so no results stay for inputs that no
// longer hold. OK without a change stores nothing.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "grid/chart_data.h"
#include "grid/grid_data.h"
#include "modules/safemotherhood/allocation/jy_expenditure_sheet.h"

enum class JY_TChart { FamilyPlanning = 0, PAC = 1, SafeMotherhood = 2, ChildSurvival = 3 };

class JY_TDisplayModel {
public:
  // The display of projection p: copies the inputs it may write, fills the sheet (the saved new
  // expenditures, the current ones where none is saved) and works out the safe-motherhood chart.
  explicit JY_TDisplayModel(int p);
  ~JY_TDisplayModel();
  JY_TDisplayModel(const JY_TDisplayModel&) = delete;
  JY_TDisplayModel& operator=(const JY_TDisplayModel&) = delete;

  int Proj() const { return p_; }
  GridData& Grid() { return grid_; }
  JY_TExpenditureSheet& Sheet() { return sheet_; }

  // The caption: text 1570, " - ", the projection's name.
  std::string Caption() const;
  // Above the sheet: the inputs the allocation lacks and where they are entered (JYMissingInputsNote), said
  // once when the display opens; empty when none is missing.
  const std::string& Note() const { return note_; }
  // The items of a chart's box (texts) and the item chosen (0-based).
  std::vector<std::string> BoxItems(JY_TChart chart) const;
  int BoxIndex(JY_TChart chart) const { return box_[static_cast<size_t>(chart)]; }
  void SetBoxIndex(JY_TChart chart, int index);
  // The chart as it stands now (one line over the projection years).
  ChartData Chart(JY_TChart chart) const;

  // Types a new expenditure into row r (1..3) of column 2, as the planner does.
  void TypeNewExpenditure(int r, double value);

  // OK: false (the display stays) when the sheet is not valid; otherwise, when the planner changed something
  // (Changed), stores the new expenditures and the boxes' items.
  bool Ok();
  // The last OK stored something: the allocation data are then marked changed.
  bool Stored() const { return stored_; }
  // Cancel confirmed: when a typed expenditure wrote into the other modules, every input put back as it was
  // at opening, family planning recalculated, safe motherhood marked not valid; otherwise nothing.
  void Cancel();
  // The planner typed an expenditure (one that wrote goals, or changed a cell) or chose another indicator
  // since the display opened (Cancel asks only then).
  bool Changed() const;

private:
  struct TSaved;
  int p_;
  GridData grid_;
  JY_TExpenditureSheet sheet_;
  std::array<int, 4> box_{};
  std::unique_ptr<TSaved> saved_;
  std::string openedCells_;
  std::array<int, 4> openedBox_{};
  std::string note_;
  bool stored_ = false;

  float SeriesValue(JY_TChart chart, int t) const;
  void Restore();  // every saved series back into family planning and safe motherhood
};

// The display can open for projection p: false, after telling the user, when its safe-motherhood plan ends
// before it starts (files from before the plan years were checked).
bool JYDisplayCanOpen(int p);
