#pragma once
// The thirteen sheets of the child-survival health-status editor: nutritional and health status, baseline
// mortality, deaths by cause (neonatal, post-neonatal, maternal), the maternal mortality ratio, abortion and
// an economic-status series. Each binds one grid to one or a few arrays of the child-survival data; none
// has shipped defaults. Nothing reaches the data object before GetSSData, which the editor's OK calls.

#include <functional>
#include <string>

#include "grid/adv_grid.h"
#include "modules/childsurvival/engine/cs_data.h"

// Columns 1..n head the calendar years of year indices first..last (none when last < first).
void CSYearColumns(GB_TADVGrid& s, int p, int first, int last);

// A sheet of one row: one cell, the five child age groups, or the years from the coverage base year to the
// final year. Kind and binding are given by the descendant before Create.
class CS_TOneRowSheet : public GB_TADVGrid {
public:
  enum class Cols { One, AgeGroups, Years };
  struct Binding {
    int notes = 0;    // editor number of the source notes
    int rowText = 0;  // label of row 1
    Cols cols = Cols::One;
    double min = 0, max = 100;
    int ldec = 3, rdec = 2;
    // Column i (1..n) ↔ the data: age group i, year index first + i - 1, or 0 for the single cell.
    std::function<double(int p, int i)> get;
    std::function<void(int p, int i, double v)> set;
  };

  void Setup() override;
  void SetSSData() override;
  void GetSSData() override;
  // The data index of column c (age group, year index or 0).
  int IndexOfCol(int c) const;

protected:
  explicit CS_TOneRowSheet(Binding b) : b_(std::move(b)) {}
  Binding b_;
  int first_ = 1, last_ = 0;
};

class CS_TPercWithIUGRSheet : public CS_TOneRowSheet {
public:
  CS_TPercWithIUGRSheet();
};
class CS_TIPTpSheet : public CS_TOneRowSheet {
public:
  CS_TIPTpSheet();
  // Stores the cell; with the projection's IPTp flag off, intervention 15 keeps its base-year coverage in
  // every later year (the editor stores the flag first).
  void GetSSData() override;
};
class CS_TStuntingSheet : public CS_TOneRowSheet {
public:
  CS_TStuntingSheet();
};
class CS_TWastingSheet : public CS_TOneRowSheet {
public:
  CS_TWastingSheet();
};
class CS_TDiarIncSheet : public CS_TOneRowSheet {
public:
  CS_TDiarIncSheet();
};
class CS_TMatMortRatioSheet : public CS_TOneRowSheet {
public:
  CS_TMatMortRatioSheet();
};
class CS_TPercPregEndAbortSheet : public CS_TOneRowSheet {
public:
  CS_TPercPregEndAbortSheet();
};
class CS_TPerCapitaIncSheet : public CS_TOneRowSheet {
public:
  CS_TPerCapitaIncSheet();
  // Stores the series, then the base-year income / 100 as the low-birth-weight impact (2, 2) of both sets.
  void GetSSData() override;
};

// Abortion incidence by year through a buffer that survives the family-planning box: while abortions come
// from family planning the row is empty and locked and the series entered last stays in the buffer.
class CS_TAbortIncRatioSheet : public CS_TOneRowSheet {
public:
  CS_TAbortIncRatioSheet();
  TCSArray<1> AbortIncRatio = CSArray<double>(1, CS_MaxYearIdx);
  // The family-planning box as the editor shows it (stored by the editor's OK, not here).
  bool CalcBirrane = false;

  void Setup() override;
  void SetSSData() override;
  void GetSSData() override;
  virtual void InitDataBuffer();
  void SaveToDataBuffer();
};

class CS_TBaselineMortSheet : public GB_TADVGrid {
public:
  void Setup() override;
  void SetSSData() override;
  // Sets the adjust-deaths-by-cause flag when a rate changed by more than 0.0001, then stores the rates.
  void GetSSData() override;
  // Neonatal <= infant <= under-five, else text 1670.
  bool Valid() override;
  double GetNNMRFromEditor() const { return GBReturnNumberRC(1, 1); }
  double GetU5MRFromEditor() const { return GBReturnNumberRC(1, 3); }
};

// The neonatal (causes 1..7) or post-neonatal (causes 8..16) deaths by cause, shown as percentages of the
// period's deaths and stored as shares of all under-five deaths from the rates on screen in MortRateSheet.
class CS_TDeathsByCauseSheet : public GB_TADVGrid {
public:
  void Create(GridData& S, CS_TBaselineMortSheet& mort, int p, const std::string& T, GB_ISheetForm* F);
  CS_TBaselineMortSheet* MortRateSheet = nullptr;

  void Setup() override;
  // A period whose stored shares sum to 0 shows 0 for every cause.
  void SetSSData() override;
  void GetSSData() override;
  // Total 99.9 to 100.1 inclusive, else text 2311.
  bool Valid() override;

protected:
  CS_TDeathsByCauseSheet(int firstCause, int lastCause, int firstAge, int lastAge)
      : c1_(firstCause), c2_(lastCause), a1_(firstAge), a2_(lastAge) {}
  // The part of the under-five deaths this period holds: NN / U5 or (U5 - NN) / U5.
  virtual double PeriodShare(double nn, double u5) const = 0;

private:
  int c1_, c2_, a1_, a2_;
};
class CS_TDeathsByCauseNNSheet : public CS_TDeathsByCauseSheet {
public:
  CS_TDeathsByCauseNNSheet() : CS_TDeathsByCauseSheet(1, 7, 1, 1) {}

protected:
  double PeriodShare(double nn, double u5) const override { return nn / u5; }
};
class CS_TDeathsByCausePNNSheet : public CS_TDeathsByCauseSheet {
public:
  CS_TDeathsByCausePNNSheet() : CS_TDeathsByCauseSheet(8, 16, 2, 5) {}
  void Setup() override;

protected:
  double PeriodShare(double nn, double u5) const override { return (u5 - nn) / u5; }
};

class CS_TMatDeathsByCauseSheet : public GB_TADVGrid {
public:
  void Setup() override;
  void SetSSData() override;
  void GetSSData() override;
  // Total at least 99.9 and below 100.1, else text 2311.
  bool Valid() override;
  // The row of maternal cause m (1..10).
  static int RowOf(int m) { return m <= 8 ? m + 1 : m + 2; }
};
