#pragma once
// The PMTCT input sheets: MT_TStdInputSheet shows a run of the 53 input variables as rows over the years of
// the PMTCT data as columns (every editor page with inputs by year is one), MT_TTResultsSheet the
// transmission probabilities of the eight treatment options for one delivery mode at a time.
//
// Column j of an input sheet is year index offset + j of the shared projection years, where the offset is
// the PMTCT data's first year less the shared first year (the PMTCT data may start later and end earlier).
// A variable held once rather than by year (34..45) is edited in the first column only; its other year
// columns are locked.

#include <string>

#include "grid/adv_grid.h"
#include "modules/aidsimpact/pmtct/data/mt_data.h"

class MT_TStdInputSheet : public GB_TADVGrid {
public:
  // Input variables StartId..EndId of projection p (1..53); runs Setup and SetSSData.
  void Create(GridData& S, int p, int StartId, int EndId, const std::string& T, GB_ISheetForm* F);

  int StartId = 0;
  int EndId = 0;

  // The PMTCT data's first year less the shared first year.
  int YearOffset() const;
  // The number of year columns: the PMTCT data's final year less its first year, plus one.
  int YearCount() const;

  void Setup() override;
  void SetSSData() override;
  void GetSSData() override;
};

class MT_TTResultsSheet : public GB_TADVGrid {
public:
  // The transmission probabilities of projection p, vaginal delivery shown first.
  void Create(GridData& S, int p, const std::string& T, GB_ISheetForm* F);

  int CurDelivery = -1;     // the delivery mode the grid shows; -1 before the first fill
  int Delivery = 1;         // the mode to show at the next fill: 1 vaginal, 2 caesarean
  MT_TTransProb TransProb;  // the working copy of both modes

  void Setup() override;
  // Keeps what the grid shows of the mode being left in the working copy, then shows mode Delivery.
  void SetSSData() override;
  // Keeps the grid's values, then stores both modes into the projection.
  void GetSSData() override;
  void SavetoDataBuffer();
};
