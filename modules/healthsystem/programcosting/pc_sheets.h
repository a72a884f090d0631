#pragma once
// The grid sheets of the program-costing editor, each over one program area of one projection: the
// detail costing (50 cost lines in nine cost categories by costing year), the training types with their
// unit costs and staff to be trained, the training of trainers, the two check sheets that mark the
// training and curriculum types needing development (and in which year), and the twelve development
// activity sheets (six activities for training materials, six for curricula), which one class serves from
// a table of their columns.
//
// Costing years: year indexes t = f + 1 .. l, f the first year of analysis and l the final costing year of
// the projection's health-system core; a year column is titled with the calendar year of t.

#include <string>

#include "grid/adv_grid.h"

// The labels of the detail grid's rows 1..50 (also the display table's).
std::string PCDetailRowLabel(int gridRow);

// Room left after the longest label of a sheet's or the display's label column, so that a label does not
// run to the cell's edge.
constexpr int PC_LabelRoom = 8;

// Base of the program-costing sheets: the sheet's program area and the health-system years.
class PC_TSheet : public GB_TADVGrid {
public:
  // Binds the sheet to the grid for projection p and program area a and runs the base creation.
  void Create(GridData& S, int p, int a, const std::string& T, GB_ISheetForm* F);
  void SheetGetAlignment(int ARow, int ACol, GB_TCellAlignment& Align) override;
  // The second header row (calendar years) is text, not a number.
  void SheetGetFloatFormat(int ACol, int ARow, bool& IsFloat, std::string& FloatFormat) override;
  // The base's widths, and PC_LabelRoom after the labels.
  void AdjustColWidthsByDataFormat() override;

  int currProgArea = 1;
  int p = 1;

protected:
  int FirstIdx() const;  // f
  int LastIdx() const;   // l
  int NumYears() const { return LastIdx() - FirstIdx(); }
  int CalYear(int t) const;  // the calendar year of year index t
  // Every cell: 10 digits, no decimals, 0 .. 9,999,999,999.
  void SetLimitsL();
};

class PC_TDetailSheet : public PC_TSheet {
public:
  void Setup() override;
  void SetSSData() override;
  void GetSSData() override;
  void ReCalcGrid() override;
};

// A sheet of the training types whose column 1 chooses a staff type of the health-system core.
// The choice is kept in training parameter k of the type (PC_TrainedStaffParam, PC_TrainersStaffParam) as
// the core's id of the staff type; a type without a choice, or whose staff type the core no longer has,
// shows the core's last staff type.
class PC_TStaffTypeSheet : public PC_TSheet {
public:
  void SheetGetEditorType(int ACol, int ARow, GB_TEditorType& AEditor) override;
  // The staff-type column as wide as the longest name with the list's drop-down button beside it.
  void AdjustColWidthsByDataFormat() override;

protected:
  // Column 1 of `row` shows the staff type kept for training type i; GetStaffType keeps what it shows.
  void SetStaffType(int row, int i, int k);
  void GetStaffType(int row, int i, int k);
};

// Training types 1..n: cost per trainee, four inputs, their difference, the sum of the staff to be
// trained, and the staff to be trained by year.
class PC_TTrainingSheet : public PC_TStaffTypeSheet {
public:
  void Setup() override;
  void SetSSData() override;
  void GetSSData() override;
  void ReCalcGrid() override;
  // The training cost of year index t from the stored data: the sum over the types of the cost per
  // trainee times the staff to be trained in t.
  float CalcTrainingDetail(int t) const;
};

// Training of trainers: five parameters per training type.
class PC_TToTSheet : public PC_TStaffTypeSheet {
public:
  void Setup() override;
  void SetSSData() override;
  void GetSSData() override;
  // The cost of training the trainers in year index t from the stored data. A type whose trainees per
  // course or trainees per trainer is 0 has no trainers to train: it adds nothing.
  float CalcTrainingDetail(int t) const;
};

// The check sheets: per type a check box (development needed) and the year of development.
class PC_TNeedDevChkSheetBase : public PC_TSheet {
public:
  void Setup() override;
  void SetSSData() override;
  void GetSSData() override;
  void SheetGetAlignment(int ARow, int ACol, GB_TCellAlignment& Align) override;
  void SheetGetEditorType(int ACol, int ARow, GB_TEditorType& AEditor) override;
  // The year of development shows as a year.
  void SheetGetFloatFormat(int ACol, int ARow, bool& IsFloat, std::string& FloatFormat) override;

protected:
  virtual bool Curricula() const = 0;
  int Count() const;
  float Param(int i, int k) const;
  void SetParam(int i, int k, float v) const;
};
class PC_TNeedDevChkSheet : public PC_TNeedDevChkSheetBase {
protected:
  bool Curricula() const override { return false; }
};
class PC_TNeedDevChkCurricSheet : public PC_TNeedDevChkSheetBase {
protected:
  bool Curricula() const override { return true; }
};

// The six development activities.
enum class PC_TActivity { Development, Review, Presentation, PreTest, FinalPresentation, Other };
constexpr int PC_NumActivities = 6;

// One development activity of the marked training types (Curricula false) or curriculum types (true):
// its input columns stored one to one into parameters, and its computed columns (a product, or a
// product plus a column) stored beside them.
class PC_TActivitySheet : public PC_TSheet {
public:
  PC_TActivitySheet(PC_TActivity Activity, bool Curricula) : activity_(Activity), curricula_(Curricula) {}
  void Setup() override;
  void SetSSData() override;
  void GetSSData() override;
  void ReCalcGrid() override;
  void SheetGetAlignment(int ARow, int ACol, GB_TCellAlignment& Align) override;
  // First data row (after one or two header rows) and the type on a data row.
  int FirstDataRow() const;
  int TypeOfRow(int row) const;

private:
  int Count() const;
  bool Marked(int i) const;
  float Param(int i, int k) const;
  void SetParam(int i, int k, float v) const;
  PC_TActivity activity_;
  bool curricula_;
};

// The training cost of year index t of area a: the sum over the training types of the cost per trainee
// times the staff to be trained in t.
float PCTrainingCost(int p, int a, int t);
// The cost of training the trainers in year index t. A type whose trainees per course or trainees per
// trainer is 0 has no trainers to train: it adds nothing (rather than an infinite cost).
float PCToTCost(int p, int a, int t);
// The development cost of year index t of area a: the summed activity costs of every marked training
// (curriculum) type whose development year is the calendar year of t.
float PCDevTrainingCost(int p, int a, int t);
float PCPreServCurricCost(int p, int a, int t);
