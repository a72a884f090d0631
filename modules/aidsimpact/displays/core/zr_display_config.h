#pragma once
// The configuration of one AIDS-impact display, decided without widgets: the dialog shown before a display
// is drawn and again from its Configure button. It offers the chart types (a summary-only indicator only
// its summary table), the interval between the years shown, the final year, the sex (only for an indicator
// shown by sex), the unit of table values and a data table under a chart, starting from the module's last
// choices (GetZRChartOptions). OK turns the choices into the display's (Result) and stores them as the
// module's last choices.
//
// The Qt dialog (TZrCNForm) shows each list and check box as it stands here and hands the choices back:
// SelectChartType when the chart type changes, the other selections directly in the fields, Accept on OK.
// A chart type is known by its position in the list, never by its caption.

#include <string>

#include "modules/demography/displays/core/qm_display_config.h"

// Chart types of a display.
constexpr int ZR_ctLine = 1;
constexpr int ZR_ctBar = 2;
constexpr int ZR_ctHBar = 4;
constexpr int ZR_ctTable = 101;    // a table by years
constexpr int ZR_ctSummary = 102;  // the indicator's summary table

// Indicators shown only as a summary table: those with the own-table attribute, and 126 and 127.
bool ZRIsSummaryOnly(int IndId);
// Indicators shown by sex (the by-sex attribute).
bool ZRIsBySex(int IndId);
// The caption of a sex: 0 both sexes (text 1513), 1 male (1514), 2 female (1515).
std::string GetZRSexCaption(int Sex);

// The choices a display is drawn with.
struct ZR_TDisplayChoice {
  int FinalYear = 0;  // calendar year
  int ChartType = ZR_ctLine;
  int Dim = 2;  // 2 flat, 3 three-dimensional (charts)
  int Sex = 0;
  int Interval = 1;  // years between the years shown: 1, 5 or 10
  bool ScaleValues = false;
  bool ChartTable = false;
};

class ZR_TDisplayConfig {
public:
  // Sets the dialog up for indicator IndId from the module's last choices; the years are those of the
  // AIDS-impact data of projection 1.
  explicit ZR_TDisplayConfig(int IndId);

  int IndId;
  bool SummaryOnly;
  std::string Caption, OkText, CancelText;
  QM_TChoiceList ChartTypes;
  QM_TChoiceList Intervals;
  QM_TChoiceList FinalYears;  // Caption: the label of the list
  QM_TChoiceList Sexes;
  QM_TCheckBox ScaleValues, ChartTable;
  // The choices of the last OK.
  ZR_TDisplayChoice Result;

  // The chart type chosen (also run once while the dialog is set up): the unit box is enabled for the two
  // tables only; the data-table box is enabled except for the horizontal bars and the table by years, and
  // shown except for the summary table.
  void SelectChartType(int item);
  // OK: Result from the choices, and the choices stored as the module's last ones (the sex only when it
  // could be chosen, the unit only when its box was enabled).
  void Accept();
  // Shown again (a page's Configure): the final years are those of the projection now, the year chosen
  // kept while offered and the last year chosen the last year again.
  void OfferYearsNow();

private:
  void FillFinalYears(int remembered);
  int firstYear_ = 0;
};
