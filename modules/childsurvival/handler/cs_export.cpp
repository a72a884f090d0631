/*
 * Turns one projection's results into a sheet of a costing workbook by way of an in-memory grid.
 * The interventions come from flagged lists, and ExportLayout writes them with the yearly figures
 * at fixed rows and columns. SheetCells then turns the filled grid into workbook cells, keeping
 * each position. The user-driven export checks the workbook and the list lengths first, then
 * forces a calculation, fills the grid and only at the end touches the workbook. The layout reads
 * stored results without calculating, so whoever fills a grid directly must have the projection
 * calculated beforehand.
 */
#include "modules/childsurvival/handler/cs_export.h"

#include <algorithm>
#include <string>
#include <vector>

#include "framework/dialogs.h"
#include "framework/language.h"
#include "framework/settings.h"
#include "grid/grid_data.h"
#include "grid/grid_number.h"
#include "modules/childsurvival/engine/cs_accessors.h"
#include "modules/childsurvival/engine/cs_labels.h"
#include "modules/childsurvival/engine/cs_links.h"
#include "modules/childsurvival/handler/cs_calc_driver.h"
#include "modules/healthsystem/interventionlist/iv_data.h"
#include "platform/core/errors.h"
#include "platform/xlsx/xlsx_sheet.h"

namespace {

// Where the sections start, and the rows a list of interventions may use before the next section.
constexpr int kCoverageFirstRow = 22, kCoverageLastRow = 92;
constexpr int kDeathsFirstRow = 136, kDeathsLastRow = 196;
constexpr int kEfficacyFirstRow = 200, kEfficacyLastRow = 263;
// Cause c stands in row 265 + c of section 7 and in column 2 + c of the efficacy grid, so row 281
// and column 18 are both reached at c = 16. More causes than that need both limits raised
// together.
constexpr int kLastRow = 281;
constexpr int kLastCauseCol = 18;  // column R

// The interventions of the projection's list with a flag, in group order and, within a group, in the
// group's order.
std::vector<TIVRecord> FlaggedInterventions(int p, int flag) {
  // Nothing removes duplicates: a slot that stands in two groups is listed twice and takes two
  // rows.
  std::vector<TIVRecord> list;
  for (int g = 1; g <= IV_NumGroups; ++g) {
    TIVGroupRecord group;
    GetIVGroupRec(p, g, group);
    for (int32_t slot : group.GroupInterventions) {
      TIVRecord r;
      GetIVRec(p, slot, r);
      if (r.ListSet.Contains(flag)) list.push_back(r);
    }
  }
  return list;
}

// True when every list of interventions fits the rows of its section.
bool ListsFit(int p) {
  const int coverage = static_cast<int>(FlaggedInterventions(p, IV_ListExportCoverage).size());
  const int deaths = static_cast<int>(FlaggedInterventions(p, IV_ListRankCoverage).size());
  // The last row used is first + count - 1: 71 coverage interventions end exactly on row 92, a
  // 72nd does not fit. An empty list always fits. The deaths list is tested twice because sections
  // 5 and 6 both print it; section 5 has 61 rows and section 6 has 64, so section 5 sets the
  // limit.
  return kCoverageFirstRow + coverage - 1 <= kCoverageLastRow &&
         kDeathsFirstRow + deaths - 1 <= kDeathsLastRow && kEfficacyFirstRow + deaths - 1 <= kEfficacyLastRow;
}

// Writes the seven sections into a grid owned by the caller, which must outlive this object.
// Column 1 holds labels, column 2 an id, position or note, and the years start in column 3.
class ExportLayout {
public:
  ExportLayout(int p, GridData& grid) : p_(p), grid_(grid), b_(GetCSCovBYIndex(p)), F_(GetCSFinalIndex(p)) {
    // Set before any number is written, since Num relies on it; SheetCells later reads the numbers
    // back from this text, so a share of 0.4567 reaches the workbook as 0.46.
    grid_.FloatFormat = "%.2f";
  }

  void Fill() {
    // A longer list would run into the next section's rows.
    if (!ListsFit(p_)) throw plat::EError(GetStr(3991));
    const std::vector<TIVRecord> coverage = FlaggedInterventions(p_, IV_ListExportCoverage);
    const std::vector<TIVRecord> deaths = FlaggedInterventions(p_, IV_ListRankCoverage);
    const int lastYearCol = Col(F_);
    // One more than the last index, because row 0 and column 0 stay unused. With b_ = 1 and F_ = 5
    // the last year is in column 7, yet the efficacy grid still needs column 18, hence the larger
    // of the two.
    grid_.SetRowCount(kLastRow + 1);
    grid_.SetColCount(std::max(lastYearCol, kLastCauseCol) + 1);
    Population();
    Coverage(coverage);
    Cases();
    PreventiveShares();
    DeathsByIntervention(deaths);
    EfficacyGrid(deaths);
    DeathsByCause();
  }

private:
  // The coverage base year b_ falls in column 3; with b_ = 1, year index 30 falls in column 32.
  int Col(int i) const { return i - b_ + 3; }
  void Text(int r, int c, const std::string& s) { grid_.SetCell(r, c, s); }
  void Num(int r, int c, double v) { grid_.SetFloat(r, c, v); }
  void Years(int r) {
    // Year indices count from 1, so a first year of 2015 and index 30 give 2044.
    for (int i = b_; i <= F_; ++i) Num(r, Col(i), GetCSFirstYear(p_) + i - 1);
  }
  template <class F>
  void Row(int r, const std::string& label, F value) {
    Text(r, 1, label);
    // The value function is called at once and not kept, so callers may pass lambdas that capture
    // loop variables by reference.
    for (int i = b_; i <= F_; ++i) Num(r, Col(i), value(i));
  }
  void Intervention(int r, const TIVRecord& iv) {
    Text(r, 1, GetStr(iv.StringID));
    Num(r, 2, iv.MstID);
  }
  // One row per intervention from row `first` on: its name, master id and a value of each year.
  template <class F>
  void InterventionRows(int first, const std::vector<TIVRecord>& list, F value) {
    int r = first;
    for (const TIVRecord& iv : list) {
      Intervention(r, iv);
      for (int i = b_; i <= F_; ++i) Num(r, Col(i), value(iv.SlotID, i));
      ++r;
    }
  }

  void Population() {
    Text(1, 1, "TO BE IMPORTED FROM HALVORIN");
    GB_TTarnquilData rec;
    CS_GetQMTarnquilData(p_, rec);
    std::string country;
    // Without a country code the name stays empty and only the label is written.
    if (rec.CountryCode >= 1) CS_GetCountryName(rec.CountryCode, country);
    Text(2, 1, "Country: " + country);
    Text(3, 1, "1. Population (from Nirvole and Birrane)");
    Text(4, 1, "For Demography Sheet");
    Years(5);
    Row(6, "Women of reproductive age (15-49) in union", [&](int i) { return CS_GetVKMWRA(p_, i); });
    Row(7, "Estimated number of births", [&](int i) { return CS_GetQMBirths(p_, i, 0, 0); });
    Row(8, "Number of pregnancies", [&](int i) { return CS_GetVKPregnancies(p_, i); });
    // Single ages 0 to 4 fill rows 9 to 13, directly above the total in row 14.
    for (int age = 0; age <= 4; ++age)
      Row(9 + age, GetCSAgeYearLabel(age), [&](int i) { return CS_GetQMScaledPop(p_, i, 0, 0, age, age); });
    Row(14, "Total population", [&](int i) { return CS_GetQMPop(p_, i, 0, 0); });
    Text(15, 1, "Number of households");
  }

  void Coverage(const std::vector<TIVRecord>& list) {
    Text(19, 1, "2. % of Target Population Covered with Intervention");
    Text(20, 1, "Coverage ");
    Years(21);
    // Coverage is held in percent and exported as a fraction: 45 becomes 0.45.
    InterventionRows(kCoverageFirstRow, list,
                     [&](int slot, int i) { return GetCSCoverage(p_, slot, 0, i) / 100; });
  }

  void Cases() {
    Text(93, 1, "3. Number of Cases (from Birrane and OKU)");
    Text(94, 1, "For Number of Cases Sheet");
    Years(95);
    struct Method {
      const char* name;
      const char* kind;
      int method;
      bool users;
    };
    // The seven methods fill rows 96 to 102 in this order; an eighth would collide with the PMTCT
    // row, which is fixed at 103.
    static constexpr Method methods[] = {{"Pill", "Number of Users", 7, true},
                                         {"Injectable", "Number of Users", 3, true},
                                         {"Condom", "Number of Users", 1, true},
                                         {"IUD", "Number of Acceptors", 4, false},
                                         {"Implant", "Number of Acceptors", 6, false},
                                         {"Female Sterilization", "Number of Acceptors", 2, false},
                                         {"Male Sterilization", "Number of Acceptors", 5, false}};
    int r = 96;
    for (const Method& m : methods) {
      Row(r, m.name, [&](int i) {
        return m.users ? CS_GetVKUsers(p_, m.method, i) : CS_GetVKAcceptors(p_, m.method, i);
      });
      Text(r++, 2, m.kind);
    }
    Row(103, "PMTCT", [&](int i) { return CS_GetQMChildOnPMTCT(p_, i); });
    Text(103, 2, "From OKU");
    Row(104, "PMTCT Coverage", [&](int i) {
      const double need = CS_GetQMChildNeedPMTCT(p_, i);
      // A year without need gives 0 instead of a division by zero; 30 children treated of 40 in
      // need give 0.75.
      return need > 0 ? CS_GetQMChildOnPMTCT(p_, i) / need : 0.0;
    });
    Text(104, 2, "From OKU");
    Text(105, 1, "HIV Testing and Treatment");
    Text(105, 2, "Calculate from PMTCT Coverage");
    Row(106, "Cotrimoxazole", [&](int i) { return CS_GetQMChildARTCalc(p_, 2, 0, i); });
    Text(106, 2, "From OKU");
    Row(107, "ART", [&](int i) { return CS_GetQMChildARTCalc(p_, 4, 0, i); });
    Text(107, 2, "From OKU");
  }

  // The share of a cause's deaths prevented that the preventive interventions averted.
  double PreventiveShare(int c, int i) const {
    const double all = GetCSDeathsPreventedResults(p_, c, 0, i);
    // Written as a negated comparison so that a value that is not a number also ends here, along
    // with zero and negative totals.
    if (!(all > 0)) return 0;
    double sum = 0;
    // For each age group the sequential preventive percentage is divided by the cause's own
    // percentage of deaths, and the result weights the deaths prevented at that age. With 5 of 20
    // percent and 100 deaths prevented, the group adds 25; if the total is 200 and no other group
    // adds anything, the share is 0.125. Groups where the cause has no deaths are skipped, which
    // also avoids dividing by zero.
    for (int a = 1; a <= 5; ++a) {
      const double share = GetCSPercDeathsByCause(p_, 3, c, a);
      if (share > 0)
        sum += GetCSPercDeathsAvtdSeqP(p_, c, a, i) / share * GetCSDeathsPreventedResults(p_, c, a, i);
    }
    return sum / all;
  }

  void PreventiveShares() {
    Text(112, 1, "4. % of Deaths averted by preventive Interventions (calculation to be supplied)");
    Text(
        113, 1,
        "for Epidemiology Sheet (reduction in mortality assumed to be equivalent to reduction in incidence)");
    Years(114);
    // Rows start at 115 and section 5 begins at 133, leaving room for 18 causes.
    for (int c = 1; c <= CS_NumCauses; ++c) {
      Row(114 + c, GetCSCauseName(c), [&](int i) { return PreventiveShare(c, i); });
      Num(114 + c, 2, GetCSCausePosition(c));
    }
  }

  void DeathsByIntervention(const std::vector<TIVRecord>& list) {
    Text(133, 1, "5. Number of Deaths averted by individual Interventions");
    Text(134, 1, "For Cost-Effectiveness Sheet");
    Years(135);
    InterventionRows(kDeathsFirstRow, list,
                     [&](int slot, int i) { return GetCSDeathsPrevByInter(p_, slot, 0, i); });
  }

  void EfficacyGrid(const std::vector<TIVRecord>& list) {
    Text(197, 1, "6. Efficacy Grid (1 = on, 0 = off)");
    Text(199, 1, "Impact");
    for (int c = 1; c <= CS_NumCauses; ++c) {
      Num(198, 2 + c, GetCSCausePosition(c));
      Text(199, 2 + c, GetCSCauseName(c));
    }
    // Same list and order as section 5, so the third intervention is in row 138 there and in row
    // 202 here.
    int r = kEfficacyFirstRow;
    for (const TIVRecord& iv : list) {
      Intervention(r, iv);
      for (int c = 1; c <= CS_NumCauses; ++c) {
        // One age group of the five with an efficacy above 0 is enough for a 1.
        bool effective = false;
        for (int a = 1; a <= 5; ++a)
          if (GetCSEfficacy(p_, 2, 1, iv.SlotID, c, a) > 0) effective = true;
        Num(r, 2 + c, effective ? 1 : 0);
      }
      ++r;
    }
  }

  void DeathsByCause() {
    Text(264, 1, "7. Number of deaths averted by cause");
    Years(265);
    for (int c = 1; c <= CS_NumCauses; ++c) {
      Row(265 + c, GetCSCauseName(c), [&](int i) { return GetCSDeathsPreventedResults(p_, c, 0, i); });
      Num(265 + c, 2, GetCSCausePosition(c));
    }
  }

  int p_;
  GridData& grid_;
  int b_, F_;
};

// The grid's cells from row 1 and column 1 on, numbers as numbers.
std::vector<plat::XlsxCell> SheetCells(const GridData& grid) {
  std::vector<plat::XlsxCell> cells;
  for (int r = 1; r < grid.RowCount(); ++r)
    for (int c = 1; c < grid.ColCount(); ++c) {
      const std::string& text = grid.Cell(r, c);
      // Empty grid cells produce no workbook cell at all.
      if (text.empty()) continue;
      plat::XlsxCell cell;
      cell.row = r;
      cell.col = c;
      // The grid holds only text, so the type is decided here: whatever parses as a number is
      // stored as one, and the rest, such as labels, as text.
      if (const auto n = GBCellNumber(text)) {
        cell.isNumber = true;
        cell.number = *n;
      } else {
        cell.text = text;
      }
      cells.push_back(std::move(cell));
    }
  return cells;
}

void ShowError(const std::string& text) {
  GBMessageDlg(text, GetStr(1360), GB_mkOk);
}

}  // namespace

void FillCSExportGrid(int p, GridData& grid) {
  ExportLayout(p, grid).Fill();
}

void CSExportResultsToXLS(int p) {
  GridData grid;
  std::string file;
  // The export writes into a workbook the planner keeps; the open dialog takes only an existing one.
  GBMessageDlg(GetStr(5097) + " '" + CS_ExportSheetName + "'. " + GetStr(5098), GetStr(1494), GB_mkOk);
  if (!GBOpenFileDlg(GetStr(1766), "XLSX", GetGBPrjDir(), ofFileMustExist, file)) return;
  // Tested before the sheet names are read, so that an old binary workbook gets its own message
  // rather than a read error.
  if (plat::IsLegacyXlsFile(file)) {
    ShowError(GetStr(3990) + " " + file);
    return;
  }
  std::vector<std::string> sheets;
  try {
    sheets = plat::ReadXlsxSheetNames(file);
  } catch (const plat::EError& e) {
    ShowError(GetStr(3992) + " " + e.Message());
    return;
  }
  if (std::find(sheets.begin(), sheets.end(), CS_ExportSheetName) == sheets.end()) {
    ShowError(GetStr(1769) + " '" + CS_ExportSheetName + "'.");
    return;
  }
  // Fill makes the same test, but here it spares the user a full calculation whose results could
  // not be exported.
  if (!ListsFit(p)) {
    ShowError(GetStr(3991));
    return;
  }
  // p must be a real projection number, since 0 would make the driver calculate every projection.
  // Forcing the run means the user is not asked and cannot keep old results.
  if (!CSCalcLivesSaved(true, static_cast<uint8_t>(p))) return;
  // Opened only after the calculation, which shows a status of its own while it runs.
  GB_TStatusScope busy(GetStr(1768));
  SetStatusBarProgress(0);
  try {
    // The grid is completed in memory first, so an error while filling it leaves the workbook
    // untouched.
    FillCSExportGrid(p, grid);
    SetStatusBarProgress(25);
    plat::ReplaceXlsxSheetCells(file, CS_ExportSheetName, SheetCells(grid));
    SetStatusBarProgress(99);
  } catch (const plat::EError& e) {
    ShowError(e.Message());
    return;
  }
  SetStatusBarProgress(100);
}
