#pragma once
// The ten sheets of the child-survival nutrition editors: relative risks of death by stunting, wasting and
// low birth weight, the effect of breastfeeding on mortality and on diarrhoea, and the impacts of
// interventions on low birth weight, stunting, wasting, diarrhoea incidence and breastfeeding. Each is a
// table of cells bound to one array's elements (CS_TMappedSheet); kind 1 and kind 2 of an element stand in
// two adjacent columns.

#include "modules/childsurvival/editors/core/cs_mapped_sheet.h"

// Causes 8, 9, 11, 12 by level 1..4 for age groups 2..5; kind 2 is entered for level 1 only.
class CS_TRelRisksLevelSheet : public CS_TMappedSheet {
public:
  void Setup() override;

protected:
  using Getter = double (*)(int, int, int, int, int, int);
  using Setter = void (*)(int, int, int, int, int, int, double);
  CS_TRelRisksLevelSheet(int notes, Getter g, Setter s) : CS_TMappedSheet(notes, true), get_(g), set_(s) {}
  Getter get_;
  Setter set_;
};
class CS_TRelRisksStuntingSheet : public CS_TRelRisksLevelSheet {
public:
  CS_TRelRisksStuntingSheet();
};
class CS_TRelRisksWastingSheet : public CS_TRelRisksLevelSheet {
public:
  CS_TRelRisksWastingSheet();
};

class CS_TRelRisksIUGR_LBWSheet : public CS_TMappedSheet {
public:
  CS_TRelRisksIUGR_LBWSheet() : CS_TMappedSheet(25, true) {}
  void Setup() override;
};

class CS_TImpactBFOnMortSheet : public CS_TMappedSheet {
public:
  CS_TImpactBFOnMortSheet() : CS_TMappedSheet(26, true) {}
  void Setup() override;
};

class CS_TRelRisksDiarrheaSheet : public CS_TMappedSheet {
public:
  CS_TRelRisksDiarrheaSheet() : CS_TMappedSheet(24, true) {}
  void Setup() override;
};

// Items 1..3 (the interventions of slots 15, 17 and 14). Kind 2 of item 1 is derived by the calculation:
// shown read-only when not 0, never given a default; kind 2 of item 2 keeps its content on a restore. Save
// writes all six cells, the locked ones included.
class CS_TImpactsOnIUGRSheet : public CS_TMappedSheet {
public:
  CS_TImpactsOnIUGRSheet() : CS_TMappedSheet(21, false) {}
  void Setup() override;

protected:
  void LoadCell(const Cell& cell, int set) override;
  void SaveCell(const Cell& cell) override;
};

// Items 1..11 over the non-heading rows. With the stunting matrix on, every free cell shows 1, is locked
// and nothing is read or written.
class CS_TImpactsOnStuntingSheet : public CS_TMappedSheet {
public:
  CS_TImpactsOnStuntingSheet() : CS_TMappedSheet(20, false) {}
  void Setup() override;
  void SetSSData() override;
  void GetSSData() override;
  // The item of row r; 0 for a heading row.
  int ItemOfRow(int r) const;
};

class CS_TImpactsOnWastingSheet : public CS_TMappedSheet {
public:
  CS_TImpactsOnWastingSheet() : CS_TMappedSheet(44, false) {}
  void Setup() override;
};

class CS_TDiarrIncReductionSheet : public CS_TMappedSheet {
public:
  CS_TDiarrIncReductionSheet() : CS_TMappedSheet(23, false) {}
  void Setup() override;
};

class CS_TImpactBFImprovementSheet : public CS_TMappedSheet {
public:
  CS_TImpactBFImprovementSheet() : CS_TMappedSheet(22, false) {}
  void Setup() override;
};
