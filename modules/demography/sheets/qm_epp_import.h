#pragma once
// The imports of the outside epidemic estimation package into the HIV/AIDS input editor: its prevalence
// transfer files ("EPP 1.0", "EPP 2.0"), its prevalence workbooks (the sheet "Halvorin data", read from an
// old .xls workbook or from the same two columns saved as CSV) and its incidence transfer file ("EPP 4.0",
// "*.KRB").
//
// The readers know no sheet and no data object: they write into a target (QM_IEPPTarget), which the editor
// makes over its sheets and its staged copy of the projection's epidemic-package fields (QM_TEPPData). What
// they bring is therefore staged like typed values: the cells reach the data object through the sheets'
// GetSSData and the staged fields through StoreQMEPPData, both on OK only; Cancel drops them.
//
// A reader takes a file whole or not at all: a first line that names no version it reads, a line that does
// not convert, a file that ends before its last part, or more epidemics than the data hold (40) refuse the
// file with a message, and the target is left exactly as it was.

#include <string>
#include <utility>
#include <vector>

#include "modules/demography/engine/qm_data.h"

// The epidemic-package fields of a projection's demography data (index 0 the national epidemic, 1..40 the
// sub-epidemics).
struct QM_TEPPData {
  std::string EPPCountryName;
  uint8_t EppAgeRange = 0;
  uint8_t NumOfEPPEpidemics = 0;
  QM_TEPPEpiName EPPEpiName;
  QM_TIDUMortality IDUMortality;
  QM_TEPPPrevData EPPPrevData;
  QM_TEPPBaseYrPop EPPBaseYrPop;
  QM_TPropIDU_WB PropIDU_WB;
  QM_TYrPtPrevalence_WB YrPtPrevalence_WB;
  QM_TPopofPtPrevalence_WB PopofPtPrevalence_WB;
  QM_TAdHIVPrevalence_WB AdHIVPrevalence_WB;
  QM_TProjHIVPrevCurve_WB ProjHIVPrevCurve_WB;
  std::string EPPKRBName;  // the transfer file imported last (the data object's EPPSPTName)
  std::string EPPWBName;   // the workbook imported last
  bool operator==(const QM_TEPPData&) const = default;
};

// Copies projection p's epidemic-package fields out of its demography data, or stores them back.
void LoadQMEPPData(int p, QM_TEPPData& d);
void StoreQMEPPData(int p, const QM_TEPPData& d);

// Where a reader writes: the editor's sheets (by year column 1..YearCount) and the staged fields.
class QM_IEPPTarget {
public:
  virtual ~QM_IEPPTarget() = default;
  // The calendar year of column 1 and the number of year columns.
  virtual int FirstYear() const = 0;
  virtual int YearCount() const = 0;
  virtual void SetHIVPrevToEditor(int T, float Value) = 0;
  virtual void SetIncidenceToEditor(int T, double Value) = 0;
  virtual void SetHIVSexRatioToEditor(int T, float Value) = 0;
  virtual void SetPropSurvFYARTToEditor(int T, float Value) = 0;
  virtual void SetHAARTToEditor(int T, int PerNum, float Value) = 0;
  virtual void SetHAART2ndlineToEditor(int T, int PerNum, float Value) = 0;
  virtual QM_TEPPData& EPP() = 0;
};

// The prevalence transfer file ("EPP 1.0" or "EPP 2.0"): prevalence and sex-ratio cells, the drug-user
// shares, the country and epidemic names and curves. On success the file name becomes EPPKRBName and, when
// a workbook was imported before, text 508 informs (caption 1508). False (refused, message shown) leaves
// the target unchanged. A file that cannot be opened raises plat::EInOutError.
bool ReadQMPrevalenceTransferFile(const std::string& Fn, QM_IEPPTarget& Target);

// The incidence transfer file ("EPP 4.0"): incidence, prevalence, sex-ratio and treatment cells and the
// epidemic-package fields, with the same rules.
bool ReadQMIncidenceTransferFile(const std::string& Fn, QM_IEPPTarget& Target);

// The rows of a workbook's data sheet: the texts of columns A and B of rows 1, 2, ...
using QM_TWorkbookRows = std::vector<std::pair<std::string, std::string>>;
// The sheet named "Halvorin data" of an .xlsx or older .xls workbook (the latter read in a process of its
// own: plat::ReadXlsSheetRows), or every line of a CSV file (fields 1 and 2); a number stored as a number
// comes as its shortest text. False when the file cannot be read or has no such sheet.
bool ReadQMWorkbookRows(const std::string& FileName, QM_TWorkbookRows& Rows);
// The name of the data sheet a workbook must hold.
inline constexpr const char* QM_WorkbookSheetName = "Halvorin data";

// The prevalence workbook: country, base year and population, drug-user share, adult prevalence and the
// prevalence curve into the staged fields, the curve by year into the prevalence cells (the first year's
// cell 0). A workbook that cannot be read, lacks a row or keeps more than 101 year rows is refused with
// text 506 (caption 1508) and changes nothing. On success the name becomes EPPWBName and, when a transfer
// file was imported before, text 507 informs.
bool ReadQMWorkbook(const std::string& FileName, QM_IEPPTarget& Target);
bool ReadQMWorkbookRowsInto(const std::string& FileName, const QM_TWorkbookRows& Rows, QM_IEPPTarget& Target);
