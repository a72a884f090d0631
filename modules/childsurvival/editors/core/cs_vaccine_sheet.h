#pragma once
// CS_TVaccineEffSheet: the effects of one vaccine (or of bednets) on deaths from one cause, by age group
// (rows 1..5) and effect column (1..10). The sheet number is also its source-notes editor number and gives
// the vaccine: 36..41 are vaccines 1..6; 47 is the pneumococcal vaccine (4) and 48 the Hib vaccine (3)
// against meningitis.

#include <string>

#include "modules/childsurvival/editors/core/cs_mapped_sheet.h"

class CS_TVaccineEffSheet : public CS_TMappedSheet {
public:
  CS_TVaccineEffSheet(int sheetType, std::string nameOfSection, int d);
  void Setup() override;

  static int VaccineOfSheet(int sheetType);

  int sheetID;
  int vaccID;
  int disease;
  std::string sectionName;
};
