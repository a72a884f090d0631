#pragma once
// What the allocation display does, without its widgets: the expenditure sheet of one projection, the four
// charts (family planning, post-abortion care, safe motherhood, child survival) each plotting the item its
// box chooses, OK and Cancel.
//
// Opening the display already writes goal paths into family planning and proposed budgets into safe
// motherhood. Every series it can write is copied first; Cancel puts every one of them back, recalculates
// family planning and marks safe motherhood not valid, so no results stay for inputs that no longer hold.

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
  // The display of projection p: copies the inputs it may write, then fills the sheet and runs the three
  // expenditure chains from the saved (or defaulted) new expenditures.
  explicit JY_TDisplayModel(int p);
  ~JY_TDisplayModel();
  JY_TDisplayModel(const JY_TDisplayModel&) = delete;
  JY_TDisplayModel& operator=(const JY_TDisplayModel&) = delete;

  int Proj() const { return p_; }
  GridData& Grid() { return grid_; }
  JY_TExpenditureSheet& Sheet() { return sheet_; }

  // The caption: text 1570, " - ", the projection's name.
  std::string Caption() const;
  // The items of a chart's box (texts) and the item chosen (0-based).
  std::vector<std::string> BoxItems(JY_TChart chart) const;
  int BoxIndex(JY_TChart chart) const { return box_[static_cast<size_t>(chart)]; }
  void SetBoxIndex(JY_TChart chart, int index);
  // The chart as it stands now (one line over the projection years).
  ChartData Chart(JY_TChart chart) const;

  // Types a new expenditure into row r (1..3) of column 2, as the planner does.
  void TypeNewExpenditure(int r, double value);

  // OK: false (the display stays) when the sheet is not valid; otherwise stores the new expenditures and
  // the boxes' items.
  bool Ok();
  // Cancel confirmed: every input put back as it was at opening, family planning recalculated, safe
  // motherhood marked not valid.
  void Cancel();
  // The planner typed an expenditure or chose another indicator since the display opened (Cancel asks only
  // then).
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

  float SeriesValue(JY_TChart chart, int t) const;
  void Restore();  // every saved series back into family planning and safe motherhood
};

// The display can open for projection p: false, after telling the user, when its safe-motherhood plan ends
// before it starts (files from before the plan years were checked).
bool JYDisplayCanOpen(int p);
