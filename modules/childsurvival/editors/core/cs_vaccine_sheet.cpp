/*
 * Builds a grid whose cells are tied one by one to the vaccine-effect accessors: the constructor
 * turns the sheet number into a vaccine, and Setup then maps the cells for that vaccine and
 * disease.
 */
#include "modules/childsurvival/editors/core/cs_vaccine_sheet.h"

#include <stdexcept>

#include "modules/childsurvival/engine/cs_accessors.h"
#include "modules/childsurvival/engine/cs_labels.h"

int CS_TVaccineEffSheet::VaccineOfSheet(int sheetType) {
  switch (sheetType) {
    case 36:
    case 37:
    case 38:
    case 39:
    case 40:
    case 41:
      return sheetType - 35;
    case 47:
      return 4;
    case 48:
      return 3;
    default:
      // The constructor calls this while initialising vaccID, so an unlisted number such as 42
      // raises before a sheet exists.
      throw std::invalid_argument("no vaccine for sheet " + std::to_string(sheetType));
  }
}

CS_TVaccineEffSheet::CS_TVaccineEffSheet(int sheetType, std::string nameOfSection, int d)
    : CS_TMappedSheet(sheetType, false),
      sheetID(sheetType),
      vaccID(VaccineOfSheet(sheetType)),
      disease(d),
      sectionName(std::move(nameOfSection)) {}

void CS_TVaccineEffSheet::Setup() {
  CS_TMappedSheet::Setup();
  SetMaxCol(10);
  SetMaxRow(5);
  SetTopLeftText(sectionName);
  for (int c = 1; c <= 10; ++c) SetColText(c, GetCSVaccEffColumnName(c));
  for (int r = 1; r <= 5; ++r) {
    SetRowText(r, GetCSAgeGroupName(r), 0, 0);
    // The accessors' indices run column first, then age group: row 2, column 7 is passed as 7, 2.
    for (int c = 1; c <= 10; ++c) Map(r, c, GetCSVaccineEff, SetCSVaccineEff, vaccID, disease, c, r);
  }
  SetMinMaxLRDecValues(0, 1, 1, 2, 0, 0);
}
