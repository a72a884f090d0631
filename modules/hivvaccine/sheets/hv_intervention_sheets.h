#pragma once
// The sheets of the vaccine's behavioural effect, the other interventions (male circumcision, ART,
// microbicides, PrEP), the coverage and the impact of the 19 behaviour interventions, and the unit costs of
// the interventions and of the support functions. Labels are indented by pixels here.

#include "modules/hivvaccine/sheets/hv_sheet_base.h"

// Behavioural effect of vaccination (%), -100..100 (single column).
class HV_TBehavEffectsSheet : public HV_TRowSheet {
public:
  bool Valid() override { return GB_TADVGrid::Valid(); }

protected:
  std::vector<HV_TSheetRow> Layout() const override;
  HV_TLimits SheetLimits() const override { return {-100, 100, 3, 2}; }
  HV_TColumns Columns() const override { return {}; }
  double Load(const HV_TSheetRow& row, int y) const override;
  void Store(const HV_TSheetRow& row, int y, double v) override;
};

// One row by year: the percentage of men circumcised, or of adults in need of ART who receive it.
class HV_TMalesCircumSheet : public HV_TRowSheet {
protected:
  std::vector<HV_TSheetRow> Layout() const override;
  HV_TLimits SheetLimits() const override { return {0, 100, 3, 2}; }
  double Load(const HV_TSheetRow& row, int y) const override;
  void Store(const HV_TSheetRow& row, int y, double v) override;
};

class HV_TARTSheet : public HV_TRowSheet {
protected:
  std::vector<HV_TSheetRow> Layout() const override;
  HV_TLimits SheetLimits() const override { return {0, 100, 3, 2}; }
  double Load(const HV_TSheetRow& row, int y) const override;
  void Store(const HV_TSheetRow& row, int y, double v) override;
};

// Percentage of the risk groups using microbicides (men's sexually active groups) or PrEP, by year.
class HV_TMicrobicideSheet : public HV_TRowSheet {
protected:
  std::vector<HV_TSheetRow> Layout() const override;
  HV_TLimits SheetLimits() const override { return {0, 100, 3, 2}; }
  double Load(const HV_TSheetRow& row, int y) const override;
  void Store(const HV_TSheetRow& row, int y, double v) override;
};

class HV_TPrePSheet : public HV_TRowSheet {
protected:
  std::vector<HV_TSheetRow> Layout() const override;
  HV_TLimits SheetLimits() const override { return {0, 100, 3, 2}; }
  double Load(const HV_TSheetRow& row, int y) const override;
  void Store(const HV_TSheetRow& row, int y, double v) override;
};

// Coverage (%) of the 19 interventions by year, from the base year of the coverage changes on (no columns
// when it lies beyond the projection); years before it are neither shown nor written.
class HV_TIntCoverageSheet : public HV_TRowSheet {
protected:
  std::vector<HV_TSheetRow> Layout() const override;
  HV_TLimits SheetLimits() const override { return {0, 100, 3, 2}; }
  HV_TColumns Columns() const override;
  double Load(const HV_TSheetRow& row, int y) const override;
  void Store(const HV_TSheetRow& row, int y, double v) override;
};

// The impact of each intervention (rows 2..20) on the behaviour inputs (% change; years for the age at
// first sex), under two header rows. With one group of men who have sex with men 10 impact columns are
// shown, with four groups all 17; the columns not shown are neither shown nor written.
class HV_TImpactMatrixSheet : public GB_TADVGrid {
public:
  void Setup() override;
  void SetSSData() override;
  void GetSSData() override;
  // The impact column grid column c holds (1..17).
  int ImpactColumnOf(int c) const { return map_.at(static_cast<size_t>(c - 1)); }
  int ImpactColumnCount() const { return static_cast<int>(map_.size()); }

private:
  std::vector<int> map_;
};

// Unit costs by year: interventions 1..8 (general population), 9..14 (most-at-risk populations), 15..19
// (medical services), and the support functions (% of the intervention costs).
class HV_TUnitCostSheet : public HV_TRowSheet {
protected:
  void SetupExtra() override;
  // The top-left cell.
  virtual std::string TopLeft() const = 0;
  HV_TLimits SheetLimits() const override { return {0, 9999999999.0, 10, 0}; }
  double Load(const HV_TSheetRow& row, int y) const override;
  void Store(const HV_TSheetRow& row, int y, double v) override;
  // Rows labelled with the unit-cost labels of interventions first..last.
  std::vector<HV_TSheetRow> InterventionRows(int first, int last) const;
};

class HV_TGeneralPopSheet : public HV_TUnitCostSheet {
protected:
  std::vector<HV_TSheetRow> Layout() const override;
  std::string TopLeft() const override;
};

class HV_TMostAtRiskPopsSheet : public HV_TUnitCostSheet {
protected:
  std::vector<HV_TSheetRow> Layout() const override;
  std::string TopLeft() const override;
};

class HV_TMedicalServicesSheet : public HV_TUnitCostSheet {
protected:
  std::vector<HV_TSheetRow> Layout() const override;
  std::string TopLeft() const override;
};

class HV_TSupportFunctionsSheet : public HV_TUnitCostSheet {
protected:
  std::vector<HV_TSheetRow> Layout() const override;
  std::string TopLeft() const override;
  HV_TLimits SheetLimits() const override { return {0, 100, 3, 1}; }
  double Load(const HV_TSheetRow& row, int y) const override;
  void Store(const HV_TSheetRow& row, int y, double v) override;
};
