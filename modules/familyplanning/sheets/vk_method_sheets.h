#pragma once
// The grid sheets of the family-planning method data editor: method attributes, effectiveness, method mix,
// source mix, cost per user, fees, proximate determinants, child-survival inputs and the LAM inputs of one
// projection.
//
// Conventions of every family-planning sheet (this file and vk_goal_sheets.h):
// - Year columns: column c (1..FinalIndex) is year index c, titled with the calendar year FirstYear + c - 1.
// - Method rows follow the methods offered, in method order: row k belongs to the k-th offered method.
// - A sheet reads the family-planning data in Setup or SetSSData and writes it only in GetSSData, which its
//   editor calls on OK after the sheet passed Valid. Nothing reaches the data before OK.
// - Buffered sheets show one slice (an age group, a need, a method) of an array they copied whole in Setup.
//   The editor sets the slice wanted (FAge, FNeed, FMethod ...) after the sheet passed Valid and calls
//   SetSSData, which saves the slice shown (Cur...) into the buffer before it shows the new one. GetSSData
//   saves the slice shown and writes the whole buffer back. Cur... = -1: nothing shown yet.
// - Values are stored as 4-byte floats.

#include <string>
#include <vector>

#include "grid/adv_grid.h"
#include "modules/familyplanning/data/vk_data.h"

// Column count := FinalIndex of projection p, each column titled with its calendar year.
void VKSetYearColumns(GB_TADVGrid& sheet, int p);
// The labels of the age tabs under the grids: the seven groups 15-19 .. 45-49.
std::vector<std::string> VKAgeTabs();
// The offered methods of projection p (1..14), in method order.
std::vector<int> VKActiveMethods(int p);

// A sheet that shows one slice of a buffer at a time. Derived sheets say whether a slice is shown, take the
// slice asked for as the one shown, show it, save it and write the whole buffer.
class VK_TBufferedSheet : public GB_TADVGrid {
public:
  // Shows the slice asked for, after saving the one shown into the buffer.
  void SetSSData() override;
  // Saves the slice shown and writes the whole buffer into the data.
  void GetSSData() override;
  // Copies the grid into the buffer at the slice shown.
  virtual void SaveToDataBuffer() = 0;

protected:
  virtual bool SliceShown() const = 0;
  virtual void TakeSlice() = 0;
  virtual void ShowSlice() = 0;
  virtual void StoreBuffer() = 0;
};

// A buffered sheet showing one age group at a time: Fage is asked for, CurAge shown.
class VK_TAgeSliceSheet : public VK_TBufferedSheet {
public:
  int Fage = 0;
  int CurAge = -1;

protected:
  bool SliceShown() const override { return CurAge != -1; }
  void TakeSlice() override { CurAge = Fage; }
};

// Units per couple-year of protection, average age at sterilisation or duration of use of each offered
// method that has one (methods 8, 9, 12 and 13 have none; the sterilisations only with ages as one group).
class VK_TAttributesSheet : public GB_TADVGrid {
public:
  void Setup() override;
  void SetSSData() override;
  void GetSSData() override;
  // False when no offered method has an attribute: the form hides the grid.
  bool GridVisible = true;

private:
  std::vector<int> rowMethod_;  // the method of each row from 1
};

// Use-effectiveness in percent of each offered method, by age group.
class VK_TEffectivenessSheet : public VK_TAgeSliceSheet {
public:
  VK_TAgeMethodYearArray Effectiveness;  // in percent

  void Setup() override;
  void SaveToDataBuffer() override;

protected:
  void ShowSlice() override;
  void StoreBuffer() override;

private:
  std::vector<int> methods_;
};

// Percent of users by method, by age group and need, with a total row.
class VK_TMethMixSheet : public VK_TBufferedSheet {
public:
  int FAge = 0;
  int FNeed = 0;
  int CurAge = -1;
  int CurNeed = -1;
  VK_TMethodMixArray MethodMix;

  void Setup() override;
  void SaveToDataBuffer() override;

protected:
  bool SliceShown() const override { return CurAge != -1; }
  void TakeSlice() override;
  void ShowSlice() override;
  void StoreBuffer() override;

private:
  std::vector<int> methods_;
};

// A method's values by source (rows: the named sources) of one TVKData array [method, source, year].
class VK_TMethodSourceSheet : public VK_TBufferedSheet {
public:
  int FMethod = 1;
  int CurMethod = -1;

  void Setup() override;
  void SaveToDataBuffer() override;

protected:
  // The TVKData array the sheet shows and stores, and its buffer.
  virtual VK_TMethodSourceYearArray& Stored() = 0;
  virtual VK_TMethodSourceYearArray& Buffer() = 0;
  // Digits, limits and any total row of the sheet (after rows and columns are laid out).
  virtual void SetLimits() = 0;
  // What the buffer takes for a source on loading.
  virtual float Loaded(int m, int s, int y) { return Stored()(m, s, y); }
  bool SliceShown() const override { return CurMethod != -1; }
  void TakeSlice() override { CurMethod = FMethod; }
  void ShowSlice() override;
  void StoreBuffer() override;
};

// Percent of a method's users by source, with a total row; source 0 (all sources) is always 100.
class VK_TScrMixSheet : public VK_TMethodSourceSheet {
public:
  VK_TMethodSourceYearArray SourceMix;

protected:
  VK_TMethodSourceYearArray& Stored() override;
  VK_TMethodSourceYearArray& Buffer() override { return SourceMix; }
  void SetLimits() override;
  float Loaded(int m, int s, int y) override;
};

// Cost per user or acceptor by source.
class VK_TCostSheet : public VK_TMethodSourceSheet {
public:
  VK_TMethodSourceYearArray CostPerUA;
  // On: every year but the first is locked and shaded (the costs follow from the regression); off: unlocked.
  void RegressionOn(bool Value);

protected:
  VK_TMethodSourceYearArray& Stored() override;
  VK_TMethodSourceYearArray& Buffer() override { return CostPerUA; }
  void SetLimits() override;
};

// Fees by source.
class VK_TFeeSheet : public VK_TMethodSourceSheet {
public:
  VK_TMethodSourceYearArray Fees;

protected:
  VK_TMethodSourceYearArray& Stored() override;
  VK_TMethodSourceYearArray& Buffer() override { return Fees; }
  void SetLimits() override;
};

// Percent in union, postpartum insusceptibility, the abortion input (TAR, or AbortionPercent with abortion
// option 2) and sterility, by age group.
class VK_TProxDetSheet : public VK_TAgeSliceSheet {
public:
  VK_TAgeYearArray PercentInUnion;
  VK_TAgeYearArray PPI;
  VK_TAgeYearArray TAR;
  VK_TAgeYearArray AbortionPercent;
  VK_TAgeYearArray Sterility;

  void Setup() override;
  void SaveToDataBuffer() override;

protected:
  void ShowSlice() override;
  void StoreBuffer() override;

private:
  // The buffer of row r (1..4).
  VK_TAgeYearArray& Row(int r);
};

// The six child-survival inputs (the first shown in percent).
class Vk_TChildSurvSheet : public GB_TADVGrid {
public:
  void Setup() override;
  void SetSSData() override;
  void GetSSData() override;
};

// The three LAM insusceptibility fractions, shown in percent.
class VK_TLamSheet : public GB_TADVGrid {
public:
  void Setup() override;
  void SetSSData() override;
  void GetSSData() override;
};
