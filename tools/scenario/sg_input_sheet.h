#pragma once
// The scenario generator's input sheet: 17 rows of targets in percent, a check box beside each target
// (ticked = applied), the PMTCT remainder and the infant-feeding total computed and locked.

#include "grid/adv_grid.h"

class SG_TInputSheet : public GB_TADVGrid {
public:
  // Rows of the targets (the others hold group titles and the two computed rows).
  static constexpr int PMTCTRow = 2;           // rows 2..5: PMTCT[1..4]
  static constexpr int PMTCTRemainderRow = 6;  // 100 - rows 2..5
  static constexpr int FeedRow = 8;            // rows 8..10: InfantFeed[1..3]
  static constexpr int FeedTotalRow = 11;      // sum of rows 8..10
  static constexpr int AdultARTRow = 13;       // rows 13..14
  static constexpr int ChildTreatRow = 16;     // rows 16..17
  static constexpr int ValueCol = 1;
  static constexpr int ActiveCol = 2;

  // The inherited creation with an empty title and projection index 1.
  void Create(GridData& S, GB_ISheetForm* F) { GB_TADVGrid::Create(S, 1, "", F); }
  void Setup() override;
  void SetSSData() override;
  void GetSSData() override;
  void ReCalcGrid() override;
  void SheetGetAlignment(int ARow, int ACol, GB_TCellAlignment& Align) override;

  double PMTCTRemainder() const { return GBReturnNumberRC(PMTCTRemainderRow, ValueCol); }
  double FeedTotal() const { return GBReturnNumberRC(FeedTotalRow, ValueCol); }
};
