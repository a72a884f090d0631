#pragma once
// The child-survival costing inputs: the population in need of each intervention year by year (from the
// coverage base year to the final year) and five unit costs. The rows are the coverage editor's
// interventions under their group headings, each row's id the intervention's slot. No defaults.

#include "grid/adv_grid.h"

class CS_TCostingSheet : public GB_TADVGrid {
public:
  void SetSSData() override;
  void GetSSData() override;
  // The intervention slot of data row r; 0 for a heading.
  int SlotOfRow(int r) const;

protected:
  explicit CS_TCostingSheet(int notes) : notes_(notes) {}
  // The interventions' rows (after the columns are set).
  void InterventionRows();
  virtual double Get(int s, int c) const = 0;
  virtual void Put(int s, int c, double v) const = 0;
  int notes_;
};

class CS_TPopInNeedSheet : public CS_TCostingSheet {
public:
  CS_TPopInNeedSheet() : CS_TCostingSheet(27) {}
  void Setup() override;
  // Year index of column c.
  int YearOfCol(int c) const { return first_ + c - 1; }

protected:
  double Get(int s, int c) const override;
  void Put(int s, int c, double v) const override;

private:
  int first_ = 1;
};

class CS_TUnitCostSheet : public CS_TCostingSheet {
public:
  CS_TUnitCostSheet() : CS_TCostingSheet(28) {}
  void Setup() override;
  // The unit cost (1..5) of column c: column 1 is the fifth, columns 2..5 the first to fourth.
  static int CostOfCol(int c) { return c == 1 ? 5 : c - 1; }

protected:
  double Get(int s, int c) const override;
  void Put(int s, int c, double v) const override;
};
