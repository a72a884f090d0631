#include "tools/uncertainty/ua_input_sheet.h"

#include "framework/language.h"
#include "tools/uncertainty/ua_data.h"

namespace {

// The mean and deviation cells of each row of pairs.
struct PairRow {
  int row;
  float* mean;  // null: the mean cell is locked
  float* sd;
};

std::vector<PairRow> Rows() {
  TUAData& d = UAData(1);
  return {{1, nullptr, &d.TransmissionRateUA},
          {2, &d.HIVTFRUA(4, 1), &d.HIVTFRUA(4, 2)},
          {3, &d.HIVTFRUA(5, 1), &d.HIVTFRUA(5, 2)},
          {4, &d.CotrimPerNumUA[1], &d.CotrimPerNumUA[2]},
          {5, nullptr, &d.HIVSexRatioUA[2]},
          {7, &d.UaAdultFYUA[1], &d.UaAdultFYUA[2]},
          {8, &d.UaAdultSYUA[1], &d.UaAdultSYUA[2]},
          {9, &d.UaChildrenLTOneUA[1], &d.UaChildrenLTOneUA[2]},
          {10, &d.UaChildrenGTOneFYUA[1], &d.UaChildrenGTOneFYUA[2]},
          {11, &d.UaChildrenGTOneSYUA[1], &d.UaChildrenGTOneSYUA[2]}};
}

}  // namespace

void UA_TInput2Sheet::Setup() {
  GB_TADVGrid::Setup();
  SetMaxCol(2);
  SetMaxRow(11);
  SetColText(1, GetStr(1308));
  SetColText(2, GetStr(1309));
  SetRowText(1, GetStr(1310));
  SetRowText(2, GetStr(1311));
  SetRowText(3, GetStr(1891));
  SetRowText(4, GetStr(555));
  SetRowText(5, GetStr(180));
  SetRowText(6, GetStr(516));
  GBMergeCells(6, 0, 1, 3);
  // "Adults in the first year" (text 5375), beside "Adults after the first year": the caption "First year"
  // would read as a heading in the middle of the label.
  SetRowText(7, "   " + GetStr(193) + " " + GetStr(5375));
  SetRowText(8, "   " + GetStr(193) + " " + GetStr(564));
  SetRowText(9, "   " + GetStr(194) + " " + GetStr(565));
  SetRowText(10, "   " + GetStr(194) + " " + GetStr(566) + " " + GetStr(5375));
  SetRowText(11, "   " + GetStr(194) + " " + GetStr(566) + " " + GetStr(564));
  SetMinMaxLRDecValues(0, 1, 1, 2, 1, 0);
  SetMinMaxLRDecValues(0, 5, 1, 2, 2, 0);
  SetMinMaxLRDecValues(0, 5, 1, 2, 3, 0);
  SetMinMaxLRDecValues(0, 100, 3, 2, 4, 0);
  SetMinMaxLRDecValues(0, 100, 3, 2, 5, 0);
  for (int r = 7; r <= 11; ++r) SetMinMaxLRDecValues(0, 2, 1, 2, r, 0);
  LockCellsWithColor(1, 1, 1, 1, true);
  LockCellsWithColor(5, 1, 5, 1, true);
  SetLockedCells(6, 0, 6, 2, true);
}

void UA_TInput2Sheet::SetSSData() {
  for (const PairRow& r : Rows()) {
    // Transmission and the sex ratio are drawn around the projection's own values (each probability, each
    // year's ratio): there is no one mean to set, and the locked cell says whose it is.
    if (r.mean)
      GBSetNumberRC(r.row, 1, *r.mean);
    else
      GBSetTextRC(r.row, 1, GetStr(5114));
    GBSetNumberRC(r.row, 2, *r.sd);
  }
}

void UA_TInput2Sheet::GetSSData() {
  for (const PairRow& r : Rows()) {
    if (r.mean) *r.mean = static_cast<float>(GBReturnNumberRC(r.row, 1));
    *r.sd = static_cast<float>(GBReturnNumberRC(r.row, 2));
  }
}

void UA_TInput2Sheet::ReCalcGrid() {
  GB_TADVGrid::ReCalcGrid();
  SetUAProjectionValid(1, false);
  SetUASortingValid(1, false);
  if (OnChanged) OnChanged();
}
