/*
 * Feeds two grid sheets of the curve fit: the yearly incidence row of the projection, and the two
 * percentages of the survey range. Setup lays out a sheet, SetSSData writes stored values into its
 * cells and GetSSData reads the edited cells back. The incidence sheet keeps its values in its own
 * Data member, while the survey sheet reads and writes uncertainty slot 1 directly, so that slot
 * must exist first.
 */
#include "tools/uncertainty/ua_curvefit_sheets.h"

#include "framework/language.h"
#include "modules/demography/engine/qm_accessors.h"
#include "platform/core/numeric.h"
#include "tools/uncertainty/ua_data.h"

void UA_TIncidenceSheet::Setup() {
  GB_TADVGrid::Setup();
  SetMaxRow(1);
  SetMaxCol(UAIncidenceColumns);
  SetRowText(1, GetStr(228) + " (%)");
  for (int c = 1; c <= UAIncidenceColumns; ++c) {
    SetColText(c, std::to_string(UAIncidenceFirstYear - 1 + c));
    SetMinMaxLRDecValues(0, 100, 3, 2, 1, c);
  }
  // Columns for years outside the projection keep the defaults of the fresh UAIncidenceData. The
  // input's year index is 1-based, so the projection's first year reads index 1.
  const int first = GetQMFirstYear(Proj), last = GetQMFinalYear(Proj);
  Data = UAIncidenceData{};
  for (int c = 1; c <= UAIncidenceColumns; ++c) {
    const int year = UAIncidenceFirstYear - 1 + c;
    if (year >= first && year <= last)
      Data.HIVIncidenceWB[static_cast<size_t>(c)] = GetQMIncidenceInput(Proj, year - first + 1);
  }
}

void UA_TIncidenceSheet::SetSSData() {
  for (int c = 1; c <= UAIncidenceColumns; ++c)
    GBSetNumberRC(1, c, Data.HIVIncidenceWB[static_cast<size_t>(c)]);
  GBSetActiveCell(1, UAIncidenceColumns);
}

// A blank cell and a typed 0 both store 0, and only the GivenDataPoints bit tells them apart. With
// a largest entry of 5, awb becomes 2 * 5 / 100 = 0.1.
void UA_TIncidenceSheet::GetSSData() {
  Data.GivenDataPoints.reset();
  double largest = 0;
  for (int c = 1; c <= UAIncidenceColumns; ++c) {
    std::string text;
    GBGetTextRC(1, c, text);
    const bool given = text.find_first_not_of(' ') != std::string::npos;
    if (given) Data.GivenDataPoints.set(static_cast<size_t>(c));
    const double v = given ? GBReturnNumberRC(1, c) : 0.0;
    Data.HIVIncidenceWB[static_cast<size_t>(c)] = v;
    if (given && v > largest) largest = v;
  }
  awb = 2 * largest / 100;
}

void UA_TIncidenceSheet::FourDecimalTogglePrev(bool setToFour) {
  for (int c = 1; c <= UAIncidenceColumns; ++c) SetMinMaxLRDecValues(0, 100, 3, setToFour ? 4 : 2, 1, c);
  AdjustColWidthsByDataFormat();
}

void UA_TIncidenceSheet::ReCalcGrid() {
  GB_TADVGrid::ReCalcGrid();
  if (OnChanged) OnChanged();
}

void UA_TNationalSurveySheet::Setup() {
  GB_TADVGrid::Setup();
  SetMaxRow(1);
  SetMaxCol(2);
  SetRowText(1, GetStr(1846));
  SetColText(1, GetStr(1847));
  SetColText(2, GetStr(1848));
  SetMinMaxLRDecValues(-100, 0, 3, 0, 1, 1);
  SetMinMaxLRDecValues(0, 300, 3, 0, 1, 2);
}

void UA_TNationalSurveySheet::SetSSData() {
  const TUAData& d = UAData(1);
  GBSetNumberRC(1, 1, d.NationalSurveyLim[1]);
  GBSetNumberRC(1, 2, d.NationalSurveyLim[2]);
}

void UA_TNationalSurveySheet::GetSSData() {
  TUAData& d = UAData(1);
  d.NationalSurveyLim[1] = static_cast<int>(plat::Round(GBReturnNumberRC(1, 1)));
  d.NationalSurveyLim[2] = static_cast<int>(plat::Round(GBReturnNumberRC(1, 2)));
}
