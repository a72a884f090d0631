#pragma once
// The AIDS-impact input sheets the editors show: the three yearly TB inputs, the nine yearly costs per
// patient, the two costs per hospital day, the four service-delivery requirements (days per patient) and
// the table of the population groups of the orphans' risk pattern. Each copies one projection's data into
// its grid (SetSSData), checks the typed values against the limits of their cells (the base's Valid: from 0
// to the row's maximum) and writes them back (GetSSData) only when its editor accepts.
//
// Yearly sheets: column c (1..FinalIndex) is year index c, titled with the calendar year FirstYear + c - 1;
// one row per series. Year indexes after FinalIndex are neither shown nor changed.

#include <vector>

#include "grid/adv_grid.h"

// One row of a yearly sheet: its label text, its series, and the digits and maximum of its cells.
struct ZR_TYearRow {
  int LabelText;
  float (*Get)(int p, int year);
  void (*Set)(int p, int year, float value);
  int LDec;
  int RDec;
  double Max;
};

// The yearly layout the four yearly sheets share; a descendant names its rows.
class ZR_TYearSheet : public GB_TADVGrid {
public:
  void Setup() override;
  void SetSSData() override;
  void GetSSData() override;

protected:
  virtual const std::vector<ZR_TYearRow>& Rows() const = 0;
};

// TB incidence without HIV (per 1,000 adults), percent with latent TB, TB incidence with HIV (percent).
class ZR_TAIDSImpactsSheet : public ZR_TYearSheet {
protected:
  const std::vector<ZR_TYearRow>& Rows() const override;
};

// Costs per patient and year: ART drugs of both lines, the additional drugs of TB patients by sex,
// laboratory costs, the treatment of opportunistic infections, prophylaxis and nutrition supplements.
class ZR_TPatientCostSheet : public ZR_TYearSheet {
protected:
  const std::vector<ZR_TYearRow>& Rows() const override;
};

// Costs per in-patient and per out-patient day.
class ZR_TServiceDeliveryCostSheet : public ZR_TYearSheet {
protected:
  const std::vector<ZR_TYearRow>& Rows() const override;
};

// In-patient and out-patient days per patient on ART and per treated opportunistic infection.
class ZR_TServiceDeliveryRequirementsSheet : public ZR_TYearSheet {
protected:
  const std::vector<ZR_TYearRow>& Rows() const override;
};

// The four population groups of the orphans' risk pattern (rows) by two percentages (columns), each 0..100.
class ZR_TOSSOrphansSheet : public GB_TADVGrid {
public:
  void Setup() override;
  void SetSSData() override;
  void GetSSData() override;
};
