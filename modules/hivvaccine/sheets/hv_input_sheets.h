#pragma once
// The sheets of the configuration, epidemiology and vaccine editors: the population and service parameters,
// infectiousness and progression, observed HIV prevalence, STI prevalence, the vaccine's parameters, its
// coverage and its cost per vaccination.

#include "modules/hivvaccine/sheets/hv_sheet_base.h"

// Eight population and service parameters (single column, headed "Value"). The Integer rows take at most
// 2,147,483,647.
class HV_TConfigSheet : public HV_TRowSheet {
protected:
  std::vector<HV_TSheetRow> Layout() const override;
  void SetupExtra() override;
  HV_TLimits SheetLimits() const override { return {0, 100, 3, 1}; }
  HV_TColumns Columns() const override { return {}; }
  double Load(const HV_TSheetRow& row, int y) const override;
  void Store(const HV_TSheetRow& row, int y, double v) override;
};

// Infectiousness by stage, transmission multipliers, stage durations, efficacies, initial pulse (single
// column, 20 rows; rows 5 and 18 separate).
class HV_TInfectiousnessSheet : public HV_TRowSheet {
protected:
  std::vector<HV_TSheetRow> Layout() const override;
  HV_TLimits SheetLimits() const override { return {0, 100, 3, 2}; }
  HV_TColumns Columns() const override { return {}; }
  double Load(const HV_TSheetRow& row, int y) const override;
  void Store(const HV_TSheetRow& row, int y, double v) override;
};

// Observed HIV prevalence (%) by sex and risk group, by year (Prevalence rows of the data object).
class HV_TPrevalenceSheet : public HV_TRowSheet {
protected:
  std::vector<HV_TSheetRow> Layout() const override;
  HV_TLimits SheetLimits() const override { return {0, 100, 3, 2}; }
  double Load(const HV_TSheetRow& row, int y) const override;
  void Store(const HV_TSheetRow& row, int y, double v) override;
};

// STI prevalence by sex and risk group, by year, shown in percent of the stored fractions.
class HV_TSTIPrevSheet : public HV_TRowSheet {
protected:
  std::vector<HV_TSheetRow> Layout() const override;
  HV_TLimits SheetLimits() const override { return {0, 100, 3, 2}; }
  double Load(const HV_TSheetRow& row, int y) const override;
  void Store(const HV_TSheetRow& row, int y, double v) override;
};

// The four vaccine parameters (single column).
class HV_TVaccineParSheet : public HV_TRowSheet {
protected:
  std::vector<HV_TSheetRow> Layout() const override;
  HV_TLimits SheetLimits() const override { return {0, 100, 3, 2}; }
  HV_TColumns Columns() const override { return {}; }
  double Load(const HV_TSheetRow& row, int y) const override;
  void Store(const HV_TSheetRow& row, int y, double v) override;
};

// Vaccine coverage (%) by year from 2010, or from the first year when the projection starts later; no
// columns when it ends before 2010. Coverage type 0 is one row for all adults (kept in entries 0 and 11 of
// the vector of 18), any other type a row per sex and risk group.
class HV_TVaccineCovSheet : public HV_TRowSheet {
public:
  static constexpr int FirstCalendarYear = 2010;
  // Projection p's coverage as its stored coverage type shows it.
  void Create(GridData& S, int p, const std::string& T, GB_ISheetForm* F);
  // The same as type Type shows it (the vaccine editor holds the type chosen until OK).
  void Create(GridData& S, int p, int Type, const std::string& T, GB_ISheetForm* F);
  int CovType = 0;

protected:
  std::vector<HV_TSheetRow> Layout() const override;
  HV_TLimits SheetLimits() const override { return {0, 100, 3, 2}; }
  HV_TColumns Columns() const override;
  double Load(const HV_TSheetRow& row, int y) const override;
  void Store(const HV_TSheetRow& row, int y, double v) override;
};

// Cost per new vaccination by year.
class HV_TCostSheet : public HV_TRowSheet {
protected:
  std::vector<HV_TSheetRow> Layout() const override;
  HV_TLimits SheetLimits() const override { return {0, 100, 3, 2}; }
  double Load(const HV_TSheetRow& row, int y) const override;
  void Store(const HV_TSheetRow& row, int y, double v) override;
};
