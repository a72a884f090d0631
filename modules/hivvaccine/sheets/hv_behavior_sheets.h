#pragma once
// The sheets of the behaviour editor: the distribution of each sex over the risk groups (with its totals),
// force of infection and needle sharing, condom use, partners, sex acts, age at first sex, increased
// recruitment and the percentage married.

#include "modules/hivvaccine/sheets/hv_sheet_base.h"

// Percentage of each sex's adults in each risk group (Behavior[k, 1]); a total row under each sex, which
// must come to 100 (within 0.01) for the sheet to be valid.
class HV_TBehaviorSheet : public HV_TRowSheet {
public:
  // The sums of the group rows, written into the total rows.
  void ReCalcGrid() override;
  // The cell limits first; then both totals, with one message (2893 men, 2894 women, 2895 both).
  bool Valid() override;
  // The rows of the men's and the women's totals.
  int MaleTotalRow() const;
  int FemaleTotalRow() const;

protected:
  std::vector<HV_TSheetRow> Layout() const override;
  HV_TLimits SheetLimits() const override { return {0, 100, 3, 2}; }
  HV_TColumns Columns() const override { return {}; }
  double Load(const HV_TSheetRow& row, int y) const override;
  void Store(const HV_TSheetRow& row, int y, double v) override;
  void SetupExtra() override;

private:
  int TotalRowOf(int which) const;
};

// Force of infection of each sex among injecting drug users, and the percentage who share, by year.
class HV_TForceInfecSheet : public HV_TRowSheet {
protected:
  std::vector<HV_TSheetRow> Layout() const override;
  HV_TLimits SheetLimits() const override { return {0, 1, 3, 2}; }
  double Load(const HV_TSheetRow& row, int y) const override;
  void Store(const HV_TSheetRow& row, int y, double v) override;
};

// Condom use (%) of the men's groups by year, shown in percent of the stored fractions.
class HV_TCondomUseSheet : public HV_TRowSheet {
protected:
  std::vector<HV_TSheetRow> Layout() const override;
  HV_TLimits SheetLimits() const override { return {0, 100, 3, 2}; }
  double Load(const HV_TSheetRow& row, int y) const override;
  void Store(const HV_TSheetRow& row, int y, double v) override;
};

// Partners per year and sex acts per partner share their layout: the sexually active groups of each sex,
// by year, with two decimals, at most 1000.
class HV_TPartnerLayoutSheet : public HV_TRowSheet {
protected:
  std::vector<HV_TSheetRow> Layout() const override;
  HV_TLimits SheetLimits() const override { return {0, 1000, 4, 2}; }
};

class HV_TNumPartSheet : public HV_TPartnerLayoutSheet {
protected:
  double Load(const HV_TSheetRow& row, int y) const override;
  void Store(const HV_TSheetRow& row, int y, double v) override;
};

class HV_TSexActsSheet : public HV_TPartnerLayoutSheet {
protected:
  double Load(const HV_TSheetRow& row, int y) const override;
  void Store(const HV_TSheetRow& row, int y, double v) override;
};

// Age at first sex of each sex by year (15..100).
class HV_TAgeFirstSexSheet : public HV_TRowSheet {
protected:
  std::vector<HV_TSheetRow> Layout() const override;
  HV_TLimits SheetLimits() const override { return {15, 100, 3, 2}; }
  double Load(const HV_TSheetRow& row, int y) const override;
  void Store(const HV_TSheetRow& row, int y, double v) override;
};

// Percentage of the deaths of groups 3, 4 and 5 of each sex replaced by new recruits (single column, two
// decimals, 0..100).
class HV_TIncRecruitmentSheet : public HV_TRowSheet {
protected:
  std::vector<HV_TSheetRow> Layout() const override;
  HV_TLimits SheetLimits() const override { return {0, 100, 3, 2}; }
  HV_TColumns Columns() const override { return {}; }
  double Load(const HV_TSheetRow& row, int y) const override;
  void Store(const HV_TSheetRow& row, int y, double v) override;
};

// Percentage married of the sexually active groups (single column; the men's heading in the header row).
class HV_TPercMarriedSheet : public HV_TRowSheet {
protected:
  std::vector<HV_TSheetRow> Layout() const override;
  HV_TLimits SheetLimits() const override { return {0, 100, 3, 2}; }
  HV_TColumns Columns() const override { return {}; }
  double Load(const HV_TSheetRow& row, int y) const override;
  void Store(const HV_TSheetRow& row, int y, double v) override;
  void SetupExtra() override;
};
